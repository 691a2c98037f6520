// Opening, laying out and closing the window of a chart.
#include "chart/view/chart_window.h"

#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/active_chart.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/palette_drag.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/ruler_window.h"
#include "chart/view/scroll.h"
#include "chart/view/tool_choice.h"
#include "chart/view/view_state.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "files/records/header_io.h"
#include "files/streams/stream.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/guards.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/small_controls.h"
#include "shell/util/geometry.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/chart_view.h"
#include "text/model/font_table.h"
#include "text/shape/text_area.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Opens a chart in an MDI child, arranges the controls inside it and takes both down again.
// CreateChartView makes the window first, then AttachChart moves the chart into the window's
// state, and only then can the child windows, the OLE document and the layout follow, because they
// find the chart through its window. Closing runs through CloseChartWindow, while
// ReleaseChartResources detaches a chart from undo, idle tasks, palettes and the active-chart
// pointer.
constexpr int kChartIcon = 3201;
constexpr int kFillClientInset = 3;
constexpr int kCueTopInset = 60;
constexpr int kCueBottomInset = 30;
constexpr int kCueWidthPercent = 44;

// A chart without a template has none of the flags, so callers need no null check of their own.
bool TemplateHas(const Chart& chart, TemplateFlag flag) {
    return chart.descTemplate && chart.descTemplate->Has(flag);
}

// Chooses between the filled client area and the chart's stored rectangle, both in coordinates of
// the MDI client.
WindowSpec DescribeView(const Chart& chart, bool fillClient) {
    WindowSpec spec{.className = kChartWindowClass, .title = GetPathTail(chart.szPath), .style = WS_CLIPCHILDREN};
    if (chart.header.readOnly) spec.title += " " + LoadResString(Str::ReadOnlyMark);

    const RECT client = GetClientRect(gFrame.mdiClient);
    RECT place = fillClient ? Inflated(client, -kFillClientInset, -kFillClientInset) : chart.rcWindow;
    // A chart with no stored rectangle, or a client area too small for the inset, leaves the
    // placement to Windows.
    if (IsRectEmpty(place)) {
        spec.x = spec.y = spec.width = spec.height = CW_USEDEFAULT;
        return spec;
    }
    // The stored rectangle may not fit the present client area, so it is moved inside before use.
    MoveRectInside(client, place, 0, true);
    spec.x = place.left;
    spec.y = place.top;
    spec.width = place.Width();
    spec.height = place.Height();
    return spec;
}

HWND CreateViewWindow(const Chart& chart, const ChartViewOptions& options) {
    // Without the stored state a new window follows the active one, and the first window of all
    // opens maximized.
    const bool maximized = options.useStoredState ? chart.bWindowState == ChartWindowState::Maximized
                                                  : IsActiveChildMaximized() || CountMdiChildren(ChildType::Any) == 0;
    // Stays set until this function returns, so it covers the messages that the MDI client sends
    // during creation.
    const ScopedValue creating(gChartWindowCreation.creatingView, true);
    if (options.suspendRedraw) SendMessage(gFrame.mdiClient, WM_SETREDRAW, false);
    // A view that opens maximised is created so, rather than shown at its usual size first and then enlarged.
    WindowSpec spec = DescribeView(chart, options.fillClient);
    if (maximized) spec.style |= WS_MAXIMIZE;
    const HWND view = MdiCreateChild(spec, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // Runs whether or not the creation succeeded; otherwise a failure would leave the whole MDI
    // client frozen.
    if (options.suspendRedraw) SendMessage(gFrame.mdiClient, WM_SETREDRAW, true);
    return view;
}

/// Children made earlier lie on top, so the heading panes come last.
bool CreateViewChildren(const Chart& chart) {
    // Finds the window through its state, so AttachChart must have run before.
    const HWND view = GetChartWindow(chart);
    const auto create = [](HWND parent, ViewChild id, const char* className, DWORD style) {
        const HWND child = CreateWindow(
            {.className = className, .style = WS_CHILD | WS_CLIPSIBLINGS | style, .parent = parent, .id = id});
        // Sending each new child to the bottom makes the order of creation the stacking order from
        // the top down. WS_CLIPSIBLINGS then keeps a lower child from painting over a higher one.
        return SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    bool made = create(view, kHorzScrollHost, kScrollerClass, WS_HSCROLL) &&
                create(view, kVertScrollHost, kScrollerClass, WS_VSCROLL) &&
                create(view, kCornerBox, kCornerBoxClass, 0) &&
                create(view, kHorzRuler, kHorizontalRulerClass, WS_CLIPCHILDREN | WS_BORDER) &&
                create(view, kVertRuler, kVerticalRulerClass, WS_CLIPCHILDREN | WS_BORDER);
    if (TemplateHas(chart, TemplateFlag::RulerButton)) {
        // The button is a child of the horizontal ruler, not of the view, so the ruler has to
        // exist by now.
        made = made && create(GetDlgItem(view, kHorzRuler), kRulerButton, "button", BS_OWNERDRAW);
    }
    if (TemplateHas(chart, TemplateFlag::HeadingPanes)) {
        for (const ViewChild id : {kCornerPane, kColumnHeadingPane, kRowHeadingPane}) {
            made = made && create(view, id, kHeadingPaneClass, WS_BORDER);
        }
    }
    return made;
}

Chart& AttachChart(HWND view, std::unique_ptr<Chart> owned) {
    // The reference is taken before the move below empties `owned`; it stays valid because the
    // chart itself does not move.
    Chart& chart = *owned;
    ChartView& state = MakeWindowState<ChartView>(view);
    state.chart = std::move(owned);
    state.hwndChartView = view;
    chart.inWindow = true;
    chart.bWindowState = IsZoomed(view) ? ChartWindowState::Maximized : ChartWindowState::Normal;
    // A maximized window leaves the stored rectangle alone, so the chart keeps its normal place.
    if (!IsZoomed(view)) chart.rcWindow = ScreenToClient(gFrame.mdiClient, GetWindowRect(view));
    NoteChartWindowActive(view);
    AdoptPaletteVisibility(chart);
    // The window had no chart while it was being created, so the chart becomes the active one only
    // here.
    alpchartActive = &chart;
    return chart;
}

} // namespace

bool RegisterChartClasses() {
    const HBRUSH grey = GetStockObject(LTGRAY_BRUSH);
    // CS_DBLCLKS is what makes Windows send double clicks to the view and heading panes. Those two
    // classes name no cursor, unlike the corner box, so the pointer's shape over them is not set
    // by the class.
    return RegisterClass({kChartWindowClass, ChartWndProc, CS_DBLCLKS, {}, grey, LoadIcon(AppModule(), kChartIcon)}) &&
           RegisterClass({kHeadingPaneClass, HeadingWndProc, CS_DBLCLKS, {}, grey}) &&
           RegisterClass({kCornerBoxClass, DefWindowProc, 0, LoadCursor(IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)});
}

Chart* CreateChartView(std::unique_ptr<Chart> owned, const ChartViewOptions& options) {
    const HWND view = CreateViewWindow(*owned, options);
    if (!view) {
        // The chart has not been handed over yet, so it must be freed here.
        FreeChart(std::move(owned));
        return nullptr;
    }
    Chart& chart = AttachChart(view, std::move(owned));
    if (!CreateViewChildren(chart) || !AttachOleDocument(chart)) {
        // From AttachChart on the window owns the chart, so destroying the window is the way to
        // give up; FreeChart is for charts without one.
        MdiDestroyChild(view);
        return nullptr;
    }
    UpdateChartScrollRanges(view, false);
    LayoutChartChildren(view, true);
    ShowViewFurniture(view, true);
    if (!gAppFlags.Has(AppFlag::NoRepaint)) ShowRulersInAllCharts();
    // Reads the zoom through the window's chart, so it has to follow AttachChart.
    UpdateUnitsPer100Pixels(view);
    InvalidateChartRect(view);

    MarkChartHeader(chart);
    if (chart.settings.placementMode.Has(Placement::ManualTool)) gToolChoice.manual = ManualTool::Rectangle;
    return &chart;
}

void LayoutChartChildren(HWND view, bool repaint) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // Each reaches one pixel beyond the client area, which hides its outer border.
    const SIZE client = GetClientRect(view).Size();
    const SIZE bar{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    // With a client area of 800 by 600 and bars 17 pixels thick the corner is at 784, 584. The box
    // then ends at 801, one pixel outside, and the horizontal bar runs from -1 to 784, where the
    // box begins.
    const POINT corner{client.cx - bar.cx + 1, client.cy - bar.cy + 1};
    MoveWindow(GetDlgItem(view, kCornerBox), corner.x, corner.y, bar.cx, bar.cy, repaint);
    MoveWindow(GetDlgItem(view, kHorzScrollHost), -1, corner.y, corner.x + 1, bar.cy, repaint);
    MoveWindow(GetDlgItem(view, kVertScrollHost), corner.x, -1, bar.cx, corner.y + 1, repaint);
    LayoutChartRulers(view, repaint);
    // The same flag decided in CreateViewChildren whether these panes were made.
    if (TemplateHas(*chart, TemplateFlag::HeadingPanes)) LayoutHeadingPanes(view);
}

bool CloseChartWindow(HWND owner, HWND view, bool noPrompt) {
    Chart* chart = GetWindowChart(view);
    // The chart must name this very window as its own, so a pane that merely shows the chart is
    // refused.
    if (!chart || GetChartWindow(*chart) != view) return false;
    if (IsIconic(view)) MdiSetChildMaximized(view, false);
    // Comes before the modified flag is read, so that a change still held by the text edit can
    // count.
    if (chart == alpchartActive) EndActiveTextEdit();
    // A refusal leaves the window open, though the text edit has already ended and a minimized
    // window has been restored.
    if (chart->fModified && !noPrompt && !chart->fTourChart && !PromptSaveChanges(owner, view)) return false;

    const WaitCursor wait;
    // The chart is looked up again, since the pointer from before the prompt may no longer hold.
    if (chart = GetWindowChart(view); chart) ReleaseOleDocument(*chart);
    const bool closed = MdiDestroyChild(view);
    RemoveChartWindow(view);
    // Counted after the destruction, so that the closed window is not included.
    if (CountMdiChildren(ChildType::Any) == 0) ResetChartToolbar();
    // The pointer may have been over the chart, whose prompt must not outlive it.
    UpdateHoverPrompt();
    return closed;
}

void ReleaseChartResources(Chart& chart) {
    // These three act on whatever is active, so they run only for the active chart and before the
    // pointer to it is cleared below.
    if (&chart == alpchartActive) {
        EndActiveTextEdit();
        EndPaletteDrag(true);
        CancelMouseOperation();
    }
    // A chart may have no window, as when its creation failed, so the window state is looked up
    // and tested.
    if (ChartView* view = FindChartView(chart)) view->lpMouseOp.reset();
    RemoveIdleTaskChecked(chart.hChartTask);
    DiscardUndo(&chart);
    ReleaseOleDocument(chart);
    if (const HWND view = GetChartWindow(chart)) ReleaseChartPaletteWindow(view);
    if (chart.hLockStream) StreamClose(chart.hLockStream);
    // Comes last, because the steps above may still need the active chart; afterwards nothing may
    // reach the chart through this pointer.
    if (&chart == alpchartActive) alpchartActive = nullptr;
}

void FreeChart(std::unique_ptr<Chart> chart) {
    // The chart itself is destroyed when the parameter goes out of scope, after its resources have
    // been released.
    if (chart) ReleaseChartResources(*chart);
}

RECT GetChartCueRect() {
    const HWND view = ActiveChartView();
    // With no usable chart window the cue goes into the frame, less a strip at the top and the
    // bottom: a client area 600 pixels high leaves 60 to 570.
    if (!view || IsIconic(view)) {
        RECT area = ClientToScreen(gFrame.window, GetClientRect(gFrame.window));
        area.top += kCueTopInset;
        area.bottom -= kCueBottomInset;
        return area;
    }
    RECT area = ClientToScreen(view, GetChartClientArea(view));
    // Keeps the right-hand part of the chart area: of 1000 pixels the last 440 remain.
    area.left = area.right - area.Width() * kCueWidthPercent / 100;
    return area;
}

void RefreshChartsForDeviceChange() {
    const WaitCursor wait;
    const OwnedDC measuring(CreatePrinterIC());
    // Without a printer context there is nothing to measure with, and all charts keep their
    // present layout.
    if (!measuring) return;
    for (Chart* chart : OpenCharts()) {
        // The fonts are realized first, so that the layout of the texts below can use the new
        // measurements.
        if (chart->lpFontTable) RealizeFontTable(*chart->lpFontTable, measuring);
        const HWND view = GetChartWindow(*chart);
        RelayoutChartTexts(view);
        InvalidateChartRect(view);
    }
}

} // namespace luma
