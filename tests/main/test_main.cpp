// The entry point of every test executable: no display, and none of the user's settings.
#include "main/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
std::filesystem::path gScratch;
}

std::string test::ScratchPath(std::string_view name) {
    return gScratch / name;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    std::string pattern = std::filesystem::temp_directory_path() / "lumadraft-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return EXIT_FAILURE;
    gScratch = pattern;
    setenv("XDG_CONFIG_HOME", test::ScratchPath("config").c_str(), 1);
    setenv("XDG_DATA_HOME", test::ScratchPath("data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", gScratch.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);

    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(gScratch, ignored);
    return result;
}
