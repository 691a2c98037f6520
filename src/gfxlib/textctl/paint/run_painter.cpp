// Boxes, text origins and embedded symbols of a text block on its output context.
#include "gfxlib/textctl/paint/run_painter.h"

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/layout/paragraph_layout.h"
#include "platform/graphics/guards.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/primitives.h"
#include "qor/qorlib/symbol_drawing.h"

using namespace platform;

using namespace qor;

namespace gfx {

// Turns the box before moving it, so that the origin is not turned along. The block's own angle is
// not applied here.
RECT ShownBox(const TextLayoutContext& context, const RECT& box) {
    return Moved(context.Has(TXT_VERTICAL) ? TurnedVertical(box) : box, context.origin);
}

RECT ShownBounds(const TextLayoutContext& context, const RECT& box, int runAngle) {
    QorRect bounds = Narrow(BoundsOf(TurnedCorners(ShownBox(context, box), context.blockAngle + runAngle)));
    if (GETROTATIONANGLE(context.dc) != 0) GETRECTBOUNDS(context.dc, &bounds, &bounds);
    return Widen(bounds);
}

void FillBox(const TextLayoutContext& context, const RECT& box, COLORREF color, int runAngle) {
    const RECT shown = ShownBox(context, box);
    const ScopedSelect brush(context.dc, CreateSolidBrush(color));
    const ScopedUse pen(context.dc, GetStockObject(NULL_PEN));
    if (const int angle = ADDANGLES(context.blockAngle, runAngle); angle != 0) {
        std::array<QorPoint, 4> corners{};
        NarrowPoints(TurnedCorners(shown, angle), corners.data());
        POLYGON(context.dc, corners.data(), int(corners.size()));
    } else {
        const SIZE pixel = DeviceSizeToLogical(context.dc, {1, 1});
        // A rectangle drawn with a null pen comes out one pixel short at the right and bottom,
        // which the added pixel makes up for.
        RECTANGLE(context.dc, shown.left, shown.top, shown.right + pixel.cx, shown.bottom + pixel.cy);
    }
}

POINT TextOrigin(const TextLayoutContext& context, const RECT& box, const RunMetrics& metrics) {
    const POINT corner = ShownBox(context, RectAt(box.TopLeft(), {box.Width(), metrics.height})).TopLeft();
    if (context.dc == context.formatDC) return corner;
    // Brings the baselines together: a format ascent of 20 against an output ascent of 18 moves
    // the text by 2 in y, or by -2 in x when it is vertical.
    const int correction = CurrentMetrics(context.formatDC).tmAscent - CurrentMetrics(context.dc).tmAscent;
    return corner + (context.Has(TXT_VERTICAL) ? POINT{-correction, 0} : POINT{0, correction});
}

bool DrawEmbeddedSymbol(const TextLayoutContext& context, SymbolHandle symbol, POINT corner, TextOutputProc output) {
    SymbolSlot* slot = FindSlot(symbol);
    // A symbol that can't be found counts as drawn, so that painting the block goes on.
    if (!slot) return true;
    const HDC dc = context.dc;
    const RECT bounds = Widen(slot->bounds);
    MoveSlot(*slot, ShownBox(context, RectAt(corner, bounds.Size())).TopLeft() - bounds.TopLeft());

    // The symbol itself is turned by the context's angle and then drawn with that angle at 0. On
    // return `turnBack` turns it by the negative angle and gives the context its own angle again.
    const int angle = GETROTATIONANGLE(dc);
    if (angle != 0) ROTATESYM(symbol, dc);
    const ScopeExit turnBack([&] {
        if (angle == 0) return;
        SETROTATIONANGLE(dc, ADDANGLES(0, -angle));
        ROTATESYM(symbol, dc);
        SETROTATIONANGLE(dc, angle);
    });
    SETROTATIONANGLE(dc, 0);
    // Setting the current values again changes nothing yet, but has them restored on return if
    // drawing the symbol alters them.
    const ScopedMode<COLORREF> color(dc, SETTEXTCOLOR, GetTextColor(dc)), background(dc, SetBkColor, GetBkColor(dc));
    const ScopedMode<int> backgroundMode(dc, SetBkMode, GetBkMode(dc));
    SETFONTSPACING(dc, 0, 0);
    // Null text, with the symbol in the place of the font, tells the output procedure that this is
    // a symbol.
    if (output) return output(dc, 0, 0, nullptr, 0, false, UnpackPointer<const FontSpec>(symbol), 0);
    return context.Has(TXT_OUTLINE_SYMBOLS) ? OUTLINESYM(symbol, dc) : DRAWSYM(symbol, dc);
}

} // namespace gfx
