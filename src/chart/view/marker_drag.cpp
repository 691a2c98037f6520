// The limits, the feedback and the result of dragging a ruler's marker.
#include "chart/view/marker_drag.h"

#include <algorithm>
#include <functional>

#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/view/pane.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"

using namespace platform;

namespace luma {
namespace {

// Follows one marker through a drag and turns the result into new grid boundaries. The constructor
// fixes the start and the limits, `MoveTo` clamps each new position and swaps the feedback, and
// `Apply` finally rewrites the template's boundaries through `RebuildBounds`. The feedback is
// XORed onto the screen, so drawing it again in the same place removes it. It is computed from the
// current grid, so it has to be hidden before `Apply` changes that grid.
constexpr COLORREF kFeedbackGrey = RGB(127, 127, 127);
/// Scaling the whole grid may take a cell this many times beyond the limits of its class.
constexpr int kScalingLeeway = 3;

using Limits = std::pair<int, int>;

Limits OriginLimits(const Ruler& ruler) {
    if (ruler.Descends()) return {kUnitsPerInch, kGridLimit - kUnitsPerInch};
    const Template& tmpl = ruler.tmpl;
    return ruler.axis == Axis::X ? Limits{tmpl.xOriginMin, tmpl.xOriginMax} : Limits{tmpl.yOriginMin, tmpl.yOriginMax};
}

// The range is measured from the boundary one cell back, or two back where a cell and its gap move
// together. With that boundary at 100, sizes of 50 to 200 and two cells, the marker may go from
// 200 to 500. On a descending ruler the sizes are subtracted, so the largest size gives the lowest
// position.
Limits BoundaryLimits(const Ruler& ruler, int marker) {
    const GridAxis grid = ruler.Grid();
    const AxisClass& cell = grid.classes[grid.ClassOf(marker)];
    const int cells = ruler.PairsBounds() && grid.BodyPeriod() == 2 ? 2 : 1;
    const int from = grid.Bound(marker - cells);
    if (ruler.Descends()) return {from - cell.maxSize, from - cell.minSize};
    return {from + cells * cell.minSize, from + cells * cell.maxSize};
}

// Adds up the stretched class limits of the cells that start before the used extent, then allows
// at most halving or doubling. With origin 100, extent 900 and four cells of 60 to 500, the sums
// are 80 and 6000, but half and twice the span of 800 are tighter, so the range is 500 to 1700.
Limits ExtentLimits(const Ruler& ruler) {
    const GridAxis grid = ruler.Grid();
    const int origin = grid.Bound(0);
    const int span = ruler.UsedExtent() - origin;
    int shortest = 0;
    int longest = 0;
    for (int i = 1; i < grid.BoundCount() && grid.bounds[i - 1] < ruler.UsedExtent(); ++i) {
        shortest += grid.classes[grid.ClassOf(i)].minSize / kScalingLeeway;
        longest += grid.classes[grid.ClassOf(i)].maxSize * kScalingLeeway;
    }
    return {origin + std::max(shortest, span / 2), std::min(origin + std::min(longest, 2 * span), kGridLimit)};
}

/// Lays the boundaries out again from `origin`. `sizeOf` gets each cell's index, its old size and its new start.
void RebuildBounds(const Ruler& ruler, int origin, const std::function<int(int, int, int)>& sizeOf) {
    const int period = ruler.Grid().BodyPeriod();
    std::vector<int>& bounds = ruler.tmpl.Bounds(ruler.axis);
    // The loop overwrites the boundaries in place, while old sizes are differences of the original
    // ones, hence the copy.
    const std::vector<int> old = bounds;
    bounds[0] = origin;
    for (int i = 1; i < std::ssize(bounds); ++i) {
        // A cell that lay beyond the grid has no size of its own: it repeats the pattern.
        const bool beyond = old[i] >= kGridLimit && i > period;
        // Ascending order matters: the cell one period back has been rebuilt by now, so its new
        // size is what gets repeated. `i > period` keeps the lower index from falling below 0.
        const int size =
            beyond ? bounds[i - period] - bounds[i - period - 1] : sizeOf(i, old[i] - old[i - 1], bounds[i - 1]);
        bounds[i] = std::clamp(bounds[i - 1] + size, -kGridLimit, kGridLimit);
    }
}

// Cells keep their sizes, so the grid shifts as a whole: 100, 300, 600 moved to 150 becomes 150,
// 350, 650.
void MoveOrigin(const Ruler& ruler, int origin) {
    RebuildBounds(ruler, origin, [](int, int size, int) { return size; });
    if (!ruler.Descends()) (ruler.axis == Axis::X ? ruler.tmpl.xOrigin : ruler.tmpl.yOrigin) = origin;
}

void ResizeMarkedCells(const Ruler& ruler, int marker, int position, const std::set<int>& marked) {
    const bool paired = ruler.PairsBounds();
    const int cells = paired && marker >= 2 ? 2 : 1;
    // A pair shares the distance equally: from 400 to 700 gives 150 each. The division drops a
    // remainder, so 701 lands on 700 too. On a descending ruler the size comes out negative, as
    // the old differences there are.
    const int newSize = (position - ruler.Grid().Bound(marker - cells)) / cells;
    RebuildBounds(ruler, ruler.Grid().Bound(0), [&](int i, int size, int) {
        // With pairs, the cell before a marked boundary takes the new size as well, which keeps
        // cell and gap equal.
        return marked.contains(i) || (paired && marked.contains(i + 1)) ? newSize : size;
    });
    // Both calls come after the rebuild, so that they work from the new boundaries.
    if (ruler.tmpl.IsRadial()) ruler.tmpl.KeepRingsRound(ruler.axis);
    if (ruler.tmpl.IsList()) BuildRingPointTable(ruler.tmpl);
}

void ScaleGrid(const Ruler& ruler, int oldExtent, int newExtent) {
    const GridAxis grid = ruler.Grid();
    const int origin = grid.Bound(0);
    // Guards the division below, whose divisor is the old distance from origin to extent.
    if (oldExtent <= origin) return;
    int oldOffset = 0;
    RebuildBounds(ruler, origin, [&](int i, int size, int start) {
        const AxisClass& cell = grid.classes[grid.ClassOf(i)];
        // Ends are scaled from the running total, not size by size, so rounding does not add up.
        // Three cells of 100 scaled from 300 to 400 end at 133, 267 and 400. `start` is the new
        // start, so a cell cut by the clamp is made up for by later ones where their limits allow.
        const int end = origin + MulDiv(oldOffset += size, newExtent - origin, oldExtent - origin);
        return std::clamp(end - start, cell.minSize / kScalingLeeway, cell.maxSize * kScalingLeeway);
    });
    ScaleGridShapes(ruler.chart, ruler.axis, newExtent - origin, oldExtent - origin);
}

void DrawPyramidSides(HDC dc, const Template& tmpl, int halfAngle, const RECT& visible) {
    const POINT apex{tmpl.X(0), tmpl.Y(0)};
    // The sides run down to the last row boundary, but no further than the visible area.
    const int base = std::clamp(tmpl.lpyBounds.back(), visible.top, visible.bottom);
    const int halfWidth = GetPyramidHalfWidth(halfAngle, base - apex.y);
    Polyline(dc, std::array{POINT{apex.x - halfWidth, base}, apex, POINT{apex.x + halfWidth, base}});
}

/// Draws what the boundary would look like at `position`.
void DrawBoundary(HDC dc, const Ruler& ruler, int marker, int position) {
    const Template& tmpl = ruler.tmpl;
    // The origin (0) and the extent marker (-2) get a straight line whatever the style of the
    // grid.
    const AxisStyle style = marker > 0 ? ruler.Grid().style : AxisStyle::Linear;
    const int fromOrigin = position - ruler.Grid().Bound(0);
    RECT line = GetPaneVisibleRect(ruler.view, true, true);
    if (style == AxisStyle::Pyramid) {
        DrawPyramidSides(dc, tmpl, fromOrigin, line);
    } else if (style != AxisStyle::Linear) {
        // An empty rectangle at the centre, inflated by the distance from the origin, bounds a
        // circle with that radius.
        Ellipse(dc, Inflated(RectAt({tmpl.X(0), tmpl.Y(0)}, {}), fromOrigin, fromOrigin));
    } else {
        // Collapsing the visible rectangle along the axis leaves a line right across the pane.
        Low(line, ruler.axis) = High(line, ruler.axis) = position;
        Polyline(dc, std::array{line.TopLeft(), line.BottomRight()});
    }
}

} // namespace

MarkerDrag::MarkerDrag(const Ruler& ruler, int marker)
    : m_marker(marker), m_start(marker == kExtentMarker ? ruler.UsedExtent() : ruler.Grid().Bound(marker)),
      m_position(m_start) {
    const auto [lowest, highest] = marker == kExtentMarker ? ExtentLimits(ruler)
                                   : marker == 0           ? OriginLimits(ruler)
                                                           : BoundaryLimits(ruler, marker);
    // The limits are widened to include the start, so a cell that is already outside its class
    // limits does not jump when grabbed. This also keeps lowest at or below highest, which
    // `std::clamp` requires.
    m_lowest = std::min(lowest, m_start);
    m_highest = std::max(highest, m_start);
}

void MarkerDrag::MoveTo(const Ruler& ruler, int position) {
    position = std::clamp(position, m_lowest, m_highest);
    if (position == m_position) return;
    // The old feedback must go while `m_position` still holds the place where it was drawn.
    HideFeedback(ruler);
    m_position = position;
    m_shown = true;
    InvertFeedback(ruler);
}

void MarkerDrag::HideFeedback(const Ruler& ruler) {
    // Clearing the flag makes a second call harmless; another XOR would bring the feedback back.
    if (std::exchange(m_shown, false)) InvertFeedback(ruler);
}

void MarkerDrag::InvertFeedback(const Ruler& ruler) const {
    // A paired marker stands away from its boundary, and the feedback keeps that distance. With
    // the boundary at 300 and the marker at 330, dragging to 350 shows it at 380.
    const int shownAt = m_position + ruler.MarkerPosition(m_marker) - m_start;
    const RECT rect = ruler.MarkerRect(m_marker, shownAt);
    BitBlt(ScopedDC(ruler.window), rect.left, rect.top, rect.Width(), rect.Height(),
           MemoryDC(ruler.MarkerBitmap(m_marker, MarkerLook::Dragged)), 0, 0, SRCINVERT);

    const HDC dc = GetChartScreenDC(ruler.view);
    const ScopeExit release([dc] { ReleaseChartScreenDC(dc); });
    const ScopedSelect pen(dc, CreatePen(PS_DOT, 0, kFeedbackGrey));
    const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_XORPEN);
    DrawBoundary(dc, ruler, m_marker, shownAt);
}

// `marked` matters just for an ordinary boundary; the origin and the extent act on the grid as a
// whole.
void MarkerDrag::Apply(const Ruler& ruler, const std::set<int>& marked) const {
    if (m_marker == kExtentMarker)
        ScaleGrid(ruler, m_start, m_position);
    else if (m_marker == 0)
        MoveOrigin(ruler, m_position);
    else
        ResizeMarkedCells(ruler, m_marker, m_position, marked);
}

} // namespace luma
