#include "geometry/chaining.h"

#include <deque>

namespace nesting {
namespace {

// How the chaining sees a segment: its ends and its reversal.
struct SegmentEnds {
    static NPoint First(const NSegmentPtr& s) { return s->start; }
    static NPoint Last(const NSegmentPtr& s) { return s->end; }
    static void Reverse(const NSegmentPtr& s) { s->Reverse(); }
};

// A polygon piece's ends are its first and last points, its origin for both when it has none.
struct PieceEnds {
    static NPoint First(const NPolygonPtr& p) { return p->points.empty() ? p->origin : p->points.front(); }
    static NPoint Last(const NPolygonPtr& p) { return p->points.empty() ? p->origin : p->points.back(); }
    static void Reverse(const NPolygonPtr& p) { p->ReverseOrder(); }
};

// Takes pieces out of the input one chain at a time; after every match the scan starts again at
// the first remaining piece, and a closed chain still takes pieces touching its end point.
template <typename Ends, typename Item>
std::vector<std::deque<Item>> Chain(std::vector<Item>& input) {
    std::vector<std::deque<Item>> chains;
    std::deque<Item> remaining(input.begin(), input.end());
    input.clear();
    while (!remaining.empty()) {
        std::deque<Item> chain;
        chain.push_back(remaining.front());
        remaining.pop_front();
        NPoint start = Ends::First(chain.front());
        NPoint end = Ends::Last(chain.front());
        bool matched = true;
        while (matched) {
            matched = false;
            for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                const Item s = *it;
                if (end == Ends::First(s)) {
                    chain.push_back(s);
                    end = Ends::Last(s);
                } else if (end == Ends::Last(s)) {
                    Ends::Reverse(s);
                    chain.push_back(s);
                    end = Ends::Last(s);
                } else if (start == Ends::Last(s)) {
                    chain.push_front(s);
                    start = Ends::First(s);
                } else if (start == Ends::First(s)) {
                    Ends::Reverse(s);
                    chain.push_front(s);
                    start = Ends::First(s);
                } else {
                    continue;
                }
                remaining.erase(it);
                matched = true;
                break;
            }
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

std::vector<std::deque<NSegmentPtr>> ChainSegments(std::vector<NSegmentPtr>& segments) {
    return Chain<SegmentEnds>(segments);
}

std::vector<std::deque<NPolygonPtr>> ChainPieces(std::vector<NPolygonPtr>& pieces) { return Chain<PieceEnds>(pieces); }

}  // namespace

void BuildContours(std::vector<NSegmentPtr>& segments, std::vector<NContourPtr>& contours) {
    for (std::deque<NSegmentPtr>& chain : ChainSegments(segments)) {
        if (chain.empty()) continue;
        NContour built;
        built.segments.assign(chain.begin(), chain.end());
        auto contour = std::make_shared<NContour>();
        contour->Assign(built);
        contours.push_back(std::move(contour));
    }
}

void BuildPolygons(std::vector<NPolygonPtr>& pieces, std::vector<NPolygonPtr>& polygons) {
    for (std::deque<NPolygonPtr>& chain : ChainPieces(pieces)) {
        if (chain.empty()) continue;
        NPolygonPtr outline = chain.front();
        for (std::size_t i = 1; i < chain.size(); ++i) outline->AppendPoints(chain[i]->points);
        if (outline->points.size() < 2) continue;
        outline->RemoveCollinearPoints();
        outline->UpdateBoundingBox();
        polygons.push_back(std::move(outline));
    }
}

}  // namespace nesting
