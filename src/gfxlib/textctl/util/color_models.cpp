// Conversions between RGB and grey, CMYK and HLS.
#include "gfxlib/kernel/base.h"
#include "qor/qorlib/colors.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

int HueChannel(int low, int high, int hue) {
    hue %= 360;
    if (hue < 60) return low + ((high - low) * hue + 30) / 60;
    if (hue < 180) return high;
    return hue < 240 ? low + ((high - low) * (240 - hue) + 30) / 60 : low;
}

} // namespace

QorColor RGBTOGRAY(QorColor color) {
    const int grey = GreyLevel(color);
    return RGB(grey, grey, grey);
}

uint32_t RGBTOCMYK(QorColor color) {
    const auto ink = [](int channel) { return ((255 - channel) * 100 + 127) / 255; };
    return RGB(ink(GetRValue(color)), ink(GetGValue(color)), ink(GetBValue(color)));
}

QorColor CMYKTORGB(uint32_t inks) {
    const int black = HIBYTE(HIWORD(inks));
    const auto channel = [&](int ink) { return (25550 - std::min(100, ink + black) * 255) / 100; };
    return RGB(channel(GetRValue(inks)), channel(GetGValue(inks)), channel(GetBValue(inks)));
}

uint32_t RGBTOHLS(QorColor color) {
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    const auto [low, high] = std::minmax({red, green, blue});
    const int lightness = ((high + low) * 100 + 127) / 510, range = high - low;
    if (range == 0) return MAKELONG(0, lightness);
    const int saturation = (range * 100 + range / 2) / (lightness <= 50 ? high + low : 510 - high - low);
    const int sixths = high == red     ? 6 * range + green - blue
                       : high == green ? 2 * range + blue - red
                                       : 4 * range + red - green;
    return MAKELONG((sixths * 360 + range / 2) / (6 * range) % 360, lightness | std::min(saturation, 100) << 8);
}

QorColor HLSTORGB(uint32_t hls) {
    const int hue = LOWORD(hls), lightness = LOBYTE(HIWORD(hls)), saturation = HIBYTE(HIWORD(hls));
    const int percent = lightness <= 50 ? (lightness * (100 + saturation) + 50) / 100
                                        : lightness + saturation - (lightness * saturation + 50) / 100;
    const int high = (percent * 255 + 50) / 100;
    const int low = saturation == 0 ? high : std::max((lightness * 510 + 50) / 100 - high, 0);
    return RGB(HueChannel(low, high, hue + 120), HueChannel(low, high, hue), HueChannel(low, high, hue + 240));
}
