// The drawing tools, the editing of lines point by point, and dragging in the charts whose grids are special.
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/tool_choice.h"
#include "files/palettes/palette_files.h"
#include "files/shapes/shape_def.h"
#include "shell/util/geometry.h"
#include "support/app.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::ElementsAre;

class DrawingTools : public testing::Test {
protected:
    DrawingTools() { app.NewChart(TemplateKind::Flow); }

    /// As the Draw Tools picker does.
    void Take(ManualTool tool) {
        gToolChoice.manual = tool;
        // The tool is stored first because this asks the stored choice whether it draws lines.
        // Line tools place connectors by hand; the others place shapes.
        app.Chart().settings.placementMode =
            gToolChoice.IsManualLineTool() ? Flags{Placement::Connectors, Placement::ManualTool} : Placement::Shapes;
        app.Run([this] { SetToolMode(app.View(), ToolMode::Draw); });
    }

    // The newest object is at the head of the list. An empty chart gives kNoObject instead of
    // following a null pointer.
    ObjectId Newest() const { return app.Chart().lpObjects ? app.Chart().lpObjects->nId : kNoObject; }

    /// A freehand stroke of one and a half waves, which becomes a curve of several segments.
    ObjectId DrawWave() {
        Take(ManualTool::Freehand);
        app.MouseDown(app.View(), app.Pixel({400, 800}));
        // The stroke runs 60 * 30 = 1800 units to the right and swings up to 300 units above and
        // below its start. The sine ends at 10 radians, a little over one and a half waves.
        for (int step = 1; step <= 60; ++step)
            app.MouseMove(app.View(), app.Pixel({400 + 30 * step, 800 + int(300 * std::sin(step / 6.0))}));
        app.MouseUp();
        return Newest();
    }

    App app;
};

TEST_F(DrawingTools, APickerShapeMustBeDraggedOut) {
    Take(ManualTool::Ellipse);
    app.Click(app.View(), app.Pixel({400, 400}));
    EXPECT_EQ(app.Chart().nObjects, 0);
    // A click without a drag must end the gesture as well as add nothing, or the drag that follows
    // would begin inside an unfinished one.
    EXPECT_FALSE(IsGestureRunning());

    app.Drag(app.View(), app.Pixel({400, 400}), app.Pixel({1000, 800}));
    EXPECT_EQ(app.Bounds(Newest()), (RECT{400, 400, 1000, 800}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(DrawingTools, APolylineIsClickedOutAndItsPointsAreDragged) {
    const ObjectId shape = app.DropShape("Process", Cell{6, 4});
    Take(ManualTool::Polyline);
    for (const POINT point : {POINT{400, 400}, POINT{800, 400}}) app.Click(app.View(), app.Pixel(point));
    // The double click both sets the last point and ends the line, so two clicks and this give
    // three points.
    app.DoubleClick(app.View(), app.Pixel({800, 1000}));
    const ObjectId line = Newest();
    ASSERT_THAT(app.Points(line), ElementsAre(POINT{400, 400}, POINT{800, 400}, POINT{800, 1000}));

    app.Select({line});
    app.DragPoint({800, 400}, {1000, 200});
    // The end is dropped 10 units inside the shape's left edge. It must settle on the edge itself,
    // as the next check expects, and join the line to the shape.
    app.DragPoint({800, 1000}, {app.Bounds(shape).left + 10, app.Centre(shape).y});
    EXPECT_THAT(app.Points(line),
                ElementsAre(POINT{400, 400}, POINT{1000, 200}, POINT{app.Bounds(shape).left, app.Centre(shape).y}));
    EXPECT_EQ(app.Object(line).idEnd, shape);
    EXPECT_TRUE(app.LooksClean());
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(DrawingTools, TheHandlesOfAFreehandCurveTurnTogether) {
    const ObjectId curve = DrawWave();
    const std::vector<POINT> before = app.Points(curve);
    // Points 0, 3 and 6 are anchors and the pairs between them are handles, so seven points make
    // two segments. Anchor 3 then has a handle on both sides, points 2 and 4.
    ASSERT_GE(before.size(), 7u);
    app.Command(Cmd::SelectAll);

    // Pulls the handle after the anchor to a place 200 units straight below it. The anchor must
    // stay, and the handle before it must swing round to point upwards.
    app.DragPoint(before[4], before[3] + POINT{0, 200});

    const std::vector<POINT> after = app.Points(curve);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_GT(after[4].y, after[3].y + 150);
    EXPECT_LT(after[2].y, after[3].y);
    // The opposite handle takes over the direction but not the length: it stays as far from the
    // anchor as it was.
    EXPECT_NEAR(PointDistance(after[2], after[3]), PointDistance(before[2], before[3]), 3);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(DrawingTools, AHandleOnItsAnchorAndAClosedCurveKeepTheirPointsInReach) {
    const ObjectId curve = DrawWave();
    Line& line = app.Object(curve).line;
    ASSERT_GE(line.lpPoints.size(), 7u);
    // The handle before the anchor lies on it, and is the one that a press there takes.
    line.lpPoints[2] = line.lpPoints[3];
    const std::vector<POINT> before = app.Points(curve);
    app.Command(Cmd::SelectAll);

    // Ctrl makes the partner's length change in proportion. The dragged handle starts with length
    // zero here, so there is no ratio to apply.
    app.Hold("Ctrl");
    app.DragPoint(before[3], before[3] + POINT{-200, 100});
    app.Hold("");
    const std::vector<POINT> turned = app.Points(curve);
    EXPECT_EQ(turned[3], before[3]);
    EXPECT_NEAR(PointDistance(turned[4], turned[3]), PointDistance(before[4], before[3]), 3)
        << "without a length to scale by, the partner keeps its own";

    // The flag is set directly on the drawn curve. From here on its first and last points have to
    // move together.
    line.curveFlags.Set(CurveFlag::Closed);
    app.DragPoint(turned.front(), turned.front() + POINT{100, -100});
    const std::vector<POINT> moved = app.Points(curve);
    // The shift is measured rather than taken from the drag, as the drop may not land exactly
    // where it was aimed. The check after it rules out a curve that did not move at all.
    const POINT shift = moved.front() - turned.front();
    EXPECT_GT(shift.x, 50);
    EXPECT_EQ(moved.back(), turned.back() + shift) << "a closed figure's first and last points move as one";
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(DrawingTools, AConnectorsCornerKeepsItsRightAngles) {
    const ObjectId from = app.DropShape("Process", Cell{2, 2});
    const ObjectId to = app.DropShape("Process", Cell{5, 6});
    // The drag begins 10 units inside the bottom of one shape and ends 10 units inside the top of
    // the other, which joins them with a line of four points: down, across and down.
    app.Drag(app.View(), app.Pixel({app.Centre(from).x, app.Bounds(from).bottom - 10}),
             app.Pixel({app.Centre(to).x, app.Bounds(to).top + 10}));
    const ObjectId line = Newest();
    std::vector<POINT> route = app.Points(line);
    ASSERT_EQ(route.size(), 4u);
    app.Select({line});

    // The corner is pulled 300 units sideways as well as to height 800. Moving it sideways would
    // slant the first segment, so only the height may take effect.
    app.DragPoint(route[1], {route[1].x + 300, 800});

    // The crossing segment joins points 1 and 2, so both get the new height while their horizontal
    // places stay as they were.
    route[1].y = route[2].y = 800;
    EXPECT_EQ(app.Points(line), route);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(DrawingTools, ATextBoxDraggedNearALineSettlesOnIt) {
    const ObjectId top = app.DropShape("Process", Cell{2, 1});
    const ObjectId line = app.Connect(top, app.DropShape("Process", Cell{2, 5}));
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel(app.Centre(Cell{5, 3})));
    app.Type("Yes");
    app.Press("Esc");
    const ObjectId label = Newest();

    // The label is dropped 50 units to the right of the line's middle, near enough to be drawn
    // onto the line and be owned by it.
    app.DragPoint(app.Centre(label), app.Centre(line) + POINT{50, 0});

    EXPECT_NEAR(app.Centre(label).x, app.Centre(line).x, 1);
    EXPECT_EQ(app.Object(label).shape.lpOwnerLine, &app.Object(line));
    app.Select({top});
    app.Press("Del");
    // The owner is a plain pointer into the chart's objects, so it must be cleared when the
    // deletion parts the label from its line. The label itself stays.
    EXPECT_EQ(app.Object(label).shape.lpOwnerLine, nullptr);
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(DrawingTools, ABowIsBentByItsMiddle) {
    const ObjectId left = app.DropShape("Process", Cell{2, 4});
    const ObjectId right = app.DropShape("Process", Cell{7, 4});
    app.Chart().settings.connectorKind = Route::Bow;
    for (const ObjectId end : {left, right}) app.Click(app.View(), app.Pixel(app.Centre(end)));
    const ObjectId bow = Newest();
    // The points are read afresh at each call, because bending the bow replaces them.
    const auto middle = [&] { return app.Points(bow)[app.Points(bow).size() / 2]; };
    // Aims 150 units further out on the side to which the bow already bulges. Heights grow
    // downwards, so a middle above the shapes is pulled up by a negative amount.
    const POINT aim = middle() + POINT{0, middle().y < app.Centre(left).y ? -150 : 150};

    app.DragPoint(middle(), aim);

    EXPECT_NEAR(middle().y, aim.y, 40);
    // The press falls on the line itself, so this makes sure that it bent the bow and did not pull
    // it off either shape.
    EXPECT_EQ(std::pair(app.Object(bow).idStart, app.Object(bow).idEnd), std::pair(left, right));
    EXPECT_TRUE(app.LooksClean());
}

TEST(DrawForm, AFrameIsSizedByItsHandleAndMovesWithTheTextInsideIt) {
    App app;
    app.NewChart(TemplateKind::DrawForm);
    app.DragPoint({350, 350}, {900, 700});
    app.Command(Cmd::FrameDividers);
    // The 4 by 4 is added after the mapping, so it is in pixels: the press lies just beyond the
    // corner, on the handle instead of on the end of the line.
    app.Drag(app.View(), app.Pixel(app.Points(1).back()) + POINT{4, 4}, app.Pixel({1400, 1000}));
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel({1000, 900}));
    app.Type("Name");
    app.Press("Esc");
    const ObjectId field = app.Chart().lpObjects->nId;
    EXPECT_EQ(app.Bounds(field), (RECT{350, 360, 1390, 1000}));

    // The drag covers 330 by 390 units but the frame settles at a move of 320 by 400: the left
    // edge goes from 350 to 670 and the top from 360 to 760.
    app.DragPoint({1000, 900}, {1330, 1290});

    EXPECT_EQ(app.Bounds(field), (RECT{670, 760, 1710, 1400}));
    // The top line of the frame must run along the moved field from its left edge to its right,
    // which shows that the lines and the text moved by the same amount.
    EXPECT_THAT(app.Points(0), ElementsAre(POINT{670, 760}, POINT{1710, 760}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(DrawForm, SelectingOneDividerTakesItsRingAndDeletingItTakesTheFieldInside) {
    App app;
    app.NewChart(TemplateKind::DrawForm);
    app.DragPoint({350, 350}, {900, 700});
    app.Command(Cmd::FrameDividers);
    app.Command(Cmd::TextTool);
    app.Click(app.View(), app.Pixel({600, 500}));
    app.Type("Name");
    app.Press("Esc");
    const int objects = app.Chart().nObjects;
    ASSERT_GT(objects, 2) << app.Describe();
    const ObjectId divider = 0;
    ASSERT_TRUE(IsGroupedDivider(app.Object(divider)));
    const std::string before = app.Describe();

    app.Select({});
    // One divider is added to an empty selection, and the rest of its ring must come along with
    // it.
    app.Run([&] { AddToSelection(app.Chart(), app.Object(divider), true); });
    const std::vector<ObjectId> ring = app.Selection();
    // The text field is the one object that is not part of the ring, hence one less than the
    // count. The loop below confirms that the field is not what was selected.
    EXPECT_EQ(int(ring.size()), objects - 1) << "every line of the ring, once";
    for (const ObjectId id : ring) EXPECT_TRUE(IsGroupedDivider(app.Object(id)));
    app.Press("Del");

    // The field was not selected, but it lives in the area that the ring encloses and must go with
    // it. A single undo then has to bring back both.
    EXPECT_EQ(app.Chart().nObjects, 0) << "the field's area is no longer closed";
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

TEST(OrgChart, ClicksChainSubordinatesAndABossDragsTheBranchAlong) {
    App app;
    app.NewChart(TemplateKind::Org);
    // The first click places the boss, and the second, on the same cell, starts a chain from it.
    // The next two add a subordinate below, each with its line: three shapes and two lines make
    // five objects.
    for (const Cell cell : {Cell{3, 1}, Cell{3, 1}, Cell{3, 3}, Cell{3, 5}})
        app.Click(app.View(), app.Pixel(app.Centre(cell)));
    app.Press("Esc");
    ASSERT_EQ(app.Chart().nObjects, 5) << app.Describe();
    // Ids follow the order of creation, so the lines take the numbers between the shapes: 2 leads
    // to the manager and 4 to the clerk.
    const ObjectId boss = 0, manager = 1, clerk = 3;
    EXPECT_EQ(app.Chart().lpObjects->line.routeKind, Route::OrgVertical);
    app.Select({});

    // The manager goes four columns to the right in the same row. The clerk below must follow from
    // column 3 to column 7 and keep its row, while the boss stays where it is.
    app.Drag(manager, Cell{7, 3});

    EXPECT_EQ(app.Centre(boss), app.Centre(Cell{3, 1}));
    EXPECT_EQ(app.Centre(manager), app.Centre(Cell{7, 3}));
    EXPECT_EQ(app.Centre(clerk), app.Centre(Cell{7, 5}));
    EXPECT_TRUE(app.LooksClean());
}

// One case of the test below: a shape is dropped on the first cell and dragged to the second. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KindMove {
    const char* name;
    TemplateKind kind;
    Cell from;
    Cell to;
};

class EveryKind : public testing::TestWithParam<KindMove> {};

TEST_P(EveryKind, MovesAShapeToAnotherCellAndBack) {
    const auto [name, kind, from, to] = GetParam();
    App app;
    app.NewChart(kind);
    // Whatever shape stands first in the kind's own palette is used, so the table needs no shape
    // names. The palette must not be empty.
    const ShapeDef& first = GetPaletteShapeDefTable(app.ViewState().hwndChartPalette)->entries.front();
    const ObjectId shape = app.DropShape(ToUtf8(first.name), from);
    app.Press("Esc");
    // Cells are counted from 1 here but from 0 in the object, so a shape dropped on {3, 3} is
    // stored at {2, 2}.
    EXPECT_EQ(app.Object(shape).shape.rcCells.TopLeft(), (POINT{from.column - 1, from.row - 1}));
    const std::string before = app.Describe();

    // The shape is let go 12 units off the target's centre in both directions, so it has to be
    // settled into the cell and not merely moved by the distance dragged.
    app.DragPoint(app.Centre(shape), app.Centre(shape) + app.Centre(to) - app.Centre(from) + POINT{12, -12});

    EXPECT_EQ(app.Object(shape).shape.rcCells.TopLeft(), (POINT{to.column - 1, to.row - 1}));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    // One undo must take back the whole move, and the window must be clean afterwards too, both
    // where the shape was and where it is again.
    EXPECT_EQ(app.Describe(), before);
    EXPECT_TRUE(app.LooksClean());
}

// Cells are given as column and row. Some kinds are moved along one direction alone: the checklist
// and the pyramid down their first column, the bar along its first row.
const KindMove kKindMoves[] = {
    {"Block", TemplateKind::Block, {3, 3}, {7, 5}},
    {"Comparison", TemplateKind::Comparison, {3, 4}, {5, 7}},
    {"Checklist", TemplateKind::Checklist, {1, 4}, {1, 10}},
    {"Bar", TemplateKind::Bar, {2, 1}, {5, 1}},
    {"Tree", TemplateKind::Tree, {1, 3}, {3, 7}},
    {"Connection", TemplateKind::Connection, {1, 3}, {3, 7}},
    {"Pyramid", TemplateKind::Pyramid, {1, 3}, {1, 7}},
    {"Direction", TemplateKind::Direction, {1, 1}, {5, 5}},
    {"Netmap", TemplateKind::Netmap, {1, 2}, {3, 2}},
    {"Venn", TemplateKind::Venn, {1, 2}, {2, 2}},
};

// The prefix is left empty, so the test names end in the kind, for example "/Block", with nothing
// put before the suite's name.
INSTANTIATE_TEST_SUITE_P(, EveryKind, testing::ValuesIn(kKindMoves), [](const auto& info) { return info.param.name; });

} // namespace
} // namespace test
