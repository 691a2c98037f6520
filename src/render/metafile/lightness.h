// The integer hue, saturation and lightness model behind effect shades, sheens and Venn blends.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::COLORREF;

inline constexpr int kMaxLightness = 64;

struct LightnessColor {
    /// The hue: the components stretched so that the smallest is 0 and the largest 255; all 255 for a grey.
    int red = 0;
    int green = 0;
    int blue = 0;
    int saturation = 0; ///< 0..100
    int lightness = 0;  ///< 0..kMaxLightness

    bool IsGray() const { return red == green && green == blue; }
    bool operator==(const LightnessColor&) const = default;
};

struct EffectShades {
    COLORREF light;
    COLORREF dark;
};

LightnessColor SplitColorLightness(COLORREF color);
COLORREF MakeColorFromLightness(const LightnessColor& color);

/// The colours of the lit and the unlit faces of an effect; palette-relative when palette colours are in use.
EffectShades ComputeEffectShades(COLORREF color);

} // namespace luma
