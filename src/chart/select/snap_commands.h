// Unsnap and Resnap of the active chart's selected shapes.
#pragma once

namespace luma {

bool IsAnySelectedShapeSnapped();
void UnsnapSelection(bool withUndo);

enum class UnsnapAnswer { No = 3, Yes = 6, NotNeeded = 7 };
/// Asks before a move or resize takes shapes off the grid. After Yes the caller calls UnsnapSelection(false).
UnsnapAnswer ConfirmUnsnap();

/// Whether Resnap would move a shape and fail for none.
bool TestSnapSelection();
void ResnapSelection(bool withUndo, bool showArea);

} // namespace luma
