// The integer hue, saturation and lightness model behind effect shades, sheens and Venn blends.
#include "render/metafile/lightness.h"

#include "render/metafile/color_mode.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// Converts between RGB and a model of stretched hue components, saturation and lightness, in
// integers with rounding terms before most divisions. Effect shades are made by splitting a
// colour, replacing only its lightness and composing it again.
constexpr int kFull = 255;
constexpr int kFullSaturation = 100;
constexpr int kMidLightness = kMaxLightness / 2;

/// A hue component at full saturation: towards black below the middle lightness, towards white above it.
int Lighten(int component, int lightness) {
    constexpr int kRounding = kMaxLightness / 4;
    if (lightness < kMidLightness) return (component * lightness + kRounding) * 2 / kMaxLightness;
    const int hue = (component * (kMaxLightness - lightness) + kRounding) * 2;
    return (hue + (lightness - kMidLightness) * 2 * kFull) / kMaxLightness;
}

} // namespace

LightnessColor SplitColorLightness(COLORREF color) {
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    const int low = std::min({red, green, blue});
    const int high = std::max({red, green, blue});
    // Greys leave early, because stretch would divide by zero. Their three equal hue components
    // mark them as grey.
    if (low == high) return {kFull, kFull, kFull, kFullSaturation, (red + 2) * kMaxLightness / kFull};

    const auto stretch = [&](int component) { return (component - low) * kFull / (high - low); };
    const int lightness = ((low + high) * kMaxLightness + kFull) / (2 * kFull);
    // The range is the widest spread possible at this lightness, and cannot be zero here. For
    // (200, 100, 100) it is 510 - 300 = 210, so the saturation is (105 + 10000) / 210 = 48.
    const int range = lightness > kMidLightness ? 2 * kFull - (low + high) : low + high;
    const int saturation = (range / 2 + (high - low) * kFullSaturation) / range;
    return {stretch(red), stretch(green), stretch(blue), saturation, lightness};
}

COLORREF MakeColorFromLightness(const LightnessColor& color) {
    if (color.IsGray()) {
        const int value = (color.lightness * kFull + kMidLightness) / kMaxLightness;
        return RGB(value, value, value);
    }
    constexpr int kScale = kFullSaturation * kMaxLightness;
    const int gray = (kScale / 2 + (kFullSaturation - color.saturation) * color.lightness * kFull) / kScale;
    const auto compose = [&](int component) {
        // Both parts are rounded on their own, so their sum is capped at 255.
        return std::min(gray + color.saturation * Lighten(component, color.lightness) / kFullSaturation, kFull);
    };
    return RGB(compose(color.red), compose(color.green), compose(color.blue));
}

EffectShades ComputeEffectShades(COLORREF color) {
    constexpr int kStep = 8;
    constexpr int kContrast = 16;
    constexpr int kLightGray = kMidLightness + kContrast;

    LightnessColor parts = SplitColorLightness(color);
    const auto shade = [&](int lightness) {
        parts.lightness = lightness;
        return PaletteRelative(MakeColorFromLightness(parts));
    };
    const int rounded = (parts.lightness + kStep / 2) / kStep * kStep;
    // The two standard greys serve every grey that differs from both.
    if (parts.IsGray() && rounded != kMidLightness && rounded != kLightGray)
        return {shade(kLightGray), shade(kMidLightness)};
    // Keeping the middle within one step of mid lightness leaves room for 16 either way, so very
    // light and very dark fills still give two distinct shades.
    const int middle = std::clamp(rounded, kMidLightness - kStep, kMidLightness + kStep);
    return {shade(middle + kContrast), shade(middle - kContrast)};
}

} // namespace luma
