// Text blocks without a window: layout, drawing, styles and files; and placed text.
#include "gfxlib/text_support.h"
#include "main/scratch.h"
#include "platform/system/memory.h"
#include "platform/windows/messages.h"
#include "support/devices.h"

#include <fstream>
#include <gmock/gmock.h>

using namespace platform;

namespace {

using namespace test;
using testing::ElementsAre;

struct DrawnRun {
    POINT at;
    std::string text;
    int angle = 0;

    bool operator==(const DrawnRun&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const DrawnRun& run) {
        return out << '"' << run.text << "\" at " << run.at.x << ", " << run.at.y << " turned " << run.angle;
    }
};

struct TextBlocks : testing::Test {
    TextBlocks() { SetBkMode(sheet, TRANSPARENT); }

    Editing Open(HGLOBAL block, const TextBlockStyle* style = nullptr, unsigned mode = 0) const {
        return {TXTBEGINEDIT({}, sheet, sheet, 0, 0, block, 0, mode | TXT_MEASURE_ONLY, 0, style)};
    }
    HGLOBAL Make(std::string_view text, int columns, BYTE alignment = 0, unsigned mode = 0) const {
        TextBlockStyle style = TypewriterStyle(columns);
        style.alignment = alignment;
        Editing edit = Open({}, &style, mode);
        edit.Insert(text);
        return edit.End();
    }
    std::vector<DrawnRun> Runs(HGLOBAL block) const {
        static std::vector<DrawnRun> runs;
        TXTDRAWBLOCK(sheet, sheet, 0, 0, block, 0,
                     [](HDC, int x, int y, const char* text, int length, QorBool, const FontSpec*, int angle) {
                         if (text) runs.push_back({{x, y}, std::string(text, length), angle});
                         return 1;
                     });
        return std::exchange(runs, {});
    }
    std::vector<COLORREF> Picture(HGLOBAL block) const {
        sheet.Clear();
        EXPECT_TRUE(TXTDRAWBLOCK(sheet, sheet, 5, 5, block, 0, nullptr));
        return sheet.Pixels();
    }
    SymbolHandle Square() const {
        const QorRect box{0, 0, 6, 6};
        return CREATERECTSYM(sheet, symbols, SYM_RECTANGLE, &box, 0);
    }
    void Save(HGLOBAL block) const {
        const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_WRITE, 2);
        EXPECT_TRUE(TXTWRITEBLOCK(drawing, block));
        CLOSEDRAWING(drawing);
    }
    HGLOBAL Load() const {
        const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_READ, 2);
        GETRECORD(drawing, QOR_RECORD_TEXT_BLOCK);
        const HGLOBAL block = TXTREADBLOCK(drawing, 0, symbols);
        CLOSEDRAWING(drawing);
        return block;
    }
    HGLOBAL BulletedList() const {
        Editing edit = Open(Make("onetwo\n\nend", 12));
        edit(TXM_ADDSYMBOL, 0, 0); // As after a symbol that failed to load.
        const TextBullet bullet{WORD(edit(TXM_ADDSYMBOL, 0, Square())), 3, TXT_BULLET_RIGHT, {}};
        edit(TXM_SETLEFTINDENT, 20);
        edit(TXM_SETBULLET, -1, PackPointer(&bullet));
        edit(TXM_SETCARET, 0, 3);
        edit(WM_CHAR, '\r');
        EXPECT_EQ(edit(TXM_GETSYMBOLUSES, 1), 2);
        QorRect box{};
        edit(TXM_GETBULLETBOX, 1, PackPointer(&box));
        EXPECT_EQ(box.right, 20 - 3);
        return edit.End();
    }

    const bool signedOn = INITLIBRARY(4, 2);
    const Sheet sheet{300, 200};
    const ListContext symbols = CREATELC(0, 0);
    const std::string path = ScratchPath("block.drw");
};

TEST_F(TextBlocks, LinesBreakBeforeWordsOrInsideOnesThatAreTooLong) {
    const struct {
        const char* text;
        int columns;
        const char* lines;
    } cases[] = {{"aaa bbb   ccc", 7, "aaa bbb   |ccc"},
                 {"a bcdefghij k", 4, "a |bcde|fghi|j k"},
                 {"ab c", 0, "a|b |c"},
                 {"a\r\nb\r\r\nc\td\r", 9, "a\nbc d"},
                 {"", 5, ""}};
    for (const auto& [text, columns, lines] : cases) {
        const HGLOBAL block = Make(text, columns);
        EXPECT_EQ(Outline(block), lines);
        EXPECT_EQ(Outline(TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr)), lines);
    }
}

TEST_F(TextBlocks, AlignmentIgnoresTrailingSpaces) {
    EXPECT_EQ(Runs(Make("abc  ", 10, SYM_ALIGN_CENTRE)).at(0).at.x, 35);
    EXPECT_EQ(Runs(Make("abc  ", 10, SYM_ALIGN_RIGHT)).at(0).at.x, 70);
    EXPECT_EQ(Runs(Make("abc def", 2, SYM_ALIGN_RIGHT, TXT_NO_WRAP)).at(0).at.x, -70);
}

TEST_F(TextBlocks, StretchingRewrapsAndSpreadsTheLines) {
    const HGLOBAL block = Make("aa bb cc dd", 2);
    const int step = Runs(block).at(1).at.y;
    const QorRect frame{0, 0, 20, 80}, taller{0, 0, 20, 90}, wider{0, 0, 50, 80}, none{0, 0, -500, 80};
    EXPECT_EQ(Runs(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &taller)).at(3).at.y, 3 * (step + 2));
    EXPECT_EQ(Outline(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &wider)), "aa bb |cc dd");
    EXPECT_EQ(Outline(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &none)), "a|a |b|b |c|c |d|d");
}

TEST_F(TextBlocks, UnstretchingMakesTheMappingPartOfTheBlock) {
    const HGLOBAL block = Make("aa bb", 3);
    const int step = Runs(block).at(1).at.y;
    const QorRect from{0, 0, 100, 100}, to{0, 0, 200, 300};
    const HDC transform = CREATETRANSFORMDC(&from, &to);
    ASSERT_TRUE(TXTUNSTRETCHBLOCK(transform, sheet, block, 0));
    DELETEDC(transform);
    TextBlockStyle style{};
    TXTGETDEFAULTS(block, &style);
    EXPECT_THAT((std::array<int, 3>{style.rightEdge, style.font.width, style.font.height}), ElementsAre(60, 20, 48));
    EXPECT_EQ(Runs(block).at(1).at.y, 3 * step);
}

TEST_F(TextBlocks, LettersFollowACurveAndGoStraightOnBeyondIt) {
    constexpr QorPoint kArch[] = {{20, 150}, {20, 50}, {160, 50}, {160, 150}};
    const HGLOBAL block = Make(std::string(30, 'x'), 5);
    const std::vector<DrawnRun> runs = Runs(TXTBLOCKALONGBEZIER(sheet, sheet, block, 0, kArch, 4, nullptr));
    ASSERT_GT(runs.size(), 10u);
    EXPECT_NEAR(runs.front().angle, 900, 100);
    EXPECT_LT(runs.front().at.x, 20 - 10); // The top of the letters is to the left of a path that runs upwards.
    EXPECT_NEAR(runs.back().angle, 2700, 200);
    EXPECT_GT(runs.back().text.size(), 4u);
    EXPECT_EQ(Runs(TXTBLOCKALONGBEZIER(sheet, sheet, block, 0, kArch, 4, nullptr)), runs);
    EXPECT_EQ(Outline(TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr)), "xxxxx|xxxxx|xxxxx|xxxxx|xxxxx|xxxxx");
}

TEST_F(TextBlocks, AHitTestTellsTheMarginsAndTagsBelongToTheirParagraphs) {
    TextBlockStyle style = TypewriterStyle(8);
    style.leftIndent = 2 * kLetter;
    Editing edit = Open({}, &style);
    edit.Insert("aaaa bbbb\nc"); // "bbbb" wraps to the left indent.
    const int line = int(edit(TXM_GETHEIGHT)) / 3;
    const struct {
        POINT at;
        int paragraph;
        TextHit hit;
    } cases[] = {{{5, -1}, 0, TXH_ABOVE},           {{5, 3 * line + 1}, 1, TXH_BELOW}, {{85, 1}, 0, TXH_RIGHT},
                 {{10, 1}, 0, TXH_BULLET},          {{30, line + 1}, 0, TXH_TEXT},     {{10, line + 1}, 0, TXH_LEFT},
                 {{15, 2 * line + 1}, 1, TXH_RIGHT}};
    for (const auto& [at, paragraph, hit] : cases)
        EXPECT_EQ(edit(TXM_HITTEST, 0, MAKELONG(at.x, at.y)), MAKELONG(hit, paragraph)) << at.x << ", " << at.y;

    EXPECT_EQ(edit(TXM_SETTAG, 2, 5), 0);
    EXPECT_EQ(edit(TXM_GETTAG, 2), 0);
    EXPECT_EQ(edit(TXM_SETTAG, 1, 7), 0);
    EXPECT_EQ(edit(TXM_SETTAG, 1, 9), 7);
    EXPECT_EQ(edit(TXM_GETTAG, -1), 9);
    EXPECT_EQ(edit(TXM_GETTAG, 0), 0);
    TXTFREEBLOCK(edit.End(), symbols);
}

TEST_F(TextBlocks, APrintersLayoutHoldsAtAnyZoomAndTinyTextIsGreyBoxes) {
    const Sheet printer(10, 10, {{{TECHNOLOGY, DT_RASPRINTER}, {LOGPIXELSX, 300}, {LOGPIXELSY, 300}}});
    const HGLOBAL block = Make("MMMM MMMM MM", 9);
    QorRect bounds{};
    TXTFORMATBLOCK(sheet, printer, block, 0, &bounds);
    SetMapMode(sheet, MM_ANISOTROPIC);
    SetWindowExt(sheet, 100, 100);
    for (const int zoom : {20, 50, 130, 300}) {
        sheet.Clear();
        SetViewportExt(sheet, zoom, zoom);
        ASSERT_TRUE(TXTDRAWBLOCK(sheet, printer, 0, 0, block, 0, nullptr));
        const RECT ink = sheet.InkBounds();
        const int slack = 7 * zoom / 100 + 1;
        EXPECT_NEAR(ink.right, 89 * zoom / 100.0, 3) << zoom;
        EXPECT_NEAR(ink.bottom, bounds.bottom * zoom / 100.0, slack) << zoom;
        EXPECT_EQ(sheet.Count(RGB(128, 128, 128)) > ink.Width() * ink.Height() / 2, zoom == 20) << zoom;
    }
}

TEST_F(TextBlocks, BulletsAndEmptyParagraphsSurviveAFileAndACopy) {
    Make("", 1); // The first fonts may leave blocks of their own.
    const std::size_t blocks = GlobalBlockCount();
    const HGLOBAL block = BulletedList();
    EXPECT_EQ(Outline(block), "{12}one\n{12}two\n\nend");
    Save(block);
    const HGLOBAL loaded = Load(), copy = TXTCOPYBLOCK(block, 0, symbols);
    EXPECT_EQ(gfx::LoadTextBlock(loaded).value().symbols.size(), 1u);
    const std::vector<COLORREF> picture = Picture(block);
    EXPECT_LT(sheet.InkBounds().left, 5 + 20);
    TXTFREEBLOCK(block, symbols);
    for (const HGLOBAL other : {loaded, copy}) {
        EXPECT_TRUE(Picture(other) == picture);
        TXTFREEBLOCK(other, symbols);
    }
    DELETELC(symbols);
    EXPECT_EQ(GlobalBlockCount(), blocks);
}

TEST_F(TextBlocks, ADamagedFileFailsOrGivesABlockThatCanBeUsed) {
    Save(BulletedList());
    std::ifstream in(path, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    const std::size_t blocks = GlobalBlockCount();
    int refused = 0;
    // Each byte turned over, and the file cut short at each length.
    for (std::size_t i = 0; i < 2 * whole.size(); ++i) {
        std::string damaged = whole.substr(0, i < whole.size() ? whole.size() : i - whole.size());
        if (i < whole.size()) damaged[i] = char(~damaged[i]);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        const HGLOBAL block = Load();
        refused += !block;
        if (!block) continue;
        Runs(block);
        Editing edit = Open(block);
        edit.Insert("typed");
        TXTFREEBLOCK(edit.End(), symbols);
    }
    EXPECT_GT(refused, 20);
    EXPECT_EQ(GlobalBlockCount(), blocks);
}

TEST_F(TextBlocks, DefaultsReachEveryParagraphAndKillRedundantRuns) {
    Editing edit = Open(Make("abc\ndef", 10));
    const FontSpec large{7, 0, 20, 32};
    edit.Select({0, 1}, {0, 2});
    edit(TXM_SETFONT, 0, PackPointer(&large));
    edit(TXM_SETCOLOR, 0, kRedText);
    edit(TXM_SETSPACEAFTER, 4);
    const HGLOBAL block = edit.End();
    TextBlockStyle style{};
    std::array<BYTE, 256> used{};
    EXPECT_EQ(TXTGETSTYLE(block, &style) & ~TXT_FONT_FACE, TXT_FONT_SIZE | TXT_SPACE_AFTER);
    EXPECT_GT(TXTGETFONTUSAGE(block, used.data()), 0);
    EXPECT_EQ(TXTGETFONTUSAGE(block, used.data()), 0);

    style.leftIndent = style.rightEdge;
    EXPECT_FALSE(TXTSETDEFAULTS(block, TXT_LEFT_INDENT, 0, &style));
    EXPECT_TRUE(TXTSETDEFAULTS(block, gfx::kFontFields | TXT_SPACE_AFTER, TXT_DROP_TEXT_COLORS, &style));
    EXPECT_EQ(Outline(block), "a{0}{0}b{0}{0}c\ndef");
    EXPECT_EQ(TXTGETSTYLE(block, &style), 0u);
    EXPECT_TRUE(TXTREMAPFONTS(block, used.data(), 0));
    TXTGETDEFAULTS(block, &style);
    EXPECT_EQ(style.font.face, 0);
}

TEST_F(TextBlocks, FormattingAListLaysItsTextOutAgain) {
    const HGLOBAL block = Make("aa bb", 10);
    const TextBlockStyle narrow = TypewriterStyle(3);
    TXTSETDEFAULTS(block, TXT_RIGHT_EDGE, 0, &narrow);
    SymbolList list{};
    SymbolSlot& slot = *gfx::FindSlot(APPENDSYM(&list, ALLOCSYM(symbols)));
    slot.type = SYM_TEXT_BLOCK;
    slot.text.block = block.value;
    QorRect bounds{};
    VOIDRECT(&bounds);
    EXPECT_TRUE(FORMATLIST(sheet, &list, nullptr, 0, &bounds, nullptr));
    EXPECT_EQ(Outline(block), "aa |bb");
    EXPECT_NEAR(bounds.right - bounds.left, 30, 1);
    EXPECT_FALSE(FORMATSYM(sheet, Square(), nullptr, 0));
}

TEST_F(TextBlocks, FormattingALabelGivesItAFaceThatThisSystemHas) {
    const int faces = COUNTHOSTVECTORFONTS();
    ASSERT_GT(faces, 1);
    ASSERT_LT(faces, 256);
    const auto label = [&](int face) {
        return CREATELABELSYM(sheet, symbols, 10, 10, "Ab", 2, BYTE(face), 16, 0, 0, 0);
    };
    const auto faceOf = [](SymbolHandle symbol) { return int(gfx::FindSlot(symbol)->label.font); };

    const SymbolHandle known = label(1);
    EXPECT_FALSE(FORMATSYM(sheet, known, nullptr, 0));
    EXPECT_EQ(faceOf(known), 1);
    const std::array<BYTE, 2> map{0, 0};
    EXPECT_TRUE(FORMATSYM(sheet, known, map.data(), 2));
    EXPECT_EQ(faceOf(known), 0);

    for (const BYTE* given : {static_cast<const BYTE*>(nullptr), map.data()}) {
        const SymbolHandle missing = label(faces);
        EXPECT_TRUE(FORMATSYM(sheet, missing, given, given ? 2 : 0));
        EXPECT_EQ(faceOf(missing), 0);
    }
}

TEST_F(TextBlocks, PlacedTextIsSplitAlignedFittedAndHit) {
    EXPECT_EQ(GETLINESIZE("ab\r\ncd", 6), MAKELONG(2, 4));
    EXPECT_EQ(GETLINESIZE("ab\r\r\nc", 4), MAKELONG(2, 4));
    EXPECT_EQ(COUNTTEXTLINES("a\r\r\nb\r\n\0\r\n", 10), 3);

    const FontSpec font = TypewriterStyle(0).font;
    SELECTFONT(sheet, CREATEINDEXFONT(sheet, font.face, -font.height, font.width, 0, 0, 0, 0));
    SetTextAlign(sheet, TA_CENTER);
    EXPECT_TRUE(PLACETEXT(sheet, sheet, 100, 0, "MMMMMM\r\nMM", 8, 2, 10));
    EXPECT_NEAR(sheet.InkBounds().left, 90, 1);
    EXPECT_GT(sheet.InkBounds().top, 16);
    EXPECT_EQ(SELECTCHAR(sheet, 100, 0, "MMMMMM\r\nMM", 10, 103, 25), MAKELONG(9, 1));
    sheet.Clear();
    EXPECT_TRUE(FITTEXT(sheet, 100, 0, "MMMM", 4, 160, 40, 0));
    EXPECT_NEAR(sheet.InkBounds().left, 20, kLetter / 2.0);
    EXPECT_NEAR(sheet.InkBounds().right, 179, kLetter / 2.0);
    EXPECT_TRUE(FITTEXT(sheet, 100, 0, "", 0, 160, 40, 0));

    SetTextAlign(sheet, TA_LEFT);
    SELECTFONT(sheet, CREATEINDEXFONT(sheet, GETFONTINDEX(sheet, "Arial"), -40, 0, 0, 0, 0, 0));
    EXPECT_EQ(SELECTCHAR(sheet, 0, 0, "WWWWWW", 6, LOWORD(GETTEXTEXTENT(sheet, "WWW", 3)), 5), 3u);
}

} // namespace
