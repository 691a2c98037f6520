// The control in which a shape's text area, picture and connection points are placed with the mouse.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

using platform::HWND;

inline constexpr const char* kShapeEditorClass = "KVR:PLX:SP2";
/// Gives a grid of whole pixels, fine enough for an arrow key to reach the next line.
inline constexpr int kShapeEditorSize = 228;

bool RegisterShapeEditorClass();

/// `def` must outlive the control, which shows its picture but changes it only in StoreShapeEditor.
void StartShapeEditor(HWND editor, ShapeDef& def);
/// What was not moved keeps its exact value.
void StoreShapeEditor(HWND editor);

} // namespace luma
