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

enum class Origin { Press, DragIn, Placement };

/// Rectangles and points are in chart coordinates.
struct Move {
    Origin origin = Origin::Press;
    DragSnapper snapper{};
    RECT bounds{};  ///< Of what moves, at the press.
    RECT start{};   ///< The feedback while the pointer is where it was pressed.
    RECT rect{};    ///< The feedback now.
    POINT target{}; ///< Where the reference edge would land.
    int count = 1;
    bool centreOnPointer = false;
    bool snapsCentre = false; ///< A shape from a palette: the pointer stands for its centre.
    bool onLine = false;
    DragFixed fixed = DragFixed::No;
    std::optional<RECT> confinement{}; ///< For the next move only.
    int handle = kHitNothing;          ///< Of a divider group.
};

Move gMove;

bool IsSingleShape(const ChartObject& hit) {
    return gMove.count == 1 && hit.IsShape();
}

RECT CentredOn(const RECT& rect, POINT centre) {
    return Moved(rect, centre - RectCenter(rect));
}

// ---- The press

/// A shape that fills its cells is dragged by its centre, from cell centre to cell centre.
DragSnapper SnapperForCells(const Chart& chart, const ChartObject& shape, POINT pointer) {
    ChartObject centred;
    centred.Fields() = shape.Fields();
    centred.shape.wSnapType.SetAllSides(SideMode::CentreOnGrid);
    DragSnapper snapper = DragSnapper::For(chart, centred, pointer, DragSubject::ReferenceAlone);
    if (gMove.centreOnPointer || StepsOverGaps(chart)) {
        snapper.snap.offset = {};
        if (IsLowerChecklistRow(chart, snapper.snap.pos)) {
            --snapper.snap.pos.row;
            GridToPoint(chart, snapper.snap.pos, snapper.snap.snapped);
        }
    }
    return snapper;
}

void TakeBounds(const RECT& bounds) {
    gMove.bounds = gMove.start = gMove.rect = bounds;
    if (gMove.centreOnPointer) gMove.start = CentredOn(bounds, gMove.snapper.press);
}

void Begin(const ChartObject& hit, Origin origin, POINT pointer, int count) {
    const Chart& chart = *alpchartActive;
    gMove = {.origin = origin, .count = count};
    const bool held = origin != Origin::DragIn && IsSingleShape(hit);
    gMove.centreOnPointer = held && CentresOnPointer(chart, hit, origin == Origin::Placement);
    if (origin == Origin::Placement) gMove.fixed = FixedAxisOfNewShape(chart, hit);
    if (held && SnapsToWholeCells(chart, hit)) {
        gMove.snapper = SnapperForCells(chart, hit, pointer);
    } else {
        const auto subject = origin == Origin::Press ? DragSubject::Selection : DragSubject::ReferenceAlone;
        gMove.snapper = DragSnapper::For(chart, hit, pointer, subject);
    }
}

RECT SelectionOrHitBounds(const Chart& chart, const ChartObject& hit) {
    if (IsDividerOrFreeLine(hit) && hit.line.routeKind != 0 && gMove.handle != kHitNothing) {
        return GetLineGridSpan(hit).rect;
    }
    return GetSelectionBounds(chart, BoundsOf::FreeObjects).value_or(hit.rcBounds);
}

void BeginPress(const ToolEvent& event) {
    const ChartObject& hit = *event.mouse.hitObject;
    Begin(hit, Origin::Press, event.chartPoint, CountMovingObjects(*alpchartActive, false));
    TakeBounds(SelectionOrHitBounds(*alpchartActive, hit));
}

void HoldButton(const ToolEvent& event) {
    if (!StartHoldTimer(event.view)) return;
    event.mouse.buttonHeld = true;
    event.mouse.state = MouseState::Moving;
}

// ---- The drag

void BringRelatedAlong(const ToolEvent& event) {
    const Chart& chart = *alpchartActive;
    const ChartObject& hit = *event.mouse.hitObject;
    if (!LeadsRelatedObjects(chart, hit)) return;
    const bool inseparable = IsBoundedShape(hit) || GetObjectShapeFlags(chart, hit).Has(ShapeFlag::Bullet);
    if (event.message != WM_TIMER && !event.mouse.keepSelection && !inseparable) return;
    SelectRelatedOfHitObject(event.view);
    Begin(hit, Origin::Press, gMove.snapper.press, CountMovingObjects(*alpchartActive, false));
    TakeBounds(SelectionOrHitBounds(*alpchartActive, hit));
}

/// False while the press has not become a drag.
bool StartDrag(const ToolEvent& event) {
    if (!event.mouse.holdTimerWnd) return true;
    if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, gMove.snapper.press, kDragThreshold))
        return false;
    BringRelatedAlong(event);
    StopHoldTimer(event.mouse);
    BeginXorFeedback(event.mouse, event.view);
    ShowToolCursor(gMove.handle != kHitNothing ? GetHandleCursor(gMove.handle) : ToolCursor::Move);
    return true;
}

DragSnapper::Result SnapPointer(const ChartObject& hit, POINT pointer) {
    const Chart& chart = *alpchartActive;
    const DragSnapper& snapper = gMove.snapper;
    const DragSnap& snap = snapper.snap;
    // An edge that stops just short of its next grid line goes on to it, where a centre would stay in its cell.
    const bool byEdge =
        !gMove.snapsCentre && (snap.xMode == DragSnapMode::GridLine || snap.yMode == DragSnapMode::GridLine);
    if (!hit.IsShape() || byEdge) return snapper.Snap(chart, pointer);
    return snapper.Settle(chart, pointer,
                          SnapDragPointToGrid(chart, pointer + snap.offset, snap.pos, hit.shape.wSnapType, snap.xMode,
                                              snap.yMode, gMove.snapsCentre ? &gMove.rect : nullptr));
}

void DragDividerHandle(POINT point) {
    const POINT direction = HandleDirection(gMove.handle);
    gMove.rect = gMove.start;
    for (const Axis axis : kBothAxes) {
        if (Coord(direction, axis) < 0) Low(gMove.rect, axis) = Coord(point, axis);
        if (Coord(direction, axis) > 0) High(gMove.rect, axis) = Coord(point, axis);
    }
}

/// Shows the size that the shape would take in the confining cells.
void Confine(const ChartObject& hit, const RECT& cells, POINT centre) {
    if (gMove.fixed != DragFixed::No) {
        gMove.rect = cells;
        return;
    }
    for (const Axis axis : kBothAxes) {
        if (!BothSidesAre(hit.shape.wSnapType, axis, SideMode::GridLine)) continue;
        if (Length(cells, axis) == Length(gMove.rect, axis)) continue;
        Low(gMove.rect, axis) = Coord(centre, axis) - Length(cells, axis) / 2;
        High(gMove.rect, axis) = Low(gMove.rect, axis) + Length(cells, axis);
    }
}

void Follow(HWND view, const ChartObject& hit, POINT pointer) {
    const auto snapped = SnapPointer(hit, pointer);
    gMove.target = snapped.target;
    if (gMove.handle != kHitNothing) return DragDividerHandle(snapped.shown);

    gMove.rect = Moved(gMove.start, snapped.shown - gMove.snapper.Anchor());
    gMove.onLine =
        gMove.count == 1 && hit.IsTextObject() && SnapRectToNearestLine(*GetWindowChart(view), hit, gMove.rect);
    auto cells = std::exchange(gMove.confinement, {});
    if (gMove.origin != Origin::DragIn && IsSingleShape(hit)) {
        cells = CellsToFill(view, hit, gMove.bounds, pointer, gMove.centreOnPointer, gMove.origin == Origin::Placement);
    }
    if (cells) Confine(hit, *cells, RectCenter(gMove.rect));
    if (gMove.fixed != DragFixed::Horizontally) gMove.rect = KeepRectInChartRange(gMove.rect);
}

void Track(HWND view, POINT chartPoint, POINT panePoint) {
    MouseGesture& mouse = GestureOf(view);
    const ChartObject& hit = *mouse.hitObject;
    Follow(view, hit, chartPoint);
    XorFeedback& feedback = mouse.feedback;
    feedback.rect = ShownAtPointer(mouse.pointer, gMove.rect);
    if (gMove.origin == Origin::Placement) return;
    UpdateAutoScroll(feedback, view, panePoint);
    const bool plain =
        gMove.origin == Origin::Press && (gMove.count > 1 || UsesPlainMoveFeedback(*GetWindowChart(view), &hit));
    ShowFeedback(feedback, plain ? FrameFigure(feedback.rect) : OutlineFigure(view, feedback.rect, hit));
}

// ---- The release

void ReshapeBus(HWND view, ChartObject& bus) {
    InvalidateChartRect(view, bus.rcBounds);
    RecordUndo(UndoAction::Move);
    const GridLookup start = PointToGridFine(*alpchartActive, gMove.rect.TopLeft());
    const GridLookup end = PointToGridFine(*alpchartActive, gMove.rect.BottomRight());
    std::tie(bus.line.ptStart, bus.line.gridStart) = std::tie(start.point, start.pos);
    std::tie(bus.line.ptEnd, bus.line.gridEnd) = std::tie(end.point, end.pos);
    RecomputeLineAndSiblings(view, bus);
    InvalidateChartRect(view, bus.rcBounds);
}

void CommitMove(HWND view, const ChartObject& hit, POINT pointer) {
    const Chart& chart = *alpchartActive;
    const auto snap = IsSingleShape(hit) ? SnapAfterDrop(view, hit, pointer, gMove.rect, gMove.onLine)
                                         : std::optional(hit.shape.wSnapType);
    auto cells = LocateGridCells(view, gMove.target, gMove.snapper.GridAnchor());
    POINT offset = RectCenter(gMove.rect) - RectCenter(gMove.bounds);
    offset += ShiftIntoChart(Moved(gMove.bounds, offset));
    if (!snap || !cells || offset == POINT{}) return;

    if (hit.IsShape()) KeepToChecklistEntries(chart, *snap, cells->cells);
    const bool changesPlaceholder = IsSingleShape(hit) && chart.descTemplate->IsList() &&
                                    (snap->AnySideIs(SideMode::GridLine) || snap->AnySideIs(SideMode::CentreOnGrid));
    MoveSnappedSelection(view, offset, *cells, changesPlaceholder, snap);
}

void Release(const ToolEvent& event) {
    if (event.mouse.holdTimerWnd) return FinishClick(event);
    Follow(event.view, *event.mouse.hitObject, event.chartPoint);
    EndDrag(event.mouse);
    ChartObject& hit = *event.mouse.hitObject;
    const bool moved = event.chartPoint != gMove.snapper.press;
    if (gMove.handle != kHitNothing) {
        if (moved) ResizeDividerGroup(event.view, hit, nullptr, event.chartPoint, GridLineHandleMask(gMove.handle));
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
    if (!event.mouse.hitObject || !alpchartActive || !alpchartActive->descTemplate) return;
    switch (event.message) {
    case WM_LBUTTONDOWN: BeginPress(event); return HoldButton(event);
    case WM_MOUSEMOVE:
    case WM_TIMER:
        if (StartDrag(event)) Track(event.view, event.chartPoint, event.panePoint);
        return;
    case WM_LBUTTONUP: return gMove.origin == Origin::Press ? Release(event) : ToolEndDragIn(event.view);
    }
}

void ToolBeginLineHandleDrag(const ToolEvent& event, int handle) {
    gMove = {.handle = handle};
    gMove.snapper = {{.xMode = DragSnapMode::NearestLine, .yMode = DragSnapMode::NearestLine}, event.chartPoint};
    TakeBounds(GetLineGridSpan(*event.mouse.hitObject).rect);
    HoldButton(event);
}

void ToolBeginDragIn(HWND view, POINT chartPoint, POINT panePoint) {
    MouseGesture& mouse = GestureOf(view);
    if (!mouse.hitObject) return;
    Begin(*mouse.hitObject, Origin::DragIn, chartPoint, 1);
    TakeBounds(mouse.hitObject->rcBounds);
    mouse.feedback.rect = Moved(gMove.bounds, panePoint - chartPoint);
    if (alpchartActive->descTemplate->bKind == TemplateKind::Target) gMove.start = CentredOn(gMove.start, chartPoint);
    mouse.state = MouseState::Moving;
    BeginXorFeedback(mouse, view);
    ShowToolCursor(ToolCursor::Move);
    ShowFeedback(mouse.feedback, OutlineFigure(view, mouse.feedback.rect, *mouse.hitObject));
}

void ToolDragInMove(HWND view, POINT chartPoint, POINT panePoint) {
    if (GestureOf(view).hitObject && gMove.origin == Origin::DragIn) Track(view, chartPoint, panePoint);
}

void ToolEndDragIn(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    EraseFeedback(mouse.feedback);
    if (mouse.state != MouseState::Placing) EndDrag(mouse);
}

bool ToolSetDragSnap(HWND view, DragSnapMode xMode, DragSnapMode yMode) {
    if (GestureOf(view).holdTimerWnd) return false;
    DragSnap& snap = gMove.snapper.snap;
    snap.xMode = xMode;
    snap.yMode = yMode;
    if (xMode != DragSnapMode::Free && xMode != DragSnapMode::Position) snap.offset.x = 0;
    if (yMode != DragSnapMode::Free && yMode != DragSnapMode::Position) snap.offset.y = 0;
    gMove.snapsCentre = true;
    return true;
}

void ToolClearDragSnap() {
    gMove.snapper.snap.xMode = gMove.snapper.snap.yMode = DragSnapMode::Free;
}

void ToolSetDragBounds(const RECT& bounds, DragFixed fixed) {
    gMove.confinement = bounds;
    gMove.fixed = fixed;
}

void ToolSetDragCell(const GridPos& anchor) {
    gMove.snapper.snap.pos = anchor;
}

void ToolBeginPlacedMove(HWND view, POINT chartPoint, POINT /*panePoint*/) {
    const ChartObject* hit = GestureOf(view).hitObject;
    if (!hit) return;
    Begin(*hit, Origin::Placement, chartPoint, 1);
    TakeBounds(hit->rcBounds);
}

void ToolPlacedMove(HWND view, POINT chartPoint, POINT panePoint) {
    if (GestureOf(view).hitObject && gMove.origin == Origin::Placement) Track(view, chartPoint, panePoint);
}

} // namespace luma
