// Pairing right-triangle-like parts into compound parts, and splitting the compounds again.
#include "model/nesting_model.h"

#include <algorithm>

namespace nesting {

namespace {

constexpr double kHalfTurn = 180.0;

bool SameFirstOutlineSize(const Figure& a, const Figure& b) {
    // The boxes are recomputed before the comparison, so outlines changed since the last update
    // are measured as they are now. A part without an outer outline matches nothing.
    const NPolygonPtr pa = a.GetOuterOutline(), pb = b.GetOuterOutline();
    if (!pa || !pb) return false;
    pa->UpdateBoundingBox();
    pb->UpdateBoundingBox();
    return pa->BoundingBox().IsSameSize(pb->BoundingBox());
}

// The part turned over onto its mirror image, as a mirror pairing needs it, and back again.
void TurnOver(Figure& figure) {
    figure.Mirror();
    figure.Transform(0.0, 0.0, kHalfTurn, false);
    figure.mirrored = 1;
}

void TurnBack(Figure& figure) {
    // Undoes TurnOver in reverse order: first the half turn, then the mirroring.
    figure.Transform(0.0, 0.0, -kHalfTurn, false);
    figure.Mirror();
    figure.mirrored = 0;
}

}  // namespace

// Pairs greedily in list order: each free part takes the first later one that fits. With three
// alike parts A, B and C, A joins B and C stays single. The list itself is replaced only after the
// loop, since a and b are references into it.
void NestingModel::PairParts() {
    if (figures.size() < 2) return;
    std::vector<bool> paired(figures.size(), false);
    std::vector<FigurePtr> compounds;
    for (std::size_t i = 0; i + 1 < figures.size(); ++i) {
        if (paired[i]) continue;
        const FigurePtr& a = figures[i];
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            if (paired[j]) continue;
            const FigurePtr& b = figures[j];
            if (!a->SameThicknessAndMaterial(*b) || !SameFirstOutlineSize(*a, *b) || !a->IsRightTriangleLike() ||
                !b->IsRightTriangleLike())
                continue;
            const bool mirror = a->LongestEdgeDiffers(*b);
            // Without leave for mirrored pairs the search goes on, as a later part may fit without
            // turning over.
            if (mirror && !combineMirrored) continue;
            if (mirror) TurnOver(*b);
            CompoundFigurePtr compound = MakeCompoundFigure(nullptr);
            if (!compound->PairFigures(a, b, between_parts)) {
                // A pair that would overlap once joined leaves both parts as they were.
                if (mirror) TurnBack(*b);
                // After a failed join this part looks no further and stays single, but b remains
                // free for a later part.
                break;
            }
            compound->ReadLabelHeights();
            compound->keepHostObject = a->keepHostObject;
            compound->gap = a->gap;
            compounds.push_back(compound);
            paired[i] = paired[j] = true;
            break;
        }
    }
    // Single parts keep their order and the compounds follow them. If parts 1 and 3 of 0 to 4 were
    // joined, the list becomes 0, 2, 4, compound.
    std::vector<FigurePtr> kept;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (!paired[i]) kept.push_back(figures[i]);
    kept.insert(kept.end(), compounds.begin(), compounds.end());
    figures = std::move(kept);
}

// The parts won from compounds go behind the others, so pairing and splitting does not restore the
// former order: A, B, C with A and B joined comes back with C first.
void NestingModel::SplitCompounds() {
    std::vector<FigurePtr> members;
    std::vector<FigurePtr> kept;
    for (const FigurePtr& figure : figures) {
        if (figure->kind == static_cast<std::int32_t>(ObjectKind::CompoundFigure))
            figure->SplitInto(members);
        else
            kept.push_back(figure);
    }
    kept.insert(kept.end(), members.begin(), members.end());
    figures = std::move(kept);
    CompoundNumber = 0;
}

}  // namespace nesting
