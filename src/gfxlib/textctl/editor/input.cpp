// An editor's keys, mouse, focus and clipboard.
#include "platform/windows/input.h"
#include "gfxlib/textctl/editor/editor.h"
#include "platform/base/bytes.h"
#include "platform/graphics/dc.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"

#include <utility>

using namespace platform;

namespace gfx {
namespace {

/// The key that does in horizontal text what this one does in vertical text.
int AsHorizontal(int key) {
    switch (key) {
    case VK_UP: return VK_LEFT;
    case VK_DOWN: return VK_RIGHT;
    case VK_LEFT: return VK_DOWN;
    case VK_RIGHT: return VK_UP;
    default: return key;
    }
}

void MoveByKey(TextBlockEditor& editor, int key, bool shift, bool control) {
    const FlowBlock& block = editor.block;
    const TextPosition caret = editor.caret;
    editor.pending = {};
    if (key == VK_HOME)
        editor.SetCaret(control ? TextPosition() : StartOfLine(caret.paragraph, editor.CaretLine()), shift);
    else if (key == VK_END)
        editor.SetCaret(control ? EndOfBlock(block) : EndOfLine(caret.paragraph, editor.CaretLine()), shift);
    else if (key == VK_UP || key == VK_DOWN)
        editor.SetCaret(StepLine(editor.context, block, caret, key == VK_DOWN), shift);
    else if (control)
        AdjustPenOffset(editor, key == VK_RIGHT);
    else
        editor.SetCaret(StepCharacter(block, caret, key == VK_RIGHT, !shift), shift);
}

bool OnKey(TextBlockEditor& editor, int key) {
    const bool shift = IsKeyDown(VK_SHIFT), control = IsKeyDown(VK_CONTROL);
    if (key >= VK_END && key <= VK_DOWN) {
        MoveByKey(editor, editor.context.Has(TXT_VERTICAL) ? AsHorizontal(key) : key, shift, control);
    } else if (key == VK_PRIOR || key == VK_NEXT) {
        const int request = key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN;
        editor.outbox.push_back({.hwnd = editor.owner, .message = WM_VSCROLL, .wParam = request});
    } else if (key == VK_INSERT && !shift && !control) {
        editor.overtype = !editor.overtype;
        editor.caretMoved = true;
    } else if (key == VK_DELETE) {
        DeleteText(editor, true);
    } else {
        return false;
    }
    return true;
}

void OnCharacter(TextBlockEditor& editor, WORD character) {
    switch (character) {
    case '\0':
    case '\n': break;
    case '\b': DeleteText(editor, false); break;
    case '\r': SplitParagraph(editor); break;
    case '\t': TypeCharacter(editor, ' '); break;
    case VK_ESCAPE: editor.Notify(TXN_ESCAPE); break;
    default:
        TypeCharacter(editor, char(LOBYTE(character)));
        if (HIBYTE(character) != 0) TypeCharacter(editor, char(HIBYTE(character)));
    }
}

void MoveToMouse(TextBlockEditor& editor, const MSG& message, bool extend) {
    POINT point = UnpackPoint(message.lParam);
    DPtoLP(editor.context.dc, point);
    point -= editor.context.origin;
    if (editor.context.Has(TXT_VERTICAL)) point = {point.y, -point.x};
    const TextPosition position = PositionAt(editor.context, editor.block, point);
    if (position != editor.caret) editor.pending = {};
    editor.SetCaret(position, extend);
}

void OnPress(TextBlockEditor& editor, const MSG& message) {
    MoveToMouse(editor, message, message.wParam & MK_SHIFT);
    const DWORD now = GetMessageTime();
    const std::optional<DWORD> previous = std::exchange(editor.lastPress, now);
    if (previous && now - *previous < GetDoubleClickTime()) return editor.Notify(TXN_DOUBLECLICK);
    editor.captured = true;
    SetCapture(editor.owner);
}

bool OnDrag(TextBlockEditor& editor, const MSG& message) {
    if (!editor.captured) return false;
    MoveToMouse(editor, message, true);
    editor.captured = message.message != WM_LBUTTONUP;
    if (!editor.captured) ReleaseCapture();
    return true;
}

bool RenderSelection(const TextBlockEditor& editor) {
    return SetClipboardData(CF_TEXT, BytesOf(SelectedText(editor)));
}

void CopySelection(TextBlockEditor& editor, bool cut) {
    if (!editor.anchor) return;
    const ScopedClipboard clipboard(editor.owner);
    if (clipboard && EmptyClipboard() && RenderSelection(editor) && cut) DeleteText(editor, true);
    editor.SetCaret(editor.caret);
}

void Paste(TextBlockEditor& editor) {
    if (const auto data = GetClipboardData(CF_TEXT)) InsertText(editor, TextOf<AnsiString>(*data));
}

void SetFocused(TextBlockEditor& editor, bool focused) {
    if (std::exchange(editor.focused, focused) != focused) editor.Notify(focused ? TXN_SETFOCUS : TXN_KILLFOCUS);
}

} // namespace

bool HandleInput(TextBlockEditor& editor, const MSG& message) {
    switch (message.message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: SetFocused(editor, message.message == WM_SETFOCUS); break;
    case WM_KEYDOWN: return OnKey(editor, int(message.wParam));
    case WM_CHAR: OnCharacter(editor, WORD(message.wParam)); break;
    case WM_LBUTTONDOWN: OnPress(editor, message); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return OnDrag(editor, message);
    case WM_CUT:
    case WM_COPY: CopySelection(editor, message.message == WM_CUT); break;
    case WM_PASTE: Paste(editor); break;
    case WM_CLEAR: DeleteText(editor, true); break;
    case WM_UNDO: break;
    case WM_RENDERFORMAT:
        if (editor.anchor && message.wParam == CF_TEXT) RenderSelection(editor);
        break;
    default: return false;
    }
    return true;
}

} // namespace gfx
