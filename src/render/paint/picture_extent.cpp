// The size that a metafile from the clipboard takes in a chart.
#include "render/paint/picture_extent.h"

#include "chart/view/mapping.h"
#include "files/shapes/attributes.h"
#include "platform/graphics/graphics.h"

#include <cstdlib>

using namespace platform;

namespace luma {
namespace {

// Works out a picture's size in chart units from its map mode and extents. Fixed map modes are
// converted through a device context, the two scalable ones by arithmetic, and
// MetafilePictExtentToChart clamps either result to the same limits.
constexpr int kDefaultSize = 2 * kUnitsPerInch;
constexpr int kHimetricPerInch = 2540;

POINT FixedExtentToChart(HWND view, const MetafilePicture& picture) {
    const ChartDC dc(view);
    SetWindowOrg(dc, 0, 0);
    SetViewportOrg(dc, 0, 0);
    POINT size{picture.xExt, picture.yExt};
    {
        // The picture's map mode holds only inside this block, so that DPtoLP below converts the
        // device units by the chart's mapping.
        const ScopedSaveDC saved(dc);
        SetMapMode(dc, picture.mm);
        LPtoDP(dc, size);
    }
    DPtoLP(dc, size);
    return {std::abs(size.x), std::abs(size.y)};
}

POINT ScalableExtentToChart(const MetafilePicture& picture) {
    if (picture.xExt == 0 || picture.yExt == 0) return {kDefaultSize, kDefaultSize};
    const POINT extent{Clamp32(std::llabs(picture.xExt)), Clamp32(std::llabs(picture.yExt))};
    // Negative extents give only the proportions.
    const int units = picture.xExt > 0 ? kUnitsPerInch : kDefaultSize;
    // The longer side becomes kDefaultSize: extents of -200 and -100 give kDefaultSize by half of
    // it.
    const int per = picture.xExt > 0 ? kHimetricPerInch : std::max(extent.x, extent.y);
    return {MulDiv(extent.x, units, per), MulDiv(extent.y, units, per)};
}

} // namespace

POINT MetafilePictExtentToChart(HWND view, const MetafilePicture& picture) {
    constexpr int kSmallest = 20;
    const bool scalable = picture.mm == MM_ISOTROPIC || picture.mm == MM_ANISOTROPIC;
    const POINT size = scalable ? ScalableExtentToChart(picture) : FixedExtentToChart(view, picture);
    return {std::clamp(size.x, kSmallest, kChartExtent), std::clamp(size.y, kSmallest, kChartExtent)};
}

} // namespace luma
