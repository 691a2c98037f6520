// Draws the lines, cells, ticks, bands and rings of a template.
#include "layout/gridview/grid_drawing.h"

#include <algorithm>

#include "chart/model/chart.h"
#include "chart/model/rects.h"
#include "files/colors/program_palette.h"
#include "layout/template/axis_access.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "render/metafile/color_mode.h"
#include "shell/util/draw_utils.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

// Paints a template's grid into a device context already mapped to chart units. DrawTemplateGrid
// widens the painted rectangle, selects one pen and a hollow brush, and hands over to the routine
// chosen by fine grid and template kind. The routines rely on that pen and brush and use the
// widened rectangle to pass over cells, bands and ellipses that lie elsewhere.
COLORREF GridColor(const ChartSettings& settings) {
    const COLORREF color = gDisplayColorMode != ColorMode::Color ? kLightGrey
                           : settings.HasFineGrid()              ? settings.crTickMarks
                                                                 : settings.crGrid;
    return gAppSettings.noCyanOnDisplay ? PickContrastingColor(settings.crPage, color) : color;
}

void DrawSegment(HDC dc, POINT from, POINT to) {
    MoveTo(dc, from);
    LineTo(dc, to);
}

void DrawTickMarks(HDC dc, const Template& tmpl, const RECT& paint) {
    constexpr int kArm = 2;
    const RECT range = GetCellRangeOfRect(tmpl, paint);
    std::vector<POINT> crossings;
    for (int column = range.left; column <= range.right; ++column)
        for (int row = range.top; row <= range.bottom; ++row) crossings.push_back({tmpl.X(column), tmpl.Y(row)});
    // The crossings must be converted while the chart mapping is still in force. After the reset
    // below one unit is one pixel, so the arms keep their length at any zoom, and the saved
    // context brings the mapping back.
    LPtoDP(dc, crossings);

    const ScopedSaveDC saved(dc);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrg(dc, 0, 0);
    SetViewportOrg(dc, 0, 0);
    for (const POINT at : crossings) {
        // LineTo leaves out its end pixel, hence the extra 1: with at.x = 10 the stroke runs from
        // 8 to 13 and paints 8 to 12, two pixels on either side.
        DrawSegment(dc, {at.x - kArm, at.y}, {at.x + kArm + 1, at.y});
        DrawSegment(dc, {at.x, at.y - kArm}, {at.x, at.y + kArm + 1});
    }
}

// With one body class and at most one head class on each axis, one cell can speak for its whole
// zone, which is what lets DrawUniformLines probe a single cell in each.
bool IsUniform(const Template& tmpl) {
    const auto plain = [&](Axis axis) {
        return tmpl.Along(axis).BodyPeriod() == 1 && tmpl.Along(axis).nHeadClasses <= 1;
    };
    return plain(Axis::X) && plain(Axis::Y) && tmpl.bKind != TemplateKind::Cascade;
}

/// The lines at the boundaries of one axis, each across the zones of the other axis that are outlined.
void DrawUniformLines(HDC dc, const Template& tmpl, Axis axis, const RECT& paint) {
    const Axis other = OtherAxis(axis);
    const GridAxis along = tmpl.Along(axis);
    const GridAxis across = tmpl.Along(other);
    const RECT range = GetCellRangeOfRect(tmpl, paint);
    for (int i = Low(range, axis); i <= High(range, axis); ++i) {
        const auto outlined = [&](int cell) {
            return (axis == Axis::X ? tmpl.Cell(i + 1, cell) : tmpl.Cell(cell, i + 1)).IsOutlined();
        };
        POINT from{along.Bound(i), along.Bound(i)};
        POINT to = from;
        // Cell numbers start at 1, so cell 1 speaks for the head zone and nHead + 1 for the body.
        // With nHead 2 and 10 cells, the line runs from bound 0 to 2 if just the head is outlined,
        // from 2 to 10 if just the body is, and from 2 to 2, which is dropped below, if neither
        // is.
        Coord(from, other) = across.Bound(outlined(1) ? 0 : across.nHead);
        Coord(to, other) = across.Bound(outlined(across.nHead + 1) ? across.CellCount() : across.nHead);
        // One cell to spare keeps the pixel that a line leaves out away from the painted area.
        Coord(from, other) = std::max(Coord(from, other), across.Bound(Low(range, other) - 1));
        Coord(to, other) = std::min(Coord(to, other), across.Bound(High(range, other) + 1));
        if (Coord(from, other) < Coord(to, other)) DrawSegment(dc, from, to);
    }
}

void DrawCellOutline(HDC dc, const RECT& cell, Flags<CellFlag> flags) {
    const POINT bottomLeft{cell.left, cell.bottom};
    const POINT topRight{cell.right, cell.top};
    // The strokes go round the cell in one direction, so the end pixel that one leaves out is the
    // start of the next.
    if (!flags.Has(CellFlag::MergesLeft)) DrawSegment(dc, cell.TopLeft(), bottomLeft);
    if (!flags.Has(CellFlag::MergesDown)) DrawSegment(dc, bottomLeft, cell.BottomRight());
    if (!flags.Has(CellFlag::MergesRight)) DrawSegment(dc, cell.BottomRight(), topRight);
    if (!flags.Has(CellFlag::MergesUp)) DrawSegment(dc, topRight, cell.TopLeft());
}

void DrawClassGrid(HDC dc, const Template& tmpl, const RECT& paint) {
    const RECT range = GetCellRangeOfRect(tmpl, paint);
    // The range holds boundaries, and cell n lies between boundaries n - 1 and n: a range of 2 to
    // 4 covers cells 3 and 4.
    for (int row = range.top + 1; row <= range.bottom; ++row)
        for (int column = range.left + 1; column <= range.right; ++column) {
            const CellClass& cell = tmpl.Cell(column, row);
            // In a cascade just the cells on the diagonal get an outline.
            if (cell.IsOutlined() && (tmpl.bKind != TemplateKind::Cascade || row == column))
                DrawCellOutline(dc, tmpl.SpanRect({column - 1, row - 1, column, row}), cell.flags);
        }
}

void DrawPyramid(HDC dc, const Template& tmpl, const RECT& paint) {
    for (int row = 1; row < tmpl.nRowBounds(); ++row) {
        const RECT span{0, row - 1, 1, row};
        // Normalizing makes top the smaller value, which the overlap test needs.
        const RECT band = CopyNormalizedRect(tmpl.SpanRect(span));
        if (band.top <= paint.bottom && band.bottom >= paint.top && tmpl.Cell(1, row).IsOutlined())
            DrawPolyline(dc, GetPyramidBandPolygon(tmpl, span), true);
    }
}

void DrawVisibleEllipse(HDC dc, const RECT& ellipse, const RECT& paint) {
    // With a hollow brush just the curve is painted, so a paint area wholly inside it has nothing
    // to show.
    if (RectsIntersect(ellipse, paint) && !RectInEllipse(paint, ellipse)) Ellipse(dc, ellipse);
}

void DrawPlaceholderRing(HDC dc, const Template& tmpl, const RECT& paint) {
    const bool hasSpokes = tmpl.GetListMode() != ListMode::Venn;
    if (hasSpokes) DrawVisibleEllipse(dc, GetRingRect(tmpl, 1), paint);
    if (tmpl.GetListMode() == ListMode::CircleSpoke) DrawVisibleEllipse(dc, GetPlaceholderRect(tmpl, 0, 0), paint);
    for (int i = 0; i < tmpl.nPlaceholders; ++i) {
        if (hasSpokes) DrawSegment(dc, {tmpl.X(0), tmpl.Y(0)}, GetPlaceholderCentre(tmpl, i, 1));
        DrawVisibleEllipse(dc, GetPlaceholderRect(tmpl, i, 1), paint);
    }
}

/// A line just outside the painted rectangle may still round to a pixel inside it, and a tick reaches further.
RECT WithPixelMargin(HDC dc, RECT rect) {
    constexpr int kMargin = 3;
    LPtoDP(dc, rect);
    InflateRect(rect, kMargin, kMargin);
    DPtoLP(dc, rect);
    return rect;
}

} // namespace

void DrawTemplateGrid(const Chart& chart, HDC dc, const RECT& paint) {
    if (!chart.descTemplate || !chart.settings.SnapsToGrid()) return;
    const Template& tmpl = *chart.descTemplate;
    const RECT area = WithPixelMargin(dc, paint);
    // A pen of width 0 is one pixel wide under any mapping.
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, GridColor(chart.settings)));
    const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));

    // The fine grid is tested first: with it on, a template that is not linear gets no grid at
    // all.
    if (chart.settings.HasFineGrid()) {
        if (tmpl.IsLinear()) DrawTickMarks(dc, tmpl, area);
    } else if (tmpl.IsPyramid()) {
        DrawPyramid(dc, tmpl, area);
    } else if (tmpl.IsList()) {
        DrawPlaceholderRing(dc, tmpl, area);
    } else if (tmpl.IsRadial()) {
        for (int ring = 1; ring < tmpl.nColBounds(); ++ring) DrawVisibleEllipse(dc, GetRingRect(tmpl, ring), area);
    } else if (IsUniform(tmpl)) {
        for (const Axis axis : kBothAxes) DrawUniformLines(dc, tmpl, axis, area);
    } else {
        DrawClassGrid(dc, tmpl, area);
    }
}

} // namespace luma
