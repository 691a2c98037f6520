// What the library's own code needs to know of the host's fonts.
#pragma once

#include "qor/qorlib/fonts.h"

namespace gfx {

/// Lists the outline fonts and then the host's, unless they are listed already.
void BuildFontLists();
void ReleaseFontLists();

/// How many of the vector fonts are neither TrueType nor stroke fonts. They come first.
int PlainVectorFontCount();
/// The font that dimension lines are labelled in.
int DefaultFontIndex();

} // namespace gfx
