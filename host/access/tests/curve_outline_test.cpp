// The free-side outline of a chain of host curves: lines give their ends, left-turning curves
// tangent corners outside them, right-turning curves points on them; generated arcs in outlines and
// holes keep to the free side within the tolerance; the read tolerance is restored, also after a
// host error.
#include "geometry/primitives.h"
#include "host/access/curve_outline.h"
#include "host/access/host2d.h"
#include "host/access/curve_read_tolerance.h"
#include "host/entry/tests/library_fixture.h"
#include "platform/com_error.h"

#include <cmath>

namespace nesting {
namespace {

using standin::Host;

class CurveOutline : public testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        CurveReadTolerance = kDefaultCurveReadTolerance;
    }
    static std::uint32_t Line(NPoint a, NPoint b) { return Host2D::DrawLineSegment(a.x, a.y, b.x, b.y, 1); }
    static std::uint32_t Arc(NPoint centre, double radius, double from, double to, bool ccw) {
        auto arc = std::make_unique<standin::ArcObject>();
        arc->centre = {centre.x, centre.y};
        arc->radius = radius;
        arc->p1 = {centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
        arc->p2 = {centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
        arc->ccw = ccw;
        return Host().AddObject(std::move(arc));
    }
    static NSegmentPtr Piece(std::uint32_t ref, NPoint start, NPoint end, bool reversed = false) {
        auto segment = std::make_shared<NSegment>(start, end);
        segment->curveRef = ref;
        segment->reversed = reversed;
        return segment;
    }
    static NPoint OnCircle(NPoint centre, double radius, double angle) {
        return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    }
    static std::size_t ObjectCount() { return Host().ActiveDocument()->objects.size(); }
};

TEST_F(CurveOutline, SquareOfLinesGivesEachCornerTwice) {
    const NPoint p[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<NSegmentPtr> chain;
    for (int i = 0; i < 4; ++i) chain.push_back(Piece(Line(p[i], p[(i + 1) % 4]), p[i], p[(i + 1) % 4]));
    const NPolygonPtr outline = BuildCurveOutline(chain, 2.5);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->points.size(), 8u);
    outline->RemoveRepeatedPoints();
    EXPECT_EQ(outline->points.size(), 4u);
}

// An arc closed by its chord, as an outer outline (counter-clockwise, the arc turning left) or as a
// hole (clockwise, the chain running against the arc, which turns right).
struct ArcCase {
    double radius, from, sweep, tolerance;
    bool hole;
};

TEST_F(CurveOutline, GeneratedArcsKeepToTheFreeSideWithinTheTolerance) {
    const double pi = Pi;
    for (const ArcCase& c : {ArcCase{100, 0, pi, 2.5, false}, ArcCase{100, 0, pi, 2.5, true}, ArcCase{100, 0, pi, 0.1, false},
                             ArcCase{20, 0.5, 1.5 * pi, 1.0, false}, ArcCase{20, 0.5, 1.5 * pi, 1.0, true},
                             ArcCase{300, 1, 0.7, 0.5, false}, ArcCase{5, -1, 2, 0.05, true}}) {
        const NPoint centre{40, 30};
        const std::uint32_t arc = Arc(centre, c.radius, c.from, c.from + c.sweep, true);
        const NPoint a = OnCircle(centre, c.radius, c.from), b = OnCircle(centre, c.radius, c.from + c.sweep);
        const std::uint32_t chord = Line(b, a);
        std::vector<NSegmentPtr> chain;
        if (!c.hole) {
            chain = {Piece(arc, a, b), Piece(chord, b, a)};
        } else {
            chain = {Piece(chord, a, b, true), Piece(arc, b, a, true)};
        }
        const std::size_t before = ObjectCount();
        const NPolygonPtr outline = BuildCurveOutline(chain, c.tolerance);
        ASSERT_TRUE(outline) << c.radius;
        EXPECT_EQ(ObjectCount(), before) << "the approximations are deleted";
        EXPECT_EQ(CurveReadTolerance, kDefaultCurveReadTolerance);
        outline->RemoveRepeatedPoints();
        outline->UpdateBoundingBox();
        ASSERT_GE(outline->points.size(), 3u);
        // Off the chord, every point is on the arc or, for an outline, outside it within the tolerance.
        for (const NPoint& p : outline->points) {
            if (PointLineDistance(a, b, p) < 1e-6) continue;
            const double r = Distance(p, centre);
            if (c.hole) {
                EXPECT_NEAR(r, c.radius, 1e-6) << "a hole keeps to points on the arc";
            } else {
                EXPECT_GE(r, c.radius - 1e-6) << "no point inside the circle";
                EXPECT_LE(r, c.radius + c.tolerance + 1e-3) << "within the tolerance of the arc";
            }
        }
        // The true arc lies inside an outline and outside (or on) a hole's polygon. Where one run
        // of the curve ends and the next begins, the outline follows a fine piece of the curve, which
        // lies inside it by no more than the fine read tolerance.
        const double fine = kCurveOutlineReadTolerance + 1e-6;
        for (int k = 1; k < 200; ++k) {
            const NPoint q = OnCircle(centre, c.radius, c.from + c.sweep * k / 200);
            const NPoint inward{q.x + (centre.x - q.x) * fine / c.radius, q.y + (centre.y - q.y) * fine / c.radius};
            if (c.hole)
                EXPECT_FALSE(outline->ContainsPoint(q, false)) << "the hole's polygon lies inside the circular hole";
            else
                EXPECT_TRUE(outline->ContainsPoint(inward, true)) << "the outline holds the arc: r " << c.radius << " t " << c.tolerance;
        }
        // Chords of a hole stay within the tolerance of the arc.
        if (c.hole) {
            const auto& pts = outline->points;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const NPoint mid{(pts[i].x + pts[(i + 1) % pts.size()].x) / 2, (pts[i].y + pts[(i + 1) % pts.size()].y) / 2};
                if (PointLineDistance(a, b, mid) < 1e-6) continue;
                EXPECT_GE(Distance(mid, centre), c.radius - c.tolerance - 1e-3);
            }
        }
    }
}

TEST_F(CurveOutline, CurveOfOneFinePieceAddsNoPoints) {
    const NPoint centre{0, 0};
    const std::uint32_t arc = Arc(centre, 100, 0, 0.01, true);  // its sagitta is below the fine tolerance
    const NPoint a = OnCircle(centre, 100, 0), b = OnCircle(centre, 100, 0.01);
    const NPoint c{0, 10};
    const std::vector<NSegmentPtr> chain{Piece(Line(c, a), c, a), Piece(arc, a, b), Piece(Line(b, c), b, c)};
    const NPolygonPtr outline = BuildCurveOutline(chain, 2.5);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->points.size(), 4u);
}

TEST_F(CurveOutline, CurveReadAsNothingGivesNothingAndTheToleranceComesBack) {
    CurveReadTolerance = 1.5;
    auto text = std::make_unique<standin::TextObject>();
    const std::uint32_t textRef = Host().AddObject(std::move(text));
    const NPoint a{0, 0}, b{10, 0};
    EXPECT_FALSE(BuildCurveOutline({Piece(Line(b, a), b, a), Piece(textRef, a, b)}, 1.5));
    EXPECT_EQ(CurveReadTolerance, 1.5);

    // Read with another tolerance than the one standing: the standing one is back afterwards.
    const std::uint32_t arc = Arc({0, 0}, 10, 0, 3, true);
    EXPECT_TRUE(BuildCurveOutline({Piece(arc, {10, 0}, {-10, 0})}, 2.5));
    EXPECT_EQ(CurveReadTolerance, 1.5);

    // A host error while the curve is read: the previous tolerance is back, not the fine one.
    Host().faults().Fail("IHostGroup::GetObjects", E_FAIL, 1);
    const std::size_t before = ObjectCount();
    EXPECT_THROW(BuildCurveOutline({Piece(arc, {10, 0}, {-10, 0})}, 2.5), ComError);
    EXPECT_EQ(CurveReadTolerance, 1.5);
    EXPECT_EQ(ObjectCount(), before) << "the approximation is deleted after the error too";
}

TEST_F(CurveOutline, SegmentWithoutObjectRaises) {
    EXPECT_THROW(BuildCurveOutline({Piece(987654, {0, 0}, {1, 0})}, 2.5), ComError);
}

}  // namespace
}  // namespace nesting
