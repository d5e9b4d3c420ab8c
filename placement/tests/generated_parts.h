#pragma once
// Random parts for the whole-run tests: rectangles, L shapes, star-like outlines with sharp tips,
// frames with rectangular holes and plates with triangular holes.
#include "placement/tests/placement_fixtures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace nesting::placement_testing {

// Parts of the generated jobs, each a true outline and its holes.
struct Shape {
    Ring outline;
    std::vector<Ring> holes;
};

inline Ring Star(std::mt19937& rng, double radius, int points) {
    std::uniform_real_distribution<double> r(0.35 * radius, radius), jitter(-0.3, 0.3);
    Ring ring;
    for (int i = 0; i < points; ++i) {
        const double a = (i + 0.5 + jitter(rng)) * 2 * Pi / points;
        const double len = r(rng);
        ring.push_back({len * std::cos(a), len * std::sin(a)});
    }
    return ring;
}

inline Shape RandomShape(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<double> size(30, 140);
    const double w = size(rng), h = size(rng);
    switch (kind(rng)) {
    case 0: return {Box(0, 0, w, h), {}};
    case 1: return {{{0, 0}, {w, 0}, {w, h * 0.4}, {w * 0.4, h * 0.4}, {w * 0.4, h}, {0, h}}, {}};  // L
    case 2: return {Star(rng, std::max(w, h) * 0.5, 5 + static_cast<int>(w) % 6), {}};
    case 3: {
        const double t = 12;  // frame with a rectangular hole
        return {Box(0, 0, w + 2 * t + 20, h + 2 * t + 20), {HoleBox(t, t, w + t + 20, h + t + 20)}};
    }
    default: {
        // A plate with a triangular hole: not every hole is a rectangle.
        const double s = std::max(w, h) + 60;
        return {Box(0, 0, s, s), {{{15, 15}, {15, s - 15}, {s - 15, 15}}}};
    }
    }
}

}  // namespace nesting::placement_testing
