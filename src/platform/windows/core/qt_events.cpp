// The one place where Qt's events reach our windows. Input is taken from the widgets and queued.
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/base/std_string.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QWindow>

namespace platform {
using namespace win;

namespace {

constexpr int kFrameMs = 16;
constexpr int kLongestWaitForExposureMs = 200;
/// How many turns of Qt's event loop, while the program is busy, a top-level window's composing may wait for the
/// first paint of its new windows.
constexpr int kMostHeldTurns = 4;

struct HeldComposing {
    HWND top;
    int turns = 0;
};

/// Top-level windows that Qt was to compose while windows of theirs that had just appeared still waited for their
/// first paint. Composing them then would put the button face on the screen where those windows lie, only to paint
/// over it, and compose the rest twice; so it waits until they have been painted.
std::vector<HeldComposing> gHeld;

void HoldComposing(HWND top) {
    if (std::ranges::none_of(gHeld, [&](const HeldComposing& held) { return held.top == top; })) gHeld.push_back({top});
}

struct DroppedFiles {
    std::vector<std::string> paths;
};

bool gFlushing = false;

UINT ButtonsAndKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    return (buttons & Qt::LeftButton ? MK_LBUTTON : 0) | (buttons & Qt::RightButton ? MK_RBUTTON : 0) |
           (keys & Qt::ShiftModifier ? MK_SHIFT : 0) | (keys & Qt::ControlModifier ? MK_CONTROL : 0);
}

RawInput PointerInput(UINT message, const QSinglePointEvent& event) {
    const QPointF point = event.globalPosition();
    return {.message = message,
            .point = {int(std::floor(point.x())), int(std::floor(point.y()))},
            .buttonsAndKeys = ButtonsAndKeys(event.buttons(), event.modifiers()),
            .alt = event.modifiers().testFlag(Qt::AltModifier)};
}

bool OnMouse(Window& window, const QMouseEvent& event) {
    const bool move = event.type() == QEvent::MouseMove;
    const bool release = event.type() == QEvent::MouseButtonRelease;
    const bool left = event.button() == Qt::LeftButton;
    if (!move && !left && event.button() != Qt::RightButton) return true;
    RawInput input = PointerInput(move ? WM_MOUSEMOVE : (left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN) + release, event);
    // While a button is held Qt reports to the widget that was pressed, wherever the pointer is.
    const bool hovering = move && !event.buttons();
    if (hovering || (!move && !release)) input.top = window.Top().handle;
    QueueInput(std::move(input));
    return !(hovering && TakesInput(window)); // Qt's controls light up under the pointer.
}

bool OnWheel(Window& window, const QWheelEvent& event) {
    if (!TakesInput(window)) return true;
    if (qobject_cast<QAbstractScrollArea*>(window.widget)) return false;
    RawInput input = PointerInput(WM_MOUSEWHEEL, event);
    const QPoint travel = event.angleDelta();
    const bool sideways = std::abs(travel.x()) > std::abs(travel.y());
    input.key = sideways ? travel.x() : travel.y();
    if (sideways) input.buttonsAndKeys |= MK_SHIFT;
    QueueInput(std::move(input));
    return true;
}

void OnKey(Window& window, const QKeyEvent& event) {
    const bool down = event.type() == QEvent::KeyPress;
    const int key = KeyCodeOf(event);
    if (!key || (!down && event.isAutoRepeat())) return;
    const auto text = event.text().toUcs4();
    const bool types =
        down && !text.isEmpty() && QChar::isPrint(text.front()) && !(event.modifiers() & Qt::ControlModifier);
    QueueInput({.message = down ? WM_KEYDOWN : WM_KEYUP,
                .top = window.Top().handle,
                .buttonsAndKeys = ButtonsAndKeys({}, event.modifiers()),
                .alt = key == VK_MENU ? down : event.modifiers().testFlag(Qt::AltModifier),
                .repeat = event.isAutoRepeat(),
                .key = key,
                .character = types ? text.front() : 0});
}

/// What dead keys and input methods compose arrives as typed characters.
void OnComposedText(Window& window, QInputMethodEvent& event) {
    for (const char32_t character : event.commitString().toUcs4())
        QueueInput({.message = WM_CHAR, .top = window.Top().handle, .character = character});
    event.setCommitString({});
}

bool OnDrag(Window& window, QDropEvent& event) {
    DroppedFiles files;
    for (const QUrl& url : event.mimeData()->urls())
        if (url.isLocalFile()) files.paths.push_back(StdString(url.toLocalFile()));
    if (!window.acceptsFiles) return false;
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(!files.paths.empty() && TakesInput(window));
    if (event.type() == QEvent::Drop && event.isAccepted())
        Defer([handle = window.handle, files]() mutable { SendMessage(handle, WM_DROPFILES, 0, PackPointer(&files)); });
    return true;
}

void FollowDesktopPlace(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || !window->Has(WS_VISIBLE)) return;
    const Qt::WindowStates state = window->widget->windowState();
    const DWORD oldStyle = window->style;
    RECT place = FromQt(window->widget->geometry());
    if (window->GetRole() == Role::Tool) place = RectAt(place.TopLeft(), window->rect.Size());
    if (window->GetRole() == Role::Main) {
        window->Set(WS_MINIMIZE, state & Qt::WindowMinimized);
        window->Set(WS_MAXIMIZE, state & Qt::WindowMaximized);
    }
    const bool resized = place.Size() != window->rect.Size();
    AdoptPlace(*window, place);
    if (!resized && oldStyle != window->style) SendSizeAndMove(*window);
    if (resized) PaintInvalid(handle);
}

void OnDesktopPlace(Window& window) {
    // At once if possible: Qt is about to show the window at its new size.
    if (gFlushing)
        Defer([handle = window.handle] { FollowDesktopPlace(handle); });
    else
        FollowDesktopPlace(window.handle);
}

bool OnInput(Window& window, QWidget& widget, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return OnMouse(window, static_cast<QMouseEvent&>(event));
    case QEvent::Wheel: return OnWheel(window, static_cast<QWheelEvent&>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: OnKey(window, static_cast<QKeyEvent&>(event)); return true;
    case QEvent::ContextMenu: return !qobject_cast<QLineEdit*>(&widget) || !TakesInput(window);
    default: return false;
    }
}

bool OnTopLevelEvent(Window& window, QEvent& event) {
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (event.spontaneous()) OnDesktopPlace(window);
        return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: Defer(FollowDesktopActivation); return false;
    case QEvent::Close:
        event.ignore();
        Defer([handle = window.handle] {
            if (IsWindowEnabled(handle)) PostMessage(handle, WM_SYSCOMMAND, SC_CLOSE);
        });
        return true;
    default: return false;
    }
}

bool IsHelpKeyInMenu(const QWidget& widget, const QEvent& event) {
    return event.type() == QEvent::KeyPress && qobject_cast<const QMenu*>(&widget) &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_F1;
}

/// Whether the widget may have come to lie over pixels that a store holds for one of our windows, or they moved.
bool MovesPixels(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange: return true;
    default: return false;
    }
}

bool OnWidgetEvent(QWidget& widget, QEvent& event) {
    if (AnyInStore()) {
        // Qt makes a new store for a top-level window of a new size before it paints again; anything else can only
        // overwrite a store's pixels by painting.
        static bool changed = false;
        if (event.type() == QEvent::Resize && widget.isWindow()) {
            CheckStores();
        } else if (MovesPixels(event)) {
            changed = true;
        } else if (event.type() == QEvent::Paint && std::exchange(changed, false)) {
            CheckStores();
        }
    }
    if (IsHelpKeyInMenu(widget, event) && FilterMessage(MSGF_MENU, {GetActiveWindow(), WM_KEYDOWN, VK_F1})) {
        for (QWidget* open; (open = QApplication::activePopupWidget()) && open->close();) {
        }
        return true;
    }
    const WindowRef window = WindowOfWidget(&widget);
    if (!window) return false;
    switch (event.type()) {
    case QEvent::UpdateRequest:
        if (widget.isWindow() && AwaitsFirstPaint(*window)) {
            HoldComposing(window->handle);
            return true;
        }
        return false;
    case QEvent::Paint:
        if (&widget == window->canvas) ShowImage(*window, static_cast<QPaintEvent&>(event).rect());
        return &widget == window->canvas;
    case QEvent::ShortcutOverride: event.accept(); return true; // Mnemonics and accelerators are ours.
    case QEvent::InputMethod: OnComposedText(*window, static_cast<QInputMethodEvent&>(event)); return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return OnDrag(*window, static_cast<QDropEvent&>(event));
    default: break;
    }
    if (widget.isWindow() && OnTopLevelEvent(*window, event)) return true;
    if (QApplication::activePopupWidget()) return false;
    // What we hand to a control ourselves ends there: its parents would move Qt's focus on their own.
    if (!event.spontaneous())
        return event.isInputEvent() && (&widget == window->body || (window->body && &widget == window->widget));
    if (!OnInput(*window, widget, event)) return false;
    event.accept();
    return true;
}

class EventFilter final : public QObject {
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        return receiver->isWidgetType() && OnWidgetEvent(*static_cast<QWidget*>(receiver), *event);
    }
};

} // namespace

void win::InstallEventFilter() {
    qApp->installEventFilter(new EventFilter(qApp));
}

void win::ReleaseComposing(bool waiting) {
    std::erase_if(gHeld, [waiting](HeldComposing& held) {
        const WindowRef window = Find(held.top);
        if (!window) return true;
        const bool painted = !AwaitsFirstPaint(*window);
        if (!painted && !waiting && ++held.turns < kMostHeldTurns) return false;
        if (!painted) StopHoldingComposing(*window);
        if (window->widget)
            QCoreApplication::postEvent(window->widget, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        return true;
    });
}

void win::FlushToScreen(Window& top) {
    static QDeadlineTimer nextFrame;
    if (gFlushing || QGuiApplication::platformName() == "offscreen") return;
    const ScopedValue flushing(gFlushing, true);
    const QPointer<QWindow> native = top.widget->windowHandle();
    if (!std::exchange(top.everFlushed, true)) {
        for (const QDeadlineTimer patience(kLongestWaitForExposureMs);
             native && !native->isExposed() && !patience.hasExpired();) {
            QThread::msleep(1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } else if (!nextFrame.hasExpired()) {
        return;
    }
    ReleaseComposing(false);
    QCoreApplication::sendPostedEvents(top.widget, QEvent::UpdateRequest);
    nextFrame.setRemainingTime(kFrameMs);
}

void DragAcceptFiles(HWND handle, bool accept) {
    const WindowRef window = Find(handle);
    if (!window) return;
    window->acceptsFiles = accept;
    window->widget->setAcceptDrops(accept);
}

std::vector<std::string> DragQueryFiles(const MSG& message) {
    return message.message == WM_DROPFILES && message.lParam ? MessageRecord<DroppedFiles>(message).paths
                                                             : std::vector<std::string>();
}

} // namespace platform
