// How the layers of a pyramid chart narrow towards its apex.
#pragma once

#include "render/metafile/shape_metafile.h"

namespace luma {

using platform::POINT;

struct Chart;
struct ChartObject;

/// The further arguments of DrawShapeMetafile; empty for a shape that is no layer of a pyramid.
struct PyramidTaper {
    ShapeDrawFlags flags;
    std::optional<POINT> apex;
};

PyramidTaper GetPyramidTaper(const Chart& chart, const ChartObject& shape);

} // namespace luma
