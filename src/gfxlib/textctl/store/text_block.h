// A text block as the library works on it: read out of its memory blocks, and stored back whole.
#pragma once

#include "gfxlib/symbols/store/slot.h"
#include "qor/qorlib/text_editor.h"

#include <optional>
#include <utility>
#include <variant>

constexpr bool operator==(const FontSpec& a, const FontSpec& b) {
    return a.face == b.face && a.style == b.style && a.width == b.width && a.height == b.height;
}

namespace gfx {

using platform::AnsiString, platform::BYTE, platform::Bytes, platform::Clamp16, platform::DWORD, platform::HGLOBAL,
    platform::POINT, platform::RECT, platform::RectAt, platform::WORD;

/// Per cent: after every character in the low word, after every space in the high word.
using TextSpacing = DWORD;

inline constexpr std::size_t kMaxParagraphs = 2113; ///< What one record holds.
inline constexpr std::size_t kMaxRunBytes = 0xFFFE;
inline constexpr unsigned kFontFields = TXT_FONT_FACE | TXT_FONT_SIZE | TXT_FONT_STYLE;
inline constexpr unsigned kIndentFields = TXT_FIRST_INDENT | TXT_LEFT_INDENT | TXT_RIGHT_EDGE;
inline constexpr unsigned kParagraphFields = kIndentFields | TXT_SPACE_BEFORE | TXT_SPACE_AFTER;

struct LineRecord {
    BYTE alignment = 0; ///< A horizontal SymbolAlignment.
    int leading = 0;
    int spaceAbove = 0;
    int ascent = 0;
    int height = 0;

    /// Never below minus the ascent. The space above follows.
    void SetLeading(int value) {
        value = Clamp16(std::max(value, -ascent));
        spaceAbove += value - std::exchange(leading, value);
    }
};

struct TextRunData {
    POINT at; ///< The top-left corner, from the paragraph's origin.
    int width = 0;
    int height = 0;
    int visibleWidth = 0; ///< Without trailing spaces.
    int overhang = 0;
    AnsiString text{};

    RECT Box() const { return RectAt(at, {width + overhang, height}); }
    bool operator==(const TextRunData&) const = default;
};

struct EmbeddedSymbol {
    WORD index = 0;
    int gap = 0;
    BYTE placement = 0; ///< TextBulletPlacement.
    RECT box;
};

enum class RunCode : BYTE {
    Dead = 0,
    Font = 1,      ///< FontSpec
    LineBreak = 3, ///< LineRecord
    Text = 4,      ///< TextRunData
    Color = 6,     ///< DWORD
    Background = 7,
    DefaultFont = 8,
    DefaultColor = 9,
    DefaultBackground = 10,
    Symbol = 12,      ///< EmbeddedSymbol
    SymbolTable = 13, ///< Only stored: a TextBlock has its table apart.
    Rotation = 14,    ///< int
    PenOffset = 15,   ///< POINT
    Spacing = 16,     ///< DWORD
    DefaultSpacing = 17,
};

struct TextRun {
    RunCode code = RunCode::Dead;
    /// Bytes for a code whose payload means nothing here.
    std::variant<Bytes, FontSpec, LineRecord, TextRunData, DWORD, EmbeddedSymbol, int, POINT> payload{};

    /// Null when the payload is of another kind.
    template <class T> T* As() { return std::get_if<T>(&payload); }
    template <class T> const T* As() const { return std::get_if<T>(&payload); }
};

struct ParagraphFormat {
    int leftIndent = 0;
    int rightEdge = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;

    bool HasRoom() const { return leftIndent < rightEdge && firstIndent < rightEdge; }
    /// With the TextStyleFields `fields` taken from `other`.
    [[nodiscard]] ParagraphFormat With(unsigned fields, const ParagraphFormat& other) const;
    bool operator==(const ParagraphFormat&) const = default;
};

/// What a paragraph has beside its text.
struct ParagraphFrame {
    ParagraphFormat format;
    DWORD tag = 0;
    POINT origin;
    RECT bounds; ///< In the block, unlike all that the paragraph holds.
};

struct TextParagraph : ParagraphFrame {
    LineRecord firstLine;
    std::vector<TextRun> runs;
};

struct TextBlockHeader {
    BYTE anchor = 0; ///< A vertical SymbolAlignment.
    WORD memoryFlags = 0;
    int angle = 0;
    FontSpec font{};
    TextSpacing spacing = 0;
};

struct TextBlock : TextBlockHeader {
    std::vector<TextParagraph> paragraphs; ///< At least one.
    std::vector<SymbolHandle> symbols;     ///< 0 for one that could not be loaded.

    /// Visits the runs of all paragraphs, in order.
    template <class Visit> void ForEachRun(Visit visit) {
        for (TextParagraph& paragraph : paragraphs)
            for (TextRun& run : paragraph.runs) visit(run);
    }
    /// Visits the default font and that of every font run.
    template <class Visit> void ForEachFont(Visit visit) {
        visit(font);
        ForEachRun([&](TextRun& run) {
            if (FontSpec* spec = run.As<FontSpec>()) visit(*spec);
        });
    }
};

/// `font` with the TextStyleFields `fields` taken from `other`.
[[nodiscard]] FontSpec FontWith(FontSpec font, unsigned fields, const FontSpec& other);
ParagraphFormat FormatOf(const TextBlockStyle& style);

/// Where a box of vertical text is shown.
constexpr RECT TurnedVertical(const RECT& box) {
    return {-box.bottom, box.left, -box.top, box.right};
}

template <class Paragraphs> RECT BoundsOfParagraphs(const Paragraphs& paragraphs) {
    RECT bounds = kVoidRect;
    for (const ParagraphFrame& paragraph : paragraphs) bounds = UnionBounds(bounds, paragraph.bounds);
    return bounds;
}

/// Nothing for a handle that names no sound block.
std::optional<TextBlock> LoadTextBlock(HGLOBAL handle);
/// Replaces what `handle` holds, or makes a new block for a null one. Null, with nothing changed, when it does not fit.
[[nodiscard]] HGLOBAL StoreTextBlock(HGLOBAL handle, const TextBlock& block);
/// Frees the block's memory, but not its symbols.
bool FreeTextBlockMemory(HGLOBAL handle);

} // namespace gfx
