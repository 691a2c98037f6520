// The two rulers of a chart window: an inch or centimetre scale with the markers of the grid on it.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND;

inline constexpr const char* kHorizontalRulerClass = "KVR:PLX:RH";
inline constexpr const char* kVerticalRulerClass = "KVR:PLX:RV";

/// Whether the scale is drawn; the rulers and their markers are always there. Program-wide, because the View menu
/// shows or hides the scales of every chart at once.
inline bool gRulersShown = true;

/// Registers both classes.
void RegisterRulerClasses();

void LayoutChartRulers(HWND view, bool repaint);
void ShowRulersInAllCharts();

} // namespace luma
