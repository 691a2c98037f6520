// The shape player, measuring, colours and bitmaps: everything that draws without a window.
#include "files/streams/stream.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/printer.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/dib.h"
#include "render/metafile/lightness.h"
#include "render/metafile/metafile_bounds.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/picture_extent.h"
#include "shell/util/draw_utils.h"
#include "shell/util/settings.h"
#include "support/huge_bitmaps.h"
#include "support/record_bytes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr RECT kCanvas{0, 0, 100, 100};

Bytes Record(const std::function<void(HDC)>& draw) {
    const HDC dc = CreateMetaFile();
    draw(dc);
    return CloseMetaFileToBytes(dc);
}

/// A square of one colour with a smaller one of another in its middle.
Bytes TwoFills(COLORREF first, COLORREF second, int border = 30) {
    return Record([&](HDC dc) {
        SetWindowExt(dc, 100, 100);
        const ScopedSelect outer(dc, CreateSolidBrush(first));
        Rectangle(dc, kCanvas);
        const ScopedSelect inner(dc, CreateSolidBrush(second));
        Rectangle(dc, Inflated(kCanvas, -border, -border));
    });
}

struct Canvas {
    OwnedBitmap bitmap{CreateBitmap(100, 100, 1, 24)};
    MemoryDC dc{bitmap};

    Canvas() { PatBlt(dc, 0, 0, 100, 100, WHITENESS); }
    std::pair<COLORREF, COLORREF> Fills() const { return {GetPixel(dc, 10, 10), GetPixel(dc, 50, 50)}; }
};

std::vector<POINT> Collect(ByteView metafile, const RECT& target, ShapeDrawFlags flags = {},
                           std::optional<POINT> apex = {}) {
    EXPECT_EQ(DrawShapeMetafile(Canvas().dc, metafile, flags | ShapeDrawFlag::Collect, target, apex),
              PlayResult::Played);
    return gOutlinePoints;
}

TEST(ShapePlayer, MapsThePlaceableBoxOntoTheTargetAndIsUnmappedWithoutAFrame) {
    Bytes metafile = Record([](HDC dc) {
        Rectangle(dc, 0, 0, 500, 250);
        Ellipse(dc, 0, 0, 9, 9);
    });
    EXPECT_EQ(Collect(metafile, {100, 100, 300, 200}), (std::vector<POINT>{{0, 0}, {500, 0}, {500, 250}, {0, 250}}));
    const std::vector<POINT> mapped{{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    // The placeable header as another program writes it: key, no handle, box, units per inch, reserved, checksum.
    using namespace test;
    const StoredBytes header = RecordBytes(
        22, {{0, Raw({0xD7, 0xCD, 0xC6, 0x9A})}, {6, Words(0, 0, 1000, 500)}, {14, U16(1440)}, {20, U16(0x50AD)}});
    EXPECT_EQ(Collect(Joined({header, metafile}), {100, 100, 300, 200}), mapped);
    AddPlaceableHeader(metafile, {1000, 500});
    EXPECT_EQ(Collect(metafile, {100, 100, 300, 200}), mapped);
}

TEST(ShapePlayer, TapersALayerTowardsTheApexAndCollectsOutlinesOfAnyLength) {
    const auto polygon = [](std::vector<POINT> points) { return Record([&](HDC dc) { Polygon(dc, points); }); };
    const Bytes layer = polygon({{0, 100}, {200, 100}, {200, 200}, {0, 200}});
    EXPECT_EQ(Collect(layer, {0, 100, 200, 200}, ShapeDrawFlag::Taper, POINT{100, 0}),
              (std::vector<POINT>{{50, 100}, {150, 100}, {200, 200}, {0, 200}}));
    EXPECT_EQ(Collect(polygon(std::vector<POINT>(1000)), kCanvas).size(), 1000U);
}

TEST(ShapePlayer, SubstitutesTheCallersFillsAndLeavesNothingBehind) {
    using enum ShapeDrawFlag;
    const Bytes metafile = TwoFills(RGB(128, 128, 128), RGB(191, 191, 191));
    const OwnedBrush second(CreateSolidBrush(kGreen));
    const ShapeAttributeBlock attributes{second};
    const struct {
        ShapeDrawFlags flags;
        const ShapeAttributeBlock* attributes;
        std::pair<COLORREF, COLORREF> fills;
    } cases[] = {
        {{}, nullptr, {RGB(128, 128, 128), RGB(191, 191, 191)}},
        {Substitute, nullptr, {kRed, kRed}},
        {Substitute, &attributes, {kRed, kGreen}},
        {{Substitute, FirstFillOnly}, &attributes, {kRed, kRed}},
        {{Substitute, Sheen}, &attributes, {kRed, RGB(255, 128, 128)}},
        {OneBrush, &attributes, {kGreen, kGreen}},
    };
    for (const auto& each : cases) {
        const Canvas canvas;
        const HBRUSH red = CreateSolidBrush(kRed);
        const ScopedSelect brush(canvas.dc, red);
        const int handles = CountGraphicsHandles();
        EXPECT_EQ(DrawShapeMetafile(canvas.dc, metafile, each.flags, kCanvas, {}, each.attributes), PlayResult::Played);
        EXPECT_EQ(canvas.Fills(), each.fills) << each.flags.ToBits();
        EXPECT_EQ(CountGraphicsHandles(), handles);
        EXPECT_EQ(GetCurrentBrush(canvas.dc), red);
        EXPECT_EQ(GetCurrentPen(canvas.dc), GetStockObject(BLACK_PEN));
    }
}

TEST(ShapePlayer, FollowsTheColourMode) {
    for (const auto& [mode, red, blue] : {std::tuple{ColorMode::GrayScale, RGB(76, 76, 76), RGB(28, 28, 28)},
                                          {ColorMode::BlackWhite, kWhite, kWhite}}) {
        const ScopedValue drawMode(gDrawColorMode, mode);
        const Canvas canvas;
        DrawShapeMetafile(canvas.dc, TwoFills(kRed, kBlue), {}, kCanvas);
        EXPECT_EQ(canvas.Fills(), std::pair(red, blue));
    }
}

TEST(ShapePlayer, MapsEachAxisByItsOwnFrame) {
    using Points = std::vector<POINT>;
    using namespace test;
    // A placeable box from (100, 200) to (300, 300): an origin and an extent of 200 by 100.
    const StoredBytes boxed = RecordBytes(22, {{0, Raw({0xD7, 0xCD, 0xC6, 0x9A})}, {6, Words(100, 200, 300, 300)}});
    const struct {
        const char* frame;
        Bytes metafile;
        RECT target;
        Points corners;
    } cases[] = {
        // x: 200 / 400 from 100, y: 400 / 100 from 50, each then moved to the target's corner.
        {"origin and extent",
         Record([](HDC dc) {
             SetWindowOrg(dc, 100, 50);
             SetWindowExt(dc, 400, 100);
             Rectangle(dc, 300, 75, 500, 100);
         }),
         {10, 20, 210, 420},
         {{110, 120}, {210, 120}, {210, 220}, {110, 220}}},
        {"extent alone",
         Record([](HDC dc) {
             SetWindowExt(dc, 50, 200);
             Rectangle(dc, 10, 20, 30, 40);
         }),
         {5, 5, 105, 105},
         {{25, 15}, {65, 15}, {65, 25}, {25, 25}}},
        // -25 of -100 is a quarter of the target's 200.
        {"mirrored x",
         Record([](HDC dc) {
             SetWindowExt(dc, -100, 50);
             Rectangle(dc, -25, 10, 0, 30);
         }),
         {0, 0, 200, 100},
         {{50, 20}, {0, 20}, {0, 60}, {50, 60}}},
        // 100 x 3 / 1 across and 100 x 1 / 2 down.
        {"scaled extent",
         Record([](HDC dc) {
             SetWindowExt(dc, 100, 100);
             ScaleWindowExt(dc, 3, 1, 1, 2);
             Rectangle(dc, 150, 25, 300, 50);
         }),
         {0, 0, 300, 100},
         {{150, 50}, {300, 50}, {300, 100}, {150, 100}}},
        {"placeable box",
         Joined({boxed, Record([](HDC dc) { Rectangle(dc, 150, 280, 300, 300); })}),
         {0, 0, 100, 100},
         {{25, 80}, {100, 80}, {100, 100}, {25, 100}}},
        {"an extent of 0",
         Record([](HDC dc) {
             SetWindowExt(dc, 0, 100);
             Rectangle(dc, 1, 2, 3, 4);
         }),
         {0, 0, 10, 10},
         {{1, 2}, {3, 2}, {3, 4}, {1, 4}}},
    };
    for (const auto& each : cases) EXPECT_EQ(Collect(each.metafile, each.target), each.corners) << each.frame;
}

TEST(ShapePlayer, CollectsTheEndsOfLinesAndTheCornersOfPolygonsAndRectanglesOnly) {
    const Bytes metafile = Record([](HDC dc) {
        MoveTo(dc, 10, 20);
        LineTo(dc, 30, 40);
        Polyline(dc, std::array{POINT{1, 2}, POINT{3, 4}});
        PolyPolygon(dc, std::array{POINT{0, 0}, POINT{9, 0}, POINT{9, 9}}, std::array{3});
        Ellipse(dc, 0, 0, 50, 60);
        RoundRect(dc, {0, 0, 50, 60}, {5, 5});
        Arc(dc, {0, 0, 50, 60}, {0, 0}, {50, 60});
        Rectangle(dc, 5, 6, 7, 8);
        Polygon(dc, std::array{POINT{11, 12}, POINT{13, 14}, POINT{15, 16}});
    });
    EXPECT_EQ(
        Collect(metafile, kCanvas),
        (std::vector<POINT>{{30, 40}, {1, 2}, {3, 4}, {5, 6}, {7, 6}, {7, 8}, {5, 8}, {11, 12}, {13, 14}, {15, 16}}));
}

TEST(ShapePlayer, TapersLinesAndPolygonsOfALayerAboutItsMiddle) {
    using Points = std::vector<POINT>;
    const auto polygon = [](Points points) { return Record([&](HDC dc) { Polygon(dc, points); }); };
    const Points square{{0, 100}, {200, 100}, {200, 200}, {0, 200}};
    const struct {
        const char* layer;
        Bytes metafile;
        RECT target;
        ShapeDrawFlags flags;
        std::optional<POINT> apex;
        Points points;
    } cases[] = {
        // Below an apex at height 300 the top keeps its width, and at 200 the half width is
        // (200 - 300) x (200 - 100) / (100 - 300) = 50 of 100.
        {"on its apex",
         polygon(square),
         {0, 100, 200, 200},
         {ShapeDrawFlag::Taper, ShapeDrawFlag::ApexBelow},
         POINT{100, 300},
         Points{{0, 100}, {200, 100}, {150, 200}, {50, 200}}},
        // 201 wide, so its middle is 110 and its right edge 101 from there. At 150: a half width of
        // 150 x 101 / 200 = 75, and x = 110 + 2 x (-100) x 75 / 201 = 110 - 74; 110 + 2 x 101 x 75 / 201 = 110 + 75.
        // At 200: a half width of 101, and 110 - 20200 / 201 = 10, 110 + 20402 / 201 = 211.
        {"odd width",
         polygon({{10, 150}, {211, 150}, {211, 200}, {10, 200}}),
         {10, 100, 211, 200},
         ShapeDrawFlag::Taper,
         POINT{0, 0},
         Points{{36, 150}, {185, 150}, {211, 200}, {10, 200}}},
        // The end of a line is tapered; polylines and rectangles are not.
        {"lines",
         Record([](HDC dc) {
             MoveTo(dc, 0, 100);
             LineTo(dc, 200, 100);
             Polyline(dc, std::array{POINT{0, 100}, POINT{200, 100}});
             Rectangle(dc, 0, 100, 200, 200);
         }),
         {0, 100, 200, 200},
         ShapeDrawFlag::Taper,
         POINT{100, 0},
         Points{{150, 100}, {0, 100}, {200, 100}, {0, 100}, {200, 100}, {200, 200}, {0, 200}}},
        {"no apex", polygon(square), {0, 100, 200, 200}, ShapeDrawFlag::Taper, std::nullopt, square},
        {"not asked", polygon(square), {0, 100, 200, 200}, {}, POINT{100, 0}, square},
        {"apex at the base", polygon(square), {0, 100, 200, 200}, ShapeDrawFlag::Taper, POINT{100, 200}, square},
        {"no width", polygon(square), {0, 100, 0, 200}, ShapeDrawFlag::Taper, POINT{100, 0}, square},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Collect(each.metafile, each.target, each.flags, each.apex), each.points) << each.layer;
}

TEST(ShapePlayer, ScalesPenWidthsAcrossWhenAsked) {
    // Twice as wide and as high as the frame: a pen of 10 across a vertical line becomes 20 pixels wide.
    const Bytes metafile = Record([](HDC dc) {
        SetWindowExt(dc, 50, 100);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 10, kBlack));
        MoveTo(dc, 25, 0);
        LineTo(dc, 25, 100);
    });
    for (const auto& [flags, width] : {std::pair{ShapeDrawFlags{ShapeDrawFlag::ScalePens}, 20}, {{}, 1}}) {
        const Canvas canvas;
        DrawShapeMetafile(canvas.dc, metafile, flags, kCanvas);
        int painted = 0;
        for (int x = 0; x < 100; ++x) painted += GetPixel(canvas.dc, x, 50) == kBlack;
        EXPECT_NEAR(painted, width, 1) << flags.ToBits();
    }
}

/// A picture two pixels wide and one high, whose header has the given size.
Bytes HandmadeDib(DWORD headerSize, int bitCount, int colorsUsed, const std::vector<COLORREF>& colors, Bytes row) {
    Bytes dib;
    ByteWriter writer(dib);
    if (headerSize == 12) {
        writer.U32(12).U16(2).U16(1).U16(1).U16(bitCount);
    } else {
        writer.U32(headerSize).I32(2).I32(1).U16(1).U16(bitCount).U32(0).U32(0).U32(0).U32(0).U32(colorsUsed).U32(0);
        dib.resize(headerSize);
    }
    for (const COLORREF color : colors) {
        ByteWriter(dib).U8(GetBValue(color)).U8(GetGValue(color)).U8(GetRValue(color));
        if (headerSize != 12) dib.push_back(0);
    }
    row.resize((row.size() + 3) / 4 * 4); // rows fill whole 32-bit words
    dib.insert(dib.end(), row.begin(), row.end());
    return dib;
}

/// A metafile of one object slot with these records, each a function and its words.
Bytes Handmade(const std::vector<std::vector<int>>& records) {
    Bytes body, metafile;
    for (const auto& record : records) {
        ByteWriter(body).U32(DWORD(record.size() + 2));
        for (const int word : record) ByteWriter(body).U16(word);
    }
    ByteWriter(body).U32(3).U16(META_EOF);
    ByteWriter(metafile).U16(1).U16(9).U16(0x300).U32(DWORD(9 + body.size() / 2)).U16(1).U32(20).U16(0).Append(body);
    return metafile;
}

/// What a play records on a metafile context, as each record's function and its words.
struct Replayed {
    Bytes bytes;
    std::vector<METARECORD> records;

    Replayed(ByteView metafile, ShapeDrawFlags flags, const RECT& target) {
        const HDC dc = CreateMetaFile();
        DrawShapeMetafile(dc, metafile, flags, target);
        bytes = CloseMetaFileToBytes(dc);
        records = ParseMetaFile(bytes)->records;
    }
    /// The words of each record of that function.
    std::vector<std::vector<int>> Of(WORD function, std::size_t words) const {
        std::vector<std::vector<int>> found;
        for (const METARECORD& record : records) {
            if (record.rdFunction != function) continue;
            std::vector<int>& each = found.emplace_back();
            for (std::size_t i = 0; i < words; ++i) each.push_back(record.Signed(i));
        }
        return found;
    }
};

TEST(ShapePlayer, MapsTheRecordsOfTextFiguresFontsPensAndBlits) {
    // From a frame at (10, 20) of 100 by 50 into (5, 7)-(205, 207): x doubles, y quadruples. Records hold their
    // arguments last to first.
    const Bytes metafile = Record([](HDC dc) {
        SetWindowOrg(dc, 10, 20);
        SetWindowExt(dc, 100, 50);
        TextOut(dc, 20, 30, std::string_view("Ab"));
        const RECT clip{10, 20, 60, 45};
        ExtTextOut(dc, 15, 25, ETO_CLIPPED, &clip, std::string_view("Cd"));
        ExtTextOut(dc, 15, 25, 0, nullptr, std::string_view("Ef"));
        DrawText(dc, std::string_view("Gh"), RECT{20, 25, 70, 45}, DT_CENTER);
        RoundRect(dc, {10, 20, 70, 30}, {1, 1});
        RoundRect(dc, {10, 20, 40, 45}, {90, 90});
        Arc(dc, {10, 20, 60, 45}, {20, 30}, {60, 20});
        Chord(dc, {20, 25, 70, 45}, {30, 35}, {70, 25});
        Pie(dc, {10, 20, 60, 45}, {60, 45}, {10, 30});
        PatBlt(dc, 20, 30, 10, 5, PATCOPY);
        SetPixel(dc, 20, 30, kRed);
        FloodFill(dc, 30, 25, kBlue);
        LOGFONT font{10, 3};
        font.lfFaceName = "Arial";
        const ScopedSelect made(dc, CreateFontIndirect(font));
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 5, kRed));
    });
    const RECT target{5, 7, 205, 207};
    const Replayed played(metafile, ShapeDrawFlag::ScalePens, target);
    using Words = std::vector<std::vector<int>>;
    // Text comes out as EXTTEXTOUT: y, x, length, options, [clip,] characters. Drawn text starts where its centring
    // in (25, 27)-(125, 107) puts it.
    const Words texts = played.Of(META_EXTTEXTOUT, 8);
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0], (std::vector{47, 25, 2, 0, 'A' | 'b' << 8, 0, 0, 0}));
    EXPECT_EQ(texts[1], (std::vector{27, 15, 2, int(ETO_CLIPPED), 5, 7, 105, 107}));
    EXPECT_EQ(texts[2], (std::vector{27, 15, 2, 0, 'E' | 'f' << 8, 0, 0, 0}));
    EXPECT_EQ(texts[3][0], 27);
    EXPECT_GT(texts[3][1], 25);
    EXPECT_LT(texts[3][1], 75);
    // 120 by 40: corners of 13; 60 by 100: corners of 20.
    EXPECT_EQ(played.Of(META_ROUNDRECT, 6), (Words{{13, 13, 47, 125, 7, 5}, {20, 20, 107, 65, 7, 5}}));
    EXPECT_EQ(played.Of(META_ARC, 8), (Words{{7, 105, 47, 25, 107, 105, 7, 5}}));
    EXPECT_EQ(played.Of(META_CHORD, 8), (Words{{27, 125, 67, 45, 107, 125, 27, 25}}));
    EXPECT_EQ(played.Of(META_PIE, 8), (Words{{47, 5, 107, 105, 107, 105, 7, 5}}));
    EXPECT_EQ(played.Of(META_PATBLT, 6), (Words{{int(PATCOPY & 0xFFFF), int(PATCOPY >> 16), 20, 20, 47, 25}}));
    EXPECT_EQ(played.Of(META_SETPIXEL, 4), (Words{{0xFF, 0, 47, 25}}));
    EXPECT_EQ(played.Of(META_FLOODFILL, 4), (Words{{0, 0xFF, 27, 45}}));
    // The player's own objects come first; the context's defaults follow when it is put back.
    EXPECT_EQ(played.Of(META_CREATEFONTINDIRECT, 2).front(), (std::vector{40, 6}));
    EXPECT_EQ(played.Of(META_CREATEPENINDIRECT, 2).front(), (std::vector{PS_SOLID, 10}));

    const Replayed plain(metafile, ShapeDrawFlag::NoText, target);
    EXPECT_TRUE(plain.Of(META_EXTTEXTOUT, 1).empty());
    EXPECT_EQ(std::ranges::count(plain.Of(META_CREATEFONTINDIRECT, 2), std::vector{40, 6}), 0);
    EXPECT_EQ(plain.Of(META_CREATEPENINDIRECT, 2).front(), (std::vector{PS_SOLID, 0}));
}

TEST(ShapePlayer, MapsTheRecordsOfLinesPolygonsObjectsAndPictures) {
    // The frame and the target as above: x doubles from 10 to 5, y quadruples from 20 to 7.
    const Bytes dib = HandmadeDib(40, 24, 0, {}, {0, 0, 255, 255, 0, 0});
    LOGFONT font{10, 3, 0, 0, 700, true, false, true};
    font.lfFaceName = "Arial";
    const Bytes metafile = Record([&](HDC dc) {
        SetWindowOrg(dc, 10, 20);
        SetWindowExt(dc, 100, 50);
        MoveTo(dc, 20, 30);
        LineTo(dc, 60, 45);
        Polyline(dc, std::array{POINT{10, 20}, POINT{60, 45}, POINT{35, 30}});
        Polygon(dc, std::array{POINT{10, 20}, POINT{60, 20}, POINT{35, 45}});
        PolyPolygon(dc, std::array{POINT{10, 20}, POINT{20, 20}, POINT{15, 25}}, std::array{3});
        Rectangle(dc, 10, 20, 60, 45);
        Ellipse(dc, 20, 25, 60, 45);
        Chord(dc, {10, 20, 60, 45}, {20, 30}, {60, 20});
        Pie(dc, {10, 20, 60, 45}, {20, 30}, {60, 20});
        StretchDIBits(dc, 20, 30, 10, 5, 0, 0, 2, 1, dib);
        SetDIBitsToDevice(dc, 20, 30, 2, 1, 0, 0, dib);
        const ScopedSelect hatch(dc, CreateHatchBrush(HS_CROSS, RGB(1, 2, 3)));
        const ScopedSelect pen(dc, CreatePen(PS_DASH, 0, RGB(4, 5, 6)));
        const ScopedSelect made(dc, CreateFontIndirect(font));
    });
    const RECT target{5, 7, 205, 207};
    const Replayed played(metafile, {}, target);
    using Words = std::vector<std::vector<int>>;
    EXPECT_EQ(played.Of(META_MOVETO, 2).front(), (std::vector{47, 25}));
    // A line is drawn as a polyline of its two ends.
    EXPECT_EQ(played.Of(META_POLYLINE, 7), (Words{{2, 25, 47, 105, 107, 0, 0}, {3, 5, 7, 105, 107, 55, 47}}));
    EXPECT_EQ(played.Of(META_POLYGON, 9),
              (Words{{3, 5, 7, 105, 7, 55, 107, 0, 0}, {4, 5, 7, 105, 7, 105, 107, 5, 107}}));
    EXPECT_EQ(played.Of(META_POLYPOLYGON, 8), (Words{{1, 3, 5, 7, 25, 7, 15, 27}}));
    EXPECT_EQ(played.Of(META_ELLIPSE, 4), (Words{{107, 105, 27, 25}}));
    EXPECT_EQ(played.Of(META_CHORD, 8), (Words{{7, 105, 47, 25, 107, 105, 7, 5}}));
    EXPECT_EQ(played.Of(META_PIE, 8), (Words{{7, 105, 47, 25, 107, 105, 7, 5}}));
    // A picture: its source as recorded, its place mapped and its size scaled; set pixel for pixel, only placed.
    EXPECT_EQ(played.Of(META_STRETCHDIB, 11), (Words{{0x0020, 0x00CC, 0, 1, 2, 0, 0, 20, 20, 47, 25}}));
    const Words set = played.Of(META_SETDIBTODEV, 9);
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(std::vector(set[0].begin() + 3, set[0].end()), (std::vector{0, 0, 1, 2, 47, 25}));
    EXPECT_EQ(played.Of(META_CREATEBRUSHINDIRECT, 4).front(), (std::vector{BS_HATCHED, 0x0201, 3, HS_CROSS}));
    EXPECT_EQ(played.Of(META_CREATEPENINDIRECT, 5).front(), (std::vector{PS_DASH, 0, 0, 0x0504, 6}));
    // All of a font as recorded, but its height and width.
    const auto fontWords = [](const std::vector<METARECORD>& records, std::size_t& found) {
        std::vector<int> words;
        for (const METARECORD& record : records)
            if (record.rdFunction == META_CREATEFONTINDIRECT && words.empty())
                for (std::size_t i = 0; i < record.WordCount(); ++i) words.push_back(record.Signed(i));
        found = words.size();
        return words;
    };
    std::size_t ownSize = 0, playedSize = 0;
    std::vector<int> own = fontWords(ParseMetaFile(metafile)->records, ownSize);
    const std::vector<int> shown = fontWords(played.records, playedSize);
    ASSERT_GE(ownSize, 9U);
    own[0] = 40;
    own[1] = 6;
    EXPECT_EQ(shown, own);

    // Substituted, a stretched picture is a rectangle in the context's pen and brush; one set pixel for pixel stays.
    const Replayed substituted(metafile, ShapeDrawFlag::Substitute, target);
    EXPECT_TRUE(substituted.Of(META_STRETCHDIB, 1).empty());
    EXPECT_EQ(substituted.Of(META_RECTANGLE, 4), (Words{{67, 45, 47, 25}}));
    EXPECT_EQ(substituted.Of(META_SETDIBTODEV, 1).size(), 1U);
    const Replayed withoutPictures(metafile, ShapeDrawFlag::NoBitmaps, target);
    EXPECT_TRUE(withoutPictures.Of(META_STRETCHDIB, 1).empty());
    EXPECT_TRUE(withoutPictures.Of(META_SETDIBTODEV, 1).empty());
}

TEST(ShapePlayer, ASheenGivesLaterFillsTheHueOfTheContextsBrushAtTheirOwnDistanceFromWhite) {
    // L' = (L - L1) x (64 - Le) / (64 - L1) + Le, with L1 the first fill's lightness and Le the context brush's;
    // then the context brush's hue at the later fill's saturation and at L'.
    constexpr COLORREF kOrange = RGB(200, 100, 50), kNavy = RGB(0, 0, 200);
    using enum ShapeDrawFlag;
    const struct {
        COLORREF entry, first, second;
        ShapeDrawFlags flags;
        ColorMode mode;
        COLORREF shown;
    } cases[] = {
        // L1 32, L 25, S 100, Le 31: (25 - 32) x 33 / 32 + 31 = -7 + 31 = 24, truncated towards 0.
        {kOrange, RGB(128, 128, 128), kNavy, {Substitute, Sheen}, ColorMode::Color, RGB(191, 64, 0)},
        {kOrange, RGB(128, 128, 128), kNavy, {Substitute, Sheen, FirstFillOnly}, ColorMode::Color, RGB(191, 64, 0)},
        // A white first fill leaves no room above it: the later fill keeps its own lightness, 25.
        {kOrange, kWhite, kNavy, {Substitute, Sheen}, ColorMode::Color, RGB(199, 66, 0)},
        // L1 15, L 44, S 94, Le 26: 29 x 38 / 49 + 26 = 48.
        {RGB(10, 200, 90),
         RGB(60, 60, 60),
         RGB(250, 240, 100),
         {Substitute, Sheen},
         ColorMode::Color,
         RGB(131, 250, 181)},
        {kOrange, RGB(128, 128, 128), kNavy, {Substitute, Sheen}, ColorMode::BlackWhite, kWhite},
        // Without substitution there is no sheen: the metafile's own colours.
        {kOrange, RGB(128, 128, 128), kNavy, Sheen, ColorMode::Color, kNavy},
    };
    for (const auto& each : cases) {
        const ScopedValue mode(gDrawColorMode, each.mode);
        const Canvas canvas;
        const ScopedSelect brush(canvas.dc, CreateSolidBrush(each.entry));
        DrawShapeMetafile(canvas.dc, TwoFills(each.first, each.second), each.flags, kCanvas);
        EXPECT_EQ(canvas.Fills().second, each.shown) << each.second << " " << each.flags.ToBits();
    }

    // The short brush record keeps the saturation of the context's brush, 60: L' 24 as in the first case.
    const Bytes shortRecord = Handmade({{META_CREATEBRUSHINDIRECT, BS_SOLID, 0x8080, 0x80, 0},
                                        {META_SELECTOBJECT, 0},
                                        {META_RECTANGLE, 100, 100, 0, 0},
                                        {META_DELETEOBJECT, 0},
                                        {META_CREATEBRUSH, 0, 200},
                                        {META_SELECTOBJECT, 0},
                                        {META_RECTANGLE, 70, 70, 30, 30}});
    const Canvas canvas;
    const ScopedSelect brush(canvas.dc, CreateSolidBrush(kOrange));
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, shortRecord, {Substitute, Sheen}, kCanvas), PlayResult::Played);
    EXPECT_EQ(canvas.Fills(), std::pair(kOrange, RGB(152, 76, 38)));
}

TEST(ShapePlayer, SubstitutionTextAndBitmapsEachLeaveOutTheirOwnModes) {
    using enum ShapeDrawFlag;
    const ShapeDrawFlags none{};
    const struct {
        std::vector<int> record;
        std::vector<int> put; ///< What the context is given, when it is.
        ShapeDrawFlags flags;
        bool applied;
    } cases[] = {
        {{META_SETBKCOLOR, 0x0201, 3}, {0x0201, 3}, none, true},
        {{META_SETBKCOLOR, 0x0201, 3}, {0x0201, 3}, Substitute, false},
        {{META_SETBKMODE, TRANSPARENT}, {TRANSPARENT}, none, true},
        {{META_SETBKMODE, TRANSPARENT}, {TRANSPARENT}, Substitute, false},
        {{META_SETROP2, R2_NOT}, {R2_NOT}, NoText, true},
        {{META_SETROP2, R2_NOT}, {R2_NOT}, Substitute, false},
        {{META_SETPOLYFILLMODE, WINDING}, {WINDING}, {Substitute, NoText, NoBitmaps}, true},
        {{META_SETTEXTALIGN, int(TA_BOTTOM)}, {int(TA_BOTTOM)}, Substitute, true},
        {{META_SETTEXTALIGN, int(TA_BOTTOM)}, {int(TA_BOTTOM)}, NoText, false},
        {{META_SETTEXTCHAREXTRA, 3}, {3}, {Substitute, NoBitmaps}, true},
        {{META_SETTEXTCHAREXTRA, 3}, {3}, NoText, false},
        {{META_SETTEXTCOLOR, 0x0504, 6}, {0x0504, 6}, Substitute, true},
        {{META_SETTEXTCOLOR, 0x0504, 6}, {0x0504, 6}, NoText, true},
        {{META_SETTEXTCOLOR, 0x0504, 6}, {0x0504, 6}, {Substitute, NoText}, false},
        // Whatever the record asks, pictures are stretched colour on colour.
        {{META_SETSTRETCHBLTMODE, 4}, {COLORONCOLOR}, Substitute, true},
        {{META_SETSTRETCHBLTMODE, 4}, {4}, none, false},
        {{META_SETSTRETCHBLTMODE, 4}, {COLORONCOLOR}, NoBitmaps, false},
        {{META_SETMAPMODE, MM_TEXT}, {MM_TEXT}, none, false},
    };
    for (const auto& each : cases) {
        const Replayed played(Handmade({each.record}), each.flags, kCanvas);
        const auto given = played.Of(WORD(each.record[0]), each.put.size());
        EXPECT_EQ(std::ranges::count(given, each.put), each.applied ? 1 : 0)
            << each.record[0] << " " << each.flags.ToBits();
    }
}

TEST(ShapePlayer, DecodesNoMoreBitmapsInRunsInOnePlayThanOneBitmapMayHave) {
    // Two red bitmaps of 4096 x 4096 pixels in runs, each as many as a play decodes of bitmaps in runs, on the top left
    // and the top right: the second is left out. A green one stored plain below holds all its bits and is drawn.
    const Bytes runs = test::RunLengthDibAtTheCap();
    const MemoryDC plain(HDC{}, 4, 4);
    FillSolidRect(plain, {0, 0, 4, 4}, kGreen);
    const Bytes green = GetDIBits(plain.Bitmap(), 24);
    const Bytes metafile = Record([&](HDC dc) {
        SetWindowExt(dc, 100, 100);
        StretchDIBits(dc, 0, 0, 50, 50, 0, 0, 4096, 4096, runs);
        StretchDIBits(dc, 50, 0, 50, 50, 0, 0, 4096, 4096, runs);
        StretchDIBits(dc, 0, 50, 100, 50, 0, 0, 4, 4, green);
    });
    const Canvas canvas;
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, metafile, {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(GetPixel(canvas.dc, 25, 25), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 75, 25), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc, 50, 75), kGreen);
}

TEST(ShapePlayer, MakesNoPatternOfMoreBitmapsInRunsInOnePlayThanOneBitmapMayHave) {
    // A red pattern in runs of 4096 x 4096 pixels fills the top left; after a white brush, a second such pattern is not
    // made, and the top right is filled with the white brush.
    Bytes records;
    const auto record = [&](WORD function, std::initializer_list<WORD> parameters, ByteView tail = {}) {
        ByteWriter(records).U32(DWORD(3 + parameters.size() + (tail.size() + 1) / 2)).U16(function);
        for (const WORD parameter : parameters) ByteWriter(records).U16(parameter);
        ByteWriter(records).Append(tail);
        if (tail.size() % 2) ByteWriter(records).U8(0);
    };
    const Bytes runs = test::RunLengthDibAtTheCap();
    constexpr WORD kRgbColours = 0;
    record(META_SETWINDOWEXT, {100, 100});
    record(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, kRgbColours}, runs);
    record(META_SELECTOBJECT, {0});
    record(META_RECTANGLE, {50, 50, 0, 0});
    record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0xFFFF, 0x00FF, 0});
    record(META_SELECTOBJECT, {1});
    record(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, kRgbColours}, runs);
    record(META_SELECTOBJECT, {2});
    record(META_RECTANGLE, {50, 100, 0, 50});
    record(0, {});
    Bytes metafile;
    ByteWriter(metafile).U16(1).U16(9).U16(0x300).U32(DWORD(9 + records.size() / 2)).U16(3);
    ByteWriter(metafile).U32(DWORD(records.size() / 2)).U16(0).Append(records);

    const Canvas canvas;
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, metafile, {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(GetPixel(canvas.dc, 25, 25), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 75, 25), RGB(255, 255, 255));
}

TEST(ShapePlayer, CountsAPatternInRunsAsABrushWhetherOrNotItIsMade) {
    // Two patterns of 4096 x 4096 pixels in runs are the first and second brushes, so the blue brush after them is the
    // third, whose attribute is none: substituted, the square keeps the context's red brush. Were a pattern beyond what
    // one play decodes not counted, the blue brush would be the second and take the green of the first attribute.
    const Bytes runs = test::RunLengthDibAtTheCap();
    constexpr WORD kRgbColours = 0;
    test::MetafileRecords records;
    records.Add(META_SETWINDOWEXT, {100, 100})
        .Add(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, kRgbColours}, runs)
        .Add(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, kRgbColours}, runs)
        .Add(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x0000, 0x00FF, 0})
        .Add(META_SELECTOBJECT, {2})
        .Add(META_RECTANGLE, {100, 100, 0, 0});
    Bytes metafile = records.Finish();
    constexpr std::size_t kObjectCount = 10;
    metafile[kObjectCount] = 3;

    const OwnedBrush second(CreateSolidBrush(kGreen));
    const ShapeAttributeBlock attributes{second};
    const Canvas canvas;
    const ScopedSelect brush(canvas.dc, CreateSolidBrush(kRed));
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, metafile, ShapeDrawFlag::Substitute, kCanvas, {}, &attributes),
              PlayResult::Played);
    EXPECT_EQ(GetPixel(canvas.dc, 50, 50), kRed);
}

TEST(ShapePlayer, PutsBackEveryModeThatTheMetafileChanged) {
    const OwnedBitmap bitmap(CreateBitmap(100, 100, 1, 24));
    const MemoryDC dc(bitmap);
    SetBkColor(dc, RGB(9, 9, 9));
    SetTextColor(dc, RGB(8, 8, 8));
    SetBkMode(dc, TRANSPARENT);
    SetPolyFillMode(dc, WINDING);
    SetROP2(dc, R2_XORPEN);
    SetStretchBltMode(dc, BLACKONWHITE);
    SetTextCharacterExtra(dc, 2);
    SetTextAlign(dc, TA_BOTTOM);
    MoveTo(dc, 7, 8);
    const Bytes metafile = Handmade({{META_SETBKCOLOR, 1, 0},
                                     {META_SETTEXTCOLOR, 2, 0},
                                     {META_SETBKMODE, OPAQUE},
                                     {META_SETPOLYFILLMODE, ALTERNATE},
                                     {META_SETROP2, R2_NOT},
                                     {META_SETSTRETCHBLTMODE, COLORONCOLOR},
                                     {META_SETTEXTCHAREXTRA, 5},
                                     {META_SETTEXTALIGN, int(TA_RIGHT)},
                                     {META_MOVETO, 60, 50},
                                     {META_LINETO, 70, 50}});
    EXPECT_EQ(DrawShapeMetafile(dc, metafile, {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(GetBkColor(dc), RGB(9, 9, 9));
    EXPECT_EQ(GetTextColor(dc), RGB(8, 8, 8));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetPolyFillMode(dc), WINDING);
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
    EXPECT_EQ(GetTextCharacterExtra(dc), 2);
    EXPECT_EQ(GetTextAlign(dc), TA_BOTTOM);
    EXPECT_EQ(GetCurrentPosition(dc), (POINT{7, 8}));

    // A saved state is put back by the metafile itself, and the context's own at the end.
    const Replayed played(
        Handmade({{META_SETBKCOLOR, 1, 0}, {META_SAVEDC}, {META_SETBKCOLOR, 2, 0}, {META_RESTOREDC, -1}}), {}, kCanvas);
    const auto colors = played.Of(META_SETBKCOLOR, 1);
    ASSERT_EQ(colors.size(), 4U);
    EXPECT_EQ((std::vector{colors[0][0], colors[1][0], colors[2][0]}), (std::vector{1, 2, 1}));
}

TEST(ShapePlayer, ADeletedBrushOrPenGivesWayToTheContextsOwn) {
    // The metafile's red brush and pen are current when it deletes them; what follows is drawn with the context's.
    const Bytes metafile = Handmade({{META_CREATEBRUSHINDIRECT, BS_SOLID, 0xFF, 0, 0},
                                     {META_SELECTOBJECT, 0},
                                     {META_DELETEOBJECT, 0},
                                     {META_CREATEPENINDIRECT, PS_SOLID, 9, 0, 0xFF, 0},
                                     {META_SELECTOBJECT, 0},
                                     {META_DELETEOBJECT, 0},
                                     {META_RECTANGLE, 90, 90, 10, 10}});
    const Canvas canvas;
    const ScopedSelect brush(canvas.dc, CreateSolidBrush(kGreen));
    const int handles = CountGraphicsHandles();
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, metafile, {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(GetPixel(canvas.dc, 50, 50), kGreen);
    EXPECT_EQ(GetPixel(canvas.dc, 10, 50), kBlack) << "a thin black edge";
    EXPECT_EQ(GetPixel(canvas.dc, 12, 50), kGreen);
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(ShapePlayer, StopsAtADamagedOrUnknownRecord) {
    const std::vector<int> brush{META_CREATEBRUSHINDIRECT, BS_SOLID, 0, 0, 0};
    const std::vector<std::vector<std::vector<int>>> damaged = {
        {{META_EXTFLOODFILL, 0, 0, 0, 0, 0}},
        {{META_POLYGON, 30000, 1, 1}},
        {{META_POLYPOLYGON, 2, 1, 500, 1, 1}},
        {{META_RECTANGLE, 1}},
        {{META_TEXTOUT, 200, 0, 0}},
        {{META_SELECTOBJECT, 7}},
        {{META_DELETEOBJECT, 7}},
        {{META_SELECTOBJECT, 1}}, // the one slot is 0
        {{META_DELETEOBJECT, 1}},
        {{META_SCALEWINDOWEXT, 0, 1, 0, 1}},
        {{META_SCALEWINDOWEXT, 0, 1, 1, 1}}, // a denominator of 0 on one axis alone
        {{META_SCALEWINDOWEXT, 1, 1, 0, 1}},
        {{META_STRETCHDIB, 0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0, 40, 0}},
        {brush, brush},
    };
    const Canvas canvas;
    const int handles = CountGraphicsHandles();
    for (const auto& records : damaged)
        EXPECT_EQ(DrawShapeMetafile(canvas.dc, Handmade(records), {}, kCanvas), PlayResult::BadRecord) << records[0][0];
    EXPECT_EQ(DrawShapeMetafile(canvas.dc, Handmade({{META_RESTOREDC, -1}, brush}), {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(ShapePlayer, ScalingTheWindowExtentTakesEachAxisByItsOwnNumeratorAndDenominator) {
    // The record holds y's denominator and numerator, then x's: from 100 x 100 the extent becomes 100 x 6 / 2 = 300
    // wide and 100 x 1 / 4 = 25 high, so the rectangle (0, 0)-(150, 25) maps onto the left half of the whole target.
    const Bytes metafile =
        Handmade({{META_SETWINDOWEXT, 100, 100}, {META_SCALEWINDOWEXT, 4, 1, 2, 6}, {META_RECTANGLE, 25, 150, 0, 0}});
    EXPECT_EQ(Collect(metafile, {0, 0, 300, 200}), (std::vector<POINT>{{0, 0}, {150, 0}, {150, 200}, {0, 200}}));
}

TEST(ShapePlayer, SurvivesAnyChangedByte) {
    const Bytes sound = TwoFills(kRed, kBlue);
    const Canvas canvas;
    const int handles = CountGraphicsHandles();
    for (size_t at = 0; at < sound.size(); ++at) {
        for (const BYTE value : {0x00, 0x7F, 0xFF}) {
            Bytes changed = sound;
            changed[at] = value;
            DrawShapeMetafile(canvas.dc, changed, ShapeDrawFlag::ScalePens, kCanvas);
            FitMetafileToDrawing(changed);
        }
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(MetafileStorage, BothRecordFormsAreReadBackButOnlyTheLongOneTakes64KB) {
    const Bytes small = TwoFills(kRed, kBlue), large(0x10000, 7);
    const ScopedStream stream(StreamOpenMemory());
    ASSERT_TRUE(WriteChartMetafile(stream, small));
    EXPECT_FALSE(WriteChartMetafile(stream, large));
    ASSERT_TRUE(WriteShapeMetafile(stream, large));
    StreamSeek(stream, 0);
    EXPECT_EQ(ReadShapeMetafile(stream), small);
    EXPECT_EQ(ReadShapeMetafile(stream), large);
    EXPECT_FALSE(ReadShapeMetafile(stream));
    // The short record holds up to 65535 bytes.
    const ScopedStream longest(StreamOpenMemory());
    EXPECT_TRUE(WriteChartMetafile(longest, Bytes(0xFFFF, 7)));

    // As another writer lays them out: tag, 16-bit length (32-bit for 74), the bytes.
    using namespace test;
    const StoredBytes bytes = Raw({1, 2, 3, 4, 5, 6});
    const struct {
        const char* stored;
        StoredBytes file;
        std::optional<Bytes> read;
    } cases[] = {
        {"size and short record", Joined({Raw({38, 4, 0}), U32(6), Raw({39, 6, 0}), bytes}), Bytes{1, 2, 3, 4, 5, 6}},
        {"size and long record", Joined({Raw({38, 4, 0}), U32(6), Raw({74}), U32(6), bytes}), Bytes{1, 2, 3, 4, 5, 6}},
        {"more bytes than the size", Joined({Raw({38, 4, 0}), U32(5), Raw({39, 6, 0}), bytes}), std::nullopt},
        {"no size", Joined({Raw({39, 6, 0}), bytes}), std::nullopt},
        {"a size of 0", Joined({Raw({38, 4, 0}), U32(0), Raw({39, 0, 0})}), std::nullopt},
    };
    for (const auto& each : cases) {
        const ScopedStream file(StreamOpenMemory(ByteView(each.file)));
        EXPECT_EQ(ReadShapeMetafile(file), each.read) << each.stored;
    }
    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteChartMetafile(written, Bytes{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(WriteShapeMetafile(written, Bytes{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(WriteShapeMetafile(written, {}));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), Joined({cases[0].file, cases[1].file})));
}

TEST(MetafileBounds, FittingKeepsAMirroredAxisMirrored) {
    Bytes metafile = Record([](HDC dc) {
        SetWindowOrg(dc, 0, 0);
        SetWindowExt(dc, -500, 300);
        Rectangle(dc, 100, 50, 300, 150);
    });
    int width = 1000, height = -600;
    EXPECT_EQ(FitMetafileToDrawing(metafile, kNoBounds, &width, &height), (RECT{100, 50, 300, 150}));
    EXPECT_EQ(std::pair(width, height), std::pair(400, -200));
    EXPECT_EQ(Collect(metafile, kCanvas), (std::vector<POINT>{{100, 0}, {0, 0}, {0, 100}, {100, 100}}));
}

TEST(MetafileBounds, FittingTurnsTheOriginToTheSideThatEachMirroredAxisStartsFrom) {
    // The drawing covers (100, 50)-(300, 150). The rewritten frame maps it onto the whole target, the right way up or
    // mirrored as the old extent was; the picture's extents shrink with the frame and keep their signs.
    const struct {
        SIZE extent;
        std::vector<POINT> corners;
        POINT pictureExtent;
    } cases[] = {
        {{500, 300}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {400, -200}},
        {{-500, 300}, {{100, 0}, {0, 0}, {0, 100}, {100, 100}}, {400, -200}},
        {{500, -300}, {{0, 100}, {100, 100}, {100, 0}, {0, 0}}, {400, -200}},
    };
    for (const auto& each : cases) {
        Bytes metafile = Record([&](HDC dc) {
            SetWindowOrg(dc, 7, 9);
            SetWindowExt(dc, each.extent.cx, each.extent.cy);
            Rectangle(dc, 100, 50, 300, 150);
        });
        int width = 1000, height = -600; // |1000 x 200 / 500| and |-600 x 100 / 300|
        EXPECT_EQ(FitMetafileToDrawing(metafile, kNoBounds, &width, &height), (RECT{100, 50, 300, 150}));
        EXPECT_EQ((POINT{width, height}), each.pictureExtent) << each.extent.cx << ", " << each.extent.cy;
        EXPECT_EQ(Collect(metafile, kCanvas), each.corners) << each.extent.cx << ", " << each.extent.cy;
    }
}

TEST(MetafileBounds, MeasureTheBoxesOfFiguresTheLastPixelOfBlitsAndEveryPoint) {
    const struct {
        const char* drawing;
        Bytes metafile;
        RECT start, bounds;
    } cases[] = {
        {"a blit", Record([](HDC dc) { PatBlt(dc, 10, 20, 30, 40, PATCOPY); }), kNoBounds, {10, 20, 39, 59}},
        {"an arc's box, not its ends",
         Record([](HDC dc) {
             Arc(dc, {5, 6, 50, 60}, {900, 900}, {-900, -900});
         }),
         kNoBounds,
         {5, 6, 50, 60}},
        {"lines and polygons",
         Record([](HDC dc) {
             MoveTo(dc, -5, 7);
             LineTo(dc, 3, 70);
             PolyPolygon(dc, std::array{POINT{0, 0}, POINT{90, 1}, POINT{9, 9}}, std::array{3});
         }),
         kNoBounds,
         {-5, 0, 90, 70}},
        {"beyond a starting rectangle",
         Record([](HDC dc) { Ellipse(dc, 10, 20, 110, 70); }),
         {0, 0, 400, 30},
         {0, 0, 400, 70}},
    };
    for (auto each : cases) {
        EXPECT_EQ(FitMetafileToDrawing(each.metafile, each.start), each.bounds) << each.drawing;
        const Bytes fitted = each.metafile;
        EXPECT_EQ(FitMetafileToDrawing(each.metafile, each.start), each.bounds) << each.drawing;
        EXPECT_EQ(each.metafile, fitted) << each.drawing << ": a metafile without a frame is left as it is";
    }
}

TEST(MetafileBounds, EveryKindOfBlitCoversItsTarget) {
    // Each puts (10, 20) 30 wide and 40 high: the copies by their source context's word or by the bitmap they carry.
    const Bytes dib = HandmadeDib(40, 24, 0, {}, {0, 0, 255, 255, 0, 0});
    std::vector<int> dibWords;
    for (std::size_t i = 0; i + 1 < dib.size(); i += 2) dibWords.push_back(dib[i] | dib[i + 1] << 8);
    const auto with = [](std::vector<int> words, const std::vector<int>& more) {
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    const int low = int(SRCCOPY & 0xFFFF), high = int(SRCCOPY >> 16);
    const std::vector<std::vector<int>> blits{
        {META_BITBLT, low, high, 0, 0, 0, 40, 30, 20, 10},
        {META_STRETCHBLT, low, high, 1, 2, 0, 0, 0, 40, 30, 20, 10},
        with({META_DIBBITBLT, low, high, 0, 0, 40, 30, 20, 10}, dibWords),
        with({META_DIBSTRETCHBLT, low, high, 1, 2, 0, 0, 40, 30, 20, 10}, dibWords),
        with({META_STRETCHDIB, low, high, 0, 1, 2, 0, 0, 40, 30, 20, 10}, dibWords),
    };
    for (const auto& blit : blits) {
        Bytes metafile = Handmade({blit});
        EXPECT_TRUE(MetafileHasBitmaps(metafile).hasBitmaps) << blit[0];
        EXPECT_EQ(FitMetafileToDrawing(metafile), (RECT{10, 20, 39, 59})) << blit[0];
    }
}

TEST(MetafileBounds, TheBoxOfAPlaceableBlockAndWhatItHolds) {
    using namespace test;
    const auto placeable = [](int left, int top, int right, int bottom) {
        const StoredBytes header =
            RecordBytes(22, {{0, Raw({0xD7, 0xCD, 0xC6, 0x9A})}, {6, Words(left, top, right, bottom)}});
        return Joined({header, Record([](HDC dc) { Rectangle(dc, 0, 0, 5, 5); })});
    };
    EXPECT_EQ(GetMetafileBoxSize(placeable(100, 100, 100, 300)), (POINT{1, 200}));
    EXPECT_EQ(GetMetafileBoxSize(placeable(300, 50, 100, 10)), (POINT{200, 40}));
    EXPECT_EQ(GetMetafileBoxSize(TwoFills(kRed, kBlue)), (POINT{1, 1}));

    Bytes blit = Record([](HDC dc) { PatBlt(dc, 0, 0, 5, 5, BLACKNESS); });
    const auto traits = [](ByteView metafile) {
        const MetafileTraits traits = MetafileHasBitmaps(metafile);
        return std::pair(traits.hasBitmaps, traits.placeable);
    };
    EXPECT_EQ(traits(blit), std::pair(true, false));
    EXPECT_EQ(traits(placeable(0, 0, 1, 1)), std::pair(false, true));
    AddPlaceableHeader(blit, {-30, 40});
    EXPECT_EQ(traits(blit), std::pair(true, true));
    EXPECT_EQ(GetMetafileBoxSize(blit), (POINT{30, 40}));
    EXPECT_EQ(ByteView(blit).first(4).size(), 4U);
    EXPECT_TRUE(SameBytes(ByteView(blit).subspan(6, 8), Words(0, 0, 30, 40)));
}

TEST(PictureExtent, ScalablePicturesTakeTheirSizeOrFallBackToTwoInches) {
    const struct {
        int mm, xExt, yExt;
        POINT size;
    } cases[] = {
        {MM_ANISOTROPIC, 2540, 1270, {320, 160}}, // hundredths of a millimetre
        {MM_ANISOTROPIC, 0, 1270, {640, 640}},    // no size at all
        {MM_ISOTROPIC, 10, 10, {20, 20}},         // too small to take hold of
        {MM_ANISOTROPIC, -200, -100, {640, 320}}, // only the proportions
        {MM_ISOTROPIC, -100, -300, {213, 640}},   // 100 x 640 / 300
        {MM_ANISOTROPIC, 635, 3810, {80, 480}},   // a quarter inch by an inch and a half
    };
    for (const auto& each : cases)
        EXPECT_EQ(MetafilePictExtentToChart({}, {each.mm, each.xExt, each.yExt}), each.size) << each.xExt;
}

TEST(MetafileBounds, TheFillOrderIsTestedOnlyWhenTheSettingAsks) {
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue), FillOrderTest::NewShape), std::nullopt);
    WriteSetting("CheckFillOrder", "1");
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue), FillOrderTest::PaletteFile), std::nullopt);
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue), FillOrderTest::NewShape), false);
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue, 5), FillOrderTest::NewShape), true);
    WriteSetting("CheckFillOrder", "2");
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue), FillOrderTest::NewShape), std::nullopt);
    EXPECT_EQ(TestFillOrder(TwoFills(kRed, kBlue, 5), FillOrderTest::PaletteFile), true);
    EXPECT_EQ(TestFillOrder({}, FillOrderTest::PaletteFile), std::nullopt);
    // A metafile of one fill has no second to cover anything.
    EXPECT_EQ(TestFillOrder(Record([](HDC dc) { Rectangle(dc, 0, 0, 9, 9); }), FillOrderTest::PaletteFile), false);
    // Nor does a second fill that covers no more than the first.
    EXPECT_EQ(TestFillOrder(Record([](HDC dc) { SetWindowExt(dc, 100, 100); }), FillOrderTest::PaletteFile), false);
}

TEST(Lightness, SplitsAColourIntoItsHueSaturationAndLightnessAndComposesItAgain) {
    const struct {
        COLORREF color;
        LightnessColor parts;
        COLORREF composed;
    } cases[] = {
        // s = 10 + 200, L = (210 x 64 + 255) / 510 = 26, S = (105 + 190 x 100) / 210 = 90.
        {RGB(10, 200, 90), {0, 255, 107, 90, 26}, RGB(10, 196, 88)},
        // L = (280 x 64 + 255) / 510 = 35 is above the middle: s = 510 - 280, S = (115 + 22000) / 230 = 96.
        {RGB(30, 60, 250), {0, 34, 255, 96, 35}, RGB(29, 58, 250)},
        {RGB(250, 240, 100), {255, 238, 0, 94, 44}, RGB(250, 240, 101)},
        {RGB(100, 50, 20), {255, 95, 0, 67, 15}, RGB(100, 50, 20)},
        // Greys: (r + 2) x 64 / 255.
        {RGB(60, 60, 60), {255, 255, 255, 100, 15}, RGB(60, 60, 60)},
        {RGB(191, 191, 191), {255, 255, 255, 100, 48}, RGB(191, 191, 191)},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(SplitColorLightness(each.color), each.parts) << each.color;
        EXPECT_EQ(MakeColorFromLightness(each.parts), each.composed) << each.color;
    }
}

TEST(Lightness, ShadesArePaletteRelativeOnlyWhilePaletteColoursAreInUseAndUnchanged) {
    for (const auto& [use, changed, dark] : {std::tuple{true, false, PALETTERGB(128, 0, 0)},
                                             {false, false, RGB(128, 0, 0)},
                                             {true, true, RGB(128, 0, 0)}}) {
        const ScopedValue palette(gPaletteState.usePaletteColors, use);
        const ScopedValue other(gPaletteState.changed, changed);
        EXPECT_EQ(ComputeEffectShades(kRed).dark, dark) << use << changed;
    }
}

TEST(Lightness, EffectShades) {
    const ScopedValue plain(gPaletteState.usePaletteColors, false);
    const COLORREF cases[][3] = {
        {kWhite, RGB(191, 191, 191), RGB(128, 128, 128)},
        {kBlack, RGB(191, 191, 191), RGB(128, 128, 128)},
        {RGB(128, 128, 128), RGB(191, 191, 191), RGB(64, 64, 64)},
        {kRed, RGB(255, 128, 128), RGB(128, 0, 0)},
        {RGB(200, 100, 50), RGB(230, 179, 153), RGB(102, 51, 26)},
        // L 26 rounds to 24: lightness 40 and 8.
        {RGB(10, 200, 90), RGB(73, 245, 145), RGB(3, 60, 27)},
        // L 35 rounds to 32: 48 and 16.
        {RGB(30, 60, 250), RGB(130, 147, 252), RGB(3, 19, 125)},
        // L 44 rounds to 48 and is held to 40: 56 and 24.
        {RGB(250, 240, 100), RGB(252, 248, 192), RGB(185, 174, 6)},
        // L 15 rounds to 16 and is held to 24: 40 and 8.
        {RGB(100, 50, 20), RGB(223, 143, 95), RGB(53, 27, 11)},
        // A grey of lightness 48 keeps its own shades, at 56 and 24; one of 15 takes the two standard greys.
        {RGB(191, 191, 191), RGB(223, 223, 223), RGB(96, 96, 96)},
        {RGB(60, 60, 60), RGB(191, 191, 191), RGB(128, 128, 128)},
    };
    for (const auto& [color, light, dark] : cases) {
        EXPECT_EQ(ComputeEffectShades(color).light, light) << color;
        EXPECT_EQ(ComputeEffectShades(color).dark, dark) << color;
    }
}

/// The layout of a block as the platform layer reads it; all zero for a block that is no sound bitmap.
DibLayout LayoutOf(ByteView dib) {
    return ReadDibLayout(dib).value_or(DibLayout{});
}

TEST(Dib, APictureKeepsItsColoursThroughAStreamAndAMetafile) {
    const Canvas source;
    DrawShapeMetafile(source.dc, TwoFills(RGB(1, 2, 3), RGB(250, 120, 7)), {}, kCanvas);
    EXPECT_EQ(LayoutOf(GetDIBits(source.bitmap, 8)).colorCount, 256);
    const Bytes dib = GetDIBits(source.bitmap, 24);
    EXPECT_EQ(dib.size() - LayoutOf(dib).bitsOffset, 100U * 300);

    const ScopedStream stream(StreamOpenMemory());
    ASSERT_TRUE(WriteDibToStream(stream, dib));
    const auto readBack = [&](size_t length) {
        StreamSeek(stream, 0);
        return ReadDibFromStream(stream, length);
    };
    EXPECT_EQ(readBack(kBitmapFileHeaderSize + dib.size()), dib);
    for (const size_t wrong : {size_t(3), dib.size(), size_t(0xFFFFFFFF)}) EXPECT_TRUE(readBack(wrong).empty());

    const Canvas target;
    EXPECT_EQ(DrawShapeMetafile(target.dc, DibToMetafile(dib), {}, kCanvas), PlayResult::Played);
    EXPECT_EQ(target.Fills(), source.Fills());
}

TEST(Dib, ItsPaletteHoldsTheColoursOfItsTableInOrder) {
    std::vector<COLORREF> colors{RGB(1, 2, 3), RGB(250, 120, 7), RGB(9, 200, 60)};
    colors.resize(16, RGB(4, 5, 6));
    const OwnedPalette palette(PaletteFromDib(HandmadeDib(40, 4, 0, colors, {0x01})));
    std::vector<COLORREF> entries;
    for (const PALETTEENTRY& entry : GetPaletteEntries(palette))
        entries.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    EXPECT_EQ(entries, colors);
    EXPECT_FALSE(PaletteFromDib(HandmadeDib(40, 24, 0, {}, {0, 0, 255, 255, 0, 0})));
}

TEST(Dib, TheBitsLieBehindTheHeaderAndTheColoursThatItReallyHas) {
    std::vector<COLORREF> sixteen(16, kGreen), twenty(20, kGreen);
    sixteen[1] = twenty[5] = kRed;
    twenty[19] = kBlue;
    const struct {
        const char* form;
        Bytes dib;
        int colors;
        size_t bitsAt;
    } cases[] = {
        {"small header, 4 bits", HandmadeDib(12, 4, 0, sixteen, {0x10}), 16, 12 + 16 * 3},
        {"8 bits, 20 colours in use", HandmadeDib(40, 8, 20, twenty, {5, 19}), 20, 40 + 20 * 4},
        {"16 bits", HandmadeDib(40, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), 0, 40},
        {"32 bits", HandmadeDib(40, 32, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0}), 0, 40},
        {"large header, 24 bits", HandmadeDib(124, 24, 0, {}, {0, 0, 255, 255, 0, 0}), 0, 124},
    };
    for (const auto& [form, dib, colors, bitsAt] : cases) {
        EXPECT_EQ(LayoutOf(dib).colorCount, colors) << form;
        EXPECT_EQ(LayoutOf(dib).bitsOffset, bitsAt) << form;
        const OwnedBitmap bitmap(CreateBitmap(2, 1, 1, 24));
        const MemoryDC dc(bitmap);
        EXPECT_TRUE(DrawDib(dc, dib, {0, 0, 2, 1})) << form;
        EXPECT_EQ(GetPixel(dc, 0, 0), kRed) << form;
        EXPECT_NE(GetPixel(dc, 1, 0), kRed) << form;
    }
}

TEST(Dib, OfAMonochromeBitmapHasTheFullHeaderAndTwoColours) {
    using namespace test;
    const StoredBytes header = RecordBytes(40, {
                                                   {0, U32(40)},   // header size
                                                   {4, U32(100)},  // width
                                                   {8, U32(50)},   // height
                                                   {12, U16(1)},   // planes
                                                   {14, U16(1)},   // bits per pixel
                                                   {20, U32(800)}, // image size: 16 bytes to a row
                                               });
    const Bytes dib = GetDIBits(OwnedBitmap(CreateBitmap(100, 50, 1, 1)), 1);
    ASSERT_GE(dib.size(), 40U);
    EXPECT_TRUE(SameBytes(ByteView(dib).first(40), header));
    EXPECT_EQ(LayoutOf(dib).colorCount, 2);
    EXPECT_EQ(dib.size() - LayoutOf(dib).bitsOffset, 800U);
}

TEST(Dib, IsStoredWholeBehindABitmapFileHeader) {
    using namespace test;
    // Two pixels in two colours under the small header, and two bytes of slack at the end of the block.
    const StoredBytes dib = Joined({
        RecordBytes(12,
                    {{0, U32(12)}, {4, Words(2, 1)}, {8, U16(1)}, {10, U16(1)}}), // size, width, height, planes, bits
        Raw({0, 0, 255, 255, 0, 0}), // blue, green and red of each colour: red, then blue
        Raw({0x40, 0, 0, 0}),        // the row: red, blue
        Raw({0xEE, 0xEE}),           // slack
    });
    // "BM", the size of the whole, two zero words, and where the bits lie from the start of this header.
    const StoredBytes stored = Joined({Raw({'B', 'M'}), U32(14 + 24), U32(0), U32(14 + 18), dib});
    EXPECT_EQ(std::tuple(GetDibWidth(dib), GetDibHeight(dib), LayoutOf(dib).colorCount), std::tuple(2, 1, 2));
    EXPECT_EQ(LayoutOf(dib).bitsOffset, 18U);

    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteDibToStream(written, dib));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), stored));
    EXPECT_TRUE(SameBytes(ReadDibFromStream(ScopedStream(StreamOpenMemory(ByteView(stored))), stored.size()), dib));

    StoredBytes notABitmap = stored;
    notABitmap[1] = 'N';
    EXPECT_TRUE(ReadDibFromStream(ScopedStream(StreamOpenMemory(ByteView(notABitmap))), stored.size()).empty());
}

TEST(Dib, OnlyPicturesInRunsTakeTheirPixelsOfWhatAChartDecodes) {
    // A chart decodes its pictures in runs to 2^24 pixels together: a second picture at that bound is not drawn. A
    // picture stored plain holds all its bits in the file and takes nothing, before or after, nor does an unsound one.
    const Bytes plain = HandmadeDib(40, 24, 0, {}, {0, 0, 255, 255, 0, 0, 0, 0});
    const Bytes runs = test::RunLengthDibAtTheCap();
    std::int64_t left = kLargestDecodedPixels;
    const std::vector<bool> taken{TakeDibPixels(plain, left), TakeDibPixels(runs, left), TakeDibPixels(plain, left),
                                  TakeDibPixels(Bytes{1, 2, 3}, left), TakeDibPixels(runs, left)};
    EXPECT_EQ(taken, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(left, 0);
}

} // namespace
} // namespace luma
