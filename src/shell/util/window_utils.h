// Registering, placing and finding windows, and small helpers for dialogs and controls.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/window.h"

#include <string_view>
#include <vector>

namespace luma {

using platform::HDC, platform::HWND, platform::Id, platform::POINT, platform::RECT, platform::WNDCLASS;

/// Registers a class of the program's own; true also when an earlier run in this process registered it.
bool RegisterAppClass(const WNDCLASS& windowClass);

/// Centres on `other`, or on the screen when that is null, keeping clear of the screen's edges.
void CenterWindowOn(HWND window, HWND other);
void CenterOnParent(HWND window);
void CenterOnDesktop(HWND window);

/// Leaves Move and Close.
void StripSystemMenu(HWND window);
/// Leaves Move, Size and Close.
void TrimPaletteSystemMenu(HWND window);

/// The smallest visible window at a screen point, disabled ones included.
HWND WindowFromPointDeep(POINT point);
bool IsWindowOfClass(HWND window, std::string_view className);
RECT GetClientScreenRect(HWND window);

/// From now on `paint` draws the client area of a standard control.
void PaintControlWith(HWND control, std::function<void(HDC dc, const RECT& area)> paint);
/// On EN_CHANGE, enables OK exactly when the item holds more than blanks.
void EnableOkOnText(HWND dialog, int notification, Id item);
/// Enables a control of the Colors window and puts it into mode 1, 2 or 3.
void SetColorBarMode(HWND control, int mode);

/// Disables those of the windows that are enabled, until the scope ends.
class [[nodiscard]] ScopedDisable {
public:
    ScopedDisable(std::initializer_list<HWND> windows);
    ScopedDisable(const ScopedDisable&) = delete;
    ScopedDisable& operator=(const ScopedDisable&) = delete;
    ~ScopedDisable();

private:
    std::vector<HWND> m_disabled;
};

} // namespace luma
