// A shape's rectangle from its cells, fine steps and snap word, and the cells under a point, on grids whose columns
// and rows, fine steps and ends all differ.
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_hit.h"
#include "layout/template/snap_sides.h"
#include "shell/util/settings.h"
#include "support/app.h"
#include "support/grid_charts.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

struct Placing {
    WORD snap; ///< left, top, right and bottom side modes in octal digits
    RECT span, fine;
    RECT placed;
    int depth = 0;
};

/// Places a text object of 151 x 71 at (10, 20), which keeps its own size, by each case.
void ExpectPlaced(App& app, std::span<const Placing> cases) {
    for (const Placing& c : cases) {
        ChartObject shape;
        shape.rcBounds = {10, 20, 161, 91};
        shape.shape.wSnapType = SnapType::FromWord(c.snap);
        shape.shape.rcCells = c.span;
        shape.shape.finePos = c.fine;
        shape.shape.bDepth = c.depth;
        app.Run([&] { EXPECT_TRUE(PlaceShapeInCell(app.View(), shape)); });
        EXPECT_EQ(shape.rcBounds, c.placed) << std::oct << c.snap << " at depth " << c.depth;
    }
}

TEST(CellPlacement, EachSideModePutsItsSideWhereTheGridSays) {
    App app;
    MakeUnevenGrid(app);
    const Placing cases[] = {
        // On grid lines: columns 2 to 3, rows 1 to 2; a level of depth moves it 40 each way.
        {01111, {1, 0, 3, 2}, {}, {400, 50, 1000, 270}},
        {01111, {1, 0, 3, 2}, {}, {440, 90, 1040, 310}, 1},
        // Low sides on lines, high sides floating: the shape keeps its size from there.
        {01100, {2, 1, 3, 2}, {}, {460, 250, 611, 321}},
        // At positions: 5 of 6 steps into 300 is 250; 3 of 4 into 300 is 225; the right side 1 of 6 steps of 540
        // before its column's end; the bottom 1 of 4 steps of 30, which is 7 1/2 and counts as 7.
        {02222, {0, 2, 3, 4}, {5, 3, 1, 1}, {350, 495, 910, 593}},
        // Centred on the cells: (400 + 1000) / 2 and (50 + 570) / 2, less half of the odd sizes, rounded down.
        {03333, {1, 0, 3, 3}, {}, {625, 275, 776, 346}},
        {03333, {1, 0, 3, 3}, {}, {665, 315, 816, 386}, 1},
        // Centred at positions: 4 of 6 steps of 540 and 1 of 4 steps of 300 into the first cell.
        {04444, {2, 2, 3, 3}, {4, 1, 2, 3}, {745, 310, 896, 381}},
        // Floating low sides keep their size back from a line and from a position.
        {00012, {0, 0, 2, 3}, {0, 0, 0, 3}, {309, 274, 460, 345}},
        {00020, {0, 0, 3, 1}, {0, 0, 2, 0}, {669, 20, 820, 91}},
        // A line on one side and a position on the other; a centre at a position across.
        {01424, {0, 2, 2, 3}, {0, 2, 3, 2}, {100, 385, 430, 456}},
        // Floating all round, it stays, whatever its depth.
        {00000, {3, 3, 4, 4}, {1, 1, 1, 1}, {10, 20, 161, 91}},
        {00000, {3, 3, 4, 4}, {1, 1, 1, 1}, {10, 20, 161, 91}, 1},
        // Under 20 units: a position before a line moves back from the line; a position before a position moves on.
        {02212, {1, 1, 2, 2}, {6, 4, 0, 2}, {440, 270, 460, 290}},
        {02122, {1, 1, 2, 2}, {6, 4, 3, 0}, {460, 250, 480, 270}},
    };
    ExpectPlaced(app, cases);
}

TEST(CellPlacement, RingsAndPlaceholdersGiveTheWholeRectangleOrItsPoints) {
    App app;
    // Venn circles reach 360 across and 259 down from their centres; the second lies at (1157, 737). The first
    // circle's rectangle is (600, 208, 1320, 726): 2500 of 10000 steps is 180 across, 900 of 3600 is 129.5 down.
    app.NewChart(Venn);
    const Placing venn[] = {
        {01111, {1, 1, 2, 2}, {}, {797, 478, 1517, 996}},
        {01111, {2, 1, 3, 2}, {}, {765 - 360, 739 - 259, 765 + 360, 739 + 259}},
        {03333, {1, 1, 2, 2}, {}, {1082, 702, 1233, 773}},
        {02222, {0, 1, 1, 2}, {2500, 900, 2500, 900}, {780, 338, 1140, 597}},
        {04444, {0, 1, 1, 2}, {2500, 900, 0, 0}, {705, 303, 856, 374}},
        {03333, {1, 1, 2, 2}, {}, {1122, 742, 1273, 813}, 1},
    };
    ExpectPlaced(app, venn);

    // Circle/Spoke's centre placeholder is the chart's centre; a Netmap's third placeholder lies at (1173, 1008).
    app.NewChart(CircleSpoke);
    ExpectPlaced(app, std::array{Placing{03333, {4, 0, 5, 1}, {}, {885, 605, 1036, 676}}});
    app.NewChart(Netmap);
    ExpectPlaced(app, std::array{Placing{03333, {2, 1, 3, 2}, {}, {1098, 973, 1249, 1044}}});

    // A target ring made oval fills its ellipse's rectangle; a position is the centre, 160 out to ring 1, and half
    // of the band's 160 down.
    app.NewChart(Target);
    app.Chart().descTemplate->lpyBounds[2] = 1040;
    const Placing target[] = {
        {01111, {0, 0, 2, 3}, {}, {640, 240, 1280, 1040}},
        {02200, {1, 1, 2, 2}, {0, 5000, 0, 0}, {960, 880, 1111, 951}},
    };
    ExpectPlaced(app, target);

    // A pyramid layer spans the pyramid at its lower boundary: 420 is 340 below the apex, 196 to each side.
    app.NewChart(Pyramid);
    ExpectPlaced(app, std::array{Placing{01111, {0, 2, 1, 3}, {}, {764, 260, 1156, 420}}});
}

TEST(GridHit, TheCellsAndFineStepsUnderAPointOnAnUnevenGrid) {
    App app;
    MakeUnevenGrid(app);
    struct Case {
        POINT point;
        WORD snap;
        std::optional<RECT> shape;
        int status;
        RECT span, fine;
    };
    const Case cases[] = {
        // 240 of 540 into column 3 is 3 1/6 steps and 130 of 300 into row 3 is 1 11/15; rounded to those steps the
        // point is (730, 420), and a shape of 500 x 100 from there reaches 1230 in column 4, 1.9 steps before its
        // end, and 520 in row 3, 1.17 steps before its end.
        {{700, 400}, 02222, RECT{0, 0, 500, 100}, 7, {2, 2, 4, 3}, {3, 2, 1, 1}},
        // Without a shape the far sides are measured at the point: 3.8 and 2.8 steps before the ends.
        {{700, 400}, 02222, std::nullopt, 7, {2, 2, 3, 3}, {3, 2, 3, 2}},
        // Centred at positions: 1 1/2 steps into column 2 counts as 1, 2 1/2 into row 2 as 2; the far sides mirror.
        {{410, 260}, 04444, std::nullopt, 7, {1, 1, 2, 2}, {1, 2, 5, 2}},
        // A boundary begins the cell after it.
        {{400, 250}, 01111, std::nullopt, 7, {1, 1, 2, 2}, {}},
        {{399, 249}, 01111, std::nullopt, 7, {0, 0, 1, 1}, {}},
        // Off the grid on one axis: found on the other, and nothing evaluated.
        {{99, 100}, 01111, std::nullopt, 1, {0, 0, 1, 1}, {}},
        {{200, 49}, 01111, std::nullopt, 2, {0, 0, 1, 1}, {}},
        {{32000, 100}, 01111, std::nullopt, 1, {0, 0, 1, 1}, {}},
        // A shape that reaches a boundary exactly ends in the cell before it: from 730, 270 wide, at 1000.
        {{700, 400}, 02222, RECT{0, 0, 270, 150}, 7, {2, 2, 3, 3}, {3, 2, 0, 0}},
        // Positions across only: the rows are those of the cell, and only the columns reach on, to 1230.
        {{700, 400}, 02121, RECT{0, 0, 500, 100}, 7, {2, 2, 4, 3}, {3, 0, 1, 0}},
        // Positions down only: from 420, 165 high reaches 585 in row 4, two steps of 7 1/2 before its end at 600.
        {{700, 400}, 01212, RECT{0, 0, 500, 165}, 7, {2, 2, 3, 4}, {0, 2, 0, 2}},
    };
    for (const Case& c : cases) {
        const CellHit hit =
            FindCellAtPoint(app.View(), c.point, c.shape ? &*c.shape : nullptr, SnapType::FromWord(c.snap));
        EXPECT_EQ(hit.status.ToBits(), c.status) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(hit.span, c.span) << c.point.x << ", " << c.point.y;
        if (hit.evaluated) EXPECT_EQ(hit.fine, c.fine) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(hit.snap.ToWord(), hit.InGrid() ? c.snap : 0) << c.point.x << ", " << c.point.y;
        if (hit.evaluated) EXPECT_EQ(hit.rect, app.Chart().descTemplate->SpanRect(c.span));
    }

    // With the Wizard setting, a point beside the grid is looked up in the last column.
    gAppFlags.Set(AppFlag::Wizard);
    const CellHit beside = FindCellAtPoint(app.View(), {32000, 100}, nullptr, SnapType::FromWord(01111));
    gAppFlags.Clear(AppFlag::Wizard);
    EXPECT_TRUE(beside.evaluated);
    EXPECT_EQ(beside.status.ToBits(), 5);
    EXPECT_EQ(beside.span, (RECT{198, 0, 199, 1}));

    // Cells that merge across: a block's cell with the gap on its right. A side at a position does not merge.
    app.NewChart(Block);
    Template& blocks = *app.Chart().descTemplate;
    blocks.lpCellClasses[0].flags.Set(CellFlag::MergesRight);
    blocks.lpCellClasses[1] = {SnapType::FromWord(01111), {CellFlag::TakesShapes, CellFlag::MergesLeft}};
    const auto span = [&](POINT point, WORD snap) {
        return FindCellAtPoint(app.View(), point, nullptr, SnapType::FromWord(snap)).span;
    };
    EXPECT_EQ(span({200, 200}, 01111), (RECT{0, 0, 2, 1}));
    EXPECT_EQ(span({200, 200}, 01121), (RECT{0, 0, 1, 1}));
    EXPECT_EQ(span({440, 200}, 01111), (RECT{0, 0, 2, 1}));
    EXPECT_EQ(span({440, 200}, 02111), (RECT{1, 0, 2, 1}));

    // A comparison's heading row and heading column are headings; the body cell beside both is not.
    app.NewChart(Comparison);
    const auto status = [&](Cell cell) {
        return FindCellAtPoint(app.View(), app.Centre(cell), nullptr, SnapType::FromWord(01111)).status.ToBits();
    };
    EXPECT_EQ(status({2, 3}), 7);
    EXPECT_EQ(status({2, 2}), 15);
    EXPECT_EQ(status({1, 3}), 15);
    EXPECT_EQ(status({3, 4}), 7);

    // A checklist item's cell merges with the row below it, unless its bottom side is at a position.
    app.NewChart(Checklist);
    const POINT item{400, app.Centre(Cell{3, 4}).y};
    EXPECT_EQ(FindCellAtPoint(app.View(), item, nullptr, SnapType::FromWord(01111)).span, (RECT{2, 3, 3, 5}));
    const CellHit positioned = FindCellAtPoint(app.View(), item, nullptr, SnapType::FromWord(01112));
    EXPECT_EQ(positioned.span, (RECT{2, 3, 3, 4}));
    EXPECT_EQ(positioned.status.ToBits(), 15) << "still a heading";
    // The row below, given a height, merges up into it, and is a heading through it.
    app.Chart().descTemplate->lpyBounds[5] = 300;
    const POINT below{400, 295};
    const CellHit lower = FindCellAtPoint(app.View(), below, nullptr, SnapType::FromWord(01111));
    EXPECT_EQ(lower.span, (RECT{2, 3, 3, 5}));
    EXPECT_EQ(lower.status.ToBits(), 15);
    EXPECT_EQ(FindCellAtPoint(app.View(), below, nullptr, SnapType::FromWord(01211)).span, (RECT{2, 4, 3, 5}));
}

TEST(GridHit, RingsPlaceholdersAndThePyramidsSides) {
    App app;
    const auto hit = [&](POINT point, WORD snap = 01111) {
        return FindCellAtPoint(app.View(), point, nullptr, SnapType::FromWord(snap));
    };
    // 339 below its apex the pyramid is 339 x 4993 / 8660 = 195 wide to each side: inside up to there, either way.
    // Its third band ends 340 below the apex, and the gap after it takes no shapes.
    app.NewChart(Pyramid);
    EXPECT_EQ(hit({960 + 195, 419}).status.ToBits(), 7);
    EXPECT_EQ(hit({960 - 195, 419}).status.ToBits(), 7);
    EXPECT_EQ(hit({960 - 195, 419}).span, (RECT{0, 2, 1, 3}));
    EXPECT_EQ(hit({960 + 196, 419}).status.ToBits(), 1);
    EXPECT_EQ(hit({960 - 196, 419}).status.ToBits(), 1);
    EXPECT_EQ(hit({960 + 196, 420}).status.ToBits(), 3);
    EXPECT_EQ(hit({960 + 196, 420}).span, (RECT{0, 3, 1, 4}));

    // Netmap placeholders are columns of row 2; the third lies at (1173, 1008).
    app.NewChart(Netmap);
    EXPECT_EQ(hit({1173, 1008}).span, (RECT{2, 1, 3, 2}));
    EXPECT_EQ(hit({1173, 1008}).status.ToBits(), 7);
    EXPECT_EQ(hit({1173 + 159, 1008}).span, (RECT{2, 1, 3, 2}));
    EXPECT_EQ(hit({960, 640}).status.ToBits(), 0) << "a Netmap has no centre";
    EXPECT_EQ(hit({747, 272}).span, (RECT{5, 1, 6, 2})) << "the last placeholder";
    app.NewChart(CircleSpoke);
    EXPECT_EQ(hit({960, 640}).span, (RECT{0, 0, 1, 1}));
    EXPECT_EQ(hit({960, 640}).status.ToBits(), 7);

    // Target rings: a point 400 below the centre lies in ring 3, half way across its band.
    app.NewChart(Target);
    const CellHit ring = hit({960, 1040}, 02200);
    EXPECT_EQ(ring.span, (RECT{2, 2, 3, 3}));
    EXPECT_EQ(ring.fine.TopLeft(), (POINT{0, 5000}));
    EXPECT_EQ(hit({960 - 330, 640}).span, (RECT{2, 2, 3, 3}));
    EXPECT_EQ(hit({960, 640 + 24 * 160 - 1}).span, (RECT{23, 23, 24, 24})) << "the last ring";
    EXPECT_EQ(hit({960, 640 + 24 * 160 + 1}).status.ToBits(), 0);
}

} // namespace
} // namespace test
