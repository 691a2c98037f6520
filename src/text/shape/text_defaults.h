// The format, opacity and alignment that new text starts with. Without an active chart nothing is changed.
#pragma once

#include "text/model/text_layout.h"

namespace luma {

using platform::HWND;

struct ChartSettings;

void ApplyTextToolbarToDefaults();
/// Stores the Text dialog's font and opacity, and the toolbar's alignment, which it returns.
int ApplyTextDialogDefaults(HWND dialog);

void SetDefaultTextAlignment(int index);
/// Takes the index from the toolbar's alignment box, and returns it.
int StoreToolbarTextAlignment();

/// The alignment and opacity of a new text.
TextLayoutWord GetTextAlignSpec(const ChartSettings& settings);

} // namespace luma
