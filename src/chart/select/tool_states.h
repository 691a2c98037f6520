// Keeps the toolbars, pickers and Colors window showing what the selection has in common.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;

/// Has UpdateToolStates run shortly, once for any burst of changes.
void ScheduleToolStateUpdate(HWND view);
void CancelToolStateUpdate(HWND view);
void UpdateToolStates(const Chart& chart);

} // namespace luma
