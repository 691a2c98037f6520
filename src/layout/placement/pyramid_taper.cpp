// How the layers of a pyramid chart narrow towards its apex.
#include "layout/placement/pyramid_taper.h"

#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "layout/template/template.h"

using namespace platform;

namespace luma {

// Works out the point towards which a pyramid layer narrows, with an empty result for other charts
// and for shapes without the Trapezoid flag.
PyramidTaper GetPyramidTaper(const Chart& chart, const ChartObject& shape) {
    const Template* pyramid = chart.descTemplate.get();
    if (!pyramid || pyramid->bKind != TemplateKind::Pyramid) return {};
    if (!GetObjectShapeFlags(chart, shape).Has(ShapeFlag::Trapezoid)) return {};

    const RECT& cells = shape.shape.rcCells;
    // When bottom holds the mark, left and top are the apex itself, not cells.
    const POINT apex = cells.bottom == Shape::kStoredApexMark ? cells.TopLeft() : POINT{pyramid->X(0), pyramid->Y(0)};
    // The apex shifts along with the shape's depth in a stack.
    const int stacked = kStackOffset * shape.shape.bDepth;
    ShapeDrawFlags flags = ShapeDrawFlag::Taper;
    flags.Set(ShapeDrawFlag::ApexBelow, chart.settings.fPyramidInverted && pyramid->IsPyramid());
    return {flags, apex + POINT{stacked, stacked}};
}

} // namespace luma
