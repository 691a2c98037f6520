// A window's own scroll bars (WS_HSCROLL, WS_VSCROLL) and "ScrollBar" controls.
#pragma once

#include "platform/base/types.h"

namespace platform {

// Which bar
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;

// wParam of WM_HSCROLL and WM_VSCROLL. A bar moves only when its owner answers with SetScrollPos.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr DWORD SBS_HORZ = 0;
inline constexpr DWORD SBS_VERT = 1;

/// Returns the previous position.
int SetScrollPos(HWND window, int bar, int position, bool redraw = true);
int GetScrollPos(HWND window, int bar);
void SetScrollRange(HWND window, int bar, int min, int max, bool redraw = true);
/// How many positions are in view, which sizes the thumb. Without it the thumb is a tenth of the range.
void SetScrollPage(HWND window, int bar, int page);

} // namespace platform
