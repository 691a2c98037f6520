// Laying a whole block out anew: as it is, on a path, in another frame, or through a context's mapping.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/layout/paragraph_layout.h"
#include "platform/graphics/dc.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

/// Stores what `layOut` makes of the block. When anything fails, the block and `bounds` stay as they were.
template <class LayOut>
HGLOBAL Reflow(HDC dc, HDC format, HGLOBAL handle, unsigned mode, QorRect* bounds, LayOut layOut) {
    Guarded([&] {
        auto block = LoadTextBlock(handle);
        if (!block || !IsValidDC(dc) || (format && !IsValidDC(format))) return;
        TextLayoutContext context(dc, format, {}, *block, mode | TXT_MEASURE_ONLY);
        // Sizes left at 0 are filled in before unpacking, since every cell then copies its format
        // from the runs.
        context.CompleteFonts(*block);
        FlowBlock flow = Unpack(*block);
        layOut(context, flow);
        // The bounds are asked for only once the new block is stored, and with the context's mode,
        // which may have dropped flags that the caller passed.
        if (StoreTextBlock(handle, Pack(flow))) TXTGETBOUNDS(handle, context.mode, bounds);
    });
    // The same handle comes back whether or not anything changed, so it tells the caller nothing
    // about success.
    return handle;
}

// Widens the frame by moving each right edge, and heightens it by sharing the growth among all
// lines of the block. A growth of 100 over 7 lines adds 14 to each. The division is reached only
// for a line that exists, so `lines` is not 0 there. The edge stops at the larger indent.
void Grow(FlowBlock& block, SIZE by) {
    int lines = 0;
    for (const FlowParagraph& paragraph : block.paragraphs) lines += int(paragraph.lines.size());
    for (FlowParagraph& paragraph : block.paragraphs) {
        ParagraphFormat& format = paragraph.format;
        if (by.cx != 0)
            format.rightEdge = std::max({Clamp16(format.rightEdge + by.cx), format.leftIndent, format.firstIndent});
        if (by.cy != 0)
            for (Line& line : paragraph.lines) line.SetLeading(line.leading + by.cy / lines);
    }
}

/// Takes the measures of a block through the context's mapping, and measures its text again where it stands.
class Unstretcher {
public:
    explicit Unstretcher(TextLayoutContext& context) : m_context(context) {}

    // Fonts go first, because each line and run is then measured in its converted font. The
    // defaults need the new block font as well, as runs without a font of their own fall back on
    // it.
    void Convert(TextBlock& block) {
        block.ForEachFont([&](FontSpec& font) { Convert(font); });
        m_context.defaults.font = block.font;
        for (TextParagraph& paragraph : block.paragraphs) Convert(paragraph);
    }

private:
    void Convert(int& x, int& y) const {
        const SIZE size = LogicalSizeToDevice(m_context.dc, {x, y});
        x = size.cx;
        y = size.cy;
    }
    void ConvertWidth(int& x) const { x = LogicalSizeToDevice(m_context.dc, {x, 0}).cx; }
    void Convert(RECT& box) const {
        Convert(box.left, box.top);
        Convert(box.right, box.bottom);
    }
    // The mapping may flip an axis, so only the amount counts, and no font gets smaller than 3 by
    // 5: a converted size of 2 by -4 ends as 3 by 5.
    void Convert(FontSpec& font) const {
        constexpr SIZE kSmallestFont{3, 5};
        const SIZE size = LogicalSizeToDevice(m_context.dc, {font.width, font.height});
        font.width = Narrow(std::max(std::abs(size.cx), kSmallestFont.cx));
        font.height = Narrow(std::max(std::abs(size.cy), kSmallestFont.cy));
    }
    // The line starts with the measures of the format in force here; its text runs can only raise
    // them.
    void StartLine(LineRecord& line) {
        const RunMetrics metrics = m_context.MetricsFor(m_format);
        line.height = metrics.height;
        line.ascent = metrics.ascent;
        // Comes out as 0 or less: external leading 2 with line leading 1 gives 0, with line
        // leading -5 gives -3.
        line.spaceAbove = metrics.externalLeading + std::min(line.leading, -metrics.externalLeading);
        m_line = &line;
    }
    void Convert(TextRunData& run) {
        const RunMetrics metrics = m_context.MetricsFor(m_format);
        Convert(run.at.x, run.at.y);
        metrics.Remeasure(run);
        // The tallest text sets both height and ascent, so the two always come from the same font.
        // Empty runs do not count.
        if (run.text.empty() || m_line->height >= metrics.height) return;
        m_line->height = metrics.height;
        m_line->ascent = metrics.ascent;
    }
    void Convert(TextParagraph& paragraph) {
        // An indent and a space are converted together only because one call takes a horizontal
        // and a vertical measure.
        Convert(paragraph.format.firstIndent, paragraph.format.spaceBefore);
        Convert(paragraph.format.leftIndent, paragraph.format.spaceAfter);
        ConvertWidth(paragraph.format.rightEdge);
        Convert(paragraph.origin.x, paragraph.origin.y);
        Convert(paragraph.bounds);
        StartLine(paragraph.firstLine);
        for (TextRun& run : paragraph.runs) {
            // Must precede the measuring, which uses the format in force. Runs that are no format
            // leave it alone.
            m_format.Apply(run);
            if (auto* text = run.As<TextRunData>()) Convert(*text);
            if (auto* line = run.As<LineRecord>()) StartLine(*line);
            if (auto* symbol = run.As<EmbeddedSymbol>()) {
                Convert(symbol->box);
                ConvertWidth(symbol->gap);
            }
        }
    }

    TextLayoutContext& m_context;
    // Not reset between paragraphs, as a format holds until a later run changes it.
    CharacterFormat m_format;
    // Points into the paragraph being converted, at its first line or at a line run; `StartLine`
    // sets it before any text is measured.
    LineRecord* m_line = nullptr;
};

/// The context's mapping as text sees it that the context turns on its side.
SavedMapping UprightMapping(HDC dc) {
    SavedMapping mapping = GetMapping(dc);
    // A quarter turn and three quarters both leave a quarter here. Text then runs along the other
    // axis, so the horizontal and vertical extents trade places.
    if (ADDANGLES(GETROTATIONANGLE(dc), 0) % kHalfTurn == kQuarterTurn) {
        std::swap(mapping.windowExt.cx, mapping.windowExt.cy);
        std::swap(mapping.viewportExt.cx, mapping.viewportExt.cy);
    }
    return mapping;
}

} // namespace

QorMemory TXTFORMATBLOCK(QorDC dc, QorDC format, QorMemory block, unsigned mode, QorRect* bounds) {
    return Reflow(dc, format, block, mode, bounds, LayOutBlock);
}

QorMemory TXTBLOCKALONGBEZIER(QorDC dc, QorDC format, QorMemory block, unsigned mode, const QorPoint* points, int count,
                              QorRect* bounds) {
    if (!points || count <= 0) return block;
    // `Reflow` gets no bounds to fill; they are taken from the paragraphs as the path has placed
    // them.
    return Reflow(dc, format, block, mode, nullptr, [&](TextLayoutContext& context, FlowBlock& flow) {
        LayOutAlongPath(context, flow, {points, std::size_t(count)});
        if (bounds) *bounds = Narrow(BoundsOfParagraphs(flow.paragraphs));
    });
}

QorMemory TXTSTRETCHBOUNDS(QorDC dc, QorDC format, QorMemory block, unsigned mode, const QorRect* oldFrame,
                           const QorRect* newFrame) {
    if (!oldFrame || !newFrame) return block;
    // Only the sizes count, not where the frames lie: from 100 by 50 to 130 by 60 is a growth of
    // 30 by 10.
    const SIZE from = Widen(*oldFrame).Size(), to = Widen(*newFrame).Size();
    SIZE growth{to.cx - from.cx, to.cy - from.cy};
    // Vertical text runs along the frame's height, so that is what lengthens its lines.
    if (mode & TXT_VERTICAL) std::swap(growth.cx, growth.cy);
    return Reflow(dc, format, block, mode, nullptr, [&](TextLayoutContext& context, FlowBlock& flow) {
        // Comes before the layout, which works with the new right edges and keeps the leading.
        Grow(flow, growth);
        LayOutBlock(context, flow);
    });
}

QorBool TXTUNSTRETCHBLOCK(QorDC dc, QorDC format, QorMemory handle, unsigned mode) {
    return Guarded([&] {
        auto block = LoadTextBlock(handle);
        if (!block || !IsValidDC(dc)) return false;
        // Holds until the function object returns, so the context, the conversion and the symbols
        // below all work under it.
        const ScopedMapping upright(dc, UprightMapping(dc));
        TextLayoutContext context(dc, format, {}, *block, mode);
        context.CompleteFonts(*block);
        Unstretcher(context).Convert(*block);
        // The symbols are touched only after the block is stored; otherwise a failure would leave
        // them converted and the text not.
        if (!StoreTextBlock(handle, *block)) return false;
        for (const SymbolHandle symbol : block->symbols)
            if (symbol != 0) TRANSFORMSYM(symbol, dc);
        return true;
    });
}
