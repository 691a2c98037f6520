// Creating shapes, and the dialogs that arrange, number and describe them.
#include "chart/dialogs/align_dialog.h"
#include "chart/dialogs/shape_numbers.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/feedback.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/mapping.h"
#include "chart/view/tool_choice.h"
#include "files/palettes/palette_files.h"
#include "layout/template/ring_geometry.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "shell/util/geometry.h"
#include "support/app.h"
#include "text/model/rich_text_editor.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using enum TemplateKind;
using testing::ElementsAre;

// The numbers come back in the order of the ids passed in, not in that of the chart's object list,
// so an expectation can state which shape should come first.
std::vector<std::string> Numbers(const App& app, std::initializer_list<ObjectId> ids) {
    std::vector<std::string> numbers;
    for (const ObjectId id : ids) numbers.push_back(ToUtf8(app.Object(id).shape.szShapeNumber));
    return numbers;
}

TEST(Placing, ADragThatIsGivenUpLeavesNothing) {
    App app;
    app.NewChart(Block);
    app.MouseDown(app.ViewState().hwndChartPalette, app.PalettePixel("Cube"));
    // The pointer visits three cells and ends in {1, 3}, so the outline has to leave the first two
    // behind before it is compared with the last.
    for (const Cell cell : {Cell{5, 5}, Cell{3, 3}, Cell{1, 3}}) app.MouseMove(app.View(), app.Pixel(app.Centre(cell)));
    EXPECT_EQ(GestureOf(app.View()).feedback.rect, app.CellRect({1, 3})) << "the outline snaps into the cell";
    // Escape comes while the button is still down. The release that follows must find no drag left
    // to finish, or it would drop the cube.
    app.Press("Esc");
    app.MouseUp();
    EXPECT_EQ(app.Chart().nObjects, 0);
    EXPECT_TRUE(app.LooksClean());
    // The next shape still gets number 1, so the drag that was given up used none.
    EXPECT_THAT(Numbers(app, {app.DropShape("Cube", Cell{1, 1})}), ElementsAre("1"));
}

TEST(Placing, AShapeFromThePaletteSnapsOnlyOnceThePointerReachesTheMiddleOfACell) {
    App app;
    app.NewChart(Flow);
    // A cell 320 wide loses 70 percent, 224 units, to its border: 112 on each side.
    const RECT cell = app.CellRect({3, 3});
    // With y held at the middle of the cell, x alone decides whether the shape snaps.
    const int y = app.Centre(Cell{3, 3}).y;
    app.MouseDown(app.ViewState().hwndChartPalette, app.PalettePixel("Process"));
    // 105 units in is still within the 112 unit border, so the outline stays with the pointer. The
    // next move, to 120, is past it and pulls the outline to the middle of the cell.
    app.MouseMove(app.View(), app.Pixel({cell.left + 105, y}));
    const RECT loose = GestureOf(app.View()).feedback.rect;
    app.MouseMove(app.View(), app.Pixel({cell.left + 120, y}));
    const RECT snapped = GestureOf(app.View()).feedback.rect;
    app.MouseUp();
    EXPECT_LT(RectCenter(loose).x, cell.left + 112);
    EXPECT_EQ(RectCenter(snapped), RectCenter(cell));
    // The drop takes over the outline last shown, so what the user saw before letting go is what
    // the chart stores.
    EXPECT_EQ(app.Bounds(app.Chart().lpObjects->nId), snapped);
}

TEST(Placing, AShapeEnteringATargetChartTakesTheRingUnderThePointerOrTheRoomOutsideTheRings) {
    // The rings are centred on (960, 640), 160 units apart: ring 2 is (640, 320, 1280, 960) and the last, ring 24,
    // reaches 3840 units out, so that (4100, 2950), 3898 units from the centre, lies outside all of them. A shape
    // that is not tied to whole rings grows or shrinks to 320 x 320 about the pointer, unless it is a bullet.
    constexpr POINT inRing{1200, 640};
    constexpr POINT outside{4100, 2950};
    const struct {
        TemplateKind kind;
        const char* shape; ///< with its size on the palette and its snap word
        POINT point;
        // The outline expected while the button is down. At inRing, 240 units right of the centre
        // and so between the circles at 160 and 320, a Red Ring takes ring 2 whole. A Label there
        // becomes 320 x 320 about the pointer, 1200 - 160 = 1040 to 1360, whereas Process on a
        // Flow chart keeps its 256 x 160, 1200 - 128 = 1072 to 1328.
        RECT expected;
    } cases[] = {
        {Target, "Red Ring", inRing, {640, 320, 1280, 960}}, // 320 x 320, all sides on grid lines
        {Target, "Red Ring", outside, {3940, 2790, 4260, 3110}},
        {Target, "Label", inRing, {1040, 480, 1360, 800}}, // 424 x 144, centred at fine positions
        {Target, "Label", outside, {3940, 2790, 4260, 3110}},
        {Target, "Text", inRing, {1040, 480, 1360, 800}},         // 280 x 80, two sides at fine positions
        {Target, "Round Bullet", inRing, {1180, 620, 1220, 660}}, // 40 x 40
        {Target, "Round Bullet", outside, {4080, 2930, 4120, 2970}},
        {Flow, "Process", inRing, {1072, 560, 1328, 720}}, // 256 x 160
    };
    App app;
    for (const auto& [kind, shape, point, expected] : cases) {
        SCOPED_TRACE(std::string(shape) + " at " + testing::PrintToString(point));
        // The test for an active chart must come first, because there is no template to look at
        // before the first case. Later cases share a chart as long as the kind stays the same,
        // which works because each drag is given up and leaves the chart empty.
        if (!alpchartActive || app.Chart().descTemplate->bKind != kind) app.NewChart(kind);
        app.MouseDown(app.ViewState().hwndChartPalette, app.PalettePixel(shape));
        app.MouseMove(app.View(), app.Pixel(point));
        // The outline has to be read before Escape ends the gesture.
        EXPECT_EQ(GestureOf(app.View()).feedback.rect, expected);
        app.Press("Esc");
        app.MouseUp();
        EXPECT_EQ(app.Chart().nObjects, 0);
    }
}

TEST(Placing, AShapeDroppedOnATargetChartIsMadeFromItsOutlineOrFromASquareThatItsRingPlaces) {
    // The rings of the entry above. With grid snapping a shape is made from the outline last shown, and over a ring a
    // ring shape from the 22 x 22 square about the pointer, which its cell then widens to the ring. A Label over a
    // ring keeps its outline, centred at its position on the ring, which is the pointer's. Without grid snapping the
    // shape keeps its size on the palette, centred on the pointer.
    constexpr POINT inRing{1200, 640};
    constexpr POINT outside{4100, 2950};
    const struct {
        const char* shape;
        bool snapping;
        POINT point;
        // The bounds of the shape once it is made. Without snapping a Label keeps its 424 x 144,
        // so at (1200, 640) it runs from 1200 - 212 = 988 to 1412 across and from 640 - 72 = 568
        // to 712 down.
        RECT expected;
        // False for the cases without grid snapping, where the outline is not compared with the
        // shape.
        bool asShown; ///< the outline over the chart before the drop
    } cases[] = {
        // Each size the palette gives a shape that is let go is what it gives it next time.
        {"Label", false, inRing, {988, 568, 1412, 712}, false},
        {"Label", false, outside, {3888, 2878, 4312, 3022}, false},
        {"Label", true, outside, {3940, 2790, 4260, 3110}, true},
        {"Label", true, inRing, {1040, 480, 1360, 800}, true},
        {"Red Ring", true, inRing, {640, 320, 1280, 960}, true},
        {"Red Ring", true, outside, {3940, 2790, 4260, 3110}, true},
        {"Round Bullet", true, inRing, {1180, 620, 1220, 660}, true},
        {"Round Bullet", true, outside, {4080, 2930, 4120, 2970}, true},
    };
    App app;
    for (const auto& [shape, snapping, point, expected, asShown] : cases) {
        SCOPED_TRACE(std::string(shape) + " at " + testing::PrintToString(point));
        // Each case gets a chart of its own, so the search below cannot find a shape that an
        // earlier case dropped.
        app.NewChart(Target);
        app.Chart().settings.wViewFlags.Set(ViewFlag::SnapToGrid, snapping);
        app.MouseDown(app.ViewState().hwndChartPalette, app.PalettePixel(shape));
        // A first stop 80 units up and to the left gives the outline an earlier place. A shape
        // made from that one instead of the last would miss the expected bounds.
        app.MouseMove(app.View(), app.Pixel(point - POINT{80, 80}));
        app.MouseMove(app.View(), app.Pixel(point));
        const RECT outline = GestureOf(app.View()).feedback.rect;
        app.MouseUp();
        // A bullet brings a text object with it, so the dropped shape is looked for by its kind
        // rather than taken from a fixed place in the list.
        const auto objects = ChartObjects(app.Chart());
        const auto made =
            std::ranges::find_if(objects, [](const ChartObject* object) { return object->IsDefinedShape(); });
        // The iterator is dereferenced next, so an empty result has to end the test here.
        ASSERT_NE(made, objects.end());
        EXPECT_EQ((*made)->rcBounds, expected);
        if (asShown) EXPECT_EQ(outline, expected);
    }

    app.NewChart(Block);
    EXPECT_EQ(app.Bounds(app.DropShape("Cube", Cell{3, 3})), app.CellRect({3, 3})) << "other charts are not touched";
}

TEST(Placing, APaletteShapeLetGoOverThePaletteMakesNothing) {
    App app;
    app.NewChart(Flow);
    // Starting from the pointer tool makes the change to drawing visible when the palette is
    // clicked.
    app.Command(Cmd::SelectTool);
    // Compared at the end, when a trace of the outline left on the chart would show as a
    // difference.
    const Picture empty = app.Capture(app.View());
    const HWND palette = app.ViewState().hwndChartPalette;

    app.Click(palette, app.PalettePixel("Decision"));
    EXPECT_EQ(gToolChoice.mode, ToolMode::Draw) << "as the palette set it";

    // The click above left the drawing tool on. Without going back to the pointer, the check after
    // the drag could not tell a restored tool from one that the palette had set.
    app.Command(Cmd::SelectTool);
    app.MouseDown(palette, app.PalettePixel("Decision"));
    // Two moves over the chart bring up an outline and carry it on, so there is something to wipe
    // when the pointer returns to the palette.
    app.MouseMove(app.View(), app.Pixel(app.Centre(Cell{3, 3})));
    app.MouseMove(app.View(), app.Pixel(app.Centre(Cell{4, 3})));
    // The drag ends over another shape than the one it began with, and still nothing is made.
    app.MouseMove(palette, app.PalettePixel("Process"));
    app.MouseUp();
    EXPECT_EQ(gToolChoice.mode, ToolMode::Pointer) << "as it was before the drag";
    EXPECT_EQ(GestureOf(app.View()).state, MouseState::Idle);

    EXPECT_EQ(app.Chart().nObjects, 0);
    EXPECT_EQ(app.Capture(app.View()), empty);
}

TEST(Placing, ANewChartOpensInTheDrawingToolWhichADragFromThePaletteLeavesInForce) {
    App app;
    app.NewChart(Block);
    EXPECT_EQ(gToolChoice.mode, ToolMode::Draw);
    const ObjectId dropped = app.DropShape("Cube", Cell{3, 3});
    EXPECT_EQ(gToolChoice.mode, ToolMode::Draw) << "as it was before the drag";
    EXPECT_THAT(app.Selection(), ElementsAre(dropped));

    // So a click on an empty cell places the palette's shape once more. Escape takes the pointer, with which a click
    // there only lets the selection go.
    app.Click(app.View(), app.Pixel(app.Centre(Cell{5, 5})));
    // One shape came from the drag and one from the click.
    EXPECT_EQ(app.Chart().nObjects, 2);
    app.Press("Esc");
    EXPECT_EQ(gToolChoice.mode, ToolMode::Pointer);
    // This cell is empty too, so the tool is what makes the difference between this click and the
    // one before.
    app.Click(app.View(), app.Pixel(app.Centre(Cell{7, 3})));
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_THAT(app.Selection(), ElementsAre());
}

TEST(Placing, TwoShapesShareACellAndAThirdIsRefused) {
    App app;
    app.NewChart(Block);
    const ObjectId lower = app.DropShape("Blue Block", Cell{3, 3});
    const ObjectId upper = app.DropShape("Red Block", Cell{3, 3});
    // The second shape keeps the size of the cell but is shifted 40 units right and down, which
    // leaves an edge of the lower one to get hold of.
    EXPECT_EQ(app.Bounds(upper), Moved(app.CellRect({3, 3}), {40, 40}));
    // The whole chart is described before the third drop, so that a refusal which still changed
    // one of the two shapes would be noticed.
    const std::string full = app.Describe();
    EXPECT_EQ(app.DropShape("Cube", Cell{3, 3}), kNoObject);
    EXPECT_EQ(app.Describe(), full);
    // A refused drop must also let go of the mouse, or later input would keep going to the window
    // that held it.
    EXPECT_FALSE(GetCapture());

    // With nothing selected, the press alone decides which of the two shapes is dragged.
    app.Select({});
    // The upper shape begins 40 units in from the corner, so a press 20 units in meets the lower
    // one. Once that has left, the upper shape loses its shift and fills the cell again.
    app.DragPoint(app.Bounds(lower).TopLeft() + POINT{20, 20}, app.Centre(Cell{7, 3}));
    EXPECT_EQ(app.Bounds(lower), app.CellRect({7, 3}));
    EXPECT_EQ(app.Bounds(upper), app.CellRect({3, 3}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(Placing, EnterFillsTheSelectedCellAndThenCyclesItsShape) {
    App app;
    app.NewChart(Comparison);
    const HWND palette = app.ViewState().hwndChartPalette;
    app.DropShape("Full", Cell{2, 3});
    // After this click with Ctrl held, Full and Half are the two shapes that Enter goes between,
    // which is why the second press further down brings the first one back.
    app.Hold("Ctrl");
    app.Click(palette, app.PalettePixel("Half"));
    app.Hold("");
    // The click gave the palette the input, while the keys below are meant for the chart.
    SetFocus(app.View());
    // The selected cell moves from {2, 3}, where Full was dropped, to the empty {2, 4}.
    app.Command(Cmd::GridSelectionDown);
    app.Press("Enter");
    const ObjectId mark = app.Selection().at(0);
    EXPECT_EQ(app.Centre(mark), app.Centre(Cell{2, 4}));

    const ShapeKey first = app.Object(mark).shape.key;
    app.Press("Enter");
    EXPECT_NE(app.Object(mark).shape.key, first);
    app.Press("Enter");
    EXPECT_EQ(app.Object(mark).shape.key, first);
    // Cycling changes the shape in place and adds no object: there are still the Full shape and
    // the mark.
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_TRUE(app.LooksClean());

    app.Run([&] { DeselectAll(app.View()); });
    // With the selection and the last object hit both cleared, the selected cell is what remains
    // to lead Enter to the mark.
    GestureOf(app.View()).hitObject = nullptr;
    app.Press("Enter");
    // If Enter had changed nothing, the check after the undo would hold without proving anything.
    ASSERT_NE(app.Object(mark).shape.key, first);
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Object(mark).shape.key, first) << "also when it was not selected";
}

TEST(Placing, TheDrawingToolClicksCarriesAndSizes) {
    App app;
    app.NewChart(Block);
    app.Click(app.ViewState().hwndChartPalette, app.PalettePixel("Ellipse"));
    // The point is near the corner of the cell, not at its middle: a click places the shape in the
    // whole cell wherever it lands.
    app.Click(app.View(), app.Pixel({100, 100}));
    EXPECT_EQ(app.Bounds(app.Selection().at(0)), app.CellRect({1, 1}));

    // A drag that starts on an empty cell carries a new shape along, so it ends up in the cell of
    // the release and not in that of the press.
    app.Drag(app.View(), app.Pixel(app.Centre(Cell{3, 1})), app.Pixel(app.Centre(Cell{5, 3})));
    EXPECT_EQ(app.Bounds(app.Selection().at(0)), app.CellRect({5, 3}));

    app.Hold("Ctrl");
    // With Ctrl held the two ends of the drag become opposite corners, here 480 x 160 units, and
    // the shape is not fitted to a cell.
    app.Drag(app.View(), app.Pixel({160, 960}), app.Pixel({640, 1120}));
    app.Hold("");
    EXPECT_EQ(app.Bounds(app.Selection().at(0)), (RECT{160, 960, 640, 1120}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(Placing, AShapeOfOddSizeIsCentredOnItsCellByHalfItsSizeRoundedDown) {
    App app;
    app.NewChart(Flow);
    // With the grid on, the small resize below could be rounded to a grid position and the size
    // might stay even.
    app.Command(Cmd::GridOff);
    const ObjectId first = app.DropShape("Process", Cell{2, 2});
    app.Select({first});
    const RECT frame = PaneMapping(app.View()).ToDevice(app.Bounds(first));
    // The handles lie on the frame drawn 4 pixels outside the shape, so they are worked out in
    // device pixels. Handle numbers start at 1 and the array at 0, hence the subtraction.
    const POINT handle = FrameHandlePoints(Inflated(frame, 4, 4))[kHandleBottomRight - 1];
    app.Drag(app.View(), handle, handle + POINT{1, 2});
    const SIZE size = app.Bounds(first).Size();
    // With an even size, rounding down and rounding up would agree and the rest would show
    // nothing.
    ASSERT_EQ(std::pair(size.cx % 2, size.cy % 2), std::pair(1, 1)) << "the palette remembers an odd size";

    // Centred, it lies half its size, rounded down, left of and above the middle of its cell.
    app.Command(Cmd::GridPlaceholder);
    const RECT cell = app.CellRect({4, 2});
    const POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    const POINT corner = centre - POINT{size.cx / 2, size.cy / 2};
    // The far corner is found by adding the full size. Adding the halved size to the centre would
    // lose a unit: a width of 257 would come out as 128 + 128 = 256.
    const RECT expected{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
    EXPECT_EQ(app.Bounds(app.DropShape("Process", Cell{4, 2})), expected);
}

TEST(Placing, ABulletIsRefusedWhenThereIsNoRoomLeftForItsText) {
    App app;
    app.NewChart(Block);
    luma::Chart& chart = app.Chart();
    while (chart.nObjects < 1998) AddChartObject(chart, AllocChartObject(chart));
    const auto clickWith = [&app](std::string_view shape, Cell cell) {
        app.Click(app.ViewState().hwndChartPalette, app.PalettePixel(shape));
        app.Click(app.View(), app.Pixel(app.Centre(cell)));
    };

    // A bullet needs two objects, itself and its text, and 1998 + 2 is over the limit of 1999. The
    // ellipse below needs one and just fits.
    clickWith("Round Bullet", {1, 1});
    EXPECT_EQ(app.MessageText(),
              "A chart can hold no more than 1999 objects.\nDelete some objects to make room for new ones.");
    app.ClickButton(IDOK);
    // The refusal must leave no half of the pair behind, neither bullet nor text.
    EXPECT_EQ(chart.nObjects, 1998);

    clickWith("Ellipse", {1, 1});
    EXPECT_EQ(app.MessageText(), "");
    EXPECT_EQ(chart.nObjects, 1999);
    // Ids count from 0, so the 1999th object has id 1998, and the newest object stands at the head
    // of the list. The refused bullet has not used up an id.
    EXPECT_EQ(FindObjectById(chart, 1998), chart.lpObjects);
}

TEST(Placing, TheTextToolFillsHeadingsAndWritesFreelyElsewhere) {
    App app;
    app.NewChart(Checklist);
    // The text tool is chosen anew for each entry, and Escape ends the typing so that the text is
    // settled before the checks.
    const auto write = [&](POINT point, std::string_view text) {
        app.Run([&] { SetToolMode(app.View(), ToolMode::Text); });
        app.Click(app.View(), app.Pixel(point));
        app.Type(text);
        app.Press("Esc");
    };
    write(app.Centre(Cell{3, 4}), "Pack");
    EXPECT_EQ(app.Text(0), "Pack");
    EXPECT_EQ(app.Bounds(0), app.CellRect({3, 4}));
    write({1200, 40}, "Holiday");
    EXPECT_TRUE(app.Object(1).IsTextObject());
    // The text extends to the right of the click: a point 40 units further on lies within it.
    EXPECT_TRUE(PtInRect(app.Bounds(1), {1240, 40}));
    // Nothing is typed here, and an entry without text must not leave an empty object behind.
    write(app.Centre(Cell{3, 7}), "");
    EXPECT_EQ(app.Chart().nObjects, 2);
    EXPECT_TRUE(app.LooksClean());
}

TEST(Arranging, TheAlignItemWantsTwoShapesOfWhichTextLabelsAreSome) {
    // An object as constructed already counts as a shape, so only the other three need their class
    // or kind set.
    ChartObject shape, label, picture, line;
    label.shape.bShapeClass = ShapeClass::TextLabel;
    picture.bKind = ObjectKind::Picture;
    line.bKind = ObjectKind::Line;
    const struct {
        const char* name;
        std::vector<ChartObject*> selection;
        bool enabled;
    } cases[] = {
        {"a shape and a label", {&shape, &label}, true},      {"two labels", {&label, &label}, true},
        {"a shape and a picture", {&shape, &picture}, false}, {"two pictures", {&picture, &picture}, false},
        {"a shape and a line", {&shape, &line}, false},
    };
    for (const auto& [name, selection, enabled] : cases) {
        Chart chart;
        // The same pointer may stand in the selection twice, which is enough to represent two
        // objects of one sort.
        chart.selection = selection;
        EXPECT_EQ(HasMultipleShapesSelected(chart), enabled) << name;
    }
}

TEST(Arranging, AlignsSpacesAndRenumbers) {
    App app;
    app.NewChart(Flow);
    const ObjectId low = app.DropShape("Process", Cell{4, 5});
    const ObjectId right = app.DropShape("Decision", Cell{3, 1});
    const ObjectId left = app.DropShape("Connector", Cell{1, 1});
    // Selected in another order than the one expected below, so the numbers must follow position.
    // From right to left, the top row gives right and then left, and low comes after them.
    app.Select({low, right, left});
    app.Command(Cmd::ShapeNumbers);
    app.Fill(ShapeNumbersControl::NextNumber, "A9");
    app.ClickButton(ShapeNumbersControl::RightToLeft);
    app.ClickButton(IDOK);
    // The digits at the end count on past 9 while the letter before them stays: A9, A10, A11.
    EXPECT_THAT(Numbers(app, {right, left, low}), ElementsAre("A9", "A10", "A11"));

    const std::string before = app.Describe();
    app.Command(Cmd::Align);
    app.ClickButton(IDYES);
    app.ClickButton(AlignControl::Left);
    // Three shapes have two gaps between them, and 2 x 60 inches is already more than the 100 that
    // a chart may measure.
    app.Fill(AlignControl::VerticalGap, "60");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "Cannot space shapes. Resulting chart would exceed 100 inches.");
    // This closes the message. The dialog stays open behind it, and the steps that follow go on
    // using it.
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Describe(), before);
    EXPECT_EQ(GetFocus(), app.Control(AlignControl::VerticalGap)) << "the direction in which the chart overflowed";

    // Kept so that the failed attempt can be shown to add no undo step, which an unchanged chart
    // alone would not prove.
    const std::string undo = GetUndoLabel();
    app.ClickButton(AlignControl::Top);
    app.ClickButton(AlignControl::HorizontalBox);
    // Two decimal points make this unreadable as a number, so it is turned down before a shape is
    // moved.
    app.Fill(AlignControl::HorizontalGap, "1..5");
    app.ClickButton(IDOK);
    EXPECT_EQ(app.MessageText(), "Invalid spacing value.");
    app.ClickButton(IDOK);
    EXPECT_EQ(GetFocus(), app.Control(AlignControl::HorizontalGap));
    EXPECT_EQ(app.Describe(), before);
    EXPECT_EQ(GetUndoLabel(), undo) << "nothing was recorded";
    // Back to lining up on the left, where the vertical gap is the one that counts.
    app.ClickButton(AlignControl::Left);

    const int edge = app.Bounds(left).left;
    app.Fill(AlignControl::VerticalGap, "0.5");
    app.ClickButton(IDOK);
    // Half an inch is 160 units. The gaps run from shape to shape, right first, then left, then
    // low, each measured from the bottom of the one before.
    EXPECT_EQ(app.Bounds(left).TopLeft(), (POINT{edge, app.Bounds(right).bottom + 160}));
    EXPECT_EQ(app.Bounds(low).TopLeft(), (POINT{edge, app.Bounds(left).bottom + 160}));
    EXPECT_TRUE(app.LooksClean());
    // A single undo takes back the lining up and the spacing together.
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

TEST(Arranging, LinesUpOnTheCommonEdgeOrMiddleAndSpacesInSortedOrder) {
    using enum AlignControl;
    App app;
    app.NewChart(Freestyle);
    // Widths 101, 200 and 300; together they span 1000..2300 across and 1000..2100 down.
    const RECT start[] = {{1000, 1000, 1101, 1100}, {1500, 2000, 1700, 2100}, {2000, 1500, 2300, 1600}};
    std::vector<ObjectId> shapes;
    for (const RECT& rect : start) shapes.push_back(app.DropShape("Rectangle", RectCenter(rect)));
    const struct {
        const char* name;
        AlignControl button; ///< Left out for Space Only.
        const char* across;  ///< The horizontal gap in inches, or none.
        const char* down;
        // Listed in the order of start, not in the sorted order. In the first case the third shape
        // is second from the top, so it goes to 1100 + 160 = 1260, and the second shape follows it
        // at 1360 + 160 = 1520.
        RECT expected[3];
    } cases[] = {
        // The middle of the span is 1650; half of 101 is 50, truncated.
        {"centre, spaced 0.5 inch down in top-then-left order",
         Centre,
         nullptr,
         "0.5",
         {{1600, 1000, 1701, 1100}, {1550, 1520, 1750, 1620}, {1500, 1260, 1800, 1360}}},
        {"bottom, packed across in left-then-top order",
         Bottom,
         "0",
         nullptr,
         {{1000, 2000, 1101, 2100}, {1101, 2000, 1301, 2100}, {1301, 2000, 1601, 2100}}},
        {"middle",
         Middle,
         nullptr,
         nullptr,
         {{1000, 1500, 1101, 1600}, {1500, 1500, 1700, 1600}, {2000, 1500, 2300, 1600}}},
        {"right", Right, nullptr, nullptr, {{2199, 1000, 2300, 1100}, {2100, 2000, 2300, 2100}, start[2]}},
        // 0.1 inch is 32 units, 0.2 inch 64.
        {"space only, both ways, top-then-left",
         AlignControl{},
         "0.1",
         "0.2",
         {{1000, 1000, 1101, 1100}, {1465, 1328, 1665, 1428}, {1133, 1164, 1433, 1264}}},
        {"space only, across: the tops stay",
         AlignControl{},
         "0.5",
         nullptr,
         {{1000, 1000, 1101, 1100}, {1261, 2000, 1461, 2100}, {1621, 1500, 1921, 1600}}},
    };
    // A click turns a box over, so it is clicked only when its state differs from the one wanted,
    // whatever the dialog opens with.
    const auto check = [&](AlignControl box, bool on) {
        if (bool(IsDlgButtonChecked(app.Dialog(), int(box))) != on) app.ClickButton(box);
    };
    for (const auto& [name, button, across, down, expected] : cases) {
        SCOPED_TRACE(name);
        app.Run([&] {
            for (std::size_t index = 0; index < shapes.size(); ++index) {
                ChartObject& shape = app.Object(shapes[index]);
                // Without a snap word and marked as floating, the shape is free of grid positions,
                // so the odd start values hold and each case begins from the same layout.
                shape.shape.wSnapType = {};
                shape.bFlags.Set(ObjectFlag::Floating);
                shape.rcBounds = start[index];
            }
            // The bounds were written straight into the objects, which repaints nothing. Without
            // this the window would still show the result of the previous case.
            InvalidateChartRect(app.View());
        });
        app.Select({shapes[0], shapes[1], shapes[2]});
        app.Command(Cmd::Align);
        ASSERT_TRUE(app.Dialog());
        check(SpaceOnly, button == AlignControl{});
        if (button != AlignControl{}) app.ClickButton(button);
        for (const auto& [box, field, gap] :
             {std::tuple(HorizontalBox, HorizontalGap, across), std::tuple(VerticalBox, VerticalGap, down)}) {
            // The choice made above decides which gaps are on offer, so it has to come before this
            // loop. A box that is disabled is left alone.
            if (!IsWindowEnabled(app.Control(box))) continue;
            check(box, gap != nullptr);
            if (gap) app.Fill(field, gap);
        }
        app.ClickButton(IDOK);
        for (std::size_t index = 0; index < shapes.size(); ++index)
            EXPECT_EQ(app.Bounds(shapes[index]), expected[index]) << "shape " << index;
    }
    EXPECT_TRUE(app.LooksClean());
}

TEST(Arranging, ABulletIsAlignedWithItsTextWhichMovesAlongButIsNotSpaced) {
    App app;
    app.NewChart(Freestyle);
    const ObjectId bullet = app.DropShape("Round Bullet", POINT{2050, 1050});
    // A bullet that has just been dropped is ready for typing, so these words go into its text
    // object.
    app.Type("Item");
    app.Press("Esc");
    const ObjectId shape = app.DropShape("Rectangle", POINT{1150, 1550});
    // The bullet refers to its text by this id, which is how the two are kept together.
    const ObjectId text = app.Object(bullet).idEnd;
    ASSERT_TRUE(app.Object(text).IsTextObject()) << app.Describe();
    app.Run([&] {
        for (const auto& [id, rect] :
             {std::pair(bullet, RECT{2000, 1000, 2100, 1100}), std::pair(text, RECT{2120, 1000, 2600, 1100}),
              std::pair(shape, RECT{1000, 1500, 1300, 1600})}) {
            ChartObject& object = app.Object(id);
            object.shape.wSnapType = {};
            object.bFlags.Set(ObjectFlag::Floating);
            object.rcBounds = rect;
        }
        InvalidateChartRect(app.View());
        ClearSelection(app.Chart());
        // The text is left out of the selection on purpose: it has to move because its bullet
        // does.
        AddToSelection(app.Chart(), app.Object(bullet), false);
        AddToSelection(app.Chart(), app.Object(shape), false);
    });
    ASSERT_THAT(app.Selection(), ElementsAre(bullet, shape));

    // The selection spans 1000..2100; the bullet lines up by the right edge of its text, 2600.
    app.Command(Cmd::Align);
    if (IsDlgButtonChecked(app.Dialog(), int(AlignControl::SpaceOnly))) app.ClickButton(AlignControl::SpaceOnly);
    app.ClickButton(AlignControl::Right);
    app.ClickButton(IDOK);
    // The text's right edge must go from 2600 to 2100, so the bullet moves 500 left with it, from
    // 2000 to 1500. Going by the bullet's own right edge, already at 2100, it would have stayed
    // where it was.
    EXPECT_EQ(app.Bounds(bullet), (RECT{1500, 1000, 1600, 1100}));
    EXPECT_EQ(app.Bounds(text), (RECT{1620, 1000, 2100, 1100}));
    // The plain shape goes by its own right edge: 2100 - 300 = 1800.
    EXPECT_EQ(app.Bounds(shape), (RECT{1800, 1500, 2100, 1600}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(Arranging, RenumbersInOneBandWhereTheGridHasNoCells) {
    App app;
    app.NewChart(Venn);
    std::vector<ObjectId> sets;
    for (const int index : {0, 1, 2})
        sets.push_back(app.DropShape("Red Set", RectCenter(GetPlaceholderRect(*app.Chart().descTemplate, index, 1))));
    // The order of the placeholders need not be that from left to right, so the sets are sorted by
    // their centres before the numbers are compared.
    std::ranges::sort(sets, {}, [&](ObjectId id) { return app.Centre(id).x; });
    app.Select({sets[0], sets[1], sets[2]});
    app.Command(Cmd::ShapeNumbers);
    app.Fill(ShapeNumbersControl::NextNumber, "1");
    app.ClickButton(ShapeNumbersControl::LeftToRight);
    app.ClickButton(IDOK);
    // Only the position across counts. Sets at different heights are not split into rows, which
    // could give a lower one a later number.
    EXPECT_THAT(Numbers(app, {sets[0], sets[1], sets[2]}), ElementsAre("1", "2", "3"));
}

TEST(TextDialog, FormatsTheSelectionInOneUndoStep) {
    enum { kSize = 253, kBold = 256, kOpaque = 260 };
    App app;
    app.NewChart(Flow);
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Label(shape, "Plan");
    const auto format = [&] {
        const RichTextEditor& text = *app.Object(shape).lpEditor;
        // The first character stands for the whole label: its style is looked up and then turned
        // into a format.
        const TextFormat first = *GetRichTextStyleFormat(text, GetCellStyle(text, 0));
        return std::tuple(first.size, first.style.Has(FontStyle::Bold), IsTextOpaque(text.layout));
    };
    app.Command(Cmd::Font);
    // This size is refused. The first OK brings up a message and the second closes it, and the
    // dialog is still there to take 18.
    app.Fill(kSize, "73");
    app.ClickButton(IDOK);
    app.ClickButton(IDOK);
    app.Fill(kSize, "18");
    app.ClickButton(kBold);
    app.ClickButton(kOpaque);
    app.ClickButton(IDOK);
    // Sizes are stored in hundredths, so 18 becomes 1800.
    EXPECT_EQ(format(), std::tuple(1800, true, true));
    EXPECT_TRUE(app.LooksClean());
    app.Press("Ctrl+Z");
    // One undo brings back size, weight and background together, so the dialog must record them as
    // a single step.
    EXPECT_EQ(format(), std::tuple(1000, false, false));
}

TEST(ShapeProperties, ATypeSetsTheSnapWordTheRoleAndTheName) {
    enum { kName = 334, kTrapezoid = 1738, kText = 1759, kFreeFloating = 1760, kTextInShape = 1769 };
    App app;
    app.NewChart(Pyramid);
    const HWND palette = app.ViewState().hwndChartPalette;
    app.Click(palette, app.PalettePixel("Red Layer"));
    app.Command(Cmd::PaletteShapeProperties);
    EXPECT_TRUE(IsDlgButtonChecked(app.Dialog(), kTrapezoid));
    app.ClickButton(kFreeFloating);
    // A name of the shape's own survives the change of type. The name typed next gives way to
    // "Text Shape" when the text type is chosen, as the check after OK shows.
    EXPECT_EQ(GetDlgItemText(app.Dialog(), kName), "Red Layer");
    app.Fill(kName, "Free-floating Shape");
    app.ClickButton(kText);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(app.Dialog(), kTextInShape)));
    app.ClickButton(IDOK);

    // Looked up after OK, so that the checks see what the palette holds and not what the dialog
    // showed.
    const ShapeDef& def = *GetCurrentPaletteShape(palette);
    EXPECT_EQ(ToUtf8(def.name), "Text Shape");
    EXPECT_EQ(def.snapType.ToWord(), 0x480);
    EXPECT_TRUE(def.flags.Has(ShapeFlag::TextShape));
    EXPECT_FALSE(def.flags.Has({ShapeFlag::Trapezoid, ShapeFlag::NoText}));
}

TEST(ShapeProperties, ASideThatLeavesTheCentreFreesItsOpposite) {
    enum { kLeftOnLine = 210, kCentreOnGrid = 216 };
    App app;
    app.NewChart(Block);
    app.Hold("Ctrl");
    app.Command(Cmd::PaletteShapeProperties);
    app.Hold("");
    app.ClickButton(kCentreOnGrid);
    // The order matters: the centre is tied to the grid first, and tying the left side to a line
    // afterwards undoes that and leaves the right side free.
    app.ClickButton(kLeftOnLine);
    app.ClickButton(IDOK);
    // The leading zero makes this an octal number, 577 in decimal.
    EXPECT_EQ(GetCurrentPaletteShape(app.ViewState().hwndChartPalette)->snapType.ToWord(), 01101);
}

} // namespace
} // namespace test
