// Changing which shapes a palette window holds. Its table and its cells stay in the same order.
#pragma once

#include "files/shapes/shape_def.h"

#include <span>

namespace luma {

using platform::HWND;

struct PastedPicture;

/// A hidden copy, which the caller destroys or puts in the palette's place.
HWND ClonePaletteWindow(HWND palette);

bool IsPaletteFull(HWND palette);
/// Inserts the shape under a new id.
void InsertPaletteShape(HWND palette, int index, ShapeDef def);
void RemovePaletteShape(HWND palette, int index);
/// Puts the shapes, whose indexes ascend, just before `target`. Returns the index at which they now start.
int MovePaletteShapes(HWND palette, std::span<const int> indexes, int target);

/// A shape of the picture, with the behaviour that suits the palette's kind of chart.
ShapeDef MakePastedShape(HWND palette, PastedPicture picture);

} // namespace luma
