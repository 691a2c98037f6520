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
        {{META_SCALEWINDOWEXT, 0, 1, 0, 1}},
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

TEST(PictureExtent, ScalablePicturesTakeTheirSizeOrFallBackToTwoInches) {
    const struct {
        int mm, xExt, yExt;
        POINT size;
    } cases[] = {
        {MM_ANISOTROPIC, 2540, 1270, {320, 160}}, // hundredths of a millimetre
        {MM_ANISOTROPIC, 0, 1270, {640, 640}},    // no size at all
        {MM_ISOTROPIC, 10, 10, {20, 20}},         // too small to take hold of
        {MM_ANISOTROPIC, -200, -100, {640, 320}}, // only the proportions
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
}

TEST(Lightness, EffectShades) {
    const ScopedValue plain(gUsePaletteColors, false);
    const COLORREF cases[][3] = {
        {kWhite, RGB(191, 191, 191), RGB(128, 128, 128)},          {kBlack, RGB(191, 191, 191), RGB(128, 128, 128)},
        {RGB(128, 128, 128), RGB(191, 191, 191), RGB(64, 64, 64)}, {kRed, RGB(255, 128, 128), RGB(128, 0, 0)},
        {RGB(200, 100, 50), RGB(230, 179, 153), RGB(102, 51, 26)},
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

} // namespace
} // namespace luma
