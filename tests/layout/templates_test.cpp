// Template grids without a window: their boundaries, geometry, snapping and records.
#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/grid_resize.h"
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
    EXPECT_EQ(FitSpanToCells(*AllocTemplate(Checklist), {3, 5, 3, 5}), (RECT{2, 3, 3, 5}));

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
    EXPECT_EQ(FitSizeToAspect({300, 300}, {2, 1}), (SIZE{300, 150}));
    EXPECT_EQ(FitSizeToAspect({300, 30}, {1, 3}), (SIZE{20, 60}));
}

TEST(RingGeometry, PlaceholdersLieEvenlyOnTheEllipse) {
    EXPECT_EQ(FixedSinCos(10000, 900, 3600), (POINT{0, 10000}));
    EXPECT_NEAR(FixedSinCos(10000, -300, 3600).y, -5000, 8);

    Template ring = *AllocTemplate(Netmap);
    for (int i = 0; i < ring.nPlaceholders; ++i) {
        const POINT centre = GetPlaceholderCentre(ring, i, 1);
        const double angle = (i - 1) * M_PI / 3;
        EXPECT_NEAR(centre.x, 960 + 426 * std::cos(angle), 8);
        EXPECT_NEAR(centre.y, 640 + 426 * std::sin(angle), 8);
    }
    ring.nPlaceholders = 2;
    EXPECT_EQ(GetPlaceholderCentre(ring, 1, 1), (POINT{960 - 426, 640}));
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
}

} // namespace
} // namespace luma
