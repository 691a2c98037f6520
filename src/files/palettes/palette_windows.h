// Which palette window a chart shows. Charts that use the same palette share its window.
#pragma once

#include "files/palettes/palette_files.h"

namespace luma {

using platform::HMENU, platform::HWND;

struct Chart;

/// Whether the active chart shows its shape palette.
inline bool gShapePaletteShown = true;
/// Whether CyclePalette keeps to palettes of the chart's kind.
inline bool gCycleSameKind = true;

/// Null when the chart window has none, or is no chart window.
HWND GetChartPaletteWindow(HWND chartWindow);
void SetChartPaletteWindow(HWND chartWindow, HWND palette);
/// Empty when the chart has no palette.
std::string GetChartPaletteName(const Chart& chart);
std::string GetChartDefaultPaletteName(const Chart& chart);
void SetChartDefaultPaletteName(Chart& chart, std::string_view name);
HWND FindPaletteWindowByName(std::string_view name);

/// Finds, opens or builds the named palette (without a name the chart's default), attaches it and shows it. Failing
/// that it takes the standard palette of the chart's kind and sets `usedStandard`. Null when there is none either.
HWND ShowChartPalette(HWND chartWindow, std::string_view name = {}, bool noReuse = false, bool* usedStandard = nullptr);
/// Detaches the chart's palette and destroys it, unless another chart uses it and `force` is not set.
void ReleaseChartPaletteWindow(HWND chartWindow, bool force = false);
/// Gives every chart that uses `old` the other palette, and destroys `old`.
void ReplacePaletteWindow(HWND old, HWND replacement);
/// Shows the active chart's palette at its place, or hides it, and hides all others.
void PositionPaletteWindow(HWND chartWindow);

HMENU MakePaletteMenu(TemplateKind kind);
void UpdateShapePropertiesMenuItem(HMENU menu);
/// Switches the active chart to its neighbour among the palette files, in order of title.
bool CyclePalette(bool towardStart);
bool RestoreChartDefaultPalette();
/// The status prompt and the tip for the cell under the pointer; `index` is negative between cells.
void ShowPaletteShapeHint(int index, HWND palette);

} // namespace luma
