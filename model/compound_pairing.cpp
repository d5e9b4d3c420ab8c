// Joining two parts into a compound part.
#include "geometry/join_polygon_pair.h"
#include "host/entry/resource_strings.h"
#include "host/macro/macro_object_factory.h"
#include "model/compound_figure.h"

#include <string>

namespace nesting {

namespace {

constexpr UINT kCompoundNameString = 7110;

std::u16string DecimalText(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

bool CompoundFigure::PairFigures(const FigurePtr& a, const FigurePtr& b, double gap) {
    if (!a || !b) return false;
    members.clear();
    const NPolygonPtr outlineA = a->GetOuterOutline();
    const NPolygonPtr outlineB = b->GetOuterOutline();
    if (!outlineA || !outlineB) return false;
    double dx = 0.0, dy = 0.0, angle = 0.0;
    const NPolygonPtr joined = JoinPolygonPair(outlineA, outlineB, gap, dx, dy, angle);
    if (!joined) return false;

    // The pair is centred on the origin of its view.
    joined->UpdateBoundingBox();
    box = joined->BoundingBox();
    const double d = -(box.minX + box.maxX) / 2, e = -(box.minY + box.maxY) / 2;
    a->Transform(d, e, 0.0, false);
    b->Transform(d + dx, e + dy, angle, false);
    joined->Translate({d, e});

    const bool overlaps = a->OverlapsFigure(*b);
    // The overlap test marks both parts; a pair is judged as a whole, not part by part.
    a->valid = b->valid = 1;
    if (overlaps) {
        a->Transform(-d, -e, 0.0, false);
        b->Transform(-d - dx, -e - dy, -angle, false);
        joined->Translate({-d, -e});
        return false;
    }

    a->inCompound = b->inCompound = 1;
    members = {a, b};
    a->Save();
    b->Save();
    objectName = LoadResString(kCompoundNameString) + u" " + DecimalText(++CompoundNumber);
    thickness = a->thickness;
    macroObject = CreateCompoundMacroObject(a->GetMacroObject(), b->GetMacroObject(), objectName);
    // The joined outline turns with the compound about the grouping object's placement point.
    double px = 0.0, py = 0.0, pangle = 0.0;
    GetPlacement(px, py, pangle);
    joined->origin = {px, py};
    outerContours = {joined};
    area = a->area + b->area;
    cutLength = a->cutLength + b->cutLength;
    return true;
}

}  // namespace nesting
