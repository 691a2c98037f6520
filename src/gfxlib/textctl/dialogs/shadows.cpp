// Drop shadows for controls.
#include "gfxlib/textctl/controls/control.h"
#include "platform/graphics/text.h"
#include "platform/windows/controls.h"
#include "qor/qorlib/dialogs.h"

using namespace platform;

using namespace gfx;

namespace {

// Gives a control a drop shadow made of two plain child windows, one along its right side and one
// along its bottom. CREATESHADOWS does this for the controls of a dialog whose ids ask for it. The
// shadows paint themselves with a brush from their parent, so a dialog can colour them by their
// id.
LRESULT ShadowProc(const MSG& message, const WNDPROC& next) {
    if (message.message != WM_PAINT) return next(message);
    const ScopedPaint paint(message.hwnd);
    const HBRUSH brush = AskParentForBrush(message.hwnd, paint);
    FillRect(paint, paint.rcPaint, brush ? brush : GetSysColorBrush(COLOR_BTNSHADOW));
    return 0;
}

HWND AddShadow(HWND control, const RECT& place) {
    const HWND shadow = CreateWindow({"Static", "", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, place.left, place.top,
                                      place.Width(), place.Height(), GetParent(control), QOR_SHADOW_ID});
    SubclassWindow(shadow, ShadowProc);
    // Puts the shadow directly behind its control in the Z order, so that it cannot cover it.
    SetWindowPos(shadow, control, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return shadow;
}

bool IsGroupBox(HWND control) {
    // BS_GROUPBOX is 7, several bits at once, so all of them must be compared; a check box, 2,
    // would pass a plain bit test.
    return AsciiLower(GetClassName(control)).starts_with('b') && (GetWindowStyle(control) & BS_GROUPBOX) == BS_GROUPBOX;
}

} // namespace

uint32_t CREATESHADOW(QorWindow control) {
    if (!IsWindow(control)) return 0;
    return Guarded([&] {
        const TEXTMETRIC font = GetTextMetrics(OwnedDC(CreateIC("DISPLAY")));
        const int line = font.tmHeight + font.tmExternalLeading;
        // A line of 16 and an average character of 7 give a width of 3 and a depth of 18 / 4 = 4.
        const int width = font.tmAveCharWidth / 2, depth = (line + 2) / 4;
        const RECT box = ScreenToClient(GetParent(control), GetWindowRect(control));
        RECT right = RectAt({box.right, box.top + depth}, {width, box.Height()});
        // A group box's frame starts within its caption line, so the shadow starts lower, at 50 /
        // 4 = 12 for a line of 16. It ends at the box, and the bottom shadow fills the corner.
        if (IsGroupBox(control)) right = {right.left, box.top + (3 * line + 2) / 4, right.right, box.bottom};
        const HWND rightShadow = AddShadow(control, right);
        const HWND bottomShadow = AddShadow(control, RectAt({box.left + width, box.bottom}, {box.Width(), depth}));
        return MAKELONG(bottomShadow.value, rightShadow.value);
    });
}

QorWindow CREATESHADOWS(QorWindow dialog) {
    if (!IsWindow(dialog)) return {};
    return Guarded([&] {
        HWND last;
        for (const HWND control : ChildWindows(dialog))
            if (const WORD id = WORD(GetDlgCtrlID(control)); id & QOR_ID_WITH_SHADOW && id != UINT16_MAX)
                last = WindowParam(CREATESHADOW(control));
        return last;
    });
}
