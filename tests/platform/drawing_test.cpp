// The pixel rules of figures, mixes, transfers, mapping and clipping.
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/surface.h"
#include "support/huge_bitmaps.h"

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using namespace platform;
using namespace std::string_view_literals;
using Rows = std::vector<std::string>;
using Points = std::vector<POINT>;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

MemoryDC WhitePage(int width, int height) {
    // The page is painted white first so that a pixel a test leaves alone reads as '.'.
    MemoryDC page({}, width, height);
    PatBlt(page, 0, 0, width, height, WHITENESS);
    return page;
}

/// '.' is white, '#' black, 'r' red, 'b' blue.
Rows PixelsOf(const MemoryDC& dc) {
    const SIZE size = GetBitmapSize(dc.Bitmap());
    Rows rows(size.cy);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // A colour outside the four becomes '?', so a blended or wrong shade fails the
            // comparison instead of passing for a near one.
            rows[y] += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
        }
    }
    return rows;
}

void NoPen(HDC dc) {
    // The old pen is not put back here; the caller's saved state or the end of the DC takes care
    // of that. Being a stock object, the null pen needs no deletion.
    SelectObject(dc, GetStockObject(NULL_PEN));
}

// The expected rows also give the size of the page: the first row its width, their number its
// height. A rule therefore needs at least one row, and rows of equal length. As draw is a plain
// function pointer, a rule's lambda can't capture anything.
struct PixelRule {
    const char* name;
    void (*draw)(HDC dc);
    Rows expected;
};

// clang-format off
const PixelRule kPixelRules[] = {
    {"a line omits its end", [](HDC dc) { MoveTo(dc, 1, 0); LineTo(dc, 4, 0); MoveTo(dc, 4, 1); LineTo(dc, 1, 1); },
     {".###.", "..###"}},
    {"a polyline omits only its last pixel", [](HDC dc) { Polyline(dc, Points{{0, 0}, {3, 0}, {3, 2}}); },
     {"####", "...#", "...."}},
    {"a slope takes the nearest pixels", [](HDC dc) { Polyline(dc, Points{{0, 0}, {6, 2}}); },
     {"##.....", "..###..", ".....#."}},
    {"a rectangle omits right and bottom", [](HDC dc) { Rectangle(dc, 0, 0, 4, 3); },
     {"####.", "#rr#.", "####.", "....."}},
    {"and one more without a pen", [](HDC dc) { NoPen(dc); Rectangle(dc, 0, 0, 4, 3); },
     {"rrr..", "rrr..", ".....", "....."}},
    {"a polygon's outline runs through its corners", [](HDC dc) { Polygon(dc, Points{{0, 0}, {4, 0}, {0, 4}}); },
     {"#####", "#rr#.", "#r#..", "##...", "#...."}},
    {"without a pen it omits right and bottom", [](HDC dc) { NoPen(dc); Polygon(dc, Points{{0, 0}, {3, 0}, {0, 3}}); },
     {"rrr.", "rr..", "r...", "...."}},
    {"an ellipse fills its box symmetrically", [](HDC dc) { Ellipse(dc, 0, 0, 5, 5); },
     {".###..", "#rrr#.", "#rrr#.", "#rrr#.", ".###..", "......"}},
    {"a wide pen is centred", [](HDC dc) { const ScopedSelect pen(dc, CreatePen(PS_SOLID, 3, kBlack)); Polyline(dc, Points{{-5, 2}, {9, 2}}); },
     {"...", "###", "###", "###", "..."}},
    {"an inside frame stays inside", [](HDC dc) { const ScopedSelect pen(dc, CreatePen(PS_INSIDEFRAME, 2, kBlack)); Rectangle(dc, 0, 0, 5, 5); },
     {"#####.", "#####.", "##r##.", "#####.", "#####.", "......"}},
    {"gaps between dots take an opaque background", [](HDC dc) {
         // The dots are three pixels on and three off, so the eight pixels from 0 to 7 read three
         // black, three gap, two black. The first line is drawn in the default opaque mode and
         // fills its gaps with blue; the second leaves the page showing.
         const ScopedSelect pen(dc, CreatePen(PS_DOT, 0, kBlack));
         SetBkColor(dc, kBlue);
         Polyline(dc, Points{{0, 0}, {8, 0}});
         SetBkMode(dc, TRANSPARENT);
         Polyline(dc, Points{{0, 1}, {8, 1}}); },
     {"###bbb##", "###...##"}},
    {"alternate filling leaves a hole", [](HDC dc) {
         // Both squares run the same way round. A ray from the middle pixel crosses two edges, an
         // even number, so alternate filling leaves that pixel out.
         NoPen(dc);
         PolyPolygon(dc, Points{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}}, std::array{4, 4}); },
     {"rrr", "r.r", "rrr"}},
    {"winding fills it", [](HDC dc) {
         // With the same corners, the middle pixel is wound round twice. Winding fills wherever
         // the count is not zero, so the hole closes.
         NoPen(dc);
         SetPolyFillMode(dc, WINDING);
         PolyPolygon(dc, Points{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}}, std::array{4, 4}); },
     {"rrr", "rrr", "rrr"}},
    {"a pie runs anticlockwise", [](HDC dc) { NoPen(dc); Pie(dc, {-20, -20, 25, 25}, {30, 2}, {2, -30}); },
     {"..rr", "..rr", "....", "...."}},
    {"a flood stops at its border", [](HDC dc) { Polyline(dc, Points{{0, 3}, {4, -1}}); FloodFill(dc, 0, 0, kBlack); },
     {"rrr#", "rr#.", "r#..", "#..."}},
    {"clipping excludes right and bottom", [](HDC dc) { IntersectClipRect(dc, 0, 0, 3, 2); ExcludeClipRect(dc, {1, 1, 2, 2}); PatBlt(dc, 0, 0, 9, 9, PATCOPY); },
     {"rrr.", "r.r.", "...."}},
    {"a palette-relative colour is plain", [](HDC dc) { FillSolidRect(dc, {0, 0, 1, 1}, PALETTERGB(0, 0, 255)); },
     {"b."}},
    {"a monochrome pattern takes the two colours", [](HDC dc) {
         // 0xC0 sets the first two of eight pixels, and the second byte pads the row to 16 bits.
         // Set bits take the background blue and clear ones the text red. With the brush origin at
         // 1, pixel x shows bit (x - 1) mod 8: pixels 1, 2 and 9 come out blue.
         const OwnedBitmap bits(CreateBitmap(8, 1, 1, 1, Bytes{0xC0, 0}));
         SetTextColor(dc, kRed);
         SetBkColor(dc, kBlue);
         SetBrushOrg(dc, 1, 0);
         FillRect(dc, {0, 0, 10, 1}, OwnedBrush(CreatePatternBrush(bits))); },
     {"rbbrrrrrrb"}},
};
// clang-format on

TEST(Drawing, KeepsThePixelRules) {
    for (const PixelRule& rule : kPixelRules) {
        const MemoryDC dc = WhitePage(int(rule.expected[0].size()), int(rule.expected.size()));
        const ScopedSelect brush(dc, CreateSolidBrush(kRed));
        {
            // The inner block undoes the pens, modes and clipping of the rule before the pixels
            // are read. The red brush is selected outside it, so it is in place when the rule
            // starts.
            const ScopedSaveDC saved(dc);
            rule.draw(dc);
        }
        EXPECT_EQ(PixelsOf(dc), rule.expected) << rule.name;
    }
}

// The figures cover x from 3 to 89 and y from 3 to 75. The page sizes and the touched area checked
// in the smoothing test rest on these bounds, so a new figure outside them means changing those
// too.
void DrawEveryFigure(HDC dc) {
    Rectangle(dc, 3, 3, 20, 15);
    Ellipse(dc, 25, 3, 50, 20);
    RoundRect(dc, {55, 3, 80, 20}, {9, 7});
    Pie(dc, {3, 25, 30, 50}, {30, 30}, {10, 60});
    Chord(dc, {35, 25, 60, 50}, {60, 30}, {40, 60});
    Arc(dc, {65, 25, 90, 50}, {90, 30}, {70, 60});
    // These corners make an outline that crosses itself, and the polyline below doubles back
    // within about a pixel of its own path. Both are places where a careless figure would touch a
    // pixel twice.
    Polygon(dc, Points{{5, 55}, {40, 60}, {8, 75}, {30, 56}});
    Polyline(dc, Points{{50, 60}, {80, 70}, {50, 61}, {80, 60}});
}

TEST(Drawing, AFigureTouchesEachPixelOnce) {
    for (const auto& [style, width] : {std::pair{PS_SOLID, 0}, {PS_DOT, 0}, {PS_SOLID, 4}, {PS_NULL, 0}}) {
        const auto picture = [style = style, width = width](int mix) {
            const MemoryDC dc = WhitePage(100, 80);
            const ScopedSelect pen(dc, CreatePen(style, width, kBlack));
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            // Pen, brush and background are all black, so under R2_COPYPEN whatever the figure
            // touches turns black, the gaps of a dotted pen included.
            SetBkColor(dc, kBlack);
            SetROP2(dc, mix);
            DrawEveryFigure(dc);
            return PixelsOf(dc);
        };
        // R2_NOT turns a white pixel black at the first touch and white again at the second. The
        // pictures agree just when no pixel of a figure is touched an even number of times, as by
        // an outline laid over its own filling.
        EXPECT_EQ(picture(R2_NOT), picture(R2_COPYPEN)) << style << " " << width;
    }
}

TEST(Drawing, PolygonsThatShareAnEdgeLeaveNoSeam) {
    const MemoryDC dc = WhitePage(17, 11);
    NoPen(dc);
    SetROP2(dc, R2_NOT);
    const Points corners{{0, 0}, {17, 0}, {17, 11}, {0, 11}};
    // The four triangles join each side of the page to the point (6, 4); the modulo closes the
    // ring from the last corner to the first. Under R2_NOT a pixel missed, or covered by two
    // neighbours, would stay white, so an all black page means that the shared edges were split
    // without gap or overlap.
    for (std::size_t i = 0; i < 4; ++i) Polygon(dc, Points{corners[i], corners[(i + 1) % 4], {6, 4}});
    EXPECT_EQ(PixelsOf(dc), Rows(11, std::string(17, '#')));
}

TEST(Drawing, LineDDAVisitsWhatALineDraws) {
    const MemoryDC drawn = WhitePage(12, 12);
    const MemoryDC visited = WhitePage(12, 12);
    // Two ends lie on the page, where a wrongly included last pixel would show, and two far or
    // just outside it, where the slope must still be that of the whole line and not of its visible
    // part.
    for (const POINT end : Points{{11, 2}, {-4000, 1500}, {3, 11}, {4, -9}}) {
        Polyline(drawn, Points{{6, 6}, end});
        LineDDA(6, 6, end.x, end.y, [&](int x, int y) { SetPixel(visited, x, y, kBlack); });
    }
    EXPECT_EQ(PixelsOf(drawn), PixelsOf(visited));
}

TEST(Transfer, EveryOperationFollowsItsTruthTable) {
    // In these three bytes, bit n holds the three inputs of row n of the table.
    const MemoryDC source({}, 1, 1);
    SetPixel(source, 0, 0, RGB(0xCC, 0xCC, 0xCC));
    const MemoryDC target({}, 1, 1);
    const ScopedSelect brush(target, CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0)));
    for (int table = 0; table < 256; ++table) {
        // The target is one of the three inputs and is overwritten by each transfer, so it has to
        // be set anew for each table.
        SetPixel(target, 0, 0, RGB(0xAA, 0xAA, 0xAA));
        // The table sits in bits 16 to 23 of the operation code. For 0xCC the result is the source
        // byte itself, since bit n of the table is the answer for row n.
        ASSERT_TRUE(BitBlt(target, 0, 0, 1, 1, source, 0, 0, DWORD(table) << 16));
        EXPECT_EQ(GetPixel(target, 0, 0), RGB(table, table, table));
    }
    for (const auto& [mix, result] : {std::pair{R2_NOT, 0x55},
                                      {R2_XORPEN, 0x5A},
                                      {R2_NOTXORPEN, 0xA5},
                                      {R2_MASKPEN, 0xA0},
                                      {R2_MERGENOTPEN, 0xAF},
                                      {R2_NOP, 0xAA},
                                      {R2_WHITE, 0xFF}}) {
        // The mix of the previous round is still selected here. The fill must store its colour
        // regardless of it, or the next mix would start from a wrong target.
        FillSolidRect(target, {0, 0, 1, 1}, RGB(0xAA, 0xAA, 0xAA));
        SetROP2(target, mix);
        // SetPixel goes through the mix with 0xF0 as the pen and 0xAA as the target.
        // R2_MERGENOTPEN, for example, gives 0x0F | 0xAA = 0xAF.
        SetPixel(target, 0, 0, RGB(0xF0, 0xF0, 0xF0));
        EXPECT_EQ(GetPixel(target, 0, 0), RGB(result, result, result)) << mix;
    }
}

TEST(Transfer, ConvertsBetweenColourAndMonochrome) {
    const MemoryDC color = WhitePage(3, 1);
    SetPixel(color, 1, 0, kRed);
    // Going to monochrome, the background colour of the source DC decides: pixels equal to it
    // become 1, others 0. White, red, white gives the bits 010, which is 0x40 in a row padded to
    // two bytes.
    SetBkColor(color, kRed);
    const MemoryDC mask = MemoryDC::Monochrome(3, 1);
    BitBlt(mask, 0, 0, 3, 1, color, 0, 0, SRCCOPY);
    EXPECT_EQ(GetBitmapBits(mask.Bitmap()), (Bytes{0x40, 0}));

    // Going back, the colours of the target DC count: clear bits take the text colour, blue, and
    // set bits the background, still red from above.
    SetTextColor(color, kBlue);
    BitBlt(color, 0, 0, 3, 1, mask, 0, 0, SRCCOPY);
    EXPECT_EQ(PixelsOf(color), Rows{"brb"});
    EXPECT_THAT(GetBitmapBits(color.Bitmap()), testing::ElementsAre(255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0));

    const OwnedDC fresh(CreateCompatibleDC());
    // A fresh memory DC holds a monochrome bitmap, so a bitmap compatible with it has one bit per
    // pixel: 17 bits need three bytes, rounded up to an even four.
    EXPECT_EQ(GetObject(OwnedBitmap(CreateCompatibleBitmap(fresh, 17, 2)).Get())->bmWidthBytes, 4);
    EXPECT_EQ(GetPixel(mask, 3, 0), CLR_INVALID);
}

TEST(Transfer, MirrorsAndScrollsOntoItself) {
    const MemoryDC dc = WhitePage(4, 1);
    SetPixel(dc, 0, 0, kRed);
    SetPixel(dc, 1, 0, kBlue);
    // A width of -4 from x = 4 covers columns 3 down to 0, which mirrors the row. Source and
    // target are the same pixels, so the row must be read in full before it is overwritten.
    StretchBlt(dc, 4, 0, -4, 1, dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(PixelsOf(dc), Rows{"..br"});
    RECT uncovered;
    ScrollDC(dc, -1, 0, nullptr, nullptr, &uncovered);
    // Column 3 has nothing to move in from the right. It keeps its old red and is reported as
    // uncovered, leaving the repaint to the caller.
    EXPECT_EQ(PixelsOf(dc), Rows{".brr"});
    EXPECT_EQ(uncovered, (RECT{3, 0, 4, 1}));
}

TEST(Dib, RoundTripsAtEveryDepthAndIsRefusedWhenCutShort) {
    const MemoryDC dc = WhitePage(5, 2);
    SetPixel(dc, 4, 0, kRed);
    SetPixel(dc, 0, 1, kBlack);
    for (const int depth : {4, 8, 24}) {
        Bytes dib = GetDIBits(dc.Bitmap(), depth);
        const MemoryDC copy = WhitePage(5, 2);
        ASSERT_TRUE(StretchDIBits(copy, 0, 0, 5, 2, 0, 0, 5, 2, dib));
        EXPECT_EQ(PixelsOf(copy), (Rows{"....r", "#...."})) << depth;
        // A source height of 1 at y = 0 takes the bottom row, the one with the black pixel, and
        // stretches it over both rows of the copy.
        StretchDIBits(copy, 0, 0, 5, 2, 0, 0, 5, 1, dib);
        EXPECT_EQ(PixelsOf(copy), (Rows{"#....", "#...."})) << "the source is measured from the bottom";
        // One missing byte is enough: the pixel data no longer fills the size that the header
        // claims.
        dib.pop_back();
        EXPECT_FALSE(CreateDIBitmap(dib));
    }
}

TEST(Dib, RunsStayInsideTheBitmap) {
    Bytes dib{40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1};
    // The resize pads the header with zeros to its full 40 bytes; the two colours and then the
    // runs are appended behind it.
    dib.resize(40);
    dib[32] = 2;
    dib.insert(dib.end(), {255,
                           0,
                           0,
                           0,
                           0,
                           0,
                           255,
                           0,
                           /* 200 red */ 200,
                           1,
                           /* next row */ 0,
                           0,
                           /* literal */ 0,
                           3,
                           1,
                           0,
                           1,
                           0,
                           /* far away */ 0,
                           2,
                           255,
                           255,
                           9,
                           1});
    const OwnedBitmap bitmap(CreateDIBitmap(dib));
    // Rows are stored from the bottom up. The run of 200 is cut to the three pixels of the bottom
    // row instead of spilling into the next, the literal fills the top row, and the nine pixels
    // after the far jump land nowhere.
    EXPECT_EQ(PixelsOf(MemoryDC(bitmap.Get())), (Rows{"rbr", "rrr"}));
}

TEST(Dib, RunsAreDecodedUpToALimitAndKeptBeyondIt) {
    // Red is index 0, and the other indices black. The bottom row: two pixels of index 0, then three that alternate 1
    // and 0 (4 bits), then the end of the bitmap.
    const Bytes rle4 = test::DibOfRuns(7, 2, 4, 2, {2, 0x00, 3, 0x10, 0, 1});
    const Bytes plain = ExpandDibRuns(rle4);
    // The 44 bytes are a 40-byte header and one colour of four. A row of seven 4-bit pixels takes
    // 28 bits and so fills four bytes.
    ASSERT_EQ(plain.size(), 44U + 2 * 4);
    EXPECT_EQ(LoadLittleEndian<DWORD>(plain, 16), 0U) << "no longer compressed";
    // The bottom row holds the indices 0 0 1 0 1 and then zeros, packed two to a byte: 0x00, 0x10,
    // 0x10, 0x00. Pixels that no run reached stay at index 0, hence the red end of the row and the
    // red row above.
    EXPECT_THAT(ByteView(plain).subspan(44), testing::ElementsAre(0x00, 0x10, 0x10, 0, 0, 0, 0, 0));
    EXPECT_EQ(PixelsOf(MemoryDC(OwnedBitmap(CreateDIBitmap(plain)).Get())), (Rows{"rrrrrrr", "rr#r#rr"}));

    // 4096 x 4096 decodes to 64 MB; a side of 11585 claims eight times as much in the same few bytes.
    for (const auto& [side, decoded] : {std::pair{4096, true}, {4097, false}, {11585, false}}) {
        const Bytes dib = test::DibOfRuns(side, side == 11585 ? side : 4096, 8, 1, {2, 0, 0, 1});
        // The layout can be read for all three sizes, also where decoding is refused, so a caller
        // has to ask IsDecodableDib as well. ExpandDibRuns reports a refusal by an empty result.
        EXPECT_TRUE(ReadDibLayout(dib)) << side;
        EXPECT_EQ(IsDecodableDib(dib), decoded) << side;
        EXPECT_EQ(ExpandDibRuns(dib).empty(), !decoded) << side;
        if (!decoded) EXPECT_FALSE(OwnedBitmap(CreateDIBitmap(dib)).Get()) << side;
    }
}

TEST(Mapping, IsExactAndRefusesZeroExtents) {
    const OwnedDC dc(CreateIC("DISPLAY"));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 320, 320);
    SetViewportExt(dc, 96, -96);
    SetWindowOrg(dc, 100, 0);
    SetViewportOrg(dc, 0, 50);
    // A zero extent or a scale by 1/0 is refused with an empty size, and the extents set before
    // stay in force, as the points converted below show.
    EXPECT_EQ(SetWindowExt(dc, 0, 5), SIZE{});
    EXPECT_EQ(ScaleViewportExt(dc, 1, 0, 1, 1), SIZE{});
    POINT point{420, 32};
    LPtoDP(dc, point);
    // x is (420 - 100) * 96 / 320 = 96. y is 50 - 32 * 96 / 320 = 40.4, rounded to 40.
    EXPECT_EQ(point, (POINT{96, 40}));
    DPtoLP(dc, point);
    // The way back starts from the rounded 40: (40 - 50) * 320 / -96 = 33.3, so y returns as 33
    // and not as 32. A round trip through device units may be off by such a step.
    EXPECT_EQ(point, (POINT{420, 33}));

    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 1000, 500);
    SetViewportExt(dc, 200, -400);
    // The isotropic mode keeps the smaller of the two scales: 200 / 1000 = 0.2 against 400 / 500 =
    // 0.8. The height shrinks to 500 * 0.2 = 100 and keeps its sign. The window extent has to be
    // set first, as the viewport is fitted to it.
    EXPECT_EQ(GetViewportExt(dc), (SIZE{200, -100}));
}

TEST(Handles, StaleOnesFailCleanlyAndNothingLeaks) {
    const int before = CountGraphicsHandles();
    HDC stale;
    {
        const MemoryDC dc = WhitePage(2, 1);
        stale = dc;
        const HBRUSH brush = CreateSolidBrush(kRed);
        SelectObject(dc, brush);
        // The brush is deleted while selected. Its handle is dead at once, so selecting it again
        // fails, yet the DC goes on painting with it, as the red pixel below shows.
        DeleteObject(brush);
        EXPECT_FALSE(SelectObject(dc, brush));
        EXPECT_FALSE(RestoreDC(dc, -1));
        PatBlt(dc, 0, 0, 1, 1, PATCOPY);
        // The box is wider and higher than an int can hold, which must not overflow into the page.
        // Its right edge, 0, is excluded, so no pixel of the page changes.
        Ellipse(dc, INT_MIN, INT_MIN, 0, INT_MAX);
        EXPECT_EQ(PixelsOf(dc), Rows{"r."});
    }
    EXPECT_FALSE(Rectangle(stale, 0, 0, 5, 5));
    EXPECT_FALSE(TextOut(stale, 0, 0, "x"sv));
    EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
    // The count also covers the brush deleted while selected, which must be gone now that its DC
    // is.
    EXPECT_EQ(CountGraphicsHandles(), before);
}

/// Stands for a window on a display of scale 2, or of another scale.
class FineSurface final : public Surface {
public:
    // The image has scale x scale pixels for each unit of the 110 x 100 window. The part starts
    // out with scale 2, so another scale has to be copied into it as well.
    explicit FineSurface(int scale = 2) : image(110 * scale, 100 * scale, QImage::Format_RGB32) {
        image.fill(Qt::white);
        part.scale = scale;
    }
    // The span refers to the member itself, so a test can change the clip or the origin between
    // drawings without making a new DC.
    std::span<const SurfacePart> Parts() override { return {&part, 1}; }
    void Touched(std::size_t, const QRect& area) override { touched |= area; }

    QImage image;
    SurfacePart part{&image, 2, {5, 10}, QRect(0, 0, 110, 100)};
    QRect touched;
};

QImage SmoothedScene(const std::vector<QRect>& passes, int scale = 2) {
    const auto surface = std::make_shared<FineSurface>(scale);
    const OwnedDC dc(CreateSurfaceDC(surface));
    SetSmoothing(dc, true);
    // Each pass draws the complete scene and differs just in its clip, as a window does when it is
    // repainted piece by piece.
    for (const QRect& clip : passes) {
        surface->part.clip = clip;
        DrawEveryFigure(dc);
        TextOut(dc, 20, 30, "Smooth"sv);
    }
    return surface->image.copy();
}

TEST(Smoothing, FiguresAreShadedAlikeWhereverTheImageCutsThem) {
    // A scroll moves pixels painted while part of a figure lay outside the window, which must equal those painted
    // afresh; Qt shades a line one pixel wide by where it enters the image.
    constexpr int kShift = 57;
    for (const int scale : {1, 2}) {
        const auto scene = [scale](int left) {
            const auto surface = std::make_shared<FineSurface>(scale);
            surface->part.origin = {left, 10};
            surface->part.clip = QRect(0, 0, 110, 100);
            const OwnedDC dc(CreateSurfaceDC(surface));
            SetSmoothing(dc, true);
            DrawEveryFigure(dc);
            return surface->image.copy();
        };
        // Moved left by 57, the second scene has its leftmost figures outside the image and others
        // cut by its edge.
        const QImage whole = scene(5), cut = scene(5 - kShift);
        // The part of the whole scene that stays visible after the shift begins at 57 * scale; the
        // same pixels start at 0 in the cut one.
        const QRect kept(kShift * scale, 0, whole.width() - kShift * scale, whole.height());
        EXPECT_EQ(cut.copy(kept.translated(-kShift * scale, 0)), whole.copy(kept)) << scale;
    }
}

TEST(Smoothing, AFigureIsShadedAlikeWhereverItLies) {
    // Qt's flattening of the round ends of a wide line hangs on the rounding of where they lie, so the same line
    // scrolled into view could come out shaded otherwise than when it was painted there.
    const auto surface = std::make_shared<FineSurface>(1);
    surface->image = QImage(1000, 40, QImage::Format_RGB32);
    surface->image.fill(Qt::white);
    // The replaced image has another size, so the part is set anew with scale 1, no origin and a
    // clip over all of it.
    surface->part = {&surface->image, 1, {}, surface->image.rect()};
    const OwnedDC dc(CreateSurfaceDC(surface));
    SetSmoothing(dc, true);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 255)));
    constexpr int kApart = 40;
    // One line goes into each 40-pixel cell, 5 pixels from its left edge, so the 25 cells should
    // hold equal pixels, and the loop below compares them with the first.
    for (int left = 5; left < 1000; left += kApart) Polyline(dc, Points{{left + 12, 20}, {left, 20}});
    const QRect first(0, 0, kApart, 40);
    for (int left = kApart; left + kApart <= 1000; left += kApart)
        EXPECT_EQ(surface->image.copy(first.translated(left, 0)), surface->image.copy(first)) << left;
}

TEST(Smoothing, ARepaintInPiecesEqualsAWholeOneAndInversionUndoesItself) {
    const QImage whole = SmoothedScene({{0, 0, 110, 100}});
    // The three pieces tile the window exactly: 43 + 67 = 110 across and 47 + 53 = 100 down. An
    // overlap would blend the shaded edges twice, and a gap would leave white.
    EXPECT_EQ(SmoothedScene({{0, 0, 43, 100}, {43, 0, 67, 47}, {43, 47, 67, 53}}), whole);
    // The pixel is scale * (origin + position) on the rectangle's top edge, y = 3. The added 1
    // picks the second fine row of the line, which must be as black as the first.
    EXPECT_EQ(whole.pixel(2 * (5 + 10), 2 * (10 + 3) + 1), qRgb(0, 0, 0)) << "a level line stays sharp";

    const auto surface = std::make_shared<FineSurface>();
    surface->image = whole.copy();
    const OwnedDC dc(CreateSurfaceDC(surface));
    SetSmoothing(dc, true);
    SetROP2(dc, R2_NOT);
    DrawEveryFigure(dc);
    // This guards the comparison at the end, which would also hold if drawing under R2_NOT did
    // nothing.
    EXPECT_NE(surface->image, whole);
    // The area is in window units with the origin added, not in fine pixels: 87 x 73 spans the
    // bounds of DrawEveryFigure.
    EXPECT_TRUE(surface->touched.contains(QRect(5 + 3, 10 + 3, 87, 73)));
    DrawEveryFigure(dc);
    EXPECT_EQ(surface->image, whole);
}

TEST(Artwork, KeepsItsFinePixelsAndTransparencyOnAScaledDisplay) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="1"><rect width="0.5" height="1" fill="red"/></svg>)";
    const OwnedBitmap artwork(CreateBitmapFromImage(DecodeArtwork(Bytes(svg.begin(), svg.end()), 2)));
    // Decoded at scale 2, the artwork has finer pixels but still reports its size in units, so
    // callers can lay it out as on a plain display.
    EXPECT_EQ(GetBitmapSize(artwork), (SIZE{2, 1}));

    const auto surface = std::make_shared<FineSurface>();
    const OwnedDC window(CreateSurfaceDC(surface));
    // The buffer is made from the window's DC so that it has fine pixels too; at one pixel per
    // unit, the red half would be lost before it reached the window.
    const MemoryDC buffer(window, 2, 1);
    FillSolidRect(buffer, {0, 0, 2, 1}, kBlue);
    DrawBitmap(buffer, 0, 0, artwork);
    BitBlt(window, 0, 0, 2, 1, buffer, 0, 0, SRCCOPY);
    // The window's corner lies at origin (5, 10), which is fine pixel (10, 20). The red is half a
    // unit wide, one fine pixel, and the next one is transparent and shows the buffer's blue.
    EXPECT_EQ(surface->image.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(surface->image.pixel(11, 20), qRgb(0, 0, 255));
}

TEST(Artwork, APartlyTransparentPixelLiesOverWhatIsBeneathWhereverItIsTaken) {
    // Opaque red, red at about half its strength (premultiplied: alpha 128 and red 128), and nothing.
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(128, 0, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const OwnedBitmap artwork(CreateBitmapFromImage(image));
    // Over blue, the half-strength red keeps 127/255 of the blue: 255 * 127 / 255.
    const COLORREF halfRedOverBlue = RGB(128, 0, 127);
    // Several cases start at another column in the source than in the target, so a transparency
    // looked up by the wrong one of the two would give a wrong row.
    struct Case {
        int targetX, sourceX, width;
        std::vector<COLORREF> row;
    };
    const std::vector<Case> cases = {
        {0, 0, 3, {kRed, halfRedOverBlue, kBlue, kBlue}},
        {0, 1, 2, {halfRedOverBlue, kBlue, kBlue, kBlue}},
        {1, 0, 2, {kBlue, kRed, halfRedOverBlue, kBlue}},
        {3, 1, 2, {kBlue, kBlue, kBlue, halfRedOverBlue}}, // Its second column lies beyond the buffer.
    };
    const MemoryDC source(artwork);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceX + 10 * c.targetX);
        const MemoryDC buffer({}, 4, 1);
        FillSolidRect(buffer, {0, 0, 4, 1}, kBlue);
        // Although the operation is SRCCOPY, a source with transparency is blended over the
        // target, so each case needs a freshly filled blue buffer.
        BitBlt(buffer, c.targetX, 0, c.width, 1, source, c.sourceX, 0, SRCCOPY);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(buffer, x, 0), c.row[x]) << x;
    }
}

TEST(Artwork, TheGreyLookHasFourLevelsAndKeepsLightGrey) {
    struct Case {
        COLORREF color;
        int level;
    };
    // Neighbouring values mark where the levels change: RGB(225, 0, 225) gives 255 but RGB(225, 0,
    // 224) gives 128. Light grey keeps 192 on an exact match alone, as RGB(193, 192, 192) already
    // falls to 128.
    const std::vector<Case> cases = {
        {RGB(192, 192, 192), 192}, {RGB(193, 192, 192), 128}, {RGB(255, 255, 255), 255}, {RGB(0, 225, 0), 255},
        {RGB(225, 0, 225), 255},   {RGB(255, 255, 0), 255},   {RGB(225, 0, 224), 128},   {RGB(0, 0, 225), 128},
        {RGB(0, 57, 0), 128},      {RGB(128, 128, 128), 128}, {RGB(224, 56, 224), 0},    {RGB(0, 0, 128), 0},
        {RGB(128, 0, 0), 0},       {RGB(0, 0, 0), 0},
    };
    Bytes bits;
    for (const Case& c : cases)
        bits.insert(bits.end(), {GetBValue(c.color), GetGValue(c.color), GetRValue(c.color), 0});
    const OwnedBitmap colored(CreateBitmap(int(cases.size()), 1, 1, 32, bits));
    const OwnedBitmap grayed(MakeGrayedBitmap(colored));
    const Bytes result = GetBitmapBits(grayed);
    ASSERT_EQ(result.size(), bits.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The three colour bytes must all equal the level; the fourth byte of the pixel is left
        // out of the check.
        EXPECT_THAT(std::span(result).subspan(i * 4, 3), testing::Each(cases[i].level));
    }
    // The grey version is a new bitmap, and the one it was made from must keep its bits.
    EXPECT_EQ(GetBitmapBits(colored), bits);

    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="1"><rect width="1" height="1" fill="red"/></svg>)";
    const OwnedBitmap artwork(CreateBitmapFromImage(DecodeArtwork(Bytes(svg.begin(), svg.end()), 1)));
    const OwnedBitmap grayedArtwork(MakeGrayedBitmap(artwork));
    const MemoryDC buffer({}, 2, 1);
    FillSolidRect(buffer, {0, 0, 2, 1}, kBlue);
    DrawBitmap(buffer, 0, 0, grayedArtwork);
    EXPECT_EQ(GetPixel(buffer, 0, 0), RGB(128, 128, 128));
    // The right half of the artwork is transparent and must stay so in grey, where a plain
    // conversion could turn it into a solid level.
    EXPECT_EQ(GetPixel(buffer, 1, 0), kBlue);
}

} // namespace
