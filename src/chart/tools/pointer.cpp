// Where the pointer is in a chart, and what is under it.
#include "chart/tools/pointer.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/select/handles.h"
#include "chart/select/hit_test.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/line_tool.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "layout/connectors/connection_points.h"
#include "layout/template/axis_access.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/input.h"
#include "platform/windows/window.h"
#include "shell/controls/icon_grid.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// The pointer is pulled onto a fine grid line that is nearer than this.
constexpr int kGridPull = 26;

// A handle takes precedence over the tool in hand, except during an area zoom or while text is
// being typed.
void FindHandleUnderPointer(Chart& chart, const ToolEvent& event) {
    const bool typing = event.mouse.effectiveMode == ToolMode::Text && IsTextEditActive();
    const HandleHit hit = event.mouse.effectiveMode == ToolMode::AreaZoom || typing
                              ? HandleHit{}
                              : HitTestSelectionHandles(chart, event.chartPoint);
    // With a manual tool in hand, the line just drawn must not keep the next from starting at its end.
    const bool toolWins = gToolChoice.mode == ToolMode::Draw &&
                          chart.settings.placementMode.Has(Placement::ManualTool) && hit.object &&
                          hit.object->IsLine() && (IsFreeLine(*hit.object) || gToolChoice.IsManualLineTool());
    event.mouse.hitObject = toolWins ? nullptr : hit.object;
    event.mouse.hitKind = toolWins ? kHitNothing : HitKind(hit.kind);
    // Pointer mode also makes SurveyPointer skip the line tool and UpdateHoverMarkers hide its
    // markers for this event.
    if (event.mouse.hitKind != kHitNothing) event.mouse.effectiveMode = ToolMode::Pointer;
}

/// Shows the connection points of the shape at which the drawing tool would start a line.
void UpdateHoverMarkers(const Chart& chart, const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    // Connection points are offered only while a line could really start: several palette shapes
    // selected, Control held or an open text edit each rule it out.
    const bool offersLines = event.mouse.effectiveMode == ToolMode::Draw && tool.drawConnectors && !tool.cycleShapes &&
                             GetIconGridSelCount(GetChartPalette(chart)) <= 1 && !(event.keys & MK_CONTROL) &&
                             !IsTextEditActive();
    ChartObject* shape = offersLines && tool.hasTarget ? static_cast<ChartObject*>(tool.hover) : nullptr;
    // Markers are redrawn only when the shape changes, so moving within one shape leaves them
    // alone. The old ones are hidden before the new ones appear.
    if (shape != GetMarkedConnectionShape()) {
        ShowConnectionMarkers(event.view, nullptr, MarkerMode::Hide);
        if (shape) ShowConnectionMarkers(event.view, shape, MarkerMode::Show);
    }
    if (!shape) return;
    const bool onPoint = HitConnectionPoint(*shape, event.chartPoint, gUnitsPer100Pixels);
    // Away from a connection point an empty value is passed, so no point is given to highlight
    // although the markers remain.
    HighlightDropConnectionPoint(event.view, onPoint ? std::optional(event.chartPoint) : std::nullopt);
}

void AimDraggedConnector(LineToolState& tool, const Chart& chart, POINT point) {
    ChartObject* shape = HitTestShapes(point, true);
    // A shape flagged NoLines is no target. The hover pointer is cleared along with the flag, so
    // no shape from an earlier move remains.
    tool.hasTarget = shape && !GetObjectShapeFlags(chart, *shape).Has(ShapeFlag::NoLines);
    tool.hover = tool.hasTarget ? shape : nullptr;
}

} // namespace

void LocatePointer(const Chart& chart, HWND pane, POINT pixel) {
    const HWND view = GetChartWindow(chart);
    // The pixel may belong to a heading pane, so it goes through screen coordinates into those of
    // the view before it is mapped to logical units.
    POINT inView = PaneMapping(view).ToLogical(ScreenToClient(view, ClientToScreen(pane, pixel)));
    inView = {std::min(Clamp16(inView.x), kChartExtent), std::min(Clamp16(inView.y), kChartExtent)};
    const PanePoint under = TranslatePanePoints(view, inView);

    POINT snapped = PointToGridFine(chart, under.point).point;
    for (const Axis axis : kBothAxes) {
        // Each axis is judged alone. From 1000 a grid line at 1020 pulls the pointer onto it,
        // while from 500 one at 530 is too far and the axis keeps 500.
        if (std::abs(Coord(snapped, axis) - Coord(under.point, axis)) >= kGridPull)
            Coord(snapped, axis) = Coord(under.point, axis);
    }
    // The third point is the snapped one shifted back into the view: with 300 in the view, 1000 in
    // the chart and 1020 snapped, it is 320.
    GestureOf(view).pointer = {inView, under.point, snapped + inView - under.point, snapped, under.pane};
}

void SurveyPointer(Chart& chart, const ToolEvent& event) {
    const bool dragging = event.mouse.state == MouseState::Moving || event.mouse.state == MouseState::Resizing ||
                          event.mouse.draggedConnector;
    const bool idle = !IsGestureRunning();
    // The mode starts afresh with every event, so a handle hit found below lasts for this event
    // only.
    event.mouse.effectiveMode = dragging ? ToolMode::Pointer : gToolChoice.mode;
    if (idle) {
        gToolChoice.cursor = CursorOfMode(gToolChoice.mode);
        FindHandleUnderPointer(chart, event);
    }
    // While a connector end is dragged, only its target is sought, and the drawing tool's own
    // state is not updated.
    if (event.mouse.draggedConnector) {
        AimDraggedConnector(event.mouse.lineTool, chart, event.chartPoint);
    } else if ((event.mouse.effectiveMode == ToolMode::Draw || event.mouse.effectiveMode == ToolMode::Text) &&
               event.mouse.state == MouseState::Idle) {
        // The message decides before the stored flag does: a press already counts as held and a
        // release no longer does. The flag gets its former value back after the line tool has read
        // it.
        const bool held = event.message == WM_LBUTTONDOWN || (event.mouse.buttonHeld && event.message != WM_LBUTTONUP);
        const ScopedValue button(event.mouse.buttonHeld, held);
        UpdateLineToolState(event.view, event.keys, event.chartPoint);
    }
    // This comes after the line tool's update because the markers depend on the target and hover
    // shape in its state.
    if (idle) UpdateHoverMarkers(chart, event);
    // Only a horizontal pull is indicated, and only while both keys are down.
    const bool showsPull =
        event.mouse.pointer.snappedPoint.x != event.chartPoint.x && IsKeyDown(VK_CAPITAL) && IsKeyDown(VK_SHIFT);
    SetCursor(GetToolCursor(showsPull ? ToolCursor::SnapIndicator : gToolChoice.cursor));
}

} // namespace luma
