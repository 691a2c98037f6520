// What the tools that drag objects have in common.
#include "chart/tools/drag.h"

#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/select/related.h"
#include "chart/select/selection.h"
#include "chart/tools/feedback.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"

using namespace platform;

namespace luma {
namespace {

DragSnapMode ModeOf(const DragSnap& snap, Axis axis) {
    return axis == Axis::X ? snap.xMode : snap.yMode;
}

} // namespace

bool IsFartherThan(POINT a, POINT b, int distance) {
    // The axes are measured separately and the limit itself is not farther. With a distance of 40,
    // a pointer 30 away on both axes is still near.
    return std::abs(a.x - b.x) > distance || std::abs(a.y - b.y) > distance;
}

DragSnapper DragSnapper::For(const Chart& chart, const ChartObject& reference, POINT pointer, DragSubject subject) {
    // Without a linear template GetDragSnapMode is not asked, and the snap keeps its default
    // values.
    const bool linear = chart.descTemplate && chart.descTemplate->IsLinear();
    return {linear ? GetDragSnapMode(reference, pointer, subject) : DragSnap{}, pointer};
}

DragSnapper::Result DragSnapper::Snap(const Chart& chart, POINT pointer) const {
    // The offset leads from the pointer to the edge that snaps, so it is that edge which is looked
    // up on the grid, not the pointer.
    return Settle(chart, pointer, SnapPointToGrid(chart, pointer + snap.offset, snap.pos, snap.xMode, snap.yMode));
}

// The target is where the drag would land, and the shown point is where its feedback is drawn.
// They differ when the grid step forbids the cell.
DragSnapper::Result DragSnapper::Settle(const Chart& chart, POINT pointer, const SnappedPoint& snapped) const {
    const POINT loose = pointer + snap.offset;
    Result result{snapped.nearPoint, snapped.point};
    for (const Axis axis : kBothAxes) {
        const DragSnapMode mode = ModeOf(snap, axis);
        if (mode == DragSnapMode::Free) {
            Coord(result.shown, axis) = Coord(result.target, axis) = Coord(loose, axis);
        } else if (mode == DragSnapMode::GridLine || mode == DragSnapMode::CentreOnGrid) {
            // The minimum of 1 keeps the remainder below from dividing by zero.
            const int step = std::max(chart.descTemplate->Along(axis).nSnapStep, 1);
            const int cells = CellIndex(snapped.pos, axis) - CellIndex(snap.pos, axis);
            // With a step of 2, a move of 4 cells is shown snapped, while one of 3 follows the
            // pointer loosely. The target stays on the snapped point in both cases.
            if (cells % step != 0) Coord(result.shown, axis) = Coord(loose, axis);
        }
    }
    return result;
}

POINT DragSnapper::GridAnchor() const {
    return {snap.xMode == DragSnapMode::Free ? Anchor().x : snap.snapped.x,
            snap.yMode == DragSnapMode::Free ? Anchor().y : snap.snapped.y};
}

RECT ShownAtPointer(const PointerRecord& pointer, const RECT& rect) {
    return Moved(rect, pointer.panePoint - pointer.chartPoint);
}

void EndDrag(MouseGesture& mouse) {
    StopHoldTimer(mouse);
    EndXorFeedback(mouse);
    HideSelectionHandles(false);
    mouse.state = MouseState::Idle;
    mouse.keepSelection = false;
    ShowToolCursor(ToolCursor::Arrow);
}

void FinishClick(const ToolEvent& event) {
    // EndDrag clears keepSelection, so it is read first.
    const bool keep = event.mouse.keepSelection || (event.keys & MK_SHIFT);
    EndDrag(event.mouse);
    // The object may have gone during the press, as in ContinueGesture.
    if (!event.mouse.hitObject) return;
    if (!keep) {
        AddToSelection(*GetWindowChart(event.view), *event.mouse.hitObject, true);
        ToggleSelectionHandles(false, event.view);
    }
    ShowShapeCells(event.view, *event.mouse.hitObject);
}

bool LeadsRelatedObjects(const Chart& chart, const ChartObject& object) {
    if (!object.IsShape() || !chart.descTemplate) return false;
    // The template can ask for this outright. Otherwise the view must have heading panes and the
    // shape no end object.
    return chart.descTemplate->Has(TemplateFlag::SelectsRelated) ||
           (HasHeadingPanes(GetChartWindow(chart)) && object.idEnd == kNoObject);
}

void SelectRelatedOfHitObject(HWND view) {
    Chart& chart = *GetWindowChart(view);
    MouseGesture& mouse = GestureOf(view);
    DeselectObjectWithChain(chart, *mouse.hitObject);
    SelectRelatedObjects(chart, *mouse.hitObject);
    ToggleSelectionHandles(false, view);
    // This tells FinishClick to leave the related objects selected when the button comes up
    // without a drag.
    mouse.keepSelection = true;
}

} // namespace luma
