#pragma once
// A stock sheet: a rectangle drawn in a view of its own. Its outline is kept in sheet-local
// millimetres with the lower-left corner of its box at (0, 0); parts are placed in the same frame.
#include "geometry/npolygon.h"
#include "model/nobject.h"

#include <cstdint>
#include <memory>

namespace nesting {

class Figure;

class Sheet : public NObject {
public:
    explicit Sheet(NestingMacroObjectPtr twin);
    ~Sheet() override;

    // Box of the outline.
    void UpdateBox() override;
    bool NearestOutlinePoint(const NPoint& p, double maxDist, NPoint& out) override;
    bool IsNearOutline(const NPoint& p, double dist) override;
    bool GetNormalLine(const NPoint& p, NPoint& a, NPoint& b) override;
    bool NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out) override;
    // Deletes the drawing's last layout sheet (never the only one) unless keepHostObject is set.
    void RemoveFromHost() override;

    // Name and outline from the twin; the outline is divided by the view scale and shifted so that
    // its box starts at (0, 0). Without an outline, or in a view without a usable scale, the
    // previous outline stays.
    void ReadFromHost();
    double GetLength() const;
    double GetWidth() const;
    // Resize a rectangular sheet's host rectangle and read the sheet again.
    void SetLength(double value);
    void SetWidth(double value);
    // Whether the part's box lies in the sheet's box; a sheet outside view 0 holds only parts of its view.
    bool ContainsFigure(const std::shared_ptr<Figure>& figure);
    // The same for a part in another view, the sheet's box moved by its view's origin.
    bool ContainsFigureAcrossViews(const std::shared_ptr<Figure>& figure);
    // How far the part moves along the direction inside the outline before it touches it.
    double SlideDistance(const Figure& figure, const NPoint& direction) const;
    // Whether a point picked in the current view lies strictly inside the outline.
    bool ContainsHostPoint(const NPoint& point);
    void DrawOutline();
    void Move(double dx, double dy);

    NPolygonPtr outline;
    std::uint8_t closed = 0;  // filled already; an optimisation run that adds sheets fills only the new one
};

using SheetPtr = std::shared_ptr<Sheet>;

}  // namespace nesting
