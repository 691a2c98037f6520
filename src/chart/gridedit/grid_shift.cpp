// Shifts shapes and line ends by cells, with the branches that hang on them.
#include "chart/gridedit/grid_shift.h"

#include <algorithm>

#include "chart/edit/delete.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/select/related.h"
#include "chart/select/selection.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_gridedit.h"

using namespace platform;

namespace luma {
namespace {

// Moves shapes and free line ends along one axis when cells are inserted or deleted, and takes
// connected branches along. A caller moves shapes and line ends through a GridShift and then calls
// Finish, which shifts the marked branches. Moves are applied at once and problems are collected
// in m_failed, so an undo step must be open before the first move: Finish rolls back through it.
// The free functions find the cells to insert and handle the shapes that a deletion would remove.
CellRun WholeCycles(int zoneStart, int period, int first, int last) {
    // The start is rounded down and the count up to whole periods. With zoneStart 1, period 2,
    // first 4 and last 5, the run starts at 3 and has 2 cells.
    return {zoneStart + (first - zoneStart) / period * period, (last - first + period - 1) / period * period};
}

} // namespace

InsertSpans GetInsertSpans(const GridAxis& grid, int first, int last) {
    InsertSpans spans;
    // An area across the border is split at nHead: with nHead 1, an area from 0 to 3 gives 0 to 1
    // for the headings and 1 to 3 for the body. Without headings this test fails, and their period
    // is not used as a divisor.
    if (first < grid.nHead) spans.heading = WholeCycles(0, grid.nHeadClasses, first, std::min(last, grid.nHead));
    if (last > grid.nHead) spans.body = WholeCycles(grid.nHead, grid.BodyPeriod(), std::max(first, grid.nHead), last);
    return spans;
}

bool IsGridShape(const ChartObject& object) {
    return object.IsShape() && !object.shape.wSnapType.IsFloating();
}

std::vector<ChartObject*> ShapesInCells(const Chart& chart, const RECT& cells) {
    std::vector<ChartObject*> shapes = ChartObjects(chart);
    std::erase_if(shapes, [&](const ChartObject* object) {
        // A shape that is only partly inside the cells is left out.
        return !IsGridShape(*object) || !RectInsideRect(cells, object->shape.rcCells);
    });
    return shapes;
}

bool ConfirmShapesInCells(HWND view, const std::vector<ChartObject*>& doomed) {
    const StringId warning = Str::ShapesWillBeDeleted;
    // With nothing to delete, the answer is yes and no message appears.
    return doomed.empty() ||
           AppMessageBox(view, LoadResString(warning), MB_OKCANCEL | MB_ICONEXCLAMATION, false, warning) == IDOK;
}

void DeleteObjects(HWND view, const std::vector<ChartObject*>& doomed) {
    Chart& chart = *GetWindowChart(view);
    // Deletion works on the selection, so whatever was selected before must be cleared first or it
    // would be deleted too.
    ClearSelection(chart);
    for (ChartObject* object : doomed) AddToSelection(chart, *object, false);
    if (!doomed.empty()) DeleteSelectedObjects(view, UndoAction::None);
}

void ReportGridLimit(HWND view, StringId message, int limit) {
    AppMessageBox(view, FormatResString(message, limit), MB_OK | MB_ICONEXCLAMATION, true, message);
}

GridShift::GridShift(Chart& chart, Axis axis) : m_chart(chart), m_axis(axis) {}

// Equal amounts move the shape, different ones resize it: cells 2 to 3 with lowBy 0 and highBy 2
// become 2 to 5. The cells change even when the result is out of range, which sets m_failed for
// Finish to undo.
void GridShift::MoveShape(ChartObject& shape, int lowBy, int highBy, bool carry) {
    if (lowBy == 0 && highBy == 0) return;
    const GridAxis grid = m_chart.descTemplate->Along(m_axis);
    RECT& cells = shape.shape.rcCells;
    // The zone is determined before the move, because afterwards the shape may already have
    // crossed the border.
    const bool inHeadings = High(cells, m_axis) <= grid.nHead;
    const bool inBody = Low(cells, m_axis) >= grid.nHead;
    for (const Axis axis : kBothAxes) {
        // A ring is numbered alike on both axes.
        if (axis != m_axis && !m_chart.descTemplate->IsRadial()) continue;
        Low(cells, axis) += lowBy;
        High(cells, axis) += highBy;
    }
    const int first = m_keepZones && inBody ? grid.nHead : 0;
    const int last = m_keepZones && inHeadings ? grid.nHead : grid.CellCount();
    // The range checks come first, so that Bound is not asked for a boundary beyond the grid.
    m_failed |=
        Low(cells, m_axis) < first || High(cells, m_axis) > last || grid.Bound(High(cells, m_axis) - 1) >= kGridLimit;
    m_moved.insert(&shape);
    // The branch follows the high side, so widening a shape pushes what hangs on it by the same
    // number of cells.
    if (carry) MarkConnectedShapes(shape, highBy);
}

void GridShift::MarkConnectedShapes(ChartObject& root, int by) {
    if (m_carried.contains(&root)) return;
    const std::vector<ChartObject*> branch = Downstream(m_chart, root);
    // A loop is no branch: it would take along the shapes before the root, and no gap would open or close.
    const auto leadsBack = [&](const ChartObject* object) { return object->IsLine() && object->idEnd == root.nId; };
    if (std::ranges::any_of(branch, leadsBack)) return;
    // emplace keeps an existing entry, so an object reached from two roots moves by the distance
    // marked first.
    for (const ChartObject* object : branch) m_carried.emplace(object, by);
}

void GridShift::MoveLine(ChartObject& object, const std::function<int(int)>& by) {
    const GridAxis grid = m_chart.descTemplate->Along(m_axis);
    const auto moveEnd = [&](ObjectId attachedTo, GridPos& pos, POINT& point) {
        const ChartObject* attached = ObjectById(object, attachedTo);
        int& cell = CellIndex(pos, m_axis);
        // An end attached to a shape is left alone, since it is routed again once the shape is in
        // place. Cell numbers in a GridPos start at 1 and 0 is skipped, while by receives an index
        // that starts at 0.
        const int cells = cell == 0 || (attached && attached->IsShape()) ? 0 : by(cell - 1);
        if (cells == 0) return POINT{};
        cell += cells;
        m_failed |= cell < 1 || cell > grid.BoundCount();
        m_moved.insert(&object);
        const POINT before = point;
        GridToPoint(m_chart, pos, point);
        return point - before;
    };
    Line& line = object.line;
    const POINT startMoved = moveEnd(object.idStart, line.gridStart, line.ptStart);
    const POINT endMoved = moveEnd(object.idEnd, line.gridEnd, line.ptEnd);
    if (line.lineKind != Route::FreeCurve || line.lpPoints.empty()) return;
    // A drawn figure keeps its form: it moves only when all of it does.
    const bool whole = Coord(startMoved, m_axis) != 0 && Coord(endMoved, m_axis) != 0;
    // If just one end moved, the points stay, and the lines below set both ends back to them.
    // Otherwise the whole figure shifts by the distance of its start.
    for (POINT& point : line.lpPoints) point += whole ? startMoved : POINT{};
    line.ptStart = line.lpPoints.front();
    line.ptEnd = line.lpPoints.back();
    line.gridStart = PointToGrid(m_chart, line.ptStart).pos;
    line.gridEnd = PointToGrid(m_chart, line.ptEnd).pos;
}

void GridShift::MoveLineEnds(const std::function<int(int)>& by) {
    for (ChartObject* object : ChartObjects(m_chart))
        if (object->IsLine()) MoveLine(*object, by);
}

bool GridShift::Finish() {
    for (ChartObject* object : ChartObjects(m_chart)) {
        const auto carried = m_carried.find(object);
        // Objects the caller has already moved are skipped, so that nothing shifts twice.
        if (carried == m_carried.end() || m_moved.contains(object)) continue;
        const int by = carried->second;
        // No carrying here: the branches were marked when their roots moved.
        if (IsGridShape(*object)) MoveShape(*object, by, by, false);
        if (object->IsLine()) MoveLine(*object, [by](int) { return by; });
    }
    if (m_failed) {
        MessageBeep();
        // One failed move takes back the whole shift, including the moves that did fit.
        PerformUndo(false);
        DiscardUndo();
    } else {
        RefitBoundedShapes();
    }
    // Runs after a rollback too, and works on the active chart, so m_chart has to be that chart.
    RefreshChartAndRulers(RulerRefresh::Both);
    return !m_failed;
}

} // namespace luma
