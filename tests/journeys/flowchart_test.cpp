// The first flowchart, from the gallery to the saved file.
#include "chart/model/active_chart.h"
#include "chart/tools/tool_mode.h"
#include "main/scratch.h"
#include "platform/base/rect.h"
#include "platform/windows/file_dialog.h"
#include "support/app.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace test {
namespace {

using namespace luma;

// The midpoint is taken in whole units and y is the rectangle's bottom itself. The first journey
// compares it exactly with the point where a connector leaves a shape downwards.
POINT BottomCentre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, rect.bottom};
}

/// The tag and the length of each record of a chart file.
std::vector<std::pair<int, int>> Records(const std::string& path) {
    // Binary mode keeps the bytes as stored; translated line ends would shift the place of each
    // later tag and length.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::pair<int, int>> records;
    // The stream is tested after the tag is read, so the loop ends when no further tag can be read
    // and an empty file gives no records.
    for (int tag = file.get(); file; tag = file.get()) {
        constexpr int kLongMetafile = 74;
        int length = 0;
        // The length follows the tag with its lowest byte first, in two bytes, or four for a long
        // metafile. The bytes 0x21 and 0x07 give 0x21 + 0x700 = 1825.
        for (int byte = 0; byte < (tag == kLongMetafile ? 4 : 2); ++byte) length |= file.get() << 8 * byte;
        records.emplace_back(tag, length);
        // Passing over the contents puts the next read on the following tag; the length counts
        // neither the tag nor its own bytes.
        file.ignore(length);
    }
    return records;
}

TEST(Flowchart, IsDrawnSavedAndOpenedAgain) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId start = app.DropShape("Terminator", Cell{2, 1});
    app.Label(start, "Début");
    const ObjectId work = app.DropShape("Process", Cell{2, 3});
    app.Label(work, "Plan");
    const ObjectId check = app.DropShape("Decision", Cell{2, 5});
    app.Label(check, "Done?");
    const ObjectId first = app.Connect(start, work);
    const ObjectId second = app.Connect(work, check);
    EXPECT_EQ(app.Centre(work), app.Centre(Cell{2, 3}));
    EXPECT_EQ(app.Text(start), "Début");
    EXPECT_EQ(app.Points(second).front(), BottomCentre(app.Bounds(work)));
    const std::string drawn = app.Describe();
    // The selection is emptied before this capture and again before the last one, so both pictures
    // are taken with nothing selected.
    const Picture picture = (app.Select({}), app.Capture(app.View()));

    app.Drag(work, Cell{5, 3});
    EXPECT_EQ(app.Centre(work), app.Centre(Cell{5, 3}));
    // PtInRect leaves out the right and bottom edges, so the bounds are widened by 2 to accept an
    // end that lies on the outline.
    EXPECT_TRUE(PtInRect(Inflated(app.Bounds(work), 2, 2), app.Points(first).back()));
    EXPECT_TRUE(PtInRect(Inflated(app.Bounds(work), 2, 2), app.Points(second).front()));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), drawn);

    const std::string path = ScratchPath("My Charts/Été plan.lu");
    std::filesystem::create_directories(ScratchPath("My Charts"));
    // The operator holds a reference to path, which must outlive it. It is set before the menu
    // opens the dialog, and File Open at the end is answered with the same name.
    SetFileDialogOperator([&path](FileDialog& dialog) {
        dialog.SetFileName(path);
        dialog.Accept();
    });
    app.ChooseMenu({"File", "Save As"});
    EXPECT_EQ(GetWindowText(app.View()), "Été plan.lu");
    app.Command(Cmd::Close);
    // With no chart left active, the description compared at the end has to come from the file.
    EXPECT_EQ(alpchartActive, nullptr);

    const auto records = Records(path);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front(), std::pair(0, 29));
    EXPECT_THAT(records, testing::IsSupersetOf({std::pair(1, 1825), std::pair(2, 299)}));
    // One record for each object: three shapes and two connectors.
    EXPECT_EQ(std::ranges::count(records, std::pair(5, 245)), 5);

    app.ChooseMenu({"File", "Open"});
    EXPECT_EQ(app.Describe(), drawn);
    app.Select({});
    EXPECT_EQ(app.Capture(app.View()), picture);
}

TEST(Flowchart, AShapeThatDropsIntoThePlaceOfTheOneUnderItTakesAllItsLinesAlong) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId first = app.DropShape("Terminator", Cell{2, 1});
    const ObjectId last = app.DropShape("Decision", Cell{2, 5});
    const ObjectId lower = app.DropShape("Process", Cell{2, 3});
    const ObjectId upper = app.DropShape("Process", Cell{2, 3});
    ASSERT_EQ(app.Object(upper).shape.bDepth, 1);
    // Each shape shows a corner from under or over the other, which is where the pointer takes them.
    const POINT lowerCorner{app.Bounds(lower).left + 8, app.Bounds(lower).top + 8};
    const POINT upperCorner = app.Bounds(upper).BottomRight() - POINT{8, 8};
    // Returns the id at the head of the object list, where the line just drawn is found.
    const auto connect = [&](POINT from, POINT to) {
        app.Drag(app.View(), app.Pixel(from), app.Pixel(to));
        return app.Chart().lpObjects->nId;
    };
    app.Run([&] { SetToolMode(app.View(), ToolMode::Draw); });
    const ObjectId in = connect(app.Centre(first), upperCorner);
    const ObjectId out = connect(upperCorner, app.Centre(last));
    // Both processes share one place, so this makes sure that the lines took hold of the upper one
    // before anything is moved.
    ASSERT_EQ(app.Object(in).idEnd, upper);
    ASSERT_EQ(app.Object(out).idStart, upper);
    const RECT stacked = app.Bounds(upper);
    const POINT inEnd = app.Points(in).back(), outStart = app.Points(out).front();

    app.DragPoint(lowerCorner, app.Centre(Cell{5, 3}));
    ASSERT_EQ(app.Object(upper).shape.bDepth, 0);
    // How far the upper shape moved when it lost the one under it. Both line ends must shift by
    // exactly this much, not merely stay near the shape.
    const POINT dropped = app.Bounds(upper).TopLeft() - stacked.TopLeft();
    EXPECT_EQ(app.Points(in).back(), inEnd + dropped);
    EXPECT_EQ(app.Points(out).front(), outStart + dropped);
    EXPECT_TRUE(app.LooksClean());
}

} // namespace
} // namespace test
