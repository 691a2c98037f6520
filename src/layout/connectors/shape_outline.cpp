// Finds the outline of a shape of any form by drawing it.
#include "layout/connectors/shape_outline.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "layout/placement/pyramid_taper.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kSilhouetteSize = 256;

} // namespace

Chart* OwningChart(const ChartObject* object) {
    Chart* const likeliest = gPaintingChart ? gPaintingChart : alpchartActive;
    if (!object || (likeliest && object->idTable == &likeliest->idTable)) return likeliest;
    Chart* const owner = ChartOfTable(object->idTable);
    return owner ? owner : likeliest;
}

POINT GetShapeEdgePoint(Chart& chart, const ChartObject& shape, const ShapeDef& definition, ShapeEdge edge) {
    // A right edge at x = 0 marks edge points that are not computed yet. The fraction is read only
    // after this call, so it must stay below it.
    if (definition.edgePoints[kRightEdge].x == 0) ComputeShapeEdgePoints(chart, shape.shape.key);
    const RECT& bounds = shape.rcBounds;
    const POINT fraction = definition.edgePoints[edge];
    return {bounds.left + int(std::int64_t(bounds.Width()) * fraction.x / kEdgePointUnits),
            bounds.top + int(std::int64_t(bounds.Height()) * fraction.y / kEdgePointUnits)};
}

ShapeSilhouette::ShapeSilhouette(const Chart& chart, const ChartObject& shape)
    : m_bounds(RectBetween(shape.rcBounds.TopLeft(), shape.rcBounds.BottomRight())),
      m_dc(MemoryDC::Monochrome(kSilhouetteSize, kSilhouetteSize)) {
    // The picture starts out white; for empty bounds it stays so, and FirstHit finds nothing.
    PatBlt(m_dc, 0, 0, kSilhouetteSize, kSilhouetteSize, WHITENESS);
    if (IsRectEmpty(m_bounds)) return;
    // The mapping mode has to be set before the extents, which a fixed mode would ignore. The
    // bounds are stretched over the whole bitmap, so one pixel of a shape 1024 units wide stands
    // for 4 units.
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetViewportExt(m_dc, kSilhouetteSize, kSilhouetteSize);
    SetWindowOrg(m_dc, m_bounds.left, m_bounds.top);
    SetWindowExt(m_dc, m_bounds.Width(), m_bounds.Height());
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    const PyramidTaper taper = GetPyramidTaper(chart, shape);
    DrawShapeMetafile(m_dc, GetShapeDefMetafile(chart, shape.shape.key), kDrawSilhouette | taper.flags, shape.rcBounds,
                      taper.apex);
}

bool ShapeSilhouette::Covers(POINT point) const {
    // PtInRect leaves out the right and bottom edges, hence the extra unit. GetPixel takes logical
    // coordinates, so chart points need no conversion.
    return PtInRect(Inflated(m_bounds, 1, 1), point) && GetPixel(m_dc, point.x, point.y) == kBlack;
}

std::optional<POINT> ShapeSilhouette::FirstHit(POINT from, POINT to) const {
    std::optional<POINT> hit;
    const auto OutlineHitCallback = [&](int x, int y) {
        if (!hit && Covers({x, y})) hit = POINT{x, y};
    };
    LineDDA(from.x, from.y, to.x, to.y, OutlineHitCallback);
    // LineDDA does not report the last point, so it is tested separately; an earlier hit stays.
    OutlineHitCallback(to.x, to.y);
    return hit;
}

} // namespace luma
