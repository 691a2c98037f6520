// Drawing lines with the mouse: connectors and their labels, curves, strokes and dividers.
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/select/marks.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "layout/connectors/connection_points.h"
#include "layout/connectors/curves.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/bars/status_line.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"
#include "support/app.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <set>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::SizeIs;

// Gives the tests below an app and mouse helpers that take chart units. The app starts without a
// chart being made here, so each test makes its own before it uses the helpers.
class Lines : public testing::Test {
protected:
    // The tool and the chart's placement mode are put in place before the view enters Draw mode,
    // so the mode starts with them. A chart must be open.
    void TakeTool(ManualTool tool) {
        app.Run([&] {
            gToolChoice.manual = tool;
            app.Chart().settings.placementMode = {Placement::Connectors, Placement::ManualTool};
            SetToolMode(app.View(), ToolMode::Draw);
        });
    }
    void MoveTo(POINT point) { app.MouseMove(app.View(), app.Pixel(point)); }
    void ClickAt(POINT point) { app.Click(app.View(), app.Pixel(point)); }
    // The head of the list is the object made last. With an empty chart there is nothing to refer
    // to, so callers first make an object or assert the count.
    ChartObject& Newest() { return *app.Chart().lpObjects; }

    App app;
};

TEST_F(Lines, AConnectorAndItsLabelFollowAShapeUntilUndo) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{2, 1}), to = app.DropShape("Decision", Cell{2, 5});
    const ObjectId line = app.Connect(from, to);
    app.Command(Cmd::TextTool);
    // 30 units beside the middle of the line is near enough for the text to become the line's
    // label, which the owner asserted below confirms.
    ClickAt(app.Centre(line) + POINT{30, 0});
    app.Type("yes");
    app.Press("Esc");
    const ObjectId label = Newest().nId;
    ASSERT_EQ(app.Object(label).shape.lpOwnerLine, &app.Object(line));
    const std::string before = app.Describe();

    app.Drag(to, Cell{6, 5});
    const std::vector<POINT> route = app.Points(line);
    // The target now stands in another column, so the straight line becomes one with two corners
    // between its ends.
    ASSERT_THAT(route, SizeIs(4));
    EXPECT_NEAR(route.back().y, app.Bounds(to).top, 3);
    // The label was set 30 units from the middle of the line and must keep about that distance
    // from the new middle.
    EXPECT_LE(PointDistance(app.Centre(label), app.Centre(line)), 40);
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Lines, AConnectorLeavesTheWayThePointerFirstWentAndArrivesTheWayItLastWent) {
    // Between boxes at (432, 160, 688, 320) and (1712, 1440, 1968, 1600). The first move out of the start decides
    // how the line leaves; each move of 160 units or more, and the move onto the target, how it arrives. Routes
    // clear a box by one pixel, 3 units, at its right and bottom.
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{2, 1}), to = app.DropShape("Process", Cell{6, 5});
    ASSERT_EQ(app.Bounds(from), (RECT{432, 160, 688, 320}));
    ASSERT_EQ(app.Bounds(to), (RECT{1712, 1440, 1968, 1600}));
    app.Run([&] { SetToolMode(app.View(), ToolMode::Draw); });
    // One drawing: the moves made with the button down, the kind expected after each, and the line
    // that results.
    struct Case {
        std::vector<POINT> moves;
        // One entry for each move. In these values bit 2 says that the line leaves upright and bit
        // 1 that it arrives upright: 0xA3 does both, 0xA2 leaves upright and arrives sideways,
        // 0xA1 the reverse, and 0xA0 neither.
        std::vector<ConnectorRouteKind> decided;
        ConnectorRouteKind kind;
        std::vector<POINT> route;
        // How many points the line keeps of its own. It is 0 where the route has one corner, which
        // follows from the ends and the kind.
        size_t stored;
    };
    const Case cases[] = {
        // Down, then across, then down onto the target: a crossbar midway between (323 + 1440) / 2.
        {{{600, 440}, {1000, 480}, {1400, 500}, {1840, 1520}},
         {0xA2, 0xA2, 0xA2, 0xA3},
         0x23,
         {{560, 320}, {560, 881}, {1840, 881}, {1840, 1440}},
         4},
        // The last move is across: in at the left side, a route of one corner, which is not stored.
        {{{600, 440}, {1000, 480}, {1400, 1500}, {1840, 1520}},
         {0xA2, 0xA2, 0xA3, 0xA2},
         0x22,
         {{560, 320}, {560, 1520}, {1712, 1520}},
         0},
        // Across first: it leaves at the side and arrives from above; a move of 200 both ways counts as upright.
        {{{800, 260}, {1200, 300}, {1400, 500}, {1840, 1520}},
         {0xA1, 0xA0, 0xA1, 0xA1},
         0x21,
         {{688, 240}, {1840, 240}, {1840, 1440}},
         0},
    };
    for (const Case& drawn : cases) {
        app.MouseDown(app.View(), app.Pixel(app.Centre(from)));
        std::vector<ConnectorRouteKind> decided;
        for (const POINT move : drawn.moves) {
            MoveTo(move);
            // Read while the button is still down, because the decision may change with each move
            // and the finished line shows the last one alone.
            decided.push_back(GestureOf(app.View()).lineTool.decidedKind);
        }
        app.MouseUp();
        const Line& line = Newest().line;
        EXPECT_EQ(decided, drawn.decided);
        // The finished line has the kind without the 0x80 it carried during the drawing: 0xA3
        // becomes 0x23.
        EXPECT_EQ(std::pair(line.lineKind, line.routeKind), std::pair(drawn.kind, drawn.kind));
        EXPECT_EQ(app.Points(Newest().nId), drawn.route);
        EXPECT_EQ(line.lpPoints.size(), drawn.stored);
        // Takes the line away again, so that each drawing starts from the two boxes alone.
        app.Press("Ctrl+Z");
    }
}

TEST_F(Lines, ReleasingOverTheStartGivesBackTheDefaultRouting) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{2, 1}), to = app.DropShape("Process", Cell{6, 5});
    app.Run([&] { SetToolMode(app.View(), ToolMode::Draw); });
    app.MouseDown(app.View(), app.Pixel(app.Centre(from)));
    MoveTo({600, 440});
    EXPECT_EQ(GestureOf(app.View()).lineTool.decidedKind, 0xA2) << "it left downwards";
    // (600, 260) lies inside the first box, which spans 432 to 688 across and 160 to 320 down.
    MoveTo({600, 260});
    EXPECT_EQ(gStatusBar.GetPaneText(0), "Release to get default line routing.");
    // Letting go over the start does not end the drawing. It drops the direction taken so far, and
    // from here the line follows the pointer without a button until a click.
    app.MouseUp();
    EXPECT_EQ(GestureOf(app.View()).lineTool.decidedKind, Route::AutoStoredRightAngle);
    EXPECT_TRUE(GestureOf(app.View()).lineTool.undecided);
    EXPECT_EQ(gStatusBar.GetPaneText(0), "Click to cancel line drawing.");

    // The line now takes its way from the next move, which is mostly downward.
    MoveTo(app.Centre(to));
    EXPECT_EQ(gStatusBar.GetPaneText(0), "Click in shape to connect lines.");
    ClickAt(app.Centre(to));
    // From (600, 260) the pointer went 1240 across and 1260 down, so the line leaves downwards, by
    // a small margin.
    EXPECT_EQ(Newest().line.routeKind, 0x22);
    EXPECT_EQ(app.Points(Newest().nId), (std::vector<POINT>{{560, 320}, {560, 1520}, {1712, 1520}}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, AnOrgChartsCrossbarKeepsItsHeightWhenASubordinateMoves) {
    app.NewChart(TemplateKind::Org);
    // The three clicks make the boss, the clerk and the line between them, which get the ids 0, 1
    // and 2 in that order.
    for (const Cell cell : {Cell{3, 1}, Cell{3, 1}, Cell{5, 3}}) ClickAt(app.Centre(cell));
    app.Press("Esc");
    const ObjectId boss = 0, clerk = 1, line = 2;
    ASSERT_EQ(app.Bounds(boss), (RECT{484, 88, 676, 232}));
    ASSERT_EQ(app.Bounds(clerk), (RECT{884, 408, 1076, 552}));
    // Midway between the boss, one pixel lower, and the clerk: (235 + 408) / 2.
    ASSERT_EQ(app.Points(line), (std::vector<POINT>{{580, 232}, {580, 321}, {980, 321}, {980, 408}}));
    // Both inner points get the same height, since they are the two ends of the crossbar; with one
    // alone the bar would slope. 380 differs from the 321 a fresh route would have, so a route
    // made anew would show.
    app.Object(line).line.lpPoints[1].y = app.Object(line).line.lpPoints[2].y = 380;
    const std::string before = app.Describe();

    app.Drag(clerk, Cell{7, 3});
    // The clerk's end and the corner above it go from 980 to 1380, while the bar stays at 380.
    EXPECT_EQ(app.Points(line), (std::vector<POINT>{{580, 232}, {580, 380}, {1380, 380}, {1380, 408}}));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

TEST_F(Lines, AnOrgChartsLineDrawnUpwardsRunsFromTheManagerDown) {
    app.NewChart(TemplateKind::Org);
    for (const Cell cell : {Cell{3, 1}, Cell{3, 1}, Cell{5, 3}}) ClickAt(app.Centre(cell));
    app.Press("Esc");
    const ObjectId boss = 0, clerk = 1;
    // The line that came with the clerk is deleted, so that the two boxes can be joined anew from
    // below.
    app.Select({2});
    app.Press("Del");
    ASSERT_EQ(app.Bounds(boss), (RECT{484, 88, 676, 232}));
    ASSERT_EQ(app.Bounds(clerk), (RECT{884, 408, 1076, 552}));

    // Up from the clerk, across, and up into the boss: it leaves and arrives upright, from the clerk's top to the
    // boss's bottom with its crossbar midway, (408 + 235) / 2; then it is turned round.
    app.Run([&] { SetToolMode(app.View(), ToolMode::Draw); });
    app.MouseDown(app.View(), app.Pixel(app.Centre(clerk)));
    // From the clerk's centre at (980, 480) the pointer goes up, then across, then up into the
    // boss, so both ends are upright and the kind is 0xA3.
    for (const POINT move : {POINT{980, 300}, {600, 300}, {580, 160}}) MoveTo(move);
    EXPECT_EQ(GestureOf(app.View()).lineTool.decidedKind, 0xA3);
    app.MouseUp();
    const ObjectId line = Newest().nId;
    app.Press("Esc");
    // Although it was drawn from the clerk, the line starts at the boss, and its points run in
    // that order too.
    EXPECT_EQ(std::pair(app.Object(line).idStart, app.Object(line).idEnd), std::pair(boss, clerk));
    EXPECT_EQ(app.Object(line).line.lpPoints, (std::vector<POINT>{{580, 232}, {580, 321}, {980, 321}, {980, 408}}));
    // The boxes hold references to the line as well, and these have to be turned round with it:
    // the boss names it as its end and the clerk as its start.
    EXPECT_EQ(std::pair(app.Object(boss).idEnd, app.Object(clerk).idStart), std::pair(line, line));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, ARouteThatLosesItsCornersIsNoLongerStored) {
    // Leaving at the right and arriving from above or below (kind 0x21). Level with the start, the end is entered
    // from below: midway, (715 + 1712) / 2, the route drops below the target by the stub and comes up into it.
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Decision", Cell{2, 5}), to = app.DropShape("Process", Cell{6, 5});
    ASSERT_EQ(app.Bounds(from), (RECT{408, 1412, 712, 1628}));
    // The tip lies two units inside the right bound of 712, and the routes below start from it.
    ASSERT_EQ(GetConnectionPoint(app.Object(from), ConnectionSide::Right), (POINT{710, 1520})) << "the diamond's tip";
    const ObjectId id = app.Connect(from, to);
    // The reference is kept across the drags below, so each check reads the connector in its
    // present state.
    ChartObject& connector = app.Object(id);
    connector.line.lineKind = connector.line.routeKind = 0x21;
    connector.line.lpPoints.clear();
    // Without stored corners the count is 2, the two ends alone. List and count are set together,
    // because a count of 5 with an empty list would not agree.
    connector.line.nPoints = 2;

    // Away and back: the target ends where it was, but the moves make the route anew for the kind
    // set by hand.
    app.Drag(to, Cell{6, 4});
    app.Drag(to, Cell{6, 5});
    // The route goes halfway across to 1213, down to 1683, 83 units below the target's bottom
    // edge, along to the target's middle and up into it at 1600.
    const std::vector<POINT> around{{710, 1520}, {1213, 1520}, {1213, 1683}, {1840, 1683}, {1840, 1600}};
    EXPECT_EQ(connector.line.lpPoints, around);
    EXPECT_EQ(connector.line.nPoints, 5);
    // Below the start the route needs one corner, and is found again from its ends whenever it is asked for.
    app.Drag(to, Cell{6, 7});
    // The old corners have to go, not just be ignored, or they would come back at the next reading
    // of the line.
    EXPECT_THAT(connector.line.lpPoints, SizeIs(0));
    EXPECT_EQ(connector.line.nPoints, 2);
    EXPECT_EQ(app.Points(id), (std::vector<POINT>{{710, 1520}, {1840, 1520}, {1840, 2080}}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, TheLinesBehindALabelShowAgainWhenItsOwnLineGoes) {
    app.NewChart(TemplateKind::Flow);
    app.Connect(app.DropShape("Process", Cell{2, 1}), app.DropShape("Decision", Cell{2, 5}));
    const ObjectId left = app.DropShape("Process", Cell{0, 3});
    const ObjectId across = app.Connect(left, app.DropShape("Process", Cell{4, 3}));
    // A label of several lines on the crossing hides the upright line for well above and below its own.
    app.Command(Cmd::TextTool);
    ClickAt(app.Centre(across) - POINT{180, 10});
    app.Type("yes");
    // With "yes" this makes a label of four lines, high enough to cover a good part of the upright
    // line.
    for (const char* more : {"no", "maybe", "later"}) {
        app.Press("Enter");
        app.Type(more);
    }
    app.Press("Esc");
    const ObjectId label = Newest().nId;
    ASSERT_EQ(app.Object(label).shape.lpOwnerLine, &app.Object(across));
    // The text tool is still in hand, and a click with it would not select the line.
    app.Command(Cmd::SelectTool);

    // 30 units in from its start the line is clear of the label, so the click takes the line and
    // not the text.
    app.ClickPoint(app.Points(across).front() + POINT{30, 0});
    app.Advance(200);
    app.Press("Del");
    // The label outlives its line; it just has no owner any more.
    ASSERT_EQ(app.Object(label).shape.lpOwnerLine, nullptr);
    EXPECT_TRUE(app.LooksClean()) << "the line itself deleted";
    // The undo brings the line back, so the second way of losing it, through the shape at its end,
    // starts from the same chart.
    app.Press("Ctrl+Z");
    app.Select({left});
    app.Press("Del");
    ASSERT_EQ(app.Object(label).shape.lpOwnerLine, nullptr);
    EXPECT_TRUE(app.LooksClean()) << "the line deleted with its shape";
}

TEST_F(Lines, TheLineEndsDialogSetsTheHeadsOfTheSelectedLine) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{2, 1});
    const ObjectId line = app.Connect(from, app.DropShape("Process", Cell{2, 5}));
    // Opens the dialog for the line, clicks the buttons in order, confirms, and returns both ends.
    // The calls build on one another, since each starts from the heads that the one before has
    // set.
    const auto choose = [&](std::initializer_list<int> buttons) {
        app.Select({line});
        app.Advance(200);
        app.Command(Cmd::LineEnds);
        for (const int button : buttons) app.ClickButton(button);
        app.ClickButton(IDOK);
        return std::pair(app.Object(line).line.firstEnd, app.Object(line).line.lastEnd);
    };
    // Confirming without a choice changes nothing: a new connector has a plain head at its last
    // point and none at its first.
    EXPECT_EQ(choose({}), std::pair(LineEnd{0, 0}, LineEnd{3, 0}));
    EXPECT_EQ(choose({253, 244, 250}), std::pair(LineEnd{11, 4}, LineEnd{11, 4}));
    // The head moves to the first point alone. The last end loses its shape, 0, but keeps the size
    // 4.
    EXPECT_EQ(choose({254}), std::pair(LineEnd{11, 4}, LineEnd{0, 4}));
    // With no heads at all the sizes are cleared too, so both ends equal an empty LineEnd.
    EXPECT_EQ(choose({251}), std::pair(LineEnd{}, LineEnd{}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, TheLineEndsSampleSmoothsItsHeadsAsTheChartDoes) {
    // The margin of 8 pixels on each side keeps the control's border out of the count of colours.
    constexpr int kSample = 235, kInside = 8;
    app.NewChart(TemplateKind::Flow);
    app.Select({app.Connect(app.DropShape("Process", Cell{2, 1}), app.DropShape("Process", Cell{2, 5}))});
    app.Command(Cmd::LineEnds);
    const Picture sample = app.Capture(app.Control(kSample));
    std::set<COLORREF> shades;
    for (int y = kInside; y < sample.height - kInside; ++y)
        for (int x = kInside; x < sample.width - kInside; ++x) shades.insert(sample.pixels.at(y * sample.width + x));
    // Hard edges would give two colours, the line's and the ground's; a third can come only from
    // pixels blended between them.
    EXPECT_GT(shades.size(), 2U) << "more than the ink and the ground";
    app.ClickButton(IDCANCEL);
}

TEST_F(Lines, TheLineEndsDialogLeavesEachStyleOfAMixedSelectionAlone) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId top = app.DropShape("Process", Cell{2, 1}), middle = app.DropShape("Process", Cell{2, 5});
    const ObjectId first = app.Connect(top, middle), second = app.Connect(middle, app.DropShape("Process", Cell{6, 5}));
    const auto choose = [&](std::initializer_list<ObjectId> lines, std::initializer_list<int> buttons) {
        app.Select(lines);
        app.Advance(200);
        app.Command(Cmd::LineEnds);
        for (const int button : buttons) app.ClickButton(button);
        app.ClickButton(IDOK);
    };
    // Only the style of the first connector is changed, so the two now differ: 11 there and 3 on
    // the other, both at the last point.
    choose({first}, {244});
    const auto ends = [&](ObjectId line) {
        return std::pair(app.Object(line).line.firstEnd.shape, app.Object(line).line.lastEnd.shape);
    };
    ASSERT_EQ(ends(first), std::pair(BYTE(0), BYTE(11)));
    ASSERT_EQ(ends(second), std::pair(BYTE(0), BYTE(3)));

    // Clicking a placement must not spread one line's style to the other. After either button both
    // lines still have their one head at the last point, each in its own style.
    for (const int placement : {253, 252}) {
        choose({first, second}, {placement});
        EXPECT_EQ(ends(first), std::pair(BYTE(0), BYTE(11))) << placement;
        EXPECT_EQ(ends(second), std::pair(BYTE(0), BYTE(3))) << placement;
    }
    // Only the first point then has a head, and it is the plain arrow, as the dialog shows.
    choose({first, second}, {254});
    EXPECT_EQ(ends(first), std::pair(BYTE(3), BYTE(0)));
    EXPECT_EQ(ends(second), std::pair(BYTE(3), BYTE(0)));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, TheLineEndsDialogOffersABandNoStyleOrSize) {
    // Heads at the last point, or at the first.
    constexpr int kFirstStyle = 240, kArrow = 242, kSmall = 248, kLastSize = 250, kAtLast = 252, kAtFirst = 254;
    app.NewChart(TemplateKind::Flow);
    const ObjectId middle = app.DropShape("Process", Cell{2, 5});
    const ObjectId plain = app.Connect(app.DropShape("Process", Cell{2, 1}), middle);
    const ObjectId band = app.Connect(middle, app.DropShape("Process", Cell{6, 5}));
    app.Select({band});
    app.Advance(200);
    // The third cell of the Line Style picker is the thinnest band.
    app.ChooseMenu({"Format", "Line Style"});
    const std::vector<HWND> windows = ChildWindows({});
    // The picker is a window of its own, so it is sought among all top-level windows as the
    // visible icon grid with the popup flag. The grid pointer is tested before its flags are read.
    const auto picker = std::ranges::find_if(windows, [](HWND window) {
        return IsWindowVisible(window) && GetIconGrid(window) && GetIconGrid(window)->flags.Has(IconGridFlag::Popup);
    });
    // Checked before the iterator is used, since the end of the list may not be dereferenced.
    ASSERT_NE(picker, windows.end());
    // Cells count from 0, so index 2 is the third.
    app.Click(*picker, RectCenter(GetIconCellRect(*GetIconGrid(*picker), 2)));
    ASSERT_TRUE(app.Object(band).IsBandLine());

    const auto open = [&](std::initializer_list<ObjectId> lines) {
        app.Select(lines);
        app.Advance(200);
        app.Command(Cmd::LineEnds);
    };
    // The ids of the style and size buttons that are checked, in rising order. Placement buttons
    // lie beyond kLastSize and are left out, so an empty result means that neither a style nor a
    // size is shown.
    const auto styleShown = [&] {
        std::vector<int> shown;
        for (int id = kFirstStyle; id <= kLastSize; ++id)
            if (IsDlgButtonChecked(app.Dialog(), id)) shown.push_back(id);
        return shown;
    };
    // The arrow button is taken as the sign for the whole group of styles.
    const auto styleEnabled = [&] { return IsWindowEnabled(GetDlgItem(app.Dialog(), kArrow)); };

    open({plain});
    EXPECT_EQ(styleShown(), (std::vector{kArrow, kSmall}));
    EXPECT_TRUE(styleEnabled());
    app.ClickButton(IDCANCEL);

    open({band});
    EXPECT_TRUE(IsDlgButtonChecked(app.Dialog(), kAtLast)) << "where it flares is still shown";
    EXPECT_EQ(styleShown(), std::vector<int>{});
    EXPECT_FALSE(styleEnabled());
    app.ClickButton(kAtFirst);
    EXPECT_FALSE(styleEnabled()) << "not even when placing the flares anew";
    app.ClickButton(IDOK);
    // The flare has moved to the first point with the plain arrow's values, and the last end is
    // empty.
    EXPECT_EQ(app.Object(band).line.firstEnd, (LineEnd{3, 0}));
    EXPECT_EQ(app.Object(band).line.lastEnd, LineEnd{});

    open({plain, band});
    EXPECT_EQ(styleShown(), std::vector<int>{}) << "the band's style says nothing of the plain line";
    // The plain line in the selection can take a style, so the buttons are enabled although none
    // is checked.
    EXPECT_TRUE(styleEnabled());
    app.ClickButton(kArrow);
    EXPECT_EQ(styleShown(), std::vector{kArrow}) << "one line's last point has a head and the other's none: no size";
    // Cancelled, so the arrow just clicked reaches neither line.
    app.ClickButton(IDCANCEL);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, ClickingTwoShapesDrawsABowWhoseMiddleCanBeDragged) {
    app.NewChart(TemplateKind::Freestyle);
    const ObjectId from = app.DropShape("Ellipse", POINT{600, 1000}),
                   to = app.DropShape("Rectangle", POINT{1800, 1000});
    app.Command(Cmd::CurvedLines);
    ClickAt(app.Centre(from));
    // The move well above the straight line between the centres, 700 against 1000, gives the bow
    // its bend before the second click ends it.
    MoveTo({1200, 700});
    MoveTo(app.Centre(to));
    ClickAt(app.Centre(to));
    const ObjectId bow = Newest().nId;
    ASSERT_TRUE(Route::IsBow(app.Object(bow).line.routeKind));
    // 65 points have a middle one, index 32, with 32 on either side. That is the point dragged
    // below.
    ASSERT_THAT(app.Points(bow), SizeIs(65));

    app.Select({bow});
    app.DragPoint(app.Points(bow)[32], {1200, 1400});
    // The curve is worked out anew from the pointer's place, so its middle is expected near 1400
    // and not exactly on it.
    EXPECT_NEAR(app.Points(bow)[32].y, 1400, 60);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, DraggingWithTheCurveToolDrawsAnElbowCurveThatFollowsThePointer) {
    app.NewChart(TemplateKind::Freestyle);
    const ObjectId from = app.DropShape("Ellipse", POINT{600, 600}), to = app.DropShape("Ellipse", POINT{1800, 1200});
    app.Command(Cmd::CurvedLines);
    const Line& line = app.Object(app.Connect(from, to)).line;
    // The orientation bits depend on the way the pointer went and are masked out; what is left
    // must be the curve bit alone.
    EXPECT_EQ(line.routeKind & ~Route::OrientationBits, Route::CurveBit);
    EXPECT_EQ(line.ptStart.y, app.Centre(from).y) << "it leaves sideways, as the pointer did";
}

TEST_F(Lines, ABusStretchesFromItsShapeToTheLineThatHangsOnIt) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId source = app.DropShape("Process", Cell{1, 2});
    const ObjectId above = app.DropShape("Process", Cell{4, 1}), below = app.DropShape("Process", Cell{4, 5});
    // The bus is first connected to a shape like any other line; the riser is the line it is then
    // hung on.
    const ObjectId bus = app.Connect(source, below), riser = app.Connect(above, below);
    // No tool draws a bus, but files may hold them.
    ChartObject& object = app.Object(bus);
    // An end may name a line in place of a shape. From here the bus depends on the riser's
    // position and no longer on the box below.
    object.idEnd = riser;
    object.line.lineKind = object.line.routeKind = Route::HorizontalBus;
    // The corners of the earlier route do not belong to a bus, so they are dropped together with
    // their count.
    object.line.lpPoints.clear();
    object.line.nPoints = 2;

    // It leaves the box through the middle, at the right edge point that the definition keeps, 255/256 across
    // the box's 256 units.
    ASSERT_EQ(app.Bounds(source).Width(), 256);
    // First the box under the riser moves, which shifts the bus's far end sideways; then the
    // source moves, which changes the start and the level. Both ends must follow in each case.
    for (const auto& [shape, cell] : {std::pair{below, Cell{6, 5}}, {source, Cell{2, 3}}}) {
        app.Drag(shape, cell);
        const int level = app.Centre(source).y;
        EXPECT_EQ(app.Points(bus),
                  (std::vector<POINT>{{app.Bounds(source).left + 255, level}, {app.Centre(below).x, level}}));
    }
    EXPECT_TRUE(app.LooksClean());
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Lines, APolylineIsFinishedByTheClickBeyondItsLimit) {
    constexpr int kLimit = 128;
    app.NewChart(TemplateKind::Flow);
    TakeTool(ManualTool::Polyline);
    // Lays out 129 clicks, 16 to a row and 120 units apart: the one with i = 16 starts the second
    // row at (200, 320). No two fall on the same spot.
    for (int i = 0; i <= kLimit; ++i) ClickAt({200 + i % 16 * 120, 200 + i / 16 * 120});
    ASSERT_EQ(app.Chart().nObjects, 1);
    // The 129th click ends the line and is not added, so 128 points remain and no second object is
    // begun.
    EXPECT_THAT(Newest().line.lpPoints, SizeIs(kLimit));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, EndsAimedAtTheCentreStopOnTheOutlineOfAnyShape) {
    app.NewChart(TemplateKind::Freestyle);
    // How far out a point lies, where 1 is the outline, from its distances in half widths and half heights.
    const std::pair<const char*, double (*)(double, double)> shapes[] = {
        {"Rectangle", [](double x, double y) { return std::max(x, y); }},
        {"Ellipse", [](double x, double y) { return std::hypot(x, y); }},
        {"Diamond", [](double x, double y) { return x + y; }},
    };
    // The shapes stand 700 units apart, at 700, 1400 and 2100, so they do not share a place.
    for (int left = 0; const auto& [name, reach] : shapes) {
        const ChartObject& shape = app.Object(app.DropShape(name, POINT{left += 700, 1000}));
        const POINT centre = RectCenter(shape.rcBounds);
        // Straight right, straight up, and two slanted directions, one of them almost level.
        for (const POINT away : {POINT{900, 0}, {0, -700}, {500, 400}, {-800, 90}}) {
            POINT end = centre;
            // The end goes in as the centre and is moved to the outline, so it has to be set anew
            // for each direction.
            EXPECT_TRUE(ClipLineToShapeOutline(shape, centre + away, end));
            const POINT out = end - centre;
            // Twice the distance over the full width is the distance in half widths. A point may
            // fall slightly short of 1 because edge points are kept in 256ths: 158 units out in a
            // box 320 wide gives 0.9875.
            EXPECT_NEAR(
                reach(2.0 * std::abs(out.x) / shape.rcBounds.Width(), 2.0 * std::abs(out.y) / shape.rcBounds.Height()),
                1, 0.04)
                << name;
        }
    }
}

TEST_F(Lines, AnEndAimedHeadOnAtARectanglesCentreStopsAtTheEdgePointOfItsDefinition) {
    // The definition keeps its edge points in 256ths of the box, right, top, left and bottom: (255, 128), (128, 0),
    // (0, 128) and (128, 255). Head-on through the middle they are taken as they are; any other straight approach
    // meets the box.
    app.NewChart(TemplateKind::Freestyle);
    const ChartObject& box = app.Object(app.DropShape("Rectangle", POINT{1600, 1600}));
    ASSERT_EQ(box.rcBounds, (RECT{1440, 1500, 1760, 1700}));
    // The end is taken by value, so the call moves its own copy and returns it.
    const auto clipped = [&](POINT outside, POINT end) {
        EXPECT_TRUE(ClipLineToShapeOutline(box, outside, end));
        return end;
    };
    EXPECT_EQ(clipped({2600, 1600}, {1600, 1600}), (POINT{1758, 1600})); // 1440 + 320 x 255 / 256
    EXPECT_EQ(clipped({1600, 2600}, {1600, 1600}), (POINT{1600, 1699})); // 1500 + 200 x 255 / 256
    EXPECT_EQ(clipped({1600, 600}, {1600, 1600}), (POINT{1600, 1500}));
    EXPECT_EQ(clipped({600, 1600}, {1600, 1600}), (POINT{1440, 1600}));
    // At y = 1550 the approach is level but 50 units off the middle, so the edge point does not
    // apply and the line meets the box's own edge at 1760, not 1758.
    EXPECT_EQ(clipped({2600, 1550}, {1600, 1550}), (POINT{1760, 1550}));
    const ShapeDef* definition = FindShapeDef(app.Chart(), box);
    // The definition is read on the next line, so a shape without one has to end the test here.
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->edgePoints, (std::array<POINT, 4>{{{255, 128}, {128, 0}, {0, 128}, {128, 255}}}));
}

TEST_F(Lines, APolylineLeavesNoResidueWhenItCrossesItselfScrollsOrIsCancelled) {
    app.NewChart(TemplateKind::Freestyle);
    app.DropShape("Rectangle", POINT{2000, 1600});
    TakeTool(ManualTool::Polyline);
    const auto clickCorners = [&] {
        // The first and the last leg of these corners cross at (800, 800), where drawing and
        // erasing the line in progress meet the same pixels twice.
        for (const POINT corner : {POINT{400, 400}, {1200, 1200}, {1200, 400}, {400, 1200}}) ClickAt(corner);
    };
    clickCorners();
    // Stretches the loose end over the rectangle, so that Esc has to restore what lies beneath it
    // too.
    MoveTo({2000, 1600});
    app.Press("Esc");
    EXPECT_EQ(app.Chart().nObjects, 1);
    EXPECT_TRUE(app.LooksClean());

    clickCorners();
    app.DoubleClick(app.View(), app.Pixel({400, 1600}));
    // Four clicked corners and the double click, which adds one point and not two.
    EXPECT_THAT(Newest().line.lpPoints, SizeIs(5));
    EXPECT_TRUE(app.LooksClean());

    app.Select({});
    TakeTool(ManualTool::Polyline);
    for (const POINT corner : {POINT{1600, 400}, {2200, 900}}) ClickAt(corner);
    // In pixels of the view, 8 below its chart area. Holding the pointer there while time passes
    // makes the chart scroll under the unfinished line.
    app.MouseMove(app.View(), {400, GetChartClientArea(app.View()).bottom + 8});
    app.Advance(400);
    EXPECT_GT(app.Chart().nScrollY, 0);
    MoveTo({2000, 1600});
    app.Press("Esc");
    // The corners were set before the scrolling and are erased after it, so they have to be
    // removed at their new places in the view.
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, ALongFreehandStrokeIsKeptWholeAndSmoothed) {
    app.NewChart(TemplateKind::Freestyle);
    TakeTool(ManualTool::Freehand);
    // The angle grows by the same amount at each step and the radius by one unit, from 200 at the
    // start to 800 after 600 moves.
    const auto spiral = [](int step) {
        return POINT{1400 + ScaleByCosine(step * 20, 200 + step), 1200 + ScaleBySine(step * 20, 200 + step)};
    };
    constexpr int kMoves = 600;
    app.MouseDown(app.View(), app.Pixel(spiral(0)));
    for (int step = 1; step <= kMoves; ++step) MoveTo(spiral(step));
    app.MouseUp();
    ASSERT_EQ(app.Chart().nObjects, 1);
    // The stroke gets 600 moves but keeps at most 400 points, so points are thinned out along the
    // way.
    EXPECT_LE(Newest().line.lpPoints.size(), 400U);
    // Thinning may not cut the stroke short: its end must lie within 30 units of the pointer's
    // last place.
    EXPECT_LE(PointDistance(Newest().line.ptEnd, spiral(kMoves)), 30);
    EXPECT_TRUE(app.LooksClean());
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Lines, AFreehandStrokeOrABowLeavesNoResidueWhenScrolledOrCancelled) {
    app.NewChart(TemplateKind::Freestyle);
    const ObjectId from = app.DropShape("Ellipse", POINT{600, 1000}),
                   to = app.DropShape("Rectangle", POINT{1800, 1000});
    TakeTool(ManualTool::Freehand);
    app.MouseDown(app.View(), app.Pixel({400, 400}));
    // A wave of 180 moves, 8 units apart from 408 to 1840, which crosses the ground above both
    // shapes.
    for (int step = 1; step <= 180; ++step) MoveTo({400 + step * 8, 400 + ScaleBySine(step * 24, 300)});
    app.MouseMove(app.View(), {400, GetChartClientArea(app.View()).bottom + 8});
    app.Advance(400);
    EXPECT_GT(app.Chart().nScrollY, 0);
    MoveTo({1200, 1400});
    app.Press("Esc");
    // The button comes up after Esc has cancelled the stroke, and this release must not turn the
    // stroke into an object after all.
    app.MouseUp();
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::CurvedLines);
    ClickAt(app.Centre(from));
    MoveTo({1200, 700});
    MoveTo(app.Centre(to));
    // Cancels the bow between its two clicks, when it is drawn in full but not yet an object.
    app.Press("Esc");
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_TRUE(app.LooksClean());
}

// Starts each of its tests with an empty form. SelectArea and Corner belong together: the area
// selected is the block from Corner({3, 3}) to Corner({7, 6}), four cells across and three down.
class Form : public Lines {
protected:
    Form() { app.NewChart(TemplateKind::DrawForm); }
    // The drag begins and ends in the middle of a cell. The cells it cuts through at the edge are
    // not taken, so from (2, 2) to (7, 6) the area is cells (3, 3) to (6, 5).
    void SelectArea() { app.DragPoint(app.Centre(Cell{2, 2}), app.Centre(Cell{7, 6})); }
    POINT Corner(Cell cell) const { return app.CellRect(cell).TopLeft(); }
};

TEST_F(Form, EachDividerCommandRulesTheSelectedArea) {
    // No cells are selected yet, so the command explains itself and draws nothing.
    app.Command(Cmd::LineGrid);
    EXPECT_THAT(app.MessageText(), testing::StartsWith("To draw divider lines"));
    app.ClickButton(IDOK);
    // Four columns and three rows have five upright and four level boundaries. The grid takes all
    // nine; the one-way commands rule their own direction and add the two outer lines of the
    // other; the comb has one level line.
    for (const auto& [command, lines] : {std::pair{Cmd::LineGrid, 4 + 5},
                                         {Cmd::VerticalDividers, 2 + 5},
                                         {Cmd::HorizontalDividers, 4 + 2},
                                         {Cmd::FrameDividers, 4},
                                         {Cmd::CombDividers, 1 + 5}}) {
        SelectArea();
        app.Command(command);
        EXPECT_EQ(app.Chart().nObjects, lines) << command;
        EXPECT_TRUE(app.LooksClean());
        app.Press("Ctrl+Z");
        // A single undo removes the dividers of the command together, however many there are.
        EXPECT_EQ(app.Chart().nObjects, 0);
    }
}

TEST_F(Form, ABoxOfTextFollowsItsDividersAndGoesWithThem) {
    SelectArea();
    app.Command(Cmd::HorizontalDividers);
    const ObjectId box = app.DropShape("Shaded Fill Text", Cell{4, 4});
    app.Label(box, "Name");
    // The box fills the space between its dividers: the full width of the ruled area, and row 4
    // alone in height.
    EXPECT_EQ(app.Bounds(box), RectBetween(Corner({3, 4}), Corner({7, 5})));

    const POINT onTopLine{app.Centre(Cell{3, 3}).x, Corner({3, 3}).y};
    // A click on one divider selects the whole set, whose corner is then dragged from 14 units
    // outside it.
    app.ClickPoint(onTopLine);
    app.DragPoint(Corner({7, 6}) + POINT{14, 14}, Corner({10, 8}) + POINT{14, 14});
    EXPECT_EQ(app.Bounds(box), RectBetween(Corner({3, 4}), Corner({10, 5})));
    // Two more rows need two more dividers: the first six, these two, and the box.
    EXPECT_EQ(app.Chart().nObjects, 6 + 2 + 1);
    EXPECT_TRUE(app.LooksClean());

    const POINT down = Corner({3, 5}) - Corner({3, 3});
    // Dragging the set by its top line moves all of it down two rows, and the box goes from row 4
    // to 6.
    app.DragPoint(onTopLine, onTopLine + down);
    EXPECT_EQ(app.Bounds(box), RectBetween(Corner({3, 6}), Corner({10, 7})));
    EXPECT_TRUE(app.SurvivesReload());

    app.ClickPoint(onTopLine + down);
    app.Press("Del");
    // Deleting the dividers takes the box along, though it was not clicked, and one undo brings
    // back both with the text.
    EXPECT_EQ(app.Chart().nObjects, 0);
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Text(box), "Name");
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Lines, AFreeLineCoversTheCellsOfBothItsEnds) {
    app.NewChart(TemplateKind::Flow);
    // A line within one cell, one that runs down to the right, and one whose end lies to the left
    // of its start, so the range must come out in order there too.
    const struct { Cell from, to; } lines[] = {{{3, 3}, {3, 3}}, {{3, 3}, {5, 5}}, {{7, 1}, {3, 5}}};
    for (const auto& [from, to] : lines) {
        // The cells that a shape takes there, which are what the line's ends lie in.
        RECT cells{};
        for (const Cell cell : {from, to}) {
            const ObjectId shape = app.DropShape("Process", cell);
            // The range starts as an empty rectangle at the origin. It is skipped, or the union
            // would always reach back to cell (0, 0).
            cells = UnionRectsSkipEmpty(cells, app.Object(shape).shape.rcCells);
            app.Select({shape});
            app.Press("Del");
        }
        ASSERT_EQ(app.Chart().nObjects, 0);
        TakeTool(ManualTool::Polyline);
        // Two corners in the upper part of the first cell and the last point in the lower part of
        // the second, each 80 units across and 60 up or down from a centre.
        ClickAt(app.Centre(from) - POINT{80, 60});
        ClickAt(app.Centre(from) + POINT{80, -60});
        app.DoubleClick(app.View(), app.Pixel(app.Centre(to) + POINT{80, 60}));
        ASSERT_EQ(app.Chart().nObjects, 1);
        app.Select({Newest().nId});
        // The selected line must give the same cells as shapes dropped at its two ends, although
        // it was never placed in a cell itself.
        EXPECT_EQ(GetSelectionGridCellRange(app.Chart()), cells);
        app.Press("Del");
    }
}

} // namespace
} // namespace test
