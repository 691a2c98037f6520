// A full-screen presenter of numbered pages, on which the user can scribble.
#include "render/show/presentation.h"

#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/help/help.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/window_utils.h"

#include <cstdlib>
#include <optional>

using namespace platform;

namespace luma {
namespace {

// Runs one full-screen show at a time: RunPresentation points gPresentation at an object on its
// stack, the window procedure hands messages to it, and Run loops until m_running is cleared.
// Pages are painted by the caller's PagePainter, which is given Poll to call as it goes, so that
// keys and mouse work halfway through a page. Clearing m_paintOn makes Poll return false, which
// asks the painter to stop. RegisterPresentationClass has to come first, because without its title
// RunPresentation returns at once.
constexpr const char* kPresentationClass = "Presentation Window";

/// From a press of a mouse button to its release. One that draws nothing is a click.
struct Scribble {
    bool leftButton;
    POINT origin;
    // Empty until the pointer has left the slack around the origin, and still empty at the release
    // if it was a click.
    std::optional<POINT> last{};
};

// The page stays within 1 and m_pageCount, through the constructor and GoTo. Both rely on a count
// of at least 1, which RunPresentation checks, since std::clamp needs its bounds in order.
class Presentation {
public:
    Presentation(PagePainter painter, int page, int pageCount, StringId caption, StringId question)
        : m_painter(painter), m_page(std::clamp(page, 1, pageCount)), m_pageCount(pageCount), m_caption(caption),
          m_question(question) {}

    void Run(const std::string& title);
    LRESULT Handle(const MSG& message);
    bool Poll() const;
    // Clears both flags, so that a painter at work stops at its next poll and Run's loop ends
    // after it.
    void End() { m_running = m_paintOn = false; }

private:
    void Paint();
    void Repaint();
    void GoTo(int page);
    bool OnKey(int key);
    void AskToEnd();
    void OnMove(POINT point);
    void OnRelease(bool leftButton);

    PagePainter m_painter;
    int m_page, m_pageCount;
    StringId m_caption, m_question;
    HWND m_window;
    bool m_running = true;
    // True while the painter runs, and so also in messages that Poll dispatches from within it.
    bool m_painting = false;
    bool m_paintOn = false; ///< Cleared to make the painter stop early.
    std::optional<Scribble> m_scribble;
};

std::optional<std::string> gTitle; // once the class is registered
// The window procedure and the painter's poll are plain functions and find the running show here.
// Null between shows.
Presentation* gPresentation = nullptr;

void Presentation::Run(const std::string& title) {
    m_window = CreateWindow({.className = kPresentationClass,
                             .title = title,
                             .style = WS_POPUP | WS_VISIBLE,
                             .width = GetSystemMetrics(SM_CXSCREEN),
                             .height = GetSystemMetrics(SM_CYSCREEN)});
    if (!m_window) return;
    SetActiveWindow(m_window);
    SetFocus(m_window);
    for (MSG message; m_running;) {
        if (!GetMessageWithIdle(message)) {
            // The quit message is meant for the program's outer loop too, so it is posted again
            // with its exit code.
            PostQuitMessage(int(message.wParam));
            break;
        }
        TranslateMessage(message);
        DispatchMessage(message);
    }
    DestroyWindow(m_window);
}

bool Presentation::Poll() const {
    MSG message;
    // Once m_paintOn is cleared, no more messages are taken and the painter keeps hearing false.
    if (!m_paintOn || !PeekMessage(message, m_window, 0, 0, PM_NOREMOVE)) return m_paintOn;
    // These two wait until the painter has stopped: the question's own loop could not paint while it runs.
    if (message.message == WM_PAINT || message.message == WM_CHAR) {
        // The message stays in the queue for Run's loop. The page is left half painted, so it is
        // marked to be painted again from the start.
        InvalidateRect(m_window, nullptr, false);
        return false;
    }
    PeekMessage(message, m_window, 0, 0, PM_REMOVE);
    TranslateMessage(message);
    DispatchMessage(message);
    // Read afresh, since the message just handled may have turned the page or ended the show.
    return m_paintOn;
}

void Presentation::Paint() {
    m_paintOn = true;
    const ScopedValue painting(m_painting, true);
    // Validated before painting, not after. Otherwise Poll would find this same WM_PAINT still
    // pending and stop each painting, and an area invalidated meanwhile would be lost.
    ValidateRect(m_window, nullptr);
    m_painter(m_page, m_window, GetClientRect(m_window), [] { return gPresentation->Poll(); });
}

// Only marks the window and stops a painter at work; the painting comes with the next WM_PAINT.
// The scribbled lines are stored nowhere, so the new painting wipes them. A button still held is
// forgotten and cannot turn the page when it is released.
void Presentation::Repaint() {
    m_paintOn = false;
    m_scribble.reset();
    InvalidateRect(m_window, nullptr, false);
}

void Presentation::GoTo(int page) {
    // From page 9 of 10, a leap of 3 gives 12 and ends on 10. A second one changes nothing and so
    // repaints nothing.
    page = std::clamp(page, 1, m_pageCount);
    if (std::exchange(m_page, page) != page) Repaint();
}

bool Presentation::OnKey(int key) {
    constexpr int kBreakKey = 3;
    constexpr int kLeap = 3;
    // clang-format off
    switch (key) {
    case VK_ESCAPE: case kBreakKey: End(); break;
    case VK_RETURN: case VK_RIGHT: case VK_DOWN: case VK_ADD: GoTo(m_page + 1); break;
    case VK_BACK: case VK_LEFT: case VK_UP: case VK_SUBTRACT: GoTo(m_page - 1); break;
    case VK_NEXT: GoTo(m_page + kLeap); break;
    case VK_PRIOR: GoTo(m_page - kLeap); break;
    case VK_HOME: GoTo(1); break;
    case VK_END: GoTo(m_pageCount); break;
    case VK_DELETE: Repaint(); break;
    case VK_F1: {
        // For the length of the call the show's window takes the place of the frame's, so that
        // help works with the window now in front.
        const ScopedValue helpOwner(gFrame.window, m_window);
        DoHelpCommand(Cmd::FullScreen);
        break;
    }
    default: return false;
    }
    // clang-format on
    return true;
}

void Presentation::AskToEnd() {
    // Without both strings there is no question, and typed characters do nothing. A show that is
    // already ending does not ask either.
    if (!m_running || m_caption == StringId::None || m_question == StringId::None) return;
    if (MessageBox(m_window, LoadResString(m_question), LoadResString(m_caption), MB_YESNO | MB_ICONQUESTION) == IDYES)
        End();
}

void Presentation::OnMove(POINT point) {
    constexpr int kPenWidth = 4, kClickSlack = 4;
    constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);
    if (!m_scribble) return;
    // While the page is being painted the origin follows the pointer, so nothing is drawn on an
    // unfinished page and a later line starts where the pointer is by then.
    if (m_painting) m_scribble->origin = point;
    const POINT moved = point - m_scribble->origin;
    // From (100, 100), a move to (104, 97) is still a click, while (105, 100) draws.
    if (std::abs(moved.x) <= kClickSlack && std::abs(moved.y) <= kClickSlack) return;

    const ScopedDC dc(m_window);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, kPenWidth, m_scribble->leftButton ? kRed : kGreen));
    // The first piece starts at the origin, so the stretch within the slack is not missing from
    // the line.
    Polyline(dc, std::array{m_scribble->last.value_or(m_scribble->origin), point});
    m_scribble->last = point;
}

void Presentation::OnRelease(bool leftButton) {
    // Only the button that began the scribble can end it.
    if (!m_scribble || m_scribble->leftButton != leftButton) return;
    if (!std::exchange(m_scribble, {})->last) GoTo(m_page + (leftButton ? -1 : 1));
}

LRESULT Presentation::Handle(const MSG& message) {
    // CreateWindow sends messages before it returns, and they need the window already.
    m_window = message.hwnd;
    switch (message.message) {
    // Reported as erased, so that the background does not flash before each page.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); break;
    case WM_CLOSE: End(); break;
    case WM_KEYDOWN: return OnKey(int(message.wParam)) ? 0 : DefWindowProc(message);
    case WM_CHAR: AskToEnd(); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A second button pressed while the first is held does not start over.
        if (!m_scribble) m_scribble = Scribble{message.message == WM_LBUTTONDOWN, MessagePoint(message)};
        break;
    case WM_MOUSEMOVE: OnMove(MessagePoint(message)); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: OnRelease(message.message == WM_LBUTTONUP); break;
    default: return DefWindowProc(message);
    }
    return 0;
}

LRESULT PresentationWndProc(const MSG& message) {
    return gPresentation ? gPresentation->Handle(message) : DefWindowProc(message);
}

} // namespace

void RegisterPresentationClass(const std::string& title, HICON icon, HCURSOR cursor) {
    // Also the mark that the class exists, which RunPresentation tests.
    gTitle = title;
    RegisterAppClass({.name = kPresentationClass,
                      .proc = PresentationWndProc,
                      .cursor = cursor ? cursor : LoadCursor(IDC_ARROW),
                      .background = GetSysColorBrush(COLOR_WINDOW),
                      .icon = icon});
}

void RunPresentation(PagePainter painter, int firstPage, int pageCount, StringId caption, StringId question) {
    if (!gTitle || pageCount <= 0 || gPresentation) return;
    Presentation presentation(painter, firstPage, pageCount, caption, question);
    // Reset only after Run has destroyed the window, so the window's last messages still reach the
    // object.
    const ScopedValue running(gPresentation, &presentation);
    presentation.Run(*gTitle);
}

void EndPresentation() {
    if (gPresentation) gPresentation->End();
}

} // namespace luma
