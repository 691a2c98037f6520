// Where the string editor's text lies, and drawing it with its selection and caret.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/string_editor/string_editor.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

namespace gfx {

/// The measuring context for a scope, with its font and the alignment and leading of the drawing context.
class StringEditor::Measurer {
public:
    // Borrows the editor's measuring context, or makes an information context for the screen when
    // there is none. The initialisers use m_dc, so m_own and m_dc must stay declared ahead of the
    // other members.
    explicit Measurer(const StringEditor& editor)
        : m_own(editor.m_measuringDC ? HDC() : CREATEIC("DISPLAY", nullptr, nullptr, nullptr)),
          m_dc(m_own ? m_own : editor.m_measuringDC), m_font(SELECTFONT(m_dc, editor.m_measuringFont)),
          m_alignment(m_dc, SetTextAlign, GetTextAlign(editor.m_dc)),
          m_leading(m_dc, SETEXTRALEADING, GETEXTRALEADING(editor.m_dc)) {
        // A context made here takes the drawing context's mapping, so that widths come out in the
        // units in which the text is placed.
        if (m_own) SetMapping(m_own, GetMapping(editor.m_dc));
    }
    ~Measurer() {
        SELECTFONT(m_dc, m_font);
        if (m_own) DELETEDC(m_own);
    }

    operator HDC() const { return m_dc; }

private:
    HDC m_own;
    HDC m_dc;
    HFONT m_font;
    ScopedMode<UINT> m_alignment;
    ScopedMode<int> m_leading;
};

void StringEditor::Measure() {
    const Measurer measurer(*this);
    m_metrics = CurrentMetrics(measurer);
    // An upper bound for the width of one character. The areas to erase are reckoned in such
    // slots, without measuring the text itself.
    m_slotWidth = std::max(TextExtent(measurer, "W").cx, m_metrics.tmMaxCharWidth);
}

// Reads the extra leading from the drawing context at each call, so a change made there takes
// effect without a new Measure.
int StringEditor::Pitch() const {
    return m_metrics.tmHeight + m_metrics.tmExternalLeading + GETEXTRALEADING(m_dc);
}

bool StringEditor::IsAlignedVertically() const {
    // TA_BASELINE contains the bit of TA_BOTTOM, so this is true for both and false only for
    // TA_TOP.
    return GetTextAlign(m_dc) & TA_BASELINE;
}

int StringEditor::LineTop(int line) const {
    const int height = m_metrics.tmHeight + LastLine() * Pitch();
    const UINT alignment = GetTextAlign(m_dc) & TA_BASELINE;
    return m_origin.y + line * Pitch() - (alignment == TA_BASELINE ? height / 2 : alignment == TA_BOTTOM ? height : 0);
}

// The part of a width that lies left of the origin. For a width of 80 it is 40 when centred, 80
// when right-aligned and 0 otherwise.
int StringEditor::AlignedShare(int width) const {
    const UINT alignment = GetTextAlign(m_dc) & TA_CENTER;
    return alignment == TA_CENTER ? width / 2 : alignment == TA_RIGHT ? width : 0;
}

int StringEditor::XOf(int offset) const {
    const Measurer measurer(*this);
    const Line line = m_lines[LineOf(offset)];
    // Measures from the start of the line in one piece, not as a sum of single characters, and
    // uses the full line's width for the alignment.
    const auto widthTo = [&](int end) { return TextExtent(measurer, Text().substr(line.start, end - line.start)).cx; };
    return m_origin.x + widthTo(offset) - AlignedShare(widthTo(line.end)) - m_metrics.tmOverhang;
}

int StringEditor::OffsetAt(POINT point) const {
    // Passes the whole text with its origin, so the line is found by the call, which relies on the
    // alignment and leading that the Measurer has set.
    return LOWORD(SELECTCHAR(Measurer(*this), m_origin.x, m_origin.y, m_text.data(), Length(), point.x, point.y));
}

/// What changes when the line is altered at `from` and has up to `count` characters, before or after.
RECT StringEditor::SlotsOnLine(int from, int count) const {
    const int line = LineOf(from);
    const int width = count * m_slotWidth, left = m_origin.x - AlignedShare(width);
    RECT area = RectAt({left, LineTop(line)}, {width, m_metrics.tmHeight});
    // Left-aligned text before `from` stays in place, so the area can begin there. With 10
    // characters, a change after the fourth and slots of 12, it is 72 wide. Centred or
    // right-aligned text shifts as a whole and needs the full width.
    if (left == m_origin.x) {
        area.left = XOf(from);
        area.right = area.left + (count - (from - m_lines[line].start)) * m_slotWidth;
    }
    // Slanted letters lean out of their own cells, so a whole slot is added on either side instead
    // of one unit.
    const bool slanted = m_metrics.tmItalic || m_metrics.tmOverhang != 0;
    return Inflated(area, slanted ? m_slotWidth : 1, 0);
}

RECT StringEditor::SlotsOfLines(int first) const {
    // With bottom or centred alignment, a change in the number of lines moves the lines above as
    // well.
    if (IsAlignedVertically()) first = 0;
    int longest = 0;
    for (const Line& line : std::span(m_lines).subspan(first)) longest = std::max(longest, line.end - line.start);
    const int width = (longest + 1) * m_slotWidth, left = m_origin.x - AlignedShare(width);
    return {Clamp16(left - 1), LineTop(first), Clamp16(left + width), LineTop(LastLine()) + m_metrics.tmHeight};
}

void StringEditor::Erase(HDC dc, const RECT& area) {
    // The colour comes from the editor's drawing context even when `dc` is the one of a paint. The
    // erased area is also added to m_editBounds, which SetText empties.
    FillSolidRect(dc, area, GetBkColor(m_dc));
    m_editBounds = UnionBounds(m_editBounds, area);
}

void StringEditor::DrawLines(HDC dc, const RECT& area) const {
    std::vector<int> tops;
    // The tops must be worked out before the alignment is changed below: `dc` may be m_dc itself,
    // and LineTop reads the vertical alignment from it.
    for (int line = 0; line <= LastLine(); ++line) tops.push_back(LineTop(line));
    const Measurer measurer(*this);
    const ScopedFont font(dc, m_drawingFont);
    const ScopedMode color(dc, SetTextColor, GetTextColor(m_dc));
    const ScopedMode transparent(dc, SetBkMode, TRANSPARENT);
    // Only the horizontal part is kept, since the tops already allow for the vertical one.
    const ScopedMode alignment(dc, SetTextAlign, GetTextAlign(m_dc) & TA_CENTER);
    for (int line = 0; line <= LastLine(); ++line) {
        const int length = m_lines[line].end - m_lines[line].start;
        if (length > 0 && tops[line] < area.bottom && tops[line] + m_metrics.tmHeight > area.top)
            PLACETEXT(dc, measurer, m_origin.x, tops[line], &m_text[m_lines[line].start], 0, length, length);
    }
}

// Inverting twice restores the pixels, so the same call shows and hides the selection. Callers use
// it once before the caret, anchor or text changes and once after; a call left out would leave the
// screen reversed.
void StringEditor::InvertSelection(HDC dc) const {
    if (m_caret == m_anchor) return;
    // The caret is drawn by inversion too, so it must be off the screen while the pixels beneath
    // it change.
    HideCaret(m_window);
    for (int line = LineOf(SelectionStart()); line <= LineOf(SelectionEnd()); ++line)
        InvertRect(dc, {XOf(std::max(m_lines[line].start, SelectionStart())), LineTop(line),
                        XOf(std::min(m_lines[line].end, SelectionEnd())), LineTop(line) + m_metrics.tmHeight});
    ShowCaret(m_window);
}

void StringEditor::RedrawLine(const RECT& area) {
    HideCaret(m_window);
    {
        // The inner scope puts the clipping back before the caret is shown again. Clipping keeps
        // the text from being drawn a second time over parts that were not erased.
        const ScopedSaveDC saved(m_dc);
        IntersectClipRect(m_dc, area);
        Erase(m_dc, area);
        DrawLines(m_dc, area);
    }
    ShowCaret(m_window);
}

void StringEditor::Paint() {
    const ControlPaint paint(m_window);
    // The text, the caret and the mouse all use the drawing context's units, so the paint does too.
    const ScopedMapping mapping(paint, GetMapping(m_dc));
    RECT area = paint.Area();
    DPtoLP(paint, area);
    // Converting to logical units can swap top and bottom, for instance when y grows upwards, so
    // the corners are put in order again.
    area = RectBetween(area.TopLeft(), area.BottomRight());
    // Without erasing, the old inversion is still on the screen and is undone before the text is
    // drawn. After erasing there is none, and the last call below puts the selection on in both
    // cases.
    if (paint.MustErase())
        Erase(paint, area);
    else
        InvertSelection(paint);
    DrawLines(paint, area);
    InvertSelection(paint);
}

void StringEditor::MakeCaret() const {
    // The caret is shared by the windows of a message queue, so only the window with the focus may
    // create or move it.
    if (GetFocus() != m_window) return;
    // A width of 0 makes CreateCaret use the system's thin caret. When overtyping, it is as wide
    // as an average character.
    const SIZE size = LogicalSizeToDevice(m_dc, {m_inserting ? 0 : m_metrics.tmAveCharWidth, m_metrics.tmHeight});
    CreateCaret(m_window, size.cx, size.cy);
    PlaceCaret();
    ShowCaret(m_window);
}

void StringEditor::PlaceCaret() const {
    if (GetFocus() != m_window) return;
    POINT place{XOf(m_caret), LineTop(LineOf(m_caret))};
    // SetCaretPos takes client pixels, while the place was worked out in the drawing context's
    // units.
    LPtoDP(m_dc, place);
    SetCaretPos(place.x, place.y);
}

} // namespace gfx
