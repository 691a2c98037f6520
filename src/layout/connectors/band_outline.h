// The outline of a band line: a wide, filled line whose ends flare into arrowheads.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <span>
#include <vector>

namespace luma {

using platform::BYTE, platform::Flags, platform::POINT;

struct ChartObject;

enum class BandEdge : BYTE {
    Hidden = 0x01, ///< the edge to the next point is not stroked, because another band joins there
    First = 0x02,
    StartFlare = 0x04,
    Last = 0x08,
    EndFlare = 0x10,
    Inner = 0x20, ///< one of the many points along a curve
};

struct BandOutline {
    std::vector<POINT> points;
    std::vector<Flags<BandEdge>> edges; ///< one for each point
};

struct BandOptions {
    bool plaque = false;
    bool joinChains = false; ///< run on into the lines that this one is attached to
    bool shadowPass = false; ///< the points have been moved by the shadow's offset
};

/// Half the width of the band.
int LineBandWidth(const ChartObject& line);

BandOutline BuildBandLineOutline(const ChartObject& line, std::span<const POINT> points, BandOptions options = {});

} // namespace luma
