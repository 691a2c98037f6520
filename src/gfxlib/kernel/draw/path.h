// The path that a context is recording.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

namespace gfx {

/// Polygons in pixels, each closed by an edge from its last point to its first.
using PolygonSet = std::vector<Points>;

/// The figures of the open path that have points, in the order in which they were begun.
PolygonSet PathToPolygonSet(const DCRecord& record);

struct PrimitiveRequest;

/// These two need an open path.
bool IsDevicePath(const DCRecord& record);
bool AddToPath(DCRecord& record, const PrimitiveRequest& request);
/// Whether a path is open and a figure has been added to it.
bool PathHasPoints(const DCRecord& record);

} // namespace gfx
