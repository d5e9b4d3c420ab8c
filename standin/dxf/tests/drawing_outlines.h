#pragma once
// The closed outlines of a stand-in drawing as a DXF reader finds them: the pieces of every
// object standing in a view (macro objects by what they hold, fills and texts by none), chained
// end to end; and the same measure of a file as ezdxf reports it.
#include "standin/curve_pieces.h"
#include "standin/dxf/tests/ezdxf_tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nesting::dxf_testing {

inline std::vector<double> OutlineAreas(standin::Document& d) {
    std::vector<standin::CurvePiece> pieces;
    for (const auto& view : d.views)
        for (standin::Object* object : d.ViewObjects(view.number)) {
            const std::vector<standin::CurvePiece> own = standin::ElementaryPieces(d, *object);
            pieces.insert(pieces.end(), own.begin(), own.end());
        }
    std::vector<double> areas;
    for (const standin::PieceLoop& loop : standin::ChainPieces(pieces, 1e-6))
        if (loop.closed) areas.push_back(std::fabs(standin::SignedArea(loop.pieces)));
    std::sort(areas.begin(), areas.end());
    return areas;
}

inline std::vector<double> OutlineAreas(const EzdxfReport& report) {
    std::vector<double> areas;
    for (double area : report.json["outlines"].get<std::vector<double>>()) areas.push_back(std::fabs(area));
    std::sort(areas.begin(), areas.end());
    return areas;
}

// Same count, each area within 1e-6 of the other relatively.
inline ::testing::AssertionResult SameAreas(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " outlines against " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-6 * std::max(std::fabs(a[i]), std::fabs(b[i])))
            return ::testing::AssertionFailure() << "area " << a[i] << " against " << b[i];
    return ::testing::AssertionSuccess();
}

}  // namespace nesting::dxf_testing
