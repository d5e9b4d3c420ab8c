/*
 * Holds one shared record and passes reported values to its callback, without locking.
 */
#include "placement/progress_state.h"

namespace nesting {

ProgressState& GetProgressState() {
    // Never deleted, so it outlives static destruction at exit.
    static ProgressState* const state = new ProgressState();
    return *state;
}

void ReportProgress(double value) {
    ProgressState& state = GetProgressState();
    state.value = value;
    if (state.callback) state.callback(value);
}

}  // namespace nesting
