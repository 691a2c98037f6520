// Which buttons the toolbars hold.
#pragma once

#include "layout/template/grid_types.h"
#include "shell/controls/button_bar.h"

#include <vector>

namespace luma {

// Places in the bars.
inline constexpr int kFirstKindEntry = 18;
// Must equal the number of blanks in MainToolbarEntries, since ShowKindButtons overwrites entries
// 18 to 26.
inline constexpr int kKindEntryCount = 9;
inline constexpr int kZoomPositionEntry = 27;
inline constexpr int kZoomEntry = 28;
inline constexpr int kFaceEntry = 0;
inline constexpr int kSizeEntry = 2;
inline constexpr int kAlignBoxEntry = 8;
// The gap behind the align box, for which the large look puts in a fixed position.
inline constexpr int kAttributesGapEntry = 9;
inline constexpr int kBrowsePositionEntry = 20;

inline constexpr int kLightenImage = 23;
// Shown in place of kLightenImage while the chart's fVennShade is set.
inline constexpr int kDarkenImage = 47;

std::vector<BarButton> MainToolbarEntries();
std::vector<BarButton> TextToolbarEntries();
/// Always kKindEntryCount of them.
std::vector<BarButton> ChartKindEntries(TemplateKind kind);

} // namespace luma
