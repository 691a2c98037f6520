// The set-up dialog of a printer.
#pragma once

#include "platform/base/types.h"

#include <string_view>

namespace platform {

/// Lets the user choose the printer's default orientation. False when cancelled, or there is no such printer.
bool DeviceMode(HWND owner, std::string_view device);

} // namespace platform
