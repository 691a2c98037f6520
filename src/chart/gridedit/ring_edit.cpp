// Inserts, deletes and rotates the placeholders of a ring, and turns a pyramid over.
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_edit.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/gridedit/grid_shift.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/placement/stacking.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/scroll.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/metrics.h"
#include "shell/util/wait_cursor.h"
#include "strings/chart_gridedit.h"

using namespace platform;

namespace luma {
namespace {

// ShiftPlaceholders and SwapTwoPlaceholders work on this area: row 1, where each column is one
// placeholder. Row 0 holds the centre, so a shape there keeps its cell.
constexpr int kMaxVennPlaceholders = 8;
constexpr RECT kWholeRing{0, 1, kGridLimit, 2};

bool HasCentre(const Template& tmpl) {
    return tmpl.GetListMode() == ListMode::CircleSpoke;
}

// Moves the shapes from column `first` onwards and leaves nPlaceholders to the caller, which must
// change it to match before the chart is refreshed.
void ShiftPlaceholders(const Chart& chart, int first, int by) {
    for (ChartObject* shape : ShapesInCells(chart, kWholeRing))
        if (shape->shape.rcCells.left >= first) OffsetRect(shape->shape.rcCells, by, 0);
}

// Correct only while the ring has just columns 0 and 1, since a shape in any other column than 0
// goes one to the left.
void SwapTwoPlaceholders(const Chart& chart) {
    for (ChartObject* shape : ShapesInCells(chart, kWholeRing))
        OffsetRect(shape->shape.rcCells, shape->shape.rcCells.left == 0 ? 1 : -1, 0);
}

// Callers rely on a result that is not null to mean that there is a list template and a selected
// area, and use both unchecked.
Chart* RingChartWithArea(HWND view) {
    Chart* chart = GetTemplatedChart(view);
    if (chart && chart->descTemplate->IsList() && !gGridSelection.IsEmpty()) return chart;
    MessageBeep();
    return nullptr;
}

/// Where the apex of an inverted pyramid goes: a little above the bottom of the window.
int InvertedApex(HWND view) {
    const int bottom = GetPaneVisibleRect(view, true, true).bottom;
    // With 320 units to the inch, a bottom of 1000 gives 1000 - 680 / 10 = 932. When the bottom is
    // within the first inch, the gap is 0 and the apex lies on it.
    return bottom - std::max(bottom - kUnitsPerInch, 0) / 10;
}

} // namespace

void InsertPlaceholder(HWND view) {
    Chart* chart = RingChartWithArea(view);
    if (!chart) return;
    Template& tmpl = *chart->descTemplate;
    RECT& area = gGridSelection.area;
    const int limit = tmpl.GetListMode() == ListMode::Venn ? kMaxVennPlaceholders : kMaxPlaceholders;
    if (HasCentre(tmpl) && area.top == 0) return ReportGridLimit(view, Str::CannotInsertAtCentre);
    // HasCentre adds 1 to the number shown, so the user is told of a limit that includes the
    // centre, which nPlaceholders leaves out.
    if (tmpl.nPlaceholders >= limit) return ReportGridLimit(view, Str::MaxPlaceholders, limit + HasCentre(tmpl));

    const WaitCursor wait;
    RecordUndo(UndoAction::InsertArea);
    SuspendSelectionHandles();
    // Opens an empty column at the selection: with column 2 selected, the shapes in 2 and 3 go to
    // 3 and 4. At the minimum count every shape moves, so the empty one is column 0 whichever is
    // selected.
    ShiftPlaceholders(*chart, tmpl.nPlaceholders == kMinPlaceholders ? 0 : area.left, 1);
    ++tmpl.nPlaceholders;
    // `area` refers to the global selection, so this keeps it on the shapes that it held before
    // they moved.
    OffsetRect(area, 1, 0);
    RefreshChartAndRulers(RulerRefresh::Horizontal);
}

void DeletePlaceholder(HWND view) {
    Chart* chart = RingChartWithArea(view);
    if (!chart) return;
    Template& tmpl = *chart->descTemplate;
    const RECT area = gGridSelection.area;
    const std::vector<ChartObject*> doomed = ShapesInCells(*chart, area);
    const bool centre = HasCentre(tmpl) && area.top == 0;
    // The centre, or a placeholder of a ring at its minimum, cannot go itself, but its shapes
    // still can. Only when it is empty is there nothing to do but report the limit.
    const bool stays = centre || tmpl.nPlaceholders <= kMinPlaceholders;
    if (stays && doomed.empty())
        return ReportGridLimit(view, centre ? Str::CannotDeleteAtCentre : Str::MinPlaceholders,
                               kMinPlaceholders + HasCentre(tmpl));
    if (!ConfirmShapesInCells(view, doomed)) return;

    // Comes after the user's consent, so that cancelling leaves no undo step, and before
    // DeleteObjects, which records none of its own.
    RecordUndo(UndoAction::DeleteArea);
    SuspendSelectionHandles();
    DeleteObjects(view, doomed);
    if (!stays) {
        ShiftPlaceholders(*chart, area.right, -1);
        // Two placeholders lie right and left, so this keeps the shapes on their sides.
        if (--tmpl.nPlaceholders == kMinPlaceholders && area.left == kMinPlaceholders) SwapTwoPlaceholders(*chart);
    }
    // Keeps the selection inside the ring. After column 4 of five is deleted, 4 - 5 moves it back
    // to column 3; after column 2 is deleted, 4 - 3 is positive and it stays.
    gGridSelection.area = Moved(area, {std::min(tmpl.nPlaceholders - area.right, 0), 0});
    gGridSelection.fromShape = false;
    RefreshChartAndRulers(RulerRefresh::Horizontal);
    SelectObjectsInGridCells(view, gGridSelection.area);
}

void RotatePlaceholderRing(Chart& chart, bool forward) {
    constexpr int kStep = kRingTurn / 8;
    if (!chart.descTemplate) return;
    const WaitCursor wait;
    RecordUndo(UndoAction::GridRotation);
    SuspendSelectionHandles();
    int& rotation = chart.descTemplate->nRingRotation;
    // Turning back adds seven eighths of a turn instead of subtracting one, so that a rotation of
    // 0 does not become negative, for which % would give a negative remainder.
    rotation = (rotation + (forward ? kStep : kRingTurn - kStep)) % kRingTurn;
    RefreshChartAndRulers(RulerRefresh::None);
}

void InvertPyramidGrid(Chart& chart) {
    if (!chart.descTemplate || !chart.descTemplate->IsPyramid()) return;
    Template& tmpl = *chart.descTemplate;
    const HWND view = GetChartWindow(chart);
    const WaitCursor wait;
    RecordUndo(UndoAction::InvertPyramid);
    SuspendSelectionHandles();
    // Done before InvertedApex measures the visible part of the pane, so that the new apex does
    // not depend on how far down the chart was scrolled.
    SetChartScrollPosition(view, {chart.nScrollX, 0});

    const int oldApex = tmpl.Y(0);
    const bool inverted = chart.settings.fPyramidInverted = !chart.settings.fPyramidInverted;
    // Remembers the upright apex, which the next inversion reads back to put the pyramid where it
    // was.
    if (inverted) tmpl.yOrigin = oldApex;
    const int apex = inverted ? InvertedApex(view) : tmpl.yOrigin;
    // Mirrors each boundary so that the old apex lands on the new one. With apexes 100 and 900, a
    // boundary at 300 goes to 700; turning back swaps the two and gives 300 again.
    for (int& bound : tmpl.lpyBounds) bound = std::clamp(apex + oldApex - bound, -kGridLimit, kGridLimit);
    RefreshChartAndRulers(RulerRefresh::Vertical);

    // Their 3-D sides now overlap the other way round.
    for (ChartObject* object : ChartObjects(chart)) {
        if (!object->IsDefinedShape() || !FillsCells(object->shape.wSnapType)) continue;
        if (object->shape.style.bEffect.code == EffectCode::None) continue;
        // An object has one pair of drawing-order links, so it must leave its old place before it
        // is inserted at the new one.
        RemoveFromDrawOrder(chart, *object);
        InsertByEffectOrder(view, *object);
    }
}

} // namespace luma
