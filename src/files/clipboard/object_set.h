// Native object data: a group of objects with all that it needs in another chart.
#pragma once

#include "chart/edit/grid_paste.h"
#include "files/records/object_set_header.h"
#include "files/streams/file_result.h"
#include "files/streams/stream.h"

namespace luma {

using platform::HWND;

struct Chart;

/// Writes the chart's selected objects.
[[nodiscard]] bool WriteObjectSet(StreamHandle stream, Chart& chart);

struct ReadObjectSetOptions {
    bool keepPositions = false; ///< Otherwise the objects are placed into the grid.
    bool oldFormat = false;
    bool takeGrid = false;     ///< The data's grid replaces the chart's: it is a whole embedded chart, not a paste.
    bool areaDefaulted = true; ///< The user had selected no grid area to paste into.
    HWND sourceWindow{};       ///< Where the objects were copied, when that was in this process.
};

/// What the grid needs to know of the chart that the objects came from.
PasteSource PasteSourceOf(const ObjectSetHeader& header, HWND sourceWindow = {});

/// Adds the objects to the window's chart and selects them, as one undo step. Bad data changes nothing.
FileResult AddObjectSet(StreamHandle stream, HWND chartWindow, const ReadObjectSetOptions& options);
/// The same for a caller that shows no message.
[[nodiscard]] bool ReadObjectSet(StreamHandle stream, HWND chartWindow, const ReadObjectSetOptions& options);

} // namespace luma
