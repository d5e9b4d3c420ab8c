/*
 * Plain value type for positions and vectors alike, whose equality is a tolerance test, so
 * searches and duplicate checks built on it treat nearly equal points as one.
 */
#pragma once
#include "geometry/constants.h"

#include <cmath>

namespace nesting {

// A point in drawing millimetres.
struct NPoint {
    double x = 0.0;
    double y = 0.0;

    // Both coordinates closer than tolerance (strictly).
    bool IsNear(const NPoint& other, double tolerance) const {
        return std::fabs(x - other.x) < tolerance && std::fabs(y - other.y) < tolerance;
    }
    // Not transitive: with steps of 0.6 tolerance, a equals b and b equals c, yet a and c differ.
    bool operator==(const NPoint& other) const { return IsNear(other, GeometryTolerance); }

    NPoint operator+(const NPoint& other) const { return {x + other.x, y + other.y}; }
    NPoint operator-(const NPoint& other) const { return {x - other.x, y - other.y}; }
    NPoint& operator+=(const NPoint& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    NPoint& operator-=(const NPoint& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    NPoint& operator*=(double factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    NPoint& operator/=(double factor) {
        x /= factor;
        y /= factor;
        return *this;
    }
};

}  // namespace nesting
