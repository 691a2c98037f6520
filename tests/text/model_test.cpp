// The text model: layout, fonts, painting and records.
#include "platform/base/bytes.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/color_mode.h"
#include "text/format/text_format_request.h"
#include "text/model/text_painter.h"
#include "text/model/text_records.h"
#include "text_fixture.h"

#include <array>
#include <span>

using namespace platform;

namespace luma {
namespace {

const TextFormatRequest kBigBoldRed{{"Times New Roman", 2000, FontStyle::Bold, RGB(255, 0, 0)}, kAllFormatFields};

Bytes RecordsOf(const RichTextEditor& editor) {
    const ScopedStream stream(StreamOpenMemory());
    EXPECT_TRUE(WriteRichTextRecords(editor, stream));
    return StreamTakeBytes(stream);
}

std::unique_ptr<RichTextEditor> Read(const TextHost& host, const Bytes& records) {
    return ReadRichTextRecords(ScopedStream(StreamOpenMemory(records)), &host.dc, &host.fonts);
}

TEST(TextLayout, BreaksAtWordsAndCutsOnlyAWordThatCannotFit) {
    const TextHost host;
    const struct {
        const char *text, *widest, *lines;
    } cases[] = {{"one two", "one tw", "one |two"},
                 {"one      two", "one", "one      |two"},
                 {"oooooooo", "ooo", "ooo|ooo|oo"},
                 {"a\r\rb\r", "wide", "a||b|"},
                 {"WW", "i", "W|W"}};
    for (const auto& [text, widest, lines] : cases) {
        const int width = std::max(host.WidthOf(widest), std::string(widest) == "one" ? host.WidthOf("two") : 0);
        EXPECT_EQ(LinesOf(*host.Text(text, width)), lines);
    }
}

TEST(TextLayout, AlignsAlsoInAVeryWideFrame) {
    const TextHost host;
    const int width = host.WidthOf("word");
    const auto centred = host.Text("word", width + 20001, 1000, AlignmentFromIndex(4));
    EXPECT_EQ(centred->lines[0].offset, 10000);
    EXPECT_EQ(centred->verticalOffset, (1000 - GetTextHeight(*centred)) / 2);
    EXPECT_EQ(host.Text("word", width + 30, 1000, AlignmentFromIndex(8))->lines[0].offset, 30);
    for (int index = 0; index < 9; ++index) EXPECT_EQ(AlignmentToIndex(AlignmentFromIndex(index)), index);
}

TEST(TextLayout, AGrowingTextWrapsOnlyBeyondItsLimit) {
    const TextHost host;
    const TextLayoutWord growing = AlignmentFromIndex(0) | kTextAutoSizeBits;
    EXPECT_EQ(host.Text("one two", 10, 10, growing)->frame.right, host.WidthOf("one two"));
    const auto huge = host.Text(std::string(1000, 'W'), 10, 10, growing);
    EXPECT_EQ(huge->frame.right, 16000);
    EXPECT_GT(huge->lines.size(), 1u);
    // 500 letters of 32 reach the limit and still grow; one more passes it, and the text wraps from then on.
    for (const auto& [letters, grows, lines] : {std::tuple{500, true, 1u}, {501, false, 2u}}) {
        const auto wide = host.Text(std::string(letters, 'N'), 10, 10, growing);
        EXPECT_EQ(wide->frame.right, 16000) << letters;
        EXPECT_EQ(wide->layout.Has(TextLayout::AutoWidth), grows) << letters;
        EXPECT_EQ(wide->lines.size(), lines) << letters;
    }
}

TEST(TextLayout, PlacesEachLineAndTheWholeTextInItsFrame) {
    const TextHost host;
    // Arial at 10 points, in chart units: the inputs of the cases below.
    for (const auto& [letter, width] :
         {std::pair{"a", 24}, {"b", 24}, {" ", 12}, {"c", 22}, {"d", 24}, {"N", 32}, {"o", 24}, {"t", 12}, {"e", 24}})
        ASSERT_EQ(host.WidthOf(letter), width) << letter;
    ASSERT_EQ(host.Text("a")->lines[0].height, 58);

    const struct {
        const char* text;
        int width;
        int alignment;
        const char* lines;
        std::vector<int> offsets;
    } cases[] = {
        {"ab cd", 95, 1, "ab |cd", {17, 24}},   // 35 and 49 to spare, halved down
        {"ab cd", 95, 2, "ab |cd", {35, 49}},   // all of it on the left
        {"ab   ", 50, 1, "ab   ", {0}},         // the spaces pass the frame but stay
        {"Note", 60, 0, "No|te", {0, 0}},       // a word that cannot fit is cut
        {"", 101, 1, "", {50}},                 // half the frame, rounded down
        {"", 101, 2, "", {101}},                // the whole frame
        {"a\r\rb", 1000, 0, "a||b", {0, 0, 0}}, // an empty paragraph is a line
    };
    for (const auto& [text, width, alignment, lines, offsets] : cases) {
        const auto editor = host.Text(text, width, 400, AlignmentFromIndex(alignment));
        EXPECT_EQ(LinesOf(*editor), lines) << text;
        std::vector<int> placed;
        for (const RichTextLine& line : editor->lines) placed.push_back(line.offset);
        EXPECT_EQ(placed, offsets) << text << " " << alignment;
    }

    const auto paragraphs = host.Text("a\r\rb");
    EXPECT_EQ(paragraphs->lines[1], (RichTextLine{.first = 2, .count = 1, .ascent = 0, .height = 58, .top = 58}));
    EXPECT_EQ(host.Text("ab", 1000, 400, AlignmentFromIndex(7))->verticalOffset, 342);
    EXPECT_EQ(host.Text("ab", 1000, 400, AlignmentFromIndex(4))->verticalOffset, 171);
    const auto endsInAParagraph = host.Text("ab\r", 1000, 400, AlignmentFromIndex(4));
    EXPECT_EQ(GetTextHeight(*endsInAParagraph), 116);
    EXPECT_EQ(GetTextHeight(*endsInAParagraph, false), 58) << "without its empty last line";
    EXPECT_EQ(GetTextHeight(*host.Text("ab"), false), 58);
    EXPECT_EQ(GetTextHeight(*host.Text("ab\rc"), false), 116) << "a last line of one cell";
    EXPECT_EQ(endsInAParagraph->verticalOffset, 142);
    EXPECT_EQ(host.Text("ab", 1000, 40, AlignmentFromIndex(7))->verticalOffset, 0);
    EXPECT_EQ(GetWidestWord(*host.Text("  ab cd")), 60);
}

TEST(TextLayout, AnEmptyLineTakesTheHeightOfTheFontOfItsParagraphEnd) {
    const TextHost host;
    const auto text = host.Text("a\r\rb");
    ApplyRequestToRange(*text, {2, 3}, kBigBoldRed); // the second paragraph end
    RelayoutRichText(*text);
    const TEXTMETRIC big = host.fonts->entries.at(1).metrics;
    const int bigHeight = big.tmHeight + big.tmExternalLeading;
    ASSERT_NE(bigHeight, 58);
    std::vector<std::pair<int, int>> lines; // ascent and height
    for (const RichTextLine& line : text->lines) lines.emplace_back(line.ascent, line.height);
    EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{
                         {text->lines[0].ascent, 58}, {0, bigHeight}, {text->lines[0].ascent, 58}}));

    const auto empty = host.Text("");
    empty->insertionStyle = AddRichTextStyle(*empty, kBigBoldRed.format);
    RelayoutRichText(*empty);
    EXPECT_EQ(empty->lines.at(0).height, bigHeight);

    // A line of characters that a stored table gives no width is not empty: it is as high as its tallest font, here
    // its second, not as high as the font of its first cell.
    const auto unseen = host.Text("yy");
    ApplyRequestToRange(*unseen, {1, 2}, kBigBoldRed);
    for (FontEntry& entry : host.fonts->entries) entry.widths['y'] = 0;
    RelayoutRichText(*unseen);
    ASSERT_EQ(unseen->lines.at(0).width, 0);
    EXPECT_EQ(unseen->lines.at(0).height, bigHeight);

    // Wherever along a line its tallest font comes, first or last, and however wide the cells before a change of
    // font, narrower or wider than a font is high, the line is as high as that font.
    ASSERT_GT(host.WidthOf("abcdeabcde"), bigHeight);
    const std::pair<const char*, TextRange> mixed[] = {
        {"ya", {0, 1}}, {"yabcdeabcde", {0, 1}}, {"abcdeabcdey", {10, 11}}};
    for (const auto& [letters, tall] : mixed) {
        const auto line = host.Text(letters);
        ApplyRequestToRange(*line, tall, kBigBoldRed);
        RelayoutRichText(*line);
        ASSERT_EQ(line->lines.size(), 1U) << letters;
        EXPECT_EQ(line->lines[0].height, bigHeight) << letters;
    }
}

TEST(TextLayout, TheEditWindowsBorderNarrowsTheRoomAndWidensAGrowingFrame) {
    const TextHost host;
    // "ab cd" is 24 + 24 + 12 + 22 + 24 = 106 wide: it fits 110, but not the 105 that a border of 5 leaves.
    const struct {
        int width, inset, alignment;
        const char* lines;
        std::vector<int> offsets;
    } cases[] = {
        {110, 0, 0, "ab cd", {0}},
        {110, 5, 0, "ab |cd", {0, 0}},
        {1000, 11, 1, "ab cd", {441}}, // (1000 - 11 - 106) / 2 = 441.5, rounded down
        {1000, 11, 2, "ab cd", {883}},
    };
    for (const auto& [width, inset, alignment, lines, offsets] : cases) {
        const auto editor = host.Text("ab cd", width, 400, AlignmentFromIndex(alignment));
        editor->inset = inset;
        RelayoutRichText(*editor);
        EXPECT_EQ(LinesOf(*editor), lines) << width << " " << inset;
        std::vector<int> placed;
        for (const RichTextLine& line : editor->lines) placed.push_back(line.offset);
        EXPECT_EQ(placed, offsets) << width << " " << inset << " " << alignment;
    }
    const auto growing = host.Text("ab cd", 10, 10, AlignmentFromIndex(0) | kTextAutoSizeBits);
    growing->inset = 7;
    RelayoutRichText(*growing);
    EXPECT_EQ(growing->frame.right, 106 + 7);
    EXPECT_EQ(growing->frame.bottom, 58);

    // A new layout and text size: the border comes on top of the width, and the old layout is kept for undo.
    const auto text = host.Text("ab cd", 1000, 400, AlignmentFromIndex(0));
    text->inset = 4;
    SetRichTextLayout(*text, AlignmentFromIndex(2), 109, 90);
    EXPECT_EQ(text->frame, (RECT{0, 0, 113, 90}));
    EXPECT_EQ(text->layout, AlignmentFromIndex(2));
    EXPECT_EQ(text->previousLayout, AlignmentFromIndex(0));
    EXPECT_EQ(LinesOf(*text), "ab cd");
    EXPECT_EQ(text->lines[0].offset, 3); // 113 - 4 - 106
}

TEST(TextLayout, LineQueriesFindTheLineColumnAndPlaceOfEachPoint) {
    const TextHost host;
    // Two centred lines in a frame of 1000 less a border of 11: "ab cd \r" of 118 at (989 - 118) / 2 = 435 and
    // "tea" of 12 + 24 + 24 = 60 at (989 - 60) / 2 = 464, the second one 58 lower; 285 to spare below, halved down.
    const auto text = host.Text("ab cd \rtea", 1000, 401, AlignmentFromIndex(4));
    text->inset = 11;
    RelayoutRichText(*text);
    ASSERT_EQ(LinesOf(*text), "ab cd |tea");
    EXPECT_EQ(text->lines[0], (RichTextLine{.first = 0,
                                            .count = 7,
                                            .ascent = text->lines[0].ascent,
                                            .height = 58,
                                            .width = 118,
                                            .top = 0,
                                            .offset = 435}));
    EXPECT_EQ(text->lines[1].offset, 464);
    EXPECT_EQ(text->lines[1].top, 58);
    EXPECT_EQ(text->verticalOffset, 142);

    for (const auto& [y, line] : {std::pair{-5, 0}, {0, 0}, {57, 0}, {58, 1}, {115, 1}, {900, 1}})
        EXPECT_EQ(LineAtY(*text, y), line) << y;
    for (const auto& [position, line] : {std::pair{0, 0}, {6, 0}, {7, 1}, {10, 1}, {99, 1}})
        EXPECT_EQ(LineOfPosition(*text, position), line) << position;
    // A point takes the column before it up to the middle of a cell and the one after from there on: "a" spans 435
    // to 459 with its middle at 447, "c" 495 to 517 with its middle at 506.
    const struct {
        POINT point;
        int column, cell;
    } points[] = {
        {{0, 10}, 0, 0},    {{447, 10}, 0, 0},  {{448, 10}, 1, 1},  {{459, 10}, 1, 1}, {{460, 10}, 1, 1},
        {{506, 30}, 3, 3},  {{507, 30}, 4, 4},  {{553, 30}, 6, 6},  {{554, 30}, 7, 7}, {{470, 58}, 0, 7},
        {{471, 100}, 1, 8}, {{524, 60}, 3, 10}, {{999, 60}, 3, 10}, {{471, 57}, 1, 1},
    };
    for (const auto& [point, column, cell] : points) {
        EXPECT_EQ(ColumnAtX(*text, LineAtY(*text, point.y), point.x), column) << point.x << "," << point.y;
        EXPECT_EQ(CellAtPoint(*text, point), cell) << point.x << "," << point.y;
    }
    EXPECT_EQ(ColumnAtX(*text, 2, 500), 0);
    for (const auto& [line, column, x] :
         {std::tuple{0, 0, 435}, {0, 3, 495}, {0, 7, 553}, {1, 2, 500}, {1, 9, 524}, {2, 1, 0}, {-1, 1, 0}})
        EXPECT_EQ(XOfColumn(*text, line, column), x) << line << " " << column;

    EXPECT_EQ(GetTextHeight(*text), 116);
    EXPECT_EQ(GetMaxLineWidth(*text), 118);
    EXPECT_EQ(GetMaxLineHeight(*text), 58);
    // A larger font makes the second line the tallest, while the first stays the widest.
    ApplyRequestToRange(*text, {7, 10}, kBigBoldRed);
    RelayoutRichText(*text);
    const TEXTMETRIC big = host.fonts->entries[1].metrics;
    EXPECT_EQ(GetMaxLineHeight(*text), big.tmHeight + big.tmExternalLeading);
    EXPECT_EQ(GetMaxLineWidth(*text), 118);
    EXPECT_EQ(GetTextHeight(*text), 58 + GetMaxLineHeight(*text));
}

TEST(TextLayout, AMovedRectangleKeepsTheEdgeOrCentreThatItsAlignmentNames) {
    constexpr RECT kAnchor{100, 50, 201, 150}; // 101 x 100
    const struct {
        TextLayoutWord layout;
        RECT rect, moved;
    } cases[] = {
        {AlignmentFromIndex(0), {0, 0, 40, 20}, {100, 50, 140, 70}},
        {AlignmentFromIndex(4), {0, 0, 40, 20}, {130, 90, 170, 110}},
        {AlignmentFromIndex(4), {0, 0, 41, 21}, {130, 90, 171, 111}},
        {AlignmentFromIndex(8), {0, 0, 40, 20}, {161, 130, 201, 150}},
        {AlignmentFromIndex(4), {0, 0, 300, 10}, {0, 95, 300, 105}},
        {{}, {5, 6, 45, 26}, {5, 6, 45, 26}},
        {{TextLayout::Left, TextLayout::Center, TextLayout::Top}, {5, 6, 45, 26}, {5, 50, 45, 70}},
    };
    for (auto [layout, rect, moved] : cases) {
        AlignRectToAnchor(layout, kAnchor, rect);
        EXPECT_EQ(rect, moved) << layout.ToBits();
    }
}

TEST(TextCells, AChangeThatWouldPassTheLimitKeepsTheOldText) {
    CellBuffer cells(MakeTextCells(AnsiString(kMaxTextCells, 'a'), 0));
    EXPECT_FALSE(cells.Replace({0, 1}, MakeTextCells("bb", 0)));
    EXPECT_EQ(cells[0].code, 'a');
    EXPECT_TRUE(cells.Replace({0, 2}, MakeTextCells("bb", 0)));
}

TEST(TextCells, UndoRevertsTheLastChangeAndASecondUndoRedoesIt) {
    const auto text = [](const CellBuffer& cells) { return GetRichTextChars(cells.Range(cells.All())); };
    const struct {
        TextRange range;
        const char *with, *changed;
    } cases[] = {
        {{1, 3}, "xyz", "axyzde"}, // a replacement longer than what it replaces
        {{2, 2}, "Q", "abQcde"},   // an insertion
        {{1, 4}, "", "ae"},        // a deletion
        {{3, 99}, "Z", "abcZ"},    // a range that passes the end
        {{-2, 1}, "Z", "Zbcde"},   // and one that starts before the text
    };
    for (const auto& [range, with, changed] : cases) {
        CellBuffer cells(MakeTextCells("abcde", 0));
        EXPECT_FALSE(cells.ApplyTextUndo()) << "nothing to undo yet";
        ASSERT_TRUE(cells.Replace(range, MakeTextCells(with, 0)));
        EXPECT_EQ(text(cells), changed);
        ASSERT_TRUE(cells.ApplyTextUndo());
        EXPECT_EQ(text(cells), "abcde") << changed;
        ASSERT_TRUE(cells.ApplyTextUndo());
        EXPECT_EQ(text(cells), changed);
    }
}

TEST(TextCells, AWordRunsFromItsFirstCellThroughTheSeparatorAfterIt) {
    // a b _ _ c d \t e f \r g, numbered from 0; a blank, a tab and a paragraph end each end a word.
    const CellBuffer cells(MakeTextCells("ab  cd\tef\rg", 0));
    const CellBuffer blankLast(MakeTextCells("ab ", 0));
    const struct {
        const CellBuffer& cells;
        int position;
        TextRange word;
    } cases[] = {
        {cells, 0, {0, 3}},    {cells, 1, {0, 3}},  {cells, 2, {4, 7}},  {cells, 3, {4, 7}},
        {cells, 5, {4, 7}},    {cells, 6, {7, 10}}, {cells, 8, {7, 10}}, {cells, 9, {10, 11}},
        {cells, 10, {10, 11}}, {cells, 11, {}},     {cells, -1, {}},     {blankLast, 2, {2, 3}},
    };
    for (const auto& [text, position, word] : cases) EXPECT_EQ(FindWordBounds(text, position), word) << position;
}

TEST(TextCells, TypingTakesTheStyleOfTheCellBeforeTheCaret) {
    const TextHost host;
    const auto text = host.Text("ab");
    ApplyRequestToRange(*text, {1, 2}, kBigBoldRed); // "a" in style 0, "b" in style 1
    ASSERT_EQ(text->cells[1].style, 1);
    // A caret past the text leaves the style as it was.
    for (const auto& [before, position, after] : {std::tuple{1, 0, 0}, {1, 1, 0}, {0, 2, 1}, {0, 3, 0}, {1, 3, 1}}) {
        text->insertionStyle = before;
        SetInsertionStyleFromCaret(*text, position);
        EXPECT_EQ(text->insertionStyle, after) << before << " " << position;
    }
    for (const auto& [position, style] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {9, 1}})
        EXPECT_EQ(GetCellStyle(*text, position), style) << position;
    const auto empty = host.Text("");
    empty->insertionStyle = 3;
    EXPECT_EQ(GetCellStyle(*empty, 0), 3);
}

TEST(FontTable, CompactionAndMergingKeepEveryTextsLook) {
    TextHost host, other;
    FindOrAddFontEntry(*host.fonts, host.dc, {.face = "Unused", .size = 900, .style = {}});
    const auto text = host.Text("plain bold");
    ApplyRequestToRange(*text, {6, 10}, kBigBoldRed);
    std::vector<int> usage(host.fonts->entries.size());
    CountRichTextFontUsage(*text, usage);
    EXPECT_EQ(usage, (std::vector{1, 0, 1}));
    // A font past the counts is not counted: "bold" names font 2 of counts for fonts 0 and 1 alone.
    std::array<int, 3> counts{};
    CountRichTextFontUsage(*text, std::span(counts).first(2));
    EXPECT_EQ(counts, (std::array{1, 0, 0}));
    const FontMap map = CompactFontTable(*host.fonts, usage);
    EXPECT_EQ(map, (FontMap{0, 0, 1}));
    RemapRunFonts(*text, map);

    // As if measured on a printer: a merge without realising keeps the source's metrics, one with it measures again.
    host.fonts->entries.at(1).metrics.tmAveCharWidth = 77;
    TextHost measured;
    EXPECT_EQ(MergeFontTable(*measured.fonts, *host.fonts, measured.dc, true), (FontMap{0, 1}));
    const TextHost fresh;
    const int index = FindOrAddFontEntry(*fresh.fonts, fresh.dc, kBigBoldRed.format);
    EXPECT_EQ(measured.fonts->entries.at(1).metrics.tmAveCharWidth,
              fresh.fonts->entries.at(index).metrics.tmAveCharWidth);
    EXPECT_NE(measured.fonts->entries.at(1).metrics.tmAveCharWidth, 77);

    FindOrAddFontEntry(*other.fonts, other.dc, {.face = "Other", .size = 900, .style = {}});
    RemapRunFonts(*text, MergeFontTable(*other.fonts, *host.fonts, other.dc, false));
    text->fontSource = &other.fonts;
    EXPECT_EQ(GetRichTextStyleFormat(*text, text->cells[6].style), kBigBoldRed.format);
    EXPECT_EQ(other.fonts->entries.size(), 3u);
    EXPECT_EQ(other.fonts->entries.at(2).metrics.tmAveCharWidth, 77);

    // Without a table a style falls back to the first entry, and keeps it once the text has one.
    const auto loose =
        CreateRichTextEditor({TextLayout::Left, TextLayout::Top}, &host.dc, nullptr, 100, 100, kBigBoldRed.format);
    const int style = AddRichTextStyle(*loose, kBigBoldRed.format);
    loose->fontSource = &host.fonts;
    TextFormat first = *GetFontEntryFormat(*host.fonts, 0);
    first.color = kBigBoldRed.format.color;
    EXPECT_EQ(GetRichTextStyleFormat(*loose, style), first);
    ASSERT_NE(first.face, kBigBoldRed.format.face);
}

TEST(FontTable, AnEntryRecordHasItsFieldsAtTheStoredPlaces) {
    const TextHost host;
    const Bytes record = GetFontEntryRecord(*host.fonts, 0);
    ASSERT_EQ(record.size(), 644u);
    EXPECT_EQ(LoadLittleEndian<WORD>(record, 32), 1000);
    EXPECT_EQ(LoadLittleEndian<std::int16_t>(record, 51), -44); // 10 points at 320 units to the inch
    EXPECT_EQ(TextOf(ByteView(record).subspan(69)), "Arial");
    EXPECT_EQ(LoadLittleEndian<WORD>(record, 132 + 2 * 'W'), host.WidthOf("W"));

    const auto copy = AllocFontTableFromHeader(GetFontTableHeader(*host.fonts));
    ASSERT_TRUE(SetFontEntryRecord(*copy, 0, {}, record, false));
    EXPECT_EQ(GetFontEntryRecord(*copy, 0), record);
    EXPECT_FALSE(SetFontEntryRecord(*copy, 1, {}, record, false));
}

TEST(FontTable, AnEntrysFontTakesItsStyleAndItsSizeRoundedTowardZero) {
    TextHost host;
    // At 320 units to the inch: 1050 hundredths of a point are 1050 x 320 / 7200 = 46.7 units, 1800 exactly 80.
    const struct {
        int size;
        FontStyle style;
        int height, weight;
        bool italic, underline, strikeOut;
    } cases[] = {
        {1050, FontStyle::Bold, -46, 700, false, false, false},
        {1800, FontStyle::Italic, -80, 400, true, false, false},
        {1050, FontStyle::Underline, -46, 400, false, true, false},
        {1050, FontStyle::Strikeout, -46, 400, false, false, true},
    };
    for (const auto& [size, style, height, weight, italic, underline, strikeOut] : cases) {
        const int index = FindOrAddFontEntry(*host.fonts, host.dc, {.face = "Arial", .size = size, .style = style});
        const FontEntry& entry = host.fonts->entries.at(index);
        EXPECT_EQ(std::tuple(entry.font.lfHeight, entry.font.lfWeight, entry.font.lfItalic, entry.font.lfUnderline,
                             entry.font.lfStrikeOut),
                  std::tuple(height, weight, italic, underline, strikeOut))
            << int(style);
        // Its height gains the internal leading and 3 more, yet is never less than the ascent and descent.
        const ScopedSelect font(host.dc, CreateFontIndirect(entry.font));
        const TEXTMETRIC own = GetTextMetrics(host.dc);
        EXPECT_EQ(entry.metrics.tmHeight,
                  std::max(own.tmHeight + own.tmInternalLeading + 3, own.tmAscent + own.tmDescent))
            << int(style);
    }
    // Its character set is the font's own (the vector face's is OEM), or ANSI where the device substitutes the face.
    for (const auto& [face, charSet] :
         {std::pair{"Arial", ANSI_CHARSET}, {"Modern", OEM_CHARSET}, {"No Such Face", ANSI_CHARSET}}) {
        const int index = FindOrAddFontEntry(*host.fonts, host.dc, {.face = face, .size = 1000, .style = {}});
        EXPECT_EQ(host.fonts->entries.at(index).font.lfCharSet, charSet) << face;
    }
}

TEST(FontTable, HoldsAndReadsAtMostItsLimit) {
    // A table grows by 8 entries and stays within 60188 bytes of 51 each after 8: from 1176, 1184 would not fit.
    FontTable table;
    table.entries.resize(1175);
    FontEntry entry;
    entry.format = {.face = "Arial", .size = 1000};
    EXPECT_EQ(AddFontEntryWithMetrics(table, entry), 1175);
    entry.format.size = 1100;
    EXPECT_EQ(AddFontEntryWithMetrics(table, entry), 0);
    EXPECT_EQ(table.entries.size(), 1176U);

    // A stored header may count up to the 1180 entries that the bytes hold.
    for (const auto& [count, size, read] : {std::tuple{1180, 10U, true}, {1181, 10U, false}, {3, 9U, false}}) {
        Bytes header(size);
        StoreLittleEndian(std::span(header), 0, WORD(count));
        const auto made = AllocFontTableFromHeader(header);
        EXPECT_EQ(made != nullptr, read) << count << " " << size;
        if (made) EXPECT_EQ(std::ssize(made->entries), count);
    }
}

TEST(FontTable, AWidthNotYetMeasuredIsTheAverageAndAZeroWidthStays) {
    TextHost host;
    FontEntry& entry = host.fonts->entries.at(0);
    entry.widths['x'] = -1;
    entry.widths['y'] = 0;
    EXPECT_EQ(GetFontCharWidth(*host.fonts, 0, 'x'), entry.metrics.tmAveCharWidth);
    EXPECT_EQ(GetFontCharWidth(*host.fonts, 0, 'y'), 0);
    EXPECT_EQ(GetFontCharWidth(*host.fonts, 0, 'z'), entry.widths['z']);
    EXPECT_EQ(GetFontCharWidth(*host.fonts, 1, 'z'), 0) << "no such entry";
    ASSERT_NE(entry.metrics.tmAveCharWidth, 0);
}

TEST(TextPainting, RunsShareOneBaselineAndTakeTheColorMode) {
    const TextHost host;
    const auto text = host.Text("small BIG");
    ApplyRequestToRange(*text, {6, 9}, kBigBoldRed);
    RelayoutRichText(*text);
    // Red in grey is (255 x 30 + 0 x 59 + 0 x 11) / 100 = 76.
    for (const auto& [mode, red] : {std::pair{ColorMode::GrayScale, RGB(76, 76, 76)},
                                    {ColorMode::Color, RGB(255, 0, 0)},
                                    {ColorMode::BlackWhite, kBlack}}) {
        gRichTextColorMode = mode;
        const HDC dc = CreateMetaFile();
        PaintRichText(*text, dc, {0, 0, 1000, 400}, kWhite, false);
        ReleaseSelectedFont(dc);
        gRichTextColorMode = ColorMode::Color;

        const Bytes bytes = CloseMetaFileToBytes(dc);
        const auto parsed = ParseMetaFile(bytes);
        std::vector<int> tops;
        std::vector<COLORREF> colors;
        COLORREF color = kBlack;
        for (const METARECORD& record : parsed->records) {
            if (record.rdFunction == META_EXTTEXTOUT) tops.push_back(record.Signed(0));
            if (record.rdFunction == META_EXTTEXTOUT) colors.push_back(color);
            if (record.rdFunction == META_SETTEXTCOLOR) color = record.Long(0) & kWhite;
        }
        const auto& fonts = host.fonts->entries;
        EXPECT_EQ(tops, (std::vector{fonts[1].metrics.tmAscent - fonts[0].metrics.tmAscent, 0}));
        EXPECT_EQ(colors, (std::vector{kBlack, red})) << int(mode);
    }
}

TEST(TextPainting, PlacesLinesAndTheirBackgroundsInTheTextRectangle) {
    const TextHost host;
    // Centred in 1000 by 401: "ab cd \r" of 118 at 441 and "tea" of 60 at 470, 58 lower; (401 - 116) / 2 = 142 above.
    const auto text = host.Text("ab cd \rtea", 1000, 401, AlignmentFromIndex(4) | TextLayout::Opaque);
    const int height = host.fonts->entries[0].metrics.tmHeight;
    struct Drawn {
        std::vector<std::pair<POINT, std::string>> texts;
        std::vector<RECT> clips, fills;
    };
    const struct {
        RECT rect;
        bool direct;
        Drawn drawn;
    } cases[] = {
        // On paper the backgrounds stop before the trailing blank; they are one unit larger on the right and at the
        // bottom.
        {{30, 70, 1030, 470},
         false,
         {{{{471, 212}, "ab cd "}, {{500, 270}, "tea"}},
          {{30, 70, 1031, 470}, {30, 70, 1031, 470}},
          {{471, 212, 578, 213 + height}, {500, 270, 561, 271 + height}}}},
        // On the screen they take the blank as well.
        {{30, 70, 1030, 470},
         true,
         {{{{471, 212}, "ab cd "}, {{500, 270}, "tea"}},
          {{30, 70, 1031, 470}, {30, 70, 1031, 470}},
          {{471, 212, 590, 213 + height}, {500, 270, 561, 271 + height}}}},
        // An empty rectangle draws nothing.
        {{30, 70, 29, 470}, false, {}},
        // A rectangle that ends 38 below the text's top holds its first line alone, cut at its bottom.
        {{30, 70, 1030, 250}, false, {{{{471, 212}, "ab cd "}}, {{30, 70, 1031, 250}}, {{471, 212, 578, 251}}}},
    };
    for (const auto& [rect, direct, drawn] : cases) {
        const HDC dc = CreateMetaFile();
        PaintRichText(*text, dc, rect, kWhite, direct);
        ReleaseSelectedFont(dc);
        const Bytes bytes = CloseMetaFileToBytes(dc);
        const auto parsed = ParseMetaFile(bytes);
        Drawn found;
        for (const METARECORD& record : parsed->records) {
            if (record.rdFunction == META_RECTANGLE)
                found.fills.push_back({record.Signed(3), record.Signed(2), record.Signed(1), record.Signed(0)});
            if (record.rdFunction != META_EXTTEXTOUT) continue;
            const ByteView chars = record.BytesFrom(8).first(record.Unsigned(2));
            found.texts.push_back({{record.Signed(1), record.Signed(0)}, std::string(chars.begin(), chars.end())});
            found.clips.push_back({record.Signed(4), record.Signed(5), record.Signed(6), record.Signed(7)});
        }
        EXPECT_EQ(found.texts, drawn.texts) << rect.bottom << " " << direct;
        EXPECT_EQ(found.clips, drawn.clips) << rect.bottom << " " << direct;
        EXPECT_EQ(found.fills, drawn.fills) << rect.bottom << " " << direct;
    }
}

TEST(TextRecords, HaveTheStoredSizesAndComeBackAlike) {
    const TextHost host;
    const auto text = host.Text("café\rau lait", 300, 200, AlignmentFromIndex(5) | TextLayout::Opaque);
    ApplyRequestToRange(*text, {0, 4}, kBigBoldRed);
    text->background = RGB(1, 2, 3);
    text->inset = 3;
    text->insertionStyle = 1;
    text->caret.position = 5;
    text->selection = {2, 7};
    RelayoutRichText(*text);
    const Bytes records = RecordsOf(*text);
    EXPECT_EQ(Bytes(records.begin(), records.begin() + 12),
              (Bytes{49, 2, 0, 108, 0, 50, 108, 0, 0x01, 0x92, 0x30, 0x06}));
    EXPECT_EQ(records.size(), 6 * 3 + 3 * 2 + 108 + (12 + 6 * 2) + (18 + 6 * 12));
    // The editor's fields, at their places in the image: its record begins 4 bytes in.
    const auto word = [&](std::size_t offset) { return LoadLittleEndian<WORD>(records, 8 + offset); };
    EXPECT_EQ(LoadLittleEndian<DWORD>(records, 8 + 6), 0x10024U); // middle right, opaque
    EXPECT_EQ((std::vector<int>{word(10), word(12), word(14), word(16)}), (std::vector{0, 0, 300, 200}));
    EXPECT_EQ(LoadLittleEndian<DWORD>(records, 8 + 18), RGB(1, 2, 3));
    EXPECT_EQ((std::vector<int>{word(46), word(62), word(84), word(86), word(88), word(94)}),
              (std::vector{1, 5, 3, 2, 7, 1}));

    const auto copy = Read(host, records);
    ASSERT_TRUE(copy);
    EXPECT_EQ(TextIn(*copy), "café\rau lait");
    EXPECT_EQ(copy->layout, text->layout);
    EXPECT_EQ(copy->lines, text->lines);
    EXPECT_EQ(copy->styles, text->styles);
}

TEST(TextRecords, DamageIsRefused) {
    const TextHost host;
    const Bytes good = RecordsOf(*host.Text("ab"));
    constexpr std::size_t kEditor = 8, kStyles = kEditor + 108 + 8, kCells = kStyles + 18 + 8;
    const std::pair<const char*, std::size_t> fields[] = {
        {"insertion style", kEditor + 46}, {"caret", kEditor + 62}, {"style count", kStyles},
        {"font of a style", kStyles + 12}, {"cell count", kCells},  {"style of a cell", kCells + 22}};
    ASSERT_TRUE(Read(host, good));
    for (const auto& [what, offset] : fields) {
        Bytes bad = good;
        bad.at(offset) = 99;
        EXPECT_FALSE(Read(host, bad)) << what;
    }
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(Read(host, Bytes(good.begin(), good.begin() + size)));

    // On both sides of each bound: "ab" with "b" in a second style of a second font, and the caret at its end.
    const auto styled = host.Text("ab");
    ApplyRequestToRange(*styled, {1, 2}, kBigBoldRed);
    styled->caret.position = 2;
    styled->insertionStyle = 1;
    const Bytes two = RecordsOf(*styled);
    constexpr std::size_t kTwoCells = kStyles + 18 + 6 + 8;
    const struct {
        const char* what;
        std::size_t offset;
        WORD value;
        bool read;
    } bounds[] = {
        {"insertion style", kEditor + 46, 1, true},
        {"insertion style", kEditor + 46, 2, false},
        {"caret", kEditor + 62, 2, true},
        {"caret", kEditor + 62, 3, false},
        {"font of a style", kStyles + 18, 1, true},
        {"font of a style", kStyles + 18, 2, false},
        {"style of a cell", kTwoCells + 22, 1, true},
        {"style of a cell", kTwoCells + 22, 2, false},
        {"cell count", kTwoCells, 3, false},
    };
    for (const auto& [what, offset, value, read] : bounds) {
        Bytes changed = two;
        changed.at(offset) = BYTE(value);
        changed.at(offset + 1) = BYTE(value >> 8);
        EXPECT_EQ(Read(host, changed) != nullptr, read) << what << " " << value;
    }
    Bytes shorter = two;
    shorter.at(kTwoCells) = 1;
    shorter.at(kEditor + 62) = 1;
    const auto first = Read(host, shorter);
    ASSERT_TRUE(first) << "fewer cells than the image holds";
    EXPECT_EQ(TextIn(*first), "a");
}

TEST(RichTextStyles, ANewStyleOnAFullTableFallsBackToTheFirst) {
    const TextHost host;
    const auto text = host.Text("");
    for (COLORREF color = 1; text->styles.size() < std::size_t(kMaxTextStyles); ++color)
        text->styles.push_back({0, color});
    TextFormat format = kBigBoldRed.format;
    format.color = RGB(1, 2, 3);
    EXPECT_EQ(AddRichTextStyle(*text, format), 0);
    EXPECT_EQ(text->styles.size(), std::size_t(kMaxTextStyles));
}

} // namespace
} // namespace luma
