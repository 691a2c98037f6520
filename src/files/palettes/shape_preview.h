// The control that shows the shape being edited in the Shape Properties dialogs.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

inline constexpr const char* kShapePreviewClass = "KVR:PLX:SP";

/// The working copy that the open shape dialog edits, and the preview shows; null at other times.
inline ShapeDef* gEditedShapeDef = nullptr;

/// Registers the preview and the shape editor.
[[nodiscard]] bool RegisterShapeDefClasses();
void DeleteShapeDefFont();

} // namespace luma
