// Measuring and drawing text with the context's font. Each call takes UTF-8 or, as AnsiView, Windows-1252.
//
// Metrics are unhinted, so they scale linearly and do not depend on the device; there is no kerning and there are no
// ligatures. A string's extent is the sum of its characters' whole-unit widths.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ansi.h"
#include "platform/base/types.h"
#include "platform/graphics/objects.h"

namespace platform {

inline constexpr BYTE TMPF_FIXED_PITCH = 0x1; ///< Set when the pitch is variable.
inline constexpr BYTE TMPF_VECTOR = 0x2, TMPF_TRUETYPE = 0x4, TMPF_DEVICE = 0x8;

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    bool tmItalic = false;
    bool tmUnderlined = false;
    bool tmStruckOut = false;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 0;
    int tmDigitizedAspectY = 0;
};

TEXTMETRIC GetTextMetrics(HDC dc);
/// The face asked for when it is installed or has a stand-in ("Arial", "Helv"...), else the one used in its place.
std::string GetTextFace(HDC dc);
/// The widths of the Windows-1252 characters `first` to `last`.
std::vector<int> GetCharWidth(HDC dc, int first, int last);
SIZE GetTextExtent(HDC dc, std::string_view text);
SIZE GetTextExtent(HDC dc, AnsiView text);

inline constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
                      TA_BOTTOM = 8, TA_BASELINE = 24;

UINT SetTextAlign(HDC dc, UINT alignment);
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
/// Spreads `extra` units over the next `breakCount` spaces of each string; (0, 0) ends that.
bool SetTextJustification(HDC dc, int extra, int breakCount);

inline constexpr UINT ETO_OPAQUE = 2, ETO_CLIPPED = 4;

bool TextOut(HDC dc, int x, int y, std::string_view text);
bool TextOut(HDC dc, int x, int y, AnsiView text);
/// `advances`, when given, holds the distance from each character to the next. ETO_OPAQUE fills `rect` with the
/// background colour, also for an empty string.
bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                std::span<const int> advances = {});
bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, AnsiView text,
                std::span<const int> advances = {});

inline constexpr UINT DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                      DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                      DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800;

/// Returns the text's height. With DT_CALCRECT nothing is drawn, and `rect` is fitted to the text.
int DrawText(HDC dc, std::string_view text, RECT& rect, UINT format);
int DrawText(HDC dc, AnsiView text, RECT& rect, UINT format);
int DrawText(HDC dc, std::string_view text, const RECT& rect, UINT format);
int DrawText(HDC dc, AnsiView text, const RECT& rect, UINT format);

inline constexpr int RASTER_FONTTYPE = 1, DEVICE_FONTTYPE = 2, TRUETYPE_FONTTYPE = 4;

struct EnumeratedFont {
    LOGFONT font;
    TEXTMETRIC metrics;
    int type = 0;
};

/// One entry for each face, sorted by name; or, given a face, one for each of its styles. All are scalable. "Arial",
/// "Times New Roman" and "Courier New" are always there, and so is the vector face "Modern" (type 0, OEM_CHARSET).
std::vector<EnumeratedFont> EnumFonts(HDC dc, std::string_view face = {});

/// A closed contour of lines and quadratic curves, in device pixels from the glyph's origin, y upwards.
struct GlyphContour {
    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Segment {
        std::optional<Point> control; ///< Nothing for a straight line.
        Point end;
    };
    Point start;
    std::vector<Segment> segments;
};

struct GlyphOutline {
    std::vector<GlyphContour> contours;
    double advance = 0;
};

/// The upright outline of a Windows-1252 character at the font's size on the device.
std::optional<GlyphOutline> GetGlyphOutline(HDC dc, BYTE character);

} // namespace platform
