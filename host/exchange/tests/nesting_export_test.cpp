// The export of a nesting job: the files of each format and option with the messages shown, the
// numbering of sheets and 3D objects, remnant file names, the progress, and the user's drawing
// left as it was, also after a host error.
#include "host/exchange/tests/export_fixture.h"
#include "standin/drawing_file.h"
#include "standin/dxf/converter_library.h"
#include "standin/dxf/tests/drawing_outlines.h"

namespace nesting {
namespace {

using standin::Host;
using testing_support::ExportFixture;
using namespace testing_support;

// The line style sheets draw their outlines in.
constexpr int kSheetLineStyle = 4;

// The switches of one export, whether the converter libraries are present, and the result. Files
// are compared as a set, messages in the order they were shown.
struct ExportCase {
    const char* name;
    ExportFormat format;
    bool map, sheets, remnants, threeD, into3D;
    bool converters;
    std::set<std::string> files;
    std::vector<std::u16string> messages;
};

// Remnant names give the longer side first, so 300 x 500 reads 500x300. They carry the number of
// the sheet itself: the remnant of the third sheet says 3, although that sheet's own file is
// sheet2.
const std::string kWaste1 = "waste1-1(1) 500x300";
const std::string kWaste3 = "waste3-1(1) 500x500";

class ExportCases : public ExportFixture, public ::testing::WithParamInterface<ExportCase> {};

// Each case checks the files and the messages together, so a step that reports success without
// writing, or writes without reporting, fails.
TEST_P(ExportCases, WriteTheirFilesAndSayWhatWasDone) {
    const ExportCase& c = GetParam();
    if (!c.converters) WithoutConverters();
    Export(c.map, c.sheets, c.remnants, c.threeD, c.into3D, false, c.format);
    EXPECT_EQ(Files(), c.files);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_TRUE(AllWarnings());
    // Documents opened along the way must be closed again, and the user's drawing must be the
    // active one.
    EXPECT_EQ(Host().Documents().size(), 1u);
    EXPECT_EQ(Host().ActiveDocument(), working_);
}

// A missing converter is reported once, even when map, sheets and remnants all want DXF files.
// With both formats chosen the fragments are still written and reported. The 3D file depends
// neither on the format nor on the converter. The closing message comes in every case, even when
// nothing was chosen.
INSTANTIATE_TEST_SUITE_P(
    Options, ExportCases,
    ::testing::Values(
        ExportCase{"Everything", ExportFormat::DxfAndFragment, true, true, true, true, false, true,
                   {"card.dxf", "sheet1.zdg", "sheet1.dxf", "sheet2.zdg", "sheet2.dxf", kWaste1 + ".zdg", kWaste1 + ".dxf",
                    kWaste3 + ".zdg", kWaste3 + ".dxf", "sheets.zpt"},
                   {kMapDone, kSheetsDone, kRemnantsDone, kThreeDDone, kFinished}},
        ExportCase{"DxfOnly", ExportFormat::DxfOnly, true, true, true, false, false, true,
                   {"card.dxf", "sheet1.dxf", "sheet2.dxf", kWaste1 + ".dxf", kWaste3 + ".dxf"},
                   {kMapDone, kSheetsDone, kRemnantsDone, kFinished}},
        // No map DXF in this format, so no message that the map was exported.
        ExportCase{"FragmentsOnly", ExportFormat::FragmentOnly, true, true, false, false, false, true,
                   {"sheet1.zdg", "sheet2.zdg"},
                   {kSheetsDone, kFinished}},
        // The missing converter says so itself; nothing of the DXF steps is reported done.
        ExportCase{"DxfOnlyWithoutConverter", ExportFormat::DxfOnly, true, true, true, true, false, false,
                   {"sheets.zpt"},
                   {kMissing, kThreeDDone, kFinished}},
        ExportCase{"BothWithoutConverter", ExportFormat::DxfAndFragment, true, true, true, false, false, false,
                   {"sheet1.zdg", "sheet2.zdg", kWaste1 + ".zdg", kWaste3 + ".zdg"},
                   {kMissing, kSheetsDone, kRemnantsDone, kFinished}},
        ExportCase{"OnlyThreeD", ExportFormat::DxfAndFragment, false, false, false, true, false, true,
                   {"sheets.zpt"},
                   {kThreeDDone, kFinished}},
        ExportCase{"LabelsInto3D", ExportFormat::DxfAndFragment, false, false, false, true, true, true,
                   {"sheets.zpt"},
                   {kLongLabels, kThreeDDone, kFinished}},
        ExportCase{"NothingChosen", ExportFormat::DxfAndFragment, false, false, false, false, false, true, {}, {kFinished}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheets are still in the model, but none of them has a part, so each step reports missing
// objects in place of success.
TEST_F(ExportFixture, WithoutObjectsTheStepsSaySoAndWriteNothing) {
    model.figures.clear();
    model.remnants.clear();
    Export(false, true, true, false, false, false, ExportFormat::DxfAndFragment);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Messages(), (std::vector<std::u16string>{kNoSheets, kNoRemnants, kFinished}));
}

// Here even the closing message is left out, unlike an export in which nothing was chosen, and the
// progress is never started.
TEST_F(ExportFixture, WithoutADocumentNothingHappens) {
    Host().SetActiveDocument(nullptr);
    Export(true, true, true, true, true, true, ExportFormat::DxfAndFragment);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Host().progressCalls().empty());
}

// Sheets without parts use no number; the 3D document holds an object for every sheet.
TEST_F(ExportFixture, SheetsAreNumberedByTheirFilesAndEverySheetIsA3DObject) {
    Export(false, true, false, true, true, false, ExportFormat::FragmentOnly);
    // The second sheet has no parts and is passed over, so the file numbered 2 holds the third
    // sheet.
    standin::Document* third = standin::OpenDocumentFile((out_ / "sheet2.zdg").u16string(), false);
    ASSERT_NE(third, nullptr);
    // The sheet's outline and the part's outline, sheet-local and full size.
    double sheet[4] = {1e9, 1e9, -1e9, -1e9}, outline[4] = {1e9, 1e9, -1e9, -1e9};
    // Both boxes start inside out, with minimum 1e9 and maximum -1e9, so the first piece sets
    // them. The sheet is recognised by lines in its style and the part by its polyline, while the
    // round hole and the label count for neither.
    for (standin::Object* object : third->ViewObjects(0))
        for (const standin::CurvePiece& piece : standin::ElementaryPieces(*third, *object)) {
            if (object->Type() == standin::kTypeLine && object->style == kSheetLineStyle) piece.ExtendBounds(sheet);
            if (object->Type() == standin::kTypePolyline) piece.ExtendBounds(outline);
        }
    EXPECT_EQ(std::vector<double>(sheet, sheet + 4), (std::vector<double>{0, 0, 1000, 500}));
    // The rib is 300 x 40 with its centre at (100, 300): 100 - 150 = -50 to 250 across, and 300 -
    // 20 = 280 to 320 upwards. The values count from the corner of the sheet, not from its place
    // in the layout.
    EXPECT_EQ(std::vector<double>(outline, outline + 4), (std::vector<double>{-50, 280, 250, 320}));
    Host().CloseDocument(third->id);

    standin::Document* part = standin::OpenDocumentFile((out_ / "sheets.zpt").u16string(), false);
    ASSERT_NE(part, nullptr);
    // The sheet without parts has an object here too, so the names run from Sheet1 to Sheet3 and
    // differ from the numbers of the sheet files.
    ASSERT_EQ(part->objects3D.size(), 3u);
    std::size_t texts[3] = {0, 0, 0}, curves[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(part->objects3D[i].name, u"Sheet" + Utf8ToUtf16(std::to_string(i + 1)));
        EXPECT_TRUE(part->objects3D[i].created);
        EXPECT_EQ(part->objects3D[i].base, 1);
        // The conditional below picks the array to count in, and whatever is not a text counts as
        // a curve.
        for (standin::Object* object : part->ViewObjects(part->objects3D[i].contentsView))
            ++(object->Type() == standin::kTypeText ? texts : curves)[i];
    }
    // The labels arrive as texts because they were asked for in 3D without being turned into
    // curves.
    EXPECT_EQ(curves[0], 4u) << "two parts' outlines and holes";
    EXPECT_EQ(texts[0], 2u) << "their labels as texts";
    EXPECT_EQ(curves[1] + texts[1], 0u) << "the sheet without parts has no contents";
    // The rib alone gives one outline and one hole.
    EXPECT_EQ(curves[2], 2u);
    EXPECT_EQ(texts[2], 1u);
}

TEST_F(ExportFixture, TheProgressStopsShortOfTheLabelStep) {
    Export(true, false, false, true, false, true, ExportFormat::DxfOnly);
    std::vector<long> values;
    // Only the calls that set a value are collected, and the stop is checked separately below.
    for (const standin::ProgressCall& call : Host().progressCalls())
        if (call.kind == standin::ProgressCall::Kind::Set) values.push_back(call.value);
    // One and two thirds of a hundred, rounded down. No value of 100 is set, and the progress ends
    // with the stop call.
    EXPECT_EQ(values, (std::vector<long>{33, 66}));
    ASSERT_FALSE(Host().progressCalls().empty());
    EXPECT_EQ(Host().progressCalls().back().kind, standin::ProgressCall::Kind::Stop);
    // The warning about labels comes first, and turning them into curves is enough to cause it,
    // even with labels into 3D switched off.
    EXPECT_EQ(Messages().front(), kLongLabels);
}

// The name of a remnant and the part of it that its file name takes over.
struct SuffixCase {
    const char* name;
    std::u16string remnant;
    std::u16string suffix;
};

// The suffix is worked out from the string alone, so these cases need no drawing and no host.
class RemnantSuffixes : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(RemnantSuffixes, StartAtTheFirstDigitAndStayInTheFolder) {
    EXPECT_EQ(RemnantFileSuffix(GetParam().remnant), GetParam().suffix);
}

// The suffix begins at the first digit that is not a leading zero, so "01-1(1)" gives "1-1(1)",
// and a name without a digit gives nothing. Characters with a meaning in paths become underscores
// one for one: the six after the C give six underscores. Dots may stay, since ".." without a
// separator beside it is just part of a name.
INSTANTIATE_TEST_SUITE_P(
    Names, RemnantSuffixes,
    ::testing::Values(SuffixCase{"SheetName", u"Остаток Лист1-1(3) 10x1200x800 M", u"1-1(3) 10x1200x800 M"},
                      SuffixCase{"LeadingZero", u"Остаток Лист01-1(1)", u"1-1(1)"},
                      SuffixCase{"NoDigit", u"Остаток", u""},
                      SuffixCase{"Separators", u"Остаток Лист1/../../x\\y", u"1_.._.._x_y"},
                      SuffixCase{"DriveAndWildcards", u"Остаток 2:C*?|\"<>", u"2_C______"}),
    [](const auto& info) { return std::string(info.param.name); });

// Remnant names come from the user and from DXF texts: whatever they hold, the files stay in the
// folder, and a second remnant of the same name does not overwrite the first one's files.
TEST_F(ExportFixture, RemnantFilesStayInTheFolderAndKeepEachOther) {
    // Both remnants get the same name, so both want the same file.
    for (const WastePtr& remnant : model.remnants) remnant->objectName = u"Остаток Лист1/../../x";
    Export(false, false, true, false, false, false, ExportFormat::FragmentOnly);
    // The number in the file name comes from the remnant's name, so the remnant of the third sheet
    // says 1 here as well. The second file gets _2 before its extension.
    EXPECT_EQ(Files(), (std::set<std::string>{"waste1_.._.._x.zdg", "waste1_.._.._x_2.zdg"}));
    // The folder above is listed too. It holds the export folder and the three part files from the
    // set-up, and any file that had climbed out would appear beside them.
    EXPECT_EQ(FilesIn(folder_), (std::set<std::string>{"out", "flange.zdg", "plate.zdg", "rib.zdg"}));
}

TEST_F(ExportFixture, TheFolderIsJoinedWithOneSeparator) {
    Export(true, true, false, false, false, false, ExportFormat::DxfAndFragment);
    const std::set<std::string> plain = Files();
    // The folder is emptied between the runs, or files of the first would hide what the second did
    // not write.
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    ExportNesting(model, out_.u16string() + u"/", true, true, false, false, false, false, ExportFormat::DxfAndFragment);
    EXPECT_EQ(Files(), plain);
    // The map as DXF and two sheets in two formats make five. The count also rules out that two
    // empty sets were found equal.
    EXPECT_EQ(plain.size(), 5u);
}

// Every switch is on, so each step gets its chance to leave something behind in the drawing.
TEST_F(ExportFixture, TheUsersDrawingStaysAsItWas) {
    const std::vector<std::string> before = Snapshot();
    Export(true, true, true, true, true, true, ExportFormat::DxfAndFragment);
    EXPECT_TRUE(SameDrawing(before, Snapshot()));
    EXPECT_EQ(Host().Documents().size(), 1u);
    EXPECT_EQ(Host().ActiveDocument(), working_);
}

// A host call that is made to fail, and how many calls of it succeed before that.
struct FailureCase {
    const char* name;
    const char* call;
    int skip;
};

class ExportFailures : public ExportFixture, public ::testing::WithParamInterface<FailureCase> {};

// A host error ends the export and goes on to the caller; what the export opened is closed and the
// drawing is put back: fills redrawn, copies gone, the progress stopped.
TEST_P(ExportFailures, LeaveTheDrawingAsItWas) {
    const std::vector<std::string> before = Snapshot();
    // The fault is armed after the set-up and the snapshot, so neither uses up the calls to be
    // skipped. It strikes once, which lets the cleaning up use the same call again.
    Host().faults().Fail(GetParam().call, E_FAIL, 1, GetParam().skip);
    EXPECT_THROW(Export(true, true, true, true, false, false, ExportFormat::DxfAndFragment), ComError);
    EXPECT_TRUE(SameDrawing(before, Snapshot()));
    EXPECT_EQ(Host().Documents().size(), 1u);
    EXPECT_EQ(Host().ActiveDocument(), working_);
    ASSERT_FALSE(Host().progressCalls().empty());
    EXPECT_EQ(Host().progressCalls().back().kind, standin::ProgressCall::Kind::Stop);
}

// The numbers to skip follow the order of the steps. SaveAs runs for two sheets and then two
// remnants, so skipping one fails the second sheet, and skipping four fails the 3D document. A
// step that saves once more or once less shifts these numbers.
INSTANTIATE_TEST_SUITE_P(Calls, ExportFailures,
                         ::testing::Values(FailureCase{"SecondSheetSave", "IHostDocument::SaveAs", 1},
                                           FailureCase{"ThreeDSave", "IHostDocument::SaveAs", 4},
                                           FailureCase{"FillLayer", "IHostLayer::Delete", 0},
                                           FailureCase{"RemnantBuffer", "IHostGroup::CopyToBuffer", 2},
                                           FailureCase{"ThreeDEdit", "IHost3DObjectB::BeginEdit", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The remnant's file holds its outline, sheet-local, and its label as a text.
TEST_F(ExportFixture, RemnantFilesHoldTheOutlineAndTheLabel) {
    Export(false, false, true, false, false, false, ExportFormat::FragmentOnly);
    standin::Document* written = standin::OpenDocumentFile((out_ / (kWaste1 + ".zdg")).u16string(), false);
    ASSERT_NE(written, nullptr);
    // One outline is expected and nothing else, with an area of 150000.
    EXPECT_TRUE(dxf_testing::SameAreas(dxf_testing::OutlineAreas(*written), {300.0 * 500.0}));
    double box[4] = {1e9, 1e9, -1e9, -1e9};
    std::vector<std::u16string> texts;
    for (standin::Object* object : written->ViewObjects(0)) {
        for (const standin::CurvePiece& piece : standin::ElementaryPieces(*written, *object)) piece.ExtendBounds(box);
        if (auto* text = dynamic_cast<standin::TextObject*>(object)) texts.push_back(text->lines.at(0).at(0).text);
    }
    // The remnant keeps its place on the sheet, from 700 to 1000, and is not moved to the origin.
    EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{700, 0, 1000, 500}));
    // The label holds the full name of the remnant, while the file name starts only at its first
    // digit.
    EXPECT_EQ(texts, std::vector<std::u16string>{model.remnants[0]->objectName});
    Host().CloseDocument(written->id);
}

// The step writes nothing without a 3D document, and so says nothing either.
TEST_F(ExportFixture, WithoutA3DDocumentTheStepSaysNothing) {
    // The host hands out no document but reports no error either. The export therefore runs on to
    // its closing message, where a failing call would have thrown.
    Host().faults().GiveNothing("IHostDocuments::Add");
    Export(false, false, false, true, false, false, ExportFormat::DxfAndFragment);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(Messages(), std::vector<std::u16string>{kFinished});
    EXPECT_TRUE(SameDrawing(Snapshot(), Snapshot()));
}

// Every DXF file written is read by ezdxf without an auditor error and holds the closed outlines
// of the drawing it was written from: the map those of the user's drawing in layout-sheet
// coordinates, a sheet or remnant file those of its fragment.
TEST_F(ExportFixture, WrittenDxfFilesPassTheAuditAndHoldTheOutlines) {
    // Both formats are written, because each sheet or remnant DXF is compared with the fragment of
    // the same name beside it.
    Export(true, true, true, false, false, false, ExportFormat::DxfAndFragment);
    const std::vector<double> map = dxf_testing::OutlineAreas(Working());
    for (const std::string& file : Files()) {
        // The fragments are in the same folder and are skipped. The length check comes first,
        // since the subtraction would wrap around for a shorter name.
        if (file.size() < 4 || file.substr(file.size() - 4) != ".dxf") continue;
        SCOPED_TRACE(file);
        const dxf_testing::EzdxfReport report = dxf_testing::CheckWithEzdxf(out_ / file);
        EXPECT_TRUE(report.clean) << report.json["errors"].dump();
        // AC1015 is the version mark of the R2000 format.
        EXPECT_EQ(report.json["version"], "AC1015");
        // The map has no fragment beside it, so the user's drawing is the measure.
        if (file == "card.dxf") {
            EXPECT_TRUE(dxf_testing::SameAreas(dxf_testing::OutlineAreas(report), map));
            continue;
        }
        const std::u16string fragment = (out_ / (file.substr(0, file.size() - 4) + ".zdg")).u16string();
        standin::Document* written = standin::OpenDocumentFile(fragment, false);
        ASSERT_NE(written, nullptr);
        const std::vector<double> expected = dxf_testing::OutlineAreas(*written);
        // Two empty lists would count as equal and prove nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(dxf_testing::SameAreas(dxf_testing::OutlineAreas(report), expected));
        Host().CloseDocument(written->id);
    }
    // The loop has opened and closed other documents, so the working drawing is made active again
    // at the end.
    Host().SetActiveDocument(working_);
}

// The map read back gives the drawing's outlines and layers again.
TEST_F(ExportFixture, TheMapReadsBackAsTheDrawing) {
    Export(true, false, false, false, false, false, ExportFormat::DxfOnly);
    // Taken before the new drawing below becomes the current one.
    const std::vector<double> expected = dxf_testing::OutlineAreas(Working());
    standin::Document& back = Host().NewDrawing(false);
    ComPtr<IUnknown> made;
    // Attach takes over the reference that the factory returns and adds none, so it is released
    // exactly once.
    made.Attach(standin::CreateDxfImportConverter());
    // The empty target path makes the converter read into the current drawing. It is called
    // directly here, without ConverterDXF in between.
    ThrowIfFailed(ComPtr<IHostConverter>(made)->Convert(BStr((out_ / "card.dxf").u16string()).Get(), BStr(u"").Get(), 1, 0));
    EXPECT_TRUE(dxf_testing::SameAreas(dxf_testing::OutlineAreas(back), expected));
    // Layers from all views of the working drawing are looked for in the one view that was read
    // back. Layers without a name are passed over, as there is nothing to find them by.
    for (const standin::View& view : Working().views)
        for (const standin::Layer& layer : view.layers)
            if (!layer.name.empty()) {
                EXPECT_NE(back.views[0].FindLayerByName(layer.name), nullptr) << Utf16ToUtf8(layer.name);
            }
}

}  // namespace
}  // namespace nesting
