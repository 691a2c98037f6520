// The geometry of effects, drawing attributes, Venn blends, papers and the type manager.
#include "chart/model/chart_object.h"
#include "chart/model/chart_settings.h"
#include "chart/model/page_metrics.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/system/modules.h"
#include "render/effects/effect_geometry.h"
#include "render/effects/venn.h"
#include "render/metafile/color_mode.h"
#include "render/paint/drawing_dc.h"
#include "render/print/page_setup.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "support/shade_colors.h"
#include "text/format/atm.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;
using test::kOrange;
const Points kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

/// Runs the body for each case on a fresh 20 x 20 true-colour bitmap, in the case's colour mode, with the drawing
/// attributes that the body prepares restored after it; no graphics object is left over when all have run.
template <class Case, std::size_t N, class Body> void ForEachInDrawingDC(const Case (&cases)[N], Body body) {
    const int handles = CountGraphicsHandles();
    for (const Case& each : cases) {
        const ScopedValue mode(gDrawColorMode, each.mode);
        const OwnedBitmap bitmap(CreateBitmap(20, 20, 1, 24));
        const MemoryDC dc(bitmap);
        body(each, dc);
        RestoreDrawingDC(dc);
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(Effects, AnExtrusionShowsTheTwoSidesThatItMovesTowards) {
    using enum EffectCode;
    for (const auto& [code, sides] : {std::pair{ExtrudeLowerRight, "RB"},
                                      {ExtrudeLowerLeft, "BL"},
                                      {ExtrudeUpperRight, "TR"},
                                      {ExtrudeUpperLeft, "TL"},
                                      {EffectCode(10), ""}}) {
        std::string shown;
        for (size_t i = 0; i < 4; ++i)
            if (EdgeFacesEffect(code, kSquare[i], kSquare[(i + 1) % 4])) shown += "TRBL"[i];
        EXPECT_EQ(shown, sides);
    }
}

TEST(Effects, AnEdgeFacesAnExtrusionByTheQuarterItRunsInAndTheSteeperOfItsTwoSpans) {
    // The kinds that see the face of an edge running (dx, dy), from the table of the four directions: lower right
    // sees edges that run down and to the left, lower left those that run up and to the left, and so on; a
    // diagonal edge is seen when it runs more along the side that the extrusion leaves open.
    const struct {
        POINT way;
        const char* kinds;
    } cases[] = {
        {{1, 0}, "34"},  {{2, 1}, "34"},   {{1, 1}, "3"},    {{1, 2}, "013"},   {{0, 1}, "013"},   {{-1, 2}, "013"},
        {{-1, 1}, "01"}, {{-2, 1}, "012"}, {{-1, 0}, "012"}, {{-2, -1}, "012"}, {{-1, -1}, "2"},   {{-1, -2}, "24"},
        {{0, -1}, "24"}, {{1, -2}, "24"},  {{1, -1}, "4"},   {{2, -1}, "34"},   {{0, 0}, "01234"},
    };
    // Kind 0, no effect, sees what the lower right sees; a shadow's kinds see nothing.
    for (const auto& [way, kinds] : cases) {
        std::string seen;
        for (const int kind : {0, 1, 2, 3, 4, 5, 8, 9, 10})
            if (EdgeFacesEffect(EffectCode(kind), {300, 200}, POINT{300, 200} + POINT{30 * way.x, 30 * way.y}))
                seen += std::to_string(kind);
        EXPECT_EQ(seen, kinds) << way.x << ", " << way.y;
    }
}

TEST(Effects, TheFacesOfEachDirectionArePaintedFromTheHindmost) {
    // A comb with two teeth of different lengths, and its mirror image; the orders follow the insertion of each edge
    // before the first placed edge that lies further along the direction where their spans across it overlap.
    const Points comb{{0, 0}, {70, 0}, {70, 90}, {50, 90}, {50, 30}, {20, 30}, {20, 120}, {0, 120}};
    const Points mirrored{{70, 120}, {50, 120}, {50, 30}, {20, 30}, {20, 90}, {0, 90}, {0, 0}, {70, 0}};
    // Two triangles that meet at (50, 0), in the middle of the top edge. In the lower right's frame, (x - y, x + y),
    // the top edge 0 runs from (0, 0) to (100, 100); edges 2 and 3 end at (50, 50), on it: a tie, which puts neither
    // before edge 0. Edge 2 goes before 1, which lies at 150 where edge 2 ends; edge 3 before 2, whose end at 0 lies
    // at 200 and edge 3 there at 50 + (0 - 50) * (100 - 50) / (-100 - 50) = 66; edge 4, ending at (0, 0), before 3.
    const Points touching{{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}};
    // Slivers one unit across, where divisions that truncate decide. In the upper left's frame, (y - x, -(x + y)),
    // `thin` runs (1, -1), (-1, -1), (-2, -2): edge 2, from (-2, -2) to (1, -1), lies at u = -1, where edge 0 ends
    // at -1, at -1 + (-1 - 1) x (-2 + 1) / (-2 - 1) = -1 + 2 / -3, truncated to -1: a tie, which keeps it last.
    // Turned half round, under the lower right, (x - y, x + y), it has the same frame moved. `wedge` runs (1, -1),
    // (-1, -1), (2, -2): edge 1 lies at u = 1, where edge 0 ends at -1, at -2 + (-1) x 1 / -3 = -2, short of it, and
    // goes before edge 0; edge 2 starts there at -1, where edge 1 lies short of it, and stays last. In the lower
    // right's frame it runs (-1, 1), (1, 1), (-2, 2): at u = -1, where edge 0 starts and edge 2 ends at 1, edge 1
    // lies at 1 + (-2) x 1 / -3, truncated to 1: two ties, which keep the order as it is.
    const Points thin{{0, 1}, {1, 0}, {2, 0}}, thinTurned{{2, 0}, {1, 1}, {0, 1}};
    const Points wedge{{0, 1}, {1, 0}, {0, 2}};
    using enum EffectCode;
    const struct {
        const Points& outline;
        EffectCode code;
        std::vector<size_t> order;
    } cases[] = {
        {comb, ExtrudeLowerRight, {0, 7, 4, 5, 3, 1, 2, 6}},
        {comb, ExtrudeLowerLeft, {0, 1, 2, 3, 4, 5, 6, 7}},
        {comb, ExtrudeUpperRight, {6, 7, 5, 4, 0, 2, 3, 1}},
        {comb, ExtrudeUpperLeft, {1, 3, 4, 0, 2, 5, 6, 7}},
        {mirrored, ExtrudeLowerRight, {5, 6, 2, 3, 1, 0, 4, 7}},
        {mirrored, ExtrudeLowerLeft, {7, 0, 1, 6, 2, 3, 4, 5}},
        {mirrored, ExtrudeUpperRight, {0, 4, 5, 3, 1, 2, 6, 7}},
        {mirrored, ExtrudeUpperLeft, {0, 7, 1, 2, 3, 4, 5, 6}},
        {comb, EffectCode(10), {0, 1, 2, 3, 4, 5, 6, 7}},
        {touching, ExtrudeLowerRight, {0, 4, 3, 2, 1}},
        {thin, ExtrudeUpperLeft, {0, 1, 2}},
        {thinTurned, ExtrudeLowerRight, {0, 1, 2}},
        {wedge, ExtrudeUpperLeft, {1, 0, 2}},
        {wedge, ExtrudeLowerRight, {0, 1, 2}},
        {comb, None, {0, 7, 4, 5, 3, 1, 2, 6}},
        {comb, ShadowLowerRight, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(OrderExtrusionEdges(each.outline, each.code), each.order) << int(each.code) << " " << each.order[0];
}

TEST(Effects, AFaceThatIsHiddenByAnotherIsPaintedFirst) {
    // A comb with two teeth that point down. The right side of the left tooth runs on behind the right tooth.
    const Points comb{{0, 0}, {60, 0}, {60, 100}, {40, 100}, {40, 20}, {20, 20}, {20, 100}, {0, 100}};
    const auto order = OrderExtrusionEdges(comb, EffectCode::ExtrudeLowerRight);
    EXPECT_LT(std::ranges::find(order, 5U), std::ranges::find(order, 2U));
}

TEST(Effects, APlaquesRimLiesOutsideAClockwiseOutlineAndIsLimited) {
    EXPECT_EQ(BuildPlaqueRim(kSquare, 30), (Points{{-30, -30}, {130, -30}, {130, 130}, {-30, 130}}));
    EXPECT_EQ(BuildPlaqueRim(kSquare, 200), (Points{{-80, -80}, {180, -80}, {180, 180}, {-80, 180}}));
    EXPECT_EQ(BuildPlaqueRim(Points(kSquare.rbegin(), kSquare.rend()), 30),
              (Points{{30, 70}, {70, 70}, {70, 30}, {30, 30}}));
}

TEST(Effects, APlaquesRimFollowsSlantedSteepAndFlatEdgesAndPointsAlongAnEdge) {
    const struct {
        const char* outline;
        Points points;
        int depth;
        Points rim;
    } cases[] = {
        // (100, 0): the flat top moved up, y = -20, meets the slope 1 moved out by ISqrt(20 x 20 x 2) = 28,
        // y = x - 128, at x = 108. (150, 50) lies on that slope: out by ISqrt(200) = 14 across and up.
        // (200, 100): y = x - 128 meets y = 120 at 248.
        {"a slanted side with a point on it",
         {{0, 0}, {100, 0}, {150, 50}, {200, 100}, {0, 100}},
         20,
         {{-20, -20}, {108, -20}, {164, 36}, {248, 120}, {-20, 120}}},
        // Slopes of 1 and -1 moved out by 14 meet at (100, 86 - 100 + 0.5), truncated to -13.
        {"a triangle", {{0, 100}, {100, 0}, {200, 100}}, 10, {{-24, 110}, {100, -13}, {224, 110}}},
        // At (100, 7) a slope of 0.07 meets a flat edge: nearly alike, so the corner moves out by
        // ISqrt(400 / (0.0049 + 1)) = 19 up and ISqrt(400 / (1 / 0.0049 + 1)) = 1 back, as the next point is as high.
        {"an edge that barely turns",
         {{0, 0}, {100, 7}, {200, 7}, {200, 100}, {0, 100}},
         20,
         {{-20, -20}, {99, -12}, {220, -13}, {220, 120}, {-20, 120}}},
        // A turn of exactly 0.1 still counts as nearly alike: at (100, 10) the corner moves ISqrt(400 / 1.01) = 19
        // up and ISqrt(400 / 101) = 1 back, where meeting the flat edge, y = -10, would put it at (100, -10). At
        // (0, 0) the slope moved up, y = 0.1 x - 20, gives -20 - 2 + 0.5 at x = -20, truncated to -21.
        {"an edge that turns by exactly 0.1",
         {{0, 0}, {100, 10}, {200, 10}, {200, 100}, {0, 100}},
         20,
         {{-20, -21}, {99, -9}, {220, -10}, {220, 120}, {-20, 120}}},
        // The same turn on a bottom edge run leftwards, the next point as high and to the left: at (100, 93) the
        // corner moves 19 down and 1 back. (200, 100): x = 220 on y = 0.07 x + 106, the slope moved down by 20.
        {"a bottom edge that barely turns",
         {{0, 0}, {200, 0}, {200, 100}, {100, 93}, {0, 93}},
         20,
         {{-20, -20}, {220, -20}, {220, 121}, {99, 112}, {-20, 113}}},
        // A slope of 0.04 counts as flat and one of 20 as upright.
        {"nearly flat and nearly upright",
         {{0, 0}, {1000, 40}, {1005, 140}, {0, 140}},
         20,
         {{-20, -20}, {1020, 20}, {1025, 160}, {-20, 160}}},
        // A slope of exactly 0.05 is not flat: at (1000, 50), where it meets the upright side moved to x = 1020, the
        // slope moved up by ISqrt(400 x 1.0025) = 20, y = 0.05 x - 20, gives 51 - 20 + 0.5, truncated to 31.
        {"a slope of exactly 0.05",
         {{0, 0}, {1000, 50}, {1000, 150}, {0, 150}},
         20,
         {{-20, -20}, {1020, 31}, {1020, 170}, {-20, 170}}},
        // Nor is a slope of exactly 10 upright: moved out by ISqrt(400 x 101) = 200, y = 10 x - 1200, it meets
        // y = -20 at x = 118 and y = 120 at x = 132, where an upright side would have been moved to 120 and 130.
        {"a slope of exactly 10",
         {{0, 0}, {100, 0}, {110, 100}, {0, 100}},
         20,
         {{-20, -20}, {118, -20}, {132, 120}, {-20, 120}}},
        // One of 10.5 is upright, and moved straight across: where as a slope, moved out by ISqrt(400 x 111.25) =
        // 210, y = 10.5 x - 1260, it would meet y = -20 at 118.
        {"a slope of 10.5", {{0, 0}, {100, 0}, {102, 21}, {0, 21}}, 20, {{-20, -20}, {120, -20}, {122, 41}, {-20, 41}}},
        // A top edge that barely turns as it runs on down to the right: at (100, 10), between slopes of 0.1 and 0.15,
        // the corner moves ISqrt(400 / 1.01) = 19 up and ISqrt(400 / 101) = 1 on, as the next point lies lower.
        // (200, 25): y = 0.15 x - 25, the slope moved up by ISqrt(400 x 1.0225) = 20, at x = 220 gives 33 - 25 + 0.5.
        {"a top edge that barely turns downwards",
         {{0, 0}, {100, 10}, {200, 25}, {200, 100}, {0, 100}},
         20,
         {{-20, -21}, {101, -9}, {220, 8}, {220, 120}, {-20, 120}}},
        // A point along a flat side moves straight out by the depth, and one along an upright side across; run
        // anticlockwise, the rim lies as far inside.
        {"a point along each side",
         {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}},
         20,
         {{-20, -20}, {50, -20}, {120, -20}, {120, 50}, {120, 120}, {50, 120}, {-20, 120}, {-20, 50}}},
        {"a point along each side, anticlockwise",
         {{0, 50}, {0, 100}, {50, 100}, {100, 100}, {100, 50}, {100, 0}, {50, 0}, {0, 0}},
         20,
         {{20, 50}, {20, 80}, {50, 80}, {80, 80}, {80, 50}, {80, 20}, {50, 20}, {20, 20}}},
    };
    for (const auto& each : cases) EXPECT_EQ(BuildPlaqueRim(each.points, each.depth), each.rim) << each.outline;
}

TEST(Effects, TracingCastsRaysFromEachSideOfTheMaskTowardsItsCentre) {
    // 64 x 32 with a figure over the pixels (10, 5) to (49, 24). Of eight rays, two to a side, the second of each
    // side starts in its middle: (32, 0) down, (64, 16) left, (32, 32) up and (0, 16) right.
    const MemoryDC dc = MemoryDC::Monochrome(64, 32);
    PatBlt(dc, 0, 0, 64, 32, WHITENESS);
    PatBlt(dc, 10, 5, 40, 20, BLACKNESS);
    const Points outline = TraceMaskOutline(dc.Bitmap(), 8);
    ASSERT_EQ(outline.size(), 8U);
    EXPECT_EQ((Points{outline[1], outline[3], outline[5], outline[7]}),
              (Points{{32, 5}, {49, 16}, {32, 24}, {10, 16}}));
}

TEST(Effects, TracingFindsTheOutlineOfAFigureThatCoversTheCentre) {
    const MemoryDC dc = MemoryDC::Monochrome(200, 200);
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    EXPECT_TRUE(TraceMaskOutline(dc.Bitmap(), 64).empty());
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, 20, 20, 180, 180);
    const Points outline = TraceMaskOutline(dc.Bitmap(), 64);
    EXPECT_EQ(outline.size(), 64U);
    for (const POINT point : outline) EXPECT_NEAR(std::hypot(point.x - 100, point.y - 100), 79, 2);
}

TEST(Effects, TracingAimsAtTheCentreOrTheFirstBlackPixelRightLeftBelowOrAboveItOneAndThenTwoAway) {
    // 64 x 64, centre (32, 32), eight rays; the ray down from the top's middle (32, 0) and the one right from the
    // left's middle (0, 32) end at the first black pixel on the way to the centre taken. Columns and rows are
    // inclusive. A ray to (33, 32) runs down column 32 and from step 17, as 16 / 32 rounds a half down, column 33; to
    // (34, 32) column 34 from step 25; to (32, 33) along row 33 from step 17, and to (32, 31) along row 31 from
    // step 16.
    struct Block {
        int left, top, right, bottom;
    };
    const struct {
        const char* name;
        std::vector<Block> black;
        Points rays; ///< Of the ray from the top's middle and of the one from the left's.
    } cases[] = {
        {"the centre", {{24, 20, 40, 44}}, {{32, 20}, {24, 32}}},
        {"right before left", {{24, 20, 31, 44}, {33, 20, 40, 44}}, {{33, 20}, {24, 32}}},
        {"left", {{24, 20, 31, 44}, {34, 20, 40, 44}}, {{31, 20}, {24, 32}}},
        {"left before below", {{24, 20, 31, 44}, {35, 20, 40, 44}, {32, 33, 33, 44}}, {{31, 20}, {24, 32}}},
        {"below before above", {{20, 24, 44, 31}, {20, 33, 44, 40}}, {{32, 24}, {20, 33}}},
        {"above", {{20, 24, 44, 31}, {20, 34, 44, 40}}, {{32, 24}, {20, 31}}},
        {"two right", {{22, 20, 29, 44}, {34, 20, 40, 44}}, {{34, 25}, {22, 32}}},
        {"none within two", {{22, 20, 29, 44}, {35, 20, 40, 44}}, {}},
    };
    for (const auto& each : cases) {
        const MemoryDC dc = MemoryDC::Monochrome(64, 64);
        PatBlt(dc, 0, 0, 64, 64, WHITENESS);
        for (const Block& block : each.black)
            PatBlt(dc, block.left, block.top, block.right - block.left + 1, block.bottom - block.top + 1, BLACKNESS);
        const Points outline = TraceMaskOutline(dc.Bitmap(), 8);
        if (each.rays.empty()) {
            EXPECT_TRUE(outline.empty()) << each.name;
            continue;
        }
        ASSERT_EQ(outline.size(), 8U) << each.name;
        EXPECT_EQ((Points{outline[1], outline[7]}), each.rays) << each.name;
    }
}

TEST(DrawingAttributes, FillsAndPensFollowTheShapeAndTheColourMode) {
    constexpr COLORREF kBlue = RGB(0, 0, 255), kUnpainted = RGB(1, 2, 3);
    const struct {
        FillPattern pattern;
        COLORREF fill;
        ColorMode mode;
        COLORREF shown, secondFill;
    } cases[] = {
        {FillPattern::Solid, kOrange, ColorMode::Color, kOrange, kBlue},
        {FillPattern(200), kOrange, ColorMode::Color, kOrange, kBlue}, // a stored number that names no pattern
        {FillPattern::Hollow, kOrange, ColorMode::Color, kUnpainted, kBlue},
        {FillPattern::Solid, kOrange, ColorMode::GrayScale, RGB(124, 124, 124), RGB(28, 28, 28)},
        {FillPattern::Solid, kOrange, ColorMode::BlackWhite, kWhite, kBlack},
    };
    ForEachInDrawingDC(cases, [&](const auto& each, HDC dc) {
        FillSolidRect(dc, {0, 0, 20, 20}, kUnpainted);
        ChartObject shape;
        shape.shape.style = {each.fill, kBlue, each.pattern, {kBlack, LineStyle::Dash, 9}};
        PrepareShapeDC(dc, shape);
        EXPECT_EQ(GetObject(GetCurrentPen(dc))->lopnWidth.x, 0) << "a dashed pen is always thin";
        EXPECT_EQ(GetObject(gSecondaryFillBrushes.front())->lbColor & 0xFFFFFF, each.secondFill);
        Rectangle(dc, 0, 0, 20, 20);
        EXPECT_EQ(GetPixel(dc, 10, 10), each.shown) << int(each.pattern) << " " << int(each.mode);
    });
}

TEST(DrawingAttributes, APatternIsDrawnInItsFillColourOrInBlackWhereThatWouldNotShow) {
    constexpr FillPattern kFourth = FillPattern(int(FillPattern::FirstPattern) + 3),
                          kLast = FillPattern(kFillPatternCount);
    const struct {
        COLORREF fill;
        ColorMode mode;
        COLORREF ink;
        FillPattern pattern = kFourth;
    } cases[] = {
        {kOrange, ColorMode::Color, kOrange},
        {kOrange, ColorMode::GrayScale, RGB(124, 124, 124)}, // (200 x 30 + 100 x 59 + 50 x 11) / 100
        {kOrange, ColorMode::BlackWhite, kBlack},
        {kWhite, ColorMode::Color, kBlack},
        {kWhite, ColorMode::GrayScale, kBlack},
        {kOrange, ColorMode::Color, kOrange, kLast},
    };
    for (const FillPattern pattern : {kFourth, kLast}) FillPatternBitmap(int(pattern)); // kept for the program's life
    const ScopedValue plain(gPaletteState.usePaletteColors, false);
    ForEachInDrawingDC(cases, [&](const auto& each, HDC dc) {
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        ChartObject shape;
        shape.shape.style = {each.fill, RGB(0, 0, 255), each.pattern, {}};
        PrepareShapeDC(dc, shape);
        EXPECT_EQ(GetBkColor(dc), kWhite) << each.fill << " " << int(each.mode) << " " << int(each.pattern);
        RestoreDrawingDC(dc);
        // The modes that the shape's body is drawn with come after the brush; the pattern's ink is set with it, and
        // the pattern starts at the shape's corner, in pixels: units of half a pixel across here.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, 2, 1);
        SetViewportExt(dc, 1, 1);
        shape.rcBounds = {6, 5, 16, 9};
        const HBRUSH brush = MakeObjectFillBrush(dc, shape);
        EXPECT_EQ(GetTextColor(dc), each.ink) << each.fill << " " << int(each.mode);
        EXPECT_NE(GetObject(brush)->lbStyle, BS_SOLID) << int(each.pattern);
        EXPECT_EQ(GetBrushOrg(dc), (POINT{3, 5}));
        EXPECT_EQ(GetBkMode(dc), OPAQUE) << "on the screen";
    });
    // On other devices the pattern's gaps let through what lies beneath; a recording takes no origin of its own.
    const HDC recording = CreateMetaFile();
    {
        const ScopedValue metafile(gMetafileDC, recording);
        ChartObject shape;
        shape.shape.style = {kOrange, RGB(0, 0, 255), kFourth, {}};
        shape.rcBounds = {6, 5, 16, 9};
        SetBkMode(recording, OPAQUE);
        MakeObjectFillBrush(recording, shape);
        EXPECT_EQ(GetBkMode(recording), TRANSPARENT);
        EXPECT_EQ(GetBrushOrg(recording), (POINT{}));
        RestoreDrawingDC(recording);
    }
    EXPECT_FALSE(CloseMetaFileToBytes(recording).empty());
}

TEST(DrawingAttributes, PensTakeTheirWidthOnlyWhenSolidAndTheirColourFromTheMode) {
    const struct {
        LineStyle style;
        ColorMode mode;
        bool paletteColors;
        int width;
        COLORREF color;
    } cases[] = {
        {LineStyle::Solid, ColorMode::Color, false, 7, kOrange},
        {LineStyle::Solid, ColorMode::Color, true, 7, PALETTERGB(200, 100, 50)},
        {LineStyle::Dot, ColorMode::GrayScale, false, 0, RGB(124, 124, 124)},
        {LineStyle::DashDot, ColorMode::BlackWhite, false, 0, kBlack},
        {LineStyle::DashDotDot, ColorMode::BlackWhite, true, 0, PALETTERGB(0, 0, 0)},
    };
    const ScopedValue unchanged(gPaletteState.changed, false);
    ForEachInDrawingDC(cases, [&](const auto& each, HDC dc) {
        const ScopedValue palette(gPaletteState.usePaletteColors, each.paletteColors);
        ChartObject shape;
        shape.shape.style = {kWhite, RGB(0, 0, 255), FillPattern::Solid, {kOrange, each.style, 7}};
        PrepareShapeDC(dc, shape);
        const LOGPEN pen = *GetObject(GetCurrentPen(dc));
        EXPECT_EQ(std::tuple(pen.lopnStyle, pen.lopnWidth.x, pen.lopnColor),
                  std::tuple(UINT(each.style), each.width, each.color))
            << int(each.style);
        EXPECT_EQ(std::tuple(GetROP2(dc), GetTextColor(dc), GetBkMode(dc)), std::tuple(R2_COPYPEN, kBlack, OPAQUE));
        RestoreDrawingDC(dc);
        EXPECT_EQ(GetCurrentPen(dc), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentBrush(dc), GetStockObject(WHITE_BRUSH));

        ChartObject line;
        line.bKind = ObjectKind::Line;
        line.line.stroke = {kOrange, each.style, 7};
        SetPolyFillMode(dc, ALTERNATE);
        PrepareLineDC(dc, line);
        const LOGPEN linePen = *GetObject(GetCurrentPen(dc));
        EXPECT_EQ(std::tuple(linePen.lopnStyle, linePen.lopnWidth.x, linePen.lopnColor),
                  std::tuple(UINT(each.style), each.width, each.color))
            << int(each.style);
        EXPECT_EQ(std::tuple(GetPolyFillMode(dc), GetROP2(dc), GetTextColor(dc), GetBkMode(dc)),
                  std::tuple(WINDING, R2_COPYPEN, kBlack, TRANSPARENT));
    });
}

TEST(Venn, DifferentColoursBlendAndEqualOnesChangeTheirLightness) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, RGB(0, 0, 255)}, false), RGB(255, 0, 255));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed}, false), RGB(191, 0, 0));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed}, true), RGB(255, 64, 64));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed, kRed}, true), RGB(255, 128, 128));

    // The means of R', G', B', S and L, stretched again; a lightness change only where the mean is one of the fills,
    // by a quarter of the room left for each further shape, up to four.
    const struct {
        std::vector<COLORREF> fills;
        bool lighten;
        COLORREF blend;
    } cases[] = {
        // (255, 85, 0, 60, 31) and (0, 0, 255, 100, 16): (127, 42, 127, 80, 23), stretched to (255, 0, 255).
        {{RGB(200, 100, 50), RGB(0, 0, 128)}, false, RGB(164, 18, 164)},
        {{kRed, RGB(0, 255, 0), RGB(0, 0, 255)}, false, RGB(128, 128, 128)},
        {{RGB(10, 200, 90), RGB(250, 240, 100), RGB(30, 60, 250)}, true, RGB(32, 247, 116)},
        // L 26: 26 + (66 - 26) / 4 = 36, and 26 - 2 x ((26 + 2) / 4) = 12.
        {{RGB(10, 200, 90), RGB(10, 200, 90)}, true, RGB(42, 243, 127)},
        {{RGB(10, 200, 90), RGB(10, 200, 90), RGB(10, 200, 90)}, false, RGB(5, 91, 41)},
        // Greys keep R', G', B' at 255 in the mean, and so are alike: L (128 + 2) x 64 / 255 = 32 changes by
        // (32 + 2) / 4 = 8, to 24 or 40, which give (24 x 255 + 32) / 64 = 96 and (40 x 255 + 32) / 64 = 159.
        {{RGB(128, 128, 128), RGB(128, 128, 128)}, false, RGB(96, 96, 96)},
        {{RGB(128, 128, 128), RGB(128, 128, 128)}, true, RGB(159, 159, 159)},
        // Six alike change by four steps at most: 32 + 4 x 8 = 64, 32 - 4 x 8 = 0.
        {std::vector(6, kRed), true, kWhite},
        {std::vector(6, kRed), false, kBlack},
        // Past either end the lightness stops there: L (8 + 2) x 64 / 255 = 2 less 4 x ((2 + 2) / 4) is 0, black, and
        // L (247 + 2) x 64 / 255 = 62 plus 4 x ((66 - 62) / 4) is 64, white, where 66 would be (66 x 255 + 32) / 64.
        {std::vector(6, RGB(8, 8, 8)), false, kBlack},
        {std::vector(6, RGB(247, 247, 247)), true, kWhite},
    };
    for (const auto& each : cases)
        EXPECT_EQ(BlendOverlapColor(each.fills, each.lighten), each.blend) << each.fills[0] << " " << each.fills.size();
}

TEST(PageMetrics, MarginsThatLeaveNothingFallBackToALetterPage) {
    for (const int margin : {1000, 1500}) {
        ChartSettings settings;
        settings.pageSetup = {margin, 0, margin, 0, 2000, 3000};
        UpdatePageMetrics(settings);
        EXPECT_EQ((RECT{settings.nPrintCx, settings.nPrintCy, settings.nPagesAcross, settings.nPagesDown}),
                  (RECT{2720, 3520, 11, 9}));
    }
}

TEST(PageSetupFromPrinter, TakesAListedOrACustomPaperAsOriented) {
    PageSetup page;
    DEVMODE mode{
        .dmFields = DM_ORIENTATION | DM_PAPERSIZE, .dmOrientation = DMORIENT_LANDSCAPE, .dmPaperSize = DMPAPER_A4};
    EXPECT_EQ(PageSetupFromPrinter(page, &mode), StringId::None);
    EXPECT_EQ((SIZE{page.cx, page.cy}), (SIZE{3742, 2646}));

    mode.dmPaperSize = 0;
    EXPECT_NE(PageSetupFromPrinter(page, &mode), StringId::None);
    mode = {.dmFields = DM_ORIENTATION | DM_PAPERWIDTH, .dmPaperSize = 0, .dmPaperLength = 2540, .dmPaperWidth = 1270};
    EXPECT_EQ(PageSetupFromPrinter(page, &mode), StringId::None);
    EXPECT_EQ((SIZE{page.cx, page.cy}), (SIZE{1600, 3200}));
}

TEST(TypeManager, IsAskedOnlyWhenItIsLoadedAndRunning) {
    static int running = 0;
    const auto isUp = +[] { return running; };
    const auto available =
        +[](const char* face, int, BYTE italic, BYTE, BYTE, int*) { return int(face[0] == 'G' && italic); };
    EXPECT_FALSE(BindAtm());
    RegisterModule("ATM32", {{"ATMIsUp", 1, reinterpret_cast<FARPROC>(isUp)},
                             {"ATMFontAvailable", 2, reinterpret_cast<FARPROC>(available)}});
    EXPECT_FALSE(BindAtm());
    EXPECT_FALSE(CallAtmFontAvailable("Garamond", 400, true, false, false));
    running = 1;
    EXPECT_TRUE(BindAtm());
    EXPECT_TRUE(CallAtmFontAvailable("Garamond", 400, true, false, false));
    EXPECT_FALSE(CallAtmFontAvailable("Bodoni", 400, true, false, false));
}

} // namespace
} // namespace luma
