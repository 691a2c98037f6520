/*
 * Holds state shared by the whole shell: the resource module, the screen metrics, the frame
 * window's command route and the current host. MeasureScreen fills gScreenMetrics in one pass, and
 * until it runs readers see the header's defaults. Commands go to whatever window gFrameWnd holds
 * at the moment of the call. Host can return a reference because gHost starts at the plain host
 * and SetHost turns null back into it.
 */
#include "shell/util/app_state.h"

#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "platform/system/modules.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "shell/util/commands.h"
#include "shell/util/shell_host.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kUnitsPerInch = 320;
constexpr int kHandlesPerInch = 36;

ShellHost gPlainHost;
ShellHost* gHost = &gPlainHost;

} // namespace

HMODULE AppModule() {
    static const HMODULE module = RegisterModule("qorluma");
    return module;
}

bool RegisterAppClass(const WNDCLASS& windowClass) {
    // A class outlives a run of the program, so a second run in the same process finds it registered.
    return RegisterClass(windowClass) || GetClassInfo(windowClass.name);
}

void MeasureScreen() {
    const OwnedDC display(CreateIC("DISPLAY"));
    const TEXTMETRIC text = GetTextMetrics(display);
    ScreenMetrics& metrics = gScreenMetrics;
    metrics.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    metrics.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    metrics.menuHeight = GetSystemMetrics(SM_CYMENU);
    metrics.vScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    metrics.hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    metrics.textHeight = text.tmHeight + text.tmExternalLeading;
    metrics.charWidth = text.tmAveCharWidth;
    const SIZE inch = metrics.pixelsPerInch = {GetDeviceCaps(display, LOGPIXELSX), GetDeviceCaps(display, LOGPIXELSY)};
    metrics.aspect = {GetDeviceCaps(display, ASPECTX), GetDeviceCaps(display, ASPECTY)};
    metrics.rulerThickness = MulDiv(metrics.vScrollWidth, metrics.aspect.cx, metrics.aspect.cy) + 1;
    // The integer division rounds down, so the extra pixel keeps a handle visible at low
    // resolutions. At 96 pixels per inch, 96 / 36 + 1 gives 3, and the next step turns 3 + 1
    // pixels into 4 * 320 / 96, rounded to 13 units.
    metrics.handleSize = {inch.cx / kHandlesPerInch + 1, inch.cy / kHandlesPerInch + 1};
    metrics.handleSizeInUnits = {MulDiv(metrics.handleSize.cx + 1, kUnitsPerInch, inch.cx),
                                 MulDiv(metrics.handleSize.cy + 1, kUnitsPerInch, inch.cy)};
}

void SendCommand(Command command) {
    SendMessage(gFrameWnd, WM_COMMAND, command);
}

void PostCommand(Command command) {
    PostMessage(gFrameWnd, WM_COMMAND, command);
}

ShellHost& Host() {
    return *gHost;
}

void SetHost(ShellHost* host) {
    // The host is not owned here, so it must stay alive until another one, or null, is set.
    gHost = host ? host : &gPlainHost;
}

} // namespace luma
