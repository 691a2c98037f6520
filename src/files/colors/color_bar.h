// A grid of colours to pick from. It sends its parent WM_COMMAND with BN_CLICKED after a click.
#pragma once

#include "shell/util/base.h"

namespace luma {

inline constexpr const char* kColorBarClass = "KVR:PLX:CB";

/// Styles of the control. Without one it shows the program's palette.
inline constexpr DWORD kColorBarPageColors = 0x0002;

/// The WM_COMMAND code sent for every move of the pointer over the bar.
inline constexpr int kColorBarHover = 10;

bool RegisterColorBarClass();
/// White when no cell is current.
COLORREF GetColorBarColor(HWND bar);
/// Marks the first shown cell of that colour, or none.
void SelectColorBarColor(HWND bar, COLORREF color);
/// Shows that many rows, keeping the size of the cells.
void SetColorBarRows(HWND bar, int rows);
/// The size of the bar's window when it shows that many rows.
SIZE GetColorBarSize(HWND bar, int rows);

} // namespace luma
