// The input queue. Input is addressed only when it is fetched, since each message may change the focus or the capture.
#include "platform/windows/input.h"

#include "platform/windows/core/events.h"
#include "platform/windows/mdi.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"

#include <QApplication>

#include <bitset>
#include <deque>

namespace platform {
using namespace win;

namespace {

// Keeps input in one queue and makes window messages of it when NextInputMessage goes through it
// from the front. Keys are addressed by focus and activation, mouse input by capture or hit test.
// An entry without a target is dropped, while one that the filter rejects stays for a later call.
// Deferred actions and input that belongs to a Qt widget are carried out on the spot and yield no
// message. Consume updates the key table on removal, so GetKeyState matches the input fetched so
// far, not what still waits.
constexpr UINT kToNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
constexpr UINT kToDoubleClick = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
// Widened before the shift, so that bit 31 is an ordinary bit and does not spread as a sign into
// the upper half, where the character is kept.
constexpr LPARAM kKeyReleased = LPARAM(1) << 31;

struct InputState {
    std::deque<RawInput> queue;
    std::bitset<256> keysDown;
    POINT pointer;
    HWND capture;
    QPointer<QWidget> mouseWidget; ///< A scroll bar or menu bar that is following a press.
    MSG lastPress;
};

// Never freed, so it can still be read while static objects are destroyed at exit.
InputState& gInput = *new InputState;

bool IsPress(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

bool IsKey(const RawInput& input) {
    return input.message >= WM_KEYFIRST && input.message <= WM_KEYLAST;
}

void NoteKeyState(const RawInput& input) {
    gInput.keysDown[VK_SHIFT] = input.buttonsAndKeys & MK_SHIFT;
    gInput.keysDown[VK_CONTROL] = input.buttonsAndKeys & MK_CONTROL;
    gInput.keysDown[VK_MENU] = input.alt;
    // The key's own entry is written after the modifier flags and so wins over them when the key
    // is itself a modifier. Key input leaves the mouse buttons as they were.
    if (IsKey(input)) {
        gInput.keysDown[BYTE(input.key)] = input.message == WM_KEYDOWN;
    } else {
        gInput.keysDown[VK_LBUTTON] = input.buttonsAndKeys & MK_LBUTTON;
        gInput.keysDown[VK_RBUTTON] = input.buttonsAndKeys & MK_RBUTTON;
    }
}

MSG AddressKey(const RawInput& input) {
    // A key with no active window first activates the one that the desktop gave it to. This may
    // run program code, which is why the focus is read afterwards.
    if (!GetActiveWindow() && IsWindowEnabled(input.top)) Activate(input.top);
    const WindowRef window = Find(GetFocus() ? GetFocus() : GetActiveWindow());
    if (!window || !TakesInput(*window)) return {};
    if (input.message == WM_CHAR) return CharMessage(window->handle, WM_CHAR, input.character, 1);

    const bool down = input.message == WM_KEYDOWN;
    // Alt with Control is left out because that pair is how AltGr arrives, which types characters.
    const bool system = (input.alt && !(input.buttonsAndKeys & MK_CONTROL)) || input.key == VK_F10;
    // The same distance serves both messages: WM_KEYDOWN becomes WM_SYSKEYDOWN and WM_KEYUP
    // becomes WM_SYSKEYUP.
    const UINT message = system ? input.message + (WM_SYSKEYDOWN - WM_KEYDOWN) : input.message;
    const LPARAM flags =
        1 | (input.alt ? kKeyWithAlt : 0) | (input.repeat || !down ? kKeyWasDown : 0) | (down ? 0 : kKeyReleased);
    return {window->handle, message, input.key, WithCharacter(flags, input.character)};
}

bool IsSecondClick(HWND window, const RawInput& input) {
    const MSG& first = gInput.lastPress;
    const POINT travel = input.point - first.pt;
    // The times are unsigned, so the difference stays right when the clock wraps: from 0xFFFFFFF0
    // to 0x10 is 0x20.
    return first.hwnd == window && first.message == input.message && input.time - first.time <= GetDoubleClickTime() &&
           std::max(std::abs(travel.x), std::abs(travel.y)) <= GetSystemMetrics(SM_CXDOUBLECLK);
}

// An empty message.hwnd means that no window takes the input. The hit code is kept beside the
// message because client messages do not carry it.
struct MouseTarget {
    MSG message;
    int hit = HTNOWHERE;
    bool doubleClick = false;
};

MouseTarget AddressMouse(const RawInput& input) {
    // A window with the capture gets all mouse input as client input, even when the pointer is
    // over its frame or outside it.
    const auto [handle, hit] = GetCapture() ? std::pair{GetCapture(), HTCLIENT} : HitTest(input.point, input.top);
    const WindowRef window = Find(handle);
    if (!window) return {};
    if (input.message == WM_MOUSEWHEEL)
        return {{handle, WM_MOUSEWHEEL, MAKELONG(input.buttonsAndKeys, input.key), PackPoint(input.point)}, hit};

    // In the client area the window class must ask for double clicks with CS_DBLCLKS; on the frame
    // they always count.
    const bool doubleClick = IsPress(input.message) && IsSecondClick(handle, input) &&
                             (hit != HTCLIENT || window->windowClass->style & CS_DBLCLKS);
    const UINT message = input.message + (doubleClick ? kToDoubleClick : 0);
    // Both offsets can apply: WM_LBUTTONDOWN 0x201 plus 2 is 0x203, and less 0x160 it is 0xA3,
    // WM_NCLBUTTONDBLCLK. Frame messages keep screen coordinates, client ones are converted.
    if (hit != HTCLIENT) return {{handle, message - kToNonClient, hit, PackPoint(input.point)}, hit, doubleClick};
    return {{handle, message, input.buttonsAndKeys, PackPoint(ScreenToClient(handle, input.point))}, hit, doubleClick};
}

/// False when the window wants the click eaten.
bool ActivateByClick(HWND handle, int hit, UINT message) {
    // Activates each MDI child on the way up. Records are looked up again at each step and after
    // the loop, as activation can run program code that destroys windows.
    for (WindowRef above = Find(handle); above && above->parent; above = Find(GetParent(above->handle)))
        if (IsMdiChild(*above)) MdiActivate(above->parent->handle, above->handle);
    const WindowRef window = Find(handle);
    if (!window) return false;
    if (handle == GetActiveWindow()) return true;
    const HWND top = window->Top().handle;
    // A tool window takes no activation itself, but brings the program forward.
    if (!GetActiveWindow() && window->Top().GetRole() == Role::Tool) Activate(window->Top().owner);
    const LRESULT answer = SendMessage(handle, WM_MOUSEACTIVATE, top.value, MAKELONG(hit, message));
    // The answer settles two separate things, activation here and the fate of the click below.
    // MA_ACTIVATEANDEAT activates the window and still swallows the click.
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) Activate(top, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

/// What comes before a mouse message is handed out; false when nothing is left of it.
bool PrepareMouseMessage(const RawInput& input, const MouseTarget& target) {
    const HWND window = target.message.hwnd;
    // A double click clears the memory, so three quick presses give a press, a double click and a
    // press.
    if (IsPress(input.message))
        gInput.lastPress = target.doubleClick ? MSG{} : MSG{window, input.message, 0, 0, input.time, input.point};
    if (GetCapture()) return true;
    if (!IsWindowEnabled(window)) {
        if (IsPress(input.message)) MessageBeep();
        ProposeCursor(LoadCursor(IDC_ARROW));
        return false;
    }
    if (IsPress(input.message) && !ActivateByClick(window, target.hit, input.message)) return false;
    SendMessage(window, WM_SETCURSOR, window.value, MAKELONG(target.hit, input.message));
    // The handlers called above may have destroyed the window.
    return IsWindow(window);
}

/// Keys typed ahead of an opening menu, and the rest of a press on a bar, belong to Qt.
QWidget* WidgetThatTakes(const RawInput& input) {
    if (IsKey(input)) return QApplication::activePopupWidget();
    const bool follows =
        input.message == WM_LBUTTONUP || (input.message == WM_MOUSEMOVE && input.buttonsAndKeys & MK_LBUTTON);
    return follows ? gInput.mouseWidget.data() : nullptr;
}

void DeliverWithoutMessage(const RawInput& input, QWidget* widget) {
    // Key releases are dropped, since SendKeyToWidget sends only presses.
    const auto deliver = [&](const MSG&) {
        if (input.action)
            input.action();
        else if (!IsKey(input))
            SendMouseToWidget(widget, input.message, input.point, input.buttonsAndKeys);
        else if (input.message != WM_KEYUP)
            SendKeyToWidget(widget, input.key, input.character);
        return 0;
    };
    CallGuarded(deliver, {});
}

void Consume(std::size_t index) {
    const RawInput input = std::move(gInput.queue[index]);
    gInput.queue.erase(gInput.queue.begin() + std::ptrdiff_t(index));
    if (input.action) return;
    NoteKeyState(input);
    // A new press or a release ends the widget's hold on the mouse.
    if (input.message == WM_LBUTTONDOWN || input.message == WM_LBUTTONUP) gInput.mouseWidget = nullptr;
}

} // namespace

void win::QueueInput(RawInput input) {
    input.time = GetTickCount();
    // Keys and actions have no place of their own and take the last known one, which also keeps
    // the pointer unchanged by them.
    if (input.action || IsKey(input)) input.point = gInput.pointer;
    gInput.pointer = input.point;
    // Only neighbouring moves are merged, so a move never passes a press, a key or an action.
    if (input.message == WM_MOUSEMOVE && !gInput.queue.empty() && gInput.queue.back().message == WM_MOUSEMOVE)
        gInput.queue.pop_back();
    gInput.queue.push_back(std::move(input));
}

void win::NoteModifiers(bool shift, bool control) {
    gInput.keysDown[VK_SHIFT] = shift;
    gInput.keysDown[VK_CONTROL] = control;
}

void win::Defer(std::function<void()> action) {
    QueueInput({.action = std::move(action)});
}

bool win::NextInputMessage(MSG& message, const MessageFilter& filter, bool remove) {
    for (std::size_t index = 0; index < gInput.queue.size();) {
        // A copy, because addressing can run program code that changes the queue.
        const RawInput input = gInput.queue[index];
        if (QWidget* widget = input.action ? nullptr : WidgetThatTakes(input); widget || input.action) {
            // A filtered fetch must not run other work, so it leaves these entries in place and
            // looks further.
            if (!filter.IsOpen()) {
                ++index;
                continue;
            }
            // The widget was looked up before this, because consuming a release forgets it.
            Consume(index);
            DeliverWithoutMessage(input, widget);
            return false; // What that posted comes before further input.
        }
        const MouseTarget target = IsKey(input) ? MouseTarget{AddressKey(input)} : AddressMouse(input);
        // Activation during addressing may have fetched input and shortened the queue.
        if (index >= gInput.queue.size()) break;
        if (target.message.hwnd && !filter.Accepts(target.message.hwnd, target.message.message)) {
            ++index;
            continue;
        }
        // Input without a target goes even when the caller only peeks, or it would stay in the
        // queue for good. The index then stays put, as the next entry has moved into its place.
        if (remove || !target.message.hwnd) Consume(index);
        if (!target.message.hwnd || (remove && !IsKey(input) && !PrepareMouseMessage(input, target))) continue;
        message = target.message;
        message.time = input.time;
        message.pt = input.point;
        return true;
    }
    return false;
}

bool win::HasQueuedInput() {
    return !gInput.queue.empty();
}

POINT win::LastPointerPosition() {
    return gInput.pointer;
}

void win::HandMouseToWidget(Window& window, POINT screenPoint) {
    // Set before the press is sent, so that input fetched while Qt handles the press already finds
    // the widget.
    gInput.mouseWidget = WidgetAt(window, screenPoint);
    SendMouseToWidget(gInput.mouseWidget, WM_LBUTTONDOWN, screenPoint, MK_LBUTTON);
}

int GetKeyState(int key) {
    // INT16_MIN has the high bit of a SHORT set, so a held key tests as negative.
    return gInput.keysDown[BYTE(key)] ? INT16_MIN : 0;
}

UINT GetDoubleClickTime() {
    return UINT(QApplication::doubleClickInterval());
}

HWND SetCapture(HWND window) {
    const HWND old = GetCapture();
    gInput.capture = window;
    return old;
}

void ReleaseCapture() {
    gInput.capture = {};
}

HWND GetCapture() {
    // A destroyed window loses the capture here, without anyone having to release it.
    return IsWindow(gInput.capture) ? gInput.capture : HWND{};
}

POINT GetCursorPos() {
    InitWindowSystem();
    // On X11 Qt can tell the pointer's place at any time. Elsewhere the last one queued or set has
    // to do.
    return QGuiApplication::platformName() == "xcb" ? FromQt(QCursor::pos()) : gInput.pointer;
}

void SetCursorPos(POINT point) {
    InitWindowSystem();
    gInput.pointer = point;
    if (QGuiApplication::platformName() == "xcb") QCursor::setPos(ToQt(point));
}

} // namespace platform
