// Properties of whole runs over generated jobs (rectangles, non-convex parts, parts with holes, gaps
// from 0.5 mm up): placed true outlines never overlap (Clipper as the oracle), keep the gap less
// 0.2 mm between them and the edge gap to the sheet edge; and a part that fits only inside a hole of
// a part placed before it goes there.
#include "placement/nesting_optimizer.h"
#include "placement/tests/clipper_oracle.h"
#include "placement/tests/generated_parts.h"
#include "placement/tests/placement_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace nesting {
namespace {

using namespace placement_testing;

// Builds random parts from a seed, lets NestingOptimizer lay them out, then measures the final
// true outlines with geometry of its own, so that the optimizer is not judged by its own results.
// Overlap is tested first, and boundary distance is asked for only where a pair does not overlap.
// The fixture puts GlobalNestingSetting back after each test, so the gaps one job sets do not
// reach the next.
double OverlapArea(const Figure& a, const Figure& b) {
    return ClippedArea(ToPaths(a.outerContours), ToPaths(b.outerContours), ClipperLib::ctIntersection);
}

// Projects p onto the line through a and b and clamps to the ends. For a = (0,0), b = (10,0), p =
// (13,4), t is 1.3, cut to 1, and the distance is 5. A segment of zero length counts as the point
// a, which avoids dividing by zero.
double DistanceToSegment(const NPoint& p, const NPoint& a, const NPoint& b) {
    const NPoint ab = b - a, ap = p - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * ab.x), p.y - (a.y + t * ab.y));
}

// Smallest distance between the boundaries of two parts that do not overlap.
double Clearance(const Figure& a, const Figure& b) {
    double best = 1e300;
    // Both directions are needed: a corner facing the middle of a long side is close to that side,
    // but far from the side's own corners.
    for (const auto* pair : {&a, &b}) {
        const Figure& from = *pair;
        const Figure& to = pair == &a ? b : a;
        // Holes are measured too, so a part lying in a hole is checked against the hole's edge.
        // Index 0 pairs with the last point, which closes the ring.
        for (const NPolygonPtr& c : from.outerContours)
            for (const NPoint& p : c->points)
                for (const NPolygonPtr& d : to.outerContours)
                    for (std::size_t i = 0; i < d->points.size(); ++i)
                        best = std::min(best, DistanceToSegment(p, d->points[i ? i - 1 : d->points.size() - 1], d->points[i]));
    }
    return best;
}

struct Job {
    unsigned seed;
    double gap;
    double edge;
    bool rotate;
    NestingMethod method;
};

class GeneratedJobs : public PlacementFixture, public ::testing::WithParamInterface<Job> {};

TEST_P(GeneratedJobs, PlacedPartsKeepTheGapsAndNeverOverlap) {
    const Job& job = GetParam();
    // Set before the run, and the same gap goes to MakePart, so the offset outlines and the
    // settings agree.
    GlobalNestingSetting.between_parts = job.gap;
    GlobalNestingSetting.to_sheet = job.edge;
    std::mt19937 rng(job.seed);
    std::vector<FigurePtr> parts;
    for (int i = 0; i < 14; ++i) {
        const Shape s = RandomShape(rng);
        FigurePtr p = MakePart(s.outline, s.holes, job.gap);
        if (!p->offsetContours.empty()) parts.push_back(p);
    }
    // Larger boxes go first; parts of equal area stay in the order they were generated.
    std::stable_sort(parts.begin(), parts.end(), [](const FigurePtr& a, const FigurePtr& b) { return a->boxArea > b->boxArea; });
    const SheetPtr sheet = MakeSheet(600, 400);
    NestingOptimizer optimizer;
    optimizer.SetMethod(job.method);
    optimizer.SetRotation(job.rotate);
    optimizer.SetObjects(parts, {sheet});
    optimizer.Run(PlacementMode::Optimize);

    std::vector<FigurePtr> placed;
    for (const FigurePtr& p : parts)
        if (p->sheet == sheet) placed.push_back(p);
    // Not every part has to fit, but with none placed the loops below would pass without checking
    // anything.
    EXPECT_GE(placed.size(), 4u);
    const double edgeSlack = 1e-6;
    for (const FigurePtr& p : placed) {
        // The first contour is the outline and holes follow it, so its box bounds the whole part.
        const NRect& b = p->outerContours.front()->BoundingBox();
        EXPECT_GE(b.minX, job.edge - edgeSlack);
        EXPECT_GE(b.minY, job.edge - edgeSlack);
        EXPECT_LE(b.maxX, 600 - job.edge + edgeSlack);
        EXPECT_LE(b.maxY, 400 - job.edge + edgeSlack);
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t k = i + 1; k < placed.size(); ++k) {
            const double area = OverlapArea(*placed[i], *placed[k]);
            EXPECT_LT(area, 1e-3) << "parts " << i << " and " << k << " overlap";
            // Boundary distance means nothing for parts that overlap.
            if (area < 1e-3) {
                EXPECT_GE(Clearance(*placed[i], *placed[k]), job.gap - 0.2) << "parts " << i << " and " << k;
            }
        }
}

// Each job takes its own seed, which also keeps the test names distinct, as GoogleTest requires:
// gap 2.0 with rotation gets seed 4 and is named Seed4Turned.
std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    unsigned seed = 1;
    for (double gap : {0.5, 2.0, 5.0})
        for (bool rotate : {false, true}) jobs.push_back({seed++, gap, 10.0, rotate, NestingMethod::ByContours});
    jobs.push_back({seed++, 5.0, 10.0, true, NestingMethod::ByBoundingBoxes});
    jobs.push_back({seed++, 1.0, 0.5, false, NestingMethod::ByContours});
    return jobs;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedJobs, ::testing::ValuesIn(Jobs()), [](const auto& info) {
    const Job& j = info.param;
    return "Seed" + std::to_string(j.seed) + (j.rotate ? "Turned" : "") +
           (j.method == NestingMethod::ByBoundingBoxes ? "ByBoxes" : "");
});

// A sheet only as large as a frame plus the edge gaps: the smaller part fits nowhere but in the hole.
class HoleOnlyJobs : public PlacementFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(HoleOnlyJobs, PartThatFitsOnlyInAHoleIsPlacedThere) {
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> size(150, 300), frac(0.3, 0.8);
    const double hw = size(rng), hh = size(rng), t = 20;
    const double gap = GlobalNestingSetting.between_parts;
    FigurePtr frame = MakePart(Box(0, 0, hw + 2 * t, hh + 2 * t), {HoleBox(t, t, t + hw, t + hh)});
    // Smaller than the hole less the gap on both sides by a margin.
    const double margin = 3.0;
    // With hw = 200 and gap 5, pw lies between 56.1 and 149.6.
    const double pw = (hw - 2 * gap - margin) * frac(rng), ph = (hh - 2 * gap - margin) * frac(rng);
    std::uniform_int_distribution<int> kind(0, 2);
    Ring outline;
    switch (kind(rng)) {
    case 0: outline = Box(0, 0, pw, ph); break;
    case 1: outline = {{0, 0}, {pw, 0}, {pw, ph * 0.5}, {pw * 0.5, ph * 0.5}, {pw * 0.5, ph}, {0, ph}}; break;
    default: outline = {{0, 0}, {pw, 0}, {0, ph}}; break;
    }
    FigurePtr part = MakePart(outline);
    const double edge = GlobalNestingSetting.to_sheet;
    // The frame has only 1 mm of play, while the part's box is at least 41 mm each way, so no
    // strip beside the frame can take it.
    const SheetPtr sheet = MakeSheet(hw + 2 * t + 2 * edge + 1, hh + 2 * t + 2 * edge + 1);
    NestingOptimizer optimizer;
    // The frame goes first, since its hole offers a place only once it lies on the sheet.
    optimizer.SetObjects({frame, part}, {sheet});
    optimizer.Run(PlacementMode::Optimize);
    ASSERT_EQ(frame->sheet, sheet);
    ASSERT_EQ(part->sheet, sheet);
    EXPECT_TRUE(frame->outerContours[1]->ContainsPolygon(*part->outerContours.front()));
    EXPECT_LT(OverlapArea(*frame, *part), 1e-3);
    EXPECT_GE(Clearance(*frame, *part), gap - 0.2);
}

// The end of Range is excluded: seeds 1 to 24.
INSTANTIATE_TEST_SUITE_P(Seeds, HoleOnlyJobs, ::testing::Range(1u, 25u));

}  // namespace
}  // namespace nesting
