// The chart window: zooming, scrolling, and several charts at once.
#include "chart/model/active_chart.h"
#include "chart/select/hit_test.h"
#include "chart/view/mapping.h"
#include "chart/view/new_chart.h"
#include "chart/view/pane.h"
#include "chart/view/zoom.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "platform/windows/scroll_bar.h"
#include "support/app.h"
#include "text/model/font_table.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::ElementsAre;

// The intersection equals the rectangle only when no part of it is cut off, so a shape that is
// half scrolled out of the window counts as not shown.
bool Shows(const App& app, const RECT& rect) {
    return IntersectRect(GetPaneVisibleRect(app.View(), true, true), rect) == rect;
}

TEST(ChartView, OpensMaximizedAndZooms) {
    App app;
    app.NewChart(TemplateKind::Flow);
    EXPECT_EQ(GetWindowText(app.View()), "CHART1");
    EXPECT_TRUE(IsZoomed(app.View()));
    const ObjectId shape = app.DropShape("Process", Cell{6, 6});

    app.Command(Cmd::Zoom50);
    // The clipboard tests give 320 units to the inch, so 640 units are two inches: 192 pixels at
    // 96 to the inch, and 96 at half size. Taking the difference of two mapped points cancels the
    // scroll position and the pane's origin.
    EXPECT_EQ(app.Pixel({640, 0}).x - app.Pixel({0, 0}).x, 96);
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::ViewPage);
    const ChartSettings& settings = app.Chart().settings;
    const SIZE visible = GetPaneVisibleRect(app.View(), true, true).Size();
    // The page's height is what limits this fit, so it matches the visible height within a few
    // units, while the maximized window has width to spare.
    EXPECT_NEAR(visible.cy, settings.nPrintCy, 10);
    EXPECT_GT(visible.cx, settings.nPrintCx);

    app.Command(Cmd::AreaZoom);
    const RECT area = Inflated(app.Bounds(shape), 200, 200);
    // The corners are chart units mapped to pixels at the zoom still in force, before the drag
    // changes it. The 200 units of margin keep the shape whole in the enlarged view.
    app.Drag(app.View(), app.Pixel(area.TopLeft()), app.Pixel(area.BottomRight()));
    EXPECT_LT(app.Chart().nZoomExtX, 100);
    EXPECT_TRUE(Shows(app, app.Bounds(shape)));
    EXPECT_TRUE(app.LooksClean());
}

TEST(ChartView, FitsAShapeOnTheCutLastPageLikeAWholePage) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    // The bounds are set directly, which puts a shape of 200 by 200 units far from the chart's
    // origin without dragging it there.
    app.Run([&] { app.Object(shape).rcBounds = {31700, 31700, 31900, 31900}; });
    app.Command(Cmd::ViewPage);
    const int pageExtent = app.Chart().nZoomExtX;

    app.Command(Cmd::ViewUsedPages);

    // ViewPage has already left the extent that is expected below, so that check alone would pass
    // if the second command did nothing. The mode proves that it ran.
    EXPECT_EQ(app.Chart().bZoomMode, ZoomMode::FitUsedPages);
    EXPECT_EQ(app.Chart().nZoomExtX, pageExtent);
}

TEST(ChartView, ScrollsByKeysBarsAndWheelWithoutDebris) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId shape = app.DropShape("Process", Cell{4, 7});
    app.Select({shape});
    // Scroll positions count steps of 40 units, so this is the number of steps that fit in the
    // visible height. It is measured before the zoom changes.
    const int page = GetPaneVisibleRect(app.View(), true, true).Height() / 40;

    app.Press("PgDown");
    EXPECT_EQ(app.Chart().nScrollY, page);
    // This returns to the top, which the wheel check below relies on, since it expects a position
    // counted from zero.
    app.Press("PgUp");
    SendMessage(GetDlgItem(app.View(), kHorzScrollHost), WM_HSCROLL, SB_THUMBPOSITION, 7);
    app.Wheel(app.View(), {200, 200}, -2);
    // The thumb position 7 is a count of steps, so the left edge must show unit 7 * 40 = 280. The
    // pane's origin and its offset together give that edge.
    EXPECT_EQ(GetPaneOrigin(app.View()).x + GetPaneOffsetX(app.View()), 7 * 40);
    // A notch moves a fifth of a page, rounded down before it is doubled: a page of 53 steps gives
    // 10 a notch and 20 for two, where 2 * 53 / 5 would give 21.
    EXPECT_EQ(app.Chart().nScrollY, 2 * (page / 5));
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::Zoom200);
    app.Press("Ctrl+Home");
    // At 200 percent the top of the chart must not reach down to row 7. If the shape were visible
    // here, finding it after Ctrl+End would prove nothing.
    EXPECT_FALSE(Shows(app, app.Bounds(shape)));
    app.Press("Ctrl+End");
    EXPECT_TRUE(Shows(app, app.Bounds(shape)));
    EXPECT_TRUE(app.LooksClean());
}

// Where a step is a whole number of pixels the view keeps what it shows and paints the strip that comes into view;
// elsewhere it paints all. Either way the window must look as if it had been painted afresh.
void ScrollAtEveryZoom(TemplateKind kind, const char* shape) {
    struct Zoom {
        ZoomRequest request;
        int percent;
    };
    // The last two requests carry 0 as their percentage, so a failure message that reads "0 %"
    // comes from FitPage or ActualSize.
    const Zoom zooms[] = {{ZoomRequest::Percentage, 25}, {ZoomRequest::Percentage, 33},  {ZoomRequest::Percentage, 50},
                          {ZoomRequest::Percentage, 75}, {ZoomRequest::Percentage, 200}, {ZoomRequest::FitPage, 0},
                          {ZoomRequest::ActualSize, 0}};
    App app;
    app.NewChart(kind);
    const ObjectId first = app.DropShape(shape, Cell{2, 5});
    const ObjectId second = app.DropShape(shape, Cell{4, 7});
    app.Label(first, "First step");
    if (kind == TemplateKind::Flow) app.Connect(first, second);
    // A shape far off gives the chart pages enough to scroll at every zoom.
    app.DropShape(shape, Cell{40, 30});
    // The selection lasts through the whole loop, so whatever marks a selected shape is scrolled
    // along and checked for debris too.
    app.Select({second});
    for (const Zoom& zoom : zooms) {
        app.Run([&] { SetChartZoom(app.View(), zoom.request, zoom.percent); });
        // The steps cancel out and do not go above their start, so there is room for each move.
        // With a line of 1 and a page of 10 the positions are 1, 2, 12, 11, 1, 0.
        for (const int step : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP, SB_LINEUP}) {
            const POINT before{app.Chart().nScrollX, app.Chart().nScrollY};
            // The same step code goes to both directions, since the horizontal scroll codes share
            // their numbers with the vertical ones. The comparison below passes when either
            // position has changed.
            app.Run([&] { SendMessage(app.View(), WM_VSCROLL, step), SendMessage(app.View(), WM_HSCROLL, step); });
            EXPECT_NE(before, (POINT{app.Chart().nScrollX, app.Chart().nScrollY}));
            EXPECT_TRUE(app.LooksClean()) << zoom.percent << " %, step " << step;
        }
    }
}

TEST(ChartView, ScrollStepsAtEveryZoomLeaveNoDebris) {
    ScrollAtEveryZoom(TemplateKind::Flow, "Process");
}

TEST(ChartView, ScrollStepsAtEveryZoomLeaveNoDebrisBesideFrozenHeadings) {
    ScrollAtEveryZoom(TemplateKind::Comparison, "Full");
}

TEST(ChartView, FrozenHeadingsStayPutAndCanBeClicked) {
    App app;
    app.NewChart(TemplateKind::Comparison);
    // The pixel is worked out once, before scrolling. Mapping the cell again afterwards could give
    // another place, while the test needs the same spot on the screen.
    const POINT headingPixel = app.Pixel(app.Centre(Cell{1, 4}));
    app.Command(Cmd::TextTool);
    app.Click(app.View(), headingPixel);
    app.Type("Price");
    app.Press("Esc");
    ASSERT_EQ(app.Chart().nObjects, 1);
    // Clearing the selection keeps its marks out of the reference picture, and makes the selection
    // found after the later click the work of that click.
    app.Select({});
    const HWND headings = GetDlgItem(app.View(), kRowHeadingPane);
    const Picture before = app.Capture(headings);

    app.Press("Ctrl+PgDown");
    EXPECT_GT(app.Chart().nScrollX, 0);
    EXPECT_EQ(app.Capture(headings).At(headingPixel), before.At(headingPixel));
    app.Click(app.View(), headingPixel);
    // The heading is the chart's sole object and so has id 0. Clicking its old pixel after the
    // chart has scrolled must still find it.
    EXPECT_THAT(app.Selection(), ElementsAre(0));
    EXPECT_TRUE(app.LooksClean());
}

TEST(ChartView, AHeadingClickedAgainTakesItsRowWhichMovesOnlyUpAndDown) {
    App app;
    app.NewChart(TemplateKind::Comparison);
    const ObjectId mark = app.DropShape("Full", Cell{2, 4});
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel(app.Centre(Cell{1, 4})));
    app.Type("Price");
    app.Press("Esc");
    const ObjectId heading = app.Chart().lpObjects->nId;
    app.Select({heading});
    // The heading is already selected, so this is the second click, the one that extends the
    // selection to the mark in the same row.
    app.ClickPoint(app.Centre(heading));
    ASSERT_THAT(app.Selection(), ElementsAre(mark, heading));

    // The drag asks for one column to the right and two rows down, but only the rows count: the
    // mark goes from column 2, row 4 to column 2, row 6, and the heading follows to row 6.
    app.Drag(mark, Cell{3, 6});

    EXPECT_EQ(app.Centre(heading), app.Centre(Cell{1, 6}));
    EXPECT_EQ(app.Centre(mark), app.Centre(Cell{2, 6}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(ChartView, ThirtyChartsAreTheMostThatOpen) {
    App app;
    for (int count = 1; count <= 30; ++count) app.NewChart(TemplateKind::Block);
    EXPECT_EQ(GetWindowText(app.View()), "CHART30");

    app.NewChart(TemplateKind::Block);

    EXPECT_EQ(app.MessageText(),
              "You can only open a maximum of 30 charts at once.\nPlease close one or more charts and try again.");
    app.ClickButton(IDOK);
    // The refused chart must leave the thirtieth in front. The message is answered first, so that
    // the caption is read after the refusal is over.
    EXPECT_EQ(GetWindowText(app.View()), "CHART30");
}

TEST(ChartView, TheWindowMenuStepsBackAndForthThroughTheCharts) {
    App app;
    std::vector<HWND> views;
    for (int count = 0; count < 3; ++count) {
        app.NewChart(TemplateKind::Flow);
        views.push_back(app.View());
    }
    // The third chart is in front after the loop, so one step back gives the second. Two steps
    // forward then pass the third and wrap round to the first.
    SendMessage(app.View(), WM_SYSCOMMAND, SC_PREVWINDOW, 0);
    EXPECT_EQ(app.View(), views[1]);
    SendMessage(app.View(), WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    SendMessage(app.View(), WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
    EXPECT_EQ(app.View(), views[0]);
}

TEST(ChartView, ANewChartThatBorrowsFontsTakesItsTextFormatFromThem) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const HWND source = app.View();
    app.Run([&] { NewChartWindow(TemplateKind::Flow, "", source, false); });
    ASSERT_NE(app.View(), source);
    const Chart& chart = app.Chart();
    ASSERT_TRUE(chart.lpFontTable);
    // Without this, two empty face names would compare equal below and hide a format that was not
    // filled in.
    EXPECT_FALSE(chart.settings.tfDefault.face.empty());
    EXPECT_EQ(chart.settings.tfDefault.face, GetFontEntryFormat(*chart.lpFontTable, 0)->face);
}

TEST(ChartView, SwitchesBetweenChartsAndClosesThemWithoutLeaks) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const HWND first = app.View();
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    const auto openAndClose = [&] {
        app.NewChart(TemplateKind::Flow);
        // The second round expects CHART2 again, so closing a chart must free its number for the
        // next one.
        EXPECT_EQ(GetWindowText(app.View()), "CHART2");
        app.DropShape("Decision", Cell{1, 1});
        app.Command(Cmd::ArrangeAll);
        // With the windows arranged, the first chart is checked while the new one is in front, so
        // an inactive window must be painted properly too.
        EXPECT_TRUE(app.MatchesFullRepaint(first));
        app.Command(Cmd::NextChart);
        EXPECT_EQ(app.View(), first);
        EXPECT_THAT(app.Selection(), ElementsAre(shape));
        EXPECT_TRUE(app.LooksClean());
        // Going back brings CHART2 to the front again. Without this step, Close would act on the
        // first chart, which the rest of the test needs.
        app.Command(Cmd::PreviousChart);
        app.Command(Cmd::Close);
        app.ClickButton(IDNO);
        EXPECT_EQ(app.View(), first);
    };
    openAndClose();
    // The counts are taken after one full round, so handles that are created once and then kept do
    // not look like leaks. The second round must add none.
    const HandleCounts handles = app.Handles();
    openAndClose();
    EXPECT_EQ(app.Handles(), handles);
}

} // namespace
} // namespace test
