// Filling with a context's gradient.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

namespace gfx {

/// The polygons are in pixels, and so is the context's mapping.
bool GradientFill(DCRecord& record, std::span<const Points> polygons);

} // namespace gfx
