// What the shape player and the measuring code both read out of metafile records.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/metafile.h"

#include <optional>
#include <vector>

namespace luma {

using platform::ByteView, platform::DWORD, platform::METARECORD, platform::POINT, platform::RECT;

inline constexpr size_t kPlaceableBoxOffset = 6;

/// The box of the placeable header; nothing when the block has no such header.
std::optional<RECT> GetPlaceableBox(ByteView metafile);

/// Records store their arguments last to first: y before x, and the far corner of a box before the near one.
POINT RecordPoint(const METARECORD& record, size_t index);
RECT RecordBox(const METARECORD& record, size_t index);

/// Whether a record with a fixed number of arguments, which its function code gives, holds them all.
bool HasFixedArguments(const METARECORD& record);

struct PolygonRecord {
    std::vector<POINT> points;
    std::vector<int> counts; ///< Only of a poly-polygon.
};

/// Reads a polygon, polyline or poly-polygon; nothing when the record is shorter than its counts say.
std::optional<PolygonRecord> ReadPolygonRecord(const METARECORD& record);

struct BlitRecord {
    DWORD rop = 0;
    RECT target{};
    RECT source{};
    ByteView bitmap; ///< Empty when only the brush is used.
};

bool IsBlitRecord(const METARECORD& record);
/// Nothing for any other record, or a short one.
std::optional<BlitRecord> ReadBlitRecord(const METARECORD& record);

} // namespace luma
