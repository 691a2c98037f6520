// The lines of plain text: their breaks, their bounds, the character at a point, and a context's text settings.
#include "gfxlib/textctl/placed/text_lines.h"

#include "gfxlib/kernel/dc/dc_record.h"
#include "platform/graphics/text.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

namespace gfx {
namespace {

// Splits plain text into lines and answers questions about them in a context's font: their number,
// their bounds and the character under a point. FirstLineSize is the one place that knows what a
// break is, and SplitLines applies it until no break is left. The lines are views into the
// caller's buffer, so subtracting their start addresses gives offsets in the whole text. Results
// for callers are mostly packed as two 16-bit halves. The settings at the end live in the
// context's record, and read as zero when it has none.
struct LineSize {
    std::size_t text = 0;
    std::size_t withBreak = 0;
};

// Breaks are "\r\n", or three characters when a second '\r' follows the first or a '\n' stands two
// places on. "ab\r\ncd" gives 2 and 4. Equal sizes mean that no break was found; a '\n' without a
// '\r' before it does not end a line.
LineSize FirstLineSize(AnsiView text) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    for (std::size_t i = text.find('\r'); i != AnsiView::npos; i = text.find('\r', i + 1)) {
        if (at(i + 1) == '\n') return {i, i + 2};
        if (at(i + 1) == '\r' || at(i + 2) == '\n') return {i, std::min(i + 3, text.size())};
    }
    return {text.size(), text.size()};
}

/// The boundary between characters that is nearest to `x`, which counts from the start of the line.
int NearestBoundary(HDC dc, const TEXTMETRIC& metrics, AnsiView line, int x) {
    // The middle of character `i`: a point before it belongs to the boundary on the left, any
    // other to the one on the right.
    const auto middleOf = [&](int i) {
        return TextExtent(dc, line.substr(0, i)).cx + TextExtent(dc, line.substr(i, 1)).cx / 2 - metrics.tmOverhang;
    };
    // The average width gives a first guess, which the loops then correct by measuring. With
    // characters 10 wide and no overhang, an `x` of 24 starts at 2 and stays, as the next middle
    // is at 25; 26 moves on to 3. Points outside the line end at 0 or at its length.
    int index = std::clamp(x / std::max<int>(metrics.tmAveCharWidth, 1), 0, int(line.size()));
    while (index > 0 && x < middleOf(index - 1)) --index;
    while (index < int(line.size()) && x >= middleOf(index)) ++index;
    return index;
}

} // namespace

AnsiView CallerText(const char* text, int length) {
    if (!text || length <= 0) return {};
    return {text, std::size_t(std::find(text, text + length, '\0') - text)};
}

std::vector<AnsiView> SplitLines(AnsiView text) {
    std::vector<AnsiView> lines;
    for (;;) {
        const LineSize size = FirstLineSize(text);
        lines.push_back(text.substr(0, size.text));
        // Text that ends with a break gets an empty last line, and empty text gives one empty
        // line.
        if (size.withBreak == size.text) return lines;
        text.remove_prefix(size.withBreak);
    }
}

int LineStep(HDC dc, const TEXTMETRIC& metrics) {
    return GETEXTRALEADING(dc) + metrics.tmHeight + metrics.tmExternalLeading;
}

// Needs at least one line. `widestLine` belongs to the line with the greatest extent, which need
// not have the most characters; the first one wins a tie.
TextBounds MeasureLines(HDC dc, std::span<const AnsiView> lines) {
    const TEXTMETRIC metrics = CurrentMetrics(dc);
    const int step = LineStep(dc, metrics);
    TextBounds bounds{{0, std::max<int>(metrics.tmHeight, TextExtent(dc, lines.front()).cy)}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The height has to fit 16 bits, so lines beyond that are not measured, not even for their
        // width. The step can be negative through the extra leading, hence the absolute value.
        if (i > 0 && std::abs(bounds.size.cy + step) > INT16_MAX) break;
        if (i > 0) bounds.size.cy += step;
        if (const int width = TextExtent(dc, lines[i]).cx; width > bounds.size.cx) {
            bounds.size.cx = width;
            bounds.widestLine = int(lines[i].size());
        }
    }
    return bounds;
}

} // namespace gfx

using namespace gfx;

uint32_t GETLINESIZE(const char* text, int length) {
    const LineSize size = FirstLineSize(CallerText(text, length));
    // The low word is the length without the break, the high word the length with it.
    return MAKELONG(int(size.text), int(size.withBreak));
}

int COUNTTEXTLINES(const char* text, int length) {
    return Guarded([&] { return int(SplitLines(CallerText(text, length)).size()); });
}

uint32_t __GETTEXTBOUNDS(QorDC dc, const char* text, int length, int* widestLine) {
    return Guarded([&] {
        const TextBounds bounds = MeasureLines(dc, SplitLines(CallerText(text, length)));
        if (widestLine) *widestLine = bounds.widestLine;
        return MAKELONG(bounds.size.cx, bounds.size.cy);
    });
}

uint32_t GETTEXTBOUNDS(QorDC dc, const char* text, int length, int* widestLine, QorSize* size) {
    const uint32_t packed = __GETTEXTBOUNDS(dc, text, length, widestLine);
    // The casts bring back the sign of the packed halves, so 0xFFF6 becomes -10.
    if (size) *size = {std::int16_t(LOWORD(packed)), std::int16_t(HIWORD(packed))};
    return packed;
}

uint32_t SELECTCHAR(QorDC dc, int x, int y, const char* text, int length, int pointX, int pointY) {
    return Guarded([&] {
        const std::vector<AnsiView> lines = SplitLines(CallerText(text, length));
        const TEXTMETRIC metrics = CurrentMetrics(dc);
        const int step = LineStep(dc, metrics), last = int(lines.size()) - 1;
        const UINT across = GetTextAlign(dc) & TA_CENTER, down = GetTextAlign(dc) & TA_BASELINE;
        // Moves `y` from the aligned point to the top of the first line, by the whole height or
        // half of it.
        if (down != TA_TOP) y -= (last * step + metrics.tmHeight) / (down == TA_BOTTOM ? 1 : 2);

        // Space between two lines counts with the lower one: at a height of 16 and a step of 20, a
        // point 17 below the top is on the second line. Points above or below the text go to the
        // first or last line.
        int line = 0;
        while (line < last && pointY > y + line * step + metrics.tmHeight) ++line;
        // The lines are aligned one by one, so the left edge is known once the line has been
        // chosen.
        if (across != TA_LEFT) x -= TextExtent(dc, lines[line]).cx / (across == TA_RIGHT ? 1 : 2);
        const int before = int(lines[line].data() - lines.front().data());
        // The low word is the character's place in the whole text, breaks included, and the high
        // word is the line.
        return MAKELONG(before + NearestBoundary(dc, metrics, lines[line], pointX - x), line);
    });
}

int GETEXTRALEADING(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->extraLeading : 0;
}

int SETEXTRALEADING(QorDC dc, int leading) {
    DCRecord* record = LookupDCRecord(dc);
    // Returns the previous value, so a 0 can also mean that the context has no record.
    return record ? std::exchange(record->extraLeading, Clamp16(leading)) : 0;
}

unsigned GETFONTMAPPING(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->fontMapping : 0;
}

unsigned SETFONTMAPPING(QorDC dc, unsigned flags) {
    DCRecord* record = LookupDCRecord(dc);
    // Only the low byte of the flags is kept.
    return record ? std::exchange(record->fontMapping, BYTE(flags)) : 0;
}

uint32_t GETFONTSPACING(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? MAKELONG(record->fontSpacing.cx, record->fontSpacing.cy) : 0;
}

uint32_t SETFONTSPACING(QorDC dc, int wordExtra, int characterExtra) {
    const uint32_t previous = GETFONTSPACING(dc);
    // The arguments come with the word spacing first, but the record and the packed result have
    // the character spacing first, in the low word.
    if (DCRecord* record = LookupDCRecord(dc)) record->fontSpacing = {Clamp16(characterExtra), Clamp16(wordExtra)};
    return previous;
}

unsigned GETTEXTALIGN(QorDC dc) {
    return GetTextAlign(dc);
}
QOR_ALIAS(GETTEXTALIGN_, GETTEXTALIGN);
