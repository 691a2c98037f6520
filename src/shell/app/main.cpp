#include "shell/app/win_main.h"

#include <algorithm>

int main(int argc, char** argv) {
    return luma::WinMain({argv + std::min(argc, 1), argv + argc});
}
