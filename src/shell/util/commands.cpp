// Handing a command to the frame.
#include "shell/util/commands.h"

#include "platform/windows/queue.h"
#include "shell/util/mdi_manager.h"

using namespace platform;

namespace luma {

void SendCommand(Command command) {
    SendMessage(gFrame.window, WM_COMMAND, command);
}

void PostCommand(Command command) {
    PostMessage(gFrame.window, WM_COMMAND, command);
}

} // namespace luma
