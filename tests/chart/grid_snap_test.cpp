// Points and grid positions on a grid whose columns and rows differ in every respect: their boundaries, snap steps
// and fine steps, so that an axis taken for the other, or a low end for a high one, gives another answer.
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Mode = DragSnapMode;

/// Columns 200, 400, 800 and 100 wide from x = 100, snapped two at a time in quarters; rows 60, 120, 240, 480 and
/// 60 high from y = 50, snapped three at a time in sixths.
struct SkewedGrid : Chart {
    explicit SkewedGrid(TemplateKind kind = TemplateKind::Block) {
        descTemplate = AllocTemplate(kind);
        Template& grid = *descTemplate;
        grid.lpxBounds = {100, 300, 700, 1500, 1600};
        grid.lpyBounds = {50, 110, 230, 470, 950, 1010};
        grid.nColSnapStep = 2;
        grid.nRowSnapStep = 3;
        grid.nColFine = 4;
        grid.nRowFine = 6;
        settings.wViewFlags = ViewFlag::SnapToGrid;
    }
};

TEST(SkewedGrid, APointFindsItsCellAndTheFractionsAcrossAndDown) {
    const SkewedGrid chart;
    // (400, 200) lies 100 of 400 units into column 2 and 90 of 120 into row 2: fractions 0x2000 and 0x6000. The point
    // asked for at fractions 0x2000 across and 0x6000 down is the point itself.
    const GridLookup found = PointToGrid(chart, {400, 200}, 0x2000, 0x6000);
    EXPECT_TRUE(found.inside);
    EXPECT_EQ(found.pos, (GridPos{2, 2, 0x2000, 0x6000}));
    EXPECT_EQ(found.cell, (RECT{300, 110, 700, 230}));
    EXPECT_EQ(found.point, (POINT{400, 200}));
    // One unit in is 32768 / 400 = 81.9 and 32768 / 120 = 273.1 of a cell: fractions are cut, not rounded.
    EXPECT_EQ(PointToGrid(chart, {301, 111}).pos, (GridPos{2, 2, 81, 273}));

    // Off the grid on one axis only: that axis has no index and the other is still found.
    const GridLookup left = PointToGrid(chart, {99, 200});
    EXPECT_FALSE(left.inside);
    EXPECT_EQ(left.pos, (GridPos{0, 2, 0, 0x6000}));
    EXPECT_EQ(left.point, (POINT{99, 110}));
    const GridLookup below = PointToGrid(chart, {400, 1010});
    EXPECT_FALSE(below.inside);
    EXPECT_EQ(below.pos, (GridPos{2, 0, 0x2000, 0}));
    EXPECT_EQ(PointToGrid(chart, {1599, 1009}).pos.col, 4);
    EXPECT_EQ(PointToGrid(chart, {1599, 1009}).pos.row, 5);

    EXPECT_EQ(ClampPointToGrid(chart, {99, 1011}), (POINT{100, 1010}));
    EXPECT_EQ(ClampPointToGrid(chart, {1601, 49}), (POINT{1600, 50}));
    EXPECT_EQ(ClampPointToGrid(chart, {1600, 1010}), (POINT{1600, 1010}));
}

TEST(SkewedGrid, FineStepsRoundToTheNearestOnEachAxisWithItsOwnCount) {
    const SkewedGrid chart;
    // Column 2 has quarters of 100 units: 49 in rounds down, 50 up. Row 4 has sixths of 80 units.
    const struct {
        POINT point;
        GridPos pos;
        POINT snapped;
    } cases[] = {
        {{349, 509}, {2, 4, 0, 0}, {300, 470}},
        {{350, 510}, {2, 4, 0x2000, 0}, {400, 470}},
        // 90 of 120 down is 4.5 sixths, which rounds up to 5: 5 x 32768 / 6 = 27306, 99.99 units, cut to 99.
        {{400, 200}, {2, 2, 0x2000, 27306}, {400, 209}},
        {{690, 545}, {2, 4, 0x8000, 5461}, {700, 549}},
    };
    for (const auto& each : cases) {
        const GridLookup found = PointToGridFine(chart, each.point);
        EXPECT_EQ(found.pos, each.pos) << each.point.x << ", " << each.point.y;
        EXPECT_EQ(found.point, each.snapped) << each.point.x << ", " << each.point.y;
    }
}

TEST(SkewedGrid, EachAxisStepsByItsOwnSnapStepFromTheAnchor) {
    const SkewedGrid chart;
    const RECT shape{0, 0, 101, 61};
    struct Case {
        const char* what;
        POINT point;
        GridPos anchor;
        Mode x, y;
        const RECT* shape;
        GridPos pos;
        POINT snapped, nearPoint;
    };
    const Case cases[] = {
        // Column 2 aligns back to column 1, two steps from column 3; x = 400 is 300 from both lines and keeps
        // column 1, 401 goes on. Row 3 aligns back to row 1, three from row 4; 260 is 210 from both.
        {"ties keep the aligned cell",
         {400, 260},
         {1, 1, 0, 0},
         Mode::GridLine,
         Mode::GridLine,
         nullptr,
         {1, 1, 0, 0},
         {100, 50},
         {400, 260}},
        {"past the middle",
         {401, 261},
         {1, 1, 0, 0},
         Mode::GridLine,
         Mode::GridLine,
         nullptr,
         {3, 4, 0, 0},
         {700, 470},
         {401, 261}},
        // Backwards from column 3 the first line is offered; backwards from row 4 the first line is not, though the
        // point is 70 from it and 350 from row 4's.
        {"backwards to the first lines",
         {350, 120},
         {3, 4, 0, 0},
         Mode::GridLine,
         Mode::GridLine,
         nullptr,
         {1, 4, 0, 0},
         {100, 470},
         {350, 120}},
        // Forwards, columns offer no line past the last column, rows offer the last boundary, which is not a row.
        {"forwards to the last lines",
         {1590, 1000},
         {1, 3, 0, 0},
         Mode::GridLine,
         Mode::GridLine,
         nullptr,
         {3, 6, 0, 0},
         {700, 1000},
         {1590, 1000}},
        // But the last column's own line is offered: from column 2, column 3 aligns back and column 4 is a step on,
        // its line at 1500 is 50 from x = 1450 and 300's is 1150 away.
        {"forwards to the last column's line",
         {1450, 470},
         {2, 0, 0, 0},
         Mode::GridLine,
         Mode::Free,
         nullptr,
         {4, 0, 0, 0},
         {1500, 470},
         {1500, 470}},
        // Centres: column 1's lies at 200 and column 3's at 1100, row 1's at 80 and row 4's at 710.
        {"centres at a tie",
         {650, 395},
         {1, 1, 0, 0},
         Mode::CentreOnGrid,
         Mode::CentreOnGrid,
         nullptr,
         {1, 1, 0x4000, 0x4000},
         {200, 80},
         {650, 395}},
        {"centres past it",
         {651, 396},
         {1, 1, 0, 0},
         Mode::CentreOnGrid,
         Mode::CentreOnGrid,
         nullptr,
         {3, 4, 0x4000, 0x4000},
         {1100, 710},
         {651, 396}},
        // The anchor's fractions are kept on a line: past the middle the next line is taken.
        // A fraction of 0x4000 stays on its line, and row 1's line pulls the near point from 70 units away.
        {"the anchor's fraction",
         {1000, 120},
         {1, 1, 0x4001, 0x4000},
         Mode::GridLine,
         Mode::GridLine,
         nullptr,
         {4, 1, 0, 0},
         {1500, 50},
         {1000, 50}},
        // The nearest line: the exact middle of a cell stays on its first line, one unit more goes to the next.
        {"the middle stays",
         {500, 170},
         {},
         Mode::NearestLine,
         Mode::NearestLine,
         nullptr,
         {2, 2, 0, 0},
         {300, 110},
         {500, 110}},
        {"one past the middle",
         {501, 171},
         {},
         Mode::NearestLine,
         Mode::NearestLine,
         nullptr,
         {3, 3, 0, 0},
         {700, 230},
         {501, 230}},
        // With a shape, half its width and height are added: 101 / 2 = 50 and 61 / 2 = 30, now 89 units away.
        {"a shape's centre",
         {501, 171},
         {},
         Mode::NearestLine,
         Mode::NearestLine,
         &shape,
         {3, 3, 0, 0},
         {750, 260},
         {501, 171}},
        // The near point follows the centre of column 3 from 79 units away, not from 80; and a fine step of row 4
        // from 39 units away, not from 40.
        {"within reach",
         {1021, 509},
         {},
         Mode::CellCentre,
         Mode::Position,
         nullptr,
         {3, 4, 0x4000, 0},
         {1100, 470},
         {1100, 470}},
        {"out of reach",
         {1020, 510},
         {},
         Mode::CellCentre,
         Mode::Position,
         nullptr,
         {3, 4, 0x4000, 0},
         {1100, 470},
         {1020, 510}},
        {"centred at a position",
         {349, 545},
         {},
         Mode::CentreAtPosition,
         Mode::Free,
         nullptr,
         {2, 0, 0, 0x1400},
         {300, 545},
         {349, 545}},
    };
    for (const Case& c : cases) {
        const SnappedPoint snapped = SnapPointToGrid(chart, c.point, c.anchor, c.x, c.y, c.shape);
        EXPECT_EQ(snapped.pos, c.pos) << c.what;
        EXPECT_EQ(snapped.point, c.snapped) << c.what;
        EXPECT_EQ(snapped.nearPoint, c.nearPoint) << c.what;
    }
}

TEST(SkewedGrid, ADraggedShapeLiesOnTheLineOfTheSideThatSnaps) {
    const SkewedGrid chart;
    const RECT dragged{0, 0, 101, 61};
    const GridPos anchor{1, 1, 0, 0};
    // Column 2 and row 3 align back to column 1 and row 1 without stepping on. The snap word's side modes lie from
    // the bottom up in threes: 0x0200 left, 0x0008 right, 0x0040 top, 0x0001 bottom.
    const struct {
        WORD snap;
        POINT snapped;
    } cases[] = {
        {0x0000, {100, 50}}, {0x0240, {150, 80}}, // left and top: half the shape beyond the line, 50 and 30
        {0x0009, {249, 79}}, // right and bottom: the far side on the cell's far line, 300 - 101 + 50, 110 - 61 + 30
        {0x0249, {150, 80}}, // the near sides win
        {0x0208, {150, 50}},
    };
    for (const auto& each : cases) {
        const SnappedPoint snapped = SnapDragPointToGrid(chart, {650, 300}, anchor, SnapType::FromWord(each.snap),
                                                         Mode::GridLine, Mode::GridLine, &dragged);
        EXPECT_EQ(snapped.pos, (GridPos{1, 1, 0, 0})) << std::hex << each.snap;
        EXPECT_EQ(snapped.point, each.snapped) << std::hex << each.snap;
    }

    // The near point follows only beyond the grid's first lines, both strictly.
    const auto nearPoint = [&](POINT point) {
        return SnapDragPointToGrid(chart, point, {}, {}, Mode::NearestLine, Mode::NearestLine).nearPoint;
    };
    EXPECT_EQ(nearPoint({101, 51}), (POINT{100, 50}));
    EXPECT_EQ(nearPoint({100, 51}), (POINT{100, 51}));
    EXPECT_EQ(nearPoint({101, 50}), (POINT{101, 50}));
}

TEST(SkewedGrid, AChecklistItemsTextSpansItsTwoRows) {
    // Every third row ends an item; the text of an item in an odd column is centred on its first two rows.
    SkewedGrid chart(TemplateKind::Checklist);
    const GridPos anchor{1, 1, 0, 0};
    const struct {
        POINT point;
        POINT snapped;
    } cases[] = {
        {{200, 80}, {100, 140}},  // row 1: rows 1 and 2, 50 + (230 - 50) / 2
        {{200, 170}, {100, 140}}, // row 2: the item's second row, the same
        {{200, 300}, {100, 80}},  // row 3 ends the item: row 1 alone, by the snap step
        {{650, 170}, {100, 140}}, // column 2 aligns back to column 1, which is odd
    };
    for (const auto& each : cases) {
        const SnappedPoint snapped =
            SnapDragPointToGrid(chart, each.point, anchor, {}, Mode::GridLine, Mode::CentreOnGrid);
        EXPECT_EQ(snapped.point, each.snapped) << each.point.x << ", " << each.point.y;
    }
    // An even column has no double rows.
    const SnappedPoint even =
        SnapDragPointToGrid(chart, {400, 170}, {2, 1, 0, 0}, {}, Mode::GridLine, Mode::CentreOnGrid);
    EXPECT_EQ(even.point, (POINT{300, 80}));

    // A double row reaches the far side of the next row; the last row has none and stays single.
    POINT point{-1, -1};
    EXPECT_TRUE(GridPositionToPoint(chart, {2, 2, 0x2000, 0x4000}, point, true));
    EXPECT_EQ(point, (POINT{400, 290}));
    EXPECT_TRUE(GridPositionToPoint(chart, {2, 5, 0x2000, 0x4000}, point, true));
    EXPECT_EQ(point, (POINT{400, 980}));
    point = {-1, -1};
    EXPECT_FALSE(GridPositionToPoint(chart, {5, 6, 0, 0}, point, false));
    EXPECT_EQ(point, (POINT{-1, -1}));
    EXPECT_FALSE(GridToPoint(chart, {0, 5, 0, 0x4000}, point));
    EXPECT_EQ(point, (POINT{-1, 980}));
}

} // namespace
} // namespace luma
