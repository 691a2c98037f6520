// The virtual bitmap library, through its public header.
#include "platform/base/bytes.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "qor/qorvbm.h"
#include "vbm/bitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using namespace test;

// Checks the bitmap library from outside: what it refuses, how it lays out bytes, and what its
// transfers leave in bitmaps and on devices. The tests build bitmaps with Make or MakeRow, act on
// them through the VBM calls, and read them back as rows of colours or as raw bytes. Transfers to
// a device mostly go to a Canvas, whose green ground shows which pixels were left alone. Handles,
// an open trace and the last index translation outlive the call that made them, so the order of
// calls within a test matters. State shared with callbacks sits in static locals, because a lambda
// passed as a plain function pointer cannot capture.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

/// A green true-colour device of 4 by 70 pixels.
struct Canvas {
    Canvas() {
        SelectObject(dc, bitmap);
        const OwnedBrush green(CreateSolidBrush(kGreen));
        FillRect(dc, {0, 0, 4, 70}, green);
    }
    bool Draw(HVBM from, QorRect source, QorRect target, unsigned flags = 0, VbmAbortProc abort = nullptr) {
        return VBMSTRETCHBLT(from, 0, {}, dc, source, target, SRCCOPY, flags, nullptr, nullptr, nullptr, abort);
    }
    Row Line(int y = 0) { return {GetPixel(dc, 0, y), GetPixel(dc, 1, y), GetPixel(dc, 2, y), GetPixel(dc, 3, y)}; }

    // The bitmap is declared before the device context so that it is destroyed after it, and is
    // never deleted while still selected.
    OwnedBitmap bitmap{CreateBitmap(4, 70, 1, 32)};
    OwnedDC dc{CreateCompatibleDC()};
};

TEST(VirtualBitmap, BandsHoldWholeLinesAndImpossibleBitmapsAreRefused) {
    const HVBM bitmap = Make(300, 110, 1, 8);
    // A line takes 300 bytes and 109 lines take 32700. The total counts whole bands, so 110 lines
    // give 2 * 32700 = 65400 bytes and not 33000.
    EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_LINESPERBAND), 109u);
    EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_TOTALBYTES), 65400u);
    // A line of 11000 pixels takes 33000 bytes, more than the 32700 of the band above, and still
    // gets a band to itself: three lines, three bands.
    EXPECT_EQ(VBMGETBITMAPCAPS(Make(11000, 3, 1, 24), VBM_BANDS), 3u);
    // The handles are joined with OR, so the result is 0 only if every one of these bitmaps was
    // refused. The last would need 90000 bytes for its single line.
    EXPECT_EQ(Make(8, 8, 2, 8) | Make(-1, 8, 1, 8) | Make(0, 8, 1, 8) | Make(8, 0, 1, 8) | Make(30000, 1, 1, 24), 0);
    EXPECT_TRUE(VBMDELETE(bitmap));
    // A deleted handle is answered with the no-colour value, so callers can tell it from a black
    // pixel.
    EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 0), VBM_NO_COLOR);
}

TEST(VirtualBitmap, TheBitmapsHeldAtOnceTakeAtMost128Megabytes) {
    EXPECT_EQ(Make(8000, 8000, 1, 24), 0) << "192 MB";
    // Two bitmaps of `lines` lines of 32767 pixels of one bit (4096 bytes a line) leave no room for one of `width` x
    // `height`, which fits once the first is gone.
    const auto twoLeaveNoRoomFor = [](int lines, int width, int height) {
        const HVBM first = Make(32767, lines, 1, 1), second = Make(32767, lines, 1, 1);
        EXPECT_TRUE(first && second);
        // Refused only because of what is already held: the same size succeeds below once the
        // first bitmap is deleted, which also shows that deleting gives the memory back.
        EXPECT_EQ(Make(width, height, 1, 1), 0);
        EXPECT_TRUE(VBMDELETE(first));
        const HVBM third = Make(width, height, 1, 1);
        EXPECT_TRUE(third);
        // Both must go before the next call of this lambda, whose exact fit at 128 MB leaves no
        // space for a leftover.
        EXPECT_TRUE(VBMDELETE(second) && VBMDELETE(third));
    };
    twoLeaveNoRoomFor(16000, 32767, 16000); // 62.5 MB each
    // 64 MB each fill the 128 MB exactly, and leave no room for two bytes more.
    twoLeaveNoRoomFor(16384, 1, 1);
}

TEST(VirtualBitmap, EveryFormatSurvivesSettingCopyingFlippingAndByteTransfer) {
    const std::pair<int, int> formats[] = {{1, 1}, {1, 2}, {2, 1},  {1, 4},  {4, 1},  {1, 8},
                                           {8, 1}, {3, 1}, {1, 16}, {1, 24}, {1, 32}, {3, 8}};
    for (const auto& [planes, bits] : formats) {
        SCOPED_TRACE(std::to_string(planes) + " x " + std::to_string(bits));
        const HVBM bitmap = Make(1001, 300, planes, bits), rebuilt = Make(1001, 300, planes, bits);
        // With more than one band, the copy, the flips and the byte transfers below all have to
        // cross a band's edge. The smallest format, one bit, takes 126 bytes a line, or 37800 for
        // 300 lines.
        ASSERT_GT(VBMGETBITMAPCAPS(bitmap, VBM_BANDS), 1u);
        // Sixteen-bit pixels keep five bits a channel, so 255 comes back as 31 * 8 = 248.
        const COLORREF white = bits == 16 ? RGB(248, 248, 248) : kWhite;
        VBMSETPIXEL(bitmap, 5, 2, white);
        const HVBM copy = VBMCOPY(bitmap, 2);
        // The two flips move the pixel from (5, 2) to (1001 - 1 - 5, 300 - 1 - 2) = (995, 297),
        // where it is looked for below.
        VBMFLIP(copy, true);
        VBMFLIP(copy, false);
        Bytes bytes(VBMGETBITMAPCAPS(copy, VBM_TOTALBYTES));
        // Nine bytes more than the bitmap has are asked for, while the buffer holds only the
        // total. The count must be cut to what exists, or the call would write past the buffer.
        EXPECT_EQ(VBMGETBYTES(copy, 0, bytes.data(), bytes.size() + 9), bytes.size());
        // Bands follow each other without gaps, so the stream can be handed back as 300
        // consecutive lines. The bytes beyond those lines belong to the last band's spare lines.
        VBMSETBANDBYTES(rebuilt, 0, 300, bytes.data(), bytes.size());

        Row expected(1001, kBlack);
        expected[995] = white;
        EXPECT_EQ(RowOf(rebuilt, 297), expected);
        // The old position must be black too, since a flip that copied instead of exchanging would
        // leave the pixel in both places.
        EXPECT_EQ(VBMGETPIXEL(rebuilt, 5, 2), kBlack);
    }
}

TEST(VirtualBitmap, TheDefinitionIsLaidOutLikeABitmapsAndTheImageIsOneStreamOfItsBands) {
    static_assert(sizeof(VbmDefinition) == 14 && offsetof(VbmDefinition, vbmWidth) == 2 &&
                  offsetof(VbmDefinition, vbmHeight) == 4 && offsetof(VbmDefinition, vbmWidthBytes) == 6 &&
                  offsetof(VbmDefinition, vbmPlanes) == 8 && offsetof(VbmDefinition, vbmBitsPixel) == 9 &&
                  offsetof(VbmDefinition, vbmTotalBytes) == 10);
    // 300 bytes a line: 109 lines make a band of 32700 bytes, and the 110th begins the second band.
    const HVBM bitmap = Make(300, 110, 1, 8);
    const Bytes last(300, 0x11), first(300, 0x22);
    VBMSETBANDBYTES(bitmap, 108, 1, last.data(), 300);
    VBMSETBANDBYTES(bitmap, 109, 1, first.data(), 300);
    Bytes across(30);
    EXPECT_EQ(VBMGETBYTES(bitmap, 32700 - 10, across.data(), 30), 30u);
    Bytes expected(10, 0x11);
    expected.insert(expected.end(), 20, 0x22);
    EXPECT_EQ(across, expected);
    // Only 65400 - 65396 = 4 bytes remain, so the read is cut short instead of failing.
    EXPECT_EQ(VBMGETBYTES(bitmap, 65400 - 4, across.data(), 30), 4u);
    // Whole lines or nothing, and none past the last: the second band's spare lines are not the image.
    EXPECT_EQ(VBMGETBANDBYTES(bitmap, 108, 2, across.data(), 30), 0u);
    Bytes tail(600, 0x33);
    EXPECT_EQ(VBMGETBANDBYTES(bitmap, 109, 2, tail.data(), 600), 300u);
    EXPECT_EQ(std::count(tail.begin(), tail.end(), 0x22), 300);
    EXPECT_EQ(VBMSETBANDBYTES(bitmap, 109, 2, tail.data(), 600), 300u);
    // Lines 110 to 217 lie in the second band's block but are none of the image.
    for (const unsigned past : {110u, 150u}) {
        EXPECT_EQ(VBMGETBANDBYTES(bitmap, past, 1, tail.data(), 600), 0u) << past;
        EXPECT_EQ(VBMSETBANDBYTES(bitmap, past, 1, tail.data(), 600), 0u) << past;
    }
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, FlippingExchangesEveryPairOfLinesOrOfPixels) {
    // An odd height has a middle line that must stay where it is; an even one has none.
    for (const int height : {5, 6}) {
        SCOPED_TRACE(height);
        // Each line of two bytes holds its own number twice.
        const HVBM bitmap = Make(16, height, 1, 1);
        Bytes lines;
        for (int y = 0; y < height; ++y) lines.insert(lines.end(), {BYTE(y), BYTE(y)});
        VBMSETBANDBYTES(bitmap, 0, height, lines.data(), lines.size());
        EXPECT_TRUE(VBMFLIP(bitmap, false));
        Bytes flipped(lines.size());
        VBMGETBANDBYTES(bitmap, 0, height, flipped.data(), flipped.size());
        // Reversing all the bytes equals reversing the lines here only because both bytes of a
        // line are the same. With different bytes this would also swap them within each line.
        EXPECT_EQ(flipped, Bytes(lines.rbegin(), lines.rend()));
        VBMDELETE(bitmap);
    }
    // Five pixels leave a middle one in place and four do not, as with the heights above.
    for (const Row& row : {Row{kRed, kGreen, kBlue, kWhite, kBlack}, Row{kRed, kGreen, kBlue, kWhite}}) {
        const HVBM bitmap = MakeRow(row);
        EXPECT_TRUE(VBMFLIP(bitmap, true));
        EXPECT_EQ(RowOf(bitmap), Row(row.rbegin(), row.rend()));
        VBMDELETE(bitmap);
    }
}

TEST(VirtualBitmap, EachDirectFormatKeepsAPixelWhereItsLayoutPutsIt) {
    // The second pixel of a line three pixels wide, as each layout stores it; lines are padded to 16 bits a plane.
    struct Case {
        int planes, bits;
        // For one bit, 0x40 is the second pixel because the leftmost pixel takes the highest bit.
        // For three planes of 8 bits, three pixels are padded to four bytes, so the second pixel
        // lies at 1, 4 + 1 and 8 + 1.
        std::vector<std::pair<int, BYTE>> bytes; // offset in the line, value
        QorColor color;
    };
    const Case cases[] = {
        {1, 1, {{0, 0x40}}, RGB(255, 255, 255)},
        {1, 16, {{2, 0x1F}, {3, 0x0C}}, RGB(248, 0, 24)}, // red in the low five bits, blue in bits 10-14
        {1, 24, {{3, 0x10}, {4, 0x20}, {5, 0x30}}, RGB(0x10, 0x20, 0x30)},
        {1, 32, {{4, 0x10}, {5, 0x20}, {6, 0x30}}, RGB(0x10, 0x20, 0x30)},
        {3, 8, {{1, 0x10}, {5, 0x20}, {9, 0x30}}, RGB(0x10, 0x20, 0x30)}, // one plane of four bytes after another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planes << " x " << c.bits);
        const HVBM bitmap = Make(3, 1, c.planes, c.bits);
        for (const auto& [offset, value] : c.bytes) VBMSETBYTES(bitmap, offset, &value, 1);
        EXPECT_EQ(VBMGETPIXEL(bitmap, 1, 0), c.color);
        // The neighbour must stay black, which shows that the bytes written belong to the second
        // pixel alone.
        EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 0), RGB(0, 0, 0));
        VBMDELETE(bitmap);
    }
    // Writing a 5-5-5 pixel keeps the top five bits of each channel: 31 + 1 * 32 + 5 * 1024.
    const HVBM bitmap = Make(3, 1, 1, 16);
    // The channels become 31, 1 and 5, which make 31 + 32 + 5120 = 5183 = 0x143F. The low byte is
    // stored first, so 0x3F is read before 0x14.
    VBMSETPIXEL(bitmap, 1, 0, RGB(255, 8, 40));
    BYTE word[2] = {};
    VBMGETBYTES(bitmap, 2, word, 2);
    EXPECT_EQ(word[0], 0x3F);
    EXPECT_EQ(word[1], 0x14);
    VBMDELETE(bitmap);
}

TEST(VirtualBitmap, PlanesAndColourTablesAreLaidOutAsDocumented) {
    const HVBM planar = Make(8, 1, 4, 1);
    // Each plane's line is padded to two bytes. Planes 0, 2 and 3 have the first pixel's bit set,
    // which gives the index 1 + 4 + 8 = 13, and entry 13 of the 16-step grey ramp is 17 * 13.
    const BYTE line[] = {0x80, 0, 0, 0, 0x80, 0, 0x80, 0};
    VBMSETBYTES(planar, 0, line, sizeof line);
    EXPECT_EQ(VBMGETPIXEL(planar, 0, 0), RGB(17 * 0xD, 17 * 0xD, 17 * 0xD));

    const QorColor tied[] = {RGB(200, 0, 10), RGB(200, 10, 0)};
    // Entries 15 and 16 are asked for and the table ends at 15, so nothing is set, not even the
    // entry that would fit.
    EXPECT_EQ(VBMSETCOLORTABLE(planar, 15, 2, tied), 0);
    EXPECT_EQ(VBMSETCOLORTABLE(planar, 3, 2, tied), 2);
    EXPECT_EQ(VBMGETBITMAPCAPS(planar, VBM_FORMATFLAGS), 0x50u);
    // Each candidate differs from the wanted colour by 10 in a single channel; the one that is off
    // in green is expected.
    EXPECT_EQ(VBMGETNEARESTCOLOR(planar, RGB(200, 0, 0)), tied[1]);
}

TEST(VirtualBitmap, OneTraceIsOpenAtATime) {
    const HVBM bitmap = MakeRow({kRed, kBlue});
    ASSERT_TRUE(VBMBEGINTRACE(bitmap, 4, 4));
    EXPECT_FALSE(VBMBEGINTRACE(bitmap, 0, 0));
    // The rectangle reaches outside the shadow on the left and at the bottom and is cut to it. Its
    // right edge is exclusive, so column 1 is marked 0 and column 2 keeps its 1.
    const QorRect visited{-5, 1, 2, 99};
    VBMSETTRACESHADOWRECT(&visited, 0);
    EXPECT_EQ(VBMGETTRACEPIXEL(1, 0), kBlue);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(1, 3), 0);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(2, 3), 1);
    // Deleting the traced bitmap also ends its trace, so the shadow can no longer be read.
    VBMDELETE(bitmap);
    EXPECT_EQ(VBMGETTRACESHADOWPIXEL(2, 3), VBM_NO_SHADOW);
}

TEST(Transfer, StretchesShrinksAndSkipsWhatLiesOutsideEitherBitmap) {
    const HVBM source = MakeRow({kRed, kGreen, kBlue, kWhite}), target = Make(4, 2, 1, 24);
    ASSERT_TRUE(Stretch(source, target, {0, 0, 2, 1}, {0, 0, 4, 2}));
    EXPECT_EQ(RowOf(target, 1), (Row{kRed, kRed, kGreen, kGreen}));
    // Four columns shrink to two, and each target column takes the source column under its middle:
    // 1 and 3, green and white. Columns 0 and 3 lie outside the target rectangle and keep their
    // colours.
    ASSERT_TRUE(Stretch(source, target, {0, 0, 4, 1}, {1, 0, 3, 1}));
    EXPECT_EQ(RowOf(target), (Row{kRed, kGreen, kWhite, kGreen}));
    ASSERT_TRUE(Stretch(source, target, {1, -1, 9, 3}, {-1, 0, 7, 4}));
    EXPECT_EQ(RowOf(target, 1), (Row{kBlue, kWhite, kGreen, kGreen}));
    EXPECT_FALSE(Stretch(source, target, {0, 0, 4, 1}, {0, 0, 0x3FFF, 1}));
}

TEST(Transfer, MidGreyDithersToHalfWhiteAndIndexesAGreyRamp) {
    const HVBM grey = MakeRow({RGB(128, 128, 128)}, 8), mono = Make(16, 16, 1, 1), ramp = Make(1, 1, 1, 4);
    ASSERT_TRUE(Stretch(grey, mono, {0, 0, 1, 1}, {0, 0, 16, 16}));
    int white = 0;
    for (int y = 0; y < 16; ++y) white += int(std::ranges::count(RowOf(mono, y), kWhite));
    // Grey 128 lights half of the 256 pixels, and the two pixels below pin the phase of the
    // pattern as well as its density.
    EXPECT_EQ(white, 128);
    EXPECT_EQ(VBMGETPIXEL(mono, 0, 0), kWhite);
    EXPECT_EQ(VBMGETPIXEL(mono, 1, 0), kBlack);
    ASSERT_TRUE(Stretch(grey, ramp, {0, 0, 1, 1}, {0, 0, 1, 1}));
    // 128 / 17 is about 7.5, and the expected entry is 8, or grey 136.
    EXPECT_EQ(VBMGETPIXEL(ramp, 0, 0), RGB(17 * 8, 17 * 8, 17 * 8));
}

TEST(Transfer, EachPairOfFormatsIsCopiedConvertedOrDithered) {
    // Grey 136 is 17 * 8, an exact entry of the 16-step ramp, so a plain copy can reproduce it
    // without rounding.
    constexpr COLORREF kGrey = RGB(136, 136, 136), kLeaf = RGB(10, 200, 30);
    enum Outcome { Copied, Dithered };
    struct Case {
        const char* name;
        int sourceBits, targetBits;
        bool ownSource, ownTarget, tablesDiffer;
        Outcome outcome;
    };
    const Case cases[] = {
        {"grey ramp to a longer ramp", 4, 8, false, false, false, Copied},
        {"grey ramp to own colours", 4, 4, false, true, false, Dithered},
        {"grey ramp to true colour", 4, 24, false, false, false, Copied},
        {"own colours to the same own colours", 8, 8, true, true, false, Copied},
        {"own colours to others", 8, 8, true, true, true, Dithered},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const HVBM source = Make(1, 1, 1, test.sourceBits), target = Make(16, 16, 1, test.targetBits);
        std::vector<QorColor> table(int(VBMGETBITMAPCAPS(source, VBM_COLORS)));
        VBMGETCOLORTABLE(source, 0, unsigned(table.size()), table.data());
        const COLORREF color = test.ownSource ? kLeaf : kGrey;
        if (test.ownSource) table[1] = kLeaf;
        if (test.ownSource) VBMSETCOLORTABLE(source, 0, unsigned(table.size()), table.data());
        // Changed after the source took its table, so only the target sees the difference. The
        // target still contains the drawn colour, so dithering here comes from comparing the
        // tables and not from a missing colour.
        if (test.tablesDiffer) table.back() = kBlue;
        if (test.ownTarget) VBMSETCOLORTABLE(target, 0, unsigned(table.size()), table.data());
        VBMSETPIXEL(source, 0, 0, color);
        ASSERT_TRUE(Stretch(source, target, {0, 0, 1, 1}, {0, 0, 16, 16}));
        int same = 0;
        for (int y = 0; y < 16; ++y) same += int(std::ranges::count(RowOf(target, y), color));
        // All 256 target pixels have the exact colour when it was copied or converted; dithering
        // must leave at least one that differs.
        EXPECT_EQ(same == 256, test.outcome == Copied) << same;
    }
}

TEST(Transfer, MatchingByIndexKeepsTheTranslationItLastBuilt) {
    for (const int bits : {2, 4}) {
        SCOPED_TRACE(bits);
        const HVBM source = Make(2, 1, 1, bits), target = Make(2, 1, 1, bits);
        std::vector<QorColor> table(std::size_t(1) << bits, kWhite);
        table[1] = kRed;
        table[2] = kBlue;
        VBMSETCOLORTABLE(source, 0, unsigned(table.size()), table.data());
        std::swap(table[1], table[2]);
        VBMSETCOLORTABLE(target, 0, unsigned(table.size()), table.data());
        VBMSETPIXEL(source, 0, 0, kRed);
        VBMSETPIXEL(source, 1, 0, kBlue);
        // Red is entry 1 in the source and 2 in the target, and blue the reverse, so the
        // translation built here is 1 to 2 and 2 to 1.
        ASSERT_TRUE(Stretch(source, target, {0, 0, 2, 1}, {0, 0, 2, 1}, VBM_MATCH_INDEX | VBM_REBUILD_INDEX));
        EXPECT_EQ(RowOf(target), (Row{kRed, kBlue}));
        VBMSETCOLORTABLE(target, 1, 2, std::array{kRed, kBlue}.data());
        // Both tables now agree, but without the rebuild flag the old translation still applies.
        // Red's index 1 becomes 2, now blue, and blue's 2 becomes 1, now red.
        ASSERT_TRUE(Stretch(source, target, {0, 0, 2, 1}, {0, 0, 2, 1}, VBM_MATCH_INDEX));
        EXPECT_EQ(RowOf(target), (Row{kBlue, kRed}));
    }
}

TEST(Transfer, OnlyANegativeAnswerOfTheCallersLineProcedureFails) {
    Canvas canvas;
    static int answer;
    const auto draw = [&] {
        return VBMSTRETCHBLT(
            MakeRow({kRed}), 0, {}, canvas.dc, {0, 0, 1, 1}, {0, 0, 1, 1}, SRCCOPY, VBM_BLT_PROC, nullptr,
            [](auto...) { return answer; }, nullptr, nullptr);
    };
    answer = 0;
    // Zero counts as success although the procedure drew nothing. The library does not draw the
    // line itself either, as the green pixel at the end shows.
    EXPECT_TRUE(draw());
    answer = -1;
    EXPECT_FALSE(draw());
    EXPECT_EQ(canvas.Line()[0], kGreen);
}

TEST(Transfer, TheCallersLineProcedureIsCalledWithItsFlagAndForTheColumnsThatShow) {
    Canvas canvas;
    static std::vector<std::array<int, 6>> calls;
    const VbmBltProc record = [](QorDC, int x, int y, int width, int height, QorDC, int sourceX, int sourceY,
                                 uint32_t) {
        calls.push_back({x, y, width, height, sourceX, sourceY});
        return -1;
    };
    // Two pixels stretched to four from x = -2: the columns at -2 and -1 fall outside, and 0 and 1 take the second.
    const HVBM source = MakeRow({kRed, kBlue});
    const auto draw = [&](unsigned flags) {
        return VBMSTRETCHBLT(source, 0, {}, canvas.dc, {0, 0, 2, 1}, {-2, 5, 2, 6}, SRCCOPY, flags, nullptr, record,
                             nullptr, nullptr);
    };
    EXPECT_FALSE(draw(VBM_BLT_PROC));
    // The source column counts in the stretched line, not in the bitmap: the first visible column
    // is number 2 of the four stretched ones. The answer of -1 also ends the transfer.
    EXPECT_EQ(calls, (std::vector<std::array<int, 6>>{{0, 5, 2, 1, 2, 0}}));
    EXPECT_EQ(canvas.Line(5), (Row{kGreen, kGreen, kGreen, kGreen}));
    calls.clear();
    // Without the flag the procedure is ignored even though it is passed, and the library draws
    // the line itself.
    EXPECT_TRUE(draw(0));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(canvas.Line(5), (Row{kBlue, kBlue, kGreen, kGreen}));
}

TEST(Transfer, DrawsOnADeviceTransparentlyOrInItsTextColours) {
    Canvas canvas;
    ASSERT_TRUE(canvas.Draw(MakeRow({kRed, kWhite}), {0, 0, 2, 1}, {0, 0, 4, 1}, VBM_TRANSPARENT));
    // The white pixel is the one left out, so the two columns it would cover stay green.
    EXPECT_EQ(canvas.Line(), (Row{kRed, kRed, kGreen, kGreen}));
    SetTextColor(canvas.dc, kBlue);
    // A one-bit bitmap takes the device's colours: its black becomes the text colour. Source
    // column 0 lands on target column 1, and columns 0 and 3 have no source pixel.
    ASSERT_TRUE(canvas.Draw(MakeRow({kBlack, kWhite}, 1), {-1, 0, 3, 1}, {0, 1, 4, 2}));
    EXPECT_EQ(canvas.Line(1), (Row{kGreen, kBlue, kWhite, kGreen}));
}

TEST(Transfer, FailsWhenNoLayerBitmapCanBeMadeForTheDevicesLine) {
    Canvas canvas;
    const HVBM red = MakeRow({kRed, kRed}), copy = MakeRow({kBlue, kBlue});
    const OwnedBitmap layer(CreateBitmap(2, 1, 1, 32));
    // Every handle of the layer's objects taken: the memory context is made, the bitmap of its line is not.
    std::vector<HPEN> pens;
    while (const HPEN pen = CreatePen(PS_SOLID, 0, kRed)) pens.push_back(pen);
    const bool drawn = canvas.Draw(red, {0, 0, 2, 1}, {0, 0, 2, 1});
    const bool read = VBMBLT(copy, {}, 0, 0, 2, 1, canvas.dc, 0, 0, 2, 1, SRCCOPY, nullptr);
    // A conversion whose transfer failed gives no bitmap, rather than one that does not hold the pixels.
    const HVBM converted = VBMGDITOVBM(layer, 2, nullptr);
    // The handles are given back before anything is checked, so the results are kept in variables
    // and the tests that follow can create objects again.
    for (const HPEN pen : pens) DeleteObject(pen);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(canvas.Line()[1], kGreen);
    EXPECT_FALSE(read);
    EXPECT_EQ(RowOf(copy), (Row{kBlue, kBlue}));
    EXPECT_EQ(converted, 0);
}

TEST(Transfer, TheAbortProcedureIsAskedEvery32Lines) {
    Canvas canvas;
    static int asked;
    EXPECT_TRUE(
        canvas.Draw(MakeRow({kRed}), {0, 0, 1, 1}, {0, 0, 4, 70}, 0, [](QorDC) -> QorBool { return ++asked < 2; }));
    EXPECT_EQ(canvas.Line(31)[0], kRed);
    EXPECT_EQ(canvas.Line(32)[0], kGreen);
}

TEST(Transfer, StretchesAndShrinksOntoAWindow) {
    RegisterClass({"vbm canvas", [](const MSG& message) { return DefWindowProc(message); }});
    const HWND window = CreateWindow({"vbm canvas", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20});
    const ScopedDC dc(window);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    // A logical unit becomes three pixels. The target rectangles are nevertheless meant in device
    // pixels, so this scale must not enlarge them, and the mode must be back in force after
    // drawing.
    SetViewportExt(dc, 3, 3);
    const HVBM quarters = Make(8, 8, 1, 24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) VBMSETPIXEL(quarters, x, y, x < 4 ? (y < 4 ? kRed : kGreen) : kBlue);
    const auto draw = [&](QorRect target) {
        return VBMSTRETCHBLT(quarters, 0, {}, dc, {0, 0, 8, 8}, target, SRCCOPY, 0, nullptr, nullptr, nullptr, nullptr);
    };
    ASSERT_TRUE(draw({0, 0, 16, 16}));
    ASSERT_TRUE(draw({20, 0, 24, 4}));
    EXPECT_EQ(GetMapMode(dc), MM_ANISOTROPIC);
    // Pixels are read in device units from here on. Otherwise GetPixel would multiply the
    // coordinates by three.
    SetMapMode(dc, MM_TEXT);
    // Doubled to 16 by 16, the picture has its colour borders between 7 and 8, and column 16 is
    // already bare window, like the untouched point (30, 10).
    EXPECT_EQ((Row{GetPixel(dc, 7, 7), GetPixel(dc, 8, 7), GetPixel(dc, 7, 8), GetPixel(dc, 16, 0)}),
              (Row{kRed, kBlue, kGreen, GetPixel(dc, 30, 10)}));
    EXPECT_EQ((Row{GetPixel(dc, 21, 1), GetPixel(dc, 22, 1), GetPixel(dc, 21, 2), GetPixel(dc, 24, 0)}),
              (Row{kRed, kBlue, kGreen, GetPixel(dc, 30, 10)}));
    DestroyWindow(window);
}

TEST(Transfer, ColoursRoundTripThroughALayerBitmap) {
    const Row colors{kRed, RGB(1, 2, 3), kWhite};
    const OwnedBitmap bitmap(VBMVBMTOGDI(MakeRow(colors)));
    VbmDefinition definition{};
    EXPECT_EQ(RowOf(VBMGDITOVBM(bitmap, 2, nullptr)), colors);
    const HVBM copy = VBMGDITOVBM(bitmap, 0x42, &definition);
    EXPECT_EQ(RowOf(copy), colors);
    // The layer's bitmaps are of 32 bits: three pixels are 96 bits, six words.
    EXPECT_EQ(std::tuple(definition.vbmMemFlags, definition.vbmWidth, definition.vbmHeight, definition.vbmWidthBytes,
                         definition.vbmPlanes, definition.vbmBitsPixel, DWORD(definition.vbmTotalBytes)),
              std::tuple(0x42, 3, 1, 12, 1, 32, DWORD(12)));
    EXPECT_EQ(VBMGDITOVBM({}, 2, &definition), 0);
    EXPECT_FALSE(VBMVBMTOGDI(0));
    VBMDELETE(copy);
}

TEST(Transfer, APrinterThatScalesGetsTheBitmapsOwnLinesByEscape) {
    // Static because the member functions of a local class cannot use the enclosing function's
    // automatic variables.
    static std::vector<std::pair<VbmLineRecord, Bytes>> lines;
    struct Printer : DeviceDriver {
        int Capability(int index) const override {
            return index == TECHNOLOGY ? DT_RASPRINTER : index == BITSPIXEL ? 24 : DeviceDriver::Capability(index);
        }
        bool Supports(int escape) const override { return escape == VBM_ESCAPE_LINE; }
        int Escape(HDC, int, ByteView input, std::span<BYTE>) override {
            VbmLineRecord record;
            std::memcpy(&record, input.data(), sizeof record);
            // The record only points at the line's bytes, so they are copied during the call.
            lines.emplace_back(record, Bytes(record.bits, record.bits + record.byteCount));
            return 1;
        }
    };
    RegisterDeviceDriver("lines", [](auto...) { return std::make_unique<Printer>(); });
    const OwnedDC dc(CreateDC("lines"));
    ASSERT_TRUE(VBMBLT(MakeRow({RGB(1, 2, 3), RGB(4, 5, 6)}), dc, 10, 20, 300, 400, {}, 0, 0, 2, 1, SRCCOPY, nullptr));
    // One source line gives one record of 2 * 3 = 6 bytes. The printer does the scaling: a line
    // already stretched to 300 pixels would be 900 bytes long.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first.targetHeight, 400);
    EXPECT_EQ(lines[0].second, (Bytes{1, 2, 3, 4, 5, 6}));
}

} // namespace
