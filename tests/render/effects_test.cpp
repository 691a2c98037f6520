// The geometry of effects, drawing attributes, Venn blends, papers and the type manager.
#include "chart/model/chart_object.h"
#include "chart/model/chart_settings.h"
#include "chart/model/page_metrics.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/system/modules.h"
#include "render/effects/effect_geometry.h"
#include "render/effects/venn.h"
#include "render/metafile/color_mode.h"
#include "render/paint/drawing_dc.h"
#include "render/print/page_setup.h"
#include "text/format/atm.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using Points = std::vector<POINT>;
const Points kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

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

TEST(DrawingAttributes, FillsAndPensFollowTheShapeAndTheColourMode) {
    constexpr COLORREF kOrange = RGB(200, 100, 50), kBlue = RGB(0, 0, 255), kUnpainted = RGB(1, 2, 3);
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
    const int handles = CountGraphicsHandles();
    for (const auto& each : cases) {
        const ScopedValue mode(gDrawColorMode, each.mode);
        const OwnedBitmap bitmap(CreateBitmap(20, 20, 1, 24));
        const MemoryDC dc(bitmap);
        FillSolidRect(dc, {0, 0, 20, 20}, kUnpainted);
        ChartObject shape;
        shape.shape.style = {each.fill, kBlue, each.pattern, {kBlack, LineStyle::Dash, 9}};
        PrepareShapeDC(dc, shape);
        EXPECT_EQ(GetObject(GetCurrentPen(dc))->lopnWidth.x, 0) << "a dashed pen is always thin";
        EXPECT_EQ(GetObject(gSecondaryFillBrushes.front())->lbColor & 0xFFFFFF, each.secondFill);
        Rectangle(dc, 0, 0, 20, 20);
        EXPECT_EQ(GetPixel(dc, 10, 10), each.shown) << int(each.pattern) << " " << int(each.mode);
        RestoreDrawingDC(dc);
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(Venn, DifferentColoursBlendAndEqualOnesChangeTheirLightness) {
    constexpr COLORREF kRed = RGB(255, 0, 0);
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, RGB(0, 0, 255)}, false), RGB(255, 0, 255));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed}, false), RGB(191, 0, 0));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed}, true), RGB(255, 64, 64));
    EXPECT_EQ(BlendOverlapColor(std::array{kRed, kRed, kRed}, true), RGB(255, 128, 128));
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
