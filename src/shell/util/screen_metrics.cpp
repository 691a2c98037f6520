// The display's measurements, taken once at start-up.
#include "shell/util/screen_metrics.h"

#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "platform/windows/metrics.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kHandlesPerInch = 36;

} // namespace

void MeasureScreen() {
    const OwnedDC display(CreateIC("DISPLAY"));
    const TEXTMETRIC text = GetTextMetrics(display);
    ScreenMetrics& metrics = gScreenMetrics;
    metrics.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    metrics.vScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    metrics.hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    metrics.textHeight = text.tmHeight + text.tmExternalLeading;
    const SIZE inch = metrics.pixelsPerInch = {GetDeviceCaps(display, LOGPIXELSX), GetDeviceCaps(display, LOGPIXELSY)};
    metrics.aspect = {GetDeviceCaps(display, ASPECTX), GetDeviceCaps(display, ASPECTY)};
    metrics.rulerThickness = MulDiv(metrics.vScrollWidth, metrics.aspect.cx, metrics.aspect.cy) + 1;
    metrics.handleSize = {inch.cx / kHandlesPerInch + 1, inch.cy / kHandlesPerInch + 1};
}

} // namespace luma
