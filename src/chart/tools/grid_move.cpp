// Moves the selection through the grid after a drag.
#include "chart/tools/grid_move.h"

#include <algorithm>

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "layout/connectors/line_labels.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/layout_placement.h"

using namespace platform;

namespace luma {
namespace {

/// Brings a fine position back into its cell, and returns the cells that this takes.
int CarryFine(int& fine, int steps) {
    // Carries one cell at most, so the position must be less than a cell out of range to end
    // inside. With 4 steps, 5 becomes 1 and returns 1, and -1 becomes 3 and returns -1.
    const int carry = fine >= steps ? 1 : fine < 0 ? -1 : 0;
    fine -= carry * steps;
    return carry;
}

// Fine positions are insets: the low one counts from the start of the span and the high one back
// from its end, so the same step is added to one and subtracted from the other. With carries false
// they may run past a cell.
void MoveFinePositions(const GridAxis& along, Axis axis, SnapType snap, int steps, bool carries, MovedSpan& moved) {
    const SideMode low = LowSide(snap, axis);
    const SideMode high = HighSide(snap, axis);
    if (IsPositioned(low)) {
        Low(moved.fine, axis) += steps;
        const int carry = carries ? CarryFine(Low(moved.fine, axis), along.nFine) : 0;
        Low(moved.span, axis) += carry;
        // A high side without a position of its own goes along with the carry, so the span keeps
        // its cell count. With nFine 4, a span from 2 to 3 and a low inset of 3, two steps give an
        // inset of 1 and a span from 3 to 4.
        if (low == SideMode::Position && high != SideMode::Position) High(moved.span, axis) += carry;
    }
    if (BothSidesAre(snap, axis, SideMode::CentreAtPosition)) {
        // A centre is one point in one cell, so the two insets add up to nFine: a low inset of 1
        // out of 4 gives a high inset of 3.
        High(moved.fine, axis) = along.nFine - Low(moved.fine, axis);
        High(moved.span, axis) = Low(moved.span, axis) + 1;
    } else if (IsPositioned(high)) {
        High(moved.fine, axis) -= steps;
        // The sign turns because this inset counts backwards: an inset of 1 less 2 steps is -1,
        // which becomes 3 of 4 in the next cell, so the end moves up by one.
        if (carries) High(moved.span, axis) -= CarryFine(High(moved.fine, axis), along.nFine);
    }
}

/// A span that meets the edge of the grid stops there and keeps its length.
void MoveWithinGrid(const GridAxis& along, Axis axis, SnapType snap, int cells, MovedSpan& moved) {
    int& first = Low(moved.span, axis);
    int& end = High(moved.span, axis);
    int& lowFine = Low(moved.fine, axis);
    int& highFine = High(moved.fine, axis);
    if (first + cells < 0) {
        // What the near inset loses at the edge goes to the far one, so the shape keeps its size,
        // and a whole cell of inset then shortens the span. With nFine 4, a span from 1 to 3,
        // insets 1 and 3 and a move of -2, the insets become 0 and 4, then 0 and 0 with the end at
        // 2, and the span lands on 0 to 1.
        if (LowSide(snap, axis) != SideMode::Floating) highFine += std::exchange(lowFine, 0);
        if (highFine >= along.nFine && end > first + 1) end -= CarryFine(highFine, along.nFine);
        cells = -first;
    } else if (end + cells > along.CellCount()) {
        if (HighSide(snap, axis) != SideMode::Floating) lowFine += std::exchange(highFine, 0);
        // The mirror case drops a cell at the start; like the one above, it leaves at least one
        // cell in the span.
        if (lowFine >= along.nFine && first + 1 < end) first += CarryFine(lowFine, along.nFine);
        cells = along.CellCount() - end;
    }
    first += cells;
    end += cells;
}

/// Whether the shape follows the pointer, instead of going from cell to cell.
bool MovesByPosition(SnapType snap) {
    return UsesFinePlacement(snap) || snap.right == SideMode::Position || snap.bottom == SideMode::CentreAtPosition ||
           (snap.right == SideMode::CentreAtPosition && snap.bottom == SideMode::Position);
}

/// Whether the object at one end of a line is marked, looking through the newer lines that share that end.
bool IsEndMarked(const ChartObject& line, ObjectId id, ObjectId Line::*link) {
    const ChartObject* end = ObjectById(line, id);
    // Only lines newer than the given one are looked through, and the step limit ends the walk if
    // the links run in a circle.
    for (int steps = 0; end && !end->bMark && steps < ObjectIdTable::kMaxObjects; ++steps)
        end = end->IsLine() && end->dwSerial > line.dwSerial ? ObjectById(line, end->line.*link) : nullptr;
    return end && end->bMark;
}

class SelectionMove {
public:
    SelectionMove(Chart& chart, POINT offset, GridDelta delta)
        : m_chart(chart), m_tmpl(*chart.descTemplate), m_view(GetChartWindow(chart)), m_offset(offset), m_delta(delta) {
    }

    /// Shapes that sit in cells move by whole cells. False when that leaves nothing to do.
    bool AdaptTo(SnapType snap, bool unsnap) {
        const ChartSettings& settings = m_chart.settings;
        for (const Axis axis : kBothAxes) {
            if (settings.HasFineGrid() || !settings.SnapsToGrid()) break;
            if (!IsOnGrid(LowSide(snap, axis)) && !IsOnGrid(HighSide(snap, axis))) continue;
            // Fine steps count here only as whole cells, and the division drops the rest: 9 steps
            // at 4 per cell add 2 cells, 3 steps add none.
            Coord(m_delta.cells, axis) += std::exchange(Coord(m_delta.fine, axis), 0) / m_tmpl.Along(axis).nFine;
            if (axis == Axis::Y && m_tmpl.bKind == TemplateKind::Bar) m_delta.cells.y = 0;
        }
        // A shape that follows the pointer has moved as soon as the pixel offset is not zero, even
        // if the cells and fine steps are.
        if (unsnap || snap.IsFloating() || MovesByPosition(snap)) return m_offset != POINT{};
        return m_delta.cells != POINT{} || m_delta.fine != POINT{} || !settings.SnapsToGrid() ||
               (!m_tmpl.IsLinear() && settings.HasFineGrid());
    }

    void Run() {
        if (!m_tmpl.IsList()) KeepInsideGrid();
        MarkSelectedObjects(m_chart);
        for (ChartObject* object : ObjectsInDrawOrder(m_chart)) {
            if (!object->bMark || object->IsLine()) continue;
            // The mark goes before the move, since MoveToOtherCells takes the object out of the
            // draw order and puts it back while this walk runs, and an object met twice must move
            // only once.
            object->bMark = false;
            if (object->IsPicture() || IsFreeObject(m_chart, *object)) MoveObject(*object);
        }
        // The loop above used up the marks of the shapes, and MoveLines and RebindLabels need them
        // again.
        MarkSelectedObjects(m_chart);
        const bool movedDividers = MoveLines();
        RebindLabels();
        ClearObjectMarks(m_chart);

        if (movedDividers) FollowDividerLines(m_view);
        UpdateUsedExtent(m_chart);
        // Group spans are renewed last, when the lines have their final places; dividers with an
        // empty span are left out.
        for (ChartObject* object : ChartObjects(m_chart))
            if (IsGroupedDivider(*object) && !IsRectEmpty(object->line.rcGroupSpan)) UpdateDividerGroupSpan(*object);
    }

private:
    void KeepInsideGrid() {
        const RECT range = GetSelectionGridCellRange(m_chart);
        for (const Axis axis : kBothAxes) {
            int& cells = Coord(m_delta.cells, axis);
            // The whole selection shares one delta, so its outermost cells set the limits. A range
            // from 2 to 5 on an axis of 12 cells may move by -2 to 7.
            cells = std::min(std::max(cells, -Low(range, axis)), m_tmpl.Along(axis).CellCount() - High(range, axis));
        }
    }

    void MoveObject(ChartObject& object) {
        const SnapType snap = object.shape.wSnapType;
        // Both the old and the new bounds are invalidated, so that the object is also wiped from
        // where it was.
        InvalidateChartRect(m_view, object.rcBounds);
        if (object.IsPicture()) {
            object.rcBounds = Moved(object.rcBounds, m_offset);
        } else if (MovesByPosition(snap) && !snap.AnySideIs(SideMode::GridLine)) {
            // Here the bounds move before RespanShape runs, while the branches below settle the
            // cells first and then place the shape.
            object.rcBounds = Moved(object.rcBounds, m_offset);
            RespanShape(m_view, object);
            PlaceShapeInCell(m_view, object);
        } else if (m_tmpl.IsList() && (FillsCells(snap) || UsesFinePlacement(snap) ||
                                       (snap.left == SideMode::CentreOnGrid && snap.top == SideMode::CentreOnGrid))) {
            MoveWithinPlaceholder(object);
        } else {
            MoveToOtherCells(object);
        }
        InvalidateChartRect(m_view, object.rcBounds);
    }

    // The cells stay the same: a shape on fine positions shifts inside them, held between 0 and
    // the fine step count, and any other looks for its place in the stack there.
    void MoveWithinPlaceholder(ChartObject& object) {
        MovedSpan moved{object.shape.rcCells, object.shape.finePos};
        CellStack stack;
        if (UsesFinePlacement(object.shape.wSnapType) && object.shape.wSnapType.left != SideMode::Position) {
            moved.fine.left = std::clamp(moved.fine.left + m_delta.fine.x, 0, m_tmpl.nColFine);
            moved.fine.top = std::clamp(moved.fine.top + m_delta.fine.y, 0, m_tmpl.nRowFine);
        } else {
            stack = FindTopStackedShape(m_view, object, moved.span, true);
        }
        if (!Settle(object, moved, stack)) return;
        PlaceShapeInCell(m_view, object);
        if (stack.partner) RaiseOverStackPartner(m_chart, object, *stack.partner);
    }

    void MoveToOtherCells(ChartObject& object) {
        const std::optional<MovedSpan> moved = MoveCellSpan(m_tmpl, object, m_delta);
        // The stack is searched for the new span while the object still holds its old one. On a
        // return here the shape keeps its cells and bounds.
        if (!moved || !Settle(object, *moved, FindTopStackedShape(m_view, object, moved->span, true))) return;
        object.rcBounds = Moved(object.rcBounds, m_offset);
        PlaceShapeInCell(m_view, object);
        if (object.IsTextObject()) return;
        RemoveFromDrawOrder(m_chart, object);
        InsertByEffectOrder(m_view, object);
    }

    /// Gives the shape its new cells, unless they are full.
    bool Settle(ChartObject& object, const MovedSpan& moved, const CellStack& stack) {
        if (stack.IsFull()) {
            MessageBeep();
            return false;
        }
        // RestackCellShapes gets the span that was left, and runs once the shape holds its new
        // cells, fine position and depth.
        const RECT oldSpan = std::exchange(object.shape.rcCells, moved.span);
        object.shape.finePos = moved.fine;
        object.shape.bDepth = stack.depth;
        RestackCellShapes(m_view, object, oldSpan, true);
        return true;
    }

    /// Returns whether a divider was among them.
    bool MoveLines() {
        bool movedDividers = false;
        for (ChartObject* object : ChartObjects(m_chart)) {
            if (!object->IsLine() || !IsFreeObject(m_chart, *object)) continue;
            const bool startMoves = IsEndMarked(*object, object->idStart, &Line::endLink);
            const bool endMoves = IsEndMarked(*object, object->idEnd, &Line::startLink);
            // A line that goes along is marked too, so that lines handled later in this walk that
            // end on it follow.
            object->bMark = object->bMark || startMoves || endMoves;
            if (!object->bMark) continue;

            InvalidateChartRect(m_view, object->rcBounds);
            Line& line = object->line;
            const bool rigid = Route::IsCurved(line.routeKind) || line.lineKind == Route::Straight ||
                               line.lineKind == Route::FreeCurve;
            // Such a line moves as a whole when both ends move or neither does, as when it was
            // selected by itself. Otherwise its ends are worked out one by one.
            if (rigid && startMoves == endMoves) {
                OffsetLine(line);
            } else {
                MoveLineEnd(line.ptStart, line.gridStart);
                MoveLineEnd(line.ptEnd, line.gridEnd);
            }
            RecomputeLineAndSiblings(m_view, *object);
            InvalidateChartRect(m_view, object->rcBounds);
            movedDividers |= object->IsDivider();
        }
        return movedDividers;
    }

    void OffsetLine(Line& line) const {
        for (POINT& point : line.lpPoints) point += m_offset;
        for (const auto& [point, pos] : {std::tie(line.ptStart, line.gridStart), std::tie(line.ptEnd, line.gridEnd)}) {
            // Each end is looked up at its old place plus the offset. With snapping on it takes
            // the point found on the grid, otherwise the plain offset; its grid position is the
            // found one either way.
            const GridLookup found = PointToGridFine(m_chart, point + m_offset);
            point = m_chart.settings.SnapsToGrid() ? found.point : point + m_offset;
            pos = found.pos;
        }
    }

    void MoveLineEnd(POINT& point, GridPos& pos) const {
        const GridLookup loose = PointToGridFine(m_chart, point + m_offset);
        for (const Axis axis : kBothAxes) {
            int& cell = CellIndex(pos, axis);
            int& fraction = Fraction(pos, axis);
            // Index 0 means that the end is free on this axis, so it takes both its coordinate and
            // its grid position from the shifted point.
            if (cell == 0) {
                Coord(point, axis) = Coord(loose.point, axis);
                cell = CellIndex(loose.pos, axis);
                fraction = Fraction(loose.pos, axis);
                continue;
            }
            cell += Coord(m_delta.cells, axis);
            // Fine steps become parts of kCellWhole, and the loops below carry whole cells into
            // the index. With nFine 4, an end halfway into cell 3 that moves 3 steps gets one and
            // a quarter cells, which ends as a quarter into cell 4.
            fraction += MulDiv(kCellWhole, 1, m_tmpl.Along(axis).nFine) * Coord(m_delta.fine, axis);
            for (; fraction < 0; fraction += kCellWhole) --cell;
            for (; fraction > kCellWhole; fraction -= kCellWhole) ++cell;
        }
    }

    /// Texts that were dragged look for a line again; lines that end on a label which went along follow it.
    void RebindLabels() {
        const auto isCarriedLabel = [](const ChartObject* text) {
            return text && text->IsTextObject() && text->bMark && !text->IsSelected();
        };
        for (ChartObject* object : ChartObjects(m_chart)) {
            const bool draggedText = object->IsTextObject() && object->IsSelected();
            const bool endsOnLabel = object->IsLine() && (isCarriedLabel(ObjectById(*object, object->idStart)) ||
                                                          isCarriedLabel(ObjectById(*object, object->idEnd)));
            if (!draggedText && !endsOnLabel) continue;
            InvalidateChartRect(m_view, object->rcBounds);
            if (draggedText)
                AttachTextToLine(m_chart, *object, false);
            else
                RecomputeLineAndSiblings(m_view, *object);
            InvalidateChartRect(m_view, object->rcBounds);
        }
    }

    Chart& m_chart;
    const Template& m_tmpl;
    HWND m_view;
    POINT m_offset;
    GridDelta m_delta;
};

void OfferResnap(HWND view) {
    const SelectionCounts counts = CountSelectionByKind(*GetTemplatedChart(view));
    if (counts.shapes != 1 || counts.labels != 0 || !TestSnapSelection(view)) return;
    const StringId question = Str::ResnapShapeQuestion;
    if (AppMessageBox(view, LoadResString(question), MB_YESNO | MB_ICONQUESTION, false, question) == IDYES)
        ResnapSelection(view, false, true);
}

} // namespace

std::optional<MovedSpan> MoveCellSpan(const Template& tmpl, const ChartObject& shape, GridDelta delta) {
    const SnapType snap = shape.shape.wSnapType;
    MovedSpan moved{shape.shape.rcCells, shape.shape.finePos};
    for (const Axis axis : kBothAxes) {
        // A selection flag can pin each axis by itself; its cells and fine position then stay as
        // they were.
        if (shape.bSelected.Has(axis == Axis::X ? SelectionFlag::KeepsColumn : SelectionFlag::KeepsRow)) continue;
        // Fine steps go first, because their carry changes the span that is then held against the
        // edge of the grid. On a radial template nothing is carried.
        MoveFinePositions(tmpl.Along(axis), axis, snap, Coord(delta.fine, axis), !tmpl.IsRadial(), moved);
        MoveWithinGrid(tmpl.Along(axis), axis, snap, Coord(delta.cells, axis), moved);
    }
    // A shape with a positioned side, or one that floats on a whole axis, skips the corner test
    // and so never gives an empty result.
    const bool needsCells = !HasPositionedSide(snap) && !BothSidesAre(snap, Axis::X, SideMode::Floating) &&
                            !BothSidesAre(snap, Axis::Y, SideMode::Floating);
    if (needsCells && !tmpl.CornersTakeShapes(moved.span)) return std::nullopt;
    return moved;
}

void MoveSnappedSelection(HWND view, POINT offset, GridDelta delta, bool unsnap, std::optional<SnapType> newSnap) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    ChartObject* hit = GestureOf(view).hitObject;
    ChartObject* reference = hit && hit->IsShape() ? hit : nullptr;
    SelectionMove move(*chart, offset, delta);
    // The new snap type is tried before it is stored, so a drag that comes to nothing leaves the
    // shape and the undo steps untouched.
    if (reference && !move.AdaptTo(newSnap.value_or(reference->shape.wSnapType), unsnap)) return;

    const UnsnapAnswer answer = ConfirmUnsnap(*chart);
    if (answer == UnsnapAnswer::No) return;
    RecordUndo(UndoAction::Move);
    // Stored after RecordUndo, so that undoing the move also brings back the old snap type.
    if (reference && newSnap) reference->shape.wSnapType = *newSnap;
    if (answer == UnsnapAnswer::Yes) UnsnapSelection(view, false);

    // A shape gets to another placeholder of a ring by floating there and snapping again.
    const bool resnaps = unsnap && answer != UnsnapAnswer::Yes;
    if (resnaps && reference) reference->shape.wSnapType = {};
    move.Run();

    // If the selection cannot snap where it now floats, the step recorded above is undone and then
    // dropped, so the failed move leaves no undo step behind.
    if (resnaps && !TestSnapSelection(view)) {
        PerformUndo(false);
        DiscardUndo();
        InvalidateChartRect(view);
        return;
    }
    if (resnaps) ResnapSelection(view, false, true);
    UpdateChartPanes(GetChartWindow(*chart));
    // The question is left out when the selection has just been snapped again.
    if (!resnaps) OfferResnap(view);
}

} // namespace luma
