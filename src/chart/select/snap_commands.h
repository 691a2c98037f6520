// Unsnap and Resnap of a chart's selected shapes.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

struct Chart;

bool IsAnySelectedShapeSnapped(const Chart& chart);
/// The view shows the chart whose selection is taken off the grid.
void UnsnapSelection(HWND view, bool withUndo);

enum class UnsnapAnswer { No = 3, Yes = 6, NotNeeded = 7 };
/// Asks before a move or resize takes shapes off the grid. After Yes the caller calls UnsnapSelection(view, false).
UnsnapAnswer ConfirmUnsnap(const Chart& chart);

/// Whether Resnap would move a shape and fail for none.
bool TestSnapSelection(HWND view);
void ResnapSelection(HWND view, bool withUndo, bool showArea);

} // namespace luma
