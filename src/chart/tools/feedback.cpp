// What a drag shows: figures inverted onto the screen, and the view scrolling when the pointer leaves it.
#include "chart/tools/feedback.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/rects.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/queue.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Draws drag feedback by inverting pixels, so that drawing a figure a second time removes it, and
// runs the timer for scrolling. BeginXorFeedback takes the mouse capture and the context,
// ShowFeedback swaps one figure for the next, and EndXorFeedback erases and gives everything back.
// They share the gesture's XorFeedback, whose stored figure must match what is on the screen. The
// page functions at the end stand apart and measure against the active chart's pages.
constexpr UINT kAutoScrollPeriod = 80;

RECT PageSpace() {
    // Without an active chart the widest possible rectangle stands in, so ClassifyPageArea finds
    // everything Inside.
    if (!alpchartActive) return {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    return alpchartActive->settings.PageArea();
}

} // namespace

ChartObject& PrototypeObject() {
    static ChartObject ghost;
    return ghost;
}

void PrepareFeedbackDC(HDC dc) {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // With a black pen this mix turns each pixel into its complement, and a second pass restores
    // it.
    SetROP2(dc, R2_NOTXORPEN);
    SetBkMode(dc, TRANSPARENT);
}

void BeginXorFeedback(MouseGesture& mouse, HWND pane) {
    LineToolState& tool = mouse.lineTool;
    XorFeedback& feedback = mouse.feedback;
    if (!tool.InProgress()) {
        SetCapture(pane);
        feedback.captureWnd = pane;
    }
    mouse.buttonHeld = true;
    if (!feedback.dc) feedback.dc = GetChartScreenDC(pane);
    PrepareFeedbackDC(feedback.dc);
}

void EndXorFeedback(MouseGesture& mouse) {
    LineToolState& tool = mouse.lineTool;
    XorFeedback& feedback = mouse.feedback;
    // Erasing draws through the context, so it must come before the context is released below.
    EraseFeedback(feedback);
    StopAutoScroll(feedback);
    if (!tool.InProgress() && std::exchange(feedback.captureWnd, {})) ReleaseCapture();
    if (feedback.dc) ReleaseChartScreenDC(std::exchange(feedback.dc, {}));
    mouse.buttonHeld = false;
}

void InvertFeedback(const XorFeedback& feedback) {
    if (feedback.shown) feedback.shown(feedback.dc);
}

void EraseFeedback(XorFeedback& feedback) {
    InvertFeedback(feedback);
    feedback.shown = nullptr;
}

void ShowFeedback(XorFeedback& feedback, FeedbackFigure figure) {
    if (!feedback.dc) return;
    // The old figure is inverted away before it is replaced, since only the stored function can
    // draw the same pixels again.
    InvertFeedback(feedback);
    feedback.shown = std::move(figure);
    InvertFeedback(feedback);
}

void DrawTrackingRect(HDC dc, const RECT& rect) {
    const auto [left, top, right, bottom] = rect;
    std::vector<POINT> outline{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    // Drawn there and back, a flat frame would erase itself.
    if (left == right || top == bottom) outline = {rect.TopLeft(), rect.BottomRight()};
    Polyline(dc, outline);
}

FeedbackFigure FrameFigure(const RECT& rect) {
    return [rect](HDC dc) { DrawTrackingRect(dc, rect); };
}

FeedbackFigure OutlineFigure(HWND pane, const RECT& rect, const ChartObject& object) {
    if (!object.IsDefinedShape()) return FrameFigure(rect);
    // The figure keeps copies of the key and bounds, not the object, because it runs again later
    // to erase itself.
    return [pane, key = object.shape.key, bounds = CopyNormalizedRect(rect)](HDC dc) {
        DrawMoveFeedback(pane, dc, key, bounds);
    };
}

void UpdateAutoScroll(XorFeedback& feedback, HWND pane, POINT point) {
    if (PtInRect(GetPaneVisibleRect(GetPaneView(pane), true, true), point)) return StopAutoScroll(feedback);
    // autoScrollWnd is set only when the timer starts, so a failed SetTimer is tried again at the
    // next call, and a running timer is not restarted by further mouse moves.
    if (!feedback.autoScrollWnd && SetTimer(pane, kAutoScrollTimer, kAutoScrollPeriod)) feedback.autoScrollWnd = pane;
}

void StopAutoScroll(XorFeedback& feedback) {
    if (feedback.autoScrollWnd) KillTimer(std::exchange(feedback.autoScrollWnd, {}), kAutoScrollTimer);
}

PageArea ClassifyPageArea(const RECT& rect) {
    using enum PageArea;
    constexpr PageArea kAreas[3][3] = {
        {AboveLeft, Above, AboveRight}, {Left, Inside, Right}, {BelowLeft, Below, BelowRight}};
    // Gives 0 when the range starts before the pages, 2 when it only ends past them and 1 when it
    // fits. For pages from 0 to 1000, -5 to 20 gives 0 and 990 to 1010 gives 2; a range past both
    // ends gives 0.
    const auto zone = [](int low, int high, int first, int last) { return low < first ? 0 : 1 + (high > last); };
    const RECT pages = PageSpace();
    return kAreas[zone(rect.top, rect.bottom, pages.top, pages.bottom)]
                 [zone(rect.left, rect.right, pages.left, pages.right)];
}

POINT ClampPointToPage(POINT point) {
    return ClampPointToRect(point, PageSpace());
}

} // namespace luma
