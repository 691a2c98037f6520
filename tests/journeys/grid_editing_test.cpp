// Changing a chart's grid: the rulers, Insert and Delete, and pasting into cells.
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/view/pane.h"
#include "chart/view/ruler.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/util/geometry.h"
#include "support/app.h"
#include "support/grid_charts.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

// The order counts: Edit takes the values below kDeleteColumn, 200 to 203, for the Insert dialog
// and the rest, 204 to 207, for Delete.
enum Choice { kInsertColumn = 200, kInsertRow, kPushRight, kPushDown, kDeleteColumn, kDeleteRow, kPullLeft, kPullUp };

// Opens the dialog that the choice belongs to, picks the choice and confirms it. A warning or
// message that follows is left on the screen for the caller to read and answer.
void Edit(App& app, Choice choice) {
    app.Command(choice < kDeleteColumn ? Cmd::Insert : Cmd::Delete);
    app.ClickButton(choice);
    app.ClickButton(IDOK);
}

// The drag starts 30 units above and left of the first cell and ends 30 units beyond the last, so
// both cells lie wholly inside the dragged rectangle.
void SelectArea(App& app, Cell first, Cell last) {
    constexpr POINT kMargin{30, 30};
    app.DragPoint(app.CellRect(first).TopLeft() - kMargin, app.CellRect(last).BottomRight() + kMargin);
}

// The distance is in pixels, not chart units, and a negative one goes left or up. The ruler is
// looked up on each call, so the drag starts where the marker lies now, even after earlier drags.
void DragMarker(App& app, Axis axis, int marker, int pixels) {
    const Ruler ruler = *Ruler::Of(app.View(), axis);
    const POINT from = RectCenter(ruler.MarkerRect(marker, ruler.MarkerPosition(marker)));
    app.Drag(ruler.window, from, from + (axis == Axis::X ? POINT{pixels, 0} : POINT{0, pixels}));
}

/// The heights at which horizontal dividers lie.
std::vector<int> DividerRows(const App& app) {
    std::vector<int> rows;
    for (const ChartObject* object : ChartObjects(app.Chart()))
        if (object->IsDivider() && object->line.ptStart.y == object->line.ptEnd.y)
            rows.push_back(object->line.ptStart.y);
    // The object list is not in order of height, so the rows are sorted before callers compare
    // them with a fixed list. Two dividers at one height give that height twice.
    std::ranges::sort(rows);
    return rows;
}

TEST(Rulers, ResizeAClassOfCellsWithTheirShapes) {
    App app;
    app.NewChart(Block);
    const ObjectId shape = app.DropShape("Blue Block", Cell{3, 1});
    // 24 pixels are 80 units, so each cell column shrinks from 320 to 240. Column 3 then starts at
    // 80 + 240 + 80 = 400 and ends at 640.
    DragMarker(app, Axis::X, 1, -24);
    EXPECT_EQ(app.Bounds(shape), (RECT{400, 80, 640, 400}));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Bounds(shape), (RECT{480, 80, 800, 400}));

    // With the corner button up a marker moves alone, and no further than its class allows.
    app.Click(GetDlgItem(GetDlgItem(app.View(), kHorzRuler), kRulerButton));
    // 300 pixels would be 1000 units, but the gap before column 3 grows from 80 to 320 and stops
    // there. Its right edge, and the shape with it, goes from 480 to 720.
    DragMarker(app, Axis::X, 2, 300);
    EXPECT_EQ(app.Bounds(shape), (RECT{720, 80, 1040, 400}));
    // The next gap is of the same class and keeps its 80 units, which shows that the marker moved
    // alone.
    EXPECT_EQ(app.CellRect({4, 1}).Width(), 80);

    // 48 pixels are 160 units, which takes the top of the first row from 80 to 240.
    DragMarker(app, Axis::Y, 0, 48);
    EXPECT_EQ(app.Bounds(shape).top, 240);
    EXPECT_TRUE(app.SurvivesReload());
}

TEST(Rulers, CtrlTogglesMarksOnlyWithinOneClass) {
    App app;
    app.NewChart(Block);
    const Ruler ruler = *Ruler::Of(app.View(), Axis::X);
    const auto ctrlClick = [&](int marker) {
        app.Hold("Ctrl");
        app.Click(ruler.window, RectCenter(ruler.MarkerRect(marker, ruler.MarkerPosition(marker))));
        // Ctrl is let go again, or the drag that follows would be made with the key down.
        app.Hold("");
    };
    // A click marks every cell boundary (1, 3, 5, ...); Ctrl takes 3 out again and cannot add the gap's 2.
    app.Click(ruler.window, RectCenter(ruler.MarkerRect(1, ruler.MarkerPosition(1))));
    ctrlClick(3);
    ctrlClick(2);
    DragMarker(app, Axis::X, 1, 24);
    // Cells 320 wide and gaps 80 from 80 on; 24 pixels are 80 units, so the marked cells become 400 wide.
    EXPECT_EQ(app.CellRect({1, 1}).left, 80);
    EXPECT_EQ(app.CellRect({1, 1}).Width(), 400);
    EXPECT_EQ(app.CellRect({2, 1}).Width(), 80);
    // Column 1 ends at 480 and the gap at 560. Column 3, no longer marked, keeps its 320 units and
    // ends at 880, so column 5 starts at 960 after the next gap.
    EXPECT_EQ(app.CellRect({3, 1}).left, 560);
    EXPECT_EQ(app.CellRect({3, 1}).Width(), 320);
    EXPECT_EQ(app.CellRect({5, 1}).left, 960);
    EXPECT_EQ(app.CellRect({5, 1}).Width(), 400);
}

TEST(Rulers, RingsStayRoundWhenAColumnBoundaryMoves) {
    App app;
    app.NewChart(Target);
    // A reference to the chart's own template, so the values read after the drag are the changed
    // ones.
    const Template& rings = *app.Chart().descTemplate;
    ASSERT_EQ(std::pair(rings.X(1), rings.Y(1)), std::pair(1120, 800));
    // Every ring is of one class, so all of them grow from 160 to 240, across and down.
    DragMarker(app, Axis::X, 1, 24);
    // The inner boundary moves by 80 from 1120 to 1200 and the next lies one ring of 240 further,
    // at 1440. The rows follow by the same amounts, though the marker dragged was on the
    // horizontal ruler.
    EXPECT_EQ(std::pair(rings.X(1), rings.X(2)), std::pair(1200, 1440));
    EXPECT_EQ(std::pair(rings.Y(1), rings.Y(2)), std::pair(880, 1120));
    EXPECT_TRUE(app.LooksClean());
}

TEST(Rulers, AnUpsideDownPyramidsLayersGrowUpwardsWithinTheirLimits) {
    App app;
    app.NewChart(Pyramid);
    app.Command(Cmd::Flip);
    const Template& pyramid = *app.Chart().descTemplate;
    // The difference is positive because y falls as the row number rises once the pyramid is
    // flipped.
    ASSERT_EQ(pyramid.Y(0) - pyramid.Y(1), 160);
    // Layers may be 40 to 640 high and their gaps 0 to 320; the rows now run upwards from the apex.
    DragMarker(app, Axis::Y, 1, -300);
    // 300 pixels are 1000 units, so 160 would become 1160; the layer stops at 640. The second
    // layer is of the same class and follows, while the gap between them stays at 20.
    EXPECT_EQ(pyramid.Y(0) - pyramid.Y(1), 640);
    EXPECT_EQ(pyramid.Y(1) - pyramid.Y(2), 20);
    EXPECT_EQ(pyramid.Y(2) - pyramid.Y(3), 640);
    DragMarker(app, Axis::Y, 1, 300);
    // Dragging back down by 1000 units would turn 640 negative, so the layers stop at their lower
    // limit of 40.
    EXPECT_EQ(pyramid.Y(0) - pyramid.Y(1), 40);
    EXPECT_EQ(pyramid.Y(2) - pyramid.Y(3), 40);
    EXPECT_TRUE(app.LooksClean());
}

TEST(Rulers, StopAtTheClassLimitAndTheGridsEnd) {
    App app;
    app.NewChart(Block);
    // This refers to the live boundaries and changes with each drag; before is a copy of them as
    // they were.
    const std::vector<int>& columns = app.Chart().descTemplate->lpxBounds;
    const std::vector<int> before = columns;
    const std::string undo = GetUndoLabel();
    const Ruler ruler = *Ruler::Of(app.View(), Axis::X);
    app.Click(ruler.window, RectCenter(ruler.MarkerRect(1, ruler.MarkerPosition(1))));
    EXPECT_EQ(GetUndoLabel(), undo) << "a click that moves nothing is no step";

    // 500 pixels are about 1667 units, which would make the 320-unit cells nearly 1990 wide. The
    // class stops at 1600.
    DragMarker(app, Axis::X, 1, 500);
    EXPECT_EQ(app.CellRect({1, 1}).Width(), 1600);
    EXPECT_EQ(app.CellRect({3, 1}).Width(), 1600);
    // Boundaries pushed against the end of the grid may coincide, which is_sorted accepts, but
    // none may pass another or lie beyond kGridLimit.
    EXPECT_TRUE(std::ranges::is_sorted(columns));
    EXPECT_EQ(columns.back(), kGridLimit);
    app.Press("Ctrl+Z");
    EXPECT_EQ(columns, before);
}

TEST(Rulers, TheExtentMarkerScalesTheChart) {
    App app;
    app.NewChart(Flow);
    const ObjectId shape = app.DropShape("Process", Cell{3, 2});
    const RECT before = app.Bounds(shape);
    // The marker doubles the widths and leaves the heights alone. Column 3 ran from 720 to 1040;
    // measured from the fixed left edge at 80 its distances 640 and 960 double, which gives 1360
    // and 2000.
    DragMarker(app, Axis::X, kExtentMarker, 700);
    EXPECT_EQ(app.CellRect({3, 2}), (RECT{1360, 400, 2000, 720}));
    EXPECT_EQ(app.Bounds(shape).Size(), (SIZE{2 * before.Width(), before.Height()}));
    EXPECT_EQ(app.Centre(shape), app.Centre(Cell{3, 2}));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Bounds(shape), before);

    // To the left it stops at half the extent: the 320-unit columns from 80 on become 160 wide.
    DragMarker(app, Axis::X, kExtentMarker, -700);
    EXPECT_EQ(app.CellRect({3, 2}), (RECT{400, 400, 560, 720}));
    EXPECT_EQ(app.Bounds(shape).Width(), before.Width() / 2);
}

TEST(GridEdits, AShapeThatGrowsWidensItsColumnsUpToTheGridsEnd) {
    App app;
    app.NewChart(Comparison);
    const ObjectId heading = app.DropShape("Heading", Cell{1, 4});
    const std::vector<int>& columns = app.Chart().descTemplate->lpxBounds;
    // The grid already reaches its end, so the wider column cannot simply push the last boundary
    // outwards.
    ASSERT_EQ(columns.back(), kGridLimit);
    const SIZE size = app.Bounds(heading).Size();
    // The shape asks for 400 units more in width and keeps its height.
    app.Run([&] { ResizeSnappedShape(app.View(), app.Object(heading), {size.cx + 400, size.cy}); });
    EXPECT_EQ(app.Bounds(heading).Width(), size.cx + 400);
    EXPECT_TRUE(std::ranges::is_sorted(columns));
    EXPECT_EQ(columns.back(), kGridLimit);
}

TEST(GridEdits, AManagersBranchMovesWithInsertedSpace) {
    App app;
    app.NewChart(Org);
    const ObjectId manager = app.DropShape("Box", Cell{3, 1});
    const ObjectId report = app.DropShape("Box", Cell{1, 3});
    const ObjectId trainee = app.DropShape("Box", Cell{5, 5});
    const ObjectId outsider = app.DropShape("Box", Cell{7, 3});
    const ObjectId line = app.Connect(manager, report);
    app.Press("Esc");
    app.Connect(report, trainee);
    app.Press("Esc");

    app.Select({manager});
    Edit(app, kPushDown);
    // The manager and everyone below, the trainee two lines down included, move by two rows, a box
    // row and the gap under it. The outsider stands in the report's row but hangs on no one, and
    // stays.
    EXPECT_EQ(app.Centre(manager), app.Centre(Cell{3, 3}));
    EXPECT_EQ(app.Centre(report), app.Centre(Cell{1, 5}));
    EXPECT_EQ(app.Centre(trainee), app.Centre(Cell{5, 7}));
    EXPECT_EQ(app.Centre(outsider), app.Centre(Cell{7, 3}));
    EXPECT_TRUE(PtInRect(Inflated(app.Bounds(report), 1, 1), app.Points(line).back()));
    EXPECT_TRUE(app.LooksClean());

    const std::string before = app.Describe();
    app.Select({report});
    Edit(app, kDeleteRow);
    EXPECT_EQ(app.MessageText(), "Warning: Shapes will be deleted!");
    // Edit has confirmed the choice already; this OK answers the warning, and the row goes with
    // what is in it.
    app.ClickButton(IDOK);
    // Of four boxes and two lines, the report goes and takes both lines along, which leaves the
    // manager, the trainee and the outsider.
    EXPECT_EQ(app.Chart().nObjects, 3);
    EXPECT_EQ(app.Centre(trainee), app.Centre(Cell{5, 5}));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

TEST(GridEdits, ASubordinateWhoChangedManagersMovesWithTheNewOne) {
    App app;
    app.NewChart(Org);
    const ObjectId former = app.DropShape("Box", Cell{1, 1}), manager = app.DropShape("Box", Cell{7, 1});
    const ObjectId mover = app.DropShape("Box", Cell{3, 3}), veteran = app.DropShape("Box", Cell{9, 3});
    const ObjectId line = app.Connect(former, mover);
    app.Press("Esc");
    app.Connect(manager, veteran);
    app.Press("Esc");
    app.Select({line});
    // Takes the line by its first point and drops that on the other manager, which changes idStart
    // and leaves the subordinate's end where it is.
    app.DragPoint(app.Points(line).front(), app.Centre(manager));
    ASSERT_EQ(app.Object(line).idStart, manager);

    app.Select({manager});
    Edit(app, kPushDown);
    // The branch is found through the line as it is now: the mover goes from row 3 to 5 with the
    // new manager, and the former one keeps its place.
    EXPECT_EQ(app.Centre(mover), app.Centre(Cell{3, 5}));
    EXPECT_EQ(app.Centre(veteran), app.Centre(Cell{9, 5}));
    EXPECT_EQ(app.Centre(former), app.Centre(Cell{1, 1}));
}

TEST(GridEdits, ARowOpensAndClosesInsideALoop) {
    App app;
    app.NewChart(Flow);
    const ObjectId work = app.DropShape("Process", Cell{2, 1}), check = app.DropShape("Decision", Cell{2, 2});
    const ObjectId retry = app.DropShape("Process", Cell{4, 2});
    // The three connectors form a ring, so following them from any shape leads back to it. Finding
    // what has to move must still come to an end.
    for (const auto& [from, to] : {std::pair{work, check}, {check, retry}, {retry, work}}) app.Connect(from, to);
    const std::string before = app.Describe();

    app.Select({check});
    Edit(app, kInsertRow);
    // The work step lies above the new row and stays, although the loop ties it to the shapes that
    // move down.
    EXPECT_EQ(app.Centre(work), app.Centre(Cell{2, 1}));
    EXPECT_EQ(app.Centre(retry), app.Centre(Cell{4, 3}));

    // The cell in column 6 holds no shape, so the area marks the new row alone; deleting that row
    // must give back the earlier chart exactly.
    SelectArea(app, {6, 2}, {6, 2});
    Edit(app, kDeleteRow);
    EXPECT_EQ(app.Describe(), before);
}

TEST(GridEdits, ConnectorsFollowTheShapesThatDeletedSpacePullsUp) {
    App app;
    app.NewChart(Flow);
    const ObjectId start = app.DropShape("Process", Cell{1, 1});
    const ObjectId doomed = app.DropShape("Process", Cell{3, 2});
    const ObjectId end = app.DropShape("Process", Cell{3, 4});
    const ObjectId line = app.Connect(start, end);
    app.Press("Esc");
    app.Select({doomed});
    Edit(app, kPullUp);
    // Answers the warning, since the selected shape goes with the space it stands in.
    app.ClickButton(IDOK);
    EXPECT_EQ(FindObjectById(app.Chart(), doomed), nullptr);
    // The last shape rises from row 4 to row 3, and the connector's end has to rise with it,
    // although its start has not moved.
    EXPECT_EQ(app.Centre(end), app.Centre(Cell{3, 3}));
    EXPECT_TRUE(PtInRect(Inflated(app.Bounds(end), 1, 1), app.Points(line).back()));
    EXPECT_TRUE(app.LooksClean());
}

TEST(GridEdits, OneDividerMovesWithItsBoundaryAndGoesWithItsRow) {
    App app;
    app.NewChart(DrawForm);
    // Rows 3 to 5 are ruled, which takes four dividers, at 280, 360, 440 and 520.
    SelectArea(app, {3, 3}, {6, 5});
    app.Command(Cmd::HorizontalDividers);
    const ObjectId upper = app.DropShape("Shaded Fill Text", Cell{4, 3});
    app.Label(upper, "Name");
    const ObjectId lower = app.DropShape("Shaded Fill Text", Cell{4, 4});
    app.Label(lower, "Street");

    app.Click(GetDlgItem(GetDlgItem(app.View(), kHorzRuler), kRulerButton));
    // With the corner button up, the boundary at 360 moves alone to 440 and widens row 3 to 160.
    // The rows below keep their 80 units, so the dividers after it shift to 520 and 600.
    DragMarker(app, Axis::Y, 3, 24);
    EXPECT_THAT(DividerRows(app), ElementsAre(280, 440, 520, 600));
    EXPECT_EQ(app.Bounds(upper), (RECT{270, 280, 590, 440}));
    EXPECT_EQ(app.Bounds(lower), (RECT{270, 440, 590, 520}));

    app.Select({lower});
    Edit(app, kDeleteRow);
    app.ClickButton(IDOK);
    // Row 4 held 80 units, from 440 to 520. One divider goes with it and the last one moves up
    // from 600 to 520.
    EXPECT_THAT(DividerRows(app), ElementsAre(280, 440, 520));
    EXPECT_EQ(app.Bounds(upper), (RECT{270, 280, 590, 440}));
    EXPECT_EQ(FindObjectById(app.Chart(), lower), nullptr);
    EXPECT_TRUE(app.LooksClean());
}

TEST(GridEdits, AreTakenBackWhenAShapeWouldLeaveTheGrid) {
    App app;
    app.NewChart(Flow);
    const ObjectId top = app.DropShape("Process", Cell{3, 1});
    app.Connect(app.DropShape("Process", Cell{1, 3}), top);
    const std::string before = app.Describe();
    SelectArea(app, {1, 2}, {1, 2});
    // The shape in row 3 is connected to one that already stands in row 1. Pulling that branch up
    // would take the upper shape off the grid, so nothing may change.
    Edit(app, kPullUp);
    EXPECT_EQ(app.Describe(), before);
    // The refused edit may leave no undo step behind that brings back a half-made change.
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);

    // Deleting the selected area's space pulls a branch up too, and refuses to push it off the top.
    app.NewChart(Connection);
    const ObjectId root = app.DropShape("Box", Cell{1, 5});
    const ObjectId branch = app.DropShape("Box", Cell{3, 1});
    app.Command(Cmd::CurrentLineTool);
    app.Drag(app.View(), app.Pixel(app.Centre(root) + POINT{80, 0}), app.Pixel(app.Centre(branch) - POINT{80, 0}));
    // Two boxes and a line: the drag did connect them, without which the refusal below would prove
    // nothing.
    ASSERT_EQ(app.Chart().nObjects, 3);
    const std::string connected = app.Describe();
    // The area takes in two rows, and the branch stands in row 1 with no room above it.
    SelectArea(app, {1, 2}, {1, 3});
    Edit(app, kPullUp);
    EXPECT_EQ(app.Describe(), connected);
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), connected);
}

TEST(GridEdits, KeepOneHeadingAndLeaveFloatingShapesAlone) {
    App app;
    app.NewChart(Comparison);
    const ObjectId mark = app.DropShape("Check", Cell{3, 4});
    const ObjectId heading = app.DropShape("Heading", Cell{1, 4});
    Edit(app, kInsertColumn);
    EXPECT_EQ(GetUndoLabel(), "&Undo Ins Col") << "only a target's columns are rings";
    EXPECT_EQ(app.Chart().descTemplate->nHeadCols, 2);
    // The new column goes in before the heading, so the mark moves from column 3 to 4 and the
    // heading from 1 to 2.
    EXPECT_EQ(app.Centre(mark), app.Centre(Cell{4, 4}));
    EXPECT_EQ(app.Bounds(heading), app.CellRect({2, 4}));
    // The grid selection moves from the heading to the empty column just inserted, so that
    // deleting it brings the heading back to column 1 unharmed.
    app.Command(Cmd::GridSelectionLeft);
    Edit(app, kDeleteColumn);
    EXPECT_EQ(app.Bounds(heading), app.CellRect({1, 4}));
    app.Command(Cmd::GridSelectionDown);
    Edit(app, kDeleteColumn);
    app.ClickButton(IDOK);
    Edit(app, kDeleteColumn);
    EXPECT_EQ(app.MessageText(), "Minimum number of row headings is 1.");
    app.ClickButton(IDOK);
    EXPECT_TRUE(app.LooksClean());

    app.NewChart(Block);
    // Dropped at a point and not in a cell, the note belongs to no row, so the row deleted above
    // it does not carry it along.
    const ObjectId floating = app.DropShape("Note", POINT{1240, 1240});
    SelectArea(app, {1, 1}, {1, 1});
    Edit(app, kDeleteRow);
    EXPECT_EQ(app.Centre(floating), (POINT{1240, 1240}));
}

TEST(GridEdits, HeadingsStopAtTenUnits) {
    App app;
    app.NewChart(Comparison);
    SelectArea(app, {2, 1}, {2, 1});
    // The chart starts with two heading rows, so eight inserts lead to ten. The count is checked
    // after each one, and the first that fails ends the test.
    for (int rows = 3; rows <= 10; ++rows) {
        Edit(app, kInsertRow);
        ASSERT_EQ(app.Chart().descTemplate->nHeadRows, rows);
    }
    const std::string full = app.Describe();
    Edit(app, kInsertRow);
    EXPECT_EQ(app.MessageText(), "Maximum number of column headings is 10.");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Chart().descTemplate->nHeadRows, 10);
    // The refused insert must leave the chart as it was, not just the count of headings.
    EXPECT_EQ(app.Describe(), full);
}

TEST(GridEdits, ALineGridGrowsAndShrinksWithItsRows) {
    App app;
    app.NewChart(DrawForm);
    SelectArea(app, {2, 2}, {5, 4});
    app.Command(Cmd::LineGrid);
    const ObjectId above = app.DropShape("Shaded Fill Text", Cell{3, 2});
    const ObjectId below = app.DropShape("Shaded Fill Text", Cell{3, 4});
    // Column 8 lies outside the ruled area and holds no shape. What counts is that the area is two
    // rows high: Insert and Delete then work on two rows at once.
    SelectArea(app, {8, 3}, {8, 4});
    Edit(app, kInsertRow);
    // Two more rows of 80 units bring the last divider from 440 to 600. The shape below the
    // insertion goes from row 4 to 6, the one above it stays.
    EXPECT_THAT(DividerRows(app), ElementsAre(200, 280, 360, 440, 520, 600));
    EXPECT_EQ(app.Bounds(above), app.CellRect({3, 2}));
    EXPECT_EQ(app.Bounds(below), app.CellRect({3, 6}));
    EXPECT_TRUE(app.LooksClean());

    SelectArea(app, {8, 3}, {8, 4});
    Edit(app, kDeleteRow);
    EXPECT_THAT(DividerRows(app), ElementsAre(200, 280, 360, 440));
    EXPECT_EQ(app.Bounds(above), app.CellRect({3, 2}));
    EXPECT_EQ(app.Bounds(below), app.CellRect({3, 4}));
    EXPECT_TRUE(app.SurvivesReload());
}

TEST(GridPaste, ARowBecomesAColumnAndAFullCellRefuses) {
    App app;
    app.NewChart(Block);
    app.Select({app.DropShape("Blue Block", Cell{1, 1}), app.DropShape("Red Block", Cell{3, 1})});
    app.Press("Ctrl+C");
    // The area is one column wide and reaches from row 3 over the gap to row 5, so the two blocks
    // that stood side by side have to go one below the other.
    SelectArea(app, {7, 3}, {7, 5});
    app.Press("Ctrl+V");
    std::vector<RECT> pasted;
    for (const ObjectId id : app.Selection()) pasted.push_back(app.Bounds(id));
    // The selection's order is left open; it matters only that each of the two cells gets a block.
    EXPECT_THAT(pasted, testing::UnorderedElementsAre(app.CellRect({7, 3}), app.CellRect({7, 5})));

    app.Press("Ctrl+V");
    // The two originals and two pastes of two: each target cell now holds a pair.
    EXPECT_EQ(app.Chart().nObjects, 6);
    const std::string stacked = app.Describe();
    // A third shape in a cell is refused, and the chart must not be left with part of the paste.
    app.Press("Ctrl+V");
    EXPECT_THAT(app.MessageText(), testing::StartsWith("Too many shapes in one location."));
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Describe(), stacked);
    EXPECT_TRUE(app.LooksClean());
}

TEST(GridPaste, ConvertsToARingAndKeepsConnectorsOnALinearGrid) {
    constexpr int kConvertToGrid = 1808;
    App app;
    app.NewChart(Flow);
    const ObjectId from = app.DropShape("Process", Cell{1, 1});
    const ObjectId to = app.DropShape("Process", Cell{2, 3});
    // Points gives the route before the paste, which serves as the measure for the copy.
    const std::vector<POINT> route = app.Points(app.Connect(from, to));
    app.Command(Cmd::SelectAll);
    app.Press("Ctrl+C");
    SelectArea(app, {4, 2}, {4, 2});
    app.Press("Ctrl+V");
    ASSERT_EQ(app.Chart().nObjects, 6);
    for (const ObjectId id : app.Selection())
        if (app.Object(id).IsLine()) {
            // The selection went from cell (1, 1) to (4, 2), three columns and one row of 320
            // units each, so the copied connector's end lies 960 to the right and 320 down.
            EXPECT_EQ(app.Points(id).back(), route.back() + (POINT{3 * 320, 320}));
        }

    // This time the shapes alone are selected, without their connector.
    app.Select({from, to});
    app.Press("Ctrl+C");
    app.NewChart(Netmap);
    SelectArea(app, {6, 2}, {6, 2});
    app.Press("Ctrl+V");
    app.ClickButton(kConvertToGrid);
    std::vector<POINT> centres;
    for (const ObjectId id : app.Selection()) centres.push_back(app.Centre(id));
    // The shapes came from different rows and columns but share ring 2: one takes the selected
    // position 6 and the other position 1.
    EXPECT_THAT(centres, testing::UnorderedElementsAre(app.Centre(Cell{6, 2}), app.Centre(Cell{1, 2})));
}

} // namespace
} // namespace test
