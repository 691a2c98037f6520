// The rows or columns that Insert and Delete act on: the selected area widened to whole cycles of its classes.
#include "chart/gridedit/grid_shift.h"

#include <gmock/gmock.h>

namespace luma {
namespace {

TEST(InsertSpans, WidenTheAreaToWholeHeadingAndBodyCycles) {
    // Two heading classes over four heading rows, then a body cycling through three classes.
    const AxisClass classes[5] = {};
    const int bounds[20] = {};
    const GridAxis rows{.classes = classes, .nHeadClasses = 2, .nHead = 4, .bounds = bounds};
    struct Case {
        int first, last;
        CellRun heading, body; ///< A run of no cells may start anywhere.
    };
    const Case cases[] = {
        {1, 3, {0, 2}, {0, 0}},  // 2 x ceil((3 - 1) / 2) rows from 2 x floor(1 / 2)
        {0, 4, {0, 4}, {0, 0}},  // the whole heading zone, and nothing of the body
        {3, 9, {2, 2}, {4, 6}},  // across the zones: the body part counts from the headings' end
        {5, 6, {0, 0}, {4, 3}},  // one body row: its whole cycle
        {8, 10, {0, 0}, {7, 3}}, // 3 x ceil((10 - 8) / 3) rows from 4 + 3 x floor((8 - 4) / 3)
        {7, 14, {0, 0}, {7, 9}},
    };
    for (const Case& each : cases) {
        const InsertSpans spans = GetInsertSpans(rows, each.first, each.last);
        const auto run = [](CellRun run) { return run.count ? std::pair(run.start, run.count) : std::pair(0, 0); };
        EXPECT_EQ(run(spans.heading), run(each.heading)) << each.first << "-" << each.last;
        EXPECT_EQ(run(spans.body), run(each.body)) << each.first << "-" << each.last;
    }
}

} // namespace
} // namespace luma
