// Logical cells, and arranging pasted shapes in them.
#include "layout/placement/paste_layout.h"

#include <algorithm>

#include "chart/model/chart.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"

using namespace platform;

namespace luma {
namespace {

// Translates cell spans between a template's physical cells and logical ones that count whole
// class cycles, and arranges pasted shapes. The translation divides by BodyPeriod and headClasses,
// so IsSound has to hold for a pattern first. LayOutPastedInList and TransposePastedBlock rewrite
// the spans in the shapes themselves, whereas FindFreePlaceholderRun just looks for a place.
int BodyPeriod(const ClassLayout& layout) {
    return layout.classes - layout.headClasses;
}

int LogicalHeadings(const ClassLayout& layout) {
    return layout.headCells > 0 ? layout.headCells / layout.headClasses : 0;
}

int LogicalCell(const ClassLayout& layout, int cell) {
    if (layout.headCells > 0 && cell < layout.headCells) return cell / layout.headClasses;
    // With 1 heading cell of 1 class and a body period of 2, cell 0 gives 0, cells 1 and 2 give 1,
    // and cells 3 and 4 give 2.
    return LogicalHeadings(layout) + (cell - layout.headCells) / BodyPeriod(layout);
}

int PhysicalCell(const ClassLayout& layout, int cell) {
    if (layout.headCells > 0 && layout.headClasses * cell < layout.headCells) return layout.headClasses * cell;
    // Gives the first cell of the cycle: in the same pattern logical 2 becomes 1 + 2 * (2 - 1) =
    // 3, even if it came from cell 4.
    return layout.headCells + BodyPeriod(layout) * (cell - LogicalHeadings(layout));
}

RECT MapSpan(const GridPattern& pattern, const RECT& span, int (*map)(const ClassLayout&, int)) {
    // Right and bottom are exclusive, so the last cell inside is mapped and 1 added. In that
    // pattern physical 1 to 3 becomes logical 1 to 2, and going back gives physical 1 to 2,
    // without the gap.
    return {map(pattern.x, span.left), map(pattern.y, span.top), map(pattern.x, span.right - 1) + 1,
            map(pattern.y, span.bottom - 1) + 1};
}

RECT Transposed(const RECT& rect) {
    return {rect.top, rect.left, rect.bottom, rect.right};
}

SIZE MeasurePastedBlock(std::span<ChartObject* const> shapes) {
    RECT block;
    for (const ChartObject* shape : shapes) block = UnionRect(block, shape->shape.rcCells);
    return block.Size();
}

bool IsCellAreaOccupied(const Chart& chart, const RECT& area) {
    // Objects that do not sit in cells leave a place free.
    for (const ChartObject* object = chart.lpOrderTail; object; object = object->lpOrderPrev)
        if (object->IsShape() && SitsInCell(object->shape.wSnapType) && RectsIntersect(object->shape.rcCells, area))
            return true;
    return false;
}

} // namespace

GridPattern GridPattern::Of(const Template& tmpl) {
    return {{tmpl.nColClasses(), tmpl.nHeadColClasses, tmpl.nHeadCols},
            {tmpl.nRowClasses(), tmpl.nHeadRowClasses, tmpl.nHeadRows}};
}

bool GridPattern::IsSound() const {
    return std::ranges::all_of(std::array{x, y}, [](const ClassLayout& layout) {
        return BodyPeriod(layout) > 0 && layout.headCells >= 0 && layout.headClasses >= (layout.headCells > 0 ? 1 : 0);
    });
}

RECT GridPattern::ToLogical(const RECT& span) const {
    return MapSpan(*this, span, LogicalCell);
}

RECT GridPattern::ToPhysical(const RECT& span) const {
    return MapSpan(*this, span, PhysicalCell);
}

bool LayOutPastedInList(std::span<ChartObject* const> shapes) {
    constexpr std::size_t kMaxListed = 50;
    if (shapes.size() > kMaxListed) return false;
    std::vector<ChartObject*> order(shapes.begin(), shapes.end());
    std::ranges::stable_sort(order, {}, [](const ChartObject* shape) {
        return std::pair(shape->shape.rcCells.top, shape->shape.rcCells.left);
    });
    for (int i = 0; i < std::ssize(order); ++i) order[i]->shape.rcCells = {i, 0, i + 1, 1};
    return true;
}

void TransposePastedBlock(const Template& tmpl, const RECT& area, std::span<ChartObject* const> shapes) {
    if (tmpl.IsRadial()) return;
    // For lists and pyramids just the direction matters, a row or a column, not the numbers.
    const SIZE room = tmpl.IsList()      ? SIZE{2, 1}
                      : tmpl.IsPyramid() ? SIZE{1, 2}
                                         : GridPattern::Of(tmpl).ToLogical(area).Size();
    const SIZE block = MeasurePastedBlock(shapes);
    const auto isRow = [](SIZE size) { return size.cx > 1 && size.cy <= 1; };
    const auto isColumn = [](SIZE size) { return size.cy > 1 && size.cx <= 1; };
    // A block of 1 by 1 is neither row nor column and stays as it is. For a row entering a column,
    // the span 2, 0, 3, 1 becomes 0, 2, 1, 3.
    if (!(isRow(block) && isColumn(room)) && !(isColumn(block) && isRow(room))) return;
    for (ChartObject* object : shapes) {
        object->shape.rcCells = Transposed(object->shape.rcCells);
        object->shape.finePos = Transposed(object->shape.finePos);
    }
}

RECT FindFreePlaceholderRun(const Chart& chart, const RECT& area, int count) {
    const Template& tmpl = *chart.descTemplate;
    std::optional<RECT> firstFree;
    RECT runStart;
    int run = 0;
    RECT place = area;
    for (int step = 0; step < tmpl.nPlaceholders; ++step) {
        place = SelectNextPlaceholder(tmpl, place);
        // An occupied place restarts the run. With four places that are free, taken, free and
        // free, count 2 returns the third at the fourth step, and count 3 falls back to the first.
        run = IsCellAreaOccupied(chart, place) ? 0 : run + 1;
        if (run == 1) runStart = place;
        if (run == 1 && !firstFree) firstFree = place;
        if (run == count) return runStart;
    }
    return firstFree.value_or(area);
}

} // namespace luma
