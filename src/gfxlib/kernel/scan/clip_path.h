// Drawing through a context's software clip, in pixels, with its pen and brush.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

namespace gfx {

bool ClippedPolygon(DCRecord& record, PointSpan points);
bool ClippedPolyline(DCRecord& record, PointSpan points);
bool ClippedRectangle(DCRecord& record, const RECT& box);
/// Fills without a pen. A polygon may or may not repeat its first point.
bool ClippedPolygonSet(DCRecord& record, std::span<const Points> polygons);

/// CHECKREVERSECLIPPING: what is drawn first hides what is drawn later. Asked only while a software clip is in force.
bool IsReverseClipping(const DCRecord& record);
void DeleteClipInstance(HCLIP instance);

} // namespace gfx
