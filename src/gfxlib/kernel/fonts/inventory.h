// What the library's own code needs to know of the host's fonts.
#pragma once

#include "qor/qorlib/fonts.h"

namespace gfx {

/// How many of the vector fonts are not stroke fonts.
int PlainVectorFontCount();
/// The font that dimension lines are labelled in.
int DefaultFontIndex();

} // namespace gfx
