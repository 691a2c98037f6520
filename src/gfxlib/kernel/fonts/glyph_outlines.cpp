// The outlines of characters, from the layer, the type manager or the rasteriser.
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "gfxlib/kernel/fonts/type_manager.h"
#include "gfxlib/kernel/geometry/trigonometry.h"
#include "platform/graphics/guards.h"
#include "platform/modules/glyph_contours.h"
#include "platform/system/modules.h"

using namespace platform;

using namespace gfx;

namespace {

// Collects the outline of one character at a time and gives it out through the escape functions.
// FONTESCAPE chooses the source from the font selected in the context: the rasteriser, TrueType or
// the type manager. For the last two, QOR_GLYPH_BEGIN traces the character into the shared
// gContours and the other codes read from it, so a begin has to come first, and a trace for
// another context takes the place of the earlier one. The type manager delivers its outline
// through the ATM callbacks, and nothing is asked of it until BindTypeManager has found its
// entries.
constexpr std::int64_t kFixedOne = 0x10000;

AtmFontAvailable* gFontAvailable = nullptr;
AtmGetOutline* gGetOutline = nullptr;
GlyphContours gContours;

POINT Rounded(const QorFixedPoint& point) {
    // Coordinates carry 16 fraction bits, so 0x30000 becomes 3.
    return {int(DivideRounded(point.x, kFixedOne)), int(DivideRounded(point.y, kFixedOne))};
}

/// The average width of the context's font when it is neither narrowed nor widened.
int NaturalWidth(HDC dc) {
    LOGFONT font = GetObject(GetCurrentFont(dc)).value_or(LOGFONT());
    // A width of zero leaves the choice to GDI, so the current metrics are already the natural
    // ones. The exchange also clears the width in the copy, from which the font below is made.
    if (std::exchange(font.lfWidth, 0) == 0) return GetTextMetrics(dc).tmAveCharWidth;
    // Stays selected until the return value has been measured.
    const ScopedSelect natural(dc, CreateFontIndirect(font));
    return GetTextMetrics(dc).tmAveCharWidth;
}

bool TraceWithTypeManager(HDC dc, BYTE character) {
    const TEXTMETRIC metrics = GetTextMetrics(dc);
    // The height without internal leading, in 16.16 fixed point. It is kept in 64 bits because it
    // is multiplied by a width next: 300 * 150 * 0x10000 is already past 32 bits.
    const std::int64_t em = (metrics.tmHeight - metrics.tmInternalLeading) * kFixedOne;
    // The horizontal scale follows the stretch of the font: an em of 20 with an average width of
    // 10 against a natural 8 gives 25. The lower bound of 1 keeps a zero width from dividing, and
    // the negative vertical scale turns the y axis over.
    const AtmMatrix matrix{.a = Clamp32(em * metrics.tmAveCharWidth / std::max(NaturalWidth(dc), 1)),
                           .d = Clamp32(-em)};
    // Starts afresh, dropping the previous character; height less descent is the ascent, which
    // places the baseline.
    gContours = GlyphContours(metrics.tmHeight - metrics.tmDescent);
    return gGetOutline(dc, character, &matrix, ATMMOVETO, ATMLINETO, ATMCURVETO, ATMCLOSEPATH, &gContours) != 0;
}

// Gives 0 for null contours without running the action, and 1 once the action has run.
template <class Action> int AddTo(void* contours, Action action) {
    return contours && Guarded([&] {
               action(*static_cast<GlyphContours*>(contours));
               return true;
           });
}

} // namespace

void gfx::BindTypeManager() {
    const auto find = [module = GetModuleHandle("ATM")](const char* name) { return GetProcAddress(module, name); };
    // Every listed name must resolve before either pointer is set, so a partial type manager
    // leaves both null.
    if (!std::ranges::all_of(kAtmEntryNames, find)) return;
    gFontAvailable = reinterpret_cast<AtmFontAvailable*>(find("ATMFontAvailable"));
    gGetOutline = reinterpret_cast<AtmGetOutline*>(find("ATMGetOutline"));
}

bool gfx::IsTypeManagerFont(const LOGFONT& font) {
    int fromOutline = 0;
    return gFontAvailable && gFontAvailable(font.lfFaceName.c_str(), font.lfWeight, font.lfItalic, font.lfUnderline,
                                            font.lfStrikeOut, &fromOutline);
}

int32_t FONTESCAPE(QorDC dc, int code, int value, int second, int third, QorPoint* points) {
    return Guarded([&] {
        // This has to be asked first: while an outline font is selected, the context itself holds
        // the device's default font, and the metrics tested next would describe that one.
        if (const RealisedFont* outline = OutlineFontOf(dc))
            return Rasteriser().escape(dc, outline->instance, code, value, second, third, points);
        if (GetTextMetrics(dc).tmPitchAndFamily & TMPF_TRUETYPE)
            return TRUETYPEFONTESCAPE(dc, code, value, second, third, points);
        return ATMFONTESCAPE(dc, 0, code, value, second, third, points);
    });
}

int32_t TRUETYPEFONTESCAPE(QorDC dc, int code, int character, int, int, QorPoint* points) {
    if (code != QOR_GLYPH_BEGIN) return gContours.Escape(code, points);
    return Guarded([&] { return gContours.Trace(dc, BYTE(character)); });
}

int32_t ATMFONTESCAPE(QorDC dc, int, int code, int character, int, int, QorPoint* points) {
    // Comes before the code is looked at, so reading back an outline also needs the type manager
    // and a valid context.
    if (!gGetOutline || !IsValidDC(dc)) return 0;
    if (code != QOR_GLYPH_BEGIN) return gContours.Escape(code, points);
    return Guarded([&] { return TraceWithTypeManager(dc, BYTE(character)); });
}

int ATMMOVETO(const QorFixedPoint* point, void* contours) {
    return point && AddTo(contours, [&](GlyphContours& outline) { outline.MoveTo(Rounded(*point)); });
}

int ATMLINETO(const QorFixedPoint* point, void* contours) {
    return point && AddTo(contours, [&](GlyphContours& outline) { outline.LineTo(Rounded(*point)); });
}

int ATMCURVETO(const QorFixedPoint* first, const QorFixedPoint* second, const QorFixedPoint* end, void* contours) {
    if (!first || !second || !end) return 0;
    return AddTo(contours,
                 [&](GlyphContours& outline) { outline.CurveTo(Rounded(*first), Rounded(*second), Rounded(*end)); });
}

int ATMCLOSEPATH(void* contours) {
    return AddTo(contours, [](GlyphContours& outline) { outline.Close(); });
}
