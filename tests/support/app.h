// The driver on the real program, with settings of its own.
#pragma once

#include "shell/app/win_main.h"
#include "support/driver.h"

namespace test {

class App : public Driver {
public:
    explicit App(std::vector<std::string> arguments = {}, int displayScale = 1)
        : Driver([arguments] { return luma::WinMain(arguments); }, displayScale) {}
};

} // namespace test
