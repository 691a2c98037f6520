// The drawing settings that a vector image takes from its records, against a drawing assembled by hand.
#include "gfxlib/memory_drawing.h"
#include "platform/graphics/bitmap.h"
#include "qor/qorvm.h"
#include "rendlib/art_image.h"
#include "rendlib/client.h"

#include <cstring>

using namespace rend;

using namespace platform;

namespace {

using namespace test;

// Assembles drawings in memory record by record, writes them to a scratch file, loads that as a
// vector image and checks the fields of the result. Settings come first, then which symbols are
// kept, then how labels find their fonts. The box made here is the usual symbol: its bounds are
// absolute, while its own rectangle counts from its origin, so one at 20 has bounds 20, 0, 29, 9
// and a rectangle 0, 0, 9, 9. The tests tell which boxes were kept by the symbol count and the
// joined bounds.
StoredBytes Box(int left) {
    return Framed(QOR_RECORD_SYMBOL, RecordBytes(83, {
                                                         {0, U8(SYM_RECTANGLE)},
                                                         {2, Words(left, 0)},              // origin
                                                         {6, Words(left, 0, left + 9, 9)}, // bounds
                                                         {39, Words(0, 0, 9, 9)},          // box
                                                     }));
}

struct VectorImage : EngineTest {};

// The first drawing gives page, units and metric flag in one page setup record, the second in a
// record for each.
TEST_F(VectorImage, TakesItsSettingsFromTheRecordsAndSkipsWhatACountSays) {
    // These bytes follow the pattern's number, 40, in the record and must come back from its
    // bitmap unchanged, the 0 after each value included.
    const StoredBytes rows{0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    const StoredBytes file = DrawingOf({
        Framed(KVR_RECORD_BACKGROUND, U32(0x00DCF0FA)),
        Framed(KVR_RECORD_PAGE_LAYOUT, Raw({0, 0, 0, 1})), // half the area
        Framed(KVR_RECORD_PAGE_SETUP, RecordBytes(24,
                                                  {
                                                      {2, U8(0)},      // metric flag
                                                      {8, I16(4080)},  // page width
                                                      {14, I16(600)},  // units per inch
                                                      {18, I16(5280)}, // page height
                                                  })),
        Framed(KVR_RECORD_GRADIENT, Joined({U8(9), Raw({1, 50, 40}), I16(450)})), // kind, centre, angle
        Framed(KVR_RECORD_PATTERN, Joined({U8(40), rows})),
        Framed(KVR_RECORD_FONT, Joined({U8(0), RecordBytes(50,
                                                           {
                                                               {0, I16(-40)},                    // height
                                                               {8, I16(700)},                    // weight
                                                               {17, U8(FF_ROMAN)},               // family
                                                               {18, Chars("Nobody's Face", 32)}, // face
                                                           })})),
        Box(0),
        Framed(QOR_RECORD_EMBEDDED_COUNT, U16(1)),
        Box(20),
        Box(40),
    });
    const std::string path = ScratchPath("settings.drw");
    ASSERT_EQ(ReplaceFileContents(path, file), FileError::None);
    const auto image = LOAD_KVR_ART(path.c_str());
    ASSERT_TRUE(image);
    // The lowest byte of a COLORREF is red: 0x00DCF0FA has 0xFA, 0xF0 and 0xDC, which are 250, 240
    // and 220.
    EXPECT_EQ(image->background, RGB(250, 240, 220));
    EXPECT_TRUE(image->halfArea);
    EXPECT_FALSE(image->metric);
    EXPECT_EQ(image->page, (SIZE{4080, 5280}));
    EXPECT_EQ(image->unitsPerInch, 600);
    // The record's first byte, 9, picks the place in the table and the rest is kept as it stands.
    // The angle of 450 is 0x01C2, stored low byte first.
    EXPECT_EQ(image->gradients[9], (ArtImage::Gradient{1, 50, 40, 0xC2, 0x01}));
    ASSERT_EQ(image->fontDefinitions.size(), 1u);
    const QorLogFont& font = image->fontDefinitions[0];
    // The unary plus passes the tuple a promoted value instead of the field itself, so the family
    // byte compares as an int.
    EXPECT_EQ(std::tuple(+font.lfHeight, +font.lfWeight, +font.lfPitchAndFamily), std::tuple(-40, 700, FF_ROMAN));
    EXPECT_STREQ(font.lfFaceName, "Nobody's Face");
    ASSERT_TRUE(image->patterns[40]);
    EXPECT_EQ(GetBitmapBits(image->patterns[40].Get()), Bytes(rows.begin(), rows.end()));
    // The second box is skipped, so the image spans the first and the third.
    EXPECT_EQ(image->symbols.count, 2);
    // The third box ends at 40 + 9 = 49; had it been skipped instead, the right edge would be 29.
    // The second box lies inside this span, so only the count shows that it is gone.
    EXPECT_EQ(image->bounds, (RECT{0, 0, 49, 9}));

    const StoredBytes later = DrawingOf({
        Framed(KVR_RECORD_UNITS, I16(254)),
        Framed(KVR_RECORD_METRIC, U16(1)),
        Framed(KVR_RECORD_PAGE_SIZE, Words(2100, 2970)),
        Box(0),
    });
    ASSERT_EQ(ReplaceFileContents(path, later), FileError::None);
    const auto metric = LOAD_KVR_ART(path.c_str());
    ASSERT_TRUE(metric);
    EXPECT_EQ(std::tuple(metric->unitsPerInch, metric->metric, metric->page), std::tuple(254, true, SIZE{2100, 2970}));
    RemoveFile(path);
}

// A box always follows the symbol under test, so a count of 1 means that the symbol was dropped,
// and 2 that both were kept.
TEST_F(VectorImage, LeavesOutALabelWithoutTextAndASymbolWhoseBoundsAreInvertedAndKeepsWhatFollows) {
    // Each is followed by a box from (20, 0) to (29, 9), which alone then makes the image.
    const auto label = [](int length, bool withText) {
        // The length is a field of the symbol and the text a record of its own, so the two can be
        // made to disagree.
        StoredBytes symbol = Framed(QOR_RECORD_SYMBOL, RecordBytes(83, {
                                                                           {0, U8(SYM_LABEL)},
                                                                           {6, Words(0, 0, 80, 40)}, // bounds
                                                                           {37, I16(length)},
                                                                           {39, I16(40)}, // height
                                                                       }));
        return withText ? Joined({symbol, Framed(QOR_RECORD_LABEL_TEXT, Raw({'A', 'b'}))}) : symbol;
    };
    // Bounds and rectangle get the same words, in the order left, top, right, bottom: 9, 0, 0, 9
    // has its right edge before its left.
    const auto box = [](const StoredBytes& bounds) {
        return Framed(QOR_RECORD_SYMBOL, RecordBytes(83, {{0, U8(SYM_RECTANGLE)}, {6, bounds}, {39, bounds}}));
    };
    const struct {
        const char* first;
        StoredBytes records;
        int count;
        RECT bounds;
    } cases[] = {
        {"a label of two characters", label(2, true), 2, {0, 0, 80, 40}},
        {"a label of none, though it has a text", label(0, true), 1, {20, 0, 29, 9}},
        {"a label without a text", label(2, false), 1, {20, 0, 29, 9}},
        {"a box from right to left", box(Words(9, 0, 0, 9)), 1, {20, 0, 29, 9}},
        {"a box from bottom to top", box(Words(0, 9, 9, 0)), 1, {20, 0, 29, 9}},
        // Bounds of no size leave the image's bounds empty, and the box's become them.
        {"a box of no size", box(Words(5, 5, 5, 5)), 2, {20, 0, 29, 9}},
    };
    const std::string path = ScratchPath("dropped.drw");
    for (const auto& each : cases) {
        ASSERT_EQ(ReplaceFileContents(path, DrawingOf({each.records, Box(20)})), FileError::None);
        const auto image = LOAD_KVR_ART(path.c_str());
        // Stops the whole test, as the checks below read through the image; those only report and
        // let the next case run.
        ASSERT_TRUE(image) << each.first;
        EXPECT_EQ(image->symbols.count, each.count) << each.first;
        EXPECT_EQ(image->bounds, each.bounds) << each.first;
    }
    RemoveFile(path);
}

// Arial is face 0 and Courier New face 1 by the order of their records. The labels name them the
// other way round, 1 and then 0, so the expected pair cannot come from the order of the labels.
TEST_F(VectorImage, NumbersItsFacesInTheOrderOfTheirRecordsAndGivesTheirLabelsTheLibrarysIndexes) {
    const auto label = [](int font) {
        // The label needs both a length and a text record, or it would be left out of the image.
        return Joined({Framed(QOR_RECORD_SYMBOL, RecordBytes(83,
                                                             {
                                                                 {0, U8(SYM_LABEL)},
                                                                 {6, Words(0, 0, 80, 40)}, // bounds
                                                                 {36, U8(font)},           // font number
                                                                 {37, I16(2)},             // text length
                                                                 {39, I16(40)},            // height
                                                             })),
                       Framed(QOR_RECORD_LABEL_TEXT, Raw({'A', 'b'}))});
    };
    const std::string path = ScratchPath("faces.drw");
    ASSERT_EQ(ReplaceFileContents(path, DrawingOf({Framed(KVR_RECORD_FACE, Chars("Arial")),
                                                   Framed(KVR_RECORD_FACE, Chars("Courier New")), label(1), label(0)})),
              FileError::None);
    const auto image = LOAD_KVR_ART(path.c_str());
    ASSERT_TRUE(image);
    // The second label is reached from the first below, so there have to be exactly two.
    ASSERT_EQ(image->symbols.count, 2);
    const LibraryDC dc(CREATEDC("Display", nullptr, nullptr, nullptr));
    const int courier = GETFONTINDEX(dc, "Courier New"), arial = GETFONTINDEX(dc, "Arial");
    // With equal indexes the comparison at the end could not tell one face from the other.
    ASSERT_NE(courier, arial);
    const auto fontOf = [](SymbolHandle symbol) {
        // A handle holds the memory block in its high word and the symbol's offset in its low
        // word: 0x00120040 is offset 0x40 in block 0x12.
        const QorMemory block{uint16_t(symbol >> 16)};
        SymbolSlot slot;
        // Copied out while the block is locked, so the font can still be read after the unlock.
        std::memcpy(&slot, static_cast<const BYTE*>(VmLockRead(block)) + (symbol & 0xFFFF), sizeof slot);
        VmUnlock(block);
        return int(slot.label.font);
    };
    EXPECT_EQ(std::pair(fontOf(image->symbols.first), fontOf(SUCCSYM(image->symbols.first))),
              std::pair(courier, arial));
    RemoveFile(path);
}

} // namespace
