/*
 * Turns a chain of host curves into one polygon whose points depend on which way each curve bends.
 * BuildCurveOutline takes the ends of lines directly and reads other curves again as fine pieces,
 * which AddCurve splits into runs of one turning sense. Left-turning runs go to AddTangentCorners
 * and right-turning ones to AddChordPoints, and both ask the host through NearCurve how far a
 * candidate lies from the curve. All of them append to the same point list, so segments and runs
 * must be handled in chain order.
 */
#include "host/access/curve_outline.h"

#include "geometry/primitives.h"
#include "host/access/curve_read_tolerance.h"
#include "host/access/host2d_geometry.h"
#include "host/access/host2d_objects.h"
#include "host/access/host_object_segments.h"
#include "host/access/host_primitives.h"
#include "platform/com_error.h"

#include <algorithm>

namespace nesting {
namespace {

constexpr double kTurnTolerance = 1e-4;

// The curve must be set to the host curve in hand before AddCurve runs, because NearCurve measures
// against it.
struct Outline {
    std::vector<NPoint> points;
    std::uint32_t curve = 0;
    double tolerance = 0.0;

    bool NearCurve(const NPoint& p, double squaredLimit) const {
        double x = 0, y = 0;
        // When the host finds no nearest point the candidate counts as too far away, so the
        // callers go on to a shorter span.
        if (!Host2D::NearestPointOnCurve(curve, p.x, p.y, &x, &y)) return false;
        return SquaredDistance(p, NPoint{x, y}) < squaredLimit;
    }

    // Corners where the lines along the fine pieces of a left-turning run cross near the curve,
    // scanned from the far end so that few corners stand for many pieces.
    void AddTangentCorners(const std::vector<NPoint>& run) {
        const std::size_t m = run.size() - 1;
        std::size_t i = 0;
        while (i < m) {
            bool hit = false;
            for (std::size_t j = m; j >= i + 2 && j <= m; --j) {
                NPoint corner;
                if (!LineIntersection(run[i], run[i + 1], run[j], run[j - 1], corner)) continue;
                // The slack is added to the square, so even a tolerance of 0 lets a corner lie up
                // to 0.01 from the curve.
                if (NearCurve(corner, tolerance * tolerance + 1e-4)) {
                    points.push_back(corner);
                    // The next search starts with the piece j-1 to j, whose line has just been
                    // used, so neighbouring corners lie on a common tangent and the edge between
                    // them follows it. With m = 6 and a hit at j = 4, i becomes 3 and the line
                    // through points 3 and 4 is met with later ones.
                    i = j - 1;
                    hit = true;
                    break;
                }
            }
            if (!hit) ++i;
        }
    }

    // Run points whose chord from the last kept one stays within the tolerance of the curve.
    void AddChordPoints(const std::vector<NPoint>& run) {
        const std::size_t m = run.size() - 1;
        std::size_t i = 0;
        const double limit = (tolerance + 1e-4) * (tolerance + 1e-4);
        while (i < m) {
            bool hit = false;
            for (std::size_t j = m; j >= i + 1; --j) {
                const NPoint mid{(run[i].x + run[j].x) / 2, (run[i].y + run[j].y) / 2};
                if (NearCurve(mid, limit)) {
                    points.push_back(run[j]);
                    i = j;
                    hit = true;
                    break;
                }
            }
            if (!hit) ++i;
        }
    }

    // The fine pieces of one curve, in the chain's direction, walked in runs of one turning sense.
    void AddCurve(const std::vector<NSegmentPtr>& fine) {
        const std::size_t n = fine.size();
        std::vector<NPoint> run;
        bool left = false, right = false, cut = false;
        NSegment previous = *fine[0];
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const NSegment& piece = *fine[k];
            run.push_back(piece.start);
            // Straight joints and left turns too slight for the limit count as right turns. A turn
            // against the current sense cuts the run instead of setting the second flag, so left
            // and right are never both set.
            if (Cross(piece.start, piece.end, fine[k + 1]->end) > kTurnTolerance) {
                if (right) cut = true;
                else left = true;
            } else {
                if (left) cut = true;
                else right = true;
            }
            const NPoint before = previous.end - previous.start;
            const NPoint now = piece.end - piece.start;
            const bool turnsBack = before.x * now.x + before.y * now.y < 0;
            const bool last = k == n - 2;
            // A run also ends at the middle piece and once the direction is over 90 degrees from
            // the piece that closed the run before. This limits how far the tangents of one run
            // swing round; after half a turn they would be parallel and not cross.
            if (!(cut || turnsBack || k == n / 2 || last)) continue;
            run.push_back(piece.end);
            if (last) run.push_back(fine[n - 1]->end);
            points.push_back(run.front());
            if (left) {
                AddTangentCorners(run);
                left = false;
            }
            if (right) {
                AddChordPoints(run);
                right = false;
            }
            if (last) points.push_back(fine[n - 1]->end);
            previous = piece;
            cut = false;
            run.clear();
        }
    }
};

}  // namespace

NPolygonPtr BuildCurveOutline(const std::vector<NSegmentPtr>& chain, double tolerance) {
    Outline outline;
    outline.tolerance = tolerance;
    for (const NSegmentPtr& segment : chain) {
        ComPtr<IHostDrawingObject> object(Host2D::GetObjectInterface(segment->curveRef, 0));
        if (!object) ThrowIfFailed(E_POINTER);
        if (TypeOf(object) == kObjectTypeLine) {
            if (ComPtr<IHostLineSegment>(object)) {
                outline.points.push_back(segment->start);
                outline.points.push_back(segment->end);
            }
            continue;
        }
        std::vector<NSegmentPtr> fine;
        {
            // The inner block ends right after the reading, so the tolerance is back before the
            // host is asked anything else.
            const ScopedCurveReadTolerance fineReading(kCurveOutlineReadTolerance);
            ReadHostObjectSegments(object, fine);
        }
        if (fine.empty()) return nullptr;
        // Both steps are needed: the order of the pieces and the direction of each, or ends would
        // no longer meet starts.
        if (segment->reversed) {
            std::reverse(fine.begin(), fine.end());
            for (const NSegmentPtr& piece : fine) piece->Reverse();
        }
        if (fine.size() == 1) continue;  // its ends come from its neighbours in the chain
        outline.curve = segment->curveRef;
        outline.AddCurve(fine);
    }
    if (outline.points.empty()) return nullptr;
    return std::make_shared<NPolygon>(NPoint{}, outline.points);
}

}  // namespace nesting
