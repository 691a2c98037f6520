// The stored forms of a shape definition and its connection points, ours and the sibling product's.
#pragma once

#include "files/shapes/shape_def.h"
#include "files/streams/stream.h"

namespace luma {

using platform::ByteView, platform::Bytes;

inline constexpr std::size_t kShapeDefSize = 183;
inline constexpr std::size_t kSiblingShapeDefSize = 139;

// The records leave out the picture and the connection points. A short one reads as if zeros followed.
Bytes EncodeShapeDef(const ShapeDef& def);
ShapeDef DecodeShapeDef(ByteView record);
Bytes EncodeSiblingShapeDef(const ShapeDef& def);
/// What the sibling's shapes lack is that of a plain white flowchart shape.
ShapeDef DecodeSiblingShapeDef(ByteView record);

/// One record for each point and, unless there are kMaxConnectPoints, one for the end mark.
[[nodiscard]] bool WriteConnectPoints(StreamHandle stream, std::span<const ConnectPoint> points);
[[nodiscard]] std::optional<std::vector<ConnectPoint>> ReadConnectPoints(StreamHandle stream);

} // namespace luma
