// Shape definitions, the tables of them and palette files, held to their tables of fields: each fixture is assembled
// by hand, read, checked field by field, and must come out of the writer byte for byte.
#include "files/records/palette_format.h"
#include "files/records/shape_def_record.h"
#include "files/streams/stream.h"
#include "shell/util/resource_strings.h"
#include "support/record_bytes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using test::Chars;
using test::I16;
using test::Joined;
using test::Raw;
using test::RecordBytes;
using test::SameBytes;
using test::StoredBytes;
using test::Tagged;
using test::U16;
using test::U32;
using test::U8;
using test::Words;

/// The form with a 32-bit length, which only the bits of a shape's picture take.
StoredBytes TaggedLong(BYTE tag, const StoredBytes& data) {
    // The tag takes one byte and the length four, so the 24 bytes of the test metafile make a
    // record of 29. Tagged has a two-byte length and would make 27.
    return Joined({U8(tag), U32(data.size()), data});
}

/// The smallest metafile: its 18-byte header (in memory, 9 header words, version 3.0, 12 words in all, no objects,
/// the longest record 3 words, no parameters) and the end record.
StoredBytes Metafile() {
    // The sizes count 16-bit words: 9 for the header's 18 bytes, 3 for the end record's 6, and 12
    // for the whole of 24 bytes. A change to the contents must change these counts too.
    return Joined({U16(1), U16(9), U16(0x300), U32(12), U16(0), U32(3), U16(0), /* end: */ U32(3), U16(0)});
}

/// A shape's picture as a palette file holds it: record 38 with the size, record 74 with the bits.
StoredBytes ShapePicture() {
    // The size announced in record 38 is the length of the data in record 74, here 24. Both are
    // taken from Metafile(), so they stay in agreement when it changes.
    return Joined({Tagged(38, U32(Metafile().size())), TaggedLong(74, Metafile())});
}

// The data is x and y as words and one zero byte, 5 bytes in all, or 8 with tag and length. A
// coordinate of -1 makes the record an end mark instead of a point.
StoredBytes ConnectPointRecord(int x, int y) {
    return Tagged(41, Joined({Words(x, y), U8(0)}));
}

/// A definition with another value in every field, so that two fields stored at each other's offsets are seen.
StoredBytes ShapeDefRecord(std::string_view keyName) {
    // Offsets must agree with the widths before them: the name's 64 bytes put keyName at 64, and
    // its 13 bytes put textArea at 77. Bytes 127 to 130 are given no value here. The last word, at
    // 181, ends the record at 183.
    return RecordBytes(183, {
                                {0, Chars("Rounded box", 64)},                      // name
                                {64, Chars(keyName, 13)},                           // keyName
                                {77, Words(100, 110, 890, 880)},                    // textArea
                                {85, I16(-3)},                                      // textAlign: right
                                {87, I16(7)},                                       // textAlignHigh
                                {89, Words(20, 30, 970, 960)},                      // pictureRect
                                {97, Words(0, 0, 999, 999)},                        // reservedRect
                                {105, Words(400, 300)},                             // size
                                {109, Words(410, 310)},                             // editSize
                                {113, U16(0x0123)},                                 // flags
                                {115, U16(20001)},                                  // id
                                {117, U16(4)},                                      // revision
                                {119, U16(2)},                                      // variant
                                {121, U16(9)},                                      // reservedKey
                                {123, Words(480, 360)},                             // defaultSize
                                {131, U8(0x81)},                                    // fillOrder: swapped by the user
                                {132, Raw({1, 2, 3, 4, 5, 6, 7})},                  // reserved
                                {139, U16(0x4D3)},                                  // snapType
                                {141, U32(0x00112233)},                             // fill1Color
                                {145, U32(0x00445566)},                             // fill2Color
                                {149, U8(5)},                                       // fillPattern
                                {150, U32(0x00778899)},                             // lineColor
                                {154, I16(2)},                                      // lineStyle: dots
                                {156, I16(3)},                                      // lineWidth
                                {158, U32(0x00AABBCC)},                             // textColor
                                {162, U8(0x45)},                                    // effect: grey shadow
                                {163, U8(255)},                                     // paletteSlot
                                {164, Words(200, 128, 128, 20, 30, 128, 128, 240)}, // edgePoints
                                {180, U8(2)},                                       // outlineKind: ellipse
                                {181, I16(12)},                                     // effectDepth
                            });
}

/// The definition's record, its picture and its points up to the end mark.
StoredBytes ShapeEntry(std::string_view keyName) {
    // The order is fixed: definition, picture, points. On a shape that spans 0 to 999, the two
    // points are the middle of the top edge and the middle of the right one. The record of -1, -1
    // closes the list and is not itself a point.
    return Joined({Tagged(36, ShapeDefRecord(keyName)), ShapePicture(), ConnectPointRecord(499, 0),
                   ConnectPointRecord(999, 499), ConnectPointRecord(-1, -1)});
}

/// The fields of the first 127 bytes, which the sibling's record shares.
void ExpectSharedFieldsOfShapeDefRecord(const ShapeDef& def) {
    // The key name is left to the callers, because it differs between fixtures and a sibling's
    // shape takes it from the file's name.
    EXPECT_EQ(def.name, "Rounded box");
    EXPECT_EQ(def.textArea, (RECT{100, 110, 890, 880}));
    EXPECT_EQ(def.textAlign, ShapeTextAlign::Right);
    EXPECT_EQ(def.textAlignHigh, 7);
    EXPECT_EQ(def.pictureRect, (RECT{20, 30, 970, 960}));
    EXPECT_EQ(def.reservedRect, kWholeShape);
    EXPECT_EQ(def.size, (SIZE{400, 300}));
    EXPECT_EQ(def.editSize, (SIZE{410, 310}));
    EXPECT_EQ(def.flags.ToBits(), 0x0123);
    EXPECT_EQ(def.key.id, 20001);
    EXPECT_EQ(def.key.revision, 4);
    EXPECT_EQ(def.key.variant, 2);
    EXPECT_EQ(def.key.reserved, 9);
    EXPECT_EQ(def.defaultSize, (SIZE{480, 360}));
}

// Adds the fields behind byte 127 to the shared ones. It suits only records made by
// ShapeDefRecord, whose values it repeats; a value changed there must be changed here as well.
void ExpectFieldsOfShapeDefRecord(const ShapeDef& def) {
    ExpectSharedFieldsOfShapeDefRecord(def);
    EXPECT_EQ(def.fillOrder.ToBits(), 0x81);
    EXPECT_EQ(def.reserved, (std::array<BYTE, 7>{1, 2, 3, 4, 5, 6, 7}));
    // Written in octal, the stored 0x4D3 is 2323, and the four sides alternate between two modes
    // in the same way.
    EXPECT_EQ(def.snapType,
              (SnapType{SideMode::Position, SideMode::CentreOnGrid, SideMode::Position, SideMode::CentreOnGrid}));
    EXPECT_EQ(def.style.fill1, 0x00112233U);
    EXPECT_EQ(def.style.fill2, 0x00445566U);
    EXPECT_EQ(def.style.pattern, FillPattern(5));
    // Three separate fields meet in the stroke: the color at 150, the style at 154 and the width
    // at 156.
    EXPECT_EQ(def.style.border, (Stroke{0x00778899, LineStyle::Dot, 3}));
    // This is the color stored at 158, which the fixture calls textColor.
    EXPECT_EQ(def.style.fourthColor, 0x00AABBCCU);
    // One byte, 0x45, gives both the direction and the shade of the effect.
    EXPECT_EQ(def.style.bEffect, (Effect{EffectCode::ShadowLowerRight, EffectShade::Grey}));
    EXPECT_EQ(def.paletteSlot, 255);
    EXPECT_EQ(def.edgePoints, (std::array<POINT, 4>{{{200, 128}, {128, 20}, {30, 128}, {128, 240}}}));
    EXPECT_EQ(def.outlineKind, OutlineKind::Ellipse);
    // The depth has its own word at 181, apart from the effect byte at 162, though both end up in
    // the style.
    EXPECT_EQ(def.style.nEffectDepth, 12);
}

// Opens a memory stream on a copy of the bytes. The tests hand the result straight to a
// ScopedStream, which closes it.
StreamHandle Reading(const StoredBytes& bytes) {
    return StreamOpenMemory(Bytes(bytes.begin(), bytes.end()));
}

TEST(ShapeDefRecords, EachFieldLiesAtItsOffset) {
    const StoredBytes record = ShapeDefRecord("ORG.LUP");
    const ShapeDef def = DecodeShapeDef(record);
    // The fields are checked one by one because the round trip below cannot do it alone: a reader
    // and a writer that swap the same two fields would still return identical bytes.
    ExpectFieldsOfShapeDefRecord(def);
    EXPECT_EQ(def.key.keyName, "ORG.LUP");
    EXPECT_TRUE(SameBytes(EncodeShapeDef(def), record));
}

TEST(ShapeDefRecords, AnAlignmentThatIsNoneOfTheThreeCentresTheText) {
    // Left is stored as -1 and right as -3. The sign counts, so 3 is not right but an unknown
    // value, and like 0 it is read as centered.
    for (const auto& [stored, read] : {std::pair{0, ShapeTextAlign::Center},
                                       {3, ShapeTextAlign::Center},
                                       {-1, ShapeTextAlign::Left},
                                       {-3, ShapeTextAlign::Right}})
        EXPECT_EQ(DecodeShapeDef(RecordBytes(183, {{85, I16(stored)}})).textAlign, read) << stored;
}

TEST(ShapeDefTables, OfAChartKeepTheirKeyNamesAndPoints) {
    // The table record's count must match the entries that follow. Two entries show that the first
    // one's points end where they should, since the second begins directly behind its end mark.
    const StoredBytes section = Joined({
        Tagged(35, RecordBytes(22, {{0, U16(2)}})), // two entries; no name, kind, position or pictures
        ShapeEntry("ORG.LUP"),
        ShapeEntry("|STDRECT"),
    });
    const auto table = LoadPaletteShapes(ScopedStream(Reading(section)));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "");
    ASSERT_EQ(table->entries.size(), 2U);
    for (const ShapeDef& def : table->entries) {
        ExpectFieldsOfShapeDefRecord(def);
        EXPECT_EQ(def.metafile, Metafile());
        // The end mark has been dropped: only the two real points are in the list.
        EXPECT_EQ(def.connectPoints, (std::vector<ConnectPoint>{{499, 0}, {999, 499}}));
    }
    EXPECT_EQ(table->entries[0].key.keyName, "ORG.LUP");
    EXPECT_EQ(table->entries[1].key.keyName, "|STDRECT");

    const ScopedStream written(StreamOpenMemory());
    // The writer has to restore what the reader consumed, such as the count of 2, the picture
    // sizes and the end mark behind each list, or the comparison below fails.
    ASSERT_TRUE(WriteShapeDefTable(written, *table));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), section));
}

TEST(ShapeDefTables, OfCopiedObjectsAreNamedForTheClipboardAndKeepTheirKeyNames) {
    // The name's field of 20 bytes reaches from 2 to the end of the 22-byte record, so it covers
    // the places where a palette's table keeps its kind, position and picture flag.
    const StoredBytes section = Joined({
        Tagged(35, RecordBytes(22, {{0, U16(1)}, {2, Chars("CLIPBOARD", 20)}})), // count and name
        ShapeEntry("ORG.LUP"),
    });
    const auto table = LoadPaletteShapes(ScopedStream(Reading(section)));
    ASSERT_TRUE(table && table->entries.size() == 1);
    EXPECT_EQ(table->entries[0].key.keyName, "ORG.LUP");
    const ScopedStream written(StreamOpenMemory());
    // Only the entries are handed over, not the table, so the count and the name CLIPBOARD must
    // come from the writer itself.
    ASSERT_TRUE(WriteClipboardShapeDefs(written, table->entries));
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), section));
}

TEST(ShapeDefTables, AFullListOfPointsHasNoEndMark) {
    StoredBytes fullEntry = Joined({Tagged(36, ShapeDefRecord("ORG.LUP")), ShapePicture()});
    // A list holds at most 100 points, and behind the hundredth the next entry starts at once. A
    // reader that still looked for an end mark would run into the second definition. Each point
    // differs from the others, the last being 99, 198.
    for (int i = 0; i < 100; ++i) fullEntry = Joined({fullEntry, ConnectPointRecord(i, 2 * i)});
    const StoredBytes section = Joined({Tagged(35, RecordBytes(22, {{0, U16(2)}})), fullEntry, ShapeEntry("ORG.LUP")});

    const auto table = LoadPaletteShapes(ScopedStream(Reading(section)));
    ASSERT_TRUE(table && table->entries.size() == 2);
    ASSERT_EQ(table->entries[0].connectPoints.size(), 100U);
    EXPECT_EQ(table->entries[0].connectPoints.back(), (ConnectPoint{99, 198}));
    // The second entry has its own two points, so the reader stopped after exactly 100 and was in
    // step again.
    EXPECT_EQ(table->entries[1].connectPoints.size(), 2U);
    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WriteShapeDefTable(written, *table));
    // An end mark written after the hundredth point would make the output 8 bytes longer than the
    // input.
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), section));
}

TEST(ShapeDefTables, AListOfPointsEndsAtThePointWhoseXOrYAloneIsTheEndMark) {
    // One coordinate of -1 is enough to end the list, whatever the other holds. The point 7, -1 is
    // therefore not kept, and the next record belongs to the following entry.
    for (const auto& [x, y] : {std::pair{7, -1}, {-1, 7}}) {
        const StoredBytes entry = Joined({Tagged(36, ShapeDefRecord("ORG.LUP")), ShapePicture(),
                                          ConnectPointRecord(499, 0), ConnectPointRecord(x, y)});
        const StoredBytes section = Joined({Tagged(35, RecordBytes(22, {{0, U16(2)}})), entry, ShapeEntry("|STDRECT")});
        const auto table = LoadPaletteShapes(ScopedStream(Reading(section)));
        ASSERT_TRUE(table && table->entries.size() == 2) << x << "," << y;
        EXPECT_EQ(table->entries[0].connectPoints, (std::vector<ConnectPoint>{{499, 0}})) << x << "," << y;
        EXPECT_EQ(table->entries[1].key.keyName, "|STDRECT") << x << "," << y;
        EXPECT_EQ(table->entries[1].connectPoints.size(), 2U) << x << "," << y;
    }
}

/// A bitmap as a palette caches a cell's picture: the type word, width, height, bytes per row, planes and bits per
/// pixel, four bytes where a pointer was, then the rows.
StoredBytes PackedBitmapOf(int width, int height, int rowBytes, int bitsPerPixel, BYTE fill) {
    // Nothing derives the row length, so callers must pass one that fits. A row of 9 pixels at 1
    // bit needs 2 bytes, and 7 pixels at 4 bits, 28 bits in all, take 4 when rounded up to whole
    // words. With the 14 bytes of the header, three rows of 2 make 20 bytes and two rows of 4 make
    // 22.
    const StoredBytes header =
        RecordBytes(14, {{2, Words(width, height, rowBytes)}, {8, U8(1)}, {9, U8(bitsPerPixel)}});
    return Joined({header, StoredBytes(std::size_t(height * rowBytes), fill)});
}

/// The palette "Mine" of two shapes for custom org charts, with the pictures of its cells.
struct PaletteFixture {
    // Offsets count from the start of the data. In the file they lie 3 bytes further on, behind
    // the tag and the length, which matters to the tests that change single bytes.
    StoredBytes header = Tagged(0, RecordBytes(29, {
                                                       {0, Chars("VH*")}, // signature
                                                       {13, U8(2)},       // version of palette files
                                                       {14, U8(0x84)},    // chart kind: custom org chart
                                                       {15, U8(2)},
                                                       {16, U8(1)},
                                                       {17, U8(4)}, // file kind: shape palette
                                                   }));
    // The client area fits the grid exactly: 4 columns of 30 are 120 and 3 rows of 28 are 84. The
    // grid has 12 places, but only 2 cells are in use, one for each shape.
    StoredBytes layout = Tagged(32, RecordBytes(42, {
                                                        {0, Words(30, 28)},    // cell width and height
                                                        {4, Words(4, 3, 2)},   // columns, rows, cells
                                                        {10, Words(8)},        // shown when saved
                                                        {12, U32(0x80CC0000)}, // window style
                                                        {16, U16(0x0285)},     // grid flags
                                                        {18, Words(40, 50)},   // position
                                                        {22, Words(120, 84)},  // client size
                                                        {26, Words(1)},        // current cell
                                                        {32, U16(20002)},      // last shape id handed out
                                                    }));
    StoredBytes title = Tagged(33, Chars("Mine", 24));
    // The word at 20 decides what comes next: with 1, the display's description follows the table
    // and two bitmaps follow each shape.
    StoredBytes table = Tagged(35, RecordBytes(22, {
                                                       {0, U16(2)},                // count
                                                       {2, Chars("MINE.LUP", 13)}, // name
                                                       {15, U8(0x84)},             // chart kind
                                                       {16, Words(40, 50)},        // position
                                                       {20, U16(1)},               // cell pictures follow
                                                   }));
    // Driver version, width and height in millimetres, bits per pixel and planes of the display, then 30 zeros.
    StoredBytes display = RecordBytes(40, {{0, Words(0x30A, 320, 240, 24, 1)}});
    // Image and mask differ in size, row length, depth and fill, so that one read in the other's
    // place is noticed.
    StoredBytes image = PackedBitmapOf(9, 3, 2, 1, 0xA5);
    StoredBytes mask = PackedBitmapOf(7, 2, 4, 4, 0x3C);
    StoredBytes shape = ShapeEntry("MINE.LUP");

    StoredBytes Whole() const {
        // The display and the bitmaps have neither tag nor length, so the reader must find them by
        // their place and their own headers. Each cell is a shape, then its image, then its mask.
        return Joined({header, layout, title, table, display, shape, image, mask, shape, image, mask});
    }
    /// Where the title ends, and where each shape's record, picture and points do.
    std::vector<std::size_t> Ends() const {
        // The local variable hides the member of the same name, hence this->title. Header, layout
        // and title take 32, 45 and 27 bytes, which puts the title's end at 104.
        const std::size_t title = header.size() + layout.size() + this->title.size();
        const std::size_t shapes = title + table.size() + display.size();
        const std::size_t cell = shape.size() + image.size() + mask.size();
        // A shape is complete with its last point, even if its bitmaps are cut off, so they do not
        // count towards its own end. With shapes of 246 bytes and bitmaps of 42, the three ends
        // are 104, 415 and 703.
        return {title, shapes + shape.size(), shapes + cell + shape.size()};
    }
};

void ExpectPackedBitmap(const PackedBitmap& bitmap, int width, int height, int rowBytes, int bitsPerPixel, BYTE fill) {
    EXPECT_EQ(bitmap.header.bmWidth, width);
    EXPECT_EQ(bitmap.header.bmHeight, height);
    EXPECT_EQ(bitmap.header.bmWidthBytes, rowBytes);
    EXPECT_EQ(bitmap.header.bmPlanes, 1);
    EXPECT_EQ(bitmap.header.bmBitsPixel, bitsPerPixel);
    // The rows alone are compared; the 14 bytes of the header, with its unused pointer, are not
    // part of them.
    EXPECT_EQ(bitmap.bits, Bytes(std::size_t(height * rowBytes), fill));
}

TEST(PaletteFiles, HoldTheirLayoutTitleTableAndCellPictures) {
    const StoredBytes file = PaletteFixture().Whole();
    const auto palette = ReadPalette(ScopedStream(Reading(file)), "mine.lup");
    ASSERT_TRUE(palette);
    EXPECT_FALSE(palette->damaged || palette->fromSibling);

    const PaletteLayout& layout = palette->layout;
    EXPECT_EQ(layout.cellSize, (SIZE{30, 28}));
    EXPECT_EQ(layout.columns, 4);
    EXPECT_EQ(layout.rows, 3);
    EXPECT_EQ(layout.cellCount, 2);
    EXPECT_EQ(layout.showCommand, 8);
    EXPECT_EQ(layout.windowStyle, 0x80CC0000U);
    EXPECT_EQ(layout.gridFlags, 0x0285);
    EXPECT_EQ(layout.position, (POINT{40, 50}));
    EXPECT_EQ(layout.clientSize, (SIZE{120, 84}));
    EXPECT_EQ(layout.currentCell, 1);
    EXPECT_EQ(layout.lastItemValue, 20002);
    EXPECT_EQ(palette->title, "Mine");

    EXPECT_EQ(palette->table.name, "MINE.LUP");
    // The byte 0x84 is read as the custom form of the Org kind.
    EXPECT_EQ(palette->table.chartKind, CustomKind(TemplateKind::Org));
    EXPECT_EQ(palette->table.position, (POINT{40, 50}));
    ASSERT_EQ(palette->table.entries.size(), 2U);
    // The second entry is the one to look at: it is right only if the first shape and its two
    // untagged bitmaps were read with their exact lengths.
    ExpectFieldsOfShapeDefRecord(palette->table.entries[1]);
    EXPECT_EQ(palette->table.entries[1].key.keyName, "MINE.LUP");

    ASSERT_TRUE(palette->pictures);
    EXPECT_EQ(palette->pictures->display, (DisplayDescription{0x30A, 320, 240, 24, 1}));
    ASSERT_EQ(palette->pictures->cells.size(), 2U);
    // In each cell's pair the image is at 0 and the mask at 1, as in the file.
    ExpectPackedBitmap(palette->pictures->cells[1][0], 9, 3, 2, 1, 0xA5);
    ExpectPackedBitmap(palette->pictures->cells[1][1], 7, 2, 4, 4, 0x3C);

    const ScopedStream written(StreamOpenMemory());
    ASSERT_TRUE(WritePalette(written, *palette));
    // Equal bytes show that the bitmaps, too, are written back with zeros in the type word and
    // where the pointer was.
    EXPECT_TRUE(SameBytes(StreamTakeBytes(written), file));
}

TEST(PaletteFiles, ReadNoShapeOfATableThatCountsMoreThanATableHolds) {
    const PaletteFixture fixture;
    // The largest count accepted is 357. The file holds a single shape, so 357 yields that one
    // before the data runs out, while 358 is rejected before a shape is read. Both palettes count
    // as damaged, but both are returned, since their title is whole.
    for (const auto& [count, read] : {std::pair{357, 1U}, {358, 0U}}) {
        const StoredBytes file = Joined({fixture.header, fixture.layout, fixture.title,
                                         Tagged(35, RecordBytes(22, {{0, U16(count)}})), fixture.shape});
        const auto palette = ReadPalette(ScopedStream(Reading(file)), "m");
        ASSERT_TRUE(palette);
        EXPECT_TRUE(palette->damaged);
        EXPECT_EQ(palette->table.entries.size(), read) << count;
    }
}

TEST(PaletteFiles, CutAnywhereKeepTheShapesBeforeTheCutOrAreRefusedBeforeTheTitle) {
    const PaletteFixture fixture;
    const StoredBytes file = fixture.Whole();
    const std::vector<std::size_t> ends = fixture.Ends();
    // Guards the fixture itself: the last shape's end plus its two bitmaps, 703 + 42, must be the
    // file's 745 bytes. If Whole() changes without Ends(), the test stops here and not in the
    // loop.
    ASSERT_EQ(ends.back() + fixture.image.size() + fixture.mask.size(), file.size());
    // Tries each length from the empty file up to the whole one, which is included as the only
    // case that must be undamaged.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        const auto read = ReadPalette(ScopedStream(Reading(StoredBytes(file.begin(), file.begin() + length))), "m");
        // Without a complete title there is no palette. At exactly 104 bytes there is one, with no
        // shapes and marked as damaged.
        if (length < ends[0]) {
            EXPECT_FALSE(read) << length;
            continue;
        }
        ASSERT_TRUE(read) << length;
        // Counts the ends that were reached and takes off the title's. The check above ensures at
        // least one, so the subtraction cannot wrap. At 415 bytes two ends are reached, which
        // makes one shape; at 702 it is still one, and at 703 two.
        const auto whole = std::size_t(std::ranges::count_if(ends, [&](std::size_t end) { return end <= length; }) - 1);
        EXPECT_EQ(read->table.entries.size(), whole) << length;
        EXPECT_EQ(read->damaged, length < file.size()) << length;
        // The pictures are kept all or not at all: a single missing byte in the last mask drops
        // them for both cells, while the shapes stay.
        EXPECT_EQ(read->pictures.has_value(), length == file.size()) << length;
    }
}

TEST(PaletteFiles, OfTheEarliestKindTakeTheirNumberForNetworksAsBlockDiagrams) {
    const PaletteFixture fixture;
    // The kind number is 17 in both cases and byte 16 alone decides: 0 makes it Block, 1 makes it
    // Network.
    for (const auto& [minor, kind] : {std::pair{0, TemplateKind::Block}, {1, TemplateKind::Network}}) {
        StoredBytes header = fixture.header;
        header[3 + 14] = 17; // behind the tag and the length
        header[3 + 16] = BYTE(minor);
        // Header, layout and title are enough for the head. No table record is present, so the
        // kind can only come from the header.
        const auto head = ReadPaletteHead(ScopedStream(Reading(Joined({header, fixture.layout, fixture.title}))));
        ASSERT_TRUE(head);
        EXPECT_EQ(head->table.chartKind, kind) << minor;
    }
}

TEST(PaletteFiles, BuiltInServeEachKindThatHasAStandardPalette) {
    using enum TemplateKind;
    // The short names checked below depend on the length of these: BLOCK_STD_PAL has 13 characters
    // and becomes BLOCK_STD_PA, while VENN_STD_PAL has 12 and stays whole.
    const std::pair<const char*, TemplateKind> builtIn[] = {
        {"BLOCK_STD_PAL", Block},
        {"COMP_STD_PAL", Comparison},
        {"CHKLST_STD_PAL", Checklist},
        {"TMLINE_STD_PAL", TimeLine},
        {"ORG_STD_PAL", Org},
        {"FLOW_STD_PAL", Flow},
        {"TARGET_STD_PAL", Target},
        {"BAR_STD_PAL", Bar},
        {"TREE_STD_PAL", Tree},
        {"COMPNT_STD_PAL", Component},
        {"CONN_STD_PAL", Connection},
        {"CASC_STD_PAL", Cascade},
        {"PYR_STD_PAL", Pyramid},
        {"DIRECT_STD_PAL", Direction},
        {"FREE_STD_PAL", Freestyle},
        {"NETMAP_STD_PAL", Netmap},
        {"CIRSPK_STD_PAL", CircleSpoke},
        {"VENN_STD_PAL", Venn},
        {"DRWFRM_STD_PAL", DrawForm},
        {"NETWORK_STD_PAL", Network},
    };
    static_cast<void>(AppModule()); // the program's resources, which start-up makes known
    for (const auto& [name, kind] : builtIn) {
        const auto palette = ReadBuiltInPalette(name);
        ASSERT_TRUE(palette) << name;
        EXPECT_FALSE(palette->damaged || palette->fromSibling) << name;
        EXPECT_EQ(palette->table.chartKind, kind) << name;
        EXPECT_FALSE(palette->table.entries.empty()) << name;
        // The layout's cell count and the number of shapes are stored in different records, and a
        // palette without damage must have them equal.
        EXPECT_EQ(palette->layout.cellCount, std::ssize(palette->table.entries)) << name;
        // A built-in palette's short name is the first 12 characters of its resource's.
        EXPECT_EQ(palette->table.name, std::string_view(name).substr(0, 12)) << name;
    }
}

/// The sibling's palette "Old shapes" of one shape, whose record holds these bytes.
StoredBytes SiblingPalette(const StoredBytes& shapeRecord) {
    // Several records differ from our own form: the signature is ZWK, the header has 24 bytes, the
    // table record has 15 and so no kind, position or picture flag, and the picture's bits come in
    // record 39 instead of 74.
    return Joined({
        Tagged(0, RecordBytes(24, {{0, Chars("ZWK")}, {13, U8(2)}, {14, U8(3)}, {16, U8(4)}})),
        Tagged(32, RecordBytes(42, {{0, Words(27, 27, 4, 1, 1)}})), // cells of 27 pixels, 4 columns, 1 row, 1 cell
        Tagged(33, Chars("Old shapes")),
        Tagged(35, RecordBytes(15, {{0, U16(1)}, {2, Chars("FLOW", 13)}})), // count and name
        Tagged(36, shapeRecord),
        Tagged(38, U32(Metafile().size())),
        Tagged(39, Metafile()), // the sibling's picture has the short form
        ConnectPointRecord(499, 0),
        ConnectPointRecord(-1, -1),
    });
}

/// Its record begins as ours for 127 bytes, then keeps a double word at 135; the bytes between are not used.
StoredBytes SiblingShapeRecord(std::size_t size = 139) {
    const StoredBytes ours = ShapeDefRecord("FLOW.QSP");
    // The 127 shared bytes and 8 fillers put the double word at 135, and its 4 bytes end the
    // record at 139. The fillers are not zero, so a reader that took them over would be noticed.
    StoredBytes record =
        Joined({StoredBytes(ours.begin(), ours.begin() + 127), Raw({1, 2, 3, 4, 5, 6, 7, 8}), U32(0x0D0C0B0A)});
    // A size above 139 appends zero bytes, which gives the test of an overlong record its 140.
    record.resize(size);
    return record;
}

TEST(SiblingPalettes, BecomePlainFlowchartShapesThatKeepWhatTheyShare) {
    const auto palette = ReadPalette(ScopedStream(Reading(SiblingPalette(SiblingShapeRecord()))), "old.qsp");
    ASSERT_TRUE(palette && palette->fromSibling);
    EXPECT_FALSE(palette->damaged);
    EXPECT_EQ(palette->title, "Old shapes");
    // The name comes from the file that was opened, in capitals, and not from the FLOW stored in
    // the table record. The shape's key name below follows it in place of FLOW.QSP.
    EXPECT_EQ(palette->table.name, "OLD.QSP");
    EXPECT_EQ(palette->table.chartKind, TemplateKind::Flow);
    EXPECT_EQ(palette->layout.cellSize, (SIZE{27, 27}));
    EXPECT_EQ(palette->layout.columns, 4);
    ASSERT_EQ(palette->table.entries.size(), 1U);

    const ShapeDef& def = palette->table.entries[0];
    ExpectSharedFieldsOfShapeDefRecord(def);
    EXPECT_EQ(def.key.keyName, "OLD.QSP");
    // The double word 0x0D0C0B0A is stored with its lowest byte first and survives in the last
    // four of the seven reserved bytes; the first three are zero.
    EXPECT_EQ(def.reserved, (std::array<BYTE, 7>{0, 0, 0, 0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(def.metafile, Metafile());

    // What the sibling's shapes lack is that of a plain white flowchart shape without connection points.
    EXPECT_EQ(def.snapType.ToWord(), 0x6DB);
    // These colors cannot come from the file: the sibling's record has no fields for them, so the
    // reader supplies the values.
    EXPECT_EQ(def.style.fill1, kWhite);
    EXPECT_EQ(def.style.fill2, kWhite);
    EXPECT_EQ(def.style.pattern, FillPattern::Solid);
    EXPECT_EQ(def.style.border, (Stroke{kBlack, LineStyle::Solid, 1}));
    EXPECT_EQ(def.style.fourthColor, kBlack);
    EXPECT_EQ(def.paletteSlot, 255);
    // The file does hold a point, 499, 0, and it is dropped. It still has to be read, as it stands
    // between the picture and the end mark.
    EXPECT_TRUE(def.connectPoints.empty());
}

TEST(SiblingPalettes, ALongerShapeRecordIsRefused) {
    // One byte over 139 is enough. The result is no palette at all, unlike a file cut short behind
    // its title, which still gives a damaged one.
    EXPECT_FALSE(ReadPalette(ScopedStream(Reading(SiblingPalette(SiblingShapeRecord(140)))), "old.qsp"));
}

TEST(PaletteFiles, AreKnownByTheirHeaders) {
    const PaletteFixture fixture;
    const StoredBytes own = Joined({fixture.header, fixture.layout, fixture.title});
    const StoredBytes sibling = SiblingPalette(SiblingShapeRecord());
    // The file is taken by value, so each case changes one byte of a fresh copy and the originals
    // stay as they are.
    const auto with = [](StoredBytes file, std::size_t at, BYTE value) {
        file[3 + at] = value; // behind the tag and the length
        return file;
    };
    // Our own files need at least 2 in byte 15, so 3 passes and 1 does not, while the sibling's
    // need at least 2 in byte 14. The version in byte 13 is the number 2 for both, not a
    // character. The file kind 4 lies in byte 17 for ours and in byte 16 for the sibling's.
    const struct {
        StoredBytes file;
        PaletteFileFormat format;
    } cases[] = {
        {own, PaletteFileFormat::Own},
        {with(own, 15, 3), PaletteFileFormat::Own},
        {with(own, 15, 1), PaletteFileFormat::None},
        {with(own, 13, '1'), PaletteFileFormat::None},
        {with(own, 17, 1), PaletteFileFormat::None},
        {with(own, 2, 'X'), PaletteFileFormat::None},
        {sibling, PaletteFileFormat::Sibling},
        {with(sibling, 14, 2), PaletteFileFormat::Sibling},
        {with(sibling, 14, 1), PaletteFileFormat::None},
        {with(sibling, 16, 3), PaletteFileFormat::None},
        {with(sibling, 13, 1), PaletteFileFormat::None},
        {with(sibling, 1, 'X'), PaletteFileFormat::None},
    };
    for (const auto& [file, format] : cases) {
        const auto head = ReadPaletteHead(ScopedStream(Reading(file)));
        // ReadPaletteHead returns no head for a file of neither form, which stands for None here;
        // otherwise fromSibling tells the two forms apart.
        const auto read = !head               ? PaletteFileFormat::None
                          : head->fromSibling ? PaletteFileFormat::Sibling
                                              : PaletteFileFormat::Own;
        EXPECT_EQ(read, format);
    }
}

} // namespace
} // namespace luma
