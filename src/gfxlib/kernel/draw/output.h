// Putting pixels' worth of points on a device, through its software clip when it has one. The caller sees to the
// mapping.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

namespace gfx {

using platform::DWORD, platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

bool OutputPolygon(DCRecord& record, PointSpan points);
bool OutputPolyline(DCRecord& record, PointSpan points);
bool OutputRectangle(DCRecord& record, const RECT& box);
/// `record` may be null.
bool OutputPatBlt(HDC dc, DCRecord* record, POINT corner, SIZE size, DWORD rop);
/// Polyline, for devices that take only so many points at once.
bool PolylineBatched(HDC dc, PointSpan points);

/// Whether what is drawn now will hide what is drawn later.
bool DrawsFrontFirst(const DCRecord& record);

} // namespace gfx
