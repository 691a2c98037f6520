// Geometry helpers, setting values, paths, the settings file and the idle tasks.
#include "main/scratch.h"
#include "shell/util/geometry.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/setting_values.h"
#include "shell/util/settings.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

// Checks helpers that mostly turn one value into another, then two parts that keep state. The
// settings test goes through gAppSettings and the stored settings, writing, spoiling and reading
// them again. The IdleTasks fixture gives each test a table of three slots, and its tasks append
// letters to a shared log, so that the log's text shows which task ran at each step.
TEST(Geometry, RectanglesAreKeptInsideBounds) {
    // The margin of 3 leaves 3 to 97. The width of 160 does not fit and is cut to that span; the
    // height of 30 fits, so the rectangle only moves up to end at 97.
    RECT wide{-10, 90, 150, 120};
    ConstrainRectToBounds({0, 0, 100, 100}, wide, 3);
    EXPECT_EQ(wide, (RECT{3, 67, 97, 97}));

    RECT picture{0, 0, 19, 19};
    // 19 * 400 / 1000 is 7.6, rounded to a height of 8, which is centred from 5 to 13.
    FitRectToAspect(picture, {1000, 400});
    EXPECT_EQ(picture, (RECT{0, 5, 19, 13}));
}

TEST(SettingValues, ListsAreReadAsTheyAreWrittenAndFilledUpWithZeros) {
    // Left without values on purpose of the check: the missing second number must be written as 0,
    // not left as it was.
    POINT point;
    ParseSetting("-2", point);
    EXPECT_EQ(FormatSetting(point), "-2,0");
}

TEST(Paths, ExtensionBelongsToTheLastComponent) {
    EXPECT_FALSE(PathHasExtension("/home/pat.smith/Plan"));
    EXPECT_TRUE(PathHasExtension("/a/My Plan.v2.LU", ".lu"));
    EXPECT_EQ(ChangePathExtension("/a.b/Été plan", ".lut"), "/a.b/Été plan.lut");
    EXPECT_EQ(GetPathDirectory("/Plan.lu", true), "/");
    for (const char* path : {"/.", "//", "...", "/../"}) EXPECT_TRUE(IsMalformedDotPath(path)) << path;
    for (const char* path : {".", "./", "../..", "/./", "a..b"}) EXPECT_FALSE(IsMalformedDotPath(path)) << path;
}

TEST(Paths, CheckingATargetLeavesAnExistingFileAlone) {
    std::string path = test::ScratchPath("precious.lu");
    ASSERT_EQ(ReplaceFileContents(path, Bytes{1, 2, 3}), FileError::None);
    EXPECT_TRUE(CheckTargetWritable({}, path));
    EXPECT_EQ(ReadFileContents(path), (Bytes{1, 2, 3}));
}

TEST(Settings, LongTextsSurviveAndDamagedValuesGiveDefaults) {
    ReadSettings();
    const std::string folder = gAppSettings.lastChartDir = "/" + std::string(300, 'x');
    gAppSettings.colorPalPos = {-5, 40};
    WriteSettings();
    // These raw values come after WriteSettings, so that nothing it writes can replace them.
    WriteSetting("HintOff", "On");
    WriteSetting("AppMaximized", "yes");
    WriteSetting("PageColor", "0 0 128");
    WriteSetting("GridColor", "dark");

    // Cleared so that the folder can only come back from the stored settings.
    gAppSettings.lastChartDir.clear();
    ReadSettings();
    ReadPageColors();
    EXPECT_EQ(gAppSettings.lastChartDir, folder);
    EXPECT_EQ(gAppSettings.colorPalPos, (POINT{-5, 40}));
    EXPECT_TRUE(gAppSettings.hintOff);
    EXPECT_FALSE(gAppSettings.appMaximized);
    EXPECT_EQ(gAppSettings.pageColor, RGB(0, 0, 128));
    EXPECT_EQ(gAppSettings.gridColor, RGB(192, 192, 192));
}

class IdleTasks : public testing::Test {
protected:
    IdleTasks() { CreateIdleTaskTable(3); }
    ~IdleTasks() override { CreateIdleTaskTable(); }

    /// A task that writes its letter to the log at each of its steps.
    bool Add(char letter, int steps, TaskPriority priority = TaskPriority::IdleOnly) {
        // The step count lives in the lambda, which is mutable for that reason; the log is reached
        // through the fixture. With 3 steps it answers More, More, Done.
        const auto step = [this, letter, steps]() mutable {
            log += letter;
            return --steps > 0 ? TaskResult::More : TaskResult::Done;
        };
        // The letter picks the handle, so only 'a' to 'd' may be used.
        return AddIdleTask(handles[letter - 'a'], step, priority);
    }

    TaskHandle handles[4] = {};
    std::string log;
};

TEST_F(IdleTasks, TakeTurnsNewestFirstAndFreeTheirSlots) {
    ASSERT_TRUE(Add('a', 3) && Add('b', 1) && Add('c', 2));
    EXPECT_FALSE(Add('d', 1));
    while (RunIdleStep()) {
    }
    // The rounds are "cba", "ca" and "a": b is done after one step and c after two.
    EXPECT_EQ(log, "cbacaa");
    EXPECT_EQ(handles[0], 0);
    EXPECT_TRUE(Add('d', 1));
}

TEST_F(IdleTasks, OnlyUrgentTasksAdvanceWithMessagesNewestFirst) {
    Add('a', 9);
    Add('b', 9, TaskPriority::EveryMessage);
    Add('c', 2, TaskPriority::EveryMessage);
    for (int message = 0; message < 4; ++message) RunMessageListStep();
    // Each message gives one step to one task. After four, c has used up its two steps and is
    // gone, while a has not run.
    EXPECT_EQ(log, "cbcb");
    EXPECT_FALSE(IsIdleTaskValid(handles[2]));
    EXPECT_TRUE(IsIdleTaskValid(handles[0]));
}

TEST_F(IdleTasks, AWaitingTaskLetsTheProgramSleepUntilTheNextMessage) {
    AddIdleTask(
        handles[0], [] { return TaskResult::Waiting; }, TaskPriority::IdleOnly);
    EXPECT_TRUE(RunIdleStep());
    // False means that no task has work left; the message step then makes the waiting task ready
    // again.
    EXPECT_FALSE(RunIdleStep());
    RunMessageListStep();
    EXPECT_TRUE(RunIdleStep());
}

TEST_F(IdleTasks, AStepMayReplaceItsOwnTask) {
    const auto replace = [this] {
        // The step goes on using its captures after removing its own task, so they must outlive
        // the removal. Its Done must not end the new task under the same handle, or the log would
        // stay empty.
        RemoveIdleTaskChecked(handles[0]);
        Add('a', 1);
        return TaskResult::Done;
    };
    AddIdleTask(handles[0], replace, TaskPriority::IdleOnly);
    while (RunIdleStep()) {
    }
    EXPECT_EQ(log, "a");
}

} // namespace
} // namespace luma
