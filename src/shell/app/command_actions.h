// The commands that the shell carries out itself.
#pragma once

#include "shell/util/commands.h"

namespace luma {

using platform::HWND;

struct Chart;

/// A command as its handler gets it.
struct Invocation {
    Command id;
    Chart* chart; ///< The active one; never null for a command that needs a chart.
    HWND view;
};

// Tools: tool_commands.cpp
void ChoosePointerTool(const Invocation& call);
void ChooseTextTool(const Invocation& call);
void ChooseConnectedShapesTool(const Invocation& call);
void SelectPlacementTool(const Invocation& call);
void SelectLineTool(const Invocation& call);
void ToggleTextStyle(const Invocation& call);
void ChooseTextAlignment(const Invocation& call);
void FitShapesToText(const Invocation& call);
void ToggleTextEdit(const Invocation& call);
void ChooseEffects(const Invocation& call);
void CheckSpelling(const Invocation& call);

// The grid: grid_commands.cpp
void InsertIntoGrid(const Invocation& call);
void DeleteFromGrid(const Invocation& call);
void InsertOrDeleteSpace(const Invocation& call);
void ChooseGrid(const Invocation& call);
void ToggleGrid(const Invocation& call);

// What is shown: view_commands.cpp
void ToggleShapePalette(const Invocation& call);
void OpenShapePalette(const Invocation& call);
void EditPaletteShape(const Invocation& call);
void ToggleColorsWindow(const Invocation& call);
void ToggleRulers(const Invocation& call);
void ToggleVennShade(const Invocation& call);
void ChooseColorMode(const Invocation& call);
void ChooseZoom(const Invocation& call);
void RunSlideShow(const Invocation& call);
void TogglePrinterMetrics(const Invocation& call);

} // namespace luma
