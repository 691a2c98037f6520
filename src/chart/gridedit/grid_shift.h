// Moves a chart's objects by whole cells along one axis, for the commands that insert and delete.
#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::RECT, platform::StringId;

struct Chart;
struct ChartObject;

/// A run of columns or rows.
struct CellRun {
    int start = 0; ///< Its first boundary.
    int count = 0;

    [[nodiscard]] int End() const { return start + count; }
};

/// The selected area, widened to whole cycles of the heading classes and of the body classes.
struct InsertSpans {
    CellRun heading;
    CellRun body;

    [[nodiscard]] int Count() const { return heading.count + body.count; }
};

[[nodiscard]] InsertSpans GetInsertSpans(const GridAxis& grid, int first, int last);

/// A shape that the grid holds. The cell span of a floating one says nothing about where it is.
[[nodiscard]] bool IsGridShape(const ChartObject& object);
[[nodiscard]] std::vector<ChartObject*> ShapesInCells(const Chart& chart, const RECT& cells);

/// Warns that these shapes, if there are any, will be deleted. False when the user cancels.
[[nodiscard]] bool ConfirmShapesInCells(HWND view, const std::vector<ChartObject*>& doomed);
/// Deletes the objects with the lines attached to them, recording no undo step.
void DeleteObjects(HWND view, const std::vector<ChartObject*>& doomed);

/// Shows a message about a limit, which it may name with "%u".
void ReportGridLimit(HWND view, StringId message, int limit = 0);

class GridShift {
public:
    GridShift(Chart& chart, Axis axis);

    /// Moves the two edges of a shape's span. When `carry` is set, what hangs on the shape moves as far as its far
    /// edge.
    void MoveShape(ChartObject& shape, int lowBy, int highBy, bool carry = true);
    /// Moves the free ends of the lines; `by` gives the cells for an end in the cell that starts at a boundary.
    void MoveLineEnds(const std::function<int(int boundary)>& by);
    /// Keeps the shapes that are moved on their side of the boundary that ends the headings.
    void KeepZonesApart() { m_keepZones = true; }

    /// Moves what is carried and lays the chart out again. When something has left the grid it takes the whole edit
    /// back through its undo step instead, and answers false.
    [[nodiscard]] bool Finish();

private:
    void MarkConnectedShapes(ChartObject& root, int by);
    void MoveLine(ChartObject& line, const std::function<int(int)>& by);

    Chart& m_chart;
    Axis m_axis;
    std::unordered_map<const ChartObject*, int> m_carried;
    std::unordered_set<const ChartObject*> m_moved;
    bool m_keepZones = false;
    bool m_failed = false;
};

} // namespace luma
