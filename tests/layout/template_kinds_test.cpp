// Every kind of template as it starts: its flags, classes, steps, origins and boundaries, as the kind tables give them.
#include "layout/template/template.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// "style:default/minimum/maximum" of each class, as the tables write them.
std::string Classes(const std::vector<AxisClass>& classes) {
    std::ostringstream text;
    for (const AxisClass& c : classes)
        text << (text.tellp() > 0 ? " " : "") << int(c.style) << ':' << c.defaultSize << '/' << c.minSize << '/'
             << c.maxSize;
    return text.str();
}

struct Origin {
    int start, min, max;
    friend bool operator==(const Origin&, const Origin&) = default;
};

struct KindRow {
    std::vector<TemplateKind> kinds;
    int columnStyle, rowStyle, listMode, placementMode;
    std::string insertions;     ///< C columns, R rows, S space pushing right, D space pushing down
    std::vector<int> otherBits; ///< the other flag bits that are set
    std::string columns, rows;
    int headColumnClasses, headRowClasses;
    POINT snapSteps, fineSteps;
    Origin x, y;
    POINT headings, bounds;
    int placeholders = 0;
};

/// The flag word that the table's fields make.
DWORD FlagWord(const KindRow& row) {
    DWORD word = DWORD(row.columnStyle) << 4 | DWORD(row.rowStyle) << 7 | DWORD(row.listMode) << 10 |
                 DWORD(row.placementMode) << 13;
    for (const char insertion : row.insertions) word |= 1U << (17 + std::string_view("CRSD").find(insertion));
    for (const int bit : row.otherBits) word |= 1U << bit;
    return word;
}

constexpr POINT Pair(int x, int y) {
    return {x, y};
}

constexpr Origin kLeft{80, 0, 960}, kTop{80, 0, 1280}, kLowTop{160, 0, 1280};
constexpr Origin kCentreX{960, 320, 6400}, kCentreY{640, 320, 6400};

TEST(TemplateKinds, EachKindStartsWithTheGridOfItsTable) {
    const std::string cell320 = "2:320/40/1600";
    const KindRow table[] = {
        // clang-format off
        // {kinds}, column style, row style, list mode, placement mode, insertions, other bits,
        //     column classes, row classes,
        //     head column classes, head row classes, snap steps, fine steps, x, y, headings, bounds[, placeholders]
        {{Block}, 0, 0, 0, 1, "CRSD", {15, 22, 25},
         "2:320/80/1600 1:80/0/320", "2:320/80/1600 1:80/0/320",
         0, 0, {2, 2}, {12, 12}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Comparison}, 0, 0, 0, 1, "CR", {15, 21, 25, 26, 27},
         "2:480/80/1600 2:240/80/960", "2:80/40/640 2:80/40/640",
         1, 1, {1, 1}, {4, 2}, kLeft, kTop, {1, 2}, {200, 400}},
        {{Checklist}, 0, 0, 0, 1, "CRD", {15, 16, 25, 27},
         "0:80/20/320 0:30/20/160 2:480/320/1280 1:80/40/320",
         "2:90/40/320 0:0/0/0 1:40/20/320 0:80/20/160 2:0/0/1280 1:40/20/320",
         0, 3, {4, 3}, {4, 4}, kLeft, kTop, {0, 3}, {200, 399}},
        {{TimeLine}, 0, 0, 0, 1, "CR", {15, 21, 22, 25, 26, 27},
         "2:480/80/1600 2:160/80/960", "2:80/40/640 2:80/40/640",
         1, 1, {1, 1}, {4, 2}, kLeft, kTop, {1, 2}, {100, 100}},
        {{Org}, 0, 0, 0, 3, "CRSD", {0, 16, 22, 24, 25},
         "0:200/40/1600 2:200/40/1600", "2:160/40/1600 2:160/40/1600",
         0, 0, {1, 1}, {4, 4}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Flow, Network}, 0, 0, 0, 3, "CRSD", {15, 25},
         cell320, cell320,
         0, 0, {1, 1}, {8, 8}, kLeft, kTop, {0, 0}, {200, 200}},
        {{Target}, 4, 4, 0, 1, "C", {22, 25},
         "2:160/80/1600", "0:160/80/1600",
         0, 0, {1, 1}, {10000, 3600}, kCentreX, kCentreY, {0, 0}, {25, 25}},
        {{Bar}, 0, 0, 0, 1, "C", {25, 27},
         "2:160/80/640", "2:640/320/2560 1:80/40/640 2:160/80/640",
         0, 0, {1, 1000}, {4, 20}, kLeft, kLowTop, {0, 0}, {50, 4}},
        {{Tree}, 0, 0, 0, 3, "CRSD", {1, 15, 16, 22, 25},
         "2:360/40/1600 1:160/40/1600", "0:80/40/1600 2:80/40/1600",
         0, 0, {2, 1}, {4, 4}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Component}, 0, 0, 0, 3, "CRSD", {0, 1, 15, 22, 25},
         "0:240/40/1600 2:160/40/1600", "0:160/40/1600 2:160/40/1600",
         0, 0, {1, 1}, {4, 4}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Connection}, 0, 0, 0, 1, "CRSD", {1, 15, 16, 25, 27},
         "2:420/40/1600 1:240/40/1600", "0:80/40/1600 2:80/40/1600",
         0, 0, {1, 1}, {4, 4}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Cascade}, 0, 0, 0, 3, "CR", {0, 1, 15, 22, 25},
         "2:240/40/1600", "2:160/40/1600",
         0, 0, {1, 1}, {4, 4}, kLeft, kTop, {0, 0}, {100, 100}},
        {{Pyramid}, 3, 0, 0, 1, "R", {15, 25, 27},
         "2:300/100/700", "2:160/40/640 1:20/0/320",
         0, 0, {1, 2}, {4, 4}, kCentreX, kTop, {0, 0}, {2, 100}},
        {{Direction}, 0, 0, 0, 1, "CRSD", {15, 25, 27},
         "2:320/80/640 1:80/40/640", "2:320/80/640 1:80/40/320 2:160/80/640 1:80/40/640",
         0, 0, {2, 4}, {4, 4}, kLeft, kLowTop, {0, 0}, {100, 100}},
        {{Freestyle}, 0, 0, 0, 1, "CRSD", {15, 25},
         cell320, cell320,
         0, 0, {1, 1}, {8, 8}, kLeft, kTop, {0, 0}, {200, 200}},
        {{HorizontalBar}, 0, 0, 0, 1, "R", {15, 25, 27},
         "2:320/160/640 1:80/40/640 2:640/320/1920 1:80/40/640", "2:160/80/640",
         2, 0, {1000, 1}, {10, 4}, {0, 0, 960}, {0, 0, 1280}, {2, 0}, {5, 50}},
        {{Netmap}, 2, 2, 1, 1, "", {15},
         "2:426/160/1600", "2:426/160/1600",
         0, 0, {1, 1}, {10000, 3600}, kCentreX, kCentreY, {0, 0}, {2, 2}, 6},
        {{CircleSpoke}, 2, 2, 2, 1, "", {15},
         "2:426/160/1600", "2:426/160/1600",
         0, 0, {1, 1}, {10000, 3600}, kCentreX, kCentreY, {0, 0}, {2, 2}, 6},
        {{Venn}, 2, 2, 3, 1, "", {15, 22},
         "2:600/100/4000", "2:433/100/4000",
         0, 0, {1, 1}, {10000, 3600}, kCentreX, kCentreY, {0, 0}, {2, 2}, 3},
        {{DrawForm}, 0, 0, 0, 1, "CR", {15, 21, 22, 25},
         "2:80/40/1600", "2:80/40/1600",
         0, 0, {1, 1}, {2, 2}, {110, 0, 960}, {120, 0, 1280}, {0, 0}, {200, 200}},
        // clang-format on
    };
    for (const KindRow& row : table)
        for (const TemplateKind kind : row.kinds) {
            SCOPED_TRACE(int(kind));
            // A custom template has the grid of its kind.
            for (const TemplateKind asked : {kind, CustomKind(kind)}) {
                const auto t = AllocTemplate(asked);
                ASSERT_TRUE(t);
                EXPECT_EQ(t->bKind, asked);
                EXPECT_EQ(t->dwFlags.bits, FlagWord(row)) << std::hex << t->dwFlags.bits;
                EXPECT_EQ(Classes(t->colClasses), row.columns);
                EXPECT_EQ(Classes(t->rowClasses), row.rows);
                EXPECT_EQ(Pair(t->nHeadColClasses, t->nHeadRowClasses),
                          Pair(row.headColumnClasses, row.headRowClasses));
                EXPECT_EQ(Pair(t->nColSnapStep, t->nRowSnapStep), row.snapSteps);
                EXPECT_EQ(Pair(t->nColFine, t->nRowFine), row.fineSteps);
                EXPECT_EQ((Origin{t->xOrigin, t->xOriginMin, t->xOriginMax}), row.x);
                EXPECT_EQ((Origin{t->yOrigin, t->yOriginMin, t->yOriginMax}), row.y);
                EXPECT_EQ(Pair(t->X(0), t->Y(0)), Pair(row.x.start, row.y.start));
                EXPECT_EQ(Pair(t->nHeadCols, t->nHeadRows), row.headings);
                EXPECT_EQ(Pair(t->nColBounds(), t->nRowBounds()), row.bounds);
                EXPECT_EQ(std::tuple(t->nPlaceholders, t->nRingRotation), std::tuple(row.placeholders, 0));
            }
        }
    for (const TemplateKind none : {Custom, CustomKind(Custom), TemplateKind(22), TemplateKind(0x7F)})
        EXPECT_EQ(AllocTemplate(none), nullptr) << int(none);
}

TEST(TemplateKinds, BoundariesFollowTheDefaultsOfTheirClassesHeadingsFirst) {
    const auto first = [](TemplateKind kind, Axis axis, std::size_t count) {
        const auto t = AllocTemplate(kind);
        const std::vector<int>& bounds = t->Bounds(axis);
        return std::vector(bounds.begin(), bounds.begin() + std::min(count, bounds.size()));
    };
    using enum Axis;
    // Cell and gap classes alternate from the origin.
    EXPECT_THAT(first(Block, X, 6), ElementsAre(80, 400, 480, 800, 880, 1200));
    // A heading column of 480, then body columns of 240; a heading cycle of one class over two heading rows.
    EXPECT_THAT(first(Comparison, X, 4), ElementsAre(80, 560, 800, 1040));
    EXPECT_THAT(first(Comparison, Y, 4), ElementsAre(80, 160, 240, 320));
    EXPECT_THAT(first(TimeLine, X, 4), ElementsAre(80, 560, 720, 880));
    // Three heading rows of classes 90, 0 and 40; then the item pattern 80, 0, 40.
    EXPECT_THAT(first(Checklist, Y, 9), ElementsAre(80, 170, 170, 210, 290, 290, 330, 410, 410));
    EXPECT_THAT(first(Checklist, X, 6), ElementsAre(80, 160, 190, 670, 750, 830));
    EXPECT_THAT(first(Bar, Y, 4), ElementsAre(160, 800, 880, 1040));
    EXPECT_THAT(first(Pyramid, X, 2), ElementsAre(960, 1260));
    EXPECT_THAT(first(Pyramid, Y, 5), ElementsAre(80, 240, 260, 420, 440));
    EXPECT_THAT(first(HorizontalBar, X, 5), ElementsAre(0, 320, 400, 1040, 1120));
    EXPECT_THAT(first(HorizontalBar, Y, 3), ElementsAre(0, 160, 320));
    EXPECT_THAT(first(Direction, Y, 6), ElementsAre(160, 480, 560, 720, 800, 1120));
    EXPECT_THAT(first(Tree, X, 4), ElementsAre(80, 440, 600, 960));
    EXPECT_THAT(first(Org, X, 3), ElementsAre(80, 280, 480));
    EXPECT_THAT(first(Target, X, 3), ElementsAre(960, 1120, 1280));
    EXPECT_THAT(first(Target, Y, 3), ElementsAre(640, 800, 960));
    EXPECT_THAT(first(Venn, X, 2), ElementsAre(960, 1560));
    EXPECT_THAT(first(Venn, Y, 2), ElementsAre(640, 1073));
    EXPECT_THAT(first(DrawForm, Y, 3), ElementsAre(120, 200, 280));

    // 80 + 99 x 320 = 31760; the next would pass 32000 and is held there.
    const auto flow = AllocTemplate(Flow);
    EXPECT_EQ(flow->lpxBounds[99], 31760);
    EXPECT_THAT(std::span(flow->lpxBounds).subspan(100), testing::Each(32000));
    const auto comparison = AllocTemplate(Comparison);
    EXPECT_EQ(comparison->lpxBounds[131], 31760);
    EXPECT_THAT(std::span(comparison->lpxBounds).subspan(132), testing::Each(32000));
    EXPECT_EQ(AllocTemplate(Block)->lpxBounds[99], 20000);
}

TEST(TemplateClasses, HeadingsCycleThroughTheFirstClassesAndTheBodyThroughTheRest) {
    struct Case {
        TemplateKind kind;
        Axis axis;
        int headings; ///< set over the kind's own count
        std::vector<int> classes;
    };
    const Case cases[] = {
        {Block, Axis::X, 0, {0, 1, 0, 1, 0}},
        {Comparison, Axis::X, 1, {0, 1, 1, 1}},
        {Comparison, Axis::Y, 2, {0, 0, 1, 1}},
        {Comparison, Axis::Y, 3, {0, 0, 0, 1}},
        {Checklist, Axis::Y, 3, {0, 1, 2, 3, 4, 5, 3, 4}},
        {Checklist, Axis::Y, 4, {0, 1, 2, 0, 3, 4, 5, 3}},
        {Checklist, Axis::X, 0, {0, 1, 2, 3, 0}},
        {HorizontalBar, Axis::X, 2, {0, 1, 2, 3, 2}},
        {HorizontalBar, Axis::X, 3, {0, 1, 0, 2, 3}},
        {Direction, Axis::Y, 0, {0, 1, 2, 3, 0, 1}},
        {Bar, Axis::Y, 0, {0, 1, 2, 0}},
        // Heading columns on a kind without heading classes, as no file may give them, count as body columns.
        {Block, Axis::X, 2, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        auto t = AllocTemplate(c.kind);
        t->HeadCount(c.axis) = c.headings;
        std::vector<int> found;
        for (int i = 1; i <= int(c.classes.size()); ++i)
            found.push_back(c.axis == Axis::X ? GetColumnClass(*t, i) : GetRowClass(*t, i));
        EXPECT_THAT(found, ElementsAreArray(c.classes)) << int(c.kind) << (c.axis == Axis::X ? " columns" : " rows");
    }
    // An index before the first counts as the first.
    EXPECT_EQ(GetColumnClass(*AllocTemplate(HorizontalBar), 0), 0);
    EXPECT_EQ(GetRowClass(*AllocTemplate(Checklist), -3), 0);

    // A checklist's cell classes are 4 across and 6 down: the item's text cell is column class 2, row class 3.
    const auto checklist = AllocTemplate(Checklist);
    EXPECT_EQ(checklist->ClassPair(2, 3).flags.ToBits(), 0x51);
    EXPECT_EQ(checklist->Cell(3, 4).flags.ToBits(), 0x51);
    EXPECT_EQ(checklist->Cell(1, 4).snap.ToWord(), 0x16DB);
    EXPECT_EQ(checklist->Cell(3, 5).flags.ToBits(), 0x14);
    EXPECT_EQ(checklist->Cell(3, 1).flags.ToBits(), 0x50);
}

/// Four column classes and five row classes, without headings; the cells of column class 2 merge as `merges` says.
Template MergingGrid() {
    Template t;
    t.colClasses.resize(4, {BoundaryStyle::Cell, 100, 0, 1000});
    t.rowClasses.resize(5, {BoundaryStyle::Cell, 50, 0, 1000});
    t.lpCellClasses.resize(20);
    t.lpxBounds = {0, 100, 200, 300, 400, 500};
    t.lpyBounds = {0, 50, 100, 150, 200, 250, 300};
    using enum CellFlag;
    const auto set = [&](int column, int row, Flags<CellFlag> flags) {
        t.lpCellClasses[column + row * 4].flags = flags | TakesShapes;
    };
    set(1, 1, MergesLeft);
    set(2, 1, {MergesLeft, MergesUp, MergesDown});
    set(2, 2, MergesDown);
    set(2, 3, MergesDown);
    set(3, 2, {MergesLeft, MergesUp, MergesDown});
    return t;
}

TEST(TemplateCells, ASpanWidensOverMergedCellsFromItsOwnCorners) {
    const Template grid = MergingGrid();
    struct Case {
        RECT span, widened;
    };
    const Case cases[] = {
        // Column 3, row 2 (classes 2 and 1): two merges to the left, one up, none right and three down.
        {{2, 1, 3, 2}, {0, 0, 3, 5}},
        // Two columns and two rows: left and up from the cell of classes (2, 1), right and down from (3, 2), which
        // merges down once; its own merges left and up do not count.
        {{2, 1, 4, 3}, {0, 0, 4, 4}},
        // Column 7 has class 2 again: the walk steps through the classes of one cycle.
        {{6, 1, 7, 2}, {4, 0, 7, 5}},
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        RECT span = c.span;
        ExpandSpanOverMergedCells(grid, span);
        EXPECT_EQ(span, c.widened) << c.span.left << ", " << c.span.top;
    }
    using enum CellFlag;
    EXPECT_EQ(grid.MergedNeighbours(3, 2, MergesLeft), 2);
    EXPECT_EQ(grid.MergedNeighbours(3, 2, MergesUp), 1);
    EXPECT_EQ(grid.MergedNeighbours(3, 2, MergesRight), 0);
    EXPECT_EQ(grid.MergedNeighbours(3, 2, MergesDown), 3);
    EXPECT_EQ(grid.MergedNeighbours(4, 3, MergesLeft), 1) << "its own flag counts, not that of the cell it merges with";

    // Corners: only cells of classes (1, 1), (2, 1..3) and (3, 2) take shapes.
    EXPECT_TRUE(grid.CornersTakeShapes({1, 1, 3, 2}));
    EXPECT_TRUE(grid.CornersTakeShapes({2, 1, 3, 4}));
    EXPECT_FALSE(grid.CornersTakeShapes({1, 1, 3, 3})) << "bottom left";
    EXPECT_FALSE(grid.CornersTakeShapes({2, 1, 4, 3})) << "top right";
    EXPECT_FALSE(grid.CornersTakeShapes({1, 2, 3, 7})) << "top left: row 7 has class 1 again";
    EXPECT_FALSE(grid.CornersTakeShapes({2, 2, 4, 4})) << "bottom right";
}

TEST(TemplateCells, BoundariesByIndexAndIndicesByRectangle) {
    // Comparison columns: 80, 560, 800, 1040 ...; rows 80, 160, 240, 320, 400 ...
    const auto t = AllocTemplate(Comparison);
    EXPECT_EQ(t->SpanRect({1, 2, 3, 5}), (RECT{560, 240, 1040, 480}));
    EXPECT_EQ(t->SpanRect({-1, -1, 500, 500}), (RECT{80, 80, 32000, 32000})) << "indices from a file are held";
    EXPECT_EQ(std::pair(t->X(199), t->Y(399)), std::pair(32000, 32000));
    struct Case {
        RECT rect, range;
    };
    const Case cases[] = {
        // The last boundary at or before the left and top, the first at or beyond the right and bottom.
        {{600, 250, 1040, 330}, {1, 2, 3, 4}},
        {{560, 0, 40000, 100}, {1, 0, 199, 1}},
        {{0, 161, 79, 400}, {0, 1, 0, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCellRangeOfRect(*t, c.rect), c.range) << c.rect.left;
}

TEST(TemplateCells, GeneratedBoundariesRunTheWayTheAxisRuns) {
    // An upside-down pyramid's rows run up from its apex at 1000: row 3 (class 0) is 160 high, row 4 (class 1) 20.
    auto pyramid = AllocTemplate(Pyramid);
    pyramid->lpyBounds[0] = 1000;
    pyramid->lpyBounds[1] = 840;
    pyramid->lpyBounds[2] = 820;
    pyramid->FillDefaultBounds(Axis::Y, 3);
    EXPECT_THAT(std::vector(pyramid->lpyBounds.begin(), pyramid->lpyBounds.begin() + 6),
                ElementsAre(1000, 840, 820, 660, 640, 480));
    // Generated from the apex on, the rows run downward again.
    pyramid->FillDefaultBounds(Axis::Y, 1);
    EXPECT_THAT(std::vector(pyramid->lpyBounds.begin(), pyramid->lpyBounds.begin() + 3), ElementsAre(1000, 1160, 1180));

    // A first row of no height does not turn the pyramid over.
    pyramid->lpyBounds[1] = 1000;
    pyramid->FillDefaultBounds(Axis::Y, 3);
    EXPECT_THAT(std::vector(pyramid->lpyBounds.begin() + 2, pyramid->lpyBounds.begin() + 5),
                ElementsAre(1180, 1340, 1360));

    // Running up, they stop at the page's far edge.
    pyramid->lpyBounds = {1000, 840, -31900};
    pyramid->lpyBounds.resize(6);
    pyramid->FillDefaultBounds(Axis::Y, 3);
    EXPECT_THAT(pyramid->lpyBounds, ElementsAre(1000, 840, -31900, -32000, -32000, -32000));

    // A target's rings stay round: a changed radius on one axis is given to the other round its own centre.
    auto target = AllocTemplate(Target);
    target->lpxBounds[2] = 1400;
    target->KeepRingsRound(Axis::X);
    EXPECT_THAT(std::vector(target->lpyBounds.begin(), target->lpyBounds.begin() + 4),
                ElementsAre(640, 800, 1080, 1120));
    target->lpyBounds[1] = 900;
    target->lpyBounds[3] = 32000;
    target->KeepRingsRound(Axis::Y);
    EXPECT_THAT(std::vector(target->lpxBounds.begin(), target->lpxBounds.begin() + 4),
                ElementsAre(960, 1220, 1400, 32000));

    // A checklist holds as many whole items of three rows as fit in 400 boundaries after its headings.
    for (const auto& [headings, count] : {std::pair(3, 399), std::pair(4, 400), std::pair(5, 398), std::pair(6, 399)}) {
        auto checklist = AllocTemplate(Checklist);
        checklist->nHeadRows = headings;
        checklist->FitChecklistRows();
        EXPECT_EQ(checklist->nRowBounds(), count) << headings;
    }
}

} // namespace
} // namespace luma
