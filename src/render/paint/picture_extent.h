// The size that a metafile from the clipboard takes in a chart.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/metafile.h"

namespace luma {

using platform::HWND, platform::MetafilePicture, platform::POINT;

/// Converts the picture's map mode and extents into chart units, at least 20 on each axis.
POINT MetafilePictExtentToChart(HWND view, const MetafilePicture& picture);

} // namespace luma
