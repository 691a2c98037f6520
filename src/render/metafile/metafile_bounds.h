// Measures what a metafile really draws and fits its frame to that.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::ByteView, platform::Bytes, platform::POINT, platform::RECT;

/// A rectangle that any point replaces when it is united with it.
inline constexpr RECT kNoBounds{32767, 32767, -32768, -32768};

struct MetafileTraits {
    bool hasBitmaps = false;
    bool placeable = false;
};

/// When the fill order of a shape is tested; the setting "CheckFillOrder" is a mask of these.
enum class FillOrderTest { NewShape = 1, PaletteFile = 2 };

/// Rewrites the window origin, window extent and placeable box to the drawn bounds, which it returns. The extents of
/// the picture, when given, shrink or grow in proportion.
RECT FitMetafileToDrawing(Bytes& metafile, RECT bounds = kNoBounds, int* extentX = nullptr, int* extentY = nullptr);

MetafileTraits MetafileHasBitmaps(ByteView metafile);

/// The size of the placeable box, at least 1 x 1.
POINT GetMetafileBoxSize(ByteView metafile);

/// Does nothing to a block that is empty or placeable already.
void AddPlaceableHeader(Bytes& metafile, POINT size);

void UnionRectPoint(RECT& rect, POINT point);

/// Whether the second fill covers more of the shape than the first; nothing when the test is switched off.
std::optional<bool> TestFillOrder(ByteView metafile, FillOrderTest occasion);

} // namespace luma
