// Charts on their way to files and back: saving, templates, workspaces, exports and links.
#include "chart/edit/recompute.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_commands.h"
#include "files/commands/workspace.h"
#include "files/export/metafile_export.h"
#include "files/export/qs3_export.h"
#include "files/export/qs3_records.h"
#include "files/records/chart_io.h"
#include "files/records/chart_record.h"
#include "files/streams/tagged_record.h"
#include "layout/template/template.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/windows/dialog.h"
#include "platform/windows/queue.h"
#include "shell/util/commands.h"
#include "shell/util/geometry.h"
#include "shell/util/paths.h"
#include "support/app.h"
#include "support/file_dialogs.h"
#include "support/huge_bitmaps.h"
#include "support/process.h"
#include "support/record_bytes.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <random>
#include <thread>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::HasSubstr;

// Compared with the whole message rather than a part of it, so a change of wording in the program
// fails the tests for cut files, faulty headers and cut workspaces.
constexpr std::string_view kDamaged = "QOR Lumadraft is unable to open this file.";

// Gives each test a running app with one unsaved flow chart: two shapes and the line that joins
// them. The tests drive it as a user would, through commands, file dialogs and message boxes, then
// look at the chart and at the bytes on disk. The helpers set up the answer to a file dialog
// before they send the command that shows it. A message box stays open until Dismiss, so a test
// that expects one has to dismiss it before it goes on.
class ChartFiles : public testing::Test {
protected:
    // Tests further down count on exactly three objects here. The label holds a semicolon and a
    // space so that the launch test can show it arriving as one argument.
    ChartFiles() {
        app.NewChart(TemplateKind::Flow);
        start = app.DropShape("Process", Cell{2, 1});
        app.Label(start, "a; b");
        end = app.DropShape("Decision", Cell{2, 3});
        line = app.Connect(start, end);
        app.Select({});
    }

    // Creates the folders above the name but not the name itself. That lets a test write into a
    // new folder at once, and also lets it use the result as the free target of a rename.
    static std::string Path(const std::string& name) {
        const std::filesystem::path path = ScratchPath(name);
        create_directories(path.parent_path());
        return path;
    }

    // Other commands that ask for a file name, such as the workspace and template ones, go through
    // here too. The path returned is the one asked for and says nothing about whether the save
    // worked, so tests check the file or the chart afterwards.
    std::string SaveAs(const std::string& name, Command command = Cmd::SaveAs) {
        AnswerFileDialogs(Path(name));
        app.Command(command);
        return Path(name);
    }

    void Open(const std::string& path) {
        AnswerFileDialogs(path);
        app.Command(Cmd::Open);
    }

    // The text is read before the click, since the click closes the box it belongs to.
    std::string Dismiss(int button = IDOK) {
        std::string text = app.MessageText();
        app.ClickButton(button);
        return text;
    }

    // The pixel is worked out from where the object lies at the time of the call, so this also
    // works on a chart that has been closed and opened again.
    void DoubleClick(ObjectId id) {
        app.Select({});
        app.DoubleClick(app.View(), app.Pixel(app.Centre(id)));
    }

    // Tries to open the file for reading and writing, and takes any failure as a lock. The
    // temporary File closes as the expression ends, so the probe itself does not keep the file in
    // use.
    static bool IsLocked(const std::string& path) { return !File(path, FileAccess::ReadWrite).IsOpen(); }

    App app;
    // Ids, not pointers, because closing and reopening a chart replaces its objects while the file
    // keeps their ids. Tests look up the same ids before and after a reload.
    ObjectId start = kNoObject;
    ObjectId end = kNoObject;
    ObjectId line = kNoObject;
};

TEST_F(ChartFiles, KeepLabelsPicturesLinksAndStackingUnderALongPath) {
    // Refers to the chart as it is before Close. After the reload the test goes through
    // app.Chart() again.
    Chart& chart = app.Chart();
    // A label that is older than its line comes first in the file.
    const ObjectId label = app.DropShape("Process", Cell{6, 1});
    const ObjectId labelled = app.Connect(end, app.DropShape("Process", Cell{4, 3}));
    // Turns the shape into a line's label by hand: no key of its own, and a pointer to its line.
    // An address means nothing in a file, so the loader has to rebuild the pointer; the check
    // after the reload compares it with the new address of the line.
    app.Object(label).shape.key = {};
    app.Object(label).shape.lpOwnerLine = &app.Object(labelled);
    // One slash, 300 letters and three characters of extension make the 304 that are counted after
    // the reload.
    app.Object(end).shape.linkPath = "/" + std::string(300, 'x') + ".lu";
    app.Object(end).shape.launchCommand = "true";
    ChartObject& picture = AllocChartObject(chart);
    picture.bKind = ObjectKind::Picture;
    picture.picture.dib = GetDIBits(MemoryDC::Monochrome(5, 3).Bitmap(), 1);
    AddChartObject(chart, picture);
    // Id and bytes are copied out now, since the picture object goes away with the chart when it
    // is closed.
    const ObjectId pictureId = picture.nId;
    const Bytes dib = picture.picture.dib;
    // Moves a shape that was created second behind the others, so the stacking order differs from
    // the order of creation and a file that kept only the latter would be noticed.
    app.Select({end});
    app.Command(Cmd::ToBack);
    // Routes the lines before the description is taken, so that it is not compared with routes
    // from before the shapes were added and restacked.
    RecomputeAllLines(app.View());
    const std::string before = app.Describe();

    // Capitals, spaces, a second dot and a folder name of 140 characters all have to come back
    // unchanged in szPath.
    const std::string path = SaveAs("Mixed Case/" + std::string(140, 'n') + "/My Plan.v2.lu");
    app.Command(Cmd::Close);
    Open(path);
    EXPECT_EQ(app.Chart().szPath, path);
    // Only the beginning has to match, so the reopened chart may describe more after it.
    EXPECT_THAT(app.Describe(), testing::StartsWith(before));
    EXPECT_EQ(app.Object(label).shape.lpOwnerLine, &app.Object(labelled));
    EXPECT_EQ(app.Object(end).shape.linkPath->size(), 304U);
    EXPECT_EQ(app.Object(end).shape.launchCommand, "true");
    EXPECT_EQ(app.Object(pictureId).picture.dib, dib);
}

TEST_F(ChartFiles, AFailedSaveChangesNeitherTheFileNorTheChart) {
    const std::string own = SaveAs("own.lu");
    const std::string other = Path("other.lu");
    ASSERT_EQ(ReplaceFileContents(other, Bytes{1, 2, 3}), FileError::None);
    // Held until the test ends. It lets others read but not write, which is what makes both saves
    // below fail.
    const File lock(other, FileAccess::Read, FileShare::DenyWrite);
    // Leaves the chart modified, so that a failed save which cleared the flag would be noticed.
    app.Drag(end, Cell{4, 3});

    // Before a :: the compiler looks only for types and namespaces, so SaveAs here means the
    // enumeration and not the fixture's method of that name.
    for (const auto what : {SaveAs::Chart, SaveAs::Template}) EXPECT_TRUE(SaveChart(app.View(), other, what).Failed());
    EXPECT_EQ(ReadFileContents(other), (Bytes{1, 2, 3}));
    EXPECT_EQ(app.Chart().szPath, own);
    EXPECT_TRUE(app.Chart().fModified);
    // The chart keeps its file open while it is loaded. A failed save elsewhere must not let go of
    // that hold, and the save below must still get through it.
    EXPECT_TRUE(IsLocked(own));

    app.Command(Cmd::Save);
    EXPECT_FALSE(app.Chart().fModified);
    EXPECT_TRUE(IsLocked(own));
    EXPECT_EQ(ProbeChartFileKind(own), FileKind::Chart);
}

// The template is given the very path the chart was saved under. The refusal has to come before
// anything is written, so the file still probes as a chart.
TEST_F(ChartFiles, ATemplateNeverReplacesTheChartsOwnFile) {
    const std::string own = SaveAs("own.lu");
    SaveAs("own.lu", Cmd::SaveTemplate);
    EXPECT_THAT(Dismiss(), HasSubstr("choose another filename"));
    EXPECT_EQ(ProbeChartFileKind(own), FileKind::Chart);
}

TEST_F(ChartFiles, AVennChartIsSavedAsTheTypeChosenInItsShorterList) {
    app.NewChart(TemplateKind::Venn);
    // A chart that was never saved has its title in szPath, so an unchanged value afterwards shows
    // that the export did not become the chart's file.
    const std::string title = app.Chart().szPath;
    const std::string path = Path("rings.v2");
    // Runs while the command below shows its dialog, so it has to be set first. The name ends in
    // .v2, which names none of the types, so the format can come only from the chosen filter, and
    // the file must appear under exactly this name.
    SetFileDialogOperator([&](FileDialog& dialog) {
        dialog.SetFilterIndex(3);
        dialog.SetFileName(path);
        dialog.Accept();
    });
    app.Command(Cmd::SaveAs);
    // The third type of the list without the sibling format is the metafile, which starts with its key.
    const Bytes file = ReadFileContents(path).value_or(Bytes{});
    ASSERT_GE(file.size(), kPlaceableHeaderSize);
    // The key is stored low byte first, as D7 CD C6 9A.
    EXPECT_TRUE(SameBytes(ByteView(file).first(4), U32(0x9AC6CDD7)));
    EXPECT_EQ(app.Chart().szPath, title);
    EXPECT_FALSE(app.Chart().header.saved);
}

TEST_F(ChartFiles, AFileWithoutAnExtensionIsSavedUnderItsOwnName) {
    const std::string neighbour = SaveAs("plan.lu");
    app.Command(Cmd::Close);
    const auto untouched = ReadFileContents(neighbour);
    // Now plan and plan.lu lie side by side. If a save added the usual extension to plan, it would
    // overwrite the neighbour, whose bytes are compared below.
    std::filesystem::copy_file(neighbour, Path("plan"));
    Open(Path("plan"));
    app.Drag(end, Cell{4, 3});
    // Saving the workspace also writes the changed chart: after the reopening below the shape is
    // found at its dragged place.
    SaveAs("work.luw", Cmd::SaveWorkspace);
    EXPECT_EQ(ReadFileContents(neighbour), untouched);

    app.Command(Cmd::Close);
    Open(Path("work.luw"));
    EXPECT_EQ(app.Chart().szPath, Path("plan"));
    EXPECT_EQ(app.Centre(end), app.Centre(Cell{4, 3}));
}

TEST_F(ChartFiles, WhatIsBeingTypedIsSavedOrAskedAbout) {
    const std::string path = SaveAs("typing.lu");
    app.Select({end});
    app.Type("Yes");
    // Saved while the text is still being typed. The save has to take the text in first, or the
    // Close that follows would ask about it or lose it.
    app.Press("Ctrl+S");
    app.Command(Cmd::Close);
    ASSERT_FALSE(app.Dialog());
    Open(path);
    EXPECT_EQ(app.Text(end), "Yes");

    app.Select({end});
    // The edit is not finished when Exit comes, yet it has to count as a change. Cancel then keeps
    // the program running.
    app.Type("!");
    app.Command(Cmd::Exit);
    EXPECT_EQ(Dismiss(IDCANCEL), "Save changes in 'typing.lu'?");
}

TEST_F(ChartFiles, CancelStopsAWorkspaceAfterTheChartThatIsLoading) {
    const std::string first = SaveAs("one.lu");
    // Two more charts, so that the workspace still has some left to open when Cancel is handled.
    for (const char* name : {"two.lu", "three.lu"}) {
        app.NewChart(TemplateKind::Org);
        SaveAs(name);
    }
    const std::string workspace = SaveAs("all.luw", Cmd::SaveWorkspace);
    app.Command(Cmd::CloseAll);

    // The question about the first chart holds the loader while Cancel is put in its queue.
    const File otherInstance(first, FileAccess::Read, FileShare::DenyWrite);
    Open(workspace);
    // The question's parent is the loader's window. The message is posted, not sent, so it waits
    // in the queue until the question has been answered and the chart being loaded is finished.
    PostMessage(GetParent(app.Dialog()), WM_COMMAND, IDCANCEL);
    EXPECT_THAT(Dismiss(IDYES), HasSubstr("in use by another user"));
    EXPECT_FALSE(app.Dialog());
    // Only one.lu is open, complete with its label; two.lu and three.lu were not started.
    ASSERT_EQ(OpenCharts().size(), 1U);
    EXPECT_EQ(app.Text(start), "a; b");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(ChartFiles, ASelfSizingTextStaysWhereItsShapePutIt) {
    app.NewChart(TemplateKind::DrawForm);
    app.Label(app.DropShape("Heading Fill Text", Cell{2, 2}), "Hi");
    // Refreshes after the label is set, so the reload is compared with the place the refresh gives
    // the text.
    app.Run([] { RefreshChartAndRulers(RulerRefresh::Both); });
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(ChartFiles, AFormFieldTypedIntoIsDrawnAsItWillBeReopened) {
    app.NewChart(TemplateKind::DrawForm);
    app.Select({app.DropShape("Fill Text", Cell{2, 2})});
    app.Advance(200);
    // The letter comes in as a key press and Esc ends the typing, so the field is filled through
    // the editor and not by Label as in the test above.
    app.Press("A");
    app.Press("Esc");
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(ChartFiles, ACutFileIsRefusedWhereverItEnds) {
    const std::string path = SaveAs("cut.lu");
    app.Command(Cmd::Close);
    const Bytes whole = *ReadFileContents(path);
    // Counted with no chart open. The same counts after the refused file show that the half-read
    // chart released its handles.
    const HandleCounts handles = app.Handles();
    ASSERT_EQ(ReplaceFileContents(path, ByteView(whole).first(whole.size() - 100)), FileError::None);
    Open(path);
    EXPECT_EQ(Dismiss(), kDamaged);
    EXPECT_EQ(alpchartActive, nullptr);
    EXPECT_EQ(app.Handles(), handles);
    EXPECT_FALSE(IsLocked(path));

    // Only a cut just before the points of the last line leaves a file that could have been written so.
    int accepted = 0;
    // Tries each length from 0 up to one byte short of the whole, the empty file included. Reading
    // from memory brings up no dialogs and leaves the disk alone. The full length is left out
    // because that file is rightly accepted.
    for (std::size_t size = 0; size < whole.size(); ++size)
        if (ReadChart(ScopedStream(StreamOpenMemory(ByteView(whole).first(size))), FileKind::Chart, {}).chart)
            ++accepted;
    EXPECT_LE(accepted, 1);
}

TEST_F(ChartFiles, AHeaderWithSeveralFaultsIsRefused) {
    const std::string path = SaveAs("faults.lu");
    app.Command(Cmd::Close);
    const Bytes whole = *ReadFileContents(path);
    // Offsets in the header, which follows the three bytes of its record's tag and length.
    using Faults = std::vector<std::pair<std::size_t, BYTE>>;
    for (const Faults& faults : {Faults{{13, '7'}, {17, 9}}, Faults{{13, '2'}, {15, 3}}, Faults{{17, 3}, {16, 1}}}) {
        // Starts from the good bytes each time, so the faults of one set do not carry over into
        // the next.
        Bytes bytes = whole;
        // For the first set this writes bytes 3 + 13 = 16 and 3 + 17 = 20 of the file.
        for (const auto& [offset, value] : faults) bytes[3 + offset] = value;
        ASSERT_EQ(ReplaceFileContents(path, bytes), FileError::None);
        Open(path);
        // One message for two faults: once it is dismissed, no chart is open.
        EXPECT_EQ(Dismiss(), kDamaged);
        EXPECT_EQ(alpchartActive, nullptr);
    }
}

TEST_F(ChartFiles, APictureTooLargeToDrawIsKeptAndReportedAndTheChartStillOpens) {
    const Bytes dib = HugeRunLengthDib();
    ChartObject& picture = AllocChartObject(app.Chart());
    picture.bKind = ObjectKind::Picture;
    picture.picture.dib = dib;
    // Bounds are given by hand, since the bitmap is one that cannot be drawn.
    picture.rcBounds = {400, 400, 1200, 1000};
    AddChartObject(app.Chart(), picture);
    const ObjectId pictureId = picture.nId;
    const std::string before = app.Describe();

    const std::string path = SaveAs("huge picture.lu");
    app.Command(Cmd::Close);
    Open(path);
    // The message tells of the drawing only. The chart counts as opened, and its picture keeps
    // every byte, so a later save would not lose it.
    EXPECT_EQ(Dismiss(), "Not enough memory.");
    ASSERT_TRUE(alpchartActive);
    EXPECT_EQ(app.Chart().szPath, path);
    EXPECT_THAT(app.Describe(), testing::StartsWith(before));
    EXPECT_EQ(app.Object(pictureId).picture.dib, dib);
}

TEST_F(ChartFiles, OfPicturesThatMayEachBeDrawnOnlyAsManyAsOneAreDrawnAndTheRestAreReported) {
    // Each claims all the pixels that a chart's pictures are decoded to, and is red but for two of them.
    const Bytes dib = RunLengthDibAtTheCap();
    std::vector<ObjectId> pictures;
    // The two lie side by side, with centres at 800, 700 and 1800, 700, so a pixel read at one
    // cannot belong to the other.
    for (const RECT bounds : {RECT{400, 400, 1200, 1000}, RECT{1400, 400, 2200, 1000}}) {
        ChartObject& picture = AllocChartObject(app.Chart());
        picture.bKind = ObjectKind::Picture;
        picture.picture.dib = dib;
        picture.rcBounds = bounds;
        AddChartObject(app.Chart(), picture);
        pictures.push_back(picture.nId);
    }
    const std::string path = SaveAs("large pictures.lu");
    app.Command(Cmd::Close);
    Open(path);
    EXPECT_EQ(Dismiss(), "Not enough memory.");
    ASSERT_TRUE(alpchartActive);
    const auto window = app.Capture(app.View());
    EXPECT_EQ(window.At(app.Pixel(app.Centre(pictures[0]))), RGB(255, 0, 0));
    // White is the bare page: the first picture has used up the pixels allowed for the whole
    // chart, so the second is left undrawn though its bytes are kept.
    EXPECT_EQ(window.At(app.Pixel(app.Centre(pictures[1]))), kWhite) << "drawn after the first";
    EXPECT_EQ(app.Object(pictures[1]).picture.dib, dib);
}

TEST_F(ChartFiles, DamagedBytesNeverBringTheProgramDown) {
    const std::string path = SaveAs("damaged.lu");
    app.Command(Cmd::Close);
    const Bytes whole = *ReadFileContents(path);
    const HandleCounts handles = app.Handles();
    // A fixed seed gives the same damage on each run, so the round number printed with a failure
    // is enough to repeat it.
    std::mt19937 random(8);
    int refused = 0;
    for (int round = 0; round < 60; ++round) {
        Bytes bytes = whole;
        // Since C++17 the right side of an assignment is evaluated first, so the value is drawn
        // before the place. A place may come up twice, so at most 12 bytes change.
        for (int i = 0; i < 12; ++i) bytes[random() % bytes.size()] = BYTE(random());
        ASSERT_EQ(ReplaceFileContents(path, bytes), FileError::None);
        FileResult result;
        // Calls the loader directly instead of sending the Open command, because the result is
        // needed to tell a refusal from a success.
        app.Run([&] { result = LoadChart(app.MainWindow(), path); });
        while (app.Dialog()) app.Press("Esc");
        // Either the file is refused as a whole and leaves nothing behind, or it opens as a sound chart.
        if (!alpchartActive) {
            ++refused;
            EXPECT_FALSE(result.Ok()) << round;
            EXPECT_EQ(app.Handles(), handles) << round;
            EXPECT_FALSE(IsLocked(path)) << round;
            continue;
        }
        EXPECT_TRUE(result.Ok()) << round;
        EXPECT_TRUE(app.LooksClean()) << round;
        // A chart accepted from damaged bytes must itself be fit to save and load again, not
        // merely be open.
        EXPECT_TRUE(app.SurvivesReload()) << round;
        app.Command(Cmd::Close);
        while (app.Dialog()) app.Press("Esc");
        // Ends the test if a chart stays open, since the next round tells a refusal from a success
        // by whether one is active.
        ASSERT_EQ(alpchartActive, nullptr) << round;
    }
    // Guards against damage so slight that the path for refused files would not run at all.
    EXPECT_GT(refused, 0);
}

TEST_F(ChartFiles, BytesAfterTheLastObjectAreNotReadAndASaveLeavesThemOut) {
    const std::string path = SaveAs("trailing.lu");
    app.Command(Cmd::Close);
    const Bytes whole = *ReadFileContents(path);
    Bytes trailing = whole;
    std::mt19937 random(100);
    // 102,400 random bytes, more than a two-byte record length can express.
    for (int i = 0; i < 100 * 1024; ++i) trailing.push_back(BYTE(random()));
    ASSERT_EQ(ReplaceFileContents(path, trailing), FileError::None);

    Open(path);
    EXPECT_EQ(app.MessageText(), "");
    ASSERT_NE(alpchartActive, nullptr);
    EXPECT_EQ(ChartObjects(app.Chart()).size(), 3U);
    EXPECT_EQ(app.Text(start), "a; b");
    app.Command(Cmd::Save);
    // Only the size is compared. If the file cannot be read, the empty Bytes give 0 and the check
    // fails without a crash.
    EXPECT_EQ(ReadFileContents(path).value_or(Bytes()).size(), whole.size());
}

TEST_F(ChartFiles, AWorkspaceOpensAsManyChartsAsItCounts) {
    SaveAs("counted.lu");
    const std::string counted = SaveAs("counted.luw", Cmd::SaveWorkspace);
    app.Command(Cmd::CloseAll);
    const std::string empty = Path("empty.luw");
    // Saved directly while no chart is open, which gives a true workspace of none to set beside
    // the altered one.
    app.Run([&] { EXPECT_TRUE(SaveWorkspace(empty).Ok()); });
    // The count follows the header record and the tag and length of the state record.
    constexpr std::size_t kCount = 3 + 29 + 3 + 129;
    // The header record takes bytes 0 to 31 and the state record's tag and length 32 to 34. The
    // count lies 129 bytes into the state, at 3 + 29 + 3 + 129 = 164.
    Bytes bytes = *ReadFileContents(counted);
    // Confirms that the offset hits the count, which is 1 for the single chart, before it is
    // overwritten.
    ASSERT_EQ(bytes.at(kCount), 1);
    // The rest of the file stays as it was. The loader must go by the count and open nothing,
    // without complaint.
    bytes[kCount] = 0;
    ASSERT_EQ(ReplaceFileContents(counted, bytes), FileError::None);

    for (const std::string& workspace : {empty, counted}) {
        Open(workspace);
        EXPECT_EQ(app.MessageText(), "") << workspace;
        EXPECT_FALSE(app.Dialog()) << workspace;
        EXPECT_TRUE(OpenCharts().empty()) << workspace;
    }
}

TEST_F(ChartFiles, OpeningAnOpenChartSwitchesToItOrRevertsIt) {
    const std::string path = SaveAs("open twice.lu");
    app.Drag(end, Cell{4, 3});
    const HWND view = app.View();
    // Makes another chart the active one, so the first Open below has something to switch from.
    app.NewChart(TemplateKind::Org);

    Open(path);
    EXPECT_THAT(Dismiss(), HasSubstr("is already open.\nSwitching to open chart."));
    EXPECT_EQ(app.View(), view);
    EXPECT_EQ(OpenCharts().size(), 2U);

    // The chart is active by now and still has the unsaved drag, so the same command offers to
    // revert. No keeps the dragged place; Yes brings back the saved one.
    Open(path);
    EXPECT_THAT(Dismiss(IDNO), HasSubstr("Revert to saved version?"));
    EXPECT_EQ(app.Centre(end), app.Centre(Cell{4, 3}));
    Open(path);
    Dismiss(IDYES);
    // Still two: the reverted chart takes the place of the old one and is not opened beside it.
    EXPECT_EQ(OpenCharts().size(), 2U);
    EXPECT_EQ(app.Centre(end), app.Centre(Cell{2, 3}));
    EXPECT_FALSE(app.Chart().fModified);
}

TEST_F(ChartFiles, AChartInUseOpensReadOnlyAndIsNotSavedOver) {
    const std::string path = SaveAs("shared.lu");
    app.Command(Cmd::Close);
    // Stands in for a second user: the file can still be read but not written.
    const File otherInstance(path, FileAccess::Read, FileShare::DenyWrite);
    Open(path);
    EXPECT_THAT(Dismiss(IDYES), HasSubstr("in use by another user"));
    EXPECT_EQ(app.Text(start), "a; b");

    app.Command(Cmd::Save);
    EXPECT_THAT(Dismiss(), HasSubstr("opened as read-only"));
    // Save given another name succeeds, and the chart then holds mine.lu open as it would any file
    // of its own.
    EXPECT_TRUE(IsLocked(SaveAs("mine.lu", Cmd::Save)));
}

TEST_F(ChartFiles, ATemplateOpensEmptyWithItsGrid) {
    // Makes the grid differ from the built-in one, so that a template which opened with the
    // default grid would be caught.
    app.Chart().descTemplate->lpxBounds[1] += 8;
    const std::vector<int> grid = app.Chart().descTemplate->lpxBounds;
    const std::string path = SaveAs("mine.lut", Cmd::SaveTemplate);
    // Writing a template does not count as saving the chart, which stays unsaved and modified.
    EXPECT_FALSE(app.Chart().header.saved);
    EXPECT_TRUE(app.Chart().fModified);

    Open(path);
    // Opens as a new untitled chart, the second after CHART1, and not under the template's name.
    // For the same reason the template's file is not held open.
    EXPECT_EQ(GetWindowText(app.View()), "CHART2");
    EXPECT_EQ(app.Describe(), "");
    EXPECT_EQ(app.Chart().descTemplate->lpxBounds, grid);
    EXPECT_FALSE(IsLocked(path));
    EXPECT_NE(app.DropShape("Process", Cell{2, 1}), kNoObject);
}

TEST_F(ChartFiles, AWorkspaceOpensAfterItsFolderHasMoved) {
    const std::string folder = "work/" + std::string(100, 'w');
    SaveAs(folder + "/one.lu");
    app.NewChart(TemplateKind::Org);
    SaveAs(folder + "/a second chart with a name that is too long.lu");
    SaveAs(folder + "/both.luw", Cmd::SaveWorkspace);
    app.Command(Cmd::CloseAll);
    // The workspace was written with the charts under their old folder, so they can be found only
    // by their place beside it. The target must not exist yet, and Path creates only what lies
    // above it.
    std::filesystem::rename(Path(folder), Path("moved"));

    Open(Path("moved/both.luw"));
    ASSERT_EQ(OpenCharts().size(), 2U);
    EXPECT_EQ(app.Chart().szPath, Path("moved/one.lu"));
    EXPECT_TRUE(IsZoomed(app.View()));
    EXPECT_TRUE(IsWindowVisible(app.ViewState().hwndChartPalette));
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::CloseAll);
    Bytes cut = *ReadFileContents(Path("moved/both.luw"));
    // Takes bytes from the end only, so the loader has one chart open before it meets the damage.
    // That chart stays open; the second does not appear.
    cut.resize(cut.size() - 5);
    ASSERT_EQ(ReplaceFileContents(Path("moved/both.luw"), cut), FileError::None);
    Open(Path("moved/both.luw"));
    EXPECT_EQ(Dismiss(), kDamaged);
    EXPECT_FALSE(app.Dialog());
    EXPECT_EQ(OpenCharts().size(), 1U);
}

TEST_F(ChartFiles, AnOldChartsChainOfSegmentsBecomesOneLine) {
    Chart& chart = app.Chart();
    const POINT from = app.Points(line).front();
    const POINT to = app.Points(line).back();
    ChartObject& last = AllocChartObject(chart);
    ChartObject& first = app.Object(line);
    first.line.lineKind = first.line.routeKind = Route::VerticalBus;
    // Without stored points, each segment is described by its two ends alone, which are set below.
    first.line.lpPoints.clear();
    // Copied before the ends are changed, so the last segment inherits the line's end point and
    // the shape it ends at.
    last.Fields() = first.Fields();
    // Both segments meet at one point straight below or above the start, halfway down: the first
    // ends there and the last begins there.
    first.line.ptEnd = last.line.ptStart = {from.x, (from.y + to.y) / 2};
    first.idEnd = kNoObject;
    // The start of the last segment names the first segment where a shape would normally stand.
    // This is what links the chain.
    last.idStart = line;
    AddChartObject(chart, last);
    const ObjectId merged = last.nId;
    Bytes file = *EncodeChartFile(chart, FileKind::Chart, "old.lu", {});
    // Byte 13 of the header, after its three bytes of tag and length, makes the loader treat the
    // file as an old chart and join the segments.
    file[3 + 13] = '0';
    ASSERT_EQ(ReplaceFileContents(Path("old.lu"), file), FileError::None);

    Open(Path("old.lu"));
    // Two shapes and two segments went in; the segments have become one. The last segment's id
    // survives, and it takes over the first one's start, with the shape's own reference turned to
    // it as well.
    EXPECT_EQ(app.Chart().nObjects, 3);
    EXPECT_EQ(app.Object(merged).idStart, start);
    EXPECT_EQ(app.Object(start).idEnd, merged);
    EXPECT_EQ(app.Points(merged).front(), from);
    EXPECT_EQ(app.Points(merged).back(), to);
}

TEST_F(ChartFiles, AnOldChartsChainThatRunsInACircleStillOpens) {
    Chart& chart = app.Chart();
    ChartObject& circling = app.Object(line);
    circling.line.lineKind = circling.line.routeKind = Route::VerticalBus;
    circling.line.lpPoints.clear();
    // The newest comes first, and leads into the circle of the other two.
    ChartObject& other = AllocChartObject(chart);
    ChartObject& lead = AllocChartObject(chart);
    for (ChartObject* segment : {&other, &lead}) {
        segment->Fields() = circling.Fields();
        AddChartObject(chart, *segment);
    }
    const ObjectId leadId = lead.nId;
    // Following the starts goes from lead to circling, to other and back to circling, so it
    // reaches no shape. The loader has to notice this or it would not end.
    lead.idStart = circling.nId;
    circling.idStart = other.nId;
    other.idStart = circling.nId;
    Bytes file = *EncodeChartFile(chart, FileKind::Chart, "circle.lu", {});
    file[3 + 13] = '0';
    ASSERT_EQ(ReplaceFileContents(Path("circle.lu"), file), FileError::None);

    Open(Path("circle.lu"));
    // Of two shapes and three segments, the shapes and the leading line are left.
    EXPECT_EQ(app.Chart().nObjects, 3);
    EXPECT_TRUE(app.Object(leadId).IsLine());
}

TEST_F(ChartFiles, AMetafileShowsTheChart) {
    // A colour that can be recognised both in a drawn pixel and in the converted text.
    app.Object(end).shape.style.fill1 = RGB(255, 0, 0);
    const RECT all = Inflated(UniteObjectBounds(app.Chart(), false), 80, 80);
    const std::string path = SaveAs("chart.wmf");
    const Bytes file = *ReadFileContents(path);
    EXPECT_EQ(app.Chart().szPath, "CHART1");

    // The header's last word is the exclusive or of those before it, so taking in all its words
    // must give 0.
    WORD checksum = 0;
    for (std::size_t offset = 0; offset < kPlaceableHeaderSize; offset += 2)
        checksum ^= LoadLittleEndian<WORD>(file, offset);
    EXPECT_EQ(checksum, 0);
    EXPECT_NEAR(LoadLittleEndian<WORD>(file, 10), all.Width(), 5);
    EXPECT_NEAR(LoadLittleEndian<WORD>(file, 12), all.Height(), 5);
    ASSERT_GT(std::abs(all.Width() - all.Height()), 20) << "a picture as wide as it is high tells nothing apart";
    EXPECT_EQ(LoadLittleEndian<DWORD>(file, 6), 0U) << "the box starts at 0, 0";
    EXPECT_EQ(LoadLittleEndian<WORD>(file, 14), 320);
    // The metafile maps the picture's rectangle, from its own corner, onto the box.
    ASSERT_GT(std::abs(all.left - all.top), 20) << "a corner as far across as down tells nothing apart";
    const auto parsed = ParseMetaFile(ByteView(file).subspan(kPlaceableHeaderSize));
    ASSERT_TRUE(parsed);
    std::vector<std::pair<WORD, POINT>> mapping;
    // Metafile arguments are stored last first, so y is parameter 0 and x is parameter 1.
    for (const METARECORD& record : parsed->records)
        if (record.rdFunction == META_SETWINDOWORG || record.rdFunction == META_SETWINDOWEXT)
            mapping.push_back({record.rdFunction, {record.Signed(1), record.Signed(0)}});
    ASSERT_EQ(mapping.size(), 2U);
    EXPECT_EQ(mapping[0].first, META_SETWINDOWORG);
    EXPECT_NEAR(mapping[0].second.x, all.left, 5);
    EXPECT_NEAR(mapping[0].second.y, all.top, 5);
    EXPECT_EQ(mapping[1].second, (POINT{LoadLittleEndian<WORD>(file, 10), LoadLittleEndian<WORD>(file, 12)}));

    // As many pixels as the picture has chart units, so chart distances can be used as pixels. It
    // is declared before the DC and therefore outlives it.
    const OwnedBitmap bitmap(CreateBitmap(all.Width(), all.Height(), 1, 32));
    const MemoryDC dc(bitmap.Get());
    ASSERT_TRUE(PlayMetafilePicture(dc, {.bytes = file}, RectAt({}, all.Size())));
    // The picture is drawn from the bitmap's own corner, so the corner of its rectangle is taken
    // off the shape's place in the chart.
    const POINT centre = app.Centre(end) - all.TopLeft();
    EXPECT_EQ(GetPixel(dc, centre.x, centre.y), RGB(255, 0, 0));

    // Another reader sees both shapes, the label and the connector.
    const std::string svg = OutputOf("wmf2svg --inline '" + path + "'").value_or("");
    for (const char* part : {"<polygon", "fill:red", ">b</text>", "<polyline"}) EXPECT_THAT(svg, HasSubstr(part));
}

TEST_F(ChartFiles, AMetafileOfAnEmptyChartIsTheMarginAroundTheOrigin) {
    app.NewChart(TemplateKind::Flow);
    ASSERT_EQ(app.Chart().nObjects, 0);
    const Bytes file = *ReadFileContents(SaveAs("empty.wmf"));
    ASSERT_GT(file.size(), 22U + 18U);
    // With nothing to enclose, the box is the margin of 80 on each side: 160 by 160. The two 160s
    // cancel in the checksum, which leaves 0x5711 ^ 0x140 = 0x5651.
    const StoredBytes placeable = RecordBytes(22, {
                                                      {0, Raw({0xD7, 0xCD, 0xC6, 0x9A})}, // key
                                                      {10, Words(160, 160)}, // right and bottom; left and top are 0
                                                      {14, U16(320)},        // units per inch
                                                      {20, U16(0x5651)},     // 0xCDD7 ^ 0x9AC6 ^ 160 ^ 160 ^ 320
                                                  });
    EXPECT_TRUE(SameBytes(ByteView(file).first(22), placeable));
    // Then the metafile itself: in memory, 9 header words, version 3.0, and as many words as the file holds.
    const StoredBytes standard = Joined({U16(1), U16(9), U16(0x300), U32((file.size() - 22) / 2)});
    EXPECT_TRUE(SameBytes(ByteView(file).subspan(22, standard.size()), standard));
    // Its first records set the mapping onto (-80, -80)-(80, 80), a white opaque background, copying pens, alternate
    // filling and black text: each its size in words, its function and its arguments, last first.
    const StoredBytes setup = Joined({
        Joined({U32(4), U16(META_SETMAPMODE), U16(MM_ANISOTROPIC)}),
        Joined({U32(5), U16(META_SETWINDOWORG), Words(-80, -80)}),
        Joined({U32(5), U16(META_SETWINDOWEXT), Words(160, 160)}),
        Joined({U32(5), U16(META_SETBKCOLOR), U32(0xFFFFFF)}),
        Joined({U32(4), U16(META_SETBKMODE), U16(OPAQUE)}),
        Joined({U32(4), U16(META_SETROP2), U16(R2_COPYPEN)}),
        Joined({U32(4), U16(META_SETPOLYFILLMODE), U16(ALTERNATE)}),
        Joined({U32(5), U16(META_SETTEXTCOLOR), U32(0)}),
    });
    // The records start after 22 bytes of placeable header and 18 of standard header. A record's
    // size counts two words for itself, one for the function and then the arguments, so one
    // argument gives 4 and two give 5.
    EXPECT_TRUE(SameBytes(ByteView(file).subspan(22 + 18, setup.size()), setup));
}

TEST_F(ChartFiles, AFailedExportLeavesTheFileThatWasThere) {
    // Has a folder to itself, so that one entry at the end means no temporary file was left beside
    // it.
    const std::string path = Path("exports/in use");
    ASSERT_EQ(ReplaceFileContents(path, Bytes{1, 2, 3}), FileError::None);
    const File user(path, FileAccess::Read, FileShare::DenyWrite);
    // Called directly, since what matters is the failure they return.
    for (auto* exporter : {&ExportWmf, &ExportQs3}) EXPECT_TRUE(exporter(app.Chart(), path).Failed());
    EXPECT_EQ(ReadFileContents(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(Path("exports"))), 1) << "a temporary is left";
}

TEST_F(ChartFiles, TheSiblingExportParsesToItsEndAndLeavesTheChartAlone) {
    // Changes the definition in the chart's table before the save and the description, so both
    // already include it and any later difference comes from the export.
    FindShapeDef(GetChartShapeDefTable(app.Chart()), app.Object(start).shape.key)->flags.Set(ShapeFlag::Sheen);
    const std::string own = SaveAs("own.lu");
    const std::string before = app.Describe();
    const Bytes file = *ReadFileContents(SaveAs("chart.qs3"));
    EXPECT_EQ(app.Chart().szPath, own);
    EXPECT_TRUE(IsLocked(own));
    EXPECT_EQ(app.Describe(), before);
    // The plain definition that the export needs for the sheen is added to the output only, not to
    // the chart's own table.
    EXPECT_EQ(GetChartShapeDefTable(app.Chart()).entries.size(), 2U);

    std::map<int, std::vector<ByteView>> records;
    ByteReader reader(file);
    while (reader.Remaining() > 0) {
        const int tag = reader.U8();
        // Each record is a tag byte, a two-byte length and that many bytes. The views point into
        // file, which has to outlive them.
        records[tag].push_back(reader.Take(reader.U16()));
    }
    ASSERT_TRUE(reader.Ok());
    // A tag that does not occur makes at() throw, so this checks that each kind is present as well
    // as its size.
    for (const auto& [tag, size] : {std::pair{0, 24}, {1, 1882}, {2, 251}, {44, 28}, {35, 15}, {36, 139}, {5, 202}})
        for (const ByteView record : records.at(tag)) EXPECT_EQ(int(record.size()), size) << tag;
    ASSERT_EQ(records[5].size(), 10U);
    EXPECT_EQ(records[67].size(), 10U);
    // The count kept in the chart's record must agree with the ten records of tag 5.
    EXPECT_EQ(LoadLittleEndian<WORD>(records[2][0], 164), 10);
    EXPECT_EQ(records[36].size(), 3U) << "the shape with a sheen gets a plain definition";
    const ByteView exportedLine = records[5].back();
    // The line refers to the shape at its end by serial number, not by the id used inside the
    // program.
    EXPECT_EQ(LoadLittleEndian<DWORD>(exportedLine, 78), app.Object(end).dwSerial);
    EXPECT_EQ(LoadLittleEndian<WORD>(exportedLine, 76), WORD(ConnectionSide::Bottom));
    EXPECT_EQ(LoadLittleEndian<WORD>(exportedLine, 90), records[7].size());
}

TEST_F(ChartFiles, TheSiblingExportThinsLongLines) {
    ChartObject& object = app.Object(line);
    object.line.lineKind = object.line.routeKind = Route::FreeCurve;
    const auto simplified = [&](int count, Flags<CurveFlag> flags) {
        object.line.curveFlags = flags;
        object.line.lpPoints.clear();
        // Points step 30 across and jump between 0 and 9000, so none lies on the line between its
        // neighbours. Thinning has to go by number and cannot rely on points that add nothing.
        for (int i = 0; i < count; ++i) object.line.lpPoints.push_back({i * 30, i % 2 * 9000});
        const std::size_t result = SimplifyLine(object).points.size();
        // The points left in the object are counted too: the thinning works on a copy and must not
        // alter the chart.
        EXPECT_EQ(std::ssize(object.line.lpPoints), count);
        return result;
    };
    EXPECT_EQ(simplified(81, {}), 75U);
    // 10 and 400 points are both whole Bezier curves, 3 * 3 + 1 and 3 * 133 + 1.
    EXPECT_LE(simplified(10, CurveFlag::BezierPoints), 80U);
    EXPECT_LE(simplified(400, CurveFlag::BezierPoints), 80U);
}

TEST_F(ChartFiles, ALinkCreatesItsTargetAndFindsItAfterAMove) {
    constexpr int kPathField = 202;
    // Saved first, so the chart has a folder and the bare name "source" can be recognised as the
    // chart itself. The link dialog stays open after that refusal.
    SaveAs("tree/a/source.lu");
    app.Select({start});
    app.Command(Cmd::Link);
    app.Fill(kPathField, "source");
    app.ClickButton(IDOK);
    EXPECT_EQ(Dismiss(), "You cannot link a chart to itself.");
    // No such file exists yet. Accepting creates it with the extension added and makes the new
    // chart the active one.
    app.Fill(kPathField, Path("tree/b/Target"));
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Chart().szPath, Path("tree/b/Target.lu"));
    app.Command(Cmd::CloseAll);
    // Only the source asks, because setting the link changed it. Yes is needed for the link to
    // reach the file.
    EXPECT_EQ(Dismiss(IDYES), "Save changes in 'source.lu'?");

    // Both folders move together, so the target's old full path is gone while its place relative
    // to the source stays the same.
    std::filesystem::rename(Path("tree"), Path("moved tree"));
    Open(Path("moved tree/a/source.lu"));
    DoubleClick(start);
    EXPECT_EQ(app.Chart().szPath, Path("moved tree/b/Target.lu"));

    app.Command(Cmd::Close);
    // Following a link leaves the source unmodified. Answering No to the question below removes
    // the link, and that does count as a change.
    EXPECT_FALSE(app.Chart().fModified);
    RemoveFile(Path("moved tree/b/Target.lu"));
    DoubleClick(start);
    EXPECT_THAT(Dismiss(IDNO), HasSubstr("Cannot find linked chart"));
    EXPECT_FALSE(app.Object(start).shape.linkPath);
    EXPECT_TRUE(app.Chart().fModified);
}

TEST_F(ChartFiles, ALaunchRunsInItsFolderWithTheTextAsOneArgument) {
    constexpr int kCommandField = 221, kSetLaunch = 225, kShapeText = 231;
    const std::string script = Path("my tools/note");
    // Prints each argument in brackets, then renames the finished file. The name the test waits
    // for thus appears only with its full contents.
    const std::string_view text = "#!/bin/sh\nprintf '[%s]' \"$@\" > part && mv part arguments\n";
    ASSERT_EQ(ReplaceFileContents(script, BytesOf(text)), FileError::None);
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The shape has a link as well as a launch, and the double click with Ctrl held must run the
    // launch.
    app.Object(start).shape.linkPath = "/nowhere.lu";
    SaveAs("launching.lu");

    app.Select({start});
    app.Command(Cmd::Launch);
    const std::string itself = GetPathTail(ProgramPath());
    app.Fill(kCommandField, ProgramPath());
    app.ClickButton(IDOK);
    EXPECT_EQ(Dismiss(), "You cannot launch " + itself + " from " + itself + ".");
    // The quotes keep the space in the folder name from splitting the command; "first" is an
    // argument of its own.
    app.Fill(kCommandField, '"' + script + "\" first");
    app.ClickButton(kSetLaunch);
    app.ClickButton(kShapeText);
    app.ClickButton(IDOK);
    EXPECT_TRUE(app.Chart().fModified) << "closing would lose the launch";
    app.Select({});
    app.Hold("Ctrl");
    app.DoubleClick(app.View(), app.Pixel(app.Centre(start)));

    const std::string output = Path("my tools/arguments");
    // The script runs on its own time, so this waits up to 500 times 10 ms, about five seconds,
    // and stops as soon as the file is there.
    for (int wait = 0; wait < 500 && !FileExists(output); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shape's text follows the typed argument as a single one, prefixed with /T, in spite of
    // its semicolon and space. Finding the file beside the script shows that it ran in its own
    // folder.
    EXPECT_EQ(TextOf(ReadFileContents(output).value_or(Bytes())), "[first][/Ta; b]");
}

TEST_F(ChartFiles, RelativeLaunchesAndLinksAreReadFromTheChartsFolderNeverFromTheCurrentOne) {
    const auto plant = [&](const std::string& name, const std::string& mark) {
        const std::string script = Path(name);
        EXPECT_EQ(ReplaceFileContents(script, BytesOf("#!/bin/sh\ntouch '" + Path(mark) + "'\n")), FileError::None);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    };
    // The same relative command, ../tools/note, reaches the first script from the chart's folder
    // and the second from the current folder. The mark each leaves tells which one ran.
    plant("relative/tools/note", "relative/ran from the chart");
    plant("current/tools/note", "relative/ran from the current folder");
    const std::filesystem::path current = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back even when an assertion
    // ends the test early.
    const ScopeExit restore([&] { std::filesystem::current_path(current); });
    // Where the program was started; the file dialogs go elsewhere, but opening a chart from the command line does not.
    const auto startedIn = [&] { std::filesystem::current_path(GetPathDirectory(Path("current/here/x"), true)); };

    startedIn();
    app.Object(start).shape.launchCommand = "../tools/note";
    DoubleClick(start);
    // The current folder does hold a script under that relative name, so the refusal shows it was
    // not looked at.
    EXPECT_EQ(Dismiss(), "Cannot locate ../tools/note to launch.") << "a chart never saved has no folder";
    const std::string chart = SaveAs("relative/charts/launching.lu");
    // Saving went through a file dialog, which changes the current folder, so the start folder is
    // set again.
    startedIn();
    DoubleClick(start);
    for (int wait = 0; wait < 500 && !FileExists(Path("relative/ran from the chart")); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(FileExists(Path("relative/ran from the chart")));
    // Checked only after the right script has left its mark, so that a launch has had time to
    // happen.
    EXPECT_FALSE(FileExists(Path("relative/ran from the current folder")));

    for (const char* copy : {"relative/linked/target.lu", "current/linked/target.lu"})
        std::filesystem::copy_file(chart, Path(copy));
    // A copy of the chart waits at this relative place under each of the two folders, so the path
    // of the opened chart shows which folder the link was read from.
    app.Object(end).shape.linkPath = "../linked/target.lu";
    DoubleClick(end);
    EXPECT_EQ(app.Chart().szPath, Path("relative/linked/target.lu"));
}

} // namespace
} // namespace test
