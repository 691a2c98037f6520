// Carrying pasted shapes' cells from one grid's pattern of classes to another's, and arranging them there.
#include "layout/placement/paste_layout.h"

#include "chart/model/chart.h"
#include "layout/template/ring_geometry.h"

#include <gmock/gmock.h>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;

TEST(PasteLayout, LogicalCellsCountWholeCyclesOfClassesHeadingsApart) {
    // Horizontal bar columns: 4 classes, the first 2 for the 2 heading columns. Checklist rows: 6 classes, the first
    // 3 for the 3 heading rows. Block columns: 2 classes, no headings. Comparison rows: 2 classes, the first for the
    // 2 heading rows.
    const GridPattern barAndChecklist{{4, 2, 2}, {6, 3, 3}};
    const GridPattern blockAndComparison{{2, 0, 0}, {2, 1, 2}};
    // One heading column and two body classes; four heading rows of two classes and three body classes.
    const GridPattern uneven{{3, 1, 1}, {5, 2, 4}};
    struct Case {
        const GridPattern& pattern;
        RECT physical, logical, back;
    };
    const Case cases[] = {
        // Columns 3 and rows 5 to 12: one body cycle across; the second body item and three more down. Back, a
        // logical cell is the first physical cell of its cycle.
        {barAndChecklist, {2, 4, 3, 12}, {1, 1, 2, 4}, {2, 3, 3, 10}},
        // Ending where the headings end: the headings alone, one logical cell each way.
        {barAndChecklist, {0, 0, 2, 3}, {0, 0, 1, 1}, {0, 0, 1, 1}},
        // From the second heading into the body.
        {barAndChecklist, {1, 2, 4, 7}, {0, 0, 2, 3}, {0, 0, 3, 7}},
        // A heading row of its own class each, then body rows one by one; block columns in pairs.
        {blockAndComparison, {3, 1, 6, 4}, {1, 1, 3, 4}, {2, 1, 5, 4}},
        // The heading column alone, then two body cycles; two heading cycles of rows, then two body cycles.
        {uneven, {0, 1, 4, 9}, {0, 0, 3, 4}, {0, 0, 4, 8}},
        {uneven, {1, 4, 2, 5}, {1, 2, 2, 3}, {1, 4, 2, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pattern.ToLogical(c.physical), c.logical) << c.physical.left << ", " << c.physical.top;
        EXPECT_EQ(c.pattern.ToPhysical(c.logical), c.back) << c.logical.left << ", " << c.logical.top;
    }
    EXPECT_TRUE(barAndChecklist.IsSound());
    EXPECT_TRUE(blockAndComparison.IsSound());
    EXPECT_FALSE((GridPattern{{2, 0, -1}, {}}.IsSound()));
    EXPECT_FALSE((GridPattern{{2, 0, 0}, {3, 3, 0}}.IsSound()));
}

struct Pasted {
    std::vector<ChartObject> objects;
    std::vector<ChartObject*> pointers;

    explicit Pasted(const std::vector<RECT>& spans) : objects(spans.size()) {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            objects[i].shape.rcCells = spans[i];
            objects[i].shape.finePos = {int(i), 10 + int(i), 20 + int(i), 30 + int(i)};
            pointers.push_back(&objects[i]);
        }
    }
    std::vector<RECT> Spans() const {
        std::vector<RECT> spans;
        for (const ChartObject& object : objects) spans.push_back(object.shape.rcCells);
        return spans;
    }
};

TEST(PasteLayout, ASingleRowGoesIntoAColumnAreaAsAColumnAndTheOtherWayRound) {
    const std::vector<RECT> row{{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 0, 2, 1}};
    const std::vector<RECT> column{{0, 0, 1, 1}, {0, 2, 1, 3}, {0, 1, 1, 2}};
    const std::vector<RECT> square{{0, 0, 1, 1}, {1, 1, 2, 2}};
    const auto flow = AllocTemplate(Flow);
    const auto blocks = AllocTemplate(Block);
    struct Case {
        const char* what;
        TemplateKind kind;
        RECT area;
        const std::vector<RECT>& block;
        bool transposed;
    };
    const Case cases[] = {
        {"a row into a column of Flow cells", Flow, {2, 1, 3, 5}, row, true},
        {"a row into a row", Flow, {1, 2, 5, 3}, row, false},
        {"a column into a row", Flow, {1, 2, 5, 3}, column, true},
        {"a column into a column", Flow, {2, 1, 3, 5}, column, false},
        {"a row into one cell", Flow, {2, 1, 3, 2}, row, false},
        {"a row into a wide and tall area", Flow, {1, 1, 5, 5}, row, false},
        {"a square block", Flow, {2, 1, 3, 5}, square, false},
        // Block cells and gaps count as one: columns 3 to 3 and rows 3 to 9 are one logical column, four rows.
        {"a row into a column of block cells", Block, {2, 2, 3, 9}, row, true},
        {"a row into a block cell and the gap below it, which are one", Block, {2, 2, 3, 4}, row, false},
        // A placeholder ring is a row; a pyramid a column; a target neither.
        {"a column onto a ring", Netmap, {0, 1, 1, 2}, column, true},
        {"a row onto a ring", Netmap, {0, 1, 1, 2}, row, false},
        {"a row into a pyramid", Pyramid, {0, 0, 1, 1}, row, true},
        {"a column into a pyramid", Pyramid, {0, 0, 1, 1}, column, false},
        {"a row onto a target", Target, {0, 0, 1, 1}, row, false},
        {"a column onto a target", Target, {0, 0, 1, 1}, column, false},
    };
    for (const Case& c : cases) {
        Pasted pasted(c.block);
        TransposePastedBlock(*AllocTemplate(c.kind), c.area, pasted.pointers);
        for (std::size_t i = 0; i < c.block.size(); ++i) {
            const RECT& was = c.block[i];
            const RECT& fine = pasted.objects[i].shape.finePos;
            const int n = int(i);
            if (c.transposed) {
                EXPECT_EQ(pasted.objects[i].shape.rcCells, (RECT{was.top, was.left, was.bottom, was.right})) << c.what;
                EXPECT_EQ(fine, (RECT{10 + n, n, 30 + n, 20 + n})) << c.what;
            } else {
                EXPECT_EQ(pasted.objects[i].shape.rcCells, was) << c.what;
                EXPECT_EQ(fine, (RECT{n, 10 + n, 20 + n, 30 + n})) << c.what;
            }
        }
    }
}

TEST(PasteLayout, AListNumbersTheShapesInReadingOrderUpToFifty) {
    // Row first, then column; the two shapes that start in one cell keep the order they came in.
    Pasted pasted({{3, 1, 4, 2}, {0, 2, 1, 3}, {1, 1, 2, 2}, {1, 1, 2, 2}, {5, 0, 6, 1}});
    ASSERT_TRUE(LayOutPastedInList(pasted.pointers));
    EXPECT_THAT(pasted.Spans(), testing::ElementsAre(RECT{3, 0, 4, 1}, RECT{4, 0, 5, 1}, RECT{1, 0, 2, 1},
                                                     RECT{2, 0, 3, 1}, RECT{0, 0, 1, 1}));

    const std::vector<RECT> fifty(50, RECT{7, 7, 8, 8});
    Pasted listed(fifty);
    EXPECT_TRUE(LayOutPastedInList(listed.pointers));
    EXPECT_EQ(listed.objects.back().shape.rcCells, (RECT{49, 0, 50, 1}));
    std::vector<RECT> more = fifty;
    more.push_back({7, 7, 8, 8});
    Pasted tooMany(more);
    EXPECT_FALSE(LayOutPastedInList(tooMany.pointers));
    EXPECT_EQ(tooMany.Spans(), more);
}

} // namespace
} // namespace luma
