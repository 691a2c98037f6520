// Cuts polygons into chains that only rise or only fall, and pairs the chains' crossings of each row.
#include "gfxlib/kernel/scan/scan_converter.h"

#include "gfxlib/kernel/scan/lent.h"

#include <limits>
#include <stdexcept>
#include <utility>

using namespace platform;

namespace gfx {
namespace {

/// Where a segment crosses each row, found by stepping from row to row instead of dividing on each.
///
/// The segment's offsets from its bottom end are quotients (scale x rows + bias) / divisor, with rows counted up from
/// the bottom, taken rightward or leftward from the bottom end. Going down a row takes `scale` from the dividend, so
/// the offset's pixel steps back by a whole part and a carry from the remainder. The pixels fit in an int as the spans
/// do, and the remainder lies below the divisor, a height.
class SegmentStepper {
public:
    /// Sets up for row `y` of the segment from `top` to `bottom`, which must differ in y.
    void Start(POINT top, POINT bottom, int y, EdgeRule rule) {
        const std::int64_t dx = std::abs(top.x - bottom.x), dy = bottom.y - top.y;
        m_sharesColumns = dx > dy && rule == EdgeRule::Inclusive;
        const std::int64_t scale = m_sharesColumns ? dx + 1 : dx, bias = m_sharesColumns ? 0 : dy / 2;
        m_divisor = int(m_sharesColumns ? dy + 1 : dy);
        m_side = top.x > bottom.x ? 1 : -1;
        m_pixelStep = m_side * int(scale / m_divisor);
        m_remainderStep = int(scale % m_divisor);
        // Begin a row above, so that the first step gives the row's offsets and those of the row above.
        const std::int64_t dividend = scale * (bottom.y - y + 1) + bias;
        m_pixel = bottom.x + m_side * int(dividend / m_divisor);
        m_remainder = int(dividend % m_divisor);
    }

    /// The span on the next row down. Without branches, as neighbouring chains differ in slope and side. Under the
    /// GDI rule no columns are shared out, so each row is one pixel.
    template <EdgeRule kRule> Span Step() {
        const int above = m_pixel;
        m_remainder -= m_remainderStep;
        const int borrow = m_remainder >> 31;
        m_remainder += m_divisor & borrow;
        m_pixel -= m_pixelStep + (m_side & borrow);
        if constexpr (kRule == EdgeRule::Gdi) return {m_pixel, m_pixel};
        // Where columns are shared out, the row runs to the pixel before the row above begins.
        const int far = m_sharesColumns ? above - m_side : m_pixel;
        return {std::min(m_pixel, far), std::max(m_pixel, far)};
    }

private:
    int m_pixel = 0; ///< Of the offset nearer the bottom end.
    int m_remainder = 0;
    int m_pixelStep = 0;
    int m_remainderStep = 0;
    int m_divisor = 1;
    int m_side = 1; ///< 1 when the offsets run rightward from the bottom end, -1 when leftward.
    bool m_sharesColumns = false;
};

/// A run of the converter's points from top to bottom. A polygon that lies on one row is a chain of no direction.
struct Chain {
    std::uint32_t first;
    std::uint32_t last;
    int top;
    int bottom;
    int direction;
};

/// An active chain: its pixels on the current row, what it adds to the depth of pairing, and where it has got to. It
/// holds all that a row needs, so that the walk of a row reads one list.
struct Crossing {
    Span pixels;
    int depthStep; ///< The direction under the winding rule; under the alternate rule 1, or 0 for a level polygon.
    /// The lower end of the segment at the cursor; below it the cursor moves on.
    int segmentBottom;
    int bottom;
    std::uint32_t cursor;
    std::uint32_t last;
    SegmentStepper stepper;
};

/// Lists for points of up to a few thousand are kept for the next fill.
struct ConverterLists {
    static constexpr std::size_t kMostKeptPoints = 4096;

    Points points;
    std::vector<Chain> chains; ///< In the order they start.
    std::vector<Crossing> crossings;

    void Clear() {
        points.clear();
        chains.clear();
        crossings.clear();
    }
    bool IsSmall() const { return points.capacity() <= kMostKeptPoints; }
};

/// Below this many chains, insertion sorts them faster than a general sort.
constexpr std::size_t kFewChains = 32;

class ScanConverter {
public:
    ScanConverter(std::span<const Points> polygons, bool winding, EdgeRule rule)
        : m_winding(winding), m_rule(rule), m_points(m_lists->points), m_chains(m_lists->chains),
          m_crossings(m_lists->crossings) {
        std::size_t count = 0;
        for (const Points& polygon : polygons) count += polygon.size();
        if (count > std::numeric_limits<std::uint32_t>::max() / 2) throw std::length_error("too many points to fill");
        // Each chain repeats the point where it begins, and there are no more chains than points.
        m_points.reserve(2 * count);
        m_chains.reserve(count);
        for (const Points& polygon : polygons) SplitChains(polygon);
        const auto top = [](const Chain& chain) { return chain.top; };
        if (m_chains.size() <= kFewChains)
            InsertionSort(m_chains, top);
        else
            std::ranges::sort(m_chains, {}, &Chain::top);
        m_crossings.reserve(m_chains.size());
    }

    template <class Visit> bool Run(Visit visit, RowRange rows) {
        const bool trims = m_rule == EdgeRule::Gdi;
        return m_winding
                   ? trims ? RunAs<true, EdgeRule::Gdi>(visit, rows) : RunAs<true, EdgeRule::Inclusive>(visit, rows)
               : trims ? RunAs<false, EdgeRule::Gdi>(visit, rows)
                       : RunAs<false, EdgeRule::Inclusive>(visit, rows);
    }

private:
    void SplitChains(const Points& polygon) {
        const std::size_t count = polygon.size();
        // Indexes run at most once round past the end.
        const auto point = [&](std::size_t index) { return polygon[index < count ? index : index - count]; };
        const auto direction = [&](std::size_t edge) { return std::clamp(point(edge + 1).y - point(edge).y, -1, 1); };
        std::size_t start = 0;
        while (start < count && direction(start) == 0) ++start;
        if (start == count) {
            if (count == 0 || m_rule == EdgeRule::Gdi) return;
            const RECT row = BoundsOf(polygon);
            m_points.insert(m_points.end(), {row.TopLeft(), row.BottomRight()});
            return EndChain(m_points.size() - 2, 0);
        }
        // Begin at a turning point, so that no chain is cut in two. A chain goes on through level edges, and ends
        // where the edges turn back; the next begins at the same point.
        for (const int first = direction(start); direction(start) != -first;) ++start;
        int heading = direction(start);
        std::size_t first = m_points.size();
        POINT here = point(start);
        m_points.push_back(here);
        for (std::size_t edge = start; edge < start + count; ++edge) {
            const POINT next = point(edge + 1);
            if (const int turn = std::clamp(next.y - here.y, -1, 1); turn == -heading) {
                EndChain(first, std::exchange(heading, turn));
                first = m_points.size();
                m_points.push_back(here);
            }
            m_points.push_back(next);
            here = next;
        }
        EndChain(first, heading);
    }

    /// Makes a chain of the points from `first` on.
    void EndChain(std::size_t first, int direction) {
        if (direction < 0) std::ranges::reverse(std::span(m_points).subspan(first));
        m_chains.push_back({std::uint32_t(first), std::uint32_t(m_points.size() - 1), m_points[first].y,
                            m_points.back().y, direction});
    }

    template <bool kWinding, EdgeRule kRule, class Visit> bool RunAs(Visit visit, RowRange rows) {
        if (m_chains.empty()) return true;
        const int bottom =
            std::min(std::ranges::max(m_points, {}, &POINT::y).y - (kRule == EdgeRule::Gdi), rows.bottom);
        // The chains wait in the order they start, and leave the row's crossings when the row passes their end. Rows
        // above those asked for are passed over, and chains that end there are never taken.
        auto waiting = m_chains.begin();
        int nextEnd = std::numeric_limits<int>::max();
        for (int y = std::max(m_chains.front().top, rows.top); y <= bottom; ++y) {
            if (y > nextEnd) {
                std::erase_if(m_crossings, [&](const Crossing& crossing) { return crossing.bottom < y; });
                nextEnd = std::numeric_limits<int>::max();
                for (const Crossing& crossing : m_crossings) nextEnd = std::min(nextEnd, crossing.bottom);
            }
            for (; waiting != m_chains.end() && waiting->top <= y; ++waiting) {
                const Chain& chain = *waiting;
                if (chain.bottom < y) continue;
                m_crossings.push_back({.pixels = {},
                                       .depthStep = kWinding ? chain.direction : int(chain.direction != 0),
                                       .segmentBottom = std::numeric_limits<int>::min(),
                                       .bottom = chain.bottom,
                                       .cursor = chain.first,
                                       .last = chain.last,
                                       .stepper = {}});
                nextEnd = std::min(nextEnd, chain.bottom);
            }
            CrossRow<kRule>(y);
            if (!EmitRow<kWinding, kRule>(y, visit)) return false;
        }
        return true;
    }

    /// The chains' crossings of row `y`, in order: each is its segment's pixels on the row, widened by any segments
    /// that follow on the row. It is kept within the walk of the rows, which then holds the lists at hand from row to
    /// row; called for each row, it fetched them afresh, a tenth of the work of filling a small polygon.
    template <EdgeRule kRule> [[gnu::always_inline]] void CrossRow(int y) {
        bool inOrder = true;
        int left = std::numeric_limits<int>::min();
        for (Crossing& crossing : m_crossings) {
            if (y < crossing.segmentBottom) [[likely]] {
                crossing.pixels = crossing.stepper.Step<kRule>();
            } else {
                crossing.pixels =
                    y > crossing.segmentBottom ? StartSegment<kRule>(crossing, y) : crossing.stepper.Step<kRule>();
                if (y == crossing.segmentBottom) JoinLevelRun(crossing, y, kRule);
            }
            inOrder = inOrder && left <= crossing.pixels.left;
            left = crossing.pixels.left;
        }
        // Crossings seldom change places from one row to the next, so insertion puts them right at little cost.
        if (!inOrder) InsertionSort(m_crossings, [](const Crossing& crossing) { return crossing.pixels.left; });
    }

    template <EdgeRule kRule> Span StartSegment(Crossing& crossing, int y) const {
        const POINT* points = m_points.data();
        while (points[crossing.cursor + 1].y < y) ++crossing.cursor;
        const POINT top = points[crossing.cursor], bottom = points[crossing.cursor + 1];
        crossing.segmentBottom = bottom.y;
        if (top.y == bottom.y) return RowSpanOfSegment(top, bottom, y, kRule);
        crossing.stepper.Start(top, bottom, y, kRule);
        return crossing.stepper.Step<kRule>();
    }

    /// Where the segment ends on the row, the segments that follow on it widen the crossing.
    void JoinLevelRun(Crossing& crossing, int y, EdgeRule rule) const {
        const POINT* points = m_points.data();
        Span& pixels = crossing.pixels;
        for (std::uint32_t next = crossing.cursor + 1; next < crossing.last && points[next].y == y; ++next) {
            const Span more = RowSpanOfSegment(points[next], points[next + 1], y, rule);
            pixels = {std::min(pixels.left, more.left), std::max(pixels.right, more.right)};
        }
    }

    /// Out of line: the walk of a row seldom needs it, and with it inlined the walk's own loop runs slower.
    template <class Item, class Key> [[gnu::noinline]] static void InsertionSort(std::vector<Item>& items, Key key) {
        for (std::size_t at = 1; at < items.size(); ++at) {
            if (key(items[at - 1]) <= key(items[at])) continue;
            const Item moving = items[at];
            std::size_t into = at;
            for (; into > 0 && key(items[into - 1]) > key(moving); --into) items[into] = items[into - 1];
            items[into] = moving;
        }
    }

    template <bool kWinding, EdgeRule kRule, class Visit> bool EmitRow(int y, Visit& visit) const {
        for (auto crossing = m_crossings.begin(); crossing != m_crossings.end();) {
            Span span = crossing->pixels;
            int depth = 0;
            for (; crossing != m_crossings.end() && (depth != 0 || crossing->pixels.left <= span.right); ++crossing) {
                depth = kWinding ? depth + crossing->depthStep : depth ^ crossing->depthStep;
                span.right = std::max(span.right, crossing->pixels.right);
            }
            if (kRule == EdgeRule::Gdi) --span.right;
            if (span.left <= span.right && !visit(span, y)) return false;
        }
        return true;
    }

    bool m_winding;
    EdgeRule m_rule;
    Lent<ConverterLists> m_lists;
    Points& m_points;
    std::vector<Chain>& m_chains;
    std::vector<Crossing>& m_crossings;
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

bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, SpanVisitor visit, RowRange rows) {
    return ScanConverter(polygons, winding, rule).Run(visit, rows);
}

bool ScanPolygons(std::span<const Points> polygons, bool winding, EdgeRule rule, QorSpanProc spanProc, QorScan scan,
                  RowRange rows) {
    const auto visit = [spanProc, scan](Span span, int y) { return spanProc(scan, span.left, span.right, y) != 0; };
    return ScanConverter(polygons, winding, rule).Run(visit, rows);
}

} // namespace gfx
