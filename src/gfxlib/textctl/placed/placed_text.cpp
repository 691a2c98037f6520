// Drawing plain text as it would stand on another context, or so that it fills a box.
#include "qor/qorlib/placed_text.h"

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/textctl/placed/text_lines.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace gfx;

namespace {

// Draws plain text of one or more lines, either spaced as it would be on another context or so
// that it fills a box. Both entry points build a Placement for the call: its constructor splits
// and measures the text, works out the top-left corner from the context's alignment, paints the
// background and then changes the context's modes while it lives. Place draws a range of
// characters one by one, with advances from the format context. Fit scales the mapping for vector
// fonts, and otherwise spreads the difference in width over the gaps between characters. A failed
// drawing call or the abort procedure ends either one early.
LOGFONT LogFontOf(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    const HFONT font = record && record->outlineFontSelection ? record->outlineFontSelection : GetCurrentFont(dc);
    return GetObject(font).value_or(LOGFONT());
}

/// Scales the context by `to` / `from` about a logical point, which becomes the origin.
SavedMapping ScaledAbout(HDC dc, POINT centre, SIZE from, SIZE to) {
    SavedMapping mapping = GetMapping(dc);
    // Multiplying the window extent by the old size and the viewport extent by the new one changes
    // the scale by their ratio: extents of 1 and 1, going from 100 to 150, become 100 and 150. An
    // axis with a size of zero or less keeps its scale.
    const auto scale = [](int& window, int& viewport, std::int64_t before, std::int64_t after) {
        if (before <= 0 || after <= 0) return;
        before *= window;
        after *= viewport;
        // Extents must fit an int, so both products are divided by the same number, which keeps
        // their ratio but for rounding. Small products are divided by 1; a largest product of
        // 3,000,000,000 gives 2.
        const std::int64_t excess = std::max(std::abs(before), std::abs(after)) / INT32_MAX + 1;
        window = int(before / excess);
        viewport = int(after / excess);
    };
    scale(mapping.windowExt.cx, mapping.viewportExt.cx, from.cx, to.cx);
    scale(mapping.windowExt.cy, mapping.viewportExt.cy, from.cy, to.cy);
    // The point is converted while the old mapping is still in use. As the viewport origin, with a
    // window origin of zero, it is where logical (0, 0) will land.
    LPtoDP(dc, centre);
    return {MM_ANISOTROPIC, {}, mapping.windowExt, centre, mapping.viewportExt};
}

/// Hands a width out evenly over the gaps between characters.
class GapSpreader {
public:
    // Keeps a running error that starts near half the gaps: a call takes off the remainder, and
    // when the error runs out that gap gets one unit more. For 7 over 3 gaps the calls give 2, 3,
    // 2, and for -7 they give -2, -3, -2.
    GapSpreader(int extra, int gaps) : m_extra(extra), m_gaps(gaps), m_error(gaps / 2 + 1) {}

    int Next() {
        if (m_gaps <= 0) return 0;
        m_error -= std::abs(m_extra % m_gaps);
        if (m_error > 0) return m_extra / m_gaps;
        m_error += m_gaps;
        return m_extra / m_gaps + (m_extra < 0 ? -1 : 1);
    }

private:
    int m_extra;
    int m_gaps;
    int m_error;
};

/// One call's text, aligned on its point. While it lives the context is transparent and aligned top left.
class Placement {
public:
    Placement(HDC dc, HDC format, POINT at, AnsiView text, SIZE box, int step);

    bool Place(int first, int count);
    bool Fit();

private:
    /// How far the horizontal alignment moves something of this width.
    int Share(int width) const { return m_across == TA_LEFT ? 0 : m_across == TA_RIGHT ? width : width / 2; }
    int LineTop(std::size_t line) const { return m_origin.y + int(line) * m_step; }
    POINT Turned(POINT point) const { return RotatePoint(point, m_rotation); }
    bool IsVectorFont() const { return (m_metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_DEVICE)) == TMPF_VECTOR; }
    int Advance(char character, bool vertical) const;

    void FillBox() const;
    bool DrawLines(POINT origin, int width) const;
    bool DrawCharacter(POINT at, char character, bool stretch) const;
    bool PlaceLine(POINT start, AnsiView line, int first, int end, int extra) const;

    // The constructor fills these in the order they stand here. The step needs the metrics, the
    // natural bounds need the lines, and the box needs the natural bounds, so their order matters.
    HDC m_dc;
    HDC m_format;
    std::vector<AnsiView> m_lines;
    TEXTMETRIC m_metrics;
    Rotation m_rotation;
    POINT m_spacing; ///< After characters, and after spaces.
    UINT m_across;
    bool m_opaque;
    int m_step;
    TextBounds m_natural;
    SIZE m_box;
    // Makes Fit place a non-vector font character by character; without it the lines are drawn as
    // whole strings.
    bool m_fit;
    POINT m_origin; ///< The box's top-left corner.
    std::optional<ScopedMode<UINT>> m_alignment;
    std::optional<ScopedMode<int>> m_transparent;
    std::optional<ScopedMode<int>> m_absolute;
};

// A zero width or height in `box` stands for the natural one, and a zero `step` for the font's own
// line step. A height alone does not set `m_fit`, since spreading characters can change only the
// width.
Placement::Placement(HDC dc, HDC format, POINT at, AnsiView text, SIZE box, int step)
    : m_dc(dc), m_format(format), m_lines(SplitLines(text)),
      m_metrics(CurrentMetrics(format)), m_rotation{GETROTATIONANGLE(dc), UnpackPoint(__GETROTATIONPOINT(dc))},
      m_spacing(UnpackPoint(GETFONTSPACING(dc))), m_across(GetTextAlign(dc) & TA_CENTER),
      m_opaque(GetBkMode(dc) != TRANSPARENT), m_step(step != 0 ? step : LineStep(dc, m_metrics)),
      m_natural(MeasureLines(format, m_lines)), m_box{box.cx != 0 ? box.cx : m_natural.size.cx,
                                                      box.cy != 0 ? box.cy : m_natural.size.cy},
      m_fit(box.cx != 0 || m_rotation.angle != 0 || m_spacing != POINT() || m_opaque ||
            (m_lines.size() > 1 && !(GETFONTMAPPING(dc) & QOR_FONT_UNFITTED))) {
    // The alignment and the relative offset have to be read before the modes below replace them.
    // TA_BASELINE puts the middle of the box on the point.
    const UINT down = GetTextAlign(dc) & TA_BASELINE;
    m_origin = at + RelativeOffset(dc) -
               POINT{Share(m_box.cx), down == TA_TOP      ? 0
                                      : down == TA_BOTTOM ? m_box.cy
                                                          : m_box.cy / 2};
    // Keeps the offsets of the lines within 16 bits: a step of 20 leaves at most 1638 lines. The
    // lower limit of 1 is valid because SplitLines returns at least one line.
    if (m_step != 0) m_lines.resize(std::clamp<std::size_t>(INT16_MAX / std::abs(m_step), 1, m_lines.size()));
    m_alignment.emplace(dc, SetTextAlign, TA_LEFT);
    m_absolute.emplace(dc, SetRelAbs, ABSOLUTE);
    if (m_opaque) FillBox();
    m_transparent.emplace(dc, SetBkMode, TRANSPARENT);
}

void Placement::FillBox() const {
    const ScopedSelect brush(m_dc, CreateSolidBrush(GetBkColor(m_dc)));
    const ScopedUse pen(m_dc, GetStockObject(NULL_PEN));
    RECTANGLE(m_dc, m_origin.x, m_origin.y, m_origin.x + m_box.cx, m_origin.y + m_box.cy);
}

int Placement::Advance(char character, bool vertical) const {
    // An extent includes the font's overhang once per measured string, so it is taken off here, or
    // it would be added again for each letter. Characters of vertical text follow each other by
    // the font's height.
    const int own = vertical ? m_metrics.tmHeight : TextExtent(m_format, {&character, 1}).cx - m_metrics.tmOverhang;
    return own + m_spacing.x + (character == ' ' ? m_spacing.y : 0);
}

bool Placement::DrawCharacter(POINT at, char character, bool stretch) const {
    if (!stretch) return TEXTOUT(m_dc, at.x, at.y, &character, 1);
    const AnsiView text(&character, 1);
    // Both sizes have a height of zero, so ScaledAbout changes the width alone. It also makes `at`
    // the origin, which is why the character is drawn at (0, 0).
    const ScopedMapping mapping(m_dc,
                                ScaledAbout(m_dc, at, {TextExtent(m_dc, text).cx}, {TextExtent(m_format, text).cx}));
    return TEXTOUT(m_dc, 0, 0, &character, 1);
}

bool Placement::PlaceLine(POINT start, AnsiView line, int first, int end, int extra) const {
    LOGFONT font = LogFontOf(m_dc);
    // The part of the font's escapement that the block's rotation does not account for. It turns
    // the line about its own start, before Turned applies the block's rotation.
    const Rotation slope{ADDANGLES(font.lfEscapement, -m_rotation.angle), start};
    const bool vertical = ADDANGLES(font.lfEscapement, -font.lfOrientation) != 0;
    const bool stretch = IsVectorFont() && m_rotation.angle == 0 && slope.angle == 0 && m_dc != m_format &&
                         GetTextFace(m_dc) != GetTextFace(m_format);
    // A device turns the letters with the line, so those of vertical text need a font of their own.
    font.lfEscapement = font.lfOrientation;
    const HFONT upright = vertical ? CreateFontIndirect(font) : HFONT();
    const HFONT previous = upright ? SELECTFONT(m_dc, upright) : HFONT();
    // The previous font goes back first, because a font should not be deleted while it is
    // selected. This also runs when drawing stops early.
    const ScopeExit restore([&] {
        if (previous) SELECTFONT(m_dc, previous);
        if (upright) DELETEFONT(upright);
    });

    GapSpreader spreader(extra, int(line.size()) - 1);
    int travelled = 0; // In the format context's pixels, unless the font scales freely.
    // The walk starts at 0 even if `first` is later: skipped characters still use up their advance
    // and their part of `extra`, so a range lands where it would in the whole line.
    for (int i = 0; i < end; ++i) {
        if (i >= first) {
            const int along = IsVectorFont() ? travelled : DeviceSizeToLogical(m_format, {travelled, 0}).cx;
            const POINT at = Turned(RotatePoint(start + POINT{along, 0}, slope));
            if (!DrawCharacter(at, line[i], stretch) || !CALLABORTPROC(m_dc)) return false;
        }
        const int advance = Advance(line[i], vertical) + spreader.Next();
        // Rounding each advance to the format context's pixels reproduces the spacing of that
        // device.
        travelled += IsVectorFont() ? advance : LogicalSizeToDevice(m_format, {advance, 0}).cx;
    }
    return true;
}

bool Placement::Place(int first, int count) {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const AnsiView line = m_lines[i];
        // `first` and `count` refer to the whole text, breaks included. For "ab\r\ncd" with 3 and
        // 3, the second line has offset 4, so its range runs from -1 to 2 and both letters are
        // drawn; the first line ends at 2, before 3, and is skipped.
        const int offset = int(line.data() - m_lines.front().data());
        const int end = int(std::min<std::int64_t>(std::int64_t(first) + count - offset, line.size()));
        if (end <= first - offset) continue;
        const POINT start{m_origin.x + Share(m_box.cx - TextExtent(m_format, line).cx), LineTop(i)};
        if (!PlaceLine(start, line, first - offset, end, 0)) return false;
    }
    return true;
}

bool Placement::DrawLines(POINT origin, int width) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const AnsiView line = m_lines[i];
        const int indent = m_lines.size() > 1 ? Share(width - TextExtent(m_dc, line).cx) : 0;
        const POINT at = Turned(origin + POINT{indent, int(i) * m_step});
        if (!line.empty() && !TEXTOUT(m_dc, at.x, at.y, line.data(), int(line.size()))) return false;
        if (i + 1 < m_lines.size() && !CALLABORTPROC(m_dc)) return false;
    }
    return true;
}

bool Placement::Fit() {
    if (IsVectorFont() && m_box != m_natural.size) {
        const ScopedMapping mapping(m_dc, ScaledAbout(m_dc, Turned(m_origin), m_natural.size, m_box));
        // The corner has already been turned and is now the origin, so the lines must turn about
        // (0, 0) until they are drawn.
        const ScopedValue centre(m_rotation.centre, POINT());
        return DrawLines({}, m_natural.size.cx);
    }
    if (IsVectorFont() || !m_fit) return DrawLines(m_origin, m_box.cx);

    const int natural = m_natural.size.cx, gaps = m_natural.widestLine - 1;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const AnsiView line = m_lines[i];
        const int length = int(line.size());
        // Lines keep their proportions to the widest one. With a natural width of 100 over 11
        // characters and a box of 150, a line of 6 characters and width 50 gets a share of 75 and
        // an extra of 50 * 5 / 10 = 25. A single line takes the whole box.
        const int share =
            m_lines.size() == 1 || natural == 0 ? m_box.cx : MulDiv(m_box.cx, TextExtent(m_dc, line).cx, natural);
        const int extra = gaps > 0 ? MulDiv(m_box.cx - natural, std::min(gaps, length - 1), gaps) : 0;
        if (!PlaceLine({m_origin.x + Share(m_box.cx) - Share(share), LineTop(i)}, line, 0, length, extra)) return false;
    }
    return true;
}

} // namespace

QorBool PLACETEXT(QorDC dc, QorDC format, int x, int y, const char* text, int first, int count, int length) {
    if (!format) format = dc;
    if (!IsValidDC(dc) || !IsValidDC(format)) return false;
    // An empty range counts as success, but only after both contexts have been checked.
    if (count <= 0) return true;
    return Guarded([&] {
        return Placement(dc, format, {x, y}, CallerText(text, length), {}, 0).Place(std::max(first, 0), count);
    });
}

QorBool FITTEXT(QorDC dc, int x, int y, const char* text, int length, int width, int height, int lineStep) {
    return Guarded([&] {
        // Fonts whose characters are themselves turned are refused; a sloping line with upright
        // characters is accepted and handled by PlaceLine.
        return IsValidDC(dc) && LogFontOf(dc).lfOrientation == 0 &&
               Placement(dc, dc, {x, y}, CallerText(text, length), {width, height}, lineStep).Fit();
    });
}
