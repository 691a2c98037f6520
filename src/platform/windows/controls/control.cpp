// What the standard controls have in common.
#include "platform/windows/controls/control.h"

#include "platform/graphics/objects.h"
#include "platform/graphics/surface.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"

#include <QApplication>

namespace platform {
using namespace win;

namespace {
// Holds what the control classes share: their registration, the default handling of font and
// enabling, the passing of mouse messages to Qt, and the notices and owner-draw requests to the
// parent. This pointer is the one state kept between calls: ForwardMouse sets it on a press and
// sends the moves and the release to the same widget. As a QPointer it becomes null if that widget
// is destroyed.
QPointer<QWidget> gPressedWidget;
}

void win::RegisterControlClasses() {
    const auto add = [](const char* name, WNDPROC proc, int background, StockCursor cursor = IDC_ARROW) {
        // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive.
        RegisterClass({name, std::move(proc), CS_DBLCLKS, LoadCursor(cursor), GetSysColorBrush(background)});
    };
    add("Button", ButtonProc, COLOR_BTNFACE);
    add("Static", StaticProc, COLOR_BTNFACE);
    add("Edit", EditProc, COLOR_WINDOW, IDC_IBEAM);
    add("ListBox", ListBoxProc, COLOR_WINDOW);
    add("ComboBox", ComboBoxProc, COLOR_WINDOW);
    add("ScrollBar", ScrollBarProc, COLOR_BTNFACE);
}

void win::AdoptControl(Window& window, QWidget* widget) {
    AdoptWidget(window, widget);
    widget->setEnabled(!window.Has(WS_DISABLED));
}

LRESULT win::DefControlProc(const MSG& message) {
    const WindowRef window = Find(message.hwnd);
    if (!window) return 0;
    if (message.message == WM_SETFONT) {
        const HFONT font(LOWORD(message.wParam));
        // A font of 0 brings back the application's font.
        window->widget->setFont(font ? ToQFont(font) : QApplication::font());
    } else if (message.message == WM_ENABLE) {
        window->widget->setEnabled(message.wParam);
        InvalidateRect(message.hwnd, nullptr, true);
    }
    return DefWindowProc(message);
}

bool win::ForwardMouse(const MSG& message) {
    const WindowRef window = Find(message.hwnd);
    if (!window || message.message < WM_MOUSEMOVE || message.message > WM_LBUTTONDBLCLK) return false;
    const POINT point = ClientToScreen(message.hwnd, MessagePoint(message));
    const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK;
    if (press) {
        SetFocus(message.hwnd);
        // A handler of the focus change may have destroyed the window.
        if (!IsWindow(message.hwnd)) return true;
        SetCapture(message.hwnd);
        gPressedWidget = WidgetAt(*window, point);
    }
    // Read before the capture is released below, so that the release itself still counts as
    // following.
    const bool following = GetCapture() == message.hwnd;
    if (message.message == WM_LBUTTONUP && following) ReleaseCapture();
    // Moves are passed on only during a press, but a release also after the capture has gone. A
    // press that began in another window is not continued here.
    if ((following || message.message == WM_LBUTTONUP) && WindowOfWidget(gPressedWidget) == window)
        SendMouseToWidget(gPressedWidget, message.message, point, UINT(message.wParam));
    // A list that has dropped down gets the release itself.
    if (press && QApplication::activePopupWidget() && GetCapture() == message.hwnd) ReleaseCapture();
    return true;
}

void win::Notify(HWND control, int code) {
    // Sent, not posted: the parent has dealt with the notice when this returns.
    SendMessage(GetParent(control), WM_COMMAND, WORD(GetDlgCtrlID(control)), CommandParam(control, code));
}

int win::MeasureItem(HWND control, UINT type, int height) {
    MEASUREITEMSTRUCT item{.CtlType = type, .CtlID = GetDlgCtrlID(control), .itemHeight = height};
    SendMessage(GetParent(control), WM_MEASUREITEM, item.CtlID, PackPointer(&item));
    // The parent writes its answer into `item`. If it leaves the height alone or sets none above
    // 0, the default `height` holds.
    return item.itemHeight > 0 ? item.itemHeight : height;
}

// Adds what every owner-drawn control needs, the id, the disabled state and the font, so callers
// fill in only the rest.
void win::DrawItem(DRAWITEMSTRUCT item) {
    const WindowRef window = Find(item.hwndItem);
    if (!window) return;
    item.CtlID = window->id;
    if (window->Has(WS_DISABLED)) item.itemState |= ODS_DISABLED;
    SelectObject(item.hDC, window->font ? window->font : GetStockObject(ANSI_VAR_FONT));
    SendMessage(GetParent(item.hwndItem), WM_DRAWITEM, item.CtlID, PackPointer(&item));
}

bool win::SortsBefore(const QString& a, const QString& b) {
    // Equal texts give false in either order, which lets ComboAddString put a new item after its
    // equals.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void SetPreferredSize(HWND control, SIZE size) {
    if (const WindowRef window = Find(control)) window->preferredSize = size;
}

void TakeOverPainting(HWND control) {
    // A window that already has a canvas keeps it, so a second call changes nothing.
    if (const WindowRef window = Find(control); window && !window->canvas) SetCanvas(*window, window->widget);
}

} // namespace platform
