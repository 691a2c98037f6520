// Many full charts at once.
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "main/scratch.h"
#include "platform/system/files.h"
#include "shell/util/commands.h"
#include "support/file_dialogs.h"
#include "support/full_chart.h"

#include <filesystem>
#include <set>

namespace test {
namespace {

using namespace luma;

constexpr int kMostCharts = 30;

/// The files on disk that the process holds open. Qt's threads come and go with their own event descriptors.
std::multiset<std::string> OpenFiles() {
    std::multiset<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (is_regular_file(entry.path(), error)) files.insert(read_symlink(entry.path(), error).string());
    }
    return files;
}

TEST(ManyCharts, ThirtyFullChartsOpenedAndClosedLeaveNoHandle) {
    App app;
    DrawFullChart(app);
    const std::string first = ScratchPath("full 1.lu");
    AnswerFileDialogs(first);
    app.Command(Cmd::SaveAs);
    app.Command(Cmd::Close);
    for (int copy = 2; copy <= kMostCharts; ++copy)
        std::filesystem::copy_file(first, ScratchPath("full " + std::to_string(copy) + ".lu"));
    // The first chart of a kind makes what every later one shares.
    AnswerFileDialogs(first);
    app.Command(Cmd::Open);
    app.Command(Cmd::Close);
    const HandleCounts handles = app.Handles();
    const auto files = OpenFiles();

    for (int copy = 1; copy <= kMostCharts; ++copy) {
        AnswerFileDialogs(ScratchPath("full " + std::to_string(copy) + ".lu"));
        app.Command(Cmd::Open);
    }
    ASSERT_EQ(OpenCharts().size(), std::size_t(kMostCharts));
    EXPECT_EQ(app.Chart().nObjects, 2 * kFullChartShapes - 1);
    EXPECT_TRUE(app.LooksClean());
    app.Command(Cmd::CloseAll);
    EXPECT_TRUE(OpenCharts().empty());
    EXPECT_EQ(app.Handles(), handles);
    EXPECT_EQ(OpenFiles(), files);
}

} // namespace
} // namespace test
