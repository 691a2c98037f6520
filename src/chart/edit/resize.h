// Applying a finished handle drag to the selection.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::RECT;

/// Sizes the hit object from one frame to the other, and the other selected shapes to match.
void ResizeSelectionByHandle(HWND view, const RECT& oldFrame, const RECT& newFrame, bool proportional);
/// Scales the whole selection from one group frame into the other.
void ScaleSelectionToRect(HWND view, const RECT& oldFrame, const RECT& newFrame);

} // namespace luma
