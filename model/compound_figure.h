#pragma once
// A compound part: two parts joined along their longest edges into one placeable unit. Its twin is a
// grouping macro object whose contents are the two members' macro objects.
#include "model/figure.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nesting {

// Numbers the compounds' names; incremented before each use.
inline std::int32_t CompoundNumber = 0;

class CompoundFigure : public Figure {
public:
    explicit CompoundFigure(NestingMacroObjectPtr twin);
    ~CompoundFigure() override;

    // A move into another view copies the grouping object with the members inside it; the members
    // are then read again from the copies.
    void MoveToView(int view, bool applyShift) override;
    // The compound's own block, then every member's.
    void Save() override;
    // The compound's own block, then a part loaded from every child macro object. False, with
    // nothing changed, when one of the blocks is refused.
    bool Load() override;
    // A compound on a duplicate of the grouping object, with its members read back.
    FigurePtr Clone() override;
    // Dissolves the grouping object and gives its members back as ordinary parts.
    void SplitInto(std::vector<FigurePtr>& out) override;
    void SetThickness(double value) override;
    void SetMaterial(const std::u16string& value) override;
    void CopyContents(HostObjectList& copies, bool textsAsCurves) override;
    void CopyTexts(HostObjectList& copies) override;
    void RedrawFill() override;
    void RemoveFill() override;

    // Lays b against a along their longest edges with the gap between them, centres the pair on the
    // origin of the view and makes this compound of the two. False when a part or outline is
    // missing, when no joint outline results, or when the joined parts overlap; both parts are then
    // where they were.
    bool PairFigures(const FigurePtr& a, const FigurePtr& b, double gap);
    void ReadLabelHeights();

    std::vector<FigurePtr> members;  // in the order they were paired

private:
    // Members made on the grouping object's children and loaded, keeping their keep marks; the
    // members stay as they are when the children do not match them.
    void ReadMembersFromChildren();
};

using CompoundFigurePtr = std::shared_ptr<CompoundFigure>;

CompoundFigurePtr MakeCompoundFigure(NestingMacroObjectPtr twin);

}  // namespace nesting
