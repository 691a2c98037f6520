// Small drawing routines, and the colours of the program's 3-D controls.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace luma {

using platform::COLORREF, platform::GetBValue, platform::GetGValue, platform::GetRValue, platform::HBITMAP,
    platform::HDC, platform::HGLOBAL, platform::POINT, platform::RECT, platform::RGB, platform::SIZE;

inline constexpr COLORREF kLightGrey = RGB(192, 192, 192);
inline constexpr COLORREF kDarkGrey = RGB(128, 128, 128);

/// Whether black would be hard to see on it.
constexpr bool IsDarkColor(COLORREF color) {
    return (30 * GetRValue(color) + 59 * GetGValue(color) + 11 * GetBValue(color)) / 256 < 46;
}

/// How colours meet the system palette.
struct PaletteState {
    bool usePaletteColors = true; ///< Off while a metafile is recorded, so that it holds plain colours.
    bool changed = false;         ///< Another program has changed the system palette.
    bool repaintPending = false;  ///< Something was painted while it was changed.
};
/// Program-wide, because the system palette is shared with every other program: the message loop notes its changes,
/// and every window that paints, and every recording of a metafile, depends on them.
inline PaletteState gPaletteState;

/// The colour as the device wants it: palette-relative where there is a palette.
COLORREF DeviceColorRef(HDC dc, COLORREF color);
/// One inch in the context's logical units.
SIZE GetLogicalInch(HDC dc);

void DrawPolyline(HDC dc, std::span<const POINT> points, bool close);
void FillRectOpaque(HDC dc, const RECT& rect, COLORREF color);

/// A one-pixel frame just inside `rect`.
void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
/// A two-pixel sunken frame just inside `rect`.
void DrawSunkenFrame(HDC dc, const RECT& rect);

} // namespace luma
