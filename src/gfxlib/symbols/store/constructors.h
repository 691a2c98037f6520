// What the makers of symbols share.
#pragma once

#include "gfxlib/symbols/store/slot.h"

namespace gfx {

using platform::HDC;

/// Of a line of pixels as bitmaps hold it.
constexpr int BitmapLineBytes(int width, int bitsPixel) {
    return (width * bitsPixel + 15) / 16 * 2;
}

/// Gives a label another font and measures its average character on the format context of `dc`, in the units that its
/// mapping has at the time; the screen stands in for a context that is not valid. Leaves the bounds alone.
void SetLabelFont(HDC dc, SymbolSlot& slot, int height, int width);

} // namespace gfx
