// The entry point of every test executable: no display, and none of the user's settings.
#include "main/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Empty until main sets it, so ScratchPath called during static initialisation would give a path
// relative to the working folder. A child started for one test runs main again and gets a folder
// of its own.
std::filesystem::path gScratch;

bool PassesInOwnProcess(const testing::TestInfo& test) {
    const std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    const pid_t child = fork();
    if (child == 0) {
        // The new image starts with fresh globals, and the full test name in the filter leaves one
        // test to run, so OneProcessEach steps aside there instead of forking again.
        execl("/proc/self/exe", "test", filter.c_str(), "--gtest_brief=1", nullptr);
        _exit(EXIT_FAILURE);
    }
    int status = EXIT_FAILURE;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) std::cout << "[ CRASHED  ] " << test.test_suite_name() << '.' << test.name() << std::endl;
    // A wait status is zero only for a normal exit with code 0. A test that skips itself exits
    // that way too and counts as passed.
    return status == 0;
}

/// The program under test lives in globals, so a run of several tests gives each a process, as CTest does.
class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& unit) override {
        if (unit.test_to_run_count() < 2) return;
        int failed = 0;
        for (int suite = 0; suite < unit.total_test_suite_count(); ++suite)
            for (int index = 0; index < unit.GetTestSuite(suite)->total_test_count(); ++index)
                if (const auto* test = unit.GetTestSuite(suite)->GetTestInfo(index); test->should_run())
                    failed += !PassesInOwnProcess(*test);
        std::cout << failed << " of " << unit.test_to_run_count() << " tests failed." << std::endl;
        // The _exit below ends the process before main can clean up, so the folder has to go here.
        std::filesystem::remove_all(gScratch);
        _exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

} // namespace

std::string test::ScratchPath(std::string_view name) {
    return gScratch / name;
}

// Fontconfig links its records by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real path.
    std::string pattern = std::filesystem::temp_directory_path() / "lumadraft-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return EXIT_FAILURE;
    gScratch = pattern;
    setenv("XDG_CONFIG_HOME", test::ScratchPath("config").c_str(), 1);
    setenv("XDG_DATA_HOME", test::ScratchPath("data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", gScratch.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);

    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    const int result = RUN_ALL_TESTS();
    // With an error code, a folder that cannot be removed neither throws nor changes the result.
    std::error_code ignored;
    std::filesystem::remove_all(gScratch, ignored);
    return result;
}
