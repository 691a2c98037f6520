// The samples shown in the Text and Line Ends dialogs.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::HWND;

struct TextFormat;

/// As a shape, size or choice of ends: the selection disagrees, so no sample is drawn.
inline constexpr BYTE kMixedLineEnds = 0xFE;

/// Redraws the dialog's sample from its face, size, style and Opaque controls.
void RefreshTextStylePreview(HWND dialog);
void DrawTextStyleSample(HWND control, const TextFormat& format, bool opaque);

/// `which`: 0 no ends, 1 the last, 2 both, 3 the first.
void RefreshLineEndsPreview(HWND dialog, BYTE startShape, BYTE endShape, BYTE size, BYTE which);
void DrawLineEndsSample(HWND control, BYTE startShape, BYTE endShape, BYTE size, BYTE which);

} // namespace luma
