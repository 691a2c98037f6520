// Inside the layer only: how input gets from Qt into our queue, and from messages back to Qt's controls.
#pragma once

#include "platform/windows/core/window_record.h"

#include <QKeyEvent>

namespace platform::win {

/// What the user did, before it is known which window it is for.
struct RawInput {
    UINT message = 0; ///< A client mouse message without double clicks, WM_KEYDOWN, WM_KEYUP or WM_CHAR.
    POINT point;
    HWND top;                ///< The top-level window that the desktop gave it to, where that tells anything.
    UINT buttonsAndKeys = 0; ///< MK_ flags.
    bool alt = false;
    bool repeat = false;
    int key = 0; ///< The key code, or the wheel's travel.
    char32_t character = 0;
    DWORD time = 0;
    std::function<void()> action; ///< In place of all the above: work that must keep its turn among the input.
};

struct MessageFilter {
    HWND window;
    UINT first = 0;
    UINT last = 0;

    bool IsOpen() const { return !window && first == 0 && last == 0; }
    bool Accepts(HWND target, UINT message) const;
};

// ---- input.cpp

void QueueInput(RawInput input);
/// For keys that went down or up while a menu had the input.
void NoteModifiers(bool shift, bool control);
void Defer(std::function<void()> action);
bool HasQueuedInput();
/// False with input left when there is none for the filter, or when other work had its turn first.
bool NextInputMessage(MSG& message, const MessageFilter& filter, bool remove);
POINT LastPointerPosition();
/// Gives a press to the Qt widget under it, along with the moves and the release that follow.
void HandMouseToWidget(Window& window, POINT screenPoint);

// ---- keys.cpp

int KeyCodeOf(const QKeyEvent& event);
/// The character that a key message types, kept whole above the 32 bits that programs look at.
char32_t CharacterOf(const MSG& message);
LPARAM WithCharacter(LPARAM flags, char32_t character);
MSG CharMessage(HWND window, UINT message, char32_t character, LPARAM flags);
void SendKeyToWidget(QWidget* widget, int key, char32_t character = 0);
/// The deepest widget of the window at a screen point.
QWidget* WidgetAt(Window& window, POINT screenPoint);
void SendMouseToWidget(QWidget* widget, UINT message, POINT screenPoint, UINT buttonsAndKeys);

// ---- qt_events.cpp

void InstallEventFilter();
/// Lets Qt put what is drawn on the screen, without the program being called back.
void FlushToScreen(Window& top);
/// Before a turn of Qt's event loop: lets Qt compose the top-level windows held back for the first paint of their new
/// windows, once those have been painted, the program is `waiting` for input, or they have waited a few turns.
void ReleaseComposing(bool waiting);

// ---- queue.cpp

void ForgetTimersOf(HWND window);
/// How many timers run, for finding leaks.
std::size_t CountTimers();
bool FilterMessage(int code, const MSG& message);
void CallFocusHook(HWND gaining, HWND losing);
/// For tests: the clock stands still but for AdvanceClock, and `idle` is called in place of waiting.
void DriveQueue(std::function<void()> idle);
/// Moves the clock on to the next timer, by `most` at the most; returns by how much.
DWORD AdvanceClock(DWORD most);

} // namespace platform::win
