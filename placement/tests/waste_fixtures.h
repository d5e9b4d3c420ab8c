#pragma once
// Parts and sheets for the remnant tests, made in memory on fake twins: the rectangle search needs
// no host, and the free-region search reads only the parts' boxes.
#include "model/nesting_setting.h"
#include "placement/tests/placement_fixtures.h"
#include "placement/waste_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace nesting::placement_testing {

// A part of the outline whose offset outline and holes are given as they stand; the box is the
// offset outline's, as placement leaves it.
inline FigurePtr InMemoryPart(const Ring& outline, const Ring& offsetOutline, const std::vector<Ring>& offsetHoles = {}) {
    FigurePtr part = MakeFigure(testing_support::FakeMacroObject::Make());
    part->outerContours = {std::make_shared<NPolygon>(NPoint{}, outline)};
    part->offsetContours = {std::make_shared<NPolygon>(NPoint{}, offsetOutline)};
    for (const Ring& hole : offsetHoles) part->offsetContours.push_back(std::make_shared<NPolygon>(NPoint{}, hole));
    for (auto* list : {&part->outerContours, &part->offsetContours})
        for (const NPolygonPtr& p : *list) p->UpdateBoundingBox();
    part->hullContours = part->offsetContours;
    part->UpdateBox();
    return part;
}

// A part whose outline is the ring itself, for the rectangle search (which grids the outlines).
inline FigurePtr OutlinePart(const Ring& outline, const std::vector<Ring>& offsetHoles = {}) {
    return InMemoryPart(outline, outline, offsetHoles);
}

// A box part whose offset outline (and so its box) is the given box, its outline half the gap inside.
inline FigurePtr OffsetBoxPart(double x0, double y0, double x1, double y1, double gap = 5.0) {
    const double h = gap / 2.0;
    return InMemoryPart(Box(x0 + h, y0 + h, x1 - h, y1 - h), Box(x0, y0, x1, y1));
}

inline SheetPtr OutlineSheet(const Ring& outline) {
    auto sheet = std::make_shared<Sheet>(testing_support::FakeMacroObject::Make());
    sheet->outline = std::make_shared<NPolygon>(NPoint{}, outline);
    sheet->outline->UpdateBoundingBox();
    sheet->UpdateBox();
    return sheet;
}

// The default gaps (5 between parts, 10 to the edge) for tests without the host.
class DefaultGaps : public ::testing::Test {
protected:
    void SetUp() override {
        saved = GlobalNestingSetting;
        GlobalNestingSetting.between_parts = 5.0;
        GlobalNestingSetting.to_sheet = 10.0;
    }
    void TearDown() override { GlobalNestingSetting = saved; }
    NestingSetting saved;
};

inline NRect BoxOf(const NPolygon& polygon) {
    NRect box;
    for (const NPoint& p : polygon.points) box.Add(p);
    return box;
}

inline bool SameBox(const NRect& a, const NRect& b, double tolerance = 1e-6) {
    return std::fabs(a.minX - b.minX) < tolerance && std::fabs(a.minY - b.minY) < tolerance &&
           std::fabs(a.maxX - b.maxX) < tolerance && std::fabs(a.maxY - b.maxY) < tolerance;
}

inline std::string BoxText(const NRect& r) {
    std::ostringstream text;
    text << "(" << r.minX << ", " << r.minY << ")-(" << r.maxX << ", " << r.maxY << ")";
    return text.str();
}

}  // namespace nesting::placement_testing
