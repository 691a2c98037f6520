// Drawing files assembled by hand from the record tables: each symbol record reads into the fields that its table
// names, and saving what was read gives the same bytes again.
#include "drawing_records.h"
#include "gfxlib/kernel/settings.h"
#include "main/scratch.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/metafile.h"
#include "platform/system/files.h"
#include "qor/qorvbm.h"
#include "support/huge_bitmaps.h"

#include <fcntl.h>

using namespace platform;

using namespace qor;

namespace {

using namespace test;

/// A drawing setting, which no symbol owns.
constexpr std::uint8_t kBackgroundRecord = 1;

TEST_F(DrawingRecords, TheFramingFollowsTheTableThatTheFixturesUse) {
    EXPECT_EQ(Framed(10, {5, 5, 5, 5, 7, 7, 0xFF}), (StoredBytes{7, 10, 0xFF, 4, 5, 7, 7, 0xFF, 1, 0xFF}));
    EXPECT_EQ(Framed(100, {5, 5, 5}), (StoredBytes{3, 100, 5, 5, 5}));
    EXPECT_EQ(Framed(9, StoredBytes(300)), (StoredBytes{255, 0x2C, 1, 9, 0xFF, 255, 0, 0xFF, 45, 0}));
    EXPECT_EQ(Framed(9, StoredBytes(300, 1), 1).size(), 6u + 300);
}

TEST_F(DrawingRecords, EachRecordIsFramedByItsLengthAndPackedByItsTypeAndFileVersion) {
    // A length byte holds 0 to 254; 255 says that the 16-bit length follows, in the first version with 0x88, 0 behind
    // it. Only the second version packs, and not the types 96 to 160: a single 0xFF becomes 0xFF, 1, 0xFF, a run of
    // three 7s 0xFF, 3, 7, and a pair stays as it is. Each record reads back as the body it was written from.
    const auto ones = [](std::size_t count) { return StoredBytes(count, 1); };
    struct Case {
        int fileVersion;
        std::uint8_t type;
        StoredBytes body, stored;
    };
    const Case cases[] = {{2, 100, ones(254), Joined({Raw({254, 100}), ones(254)})},
                          {2, 100, ones(255), Joined({Raw({255, 0xFF, 0, 100}), ones(255)})},
                          {1, 100, ones(254), Joined({Raw({254, 100}), ones(254)})},
                          {1, 100, ones(255), Joined({Raw({255, 0xFF, 0, 0x88, 0, 100}), ones(255)})},
                          {1, 100, ones(513), Joined({Raw({255, 1, 2, 0x88, 0, 100}), ones(513)})},
                          {2, 7, {}, Raw({0, 7})},
                          {2, 95, {0xFF, 7, 7}, Raw({3, 95, 0xFF, 1, 0xFF, 7, 7})},
                          {2, 96, {0xFF, 7, 7}, Raw({3, 96, 0xFF, 7, 7})},
                          {2, 160, {0xFF, 7, 7, 7}, Raw({4, 160, 0xFF, 7, 7, 7})},
                          {2, 161, {0xFF, 7, 7, 7}, Raw({4, 161, 0xFF, 1, 0xFF, 0xFF, 3, 7})},
                          {1, 10, {0xFF, 7, 7, 7}, Raw({4, 10, 0xFF, 7, 7, 7})}};
    for (const auto& [fileVersion, type, body, stored] : cases) {
        SCOPED_TRACE(testing::Message() << "version " << fileVersion << ", type " << int(type) << ", " << body.size()
                                        << " bytes");
        QorDrawing drawing = OpenMemoryDrawing(QOR_OF_CREATE, fileVersion);
        EXPECT_EQ(WRITERECORD(drawing, type, body.data(), unsigned(body.size())), int(body.size()));
        EXPECT_EQ(CLOSEDRAWING(drawing), 1);
        const auto version = std::uint8_t(fileVersion);
        EXPECT_EQ(gFile.bytes, Joined({Raw({1, 255, version}), stored, Raw({0, 254})}));

        drawing = OpenMemoryDrawing(QOR_OF_READ, fileVersion);
        EXPECT_EQ(GETRECORD(drawing, 0), type);
        EXPECT_EQ(GETRECORDSIZE(drawing), body.size());
        StoredBytes read(body.size() + 1, 0xAA);
        EXPECT_EQ(READRECORD(drawing, read.data()), int(body.size()));
        EXPECT_EQ(read, Joined({body, Raw({0xAA})}));
        EXPECT_EQ(TELLRECORD(drawing), std::int32_t(3 + stored.size()));
        EXPECT_EQ(GETRECORD(drawing, 0), unsigned(QOR_RECORD_END));
        CLOSEDRAWING(drawing);
    }
}

TEST_F(DrawingRecords, ADrawingIsOfTheVersionsItWasOpenedWithAndASymbolVersionOfNoneIsItsFilesOwn) {
    // A requested version other than 1 and 2 stands for 2. Reading, it is the highest accepted, and the header must be
    // of one byte that lies between 1 and it. The first file version has symbols of the first version, the second of
    // the fifth.
    struct Case {
        unsigned flags;
        int requested;
        StoredBytes header; // that the file starts with, when it is read
        int fileVersion, symbolVersion;
    };
    const Case cases[] = {{QOR_OF_CREATE, 0, {}, 2, 5},
                          {QOR_OF_CREATE, 1, {}, 1, 1},
                          {QOR_OF_CREATE, 2, {}, 2, 5},
                          {QOR_OF_CREATE, 3, {}, 2, 5},
                          {QOR_OF_READ, 0, Raw({1, 255, 2}), 2, 5},
                          {QOR_OF_READ, 3, Raw({1, 255, 2}), 2, 5},
                          {QOR_OF_READ, 1, Raw({1, 255, 1}), 1, 1},
                          {QOR_OF_READ, 2, Raw({1, 255, 1}), 1, 1},
                          {QOR_OF_READ, 1, Raw({1, 255, 2}), 0, 0},
                          {QOR_OF_READ, 2, Raw({1, 255, 3}), 0, 0},
                          {QOR_OF_READ, 2, Raw({1, 255, 0}), 0, 0},
                          {QOR_OF_READ, 2, Raw({2, 255, 2, 2}), 0, 0},
                          {QOR_OF_READ, 2, Raw({1, 254, 2}), 0, 0}};
    for (const auto& [flags, requested, header, fileVersion, symbolVersion] : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << flags << ", version " << requested << ", header of "
                                        << header.size() << " bytes");
        gFile.bytes = Joined({header, Raw({0, 254})});
        const QorDrawing drawing = OPENDRAWINGINDIRECT("memory", flags, requested, &kMemoryProcs);
        EXPECT_EQ(drawing != 0, fileVersion != 0);
        EXPECT_EQ(GETFILEVERSION(drawing), fileVersion);
        EXPECT_EQ(GETSYMBOLVERSION(drawing), drawing ? symbolVersion : 5);
        EXPECT_EQ(CLOSEDRAWING(drawing), drawing ? 1 : 0);
        if (flags & QOR_OF_CREATE) EXPECT_EQ(gFile.bytes, Raw({1, 255, std::uint8_t(fileVersion), 0, 254}));
        EXPECT_EQ(gFile.opened, 0);
    }
    // Setting a symbol version gives back the one before; 0 is the file version's own.
    for (const auto& [fileVersion, own] : {std::pair{1, 1}, {2, 5}}) {
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_CREATE, fileVersion, own);
        EXPECT_EQ(SETSYMBOLVERSION(drawing, 3), own);
        EXPECT_EQ(GETSYMBOLVERSION(drawing), 3);
        EXPECT_EQ(SETSYMBOLVERSION(drawing, 0), 3);
        EXPECT_EQ(GETSYMBOLVERSION(drawing), own);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(DrawingRecords, ANullDrawingGivesEachCallItsNeutralAnswer) {
    std::uint8_t buffer[4] = {};
    EXPECT_EQ(GETRECORD(0, 0), 0x1100u);
    EXPECT_EQ(GETRECORDSIZE(0), 0u);
    EXPECT_EQ(READRECORD(0, buffer), -1);
    EXPECT_EQ(TELLRECORD(0), -1);
    EXPECT_EQ(GETFILEVERSION(0), 0);
    EXPECT_EQ(GETSYMBOLVERSION(0), 5);
    EXPECT_EQ(SETSYMBOLVERSION(0, 2), 5);
    EXPECT_FALSE(SKIPRECORD(0));
    EXPECT_FALSE(READDRAWING(0, [](QorDrawing, unsigned) { return 0; }));
    EXPECT_EQ(WRITERECORD(0, 10, buffer, 4), -1);
    EXPECT_EQ(CLOSEDRAWING(0), 0);
}

namespace walk {
/// What the visitor below was shown, and from which visit on it stops the walk.
std::vector<unsigned> gSeen;
std::size_t gStopAt = SIZE_MAX;

/// Passes over record 1, reads record 2 itself and leaves record 3 unread.
int Visit(QorDrawing drawing, unsigned header) {
    gSeen.push_back(header);
    if (gSeen.size() > gStopAt) return -1;
    if ((header & 0xFF) == 1) return 0;
    if ((header & 0xFF) == 2) {
        std::uint8_t body[2];
        READRECORD(drawing, body);
    }
    return 1;
}
} // namespace walk

TEST_F(DrawingRecords, AWalkOverADrawingShowsEachRecordOnceUntilItsEndOrTheVisitorStopsIt) {
    // The records 1, 2 and 3 with bodies of 1, 2 and 3 bytes, then the end, a header of another version, or a cut.
    const StoredBytes three = Joined({Raw({1, 1, 9}), Raw({2, 2, 8, 8}), Raw({3, 3, 7, 7, 7})});
    struct Case {
        const char* name;
        StoredBytes after;
        std::size_t stopAt;
        std::vector<unsigned> seen;
        QorBool walked;
        unsigned next; // what GETRECORD reads after the walk
    };
    const Case cases[] = {
        {"to the end", Raw({0, 254}), SIZE_MAX, {1, 2, 3}, true, QOR_RECORD_END},
        {"stopped at the second", Raw({0, 254}), 1, {1, 2}, true, 2},
        {"to another header", Raw({1, 255, 2, 5, 4, 0, 0, 0, 0, 0}), SIZE_MAX, {1, 2, 3}, false, QOR_RECORD_HEADER},
        {"to a cut", Raw({5}), SIZE_MAX, {1, 2, 3}, true, QOR_STATUS_CUT << 8 | QOR_RECORD_END}};
    for (const auto& [name, after, stopAt, seen, walked, next] : cases) {
        SCOPED_TRACE(name);
        gFile.bytes = Joined({Raw({1, 255, 2}), three, after});
        walk::gSeen.clear();
        walk::gStopAt = stopAt;
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
        EXPECT_EQ(READDRAWING(drawing, walk::Visit), walked);
        EXPECT_EQ(walk::gSeen, seen);
        EXPECT_EQ(GETRECORD(drawing, 0), next);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(DrawingRecords, ALogicalRecordIsReadWhenItComesBeforeTheEndAndOtherwiseOnlyTheStatusIsAnswered) {
    // Record 9, then record 10 of the bytes 1, 2 and 3, then the end, a cut header, or a body cut short; the status
    // stands in the high byte. What a failed read leaves in the buffer is not looked at.
    const StoredBytes start = Joined({Raw({1, 255, 2}), Raw({1, 9, 7}), Raw({3, 10, 1, 2, 3})});
    struct Case {
        const char* name;
        StoredBytes file;
        std::uint8_t type;
        unsigned answer;
        StoredBytes read;
    };
    const Case cases[] = {
        {"found", Joined({start, Raw({0, 254})}), 10, 10, {1, 2, 3, 0xAA}},
        {"the first", Joined({start, Raw({0, 254})}), 9, 9, {7, 0xAA, 0xAA, 0xAA}},
        {"none before the end", Joined({start, Raw({0, 254})}), 11, 0, {0xAA, 0xAA, 0xAA, 0xAA}},
        {"none before a cut", Joined({start, Raw({5})}), 11, QOR_STATUS_CUT << 8, {0xAA, 0xAA, 0xAA, 0xAA}},
        {"a body cut short", Joined({Raw({1, 255, 2}), Raw({5, 10, 1, 2, 3})}), 10, QOR_STATUS_FAILED << 8, {}}};
    for (const auto& [name, file, type, answer, read] : cases) {
        SCOPED_TRACE(name);
        gFile.bytes = file;
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
        StoredBytes buffer(4, 0xAA);
        EXPECT_EQ(READLOGICALRECORD(drawing, type, buffer.data()), answer);
        EXPECT_EQ(StoredBytes(buffer.begin(), buffer.begin() + std::ptrdiff_t(read.size())), read);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(DrawingRecords, RoomReservedAfterARecordIsLeftForLaterAndTheNextRecordFollowsIt) {
    QorDrawing drawing = OpenMemoryDrawing(QOR_OF_CREATE);
    const std::uint8_t one = 1, two = 2;
    EXPECT_EQ(WRITERECORD(drawing, 100, &one, 1), 1);
    EXPECT_EQ(TELLRECORD(drawing), 6);
    EXPECT_TRUE(RESERVERECORD(drawing, 4));
    EXPECT_EQ(TELLRECORD(drawing), 10);
    EXPECT_EQ(WRITERECORD(drawing, 100, &two, 1), 1);
    EXPECT_EQ(TELLRECORD(drawing), 13);
    EXPECT_EQ(WRITEBYTES(drawing, "\x05\x06", 2), 2);
    EXPECT_EQ(TELLRECORD(drawing), 15);
    EXPECT_EQ(CLOSEDRAWING(drawing), 1);
    EXPECT_EQ(gFile.bytes, Raw({1, 255, 2, 1, 100, 1, 0, 0, 0, 0, 1, 100, 2, 5, 6, 0, 254}));
}

TEST_F(DrawingRecords, ReadingCutsARunToItsBodyAndPassesOverTheRestOfAnOldLongLength) {
    const auto bodies = [](int fileVersion) {
        std::vector<StoredBytes> read;
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, fileVersion);
        while ((GETRECORD(drawing, 0) & 0xFF) != QOR_RECORD_END) {
            StoredBytes body(GETRECORDSIZE(drawing));
            if (READRECORD(drawing, body.data()) != int(body.size())) break;
            read.push_back(body);
        }
        CLOSEDRAWING(drawing);
        return read;
    };
    // A run of five 7s where three are missing; then a plain byte.
    gFile.bytes = Joined({Framed(QOR_RECORD_HEADER, U8(2)), Raw({3, 10, 0xFF, 5, 7}), Raw({1, 11, 9}), Raw({0, 254})});
    EXPECT_EQ(bodies(2), (std::vector<StoredBytes>{{7, 7, 7}, {9}}));
    // The two bytes after a long length of the first version are not read as anything.
    const StoredBytes long1(300, 4);
    gFile.bytes = Joined({Framed(QOR_RECORD_HEADER, U8(1), 1), Raw({255, 0x2C, 1, 0x12, 0x34, 10}), long1,
                          Framed(QOR_RECORD_END, {}, 1)});
    EXPECT_EQ(bodies(1), (std::vector<StoredBytes>{long1}));
}

TEST_F(DrawingRecords, AHeaderThatTheFileCutsShortIsAnEndRecordWithoutABody) {
    // Wherever the file ends inside a record's header, the header reads as the end record with the status of a cut
    // one; the end record has no body, so reading it takes nothing from the file and leaves the drawing sound.
    struct Case {
        int fileVersion;
        StoredBytes cut;
    };
    for (const auto& [fileVersion, cut] : {
             Case{2, {}},                    // no length
             {2, Raw({5})},                  // a length, no type
             {2, Raw({255, 0x2C})},          // half a long length
             {2, Raw({255, 0x2C, 1})},       // a long length, no type
             {1, Raw({255, 0x2C, 1, 0x88})}, // inside the two bytes after an old long length
         }) {
        SCOPED_TRACE(cut.size());
        gFile.bytes = Joined({Framed(QOR_RECORD_HEADER, U8(fileVersion), fileVersion), cut});
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, fileVersion);
        ASSERT_NE(drawing, 0);
        EXPECT_EQ(GETRECORD(drawing, 0), unsigned(QOR_STATUS_CUT << 8 | QOR_RECORD_END));
        EXPECT_EQ(GETRECORDSIZE(drawing), 0u);
        StoredBytes body(4, 0xAA);
        EXPECT_EQ(READRECORD(drawing, body.data()), 0);
        EXPECT_EQ(body, StoredBytes(4, 0xAA));
        EXPECT_EQ(CLOSEDRAWING(drawing), 1);
    }
}

TEST_F(DrawingRecords, ASymbolRecordIsTheSlotAndItsNameFollows) {
    const StoredBytes slot = Slot(SYM_RECTANGLE, {
                                                     {1, U8(0x82)},                 // pen style 2, opaque
                                                     {2, Words(100, 200)},          // origin
                                                     {6, Words(96, 196, 304, 354)}, // bounds
                                                     {14, I16(900)},                // angle
                                                     {16, Words(3, -4)},            // stretch
                                                     {20, U32(0x001E140A)},         // pen colour
                                                     {34, U8(0x43)},                // fill: gradient 3
                                                     {35, U32(0x00C08040)},         // fill colour
                                                     {39, Words(0, 0, 200, 150)},   // box
                                                     {56, U32(0x00FFFFFF)},         // background colour
                                                     {60, I16(8)},                  // pen width
                                                     {62, U8(0x21)},                // end styles
                                                     {63, U8(6)},                   // end size
                                                     {64, Words(4, 5)},             // data offset
                                                     {68, I16(12)},                 // wide-line height
                                                     {70, I16(450)},                // wide-line angle
                                                     {72, U8(0x12)},                // cap and join
                                                     {73, Words(4, 3, 2, 1)},       // border
                                                 });
    const StoredBytes file = DrawingOf({Framed(QOR_RECORD_SYMBOL, slot), Framed(QOR_RECORD_NAME, Letters("Door"))});
    const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file));
    EXPECT_EQ(+read.type, SYM_RECTANGLE);
    EXPECT_EQ(+read.flags, 0x82);
    EXPECT_EQ(Widen(read.origin), (POINT{100, 200}));
    EXPECT_EQ(Widen(read.bounds), (RECT{96, 196, 304, 354}));
    EXPECT_EQ(+read.angle, 900);
    EXPECT_EQ(Widen(read.stretch), (POINT{3, -4}));
    EXPECT_EQ(+read.penColor, RGB(10, 20, 30));
    EXPECT_EQ(+read.fill.index, SYM_FILL_SOLID + 3);
    EXPECT_EQ(+read.fill.color, RGB(0x40, 0x80, 0xC0));
    EXPECT_EQ(Widen(read.shape.box), (RECT{0, 0, 200, 150}));
    EXPECT_EQ(+read.backColor, kWhite);
    EXPECT_EQ(+read.penWidth, 8);
    EXPECT_EQ((std::pair(+read.endStyles, +read.endSize)), (std::pair(0x21, 6)));
    EXPECT_EQ(Widen(read.dataOffset), (POINT{4, 5}));
    EXPECT_EQ(std::tuple(+read.penHeight, +read.penAngle, +read.capAndJoin), std::tuple(12, 450, 0x12));
    EXPECT_EQ(Widen(read.border), (RECT{4, 3, 2, 1}));
    EXPECT_EQ(TextOf(read.name, 5), std::string("Door\0", 5));
}

TEST_F(DrawingRecords, PointsAndLabelTextFollowTheirSlots) {
    const StoredBytes polyline = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_POLYLINE, {{6, Words(0, 0, 100, 10)}, {41, I16(3)}})),
        Framed(QOR_RECORD_POINTS, Words(0, 0, 50, 10, 100, 0)),
    });
    const SymbolSlot line = SlotOf(LoadedAndSavedAlike(polyline));
    EXPECT_EQ(+line.poly.count, 3);
    EXPECT_EQ(BlockOf<int16_t>(line.poly.points, 6), (std::vector<int16_t>{0, 0, 50, 10, 100, 0}));

    // An average width of 0 is taken as four sevenths of the height.
    const auto label = [](int width) {
        return Slot(SYM_LABEL, {
                                   {1, U8(0x01)},              // bold
                                   {6, Words(0, 0, 300, 120)}, // bounds
                                   {36, U8(2)},                // font
                                   {37, I16(5)},               // text length
                                   {39, I16(120)},             // height
                                   {41, I16(width)},           // average width
                                   {43, I16(450)},             // escapement
                                   {45, Words(7, -8)},         // text position
                                   {49, I16(9)},               // extra leading
                                   {51, U8(0x05)},             // centred, on the baseline
                               });
    };
    const auto withText = [&](int width) {
        return DrawingOf({Framed(QOR_RECORD_SYMBOL, label(width)), Framed(QOR_RECORD_LABEL_TEXT, Letters("Hello"))});
    };
    gFile.bytes = withText(0);
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    EXPECT_EQ(+SlotOf(Keep(LOADSYM(drawing, context))).label.width, 120 * 4 / 7);
    CLOSEDRAWING(drawing);

    const SymbolSlot text = SlotOf(LoadedAndSavedAlike(withText(68)));
    EXPECT_EQ(std::tuple(+text.flags, +text.label.font, +text.label.length), std::tuple(0x01, 2, 5));
    EXPECT_EQ(std::tuple(+text.label.height, +text.label.width, +text.label.escapement), std::tuple(120, 68, 450));
    EXPECT_EQ(Widen(text.label.position), (POINT{7, -8}));
    EXPECT_EQ((std::pair(+text.label.extraLeading, +text.label.alignment)), (std::pair(9, 0x05)));
    EXPECT_EQ(TextOf(text.label.text, 5), "Hello");
}

TEST_F(DrawingRecords, PointsMustBeAsManyAsTheSlotCountsAndLabelTextAtLeastAsLong) {
    // A polyline of three points takes twelve bytes exactly. A label of five letters takes a text of five or more,
    // and keeps five; none at all leaves it without text.
    const auto polyline = [](std::size_t points) {
        return DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_POLYLINE, {{6, Words(0, 0, 100, 10)}, {41, I16(3)}})),
                          Framed(QOR_RECORD_POINTS, StoredBytes(points * 4, 1))});
    };
    const auto label = [](std::string_view text) {
        return DrawingOf(
            {Framed(QOR_RECORD_SYMBOL, Slot(SYM_LABEL, {{6, Words(0, 0, 300, 120)}, {37, I16(5)}, {39, I16(120)}})),
             Framed(QOR_RECORD_LABEL_TEXT, Letters(text))});
    };
    struct Case {
        const char* name;
        StoredBytes file;
        bool loads;
        std::string text;
    };
    for (const auto& [name, file, loads, text] : {Case{"three points", polyline(3), true, ""},
                                                  {"two points", polyline(2), false, ""},
                                                  {"four points", polyline(4), false, ""},
                                                  {"five letters", label("Hello"), true, "Hello"},
                                                  {"seven letters", label("Hello!!"), true, "Hello"},
                                                  {"four letters", label("Hell"), false, ""},
                                                  {"no letters", label(""), true, ""}}) {
        SCOPED_TRACE(name);
        gFile.bytes = file;
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
        const SymbolHandle symbol = Keep(LOADSYM(drawing, context));
        CLOSEDRAWING(drawing);
        EXPECT_EQ(symbol != 0, loads);
        if (!symbol || SlotOf(symbol).type != SYM_LABEL) continue;
        const SymbolSlot slot = SlotOf(symbol);
        EXPECT_EQ(int(slot.label.length), int(text.size()));
        EXPECT_EQ(TextOf(slot.label.text, text.size()), text);
    }
}

/// A monochrome bitmap of 16 by 2 pixels: a slot of type 22, whatever the symbol in memory is.
StoredBytes BitmapSlot() {
    return Slot(SYM_BITMAP, {
                                {6, Words(0, 0, 15, 1)},  // bounds
                                {36, Words(0, 0, 15, 1)}, // source rectangle
                                {44, U16(1)},             // bits per pixel
                                {46, U16(2)},             // bytes per line
                                {48, U16(1)},             // planes
                                {50, U16(2)},             // height
                                {52, U16(16)},            // width
                            });
}

TEST_F(DrawingRecords, ABitmapIsStoredInBandsAndItsColourTableOrInTheSecondVersionAsOneImage) {
    const StoredBytes bits{0xF0, 0x0F, 0xAA, 0x55};
    const StoredBytes banded = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, BitmapSlot()),
        Framed(QOR_RECORD_BITMAP_BAND, Joined({U16(0), U16(0), U16(16), U16(2), bits})), // first line, width, lines
        Framed(QOR_RECORD_COLOR_TABLE, Joined({U32(0), U32(0x00FFFFFF)})),
    });
    const StoredBytes whole = DrawingOf({Framed(QOR_RECORD_SYMBOL, BitmapSlot()), Framed(QOR_RECORD_BITMAP, bits)});
    for (const auto& [file, symbolVersion] : {std::pair{banded, 5}, {whole, 2}}) {
        SCOPED_TRACE(symbolVersion);
        const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file, 2, symbolVersion));
        EXPECT_EQ(+read.type, SYM_VIRTUAL_BITMAP);
        const HVBM bitmap = read.bitmap.handle;
        VbmDefinition shape{};
        ASSERT_TRUE(VBMGETDEFINITION(bitmap, &shape));
        EXPECT_EQ(std::tuple(+shape.vbmWidth, +shape.vbmHeight, +shape.vbmPlanes, +shape.vbmBitsPixel),
                  std::tuple(16, 2, 1, 1));
        StoredBytes image(4);
        EXPECT_EQ(VBMGETBYTES(bitmap, 0, image.data(), 4), 4u);
        EXPECT_EQ(image, bits);
        EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 0), kWhite);
        EXPECT_EQ(VBMGETPIXEL(bitmap, 4, 0), kBlack);
    }
}

TEST_F(DrawingRecords, ALargeBitmapIsCutIntoBandsOfWholeLinesBelow8184Bytes) {
    // Lines of 1000 bytes: 8 to a band, and 4 in the last of 100 lines; lines of 14 bytes all in one band.
    const auto recordSizes = [&](int width, int height, int bits) {
        SymbolList list{};
        APPENDSYM(&list, Keep(CREATEVBMSYMFROMVBM(dc, context, 0, 0, VBMCREATE(width, height, 1, bits, VM_MOVEABLE))));
        QorDrawing drawing = OpenMemoryDrawing(QOR_OF_CREATE);
        EXPECT_TRUE(SAVELIST(drawing, &list));
        CLOSEDRAWING(drawing);
        std::vector<std::pair<unsigned, unsigned>> sizes;
        drawing = OpenMemoryDrawing(QOR_OF_READ);
        for (unsigned type; (type = GETRECORD(drawing, 0) & 0xFF) != QOR_RECORD_END; SKIPRECORD(drawing))
            if (type != QOR_RECORD_SYMBOL) sizes.emplace_back(type, GETRECORDSIZE(drawing));
        CLOSEDRAWING(drawing);
        return sizes;
    };
    std::vector<std::pair<unsigned, unsigned>> expected(12, {QOR_RECORD_BITMAP_BAND, 8 + 8 * 1000});
    expected.insert(expected.end(), {{QOR_RECORD_BITMAP_BAND, 8 + 4 * 1000}, {QOR_RECORD_COLOR_TABLE, 256 * 4}});
    EXPECT_EQ(recordSizes(1000, 100, 8), expected);
    EXPECT_EQ(recordSizes(100, 100, 1), (std::vector<std::pair<unsigned, unsigned>>{{QOR_RECORD_BITMAP_BAND, 1408},
                                                                                    {QOR_RECORD_COLOR_TABLE, 8}}));
    // Lines of 1364 bytes: six of them make 8184 bytes, which a band may hold. A line of 9000 bytes is a band alone.
    EXPECT_EQ(recordSizes(1364, 12, 8),
              (std::vector<std::pair<unsigned, unsigned>>{{QOR_RECORD_BITMAP_BAND, 8 + 6 * 1364},
                                                          {QOR_RECORD_BITMAP_BAND, 8 + 6 * 1364},
                                                          {QOR_RECORD_COLOR_TABLE, 256 * 4}}));
    EXPECT_EQ(recordSizes(9000, 2, 8), (std::vector<std::pair<unsigned, unsigned>>{{QOR_RECORD_BITMAP_BAND, 8 + 9000},
                                                                                   {QOR_RECORD_BITMAP_BAND, 8 + 9000},
                                                                                   {QOR_RECORD_COLOR_TABLE, 256 * 4}}));
}

TEST_F(DrawingRecords, AMetafileSlotIsFollowedByItsBits) {
    // A header of nine words and the end record.
    const StoredBytes metafile = Joined({U16(1), U16(9), U16(0x300), U32(12), U16(0), U32(3), U16(0), U32(3), U16(0)});
    const StoredBytes file = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_METAFILE,
                                       {
                                           {6, Words(10, 10, 110, 60)}, // bounds
                                           {36, U32(12)},               // size in words
                                           {40, Words(0, 0, 100, 50)},  // frame
                                       })),
        Framed(QOR_RECORD_METAFILE_BITS, metafile),
    });
    const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file));
    EXPECT_EQ(+read.metafile.words, 12u);
    EXPECT_NE(read.metafile.handle, 0);
    EXPECT_EQ(Widen(read.metafile.frame), (RECT{0, 0, 100, 50}));

    // The bits go in records of 8192 bytes at the most: a metafile of 8230 bytes, 4115 words, takes two. Its one
    // record besides the end is an escape of 8200 bytes of data.
    const StoredBytes large = MetafileRecords().Add(META_ESCAPE, {}, StoredBytes(8200, 0x5A)).Finish();
    ASSERT_EQ(large.size(), 8230u);
    const StoredBytes chunked = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_METAFILE,
                                       {
                                           {6, Words(10, 10, 110, 60)}, // bounds
                                           {36, U32(4115)},             // size in words
                                           {40, Words(0, 0, 100, 50)},  // frame
                                       })),
        Framed(QOR_RECORD_METAFILE_BITS, StoredBytes(large.begin(), large.begin() + 8192)),
        Framed(QOR_RECORD_METAFILE_BITS, StoredBytes(large.begin() + 8192, large.end())),
    });
    const SymbolSlot chunks = SlotOf(LoadedAndSavedAlike(chunked));
    EXPECT_EQ(+chunks.metafile.words, 4115u);
    EXPECT_TRUE(SameBytes(MetaFileBytes(HMETAFILE(chunks.metafile.handle)), large));
}

TEST_F(DrawingRecords, MembersFollowTheirCompositeOrGroupAndTheContentComesLast) {
    const auto box = [](BYTE type, int left) {
        return Framed(QOR_RECORD_SYMBOL, Slot(type, {{6, Words(left, 0, left + 10, 10)}, {39, Words(0, 0, 10, 10)}}));
    };
    const StoredBytes composite = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_COMPOSITE,
                                       {
                                           {6, Words(0, 0, 30, 10)},  // bounds
                                           {38, U16(2)},              // member count
                                           {40, U8(7)},               // attribute
                                           {41, Words(0, 0, 30, 10)}, // frame
                                       })),
        box(SYM_RECTANGLE, 0),
        box(SYM_ELLIPSE, 20),
    });
    const SymbolSlot holder = SlotOf(LoadedAndSavedAlike(composite));
    EXPECT_EQ(std::pair(+holder.composite.members.count, +holder.composite.attribute), std::pair(2, 7));
    EXPECT_EQ(Widen(holder.composite.frame), (RECT{0, 0, 30, 10}));
    const SymbolHandle first = holder.composite.members.first;
    EXPECT_EQ(std::pair(GETSYMBOLTYPE(first), GETSYMBOLTYPE(SUCCSYM(first))), std::pair(+SYM_RECTANGLE, +SYM_ELLIPSE));

    const StoredBytes clipped = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_CLIPPED_GROUP,
                                       {
                                           {6, Words(0, 0, 10, 10)}, // bounds
                                           {43, U16(1)},             // member count
                                       })),
        box(SYM_ELLIPSE, 0),
        box(SYM_RECTANGLE, 0),
    });
    const SymbolSlot group = SlotOf(LoadedAndSavedAlike(clipped));
    EXPECT_EQ(GETSYMBOLTYPE(group.group.members.first), SYM_ELLIPSE);
    EXPECT_EQ(GETSYMBOLTYPE(group.group.content), SYM_RECTANGLE);
}

TEST_F(DrawingRecords, AFirstVersionDrawingHoldsShortSlotsWithTheirPenWidthInTheFlags) {
    // Width class 7 is 38 units, half of which borders the box; a second border of the class width is written.
    const auto rectangle = [](int grown) {
        return Framed(QOR_RECORD_SYMBOL,
                      Slot(SYM_RECTANGLE,
                           {
                               {1, U8(0x3A)},                                                // class 7, pen style 2
                               {2, Words(100, 100)},                                         // origin
                               {6, Words(81 - grown, 81 - grown, 219 + grown, 169 + grown)}, // bounds
                               {20, U32(0x000000C0)},                                        // pen colour
                               {39, Words(0, 0, 100, 50)},                                   // box
                           },
                           55),
                      1);
    };
    const auto label = Framed(QOR_RECORD_SYMBOL,
                              Slot(SYM_OLD_LABEL,
                                   {
                                       {1, U8(0x13)},            // bold, italic and a bit that labels lack
                                       {6, Words(0, 0, 60, 20)}, // bounds
                                       {37, I16(2)},             // text length
                                       {39, I16(20)},            // height
                                       {41, I16(9)},             // average width
                                       {43, I16(450)},           // escapement
                                       {45, Words(5, 6)},        // text position
                                       {49, I16(3)},             // extra leading
                                       {51, U8(0x05)},           // alignment
                                   },
                                   55),
                              1);
    gFile.bytes = DrawingOf({rectangle(0), label, Framed(QOR_RECORD_LABEL_TEXT, Letters("Hi"), 1)}, 1);
    // Accepting the second version means accepting the first too.
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2);
    EXPECT_EQ(std::pair(GETFILEVERSION(drawing), GETSYMBOLVERSION(drawing)), std::pair(1, 1));
    const SymbolHandle rectangleSymbol = Keep(LOADSYM(drawing, context));
    const SymbolSlot box = SlotOf(rectangleSymbol);
    const SymbolSlot text = SlotOf(Keep(LOADSYM(drawing, context)));
    CLOSEDRAWING(drawing);
    EXPECT_EQ(std::pair(+box.flags, +box.penWidth), std::pair(0x82, 38));
    EXPECT_EQ(Widen(box.border), (RECT{19, 19, 19, 19}));
    EXPECT_EQ(Widen(box.bounds), (RECT{81, 81, 219, 169}));
    EXPECT_EQ(+box.backColor, kWhite);
    EXPECT_EQ(std::pair(+text.type, +text.flags), std::pair(+SYM_LABEL, 0x03));
    EXPECT_EQ(std::tuple(+text.label.escapement, +text.label.position.x, +text.label.position.y,
                         +text.label.extraLeading, +text.label.alignment),
              std::tuple(0, 0, 0, 0, 0));
    EXPECT_EQ(TextOf(text.label.text, 2), "Hi");

    const QorDrawing written = OpenMemoryDrawing(QOR_OF_CREATE, 1);
    EXPECT_TRUE(SAVESYM(rectangleSymbol, written));
    EXPECT_EQ(CLOSEDRAWING(written), 1);
    EXPECT_TRUE(SameBytes(gFile.bytes, DrawingOf({rectangle(19)}, 1)));
}

TEST_F(DrawingRecords, AFileOpenedByNameOrByHandleShowsTheSymbolsOfItsRecords) {
    const StoredBytes file = DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_RECTANGLE, {
                                                                                          {2, Words(20, 20)},
                                                                                          {6, Words(20, 20, 60, 50)},
                                                                                          {20, U32(0x00C80000)}, // blue
                                                                                          {34, U8(SYM_FILL_SOLID)},
                                                                                          {35, U32(0x000000C8)}, // red
                                                                                          {39, Words(0, 0, 40, 30)},
                                                                                      }))});
    const std::string path = test::ScratchPath("Symbols é.drw");
    ASSERT_EQ(ReplaceFileContents(path, file), FileError::None);
    for (const QorDrawing drawing : {OPENDRAWING(path.c_str(), QOR_OF_READ, 0),
                                     OPENDRAWING(QOR_OPEN_FILE(open(path.c_str(), O_RDONLY)), QOR_OF_READ, 0)}) {
        SymbolList list{};
        EXPECT_TRUE(LOADLIST(drawing, context, &list, 1));
        EXPECT_EQ(CLOSEDRAWING(drawing), 1);
        Drawn(Keep(list));
        EXPECT_EQ(sheet->At(40, 35), RGB(200, 0, 0));
        EXPECT_EQ(sheet->At(20, 35), RGB(0, 0, 200));
        EXPECT_EQ(sheet->At(40, 55), kWhite);
        if (list.count != 1) continue;
        ASSERT_EQ(ReplaceFileContents(path, {}), FileError::None);
        const QorDrawing copy = OPENDRAWING(path.c_str(), QOR_OF_CREATE, 0);
        EXPECT_TRUE(SAVELIST(copy, &list));
        EXPECT_EQ(CLOSEDRAWING(copy), 1);
        EXPECT_TRUE(SameBytes(ReadFileContents(path).value_or(Bytes()), file));
    }
    RemoveFile(path);
}

TEST_F(DrawingRecords, AListLeavesOutSymbolsWhoseBoundsAreInvertedAndLabelsWithoutText) {
    // Rectangles by their bounds (left, top, right, bottom), then labels of two letters with their text or without.
    const auto box = [](int left, int top, int right, int bottom) {
        return Framed(QOR_RECORD_SYMBOL, Slot(SYM_RECTANGLE, {{6, Words(left, top, right, bottom)}}));
    };
    const auto label = [](bool withText) {
        const StoredBytes slot = Slot(SYM_LABEL, {{6, Words(0, 0, 30, 20)}, {37, I16(2)}, {39, I16(20)}});
        return withText ? Joined({Framed(QOR_RECORD_SYMBOL, slot), Framed(QOR_RECORD_LABEL_TEXT, Letters("Hi"))})
                        : Framed(QOR_RECORD_SYMBOL, slot);
    };
    gFile.bytes = DrawingOf({box(10, 20, 40, 50), box(10, 20, 9, 50), box(10, 20, 40, 19), box(10, 20, 10, 20),
                             box(10, 20, 10, 19), label(true), label(false), box(1, 2, 3, 4)});
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    SymbolList list{};
    EXPECT_TRUE(LOADLIST(drawing, context, &list, 7));
    EXPECT_EQ(GETRECORD(drawing, 0), unsigned(QOR_RECORD_SYMBOL));
    CLOSEDRAWING(drawing);
    std::vector<RECT> kept;
    for (const SymbolHandle symbol : Keep(gfx::RingOf(&list))) kept.push_back(Bounds(symbol));
    EXPECT_EQ(kept, (std::vector<RECT>{{10, 20, 40, 50}, {10, 20, 10, 20}, {0, 0, 30, 20}}));
}

TEST_F(DrawingRecords, SymbolsOfTheThirdVersionTakeTheirBorderFromThePenAndTheEnds) {
    // Half the pen width of 9, and the end size of 4 for an open figure with ends or a dimension line.
    const auto figure = [](BYTE type, BYTE endStyles, BYTE unit) {
        return Slot(type, {
                              {6, Words(0, 0, 100, 100)}, // bounds
                              {34, Words(100, 100)},      // a line's end, or the fill and a box's left edge
                              {42, U8(unit)},             // a line's dimension unit
                              {60, I16(9)},               // pen width
                              {62, U8(endStyles)},        // end styles
                              {63, U8(4)},                // end size
                              {68, Words(12, 450)},       // wide-line height and angle
                              {72, U8(0x12)},             // cap and join
                              {73, Words(1, 1, 1, 1)},    // border
                          });
    };
    const struct {
        StoredBytes slot;
        int border;
    } cases[] = {{figure(SYM_LINE, 0x11, 0), 8},
                 {figure(SYM_LINE, 0, 0), 4},
                 {figure(SYM_LINE, 0, 7), 8},
                 {figure(SYM_RECTANGLE, 0x11, 0), 4}};
    for (const auto& [slot, border] : cases) {
        gFile.bytes = DrawingOf({Framed(QOR_RECORD_SYMBOL, slot)});
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2, 3);
        const SymbolSlot read = SlotOf(Keep(LOADSYM(drawing, context)));
        CLOSEDRAWING(drawing);
        EXPECT_EQ(Widen(read.border), (RECT{border, border, border, border})) << +read.type;
        EXPECT_EQ(std::tuple(+read.penHeight, +read.penAngle, +read.capAndJoin), std::tuple(0, 0, 0));
        EXPECT_EQ(Widen(read.bounds), (RECT{0, 0, 100, 100}));
    }

    // A short slot in a drawing of the fourth version says that it is one of the third.
    gFile.bytes = DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_LINE, {{6, Words(0, 0, 10, 10)}}, 55))});
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2, 4);
    EXPECT_NE(Keep(LOADSYM(drawing, context)), 0u);
    EXPECT_EQ(GETSYMBOLVERSION(drawing), 3);
    CLOSEDRAWING(drawing);
}

TEST_F(DrawingRecords, TheShortLabelsOfATextBlockLeaveADrawingOfTheFourthVersionAsItIs) {
    // Labels in place of text along a path, then a line with a calligraphic pen, which the third version lacks.
    const StoredBytes pen = Slot(SYM_LINE, {
                                               {6, Words(0, 0, 100, 100)}, // bounds
                                               {34, Words(100, 100)},      // end
                                               {60, I16(9)},               // pen width
                                               {68, Words(12, 450)},       // wide-line height and angle
                                               {72, U8(0x12)},             // cap and join
                                               {73, Words(6, 6, 6, 6)},    // border
                                           });
    gFile.bytes = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_LABEL, {{6, Words(0, 0, 40, 14)}, {37, I16(4)}, {39, I16(14)}}, 55)),
        Framed(QOR_RECORD_LABEL_TEXT, Letters("Over")),
        Framed(QOR_RECORD_SYMBOL, pen),
    });
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2, 4);
    EXPECT_EQ(GETSYMBOLTYPE(Keep(LOADSYM(drawing, context))), SYM_LABEL);
    const SymbolSlot line = SlotOf(Keep(LOADSYM(drawing, context)));
    EXPECT_EQ(GETSYMBOLVERSION(drawing), 4);
    CLOSEDRAWING(drawing);
    EXPECT_EQ(std::tuple(+line.penHeight, +line.penAngle, +line.capAndJoin), std::tuple(12, 450, 0x12));
    EXPECT_EQ(Widen(line.border), (RECT{6, 6, 6, 6}));

    // So a path of text saved for the fourth version keeps the pens of what follows it.
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    SymbolList list{};
    APPENDSYM(&list, Keep(make.Text(SYM_PATH_TEXT, "Over the hill")));
    APPENDSYM(&list, Keep(make.Styled(CREATELINESYM(dc, context, 0, 0, 100, 100), 9)));
    SymbolSlot* styled = FindSlot(PREDSYM(list.first));
    SETSYMBOLPEN(dc, styled, PS_SOLID, 9, 12, 450);
    const SymbolSlot before = *styled;
    QorDrawing saved = OpenMemoryDrawing(QOR_OF_CREATE, 2, 4);
    EXPECT_TRUE(SAVELIST(saved, &list));
    CLOSEDRAWING(saved);
    saved = OpenMemoryDrawing(QOR_OF_READ, 2, 4);
    SymbolList loaded{};
    LOADLIST(saved, context, &loaded, INT16_MAX);
    CLOSEDRAWING(saved);
    const SymbolSlot after = SlotOf(PREDSYM(Keep(loaded).first));
    EXPECT_EQ(std::pair(+after.penHeight, +after.penAngle), std::pair(+before.penHeight, +before.penAngle));
    EXPECT_EQ(Widen(after.border), Widen(before.border));
}

TEST_F(DrawingRecords, AnOddImageLineIsMadeEvenWithWhite) {
    // 8 pixels make one byte a line in the record, two in the bitmap; the record's bytes fill the image from the start.
    const StoredBytes file = DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_BITMAP,
                                                                       {
                                                                           {6, Words(0, 0, 7, 1)}, // bounds
                                                                           {44, U16(1)},           // bits per pixel
                                                                           {46, U16(1)},           // bytes per line
                                                                           {48, U16(1)},           // planes
                                                                           {50, U16(2)},           // height
                                                                           {52, U16(8)},           // width
                                                                       })),
                                        Framed(QOR_RECORD_BITMAP, Raw({0x0F, 0xF0}))});
    gFile.bytes = file;
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2, 2);
    const SymbolSlot read = SlotOf(Keep(LOADSYM(drawing, context)));
    CLOSEDRAWING(drawing);
    EXPECT_EQ(+read.bitmap.lineBytes, 2);
    StoredBytes image(4);
    EXPECT_EQ(VBMGETBYTES(read.bitmap.handle, 0, image.data(), 4), 4u);
    EXPECT_EQ(image, (StoredBytes{0x0F, 0xF0, 0xFF, 0xFF}));
}

TEST_F(DrawingRecords, SkippingCountsTheMembersOfEachKindOfGroupFromItsOwnFieldAndPassesEachSymbolsData) {
    // A composite holds its member count at byte 38, a group at byte 43; a clipped or tiled group has its content
    // after its members. A setting record, which no symbol owns, stands behind the symbols to be skipped.
    const auto box = [](BYTE type) {
        return Framed(QOR_RECORD_SYMBOL, Slot(type, {{6, Words(0, 0, 10, 10)}, {39, Words(0, 0, 10, 10)}}));
    };
    const auto group = [](BYTE type, int members) {
        return Framed(QOR_RECORD_SYMBOL, Slot(type, {{6, Words(0, 0, 10, 10)}, {43, U16(members)}}));
    };
    const StoredBytes setting = Framed(kBackgroundRecord, U32(0));
    struct Case {
        const char* name;
        StoredBytes records;
        int count;
        unsigned next; // the record that stands next, or 0 when the skip fails
    };
    const Case cases[] = {
        {"a closed group", Joined({group(SYM_CLOSED_GROUP, 2), box(SYM_RECTANGLE), box(SYM_ELLIPSE), setting}), 1,
         kBackgroundRecord},
        {"an open group", Joined({group(SYM_OPEN_GROUP, 1), box(SYM_RECTANGLE), setting}), 1, kBackgroundRecord},
        {"a clipped group", Joined({group(SYM_CLIPPED_GROUP, 1), box(SYM_RECTANGLE), box(SYM_ELLIPSE), setting}), 1,
         kBackgroundRecord},
        {"a tiled group",
         Joined({group(SYM_TILED_GROUP, 2), box(SYM_RECTANGLE), box(SYM_RECTANGLE), box(SYM_ELLIPSE), setting}), 1,
         kBackgroundRecord},
        {"a composite with a stray byte 43",
         Joined({Framed(QOR_RECORD_SYMBOL, Slot(SYM_COMPOSITE, {{6, Words(0, 0, 10, 10)}, {38, U16(1)}, {43, U16(5)}})),
                 box(SYM_RECTANGLE), setting}),
         1, kBackgroundRecord},
        {"a polyline with its name and points",
         Joined({Framed(QOR_RECORD_SYMBOL, Slot(SYM_POLYLINE, {{6, Words(0, 0, 10, 10)}, {41, I16(2)}})),
                 Framed(QOR_RECORD_NAME, Letters("Path")), Framed(QOR_RECORD_POINTS, Words(0, 0, 10, 10)), setting}),
         1, kBackgroundRecord},
        {"two of three", Joined({box(SYM_RECTANGLE), box(SYM_ELLIPSE), box(SYM_RECTANGLE)}), 2, QOR_RECORD_SYMBOL},
        {"three of two", Joined({box(SYM_RECTANGLE), box(SYM_ELLIPSE)}), 3, 0},
        {"a slot too long", Framed(QOR_RECORD_SYMBOL, StoredBytes(84, 0)), 1, 0},
        {"an embedded count of three bytes",
         Joined({group(SYM_CLOSED_GROUP, 1), Framed(QOR_RECORD_EMBEDDED_COUNT, Raw({1, 0, 0})), box(SYM_RECTANGLE),
                 box(SYM_RECTANGLE)}),
         1, 0}};
    for (const auto& [name, records, count, next] : cases) {
        SCOPED_TRACE(name);
        gFile.bytes = Joined({Raw({1, 255, 2}), records, Raw({0, 254})});
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
        EXPECT_EQ(SKIPSYMBOLS(drawing, count), next != 0);
        if (next != 0) EXPECT_EQ(GETRECORD(drawing, 0), next);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(DrawingRecords, SkippingACompositePassesItsMembersAndAnEmbeddedCountAddsToThem) {
    const auto box = [](BYTE type) {
        return Framed(QOR_RECORD_SYMBOL, Slot(type, {{6, Words(0, 0, 10, 10)}, {39, Words(0, 0, 10, 10)}}));
    };
    gFile.bytes = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_COMPOSITE, {{6, Words(0, 0, 10, 10)}, {38, U16(3)}})),
        box(SYM_RECTANGLE),
        Framed(QOR_RECORD_EMBEDDED_COUNT, U16(1)),
        box(SYM_ELLIPSE),
        box(SYM_RECTANGLE),
        box(SYM_ELLIPSE),
        Framed(kBackgroundRecord, U32(0)),
    });
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    EXPECT_TRUE(SKIPSYMBOLS(drawing, 1));
    EXPECT_EQ(GETRECORD(drawing, 0), unsigned(kBackgroundRecord));
    CLOSEDRAWING(drawing);
}

} // namespace
