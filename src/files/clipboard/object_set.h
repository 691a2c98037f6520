// Native object data: a group of objects with all that it needs in another chart.
#pragma once

#include "files/records/object_set_header.h"
#include "files/streams/stream.h"

namespace luma {

/// Writes the window's selected objects.
[[nodiscard]] bool WriteObjectSet(StreamHandle stream, HWND chartWindow);

struct ReadObjectSetOptions {
    bool keepPositions = false; ///< Otherwise the objects are placed into the grid.
    bool oldFormat = false;
    bool takeGrid = false;     ///< The data's grid replaces the chart's: it is a whole embedded chart, not a paste.
    bool areaDefaulted = true; ///< The user had selected no grid area to paste into.
};

/// Adds the objects to the window's chart and selects them, as one undo step. Bad data changes nothing.
[[nodiscard]] bool ReadObjectSet(StreamHandle stream, HWND chartWindow, const ReadObjectSetOptions& options);

} // namespace luma
