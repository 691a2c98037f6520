// What laying out and drawing a text block share: two contexts, the block's defaults, and the fonts made for its runs.
#pragma once

#include "gfxlib/textctl/placed/text_lines.h"
#include "gfxlib/textctl/store/text_block.h"

#include <array>
#include <map>

namespace gfx {

using platform::AnsiView, platform::COLORREF, platform::HDC, platform::HFONT, platform::POINT, platform::TEXTMETRIC;

/// The format runs in force at a character. What is missing is the block's or the context's default.
struct CharacterFormat {
    std::optional<FontSpec> font{};
    std::optional<COLORREF> color{};
    std::optional<COLORREF> background{};
    std::optional<TextSpacing> spacing{};

    /// Takes a format run in; any other changes nothing.
    void Apply(const TextRun& run);
    /// Adds the runs that lead from this format to `next`.
    void AppendRunsTo(const CharacterFormat& next, std::vector<TextRun>& runs) const;
    bool operator==(const CharacterFormat&) const = default;
};

/// A format with its defaults filled in.
struct TextLook {
    FontSpec font{};
    COLORREF color = 0;
    COLORREF background = 0;
    TextSpacing spacing = 0;

    bool operator==(const TextLook&) const = default;
};

/// A font on the format context, and the widths that were asked of it.
class FormatFont {
public:
    /// Takes the font over. For a null one the context's own is measured.
    FormatFont(HDC dc, HFONT font);
    FormatFont(const FormatFont&) = delete;
    FormatFont& operator=(const FormatFont&) = delete;
    ~FormatFont();

    HFONT Handle() const { return m_font; }
    const TEXTMETRIC& Metrics() const { return m_metrics; }
    int Width(char character);

private:
    HDC m_dc;
    HFONT m_font;
    TEXTMETRIC m_metrics;
    std::array<std::optional<std::int16_t>, 256> m_widths{};
};

/// The measures of a font with a spacing, along and across the line. Good as long as its layout context.
class RunMetrics {
public:
    RunMetrics(FormatFont& font, TextSpacing spacing, bool vertical);

    int Advance(char character) const;
    int Measure(AnsiView text) const;
    /// Sets the run's widths, height and overhang from its characters.
    void Remeasure(TextRunData& run) const;

    int height = 0;
    int ascent = 0;
    int externalLeading = 0;
    int internalLeading = 0;
    int averageWidth = 0;
    int overhang = 0;
    int characterExtra = 0;
    int wordExtra = 0;

private:
    FormatFont* m_font;
    bool m_vertical;
};

/// Gives both contexts their fonts back, and the output context its colours, when it ends.
class TextLayoutContext {
public:
    /// A null format context is the output context.
    TextLayoutContext(HDC output, HDC format, POINT blockOrigin, const TextBlockHeader& block, unsigned modeFlags);
    TextLayoutContext(const TextLayoutContext&) = delete;
    TextLayoutContext& operator=(const TextLayoutContext&) = delete;
    ~TextLayoutContext();

    bool Has(TextMode flag) const { return (mode & flag) != 0; }
    TextLook LookOf(const CharacterFormat& format) const;
    RunMetrics MetricsFor(const CharacterFormat& format);

    /// Works out a width or height of 0.
    [[nodiscard]] FontSpec Completed(FontSpec font) const;
    /// Does so for all the block's fonts, and takes its default font anew.
    void CompleteFonts(TextBlock& block);

    /// Selects the format's fonts and spacing for drawing a run that is turned by `runAngle`.
    bool UseRunFont(const CharacterFormat& format, int runAngle = 0);

    const HDC dc;
    const HDC formatDC;
    const POINT origin;
    const int blockAngle;
    const bool opaque;
    unsigned mode;
    TextLook defaults;
    int wrapWidth = INT16_MAX; ///< With TXT_WINDOW_WIDTH.

private:
    FormatFont& FormatFontFor(const FontSpec& font);
    HFONT MakeOutputFont(const FontSpec& font, int escapement, int orientation);

    HFONT m_firstOutputFont;
    HFONT m_firstFormatFont;
    std::map<std::uint64_t, FormatFont> m_formatFonts;
    std::map<std::tuple<std::uint64_t, int, int>, HFONT> m_outputFonts; ///< By font and its two angles.
};

} // namespace gfx
