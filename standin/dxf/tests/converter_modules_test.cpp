// The host's converter libraries in the impExp folder of its program folder, as the application
// gives them by path: reading a DXF file into a fragment file, writing a drawing file as DXF.
#include "host/access/host_application.h"
#include "platform/variant.h"
#include "standin/automation.h"
#include "standin/drawing_file.h"
#include "standin/dxf/tests/dxf_files.h"

namespace nesting::dxf_testing {
namespace {

using standin::Host;

// A failing HRESULT throws here, while a library that gives no converter shows up as a null
// pointer. The checks for a missing library and for zAPI5.dll rest on that difference: both expect
// a successful call with an empty result.
ComPtr<IHostConverter> ConverterAt(const std::u16string& path) {
    ComPtr<IHostConverter> converter;
    ThrowIfFailed(standin::Application()->GetConverter(Variant(path), converter.Put()));
    return converter;
}

const std::u16string kProgram = Utf8ToUtf16(NESTING_PROGRAM_DIR);

TEST_F(DxfFiles, TheApplicationGivesTheConverterOfALibraryByItsPath) {
    EXPECT_TRUE(ConverterAt(kProgram + u"\\impExp\\vexoImp.zlb")) << "the host's own separators";
    EXPECT_TRUE(ConverterAt(kProgram + u"/impExp/vexoExp.zlb"));
    EXPECT_FALSE(ConverterAt(kProgram + u"/impExp/missing.zlb"));
    EXPECT_FALSE(ConverterAt(kProgram + u"/zAPI5.dll")) << "a module without a converter";
    ComPtr<IHostConverter> converter;
    // The path has to come as a string variant. This call goes to the application directly because
    // ConverterAt would turn the expected failure code into an exception.
    EXPECT_EQ(standin::Application()->GetConverter(Variant::Int(1), converter.Put()), E_INVALIDARG);
}

TEST_F(DxfFiles, TheImportLibraryReadsAFileIntoAFragment) {
    const std::filesystem::path dxf = Written(
        {{"version", "R2000"},
         {"entities", {{{"type", "circle"}, {"center", {5, 5}}, {"radius", 2}}, {{"type", "text"}, {"text", "[Q]3"}, {"insert", {0, 0}}}}}},
        "part.dxf");
    // An empty drawing is open before the conversion, so the checks after Convert can tell that
    // the import went to the fragment file and left the active drawing, its contents and the
    // number of documents as they were.
    standin::Document& working = Host().NewDrawing();
    ComPtr<IHostConverter> converter = ConverterAt(kProgram + u"\\impExp\\vexoImp.zlb");
    ComPtr<IUnknown> params;
    ThrowIfFailed(converter->GetParams(1, params.Put()));
    ThrowIfFailed(ComPtr<IHostConverterParams>(params)->SetOption(1, 0));
    const std::filesystem::path fragment = File("part.zdg");
    ThrowIfFailed(converter->Convert(BStr(dxf.u16string()).Get(), BStr(fragment.u16string()).Get(), 1, 0));
    EXPECT_EQ(Host().ActiveDocument(), &working);
    EXPECT_EQ(Host().Documents().size(), 1u) << "the fragment's document is closed";
    EXPECT_TRUE(working.ViewObjects(0).empty());

    standin::Document* opened = standin::OpenDocumentFile(fragment.u16string(), false);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->ViewObjects(0).size(), 2u);
    EXPECT_EQ(opened->ViewObjects(0)[0]->Type(), standin::kTypeCircle);

    // A file that cannot be read leaves no fragment and no document behind.
    const std::filesystem::path broken = File("broken.dxf");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Convert opens the file. The section has no name and no end.
    std::ofstream(broken) << "0\nSECTION\n";
    EXPECT_EQ(converter->Convert(BStr(broken.u16string()).Get(), BStr(File("broken.zdg").u16string()).Get(), 1, 0), E_FAIL);
    EXPECT_NE(TakeErrorText().find(u"broken.dxf: "), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(File("broken.zdg")));
    // The two documents are the working drawing and the fragment opened above; the failed
    // conversion adds none.
    EXPECT_EQ(Host().Documents().size(), 2u);
}

TEST_F(DxfFiles, TheExportLibraryWritesTheActiveDrawingOrADrawingFile) {
    standin::Document& drawing = Host().NewDrawing();
    const std::uint32_t ref = Host().AddObjectTo(drawing, 0, 0, std::make_unique<standin::CircleObject>());
    dynamic_cast<standin::CircleObject&>(*drawing.Find(ref)).radius = 4;
    ComPtr<IHostConverter> converter = ConverterAt(kProgram + u"\\impExp\\vexoExp.zlb");
    ThrowIfFailed(converter->PrepareExport(static_cast<LONG>(drawing.subItems[0]), 1));
    // With an empty source the converter writes the active drawing; a path as source, as further
    // down, makes it open that drawing file instead.
    ThrowIfFailed(converter->Convert(BStr(u"").Get(), BStr(File("active.dxf").u16string()).Get(), 1, 0));
    EXPECT_TRUE(CheckWithEzdxf(File("active.dxf")).clean);

    const std::u16string saved = File("saved.zdg").u16string();
    ASSERT_TRUE(standin::SaveDocumentFile(drawing, saved));
    // The drawing is closed first, so the second conversion can get the circle only from the saved
    // file. The reference must not be used after this.
    Host().CloseDocument(drawing.id);
    ThrowIfFailed(converter->Convert(BStr(saved).Get(), BStr(File("saved.dxf").u16string()).Get(), 1, 0));
    EXPECT_TRUE(Host().Documents().empty()) << "the drawing opened for the conversion is closed again";
    const EzdxfReport report = CheckWithEzdxf(File("saved.dxf"));
    EXPECT_TRUE(report.clean);
    // The circle of radius 4 is the drawing's one object and gives the one closed outline.
    EXPECT_EQ(report.json["outlines"].size(), 1u);
}

}  // namespace
}  // namespace nesting::dxf_testing
