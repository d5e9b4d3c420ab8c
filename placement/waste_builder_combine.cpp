// Combining the small rectangles of the rectangle search: groups of neighbours, stacks of members
// that line up, and the choice of the largest stacks that meet nothing chosen.
#include "placement/waste_builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nesting {
namespace {

using NRectangle = WasteBuilder::NRectangle;
using NRectanglePtr = WasteBuilder::NRectanglePtr;
using Rectangles = WasteBuilder::Rectangles;

constexpr double kEdgeTolerance = 1e-4;

double Overlap(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

double Area(const NRectangle& r) { return std::fabs((r.y2 - r.y1) * (r.x2 - r.x1)); }

// The interiors overlap, not only the edges.
bool InteriorsOverlap(const NRect& a, const NRect& b) {
    return Overlap(a.minX, a.maxX, b.minX, b.maxX) > kEdgeTolerance &&
           Overlap(a.minY, a.maxY, b.minY, b.maxY) > kEdgeTolerance;
}

// Copies of the cluster's members, each grown over the members that line up with it.
// Vertically: a member whose x range holds the copy's and that meets its top or bottom edge.
void StackVertically(const Rectangles& cluster, double minSide, Rectangles& candidates) {
    for (const NRectanglePtr& member : cluster) {
        auto c = std::make_shared<NRectangle>(*member);
        for (std::size_t sweep = 0; sweep < cluster.size(); ++sweep)
            for (const NRectanglePtr& d : cluster) {
                if (!(d->x1 >= c->x1 - kEdgeTolerance && d->x2 <= c->x2 + kEdgeTolerance)) continue;
                if (std::fabs(d->y1 - c->y2) < kEdgeTolerance) c->y2 = d->y2;
                if (std::fabs(d->y2 - c->y1) < kEdgeTolerance) c->y1 = d->y1;
            }
        if (c->Height() > minSide) candidates.push_back(c);
    }
}

// Horizontally: a member whose y range holds the copy's and that meets its right or left edge.
void StackHorizontally(const Rectangles& cluster, double minSide, Rectangles& candidates) {
    for (const NRectanglePtr& member : cluster) {
        auto c = std::make_shared<NRectangle>(*member);
        for (std::size_t sweep = 0; sweep < cluster.size(); ++sweep)
            for (const NRectanglePtr& d : cluster) {
                if (!(d->y1 < c->y1 + kEdgeTolerance && d->y2 > c->y2 - kEdgeTolerance)) continue;
                if (std::fabs(d->x2 - c->x1) < kEdgeTolerance)
                    c->x1 = d->x1;
                else if (std::fabs(d->x1 - c->x2) < kEdgeTolerance)
                    c->x2 = d->x2;
            }
        if (c->Width() > minSide) candidates.push_back(c);
    }
}

// The first of the largest.
NRectanglePtr Largest(const Rectangles& list) {
    NRectanglePtr best;
    for (const NRectanglePtr& r : list)
        if (!best || Area(*r) > Area(*best)) best = r;
    return best;
}

}  // namespace

bool WasteBuilder::IsGroupNeighbour(const NRectangle& a, const NRectangle& b) {
    const NRect p = a.Box(), q = b.Box();
    const bool stacked = std::fabs(p.maxY - q.minY) < kEdgeTolerance || std::fabs(q.maxY - p.minY) < kEdgeTolerance;
    const bool besides = std::fabs(p.maxX - q.minX) < kEdgeTolerance || std::fabs(q.maxX - p.minX) < kEdgeTolerance;
    return (stacked && Overlap(p.minX, p.maxX, q.minX, q.maxX) > kEdgeTolerance) ||
           (besides && Overlap(p.minY, p.maxY, q.minY, q.maxY) > kEdgeTolerance);
}

WasteBuilder::NeighbourLists WasteBuilder::FindNeighbours(const Rectangles& rectangles) {
    // Neighbours share an edge line: each edge looks only at the facing edges on its line, found in
    // the facing edges sorted by their coordinate.
    NeighbourLists neighbours(rectangles.size());
    std::vector<NRect> boxes;
    for (const NRectanglePtr& r : rectangles) boxes.push_back(r->Box());
    const auto pair = [&](double NRect::*near, double NRect::*far) {
        std::vector<std::size_t> order(rectangles.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].*far < boxes[b].*far; });
        for (std::size_t i = 0; i < rectangles.size(); ++i) {
            const double line = boxes[i].*near;
            auto k = std::lower_bound(order.begin(), order.end(), line - kEdgeTolerance,
                                      [&](std::size_t a, double v) { return boxes[a].*far < v; });
            for (; k != order.end() && boxes[*k].*far <= line + kEdgeTolerance; ++k)
                if (*k != i && IsGroupNeighbour(*rectangles[i], *rectangles[*k])) {
                    neighbours[i].push_back(*k);
                    neighbours[*k].push_back(i);
                }
        }
    };
    pair(&NRect::maxY, &NRect::minY);  // a top edge on the bottom edge of another
    pair(&NRect::maxX, &NRect::minX);  // a right edge on the left edge of another
    for (std::vector<std::size_t>& list : neighbours) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    return neighbours;
}

void WasteBuilder::CollectAdjacent(const NRectanglePtr& seed, Rectangles& group) {
    CollectAdjacent(seed, group, FindNeighbours(small));
}

void WasteBuilder::CollectAdjacent(const NRectanglePtr& seed, Rectangles& group, const NeighbourLists& neighbours) {
    // The walk of a recursive collection over the list, kept on a stack of its own: each entry is a
    // rectangle being collected from and the next of its neighbours (in list order) to look at. A
    // seed from outside the list looks at the whole list.
    struct Step {
        const NRectangle* from;
        std::vector<std::size_t> candidates;
        std::size_t next;
    };
    const auto stepFrom = [&](const NRectangle* from, std::size_t position) {
        return Step{from, position < neighbours.size() ? neighbours[position] : std::vector<std::size_t>{}, 0};
    };
    const auto seedAt = std::find(small.begin(), small.end(), seed);
    std::vector<Step> steps;
    if (seedAt != small.end()) {
        steps.push_back(stepFrom(seed.get(), static_cast<std::size_t>(seedAt - small.begin())));
    } else {
        Step whole{seed.get(), std::vector<std::size_t>(small.size()), 0};
        std::iota(whole.candidates.begin(), whole.candidates.end(), 0);
        steps.push_back(std::move(whole));
    }
    while (!steps.empty()) {
        Step& step = steps.back();
        if (step.next == step.candidates.size()) {
            steps.pop_back();
            continue;
        }
        const std::size_t position = step.candidates[step.next++];
        const NRectanglePtr& r = small[position];
        const NRectangle& from = *step.from;
        if (r.get() == &from || r->used || !(IsGroupNeighbour(from, *r) || IsGroupNeighbour(*r, from))) continue;
        r->used = true;
        group.push_back(r);
        steps.push_back(stepFrom(r.get(), position));
    }
}

void WasteBuilder::ClusterRectangles(const Rectangles& list, std::vector<Rectangles>& clusters) {
    std::vector<std::size_t> root(list.size());
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t k = i + 1; k < list.size(); ++k)
            if (list[i]->Box().Intersects(list[k]->Box())) {
                // The smaller index stays the root, so a cluster is known by its first member.
                const std::size_t a = find(i), b = find(k);
                root[std::max(a, b)] = std::min(a, b);
            }
    std::vector<std::size_t> clusterOf(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t first = find(i);
        if (first == i) {
            clusterOf[i] = clusters.size();
            clusters.emplace_back();
        }
        clusters[clusterOf[first]].push_back(list[i]);
    }
}

void WasteBuilder::CombineSmallRectangles(double minSide, double) {
    for (const NRectanglePtr& r : small) r->used = false;
    std::vector<Rectangles> groups;
    const NeighbourLists neighbours = FindNeighbours(small);
    for (const NRectanglePtr& p : small) {
        if (p->used) continue;
        p->used = true;
        Rectangles group;
        CollectAdjacent(p, group, neighbours);
        if (group.empty()) {
            p->used = false;
            continue;
        }
        group.push_back(p);
        groups.push_back(std::move(group));
    }

    const double side = minSide - kEdgeTolerance;
    Rectangles candidates;
    for (const Rectangles& group : groups) {
        std::vector<Rectangles> clusters;
        Rectangles wide, tall;
        for (const NRectanglePtr& r : group) {
            if (r->Width() > side) wide.push_back(r);
            if (r->Height() > side) tall.push_back(r);
        }
        ClusterRectangles(wide, clusters);
        for (const Rectangles& cluster : clusters) StackVertically(cluster, side, candidates);
        clusters.clear();
        ClusterRectangles(tall, clusters);
        for (const Rectangles& cluster : clusters) StackHorizontally(cluster, side, candidates);
    }
    // The large rectangles were stretched over free cells that small ones may still hold: a stack
    // reaching into a large rectangle would be a second remnant over the same ground.
    std::erase_if(candidates, [&](const NRectanglePtr& c) {
        return std::any_of(large.begin(), large.end(),
                           [&](const NRectanglePtr& l) { return InteriorsOverlap(c->Box(), l->Box()); });
    });

    Rectangles chosen;
    if (NRectanglePtr first = Largest(candidates)) chosen.push_back(first);
    const auto meetsChosen = [&](const NRectanglePtr& r) {
        return std::any_of(chosen.begin(), chosen.end(),
                           [&](const NRectanglePtr& c) { return r->Box().Intersects(c->Box()); });
    };
    for (const NRectanglePtr& r : candidates) {
        if (meetsChosen(r)) continue;
        Rectangles rivals{r};
        for (const NRectanglePtr& other : candidates)
            if (other != r && other->Box().Intersects(r->Box()) && !meetsChosen(other)) rivals.push_back(other);
        chosen.push_back(Largest(rivals));
    }
    large.insert(large.end(), chosen.begin(), chosen.end());
}

}  // namespace nesting
