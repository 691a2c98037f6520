// Paints the areas in which the shapes of a Venn chart overlap, from a monochrome mask of each shape.
#include "render/effects/venn.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"
#include "render/effects/effect_geometry.h"
#include "render/metafile/lightness.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/render_flags.h"
#include "shell/util/printer.h"

#include <algorithm>
#include <bit>
#include <optional>

using namespace platform;

namespace luma {
namespace {

// Blends the fills of overlapping shapes. OverlapPainter draws each shape as a black silhouette in
// a mask of its own, and Paint combines the masks of a subset so that only their common area stays
// black. That area is filled through the mask, or as a traced polygon on devices that
// NeedsPolygons picks out. PaintOverlapRegions goes from pairs to larger subsets, so that deeper
// overlaps end on top, and draws the outlines last because the blends cover them.
bool UsesPrinterPaths(HDC dc) {
    return dc == gPrintDC &&
           (EqualsIgnoreCase(gCurrentPrinter.name.driver, "pscript") || QueryEscapeSupport(dc, BEGIN_PATH));
}

/// Devices that cannot paint through a mask get each overlap as a polygon.
bool NeedsPolygons(HDC dc) {
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    return technology == DT_PLOTTER || technology == DT_METAFILE || UsesPrinterPaths(dc);
}

void CopyMapping(HDC to, HDC from) {
    // The mode comes first, since fixed modes ignore the extents set below. Copying the extents
    // then reproduces the source's scale whatever its mode is.
    SetMapMode(to, MM_ANISOTROPIC);
    SetWindowOrg(to, GetWindowOrg(from).x, GetWindowOrg(from).y);
    SetWindowExt(to, GetWindowExt(from).cx, GetWindowExt(from).cy);
    SetViewportOrg(to, GetViewportOrg(from).x, GetViewportOrg(from).y);
    SetViewportExt(to, GetViewportExt(from).cx, GetViewportExt(from).cy);
}

/// Black where a figure is, over a rectangle of pixels.
struct Mask {
    // A place in the pixel space that all masks share; its top left corner is pixel (0, 0) of dc.
    RECT pixels;
    MemoryDC dc;

    // A bitmap needs at least one pixel each way, even when the shape lies outside the clip.
    explicit Mask(const RECT& area)
        : pixels(area), dc(MemoryDC::Monochrome(std::max(area.Width(), 1), std::max(area.Height(), 1))) {}
};

class OverlapPainter {
public:
    OverlapPainter(const Chart& chart, HDC dc, std::span<const ChartObject* const> shapes, const RECT& clip)
        : m_chart(chart), m_dc(dc), m_shapes(shapes), m_polygons(NeedsPolygons(dc)), m_space(CreateCompatibleDC()) {
        RECT all;
        for (const ChartObject* shape : shapes) all = UnionRect(all, shape->rcBounds);
        // The shared mapping must be set before the first mask, as AddMask uses it for both the
        // size and the drawing.
        ChooseSpace(all);
        // A polygon is traced from its whole mask; pixels are needed only where they show.
        for (const ChartObject* shape : shapes) AddMask(*shape, m_polygons ? all : clip);
    }

    /// `subset` has a bit for each shape.
    void Paint(unsigned subset) const {
        // The subset must hold at least one shape. A value of 5, binary 101, takes shapes 0 and 2.
        std::vector<const Mask*> masks;
        std::vector<COLORREF> fills;
        for (size_t i = 0; i < m_shapes.size(); ++i) {
            if (!(subset >> i & 1)) continue;
            masks.push_back(&m_masks[i]);
            fills.push_back(m_shapes[i]->shape.style.fill1);
        }
        RECT common = masks.front()->pixels;
        for (const Mask* mask : masks) common = IntersectRect(common, mask->pixels);
        if (IsRectEmpty(common)) return;

        const Mask overlap(common);
        for (const Mask* mask : masks) {
            // The masks have different corners, so each is read from where the common area begins
            // in it: common.left 120 in a mask that starts at 100 gives 20.
            const POINT from = common.TopLeft() - mask->pixels.TopLeft();
            // SRCPAINT is a bitwise OR and white is 1, so a pixel stays black only where each mask
            // is black. This counts on the new mask starting out black.
            BitBlt(overlap.dc, 0, 0, common.Width(), common.Height(), mask->dc, from.x, from.y, SRCPAINT);
        }
        const ScopedSelect brush(m_dc,
                                 CreateSolidBrush(FillColorForMode(BlendOverlapColor(fills, m_chart.fVennShade))));
        m_polygons ? FillPolygon(overlap) : FillThroughMask(overlap);
    }

private:
    /// The masks' pixels are the device's own, or for polygons as many as give a smooth outline.
    void ChooseSpace(const RECT& all) {
        constexpr int kTracedSize = 2048;
        if (!m_polygons) return CopyMapping(m_space, m_dc);
        // One size for both axes keeps the proportions, and its lower limit prevents more than one
        // pixel for each unit. Bounds 8192 wide give pixels of 4 units.
        const int size = std::max({all.Width(), all.Height(), kTracedSize});
        SetMapMode(m_space, MM_ANISOTROPIC);
        SetWindowExt(m_space, size, size);
        SetViewportExt(m_space, kTracedSize, kTracedSize);
    }

    void AddMask(const ChartObject& shape, const RECT& limit) {
        RECT pixels = IntersectRect(shape.rcBounds, limit);
        LPtoDP(m_space, pixels);
        // A mask is added even when its rectangle is empty, because Paint finds it by the shape's
        // index. The reference holds only until the next mask is added.
        const MemoryDC& dc = m_masks.emplace_back(pixels).dc;
        PatBlt(dc, 0, 0, pixels.Width(), pixels.Height(), WHITENESS);
        // Restoring the DC removes the mapping again, so that Paint and FillPolygon can copy
        // between masks pixel by pixel. The clearing above also relies on there being no mapping
        // yet.
        const ScopedSaveDC saved(dc);
        CopyMapping(dc, m_space);
        OffsetViewportOrg(dc, -pixels.left, -pixels.top);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        DrawShapeMetafile(dc, GetShapeDefMetafile(m_chart, shape.shape.key), kDrawSilhouette, shape.rcBounds);
    }

    void FillThroughMask(const Mask& mask) const {
        const ScopedSaveDC saved(m_dc);
        // The mask's rectangle is already in device pixels, so the chart's mapping must be off
        // during the copy.
        SetMapMode(m_dc, MM_TEXT);
        SetWindowOrg(m_dc, 0, 0);
        SetViewportOrg(m_dc, 0, 0);
        // A monochrome source takes its 0 bits from the text colour and its 1 bits from the
        // background colour. Other colours here would upset the raster operation.
        SetTextColor(m_dc, kBlack);
        SetBkColor(m_dc, kWhite);
        const RECT& at = mask.pixels;
        BitBlt(m_dc, at.left, at.top, at.Width(), at.Height(), mask.dc, 0, 0, kRopBrushWhereBlack);
    }

    void FillPolygon(const Mask& mask) const;

    const Chart& m_chart;
    HDC m_dc;
    std::span<const ChartObject* const> m_shapes;
    bool m_polygons;
    OwnedDC m_space; ///< Holds the mapping from chart units to the masks' pixels.
    std::vector<Mask> m_masks;
};

/// The bounds of the black pixels.
RECT FigureBounds(const Mask& mask) {
    // Rows are bmWidthBytes apart, the leftmost pixel is the highest bit and 0 is black. Pixel x =
    // 10 is bit 0x20 of byte 1. If the bitmap cannot be read, no loop runs and the bounds stay
    // empty.
    const BITMAP shape = GetObject(mask.dc.Bitmap()).value_or(BITMAP{});
    const Bytes bits = GetBitmapBits(mask.dc.Bitmap());
    RECT bounds;
    for (int y = 0; y < shape.bmHeight; ++y)
        for (int x = 0; x < shape.bmWidth; ++x)
            if (!(bits[size_t(y) * shape.bmWidthBytes + x / 8] & (0x80 >> x % 8)))
                bounds = UnionRect(bounds, {x, y, x + 1, y + 1});
    return bounds;
}

/// The rays of the trace meet in the middle, which a thin overlap covers only when its mask is cut close around it.
void OverlapPainter::FillPolygon(const Mask& mask) const {
    constexpr int kPoints = 100;
    const RECT figure = FigureBounds(mask);
    if (IsRectEmpty(figure)) return;
    const Mask cut(Moved(figure, mask.pixels.TopLeft()));
    BitBlt(cut.dc, 0, 0, figure.Width(), figure.Height(), mask.dc, figure.left, figure.top, SRCCOPY);

    std::vector<POINT> points = TraceMaskOutline(cut.dc.Bitmap(), kPoints);
    if (points.empty()) return;
    // Traced points count from the corner of the cut mask, while m_space expects pixels of the
    // shared space. Point (5, 7) in a cut at (300, 400) is (305, 407).
    for (POINT& point : points) point += cut.pixels.TopLeft();
    DPtoLP(m_space, points);
    const ScopedUse noPen(m_dc, GetStockObject(NULL_PEN));
    Polygon(m_dc, points);
}

/// Not the shapes that are stacked on others or placed within a part of a circle.
bool IsOutlinedAgain(const Shape& shape) {
    const SnapType snap = shape.wSnapType;
    const bool centred = snap.left == SideMode::CentreOnGrid && snap.top == SideMode::CentreOnGrid;
    return shape.bDepth == 0 && (centred || snap.AllSidesAre(SideMode::GridLine) || snap.IsFloating());
}

void DrawOutline(const Chart& chart, HDC dc, const ChartObject& shape) {
    const Stroke& border = shape.shape.style.border;
    // FillColorForMode would turn the border white in BlackWhite mode.
    const COLORREF color = gDrawColorMode == ColorMode::BlackWhite ? kBlack : FillColorForMode(border.color);
    // GDI draws broken line styles only with thin pens, so any style but solid gets width 0, which
    // is one pixel.
    const ScopedSelect pen(dc,
                           CreatePen(int(border.style), border.style == LineStyle::Solid ? border.width : 0, color));
    const ScopedUse hollow(dc, GetStockObject(NULL_BRUSH));
    DrawShapeMetafile(dc, GetShapeDefMetafile(chart, shape.shape.key), kDrawSilhouette, shape.rcBounds);
}

LightnessColor MeanColor(std::span<const LightnessColor> colors) {
    LightnessColor mean;
    for (const auto part : {&LightnessColor::red, &LightnessColor::green, &LightnessColor::blue,
                            &LightnessColor::saturation, &LightnessColor::lightness}) {
        for (const LightnessColor& color : colors) mean.*part += color.*part;
        mean.*part /= int(colors.size());
    }
    // Averaging dulls the hue, so it is stretched to the full range again. Red and blue average to
    // (127, 0, 127) and become (255, 0, 255). Hues that cancel out, such as red and cyan, become
    // the 255 triple of a grey.
    const int low = std::min({mean.red, mean.green, mean.blue}), high = std::max({mean.red, mean.green, mean.blue});
    for (int* hue : {&mean.red, &mean.green, &mean.blue}) *hue = low == high ? 255 : (*hue - low) * 255 / (high - low);
    return mean;
}

/// The smallest subset of `count` shapes above `after` with `members` of them, in the order of their masks' values.
std::optional<unsigned> NextSubsetOfSize(unsigned after, int count, int members) {
    for (unsigned subset = after + 1; subset < 1U << count; ++subset)
        if (std::popcount(subset) == members) return subset;
    return std::nullopt;
}

} // namespace

COLORREF BlendOverlapColor(std::span<const COLORREF> fills, bool lighten) {
    constexpr int kSteps = 4;
    if (fills.empty()) return kWhite;
    std::vector<LightnessColor> colors;
    for (const COLORREF fill : fills) colors.push_back(SplitColorLightness(fill));
    LightnessColor blend = MeanColor(colors);
    if (std::ranges::find(colors, blend) != colors.end()) {
        const int range = lighten ? kMaxLightness - blend.lightness : blend.lightness;
        // One step is a quarter of the range, and each fill after the first adds a step, up to
        // four. When darkening from lightness 100, two fills give 100 - 25 = 75 and five give 0.
        // Rounding can overshoot, hence the clamp.
        const int change = (range + kSteps / 2) / kSteps * std::min(int(fills.size()) - 1, kSteps);
        blend.lightness = std::clamp(blend.lightness + (lighten ? change : -change), 0, kMaxLightness);
    }
    return MakeColorFromLightness(blend);
}

void PaintOverlapRegions(const Chart& chart, HDC dc, std::span<const ChartObject* const> shapes, const RECT& clip) {
    // The number of subsets doubles with each shape, so the limit holds them to 256. The outlines
    // below are still drawn for shapes beyond it.
    const size_t count = std::min(shapes.size(), kMaxOverlapShapes);
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, OPAQUE);
    const OverlapPainter painter(chart, dc, shapes.first(count), clip);
    for (int members = 2; members <= int(count); ++members)
        for (auto subset = NextSubsetOfSize(0, int(count), members); subset;
             subset = NextSubsetOfSize(*subset, int(count), members))
            painter.Paint(*subset);
    for (const ChartObject* shape : shapes)
        if (IsOutlinedAgain(shape->shape)) DrawOutline(chart, dc, *shape);
}

} // namespace luma
