// The model's parts on the stand-in drawing: records with copies, copy counts, preparation once per
// distinct outline, searches, groups, sorts, moves, the parts container, pairing and reading back.
#include "host/access/views.h"
#include "host/libobj/edited_refs.h"
#include "host/libobj/last_bound_ref.h"
#include "model/tests/model_fixture.h"
#include "platform/host_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

using testing_support::ModelFixture;

class ModelParts : public ModelFixture {
protected:
    // Reading skips parts listed in EditedRefs and the one in LastBoundRef, so a value left by an
    // earlier test would silently shorten the list. The 1000 x 500 sheet is the size the container
    // tests expect to find again afterwards.
    void SetUp() override {
        ModelFixture::SetUp();
        model.sheetLength = 1000;
        model.sheetWidth = 500;
        EditedRefs.clear();
        LastBoundRef = 0;
    }
    // The globals are put back before the base fixture goes down. Passing nullptr drops the fixed
    // tick source that the turning test installs, which would otherwise stay in force for later
    // tests.
    void TearDown() override {
        EditedRefs.clear();
        LastBoundRef = 0;
        platform::SetTickSource(nullptr);
        ModelFixture::TearDown();
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const FigurePtr& part : model.figures) names.push_back(part->objectName);
        return names;
    }
    // Counts the host's offset calls since the last faults().Clear(), so a test clears the
    // counters just before the step it wants to measure.
    int EquidistantCalls() const { return standin::Host().faults().Calls("BuildEquidistant"); }

    NestingModel model;
};

// The list is emptied before each round, so its size is the yield of a single record.
TEST_F(ModelParts, ARecordGivesThePartAndItsCopiesTheFirstCloned) {
    struct Case {
        int copies;
        std::size_t listed;
    };
    // The record's number is the total, not the extras: 3 lists three parts, the first included,
    // and 0 still lists one.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.copies);
        model.ClearFigures();
        // Has to precede AddFigure, because a part takes its gap from the model when it is made.
        model.between_parts = 6;
        PartRecord record = BoxRecord("plate.zdg", 100, 50, c.copies);
        record.thickness = 4;
        record.material = u"Ст3";
        FigurePtr part = model.AddFigure(record);
        ASSERT_TRUE(part);
        ASSERT_EQ(model.figures.size(), c.listed);
        EXPECT_EQ(model.figures.front(), part);
        for (const FigurePtr& copy : model.figures) {
            EXPECT_EQ(copy->objectName, u"plate");
            EXPECT_EQ(copy->thickness, 4);
            EXPECT_EQ(copy->material, u"Ст3");
            EXPECT_EQ(copy->keepHostObject, 0);
            EXPECT_EQ(copy->gap, 6) << "a copy keeps the gap it was made for";
            // The perimeter of the box: 2 * (100 + 50) = 300.
            EXPECT_NEAR(copy->cutLength, 300, 1e-6);
            EXPECT_TRUE(HostObject(copy));
        }
        // Starts at 1 since index 0 is the part the others were cloned from. Each copy is loaded
        // into a fresh figure, so the values compared come from the saved block and not from the
        // copy in memory.
        for (std::size_t i = 1; i < model.figures.size(); ++i) {
            // A copy's saved block reads back as the part it copies.
            FigurePtr reread = MakeFigure(model.figures[i]->GetMacroObject());
            ASSERT_TRUE(reread->Load());
            EXPECT_EQ(reread->gap, 6);
            EXPECT_EQ(reread->thickness, 4);
            EXPECT_NEAR(reread->cutLength, 300, 1e-6);
        }
    }
}

// Two kinds of failure are told apart: a file that reads but has no closed outline returns a part
// that stays out of the list, while a file that can't be opened returns null. The record asks for
// 3 copies, and none of them is listed either.
TEST_F(ModelParts, ARecordWithoutAnOutlineGivesAnUnlistedPartAndNoneWithoutAFile) {
    FigurePtr part = model.AddFigure(Record("text.zdg", [](Fragment& f) {
        f.Line(0, 0, 100, 0);
        f.Text(5, 5, {{standin::TextItem{u"note", 5}}});
    }, 3));
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->outerContours.empty());
    EXPECT_TRUE(model.figures.empty());
    EXPECT_FALSE(model.AddFigure(PartRecord{u"/nonexistent/part.zdg", u"", 1, 0}));
    EXPECT_TRUE(model.figures.empty());
}

// The part name and count are what is asked for; plates and bars are what must be listed
// afterwards, starting from 3 plates and 1 bar.
struct CopyCountCase {
    const char* name;
    std::u16string part;
    std::size_t count;
    std::size_t plates, bars;
};

class CopyCount : public ModelParts, public ::testing::WithParamInterface<CopyCountCase> {};

// Compares the list before and after the call: parts that vanished must have lost their host
// object, and parts that appeared must be new objects with the right name.
TEST_P(CopyCount, MakesTheNumberOfPartsWithThatName) {
    const CopyCountCase& c = GetParam();
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 3));
    model.AddFigure(BoxRecord("bar.zdg", 200, 20, 1));
    // With the mark at 1 on the old parts, the removal check covers parts the drawing owns, and a
    // new part can be recognised by its 0.
    for (const FigurePtr& part : model.figures) part->keepHostObject = 1;  // as if read from the drawing
    const FigurePtr firstPlate = model.figures.front();
    // A copy of the pointers keeps removed parts alive, so their host objects can still be asked
    // for after the model has dropped them.
    const std::vector<FigurePtr> before = model.figures;
    model.SetCopyCount(c.part, c.count);
    const std::vector<std::u16string> names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), u"plate"), static_cast<long>(c.plates));
    EXPECT_EQ(std::count(names.begin(), names.end(), u"bar"), static_cast<long>(c.bars));
    for (const FigurePtr& gone : before) {
        if (std::find(model.figures.begin(), model.figures.end(), gone) != model.figures.end()) continue;
        EXPECT_FALSE(HostObject(gone)) << "a removed part leaves the drawing, also one read from it";
    }
    // Reached with new parts just in the "Up" case, where 3 plates become 5 and two are added.
    for (const FigurePtr& part : model.figures) {
        if (std::find(before.begin(), before.end(), part) != before.end()) continue;
        EXPECT_EQ(part->keepHostObject, 0);
        EXPECT_EQ(part->objectName, firstPlate->objectName);
    }
    // Going from 3 plates to 1 must leave the first one, so removal works from the end of the
    // list.
    if (c.count > 0 && c.part == u"plate") {
        EXPECT_EQ(model.figures.front(), firstPlate) << "the last ones in list order go";
    }
}

// "Same" asks for the one bar already there and changes nothing. "UnknownName" has no part to
// clone, so 3 plates and 1 bar remain although 4 are asked for.
INSTANTIATE_TEST_SUITE_P(Cases, CopyCount,
                         ::testing::Values(CopyCountCase{"Up", u"plate", 5, 5, 1},
                                           CopyCountCase{"Down", u"plate", 1, 1, 1},
                                           CopyCountCase{"Zero", u"plate", 0, 0, 1},
                                           CopyCountCase{"Same", u"bar", 1, 3, 1},
                                           CopyCountCase{"UnknownName", u"disc", 4, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Measures the cost with one part of each outline, then with 6 and 4 of the same two sizes; equal
// counts show that identical parts share one computation.
TEST_F(ModelParts, PreparationAsksTheHostOncePerDistinctOutline) {
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 1));
    model.AddFigure(BoxRecord("bar.zdg", 200, 20, 1));
    standin::Host().faults().Clear();
    model.PrepareFigures();
    const int distinct = EquidistantCalls();
    // Without a count above zero the later comparison would also hold if the host were never
    // asked.
    ASSERT_GT(distinct, 0);

    NestingModel many;
    many.AddFigure(BoxRecord("plate2.zdg", 100, 50, 6));
    many.AddFigure(BoxRecord("bar2.zdg", 200, 20, 4));
    standin::Host().faults().Clear();
    many.PrepareFigures();
    EXPECT_EQ(EquidistantCalls(), distinct) << "ten parts of two outlines cost what two parts cost";
    for (const FigurePtr& part : many.figures) {
        ASSERT_FALSE(part->offsetContours.empty());
        ASSERT_FALSE(part->hullContours.empty());
        // Every part saved: its block gives back the offset outline.
        FigurePtr reread = MakeFigure(part->GetMacroObject());
        ASSERT_TRUE(reread->Load());
        ASSERT_EQ(reread->offsetContours.size(), part->offsetContours.size());
        EXPECT_TRUE(reread->offsetContours.front()->IsSameShape(*part->offsetContours.front()));
    }
    // Prepared parts keep their contours.
    standin::Host().faults().Clear();
    // The contours are already there, so a second preparation must not reach the host at all.
    many.PrepareFigures();
    EXPECT_EQ(EquidistantCalls(), 0);
}

TEST_F(ModelParts, ProgressStartsAtZeroShowsWholePercentsAndStops) {
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 3));
    // Cleared after the part is added, so the record holds the calls of PrepareFigures alone.
    standin::Host().progressCalls().clear();
    model.PrepareFigures();
    const auto& calls = standin::Host().progressCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().kind, standin::ProgressCall::Kind::Start);
    EXPECT_EQ(calls.front().caption, u"Раскрой");
    EXPECT_EQ(calls.back().kind, standin::ProgressCall::Kind::Stop);
    std::vector<long> shown;
    for (const auto& call : calls)
        if (call.kind == standin::ProgressCall::Kind::Set) shown.push_back(call.value);
    // The percent is cut, not rounded: 2 of 3 is 66.7 and shows as 66. No 100 is sent; the stop
    // call ends the display.
    EXPECT_EQ(shown, (std::vector<long>{33, 66})) << "0 starts, 1/3 and 2/3 show their whole percent";
}

// The list ends up as plates without material at 0, 1, 4 and 5, the steel plate at 2 and the bar
// at 3; the indices below rely on this order.
TEST_F(ModelParts, SearchesAndGroups) {
    PartRecord thick = BoxRecord("plate.zdg", 100, 50, 2);
    thick.thickness = 3;
    model.AddFigure(thick);
    PartRecord steel = BoxRecord("plate.zdg", 100, 50, 1);
    steel.thickness = 3;
    steel.material = u"Ст3";
    model.AddFigure(steel);
    model.AddFigure(BoxRecord("bar.zdg", 200, 20, 1));
    model.AddFigure(thick);
    ASSERT_EQ(model.figures.size(), 6u);

    std::vector<std::vector<FigurePtr>> groups;
    model.GroupIdenticalFigures(groups);
    std::vector<std::size_t> sizes;
    for (const auto& group : groups) sizes.push_back(group.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 1, 1}))
        << "same name, thickness and material; a group holds later parts in list order";
    // The first group collects indices 0, 1, 4 and 5, so its fourth member is the last part of the
    // list even though other parts lie between.
    EXPECT_EQ(groups[0][3], model.figures[5]);

    std::vector<FigurePtr> found;
    model.GetFiguresByName(found, u"plate");
    EXPECT_EQ(found.size(), 5u);
    found.clear();
    // Thickness is matched with a tolerance: 3.00005 still finds the five parts of thickness 3.
    model.GetFiguresByThickness(found, 3.00005);
    EXPECT_EQ(found.size(), 5u);
    found.clear();
    // Zero is an ordinary value to search for, not a wildcard. The bar's record sets no thickness,
    // so it is the one match.
    model.GetFiguresByThickness(found, 0);
    EXPECT_EQ(found, std::vector<FigurePtr>{model.figures[3]});

    const FigurePtr bar = model.figures[3];
    EXPECT_EQ(model.FindFigureByReference(static_cast<int>(bar->GetReference())), bar);
    EXPECT_FALSE(model.FindFigureByReference(0));
    bar->SetSelected(true);
    found.clear();
    model.GetSelectedFigures(found);
    EXPECT_EQ(found, std::vector<FigurePtr>{bar});
    found.clear();
    // The selected bar is a plain part, so the search for compounds passes it over.
    model.GetSelectedCompounds(found);
    EXPECT_TRUE(found.empty());

    model.RemoveFigure(bar);
    EXPECT_EQ(model.figures.size(), 5u);
    EXPECT_FALSE(HostObject(bar));
    // Removing a part that is no longer listed, or null, must leave the other five alone.
    model.RemoveFigure(bar);
    model.RemoveFigure(nullptr);
    EXPECT_EQ(model.figures.size(), 5u);
}

// The box areas are 100, 900, 400 and 200 in the order added. By name, capitals come before small
// letters and digits are compared one by one, so "A10" precedes "A2" and "a" comes last.
TEST_F(ModelParts, SortsByBoxAreaAndByNameInCodeUnitOrder) {
    model.AddFigure(BoxRecord("a.zdg", 10, 10));
    model.AddFigure(BoxRecord("A2.zdg", 30, 30));
    model.AddFigure(BoxRecord("B.zdg", 20, 20));
    model.AddFigure(BoxRecord("A10.zdg", 40, 5));
    model.SortFiguresByName();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A10", u"A2", u"B", u"a"}));
    model.SortFiguresByAreaDescending();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"A2", u"B", u"A10", u"a"}));
    model.SortFiguresByAreaAscending();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"A10", u"B", u"A2"}));
}

TEST_F(ModelParts, PlacementsResetAndPartsTurnToTheirPrincipalAngle) {
    // A bar drawn turned by 30 degrees.
    const double c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    model.AddFigure(Record("bar.zdg", [&](Fragment& f) {
        // Corners of a 200 x 20 bar: 200 along the direction (c, s) and 20 along its perpendicular
        // (-s, c).
        const NPoint p[4] = {{0, 0}, {200 * c, 200 * s}, {200 * c - 20 * s, 200 * s + 20 * c}, {-20 * s, 20 * c}};
        for (int i = 0; i < 4; ++i) f.Line(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y);
    }));
    model.PrepareFigures();
    const FigurePtr bar = model.figures.front();
    const double turnedArea = bar->box.Width() * bar->box.Height();
    // A fixed tick makes the return value predictable; the call gives back the tick reading, 4242
    // here.
    platform::SetTickSource([] { return DWORD{4242}; });
    EXPECT_EQ(model.RotateFiguresToPrincipalAngles(), 4242u);
    // The box of the offset outline, grown by half the gap.
    EXPECT_NEAR(bar->box.Width() * bar->box.Height(), 205 * 25, 1.0) << "from " << turnedArea;

    bar->Transform(70, 40, 15, false);
    model.ResetFigurePlacements();
    // Starting from 1 makes sure the zeros checked below were really written by GetPlacement.
    double x = 1, y = 1, angle = 1;
    bar->GetPlacement(x, y, angle);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    // The remainder lets an angle of 360 count as 0.
    EXPECT_NEAR(std::remainder(angle, 360.0), 0, 1e-9);
}

TEST_F(ModelParts, PartsMoveToTheFirstViewAndToThePartsContainer) {
    model.AddSheet();
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 2));
    for (const FigurePtr& part : model.figures) {
        part->MoveToView(model.sheets[0]->GetViewNumber(), false);
        // The sheet is set by hand so that the move to the container has a link to clear.
        part->sheet = model.sheets[0];
    }
    model.MoveFiguresToPartsContainer();
    const int container = FindViewByName(u"Контейнер деталей");
    ASSERT_NE(container, kNoView);
    for (const FigurePtr& part : model.figures) {
        EXPECT_EQ(part->GetViewNumber(), container);
        EXPECT_FALSE(part->sheet);
    }
    // The parts go on from the container to the drawing's first view, the second move starting
    // where the first left them.
    model.MoveFiguresToSystemView();
    for (const FigurePtr& part : model.figures) EXPECT_EQ(part->GetViewNumber(), GetFirstViewNumber());
}

// Two boxes of the strip overlap when their interiors meet.
bool BoxesOverlap(const NRect& a, const NRect& b) {
    // The small tolerance lets boxes that share an edge pass: with one ending at x = 100 and the
    // next starting at 100, 100 < 100 - 1e-6 is false.
    return a.minX < b.maxX - 1e-6 && b.minX < a.maxX - 1e-6 && a.minY < b.maxY - 1e-6 && b.minY < a.maxY - 1e-6;
}

// The 800 high part doesn't fit the 500 wide sheet, so the strip has to be wider while the parts
// are laid out, and the sheet and the model must have their own size again afterwards.
TEST_F(ModelParts, TheContainerStripLaysThePartsOutByTheirBoxesAndGivesTheSheetsTheirSizeBack) {
    model.AddSheet();
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 4));
    model.AddFigure(BoxRecord("tall.zdg", 40, 800, 1));  // taller than the sheet is wide
    model.PrepareFigures();
    const FigurePtr onSheet = model.figures.front();
    onSheet->MoveToView(model.sheets[0]->GetViewNumber(), false);
    const std::vector<FigurePtr> order = model.figures;

    // Passing true takes the part lying in a sheet's view along with the loose ones.
    model.ArrangeFiguresInContainer(true);

    // The pointers are compared in sequence, since other code addresses parts by their place in
    // the list.
    EXPECT_EQ(model.figures, order) << "the list keeps its order";
    EXPECT_NEAR(model.sheets[0]->GetLength(), 1000, 1e-9);
    EXPECT_NEAR(model.sheets[0]->GetWidth(), 500, 1e-9);
    EXPECT_EQ(model.sheetLength, 1000);
    EXPECT_EQ(model.sheetWidth, 500);
    const int container = FindViewByName(u"Контейнер деталей");
    for (std::size_t i = 0; i < model.figures.size(); ++i) {
        const FigurePtr& part = model.figures[i];
        EXPECT_EQ(part->GetViewNumber(), container);
        EXPECT_FALSE(part->sheet);
        EXPECT_GE(part->box.minY, -1e-6) << "inside the widened strip";
        // The bound is 1012.5, about twice the sheet's width of 500, so parts may lie beyond the
        // normal sheet but not beyond the strip.
        EXPECT_LE(part->box.maxY, 1.25 * 810 + 1e-6);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(BoxesOverlap(part->box, model.figures[j]->box));
    }
}

// Passing false splits the parts by where they lie: the one in the sheet's view stays put and the
// other goes to the container.
TEST_F(ModelParts, WithoutAllOnlyThePartsOnNoSheetGoAndEveryRemnantIsDeleted) {
    model.AddSheet();
    model.AddFigure(BoxRecord("plate.zdg", 100, 50, 2));
    model.PrepareFigures();
    const FigurePtr placed = model.figures[0], loose = model.figures[1];
    placed->MoveToView(model.sheets[0]->GetViewNumber(), false);
    placed->Transform(300, 200, 0, false);
    double x0 = 0, y0 = 0, a0 = 0;
    placed->GetPlacement(x0, y0, a0);
    // A remnant made from no macro object, put straight into the list; clearing has to cope with
    // it as well.
    auto remnant = MakeWaste(nullptr);
    model.remnants.push_back(remnant);

    model.ArrangeFiguresInContainer(false);

    EXPECT_TRUE(model.remnants.empty());
    EXPECT_EQ(placed->sheet, model.sheets[0]);
    EXPECT_EQ(placed->GetViewNumber(), model.sheets[0]->GetViewNumber());
    double x = 0, y = 0, a = 0;
    placed->GetPlacement(x, y, a);
    // Compared exactly and not within a tolerance: a part that stays must not be moved out and
    // back.
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(loose->GetViewNumber(), FindViewByName(u"Контейнер деталей"));
    EXPECT_FALSE(loose->sheet);
}

class Pairing : public ModelParts {
protected:
    // Pairing works on prepared outlines, so preparation comes first. The compound counter is
    // global and is set to 0 so that the check after splitting starts from a known value.
    void Prepare() {
        model.PrepareFigures();
        CompoundNumber = 0;
    }
    // Goes by the stored kind, which the list order checks below use too.
    std::size_t Compounds() const {
        return static_cast<std::size_t>(std::count_if(model.figures.begin(), model.figures.end(), [](const FigurePtr& f) {
            return f->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure);
        }));
    }
};

// Parts join two at a time and an odd one stays single: 3 triangles leave a list of 2, one single
// part followed by one compound. Splitting must bring back the original number and return the
// counter to 0.
TEST_F(Pairing, ThreeTrianglesGiveOneCompoundAndFourGiveTwo) {
    struct Case {
        int triangles;
        std::size_t compounds, singles;
    };
    for (const Case c : {Case{3, 1, 1}, Case{4, 2, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.triangles);
        model.ClearFigures();
        model.AddFigure(TriangleRecord("tri.zdg", 120, 60, c.triangles));
        Prepare();
        model.PairParts();
        EXPECT_EQ(Compounds(), c.compounds);
        EXPECT_EQ(model.figures.size(), c.compounds + c.singles);
        // Compounds come after the single parts, in the order they were made.
        for (std::size_t i = 0; i < model.figures.size(); ++i)
            EXPECT_EQ(model.figures[i]->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure),
                      i >= c.singles);
        model.SplitCompounds();
        EXPECT_EQ(model.figures.size(), static_cast<std::size_t>(c.triangles));
        EXPECT_EQ(Compounds(), 0u);
        EXPECT_EQ(CompoundNumber, 0);
    }
}

// Five parts that must stay single: the triangles differ in thickness or size, and the two boxes
// stay apart although they are equal to each other.
TEST_F(Pairing, PartsOfAnotherThicknessOrSizeDoNotPair) {
    model.AddFigure(TriangleRecord("tri.zdg", 120, 60, 1));
    PartRecord thick = TriangleRecord("tri.zdg", 120, 60, 1);
    thick.thickness = 2;
    model.AddFigure(thick);
    model.AddFigure(TriangleRecord("big.zdg", 150, 60, 1));
    model.AddFigure(BoxRecord("box.zdg", 120, 60, 2));
    Prepare();
    model.PairParts();
    EXPECT_EQ(Compounds(), 0u);
    EXPECT_EQ(model.figures.size(), 5u);
}

class MirrorPairing : public Pairing {
protected:
    // The right triangle with legs 120 and 60 lies to the left of the y axis, with its slanted
    // edge drawn last.
    void AddMirrorPair() {
        model.AddFigure(TriangleRecord("tri.zdg", 120, 60, 1));
        // The mirror image, its lines drawn so that its longest edge is read at another vertex.
        model.AddFigure(Record("mirror.zdg", [](Fragment& f) {
            f.Line(0, 60, 0, 0);
            f.Line(0, 0, -120, 0);
            f.Line(-120, 0, 0, 60);
        }));
        Prepare();
    }
    // Both tests assert this first, because without a true mirror pair the "no compound" results
    // would prove nothing.
    bool IsMirrorPair() const { return model.figures[0]->LongestEdgeDiffers(*model.figures[1]); }
    // Returns a copy, so corners taken before pairing don't change when the part is turned over.
    static std::vector<NPoint> Corners(const FigurePtr& part) { return part->outerContours.front()->points; }
};

TEST_F(MirrorPairing, PairsOnlyWithTheOptionAndTurnsTheSecondOver) {
    AddMirrorPair();
    ASSERT_TRUE(IsMirrorPair());
    // Held apart from the list, because once the two parts are joined index 1 no longer exists.
    const FigurePtr second = model.figures[1];
    const std::vector<NPoint> before = Corners(second);
    model.combineMirrored = 0;
    model.PairParts();
    EXPECT_EQ(Compounds(), 0u);
    EXPECT_EQ(second->mirrored, 0);
    EXPECT_EQ(Corners(second), before);

    model.combineMirrored = 1;
    model.PairParts();
    ASSERT_EQ(Compounds(), 1u);
    EXPECT_EQ(second->mirrored, 1);
    ASSERT_TRUE(HostObject(second));
    EXPECT_TRUE(HostObject(second)->mirrored) << "mirrored in the drawing too";
}

// The second part is turned over to try the fit; when the fit is refused, the flag, the drawing
// and the outline all have to be as before.
TEST_F(MirrorPairing, AFailedMirrorPairingTurnsThePartBack) {
    AddMirrorPair();
    ASSERT_TRUE(IsMirrorPair());
    const FigurePtr second = model.figures[1];
    const std::vector<NPoint> before = Corners(second);
    double x0, y0, a0;
    second->GetPlacement(x0, y0, a0);
    model.combineMirrored = 1;
    // Set after preparation, so the outlines keep their normal offset and just the joining sees
    // the negative gap.
    model.between_parts = -40;  // the joined parts overlap
    model.PairParts();
    EXPECT_EQ(Compounds(), 0u);
    EXPECT_EQ(second->mirrored, 0);
    EXPECT_FALSE(HostObject(second)->mirrored);
    const std::vector<NPoint> after = Corners(second);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // A tolerance is needed because turning over and back goes through floating point
        // arithmetic.
        EXPECT_NEAR(after[i].x, before[i].x, 1e-6);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-6);
    }
    double x, y, a;
    second->GetPlacement(x, y, a);
    EXPECT_NEAR(std::remainder(a - a0, 360.0), 0, 1e-9);
}

class ReadingParts : public ModelParts {
protected:
    // Two sheets, three parts saved into the drawing: one on each sheet, one in the container.
    void SetUp() override {
        // Four parts result: indices 0 and 1 on the first sheet, 2 on the second and 3 in the
        // container. The tests pick parts from refs by these positions.
        ModelParts::SetUp();
        NestingModel maker;
        maker.sheetLength = 1000;
        maker.sheetWidth = 500;
        maker.AddSheet();
        maker.AddSheet();
        maker.AddFigure(BoxRecord("plate.zdg", 100, 50, 4));
        maker.PrepareFigures();
        const std::vector<FigurePtr> parts = maker.figures;
        parts[0]->MoveToView(maker.sheets[0]->GetViewNumber(), false);
        parts[0]->Transform(200, 200, 0, false);
        parts[1]->MoveToView(maker.sheets[0]->GetViewNumber(), false);
        parts[1]->Transform(600, 200, 0, false);
        parts[2]->MoveToView(maker.sheets[1]->GetViewNumber(), false);
        parts[2]->Transform(200, 200, 0, false);
        parts[3]->MoveToView(EnsurePartsContainerView(30, 30, 1000, 500), false);
        // Saved after the moves, so that the blocks in the drawing hold the final state for the
        // second model to load.
        for (const FigurePtr& part : parts) part->Save();
        for (const SheetPtr& sheet : maker.sheets) sheet->keepHostObject = 1;
        for (const FigurePtr& part : parts) part->keepHostObject = 1;
        refs = References(parts);
        // The sheets are read first because each part read later is linked to an entry of
        // model.sheets.
        model.ReadSheetsFromDocument();
    }
    std::vector<std::uint32_t> refs;
};

// Null means no focus part, so the whole drawing is read, in the order the parts were made.
TEST_F(ReadingParts, EveryPartIsReadKeptAndGivenTheSheetThatHoldsIt) {
    model.ReadFiguresFromDocument(nullptr);
    ASSERT_EQ(References(model.figures), refs);
    EXPECT_EQ(model.figures[0]->sheet, model.sheets[0]);
    EXPECT_EQ(model.figures[1]->sheet, model.sheets[0]);
    EXPECT_EQ(model.figures[2]->sheet, model.sheets[1]);
    EXPECT_FALSE(model.figures[3]->sheet);
    for (const FigurePtr& part : model.figures) {
        EXPECT_EQ(part->keepHostObject, 1);
        EXPECT_EQ(part->objectName, u"plate");
        EXPECT_FALSE(part->offsetContours.empty());
    }
    // Reading again rebuilds the list rather than adding to it.
    model.ReadFiguresFromDocument(nullptr);
    EXPECT_EQ(model.figures.size(), 4u);
}

TEST_F(ReadingParts, EditedPartsAreSkippedWhateverTheirKind) {
    // One part on a sheet and one in the container, so skipping doesn't depend on where a part
    // lies.
    EditedRefs = {refs[1], refs[3]};
    model.ReadFiguresFromDocument(nullptr);
    EXPECT_EQ(References(model.figures), (std::vector<std::uint32_t>{refs[0], refs[2]}));
}

// The focus figure is a separate object bound to the same macro, not a member of the list. Reading
// sets its sheet and leaves out the part named by LastBoundRef, which is why that is set before
// each call.
TEST_F(ReadingParts, AFocusPartReadsOnlyItsSheetAndWhatIsNearIt) {
    FigurePtr focus = MakeFigure(MakeMacroObject(refs[2]));
    focus->Load();
    LastBoundRef = refs[2];
    model.ReadFiguresFromDocument(focus);
    EXPECT_EQ(focus->sheet, model.sheets[1]);
    EXPECT_TRUE(model.figures.empty()) << "the focus part itself is the one last bound, and its sheet holds no other";

    // A part dropped on the first sheet's view beside the others reads that sheet's parts.
    FigurePtr dropped = MakeFigure(MakeMacroObject(refs[0]));
    dropped->Load();
    LastBoundRef = refs[0];
    model.ReadFiguresFromDocument(dropped);
    EXPECT_EQ(dropped->sheet, model.sheets[0]);
    EXPECT_EQ(References(model.figures), (std::vector<std::uint32_t>{refs[1]}));
    for (const FigurePtr& part : model.figures) EXPECT_EQ(part->sheet, model.sheets[0]);

    // A focus part on no sheet reads only the parts of its view whose boxes meet its own.
    FigurePtr loose = MakeFigure(MakeMacroObject(refs[3]));
    loose->Load();
    // With nothing marked as last bound, the focus part's own reference, refs[3], is read as well,
    // giving all four.
    LastBoundRef = 0;
    model.ReadFiguresFromDocument(loose);
    EXPECT_FALSE(loose->sheet);
    EXPECT_EQ(References(model.figures), (std::vector<std::uint32_t>{refs[0], refs[1], refs[2], refs[3]}))
        << "without a focus sheet every part is read";
}

TEST_F(ReadingParts, CompoundsAreReadAsCompoundsAndCounted) {
    {
        NestingModel maker;
        maker.AddFigure(TriangleRecord("tri.zdg", 120, 60, 2));
        maker.PrepareFigures();
        maker.PairParts();
        ASSERT_EQ(maker.figures.size(), 1u);
        // Marked as belonging to the drawing and saved before maker goes out of scope, since model
        // has nothing but the drawing to read from.
        maker.figures.front()->keepHostObject = 1;
        maker.figures.front()->Save();
    }
    // A stale value: reading must count afresh and give 1, not go on to 8.
    CompoundNumber = 7;
    model.ReadFiguresFromDocument(nullptr);
    const auto compound = std::find_if(model.figures.begin(), model.figures.end(), [](const FigurePtr& f) {
        return f->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure);
    });
    ASSERT_NE(compound, model.figures.end());
    EXPECT_TRUE(std::dynamic_pointer_cast<CompoundFigure>(*compound));
    // The four parts of the fixture and the one compound; its two triangles are not listed
    // separately.
    EXPECT_EQ(model.figures.size(), 5u);
    EXPECT_EQ(CompoundNumber, 1);
}

}  // namespace
}  // namespace nesting
