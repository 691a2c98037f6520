// The control of the Effects dialog that shows a copy of a shape or line with the effect being chosen.
#pragma once

#include "chart/dialogs/effects_dialog.h"

namespace luma {

using platform::HWND;

struct ChartObject;

inline constexpr char kEffectsPreviewClass[] = "KVR:PLX:SP1";

/// `model` is an object of the active chart, and must outlive the control; null shows nothing.
void ShowEffectsPreview(HWND preview, const ChartObject* model, const EffectChoice& choice);

} // namespace luma
