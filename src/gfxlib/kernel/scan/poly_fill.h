// Filling polygons row by row.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/kernel/geometry/points.h"
#include "qor/qorlib/fills.h"

namespace gfx {

using platform::RECT;

/// POLYSET: fills polygons given in pixels with the context's brush and fill mode, or through its fill hook.
bool PolySet(DCRecord& record, std::span<const Points> polygons);

std::vector<Points> WidenPolygons(const QorPolygon* polygons, int count);
RECT PolygonSetBounds(std::span<const Points> polygons);

} // namespace gfx
