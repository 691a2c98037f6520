// Finds the cells, the placeholder or the snapped shape under a point, on any kind of template.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

using platform::Flags, platform::HWND, platform::POINT, platform::RECT, platform::WORD;

struct ChartObject;

enum class GridHit : WORD { Row = 1, Column = 2, TakesShapes = 4, Heading = 8 };
using GridHitStatus = Flags<GridHit>;

struct CellHit {
    GridHitStatus status;
    bool evaluated = false; ///< false off the grid: then `rect` and `fine` say nothing
    RECT rect{};            ///< the span's boundaries in chart units; empty on a placeholder ring
    RECT span{0, 0, 1, 1};
    RECT fine{};
    SnapType snap; ///< the given word; floating on all sides when not evaluated

    [[nodiscard]] bool InGrid() const { return status.Has(GridHit::Column) && status.Has(GridHit::Row); }
    [[nodiscard]] bool TakesShapes() const { return status.Has(GridHit::TakesShapes); }
};

/// The snap word decides which fine positions are measured; `shapeRect` gives the size for the far sides.
[[nodiscard]] CellHit FindCellAtPoint(HWND view, POINT point, const RECT* shapeRect = nullptr, SnapType snap = {});

/// FindCellAtPoint with a shape's bounds and snap word, whose span, fine positions and word go back into the shape.
CellHit AssignCellAtPoint(HWND view, POINT point, ChartObject& shape);

/// The frontmost shape that sits in the cells under the point, or null.
[[nodiscard]] ChartObject* FindSnappedShapeAtCell(HWND view, POINT point);

} // namespace luma
