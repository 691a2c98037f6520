// Conversions between chart points and positions on a linear grid, and snapping points to it.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;

/// How a dragged point is pulled to the grid on one axis. The first five equal the side modes of a SnapType.
enum class DragSnapMode {
    Free = 0,
    GridLine = 1, ///< in snap steps from the anchor
    Position = 2,
    CentreOnGrid = 3, ///< in snap steps from the anchor
    CentreAtPosition = 4,
    NearestLine = 5,
    CellCentre = 6,
};

struct GridLookup {
    bool inside = true; ///< on both axes; also true, with a zero position, when the grid is not linear
    GridPos pos{};      ///< index 0 on an axis where the point is off the grid
    RECT cell{};
    POINT point{};
};

struct SnappedPoint {
    GridPos pos{};     ///< index 0 on an axis that did not snap
    POINT point{};     ///< on the grid
    POINT nearPoint{}; ///< on the grid only along the axes where that is close to the pointer
};

/// Writes the axes whose index lies on the grid and leaves the others; true when both were written.
bool GridToPoint(const Chart& chart, const GridPos& pos, POINT& point);

/// The result's point lies at the given Q15 fractions of the cell found.
[[nodiscard]] GridLookup PointToGrid(const Chart& chart, POINT point, int xFraction = 0, int yFraction = 0);

/// The result's position and point are rounded to fine steps while the chart snaps to its grid.
[[nodiscard]] GridLookup PointToGridFine(const Chart& chart, POINT point);

/// With a shape rectangle, a point that snaps to a grid line becomes the centre of that shape with its edge on the
/// line.
[[nodiscard]] SnappedPoint SnapPointToGrid(const Chart& chart, POINT point, const GridPos& anchor, DragSnapMode xMode,
                                           DragSnapMode yMode, const RECT* shape = nullptr);

/// As SnapPointToGrid, for the pointer of a dragged shape: it never steps ahead to the next snap step.
[[nodiscard]] SnappedPoint SnapDragPointToGrid(const Chart& chart, POINT point, const GridPos& anchor, SnapType snap,
                                               DragSnapMode xMode, DragSnapMode yMode, const RECT* dragged = nullptr);

/// As GridToPoint; with `doubleRow` the row fraction spans this row and the next.
bool GridPositionToPoint(const Chart& chart, const GridPos& pos, POINT& point, bool doubleRow);

/// The nearest point between the first and last boundaries: the same point when it was inside.
[[nodiscard]] POINT ClampPointToGrid(const Chart& chart, POINT point);

/// Turns a shape's snap word into the one that keeps it where it is; false, and no change, for a shape that the grid
/// holds for good.
bool DeriveSnapType(const Chart& chart, ChartObject& shape);

} // namespace luma
