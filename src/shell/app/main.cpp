// The program's entry point: it refuses to start without a display, runs the program and hands over the clipboard.
#include "platform/windows/clipboard.h"
#include "platform/windows/session.h"
#include "shell/app/win_main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!platform::HasDisplay()) {
        std::fputs("qorluma: there is no display to show its windows on (DISPLAY and WAYLAND_DISPLAY are not set)\n",
                   stderr);
        return EXIT_FAILURE;
    }
    const int exitCode = luma::WinMain({argv + std::min(argc, 1), argv + argc});
    platform::HandOverClipboardAndExit(exitCode);
    return exitCode;
}

// Under the leak checker: the desktop's message bus and fontconfig keep caches for the life of the process, which
// the checker cannot follow (fontconfig links its records by offsets), so they would make every quit a failure.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
