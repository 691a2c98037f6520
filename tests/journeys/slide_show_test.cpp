// The Chart Sorter and the slide show that follows its order.
#include "chart/view/window_list.h"
#include "platform/windows/controls.h"
#include "platform/windows/dialog.h"
#include "shell/util/geometry.h"
#include "support/app.h"

using namespace platform;

namespace test {
namespace {

using namespace luma;

// Opens three charts that differ in page colour, and reads pixels from the full-screen window to
// tell which one is showing. The fixture makes them in the order of kPages, so the last is active
// when a test begins. A test opens the show, sends keys or mouse input to it, and compares
// captures or looks at the main window and the active chart afterwards.
constexpr COLORREF kPages[] = {RGB(255, 200, 200), RGB(200, 255, 200), RGB(200, 200, 255)};
constexpr int kChartList = 100;

class SlideShow : public testing::Test {
protected:
    SlideShow() {
        for (const COLORREF page : kPages) {
            app.NewChart(page == kPages[1] ? TemplateKind::Org : TemplateKind::Freestyle);
            app.Chart().settings.crPage = page;
        }
    }
    // Null while no show is open, which is how a test sees that Esc has closed it.
    static HWND Show() { return FindWindow("Presentation Window", ""); }
    COLORREF Slide() { return app.Capture(Show()).At({900, 900}); }
    // Leaves the button down so that a caller can press Esc in the middle of the drag; the caller
    // has to release it.
    void DragItem(int from, int to) {
        const HWND list = app.Control(kChartList);
        app.MouseDown(list, RectCenter(ListItemRect(list, from)));
        app.MouseMove(list, RectCenter(ListItemRect(list, to)));
    }

    App app;
};

TEST_F(SlideShow, FollowsTheOrderDraggedInTheSorter) {
    app.Command(Cmd::ChartSorter);
    DragItem(0, 2);
    app.Press("Esc"); // ends the drag, not the dialog
    app.MouseUp();
    DragItem(2, 0);
    app.MouseUp();
    // Item 3 is one past the last. The order 0, 1, 2 became 2, 0, 1 with the drag before and
    // becomes 2, 1, 0 here; the cancelled drag adds nothing.
    DragItem(1, 3);
    app.MouseUp();
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Chart().settings.crPage, kPages[0]) << "the selected chart is activated";

    app.Press("Ctrl+W");
    EXPECT_FALSE(IsWindowVisible(app.MainWindow()));
    EXPECT_EQ(Slide(), kPages[2]);
    app.Press("Right");
    EXPECT_EQ(Slide(), kPages[1]);
    app.Press("PgDown");
    EXPECT_EQ(Slide(), kPages[0]);
    // From the last slide a left click goes back one, and the right click below goes forward
    // again.
    app.Click(Show(), {300, 300});
    EXPECT_EQ(Slide(), kPages[1]);
    app.Click(Show(), {300, 300}, MouseButton::Right);
    EXPECT_EQ(Slide(), kPages[0]);
    app.Press("Esc");
    EXPECT_FALSE(Show());
    EXPECT_TRUE(IsWindowVisible(app.MainWindow()));
    EXPECT_TRUE(IsWindowVisible(app.ViewState().hwndChartPalette));
}

TEST_F(SlideShow, ScribblesStayUntilDeleteAndACharacterAsksToLeave) {
    const ObjectId shape = app.DropShape("Rectangle", POINT{640, 640});
    app.Command(Cmd::FullScreen);
    const Picture clean = app.Capture(Show());
    EXPECT_EQ(clean.At({192, 192}), app.Object(shape).shape.style.fill1);
    app.Drag(Show(), {400, 400}, {600, 400});
    EXPECT_EQ(app.Capture(Show()).At({500, 400}), RGB(255, 0, 0));
    app.Press("Del");
    // Comparing whole pictures shows that the scribble is gone and that the shape beneath is
    // untouched.
    EXPECT_EQ(app.Capture(Show()), clean);

    app.Press("Backspace");
    EXPECT_EQ(app.MessageText(), "Exit presentation?");
    app.ClickButton(IDNO);
    EXPECT_EQ(Slide(), kPages[1]);
    app.Type("q");
    app.ClickButton(IDYES);
    EXPECT_EQ(app.Chart().settings.crPage, kPages[1]) << "the chart shown last is the active one";
}

TEST_F(SlideShow, AChartMadeOnALargerScreenShrinksAndOneWithoutAScreenTakesThisOne) {
    const ObjectId shape = app.DropShape("Rectangle", POINT{640, 640});
    const COLORREF fill = app.Object(shape).shape.style.fill1;
    ChartSettings& settings = app.Chart().settings;
    app.Command(Cmd::FullScreen);
    const Picture made = app.Capture(Show());
    app.Press("Esc");
    EXPECT_EQ(made.At({192, 192}), fill);

    settings.nScreenCx = settings.nScreenCy = 0;
    app.Command(Cmd::FullScreen);
    EXPECT_EQ(app.Capture(Show()), made);
    app.Press("Esc");

    // Twice the screen each way halves the drawing, so the shape's pixel moves from 192 to 96 and
    // 192 shows bare page.
    settings.nScreenCx = 2 * made.width;
    settings.nScreenCy = 2 * made.height;
    app.Command(Cmd::FullScreen);
    const Picture halved = app.Capture(Show());
    EXPECT_EQ(halved.At({96, 96}), fill);
    EXPECT_EQ(halved.At({192, 192}), kPages[2]);
    app.Press("Esc");
}

} // namespace
} // namespace test
