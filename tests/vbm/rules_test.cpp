// The virtual bitmap library's rules on inputs that tell each pair apart: width from height, one plane from another,
// odd from even, and each entry of its tables.
#include "platform/graphics/graphics.h"
#include "platform/system/profile.h"
#include "vbm/bitmaps.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

namespace {

using namespace platform;
using namespace test;

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

Bytes LineBytes(HVBM bitmap, int y = 0) {
    Bytes line(VBMGETBITMAPCAPS(bitmap, VBM_LINEBYTES));
    VBMGETBANDBYTES(bitmap, y, 1, line.data(), unsigned(line.size()));
    return line;
}

std::vector<QorColor> TableOf(HVBM bitmap) {
    std::vector<QorColor> table(VBMGETBITMAPCAPS(bitmap, VBM_COLORS));
    VBMGETCOLORTABLE(bitmap, 0, unsigned(table.size()), table.data());
    return table;
}

/// A bitmap whose every pixel has a colour of its own: a grey of its own in one plane of 8 bits.
HVBM Numbered(int width, int height, int bits = 24, int planes = 1) {
    const HVBM bitmap = Make(width, height, planes, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grey = 5 + 30 * x + 4 * y;
            VBMSETPIXEL(bitmap, x, y,
                        bits == 8 && planes == 1 ? RGB(grey, grey, grey) : RGB(10 + 30 * x, 10 + 30 * y, 77));
        }
    return bitmap;
}

TEST(VirtualBitmap, EachFormatIsMeasuredByTheBandRule) {
    struct Case {
        int planes, bits, width, height;
        unsigned widthBytes, lineBytes, linesPerBand, bands, total, flags, key, colors;
    };
    // Bytes a plane's line: (bits x width + 15) / 16 x 2. A band: the whole image when it is under 32768 bytes, one
    // line when a line is over, else as many lines as fit 32768.
    const Case cases[] = {
        {4, 1, 17, 3000, 4, 16, 2048, 2, 65536, 0x0500, 0x401, 16},
        {1, 24, 11000, 3, 33000, 33000, 1, 3, 99000, 0x9000, 0x118, 0xFFFF},
        {1, 2, 9, 7, 4, 4, 7, 1, 28, 0x0300, 0x102, 4},
        {3, 1, 33, 2, 6, 18, 2, 1, 36, 0x3000, 0x301, 8},
        {1, 16, 5, 3, 10, 10, 3, 1, 30, 0x5000, 0x110, 0xFFFF},
        {8, 1, 100, 400, 14, 112, 292, 2, 65408, 0x0900, 0x801, 256}, // 32768 / 112 = 292 lines of 112
        {1, 1, 2048, 129, 256, 256, 128, 2, 65536, 0x0001, 0x101, 2}, // a band of exactly 32768 bytes
        {1, 4, 3, 5, 2, 2, 5, 1, 10, 0x0500, 0x104, 16},
        {1, 32, 3, 2, 12, 12, 2, 1, 24, 0x9000, 0x120, 0xFFFF},
        {3, 8, 3, 2, 4, 12, 2, 1, 24, 0x9000, 0x308, 0xFFFF},
        {2, 1, 7, 3, 2, 4, 3, 1, 12, 0x0300, 0x201, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planes << " x " << c.bits << ", " << c.width << " by " << c.height);
        const HVBM bitmap = VBMCREATE(c.width, c.height, BYTE(c.planes), BYTE(c.bits), 0x42);
        ASSERT_NE(bitmap, 0);
        const std::vector<unsigned> caps{0x42,
                                         unsigned(c.width),
                                         unsigned(c.height),
                                         unsigned(c.planes),
                                         unsigned(c.bits),
                                         c.total,
                                         c.flags,
                                         c.key,
                                         c.colors,
                                         c.bands,
                                         c.linesPerBand * c.lineBytes,
                                         c.linesPerBand,
                                         c.widthBytes,
                                         c.lineBytes};
        for (unsigned index = VBM_MEMFLAGS; index <= VBM_LINEBYTES; ++index)
            EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, index), caps[index - 1]) << index;
        EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, 0) | VBMGETBITMAPCAPS(bitmap, 15), 0u);
        VbmDefinition definition{};
        ASSERT_TRUE(VBMGETDEFINITION(bitmap, &definition));
        EXPECT_EQ(std::tuple(definition.vbmMemFlags, definition.vbmWidth, definition.vbmHeight,
                             definition.vbmWidthBytes, definition.vbmPlanes, definition.vbmBitsPixel,
                             DWORD(definition.vbmTotalBytes)),
                  std::tuple(0x42, c.width, c.height, c.widthBytes, c.planes, c.bits, c.total));
        const HVBM indirect = VBMCREATEINDIRECT(&definition);
        EXPECT_EQ(VBMGETBITMAPCAPS(indirect, VBM_TOTALBYTES), c.total);
        EXPECT_TRUE(VBMDELETE(bitmap) && VBMDELETE(indirect));
    }
    VbmDefinition definition{};
    EXPECT_EQ(VBMCREATEINDIRECT(nullptr), 0);
    EXPECT_FALSE(VBMGETDEFINITION(0, &definition));
    const HVBM bitmap = Make(1, 1, 1, 1);
    EXPECT_FALSE(VBMGETDEFINITION(bitmap, nullptr));
    EXPECT_EQ(VBMGETBITMAPCAPS(0, VBM_WIDTH), 0u);
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, EachIndexedFormatStartsWithItsOwnTable) {
    const auto greys = [](std::initializer_list<int> levels) {
        std::vector<QorColor> table;
        for (const int level : levels) table.push_back(RGB(level, level, level));
        return table;
    };
    const std::vector<QorColor> four = greys({0, 0x55, 0xAA, 0xFF});
    const std::vector<QorColor> primaries{kBlack,           kRed,  kGreen, RGB(255, 255, 0), kBlue, RGB(255, 0, 255),
                                          RGB(0, 255, 255), kWhite};
    std::vector<QorColor> sixteen, all;
    for (int i = 0; i < 16; ++i) sixteen.push_back(RGB(17 * i, 17 * i, 17 * i));
    for (int i = 0; i < 256; ++i) all.push_back(RGB(i, i, i));
    const std::tuple<int, int, std::vector<QorColor>> cases[] = {
        {1, 1, {kBlack, kWhite}}, {1, 2, four}, {2, 1, four}, {1, 4, sixteen},
        {4, 1, sixteen},          {1, 8, all},  {8, 1, all},  {3, 1, primaries},
    };
    for (const auto& [planes, bits, table] : cases) {
        const HVBM bitmap = Make(3, 2, planes, bits);
        EXPECT_EQ(TableOf(bitmap), table) << planes << " x " << bits;
        VBMDELETE(bitmap);
    }
}

TEST(VirtualBitmap, EachFormatPutsAPixelInItsOwnBitsAndLeavesTheRest) {
    struct Bits {
        std::size_t offset;
        BYTE mask, value;
    };
    struct Case {
        int planes, bits, x;
        int index;        // Of the colour table; -1 for direct colour.
        QorColor written; // For direct colour.
        std::vector<Bits> bytes;
        QorColor read;
    };
    // Lines of 16 pixels; the leftmost pixel of a byte is its top bit, and planes follow one another in a line.
    const Case cases[] = {
        {1, 1, 10, 1, 0, {{1, 0x20, 0x20}}, kWhite},
        {1, 2, 5, 2, 0, {{1, 0x30, 0x20}}, RGB(0xAA, 0xAA, 0xAA)},
        {1, 2, 6, 1, 0, {{1, 0x0C, 0x04}}, RGB(0x55, 0x55, 0x55)},
        {1, 4, 5, 10, 0, {{2, 0x0F, 0x0A}}, RGB(170, 170, 170)},
        {1, 4, 4, 3, 0, {{2, 0xF0, 0x30}}, RGB(51, 51, 51)},
        {1, 8, 5, 200, 0, {{5, 0xFF, 200}}, RGB(200, 200, 200)},
        {2, 1, 5, 2, 0, {{0, 0x04, 0}, {2, 0x04, 0x04}}, RGB(0xAA, 0xAA, 0xAA)},
        {3, 1, 9, 5, 0, {{1, 0x40, 0x40}, {3, 0x40, 0}, {5, 0x40, 0x40}}, RGB(255, 0, 255)},
        {4, 1, 3, 13, 0, {{0, 0x10, 0x10}, {2, 0x10, 0}, {4, 0x10, 0x10}, {6, 0x10, 0x10}}, RGB(221, 221, 221)},
        {8,
         1,
         15,
         0x81,
         0,
         {{1, 1, 1}, {3, 1, 0}, {5, 1, 0}, {7, 1, 0}, {9, 1, 0}, {11, 1, 0}, {13, 1, 0}, {15, 1, 1}},
         RGB(0x81, 0x81, 0x81)},
        // 5-5-5 keeps the top five bits of each channel: 31 + 1 x 32 + 5 x 1024 = 0x143F.
        {1, 16, 1, -1, RGB(255, 8, 40), {{2, 0xFF, 0x3F}, {3, 0xFF, 0x14}}, RGB(248, 8, 40)},
        {1, 24, 2, -1, RGB(0x10, 0x20, 0x30), {{6, 0xFF, 0x10}, {7, 0xFF, 0x20}, {8, 0xFF, 0x30}}, 0},
        {1, 32, 1, -1, RGB(0x10, 0x20, 0x30), {{4, 0xFF, 0x10}, {5, 0xFF, 0x20}, {6, 0xFF, 0x30}, {7, 0xFF, 0}}, 0},
        {3, 8, 3, -1, RGB(0x10, 0x20, 0x30), {{3, 0xFF, 0x10}, {19, 0xFF, 0x20}, {35, 0xFF, 0x30}}, 0},
    };
    for (const Case& c : cases)
        for (const BYTE background : {0x00, 0xFF}) {
            SCOPED_TRACE(testing::Message()
                         << c.planes << " x " << c.bits << " at " << c.x << " on " << int(background));
            const HVBM bitmap = Make(16, 1, c.planes, c.bits);
            EXPECT_EQ(VBMSTOSBBANDBYTES(bitmap, background), 0);
            const QorColor color = c.index < 0 ? c.written : TableOf(bitmap)[c.index];
            const QorColor read = c.read != 0 ? c.read : color;
            EXPECT_EQ(VBMSETPIXEL(bitmap, c.x, 0, color), color);
            Bytes expected(VBMGETBITMAPCAPS(bitmap, VBM_LINEBYTES), background);
            for (const Bits& bits : c.bytes) expected[bits.offset] = BYTE((background & ~bits.mask) | bits.value);
            EXPECT_EQ(LineBytes(bitmap), expected);
            EXPECT_EQ(VBMGETPIXEL(bitmap, c.x, 0), read);
            VBMDELETE(bitmap);
        }
}

TEST(VirtualBitmap, ATableIsSearchedForTheFirstExactAndTheLastNearestEntry) {
    const HVBM grey = Make(4, 1, 1, 4);
    // 8 is 192 from black and 243 from 17; 9 is 243 from black and 192 from 17.
    EXPECT_EQ(VBMGETNEARESTCOLOR(grey, RGB(8, 8, 8)), kBlack);
    EXPECT_EQ(VBMGETNEARESTCOLOR(grey, RGB(9, 9, 9)), RGB(17, 17, 17));

    std::vector<QorColor> table(16, kWhite);
    table[2] = RGB(0, 0, 40);
    table[5] = RGB(30, 0, 0);
    ASSERT_EQ(VBMSETCOLORTABLE(grey, 0, 16, table.data()), 16);
    EXPECT_EQ(VBMGETNEARESTCOLOR(grey, RGB(20, 0, 10)), table[5]); // 200 away; entry 2 is 1300 away
    table[4] = RGB(10, 10, 10);
    table[11] = RGB(14, 14, 14);
    VBMSETCOLORTABLE(grey, 0, 16, table.data());
    EXPECT_EQ(VBMGETNEARESTCOLOR(grey, RGB(12, 12, 12)), table[11]); // 12 from entries 4 and 11

    // An entry one away does not end the search: only an exact one does.
    table[7] = RGB(101, 100, 100);
    table[8] = RGB(100, 100, 100);
    VBMSETCOLORTABLE(grey, 0, 16, table.data());
    EXPECT_EQ(VBMGETNEARESTCOLOR(grey, RGB(100, 100, 100)), table[8]);

    // A colour that two entries hold is stored as the first of them.
    table[6] = table[13] = RGB(1, 2, 3);
    VBMSETCOLORTABLE(grey, 0, 16, table.data());
    VBMSETPIXEL(grey, 1, 0, RGB(1, 2, 3));
    EXPECT_EQ(LineBytes(grey), (Bytes{0x06, 0}));
    VBMDELETE(grey);

    const HVBM mono = Make(2, 1, 1, 1);
    EXPECT_EQ(VBMSETPIXEL(mono, 0, 0, RGB(255, 255, 254)), kBlack);
    EXPECT_EQ(VBMGETNEARESTCOLOR(mono, RGB(250, 250, 250)), kBlack);
    EXPECT_EQ(VBMGETNEARESTCOLOR(mono, kWhite), kWhite);
    VBMDELETE(mono);
}

TEST(VirtualBitmap, ColourTablesAreReadAndWrittenOnlyWithinTheirLength) {
    const HVBM bitmap = Make(2, 2, 1, 8);
    std::vector<QorColor> colors(10, kRed);
    EXPECT_EQ(VBMGETCOLORTABLE(bitmap, 250, 10, colors.data()), 0);
    EXPECT_EQ(colors[0], kRed);
    EXPECT_EQ(VBMGETCOLORTABLE(bitmap, 246, 10, colors.data()), 10);
    EXPECT_EQ(colors[0], RGB(246, 246, 246));
    EXPECT_EQ(colors[9], RGB(255, 255, 255));
    EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_FORMATFLAGS), 0x0900u);
    EXPECT_EQ(VBMSETCOLORTABLE(bitmap, 247, 10, colors.data()), 0);
    EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_FORMATFLAGS), 0x0900u);
    EXPECT_EQ(VBMSETCOLORTABLE(bitmap, 246, 10, std::vector<QorColor>(10, kBlue).data()), 10);
    EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_FORMATFLAGS), 0x0090u);
    EXPECT_EQ(TableOf(bitmap)[245], RGB(245, 245, 245));
    EXPECT_EQ(TableOf(bitmap)[246], kBlue);

    // Sixteen colours go into a table of 256 but do not fill it; a true-colour bitmap takes none.
    const HVBM sixteen = Make(1, 1, 1, 4), direct = Make(1, 1, 1, 24);
    EXPECT_FALSE(VBMDUPCOLORTABLE(bitmap, sixteen, {}));
    EXPECT_EQ(TableOf(bitmap)[15], kWhite);
    EXPECT_EQ(TableOf(bitmap)[16], RGB(16, 16, 16));
    EXPECT_TRUE(VBMDUPCOLORTABLE(direct, sixteen, {}));
    EXPECT_EQ(VBMGETCOLORTABLE(direct, 0, 1, colors.data()), 0);
    EXPECT_FALSE(VBMDUPCOLORTABLE(sixteen, bitmap, {}));
    EXPECT_EQ(VBMGETBITMAPCAPS(sixteen, VBM_FORMATFLAGS), 0x0500u);
    // Neither a target nor a source that is no bitmap is taken.
    EXPECT_FALSE(VBMDUPCOLORTABLE(0, sixteen, {}));
    const HVBM gone = Make(1, 1, 1, 4);
    VBMDELETE(gone);
    EXPECT_FALSE(VBMDUPCOLORTABLE(bitmap, gone, {}));
    EXPECT_EQ(TableOf(bitmap)[16], RGB(16, 16, 16));
}

TEST(VirtualBitmap, ByteTransfersStopAtTheLastLineAndTheLastBand) {
    const HVBM bitmap = Make(3, 5, 1, 8); // Four bytes a line, one band of 20.
    const Bytes pattern{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(VBMSETBANDBYTES(bitmap, 3, 3, pattern.data(), 12), 8u);
    Bytes read(12, 0xEE);
    EXPECT_EQ(VBMGETBANDBYTES(bitmap, 3, 3, read.data(), 11), 0u);
    EXPECT_EQ(VBMGETBANDBYTES(bitmap, 4, 3, read.data(), 12), 4u);
    EXPECT_EQ(read, (Bytes{5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(VBMGETBANDBYTES(bitmap, 5, 1, read.data(), 12), 0u);
    EXPECT_EQ(VBMGETBYTES(bitmap, 17, read.data(), 12), 3u);
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 3), (Bytes{6, 7, 8}));
    EXPECT_EQ(VBMSETBYTES(bitmap, 19, pattern.data(), 12), 1u);
    EXPECT_EQ(VBMGETBYTES(bitmap, 20, read.data(), 1), 0u);
    EXPECT_EQ(LineBytes(bitmap, 4), (Bytes{5, 6, 7, 1}));
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, FlippingWorksOnPixelsSmallerThanAByte) {
    // Three lines of five 4-bit pixels, padded to four bytes.
    const HVBM bitmap = Make(5, 3, 1, 4);
    const Bytes lines{0x12, 0x34, 0x50, 0, 0xAB, 0xCD, 0xE0, 0, 0x01, 0x23, 0x40, 0};
    VBMSETBANDBYTES(bitmap, 0, 3, lines.data(), 12);
    EXPECT_TRUE(VBMFLIP(bitmap, true));
    EXPECT_EQ(LineBytes(bitmap, 0), (Bytes{0x54, 0x32, 0x10, 0}));
    EXPECT_EQ(LineBytes(bitmap, 1), (Bytes{0xED, 0xCB, 0xA0, 0}));
    EXPECT_TRUE(VBMFLIP(bitmap, false));
    EXPECT_EQ(LineBytes(bitmap, 0), (Bytes{0x43, 0x21, 0x00, 0}));
    EXPECT_EQ(LineBytes(bitmap, 2), (Bytes{0x54, 0x32, 0x10, 0}));
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, MirroringExchangesThePixelsOfEachPlaneAndKeepsTheBitsPastTheLast) {
    // One line each; the bytes after a plane's last pixel, and the bits after it in its byte, are no pixel's.
    struct Case {
        int planes, bits, width;
        Bytes line, mirrored;
    };
    const Case cases[] = {
        // Eleven pixels 10110011 011 and five spare bits 10101: 110 11001101 and the same spare bits.
        {1, 1, 11, {0xB3, 0x75}, {0xD9, 0xB5}},
        {2, 1, 11, {0xB3, 0x75, 0x0F, 0xE0}, {0xD9, 0xB5, 0xFE, 0x00}},
        // Sixteen pixels fill their bytes: 00000001 00000011 becomes 11000000 10000000.
        {1, 1, 16, {0x01, 0x03}, {0xC0, 0x80}},
        // Pixels 01 10 11 and the spare bits 01.
        {1, 2, 3, {0x6D, 0x99}, {0xE5, 0x99}},
        {1, 4, 3, {0x12, 0x3F}, {0x32, 0x1F}},
        {3, 8, 3, {1, 2, 3, 0xEE, 4, 5, 6, 0xEE, 7, 8, 9, 0xEE}, {3, 2, 1, 0xEE, 6, 5, 4, 0xEE, 9, 8, 7, 0xEE}},
        {1, 16, 3, {1, 2, 3, 4, 5, 6}, {5, 6, 3, 4, 1, 2}},
        {1, 24, 2, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 1, 2, 3}},
        {1, 32, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {5, 6, 7, 8, 1, 2, 3, 4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.planes) + " x " + std::to_string(test.bits));
        const HVBM bitmap = Make(test.width, 1, test.planes, test.bits);
        ASSERT_EQ(LineBytes(bitmap).size(), test.line.size());
        VBMSETBANDBYTES(bitmap, 0, 1, test.line.data(), unsigned(test.line.size()));
        EXPECT_TRUE(VBMFLIP(bitmap, true));
        EXPECT_EQ(LineBytes(bitmap), test.mirrored);
        VBMDELETE(bitmap);
    }
}

TEST(VirtualBitmap, MirroringABitmapAsLargeAsOneFromOutsideMayBeTakesLittleTime) {
    // 4096 x 4096 pixels are as many as a bitmap read from a file may have, and a metafile of a few bytes may ask for
    // one to be mirrored: in each format of run-length bitmaps, that stays well inside the 5 s that so small an input
    // may take under the sanitizers.
    const auto started = std::chrono::steady_clock::now();
    for (const int bits : {1, 4, 8}) {
        const HVBM bitmap = Make(4096, 4096, 1, bits);
        VBMSETPIXEL(bitmap, 0, 4095, kWhite);
        EXPECT_TRUE(VBMFLIP(bitmap, true));
        EXPECT_EQ(VBMGETPIXEL(bitmap, 4095, 4095), kWhite) << bits;
        EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 4095), kBlack) << bits;
        VBMDELETE(bitmap);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(VirtualBitmap, TheTraceShadowIsItsOwnSizeAndOnlyAMarkedRectangleChanges) {
    const HVBM bitmap = Numbered(3, 2);
    ASSERT_TRUE(VBMBEGINTRACE(bitmap, 6, 4));
    EXPECT_EQ(VBMGETTRACEPIXEL(2, 1), RGB(70, 40, 77));
    EXPECT_EQ(VBMGETTRACEPIXEL(3, 0), VBM_NO_COLOR);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(5, 3), 1);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(6, 0), VBM_NO_SHADOW);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(0, 4), VBM_NO_SHADOW);
    const QorRect marked{1, 2, 4, 3};
    EXPECT_EQ(VBMSETTRACESHADOWRECT(&marked, 0), 0);
    std::string shadow;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) shadow += char('0' + VBMGETTRACESHADOWPIXEL(x, y));
    EXPECT_EQ(shadow, "111111"
                      "111111"
                      "100011"
                      "111111");
    EXPECT_EQ(VBMSETTRACESHADOWPIXEL(5, 0, 0), 0);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(5, 0), 0);
    const QorRect corner{-3, -2, 1, 1};
    VBMSETTRACESHADOWRECT(&corner, 0);
    EXPECT_EQ((std::array{VBMGETTRACESHADOWPIXEL(0, 0), VBMGETTRACESHADOWPIXEL(1, 0), VBMGETTRACESHADOWPIXEL(0, 1)}),
              (std::array{0, 1, 1}));
    EXPECT_EQ(VBMSETTRACESHADOWPIXEL(6, 0, 0), VBM_NO_SHADOW);
    VBMENDTRACE(bitmap);
    EXPECT_EQ(VBMGETTRACEPIXEL(0, 0), VBM_NO_COLOR);
    // A new shadow is marked nowhere, in every bit of its bytes.
    ASSERT_TRUE(VBMBEGINTRACE(bitmap, 16, 1));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(VBMGETTRACESHADOWPIXEL(x, 0), 1) << x;
    VBMENDTRACE(bitmap);
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, SizesAreRefusedBeyondSixteenBitsAndALineOf65535Bytes) {
    const std::tuple<int, int, int, bool> cases[] = {
        {32767, 1, 1, true},  {32768, 1, 1, false}, {1, 32767, 1, true},
        {1, 32768, 1, false}, {21844, 1, 24, true}, {21845, 1, 24, false}, // 65532 and 65536 bytes a line
    };
    for (const auto& [width, height, bits, made] : cases) {
        const HVBM bitmap = Make(width, height, 1, bits);
        EXPECT_EQ(bitmap != 0, made) << width << " by " << height << " in " << bits;
        VBMDELETE(bitmap);
    }
}

TEST(VirtualBitmap, PixelsOutsideEitherSideAreRefused) {
    const HVBM bitmap = Make(5, 3, 1, 24);
    for (const POINT outside : {POINT{-1, 0}, {5, 0}, {0, -1}, {0, 3}}) {
        EXPECT_EQ(VBMSETPIXEL(bitmap, outside.x, outside.y, kRed), VBM_NO_COLOR) << outside.x << ", " << outside.y;
        EXPECT_EQ(VBMGETPIXEL(bitmap, outside.x, outside.y), VBM_NO_COLOR) << outside.x << ", " << outside.y;
    }
    EXPECT_EQ(VBMSETPIXEL(bitmap, 4, 2, kRed), kRed);
    EXPECT_EQ(VBMGETPIXEL(bitmap, 4, 2), kRed);
    EXPECT_EQ(VBMGETNEARESTCOLOR(0, RGB(1, 2, 3)), RGB(1, 2, 3));
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, AScanLineStaysLockedUntilItsBandIsUnlockedAsOftenAsItWasLocked) {
    const HVBM bitmap = Make(300, 110, 1, 8); // Lines 0 to 108 in the first band, 109 in the second.
    auto* first = static_cast<BYTE*>(VBMLOCKSCANLINE(bitmap, 0));
    auto* third = static_cast<BYTE*>(VBMLOCKSCANLINE(bitmap, 2));
    ASSERT_TRUE(first && third);
    EXPECT_EQ(third - first, 600);
    third[5] = 200;
    EXPECT_EQ(VBMGETPIXEL(bitmap, 5, 2), RGB(200, 200, 200));
    EXPECT_EQ(VBMLOCKSCANLINE(bitmap, 110), nullptr);
    EXPECT_EQ(VBMLOCKSCANLINE(bitmap, -1), nullptr);
    EXPECT_NE(VBMUNLOCKSCANLINE(bitmap, 108), 0); // One lock of the first band is left.
    EXPECT_EQ(VBMUNLOCKSCANLINE(bitmap, 109), 0);
    EXPECT_EQ(VBMUNLOCKSCANLINE(bitmap, 1), 0);
    // Unlocking a band that was not locked leaves it unlocked, not owed a lock: two locks want two unlocks.
    ASSERT_TRUE(VBMLOCKSCANLINE(bitmap, 109) && VBMLOCKSCANLINE(bitmap, 109));
    EXPECT_NE(VBMUNLOCKSCANLINE(bitmap, 109), 0);
    EXPECT_EQ(VBMUNLOCKSCANLINE(bitmap, 109), 0);
    EXPECT_EQ(VBMUNLOCKSCANLINE(bitmap, 110), -1);
    EXPECT_EQ(VBMUNLOCKSCANLINE(bitmap, -1), -1);
    VBMDELETE(bitmap);
    // A bitmap one pixel wide has lines to lock all the same.
    const HVBM narrow = Make(1, 2, 1, 8);
    EXPECT_TRUE(VBMLOCKSCANLINE(narrow, 1));
    EXPECT_EQ(VBMUNLOCKSCANLINE(narrow, 1), 0);
    VBMDELETE(narrow);
}

TEST(VirtualBitmap, ACopyHasItsOwnFlagsAndTheSourcesTableAndPixelsButNotItsDimension) {
    const HVBM source = Make(3, 2, 1, 4);
    const QorColor own[] = {kRed, kGreen, kBlue};
    VBMSETCOLORTABLE(source, 4, 3, own);
    VBMSETPIXEL(source, 2, 1, kBlue);
    EXPECT_EQ(VBMSETDIMENSION(source, 123), 0u);
    EXPECT_EQ(VBMSETDIMENSION(source, 456), 123u);
    EXPECT_EQ(VBMGETDIMENSION(source), 456u);
    const HVBM copy = VBMCOPY(source, 0x42);
    EXPECT_EQ(VBMGETBITMAPCAPS(copy, VBM_MEMFLAGS), 0x42u);
    EXPECT_EQ(VBMGETBITMAPCAPS(copy, VBM_FORMATFLAGS), 0x0050u);
    EXPECT_EQ(TableOf(copy), TableOf(source));
    EXPECT_EQ(RowOf(copy, 1), RowOf(source, 1));
    EXPECT_EQ(VBMGETPIXEL(copy, 2, 1), kBlue);
    EXPECT_EQ(VBMGETDIMENSION(copy), 0u);
    EXPECT_EQ(VBMCOPY(0, 2) | VBMGETDIMENSION(0) | VBMSETDIMENSION(0, 5), 0u);
    VBMDELETE(source);
    VBMDELETE(copy);
}

TEST(VirtualBitmap, ATraceWithoutAShadowReadsButMarksNothingAndEndsOnlyForItsOwnBitmap) {
    const HVBM traced = MakeRow({kRed, kBlue}), other = MakeRow({kGreen});
    EXPECT_FALSE(VBMBEGINTRACE(0, 2, 2));
    ASSERT_TRUE(VBMBEGINTRACE(traced, 0, 5));
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(0, 0), VBM_NO_SHADOW);
    EXPECT_EQ(VBMSETTRACESHADOWPIXEL(0, 0, 1), VBM_NO_SHADOW);
    const QorRect rect{0, 0, 1, 1};
    EXPECT_EQ(VBMSETTRACESHADOWRECT(&rect, 1), -1);
    VBMENDTRACE(other);
    EXPECT_EQ(VBMGETTRACEPIXEL(1, 0), kBlue);
    VBMENDTRACE(traced);
    EXPECT_EQ(VBMGETTRACEPIXEL(1, 0), VBM_NO_COLOR);
    ASSERT_TRUE(VBMBEGINTRACE(other, 1, 1));
    EXPECT_EQ(VBMSETTRACESHADOWRECT(nullptr, 1), -1);
    VBMENDTRACE(other);
}

TEST(VirtualBitmap, OnlyVersionsUpTo31AreAcceptedAndThereAreNoAttributes) {
    EXPECT_EQ(std::tuple(VBMINIT(3, 1), VBMINIT(3, 0), VBMINIT(3, 2), VBMINIT(2, 0), VBMINIT(4, 0)),
              std::tuple(true, true, false, false, false));
    char version[40] = {};
    EXPECT_EQ(QORVBM_GETVERSIONSTRING(version, sizeof version), 0x00030001u);
    EXPECT_STREQ(version, "Qorvbm 3.1 3/23/92");
    // At most as many characters as the buffer holds, its terminator among them; none without a buffer or a size.
    EXPECT_EQ(QORVBM_GETVERSIONSTRING(version, 5), 0x00030001u);
    EXPECT_STREQ(version, "Qorv");
    EXPECT_EQ(QORVBM_GETVERSIONSTRING(version, 0), 0x00030001u);
    EXPECT_STREQ(version, "Qorv");
    EXPECT_EQ(QORVBM_GETVERSIONSTRING(nullptr, 40), 0x00030001u);
    EXPECT_EQ(QORVBM_GETVERSIONSTRING(version, 1), 0x00030001u);
    EXPECT_STREQ(version, "");
    const HVBM bitmap = Make(1, 1, 1, 1);
    EXPECT_EQ(VBMGETBITMAPATTR(bitmap, 1) | VBMSETBITMAPATTR(bitmap, 1, 5) | VBMGETBITMAPATTR(bitmap, 1), 0u);
    EXPECT_EQ(QORVBM_WEP(0), 1);
}

TEST(Transfer, ColumnsAndLinesStepEachByTheirOwnScale) {
    // Along one axis, from a span of S to one of D: for D >= S each target position takes one source position, the
    // next one when the error, starting at (2D - S) / 2 and less S at each step, falls below 0 (and gains D). For D
    // < S the last of the source positions that fall on one target position counts.
    //   3 to 5: 0 0 1 2 2        5 to 3: 1 2 4
    struct Case {
        QorRect source, target;
        std::vector<int> columns, lines; // Source positions for the target's, from its left and top.
    };
    const Case cases[] = {
        {{1, 1, 6, 4}, {2, 1, 5, 6}, {2, 3, 5}, {1, 1, 2, 3, 3}},
        {{2, 0, 5, 5}, {0, 2, 5, 5}, {2, 2, 3, 4, 4}, {1, 2, 4}},
        {{0, 2, 4, 3}, {1, 0, 3, 4}, {1, 3}, {2, 2, 2, 2}},
        {{3, 1, 6, 4}, {3, 3, 6, 6}, {3, 4, 5}, {1, 2, 3}},
    };
    for (const auto& [planes, bits] : {std::pair{1, 8}, {1, 16}, {1, 24}, {1, 32}, {3, 8}})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.source.left << "," << c.source.top << " to " << c.target.left << ","
                                            << c.target.top << " in " << planes << " x " << bits << " bits");
            const HVBM source = Numbered(7, 6, bits, planes), target = Make(6, 7, planes, bits);
            ASSERT_TRUE(Stretch(source, target, c.source, c.target));
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 6; ++x) {
                    const int column = x - c.target.left, line = y - c.target.top;
                    const bool inside =
                        column >= 0 && column < int(c.columns.size()) && line >= 0 && line < int(c.lines.size());
                    EXPECT_EQ(VBMGETPIXEL(target, x, y),
                              inside ? VBMGETPIXEL(source, c.columns[column], c.lines[line]) : kBlack)
                        << x << ", " << y;
                }
            VBMDELETE(source);
            VBMDELETE(target);
        }
}

TEST(Transfer, BetweenBitmapsTheTransparentValueIsZero) {
    const HVBM source = MakeRow({kBlack, kRed, kBlack, kBlue}), target = MakeRow({kGreen, kGreen, kGreen, kGreen});
    ASSERT_TRUE(Stretch(source, target, {0, 0, 4, 1}, {0, 0, 4, 1}, VBM_TRANSPARENT));
    EXPECT_EQ(RowOf(target), (Row{kGreen, kRed, kGreen, kBlue}));
    ASSERT_TRUE(Stretch(source, target, {0, 0, 4, 1}, {0, 0, 4, 1}));
    EXPECT_EQ(RowOf(target), (Row{kBlack, kRed, kBlack, kBlue}));
}

TEST(Transfer, DithersByTheTargetsRowAndTheColumnWithinTheTransfer) {
    // The matrix's first two rows; a level of 129 is on where the matrix is below it.
    //   row 0: 0 128 32 160 8 136 40 168 2 130 34 162 10 138 42 170  ->  on at 0 1 2 4 6 8 10 12 14
    //   row 1: 192 64 224 96 200 72 232 104 194 66 226 98 202 74 234 106  ->  on at the odd columns
    const auto marks = [](HVBM bitmap, int y, int from, COLORREF on) {
        std::string text;
        for (int x = from; x < from + 16; ++x) text += VBMGETPIXEL(bitmap, x, y) == on ? '#' : '.';
        return text;
    };
    const HVBM grey = MakeRow({RGB(129, 129, 129)}), mono = Make(20, 18, 1, 1);
    // Between bitmaps the row is the target's own line number, not the line of the transfer; the column counts from
    // the transfer's left.
    ASSERT_TRUE(Stretch(grey, mono, {0, 0, 1, 1}, {3, 16, 19, 17}));
    ASSERT_TRUE(Stretch(grey, mono, {0, 0, 1, 1}, {3, 17, 19, 18}));
    EXPECT_EQ(marks(mono, 16, 3, kWhite), "###.#.#.#.#.#.#.");
    EXPECT_EQ(marks(mono, 17, 3, kWhite), ".#.#.#.#.#.#.#.#");
    EXPECT_EQ(VBMGETPIXEL(mono, 2, 16), kBlack);

    // Each primary is dithered on its own: red, green and blue are bits 0, 1 and 2 of the eight colours.
    const HVBM colors = Make(1, 2, 1, 24), eight = Make(16, 2, 3, 1);
    VBMSETPIXEL(colors, 0, 0, RGB(255, 129, 0));
    VBMSETPIXEL(colors, 0, 1, RGB(129, 0, 255));
    ASSERT_TRUE(Stretch(colors, eight, {0, 0, 1, 2}, {0, 0, 16, 2}));
    EXPECT_EQ(marks(eight, 0, 0, RGB(255, 255, 0)), "###.#.#.#.#.#.#.");
    EXPECT_EQ(marks(eight, 0, 0, kRed), "...#.#.#.#.#.#.#");
    EXPECT_EQ(marks(eight, 1, 0, RGB(255, 0, 255)), ".#.#.#.#.#.#.#.#");
    EXPECT_EQ(marks(eight, 1, 0, kBlue), "#.#.#.#.#.#.#.#.");
}

TEST(Transfer, ADitheredLevelIsOnWhereTheMatrixIsBelowItAndWhiteIsOnEverywhere) {
    // The matrix holds each of 0 to 255 once in a 16 x 16 block. A grey's level, and each of its channels, is v for
    // these greys: (30v + 50) / 100 + (59v + 50) / 100 + (11v + 50) / 100, as 1 gives 0 + 1 + 0 and 254 gives
    // 76 + 150 + 28.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {128, 128}, {254, 254}, {255, 256}};
    for (const auto& [value, on] : cases)
        for (const int planes : {1, 3}) {
            SCOPED_TRACE(testing::Message() << value << " onto " << planes << " planes");
            const HVBM grey = MakeRow({RGB(value, value, value)}), target = Make(16, 16, planes, 1);
            ASSERT_TRUE(Stretch(grey, target, {0, 0, 1, 1}, {0, 0, 16, 16}));
            int white = 0;
            for (int y = 0; y < 16; ++y) white += int(std::ranges::count(RowOf(target, y), kWhite));
            EXPECT_EQ(white, on);
            VBMDELETE(grey);
            VBMDELETE(target);
        }
    // Pure red is red in every cell of the eight colours.
    const HVBM red = MakeRow({kRed}), eight = Make(16, 16, 3, 1);
    ASSERT_TRUE(Stretch(red, eight, {0, 0, 1, 1}, {0, 0, 16, 16}));
    for (int y = 0; y < 16; ++y) EXPECT_EQ(RowOf(eight, y), Row(16, kRed)) << y;
}

TEST(Transfer, AGreyRampTakesTheGreyLevelScaledToItsLength) {
    // Levels: (R x 30 + 50) / 100 + (G x 59 + 50) / 100 + (B x 11 + 50) / 100, each rounded on its own.
    const Row colors{kRed,
                     kGreen,
                     kBlue,
                     RGB(63, 63, 63),
                     RGB(64, 64, 64),
                     RGB(127, 127, 127),
                     RGB(128, 128, 128),
                     RGB(200, 100, 50),
                     kWhite,
                     RGB(0, 150, 0),    // 8850 + 50 is a whole 89
                     RGB(0, 111, 159)}; // 6549 + 50 and 1749 + 50 fall one short of 66 and 18: 65 + 17
    const std::vector<int> levels{77, 150, 28, 63, 64, 127, 128, 125, 255, 89, 82};
    const HVBM source = MakeRow(colors);
    for (const int bits : {2, 4, 8}) {
        const HVBM ramp = Make(int(colors.size()), 1, 1, bits);
        ASSERT_TRUE(Stretch(source, ramp, {0, 0, short(colors.size()), 1}, {0, 0, short(colors.size()), 1}));
        const int shift = 8 - bits, step = 255 / ((1 << bits) - 1);
        for (std::size_t x = 0; x < colors.size(); ++x) {
            const int index = levels[x] >> shift;
            EXPECT_EQ(VBMGETPIXEL(ramp, int(x), 0), RGB(index * step, index * step, index * step))
                << bits << " bits, level " << levels[x];
        }
        VBMDELETE(ramp);
    }
}

TEST(Transfer, EachColourOrderPutsTheChannelsInItsBytes) {
    auto& sent = LinePrinter::sent();
    RegisterDeviceDriver("line printer", [](auto...) { return std::make_unique<LinePrinter>(); });
    const OwnedDC dc(CreateDC("line printer"));
    const HVBM source = MakeRow({RGB(1, 2, 3), RGB(4, 5, 6)});
    // Which channel (1 red, 2 green, 4 blue) each byte holds, a nibble to a byte from the lowest.
    const std::pair<int, Bytes> cases[] = {
        {1057, {1, 2, 3, 4, 5, 6}}, {577, {1, 3, 2, 4, 6, 5}}, {1042, {2, 1, 3, 5, 4, 6}}, {322, {2, 3, 1, 5, 6, 4}},
        {532, {3, 1, 2, 6, 4, 5}},  {292, {3, 2, 1, 6, 5, 4}}, {1234, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [code, bytes] : cases) {
        WriteProfileString("qorvbm", "PrinterPColor", std::to_string(code));
        sent.clear();
        ASSERT_TRUE(VBMBLT(source, dc, 0, 0, 2, 1, {}, 0, 0, 2, 1, SRCCOPY, nullptr));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].second, bytes) << code;
    }
    WriteProfileString("qorvbm", "PrinterPColor", std::nullopt);
}

TEST(Transfer, TheDisplaysOrderIsTheOneSetForItWhereOneIs) {
    // The display's bitmaps hold blue, green and red in bytes 0 to 2. Set to the order red, green, blue, the display
    // is sent red in byte 0, and shows it as blue.
    const OwnedBitmap sheet(CreateBitmap(2, 1, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, sheet);
    const HVBM source = MakeRow({kRed, RGB(1, 2, 3)});
    const std::pair<std::optional<std::string>, Row> cases[] = {
        {std::nullopt, {kRed, RGB(1, 2, 3)}},
        {"1057", {kBlue, RGB(3, 2, 1)}},
    };
    for (const auto& [order, shown] : cases) {
        WriteProfileString("qorvbm", "DisplayPColor", order);
        ASSERT_TRUE(VBMSTRETCHBLT(source, 0, {}, dc, {0, 0, 2, 1}, {0, 0, 2, 1}, SRCCOPY, 0, nullptr, nullptr, nullptr,
                                  nullptr));
        EXPECT_EQ((Row{GetPixel(dc, 0, 0), GetPixel(dc, 1, 0)}), shown) << order.value_or("probed");
    }
    WriteProfileString("qorvbm", "DisplayPColor", std::nullopt);
    VBMDELETE(source);
}

TEST(Transfer, ColoursComeBackFromADeviceWhateverItsOrder) {
    const OwnedBitmap sheet(CreateBitmap(3, 2, 1, 32));
    static HBITMAP target;
    target = sheet;
    RegisterDeviceDriver("sheet printer", [](auto...) { return std::make_unique<LinePrinter>(0, target); });
    const OwnedDC dc(CreateDC("sheet printer"));
    SetPixel(dc, 1, 1, RGB(1, 2, 3));
    SetPixel(dc, 2, 0, RGB(40, 50, 60));
    for (const int code : {322, 532, 292, 577}) {
        WriteProfileString("qorvbm", "PrinterPColor", std::to_string(code));
        const HVBM copy = Make(3, 2, 1, 24);
        ASSERT_TRUE(VBMBLT(copy, {}, 0, 0, 3, 2, dc, 0, 0, 3, 2, SRCCOPY, nullptr));
        EXPECT_EQ(VBMGETPIXEL(copy, 1, 1), RGB(1, 2, 3)) << code;
        EXPECT_EQ(VBMGETPIXEL(copy, 2, 0), RGB(40, 50, 60)) << code;
        VBMDELETE(copy);
    }
    WriteProfileString("qorvbm", "PrinterPColor", std::nullopt);
}

TEST(Transfer, APrinterShowsTheColoursDrawnWhateverItsPixelsAndTheirOrder) {
    // A printer without line escapes is drawn on line by line through the layer's bitmaps, whose pixels are the
    // display's: each line is turned from the printer's bytes into the display's.
    const HVBM source = MakeRow({kRed, kGreen, RGB(1, 2, 3)});
    for (const int bits : {24, 32})
        for (const int code : {1057, 292, 322}) {
            SCOPED_TRACE(testing::Message() << bits << " bits in the order " << code);
            WriteProfileString("qorvbm", "PrinterPColor", std::to_string(code));
            const OwnedBitmap sheet(CreateBitmap(3, 1, 1, 32));
            TableDevice device;
            device.caps = {{TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, bits}, {PLANES, 1}, {NUMCOLORS, -1}};
            device.target = sheet;
            const OwnedDC dc = CreateTableDC(device);
            ASSERT_TRUE(VBMSTRETCHBLT(source, 0, {}, dc, {0, 0, 3, 1}, {0, 0, 3, 1}, SRCCOPY, 0, nullptr, nullptr,
                                      nullptr, nullptr));
            EXPECT_EQ((Row{GetPixel(dc, 0, 0), GetPixel(dc, 1, 0), GetPixel(dc, 2, 0)}),
                      (Row{kRed, kGreen, RGB(1, 2, 3)}));
        }
    WriteProfileString("qorvbm", "PrinterPColor", std::nullopt);
    VBMDELETE(source);
}

TEST(Transfer, APrinterIsSentLinesInTheFormAndScaleThatItTakes) {
    auto& sent = LinePrinter::sent();
    static DWORD caps;
    static int answered, deviceBits;
    static const OwnedBitmap sheet(CreateBitmap(20, 30, 1, 32));
    RegisterDeviceDriver("formats", [](auto...) {
        auto printer = std::make_unique<LinePrinter>(caps, sheet);
        printer->capsAnswered = answered;
        printer->bits = deviceBits;
        return printer;
    });
    struct Case {
        const char* name;
        DWORD caps;
        int bits;             // Of the source.
        bool hooked;          // With a colour hook.
        bool drawn;           // What the transfer answers.
        int lines;            // Sent by escape.
        WORD format;          // Of the lines sent.
        int lineBits;         // Bits a pixel of a line sent.
        int printerBits = 24; // Of the printer's pixels.
    };
    const Case cases[] = {
        {"a printer that does not say", 0, 24, false, true, 1, VBM_LINE_24_BITS, 24},
        {"its own format, scaled by us", VBM_LINE_24_BITS, 24, false, true, 3, VBM_LINE_24_BITS, 24},
        {"its own format, scaled by it", MAKELONG(VBM_LINE_24_BITS, VBM_LINE_24_BITS), 24, false, true, 1,
         VBM_LINE_24_BITS, 24},
        {"monochrome lines", MAKELONG(VBM_LINE_MONO, VBM_LINE_MONO), 1, false, true, 1, VBM_LINE_MONO, 1},
        {"monochrome lines scaled by us", MAKELONG(VBM_LINE_MONO, VBM_LINE_24_BITS), 1, false, true, 3, VBM_LINE_MONO,
         1},
        {"not its own format", VBM_LINE_MONO, 24, false, true, 0, 0, 0},
        {"grey lines for a hook", MAKELONG(VBM_LINE_GREY, VBM_LINE_GREY), 24, true, true, 1, VBM_LINE_GREY, 8},
        {"grey lines for a hook, scaled by us", VBM_LINE_GREY, 24, true, true, 3, VBM_LINE_GREY, 8},
        {"a hook without grey lines", VBM_LINE_24_BITS, 24, true, false, 0, 0, 0},
        // Colour on a monochrome printer is never scaled by a printer that does not say, and goes as grey lines to
        // one that takes them.
        {"colour on a monochrome printer that does not say", 0, 24, false, true, 3, VBM_LINE_MONO, 1, 1},
        {"colour on a monochrome printer of grey lines", VBM_LINE_GREY, 24, false, true, 3, VBM_LINE_GREY, 8, 1},
        {"monochrome on a monochrome printer that does not say", 0, 1, false, true, 1, VBM_LINE_MONO, 1, 1},
        // An answer that fails counts for nothing, whatever it wrote: as if the printer did not say.
        {"an answer that fails", VBM_LINE_MONO, 24, false, true, 1, VBM_LINE_24_BITS, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caps = c.caps;
        answered = std::string_view(c.name) == "an answer that fails" ? 0 : 1;
        deviceBits = c.printerBits;
        const OwnedDC dc(CreateDC("formats"));
        const HVBM source = MakeRow({kWhite, kBlack}, c.bits);
        sent.clear();
        EXPECT_EQ(VBMSTRETCHBLT(
                      source, 0, {}, dc, {0, 0, 2, 1}, {10, 20, 14, 23}, SRCCOPY, c.hooked ? VBM_HOOK_COLORS : 0,
                      [](QorDC, QorColor color) { return color; }, nullptr, nullptr, nullptr),
                  c.drawn);
        ASSERT_EQ(int(sent.size()), c.lines);
        for (int line = 0; line < c.lines; ++line) {
            const VbmLineRecord& record = sent[line].first;
            EXPECT_EQ(std::tuple(record.firstLine, record.lastLine, record.lineCount, record.format, record.bitsPixel),
                      std::tuple(line, line, c.lines, c.format, c.lineBits));
        }
        VBMDELETE(source);
    }
}

TEST(Transfer, ByEscapeOnlyAFlaggedHookChangesTheColoursAndOnlyANegativeAnswerFails) {
    auto& sent = LinePrinter::sent();
    static int answer;
    RegisterDeviceDriver("hooked", [](auto...) {
        auto printer = std::make_unique<LinePrinter>(MAKELONG(VBM_LINE_GREY | VBM_LINE_24_BITS, 0));
        printer->lineAnswer = answer;
        return printer;
    });
    const HVBM source = MakeRow({kWhite, kBlack});
    // The hook's colour has the grey level 60 + 59 + 6 = 125; the grey lines carry it as an index.
    const VbmColorHook hook = [](QorDC, QorColor) -> QorColor { return RGB(200, 100, 50); };
    struct Case {
        unsigned flags;
        int answer;
        bool drawn;
        int lines;
        Bytes first;
    };
    const Case cases[] = {
        {VBM_HOOK_COLORS, 1, true, 3, {125, 125}},
        {0, 1, true, 3, {255, 255, 255, 0, 0, 0}},
        {0, 0, true, 3, {255, 255, 255, 0, 0, 0}},
        {0, -1, false, 1, {255, 255, 255, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << ", answered " << c.answer);
        answer = c.answer;
        const OwnedDC dc(CreateDC("hooked"));
        sent.clear();
        EXPECT_EQ(VBMSTRETCHBLT(source, 0, {}, dc, {0, 0, 2, 1}, {10, 20, 12, 23}, SRCCOPY, c.flags, hook, nullptr,
                                nullptr, nullptr),
                  c.drawn);
        ASSERT_EQ(int(sent.size()), c.lines);
        EXPECT_EQ(sent[0].second, c.first);
    }
    VBMDELETE(source);
}

TEST(Transfer, EachFormatOfAPrinterHasItsOwnBitForLines) {
    auto& sent = LinePrinter::sent();
    static LinePrinter printer;
    RegisterDeviceDriver("each format", [](auto...) { return std::make_unique<LinePrinter>(printer); });
    const std::tuple<int, int, WORD> formats[] = {
        {1, 1, VBM_LINE_MONO},          {3, 1, VBM_LINE_3_PLANES}, {1, 16, VBM_LINE_16_BITS},
        {3, 8, VBM_LINE_3_BYTE_PLANES}, {1, 24, VBM_LINE_24_BITS}, {1, 32, VBM_LINE_32_BITS},
        {1, 4, VBM_LINE_4_BITS},        {4, 1, VBM_LINE_4_PLANES}, {1, 8, VBM_LINE_8_BITS},
    };
    const HVBM source = MakeRow({kRed, kBlue});
    for (const auto& [planes, bits, format] : formats) {
        SCOPED_TRACE(testing::Message() << planes << " x " << bits);
        printer.planes = planes;
        printer.bits = bits;
        for (const DWORD caps : {DWORD(format), DWORD(0xFFFF & ~format & ~VBM_LINE_GREY)}) {
            printer.caps = caps;
            const OwnedDC dc(CreateDC("each format"));
            sent.clear();
            ASSERT_TRUE(VBMBLT(source, dc, 0, 0, 2, 1, {}, 0, 0, 2, 1, SRCCOPY, nullptr));
            if (caps != format) {
                EXPECT_TRUE(sent.empty()); // It does not take its own format by escape.
                continue;
            }
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(std::tuple(sent[0].first.format, sent[0].first.planes, sent[0].first.bitsPixel),
                      std::tuple(format, planes, bits));
        }
    }
    VBMDELETE(source);
}

TEST(Transfer, ALineRecordCarriesTheRectanglesOfWhatIsSent) {
    auto& sent = LinePrinter::sent();
    static DWORD caps;
    RegisterDeviceDriver("records", [](auto...) { return std::make_unique<LinePrinter>(caps); });
    const HVBM source = Numbered(3, 2);
    struct Case {
        DWORD caps;
        std::array<int, 4> source; // x, y, width, height
        int lines, width;
        Bytes first;
    };
    const Case cases[] = {
        // Scaled by the printer: the whole bitmap is sent as it is.
        {MAKELONG(VBM_LINE_24_BITS, VBM_LINE_24_BITS), {0, 0, 3, 2}, 2, 3, {10, 10, 77, 40, 10, 77, 70, 10, 77}},
        // Scaled here: the lines are of the target's size, taken from columns 1 and 2 and from line 1.
        {VBM_LINE_24_BITS, {0, 0, 5, 4}, 4, 5, {40, 40, 77, 40, 40, 77, 40, 40, 77, 70, 40, 77, 70, 40, 77}},
    };
    for (const Case& c : cases) {
        caps = c.caps;
        const OwnedDC dc(CreateDC("records"));
        SetBkColor(dc, RGB(9, 8, 7));
        SetTextColor(dc, RGB(1, 2, 3));
        sent.clear();
        ASSERT_TRUE(VBMSTRETCHBLT(source, 0, {}, dc, {1, 1, 3, 2}, {10, 20, 15, 24}, SRCCOPY, 0, nullptr, nullptr,
                                  nullptr, nullptr));
        ASSERT_EQ(int(sent.size()), c.lines);
        const VbmLineRecord& record = sent[0].first;
        EXPECT_EQ((std::array<int, 4>{record.sourceX, record.sourceY, record.sourceWidth, record.sourceHeight}),
                  c.source);
        EXPECT_EQ((std::array<int, 4>{record.targetX, record.targetY, record.targetWidth, record.targetHeight}),
                  (std::array<int, 4>{10, 20, 5, 4}));
        EXPECT_EQ(std::tuple(record.size, record.lineCount, record.width, record.height, record.widthBytes,
                             record.planes, record.bitsPixel, DWORD(record.byteCount), DWORD(record.rop)),
                  std::tuple(64, c.lines, c.width, 1, (24 * c.width + 15) / 16 * 2, 1, 24,
                             DWORD((24 * c.width + 15) / 16 * 2), SRCCOPY));
        EXPECT_EQ(std::tuple(DWORD(record.textColor), DWORD(record.backgroundColor)),
                  std::tuple(RGB(1, 2, 3), RGB(9, 8, 7)));
        EXPECT_EQ(Bytes(sent[0].second.begin(), sent[0].second.begin() + 3 * c.width), c.first);
    }
    VBMDELETE(source);
}

TEST(VirtualBitmap, ADeviceGivesItsSystemPaletteOnlyFromADriverThatHasOne) {
    // Entry 3 of the palette is the device's own, and reads as black; the top byte of an answer is dropped.
    std::vector<PALETTEENTRY> palette;
    std::vector<QorColor> fromPalette, fromAnswers;
    for (int i = 0; i < 16; ++i) {
        palette.push_back({BYTE(16 * i), BYTE(255 - 16 * i), BYTE(i), BYTE(i == 3)});
        fromPalette.push_back(i == 3 ? kBlack : RGB(16 * i, 255 - 16 * i, i));
        fromAnswers.push_back(RGB(i + 1, 2 * i, 3 * i)); // Not black at 0, so that entry 0 is seen to be asked.
    }
    const std::vector<QorColor> failed(16, kBlack);
    struct Case {
        int version, rasterCaps, answered;
        const std::vector<QorColor>& table;
    };
    const Case cases[] = {
        {0x300, RC_PALETTE | RC_BITBLT, 1, fromPalette},
        {0x2FF, RC_PALETTE | RC_BITBLT, 1, fromAnswers},
        {0x300, RC_BITBLT, 1, fromAnswers},
        {0x300, RC_BITBLT, 0, failed}, // An escape that fails gives black, whatever it wrote.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << ", " << c.rasterCaps);
        // A palette device counts its colours by the size of its palette, another by its colours: the other count
        // is 20, which no table of 16 takes.
        const bool byPalette = &c.table == &fromPalette;
        TableDevice device;
        device.caps = {{TECHNOLOGY, DT_RASPRINTER},
                       {DRIVERVERSION, c.version},
                       {RASTERCAPS, c.rasterCaps},
                       {SIZEPALETTE, byPalette ? 16 : 20},
                       {NUMCOLORS, byPalette ? 20 : 16}};
        device.palette = palette;
        device.colorTable = [](int index) { return RGB(index + 1, 2 * index, 3 * index) | 0xFF000000; };
        device.answered = c.answered;
        const OwnedDC dc = CreateTableDC(device);
        const HVBM sixteen = Make(1, 1, 1, 4), all = Make(1, 1, 1, 8);
        EXPECT_TRUE(VBMDUPCOLORTABLE(sixteen, 0, dc));
        EXPECT_EQ(TableOf(sixteen), c.table);
        EXPECT_FALSE(VBMDUPCOLORTABLE(all, 0, dc));
        const std::vector<QorColor> table = TableOf(all);
        EXPECT_EQ(std::vector(table.begin(), table.begin() + 16), c.table);
        EXPECT_EQ(table[16], RGB(16, 16, 16));
        VBMDELETE(sixteen);
        VBMDELETE(all);
    }
    // A device of one colour gives that one; a device of true colour, or none, gives none and leaves the grey table.
    TableDevice single;
    single.caps = {{TECHNOLOGY, DT_RASPRINTER}, {RASTERCAPS, RC_BITBLT}, {NUMCOLORS, 1}};
    single.colorTable = [](int) { return DWORD(kRed); };
    const OwnedDC singleDC = CreateTableDC(single), trueColor(CreateCompatibleDC());
    const HVBM sixteen = Make(1, 1, 1, 4);
    EXPECT_FALSE(VBMDUPCOLORTABLE(sixteen, 0, trueColor));
    EXPECT_FALSE(VBMDUPCOLORTABLE(sixteen, 0, {}));
    EXPECT_EQ(VBMGETBITMAPCAPS(sixteen, VBM_FORMATFLAGS), 0x0500u);
    EXPECT_FALSE(VBMDUPCOLORTABLE(sixteen, 0, singleDC));
    EXPECT_EQ(TableOf(sixteen)[0], kRed);
    EXPECT_EQ(TableOf(sixteen)[1], RGB(17, 17, 17));
    VBMDELETE(sixteen);
}

TEST(Transfer, APaletteHookSeesTheColoursThatThePaletteThenIndexes) {
    // A device of 256 greys, but for a green at 7 and a red at 9.
    TableDevice device;
    device.caps = {{TECHNOLOGY, DT_RASPRINTER}, {DRIVERVERSION, 0x300}, {RASTERCAPS, RC_PALETTE | RC_BITBLT},
                   {SIZEPALETTE, 256},          {BITSPIXEL, 8},         {PLANES, 1}};
    for (int i = 0; i < 256; ++i) device.palette.push_back({BYTE(i), BYTE(i), BYTE(i)});
    device.palette[7] = {0, 200, 0};
    device.palette[9] = {200, 0, 0};
    const OwnedBitmap sheet(CreateBitmap(2, 1, 1, 32));
    device.target = sheet;
    const OwnedDC dc = CreateTableDC(device);

    static int calls;
    static bool swaps;
    const VbmPaletteHook hook = [](QorDC, int phase, QorColor* colors, int count) -> QorBool {
        ++calls;
        if (phase != 1 || count != 16) return false;
        if (swaps) std::swap(colors[1], colors[2]);
        return swaps;
    };
    const auto draw = [&](int bits, HDC on) {
        const HVBM source = Make(2, 1, 1, bits);
        const QorColor own[] = {kWhite, RGB(190, 10, 10), RGB(10, 190, 10)};
        VBMSETCOLORTABLE(source, 0, 3, own);
        VBMSETPIXEL(source, 0, 0, own[1]);
        VBMSETPIXEL(source, 1, 0, own[2]);
        calls = 0;
        EXPECT_TRUE(
            VBMSTRETCHBLT(source, 0, {}, on, {0, 0, 2, 1}, {0, 0, 2, 1}, SRCCOPY, 0, nullptr, nullptr, hook, nullptr));
        VBMDELETE(source);
        return Row{GetPixel(on, 0, 0), GetPixel(on, 1, 0)};
    };
    // The hook exchanged the two colours, and each is drawn as the nearest entry of the palette.
    swaps = true;
    EXPECT_EQ(draw(4, dc), (Row{RGB(0, 200, 0), RGB(200, 0, 0)}));
    EXPECT_EQ(calls, 1);
    // Refused, the colours are dithered to the primaries: (190, 10, 10) at a cell of 0 is white, (10, 190, 10) at
    // one of 128 is green.
    swaps = false;
    EXPECT_EQ(draw(4, dc), (Row{kWhite, RGB(0, 200, 0)}));
    EXPECT_EQ(calls, 1);
    // A table of four is never offered.
    swaps = true;
    EXPECT_EQ(draw(2, dc), (Row{kWhite, RGB(0, 200, 0)}));
    EXPECT_EQ(calls, 0);
    // Nor is a source without a table, nor a device without a palette; that one's 256 greys are its answers, and
    // green is nearest to the grey 85, the least of 2g^2 + (255 - g)^2.
    EXPECT_EQ(draw(24, dc), (Row{kWhite, RGB(0, 200, 0)}));
    EXPECT_EQ(calls, 0);
    TableDevice plain = device;
    plain.caps[RASTERCAPS] = RC_BITBLT;
    plain.caps[NUMCOLORS] = 256;
    plain.colorTable = [](int index) { return RGB(index, index, index); };
    const OwnedDC plainDC = CreateTableDC(plain);
    EXPECT_EQ(draw(4, plainDC), (Row{kWhite, RGB(85, 85, 85)}));
    EXPECT_EQ(calls, 0);
}

TEST(Transfer, OnAPrinterATransparentMonochromeLineIsAndedInstead) {
    struct Case {
        const char* name;
        int bits;
        unsigned flags;
        DWORD rop, sent;
    };
    const Case cases[] = {
        {"monochrome, transparent", 1, VBM_TRANSPARENT, SRCCOPY, SRCAND},
        {"monochrome, opaque", 1, 0, SRCCOPY, SRCCOPY},
        {"colour, transparent", 24, VBM_TRANSPARENT, SRCCOPY, SRCCOPY},
        {"monochrome, transparent, another operation", 1, VBM_TRANSPARENT, MERGEPAINT, MERGEPAINT},
    };
    static std::vector<std::array<DWORD, 7>> calls;
    const VbmBltProc blt = [](QorDC, int x, int y, int width, int height, QorDC, int sourceX, int sourceY,
                              uint32_t rop) {
        calls.push_back({DWORD(x), DWORD(y), DWORD(width), DWORD(height), DWORD(sourceX), DWORD(sourceY), rop});
        return 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDevice device;
        device.caps = {
            {TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, c.bits}, {PLANES, 1}, {NUMCOLORS, c.bits == 1 ? 2 : -1}};
        const OwnedDC dc = CreateTableDC(device);
        const HVBM source = MakeRow({kBlack, kWhite, kBlack, kWhite}, 1);
        calls.clear();
        ASSERT_TRUE(VBMSTRETCHBLT(source, 0, {}, dc, {0, 0, 4, 1}, {10, 20, 14, 23}, c.rop, VBM_BLT_PROC | c.flags,
                                  nullptr, blt, nullptr, nullptr));
        using Call = std::array<DWORD, 7>;
        EXPECT_EQ(calls,
                  (std::vector<Call>{
                      {10, 20, 4, 1, 0, 0, c.sent}, {10, 21, 4, 1, 0, 0, c.sent}, {10, 22, 4, 1, 0, 0, c.sent}}));
        VBMDELETE(source);
    }
}

TEST(Transfer, OnADeviceEachLineIsDitheredAgainByItsRowAndColumnInTheTransfer) {
    // A level of 129 on the matrix's first two rows, as between bitmaps; here the row and the column count from the
    // transfer's top and left, not from the device's.
    const OwnedBitmap sheet(CreateBitmap(18, 5, 1, 32));
    TableDevice device;
    device.caps = {{TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, 1}, {PLANES, 1}, {NUMCOLORS, 2}};
    device.target = sheet;
    const OwnedDC dc = CreateTableDC(device);
    const HVBM grey = MakeRow({RGB(129, 129, 129)});
    ASSERT_TRUE(
        VBMSTRETCHBLT(grey, 0, {}, dc, {0, 0, 1, 1}, {2, 3, 18, 5}, SRCCOPY, 0, nullptr, nullptr, nullptr, nullptr));
    const auto marks = [&](int y) {
        std::string text;
        for (int x = 1; x < 18; ++x) text += GetPixel(dc, x, y) == kWhite ? '#' : '.';
        return text;
    };
    EXPECT_EQ(marks(3), ".###.#.#.#.#.#.#.");
    EXPECT_EQ(marks(4), "..#.#.#.#.#.#.#.#");
    VBMDELETE(grey);
}

TEST(Transfer, EachPairOfClassesTakesItsMethod) {
    const std::vector<QorColor> primaries{kRed, kGreen, kBlue, kWhite}, others{kWhite, kBlack, kRed, kGreen};
    const std::vector<QorColor> twins{kBlack, RGB(254, 0, 0), kRed,  RGB(0, 254, 0),
                                      kGreen, RGB(0, 0, 254), kBlue, kWhite};
    struct Case {
        const char* name;
        int sourcePlanes, sourceBits;
        std::vector<QorColor> sourceTable; // Empty for the default.
        int index;
        int targetPlanes, targetBits;
        std::vector<QorColor> targetTable;
        QorColor drawn;
    };
    // A single pixel, at a dither cell whose threshold is 0.
    const Case cases[] = {
        {"four greys to four colours of its own: the index", 1, 2, {}, 2, 1, 2, primaries, kBlue},
        {"four colours to other four: the index", 1, 2, primaries, 1, 1, 2, others, kBlack},
        {"four greys to sixteen: the grey level, 85 / 16", 1, 2, {}, 1, 1, 4, {}, RGB(85, 85, 85)},
        {"four colours to sixteen greys: green's level, 150 / 16", 1, 2, primaries, 1, 1, 4, {}, RGB(153, 153, 153)},
        {"sixteen greys to sixteen: the index", 1, 4, {}, 5, 1, 4, {}, RGB(85, 85, 85)},
        {"sixteen greys to four colours: dithered", 1, 4, {}, 2, 1, 2, primaries, kWhite},
        {"eight colours to eight: the index", 3, 1, {}, 5, 3, 1, {}, RGB(255, 0, 255)},
        {"eight colours to 256 greys: cyan's level", 3, 1, {}, 6, 1, 8, {}, RGB(178, 178, 178)},
        {"eight planes to one byte: the grey", 8, 1, {}, 77, 1, 8, {}, RGB(77, 77, 77)},
        {"four greys to sixteen colours of its own: dithered", 1, 2, {}, 1, 1, 4, others, kWhite},
        // Dithered to the primaries, each taken as the first exact entry, not as a near twin before it.
        {"eight colours to sixteen of its own: red", 3, 1, {}, 1, 1, 4, twins, kRed},
        {"eight colours to sixteen of its own: green", 3, 1, {}, 2, 1, 4, twins, kGreen},
        {"eight colours to sixteen of its own: blue", 3, 1, {}, 4, 1, 4, twins, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HVBM source = Make(1, 1, c.sourcePlanes, c.sourceBits), target = Make(1, 1, c.targetPlanes, c.targetBits);
        if (!c.sourceTable.empty()) VBMSETCOLORTABLE(source, 0, unsigned(c.sourceTable.size()), c.sourceTable.data());
        if (!c.targetTable.empty()) VBMSETCOLORTABLE(target, 0, unsigned(c.targetTable.size()), c.targetTable.data());
        VBMSETPIXEL(source, 0, 0, TableOf(source)[c.index]);
        ASSERT_TRUE(Stretch(source, target, {0, 0, 1, 1}, {0, 0, 1, 1}));
        EXPECT_EQ(VBMGETPIXEL(target, 0, 0), c.drawn);
        VBMDELETE(source);
        VBMDELETE(target);
    }
}

TEST(Transfer, MatchingByIndexIntoATableOfAnotherSizeTakesTheNearestEntry) {
    const HVBM source = MakeRow({RGB(200, 10, 10), RGB(10, 10, 200)}), target = Make(2, 1, 1, 4);
    std::vector<QorColor> table(16, kWhite);
    table[5] = kRed;
    table[9] = kBlue;
    VBMSETCOLORTABLE(target, 0, 16, table.data());
    ASSERT_TRUE(Stretch(source, target, {0, 0, 2, 1}, {0, 0, 2, 1}, VBM_MATCH_INDEX));
    EXPECT_EQ(RowOf(target), (Row{kRed, kBlue}));
    ASSERT_TRUE(Stretch(source, target, {0, 0, 2, 1}, {0, 0, 2, 1}));
    EXPECT_EQ(RowOf(target)[0], kWhite); // Dithered, every channel is on at the first cell.

    // An indexed source of another length is matched colour by colour too, not through its translation.
    const HVBM sixteen = Make(2, 1, 1, 4), all = Make(2, 1, 1, 8);
    VBMSETCOLORTABLE(sixteen, 0, 16, std::vector<QorColor>(16, RGB(200, 10, 10)).data());
    VBMSETCOLORTABLE(all, 0, 16, table.data());
    VBMSETPIXEL(sixteen, 1, 0, RGB(200, 10, 10));
    ASSERT_TRUE(Stretch(sixteen, all, {0, 0, 2, 1}, {0, 0, 2, 1}, VBM_MATCH_INDEX));
    EXPECT_EQ(RowOf(all), (Row{kRed, kRed}));
    // A target without a table takes the colours themselves.
    const HVBM direct = Make(2, 1, 1, 24);
    ASSERT_TRUE(Stretch(source, direct, {0, 0, 2, 1}, {0, 0, 2, 1}, VBM_MATCH_INDEX));
    EXPECT_EQ(RowOf(direct), (Row{RGB(200, 10, 10), RGB(10, 10, 200)}));
}

TEST(Transfer, ADeviceAreaComesIntoTheBitmapWhereVBMBLTPutsIt) {
    const OwnedBitmap sheet(CreateBitmap(3, 2, 1, 32));
    static HBITMAP target;
    target = sheet;
    RegisterDeviceDriver("offset printer", [](auto...) { return std::make_unique<LinePrinter>(0, target); });
    const OwnedDC dc(CreateDC("offset printer"));
    SetPixel(dc, 1, 0, RGB(1, 2, 3));
    SetPixel(dc, 2, 0, RGB(4, 5, 6));
    SetPixel(dc, 2, 1, RGB(7, 8, 9));
    const HVBM copy = Make(5, 3, 1, 24);
    ASSERT_TRUE(VBMBLT(copy, {}, 3, 1, 2, 1, dc, 1, 0, 2, 1, SRCCOPY, nullptr));
    EXPECT_EQ(RowOf(copy, 1), (Row{kBlack, kBlack, kBlack, RGB(1, 2, 3), RGB(4, 5, 6)}));
    EXPECT_EQ(RowOf(copy, 0), Row(5, kBlack));
    EXPECT_EQ(RowOf(copy, 2), Row(5, kBlack));
    VBMDELETE(copy);
}

TEST(Transfer, SpansUpTo0x3FFEOnEitherAxisAreTaken) {
    const HVBM source = MakeRow({kRed}), target = Make(2, 2, 1, 24);
    EXPECT_TRUE(Stretch(source, target, {0, 0, 1, 1}, {0, 0, 0x3FFE, 1}));
    EXPECT_TRUE(Stretch(source, target, {0, 0, 1, 1}, {0, 0, 1, 0x3FFE}));
    EXPECT_FALSE(Stretch(source, target, {0, 0, 1, 1}, {0, 0, 1, 0x3FFF}));
    EXPECT_FALSE(Stretch(source, target, {0, 0, 0x3FFF, 1}, {0, 0, 1, 1}));
    EXPECT_FALSE(Stretch(source, target, {0, 0, 1, 1}, {0, 5, 1, 4}));
    EXPECT_FALSE(Stretch(source, target, {1, 0, 0, 1}, {0, 0, 1, 1}));
    EXPECT_TRUE(Stretch(source, target, {0, 0, 0, 0}, {0, 0, 0, 0}));
    // A target wholly left of the bitmap, or wholly below it, is drawn nowhere, and the transfer succeeds.
    for (const QorRect outside : {QorRect{-3, 0, -1, 2}, QorRect{0, 2, 2, 4}}) {
        EXPECT_TRUE(Stretch(source, target, {0, 0, 1, 1}, outside));
        EXPECT_EQ(RowOf(target, 0), Row(2, kRed));
    }
}

TEST(Transfer, EachSideIsOneBitmapOrOneDeviceAndNeverTwoDevices) {
    const OwnedBitmap sheet(CreateBitmap(2, 1, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, sheet);
    PatBlt(dc, 0, 0, 2, 1, WHITENESS);
    const HVBM red = MakeRow({kRed, kRed}), target = MakeRow({kGreen, kGreen});
    struct Case {
        const char* name;
        HVBM sourceBitmap, targetBitmap;
        HDC sourceDC, targetDC;
        bool drawn;
    };
    const Case cases[] = {
        {"a source given both ways", red, target, dc, {}, false},
        {"a target given both ways", red, target, {}, dc, false},
        {"device to device", 0, 0, dc, dc, false},
        {"no source", 0, target, {}, {}, false},
        {"no target", red, 0, {}, {}, false},
        {"bitmap to bitmap", red, target, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VBMSTRETCHBLT(c.sourceBitmap, c.targetBitmap, c.sourceDC, c.targetDC, {0, 0, 2, 1}, {0, 0, 2, 1},
                                SRCCOPY, 0, nullptr, nullptr, nullptr, nullptr),
                  c.drawn);
        EXPECT_EQ(RowOf(target), (c.drawn ? Row{kRed, kRed} : Row{kGreen, kGreen}));
        EXPECT_EQ(GetPixel(dc, 1, 0), kWhite);
    }
}

TEST(Transfer, OntoADeviceOnlyTheClipBoxIsDrawn) {
    const OwnedBitmap sheet(CreateBitmap(8, 4, 1, 32));
    const OwnedDC dc(CreateCompatibleDC());
    SelectObject(dc, sheet);
    PatBlt(dc, 0, 0, 8, 4, WHITENESS);
    IntersectClipRect(dc, 2, 1, 5, 7);
    const HVBM red = MakeRow({kRed});
    const auto draw = [&](QorRect target) {
        return VBMSTRETCHBLT(red, 0, {}, dc, {0, 0, 1, 1}, target, SRCCOPY, 0, nullptr, nullptr, nullptr, nullptr);
    };
    ASSERT_TRUE(draw({1, 0, 7, 3}));
    EXPECT_TRUE(draw({6, 0, 8, 4}));
    std::string picture;
    const Bytes bits = GetBitmapBits(sheet);
    for (std::size_t at = 0; at < bits.size(); at += 4) picture += bits[at + 2] == 255 && bits[at] == 0 ? '#' : '.';
    EXPECT_EQ(picture, "........"
                       "..###..."
                       "..###..."
                       "........");
}

} // namespace
