// Painting the parts of a text block. Places count from the block's origin, and are those of horizontal text.
#pragma once

#include "gfxlib/textctl/layout/layout_context.h"

namespace gfx {

using platform::COLORREF, platform::POINT, platform::RECT;

/// The box in the context's logical units, before any rotation.
RECT ShownBox(const TextLayoutContext& context, const RECT& box);
/// Its bounds once a run's angle, the block's and the context's have turned it.
RECT ShownBounds(const TextLayoutContext& context, const RECT& box, int runAngle = 0);

void FillBox(const TextLayoutContext& context, const RECT& box, COLORREF color, int runAngle = 0);
/// Where the characters of a run with this box are drawn from, once its font is in use.
POINT TextOrigin(const TextLayoutContext& context, const RECT& box, const RunMetrics& metrics);
/// Draws through `output` unless that is null.
bool DrawEmbeddedSymbol(const TextLayoutContext& context, SymbolHandle symbol, POINT corner,
                        TextOutputProc output = nullptr);

} // namespace gfx
