// Template grids without a window: their boundaries, geometry, snapping and records.
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_resize.h"
#include "chart/tools/grid_move.h"
#include "files/streams/tagged_record.h"
#include "layout/gridview/snap_lines.h"
#include "layout/placement/paste_layout.h"
#include "layout/template/ring_geometry.h"
#include "layout/template/template_records.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;
using testing::ElementsAre;

std::span<const int> First(const std::vector<int>& bounds, std::size_t count) {
    return std::span(bounds).first(count);
}

struct GridChart : Chart {
    explicit GridChart(TemplateKind kind) {
        descTemplate = AllocTemplate(kind);
        settings.wViewFlags = ViewFlag::SnapToGrid;
    }
};

/// Writes `written` and reads it into a new template of its kind.
std::optional<Template> RoundTrip(const Template& written, DWORD headerFlags = 1) {
    const ScopedStream stream(StreamOpenMemory());
    EXPECT_TRUE(WriteTemplateGrid(stream, written));
    StreamSeek(stream, 0);
    Template read = *AllocTemplate(written.bKind);
    read.abHeaderFlags = headerFlags;
    return ReadTemplateGrid(stream, read) ? std::optional(read) : std::nullopt;
}

TEST(TemplateKinds, StartWithTheirBoundariesAndFlags) {
    EXPECT_EQ(AllocTemplate(Custom), nullptr);
    EXPECT_EQ(AllocTemplate(Block)->lpxBounds.back(), 20000);
    EXPECT_THAT(First(AllocTemplate(Checklist)->lpyBounds, 7), ElementsAre(80, 170, 170, 210, 290, 290, 330));
    EXPECT_THAT(AllocTemplate(HorizontalBar)->lpxBounds, ElementsAre(0, 320, 400, 1040, 1120));
    EXPECT_THAT(std::span(AllocTemplate(Comparison)->lpxBounds).subspan(131, 2), ElementsAre(31760, 32000));

    // The flag word travels with copied objects.
    const std::pair<TemplateKind, DWORD> words[] = {
        {Block, 0x025EA000}, {Comparison, 0x0E26A000}, {Org, 0x035F6001}, {Target, 0x02422240},
        {Bar, 0x0A022000},   {Pyramid, 0x0A04A030},    {Venn, 0x0040AD20}};
    for (const auto& [kind, word] : words) EXPECT_EQ(AllocTemplate(kind)->dwFlags.bits, word) << int(kind);
}

TEST(TemplateKinds, GiveEachCellClassItsSnapWordAndFlags) {
    struct Listed {
        int columnClass, rowClass;
        WORD snap, flags;
    };
    struct Kind {
        std::vector<TemplateKind> kinds;
        std::vector<Listed> cells;
    };
    // Every pair of classes that is not listed takes no shapes: word and flags 0.
    const Kind table[] = {
        {{Block, Flow, Target, Pyramid, Freestyle, Network, Venn, DrawForm}, {{0, 0, 0x0249, 0x10}}},
        {{Comparison}, {{0, 0, 0x0249, 0x70}, {1, 0, 0x0249, 0x50}, {0, 1, 0x0249, 0x50}, {1, 1, 0x16DB, 0x10}}},
        {{Checklist}, {{2, 0, 0x0249, 0x50}, {0, 3, 0x16DB, 0x10}, {2, 3, 0x0249, 0x51}, {2, 4, 0x0249, 0x14}}},
        {{TimeLine}, {{0, 0, 0x0249, 0x70}, {1, 0, 0x0249, 0x50}, {0, 1, 0x0249, 0x50}, {1, 1, 0x04D3, 0x10}}},
        {{Org, Component}, {{0, 0, 0x06DB, 0x10}, {1, 0, 0x06DB, 0x30}, {0, 1, 0x06DB, 0x30}, {1, 1, 0x06DB, 0x30}}},
        {{Bar}, {{0, 0, 0x0699, 0x10}, {0, 2, 0x0249, 0x50}}},
        {{Tree}, {{0, 0, 0x06DB, 0x10}, {0, 1, 0x06DB, 0x30}}},
        {{Connection}, {{0, 0, 0x02CB, 0x10}, {1, 0, 0x02CB, 0x30}, {0, 1, 0x02CB, 0x30}, {1, 1, 0x02CB, 0x30}}},
        {{Cascade, Netmap, CircleSpoke}, {{0, 0, 0x06DB, 0x10}}},
        {{Direction}, {{0, 0, 0x0619, 0x10}, {0, 2, 0x0249, 0x50}}},
        {{HorizontalBar}, {{0, 0, 0x0249, 0x50}, {2, 0, 0x02D3, 0x10}}},
    };
    for (const Kind& entry : table)
        for (const TemplateKind kind : entry.kinds) {
            const auto tmpl = AllocTemplate(kind);
            for (int row = 0; row < tmpl->nRowClasses(); ++row)
                for (int column = 0; column < tmpl->nColClasses(); ++column) {
                    const auto listed = std::ranges::find_if(entry.cells, [&](const Listed& cell) {
                        return cell.columnClass == column && cell.rowClass == row;
                    });
                    const Listed expected = listed == entry.cells.end() ? Listed{column, row, 0, 0} : *listed;
                    const CellClass& cell = tmpl->ClassPair(column, row);
                    EXPECT_EQ(std::pair(cell.snap.ToWord(), cell.flags.ToBits()),
                              std::pair(expected.snap, expected.flags))
                        << "kind " << int(kind) << ", classes " << column << ", " << row;
                }
        }
}

TEST(TemplateKinds, SpansKeepToCellsThatTakeShapes) {
    const auto blocks = AllocTemplate(Block);
    EXPECT_EQ(FitSpanToCells(*blocks, {2, 1, 6, 2}), (RECT{2, 0, 5, 1}));
    EXPECT_EQ(FitSpanToCells(*blocks, {2, 1, 2, 1}), std::nullopt);
    EXPECT_EQ(FitSpanToCells(*blocks, {1, 2, 3, 4}), (RECT{0, 2, 3, 3})) << "gap rows at both ends";
    EXPECT_EQ(FitSpanToCells(*AllocTemplate(Checklist), {3, 5, 3, 5}), (RECT{2, 3, 3, 5}));
    // With the gap columns taking shapes in the block rows, the gap column 2 keeps a span in row 1; row 2, the gap
    // row, takes none in column 1.
    const auto open = AllocTemplate(Block);
    open->lpCellClasses[1].flags.Set(CellFlag::TakesShapes);
    EXPECT_EQ(FitSpanToCells(*open, {2, 1, 2, 1}), (RECT{1, 0, 2, 1}));
    EXPECT_EQ(FitSpanToCells(*open, {1, 2, 1, 2}), std::nullopt);

    const RECT logical = GridPattern::Of(*AllocTemplate(Checklist)).ToLogical({6, 6, 7, 8});
    EXPECT_EQ(logical, (RECT{1, 2, 2, 3}));
    EXPECT_EQ(GridPattern::Of(*blocks).ToPhysical(logical), (RECT{2, 4, 3, 5}));
    EXPECT_FALSE((GridPattern{{2, 2, 0}, {}}.IsSound()));
    EXPECT_FALSE((GridPattern{{}, {2, 0, 1}}.IsSound()));
}

TEST(TemplateRecords, CarryTheGridAndRefuseWhatNoKindCanHave) {
    Template venn = *AllocTemplate(Venn);
    venn.nPlaceholders = 5;
    venn.nRingRotation = 448;
    venn.lpxBounds = {1000, 1900};
    const Template read = RoundTrip(venn).value();
    EXPECT_EQ(std::tuple(read.nPlaceholders, read.nRingRotation, read.xOrigin), std::tuple(5, 448, 1000));
    EXPECT_EQ(read.lpRingPoints.front().x, 900);
    EXPECT_EQ(RoundTrip(venn, 0).value().nRingRotation, 0);

    Template checklist = *AllocTemplate(Checklist);
    checklist.nHeadRows = 4;
    EXPECT_EQ(RoundTrip(checklist).value().nRowBounds(), 400);

    const std::pair<TemplateKind, void (*)(Template&)> damages[] = {
        {Block, [](Template& t) { t.nHeadCols = 1; }},
        {Block, [](Template& t) { t.lpxBounds.push_back(0); }},
        {TimeLine, [](Template& t) { t.nHeadRows = 100; }},
        {Netmap, [](Template& t) { t.nPlaceholders = 0; }},
        {Netmap, [](Template& t) { t.nRingRotation = 512; }},
        {Pyramid, [](Template& t) { t.lpxBounds[1] = t.lpxBounds[0] + 900; }},
    };
    for (const auto& [kind, damage] : damages) {
        Template damaged = *AllocTemplate(kind);
        damage(damaged);
        EXPECT_FALSE(RoundTrip(damaged)) << int(kind);
    }
}

TEST(TemplateRecords, AcceptWhatAKindCanHaveUpToEachLimit) {
    struct Case {
        TemplateKind kind;
        void (*change)(Template&);
        bool accepted;
    };
    const Case cases[] = {
        // A time-line has one heading class: up to as many heading rows as it has rows.
        {TimeLine, [](Template& t) { t.nHeadRows = 99; }, true},
        {TimeLine, [](Template& t) { t.nHeadRows = -1; }, false},
        {TimeLine, [](Template& t) { t.nHeadCols = 99; }, true},
        {TimeLine, [](Template& t) { t.nHeadCols = 100; }, false},
        {Block, [](Template& t) { t.nHeadRows = 1; }, false},
        // A pyramid's half-angle lies strictly between 0 and a right angle.
        {Pyramid, [](Template& t) { t.lpxBounds[1] = t.lpxBounds[0] + 899; }, true},
        {Pyramid, [](Template& t) { t.lpxBounds[1] = t.lpxBounds[0] + 1; }, true},
        {Pyramid, [](Template& t) { t.lpxBounds[1] = t.lpxBounds[0]; }, false},
        // A ring holds 2 to 32 placeholders, turned by 0 to 511.
        {Netmap, [](Template& t) { t.nPlaceholders = 2; }, true},
        {Netmap, [](Template& t) { t.nPlaceholders = 1; }, false},
        {Venn, [](Template& t) { t.nPlaceholders = 32; }, true},
        {Venn, [](Template& t) { t.nPlaceholders = 33; }, false},
        {CircleSpoke, [](Template& t) { t.nRingRotation = 511; }, true},
        {CircleSpoke, [](Template& t) { t.nRingRotation = -1; }, false},
    };
    for (const Case& c : cases) {
        Template written = *AllocTemplate(c.kind);
        c.change(written);
        EXPECT_EQ(RoundTrip(written).has_value(), c.accepted) << int(c.kind);
    }

    // The origin is the first boundary, except the top of an upside-down pyramid, which keeps the apex that it
    // turns back to.
    Template pyramid = *AllocTemplate(Pyramid);
    pyramid.lpyBounds = {200, 360, 380};
    pyramid.lpyBounds.resize(100, 32000);
    EXPECT_EQ(RoundTrip(pyramid).value().yOrigin, 200);
    pyramid.lpyBounds[1] = 200;
    EXPECT_EQ(RoundTrip(pyramid).value().yOrigin, 200);
    pyramid.lpyBounds[1] = 40;
    pyramid.lpxBounds = {700, 1000};
    const Template upsideDown = RoundTrip(pyramid).value();
    EXPECT_EQ(std::tuple(upsideDown.yOrigin, upsideDown.lpyBounds[0], upsideDown.xOrigin), std::tuple(80, 200, 700));

    // Only a checklist of its own kind fits its rows to its headings; a custom one keeps its count.
    Template custom = *AllocTemplate(CustomKind(Checklist));
    custom.nHeadRows = 4;
    EXPECT_EQ(RoundTrip(custom).value().nRowBounds(), 399);
    Template checklist = *AllocTemplate(Checklist);
    checklist.nHeadRows = 5;
    EXPECT_EQ(RoundTrip(checklist).value().nRowBounds(), 398);
}

TEST(GridSnapping, StepsFromTheAnchorAndPullsOnlyNearPoints) {
    using Mode = DragSnapMode;
    GridChart chart(Block);
    const GridPos anchor{3, 3, 0, 0};
    const SnappedPoint toLine = SnapPointToGrid(chart, {790, 545}, anchor, Mode::GridLine, Mode::GridLine);
    EXPECT_EQ(toLine.point, (POINT{880, 480}));
    EXPECT_EQ(toLine.nearPoint, (POINT{790, 480}));
    EXPECT_EQ(SnapPointToGrid(chart, {240, 241}, {}, Mode::NearestLine, Mode::NearestLine).point, (POINT{80, 400}));
    EXPECT_EQ(SnapPointToGrid(chart, {10, 170}, {}, Mode::GridLine, Mode::Position).point, (POINT{10, 160}));
    EXPECT_EQ(SnapPointToGrid(chart, {90, 90}, {}, Mode::CentreOnGrid, Mode::Free).pos.row, 0);

    EXPECT_FALSE(PointToGrid(chart, {20000, 100}).inside);
    EXPECT_EQ(ClampPointToGrid(chart, {20000, 0}), (POINT{20000, 80}));
    chart.settings.wViewFlags = {};
    EXPECT_EQ(SnapPointToGrid(chart, {790, 545}, anchor, Mode::GridLine, Mode::GridLine).point, (POINT{790, 545}));
}

TEST(GridSnapping, RoundsToTheNearestFineStepAndKeepsAFarEdgeInItsCell) {
    // Block cells are 320 units from 80, in 12 steps of 26 2/3 units: 120 units in is 4 1/2 steps, which rounds up.
    GridChart chart(Block);
    const GridLookup rounded = PointToGridFine(chart, {200, 130});
    EXPECT_EQ(rounded.pos, (GridPos{1, 1, 5 * 0x8000 / 12, 2 * 0x8000 / 12}));
    EXPECT_EQ(rounded.point, (POINT{213, 133}));
    // 310 and 315 units in round to the twelfth step: the cell's far edge, which stays in the cell.
    const GridLookup farEdge = PointToGridFine(chart, {390, 395});
    EXPECT_EQ(farEdge.pos, (GridPos{1, 1, 0x8000, 0x8000}));
    EXPECT_EQ(farEdge.point, (POINT{400, 400}));
    EXPECT_EQ(PointToGridFine(chart, {20000, 130}).point, (POINT{20000, 130}));

    chart.settings.wViewFlags = {};
    const GridLookup loose = PointToGridFine(chart, {200, 130});
    EXPECT_EQ(loose.pos, (GridPos{1, 1, 12288, 5120}));
    EXPECT_EQ(loose.point, (POINT{200, 130}));
}

TEST(GridSnapping, EachModeFindsItsTargetAndPullsTheNearPointOnlyWithinItsReach) {
    using Mode = DragSnapMode;
    GridChart chart(Block);
    const GridPos anchor{3, 3, 0, 0};
    const RECT shape{0, 0, 100, 60};
    struct Case {
        POINT point;
        Mode x, y;
        const RECT* shape;
        GridPos pos;
        POINT snapped, nearPoint;
    };
    const Case cases[] = {
        // Fine steps of 26 2/3 units are all within the reach of 40.
        {{200, 130}, Mode::Position, Mode::CentreAtPosition, nullptr, {1, 1, 13653, 5461}, {213, 133}, {213, 133}},
        // A cell's centre pulls the near point from under 80 units only.
        {{200, 130}, Mode::CellCentre, Mode::CellCentre, nullptr, {1, 1, 0x4000, 0x4000}, {240, 240}, {240, 130}},
        // Past the middle of its cell the nearest line is the next; with a shape, the point is its centre.
        {{300, 100}, Mode::NearestLine, Mode::NearestLine, &shape, {2, 1, 0, 0}, {450, 110}, {300, 110}},
        // From a gap, two snap steps on from the anchor: the centre of column 7 is nearer than that of column 5,
        // and row 5's top line nearer than row 3's.
        {{1250, 850}, Mode::CentreOnGrid, Mode::GridLine, nullptr, {7, 5, 0x4000, 0}, {1440, 880}, {1250, 880}},
        // A free axis has no index, but keeps the fraction found: 50 of the gap row's 80 units.
        {{1230, 850}, Mode::CentreOnGrid, Mode::Free, nullptr, {5, 0, 0x4000, 0x5000}, {1040, 850}, {1230, 850}},
        // Equally far from both centres, it keeps the column aligned to the anchor.
        {{1240, 850}, Mode::CentreOnGrid, Mode::Free, nullptr, {5, 0, 0x4000, 0x5000}, {1040, 850}, {1240, 850}},
    };
    for (const Case& c : cases) {
        const SnappedPoint snapped = SnapPointToGrid(chart, c.point, anchor, c.x, c.y, c.shape);
        EXPECT_EQ(snapped.pos, c.pos) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(snapped.point, c.snapped) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(snapped.nearPoint, c.nearPoint) << c.point.x << ", " << c.point.y;
    }
}

TEST(GridSnapping, ASnapWordIsDerivedOnlyForShapesThatMayMove) {
    GridChart chart(Block);
    ChartObject shape;
    const auto derive = [&](WORD word, Flags<ObjectFlag> flags = ObjectFlag::Floating) {
        shape.bFlags = flags;
        shape.shape.wSnapType = SnapType::FromWord(word);
        const bool derived = DeriveSnapType(chart, shape);
        return std::pair(derived, shape.shape.wSnapType.ToWord());
    };
    // Grid lines become positions, a centre on the grid a centre at a position; the class stays.
    EXPECT_EQ(derive(0x0249), std::pair(true, WORD(0x0492)));
    EXPECT_EQ(derive(0x16DB), std::pair(true, WORD(0x1924)));
    EXPECT_EQ(derive(0x04D3), std::pair(true, WORD(0x0514)));
    EXPECT_EQ(derive(0x0619), std::pair(true, WORD(0x0822)));
    EXPECT_EQ(derive(0x0249, ObjectFlag::BoundedByDividers), std::pair(false, WORD(0x0249)));
    EXPECT_EQ(derive(0x0249, {}), std::pair(false, WORD(0x0249))) << "held by the placeholder grid";
    chart.settings.bGridMode = GridMode::Fine;
    EXPECT_EQ(derive(0x0249, {}), std::pair(true, WORD(0x0492)));

    chart.settings.wViewFlags = {};
    EXPECT_EQ(derive(0x1249), std::pair(true, WORD(0x1000))) << "the grid is hidden";
    GridChart target(Target);
    shape.shape.wSnapType = SnapType::FromWord(0x16DB);
    EXPECT_TRUE(DeriveSnapType(target, shape));
    EXPECT_EQ(shape.shape.wSnapType.ToWord(), 0x1000);
}

TEST(GridSnapping, ABoundaryBelongsToTheCellThatItBegins) {
    GridChart chart(Block);
    const std::vector<int>& columns = chart.descTemplate->lpxBounds;
    const int y = (chart.descTemplate->lpyBounds[0] + chart.descTemplate->lpyBounds[1]) / 2;
    for (int k = 1; k + 1 < int(columns.size()); ++k) {
        SCOPED_TRACE(k);
        const GridLookup on = PointToGrid(chart, {columns[k], y});
        EXPECT_TRUE(on.inside);
        EXPECT_EQ(on.pos.col, k + 1);
        EXPECT_EQ(on.pos.fx, 0);
        EXPECT_EQ(PointToGrid(chart, {columns[k] - 1, y}).pos.col, k);
    }
    EXPECT_EQ(PointToGrid(chart, {columns.front(), y}).pos.col, 1);
    EXPECT_FALSE(PointToGrid(chart, {columns.back(), y}).inside);
}

TEST(GridSnapping, AGridWithoutSnapStepsStepsByOneCell) {
    using Mode = DragSnapMode;
    GridChart chart(Checklist);
    const GridPos anchor{3, 4, 0, 0};
    const auto snapBoth = [&](POINT point) {
        return std::pair(SnapPointToGrid(chart, point, anchor, Mode::GridLine, Mode::CentreOnGrid).point,
                         SnapDragPointToGrid(chart, point, anchor, {}, Mode::GridLine, Mode::CentreOnGrid).point);
    };
    chart.descTemplate->nColSnapStep = chart.descTemplate->nRowSnapStep = 1;
    const auto byOne = snapBoth({700, 400});
    chart.descTemplate->nColSnapStep = chart.descTemplate->nRowSnapStep = 0;
    EXPECT_EQ(snapBoth({700, 400}), byOne);
}

TEST(GridSnapping, TheLastRowOfAChecklistHasNoRowBelowToShare) {
    GridChart chart(Checklist);
    const int last = int(chart.descTemplate->lpyBounds.size()) - 1;
    const GridPos pos{1, last, 0, kCellCentre};
    POINT single{}, shared{};
    ASSERT_TRUE(GridPositionToPoint(chart, pos, single, false));
    ASSERT_TRUE(GridPositionToPoint(chart, pos, shared, true));
    EXPECT_EQ(shared, single);
}

TEST(GridSnapping, MeasuresFineStepsAndProportions) {
    EXPECT_EQ(ScaleToFineSteps(240, 80, 400, 4, true), 2);
    EXPECT_EQ(ScaleToFineSteps(100, 400, 80, 4, false), 4);
    EXPECT_EQ(ScaleToFineSteps(170, 170, 170, 4, true), 0);
    // Steps of 80: a quarter step rounds down, a half step up.
    EXPECT_EQ(ScaleToFineSteps(100, 80, 400, 4, true), 0);
    EXPECT_EQ(ScaleToFineSteps(120, 80, 400, 4, true), 1);
    EXPECT_EQ(ScaleToFineSteps(100, 80, 400, 4, false), 4);
    EXPECT_EQ(FitSizeToAspect({300, 300}, {2, 1}), (SIZE{300, 150}));
    EXPECT_EQ(FitSizeToAspect({300, 30}, {1, 3}), (SIZE{20, 60}));
    EXPECT_EQ(FitSizeToAspect({100, 100}, {3, 2}), (SIZE{100, 67})) << "66 2/3 rounds up";
    EXPECT_EQ(FitSizeToAspect({100, 301}, {1, 3}), (SIZE{100, 300}));
    // Too wide: the height stays and the width follows it, 41 x 3 / 2 = 61 1/2 rounding up.
    EXPECT_EQ(FitSizeToAspect({200, 41}, {3, 2}), (SIZE{62, 41}));
    // A side that rounds to the floor itself keeps the other: 59 / 3 and 61 / 3 come to 20 with the half added,
    // where the floor would have made the other side 60.
    EXPECT_EQ(FitSizeToAspect({300, 59}, {1, 3}), (SIZE{20, 59}));
    EXPECT_EQ(FitSizeToAspect({61, 300}, {3, 1}), (SIZE{61, 20}));
}

TEST(GridMoves, FineStepsCarryIntoCellsAndASpanStopsWholeAtTheGridsEdge) {
    // Flow cells are 320 wide in 8 steps of 40, with 199 columns. Right and bottom steps count from the cell's end.
    const auto flow = AllocTemplate(Flow);
    const auto blocks = AllocTemplate(Block);
    struct Case {
        const Template& tmpl;
        WORD snap;
        RECT span, fine;
        GridDelta delta;
        std::optional<MovedSpan> moved;
        Flags<SelectionFlag> selected{};
    };
    const Case cases[] = {
        // Past the left edge, the left side's 3 steps go to the right side, which keeps the width.
        {*flow, 0x492, {2, 0, 3, 1}, {3, 0, 2, 0}, {{-4, 0}}, MovedSpan{{0, 0, 1, 1}, {0, 0, 5, 0}}},
        // The right side's 11 steps are a cell and 3.
        {*flow, 0x492, {1, 0, 3, 1}, {6, 0, 5, 0}, {{-3, 0}}, MovedSpan{{0, 0, 1, 1}, {0, 0, 3, 0}}},
        // Past the right edge, the right side's 2 steps go to the left side.
        {*flow, 0x492, {197, 0, 199, 1}, {1, 0, 2, 0}, {{3, 0}}, MovedSpan{{197, 0, 199, 1}, {3, 0, 0, 0}}},
        // Three steps carry both sides into the next cell.
        {*flow, 0x492, {0, 0, 1, 1}, {6, 0, 1, 0}, {{}, {3, 0}}, MovedSpan{{1, 0, 2, 1}, {1, 0, 6, 0}}},
        // A left side at a position takes a floating right side along.
        {*flow, 0x480, {0, 0, 1, 1}, {6, 0, 0, 0}, {{}, {3, 0}}, MovedSpan{{1, 0, 2, 1}, {1, 0, 0, 0}}},
        // Centred at a position: the right side mirrors the left in the left side's cell.
        {*flow, 0x924, {0, 0, 1, 1}, {6, 4, 2, 4}, {{}, {3, 0}}, MovedSpan{{1, 0, 2, 1}, {1, 4, 7, 4}}},
        // Held in its column, it moves a row and 2 steps down: the bottom's steps carry into the row below.
        {*flow,
         0x492,
         {2, 0, 3, 1},
         {3, 0, 2, 0},
         {{1, 1}, {2, 2}},
         MovedSpan{{2, 1, 3, 3}, {3, 2, 2, 6}},
         {SelectionFlag::Selected, SelectionFlag::KeepsColumn}},
        // Grid lines need cells that take shapes at the corners, unless both sides of an axis float.
        {*blocks, 0x249, {0, 0, 1, 1}, {}, {{1, 0}}, std::nullopt},
        {*blocks, 0x249, {0, 0, 1, 1}, {}, {{2, 0}}, MovedSpan{{2, 0, 3, 1}, {}}},
        {*blocks, 0x041, {0, 0, 1, 1}, {}, {{1, 0}}, MovedSpan{{1, 0, 2, 1}, {}}},
    };
    for (const Case& c : cases) {
        ChartObject shape;
        shape.bSelected = c.selected;
        shape.shape.wSnapType = SnapType::FromWord(c.snap);
        shape.shape.rcCells = c.span;
        shape.shape.finePos = c.fine;
        const std::optional<MovedSpan> moved = MoveCellSpan(c.tmpl, shape, c.delta);
        ASSERT_EQ(moved.has_value(), c.moved.has_value()) << std::hex << c.snap;
        if (!moved) continue;
        EXPECT_EQ(moved->span, c.moved->span) << std::hex << c.snap;
        EXPECT_EQ(moved->fine, c.moved->fine) << std::hex << c.snap;
    }
}

TEST(RingGeometry, PlaceholdersLieEvenlyOnTheEllipse) {
    EXPECT_EQ(FixedSinCos(10000, 900, 3600), (POINT{0, 10000}));
    EXPECT_EQ(FixedSinCos(10000, 1800, 3600), (POINT{-10000, 0}));
    EXPECT_EQ(FixedSinCos(10000, 2700, 3600), (POINT{0, -10000}));
    // 300 tenths are 682 of 8192 units: four table rotations from (10000, 0), each shifted down. From -300, that
    // is 7510 units: half a turn, a quarter and five rotations, and the shifts round the negative sine away from 0.
    EXPECT_EQ(FixedSinCos(10000, 300, 3600), (POINT{8660, 4993}));
    EXPECT_EQ(FixedSinCos(10000, -300, 3600), (POINT{8660, -4999}));

    // The quarter circle of radius 426, bisecting chords: its middle point is the integer root of 426 * 426 / 2.
    Template ring = *AllocTemplate(Netmap);
    EXPECT_EQ(ring.lpRingPoints[64], (POINT{301, 301}));
    EXPECT_EQ(ring.lpRingPoints[32], (POINT{393, 162}));
    EXPECT_EQ(ring.lpRingPoints[85], (POINT{213, 368}));
    // Six placeholders start 85 units before the positive x axis, and turn with the ring.
    const POINT six[] = {{1173, 272}, {1386, 640}, {1173, 1008}, {747, 1008}, {534, 640}, {747, 272}};
    const POINT turned[] = {{854, 229}, {1261, 339}, {1371, 746}, {1066, 1051}, {659, 941}, {549, 534}};
    for (int i = 0; i < ring.nPlaceholders; ++i) {
        EXPECT_EQ(GetPlaceholderCentre(ring, i, 1), six[i]) << i;
        ring.nRingRotation = 448;
        EXPECT_EQ(GetPlaceholderCentre(ring, i, 1), turned[i]) << i;
        ring.nRingRotation = 0;
    }
    Template flat = ring;
    flat.lpyBounds[1] = flat.lpyBounds[0] + 300;
    BuildRingPointTable(flat);
    EXPECT_THAT((std::array{flat.lpRingPoints[32], flat.lpRingPoints[64], flat.lpRingPoints[96]}),
                ElementsAre(POINT{378, 136}, POINT{270, 230}, POINT{139, 282}));
    ring.nPlaceholders = 2;
    EXPECT_EQ(GetPlaceholderCentre(ring, 1, 1), (POINT{960 - 426, 640}));
}

TEST(RingGeometry, AnEllipseHoldsWhatItsFociReachByIntegerRoots) {
    // Half axes 100 and 50: the foci lie 86 from the centre. Below the bottom of the ellipse, the roots of the two
    // distances still add up to 200 at 2 units out, and to 202 at 3.
    const RECT ellipse{0, 0, 200, 100};
    EXPECT_TRUE(PointInEllipse({100, 102}, ellipse));
    EXPECT_FALSE(PointInEllipse({100, 103}, ellipse));
    EXPECT_TRUE(PointInEllipse({0, 50}, ellipse));
    EXPECT_TRUE(RectInEllipse({100, 50, 100, 101}, ellipse));
    EXPECT_FALSE(RectInEllipse({100, 50, 100, 102}, ellipse)) << "a corner must lie strictly inside";
}

TEST(RingGeometry, APlaceOnATargetKeepsItsAngleEvenOnARingsEdge) {
    // The rings lie 160 units apart round (960, 640): the band of ring 1 runs from 160 to 320 off the centre. A place
    // is the direction from the centre, as long as the depth into the band in ten-thousandths.
    const auto target = AllocTemplate(Target);
    ASSERT_THAT(First(target->lpxBounds, 3), ElementsAre(960, 1120, 1280));
    struct Place {
        POINT point;
        bool fromInner;
        POINT fine;
    };
    const Place places[] = {
        {{960, 440}, true, {0, -2500}},    // a quarter into the band
        {{960, 440}, false, {0, -7500}},   // three quarters short of its outer edge
        {{1080, 800}, true, {1500, 2000}}, // at an angle
        {{800, 640}, true, {-20, 0}},      // on the inner edge: the shortest length that keeps the angle
    };
    for (const auto& [point, fromInner, fine] : places) {
        EXPECT_EQ(RadialPointToFine(*target, point, 1, fromInner), fine) << point.x << ", " << point.y;
        if (fromInner) EXPECT_EQ(RadialFineToPoint(*target, 1, fine), point) << point.x << ", " << point.y;
    }
}

TEST(SnapLines, TheNearestLineInRangeWins) {
    SnapLineSet set = AllocSnapLineSet({}, 0, 11);
    EXPECT_EQ(SaveSnapLineSet(set).size(), 28U);
    for (const int x : {105, 97, 103}) AddSnapLine(set, {}, {SnapLineKind::Vertical, {x, 0}}, false);
    AddSnapLine(set, {}, {SnapLineKind::Horizontal, {0, 50}}, false);
    EXPECT_EQ(FindNearestSnapLines(set, {100, 61}), (POINT{97, 50}));
    EXPECT_EQ(FindNearestSnapLines(set, {117, 62}), std::nullopt);

    RECT rect{0, 0, 40, 20};
    POINT position;
    const SnappedAxes snapped = SnapRectToLines(set, SnapPart::Right, rect, {}, position, {55, 33});
    EXPECT_TRUE(snapped.x && !snapped.y);
    EXPECT_EQ(rect, (RECT{57, 33, 97, 53}));

    // A point within range on both axes takes both, though a vertical line lies nearer in x.
    SnapLineSet points = AllocSnapLineSet({}, 0, 11);
    AddSnapLine(points, {}, {SnapLineKind::Vertical, {52, 0}}, false);
    AddSnapLine(points, {}, {SnapLineKind::Point, {50, 50}}, false);
    EXPECT_EQ(FindNearestSnapLines(points, {55, 58}), (POINT{50, 50}));
    EXPECT_EQ(FindNearestSnapLines(points, {55, 62}), (POINT{52, 62})) << "the point is 12 away in y";
}

TEST(SnapLines, TheFirstOfTheRectanglesNearestPointsGoesOnTheLine) {
    SnapLineSet set = AllocSnapLineSet({}, 0, 11);
    AddSnapLine(set, {}, {SnapLineKind::Vertical, {100, 0}}, false);
    AddSnapLine(set, {}, {SnapLineKind::Horizontal, {0, 200}}, false);
    struct Case {
        Flags<SnapPart> parts;
        POINT grab;
        RECT moved;
    };
    // Moved to (55, 185), the rectangle's centre is 5 above the line and its bottom 5 below: the corners come before
    // the centre, so with the left side the bottom goes onto the line. A side brings both its corners: with the
    // right side and the top, the bottom right corner pulls the bottom onto the line, and the right side is 5 short
    // of x 100.
    const Case cases[] = {
        {SnapPart::Centre, {}, {55, 190, 95, 210}},
        {{SnapPart::Centre, SnapPart::Left}, {}, {55, 180, 95, 200}},
        {{SnapPart::Right, SnapPart::Top}, {}, {60, 180, 100, 200}},
        {SnapPart::Grab, {10, 5}, {55, 195, 95, 215}},
    };
    for (const Case& c : cases) {
        RECT rect{0, 0, 40, 20};
        POINT position{};
        SnapRectToLines(set, c.parts, rect, c.grab, position, {55, 185});
        EXPECT_EQ(rect, c.moved) << c.parts.ToBits();
        EXPECT_EQ(position, c.moved.TopLeft()) << c.parts.ToBits();
    }
}

TEST(SnapLines, AreSavedAsTheirHeaderAndTheSlotsInUse) {
    SnapLineSet set = AllocSnapLineSet({}, 3, 11);
    AddSnapLine(set, {}, {SnapLineKind::Vertical, {97, 5}, true, 7}, false);
    const Bytes expected{1,  0,                                   // count
                         1,  0, 1, 0, 0,    0, 0, 0, 3, 0, 11, 0, // capacity, count, owner, shown, reserved, range
                         0,  0, 0, 0, 0,    0, 0, 0, 0, 0, 0,  0, 0, 0, // no drag, no limit, no drop rule
                         97, 0, 5, 0, 0x1A, 0, 7, 0, 0, 0};             // x, y, drawn vertical line in use, user value
    EXPECT_EQ(SaveSnapLineSet(set), expected);
}

} // namespace
} // namespace luma
