#include "platform/windows/clipboard.h"
#include "shell/app/win_main.h"

#include <algorithm>

int main(int argc, char** argv) {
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
