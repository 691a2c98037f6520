// Shape palettes of QOR Stepwright, assembled from the table of their records, for the readers that convert them.
#pragma once

#include "files/shapes/shape_def.h"
#include "platform/base/ansi.h"

#include <span>

namespace test {

/// A palette file of the sibling product that holds these shapes, four to a row. Empty when a shape cannot be stored.
platform::Bytes SiblingPaletteFile(platform::AnsiView title, std::span<const luma::ShapeDef> shapes);

} // namespace test
