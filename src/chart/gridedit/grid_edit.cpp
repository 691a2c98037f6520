// Inserts and deletes columns, rows and space at the selected area.
#include "chart/gridedit/grid_edit.h"

#include <algorithm>

#include "chart/edit/undo.h"
#include "chart/gridedit/divider_edits.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/ruler_markers.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "platform/windows/metrics.h"
#include "shell/util/wait_cursor.h"
#include "strings/chart_gridedit.h"

using namespace platform;

namespace luma {
namespace {

// Carries out one insertion or deletion along one axis of the active chart. The entry points
// settle on an edit, and BeginEdit either refuses it with a beep or returns an AxisEdit holding
// the selected area and its heading and body runs. Cell edits change the template's boundaries and
// then move shapes and line ends by matching counts, whereas space edits leave the boundaries
// alone and move shapes in the area's lane. Both record undo before the first change and move
// things through one GridShift, whose Finish decides whether the grid selection is updated.
constexpr int kMaxHeadingUnits = 10;
// The order matters: FirstAllowedEdit returns the first of these that the template allows.
constexpr GridEdit kEditsByPreference[] = {GridEdit::Row, GridEdit::Column, GridEdit::SpaceAlongRow,
                                           GridEdit::SpaceAlongColumn};

/// Repeats a run of cells in front of itself; what is pushed past the last boundary is lost.
void InsertBounds(std::vector<int>& bounds, CellRun run) {
    if (run.count == 0 || run.End() >= std::ssize(bounds)) return;
    // With bounds 0, 10, 30, 60, 100 and a run of one cell at 1, the size is 20 and the result is
    // 0, 10, 30, 50, 80.
    const int size = bounds[run.End()] - bounds[run.start];
    // The loop runs from the back because it reads entries further forward, which must still hold
    // their old values.
    for (int i = int(bounds.size()) - 1; i > run.End(); --i)
        bounds[i] = std::clamp(bounds[i - run.count] + size, -kGridLimit, kGridLimit);
}

/// Closes the gap, and returns the first boundary that is left without a cell to take its size from.
int DeleteBounds(std::vector<int>& bounds, CellRun run) {
    const int size = bounds[run.End()] - bounds[run.start];
    // With bounds 0, 10, 30, 60, 100 and a run of one cell at 1, entries 2 and 3 become 40 and 80,
    // and 4 is returned. Boundaries at the grid limit are not moved up, as they may have been
    // clamped and give no true size.
    int i = run.start + 1;
    for (; i + run.count < std::ssize(bounds) && bounds[i + run.count] < kGridLimit; ++i)
        bounds[i] = bounds[i + run.count] - size;
    return i;
}

/// One edit along one axis of the active chart.
class AxisEdit {
public:
    // The runs are computed from the template, axis and area, so those members have to be declared
    // before m_spans.
    AxisEdit(Chart& chart, Axis axis)
        : m_chart(chart), m_tmpl(*chart.descTemplate), m_view(GetChartWindow(chart)), m_axis(axis),
          m_area(gGridSelection.area), m_spans(GetInsertSpans(Grid(), Low(m_area, axis), High(m_area, axis))),
          m_shift(chart, axis) {}

    void InsertCells() {
        // The refusals come before Begin, so a rejected insertion records no undo step.
        if (!HasRoomToInsert()) return MessageBeep();
        if (!LimitHeadings()) return;
        const WaitCursor wait;
        Begin(m_axis == Axis::Y ? UndoAction::InsertRow
              : IsTarget()      ? UndoAction::InsertRing
                                : UndoAction::InsertColumn);
        // The body goes first because it lies behind the headings; inserting headings first would
        // shift the start of its run.
        InsertBounds(m_tmpl.Bounds(m_axis), m_spans.body);
        InsertBounds(m_tmpl.Bounds(m_axis), m_spans.heading);
        m_tmpl.HeadCount(m_axis) += m_spans.heading.count;
        FinishBounds();

        for (ChartObject* shape : GridShapes()) {
            const RECT& cells = shape->shape.rcCells;
            // Both ends are asked separately, so a shape across the insertion point grows. With
            // one cell inserted at 3, cells 2 to 5 become 2 to 6. The end is exclusive, hence the
            // -1: a shape that ends at 3 does not grow.
            m_shift.MoveShape(*shape, InsertedBefore(Low(cells, m_axis)), InsertedBefore(High(cells, m_axis) - 1));
        }
        // Line ends have to move before the groups are extended, since ExtendDividerGroups looks
        // for the pushed line at the end of the run.
        m_shift.MoveLineEnds([this](int boundary) { return InsertedBefore(boundary); });
        ExtendDividerGroups(m_chart, m_axis, m_spans.heading);
        // The body run has itself moved behind the new headings: with one heading inserted, a
        // start of 3 becomes 4.
        ExtendDividerGroups(m_chart, m_axis, {m_spans.body.start + m_spans.heading.count, m_spans.body.count});
        if (m_shift.Finish()) MoveAreaOn();
    }

    void InsertSpace() {
        if (!HasRoomToInsert()) return MessageBeep();
        const WaitCursor wait;
        Begin(UndoAction::InsertSpace);
        m_shift.KeepZonesApart();
        for (ChartObject* shape : ShapesInLane()) {
            const RECT& cells = shape->shape.rcCells;
            const CellRun run = RunOfZone(cells);
            // With two cells of space at 3, a shape that ends at 3 stays, one over cells 2 to 4
            // grows to 2 to 6, and one over 3 to 4 moves to 5 to 6.
            if (High(cells, m_axis) > run.start)
                m_shift.MoveShape(*shape, Low(cells, m_axis) >= run.start ? run.count : 0, run.count);
        }
        if (m_shift.Finish()) MoveAreaOn();
    }

    void DeleteCells() {
        // The run starts in the headings if the area touches them, and otherwise in the body.
        const int first = (m_spans.heading.count > 0 ? m_spans.heading : m_spans.body).start;
        const int last = std::min(first + m_spans.Count(), Grid().CellCount());
        RECT cleared{0, 0, kGridLimit, kGridLimit};
        Low(cleared, m_axis) = first;
        High(cleared, m_axis) = last;
        const std::vector<ChartObject*> doomed = ShapesInCells(m_chart, cleared);
        if (!ConfirmShapesInCells(m_view, doomed)) return;

        // One unit of headings always stays; it is only emptied.
        const int headings = std::min(m_spans.heading.count, Grid().nHead - Grid().nHeadClasses);
        // With no heading that may go and no shape to clear away, there is nothing to do but
        // report the limit.
        if (m_spans.heading.count > 0 && headings <= 0 && doomed.empty())
            return ReportGridLimit(m_view, m_axis == Axis::Y ? Str::MinColumnHeadings : Str::MinRowHeadings, 1);
        // With two headings of one class, both selected, headings is 1 and kept is 1: the shapes
        // in both are deleted, but only the second is removed from the grid.
        const int kept = m_spans.heading.count - std::max(headings, 0);

        const WaitCursor wait;
        Begin(m_axis == Axis::Y ? UndoAction::DeleteRow
              : IsTarget()      ? UndoAction::DeleteRing
                                : UndoAction::DeleteColumn);
        // The doomed shapes go first, so that RemoveRun does not move them.
        DeleteObjects(m_view, doomed);
        if (first + kept < last) RemoveRun({first + kept, last - first - kept}, m_spans.heading.count - kept);
        if (m_shift.Finish()) SelectWhatMovedIn();
    }

    void DeleteSpace(bool byArea) {
        const std::vector<ChartObject*> doomed = byArea ? ShapesInCells(m_chart, m_area) : GetViewSelection(m_chart);
        if (!ConfirmShapesInCells(m_view, doomed)) return;
        const WaitCursor wait;
        Begin(UndoAction::DeleteSpace);
        DeleteObjects(m_view, doomed);
        m_shift.KeepZonesApart();
        for (ChartObject* shape : ShapesInLane()) {
            const int by = -RunOfZone(shape->shape.rcCells).count;
            // Only shapes that start at or behind the far edge of the area close up. Others in the
            // lane keep their cells.
            if (Low(shape->shape.rcCells, m_axis) >= High(m_area, m_axis)) m_shift.MoveShape(*shape, by, by);
        }
        if (m_shift.Finish()) SelectWhatMovedIn();
    }

private:
    GridAxis Grid() const { return m_tmpl.Along(m_axis); }
    bool IsTarget() const { return BaseKind(m_tmpl.bKind) == TemplateKind::Target; }
    // At least one body period has to lie behind the area: with 20 boundaries and a period of 2,
    // the area may end at 17 at most.
    bool HasRoomToInsert() const { return High(m_area, m_axis) < Grid().BoundCount() - Grid().BodyPeriod(); }

    void Begin(UndoAction action) const {
        RecordUndo(action);
        SuspendSelectionHandles();
    }

    bool LimitHeadings() {
        // With two heading classes the limit is 20. At 19 headings, a request for two is cut down
        // to one, and the later steps all work with the shortened run.
        const int room = kMaxHeadingUnits * Grid().nHeadClasses - Grid().nHead;
        if (m_spans.heading.count > 0 && room <= 0) {
            ReportGridLimit(m_view, m_axis == Axis::Y ? Str::MaxColumnHeadings : Str::MaxRowHeadings, kMaxHeadingUnits);
            return false;
        }
        m_spans.heading.count = std::clamp(room, 0, m_spans.heading.count);
        return true;
    }

    void FinishBounds() {
        if (m_axis == Axis::Y && m_tmpl.bKind == TemplateKind::Checklist) m_tmpl.FitChecklistRows();
        if (m_tmpl.IsRadial()) m_tmpl.KeepRingsRound(m_axis);
        ClearRulerMarks(m_axis);
    }

    /// How many cells are inserted before the cell that starts at this boundary.
    int InsertedBefore(int boundary) const {
        // Both parts add up for the body: with one heading inserted at 1 and two body cells at 3,
        // boundary 0 gives 0, boundary 2 gives 1 and boundary 3 gives 3.
        return (boundary >= m_spans.heading.start ? m_spans.heading.count : 0) +
               (boundary >= m_spans.body.start ? m_spans.body.count : 0);
    }

    void RemoveRun(CellRun run, int headings) {
        // This needs the lines at their old boundaries, so it comes before the grid and the line
        // ends change.
        CutDividerGroups(m_chart, m_axis, run);
        const int firstLost = DeleteBounds(m_tmpl.Bounds(m_axis), run);
        m_tmpl.HeadCount(m_axis) -= headings;
        // Boundaries from this one on still hold old values after the shift and are filled afresh.
        m_tmpl.FillDefaultBounds(m_axis, firstLost);
        FinishBounds();
        for (ChartObject* shape : GridShapes())
            if (Low(shape->shape.rcCells, m_axis) >= run.End()) m_shift.MoveShape(*shape, -run.count, -run.count);
        // Ends inside the run fall back to its start, and those behind it move by the whole count.
        // For two cells at 3, boundary 4 becomes 3 and 7 becomes 5.
        m_shift.MoveLineEnds([run](int boundary) { return -std::clamp(boundary - run.start, 0, run.count); });
    }

    std::vector<ChartObject*> GridShapes() const { return ShapesInCells(m_chart, {0, 0, kGridLimit, kGridLimit}); }

    /// The shapes in the area's own rows or columns.
    std::vector<ChartObject*> ShapesInLane() const {
        RECT lane = m_area;
        Low(lane, m_axis) = 0;
        High(lane, m_axis) = kGridLimit;
        return ShapesInCells(m_chart, lane);
    }

    // A shape that reaches across the edge between headings and body belongs to neither zone; its
    // empty run moves it by nothing.
    CellRun RunOfZone(const RECT& cells) const {
        if (High(cells, m_axis) <= Grid().nHead) return m_spans.heading;
        return Low(cells, m_axis) >= Grid().nHead ? m_spans.body : CellRun{};
    }

    /// The area stays with the shapes that were in it, as far as its zone reaches.
    void MoveAreaOn() const {
        const bool inBody = m_spans.heading.count == 0;
        // The offset shrinks by whole periods until the area fits: ending at 8 with four cells
        // inserted, a period of 2 and a limit of 10, it moves by 2.
        const int period = inBody ? Grid().BodyPeriod() : Grid().nHeadClasses;
        const int limit = m_spans.body.count > 0 ? Grid().CellCount() : Grid().nHead;
        int by = inBody ? m_spans.body.count : m_spans.heading.count;
        while (by > 0 && High(m_area, m_axis) + by > limit) by -= period;
        // On a radial template the area moves by the same amount on both axes.
        POINT offset = m_tmpl.IsRadial() ? POINT{by, by} : POINT{};
        Coord(offset, m_axis) = by;
        gGridSelection.area = Moved(m_area, offset);
    }

    void SelectWhatMovedIn() const {
        // The area keeps its cells, which now hold the shapes that closed up from behind.
        gGridSelection.area = m_area;
        gGridSelection.fromShape = false;
        SelectObjectsInGridCells(m_view, m_area);
    }

    Chart& m_chart;
    Template& m_tmpl;
    HWND m_view;
    Axis m_axis;
    RECT m_area;
    InsertSpans m_spans;
    GridShift m_shift;
};

std::optional<AxisEdit> BeginEdit(HWND view, GridEdit edit) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart || gGridSelection.IsEmpty() || chart->descTemplate->IsList()) {
        MessageBeep();
        return std::nullopt;
    }
    // Space along a row pushes shapes from column to column, so it works on the X axis like a
    // column edit.
    return AxisEdit(*chart, edit == GridEdit::Column || edit == GridEdit::SpaceAlongRow ? Axis::X : Axis::Y);
}

bool IsSpace(GridEdit edit) {
    return edit == GridEdit::SpaceAlongRow || edit == GridEdit::SpaceAlongColumn;
}

void Insert(HWND view, GridEdit edit) {
    if (std::optional<AxisEdit> along = BeginEdit(view, edit))
        IsSpace(edit) ? along->InsertSpace() : along->InsertCells();
}

void Delete(HWND view, GridEdit edit, bool spaceByArea) {
    if (std::optional<AxisEdit> along = BeginEdit(view, edit))
        IsSpace(edit) ? along->DeleteSpace(spaceByArea) : along->DeleteCells();
}

std::optional<GridEdit> FirstAllowedEdit(HWND view) {
    const Chart* chart = GetTemplatedChart(view);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    for (const GridEdit edit : kEditsByPreference)
        if (tmpl && tmpl->dwFlags.Allows(edit)) return edit;
    return std::nullopt;
}

} // namespace

void ApplyInsertChoice(HWND view, GridEdit edit) {
    Insert(view, edit);
}

void ApplyDeleteChoice(HWND view, GridEdit edit) {
    const Chart* chart = GetTemplatedChart(view);
    const Template* tmpl = chart ? GetChartTemplate(*chart) : nullptr;
    // Without the template flag, deleting space removes the selected shapes instead of those in
    // the area. DeleteByTemplateDefault goes by the area regardless of the flag.
    Delete(view, edit, tmpl && tmpl->Has(TemplateFlag::DeleteSpaceByArea));
}

bool HasSingleGridEditKind(const Chart& chart) {
    // True as well for a chart without a template and for a template that allows none of the
    // edits.
    return !chart.descTemplate || std::ranges::count_if(kEditsByPreference, [&](GridEdit edit) {
                                      return chart.descTemplate->dwFlags.Allows(edit);
                                  }) <= 1;
}

void InsertByTemplateDefault(HWND view) {
    // Nothing happens, not even a beep, when the template allows no edit.
    if (const std::optional<GridEdit> edit = FirstAllowedEdit(view)) Insert(view, *edit);
}

void DeleteByTemplateDefault(HWND view) {
    if (const std::optional<GridEdit> edit = FirstAllowedEdit(view)) Delete(view, *edit, true);
}

} // namespace luma
