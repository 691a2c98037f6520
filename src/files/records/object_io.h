// Chart objects with their texts, links, points and pictures, to and from a stream.
#pragma once

#include "chart/model/chart_object.h"
#include "chart/model/file_header.h"
#include "files/streams/file_result.h"
#include "files/streams/stream.h"
#include "text/model/rich_text_editor.h"

namespace luma {

using platform::POINT;

struct Chart;

[[nodiscard]] bool WriteObjectRecord(StreamHandle stream, const ChartObject& object);
/// Numbers the drawing order and writes every object.
[[nodiscard]] bool WriteChartObjects(StreamHandle stream, Chart& chart);
[[nodiscard]] bool WriteLinePoints(StreamHandle stream, std::span<const POINT> points);
/// The command and the directory of a shape that has a launch.
[[nodiscard]] bool WriteLaunchRecords(StreamHandle stream, const Shape& shape);

/// An object as it was stored, which belongs to no chart yet.
struct StoredObject {
    ObjectFields fields;
    std::unique_ptr<RichTextEditor> text;
    std::unique_ptr<RichTextEditor> secondText;
    ObjectId ownerLine = kNoObject; ///< The line that it labels, which may be stored later.

    /// Leaves the object's place in its chart's lists, and the line that it labels, to the caller.
    void MoveInto(ChartObject& object);
};

/// Nothing for damaged records. The texts are checked against `fonts` and go on using it.
[[nodiscard]] std::optional<StoredObject> ReadStoredObject(StreamHandle stream, FontTableSource fonts,
                                                           FormatVersion version = FormatVersion::Current);
/// Makes a text object the label of `line`, when that is a line.
void SetOwnerLine(ChartObject& label, ChartObject* line);

/// Reads `count` objects into a chart that has none, with their ids and drawing order.
FileResult ReadChartObjects(StreamHandle stream, Chart& chart, int count,
                            FormatVersion version = FormatVersion::Current);

} // namespace luma
