// Joins spans of the same extent on successive rows into rectangles.
#pragma once

#include "gfxlib/kernel/scan/scan_converter.h"

namespace gfx {

class SpanCoalescer {
public:
    /// Gets a rectangle that includes its right and bottom edges, and returns whether to go on.
    using Sink = std::function<bool(const RECT&)>;

    SpanCoalescer(std::size_t mostPending, Sink sink) : m_mostPending(mostPending), m_sink(std::move(sink)) {}

    /// Spans come from the top, and from the left in each row.
    bool Add(Span span, int y) {
        std::size_t place = 0;
        while (place < m_pending.size() && m_pending[place].left <= span.right) {
            RECT& pending = m_pending[place];
            if (pending.left == span.left && pending.right == span.right && pending.bottom == y - 1) {
                pending.bottom = y;
                return true;
            }
            if (pending.right < span.left && pending.bottom == y)
                ++place;
            else if (!PassOn(place))
                return false;
        }
        if (m_pending.size() == m_mostPending && !PassOn(m_mostPending - 1)) return false;
        m_pending.insert(m_pending.begin() + std::min(place, m_pending.size()), {span.left, y, span.right, y});
        return true;
    }

    bool Flush() {
        while (!m_pending.empty())
            if (!PassOn(0)) return false;
        return true;
    }

private:
    bool PassOn(std::size_t index) {
        const RECT rect = m_pending[index];
        m_pending.erase(m_pending.begin() + index);
        return m_sink(rect);
    }

    std::size_t m_mostPending;
    Sink m_sink;
    std::vector<RECT> m_pending; ///< From the left.
};

} // namespace gfx
