// What the user sees first: the splash window and, once, the welcome notice.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"
#include "strings/shell_app.h"

using namespace platform;

namespace luma {
namespace {

// Puts up a topmost splash window, later takes it down, and shows a welcome notice until it has
// been seen. ShowSplash stores the window in gSplashWnd, which CloseSplashWindow tests and clears,
// so closing when no splash is up does nothing. The window draws itself in SplashWndProc whenever
// it is asked to paint. The notice shares nothing with the window and remembers in the settings
// that it was shown.
constexpr char kSplashClass[] = "KVR:PLX:SPLASH";
constexpr SIZE kSplashSize{520, 315};

HWND gSplashWnd;

LRESULT SplashWndProc(const MSG& message) {
    constexpr int kMargin = 14;
    if (message.message != WM_PAINT) return DefWindowProc(message);
    const ScopedPaint paint(message.hwnd);
    DrawBitmap(paint, 0, 0, OwnedBitmap(LoadBitmap(AppModule(), "Splash")));
    // Without this the text would paint a solid box over the bitmap drawn just before.
    SetBkMode(paint, TRANSPARENT);
    const ScopedUse font(paint.hdc, GetStockObject(ANSI_VAR_FONT));
    // The margin shrinks the 520 by 315 area on each side, so the version ends at 506 across and
    // 301 down.
    DrawText(paint, FormatResString(Str::VersionLine, LUMADRAFT_VERSION),
             Inflated(RectAt({}, kSplashSize), -kMargin, -kMargin), DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    return 0;
}

} // namespace

void ShowSplash() {
    if (IsKeyDownNow(VK_SCROLL)) return;
    RegisterAppClass({.name = kSplashClass, .proc = SplashWndProc, .background = GetStockObject(LTGRAY_BRUSH)});
    gSplashWnd = CreateWindow({.className = kSplashClass,
                               .style = WS_POPUP,
                               .width = kSplashSize.cx,
                               .height = kSplashSize.cy,
                               .exStyle = WS_EX_TOPMOST});
    CenterOnDesktop(gSplashWnd);
    ShowWindow(gSplashWnd, SW_SHOWNOACTIVATE);
    // Paints at once instead of waiting for the message loop to deliver WM_PAINT.
    UpdateWindow(gSplashWnd);
}

void CloseSplashWindow() {
    if (!gSplashWnd) return;
    // The handle is cleared before the window is destroyed, so a second call finds nothing to
    // close.
    DestroyWindow(std::exchange(gSplashWnd, {}));
    SetFocus(gFrame.window);
    UpdateWindow(gFrame.window);
}

void ShowOneTimeNotice(HWND owner) {
    using namespace ui;
    constexpr std::string_view kSeenKey = "Warning";
    enum { kWelcomeText = 100, kHintText = 101 }; // The ids of the controls and of their texts.
    constexpr int kTextWidth = 300;
    if (ReadIntSetting(kSeenKey, 0) != 0) return;

    const Dialog dialog{DialogId::Notice, "Welcome to Lumadraft",
                        Column{Row{Label{"~Notice"}, Space{6},
                                   Column{Label{kWelcomeText, LoadTextData(kWelcomeText)}.Width(kTextWidth), Space{},
                                          Label{kHintText, LoadTextData(kHintText), SS_CENTER}.Width(kTextWidth)}},
                               Buttons{Ok}}};
    RunDialog(dialog, owner, CloseOnOk);
    // Written only after the dialog has closed, and whatever way it was closed.
    WriteSetting(kSeenKey, "1");
}

} // namespace luma
