/*
 * Drives the host's progress bar from a single percentage: starting, updating and stopping all go
 * through ShowProgress, which picks the host call by value. StartProgress also registers it as the
 * callback of the shared progress state, so values reported there reach the bar.
 */
#include "model/progress_display.h"

#include "host/access/host_application.h"
#include "host/access/host_progress.h"
#include "host/entry/host_connection.h"
#include "host/entry/resource_strings.h"
#include "placement/progress_state.h"

namespace nesting {

namespace {

// Small margins replace exact comparison with 0 and 100, which computed percentages may miss
// slightly.
constexpr double kStartBelow = 1e-4;
constexpr double kStopAbove = 99.9999;

}  // namespace

bool ShowProgress(double percent) {
    ComPtr<IHostProgressBar> bar;
    ThrowIfFailed(HostApplication->GetProgressBar(bar.Put()));
    if (!bar) RaiseComError(E_POINTER);
    const BStr caption(LoadResString(kLibraryNameString));
    // Negative values also count as a start. In the last branch the cast drops the fraction, so
    // 42.7 is shown as 42.
    if (percent < kStartBelow)
        ThrowIfFailed(bar->Start(0, 100, caption.Get(), 1));
    else if (percent > kStopAbove)
        ThrowIfFailed(bar->Stop(BStr(u"").Get(), 1));
    else
        ThrowIfFailed(bar->SetProgress(static_cast<LONG>(percent), caption.Get(), 0));
    return true;
}

bool StartProgress() {
    ProgressState& state = GetProgressState();
    state.callback = [](double value) { ShowProgress(value); };
    return ShowProgress(0.0);
}

bool SetProgress(double percent) { return ShowProgress(percent); }

bool StopProgress() { return ShowProgress(100.0); }

}  // namespace nesting
