// Turning a text block's font and spacing runs into fonts and measures.
#include "gfxlib/textctl/layout/layout_context.h"

#include "gfxlib/kernel/geometry/trigonometry.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/objects.h"
#include "qor/qorlib/contexts.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Angles run counterclockwise, so three quarters of a turn points down the page.
constexpr int kDownwards = 3 * kQuarterTurn;

// Packs face and style into the upper half and width and height into the lower, so equal specs
// find the same font in the caches.
std::uint64_t KeyOf(const FontSpec& font) {
    return std::uint64_t(MAKELONG(font.face, font.style)) << 32 | MAKELONG(font.width, font.height);
}

/// What `measure` says while `font` is selected.
template <class Measure> auto WithFont(HDC dc, HFONT font, Measure measure) {
    // Without a font the context is measured as it is. Otherwise the result is worked out before
    // the old font returns.
    std::optional<ScopedFont> selected;
    if (font) selected.emplace(dc, font);
    return measure();
}

HFONT MakeDraftFont(bool underlined) {
    LOGFONT font = GetObject(GetStockObject(SYSTEM_FONT)).value_or(LOGFONT());
    font.lfUnderline = underlined;
    return CreateFontIndirect(font);
}

int Percent(WORD percentage, int of) {
    // The percentage is signed, so spacing can also draw text closer: 0xFFF6 is -10, which makes
    // -2 of 20.
    return Clamp16(MulDiv(std::int16_t(percentage), of, 100));
}

} // namespace

// Takes any run and passes over those that are no format, so callers can feed it a whole stream. A
// default code empties the field, which `LookOf` then fills from the context.
void CharacterFormat::Apply(const TextRun& run) {
    switch (run.code) {
    case RunCode::Font: font = *run.As<FontSpec>(); break;
    case RunCode::Color: color = *run.As<DWORD>(); break;
    case RunCode::Background: background = *run.As<DWORD>(); break;
    case RunCode::Spacing: spacing = *run.As<DWORD>(); break;
    case RunCode::DefaultFont: font.reset(); break;
    case RunCode::DefaultColor: color.reset(); break;
    case RunCode::DefaultBackground: background.reset(); break;
    case RunCode::DefaultSpacing: spacing.reset(); break;
    default: break;
    }
}

void CharacterFormat::AppendRunsTo(const CharacterFormat& next, std::vector<TextRun>& runs) const {
    const auto append = [&](const auto& from, const auto& to, RunCode code, RunCode defaultCode) {
        // Equal values write nothing, and a value that is gone writes its default code. Applying
        // these runs to this format yields `next`.
        if (from != to) runs.push_back(to ? TextRun{code, *to} : TextRun{defaultCode});
    };
    append(font, next.font, RunCode::Font, RunCode::DefaultFont);
    append(spacing, next.spacing, RunCode::Spacing, RunCode::DefaultSpacing);
    append(color, next.color, RunCode::Color, RunCode::DefaultColor);
    append(background, next.background, RunCode::Background, RunCode::DefaultBackground);
}

// Takes over the font, which the destructor deletes. The metrics are read once, with the font
// selected just for that.
FormatFont::FormatFont(HDC dc, HFONT font)
    : m_dc(dc), m_font(font), m_metrics(WithFont(dc, font, [&] { return CurrentMetrics(dc); })) {}

FormatFont::~FormatFont() {
    if (m_font) DELETEFONT(m_font);
}

int FormatFont::Width(char character) {
    // The cast keeps characters from 0x80 up from becoming negative indices where `char` is
    // signed.
    auto& width = m_widths[BYTE(character)];
    // Measured on first use and then kept. The overhang comes off because it occurs once per run,
    // not once per character: with an overhang of 1, three characters that measure 8 each take 21,
    // not 24.
    if (!width)
        width = Narrow(WithFont(m_dc, m_font,
                                [&] {
                                    return TextExtent(m_dc, {&character, 1}).cx;
                                }) -
                       m_metrics.tmOverhang);
    return *width;
}

RunMetrics::RunMetrics(FormatFont& font, TextSpacing spacing, bool vertical) : m_font(&font), m_vertical(vertical) {
    const TEXTMETRIC& metrics = font.Metrics();
    characterExtra = Percent(LOWORD(spacing), metrics.tmMaxCharWidth);
    // Needs `characterExtra` to be set already, as the advance of a space includes it: a space of
    // 5 with 2 extra counts as 7, and 100 percent adds another 7.
    wordExtra = Percent(HIWORD(spacing), Advance(' '));
    if (vertical) {
        // A vertical column is as wide as the widest character, and each character moves the pen
        // down by the font's height.
        height = ascent = metrics.tmMaxCharWidth;
        averageWidth = characterExtra + metrics.tmHeight;
    } else {
        height = metrics.tmHeight;
        ascent = metrics.tmAscent;
        externalLeading = metrics.tmExternalLeading;
        internalLeading = metrics.tmInternalLeading;
        averageWidth = metrics.tmAveCharWidth;
        overhang = metrics.tmOverhang;
    }
    // With negative spacing the last character reaches past its shortened advance: an extra of -3
    // adds 3, a positive one nothing.
    overhang += std::max(-characterExtra, 0);
}

int RunMetrics::Advance(char character) const {
    const int own = m_vertical ? m_font->Metrics().tmHeight : m_font->Width(character);
    return Clamp16(own + characterExtra + (character == ' ' ? wordExtra : 0));
}

int RunMetrics::Measure(AnsiView text) const {
    int width = 0;
    // Clamped at every step, so a very long text stops at the 16-bit limit instead of wrapping
    // round.
    for (const char character : text) width = Clamp16(width + Advance(character));
    return width;
}

void RunMetrics::Remeasure(TextRunData& run) const {
    run.width = Measure(run.text);
    // Leaves out trailing spaces: in "ab" with two spaces behind, the last other character is at
    // 1, so 2 characters count. For nothing but spaces the search gives `npos`, and adding 1 makes
    // that 0.
    run.visibleWidth = Measure(AnsiView(run.text).substr(0, run.text.find_last_not_of(' ') + 1));
    run.height = height;
    run.overhang = overhang;
}

// Without a format context, or in window width mode, the output context does the measuring too.
// Window width mode also switches off the flags for no wrapping and vertical text. The output's
// colors become the defaults, which the destructor sets again.
TextLayoutContext::TextLayoutContext(HDC output, HDC format, POINT blockOrigin, const TextBlockHeader& block,
                                     unsigned modeFlags)
    : dc(output), formatDC(!format || (modeFlags & TXT_WINDOW_WIDTH) ? output : format), origin(blockOrigin),
      blockAngle(block.angle), opaque(GetBkMode(output) == OPAQUE),
      mode(modeFlags & TXT_WINDOW_WIDTH ? modeFlags & ~(TXT_NO_WRAP | TXT_VERTICAL) : modeFlags),
      defaults{block.font, GetTextColor(output), GetBkColor(output), block.spacing} {}

TextLayoutContext::~TextLayoutContext() {
    SETTEXTCOLOR(dc, defaults.color);
    SetBkColor(dc, defaults.background);
    SETFONTSPACING(dc, 0, 0);
    // The first fonts go back before any deleting, since a font should not be deleted while a
    // context has it selected. The format fonts delete themselves later, with their map.
    if (m_firstFormatFont) SELECTFONT(formatDC, m_firstFormatFont);
    if (m_firstOutputFont) SELECTFONT(dc, m_firstOutputFont);
    for (const auto& [key, font] : m_outputFonts)
        if (font) DELETEFONT(font);
}

TextLook TextLayoutContext::LookOf(const CharacterFormat& format) const {
    return {format.font.value_or(defaults.font), format.color.value_or(defaults.color),
            format.background.value_or(defaults.background), format.spacing.value_or(defaults.spacing)};
}

FormatFont& TextLayoutContext::FormatFontFor(const FontSpec& font) {
    if (const auto known = m_formatFonts.find(KeyOf(font)); known != m_formatFonts.end()) return known->second;
    const HFONT made = Has(TXT_WINDOW_WIDTH)
                           ? MakeDraftFont(false)
                           : CREATEINDEXFONT(formatDC, font.face, -font.height, font.width, 0, font.style, 0, 0);
    // Built in place, as the entry owns the font handle and deletes it when destroyed.
    return m_formatFonts.try_emplace(KeyOf(font), formatDC, made).first->second;
}

RunMetrics TextLayoutContext::MetricsFor(const CharacterFormat& format) {
    const TextLook look = LookOf(format);
    return {FormatFontFor(look.font), look.spacing, Has(TXT_VERTICAL)};
}

FontSpec TextLayoutContext::Completed(FontSpec font) const {
    if (font.width != 0 && font.height != 0) return font;
    // Width 0 lets the font mapper choose the natural one. This font serves only to be measured
    // and goes when the function returns.
    const FormatFont made(formatDC, CREATEINDEXFONT(formatDC, font.face, -font.height, 0, 0, font.style, 0, 0));
    font.width = Narrow(made.Metrics().tmAveCharWidth);
    // Heights are kept without internal leading, to match the negative height that fonts are
    // created with: a cell of 16 with 3 inside gives 13.
    if (font.height == 0) font.height = Narrow(made.Metrics().tmHeight - made.Metrics().tmInternalLeading);
    return font;
}

void TextLayoutContext::CompleteFonts(TextBlock& block) {
    block.ForEachFont([&](FontSpec& font) { font = Completed(font); });
    // The context copied the block's font when it was made, before the missing sizes were filled
    // in.
    defaults.font = block.font;
}

HFONT TextLayoutContext::MakeOutputFont(const FontSpec& font, int escapement, int orientation) {
    if (Has(TXT_WINDOW_WIDTH)) return MakeDraftFont(font != defaults.font);
    if (dc == formatDC)
        return CREATEINDEXFONT(dc, font.face, -font.height, font.width, 0, font.style, escapement, orientation);
    // On another device the output font is asked for by the measures that the format font really
    // got, so that the text drawn comes close to the layout.
    const TEXTMETRIC& real = FormatFontFor(font).Metrics();
    return CREATEINDEXFONT(dc, font.face, real.tmHeight, real.tmAveCharWidth, real.tmMaxCharWidth, font.style,
                           escapement, orientation);
}

bool TextLayoutContext::UseRunFont(const CharacterFormat& format, int runAngle) {
    const auto select = [](HDC into, HFONT font, HFONT& first) {
        const HFONT previous = font ? SELECTFONT(into, font) : HFONT();
        // Remembers only the font that was there before the first selection, which is the one the
        // destructor puts back.
        if (!first) first = previous;
    };
    const FontSpec font = LookOf(format).font;
    const int orientation = ADDANGLES(GETROTATIONANGLE(dc), blockAngle + runAngle);
    // For vertical text the line turns downwards while the characters keep their orientation.
    const int escapement = ADDANGLES(orientation, Has(TXT_VERTICAL) ? kDownwards : 0);
    // A draft only tells the default font from the others.
    const std::uint64_t key = Has(TXT_WINDOW_WIDTH) ? font != defaults.font : KeyOf(font);
    // A missing entry starts as null. If creating the font fails it stays null, so the next call
    // tries again and the destructor passes over it.
    HFONT& output = m_outputFonts[{key, escapement, orientation}];
    if (!output) output = MakeOutputFont(font, escapement, orientation);
    if (!output) return false;

    // A separate format context gets its own font as well; if both are one, only the output font
    // is selected.
    if (formatDC != dc) select(formatDC, FormatFontFor(font).Handle(), m_firstFormatFont);
    select(dc, output, m_firstOutputFont);
    const RunMetrics metrics = MetricsFor(format);
    // Stays in force on the context after the return, until the next run's font or the destructor,
    // which sets both extras to 0.
    SETFONTSPACING(dc, metrics.wordExtra, metrics.characterExtra);
    return true;
}

} // namespace gfx
