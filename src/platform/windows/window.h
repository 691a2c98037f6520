// Window classes and windows: creation, state, place, order, activation and focus. A stale handle fails cleanly.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

/// Starts the windowing system; call it once before any other window call. Further calls do nothing.
void InitWindowSystem();

// ---- Classes

using WNDPROC = std::function<LRESULT(const MSG&)>;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
    std::string name{};
    WNDPROC proc{};
    UINT style = 0;
    HCURSOR cursor{};
    HBRUSH background{}; // a system colour is GetSysColorBrush(COLOR_...)
    HICON icon{};
    HMODULE module{};
};

/// Names ignore case. A class may shadow a standard one ("button"), whose procedure it got from GetClassInfo.
bool RegisterClass(const WNDCLASS& windowClass);
std::optional<WNDCLASS> GetClassInfo(std::string_view name);
std::string GetClassName(HWND window);

// ---- Life

inline constexpr DWORD WS_OVERLAPPED = 0;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000; // every window clips its siblings and children, asked or not
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x0004;
inline constexpr DWORD WS_EX_TOPMOST = 0x0008;
inline constexpr int CW_USEDEFAULT = -32768;

/// A WS_POPUP window with WS_CAPTION is a floating tool window: it has a frame of our own and never takes activation.
/// The desktop's frame around a main window or a dialog is no part of its window rectangle.
struct WindowSpec {
    std::string className{};
    std::string title{};
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent{}; // the owner, unless the style has WS_CHILD
    int id = 0;
    HMENU menu{}; // destroyed with the window
    DWORD exStyle = 0;
    void* param = nullptr; // CREATESTRUCT::lpCreateParams
};

HWND CreateWindow(const WindowSpec& spec);
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT DefWindowProc(const MSG& message);

/// Puts a procedure in front of the window's present one, which it receives as `next`.
using SubclassProc = std::function<LRESULT(const MSG& message, const WNDPROC& next)>;
bool SubclassWindow(HWND window, SubclassProc proc);
/// Replaces the procedure and returns the old one.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);

// ---- State: a window owns at most one object of each type, freed once it is destroyed and its procedure has returned.

void SetWindowStateObject(HWND window, std::type_index type, std::shared_ptr<void> object);
void* GetWindowStateObject(HWND window, std::type_index type);

/// Makes the window's T from the arguments. The window must exist.
template <class T, class... Args> T& MakeWindowState(HWND window, Args&&... args) {
    const auto object = std::make_shared<T>(std::forward<Args>(args)...);
    SetWindowStateObject(window, typeid(T), object);
    return *object;
}
template <class T> void SetWindowState(HWND window, std::unique_ptr<T> object) {
    SetWindowStateObject(window, typeid(T), std::move(object));
}
/// Null when the window has no T (yet) or does not exist.
template <class T> T* WindowState(HWND window) {
    return static_cast<T*>(GetWindowStateObject(window, typeid(T)));
}

DWORD GetWindowStyle(HWND window);
/// Returns the old style. A change of frame shows at the next SetWindowPos with SWP_FRAMECHANGED.
DWORD SetWindowStyle(HWND window, DWORD style);
std::string GetWindowText(HWND window);
void SetWindowText(HWND window, std::string_view text);
int GetDlgCtrlID(HWND window);

// ---- Family and order

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

/// A child's parent or a pop-up's owner.
HWND GetParent(HWND window);
/// Moves a child to another parent, or gives a top-level window another owner. Returns the old one.
HWND SetParent(HWND window, HWND parent);
HWND GetWindow(HWND window, UINT relation);
bool IsChild(HWND parent, HWND descendant);
/// Front to back; a null parent gives the top-level windows.
std::vector<HWND> ChildWindows(HWND parent);
HWND GetDlgItem(HWND parent, Id id);
/// Stands for the screen in GetWindowRect, GetClientRect and GetDC.
HWND GetDesktopWindow();
/// A top-level window of this program; an empty class name or title matches any.
HWND FindWindow(std::string_view className, std::string_view title);
/// The deepest visible window that takes the mouse at a screen point.
HWND WindowFromPoint(POINT point);

// ---- Place and visibility

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr UINT SWP_NOSIZE = 0x01;
inline constexpr UINT SWP_NOMOVE = 0x02;
inline constexpr UINT SWP_NOZORDER = 0x04;
inline constexpr UINT SWP_NOREDRAW = 0x08;
inline constexpr UINT SWP_NOACTIVATE = 0x10;
inline constexpr UINT SWP_FRAMECHANGED = 0x20;
inline constexpr UINT SWP_SHOWWINDOW = 0x40;
inline constexpr UINT SWP_HIDEWINDOW = 0x80;
inline constexpr HWND HWND_TOP = HWND(0);
inline constexpr HWND HWND_BOTTOM = HWND(0xFFFD);
inline constexpr HWND HWND_TOPMOST = HWND(0xFFFF);

/// Returns whether the window was visible before.
bool ShowWindow(HWND window, int command);
bool IsWindowVisible(HWND window);
bool IsIconic(HWND window);
bool IsZoomed(HWND window);
/// Both send WM_MOVE and WM_SIZE before they return. What a move uncovers is always repainted.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint = true);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
bool BringWindowToTop(HWND window);
/// Cuts a top-level window to a polygon in window coordinates, its outline included.
void SetWindowShape(HWND window, std::span<const POINT> outline);

/// In screen coordinates; empty for a stale handle.
RECT GetWindowRect(HWND window);
RECT GetClientRect(HWND window);
[[nodiscard]] POINT ClientToScreen(HWND window, POINT point);
[[nodiscard]] POINT ScreenToClient(HWND window, POINT point);
[[nodiscard]] RECT ClientToScreen(HWND window, const RECT& rect);
[[nodiscard]] RECT ScreenToClient(HWND window, const RECT& rect);

// ---- Enabling, activation and focus. Each setter returns the previous value.

/// Returns whether the window was disabled before.
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);
/// Null while another program is active.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetFocus();
HWND SetFocus(HWND window);

// ---- Files dropped from the desktop

void DragAcceptFiles(HWND window, bool accept);
/// The paths that a WM_DROPFILES brings.
std::vector<std::string> DragQueryFiles(const MSG& message);

} // namespace platform
