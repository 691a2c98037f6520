// The dotted alignment grid.
#include "gfxlib/kernel/base.h"
#include "platform/graphics/graphics.h"
#include "qor/qorlib/colors.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

constexpr int kLeastDotDistance = 6;
constexpr int kLightBackground = 128;

struct GridAxis {
    int low;
    int high;
    int period;
    int spacing;

    /// Calls visit(position, index) for the `count` even places of each spacing that lie in the area.
    template <class Visit> void ForEachPlace(int count, Visit visit) const {
        for (int start = low / period * period; start >= 0 && start <= high; start += period)
            for (int step = start; step < start + period && step <= high; step += spacing)
                for (int index = 0; index < count; ++index) {
                    const int position = step + int(std::int64_t(spacing) * index / count);
                    if (position >= low && position <= high && position < start + period) visit(position, index);
                }
    }
};

SIZE DeviceDistance(HDC dc, POINT distance) {
    RECT span{0, 0, distance.x, distance.y};
    LPtoDP(dc, span);
    return {std::abs(span.Width()), std::abs(span.Height())};
}

RECT WidenedByAPixel(HDC dc, RECT area) {
    LPtoDP(dc, area);
    area = Inflated(RectBetween(area.TopLeft(), area.BottomRight()), 1, 1);
    DPtoLP(dc, area);
    return RectBetween(area.TopLeft(), area.BottomRight());
}

} // namespace

QorBool DRAWGRID(QorDC dc, const QorRect* area, int xDivisions, int yDivisions, int xPeriod, int yPeriod, int spacing,
                 QorColor background) {
    const auto [least, most] = std::minmax({xDivisions, yDivisions, xPeriod, yPeriod, spacing});
    if (!area || !IsValidDC(dc) || least <= 0 || most > INT16_MAX) return false;
    const SIZE distance = DeviceDistance(dc, {spacing / xDivisions, spacing / yDivisions});
    if (std::min(distance.cx, distance.cy) < kLeastDotDistance) return false;

    const RECT bounds = WidenedByAPixel(dc, Widen(*area));
    const GridAxis rows{bounds.top, bounds.bottom, yPeriod, spacing},
        columns{bounds.left, bounds.right, xPeriod, spacing};
    const COLORREF dot = GreyLevel(background) >= kLightBackground ? kBlack : kWhite;
    rows.ForEachPlace(2 * yDivisions, [&](int y, int row) {
        const int dots = row == 0 ? 2 * xDivisions : row % 2 == 0 ? xDivisions : 1;
        columns.ForEachPlace(dots, [&](int x, int) { SetPixel(dc, x, y, dot); });
    });
    return true;
}
