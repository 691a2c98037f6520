// Drawing and measuring text: through the rasteriser when an outline font is selected, else through the layer.
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "platform/graphics/dc.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Picks one of two text engines for each request: OutlineFontOf finds out whether the context has
// an outline font, and a null answer sends the call to the platform layer instead of the
// rasteriser. Text arrives as a pointer and a length, and TextAt turns a null pointer or a length
// of zero or less into an empty view, so both engines get the same input. CurrentMetrics and
// TextExtent hold the choice for measuring, and the exported measuring calls wrap them, check
// their output pointer first and narrow the result for the caller.
AnsiView TextAt(const char* text, int length) {
    return text && length > 0 ? AnsiView(text, length) : AnsiView();
}

} // namespace

TEXTMETRIC gfx::CurrentMetrics(HDC dc) {
    const RealisedFont* outline = OutlineFontOf(dc);
    if (!outline) return GetTextMetrics(dc);
    TEXTMETRIC metrics = outline->instance.metrics;
    // This replaces the whole byte in the local copy, family bits included. Despite its name,
    // TMPF_FIXED_PITCH set means variable pitch.
    metrics.tmPitchAndFamily = TMPF_FIXED_PITCH | TMPF_VECTOR;
    return metrics;
}

SIZE gfx::TextExtent(HDC dc, AnsiView text) {
    const RealisedFont* outline = OutlineFontOf(dc);
    return outline ? Rasteriser().textExtent(dc, outline->instance, text) : GetTextExtent(dc, text);
}

QorBool TEXTOUT(QorDC dc, int x, int y, const char* text, int length) {
    return Guarded([&] {
        const RealisedFont* outline = OutlineFontOf(dc);
        return outline ? Rasteriser().textOut(dc, outline->instance, x, y, TextAt(text, length))
                       : TextOut(dc, x, y, TextAt(text, length));
    });
}
QOR_ALIAS(TEXTOUT_, TEXTOUT);

QorBool EXTTEXTOUT(QorDC dc, int x, int y, unsigned options, const QorRect* rect, const char* text, int length,
                   const int16_t* advances) {
    return Guarded([&] {
        const AnsiView characters = TextAt(text, length);
        // A null `advances` gives an empty range, hence no steps. Otherwise the caller's array
        // must hold one entry for each character left after TextAt.
        const std::vector<int> steps(advances, advances + (advances ? characters.size() : 0));
        const RECT wide = rect ? Widen(*rect) : RECT();
        const RECT* box = rect ? &wide : nullptr;
        const RealisedFont* outline = OutlineFontOf(dc);
        return outline ? Rasteriser().extTextOut(dc, outline->instance, x, y, options, box, characters, steps)
                       : ExtTextOut(dc, x, y, options, box, characters, steps);
    });
}
QOR_ALIAS(EXTTEXTOUT_, EXTTEXTOUT);

QorBool GETTEXTEXTENTPOINT(QorDC dc, const char* text, int length, QorSize* size) {
    if (!size || !IsValidDC(dc)) return false;
    return Guarded([&] {
        const SIZE extent = TextExtent(dc, TextAt(text, length));
        *size = {Narrow(extent.cx), Narrow(extent.cy)};
        return true;
    });
}
QOR_ALIAS(GETTEXTEXTENTPOINT_, GETTEXTEXTENTPOINT);

QorBool GETCHARWIDTH(QorDC dc, unsigned first, unsigned last, int16_t* widths) {
    // Characters are single bytes. The upper limit also keeps `last - first + 1` from wrapping
    // round.
    if (!widths || first > last || last > UINT8_MAX) return false;
    return Guarded([&] {
        const RealisedFont* outline = OutlineFontOf(dc);
        const std::vector<int> found = outline ? Rasteriser().charWidths(dc, outline->instance, int(first), int(last))
                                               : GetCharWidth(dc, int(first), int(last));
        // The count is checked before the first write, so a refusal leaves the caller's array as
        // it was. For 65 to 90 exactly 26 widths must come back.
        if (found.size() != last - first + 1) return false;
        for (const int width : found) *widths++ = Narrow(width);
        return true;
    });
}
QOR_ALIAS(GETCHARWIDTH_, GETCHARWIDTH);

QorBool GETTEXTMETRICS(QorDC dc, QorTextMetric* metrics) {
    if (!metrics || !IsValidDC(dc)) return false;
    return Guarded([&] {
        *metrics = ForCaller(CurrentMetrics(dc));
        return true;
    });
}
QOR_ALIAS(GETTEXTMETRICS_, GETTEXTMETRICS);

void GETTEXTFACE(QorDC dc, int size, char* buffer) {
    Guarded([&] {
        const RealisedFont* outline = OutlineFontOf(dc);
        CopyOut(AnsiView(outline ? outline->face->name : ToAnsi(GetTextFace(dc))), buffer, size);
    });
}
QOR_ALIAS(GETTEXTFACE_, GETTEXTFACE);
