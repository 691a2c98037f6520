// The extent of a group of divider lines, and resizing the group by its handles. Spans count boundaries from 1.
#include "chart/gridedit/divider_groups.h"

#include "chart/edit/delete.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/divider_lines.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/connectors/line_geometry.h"
#include "layout/connectors/shape_outline.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Measures the span of a linked group of divider lines and changes it when a handle is dragged.
// ResizeDividerGroup turns the target into a new span and hands it to a GroupResizer, which
// deletes lines, adds lines and moves ends in steps. Its m_span advances with each step, so the
// next step compares against the result of the last. One line pointer stands for the whole ring
// and is replaced as lines go and come. GetLineGridSpan reads the span back from the line ends, so
// it is only current once those have been moved.
RECT SpanToChart(const Chart& chart, const RECT& span) {
    return RectBetween(GridCrossingPoint(chart, span.TopLeft()), GridCrossingPoint(chart, span.BottomRight()));
}

// An end exactly at the cell centre rounds up here, while ResizedSpan leaves a target there at the
// lower crossing.
POINT NearestCrossing(const GridPos& position) {
    return {position.col + (position.fx >= kCellCentre), position.row + (position.fy >= kCellCentre)};
}

// A moved edge stops one cell short of the opposite one: with a span from 2 to 5, dragging the
// left edge to 7 gives min(7, 4) = 4. Edges not in the mask keep their place.
RECT ResizedSpan(const RECT& span, const GridPos& target, SpanEdges edges) {
    const POINT crossing{target.col + (target.fx > kCellCentre), target.row + (target.fy > kCellCentre)};
    RECT resized = span;
    if (edges.Has(SpanEdge::Left))
        resized.left = std::min(crossing.x, span.right - 1);
    else if (edges.Has(SpanEdge::Right))
        resized.right = std::max(crossing.x, span.left + 1);
    if (edges.Has(SpanEdge::Top))
        resized.top = std::min(crossing.y, span.bottom - 1);
    else if (edges.Has(SpanEdge::Bottom))
        resized.bottom = std::max(crossing.y, span.top + 1);
    return resized;
}

/// Takes a group from one span to another, in steps. Its lines end up selected.
class GroupResizer {
public:
    // The kind and the floating state are copied here because the line itself may be among the
    // first to be deleted.
    GroupResizer(HWND view, Chart& chart, ChartObject& line, const RECT& span)
        : m_view(view), m_chart(chart), m_line(&line), m_span(span), m_group(DividerGroup(line.line.routeKind)),
          m_floating(line.bFlags.Has(ObjectFlag::Floating) || chart.settings.HasFineGrid()) {}

    void Resize(const RECT& to) {
        if (m_group == DividerGroup::LineGrid) return RebuildLines(to);
        // Only the columns change in this step. For a vertical group going from columns 2..5, rows
        // 1..4 to columns 2..7, rows 1..6, it adds lines at 6 and 7, and MoveEdges then takes the
        // bottom from 4 to 6. Passing the new rows as well would add horizontal lines at 5 and 6.
        if (m_group == DividerGroup::Vertical || m_group == DividerGroup::Comb)
            RebuildLines({to.left, m_span.top, to.right, m_span.bottom});
        if (m_group == DividerGroup::Horizontal) RebuildLines({m_span.left, to.top, m_span.right, to.bottom});
        MoveEdges(to);
    }

private:
    /// Drops the lines outside the new span, adds lines on the boundaries that it gains, and stretches the rest.
    void RebuildLines(const RECT& to) {
        // This comes first, while m_span still holds the old span; if no line survives, nothing is
        // left to add to.
        DeleteLinesOutside(to);
        if (!m_line) return;
        for (int column = to.left; column <= to.right && m_group != DividerGroup::Horizontal; ++column)
            if (column < m_span.left || column > m_span.right) AddLine({column, to.top}, {column, to.bottom});
        for (int row = to.top; row <= to.bottom; ++row)
            if (row < m_span.top || row > m_span.bottom) AddLine({to.left, row}, {to.right, row});

        // Lines keep their own boundary and only their length follows the span. A horizontal line
        // from 2 to 5 reaches to 7 when the right edge does, but stays on its row.
        const bool wider = to.left != m_span.left || to.right != m_span.right;
        const bool taller = to.top != m_span.top || to.bottom != m_span.bottom;
        MoveEnds(to, [&](const Line& line, POINT& crossing, POINT corner) {
            if (wider && line.lineKind == Route::HorizontalDivider) crossing.x = corner.x;
            if (taller && line.lineKind == Route::VerticalDivider) crossing.y = corner.y;
        });
    }

    /// The lines on the edges of the span, and the ends there, go with those edges.
    void MoveEdges(const RECT& to) {
        // MoveEnds overwrites m_span before it calls the lambda, so the old edges have to be kept
        // here.
        const RECT from = m_span;
        MoveEnds(to, [&](const Line&, POINT& crossing, POINT) {
            // Ends are matched by equality with an old edge. If the left edge goes from 2 to 3, an
            // end at 2 follows and an end at 4 stays.
            crossing.x = crossing.x == from.left ? to.left : crossing.x == from.right ? to.right : crossing.x;
            crossing.y = crossing.y == from.top ? to.top : crossing.y == from.bottom ? to.bottom : crossing.y;
        });
        RefitShapesInArea(m_view, from, to);
    }

    void DeleteLinesOutside(const RECT& span) {
        const auto outside = [&](const GridPos& end) {
            return ClampPointToRect(NearestCrossing(end), span) != NearestCrossing(end);
        };
        // DeleteMarkedObjects takes whatever is marked, so earlier marks must not linger.
        ClearObjectMarks(m_chart);
        // m_line starts again as null and ends up on a surviving line, or stays null when there is
        // none.
        for (ChartObject* line : DividerRing(*std::exchange(m_line, nullptr))) {
            // A line with one end still inside is kept, to be shortened by MoveEnds. When the
            // right edge goes from 5 to 4, the vertical line at 5 goes, while horizontal lines
            // from 2 to 5 stay.
            line->bMark = outside(line->line.gridStart) && outside(line->line.gridEnd);
            if (!line->bMark) m_line = line;
        }
        DeleteMarkedObjects(m_chart, true);
    }

    void AddLine(POINT from, POINT to) {
        // The newest line becomes the one that the next is linked behind. When the chart is full,
        // the previous one is kept.
        if (ChartObject* added = AddDividerLine(m_view, m_line, from, to, m_floating, m_group)) m_line = added;
    }

    /// `move` is given each end with the corner of the new span that belongs to it.
    template <class Move> void MoveEnds(const RECT& to, Move move) {
        // The union covers the strip that a shrinking group leaves as well as the one that a
        // growing group enters.
        InvalidateChartRect(m_view, SpanToChart(m_chart, UnionRect(m_span, to)));
        m_span = to;
        if (!m_line) return;
        for (ChartObject* object : DividerRing(*m_line)) {
            Line& line = object->line;
            const auto moveEnd = [&](GridPos& position, POINT& point, POINT corner) {
                POINT crossing = NearestCrossing(position);
                move(line, crossing, corner);
                position = {crossing.x, crossing.y};
                point = GridCrossingPoint(m_chart, crossing);
            };
            // Lines run from left to right or from top to bottom, as they were made, so the start
            // belongs to the top left corner and the end to the bottom right.
            moveEnd(line.gridStart, line.ptStart, to.TopLeft());
            moveEnd(line.gridEnd, line.ptEnd, to.BottomRight());
            UpdateLineBounds(*object);
            if (!object->IsSelected()) AddToSelection(m_chart, *object, false);
        }
        // The rectangle is computed from the line ends, so all of them have to be in place first.
        UpdateDividerGroupSpan(*m_line);
    }

    HWND m_view;
    Chart& m_chart;
    ChartObject* m_line; ///< Any line of the group; null once none is left.
    RECT m_span;
    DividerGroup m_group;
    bool m_floating;
};

} // namespace

POINT GridCrossingPoint(const Chart& chart, POINT crossing) {
    // Crossings count from 1 and template boundaries from 0: crossing 4 reads X(3). Without a
    // template the result is the origin.
    const Template* grid = chart.descTemplate.get();
    return grid ? POINT{grid->X(crossing.x - 1), grid->Y(crossing.y - 1)} : POINT{};
}

LineGridSpan GetLineGridSpan(const ChartObject& object) {
    const Chart* chart = OwningChart(&object);
    const Line& line = object.line;
    if (!object.IsLine() || !chart) return {};
    // A line without a group answers with its own ends and bounds.
    if (IsFreeLine(object) || DividerGroup(line.routeKind) == DividerGroup::None)
        return {{line.gridStart.col, line.gridStart.row, line.gridEnd.col, line.gridEnd.row}, object.rcBounds};

    std::vector<POINT> crossings;
    const auto addEnds = [&](const Line& part) {
        for (const GridPos& end : {part.gridStart, part.gridEnd}) crossings.push_back({end.col, end.row});
    };
    // The line's own ends go in first, so the result holds even when its link leads to no line.
    // Meeting them again in the ring does no harm, as only the bounds count.
    addEnds(line);
    if (ChartObject* next = ObjectById(object, line.startLink); next && next->IsLine())
        for (const ChartObject* part : DividerRing(*next)) addEnds(part->line);
    const RECT cells = GetPointsBounds(crossings);
    return {cells, SpanToChart(*chart, cells)};
}

void UpdateDividerGroupSpan(ChartObject& line) {
    // Clearing has to come first, since the ring contains the given line too.
    for (ChartObject* part : DividerRing(line)) part->line.rcGroupSpan = {};
    line.line.rcGroupSpan = GetLineGridSpan(line).rect;
}

SpanEdges GridLineHandleMask(int handle) {
    using enum SpanEdge;
    // There is no entry for a centre, so handle 4 is the left edge and 5 the right. Other handle
    // numbers give an empty mask, which leaves a span unchanged.
    constexpr SpanEdges kByHandle[] = {{Left, Top},    Top,    {Right, Top},   Left, Right,
                                       {Left, Bottom}, Bottom, {Right, Bottom}};
    return handle >= kHandleTopLeft && handle <= kHandleBottomRight ? kByHandle[handle - kHandleTopLeft] : SpanEdges{};
}

bool ResizeDividerGroup(HWND view, ChartObject& line, const GridPos* target, POINT point, SpanEdges edges) {
    Chart* chart = GetWindowChart(view);
    if (!chart || !line.IsLine()) return false;
    RecordUndo(UndoAction::DividerLines);
    const GridPos position = target ? *target : PointToGrid(*chart, point).pos;
    // Columns and rows count from 1, so a zero is not a position on the grid.
    if (position.col == 0 || position.row == 0) return false;
    const RECT span = GetLineGridSpan(line).cells, resized = ResizedSpan(span, position, edges);
    // The one-cell minimum applies only to edges that move, so a span that was flat can still be
    // empty here.
    if (IsRectEmpty(resized) || !IsGroupedDivider(line)) return false;

    // The lines that the group gains are made with the chart's defaults.
    chart->settings.lineStroke = line.line.stroke;
    ClearGridSelection(view);
    // The grid selection counts from 0: a span from 2 to 5 selects from 1 to 4.
    gGridSelection = {Moved(resized, {-1, -1}), true};
    DrawGridSelection(view);

    SuspendSelectionHandles();
    ClearSelection(*chart);
    // The line may be deleted in here and must not be used afterwards.
    GroupResizer(view, *chart, line, span).Resize(resized);
    UpdateUsedExtent(*chart);
    return resized != span;
}

} // namespace luma
