// Device contexts: making them, their capabilities, modes, coordinate mapping and clipping.
// Setters return the previous value. On a stale handle every call does nothing and returns zero or false.
#pragma once

#include <span>
#include <string_view>

#include "platform/base/types.h"

namespace platform {

struct DEVMODE;

// ---- Making contexts. GetDC and BeginPaint belong to the windows.

/// `driver` is "DISPLAY" (needs no window; draws nowhere), a registered driver (driver.h) or that of a printer.
[[nodiscard]] HDC CreateDC(std::string_view driver, std::string_view device = {}, std::string_view port = {},
                           const DEVMODE* mode = nullptr);
/// Like CreateDC, but only answers questions.
[[nodiscard]] HDC CreateIC(std::string_view driver, std::string_view device = {}, std::string_view port = {},
                           const DEVMODE* mode = nullptr);
/// A memory context with the capabilities of `like` (null: the display). It starts with a 1 x 1 monochrome bitmap.
[[nodiscard]] HDC CreateCompatibleDC(HDC like = {});
/// Deleting a printer context before EndDoc discards the job.
bool DeleteDC(HDC dc);
bool IsValidDC(HDC dc);

/// Returns the level to hand to RestoreDC, counted from 1.
int SaveDC(HDC dc);
/// A negative level counts back from the latest save.
bool RestoreDC(HDC dc, int level);

// ---- Capabilities

inline constexpr int DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
                     BITSPIXEL = 12, PLANES = 14, NUMBRUSHES = 16, NUMPENS = 18, NUMFONTS = 22, NUMCOLORS = 24,
                     CURVECAPS = 28, LINECAPS = 30, POLYGONALCAPS = 32, TEXTCAPS = 34, CLIPCAPS = 36, RASTERCAPS = 38,
                     ASPECTX = 40, ASPECTY = 42, ASPECTXY = 44, LOGPIXELSX = 88, LOGPIXELSY = 90, SIZEPALETTE = 104,
                     NUMRESERVED = 106, COLORRES = 108;
inline constexpr int DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_RASCAMERA = 3, DT_METAFILE = 5;
inline constexpr int RC_BITBLT = 0x1, RC_BANDING = 0x2, RC_SCALING = 0x4, RC_BITMAP64 = 0x8, RC_DI_BITMAP = 0x80,
                     RC_PALETTE = 0x100, RC_DIBTODEV = 0x200, RC_BIGFONT = 0x400, RC_STRETCHBLT = 0x800,
                     RC_FLOODFILL = 0x1000, RC_STRETCHDIB = 0x2000;
inline constexpr int CC_CIRCLES = 0x1, CC_PIE = 0x2, CC_CHORD = 0x4, CC_ELLIPSES = 0x8, CC_WIDE = 0x10,
                     CC_STYLED = 0x20, CC_WIDESTYLED = 0x40, CC_INTERIORS = 0x80, CC_ROUNDRECT = 0x100;
inline constexpr int LC_POLYLINE = 0x2, LC_WIDE = 0x10, LC_STYLED = 0x20, LC_WIDESTYLED = 0x40, LC_INTERIORS = 0x80;
inline constexpr int PC_POLYGON = 0x1, PC_RECTANGLE = 0x2, PC_WINDPOLYGON = 0x4, PC_SCANLINE = 0x8, PC_WIDE = 0x10,
                     PC_STYLED = 0x20, PC_WIDESTYLED = 0x40, PC_INTERIORS = 0x80;
inline constexpr int TC_OP_CHARACTER = 0x1, TC_OP_STROKE = 0x2, TC_CP_STROKE = 0x4, TC_CR_90 = 0x8, TC_CR_ANY = 0x10,
                     TC_SF_X_YINDEP = 0x20, TC_SA_DOUBLE = 0x40, TC_SA_INTEGER = 0x80, TC_SA_CONTIN = 0x100,
                     TC_IA_ABLE = 0x400, TC_UA_ABLE = 0x800, TC_SO_ABLE = 0x1000, TC_VA_ABLE = 0x4000;

/// The display has 96 pixels to the inch and 32 bits to the pixel; NUMCOLORS is -1 on true colour.
int GetDeviceCaps(HDC dc, int index);

// ---- Modes

inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
inline constexpr int ALTERNATE = 1, WINDING = 2;
inline constexpr int ABSOLUTE = 1, RELATIVE = 2;
inline constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3;
inline constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
                     R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
                     R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;

COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mix);
int GetROP2(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
/// Only a stored flag: no call reads it.
int SetRelAbs(HDC dc, int mode);
int GetRelAbs(HDC dc);
/// Where patterns and hatches start, in device pixels.
POINT SetBrushOrg(HDC dc, int x, int y);
POINT GetBrushOrg(HDC dc);

/// Smooths the slopes and curves of solid pens, and the solid fills that they outline. Off by default; it has no
/// effect on monochrome bitmaps, with a mix other than R2_COPYPEN, or on a fill without a pen. A smoothed figure may
/// touch one pixel more all round. SaveDC saves it.
bool SetSmoothing(HDC dc, bool on);

// ---- Mapping. Results are rounded to nearest; a zero extent is refused and changes nothing.

inline constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
                     MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
POINT SetWindowOrg(HDC dc, int x, int y);
POINT GetWindowOrg(HDC dc);
POINT OffsetWindowOrg(HDC dc, int dx, int dy);
POINT SetViewportOrg(HDC dc, int x, int y);
POINT GetViewportOrg(HDC dc);
POINT OffsetViewportOrg(HDC dc, int dx, int dy);
/// Extents change only in MM_ISOTROPIC (which shrinks the viewport to keep units square) and MM_ANISOTROPIC.
SIZE SetWindowExt(HDC dc, int cx, int cy);
SIZE GetWindowExt(HDC dc);
SIZE ScaleWindowExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom);
SIZE SetViewportExt(HDC dc, int cx, int cy);
SIZE GetViewportExt(HDC dc);
SIZE ScaleViewportExt(HDC dc, int xNum, int xDenom, int yNum, int yDenom);

/// Convert in place. A rectangle's two corners are converted as points, and not put in order.
bool LPtoDP(HDC dc, std::span<POINT> points);
bool LPtoDP(HDC dc, POINT& point);
bool LPtoDP(HDC dc, RECT& rect);
bool DPtoLP(HDC dc, std::span<POINT> points);
bool DPtoLP(HDC dc, POINT& point);
bool DPtoLP(HDC dc, RECT& rect);

// ---- Clipping. Rectangles and points are logical, regions are in device pixels.

inline constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, const RECT& rect);
int ExcludeClipRect(HDC dc, const RECT& rect);
int OffsetClipRgn(HDC dc, int dx, int dy);
/// The bounds of what can be drawn on, and the kind of that region.
int GetClipBox(HDC dc, RECT& box);
RECT GetClipBox(HDC dc);
bool RectVisible(HDC dc, const RECT& rect);

} // namespace platform
