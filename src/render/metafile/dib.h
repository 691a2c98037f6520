// Packed device-independent bitmaps: a header, a colour table and the pixels in one block of bytes.
// Every function checks the block; one that does not hold what its header says gives the failure result.
#pragma once

#include "files/streams/stream.h"
#include "platform/base/types.h"
#include "platform/graphics/bitmap.h"

#include <cstdint>

namespace luma {

using platform::ByteView, platform::Bytes, platform::HDC, platform::HPALETTE, platform::RECT;

/// The bitmap file header that precedes the block in a stream and counts towards a picture block's length.
inline constexpr size_t kBitmapFileHeaderSize = 14;

bool IsValidDib(ByteView dib);
int GetDibWidth(ByteView dib);
int GetDibHeight(ByteView dib);

/// The caller writes, or has read, the tag and the length. Reading gives an empty block on failure.
[[nodiscard]] bool WriteDibToStream(StreamHandle stream, ByteView dib);
[[nodiscard]] Bytes ReadDibFromStream(StreamHandle stream, size_t length);

/// The caller deletes the palette.
HPALETTE PaletteFromDib(ByteView dib);

bool DrawDib(HDC dc, ByteView dib, const RECT& target, bool withoutPalette = false);
/// The pictures of one chart take their pixels of one budget, in their drawing order; a picture stored plain takes
/// nothing, as its file holds all its bits. Whether the picture may be drawn: not when it claims more than is left.
using platform::TakeDibPixels;

/// A metafile, without placeable header, that draws the bitmap.
Bytes DibToMetafile(ByteView dib);

} // namespace luma
