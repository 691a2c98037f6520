// Tying a shape to the cells where it lies, resizing and resnapping it, and the drawing order of effects, on grids
// whose columns and rows, fine steps and ends differ.
#include "chart/edit/attributes.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_hit.h"
#include "chart/placement/grid_resize.h"
#include "chart/placement/internal_palette.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/tools/tool_mode.h"
#include "files/shapes/shape_def.h"
#include "layout/placement/paste_layout.h"
#include "layout/placement/pyramid_taper.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "support/app.h"
#include "support/grid_charts.h"

#include <gmock/gmock.h>

using namespace platform;

namespace test {
namespace {

/// A text object, which keeps its own size.
struct TextAt : ChartObject {
    explicit TextAt(RECT bounds, WORD snap = 0, RECT span = {0, 0, 1, 1}, RECT fine = {}) {
        rcBounds = bounds;
        shape.wSnapType = SnapType::FromWord(snap);
        shape.rcCells = span;
        shape.finePos = fine;
    }
};

TEST(CellSpans, AShapeIsTiedToTheCellsWhereItsSidesLie) {
    App app;
    MakeUnevenGrid(app);
    struct Case {
        RECT bounds;
        WORD snap; ///< side modes in octal digits, with the class
        RECT span, fine, placed;
    };
    const Case cases[] = {
        // 250 of 300 into column 1 is 5 steps of 6 and a half, counted as 5; 200 before column 4's end 4 1/2, as 4.
        // 50 of 200 into row 1 is 1 1/2 steps of 4, as 1; 10 before row 3's end is 0 steps, so the bottom goes there.
        {{350, 100, 1100, 560}, 012222, {0, 0, 4, 3}, {5, 1, 4, 0}, {350, 100, 1100, 570}},
        // Left of and above the grid, the low sides float and the high sides are sought from the first cell.
        {{50, 20, 300, 200}, 010022, {0, 0, 1, 1}, {0, 0, 2, 1}, {50, 20, 300, 200}},
        // Sides on boundaries: a low side belongs to the cell that ends there, at its last step, unless it is the
        // grid's first boundary; a high side to the cell that ends there.
        {{100, 50, 1000, 570}, 012222, {0, 0, 3, 3}, {0, 0, 0, 0}, {100, 50, 1000, 570}},
        {{400, 250, 1000, 570}, 012222, {0, 0, 3, 3}, {6, 4, 0, 0}, {400, 250, 1000, 570}},
        // A right side past the last boundary floats in the last column; the left is 140 of 240 into column 100,
        // 3 1/2 steps, counted as 4.
        {{31900, 100, 32100, 200}, 012202, {99, 0, 199, 1}, {4, 1, 0, 1}, {31920, 100, 32120, 200}},
        // Wholly before the grid: nothing is tied.
        {{10, 100, 90, 200}, 010000, {0, 0, 1, 1}, {}, {10, 100, 90, 200}},
    };
    for (const Case& c : cases) {
        TextAt shape(c.bounds, 0x1249, {5, 5, 6, 6});
        app.Run([&] { ComputeShapeCellSpan(app.View(), shape); });
        EXPECT_EQ(shape.shape.wSnapType.ToWord(), c.snap) << c.bounds.left;
        EXPECT_EQ(shape.shape.rcCells, c.span) << c.bounds.left;
        if (shape.shape.wSnapType.left != SideMode::Floating) EXPECT_EQ(shape.shape.finePos.left, c.fine.left);
        if (shape.shape.wSnapType.top != SideMode::Floating) EXPECT_EQ(shape.shape.finePos.top, c.fine.top);
        EXPECT_EQ(shape.shape.finePos.right, c.fine.right) << c.bounds.left;
        EXPECT_EQ(shape.shape.finePos.bottom, c.fine.bottom) << c.bounds.left;
        EXPECT_EQ(shape.rcBounds, c.placed) << c.bounds.left;
    }
    EXPECT_EQ(GetCellSpanBounds(app.View(), {1, 1, 3, 3}), (RECT{400, 250, 1000, 570}));

    // Not on a rectangular grid: the sides float in the first cell.
    app.NewChart(Venn);
    TextAt ring({10, 20, 30, 40}, 0x16DB, {2, 1, 3, 2});
    app.Run([&] { ComputeShapeCellSpan(app.View(), ring); });
    EXPECT_EQ(ring.shape.wSnapType.ToWord(), 0x1000);
    EXPECT_EQ(ring.shape.rcCells, (RECT{0, 0, 1, 1}));
    EXPECT_EQ(ring.rcBounds, (RECT{10, 20, 30, 40}));
}

TEST(CellSpans, ATextThatGrowsKeepsTheSideThatIsTiedAndPushesTheGridAfterALine) {
    App app;
    MakeUnevenGrid(app);
    struct Case {
        WORD snap;
        RECT bounds, resized;
    };
    // Each grows to 151 x 71.
    const Case cases[] = {
        // Floating, or centred: about its centre, half of the odd growth rounded down before it.
        {00000, {100, 100, 200, 150}, {75, 90, 226, 161}},
        {03333, {100, 100, 200, 150}, {75, 90, 226, 161}},
        // From a tied low side on.
        {01120, {100, 100, 200, 150}, {100, 100, 251, 171}},
        // Back from a tied high side; a low side at a position never before the grid's first boundary.
        {02211, {120, 100, 200, 150}, {100, 79, 200, 150}},
        {00011, {120, 100, 200, 150}, {49, 79, 200, 150}},
        // A high side at a position stops at the last boundary.
        {02120, {31900, 100, 31950, 150}, {31900, 100, 32000, 171}},
        // And down: a bottom side at a position stops at the last row boundary, 32000 too, short of 31950 + 71; a top
        // side at a position stops at the first row boundary, 50, while the left side, 151 back from 500, is free.
        {01202, {100, 31950, 150, 31990}, {100, 31950, 251, 32000}},
        {02211, {300, 60, 500, 100}, {349, 50, 500, 100}},
    };
    for (const Case& c : cases) {
        TextAt shape(c.bounds, c.snap, {0, 0, 1, 1}, {});
        app.Run([&] { ResizeSnappedShape(app.View(), shape, {151, 71}); });
        EXPECT_EQ(shape.rcBounds, c.resized) << std::oct << c.snap;
    }

    // Between grid lines, the boundaries after the shape move on by its growth: 91 across, none down.
    TextAt filler({400, 50, 460, 250}, 01111, {1, 0, 2, 1});
    app.Run([&] { ResizeSnappedShape(app.View(), filler, {151, 71}); });
    const Template& tmpl = *app.Chart().descTemplate;
    EXPECT_THAT(std::vector(tmpl.lpxBounds.begin(), tmpl.lpxBounds.begin() + 5),
                ElementsAre(100, 400, 551, 1091, 1391));
    EXPECT_THAT(std::vector(tmpl.lpyBounds.begin(), tmpl.lpyBounds.begin() + 5), ElementsAre(50, 250, 270, 570, 600));
    TextAt tall({400, 250, 460, 270}, 01111, {1, 1, 2, 2});
    app.Run([&] { ResizeSnappedShape(app.View(), tall, {50, 71}); });
    EXPECT_THAT(std::vector(tmpl.lpyBounds.begin(), tmpl.lpyBounds.begin() + 5), ElementsAre(50, 250, 321, 621, 651));
    EXPECT_EQ(tmpl.lpxBounds[2], 551) << "a narrower text leaves the columns";
    TextAt narrow({400, 250, 551, 321}, 01111, {1, 1, 2, 2});
    app.Run([&] { ResizeSnappedShape(app.View(), narrow, {152, 71}); });
    EXPECT_THAT(std::vector(tmpl.lpxBounds.begin(), tmpl.lpxBounds.begin() + 4), ElementsAre(100, 400, 552, 1092))
        << "by a single unit too";

    // A shape at a position is looked up again where its anchor now lies; one on lines keeps its span.
    TextAt positioned({100, 100, 200, 150}, 01120, {3, 3, 4, 4});
    TextAt centred({100, 100, 200, 150}, 03333, {3, 3, 4, 4});
    app.Run([&] {
        ResizeSnappedShape(app.View(), positioned, {151, 71});
        ResizeSnappedShape(app.View(), centred, {151, 71});
    });
    EXPECT_EQ(positioned.shape.rcCells, (RECT{0, 0, 1, 1}));
    EXPECT_EQ(centred.shape.rcCells, (RECT{3, 3, 4, 4}));

    // On a ring the text grows the ring by the larger of its sizes; the ring's height stays.
    app.NewChart(Netmap);
    const Template& ring = *app.Chart().descTemplate;
    TextAt placeholder({0, 0, 320, 320}, 01111, {0, 1, 1, 2});
    app.Run([&] { ResizeSnappedShape(app.View(), placeholder, {100, 400}); });
    EXPECT_EQ(std::pair(ring.lpxBounds[1], ring.lpyBounds[1]), std::pair(1386 + 80, 1066));
    EXPECT_EQ(ring.lpRingPoints[0], (POINT{506, 0}));
}

TEST(CellSpans, AResizedShapeTakesTheCellsWhereItsNewEdgesFall) {
    App app;
    MakeUnevenGrid(app);
    struct Case {
        WORD snap;
        RECT bounds, span, placed;
    };
    const Case cases[] = {
        // From 410 in column 2 to 1100 in column 4; from 60 in row 1 to 300 in row 3.
        {01111, {410, 60, 1100, 300}, {1, 0, 4, 3}, {400, 50, 1300, 570}},
        // A far edge on a boundary belongs to the cell that it ends; one unit past it, to the next.
        {01111, {410, 60, 1000, 570}, {1, 0, 3, 3}, {400, 50, 1000, 570}},
        {01111, {410, 60, 1001, 571}, {1, 0, 4, 4}, {400, 50, 1300, 600}},
        // At positions: 10 of 60 into column 2 is 1 step; 200 before column 4's end 4; 10 into row 1 none, and 270
        // before row 3's end 3.6 steps, counted as 4.
        {02222, {410, 60, 1100, 300}, {1, 0, 4, 3}, {410, 50, 1100, 270}},
        // Lines down only: the columns at positions, the rows fitted to the cells.
        {02121, {410, 60, 1100, 300}, {1, 0, 4, 3}, {410, 50, 1100, 570}},
        // Lines across only: the rows keep their span and the shape its height.
        {01010, {410, 60, 1100, 300}, {1, 2, 4, 3}, {400, 60, 1300, 300}},
        // Lines across and positions down: the columns fitted to the cells, the rows at positions as above; and a
        // line with a position on each axis, each side where its own mode puts it.
        {01212, {410, 60, 1100, 300}, {1, 0, 4, 3}, {400, 50, 1300, 270}},
        {01221, {410, 60, 1100, 300}, {1, 0, 4, 3}, {400, 50, 1100, 570}},
    };
    for (const Case& c : cases) {
        TextAt shape({0, 0, 10, 10}, c.snap, {0, 2, 1, 3});
        app.Run([&] { ResizeShapeToGrid(app.View(), shape, c.bounds); });
        EXPECT_EQ(shape.shape.rcCells, c.span) << std::oct << c.snap << " " << c.bounds.right;
        EXPECT_EQ(shape.rcBounds, c.placed) << std::oct << c.snap << " " << c.bounds.right;
    }

    // On an upside-down pyramid the rows run up from the apex: a layer stretched from 10 to 500 above it covers the
    // first five rows, and spans the pyramid at the fifth's far boundary, 520 above: 299 to each side.
    app.NewChart(Pyramid);
    const ObjectId layer = app.DropShape("Red Layer", Cell{1, 1});
    app.Command(Cmd::Flip);
    const int apex = app.Chart().descTemplate->lpyBounds[0];
    app.Run([&] { ResizeShapeToGrid(app.View(), app.Object(layer), {900, apex - 500, 1000, apex - 10}); });
    EXPECT_EQ(app.Object(layer).shape.rcCells, (RECT{0, 0, 1, 5}));
    EXPECT_EQ(app.Bounds(layer), (RECT{960 - 299, apex - 520, 960 + 299, apex}));

    // On a target, a side at a position is looked up ring by ring: the middle of a centred side 400 below the
    // centre is half way across ring 3's band.
    app.NewChart(Target);
    TextAt marker({0, 0, 10, 10}, 02400);
    app.Run([&] { ResizeShapeSnapPositions(app.View(), marker, {960, 1000, 1111, 1080}); });
    EXPECT_EQ(marker.shape.rcCells.TopLeft(), (POINT{2, 2}));
    EXPECT_EQ(marker.shape.finePos.TopLeft(), (POINT{0, 5000}));
    EXPECT_EQ(marker.rcBounds, (RECT{960, 1000, 1111, 1080}));
    // A left (or top) side at a position is looked up on that side, at the middle across only where the other axis
    // is centred: 360 below the centre is a quarter of the way across ring 3's band, from 320 to 480.
    for (const WORD snap : {02040, 00204}) {
        TextAt side({0, 0, 10, 10}, snap);
        app.Run([&] { ResizeShapeSnapPositions(app.View(), side, {960, 1000, 1111, 1080}); });
        EXPECT_EQ(side.shape.rcCells.TopLeft(), (POINT{2, 2})) << std::oct << snap;
        EXPECT_EQ(side.shape.finePos.TopLeft(), (POINT{0, 2500})) << std::oct << snap;
    }
    // A right side at a position is looked up at the bottom left corner, and measured from the ring's outer edge.
    TextAt right({0, 0, 10, 10}, 00020);
    app.Run([&] { ResizeShapeSnapPositions(app.View(), right, {960, 900, 1111, 1040}); });
    EXPECT_EQ(right.shape.rcCells.BottomRight(), (POINT{3, 3}));
    EXPECT_EQ(right.shape.finePos.BottomRight(), (POINT{0, 5000}));
    EXPECT_EQ(right.rcBounds, (RECT{1440 - 151, 900, 1440, 1040}));
    // A bottom side at a position is looked up at the top right corner: (1200, 700) lies 240 across and 60 down from
    // the centre, 247 out, in ring 2; the top left corner would lie in ring 1.
    TextAt bottom({0, 0, 10, 10}, 00002);
    app.Run([&] { ResizeShapeSnapPositions(app.View(), bottom, {960, 700, 1200, 780}); });
    EXPECT_EQ(bottom.shape.rcCells.BottomRight(), (POINT{2, 2}));
    TextAt lined({1, 2, 3, 4}, 01111);
    app.Run([&] { ResizeShapeSnapPositions(app.View(), lined, {960, 1000, 1111, 1080}); });
    EXPECT_EQ(lined.rcBounds, (RECT{1, 2, 3, 4})) << "a side on a grid line is not changed";
}

TEST(Resnap, TheAnchorOfAShapeIsTheEdgeOrTheCentreThatItsModesTie) {
    App app;
    struct Case {
        TemplateKind kind;
        WORD snap;
        POINT anchor;
    };
    // Bounds (100, 200, 351, 271) at depth 1: the anchor is taken 40 back up and left.
    const Case cases[] = {
        {Flow, 01111, {60, 160}},    {Flow, 03333, {185, 195}},    {Flow, 00011, {311, 231}},
        {Flow, 04242, {185, 160}},   {Flow, 02404, {60, 195}},     {Netmap, 01111, {185, 195}},
        {Target, 01111, {185, 195}}, {Pyramid, 01111, {185, 160}}, {Pyramid, 00011, {311, 231}},
    };
    for (const Case& c : cases) {
        app.NewChart(c.kind);
        TextAt shape({100, 200, 351, 271});
        shape.shape.bDepth = 1;
        EXPECT_EQ(GetSnapAnchorPoint(app.View(), shape, SnapType::FromWord(c.snap)), c.anchor)
            << int(c.kind) << " " << std::oct << c.snap;
    }
    // The rows of an upside-down pyramid run upwards: a shape's top side is the bottom of its bounds.
    app.Command(Cmd::Flip);
    TextAt layer({100, 200, 351, 271});
    EXPECT_EQ(GetSnapAnchorPoint(app.View(), layer, SnapType::FromWord(01111)), (POINT{225, 271}));
    EXPECT_EQ(GetSnapAnchorPoint(app.View(), layer, SnapType::FromWord(00011)), (POINT{351, 200}));

    // Lines become positions and centres on the grid centres at positions; the class stays.
    app.NewChart(Flow);
    SnapType snap = SnapType::FromWord(0x1000 | 01304);
    EXPECT_TRUE(ConvertSnapToPositions(app.View(), snap));
    EXPECT_EQ(snap.ToWord(), 0x1000 | 02404);
    app.NewChart(Target);
    snap = SnapType::FromWord(01111);
    EXPECT_FALSE(ConvertSnapToPositions(app.View(), snap));
    EXPECT_EQ(snap.ToWord(), 01111);
}

TEST(Resnap, AShapeOverAGapIsLookedUpAtItsMiddleAndReachesOnByItsSize) {
    App app;
    app.NewChart(Block);
    const ObjectId cube = app.DropShape("Cube", Cell{3, 3});
    app.Select({cube});
    app.Command(Cmd::Unsnap);
    ChartObject& shape = app.Object(cube);
    const auto resnap = [&](RECT bounds, bool apply) {
        shape.rcBounds = bounds;
        ResnapResult result{};
        app.Run([&] { result = ResnapShape(app.View(), shape, apply); });
        return result;
    };
    // Its top left corner lies in the gap before column 3: it is looked up at its middle, (581, 661), in the cell
    // from 480 to 800 each way. From there it reaches 322 on, less 3: 799, still in that cell; 323 on reaches 800,
    // the gap after it, on either axis.
    EXPECT_EQ(resnap({420, 500, 742, 822}, false), ResnapResult::Snapped);
    EXPECT_EQ(shape.rcBounds, (RECT{420, 500, 742, 822})) << "a trial changes nothing";
    EXPECT_EQ(resnap({420, 500, 743, 822}, false), ResnapResult::CannotSnap);
    EXPECT_EQ(resnap({420, 500, 742, 823}, false), ResnapResult::CannotSnap);
    EXPECT_EQ(resnap({420, 500, 742, 822}, true), ResnapResult::Snapped);
    EXPECT_EQ(shape.rcBounds, (RECT{480, 480, 800, 800}));
    EXPECT_EQ(shape.shape.rcCells, (RECT{2, 2, 3, 3}));
    EXPECT_EQ(shape.shape.wSnapType.ToWord(), 01111);
    EXPECT_EQ(resnap({480, 480, 800, 800}, true), ResnapResult::NothingToDo);
}

TEST(Resnap, AShapeWhoseFarCornerLiesBeyondTheGridCannotSnap) {
    // A freestyle chart snaps to fine positions: the shape's word becomes one of positions on every side. Its far
    // corner must lie on the grid too, whose last boundary is 32000.
    App app;
    app.NewChart(Freestyle);
    TextAt inside({31500, 100, 31700, 300});
    TextAt beyond({31900, 100, 32100, 300});
    ResnapResult results[2]{};
    app.Run([&] {
        results[0] = ResnapShape(app.View(), inside, false);
        results[1] = ResnapShape(app.View(), beyond, false);
    });
    EXPECT_EQ(results[0], ResnapResult::Snapped);
    EXPECT_EQ(results[1], ResnapResult::CannotSnap);
}

TEST(Resnap, AShapeOverSeveralCellsSnapsAgainAcrossAllOfThem) {
    // The near corner's cell, from its left (top), reaches on by the shape's width (height) less 3; the cell that
    // the far corner then lies in ends the span, on each axis apart.
    App app;
    MakeUnevenGrid(app);
    struct Case {
        RECT bounds, span, placed;
    };
    const Case cases[] = {
        // 150, 100 lies in column 1 and row 1, from 100, 50. 100 + 400 - 3 = 497 lies in column 3, from 460 to 1000;
        // 50 + 150 - 3 = 197 in row 1.
        {{150, 100, 550, 250}, {0, 0, 3, 1}, {100, 50, 1000, 250}},
        // 100 + 340 - 3 = 437 lies in column 2, from 400 to 460; 50 + 180 - 3 = 227 in row 1.
        {{150, 100, 490, 280}, {0, 0, 2, 1}, {100, 50, 460, 250}},
        // 100 + 120 - 3 = 217 lies in column 1; 50 + 400 - 3 = 447 in row 3, from 270 to 570.
        {{150, 100, 270, 500}, {0, 0, 1, 3}, {100, 50, 400, 570}},
        // 100 + 250 - 3 = 347 lies in column 1; 50 + 210 - 3 = 257 in row 2, from 250 to 270.
        {{150, 100, 400, 310}, {0, 0, 1, 2}, {100, 50, 400, 270}},
        // A far corner on a boundary lies in the cell that starts there: 100 + 303 - 3 = 400 starts column 2, and
        // 50 + 203 - 3 = 250 row 2; one unit less stays in the first column or row.
        {{150, 100, 453, 250}, {0, 0, 2, 1}, {100, 50, 460, 250}},
        {{150, 100, 452, 250}, {0, 0, 1, 1}, {100, 50, 400, 250}},
        {{150, 100, 270, 303}, {0, 0, 1, 2}, {100, 50, 400, 270}},
        {{150, 100, 270, 302}, {0, 0, 1, 1}, {100, 50, 400, 250}},
    };
    for (const Case& c : cases) {
        TextAt shape(c.bounds);
        ResnapResult result{};
        app.Run([&] { result = ResnapShape(app.View(), shape, true); });
        EXPECT_EQ(result, ResnapResult::Snapped) << c.bounds.right << " " << c.bounds.bottom;
        EXPECT_EQ(shape.shape.rcCells, c.span) << c.bounds.right << " " << c.bounds.bottom;
        EXPECT_EQ(shape.rcBounds, c.placed) << c.bounds.right << " " << c.bounds.bottom;
    }
}

TEST(Resnap, AFarSideAtAPositionReachesOnByTheWholeSize) {
    // Without a line on the far side nothing is held back: 100 + 300 = 400 starts column 2, and 50 + 200 = 250 row 2.
    App app;
    MakeUnevenGrid(app);
    const ObjectId box = app.DropShape("Process", Cell{1, 1});
    ChartObject& shape = app.Object(box);
    ShapeDef& def = *FindShapeDef(GetChartShapeDefTable(app.Chart()), shape.shape.key);
    struct Case {
        WORD own;
        RECT bounds, span;
    };
    const Case cases[] = {
        {01121, {150, 100, 450, 250}, {0, 0, 2, 1}},
        {01112, {150, 100, 270, 300}, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        def.snapType = SnapType::FromWord(c.own);
        shape.shape.wSnapType = SnapType{};
        shape.rcBounds = c.bounds;
        ResnapResult result{};
        app.Run([&] { result = ResnapShape(app.View(), shape, true); });
        EXPECT_EQ(result, ResnapResult::Snapped) << std::oct << c.own;
        EXPECT_EQ(shape.shape.rcCells, c.span) << std::oct << c.own;
    }
}

TEST(Resnap, AnUnsnappedShapeWhoseOwnWordTiesAPositionIsLeftWhereItIs) {
    // Off a linear grid a shape waiting to snap again is left alone when its own word has a left (top) side at a
    // position, or a right (bottom) side at a position with a left (top) side not centred on the grid.
    App app;
    app.NewChart(Netmap);
    const ObjectId circle = app.DropShape("Blue Circle", POINT{1173, 272});
    ChartObject& shape = app.Object(circle);
    ShapeDef& def = *FindShapeDef(GetChartShapeDefTable(app.Chart()), shape.shape.key);
    struct Case {
        WORD own;
        bool ties;
    };
    const Case cases[] = {
        {02111, true},  {04141, true},  {01121, true},  {00020, true}, {03121, false},
        {01211, true},  {01414, true},  {01112, true},  {00002, true}, {01312, false},
        {01111, false}, {03131, false}, {00100, false}, {03424, true}, {04303, true},
    };
    for (const Case& c : cases) {
        def.snapType = SnapType::FromWord(c.own);
        const auto resnap = [&](bool unsnapped) {
            shape.shape.wSnapType = SnapType{};
            shape.bFlags.Set(ObjectFlag::Unsnapped, unsnapped);
            ResnapResult result{};
            app.Run([&] { result = ResnapShape(app.View(), shape, false); });
            return result;
        };
        const ResnapResult free = resnap(false);
        ASSERT_NE(free, ResnapResult::NothingToDo) << std::oct << c.own;
        EXPECT_EQ(resnap(true), c.ties ? ResnapResult::NothingToDo : free) << std::oct << c.own;
    }
}

TEST(DrawingOrder, EachEffectDirectionDrawsTheShapesItFallsOnLater) {
    App app;
    app.NewChart(Block);
    const ObjectId topLeft = app.DropShape("Cube", Cell{1, 1});
    const ObjectId bottomRight = app.DropShape("Cube", Cell{3, 3});
    const ObjectId topRight = app.DropShape("Cube", Cell{3, 1});
    const ObjectId bottomLeft = app.DropShape("Cube", Cell{1, 3});
    struct Case {
        EffectCode effect;
        std::vector<ObjectId> order;
    };
    // An effect that falls to the right draws the shapes on the right after those on the left, by column first;
    // one that falls down draws the lower after the upper.
    const Case cases[] = {
        {EffectCode::ExtrudeLowerRight, {topLeft, bottomLeft, topRight, bottomRight}},
        {EffectCode::ExtrudeLowerLeft, {topRight, bottomRight, topLeft, bottomLeft}},
        {EffectCode::ExtrudeUpperRight, {bottomLeft, topLeft, bottomRight, topRight}},
        {EffectCode::ExtrudeUpperLeft, {bottomRight, topRight, bottomLeft, topLeft}},
        {EffectCode::ShadowLowerRight, {topLeft, bottomLeft, topRight, bottomRight}},
        {EffectCode::ShadowLowerLeft, {topRight, bottomRight, topLeft, bottomLeft}},
        {EffectCode::ShadowUpperRight, {bottomLeft, topLeft, bottomRight, topRight}},
        {EffectCode::ShadowUpperLeft, {bottomRight, topRight, bottomLeft, topLeft}},
    };
    for (const Case& c : cases) {
        app.Select({topLeft, bottomRight, topRight, bottomLeft});
        app.Run([&] { ApplyEffectToSelection(app.Chart(), {c.effect, EffectShade::Colored}, false); });
        EXPECT_EQ(BackToFront(app), c.order) << int(c.effect);
    }
    // A shape resized in its cells goes where its effect puts it: the top left one, widened over the top right one,
    // is drawn after it. The top right one, which the widened shape drawn after it now overlaps, keeps its place.
    app.Select({topLeft, bottomRight, topRight, bottomLeft});
    app.Run([&] { ApplyEffectToSelection(app.Chart(), {EffectCode::ExtrudeLowerRight, EffectShade::Colored}, false); });
    app.Run([&] { ResizeShapeToGrid(app.View(), app.Object(topLeft), {100, 100, 780, 380}); });
    EXPECT_EQ(app.Object(topLeft).shape.rcCells, (RECT{0, 0, 3, 1}));
    EXPECT_EQ(BackToFront(app), (std::vector{bottomLeft, topRight, topLeft, bottomRight}));
    app.Run([&] { ResizeShapeToGrid(app.View(), app.Object(topRight), {500, 100, 780, 380}); });
    EXPECT_EQ(BackToFront(app), (std::vector{bottomLeft, topRight, topLeft, bottomRight}));
}

TEST(DrawingOrder, EachKindPutsItsShapesInItsOwnLayer) {
    App app;
    app.NewChart(Target);
    // The rings of a target are drawn from the outermost in, so that none hides another.
    const ObjectId inner = app.DropShape("Red Ring", app.Centre(Cell{1, 1}) + POINT{80, 0});
    const ObjectId outer = app.DropShape("Red Ring", app.Centre(Cell{3, 3}) + POINT{400, 0});
    const ObjectId middle = app.DropShape("Red Ring", app.Centre(Cell{2, 2}) + POINT{240, 0});
    EXPECT_THAT(BackToFront(app), ElementsAre(outer, middle, inner));
    EXPECT_EQ(app.Object(inner).wDrawOrderKey, 0x4500);
    EXPECT_FALSE(app.Object(inner).bFlags.Has(ObjectFlag::Floating));

    app.NewChart(Cascade);
    EXPECT_EQ(app.Object(app.DropShape("Box", Cell{1, 1})).wDrawOrderKey, 0x4600);
    app.NewChart(Venn);
    EXPECT_EQ(app.Object(app.DropShape("Red Set", Cell{1, 2})).wDrawOrderKey, 0x4500);
    app.NewChart(Block);
    const ObjectId lower = app.DropShape("Cube", Cell{1, 1});
    const ObjectId upper = app.DropShape("Cube", Cell{1, 1});
    EXPECT_EQ(app.Object(upper).wDrawOrderKey, 0x4600);
    EXPECT_EQ(std::pair(app.Object(lower).shape.bDepth, app.Object(upper).shape.bDepth), std::pair(0, 1));
    EXPECT_EQ(FindSnappedShapeAtCell(app.View(), app.Centre(Cell{1, 1})), &app.Object(upper));
    EXPECT_EQ(FindSnappedShapeAtCell(app.View(), app.Centre(Cell{3, 1})), nullptr);
}

TEST(PasteLayout, ARunOfFreePlaceholdersIsFoundFromTheCentreOn) {
    App app;
    app.NewChart(CircleSpoke);
    const Template& tmpl = *app.Chart().descTemplate;
    for (const int index : {0, 2}) app.DropShape("Box", GetPlaceholderCentre(tmpl, index, 1));
    const RECT centre{0, 0, 1, 1};
    // The first and third placeholders are taken: two free ones follow each other from the fourth on, three
    // too, but four only through the centre where the walk ends, so the first free one stands in.
    EXPECT_EQ(FindFreePlaceholderRun(app.Chart(), centre, 1), (RECT{1, 1, 2, 2}));
    EXPECT_EQ(FindFreePlaceholderRun(app.Chart(), centre, 2), (RECT{3, 1, 4, 2}));
    EXPECT_EQ(FindFreePlaceholderRun(app.Chart(), centre, 3), (RECT{3, 1, 4, 2}));
    EXPECT_EQ(FindFreePlaceholderRun(app.Chart(), centre, 4), (RECT{1, 1, 2, 2}));
    for (const int index : {1, 3, 4, 5}) app.DropShape("Box", GetPlaceholderCentre(tmpl, index, 1));
    EXPECT_EQ(FindFreePlaceholderRun(app.Chart(), centre, 2), centre) << "none is free";
}

TEST(PyramidTaper, ALayerNarrowsTowardsTheApexWhereverThatIs) {
    App app;
    app.NewChart(Pyramid);
    const ObjectId layer = app.DropShape("Red Layer", Cell{1, 3});
    ChartObject& shape = app.Object(layer);
    const auto taper = [&] { return GetPyramidTaper(app.Chart(), shape); };
    EXPECT_EQ(taper().flags.ToBits(), ShapeDrawFlags(ShapeDrawFlag::Taper).ToBits());
    EXPECT_EQ(taper().apex, (POINT{960, 80}));
    // A stacked layer narrows towards an apex as far on as itself; a stored apex is the layer's own.
    shape.shape.bDepth = 1;
    EXPECT_EQ(taper().apex, (POINT{1000, 120}));
    const RECT cells = shape.shape.rcCells;
    shape.shape.rcCells = {700, 900, 0, Shape::kStoredApexMark};
    EXPECT_EQ(taper().apex, (POINT{740, 940}));
    shape.shape.rcCells = cells;
    shape.shape.bDepth = 0;

    app.Command(Cmd::Flip);
    const int apex = app.Chart().descTemplate->lpyBounds[0];
    EXPECT_EQ(taper().flags.ToBits(), ShapeDrawFlags({ShapeDrawFlag::Taper, ShapeDrawFlag::ApexBelow}).ToBits());
    EXPECT_EQ(taper().apex, (POINT{960, apex}));

    // A custom pyramid's layers do not narrow, nor does a shape that is no layer.
    app.Chart().descTemplate->bKind = CustomKind(Pyramid);
    EXPECT_FALSE(taper().apex);
    EXPECT_FALSE(taper().flags.Any());
    app.Chart().descTemplate->bKind = Pyramid;
    const ObjectId label = app.DropShape("Red Layer", Cell{1, 5});
    app.Object(label).shape.key = {};
    EXPECT_FALSE(GetPyramidTaper(app.Chart(), app.Object(label)).apex);
}

TEST(Stacking, AShapeThatComesDownInItsCellTakesItsLinesAlong) {
    App app;
    app.NewChart(Flow);
    const ObjectId linked = app.DropShape("Process", Cell{2, 2});
    const ObjectId other = app.DropShape("Process", Cell{4, 2});
    const ObjectId line = app.Connect(other, linked);
    ASSERT_EQ(app.Object(line).idEnd, linked);
    const RECT inCell = app.Bounds(linked);
    const int rows = app.CellRect({2, 4}).top - app.CellRect({2, 2}).top;
    // A shape moved out from under another by its free corner: the other comes down into its place.
    const auto moveLowerDown = [&] {
        app.DragPoint({inCell.left + 8, inCell.top + 8}, {inCell.left + 8, inCell.top + 8 + rows});
    };
    const ObjectId second = app.DropShape("Process", Cell{2, 2});
    moveLowerDown();
    ASSERT_EQ(app.Bounds(second), inCell);
    app.Drag(linked, Cell{2, 2});
    ASSERT_EQ(app.Bounds(linked), Moved(inCell, {40, 40}));
    const POINT end = app.Points(line).back();

    // The line's shape is now the upper one: when the lower leaves, it comes 40 up and left, and its line with it.
    moveLowerDown();
    EXPECT_EQ(app.Bounds(second), Moved(inCell, {0, rows}));
    EXPECT_EQ(app.Object(linked).shape.bDepth, 0);
    EXPECT_EQ(app.Bounds(linked), inCell);
    EXPECT_EQ(app.Points(line).back(), (end - POINT{40, 40}));
    EXPECT_TRUE(app.LooksClean());
}

TEST(InternalPalette, HandsOutItsShapesByTheirNumbersFromOne) {
    App app;
    app.NewChart(TimeLine);
    std::vector<std::string> names;
    app.Run([&] {
        for (const int number : {1, 4, 7})
            names.push_back(GetInternalPaletteShape(number) ? ToUtf8(GetInternalPaletteShape(number)->name) : "");
        EXPECT_EQ(GetInternalPaletteShape(0), nullptr);
        EXPECT_EQ(GetInternalPaletteShape(8), nullptr);
    });
    EXPECT_THAT(names, ElementsAre("Rectangle", "Cell Text", "Label"));
}

} // namespace
} // namespace test
