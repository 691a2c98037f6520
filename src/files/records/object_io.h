// Chart objects with their texts, links, points and pictures, to and from a stream.
#pragma once

#include "files/records/file_header.h"
#include "files/streams/file_result.h"
#include "files/streams/stream.h"

namespace luma {

struct Chart;
struct ChartObject;

[[nodiscard]] bool WriteObjectRecord(StreamHandle stream, const ChartObject& object);
/// Numbers the drawing order and writes every object.
[[nodiscard]] bool WriteChartObjects(StreamHandle stream, Chart& chart);

/// Replaces `object`, which is left unlinked. Its texts use the chart's text styles.
FileResult ReadObjectRecord(StreamHandle stream, ChartObject& object, Chart& chart,
                            FormatVersion version = FormatVersion::Current);
/// Reads `count` objects into a chart that has none, with their ids and drawing order.
FileResult ReadChartObjects(StreamHandle stream, Chart& chart, int count,
                            FormatVersion version = FormatVersion::Current);

} // namespace luma
