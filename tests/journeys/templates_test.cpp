// Starting charts from the gallery, and what is special about each kind of grid.
#include "chart/dialogs/template_gallery.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/object_list.h"
#include "chart/view/pane.h"
#include "files/commands/chart_file.h"
#include "files/palettes/palette_files.h"
#include "layout/template/ring_geometry.h"
#include "main/scratch.h"
#include "platform/windows/dialog.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "support/app.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using enum TemplateKind;
using testing::ElementsAre;

// Drives whole charts through the gallery, grid commands, mouse and dialogs, then checks the
// model, the message texts and the picture. Insert, Delete and the selection steps work from the
// global gGridSelection, so tests first select a shape and then step to the place they mean. Cells
// passed to the App helpers count from 1, while rcCells and selection areas count from 0 with
// right and bottom exclusive. Messages are answered with ClickButton before the test goes on.
// References to a chart's template are kept across commands so that they show its current state.
int GalleryButton(TemplateKind kind) {
    return kGalleryFirstChart + int(kind);
}

/// Gives each command in turn and expects the grid selection's area after it.
void ExpectSelectionSteps(App& app, std::initializer_list<std::pair<Command, RECT>> steps) {
    for (const auto& [command, area] : steps) {
        app.Command(command);
        // The area carries over from one step to the next, so an expected value depends on all the
        // steps before it. The command number tells which step failed.
        EXPECT_EQ(gGridSelection.area, area) << int(command);
    }
}

std::vector<std::string> Headings(const App& app) {
    std::vector<std::string> texts;
    // Walking the list backwards yields the headings from left to right, the order that the date
    // tests compare.
    for (const ChartObject* object : ChartObjectsBackwards(app.Chart()))
        if (object->bFlags.Has(ObjectFlag::Heading)) texts.push_back(app.Text(object->nId));
    return texts;
}

/// One row of pixels through the headings' texts, clear of the ruler and the scroll bar.
std::vector<COLORREF> TopStrip(const Picture& picture) {
    std::vector<COLORREF> strip;
    for (int x = 200; x < 700; ++x) strip.push_back(picture.At({x, 75}));
    return strip;
}

// One App serves all twenty kinds, so each chart is made while the earlier ones are still open.
TEST(Gallery, EachKindTakesItsShapeIntoACell) {
    struct Case {
        TemplateKind kind;
        const char* shape;
        Cell cell;
    };
    const Case cases[] = {
        {Block, "Cube", {3, 3}},         {Comparison, "Half", {3, 4}}, {Checklist, "Check", {1, 7}},
        {TimeLine, "Milestone", {4, 4}}, {Org, "Box", {3, 3}},         {Flow, "Process", {2, 2}},
        {Target, "Red Ring", {2, 2}},    {Bar, "Red Bar", {3, 1}},     {Tree, "Box", {3, 3}},
        {Component, "Box", {3, 3}},      {Connection, "Box", {3, 3}},  {Cascade, "Box", {2, 2}},
        {Pyramid, "Red Layer", {1, 5}},  {Direction, "Up", {3, 1}},    {Freestyle, "Star", {2, 2}},
        {Network, "Router", {2, 2}},     {Netmap, "Box", {3, 2}},      {CircleSpoke, "Box", {1, 1}},
        {Venn, "Red Set", {1, 2}},       {DrawForm, "Check", {5, 5}},
    };
    App app;
    for (const auto& [kind, shape, cell] : cases) {
        SCOPED_TRACE(int(kind));
        app.NewChart(kind);
        EXPECT_EQ(app.Chart().descTemplate->bKind, kind);
        EXPECT_EQ(GetPaletteShapeDefTable(app.ViewState().hwndChartPalette)->chartKind, kind);
        // A Target's drop point lies 240 units to the right of the cell's centre; the cell
        // expected below stays the same.
        const POINT point = app.Centre(cell) + POINT{kind == Target ? 240 : 0, 0};
        const luma::Shape& dropped = app.Object(app.DropShape(shape, point)).shape;
        EXPECT_FALSE(dropped.wSnapType.IsFloating());
        // The cell {3, 4} of the Comparison chart, for example, must give the area {2, 3, 3, 4}.
        EXPECT_EQ(dropped.rcCells, (RECT{cell.column - 1, cell.row - 1, cell.column, cell.row}));
        EXPECT_TRUE(app.LooksClean());
    }
}

TEST(Gallery, ReopensOnTheLastChoiceAndOffersCustomGrids) {
    App app;
    app.NewChart(DrawForm);
    app.Command(Cmd::New);
    // The focus has to start on the kind chosen last, because the arrow key below moves on from
    // there to Venn.
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), GalleryButton(DrawForm));
    app.Press("Right");
    app.Press("Enter");
    EXPECT_EQ(app.Chart().descTemplate->bKind, Venn);

    app.NewChart(Custom);
    // Cancelling makes no chart even with Ctrl held: the two children are still the DrawForm and
    // the Venn chart.
    app.Hold("Ctrl");
    app.ClickButton(IDCANCEL);
    app.Hold("");
    EXPECT_EQ(CountMdiChildren(), 2);
    EXPECT_EQ(app.Chart().descTemplate->bKind, Venn);

    for (const TemplateKind grid : {DrawForm, Flow, Comparison, Block, Component, CircleSpoke}) {
        app.NewChart(Custom);
        app.ClickButton(GalleryButton(grid));
        EXPECT_EQ(app.Chart().descTemplate->bKind, CustomKind(grid));
        // Some grids bring up a further dialog. It is closed here so that the next round can open
        // the gallery.
        if (app.Dialog()) app.ClickButton(IDCANCEL);
    }
}

TEST(CircleSpokeChart, ShapesFollowTheirPlaceholders) {
    App app;
    app.NewChart(CircleSpoke);
    const Template& ring = *app.Chart().descTemplate;
    // Computed from the live template at each call, so the same index gives a new point after an
    // insertion or a turn.
    const auto place = [&](int index) { return GetPlaceholderCentre(ring, index, 1); };
    const ObjectId hub = app.DropShape("Red Circle", Cell{1, 1});
    const ObjectId first = app.DropShape("Blue Circle", place(0));
    const ObjectId third = app.DropShape("Green Circle", place(2));

    // The shape dropped last, at index 2, is where the insertion happens: it moves on to index 3,
    // while the first stays at index 0, straight above the hub by 426 units.
    app.Command(Cmd::Insert);
    EXPECT_EQ(ring.nPlaceholders, 7);
    EXPECT_EQ(app.Centre(first), (POINT{960, 640 - 426}));
    EXPECT_EQ(app.Centre(third), place(3));

    app.Command(Cmd::Rotate);
    app.Command(Cmd::Rotate);
    // Two turns take the first shape from straight above the hub to level with it; the hub itself
    // stays put.
    EXPECT_EQ(app.Centre(first).y, 640);
    EXPECT_EQ(app.Centre(hub), (POINT{960, 640}));

    app.DragPoint(app.Centre(third), place(5));
    EXPECT_EQ(app.Centre(third), place(5));

    app.Select({first});
    // Deleting a filled place removes its shape too, after a confirmation. The places behind it
    // close up, so the third shape goes from 5 to 4.
    app.Command(Cmd::Delete);
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_EQ(app.Centre(third), place(4));
    EXPECT_TRUE(app.LooksClean());
    // A single undo brings back both the placeholder and its shape.
    app.Press("Ctrl+Z");
    EXPECT_EQ(ring.nPlaceholders, 7);
    EXPECT_EQ(app.Chart().nObjects, 3);

    app.Select({hub});
    app.Command(Cmd::Insert);
    EXPECT_EQ(app.MessageText(), "Cannot insert at the center of the Circle/Spoke chart.");
    app.ClickButton(IDOK);
    EXPECT_TRUE(app.SurvivesReload());
}

TEST(CircleSpokeChart, TheSelectionStepsRoundTheRingThroughTheCentre) {
    App app;
    app.NewChart(CircleSpoke);
    app.Select({app.DropShape("Red Circle", Cell{1, 1})});
    // Row 0 is the centre and row 1 the ring, whose column is the placeholder index. From the
    // centre, Right enters at the first place and Up at the last, index 5 of six.
    ExpectSelectionSteps(app, {{Cmd::GridSelectionRight, {0, 1, 1, 2}},
                               {Cmd::GridSelectionLeft, {0, 0, 1, 1}},
                               {Cmd::GridSelectionUp, {5, 1, 6, 2}},
                               {Cmd::GridSelectionDown, {0, 0, 1, 1}}});
    EXPECT_TRUE(app.LooksClean());
}

TEST(ComparisonChart, TheSelectionStepsCellByCellAndStopsAtTheGridsEdge) {
    App app;
    app.NewChart(Comparison);
    app.Select({app.DropShape("Full", Cell{2, 3})});
    ASSERT_EQ(gGridSelection.area, (RECT{1, 2, 2, 3}));
    // The repeated areas are steps against an edge: the selection stays where it is and does not
    // wrap round.
    ExpectSelectionSteps(app, {{Cmd::GridSelectionLeft, {0, 2, 1, 3}},
                               {Cmd::GridSelectionLeft, {0, 2, 1, 3}},
                               {Cmd::GridSelectionUp, {0, 1, 1, 2}},
                               {Cmd::GridSelectionUp, {0, 0, 1, 1}},
                               {Cmd::GridSelectionUp, {0, 0, 1, 1}},
                               {Cmd::GridSelectionRight, {1, 0, 2, 1}},
                               {Cmd::GridSelectionDown, {1, 1, 2, 2}}});
    EXPECT_TRUE(app.LooksClean());
}

TEST(PyramidChart, TheSelectionStepsByLayersAndTurnsOverWithThePyramid) {
    App app;
    app.NewChart(Pyramid);
    const ObjectId layer = app.DropShape("Blue Layer", Cell{1, 3});
    app.Select({layer});
    ASSERT_EQ(gGridSelection.area, (RECT{0, 2, 1, 3}));
    // A layer and its gap make one step of two rows; the one column allows no step across.
    ExpectSelectionSteps(app, {{Cmd::GridSelectionLeft, {0, 2, 1, 3}},
                               {Cmd::GridSelectionRight, {0, 2, 1, 3}},
                               {Cmd::GridSelectionUp, {0, 0, 1, 1}},
                               {Cmd::GridSelectionUp, {0, 0, 1, 1}}});

    // Upside down the rows count upwards from the apex, so Up goes on to the next row.
    app.Command(Cmd::Flip);
    // Selecting the layer anew puts the grid selection back on row 2, since the steps before the
    // flip had left it on row 0.
    app.Select({layer});
    ASSERT_EQ(gGridSelection.area, (RECT{0, 2, 1, 3}));
    ExpectSelectionSteps(app, {{Cmd::GridSelectionUp, {0, 4, 1, 5}}, {Cmd::GridSelectionDown, {0, 2, 1, 3}}});
    EXPECT_TRUE(app.LooksClean());
}

TEST(CircleSpokeChart, PlaceholdersStopAtTheirLimitsCountingTheCentre) {
    App app;
    app.NewChart(CircleSpoke);
    const int& count = app.Chart().descTemplate->nPlaceholders;
    app.Select({app.DropShape("Blue Circle", GetPlaceholderCentre(*app.Chart().descTemplate, 0, 1))});
    // Left from the first placeholder leads to the centre, where neither Delete nor Insert is
    // allowed.
    app.Command(Cmd::GridSelectionLeft);
    ASSERT_EQ(gGridSelection.area, (RECT{0, 0, 1, 1}));
    app.Command(Cmd::Delete);
    EXPECT_EQ(app.MessageText(), "Cannot delete at the center of the Circle/Spoke chart.");
    app.ClickButton(IDOK);

    app.Command(Cmd::GridSelectionRight);
    // The first step returns to the filled placeholder and the second reaches an empty one, so the
    // deletions ask nothing and the shape survives to the end.
    app.Command(Cmd::GridSelectionRight);
    for (int i = 0; i < 4; ++i) app.Command(Cmd::Delete);
    // Six less four. The count leaves out the centre but the messages include it, so 2 is reported
    // as a minimum of 3, and 32 as a maximum of 33.
    EXPECT_EQ(count, 2);
    app.Command(Cmd::Delete);
    EXPECT_EQ(app.MessageText(), "Minimum number of placeholders is 3.");
    app.ClickButton(IDOK);
    EXPECT_EQ(count, 2);

    for (int i = 0; i < 30; ++i) app.Command(Cmd::Insert);
    EXPECT_EQ(count, 32);
    app.Command(Cmd::Insert);
    EXPECT_EQ(app.MessageText(), "Maximum number of placeholders is 33.");
    app.ClickButton(IDOK);
    EXPECT_EQ(count, 32);
    EXPECT_EQ(app.Chart().nObjects, 1);
}

TEST(VennDiagram, SetsStopAtTwoAndEight) {
    App app;
    app.NewChart(Venn);
    const int& count = app.Chart().descTemplate->nPlaceholders;
    app.Select({app.DropShape("Blue Set", Cell{1, 2})});
    // Moves off the filled set, so that Delete removes an empty one without asking for
    // confirmation.
    app.Command(Cmd::GridSelectionRight);
    app.Command(Cmd::Delete);
    app.Command(Cmd::Delete);
    // The first deletion went from three sets to two and the second is refused. A Venn diagram has
    // no centre, so here the number in the message equals the count.
    EXPECT_EQ(app.MessageText(), "Minimum number of placeholders is 2.");
    app.ClickButton(IDOK);
    EXPECT_EQ(count, 2);

    for (int i = 0; i < 6; ++i) app.Command(Cmd::Insert);
    EXPECT_EQ(count, 8);
    app.Command(Cmd::Insert);
    EXPECT_EQ(app.MessageText(), "Maximum number of placeholders is 8.");
    app.ClickButton(IDOK);
    EXPECT_EQ(count, 8);
}

TEST(VennDiagram, TwoSetsKeepTheirSidesAndTheThirdComesBackFirst) {
    App app;
    app.NewChart(Venn);
    const ObjectId top = app.DropShape("Blue Set", Cell{1, 2});
    const ObjectId right = app.DropShape("Red Set", Cell{2, 2});
    // In a Venn diagram the left cell of a shape is the index of its placeholder.
    const auto placeholder = [&](ObjectId id) { return app.Object(id).shape.rcCells.left; };
    app.Select({top});
    app.Command(Cmd::GridSelectionRight);
    // Two steps on from index 0 is the third set, which is empty.
    app.Command(Cmd::GridSelectionRight);
    app.Command(Cmd::Delete);
    EXPECT_EQ(app.Chart().descTemplate->nPlaceholders, 2);
    // The indices change over, top from 0 to 1 and right from 1 to 0, so that the right set still
    // lies to the right.
    EXPECT_EQ(std::pair(placeholder(top), placeholder(right)), std::pair(1, 0));
    EXPECT_GT(app.Centre(right).x, app.Centre(top).x);

    app.Select({top});
    app.Command(Cmd::Insert);
    EXPECT_EQ(app.Chart().descTemplate->nPlaceholders, 3);
    // The new set takes index 0 and both shapes move up by one, although the insertion was made
    // with the top shape at index 1 selected.
    EXPECT_EQ(std::pair(placeholder(top), placeholder(right)), std::pair(2, 1));
    EXPECT_TRUE(app.LooksClean());
}

TEST(PyramidChart, LayersTaperAndTurnOver) {
    App app;
    app.NewChart(Pyramid);
    const ObjectId peak = app.DropShape("Blue Layer", Cell{1, 1});
    const ObjectId base = app.DropShape("Red Layer", Cell{1, 5});
    const SIZE size = app.Bounds(base).Size();
    // 2 * 520 * tan(30°) is about 600 units; the tolerance of 3 leaves room for rounding.
    EXPECT_NEAR(size.cx, 2 * 520 * std::tan(M_PI / 6), 3) << "30 degrees to each side, 520 units below the apex";
    // A point outside the pyramid takes no layer, so nothing is added.
    EXPECT_EQ(app.DropShape("Red Layer", POINT{2000, 400}), kNoObject);
    // Taken with two layers in place. The steps up to the last flip have to cancel out for the
    // final comparison to hold.
    const std::string upright = app.Describe();

    app.Command(Cmd::Flip);
    // y grows downwards, so the base now lies above the peak.
    EXPECT_LT(app.Bounds(base).bottom, app.Bounds(peak).top);
    EXPECT_EQ(app.Bounds(base).Size(), size);
    const ObjectId middle = app.DropShape("Green Layer", Cell{1, 3});
    // Upside down, row 3 comes below row 5, with a gap of 20 units between the layers.
    EXPECT_EQ(app.Bounds(middle).top, app.Bounds(base).bottom + 20);
    app.Drag(middle, Cell{1, 7});
    EXPECT_EQ(app.Bounds(middle).bottom, app.Bounds(base).top - 20);
    app.Command(Cmd::Delete);
    app.ClickButton(IDOK);
    // With the pyramid inverted the row boundaries run from large y to small, and a deletion must
    // keep them so.
    EXPECT_TRUE(std::ranges::is_sorted(app.Chart().descTemplate->lpyBounds, std::greater()));
    EXPECT_TRUE(app.LooksClean());

    app.Command(Cmd::Flip);
    EXPECT_EQ(app.Describe(), upright);
}

TEST(PyramidChart, ComesBackToTheTopAfterItWasSavedUpsideDown) {
    App app;
    app.NewChart(Pyramid);
    app.DropShape("Blue Layer", Cell{1, 1});
    const std::string upright = app.Describe(), path = ScratchPath("inverted.lu");
    app.Command(Cmd::Flip);
    app.Run([&] {
        ASSERT_TRUE(SaveChart(app.View(), path, SaveAs::Copy).Ok());
        ASSERT_TRUE(LoadChart(app.MainWindow(), path).Ok());
    });
    // Flips the chart just loaded, not the one it was saved from, so the file must have kept what
    // is needed to turn it back.
    app.Command(Cmd::Flip);
    EXPECT_EQ(app.Describe(), upright);
}

TEST(TimelineChart, HeadingsStayInViewAndFollowTheDateDialog) {
    // Control ids of the date dialog; kStart and kEnd follow on as 657 and 658.
    enum { kFormat = 656, kStart, kEnd };
    App app;
    app.NewChart(TimeLine);
    EXPECT_EQ(Headings(app).size(), 12U);
    const HWND pane = GetDlgItem(app.View(), kColumnHeadingPane);
    const Picture frozen = app.Capture(pane);
    app.Wheel(app.View(), {400, 400}, -3);
    // Makes sure that the wheel did scroll the chart; otherwise the equal strips below would prove
    // nothing.
    EXPECT_GT(app.Chart().nScrollY, 0);
    EXPECT_EQ(TopStrip(app.Capture(pane)), TopStrip(frozen));

    app.Command(Cmd::Date);
    // February has no 31st. The dialog stays open after the message, so the fields can be filled
    // again.
    app.Fill(kStart, "2/31/2024");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "Date format is incorrect");
    app.ClickButton(IDOK);
    app.Fill(kStart, "11/30/2024");
    app.Choose(kFormat, "Monthly   (Month name/yy)");
    // In the monthly format the end is given as month and year, so the format is chosen first.
    // From 30 November 2024 to January 2025 makes three headings, however late in the month the
    // start lies.
    app.Fill(kEnd, "1/25");
    app.ClickButton(IDOK);
    EXPECT_THAT(Headings(app), ElementsAre("November/24", "December/24", "January/25"));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    EXPECT_EQ(Headings(app).size(), 12U);
}

TEST(TimelineChart, NewHeadingsTakeTheLookOfTheFirstHeading) {
    App app;
    app.NewChart(TimeLine);
    std::vector<ChartObject*> headings;
    for (ChartObject* object : ChartObjects(app.Chart()))
        if (object->bFlags.Has(ObjectFlag::Heading)) headings.push_back(object);
    // Sorted by column so that index 0 is the leftmost heading, whatever the order of the object
    // list.
    std::ranges::sort(headings, {}, [](const ChartObject* heading) { return heading->shape.rcCells.left; });
    ASSERT_EQ(headings.size(), 12U);
    headings[0]->shape.style.fill1 = RGB(200, 0, 0);
    // A second colour shows that the look comes from the first heading and that the others do not
    // keep their own.
    headings[1]->shape.style.fill1 = RGB(0, 0, 200);

    app.Command(Cmd::Date);
    app.ClickButton(IDOK);
    int count = 0;
    // The list is walked afresh after the dialog instead of using the pointers gathered before it.
    for (const ChartObject* object : ChartObjects(app.Chart()))
        if (object->bFlags.Has(ObjectFlag::Heading)) {
            EXPECT_EQ(object->shape.style.fill1, RGB(200, 0, 0));
            ++count;
        }
    // Without this the loop would also pass on a chart that had lost its headings.
    EXPECT_EQ(count, 12);
}

TEST(TimelineChart, MoreThanEightyHeadingsAreAskedAboutAndCut) {
    enum { kStart = 657, kEnd, kIncrement = 679 };
    App app;
    app.NewChart(TimeLine);
    // 563 days are 81 weeks by rounding: (563 + 1 + 3) / 7.
    app.Command(Cmd::Date);
    app.Fill(kStart, "1/1/2024");
    app.Fill(kEnd, "7/17/2025");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "Maximum number of column headings exceed 80 \r\nHeading will be truncated");
    // Cancel goes back to the date dialog with its fields as they were, so only the increment
    // needs changing.
    app.ClickButton(IDCANCEL);
    app.Fill(kIncrement, "2");
    app.ClickButton(IDOK);
    std::vector<std::string> headings = Headings(app);
    // 81 weeks in steps of two give 40 whole steps, within the limit. The last heading is 39 * 14
    // = 546 days after 1 January 2024, which is 30 June 2025.
    ASSERT_EQ(headings.size(), 40U);
    EXPECT_EQ(headings[1], "01/15");
    EXPECT_EQ(headings.back(), "06/30");

    app.Command(Cmd::Date);
    app.Fill(kIncrement, "1");
    app.ClickButton(IDOK);
    // The first OK brings up the question again and this one accepts the cut to 80. The last
    // heading is then 79 * 7 = 553 days after the start, 7 July 2025.
    app.ClickButton(IDOK);
    headings = Headings(app);
    ASSERT_EQ(headings.size(), 80U);
    EXPECT_EQ(headings.front(), "01/01");
    EXPECT_EQ(headings.back(), "07/07");
}

TEST(TimelineChart, BarsAreDraggedOutOrFollowTheTaskBefore) {
    App app;
    app.NewChart(TimeLine);
    app.Click(app.ViewState().hwndChartPalette, app.PalettePixel("Blue Bar"));
    const int firstRow = app.Centre(Cell{2, 3}).y;
    // Dragging sets both ends of the bar, from 720 to 1200.
    app.Drag(app.View(), app.Pixel({720, firstRow}), app.Pixel({1200, firstRow}));
    const RECT first = app.Bounds(app.Selection().at(0));
    EXPECT_EQ(std::pair(first.left, first.right), std::pair(720, 1200));

    // A mere click gives only the end, 1680; the bar starts at 1200, where the one before it
    // stops. The palette's choice still holds from the first bar.
    app.Click(app.View(), app.Pixel({1680, app.Centre(Cell{2, 5}).y}));
    const RECT second = app.Bounds(app.Selection().at(0));
    EXPECT_EQ(std::pair(second.left, second.right), std::pair(1200, 1680));
    EXPECT_TRUE(app.LooksClean());
}

} // namespace
} // namespace test
