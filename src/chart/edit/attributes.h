// The commands that change colours, borders, fills, line ends and effects of the selection, and with them the
// defaults for new objects. Each records its undo step unless it says otherwise.
#pragma once

#include <optional>

#include "files/shapes/attributes.h"

namespace luma {

using platform::BYTE, platform::COLORREF, platform::HWND;

struct Chart;
struct ChartObject;

/// As a line end's shape or size: leave it as it is.
inline constexpr BYTE kKeepLineEnd = 255;

/// Colours the attribute that the Colors window targets; by default with that window's current colour.
void ApplyColorToSelection(HWND view, std::optional<COLORREF> color = std::nullopt);
void ApplyLineWidthToSelection(Chart& chart, bool forLines, int widthIndex);
void ApplyLineStyleToSelection(Chart& chart, int styleIndex, int widthIndex, bool forLines);
void ApplyFillPatternToSelection(HWND view, FillPattern pattern);
/// Records undo for the first point only: callers apply the first point, then the last.
void ApplyLineEndsToSelection(HWND view, BYTE shape, BYTE size, bool atLastPoint);
void ApplyEffectToSelection(Chart& chart, Effect effect, bool includeLines);
/// Follows ApplyEffectToSelection and shares its undo step.
void ApplyEffectDepthToSelection(Chart& chart, int depth, bool includeLines);

/// A text object takes no pattern, and a shape with a sheen is only solid or hollow.
bool AcceptsFillPattern(const Chart& chart, const ChartObject& shape, FillPattern pattern);
/// Gives a new shape the chart's default style of that index.
void ApplyChartShapeDefaults(const Chart& chart, ChartObject& object, int styleIndex);

/// The colour last given to a text object; new text objects are filled with it. Program-wide, because the colour
/// carries over to the text objects of every chart.
inline COLORREF gTextObjectFill{};

/// Between the cells of the pickers and the values that objects hold.
int LineWidthFromIndex(int index);
LineStyle BorderStyleFromIndex(int index);

} // namespace luma
