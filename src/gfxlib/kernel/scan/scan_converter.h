// Turns polygons into runs of pixels, row by row.
#pragma once

#include "gfxlib/kernel/geometry/points.h"
#include "qor/qorlib/fills.h"

#include <functional>
#include <limits>
#include <type_traits>

namespace gfx {

using platform::POINT;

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

/// Takes each span and returns whether to go on. It only refers to the caller's callable, which must outlive it;
/// it is lighter than `std::function`, which matters at one call for every span of a fill.
class SpanVisitor {
public:
    /// Converts from any callable, as `std::function` would.
    template <class Visit>
    requires(!std::is_same_v<std::remove_cvref_t<Visit>, SpanVisitor>)
        SpanVisitor(Visit&& visit) // NOLINT(google-explicit-constructor)
        : m_callable(const_cast<void*>(static_cast<const void*>(&visit))), m_call(&Call<Visit>) {}

    bool operator()(Span span, int y) const { return m_call(m_callable, span, y); }

private:
    template <class Visit> static bool Call(void* callable, Span span, int y) {
        return (*static_cast<std::remove_reference_t<Visit>*>(callable))(span, y);
    }

    void* m_callable;
    bool (*m_call)(void*, Span, int);
};

/// Rows from `top` to `bottom`, both included.
struct RowRange {
    int top = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
};

/// Visits the spans of the closed polygons from the top, and from the left in each row, in the rows asked for only.
/// False when the visitor stopped.
bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, SpanVisitor visit, RowRange rows = {});
/// The same, with each span handed straight to a span procedure with `scan`; false when it returned 0.
bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, QorSpanProc spanProc, QorScan scan,
                  RowRange rows = {});

} // namespace gfx
