// The program's small window classes.
#pragma once

#include "platform/windows/window.h"
#include "shell/controls/align_squares.h"
#include "shell/util/messages.h"

#include <string_view>

namespace luma {

using platform::HWND;

// ---- A "Button" or "Static" whose text is "~name" shows the bitmap of that name, and sizes itself to it.

/// Registers those two, the gauge and the slider.
void RegisterCustomControls();
/// Changes the picture of such a control; false when there is no bitmap of that name.
bool SetControlBitmap(HWND control, std::string_view name);

// ---- Gauge: a percentage bar. Slider: eleven steps; it sends WM_COMMAND with the position as notification code.

inline constexpr char kGaugeClass[] = "gauge";
inline constexpr char kSliderClass[] = "slider";
inline constexpr int kSliderMaximum = 10;

bool RegisterSliderClass();
void SetGaugeValue(HWND gauge, int percent);
void SetSliderPosition(HWND slider, int position);
int GetSliderPosition(HWND slider);

// ---- Spin button: steps the number in its buddy, the control whose id is one above its own. It runs from 1 to 99.

inline constexpr char kSpinClass[] = "KVR:PLX:S";
/// The notification code of WM_COMMAND while the pointer moves over a spin button.
inline constexpr int kSpinHover = 10;

bool RegisterSpinClass();
void InitSpin(HWND spin, int value, int minimum, int maximum, int repeatMilliseconds);

// ---- Align box: nine squares, 0 top left to 8 bottom right. It sends WM_COMMAND when the user has chosen one.

inline constexpr char kAlignBoxClass[] = "KVR:PLX:AB";
inline constexpr int kAlignBoxMixed = 100;

bool RegisterAlignBoxClass();
int GetAlignBoxValue(HWND box);
void SetAlignBoxValue(HWND box, int value);

// ---- Scroller: carries a window scroll bar, and passes its messages to the parent like a scroll-bar control.

inline constexpr char kScrollerClass[] = "IPSCROLLER";

bool RegisterScrollerClass();

} // namespace luma
