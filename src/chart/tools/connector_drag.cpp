// Dragging an end of a connector to another place or shape, and the middle of a curved one to bend it.
#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/select_commands.h"
#include "chart/tools/drag.h"
#include "chart/tools/line_tool.h"
#include "chart/view/mapping.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/routing.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

using Part = ConnectorDrag::Part;

/// An end that is released nearer than this to where it was pressed stays.
constexpr int kLeastEndDrag = 20;
/// An end attaches to a shape from this far outside its bounds.
constexpr int kAttachReach = 40;

/// The tool always draws from the fixed end, so for a dragged start the route runs the other way.
ConnectorRouteKind AsDrawn(ConnectorDrag& drag, const Line& line, ConnectorRouteKind kind) {
    if (drag.part != Part::Start) return kind;
    // A curve without the two-point bit, which is turned round even if it has more than three
    // points.
    const bool elbowCurve = (line.routeKind & (Route::CurveBit | Route::TwoPointBit)) == Route::CurveBit;
    const int orientation = kind & Route::OrientationBits;
    // A curved route with none or all of its orientation bits set is the same from both ends, so
    // there is nothing to turn round.
    const bool symmetric = Route::IsCurved(kind) && (orientation == 0 || orientation == Route::OrientationBits);
    // XOR inverts all the orientation bits, so a second pass undoes the first. BeginConnectorDrag
    // converts to the drawn direction this way, and FinishConnectorDrag converts back.
    return (line.nPoints <= 3 || elbowCurve) && !symmetric ? kind ^ Route::OrientationBits : kind;
}

// Accepts a kind with any of the four listed bits, or one that is exactly TwoPointBit once its
// orientation is ignored.
bool HasDraggableEnds(ConnectorRouteKind kind) {
    return (kind & (Route::HoverBit | Route::StoredBit | Route::DirectBit | Route::CurveBit)) ||
           (kind & ~Route::OrientationBits) == Route::TwoPointBit;
}

bool IsWithinReach(const ChartObject& shape, POINT point) {
    // PtInRect leaves out the right and bottom edges: bounds from 100 to 200 take points from 60
    // to 239.
    return PtInRect(Inflated(shape.rcBounds, kAttachReach, kAttachReach), point);
}

// The shape aimed at wins unless the line's other end is on it, which would tie both ends to one
// shape. Otherwise the first shape in chart order within reach is taken, not the nearest, skipping
// those that allow no lines. Null leaves the end free.
ChartObject* ShapeToAttach(const Chart& chart, POINT point, ChartObject* aimedAt, const ChartObject* otherEnd) {
    if (aimedAt && aimedAt != otherEnd) return aimedAt;
    for (ChartObject* shape : ChartObjects(chart)) {
        if (shape->IsShape() && shape != otherEnd && IsWithinReach(*shape, point) &&
            !GetObjectShapeFlags(chart, *shape).Has(ShapeFlag::NoLines)) {
            return shape;
        }
    }
    return nullptr;
}

// Moves the dragged end's attachment from the old shape to the new one. The line and the shape
// name each other, so both sides are updated.
void Reattach(ConnectorDrag& drag, ChartObject& line, POINT point, ChartObject* aimedAt) {
    const bool atStart = drag.part == Part::Start;
    // A shape's idEnd names the line that starts at it, and its idStart the line that ends there.
    const auto own = atStart ? &ChartObject::idStart : &ChartObject::idEnd;
    const auto opposite = atStart ? &ChartObject::idEnd : &ChartObject::idStart;
    ObjectId& link = atStart ? line.line.startLink : line.line.endLink;

    ChartObject* old = ObjectById(line, line.*own);
    // The end stays attached if it is aimed at the same shape again, or if it is aimed at none and
    // the point is still within reach of the old one.
    if (old && (aimedAt ? aimedAt == old : IsWithinReach(*old, point))) return;
    // The old shape is changed only if it names this line. The id in this line's link then takes
    // its place there, so the lines linked behind it are not lost.
    if (old && old->*opposite == line.nId) old->*opposite = link;
    ChartObject* shape = ShapeToAttach(*alpchartActive, point, aimedAt, ObjectById(line, line.*opposite));
    line.*own = shape ? shape->nId : kNoObject;
    link = kNoObject;
    if (shape) shape->*opposite = line.nId;
}

void MoveEnd(HWND view, ChartObject& object, const LineToolState& tool, POINT pointer) {
    ConnectorDrag& drag = GestureOf(view).connectorDrag;
    const Chart& chart = *alpchartActive;
    // A snapped end takes its grid position from the tool's end point; a free one gets a fine
    // lookup at the pointer.
    GridLookup place = tool.endSnapped ? PointToGrid(chart, tool.end) : PointToGridFine(chart, pointer);
    // Keeps the exact snapped point instead of the one that the lookup returned.
    if (tool.endSnapped) place.point = tool.end;
    Line& line = object.line;
    const bool atStart = drag.part == Part::Start;
    Reattach(drag, object, place.point, tool.target);
    (atStart ? line.startSide : line.endSide) = tool.endSide;
    (atStart ? line.gridStart : line.gridEnd) = place.pos;
    (atStart ? line.ptStart : line.ptEnd) = place.point;
    // Comes last, once the end's attachment, side, grid position and point are all set.
    RecomputeLine(view, object, true);
}

} // namespace

void BeginConnectorDrag(const ToolEvent& event) {
    ConnectorDrag& drag = event.mouse.connectorDrag;
    LineToolState& tool = event.mouse.lineTool;
    ChartObject& object = *event.mouse.hitObject;
    const Line& line = object.line;
    // Leaves before any gesture state is touched, so draggedConnector stays as it was.
    if (!HasDraggableEnds(line.routeKind)) return;
    const bool middle = event.mouse.hitKind == kHitLineMiddle && Route::IsCurved(line.routeKind);
    // Only a curved line can be bent. A press on the middle of another kind counts as dragging its
    // end.
    drag = {middle ? Part::Middle : event.mouse.hitKind == kHitLineStart ? Part::Start : Part::End, event.chartPoint};

    const bool fromEnd = drag.part == Part::Start;
    // The tool draws from the end that stays: dragging the start draws from ptEnd, dragging the
    // end from ptStart. A bend starts at the press itself.
    const POINT fixed = middle ? event.chartPoint : fromEnd ? line.ptEnd : line.ptStart;
    event.mouse.draggedConnector = &object;
    // Set only while the drag begins and is first tracked; it is cleared again below whether or
    // not the drag began.
    tool.continuation = true;
    tool.pickedKind = line.routeKind;
    tool.drawnKind = tool.decidedKind = AsDrawn(drag, line, line.routeKind);
    tool.bulge = line.bulge;
    tool.hover = nullptr;
    gKeepStoredEnds = middle;
    const bool begun =
        BeginLineDrag({.pane = event.view,
                       .point = fixed,
                       .snapped = fixed,
                       .object = middle ? nullptr : ObjectById(object, fromEnd ? object.idEnd : object.idStart),
                       .middleOf = middle ? &object : nullptr});
    if (begun && !middle) {
        tool.startSide = fromEnd ? line.endSide : line.startSide;
        tool.bulge = line.bulge;
    }
    // Tracks once at the current pointer, so the route is worked out without waiting for the next
    // mouse move.
    if (begun) TrackLineTool(event.mouse.pointer.pane, event.mouse.pointer.snappedPoint);
    tool.continuation = false;
    event.mouse.buttonHeld = begun;
    if (!begun) event.mouse.draggedConnector = nullptr;
}

void FinishConnectorDrag(const ToolEvent& event) {
    ConnectorDrag& drag = event.mouse.connectorDrag;
    // A connector must be under drag here, as the pointer is used unchecked. It is cleared first,
    // so the early return below leaves none behind.
    ChartObject& object = *std::exchange(event.mouse.draggedConnector, nullptr);
    // A copy, taken before the calls below end the tracking and the drag; the results are still
    // needed after them.
    const LineToolState tool = event.mouse.lineTool;
    EndLineTracking(event.mouse);
    EndDrag(event.mouse);
    // One less than the limit, so that a move of exactly 20 counts and one of 19 does not. This
    // holds for bending the middle too.
    if (!IsFartherThan(event.chartPoint, drag.press, kLeastEndDrag - 1)) return;

    // Recorded after the distance check, so a mere click adds no undo step, and before the line's
    // first change.
    RecordUndo(UndoAction::LineChanges);
    // The old bounds are invalidated here and the new ones after the change, so that the line is
    // erased where it was and painted where it is now.
    InvalidateChartRect(event.view, object.rcBounds);
    Line& line = object.line;
    // Turns the route back into the line's own direction and drops AutoOrientBit. AsDrawn still
    // reads the line's old routeKind, as it runs before the assignment.
    line.lineKind = line.routeKind = AsDrawn(drag, line, tool.decidedKind) & ~Route::AutoOrientBit;
    line.bulge = tool.bulge;
    if (drag.part == Part::Middle) {
        // Bending leaves both ends attached where they are and passes the new curve on to the
        // selection.
        ApplyLineShapeToSelection(event.view, object);
    } else {
        MoveEnd(event.view, object, tool, event.chartPoint);
    }
    UpdateLineBounds(object);
    InvalidateChartRect(event.view, object.rcBounds);
    // Needs the final bounds, so it follows UpdateLineBounds.
    UpdateUsedExtent(*alpchartActive);
}

} // namespace luma
