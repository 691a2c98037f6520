// Drawing objects: pens, brushes, fonts, palettes and regions. (Bitmaps are made in bitmap.h.)
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace platform {

// ---- Pens and brushes

inline constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
                     PS_INSIDEFRAME = 6;
inline constexpr int BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5;
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                     HS_DIAGCROSS = 5;

struct LOGPEN {
    int lopnStyle = PS_SOLID;
    POINT lopnWidth{}; ///< Only x counts. 0 is one pixel; a pen wider than one pixel is solid, with round ends.
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    int lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    int lbHatch = 0; ///< HS_*, or for BS_PATTERN the value of a bitmap handle.
};

[[nodiscard]] HPEN CreatePen(int style, int width, COLORREF color);
[[nodiscard]] HPEN CreatePenIndirect(const LOGPEN& pen);
[[nodiscard]] HBRUSH CreateSolidBrush(COLORREF color);
[[nodiscard]] HBRUSH CreateHatchBrush(int hatch, COLORREF color);
/// Copies the bitmap's top-left 8 x 8 pixels. A monochrome pattern paints 0 in the text colour, 1 in the background's.
[[nodiscard]] HBRUSH CreatePatternBrush(HBITMAP bitmap);
[[nodiscard]] HBRUSH CreateDIBPatternBrush(ByteView packedDib);
[[nodiscard]] HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);

// ---- Fonts

inline constexpr int FW_DONTCARE = 0, FW_LIGHT = 300, FW_NORMAL = 400, FW_SEMIBOLD = 600, FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
                      OEM_CHARSET = 255;
inline constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
                      FF_DECORATIVE = 0x50;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0, OUT_TT_PRECIS = 4, CLIP_DEFAULT_PRECIS = 0, CLIP_LH_ANGLES = 0x10;
inline constexpr BYTE DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2;
inline constexpr int LF_FACESIZE = 32; ///< Bytes of a face name in stored records.

struct LOGFONT {
    int lfHeight = 0;     ///< Logical units: negative is the em, positive the cell, 0 a default.
    int lfWidth = 0;      ///< Average character width; 0 keeps the face's proportions.
    int lfEscapement = 0; ///< Tenths of a degree, anticlockwise.
    int lfOrientation = 0;
    int lfWeight = FW_DONTCARE;
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    std::string lfFaceName{}; ///< UTF-8. A face that is not installed is replaced by the nearest that is.

    bool operator==(const LOGFONT&) const = default;
};

[[nodiscard]] HFONT CreateFontIndirect(const LOGFONT& font);

// ---- Palettes. They only give meaning to colours of the form 0x01000000 + index; real devices have true colour.

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;

    bool operator==(const PALETTEENTRY&) const = default;
};

[[nodiscard]] HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool background = false);
/// The number of entries that changed on the device: always 0.
int RealizePalette(HDC dc);
std::vector<PALETTEENTRY> GetPaletteEntries(HPALETTE palette);
int SetPaletteEntries(HPALETTE palette, int first, std::span<const PALETTEENTRY> entries);
/// Empty unless the device has a palette.
std::vector<PALETTEENTRY> GetSystemPaletteEntries(HDC dc);
/// The plain RGB colour that the device shows for `color`: black or white on a monochrome bitmap.
COLORREF GetNearestColor(HDC dc, COLORREF color);

// ---- Stock objects. Deleting one does nothing.

enum StockBrush { WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, HOLLOW_BRUSH = 5 };
enum StockPen { WHITE_PEN = 6, BLACK_PEN, NULL_PEN };
enum StockFont {
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT,
    ANSI_VAR_FONT,
    SYSTEM_FONT,
    DEVICE_DEFAULT_FONT,
    SYSTEM_FIXED_FONT = 16
};
enum StockPalette { DEFAULT_PALETTE = 15 };

HBRUSH GetStockObject(StockBrush which);
HPEN GetStockObject(StockPen which);
HFONT GetStockObject(StockFont which);
HPALETTE GetStockObject(StockPalette which);

// ---- Selecting, asking and deleting

/// Returns the object that was selected before, or null (changing nothing) for a stale handle.
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
/// Memory contexts only.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

HPEN GetCurrentPen(HDC dc);
HBRUSH GetCurrentBrush(HDC dc);
HFONT GetCurrentFont(HDC dc);
HBITMAP GetCurrentBitmap(HDC dc);
HPALETTE GetCurrentPalette(HDC dc);

std::optional<LOGPEN> GetObject(HPEN pen);
std::optional<LOGBRUSH> GetObject(HBRUSH brush);
std::optional<LOGFONT> GetObject(HFONT font);

/// A context that has the object selected goes on drawing with it until another is selected.
bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HFONT font);
bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HPALETTE palette);

/// How many contexts and objects exist, stock objects apart: for finding leaks.
int CountGraphicsHandles();

} // namespace platform
