// Moving one object, or a handle of a divider line.
#include "chart/tools/move_tool.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/model/rects.h"
#include "chart/placement/grid_hit.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/related.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/drag.h"
#include "chart/tools/feedback.h"
#include "chart/tools/move_rules.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/label_snap.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/messages.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

using Origin = ObjectMove::Origin;

bool IsSingleShape(ObjectMove& move, const ChartObject& hit) {
    return move.count == 1 && hit.IsShape();
}

RECT CentredOn(const RECT& rect, POINT centre) {
    return Moved(rect, centre - RectCenter(rect));
}

// ---- The press

/// A shape that fills its cells is dragged by its centre, from cell centre to cell centre.
DragSnapper SnapperForCells(ObjectMove& move, const Chart& chart, const ChartObject& shape, POINT pointer) {
    ChartObject centred;
    centred.Fields() = shape.Fields();
    centred.shape.wSnapType.SetAllSides(SideMode::CentreOnGrid);
    DragSnapper snapper = DragSnapper::For(chart, centred, pointer, DragSubject::ReferenceAlone);
    if (move.centreOnPointer || StepsOverGaps(chart)) {
        snapper.snap.offset = {};
        if (IsLowerChecklistRow(chart, snapper.snap.pos)) {
            --snapper.snap.pos.row;
            GridToPoint(chart, snapper.snap.pos, snapper.snap.snapped);
        }
    }
    return snapper;
}

void TakeBounds(ObjectMove& move, const RECT& bounds) {
    move.bounds = move.start = move.rect = bounds;
    if (move.centreOnPointer) move.start = CentredOn(bounds, move.snapper.press);
}

void Begin(ObjectMove& move, const ChartObject& hit, Origin origin, POINT pointer, int count) {
    const Chart& chart = *alpchartActive;
    move = {.origin = origin, .count = count};
    const bool held = origin != Origin::DragIn && IsSingleShape(move, hit);
    move.centreOnPointer = held && CentresOnPointer(chart, hit, origin == Origin::Placement);
    if (origin == Origin::Placement) move.fixed = FixedAxisOfNewShape(chart, hit);
    if (held && SnapsToWholeCells(chart, hit)) {
        move.snapper = SnapperForCells(move, chart, hit, pointer);
    } else {
        const auto subject = origin == Origin::Press ? DragSubject::Selection : DragSubject::ReferenceAlone;
        move.snapper = DragSnapper::For(chart, hit, pointer, subject);
    }
}

RECT SelectionOrHitBounds(ObjectMove& move, const Chart& chart, const ChartObject& hit) {
    if (IsDividerOrFreeLine(hit) && hit.line.routeKind != 0 && move.handle != kHitNothing) {
        return GetLineGridSpan(hit).rect;
    }
    return GetSelectionBounds(chart, BoundsOf::FreeObjects).value_or(hit.rcBounds);
}

void BeginPress(const ToolEvent& event) {
    ObjectMove& move = event.mouse.move;
    const ChartObject& hit = *event.mouse.hitObject;
    Begin(move, hit, Origin::Press, event.chartPoint, CountMovingObjects(*alpchartActive, false));
    TakeBounds(move, SelectionOrHitBounds(move, *alpchartActive, hit));
}

void HoldButton(const ToolEvent& event) {
    if (!StartHoldTimer(event.view)) return;
    event.mouse.buttonHeld = true;
    event.mouse.state = MouseState::Moving;
}

// ---- The drag

void BringRelatedAlong(const ToolEvent& event) {
    ObjectMove& move = event.mouse.move;
    const Chart& chart = *alpchartActive;
    const ChartObject& hit = *event.mouse.hitObject;
    if (!LeadsRelatedObjects(chart, hit)) return;
    const bool inseparable = IsBoundedShape(hit) || GetObjectShapeFlags(chart, hit).Has(ShapeFlag::Bullet);
    if (event.message != WM_TIMER && !event.mouse.keepSelection && !inseparable) return;
    SelectRelatedOfHitObject(event.view);
    Begin(move, hit, Origin::Press, move.snapper.press, CountMovingObjects(*alpchartActive, false));
    TakeBounds(move, SelectionOrHitBounds(move, *alpchartActive, hit));
}

/// False while the press has not become a drag.
bool StartDrag(const ToolEvent& event) {
    ObjectMove& move = event.mouse.move;
    if (!event.mouse.holdTimerWnd) return true;
    if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, move.snapper.press, kDragThreshold)) return false;
    BringRelatedAlong(event);
    StopHoldTimer(event.mouse);
    BeginXorFeedback(event.mouse, event.view);
    ShowToolCursor(move.handle != kHitNothing ? GetHandleCursor(move.handle) : ToolCursor::Move);
    return true;
}

DragSnapper::Result SnapPointer(ObjectMove& move, const ChartObject& hit, POINT pointer) {
    const Chart& chart = *alpchartActive;
    const DragSnapper& snapper = move.snapper;
    const DragSnap& snap = snapper.snap;
    // An edge that stops just short of its next grid line goes on to it, where a centre would stay in its cell.
    const bool byEdge =
        !move.snapsCentre && (snap.xMode == DragSnapMode::GridLine || snap.yMode == DragSnapMode::GridLine);
    if (!hit.IsShape() || byEdge) return snapper.Snap(chart, pointer);
    return snapper.Settle(chart, pointer,
                          SnapDragPointToGrid(chart, pointer + snap.offset, snap.pos, hit.shape.wSnapType, snap.xMode,
                                              snap.yMode, move.snapsCentre ? &move.rect : nullptr));
}

void DragDividerHandle(ObjectMove& move, POINT point) {
    const POINT direction = HandleDirection(move.handle);
    move.rect = move.start;
    for (const Axis axis : kBothAxes) {
        if (Coord(direction, axis) < 0) Low(move.rect, axis) = Coord(point, axis);
        if (Coord(direction, axis) > 0) High(move.rect, axis) = Coord(point, axis);
    }
}

/// Shows the size that the shape would take in the confining cells.
void Confine(ObjectMove& move, const ChartObject& hit, const RECT& cells, POINT centre) {
    if (move.fixed != DragFixed::No) {
        move.rect = cells;
        return;
    }
    for (const Axis axis : kBothAxes) {
        if (!BothSidesAre(hit.shape.wSnapType, axis, SideMode::GridLine)) continue;
        if (Length(cells, axis) == Length(move.rect, axis)) continue;
        Low(move.rect, axis) = Coord(centre, axis) - Length(cells, axis) / 2;
        High(move.rect, axis) = Low(move.rect, axis) + Length(cells, axis);
    }
}

void Follow(HWND view, const ChartObject& hit, POINT pointer) {
    ObjectMove& move = GestureOf(view).move;
    const auto snapped = SnapPointer(move, hit, pointer);
    move.target = snapped.target;
    if (move.handle != kHitNothing) return DragDividerHandle(move, snapped.shown);

    move.rect = Moved(move.start, snapped.shown - move.snapper.Anchor());
    move.onLine = move.count == 1 && hit.IsTextObject() && SnapRectToNearestLine(*GetWindowChart(view), hit, move.rect);
    auto cells = std::exchange(move.confinement, {});
    if (move.origin != Origin::DragIn && IsSingleShape(move, hit)) {
        cells = CellsToFill(view, hit, move.bounds, pointer, move.centreOnPointer, move.origin == Origin::Placement);
    }
    if (cells) Confine(move, hit, *cells, RectCenter(move.rect));
    if (move.fixed != DragFixed::Horizontally) move.rect = KeepRectInChartRange(move.rect);
}

void Track(HWND view, POINT chartPoint, POINT panePoint) {
    MouseGesture& mouse = GestureOf(view);
    const ObjectMove& move = mouse.move;
    const ChartObject& hit = *mouse.hitObject;
    Follow(view, hit, chartPoint);
    XorFeedback& feedback = mouse.feedback;
    feedback.rect = ShownAtPointer(mouse.pointer, move.rect);
    if (move.origin == Origin::Placement) return;
    UpdateAutoScroll(feedback, view, panePoint);
    const bool plain =
        move.origin == Origin::Press && (move.count > 1 || UsesPlainMoveFeedback(*GetWindowChart(view), &hit));
    ShowFeedback(feedback, plain ? FrameFigure(feedback.rect) : OutlineFigure(view, feedback.rect, hit));
}

// ---- The release

void ReshapeBus(HWND view, ChartObject& bus) {
    ObjectMove& move = GestureOf(view).move;
    InvalidateChartRect(view, bus.rcBounds);
    RecordUndo(UndoAction::Move);
    const GridLookup start = PointToGridFine(*alpchartActive, move.rect.TopLeft());
    const GridLookup end = PointToGridFine(*alpchartActive, move.rect.BottomRight());
    std::tie(bus.line.ptStart, bus.line.gridStart) = std::tie(start.point, start.pos);
    std::tie(bus.line.ptEnd, bus.line.gridEnd) = std::tie(end.point, end.pos);
    RecomputeLineAndSiblings(view, bus);
    InvalidateChartRect(view, bus.rcBounds);
}

void CommitMove(HWND view, const ChartObject& hit, POINT pointer) {
    ObjectMove& move = GestureOf(view).move;
    const Chart& chart = *alpchartActive;
    const auto snap = IsSingleShape(move, hit) ? SnapAfterDrop(view, hit, pointer, move.rect, move.onLine)
                                               : std::optional(hit.shape.wSnapType);
    auto cells = LocateGridCells(view, move.target, move.snapper.GridAnchor());
    POINT offset = RectCenter(move.rect) - RectCenter(move.bounds);
    offset += ShiftIntoChart(Moved(move.bounds, offset));
    if (!snap || !cells || offset == POINT{}) return;

    if (hit.IsShape()) KeepToChecklistEntries(chart, *snap, cells->cells);
    const bool changesPlaceholder = IsSingleShape(move, hit) && chart.descTemplate->IsList() &&
                                    (snap->AnySideIs(SideMode::GridLine) || snap->AnySideIs(SideMode::CentreOnGrid));
    MoveSnappedSelection(view, offset, *cells, changesPlaceholder, snap);
}

void Release(const ToolEvent& event) {
    ObjectMove& move = event.mouse.move;
    if (event.mouse.holdTimerWnd) return FinishClick(event);
    Follow(event.view, *event.mouse.hitObject, event.chartPoint);
    EndDrag(event.mouse);
    ChartObject& hit = *event.mouse.hitObject;
    const bool moved = event.chartPoint != move.snapper.press;
    if (move.handle != kHitNothing) {
        if (moved) ResizeDividerGroup(event.view, hit, nullptr, event.chartPoint, GridLineHandleMask(move.handle));
        return;
    }
    if (moved && hit.IsLine() && Route::IsBus(hit.line.lineKind) &&
        (event.mouse.hitKind == kHitLineStart || event.mouse.hitKind == kHitLineEnd)) {
        ReshapeBus(event.view, hit);
    } else if (moved) {
        CommitMove(event.view, hit, event.chartPoint);
    }
    if (event.mouse.hitObject) ShowShapeCells(event.view, *event.mouse.hitObject);
}

} // namespace

int CountMovingObjects(Chart& chart, bool includeDependents) {
    const int count = int(chart.selection.size());
    const MouseGesture* mouse = FindGesture(chart);
    ChartObject* hit = mouse ? static_cast<ChartObject*>(mouse->hitObject) : nullptr;
    return count + (count == 1 && includeDependents && hit && HasMoveDependents(chart, *hit));
}

bool UsesPlainMoveFeedback(const Chart& chart, const ChartObject* object) {
    return !object || !object->IsDefinedShape() ||
           GetObjectShapeFlags(chart, *object).Has({ShapeFlag::Picture, ShapeFlag::Bullet});
}

void SelectMoveResizeTool(const ToolEvent& event) {
    ObjectMove& move = event.mouse.move;
    if (!event.mouse.hitObject || !alpchartActive || !alpchartActive->descTemplate) return;
    switch (event.message) {
    case WM_LBUTTONDOWN: BeginPress(event); return HoldButton(event);
    case WM_MOUSEMOVE:
    case WM_TIMER:
        if (StartDrag(event)) Track(event.view, event.chartPoint, event.panePoint);
        return;
    case WM_LBUTTONUP: return move.origin == Origin::Press ? Release(event) : ToolEndDragIn(event.view);
    }
}

void ToolBeginLineHandleDrag(const ToolEvent& event, int handle) {
    ObjectMove& move = event.mouse.move;
    move = {.handle = handle};
    move.snapper = {{.xMode = DragSnapMode::NearestLine, .yMode = DragSnapMode::NearestLine}, event.chartPoint};
    TakeBounds(move, GetLineGridSpan(*event.mouse.hitObject).rect);
    HoldButton(event);
}

void ToolBeginDragIn(HWND view, POINT chartPoint, POINT panePoint) {
    MouseGesture& mouse = GestureOf(view);
    ObjectMove& move = mouse.move;
    if (!mouse.hitObject) return;
    Begin(move, *mouse.hitObject, Origin::DragIn, chartPoint, 1);
    TakeBounds(move, mouse.hitObject->rcBounds);
    mouse.feedback.rect = Moved(move.bounds, panePoint - chartPoint);
    if (alpchartActive->descTemplate->bKind == TemplateKind::Target) move.start = CentredOn(move.start, chartPoint);
    mouse.state = MouseState::Moving;
    BeginXorFeedback(mouse, view);
    ShowToolCursor(ToolCursor::Move);
    ShowFeedback(mouse.feedback, OutlineFigure(view, mouse.feedback.rect, *mouse.hitObject));
}

void ToolDragInMove(HWND view, POINT chartPoint, POINT panePoint) {
    const MouseGesture& mouse = GestureOf(view);
    if (mouse.hitObject && mouse.move.origin == Origin::DragIn) Track(view, chartPoint, panePoint);
}

void ToolEndDragIn(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    EraseFeedback(mouse.feedback);
    if (mouse.state != MouseState::Placing) EndDrag(mouse);
}

bool ToolSetDragSnap(HWND view, DragSnapMode xMode, DragSnapMode yMode) {
    MouseGesture& mouse = GestureOf(view);
    if (mouse.holdTimerWnd) return false;
    ObjectMove& move = mouse.move;
    DragSnap& snap = move.snapper.snap;
    snap.xMode = xMode;
    snap.yMode = yMode;
    if (xMode != DragSnapMode::Free && xMode != DragSnapMode::Position) snap.offset.x = 0;
    if (yMode != DragSnapMode::Free && yMode != DragSnapMode::Position) snap.offset.y = 0;
    move.snapsCentre = true;
    return true;
}

void ToolClearDragSnap(HWND view) {
    ObjectMove& move = GestureOf(view).move;
    move.snapper.snap.xMode = move.snapper.snap.yMode = DragSnapMode::Free;
}

void ToolSetDragBounds(HWND view, const RECT& bounds, DragFixed fixed) {
    ObjectMove& move = GestureOf(view).move;
    move.confinement = bounds;
    move.fixed = fixed;
}

void ToolSetDragCell(HWND view, const GridPos& anchor) {
    ObjectMove& move = GestureOf(view).move;
    move.snapper.snap.pos = anchor;
}

void ToolBeginPlacedMove(HWND view, POINT chartPoint, POINT /*panePoint*/) {
    MouseGesture& mouse = GestureOf(view);
    ObjectMove& move = mouse.move;
    const ChartObject* hit = mouse.hitObject;
    if (!hit) return;
    Begin(move, *hit, Origin::Placement, chartPoint, 1);
    TakeBounds(move, hit->rcBounds);
}

void ToolPlacedMove(HWND view, POINT chartPoint, POINT panePoint) {
    const MouseGesture& mouse = GestureOf(view);
    if (mouse.hitObject && mouse.move.origin == Origin::Placement) Track(view, chartPoint, panePoint);
}

} // namespace luma
