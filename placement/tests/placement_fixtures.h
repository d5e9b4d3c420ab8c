#pragma once
// Parts and sheets for the placement tests: outlines with offset and hull contours grown through the
// stand-in host's equidistant, each part on an in-memory twin whose placement point is the centre
// of its outline's box, as the host reports for a part read from a file.
#include "geometry/convex_hull.h"
#include "host/entry/tests/library_fixture.h"
#include "model/figure.h"
#include "model/nesting_setting.h"
#include "model/sheet.h"
#include "model/tests/fake_macro_object.h"

#include <vector>

namespace nesting::placement_testing {

using Ring = std::vector<NPoint>;

inline Ring Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
// Clockwise, as holes are kept.
inline Ring HoleBox(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// Makes every contour turn about the twin's placement point, as the part's moves expect.
inline void AlignOrigins(Figure& part) {
    double x = 0, y = 0, a = 0;
    part.GetPlacement(x, y, a);
    for (auto* list : {&part.outerContours, &part.offsetContours, &part.hullContours})
        for (const NPolygonPtr& p : *list) p->origin = {x, y};
}

// A part of an outline (counter-clockwise) and holes (clockwise), offset by half the gap.
inline FigurePtr MakePart(const Ring& outline, const std::vector<Ring>& holes = {},
                          double gap = GlobalNestingSetting.between_parts) {
    auto twin = testing_support::FakeMacroObject::Make();
    NRect box;
    for (const NPoint& p : outline) box.Add(p);
    twin->x = (box.minX + box.maxX) * 0.5;
    twin->y = (box.minY + box.maxY) * 0.5;
    FigurePtr part = MakeFigure(twin);
    part->outerContours.push_back(std::make_shared<NPolygon>(NPoint{}, outline));
    for (const Ring& h : holes) part->outerContours.push_back(std::make_shared<NPolygon>(NPoint{}, h));
    part->BuildOffsetContours(0.0, gap, nullptr);
    AlignOrigins(*part);
    return part;
}

// A part whose offset contours are given as they stand (sharp corners, unlike the host's round
// equidistant), for cases that need exact rectangles or exact hole shapes.
inline FigurePtr MakeHandPart(const Ring& outline, const Ring& offsetOutline, const std::vector<Ring>& offsetHoles = {}) {
    FigurePtr part = MakePart(outline);
    part->offsetContours = {std::make_shared<NPolygon>(NPoint{}, offsetOutline)};
    for (const Ring& h : offsetHoles) part->offsetContours.push_back(std::make_shared<NPolygon>(NPoint{}, h));
    part->hullContours = part->offsetContours;
    part->UpdateBox();
    part->convex = IsConvex(offsetOutline) ? 1 : 0;
    AlignOrigins(*part);
    return part;
}

inline SheetPtr MakeSheet(double length, double width) {
    auto sheet = std::make_shared<Sheet>(testing_support::FakeMacroObject::Make());
    sheet->outline = std::make_shared<NPolygon>(NPoint{}, Box(0, 0, length, width));
    sheet->UpdateBox();
    return sheet;
}

inline NPoint Placement(const Figure& part) {
    double x = 0, y = 0, a = 0;
    const_cast<Figure&>(part).GetPlacement(x, y, a);
    return {x, y};
}

// The stand-in drawing with the default gaps (5 between parts, 10 to the edge).
class PlacementFixture : public nesting::testing::LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        NewDrawing();
        saved = GlobalNestingSetting;
        GlobalNestingSetting.between_parts = 5.0;
        GlobalNestingSetting.to_sheet = 10.0;
    }
    void TearDown() override {
        GlobalNestingSetting = saved;
        LibraryFixture::TearDown();
    }
    NestingSetting saved;
};

}  // namespace nesting::placement_testing
