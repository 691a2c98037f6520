// Scroll bars, of windows and as controls. The bar only reports; its position is the program's to set.
#include "platform/windows/scroll_bar.h"

#include "platform/graphics/surface.h"
#include "platform/windows/controls/control.h"

#include <QScrollBar>

namespace platform {
using namespace win;

namespace {

constexpr int kDefaultMaximum = 100;
// Without a page size, a click beside the thumb moves by this fraction of the range.
constexpr int kThumbFraction = 10;

// Keeps the program's position apart from Qt's slider. Suppose it is 20 and the user clicks the
// down arrow: Qt puts the slider at 21 and SB_LINEDOWN is sent. If the handler sets 21 the slider
// stays there, otherwise it goes back to 20.
class ScrollBar final : public QScrollBar {
public:
    ScrollBar(Qt::Orientation orientation, HWND window, bool control)
        : QScrollBar(orientation), m_window(window), m_control(control) {
        // The bar's first paint fills its whole length, which Qt shares out among the threads of its pool.
        StartFillThread();
        SetRange(0, kDefaultMaximum);
        // Qt emits this once the slider position has moved but before the value follows, so
        // OnAction can still take the move back.
        connect(this, &QScrollBar::actionTriggered, this, [this](int action) { OnAction(action); });
        connect(this, &QScrollBar::sliderReleased, this, [this] { Report(SB_THUMBPOSITION); });
    }

    int Position() const { return m_position; }

    void SetPosition(int position) {
        m_position = std::clamp(position, minimum(), maximum());
        // During a drag the position is just remembered, so the thumb does not jump away from
        // under the mouse; the release puts it right.
        if (!isSliderDown()) setValue(m_position);
    }

    void SetRange(int min, int max) {
        // The range comes first, because the page step and the position are both derived from it:
        // position 80 becomes 50 when the range shrinks to 0 to 50.
        setRange(min, max);
        SetPage(m_page);
        SetPosition(m_position);
    }

    void SetPage(int page) {
        m_page = page;
        // A page of 0 gives a tenth of the range, 10 for 0 to 100, and at least 1 for ranges too
        // short for that. The page as given is kept, so SetRange can work the step out again.
        setPageStep(std::max(page > 0 ? page : (maximum() - minimum()) / kThumbFraction, 1));
    }

private:
    void Report(int code) {
        // A control reports to its parent and adds its own handle, so that the parent can tell its
        // bars apart; a window's own bar reports to the window with 0 there.
        const HWND target = m_control ? GetParent(m_window) : m_window;
        SendMessage(target, orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL, code,
                    MAKELONG(sliderPosition(), m_control ? m_window.value : 0));
    }

    void OnAction(int action) {
        switch (action) {
        case SliderSingleStepSub: Report(SB_LINEUP); break;
        case SliderSingleStepAdd: Report(SB_LINEDOWN); break;
        case SliderPageStepSub: Report(SB_PAGEUP); break;
        case SliderPageStepAdd: Report(SB_PAGEDOWN); break;
        case SliderToMinimum: Report(SB_TOP); break;
        case SliderToMaximum: Report(SB_BOTTOM); break;
        // A move without a drag, as by the wheel, is over at once and so reports a final position.
        case SliderMove: Report(isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION); break;
        default: break;
        }
        // SendMessage has returned, so the program has had its chance to set a new position; the
        // slider now takes whatever holds.
        if (!isSliderDown()) setSliderPosition(m_position);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QScrollBar::mouseReleaseEvent(event);
        // Qt's handler has already sent SB_THUMBPOSITION after a drag. If the program did not
        // adopt it, the thumb jumps back here, and SB_ENDSCROLL closes every operation of the
        // mouse.
        setValue(m_position);
        Report(SB_ENDSCROLL);
    }

    HWND m_window;
    bool m_control;
    int m_position = 0;
    int m_page = 0;
};

ScrollBar* BarOf(HWND handle, int bar) {
    if (bar == SB_CTL) return WidgetOf<ScrollBar>(handle);
    const WindowRef window = Find(handle);
    // The cast holds because SyncScrollBars puts nothing but this class there. Null if the window
    // has not had that bar yet.
    return window && (bar == SB_HORZ || bar == SB_VERT) ? static_cast<ScrollBar*>(window->scrollBars[bar]) : nullptr;
}

} // namespace

void win::SyncScrollBars(Window& window) {
    for (const int which : {SB_HORZ, SB_VERT}) {
        QScrollBar*& bar = window.scrollBars[which];
        const bool wanted = window.Has(which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
        // Made when first wanted and later only hidden, so range and position outlast a change of
        // style.
        if (wanted && !bar) {
            bar = new ScrollBar(which == SB_HORZ ? Qt::Horizontal : Qt::Vertical, window.handle, false);
            bar->setParent(window.widget);
        }
        // Comes after setParent, which hides the widget.
        if (bar) bar->setVisible(wanted);
    }
}

LRESULT win::ScrollBarProc(const MSG& message) {
    const WindowRef window = Find(message.hwnd);
    if (!window || ForwardMouse(message)) return 0;
    switch (message.message) {
    case WM_NCCREATE:
        AdoptControl(*window, new ScrollBar(window->Has(SBS_VERT) ? Qt::Vertical : Qt::Horizontal, message.hwnd, true));
        return true;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Qt turns the key into a slider action, which reaches the program through OnAction like a
    // click.
    case WM_KEYDOWN: SendKeyToWidget(window->widget, int(message.wParam)); return 0;
    default: return DefControlProc(message);
    }
}

int SetScrollPos(HWND window, int bar, int position, bool) {
    // Read before the change, since callers get the previous position; 0 if there is no bar.
    const int old = GetScrollPos(window, bar);
    if (ScrollBar* widget = BarOf(window, bar)) widget->SetPosition(position);
    return old;
}

int GetScrollPos(HWND window, int bar) {
    const ScrollBar* widget = BarOf(window, bar);
    return widget ? widget->Position() : 0;
}

void SetScrollRange(HWND window, int bar, int min, int max, bool) {
    if (ScrollBar* widget = BarOf(window, bar)) widget->SetRange(min, max);
}

void SetScrollPage(HWND window, int bar, int page) {
    if (ScrollBar* widget = BarOf(window, bar)) widget->SetPage(page);
}

} // namespace platform
