#include "placement/nfp/contact_start_search.h"

#include "placement/nfp/ring_predicates.h"
#include "placement/nfp/segment_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace libnfporb {
namespace {

double Cross(const NfpPoint& u, const NfpPoint& v) { return u.x * v.y - u.y * v.x; }

struct Box {
    double minX, minY, maxX, maxY;
};

Box BoxOf(const NfpRing& ring) {
    Box box{ring.front().x, ring.front().y, ring.front().x, ring.front().y};
    for (const NfpPoint& p : ring) {
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// Narrows [lo, hi] to the parameters s with a + s * d >= 0.
void Constrain(double a, double d, double& lo, double& hi) {
    if (std::fabs(d) < 1e-12) {
        if (a < 0.0) hi = lo - 1.0;
    } else if (d > 0.0) {
        lo = std::max(lo, -a / d);
    } else {
        hi = std::min(hi, -a / d);
    }
}

// Vertices at which the outline turns left (or goes straight, within the tolerance): the
// outline's own side (the left of its edges) is there a wedge of at most half a turn.
void LeftTurns(const NfpRing& ring, std::vector<char>& out) {
    const std::size_t n = ring.size() - 1;
    out.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const NfpPoint& p = ring[k];
        const NfpPoint& prev = ring[k == 0 ? n - 1 : k - 1];
        out[k] = Cross(p - prev, ring[k + 1] - p) >= -kernel::kTol * std::hypot(p.x - prev.x, p.y - prev.y);
    }
}

// A vertex turning left whose neighbours both lie on the right of the line through it along
// direction (or within limit, the tolerance times the direction's length, of it): its own side
// lies on the line's right, so it can rest on such a line from its right.
bool RestsOnRightOf(const NfpRing& ring, const std::vector<char>& leftTurns, std::size_t k,
                    const NfpPoint& direction, double limit) {
    if (!leftTurns[k]) return false;
    const NfpPoint& p = ring[k];
    const NfpPoint& prev = ring[k == 0 ? leftTurns.size() - 1 : k - 1];
    return Cross(direction, prev - p) <= limit && Cross(direction, ring[k + 1] - p) <= limit;
}

// An edge from a along w, with its box.
struct Edge {
    NfpPoint a, w;
    double minX, minY, maxX, maxY;
};

// The edges of the ring, taken as closed whether or not its last point repeats the first.
void AppendEdges(const NfpRing& ring, std::vector<Edge>& out) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const NfpPoint& a = ring[i];
        const NfpPoint& b = ring[i + 1 < ring.size() ? i + 1 : 0];
        if (a.x == b.x && a.y == b.y) continue;
        out.push_back({a, b - a, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
}

// Parameters s in (lo, hi) where the point p + s * d crosses one of the edges.
void CrossingParameters(const std::vector<Edge>& edges, const NfpPoint& p, const NfpPoint& d, double lo, double hi,
                        std::vector<double>& out) {
    constexpr double kMargin = 1e-3;
    const double x1 = p.x + lo * d.x, x2 = p.x + hi * d.x, y1 = p.y + lo * d.y, y2 = p.y + hi * d.y;
    const double minX = std::min(x1, x2) - kMargin, maxX = std::max(x1, x2) + kMargin;
    const double minY = std::min(y1, y2) - kMargin, maxY = std::max(y1, y2) + kMargin;
    const double dSquared = d.x * d.x + d.y * d.y;
    for (const Edge& e : edges) {
        if ((e.maxX < minX) | (e.minX > maxX) | (e.maxY < minY) | (e.minY > maxY)) continue;
        const double den = Cross(d, e.w);
        if (den * den <= 1e-24 * dSquared * (e.w.x * e.w.x + e.w.y * e.w.y)) continue;  // parallel
        const NfpPoint ap = e.a - p;
        const double s = Cross(ap, e.w) / den, u = Cross(ap, d) / den;
        if (u >= -1e-9 && u <= 1.0 + 1e-9 && s > lo && s < hi) out.push_back(s);
    }
}

class ContactSearch {
public:
    ContactSearch(const NfpRing& rA, const NfpRing& b, const NfpRing* enclosing, bool inside,
                  const std::function<bool(const NfpPoint&)>& accept)
        : b_(b), enclosing_(enclosing), inside_(inside), accept_(accept), boxA_(BoxOf(rA)), boxB_(BoxOf(b)) {
        AppendEdges(rA, edgesA_);
        AppendEdges(b, edgesB_);
        if (enclosing != nullptr) {
            AppendEdges(*enclosing, edgesEnclosing_);
            boxEnclosing_ = BoxOf(*enclosing);
        }
    }

    // B's translation t0 + s * d for s in [0, 1].
    bool TryStretch(const NfpPoint& t0, const NfpPoint& d, NfpPoint& translation) {
        double lo = 0.0, hi = 1.0;
        const double m = kernel::kTol;
        if (inside_) {  // B's box within the hole's box
            Constrain(boxB_.minX + t0.x - boxA_.minX + m, d.x, lo, hi);
            Constrain(boxA_.maxX + m - boxB_.maxX - t0.x, -d.x, lo, hi);
            Constrain(boxB_.minY + t0.y - boxA_.minY + m, d.y, lo, hi);
            Constrain(boxA_.maxY + m - boxB_.maxY - t0.y, -d.y, lo, hi);
        } else {  // B's box meets A's box: otherwise B is on or beyond the outer orbit
            Constrain(boxB_.maxX + t0.x - boxA_.minX, d.x, lo, hi);
            Constrain(boxA_.maxX - boxB_.minX - t0.x, -d.x, lo, hi);
            Constrain(boxB_.maxY + t0.y - boxA_.minY, d.y, lo, hi);
            Constrain(boxA_.maxY - boxB_.minY - t0.y, -d.y, lo, hi);
        }
        if (hi - lo <= 0.0) return false;
        if (enclosing_ == nullptr) return TryPieces(t0, d, lo, hi, translation);

        // Only the pieces of the stretch whose reference point lies strictly inside the outer orbit.
        const NfpPoint ref0 = b_.front() + t0;
        Constrain(ref0.x - boxEnclosing_.minX, d.x, lo, hi);
        Constrain(boxEnclosing_.maxX - ref0.x, -d.x, lo, hi);
        Constrain(ref0.y - boxEnclosing_.minY, d.y, lo, hi);
        Constrain(boxEnclosing_.maxY - ref0.y, -d.y, lo, hi);
        if (hi - lo <= 0.0) return false;
        cuts_.assign({lo, hi});
        CrossingParameters(edgesEnclosing_, ref0, d, lo, hi, cuts_);
        std::sort(cuts_.begin(), cuts_.end());
        for (std::size_t i = 0; i + 1 < cuts_.size(); ++i) {
            if (!LongEnough(cuts_[i], cuts_[i + 1], d)) continue;
            const double mid = 0.5 * (cuts_[i] + cuts_[i + 1]);
            const NfpPoint ref{ref0.x + mid * d.x, ref0.y + mid * d.y};
            if (!PointInRing(ref, *enclosing_) || PointOnRing(ref, *enclosing_)) continue;
            if (TryPieces(t0, d, cuts_[i], cuts_[i + 1], translation)) return true;
        }
        return false;
    }

private:
    static bool LongEnough(double s1, double s2, const NfpPoint& d) {
        return (s2 - s1) * std::hypot(d.x, d.y) > 2.0 * kernel::kTol;
    }

    // One translation between each two neighbouring changes of contact within [lo, hi].
    bool TryPieces(const NfpPoint& t0, const NfpPoint& d, double lo, double hi, NfpPoint& translation) {
        // Only the edges and vertices of rA within the box that B sweeps over can change contact.
        const double m = 1e-3;
        const double shiftLowX = std::min(lo * d.x, hi * d.x), shiftHighX = std::max(lo * d.x, hi * d.x);
        const double shiftLowY = std::min(lo * d.y, hi * d.y), shiftHighY = std::max(lo * d.y, hi * d.y);
        const Box swept{boxB_.minX + t0.x + shiftLowX - m, boxB_.minY + t0.y + shiftLowY - m,
                        boxB_.maxX + t0.x + shiftHighX + m, boxB_.maxY + t0.y + shiftHighY + m};
        nearA_.clear();
        Box nearBox{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                    -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
        for (const Edge& e : edgesA_) {
            if ((e.maxX < swept.minX) | (e.minX > swept.maxX) | (e.maxY < swept.minY) | (e.minY > swept.maxY)) continue;
            nearA_.push_back(e);
            nearBox = {std::min(nearBox.minX, e.minX), std::min(nearBox.minY, e.minY), std::max(nearBox.maxX, e.maxX),
                       std::max(nearBox.maxY, e.maxY)};
        }
        breaks_.assign({lo, hi});
        const double lowX = std::min(lo * d.x, hi * d.x) - m, highX = std::max(lo * d.x, hi * d.x) + m;
        const double lowY = std::min(lo * d.y, hi * d.y) - m, highY = std::max(lo * d.y, hi * d.y) + m;
        for (std::size_t k = 0; k + 1 < b_.size(); ++k) {
            const NfpPoint p = b_[k] + t0;
            // A vertex whose sweep stays clear of the near edges' box crosses none of them.
            if ((p.x + highX < nearBox.minX) | (p.x + lowX > nearBox.maxX) | (p.y + highY < nearBox.minY) |
                (p.y + lowY > nearBox.maxY))
                continue;
            CrossingParameters(nearA_, p, d, lo, hi, breaks_);
        }
        // A vertex of rA moving back along d against B at t0, that is against B where it is.
        const NfpPoint back{-d.x, -d.y};
        for (const Edge& e : nearA_) {
            const NfpPoint& a = e.a;
            if (a.x < swept.minX || a.x > swept.maxX || a.y < swept.minY || a.y > swept.maxY) continue;
            CrossingParameters(edgesB_, a - t0, back, lo, hi, breaks_);
        }
        std::sort(breaks_.begin(), breaks_.end());
        for (std::size_t i = 0; i + 1 < breaks_.size(); ++i) {
            if (!LongEnough(breaks_[i], breaks_[i + 1], d)) continue;
            const double mid = 0.5 * (breaks_[i] + breaks_[i + 1]);
            const NfpPoint t{t0.x + mid * d.x, t0.y + mid * d.y};
            if (accept_(t)) {
                translation = t;
                return true;
            }
        }
        return false;
    }

    const NfpRing& b_;
    const NfpRing* enclosing_;
    bool inside_;
    const std::function<bool(const NfpPoint&)>& accept_;
    Box boxA_, boxB_, boxEnclosing_{};
    std::vector<Edge> edgesA_, edgesB_, edgesEnclosing_;
    std::vector<Edge> nearA_;  // the edges of rA near B's sweep
    std::vector<double> cuts_, breaks_;
};

}  // namespace

bool SearchContactStarts(const NfpRing& rA, const NfpRing& b, const NfpRing* enclosing, bool inside,
                         const std::function<bool(const NfpPoint&)>& accept, NfpPoint& translation) {
    if (rA.size() < 4 || b.size() < 4) return false;
    ContactSearch search(rA, b, enclosing, inside, accept);
    thread_local std::vector<char> leftTurnsA, leftTurnsB;
    LeftTurns(rA, leftTurnsA);
    LeftTurns(b, leftTurnsB);
    // A vertex of B along an edge of rA, B on the edge's free side (its right).
    for (std::size_t i = 0; i + 1 < rA.size(); ++i) {
        const NfpPoint along = rA[i + 1] - rA[i];
        const double limit = kernel::kTol * std::hypot(along.x, along.y);
        for (std::size_t k = 0; k + 1 < b.size(); ++k) {
            if (!RestsOnRightOf(b, leftTurnsB, k, along, limit)) continue;
            if (search.TryStretch(rA[i] - b[k], along, translation)) return true;
        }
    }
    // A vertex of rA along an edge of B, rA's material on the edge's outer side (its right).
    for (std::size_t k = 0; k + 1 < b.size(); ++k) {
        const NfpPoint along = b[k + 1] - b[k];
        const NfpPoint reversed{-along.x, -along.y};
        const double limit = kernel::kTol * std::hypot(along.x, along.y);
        for (std::size_t i = 0; i + 1 < rA.size(); ++i) {
            if (!RestsOnRightOf(rA, leftTurnsA, i, along, limit)) continue;
            if (search.TryStretch(rA[i] - b[k], reversed, translation)) return true;
        }
    }
    return false;
}

}  // namespace libnfporb
