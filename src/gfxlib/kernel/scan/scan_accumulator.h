// Draws spans in few calls: equal spans make rectangles, and rectangles that touch make one staircase.
#pragma once

#include "gfxlib/kernel/scan/span_coalescer.h"
#include "platform/graphics/graphics.h"

namespace gfx {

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

    bool Join(const RECT& box);
    bool DrawBox(RECT box) const;
    bool Draw(std::size_t staircase);

    HDC m_dc;
    bool m_transpose;
    bool m_thin;
    int m_spans = 0;
    ScopedUse<HPEN> m_pen;
    ScopedMode<int> m_fillMode;
    SpanCoalescer m_coalescer;
    std::vector<Staircase> m_staircases;
};

} // namespace gfx
