// What an edit window shows: the text, the inverted selection and the caret, and which part is scrolled into view.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "shell/util/messages.h"
#include "text/edit/edit_window.h"
#include "text/edit/rich_text.h"
#include "text/model/text_painter.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kCaretWidth = 2;
constexpr UINT kAutoScrollMilliseconds = 50;

RECT LogicalClientRect(HWND window, HDC dc) {
    // A pixel more, so that rounding cannot leave an edge out.
    RECT client = Inflated(GetClientRect(window), 1, 1);
    DPtoLP(dc, client);
    return client;
}

} // namespace

// The caret is drawn by inverting pixels, so it must be off the screen before anything beneath it
// is painted or moved. The scopes nest: the first one erases the caret, and the last one to end
// brings it back.
EditWindow::HiddenCaret::HiddenCaret(EditWindow& window) : m_window(window) {
    if (m_window.m_caretHidden++ == 0) m_window.SetRichTextCaretDrawn(false);
}

EditWindow::HiddenCaret::~HiddenCaret() {
    if (--m_window.m_caretHidden == 0) m_window.RestartBlinking();
}

void EditWindow::RestartBlinking() {
    // Setting the timer again starts a full interval, so the caret stays visible right after each
    // move or edit.
    if (m_focused)
        SetTimer(m_window, Timer::Blink, GetCaretBlinkTime());
    else
        KillTimer(m_window, Timer::Blink);
    SetRichTextCaretDrawn(m_focused);
}

void EditWindow::EnableRichTextCaret(bool focused) {
    m_focused = focused;
    RestartBlinking();
}

void EditWindow::BlinkRichTextCaret() {
    SetRichTextCaretDrawn(!m_drawnCaret);
}

void EditWindow::DrawRichTextCaret() const {
    // Inverting the same rectangle a second time restores the pixels, so this both draws and
    // erases.
    InvertRect(ScopedDC(m_window), *m_drawnCaret);
}

void EditWindow::SetRichTextCaretDrawn(bool drawn) {
    // While a HiddenCaret exists, a request to draw, such as one from the blink timer, counts as a
    // request to erase.
    drawn = drawn && m_caretHidden == 0;
    // `m_drawnCaret` holds a value exactly while the caret is on the screen. Inverting without a
    // change of state would swap the two.
    if (drawn == m_drawnCaret.has_value()) return;
    if (drawn) {
        const RichTextLine& line = m_editor.lines[m_editor.caret.line];
        const int x = std::min(m_editor.caret.x, m_editor.frame.right - m_editor.inset);
        m_drawnCaret = Moved({x, line.top, x, line.Bottom()}, TextOrigin());
        LPtoDP(RichTextDC(m_window), *m_drawnCaret);
        // Added after the conversion to device units, so the caret is two pixels wide at any
        // scale.
        m_drawnCaret->right += kCaretWidth;
    }
    DrawRichTextCaret();
    // Cleared only after the drawing, because erasing needs the rectangle that was drawn, even
    // when the caret's position or the scrolling has changed since.
    if (!drawn) m_drawnCaret.reset();
}

// The end of a wrapped line and the start of the next are the same position. A caller that means
// one of them passes `line`; otherwise LineOfPosition decides.
void EditWindow::PlaceRichTextCaret(std::optional<int> line) {
    const HiddenCaret hidden(*this);
    RichTextCaret& caret = m_editor.caret;
    caret.position = std::clamp(caret.position, 0, m_editor.cells.Count());
    caret.line = line.value_or(LineOfPosition(m_editor, caret.position));
    caret.x = XOfColumn(m_editor, caret.line, caret.position - m_editor.lines[caret.line].first);
}

void EditWindow::NotifyCaret() const {
    const HWND parent = GetParent(m_window);
    // While one such message still waits in the parent's queue no other is posted, so a held key
    // cannot fill the queue.
    if (MSG waiting; PeekMessage(waiting, parent, RTN_CARETMOVED, RTN_CARETMOVED, PM_NOREMOVE | PM_NOYIELD)) return;
    const POINT caret{m_editor.caret.x, m_editor.lines[m_editor.caret.line].top};
    PostMessage(parent, RTN_CARETMOVED, m_window.value, PackPoint(caret));
}

void EditWindow::NotifySelection() const {
    PostMessage(GetParent(m_window), RTN_SELCHANGED, m_window.value,
                MAKELONG(m_editor.selection.start, m_editor.selection.end));
}

// False means that the caret's line is out of view and the layout does not scroll. The caller must
// then take the change back or move the caret to a visible line.
bool EditWindow::MoveCaret(int position, std::optional<int> line) {
    const HiddenCaret hidden(*this);
    m_editor.caret.position = position;
    PlaceRichTextCaret(line);
    SetInsertionStyleFromCaret(m_editor, m_editor.caret.position);
    NotifyCaret();
    return BringRichTextCaretIntoView();
}

void EditWindow::RefuseChange() {
    // When there was no change to undo, the caret may still stand on a hidden line; Relayout pulls
    // it back.
    if (!UndoRichTextChange(m_editor)) Relayout();
    m_editor.cells.ClearTextUndo();
    Post(RTN_REFUSED, 1);
}

// ---- Painting

void EditWindow::OnPaint() {
    // Declared before the paint scope and so destroyed after it: the caret returns only when
    // painting has ended.
    const HiddenCaret hidden(*this);
    const ScopedPaint paint(m_window);
    PrepareRichTextDC(paint);
    RECT area = Inflated(paint.rcPaint, 1, 1);
    DPtoLP(paint, area);
    PaintBand(paint, area.top, area.bottom);
}

/// Paints the whole width of the window between two heights, from the background up.
void EditWindow::PaintBand(HDC dc, int top, int bottom) const {
    const RECT client = LogicalClientRect(m_window, dc);
    // The cut to the client area lets callers pass extreme heights to mean everything above or
    // below.
    const RECT band = IntersectRect(client, {client.left, top, client.right, bottom});
    if (IsRectEmpty(band)) return;
    const ScopedSaveDC saved(dc);
    IntersectClipRect(dc, band);
    FillSolidRect(dc, band, m_editor.background);

    // Accents and descenders may reach in from the lines above and below.
    const POINT origin = TextOrigin();
    const LineSpan lines{std::max(LineAtY(m_editor, band.top - origin.y) - 1, 0),
                         std::min(LineAtY(m_editor, band.bottom - origin.y) + 1, LastLine(m_editor))};
    PaintRichTextLines(m_editor, dc, origin, client, lines, true);
    // Last, because it inverts what is there; the fresh background and text below it ensure that
    // nothing is inverted twice.
    PaintRichTextSelection(dc, lines);
}

void EditWindow::PaintRichTextSelection(HDC dc, LineSpan lines) const {
    for (int index = lines.first; index <= lines.last; ++index) {
        const RichTextLine& line = m_editor.lines[index];
        // The part of the selection on this line: for a selection of 5 to 12 and a line of 8 to 20
        // it is 8 to 12. It is empty for a line outside the selection.
        const TextRange cells{std::max(m_editor.selection.start, line.first),
                              std::min(m_editor.selection.end, line.End())};
        if (cells.IsEmpty()) continue;
        const RECT area{XOfColumn(m_editor, index, cells.start - line.first), line.top,
                        XOfColumn(m_editor, index, cells.end - line.first), line.Bottom()};
        InvertRect(dc, Moved(area, TextOrigin()));
    }
}

/// A span that reaches beyond the text also clears the window below it.
void EditWindow::RepaintLines(LineSpan lines) {
    const HiddenCaret hidden(*this);
    const RichTextDC dc(m_window);
    const int y = TextOrigin().y;
    const int overhang = GetMaxLineHeight(m_editor) / 4;
    // The first line may lie behind the last one when the text has lost lines.
    const int top = y + m_editor.lines[std::min(lines.first, LastLine(m_editor))].top;
    const int bottom = lines.last <= LastLine(m_editor) ? y + m_editor.lines[lines.last].Bottom() : INT16_MAX;
    PaintBand(dc, top - overhang, bottom + overhang);
}

void EditWindow::RepaintRichTextWindow() {
    const HiddenCaret hidden(*this);
    PaintBand(RichTextDC(m_window), INT16_MIN, INT16_MAX);
}

void EditWindow::Relayout() {
    const HiddenCaret hidden(*this);
    // Before the layout and the painting, since the text may have become shorter than the
    // selection's old end.
    m_editor.selection = m_editor.cells.Clamped(m_editor.selection);
    LayOut();
    PlaceRichTextCaret();
    PullCaretIntoView();
    RepaintRichTextWindow();
}

// `inserted` is a range in the new text, and `removed` the number of cells that it replaced.
void EditWindow::ShowChange(TextRange inserted, int removed) {
    const HiddenCaret hidden(*this);
    // A copy, because LayOut replaces the lines that the comparison needs.
    const std::vector<RichTextLine> old = m_editor.lines;
    const bool allMoved = LayOut();
    PlaceRichTextCaret();
    if (allMoved) return RepaintRichTextWindow();

    const std::vector<RichTextLine>& lines = m_editor.lines;
    const auto looksAsBefore = [&](int index) {
        if (index >= std::ssize(old) || index >= std::ssize(lines)) return false;
        RichTextLine line = lines[index];
        // A line behind the change is compared with its start moved back. With 10 to 13 inserted
        // for one removed cell, a line that now starts at 20 started at 18. A line that reaches
        // into the change counts as different, and one that ends before it is compared as it is.
        if (line.first >= inserted.end && old[index].first >= inserted.start + removed)
            line.first -= inserted.Length() - removed;
        else if (line.End() > inserted.start)
            return false;
        return line == old[index];
    };
    // Narrowed from both ends, but never below one line.
    LineSpan changed{0, int(std::max(old.size(), lines.size())) - 1};
    while (changed.first < changed.last && looksAsBefore(changed.first)) ++changed.first;
    while (changed.last > changed.first && looksAsBefore(changed.last)) --changed.last;
    // The text got lower, so the span is taken past the last line to clear what the old lines left
    // below.
    if (lines.back().Bottom() < old.back().Bottom()) changed.last = int(lines.size());
    RepaintLines(changed);
}

void EditWindow::ShowSelectionChange(TextRange old) {
    const TextRange now = m_editor.selection;
    if (now == old || (now.IsEmpty() && old.IsEmpty())) return;
    TextRange changed{std::min(old.start, now.start), std::max(old.end, now.end)};
    // Only cells whose state changed matter. When 5 to 10 becomes 5 to 14, the starts agree and 10
    // to 14 remains. When both ends differ, the range that covers both selections is used.
    if (old.IsEmpty() || now.IsEmpty())
        changed = old.IsEmpty() ? now : old;
    else if (old.start == now.start)
        changed.start = std::min(old.end, now.end);
    else if (old.end == now.end)
        changed.end = std::max(old.start, now.start);
    RepaintLines({LineOfPosition(m_editor, changed.start), LineOfPosition(m_editor, changed.end)});
}

// ---- Scrolling

/// The top line counts as visible, however low the frame is.
bool EditWindow::IsLineBelow(int line) const {
    return line > m_topLine && m_editor.lines[line].Bottom() - ScrollY() > m_editor.frame.bottom;
}

int EditWindow::LastVisibleLine() const {
    const int line = LineAtY(m_editor, ScrollY() + m_editor.frame.bottom);
    // The line at the frame's bottom edge may be cut off, and then the one before it is the last.
    return std::max(IsLineBelow(line) ? line - 1 : line, m_topLine);
}

bool EditWindow::BringRichTextCaretIntoView() {
    const int line = m_editor.caret.line;
    if (m_editor.layout.Has(TextLayout::AutoHeight) || (!IsLineAbove(line) && !IsLineBelow(line))) return true;
    if (!m_editor.layout.Has(TextLayout::Scrollable)) return false;

    const HiddenCaret hidden(*this);
    // Upwards the caret's line becomes the top line; downwards the text moves only as far as
    // needed. The loop ends at the latest when the line is on top, since IsLineBelow is false for
    // it.
    m_topLine = std::min(m_topLine, line);
    while (IsLineBelow(line)) ++m_topLine;
    RepaintRichTextWindow();
    // Only a drag starts this timer; EndMouseSelection stops it.
    if (m_dragStart) SetTimer(m_window, Timer::AutoScroll, kAutoScrollMilliseconds);
    return true;
}

// The counterpart of BringRichTextCaretIntoView: here the scroll position stays and the caret
// moves.
void EditWindow::PullCaretIntoView() {
    const int line = std::clamp(m_editor.caret.line, m_topLine, LastVisibleLine());
    if (line == m_editor.caret.line) return;
    const RichTextLine& record = m_editor.lines[line];
    // Stops before the line's last cell, as the place behind it may belong to the next line. An
    // empty line gives column 0.
    const int column = std::min(ColumnAtX(m_editor, line, m_editor.caret.x), std::max(record.count - 1, 0));
    MoveCaret(record.first + column, line);
}

void EditWindow::ScrollRichText(bool down, bool byPage) {
    if (GetTextHeight(m_editor) <= m_editor.frame.Height()) return;
    const HiddenCaret hidden(*this);
    if (byPage)
        m_topLine = down ? LastVisibleLine() : LineAtY(m_editor, ScrollY() - m_editor.frame.Height());
    else
        m_topLine = std::clamp(m_topLine + (down ? 1 : -1), 0, LastLine(m_editor));
    RepaintRichTextWindow();
    PullCaretIntoView();
}

} // namespace luma
