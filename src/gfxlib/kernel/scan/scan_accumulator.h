// Draws spans in few calls: equal spans make rectangles, and rectangles that touch make one staircase.
#pragma once

#include "gfxlib/kernel/scan/span_coalescer.h"
#include "platform/graphics/graphics.h"

namespace gfx {

using platform::HDC, platform::HPEN, platform::RECT, platform::ScopedMode, platform::ScopedUse;

class ScanAccumulator {
public:
    ScanAccumulator(HDC dc, bool transpose);

    /// False when drawing failed or was cancelled.
    bool Add(Span span, int y);
    bool Dump();

private:
    /// Both sides run from the top, and lie between pixels.
    struct Staircase {
        Points left;
        Points right;
    };

    /// Whether the box carries on the staircase: it starts where the staircase ends, and their rows overlap or meet.
    static bool Touches(const RECT& box, const Staircase& above);
    bool Join(const RECT& box);
    /// Takes into one staircase every other that the box touches, so that one outline goes round them all.
    void Merge(std::size_t into, const RECT& box);
    /// With PatBlt where the context allows it, else with Rectangle.
    bool DrawBox(RECT box, bool mayBlit) const;
    bool Draw(std::size_t staircase);

    HDC m_dc;
    bool m_transpose;
    bool m_thin;
    bool m_join;
    bool m_blit;
    int m_spans = 0;
    ScopedUse<HPEN> m_pen;
    ScopedMode<int> m_fillMode;
    SpanCoalescer m_coalescer;
    std::vector<Staircase> m_staircases;
};

} // namespace gfx
