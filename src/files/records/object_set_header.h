// The header of native object data, which tells where the objects came from.
#pragma once

#include "layout/template/grid_types.h"
#include "platform/base/types.h"

#include <array>
#include <optional>

namespace luma {

using platform::ByteView, platform::Bytes, platform::DWORD, platform::POINT, platform::RECT, platform::SIZE;

struct ObjectSetHeader {
    static constexpr std::size_t kSize = 67;
    static constexpr std::size_t kOldSize = 39;

    RECT bounds;
    int objectCount = 0;
    TemplateKind kind{};
    int nColClasses = 0;
    int nRowClasses = 0;
    int nHeadColClasses = 0;
    int nHeadRowClasses = 0;
    int nHeadCols = 0;
    int nHeadRows = 0;
    DWORD templateFlags = 0;
    bool hasLines = false;
    bool nothingSnaps = true;
    std::array<POINT, 4> paneOrigins{};
    POINT scrollPosition;
    POINT contentOrigin; ///< These two are the embedding object's.
    SIZE extent;
};

Bytes EncodeObjectSetHeader(const ObjectSetHeader& header);
/// Nothing unless the bytes start with a header. What the older, shorter form lacks is zero.
std::optional<ObjectSetHeader> DecodeObjectSetHeader(ByteView bytes);

} // namespace luma
