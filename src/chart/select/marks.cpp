// Marks, which address a set of objects for one operation, and the extent of the selected or marked objects.
#include "chart/select/marks.h"

#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/select/selection.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/line_chains.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// An empty optional means that no object passed the filter, which differs from an object whose
// bounds are an empty rectangle.
std::optional<RECT> UniteBounds(const Chart& chart, const std::vector<ChartObject*>& objects, BoundsOf which) {
    std::optional<RECT> bounds;
    for (const ChartObject* object : objects) {
        if (which == BoundsOf::ShapesAndPictures && object->IsLine()) continue;
        if (which == BoundsOf::FreeObjects && !IsFreeObject(chart, *object)) continue;
        bounds = UnionRectsSkipEmpty(bounds.value_or(RECT{}), object->rcBounds);
    }
    return bounds;
}

// Being centred along one axis alone is not enough; without a side on a grid line, both axes must
// be centred.
bool OccupiesCells(SnapType snap) {
    return snap.AnySideIs(SideMode::GridLine) ||
           (snap.left == SideMode::CentreOnGrid && snap.top == SideMode::CentreOnGrid);
}

/// The 0-based column or row of a line's end; one off the grid counts as the nearest.
int CellOfEnd(const GridAxis& axis, int cell, int coordinate) {
    // Stored cells count from 1, so 3 becomes 2. Zero marks an end off the grid, whose coordinate
    // then picks the first cell or, on an axis of 5 cells, cell 4.
    if (cell > 0) return cell - 1;
    return coordinate < axis.Bound(0) ? 0 : axis.CellCount() - 1;
}

RECT CellsOfLine(const Template& grid, const Line& line) {
    const auto cellOf = [&](const GridPos& pos, POINT point) {
        return POINT{CellOfEnd(grid.Along(Axis::X), pos.col, point.x),
                     CellOfEnd(grid.Along(Axis::Y), pos.row, point.y)};
    };
    // Cell spans, like a shape's, end after their last cell.
    const RECT ends = RectBetween(cellOf(line.gridStart, line.ptStart), cellOf(line.gridEnd, line.ptEnd));
    // A line from cell (1, 1) to cell (3, 1) covers {1, 1, 4, 2}. Without the added 1, a line
    // within one row would give an empty rectangle, which the union in GetSelectionGridCellRange
    // skips.
    return {ends.left, ends.top, ends.right + 1, ends.bottom + 1};
}

// An id that finds no object, or finds something other than a shape, counts as unattached.
bool IsAttachedToShape(const ChartObject& line, ObjectId id) {
    const ChartObject* object = ObjectById(line, id);
    return object && object->IsShape();
}

} // namespace

// Adds to the marks already set and clears none. AlsoLooseLines leaves out lines that are joined
// at both ends.
void MarkSelectedObjects(const Chart& chart, MarkMode mode) {
    for (ChartObject* object : chart.selection) {
        const bool loose = object->idStart == kNoObject || object->idEnd == kNoObject;
        if (!object->IsLine() || mode == MarkMode::All || (mode == MarkMode::AlsoLooseLines && loose)) {
            object->bMark = true;
        }
    }
}

void ClearChartMarks(Chart& chart) {
    ClearObjectMarks(chart);
}

void MarkChainsOfMarkedObjects(const Chart& chart) {
    std::vector<ChartObject*> marked = ChartObjects(chart);
    // The list is complete before more marks are set, so lines marked below are not used as
    // starting points themselves.
    std::erase_if(marked, [](const ChartObject* object) { return !object->bMark; });
    // With everything marked, there is nothing left to add.
    if (int(marked.size()) == chart.nObjects) return;
    for (ChartObject* object : marked) ForEachLinePart(*object, [](ChartObject& part) { return part.bMark = true; });
}

std::optional<RECT> GetSelectionBounds(const Chart& chart, BoundsOf which) {
    return UniteBounds(chart, chart.selection, which);
}

std::optional<RECT> GetMarkedObjectsBounds(HWND view, BoundsOf which) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return {};
    std::vector<ChartObject*> marked = ChartObjects(*chart);
    std::erase_if(marked, [](const ChartObject* object) { return !object->bMark; });
    auto bounds = UniteBounds(*chart, marked, which);
    // A lone horizontal or vertical line has bounds without area; one pixel more gives callers a
    // rectangle that is not empty. GetSelectionBounds does no such widening.
    if (bounds && IsRectEmpty(*bounds)) ExtendRectOnePixel(ChartDC(view), *bounds);
    return bounds;
}

RECT GetSelectionGridCellRange(const Chart& chart) {
    if (!chart.descTemplate) return {};
    RECT range;
    for (const ChartObject* object : chart.selection) {
        // Cells are already stored with an exclusive end, so they join the union unchanged. A
        // shape that occupies no cells adds nothing.
        if (object->IsShape() && OccupiesCells(object->shape.wSnapType)) {
            range = UnionRectsSkipEmpty(range, object->shape.rcCells);
        } else if (object->IsLine() &&
                   !(IsAttachedToShape(*object, object->idStart) && IsAttachedToShape(*object, object->idEnd))) {
            // Reached when at least one end is not on a shape; both ends then count towards the
            // range.
            range = UnionRectsSkipEmpty(range, CellsOfLine(*chart.descTemplate, object->line));
        }
    }
    return range;
}

// The view must have a chart. Width and height are worked out separately, so the narrowest and the
// lowest shape may be different ones.
RECT GetGroupMinimumRect(HWND view) {
    const Chart& chart = *GetWindowChart(view);
    RECT frame = GetSelectionBounds(chart).value_or(RECT{});
    SIZE smallest{kChartExtent, kChartExtent};
    for (const ChartObject* object : chart.selection) {
        if (object->IsLine()) continue;
        // Keeps a running minimum with a floor of kMinShapeSize. The floor keeps the range given
        // to clamp valid and the divisors below above zero.
        smallest.cx = std::clamp(object->rcBounds.Width(), kMinShapeSize, smallest.cx);
        smallest.cy = std::clamp(object->rcBounds.Height(), kMinShapeSize, smallest.cy);
    }
    // With a minimum size of 50, a frame 1000 wide whose narrowest shape is 200 wide shrinks to
    // 1000 * 50 / 200 = 250.
    CenterSpan(frame, MulDiv(frame.Width(), kMinShapeSize, smallest.cx), true);
    CenterSpan(frame, MulDiv(frame.Height(), kMinShapeSize, smallest.cy), false);
    ExtendRectOnePixel(ChartDC(view), frame);
    return frame;
}

} // namespace luma
