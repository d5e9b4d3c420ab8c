// Pairs of offset outlines (parts grown by half the gap, round corners read as short chords) as the
// placement engine orbits them. Their chords meet at vertices a fraction of the on-edge tolerance
// apart and run along each other; each pair once raised and fell back to the box region.
#include "placement/nfp/build_nfp.h"
#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/touching_points.h"
#include "placement/nfp/tests/nfp_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace libnfporb::testing {
namespace {

// One "x y" line per point; the ring is closed on reading.
NfpRing ReadRing(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
    std::ifstream in(path);
    NfpRing ring;
    double x = 0, y = 0;
    while (in >> x >> y) ring.push_back({x, y});
    if (!ring.empty() && !(ring.back() == ring.front())) ring.push_back(ring.front());
    return ring;
}

double Perimeter(const NfpRing& ring) {
    double length = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) length += std::hypot(ring[i].x - ring[i - 1].x, ring[i].y - ring[i - 1].y);
    return length;
}

double DistanceToRing(const NfpRing& ring, const NfpPoint& p) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const NfpPoint& a = ring[i - 1];
        const NfpPoint& b = ring[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// How far a vertex of one outline reaches into the other (0 when none is inside).
double Depth(const NfpRing& a, const NfpRing& b) {
    double depth = 0;
    for (const NfpPoint& p : a)
        if (PointInRing(p, b)) depth = std::max(depth, DistanceToRing(b, p));
    return depth;
}

struct OffsetPair {
    const char* name;   // fixtures <name>_a.txt (fixed) and <name>_b.txt (moving)
    const char* was;    // what the orbit raised before
};

const OffsetPair kPairs[] = {
    {"shirts_6r90_1r90", "Error in Find_feasible_translation_vectors: 3"},
    {"shirts_1_2r90", "Error in Find_feasible_translation_vectors: 2"},
    {"shirts_1_1r90", "Internal error: Infinite loop"},
    {"shirts_1_4r90", "Error in Find_feasible_translation_vectors: 2"},
    {"trousers_11_1", "Internal error: Infinite loop"},
    {"trousers_11_16", "Error in Find_feasible_translation_vectors: 2"},
    {"trousers_16r90_1", "Error in Find_feasible_translation_vectors: 3"},
    // A spike of A in a notch of B: a shortened move turned round pushed A's vertex into B.
    {"swim_0_2r90", "Error in Find_feasible_translation_vectors: 3"},
    // A vertex within the tolerance of a short chord: the edges at the contact were taken from the
    // vertex to the chord's ends, degrees off the chord, and forbade the moves along it.
    {"swim_7r90_3", "Error in Find_feasible_translation_vectors: 3"},
    {"swim_2r90_3r90", "Error in Find_feasible_translation_vectors: 2"},
    // A vertex up to a micrometre off a chord a tenth of a millimetre long counted as touching it
    // (the on-edge test bounds the cross product); the contact forbade the moves along the chords.
    {"swim_3r90_3r90", "Error in Find_feasible_translation_vectors: 1"},
    {"swim_2r90_7r90", "Error in Find_feasible_translation_vectors: 3"},
    // Two chords crossing within the tolerance, a corner of each a tenth of a micrometre inside the
    // other: judged as exact contacts, every move was forbidden.
    {"swim_0_8", "Error in Find_feasible_translation_vectors: 3"},
    // An interlocking start with B's chord a fraction of a degree off A's chord from a shared corner:
    // the overlap test saw no crossing, and the first step found B's vertex inside A.
    {"swim_6r90_1", "Internal error: Slide resulted in overlap"},
};

TEST(OffsetOutlinePairs, OrbitAndMatchTheOracle) {
    for (const OffsetPair& pair : kPairs) {
        SCOPED_TRACE(std::string(pair.name) + ", which raised \"" + pair.was + "\"");
        const NfpPolygon A{ReadRing(std::string(pair.name) + "_a.txt"), {}};
        const NfpRing B = ReadRing(std::string(pair.name) + "_b.txt");
        ASSERT_GT(A.outer.size(), 3u);
        ASSERT_GT(B.size(), 3u);

        NfpResult result;
        try {
            result = BuildNfp(A, NfpPolygon{B, {}});
        } catch (const NfpError& e) {
            ADD_FAILURE() << "raised " << e.what();
            continue;
        }
        ASSERT_FALSE(result.empty());

        const OracleRegion oracle = Oracle(A, B);
        EXPECT_LE(std::fabs(std::fabs(RingArea(result[0])) - oracle.OuterArea()), 1e-3 * oracle.OuterPerimeter());

        // At every position the outlines touch and do not overlap. Clipper's 1 um grid leaves a
        // sliver along edges that lie on each other, so the overlap area is allowed 1 um times the
        // length of B's outline, and the depth to which a vertex enters the other outline is
        // measured in doubles.
        const double overlapAllowed = 1e-3 * Perimeter(B);
        for (const NfpRing& ring : result)
            for (const NfpPoint& q : ring) {
                const Placement placement = PlaceAndMeasure(A, B, q);
                EXPECT_LE(placement.gap, 1e-3) << q.x << "," << q.y;
                EXPECT_LE(placement.overlapArea, overlapAllowed) << q.x << "," << q.y;
                const NfpRing placed = Moved(B, q.x - B.front().x, q.y - B.front().y);
                EXPECT_LE(Depth(placed, A.outer), 1e-3) << q.x << "," << q.y;
                EXPECT_LE(Depth(A.outer, placed), 1e-3) << q.x << "," << q.y;
            }
    }
}

// A corner of B a tenth of a micrometre off a corner of A touches it as a vertex, not as a vertex on
// the edges that end there (which would give a move along the noise between the two).
TEST(OffsetOutlinePairs, VerticesCloserThanTheToleranceTouchAsVertices) {
    const NfpRing A = MakeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const NfpRing B = MakeRing({{10 + 1e-7, 10 - 3e-8}, {20, 10}, {20, 20}, {10, 20}});
    const std::vector<TouchingPoint> touching = CollectTouchingPoints(A, B);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0].type, TouchingPoint::Vertex);
    EXPECT_EQ(touching[0].A, 2u);
    EXPECT_EQ(touching[0].B, 0u);
}

}  // namespace
}  // namespace libnfporb::testing
