// From a shape's cells, fine positions and snap word to its rectangle, and back.
#include "chart/placement/cell_placement.h"

#include <algorithm>

#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/grid_snap.h"
#include "chart/model/rects.h"
#include "chart/placement/resnap.h"
#include "chart/view/chart_template.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "render/metafile/metafile_bounds.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_area.h"

using namespace platform;

namespace luma {
namespace {

/// Where the grid puts the sides of one shape.
class CellLayout {
public:
    // Copies the shape's placement but only refers to the template, which must outlive the layout.
    CellLayout(const Template& tmpl, const Shape& shape)
        : m_tmpl(tmpl), m_cells(shape.rcCells), m_fine(shape.finePos), m_snap(shape.wSnapType) {}

    /// Floating sides stay where `rect` has them, or `size` away from the side that is tied.
    RECT Place(RECT rect, SIZE size) const {
        // X has to come first: for a ring or a list it may fill the whole rectangle, and would
        // overwrite what Y had placed.
        PlaceAxis(rect, Axis::X, size.cx);
        PlaceAxis(rect, Axis::Y, size.cy);
        return rect;
    }

private:
    // Places the low side, then the high one. A tied side takes its edge from the grid, and a
    // floating partner follows at the given length; when both are tied to their own edges, the
    // length plays no part.
    void PlaceAxis(RECT& rect, Axis axis, int length) const {
        const SideMode lowMode = LowSide(m_snap, axis);
        if (lowMode == SideMode::GridLine && m_tmpl.Along(axis).style != AxisStyle::Linear) {
            // Nothing is left for Y here, because the X pass has already set all four sides of a
            // ring or list cell.
            if (axis == Axis::X) FillRoundCell(rect);
        } else if (const std::optional<int> low = LowEdge(axis, length)) {
            Low(rect, axis) = *low;
            // A low edge of 100 and a length of 40 put the high edge at 140.
            if (IsCentred(lowMode) || HighSide(m_snap, axis) == SideMode::Floating) High(rect, axis) = *low + length;
        }
        if (const std::optional<int> high = HighEdge(axis)) {
            High(rect, axis) = *high;
            if (lowMode == SideMode::Floating) Low(rect, axis) = *high - length;
        }
    }

    void FillRoundCell(RECT& rect) const {
        if (m_tmpl.IsPyramid()) {
            // The width is taken at the lower boundary of the shape's cells and centred on X(0).
            // Top and bottom are left to the Y pass.
            const int halfWidth = GetPyramidHalfWidth(m_tmpl, m_tmpl.Y(m_cells.bottom));
            rect.left = m_tmpl.X(0) - halfWidth;
            rect.right = m_tmpl.X(0) + halfWidth;
        } else {
            rect = m_tmpl.IsList() ? GetPlaceholderRect(m_tmpl, m_cells.left, m_cells.top)
                                   : GetRingRect(m_tmpl, m_cells.right);
        }
    }

    // No value means a floating side, which PlaceAxis leaves alone or derives from the high edge.
    std::optional<int> LowEdge(Axis axis, int length) const {
        switch (LowSide(m_snap, axis)) {
        case SideMode::GridLine: return m_tmpl.Along(axis).Bound(Low(m_cells, axis));
        case SideMode::Position: return LowPosition(axis);
        // Only the low edge is rounded. With centre 100 and length 41 it is 80, and PlaceAxis adds
        // the full 41 to reach 121.
        case SideMode::CentreOnGrid: return CellCentre(axis) - length / 2;
        case SideMode::CentreAtPosition: return LowPosition(axis) - length / 2;
        default: return std::nullopt;
        }
    }

    std::optional<int> HighEdge(Axis axis) const {
        const GridAxis along = m_tmpl.Along(axis);
        const int cell = High(m_cells, axis);
        const SideMode mode = HighSide(m_snap, axis);
        // On a round axis there is no single boundary to return; FillRoundCell gives the edge
        // instead.
        if (mode == SideMode::GridLine && along.style == AxisStyle::Linear) return along.Bound(cell);
        if (mode != SideMode::Position) return std::nullopt;
        if (m_tmpl.IsList()) {
            // High fine positions count back from the far side, but the conversion wants steps
            // from the near one: 3 of 10 becomes 7.
            const POINT fromLow = POINT{m_tmpl.nColFine, m_tmpl.nRowFine} - m_fine.BottomRight();
            const POINT corner = PlaceholderFineToPoint(m_tmpl, m_cells, fromLow);
            return Coord(corner, axis);
        }
        // With boundaries 300 and 400, ten steps to a cell and a fine position of 2, the edge is
        // 380.
        return along.Bound(cell) - FineDistance(along, cell, High(m_fine, axis));
    }

    int CellCentre(Axis axis) const {
        if (!m_tmpl.IsList()) return Middle(m_tmpl.SpanRect(m_cells), axis);
        const POINT centre = GetPlaceholderCentre(m_tmpl, m_cells.left, m_cells.top);
        return Coord(centre, axis);
    }

    int LowPosition(Axis axis) const {
        // In rings and lists both fine coordinates together determine the point, so it is computed
        // whole and one coordinate picked out.
        if (m_tmpl.IsRadial() || m_tmpl.IsList()) {
            const POINT point = m_tmpl.IsList() ? PlaceholderFineToPoint(m_tmpl, m_cells, m_fine.TopLeft())
                                                : RadialFineToPoint(m_tmpl, m_cells.left, m_fine.TopLeft());
            return Coord(point, axis);
        }
        const GridAxis along = m_tmpl.Along(axis);
        // The low cell value is a boundary index, so the cell that starts there has the next
        // number.
        return along.Bound(Low(m_cells, axis)) + FineDistance(along, Low(m_cells, axis) + 1, Low(m_fine, axis));
    }

    static int FineDistance(const GridAxis& along, int cell, int steps) {
        // Multiplies before dividing to lose less: 3 of 8 steps in a cell of 100 give 37, where
        // dividing first would give 36. The product is 64-bit.
        return Clamp16(std::int64_t(along.Bound(cell) - along.Bound(cell - 1)) * steps / along.nFine);
    }

    const Template& m_tmpl;
    // Boundary indices, not cell numbers: left 2 and right 4 cover cells 3 and 4, from boundary 2
    // to boundary 4.
    RECT m_cells;
    // Steps inward from the outer boundaries: left and top from the low one, right and bottom from
    // the high one.
    RECT m_fine;
    SnapType m_snap;
};

/// The size that the shape keeps where the grid does not set it.
SIZE OwnSize(const Chart& chart, const ChartObject& shape) {
    const SIZE size = shape.rcBounds.Size();
    // A text object keeps its exact size, even below the minimum.
    if (shape.IsTextObject()) return size;
    const ShapeDef* def = FindShapeDef(chart, shape);
    if (!def || !def->flags.Has(ShapeFlag::KeepAspect))
        return {std::max(size.cx, kMinShapeSize), std::max(size.cy, kMinShapeSize)};
    // Without a picture there is no aspect to fit to.
    if (def->metafile.empty()) return size;
    const POINT box = GetMetafileBoxSize(def->metafile);
    return FitSizeToAspect(size, {box.x, box.y});
}

// Widens a too short axis by moving a side tied to a fine position. Sides on grid lines stay put,
// so a shape between two close grid lines remains small.
void KeepMinimumSize(RECT& rect, SnapType snap) {
    for (const Axis axis : kBothAxes) {
        if (Length(rect, axis) >= kMinShapeSize) continue;
        if (LowSide(snap, axis) == SideMode::Position && HighSide(snap, axis) == SideMode::GridLine)
            Low(rect, axis) = High(rect, axis) - kMinShapeSize;
        else if (HighSide(snap, axis) == SideMode::Position)
            High(rect, axis) = Low(rect, axis) + kMinShapeSize;
    }
}

RECT BoundsInCells(const Chart& chart, const ChartObject& object) {
    const POINT shift = StackShift(object.shape.bDepth);
    RECT rect =
        CellLayout(*chart.descTemplate, object.shape).Place(Moved(object.rcBounds, -shift), OwnSize(chart, object));
    // Must precede the minimum check, which would take the negative length of swapped edges for a
    // short one.
    if (IsInvertedPyramid(chart)) rect = CopyNormalizedRect(rect);
    KeepMinimumSize(rect, object.shape.wSnapType);
    rect = Moved(rect, shift);
    return {Clamp16(rect.left), Clamp16(rect.top), Clamp16(rect.right), Clamp16(rect.bottom)};
}

/// The first cell from `first` on that holds the coordinate, its far boundary included.
std::optional<int> CellReaching(const GridAxis& along, int coordinate, int first) {
    // Both ends count, so a shared boundary goes to the earlier cell allowed: with bounds 0, 100,
    // 200, coordinate 100 gives cell 1, or cell 2 when first is 2.
    for (int cell = std::max(first, 1); cell <= along.CellCount(); ++cell)
        if (along.bounds[cell - 1] <= coordinate && coordinate <= along.bounds[cell]) return cell;
    return std::nullopt;
}

void TieSidesToPositions(const GridAxis& along, Axis axis, const RECT& bounds, Shape& shape) {
    const auto tie = [&](int coordinate, int first, bool low) {
        const std::optional<int> cell = CellReaching(along, coordinate, first);
        // Beyond the grid the side keeps the mode it had, and the nearest end cell is recorded.
        if (!cell) return coordinate < along.bounds.front() ? 1 : along.CellCount();
        (low ? LowSide(shape.wSnapType, axis) : HighSide(shape.wSnapType, axis)) = SideMode::Position;
        (low ? Low(shape.finePos, axis) : High(shape.finePos, axis)) =
            ScaleToFineSteps(coordinate, along.Bound(*cell - 1), along.Bound(*cell), along.nFine, low);
        return *cell;
    };
    // Turns the cell number into a boundary index. This comes first because the high side is
    // searched from it. With bounds 0, 100, 200, 300, a shape from 120 to 250 gets 1 and 3.
    Low(shape.rcCells, axis) = tie(Low(bounds, axis), 1, true) - 1;
    High(shape.rcCells, axis) = tie(High(bounds, axis), Low(shape.rcCells, axis), false);
}

/// Moves the boundaries from `first` on, so that the cell before them grows.
bool GrowGrid(Template& tmpl, Axis axis, int first, int growth) {
    // The grid never shrinks here, and a list can grow along X only.
    if (growth < 1 || !(tmpl.IsLinear() || (tmpl.IsList() && axis == Axis::X))) return false;
    std::vector<int>& bounds = tmpl.Bounds(axis);
    // Shifting all later boundaries alike keeps the later cells' sizes up to kGridLimit. Bounds 0,
    // 100, 200, 300 with first 2 and growth 50 become 0, 100, 250, 350. Boundary 0 never moves.
    for (int i = std::max(first, 1); i < std::ssize(bounds); ++i) bounds[i] = std::min(bounds[i] + growth, kGridLimit);
    // The ring points depend on the boundaries just moved.
    if (tmpl.IsList()) BuildRingPointTable(tmpl);
    return true;
}

// Chooses the edge that gives way: both around the middle for a centred or fully floating shape,
// otherwise the one that is not held.
void ResizeAxis(const GridAxis& along, Axis axis, SnapType snap, RECT& bounds, int length) {
    const SideMode lowMode = LowSide(snap, axis);
    const SideMode highMode = HighSide(snap, axis);
    int& low = Low(bounds, axis);
    int& high = High(bounds, axis);
    if (IsCentred(lowMode) || BothSidesAre(snap, axis, SideMode::Floating)) {
        low = Middle(bounds, axis) - length / 2;
        high = low + length;
    } else if (lowMode == SideMode::GridLine || (lowMode == SideMode::Position && highMode != SideMode::GridLine)) {
        // A positioned edge stops at the last boundary, as past it there is no cell to hold its
        // fine position.
        high = highMode == SideMode::Position ? std::min(low + length, along.bounds.back()) : low + length;
    } else {
        // Here the high side is the anchor. With high at 300, length 400 and a grid starting at 0,
        // a positioned low side stops at 0.
        low = lowMode == SideMode::Position ? std::max(high - length, along.bounds.front()) : high - length;
    }
}

} // namespace

// Keeps the side that limits the fit and shortens the other: 200 by 200 at aspect 2 to 1 gives 200
// by 100. If the shortened side falls below kMinShapeSize, it is raised to that and the other side
// follows, which may exceed the given size.
SIZE FitSizeToAspect(SIZE size, SIZE aspect) {
    // Boxes may have negative or zero sides; this keeps the divisors positive.
    const std::int64_t boxWidth = std::max(std::abs(aspect.cx), 1);
    const std::int64_t boxHeight = std::max(std::abs(aspect.cy), 1);
    // Adding half the divisor rounds to the nearest unit.
    const auto heightFor = [&](int width) { return Clamp16((width * boxHeight + boxWidth / 2) / boxWidth); };
    const auto widthFor = [&](int height) { return Clamp16((height * boxWidth + boxHeight / 2) / boxHeight); };
    const int width = std::abs(size.cx);
    const int height = std::abs(size.cy);

    // Cross products compare the ratios exactly, without division. A size that already fits is
    // returned untouched, signs included.
    if (width * boxHeight == height * boxWidth) return size;
    if (width * boxHeight < height * boxWidth)
        return heightFor(width) >= kMinShapeSize ? SIZE{width, heightFor(width)}
                                                 : SIZE{widthFor(kMinShapeSize), kMinShapeSize};
    return widthFor(height) >= kMinShapeSize ? SIZE{widthFor(height), height}
                                             : SIZE{kMinShapeSize, heightFor(kMinShapeSize)};
}

void RefitShapeText(HWND view, ChartObject& shape) {
    const Chart* chart = GetWindowChart(view);
    const RECT rect = shape.shape.rcText = chart ? GetObjectTextRect(*chart, shape) : RECT{};
    if (!shape.lpEditor) return;
    // A text that sizes itself must take this frame all the same.
    const TextLayoutWord layout = shape.lpEditor->layout;
    TextLayoutWord fixed = layout;
    fixed.Clear(kTextAutoSizeBits);
    SetRichTextLayout(*shape.lpEditor, fixed, rect.Width(), rect.Height());
    // Puts the self-sizing bits back, so that they apply again to later layouts.
    shape.lpEditor->layout = layout;
}

bool PlaceShapeInCell(HWND view, ChartObject& shape) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return false;
    // Lines have no cells; they count as success and are left alone.
    if (!shape.IsShape()) return true;
    shape.rcBounds = BoundsInCells(*chart, shape);
    RefitShapeText(view, shape);
    return true;
}

RECT GetCellSpanBounds(HWND view, const RECT& span) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return {};
    // A temporary that never enters the chart. With all sides on grid lines, its bounds come from
    // the grid and not from its own size.
    ChartObject filler;
    filler.shape.rcCells = span;
    filler.shape.wSnapType = kSnapToGridLines;
    return BoundsInCells(*chart, filler);
}

void ComputeShapeCellSpan(HWND view, ChartObject& shape) {
    const Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    const Template* tmpl = GetChartTemplate(*chart);
    // The fallback for what follows: on a grid that is not linear, or for a shape wholly outside,
    // the sides remain floating and the span is the first cell.
    shape.shape.wSnapType.SetAllSides(SideMode::Floating);
    shape.shape.rcCells = {0, 0, 1, 1};
    if (!tmpl->IsLinear()) return;

    const RECT& bounds = shape.rcBounds;
    const bool outside = bounds.left > tmpl->lpxBounds.back() || bounds.top > tmpl->lpyBounds.back() ||
                         bounds.right < tmpl->X(0) || bounds.bottom < tmpl->Y(0);
    for (const Axis axis : kBothAxes)
        if (!outside) TieSidesToPositions(tmpl->Along(axis), axis, bounds, shape.shape);
    // Moves the tied sides onto the fine steps just recorded, so the bounds agree with the stored
    // placement.
    PlaceShapeInCell(view, shape);
}

void ResizeSnappedShape(HWND view, ChartObject& shape, SIZE size) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    Template* tmpl = GetChartTemplate(*chart);
    // GrowGrid ignores Y for a list, so a greater height has to be asked for as width.
    if (tmpl->IsList()) size.cx = std::max(size.cx, size.cy);

    bool edgeMoved = false;
    bool gridGrew = false;
    for (const Axis axis : kBothAxes) {
        const int length = axis == Axis::X ? size.cx : size.cy;
        if (BothSidesAre(shape.shape.wSnapType, axis, SideMode::GridLine)) {
            // A shape held by grid lines on both sides can only get larger if its last cell does;
            // a smaller length changes nothing.
            gridGrew |= GrowGrid(*tmpl, axis, High(shape.shape.rcCells, axis), length - Length(shape.rcBounds, axis));
        } else {
            ResizeAxis(tmpl->Along(axis), axis, shape.shape.wSnapType, shape.rcBounds, length);
            edgeMoved = true;
        }
    }
    // A shape that spans several cells would lose all but the first by being looked up again.
    if (edgeMoved && HasPositionedSide(shape.shape.wSnapType)) RespanShape(view, shape);
    // Comes after the bounds and the span have settled, since the text frame is worked out from
    // the shape.
    RefitShapeText(view, shape);
    // Once for both axes, as moved boundaries concern the whole chart and not just this shape.
    if (gridGrew) RefreshChartAndRulers(RulerRefresh::Both);
}

} // namespace luma
