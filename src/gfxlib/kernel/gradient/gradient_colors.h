// How many shades a gradient gets on a device, and which.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"

namespace gfx {

using platform::COLORREF, platform::POINT, platform::RECT;

inline constexpr int kMostGradientSteps = 256;
/// Centres are given in per cent.
inline constexpr int kWholeArea = 100, kMiddleOfArea = 50;

int GradientStepOf(const DCRecord& record);
/// The largest difference of a channel, in shades that the device tells apart.
int ShadesBetween(const DCRecord& record, COLORREF start, COLORREF end);
/// The bits of a colour on a device whose resolution limits a gradient; nothing for any other.
std::optional<int> ColorResolution(const DCRecord& record);
/// `steps` + 1 colours. With `realize` the context's palette hook sees them.
std::vector<COLORREF> GradientColors(const DCRecord& record, COLORREF start, COLORREF end, int steps,
                                     bool realize = true);
/// The colour of a band, when they rise to `top` at the band `peak` and fall again.
constexpr int BandColorIndex(int band, int peak, int top) {
    return std::max(top - (band < peak ? peak - band : band - peak), 0);
}
/// The point that lies so many per cent across and down.
POINT PointInBounds(const RECT& bounds, int percentX, int percentY);

} // namespace gfx
