// Cuts polygons into chains that only rise or only fall, and pairs the chains' crossings of each row.
#include "gfxlib/kernel/scan/scan_converter.h"

namespace gfx {
namespace {

/// A run of the converter's points from top to bottom. A polygon that lies on one row is a chain of no direction.
struct Chain {
    std::size_t cursor;
    std::size_t last;
    int top;
    int direction;
    Span crossing{};
};

class ScanConverter {
public:
    ScanConverter(std::span<const Points> polygons, bool winding, EdgeRule rule) : m_winding(winding), m_rule(rule) {
        std::size_t count = 0;
        for (const Points& polygon : polygons) count += polygon.size();
        // Each chain repeats the point where it begins, and there are no more chains than points.
        m_points.reserve(2 * count);
        m_waiting.reserve(count);
        m_active.reserve(count);
        for (const Points& polygon : polygons) SplitChains(polygon);
        std::ranges::sort(m_waiting, std::greater(), &Chain::top);
    }

    bool Run(SpanVisitor visit) {
        if (m_waiting.empty()) return true;
        const int bottom = std::ranges::max(m_points, {}, &POINT::y).y - (m_rule == EdgeRule::Gdi);
        for (int y = m_waiting.back().top; y <= bottom; ++y) {
            CrossRow(y);
            if (!EmitRow(y, visit)) return false;
        }
        return true;
    }

private:
    void SplitChains(const Points& polygon) {
        const std::size_t count = polygon.size();
        const auto point = [&](std::size_t index) { return polygon[index < count ? index : index % count]; };
        const auto direction = [&](std::size_t edge) { return std::clamp(point(edge + 1).y - point(edge).y, -1, 1); };
        std::size_t start = 0;
        while (start < count && direction(start) == 0) ++start;
        if (start == count) {
            if (count == 0 || m_rule == EdgeRule::Gdi) return;
            const RECT row = BoundsOf(polygon);
            m_points.insert(m_points.end(), {row.TopLeft(), row.BottomRight()});
            return EndChain(m_points.size() - 2, 0);
        }
        // Begin at a turning point, so that no chain is cut in two.
        for (const int first = direction(start); direction(start) != -first;) ++start;
        for (std::size_t edge = start; edge < start + count;) {
            const int heading = direction(edge);
            const std::size_t first = m_points.size();
            m_points.push_back(point(edge));
            while (edge < start + count && direction(edge) != -heading) m_points.push_back(point(++edge));
            EndChain(first, heading);
        }
    }

    /// Makes a chain of the points from `first` on.
    void EndChain(std::size_t first, int direction) {
        if (direction < 0) std::ranges::reverse(std::span(m_points).subspan(first));
        m_waiting.push_back({first, m_points.size() - 1, m_points[first].y, direction});
    }

    void CrossRow(int y) {
        std::erase_if(m_active, [&](const Chain& chain) { return m_points[chain.last].y < y; });
        for (; !m_waiting.empty() && m_waiting.back().top == y; m_waiting.pop_back())
            m_active.push_back(m_waiting.back());
        for (Chain& chain : m_active) {
            const POINT* points = m_points.data();
            while (points[chain.cursor + 1].y < y) ++chain.cursor;
            chain.crossing = RowSpanOfSegment(points[chain.cursor], points[chain.cursor + 1], y, m_rule);
            for (std::size_t next = chain.cursor + 1; next < chain.last && points[next].y == y; ++next) {
                const Span more = RowSpanOfSegment(points[next], points[next + 1], y, m_rule);
                chain.crossing = {std::min(chain.crossing.left, more.left), std::max(chain.crossing.right, more.right)};
            }
        }
        const auto left = [](const Chain& chain) { return chain.crossing.left; };
        if (!std::ranges::is_sorted(m_active, {}, left)) std::ranges::sort(m_active, {}, left);
    }

    bool EmitRow(int y, SpanVisitor visit) const {
        for (auto chain = m_active.begin(); chain != m_active.end();) {
            Span span = chain->crossing;
            int depth = 0;
            for (; chain != m_active.end() && (depth != 0 || chain->crossing.left <= span.right); ++chain) {
                depth = m_winding ? depth + chain->direction : depth ^ (chain->direction != 0);
                span.right = std::max(span.right, chain->crossing.right);
            }
            if (m_rule == EdgeRule::Gdi) --span.right;
            if (span.left <= span.right && !visit(span, y)) return false;
        }
        return true;
    }

    bool m_winding;
    EdgeRule m_rule;
    Points m_points;
    std::vector<Chain> m_waiting; ///< The next to start is last.
    std::vector<Chain> m_active;
};

} // namespace

Span RowSpanOfSegment(POINT a, POINT b, int y, EdgeRule rule) {
    if (a.y == b.y) return {std::min(a.x, b.x), std::max(a.x, b.x)};
    const POINT bottom = a.y > b.y ? a : b, top = a.y > b.y ? b : a;
    const std::int64_t dx = std::abs(top.x - bottom.x), dy = bottom.y - top.y, row = bottom.y - y;
    const bool sharesColumns = dx > dy && rule == EdgeRule::Inclusive;
    const int near = int(sharesColumns ? (dx + 1) * row / (dy + 1) : (row * dx + dy / 2) / dy);
    const int far = sharesColumns ? int((dx + 1) * (row + 1) / (dy + 1)) - 1 : near;
    return top.x > bottom.x ? Span{bottom.x + near, bottom.x + far} : Span{bottom.x - far, bottom.x - near};
}

bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, SpanVisitor visit) {
    return ScanConverter(polygons, winding, rule).Run(visit);
}

} // namespace gfx
