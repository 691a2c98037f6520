// Scrolling a chart view: by its bars, by keys, and by itself while something is dragged.
#include "chart/view/scroll.h"

#include "chart/tools/dispatch.h"
#include "chart/tools/feedback.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/used_pages.h"
#include "chart/view/view_state.h"
#include "files/ole/ole_server.h"
#include "layout/template/template.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/window.h"
#include "shell/util/screen_metrics.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// A line is a fifth of a page; automatic scrolling outside a gesture uses the same share.
constexpr int kLinesPerPage = 5;
/// While something is dragged the view moves in smaller steps, so that the user can stop in time.
constexpr int kDragStepsPerPage = 10;
// In chart units, four scroll steps: a revealed range does not end up right at the edge.
constexpr int kRevealMargin = 160;

// Shared by the ticks of the view and the rulers. It is None until a point first reaches an edge,
// and afterwards holds the last direction found.
ScrollDirection gAutoScrollDirection = ScrollDirection::None;

POINT ScrollPosition(const Chart& chart) {
    return {chart.nScrollX, chart.nScrollY};
}

// The limit must not be negative, as std::clamp requires; UpdateChartScrollRanges sees to that.
POINT ClampPosition(POINT position, POINT limit) {
    return {std::clamp(position.x, 0, limit.x), std::clamp(position.y, 0, limit.y)};
}

// The position is in scroll steps, not chart units, and must already be clamped.
void StorePosition(Chart& chart, POINT position) {
    chart.nScrollX = position.x;
    chart.nScrollY = position.y;
    const HWND view = GetChartWindow(chart);
    SetScrollPos(GetDlgItem(view, kHorzScrollHost), SB_HORZ, position.x);
    SetScrollPos(GetDlgItem(view, kVertScrollHost), SB_VERT, position.y);
}

void PlaceOrigins(Chart& chart, bool keepSaved) {
    const HWND view = GetChartWindow(chart);
    // The origin at scroll position zero. A position of 3 moves it by 3 * 40 = 120 chart units.
    const POINT unscrolled{-GetPaneOffsetX(view), -GetPaneOffsetY(view)};
    const POINT scrolled = unscrolled + POINT{chart.nScrollX * kScrollStep, chart.nScrollY * kScrollStep};
    const auto place = [keepSaved](POINT& origin, POINT value) {
        // An origin of (0, 0) counts as not held, so it is computed even with `keepSaved`.
        if (!keepSaved || origin == POINT{}) origin = value;
    };
    place(chart.ptViewOrigin, scrolled);
    if (!HasHeadingPanes(view)) return;
    // The corner stays put, the column headings follow horizontal scrolling only and the row
    // headings vertical only. Mixing the two origins keeps the headings lined up with the cells.
    place(chart.ptCornerOrigin, unscrolled);
    place(chart.ptColHeadOrigin, {scrolled.x, unscrolled.y});
    place(chart.ptRowHeadOrigin, {unscrolled.x, scrolled.y});
}

void SetUpScrollBar(HWND host, int bar, int max, int page) {
    SetScrollRange(host, bar, 0, max);
    SetScrollPage(host, bar, page);
}

void ShiftPixels(HWND pane, POINT by) {
    // A view without headings has no such panes, so a null window is accepted.
    if (!pane || by == POINT{}) return;
    const RECT area = GetClientRect(pane);
    ScrollWindow(pane, by.x, by.y, &area, &area);
}

/// Whether a move of the origin by `delta` chart units moves every pixel by the same whole number of pixels.
bool MovesWholePixels(const PaneMapping& mapping, POINT delta) {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    // With 96 pixels to the inch and an extent of 960, a step of 40 units gives 3840, exactly 4
    // pixels. An extent of 900 would leave a remainder of 240. Negative moves work too, since only
    // a remainder of zero counts.
    return std::int64_t(delta.x) * inch.cx % mapping.extent.cx == 0 &&
           std::int64_t(delta.y) * inch.cy % mapping.extent.cy == 0;
}

/// What is on the screen is kept when the step is a whole number of pixels at the zoom, as it is on a screen of 96
/// pixels to the inch at actual size and at 25, 50, 200 and 400 %; otherwise the points would round differently and
/// the whole view is repainted.
void ScrollTo(HWND view, POINT position) {
    ChartView& state = *GetChartView(view);
    Chart& chart = *state.chart;
    position = ClampPosition(position, state.maxScroll);
    if (position == ScrollPosition(chart)) return;

    // Kept because PlaceOrigins overwrites it, and both the in-place content and the pixel shift
    // need the difference.
    const POINT oldOrigin = chart.ptViewOrigin;
    StorePosition(chart, position);
    PlaceOrigins(chart, false);
    ScrollInPlaceContent(chart, chart.ptViewOrigin - oldOrigin);
    // Must be built after PlaceOrigins: where the old origin falls in the new mapping is how far
    // the picture has to move. Scrolling right therefore gives a negative x.
    const PaneMapping mapping(view);
    const POINT shift = mapping.ToDevice(oldOrigin);
    if (!MovesWholePixels(mapping, chart.ptViewOrigin - oldOrigin)) {
        RepaintViewAndRulers(view);
        return;
    }
    ShiftPixels(GetDlgItem(view, kColumnHeadingPane), {shift.x, 0});
    ShiftPixels(GetDlgItem(view, kRowHeadingPane), {0, shift.y});
    const RECT visible = GetPaneVisibleRect(view, false, true);
    // The same rectangle is the area moved and the clip, so nothing outside the visible part is
    // disturbed.
    ScrollWindow(view, shift.x, shift.y, &visible, &visible);
    // Rulers are repainted rather than shifted, and only the one along which the view moved.
    if (shift.x != 0) InvalidateRect(GetDlgItem(view, kHorzRuler), nullptr, true);
    if (shift.y != 0) InvalidateRect(GetDlgItem(view, kVertRuler), nullptr, true);
    // Paints the uncovered strip at once, before ScrollView puts the gesture's feedback back on
    // the screen.
    UpdateWindow(view);
}

/// Scrolls with the text editor and the feedback of a running gesture kept in step.
void ScrollView(HWND view, POINT position) {
    const ChartView& state = *GetChartView(view);
    // ScrollTo makes the same test, but here it also spares the feedback and the editor a needless
    // hide and show when the view is already at its limit.
    if (ClampPosition(position, state.maxScroll) == ScrollPosition(*state.chart)) return;
    SaveTextEditRect(view);
    const bool gesture = view == ActiveChartView() && IsGestureRunning();
    // Must go before the scroll, which moves pixels on the screen and would carry the feedback
    // along.
    if (gesture) HideGestureFeedback(view);
    ScrollTo(view, position);
    if (gesture) {
        ShowGestureFeedback(view);
        // The chart has moved under a pointer that may be standing still; the repeated move lets
        // the gesture catch up with its new chart position.
        RepostMouseMove();
    }
    RepositionTextEditWindow(view);
}

// The result may lie out of range; ScrollView clamps it.
int PositionAfter(int code, int current, int page, int thumb) {
    // A page of 23 steps gives lines of 4; a page below 5 still gives 1, so the arrows always ask
    // for a move.
    const int line = std::max(page / kLinesPerPage, 1);
    switch (code) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_THUMBPOSITION: return thumb;
    // Other codes, such as SB_THUMBTRACK, leave the view where it is, so it moves only when the
    // thumb is released.
    default: return current;
    }
}

/// The steps that bring a range into the visible one. `frozenEnd` is where the frozen headings end, if there are any.
int StepsToReveal(int start, int end, int visibleStart, int visibleEnd, std::optional<int> frozenEnd) {
    // A range ending at 1000 with the visible part ending at 900 gives (100 + 160) / 40 = 6 steps
    // forward. If its end is in view too, nothing moves.
    if (start > visibleStart) return end >= visibleEnd ? (end - visibleEnd + kRevealMargin) / kScrollStep : 0;
    if (!frozenEnd) return (start - visibleStart - kRevealMargin) / kScrollStep;
    // A range that starts in the frozen headings is on the screen already. Others go back without
    // the margin: from 500 to 300 takes -5 steps, where a view without headings takes -9.
    return start < *frozenEnd ? 0 : (start - visibleStart) / kScrollStep;
}

POINT UnitVector(ScrollDirection direction) {
    // Indexed by ScrollDirection, so the order must match the enumerators. Positive y points down.
    constexpr POINT kVectors[] = {{0, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    return kVectors[int(direction)];
}

/// Keeps the last direction while the point is inside.
void AimAutoScroll(POINT point, const RECT& area) {
    // Each coordinate becomes -1, 0 or 1, and a point right on the edge counts as outside. In an
    // area of 400 by 300 the point (-5, 50) gives (-1, 0), which is Left.
    const POINT outward{point.x >= area.right ? 1 : -int(point.x <= area.left),
                        point.y >= area.bottom ? 1 : -int(point.y <= area.top)};
    // Starts after None, so a point inside, with (0, 0), matches nothing. RightDown and Right must
    // remain the first and last real directions.
    for (int value = int(ScrollDirection::RightDown); value <= int(ScrollDirection::Right); ++value) {
        if (UnitVector(ScrollDirection(value)) == outward) gAutoScrollDirection = ScrollDirection(value);
    }
}

} // namespace

void UpdateChartScrollRanges(HWND view, bool keepSaved) {
    ChartView* state = GetChartView(view);
    if (!state || !state->chart) return;
    Chart& chart = *state->chart;
    const ChartSettings& settings = chart.settings;
    const SIZE visible = GetPaneVisibleRect(view, true, true).Size();
    // The extra step makes a last partial step reachable: 1010 hidden units give 25 + 1 = 26. When
    // the pages are 100 units smaller than the view, the result of -1 becomes 0.
    const auto limit = [](int hidden) { return std::clamp(hidden / kScrollStep + 1, 0, kMaxScrollPosition); };
    state->maxScroll = {limit(settings.nPagesAcross * settings.nPrintCx - visible.cx),
                        limit(settings.nPagesDown * settings.nPrintCy - visible.cy)};
    state->pageSteps = {visible.cx / kScrollStep, visible.cy / kScrollStep};
    SetUpScrollBar(GetDlgItem(view, kHorzScrollHost), SB_HORZ, state->maxScroll.x, state->pageSteps.x);
    SetUpScrollBar(GetDlgItem(view, kVertScrollHost), SB_VERT, state->maxScroll.y, state->pageSteps.y);
    // A shorter range can leave the old position beyond its end. It is clamped before PlaceOrigins
    // reads it.
    StorePosition(chart, ClampPosition(ScrollPosition(chart), state->maxScroll));
    PlaceOrigins(chart, keepSaved);
}

void SetChartScrollPosition(HWND view, POINT position) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // Stored unclamped; the update that follows brings it into range and sets the bars.
    chart->nScrollX = position.x;
    chart->nScrollY = position.y;
    UpdateChartScrollRanges(view, false);
}

void RepaintViewAndRulers(HWND view) {
    InvalidateChartRect(view);
    for (const ViewChild id : {kHorzRuler, kVertRuler}) {
        if (const HWND ruler = GetDlgItem(view, id)) InvalidateRect(ruler, nullptr, true);
    }
    UpdateWindow(view);
}

void ScrollChartHorz(HWND view, int code, int position) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const int x = PositionAfter(code, chart->nScrollX, GetChartView(view)->pageSteps.x, position);
    ScrollView(GetChartWindow(*chart), {x, chart->nScrollY});
}

void ScrollChartVert(HWND view, int code, int position) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const int y = PositionAfter(code, chart->nScrollY, GetChartView(view)->pageSteps.y, position);
    ScrollView(GetChartWindow(*chart), {chart->nScrollX, y});
}

void ScrollRectIntoView(HWND pane, const RECT& rect) {
    const Chart* chart = GetWindowChart(pane);
    if (!chart) return;
    const HWND view = GetChartWindow(*chart);
    RECT visible = GetPaneVisibleRect(view, true, true);
    std::optional<int> frozenX, frozenY;
    if (HasHeadingPanes(view)) {
        const Template& grid = *chart->descTemplate;
        frozenX = grid.X(grid.nHeadCols);
        frozenY = grid.Y(grid.nHeadRows);
        // The headings cover the near edge of the view. If it shows the chart from 400 and they
        // take 120, scrolled cells are visible only from 520.
        visible.left += *frozenX;
        visible.top += *frozenY;
    }
    const POINT steps{StepsToReveal(rect.left, rect.right, visible.left, visible.right, frozenX),
                      StepsToReveal(rect.top, rect.bottom, visible.top, visible.bottom, frozenY)};
    ScrollView(view, ScrollPosition(*chart) + steps);
}

void ScrollToChartEnd(HWND view, int key) {
    const Chart& chart = *GetChartView(view)->chart;
    if (key == VK_HOME) return ScrollView(view, {});
    // Every key other than VK_HOME counts as the end, which an empty chart does not have.
    if (!chart.lpObjects) return;
    const RECT bounds = GetObjectsBounds(chart, false);
    const SIZE visible = GetPaneVisibleRect(view, true, true).Size();
    // Objects that reach 3000 in a view 2000 wide give 1000 / 40 + 1 = 26. If they all fit, the
    // value can be negative, and ScrollView clamps it to 0.
    ScrollView(view, {(bounds.right - visible.cx) / kScrollStep + 1, (bounds.bottom - visible.cy) / kScrollStep + 1});
}

void AutoScrollTick(HWND pane) {
    const HWND view = GetPaneView(pane);
    AimAutoScroll(ScreenToClient(view, GetCursorPos()), GetPaneVisibleRect(view, false, true));
    AutoScrollStep(view, gAutoScrollDirection);
}

void RulerAutoScrollTick(HWND ruler) {
    const RECT area = GetClientRect(ruler);
    // Only the pointer's x counts. Its y is replaced by the middle of the ruler, so the aim can
    // only change to Left or Right.
    AimAutoScroll({ScreenToClient(ruler, GetCursorPos()).x, area.Height() / 2}, area);
    AutoScrollStep(GetParent(ruler), gAutoScrollDirection);
}

void AutoScrollStep(HWND pane, ScrollDirection direction) {
    const Chart* chart = GetWindowChart(pane);
    if (!chart) return;
    const POINT page = GetChartView(pane)->pageSteps;
    const int share = IsGestureRunning() ? kDragStepsPerPage : kLinesPerPage;
    const POINT toward = UnitVector(direction);
    // At least one step along each axis that moves, however small the page. During a gesture a
    // page of 40 by 25 gives steps of 4 and 2. With None both are 0 and ScrollView does nothing.
    const POINT step{toward.x * std::max(page.x / share, 1), toward.y * std::max(page.y / share, 1)};
    ScrollView(GetChartWindow(*chart), ScrollPosition(*chart) + step);
}

} // namespace luma
