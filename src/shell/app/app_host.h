// Tells the dialogs, messages and controls of the ground floor about the charts above them.
#pragma once

#include "shell/util/shell_host.h"

namespace luma {

void InstallAppHost();

} // namespace luma
