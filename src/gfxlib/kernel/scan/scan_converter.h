// Turns polygons into runs of pixels, row by row.
#pragma once

#include "gfxlib/kernel/geometry/points.h"

#include <functional>

namespace gfx {

/// Pixels of one row; both ends are included.
struct Span {
    int left;
    int right;

    friend constexpr bool operator==(Span, Span) = default;
};

enum class EdgeRule {
    Inclusive, ///< Every pixel that an edge touches is filled.
    Gdi,       ///< The bottom row and the last pixel of each span are left out.
};

/// The pixels of row `y` that the segment covers; the row must be one that it meets.
Span RowSpanOfSegment(POINT a, POINT b, int y, EdgeRule rule = EdgeRule::Inclusive);

/// Returns whether to go on.
using SpanVisitor = std::function<bool(Span span, int y)>;

/// Visits the spans of the closed polygons from the top, and from the left in each row. False when the visitor stopped.
bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, const SpanVisitor& visit);

} // namespace gfx
