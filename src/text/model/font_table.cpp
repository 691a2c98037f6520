// The fonts that a chart's texts use.
#include "text/model/font_table.h"

#include "platform/graphics/guards.h"
#include "shell/util/draw_utils.h"

using namespace platform;

namespace luma {
namespace {

// Keeps a list of measured fonts that texts refer to by index. A format is looked up first; a new
// one is turned into a LOGFONT, selected into the context, measured and appended. Index 0 doubles
// as the fallback when the table is full or an entry has been dropped. Drawing goes through one
// cached font, shared by all tables, which SelectFontEntry replaces and ReleaseSelectedFont gives
// up. Compacting and merging return maps with which the texts' indexes must be updated.
constexpr int kSizeUnitsPerInch = 7200;
constexpr int kExtraLineSpacing = 3;
constexpr BYTE kFamilyBits = 0xF0;

TextFormat gDefaultFormat{.face = "Arial", .size = 1000};

/// What SelectFontEntry selected last, and the font that the context had before the first of them.
struct SelectedFont {
    TextFormat format;
    HFONT font;
    // Carried over from one selection to the next, so that ReleaseSelectedFont can put it back.
    HFONT original;
};
std::optional<SelectedFont> gSelectedFont;

LOGFONT LogFontOf(const TextFormat& format, HDC dc) {
    // A negative height asks GDI for a character height without internal leading. With 96 units to
    // the inch, size 1000 gives 1000 * 96 / 7200 = 13, so -13. The product is taken in 64 bits so
    // that it cannot overflow.
    return {.lfHeight = -int(std::int64_t(format.size) * GetLogicalInch(dc).cy / kSizeUnitsPerInch),
            .lfWeight = format.style.Has(FontStyle::Bold) ? FW_BOLD : FW_NORMAL,
            .lfItalic = format.style.Has(FontStyle::Italic),
            .lfUnderline = format.style.Has(FontStyle::Underline),
            .lfStrikeOut = format.style.Has(FontStyle::Strikeout),
            .lfCharSet = DEFAULT_CHARSET,
            .lfFaceName = ToUtf8(format.face)};
}

// Compares with the face that GDI really chose, so the font must already be selected into `dc`.
bool HasFace(HDC dc, const LOGFONT& font) {
    return EqualsIgnoreCase(GetTextFace(dc), font.lfFaceName);
}

// Needs the entry's metrics and its font selected into `dc`. Codes outside the font's range stay 0
// at first.
void MeasureWidths(FontEntry& entry, HDC dc) {
    const TEXTMETRIC& metrics = entry.metrics;
    entry.widths = {};
    std::size_t code = metrics.tmFirstChar;
    for (const int width : GetCharWidth(dc, metrics.tmFirstChar, metrics.tmLastChar))
        entry.widths.at(code++) = std::int16_t(Clamp16(width));
    // A width of 0 becomes the average, then the overhang comes off: with average 6 and overhang 1
    // such a code gets 5.
    for (std::int16_t& width : entry.widths)
        width = std::int16_t(Clamp16((width != 0 ? width : metrics.tmAveCharWidth) - metrics.tmOverhang));
}

std::optional<int> FindEntry(const FontTable& table, const TextFormat& format) {
    const auto found = std::ranges::find(table.entries, format, &FontEntry::format);
    if (found == table.entries.end()) return std::nullopt;
    return int(found - table.entries.begin());
}

const FontEntry* EntryAt(const FontTable& table, int index) {
    // A negative index turns into a huge unsigned one, so this single test rejects it too.
    return std::size_t(index) < table.entries.size() ? &table.entries[index] : nullptr;
}

const FontEntry* EntryOrLast(const FontTable& table, int index) {
    const FontEntry* entry = EntryAt(table, index);
    // Null only when the table is empty.
    return entry || table.entries.empty() ? entry : &table.entries.back();
}

} // namespace

void InitFontTableDefaults(AnsiView face, int points) {
    gDefaultFormat = {.face = AnsiString(face.substr(0, TextFormat::kMaxFaceLength)),
                      .size = points * kSizeUnitsPerPoint};
}

std::unique_ptr<FontTable> CreateFontTable(HDC dc) {
    auto table = std::make_unique<FontTable>();
    // Puts the default format at index 0, the entry that the fallbacks point to.
    FindOrAddFontEntry(*table, dc, gDefaultFormat);
    return table;
}

void RealizeFontEntry(FontEntry& entry, HDC dc) {
    entry.font = LogFontOf(entry.format, dc);
    const ScopedSelect font(dc, CreateFontIndirect(entry.font));
    // When the font cannot be selected, the metrics and widths stay as they were, though the
    // LOGFONT is already rebuilt.
    if (!font.Previous()) return;

    // Read afresh from the context, so the spacing added below does not pile up when an entry is
    // measured again.
    TEXTMETRIC& metrics = entry.metrics = GetTextMetrics(dc);
    // Keeps the family and drops the pitch bits.
    entry.font.lfPitchAndFamily = metrics.tmPitchAndFamily & kFamilyBits;
    entry.font.lfCharSet = HasFace(dc, entry.font) ? metrics.tmCharSet : ANSI_CHARSET;
    // Height 16 with internal leading 3 becomes 16 + 3 + 3 = 22, but never less than ascent plus
    // descent. Line layout takes its line heights from this value.
    metrics.tmHeight = std::max(metrics.tmHeight + metrics.tmInternalLeading + kExtraLineSpacing,
                                metrics.tmAscent + metrics.tmDescent);
    MeasureWidths(entry, dc);
}

void RealizeFontTable(FontTable& table, HDC dc) {
    for (FontEntry& entry : table.entries) RealizeFontEntry(entry, dc);
}

int FindOrAddFontEntry(FontTable& table, HDC dc, const TextFormat& format) {
    // Looks before measuring, so that a known format costs no GDI calls.
    if (const auto index = FindEntry(table, format)) return *index;
    FontEntry entry;
    entry.format = format;
    RealizeFontEntry(entry, dc);
    return AddFontEntryWithMetrics(table, entry);
}

int AddFontEntryWithMetrics(FontTable& table, const FontEntry& entry) {
    if (const auto index = FindEntry(table, entry.format)) return *index;
    // A loaded table can already hold more than the maximum, hence >= and not ==.
    if (std::ssize(table.entries) >= kMaxFontEntries) return 0;
    table.entries.push_back(entry);
    return int(table.entries.size()) - 1;
}

std::optional<TextFormat> GetFontEntryFormat(const FontTable& table, int index) {
    const FontEntry* entry = EntryAt(table, index);
    return entry ? std::optional(entry->format) : std::nullopt;
}

std::optional<TEXTMETRIC> GetFontEntryMetrics(const FontTable& table, int index) {
    const FontEntry* entry = EntryAt(table, index);
    return entry ? std::optional(entry->metrics) : std::nullopt;
}

int GetFontCharWidth(const FontTable& table, int index, BYTE code) {
    const FontEntry* entry = EntryAt(table, index);
    if (!entry) return 0;
    // A stored table may mark a width as not measured.
    return entry->widths[code] >= 0 ? entry->widths[code] : std::max(entry->metrics.tmAveCharWidth, 0);
}

HFONT CreateFontEntryFont(const FontTable& table, int index) {
    const FontEntry* entry = EntryOrLast(table, index);
    return entry ? CreateFontIndirect(entry->font) : HFONT{};
}

HFONT CreateMatchedFont(const TextFormat& format, HDC dc) {
    LOGFONT font = LogFontOf(format, dc);
    // Selected only to learn which face GDI picks; the font returned is a second one, made once
    // the character set is settled.
    const ScopedSelect trial(dc, CreateFontIndirect(font));
    if (!HasFace(dc, font)) font.lfCharSet = ANSI_CHARSET;
    return CreateFontIndirect(font);
}

bool SelectFontEntry(const FontTable& table, HDC dc, int index) {
    const FontEntry* entry = EntryOrLast(table, index);
    if (!entry) return false;
    // Restoring a saved context may have deselected the font behind the cache's back.
    if (gSelectedFont && gSelectedFont->format == entry->format) {
        if (GetCurrentFont(dc) != gSelectedFont->font) SelectObject(dc, gSelectedFont->font);
        return true;
    }
    const HFONT font = CreateFontIndirect(entry->font);
    if (!font) return false;
    // The new font goes in before the old one is deleted, because a font must not be deleted while
    // it is selected.
    HFONT original = SelectObject(dc, font);
    if (gSelectedFont) {
        DeleteObject(gSelectedFont->font);
        // What SelectObject returned here may be the cached font just deleted, so the first
        // original is kept instead.
        original = gSelectedFont->original;
    }
    gSelectedFont = {entry->format, font, original};
    return true;
}

void ReleaseSelectedFont(HDC dc) {
    if (!gSelectedFont) return;
    // Deselects the cached font before it is deleted. A second call finds no cache and does
    // nothing.
    SelectObject(dc, gSelectedFont->original);
    DeleteObject(gSelectedFont->font);
    gSelectedFont.reset();
}

FontMap CompactFontTable(FontTable& table, std::span<const int> usage) {
    FontMap map(table.entries.size());
    std::vector<FontEntry> kept;
    // Usage {2, 0, 1} keeps entries 0 and 2 and gives the map {0, 0, 1}. Entries beyond the end of
    // `usage` are dropped as well.
    for (std::size_t index = 0; index < map.size() && index < usage.size(); ++index) {
        if (usage[index] == 0) continue;
        map[index] = int(kept.size());
        kept.push_back(std::move(table.entries[index]));
    }
    table.entries = std::move(kept);
    return map;
}

FontMap MergeFontTable(FontTable& table, const FontTable& source, HDC dc, bool realize) {
    FontMap map;
    // The map has one index for each source entry, in order; formats already in `table` map to the
    // entry found there.
    for (const FontEntry& entry : source.entries)
        map.push_back(realize ? FindOrAddFontEntry(table, dc, entry.format) : AddFontEntryWithMetrics(table, entry));
    return map;
}

} // namespace luma
