/*
 * Places parts on sheets and pushes parts along an axis until something limits their travel. Run
 * goes through the open sheets and tries the parts with PlaceFigure, or in two orientations with
 * PlaceWithTurnTrial; MoveToCandidate gets hodographs from the builder and moves the part to the
 * leftmost, then lowest candidate. A part's sheet pointer marks it as placed, and PartsOn reads it
 * to find the neighbours. During a run, shapes without a candidate on a sheet are kept in
 * withoutPlace, so that equal shapes are not tried there again.
 */
#include "placement/nesting_optimizer.h"

#include "geometry/constants.h"
#include "model/nesting_setting.h"
#include "placement/progress_state.h"
#include "platform/win32.h"

#include <algorithm>
#include <cmath>

namespace nesting {
namespace {

constexpr double kNoCandidate = 2147483647.0;
// Candidates this close to the leftmost x count as equally far left.
constexpr double kLeftmostWindow = 0.1;

bool HasOffsetOutline(const Figure& figure) {
    const NPolygonPtr outline = figure.GetOffsetOutline();
    return outline && !outline->points.empty();
}

// Only the sizes count, upright or turned by 90 degrees, and no gap is taken off: a 40 by 80 box
// passes on a 100 by 50 sheet because 80 by 40 fits.
bool FitsSheetBox(const NRect& sheet, const NRect& box) {
    const double w = box.Width(), h = box.Height();
    return sheet.ContainsRect({sheet.minX, sheet.minY, sheet.minX + w, sheet.minY + h}) ||
           sheet.ContainsRect({sheet.minX, sheet.minY, sheet.minX + h, sheet.minY + w});
}

bool OverlapsAny(Figure& figure, const std::vector<FigurePtr>& placed) {
    for (const FigurePtr& q : placed)
        if (figure.OverlapsFigure(*q)) return true;
    return false;
}

}  // namespace

NestingOptimizer::~NestingOptimizer() = default;

void NestingOptimizer::SetObjects(const std::vector<FigurePtr>& figureList, const std::vector<SheetPtr>& sheetList) {
    figures = figureList;
    sheets = sheetList;
}

void NestingOptimizer::SetMethod(NestingMethod value) {
    method = value;
    // Cache entries do not record the method they were built with, so they cannot be kept across a
    // change.
    builder.ClearCache();
}

void NestingOptimizer::LowestLeftPoint(const std::vector<NPoint>& points, double& x, double& y) {
    x = kNoCandidate;
    y = kNoCandidate;
    // The smallest x has to be known before the second pass can apply the window. From (0, 50),
    // (0.05, 10) and (3, 0) the result is x 0 and y 10, so the two values may come from different
    // points.
    for (const NPoint& p : points)
        if (p.x < x) x = p.x;
    for (const NPoint& p : points)
        if (std::fabs(p.x - x) < kLeftmostWindow && p.y < y) y = p.y;
}

std::vector<FigurePtr> NestingOptimizer::PartsOn(const SheetPtr& sheet, const FigurePtr& except) const {
    std::vector<FigurePtr> out;
    for (const FigurePtr& f : figures)
        if (f && f != except && f->sheet == sheet) out.push_back(f);
    return out;
}

// The figure needs an offset outline, which PlaceFigure has checked before it gets here. An outer
// outline has to match as well, or be absent from both.
bool NestingOptimizer::KnownWithoutPlace(const Figure& figure, const SheetPtr& sheet) const {
    const NPolygonPtr offset = figure.GetOffsetOutline();
    const NPolygonPtr outer = figure.GetOuterOutline();
    return std::any_of(withoutPlace.begin(), withoutPlace.end(), [&](const ShapeWithoutPlace& s) {
        return s.sheet == sheet && s.convex == figure.convex && offset->IsSameShape(*s.offsetOutline) &&
               (outer ? s.outerOutline && outer->IsSameShape(*s.outerOutline) : !s.outerOutline);
    });
}

void NestingOptimizer::RememberWithoutPlace(const Figure& figure, const SheetPtr& sheet) {
    const NPolygonPtr outer = figure.GetOuterOutline();
    // Copies are kept because the part goes on being moved and turned after the trial.
    withoutPlace.push_back({sheet, figure.GetOffsetOutline()->MakeCopy(), outer ? outer->MakeCopy() : nullptr, figure.convex});
}

void NestingOptimizer::ForgetWithoutPlace(const SheetPtr& sheet) {
    std::erase_if(withoutPlace, [&](const ShapeWithoutPlace& s) { return s.sheet == sheet; });
}

void NestingOptimizer::Run(PlacementMode mode) {
    const bool boxLayout = mode == PlacementMode::BoxLayout;
    // The plain path tries every part, so that the tests can compare the two. The shapes are
    // forgotten however the run ends, a failing host call included.
    running = !builder.plainPath;
    withoutPlace.clear();
    struct EndOfRun {
        NestingOptimizer& optimizer;
        ~EndOfRun() {
            optimizer.running = false;
            optimizer.withoutPlace.clear();
        }
    } endOfRun{*this};
    for (const SheetPtr& sheet : sheets) {
        if (!sheet || sheet->closed) continue;
        ReportProgress(0.0);
        const std::vector<FigurePtr> list = figures;
        std::vector<FigurePtr> placedHere;
        std::size_t examined = 0;
        for (const FigurePtr& figure : list) {
            ++examined;
            if (figure && (boxLayout || FitsSheetBox(sheet->box, figure->box))) {
                // A part already on the sheet leaves its place when it is placed again.
                if (figure->sheet == sheet) ForgetWithoutPlace(sheet);
                figure->MoveToView(sheet->GetViewNumber(), true);
                if (boxLayout || !rotate) {
                    if (PlaceFigure(figure, sheet, mode)) placedHere.push_back(figure);
                } else {
                    PlaceWithTurnTrial(figure, sheet, mode, placedHere);
                }
            }
            ReportProgress(static_cast<double>(examined) * 100.0 / static_cast<double>(list.size()));
        }
        // Placed parts stay in figures until the sheet is done, because PartsOn looks for
        // neighbours there; removing them now keeps them from being tried on the next sheet.
        for (const FigurePtr& f : placedHere)
            if (auto it = std::find(figures.begin(), figures.end(), f); it != figures.end()) figures.erase(it);
    }
}

void NestingOptimizer::PlaceWithTurnTrial(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode,
                                          std::vector<FigurePtr>& placedHere) {
    double x1 = 0.0, y1 = 0.0, a1 = 0.0, x2 = 0.0, y2 = 0.0, a2 = 0.0;
    const bool first = PlaceFigure(figure, sheet, mode);
    figure->GetPlacement(x1, y1, a1);
    figure->sheet = nullptr;
    figure->Transform(0.0, 0.0, 90.0, false);
    const bool turned = PlaceFigure(figure, sheet, mode);
    if (first && turned) {
        figure->GetPlacement(x2, y2, a2);
        // The position further left wins and a tie keeps the turned one: with x1 at 100 and x2 at
        // 250 the part goes back by 150 and to its first angle.
        if (x2 > x1) figure->Transform(x1 - x2, y1 - y2, a1 - a2, false);
    } else if (first) {
        // A failed trial may have moved the part before the overlap test refused it, so its
        // placement is read again.
        figure->GetPlacement(x2, y2, a2);
        figure->Transform(x1 - x2, y1 - y2, -90.0, false);
    } else if (!turned) {
        figure->Transform(0.0, 0.0, -90.0, false);
        return;
    }
    // A failed second trial has cleared the sheet, even when the first one succeeded.
    figure->sheet = sheet;
    placedHere.push_back(figure);
}

bool NestingOptimizer::MoveToCandidate(const FigurePtr& figure, const SheetPtr& sheet,
                                       const std::vector<FigurePtr>& placed, PlacementMode mode, bool useHoles) {
    double refX = 0.0, refY = 0.0, angle = 0.0;
    // The reference point is read anew on each call, since an earlier attempt may have moved the
    // part.
    figure->GetPlacement(refX, refY, angle);
    std::vector<NPoint> candidates;
    if (mode == PlacementMode::BoxLayout) {
        std::vector<HodographRectPtr> regions;
        builder.BoxHodographs(refX, refY, placed, *figure, *sheet, regions);
        for (const HodographRectPtr& r : regions) r->GetVertices(candidates);
    } else {
        std::vector<NPolygonPtr> regions;
        builder.ShapeHodographs(refX, refY, placed, *figure, *sheet, regions, useHoles);
        if (const NPolygonPtr sheetRegion = builder.SheetRegion(refX, refY, *figure, *sheet))
            HodographBuilder::CandidatesInRegion(regions, *sheetRegion, candidates);
    }
    double x = kNoCandidate, y = kNoCandidate;
    LowestLeftPoint(candidates, x, y);
    if (x == kNoCandidate || y == kNoCandidate) return false;
    figure->Transform(x - refX, y - refY, 0.0, false);
    return true;
}

bool NestingOptimizer::PlaceFigure(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode) {
    if (!figure || !sheet) return false;
    // GetKeyState is negative while the key is down, so an edited figure is placed only with Shift
    // held.
    if (mode == PlacementMode::EditedFigure && GetKeyState(VK_SHIFT) >= 0) return false;
    // A part read from the drawing may have no offset outline yet; its box then says nothing of where
    // its outline may go. The box layout places it by that box all the same.
    if (mode != PlacementMode::BoxLayout && !HasOffsetOutline(*figure)) return false;
    builder.Init(GlobalNestingSetting.between_parts, GlobalNestingSetting.to_sheet, method, false);
    const bool remember = running && mode == PlacementMode::Optimize;
    if (remember && KnownWithoutPlace(*figure, sheet)) {
        ++skippedTrials;
        figure->sheet = nullptr;
        return false;
    }
    const std::vector<FigurePtr> placed = PartsOn(sheet, figure);

    if (!MoveToCandidate(figure, sheet, placed, mode, true)) {
        // Only a trial without candidates is remembered; a refusal through overlap speaks against
        // one position, not the whole sheet.
        if (remember) RememberWithoutPlace(*figure, sheet);
        figure->sheet = nullptr;
        return false;
    }
    if (!OverlapsAny(*figure, placed)) {
        figure->sheet = sheet;
        return true;
    }
    if (mode == PlacementMode::BoxLayout) {
        figure->sheet = nullptr;
        return false;
    }
    // A candidate inside a hole may still be refused; then the holes count as material.
    if (MoveToCandidate(figure, sheet, placed, mode, false) && !OverlapsAny(*figure, placed)) {
        figure->sheet = sheet;
        return true;
    }
    figure->sheet = nullptr;
    return false;
}

bool NestingOptimizer::MoveFigure(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode) {
    if (!figure || !sheet || !HasOffsetOutline(*figure)) return false;
    NPoint d;
    switch (mode) {
    case PlacementMode::PushLeft: d = {-1.0, 0.0}; break;
    case PlacementMode::PushRight: d = {1.0, 0.0}; break;
    case PlacementMode::PushUp: d = {0.0, 1.0}; break;
    case PlacementMode::PushDown: d = {0.0, -1.0}; break;
    default: return false;
    }
    const std::vector<FigurePtr> placed = PartsOn(sheet, figure);
    double e = sheet->SlideDistance(*figure, d);
    // No travel found means no sheet outline to slide in; keeping the margin would push the part
    // the wrong way.
    if (e == 0.0) return false;
    // With a sheet gap of 20 and a part gap of 30 the margin is 5 less the tolerance, so a travel
    // of 200 shrinks to about 195 and one of -200 to about -195. If half the part gap exceeds the
    // sheet gap, the margin is negative and the travel grows.
    const double margin = GlobalNestingSetting.to_sheet - GlobalNestingSetting.between_parts * 0.5 - GeometryTolerance;
    e = e > 0.0 ? e - margin : e + margin;
    for (const FigurePtr& q : placed) {
        // The nearest neighbour limits the travel. Distances within the tolerance are passed over
        // here, and the overlap test after the move decides about them.
        const double g = q->SlideDistance(*figure, d);
        if (std::fabs(g) > GeometryTolerance && std::fabs(g) < std::fabs(e)) e = g;
    }
    if (std::fabs(e) <= GeometryTolerance) return false;
    // The travel is signed and is not multiplied by d, so its sign alone gives the direction along
    // the axis.
    const double dx = d.x != 0.0 ? e : 0.0;
    const double dy = d.y != 0.0 ? e : 0.0;
    figure->Transform(dx, dy, 0.0, false);
    if (OverlapsAny(*figure, placed)) {
        figure->Transform(-dx, -dy, 0.0, false);
        return false;
    }
    return true;
}

}  // namespace nesting
