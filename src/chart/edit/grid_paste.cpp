// Places pasted objects at the selected area of a grid, or takes the paste back.
#include "chart/edit/grid_paste.h"

#include <algorithm>

#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/gridedit/grid_shift.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "layout/placement/paste_layout.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "strings/layout_placement.h"

using namespace platform;

namespace luma {
namespace {

using enum SideMode;

/// A copy that is pasted beside its source, so that both can be seen.
constexpr POINT kCopyOffset{40, 40};

/// The word that a shape from another kind of chart gets in this one.
SnapType AdaptedSnapType(const Chart& chart, const ChartObject& shape) {
    const SnapType snap = shape.shape.wSnapType;
    const SnapType floating = WithAllSides(snap, Floating);
    switch (chart.descTemplate->bKind) {
    case TemplateKind::Target: {
        // Besides shapes that fill their cells and bullets, a target chart keeps this one
        // combination of sides; everything else floats.
        const bool label = snap.left == Position && snap.top == CentreOnGrid && snap.right == Floating;
        return FillsCells(snap) || label || GetObjectShapeFlags(chart, shape).Has(ShapeFlag::Bullet) ? snap : floating;
    }
    case TemplateKind::Pyramid: return FillsCells(snap) ? snap : floating;
    case TemplateKind::Netmap:
    // Whatever was held by the grid in any way is centred here, and only floating shapes stay as
    // they are.
    case TemplateKind::CircleSpoke: return snap.IsFloating() ? snap : WithAllSides(snap, CentreOnGrid);
    case TemplateKind::Venn:
        // Being held by position on both sides of one axis is enough to make the shape float.
        return BothSidesAre(snap, Axis::X, Position) || BothSidesAre(snap, Axis::Y, Position) ? floating : snap;
    default: return snap;
    }
}

// Moves objects that are already in the chart to their new cells. Run first settles how each shape
// snaps, then shifts spans and lines, checks that the block fits, and only then places anything. A
// refusal can come at any of these stages and leaves the objects half changed, so the caller has
// to undo the paste. The source and the objects are held by reference and must outlive the
// instance.
class GridPaste {
public:
    // The chart must have a template. The area is a copy, so Run can choose another one without
    // touching the user's selection.
    GridPaste(Chart& chart, const PasteSource& source, std::span<ChartObject* const> objects)
        : m_chart(chart), m_tmpl(*chart.descTemplate), m_view(GetChartWindow(chart)), m_source(source),
          m_objects(objects), m_area(gGridSelection.IsEmpty() ? RECT{} : gGridSelection.area),
          m_shapesOnly(std::ranges::all_of(objects, &ChartObject::IsShape)) {}

    /// The message to refuse the paste with, or None.
    StringId Run(bool areaDefaulted) {
        // Checked first, because MoveLogicalSpans converts cells with this same pattern.
        if (!GridPattern{m_source.columns, m_source.rows}.IsSound()) return Str::PasteOffGrid;
        // Also fills m_snapped, on which the extent, the moves and the fit check depend.
        AdaptPastedSnapTypes();
        // Several objects would otherwise all aim at the centre, which the user did not choose.
        if (areaDefaulted && m_tmpl.GetListMode() == ListMode::CircleSpoke && m_area == kCentreArea &&
            m_objects.size() > 1)
            m_area = FindFreePlaceholderRun(m_chart, m_area, int(m_objects.size()));

        // Set before the moves, since MoveLine already uses it. A block with its corner at (300,
        // 120) and a target at (100, 50) gives (-200, -70).
        m_pointOffset = TargetPoint() - SourceCorner();
        if (m_shapesOnly)
            MoveLogicalSpans();
        else
            MoveSpans();
        if (const StringId misfit = CheckFit(); misfit != StringId::None) return misfit;
        return PlaceObjects() ? StringId::None : Str::PasteCellFull;
    }

private:
    void AdaptPastedSnapTypes() {
        for (ChartObject* object : m_objects) {
            if (!object->IsShape()) continue;
            // Without a selected area nothing may snap, so every side floats; in an area, only
            // shapes from another kind of template are adapted.
            Shape& shape = object->shape;
            if (IsRectEmpty(m_area))
                shape.wSnapType.SetAllSides(Floating);
            else if (m_source.kind != m_tmpl.bKind)
                shape.wSnapType = AdaptedSnapType(m_chart, *object);
            // Each span covers at least one cell: from 3 to 3 becomes 3 to 4.
            for (const Axis axis : kBothAxes)
                High(shape.rcCells, axis) = std::max(High(shape.rcCells, axis), Low(shape.rcCells, axis) + 1);
            // Asked after the sides are settled, because those changes can decide whether cells
            // hold the shape. The others get a neutral span and stay out of the block.
            if (IsGridShape(*object))
                m_snapped.push_back(object);
            else
                shape.rcCells = {0, 0, 1, 1};
        }
    }

    POINT TargetPoint() const {
        // Without an area, and in radial charts, the block is aimed at the first grid lines.
        if (IsRectEmpty(m_area) || m_tmpl.IsRadial()) return {m_tmpl.X(0), m_tmpl.Y(0)};
        if (m_tmpl.IsList()) return GetPlaceholderRect(m_tmpl, m_area.left, m_area.top).TopLeft();
        return m_tmpl.IsPyramid() ? GetPyramidCellOrigin(m_tmpl, m_area) : m_tmpl.SpanRect(m_area).TopLeft();
    }

    POINT SourceCorner() const {
        // Starts at the limit so that any object pulls it in. The axes are taken apart: objects at
        // (200, 80) and (120, 150) give (120, 80).
        POINT corner{kGridLimit, kGridLimit};
        for (const ChartObject* object : m_objects)
            corner = {std::min(corner.x, object->rcBounds.left), std::min(corner.y, object->rcBounds.top)};
        return corner;
    }

    /// How far an object moves that no cell holds.
    POINT FloatingOffset() const {
        // In the window it came from, a copy would cover its source unless a selected area in a
        // linear grid says where it goes.
        const bool besideSource = m_source.window == m_view && (IsRectEmpty(m_area) || !m_tmpl.IsLinear());
        return besideSource ? kCopyOffset : m_pointOffset;
    }

    /// The cells of the snapped shapes and of the lines' ends.
    RECT CellExtent() const {
        // Reads the current spans, so it describes the source before a move and the target after
        // it. It stays empty when no cells are involved, which CheckFit accepts.
        RECT extent;
        for (const ChartObject* shape : m_snapped) extent = UnionRect(extent, shape->shape.rcCells);
        for (const ChartObject* object : m_objects) {
            if (!object->IsLine() || !LinesFollowCells()) continue;
            // Line ends count from 1 and cells from 0: an end at column 3, row 2 takes up the cell
            // from column 2 to 3 and row 1 to 2. A 0 in either means that the end has no cell.
            for (const GridPos& end : {object->line.gridStart, object->line.gridEnd})
                if (end.col != 0 && end.row != 0)
                    extent = UnionRect(extent, {end.col - 1, end.row - 1, end.col, end.row});
        }
        return extent;
    }

    // Lines alone follow the cells only if a divider or free line is among them; otherwise they
    // move by points, like floating shapes.
    bool LinesFollowCells() const {
        const auto isDivider = [](const ChartObject* object) { return IsDividerOrFreeLine(*object); };
        return m_tmpl.IsLinear() && (!m_snapped.empty() || std::ranges::any_of(m_objects, isDivider));
    }

    void MoveLogicalSpans() {
        const GridPattern target = GridPattern::Of(m_tmpl);
        if (m_source.flags.IsLinear() || m_source.flags.ColumnStyle() == AxisStyle::Pyramid)
            for (ChartObject* shape : m_snapped)
                shape->shape.rcCells = GridPattern{m_source.columns, m_source.rows}.ToLogical(shape->shape.rcCells);
        // In a list, the block is transposed only if the list's own layout declines it.
        if (!m_tmpl.IsList() || !LayOutPastedInList(m_snapped)) TransposePastedBlock(m_tmpl, m_area, m_snapped);

        const RECT cell = target.ToLogical(RectAt(m_area.TopLeft(), {1, 1}));
        // Taken before the loop, which changes the spans that CellExtent reads. A block whose
        // corner is at (1, 1) and a target at (4, 2) give (3, 1).
        const POINT logicalOffset = cell.TopLeft() - CellExtent().TopLeft();
        // Converting to logical cells and back may end in another cycle than the selected one. If
        // column 7 came back as column 1, this would add the missing 6.
        const POINT intoCycle = m_area.TopLeft() - target.ToPhysical(cell).TopLeft();
        for (ChartObject* shape : m_snapped)
            shape->shape.rcCells = Moved(target.ToPhysical(Moved(shape->shape.rcCells, logicalOffset)), intoCycle);
    }

    void MoveSpans() {
        // Worked out once for all: the loops below change both the spans and the line ends that
        // make up the extent.
        const POINT offset = m_area.TopLeft() - CellExtent().TopLeft();
        for (ChartObject* shape : m_snapped) shape->shape.rcCells = Moved(shape->shape.rcCells, offset);
        for (ChartObject* object : m_objects)
            if (object->IsLine()) MoveLine(object->line, offset);
    }

    void MoveLine(Line& line, POINT cells) const {
        // The control points follow the real shift of the start, which snapping to the grid can
        // make different from the offset.
        const POINT oldStart = line.ptStart;
        for (const auto& [point, pos] : {std::tie(line.ptStart, line.gridStart), std::tie(line.ptEnd, line.gridEnd)}) {
            // For an end that follows the cells this is only a first position, which the grid then
            // corrects; for a free end it is final, and the grid position is derived from it.
            point += FloatingOffset();
            if (LinesFollowCells() && pos.col != 0 && pos.row != 0) {
                pos.col += cells.x;
                pos.row += cells.y;
                GridToPoint(m_chart, pos, point);
            } else {
                pos = PointToGrid(m_chart, point).pos;
            }
        }
        // A start that went from (100, 100) to (260, 140) moves each control point by (160, 40).
        for (POINT& point : line.lpPoints) point += line.ptStart - oldStart;
    }

    StringId CheckFit() const {
        const RECT extent = CellExtent();
        if (IsRectEmpty(extent)) return StringId::None;
        // Row 0 here has room for column 0 alone, so a block that starts there and is two columns
        // wide is refused.
        if (m_tmpl.GetListMode() == ListMode::CircleSpoke && extent.top == 0 && (extent.left != 0 || extent.right != 1))
            return Str::PasteCellFull;
        // A list accepts columns past its last placeholder, up to 13 for 6 placeholders, because
        // PlaceShape wraps them round. Elsewhere 5 bounds enclose 4 columns.
        const int columns = m_tmpl.IsList() ? 2 * m_tmpl.nPlaceholders + 1 : m_tmpl.nColBounds() - 1;
        const int rows = m_tmpl.nRowBounds() - (m_tmpl.IsList() ? 0 : 1);
        // Columns are not checked in a pyramid.
        const bool fitsAcross = m_tmpl.IsPyramid() || (extent.left >= 0 && extent.right <= columns);
        return fitsAcross && extent.top >= 0 && extent.bottom <= rows ? StringId::None : Str::PasteOffGrid;
    }

    /// False when a cell is full.
    bool PlaceObjects() const {
        // Ordinary shapes come first, then lines, and shapes between dividers last, because the
        // dividers around them are looked up in the chart and have to be in place by then.
        for (ChartObject* object : m_objects)
            if (object->IsShape() && !IsBoundedShape(*object) && !PlaceShape(*object)) return false;
        for (ChartObject* object : m_objects) {
            if (!object->IsLine()) continue;
            InsertInDrawOrderByKey(m_chart, *object);
            RecomputeLine(m_view, *object, true);
            // A bus or organisation line takes a free end that lands in a shape, as when it is drawn there.
            RecomputeLineAndSiblings(m_view, *object);
        }
        for (ChartObject* object : m_objects) {
            if (IsBoundedShape(*object) && !PlaceBoundedShape(*object)) return false;
            // The marks and the repainting wait for this last loop, when the bounds are final.
            object->bMark = false;
            InvalidateChartRect(m_view, object->rcBounds);
        }
        UpdateUsedExtent(m_chart);
        return true;
    }

    bool PlaceShape(ChartObject& object) const {
        RECT& cells = object.shape.rcCells;
        const bool snapped = IsGridShape(object);
        object.rcBounds = Moved(object.rcBounds, snapped ? m_pointOffset : FloatingOffset());
        // Widened before the layer and the place are chosen, so that both see the whole merged
        // span.
        if (snapped && m_tmpl.IsLinear()) ExpandSpanOverMergedCells(m_tmpl, cells);
        if (snapped && m_tmpl.IsList()) {
            // Wraps the column and cuts the span to one placeholder: with 6 placeholders, a right
            // edge of 8 gives 7 % 6 = 1, so the span runs from 1 to 2.
            cells.left = (cells.right - 1) % m_tmpl.nPlaceholders;
            cells.right = cells.left + 1;
        }
        // A refusal here or in the last step ends the whole paste, not just this shape.
        if (!AssignDrawingLayer(m_view, object, false)) return false;
        if (object.shape.wSnapType.AllSidesAre(Position)) RespanShape(m_view, object);
        return PlaceShapeInCell(m_view, object);
    }

    /// Without dividers around its new place, it is an ordinary shape there.
    bool PlaceBoundedShape(ChartObject& object) const {
        const std::optional<EnclosedArea> area =
            IsGridShape(object) ? FindEnclosingDividers(m_view, object.shape.rcCells) : std::nullopt;
        if (area) object.shape.rcCells = area->cells;
        // Holds the ids of the dividers on the four sides, not positions.
        object.shape.finePos = area ? area->ids : RECT{};
        // The two flags are always opposite, and they are set before PlaceShape, which asks again
        // whether the shape is held by the grid.
        object.bFlags.Set(ObjectFlag::BoundedByDividers, area.has_value());
        object.bFlags.Set(ObjectFlag::Floating, !area);
        return PlaceShape(object);
    }

    Chart& m_chart;
    const Template& m_tmpl;
    HWND m_view;
    const PasteSource& m_source;
    std::span<ChartObject* const> m_objects;
    // Empty until AdaptPastedSnapTypes has run; the shapes that cells hold, in pasted order.
    std::vector<ChartObject*> m_snapped;
    RECT m_area;
    POINT m_pointOffset;
    bool m_shapesOnly;
};

// Asks only when a pyramid goes into another kind of chart; any other paste passes without a
// message.
bool ConfirmLosingPyramid(const Chart& chart, const PasteSource& source) {
    const StringId warning = Str::PastePyramidWarning;
    return source.kind != TemplateKind::Pyramid || chart.descTemplate->bKind == TemplateKind::Pyramid ||
           AppMessageBox(GetChartWindow(chart), LoadResString(warning), MB_OKCANCEL | MB_ICONEXCLAMATION, false,
                         warning) == IDOK;
}

// Undoes the latest step, so the paste must have recorded one and nothing may have been recorded
// since. Discarding afterwards keeps the failed paste out of the undo history.
void TakePasteBack(HWND view) {
    SuspendSelectionHandles();
    PerformUndo(false);
    DiscardUndo();
    InvalidateChartRect(view);
}

} // namespace

bool CheckPasteGridMatch(const Chart& chart, const PasteSource& source) {
    if (!chart.descTemplate) return false;
    // Linear grids match each other whatever their kind, while any other template needs a source
    // of exactly its own kind.
    return chart.descTemplate->IsLinear() ? source.flags.IsLinear() : source.kind == chart.descTemplate->bKind;
}

bool PasteIntoGrid(HWND view, const PasteSource& source, std::span<ChartObject* const> objects, bool areaDefaulted) {
    // A chart without a template and a cancelled warning both take the paste back silently.
    Chart* chart = GetTemplatedChart(view);
    if (!chart || !ConfirmLosingPyramid(*chart, source)) {
        TakePasteBack(view);
        return false;
    }
    const StringId refusal = GridPaste(*chart, source, objects).Run(areaDefaulted);
    if (refusal != StringId::None) {
        // Done before the message, so that the chart is already restored while the user reads it.
        TakePasteBack(view);
        ShowMessageById(view, refusal);
        return false;
    }
    if (!gGridSelection.IsEmpty()) InvalidateGridCells(view, gGridSelection.area);
    return true;
}

} // namespace luma
