// The stored form of a font table.
#include "platform/base/bytes.h"
#include "platform/graphics/text_records.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

// Converts a font table to and from stored records. One template ties each field to its offset,
// and an encoder or a decoder passed to it sets the direction, so both ways share one layout. The
// widths take two bytes each and end at 132 + 2 * 256 = 644, the record size. On loading, the
// header sizes the table first, and SetFontEntryRecord then fills its entries one by one.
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
    // A copy, because MapFontEntry takes a mutable entry so that it can also decode.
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
    // Comes after decoding, since measuring starts from the format just read.
    if (realize) RealizeFontEntry(table.entries[index], dc);
    return true;
}

} // namespace luma
