// A whole chart or template to and from a stream. No window is involved.
#pragma once

#include "chart/model/chart.h"
#include "platform/graphics/printer.h"

namespace luma {

using platform::Bytes, platform::PrinterName;

/// The bytes of a chart or template file that is to be stored at `path`. Drops the text styles and shape definitions
/// that the chart does not use; otherwise the chart stays as it is.
[[nodiscard]] std::optional<Bytes> EncodeChartFile(Chart& chart, FileKind kind, const std::string& path,
                                                   const PrinterName& printer);

struct StoredChart {
    std::unique_ptr<Chart> chart; ///< Null when the file is damaged or of another kind.
    bool printerChanged = false;  ///< Its texts were wrapped for another printer.
};

/// Reads from the header on. With FileKind::Template the objects are left out, also those of a chart file.
[[nodiscard]] StoredChart ReadChart(StreamHandle stream, FileKind kind, const PrinterName& printer);

} // namespace luma
