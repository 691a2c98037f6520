// The Page Setup command, and the page that the current printer suggests.
#pragma once

#include "shell/util/printer.h"

namespace luma {

using platform::DEVMODE, platform::HWND, platform::StringId;

struct Chart;
struct PageSetup;

/// Edits the page setup of the active chart; false when there is none.
bool RunPageSetup(HWND owner);

/// Gives the chart that page, and brings its view up to date.
void ApplyPageSetup(Chart& chart, const PageSetup& page);

/// Takes the orientation and paper size from a printer's settings, as far as they give them. Returns the message that
/// says what they lack, or None.
StringId PageSetupFromPrinter(PageSetup& page, const DEVMODE* devMode = GetPrinterDevMode());

} // namespace luma
