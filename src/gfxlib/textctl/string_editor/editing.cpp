// The string editor's text, keys, mouse and clipboard.
#include "gfxlib/textctl/string_editor/string_editor.h"
#include "platform/base/bytes.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/queue.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

namespace gfx {
namespace {

constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr int kTabColumns = 5;
// Keeps lengths and offsets within 16 bits; OffsetAt gets its answer from a low word.
constexpr std::size_t kLongestText = INT16_MAX;

HWND TopLevelOf(HWND window) {
    while (GetWindowStyle(window) & WS_CHILD) window = GetParent(window);
    return window;
}

} // namespace

StringEditor::StringEditor(HWND window, HDC dc, unsigned id) : m_window(window), m_dc(dc), m_id(id) {
    // Letters are drawn without a background of their own, so the old text has to be erased before
    // new text is drawn over it.
    SetBkMode(dc, TRANSPARENT);
    SetFormat({}, {}, {});
}

void StringEditor::Close() {
    if (GetCapture() == m_window) ReleaseCapture();
    // Without the focus there is no caret of this window to destroy and no loss of focus to
    // report.
    if (GetFocus() != m_window) return;
    DestroyCaret();
    Notify(TSN_KILLFOCUS);
}

void StringEditor::Notify(StringEditorNotification code) const {
    // Focus changes are sent, so the parent has dealt with them before this returns. The others
    // are posted, and the parent sees them only after the current message is finished.
    if (code == TSN_KILLFOCUS || code == TSN_SETFOCUS)
        SendMessage(m_window, WM_COMMAND, m_id, CommandParam({}, code));
    else
        PostMessage(m_window, WM_COMMAND, m_id, CommandParam({}, code));
}

bool StringEditor::SetText(AnsiView text, POINT origin) {
    if (text.size() > kLongestText) return false;
    // Takes the old selection off the screen while the old text and lines, which give its
    // position, are still there.
    InvertSelection(m_dc);
    m_text = text;
    m_origin = origin;
    m_caret = m_anchor = 0;
    m_editBounds = kVoidRect;
    FindLines();
    PlaceCaret();
    return true;
}

void StringEditor::SetFormat(HDC measuring, HFONT drawingFont, HFONT measuringFont) {
    m_measuringDC = measuring;
    m_drawingFont = drawingFont ? drawingFont : GetStockObject(SYSTEM_FONT);
    m_measuringFont = measuringFont ? measuringFont : GetStockObject(SYSTEM_FONT);
    // Has to follow the new context and font, which it measures with, and precede MakeCaret, which
    // takes the caret's size from the metrics.
    Measure();
    MakeCaret();
}

void StringEditor::FindLines() {
    m_lines.clear();
    for (int start = 0;;) {
        // The low word is the line's length without its line break, the high word the length with
        // it; equal words mean that no break follows. For "ab\r\n", 2 and 4 give the line {0, 2},
        // and the next pass adds the empty line {4, 4}. Even empty text thus has one line, which
        // the other methods rely on.
        const DWORD size = GETLINESIZE(m_text.data() + start, Length() - start);
        const bool last = HIWORD(size) == LOWORD(size);
        m_lines.push_back({start, last ? Length() : start + LOWORD(size)});
        if (last) return;
        start = std::min(start + HIWORD(size), Length());
    }
}

int StringEditor::LineOf(int offset) const {
    return int(std::ranges::upper_bound(m_lines, offset, {}, &Line::start) - m_lines.begin()) - 1;
}

int StringEditor::Before(int offset) const {
    const int line = LineOf(offset);
    // Steps over a line break as one unit: in "ab\r\ncd" offset 4 goes to 2, and After takes 2
    // back to 4. Neither stops between the two characters.
    return offset > m_lines[line].start ? offset - 1 : line > 0 ? m_lines[line - 1].end : 0;
}

int StringEditor::After(int offset) const {
    const int line = LineOf(offset);
    return offset < m_lines[line].end ? offset + 1 : line < LastLine() ? m_lines[line + 1].start : Length();
}

void StringEditor::MoveCaret(int offset, bool extend) {
    offset = std::clamp(offset, 0, Length());
    InvertSelection(m_dc);
    // An offset inside a line break is pulled back to the end of its line.
    m_caret = std::min(offset, m_lines[LineOf(offset)].end);
    if (!extend) m_anchor = m_caret;
    // Forgets the column for vertical moves. MoveVertically sets it again after calling this.
    m_column.reset();
    InvertSelection(m_dc);
    PlaceCaret();
}

/// Leaves the caret behind the new text. A change within one line is drawn at once, any other by the next paint.
bool StringEditor::Replace(int from, int to, AnsiView text) {
    if (m_text.size() - (to - from) + text.size() > kLongestText) return false;
    if (from == to && text.empty()) return true;
    // Drops the selection, and with it the inversion on the screen, while the old lines still
    // hold.
    MoveCaret(from, false);
    const int line = LineOf(from), oldLastLine = LastLine();
    const bool withinLine = LineOf(to) == line && text.find('\r') == AnsiView::npos;
    // The longer of the line before and after the change: in a line of 10, putting 5 characters
    // for 3 gives 12, and 1 for 3 gives 10. The area must cover old and new text alike.
    const int count = m_lines[line].end - m_lines[line].start + std::max(int(text.size()) - (to - from), 0);
    RECT area = withinLine ? SlotsOnLine(from, count) : SlotsOfLines(line);

    m_text.replace(from, to - from, text);
    FindLines();
    // Set directly, since the selection is empty and nothing needs inverting. The MoveCaret at the
    // end adjusts the offset and places the caret on the screen.
    m_caret = m_anchor = from + int(text.size());
    if (withinLine && LastLine() == oldLastLine) {
        RedrawLine(area);
    } else {
        // Joins the extents from before and after the change, because either text may be the
        // larger. Lines may have gone, hence the limit on the first one.
        area = UnionRect(area, SlotsOfLines(std::min(line, LastLine())));
        // Must come before LPtoDP, which turns the area into device units in place.
        m_editBounds = UnionBounds(m_editBounds, area);
        LPtoDP(m_dc, area);
        InvalidateRect(m_window, area, true);
    }
    MoveCaret(m_caret, false);
    return true;
}

void StringEditor::DeleteSelection() {
    Replace(SelectionStart(), SelectionEnd(), {});
}

void StringEditor::Copy() const {
    if (m_caret == m_anchor) return;
    const ScopedClipboard clipboard(TopLevelOf(m_window));
    if (!clipboard || !EmptyClipboard()) return;
    // CF_TEXT ends at a zero character, so one is added.
    SetClipboardData(CF_TEXT, BytesOf(m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart()) + '\0'));
}

void StringEditor::Paste() {
    const auto data = GetClipboardData(CF_TEXT);
    const int start = SelectionStart();
    if (!data || !Replace(start, SelectionEnd(), TextOf<AnsiString>(*data))) return;
    // Replace leaves the caret behind the pasted text. The two moves then select that text, from
    // its start to here.
    const int end = m_caret;
    MoveCaret(start, false);
    MoveCaret(end, true);
}

void StringEditor::MoveVertically(int lines, bool extend) {
    const int column = m_column.value_or(XOf(m_caret)), line = LineOf(m_caret) + lines;
    // Aims at the middle of the target line's height, at the remembered x. Past the first or last
    // line the caret stays.
    if (line >= 0 && line <= LastLine()) MoveCaret(OffsetAt({column, LineTop(line) + m_metrics.tmHeight / 2}), extend);
    // MoveCaret has cleared the column, so it is put back. Several moves in a row thus keep their
    // x, even through a shorter line.
    m_column = column;
}

void StringEditor::OnInsertKey() {
    if (IsKeyDown(VK_SHIFT)) return Paste();
    if (IsKeyDown(VK_CONTROL)) return Copy();
    m_inserting = !m_inserting;
    MakeCaret();
}

void StringEditor::OnKey(int key) {
    const bool shift = IsKeyDown(VK_SHIFT), control = IsKeyDown(VK_CONTROL);
    const Line line = m_lines[LineOf(m_caret)];
    switch (key) {
    case VK_LEFT: return MoveCaret(Before(m_caret), shift);
    case VK_RIGHT: return MoveCaret(After(m_caret), shift);
    case VK_UP: return MoveVertically(-1, shift);
    case VK_DOWN: return MoveVertically(1, shift);
    case VK_HOME: return MoveCaret(control ? 0 : line.start, shift);
    case VK_END: return MoveCaret(control ? Length() : line.end, shift);
    case VK_INSERT: return OnInsertKey();
    case VK_DELETE:
        if (shift) Copy();
        if (shift || m_caret != m_anchor) return DeleteSelection();
        // At the end of a line this removes the whole line break; at the end of the text the range
        // is empty and nothing happens.
        Replace(m_caret, After(m_caret), {});
        return;
    case VK_RETURN:
        if (shift) Notify(TSN_SHIFT_ENTER);
        return;
    case VK_ESCAPE: return Notify(TSN_ESCAPE);
    default: return;
    }
}

void StringEditor::OnCharacter(char character) {
    // Escape and Shift+Enter have already been reported by OnKey and must not enter the text as
    // characters.
    if (character == '\0' || character == VK_ESCAPE || (character == '\r' && IsKeyDown(VK_SHIFT))) return;
    int from = SelectionStart(), to = SelectionEnd();
    AnsiString text(1, character);
    if (character == '\b') {
        from = Before(to = m_caret);
        text.clear();
    } else if (character == '\t') {
        // Fills with spaces up to the next multiple of 5, counted from the start of the line: 2
        // spaces at column 3, and 5 at column 5.
        text.assign(kTabColumns - (from - m_lines[LineOf(from)].start) % kTabColumns, ' ');
    } else if (character == '\r') {
        text = "\r\n";
    } else if (!m_inserting && from == to) {
        to = After(from);
    }
    if (!Replace(from, to, text)) Notify(TSN_FULL);
}

void StringEditor::DragTo(const MSG& message, bool extend) {
    POINT point = MessagePoint(message);
    DPtoLP(m_dc, point);
    MoveCaret(OffsetAt(point), extend);
}

void StringEditor::OnPress(const MSG& message) {
    // Comes first, because PlaceCaret does nothing without the focus.
    SetFocus(m_window);
    const DWORD now = GetMessageTime();
    // Goes by time alone, not by distance. The unsigned difference stays right when the message
    // clock wraps round.
    if (m_lastPress && now - *m_lastPress <= GetDoubleClickTime()) Notify(TSN_DOUBLECLICKED);
    m_lastPress = now;
    // Keeps mouse moves coming while a drag leaves the window, until the button's release ends the
    // capture.
    SetCapture(m_window);
    DragTo(message, message.wParam & MK_SHIFT);
}

LRESULT StringEditor::Handle(const MSG& message) {
    switch (message.message) {
    case WM_SETFOCUS: MakeCaret(); return Notify(TSN_SETFOCUS), 0;
    case WM_KILLFOCUS: DestroyCaret(); return Notify(TSN_KILLFOCUS), 0;
    case WM_SETCURSOR:
        if (LOWORD(message.lParam) != HTCLIENT) return DefWindowProc(message);
        return SetCursor(LoadCursor(IDC_IBEAM)), true;
    case WM_SETTEXT:
        if (SetText(ToAnsi(message.lParam ? MessageRecord<std::string>(message) : ""), m_origin)) return true;
        return Notify(TSN_FULL), false;
    case WM_GETTEXT: return message.lParam ? LRESULT((MessageRecord<std::string>(message) = ToUtf8(m_text)).size()) : 0;
    case WM_GETTEXTLENGTH: return Length();
    case WM_PAINT: return Paint(), 0;
    // Returning 0 leaves the background marked as not yet erased, so that Paint is told to erase
    // it.
    case WM_ERASEBKGND: return 0;
    case WM_KEYDOWN: return OnKey(int(message.wParam)), 0;
    case WM_CHAR: return OnCharacter(char(message.wParam)), 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnPress(message), 0;
    case WM_MOUSEMOVE:
        if (message.wParam & MK_LBUTTON) DragTo(message, true);
        return 0;
    case WM_LBUTTONUP: return ReleaseCapture(), 0;
    case WM_CUT: Copy(); return DeleteSelection(), 0;
    case WM_COPY: return Copy(), 0;
    case WM_PASTE: return Paste(), 0;
    case WM_CLEAR: return DeleteSelection(), 0;
    default: return DefWindowProc(message);
    }
}

} // namespace gfx
