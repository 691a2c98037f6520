// The two rulers of a chart window: an inch or centimetre scale with the markers of the grid on it.
#pragma once

#include "shell/util/base.h"

namespace luma {

inline constexpr const char* kHorizontalRulerClass = "KVR:PLX:RH";
inline constexpr const char* kVerticalRulerClass = "KVR:PLX:RV";

inline constexpr int kHorizontalRulerId = 269;
inline constexpr int kVerticalRulerId = 270;
/// An owner-drawn button in the horizontal ruler, for templates with TemplateFlag::RulerButton.
inline constexpr int kRulerButtonId = 277;

/// Whether the scale is drawn; the rulers and their markers are always there.
inline bool gRulersShown = true;

/// Registers both classes.
void RegisterRulerClasses();

void LayoutChartRulers(HWND view, bool repaint);
void ShowRulersInAllCharts();

} // namespace luma
