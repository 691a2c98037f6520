// A strip docked to a side of the frame: what toolbars and the status line have in common.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/window.h"

namespace luma {

using platform::DWORD, platform::HDC, platform::HFONT, platform::HWND, platform::LRESULT, platform::MSG,
    platform::POINT, platform::RECT, platform::UINT, platform::WM_USER, platform::WORD;

inline constexpr char kControlBarClass[] = "ControlBar";

// Style bits of a bar: its side, and the edges that get a border line.
inline constexpr DWORD CBRS_LEFT = 0x10, CBRS_TOP = 0x20, CBRS_RIGHT = 0x40, CBRS_BOTTOM = 0x80;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x100, CBRS_BORDER_TOP = 0x200, CBRS_BORDER_RIGHT = 0x400,
                       CBRS_BORDER_BOTTOM = 0x800;

/// A bar keeps one word (wParam) for its owner. The answer holds it under kBarValueTag, or is 0 when none was set.
inline constexpr UINT BRM_GETVALUE = WM_USER, BRM_SETVALUE = WM_USER + 1;
inline constexpr WORD kBarValueTag = 0x534B;

bool RegisterControlBarClass();

/// The bar's window hands commands and owner drawing on to the window that was its parent when it was made.
class ControlBar {
public:
    ControlBar() = default;
    ControlBar(const ControlBar&) = delete;
    ControlBar& operator=(const ControlBar&) = delete;
    virtual ~ControlBar() = default;

    /// Null before Create and once the window is destroyed.
    HWND Window() const { return m_window; }
    int Height() const { return m_height; }
    bool Create(HWND parent, DWORD style);

    /// Takes the bar's strip out of `room` and moves the window there.
    void LayOut(RECT& room);

    LRESULT HandleMessage(const MSG& message);

protected:
    struct Insets {
        int left = 8;
        int top = 1;
        int bottom = 1;
    };

    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void Paint(HDC dc);
    virtual void OnButtonDown(POINT) {}
    virtual void OnMouseMove(POINT) {}
    virtual void OnButtonUp(POINT) {}
    virtual void OnCancelMode() {}

    RECT InsideRect() const;
    /// Makes the bar just high enough for contents of this height.
    void FitHeightTo(int contentHeight);

    Insets m_insets;
    int m_height = 0;

private:
    HWND m_window;
    HWND m_owner;
    DWORD m_style = 0;
    LRESULT m_userValue = 0;
};

/// The font of the bars' texts and controls. Shared: do not delete it.
HFONT BarFont(bool bold = false);

} // namespace luma
