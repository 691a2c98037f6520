// Selecting, moving, sizing, deleting and restyling with the mouse and keyboard, and undoing all of it.
#include "chart/dialogs/shape_numbers.h"
#include "chart/edit/attributes.h"
#include "chart/edit/delete.h"
#include "chart/edit/format_painter.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/select/hit_test.h"
#include "chart/select/select_commands.h"
#include "chart/select/selection.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/feedback.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/clipboard/edit_commands.h"
#include "files/colors/colors_window.h"
#include "files/shapes/shape_def.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "support/app.h"
#include "text/shape/text_fit.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

using namespace luma;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Each test gets a fresh fixture and so its own app. Tests share no state, but within one test
// every step builds on the chart the steps before it left behind.
class Editing : public testing::Test {
protected:
    // The expected numbers in many tests, such as a cell running from 400 to 720 or 12 pixels
    // making 40 units, hold for this template. A test that needs another one calls NewChart again.
    Editing() { app.NewChart(TemplateKind::Flow); }

    /// Where a sizing handle of the bounds is, `gap` pixels outside them.
    POINT HandlePixel(const RECT& bounds, int handle, int gap = 4) const {
        // Handles are numbered from 1 and the array from 0, hence the subtraction. The bounds are
        // turned into pixels before they are inflated, so the gap is a distance on the screen and
        // not in chart units. The frame around several shapes needs a gap of 12 instead of 4.
        return FrameHandlePoints(Inflated(PaneMapping(app.View()).ToDevice(bounds), gap, gap))[handle - 1];
    }

    // The distance is in pixels, while bounds are in chart units: 48 pixels come out as 160 units.
    // The handle is found from the bounds as they are now, so repeated calls follow a shape that
    // has already changed its size.
    void DragHandle(ObjectId shape, int handle, POINT pixels) {
        const POINT from = HandlePixel(app.Bounds(shape), handle);
        app.Drag(app.View(), from, from + pixels);
    }

    /// Undo and Redo lead back and forth between `before` and the present state, exactly.
    void ExpectUndoAlternates(const std::string& before) {
        const std::string after = app.Describe();
        // A command that changed nothing would pass the loop below without proving anything, so a
        // difference is demanded first.
        EXPECT_NE(after, before);
        EXPECT_TRUE(app.LooksClean());
        // The same key undoes and redoes, so four presses give undo, redo, undo, redo. The helper
        // therefore ends in the changed state, and a caller that wants the old state back presses
        // Ctrl+Z once more.
        for (const std::string* expected : {&before, &after, &before, &after}) {
            app.Press("Ctrl+Z");
            EXPECT_EQ(app.Describe(), *expected);
            EXPECT_TRUE(app.LooksClean());
        }
    }

    App app;
};

TEST_F(Editing, ADroppedShapeSnapsAndIsNumberedButEscapeLeavesNothing) {
    // Nothing may be selected when the picture is taken, since it is compared pixel for pixel with
    // the view after Escape.
    app.Select({});
    const Picture empty = app.Capture(app.View());
    // The pointer is 60 units right of the centre and 50 above it, so the shape can only end on
    // the centre by snapping.
    const POINT offCentre = app.Centre(Cell{3, 2}) + POINT{60, -50};
    app.MouseDown(app.ViewState().hwndChartPalette, app.PalettePixel("Decision"));
    app.MouseMove(app.View(), app.Pixel(app.Centre(Cell{5, 5})));
    app.MouseMove(app.View(), app.Pixel(offCentre));
    EXPECT_NE(app.Capture(app.View()), empty) << "an outline follows the pointer";
    app.Press("Esc");
    // The button is still down when Escape ends the drag. Its release must not drop the shape
    // after all.
    app.MouseUp();
    // The picture, the number of objects and the modified flag are checked separately, because an
    // outline left on the screen or a flag set too early would not show in the other two.
    EXPECT_EQ(app.Capture(app.View()), empty);
    EXPECT_EQ(app.Chart().nObjects, 0);
    EXPECT_FALSE(app.Chart().fModified);

    const ObjectId shape = app.DropShape("Decision", offCentre);
    EXPECT_EQ(app.Centre(shape), app.Centre(Cell{3, 2}));
    EXPECT_EQ(ToUtf8(app.Object(shape).shape.szShapeNumber), "1");
    ExpectUndoAlternates("");
}

TEST_F(Editing, SelectsByClickShiftClickBandAndClickingAgain) {
    const ObjectId lower = app.DropShape("Process", Cell{2, 2});
    const ObjectId upper = app.DropShape("Process", Cell{2, 2});
    const ObjectId diamond = app.DropShape("Decision", Cell{4, 2});
    const ObjectId far = app.DropShape("Process", Cell{6, 6});

    app.Select({diamond, far});
    EXPECT_THAT(app.Selection(), ElementsAre(diamond, far));
    // Shift is down for this one click only. Clicking a selected shape with it takes that shape
    // out and leaves the rest selected.
    app.Hold("Shift");
    app.ClickPoint(app.Centre(far));
    app.Hold("");
    EXPECT_THAT(app.Selection(), ElementsAre(diamond));

    // Two shapes share this cell. The first click takes the one in front, and a second click at
    // the same point goes on to the one beneath it.
    app.ClickPoint(app.Centre(upper));
    EXPECT_THAT(app.Selection(), ElementsAre(upper));
    app.ClickPoint(app.Centre(upper));
    EXPECT_THAT(app.Selection(), ElementsAre(lower));

    // The band is drawn from the lower right to the upper left, so its corners have to be put in
    // order first. It spans columns 1 to 5 and rows 1 to 4, which leaves out the shape in cell
    // 6,6.
    app.DragPoint(app.Centre(Cell{5, 4}), app.Centre(Cell{1, 1}));
    EXPECT_THAT(app.Selection(), ElementsAre(lower, upper, diamond));
    EXPECT_TRUE(app.LooksClean());

    // Ten units in from the corner is inside the bounding rectangle of the diamond but outside its
    // outline. The hit test has to go by the outline.
    EXPECT_EQ(HitTestFrontmost(app.View(), app.Bounds(diamond).TopLeft() + POINT{10, 10}), nullptr);
    EXPECT_EQ(HitTestFrontmost(app.View(), app.Centre(diamond)), &app.Object(diamond));
}

TEST_F(Editing, SelectsByKindAndAreaButNeverAPicture) {
    // These are the control ids of the Select dialog, as ClickButton takes them.
    enum { kShapes = 231, kLines = 232, kDividers = 233, kSelectedArea = 236 };
    const ObjectId top = app.DropShape("Process", Cell{2, 1});
    const ObjectId below = app.DropShape("Process", Cell{2, 3});
    const ObjectId aside = app.DropShape("Process", Cell{4, 3});
    const ObjectId line = app.Connect(top, below);
    // The picture is built by hand: allocated, filled in, then entered both in the object list and
    // in the draw order. It reaches 40 units beyond the top shape on each side, so it lies where
    // the area selection below looks too.
    app.Run([&] {
        ChartObject& picture = AllocChartObject(app.Chart());
        picture.bKind = ObjectKind::Picture;
        picture.idStart = picture.idEnd = kNoObject;
        picture.rcBounds = Inflated(app.Bounds(top), 40, 40);
        AddChartObject(app.Chart(), picture);
        AppendToDrawOrder(app.Chart(), picture);
    });

    app.Command(Cmd::SelectAll);
    EXPECT_THAT(app.Selection(), UnorderedElementsAre(top, below, aside, line));

    app.Command(Cmd::Select);
    // The dialog opens with all kinds ticked, so this click clears the shapes. Lines and dividers
    // stay ticked, and the connector is the only object of either kind.
    app.ClickButton(kShapes);
    app.ClickButton(IDOK);
    EXPECT_THAT(app.Selection(), ElementsAre(line));

    // The area takes in column 2 at rows 1 and 3, where two of the shapes stand, and leaves out
    // the third one in column 4.
    app.Run([] { gGridSelection.area = {1, 0, 2, 3}; });
    app.Command(Cmd::Select);
    // Shapes are ticked again although the last visit cleared them, so the dialog does not carry
    // its ticks over. Clearing lines and dividers leaves the shapes, and the area then narrows
    // those to two.
    app.ClickButton(kLines);
    app.ClickButton(kDividers);
    app.ClickButton(kSelectedArea);
    app.ClickButton(IDOK);
    EXPECT_THAT(app.Selection(), UnorderedElementsAre(top, below));
}

TEST_F(Editing, ACommandNamesTheKindOfObjectThatItWantsSelected) {
    // The common tail of the messages. With "a line" in the middle the whole text reads "Please
    // select a line first." followed by the hint on the next line.
    constexpr const char* kAfter = " first.\n(Press F1 for information on how to select.)";
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    const struct {
        std::initializer_list<ObjectId> selected;
        RequiredKind kind;
        const char* wanted; ///< None when the selection will do.
    } cases[] = {
        {{}, RequiredKind::Anything, "a shape or a line"}, {{}, RequiredKind::Shape, "a shape"},
        {{shape}, RequiredKind::Line, "a line"},           {{shape}, RequiredKind::DefinedShapeOrLine, nullptr},
        {{shape}, RequiredKind::Fillable, nullptr},
    };
    // An empty selection is refused for any kind, a wrong one with the name of the wanted kind,
    // and a shape is accepted both as something defined and as something that can be filled.
    for (const auto& [selected, kind, wanted] : cases) {
        SCOPED_TRACE(wanted ? wanted : "accepted");
        app.Select(selected);
        bool accepted = false;
        // The structured binding is copied into a capture of its own, because a lambda cannot
        // capture a binding directly before C++20.
        app.Run([&, kind = kind] { accepted = RequireSelectionKind(app.Chart(), kind); });
        EXPECT_EQ(accepted, wanted == nullptr);
        EXPECT_EQ(app.MessageText(), wanted ? std::string("Please select ") + wanted + kAfter : "");
        // A refusal leaves its message box open. It has to be closed before the next case can
        // select anything.
        if (wanted) app.ClickButton(IDOK);
    }
}

TEST_F(Editing, TheSelectDialogTicksEverythingExactlyWhenAllThreeKindsAre) {
    enum { kShapes = 231, kLines = 232, kDividers = 233, kEverything = 234 };
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Command(Cmd::Select);
    // Reads the boxes from the open dialog on each call, in the order of the list, so the expected
    // ids must be given in that order.
    const auto ticked = [&] {
        std::vector<int> ids;
        for (const int id : {kShapes, kLines, kDividers, kEverything})
            if (IsDlgButtonChecked(app.Dialog(), id)) ids.push_back(id);
        return ids;
    };
    EXPECT_THAT(ticked(), ElementsAre(kShapes, kLines, kDividers, kEverything));
    // Clearing one kind must clear the fourth box as well, although that box was not clicked.
    app.ClickButton(kLines);
    EXPECT_THAT(ticked(), ElementsAre(kShapes, kDividers));
    // From shapes and dividers, this click removes the shapes and the next one brings the lines
    // back. Two of the three kinds are then ticked, so the fourth box stays clear.
    app.ClickButton(kShapes);
    app.ClickButton(kLines);
    EXPECT_THAT(ticked(), ElementsAre(kLines, kDividers));
    // Clicked while clear, the fourth box ticks every kind, including the shapes that were off.
    app.ClickButton(kEverything);
    EXPECT_THAT(ticked(), ElementsAre(kShapes, kLines, kDividers, kEverything));
    app.ClickButton(IDCANCEL);
    // The shape was left selected by the drop. Cancelling must keep that selection, whatever was
    // ticked meanwhile.
    EXPECT_THAT(app.Selection(), ElementsAre(shape)) << "as it was";
}

TEST_F(Editing, TheBandTakesAStackedShapeAtItsPlaceInTheCellAndADotWithAUnitAround) {
    const ObjectId lower = app.DropShape("Process", Cell{2, 2});
    const ObjectId upper = app.DropShape("Process", Cell{2, 2});
    // The band check below depends on this shift. The upper shape is drawn 40 units right and
    // down, so its bounds reach out of a band that fits the lower one exactly.
    ASSERT_EQ(app.Bounds(upper), Moved(app.Bounds(lower), {40, 40})) << "stacked one level up";
    ObjectId dot = kNoObject;
    app.Run([&] {
        ChartObject& picture = AllocChartObject(app.Chart());
        picture.bKind = ObjectKind::Picture;
        picture.idStart = picture.idEnd = kNoObject;
        // All four edges are equal, which makes the picture a rectangle without any width or
        // height.
        picture.rcBounds = {3000, 3000, 3000, 3000};
        AddChartObject(app.Chart(), picture);
        AppendToDrawOrder(app.Chart(), picture);
        dot = picture.nId;
    });
    const auto band = [&](const RECT& rect) {
        // The selection is emptied first, so that the result holds only what this band took.
        app.Select({});
        app.Run([&] { SelectObjectsInRect(app.Chart(), rect); });
        return app.Selection();
    };
    // The upper shape sticks out of this band by 40 units on two sides and is taken all the same,
    // because its place without the stacking shift is what counts.
    EXPECT_THAT(band(app.Bounds(lower)), UnorderedElementsAre(upper, lower)) << "edges included";
    EXPECT_THAT(band({2999, 2999, 3001, 3001}), ElementsAre(dot));
    // The dot counts as one unit larger on each side, from 2999 to 3001. A band that starts at
    // 3000 cuts through that margin and takes nothing.
    EXPECT_THAT(band({3000, 3000, 3001, 3001}), IsEmpty());
}

TEST_F(Editing, DraggingPastTheEdgeScrollsAndConnectorsFollow) {
    const ObjectId top = app.DropShape("Process", Cell{2, 2});
    const ObjectId moved = app.DropShape("Process", Cell{2, 4});
    const ObjectId line = app.Connect(top, moved);
    app.Select({});
    const std::string before = app.Describe();
    // The lower end of the visible part in chart units, kept from before the scrolling. A shape
    // beyond it at the end can only have got there by scrolling.
    const int bottom = GetPaneVisibleRect(app.View(), true, true).bottom;

    const POINT start = app.Pixel(app.Centre(moved));
    const int edge = GetChartClientArea(app.View()).bottom;
    app.MouseDown(app.View(), start);
    // The first move stays inside the pane and gets the drag under way before the pointer leaves
    // it.
    app.MouseMove(app.View(), start + POINT{0, 50});
    // The pointer rests ten pixels below the pane. The scrolling has to go on while time passes,
    // without further mouse moves.
    app.MouseMove(app.View(), {start.x, edge + 10});
    app.Advance(500);
    // Back inside the pane, so the release falls on a visible place. The chart has moved up
    // beneath the pointer by then.
    app.MouseMove(app.View(), {start.x, edge - 60});
    app.MouseUp();

    EXPECT_GT(app.Chart().nScrollY, 0);
    EXPECT_GT(app.Bounds(moved).top, bottom);
    // The connector must still end on the top edge of the moved shape, not where that edge was
    // before.
    EXPECT_EQ(app.Points(line).back().y, app.Bounds(moved).top);
    ExpectUndoAlternates(before);
}

TEST_F(Editing, SeveralShapesMoveByWholeCells) {
    const ObjectId first = app.DropShape("Process", Cell{2, 2});
    const ObjectId second = app.DropShape("Decision", Cell{3, 4});
    app.Connect(first, second);
    app.Select({first, second});
    const std::string before = app.Describe();

    // The second shape goes from cell 3,4 to cell 6,5, which is three columns and one row. The
    // first must make the same step, from 2,2 to 5,3. The extra 70 and 60 units at the release are
    // rounded away.
    app.DragPoint(app.Centre(second), app.Centre(Cell{6, 5}) + POINT{-70, 60});

    EXPECT_EQ(app.Centre(first), app.Centre(Cell{5, 3}));
    EXPECT_EQ(app.Centre(second), app.Centre(Cell{6, 5}));
    ExpectUndoAlternates(before);
}

TEST_F(Editing, AShapeMovesOnceThePointerLeavesFortyUnitsAroundThePressAndStaysOnTheChart) {
    app.Command(Cmd::GridOff); // so that the shape goes exactly where it is dragged
    const ObjectId shape = app.DropShape("Process", Cell{3, 3});
    const RECT old = app.Bounds(shape);
    const POINT press = app.Pixel(app.Centre(shape));
    const PaneMapping mapping(app.View());
    // One pixel is 10/3 units here, so 12 pixels are exactly the 40 units that still count as a
    // click, and 13 pixels are just over. The check fails early if the scale should ever differ.
    ASSERT_EQ(mapping.ToLogical(press + POINT{12, 12}) - mapping.ToLogical(press), (POINT{40, 40}));

    app.Select({shape});
    app.Drag(app.View(), press, press + POINT{12, 12});
    EXPECT_EQ(app.Bounds(shape), old) << "40 units on both axes is still a click";
    app.Drag(app.View(), press, press + POINT{13, 0});
    // Both ends are mapped to units and then subtracted, rather than mapping the distance of 13
    // pixels, so that rounding falls the same way as for the pointer.
    EXPECT_EQ(app.Bounds(shape),
              Moved(old, {mapping.ToLogical(press + POINT{13, 0}).x - mapping.ToLogical(press).x, 0}));

    app.DragPoint(app.Centre(shape), {-300, -300});
    // The pointer goes to negative coordinates, but the shape stops with its top left corner at
    // 1,1 and keeps its size.
    EXPECT_EQ(app.Bounds(shape), (RECT{1, 1, 1 + old.Width(), 1 + old.Height()}));
}

TEST_F(Editing, EscapeAbandonsEveryKindOfDrag) {
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    const ObjectId line = app.Connect(shape, app.DropShape("Process", Cell{2, 5}));
    const std::string before = app.Describe();
    const struct {
        const char* what;
        ObjectId selected;
        POINT pixel;
    } drags[] = {
        {"move", shape, app.Pixel(app.Centre(shape))},
        {"resize", shape, HandlePixel(app.Bounds(shape), kHandleBottomRight)},
        {"connector end", line, app.Pixel(app.Points(line).back())},
        {"rubber band", shape, app.Pixel(app.Centre(Cell{5, 1}))},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.what);
        // The description does not depend on what is selected, which is why one copy taken before
        // the loop serves all four drags.
        app.Select({drag.selected});
        app.MouseDown(app.View(), drag.pixel);
        // Far beyond the 12 pixels that still pass for a click, so each of the four gestures
        // really starts.
        app.MouseMove(app.View(), drag.pixel + POINT{150, 120});
        EXPECT_TRUE(IsGestureRunning());
        app.Press("Esc");
        // Both must be over: a gesture that ended but kept the mouse captured would swallow later
        // clicks meant for other windows.
        EXPECT_FALSE(IsGestureRunning() || GetCapture());
        // The release comes after the gesture has ended and must not carry out what Escape gave
        // up.
        app.MouseUp();
        EXPECT_EQ(app.Describe(), before);
        EXPECT_TRUE(app.LooksClean());
    }
}

TEST_F(Editing, AResizeGivenUpLeavesTheShapeOutOfTheNextUndo) {
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Select({shape});
    const POINT handle = HandlePixel(app.Bounds(shape), kHandleBottomRight);
    app.MouseDown(app.View(), handle);
    app.MouseMove(app.View(), handle + POINT{60, 40});
    app.Press("Esc");
    app.MouseUp();

    app.DropShape("Decision", Cell{4, 4});
    // The last undoable step is the drop of the second shape. Undo must remove that shape alone
    // and not touch the one whose resizing was broken off.
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Chart().nObjects, 1);
    EXPECT_EQ(app.Object(shape).nId, shape);
}

TEST_F(Editing, AGridWithoutSnapStepsStillTakesDroppedAndMovedShapes) {
    app.NewChart(TemplateKind::Checklist);
    // The steps are set to zero in the template of the open chart. The drop and the move that
    // follow then have no step to round to and must still finish with a shape on the chart.
    app.Chart().descTemplate->nColSnapStep = app.Chart().descTemplate->nRowSnapStep = 0;
    const ObjectId mark = app.DropShape("Check", Cell{1, 7});
    // The rest of the test needs the shape, so a refused drop stops it here.
    ASSERT_NE(mark, kNoObject);
    app.Select({mark});
    app.DragPoint(app.Centre(mark), app.Centre(Cell{1, 10}));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Editing, AConnectorEndIsDraggedToAnotherShape) {
    const ObjectId from = app.DropShape("Process", Cell{2, 2});
    const ObjectId other = app.DropShape("Process", Cell{5, 4});
    const ObjectId first = app.DropShape("Process", Cell{2, 5});
    const ObjectId line = app.Connect(from, first);
    app.Select({line});
    const std::string before = app.Describe();

    // The release is ten units inside the left edge, about three pixels, at half height. The end
    // attaches to that side and is put exactly on the edge, not left under the pointer.
    app.DragPoint(app.Points(line).back(), {app.Bounds(other).left + 10, app.Centre(other).y});

    EXPECT_EQ(app.Object(line).idEnd, other);
    EXPECT_EQ(app.Points(line).back(), (POINT{app.Bounds(other).left, app.Centre(other).y}));
    ExpectUndoAlternates(before);

    // The helper has left the line attached to the other shape, so this drag takes it back to its
    // first target and gives the next undo something to reverse.
    app.DragPoint(app.Points(line).back(), {app.Centre(first).x, app.Bounds(first).top + 10});
    ASSERT_EQ(app.Object(line).idEnd, first);
    app.Press("Ctrl+Z");
    // In a line idStart names the shape it starts from, whereas in a shape it names a line
    // attached to it. Undo has to restore both directions, or a shape would go on pointing to a
    // line that has left it.
    EXPECT_EQ(app.Object(other).idStart, line) << "the shapes know their lines again";
    EXPECT_EQ(app.Object(first).idStart, kNoObject);
}

TEST_F(Editing, AConnectorEndTakesASideOnlyWithinNinePixelsOfIt) {
    const ObjectId other = app.DropShape("Process", Cell{5, 4});
    const ObjectId line = app.Connect(app.DropShape("Process", Cell{2, 2}), app.DropShape("Process", Cell{2, 5}));
    app.Command(Cmd::GridOff); // so that the pointer lies where it is, not on the grid
    app.Select({line});
    const POINT side = app.Pixel({app.Bounds(other).left, app.Centre(other).y});
    // The limit lies between the two values: 6 pixels inside the edge still take the left side, 12
    // pixels already take the centre.
    for (const auto& [inside, expected] : {std::pair{6, ConnectionSide::Left}, {12, ConnectionSide::Centre}}) {
        // The end of the line is read again on each pass, since the second drag starts where the
        // first one left it.
        app.Drag(app.View(), app.Pixel(app.Points(line).back()), side + POINT{inside, 0});
        EXPECT_EQ(app.Object(line).idEnd, other);
        EXPECT_EQ(app.Object(line).line.endSide, expected) << inside << " pixels inside the left side";
    }
}

TEST_F(Editing, AConnectorEndDraggedOntoAShapeThatRefusesLinesStaysFree) {
    const ObjectId from = app.DropShape("Process", Cell{2, 2});
    const ObjectId refusing = app.DropShape("Decision", Cell{5, 4});
    const ObjectId line = app.Connect(from, app.DropShape("Process", Cell{2, 5}));
    // The flag belongs to the definition in the table of the chart, not to the object, so it
    // applies to a shape that is already on the chart.
    FindShapeDef(GetChartShapeDefTable(app.Chart()), app.Object(refusing).shape.key)->flags.Set(ShapeFlag::NoLines);
    app.Select({line});

    app.DragPoint(app.Points(line).back(), app.Centre(refusing));

    // A refused end attaches to nothing, and the refusing shape must not have noted the line
    // either.
    EXPECT_EQ(app.Object(line).idEnd, kNoObject);
    EXPECT_EQ(app.Object(refusing).idStart, kNoObject);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Editing, ResizesByACorner) {
    app.Command(Cmd::GridOff);
    const ObjectId shape = app.DropShape("Process", Cell{3, 3});
    app.Select({shape});
    const std::string before = app.Describe();
    const RECT old = app.Bounds(shape);

    // At 10/3 units to the pixel, 48 by 24 pixels are 160 by 80 units. The opposite corner must
    // not move.
    DragHandle(shape, kHandleBottomRight, {48, 24});
    EXPECT_EQ(app.Bounds(shape), (RECT{old.left, old.top, old.right + 160, old.bottom + 80}));
    ExpectUndoAlternates(before);

    const SIZE size = app.Bounds(shape).Size();
    app.Hold("Shift");
    // With Shift the proportions hold, and here the height leads: 30 pixels add 100 units, and the
    // width grows by the same factor instead of by the 200 pixels of the pointer. A height of 240,
    // for example, becomes 340, and the width is multiplied by 340/240.
    DragHandle(shape, kHandleBottomRight, {200, 30});
    app.Hold("");
    EXPECT_EQ(app.Bounds(shape).Height(), size.cy + 100);
    EXPECT_NEAR(app.Bounds(shape).Width(), size.cx * (size.cy + 100) / double(size.cy), 1);

    // The corner is pulled about 833 by 667 units back, past the opposite one. The shape must stop
    // at no less than 20 units on either side and not turn inside out.
    DragHandle(shape, kHandleBottomRight, {-250, -200});
    EXPECT_GE(std::min(app.Bounds(shape).Width(), app.Bounds(shape).Height()), 20);
}

TEST_F(Editing, AShapeThatKeepsItsCentreTakesTheFrameShownAtThePagesEdge) {
    const ObjectId shape = app.DropShape("Process", Cell{2, 1});
    app.Select({shape});
    const POINT handle = HandlePixel(app.Bounds(shape), kHandleBottomRight);
    app.MouseDown(app.View(), handle);
    // The pull of 250 pixels is about 833 units downwards. Growing as much upwards about the
    // centre would carry the top edge of a shape in row 1 off the page.
    app.MouseMove(app.View(), handle + POINT{30, 250});
    // The frame is copied while the gesture still runs, so that the shape can be compared with it
    // after the release.
    const RECT shown = GestureOf(app.View()).feedback.rect;
    app.MouseUp();
    EXPECT_GE(shown.top, 0);
    EXPECT_EQ(app.Bounds(shape), shown);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Editing, ACentredShapeGrowsAboutItsCentreInStepsOfSixUnits) {
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Select({shape});
    // The result below is worked out from these numbers: the centre is at 560 and each side edge
    // is 128 away from it.
    ASSERT_EQ(app.Bounds(shape), (RECT{432, 480, 688, 640})); // centred on the cell from 400 to 720
    const POINT handle = HandlePixel(app.Bounds(shape), kHandleRight);
    ASSERT_EQ(PaneMapping(app.View()).ToLogical(handle + POINT{42, 0}).x - PaneMapping(app.View()).ToLogical(handle).x,
              140);

    app.Drag(app.View(), handle, handle + POINT{42, 0});

    // The right edge, 128 from the centre, is pulled 140 further: 268, to the nearest step of 6, is 270 either side.
    EXPECT_EQ(app.Bounds(shape), (RECT{560 - 270, 480, 560 + 270, 640}));
}

TEST_F(Editing, OnTheFineGridShapesScaleByOneFrameOnceTheUserAgreesToUnsnap) {
    const ObjectId left = app.DropShape("Process", Cell{2, 2});
    const ObjectId right = app.DropShape("Process", Cell{4, 3});
    app.Command(Cmd::GridFine);
    app.Select({left, right});
    const std::string before = app.Describe();
    // The frame around both shapes is what gets scaled. Its handles, and not those of a single
    // shape, are the ones to drag.
    const RECT frame = UnionRect(app.Bounds(left), app.Bounds(right));
    const int width = app.Bounds(left).Width();
    const POINT handle = HandlePixel(frame, kHandleRight, 12);
    // The handle is moved by the width of the frame in pixels, which doubles the frame while its
    // left edge stays.
    const POINT doubled = handle + POINT{app.Pixel({frame.right, 0}).x - app.Pixel({frame.left, 0}).x, 0};

    app.Drag(app.View(), handle, doubled);
    EXPECT_THAT(app.MessageText(), HasSubstr("will unsnap shapes"));
    // After No the shapes are where they were, so the same two pixels serve for the second drag.
    app.ClickButton(IDNO);
    EXPECT_EQ(app.Describe(), before);

    app.Drag(app.View(), handle, doubled);
    app.ClickButton(IDYES);
    // Edges may be rounded to the fine grid, so each expected value is allowed to be off by one
    // step.
    constexpr int kFineStep = 40;
    EXPECT_NEAR(app.Bounds(left).left, frame.left, kFineStep);
    EXPECT_NEAR(app.Bounds(left).Width(), 2 * width, kFineStep);
    // The right edge of the second shape was the right edge of the frame, so it ends two frame
    // widths from the left edge that stayed in place.
    EXPECT_NEAR(app.Bounds(right).right, frame.left + 2 * frame.Width(), kFineStep);
    ExpectUndoAlternates(before);
}

TEST_F(Editing, AGroupFrameDraggedPastTheGridStopsWhereThePointerMeetsItsEdge) {
    const ObjectId left = app.DropShape("Process", Cell{2, 2});
    const ObjectId right = app.DropShape("Process", Cell{4, 4});
    app.Command(Cmd::GridFine);
    app.Select({left, right});
    const RECT frame = UnionRect(app.Bounds(left), app.Bounds(right));
    const POINT handle = HandlePixel(frame, kHandleTopLeft, 12);
    // The frame keeps its distance to the pointer, which is held at the grid's first boundaries.
    const POINT grab = frame.TopLeft() - PaneMapping(app.View()).ToLogical(handle);
    // The first column boundary and the first row boundary of the grid. They do not lie at the
    // origin of the page, and the pointer is sent beyond them below.
    const POINT gridCorner{app.Chart().descTemplate->X(0), app.Chart().descTemplate->Y(0)};

    app.MouseDown(app.View(), handle);
    app.MouseMove(app.View(), handle - POINT{20, 20});
    // The point 10,10 lies outside the grid, so the pointer counts as being on the grid corner.
    // The frame then starts at that corner plus the distance at which it was grabbed, while its
    // lower right corner stays.
    app.MouseMove(app.View(), app.Pixel({10, 10}));
    EXPECT_EQ(GestureOf(app.View()).feedback.rect,
              (RECT{gridCorner.x + grab.x, gridCorner.y + grab.y, frame.right, frame.bottom}));
    app.MouseUp();
    app.ClickButton(IDYES);
    EXPECT_GE(app.Bounds(left).left, gridCorner.x);
    EXPECT_GE(app.Bounds(left).top, gridCorner.y);
}

TEST_F(Editing, DeletingAShapeTakesItsLinesAndUndoBringsAllBack) {
    const ObjectId first = app.DropShape("Process", Cell{2, 1});
    const ObjectId doomed = app.DropShape("Process", Cell{2, 3});
    app.Label(doomed, "Gone");
    const ObjectId last = app.DropShape("Process", Cell{4, 3});
    app.Connect(first, doomed);
    app.Connect(doomed, last);
    const ObjectId kept = app.Connect(first, last);
    app.Select({doomed});
    const ObjectId stacked = app.DropShape("Process", Cell{2, 3});
    app.Select({stacked});
    // The upper shape is already selected, so clicking it goes on to the one beneath. That shape,
    // the one with the lines and the label, is to be deleted.
    app.ClickPoint(app.Centre(stacked));
    ASSERT_THAT(app.Selection(), ElementsAre(doomed));
    const std::string before = app.Describe();

    app.Press("Del");

    // Seven objects were there, four shapes and three lines. The deleted shape takes the two lines
    // that touch it along, which leaves four.
    EXPECT_EQ(app.Chart().nObjects, 4);
    EXPECT_TRUE(app.Object(kept).IsLine());
    // Without a shape beneath it, the other one is no longer shifted and stands in the middle of
    // the cell.
    EXPECT_EQ(app.Centre(stacked), app.Centre(Cell{2, 3}));
    EXPECT_THAT(app.Selection(), IsEmpty());
    EXPECT_EQ(GetUndoLabel(), "&Undo Clear\tCtrl+Z");
    ExpectUndoAlternates(before);
    // The helper ended with the shape deleted. One more undo brings it back, and with it the
    // selection as it was before the key was pressed.
    app.Press("Ctrl+Z");
    EXPECT_THAT(app.Selection(), ElementsAre(doomed));
    EXPECT_TRUE(app.SurvivesReload());
}

TEST_F(Editing, ClearWhileTypingClearsTheSelectedTextAndNotTheShape) {
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Select({shape});
    app.Type("Keep Gone");
    // Selects the last word only. The space before it is not part of it and stays in the text.
    app.Press("Shift+Ctrl+Left");
    app.Command(Cmd::Clear);
    app.Press("Esc");
    EXPECT_EQ(app.Chart().nObjects, 1);
    EXPECT_EQ(app.Text(shape), "Keep ");
}

TEST_F(Editing, ALookIsPaintedOntoThreeShapesAndUndoneAtOnce) {
    std::vector<ObjectId> shapes;
    // The shapes stand in columns 1, 3, 5 and 7, with an empty column between neighbours.
    for (int column = 1; column <= 4; ++column) shapes.push_back(app.DropShape("Process", Cell{2 * column - 1, 2}));
    app.Select({shapes[0]});
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr Effect kShadow{EffectCode::ShadowLowerRight, EffectShade::Grey};
    app.Run([&] {
        ApplyColorToSelection(app.View(), kRed);
        ApplyLineWidthToSelection(app.Chart(), false, 4);
        ApplyEffectToSelection(app.Chart(), kShadow, false);
        ApplyEffectDepthToSelection(app.Chart(), 30, false);
    });
    const ShapeStyle look = app.Object(shapes[0]).shape.style;
    // The 4 handed over as line width arrives in the style as a border width of 13, so the
    // argument is not the stored width.
    EXPECT_EQ(std::tuple(look.fill1, look.border.width, look.bEffect), std::tuple(kRed, 13, kShadow));
    // Looks at the screen and not only at the stored style, so a colour that is set but not
    // painted is caught.
    EXPECT_EQ(app.Capture(app.View()).At(app.Pixel(app.Centre(shapes[0]))), kRed);
    const std::string before = app.Describe();

    app.Command(Cmd::FormatPainter);
    // The painter stays active from one click to the next. All three shapes must nevertheless go
    // back in a single undo.
    for (const int index : {1, 2, 3}) app.Click(app.View(), app.Pixel(app.Centre(shapes[index])));

    for (const ObjectId shape : shapes) EXPECT_EQ(app.Object(shape).shape.style, look);
    ExpectUndoAlternates(before);
}

TEST_F(Editing, ThePainterSparesWhatADefinitionRefusesAndAShapeTakesTheEffectOfTheLastPick) {
    constexpr COLORREF kRed = RGB(255, 0, 0), kTeal = RGB(0, 128, 128), kPlum = RGB(90, 0, 60);
    const ObjectId source = app.DropShape("Process", Cell{1, 1});
    const ObjectId sheen = app.DropShape("Decision", Cell{3, 1});
    const ObjectId flat = app.DropShape("Connector", Cell{5, 1});
    const ObjectId line = app.Connect(source, sheen);
    // Returns the definition itself and not a copy, so a flag changed through it holds for all
    // shapes of that kind. The three shapes are of different kinds for this reason.
    const auto definition = [&](ObjectId id) -> ShapeDef& {
        return *FindShapeDef(GetChartShapeDefTable(app.Chart()), app.Object(id).shape.key);
    };
    // Picks up the look of one object and clicks the targets in turn. The last click falls on an
    // empty cell and paints no shape. With no targets only the pick takes place.
    const auto paint = [&](ObjectId picked, std::initializer_list<ObjectId> targets) {
        app.Select({picked});
        app.Command(Cmd::FormatPainter);
        for (const ObjectId target : targets) app.Click(app.View(), app.Pixel(app.Centre(target)));
        app.Click(app.View(), app.Pixel(app.Centre(Cell{7, 7})));
    };
    app.Run([&] {
        definition(sheen).flags.Set(ShapeFlag::Sheen);
        definition(sheen).flags.Clear(ShapeFlag::No3D);
        definition(flat).flags.Set(ShapeFlag::No3D);
        definition(flat).flags.Clear(ShapeFlag::Sheen);
        // The style is written straight into the object and not through a command, so the view has
        // to be told to repaint.
        ShapeStyle& look = app.Object(source).shape.style;
        look.fill1 = kRed;
        look.pattern = FillPattern(7);
        look.fourthColor = kTeal;
        look.bEffect = {EffectCode::ExtrudeLowerRight, EffectShade::Colored};
        look.nEffectDepth = 30;
        // The shape gets a colour of its own that the source lacks, so that keeping it and taking
        // over the other one can be told apart.
        app.Object(flat).shape.style.fourthColor = kPlum;
        InvalidateChartRect(app.View());
    });
    const ShapeStyle sheenBefore = app.Object(sheen).shape.style;
    const ShapeStyle flatBefore = app.Object(flat).shape.style;

    // A sheen takes no hatch; a definition without 3-D takes no extrusion, nor its colour and depth.
    paint(source, {sheen, flat});
    // A reference, like the one for the other shape below, so the later checks read the style as
    // it is after the next round of painting.
    const ShapeStyle& onSheen = app.Object(sheen).shape.style;
    EXPECT_EQ(std::tuple(onSheen.fill1, onSheen.pattern, onSheen.bEffect.code, onSheen.nEffectDepth),
              std::tuple(kRed, sheenBefore.pattern, EffectCode::ExtrudeLowerRight, 30));
    const ShapeStyle& onFlat = app.Object(flat).shape.style;
    EXPECT_EQ(std::tuple(onFlat.fill1, onFlat.pattern, onFlat.bEffect, onFlat.nEffectDepth, onFlat.fourthColor),
              std::tuple(kRed, FillPattern(7), flatBefore.bEffect, flatBefore.nEffectDepth, kPlum));

    // A shadow is taken all the same.
    app.Run([&] {
        // Only the effect changes. The depth of 30 and the fourth colour stay from the first round
        // and now arrive together with the shadow.
        app.Object(source).shape.style.bEffect = {EffectCode::ShadowLowerRight, EffectShade::Grey};
        InvalidateChartRect(app.View());
    });
    paint(source, {flat});
    EXPECT_EQ(std::tuple(onFlat.bEffect.code, onFlat.nEffectDepth, onFlat.fourthColor),
              std::tuple(EffectCode::ShadowLowerRight, 30, kTeal));

    // After a line is picked, painting the selection gives a shape the last shape pick with the line's effect.
    constexpr Effect kLineShadow{EffectCode::ShadowUpperLeft, EffectShade::Black};
    app.Run([&] {
        app.Object(line).line.bEffect = kLineShadow;
        app.Object(line).line.nEffectDepth = 12;
        InvalidateChartRect(app.View());
    });
    // The line is picked but painted onto nothing. The fill is then still the one from the last
    // shape picked, while effect and depth come from the line.
    paint(line, {});
    app.Select({sheen});
    app.Run([&] { ApplyFormatToSelection(app.Chart()); });
    EXPECT_EQ(std::tuple(onSheen.fill1, onSheen.bEffect, onSheen.nEffectDepth), std::tuple(kRed, kLineShadow, 12));
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Editing, EachCommandIsNamedAndUndoneExactly) {
    const ObjectId top = app.DropShape("Process", Cell{2, 1});
    const ObjectId middle = app.DropShape("Decision", Cell{2, 3});
    const ObjectId line = app.Connect(top, middle);
    app.Connect(middle, app.DropShape("Process", Cell{4, 3}));
    // The text is too long on purpose: fitting it has to change the shape, since the undo helper
    // demands a visible difference.
    app.Label(middle, "A question that is far too long for the shape that it stands in");
    const HWND view = app.View();
    constexpr Effect kShadow{EffectCode::ShadowUpperLeft, EffectShade::Black};
    const struct {
        const char* label;
        ObjectId selected;
        std::function<void()> change;
    } commands[] = {
        {"Line Changes", line, [&] { ApplyLineStyleToSelection(app.Chart(), 3, 2, true); }},
        {"Line Changes", line, [&] { ApplyLineEndsToSelection(view, LineEnd::kArrow, 2, false); }},
        {"Shape Changes", line, [&] { ApplyEffectToSelection(app.Chart(), kShadow, true); }},
        {"Shape Changes", top, [&] { ApplyFillPatternToSelection(view, FillPattern(7)); }},
        {"Text Fit", middle, [&] { ApplyTextFitToSelection(view, {.fit = true}); }},
        {"Shape Replace", middle, ReplaceSelectedShapes},
        {"Bring To Front", top, [&] { BringSelectionToFront(app.Chart()); }},
        {"Unsnap", top, [&] { UnsnapSelection(view, true); }},
        {"Resnap", top, [&] { ResnapSelection(view, true, true); }},
        {"Cut", middle, [&] { DeleteSelectedObjects(view, UndoAction::Cut); }},
    };
    // The commands run one after the other on the same chart, each on top of the last. Resnap
    // needs the shape that Unsnap loosened, and Cut comes last because it removes a shape the
    // earlier commands use.
    for (const auto& [label, selected, change] : commands) {
        SCOPED_TRACE(label);
        app.Run([&, id = selected] { AddToSelection(app.Chart(), app.Object(id), true); });
        const std::string before = app.Describe();
        app.Run(change);
        // Only the start is compared, since some labels go on with a shortcut.
        EXPECT_THAT(GetUndoLabel(), HasSubstr(std::string("&Undo ") + label));
        ExpectUndoAlternates(before);
    }
}

TEST_F(Editing, UndoingAnEffectRestoresTheWholeChainOfTheLine) {
    const ObjectId target = app.DropShape("Decision", Cell{2, 3});
    const ObjectId left = app.DropShape("Process", Cell{2, 1});
    const ObjectId right = app.DropShape("Process", Cell{4, 3});
    const ObjectId first = app.Connect(left, target);
    const ObjectId second = app.Connect(right, target);
    app.Select({second});
    const std::string before = app.Describe();
    constexpr Effect kShadow{EffectCode::ShadowLowerLeft, EffectShade::Grey};

    app.Run([&] { ApplyEffectToSelection(app.Chart(), kShadow, true); });

    // Only the second line was selected, yet the first one, which ends at the same shape, has the
    // shadow too. Undo therefore has to restore lines that were never selected.
    ASSERT_EQ(app.Object(first).line.bEffect, kShadow);
    ExpectUndoAlternates(before);
}

TEST_F(Editing, AChangeOfTheGridsExtentCanBeRedoneFromTheMenu) {
    app.Run([] { RecordUndo(UndoAction::GridExtent); });
    app.Press("Ctrl+Z");
    // The label names no shortcut, unlike that of a cut, though Ctrl+Z still led to it.
    EXPECT_EQ(GetUndoLabel(), "Redo (&u) Grid");
}

TEST_F(Editing, TheEditMenuNamesTheStepToUndoAndThenToRedo) {
    app.DropShape("Process", Cell{2, 2});
    const struct {
        UndoAction action;
        const char* undo;
        const char* redo;
    } cases[] = {
        {UndoAction::TextEdit, "&Undo Text Edit\tCtrl+Z", "Redo (&u) Text Edit\tCtrl+Z"},
        {UndoAction::RestorePicture, "&Undo Restore Picture", "Redo (&u) Restore Picture"},
        {UndoAction::ShapeSpacing, "&Undo Shape Spacing", "Redo (&u) Shape Spacing"},
        {UndoAction::Spelling, "&Undo Spelling", "&Redo Spelling"},
        {UndoAction::Cut, "&Undo Cut\tCtrl+Z", "Redo (&u) Cut\tCtrl+Z"},
    };
    for (const auto& [action, undo, redo] : cases) {
        SCOPED_TRACE(undo);
        // The step is recorded without changing anything, because only the label matters here.
        // Each new step takes the place of the last one.
        app.Run([action = action] { EXPECT_TRUE(RecordUndo(action)); });
        EXPECT_EQ(GetUndoLabel(), undo);
        app.Press("Ctrl+Z");
        EXPECT_EQ(GetUndoLabel(), redo);
        // A second press redoes the step, and the menu must offer the undo again under the first
        // name.
        app.Press("Ctrl+Z");
        EXPECT_EQ(GetUndoLabel(), undo);
    }
    // With no step left the menu says so, and the key must do nothing.
    app.Run([] { DiscardUndo(); });
    EXPECT_EQ(GetUndoLabel(), "Nothing to &Undo");
    const std::string before = app.Describe();
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Describe(), before);
}

TEST_F(Editing, ATextBoxIsSizedByItsHandles) {
    app.Command(Cmd::GridOff);
    app.Command(Cmd::TextTool);
    app.Click(app.View(), {200, 200});
    app.Type("several words that can wrap");
    app.Press("Esc");
    // The text box is the only object, so it is the first in the list.
    const ObjectId text = app.Chart().lpObjects->nId;
    app.Select({text});
    const RECT old = app.Bounds(text);

    // Moving 48 pixels to the left takes 160 units off the width. The text still has words to wrap
    // at the narrower width.
    DragHandle(text, kHandleBottomRight, {-48, 24});

    EXPECT_EQ(app.Bounds(text).Width(), old.Width() - 160);
    // Sizing by hand sets this flag on the text box.
    EXPECT_TRUE(app.Object(text).shape.fTextSized);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Editing, UndoingToBackRestoresOrderAndLayer) {
    app.DropShape("Process", Cell{2, 2});
    const ObjectId upper = app.DropShape("Process", Cell{2, 2});
    const std::string before = app.Describe();
    const DrawOrderKey key = app.Object(upper).wDrawOrderKey;

    app.Command(Cmd::ToBack);

    // The head of the draw order is the object at the very back, so the upper shape now comes
    // before the lower one.
    EXPECT_EQ(app.Chart().lpOrderHead->nId, upper);
    ExpectUndoAlternates(before);
    // The helper ended with the shape at the back. This undo returns it, and the key noted at the
    // start shows that it is on its old layer as well.
    app.Press("Ctrl+Z");
    EXPECT_EQ(app.Object(upper).wDrawOrderKey, key);
}

TEST_F(Editing, UndoAfterASaveLeavesTheChartModified) {
    app.DropShape("Process", Cell{2, 2});
    app.Press("Ctrl+Z");
    // The chart was unmodified before the drop, and undoing the drop brings that state back.
    EXPECT_FALSE(app.Chart().fModified);
    app.DropShape("Process", Cell{2, 2});
    // Clearing the flag by hand takes the place of a save. The saved chart now contains the shape,
    // so undoing the drop makes it differ from what was saved.
    app.Chart().fModified = false;
    app.Press("Ctrl+Z");
    EXPECT_TRUE(app.Chart().fModified);
}

TEST_F(Editing, ChangesThatLeaveNoUndoStepStillAskToBeSaved) {
    using enum ShapeNumbersControl;
    const ObjectId shape = app.DropShape("Process", Cell{2, 2});
    app.Select({shape});
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {{"lock", [&] { app.Run([&] { SetSelectionLocked(app.View(), false); }); }},
                   {"unlock", [&] { app.Run([&] { SetSelectionLocked(app.View(), true); }); }},
                   {"next number",
                    [&] {
                        app.Command(Cmd::ShapeNumbers);
                        app.Fill(NextNumber, "7");
                        app.ClickButton(IDOK);
                    }},
                   {"numbering order",
                    [&] {
                        app.Command(Cmd::ShapeNumbers);
                        app.ClickButton(RightToLeft);
                        app.ClickButton(Renumber);
                        app.ClickButton(ShowNumbers);
                        app.ClickButton(IDOK);
                    }},
                   {"format applied", [&] {
                        // The shape gets its own look back, so nothing visible changes. Applying a
                        // format must mark the chart all the same.
                        app.Run([&] { PickFormat(app.Object(shape)); });
                        app.Command(Cmd::ApplyFormat);
                    }}};
    for (const auto& [what, change] : changes) {
        // Cleared before each change, so that the flag can only come from the change under test.
        app.Chart().fModified = false;
        change();
        EXPECT_TRUE(app.Chart().fModified) << what;
    }
    EXPECT_EQ(app.Chart().settings.numberOrder, NumberOrder::RightToLeft);
    // The only shape reads 1 after the renumbering, although the next number had been set to 7
    // before.
    EXPECT_EQ(ToUtf8(app.Object(shape).shape.szShapeNumber), "1");
}

TEST_F(Editing, EnterFillsTheSelectedCellAndAFullCellRefusesAThirdShape) {
    // The click on an empty cell selects the cell, and Enter then puts a shape into it.
    app.ClickPoint(app.Centre(Cell{3, 3}));
    app.Press("Enter");
    ASSERT_EQ(app.Chart().nObjects, 1);
    const ObjectId first = app.Chart().lpObjects->nId;
    EXPECT_EQ(app.Centre(first), app.Centre(Cell{3, 3}));

    app.Drag(app.ViewState().hwndChartPalette, app.PalettePixel("Process"), app.View(),
             app.Pixel(app.Centre(Cell{3, 3})));
    ASSERT_EQ(app.Chart().nObjects, 2);
    const std::string full = app.Describe();
    // The cell already holds two shapes. The third is refused without a trace in the chart, and no
    // drag or mouse capture may be left over.
    EXPECT_EQ(app.DropShape("Process", Cell{3, 3}), kNoObject);
    EXPECT_EQ(app.Describe(), full);
    EXPECT_FALSE(IsGestureRunning() || GetCapture());
    EXPECT_TRUE(app.LooksClean());
    // The refusal concerned that one cell, so another cell must still accept a shape.
    EXPECT_NE(app.DropShape("Process", Cell{5, 3}), kNoObject);
}

TEST_F(Editing, AFullChartRefusesANewShapeWithAMessageAndKeepsWorking) {
    const ObjectId first = app.DropShape("Process", Cell{2, 2});
    const ObjectId second = app.DropShape("Process", Cell{4, 2});
    app.Run([&] {
        Chart& chart = app.Chart();
        // Lines without ends and without size fill the list up to its limit. They lie at 31000,
        // far away from the cells used below, so no click can meet them.
        while (HasRoomForObjects(chart)) {
            ChartObject& filler = AllocChartObject(chart);
            filler.bKind = ObjectKind::Line;
            filler.idStart = filler.idEnd = kNoObject;
            filler.rcBounds = {31000, 31000, 31000, 31000};
            AddChartObject(chart, filler);
            AppendToDrawOrder(chart, filler);
        }
    });
    const std::string full = app.Describe();
    const auto expectRefusal = [&](const char* what) {
        EXPECT_EQ(app.MessageText(),
                  "A chart can hold no more than 1999 objects.\nDelete some objects to make room for new ones.")
            << what;
        // If no message came up, the check above has failed already and there is no button to
        // click.
        if (app.Dialog()) app.ClickButton(IDOK);
        EXPECT_EQ(app.Describe(), full) << what;
        EXPECT_FALSE(IsGestureRunning() || GetCapture()) << what;
    };

    // A drop, the Enter key and a new connector are three ways to create an object. Each must
    // refuse with the same message and leave the chart as it was.
    app.Drag(app.ViewState().hwndChartPalette, app.PalettePixel("Process"), app.View(),
             app.Pixel(app.Centre(Cell{2, 4})));
    expectRefusal("dropped");
    app.ClickPoint(app.Centre(Cell{2, 4}));
    app.Press("Enter");
    expectRefusal("entered");
    app.Connect(first, second);
    expectRefusal("connected");

    // Selecting adds no object, so it must go on working in a full chart.
    app.Select({first});
    EXPECT_THAT(app.Selection(), ElementsAre(first));
}

TEST_F(Editing, AConnectorThatEndsOnEmptySpaceGetsAShapeThere) {
    const ObjectId from = app.DropShape("Process", Cell{2, 2});
    const std::string before = app.Describe();

    app.Drag(app.View(), app.Pixel(app.Centre(from)), app.Pixel(app.Centre(Cell{2, 4})));

    // The starting shape, the line and the shape made at its end.
    ASSERT_EQ(app.Chart().nObjects, 3);
    const ChartObject& line = *app.Chart().lpObjects;
    EXPECT_EQ(line.idStart, from);
    EXPECT_EQ(app.Centre(line.idEnd), app.Centre(Cell{2, 4}));
    // The line and its new shape belong to one step, so a single undo removes both.
    ExpectUndoAlternates(before);
}

} // namespace
} // namespace test
