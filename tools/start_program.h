// Starts the program for a generator of the build, which runs it off the screen.
#pragma once

#include "files/ole/ole_server.h"
#include "platform/windows/window.h"
#include "shell/app/startup.h"
#include "shell/util/idle_tasks.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace luma::tools {

/// Nobody is there to answer a message box, so one must end the build instead of stalling it.
inline constexpr unsigned kPatienceSeconds = 300;

/// As a server for a container, the program shows no splash and does not mind a missing dictionary.
inline void StartProgram() {
    platform::InitWindowSystem();
    CreateIdleTaskTable();
    std::vector<std::string> arguments{"/Embedding"};
    int hidden = platform::SW_HIDE;
    if (!InitOleServer(arguments, hidden) || !InitApplication() || !InitInstance(platform::SW_SHOWNORMAL))
        throw std::runtime_error("the program does not start");
}

} // namespace luma::tools
