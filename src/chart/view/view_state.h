// What the windows of a chart view keep. Private to this folder.
#pragma once

#include "chart/model/chart.h"

#include <memory>

namespace luma {

/// The state of a view; its heading panes have none and go to their parent's.
struct ChartView {
    std::unique_ptr<Chart> chart;
    POINT pageSteps; ///< How many scroll steps are visible.
    POINT maxScroll;
};

/// Null for a window that is neither a view nor a heading pane.
ChartView* GetChartView(HWND pane);

/// Set while CreateChartView makes its MDI child, which has no chart yet.
inline bool gCreatingView = false;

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
