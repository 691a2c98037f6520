// How the kind of chart and a shape's snap word shape the dragging of that one shape.
#include "chart/tools/move_rules.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_hit.h"
#include "chart/select/snap_commands.h"
#include "chart/view/pane.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Derives from the template kind, the shape's snap word and the cells it covers how a single
// dragged shape may move and where it lands. Small predicates combine these facts, and the
// exported functions answer the drag's questions with them: whether the shape centres on the
// pointer or steps by cells, which axis is fixed, which rectangle it would fill and which snap
// word it has after the drop. Nothing is kept between calls.
constexpr int kChecklistRowsPerEntry = 3;
/// The outline of a new ring of a target while the pointer is outside all rings.
constexpr int kLooseRingSize = 320;
constexpr SnapType kTextBoxSnap{.left = SideMode::Position, .top = SideMode::Position};

bool IsKind(const Chart& chart, TemplateKind kind) {
    return chart.descTemplate->bKind == kind;
}

bool FillsAnAxis(SnapType snap) {
    return BothSidesAre(snap, Axis::X, SideMode::GridLine) || BothSidesAre(snap, Axis::Y, SideMode::GridLine);
}

// The word alone is not enough; it means a bar just in a bar chart.
bool IsBar(const Chart& chart, SnapType snap) {
    return IsKind(chart, TemplateKind::Bar) && IsBarWord(snap);
}

bool IsTrapezoid(const Chart& chart, const ChartObject& shape) {
    return GetObjectShapeFlags(chart, shape).Has(ShapeFlag::Trapezoid);
}

bool IsPyramidLayer(const Chart& chart, const ChartObject& shape) {
    return IsKind(chart, TemplateKind::Pyramid) && IsTrapezoid(chart, shape);
}

bool IsInOneCell(const Shape& shape) {
    return shape.rcCells.Size() == SIZE{1, 1};
}

// The column step must be even, which zero also satisfies, and the row step must not be zero. The
// two axes differ: both x sides must be on grid lines, while in y the top must be and the bottom
// merely not floating.
bool IsSingleCellCentredMove(const Template& grid, const Shape& shape) {
    const SnapType snap = shape.wSnapType;
    const bool held = BothSidesAre(snap, Axis::X, SideMode::GridLine) ||
                      (snap.top == SideMode::GridLine && snap.bottom != SideMode::Floating);
    return grid.nColSnapStep % 2 == 0 && grid.nRowSnapStep != 0 && held && IsInOneCell(shape);
}

// Compares the shape with the first cell it covers; being larger in one direction is enough.
bool SpansLargerCells(const Template& grid, const ChartObject& shape) {
    const RECT first = grid.SpanRect(RectAt(shape.shape.rcCells.TopLeft(), {1, 1}));
    return first.Width() < shape.rcBounds.Width() || first.Height() < shape.rcBounds.Height();
}

/// Sets the shape's left and right to the pyramid's width at the far boundary of its rows.
void GetPyramidShapeExtent(const Template& tmpl, ChartObject& shape) {
    const int halfWidth = GetPyramidHalfWidth(tmpl, tmpl.Y(shape.shape.rcCells.bottom));
    shape.rcBounds.left = tmpl.X(0) - halfWidth;
    shape.rcBounds.right = tmpl.X(0) + halfWidth;
}

RECT LayerInCell(const Template& grid, const CellHit& hit, const ChartObject& shape, int height) {
    // A throwaway object that carries the hit cells, so that GetPyramidShapeExtent can work out
    // the width there without touching the dragged shape.
    ChartObject layer;
    layer.shape.rcCells = hit.span;
    GetPyramidShapeExtent(grid, layer);
    const bool tall = shape.shape.rcCells.Height() > 1;
    // Left and right are real positions, but vertically the rectangle starts at 0 and tells just
    // the height. A layer of several rows keeps its own height.
    return {layer.rcBounds.left, 0, layer.rcBounds.right, tall ? height : std::abs(hit.rect.Height())};
}

} // namespace

bool IsBarWord(SnapType snap) {
    // The right side is not looked at.
    return snap.left == SideMode::CentreOnGrid && snap.top == SideMode::Position && snap.bottom == SideMode::GridLine;
}

RECT BarInCell(const RECT& cell, int width, int top) {
    // Keeps the bar at least kMinShapeSize high: in a cell whose bottom is 1000, a pointer at 1200
    // gives a top of 1000 less that minimum.
    RECT bar{cell.left, std::min(top, cell.bottom - kMinShapeSize), cell.right, cell.bottom};
    CenterSpan(bar, width, true);
    return bar;
}

bool CentresOnPointer(const Chart& chart, const ChartObject& object, bool isNew) {
    const Shape& shape = object.shape;
    // An entry that is one column wide and two rows high is treated like a shape in a single cell.
    const bool checklistEntry =
        IsKind(chart, TemplateKind::Checklist) && FillsCells(shape.wSnapType) && shape.rcCells.Size() == SIZE{1, 2};
    return (IsInOneCell(shape) || checklistEntry) &&
           (FillsAnAxis(shape.wSnapType) || IsPyramidLayer(chart, object) || (isNew && IsBar(chart, shape.wSnapType)));
}

bool SnapsToWholeCells(const Chart& chart, const ChartObject& object) {
    const Template& grid = *chart.descTemplate;
    const Shape& shape = object.shape;
    if (!chart.settings.SnapsToGrid() || !grid.IsLinear() || IsTrapezoid(chart, object)) return false;
    if (!FillsAnAxis(shape.wSnapType)) return false;
    // A shape over several cells must fill them and be no larger than the first of them.
    return IsInOneCell(shape) || (FillsCells(shape.wSnapType) && !SpansLargerCells(grid, object));
}

bool StepsOverGaps(const Chart& chart) {
    return chart.descTemplate->nColSnapStep == 2 && chart.descTemplate->nRowSnapStep == 2;
}

DragFixed FixedAxisOfNewShape(const Chart& chart, const ChartObject& shape) {
    if (IsKind(chart, TemplateKind::Target) && FillsCells(shape.shape.wSnapType)) return DragFixed::Horizontally;
    return IsBar(chart, shape.shape.wSnapType) ? DragFixed::Vertically : DragFixed::No;
}

bool IsLowerChecklistRow(const Chart& chart, const GridPos& pos) {
    // With three rows to an entry, these are rows 2, 5, 8 and so on, in the odd columns.
    return IsKind(chart, TemplateKind::Checklist) && pos.col % 2 == 1 && pos.row % kChecklistRowsPerEntry == 2;
}

void KeepToChecklistEntries(const Chart& chart, SnapType snap, POINT& cellSteps) {
    if (!IsKind(chart, TemplateKind::Checklist) || !FillsCells(snap)) return;
    // Adding 3 and taking the remainder again makes it non-negative for upward moves too. A step
    // of 4 becomes 3 and -2 becomes -3, while 2 stays.
    if ((cellSteps.y % kChecklistRowsPerEntry + kChecklistRowsPerEntry) % kChecklistRowsPerEntry == 1) --cellSteps.y;
}

std::optional<RECT> CellsToFill(HWND view, const ChartObject& shape, const RECT& bounds, POINT pointer,
                                bool centredOnPointer, bool isNew) {
    const Chart& chart = *GetWindowChart(view);
    const Template& grid = *chart.descTemplate;
    const SnapType snap = shape.shape.wSnapType;
    // An empty result proposes no cell. Lists get none, nor do bars that are already in the chart.
    if (grid.IsList() || (IsKind(chart, TemplateKind::Bar) && !isNew)) return {};
    if (!centredOnPointer && !IsSingleCellCentredMove(grid, shape.shape)) return {};

    const CellHit hit = FindCellAtPoint(view, pointer, &bounds, snap);
    const bool inCell = hit.InGrid() && hit.TakesShapes();
    if (IsKind(chart, TemplateKind::Target) && FillsCells(snap)) {
        if (inCell) return GetCellSpanBounds(view, hit.span);
        // A ring outside the target still gets an outline, centred on the pointer: at (1000, 1000)
        // it runs from 840 to 1160 both ways.
        return Inflated(RectAt(pointer, {}), kLooseRingSize / 2, kLooseRingSize / 2);
    }
    if (!inCell) return {};
    // The pointer's height sets the top of the bar, while its foot stays on the cell's bottom.
    if (IsBar(chart, snap)) return BarInCell(hit.rect, bounds.Width(), pointer.y);
    return grid.IsPyramid() ? LayerInCell(grid, hit, shape, bounds.Height()) : hit.rect;
}

std::optional<SnapType> SnapAfterDrop(HWND view, const ChartObject& shape, POINT pointer, const RECT& outline,
                                      bool onLine) {
    const Chart& chart = *GetWindowChart(view);
    const Template& grid = *chart.descTemplate;
    const SnapType snap = shape.shape.wSnapType;
    // On a line this is a default snap word, not the empty result that the returns further down
    // give.
    if (shape.IsTextObject()) return onLine ? SnapType{} : kTextBoxSnap;
    if (snap.IsFloating() || HasPositionedSide(snap)) return snap;
    if (const CellHit hit = FindCellAtPoint(view, pointer); hit.InGrid() && hit.TakesShapes()) return snap;

    // Returns no snap word at all, which the caller must tell apart from a floating one.
    if (!IsAnySelectedShapeSnapped(chart) || IsPyramidLayer(chart, shape)) return {};
    // True once the outline reaches past the grid's origin on both axes; its far limits are not
    // tested.
    const bool reachesGrid = outline.right >= grid.X(0) && outline.bottom >= grid.Y(0);
    if (grid.IsLinear() && reachesGrid) return {};
    // Clear of the grid, or on a template that is not linear, the shape comes loose on all sides.
    return WithAllSides(snap, SideMode::Floating);
}

} // namespace luma
