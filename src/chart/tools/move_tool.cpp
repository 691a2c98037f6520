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

bool IsSingleShape() {
    return gMove.count == 1 && gHitObject->IsShape();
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

void Begin(Origin origin, POINT pointer, int count) {
    const Chart& chart = *alpchartActive;
    const ChartObject& hit = *gHitObject;
    gMove = {.origin = origin, .count = count};
    const bool held = origin != Origin::DragIn && IsSingleShape();
    gMove.centreOnPointer = held && CentresOnPointer(chart, hit, origin == Origin::Placement);
    if (origin == Origin::Placement) gMove.fixed = FixedAxisOfNewShape(chart, hit);
    if (held && SnapsToWholeCells(chart, hit)) {
        gMove.snapper = SnapperForCells(chart, hit, pointer);
    } else {
        const auto subject = origin == Origin::Press ? DragSubject::Selection : DragSubject::ReferenceAlone;
        gMove.snapper = DragSnapper::For(chart, hit, pointer, subject);
    }
}

RECT SelectionOrHitBounds(const Chart& chart) {
    if (IsDividerOrFreeLine(*gHitObject) && gHitObject->line.routeKind != 0 && gMove.handle != kHitNothing) {
        return GetLineGridSpan(*gHitObject).rect;
    }
    return GetSelectionBounds(chart, BoundsOf::FreeObjects).value_or(gHitObject->rcBounds);
}

void BeginPress(const ToolEvent& event) {
    Begin(Origin::Press, event.chartPoint, CountMovingObjects(*alpchartActive, false));
    TakeBounds(SelectionOrHitBounds(*alpchartActive));
}

void HoldButton(HWND view) {
    if (!StartHoldTimer(view)) return;
    gButtonHeld = true;
    gMouseState = MouseState::Moving;
}

// ---- The drag

void BringRelatedAlong(const ToolEvent& event) {
    const Chart& chart = *alpchartActive;
    const ChartObject& hit = *gHitObject;
    if (!LeadsRelatedObjects(chart, hit)) return;
    const bool inseparable = IsBoundedShape(hit) || GetObjectShapeFlags(chart, hit).Has(ShapeFlag::Bullet);
    if (event.message != WM_TIMER && !gKeepSelection && !inseparable) return;
    SelectRelatedOfHitObject(event.view);
    Begin(Origin::Press, gMove.snapper.press, CountMovingObjects(*alpchartActive, false));
    TakeBounds(SelectionOrHitBounds(*alpchartActive));
}

/// False while the press has not become a drag.
bool StartDrag(const ToolEvent& event) {
    if (!gHoldTimerWnd) return true;
    if (event.message != WM_TIMER && !IsFartherThan(event.chartPoint, gMove.snapper.press, kDragThreshold))
        return false;
    BringRelatedAlong(event);
    StopHoldTimer();
    BeginXorFeedback(event.mouse, event.view);
    ShowToolCursor(gMove.handle != kHitNothing ? GetHandleCursor(gMove.handle) : ToolCursor::Move);
    return true;
}

DragSnapper::Result SnapPointer(POINT pointer) {
    const Chart& chart = *alpchartActive;
    const DragSnapper& snapper = gMove.snapper;
    const DragSnap& snap = snapper.snap;
    // An edge that stops just short of its next grid line goes on to it, where a centre would stay in its cell.
    const bool byEdge =
        !gMove.snapsCentre && (snap.xMode == DragSnapMode::GridLine || snap.yMode == DragSnapMode::GridLine);
    if (!gHitObject->IsShape() || byEdge) return snapper.Snap(chart, pointer);
    return snapper.Settle(chart, pointer,
                          SnapDragPointToGrid(chart, pointer + snap.offset, snap.pos, gHitObject->shape.wSnapType,
                                              snap.xMode, snap.yMode, gMove.snapsCentre ? &gMove.rect : nullptr));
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
void Confine(const RECT& cells, POINT centre) {
    if (gMove.fixed != DragFixed::No) {
        gMove.rect = cells;
        return;
    }
    for (const Axis axis : kBothAxes) {
        if (!BothSidesAre(gHitObject->shape.wSnapType, axis, SideMode::GridLine)) continue;
        if (Length(cells, axis) == Length(gMove.rect, axis)) continue;
        Low(gMove.rect, axis) = Coord(centre, axis) - Length(cells, axis) / 2;
        High(gMove.rect, axis) = Low(gMove.rect, axis) + Length(cells, axis);
    }
}

void Follow(HWND view, POINT pointer) {
    const auto snapped = SnapPointer(pointer);
    gMove.target = snapped.target;
    if (gMove.handle != kHitNothing) return DragDividerHandle(snapped.shown);

    gMove.rect = Moved(gMove.start, snapped.shown - gMove.snapper.Anchor());
    gMove.onLine = gMove.count == 1 && gHitObject->IsTextObject() &&
                   SnapRectToNearestLine(*GetWindowChart(view), *gHitObject, gMove.rect);
    auto cells = std::exchange(gMove.confinement, {});
    if (gMove.origin != Origin::DragIn && IsSingleShape()) {
        cells = CellsToFill(view, *gHitObject, gMove.bounds, pointer, gMove.centreOnPointer,
                            gMove.origin == Origin::Placement);
    }
    if (cells) Confine(*cells, RectCenter(gMove.rect));
    if (gMove.fixed != DragFixed::Horizontally) gMove.rect = KeepRectInChartRange(gMove.rect);
}

void Track(HWND view, POINT chartPoint, POINT panePoint) {
    Follow(view, chartPoint);
    XorFeedback& feedback = GestureOf(view).feedback;
    feedback.rect = ShownAtPointer(gMove.rect);
    if (gMove.origin == Origin::Placement) return;
    UpdateAutoScroll(feedback, view, panePoint);
    const bool plain =
        gMove.origin == Origin::Press && (gMove.count > 1 || UsesPlainMoveFeedback(*GetWindowChart(view), gHitObject));
    ShowFeedback(feedback, plain ? FrameFigure(feedback.rect) : OutlineFigure(view, feedback.rect, *gHitObject));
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

void CommitMove(HWND view, POINT pointer) {
    const Chart& chart = *alpchartActive;
    const ChartObject& hit = *gHitObject;
    const auto snap = IsSingleShape() ? SnapAfterDrop(view, hit, pointer, gMove.rect, gMove.onLine)
                                      : std::optional(hit.shape.wSnapType);
    auto cells = LocateGridCells(view, gMove.target, gMove.snapper.GridAnchor());
    POINT offset = RectCenter(gMove.rect) - RectCenter(gMove.bounds);
    offset += ShiftIntoChart(Moved(gMove.bounds, offset));
    if (!snap || !cells || offset == POINT{}) return;

    if (hit.IsShape()) KeepToChecklistEntries(chart, *snap, cells->cells);
    const bool changesPlaceholder = IsSingleShape() && chart.descTemplate->IsList() &&
                                    (snap->AnySideIs(SideMode::GridLine) || snap->AnySideIs(SideMode::CentreOnGrid));
    MoveSnappedSelection(view, offset, *cells, changesPlaceholder, snap);
}

void Release(const ToolEvent& event) {
    if (gHoldTimerWnd) return FinishClick(event);
    Follow(event.view, event.chartPoint);
    EndDrag(event.mouse);
    ChartObject& hit = *gHitObject;
    const bool moved = event.chartPoint != gMove.snapper.press;
    if (gMove.handle != kHitNothing) {
        if (moved) ResizeDividerGroup(event.view, hit, nullptr, event.chartPoint, GridLineHandleMask(gMove.handle));
        return;
    }
    if (moved && hit.IsLine() && Route::IsBus(hit.line.lineKind) &&
        (gHitKind == kHitLineStart || gHitKind == kHitLineEnd)) {
        ReshapeBus(event.view, hit);
    } else if (moved) {
        CommitMove(event.view, event.chartPoint);
    }
    if (gHitObject) ShowShapeCells(event.view, *gHitObject);
}

} // namespace

int CountMovingObjects(Chart& chart, bool includeDependents) {
    const int count = int(chart.selection.size());
    return count + (count == 1 && includeDependents && gHitObject && HasMoveDependents(chart, *gHitObject));
}

bool UsesPlainMoveFeedback(const Chart& chart, const ChartObject* object) {
    return !object || !object->IsDefinedShape() ||
           GetObjectShapeFlags(chart, *object).Has({ShapeFlag::Picture, ShapeFlag::Bullet});
}

void SelectMoveResizeTool(const ToolEvent& event) {
    if (!gHitObject || !alpchartActive || !alpchartActive->descTemplate) return;
    switch (event.message) {
    case WM_LBUTTONDOWN: BeginPress(event); return HoldButton(event.view);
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
    TakeBounds(GetLineGridSpan(*gHitObject).rect);
    HoldButton(event.view);
}

void ToolBeginDragIn(HWND view, POINT chartPoint, POINT panePoint) {
    if (!gHitObject) return;
    Begin(Origin::DragIn, chartPoint, 1);
    TakeBounds(gHitObject->rcBounds);
    MouseGesture& mouse = GestureOf(view);
    mouse.feedback.rect = Moved(gMove.bounds, panePoint - chartPoint);
    if (alpchartActive->descTemplate->bKind == TemplateKind::Target) gMove.start = CentredOn(gMove.start, chartPoint);
    gMouseState = MouseState::Moving;
    BeginXorFeedback(mouse, view);
    ShowToolCursor(ToolCursor::Move);
    ShowFeedback(mouse.feedback, OutlineFigure(view, mouse.feedback.rect, *gHitObject));
}

void ToolDragInMove(HWND view, POINT chartPoint, POINT panePoint) {
    if (gHitObject && gMove.origin == Origin::DragIn) Track(view, chartPoint, panePoint);
}

void ToolEndDragIn(HWND view) {
    MouseGesture& mouse = GestureOf(view);
    EraseFeedback(mouse.feedback);
    if (gMouseState != MouseState::Placing) EndDrag(mouse);
}

bool ToolSetDragSnap(DragSnapMode xMode, DragSnapMode yMode) {
    if (gHoldTimerWnd) return false;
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

void ToolBeginPlacedMove(HWND /*view*/, POINT chartPoint, POINT /*panePoint*/) {
    if (!gHitObject) return;
    Begin(Origin::Placement, chartPoint, 1);
    TakeBounds(gHitObject->rcBounds);
}

void ToolPlacedMove(HWND view, POINT chartPoint, POINT panePoint) {
    if (gHitObject && gMove.origin == Origin::Placement) Track(view, chartPoint, panePoint);
}

} // namespace luma
