#pragma once
// The process-wide progress record: the last percentage reported and the callback that shows it.
#include <functional>

namespace nesting {

struct ProgressState {
    double value = 0.0;
    std::function<void(double)> callback;
};

// Created on first use (value 0, no callback) and kept for the life of the process.
ProgressState& GetProgressState();

// Stores the value and hands it to the callback, when one is set.
void ReportProgress(double value);

}  // namespace nesting
