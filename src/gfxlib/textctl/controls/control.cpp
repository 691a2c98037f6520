// The four window classes, and how a control talks to its parent.
#include "gfxlib/textctl/controls/control.h"

#include "gfxlib/kernel/settings.h"
#include "platform/base/ansi.h"

using namespace platform;

using namespace gfx;

namespace {

constexpr UINT kFaceStyle = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
constexpr UINT kPortingLayerStyle = 0x8000;
constexpr int CTLCOLOR_STATIC = 6;

struct ControlClass {
    const char* name;
    UINT style;
    QorWindowProc proc;
};

// The ruler goes without kFaceStyle, so it gets no double-click messages and is not redrawn whole
// when its size changes.
constexpr ControlClass kClasses[] = {{QORLIB_BUTTON, kFaceStyle | CS_CLASSDC, BUTTONWNDPROC},
                                     {QORLIB_PATH, kFaceStyle | CS_CLASSDC, PATHWNDPROC},
                                     {QORLIB_PALETTE, kFaceStyle | CS_OWNDC, PALETTEWNDPROC},
                                     {QORLIB_RULER, CS_GLOBALCLASS | CS_OWNDC, RULERWNDPROC}};

// Serves both registration and GETSTANDARDCLASS, so a program is told the same style and procedure
// that the class is registered with.
QorWindowClass Describe(const ControlClass& control) {
    return {control.style | (gLibrary.portingLayerVersion ? kPortingLayerStyle : 0), control.proc, LibraryModule(),
            LoadCursor(IDC_ARROW).value, control.name};
}

bool Register(const ControlClass& control) {
    const QorWindowClass described = Describe(control);
    // Adapts a procedure that takes four arguments to one that takes a whole MSG.
    const auto proc = [proc = control.proc](const MSG& it) { return proc(it.hwnd, it.message, it.wParam, it.lParam); };
    return RegisterClass({control.name, proc, described.style, HCURSOR(described.cursor), {}, {}, described.module});
}

} // namespace

bool gfx::RegisterControlClasses() {
    // Stops at the first class that fails; those before it stay registered.
    return std::ranges::all_of(kClasses, Register);
}

void gfx::NotifyParent(HWND control, int code) {
    // SendMessage returns after the parent has handled the code, so a control may hold temporary
    // state for the parent to query during the call.
    SendMessage(GetParent(control), WM_COMMAND, GetDlgCtrlID(control), CommandParam(control, code));
}

HBRUSH gfx::AskParentForBrush(HWND control, HDC dc) {
    // The answer is cut to its low 16 bits, and 0 means that the parent offers no brush.
    return HBRUSH(
        WORD(SendMessage(GetParent(control), WM_CTLCOLOR, dc.value, MAKELONG(control.value, CTLCOLOR_STATIC))));
}

QorBool GETSTANDARDCLASS(const char* name, QorWindowClass* windowClass) {
    if (!name || !windowClass) return false;
    return Guarded([&] {
        const auto* found =
            std::ranges::find_if(kClasses, [&](const ControlClass& it) { return EqualsIgnoreCase(it.name, name); });
        // An unknown name leaves the caller's structure untouched.
        if (found != std::end(kClasses)) *windowClass = Describe(*found);
        return found != std::end(kClasses);
    });
}
