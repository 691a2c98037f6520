// What the library's own code needs to know of the host's fonts.
#pragma once

#include "qor/qorlib/fonts.h"

namespace gfx {

/// Lists the outline fonts and then the host's, unless they are listed already.
void BuildFontLists();
void ReleaseFontLists();

/// Whether a context with this font mapping makes the host font of an index itself, as it is listed, rather than a
/// stroke font in its stead. A raster font may still be replaced when it is far from the size asked for.
bool RealisesIndexFont(unsigned fontMapping, unsigned index);
/// The font that dimension lines are labelled in.
int DefaultFontIndex();

} // namespace gfx
