// A grid of colours to pick from. It sends its parent WM_COMMAND with BN_CLICKED after a click.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::COLORREF, platform::DWORD, platform::HWND, platform::SIZE;

inline constexpr const char* kColorBarClass = "KVR:PLX:CB";

/// Styles of the control. Without one it shows the program's palette.
inline constexpr DWORD kColorBarPageColors = 0x0002;

inline constexpr int kPaletteBarColumns = 10;
inline constexpr int kPaletteBarRows = 15;

/// The WM_COMMAND code sent for every move of the pointer over the bar.
inline constexpr int kColorBarHover = 10;

bool RegisterColorBarClass();
/// White when no cell is current.
COLORREF GetColorBarColor(HWND bar);
/// Marks the first shown cell of that colour, or none.
void SelectColorBarColor(HWND bar, std::optional<COLORREF> color);

/// The size of a bar of the program's palette that shows that many rows, and making it do so.
SIZE PaletteBarSize(int rows);
void SetPaletteBarRows(HWND bar, int rows);

} // namespace luma
