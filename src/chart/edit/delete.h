// Deleting objects, and the check that there is room for new ones.
#pragma once

#include "chart/edit/undo.h"
#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;
struct ChartObject;

/// Clear and Cut: deletes the selection of the view's chart with the lines attached to it. None records no undo step.
void DeleteSelectedObjects(HWND view, UndoAction action);
/// Whether the shapes left in a cell settle down when the shape at the bottom of its stack goes.
enum class Restack { Yes, No };
/// Deletes every marked object and empties the selection. Undo takes away what a change made without restacking,
/// since the shapes that were there before stand as they stood.
void DeleteMarkedObjects(Chart& chart, bool handlesHidden, Restack restack = Restack::Yes);

/// A label clears the page behind its text only while it belongs to a line, so it is repainted when its line goes.
void InvalidateLabelsOf(const Chart& chart, const ChartObject& line);

/// Whether the chart can take `count` more objects; tells the user when it cannot.
[[nodiscard]] bool CheckRoomForObjects(const Chart& chart, int count = 1);

} // namespace luma
