#pragma once
// Types of the orbiting no-fit polygon generator. Coordinates of this layer compare within 1e-8;
// the point-on-segment and intersection tests borrowed from the kernel use its own 1e-4.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace libnfporb {

using LongDouble = double;

inline constexpr LongDouble kNfpTolerance = 1e-8;

// Equal or at most 1e-8 apart.
inline bool Equal(LongDouble a, LongDouble b) {
    return a == b || (a > b ? a - b : b - a) <= kNfpTolerance;
}
// Not equal in the sense above, and a < b.
inline bool Less(LongDouble a, LongDouble b) { return !Equal(a, b) && a < b; }

struct NfpPoint {
    LongDouble x = 0.0;
    LongDouble y = 0.0;
    bool marked = false;  // set on a fixed-ring vertex once it has touched B or served as a start candidate

    NfpPoint() = default;
    NfpPoint(LongDouble px, LongDouble py, bool mark = false) : x(px), y(py), marked(mark) {}

    bool operator==(const NfpPoint& other) const { return Equal(x, other.x) && Equal(y, other.y); }
    bool operator<(const NfpPoint& other) const {
        return Equal(x, other.x) ? Less(y, other.y) : x < other.x;
    }
    // The difference keeps the left operand's mark.
    NfpPoint operator-(const NfpPoint& other) const { return {x - other.x, y - other.y, marked}; }
    // A moved point carries no mark.
    NfpPoint operator+(const NfpPoint& other) const { return {x + other.x, y + other.y}; }
};

struct NfpSegment {
    NfpPoint first;
    NfpPoint second;
};

// Closed: the last point repeats the first, so n stored points make n - 1 vertices and edges.
using NfpRing = std::vector<NfpPoint>;

struct NfpPolygon {
    NfpRing outer;
    std::vector<NfpRing> holes;
};

// Ring 0 is the outer orbit; then further orbits and single-point rings in the order found.
using NfpResult = std::vector<NfpRing>;

// Marks the absence of a translation vector.
inline const NfpPoint InvalidNfpPoint{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

struct TouchingPoint {
    enum Type : std::int32_t { Vertex = 0, AOnB = 1, BOnA = 2 };
    Type type = Vertex;
    unsigned A = 0;  // touching vertex of ring A; for BOnA the end vertex of the A edge holding B's vertex
    unsigned B = 0;  // touching vertex of ring B; for AOnB the end vertex of the B edge holding A's vertex
};

struct TranslationVector {
    NfpPoint vector;        // the move of ring B
    NfpSegment edge;        // the edge the move slides along
    bool fromA = false;     // the edge belongs to ring A
    std::string_view name;  // rule that produced the vector; empty when made elsewhere

    // Vectors and both edge points equal within 1e-8; fromA and name take no part.
    bool operator==(const TranslationVector& other) const {
        return vector == other.vector && edge.first == other.edge.first && edge.second == other.edge.second;
    }
};

// Entries equal to v among history[1 ...]; the entry at index 0 is never examined.
std::size_t count(const std::vector<TranslationVector>& history, const TranslationVector& v);
// Index of the first entry equal to v at or after start; -1 when start is negative or none matches.
long find(const std::vector<TranslationVector>& history, const TranslationVector& v, long start);

// Side of a point relative to a directed segment.
enum class Alignment : std::int32_t { Left = 0, Right = 1, On = 2 };

// Every failure of the generator; the no-fit region builder catches it and falls back to the box region.
class NfpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace libnfporb
