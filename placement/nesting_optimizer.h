#pragma once
// Lays parts out on sheets: which parts are tried on which sheet, the leftmost-then-lowest choice
// among the candidate positions, the 90-degree trial, the overlap check after a move, the retry
// without holes and the push until contact. Every move goes through the part's host twin.
#include "model/figure.h"
#include "model/sheet.h"
#include "placement/hodograph_builder.h"

#include <cstdint>
#include <vector>

namespace nesting {

enum class PlacementMode : std::int32_t {
    Optimize = 0,
    EditedFigure = 1,  // acts only while Shift is held
    BoxLayout = 2,     // box regions, no fit test, no turn trial, no retry
    PushLeft = 3,
    PushRight = 4,
    PushUp = 5,
    PushDown = 6,
};

class NestingOptimizer {
public:
    NestingOptimizer() = default;
    virtual ~NestingOptimizer();

    void SetObjects(const std::vector<FigurePtr>& figureList, const std::vector<SheetPtr>& sheetList);
    // Also empties the region cache, whose regions depend on the method.
    void SetMethod(NestingMethod value);
    void SetRotation(bool value) { rotate = value; }

    // Places the parts of the list on the sheets; placed parts leave the list.
    void Run(PlacementMode mode);
    // Finds a place for one part on one sheet and moves it there; true when placed.
    bool PlaceFigure(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode);
    // Pushes one part in the direction of a push mode until it touches; true when it moved.
    bool MoveFigure(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode);

    // The smallest x, then the smallest y among the points within 0.1 of it; both stay at
    // 2147483647.0 without points. The pair need not be one of the points.
    static void LowestLeftPoint(const std::vector<NPoint>& points, double& x, double& y);

    std::vector<FigurePtr> figures;
    std::vector<SheetPtr> sheets;
    NestingMethod method = NestingMethod::ByContours;
    bool rotate = false;
    HodographBuilder builder;

    // Trials of Run skipped because a part of the same shape found no place on that sheet before.
    std::size_t SkippedTrials() const { return skippedTrials; }

private:
    // A shape that found no candidate position on a sheet during the current run. A sheet only
    // fills up while a run goes on, so no later part of that shape finds one there either; only a
    // part that was on the sheet before and is placed again frees room, and the sheet's shapes are
    // then forgotten.
    struct ShapeWithoutPlace {
        SheetPtr sheet;
        NPolygonPtr offsetOutline;
        NPolygonPtr outerOutline;
        std::uint8_t convex = 0;
    };
    bool KnownWithoutPlace(const Figure& figure, const SheetPtr& sheet) const;
    void RememberWithoutPlace(const Figure& figure, const SheetPtr& sheet);
    void ForgetWithoutPlace(const SheetPtr& sheet);

    std::vector<FigurePtr> PartsOn(const SheetPtr& sheet, const FigurePtr& except) const;
    // The candidates of one trial, then the move to the chosen one; false when there is none.
    bool MoveToCandidate(const FigurePtr& figure, const SheetPtr& sheet, const std::vector<FigurePtr>& placed,
                         PlacementMode mode, bool useHoles);
    void PlaceWithTurnTrial(const FigurePtr& figure, const SheetPtr& sheet, PlacementMode mode,
                            std::vector<FigurePtr>& placedHere);

    bool running = false;  // inside Run, where the shapes without place are remembered
    std::vector<ShapeWithoutPlace> withoutPlace;
    std::size_t skippedTrials = 0;
};

}  // namespace nesting
