// The fonts that a chart's texts use, each measured once on the reference device.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/types.h"
#include "platform/graphics/text.h"
#include "text/model/text_format.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace luma {

using platform::AnsiView, platform::BYTE, platform::ByteView, platform::Bytes, platform::HDC, platform::HFONT,
    platform::LOGFONT, platform::TEXTMETRIC;

struct FontEntry {
    TextFormat format; ///< The key. Colour belongs to a text's styles, so it is black in entries made for text.
    LOGFONT font;
    TEXTMETRIC metrics;
    std::array<std::int16_t, 256> widths{};
};

struct FontTable {
    std::vector<FontEntry> entries;
};

inline constexpr int kSizeUnitsPerPoint = 100;
inline constexpr int kMaxFontEntries = 1176;

/// New indexes by old index.
using FontMap = std::vector<int>;

/// The format of the first entry of every new table; 10-point Arial until this is called.
void InitFontTableDefaults(AnsiView face, int points);
std::unique_ptr<FontTable> CreateFontTable(HDC dc);
/// Both measure again.
void RealizeFontEntry(FontEntry& entry, HDC dc);
void RealizeFontTable(FontTable& table, HDC dc);

/// A full table answers with its first entry.
int FindOrAddFontEntry(FontTable& table, HDC dc, const TextFormat& format);
/// The same, but a new entry is copied instead of measured.
int AddFontEntryWithMetrics(FontTable& table, const FontEntry& entry);

std::optional<TextFormat> GetFontEntryFormat(const FontTable& table, int index);
std::optional<TEXTMETRIC> GetFontEntryMetrics(const FontTable& table, int index);
/// 0 for an index out of range.
int GetFontCharWidth(const FontTable& table, int index, BYTE code);

/// The caller deletes the font. An index out of range means the last entry.
[[nodiscard]] HFONT CreateFontEntryFont(const FontTable& table, int index);
/// The font of a format at the context's mapping. The caller deletes it.
[[nodiscard]] HFONT CreateMatchedFont(const TextFormat& format, HDC dc);

/// Selects the entry's font unless it is the one selected last. End the drawing on `dc` with ReleaseSelectedFont.
bool SelectFontEntry(const FontTable& table, HDC dc, int index);
void ReleaseSelectedFont(HDC dc);

/// Drops the entries whose usage is 0, which map to 0. Every text must then go through RemapRunFonts.
[[nodiscard]] FontMap CompactFontTable(FontTable& table, std::span<const int> usage);
/// Finds or adds each entry of `source`; with `realize` new ones are measured on `dc`, else copied.
[[nodiscard]] FontMap MergeFontTable(FontTable& table, const FontTable& source, HDC dc, bool realize);

// ---- The table's records in chart files

inline constexpr std::size_t kFontTableHeaderSize = 10;
inline constexpr std::size_t kFontEntryRecordSize = 644;

Bytes GetFontTableHeader(const FontTable& table);
/// Empty for an index out of range.
Bytes GetFontEntryRecord(const FontTable& table, int index);
/// A table of as many blank entries as the header announces; null when the header is unsound.
std::unique_ptr<FontTable> AllocFontTableFromHeader(ByteView header);
/// With `realize` the entry is measured on `dc`, else the stored metrics hold. False for a bad index or record.
[[nodiscard]] bool SetFontEntryRecord(FontTable& table, int index, HDC dc, ByteView record, bool realize);

} // namespace luma
