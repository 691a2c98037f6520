// Beginning and ending an edit, and the round that every message makes: change, draw, tell the owner.
#include "gfxlib/textctl/editor/editor.h"

#include "gfxlib/textctl/layout/paragraph_layout.h"
#include "gfxlib/textctl/paint/run_painter.h"
#include "platform/base/handle_table.h"
#include "platform/graphics/dc.h"
#include "platform/system/memory.h"
#include "platform/windows/input.h"
#include "platform/windows/window.h"
#include "qor/qorlib/contexts.h"

#include <utility>

using namespace platform;

using namespace gfx;

namespace {

using HEDITOR = Handle<struct TextEditorTag>;

// Allocated once and never freed, so the table can still be used while static objects are being
// destroyed at exit.
HandleTable<HEDITOR, TextBlockEditor>& Editors() {
    static auto& editors = *new HandleTable<HEDITOR, TextBlockEditor>;
    return editors;
}

/// Look again after every message to the owner, which may have ended the edit.
TextBlockEditor* FindEditor(TextEditor handle) {
    return Editors().Find(HEDITOR(handle));
}

// ---- Beginning

TextBlock NewTextBlock(const TextBlockStyle& style, unsigned flags) {
    // The alignment is split: its vertical part belongs to the whole block, its horizontal part to
    // the first paragraph.
    const BYTE anchor = style.alignment & SYM_ALIGN_VERTICAL;
    TextBlock block{{anchor, WORD(flags | GMEM_ZEROINIT), style.angle, style.font, style.spacing}, {}, {}};
    block.paragraphs.resize(1);
    block.paragraphs.front().format = FormatOf(style);
    block.paragraphs.front().firstLine = {BYTE(style.alignment & SYM_ALIGN_HORIZONTAL), style.leading};
    return block;
}

/// A block keeps the layout that it comes with, as far as it has one.
void PrepareLayout(TextBlockEditor& editor) {
    FlowBlock& block = editor.block;
    if (editor.context.Has(TXT_WINDOW_WIDTH)) {
        editor.context.wrapWidth = Clamp16(VisibleArea(editor).Width());
        block.paragraphs.front().origin = {};
        return LayOutBlock(editor.context, block);
    }
    for (int i = 0; i < editor.ParagraphCount(); ++i) {
        FlowParagraph& paragraph = block.paragraphs[i];
        // Only a paragraph with a line that has no pieces is laid out anew. If its bottom moves,
        // say from 40 to 56, the paragraphs after it are stacked again; those before it keep their
        // places.
        if (std::ranges::none_of(paragraph.lines, [](const Line& line) { return line.pieces.empty(); })) continue;
        const int bottom = paragraph.bounds.bottom;
        LayOutParagraph(editor.context, block, paragraph, i == 0);
        if (paragraph.bounds.bottom != bottom) StackParagraphs(editor.context, block, i + 1);
    }
}

// ---- Telling the owner

/// What the owner is told of when it changes.
struct CaretState {
    // Taken before a message is handled, for NotifyChanges to compare with afterwards. Apart from
    // the text's height the fields describe the place of the caret, so merely moving it can raise
    // notices.
    explicit CaretState(const TextBlockEditor& editor)
        : alignment(editor.Alignment()), leading(editor.CaretLine().leading), height(editor.TextHeight()),
          look(editor.CaretLook()), format(editor.CaretParagraph().format), tag(editor.CaretParagraph().tag) {}

    int alignment;
    int leading;
    int height;
    TextLook look;
    ParagraphFormat format;
    DWORD tag;
};

void NotifyChanges(TextBlockEditor& editor, const CaretState& before) {
    const CaretState now(editor);
    const std::pair<bool, TextEditNotification> changes[] = {
        {now.alignment != before.alignment, TXN_ALIGNMENT},
        {now.leading != before.leading, TXN_LEADING},
        {now.height != before.height, TXN_HEIGHT},
        {now.look.color != before.look.color, TXN_COLOR},
        {now.look.background != before.look.background, TXN_BACKGROUND},
        {now.tag != before.tag, TXN_TAG},
        {now.look.font != before.look.font, TXN_FONT},
        {now.format != before.format, TXN_PARAGRAPH},
        {now.look.spacing != before.look.spacing, TXN_SPACING},
    };
    for (const auto& [changed, code] : changes) {
        // A notice that was already queued while the message was handled has the same `lParam` and
        // is not queued again.
        const LPARAM news = MAKELONG(editor.self, code);
        if (changed && std::ranges::count(editor.outbox, news, &MSG::lParam) == 0) editor.Notify(code);
    }
}

void NotifyCaretOutside(TextBlockEditor& editor) {
    const RECT client = VisibleArea(editor), caret = ShownBox(editor.context, CaretBox(editor));
    if (IsRectEmpty(client)) return;
    // At most half the window has to be free for the caret, or one higher than the window would
    // nearly always count as below. In a client area from 0 to 100, a caret 20 high is below once
    // its top passes 80, one 200 high once it passes 50.
    if (caret.top < client.top)
        editor.Notify(TXN_CARETABOVE);
    else if (caret.top > client.bottom - std::min(caret.Height(), client.Height() / 2))
        editor.Notify(TXN_CARETBELOW);
    if (caret.left < client.left)
        editor.Notify(TXN_CARETLEFT);
    else if (caret.left > client.right - std::min(caret.Width(), client.Width() / 2))
        editor.Notify(TXN_CARETRIGHT);
}

void Deliver(TextBlockEditor& editor) {
    const TextEditor self = editor.self;
    // The owner may send new messages or end the edit while it handles a notice. The outbox is
    // emptied first so that nothing is sent twice, and the editor is looked up before each send,
    // so the rest is dropped once it has gone.
    for (const MSG& message : std::exchange(editor.outbox, {}))
        if (FindEditor(self)) SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

// ---- Messages

void CatchUp(TextBlockEditor& editor) {
    // The highlight is made of inverted pixels and must be off before the text beneath is drawn or
    // scrolled. Both change flags are cleared below, so HandleMessage reads them before it calls
    // this.
    HideTextCaret(editor);
    if (std::exchange(editor.textChanged, false)) DrawChanges(editor);
    editor.caretMoved = false;
    SelectCaretFormat(editor);
    ShowTextCaret(editor);
}

// `painted` must not be used once the owner has been told to paint, as the edit may be over by
// then. Hence the copies and the second look-up.
void Paint(TextBlockEditor& painted) {
    const TextEditor self = painted.self;
    const HWND owner = painted.owner;
    const int id = painted.id;
    HideTextCaret(painted);
    // Whatever the owner asks for meanwhile must not invert anything under the paint's clipping.
    const bool wasSuspended = std::exchange(painted.suspended, true);
    QorPaint paint{};
    const HDC begun = BEGINPAINT(owner, &paint);
    if (FindEditor(self)) SendMessage(owner, WM_COMMAND, id, MAKELONG(self, TXN_PAINT));
    TextBlockEditor* editor = FindEditor(self);
    if (editor) {
        editor->suspended = wasSuspended;
        Guarded([&] { DrawEverything(*editor); });
    }
    if (begun) ENDPAINT(owner, &paint);
    // Caret and highlight return only after ENDPAINT, when the paint's clipping no longer applies.
    if (editor) CatchUp(*editor);
}

/// Nothing for a message that is not the editor's.
std::optional<LRESULT> Dispatch(TextBlockEditor& editor, const MSG& message) {
    try {
        if (message.message >= TXM_APPEND && message.message <= TXM_SELECTFONT)
            return HandlePrivateMessage(editor, message);
        return HandleInput(editor, message) ? std::optional<LRESULT>(0) : std::nullopt;
    } catch (const std::bad_alloc&) {
        // The 0 counts as handled, so HandleMessage still draws what was changed and delivers this
        // notice.
        editor.Notify(TXN_NOMEMORY);
        return 0;
    }
}

LRESULT HandleMessage(TextBlockEditor& editor, const MSG& message) {
    if (message.message == WM_PAINT) {
        Paint(editor);
        return 0;
    }
    const CaretState before(editor);
    const bool wasFocused = editor.focused;
    const std::optional<LRESULT> result = Dispatch(editor, message);
    if (!result) return DefWindowProc(message);

    const bool changed = editor.textChanged || editor.caretMoved;
    if (changed || editor.focused != wasFocused) CatchUp(editor);
    if (changed) NotifyChanges(editor, before);
    if (changed && !editor.suspended) NotifyCaretOutside(editor);
    // Comes last, because the editor may be gone when it returns.
    Deliver(editor);
    return *result;
}

} // namespace

TextEditor TXTBEGINEDIT(QorWindow owner, QorDC dc, QorDC format, int x, int y, QorMemory handle, unsigned flags,
                        unsigned mode, int id, const TextBlockStyle* style) {
    return Guarded([&]() -> TextEditor {
        if (!IsValidDC(dc) || (!handle && !style)) return 0;
        std::optional<TextBlock> block = handle ? LoadTextBlock(handle) : NewTextBlock(*style, flags);
        if (!block) return 0;
        auto made = std::make_unique<TextBlockEditor>(owner, id, dc, format, POINT{x, y}, *block, mode);
        TextBlockEditor& editor = *made;
        editor.context.CompleteFonts(*block);
        editor.block = Unpack(*block);
        PrepareLayout(editor);
        AssumeShown(editor);
        // Without an owner, a null focus would compare equal and count as having it.
        editor.focused = owner && GetFocus() == owner;
        editor.handle = handle ? handle : StoreTextBlock({}, Pack(editor.block));
        // Add takes the editor over, so the memory's handle is copied out for the failure path.
        // There only a block stored here is freed; one from the caller stays with the caller.
        const HGLOBAL stored = editor.handle;
        const HEDITOR added = stored ? Editors().Add(std::move(made)) : HEDITOR();
        if (!added) {
            if (!handle) FreeTextBlockMemory(stored);
            return 0;
        }
        editor.self = added.value;
        CatchUp(editor);
        return editor.self;
    });
}

QorMemory TXTENDEDIT(TextEditor handle, QorBool keep) {
    TextBlockEditor* editor = FindEditor(handle);
    // Handling the loss of focus below can send notices. An owner that ends the edit again from
    // one of them gets nothing back, and the editor is removed just once.
    if (!editor || std::exchange(editor->ending, true)) return {};
    const HGLOBAL block = editor->handle;
    Guarded([&] {
        if (std::exchange(editor->captured, false)) ReleaseCapture();
        HandleMessage(*editor, {.hwnd = editor->owner, .message = WM_KILLFOCUS});
    });
    const auto ended = Editors().Remove(HEDITOR(handle));
    return Guarded([&] {
        // The text goes back into the editor's block. Without `keep` that block is freed, even if
        // the caller had passed it to TXTBEGINEDIT.
        if (keep) return StoreTextBlock(block, Pack(ended->block));
        FreeTextBlockMemory(block);
        return HGLOBAL();
    });
}

intptr_t TXTEDITMESSAGE(TextEditor handle, unsigned message, intptr_t wParam, intptr_t lParam) {
    TextBlockEditor* editor = FindEditor(handle);
    if (!editor) return 0;
    return Guarded([&] {
        return HandleMessage(*editor, {.hwnd = editor->owner, .message = message, .wParam = wParam, .lParam = lParam});
    });
}
