// Draws a line object: its body and the arrowheads at its ends.
#pragma once

#include "render/paint/render_flags.h"

namespace luma {

using platform::HDC, platform::POINT;

/// The ends of its line that a segment carries.
enum class SegmentEnds { Start = 1, End = 2, Both = 4 };

void DrawLineBody(HDC dc, const ChartObject& line, RenderFlags flags);

/// Draws one straight segment with the context's pen, and the line's end shapes on it.
void DrawLineWithEnds(HDC dc, POINT from, POINT to, const ChartObject& line, SegmentEnds ends);

} // namespace luma
