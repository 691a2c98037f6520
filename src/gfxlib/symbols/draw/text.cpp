// Drawing labels, text blocks and the text of dimension lines.
#include "platform/graphics/text.h"
#include "gfxlib/kernel/fonts/font_records.h"
#include "gfxlib/kernel/fonts/inventory.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "gfxlib/symbols/draw/figures.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

/// Text that is no higher than this part of an inch cannot be read.
constexpr int kGreekingDivisor = 32;
// Masks for `endStyles`: the high four bits style the start of a line, the low four its end.
// DrawDimensionLine passes one to each half, so no end is drawn where the line breaks for the
// text.
constexpr int kStartStyleBits = 0xF0, kEndStyleBits = 0x0F;

// The height goes in negated. DrawLabel later replaces it by a positive cell height when it fits
// the text to another context's metrics.
IndexFont FontOf(const SymbolSlot& slot) {
    return {.index = slot.label.font,
            .height = -slot.label.height,
            .width = slot.label.width,
            .style = unsigned(slot.flags & SYM_FONT_STYLE),
            .escapement = slot.label.escapement};
}

/// A font of the context's cache and a label's leading, for a scope.
class ScopedLabelFont {
public:
    ScopedLabelFont(HDC dc, const SymbolSlot& slot, const IndexFont& font)
        : m_font(dc, GetCachedIndexFont(dc, font)), m_leading(dc, SETEXTRALEADING, slot.label.extraLeading) {}

private:
    // Declared before the leading, so the font is selected first and, as members go in reverse
    // order, released last.
    ScopedFont m_font;
    ScopedMode<int> m_leading;
};

SIZE TextSize(HDC dc, AnsiView text) {
    // Starts at zero, so a call that fills in nothing yields an empty extent.
    QorSize size{};
    GETTEXTBOUNDS(dc, text.data(), int(text.size()), nullptr, &size);
    return {size.cx, size.cy};
}

int TextWidth(HDC dc, const IndexFont& font, AnsiView text) {
    const ScopedFont selected(dc, GetCachedIndexFont(dc, font));
    return TextExtent(dc, text).cx;
}

// Left and top add no bits, since TA_LEFT and TA_TOP are zero in GDI. A label aligned to the
// middle is placed by its baseline.
UINT TextAlignOf(BYTE alignment) {
    const int across = alignment & SYM_ALIGN_HORIZONTAL, down = alignment & SYM_ALIGN_VERTICAL;
    return (across == SYM_ALIGN_CENTRE ? TA_CENTER : 0) | (across == SYM_ALIGN_RIGHT ? TA_RIGHT : 0) |
           (down == SYM_ALIGN_MIDDLE ? TA_BASELINE : 0) | (down == SYM_ALIGN_BOTTOM ? TA_BOTTOM : 0);
}

bool IsGreeked(const DCRecord& record, const SymbolSlot& slot) {
    // The absolute value is needed because a mapping with an upward y axis gives a negative device
    // height.
    const int height = std::abs(LogicalSizeToDevice(record.dc, {0, slot.label.height}).cy);
    // At 96 pixels to the inch the limit is 96 / 32 = 3, so text 3 pixels high is still drawn as a
    // box and text 4 pixels high as letters.
    return GETTEXTDISPLAYMODE(record.dc) == QOR_TEXT_AS_BOXES || height <= record.caps.logPixelsY / kGreekingDivisor;
}

void DrawGreyBox(const DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    // Measures with the same rule as the text itself: an unfitted font on the drawing context,
    // otherwise the measuring context.
    const RECT box = LabelBox(record.fontMapping & QOR_FONT_UNFITTED ? dc : MeasuringDC(dc), slot);
    const ScopedUse brush(dc, GetStockObject(GRAY_BRUSH));
    // Without a pen the box is just its grey filling, with no outline.
    const ScopedUse pen(dc, GetStockObject(NULL_PEN));
    const ScopedMode opaque(dc, SetBkMode, OPAQUE);
    RECTANGLE(dc, box.left, box.top, box.right, box.bottom);
}

bool MeasuresItself(const DCRecord& record, unsigned font) {
    // A turned context is refused before the font mapping is looked at, so DrawLabel lays such
    // text out by the measuring context.
    if (record.rotation.angle != 0) return false;
    return record.fontMapping & QOR_FONT_UNFITTED || RealisesIndexFont(record.fontMapping, font);
}

/// Half of a dimension line, which has one of its two ends. Gives the pixels that it covers.
RECT DrawHalf(DCRecord& record, POINT from, int length, int endStyleBits) {
    // The mask lasts for this call, so the second half starts again from the full styles.
    const ScopedValue ends(record.endStyles, record.endStyles & endStyleBits);
    LINE(record.dc, from.x, from.y, from.x + length, from.y);
    return record.stats.bounds;
}

/// `box` lies along the line, as the context is turned. Gives the pixels that the text covers.
RECT DrawUprightText(DCRecord& record, const SymbolSlot& slot, AnsiView text, IndexFont font, const RECT& box) {
    const HDC dc = record.dc;
    // When the mode does not render, the box stands in for the text. It is passed unturned, like
    // the points of the line in DrawHalf.
    if (!record.Has(ImageMode::Render)) {
        RECTANGLE(dc, box.left, box.top, box.right, box.bottom);
        return record.stats.bounds;
    }
    const int angle = record.rotation.angle;
    // Beyond a quarter turn and up to three quarters, text along the line would stand on its head.
    // At 180 degrees it gets another half turn, which makes a full turn, and so reads upright. At
    // exactly 90 degrees it stays as it is.
    const bool upsideDown = angle > kQuarterTurn && angle <= kQuarterTurn + kHalfTurn;
    font.escapement = font.orientation = upsideDown ? ADDANGLES(angle, kHalfTurn) : angle;
    // Once the text is flipped by half a turn, its top left corner lies where the bottom right
    // corner of the box comes to rest, so that corner is the one to turn.
    const POINT corner = RotatePoint(upsideDown ? box.BottomRight() : box.TopLeft(), record.rotation);
    const ScopedFont selected(dc, GetCachedIndexFont(dc, font));
    const ScopedMode color(dc, SETTEXTCOLOR, FILTER_COLOR(dc, slot.penColor));
    // `corner` is a top left corner, so the alignment that the context has at this point must not
    // apply.
    const ScopedMode alignment(dc, SetTextAlign, TA_LEFT | TA_TOP);
    TEXTOUT(dc, corner.x, corner.y, text.data(), int(text.size()));
    return PixelsOf(dc, TurnedBounds(box, record.rotation));
}

} // namespace

RECT LabelBox(HDC measuring, const SymbolSlot& slot) {
    // Font and leading must be in the context before the text is measured, as both affect its
    // extent.
    const ScopedLabelFont font(measuring, slot, FontOf(slot));
    const SIZE size = TextSize(measuring, LabelText(slot));
    return RectAt(Widen(slot.label.position) + AlignmentShift(slot.label.alignment, size), size);
}

void DrawLabel(DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    const AnsiString text(LabelText(slot));
    if (text.empty()) return;
    if (IsGreeked(record, slot)) return DrawGreyBox(record, slot);

    // Widths come from `format`, while the drawing goes to `dc`. The two are the same when the
    // context can measure its own font.
    const HDC format = MeasuresItself(record, slot.label.font) ? dc : MeasuringDC(dc);
    const ScopedMode formatDC(dc, SETFORMATDC, format);
    IndexFont font = FontOf(slot);
    // Lives to the end of the function, so that the label's font is still selected in `format`
    // when the text is placed.
    std::optional<ScopedLabelFont> formatFont;
    SIZE size;
    int lineStep = 0;
    if (format != dc) formatFont.emplace(format, slot, font);
    // Takes the metrics of the font just selected in `format` and asks for a drawing font of that
    // height and width. With an extra leading of 2, an external leading of 1 and a height of 16,
    // lines are 19 apart.
    if (format != dc && !(record.fontMapping & QOR_FONT_UNFITTED)) {
        const TEXTMETRIC metrics = CurrentMetrics(format);
        font.height = metrics.tmHeight;
        font.expectedWidth = metrics.tmMaxCharWidth;
        lineStep = slot.label.extraLeading + metrics.tmExternalLeading + metrics.tmHeight;
        size = TextSize(format, text);
    }
    // The characters turn with the context alone; the baseline turns by the label's own escapement
    // as well.
    font.orientation = record.rotation.angle;
    font.escapement = ADDANGLES(record.rotation.angle, slot.label.escapement);

    const ScopedLabelFont drawingFont(dc, slot, font);
    const ScopedMode alignment(dc, SetTextAlign, TextAlignOf(slot.label.alignment));
    const ScopedMode color(dc, SETTEXTCOLOR, FILTER_COLOR(dc, slot.penColor));
    const auto [x, y] = Widen(slot.label.position);
    const int length = int(text.size());
    if (record.rotation.angle != 0)
        PLACETEXT(dc, format, x, y, text.data(), 0, length, length);
    else
        FITTEXT(dc, x, y, text.data(), length, size.cx, size.cy, lineStep);
}

bool DrawTextBlock(HDC dc, const SymbolSlot& slot, unsigned mode, TextOutputProc output) {
    // Worked out before the context becomes absolute, because from then on the offset is no longer
    // applied and must already be in the position.
    const POINT at = RelativeOffset(dc) + Widen(slot.text.position);
    const ScopedOrigin keepsPosition(dc, RelativeOffset(dc));
    const ScopedAbsolute absolute(dc);
    const ScopedMode color(dc, SETTEXTCOLOR, FILTER_COLOR(dc, slot.penColor));
    // A slot without a block counts as drawn.
    return !slot.text.block || TXTDRAWBLOCK(dc, MeasuringDC(dc), at.x, at.y, HGLOBAL(slot.text.block), mode, output);
}

bool DrawDimensionLine(DCRecord& record, const SymbolSlot& slot) {
    const HDC dc = record.dc;
    // The text is as high as the ends are broad: an end size of 4 and a pen of 2 give 10.
    const int height = slot.endSize * 2 + slot.penWidth;
    if (height < 1 || record.path) return false;
    const POINT start = Widen(slot.line.start), end = Widen(slot.line.end);
    std::array<char, QOR_DIMENSION_SIZE> buffer{};
    const int length = GETDIMENSION(dc, start.x, start.y, end.x, end.y, buffer.data(), slot.line.dimensionUnit,
                                    slot.line.dimensionScale);
    // A negative length becomes an empty text, and one beyond the buffer is cut to its size.
    const AnsiView text(buffer.data(), std::clamp<int>(length, 0, buffer.size()));
    const IndexFont font{.index = unsigned(DefaultFontIndex()), .height = height};
    const int textWidth = TextWidth(dc, font, text);
    // For a distance of 100, a pen of 2 and a text of 30, each half is (100 - 2 - 30) / 2 = 34
    // long. The halves cover 0 to 34 and 66 to 100, and the text box 35 to 65, which leaves half a
    // pen width free on either side.
    const int distance = Distance(start, end), half = (distance - slot.penWidth - textWidth) / 2;
    // Text that leaves no room for the line is refused before anything is drawn.
    if (textWidth >= distance - slot.penWidth) return false;

    // Needs the offset and the rotation as they were, so it must come before the two scopes below
    // replace them.
    const POINT from = RotatePoint(RelativeOffset(dc) + start, record.rotation);
    const ScopedAbsolute absolute(dc);
    // From here the line is drawn as if it ran level from `from`; the rotation about that point
    // gives it its direction, added to the turn that the context already had.
    const ScopedValue along(record.rotation, Rotation{ADDANGLES(Direction(end - start), record.rotation.angle), from});
    const RECT first = DrawHalf(record, from, half, kStartStyleBits);
    const RECT second = DrawHalf(record, from + POINT{distance - half, 0}, half, kEndStyleBits);
    const RECT box = RectAt(from + POINT{half + slot.penWidth / 2, -(height / 2)}, {textWidth, height});
    // The line counts as one figure, so its bounds join those of both halves and the text.
    record.stats.bounds = UnionBounds(UnionBounds(first, second), DrawUprightText(record, slot, text, font, box));
    return true;
}

} // namespace gfx
