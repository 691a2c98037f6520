// Runs the command behind a menu item, a key or a toolbar button.
#pragma once

#include "shell/util/commands.h"

namespace luma {

void DispatchCommand(Command command);

} // namespace luma
