// Unsnap and Resnap of the active chart's selected shapes.
#include "chart/select/snap_commands.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/placement/resnap.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "platform/windows/dialog.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_select.h"

using namespace platform;

namespace luma {
namespace {

// Leaves out shapes bounded by divider lines, whose finePos holds divider ids. The result is a
// copy, so callers may change the shapes while they loop.
SelectionList UnboundedShapes(const Chart& chart) {
    SelectionList shapes = SelectedOfKind(chart, KindFilter::Shape);
    std::erase_if(shapes, [](const ChartObject* shape) { return IsBoundedShape(*shape); });
    return shapes;
}

SelectionList SnappableShapes(const Chart& chart) {
    SelectionList shapes = SelectedOfKind(chart, KindFilter::Shape);
    std::erase_if(shapes, [&](const ChartObject* shape) { return !IsFreeObject(chart, *shape); });
    return shapes;
}

// Marks a scratch copy as floating and derives its snap type afresh. If the result differs from
// the type the shape has now, the shape is snapped. The shape itself is not changed.
bool IsSnapped(const Chart& chart, const ChartObject& shape) {
    ChartObject freed;
    freed.Fields() = shape.Fields();
    freed.bFlags.Set(ObjectFlag::Floating);
    DeriveSnapType(chart, freed);
    return freed.shape.wSnapType != shape.shape.wSnapType;
}

} // namespace

bool IsAnySelectedShapeSnapped(const Chart& chart) {
    return std::ranges::any_of(UnboundedShapes(chart),
                               [&](const ChartObject* shape) { return IsSnapped(chart, *shape); });
}

void UnsnapSelection(HWND view, bool withUndo) {
    const Chart& chart = *GetWindowChart(view);
    // Recorded before the first shape changes, so that undo has the old state. A caller that
    // passes false takes care of undo itself.
    if (withUndo) RecordUndo(UndoAction::Unsnap);
    for (ChartObject* object : UnboundedShapes(chart)) {
        const SnapType before = object->shape.wSnapType;
        object->bFlags.Set(ObjectFlag::Floating);
        // With grid snapping on, the type is derived again for the floating shape; with it off,
        // the shape gets the empty snap type.
        if (chart.settings.SnapsToGrid()) {
            DeriveSnapType(chart, *object);
        } else {
            object->shape.wSnapType = {};
        }
        // A shape whose type stays the same keeps its span and is not marked Unsnapped, though it
        // is now flagged as floating.
        if (object->shape.wSnapType == before) continue;
        RespanShape(view, *object);
        object->bFlags.Set(ObjectFlag::Unsnapped);
    }
    // The highlight leaves out the cells that snapped shapes cover.
    InvalidateGridCells(view, gGridSelection.area);
    ToggleSelectionHandles(false, view);
}

// Asks only if the chart does not snap to placeholders and a selected shape is snapped. It changes
// no shape, and any reply but IDYES counts as No.
UnsnapAnswer ConfirmUnsnap(const Chart& chart) {
    if (SnapsToPlaceholders(chart) || !IsAnySelectedShapeSnapped(chart)) return UnsnapAnswer::NotNeeded;
    const int answer = AppMessageBox(gFrame.window, LoadResString(Str::UnsnapQuestion), MB_YESNO | MB_ICONQUESTION,
                                     false, Str::UnsnapQuestion);
    return answer == IDYES ? UnsnapAnswer::Yes : UnsnapAnswer::No;
}

// One shape that cannot snap makes the answer false, even after others that would move: Snapped
// then CannotSnap gives false. With no snappable shapes the answer is false as well.
bool TestSnapSelection(HWND view) {
    bool moves = false;
    for (ChartObject* shape : SnappableShapes(*GetWindowChart(view))) {
        const ResnapResult result = ResnapShape(view, *shape, false);
        if (result == ResnapResult::CannotSnap) return false;
        moves |= result == ResnapResult::Snapped;
    }
    return moves;
}

void ResnapSelection(HWND view, bool withUndo, bool showArea) {
    const Chart& chart = *GetWindowChart(view);
    if (withUndo) RecordUndo(UndoAction::Resnap);
    ClearGridSelection(view);
    // Stops at the first shape that cannot snap: shapes before it stay resnapped and those after
    // it are not tried. An empty list counts as success, so no message follows.
    const bool snapped = std::ranges::all_of(SnappableShapes(chart), [view](ChartObject* shape) {
        return ResnapShape(view, *shape, true) != ResnapResult::CannotSnap;
    });
    // Lines are recomputed after the shapes, because they have to follow the new places.
    RecomputeAllLines(view);
    if (showArea) {
        // Read after the resnap, so the highlight covers the cells that the shapes occupy now.
        gGridSelection.area = GetSelectionGridCellRange(chart);
        DrawGridSelection(view);
    }
    UpdateChartPanes(view);
    if (!snapped) AppMessageBox(gFrame.window, Str::ShapeCannotSnap, MB_ICONINFORMATION);
}

} // namespace luma
