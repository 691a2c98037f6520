// Shapes that fill an area enclosed by divider lines. Boundaries are counted from 0 here, as in a shape's cell span.
#include "chart/gridedit/bounded_areas.h"

#include "chart/edit/delete.h"
#include "chart/gridedit/divider_groups.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"

#include <array>

using namespace platform;

namespace luma {
namespace {

/// By AreaSide.
constexpr std::array kSides{&RECT::left, &RECT::top, &RECT::right, &RECT::bottom};

// Grid positions count cells from 1. A position in column 3 with fx below kCellWhole gives
// boundary 2, on the cell's left; with fx at kCellWhole it gives 3, on its right.
POINT BoundaryAt(const GridPos& position) {
    return {position.col - (position.fx < kCellWhole), position.row - (position.fy < kCellWhole)};
}

// The line's span counts from 1 and is shifted by one to match `cells`.
bool GroupHolds(const ChartObject& line, const RECT& cells) {
    return RectInsideRect(Moved(GetLineGridSpan(line).cells, {-1, -1}), cells);
}

struct Candidate {
    // One member pointer picks the same side in the cells, the line ids and the distances, which
    // are all kept as rectangles.
    int RECT::*side;
    int boundary;
    int distance; ///< From the cells.
};

/// The side of the cells that the line runs along in full, if any.
std::optional<Candidate> SideAlong(const Line& line, const RECT& cells) {
    // Ordered low to high, so a line drawn in either direction gives the same run.
    const RECT run = RectBetween(BoundaryAt(line.gridStart), BoundaryAt(line.gridEnd));
    const POINT at = BoundaryAt(line.gridStart);
    if (line.lineKind == Route::HorizontalDivider && run.left <= cells.left && run.right >= cells.right) {
        // With cells from 2 to 4, a line at 1 bounds the top at distance 1 and a line at 6 the
        // bottom at distance 2. A line at 3 cuts through them and bounds neither.
        if (at.y <= cells.top) return Candidate{&RECT::top, at.y, cells.top - at.y};
        if (at.y >= cells.bottom) return Candidate{&RECT::bottom, at.y, at.y - cells.bottom};
    }
    if (line.lineKind == Route::VerticalDivider && run.top <= cells.top && run.bottom >= cells.bottom) {
        if (at.x <= cells.left) return Candidate{&RECT::left, at.x, cells.left - at.x};
        if (at.x >= cells.right) return Candidate{&RECT::right, at.x, at.x - cells.right};
    }
    return {};
}

std::vector<ChartObject*> BoundedShapes(const Chart* chart) {
    // A missing chart or template gives an empty list, so callers can loop without testing, and
    // the refitting may use the template freely.
    if (!chart || !chart->descTemplate) return {};
    std::vector<ChartObject*> shapes = ChartObjects(*chart);
    std::erase_if(shapes, [](const ChartObject* object) { return !IsBoundedShape(*object); });
    return shapes;
}

// SelectedLines is for following lines that were just moved; AllLines fits a shape to its dividers
// wherever they are.
enum class Follow { AllLines, SelectedLines };

void RefitBoundedShape(const Chart& chart, ChartObject& object, Follow follow) {
    RECT& cells = object.shape.rcCells;
    // In a bounded shape these four fields hold the ids of the dividers on its sides, not
    // coordinates.
    const RECT& ids = object.shape.finePos;
    const RECT oldCells = cells, oldBounds = object.rcBounds;
    for (const auto side : kSides) {
        const ChartObject* line = FindObjectById(chart, ids.*side);
        // A side keeps its boundary when its line is gone, is no line, or is not among those being
        // followed.
        if (!line || !line->IsLine() || (follow == Follow::SelectedLines && !line->IsSelected())) continue;
        const POINT boundary = BoundaryAt(line->line.gridStart);
        cells.*side = side == &RECT::left || side == &RECT::right ? boundary.x : boundary.y;
    }
    // A shape in a comb has no line above it, and keeps its height when the comb moves.
    if (follow == Follow::SelectedLines && ids.top == kNoObject) cells.top += cells.bottom - oldCells.bottom;

    object.rcBounds = chart.descTemplate->SpanRect(cells);
    // Nothing is repainted, and the text is not laid out again, when the shape comes out where it
    // was.
    if (object.rcBounds == oldBounds) return;
    InvalidateChartRect(GetChartWindow(chart), oldBounds);
    InvalidateChartRect(GetChartWindow(chart), object.rcBounds);
    RefitShapeText(GetChartWindow(chart), object);
}

} // namespace

std::optional<EnclosedArea> FindEnclosingDividers(HWND view, const RECT& cells) {
    const Chart* chart = GetWindowChart(view);
    if (!chart) return {};
    EnclosedArea area{cells, {kNoObject, kNoObject, kNoObject, kNoObject}};
    // Left unset on purpose: a distance is read only for a side that already has a line, and is
    // written along with that line's id.
    RECT distances;
    for (const ChartObject* line : ChartObjects(*chart)) {
        const auto found = IsDividerOrFreeLine(*line) ? SideAlong(line->line, cells) : std::nullopt;
        if (!found || !GroupHolds(*line, cells)) continue;
        // The nearest line wins. At equal distance the one found first stays.
        if (area.ids.*found->side != kNoObject && found->distance >= distances.*found->side) continue;
        area.ids.*found->side = line->nId;
        area.cells.*found->side = found->boundary;
        distances.*found->side = found->distance;
    }
    const ChartObject* left = FindObjectById(*chart, area.ids.left);
    // Left, right and bottom are needed in every case; only a comb may lack a top.
    if (!left || area.ids.right == kNoObject || area.ids.bottom == kNoObject) return {};
    if (DividerGroup(left->line.routeKind) == DividerGroup::Comb) {
        // In a comb the area starts at the top of the given cells, even if some line was found
        // above them.
        area.cells.top = cells.top;
        area.ids.top = kNoObject;
    } else if (area.ids.top == kNoObject) {
        return {};
    }
    return area;
}

void FollowDividerLines(HWND view) {
    Chart* chart = GetWindowChart(view);
    for (ChartObject* shape : BoundedShapes(chart)) RefitBoundedShape(*chart, *shape, Follow::SelectedLines);
    if (chart) ClearObjectMarks(*chart);
}

void RefitShapesInArea(HWND view, const RECT& oldSpan, const RECT& newSpan) {
    if (IsRectEmpty(oldSpan) || IsRectEmpty(newSpan)) return;
    const Chart* chart = GetWindowChart(view);
    // Shapes are chosen by the area's old span, as their own cells have not moved yet. That span
    // counts from 1, so columns 1 to 4 are compared as 0 to 3.
    for (ChartObject* shape : BoundedShapes(chart))
        if (RectInsideRect(Moved(oldSpan, {-1, -1}), shape->shape.rcCells))
            RefitBoundedShape(*chart, *shape, Follow::AllLines);
}

void RefitBoundedShapes() {
    for (ChartObject* shape : BoundedShapes(alpchartActive))
        RefitBoundedShape(*alpchartActive, *shape, Follow::AllLines);
}

void ReplaceBoundingDivider(int oldId, int newId, AreaSide side) {
    // Keeps a shape tied to its area when one divider takes the place of another. A stale id would
    // make DeleteUnboundedAreas remove the shape.
    for (ChartObject* shape : BoundedShapes(alpchartActive))
        if (int& id = shape->shape.finePos.*kSides[size_t(side)]; id == oldId) id = newId;
}

void DeleteUnboundedAreas() {
    if (!alpchartActive) return;
    Chart& chart = *alpchartActive;
    // The deletion below takes every marked object, so marks left from other work must go first.
    ClearObjectMarks(chart);
    bool any = false;
    for (ChartObject* shape : BoundedShapes(&chart)) {
        for (const auto side : kSides) {
            const ObjectId id = shape->shape.finePos.*side;
            // An empty id is a valid open side, such as the top in a comb. Only an id whose line
            // no longer exists condemns the shape, and one such side is enough.
            if (id != kNoObject && !FindObjectById(chart, id)) any = shape->bMark = true;
        }
    }
    if (any) DeleteMarkedObjects(chart, true);
}

} // namespace luma
