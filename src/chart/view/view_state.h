// What the files of the chart window share. Private to this folder.
#pragma once

#include "chart/view/chart_view.h"

namespace luma {

using platform::HWND;

/// The thickness of the horizontal ruler in pixels.
int RulerThickness();

/// Makes the program show or hide the shape palette as a chart that has a setting of its own wants it.
void AdoptPaletteVisibility(Chart& chart);
/// Only the active view shows its scroll bars and rulers.
void ShowViewFurniture(HWND view, bool show);
/// Ends whatever the rest of the program holds for a chart that is about to go.
void ReleaseChartResources(Chart& chart);
/// The two halves of WM_MDIACTIVATE.
void ActivateChartView(HWND view);
void DeactivateChartView(HWND view);

} // namespace luma
