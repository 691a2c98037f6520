// Placing windows, and small aids for dialogs.
#include "gfxlib/kernel/base.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "qor/qorlib/dialogs.h"

using namespace platform;

using namespace gfx;

namespace {

// Places windows against the screen or another window, and handles common dialog chores: default
// messages, enabling popups and controls, and finding the checked radio button. ALIGNWINDOW
// computes in screen coordinates from start to end and converts only for child windows.
// DEFDIALOGPROC uses it to put a starting dialog over its parent's client area.
int Align(int start, int end, int size, bool atStart, bool atEnd, int inset) {
    // The start wins when both flags are set, and without either the window is centred: 300 in 0
    // to 800 begins at 250. A window larger than the frame begins before it.
    return atStart ? start + inset : atEnd ? end - size - inset : start + (end - start - size) / 2;
}

POINT PlaceWithin(const RECT& frame, SIZE size, unsigned alignment) {
    const auto inset = [&](int metric) { return alignment & QOR_ALIGN_INSET ? GetSystemMetrics(metric) : 0; };
    return {Align(frame.left, frame.right, size.cx, alignment & QOR_ALIGN_LEFT, alignment & QOR_ALIGN_RIGHT,
                  inset(SM_CXFRAME)),
            Align(frame.top, frame.bottom, size.cy, alignment & QOR_ALIGN_TOP, alignment & QOR_ALIGN_BOTTOM,
                  inset(SM_CYFRAME))};
}

// Tries below, above, right and left, in that order. On a screen 600 high, a frame from 250 to 450
// leaves no room below for a height of 200, but enough above, so the top is 50.
POINT PlaceBeside(const RECT& frame, SIZE size, const RECT& screen) {
    const POINT centred = PlaceWithin(frame, size, 0);
    if (frame.bottom + size.cy <= screen.bottom) return {centred.x, frame.bottom};
    if (frame.top >= size.cy) return {centred.x, frame.top - size.cy};
    if (frame.right + size.cx <= screen.right) return {frame.right, centred.y};
    if (frame.left >= size.cx) return {frame.left - size.cx, centred.y};
    // Nothing fits, so the larger of the gaps above and below is used and ALIGNWINDOW's limits
    // allow the overlap.
    return {centred.x, frame.top > screen.bottom - frame.bottom ? 0 : frame.bottom};
}

} // namespace

QorBool ALIGNWINDOW(QorWindow window, unsigned alignment, QorWindow reference) {
    if (!IsWindow(window)) return false;
    return Guarded([&] {
        // These metrics describe the primary display, so the window is brought onto that one.
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const RECT frame = !reference                     ? screen
                           : alignment & QOR_ALIGN_CLIENT ? ClientToScreen(reference, GetClientRect(reference))
                                                          : GetWindowRect(reference);
        const SIZE size = GetWindowRect(window).Size();
        POINT place = reference && alignment & QOR_ALIGN_BESIDE ? PlaceBeside(frame, size, screen)
                                                                : PlaceWithin(frame, size, alignment);
        // The maximum with 0 is applied last, so a window larger than the screen keeps its top
        // left corner in view.
        place = {std::max(std::min(place.x, screen.right - size.cx), 0),
                 std::max(std::min(place.y, screen.bottom - size.cy), 0)};
        // SetWindowPos takes a child's place in its parent's client coordinates, hence the
        // conversion after the limits.
        if (GetWindowStyle(window) & WS_CHILD) place = ScreenToClient(GetParent(window), place);
        return SetWindowPos(window, {}, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

QorBool DEFDIALOGPROC(QorWindow dialog, unsigned message, intptr_t wParam, intptr_t) {
    return Guarded([&] {
        if (message == WM_INITDIALOG)
            ALIGNWINDOW(dialog, QOR_ALIGN_CLIENT, GetParent(dialog));
        else if (message == WM_COMMAND)
            EndDialog(dialog, int(wParam));
        else if (message == WM_SYSCOMMAND && wParam == SC_CLOSE)
            EndDialog(dialog, IDCANCEL);
        else
            return false;
        return true;
    });
}

void ENABLEPOPUPS(QorWindow owner, QorBool enable) {
    Guarded([&] {
        // Flag and owner travel in one value, as ENABLE_POPUP expects: enabling for owner 0x0234
        // gives 0x02340001.
        for (const HWND window : ChildWindows({})) ENABLE_POPUP(window, MAKELONG(enable != 0, owner.value));
    });
}

QorBool ENABLE_POPUP(QorWindow window, intptr_t request) {
    // For a popup window GetParent gives the owner.
    if (GetParent(window) == HWND(HIWORD(request)) && GetWindowStyle(window) & WS_POPUP)
        Guarded([&] { EnableWindow(window, LOWORD(request) != 0); });
    return true;
}

QorBool ENABLEDLGITEM(QorWindow dialog, int id, QorBool enable) {
    return Guarded([&] { return EnableWindow(GetDlgItem(dialog, id), enable); });
}

unsigned GETCHECKEDRADIOBUTTON(QorWindow dialog, unsigned first, unsigned last) {
    return Guarded([&] {
        // Ids have 16 bits. Without the limit, a `last` of the largest unsigned value would let id
        // wrap round and the loop run on.
        for (unsigned id = first; id <= std::min<unsigned>(last, UINT16_MAX); ++id)
            if (IsDlgButtonChecked(dialog, id)) return id;
        return 0U;
    });
}
