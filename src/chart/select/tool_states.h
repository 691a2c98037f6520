// Keeps the toolbars, pickers and Colors window showing what the selection has in common.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;

/// Whether all, and whether some, of the selected lines are band lines. A band ends in flares of its own width, so
/// the Line Ends dialog offers it no style or size.
struct SelectedBandLines {
    bool all = false;
    bool any = false;
};
/// Program-wide, because they describe the active chart's selection as UpdateToolStates last found it, for the Line
/// Ends dialog to read, as the toolbars and pickers show it.
inline SelectedBandLines gSelectedBandLines;

/// Has UpdateToolStates run shortly, once for any burst of changes.
void ScheduleToolStateUpdate(HWND view);
void CancelToolStateUpdate(HWND view);
void UpdateToolStates(const Chart& chart);

} // namespace luma
