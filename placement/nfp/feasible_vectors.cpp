#include "placement/nfp/feasible_vectors.h"

#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/translation_choice.h"
#include "placement/nfp/vector_math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace libnfporb {
namespace {

// Two edges at a contact, each starting at the contact point, as unit directions.
struct EdgePair {
    NfpPoint first;
    NfpPoint second;
};

inline unsigned Previous(unsigned i, std::size_t n) { return i == 0 ? static_cast<unsigned>(n - 2) : i - 1; }
inline unsigned Next(unsigned i, std::size_t n) { return i + 1 >= n ? 1u : i + 1; }

constexpr double kParallelAngle = 1e-4;  // radians, as the angle test of the third rule

inline NfpPoint Direction(const NfpPoint& from, const NfpPoint& to) { return NormalizeVector(to - from); }

// Some vertex of points lies in or on ring. A vertex to the right of the ring's box, or above or
// below it, beyond the tolerance, sees no edge along its ray and is skipped without the full test.
bool InOrOnAnyVertex(const NfpRing& points, const NfpRing& ring) {
    double maxX = -std::numeric_limits<double>::max(), minY = std::numeric_limits<double>::max(), maxY = -minY;
    for (const NfpPoint& p : ring) {
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    constexpr double kMargin = 1e-3;
    for (const NfpPoint& p : points) {
        if (p.x > maxX + kMargin || p.y > maxY + kMargin || p.y < minY - kMargin) continue;
        if (RingContainsPoint(p, ring, true)) return true;
    }
    return false;
}

// Whether the move, trimmed to the first contact, leaves B in a wrong place: off A, overlapping it,
// or (outside A) covering or covered by it, or (inside a hole) not inside it.
bool TrimmedMoveFails(const NfpRing& rA, const NfpRing& rB, const TranslationVector& trimmed, bool inner) {
    thread_local NfpRing moved;
    TranslateRing(rB, trimmed.vector, moved);

    // Any one of the reasons discards the move. Overlap goes first: on the public instances it
    // decides about two moves in three, and the other tests then need not be asked.
    if (PolygonsOverlap(moved, rA, inner)) return true;
    const bool covered = RingCoveredBy(moved, rA) || RingCoveredBy(rA, moved);
    if (inner ? !covered : covered) return true;
    return !InOrOnAnyVertex(rA, moved) && !InOrOnAnyVertex(moved, rA);  // contact lost
}

}  // namespace

void FindFeasibleTranslationVectors(NfpRing& rA, const NfpRing& rB, const std::vector<TouchingPoint>& touching,
                                    bool failWhenNone, bool inner, std::vector<TranslationVector>& out,
                                    std::vector<TranslationVector>* shortened) {
    thread_local std::vector<TranslationVector> candidates;
    thread_local std::vector<EdgePair> pairs;
    // Per candidate, the direction of the edge it slides along. A vertex on an edge lies there within
    // the tolerance only: the edges from it to the edge's ends are taken along the edge itself, since
    // from a vertex a fraction of the tolerance off a chord a tenth of a millimetre long, the
    // direction to the chord's near end is off by degrees, and the angle rules then forbid the moves
    // along the chord.
    thread_local std::vector<NfpPoint> directions;
    candidates.clear();
    directions.clear();
    pairs.clear();
    out.clear();
    if (shortened) shortened->clear();
    const std::size_t nA = rA.size(), nB = rB.size();

    // Candidates and touching-edge pairs of every contact are gathered first; each candidate is then
    // tested against the pairs of all contacts.
    for (const TouchingPoint& tp : touching) {
        rA[tp.A].marked = true;
        const NfpPoint& A = rA[tp.A];
        const NfpPoint& prevA = rA[Previous(tp.A, nA)];
        const NfpPoint& nextA = rA[Next(tp.A, nA)];
        const NfpPoint& B = rB[tp.B];
        const NfpPoint& prevB = rB[Previous(tp.B, nB)];
        const NfpPoint& nextB = rB[Next(tp.B, nB)];

        switch (tp.type) {
        case TouchingPoint::Vertex: {
            const NfpPoint a1 = Direction(A, nextA), a2 = Direction(A, prevA);
            const NfpPoint b1 = Direction(B, nextB), b2 = Direction(B, prevB);
            pairs.push_back({a1, b1});
            pairs.push_back({a1, b2});
            pairs.push_back({a2, b1});
            pairs.push_back({a2, b2});
            const NfpSegment edgeA1{A, nextA}, edgeB1{B, nextB};
            const TranslationVector alongA{nextA - A, edgeA1, true, {}};
            const TranslationVector alongB{B - nextB, edgeB1, false, {}};
            auto add = [](TranslationVector v, std::string_view name) {
                v.name = name;
                candidates.push_back(v);
                directions.push_back(Direction(v.edge.first, v.edge.second));
            };
            switch (GetAlignment(A, nextA, nextB)) {
            case Alignment::Left: add(alongB, "vertex1"); break;
            case Alignment::Right: add(alongA, "vertex2"); break;
            case Alignment::On: add(alongA, "vertex3"); break;
            }
            switch (GetAlignment(A, nextA, prevB)) {
            case Alignment::Left: break;
            case Alignment::Right: add(alongA, "vertex5"); break;
            case Alignment::On: add(alongA, "vertex6"); break;
            }
            switch (GetAlignment(A, prevA, nextB)) {
            case Alignment::Left: add(alongB, "vertex7"); break;
            case Alignment::Right: add(alongB, "vertex8"); break;
            case Alignment::On: add(alongB, "vertex9"); break;
            }
            break;
        }
        case TouchingPoint::BOnA: {
            const NfpPoint a1 = Direction(prevA, A), a2 = Direction(A, prevA);
            const NfpPoint b1 = Direction(B, prevB), b2 = Direction(B, nextB);
            pairs.push_back({a1, b1});
            pairs.push_back({a1, b2});
            pairs.push_back({a2, b1});
            pairs.push_back({a2, b2});
            candidates.push_back({A - B, {B, A}, true, "bona"});
            directions.push_back(a1);
            break;
        }
        case TouchingPoint::AOnB: {
            const NfpPoint a1 = Direction(A, prevA), a2 = Direction(A, nextA);
            const NfpPoint b1 = Direction(prevB, B), b2 = Direction(B, prevB);
            pairs.push_back({a1, b1});
            pairs.push_back({a2, b1});
            pairs.push_back({a1, b2});
            pairs.push_back({a2, b2});
            candidates.push_back({A - B, {A, B}, false, "aonb"});
            directions.push_back(b1);
            break;
        }
        }
    }

    // A candidate made from the same points as an earlier one (several rules give the move along
    // the same edge) meets the same pairs with the same outcome.
    struct Outcome {
        int code;
        TranslationVector trimmed;  // InvalidNfpPoint as vector when not computed
    };
    thread_local std::vector<Outcome> outcomes;
    outcomes.clear();
    auto identical = [](const TranslationVector& l, const TranslationVector& r) {
        auto same = [](const NfpPoint& a, const NfpPoint& b) { return a.x == b.x && a.y == b.y; };
        return same(l.vector, r.vector) && same(l.edge.first, r.edge.first) && same(l.edge.second, r.edge.second);
    };

    const NfpPoint origin{0.0, 0.0};
    int lastCode = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        const TranslationVector& v = candidates[c];
        std::size_t earlier = 0;
        while (earlier < c && !identical(candidates[earlier], v)) ++earlier;
        if (earlier < c) {
            outcomes.push_back(outcomes[earlier]);
        } else {
            const NfpPoint nE = directions[c];
            const bool alongEdge = NormalizeVector(v.vector) == Direction(v.edge.first, v.edge.second);
            std::optional<bool> trimmedFails;  // the trimmed-move test does not depend on the pair
            Outcome outcome{0, {}};
            outcome.trimmed.vector = InvalidNfpPoint;
            for (const EdgePair& pair : pairs) {
                const Alignment side = GetAlignment(origin, nE, pair.first);
                if (side == Alignment::On || side != GetAlignment(origin, nE, pair.second)) continue;
                const LongDouble d1 = InnerAngle(nE, pair.first);
                const LongDouble d2 = InnerAngle(nE, pair.second);
                // Edges that run together within the angle tolerance (a chord of one outline on a
                // chord of the other, their ends a fraction of the on-edge tolerance apart) get the
                // trimmed-move test: compared at 1e-8, which of the two angles is the larger is noise.
                if (std::fabs(d1 - d2) <= kParallelAngle) {
                    if (!trimmedFails) {
                        outcome.trimmed = ShortenTranslationVector(rA, rB, v);
                        trimmedFails = TrimmedMoveFails(rA, rB, outcome.trimmed, inner);
                    }
                    if (*trimmedFails) outcome.code = 1;
                } else if (alongEdge) {
                    if (d1 > kNfpTolerance && d2 > d1) outcome.code = 2;
                } else if (d2 > 1e-4 && d1 - 1e-4 > d2 &&
                           std::fabs(std::fabs(d2 - d1) - std::numbers::pi) > 1e-4) {
                    outcome.code = 3;
                }
                if (outcome.code != 0) break;
            }
            outcomes.push_back(outcome);
        }
        const Outcome& outcome = outcomes.back();
        if (outcome.code == 0) {
            out.push_back(v);
            if (shortened) shortened->push_back(outcome.trimmed);
        } else {
            lastCode = outcome.code;
        }
    }
    // The angle rules judge each contact as exact. Outlines read as short chords can come to rest
    // with a corner of one a fraction of the tolerance inside the other (two chords crossing within
    // the tolerance), and at such contacts the rules forbid every move, the way back included. An
    // outer orbit would end there; it goes on with the moves that, trimmed to their first contact,
    // leave B touching A with no vertex of either inside the other beyond the tolerance (the
    // crossing-based overlap test misses slivers between chords that leave a shared vertex).
    if (out.empty() && failWhenNone && !inner) {
        thread_local NfpRing moved;
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            std::size_t earlier = 0;
            while (earlier < c && !identical(candidates[earlier], candidates[c])) ++earlier;
            if (earlier < c) continue;
            const TranslationVector trimmed = ShortenTranslationVector(rA, rB, candidates[c]);
            if (VectorLength(trimmed.vector) == 0.0 || TrimmedMoveFails(rA, rB, trimmed, inner)) continue;
            TranslateRing(rB, trimmed.vector, moved);
            if (SomeVertexInside(moved, rA) || SomeVertexInside(rA, moved)) continue;
            out.push_back(candidates[c]);
            if (shortened) shortened->push_back(trimmed);
        }
    }
    if (out.empty() && failWhenNone)
        throw NfpError("Error in Find_feasible_translation_vectors: " + std::to_string(lastCode));
}

std::vector<TranslationVector> Find_feasible_translation_vectors(NfpRing& rA, const NfpRing& rB,
                                                                 const std::vector<TouchingPoint>& touching,
                                                                 bool failWhenNone, bool inner) {
    std::vector<TranslationVector> out;
    FindFeasibleTranslationVectors(rA, rB, touching, failWhenNone, inner, out);
    return out;
}

}  // namespace libnfporb
