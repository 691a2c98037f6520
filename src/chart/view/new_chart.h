// Starting a new chart.
#pragma once

#include <string>

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::HWND;

struct Chart;
enum class TemplateKind : BYTE;

/// An empty chart of a template kind in a window of its own; null on failure. An empty `path` gives it the first free
/// title. With `fontSource` it gets a copy of that chart window's font table.
Chart* NewChartWindow(TemplateKind kind, std::string path, HWND fontSource, bool fillClient);

/// The New command: the kind's template file when there is one, else an empty chart. Reports failures itself.
void CreateChartOfKind(HWND owner, TemplateKind kind, bool fillClient);

} // namespace luma
