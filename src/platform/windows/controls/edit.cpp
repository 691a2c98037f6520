// "Edit": Qt's text fields, fed from our key messages.
#include "platform/base/scope_exit.h"
#include "platform/base/std_string.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/input.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace platform {
using namespace win;

namespace {

/// Refuses to let the user make the text longer than the limit; the program may.
class LengthLimit final : public QValidator {
public:
    using QValidator::QValidator;

    // A limit of 0 means no limit. The bound is the larger of the limit and the text's present
    // length, so a longer text set by the program can still be shortened: with limit 5 and 8
    // characters set through SetText, a change to 7 passes and one to 9 is refused.
    State validate(QString& text, int&) const override {
        return limit > 0 && !lifted && text.size() > std::max(limit, length) ? Invalid : Acceptable;
    }

    qsizetype limit = 0;
    qsizetype length = 0;
    bool lifted = false;
};

struct EditState {
    // Owned by the field it limits, as its QObject child, so it goes when the widget does.
    LengthLimit* limit = nullptr;
    bool borrowed = false; ///< The widget belongs to a combo box.
};

void CreateLine(Window& window, EditState& state) {
    // The edit field inside a combo box uses the QLineEdit that Qt's combo box already has. If the
    // parent has a body, or no such line is found, a line of its own is made.
    auto* combo = window.parent && window.id == kComboEditId ? window.parent->widget->findChild<QLineEdit*>() : nullptr;
    state.borrowed = combo && !window.parent->body;
    auto* line = state.borrowed ? combo : new QLineEdit(ToQt(window.text));
    AdoptControl(window, line);
    // A borrowed line belongs to the combo box's widget, so this window must not claim it.
    window.ownsWidget = !state.borrowed;
    line->setReadOnly(window.Has(ES_READONLY));
    line->setAlignment(window.Has(ES_RIGHT)    ? Qt::AlignRight
                       : window.Has(ES_CENTER) ? Qt::AlignHCenter
                                               : Qt::AlignLeft);
    line->setValidator(state.limit = new LengthLimit(line));
    QObject::connect(line, &QLineEdit::textChanged, line,
                     [handle = window.handle, limit = state.limit](const QString& text) {
                         // Stored before the parent is told, so that a handler which changes the
                         // text again works with the current length.
                         limit->length = text.size();
                         Notify(handle, EN_CHANGE);
                     });
}

void Create(Window& window) {
    // The state has to exist before any widget signal or later message needs it; EditProc drops
    // everything for a window without one.
    EditState& state = MakeWindowState<EditState>(window.handle);
    if (!window.Has(ES_MULTILINE)) return CreateLine(window, state);
    auto* text = new QPlainTextEdit(ToQt(window.text));
    AdoptControl(window, text);
    text->setReadOnly(window.Has(ES_READONLY));
    // QPlainTextEdit takes no validator, so here the object merely holds the number that Type
    // compares with.
    state.limit = new LengthLimit(text);
    QObject::connect(text, &QPlainTextEdit::textChanged, text, [handle = window.handle] { Notify(handle, EN_CHANGE); });
}

std::string TextOf(HWND edit) {
    // Qt separates lines with a single \n, while programs expect \r\n: "a\nb" is returned as four
    // characters.
    if (const auto* text = WidgetOf<QPlainTextEdit>(edit)) return StdString(text->toPlainText().replace("\n", "\r\n"));
    return StdString(WidgetOf<QLineEdit>(edit)->text());
}

void SetText(HWND edit, EditState& state, const std::string& text) {
    // Lifted for this call alone, so the validator accepts whatever length the program sets.
    const ScopedValue lifted(state.limit->lifted, true);
    if (auto* lines = WidgetOf<QPlainTextEdit>(edit)) return lines->setPlainText(ToQt(text));
    auto* line = WidgetOf<QLineEdit>(edit);
    line->setText(ToQt(text));
    // setText leaves the cursor at the end, which would scroll a long text away from its
    // beginning.
    line->setCursorPosition(0);
}

void Type(Window& window, const EditState& state, char32_t character) {
    const auto* lines = WidgetOf<QPlainTextEdit>(window.handle);
    // Backspace goes ahead of the limit check because it shortens the text and must work in a full
    // field.
    if (character == VK_BACK) return SendKeyToWidget(window.widget, VK_BACK);
    // Only the multi-line field is checked here; a single line has its validator. With a selection
    // the character replaces text instead of adding to it, so it passes even at the limit.
    if (lines && state.limit->limit > 0 && !lines->textCursor().hasSelection() &&
        lines->toPlainText().size() >= state.limit->limit)
        return;
    // Of the remaining control characters only Return does something, and only with several lines;
    // the others, such as Tab and Escape, are dropped.
    if (character >= ' ')
        SendKeyToWidget(window.widget, VK_OTHER, character);
    else if (character == VK_RETURN && lines)
        SendKeyToWidget(window.widget, VK_RETURN);
}

void PressKey(Window& window, const EditState& state, const MSG& message) {
    const int key = int(message.wParam);
    const bool choosesItem = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F4;
    // These keys arrive a second time as WM_CHAR, where Type handles them. Sending them from here
    // too would enter them twice: A waits for its character, while the left arrow has none and is
    // sent now.
    const bool comesAsCharacter =
        CharacterOf(message) || key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    // In a combo box these keys move through the list or open it, so the combo box gets them
    // instead of the text.
    if (state.borrowed && choosesItem)
        SendMessage(window.parent->handle, message.message, key, message.lParam);
    else if (!comesAsCharacter)
        SendKeyToWidget(window.widget, key);
}

template <class Field> void RunCommand(Field* field, UINT command) {
    // The caller tries both kinds of field, and the one this control is not comes in as null.
    if (!field) return;
    switch (command) {
    case WM_CUT: return field->cut();
    case WM_COPY: return field->copy();
    case WM_PASTE: return field->paste();
    case WM_UNDO: return field->undo();
    default: return SendKeyToWidget(field, VK_DELETE);
    }
}

HWND EditOf(HWND control) {
    // Lets the functions below take either an edit control or a combo box that has an edit field.
    return ComboEdit(control) ? ComboEdit(control) : control;
}

} // namespace

LRESULT win::EditProc(const MSG& message) {
    const HWND edit = message.hwnd;
    const WindowRef window = Find(edit);
    // Comes before the state is looked up, so WM_NCCREATE itself already finds the state and goes
    // on to the default procedure.
    if (window && message.message == WM_NCCREATE) Create(*window);
    EditState* state = WindowState<EditState>(edit);
    if (!state || ForwardMouse(message)) return 0;
    switch (message.message) {
    case WM_GETTEXT: MessageRecord<std::string>(message) = TextOf(edit); return 0;
    case WM_SETTEXT: SetText(edit, *state, MessageRecord<const std::string>(message)); return true;
    case WM_KEYDOWN: PressKey(*window, *state, message); return 0;
    case WM_CHAR: Type(*window, *state, CharacterOf(message)); return 0;
    // Qt's focus was moved by SyncWidgetFocus before this message was sent; only the parent
    // remains to be told.
    case WM_SETFOCUS: Notify(edit, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Notify(edit, EN_KILLFOCUS); return 0;
    case WM_SYSKEYDOWN:
        return state->borrowed ? SendMessage(GetParent(edit), WM_SYSKEYDOWN, message.wParam, message.lParam)
                               : DefControlProc(message);
    case WM_GETDLGCODE: {
        const bool wantsReturn = message.wParam == VK_RETURN && window->Has(ES_MULTILINE | ES_WANTRETURN);
        // DLGC_HASSETSEL lets a dialog select the whole text when the user tabs into the field,
        // which is left out for several lines. Claiming all keys for Return keeps it from pressing
        // the default button.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (window->Has(ES_MULTILINE) ? 0 : DLGC_HASSETSEL) |
               (wantsReturn ? DLGC_WANTALLKEYS : 0);
    }
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        RunCommand(WidgetOf<QLineEdit>(edit), message.message);
        RunCommand(WidgetOf<QPlainTextEdit>(edit), message.message);
        return true;
    default: return DefControlProc(message);
    }
}

void EditLimitText(HWND edit, int characters) {
    // Zero or less removes the limit. Text already in the field is not cut.
    if (const EditState* state = WindowState<EditState>(EditOf(edit))) state->limit->limit = characters;
}

void EditSetSelection(HWND edit, int start, int end) {
    // A position below zero or past the end means the end: in a text of 10 characters, 0 and -1
    // select everything, and -1 and -1 put the cursor at the end.
    const auto within = [](int position, qsizetype length) {
        return position < 0 || position > length ? int(length) : position;
    };
    if (auto* line = WidgetOf<QLineEdit>(EditOf(edit))) {
        const int from = within(start, line->text().size());
        // Qt wants a length, which may be negative: 7 to 3 becomes start 7 and length -4, leaving
        // the cursor at 3.
        line->setSelection(from, within(end, line->text().size()) - from);
    } else if (auto* lines = WidgetOf<QPlainTextEdit>(edit)) {
        // This is a copy of the cursor, so nothing changes until it is set again. The first
        // position moves the anchor too, the second leaves it behind.
        QTextCursor cursor = lines->textCursor();
        cursor.setPosition(within(start, lines->toPlainText().size()));
        cursor.setPosition(within(end, lines->toPlainText().size()), QTextCursor::KeepAnchor);
        lines->setTextCursor(cursor);
    }
}

} // namespace platform
