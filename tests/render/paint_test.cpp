// The rules of chart painting that hold without a window: which objects a pass draws, and where pages break.
#include "chart/model/chart_object.h"
#include "chart/model/chart_settings.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "render/paint/chart_painter.h"
#include "render/paint/render_flags.h"
#include "shell/util/artwork.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

TEST(ChartPainting, APassForTheSelectionOrForMarkedObjectsDrawsOnlyThose) {
    using enum RenderFlag;
    const struct {
        RenderFlags flags;
        const char* drawn; // of: neither, selected, marked, both
    } cases[] = {
        {Ordinary, "nsmb"},
        {{Ordinary, SelectedOnly}, "-s-b"},
        {{Ordinary, MarkedOnly}, "--mb"},
        {{Ordinary, SelectedOnly, MarkedOnly}, "-smb"},
    };
    for (const auto& each : cases) {
        std::string drawn;
        for (const auto& [selected, marked, name] :
             {std::tuple{false, false, 'n'}, {true, false, 's'}, {false, true, 'm'}, {true, true, 'b'}}) {
            ChartObject object;
            object.bSelected.Set(SelectionFlag::Selected, selected);
            object.bMark = marked;
            drawn += ObjectPassesRenderFilter(each.flags, object) ? name : '-';
        }
        EXPECT_EQ(drawn, each.drawn) << each.flags.ToBits();
    }
    ChartObject unknown;
    unknown.bKind = ObjectKind(5);
    EXPECT_FALSE(DrawChartObject({}, unknown, {}, {}, {-1000, -1000, 1000, 1000}, kRenderForScreen));
}

TEST(ChartPainting, PageBreaksMarkEveryPageThatTheChartCanHoldWhereTheyCrossTheArea) {
    // Pages of 30 by 20, three across and two down: lines across at 0, 20 and 40 as far as 90, and down at 0, 30,
    // 60 and 90 as far as 40, each drawn where it lies in the area, from the edge of the pages to the nearer of the
    // area's far side and the pages' end.
    ChartSettings settings;
    settings.nPrintCx = 30;
    settings.nPrintCy = 20;
    settings.nPagesAcross = 3;
    settings.nPagesDown = 2;
    const OwnedPen solid(CreatePen(PS_SOLID, 0, kBlack));
    const ScopedValue pen(gPageBreakPen, solid.Get());
    const struct {
        RECT area;
        std::vector<POINT> black, white;
    } cases[] = {
        {{5, 5, 200, 100},
         {{45, 20}, {89, 40}, {30, 10}, {60, 39}, {90, 30}},
         {{45, 0}, {0, 10}, {95, 20}, {45, 60}, {30, 45}, {120, 10}}},
        {{30, 20, 60, 30}, {{0, 20}, {59, 20}, {30, 0}, {30, 29}, {60, 15}}, {{70, 20}, {45, 40}, {30, 31}, {90, 10}}},
    };
    for (const auto& each : cases) {
        const OwnedBitmap bitmap(CreateBitmap(200, 100, 1, 24));
        const MemoryDC dc(bitmap);
        PatBlt(dc, 0, 0, 200, 100, WHITENESS);
        DrawPageBreakLines(settings, dc, each.area);
        for (const POINT point : each.black)
            EXPECT_EQ(GetPixel(dc, point.x, point.y), kBlack) << each.area.left << ": " << point.x << ", " << point.y;
        for (const POINT point : each.white)
            EXPECT_EQ(GetPixel(dc, point.x, point.y), kWhite) << each.area.left << ": " << point.x << ", " << point.y;
    }
}

} // namespace
} // namespace luma
