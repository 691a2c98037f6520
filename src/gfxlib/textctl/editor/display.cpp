// Painting an editor's text, frames, highlight and caret.
#include "gfxlib/textctl/editor/display.h"

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/editor/editor.h"
#include "gfxlib/textctl/paint/run_painter.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

namespace gfx {
namespace {

using Kind = DisplayItem::Kind;

constexpr COLORREF kMarginGrey = RGB(192, 192, 192);

RECT InPixels(HDC dc, RECT rect) {
    LPtoDP(dc, rect);
    return RectBetween(rect.TopLeft(), rect.BottomRight());
}

bool IsDrawing(const TextBlockEditor& editor) {
    return !editor.suspended && !editor.context.Has(TXT_MEASURE_ONLY);
}

// ---- What should be shown

void ListFrame(const FlowParagraph& paragraph, std::vector<DisplayItem>& items) {
    // Lines and pieces are placed relative to the paragraph's origin, while its bounds are already
    // in the block's coordinates. So the frame adds the origin to its sides but takes top and
    // bottom as they are.
    const POINT origin = paragraph.origin;
    const int left = paragraph.format.leftIndent, right = paragraph.format.rightEdge;
    items.push_back({Kind::Frame, {origin.x + left, paragraph.bounds.top, origin.x + right, paragraph.bounds.bottom}});
    // The strips of a line that hold no text. With an indent of 0 and a first piece at 12, the
    // left strip is 12 wide; a piece that starts at the indent leaves an empty strip, which is
    // dropped. Every line must have a piece, since front() and back() are taken unchecked.
    for (const Line& line : paragraph.lines)
        for (const RECT margin : {RECT{left, line.top, line.pieces.front().at.x, line.Bottom()},
                                  RECT{line.pieces.back().Box().right, line.top, right, line.Bottom()}})
            if (!IsRectEmpty(margin))
                items.push_back({Kind::Shade, Moved(margin, origin), {.background = kMarginGrey}});
}

DisplayItem BulletItem(TextLayoutContext& context, const FlowParagraph& paragraph, SymbolHandle symbol) {
    const RECT box = Moved(paragraph.bullet->box, paragraph.origin);
    if (!context.Has(TXT_WINDOW_WIDTH)) return {Kind::Symbol, box, context.defaults, box.TopLeft(), {}, symbol};
    const CharacterFormat format = paragraph.FormatAt(0, false);
    const SIZE size{context.MetricsFor(format).Advance(' '), paragraph.lines.front().height};
    return {Kind::Shade, RectAt(paragraph.origin, size), {.background = context.LookOf(format).color}};
}

// The order of the list is the order of painting. Difference and CountMoved also match two lists
// item by item, so unchanged text has to give equal items in the same order each time.
std::vector<DisplayItem> ListItems(TextBlockEditor& editor) {
    TextLayoutContext& context = editor.context;
    std::vector<DisplayItem> items;
    for (int i = 0; i < editor.ParagraphCount(); ++i) {
        if (i == editor.heldParagraph) continue;
        const FlowParagraph& paragraph = editor.block.paragraphs[i];
        if (context.Has(TXT_SHOW_FRAMES)) ListFrame(paragraph, items);
        if (const SymbolHandle symbol = editor.block.BulletOf(paragraph))
            items.push_back(BulletItem(context, paragraph, symbol));
        for (const Line& line : paragraph.lines)
            for (const Piece& piece : line.pieces) {
                // The gap in front belongs to the piece, so its background covers the gap too:
                // with the text at 50 and a pen offset of 8, the band starts at 42. A negative
                // offset counts as 0.
                const RECT band{piece.at.x - std::max(piece.penOffset.x, 0), line.top, piece.Box().right,
                                line.Bottom()};
                items.push_back({Kind::Text, Moved(band, paragraph.origin), context.LookOf(piece.format),
                                 paragraph.origin + piece.at, piece.text});
            }
    }
    return items;
}

CharacterFormat FormatOf(const DisplayItem& item) {
    return {.font = item.look.font, .spacing = item.look.spacing};
}

// ---- Painting

/// The pixels that an item may touch. Letters reach beyond their cells, and pens beyond their figures.
RECT Reach(const TextLayoutContext& context, const DisplayItem& item) {
    const int slack = item.kind == Kind::Text ? item.box.Height() / 4 : 0;
    const RECT box = Inflated(RectBetween(item.box.TopLeft(), item.box.BottomRight()), slack, slack / 2);
    return Inflated(InPixels(context.dc, ShownBounds(context, box)), 2, 2);
}

void PaintGround(const TextLayoutContext& context, const DisplayItem& item) {
    if (item.kind == Kind::Frame) {
        // Worked out before the mapping is switched, because InPixels converts from logical units.
        const RECT frame = Inflated(InPixels(context.dc, ShownBox(context, item.box)), 1, 1);
        const ScopedDeviceMapping pixels(context.dc);
        FrameRect(context.dc, frame, GetStockObject(BLACK_BRUSH));
    } else if (item.look.background != context.defaults.background && !IsRectEmpty(item.box)) {
        FillBox(context, item.box, item.look.background);
    }
}

void PaintFigure(TextLayoutContext& context, const DisplayItem& item) {
    if (item.kind == Kind::Symbol) DrawEmbeddedSymbol(context, item.symbol, item.at);
    if (item.text.empty() || !context.UseRunFont(FormatOf(item))) return;
    const POINT at = TextOrigin(context, RectAt(item.at, {}), context.MetricsFor(FormatOf(item)));
    const int count = int(item.text.size());
    SETTEXTCOLOR(context.dc, item.look.color);
    PLACETEXT(context.dc, context.formatDC, at.x, at.y, item.text.data(), 0, count, count);
}

enum class Erase { Area, BehindText };

/// Draws all that reaches into `area`, which is in pixels.
void Repaint(TextBlockEditor& editor, const RECT& area, Erase erase = Erase::Area) {
    TextLayoutContext& context = editor.context;
    const HDC dc = context.dc;
    if (IsRectEmpty(area)) return;
    editor.touched = true;
    const ScopedMode<int> noYield(dc, SETYIELDMODE, QOR_YIELD_NEVER);
    const ScopedSaveDC saved(dc);
    {
        // The area is in pixels, so clipping and erasing need the device mapping. This block ends
        // before the items are looked at, because Reach and the painting start from logical units.
        const ScopedDeviceMapping pixels(dc);
        if (IntersectClipRect(dc, area) == NULLREGION) return;
        if (erase == Erase::Area) FillSolidRect(dc, area, context.defaults.background);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT);
    std::vector<const DisplayItem*> visible;
    for (const DisplayItem& item : editor.display.items)
        if (RectsIntersect(Reach(context, item), area)) visible.push_back(&item);
    for (const DisplayItem* item : visible)
        if (erase == Erase::BehindText && !item->text.empty()) FillBox(context, item->box, context.defaults.background);
    // All backgrounds come before any letters. A slanted letter that overhangs into the next band
    // would otherwise be cut off by that band's background.
    for (const DisplayItem* item : visible) PaintGround(context, *item);
    for (const DisplayItem* item : visible) PaintFigure(context, *item);
}

/// Cuts off what two versions of a piece of text begin with alike.
void DropCommonStart(TextLayoutContext& context, DisplayItem& old, DisplayItem& now) {
    // A start can be kept only where both pieces look alike and stand in the same place at the
    // same height. In a turned block the cut would not be upright, so there the whole piece is
    // redrawn.
    if (old.kind != Kind::Text || now.kind != Kind::Text || old.look != now.look || old.at != now.at ||
        old.box.TopLeft() != now.box.TopLeft() || old.box.bottom != now.box.bottom || context.blockAngle != 0)
        return;
    const auto common = std::ranges::mismatch(old.text, now.text).in1 - old.text.begin();
    if (common == 0) return;
    // From "hello" to "help" three letters agree, so both boxes now begin where "hel" ends. The
    // texts stay whole; only the boxes shrink, and with them the area that Difference returns.
    old.box.left = now.box.left =
        old.at.x + context.MetricsFor(FormatOf(old)).Measure(AnsiView(old.text).substr(0, common));
}

/// The pixels in which two lists of items may differ.
RECT Difference(TextLayoutContext& context, std::span<const DisplayItem> old, std::span<const DisplayItem> now) {
    // What both lists begin or end with alike needs no drawing. With A B C on the screen and A B X
    // C wanted, A and B go from the front and C from the back, which leaves X alone.
    const auto dropFirst = [&] {
        old = old.subspan(1);
        now = now.subspan(1);
    };
    while (!old.empty() && !now.empty() && old.front() == now.front()) dropFirst();
    while (!old.empty() && !now.empty() && old.back() == now.back()) {
        old = old.first(old.size() - 1);
        now = now.first(now.size() - 1);
    }

    RECT area;
    if (!old.empty() && !now.empty()) {
        DisplayItem before = old.front(), after = now.front();
        DropCommonStart(context, before, after);
        area = UnionRect(Reach(context, before), Reach(context, after));
        dropFirst();
    }
    for (const auto items : {old, now})
        for (const DisplayItem& item : items) area = UnionRect(area, Reach(context, item));
    return area;
}

/// How many items at the end of `now` are those of `old`, moved down by `dy`.
std::size_t CountMoved(std::span<const DisplayItem> old, std::span<const DisplayItem> now, int dy) {
    // `before` is a copy, so the old list is not altered. Frames and shades leave `at` at zero,
    // and moving it would make matching items differ.
    const auto isMoved = [&](DisplayItem before, const DisplayItem& after) {
        before.box = Moved(before.box, {0, dy});
        if (before.kind == Kind::Text || before.kind == Kind::Symbol) before.at.y += dy;
        return before == after;
    };
    return std::mismatch(old.rbegin(), old.rend(), now.rbegin(), now.rend(), isMoved).first - old.rbegin();
}

/// The pixels that `dy` comes to; 0 unless scrolling by them gives just what drawing would.
int ScrollablePixels(const TextBlockEditor& editor, int dy) {
    const HDC dc = editor.context.dc;
    RECT clip;
    // Scrolling copies pixels, so they have to be there and up to date. With an update pending or
    // a clipping that is not one rectangle, some may be stale or missing, and the whole change is
    // drawn instead.
    if (editor.context.Has(TXT_VERTICAL) || GETROTATIONANGLE(dc) != 0 || GetUpdateRect(editor.owner) ||
        GetClipBox(dc, clip) != SIMPLEREGION)
        return 0;
    const int pixels = LogicalSizeToDevice(dc, {0, dy}).cy;
    // Cross-multiplying shows whether the conversion was exact. With a window extent of 100 and a
    // viewport extent of 50, a `dy` of 16 gives 8 pixels, and 8 * 100 equals 16 * 50; a `dy` of 15
    // would need 7.5 pixels, so the result is 0. The products are 64 bits wide to keep them from
    // overflowing.
    return std::int64_t(pixels) * GetWindowExt(dc).cy == std::int64_t(dy) * GetViewportExt(dc).cy ? pixels : 0;
}

/// Scrolls the end of the text when that has only moved up or down, and draws the rest. False when it cannot.
bool ScrollChanges(TextBlockEditor& editor, std::span<const DisplayItem> old) {
    TextLayoutContext& context = editor.context;
    const std::span<const DisplayItem> now = editor.display.items;
    if (old.empty() || now.empty()) return false;
    // The last item tells how far the end has moved. If it stayed in place, `dy` is 0, nothing is
    // scrolled and the caller draws the differences.
    const int dy = now.back().box.top - old.back().box.top;
    const POINT shift{0, ScrollablePixels(editor, dy)};
    const std::size_t moved = shift.y != 0 ? CountMoved(old, now, dy) : 0;
    if (moved == 0) return false;

    const RECT from = Difference(context, old.last(moved), {}), to = Moved(from, shift);
    const auto oldRest = old.first(old.size() - moved), nowRest = now.first(now.size() - moved);
    RECT damage = Difference(context, oldRest, nowRest);
    // The neighbours' ink that is carried along, and what it covers.
    for (const DisplayItem& item : oldRest)
        damage = UnionRect(damage, Moved(IntersectRect(Reach(context, item), from), shift));
    for (const DisplayItem& item : nowRest) damage = UnionRect(damage, IntersectRect(Reach(context, item), to));
    RECT uncovered;
    {
        const ScopedDeviceMapping pixels(context.dc);
        const RECT visible = GetClipBox(context.dc), source = IntersectRect(from, visible);
        if (!IsRectEmpty(source)) ScrollDC(context.dc, 0, shift.y, &source, nullptr);
        // What the copy could not fill has to be drawn. With `from` at 100 to 200, a view of 0 to
        // 180 and a shift of 20 up, rows 100 to 180 land on 80 to 160. Rows 160 to 180 would have
        // come from out of sight, so they are left over here.
        uncovered = SubtractRect(IntersectRect(UnionRect(from, to), visible), Moved(source, shift));
    }
    Repaint(editor, uncovered);
    Repaint(editor, damage);
    return true;
}

// ---- The selection and the caret

/// Rectangles that do not overlap: from the start to the end of its line, whole lines, and up to the end.
std::vector<RECT> Highlight(TextBlockEditor& editor) {
    const auto [start, end] = editor.Selection();
    const FlowBlock& block = editor.block;
    const Line* const firstLine = &LineAt(block.paragraphs[start.paragraph], start);
    const Line* const lastLine = &LineAt(block.paragraphs[end.paragraph], end);
    const POINT from = PointOf(editor.context, block, start), to = PointOf(editor.context, block, end);
    std::vector<RECT> boxes;
    int top = from.y;
    for (int i = start.paragraph; i <= end.paragraph; ++i) {
        const FlowParagraph& paragraph = block.paragraphs[i];
        const RECT area = ParagraphArea(editor.context, paragraph);
        const Line* const last = i == end.paragraph ? lastLine : &paragraph.lines.back();
        for (const Line* line = i == start.paragraph ? firstLine : &paragraph.lines.front(); line <= last; ++line) {
            // `top` carries on from the box above, so gaps between paragraphs are filled and
            // nothing is covered twice; a second inversion would bring back the plain text. A last
            // line with nothing selected on it can give a box without width, which is dropped.
            const RECT box{line == firstLine ? from.x : area.left, top, line == lastLine ? to.x : area.right,
                           paragraph.origin.y + line->Bottom()};
            if (!IsRectEmpty(box)) boxes.push_back(ShownBox(editor.context, box));
            top = std::max(top, box.bottom);
        }
    }
    return boxes;
}

// Inverting undoes itself, so the same call shows and removes the highlight. The list must stay
// the same between the two, and the text beneath must not be redrawn meanwhile.
void InvertHighlight(const TextBlockEditor& editor) {
    for (const RECT& box : editor.display.highlight) InvertRect(editor.context.dc, box);
}

} // namespace

SIZE PixelSize(HDC dc) {
    const SIZE size = DeviceSizeToLogical(dc, {1, 1});
    return {std::max(std::abs(size.cx), 1), std::max(std::abs(size.cy), 1)};
}

RECT VisibleArea(const TextBlockEditor& editor) {
    RECT client = GetClientRect(editor.owner);
    DPtoLP(editor.context.dc, client);
    return RectBetween(client.TopLeft(), client.BottomRight());
}

RECT CaretBox(TextBlockEditor& editor) {
    const int width = editor.overtype ? editor.context.MetricsFor(editor.CaretFormat()).averageWidth : 0;
    return RectAt(PointOf(editor.context, editor.block, editor.caret), {width, editor.CaretLine().height});
}

void HideTextCaret(TextBlockEditor& editor) {
    if (!IsDrawing(editor)) return;
    // Windows counts the calls of HideCaret, and each needs its own ShowCaret, so a hidden caret
    // is not hidden again.
    if (std::exchange(editor.display.caretShown, false)) HideCaret(editor.owner);
    InvertHighlight(editor);
    editor.display.highlight.clear();
}

void ShowTextCaret(TextBlockEditor& editor) {
    Display& display = editor.display;
    // Comes before the test for drawing, so that the caret goes away with the focus even while the
    // editor is suspended.
    if (!editor.focused && std::exchange(display.caretSize, std::nullopt)) {
        DestroyCaret();
        display.caretShown = false;
    }
    if (!editor.focused || !IsDrawing(editor)) return;
    // HideTextCaret has to run first. Boxes still in the list would be inverted a second time, or
    // be replaced and never undone.
    if (editor.anchor) display.highlight = Highlight(editor);
    InvertHighlight(editor);

    const RECT box = InPixels(editor.context.dc, ShownBox(editor.context, CaretBox(editor)));
    const SIZE size{std::max(box.Width(), GetSystemMetrics(SM_CXBORDER)),
                    std::max(box.Height(), GetSystemMetrics(SM_CYBORDER))};
    if (std::exchange(display.caretSize, size) != size) CREATECARET(editor.owner, {}, size.cx, size.cy);
    SetCaretPos(box.left, box.top);
    ShowCaret(editor.owner);
    display.caretShown = true;
}

void AssumeShown(TextBlockEditor& editor) {
    editor.display.items = ListItems(editor);
}

void DrawChanges(TextBlockEditor& editor) {
    if (!IsDrawing(editor)) return;
    // The new list goes in before drawing, since Repaint paints from the editor's own items; `old`
    // serves only to find what differs.
    const std::vector<DisplayItem> old = std::exchange(editor.display.items, ListItems(editor));
    if (!ScrollChanges(editor, old)) Repaint(editor, Difference(editor.context, old, editor.display.items));
}

void DrawEverything(TextBlockEditor& editor) {
    if (!IsDrawing(editor)) return;
    const std::vector<DisplayItem> old = std::exchange(editor.display.items, ListItems(editor));
    // First the places that changed are erased whole, including those that text has left. Then
    // everything is drawn, clearing only behind text, so that the pixels between the bands stay as
    // they are.
    Repaint(editor, Difference(editor.context, old, editor.display.items));
    Repaint(editor, Difference(editor.context, {}, editor.display.items), Erase::BehindText);
}

void ClearText(TextBlockEditor& editor) {
    // The list is already empty when Repaint runs, so it erases the old places and paints nothing.
    // The next DrawChanges finds all the text new.
    if (IsDrawing(editor)) Repaint(editor, Difference(editor.context, std::exchange(editor.display.items, {}), {}));
}

// PaintFigure selects the font of each run that it draws, so this has to come after drawing, as it
// does in CatchUp.
void SelectCaretFormat(TextBlockEditor& editor) {
    editor.context.UseRunFont(editor.CaretFormat());
    SETTEXTCOLOR(editor.context.dc, editor.CaretLook().color);
    SetBkColor(editor.context.dc, editor.CaretLook().background);
}

} // namespace gfx
