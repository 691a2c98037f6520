// The export to QOR Stepwright as a whole, and the records that describe the chart.
#include "files/export/qs3_export.h"

#include "chart/edit/undo.h"
#include "chart/model/object_list.h"
#include "files/commands/file_access.h"
#include "files/export/qs3_records.h"
#include "files/records/chart_record.h"
#include "files/records/font_table_io.h"
#include "files/records/header_io.h"
#include "files/streams/tagged_record.h"
#include "layout/gridview/snap_lines.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "shell/util/date_time.h"
#include "shell/util/printer.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_export.h"

using namespace platform;

namespace luma {
namespace {

// Writes a chart as a .qs3 file by building fixed-size records and filling them at byte offsets.
// Most bytes come from the chart's own encoded settings and document fields, moved by the span
// tables below; constants and translated values fill other places. ExportQs3 prepares the shapes,
// WriteQs3Chart writes the records in file order to a memory stream, and the file is stored only
// when all of them succeeded.
constexpr RecordTag kSnapLinesSizeTag{43};
constexpr RecordTag kSnapLinesTag{44};
constexpr RecordTag kTrailerSizeTag{65};
constexpr RecordTag kTrailerTag{66};
constexpr int kSnapRange = 11;
constexpr int kDefaultShape = 30;
constexpr int kDefaultLabel = 31;

constexpr TextLayoutWord kFixedTextLayout{TextLayout::Left, TextLayout::Top, TextLayout::AutoWidth,
                                          TextLayout::AutoHeight, TextLayout::RewrapOnResize};

// Moves width bytes from offset from in a source to offset to in the record.
struct Span {
    std::size_t to;
    std::size_t from;
    std::size_t width;
};

// Carries no width of its own. The loop that walks the table decides whether a byte or a word is
// written.
struct Constant {
    std::size_t offset;
    int value;
};

// The first entry moves source bytes 151 to 196 to 207 to 252. Byte 253 is left out on purpose, as
// the fill pattern there needs translating.
constexpr Span kCopiedSettings[]{{207, 151, 46}, {254, 202, 23}, {281, 229, 2}, {287, 235, 3}, {290, 252, 2},
                                 {297, 259, 5},  {302, 1820, 5}, {307, 269, 6}, {379, 297, 36}};
/// The defaults for shapes, lines and text come a second time, each as a list of one.
constexpr Span kRepeatedSettings[]{{484, 249, 20}, {826, 269, 22}, {1202, 207, 39}};
// The ones at 482, 824 and 1200 stand directly before the lists at 484, 826 and 1202 and give
// their length.
constexpr Constant kSettingsWords[]{{321, 143}, {323, 143}, {325, 143}, {377, 75}, {482, 1}, {824, 1}, {1200, 1}};
constexpr Constant kSettingsBytes[]{{415, 2}, {416, 2}, {417, 2}, {1865, 57}, {1866, 8}, {1867, 5}};
constexpr Span kCopiedDocument[]{{0, 0, 129}, {162, 184, 1}, {166, 262, 17}, {183, 205, 20}};

Qs3Record BuildQs3Header() {
    Qs3Record record(24);
    record.Copy(0, BytesOf(kSiblingSignature), 0, kSiblingSignature.size());
    for (const auto& [offset, value] : {Constant{13, 18}, {14, 3}, {16, 1}, {17, 1}}) record.U8(offset, value);
    return record;
}

Qs3Record BuildQs3Settings(const ChartSettings& settings) {
    Qs3Record record(1882);
    const std::tm today = GetTodayDate();
    std::size_t next = 10;
    // Six words from offset 10 to 20, in the form std::tm holds them. Months count from 0 and
    // years from 1900, so March 2024 is stored as 2 and 124.
    for (const int value : {today.tm_mday, today.tm_mon, today.tm_year, today.tm_wday, today.tm_yday, today.tm_isdst})
        record.U16(std::exchange(next, next + 2), value);

    const Bytes own = EncodeChartSettings(settings);
    for (const auto& [to, from, width] : kCopiedSettings) record.Copy(to, own, from, width);
    record.U8(253, Qs3FillPattern(settings.shapeDefaults.pattern));
    record.Point(353, {GetDefaultShapeWidth(kDefaultShape), GetDefaultShapeHeight(kDefaultShape)});
    record.Point(357, {GetDefaultShapeWidth(kDefaultLabel), GetDefaultShapeHeight(kDefaultLabel)});
    for (std::size_t i = 0; i < kQs3Colors.size(); ++i) record.U32(418 + 4 * i, kQs3Colors[i]);
    for (const auto& [offset, value] : kSettingsWords) record.U16(offset, value);
    for (const auto& [offset, value] : kSettingsBytes) record.U8(offset, value);
    // Has to be last, because it copies from the record itself. Bytes 249 to 268 go to 484, so the
    // translated pattern at 253 appears again at 488.
    for (const auto& [to, from, width] : kRepeatedSettings) record.Copy(to, record.View(), from, width);
    return record;
}

Qs3Record BuildQs3Document(Chart& chart, const std::string& path) {
    Qs3Record record(251);
    // The chart bears the export's path just while its fields are encoded, and gets its own back
    // on return.
    const ScopedValue exportedPath(chart.szPath, path);
    const Bytes own = EncodeDocumentFields(chart);
    for (const auto& [to, from, width] : kCopiedDocument) record.Copy(to, own, from, width);
    // The count includes the fixed objects, which are written in addition to the chart's own, so
    // the two must stay in step.
    record.U16(164, int(ChartObjects(chart).size()) + kQs3FixedObjects);
    record.U8(239, 1);
    record.U8(240, 1);
    return record;
}

// Takes no chart: the snap line set is built from an empty list, so the chart's own snap lines are
// not carried over.
bool WriteQs3Extras(StreamHandle stream) {
    Bytes trailer;
    ByteWriter(trailer).U16(0).U16(0).U16(1).U16(0).U16(0);
    return WriteAnnouncedRecord(stream, kSnapLinesSizeTag, kSnapLinesTag,
                                SaveSnapLineSet(AllocSnapLineSet({}, 0, kSnapRange))) &&
           WriteAnnouncedRecord(stream, kTrailerSizeTag, kTrailerTag, trailer);
}

bool WriteQs3Chart(StreamHandle stream, Chart& chart, const std::string& path, const Qs3Shapes& shapes) {
    // Exporting changes the open chart: its undo steps are gone afterwards and its font table is
    // compacted.
    DiscardUndo(&chart);
    CompactChartFontTable(chart);
    // Made now, because it may add its font to the table.
    const auto emptyText =
        CreateRichTextEditor(kFixedTextLayout, &gCurrentPrinter.ic, &chart.lpFontTable, 0, 0, chart.settings.tfDefault);
    // The order of the calls is the order in the file, and the first failure skips the rest.
    return WriteTaggedRecord(stream, RecordTag::FileHeader, BuildQs3Header().View()) &&
           WriteTaggedRecord(stream, RecordTag::ChartSettings, BuildQs3Settings(chart.settings).View()) &&
           WriteTaggedRecord(stream, RecordTag::ChartDocument, BuildQs3Document(chart, path).View()) &&
           WriteFontTableRecords(stream, *chart.lpFontTable, gCurrentPrinter.name) && WriteQs3Extras(stream) &&
           WriteQs3ShapeDefs(stream, shapes) && WriteQs3FixedObjects(stream, *emptyText) &&
           ExportQs3Objects(stream, chart, shapes);
}

} // namespace

// Sums the differences of the three channels, so (10, 20, 30) lies 60 away from black. On a tie
// the earlier entry of the table wins.
COLORREF NearestQs3Color(COLORREF color) {
    return *std::ranges::min_element(kQs3Colors, {}, [&](COLORREF entry) {
        return std::abs(GetRValue(entry) - GetRValue(color)) + std::abs(GetGValue(entry) - GetGValue(color)) +
               std::abs(GetBValue(entry) - GetBValue(color));
    });
}

// Solid and Hollow trade places, and other patterns keep their value.
BYTE Qs3FillPattern(FillPattern pattern) {
    if (pattern == FillPattern::Solid) return BYTE(FillPattern::Hollow);
    return BYTE(pattern == FillPattern::Hollow ? FillPattern::Solid : pattern);
}

void Qs3Record::U8(std::size_t offset, int value) {
    // Keeps the low 8 bits, so -1 is stored as 255.
    StoreLittleEndian(m_bytes, offset, BYTE(value));
}

void Qs3Record::U16(std::size_t offset, int value) {
    StoreLittleEndian(m_bytes, offset, WORD(value));
}

void Qs3Record::U32(std::size_t offset, DWORD value) {
    StoreLittleEndian(m_bytes, offset, value);
}

void Qs3Record::Point(std::size_t offset, POINT point) {
    // Clamped first, because U16 alone would cut 65537 down to 1.
    U16(offset, Clamp16(point.x));
    U16(offset + 2, Clamp16(point.y));
}

void Qs3Record::Copy(std::size_t offset, ByteView source, std::size_t from, std::size_t width) {
    // Copies forward byte by byte. The source may be this same record, provided that the target
    // does not overlap the bytes still to be read.
    for (std::size_t i = 0; i < width; ++i) U8(offset + i, LoadLittleEndian<BYTE>(source, from + i));
}

FileResult ExportQs3(Chart& chart, const std::string& path) {
    const WaitCursor wait;
    const ScopedActiveChart active(chart);
    // Done before any record is written, since the object and shape records both depend on it.
    // Failure here is reported as a full palette.
    const auto shapes = MakeQs3Shapes(chart);
    if (!shapes) return Str::ExportPaletteFull;
    const ScopedStream stream(StreamOpenMemory());
    // What fails here is a picture too large for the sibling's record.
    if (!WriteQs3Chart(stream, chart, AbsolutePath(path), *shapes)) return Str::ExportOutOfMemory;
    // Reached only with a complete stream, so a failed export leaves an existing file untouched.
    return StoreFile(path, StreamBytes(stream));
}

} // namespace luma
