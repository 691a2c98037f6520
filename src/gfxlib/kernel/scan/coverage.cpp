// Sets of pixels and their algebra.
#include "gfxlib/kernel/scan/coverage.h"

using namespace platform;

namespace gfx {
namespace {

// Keeps a set of pixels as sorted spans per row and works out unions, differences and the like one
// row at a time. CombineRow sweeps two rows from left to right and asks Holds at each boundary
// whether the result is inside; Append, Combined, Add and Transposed all rest on it. It needs rows
// whose spans are in order with a gap between them, and gives back such rows. No row is stored
// empty, since Empty() looks at the map alone.
bool Holds(SetOperation operation, bool a, bool b) {
    switch (operation) {
    case SetOperation::And: return a && b;
    case SetOperation::Or: return a || b;
    case SetOperation::Xor: return a != b;
    case SetOperation::Diff: return a && !b;
    case SetOperation::Copy: break;
    }
    return a;
}

std::vector<Span> CombineRow(std::span<const Span> a, std::span<const Span> b, SetOperation operation) {
    // Boundaries are numbered along a row: the even ones enter a span, the odd ones leave it.
    const auto boundary = [](std::span<const Span> row, std::size_t index) {
        return index == 2 * row.size() ? INT32_MAX : index % 2 ? row[index / 2].right + 1 : row[index / 2].left;
    };
    std::vector<Span> result;
    bool inside = false;
    for (std::size_t i = 0, j = 0; i < 2 * a.size() || j < 2 * b.size();) {
        const int x = std::min(boundary(a, i), boundary(b, j));
        // Both rows step past a shared boundary together, so {0,4} or {5,9} stays inside at 5 and
        // gives one span, {0,9}.
        i += boundary(a, i) == x;
        j += boundary(b, j) == x;
        // An odd count of boundaries passed means inside. For {0,4} xor {3,9} the state flips at
        // 0, 3, 5 and 10, giving {0,2} and {5,9}.
        if (Holds(operation, i % 2, j % 2) == inside) continue;
        inside = !inside;
        if (inside)
            result.push_back({x, x});
        else
            result.back().right = x - 1;
    }
    return result;
}

} // namespace

void Coverage::Append(Span span, int y) {
    std::vector<Span>& row = m_rows[y];
    if (row.empty() || row.back().right + 1 < span.left)
        row.push_back(span);
    else
        row = CombineRow(row, {&span, 1}, SetOperation::Or);
}

std::span<const Span> Coverage::Row(int y) const {
    const auto row = m_rows.find(y);
    return row == m_rows.end() ? std::span<const Span>() : row->second;
}

Coverage Coverage::OfPolygons(std::span<const Points> polygons, bool winding) {
    Coverage coverage;
    ScanPolygons(polygons, winding, EdgeRule::Inclusive, [&](Span span, int y) {
        coverage.Append(span, y);
        return true;
    });
    return coverage;
}

Coverage Coverage::OfSegments(PointSpan ends) {
    Coverage coverage;
    for (; ends.size() >= 2; ends = ends.subspan(2))
        for (int y = std::min(ends[0].y, ends[1].y); y <= std::max(ends[0].y, ends[1].y); ++y)
            coverage.Append(RowSpanOfSegment(ends[0], ends[1], y), y);
    return coverage;
}

bool Coverage::Contains(POINT pixel) const {
    const auto row = Row(pixel.y);
    // Finds the first span that does not end before the pixel. With {2,4} and {8,9}, x = 6 finds
    // {8,9}, whose left rules it out.
    const auto span = std::ranges::lower_bound(row, pixel.x, {}, &Span::right);
    return span != row.end() && span->left <= pixel.x;
}

Coverage Coverage::Combined(const Coverage& other, SetOperation operation) const {
    Coverage result;
    for (const auto& [y, row] : m_rows)
        if (auto spans = CombineRow(row, other.Row(y), operation); !spans.empty()) result.m_rows[y] = std::move(spans);
    // Rows found in `other` alone matter just to Or and Xor, which keep them whole.
    if (Holds(operation, false, true))
        for (const auto& [y, row] : other.m_rows)
            if (!m_rows.contains(y)) result.m_rows[y] = row;
    return result;
}

Coverage Coverage::Filtered(const std::function<bool(POINT)>& keep) const {
    Coverage kept;
    for (const auto& [y, row] : m_rows)
        for (const Span span : row)
            for (int x = span.left; x <= span.right; ++x)
                if (keep({x, y})) kept.Append({x, x}, y);
    return kept;
}

void Coverage::Add(const Coverage& other) {
    for (const auto& [y, row] : other.m_rows) m_rows[y] = CombineRow(Row(y), row, SetOperation::Or);
}

Coverage Coverage::Transposed() const {
    Coverage columns;
    for (const auto& [y, row] : m_rows) {
        // A pixel with none above it starts a span in its column. Starts come before ends, so that
        // a run one row high already has the span whose end is set below.
        for (const Span starts : CombineRow(row, Row(y - 1), SetOperation::Diff))
            for (int x = starts.left; x <= starts.right; ++x) columns.m_rows[x].push_back({y, y});
        for (const Span ends : CombineRow(row, Row(y + 1), SetOperation::Diff))
            for (int x = ends.left; x <= ends.right; ++x) columns.m_rows[x].back().right = y;
    }
    return columns;
}

} // namespace gfx
