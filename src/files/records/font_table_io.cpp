// The records of a table of text styles.
#include "files/records/font_table_io.h"

#include "chart/model/chart.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma {
namespace {

// Stores a table of text styles as a printer identity record, a header record and a record for
// each entry, and reads them back in the same order. The identity names the printer that the fonts
// were measured on, so that a reader with another printer can have them measured again. Compacting
// works on a chart in memory: it counts how often each entry is used, lets the table shrink, and
// sends the runs and the label font through the resulting map.
constexpr std::size_t kPrinterIdentitySize = 70;
constexpr std::size_t kPrinterNameSize = 33;

// The device name is at 0, the driver name at 33, and the last four bytes, from 66 on, are left as
// zeros.
Bytes EncodePrinterIdentity(const PrinterName& printer) {
    Bytes record(kPrinterIdentitySize);
    RecordEncoder at(record);
    at.Text(0, kPrinterNameSize, printer.device);
    at.Text(kPrinterNameSize, kPrinterNameSize, printer.driver);
    return record;
}

// Compares with the encoded form of `printer`, so that both sides have been through the same
// 33-byte fields. `stored` must hold all 70 bytes.
bool PrinterIdentityDiffers(ByteView stored, const PrinterName& printer) {
    const Bytes current = EncodePrinterIdentity(printer);
    const auto sameName = [&](std::size_t offset) {
        return EqualsIgnoreCase(TextOf(stored.subspan(offset, kPrinterNameSize)),
                                TextOf(ByteView(current).subspan(offset, kPrinterNameSize)));
    };
    return !sameName(0) || !sameName(kPrinterNameSize) || LoadLittleEndian<DWORD>(stored, 2 * kPrinterNameSize) != 0;
}

std::vector<RichTextEditor*> AllTexts(const Chart& chart) {
    std::vector<RichTextEditor*> texts;
    for (const auto& object : chart.objectStore)
        for (RichTextEditor* text : {object->lpEditor.get(), object->lpSecondEditor.get()})
            if (text) texts.push_back(text);
    return texts;
}

/// How many runs of the chart's texts use each entry of its table; the default text style counts once more.
std::vector<int> CountChartFontUsage(const Chart& chart) {
    std::vector<int> usage(chart.lpFontTable->entries.size());
    for (const RichTextEditor* text : AllTexts(chart)) CountRichTextFontUsage(*text, usage);
    // Indexes without a check: CompactChartFontTable has to bring the index into range first.
    ++usage[chart.settings.labelFontIndex];
    return usage;
}

void RemapChartFonts(Chart& chart, const FontMap& map) {
    for (RichTextEditor* text : AllTexts(chart)) RemapRunFonts(*text, map);
    chart.settings.labelFontIndex = map[chart.settings.labelFontIndex];
}

} // namespace

void CompactChartFontTable(Chart& chart) {
    FontTable& table = *chart.lpFontTable;
    // With no entries the upper bound below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (table.entries.empty()) return;
    int& labelFont = chart.settings.labelFontIndex;
    // In a table of 4 entries an index of 9 becomes 3, and -2 becomes 0.
    labelFont = std::clamp(labelFont, 0, int(table.entries.size()) - 1);
    // The usage is counted on the old numbers, before the table shrinks. The map must be applied
    // just once, since it takes old numbers to new ones.
    RemapChartFonts(chart, CompactFontTable(table, CountChartFontUsage(chart)));
}

bool WriteFontTableRecords(StreamHandle stream, const FontTable& table, const PrinterName& printer) {
    if (!WriteTaggedRecord(stream, RecordTag::PrinterIdentity, EncodePrinterIdentity(printer)) ||
        !WriteAnnouncedRecord(stream, RecordTag::FontTableHeaderSize, RecordTag::FontTableHeader,
                              GetFontTableHeader(table)))
        return false;
    for (int i = 0; i < std::ssize(table.entries); ++i)
        if (!WriteAnnouncedRecord(stream, RecordTag::FontEntrySize, RecordTag::FontEntry, GetFontEntryRecord(table, i)))
            return false;
    return true;
}

StoredFontTable ReadFontTableRecords(StreamHandle stream, const PrinterName& printer, HDC dc) {
    const auto identity = ReadTaggedRecordSkipping(stream, RecordTag::PrinterIdentity, kPrinterIdentitySize);
    if (!identity) return {};
    const auto header = ReadAnnouncedRecord(stream, RecordTag::FontTableHeaderSize, RecordTag::FontTableHeader);
    StoredFontTable stored{header ? AllocFontTableFromHeader(*header) : nullptr,
                           PrinterIdentityDiffers(*identity, printer)};
    if (!stored.table) return {};
    for (int i = 0; i < std::ssize(stored.table->entries); ++i) {
        const auto entry = ReadAnnouncedRecord(stream, RecordTag::FontEntrySize, RecordTag::FontEntry);
        // Without a `dc` nothing is measured again, but `printerChanged` still tells the caller.
        // One bad entry gives up the whole table.
        if (!entry || !SetFontEntryRecord(*stored.table, i, dc, *entry, dc && stored.printerChanged)) return {};
    }
    return stored;
}

std::unique_ptr<FontTable> CopyChartFontTable(const Chart& chart) {
    return chart.lpFontTable ? std::make_unique<FontTable>(*chart.lpFontTable) : nullptr;
}

} // namespace luma
