// What the library's controls share.
#pragma once

#include "gfxlib/kernel/base.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "qor/qorlib/contexts.h"
#include "qor/qorlib/controls.h"

namespace gfx {

using platform::Guarded, platform::HBRUSH, platform::HDC, platform::HWND, platform::HideCaret, platform::IsWindow,
    platform::LRESULT, platform::MSG, platform::MakeWindowState, platform::RECT, platform::ShowCaret,
    platform::WM_MOUSEFIRST, platform::WM_MOUSELAST, qor::Widen, platform::WindowState;

bool RegisterControlClasses();

void NotifyParent(HWND control, int code);
/// The brush that the parent wants behind a static control, if any. The parent may also set the context's colours.
HBRUSH AskParentForBrush(HWND control, HDC dc);

constexpr bool IsMouseMessage(const MSG& message) {
    return message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
}

/// Hands a message to the window's Control, which is made with the first.
template <class Control> LRESULT RouteToControl(const MSG& message) {
    if (!IsWindow(message.hwnd)) return 0;
    return Guarded([&] {
        Control* control = WindowState<Control>(message.hwnd);
        return (control ? *control : MakeWindowState<Control>(message.hwnd, message.hwnd)).Handle(message);
    });
}

/// A window's context, registered, with the caret out of the way.
class ControlDC {
public:
    explicit ControlDC(HWND window) : m_window(window), m_dc(GETDC(window)) { HideCaret(window); }
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;
    ~ControlDC() {
        RELEASEDC(m_window, m_dc);
        ShowCaret(m_window);
    }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

/// BEGINPAINT and ENDPAINT around a scope.
class ControlPaint {
public:
    explicit ControlPaint(HWND window) : m_window(window) { BEGINPAINT(window, &m_paint); }
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;
    ~ControlPaint() {
        if (m_paint.dc) ENDPAINT(m_window, &m_paint);
    }

    operator HDC() const { return m_paint.dc; }
    RECT Area() const { return Widen(m_paint.area); }
    bool MustErase() const { return m_paint.erase; }

private:
    HWND m_window;
    QorPaint m_paint{};
};

} // namespace gfx
