// The arithmetic of a frame that is dragged by one of its handles.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::POINT, platform::RECT, platform::SIZE;

struct FrameTracker {
    int handle = 0;
    RECT start{};  ///< Every update begins again from here.
    POINT press{}; ///< The point whose movement the handle follows.
    SIZE minimum{};
    std::optional<SIZE> aspect{}; ///< The proportions to keep; then only corner handles move.
    bool keepCentreX = false;
    bool keepCentreY = false;
    RECT frame{};

    /// An axis that would fall below the minimum keeps the extent that it had.
    void UpdateTrackingRect(POINT point);
};

} // namespace luma
