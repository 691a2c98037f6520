// The list of recent files, as the settings file keeps it.
#include "shell/menus/recent_files.h"
#include "shell/util/format.h"

#include <gtest/gtest.h>

namespace luma {
namespace {

TEST(RecentFiles, TheLatestLeadsNineAreKeptAndOnlyTheExactNameIsDropped) {
    ReadRecentFiles();
    for (int number = 1; number <= 10; ++number) AddRecentFile(FormatText("/charts/Plan %d.lu", number));
    AddRecentFile("/charts/Plan 6.lu");
    RemoveRecentFile("/charts/plan 8.lu"); // Another file on this system.
    RemoveRecentFile("/charts/Plan 9.lu");

    const std::vector<std::string> expected{"/charts/Plan 6.lu", "/charts/Plan 10.lu", "/charts/Plan 8.lu",
                                            "/charts/Plan 7.lu", "/charts/Plan 5.lu",  "/charts/Plan 4.lu",
                                            "/charts/Plan 3.lu", "/charts/Plan 2.lu"};
    EXPECT_EQ(RecentFiles(), expected);
    ReadRecentFiles();
    EXPECT_EQ(RecentFiles(), expected);
}

} // namespace
} // namespace luma
