// Plays the metafile of a shape into a rectangle, and stores it in files.
// A metafile block holds the bytes of a Windows metafile, optionally behind a placeable header; empty means none.
#pragma once

#include "files/streams/stream.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace luma {

using platform::ByteView, platform::Bytes, platform::Flags, platform::HBRUSH, platform::HDC, platform::POINT,
    platform::RECT, platform::WORD;

enum class ShapeDrawFlag : WORD {
    Substitute = 0x0001, ///< the device context's pen and brush stand for the metafile's
    NoText = 0x0004,
    NoBitmaps = 0x0008,
    Feedback = 0x0010, ///< means nothing to the player
    ScalePens = 0x0020,
    Collect = 0x0080,       ///< the outline goes to gOutlinePoints and nothing is drawn
    Taper = 0x0200,         ///< points are pulled towards the apex, as for a layer of a pyramid
    Sheen = 0x0400,         ///< later fills are recoloured relative to the context's brush
    FirstFillOnly = 0x0800, ///< with Substitute: stop at the second brush
    ApexBelow = 0x1000,     ///< with Taper: the pyramid stands on its apex
    OneBrush = 0x2000,      ///< every brush is the first of the attribute block
};
using ShapeDrawFlags = Flags<ShapeDrawFlag>;

/// The shape's area in the context's own pen and brush, for masks and scans.
inline constexpr ShapeDrawFlags kDrawSilhouette =
    ShapeDrawFlags{ShapeDrawFlag::Substitute} | ShapeDrawFlag::NoText | ShapeDrawFlag::ScalePens;

/// Entry i stands for the (i + 2)th brush that a metafile creates; a null entry leaves that fill to the first brush.
using ShapeAttributeBlock = std::array<HBRUSH, 25>;

enum class PlayResult { Played = 0, NoMetafile = 1, BadRecord = 2 };

/// The outline gathered by the last play; empty unless it had ShapeDrawFlag::Collect.
inline std::vector<POINT> gOutlinePoints;

/// Maps the metafile's frame onto the target and draws it, leaving the device context as it was. The bytes are not
/// trusted: a damaged or unsupported record stops the play.
PlayResult DrawShapeMetafile(HDC dc, ByteView metafile, ShapeDrawFlags flags, const RECT& target,
                             std::optional<POINT> apex = {}, const ShapeAttributeBlock* attributes = nullptr);

bool MetafileHasText(ByteView metafile);

/// Both write nothing for an empty block. WriteChartMetafile uses the short record and fails from 64 KB up.
[[nodiscard]] bool WriteShapeMetafile(StreamHandle stream, ByteView metafile);
[[nodiscard]] bool WriteChartMetafile(StreamHandle stream, ByteView metafile);
[[nodiscard]] std::optional<Bytes> ReadShapeMetafile(StreamHandle stream);

} // namespace luma
