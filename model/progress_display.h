#pragma once
// The host's progress indicator, driven by percentages: below 1e-4 starts it, above 99.9999 stops
// it, anything between shows the whole percent. Every function returns true.
namespace nesting {

// Raises E_POINTER without the application or when the host gives no progress indicator.
bool ShowProgress(double percent);
// Creates the progress record if missing, makes ShowProgress its callback and shows 0.
bool StartProgress();
bool SetProgress(double percent);
bool StopProgress();

}  // namespace nesting
