// The colours that the render tests work their expected shades out from.
#pragma once

#include "platform/graphics/graphics.h"

namespace test {

/// Unlike in all three components, so that no exchange of two of them goes unseen. In the lightness model it is
/// R' 255, G' 85, B' 0, S 60 and L 31; its grey is (200 x 30 + 100 x 59 + 50 x 11) / 100 = 124, and its effect shades
/// are RGB(230, 179, 153) and RGB(102, 51, 26).
inline constexpr platform::COLORREF kOrange = platform::RGB(200, 100, 50);

} // namespace test
