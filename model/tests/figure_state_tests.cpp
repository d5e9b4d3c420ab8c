// Saving a part into its twin and loading it back, at the same and at a changed placement.
#include "geometry/constants.h"
#include "model/figure.h"
#include "model/tests/contour_fixtures.h"
#include "model/tests/fake_macro_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace nesting {
namespace {

using testing_support::FakeMacroObject;
using testing_support::FakeTwin;
using testing_support::Hexagon;
using testing_support::Rectangle;
using testing_support::RectangleHole;

// Checks that a part's saved block brings the part back, that loaded contours follow the placement
// the twin has at load time, and that a refused block changes nothing. Save writes the block into
// the twin's blob, and a second part on the same twin, or on one given the same bytes, reads it
// with Load. The order matters: save first, then change the twin's placement or the bytes, then
// load. PlacedPart supplies a filled part, Moved works out expected contours apart from Load, and
// Snapshot holds a part's state for comparison.
void ExpectSamePoints(const std::vector<NPolygonPtr>& a, const std::vector<NPolygonPtr>& b, double tolerance) {
    // A failed assertion leaves only this helper, before an index can run past the shorter list;
    // the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->points.size(), b[i]->points.size()) << i;
        for (std::size_t k = 0; k < a[i]->points.size(); ++k) {
            EXPECT_NEAR(a[i]->points[k].x, b[i]->points[k].x, tolerance) << i << "/" << k;
            EXPECT_NEAR(a[i]->points[k].y, b[i]->points[k].y, tolerance) << i << "/" << k;
        }
    }
}

std::vector<NPolygonPtr> Moved(const std::vector<NPolygonPtr>& list, double dx, double dy, double degrees) {
    std::vector<NPolygonPtr> out;
    for (const NPolygonPtr& p : list) {
        // Works on new polygons, so the list passed in keeps its points. The origin is copied too,
        // because the turn goes about it.
        auto copy = std::make_shared<NPolygon>(p->origin, p->points);
        copy->MoveAndRotate(dx, dy, degrees * DegToRad);
        out.push_back(copy);
    }
    return out;
}

// A part standing at (100, 50) with contours in its view's coordinates around that point.
struct PlacedPart {
    // Must stay declared before part, whose initializer uses it; members are initialized in
    // declaration order.
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);

    PlacedPart() {
        twin->x = 100;
        twin->y = 50;
        twin->name = u"flange";
        twin->materialProperty = u"St3";
        part->outerContours = {Rectangle(60, 30, 140, 70), RectangleHole(90, 40, 110, 60)};
        // Half the gap of 5 is 2.5, so the outline's left edge goes from 60 to 57.5 and the hole's
        // from 90 to 92.5. The hulls below lie 0.1 inside these.
        part->offsetContours = {Rectangle(57.5, 27.5, 142.5, 72.5), RectangleHole(92.5, 42.5, 107.5, 57.5)};
        part->hullContours = {Rectangle(57.6, 27.6, 142.4, 72.4), RectangleHole(92.4, 42.4, 107.6, 57.6)};
        // The polygons turn about their origin, so it has to be the twin's placement point for
        // contours and twin to stay together.
        for (auto* list : {&part->outerContours, &part->offsetContours, &part->hullContours})
            for (const NPolygonPtr& p : *list) p->origin = {100, 50};
        part->labelHeights = {3.5, 5.0};
        part->thickness = 4.0;
        part->gap = 5.0;
        // The plate is 80 x 40 with a 20 x 20 hole: 3200 - 400 = 2800. The cut length is 240 + 80
        // = 320.
        part->area = 2800.0;
        part->cutLength = 320.0;
        part->convex = 1;
        part->mirrored = 1;
        part->material = u"St3";
        part->UpdateBox();
    }
};

TEST(FigureState, LoadRestoresTheBlocksHeightsAndContoursAtTheSamePlacement) {
    PlacedPart saved;
    saved.part->Save();
    // Three lists of two rectangles make 6 contours with 24 points, each point 16 bytes. The sum
    // is 252 + 48 + 384 + 16 = 700 bytes, so a change of the layout shows up here.
    EXPECT_EQ(saved.twin->blob.size(), 252u + 8 * 6 + 16 * 24 + 16);
    EXPECT_EQ(saved.twin->materialProperty, u"St3");

    FigurePtr loaded = MakeFigure(saved.twin);
    ASSERT_TRUE(loaded->Load());
    // Compares each parameter base as raw bytes, so a field added to it is covered without a new
    // line here.
    EXPECT_EQ(std::memcmp(static_cast<const ObjectParams*>(loaded.get()),
                          static_cast<const ObjectParams*>(saved.part.get()), sizeof(ObjectParams)),
              0);
    EXPECT_EQ(std::memcmp(static_cast<const FigureParams*>(loaded.get()),
                          static_cast<const FigureParams*>(saved.part.get()), sizeof(FigureParams)),
              0);
    EXPECT_EQ(loaded->labelHeights, saved.part->labelHeights);
    ExpectSamePoints(loaded->outerContours, saved.part->outerContours, 1e-9);
    ExpectSamePoints(loaded->offsetContours, saved.part->offsetContours, 1e-9);
    ExpectSamePoints(loaded->hullContours, saved.part->hullContours, 1e-9);
    EXPECT_NEAR(loaded->box.minX, 57.5, 1e-9);
    EXPECT_NEAR(loaded->box.maxY, 72.5, 1e-9);
    // The box is the offset outline's, 57.5..142.5 by 27.5..72.5, which is 85 x 45.
    EXPECT_NEAR(loaded->boxArea, 85.0 * 45.0, 1e-6);
    // PlacedPart sets this name only on the twin, so loading takes it from there.
    EXPECT_EQ(loaded->objectName, u"flange");
    EXPECT_EQ(loaded->material, u"St3");
}

TEST(FigureState, SavingLeavesTheContoursInMemoryExactlyAsTheyWere) {
    PlacedPart p;
    // At an odd angle, turning the contours for saving and back again would leave rounding errors.
    // Fifty saves would add them up, and the comparison allows none.
    p.twin->angle = 37.0;
    const auto before = Moved(p.part->outerContours, 0, 0, 0);
    for (int i = 0; i < 50; ++i) p.part->Save();
    ExpectSamePoints(p.part->outerContours, before, 0.0);
}

// One placement given to the twin between saving and loading.
struct PlacementChange {
    const char* name;
    double x, y, angle;  // placement at load time; saved at (100, 50, 0)
};

class FigureStateMoved : public ::testing::TestWithParam<PlacementChange> {};

TEST_P(FigureStateMoved, ContoursFollowThePlacementTheHostObjectHasAtLoad) {
    PlacedPart saved;
    // The block must be written while the twin still stands at (100, 50, 0), or there would be no
    // difference for Load to apply.
    saved.part->Save();
    const PlacementChange& c = GetParam();
    saved.twin->x = c.x;
    saved.twin->y = c.y;
    saved.twin->angle = c.angle;

    FigurePtr loaded = MakeFigure(saved.twin);
    ASSERT_TRUE(loaded->Load());
    // The saved contours turned about the old placement point and carried to the new one.
    const auto expected = Moved(saved.part->outerContours, c.x - 100, c.y - 50, c.angle);
    // For MovedAndTurned the shift is -40 - 100 = -140 and 220 - 50 = 170, with a turn of 33
    // degrees.
    ExpectSamePoints(loaded->outerContours, expected, 1e-9);
    ExpectSamePoints(loaded->hullContours, Moved(saved.part->hullContours, c.x - 100, c.y - 50, c.angle), 1e-9);

    // And they keep following the twin: a further move leaves them in step with a fresh load.
    loaded->Transform(-20, 10, 90, false);
    FigurePtr again = MakeFigure(saved.twin);
    ASSERT_TRUE(again->Load());
    ExpectSamePoints(loaded->offsetContours, again->offsetContours, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Placements, FigureStateMoved,
                         ::testing::Values(PlacementChange{"MovedAlongX", 300, 50, 0},
                                           PlacementChange{"Turned", 100, 50, 90},
                                           PlacementChange{"MovedAndTurned", -40, 220, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the shift by plain arithmetic, 300 - 100 = 200, without relying on Moved for the expected
// points.
TEST(FigureState, AMoveOfTwoHundredShiftsTheLoadedContoursByTwoHundred) {
    PlacedPart saved;
    saved.part->Save();
    saved.twin->x = 300;
    FigurePtr loaded = MakeFigure(saved.twin);
    ASSERT_TRUE(loaded->Load());
    EXPECT_NEAR(loaded->outerContours[0]->points[0].x, saved.part->outerContours[0]->points[0].x + 200, 1e-9);
    EXPECT_NEAR(loaded->outerContours[0]->points[0].y, saved.part->outerContours[0]->points[0].y, 1e-9);
}

TEST(FigureState, ZeroLabelHeightsLeaveTheHeightsInMemory) {
    PlacedPart saved;
    saved.part->labelHeights.clear();
    saved.part->Save();
    FigurePtr loaded = MakeFigure(saved.twin);
    // A block with no heights does not clear the list, unlike contours, which an empty block does
    // clear.
    loaded->labelHeights = {7.0};
    ASSERT_TRUE(loaded->Load());
    EXPECT_EQ(loaded->labelHeights, std::vector<double>{7.0});
}

TEST(FigureState, AnEmptyBlockEmptiesTheContourLists) {
    FakeTwin twin = FakeMacroObject::Make();
    FigurePtr part = MakeFigure(twin);
    part->outerContours = {Rectangle(0, 0, 1, 1)};
    part->thickness = 2.0;
    // An empty block counts as a successful load: the contours go, but parameters such as the
    // thickness stay.
    EXPECT_TRUE(part->Load());
    EXPECT_TRUE(part->outerContours.empty());
    EXPECT_EQ(part->thickness, 2.0);
}

// The part's state that a refused load must not touch.
struct Snapshot {
    explicit Snapshot(const Figure& f)
        : thickness(f.thickness), kind(f.kind), heights(f.labelHeights), outer(f.outerContours),
          offset(f.offsetContours), hull(f.hullContours), name(f.objectName), material(f.material) {}
    // Compares the contour lists by pointer, so replacing a polygon with an equal one counts as a
    // change.
    bool operator==(const Snapshot&) const = default;
    double thickness;
    std::int32_t kind;
    std::vector<double> heights;
    std::vector<NPolygonPtr> outer, offset, hull;  // the very same polygon objects
    std::u16string name, material;
};

TEST(FigureState, ABlockCutAtAnyLengthIsRefusedAndThePartStaysAsItWas) {
    PlacedPart saved;
    saved.part->Save();
    const std::vector<std::uint8_t> bytes = saved.twin->blob;
    // The last 12 + 4 * 6 = 36 of the 700 bytes are not required, so the loop covers lengths 1 to
    // 663. Length 0 is left out because an empty block is accepted.
    const std::size_t needed = bytes.size() - (12 + 4 * 6);
    for (std::size_t length = 1; length < needed; ++length) {
        FakeTwin twin = FakeMacroObject::Make();
        twin->blob.assign(bytes.begin(), bytes.begin() + length);
        // Differs from the part's own name, so a load that took the name before checking the whole
        // block would be noticed.
        twin->name = u"other";
        FigurePtr part = MakeFigure(twin);
        part->outerContours = {Hexagon(0, 0, 1)};
        part->labelHeights = {1.0};
        part->objectName = u"kept";
        const Snapshot before(*part);
        EXPECT_FALSE(part->Load()) << length;
        EXPECT_TRUE(Snapshot(*part) == before) << length;
    }
}

TEST(FigureState, ANegativeCountIsRefused) {
    PlacedPart saved;
    saved.part->Save();
    std::vector<std::uint8_t> bytes = saved.twin->blob;
    const std::int32_t negative = -3;
    // Overwrites a count inside the fixed 252 bytes. memcpy is used because a byte buffer need not
    // be aligned for an int32.
    std::memcpy(bytes.data() + 224, &negative, sizeof negative);
    FakeTwin twin = FakeMacroObject::Make();
    twin->blob = bytes;
    FigurePtr part = MakeFigure(twin);
    part->outerContours = {Hexagon(0, 0, 1)};
    const Snapshot before(*part);
    EXPECT_FALSE(part->Load());
    EXPECT_TRUE(Snapshot(*part) == before);
}

TEST(FigureState, WithoutATwinSaveAndLoadDoNothing) {
    FigurePtr part = MakeFigure(nullptr);
    part->outerContours = {Rectangle(0, 0, 1, 1)};
    part->Save();
    // Load reports success without a twin, but leaves the contours, whereas an empty block on a
    // twin clears them.
    EXPECT_TRUE(part->Load());
    EXPECT_EQ(part->outerContours.size(), 1u);
}

}  // namespace
}  // namespace nesting
