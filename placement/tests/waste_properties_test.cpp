// Remnants of generated nested sheets, checked with Clipper: free regions (with and without opening)
// and free rectangles never reach into a part's material, never overlap each other and stay on
// their sheet.
#include "host/access/curve_read_tolerance.h"
#include "placement/nesting_optimizer.h"
#include "placement/tests/clipper_oracle.h"
#include "placement/tests/generated_parts.h"
#include "placement/tests/waste_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace nesting {
namespace {

using namespace placement_testing;

// Square millimetres allowed for rounding in the micrometre paths.
constexpr double kAreaSlack = 1e-2;

// The seed fixes the shapes drawn. The count is of shapes drawn, not of parts placed: SetUp drops
// some on the way.
struct Job {
    unsigned seed;
    int parts;
};

// GoogleTest finds this through the namespace of Job, so the two have to stay in the same one.
void PrintTo(const Job& job, std::ostream* os) { *os << "seed " << job.seed; }

class GeneratedRemnants : public PlacementFixture, public ::testing::WithParamInterface<Job> {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        CurveReadTolerance = kDefaultCurveReadTolerance;
        // One generator feeds the shapes in loop order, so another draw added in between changes
        // the later shapes of that seed.
        std::mt19937 rng(GetParam().seed);
        std::vector<FigurePtr> parts;
        for (int i = 0; i < GetParam().parts; ++i) {
            const Shape s = RandomShape(rng);
            FigurePtr p = MakePart(s.outline, s.holes);
            // Dropped after its shape was drawn, so the shapes that follow stay the same.
            if (!p->offsetContours.empty()) parts.push_back(p);
        }
        // Largest box first; equal boxes keep the order in which they were drawn, which keeps a
        // seed's run repeatable.
        std::stable_sort(parts.begin(), parts.end(),
                         [](const FigurePtr& a, const FigurePtr& b) { return a->boxArea > b->boxArea; });
        sheet = MakeSheet(800, 500);
        NestingOptimizer optimizer;
        optimizer.SetMethod(NestingMethod::ByContours);
        optimizer.SetObjects(parts, {sheet});
        optimizer.Run(PlacementMode::Optimize);
        // Parts that did not land on the sheet are left out, as they bound no remnant here.
        for (const FigurePtr& p : parts)
            if (p->sheet == sheet) placed.push_back(p);
        // A fatal failure in SetUp skips the test body, so no check runs on a nearly empty sheet.
        ASSERT_GE(placed.size(), 3u);
    }

    // Every remnant (as the region it covers) clear of the parts, of the others and of the off-sheet.
    void ExpectClear(const std::vector<ClipperLib::Paths>& remnants) {
        const ClipperLib::Paths sheetPaths = ToPaths({sheet->outline});
        for (std::size_t i = 0; i < remnants.size(); ++i) {
            // Remnant minus sheet is the area hanging over the edge.
            EXPECT_LT(ClippedArea(remnants[i], sheetPaths, ClipperLib::ctDifference), kAreaSlack) << "remnant " << i;
            // Measured against the outlines themselves, not the offset ones: this proves the
            // material is clear, not that the gap is kept.
            for (std::size_t k = 0; k < placed.size(); ++k)
                EXPECT_LT(ClippedArea(remnants[i], ToPaths(placed[k]->outerContours), ClipperLib::ctIntersection),
                          kAreaSlack)
                    << "remnant " << i << " over part " << k;
            // Starting at i + 1 takes a pair once and no remnant against itself. Two that share an
            // edge have no common area and pass.
            for (std::size_t k = i + 1; k < remnants.size(); ++k)
                EXPECT_LT(ClippedArea(remnants[i], remnants[k], ClipperLib::ctIntersection), kAreaSlack)
                    << "remnants " << i << " and " << k;
        }
    }

    SheetPtr sheet;
    std::vector<FigurePtr> placed;
};

TEST_P(GeneratedRemnants, FreeRegionsAreClear) {
    for (const double simplification : {0.0, 15.0}) {
        SCOPED_TRACE(simplification);
        WasteBuilder builder;
        // New in each pass: both passes cover the same free space, so their remnants must not be
        // compared with each other.
        std::vector<WastePtr> remnants;
        builder.BuildByContours(sheet, placed, simplification, remnants);
        // ExpectClear passes on an empty list, so that has to be ruled out first.
        ASSERT_FALSE(remnants.empty());
        std::vector<ClipperLib::Paths> regions;
        for (const WastePtr& remnant : remnants) {
            // Read back before the contours are used, so the check is on what the host holds.
            remnant->ReadFromHost(true);
            regions.push_back(ToPaths(remnant->contours));
        }
        ExpectClear(regions);
    }
}

TEST_P(GeneratedRemnants, FreeRectanglesAreClear) {
    for (const double minSide : {40.0, 120.0}) {
        SCOPED_TRACE(minSide);
        WasteBuilder builder;
        std::vector<NPolygonPtr> found;
        builder.FindRectangles(sheet, placed, minSide, found);
        ASSERT_FALSE(found.empty());
        std::vector<ClipperLib::Paths> rectangles;
        for (const NPolygonPtr& r : found) rectangles.push_back(ToPaths({r}));
        ExpectClear(rectangles);
    }
}

// The grid worked out the plain way: lines merged by a linear search, every cell tested against
// every part's outline and holes.
TEST_P(GeneratedRemnants, TheGridIsTheOneTheCellByCellTestGives) {
    const NRect& sheetBox = sheet->box;
    std::vector<double> xs, ys;
    // A line more than 1e-4 outside the range is dropped, and so is one less than 0.1 from a line
    // already listed. The first seen stays: after 400, a 400.05 is dropped and 400.2 is added. The
    // result therefore depends on the order of the calls.
    const auto add = [](std::vector<double>& lines, double v, double low, double high) {
        if (v < low - 1e-4 || v > high + 1e-4) return;
        for (double w : lines)
            if (std::fabs(w - v) < 0.1) return;
        lines.push_back(v);
    };
    struct Outlines {
        NPolygon outline;
        std::vector<NPolygon> holes;
    };
    std::vector<Outlines> parts;
    const auto addLines = [&](const NPolygon& p) {
        for (const NPoint& v : p.points) {
            add(xs, v.x, sheetBox.minX, sheetBox.maxX);
            add(ys, v.y, sheetBox.minY, sheetBox.maxY);
        }
    };
    // The sheet first, then the parts in placed order, each outline before its holes, because the
    // first of two close lines wins.
    addLines(*sheet->outline);
    for (const FigurePtr& part : placed) {
        Outlines o{*part->GetOuterOutline(), {}};
        o.outline.UpdateBoundingBox();
        addLines(o.outline);
        std::vector<NPolygonPtr> holes;
        part->GetOffsetHoles(holes);
        for (const NPolygonPtr& h : holes) {
            o.holes.push_back(*h);
            o.holes.back().UpdateBoundingBox();
            addLines(*h);
        }
        parts.push_back(std::move(o));
    }
    std::sort(xs.begin(), xs.end(), std::greater<>());
    std::sort(ys.begin(), ys.end());

    WasteBuilder builder;
    builder.BuildGrid(*sheet, placed);
    ASSERT_EQ(builder.columns.size(), xs.size() - 1);
    std::size_t free = 0;
    for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
        ASSERT_EQ(builder.columns[c].size(), ys.size() - 1);
        for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
            const std::vector<NPoint> corners{{xs[c], ys[r]}, {xs[c + 1], ys[r]}, {xs[c + 1], ys[r + 1]}, {xs[c], ys[r + 1]}};
            const NPoint centre{(xs[c] + xs[c + 1]) / 2, (ys[r] + ys[r + 1]) / 2};
            bool covered = false;
            for (const Outlines& o : parts) {
                // A cell is hit when a corner or its centre tests as inside the outline; the
                // centre catches cells whose corners do not.
                const bool hit = std::any_of(corners.begin(), corners.end(),
                                             [&](const NPoint& p) { return o.outline.ContainsPoint(p, false); }) ||
                                 o.outline.ContainsPoint(centre, true);
                // However a corner on the outline's edge tests, a cell beside the part stays free:
                // next to a part ending at x 400, the cell from 400 to 600 has its centre at 500,
                // outside the box.
                if (!hit || !o.outline.bounds.ContainsPoint(centre)) continue;
                // The centre and all four corners must lie in the same hole; a cell reaching out
                // of it stays covered.
                const bool inHole = std::any_of(o.holes.begin(), o.holes.end(), [&](const NPolygon& h) {
                    return h.ContainsPoint(centre, false) &&
                           std::all_of(corners.begin(), corners.end(), [&](const NPoint& p) { return h.ContainsPoint(p, false); });
                });
                // Not reset by later parts, so a cell in one part's hole is still covered if
                // another part lies there.
                if (!inHole) covered = true;
            }
            // A null entry in the grid is a covered cell.
            EXPECT_EQ(builder.columns[c][r] != nullptr, !covered) << "cell " << c << ", " << r;
            if (!covered) ++free;
        }
    }
    // Without a free cell the comparison would also pass on a grid of nulls.
    EXPECT_GT(free, 0u);
}

std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    // From 8 parts for seed 1 to 18 for seed 6.
    for (unsigned seed = 1; seed <= 6; ++seed) jobs.push_back({seed, 6 + 2 * static_cast<int>(seed)});
    return jobs;
}

// Test names must be unique within the suite, so no two jobs may share a seed.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedRemnants, ::testing::ValuesIn(Jobs()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
}  // namespace nesting
