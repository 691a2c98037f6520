// The rubber band of the pointer and of Area Zoom.
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/placement/grid_hit.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "chart/view/zoom.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "platform/windows/window.h"

using namespace platform;

namespace luma {
namespace {

/// A band whose width and height add up to less is a click.
constexpr int kSmallestBand = 40;

/// A band that starts in a frozen heading and ends in the scrolled part leaves out what is scrolled away between them.
void SkipHiddenCells(HWND view, RECT& band) {
    const Template& grid = *alpchartActive->descTemplate;
    // How far the scrolled part has moved relative to the corner pane, which serves as the fixed
    // reference.
    const POINT scrolled = GetPaneOrigin(view) - GetPaneOrigin(GetDlgItem(view, kCornerPane));
    for (const Axis axis : kBothAxes) {
        const GridAxis along = grid.Along(axis);
        const int headingEnd = along.Bound(along.nHead);
        const int firstShown = headingEnd + Coord(scrolled, axis);
        // Nothing is hidden inside the band if this axis is not scrolled or the band lies wholly
        // on one side of the heading's end.
        if (firstShown == headingEnd || Low(band, axis) >= headingEnd || High(band, axis) <= headingEnd) continue;
        // Decides which end gives way. Take a heading that ends at 500, a first shown position of
        // 900 and bounds at 800, 1000 and 1200. The search from 980 finds 1000: a band ending at
        // 950 is cut back to 501, while one ending at 1100 keeps its end.
        const auto next = std::ranges::lower_bound(along.bounds, firstShown + 2 * kSmallestBand);
        if (next != along.bounds.end() && *next > High(band, axis)) {
            High(band, axis) = headingEnd + 1;
        } else if (along.Bound(along.nHead - 1) < Low(band, axis)) {
            // Reached when the band goes well into the scrolled part. If it starts within the last
            // heading row or column, its start moves to just before what is shown.
            Low(band, axis) = firstShown - 1;
        }
    }
}

void SelectInBand(HWND view, const RECT& band) {
    SelectObjectsInRect(*GetWindowChart(view), band);
    ToggleSelectionHandles(false, view);
    // Cleared in both cases, so a click outside the grid leaves no grid area selected.
    ClearGridSelection(view);
    if (band.Width() + band.Height() < kSmallestBand) {
        const CellHit hit = FindCellAtPoint(view, band.TopLeft());
        if (hit.InGrid() && hit.TakesShapes()) ShowGridArea(view, hit.span);
    } else {
        SelectGridArea(view, band);
        DrawGridSelection(view);
    }
}

void Track(const ToolEvent& event) {
    BandDrag& band = event.mouse.band;
    const POINT corner = ClampPointToPage(event.panePoint);
    UpdateAutoScroll(event.mouse.feedback, event.view, event.panePoint);
    if (event.keys & MK_RBUTTON) {
        // With the right button held, the anchor moves as far as the corner, so the band travels
        // without changing size. This needs the corner of the previous move, which is why
        // band.corner is updated afterwards.
        band.anchor += corner - band.corner;
        // Release builds its band from the chart anchor, so it has to follow the pane anchor.
        band.chartAnchor = TranslatePanePoints(event.view, band.anchor).point;
    }
    band.corner = corner;
    XorFeedback& feedback = event.mouse.feedback;
    feedback.rect = RectBetween(band.anchor, corner);
    ShowFeedback(feedback, FrameFigure(feedback.rect));
}

void Release(const ToolEvent& event) {
    EndDrag(event.mouse);
    RECT band = RectBetween(event.mouse.band.chartAnchor, ClampPointToPage(event.chartPoint));
    if (HasHeadingPanes(event.view)) SkipHiddenCells(event.view, band);
    if (gToolChoice.mode == ToolMode::AreaZoom) {
        SetChartZoom(event.view, ZoomRequest::Area, 0, band);
        SetToolMode(event.view, ToolMode::Pointer);
    } else if (gToolChoice.mode == ToolMode::Pointer) {
        SelectInBand(event.view, band);
    }
}

} // namespace

void RubberBandZoom(const ToolEvent& event) {
    BandDrag& band = event.mouse.band;
    if (event.message == WM_LBUTTONDOWN) {
        const POINT point = ClampPointToPage(event.panePoint);
        band = {point, ClampPointToPage(event.chartPoint), point};
        BeginXorFeedback(event.mouse, event.view);
        // Later messages count only in this state, so a move or release without a band under way
        // does nothing.
        event.mouse.state = MouseState::RubberBand;
    } else if (event.mouse.state == MouseState::RubberBand) {
        (event.message == WM_LBUTTONUP ? Release : Track)(event);
    }
}

} // namespace luma
