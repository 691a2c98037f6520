// Filling and reading the controls of the Text dialog, whose ids are those of TextControl.
#pragma once

#include "text/format/text_toolbar.h"

namespace luma {

using platform::Flags, platform::HWND;

void FillTextDialog(HWND dialog, const TextFormatRequest& request, bool opaque);
void FillTextDlgFromDefaults(HWND dialog);
/// Does nothing unless the active editor has a selection.
void FillTextDialogFromEditor(HWND dialog);
/// From the selected shapes; false when they have no text.
bool GatherSelectionTextFormat(const Chart& chart, HWND dialog);

/// Both change the fields of `format` that the dialog settles, and say which those are.
Flags<FormatField> ReadTextDlgFormat(HWND dialog, TextFormat& format);

} // namespace luma
