// The classes of a template's columns, rows and cells.
#include "layout/template/template.h"

#include <algorithm>

#include "layout/template/axis_access.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {

int GridAxis::ClassOf(int cell) const {
    // Cells are counted from 1; anything lower is treated as the first cell.
    cell = std::max(cell, 1);
    if (cell <= nHead && nHeadClasses > 0) return (cell - 1) % nHeadClasses;
    // With one heading cell, one heading class and three classes in all, cells 1 to 5 get classes
    // 0, 1, 2, 1, 2. There must be at least one class after the heading classes, or the period is
    // 0.
    return nHeadClasses + std::max(cell - nHead - 1, 0) % BodyPeriod();
}

int GridAxis::Bound(int index) const {
    // The axis needs at least one boundary, since an empty one leaves no valid index to clamp to.
    return bounds[std::clamp(index, 0, BoundCount() - 1)];
}

GridAxis Template::Along(Axis axis) const {
    if (axis == Axis::X)
        return {dwFlags.ColumnStyle(), colClasses, nHeadColClasses, nHeadCols, nColSnapStep, nColFine, lpxBounds};
    return {dwFlags.RowStyle(), rowClasses, nHeadRowClasses, nHeadRows, nRowSnapStep, nRowFine, lpyBounds};
}

RECT Template::SpanRect(const RECT& span) const {
    return {X(span.left), Y(span.top), X(span.right), Y(span.bottom)};
}

const CellClass& Template::ClassPair(int columnClass, int rowClass) const {
    return lpCellClasses[columnClass + rowClass * nColClasses()];
}

const CellClass& Template::Cell(int column, int row) const {
    return ClassPair(GetColumnClass(*this, column), GetRowClass(*this, row));
}

bool Template::CornersTakeShapes(const RECT& span) const {
    // A span holds boundary indices, so its first cell is left + 1 and its last is right: 2 to 5
    // covers columns 3 to 5. Cells between the corners are not looked at.
    return Cell(span.left + 1, span.top + 1).TakesShapes() && Cell(span.right, span.top + 1).TakesShapes() &&
           Cell(span.left + 1, span.bottom).TakesShapes() && Cell(span.right, span.bottom).TakesShapes();
}

int Template::MergedNeighbours(int column, int row, CellFlag direction) const {
    const POINT step = direction == CellFlag::MergesLeft    ? POINT{-1, 0}
                       : direction == CellFlag::MergesRight ? POINT{1, 0}
                       : direction == CellFlag::MergesUp    ? POINT{0, -1}
                                                            : POINT{0, 1};
    const RECT classes{0, 0, nColClasses(), nRowClasses()};
    int count = 0;
    // The walk goes over classes, not cells, and ends at the edge of the class table, so a merge
    // does not run on into the next repeat. If classes 0 and 1 of three merge right, class 0
    // counts 2 neighbours and class 1 counts 1.
    for (POINT at{GetColumnClass(*this, column), GetRowClass(*this, row)};
         PtInRect(classes, at + step) && ClassPair(at.x, at.y).flags.Has(direction); at += step)
        ++count;
    return count;
}

void Template::FillDefaultBounds(Axis axis, int first) {
    const GridAxis along = Along(axis);
    std::vector<int>& bounds = Bounds(axis);
    // Boundaries of an inverted pyramid run downwards in value. Their direction can be read only
    // if boundary 1 is among those being kept.
    const int sign = IsPyramid() && first > 1 && bounds[1] < bounds[0] ? -1 : 1;
    // Each boundary builds on the one before, so the order matters. Boundary 0 is never written:
    // from 0, sizes 100 and 40 give 100 and 140.
    for (int i = std::max(first, 1); i < along.BoundCount(); ++i)
        bounds[i] =
            std::clamp(bounds[i - 1] + sign * along.classes[along.ClassOf(i)].defaultSize, -kGridLimit, kGridLimit);
}

void Template::KeepRingsRound(Axis changed) {
    const std::vector<int>& radii = Bounds(changed);
    std::vector<int>& others = Bounds(OtherAxis(changed));
    // Only the distances from the centre are copied, so each axis keeps its own centre: radii from
    // 100 to 250 turn a centre of 300 into 450.
    for (std::size_t i = 1; i < std::min(radii.size(), others.size()); ++i)
        others[i] = std::min(others[0] + radii[i] - radii[0], kGridLimit);
}

void Template::FitChecklistRows() {
    // The count is taken before resizing, so that rows already there keep their sizes and just the
    // added ones get defaults.
    const int oldCount = nRowBounds();
    const int period = nRowClasses() - nHeadRowClasses;
    lpyBounds.resize(nHeadRows + (kChecklistRowBounds - nHeadRows) / period * period);
    FillDefaultBounds(Axis::Y, oldCount);
}

int GetColumnClass(const Template& tmpl, int column) {
    return tmpl.Along(Axis::X).ClassOf(column);
}

int GetRowClass(const Template& tmpl, int row) {
    return tmpl.Along(Axis::Y).ClassOf(row);
}

void ExpandSpanOverMergedCells(const Template& tmpl, RECT& span) {
    // All four sides are worked out from the old span before it is replaced. The low sides grow
    // from the top left cell, the high sides from the bottom right one.
    span = {span.left - tmpl.MergedNeighbours(span.left + 1, span.top + 1, CellFlag::MergesLeft),
            span.top - tmpl.MergedNeighbours(span.left + 1, span.top + 1, CellFlag::MergesUp),
            span.right + tmpl.MergedNeighbours(span.right, span.bottom, CellFlag::MergesRight),
            span.bottom + tmpl.MergedNeighbours(span.right, span.bottom, CellFlag::MergesDown)};
}

RECT GetCellRangeOfRect(const Template& tmpl, const RECT& rect) {
    RECT range;
    for (const Axis axis : kBothAxes) {
        const GridAxis along = tmpl.Along(axis);
        int i = 0;
        // Boundaries must ascend. With 0, 100, 200, 300, a rectangle from 120 to 180 gives 1 and
        // 2; one that ends exactly on 200 also stops at 2.
        for (; i < along.BoundCount() && along.bounds[i] < High(rect, axis); ++i)
            if (along.bounds[i] <= Low(rect, axis)) Low(range, axis) = i;
        // A rectangle that reaches past the grid is cut off at the last boundary.
        High(range, axis) = std::min(i, along.CellCount());
    }
    return range;
}

int ScaleToFineSteps(int coordinate, int boundA, int boundB, int steps, bool fromLow) {
    // The boundaries may come in either order, as they do on an inverted pyramid.
    const auto [low, high] = std::minmax(boundA, boundB);
    const std::int64_t size = high - low;
    if (size == 0) return 0;
    const std::int64_t distance = fromLow ? coordinate - low : high - coordinate;
    // Adding half the size before the division rounds to the nearest step: 140 in a cell of 300
    // with 10 steps is (300 + 2800) / 600 = 5.
    return Clamp16((size + 2 * distance * steps) / (2 * size));
}

} // namespace luma
