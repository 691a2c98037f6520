#include "platform/windows/clipboard.h"
#include "shell/app/win_main.h"

#include <algorithm>

int main(int argc, char** argv) {
    const int exitCode = luma::WinMain({argv + std::min(argc, 1), argv + argc});
    platform::HandOverClipboardAndExit(exitCode);
    return exitCode;
}
