// The stored form of a font table.
#include "platform/base/bytes.h"
#include "text/model/font_table.h"

namespace luma {
namespace {

template <class Codec> void MapLogFont(Codec& at, std::size_t base, LOGFONT& font) {
    at(base + 0, font.lfHeight);
    at(base + 2, font.lfWidth);
    at(base + 4, font.lfEscapement);
    at(base + 6, font.lfOrientation);
    at(base + 8, font.lfWeight);
    at.U8(base + 10, font.lfItalic);
    at.U8(base + 11, font.lfUnderline);
    at.U8(base + 12, font.lfStrikeOut);
    at(base + 13, font.lfCharSet);
    at(base + 14, font.lfOutPrecision);
    at(base + 15, font.lfClipPrecision);
    at(base + 16, font.lfQuality);
    at(base + 17, font.lfPitchAndFamily);
    AnsiString face = ToAnsi(font.lfFaceName);
    at.Text(base + 18, LF_FACESIZE, face);
    font.lfFaceName = ToUtf8(face);
}

template <class Codec> void MapTextMetric(Codec& at, std::size_t base, TEXTMETRIC& metrics) {
    at(base + 0, metrics.tmHeight);
    at(base + 2, metrics.tmAscent);
    at(base + 4, metrics.tmDescent);
    at(base + 6, metrics.tmInternalLeading);
    at(base + 8, metrics.tmExternalLeading);
    at(base + 10, metrics.tmAveCharWidth);
    at(base + 12, metrics.tmMaxCharWidth);
    at(base + 14, metrics.tmWeight);
    at.U8(base + 16, metrics.tmItalic);
    at.U8(base + 17, metrics.tmUnderlined);
    at.U8(base + 18, metrics.tmStruckOut);
    at(base + 19, metrics.tmFirstChar);
    at(base + 20, metrics.tmLastChar);
    at(base + 21, metrics.tmDefaultChar);
    at(base + 22, metrics.tmBreakChar);
    at(base + 23, metrics.tmPitchAndFamily);
    at(base + 24, metrics.tmCharSet);
    at(base + 25, metrics.tmOverhang);
    at(base + 27, metrics.tmDigitizedAspectX);
    at(base + 29, metrics.tmDigitizedAspectY);
}

template <class Codec> void MapFontEntry(Codec& at, FontEntry& entry) {
    MapTextFormat(at, 0, entry.format);
    MapLogFont(at, 51, entry.font);
    MapTextMetric(at, 101, entry.metrics);
    for (std::size_t code = 0; code < entry.widths.size(); ++code) at(132 + 2 * code, entry.widths[code]);
}

} // namespace

Bytes GetFontTableHeader(const FontTable& table) {
    const int count = int(table.entries.size());
    Bytes header;
    // The count, then the capacity and the count again, then two reserved words.
    ByteWriter(header).U16(count).U16(count).U16(count).U16(0).U16(0);
    return header;
}

std::unique_ptr<FontTable> AllocFontTableFromHeader(ByteView header) {
    constexpr int kMaxStoredEntries = 1180;
    const int count = LoadLittleEndian<WORD>(header, 0);
    if (header.size() < kFontTableHeaderSize || count > kMaxStoredEntries) return nullptr;
    auto table = std::make_unique<FontTable>();
    table->entries.resize(count);
    return table;
}

Bytes GetFontEntryRecord(const FontTable& table, int index) {
    if (std::size_t(index) >= table.entries.size()) return {};
    FontEntry entry = table.entries[index];
    Bytes record(kFontEntryRecordSize);
    RecordEncoder encoder(record);
    MapFontEntry(encoder, entry);
    return record;
}

bool SetFontEntryRecord(FontTable& table, int index, HDC dc, ByteView record, bool realize) {
    if (std::size_t(index) >= table.entries.size() || record.size() < kFontEntryRecordSize) return false;
    RecordDecoder decoder(record);
    MapFontEntry(decoder, table.entries[index]);
    if (realize) RealizeFontEntry(table.entries[index], dc);
    return true;
}

} // namespace luma
