#pragma once
// The maximum deviation the library asks of the host's curve approximation when it reads curves
// as straight pieces. The settings set it from their tolerance when they are saved.
namespace nesting {

inline constexpr double kDefaultCurveReadTolerance = 2.5;
// Process-wide, like the settings it comes from.
extern double CurveReadTolerance;

// Sets the tolerance for a scope and puts the previous value back when the scope ends, also when a
// host call raises inside it.
class ScopedCurveReadTolerance {
public:
    explicit ScopedCurveReadTolerance(double tolerance) : previous_(CurveReadTolerance) {
        CurveReadTolerance = tolerance;
    }
    ~ScopedCurveReadTolerance() { CurveReadTolerance = previous_; }
    ScopedCurveReadTolerance(const ScopedCurveReadTolerance&) = delete;
    ScopedCurveReadTolerance& operator=(const ScopedCurveReadTolerance&) = delete;

private:
    double previous_;
};

}  // namespace nesting
