// Making a chart record and giving it the values of a new chart. Its window is made in chart/view/new_chart.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/ansi.h"
#include "platform/base/types.h"

namespace luma {

using platform::AnsiString, platform::BYTE;

struct Chart;
struct ChartSettings;
enum class TemplateKind : BYTE;

/// Set while a Quick Tour chart is opened; a new chart takes it as its tour flag. Program-wide, because the tour's
/// workspace and the gallery set it around an opening that allocates the chart several calls further down.
inline bool gOpeningTourChart = false;

/// An empty chart with its file header. TemplateKind::None gives it no template.
std::unique_ptr<Chart> AllocChart(bool wantFontTable, TemplateKind kind);

/// Resets the modified flag, window state, zoom, next shape number and, unless `keepObjects`, the object list.
void InitChartViewFields(Chart& chart, bool keepObjects);

/// Writes the defaults of a new chart. The printer's paper and the tool mode are NewChartWindow's business.
void InitChartSettings(const Chart& chart, ChartSettings& settings);

/// "BLOCK", "FLOW", ... or "CUSTOM"; empty for a value that is no kind.
std::string LoadChartKindName(TemplateKind kind);

/// Raises the last decimal number in the text by one, unless the result would be longer than 15 characters.
void IncrementNumberInText(AnsiString& text);

/// Whether the chart uses the placeholder grid with snapping on.
bool SnapsToPlaceholders(const Chart& chart);

} // namespace luma
