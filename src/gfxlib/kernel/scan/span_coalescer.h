// Joins spans of the same extent on successive rows into rectangles.
#pragma once

#include "gfxlib/kernel/scan/scan_converter.h"

namespace gfx {

using platform::RECT;

class SpanCoalescer {
public:
    /// Gets a rectangle that includes its right and bottom edges, and returns whether to go on.
    using Sink = std::function<bool(const RECT&)>;

    /// What becomes of a span that must wait while the most rectangles are waiting already.
    enum class WhenFull {
        PassOnLast,         ///< The rightmost waiting rectangle goes on, and the span waits in its place.
        PassOnSpanBeyondAll ///< The same, unless the span lies right of them all: then it goes on at once.
    };

    SpanCoalescer(std::size_t mostPending, Sink sink, WhenFull whenFull = WhenFull::PassOnLast)
        : m_mostPending(mostPending), m_whenFull(whenFull), m_sink(std::move(sink)) {}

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
        const RECT row{span.left, y, span.right, y};
        if (m_pending.size() == m_mostPending) {
            if (m_whenFull == WhenFull::PassOnSpanBeyondAll && place == m_pending.size()) return m_sink(row);
            if (!PassOn(m_mostPending - 1)) return false;
        }
        m_pending.insert(m_pending.begin() + std::min(place, m_pending.size()), row);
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
    WhenFull m_whenFull;
    Sink m_sink;
    std::vector<RECT> m_pending; ///< From the left.
};

} // namespace gfx
