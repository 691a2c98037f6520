// Drawing files and metafiles: what is written comes back, and what is damaged does no harm.
#include "main/scratch.h"
#include "memory_drawing.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "platform/windows/metrics.h"
#include "support/huge_bitmaps.h"
#include "symbol_fixture.h"

#include <chrono>
#include <fcntl.h>
#include <random>

using namespace platform;

namespace {

using namespace test;
using namespace std::string_view_literals;

/// The records of a mapping whose axes differ: the window (4, 6) 200 x 100 onto the viewport (7, 3) 100 x 200, so that
/// x becomes (x - 4) / 2 + 7 and y (y - 6) x 2 + 3. Record parameters run backwards, y before x.
MetafileRecords UnequalAxes(MetafileRecords records = {}) {
    records.Add(META_SETMAPMODE, {MM_ANISOTROPIC})
        .Add(META_SETWINDOWORG, {6, 4})
        .Add(META_SETWINDOWEXT, {100, 200})
        .Add(META_SETVIEWPORTORG, {3, 7})
        .Add(META_SETVIEWPORTEXT, {200, 100});
    return records;
}

class Drawings : public SymbolFixture {
protected:
    static QorDrawing Open(unsigned flags, int fileVersion = 2, int symbolVersion = 0) {
        return OpenMemoryDrawing(flags, fileVersion, symbolVersion);
    }

    static bool Save(const SymbolList& list, int fileVersion = 2, int symbolVersion = 0) {
        const QorDrawing drawing = Open(QOR_OF_CREATE, fileVersion, symbolVersion);
        const bool saved = SAVELIST(drawing, &list);
        return CLOSEDRAWING(drawing) == 1 && saved;
    }

    SymbolList LoadAll(QorDrawing drawing) {
        SymbolList list{};
        LOADLIST(drawing, context, &list, INT16_MAX);
        CLOSEDRAWING(drawing);
        return list;
    }

    /// All that a symbol comes back as.
    std::vector<SymbolHandle> RoundTrip(SymbolHandle symbol, int fileVersion, int symbolVersion) {
        SymbolList list{};
        APPENDSYM(&list, Keep(symbol));
        EXPECT_TRUE(Save(list, fileVersion, symbolVersion));
        return Keep(gfx::RingFrom(LoadAll(Open(QOR_OF_READ, 2, symbolVersion)).first));
    }

    Bytes RecordScene() {
        const HDC recorder = CreateMetaFile();
        const OwnedBitmap pattern(CREATEPATTERNBITMAP(dc, 5, 8, 8)), other(CREATEPATTERNBITMAP(dc, 20, 8, 8));
        const OwnedBrush bricks(CreatePatternBrush(pattern)), checks(CreatePatternBrush(other)),
            solid(CreateSolidBrush(kFill));
        const OwnedPalette palette(CreatePalette(std::array{PALETTEENTRY()}));
        const OwnedPen pen(CreatePen(PS_SOLID, 8, kInk));
        const OwnedFont font(CreateFontIndirect({.lfHeight = -40, .lfFaceName = "Arial"}));
        SetMapMode(recorder, MM_ANISOTROPIC);
        SetWindowExt(recorder, 400, 400);
        SetViewportExt(recorder, 200, 200);
        SelectPalette(recorder, palette);
        for (const HBRUSH brush : {bricks.Get(), checks.Get(), bricks.Get()}) SelectObject(recorder, brush);
        Rectangle(recorder, 20, 20, 120, 100);
        SelectObject(recorder, solid);
        SelectObject(recorder, pen);
        Ellipse(recorder, 140, 20, 260, 100);
        Pie(recorder, {280, 20, 380, 120}, {380, 70}, {330, 120});
        PolyPolygon(recorder, gfx::Points{{20, 140}, {140, 140}, {80, 260}, {60, 160}, {100, 160}, {80, 200}},
                    std::array{3, 3});
        MoveTo(recorder, 160, 140);
        LineTo(recorder, 220, 250);
        const MemoryDC picture(dc, 4, 4);
        FillSolidRect(picture, {0, 0, 3, 1}, RGB(220, 60, 40));
        StretchDIBits(recorder, 260, 150, 96, 96, 0, 0, 4, 4, GetDIBits(picture.Bitmap(), 24));
        SelectObject(recorder, font);
        TextOut(recorder, 30, 300, "Hill"sv);
        return CloseMetaFileToBytes(recorder);
    }

    SymbolList Import(ByteView bytes) {
        const HMETAFILE metafile = CreateMetaFileFromBytes(bytes);
        SymbolList list;
        EXPECT_TRUE(GETMETAFILECONTENTS(dc, metafile, dc, context, &list, nullptr) || list.first == 0);
        DeleteMetaFile(metafile);
        return list;
    }

    /// The one label that what the recorder holds imports as; null, with a failure, when it imports as anything else.
    const SymbolSlot* ImportedLabel(HDC recorder) {
        const SymbolList list = Keep(Import(CloseMetaFileToBytes(recorder)));
        const SymbolSlot* label = list.count == 1 ? FindSlot(list.first) : nullptr;
        EXPECT_TRUE(label && label->type == SYM_LABEL) << list.count << " symbols";
        return label && label->type == SYM_LABEL ? label : nullptr;
    }

    /// Where a label's text starts: its origin moved by its data offset and its text position.
    static POINT TextStart(const SymbolSlot& label) {
        return Widen(label.origin) + Widen(label.dataOffset) + Widen(label.label.position);
    }
};

TEST_F(Drawings, RecordsAreFramedAndPacked) {
    const Bytes body{5, 5, 5, 5, 7, 7, 0xFF}, zeros(300);
    QorDrawing drawing = Open(QOR_OF_CREATE);
    WRITERECORD(drawing, 10, body.data(), body.size());
    WRITERECORD(drawing, 100, body.data(), body.size());
    WRITERECORD(drawing, 9, zeros.data(), zeros.size());
    ASSERT_EQ(CLOSEDRAWING(drawing), 1);
    EXPECT_EQ(gFile.bytes, (Bytes{1, 255, 2, 7, 10,  255, 4,    5, 7, 7,   255, 1, 255, 7,  100, 5, 5,
                                  5, 5,   7, 7, 255, 255, 0x2C, 1, 9, 255, 255, 0, 255, 45, 0,   0, 254}));
    EXPECT_EQ(Open(QOR_OF_READ, 1), 0);

    drawing = Open(QOR_OF_READWRITE);
    Bytes read(7);
    EXPECT_EQ(READLOGICALRECORD(drawing, 10, read.data()), 10u);
    EXPECT_EQ(read, body);
    EXPECT_EQ(WRITERECORD(drawing, 101, zeros.data(), 7), 7);
    EXPECT_EQ(GETRECORD(drawing, 0), 9u);
    EXPECT_TRUE(SEEKRECORD(drawing, 13, 0));
    EXPECT_EQ(GETRECORD(drawing, 0), 101u);
    EXPECT_TRUE(READDRAWING(drawing, [](QorDrawing, unsigned) { return 0; }));
    CLOSEDRAWING(drawing);

    drawing = Open(QOR_OF_WRITE, 1);
    WRITERECORD(drawing, 9, zeros.data(), zeros.size());
    CLOSEDRAWING(drawing);
    gFile.bytes.resize(8);
    EXPECT_EQ(gFile.bytes, (Bytes{1, 255, 1, 255, 0x2C, 1, 0x88, 0}));
    drawing = Open(QOR_OF_READ);
    EXPECT_EQ(GETRECORD(drawing, 30), 0xFFFEu);
    CLOSEDRAWING(drawing);
}

TEST_F(Drawings, AFailedWriteIsRetriedWithoutEmptyingTheFileButNotForEver) {
    // Three times at most, after an error; a write that writes too little is not retried, and closes with 0.
    const Bytes body(2000, 1);
    for (const auto& [failures, shorts, result] :
         {std::tuple{2, 0, 1}, {3, 0, 1}, {4, 0, -1}, {1000, 0, -1}, {0, 1, 0}, {1, 1, 0}}) {
        SCOPED_TRACE(failures * 10 + shorts);
        gFile = {};
        const QorDrawing drawing = Open(QOR_OF_CREATE);
        WRITERECORD(drawing, 100, body.data(), body.size());
        gFile.failingWrites = failures;
        gFile.shortWrites = shorts;
        EXPECT_EQ(CLOSEDRAWING(drawing), result);
        EXPECT_EQ(gFile.opened, 0);
        EXPECT_EQ(gFile.bytes.size(), result == 1 ? 2009u : 1024u);
        EXPECT_EQ(gFile.bytes[1], QOR_RECORD_HEADER);
    }
    gFile = {};
}

TEST_F(Drawings, SkippingASymbolPassesAllItsRecords) {
    const SymbolList list = Keep(make.Everything());
    Save(list);
    const QorDrawing drawing = Open(QOR_OF_READ);
    for (int left = list.count - 1; left >= 0; --left) {
        ASSERT_TRUE(SKIPSYMBOLS(drawing, 1));
        ASSERT_EQ(GETRECORD(drawing, 0), left ? QOR_RECORD_SYMBOL : QOR_RECORD_END);
    }
    EXPECT_FALSE(SKIPSYMBOLS(drawing, 1));
    CLOSEDRAWING(drawing);
}

TEST_F(Drawings, OlderVersionsGetTheNearestKindThatLooksAlike) {
    const auto tiled = [&] { return make.Clipped(SYM_TILED_GROUP, ALLOCSYM(context)); };
    const auto loop = [&] { return make.Styled(make.Through(SYM_CLOSED_POLYBEZIER, gallery::kLoop)); };
    const auto turned = [&] {
        const SymbolHandle pair = make.Group(SYM_COMPOSITE, {loop(), make.Box(SYM_RECTANGLE)});
        const QorRect target{40, 30, 170, 120};
        FindSlot(pair)->angle = 300;
        SETSYMBOLBOUNDS(pair, dc);
        STRETCHSYMBOLTOFIT(dc, pair, &target);
        return pair;
    };
    const struct {
        SymbolHandle symbol;
        int fileVersion, symbolVersion, type;
    } cases[] = {{tiled(), 2, 4, SYM_TILED_GROUP},
                 {tiled(), 2, 3, SYM_CLOSED_GROUP},
                 {loop(), 2, 3, SYM_CLOSED_POLYBEZIER},
                 {loop(), 2, 2, SYM_POLYGON},
                 {make.Bitmap(false), 2, 2, SYM_VIRTUAL_BITMAP},
                 {make.Arc(SYM_REVERSE_ARC), 1, 1, SYM_ARC},
                 {make.Arc(SYM_CHORD), 1, 1, SYM_POLYGON},
                 {CREATELINESYM(dc, context, 90, 20, 10, 70), 1, 1, SYM_LINE},
                 {turned(), 1, 1, SYM_COMPOSITE}};
    for (const auto& [symbol, fileVersion, symbolVersion, type] : cases) {
        SCOPED_TRACE(type);
        const auto loaded = RoundTrip(symbol, fileVersion, symbolVersion);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(GETSYMBOLTYPE(loaded[0]), type);
        // A thin line has the sheet's colour beside it wherever it is, so the ink's extent is compared as well.
        const Pixels drawn = Drawn(symbol);
        const RECT ink = sheet->InkBounds();
        EXPECT_LE(Strays(Drawn(loaded[0]), drawn, 2), 2);
        EXPECT_LE(Gap(sheet->InkBounds(), ink), 2);
    }
}

TEST_F(Drawings, EachSymbolIsWrittenAsTheKindThatItsSymbolVersionKnowsFromTheFirstVersionThatKnowsIt) {
    // Polybeziers from the third version, clipped and tiled groups and text blocks from the fourth, text along a path
    // from the fifth; before that the nearest kind: a polyline or polygon, a closed group, labels. A bitmap is always
    // written as one of type 22, as one image before the third version and in bands from it.
    const auto loop = [&](BYTE type) { return make.Through(type, gallery::kLoop); };
    struct Case {
        const char* name;
        std::function<SymbolHandle()> symbol;
        int version;
        BYTE written, next; // the first symbol's type, and the record behind it
    };
    const Case cases[] = {
        {"polybezier", [&] { return loop(SYM_POLYBEZIER); }, 2, SYM_POLYLINE, QOR_RECORD_POINTS},
        {"polybezier", [&] { return loop(SYM_POLYBEZIER); }, 3, SYM_POLYBEZIER, QOR_RECORD_POINTS},
        {"closed polybezier", [&] { return loop(SYM_CLOSED_POLYBEZIER); }, 2, SYM_POLYGON, QOR_RECORD_POINTS},
        {"closed polybezier", [&] { return loop(SYM_CLOSED_POLYBEZIER); }, 3, SYM_CLOSED_POLYBEZIER, QOR_RECORD_POINTS},
        {"clipped group", [&] { return make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE)); }, 3, SYM_CLOSED_GROUP,
         QOR_RECORD_SYMBOL},
        {"clipped group", [&] { return make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE)); }, 4,
         SYM_CLIPPED_GROUP, QOR_RECORD_SYMBOL},
        {"tiled group", [&] { return make.Clipped(SYM_TILED_GROUP, make.Box(SYM_RECTANGLE)); }, 3, SYM_CLOSED_GROUP,
         QOR_RECORD_SYMBOL},
        {"tiled group", [&] { return make.Clipped(SYM_TILED_GROUP, make.Box(SYM_RECTANGLE)); }, 4, SYM_TILED_GROUP,
         QOR_RECORD_SYMBOL},
        {"text block", [&] { return make.Text(SYM_TEXT_BLOCK, "Hill"); }, 3, SYM_LABEL, QOR_RECORD_LABEL_TEXT},
        {"text block", [&] { return make.Text(SYM_TEXT_BLOCK, "Hill"); }, 4, SYM_TEXT_BLOCK, QOR_RECORD_TEXT_BLOCK},
        {"text along a path", [&] { return make.Text(SYM_PATH_TEXT, "Hill"); }, 4, SYM_LABEL, QOR_RECORD_LABEL_TEXT},
        {"text along a path", [&] { return make.Text(SYM_PATH_TEXT, "Hill"); }, 5, SYM_PATH_TEXT, QOR_RECORD_POINTS},
        {"bitmap", [&] { return make.Bitmap(false); }, 2, SYM_BITMAP, QOR_RECORD_BITMAP},
        {"bitmap", [&] { return make.Bitmap(false); }, 3, SYM_BITMAP, QOR_RECORD_BITMAP_BAND},
        {"virtual bitmap", [&] { return make.Bitmap(true); }, 2, SYM_BITMAP, QOR_RECORD_BITMAP},
        {"virtual bitmap", [&] { return make.Bitmap(true); }, 3, SYM_BITMAP, QOR_RECORD_BITMAP_BAND}};
    for (const auto& [name, symbol, version, written, next] : cases) {
        SCOPED_TRACE(testing::Message() << name << " for version " << version);
        SymbolList list{};
        APPENDSYM(&list, Keep(symbol()));
        ASSERT_TRUE(Save(list, 2, version));
        const QorDrawing drawing = Open(QOR_OF_READ);
        ASSERT_EQ(GETRECORD(drawing, 0), unsigned(QOR_RECORD_SYMBOL));
        Bytes slot(GETRECORDSIZE(drawing));
        ASSERT_EQ(READRECORD(drawing, slot.data()), int(slot.size()));
        EXPECT_EQ(+slot[0], +written);
        EXPECT_EQ(GETRECORD(drawing, 0) & 0xFF, unsigned(next));
        CLOSEDRAWING(drawing);
    }
}

TEST_F(Drawings, ATextBlockBecomesLabelsThatItsCompositeCounts) {
    for (const auto& [fileVersion, symbolVersion, members] : {std::tuple{2, 4, 2}, {2, 3, 4}, {1, 1, 4}}) {
        const SymbolHandle symbol =
            make.Group(SYM_COMPOSITE, {make.Text(SYM_TEXT_BLOCK, "Uphill downhill onward"), make.Box(SYM_ELLIPSE)});
        const auto loaded = RoundTrip(symbol, fileVersion, symbolVersion);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(COUNTSYMBOLCOMPONENTS(loaded[0]), 1 + members);
        Drawn(symbol);
        const RECT ink = sheet->InkBounds();
        Drawn(loaded[0]);
        EXPECT_LE(Gap(sheet->InkBounds(), ink), 3);
        // Each label is bounded by the extent of its text, which is wider than it is high.
        for (const SymbolHandle member : gfx::MembersOf(*FindSlot(loaded[0]))) {
            if (GETSYMBOLTYPE(member) != SYM_LABEL) continue;
            Drawn(member);
            const RECT room = Inflated(Bounds(member), 2, 2);
            EXPECT_EQ(gfx::UnionBounds(sheet->InkBounds(), room), room) << fileVersion << symbolVersion;
        }
    }
}

TEST_F(Drawings, AStretchedTextBlockIsWrittenAsTheLabelsOfItsShownSizeAndStaysStretched) {
    // Fitted into twice its width and half its height, the block prints the same strings, with the stretch baked into
    // a copy: in its font of 14 at half the height, 7. The block itself keeps its stretch.
    const auto labels = [&](SymbolHandle block) {
        std::vector<std::pair<int, int>> found;
        for (const SymbolHandle label : RoundTrip(block, 2, 3)) {
            EXPECT_EQ(GETSYMBOLTYPE(label), SYM_LABEL);
            found.emplace_back(+FindSlot(label)->label.length, +FindSlot(label)->label.height);
        }
        return found;
    };
    auto expected = labels(make.Text(SYM_TEXT_BLOCK, "Uphill downhill onward"));
    ASSERT_EQ(expected.size(), 3u);
    for (auto& [length, height] : expected) height = 7;
    const SymbolHandle stretched = make.Text(SYM_TEXT_BLOCK, "Uphill downhill onward");
    const RECT box = Bounds(stretched);
    ASSERT_EQ(box.Height() % 2, 0);
    const QorRect target = qor::Narrow(RECT{box.left, box.top, box.left + 2 * box.Width(), box.top + box.Height() / 2});
    ASSERT_TRUE(STRETCHSYMBOLTOFIT(dc, stretched, &target));
    const POINT stretch = Widen(FindSlot(stretched)->stretch);
    EXPECT_EQ(labels(stretched), expected);
    EXPECT_EQ(Widen(FindSlot(stretched)->stretch), stretch);
    EXPECT_EQ(stretch, (POINT{-box.Width(), box.Height() / 2}));
}

TEST_F(Drawings, WhatIsTooLargeOrUnsoundIsRefused) {
    SymbolList large{};
    APPENDSYM(&large, Keep(make.Through(SYM_POLYLINE, std::vector<QorPoint>(16384))));
    EXPECT_FALSE(Save(large));

    const auto loads = [&](SymbolSlot slot, int times, BYTE dataType = 0) {
        const QorDrawing drawing = Open(QOR_OF_CREATE);
        for (int i = 0; i < times; ++i) WRITERECORD(drawing, QOR_RECORD_SYMBOL, &slot, sizeof slot);
        if (dataType) WRITERECORD(drawing, dataType, "12345678", 8);
        CLOSEDRAWING(drawing);
        return Keep(LoadAll(Open(QOR_OF_READ))).count != 0;
    };
    const HGLOBAL foreign = VmAlloc(0, 8);
    EXPECT_TRUE(loads({.type = SYM_POLYLINE, .name = foreign.value, .poly = {.points = foreign.value, .count = 2}}, 1,
                      QOR_RECORD_POINTS));
    EXPECT_FALSE(
        loads({.type = SYM_POLYLINE, .name = foreign.value, .poly = {.points = foreign.value, .count = 2}}, 1));
    EXPECT_FALSE(loads({.type = SYM_ELLIPSE}, 1, QOR_RECORD_POINTS));
    EXPECT_FALSE(loads({.type = SYM_LABEL}, 1, QOR_RECORD_COLOR_TABLE));
    EXPECT_FALSE(loads({.type = 31}, 1));
    EXPECT_FALSE(loads({.type = SYM_COMPOSITE, .composite = {.members = {0, 1}}}, 100000));
    EXPECT_TRUE(GlobalFree(foreign));
}

TEST_F(Drawings, AMetafileImportsAsOneCompositeThatLooksLikeItsPlayback) {
    const Bytes scene = RecordScene();
    const int level = SaveDC(dc);
    PlayMetaFile(dc, scene);
    RestoreDC(dc, level);
    const Pixels played = sheet->Pixels();
    const SymbolList list = Keep(Import(scene));
    ASSERT_EQ(list.count, 1);
    const auto members = gfx::MembersOf(*FindSlot(list.first));
    ASSERT_EQ(members.size(), 7u);
    EXPECT_EQ(FindSlot(members[0])->fill.index, SYM_FILL_PATTERN + 5);
    EXPECT_EQ(gfx::GeometryBox(*FindSlot(members[0])).Size(), (SIZE{49, 39}));
    // The text, in the lower part, is smoothed; so there only its extent is compared.
    const auto upperPart = [](Pixels pixels) { return Pixels(pixels.begin(), pixels.begin() + 200 * 140); };
    EXPECT_LE(Strays(upperPart(Drawn(list)), upperPart(played)), 2);
    const auto lowerInk = [](const Pixels& pixels) {
        RECT ink = gfx::kVoidRect;
        for (int at = 200 * 140; at < 200 * 200; ++at)
            if (pixels[at] != kWhite) ink = gfx::ExtendBounds(ink, {at % 200, at / 200});
        return ink;
    };
    EXPECT_LE(Gap(lowerInk(sheet->Pixels()), lowerInk(played)), 2);

    const std::string path = test::ScratchPath("scene.wmf");
    for (const std::size_t size : {scene.size(), scene.size() / 2}) {
        ASSERT_EQ(ReplaceFileContents(path, ByteView(scene).first(size)), FileError::None);
        const int file = open(path.c_str(), O_RDONLY);
        SymbolList read;
        EXPECT_EQ(GETWINDOWSMETAFILECONTENTS(dc, file, dc, context, &read, nullptr), size == scene.size());
        EXPECT_EQ(COUNTLISTCOMPONENTS(&read), size == scene.size() ? COUNTLISTCOMPONENTS(&list) : 0);
        Keep(read);
        CLOSEFILE(file);
    }
    RemoveFile(path);
}

TEST_F(Drawings, AMetafileReadFromAFileStartsWhereTheFileStandsAndNeedsEachRecordWholeUpToItsEnd) {
    // Rectangle(10, 20, 50, 40), which imports as one rectangle, then the end record of three words.
    const Bytes whole = MetafileRecords().Add(META_RECTANGLE, {40, 50, 20, 10}).Finish();
    const std::size_t header = 18, rectangle = 14;
    Bytes tooShort = whole, tooLong = whole;
    tooShort[header] = 2;  // a size of fewer words than a record's own three
    tooLong[header] = 200; // a size that runs past the end of the file
    const Bytes unended(whole.begin(), whole.begin() + std::ptrdiff_t(header + rectangle));
    const std::string path = test::ScratchPath("records.wmf");
    Bytes prefixed(22, 0xAB);
    prefixed.insert(prefixed.end(), whole.begin(), whole.end());
    struct Case {
        const char* name;
        Bytes bytes;
        std::int32_t at; // where the file stands
        bool imported;
    };
    for (const auto& [name, bytes, at, imported] : {Case{"whole", whole, 0, true},
                                                    {"after 22 bytes of another header", prefixed, 22, true},
                                                    {"a record too short", tooShort, 0, false},
                                                    {"a record too long", tooLong, 0, false},
                                                    {"no end record", unended, 0, false}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ReplaceFileContents(path, bytes), FileError::None);
        const int file = open(path.c_str(), O_RDONLY);
        EXPECT_EQ(LSEEK(file, at, 0), at);
        SymbolList list;
        EXPECT_EQ(GETWINDOWSMETAFILECONTENTS(dc, file, dc, context, &list, nullptr), imported);
        Keep(list);
        EXPECT_EQ(list.count, imported ? 1 : 0);
        if (imported) EXPECT_EQ(GETSYMBOLTYPE(list.first), SYM_RECTANGLE);
        CLOSEFILE(file);
    }
    RemoveFile(path);
}

TEST_F(Drawings, AMetafileBeforeTheThirdVersionNumbersItsObjectsByHowManyAreAlive) {
    const auto metafile = [](WORD version) {
        Bytes records;
        const auto record = [&](WORD function, std::initializer_list<WORD> parameters) {
            ByteWriter(records).U32(DWORD(3 + parameters.size())).U16(function);
            for (const WORD parameter : parameters) ByteWriter(records).U16(parameter);
        };
        for (const COLORREF color : {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 200, 0)}) {
            record(META_CREATEBRUSHINDIRECT, {BS_SOLID, LOWORD(color), HIWORD(color), 0});
            if (color == RGB(0, 0, 200)) record(META_DELETEOBJECT, {0});
        }
        record(META_SELECTOBJECT, {1});
        record(META_RECTANGLE, {40, 40, 10, 10});
        record(0, {});
        Bytes bytes;
        ByteWriter(bytes).U16(1).U16(9).U16(version).U32(DWORD(9 + records.size() / 2)).U16(2).U32(7).U16(0);
        ByteWriter(bytes).Append(records);
        return bytes;
    };
    // The third brush takes the second slot by the count, and the first by the first free one.
    for (const auto& [version, color] :
         {std::pair{WORD(0x100), RGB(0, 200, 0)}, {WORD(0x200), RGB(0, 200, 0)}, {WORD(0x300), RGB(0, 0, 200)}}) {
        const SymbolList list = Keep(Import(metafile(version)));
        ASSERT_EQ(list.count, 1);
        const COLORREF filled = FindSlot(list.first)->fill.color;
        EXPECT_EQ(filled, color) << version;
    }
}

TEST_F(Drawings, AMetafilesSavedStatesAreRestoredByOneStepBackOrByTheirLevel) {
    // Rectangle(10, 20, 50, 40) imports as the box (10, 20, 49, 39) moved by the viewport origin in effect: none, (30,
    // 10) or (60, 40). Record parameters run backwards: SetViewportOrg's are y, x, Rectangle's bottom, right, top,
    // left.
    struct MetaRecord {
        WORD function;
        std::vector<WORD> parameters;
    };
    const MetaRecord save{META_SAVEDC, {}}, rectangle{META_RECTANGLE, {40, 50, 20, 10}};
    const MetaRecord nearer{META_SETVIEWPORTORG, {10, 30}}, farther{META_SETVIEWPORTORG, {40, 60}};
    const auto restore = [](int level) { return MetaRecord{META_RESTOREDC, {WORD(level)}}; };
    const struct {
        const char* name;
        std::vector<MetaRecord> records;
        RECT box;
    } cases[] = {{"one back", {save, nearer, restore(-1), rectangle}, {10, 20, 49, 39}},
                 {"one of two back", {save, nearer, save, farther, restore(-1), rectangle}, {40, 30, 79, 49}},
                 {"two back", {save, nearer, save, farther, restore(-2), rectangle}, {10, 20, 49, 39}},
                 {"to the first", {save, nearer, save, farther, restore(1), rectangle}, {10, 20, 49, 39}},
                 {"to the second", {save, nearer, save, farther, restore(2), rectangle}, {40, 30, 79, 49}},
                 {"saved as it was", {farther, save, restore(-1), rectangle}, {70, 60, 109, 79}}};
    for (const auto& [name, records, box] : cases) {
        SCOPED_TRACE(name);
        test::MetafileRecords metafile;
        for (const auto& [function, parameters] : records) metafile.Add(function, parameters);
        const SymbolList list = Keep(Import(metafile.Finish()));
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(gfx::GeometryBox(*FindSlot(list.first)), box);
    }
}

TEST_F(Drawings, AMetafileResourceTakesAPlaceableHeaderOnlyWhereItStartsWithTheKeyAndIsWhole) {
    // PLAIN is a metafile of Rectangle(10, 10, 50, 30) without a placeable header; DIAMOND has one, of the box (0, 0,
    // 100, 100). HEADER is a placeable header of the box (5, 6, 70, 80) and no metafile behind it; SHORT is its first
    // 12 bytes, too few to be a header.
    const HMODULE pictures = RegisterModule("picture_fixtures"), gallery = RegisterModule("controls_gallery");
    const struct {
        HMODULE module;
        const char* name;
        QorBool loaded;
        SlotRect box;
    } cases[] = {{pictures, "PLAIN", true, {0, 0, 0, 0}},
                 {gallery, "DIAMOND", true, {0, 0, 100, 100}},
                 {pictures, "HEADER", false, {5, 6, 70, 80}},
                 {pictures, "SHORT", false, {0, 0, 0, 0}}};
    for (const auto& [module, name, loaded, box] : cases) {
        SCOPED_TRACE(name);
        MetafileResourceRecord resource{};
        EXPECT_EQ(LOADMETAFILERESOURCE(module, name, &resource), loaded);
        EXPECT_EQ(resource.handle != 0, bool(loaded));
        EXPECT_EQ(Widen(resource.box), Widen(box));
        if (resource.handle) DELETEMETAFILERESOURCE(&resource);
    }
    MetafileResourceRecord plain{};
    ASSERT_TRUE(LOADMETAFILERESOURCE(pictures, "PLAIN", &plain));
    sheet->Clear();
    EXPECT_TRUE(PLAYMETAFILERESOURCE(dc, &plain));
    EXPECT_EQ(GetPixel(dc, 10, 10), kBlack);
    EXPECT_EQ(GetPixel(dc, 49, 29), kBlack);
    EXPECT_EQ(GetPixel(dc, 30, 20), kWhite);
    EXPECT_EQ(GetPixel(dc, 50, 30), kWhite);
    EXPECT_TRUE(DELETEMETAFILERESOURCE(&plain));
}

TEST_F(Drawings, AMetafileResourceThatWasDiscardedIsLoadedAgainToBePlayed) {
    // PLAIN is a metafile of Rectangle(10, 10, 50, 30); a block of no bytes is one that was discarded.
    const HMODULE pictures = RegisterModule("picture_fixtures");
    MetafileResourceRecord resource{};
    ASSERT_TRUE(LOADMETAFILERESOURCE(pictures, "PLAIN", &resource));
    const HGLOBAL loaded(resource.handle);
    ASSERT_EQ(GlobalReAlloc(loaded, 0, GMEM_MOVEABLE), loaded);
    ASSERT_TRUE(GlobalFlags(loaded) & GMEM_DISCARDED);
    sheet->Clear();
    EXPECT_TRUE(PLAYMETAFILERESOURCE(dc, &resource));
    EXPECT_EQ(GetPixel(dc, 10, 10), kBlack);
    EXPECT_EQ(GetPixel(dc, 49, 29), kBlack);
    EXPECT_EQ(GetPixel(dc, 30, 20), kWhite);
    EXPECT_NE(resource.handle, 0);
    EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
}

TEST_F(Drawings, AMetafileResourceIsFittedIntoItsRectangle) {
    // Kept in shape, the picture takes the smaller of the two scales, and the room that is left over is split in two
    // halves, rounded down, on the side that the fit does not name; the far side gets both halves. In the room (10, 20,
    // 131, 121), 121 x 101, a tall 100 x 202 picture is shown at half size, 50 x 101, with 71 columns over: 35 on its
    // left when centred, 70 when it goes right. A wide 242 x 100 one is shown at 121 x 50, with 51 rows over: 25 above
    // it when centred, 50 when it goes to the bottom.
    const QorRect square{0, 0, 100, 100}, room{10, 20, 131, 121};
    const SlotRect wide{0, 0, 200, 100}, tall{5, 10, 105, 212}, wider{-20, 3, 222, 103};
    const struct {
        SlotRect picture;
        QorRect room;
        unsigned fit;
        POINT origin;
        SIZE extent;
    } cases[] = {{wide, square, 0, {0, 25}, {100, 50}},
                 {wide, square, QOR_FIT_TOP, {0, 0}, {100, 50}},
                 {wide, square, QOR_FIT_BOTTOM, {0, 50}, {100, 50}},
                 {wide, square, QOR_FIT_STRETCH, {0, 0}, {100, 100}},
                 {tall, room, 0, {45, 20}, {50, 101}},
                 {tall, room, QOR_FIT_LEFT, {10, 20}, {50, 101}},
                 {tall, room, QOR_FIT_RIGHT, {80, 20}, {50, 101}},
                 {tall, room, QOR_FIT_BOTTOM, {45, 20}, {50, 101}},
                 {tall, room, QOR_FIT_STRETCH | QOR_FIT_RIGHT, {10, 20}, {121, 101}},
                 {wider, room, 0, {10, 45}, {121, 50}},
                 {wider, room, QOR_FIT_TOP, {10, 20}, {121, 50}},
                 {wider, room, QOR_FIT_BOTTOM, {10, 70}, {121, 50}},
                 {wider, room, QOR_FIT_RIGHT, {10, 45}, {121, 50}}};
    for (const auto& [picture, room, fit, origin, extent] : cases) {
        const SIZE size{picture.right - picture.left, picture.bottom - picture.top};
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << ", fit " << fit);
        const MetafileResourceRecord resource{.box = picture};
        SETMETAFILERESOURCEMAPPING(dc, &resource, &room, fit, nullptr);
        EXPECT_EQ(GetMapMode(dc), fit & QOR_FIT_STRETCH ? MM_ANISOTROPIC : MM_ISOTROPIC);
        EXPECT_EQ(GetWindowExt(dc), size);
        EXPECT_EQ(GetViewportOrg(dc), origin);
        EXPECT_EQ(GetViewportExt(dc), extent);
    }
}

TEST_F(Drawings, AMetafileBitmapFitsItsPictureIntoAllButItsLastColumnAndRow) {
    // A 30 x 20 bitmap fits the picture into (0, 0, 29, 19). A frame over the whole picture then has its right side in
    // column 28 and its bottom in row 18, the last pixels inside that rectangle; column 29 and row 19 keep the
    // window's colour. Stretched, a square picture maps onto 29 x 19; kept in shape, one of 29 : 19 fills it without
    // an offset.
    const QorRect rect{0, 0, 30, 20};
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (const auto& [fit, width, height] : {std::tuple{unsigned(QOR_FIT_STRETCH), 100, 100}, {0u, 290, 190}}) {
        SCOPED_TRACE(fit);
        const HDC recorder = CreateMetaFile();
        Rectangle(recorder, 0, 0, width, height);
        MetafileResourceRecord resource{.handle = CloseMetaFile(recorder).value,
                                        .box = {0, 0, int16_t(width), int16_t(height)}};
        const OwnedBitmap made(HBITMAP(MAKEMETAFILEBITMAP(dc, &resource, &rect, fit).value));
        EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
        ASSERT_EQ(GetBitmapSize(made), (SIZE{30, 20}));
        const MemoryDC picture(made);
        for (const auto& [x, y, color] : {std::tuple{0, 10, kBlack},
                                          {28, 10, kBlack},
                                          {29, 10, window},
                                          {15, 0, kBlack},
                                          {15, 18, kBlack},
                                          {15, 19, window}})
            EXPECT_EQ(GetPixel(picture, x, y), color) << x << ", " << y;
    }
}

TEST_F(Drawings, AMetafileBitmapIsRefusedWhenItsLinesWouldTakeMoreThan66559Bytes) {
    // Each line holds whole words of pixels. The display's 32 bits a pixel count as true colour's 24: a line of 100
    // pixels takes 300 bytes, of 101 pixels 304 (303 rounded up to a word), of 219 pixels 658. A printer of 8 bits a
    // pixel takes 256 bytes for a line of 255 pixels and 260 for one of 260.
    const struct {
        bool printer;
        QorRect rect;
        bool made;
    } cases[] = {{false, {0, 0, 100, 221}, true},  // 66300 bytes
                 {false, {0, 0, 100, 222}, false}, // 66600
                 {false, {0, 0, 101, 218}, true},  // 66272
                 {false, {0, 0, 101, 219}, false}, // 66576, where 303 bytes a line would give 66357
                 {false, {0, 0, 219, 101}, true},  // 66458
                 {false, {7, 5, 226, 106}, true},  // the same
                 {false, {0, 0, 300, 300}, false}, // 270000
                 {true, {0, 0, 255, 259}, true},   // 66304
                 {true, {0, 0, 255, 260}, false},  // 66560
                 {true, {0, 0, 260, 255}, true}};  // 66300
    for (const auto& [printer, rect, made] : cases) {
        SCOPED_TRACE(testing::Message() << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
                                        << (printer ? " on the printer" : ""));
        if (printer)
            UseSheet(200, 200, PalettePrinter());
        else
            UseSheet(200, 200);
        const HDC recorder = CreateMetaFile();
        Rectangle(recorder, 0, 0, 10, 10);
        MetafileResourceRecord resource{.handle = CloseMetaFile(recorder).value, .box = {0, 0, 10, 10}};
        const OwnedBitmap bitmap(HBITMAP(MAKEMETAFILEBITMAP(dc, &resource, &rect, 0).value));
        EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
        EXPECT_EQ(GetBitmapSize(bitmap), (made ? SIZE{rect.right - rect.left, rect.bottom - rect.top} : SIZE{}));
    }
}

TEST_F(Drawings, APlayOfAMetafileResourceIsFalseWhenARecordIsPassedOverForItsSizeAndDrawsTheRest) {
    // A bitmap stretched over the square (0, 0, 100, 100), then Rectangle(10, 10, 50, 30) with the black pen and the
    // white brush. Red in runs of 8 x 8 pixels is played; 11585 x 11585 pixels in runs are more than one play decodes,
    // so that bitmap is passed over, the rectangle is still drawn, and the play reports it.
    for (const auto& [dib, played, beside] :
         {std::tuple{DibOfRuns(8, 8, 8, 1, {0, 1}), true, RGB(255, 0, 0)}, {HugeRunLengthDib(), false, kWhite}}) {
        const Bytes metafile = MetafileWithDib(dib);
        MetafileResourceRecord resource{.handle = CreateMetaFileFromBytes(metafile).value};
        sheet->Clear();
        EXPECT_EQ(PLAYMETAFILERESOURCE(dc, &resource), played);
        EXPECT_EQ(GetPixel(dc, 10, 10), kBlack) << played;
        EXPECT_EQ(GetPixel(dc, 49, 29), kBlack) << played;
        EXPECT_EQ(GetPixel(dc, 30, 20), kWhite) << played;
        EXPECT_EQ(GetPixel(dc, 70, 70), beside) << played;
        EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
    }
}

TEST_F(Drawings, APlayOfAMetafileResourceIsFalseWhenAPatternCannotBeMadeAndDrawsTheRest) {
    // A pattern brush made and selected, PatBlt(50, 0, 50, 50) with it, then Rectangle(10, 60, 50, 80) with the black
    // pen. Sound, the red DIB of 8 x 8 at 8 bits and the 8 x 8 bitmap of 1 bit that is all text colour, black, fill
    // the PatBlt. Cut short, the DIB by two bytes of its 64 and the bitmap to 6 bytes of the 8 its pixels take at the
    // least, neither can be made: the PatBlt keeps the white brush selected before, the rectangle is still drawn, and
    // the play reports the pattern.
    constexpr WORD kPatCopy = 0x0021, kPatCopyHigh = 0x00F0, kBitmapFormat = 1 | 1 << 8, kPatternGapWords = 11;
    const auto dib = [](std::size_t bytes) { return DibOfRuns(8, 8, 8, 0, Bytes(bytes, 0)); };
    const auto bitmap = [](std::size_t bytes) {
        Bytes record(kPatternGapWords * 2, 0);
        record.resize(record.size() + bytes, 0);
        return record;
    };
    const auto metafile = [&](WORD function, std::initializer_list<WORD> head, const Bytes& pattern) {
        return MetafileRecords()
            .Add(function, head, pattern)
            .Add(META_SELECTOBJECT, {0})
            .Add(META_PATBLT, {kPatCopy, kPatCopyHigh, 50, 50, 0, 50})
            .Add(META_RECTANGLE, {80, 50, 60, 10})
            .Finish();
    };
    const auto dibPattern = [&](std::size_t bytes) {
        return metafile(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, 0}, dib(bytes));
    };
    const auto bitmapPattern = [&](std::size_t bytes) {
        return metafile(META_CREATEPATTERNBRUSH, {0, 8, 8, 2, kBitmapFormat}, bitmap(bytes));
    };
    for (const auto& [bytes, played, filled] : {std::tuple{dibPattern(64), true, RGB(255, 0, 0)},
                                                {dibPattern(62), false, kWhite},
                                                {bitmapPattern(16), true, kBlack},
                                                {bitmapPattern(6), false, kWhite}}) {
        SCOPED_TRACE(bytes.size());
        MetafileResourceRecord resource{.handle = CreateMetaFileFromBytes(bytes).value};
        sheet->Clear();
        EXPECT_EQ(PLAYMETAFILERESOURCE(dc, &resource), played);
        EXPECT_EQ(GetPixel(dc, 75, 25), filled);
        EXPECT_EQ(GetPixel(dc, 10, 60), kBlack);
        EXPECT_EQ(GetPixel(dc, 49, 79), kBlack);
        EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
    }
}

TEST_F(Drawings, AMetafileResourceBitmapHoldsWhatThePlayDrewWhenABitmapIsPassedOverForItsSize) {
    // The picture above with the box (0, 0, 100, 100), made into a bitmap of 101 x 101 pixels, in which the rectangle
    // (0, 0, 100, 100) shows the box at its own size. Neither 11585 x 11585 pixels in runs nor 4097 x 4097 stored plain
    // are decoded; the bitmap is still made, with the rectangle on the window colour.
    const QorRect room{0, 0, 101, 101};
    for (const Bytes& dib : {HugeRunLengthDib(), StoredDibBeyondTheCap()}) {
        SCOPED_TRACE(dib.size());
        const Bytes metafile = MetafileWithDib(dib);
        MetafileResourceRecord resource{.handle = CreateMetaFileFromBytes(metafile).value, .box = {0, 0, 100, 100}};
        const OwnedBitmap bitmap(MAKEMETAFILEBITMAP(dc, &resource, &room, 0));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(GetBitmapSize(bitmap.Get()), (SIZE{101, 101}));
        const MemoryDC picture(bitmap.Get());
        EXPECT_EQ(GetPixel(picture, 10, 10), kBlack);
        EXPECT_EQ(GetPixel(picture, 49, 29), kBlack);
        EXPECT_EQ(GetPixel(picture, 30, 20), kWhite);
        EXPECT_EQ(GetPixel(picture, 70, 70), GetSysColor(COLOR_WINDOW));
        EXPECT_TRUE(DELETEMETAFILERESOURCE(&resource));
    }
}

TEST_F(Drawings, CompressedAndMaskedDibsBecomeVirtualBitmaps) {
    // What lies between header and pixels is a colour table for 8 bits, and the masks for 32.
    const auto dib = [](int width, int bits, DWORD compression, const Bytes& between, const Bytes& pixels) {
        Bytes bytes;
        ByteWriter(bytes).U32(40).I32(width).I32(2).U16(1).U16(bits).U32(compression).U32(DWORD(pixels.size()));
        ByteWriter(bytes).U32(0).U32(0).U32(bits == 8 ? DWORD(between.size() / 4) : 0).U32(0);
        ByteWriter(bytes).Append(between).Append(pixels);
        return bytes;
    };
    const Bytes whiteAndRed{0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0}, masks{0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
    const struct {
        Bytes bytes;
        int width;
        COLORREF top;
    } cases[] = {{dib(16, 8, 1, whiteAndRed, {16, 1, 0, 0, 16, 0, 0, 1}), 16, kWhite},
                 {dib(1, 32, 3, masks, {0, 0, 0xFF, 0, 0, 0, 0, 0}), 1, kBlack}};
    for (const auto& [bytes, width, top] : cases) {
        // Exactly as long as it is, so that reading beyond it is caught.
        const auto exact = std::make_unique<BYTE[]>(bytes.size());
        std::ranges::copy(bytes, exact.get());
        const HVBM bitmap = CREATEVBMFROMDIB(exact.get(), width, 2);
        ASSERT_TRUE(bitmap) << width;
        EXPECT_EQ(VBMGETBITMAPCAPS(bitmap, VBM_BITSPIXEL), width == 16 ? 8U : 24U) << "runs keep their depth";
        EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 1) & kWhite, RGB(255, 0, 0));
        EXPECT_EQ(VBMGETPIXEL(bitmap, 0, 0) & kWhite, top);
        VBMDELETE(bitmap);
    }
}

TEST_F(Drawings, ADibWithAWholeInfoHeaderBecomesAVirtualBitmapWithItsLastRowFirst) {
    // The rows of ((width * bits + 31) / 32) * 4 bytes follow the colour table, the bottom row of the picture first;
    // each colour and each pixel of 24 bits is stored blue, green, red.
    const auto dib = [](int width, int height, int bits, DWORD used, const Bytes& colors, const Bytes& rows) {
        Bytes bytes;
        ByteWriter(bytes).U32(40).I32(width).I32(height).U16(1).U16(bits).U32(0).U32(DWORD(rows.size()));
        ByteWriter(bytes).U32(0).U32(0).U32(used).U32(0).Append(colors).Append(rows);
        return bytes;
    };
    const Bytes whiteRedGreen{0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
    Bytes wideRow(32);
    wideRow[31] = 0x01;
    Bytes core;
    ByteWriter(core).U32(12).U16(3).U16(2).U16(1).U16(24).Append(Bytes(24, 0x40));
    struct Pixel {
        int x, y;
        COLORREF color;
    };
    const struct {
        Bytes bytes;
        int width, height;
        std::vector<Pixel> pixels; // none: refused
    } cases[] = {
        {dib(3, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0}),
         3,
         2,
         {{0, 1, RGB(3, 2, 1)}, {2, 1, RGB(9, 8, 7)}, {0, 0, RGB(12, 11, 10)}, {1, 0, RGB(15, 14, 13)}}},
        // Taller than it is wide: one pixel of 24 bits in each row of 4 bytes, every row stored.
        {dib(1, 3, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}),
         1,
         3,
         {{0, 2, RGB(3, 2, 1)}, {0, 1, RGB(6, 5, 4)}, {0, 0, RGB(9, 8, 7)}}},
        // A height below zero counts the rows from the top.
        {dib(1, -3, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}),
         1,
         3,
         {{0, 0, RGB(3, 2, 1)}, {0, 1, RGB(6, 5, 4)}, {0, 2, RGB(9, 8, 7)}}},
        // Pixels 0 to 255 of one bit, which read as black and white: the last is the low bit of the row's 32nd byte.
        {dib(256, 1, 1, 0, Bytes(whiteRedGreen.begin(), whiteRedGreen.begin() + 8), wideRow),
         256,
         1,
         {{255, 0, kWhite}, {254, 0, kBlack}, {0, 0, kBlack}}},
        // A count of three colours: indexes 1, 2 and 0 in a row of 4 bytes.
        {dib(3, 1, 4, 3, whiteRedGreen, {0x12, 0x00, 0, 0}),
         3,
         1,
         {{0, 0, RGB(255, 0, 0)}, {1, 0, RGB(0, 255, 0)}, {2, 0, kWhite}}},
        {core, 3, 2, {}}, // a header shorter than the info header's 40 bytes
    };
    EXPECT_EQ(CREATEVBMFROMDIB(nullptr, 3, 2), 0);
    for (const auto& [bytes, width, height, pixels] : cases) {
        SCOPED_TRACE(width);
        const Bytes before = bytes;
        const HVBM bitmap = CREATEVBMFROMDIB(bytes.data(), width, height);
        EXPECT_EQ(bitmap != 0, !pixels.empty());
        EXPECT_EQ(bytes, before);
        for (const auto& [x, y, color] : pixels) EXPECT_EQ(VBMGETPIXEL(bitmap, x, y) & kWhite, color) << x << ", " << y;
        VBMDELETE(bitmap);
    }
}

TEST_F(Drawings, AnImportedDibShowsThePartOfItThatItsRecordNames) {
    // Four columns from column 1 and two rows from row 2 of an 8 x 6 picture, which lie as far from its bottom as from
    // its top: the source rectangle, all four edges included, is (1, 2, 4, 3). The target keeps its far edges out.
    const MemoryDC picture(dc, 8, 6);
    FillSolidRect(picture, {0, 0, 8, 6}, RGB(220, 60, 40));
    const HDC recorder = CreateMetaFile();
    StretchDIBits(recorder, 10, 20, 40, 30, 1, 2, 4, 2, GetDIBits(picture.Bitmap(), 24));
    const SymbolList list = Keep(Import(CloseMetaFileToBytes(recorder)));
    ASSERT_EQ(list.count, 1);
    const SymbolSlot& slot = *FindSlot(list.first);
    EXPECT_EQ(slot.type, SYM_VIRTUAL_BITMAP);
    EXPECT_EQ(Widen(slot.bitmap.source), (RECT{1, 2, 4, 3}));
    EXPECT_EQ(Widen(slot.bounds), (RECT{10, 20, 49, 49}));
}

TEST_F(Drawings, EachDibTransferTakesItsSourceAndTargetFromItsOwnParameters) {
    // Four columns and three rows from (1, 2) of an 8 x 6 picture, put at (30, 10), 40 x 20 where the transfer
    // stretches. The two blits count the source's rows from the top, rows 2 to 4, and DIBBitBlt's target takes the
    // source's size, 4 x 3. SetDIBitsToDevice and StretchDIBits count them from the DIB's bottom row: rows 2 to 4 from
    // the bottom are 3 to 1 from the top, and SetDIBitsToDevice's target too is 4 x 3. Both rectangles are given with
    // their far edges in.
    const MemoryDC picture(dc, 8, 6);
    FillSolidRect(picture, {0, 0, 8, 6}, RGB(220, 60, 40));
    const Bytes dib = GetDIBits(picture.Bitmap(), 24);
    const auto metafile = [&](WORD function, std::initializer_list<WORD> parameters) {
        const DWORD words = DWORD(3 + parameters.size() + dib.size() / 2);
        Bytes bytes;
        ByteWriter out(bytes);
        out.U16(1).U16(9).U16(0x300).U32(9 + words + 3).U16(0).U32(words).U16(0);
        out.U32(words).U16(function);
        for (const WORD parameter : parameters) out.U16(parameter);
        out.Append(dib).U32(3).U16(0);
        return bytes;
    };
    constexpr WORD kCopyLow = 0x0020, kCopyHigh = 0x00CC, kRgbColors = 0;
    struct Case {
        WORD function;
        std::initializer_list<WORD> parameters; // as stored: the call's arguments from its last
        RECT source, bounds;
    };
    for (const auto& [function, parameters, source, bounds] : {
             Case{META_DIBBITBLT, {kCopyLow, kCopyHigh, 2, 1, 3, 4, 10, 30}, {1, 2, 4, 4}, {30, 10, 33, 12}},
             {META_DIBSTRETCHBLT, {kCopyLow, kCopyHigh, 3, 4, 2, 1, 20, 40, 10, 30}, {1, 2, 4, 4}, {30, 10, 69, 29}},
             {META_SETDIBTODEV, {kRgbColors, 6, 0, 2, 1, 3, 4, 10, 30}, {1, 1, 4, 3}, {30, 10, 33, 12}},
             {META_STRETCHDIB,
              {kCopyLow, kCopyHigh, kRgbColors, 3, 4, 2, 1, 20, 40, 10, 30},
              {1, 1, 4, 3},
              {30, 10, 69, 29}},
         }) {
        SCOPED_TRACE(function);
        const SymbolList list = Keep(Import(metafile(function, parameters)));
        ASSERT_EQ(list.count, 1);
        const SymbolSlot& slot = *FindSlot(list.first);
        EXPECT_EQ(slot.type, SYM_VIRTUAL_BITMAP);
        EXPECT_EQ(Widen(slot.bitmap.source), source);
        EXPECT_EQ(Widen(slot.bounds), bounds);
    }
}

TEST_F(Drawings, APlainBitmapOfATransferIsCombinedOnWhiteByItsRasterOperationAndStretchedToItsTarget) {
    // A monochrome bitmap of 16 x 2 pixels whose top row is white on its left half and black on its right, and whose
    // bottom row is white: a bit of 1 is the background colour, white, and one of 0 the text colour, black. The
    // chosen part goes onto white by the record's raster operation, then fills the target with its far edges in.
    Bytes bitmap;
    ByteWriter(bitmap).U16(0).U16(16).U16(2).U16(2).U8(1).U8(1).Append(Bytes{0xFF, 0x00, 0xFF, 0xFF});
    constexpr DWORD kSrcCopy = 0x00CC0020, kNotSrcCopy = 0x00330008, kSrcPaint = 0x00EE0086;
    const auto stretch = [&](DWORD rop, POINT from, SIZE size) {
        return MetafileRecords()
            .Add(META_STRETCHBLT,
                 {LOWORD(rop), HIWORD(rop), WORD(size.cy), WORD(size.cx), WORD(from.y), WORD(from.x), 20, 40, 10, 30},
                 bitmap)
            .Finish();
    };
    struct Sample {
        int x, y;
        COLORREF color;
    };
    struct Case {
        const char* name;
        Bytes metafile;
        RECT bounds;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"stretched whole",
         stretch(kSrcCopy, {0, 0}, {16, 2}),
         {30, 10, 69, 29},
         {{35, 12, kWhite}, {60, 12, kBlack}, {60, 25, kWhite}, {35, 25, kWhite}}},
        {"stretched inverted",
         stretch(kNotSrcCopy, {0, 0}, {16, 2}),
         {30, 10, 69, 29},
         {{35, 12, kBlack}, {60, 12, kWhite}, {60, 25, kBlack}}},
        {"stretched onto white by or", stretch(kSrcPaint, {0, 0}, {16, 2}), {30, 10, 69, 29}, {{60, 12, kWhite}}},
        {"the right of the top row", stretch(kSrcCopy, {8, 0}, {8, 1}), {30, 10, 69, 29}, {{35, 25, kBlack}}},
        {"the right of the bottom row", stretch(kSrcCopy, {8, 1}, {8, 1}), {30, 10, 69, 29}, {{35, 12, kWhite}}},
        {"blitted",
         MetafileRecords().Add(META_BITBLT, {LOWORD(kSrcCopy), HIWORD(kSrcCopy), 0, 6, 2, 4, 10, 30}, bitmap).Finish(),
         {30, 10, 33, 11},
         {{30, 10, kWhite}, {31, 10, kWhite}, {32, 10, kBlack}, {33, 10, kBlack}, {32, 11, kWhite}}}};
    for (const auto& [name, metafile, bounds, samples] : cases) {
        SCOPED_TRACE(name);
        const SymbolList list = Keep(Import(metafile));
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(FindSlot(list.first)->type, SYM_VIRTUAL_BITMAP);
        EXPECT_EQ(Bounds(list.first), bounds);
        Drawn(list.first);
        for (const auto& [x, y, color] : samples) EXPECT_EQ(GetPixel(dc, x, y), color) << x << ", " << y;
    }
}

TEST_F(Drawings, ADibTransferLiesWhereTheMappingPutsItsTargetAndIsMirroredWhereOneOfItsSpansRunsBack) {
    // An 8 x 6 picture of red, blue, green and yellow quarters, from its top left. The metafile maps x to
    // (x - 4) / 2 + 7 and y to (y - 6) x 2 + 3: the target (20, 10) 40 x 10 is the pixels (15, 11) to (35, 31), a box
    // of 20 x 20 with its far edges in. A target or a source that runs back mirrors the picture on that axis.
    // SetDIBitsToDevice's size is in pixels already: its target at (20, 10) is 8 x 6 pixels from (15, 11).
    constexpr COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 220), kGreen = RGB(0, 200, 0),
                       kYellow = RGB(220, 220, 0);
    const MemoryDC picture(dc, 8, 6);
    FillSolidRect(picture, {0, 0, 4, 3}, kRed);
    FillSolidRect(picture, {4, 0, 8, 3}, kBlue);
    FillSolidRect(picture, {0, 3, 4, 6}, kGreen);
    FillSolidRect(picture, {4, 3, 8, 6}, kYellow);
    const Bytes dib = GetDIBits(picture.Bitmap(), 24);
    constexpr WORD kCopyLow = 0x0020, kCopyHigh = 0x00CC, kRgbColors = 0;
    const auto minus = [](int value) { return WORD(value); };
    struct Case {
        const char* name;
        WORD function;
        std::vector<WORD> parameters; // as stored: the call's arguments from its last
        RECT bounds;
        std::array<COLORREF, 4> quarters; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {{"as it is",
                           META_DIBSTRETCHBLT,
                           {kCopyLow, kCopyHigh, 6, 8, 0, 0, 10, 40, 10, 20},
                           {15, 11, 34, 30},
                           {kRed, kBlue, kGreen, kYellow}},
                          {"target to the left",
                           META_DIBSTRETCHBLT,
                           {kCopyLow, kCopyHigh, 6, 8, 0, 0, 10, minus(-40), 10, 60},
                           {15, 11, 34, 30},
                           {kBlue, kRed, kYellow, kGreen}},
                          {"target upwards",
                           META_DIBSTRETCHBLT,
                           {kCopyLow, kCopyHigh, 6, 8, 0, 0, minus(-10), 40, 20, 20},
                           {15, 11, 34, 30},
                           {kGreen, kYellow, kRed, kBlue}},
                          {"source to the left",
                           META_DIBSTRETCHBLT,
                           {kCopyLow, kCopyHigh, 6, minus(-8), 0, 8, 10, 40, 10, 20},
                           {15, 11, 34, 30},
                           {kBlue, kRed, kYellow, kGreen}},
                          {"both to the left",
                           META_DIBSTRETCHBLT,
                           {kCopyLow, kCopyHigh, 6, minus(-8), 0, 8, 10, minus(-40), 10, 60},
                           {15, 11, 34, 30},
                           {kRed, kBlue, kGreen, kYellow}},
                          {"StretchDIBits",
                           META_STRETCHDIB,
                           {kCopyLow, kCopyHigh, kRgbColors, 6, 8, 0, 0, 10, 40, 10, 20},
                           {15, 11, 34, 30},
                           {kRed, kBlue, kGreen, kYellow}},
                          {"SetDIBitsToDevice",
                           META_SETDIBTODEV,
                           {kRgbColors, 6, 0, 0, 0, 6, 8, 10, 20},
                           {15, 11, 22, 16},
                           {kRed, kBlue, kGreen, kYellow}}};
    for (const auto& [name, function, parameters, bounds, quarters] : cases) {
        SCOPED_TRACE(name);
        const Bytes metafile = UnequalAxes().Add(function, parameters, dib).Finish();
        const SymbolList list = Keep(Import(metafile));
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(FindSlot(list.first)->type, SYM_VIRTUAL_BITMAP);
        EXPECT_EQ(Bounds(list.first), bounds);
        Drawn(list.first);
        // In the middle of each quarter.
        const int across = (bounds.right - bounds.left + 1) / 4, down = (bounds.bottom - bounds.top + 1) / 4;
        const int left = bounds.left + across, right = bounds.right - across, top = bounds.top + down,
                  bottom = bounds.bottom - down;
        EXPECT_EQ((std::array{sheet->At(left, top), sheet->At(right, top), sheet->At(left, bottom),
                              sheet->At(right, bottom)}),
                  quarters);
    }
}

TEST_F(Drawings, ATransferWithoutASourceIsPassedOverInAnImport) {
    // A DIBBitBlt whose raster operation takes no source holds one word in the place of its bitmap: nine in all after
    // its size and function. A Rectangle(10, 10, 50, 30) after it is imported as it stands.
    Bytes bytes;
    ByteWriter out(bytes);
    out.U16(1).U16(9).U16(0x300).U32(9 + 12 + 7 + 3).U16(0).U32(12).U16(0);
    out.U32(12).U16(META_DIBBITBLT).U32(0x00F00021).U16(0).U16(0).U16(20).U16(20).U16(0).U16(0).U16(0);
    out.U32(7).U16(META_RECTANGLE).U16(30).U16(50).U16(10).U16(10);
    out.U32(3).U16(0);
    const SymbolList list = Keep(Import(bytes));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(FindSlot(list.first)->type, SYM_RECTANGLE);
    EXPECT_EQ(Widen(FindSlot(list.first)->bounds), (RECT{10, 10, 49, 29}));
}

TEST_F(Drawings, ABitmapThatClaimsMorePixelsThanAreDecodedIsLeftOutOfAnImport) {
    const Bytes dib = test::HugeRunLengthDib();
    EXPECT_EQ(CREATEVBMFROMDIB(dib.data(), 11585, 11585), 0);

    const Bytes metafile = test::MetafileWithDib(dib);
    const SymbolList list = Keep(Import(metafile));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(FindSlot(list.first)->type, SYM_RECTANGLE);
    EXPECT_EQ(Widen(FindSlot(list.first)->bounds), (RECT{10, 10, 49, 29}));
}

TEST_F(Drawings, AnImportDecodesNoMorePixelsInAllThanOneBitmapMayHave) {
    // 4096 x 4096 pixels, in runs of 4 bits: all that one import decodes of bitmaps in runs. A second such bitmap after
    // them is left out as if it claimed too many alone. A picture and a pattern stored plain hold all their bits in the
    // metafile and count for nothing, before the bitmap in runs or after it.
    const Bytes most = test::DibOfRuns(4096, 4096, 4, 2, {0, 1});
    const MemoryDC picture(dc, 4, 4);
    FillSolidRect(picture, {0, 0, 4, 4}, RGB(220, 60, 40));
    const Bytes small = GetDIBits(picture.Bitmap(), 24);
    const OwnedBitmap pattern(CREATEPATTERNBITMAP(dc, 5, 8, 8));
    const OwnedBrush bricks(CreateDIBPatternBrush(GetDIBits(pattern, 1)));
    for (const bool theMostFirst : {false, true}) {
        const HDC recorder = CreateMetaFile();
        if (theMostFirst) StretchDIBits(recorder, 0, 0, 100, 100, 0, 0, 4096, 4096, most);
        StretchDIBits(recorder, 0, 0, 20, 20, 0, 0, 4, 4, small);
        SelectObject(recorder, bricks);
        Rectangle(recorder, 10, 10, 50, 30);
        StretchDIBits(recorder, 0, 0, 100, 100, 0, 0, 4096, 4096, most);
        const SymbolList list = Keep(Import(CloseMetaFileToBytes(recorder)));
        ASSERT_EQ(list.count, 1);
        const auto members = gfx::MembersOf(*FindSlot(list.first));
        ASSERT_EQ(members.size(), 3u) << theMostFirst;
        std::vector<unsigned> widths;
        for (const SymbolHandle member : members)
            if (const SymbolSlot& slot = *FindSlot(member); slot.type == SYM_VIRTUAL_BITMAP)
                widths.push_back(VBMGETBITMAPCAPS(HVBM(slot.bitmap.handle), VBM_WIDTH));
        EXPECT_EQ(widths, (std::vector<unsigned>{theMostFirst ? 4096U : 4U, theMostFirst ? 4U : 4096U}));
        EXPECT_EQ(FindSlot(members[theMostFirst ? 2 : 1])->fill.index, SYM_FILL_PATTERN + 5);
    }
}

TEST_F(Drawings, APatternThatCannotBeMadeLeavesTheImportsBrushAsItWas) {
    // A pattern brush of one DIB, selected, then Rectangle(10, 10, 50, 30). The bits of library pattern 5 fill it with
    // that pattern. A DIB two bytes short of its 8 x 8 pixels of 8 bits, 4097 x 4097 pixels stored plain, and 11585 x
    // 11585 pixels in runs make no pattern: the rectangle keeps the brush that the import starts with, solid white.
    const OwnedBitmap bricks(CREATEPATTERNBITMAP(dc, 5, 8, 8));
    constexpr std::size_t kObjectCountOffset = 10;
    for (const auto& [dib, fill, color] : {std::tuple{GetDIBits(bricks, 1), BYTE(SYM_FILL_PATTERN | 5), kBlack},
                                           {DibOfRuns(8, 8, 8, 0, Bytes(62, 0)), BYTE(SYM_FILL_SOLID), kWhite},
                                           {StoredDibBeyondTheCap(), BYTE(SYM_FILL_SOLID), kWhite},
                                           {HugeRunLengthDib(), BYTE(SYM_FILL_SOLID), kWhite}}) {
        SCOPED_TRACE(dib.size());
        Bytes metafile = MetafileRecords()
                             .Add(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN, 0}, dib)
                             .Add(META_SELECTOBJECT, {0})
                             .Add(META_RECTANGLE, {30, 50, 10, 10})
                             .Finish();
        metafile[kObjectCountOffset] = 1;
        const SymbolList list = Keep(Import(metafile));
        ASSERT_EQ(list.count, 1);
        const BYTE filled = FindSlot(list.first)->fill.index;
        const COLORREF colored = FindSlot(list.first)->fill.color;
        EXPECT_EQ(filled, fill);
        EXPECT_EQ(colored, color);
    }
}

TEST_F(Drawings, BitmapsThatComeWholeTakeNothingOfWhatADrawingMayHold) {
    // Three bitmaps of 4096 x 1536 pixels of 8 bits, 6 MB each and 18 MB together, come with all their lines, in bands
    // of 12 lines: each gives back what it took, so all three are read whole. A fourth claims 4096 x 4096, the 16 MB
    // that a drawing may hold beyond its bytes, in a band of one line, and is read; a fifth after it is not.
    const auto bitmap = [](std::uint16_t height) {
        return SymbolSlot{.type = SYM_BITMAP,
                          .bounds = {0, 0, 99, 49},
                          .bitmap = {.bitsPixel = 8, .lineBytes = 4096, .planes = 1, .height = height, .width = 4096}};
    };
    const auto band = [](int first, int lines) {
        Bytes bytes;
        ByteWriter(bytes).U16(0).U16(WORD(first)).U16(4096).U16(WORD(lines));
        bytes.resize(bytes.size() + std::size_t(lines) * 4096, 0);
        return bytes;
    };
    const COLORREF red = RGB(255, 0, 0);
    const QorDrawing drawing = Open(QOR_OF_CREATE);
    for (int i = 0; i < 5; ++i) {
        const SymbolSlot slot = bitmap(i < 3 ? 1536 : 4096);
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &slot, sizeof slot);
        for (int first = 0; first < (i < 3 ? 1536 : 1); first += 12) {
            const Bytes bits = band(first, i < 3 ? 12 : 1);
            WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, bits.data(), bits.size());
        }
        WRITERECORD(drawing, QOR_RECORD_COLOR_TABLE, &red, sizeof red);
    }
    ASSERT_EQ(CLOSEDRAWING(drawing), 1);

    const std::vector<SymbolHandle> read = Keep(gfx::RingFrom(LoadAll(Open(QOR_OF_READ)).first));
    ASSERT_EQ(read.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const HVBM handle = HVBM(FindSlot(read[std::size_t(i)])->bitmap.handle);
        EXPECT_EQ(handle != 0, i < 4) << i;
        if (i < 3 && handle) EXPECT_EQ(VBMGETPIXEL(handle, 4095, 1535) & kWhite, red) << i;
    }
}

TEST_F(Drawings, ABitmapJustBeyondWhatADrawingMayHoldIsReadOnlyWhenItsBandsBringAllTheirLines) {
    // Lines of 4096 bytes: 4097 of them claim 16 MB and one line more than a drawing may hold, 4098 two more. Each band
    // of one line gives back its line when it has its 4096 bytes or more, and nothing when it has fewer; the first band
    // is counted when it is read, the others ahead of it.
    struct Band {
        WORD line;
        std::size_t bytes;
    };
    struct Case {
        WORD height;
        std::vector<Band> bands;
        bool read;
    };
    for (const auto& [height, bands, read] : {Case{4097, {{0, 4096}}, true},
                                              {4097, {{0, 4095}}, false},
                                              {4097, {{0, 4097}}, true},
                                              {4097, {{4096, 4096}}, true},
                                              {4098, {{0, 4096}, {1, 4096}}, true},
                                              {4098, {{0, 4096}, {1, 4095}}, false},
                                              {4098, {{0, 4096}, {1, 4097}}, true},
                                              {4098, {{0, 4096}, {4097, 4096}}, true}}) {
        SCOPED_TRACE(testing::Message() << height << " lines, the last band at line " << bands.back().line << " of "
                                        << bands.back().bytes << " bytes");
        const SymbolSlot slot{
            .type = SYM_BITMAP,
            .bounds = {0, 0, 99, 49},
            .bitmap = {.bitsPixel = 8, .lineBytes = 4096, .planes = 1, .height = height, .width = 4096}};
        const QorDrawing drawing = Open(QOR_OF_CREATE);
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &slot, sizeof slot);
        for (const auto& [line, bytes] : bands) {
            Bytes band;
            ByteWriter(band).U16(0).U16(line).U16(4096).U16(1);
            band.resize(band.size() + bytes, 0);
            WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, band.data(), band.size());
        }
        ASSERT_EQ(CLOSEDRAWING(drawing), 1);
        SymbolList list = LoadAll(Open(QOR_OF_READ));
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(FindSlot(list.first)->bitmap.handle != 0, read);
        FREELIST(context, &list);
    }
}

TEST_F(Drawings, AnImageGivesBackOnlyTheBytesItBringsSoThatAnOddOneLeavesTheBudgetAByteShort) {
    // A bitmap of 4098 lines of 4096 bytes, in two bands of one line, claims 16 MB beyond the lines it brings: all that
    // a drawing may hold, so it is read. Behind an image of three pixels of 8 bits stored as its three bytes, which
    // takes the four bytes of its line and gives back the three it brought, it claims one byte more than is left.
    struct Case {
        bool afterAnOddImage;
        bool read;
    };
    for (const auto& [afterAnOddImage, read] : {Case{false, true}, {true, false}}) {
        SCOPED_TRACE(afterAnOddImage);
        const QorDrawing drawing = Open(QOR_OF_CREATE);
        if (afterAnOddImage) {
            const SymbolSlot odd{.type = SYM_BITMAP,
                                 .bounds = {0, 0, 2, 0},
                                 .bitmap = {.bitsPixel = 8, .lineBytes = 3, .planes = 1, .height = 1, .width = 3}};
            WRITERECORD(drawing, QOR_RECORD_SYMBOL, &odd, sizeof odd);
            WRITERECORD(drawing, QOR_RECORD_BITMAP, "abc", 3);
        }
        const SymbolSlot large{
            .type = SYM_BITMAP,
            .bounds = {0, 0, 99, 49},
            .bitmap = {.bitsPixel = 8, .lineBytes = 4096, .planes = 1, .height = 4098, .width = 4096}};
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &large, sizeof large);
        for (const WORD line : {0, 1}) {
            Bytes band;
            ByteWriter(band).U16(0).U16(line).U16(4096).U16(1);
            band.resize(band.size() + 4096, 0);
            WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, band.data(), band.size());
        }
        ASSERT_EQ(CLOSEDRAWING(drawing), 1);
        SymbolList list = LoadAll(Open(QOR_OF_READ));
        ASSERT_EQ(list.count, afterAnOddImage ? 2 : 1);
        EXPECT_EQ(FindSlot(PREDSYM(list.first))->bitmap.handle != 0, read);
        FREELIST(context, &list);
    }
}

TEST_F(Drawings, BitmapsBeyondWhatADrawingMayHoldAreReadWithoutTheirPixels) {
    // Each claims 4096 x 2560 pixels of 8 bits, 10 MB, in a band of one line: the second is more than is left of the
    // 16 MB that the bitmaps of a drawing may take, and is read as a bitmap symbol without a bitmap.
    const SymbolSlot bitmap{.type = SYM_BITMAP,
                            .bounds = {0, 0, 99, 49},
                            .bitmap = {.bitsPixel = 8, .lineBytes = 512, .planes = 1, .height = 2560, .width = 4096}};
    const SymbolSlot box{.type = SYM_RECTANGLE, .bounds = {10, 10, 49, 29}};
    Bytes band;
    ByteWriter(band).U16(0).U16(0).U16(4096).U16(1);
    band.resize(band.size() + 4096, 0);
    const COLORREF red = RGB(255, 0, 0);
    const QorDrawing drawing = Open(QOR_OF_CREATE);
    for (int i = 0; i < 2; ++i) {
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &bitmap, sizeof bitmap);
        WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, band.data(), band.size());
        WRITERECORD(drawing, QOR_RECORD_COLOR_TABLE, &red, sizeof red);
    }
    WRITERECORD(drawing, QOR_RECORD_SYMBOL, &box, sizeof box);
    ASSERT_EQ(CLOSEDRAWING(drawing), 1);

    const std::vector<SymbolHandle> read = Keep(gfx::RingFrom(LoadAll(Open(QOR_OF_READ)).first));
    ASSERT_EQ(read.size(), 3u);
    const SymbolSlot &first = *FindSlot(read[0]), &second = *FindSlot(read[1]);
    EXPECT_EQ(first.type, SYM_VIRTUAL_BITMAP);
    ASSERT_NE(HVBM(first.bitmap.handle), 0);
    EXPECT_EQ(VBMGETPIXEL(HVBM(first.bitmap.handle), 4095, 0) & kWhite, RGB(255, 0, 0)) << "index 0 of the table";
    EXPECT_EQ(second.type, SYM_VIRTUAL_BITMAP);
    EXPECT_EQ(HVBM(second.bitmap.handle), 0);
    EXPECT_EQ(Widen(second.bounds), (RECT{0, 0, 99, 49}));
    EXPECT_EQ(FindSlot(read[2])->type, SYM_RECTANGLE);
}

TEST_F(Drawings, ABitmapGivesBackNoMoreThanItsLinesHoldNorMoreThanItTook) {
    // The first bitmap's 300 bands bring 19 MB or so: bands that say one line and bring 65000 bytes for a line of 2,
    // or that bring its lines again and again. Neither gives back more than it took, so the second bitmap, which claims
    // 4096 x 8192 pixels of 8 bits, 32 MB, in a band of one line, is more than the 16 MB a drawing may hold beyond the
    // bytes of its bitmaps, and is read without its pixels.
    struct Case {
        std::uint16_t width, height, bitsPixel, lines;
        std::size_t bits;
    };
    for (const Case test : {Case{16, 1, 1, 1, 65000}, Case{4096, 16, 8, 15, 15 * 4096}}) {
        const auto bitmap = [](std::uint16_t width, std::uint16_t height, std::uint16_t bitsPixel) {
            return SymbolSlot{.type = SYM_BITMAP,
                              .bounds = {0, 0, 99, 49},
                              .bitmap = {.bitsPixel = bitsPixel,
                                         .lineBytes = WORD((width + 15) / 16 * 2),
                                         .planes = 1,
                                         .height = height,
                                         .width = width}};
        };
        const auto band = [](std::uint16_t width, std::uint16_t lines, std::size_t bits) {
            Bytes bytes;
            ByteWriter(bytes).U16(0).U16(0).U16(width).U16(lines);
            bytes.resize(bytes.size() + bits, 0);
            return bytes;
        };
        const QorDrawing drawing = Open(QOR_OF_CREATE);
        const SymbolSlot small = bitmap(test.width, test.height, test.bitsPixel), large = bitmap(4096, 8192, 8);
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &small, sizeof small);
        const Bytes again = band(test.width, test.lines, test.bits);
        for (int i = 0; i < 300; ++i) WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, again.data(), again.size());
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &large, sizeof large);
        const Bytes one = band(4096, 1, 4096);
        WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, one.data(), one.size());
        ASSERT_EQ(CLOSEDRAWING(drawing), 1);

        const std::vector<SymbolHandle> read = Keep(gfx::RingFrom(LoadAll(Open(QOR_OF_READ)).first));
        ASSERT_EQ(read.size(), 2u) << test.width;
        EXPECT_NE(HVBM(FindSlot(read[0])->bitmap.handle), 0) << test.width;
        EXPECT_EQ(HVBM(FindSlot(read[1])->bitmap.handle), 0) << test.width;
    }
}

TEST_F(Drawings, ABitmapBeyondWhatADrawingMayHoldIsReadWholeWhenAllItsLinesCome) {
    // 3000 x 2000 pixels of 24 bits, 18 MB, are more than the 16 MB that a drawing may hold beyond the bytes of its
    // bitmaps, but the drawing holds every line of them.
    const HVBM bitmap = VBMCREATE(3000, 2000, 1, 24, VM_MOVEABLE);
    VBMSETPIXEL(bitmap, 2999, 1999, RGB(255, 0, 0));
    const std::vector<SymbolHandle> read = RoundTrip(CREATEVBMSYMFROMVBM(dc, context, 0, 0, bitmap), 2, 0);
    ASSERT_EQ(read.size(), 1u);
    const HVBM back = HVBM(FindSlot(read[0])->bitmap.handle);
    ASSERT_NE(back, 0);
    EXPECT_EQ(VBMGETPIXEL(back, 2999, 1999) & kWhite, RGB(255, 0, 0));
}

TEST_F(Drawings, EachDrawOfAMetafileSymbolDecodesNoMoreBitmapsInRunsThanOneBitmapMayHave) {
    // A drawing of a few KB: a metafile symbol of 16 red bitmaps of 4096 x 4096 pixels in runs, each as many as one
    // play decodes of bitmaps and patterns in runs, the first on the left half of its frame and the others on the
    // right. Each draw decodes the first alone: the right half stays white, and eight draws take less than the 5 s that
    // so small an input may take under the sanitizers.
    const Bytes runs = test::RunLengthDibAtTheCap();
    test::MetafileRecords records;
    for (const WORD left : {0, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50})
        records.Add(META_STRETCHDIB, {0x0020, 0x00CC, 0, 4096, 4096, 0, 0, 50, 50, 0, left}, runs);
    const HMETAFILE metafile = CreateMetaFileFromBytes(records.Finish());
    const QorRect frame{0, 0, 100, 50};
    const std::vector<SymbolHandle> read = RoundTrip(CREATEMETAFILESYM(dc, context, &frame, metafile), 2, 0);
    DeleteMetaFile(metafile);
    EXPECT_LT(gFile.bytes.size(), 4096u);
    ASSERT_EQ(read.size(), 1u);
    const auto started = std::chrono::steady_clock::now();
    for (int draw = 0; draw < 8; ++draw) {
        sheet->Clear();
        EXPECT_TRUE(DRAWSYM(read[0], dc));
        EXPECT_EQ(GetPixel(dc, 25, 25), RGB(255, 0, 0)) << draw;
        EXPECT_EQ(GetPixel(dc, 75, 25), kWhite) << draw;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(Drawings, DamageEndsTheReadingWithoutHarm) {
    std::mt19937 random(14);
    const auto damaged = [&](Bytes bytes) {
        for (int i = 0; i < 3; ++i) bytes[random() % bytes.size()] = BYTE(random());
        if (random() % 4 == 0) bytes.resize(random() % bytes.size());
        return bytes;
    };
    const auto drawAndFree = [&](SymbolList list) {
        gallery::DrawList(list, dc);
        EXPECT_TRUE(FREELIST(context, &list));
    };
    const Bytes scene = RecordScene();
    for (int round = 0; round < 100; ++round) drawAndFree(Import(damaged(scene)));
    for (const auto& kind : {make.Figures(), make.Pictures(), make.Texts()}) {
        for (const SymbolHandle symbol : kind) {
            RoundTrip(symbol, 2, 5);
            const Bytes sound = gFile.bytes;
            for (int round = 0; round < 15; ++round) {
                gFile.bytes = damaged(sound);
                drawAndFree(LoadAll(Open(QOR_OF_READ)));
            }
        }
    }
}

} // namespace

TEST_F(Drawings, AnImportedFontIsBoldOnlyAboveNormalWeightAndTakesItsOtherStylesAndItsHeightInPixels) {
    // A height of -40 or 40 units is 40 pixels; 20 where the metafile maps 400 units onto 200 pixels, and 10 where
    // it maps them onto 200 pixels across but 100 down.
    struct Case {
        LOGFONT font;
        SIZE viewport; // none: the metafile keeps the context's mapping
        unsigned style;
        int height;
    };
    constexpr SIZE kHalved{200, 200}, kQuarteredDown{200, 100};
    for (const auto& [font, viewport, style, height] :
         {Case{{.lfHeight = -40, .lfWeight = FW_NORMAL, .lfFaceName = "Arial"}, {}, 0u, 40},
          {{.lfHeight = -40, .lfWeight = FW_NORMAL + 1, .lfFaceName = "Arial"}, {}, unsigned(QOR_BOLD), 40},
          {{.lfHeight = -40, .lfItalic = 1, .lfFaceName = "Arial"}, {}, unsigned(QOR_ITALIC), 40},
          {{.lfHeight = -40, .lfUnderline = 1, .lfFaceName = "Arial"}, {}, unsigned(QOR_UNDERLINE), 40},
          {{.lfHeight = -40, .lfStrikeOut = 1, .lfFaceName = "Arial"}, {}, unsigned(QOR_STRIKE_OUT), 40},
          {{.lfHeight = 40, .lfFaceName = "Arial"}, kHalved, 0u, 20},
          {{.lfHeight = -40, .lfFaceName = "Arial"}, kHalved, 0u, 20},
          {{.lfHeight = -40, .lfWidth = 30, .lfFaceName = "Arial"}, kQuarteredDown, 0u, 10}}) {
        SCOPED_TRACE(testing::Message() << font.lfHeight << " high, style " << style << ", onto " << viewport.cx
                                        << " x " << viewport.cy);
        const HDC recorder = CreateMetaFile();
        if (viewport.cx != 0) {
            SetMapMode(recorder, MM_ANISOTROPIC);
            SetWindowExt(recorder, 400, 400);
            SetViewportExt(recorder, viewport.cx, viewport.cy);
        }
        const OwnedFont made(CreateFontIndirect(font));
        SelectObject(recorder, made);
        TextOut(recorder, 30, 30, "Hill"sv);
        const SymbolSlot* label = ImportedLabel(recorder);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->flags & SYM_FONT_STYLE, style);
        EXPECT_EQ(int(label->label.height), height);
    }
}

TEST_F(Drawings, AnImportedLabelIsTurnedByItsFontsEscapementAboutWhereItsTextStarts) {
    // Tenths of a degree counter-clockwise, brought within a turn.
    for (const auto& [escapement, angle] : {std::pair{0, 0}, {450, 450}, {900, 900}, {-900, 2700}, {3700, 100}}) {
        SCOPED_TRACE(escapement);
        const HDC recorder = CreateMetaFile();
        const OwnedFont font(CreateFontIndirect({.lfHeight = -20, .lfEscapement = escapement, .lfFaceName = "Arial"}));
        SelectObject(recorder, font);
        TextOut(recorder, 30, 40, "Hill"sv);
        const SymbolSlot* imported = ImportedLabel(recorder);
        ASSERT_TRUE(imported);
        const SymbolSlot& label = *imported;
        EXPECT_EQ(int(label.angle), angle);
        EXPECT_EQ(TextStart(label), (POINT{30, 40}));
    }
}

TEST_F(Drawings, AnImportedPatternBrushTakesTheColourOfItsFirstInkedPixelDownTheColumns) {
    // The ink of the first library pattern that columns, scanned from the left and each from the top, meet at another
    // pixel than rows do: red where the columns first meet it, blue everywhere else.
    std::vector<POINT> ink;
    unsigned number = 0;
    const auto firstAcross = [&] { return *std::ranges::min_element(ink, {}, [](POINT p) { return p.y * 8 + p.x; }); };
    for (; number < 64; ++number) {
        const OwnedBitmap pattern(CREATEPATTERNBITMAP(dc, number, 8, 8));
        const MemoryDC library(pattern.Get());
        ink.clear();
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (GetPixel(library, x, y) == kBlack) ink.push_back({x, y});
        if (!ink.empty() && ink.front() != firstAcross()) break;
    }
    ASSERT_LT(number, 64u);
    const MemoryDC colored(dc, 8, 8);
    FillSolidRect(colored, {0, 0, 8, 8}, kWhite);
    for (const POINT point : ink)
        SetPixel(colored, point.x, point.y, point == ink.front() ? RGB(255, 0, 0) : RGB(0, 0, 255));

    const HDC recorder = CreateMetaFile();
    const OwnedBrush brush(CreatePatternBrush(colored.Bitmap()));
    SelectObject(recorder, brush);
    Rectangle(recorder, 10, 20, 50, 40);
    const SymbolList list = Keep(Import(CloseMetaFileToBytes(recorder)));
    ASSERT_EQ(list.count, 1);
    const SymbolSlot& box = *FindSlot(list.first);
    EXPECT_EQ(std::pair(+box.fill.index, COLORREF(box.fill.color)),
              std::pair(int(SYM_FILL_PATTERN + number), RGB(255, 0, 0)));
}

TEST_F(Drawings, AnImportedLabelIsAlignedAsItsTextWasAndStartsAtTheCurrentPositionWhenTheTextSaysSo) {
    // TextOut at (30, 40) after a MoveTo to (70, 60). A label's reference point is where its text is aligned.
    struct Case {
        UINT align;
        BYTE alignment;
        POINT at;
    };
    for (const auto& [align, alignment, at] : {Case{TA_LEFT | TA_TOP, 0, {30, 40}},
                                               {TA_CENTER, SYM_ALIGN_CENTRE, {30, 40}},
                                               {TA_RIGHT, SYM_ALIGN_RIGHT, {30, 40}},
                                               {TA_BASELINE, SYM_ALIGN_MIDDLE, {30, 40}},
                                               {TA_BOTTOM, SYM_ALIGN_BOTTOM, {30, 40}},
                                               {TA_RIGHT | TA_BOTTOM, SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM, {30, 40}},
                                               {TA_CENTER | TA_BASELINE, SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE, {30, 40}},
                                               {TA_UPDATECP, 0, {70, 60}},
                                               {TA_UPDATECP | TA_RIGHT, SYM_ALIGN_RIGHT, {70, 60}}}) {
        SCOPED_TRACE(align);
        const HDC recorder = CreateMetaFile();
        const OwnedFont font(CreateFontIndirect({.lfHeight = -20, .lfFaceName = "Arial"}));
        SelectObject(recorder, font);
        MoveTo(recorder, 70, 60);
        SetTextAlign(recorder, align);
        TextOut(recorder, 30, 40, "Hill"sv);
        const SymbolSlot* imported = ImportedLabel(recorder);
        ASSERT_TRUE(imported);
        const SymbolSlot& label = *imported;
        EXPECT_EQ(label.label.alignment, alignment);
        EXPECT_EQ(TextStart(label), at);
    }
}

TEST_F(Drawings, AnImportedBrushGivesItsFillByItsStyleAndTheWhiteBrushStandsBeforeAny) {
    // CreateBrushIndirect has the style, the colour in two words and the hatch. A solid brush fills with 0x40, a
    // hatched one with 0xC0 and its hatch, any other style with nothing; each with the brush's colour.
    constexpr COLORREF kColor = RGB(10, 20, 30);
    struct Case {
        std::optional<WORD> style; // none: no brush is made or selected
        WORD hatch;
        BYTE fill;
        COLORREF color;
    };
    for (const auto& [style, hatch, fill, color] : {Case{std::nullopt, 0, SYM_FILL_SOLID, kWhite},
                                                    {BS_SOLID, 3, SYM_FILL_SOLID, kColor},
                                                    {BS_HATCHED, HS_BDIAGONAL, SYM_FILL_HATCH | HS_BDIAGONAL, kColor},
                                                    {BS_HATCHED, HS_DIAGCROSS, SYM_FILL_HATCH | HS_DIAGCROSS, kColor},
                                                    {BS_NULL, 3, SYM_FILL_NONE, kColor},
                                                    {BS_PATTERN, 3, SYM_FILL_NONE, kColor}}) {
        SCOPED_TRACE(testing::Message() << "style " << style.value_or(99) << ", hatch " << hatch);
        MetafileRecords records;
        records.Objects(1);
        if (style)
            records.Add(META_CREATEBRUSHINDIRECT, {*style, LOWORD(kColor), HIWORD(kColor), hatch})
                .Add(META_SELECTOBJECT, {0});
        const SymbolList list = Keep(Import(records.Add(META_RECTANGLE, {40, 50, 20, 10}).Finish()));
        ASSERT_EQ(list.count, 1);
        const SymbolSlot& box = *FindSlot(list.first);
        EXPECT_EQ(std::pair(+box.fill.index, COLORREF(box.fill.color)), std::pair(+fill, color));
    }
}

TEST_F(Drawings, AnImportedLabelTakesItsTextAndPlaceFromEitherTextRecord) {
    // The mapping of the figures above: (60, 20) is the pixel (35, 31). TextOut has the count, the characters padded
    // to a word, then y and x; ExtTextOut has y, x, the count and the options, a rectangle when the options opaque or
    // clip, then the characters and perhaps their advances. The text ends at the count or at a zero before it.
    constexpr WORD kEtoOpaque = 2, kEtoClipped = 4;
    const auto bytes = [](std::string_view text, std::initializer_list<WORD> words = {}) {
        Bytes tail(text.begin(), text.end());
        if (tail.size() % 2) tail.push_back(0);
        for (const WORD word : words) ByteWriter(tail).U16(word);
        return tail;
    };
    struct Case {
        const char* name;
        WORD function;
        std::vector<WORD> parameters;
        Bytes tail;
        std::string text;
    };
    const Case cases[] = {
        {"TextOut, odd", META_TEXTOUT, {5}, bytes("Hills", {20, 60}), "Hills"},
        {"TextOut, even", META_TEXTOUT, {4}, bytes("Hill", {20, 60}), "Hill"},
        {"TextOut, cut by a zero", META_TEXTOUT, {5}, bytes("Hi\0ls"sv, {20, 60}), "Hi"},
        {"ExtTextOut", META_EXTTEXTOUT, {20, 60, 5, 0}, bytes("Hills"), "Hills"},
        {"ExtTextOut, opaque", META_EXTTEXTOUT, {20, 60, 5, kEtoOpaque, 1, 2, 3, 4}, bytes("Hills"), "Hills"},
        {"ExtTextOut, clipped, with advances",
         META_EXTTEXTOUT,
         {20, 60, 4, kEtoClipped, 1, 2, 3, 4},
         bytes("Hill", {9, 9, 9, 9}),
         "Hill"},
        {"ExtTextOut, empty", META_EXTTEXTOUT, {20, 60, 0, 0}, {}, ""}};
    for (const auto& [name, function, parameters, tail, text] : cases) {
        SCOPED_TRACE(name);
        const Bytes metafile = UnequalAxes().Add(function, parameters, tail).Finish();
        const SymbolList list = Keep(Import(metafile));
        ASSERT_EQ(list.count, text.empty() ? 0 : 1);
        if (text.empty()) continue;
        const SymbolSlot& label = *FindSlot(list.first);
        ASSERT_EQ(label.type, SYM_LABEL);
        const gfx::AnsiView shown = gfx::LabelText(label);
        EXPECT_EQ(std::string(shown.begin(), shown.end()), text);
        EXPECT_EQ(TextStart(label), (POINT{35, 31}));
    }
}

TEST_F(Drawings, EachImportedFigureTakesThePenBrushAndModesInEffectAsItsKindDoes) {
    // A dashed red pen 6 wide (or a hairline), a green brush, an opaque background of (1, 2, 3) and winding fill in
    // effect. Only a fillable figure winds; a wide-edged rectangle has mitred joins (join 2 in the high nibble of its
    // cap and join); a PatBlt has no pen (style 5, no width); a label takes the text colour, blue, for its pen colour.
    // A transparent background leaves the opaque flag (0x80) clear, the alternate fill the winding one (0x08).
    constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kBack = RGB(1, 2, 3);
    struct Case {
        const char* name;
        int width;
        std::function<void(HDC)> draw;
        BYTE type, fill, flags, capAndJoin;
        std::optional<COLORREF> penColor; // none: a PatBlt has no pen to take one from
        int backMode = OPAQUE, fillMode = WINDING;
    };
    const Case cases[] = {
        {"rectangle", 6, [](HDC to) { Rectangle(to, 10, 20, 50, 40); }, SYM_RECTANGLE, SYM_FILL_SOLID, 0x89, 0x20,
         kRed},
        {"hairline rectangle", 0, [](HDC to) { Rectangle(to, 10, 20, 50, 40); }, SYM_RECTANGLE, SYM_FILL_SOLID, 0x89, 0,
         kRed},
        {"ellipse", 6, [](HDC to) { Ellipse(to, 10, 20, 50, 40); }, SYM_ELLIPSE, SYM_FILL_SOLID, 0x89, 0, kRed},
        {"polyline", 6,
         [](HDC to) {
             Polyline(to, gfx::Points{{10, 20}, {50, 40}, {10, 60}});
         },
         SYM_POLYLINE, 0, 0x81, 0, kRed},
        {"PatBlt", 6, [](HDC to) { PatBlt(to, 10, 20, 40, 20, PATCOPY); }, SYM_RECTANGLE, SYM_FILL_SOLID, 0x8D, 0,
         std::nullopt},
        {"label", 6, [](HDC to) { TextOut(to, 10, 20, "Hill"sv); }, SYM_LABEL, 0, 0x80, 0, kBlue},
        {"polygon", 6,
         [](HDC to) {
             Polygon(to, gfx::Points{{10, 20}, {50, 40}, {10, 60}});
         },
         SYM_POLYGON, SYM_FILL_SOLID, 0x89, 0, kRed},
        {"transparent alternate polygon", 6,
         [](HDC to) {
             Polygon(to, gfx::Points{{10, 20}, {50, 40}, {10, 60}});
         },
         SYM_POLYGON, SYM_FILL_SOLID, 0x01, 0, kRed, TRANSPARENT, ALTERNATE},
        {"transparent alternate rectangle", 6, [](HDC to) { Rectangle(to, 10, 20, 50, 40); }, SYM_RECTANGLE,
         SYM_FILL_SOLID, 0x01, 0x20, kRed, TRANSPARENT, ALTERNATE},
        {"transparent label", 6, [](HDC to) { TextOut(to, 10, 20, "Hill"sv); }, SYM_LABEL, 0, 0x00, 0, kBlue,
         TRANSPARENT}};
    for (const auto& [name, width, draw, type, fill, flags, capAndJoin, penColor, backMode, fillMode] : cases) {
        SCOPED_TRACE(name);
        const HDC recorder = CreateMetaFile();
        const OwnedPen pen(CreatePen(PS_DASH, width, kRed));
        const OwnedBrush brush(CreateSolidBrush(kGreen));
        SelectObject(recorder, pen);
        SelectObject(recorder, brush);
        SetPolyFillMode(recorder, fillMode);
        SetBkMode(recorder, backMode);
        SetBkColor(recorder, kBack);
        SetTextColor(recorder, kBlue);
        draw(recorder);
        const SymbolList list = Keep(Import(CloseMetaFileToBytes(recorder)));
        ASSERT_EQ(list.count, 1);
        const SymbolSlot& slot = *FindSlot(list.first);
        EXPECT_EQ(+slot.type, +type);
        EXPECT_EQ(+slot.flags, +flags);
        EXPECT_EQ(+slot.capAndJoin, +capAndJoin);
        if (penColor) EXPECT_EQ(COLORREF(slot.penColor), *penColor);
        if (backMode == OPAQUE) EXPECT_EQ(COLORREF(slot.backColor), kBack);
        if (FILLABLETYPE(type))
            EXPECT_EQ(std::pair(+slot.fill.index, COLORREF(slot.fill.color)), std::pair(+fill, kGreen));
        if (BORDEREDTYPE(type)) EXPECT_EQ(int(slot.penWidth), penColor ? width : 0);
    }
}

TEST_F(Drawings, EachImportedFigureLiesWhereItsRecordPutsItInTheContextsPixels) {
    // The metafile maps the window (4, 6) 200 x 100 onto the viewport (7, 3) 100 x 200: x becomes (x - 4) / 2 + 7 and
    // y (y - 6) x 2 + 3, so that 20 and 60 across are the pixels 15 and 35, and 10, 20 and 30 down are 11, 31 and
    // 51. Record parameters run backwards, except the points of a polygon or polyline, which follow their count.
    // Corners are put in order, and a rectangle loses its last column and row; a rounded rectangle's corner is its
    // width in pixels over 8, rounded down: 60 units, 30 pixels, give 3 (its height of 8 units would give 2). A pixel
    // is a box of one point, which a box makes one unit long each way. The pen's width of 6 units is 3 pixels across;
    // the second word of its width is not read. A PatBlt or a pixel has no pen.
    constexpr WORD kPatCopy = 0x0021, kPatCopyHigh = 0x00F0, kRed = 0x00FF;
    struct Case {
        const char* name;
        WORD function;
        std::vector<WORD> parameters;
        BYTE type;
        gfx::Points coordinates;
        int corner = 0;
    };
    const auto minus = [](int value) { return WORD(value); };
    const Case cases[] = {
        {"rectangle", META_RECTANGLE, {10, 20, 30, 60}, SYM_RECTANGLE, {{15, 11}, {34, 50}}},
        {"ellipse", META_ELLIPSE, {30, 60, 10, 20}, SYM_ELLIPSE, {{15, 11}, {35, 51}}},
        {"rounded rectangle", META_ROUNDRECT, {8, 60, 30, 60, 10, 20}, SYM_ROUND_RECT, {{15, 11}, {35, 51}}, 3},
        {"PatBlt", META_PATBLT, {kPatCopy, kPatCopyHigh, 20, 40, 10, 20}, SYM_RECTANGLE, {{15, 11}, {35, 51}}},
        {"PatBlt up and left",
         META_PATBLT,
         {kPatCopy, kPatCopyHigh, minus(-20), minus(-40), 30, 60},
         SYM_RECTANGLE,
         {{15, 11}, {35, 51}}},
        {"SetPixel", META_SETPIXEL, {kRed, 0, 30, 20}, SYM_RECTANGLE, {{15, 51}, {16, 52}}},
        {"arc", META_ARC, {30, 20, 20, 60, 30, 60, 10, 20}, SYM_ARC, {{15, 11}, {35, 51}, {35, 31}, {15, 51}}},
        {"pie", META_PIE, {30, 20, 20, 60, 10, 20, 30, 60}, SYM_PIE, {{15, 11}, {35, 51}, {35, 31}, {15, 51}}},
        {"chord", META_CHORD, {10, 60, 30, 20, 30, 60, 10, 20}, SYM_CHORD, {{15, 11}, {35, 51}, {15, 51}, {35, 11}}},
        {"line", META_LINETO, {30, 20}, SYM_LINE, {{35, 11}, {15, 51}}},
        {"polyline", META_POLYLINE, {3, 20, 10, 60, 10, 20, 30}, SYM_POLYLINE, {{15, 11}, {35, 11}, {15, 51}}},
        {"polygon", META_POLYGON, {3, 60, 30, 20, 20, 60, 10}, SYM_POLYGON, {{35, 51}, {15, 31}, {35, 11}}},
        {"polygon of two points", META_POLYGON, {2, 20, 30, 60, 10}, SYM_LINE, {{15, 51}, {35, 11}}},
        {"polygons",
         META_POLYPOLYGON,
         {2, 3, 2, 20, 10, 60, 10, 20, 30, 60, 30, 20, 20},
         SYM_CLOSED_GROUP,
         {{15, 11}, {35, 11}, {15, 51}, {35, 51}, {15, 31}}}};
    for (const auto& [name, function, parameters, type, coordinates, corner] : cases) {
        SCOPED_TRACE(name);
        const Bytes metafile = UnequalAxes(MetafileRecords().Objects(1))
                                   .Add(META_MOVETO, {10, 60})
                                   .Add(META_CREATEPENINDIRECT, {PS_SOLID, 6, 10, 0, 0})
                                   .Add(META_SELECTOBJECT, {0})
                                   .Add(function, parameters)
                                   .Finish();
        const SymbolList list = Keep(Import(metafile));
        ASSERT_EQ(list.count, 1);
        const SymbolSlot& slot = *FindSlot(list.first);
        EXPECT_EQ(+slot.type, +type);
        // Of a group, those of its members one after the other, whose places count from the group's origin.
        const bool group = type == SYM_CLOSED_GROUP;
        gfx::Points found;
        for (const SymbolHandle part : group ? gfx::MembersOf(slot) : std::vector{list.first}) {
            const SymbolSlot& figure = *FindSlot(part);
            const POINT at = Widen(figure.origin) + Widen(figure.dataOffset) + (group ? Widen(slot.origin) : POINT());
            for (const POINT point : gfx::CoordinatesOf(figure)) found.push_back(point + at);
        }
        EXPECT_EQ(found, coordinates);
        if (type == SYM_ROUND_RECT) EXPECT_EQ(int(slot.shape.corner), corner);
        const bool penless = function == META_PATBLT || function == META_SETPIXEL;
        EXPECT_EQ(int(slot.penWidth), penless ? 0 : 3);
    }
}

TEST_F(Drawings, AnImportsBoundsAreEmptiedFirstAndGrowByEachSymbolsBounds) {
    // Rectangle(10, 20, 50, 40) is the box (10, 20, 49, 39), and Ellipse(60, 70, 90, 80) the box (60, 70, 90, 80); the
    // black pen is a hairline, which adds no border.
    const auto metafile = [](bool rectangle, bool ellipse) {
        MetafileRecords records;
        if (rectangle) records.Add(META_RECTANGLE, {40, 50, 20, 10});
        if (ellipse) records.Add(META_ELLIPSE, {80, 90, 70, 60});
        return records.Finish();
    };
    for (const auto& [bytes, bounds] : {std::pair{metafile(false, false), gfx::kVoidRect},
                                        {metafile(true, false), RECT{10, 20, 49, 39}},
                                        {metafile(false, true), RECT{60, 70, 90, 80}},
                                        {metafile(true, true), RECT{10, 20, 90, 80}}}) {
        SCOPED_TRACE(testing::Message() << bounds.left << ", " << bounds.top);
        const HMETAFILE handle = CreateMetaFileFromBytes(bytes);
        SymbolList list;
        QorRect grown{1, 2, 3, 4};
        EXPECT_TRUE(GETMETAFILECONTENTS(dc, handle, dc, context, &list, &grown));
        DeleteMetaFile(handle);
        Keep(list);
        EXPECT_EQ(Widen(grown), bounds);
    }
}

TEST_F(Drawings, AnImportNeedsAMetafileThatIsWholeAndASoundContext) {
    const Bytes scene = RecordScene();
    Bytes damaged = scene;
    damaged.resize(damaged.size() - 10);
    SymbolList list;
    EXPECT_FALSE(GETMETAFILECONTENTS(dc, HMETAFILE(), dc, context, &list, nullptr));
    const HMETAFILE cut = CreateMetaFileFromBytes(damaged);
    EXPECT_FALSE(GETMETAFILECONTENTS(dc, cut, dc, context, &list, nullptr));
    DeleteMetaFile(cut);
    const HMETAFILE whole = CreateMetaFileFromBytes(scene);
    EXPECT_FALSE(GETMETAFILECONTENTS(HDC(), whole, dc, context, &list, nullptr));
    EXPECT_TRUE(GETMETAFILECONTENTS(dc, whole, dc, context, &list, nullptr));
    Keep(list);
    DeleteMetaFile(whole);
}
