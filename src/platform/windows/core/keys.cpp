// Between our key and mouse messages and Qt's events.
#include "platform/base/ansi.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/typed_character.h"

#include <QApplication>

namespace platform::win {
namespace {

// Translates keys, characters and mouse messages between the two systems. A key message holds the
// whole character in the upper 32 bits of lParam: WithCharacter puts it there and CharacterOf
// reads it back, while wParam of a character message holds only the ANSI byte. The two Send
// functions go the other way and build Qt events for a widget, taking the modifiers from the key
// table or the mouse flags.
constexpr int kCharacterShift = 32;

// Searched from the front in both directions, so order matters where a code appears twice. VK_TAB
// gives Key_Tab, while Key_Backtab is found only when coming from Qt.
constexpr std::pair<int, Qt::Key> kKeys[] = {
    {VK_BACK, Qt::Key_Backspace},    {VK_TAB, Qt::Key_Tab},           {VK_TAB, Qt::Key_Backtab},
    {VK_RETURN, Qt::Key_Return},     {VK_RETURN, Qt::Key_Enter},      {VK_SHIFT, Qt::Key_Shift},
    {VK_CONTROL, Qt::Key_Control},   {VK_MENU, Qt::Key_Alt},          {VK_PAUSE, Qt::Key_Pause},
    {VK_CAPITAL, Qt::Key_CapsLock},  {VK_ESCAPE, Qt::Key_Escape},     {VK_SPACE, Qt::Key_Space},
    {VK_PRIOR, Qt::Key_PageUp},      {VK_NEXT, Qt::Key_PageDown},     {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},         {VK_LEFT, Qt::Key_Left},         {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},       {VK_DOWN, Qt::Key_Down},         {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},     {VK_MULTIPLY, Qt::Key_Asterisk}, {VK_ADD, Qt::Key_Plus},
    {VK_OEM_MINUS, Qt::Key_Minus},   {VK_SUBTRACT, Qt::Key_Minus},    {VK_DIVIDE, Qt::Key_Slash},
    {VK_SCROLL, Qt::Key_ScrollLock},
};

bool IsLetterOrDigit(int key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

int QtKeyOf(int key) {
    if (key >= VK_F1 && key <= VK_F12) return Qt::Key_F1 + key - VK_F1;
    for (const auto& [ours, theirs] : kKeys)
        if (ours == key) return theirs;
    // Letters and digits have the same value on both sides, their ASCII code.
    return IsLetterOrDigit(key) ? key : Qt::Key_unknown;
}

Qt::KeyboardModifiers Modifiers(bool shift, bool control) {
    return Qt::KeyboardModifiers().setFlag(Qt::ShiftModifier, shift).setFlag(Qt::ControlModifier, control);
}

QEvent::Type MouseEventType(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN: return QEvent::MouseButtonPress;
    case WM_LBUTTONDBLCLK: return QEvent::MouseButtonDblClick;
    case WM_LBUTTONUP: return QEvent::MouseButtonRelease;
    default: return QEvent::MouseMove;
    }
}

} // namespace

int KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (IsLetterOrDigit(key)) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + key - Qt::Key_F1;
    // Must come before the table, whose first entry for Key_Minus is VK_OEM_MINUS.
    if (key == Qt::Key_Minus && event.modifiers() & Qt::KeypadModifier) return VK_SUBTRACT;
    for (const auto& [ours, theirs] : kKeys)
        if (theirs == key) return ours;
    // A key that types something but has no code here becomes VK_OTHER, so its character is not
    // lost.
    return event.text().isEmpty() ? 0 : VK_OTHER;
}

char32_t CharacterOf(const MSG& message) {
    // 21 bits are enough for every Unicode character, up to 0x10FFFF.
    const auto whole = char32_t(message.lParam >> kCharacterShift & 0x1FFFFF);
    if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return whole;
    // A filter may have changed the character, or made the message by hand.
    const bool untouched = whole && UnicodeToAnsi(whole).value_or('?') == char(message.wParam);
    // A character without an ANSI form travels as '?' in wParam and is kept whole as long as that
    // '?' is there. If wParam now holds 'x', the result is 'x'.
    return untouched ? whole : AnsiToUnicode(char(message.wParam));
}

LPARAM WithCharacter(LPARAM flags, char32_t character) {
    // The cast clears the upper half first: flags 0x80000001 with character 0x41 give
    // 0x4180000001.
    return DWORD(flags) | LPARAM(character) << kCharacterShift;
}

MSG CharMessage(HWND window, UINT message, char32_t character, LPARAM flags) {
    return {window, message, BYTE(UnicodeToAnsi(character).value_or('?')), WithCharacter(flags, character)};
}

void SendKeyToWidget(QWidget* widget, int key, char32_t character) {
    const QString text = character ? QString::fromUcs4(&character, 1) : QString();
    // Control is left out when there is a character, so that the widget takes the key as typing
    // and not as a shortcut.
    QKeyEvent event(QEvent::KeyPress, QtKeyOf(key), Modifiers(IsKeyDown(VK_SHIFT), !character && IsKeyDown(VK_CONTROL)),
                    text);
    QApplication::sendEvent(widget, &event);
}

QWidget* WidgetAt(Window& window, POINT screenPoint) {
    QWidget* inner = window.widget->childAt(ToQt(screenPoint - ScreenOrigin(window)));
    // Where no child lies under the point, the window's own widget takes the event.
    return inner ? inner : window.widget.data();
}

void SendMouseToWidget(QWidget* widget, UINT message, POINT screenPoint, UINT buttonsAndKeys) {
    const WindowRef window = WindowOfWidget(widget);
    if (!window) return;
    const QPoint local = widget->mapFrom(window->widget, ToQt(screenPoint - ScreenOrigin(*window)));
    const QEvent::Type type = MouseEventType(message);
    // Qt wants the button that changed and the buttons held afterwards. A move has none and left,
    // a press left and left, a release left and none.
    QMouseEvent event(type, local, ToQt(screenPoint), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Modifiers(buttonsAndKeys & MK_SHIFT, buttonsAndKeys & MK_CONTROL));
    QApplication::sendEvent(widget, &event);
}

} // namespace platform::win

bool platform::IsSubstituteCharacter(const MSG& message) {
    return !UnicodeToAnsi(win::CharacterOf(message));
}
