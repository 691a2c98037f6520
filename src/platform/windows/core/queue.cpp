// Fetching, posting and dispatching messages; timers, the clock and hooks.
#include "platform/windows/queue.h"

#include "platform/windows/core/events.h"
#include "platform/windows/input.h"

#include <QCoreApplication>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>

namespace platform {
using namespace win;

namespace {

// Gives a program its messages from one shared state, gQueue. A fetch looks for posted messages
// first, then input and painting, and only then lets Qt run and considers due timers; a loop that
// finds nothing sleeps in Qt's event loop until an event or the next timer wakes it. What is
// fetched goes through DispatchMessage to a window's procedure or a timer's own. Once DriveQueue
// has set an idle function, that function takes the place of sleeping, and the clock stands still
// until AdvanceClock moves it.
constexpr UINT kShortestPeriod = 15;
constexpr std::size_t kMostPosted = 10000;
/// Under test, a program that polls an empty queue this often in a row counts as idle.
constexpr int kPollsUntilIdle = 3000;

struct Timer {
    HWND window;
    UINT id;
    UINT period;
    DWORD due;
    TIMERPROC proc;
};

struct Queue {
    std::deque<MSG> posted;
    std::optional<int> exitCode;
    std::vector<Timer> timers;
    UINT lastFreeTimerId = 0;
    DWORD messageTime = 0;
    /// A WM_PAINT that a loop drops is offered again only in the next round, after some other message.
    unsigned round = 1;
    std::function<bool(int, const MSG&)> filterHook;
    std::function<void(HWND, HWND)> focusHook;
    std::function<void()> idle;
    DWORD drivenTime = 0;
    DWORD drivenStart = 0;
    int emptyPolls = 0;
};

Queue& gQueue = *new Queue;

MSG NewMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return {window, message, wParam, lParam, GetTickCount(), LastPointerPosition()};
}

auto FindTimer(HWND window, UINT id) {
    return std::ranges::find_if(gQueue.timers,
                                [&](const Timer& timer) { return timer.window == window && timer.id == id; });
}

// Unsigned subtraction, then a signed reading, keeps this right when the tick count wraps: due at
// 5 with the clock at 0xFFFFFFFB gives 10, and a timer overdue by 10 gives -10.
int TimeLeft(const Timer& timer) {
    return int(timer.due - GetTickCount());
}

Timer* SoonestTimer(const MessageFilter& filter) {
    Timer* soonest = nullptr;
    for (Timer& timer : gQueue.timers)
        if (filter.Accepts(timer.window, WM_TIMER) && (!soonest || TimeLeft(timer) < TimeLeft(*soonest)))
            soonest = &timer;
    return soonest;
}

bool NextPosted(MSG& message, const MessageFilter& filter, bool remove) {
    std::erase_if(gQueue.posted, [](const MSG& posted) { return posted.hwnd && !IsWindow(posted.hwnd); });
    const auto found = std::ranges::find_if(
        gQueue.posted, [&](const MSG& posted) { return filter.Accepts(posted.hwnd, posted.message); });
    if (found != gQueue.posted.end()) {
        message = *found;
        if (remove) gQueue.posted.erase(found);
        return true;
    }
    // WM_QUIT has no window, so a fetch limited to one window does not see it, and the exit code
    // stays for an outer loop.
    if (!gQueue.exitCode || !filter.Accepts({}, WM_QUIT)) return false;
    message = NewMessage({}, WM_QUIT, *gQueue.exitCode);
    if (remove) gQueue.exitCode.reset();
    return true;
}

bool NextPaint(MSG& message, const MessageFilter& filter, bool remove) {
    // Accepting a window also marks it for this round, so a loop that takes WM_PAINT without
    // painting is not handed the same one forever, ahead of the timers.
    const HWND found = NextToPaint([&](Window& window) {
        if (window.paintOfferedInRound == gQueue.round || !filter.Accepts(window.handle, WM_PAINT)) return false;
        if (remove) window.paintOfferedInRound = gQueue.round;
        return true;
    });
    if (found) message = NewMessage(found, WM_PAINT);
    return bool(found);
}

bool NextTick(MSG& message, const MessageFilter& filter, bool remove) {
    Timer* timer = SoonestTimer(filter);
    if (!timer || TimeLeft(*timer) > 0) return false;
    message = NewMessage(timer->window, WM_TIMER, timer->id);
    // Counted from now, not from the old due time, so missed ticks are not made up: with a period
    // of 100, a timer due at 1000 and fetched at 1350 ticks next at 1450.
    if (remove) timer->due = GetTickCount() + timer->period;
    return true;
}

void RunQt(QEventLoop::ProcessEventsFlags flags) {
    DeleteRetiredWidgets();
    ShowPendingCursor();
    ReleaseComposing(false);
    QCoreApplication::processEvents(flags);
}

// Qt has its turn only once painting is done, so the screen never shows a half-drawn window.
bool Fetch(MSG& message, const MessageFilter& filter, bool remove) {
    InitWindowSystem();
    // Only an open filter goes round again while input is queued: input that a narrow filter
    // refuses could stay there and keep the loop from ending.
    const auto waiting = [&] {
        do {
            if (NextPosted(message, filter, remove) || NextInputMessage(message, filter, remove)) return true;
        } while (filter.IsOpen() && HasQueuedInput());
        return NextPosted(message, filter, remove) || NextPaint(message, filter, remove);
    };
    if (!waiting()) {
        RunQt(QEventLoop::AllEvents);
        if (!waiting() && !NextTick(message, filter, remove)) return false;
    }
    gQueue.emptyPolls = 0;
    if (remove) gQueue.messageTime = message.time;
    if (remove && message.message != WM_PAINT) ++gQueue.round;
    return true;
}

/// The heap keeps what is freed for later use, and a start frees large temporaries (decoded artwork, the splash, the
/// first paint's), which would stay resident for good. So before the program waits, the free pages go back to the
/// system once enough has been freed since they last went.
void ReturnFreePages() {
    constexpr std::size_t kWorthReturning = 256 * 1024;
    static std::size_t freeAfterReturn = 0;
    const std::size_t free = mallinfo2().fordblks;
    // The mark follows free memory down: if 100 KiB stay free after a trim and 60 of them are then
    // used, the next trim comes at 40 + 256 = 296 KiB.
    freeAfterReturn = std::min(freeAfterReturn, free);
    if (free < freeAfterReturn + kWorthReturning) return;
    malloc_trim(0);
    freeAfterReturn = mallinfo2().fordblks;
}

void Sleep(const MessageFilter& filter) {
    ReleaseComposing(true);
    if (gQueue.idle) return gQueue.idle();
    ReturnFreePages();
    QTimer alarm;
    alarm.setTimerType(Qt::PreciseTimer);
    // The alarm only ends the wait below; the caller's next fetch makes the WM_TIMER. An overdue
    // timer gives 0 and wakes it at once.
    if (const Timer* timer = SoonestTimer(filter)) alarm.start(std::max(TimeLeft(*timer), 0));
    RunQt(QEventLoop::WaitForMoreEvents);
}

} // namespace

// A window takes in its descendants, a null one accepts every target, and 0 to 0 means every
// message rather than message 0 alone.
bool MessageFilter::Accepts(HWND target, UINT message) const {
    return (!window || IsWithin(target, window)) &&
           ((first == 0 && last == 0) || (message >= first && message <= last));
}

bool GetMessage(MSG& message, HWND window, UINT first, UINT last) {
    const MessageFilter filter{window, first, last};
    while (!Fetch(message, filter, true)) {
        // No message can come any more for a window that has gone, so the loop would sleep on
        // forever.
        if (window && !IsWindow(window)) return false;
        Sleep(filter);
    }
    return message.message != WM_QUIT;
}

bool PeekMessage(MSG& message, HWND window, UINT first, UINT last, UINT flags) {
    if (Fetch(message, {window, first, last}, flags & PM_REMOVE)) return true;
    // Counts only in driven mode, where a program that polls instead of waiting would otherwise
    // never let the idle function run.
    if (gQueue.idle && ++gQueue.emptyPolls >= kPollsUntilIdle) {
        gQueue.emptyPolls = 0;
        gQueue.idle();
    }
    return false;
}

void WaitMessage() {
    MSG message;
    while (!Fetch(message, {}, false)) Sleep({});
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window) || gQueue.posted.size() >= kMostPosted) return false;
    gQueue.posted.push_back(NewMessage(window, message, wParam, lParam));
    return true;
}

void PostQuitMessage(int exitCode) {
    gQueue.exitCode = exitCode;
}

bool TranslateMessage(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    char32_t character = CharacterOf(message);
    // These four keys have virtual codes equal to their control characters (VK_RETURN is 13,
    // carriage return), so the code serves as the character whatever CharacterOf found.
    for (const int key : {VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE})
        if (message.wParam == key) character = key;
    if (!character) return false;
    const MSG typed =
        CharMessage(message.hwnd, message.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, message.lParam);
    // As a posted message the character is fetched ahead of further input, so it arrives before
    // the next key press.
    return PostMessage(typed.hwnd, typed.message, typed.wParam, typed.lParam);
}

LRESULT DispatchMessage(const MSG& message) {
    if (message.message == WM_TIMER) {
        const auto timer = FindTimer(message.hwnd, UINT(message.wParam));
        // The procedure is copied into the call because it may kill its own timer, which would
        // destroy the one in the list.
        if (timer != gQueue.timers.end() && timer->proc)
            return CallGuarded([proc = timer->proc](const MSG&) { return proc(), 0; }, message);
    }
    if (message.message == WM_PAINT) return SendPaint(message.hwnd), 0;
    const WindowRef window = Find(message.hwnd);
    if (!window) return 0;
    const auto proc = window->proc;
    return CallGuarded(*proc, message);
}

DWORD GetTickCount() {
    if (gQueue.idle) return gQueue.drivenTime;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::time_t GetCalendarTime() {
    if (!gQueue.idle) return std::time(nullptr);
    // Nine in the morning of Monday 3 June 2024, in whatever zone the test runs, so that dates come out alike.
    std::tm start{};
    start.tm_hour = 9;
    start.tm_mday = 3;
    start.tm_mon = 5;
    start.tm_year = 2024 - 1900;
    start.tm_isdst = -1;
    return std::mktime(&start) + std::time_t((gQueue.drivenTime - gQueue.drivenStart) / 1000);
}

DWORD GetMessageTime() {
    return gQueue.messageTime;
}

UINT SetTimer(HWND window, Id id, UINT milliseconds, TIMERPROC proc) {
    if (window && !IsWindow(window)) return 0;
    const bool restarted = KillTimer(window, id);
    // A free timer gets a number of its own, the first being 0x4001; passing that back while the
    // timer runs restarts it under the same number.
    const UINT number = window || restarted ? UINT(id.value) : ++gQueue.lastFreeTimerId + 0x4000;
    const UINT period = std::max(milliseconds, kShortestPeriod);
    gQueue.timers.push_back({window, number, period, GetTickCount() + period, std::move(proc)});
    return number;
}

bool KillTimer(HWND window, Id id) {
    const auto timer = FindTimer(window, UINT(id.value));
    if (timer == gQueue.timers.end()) return false;
    gQueue.timers.erase(timer);
    return true;
}

void SetMessageFilterHook(std::function<bool(int, const MSG&)> hook) {
    gQueue.filterHook = std::move(hook);
}

void SetFocusHook(std::function<void(HWND, HWND)> hook) {
    gQueue.focusHook = std::move(hook);
}

void win::ForgetTimersOf(HWND window) {
    std::erase_if(gQueue.timers, [&](const Timer& timer) { return timer.window == window; });
}

std::size_t win::CountTimers() {
    return gQueue.timers.size();
}

bool win::FilterMessage(int code, const MSG& message) {
    return gQueue.filterHook && gQueue.filterHook(code, message);
}

void win::CallFocusHook(HWND gaining, HWND losing) {
    if (gQueue.focusHook) gQueue.focusHook(gaining, losing);
}

void win::DriveQueue(std::function<void()> idle) {
    // Read before the idle function is set, so the driven clock goes on from the real one and
    // pending timers keep their due times.
    gQueue.drivenTime = gQueue.drivenStart = GetTickCount();
    gQueue.idle = std::move(idle);
}

DWORD win::AdvanceClock(DWORD most) {
    const Timer* timer = SoonestTimer({});
    // Stops at the next timer so that none is jumped over: with 40 ms left and most at 100 it
    // moves 40, and with 250 left it moves 100.
    const DWORD step = timer && TimeLeft(*timer) > 0 ? std::min(DWORD(TimeLeft(*timer)), most) : most;
    gQueue.drivenTime += step;
    return step;
}

} // namespace platform
