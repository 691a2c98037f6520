// From an object's attributes to what a device context needs.
#include "chart/edit/attribute_drawing.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_template.h"
#include "chart/view/pane.h"
#include "layout/template/snap_sides.h"
#include "platform/graphics/graphics.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/drawing_dc.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

// Draws the bodies of chart shapes for painting, hit testing and dragging, and works out the
// colours and plotter brushes that go with them. The two shape routines look up the shape's
// definition, find a pyramid layer's apex, choose flags and hand over to PlayShape, which plays
// the metafile into the bounds. Where there is no definition to play, a plain rectangle can stand
// for the shape. The value -1 marks a solid brush in the plotter table, as no HS_ hatch style is
// negative.
constexpr int kSolid = -1;

/// The nearest that a plotter's pens come to each fill pattern.
const struct {
    int hatch;
    // FillPattern values as numbers. Those in no row, such as 1 or 14, get no brush from
    // CreateFillBrush.
    std::vector<int> patterns;
} kPlotterFills[] = {
    {kSolid, {0, 7, 9, 12, 13, 17}},
    {HS_BDIAGONAL, {2, 3, 10, 20}},
    {HS_VERTICAL, {4, 11}},
    {HS_CROSS, {5, 6, 21, 22}},
    {HS_HORIZONTAL, {8}},
    {HS_DIAGCROSS, {23, 24, 25, 26, 27, 28, 29, 30, 31}},
};

constexpr ShapeDrawFlags kBodyFlags{ShapeDrawFlag::NoText, ShapeDrawFlag::ScalePens};

bool IsInverted(const Chart& chart) {
    return chart.settings.fPyramidInverted && chart.descTemplate && chart.descTemplate->IsPyramid();
}

/// The point towards which a layer of a pyramid tapers; nothing for any other shape.
std::optional<POINT> ApexOf(const Chart& chart, const ShapeDef& def, const Shape& shape) {
    const auto apex = def.flags.Has(ShapeFlag::Trapezoid) ? GetPyramidApex(chart) : std::nullopt;
    if (!apex) return {};
    // A shape whose rcCells.bottom holds the mark keeps its own apex in the left and top of
    // rcCells, which are then a point and not cells.
    return (shape.rcCells.bottom == Shape::kStoredApexMark ? shape.rcCells.TopLeft() : *apex) +
           StackShift(shape.bDepth);
}

void PlayShape(const Chart& chart, HDC dc, const ShapeDef& def, const RECT& bounds, ShapeDrawFlags flags,
               std::optional<POINT> apex, const ShapeAttributeBlock* fills) {
    flags.Set(ShapeDrawFlag::Taper, apex.has_value());
    flags.Set(ShapeDrawFlag::ApexBelow, apex && IsInverted(chart));
    DrawShapeMetafile(dc, def.metafile, flags | kBodyFlags, ShapeRectToBounds(def.pictureRect, bounds), apex, fills);
}

} // namespace

HBRUSH CreateFillBrush(HDC dc, FillPattern pattern, COLORREF color) {
    if (!IsValidDC(dc) || GetDeviceCaps(dc, TECHNOLOGY) != DT_PLOTTER) return {};
    // White ink is replaced by black, for the solid brush as for the hatches.
    const COLORREF ink = color == kWhite ? kBlack : color;
    for (const auto& [hatch, patterns] : kPlotterFills) {
        if (std::ranges::count(patterns, int(pattern)) == 0) continue;
        return hatch == kSolid ? CreateSolidBrush(ink) : CreateHatchBrush(hatch, ink);
    }
    return {};
}

COLORREF MapColorForMode(HDC dc, COLORREF color) {
    // Anything but pure white turns black, even a very light colour, and the device mapping below
    // is skipped.
    if (gDrawColorMode == ColorMode::BlackWhite) return color == kWhite ? kWhite : kBlack;
    return DeviceColorRef(dc, gDrawColorMode == ColorMode::GrayScale ? GrayOf(color) : color);
}

COLORREF GetLineDrawColor(const ChartObject& line) {
    // A band line keeps its fill in stroke.color and its outline in bandOutline. The getters and
    // the setter here must agree on this swap.
    return line.IsBandLine() ? line.line.bandOutline : line.line.stroke.color;
}

void SetLineDrawColor(ChartObject& line, COLORREF color) {
    (line.IsBandLine() ? line.line.bandOutline : line.line.stroke.color) = color;
}

COLORREF GetLineFillColor(const ChartObject& line) {
    return line.IsBandLine() ? line.line.stroke.color : kBlack;
}

void DrawShapeOutline(HWND view, HDC dc, const ChartObject& object) {
    const Chart* chart = GetWindowChart(view);
    const ShapeDef* def = chart && object.IsDefinedShape() ? FindShapeDef(*chart, object) : nullptr;
    const MouseGesture* mouse = FindGesture(view);
    const bool testing = mouse && mouse->state == MouseState::PixelHitTest;
    if (!def) {
        // A defined shape whose definition is not found is drawn as its bounds. Other objects get
        // a rectangle only in a hit test and are otherwise left undrawn.
        if (testing || object.IsDefinedShape()) Rectangle(dc, object.rcBounds);
        return;
    }
    const auto apex = ApexOf(*chart, *def, object.shape);
    // A picture is played without flags or brushes. In a hit test, or with an apex, it takes the
    // general path below.
    if (def->flags.Has(ShapeFlag::Picture) && !apex && !testing) {
        DrawShapeMetafile(dc, def->metafile, {}, ShapeRectToBounds(def->pictureRect, object.rcBounds));
        return;
    }
    ShapeDrawFlags flags;
    flags.Set(ShapeDrawFlag::Substitute, testing || def->flags.Has(ShapeFlag::AllowStyling));
    if (def->flags.Has(ShapeFlag::Sheen) && !testing) {
        flags.Set(object.shape.style.pattern == FillPattern::Hollow ? ShapeDrawFlag::FirstFillOnly
                                                                    : ShapeDrawFlag::Sheen);
    }
    // A hit test passes no secondary brushes, so its result does not depend on them.
    PlayShape(*chart, dc, *def, object.rcBounds, flags, apex, testing ? nullptr : &gSecondaryFillBrushes);
}

void DrawMoveFeedback(HWND view, HDC dc, const ShapeKey& key, const RECT& bounds) {
    const Chart* chart = GetWindowChart(view);
    const ShapeDef* def = chart ? FindShapeDef(*chart, key) : nullptr;
    if (!def || def->metafile.empty() || def->flags.Has(ShapeFlag::Picture)) {
        Rectangle(dc, bounds);
        return;
    }
    // A layer takes its apex along, so that it keeps its form wherever it is dragged.
    auto apex = ApexOf(*chart, *def, {});
    // The apex is centred over the dragged bounds and never lies inside them. With an apex at y
    // 100, a top of 300 leaves it at 100, while a top of 60 moves it to 60. An inverted pyramid
    // does the same with the bottom edge.
    if (apex)
        apex = {RectCenter(bounds).x,
                IsInverted(*chart) ? std::max(apex->y, bounds.bottom) : std::min(apex->y, bounds.top)};
    ShapeDrawFlags flags{ShapeDrawFlag::Substitute, ShapeDrawFlag::Feedback, ShapeDrawFlag::NoBitmaps};
    flags.Set(ShapeDrawFlag::FirstFillOnly, def->flags.Has(ShapeFlag::Sheen));
    PlayShape(*chart, dc, *def, bounds, flags, apex, nullptr);
}

} // namespace luma
