// The message queue: posted messages first (in order), then input, then WM_PAINT, then WM_TIMER.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/messages.h"

#include <ctime>
#include <functional>

namespace platform {

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
inline constexpr UINT PM_NOYIELD = 2;

/// Waits for a message; false when it is WM_QUIT. A window filter includes the window's descendants.
bool GetMessage(MSG& message, HWND window = {}, UINT first = 0, UINT last = 0);
bool PeekMessage(MSG& message, HWND window, UINT first, UINT last, UINT flags);
/// Sleeps until a message is waiting. Use it in place of spinning on PeekMessage.
void WaitMessage();
bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
/// Posts the WM_CHAR or WM_SYSCHAR that a key press types.
bool TranslateMessage(const MSG& message);
LRESULT DispatchMessage(const MSG& message);

/// Milliseconds on the clock that timers run by.
DWORD GetTickCount();
DWORD GetMessageTime();
/// Seconds since 1970. While a test drives the queue, the day stands still at a fixed morning and the time moves
/// only with the test's clock.
std::time_t GetCalendarTime();

/// Starts or restarts a timer and returns its id; a timer without a window gets a fresh one. With a procedure,
/// dispatching the tick calls that in place of the window. A killed timer never ticks again.
using TIMERPROC = std::function<void()>;
UINT SetTimer(HWND window, Id id, UINT milliseconds, TIMERPROC proc = {});
bool KillTimer(HWND window, Id id);

// ---- Hooks. Setting one replaces the previous; an empty function removes it.

inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;
inline constexpr int MSGF_MENU = 2;

/// Sees each message of a modal dialog or message box, and F1 in a menu, before it is handled; true drops it.
void SetMessageFilterHook(std::function<bool(int code, const MSG& message)> hook);
/// Told of each change of focus before it happens.
void SetFocusHook(std::function<void(HWND gaining, HWND losing)> hook);

} // namespace platform
