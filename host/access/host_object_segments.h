#pragma once
// Host objects read as straight segments through the host's curve approximation.
#include "geometry/nsegment.h"
#include "host/access/host_drawing_objects.h"
#include "platform/com_ptr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nesting {

using NSegmentPtr = std::shared_ptr<NSegment>;

inline constexpr int kApproximateByChords = 1;
inline constexpr int kApproximateByElementaryCurves = 4;
// Approximation groups nest only a few levels; deeper ones are not followed.
inline constexpr int kMaxApproximationDepth = 16;

// Reads an object as straight segments within CurveReadTolerance (read once at the start): a line
// as itself, any other object through the host's approximation in mode 1, whose pieces are read in
// turn. The approximation's group is deleted after reading, also when a host call raises.
void ReadHostObjectSegments(const ComPtr<IHostDrawingObject>& object, std::vector<NSegmentPtr>& segments);
// Appends the line's segment unless an equal one (the same ends in either direction) is listed.
void ReadLineSegment(std::vector<NSegmentPtr>& segments, const ComPtr<IHostDrawingObject>& line);

// The host reference of a drawing object; 0 when it gives none.
std::uint32_t ReferenceOf(const ComPtr<IHostDrawingObject>& object);
LONG TypeOf(const ComPtr<IHostDrawingObject>& object);
// Deletes a host object when the scope ends (nothing for 0).
class ScopedHostObject {
public:
    explicit ScopedHostObject(std::uint32_t ref = 0) : ref_(ref) {}
    ~ScopedHostObject();
    ScopedHostObject(const ScopedHostObject&) = delete;
    ScopedHostObject& operator=(const ScopedHostObject&) = delete;
    std::uint32_t Get() const { return ref_; }
    // Deletes the object now.
    void Reset(std::uint32_t ref = 0);

private:
    std::uint32_t ref_;
};

}  // namespace nesting
