#include "chart/select/snap_commands.h"

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "layout/placement/resnap.h"
#include "platform/windows/dialog.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_select.h"

using namespace platform;

namespace luma {
namespace {

SelectionList ActiveChartShapes() {
    return alpchartActive ? SelectedOfKind(*alpchartActive, KindFilter::Shape) : SelectionList{};
}

SelectionList UnboundedShapes() {
    SelectionList shapes = ActiveChartShapes();
    std::erase_if(shapes, [](const ChartObject* shape) { return IsBoundedShape(*shape); });
    return shapes;
}

SelectionList SnappableShapes() {
    SelectionList shapes = ActiveChartShapes();
    std::erase_if(shapes, [](const ChartObject* shape) { return !IsFreeObject(*alpchartActive, *shape); });
    return shapes;
}

bool IsSnapped(const ChartObject* shape) {
    ChartObject freed;
    freed.Fields() = shape->Fields();
    freed.bFlags.Set(ObjectFlag::Floating);
    DeriveSnapType(*alpchartActive, freed);
    return freed.shape.wSnapType != shape->shape.wSnapType;
}

} // namespace

bool IsAnySelectedShapeSnapped() {
    return std::ranges::any_of(UnboundedShapes(), IsSnapped);
}

void UnsnapSelection(bool withUndo) {
    if (!alpchartActive) return;
    if (withUndo) RecordUndo(UndoAction::Unsnap);
    for (ChartObject* object : UnboundedShapes()) {
        const SnapType before = object->shape.wSnapType;
        object->bFlags.Set(ObjectFlag::Floating);
        if (alpchartActive->settings.SnapsToGrid()) {
            DeriveSnapType(*alpchartActive, *object);
        } else {
            object->shape.wSnapType = {};
        }
        if (object->shape.wSnapType == before) continue;
        RespanShape(ActiveChartView(), *object);
        object->bFlags.Set(ObjectFlag::Unsnapped);
    }
    // The highlight leaves out the cells that snapped shapes cover.
    InvalidateGridCells(ActiveChartView(), gGridSelection.area);
    ToggleSelectionHandles(false, ActiveChartView());
}

UnsnapAnswer ConfirmUnsnap() {
    if (!alpchartActive || SnapsToPlaceholders(*alpchartActive) || !IsAnySelectedShapeSnapped()) {
        return UnsnapAnswer::NotNeeded;
    }
    const int answer = AppMessageBox(gFrameWnd, LoadResString(Str::UnsnapQuestion), MB_YESNO | MB_ICONQUESTION, false,
                                     Str::UnsnapQuestion);
    return answer == IDYES ? UnsnapAnswer::Yes : UnsnapAnswer::No;
}

bool TestSnapSelection() {
    bool moves = false;
    for (ChartObject* shape : SnappableShapes()) {
        const ResnapResult result = ResnapShape(ActiveChartView(), *shape, false);
        if (result == ResnapResult::CannotSnap) return false;
        moves |= result == ResnapResult::Snapped;
    }
    return moves;
}

void ResnapSelection(bool withUndo, bool showArea) {
    const HWND view = ActiveChartView();
    if (!view) return;
    if (withUndo) RecordUndo(UndoAction::Resnap);
    ClearGridSelection(view);
    const bool snapped = std::ranges::all_of(SnappableShapes(), [view](ChartObject* shape) {
        return ResnapShape(view, *shape, true) != ResnapResult::CannotSnap;
    });
    RecomputeAllLines(view);
    if (showArea) {
        gGridSelection.area = GetSelectionGridCellRange(*alpchartActive);
        DrawGridSelection(view);
    }
    UpdateChartPanes(view);
    if (!snapped) AppMessageBox(gFrameWnd, Str::ShapeCannotSnap, MB_ICONINFORMATION);
}

} // namespace luma
