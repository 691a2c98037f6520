// The driver's hands. Events enter Qt where a desktop's would.
#include "platform/windows/core/events.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menus/menu_record.h"
#include "support/driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QWindow>

namespace test {
using namespace platform;

namespace {

// Turns the test's verbs into Qt mouse, key, wheel and drop events, aimed at the window that the
// pointer or the active window decides. The pointer, the buttons, the held modifiers and the time
// stamp live in the variables below and carry over from one verb to the next. The basic verbs send
// an event and call Settle, so the program has reacted before the next one picks its target. Menu
// and dialog verbs look up a place and go through the same clicks and keys.
constexpr int kPauseBeforeClickMs = 600;
constexpr int kDragSteps = 4;
constexpr int kWheelNotch = 120;

QPoint gPointer;
QPointer<QWindow> gPressedWindow; ///< The desktop reports to it until the button is released.
Qt::MouseButtons gButtons;
Qt::KeyboardModifiers gHeld;
int gTimestamp = 0;

constexpr std::pair<Qt::KeyboardModifier, Qt::Key> kModifiers[] = {
    {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};

// An open popup takes the mouse wherever the pointer is; next comes the window that was pressed,
// and only then the top-level window at the pointer. Null where there is none.
QWindow* WindowUnderPointer() {
    if (const QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    if (gPressedWindow && gPressedWindow->isVisible()) return gPressedWindow;
    const win::WindowRef window = win::Find(WindowFromPoint(win::FromQt(gPointer)));
    return window ? window->Top().widget->windowHandle() : nullptr;
}

QWindow* KeyboardWindow() {
    if (const QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
    const win::WindowRef window = win::Find(GetActiveWindow());
    return window ? window->widget->windowHandle() : nullptr;
}

void SendMouse(QEvent::Type type, Qt::MouseButton button = Qt::NoButton) {
    // Picked before the buttons change, so a release still goes to the pressed window, which is
    // let go once no button is down. A move passes NoButton, which leaves the flags alone.
    QWindow* window = WindowUnderPointer();
    gButtons.setFlag(button, type == QEvent::MouseButtonPress);
    gPressedWindow = gButtons ? window : nullptr;
    gTimestamp += kPauseBeforeClickMs;
    if (window)
        qt_handleMouseEvent(window, window->mapFromGlobal(gPointer), gPointer, gButtons, button, type, gHeld,
                            gTimestamp);
    else
        SetCursorPos(win::FromQt(gPointer));
}

void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    if (QWindow* window = KeyboardWindow()) qt_handleKeyEvent(window, type, key, modifiers, text);
}

// Each change goes out with the modifiers held before it, and gHeld follows: from Ctrl to
// Ctrl+Shift only Shift is pressed, in an event that carries Ctrl.
void HoldModifiers(Qt::KeyboardModifiers wanted) {
    for (const auto& [modifier, key] : kModifiers) {
        if (gHeld.testFlag(modifier) == wanted.testFlag(modifier)) continue;
        SendKey(wanted & modifier ? QEvent::KeyPress : QEvent::KeyRelease, key, gHeld);
        gHeld ^= modifier;
    }
}

Qt::MouseButton QtButton(MouseButton button) {
    return button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton;
}

// Compares the text before the tab, without & and dots: "Save &As...\tF12" answers to "Save As".
// Case counts, and the first match wins.
QAction* ActionNamed(const QWidget& menu, const std::string& name) {
    for (QAction* action : menu.actions())
        if (action->text().section('\t', 0, 0).remove('&').remove("...") == win::ToQt(name).remove("..."))
            return action;
    return nullptr;
}

POINT ScreenPoint(const QWidget& widget, const QRect& part) {
    return win::FromQt(widget.mapToGlobal(part.center()));
}

} // namespace

void Driver::MouseMove(HWND window, POINT point) {
    gPointer = win::ToQt(ClientToScreen(window, point));
    SendMouse(QEvent::MouseMove);
    Settle();
}

void Driver::MouseDown(HWND window, POINT point, MouseButton button) {
    Advance(kPauseBeforeClickMs);
    MouseMove(window, point);
    SendMouse(QEvent::MouseButtonPress, QtButton(button));
    Settle();
}

void Driver::MouseUp(MouseButton button) {
    SendMouse(QEvent::MouseButtonRelease, QtButton(button));
    Settle();
}

void Driver::Click(HWND window, POINT point, MouseButton button) {
    MouseDown(window, point, button);
    MouseUp(button);
}

void Driver::Click(HWND window) {
    ASSERT_TRUE(IsWindowVisible(window) && IsWindowEnabled(window))
        << "control " << GetDlgCtrlID(window) << " \"" << GetWindowText(window) << "\" is hidden or disabled";
    const RECT area = GetClientRect(window);
    Click(window, {area.right / 2, area.bottom / 2});
}

void Driver::DoubleClick(HWND window, POINT point) {
    Click(window, point);
    // Sent directly, as MouseDown would let 600 ms pass first and part the two clicks.
    SendMouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Settle();
    MouseUp();
}

void Driver::Drag(HWND fromWindow, POINT from, HWND toWindow, POINT to) {
    const POINT start = ClientToScreen(fromWindow, from);
    // Both ends are fixed on the screen before the press, so a window that moves or scrolls
    // meanwhile does not bend the path.
    const POINT way = ClientToScreen(toWindow, to) - start;
    MouseDown({}, start);
    // Multiplying before dividing makes the last step land exactly on the target: a way of 10 goes
    // by 2, 5, 7 and 10.
    for (int step = 1; step <= kDragSteps; ++step)
        MouseMove({}, start + POINT{way.x * step / kDragSteps, way.y * step / kDragSteps});
    MouseUp();
}

void Driver::Wheel(HWND window, POINT point, int notches) {
    MouseMove(window, point);
    QWindow* target = WindowUnderPointer();
    ASSERT_TRUE(target);
    QWheelEvent event(target->mapFromGlobal(gPointer), gPointer, {}, {0, notches * kWheelNotch}, gButtons, gHeld,
                      Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system; sendEvent would clear that mark, so notify
    // is called directly.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    Settle();
}

void Driver::DropFiles(HWND window, POINT point, const std::vector<std::string>& paths) {
    MouseMove(window, point);
    QWindow* target = WindowUnderPointer();
    ASSERT_TRUE(target);
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(win::ToQt(path));
    QMimeData files;
    files.setUrls(urls);
    QDragEnterEvent enter(target->mapFromGlobal(gPointer), Qt::CopyAction, &files, {}, {});
    QDropEvent drop(target->mapFromGlobal(gPointer), Qt::CopyAction, &files, {}, {});
    QApplication::sendEvent(target, &enter);
    // A window that refuses the files gets no drop, and the verb reports no failure.
    if (enter.isAccepted()) QApplication::sendEvent(target, &drop);
    Settle();
}

void Driver::Press(std::string_view keys) {
    const QKeyCombination combination = QKeySequence(win::ToQt(keys))[0];
    const int key = combination.key();
    ASSERT_NE(key, Qt::Key_unknown) << keys;
    const Qt::KeyboardModifiers before = gHeld;
    HoldModifiers(before | combination.keyboardModifiers());
    // Keys below Key_Escape are characters with their Unicode value; the others, such as F1, carry
    // no text. Z gives "z", or "Z" while Shift is held.
    const QString typed = key < Qt::Key_Escape ? QString(QChar(key)) : QString();
    const QString text = gHeld & Qt::ShiftModifier ? typed : typed.toLower();
    SendKey(QEvent::KeyPress, key, gHeld, text);
    Settle();
    SendKey(QEvent::KeyRelease, key, gHeld, text);
    HoldModifiers(before);
    Settle();
}

void Driver::Type(std::string_view text) {
    for (const QChar character : win::ToQt(text)) {
        // Qt names a letter key by its capital: "a" goes out as key 0x41 with the text "a".
        // Capitals do not press Shift.
        const int key = character == '\n'   ? Qt::Key_Return
                        : character == '\t' ? Qt::Key_Tab
                                            : int(character.toUpper().unicode());
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            SendKey(type, key, gHeld, character);
            Settle();
        }
    }
}

void Driver::Hold(std::string_view modifiers) {
    HoldModifiers(modifiers.empty() ? Qt::NoModifier
                                    : QKeySequence(win::ToQt(modifiers) + "+A")[0].keyboardModifiers());
    Settle();
}

void Driver::ChooseMenu(const std::vector<std::string>& path, HWND handle) {
    const win::WindowRef window = win::Find(handle ? handle : MainWindow());
    ASSERT_TRUE(window && window->menuBar && IsWindowEnabled(window->handle))
        << "no menu bar can be used " << MessageText();
    const QWidget* menu = window->menuBar;
    for (const std::string& name : path) {
        QAction* action = menu ? ActionNamed(*menu, name) : nullptr;
        if (!action || !action->isEnabled()) {
            // Closes the menus opened so far, one Esc each; the bound by path length ends the loop
            // even if a popup stays.
            for (std::size_t level = 0; level < path.size() && QApplication::activePopupWidget(); ++level) Press("Esc");
            FAIL() << "the menu item \"" << name << "\" is " << (action ? "grey" : "missing");
        }
        const auto* popup = qobject_cast<const QMenu*>(menu);
        Click({}, ScreenPoint(*menu, popup ? popup->actionGeometry(action) : window->menuBar->actionGeometry(action)));
        // The popup this click opened is searched for the next name. Without one, a further name
        // counts as missing.
        menu = QApplication::activePopupWidget();
    }
}

void Driver::ClickButton(Id id) {
    Click(Control(id));
}

void Driver::Fill(Id id, std::string_view text) {
    const HWND control = Control(id);
    Click(ComboEdit(control) ? ComboEdit(control) : control);
    Press("Ctrl+A");
    // Typing replaces the selection, but an empty text types nothing, so the old one is deleted.
    if (text.empty()) Press("Del");
    Type(text);
}

void Driver::Choose(HWND control, std::string_view item) {
    const win::WindowRef window = win::Find(control);
    const auto* combo = window ? qobject_cast<QComboBox*>(window->widget) : nullptr;
    const int index = combo ? ComboFindExact(control, item) : ListFindExact(control, item);
    ASSERT_GE(index, 0) << "no item \"" << item << '"';
    if (!combo) {
        // Scrolled first, because the item's rectangle is taken where it then stands and must be
        // in view to be clicked.
        ListSetTopIndex(control, index);
        const RECT place = ListItemRect(control, index);
        return Click(control, {place.right / 3, (place.top + place.bottom) / 2});
    }
    const RECT area = GetClientRect(control);
    // Aims at the arrow, a third of the height in from the right edge: at 200 x 24 that is (192,
    // 12).
    Click(control, {area.right - area.bottom / 3, area.bottom / 2});
    ASSERT_TRUE(ComboIsDropped(control));
    const QModelIndex row = combo->model()->index(index, 0);
    combo->view()->scrollTo(row);
    Click({}, ScreenPoint(*combo->view()->viewport(), combo->view()->visualRect(row)));
}

} // namespace test
