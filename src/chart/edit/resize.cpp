// Applying a finished handle drag to the selection.
#include "chart/edit/resize.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_resize.h"
#include "chart/placement/resnap.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/palettes/palette_shapes.h"
#include "layout/connectors/line_geometry.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma {
namespace {

/// False when the user would rather keep the shapes snapped.
bool BeginResize(HWND view, const Chart& chart) {
    // No ends the resize before anything is recorded. Yes unsnaps only after the undo record is
    // made, so that undo brings the snapping back as well. With the remaining answer the resize
    // goes ahead and the snapping stays as it is.
    const UnsnapAnswer answer = ConfirmUnsnap(chart);
    if (answer == UnsnapAnswer::No) return false;
    RecordUndo(UndoAction::Resize);
    if (answer == UnsnapAnswer::Yes) UnsnapSelection(view, false);
    return true;
}

// The callers ask for this list only after BeginResize, which may have unsnapped part of the
// selection. It is a vector of its own, so they can change the objects while walking it.
std::vector<ChartObject*> FreeSelectedObjects(const Chart& chart) {
    std::vector<ChartObject*> objects = ChartObjectsBackwards(chart);
    std::erase_if(objects,
                  [&](const ChartObject* object) { return !object->IsSelected() || !IsFreeObject(chart, *object); });
    return objects;
}

/// Whether the grid leaves the shape's width or height to the shape.
bool HasOwnLength(SnapType snap, Axis axis) {
    // One floating side is enough, as is a centred low side, because the shape then extends from
    // its centre. With both sides on grid lines the grid sets the length and the answer is false.
    const SideMode low = LowSide(snap, axis);
    return low == SideMode::Floating || IsCentred(low) || HighSide(snap, axis) == SideMode::Floating;
}

// Both frames are normalized when this is filled in, so their lengths are not negative. The
// leader's snapping is a copy taken before the leader itself is resized, and each follower is
// measured against that same state.
struct SizeChange {
    RECT oldFrame;
    RECT newFrame;
    SnapType leader;
    bool proportional;
};

// Works on each axis alone and moves only the high side, so the left and top edges stay put. An
// axis is skipped unless both this object and the leader have their own length on it. False means
// that the bounds came out as they were.
bool FollowSizeChange(HWND view, ChartObject& object, const SizeChange& change) {
    RECT bounds = CopyNormalizedRect(object.rcBounds);
    for (const Axis axis : kBothAxes) {
        if (!HasOwnLength(object.shape.wSnapType, axis) || !HasOwnLength(change.leader, axis)) continue;
        const int oldLength = Length(change.oldFrame, axis);
        int length = Length(change.newFrame, axis);
        // When the leader goes from 200 to 300, a follower of 120 becomes 180 if proportional and
        // 300 otherwise. A leader that had no length gives no ratio to scale by, so the follower
        // then keeps its own length.
        if (change.proportional)
            length = oldLength == 0 ? Length(bounds, axis) : MulDiv(Length(bounds, axis), length, oldLength);
        // The sum is formed in 64 bits and then clamped, so a large length ends at the 16-bit
        // limit instead of wrapping round.
        High(bounds, axis) = Clamp16(std::int64_t{Low(bounds, axis)} + length);
    }
    if (bounds == object.rcBounds) return false;
    object.rcBounds = bounds;
    if (object.IsShape()) PlaceShapeInCell(view, object);
    return true;
}

// A defined shape stores the size under its key, while all others share the one default size in
// the chart's settings.
void RememberSize(Chart& chart, const ChartObject& shape, SIZE size) {
    if (shape.IsDefinedShape()) return StoreShapeDefSize(chart, shape.shape.key, size);
    chart.settings.nDefShapeCx = size.cx;
    chart.settings.nDefShapeCy = size.cy;
}

/// From now on the text wraps in the shape instead of sizing it.
void FixTextFrame(HWND view, ChartObject& shape) {
    // The automatic sizing bits have to go before the refit below, which would otherwise still
    // find them set.
    if (shape.lpEditor) shape.lpEditor->layout.Clear(kTextAutoSizeBits);
    if (shape.IsTextObject()) shape.shape.fTextSized = true;
    RefitShapeText(view, shape);
}

// A shape with a side on a grid line, or centred on the grid, is left alone. For the others the
// cells are worked out from the new bounds before the shape is placed in them.
void ScaleShape(HWND view, ChartObject& object, const RECT& from, const RECT& to) {
    const SnapType snap = object.shape.wSnapType;
    if (snap.AnySideIs(SideMode::GridLine) || snap.AnySideIs(SideMode::CentreOnGrid)) return;
    object.rcBounds = CopyNormalizedRect(MapRectBetweenRects(object.rcBounds, from, to));
    RespanShape(view, object);
    PlaceShapeInCell(view, object);
}

// The stored points, which may be none, and both ends go through the same mapping, so the ends
// still meet the route. On a linear template the grid positions are then taken from the moved
// ends: RecomputeAllLines, which runs later, can set a connector's ends from them and would pull
// the line back to its old place.
void ScaleLine(const Chart& chart, ChartObject& object, const RECT& from, const RECT& to) {
    Line& line = object.line;
    for (POINT& point : line.lpPoints) point = MapPointBetweenRects(point, from, to);
    line.ptStart = MapPointBetweenRects(line.ptStart, from, to);
    line.ptEnd = MapPointBetweenRects(line.ptEnd, from, to);
    if (chart.descTemplate->IsLinear()) {
        line.gridStart = PointToGridFine(chart, line.ptStart).pos;
        line.gridEnd = PointToGridFine(chart, line.ptEnd).pos;
    }
    UpdateLineBounds(object);
}

} // namespace

void ResizeSelectionByHandle(HWND view, const RECT& oldFrame, const RECT& newFrame, bool proportional) {
    Chart* chart = GetWindowChart(view);
    if (!chart || !chart->descTemplate) return;
    const ObjectRef leader = GestureOf(view).hitObject;
    if (!leader || !BeginResize(view, *chart)) return;
    ClearGridSelection(view);
    const SizeChange change{CopyNormalizedRect(oldFrame), CopyNormalizedRect(newFrame), leader->shape.wSnapType,
                            proportional};
    for (ChartObject* object : FreeSelectedObjects(*chart)) {
        if (object->IsLine()) continue;
        InvalidateChartRect(view, object->rcBounds);
        if (object == leader) {
            (chart->descTemplate->IsRadial() ? ResizeShapeSnapPositions : ResizeShapeToGrid)(view, *object,
                                                                                             change.newFrame);
        } else if (!FollowSizeChange(view, *object, change)) {
            // An unchanged follower keeps its text layout too, and its size is not remembered.
            continue;
        }
        if (object->IsShape()) {
            // In a proportional drag the followers have sizes of their own, so the new frame is a
            // size to remember for the leader alone.
            if (!proportional || object == leader) RememberSize(*chart, *object, change.newFrame.Size());
            FixTextFrame(view, *object);
        }
        InvalidateChartRect(view, object->rcBounds);
    }
    // Lines are skipped in the loop above and routed here once, when all shapes have their final
    // bounds.
    RecomputeAllLines(view);
    ShowShapeCells(view, *leader);
}

void ScaleSelectionToRect(HWND view, const RECT& oldFrame, const RECT& newFrame) {
    Chart* chart = GetWindowChart(view);
    if (!chart || !chart->descTemplate || !BeginResize(view, *chart)) return;
    const RECT frame = CopyNormalizedRect(newFrame);
    for (ChartObject* object : FreeSelectedObjects(*chart)) {
        InvalidateChartRect(view, object->rcBounds);
        if (object->IsShape()) ScaleShape(view, *object, oldFrame, frame);
        // Dividers are not scaled with the frame; the pass below recomputes them from their grid
        // positions.
        if (object->IsLine() && !object->IsDivider()) ScaleLine(*chart, *object, oldFrame, frame);
        InvalidateChartRect(view, object->rcBounds);
    }
    RecomputeAllLines(view);
    // Only when one defined shape is the whole selection does the frame give that shape's size.
    if (chart->selection.size() == 1 && chart->selection.front()->IsDefinedShape()) {
        RememberSize(*chart, *chart->selection.front(), frame.Size());
    }
}

} // namespace luma
