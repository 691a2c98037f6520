// Buttons and statics that show a picture, and the gauge.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/controls/button_face.h"
#include "shell/controls/small_controls.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/format.h"
#include "shell/util/geometry.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Lets ordinary buttons and statics paint a picture when their text starts with the prefix, lets
// statics take a coloured frame, and adds a percentage gauge. The Button and Static classes are
// registered again with procedures that look for state attached to the window and hand everything
// else to the former procedure. RegisterCustomControls therefore has to run before the controls
// that need it are created. Pictures are found by name through SetControlBitmap, both at creation
// and later.
constexpr char kPicturePrefix = '~';
constexpr int kButtonMargin = 4;
constexpr int kFullGauge = 100;

struct ControlPicture {
    HBITMAP bitmap;
};

// Attached by STM_SETFRAME; a static without it, and without a picture, is painted by its base
// class.
struct StaticFrame {
    DWORD style = 0;
    COLORREF background = 0;
};

struct Gauge {
    int percent = 0;
};

/// Gives a control whose text asks for a picture that picture. False when it is missing.
bool AdoptPicture(const MSG& creation, int margin) {
    const std::string& text = MessageRecord<CREATESTRUCT>(creation).lpszName;
    if (!text.starts_with(kPicturePrefix)) return true;
    // The state has to exist first, because SetControlBitmap refuses a control that has none.
    MakeWindowState<ControlPicture>(creation.hwnd);
    // The caller turns this into -1 for WM_CREATE, which makes the creation of the window fail.
    if (!SetControlBitmap(creation.hwnd, text.substr(1))) return false;
    const SIZE size = GetBitmapSize(WindowState<ControlPicture>(creation.hwnd)->bitmap);
    // Tab then passes over the control.
    SetWindowStyle(creation.hwnd, GetWindowStyle(creation.hwnd) & ~WS_TABSTOP);
    TakeOverPainting(creation.hwnd);
    // With a margin of 4, a picture of 16 by 15 asks for 24 by 23.
    SetPreferredSize(creation.hwnd, {size.cx + 2 * margin, size.cy + 2 * margin});
    return true;
}

void PaintBitmapButton(HWND button, HBITMAP bitmap) {
    const ScopedPaint paint(button);
    const int state = ButtonState(button);
    // A pushed button shows its picture plainly, whatever else its state.
    const bool pushed = state & BST_PUSHED;
    // Being disabled still shows while the button is pushed; the other two looks are dropped.
    const PictureLook look{.disabled = !IsWindowEnabled(button),
                           .indeterminate = !pushed && (state & BST_INDETERMINATE),
                           .checked = !pushed && (state & BST_CHECKED)};
    // An indeterminate button shares the checked face, so the two differ through the look given to
    // DrawButtonPicture.
    const ButtonLook face = pushed                               ? ButtonLook::Pushed
                            : look.checked || look.indeterminate ? ButtonLook::Checked
                                                                 : ButtonLook::Raised;
    FillRect(paint, GetClientRect(button), GetSysColorBrush(COLOR_BTNFACE));
    const RECT target = DrawButtonFace(paint, GetClientRect(button), face, GetBitmapSize(bitmap));
    DrawButtonPicture(paint, target.TopLeft(), bitmap, look);
}

void PaintBitmapStatic(HWND control, HBITMAP bitmap) {
    const ScopedPaint paint(control);
    RECT target = RectAt({}, GetBitmapSize(bitmap));
    CenterRectOnRect(GetClientRect(control), target);
    FillRect(paint, GetClientRect(control), GetSysColorBrush(COLOR_BTNFACE));
    DrawBitmap(paint, target.left, target.top, bitmap);
}

void PaintFramedStatic(HWND control, const StaticFrame& frame) {
    const ScopedPaint paint(control);
    const RECT client = GetClientRect(control);
    FillSolidRect(paint, client, frame.background);
    // Other styles get the background and text alone.
    if (frame.style == SS_BLACKFRAME) DrawBevel(paint, client, kBlack, kBlack);
    const ScopedUse font(paint.hdc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(paint, TRANSPARENT);
    DrawText(paint, GetWindowText(control), Inflated(client, -2, -2), DT_WORDBREAK);
}

LRESULT BitmapButtonProc(const MSG& message, const WNDPROC& base) {
    // The base class must create its part first; if it answers -1, no picture is adopted.
    if (message.message == WM_CREATE) return base(message) != -1 && AdoptPicture(message, kButtonMargin) ? 0 : -1;
    const auto* picture = WindowState<ControlPicture>(message.hwnd);
    // Buttons without a picture, and messages other than WM_PAINT, keep their usual behaviour.
    if (!picture || message.message != WM_PAINT) return base(message);
    PaintBitmapButton(message.hwnd, picture->bitmap);
    return 0;
}

LRESULT BitmapStaticProc(const MSG& message, const WNDPROC& base) {
    const HWND control = message.hwnd;
    if (message.message == WM_CREATE) return base(message) != -1 && AdoptPicture(message, 0) ? 0 : -1;
    if (message.message == STM_SETFRAME) {
        // The sender packs the frame style into wParam and the background colour into lParam.
        MakeWindowState<StaticFrame>(control) = {DWORD(message.wParam), COLORREF(message.lParam)};
        TakeOverPainting(control);
        InvalidateRect(control, nullptr, false);
    } else if (message.message == WM_PAINT && WindowState<ControlPicture>(control)) {
        // A picture is tested before a frame, so it wins where a static has both.
        PaintBitmapStatic(control, WindowState<ControlPicture>(control)->bitmap);
    } else if (message.message == WM_PAINT && WindowState<StaticFrame>(control)) {
        PaintFramedStatic(control, *WindowState<StaticFrame>(control));
    } else {
        return base(message);
    }
    return 0;
}

void PaintGauge(HWND gauge, int percent) {
    constexpr COLORREF kBarColor = RGB(0, 0, 192);
    const ScopedPaint paint(gauge);
    const ScopedUse font(paint.hdc, GetStockObject(ANSI_VAR_FONT));
    const RECT inside = Inflated(GetClientRect(gauge), -1, -1);
    // Draws the full interior and the same centred text, clipped to one side of the bar's edge.
    // Calling it for both sides makes a digit that straddles the edge change colour there. The
    // saved context drops the clip after each part; otherwise the second region would be
    // intersected with the first and come out empty.
    const auto paintPart = [&](int left, int right, COLORREF fill, COLORREF ink) {
        const ScopedSaveDC saved(paint);
        IntersectClipRect(paint, left, inside.top, right, inside.bottom);
        FillSolidRect(paint, inside, fill);
        SetBkMode(paint, TRANSPARENT);
        SetTextColor(paint, ink);
        DrawText(paint, FormatText("%u%%", percent), inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    // In a client area 240 wide the inside runs from 1 to 239, so 50 percent puts the edge at 1 +
    // 238 * 50 / 100 = 120. At 0 the bar part is empty.
    const int edge = inside.left + inside.Width() * percent / kFullGauge;
    DrawBevel(paint, GetClientRect(gauge), kDarkGrey, kWhite);
    paintPart(inside.left, edge, kBarColor, kLightGrey);
    paintPart(edge, inside.right, kLightGrey, kBarColor);
}

LRESULT GaugeWndProc(const MSG& message) {
    constexpr SIZE kUsualSize{240, 22};
    const HWND window = message.hwnd;
    switch (message.message) {
    case WM_CREATE:
        MakeWindowState<Gauge>(window);
        SetPreferredSize(window, kUsualSize);
        return 0;
    case WM_PAINT: PaintGauge(window, WindowState<Gauge>(window)->percent); return 0;
    case CTM_SETVALUE:
        // Values above 100 are held there, so the bar ends at the inside edge.
        WindowState<Gauge>(window)->percent = int(std::clamp<WPARAM>(message.wParam, 0, kFullGauge));
        InvalidateRect(window, nullptr, false);
        // Paints at once, so the gauge moves even while the caller is busy and handles no
        // messages.
        UpdateWindow(window);
        return 0;
    default: return DefWindowProc(message);
    }
}

// Registers a copy of a class under the same name with `proc` in front of its procedure. The class
// must be known already, since value() throws on an empty result.
void ShadowClass(std::string_view name, SubclassProc proc) {
    WNDCLASS shadow = GetClassInfo(name).value();
    // The lambda captures the former procedure before the assignment replaces it, so `base` is not
    // the wrapper itself.
    shadow.proc = [proc, base = shadow.proc](const MSG& message) { return proc(message, base); };
    RegisterClass(shadow);
}

} // namespace

void RegisterCustomControls() {
    // The gauge class serves as the mark that this has run. A second pass would wrap the wrappers.
    if (GetClassInfo(kGaugeClass)) return;
    ShadowClass("Button", BitmapButtonProc);
    ShadowClass("Static", BitmapStaticProc);
    RegisterAppClass({.name = kGaugeClass, .proc = GaugeWndProc});
    RegisterSliderClass();
}

bool SetControlBitmap(HWND control, std::string_view name) {
    auto* picture = WindowState<ControlPicture>(control);
    const HBITMAP bitmap = SharedBitmap(name);
    // On failure the control keeps the picture it had. Success does not work out the preferred
    // size again; that happens at creation.
    if (!picture || !bitmap) return false;
    picture->bitmap = bitmap;
    InvalidateRect(control, nullptr, false);
    return true;
}

void SetGaugeValue(HWND gauge, int percent) {
    SendMessage(gauge, CTM_SETVALUE, percent);
}

} // namespace luma
