// The main toolbar and the text toolbar.
#pragma once

#include "shell/controls/button_bar.h"
#include "shell/util/commands.h"
#include "text/format/text_toolbar.h"

namespace luma {

using platform::HWND;

/// Program-wide, because the frame has one main toolbar: every command, tool and chart keeps its buttons in step.
inline ButtonBar gMainToolBar;

bool CreateAppToolbars(HWND frame);
/// Places the toolbars in a window; `withClient` adds the status line and gives the MDI client the rest.
void LayoutFrameBars(HWND window, bool withClient);
/// In the frame, or in the container while a chart is active in place.
void LayoutBarsWhereTheyAre();
/// Gives both bars the sizes and pictures that gAppSettings.toolbarOptions asks for.
void ApplyToolbarOptions();

/// Shows the buttons of the active chart's kind.
void SetToolbarForChartKind();
/// Presses and releases buttons to match the chart of this view; null stands for the active chart.
void UpdateToolbarStates(HWND chartView = {});
/// For when the first chart has opened, and when the last has closed.
void SetChartToolbarStyles();
void ResetChartToolbar();
/// Switches off what an embedded chart cannot do.
void EnableDocumentButtons(bool enable);

/// Shows the active chart's zoom in the zoom field.
void RefreshZoomField();
void ApplyZoomSelection(HWND combo);

void RunToolbarsDialog(HWND owner);

} // namespace luma
