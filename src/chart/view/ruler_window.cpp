// The ruler windows: their scale, their corner button and their place in the chart window.
#include "chart/view/ruler_window.h"

#include "chart/model/chart.h"
#include "chart/view/pane.h"
#include "chart/view/ruler.h"
#include "chart/view/ruler_markers.h"
#include "chart/view/scroll.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/charts/chart_windows.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"
#include "shell/util/intl.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/window_utils.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// An inch or a centimetre.
struct ScaleUnit {
    // Held per 100 inches so that the centimetre's 2.54 stays a whole number, 254.
    int unitsPer100Inches;
    std::span<const int> tickDepths; ///< Where each tick starts, in fifths of the ruler's thickness.

    int TickCount() const { return int(tickDepths.size()); }
    // The formula makes kChartExtent 100 inches long: 1600 inch ticks or 2540 centimetre ticks
    // span it. Each tick is worked out from zero, so rounding does not add up along the ruler.
    int TickPosition(int tick) const { return MulDiv(tick, kChartExtent, unitsPer100Inches * TickCount()); }
    // MulDiv rounds to the nearest, so the result can be the tick just after the position.
    int TickAt(int position) const { return MulDiv(position, unitsPer100Inches * TickCount(), kChartExtent); }
};
// Sixteenths of an inch. Depth 0 spans the whole ruler at the full inch, 1 marks the half, 2 the
// quarters, 3 the eighths and 4 the rest. The number of entries is also the number of ticks in a
// unit.
constexpr int kInchTicks[] = {0, 4, 3, 4, 2, 4, 3, 4, 1, 4, 3, 4, 2, 4, 3, 4};
constexpr int kCentimetreTicks[] = {0, 4, 3, 4, 3, 4, 3, 4, 3, 4};
constexpr ScaleUnit kInch{100, kInchTicks};
constexpr ScaleUnit kCentimetre{254, kCentimetreTicks};

void DrawUnitNumber(const Ruler& ruler, HDC dc, int number, int pixel) {
    constexpr int kTwoDigits = 100;
    if (ruler.axis == Axis::X) {
        SetTextAlign(dc, TA_RIGHT | TA_TOP);
        TextOut(dc, pixel - 1, -1, std::to_string(number));
    } else {
        // The vertical ruler is narrow, so a number from 100 on loses its first digit: 123 appears
        // as "23".
        SetTextAlign(dc, TA_LEFT | TA_BOTTOM);
        TextOut(dc, 1, pixel, std::to_string(number).substr(number >= kTwoDigits ? 1 : 0));
    }
}

void PaintScale(const Ruler& ruler, HDC dc, const RECT& paint) {
    // In pixels: inches show their 16 ticks from 32 pixels to the inch, centimetres their 10 from
    // 20.
    constexpr int kMinTickGap = 2;
    const Axis axis = ruler.axis;
    const ScaleUnit& unit = gIntl.metricUnits ? kCentimetre : kInch;
    const int thickness = Length(GetClientRect(ruler.window), OtherAxis(axis));
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNSHADOW)));
    const ScopedSelect font(dc, CreateFontIndirect({.lfHeight = -thickness * 3 / 5, .lfFaceName = "Helv"}));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);

    const TEXTMETRIC text = GetTextMetrics(dc);
    // The difference gives the length of a unit wherever the ruler's zero lies.
    const int unitPixels = ruler.ToPixel(unit.TickPosition(unit.TickCount())) - ruler.ToPixel(0);
    // Numbers are left out altogether when they would run into each other. Along X a unit must be
    // wider than three average characters; along Y, with text 12 pixels high, it must exceed 15
    // pixels.
    const bool numbered = unitPixels > (axis == Axis::X ? 3 * text.tmAveCharWidth : 5 * text.tmHeight / 4);
    const bool fitted = ruler.chart.bZoomMode == ZoomMode::FitPage || ruler.chart.bZoomMode == ZoomMode::FitUsedPages;
    // With a fitted page or crowded ticks the loop goes from unit to unit. This works because it
    // starts at a multiple of TickCount(), so the remainder stays 0 and full-length ticks are
    // drawn.
    const int step = fitted || unitPixels < kMinTickGap * unit.TickCount() ? unit.TickCount() : 1;

    // A number stands before its tick, so the unit after the painted area counts too.
    const int first = std::max(unit.TickAt(ruler.ToChart(Low(paint, axis))) / unit.TickCount() - 1, 0);
    const int last = unit.TickAt(ruler.ToChart(High(paint, axis))) / unit.TickCount() + 1;
    for (int tick = first * unit.TickCount(); tick <= last * unit.TickCount(); tick += step) {
        const int pixel = ruler.ToPixel(unit.TickPosition(tick));
        POINT from{pixel, pixel};
        POINT to = from;
        // On a ruler 20 pixels thick, depth 3 gives a line from 12 to 20, and depth 0 one from 0
        // to 20.
        Coord(from, OtherAxis(axis)) = unit.tickDepths[tick % unit.TickCount()] * thickness / 5;
        Coord(to, OtherAxis(axis)) = thickness;
        Polyline(dc, std::array{from, to});
        // Zero and ticks past the end of the chart get a line but no number.
        const bool onChart = tick > 0 && unit.TickPosition(tick) <= kChartExtent;
        if (numbered && onChart && tick % unit.TickCount() == 0)
            DrawUnitNumber(ruler, dc, tick / unit.TickCount(), pixel);
    }
}

void PaintRuler(const Ruler& ruler) {
    const ScopedPaint paint(ruler.window);
    if (gRulersShown) PaintScale(ruler, paint, paint.rcPaint);
    // The markers come after the scale, so they lie on top of it.
    DrawRulerMarkers(ruler, paint, paint.rcPaint);
}

/// The button is down while a click on a marker marks its whole class.
void DrawRulerButton(const Chart& chart, const DRAWITEMSTRUCT& item) {
    const bool down = !chart.fRulerToggle || item.itemState & ODS_SELECTED;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // LayoutChartRulers makes the button taller than the ruler that holds it. The bevel and the
    // glyph are fitted to the part inside the ruler, or the lower edge would be cut off.
    const RECT face = IntersectRect(item.rcItem, GetClientRect(GetParent(item.hwndItem)));
    FillSolidRect(item.hDC, item.rcItem, GetSysColor(COLOR_BTNFACE));
    DrawBevel(item.hDC, face, down ? shadow : light, down ? light : shadow);

    const HBITMAP glyph = SharedBitmap(chart.fRulerToggle ? "B_MARKONE" : "B_MARKALL");
    const SIZE size = GetBitmapSize(glyph);
    const POINT centre = RectCenter(face);
    DrawBitmap(item.hDC, centre.x - size.cx / 2, centre.y - size.cy / 2, glyph);
}

void ToggleClassMarking(HWND view, Chart& chart) {
    chart.fRulerToggle = !chart.fRulerToggle;
    for (const Axis axis : kBothAxes) {
        // Dereferenced unchecked: both rulers of the view must exist by the time the button can be
        // clicked.
        const Ruler ruler = *Ruler::Of(view, axis);
        // Marks set in one mode do not carry over to the other; class marking then starts with the
        // first cell's class already marked.
        ClearRulerMarks(axis);
        if (!chart.fRulerToggle) MarkFirstCellClass(ruler);
        InvalidateRect(ruler.window, nullptr, true);
    }
    InvalidateRect(GetDlgItem(GetDlgItem(view, kHorzRuler), kRulerButton), nullptr, true);
    // The click gave the button the focus; the view needs it back to receive keys.
    SetFocus(view);
}

void OnPress(const Ruler& ruler, const MSG& message) {
    if (IsChartLocked(ruler.view)) return;
    EndActiveTextEdit();
    PressRulerMarker(ruler, message.wParam, MessagePoint(message));
}

LRESULT RulerProc(const MSG& message, Axis axis) {
    // Looked up afresh for each message. While there is no ruler to be found, the message gets the
    // default treatment.
    const std::optional<Ruler> ruler = Ruler::Of(GetParent(message.hwnd), axis);
    if (!ruler) return DefWindowProc(message);
    switch (message.message) {
    case WM_PAINT: PaintRuler(*ruler); return 0;
    // The button is a child of the horizontal ruler, so its drawing requests and clicks arrive
    // here, at its parent.
    case WM_DRAWITEM: DrawRulerButton(ruler->chart, MessageRecord<DRAWITEMSTRUCT>(message)); return 1;
    case WM_COMMAND: ToggleClassMarking(ruler->view, ruler->chart); return 0;
    case WM_TIMER: RulerAutoScrollTick(message.hwnd); return 0;
    case WM_LBUTTONDOWN: OnPress(*ruler, message); return 0;
    // Moves and releases are passed on even if no press came before or OnPress turned it down, so
    // the marker functions must cope with them when nothing is being dragged.
    case WM_MOUSEMOVE: DragRulerMarker(*ruler, MessagePoint(message)); return 0;
    case WM_LBUTTONUP: DropRulerMarker(*ruler, MessagePoint(message)); return 0;
    default: return DefWindowProc(message);
    }
}

// A window procedure is not told its axis, so each ruler class has its own, which supplies it.
LRESULT HorizontalRulerProc(const MSG& message) {
    return RulerProc(message, Axis::X);
}

LRESULT VerticalRulerProc(const MSG& message) {
    return RulerProc(message, Axis::Y);
}

} // namespace

void RegisterRulerClasses() {
    for (const Axis axis : kBothAxes)
        RegisterAppClass({.name = axis == Axis::X ? kHorizontalRulerClass : kVerticalRulerClass,
                          .proc = axis == Axis::X ? HorizontalRulerProc : VerticalRulerProc,
                          .cursor = LoadCursor(IDC_ARROW),
                          .background = GetSysColorBrush(COLOR_WINDOW)});
}

void LayoutChartRulers(HWND view, bool repaint) {
    // The rulers' borders overlap the edge of the view, each other and the scroll bars.
    const RECT client = GetClientRect(view);
    const int width = gScreenMetrics.vScrollWidth;
    const int height = gScreenMetrics.rulerThickness;
    const HWND horizontal = GetDlgItem(view, kHorzRuler);
    // With a client width of 800 and a scroll bar of 17 the ruler runs from -1 to 785, two pixels
    // over the bar that starts at 783. The vertical ruler ends two pixels over the horizontal bar
    // in the same way.
    MoveWindow(horizontal, -1, -1, client.Width() - width + 3, height, repaint);
    MoveWindow(GetDlgItem(view, kVertRuler), -1, height - 2, width,
               client.Height() - height - gScreenMetrics.hScrollHeight + 4, repaint);
    // In the horizontal ruler's own coordinates, so the button moves with it and fills the corner
    // above the vertical ruler.
    MoveWindow(GetDlgItem(horizontal, kRulerButton), 0, 0, width - 1, height + 1, repaint);
}

void ShowRulersInAllCharts() {
    const std::vector<HWND> views = MdiChildren();
    for (const HWND view : views) {
        LayoutChartRulers(view, true);
        // Their units may have changed where their places have not.
        for (const ViewChild ruler : {kHorzRuler, kVertRuler}) InvalidateRect(GetDlgItem(view, ruler), nullptr, true);
    }
    if (views.empty()) return;
    const HWND horizontal = GetDlgItem(views.front(), kHorzRuler);
    // Every view was laid out above, but only the first one has its rulers shown, without a change
    // of activation.
    for (const HWND window : {horizontal, GetDlgItem(views.front(), kVertRuler), GetDlgItem(horizontal, kRulerButton)})
        ShowWindow(window, SW_SHOWNOACTIVATE);
}

} // namespace luma
