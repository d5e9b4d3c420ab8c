#pragma once
#include "geometry/intersection_point.h"
#include "geometry/nrect.h"
#include "geometry/nsegment.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct IHostApplication;

namespace nesting {

struct NPolygon;
using NPolygonPtr = std::shared_ptr<NPolygon>;
using NSegmentPtr = std::shared_ptr<NSegment>;

// A closed outline, always held by shared pointer so that its holders see each other's changes.
// The last point is not repeated; edge i runs from point i-1 to point i, edge 0 being the closing edge.
// Angles are radians, counter-clockwise with the y axis up.
struct NPolygon {
    NPoint origin;                         // reference and rotation point
    std::vector<NPoint> points;
    bool merged = false;                   // already absorbed into a union by the no-fit region builder
    std::vector<NPolygonPtr> children;
    std::vector<std::uint32_t> drawnLines; // temporary host lines drawn for this polygon
    NRect bounds;

    NPolygon() = default;
    NPolygon(const NPoint& origin, const std::vector<NPoint>& points);

    // Construction and copies.
    // A new polygon with the same points at origin (0, 0), flags and lists empty.
    NPolygonPtr MakeCopy() const;
    // The same points in the same order after moving the other's point 0 onto this one's.
    bool IsSameShape(const NPolygon& other) const;

    // Point list edits; they leave bounds as it was.
    // Appends point by point: a straight run keeps only its end, a closing repeat of point 0 is skipped.
    void AppendPoints(const std::vector<NPoint>& newPoints);
    // Inserts the point in front of vertex index, so that it lands on edge index.
    void InsertBefore(std::size_t index, const NPoint& point);
    void GetPoints(std::vector<NPoint>& out) const;
    void ReverseOrder();
    // Appends the point unless an equal point is already present.
    void AddUniquePoint(const NPoint& point);
    // Removes the first point equal to the given one.
    void RemovePoint(const NPoint& point);

    // Clean-up; they leave bounds as it was.
    // Removes every point closer than 0.001 in x and y to the point before it (the first's is the last).
    void RemoveRepeatedPoints();
    // Removes vertices collinear with their neighbours; true when any was removed.
    bool RemoveCollinearPoints();
    // Makes nearly horizontal and vertical edges exact and drops vertices within 0.1 of a straight run.
    void Straighten();
    // Rounds every coordinate up; a coordinate equal to its predecessor's takes the predecessor's value.
    void RoundUp();

    // Bounds.
    void UpdateBoundingBox();
    const NRect& BoundingBox() const { return bounds; }

    // Transforms.
    void Translate(const NPoint& v);
    // Moves origin and points by (dx, dy), then rotates the points about the new origin.
    void MoveAndRotate(double dx, double dy, double angle);
    // Rotates the points about origin by the angle whose cosine and sine are given.
    void Rotate(double c, double s);
    // Rotates the points about origin by an angle.
    void RotateBy(double angle);
    // Scales the coordinates about (0, 0); bounds is left as it was.
    void Scale(double factor);
    // y := -y, order reversed so that the winding stays; bounds is left as it was.
    void MirrorY();

    // Children.
    void AppendChildren(const NPolygon& other);
    bool HasChild(const NPolygonPtr& child) const;

    // Display as temporary host lines.
    void Draw(int style);
    void Erase();

    // Relations with points, segments and other polygons.
    bool IsPointOnBoundary(const NPoint& p) const;
    bool ContainsPoint(const NPoint& p, bool boundaryResult) const;
    // Crossings with a segment, sorted by distance from its start; thisIndex is the crossed edge's
    // start vertex.
    bool IntersectSegment(const NSegment& segment, std::vector<IntersectionPoint>& out) const;
    // Crossings of this outline's edges with the other's, in order along this outline.
    bool IntersectPolygon(const NPolygon& other, std::vector<IntersectionPoint>& out) const;
    bool SelfIntersections(std::vector<IntersectionPoint>& out) const;
    // Simple loops of a self-crossing outline.
    void SplitSelfIntersecting(std::vector<NPolygonPtr>& out) const;
    // The crossing of the segment nearest to p, other than p, when nearer than best.
    bool NearestIntersection(const NSegment& segment, const NPoint& p, NPoint& out, double& best) const;
    // Whether a stretch of this outline between crossings lies inside the other.
    bool Overlaps(const NPolygon& other, bool boundaryResult) const;
    bool ContainsPolygon(const NPolygon& other) const;
    // Whether every vertex and edge midpoint of the other lies on this outline.
    bool HasOnBoundary(const NPolygon& other) const;
    // The edge (index of its end vertex) that carries the point; false when none does.
    bool FindEdgeOf(const NPoint& p, std::size_t& edge) const;
    // Midpoint of a crossing and the vertex at its thisIndex.
    NPoint MidpointToVertex(const IntersectionPoint& crossing) const;
    // Signed distance the moving polygon travels along an axis direction before it touches the fixed
    // one: mode 0 part against part, mode 1 part inside a sheet outline. 0 when nothing is hit.
    static double SlideDistance(const NPolygon& fixed, const NPolygon& moving, const NPoint& direction, int mode);

    // Shape measures.
    bool IsCounterClockwise() const;
    bool IsRectangle() const;
    bool RectangleSides(double& longSide, double& shortSide) const;
    // The longest edge with the indices of its end vertices; null without points.
    NSegmentPtr LongestEdge(std::size_t& from, std::size_t& to) const;
    bool LongestEdgeDiffers(const NPolygon& other) const;
    bool IsRightTriangleLike() const;
    // Degrees in [0, 360) that turn the minimum-area enclosing rectangle axis-parallel.
    double PrincipalAngle() const;
    bool NormalLine(const NPoint& p, NPoint& a, NPoint& b) const;
    double BoxArea() const;
    static double Perimeter(const std::vector<NPoint>& points);

    // Debugging aids: the point list as text, shown in a host message box.
    std::u16string PointListText() const;
    void ShowPoints(IHostApplication* application) const;
    // Moves the corners of a four-point polygon outwards (or inwards) by amount in x and y, showing
    // the points before and after.
    void GrowRectangle(IHostApplication* application, double amount);
    void ShrinkRectangle(IHostApplication* application, double amount);
};

}  // namespace nesting
