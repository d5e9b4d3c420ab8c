// The stand-in's geometry services on their own: approximation in modes 1 and 4, nearest points,
// bounding rectangles (arcs by their true extent), areas and equidistants against analytic results,
// in layout-sheet coordinates for objects in a view and in a macro object's own for what it holds.
#include "host/access/host2d.h"
#include "host/access/host_curves.h"
#include "platform/com_error.h"
#include "platform/com_ptr.h"
#include "standin/curve_pieces.h"
#include "standin/host_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace standin;

const double kPi = std::acos(-1.0);

// Each test builds its objects in the one global Host() through these helpers, calls a Host2D
// service by object reference, and looks up the references it gets back in the active drawing. A
// result of 0 stands for no object. SetUp resets the host and makes a new drawing first, since the
// helpers dereference the active document without a check.
class GeometryServices : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        Host().NewDrawing();
    }
    Document& Drawing() { return *Host().ActiveDocument(); }
    // The raw pointer is taken before the move, which empties the unique_ptr. The returned
    // reference relies on the host keeping that same object, so tests can read its ref afterwards,
    // but it must not be used once the object is deleted.
    template <class T>
    T& Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        Host().AddObject(std::move(object));
        return *raw;
    }
    CircleObject& Circle(Point centre, double radius) {
        auto c = std::make_unique<CircleObject>();
        c->centre = centre;
        c->radius = radius;
        return Add(std::move(c));
    }
    // Angles are in radians. The end points alone fit two arcs of the circle, and ccw picks one:
    // from 0 to kPi is the upper half when true and the lower half when false.
    ArcObject& Arc(Point centre, double radius, double from, double to, bool ccw) {
        auto a = std::make_unique<ArcObject>();
        a->centre = centre;
        a->radius = radius;
        a->p1 = {centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
        a->p2 = {centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
        a->ccw = ccw;
        return Add(std::move(a));
    }
    // Lines drawn between BeginContour and EndObject become members of the contour whose reference
    // is returned. The direction matters to callers, because equidistant sides are left and right
    // of the direction of travel.
    std::uint32_t Square(double x0, double y0, double size, bool ccw = true) {
        Host2D::BeginContour(1);
        const Point p[] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
        for (int i = 0; i < 4; ++i) {
            // Counter-clockwise the corners run 0-1-2-3-0. Clockwise they run 3-2-1-0-3: for i =
            // 1, a is 2 and b is 5 % 4 = 1, and for i = 3, a is 0 and b is 3, which closes the
            // square.
            const int a = ccw ? i : 3 - i, b = ccw ? (i + 1) % 4 : (6 - i) % 4;
            Host2D::DrawLineSegment(p[a].x, p[a].y, p[b].x, p[b].y, 1);
        }
        return Host2D::EndObject();
    }
    // Services return either a group, which lists its members' references itself, or a contour,
    // whose members the drawing finds by their parent. The order is kept as given, and some tests
    // depend on it.
    std::vector<Object*> Pieces(std::uint32_t groupOrContour) {
        std::vector<Object*> pieces;
        if (auto* group = dynamic_cast<GroupObject*>(Drawing().Find(groupOrContour)))
            for (std::uint32_t ref : group->members) pieces.push_back(Drawing().Find(ref));
        else
            pieces = Drawing().Members(groupOrContour);
        return pieces;
    }
    // The box is smallest x, smallest y, largest x, largest y. EXPECT is used because ASSERT
    // cannot return from a function that has a result.
    std::array<double, 4> Bounds(std::uint32_t ref) {
        std::array<double, 4> box{};
        EXPECT_TRUE(Host2D::GetBoundingRect(ref, box.data()));
        return box;
    }
};

TEST_F(GeometryServices, ChordsOfArcsLieInsideWithinTheToleranceWithExactEnds) {
    struct Case {
        double radius, from, to, tolerance;
        bool ccw;
    };
    // For radius 100 and tolerance 2.5 a chord may span about 0.448 radians, so the half circle
    // needs at least 8 chords. The third case runs clockwise through 3 radians. The last arc spans
    // 0.01 radians, where one chord already strays by less than 0.001, so it checks that a very
    // short arc still gives a piece.
    for (const Case& c : {Case{100, 0, kPi, 2.5, true}, Case{100, 0, kPi, 0.01, true}, Case{3, 1, -2, 0.5, false},
                          Case{50, 0.3, 0.31, 2.5, true}}) {
        ArcObject& arc = Arc({10, 20}, c.radius, c.from, c.to, c.ccw);
        const std::uint32_t group = Host2D::ApproximateObject(arc.ref, 1, c.tolerance, 1);
        ASSERT_NE(group, 0u);
        const std::vector<Object*> pieces = Pieces(group);
        ASSERT_FALSE(pieces.empty());
        // Starting from p1 and moving to each piece's p2 checks order, direction and absence of
        // gaps together. After the loop, previous must have reached the arc's own end.
        Point previous = arc.p1;
        for (Object* piece : pieces) {
            auto* line = dynamic_cast<LineObject*>(piece);
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->p1.x, previous.x, 1e-9) << "pieces in the arc's order";
            EXPECT_NEAR(line->p1.y, previous.y, 1e-9);
            // With both ends on the circle, a chord is nearest the centre at its midpoint, so this
            // one point bounds the deviation of the whole chord.
            const Point mid{(line->p1.x + line->p2.x) / 2, (line->p1.y + line->p2.y) / 2};
            const double r = std::hypot(mid.x - 10, mid.y - 20);
            EXPECT_LE(r, c.radius + 1e-9);
            EXPECT_GE(r, c.radius - c.tolerance - 1e-9);
            previous = line->p2;
        }
        EXPECT_NEAR(previous.x, arc.p2.x, 1e-9);
        EXPECT_NEAR(previous.y, arc.p2.y, 1e-9);
        EXPECT_TRUE(Host().DeleteObject(group));
    }
}

TEST_F(GeometryServices, ApproximationGroupsAreListedNowhereAndGoWithTheirGroup) {
    Circle({0, 0}, 10);
    // Counted after the circle is added and before the approximation. The count can only return to
    // this value if deleting the group also removes every piece it made.
    const std::size_t before = Drawing().objects.size();
    const std::uint32_t group = Host2D::ApproximateObject(Drawing().ViewObjects(0)[0]->ref, 1, 0.1, 1);
    ASSERT_NE(group, 0u);
    EXPECT_EQ(Drawing().ViewObjects(0).size(), 1u);
    Host2D::DeleteObject(group);
    EXPECT_EQ(Drawing().objects.size(), before);
}

TEST_F(GeometryServices, ElementaryModeSplitsRectanglesAndBulgedPolylines) {
    auto polyline = std::make_unique<PolylineObject>();
    // Each bulge belongs to the segment that starts at the vertex of the same index, so bulges[1]
    // curves the side from (100, 0) to (100, 50). Being closed adds the fourth segment, from (0,
    // 50) back to (0, 0).
    polyline->vertices = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    polyline->bulges = {0, 1, 0, 0};  // a half circle to the right of (100,0)-(100,50)
    polyline->closed = true;
    const std::uint32_t ref = Host().AddObject(std::move(polyline));
    const std::uint32_t group = Host2D::ApproximateObject(ref, 4, 0.1, 1);
    const std::vector<Object*> pieces = Pieces(group);
    ASSERT_EQ(pieces.size(), 4u);
    // Pieces follow the order of the vertices, so index 1 is the bulged side. Its chord of 50 is a
    // diameter, which gives centre (100, 25) and radius 25.
    auto* arc = dynamic_cast<ArcObject*>(pieces[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->centre.x, 100, 1e-9);
    EXPECT_NEAR(arc->centre.y, 25, 1e-9);
    EXPECT_NEAR(arc->radius, 25, 1e-9);
    EXPECT_TRUE(arc->ccw);
    const auto box = Bounds(ref);
    EXPECT_NEAR(box[2], 125, 1e-9) << "the bulge's true extent";
    Host2D::AreaProperties area{};
    ASSERT_TRUE(Host2D::GetAreaProperties(ref, &area, 1));
    // The area is compared with its sign, and this counter-clockwise outline gives a positive one:
    // 100 x 50 plus half a circle of radius 25, about 5981.7.
    EXPECT_NEAR(area.area, 5000 + kPi * 625 / 2, 1e-6);

    auto rectangle = std::make_unique<RectangleObject>();
    rectangle->corner = {5, 5};
    rectangle->length = 30;
    rectangle->width = 20;
    const std::uint32_t rect = Host().AddObject(std::move(rectangle));
    EXPECT_EQ(Pieces(Host2D::ApproximateObject(rect, 4, 0.1, 1)).size(), 4u);
}

TEST_F(GeometryServices, TextsGiveNoApproximation) {
    auto text = std::make_unique<TextObject>();
    text->lines = {{TextItem{u"abc", 5}}};
    EXPECT_EQ(Host2D::ApproximateObject(Host().AddObject(std::move(text)), 1, 0.1, 1), 0u);
}

TEST_F(GeometryServices, ArcBoundingBoxesByTrueExtent) {
    struct Case {
        double from, to;
        bool ccw;
        std::array<double, 4> box;  // of a unit arc about (0, 0)
    };
    const double s = std::sqrt(0.5);
    // A box from the end points alone would miss the places where the arc crosses an axis. The
    // last case runs 270 degrees from 45 through 90, 180 and 270, so it reaches 1, -1 and -1
    // there, while its right edge stays at the ends' x of about 0.707.
    for (const Case& c : {Case{0, kPi, true, {-1, 0, 1, 1}}, Case{0, kPi, false, {-1, -1, 1, 0}},
                          Case{kPi / 4, 3 * kPi / 4, true, {-s, s, s, 1}},
                          Case{-kPi / 4, kPi / 4, true, {s, -s, 1, s}}, Case{kPi / 4, -kPi / 4, true, {-1, -1, s, 1}}}) {
        const auto box = Bounds(Arc({0, 0}, 1, c.from, c.to, c.ccw).ref);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.box[i], 1e-9) << c.from << " " << c.to << " " << i;
    }
}

TEST_F(GeometryServices, ReportsInLayoutSheetCoordinates) {
    View& view = Drawing().CurrentView();
    view.x = 100;
    view.y = 100;
    view.scale = 0.5;
    // A sheet coordinate is the view's position plus scale times the view coordinate. The centre
    // becomes (100 + 50, 100 + 20) = (150, 120) and the radius 5, so the left edge is 145 and the
    // top 125.
    const std::uint32_t circle = Circle({100, 40}, 10).ref;
    const auto box = Bounds(circle);
    EXPECT_NEAR(box[0], 145, 1e-9);
    EXPECT_NEAR(box[3], 125, 1e-9);
    double x = 0, y = 0;
    // The query point is in sheet coordinates too: (150, 0) lies straight below the centre, so the
    // nearest point is 120 - 5 = 115 up.
    ASSERT_TRUE(Host2D::NearestPointOnCurve(circle, 150, 0, &x, &y));
    EXPECT_NEAR(x, 150, 1e-9);
    EXPECT_NEAR(y, 115, 1e-9);
}

TEST_F(GeometryServices, CurvesInsideAMacroObjectReportInItsOwnCoordinates) {
    View& view = Drawing().CurrentView();
    view.x = 100;
    view.y = 100;
    view.scale = 0.5;
    auto holder = std::make_unique<MacroObject>();
    holder->x = 300;
    holder->y = 100;
    holder->angle = 90;
    const std::uint32_t macro = Host().AddObject(std::move(holder));
    auto arc = std::make_unique<ArcObject>();
    arc->centre = {0, 0};
    arc->radius = 10;
    arc->p1 = {10, 0};
    arc->p2 = {0, 10};
    // The macro object becomes the arc's parent. Its placement and the view's scale must not show
    // in anything asked about the arc itself, only in the bounds of the macro object.
    const std::uint32_t inside = Host().AddObjectTo(Drawing(), view.number, macro, std::move(arc));

    // The arc's pieces, nearest points, parameters and bounds: as its getters give it.
    const std::uint32_t group = Host2D::ApproximateObject(inside, 4, 0.1, 1);
    ASSERT_NE(group, 0u);
    const std::vector<Object*> pieces = Pieces(group);
    ASSERT_EQ(pieces.size(), 1u);
    auto* piece = dynamic_cast<ArcObject*>(pieces[0]);
    ASSERT_TRUE(piece);
    EXPECT_NEAR(piece->centre.x, 0, 1e-9);
    EXPECT_NEAR(piece->p2.y, 10, 1e-9);
    Host2D::DeleteObject(group);
    double x = 0, y = 0;
    ASSERT_TRUE(Host2D::NearestPointOnCurve(inside, 20, 20, &x, &y));
    EXPECT_NEAR(x, 10 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(y, 10 * std::sqrt(0.5), 1e-9);
    ComPtr<IHostCurveMath> math;
    // The temporary curve pointer is released at the end of this statement, so math must hold its
    // own reference for the calls that follow.
    ThrowIfFailed(ComPtr<IHostCurve>(Host2D::GetObjectInterface(inside, 0))->GetCurveMath(math.Put()));
    ThrowIfFailed(math->GetPoint(0, &x, &y));
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    const auto own = Bounds(inside);
    EXPECT_NEAR(own[0], 0, 1e-9);
    EXPECT_NEAR(own[3], 10, 1e-9);

    // The macro object standing in the view: on the layout sheet, its placement applied. Own (x, y)
    // stands at (300 - y, 100 + x) in the view.
    const auto placed = Bounds(macro);
    // The arc covers 0 to 10 both ways in its own coordinates. Turned by 90 degrees and placed, it
    // covers x 290 to 300 and y 100 to 110 in the view, which is 245 to 250 and 150 to 155 on the
    // sheet.
    EXPECT_NEAR(placed[0], 100 + 0.5 * 290, 1e-9);
    EXPECT_NEAR(placed[1], 100 + 0.5 * 100, 1e-9);
    EXPECT_NEAR(placed[2], 100 + 0.5 * 300, 1e-9);
    EXPECT_NEAR(placed[3], 100 + 0.5 * 110, 1e-9);
}

TEST_F(GeometryServices, NearestPointOnArcsIsExactAndStaysOnTheArc) {
    const std::uint32_t arc = Arc({0, 0}, 10, 0, kPi / 2, true).ref;
    double x = 0, y = 0;
    // (20, 20) lies on the 45 degree ray, so the answer is the arc's middle. The tolerance of
    // 1e-12 rules out an answer measured on chords.
    ASSERT_TRUE(Host2D::NearestPointOnCurve(arc, 20, 20, &x, &y));
    EXPECT_NEAR(x, 10 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(y, 10 * std::sqrt(0.5), 1e-12);
    // The circle's nearest point to (5, -30) is outside the quarter arc, so an end must win: (10,
    // 0) is about 30.4 away and (0, 10) about 40.3.
    ASSERT_TRUE(Host2D::NearestPointOnCurve(arc, 5, -30, &x, &y));
    EXPECT_NEAR(x, 10, 1e-12) << "beyond the arc: its nearer end";
    EXPECT_NEAR(y, 0, 1e-12);
}

TEST_F(GeometryServices, OffsetOfACircleIsTheConcentricCircle) {
    const std::uint32_t circle = Circle({30, 40}, 20).ref;
    // A negative distance swaps the sides. With -19, side 1 shrinks the radius to 1, still a valid
    // circle, and side 0 grows it to 39.
    for (double d : {5.0, -5.0, -19.0}) {
        for (std::uint8_t side : {0, 1}) {
            // The record takes a signed reference, and brace initialisation refuses the narrowing
            // without the cast. Both distances are the same, so the offset is even.
            Host2D::EquidistantRecord record{static_cast<std::int32_t>(circle), side, 0, 0, d, d, 4};
            const std::uint32_t e = Host2D::BuildEquidistant(record);
            ASSERT_NE(e, 0u);
            const std::vector<Object*> pieces = Pieces(e);
            ASSERT_EQ(pieces.size(), 1u) << "one true circle, no chords";
            auto* result = dynamic_cast<CircleObject*>(pieces[0]);
            ASSERT_NE(result, nullptr);
            // Right of a counter-clockwise circle is outside.
            const double expected = 20 + (side == 1 ? d : -d);
            EXPECT_NEAR(result->radius, expected, 1e-6);
            EXPECT_NEAR(result->centre.x, 30, 1e-3);
            EXPECT_NEAR(result->centre.y, 40, 1e-3);
            Host2D::DeleteObject(e);
        }
    }
    Host2D::EquidistantRecord vanishing{static_cast<std::int32_t>(circle), 0, 0, 0, 25, 25, 4};
    EXPECT_EQ(Host2D::BuildEquidistant(vanishing), 0u) << "an inward offset past the centre vanishes";
}

TEST_F(GeometryServices, OutwardOffsetOfASquareHasRoundCorners) {
    const std::uint32_t square = Square(0, 0, 100);
    // Square draws counter-clockwise by default, so side 1, the right, is outside.
    Host2D::EquidistantRecord record{static_cast<std::int32_t>(square), 1, 0, 0, 5, 5, 4};
    const std::uint32_t e = Host2D::BuildEquidistant(record);
    ASSERT_NE(e, 0u);
    int lines = 0, arcs = 0;
    for (Object* piece : Pieces(e)) {
        if (auto* arc = dynamic_cast<ArcObject*>(piece)) {
            ++arcs;
            EXPECT_NEAR(arc->radius, 5, 1e-9);
            EXPECT_TRUE(arc->ccw);
        } else if (dynamic_cast<LineObject*>(piece)) {
            ++lines;
        }
    }
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(arcs, 4);
    const auto box = Bounds(e);
    EXPECT_NEAR(box[0], -5, 1e-4);
    EXPECT_NEAR(box[3], 105, 1e-4);
    Host2D::AreaProperties area{};
    ASSERT_TRUE(Host2D::GetAreaProperties(e, &area, 1));
    // The outline grows by four strips of 100 x 5 and four quarter circles of radius 5, which
    // together make one full circle: 10000 + 2000 + about 78.5.
    EXPECT_NEAR(area.area, 100 * 100 + 4 * 100 * 5 + kPi * 25, 1e-2);

    // The switch is host state that changes the next build, so it is set only after the normal
    // result has been checked. The same record then offsets inwards and the top edge falls from
    // 105 to 95.
    Host().equidistantOnWrongSide = true;
    const std::uint32_t wrong = Host2D::BuildEquidistant(record);
    EXPECT_NEAR(Bounds(wrong)[3], 95, 1e-4) << "the switch puts it on the other side";
}

TEST_F(GeometryServices, InwardOffsetPinchesIntoSeveralLoops) {
    // A dumbbell: two 40 x 40 squares joined by a 4 wide neck; an inward offset of 3 splits it.
    Host2D::BeginContour(1);
    const Point p[] = {{0, 0}, {40, 0}, {40, 18}, {60, 18}, {60, 0}, {100, 0}, {100, 40}, {60, 40}, {60, 22}, {40, 22}, {40, 40}, {0, 40}};
    for (int i = 0; i < 12; ++i) Host2D::DrawLineSegment(p[i].x, p[i].y, p[(i + 1) % 12].x, p[(i + 1) % 12].y, 1);
    const std::uint32_t contour = Host2D::EndObject();
    // The outline runs counter-clockwise, so side 0, the left, is inside. The neck is 4 wide and
    // an offset of 3 from both its edges needs 6, so nothing of it remains.
    Host2D::EquidistantRecord record{static_cast<std::int32_t>(contour), 0, 0, 0, 3, 3, 4};
    const std::uint32_t e = Host2D::BuildEquidistant(record);
    ASSERT_NE(e, 0u);
    Host2D::AreaProperties area{};
    ASSERT_TRUE(Host2D::GetAreaProperties(e, &area, 1));
    // Two squares of 34 with round bulges about the neck's corners.
    EXPECT_GT(area.area, 2 * 34 * 34);
    // Each bulge fills the 4 high opening between two neck corners. Halfway up, a point 3 away
    // from both corners lies sqrt(5), about 2.24, from the neck, so the bulge reaches only 0.76
    // past the square's edge and stays below 4 x 1.
    EXPECT_LT(area.area, 2 * 34 * 34 + 2 * 4 * 1.0);
    int lines = 0, arcs = 0;
    for (Object* piece : Pieces(e)) {
        if (auto* arc = dynamic_cast<ArcObject*>(piece)) {
            ++arcs;
            EXPECT_NEAR(arc->radius, 3, 1e-9);
        } else {
            ++lines;
        }
    }
    EXPECT_EQ(arcs, 4);
    // Each loop has three whole sides and a fourth split in two by the bulge, which makes five
    // lines, and two arcs around the neck's corners.
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(ChainPieces(ElementaryPieces(Drawing(), *Drawing().Find(e)), 1e-6).size(), 2u) << "two loops";
}

}  // namespace

namespace {

using namespace standin;

// These tests search for the closed region around a point among loose curves. Unlike the helper of
// the other fixture, Square here opens no contour, so the sides stand in the view as four separate
// lines and the search has to join them itself.
class BoundaryAtPoint : public testing::Test {
protected:
    void SetUp() override {
        Host().Reset();
        Host().NewDrawing();
    }
    Document& Drawing() { return *Host().ActiveDocument(); }
    void Square(double x0, double y0, double size) {
        const Point p[] = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
        for (int i = 0; i < 4; ++i) Host2D::DrawLineSegment(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, 1);
    }
    // Area of the boundary's loops, islands subtracted, and the number of loops.
    std::pair<double, std::size_t> Region(std::uint32_t group) {
        std::vector<CurvePiece> pieces;
        // The cast is unchecked, so callers first assert that the group reference is not 0.
        for (std::uint32_t ref : static_cast<GroupObject*>(Drawing().Find(group))->members) {
            const Object* member = Drawing().Find(ref);
            EXPECT_EQ(member->layer, 0);
            EXPECT_EQ(member->parent, 0u) << "drawn in the view";
            const auto more = ElementaryPieces(Drawing(), *member);
            pieces.insert(pieces.end(), more.begin(), more.end());
        }
        const auto loops = ChainPieces(pieces, 1e-6);
        double total = 0.0;
        for (const auto& loop : loops) {
            EXPECT_TRUE(loop.closed);
            // Loops are summed with their signs. An island runs opposite to the outer loop and
            // subtracts itself: 10000 - 3600 = 6400 for the outer ring.
            total += SignedArea(loop.pieces);
        }
        return {total, loops.size()};
    }
};

TEST_F(BoundaryAtPoint, NestedSquaresGiveTheRingAroundThePoint) {
    Square(0, 0, 100);
    Square(20, 20, 60);
    Square(40, 40, 20);
    struct Case {
        Point at;
        double area;
        std::size_t loops;
    };
    // Only the nearest loops around the point count. From (10, 50) the innermost square is hidden
    // within the island and must not appear as a third loop.
    for (const Case& c : {Case{{10, 50}, 10000 - 3600, 2}, Case{{30, 50}, 3600 - 400, 2}, Case{{50, 50}, 400, 1}}) {
        const std::uint32_t group = Host2D::BuildBoundaryAtPoint(0, c.at.x, c.at.y, 0);
        ASSERT_NE(group, 0u) << c.at.x;
        const auto [area, loops] = Region(group);
        EXPECT_NEAR(area, c.area, 1e-6) << c.at.x << ": islands run the other way";
        EXPECT_EQ(loops, c.loops) << c.at.x;
        Host2D::DeleteObject(group);
    }
    EXPECT_EQ(Host2D::BuildBoundaryAtPoint(0, 150, 50, 0), 0u) << "outside every region";
    EXPECT_EQ(Drawing().ViewObjects(0).size(), 12u) << "the boundaries went with their groups";
}

TEST_F(BoundaryAtPoint, CrossingCurvesMacroContentsAndIslandsOfArcs) {
    // A square cut by a line, a circle island in the upper half, and a macro object holding a
    // square placed in the lower half; a text is no boundary.
    Square(0, 0, 100);
    // The line overshoots the square by 10 at both ends. Those loose ends enclose nothing and must
    // not change the two halves of 5000.
    Host2D::DrawLineSegment(-10, 50, 110, 50, 1);
    auto circle = std::make_unique<CircleObject>();
    circle->centre = {30, 75};
    circle->radius = 10;
    Host().AddObject(std::move(circle));
    auto text = std::make_unique<TextObject>();
    text->anchor = {70, 70};
    text->lines = {{TextItem{u"label", 20}}};
    Host().AddObject(std::move(text));
    auto macro = std::make_unique<MacroObject>();
    // With this placement an own point (x, y) lands at (60 - y, 10 + x), so the 20 x 20 square
    // covers x 40 to 60 and y 10 to 30 of the lower half.
    macro->x = 60;
    macro->y = 10;
    macro->angle = 90;
    const std::uint32_t macroRef = Host().AddObject(std::move(macro));
    const Point p[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    for (int i = 0; i < 4; ++i) {
        auto line = std::make_unique<LineObject>();
        line->p1 = p[i];
        line->p2 = p[(i + 1) % 4];
        Host().AddObjectTo(Drawing(), 0, macroRef, std::move(line));
    }
    const double pi = std::acos(-1.0);
    struct Case {
        Point at;
        double area;
        std::size_t loops;
    };
    for (const Case& c : {Case{{80, 80}, 5000 - pi * 100, 2}, Case{{30, 75}, pi * 100, 1}, Case{{90, 20}, 5000 - 400, 2},
                          Case{{50, 20}, 400, 1}}) {
        const std::uint32_t group = Host2D::BuildBoundaryAtPoint(0, c.at.x, c.at.y, 0);
        ASSERT_NE(group, 0u) << c.at.x << " " << c.at.y;
        const auto [area, loops] = Region(group);
        EXPECT_NEAR(area, c.area, 1e-6) << c.at.x << " " << c.at.y;
        EXPECT_EQ(loops, c.loops) << c.at.x << " " << c.at.y;
        Host2D::DeleteObject(group);
    }
}

TEST_F(BoundaryAtPoint, ReportsInLayoutSheetCoordinates) {
    View& view = Drawing().CurrentView();
    view.x = 100;
    view.y = 100;
    view.scale = 0.5;
    Square(0, 0, 100);
    // The point is given in view coordinates, where (50, 50) is the square's middle. On the sheet
    // the square covers 100 to 150, so the same numbers would miss it there, yet the resulting
    // group is measured on the sheet.
    const std::uint32_t group = Host2D::BuildBoundaryAtPoint(0, 50, 50, 0);
    ASSERT_NE(group, 0u);
    double box[4] = {};
    ASSERT_TRUE(Host2D::GetBoundingRect(group, box));
    EXPECT_NEAR(box[0], 100, 1e-9);
    EXPECT_NEAR(box[2], 150, 1e-9);
    EXPECT_NEAR(Region(group).first, 2500, 1e-6);
}

}  // namespace

namespace {

using namespace standin;

TEST(ServiceObjects, MoveInTheirViewsOwnUnitsThoughTheyKeepSheetCoordinates) {
    Host().Reset();
    Document& drawing = Host().NewDrawing();
    View& view = drawing.CurrentView();
    view.x = 100;
    view.y = 100;
    view.scale = 0.5;
    for (int i = 0; i < 4; ++i) {
        const double x[] = {0, 100, 100, 0};
        const double y[] = {0, 0, 100, 100};
        Host2D::DrawLineSegment(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], 1);
    }
    const std::uint32_t group = Host2D::BuildBoundaryAtPoint(0, 50, 50, 0);
    ASSERT_NE(group, 0u);
    ASSERT_TRUE(Host2D::MoveObject(group, 20, 0));
    double box[4] = {};
    ASSERT_TRUE(Host2D::GetBoundingRect(group, box));
    EXPECT_NEAR(box[0], 110, 1e-9) << "20 in the view is 10 on the sheet";
    EXPECT_NEAR(box[2], 160, 1e-9);
}

// Every piece takes one unit of the parameter: 0 to 1 is the straight line and 1 to 2 the half
// circle, whatever their lengths.
TEST(ServiceObjects, CurveParametersRunOverTheApproximationPieces) {
    Host().Reset();
    Document& drawing = Host().NewDrawing();
    drawing.CurrentView().x = 10;
    auto polyline = std::make_unique<PolylineObject>();
    polyline->vertices = {{0, 0}, {100, 0}, {100, 50}};
    polyline->bulges = {0, 1};
    const std::uint32_t ref = Host().AddObject(std::move(polyline));
    ComPtr<IHostCurve> curve(Host2D::GetObjectInterface(ref, 0));
    ASSERT_TRUE(curve);
    // The outputs start with values the test would reject, so a call that succeeds without writing
    // anything is noticed.
    VARIANT_BOOL closed = VARIANT_TRUE;
    ThrowIfFailed(curve->IsClosed(&closed));
    EXPECT_EQ(closed, VARIANT_FALSE);
    ComPtr<IHostCurveMath> math;
    ThrowIfFailed(curve->GetCurveMath(math.Put()));
    double low = -1, high = -1, x = 0, y = 0;
    ThrowIfFailed(math->GetParamMin(&low));
    ThrowIfFailed(math->GetParamMax(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    ThrowIfFailed(math->GetPoint(high, &x, &y));
    EXPECT_NEAR(x, 110, 1e-9) << "layout-sheet coordinates, as the approximation pieces";
    EXPECT_NEAR(y, 50, 1e-9);
    // Halfway through the second piece is the half circle's rightmost point, (125, 25), and the
    // view's x of 10 moves it to 135.
    ThrowIfFailed(math->GetPoint(1.5, &x, &y));
    EXPECT_NEAR(x, 135, 1e-9) << "halfway round the bulge";
    EXPECT_NEAR(y, 25, 1e-9);
    // A parameter beyond the last piece is an error, not clamped to the end point.
    EXPECT_TRUE(FAILED(math->GetPoint(2.5, &x, &y)));
}

}  // namespace
