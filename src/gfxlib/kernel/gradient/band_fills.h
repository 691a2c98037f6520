// Gradients as whole bands and rings that cover an outline. The caller confines them to it.
#pragma once

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/geometry/points.h"
#include "qor/qorlib/fills.h"

#include <functional>

namespace gfx {

using platform::HDC, platform::RECT;

// The points are logical, and already turned by the context's rotation. False when the fill failed or was cancelled.
bool FillRotatedGradient(HDC dc, const GradientParams& gradient, PointSpan points);
bool FillRadialGradient(HDC dc, const GradientParams& gradient, PointSpan points,
                        std::optional<RECT> clipBox = std::nullopt);

/// Makes logical units square on the device, keeping the origins, and returns the mapping to go back to.
[[nodiscard]] SavedMapping SetAspectMapping(HDC dc);

/// Runs `maskPass` in solid black without a pen, between the two passes of an exclusive-or fill. Whether to go on.
bool RestoreFillState(HDC dc, const std::function<void()>& maskPass);

} // namespace gfx
