// Drawing on windows. Pixels are retained: code may draw or invert at any time, inside WM_PAINT or not.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace platform {

/// The client area less its children. A null window gives the screen, which draws on the main window and its children.
HDC GetDC(HWND window);
/// The client area with all its children.
HDC GetDCWithChildren(HWND window);
/// The whole window rectangle, frame included.
HDC GetWindowDC(HWND window);
bool ReleaseDC(HWND window, HDC dc);

struct PAINTSTRUCT {
    HDC hdc{};
    bool fErase = false; // WM_ERASEBKGND answered 0: the background is still to be filled
    RECT rcPaint{};
};

/// Validates the window and gives a context clipped to what was invalid.
HDC BeginPaint(HWND window, PAINTSTRUCT& paint);
void EndPaint(HWND window, const PAINTSTRUCT& paint);

/// A null rectangle is the whole client area. Children are included unless the window has WS_CLIPCHILDREN.
void InvalidateRect(HWND window, const RECT* rect, bool erase);
inline void InvalidateRect(HWND window, const RECT& rect, bool erase) {
    InvalidateRect(window, &rect, erase);
}
void ValidateRect(HWND window, const RECT* rect);
/// The bounds of what is invalid, if anything is.
std::optional<RECT> GetUpdateRect(HWND window);
/// Keeps the context from drawing where its window is invalid.
void ExcludeUpdateRgn(HDC dc, HWND window);
/// Paints what is invalid in the window and its children now, and shows it.
void UpdateWindow(HWND window);
/// Moves pixels and invalid areas and invalidates what is uncovered. Without a rectangle the children move too.
void ScrollWindow(HWND window, int dx, int dy, const RECT* rect = nullptr, const RECT* clip = nullptr);

/// Holds GetDC(window) for a scope.
class ScopedDC {
public:
    explicit ScopedDC(HWND window) : ScopedDC(window, GetDC(window)) {}
    /// Adopts the result of GetWindowDC or GetDCWithChildren.
    ScopedDC(HWND window, HDC dc) : m_window(window), m_dc(dc) {}
    ~ScopedDC() { ReleaseDC(m_window, m_dc); }
    ScopedDC(const ScopedDC&) = delete;
    ScopedDC& operator=(const ScopedDC&) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

/// BeginPaint and EndPaint around a scope.
class ScopedPaint : public PAINTSTRUCT {
public:
    explicit ScopedPaint(HWND window) : m_window(window) { BeginPaint(window, *this); }
    ~ScopedPaint() { EndPaint(m_window, *this); }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;

    operator HDC() const { return hdc; }

private:
    HWND m_window;
};

} // namespace platform
