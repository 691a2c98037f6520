// The Page Setup command, and the page that the current printer suggests.
#pragma once

#include "shell/util/base.h"

namespace luma {

struct PageSetup;

/// Edits the page setup of the active chart; false when there is none.
bool RunPageSetup(HWND owner);

/// Takes the orientation and paper size of the current printer, as far as it reports them.
void PageSetupFromPrinter(PageSetup& page);

} // namespace luma
