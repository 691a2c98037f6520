// Measuring and placing text.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"

#include <gtest/gtest.h>

namespace {
using namespace platform;
using namespace std::string_view_literals;

// Checks text measuring, face fallback, glyph placement, wrapping and outlines against fixed
// numbers. Sizes are read from information contexts, which draw nothing. Placement is mostly read
// through InkOf, which runs a callback on a white page and returns the bounds of the pixels that
// are no longer white. A negative lfHeight asks for the em rather than the cell height, so at an
// em of 1000 widths read as thousandths.
HFONT Arial(int em) {
    return CreateFontIndirect({.lfHeight = -em, .lfFaceName = "Arial"});
}

/// The bounds of what `draw` leaves on a white page.
RECT InkOf(const std::function<void(HDC)>& draw) {
    constexpr int kSide = 200;
    const MemoryDC dc = MemoryDC::Monochrome(kSide, kSide);
    PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
    const ScopedSelect font(dc, Arial(40));
    draw(dc);
    RECT ink;
    // Each pixel that is not white adds a square of one, so right and bottom end one past the last
    // ink.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (GetPixel(dc, x, y) != kWhite) ink = UnionRect(ink, RectAt({x, y}, {1, 1}));
    return ink;
}

TEST(Fonts, MetricsAreTheDesignersOnEveryDevice) {
    for (const std::string_view device : {std::string_view("DISPLAY"), kPdfPrinterName}) {
        const OwnedDC dc(CreateIC(device, device));
        SetMapMode(dc, MM_ANISOTROPIC);
        // An inch is 32000 units, so the em is 1/32 inch: 3 pixels at 96 dots per inch. Widths
        // rounded to such pixels, 333 units each, could not give 722.
        SetWindowExt(dc, 32000, 32000);
        SetViewportExt(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
        const ScopedSelect font(dc, Arial(1000));
        // The published widths of this design, in thousandths of the em; "AV" would kern.
        EXPECT_EQ(GetCharWidth(dc, 'A', 'C'), (std::vector{667, 667, 722}));
        // The widths add up to 2168, with nothing taken off for the pair.
        EXPECT_EQ(GetTextExtent(dc, "AV é"sv), (SIZE{667 + 667 + 278 + 556, 905 + 212}));
        EXPECT_EQ(GetTextExtent(dc, AnsiView("\xE9\x80")), GetTextExtent(dc, "é€"sv));
    }
}

TEST(Fonts, OldAndUnknownNamesFindAFittingFace) {
    const OwnedDC dc(CreateIC("DISPLAY"));
    // The width of an "i" tells the faces apart: 222 is sans serif, 278 Roman, 600 fixed pitch.
    const auto widthIn = [&](const char* face, BYTE family) {
        const ScopedSelect font(
            dc, CreateFontIndirect({.lfHeight = -1000, .lfPitchAndFamily = family, .lfFaceName = face}));
        return GetTextExtent(dc, "i"sv).cx;
    };
    EXPECT_EQ(widthIn("Helv", 0), 222);
    EXPECT_EQ(widthIn("MS Sans Serif", 0), 222);
    EXPECT_EQ(widthIn("No Such Face", FF_ROMAN), 278);
    EXPECT_EQ(widthIn("No Such Face", FIXED_PITCH), 600);

    EXPECT_EQ(EnumFonts(dc, "arial").at(0).type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(EnumFonts(dc, "Modern").at(0).font.lfCharSet, OEM_CHARSET);
    SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
    EXPECT_FALSE(GetTextMetrics(dc).tmPitchAndFamily & TMPF_TRUETYPE);
}

TEST(Fonts, EachGlyphGoesWhereItIsPut) {
    const RECT one = InkOf([](HDC dc) { TextOut(dc, 10, 20, "H"sv); });
    // The H stands on the baseline, 0.905 * 40 = 36.2 below the top.
    EXPECT_EQ(one.bottom, 20 + 36) << "y is the top of the cell";

    // The array holds advances: the second H starts 100 further on, and the last 30 moves no ink.
    const RECT two = InkOf([](HDC dc) { ExtTextOut(dc, 10, 20, 0, nullptr, "HH"sv, std::array{100, 30}); });
    EXPECT_EQ(two, (RECT{one.left, one.top, one.right + 100, one.bottom}));

    // Blanks leave no ink, so this is the underline alone, from 10 to 10 + 100 + 30.
    const RECT underlined = InkOf([](HDC dc) {
        const ScopedSelect font(dc, CreateFontIndirect({.lfHeight = -40, .lfUnderline = true}));
        ExtTextOut(dc, 10, 20, 0, nullptr, "  "sv, std::array{100, 30});
    });
    EXPECT_EQ(underlined.left, 10);
    EXPECT_EQ(underlined.right, 140);

    // Escapement counts tenths of a degree, so the line runs straight up and its baseline becomes
    // the right edge.
    const RECT turned = InkOf([](HDC dc) {
        const ScopedSelect font(dc, CreateFontIndirect({.lfHeight = -40, .lfEscapement = 900}));
        SetTextAlign(dc, TA_BASELINE);
        TextOut(dc, 100, 150, "HHH"sv);
    });
    EXPECT_NEAR(turned.right, 100, 1);
    EXPECT_NEAR(turned.top, 150 - 3 * 29, 4);

    const RECT box{5, 6, 50, 30};
    EXPECT_EQ(InkOf([&](HDC dc) { SetBkColor(dc, kBlack), ExtTextOut(dc, 0, 0, ETO_OPAQUE, &box, ""sv); }), box);
    EXPECT_EQ(InkOf([&](HDC dc) { ExtTextOut(dc, 0, 0, ETO_CLIPPED, &box, "HHHH"sv); }).bottom, box.bottom);
}

TEST(Fonts, GlyphsHundredsOfTimesWiderThanHighFillTheirCells) {
    constexpr int kWidth = 3200, kHeight = 40;
    const MemoryDC dc(HDC{}, kWidth, kHeight);
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    // The em is one pixel high but the average width is 1000, so the two directions scale very
    // differently.
    const ScopedSelect font(dc, CreateFontIndirect({.lfHeight = -1, .lfWidth = 1000, .lfFaceName = "Arial"}));
    const int h = GetTextExtent(dc, "H"sv).cx, he = GetTextExtent(dc, "He"sv).cx;
    ASSERT_GT(h, 1500);
    SetTextAlign(dc, TA_BASELINE);
    TextOut(dc, 10, 20, "He"sv);
    RECT ink;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (GetPixel(dc, x, y) != kWhite) ink = UnionRect(ink, RectAt({x, y}, {1, 1}));
    // The H's stem stands a tenth of its cell in; the e's bowl comes close to the end of its own.
    EXPECT_NEAR(ink.left - 10, h / 10, h / 20);
    EXPECT_NEAR(ink.right, 10 + he, h / 10);
    EXPECT_LE(ink.Height(), 3);
}

TEST(Fonts, DrawTextWrapsAtWordsAndDropsPrefixes) {
    const OwnedDC dc(CreateIC("DISPLAY"));
    const SIZE line = GetTextExtent(dc, "one & two"sv);
    RECT rect{0, 0, line.cx + 5, 0};
    // The lines are "one & two", "three", a blank one and "four". The 5 units to spare hold no
    // further word, and DT_CALCRECT takes them off the right edge.
    EXPECT_EQ(DrawText(dc, "&one && two three\r\n\nfour"sv, rect, DT_WORDBREAK | DT_CALCRECT), 4 * line.cy);
    EXPECT_EQ(rect.right, line.cx);

    const RECT ink = InkOf([](HDC page) {
        DrawText(page, "H"sv, RECT{0, 0, 200, 200}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    });
    EXPECT_NEAR(ink.left + ink.right, 200, 2);
    EXPECT_NEAR(ink.top + ink.bottom, 200, 3);
}

TEST(Fonts, OutlinesAreQuadraticAndRiseFromTheBaseline) {
    const OwnedDC dc(CreateIC("DISPLAY"));
    const ScopedSelect font(dc, Arial(1000));
    const auto outline = GetGlyphOutline(dc, 'O');
    ASSERT_EQ(outline->contours.size(), 2u);
    double top = 0;
    // y grows upward here, so the highest end point is the top of the O.
    for (const GlyphContour::Segment& segment : outline->contours[0].segments) top = std::max(top, segment.end.y);
    EXPECT_NEAR(top, 700, 40);
    EXPECT_TRUE(outline->contours[0].segments[0].control);
}

} // namespace
