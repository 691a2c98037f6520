// Inside the layer only: exactly which pixels an unsmoothed figure covers.
#pragma once

#include "platform/graphics/canvas.h"

namespace platform {

using Blocks = std::vector<RECT>;

/// To be painted in this order. Unless the ink's operation simply overwrites, no pixel is in two blocks.
struct Coverage {
    Blocks fill;
    Blocks gaps;
    Blocks line;
};

/// Pixels outside `limit` may be left out.
Coverage ScanFigure(const Figure& figure, const Ink& ink, const RECT& limit);
/// The inside of a figure as a region; the right and bottom edges are outside.
QRegion RegionOf(const Figure& figure, bool winding);

/// The number of pixels of a line, which omits `to`.
int LineLength(POINT from, POINT to);
/// A line has the same pixels whichever way it runs, its ends apart.
POINT LinePixel(POINT from, POINT to, int step);

} // namespace platform
