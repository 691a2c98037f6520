// The stored forms of the file header, a chart's settings and its document fields.
#pragma once

#include "chart/model/chart.h"

namespace luma {

using platform::ByteView, platform::Bytes;

// A record that is too short reads as if zeros followed. Nothing is validated here.

Bytes EncodeFileHeader(const FileHeader& header);
FileHeader DecodeFileHeader(ByteView record);

Bytes EncodeChartSettings(const ChartSettings& settings);
ChartSettings DecodeChartSettings(ByteView record);

/// A long path is cut.
Bytes EncodeDocumentFields(const Chart& chart);
/// nObjects is the number of object records that follow, not yet that of a chart's ring.
DocumentFields DecodeDocumentFields(ByteView record);

} // namespace luma
