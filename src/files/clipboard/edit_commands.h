// Cut, Copy, Paste and Replace on the active chart.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::UINT;

struct Chart;

/// The clipboard format of chart objects, registered at start-up.
inline UINT gNativeFormat = 0;

/// Applies WM_CUT, WM_COPY, WM_PASTE or WM_CLEAR to the text being edited. False when none is.
bool HandleTextEditClipboard(UINT message);
void CutOrCopySelection(bool cut);
void PasteFromClipboard();
/// Gives every selected shape the palette's current shape.
void ReplaceSelectedShapes();

/// Deletes every line that starts or ends at a marked object.
void DeleteLinesOfMarkedObjects(Chart& chart);

} // namespace luma
