// Shapes in the cells of a chart's grid: finding the cells under a point, placing, resizing, moving and stacking.
#include "chart/edit/attributes.h"
#include "chart/edit/undo.h"
#include "chart/model/active_chart.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_hit.h"
#include "chart/placement/grid_resize.h"
#include "chart/tools/grid_move.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/pane.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "support/app.h"
#include "support/grid_charts.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

TEST(GridHit, FindsTheSpanAndTheFineStepsOfEachSide) {
    App app;
    app.NewChart(Flow);
    // Cells of 320 from 80, in 8 steps of 40. A shape 300 wide with its sides at positions, its left 100 before
    // the boundary at 400: its left lies 5 1/2 steps in, 6 rounded, so its right reaches 620, 3 steps before the
    // end of column 2. Its top is 3 1/2 steps down, which counts as 3, and its bottom 100 before the row's end.
    const RECT shape{0, 0, 300, 100};
    const CellHit wide = FindCellAtPoint(app.View(), {300, 200}, &shape, SnapType::FromWord(0x1492));
    EXPECT_EQ(wide.status.ToBits(), 7);
    EXPECT_EQ(wide.span, (RECT{0, 0, 2, 1}));
    EXPECT_EQ(wide.fine, (RECT{6, 3, 3, 3}));
    EXPECT_EQ(wide.rect, (RECT{80, 80, 720, 400}));
    EXPECT_EQ(wide.snap.ToWord(), 0x1492);
    // Without a size, the far sides are measured at the point itself.
    EXPECT_EQ(FindCellAtPoint(app.View(), {300, 200}, nullptr, SnapType::FromWord(0x492)).fine, (RECT{6, 3, 3, 5}));

    // A checklist item's text cell merges with the empty row below it and is a heading.
    app.NewChart(Checklist);
    for (const int row : {4, 7}) {
        const CellHit item = FindCellAtPoint(app.View(), {400, app.Centre(Cell{3, row}).y}, nullptr, kSnapToGridLines);
        EXPECT_EQ(item.status.ToBits(), 15) << row;
        EXPECT_EQ(item.span, (RECT{2, row - 1, 3, row + 1})) << row;
        EXPECT_EQ(item.rect, (RECT{190, app.CellRect({3, row}).top, 670, app.CellRect({3, row}).bottom})) << row;
    }

    // Off every placeholder of a ring, nothing is found and the word keeps only its class.
    app.NewChart(Netmap);
    const CellHit off = FindCellAtPoint(app.View(), {100, 100}, nullptr, SnapType::FromWord(0x16DB));
    EXPECT_EQ(off.status.ToBits(), 0);
    EXPECT_EQ(off.span, (RECT{0, 0, 1, 1}));
    EXPECT_EQ(off.snap.ToWord(), 0x1000);
}

TEST(GridHit, TheRowsOfAnInvertedPyramidRunUpFromItsApex) {
    App app;
    app.NewChart(Pyramid);
    const HWND view = app.View();
    const int bottom = GetPaneVisibleRect(view, true, true).bottom;
    app.Command(Cmd::Flip);
    // The apex goes a tenth of the way from the window's bottom towards 320, and the first row's 160 lie above it.
    const Template& tmpl = *app.Chart().descTemplate;
    const int apex = bottom + (320 - bottom) / 10;
    ASSERT_THAT(std::vector(tmpl.lpyBounds.begin(), tmpl.lpyBounds.begin() + 3),
                ElementsAre(apex, apex - 160, apex - 180));

    const CellHit atApex = FindCellAtPoint(view, {960, apex}, nullptr, kSnapToGridLines);
    EXPECT_EQ(atApex.status.ToBits(), 7);
    EXPECT_EQ(atApex.span, (RECT{0, 0, 1, 1}));
    const CellHit onFirstBoundary = FindCellAtPoint(view, {960, apex - 160}, nullptr, kSnapToGridLines);
    EXPECT_EQ(onFirstBoundary.status.ToBits(), 3) << "the gap above the first row takes no shapes";
    EXPECT_EQ(onFirstBoundary.span, (RECT{0, 1, 1, 2}));
    EXPECT_EQ(FindCellAtPoint(view, {960, apex + 1}, nullptr, kSnapToGridLines).status.ToBits(), 2);
}

TEST(Resnap, AShapeUnsnappedOnAnInvertedPyramidSnapsBackIntoItsBand) {
    App app;
    app.NewChart(Pyramid);
    const ObjectId step = app.DropShape("Blue Step", Cell{1, 3});
    app.Command(Cmd::Flip);
    // The third row lies 180 to 340 units above the apex, and a step is as wide as the pyramid at its far
    // boundary: 340 x 4993 / 8660 = 196 to each side of the apex.
    const int apex = app.Chart().descTemplate->lpyBounds[0];
    const RECT band{960 - 196, apex - 340, 960 + 196, apex - 180};
    ASSERT_EQ(app.Bounds(step), band);
    app.Select({step});
    app.Command(Cmd::Unsnap);
    ASSERT_TRUE(app.Object(step).shape.wSnapType.IsFloating());
    app.Command(Cmd::Resnap);
    EXPECT_EQ(app.MessageText(), "");
    EXPECT_EQ(app.Object(step).shape.wSnapType.ToWord(), 0x249);
    EXPECT_EQ(app.Object(step).shape.rcCells, (RECT{0, 2, 1, 3}));
    EXPECT_EQ(app.Bounds(step), band);
}

TEST(CellPlacement, AStackedShapeSitsFortyUnitsOnAndAPositionedOneKeepsTwentyUnits) {
    App app;
    app.NewChart(Block);
    const ObjectId cube = app.DropShape("Cube", Cell{3, 3});
    ASSERT_EQ(app.Bounds(cube), (RECT{480, 480, 800, 800}));
    ChartObject& shape = app.Object(cube);
    const auto place = [&](int depth, WORD snap, RECT fine) {
        shape.shape.bDepth = depth;
        shape.shape.wSnapType = SnapType::FromWord(snap);
        shape.shape.finePos = fine;
        app.Run([&] { PlaceShapeInCell(app.View(), shape); });
        return shape.rcBounds;
    };
    EXPECT_EQ(place(2, 0x249, {}), (RECT{560, 560, 880, 880}));
    // Twelve steps put the left side on the cell's end: the right side, at a position, keeps 20 from it; on the
    // grid line, it stays and the left side keeps 20 from it.
    EXPECT_EQ(place(0, 0x492, {12, 0, 0, 0}), (RECT{800, 480, 820, 800}));
    EXPECT_EQ(place(0, 0x489, {12, 0, 0, 0}), (RECT{780, 480, 800, 800}));
    EXPECT_EQ(place(0, 0x492, {11, 3, 0, 0}), (RECT{773, 560, 800, 800}));
}

TEST(CellPlacement, AResizedShapeTakesTheCellsWhereItsEdgesFall) {
    App app;
    app.NewChart(Block);
    const ObjectId cube = app.DropShape("Cube", Cell{1, 1});
    const auto resize = [&](RECT bounds) {
        app.Run([&] { ResizeShapeToGrid(app.View(), app.Object(cube), bounds); });
        return app.Bounds(cube);
    };
    // A far edge in a gap keeps to the cells before it; one on a boundary belongs to the cell that ends there.
    EXPECT_EQ(resize({90, 90, 830, 390}), (RECT{80, 80, 800, 400}));
    EXPECT_EQ(resize({90, 90, 890, 390}), (RECT{80, 80, 1200, 400}));
    EXPECT_EQ(resize({90, 90, 390, 480}), (RECT{80, 80, 400, 400}));
    EXPECT_EQ(resize({90, 90, 390, 481}), (RECT{80, 80, 400, 800}));
    // A near edge on a boundary belongs to the cell that starts there: the gap, so the next cell.
    EXPECT_EQ(resize({400, 90, 790, 390}), (RECT{480, 80, 800, 400}));
}

TEST(GridMoves, AShapeInACellMovesByWholeCellsAndStopsAtTheGridsEdge) {
    App app;
    app.NewChart(Flow);
    const ObjectId box = app.DropShape("Process", Cell{4, 1});
    const auto move = [&](GridDelta delta) {
        app.Select({box});
        app.Run([&] {
            GestureOf(app.View()).hitObject = &app.Object(box);
            MoveSnappedSelection(app.View(), {}, delta, false);
        });
        EXPECT_EQ(app.Dialog(), HWND{});
        return app.Centre(box);
    };
    // 21 fine steps of 8 are two cells; the rest is dropped, and going back truncates towards 0 as well.
    EXPECT_EQ(move({{}, {21, 0}}), app.Centre(Cell{6, 1}));
    EXPECT_EQ(move({{}, {-21, 0}}), app.Centre(Cell{4, 1}));
    EXPECT_EQ(move({{-5, 0}, {}}), app.Centre(Cell{1, 1}));
    EXPECT_TRUE(app.LooksClean());

    // A bar moves along the axis only.
    app.NewChart(Bar);
    const RECT plot = app.CellRect({1, 1});
    app.Click(app.ViewState().hwndChartPalette, app.PalettePixel("Blue Bar"));
    app.Click(app.View(), app.Pixel({app.Centre(Cell{1, 1}).x, plot.bottom - 320}));
    const ObjectId bar = app.Selection().at(0);
    const RECT before = app.Bounds(bar);
    app.Run([&] {
        GestureOf(app.View()).hitObject = &app.Object(bar);
        MoveSnappedSelection(app.View(), {}, {{1, 2}, {0, 3}}, false);
    });
    EXPECT_EQ(app.Bounds(bar), Moved(before, {app.CellRect({2, 1}).left - plot.left, 0}));
}

TEST(GridMoves, AMovedShapeThatWasUnsnappedIsOfferedItsCellAgain) {
    App app;
    app.NewChart(Flow);
    const ObjectId box = app.DropShape("Process", Cell{2, 2});
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    const RECT inCell = app.Bounds(box);
    ASSERT_EQ(inCell, (RECT{432, 480, 688, 640}));
    app.Select({box});
    app.Command(Cmd::Unsnap);
    // Unsnapped, it is centred at fine positions: its centre lies 4 of 8 steps into its cell either way.
    EXPECT_EQ(app.Object(box).shape.wSnapType.ToWord(), 0x924);
    EXPECT_EQ(app.Object(box).shape.finePos, (RECT{4, 4, 4, 4}));

    // Dragged by (100, 30), its centre is 260 and 190 units into the cell: 7 and 5 steps of 40, rounded.
    const RECT moved{552, 520, 808, 680};
    app.DragPoint({560, 560}, {660, 590});
    EXPECT_EQ(app.MessageText(), "Resnap shape?");
    EXPECT_EQ(app.Bounds(box), moved) << "asking changes nothing";
    app.ClickButton(IDNO);
    EXPECT_EQ(app.Bounds(box), moved);
    app.DragPoint({680, 600}, {600, 520});
    EXPECT_EQ(app.MessageText(), "Resnap shape?");
    app.ClickButton(IDYES);
    EXPECT_EQ(app.Bounds(box), inCell);
    EXPECT_EQ(app.Object(box).shape.wSnapType.ToWord(), 0x6DB);
    EXPECT_FALSE(app.Object(box).bFlags.Has(ObjectFlag::Unsnapped));

    // With two shapes moved, nothing is asked.
    app.Select({box, other});
    app.Command(Cmd::Unsnap);
    app.DragPoint({560, 560}, {660, 590});
    EXPECT_EQ(app.MessageText(), "");
    EXPECT_EQ(app.Bounds(box), moved);
    EXPECT_TRUE(app.LooksClean());
}

TEST(DrawingOrder, ACascadeDrawsItsShapesByColumnThenRow) {
    App app;
    app.NewChart(Cascade);
    const ObjectId third = app.DropShape("Box", Cell{3, 1});
    const ObjectId lower = app.DropShape("Box", Cell{1, 2});
    const ObjectId second = app.DropShape("Box", Cell{2, 1});
    const ObjectId first = app.DropShape("Box", Cell{1, 1});
    EXPECT_THAT(BackToFront(app), ElementsAre(first, lower, second, third));
}

TEST(DrawingOrder, ThreeDLayersOfAPyramidOverlapTheOtherWayWhenItTurnsOver) {
    App app;
    app.NewChart(Pyramid);
    const ObjectId peak = app.DropShape("Blue Layer", Cell{1, 1});
    const ObjectId base = app.DropShape("Red Layer", Cell{1, 3});
    app.Select({peak, base});
    app.Run([&] { ApplyEffectToSelection(app.Chart(), {EffectCode::ExtrudeLowerRight, EffectShade::Colored}, false); });
    // Sides that fall down and to the right: the lower layer is drawn over the upper one, until the rows run up.
    EXPECT_THAT(BackToFront(app), ElementsAre(peak, base));
    app.Command(Cmd::Flip);
    EXPECT_THAT(BackToFront(app), ElementsAre(base, peak));
    app.Command(Cmd::Flip);
    EXPECT_THAT(BackToFront(app), ElementsAre(peak, base));
}

TEST(Stacking, AFullCellRefusesAMovedShapeAndTheUpperShapeComesDownWhenTheLowerLeaves) {
    App app;
    app.NewChart(Block);
    const ObjectId lower = app.DropShape("Blue Block", Cell{3, 3});
    const ObjectId upper = app.DropShape("Red Block", Cell{3, 3});
    const ObjectId third = app.DropShape("Cube", Cell{1, 1});
    ASSERT_EQ(app.Bounds(upper), Moved(app.CellRect({3, 3}), {40, 40}));
    app.Drag(third, Cell{3, 3});
    EXPECT_EQ(app.Bounds(third), app.CellRect({1, 1}));
    EXPECT_EQ(app.Object(third).shape.bDepth, 0);

    app.ClickPoint({490, 490});
    ASSERT_THAT(app.Selection(), ElementsAre(lower));
    app.Press("Delete");
    EXPECT_EQ(app.Bounds(upper), app.CellRect({3, 3}));
    EXPECT_EQ(app.Object(upper).shape.bDepth, 0);
    app.Drag(third, Cell{3, 3});
    EXPECT_EQ(app.Bounds(third), Moved(app.CellRect({3, 3}), {40, 40}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(GridMoves, TheDragOfAShapeInACellSnapsItsCentreToTheCells) {
    App app;
    app.NewChart(Flow);
    const ObjectId box = app.DropShape("Process", Cell{2, 2});
    ASSERT_EQ(app.Centre(box), (POINT{560, 560}));
    Chart& chart = app.Chart();
    const auto snap = [&] {
        DragSnap found;
        app.Run([&] {
            const ScopedActiveChart active(chart);
            found = GetDragSnapMode(app.Object(box), {600, 500}, DragSubject::ReferenceAlone);
        });
        return found;
    };
    const DragSnap cells = snap();
    EXPECT_EQ(std::pair(cells.xMode, cells.yMode), std::pair(DragSnapMode::CentreOnGrid, DragSnapMode::CentreOnGrid));
    EXPECT_EQ(cells.pos, (GridPos{2, 2, 0x4000, 0x4000}));
    EXPECT_EQ(cells.snapped, (POINT{560, 560}));
    EXPECT_EQ(cells.offset, (POINT{-40, 60}));

    // A selection snaps by the edge of its leftmost object, whichever object is under the pointer.
    const ObjectId right = app.DropShape("Process", Cell{4, 2});
    app.Select({box, right});
    DragSnap both;
    app.Run([&] {
        const ScopedActiveChart active(chart);
        both = GetDragSnapMode(app.Object(right), {1200, 560}, DragSubject::Selection);
    });
    EXPECT_EQ(both.snapped, (POINT{560, 560}));
    EXPECT_EQ(both.offset, (POINT{-640, 0}));

    chart.settings.bGridMode = GridMode::Fine;
    const DragSnap fine = snap();
    EXPECT_EQ(std::pair(fine.xMode, fine.yMode),
              std::pair(DragSnapMode::CentreAtPosition, DragSnapMode::CentreAtPosition));
    EXPECT_EQ(fine.offset, (POINT{-40, 60}));

    chart.settings.wViewFlags.Clear(ViewFlag::SnapToGrid);
    const DragSnap loose = snap();
    EXPECT_EQ(std::pair(loose.xMode, loose.yMode), std::pair(DragSnapMode::Free, DragSnapMode::Free));
    EXPECT_EQ(std::tuple(loose.pos.col, loose.pos.row, loose.offset), std::tuple(0, 0, POINT{}));
}

TEST(ShapeText, ABulletsTextStartsBesideItAtFinePositions) {
    App app;
    app.NewChart(Block);
    app.Click(app.ViewState().hwndChartPalette, app.PalettePixel("Round Bullet"));
    app.Click(app.View(), app.Pixel(app.Centre(Cell{1, 1})));
    ASSERT_EQ(app.Chart().nObjects, 2);
    const ChartObject& bullet = app.Object(0);
    const ChartObject& text = app.Object(1);
    ASSERT_EQ(bullet.rcBounds, (RECT{220, 220, 260, 260}));
    // 32 past the bullet, at (292, 240): 8 of 12 steps into the cell across, and centred 6 steps down. The text's
    // frame starts 2 pixels (7 units) before that point.
    EXPECT_EQ(text.shape.wSnapType.ToWord(), 0x504);
    EXPECT_EQ(text.shape.rcCells, (RECT{0, 0, 1, 1}));
    EXPECT_EQ(text.shape.finePos, (RECT{8, 6, 0, 6}));
    EXPECT_EQ(std::pair(text.rcBounds.left, text.rcBounds.right), std::pair(285, 285));
    EXPECT_EQ(std::pair(bullet.idStart, bullet.idEnd), std::pair(1, 1));
    EXPECT_EQ(std::pair(text.idStart, text.idEnd), std::pair(0, 0));
    EXPECT_EQ(text.wDrawOrderKey, 0x4800);
}

TEST(RingGeometry, TheRingTurnsAnEighthEachWayAndItsShapesGoAlong) {
    App app;
    app.NewChart(Netmap);
    const ObjectId circle = app.DropShape("Blue Circle", POINT{1173, 272});
    ASSERT_EQ(app.Centre(circle), (POINT{1173, 272}));
    // Backwards from 0 is 448 of 512: the first placeholder moves from 85 units before the x axis to 149.
    app.Hold("Shift");
    app.Command(Cmd::Rotate);
    app.Hold("");
    EXPECT_EQ(app.Chart().descTemplate->nRingRotation, 448);
    EXPECT_EQ(app.Centre(circle), (POINT{854, 229}));
    EXPECT_EQ(GetUndoLabel(), "&Undo Grid Rotation");
    app.Command(Cmd::Rotate);
    EXPECT_EQ(app.Chart().descTemplate->nRingRotation, 0);
    EXPECT_EQ(app.Centre(circle), (POINT{1173, 272}));
    EXPECT_TRUE(app.LooksClean());
}

} // namespace
} // namespace test
