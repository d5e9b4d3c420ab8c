// The model interface's forwarders on the stand-in drawing: every field a getter and setter pair
// reads and writes (with the setters that also reach the optimiser or every sheet), and every
// operation that forwards to one model operation, each shown by what that operation does.
#include "host/access/layers.h"
#include "host/access/views.h"
#include "model/api/tests/model_interface_drawing_fixture.h"
#include "platform/host_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace nesting {
namespace {

using testing_support::ModelInterfaceOnDrawing;

// One row of the getter and setter test. Each value travels as a double whatever the field's type,
// with flags as 0 or 1 and enums and colours cast, so one test body serves them all. The set and
// get functions go through the interface while field reads the model directly; a pair that agreed
// with each other on the wrong field would still fail.
struct FieldCase {
    const char* name;
    std::function<void(INestingModel&, double)> set;
    std::function<double(INestingModel&)> get;
    std::function<double(const NestingModel&)> field;
    double value;  // differs from the default
    // Checks what the setter must change beyond its own field. Null when the row has nothing more
    // to check, and the test tests for that first because calling an empty std::function throws.
    std::function<void(const NestingModel&, double)> sideEffect;
};

// Each row is a test of its own with a freshly built drawing, so a value written by one row is not
// seen by the next.
class Fields : public ModelInterfaceOnDrawing, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Fields, TheSetterWritesTheFieldTheGetterReads) {
    const FieldCase& c = GetParam();
    // Without this a setter that does nothing could pass. The value held is the one after the
    // fixture's set-up, not just the model's default: the fixture sets a length of 1000, a width
    // of 500 and a smallest remnant side of 10, which the rows' 800, 400 and 250 differ from.
    ASSERT_NE(c.field(*model), c.value) << "the value must differ from the one held";
    c.set(*api, c.value);
    // The model's field is compared before the getter's result, so a failure here points to the
    // setter and a failure on the next line alone points to the getter.
    EXPECT_EQ(c.field(*model), c.value);
    EXPECT_EQ(c.get(*api), c.value);
    if (c.sideEffect) c.sideEffect(*model, c.value);
}

// Brings a flag into the table's double form. Of the model's own flag fields only orientation is
// read through it; the others use double(), which would let a stored number other than 0 or 1 show
// up, where B would turn it into 1.
double B(bool b) { return b ? 1.0 : 0.0; }

// Evaluated when the tests are registered, before a fixture exists, so the lambdas capture nothing
// and get the interface and the model as arguments. A flag row's value is the opposite of what the
// fixture's model holds; if a default changes, the row fails its first assertion until its value
// is turned round.
std::vector<FieldCase> FieldCases() {
    return {
        {"SheetLength", [](INestingModel& a, double v) { a.SetSheetLength(v); },
         [](INestingModel& a) { return a.GetSheetLength(); }, [](const NestingModel& m) { return m.sheetLength; }, 800,
         [](const NestingModel& m, double v) {
             // Both sheets were drawn 1000 long before the setter ran, so reading 800 from each
             // shows that the resize reaches existing sheets as well as the field.
             for (const SheetPtr& sheet : m.sheets) EXPECT_NEAR(sheet->GetLength(), v, 1e-9) << "every sheet";
         }},
        {"SheetWidth", [](INestingModel& a, double v) { a.SetSheetWidth(v); },
         [](INestingModel& a) { return a.GetSheetWidth(); }, [](const NestingModel& m) { return m.sheetWidth; }, 400,
         [](const NestingModel& m, double v) {
             // This loop would pass on an empty list; it relies on the two sheets the fixture
             // adds.
             for (const SheetPtr& sheet : m.sheets) EXPECT_NEAR(sheet->GetWidth(), v, 1e-9) << "every sheet";
         }},
        {"SheetThickness", [](INestingModel& a, double v) { a.SetSheetThickness(v); },
         [](INestingModel& a) { return a.GetSheetThickness(); }, [](const NestingModel& m) { return m.sheetThickness; },
         6, nullptr},
        {"PartGap", [](INestingModel& a, double v) { a.SetPartGap(v); }, [](INestingModel& a) { return a.GetPartGap(); },
         [](const NestingModel& m) { return m.between_parts; }, 7, nullptr},
        {"SheetEdgeOffset", [](INestingModel& a, double v) { a.SetSheetEdgeOffset(v); },
         [](INestingModel& a) { return a.GetSheetEdgeOffset(); }, [](const NestingModel& m) { return m.to_sheet; }, 12,
         nullptr},
        {"RectangularSheet", [](INestingModel& a, double v) { a.SetRectangularSheet(v != 0); },
         [](INestingModel& a) { return B(a.GetRectangularSheet()); },
         [](const NestingModel& m) { return double(m.rectangularSheet); }, 0, nullptr},
        {"HideLabelText", [](INestingModel& a, double v) { a.SetHideLabelText(v != 0); },
         [](INestingModel& a) { return B(a.GetHideLabelText()); },
         [](const NestingModel& m) { return double(m.hideLabelText); }, 1, nullptr},
        {"LabelHeight", [](INestingModel& a, double v) { a.SetLabelHeight(v); },
         [](INestingModel& a) { return a.GetLabelHeight(); }, [](const NestingModel& m) { return m.labelHeight; }, 3.5,
         nullptr},
        {"CombineTriangular", [](INestingModel& a, double v) { a.SetCombineTriangular(v != 0); },
         [](INestingModel& a) { return B(a.GetCombineTriangular()); },
         [](const NestingModel& m) { return double(m.combineTriangular); }, 0, nullptr},
        {"CombineMirrored", [](INestingModel& a, double v) { a.SetCombineMirrored(v != 0); },
         [](INestingModel& a) { return B(a.GetCombineMirrored()); },
         [](const NestingModel& m) { return double(m.combineMirrored); }, 1, nullptr},
        {"RemnantSimplification", [](INestingModel& a, double v) { a.SetRemnantSimplification(v); },
         [](INestingModel& a) { return a.GetRemnantSimplification(); },
         [](const NestingModel& m) { return m.remnantSimplification; }, 4, nullptr},
        {"RemnantMinSide", [](INestingModel& a, double v) { a.SetRemnantMinSide(v); },
         [](INestingModel& a) { return a.GetRemnantMinSide(); }, [](const NestingModel& m) { return m.remnantMinSide; },
         250, nullptr},
        {"AddSheets", [](INestingModel& a, double v) { a.SetAddSheets(v != 0); },
         [](INestingModel& a) { return B(a.GetAddSheets()); }, [](const NestingModel& m) { return double(m.addSheets); },
         0, nullptr},
        {"SpareOptimizationFlag", [](INestingModel& a, double v) { a.SetSpareOptimizationFlag(v != 0); },
         [](INestingModel& a) { return B(a.GetSpareOptimizationFlag()); },
         [](const NestingModel& m) { return double(m.spareOptimizationFlag); }, 0, nullptr},
        {"NestingMethod", [](INestingModel& a, double v) { a.SetNestingMethod(static_cast<int>(v)); },
         [](INestingModel& a) { return double(a.GetNestingMethod()); },
         [](const NestingModel& m) { return double(static_cast<int>(m.nestingMethod)); }, 0,
         [](const NestingModel& m, double) { EXPECT_EQ(m.optimizer.method, NestingMethod::ByBoundingBoxes); }},
        {"BridgeWidth", [](INestingModel& a, double v) { a.SetBridgeWidth(v); },
         [](INestingModel& a) { return a.GetBridgeWidth(); }, [](const NestingModel& m) { return m.max_width; }, 20,
         nullptr},
        {"BridgeLengthLimit", [](INestingModel& a, double v) { a.SetBridgeLengthLimit(v); },
         [](INestingModel& a) { return a.GetBridgeLengthLimit(); }, [](const NestingModel& m) { return m.max_length; },
         80, nullptr},
        {"Tolerance", [](INestingModel& a, double v) { a.SetTolerance(v); },
         [](INestingModel& a) { return a.GetTolerance(); }, [](const NestingModel& m) { return m.tolerance; }, 1.5,
         nullptr},
        {"RemnantCreationMode", [](INestingModel& a, double v) { a.SetRemnantCreationMode(v != 0); },
         [](INestingModel& a) { return B(a.GetRemnantCreationMode()); },
         [](const NestingModel& m) { return double(m.remnantCreationMode); }, 1, nullptr},
        {"RectanglesOnly", [](INestingModel& a, double v) { a.SetRectanglesOnly(v != 0); },
         [](INestingModel& a) { return B(a.GetRectanglesOnly()); },
         [](const NestingModel& m) { return double(m.rectanglesOnly); }, 1, nullptr},
        {"RemnantLayerColor", [](INestingModel& a, double v) { a.SetRemnantLayerColor(static_cast<int>(v)); },
         [](INestingModel& a) { return double(a.GetRemnantLayerColor()); },
         [](const NestingModel& m) { return double(m.remnantLayerColor); }, 0x102030, nullptr},
        {"HideRemnantLayer", [](INestingModel& a, double v) { a.SetHideRemnantLayer(v != 0); },
         [](INestingModel& a) { return B(a.GetHideRemnantLayer()); },
         [](const NestingModel& m) { return double(m.hideRemnantLayer); }, 1, nullptr},
        {"RotateWhilePlacing", [](INestingModel& a, double v) { a.SetRotateWhilePlacing(v != 0); },
         [](INestingModel& a) { return B(a.GetRotateWhilePlacing()); },
         [](const NestingModel& m) { return double(m.rotateWhilePlacing); }, 1,
         [](const NestingModel& m, double) { EXPECT_TRUE(m.optimizer.rotate); }},
        {"SheetFormat", [](INestingModel& a, double v) { a.SetSheetFormat(static_cast<int>(v)); },
         [](INestingModel& a) { return double(a.GetSheetFormat()); }, [](const NestingModel& m) { return double(m.format); },
         2, nullptr},
        {"SheetOrientation", [](INestingModel& a, double v) { a.SetSheetOrientation(v != 0); },
         [](INestingModel& a) { return B(a.GetSheetOrientation()); },
         [](const NestingModel& m) { return B(m.orientation); }, 1, nullptr},
    };
}

// The row's name becomes part of the test's name, so names must be unique within the table and use
// only letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Pairs, Fields, ::testing::ValuesIn(FieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// These fields hold text, which the double-valued table cannot carry, so they are tested apart.
TEST_F(ModelInterfaceOnDrawing, TextFieldsAndTheScaleText) {
    api->SetSheetMaterial(u"Ст3");
    std::u16string text;
    api->GetSheetMaterial(&text);
    EXPECT_EQ(text, u"Ст3");
    EXPECT_EQ(model->sheetMaterial, u"Ст3");
    api->SetStyleLibraryPath(u"/styles/own.zsl");
    api->GetStyleLibraryPath(&text);
    EXPECT_EQ(text, u"/styles/own.zsl");
    EXPECT_EQ(model->zsl_file, u"/styles/own.zsl");

    // In 1:2 the second number becomes the denominator, 2. The two plates stood on sheets until
    // now, so their empty sheet links show that the parts were laid out again.
    api->SetScaleText(u"1:2");
    api->GetScaleText(&text);
    EXPECT_EQ(text, u"1:2");
    EXPECT_EQ(model->scaleDenominator, 2);
    for (const FigurePtr& part : model->figures) EXPECT_FALSE(part->sheet) << "the parts go to the container again";
    // There is no colon, so the text is not of the form a:b and the earlier 1:2 must survive.
    api->SetScaleText(u"5");
    api->GetScaleText(&text);
    EXPECT_EQ(text, u"1:2") << "a text that does not parse changes nothing";
}

// One row of the operations test. The slot is called through the first argument and its effect
// read from the second, which is the model inside that same interface object. A failed ASSERT
// leaves only the row's lambda, but the test body does nothing after it, so the test ends there
// too.
struct ForwardCase {
    const char* name;
    std::function<void(INestingModel&, NestingModel&)> run;  // calls the slot and checks its effect
};

class Forwarders : public ModelInterfaceOnDrawing, public ::testing::WithParamInterface<ForwardCase> {
protected:
    // Adds to the drawing the files and registrations that some rows need. The base set-up comes
    // first because it prepares the fixture this builds on.
    void SetUp() override {
        ModelInterfaceOnDrawing::SetUp();
        // Keeps this entry of the host's folder table inside the test's own directory, which is
        // created on the next line.
        standin::Host().folders()[3] = (folder_ / "settings").u16string();
        std::filesystem::create_directories(folder_ / "settings");
        std::filesystem::create_directories(folder_ / "lib" / "Adapters");
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a row can scan the folder. The adapter is later looked up as trim, the
        // file name without its extension.
        std::ofstream(folder_ / "lib" / "Adapters" / "trim.py3") << "# preprocessor\n";
        // No Nesting.zlb is created; its path matters because the Adapters folder made above lies
        // beside it.
        platform::RegisterModulePath(kModule, (folder_ / "lib" / "Nesting.zlb").u16string());
    }
    // Takes back what reaches beyond this fixture, the module path and the tick source, so that
    // later tests do not see it. This also covers a row that stopped early on a failed assertion.
    void TearDown() override {
        platform::UnregisterModulePath(kModule);
        platform::SetTickSource(nullptr);
        // Runs last: it releases the interface and then checks that no wrapper is left alive.
        ModelInterfaceOnDrawing::TearDown();
    }
};

TEST_P(Forwarders, ReachTheirModelOperation) { GetParam().run(*api, *model); }

// Keeps list order and duplicates, so rows can check both a sort and a number of copies with it.
std::vector<std::u16string> Names(const NestingModel& m) {
    std::vector<std::u16string> names;
    for (const FigurePtr& part : m.figures) names.push_back(part->objectName);
    return names;
}

// The rows rely on the fixture's order: figures[0] and figures[1] are the plates on sheets 0 and
// 1, figures[2] is the bar on no sheet, and there is one bridge and one picked remnant. A change
// to the fixture's parts shifts these indices.
std::vector<ForwardCase> ForwardCases() {
    return {
        {"CountsOfEveryList",
         [](INestingModel& a, NestingModel&) {
             EXPECT_EQ(a.GetSheetCount(), 2u);
             // Two plates made from a single record, and the bar.
             EXPECT_EQ(a.GetFigureCount(), 3u);
             EXPECT_EQ(a.GetBridgeCount(), 1u);
             EXPECT_EQ(a.GetRemnantCount(), 1u);
         }},
        {"AddSheet",
         [](INestingModel& a, NestingModel& m) {
             a.AddSheet();
             ASSERT_EQ(m.sheets.size(), 3u);
             // A null out pointer is accepted because the name is also the return value. Names
             // count from 1, so index 2 is Лист3.
             EXPECT_EQ(a.GetSheetName(nullptr, 2), u"Лист3");
         }},
        {"ClearSheets",
         [](INestingModel& a, NestingModel& m) {
             a.ClearSheets();
             EXPECT_TRUE(m.sheets.empty());
         }},
        {"LayoutSheets",
         [](INestingModel& a, NestingModel& m) {
             const int view = m.sheets[1]->GetViewNumber();
             // The place the fixture's sheets were given counts as the laid-out one. The view is
             // then pushed 100 to the right, and LayoutSheets has to bring it back to this x.
             const ViewPlacement laidOut = *GetViewPlacement(view);
             SetViewPlacement(view, laidOut.x + 100, laidOut.y, laidOut.scale);
             a.LayoutSheets();
             EXPECT_NEAR(GetViewPlacement(view)->x, laidOut.x, 1e-9);
         }},
        {"ArrangeSheetsRenumbers",
         [](INestingModel& a, NestingModel& m) {
             // A name outside the numbering shows that ArrangeSheets writes the names afresh.
             m.sheets[1]->objectName = u"old";
             a.ArrangeSheets();
             EXPECT_EQ(a.GetSheetName(nullptr, 1), u"Лист2");
         }},
        {"SheetsByIndex",
         [](INestingModel& a, NestingModel& m) {
             std::u16string name;
             EXPECT_EQ(a.GetSheetName(&name, 1), u"Лист2");
             EXPECT_EQ(name, u"Лист2");
             // With two sheets, index 2 is the first one past the end.
             EXPECT_EQ(a.GetSheetName(&name, 2), u"");
             EXPECT_EQ(a.FindSheetIndexByReference(static_cast<int>(m.sheets[1]->GetReference())), 1);
             // No sheet has this reference, and -1 stands for not found.
             EXPECT_EQ(a.FindSheetIndexByReference(-7), -1);
             a.SelectSheet(1, true);
             EXPECT_TRUE(a.IsSheetSelected(1));
             EXPECT_TRUE(m.sheets[1]->GetMacroObject()->IsSelected()) << "the host selection too";
             a.ToggleSheetSelected(1);
             EXPECT_FALSE(a.IsSheetSelected(1));
             // Selecting and toggling past the end must both be harmless, and asking about such an
             // index gives false. Sheet 0, which this row has not touched, must still be
             // unselected afterwards.
             a.SelectSheet(2, true);
             a.ToggleSheetSelected(2);
             EXPECT_FALSE(a.IsSheetSelected(2));
             EXPECT_FALSE(a.IsSheetSelected(0));
         }},
        {"ReadSheetsFromDocument",
         [](INestingModel& a, NestingModel& m) {
             // Empties only the model's list, without going through ClearSheets, so the sheets are
             // still in the drawing to be read back. The rows for parts, bridges and remnants work
             // the same way, and each also expects keepHostObject to be 1 on what was read.
             m.sheets.clear();
             a.ReadSheetsFromDocument();
             ASSERT_EQ(m.sheets.size(), 2u);
             EXPECT_EQ(m.sheets[0]->keepHostObject, 1);
         }},
        {"ReloadFigures",
         [](INestingModel& a, NestingModel& m) {
             // The outline is emptied by hand so that only the reload can have filled it again.
             m.figures[0]->outerContours.clear();
             a.ReloadFigures();
             EXPECT_FALSE(m.figures[0]->outerContours.empty());
         }},
        {"PrepareFigures",
         [](INestingModel& a, NestingModel& m) {
             // The bar stands in the first view, where the host grows outlines in the parts' own units.
             ActivateFirstView();
             // The fixture has already prepared the parts once; dropping the bar's offsets makes
             // sure that those found below come from this call.
             m.figures[2]->ClearOffsetContours();
             a.PrepareFigures();
             EXPECT_FALSE(m.figures[2]->offsetContours.empty());
         }},
        {"ClearFigures",
         [](INestingModel& a, NestingModel& m) {
             a.ClearFigures();
             EXPECT_TRUE(m.figures.empty());
         }},
        {"SetCopyCount",
         [](INestingModel& a, NestingModel& m) {
             a.SetCopyCount(u"plate", 3);
             const std::vector<std::u16string> names = Names(m);
             // The count is a total, not an addition: from two plates, asking for 3 gives three
             // and not five. The name is given without the .zdg extension.
             EXPECT_EQ(std::count(names.begin(), names.end(), u"plate"), 3);
         }},
        {"ResetFigurePlacements",
         [](INestingModel& a, NestingModel& m) {
             a.ResetFigurePlacements();
             for (const FigurePtr& part : m.figures) {
                 // The angle is read only because GetPlacement fills three values; the row checks
                 // just the position.
                 double x, y, angle;
                 part->GetPlacement(x, y, angle);
                 EXPECT_NEAR(x, 0, 1e-9);
                 EXPECT_NEAR(y, 0, 1e-9);
             }
         }},
        {"ReadFiguresFromDocument",
         [](INestingModel& a, NestingModel& m) {
             m.figures.clear();
             a.ReadFiguresFromDocument();
             ASSERT_EQ(m.figures.size(), 3u);
             for (const FigurePtr& part : m.figures) EXPECT_EQ(part->keepHostObject, 1);
         }},
        {"ReadBridgesFromDocument",
         [](INestingModel& a, NestingModel& m) {
             m.bridges.clear();
             a.ReadBridgesFromDocument();
             ASSERT_EQ(m.bridges.size(), 1u);
             EXPECT_EQ(m.bridges[0]->keepHostObject, 1);
         }},
        {"ReadRemnantsFromDocument",
         [](INestingModel& a, NestingModel& m) {
             m.remnants.clear();
             a.ReadRemnantsFromDocument();
             ASSERT_EQ(m.remnants.size(), 1u);
             EXPECT_EQ(m.remnants[0]->keepHostObject, 1);
         }},
        {"ClearRemnantsAndBridges",
         [](INestingModel& a, NestingModel& m) {
             a.ClearRemnants();
             a.ClearBridges();
             EXPECT_TRUE(m.remnants.empty());
             EXPECT_TRUE(m.bridges.empty());
         }},
        {"RemnantsByOrigin",
         [](INestingModel& a, NestingModel& m) {
             // Origin 1 stands for automatic remnants and 0 for manual ones. The non-matching
             // origin is tried first, while the flag is still 0; after the matching call it could
             // no longer show that the remnant was skipped.
             a.SelectRemnantsByOrigin(1, true);
             EXPECT_EQ(m.remnants[0]->selected, 0) << "the picked remnant is a manual one";
             a.SelectRemnantsByOrigin(0, true);
             EXPECT_EQ(m.remnants[0]->selected, 1);
             a.RemoveRemnantsByOrigin(0);
             EXPECT_TRUE(m.remnants.empty());
         }},
        {"BuildRemnantsInAutomaticMode",
         [](INestingModel& a, NestingModel& m) {
             a.SetRemnantCreationMode(true);
             a.BuildRemnants();
             // The fixture's own remnant has origin 0, so one with origin 1 can only come from the
             // build.
             EXPECT_TRUE(std::any_of(m.remnants.begin(), m.remnants.end(),
                                     [](const WastePtr& r) { return r->remnantOrigin == 1; }));
         }},
        {"BuildRectangularRemnantsThenRemoveSmall",
         [](INestingModel& a, NestingModel& m) {
             a.BuildRectangularRemnants();
             // One remnant was there beforehand, so the count has to exceed 1 to show that the
             // call built something.
             EXPECT_GT(m.remnants.size(), 1u);
             // Far longer than a side of anything that fits on a 1000 x 500 sheet, so every
             // remnant counts as small, the picked one included.
             a.SetRemnantMinSide(100000);
             a.RemoveSmallRemnants();
             EXPECT_TRUE(m.remnants.empty());
         }},
        {"Sorts",
         [](INestingModel& a, NestingModel& m) {
             // The list starts as plate, plate, bar, so the sort has to bring the bar to the
             // front.
             a.SortFiguresByName();
             EXPECT_EQ(Names(m), (std::vector<std::u16string>{u"bar", u"plate", u"plate"}));
             // A plate has 100 x 50 = 5000 and the bar 200 x 20 = 4000, so the plate leads
             // although the bar is longer. This sort also moves the bar off the front, where the
             // name sort had left it, so that the ascending sort below has something to change.
             a.SortFiguresByAreaDescending();
             EXPECT_EQ(Names(m).front(), u"plate");
             a.SortFiguresByAreaAscending();
             EXPECT_EQ(Names(m).front(), u"bar");
         }},
        {"MoveFiguresToSystemViewAndToTheContainer",
         [](INestingModel& a, NestingModel& m) {
             a.MoveFiguresToSystemView();
             for (const FigurePtr& part : m.figures) EXPECT_EQ(part->GetViewNumber(), GetFirstViewNumber());
             a.MoveFiguresToPartsContainer();
             // Looked up after the move, so the row holds whether or not the view existed before.
             const int container = FindViewByName(u"Контейнер деталей");
             for (const FigurePtr& part : m.figures) EXPECT_EQ(part->GetViewNumber(), container);
         }},
        {"RotateFiguresToPrincipalAnglesGivesTheTickCount",
         [](INestingModel& a, NestingModel&) {
             // A fixed tick source makes the returned count predictable. It stays installed after
             // the row and is removed in TearDown.
             platform::SetTickSource([] { return DWORD{4242}; });
             EXPECT_EQ(a.RotateFiguresToPrincipalAngles(), 4242u);
         }},
        {"ArrangeFiguresInContainer",
         [](INestingModel& a, NestingModel& m) {
             // With true the plates already standing on sheets are taken as well, and they lose
             // their link to the sheet along with their place in its view.
             a.ArrangeFiguresInContainer(true);
             const int container = FindViewByName(u"Контейнер деталей");
             for (const FigurePtr& part : m.figures) {
                 EXPECT_EQ(part->GetViewNumber(), container);
                 EXPECT_FALSE(part->sheet);
             }
         }},
        {"PrepareOptimization",
         [](INestingModel& a, NestingModel& m) {
             a.PrepareOptimization();
             // Preparing discards the existing remnants, even the one picked by hand, and takes
             // the plates off their sheets, so a run starts from empty sheets.
             EXPECT_TRUE(m.remnants.empty());
             for (const FigurePtr& part : m.figures) EXPECT_FALSE(part->sheet);
         }},
        {"RunCheckAndReport",
         [](INestingModel& a, NestingModel& m) {
             // The steps build on each other: preparing unplaces the parts, the run places them,
             // and the check and the report then look at the result.
             a.LoadSettings();
             a.PrepareOptimization();
             a.RunOptimizer(static_cast<int>(PlacementMode::Optimize));
             EXPECT_TRUE(m.figures[0]->sheet);
             EXPECT_TRUE(m.figures[1]->sheet);
             EXPECT_FALSE(m.figures[2]->sheet) << "the bar's thickness is not the sheets'";
             // Drops messages from the earlier steps, so the single box counted below belongs to
             // CheckFigures.
             standin::Host().messageBoxes().clear();
             // True does not mean that the parts passed: the bar is marked invalid and a message
             // is shown in the same call. Callers must look at each part's valid flag.
             EXPECT_TRUE(a.CheckFigures()) << "the checks ran";
             EXPECT_EQ(m.figures[2]->valid, 0);
             EXPECT_EQ(standin::Host().messageBoxes().size(), 1u) << "the mismatch is reported";
             const std::vector<SheetReportRow>* rows = a.BuildReport();
             // Both calls give a pointer to the model's own rows, not to a copy, so a later
             // BuildReport may change what an earlier pointer shows.
             EXPECT_EQ(rows, a.GetReportRows());
             // One row per sheet, compared with the list's size and not with 2 because the run may
             // add sheets.
             EXPECT_EQ(rows->size(), m.sheets.size());
         }},
        {"UpdateLabels",
         [](INestingModel& a, NestingModel& m) {
             a.SetLabelHeight(4);
             a.UpdateLabels(0);
             std::vector<double> heights;
             m.remnants[0]->GetMacroObject()->GetTextHeights(heights);
             // The loop below would pass without checking anything if the remnant had no text.
             ASSERT_FALSE(heights.empty());
             for (double h : heights) EXPECT_NEAR(h, 4, 1e-9);
         }},
        {"LayerVisibility",
         [](INestingModel& a, NestingModel& m) {
             a.SetHideLabelText(true);
             a.ApplyLabelTextVisibility();
             a.SetHideRemnantLayer(true);
             a.ApplyRemnantLayerVisibility();
             // The layer state is read in the active view, so the label layer is looked up in the
             // first view and the remnant layer in a sheet's view. Setting the two flags is not
             // enough; each needs its Apply call to reach the layers.
             ActivateFirstView();
             EXPECT_TRUE(GetLayerState(u"Обозначение")->hidden);
             m.sheets[0]->ActivateView();
             EXPECT_TRUE(GetLayerState(u"Деловой отход")->hidden);
         }},
        {"ResetLayout",
         [](INestingModel& a, NestingModel& m) {
             a.ResetLayout();
             const int container = FindViewByName(u"Контейнер деталей");
             for (const FigurePtr& part : m.figures) EXPECT_EQ(part->GetViewNumber(), container);
         }},
        {"ModelParamsSavedAndLoaded",
         [](INestingModel& a, NestingModel&) {
             a.SetLabelHeight(9);
             a.SaveModelParams();
             // Overwrites the saved 9, so that a load that did nothing would leave 2 and fail. The
             // part gap below is tested the same way, with 7 saved and 1 in between.
             a.SetLabelHeight(2);
             a.LoadModelParams();
             EXPECT_EQ(a.GetLabelHeight(), 9);
         }},
        {"SettingsSavedLoadedAndAdaptersRescanned",
         [](INestingModel& a, NestingModel&) {
             a.SetPartGap(7);
             a.SaveSettings();
             a.SetPartGap(1);
             a.LoadSettings();
             EXPECT_EQ(a.GetPartGap(), 7);
             a.RescanAdapters();
             // The file trim.py3 written in SetUp. The null out pointer is allowed because the map
             // is also returned.
             EXPECT_EQ(a.GetAdapters(nullptr).count(u"trim"), 1u);
         }},
        {"IsBridgeAt",
         [](INestingModel& a, NestingModel&) {
             // The bridge runs from (120, 30) to (1000, 30), so this point lies on it, 1 from its
             // base. The point (600, 300) is 270 away from that line, well beyond the distance of
             // 5.
             EXPECT_TRUE(a.IsBridgeAt(121, 30, 5));
             EXPECT_FALSE(a.IsBridgeAt(600, 300, 5));
         }},
        {"Progress",
         [](INestingModel& a, NestingModel&) {
             // A reference to the host's list, so the calls made below appear in it. It is emptied
             // first to leave exactly three.
             auto& calls = standin::Host().progressCalls();
             calls.clear();
             EXPECT_TRUE(a.StartProgress());
             EXPECT_TRUE(a.SetProgress(50.7));
             EXPECT_TRUE(a.StopProgress());
             ASSERT_EQ(calls.size(), 3u);
             EXPECT_EQ(calls[0].kind, standin::ProgressCall::Kind::Start);
             EXPECT_EQ(calls[1].kind, standin::ProgressCall::Kind::Set);
             // The host receives whole percents, and the fraction is cut off: 50.7 arrives as 50,
             // not 51.
             EXPECT_EQ(calls[1].value, 50);
             EXPECT_EQ(calls[2].kind, standin::ProgressCall::Kind::Stop);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(Operations, Forwarders, ::testing::ValuesIn(ForwardCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The bridge wrapper's drawing operations reach the host: the cursor preview as a group of its
// own, and a redraw that replaces the bridge's macro object.
TEST_F(ModelInterfaceOnDrawing, TheBridgeWrapperDrawsItsPreviewAndRedraws) {
    // The list and the typed pointer are locals, so their wrappers are gone before TearDown
    // compares the number of live ones.
    InterfaceList<INObject> bridges;
    api->GetBridges(&bridges);
    // The list holds INObject pointers; building an IJumper pointer from one asks the wrapper for
    // that interface and gives null if it has none, hence the assertion.
    ComPtr<IJumper> bridge(bridges.front());
    ASSERT_TRUE(bridge);
    model->sheets[0]->ActivateView();
    int group = 0;
    // The preview also changes the bridge: with secondPoint true its second end moves from (1000,
    // 30) to the cursor at (300, 200), as the coordinates read below confirm.
    EXPECT_EQ(bridge->DrawPhantom(300, 200, true, &group), S_OK);
    EXPECT_NE(group, 0);
    EXPECT_TRUE(Stored<standin::Object>(static_cast<std::uint32_t>(group))) << "the preview's group is in the drawing";
    double x = 0, y = 0;
    EXPECT_EQ(bridge->GetSecondPoint(&x, &y), S_OK);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);

    // A redraw deletes the old macro object and draws another, so a reference taken earlier no
    // longer finds the bridge and must be read again.
    const int before = bridge->GetReference();
    EXPECT_EQ(bridge->Redraw(), S_OK);
    EXPECT_NE(bridge->GetReference(), before) << "a freshly drawn macro object";
    EXPECT_FALSE(Stored<standin::Object>(static_cast<std::uint32_t>(before)));
}

}  // namespace
}  // namespace nesting
