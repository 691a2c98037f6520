// Deleting objects, and the check that there is room for new ones.
#pragma once

#include "chart/edit/undo.h"

namespace luma {

struct Chart;

/// Clear and Cut: deletes the active chart's selection with the lines attached to it. None records no undo step.
void DeleteSelectedObjects(UndoAction action);
/// Deletes every marked object and empties the selection.
void DeleteMarkedObjects(Chart& chart, bool handlesHidden);

/// Whether the chart can take `count` more objects; tells the user when it cannot.
[[nodiscard]] bool CheckRoomForObjects(const Chart& chart, int count = 1);

} // namespace luma
