// Where the handles of a selection are and how they look. Private to this folder.
#pragma once

#include "platform/base/types.h"

#include <vector>

namespace luma {

using platform::POINT, platform::RECT, platform::SIZE;

struct Chart;
struct ChartObject;

enum class HandleLook { Filled, Hollow, Circle };

/// One handle, in terms that stay true at any scroll position.
struct HandleMark {
    POINT anchor; ///< In chart units.
    POINT shift;  ///< From there to the centre, in pixels.
    SIZE half;
    HandleLook look = HandleLook::Filled;

    friend bool operator==(const HandleMark&, const HandleMark&) = default;
};

/// Brings the chart's group frame up to date: empty unless several freely placed objects are selected.
void ComputeGroupBounds(Chart& chart);
/// In the order of HitKind for a frame, and along the line for a line.
std::vector<HandleMark> GroupHandles(const RECT& frame);
std::vector<HandleMark> ObjectHandles(const Chart& chart, ChartObject& object);

} // namespace luma
