// A chart's table of text styles in a stream, and keeping it small.
#pragma once

#include "files/streams/stream.h"
#include "platform/graphics/printer.h"
#include "text/model/font_table.h"

namespace luma {

using platform::HDC, platform::PrinterName;

struct Chart;

/// Drops the entries that no text uses and renumbers the texts. An undo snapshot made before is useless afterwards.
void CompactChartFontTable(Chart& chart);

/// `printer` is the one that the fonts were measured on.
[[nodiscard]] bool WriteFontTableRecords(StreamHandle stream, const FontTable& table, const PrinterName& printer);

struct StoredFontTable {
    std::unique_ptr<FontTable> table; ///< Null when the records are damaged.
    bool printerChanged = false;
};

/// Passes over other records before the table. Fonts of another printer are measured again on `dc`, if there is one.
[[nodiscard]] StoredFontTable ReadFontTableRecords(StreamHandle stream, const PrinterName& printer, HDC dc = {});

std::unique_ptr<FontTable> CopyChartFontTable(const Chart& chart);

} // namespace luma
