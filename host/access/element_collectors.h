#pragma once
// Collecting the objects of a container (a view or a macro object): elementary curves, closed
// curves, texts, and one object by type and index.
#include "host/access/host_drawing_objects.h"
#include "host/access/host_texts.h"
#include "platform/com_ptr.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nesting {

// Host type codes of the curves read as they are; the host splits every other object into these.
inline constexpr std::array<LONG, 9> ElementaryCurveKinds{1, 2, 3, 8, 32, 33, 34, 80, 81};
bool IsElementaryCurveKind(LONG type);

using DrawingObjectList = std::vector<ComPtr<IHostDrawingObject>>;

// The host's approximation groups whose pieces are still in use; deleted with their pieces when
// the holder goes.
class ApproximationGroups {
public:
    ApproximationGroups() = default;
    ~ApproximationGroups();
    ApproximationGroups(const ApproximationGroups&) = delete;
    ApproximationGroups& operator=(const ApproximationGroups&) = delete;
    void Add(std::uint32_t group) { groups_.push_back(group); }

private:
    std::vector<std::uint32_t> groups_;
};

// The container's objects on layer 0: elementary curves as they are, the others split by the host
// (mode 4) with the tolerance. The pieces live as long as `groups`.
void CollectElementaryCurves(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out, double tolerance,
                             ApproximationGroups& groups);
// The elementary pieces of an object, splitting again whatever the host gives that is not elementary.
void SplitIntoElementaryCurves(const ComPtr<IHostDrawingObject>& object, double tolerance, DrawingObjectList& out,
                               ApproximationGroups& groups);
// The container's closed curves, only those on layer 0 when layerZeroOnly is set; objects that are
// no curves (texts, fills) are passed over.
void CollectClosedCurves(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out, bool layerZeroOnly);
// The container's texts, those inside its macro objects included.
void CollectTexts(const ComPtr<IHostDrawingContainer>& container, DrawingObjectList& out);
// CollectTexts, as drawing texts.
void CollectDrawingTexts(const ComPtr<IHostDrawingContainer>& container, std::vector<ComPtr<IHostDrawingText>>& out);
// The container's object of that type at the index; null when the index is not below their count.
ComPtr<IHostDrawingObject> GetObjectByIndex(const ComPtr<IHostDrawingContainer>& container, LONG type, std::size_t index);

// The container's objects of a type code (0 for all).
DrawingObjectList ContainerObjects(const ComPtr<IHostDrawingContainer>& container, LONG type);

}  // namespace nesting
