// Drawing through a context's software clip, in pixels, with its pen and brush.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/kernel/geometry/points.h"

namespace gfx {

using platform::DWORD, platform::HDC, platform::RECT;

inline constexpr RECT kUnclippedBounds{-INT16_MAX, -INT16_MAX, INT16_MAX, INT16_MAX};

bool ClippedPolygon(DCRecord& record, PointSpan points);
/// Like Polyline, it leaves out the last pixel of an open line.
bool ClippedPolyline(DCRecord& record, PointSpan points);
/// The box includes all four edges.
bool ClippedRectangle(DCRecord& record, const RECT& box);
/// Fills without a pen. A polygon may or may not repeat its first point.
bool ClippedPolyPolygon(DCRecord& record, std::span<const Points> polygons);
/// The target is in pixels; the part of the source is stretched onto it when their sizes differ.
bool ClippedBitBlt(DCRecord& record, const RECT& target, HDC source, const RECT& from, DWORD rop);

/// CHECKREVERSECLIPPING: what is drawn first hides what is drawn later. Asked only while a software clip is in force.
bool IsReverseClipping(const DCRecord& record);
void DeleteClipInstance(HCLIP instance);

} // namespace gfx
