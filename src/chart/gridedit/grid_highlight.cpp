// Inverts the outline of the selected grid area.
#include <algorithm>

#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "shell/util/draw_utils.h"

using namespace platform;

namespace luma {
namespace {

// Draws the highlight of the selected grid area by inverting pixels, so that drawing it a second
// time erases it. DrawGridSelection checks that the pane shows the active chart and picks the
// device contexts. DrawHighlight then sets up the pen and chooses between a round outline, one
// rectangle for the whole area, and separate outlines for the empty cells. The result depends on
// gGridSelection and on where the chart's shapes lie, so an erasing call has to come before either
// of them changes.
constexpr COLORREF kHighlightGrey = RGB(127, 127, 127);
constexpr int kPenPixels = 3;

/// The cells of a range in which a snapped shape lies.
class CoveredCells {
public:
    CoveredCells(const Chart& chart, const RECT& range) : m_range(range), m_covered(range.Width() * range.Height()) {
        for (const ChartObject* object = chart.lpOrderHead; object; object = object->lpOrderNext) {
            if (!object->IsShape() || object->shape.wSnapType.IsFloating()) continue;
            // Clipping to the range keeps IndexOf within m_covered when a shape reaches beyond it.
            const RECT common = IntersectRect(object->shape.rcCells, range);
            for (int row = common.top; row < common.bottom; ++row)
                for (int column = common.left; column < common.right; ++column) m_covered[IndexOf(column, row)] = true;
        }
    }

    bool Has(int column, int row) const { return m_covered[IndexOf(column, row)]; }

private:
    // Cells are numbered row by row from the corner of the range, and the cell must lie inside it.
    // In a range 3 columns wide that starts at column 2, row 1, the cell at column 3, row 2 has
    // index 1 * 3 + 1 = 4.
    int IndexOf(int column, int row) const { return (row - m_range.top) * m_range.Width() + column - m_range.left; }

    RECT m_range;
    std::vector<bool> m_covered;
};

/// A shape that fills the area shows it by its handles.
bool IsFilledByShape(const Chart& chart, const RECT& area) {
    for (const ChartObject* object = chart.lpOrderHead; object; object = object->lpOrderNext) {
        const SnapType snap = object->shape.wSnapType;
        if (object->IsShape() && object->shape.rcCells == area &&
            (FillsCells(snap) || (chart.descTemplate->IsList() && SitsInCell(snap))))
            return true;
    }
    return false;
}

void DrawRoundSelection(HDC dc, const Chart& chart, const RECT& area) {
    const Template& tmpl = *chart.descTemplate;
    if (gGridSelection.fromShape || IsFilledByShape(chart, area)) return;
    // On a list, left and top name the placeholder; on rings, right is the outer boundary of the
    // selected ring.
    Ellipse(dc, tmpl.IsList() ? GetPlaceholderRect(tmpl, area.left, area.top) : GetRingRect(tmpl, area.right));
}

void DrawSpan(HDC dc, const Template& tmpl, const RECT& span, POINT pixel) {
    if (tmpl.IsPyramid()) return DrawPolyline(dc, GetPyramidBandPolygon(tmpl, span), true);
    const RECT rect = tmpl.SpanRect(span);
    Rectangle(dc, rect.left + pixel.x, rect.top + pixel.y, rect.right, rect.bottom);
}

void DrawEmptyCells(HDC dc, const Chart& chart, const RECT& area, const RECT& visible, POINT pixel) {
    constexpr int kReach = 2; // cells, since a merged cell's outline starts in its neighbour
    const Template& tmpl = *chart.descTemplate;
    const RECT near = tmpl.IsPyramid() ? RECT{0, 0, 1, tmpl.nRowBounds()} : GetCellRangeOfRect(tmpl, visible);
    // Cells far from the visible part are skipped, which bounds the work on a large area.
    const RECT range = IntersectRect(area, Inflated(near, kReach, kReach));
    const CoveredCells covered(chart, range);
    for (int row = range.top; row < range.bottom; ++row)
        for (int column = range.left; column < range.right; ++column) {
            // Cell classes count from 1: class i lies between boundaries i - 1 and i.
            const CellClass& cell = tmpl.Cell(column + 1, row + 1);
            // A merged cell is outlined from its first cell inside the area, since a second
            // outline would cancel the first. The test uses area and not range, so the choice does
            // not depend on what is visible.
            const bool continued = (cell.flags.Has(CellFlag::MergesUp) && row != area.top) ||
                                   (cell.flags.Has(CellFlag::MergesLeft) && column != area.left);
            const bool offStairs = tmpl.bKind == TemplateKind::Cascade && row != column;
            if (!cell.IsOutlined() || continued || offStairs || covered.Has(column, row)) continue;
            RECT span{column, row, column + 1, row + 1};
            ExpandSpanOverMergedCells(tmpl, span);
            DrawSpan(dc, tmpl, span, pixel);
        }
}

void DrawHighlight(HDC dc, const Chart& chart, const RECT& visible) {
    const Template& tmpl = *chart.descTemplate;
    const RECT& area = gGridSelection.area;
    const int extent = chart.nZoomExtX;
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSX);
    // Converts pixels to logical units: an extent of 1440 at 96 pixels per inch gives 15 for one
    // pixel and 45 for the pen.
    const int onePixel = MulDiv(1, extent, pixelsPerInch);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, MulDiv(kPenPixels, extent, pixelsPerInch), kHighlightGrey));
    const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
    // XOR with 127 flips the low seven bits of each colour channel, so white 255 becomes 128, and
    // the second pass turns 128 back into 255.
    const ScopedMode mix(dc, SetROP2, R2_XORPEN);

    if (tmpl.IsList() || tmpl.IsRadial())
        DrawRoundSelection(dc, chart, area);
    else if (gGridSelection.fromDrag && tmpl.Has(TemplateFlag::AreaAsOneRect))
        DrawSpan(dc, tmpl, area, {onePixel, onePixel});
    else
        DrawEmptyCells(dc, chart, area, visible, {onePixel, onePixel});
}

} // namespace

void DrawGridSelection(HWND pane, HDC dc, const RECT* clip) {
    const Chart* chart = alpchartActive;
    if (!chart || chart != GetWindowChart(pane) || !chart->descTemplate || gGridSelection.IsEmpty()) return;
    if (chart->settings.HasFineGrid() || !chart->settings.SnapsToGrid()) return;

    // A given dc gets the highlight alone; without one, each pane of the view is inverted through
    // its own.
    if (dc) return DrawHighlight(dc, *chart, clip ? *clip : GetClipBox(dc));
    for (const HWND target : GetViewPanes(GetChartWindow(*chart))) {
        const ChartDC paneDC(target);
        DrawHighlight(paneDC, *chart, GetClipBox(paneDC));
    }
}

} // namespace luma
