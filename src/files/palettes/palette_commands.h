// The commands of a palette window's menu.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

using platform::AnsiString, platform::HWND;

/// True when a palette was chosen.
bool OpenPaletteCommand(HWND chartWindow);
void EditPaletteCommand();
void PalettePreferencesCommand(HWND palette);
void ResetShapePalette();

// Each edits a copy of the palette's current shape and stores it on OK; with `save` the palette is then written.
void EditPaletteShapeProperties(HWND palette, bool save);
void EditPaletteShapeDefinition(HWND palette, bool save);
void DoCustomSnapDialog(HWND palette, bool save);

/// The default name for the shape type that a button of the Shape Properties dialog stands for; button 0 is the type
/// that `def` has. Empty for any other button.
AnsiString GetShapeTypeName(HWND palette, int buttonId, const ShapeDef& def);

} // namespace luma
