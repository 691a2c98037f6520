// Saves and exports that fail part way or are killed: the old file stays whole, the user is told and the chart stays
// unsaved.
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/palettes/palette_files.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/system/files.h"
#include "platform/windows/dialog.h"
#include "shell/util/commands.h"
#include "shell/util/printer.h"
#include "support/app.h"
#include "support/failing_files.h"
#include "support/file_dialogs.h"
#include "support/full_chart.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace platform;

namespace test {
namespace {

using namespace luma;

// Shared by the eight saves and exports below; printing and saving the palette have texts of their
// own.
constexpr std::string_view kDiskFull = "Not enough disk space.";

/// A saved flowchart, and the verbs that the operations below need.
class FailingSaves : public testing::Test {
public:
    // Leaves a saved, unmodified chart at Own(), in a folder that holds nothing else, so a later
    // listing shows just what an operation left there. The answer for the file dialog is set
    // before the command, because the dialog comes up while the command runs.
    FailingSaves() {
        MakeFolder(Folder());
        app.NewChart(TemplateKind::Flow);
        start = app.DropShape("Process", Cell{2, 1});
        app.Label(start, "Plan");
        app.Connect(start, app.DropShape("Decision", Cell{2, 3}));
        AnswerFileDialogs(Own());
        app.Command(Cmd::SaveAs);
    }

    static std::string Folder() { return ScratchPath("charts"); }
    static std::string Own() { return JoinPath(Folder(), "own.lu"); }

    /// A file that the operation is to replace.
    static std::string Existing(std::string_view name) {
        const std::string path = JoinPath(Folder(), name);
        EXPECT_EQ(ReplaceFileContents(path, BytesOf(std::string_view("older contents"))), FileError::None);
        return path;
    }
    // Moving the shape marks the chart as modified and makes the next save differ from what is on
    // disk.
    void Modify() { app.Drag(start, Cell{4, 1}); }

    /// The texts of the message boxes that come up one after the other, each dismissed.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        // Reads the box that is up, dismisses it and looks for the next one. An empty text means
        // that no box is left.
        for (std::string text; !(text = app.MessageText()).empty(); app.ClickButton(IDOK)) texts.push_back(text);
        return texts;
    }

    App app;
    ObjectId start = kNoObject;
};

// One way of writing a file. The functions are plain pointers, so the lambdas in the table cannot
// capture anything and get all they need as arguments.
struct Operation {
    const char* name;
    /// Makes the file that the operation replaces, if any, and answers its path.
    std::string (*prepare)(FailingSaves& test);
    // Runs once for each failing step and once more to succeed, so it has to work again from the
    // state that a failed run leaves.
    void (*run)(App& app, const std::string& path);
    /// What the user is told, box by box; "%s" stands for the path.
    std::vector<std::string> messages;
};

void Choose(App& app, const std::string& path, Command command) {
    // Has to come first, since the command opens the dialog that takes this answer.
    AnswerFileDialogs(path);
    app.Command(command);
}

class EverySaveAndExport : public FailingSaves, public testing::WithParamInterface<Operation> {};

// Lets the first file step fail, then the second, and so on, until a run gets through without
// reaching the failing one. An operation with three steps fails in runs 1 to 3 and succeeds in run
// 4, so no operation has to declare how many steps it has.
TEST_P(EverySaveAndExport, ThatFailsAtAnyStepLeavesTheOldFileAndSaysSo) {
    const Operation& operation = GetParam();
    const std::string path = operation.prepare(*this);
    // Taken from the path and not from Folder(), because the palette lies where the program keeps
    // it.
    const std::string folder = std::filesystem::path(path).parent_path();
    const std::optional<Bytes> old = ReadFileContents(path); ///< None for a new file.
    const std::vector<std::string> files = ListFiles(folder);
    // Read after the preparation, which modifies the chart for most operations but not for the
    // workspace.
    const bool modified = app.Chart().fModified;
    std::vector<std::string> told;
    for (const std::string& message : operation.messages) {
        std::string text = message;
        // Replaces the two characters of the mark; a text without one is used as it stands.
        if (const auto mark = text.find("%s"); mark != text.npos) text.replace(mark, 2, path);
        told.push_back(text);
    }

    for (int nth = 1;; ++nth) {
        // Stops an operation that goes on failing, which would otherwise keep the loop running for
        // ever.
        ASSERT_LT(nth, 20) << "never succeeds";
        SCOPED_TRACE("step " + std::to_string(nth));
        // Has to exist before the operation starts. A new one is made in each round, so the steps
        // are counted from the beginning again.
        const FailingFileStep failing(folder, nth);
        operation.run(app, path);
        // The step was never reached, so the whole operation went through: nothing is reported and
        // the contents are new. The chart is not looked at here, since SaveOnClosing has just
        // closed it.
        if (!failing.Failed()) {
            EXPECT_TRUE(Messages().empty());
            EXPECT_NE(ReadFileContents(path), old);
            break;
        }
        EXPECT_EQ(Messages(), told);
        EXPECT_EQ(ReadFileContents(path), old);
        // A failed save must not mark the chart as saved, or the user could close it and lose the
        // changes.
        EXPECT_EQ(app.Chart().fModified, modified);
        EXPECT_EQ(ListFiles(folder), files) << "a temporary file is left";
    }
    std::vector<std::string> saved = files;
    // Only an operation that began without a file adds a name to the folder. It is appended at the
    // end, so the list is sorted before it is compared.
    if (!old) saved.push_back(std::filesystem::path(path).filename());
    std::ranges::sort(saved);
    EXPECT_EQ(ListFiles(folder), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Failing, EverySaveAndExport,
    testing::Values(Operation{"Save",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return test.Own();
                              },
                              [](App& app, const std::string&) { app.Command(Cmd::Save); },
                              {std::string(kDiskFull)}},
                    Operation{"SaveOnClosing",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return test.Own();
                              },
                              [](App& app, const std::string&) {
                                  // Closing asks whether to save. If the save fails the chart has
                                  // to stay open, or the next round would have nothing to close.
                                  app.Command(Cmd::Close);
                                  app.ClickButton(IDYES);
                              },
                              {std::string(kDiskFull)}},
                    Operation{"SaveAsOverAnotherFile",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return test.Existing("other.lu");
                              },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveAs); },
                              {std::string(kDiskFull)}},
                    Operation{"SaveAsANewFile",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return JoinPath(test.Folder(), "new.lu");
                              },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveAs); },
                              {std::string(kDiskFull)}},
                    Operation{"SaveTemplate",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return test.Existing("mine.lut");
                              },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveTemplate); },
                              {std::string(kDiskFull)}},
                    Operation{"SaveWorkspace",
                              [](FailingSaves& test) { return test.Existing("all.luw"); },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveWorkspace); },
                              {std::string(kDiskFull)}},
                    Operation{"ExportToTheSiblingFormat",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  // The command is the same as for a normal save; only the file's
                                  // extension differs, as it does for the metafile below.
                                  return test.Existing("chart.qs3");
                              },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveAs); },
                              {std::string(kDiskFull)}},
                    Operation{"ExportAMetafile",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  return test.Existing("chart.wmf");
                              },
                              [](App& app, const std::string& path) { Choose(app, path, Cmd::SaveAs); },
                              {std::string(kDiskFull)}},
                    Operation{"PrintToAFile",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  const std::string path = test.Existing("chart.pdf");
                                  // The printer carries the path of its output file, so the
                                  // command itself needs neither the path nor an answer to a
                                  // dialog.
                                  SetCurrentPrinter({"PDF", "PDF", path});
                                  return path;
                              },
                              [](App& app, const std::string&) { app.Command(Cmd::PrintButton); },
                              {"Cannot print."}},
                    Operation{"SaveTheShapePalette",
                              [](FailingSaves& test) {
                                  test.Modify();
                                  // The program derives this path from the chart's settings, so
                                  // the old contents have to be put there and not in the test's
                                  // folder.
                                  const std::string path = MakePalettePath(test.app.Chart().settings.szPaletteFile);
                                  EXPECT_EQ(ReplaceFileContents(path, BytesOf(std::string_view("older contents"))),
                                            FileError::None);
                                  return path;
                              },
                              [](App& app, const std::string&) { app.Command(Cmd::PaletteSave); },
                              {"Cannot save palette %s.", "Unable to update shape palette on disk."}}),
    [](const testing::TestParamInfo<Operation>& info) { return info.param.name; });

/// Saves the active chart as a copy in a child process, which `stop` may kill at any moment; answers how it ended.
int SaveInChild(App& app, const std::string& path, const std::function<void(pid_t)>& stop = {},
                FileStepHook hook = {}) {
    // The child gets its own copy of the program's memory, so it saves the same chart while the
    // parent's stays untouched.
    const pid_t child = fork();
    if (child == 0) {
        // Set in the child alone; the parent's file steps go on without a hook.
        SetFileStepHook(std::move(hook));
        // Leaves without running destructors or exit handlers, so the copied App does not tear
        // down what the parent is still using.
        _exit(SaveChart(app.View(), path, SaveAs::Copy).Ok() ? 0 : 1);
    }
    if (stop) stop(child);
    int status = -1;
    // The raw wait status is returned. It is 0 only if the child exited by itself with code 0, so
    // a failed save and a killed child both give something else.
    waitpid(child, &status, 0);
    return status;
}

TEST(KilledSave, LeavesTheOldFileOrTheNewOneWhole) {
    App app;
    const ObjectId first = DrawFullChart(app);
    const std::string path = ScratchPath("killed/full.lu");
    MakeFolder(std::filesystem::path(path).parent_path());
    app.Run([&] { ASSERT_TRUE(SaveChart(app.View(), path, SaveAs::Copy).Ok()); });
    const Bytes old = ReadFileContents(path).value();
    // Makes the next save differ from the file, so the two whole versions can be told apart.
    app.Label(first, "Changed");

    const auto started = std::chrono::steady_clock::now();
    // One undisturbed save gives both the time that a save takes and the new contents. Later saves
    // start from the same chart, so one that completes has to give these same bytes.
    ASSERT_EQ(SaveInChild(app, path), 0);
    const auto duration = std::chrono::steady_clock::now() - started;
    const Bytes saved = ReadFileContents(path).value();
    ASSERT_NE(saved, old);

    const std::string folder = std::filesystem::path(path).parent_path();
    const auto check = [&](const std::string& moment) {
        // A missing file reads as empty here, which matches neither version and fails the check.
        const Bytes found = ReadFileContents(path).value_or(Bytes());
        EXPECT_TRUE(found == old || found == saved) << moment;
        // Puts the old file back, so the next kill again starts with something to lose.
        ASSERT_EQ(ReplaceFileContents(path, old), FileError::None);
    };
    ASSERT_EQ(ReplaceFileContents(path, old), FileError::None);
    // Before its write, its sync or its rename.
    for (int nth = 1; nth <= 3; ++nth) {
        // `steps` lives in the hook's own copy and starts at 0 for each child. With nth = 2, the
        // first step is let through and the process dies as the second is about to happen.
        const int status = SaveInChild(app, path, {}, [nth, steps = 0](FileStep, const std::string&) mutable {
            if (++steps == nth) raise(SIGKILL);
            return 0;
        });
        // Also proves that the save has an nth step: with fewer steps the child would exit
        // normally.
        EXPECT_TRUE(WIFSIGNALED(status)) << nth;
        check("at step " + std::to_string(nth));
        // A killed process cannot clean up after itself, so no temporary file may be visible in
        // the folder at these three moments. The timed kills below check the contents only.
        EXPECT_EQ(ListFiles(folder), std::vector<std::string>{"full.lu"}) << "a temporary file is left";
    }
    // And anywhere in between.
    constexpr int kMoments = 20;
    // Makes 21 attempts, from an immediate kill to one after the full measured time. If a save
    // takes 40 ms, they are 2 ms apart.
    for (int moment = 0; moment <= kMoments; ++moment) {
        SaveInChild(app, path, [&](pid_t child) {
            std::this_thread::sleep_for(duration * moment / kMoments);
            // The child may have finished already. It is not reaped until `stop` returns, so its
            // number cannot yet belong to another process and the signal does no harm. Either
            // ending will do, so the status is ignored.
            kill(child, SIGKILL);
        });
        check("after " + std::to_string(moment) + " twentieths");
    }
}

} // namespace
} // namespace test
