// The order of the records in a chart or template file.
#include "files/records/chart_io.h"

#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/model/page_metrics.h"
#include "files/records/chart_record.h"
#include "files/records/font_table_io.h"
#include "files/records/header_io.h"
#include "files/records/object_io.h"
#include "files/records/palette_format.h"
#include "files/streams/tagged_record.h"
#include "layout/template/template_records.h"
#include "platform/base/scope_exit.h"
#include "shell/util/printer.h"

using namespace platform;

namespace luma {
namespace {

// Fixes the order of the records: header, settings, document fields, template grid and font table,
// then for a chart the shape definitions and the objects. EncodeChartFile writes them to a memory
// stream and ReadChart takes them back in the same order, so a change to one needs the same change
// in the other. Either gives up at the first step that fails, without handing out a partial
// result.
bool WriteChartHead(StreamHandle stream, Chart& chart, FileKind kind, const std::string& path) {
    FileHeader header = chart.header;
    header.fileKind = kind;
    header.version = FormatVersion::Current;
    header.saved = true;
    header.readOnly = false;
    // The document record is encoded from the chart itself, so it has to hold the stored values
    // while it is written. The old ones return when the function ends, also after a failed write.
    const ScopedValue storedPath(chart.szPath, path);
    const ScopedValue unmodified(chart.fModified, false);
    const ScopedValue count(chart.nObjects, int(ChartObjects(chart).size()));
    return WriteFileHeader(stream, header) &&
           WriteTaggedRecord(stream, RecordTag::ChartSettings, EncodeChartSettings(chart.settings)) &&
           WriteTaggedRecord(stream, RecordTag::ChartDocument, EncodeDocumentFields(chart)) &&
           WriteTemplateGrid(stream, *chart.descTemplate);
}

bool ReadChartHead(StreamHandle stream, Chart& chart) {
    const auto settings = ReadTaggedRecord(stream, RecordTag::ChartSettings, ChartSettings::kStoredSize);
    const auto document =
        settings ? ReadTaggedRecord(stream, RecordTag::ChartDocument, DocumentFields::kStoredSize) : std::nullopt;
    // Nothing is decoded until both records are there, so a failure leaves the chart's settings
    // and fields alone.
    if (!document) return false;
    chart.settings = DecodeChartSettings(*settings);
    // Assigns just the DocumentFields part and keeps the header that ReadChart has set.
    static_cast<DocumentFields&>(chart) = DecodeDocumentFields(*document);
    // One bad extent replaces both, since a scale needs a matching pair.
    if (chart.nZoomExtX <= 0 || chart.nZoomExtY <= 0) chart.nZoomExtX = chart.nZoomExtY = kUnitsPerInch;
    UpdatePageMetrics(chart.settings);
    return true;
}

bool ReadTemplate(StreamHandle stream, Chart& chart) {
    chart.descTemplate = AllocTemplate(chart.header.chartKind);
    if (!chart.descTemplate) return false;
    Template& grid = *chart.descTemplate;
    grid.bKind = chart.header.chartKind;
    grid.abHeaderFlags = chart.header.stateFlags.ToBits();
    // The snap steps belong to the kind, whatever the file says.
    const ScopedValue columnStep(grid.nColSnapStep, int(grid.nColSnapStep));
    // Each value is set to itself here; the use lies in its return after ReadTemplateGrid has
    // overwritten it.
    const ScopedValue rowStep(grid.nRowSnapStep, int(grid.nRowSnapStep));
    return ReadTemplateGrid(stream, grid);
}

bool ReadContents(StreamHandle stream, Chart& chart, int objectCount) {
    auto table = LoadPaletteShapes(stream);
    if (!table) return false;
    GetChartShapeDefTable(chart) = std::move(*table);
    return ReadChartObjects(stream, chart, objectCount, chart.header.version).Ok();
}

} // namespace

std::optional<Bytes> EncodeChartFile(Chart& chart, FileKind kind, const std::string& path, const PrinterName& printer) {
    MarkChartHeader(chart);
    // First, because the settings name a text style by its index.
    CompactChartFontTable(chart);
    const ScopedStream stream(StreamOpenMemory());
    if (!WriteChartHead(stream, chart, kind, path) || !WriteFontTableRecords(stream, *chart.lpFontTable, printer))
        return std::nullopt;
    if (kind == FileKind::Chart) {
        // Has to come before the table is written, or unused definitions would still go into the
        // file.
        PurgeUnusedShapeDefs(chart);
        if (!WriteShapeDefTable(stream, GetChartShapeDefTable(chart)) || !WriteChartObjects(stream, chart))
            return std::nullopt;
    }
    return StreamTakeBytes(stream);
}

StoredChart ReadChart(StreamHandle stream, FileKind kind, const PrinterName& printer) {
    const auto header = ReadFileHeader(stream);
    if (!header || CheckFileHeader(*header, kind).Any()) return {};
    auto chart = std::make_unique<Chart>();
    chart->header = *header;
    if (!ReadChartHead(stream, *chart) || !ReadTemplate(stream, *chart)) return {};

    StoredFontTable fonts = ReadFontTableRecords(stream, printer, gCurrentPrinter.ic);
    // The label font is an index into the table just read, so a file whose index has no entry is
    // refused.
    if (!fonts.table || !GetFontEntryFormat(*fonts.table, chart->settings.labelFontIndex)) return {};
    chart->lpFontTable = std::move(fonts.table);

    ResetChartShapeDefTable(*chart);
    // The decoded field holds the file's count while no object is loaded yet. It goes to zero,
    // where it stays for a template, and the count is passed to ReadContents instead.
    const int objectCount = std::exchange(chart->nObjects, 0);
    if (kind == FileKind::Chart && !ReadContents(stream, *chart, objectCount)) return {};
    return {std::move(chart), fonts.printerChanged};
}

} // namespace luma
