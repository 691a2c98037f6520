// The text and drawing tools: which of placing a shape, cycling one and drawing a line a mouse message means.
#include "chart/edit/shape_edits.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/place_shape.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "platform/windows/input.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

/// A freehand stroke of no more points is a slip of the hand.
constexpr std::size_t kLongestSlip = 3;

// The message is separate from the event so that PlaceEndShape can send a press and a release of
// its own.
ChartObject* Place(const ToolEvent& event, UINT message) {
    return PlaceShapeTool(event.view, message, event.keys, event.mouse.pointer.snappedPanePoint);
}

/// The shapes of the Draw Tools picker must be dragged out.
void PlaceFromPicker(const ToolEvent& event) {
    if (event.message == WM_LBUTTONDOWN) event.mouse.drawPress.pickerPress = event.chartPoint;
    // Passing 39 means a drag of 40 on either axis is enough. A shorter one cancels the placement
    // that the press began.
    if (event.message == WM_LBUTTONUP &&
        !IsFartherThan(event.chartPoint, event.mouse.drawPress.pickerPress, kDragThreshold - 1)) {
        return CancelMouseOperation();
    }
    Place(event, event.message);
}

void Cycle(const ToolEvent& event) {
    // The shape changes on the release. Moves while the button is down are absorbed here and reach
    // no other tool.
    if (event.message != WM_LBUTTONUP) return;
    event.mouse.buttonHeld = false;
    // Taking the shape out ends the cycling, so later messages no longer come here until a press
    // finds another shape.
    CycleShape(event.view, *std::exchange(event.mouse.drawPress.shapeToCycle, nullptr));
    UpdateLineToolState(event.view, event.keys, event.chartPoint);
}

bool BeginLine(const ToolEvent& event, ChartObject* from, POINT point, POINT snapped) {
    return BeginLineDrag({.pane = event.mouse.pointer.pane, .point = point, .snapped = snapped, .object = from});
}

bool ChainsConnectors(const Chart& chart, WPARAM keys) {
    const Flags<Placement> mode = chart.settings.placementMode;
    // Chaining needs one clear choice of shape, so a manual tool or several selected palette icons
    // rule it out.
    if (gToolChoice.manual != ManualTool::None || GetIconGridSelCount(GetChartPalette(chart)) > 1) return false;
    if (!mode.Has(Placement::Connectors) || mode.Has(Placement::ManualTool)) return false;
    const TemplateKind kind = chart.descTemplate->bKind;
    const bool hierarchy = kind == TemplateKind::Org || kind == TemplateKind::Tree || kind == TemplateKind::Component ||
                           kind == TemplateKind::Cascade;
    // Control or Shift chains in any kind of template. Without them it takes a hierarchy whose
    // chart also places shapes.
    return (keys & (MK_CONTROL | MK_SHIFT)) || (hierarchy && mode.Has(Placement::Shapes));
}

/// Makes the shape at which a connector that ends on empty space arrives. One undo step takes back both.
ChartObject* PlaceEndShape(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    // The start object is held across both placement calls and put back after them, so that the
    // connector still leaves from it.
    ChartObject* const start = tool.startObject;
    // This event carries no keys, so Control or Shift held for the connector does not affect the
    // placement.
    const ToolEvent plain{.mouse = event.mouse, .view = event.view};
    Place(plain, WM_LBUTTONDOWN);
    // An Idle state after the press means that no placement began, so no release is sent.
    ChartObject* shape = event.mouse.state == MouseState::Idle ? nullptr : Place(plain, WM_LBUTTONUP);
    tool.startObject = start;
    if (!shape || !tool.InProgress()) return nullptr;
    tool.undoPending = false;
    tool.hover = shape;
    TrackLineTool(event.mouse.pointer.pane, RectCenter(shape->rcBounds) + POINT{1, 1});
    return shape;
}

void FinishConnector(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    Chart& chart = *alpchartActive;
    const ObjectRef start(tool.startObject);
    ObjectRef end(tool.hover);
    // A shape is made only where the line ends on nothing, the tool places shapes and the line is
    // not a manual one.
    const bool placesEnd = !end && tool.placeShapes && !tool.manualLine;
    if (placesEnd && !(end = PlaceEndShape(event))) return CancelMouseOperation();
    if (!FinishLineTool(event.view, end, true)) return CancelMouseOperation();
    event.mouse.buttonHeld = false;
    if (placesEnd) {
        // Typing goes into the new shape.
        AddToSelection(chart, *end, true);
        ToggleSelectionHandles(false, event.view);
    }

    // After a connector from A to B, fanning out starts the next one at A again, while chaining
    // starts it at B.
    const bool fansOut = chart.descTemplate->bKind == TemplateKind::Cascade || (event.keys & MK_SHIFT);
    ChartObject* next = fansOut ? start : end;
    // The object is null when that end of the line was on empty space, and then nothing follows.
    if (next && ChainsConnectors(chart, event.keys)) {
        const POINT centre = RectCenter(next->rcBounds);
        if (!BeginLine(event, next, centre, centre)) return;
        // It is not dragged out, so it takes the chart's default routing.
        LineToolButtonUp(tool, centre);
        // If a press finished the connector, its release is still to come and would be taken as
        // input for the new one. ChartMouseDispatch drops it.
        event.mouse.swallowRelease = event.message == WM_LBUTTONDOWN;
    }
}

void ContinueConnector(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    const bool press = event.message == WM_LBUTTONDOWN;
    event.mouse.buttonHeld = press;
    // Back on the starting shape, a release leaves the line following the pointer for a later
    // click to end. A press there gives the line up.
    if (tool.hover && tool.hover == tool.startObject) {
        return press ? CancelMouseOperation() : LineToolButtonUp(tool, event.chartPoint);
    }
    // A release close to the start belongs to the click that began the line, so the line stays in
    // progress.
    if (!IsFartherThan(event.chartPoint, tool.start, kDragThreshold)) return;
    TrackLineTool(event.mouse.pointer.pane, event.chartPoint);
    FinishConnector(event);
}

void ContinuePointList(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    event.mouse.buttonHeld = event.message == WM_LBUTTONDOWN;
    // A press only records the button; points are added and strokes ended on the release.
    if (event.mouse.buttonHeld) return;
    if (tool.freehand) {
        if (!FinishPointList(event.view)) CancelMouseOperation();
    } else if (IsFartherThan(event.chartPoint, tool.start, kDragThreshold) || tool.points.size() > 1) {
        // With a single point so far, a release near the start is still the opening click. Once
        // there are more, a point close to the start is accepted.
        AddLineToolPoint(tool, tool.end);
    }
}

void DrawLines(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    // Moves need no work here, because OnMove tracks a line in progress before any tool is called.
    if (event.message != WM_LBUTTONDOWN && event.message != WM_LBUTTONUP) return;
    if (tool.InProgress()) return tool.pointList ? ContinuePointList(event) : ContinueConnector(event);
    if (event.message == WM_LBUTTONUP) {
        event.mouse.buttonHeld = false;
    } else if (!tool.hover && tool.placeShapes && !tool.manualLine) {
        // On empty space the press places a shape instead. The state this sets sends the messages
        // that follow to Place through DrawTool.
        Place(event, event.message);
    } else {
        // If the line cannot begin, the button is not recorded as held, and later moves are
        // ignored.
        event.mouse.buttonHeld = BeginLine(event, tool.hover, event.chartPoint, event.mouse.pointer.snappedPoint);
    }
}

} // namespace

void DrawTool(const ToolEvent& event) {
    LineToolState& tool = event.mouse.lineTool;
    if (event.message == WM_TIMER) return;
    const bool placing = event.mouse.state == MouseState::Placing || event.mouse.state == MouseState::Sizing;
    const bool drawing = event.mouse.effectiveMode == ToolMode::Draw;
    if (event.message == WM_LBUTTONDOWN) {
        // Each press decides this afresh. Marking the button as held lets ContinueGesture deliver
        // the release that Cycle waits for.
        event.mouse.drawPress.shapeToCycle = drawing && tool.cycleShapes ? tool.hover : nullptr;
        event.mouse.buttonHeld = event.mouse.drawPress.shapeToCycle != nullptr;
    }
    if (event.mouse.drawPress.shapeToCycle) {
        Cycle(event);
    } else if (drawing && gToolChoice.IsManualShapeTool()) {
        PlaceFromPicker(event);
    } else if (drawing && !placing && (tool.drawConnectors || tool.InProgress())) {
        DrawLines(event);
    } else {
        Place(event, event.message);
    }
}

bool FinishPointList(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    LineToolState& tool = mouse.lineTool;
    if (!tool.pointList || tool.points.size() < 2) return false;
    const std::vector<POINT>& points = tool.points;
    // A freehand stroke of 3 points or fewer, or one whose ends lie within 39 of each other on
    // both axes, is cancelled. Polylines are not tested.
    const bool slip = tool.freehand && (points.size() <= kLongestSlip ||
                                        !IsFartherThan(points.front(), points.back(), kDragThreshold - 1));
    if (slip || !FinishLineTool(view, tool.hover, false)) CancelLineTool(mouse);
    tool.startObject = nullptr;
    mouse.buttonHeld = false;
    // True is returned for a cancelled line as well, so OnDoubleClick does not treat the click as
    // another press.
    return true;
}

} // namespace luma
