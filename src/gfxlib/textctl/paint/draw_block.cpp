// Drawing a text block that has been laid out.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/paint/run_painter.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/symbol_drawing.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

constexpr int kLeastReadablePixels = 4;
constexpr COLORREF kBoxGrey = RGB(128, 128, 128);

// Goes through the runs in order and keeps the current format, line and angle in members, which
// the text runs then rely on. A new paragraph resets just the line, so format and angle carry over
// and painting can't start midway.
class BlockPainter {
public:
    BlockPainter(TextLayoutContext& context, const TextBlock& block, TextOutputProc output)
        : m_context(context), m_dc(context.dc), m_block(block), m_output(output),
          m_textShown(GETTEXTDISPLAYMODE(m_dc) != QOR_TEXT_AS_BOXES) {
        GETDRAWAREA(m_dc, &m_area);
    }

    bool Paint();

private:
    bool PaintParagraph(const TextParagraph& paragraph);
    bool PaintText(const TextParagraph& paragraph, const TextRunData& run);
    bool Output(POINT at, const TextRunData& run, const RunMetrics& metrics) const;
    bool IsReadable() const;
    /// Sets the context's colours, and says whether the background is another than its own.
    bool UseColors() const;

    TextLayoutContext& m_context;
    // Declared before `m_textShown`, whose initialiser reads it.
    HDC m_dc;
    const TextBlock& m_block;
    TextOutputProc m_output;
    bool m_textShown;
    QorRect m_area{-INT16_MAX, -INT16_MAX, INT16_MAX, INT16_MAX};
    CharacterFormat m_format;
    LineRecord m_line;
    int m_angle = 0;
};

bool BlockPainter::UseColors() const {
    const TextLook& defaults = m_context.defaults;
    SETTEXTCOLOR(m_dc, m_format.color ? FILTER_COLOR(m_dc, *m_format.color) : defaults.color);
    SetBkColor(m_dc, m_format.background ? FILTER_COLOR(m_dc, *m_format.background) : defaults.background);
    // Read back from the context, so that the filtered colour is compared. A run background that
    // comes out as the default needs no fill of its own.
    return GetBkColor(m_dc) != defaults.background;
}

bool BlockPainter::IsReadable() const {
    const int height = m_context.LookOf(m_format).font.height;
    // A height of 0 stands for a default and passes unjudged. A height that maps to 3 device
    // pixels fails, and one that maps to 4 passes.
    return m_textShown && (height == 0 || std::abs(LogicalSizeToDevice(m_dc, {0, height}).cy) >= kLeastReadablePixels);
}

bool BlockPainter::Output(POINT at, const TextRunData& run, const RunMetrics& metrics) const {
    const char* text = run.text.data();
    const int count = int(run.text.size());
    const unsigned mapping = GETFONTMAPPING(m_dc);
    const bool turned =
        GETROTATIONANGLE(m_dc) != 0 || m_angle != 0 || m_block.angle != 0 || m_context.Has(TXT_VERTICAL);
    // This test comes first, so a host vector font that is turned or has extra spacing also goes
    // to `PLACETEXT`.
    if ((mapping & QOR_FONT_VECTOR) || (CurrentMetrics(m_dc).tmPitchAndFamily & TMPF_TRUETYPE) || turned ||
        metrics.characterExtra != 0 || metrics.wordExtra != 0)
        return PLACETEXT(m_dc, m_context.formatDC, at.x, at.y, text, 0, count, count);
    if (m_context.LookOf(m_format).font.face < COUNTHOSTVECTORFONTS() && GETTEXTDISPLAYMODE(m_dc) == QOR_TEXT_SHOWN)
        return TEXTOUT(m_dc, at.x, at.y, text, count);
    // The laid-out size is passed where the output context is not the one that was measured, as
    // its font may have other measures.
    const bool fitted = m_dc != m_context.formatDC && !(mapping & QOR_FONT_UNFITTED);
    return FITTEXT(m_dc, at.x, at.y, text, count, fitted ? run.width : 0, fitted ? run.height : 0, 0);
}

bool BlockPainter::PaintText(const TextParagraph& paragraph, const TextRunData& run) {
    const RECT box = Moved(run.Box(), paragraph.origin);
    const bool ownBackground = UseColors();
    // An output procedure also gets runs that are empty or outside the draw area, because the test
    // for them comes later.
    if (m_output) {
        if ((m_textShown || m_context.Has(TXT_MEASURE_ONLY)) && !m_context.UseRunFont(m_format, m_angle)) return false;
        const POINT at = ShownBox(m_context, box).TopLeft();
        const FontSpec font = m_context.LookOf(m_format).font;
        return m_output(m_dc, at.x, at.y, run.text.data(), int(run.text.size()), ownBackground, &font,
                        ADDANGLES(GETROTATIONANGLE(m_dc), m_block.angle + m_angle));
    }
    if (run.text.empty() || !RectsIntersect(Inflated(ShownBounds(m_context, box, m_angle), 1, 1), Widen(m_area)))
        return true;
    // Comes before `UseRunFont`, so text that shows as a box needs no font.
    if (!IsReadable()) {
        FillBox(m_context, box, kBoxGrey, m_angle);
        return CALLABORTPROC(m_dc);
    }

    // Must come before `TextOrigin`, which reads the metrics of the fonts selected in both
    // contexts.
    if (!m_context.UseRunFont(m_format, m_angle)) return false;
    const RunMetrics metrics = m_context.MetricsFor(m_format);
    if (ownBackground) {
        // The band has the height of the line, not of the run. A run with an ascent of 12 in a
        // line with an ascent of 20 gets a band that starts 8 above its box.
        RECT band = RectAt({box.left, box.top + metrics.ascent - m_line.ascent}, {box.Width(), m_line.height});
        // Spaces that hang over the edge would otherwise be filled beyond the paragraph's right
        // edge.
        if (m_angle == 0 && !m_context.Has(TXT_NO_WRAP))
            band.right = std::min(band.right, paragraph.origin.x + paragraph.format.rightEdge);
        if (!IsRectEmpty(band)) FillBox(m_context, band, GetBkColor(m_dc), m_angle);
    }
    return Output(TextOrigin(m_context, box, metrics), run, metrics) && CALLABORTPROC(m_dc);
}

bool BlockPainter::PaintParagraph(const TextParagraph& paragraph) {
    m_line = paragraph.firstLine;
    // Stops at the first run that fails, and that failure ends the painting of the whole block.
    return std::ranges::all_of(paragraph.runs, [&](const TextRun& run) {
        m_format.Apply(run);
        if (const auto* line = run.As<LineRecord>()) m_line = *line;
        if (const auto* angle = run.As<int>()) m_angle = *angle;
        if (const auto* text = run.As<TextRunData>()) return PaintText(paragraph, *text);
        const auto* symbol = run.As<EmbeddedSymbol>();
        return !symbol || DrawEmbeddedSymbol(m_context, m_block.symbols[symbol->index],
                                             paragraph.origin + symbol->box.TopLeft(), m_output);
    });
}

bool BlockPainter::Paint() {
    const auto fill = [&] {
        // `FillBox` adds the block's angle, and the negative one passed here cancels it, so the
        // background stays upright.
        if (m_context.opaque && !m_context.Has(TXT_MEASURE_ONLY))
            FillBox(m_context, BoundsOfParagraphs(m_block.paragraphs), m_context.defaults.background, -m_block.angle);
    };
    // Under reverse clipping what is drawn first stays in front, so the background has to come
    // last.
    const bool frontFirst = CHECKREVERSECLIPPING(m_dc);
    if (!frontFirst) fill();
    if (!std::ranges::all_of(m_block.paragraphs, [&](const auto& paragraph) { return PaintParagraph(paragraph); }))
        return false;
    if (frontFirst) fill();
    return true;
}

} // namespace

QorBool TXTDRAWBLOCK(QorDC dc, QorDC format, int x, int y, QorMemory handle, unsigned mode, TextOutputProc output) {
    return Guarded([&] {
        const auto block = LoadTextBlock(handle);
        if (!block || !IsValidDC(dc)) return false;
        TextLayoutContext context(dc, format, {x, y}, *block, mode);
        // Backgrounds are filled separately and text origins are top-left corners, hence these two
        // modes. Being declared after `context`, they are restored before it gives the fonts back.
        const ScopedMode<int> transparent(dc, SetBkMode, TRANSPARENT);
        const ScopedMode<UINT> topLeft(dc, SetTextAlign, TA_LEFT);
        return BlockPainter(context, *block, output).Paint();
    });
}
