// The palettes that drop down from toolbar buttons.
#pragma once

#include "shell/controls/button_bar.h"

namespace luma {

using platform::DRAWITEMSTRUCT;

// Each drops its picker under the button and applies the choice to the active chart.
void OpenLineStylePicker();
void OpenBorderPicker();
void OpenFillPicker();
void OpenDividerPicker();
void OpenLineToolPicker();

/// For the frame's WM_DRAWITEM; false when the item is no picker's cell.
bool DrawPickerCell(const DRAWITEMSTRUCT& item);
void InvalidatePickers();
void DestroyPickers();

/// The codes by which the setters know a style and width. An unknown code leaves a picker without a current cell.
int LineStylePickerCode(int style, int width);
int BorderPickerCode(int style, int width);
void SetLineStylePickerValue(int code);
void SetBorderPickerValue(int code);
void SetFillPickerValue(int pattern);

/// What the Line Ends dialog starts with. The setters keep a value for which they are given kKeepPickerValue.
inline constexpr int kKeepPickerValue = 255;
void SetLineEndPickerValue(int endKind);
void SetLineStartPickerValue(int startKind, int endSize);
int GetLineStartPickerValue();
int GetLineEndPickerValue();
int GetLineEndSizeValue();

/// Take the active chart's default attributes.
void SyncLinePickersFromChart();
void SyncFillPickersFromChart();

} // namespace luma
