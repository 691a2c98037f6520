// Text blocks as drawing records, assembled by hand from their tables: the header, the paragraphs' runs, the
// extension, and the symbols that the text holds.
#include "drawing_records.h"
#include "gfxlib/kernel/settings.h"
#include "platform/base/scope_exit.h"
#include "qor/qorlib/text_blocks.h"
#include "text_support.h"

using namespace platform;

using namespace qor;

namespace {

using namespace test;

/// The header record of a block whose paragraphs, one of each of `runs`, lie one below another, each 100 wide and 60
/// high in the default font of 60 units.
StoredBytes BlockHeader(std::initializer_list<StoredBytes> runs) {
    StoredBytes header = RecordBytes(14, {
                                             {0, U8(1)},             // format version
                                             {2, U16(0x0042)},       // memory flags
                                             {10, I16(60)},          // font height
                                             {12, U16(runs.size())}, // paragraphs
                                         });
    int top = 0;
    for (const StoredBytes& paragraph : runs) {
        const StoredBytes fields = RecordBytes(31, {
                                                       {2, I16(100)},                      // right edge
                                                       {15, Words(0, top, 100, top + 60)}, // bounds
                                                       {25, U16(paragraph.size())},        // run bytes
                                                   });
        header.insert(header.end(), fields.begin(), fields.end());
        top += 60;
    }
    return Framed(QOR_RECORD_TEXT_BLOCK, header);
}

/// The records of a block of one paragraph of `runs`.
StoredBytes PlainBlock(const StoredBytes& runs) {
    return Joined({
        BlockHeader({runs}),
        Framed(QOR_RECORD_TEXT_RUNS, runs),
        Framed(QOR_RECORD_TEXT_EXTENSION, RecordBytes(8 + 8, {{0, U16(4)}, {2, U16(8)}})),
    });
}

class TextBlockRecords : public DrawingRecords {};

TEST_F(TextBlockRecords, ATextBlockBelongsOnlyToATextSymbolAndFailsTheLoadOfAnyOther) {
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    const StoredBytes runs = Joined({
        Raw({1}), U16(6), U8(3), U8(0), I16(25), I16(60),                      // font: face, style, width, height
        Raw({4}), U16(16), Words(20, 0, 40, 60, 40, 0), U16(2), Letters("Hi"), // text: box, widths, overhang
    });
    for (const auto& [type, loads] :
         {std::pair{BYTE(SYM_TEXT_BLOCK), true}, {BYTE(SYM_RECTANGLE), false}, {BYTE(SYM_LABEL), false}}) {
        SCOPED_TRACE(int(type));
        gFile.bytes = DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(type, {{6, Words(0, 0, 500, 95)}})), PlainBlock(runs)});
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
        EXPECT_EQ(Keep(LOADSYM(drawing, context)) != 0, loads);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(TextBlockRecords, TheResourceBlockListsTheClientsFontsThatATextBlockUses) {
    // The first font of the client's own, after those of the host, in a block of one run.
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    SETFONTHOOK(dc, [](QorDC, unsigned index, QorLogFont* font) {
        *font = {.lfHeight = -20, .lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH, .lfFaceName = "Nobody's Face"};
        return QorBool(index == unsigned(COUNTHOSTFONTS()));
    });
    const auto face = std::uint8_t(COUNTHOSTFONTS());
    const StoredBytes runs = Joined({
        Raw({1}), U16(6), U8(face), U8(0), I16(25), I16(60),                   // font: face, style, width, height
        Raw({4}), U16(16), Words(20, 0, 40, 60, 40, 0), U16(2), Letters("Hi"), // text: box, widths, overhang
    });
    gFile.bytes =
        DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK, {{6, Words(0, 0, 500, 95)}})), PlainBlock(runs)});
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    SymbolList list{};
    APPENDSYM(&list, Keep(LOADSYM(drawing, context)));
    CLOSEDRAWING(drawing);
    ASSERT_NE(list.first, 0u);
    const auto entry = [](QorResourceKind kind, const StoredBytes& data) {
        return Joined({U16(data.size() + 3), U8(kind), data});
    };
    const StoredBytes expected = Joined({
        entry(QOR_RESOURCE_LIST, Joined({U32(list.first), U16(1)})),
        entry(QOR_RESOURCE_EXTRA1, U16(0)),
        entry(QOR_RESOURCE_EXTRA2, U16(0)),
        entry(QOR_RESOURCE_FONT, Joined({U8(face), U8(FF_SWISS | VARIABLE_PITCH), Chars("Nobody's Face", 32)})),
        entry(QOR_RESOURCE_END, {}),
    });
    const HGLOBAL block = GETDFBLOCK(dc, &list, 0, 0);
    EXPECT_TRUE(SameBytes(GlobalBytes(block), expected));
    VmFree(block);
    SETFONTHOOK(dc, nullptr);
}

TEST_F(TextBlockRecords, ATextBlockIsItsHeaderItsRunsAndItsExtension) {
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    const StoredBytes runs = Joined({
        Raw({1}), U16(6), U8(3), U8(QOR_ITALIC), I16(25), I16(60),             // font: face, style, width, height
        Raw({6}), U16(4), U32(0x000000FF),                                     // text colour
        Raw({4}), U16(16), Words(20, 0, 40, 60, 40, 0), U16(2), Letters("Hi"), // text: box, widths, overhang
    });
    const StoredBytes file = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK,
                                       {
                                           {6, Words(0, 0, 500, 95)}, // bounds
                                           {38, Words(2, 3)},         // position
                                           {42, U16(0x0004)},         // draw flags
                                       })),
        Framed(QOR_RECORD_TEXT_BLOCK,
               RecordBytes(14 + 31,
                           {
                               {0, U8(1)},                 // format version
                               {1, U8(4)},                 // middle anchor
                               {2, U16(0x0042)},           // memory flags
                               {4, I16(150)},              // angle
                               {6, Raw({1, QOR_BOLD})},    // font face, style
                               {8, I16(30)},               // font width
                               {10, I16(90)},              // font height
                               {12, U16(1)},               // paragraphs
                               {14, Words(10, 500, 20)},   // indents, right edge
                               {20, Raw({1})},             // centred
                               {21, Words(-2, 3, 70, 90)}, // leading, space above, ascent, height
                               {29, Words(0, 0, 500, 95)}, // bounds
                               {39, U16(runs.size())},     // run bytes
                               {41, I16(7)},               // space before
                               {43, U16(0xBEEF)},          // tag, low half
                           })),
        Framed(QOR_RECORD_TEXT_RUNS, runs),
        Framed(QOR_RECORD_TEXT_EXTENSION, RecordBytes(8 + 8,
                                                      {
                                                          {0, U16(4)},          // header extension size
                                                          {2, U16(8)},          // paragraph extension size
                                                          {4, U32(0x0032000A)}, // word spacing 50, character 10
                                                          {8, U16(0xDEAD)},     // tag, high half
                                                          {10, I16(11)},        // space after
                                                          {12, Words(0, 4)},    // origin
                                                      })),
    });
    const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file));
    EXPECT_EQ(Widen(read.text.position), (POINT{2, 3}));
    EXPECT_EQ(+read.text.drawFlags, 0x0004);
    TextBlockStyle style{};
    ASSERT_TRUE(TXTGETDEFAULTS(QorMemory{read.text.block}, &style));
    EXPECT_EQ(std::tuple(+style.font.face, +style.font.style, +style.font.width, +style.font.height),
              std::tuple(1, +QOR_BOLD, 30, 90));
    EXPECT_EQ(
        std::tuple(+style.leftIndent, +style.rightEdge, +style.firstIndent, +style.spaceBefore, +style.spaceAfter),
        std::tuple(10, 500, 20, 7, 11));
    EXPECT_EQ(std::tuple(+style.angle, +style.leading, +style.alignment, +style.spacing),
              std::tuple(150, -2, SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE, 0x0032000Au));

    // In memory the header and the paragraph have their extensions in place, and the paragraph names its runs.
    const QorMemory block{read.text.block};
    const std::vector<std::uint8_t> stored = BlockOf(block.value, VmSize(block));
    const auto runsHandle = uint16_t(stored.at(18 + 23) | stored.at(18 + 24) << 8);
    EXPECT_TRUE(SameBytes(stored, RecordBytes(18 + 39, {
                                                           {0, Raw({1, 4})},           // version, anchor
                                                           {2, U16(0x0042)},           // memory flags
                                                           {4, I16(150)},              // angle
                                                           {6, Raw({1, QOR_BOLD})},    // font face, style
                                                           {8, Words(30, 90)},         // font width, height
                                                           {12, U16(1)},               // paragraphs
                                                           {14, U32(0x0032000A)},      // spacing
                                                           {18, Words(10, 500, 20)},   // indents, right edge
                                                           {24, Raw({1})},             // centred
                                                           {25, Words(-2, 3, 70, 90)}, // the first line
                                                           {33, Words(0, 0, 500, 95)}, // bounds
                                                           {41, U16(runsHandle)},      // runs
                                                           {43, U16(runs.size())},     // run bytes
                                                           {45, I16(7)},               // space before
                                                           {47, U32(0xDEADBEEF)},      // tag
                                                           {51, I16(11)},              // space after
                                                           {53, Words(0, 4)},          // origin
                                                       })));
    EXPECT_EQ(BlockOf(runsHandle, runs.size()), runs);
}

TEST_F(TextBlockRecords, AnEmbeddedSymbolFollowsItsBlockBehindTheirCount) {
    const StoredBytes runs = Joined({
        Raw({13}), U16(4), U16(1), U16(0),                                    // table: one symbol, no handle on file
        Raw({12}), U16(13), U16(0), I16(6), U8(0x04), Words(0, 0, 10, 10),    // the bullet: entry, gap, placement, box
        Raw({4}), U16(15), Words(16, 0, 20, 60, 20, 0), U16(1), Letters("x"), // text
    });
    const StoredBytes file = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK, {{6, Words(0, 0, 100, 60)}})),
        PlainBlock(runs),
        Framed(QOR_RECORD_EMBEDDED_COUNT, U16(1)),
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_ELLIPSE, {{6, Words(0, 0, 10, 10)}, {39, Words(0, 0, 10, 10)}})),
    });
    const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file));
    EXPECT_TRUE(TXTBLOCKSTATS(QorMemory{read.text.block}, 0));
    // In memory the table's run names a table of the symbol and the number of runs that show it.
    const std::vector<std::uint8_t> header = BlockOf(read.text.block, 18 + 39);
    const std::vector<std::uint8_t> stream = BlockOf(uint16_t(header[18 + 23] | header[18 + 24] << 8), 7);
    EXPECT_EQ(std::vector(stream.begin(), stream.begin() + 5), (std::vector<std::uint8_t>{13, 4, 0, 1, 0}));
    const std::vector<std::uint8_t> table = BlockOf(uint16_t(stream[5] | stream[6] << 8), 6);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(GETSYMBOLTYPE(table[0] | table[1] << 8 | table[2] << 16 | SymbolHandle(table[3]) << 24), SYM_ELLIPSE);
    EXPECT_EQ(table[4] | table[5] << 8, 1);

    // The count is not believed: the reader goes on to the symbol records, as many as the table holds.
    StoredBytes wrongCount = file;
    const StoredBytes count = Framed(QOR_RECORD_EMBEDDED_COUNT, U16(1));
    wrongCount[std::search(wrongCount.begin(), wrongCount.end(), count.begin(), count.end()) - wrongCount.begin() + 2] =
        7;
    gFile.bytes = wrongCount;
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    EXPECT_TRUE(TXTBLOCKSTATS(QorMemory{SlotOf(Keep(LOADSYM(drawing, context))).text.block}, 0));
    EXPECT_EQ(GETRECORD(drawing, 0), unsigned(QOR_RECORD_END));
    CLOSEDRAWING(drawing);
}

TEST_F(TextBlockRecords, TextAlongAPathHasItsBeziersBeforeItsBlock) {
    const StoredBytes runs = Joined({Raw({4}), U16(15), Words(0, 0, 20, 60, 20, 0), U16(1), Letters("x")});
    const StoredBytes file = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_PATH_TEXT,
                                       {
                                           {6, Words(0, 0, 90, 60)}, // bounds
                                           {46, I16(4)},             // points of the path
                                       })),
        Framed(QOR_RECORD_POINTS, Words(0, 60, 30, 0, 60, 0, 90, 60)),
        PlainBlock(runs),
    });
    const SymbolSlot read = SlotOf(LoadedAndSavedAlike(file));
    EXPECT_EQ(BlockOf<int16_t>(read.text.path, 8), (std::vector<int16_t>{0, 60, 30, 0, 60, 0, 90, 60}));
    EXPECT_NE(read.text.block, 0);
}

TEST_F(TextBlockRecords, AParagraphOfNoTextTakesAFontSetAcrossItsEnd) {
    // A first paragraph whose runs name a font of 25 by 60 and hold no text, then "x": its end is where its text
    // would start, so a font set on a selection from there into "x" is the font at its caret.
    const StoredBytes empty = Joined({Raw({1}), U16(6), U8(3), U8(0), I16(25), I16(60)});
    const StoredBytes text = Joined({Raw({4}), U16(15), Words(0, 0, 20, 60, 20, 0), U16(1), Letters("x")});
    gFile.bytes = DrawingOf({
        Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK, {{6, Words(0, 0, 100, 120)}})),
        BlockHeader({empty, text}),
        Framed(QOR_RECORD_TEXT_RUNS, empty),
        Framed(QOR_RECORD_TEXT_RUNS, text),
    });
    const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    const SymbolSlot read = SlotOf(Keep(LOADSYM(drawing, context)));
    CLOSEDRAWING(drawing);
    ASSERT_NE(read.text.block, 0);
    Editing edit{TXTBEGINEDIT({}, dc, dc, 0, 0, QorMemory{read.text.block}, 0, TXT_MEASURE_ONLY, 0, nullptr)};
    edit.Select({0, 0}, {1, 1});
    const FontSpec set{3, 0, 20, 32};
    edit(TXM_SETFONT, 0, PackPointer(&set));
    edit(TXM_SETCARET, 0, 0);
    FontSpec atCaret{};
    edit(TXM_GETFONT, 0, PackPointer(&atCaret));
    EXPECT_EQ(std::tuple(atCaret.face, atCaret.width, atCaret.height), std::tuple(3, 20, 32));
    edit.End();
}

TEST_F(TextBlockRecords, ABlockOfTheFourthVersionWithoutBreaksOrSymbolsIsNotWrapped) {
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    const StoredBytes text = Joined({Raw({4}), U16(15), Words(0, 0, 20, 60, 20, 0), U16(1), Letters("x")});
    const StoredBytes lineBreak = Joined({Raw({3}), U16(9), U8(0), Words(0, 0, 48, 60)});
    for (const auto& [runs, drawFlags] : {std::pair{text, 0x0011}, {Joined({text, lineBreak, text}), 0x0001}}) {
        gFile.bytes = DrawingOf({
            Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK, {{6, Words(0, 0, 100, 60)}, {42, U16(0x0001)}})),
            PlainBlock(runs),
        });
        const QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, 2, 4);
        EXPECT_EQ(+SlotOf(Keep(LOADSYM(drawing, context))).text.drawFlags, drawFlags);
        CLOSEDRAWING(drawing);
    }
}

TEST_F(TextBlockRecords, ForTheThirdVersionABlockIsWrittenAsShortLabelsInItsFontsAndColours) {
    const ScopedValue keepFontWidths(gfx::gSettings.resetFontWidths, false);
    const StoredBytes runs = Joined({
        Raw({1}), U16(6), U8(3), U8(QOR_ITALIC), I16(25), I16(60),            // font: face, style, width, height
        Raw({6}), U16(4), U32(0x000000FF),                                    // text colour
        Raw({4}), U16(16), Words(0, 0, 40, 60, 40, 0), U16(2), Letters("Hi"), // text
    });
    gFile.bytes =
        DrawingOf({Framed(QOR_RECORD_SYMBOL, Slot(SYM_TEXT_BLOCK, {{6, Words(0, 0, 100, 60)}})), PlainBlock(runs)});
    QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ);
    const SymbolHandle block = Keep(LOADSYM(drawing, context));
    CLOSEDRAWING(drawing);
    drawing = OpenMemoryDrawing(QOR_OF_CREATE, 2, 3);
    EXPECT_TRUE(SAVESYM(block, drawing));
    CLOSEDRAWING(drawing);

    drawing = OpenMemoryDrawing(QOR_OF_READ);
    std::vector<std::pair<unsigned, StoredBytes>> records;
    for (unsigned type; (type = GETRECORD(drawing, 0) & 0xFF) != QOR_RECORD_END;) {
        StoredBytes body(GETRECORDSIZE(drawing));
        READRECORD(drawing, body.data());
        records.emplace_back(type, body);
    }
    CLOSEDRAWING(drawing);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (std::pair<unsigned, StoredBytes>(QOR_RECORD_LABEL_TEXT, Letters("Hi"))));
    const StoredBytes& label = records[0].second;
    ASSERT_EQ(std::pair(records[0].first, label.size()), std::pair(unsigned(QOR_RECORD_SYMBOL), std::size_t(55)));
    // The type, the style of the font, the text colour as the pen's, and the font's face, length, height and width.
    const auto at = [&](std::size_t offset, std::size_t size) {
        return StoredBytes(&label[offset], &label[offset + size]);
    };
    EXPECT_EQ(at(0, 2), Raw({SYM_LABEL, QOR_ITALIC}));
    EXPECT_EQ(at(20, 4), U32(0x000000FF));
    EXPECT_EQ(at(36, 7), Joined({U8(3), I16(2), I16(60), I16(25)}));
    EXPECT_EQ(at(34, 2), U16(0));
    EXPECT_EQ(label[51], 0);
}

} // namespace
