#pragma once
// The commands that edit the nesting result in the drawing outside the processes. Each builds a
// temporary model from the drawing, works through it and destroys it before it returns; only the
// changes in the drawing remain. Host errors leave through the caller.
#include "model/jumper.h"
#include "placement/nesting_optimizer.h"

namespace nesting {

// Set while RecheckEditedFigures runs: the host may call the library back while it shows
// progress, and a second run meanwhile returns at once.
inline bool RecheckInProgress = false;

// Re-places every part listed in EditedRefs (command 300) and empties the list: a part on no sheet
// goes to the parts container, one on a sheet is attached to it and, while Shift is held, moved to
// the placement rule's point there. Parts queued while it runs are re-placed before it returns.
void RecheckEditedFigures();
// Checks every part, rebuilds the report and lays the sheets out again (command 4).
void RefreshDrawing();
// Pushes the first selected part of this library in the direction of a push mode until it touches
// (commands 301 to 304).
void PushSelectedFigure(PlacementMode mode);
// Turns every selected part of this library by the angle in degrees and re-places it (commands
// 305 and 306).
void RotateSelectedFigures(double angle);
// Links the bridge to the part or sheet at each of its ends, read from the drawing.
void RelinkBridge(const JumperPtr& bridge);

}  // namespace nesting
