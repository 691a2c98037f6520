// Text blocks without a window: layout, drawing, styles and files; and placed text.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/text_support.h"
#include "main/scratch.h"
#include "platform/base/scope_exit.h"
#include "platform/system/memory.h"
#include "platform/windows/messages.h"
#include "support/devices.h"

#include <cstdio>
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
        return Make(text, style, mode);
    }
    HGLOBAL Make(std::string_view text, const TextBlockStyle& style, unsigned mode = 0) const {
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
    /// Those of the font of TypewriterStyle.
    QorTextMetric MetricsOf(BYTE face, int height, int width = 0) const {
        const HFONT font = CREATEINDEXFONT(sheet, face, -height, width, 0, 0, 0, 0);
        const HFONT previous = SELECTFONT(sheet, font);
        QorTextMetric metrics{};
        GETTEXTMETRICS(sheet, &metrics);
        SELECTFONT(sheet, previous);
        DELETEFONT(font);
        return metrics;
    }
    QorTextMetric TypewriterMetrics() const {
        const FontSpec spec = TypewriterStyle(0).font;
        return MetricsOf(spec.face, spec.height, spec.width);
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

TEST_F(TextBlocks, EachAlignmentSharesTheSpareWidthOfEachLine) {
    // "ab cd" from a first-line indent of 20 and a left indent of 5 to a right edge of 55 breaks after "ab ": the first
    // line has 35 units of room for 20 of visible text, 15 to spare, of which centring takes 7 (truncated); the second
    // 50 for 20, 30 to spare. "ab" to a right edge of 25 keeps a letter a line: the first has 5 of room for 10, -5 to
    // spare, of which centring takes -2 (truncated towards 0); the second 20 for 10. Without wrapping, lines lie on
    // the origin: left from 0, right up to 0, and centred about 16383 - 16384 = -1, so that 50 units go from
    // -16384 + (32767 - 50) / 2 = -26.
    struct Case {
        const char* text;
        int rightEdge;
        BYTE alignment;
        unsigned mode;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"ab cd", 55, 0, 0, {20, 5}},
        {"ab cd", 55, SYM_ALIGN_CENTRE, 0, {27, 20}},
        {"ab cd", 55, SYM_ALIGN_RIGHT, 0, {35, 35}},
        {"ab cd", 55, SYM_ALIGN_HORIZONTAL, 0, {27, 20}},
        {"ab", 25, 0, 0, {20, 5}},
        {"ab", 25, SYM_ALIGN_CENTRE, 0, {18, 10}},
        {"ab", 25, SYM_ALIGN_RIGHT, 0, {15, 15}},
        {"ab", 25, SYM_ALIGN_HORIZONTAL, 0, {18, 10}},
        {"ab cd", 55, 0, TXT_NO_WRAP, {0}},
        {"ab cd", 55, SYM_ALIGN_CENTRE, TXT_NO_WRAP, {-26}},
        {"ab cd", 55, SYM_ALIGN_RIGHT, TXT_NO_WRAP, {-50}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.text << " to " << test.rightEdge << ", alignment "
                                        << int(test.alignment) << ", mode " << test.mode);
        TextBlockStyle style = TypewriterStyle(0);
        style.firstIndent = 20;
        style.leftIndent = 5;
        style.rightEdge = std::int16_t(test.rightEdge);
        style.alignment = test.alignment;
        std::vector<int> starts;
        for (const DrawnRun& run : Runs(Make(test.text, style, test.mode))) starts.push_back(run.at.x);
        EXPECT_EQ(starts, test.starts);
    }
}

TEST_F(TextBlocks, SpacingAddsItsShareOfTheWidestLetterAndOfASpace) {
    // Per cent of the widest letter after each letter, and of a space (with that) after each space, half a unit away
    // from 0. Right-aligned without wrapping, "ab cd" ends at 0, so it starts at minus its width: four letters and a
    // space. Vertical letters advance by the font's height instead of their width (drawn here as they lie).
    const QorTextMetric metrics = TypewriterMetrics();
    const int widest = metrics.tmMaxCharWidth, high = metrics.tmHeight;
    const auto share = [](int percent, int of) { return (percent * of + (percent < 0 ? -50 : 50)) / 100; };
    struct Case {
        int letters, spaces;
        unsigned mode;
        int advance;
    };
    const Case cases[] = {
        {0, 0, 0, kLetter},         {150, 0, 0, kLetter},         {25, 0, 0, kLetter},   {-25, 0, 0, kLetter},
        {-50, 0, 0, kLetter},       {0, 50, 0, kLetter},          {150, 50, 0, kLetter}, {0, -35, 0, kLetter},
        {0, 0, TXT_VERTICAL, high}, {25, 50, TXT_VERTICAL, high},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.letters << " % and " << test.spaces << " %, mode " << test.mode);
        TextBlockStyle style = TypewriterStyle(10);
        style.alignment = SYM_ALIGN_RIGHT;
        style.spacing = MAKELONG(std::int16_t(test.letters), std::int16_t(test.spaces));
        const int letter = test.advance + share(test.letters, widest), space = letter + share(test.spaces, letter);
        const DrawnRun run = Runs(Make("ab cd", style, TXT_NO_WRAP | test.mode)).at(0);
        EXPECT_EQ(run.at.x, -(4 * letter + space));
    }
}

TEST_F(TextBlocks, ParagraphsStackByTheSpaceAfterTheOneAboveAndTheirOwnSpaceBefore) {
    // Lines are the font's height apart; a paragraph but the first starts its first line the external leading and
    // the leading lower. The space before the first paragraph and after the last move nothing.
    const QorTextMetric metrics = TypewriterMetrics();
    const int line = metrics.tmHeight, above = metrics.tmExternalLeading + 2;
    Editing edit = Open(Make("a\nb\nc", TypewriterStyle(10)));
    const auto set = [&](int paragraph, UINT message, int value) {
        edit(TXM_SETCARET, paragraph, 0);
        edit(message, value);
    };
    set(0, TXM_SETSPACEBEFORE, 11);
    set(0, TXM_SETSPACEAFTER, 7);
    set(1, TXM_SETSPACEBEFORE, 3);
    set(1, TXM_SETSPACEAFTER, 0);
    set(2, TXM_SETSPACEBEFORE, 5);
    set(2, TXM_SETSPACEAFTER, 13);
    for (const int paragraph : {1, 2}) {
        edit(TXM_SETCARET, paragraph, 0);
        edit(TXM_SETLEADING, 2);
    }
    const HGLOBAL block = TXTFORMATBLOCK(sheet, sheet, edit.End(), 0, nullptr);
    const int second = line + 7 + 3 + above, third = second + line + 0 + 5 + above;
    EXPECT_THAT(Runs(block), ElementsAre(DrawnRun{{0, 0}, "a"}, DrawnRun{{0, second}, "b"}, DrawnRun{{0, third}, "c"}));
}

TEST_F(TextBlocks, ABulletTakesItsPlaceByEachPlacementBit) {
    // From a first-line indent of 5 to a left indent of 40, less a gap of 6 and the bullet's width, a bullet of 6 has
    // 23 units to spare, and centred takes 11 of them; one of 30 has -1. Down the line it stands on the height of the
    // font's capitals, k: its ascent less its internal leading. One of 6 ends k - 6 lower in the middle, half of that
    // at the bottom. One of 30 is taller than the ascent and lowers the first line: at the bottom by all of the
    // excess, in the middle by half of it. In a later paragraph the bullet is lower by the leading of its first line,
    // here 3; the box is given from the block's origin, a line above the second paragraph's. The first paragraph
    // starts at the top whatever its leading.
    const QorTextMetric metrics = TypewriterMetrics();
    const int ascent = metrics.tmAscent, k = ascent - metrics.tmInternalLeading, line = metrics.tmHeight;
    ASSERT_LT(6, k);
    ASSERT_LT(ascent, 30);
    const int half = (30 - ascent) / 2;
    struct Case {
        int size;
        BYTE placement;
        int left, top, textTop;
        int paragraph = 0, leading = 0;
    };
    const Case cases[] = {
        {6, 0, 5, ascent - k, 0},
        {6, TXT_BULLET_CENTRE, 16, ascent - k, 0},
        {6, TXT_BULLET_RIGHT, 28, ascent - k, 0},
        {6, TXT_BULLET_MIDDLE, 5, ascent - k + (k - 6) / 2, 0},
        {6, TXT_BULLET_BOTTOM, 5, ascent - 6, 0},
        {6, TXT_BULLET_CENTRE | TXT_BULLET_RIGHT | TXT_BULLET_MIDDLE | TXT_BULLET_BOTTOM, 16, ascent - k + (k - 6) / 2,
         0},
        {30, TXT_BULLET_RIGHT | TXT_BULLET_BOTTOM, 4, 0, 30 - ascent},
        {30, TXT_BULLET_CENTRE | TXT_BULLET_MIDDLE, 5, ascent + half - k + (k - 30) / 2, half},
        {30, 0, 5, ascent - k, 0},
        {6, TXT_BULLET_MIDDLE, 5, line + ascent + 3 - k + (k - 6) / 2, 0, 1, 3},
        {6, TXT_BULLET_CENTRE, 16, line + ascent + 3 - k, 0, 1, 3},
        {6, TXT_BULLET_MIDDLE, 5, ascent - k + (k - 6) / 2, 0, 0, -2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.size << " high, placed " << int(test.placement) << ", paragraph "
                                        << test.paragraph);
        TextBlockStyle style = TypewriterStyle(10);
        style.firstIndent = 5;
        style.leftIndent = 40;
        Editing edit = Open(Make(test.paragraph ? "x\nab" : "ab", style));
        edit(TXM_SETCARET, test.paragraph, 0);
        edit(TXM_SETLEADING, test.leading);
        const QorRect square{0, 0, std::int16_t(test.size), std::int16_t(test.size)};
        const TextBullet bullet{WORD(edit(TXM_ADDSYMBOL, 0, CREATERECTSYM(sheet, symbols, SYM_RECTANGLE, &square, 0))),
                                6,
                                test.placement,
                                {}};
        edit(TXM_SETBULLET, -1, PackPointer(&bullet));
        QorRect box{};
        edit(TXM_GETBULLETBOX, test.paragraph, PackPointer(&box));
        EXPECT_EQ((std::array<int, 4>{box.left, box.top, box.right, box.bottom}),
                  (std::array<int, 4>{test.left, test.top, test.left + test.size, test.top + test.size}));
        const HGLOBAL block = edit.End();
        if (test.paragraph == 0) EXPECT_EQ(Runs(block).at(0), (DrawnRun{{40, test.textTop}, "ab"}));
        QorRect bounds{};
        TXTFORMATBLOCK(sheet, sheet, block, 0, &bounds);
        EXPECT_EQ(bounds.top, 0) << "the first paragraph starts at the top, whatever its leading";
        TXTFREEBLOCK(block, symbols);
    }
}

TEST_F(TextBlocks, AParagraphsBoundsHoldItsVisibleTextAndTheIndentsOfAnyLineBreak) {
    // From a first-line indent of 20 and a left indent of 8 to a right edge of 55: "ab" alone lies where its
    // alignment puts it; "ab cd" breaks after "ab ", and its bounds reach from the left indent to the right edge.
    const int line = TypewriterMetrics().tmHeight;
    struct Case {
        const char* text;
        BYTE alignment;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"ab", 0, {20, 0, 40, line}},
        {"ab", SYM_ALIGN_CENTRE, {27, 0, 47, line}},
        {"ab  ", SYM_ALIGN_RIGHT, {35, 0, 55, line}},
        {"ab cd", SYM_ALIGN_CENTRE, {8, 0, 55, 2 * line}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.text << ", alignment " << int(test.alignment));
        TextBlockStyle style = TypewriterStyle(0);
        style.firstIndent = 20;
        style.leftIndent = 8;
        style.rightEdge = 55;
        style.alignment = test.alignment;
        QorRect bounds{};
        TXTFORMATBLOCK(sheet, sheet, Make(test.text, style), 0, &bounds);
        EXPECT_EQ((std::array<int, 4>{bounds.left, bounds.top, bounds.right, bounds.bottom}), test.expected);
    }
}

TEST_F(TextBlocks, ANewLayoutKeepsEachLinesAlignmentAndLeadingAndGivesNewLinesTheLastOnes) {
    // "ab cd ef" to 50 holds "ab cd " and "ef"; the second line is made right-aligned with a leading of 4, the first
    // stays left-aligned. Laid out again to 50 the lines keep their records; to 30 the third line takes the second's.
    const int line = TypewriterMetrics().tmHeight;
    struct Case {
        int rightEdge;
        std::vector<DrawnRun> runs;
    };
    const Case cases[] = {
        {50, {{{0, 0}, "ab cd "}, {{30, line + 4}, "ef"}}},
        {30, {{{0, 0}, "ab "}, {{10, line + 4}, "cd "}, {{10, 2 * line + 8}, "ef"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rightEdge);
        const HGLOBAL block = Make("ab cd ef", 5);
        auto stored = gfx::LoadTextBlock(block).value();
        for (gfx::TextRun& run : stored.paragraphs.front().runs)
            if (auto* record = run.As<gfx::LineRecord>()) {
                record->alignment = SYM_ALIGN_RIGHT;
                record->SetLeading(4);
            }
        ASSERT_TRUE(gfx::StoreTextBlock(block, stored));
        TextBlockStyle style = TypewriterStyle(test.rightEdge / kLetter);
        TXTSETDEFAULTS(block, TXT_RIGHT_EDGE, 0, &style);
        TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr);
        EXPECT_EQ(Runs(block), test.runs);
    }
}

TEST_F(TextBlocks, APenOffsetMovesTheTextAfterItAndCountsInItsLine) {
    // "a", then 7 across and 3 down, then "b cd": "b" starts at 10 + 7, and the line reaches 27 at "b", 37 after the
    // space and 57 with "cd", which a right edge of 50 no longer holds. Along a path it moves only along the path,
    // also by a single unit along a Bezier.
    const int line = TypewriterMetrics().tmHeight, a = TypewriterMetrics().tmAscent;
    struct Case {
        int rightEdge;
        bool onPath;
        const char* lines;
        std::vector<DrawnRun> runs;
        POINT offset{7, 3};
        bool bezier = false;
    };
    const Case cases[] = {
        {60, false, "a{15}b cd", {{{0, 0}, "a"}, {{17, 3}, "b cd"}}},
        {50, false, "a{15}b |cd", {{{0, 0}, "a"}, {{17, 3}, "b "}, {{0, line}, "cd"}}},
        {50, true, "a{15}b cd", {{{50, 150 - a}, "a"}, {{67, 150 - a}, "b cd"}}},
        {50, true, "a{15}b cd", {{{50, 150 - a}, "a"}, {{61, 150 - a}, "b cd"}}, {1, 3}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rightEdge);
        const HGLOBAL block = Make("ab cd", TypewriterStyle(test.rightEdge / kLetter));
        auto stored = gfx::LoadTextBlock(block).value();
        std::vector<gfx::TextRun>& runs = stored.paragraphs.front().runs;
        const auto text = std::ranges::find(runs, gfx::RunCode::Text, &gfx::TextRun::code);
        ASSERT_NE(text, runs.end());
        gfx::TextRun first = *text;
        first.As<gfx::TextRunData>()->text = "a";
        text->As<gfx::TextRunData>()->text = "b cd";
        runs.insert(runs.insert(text, {gfx::RunCode::PenOffset, test.offset}), first);
        ASSERT_TRUE(gfx::StoreTextBlock(block, stored));
        const QorPoint path[] = {{50, 150}, {250, 150}}, curve[] = {{50, 150}, {110, 150}, {190, 150}, {250, 150}};
        if (test.onPath)
            TXTBLOCKALONGBEZIER(sheet, sheet, block, 0, test.bezier ? curve : path, test.bezier ? 4 : 2, nullptr);
        else
            TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr);
        EXPECT_EQ(Outline(block), test.lines);
        EXPECT_EQ(Runs(block), test.runs);
    }
}

TEST_F(TextBlocks, AFontWithoutAWidthOrHeightTakesThoseOfTheFontItNames) {
    // The average width of the face at the height, and for no height the face's own height less its internal
    // leading.
    // A raster face is made upright, at its natural width and with no width to match, or it would be replaced.
    QorLogFont raster{};
    std::snprintf(raster.lfFaceName, sizeof raster.lfFaceName, "%s", "System");
    GET_FONT(&raster, nullptr, RASTER_FONTTYPE, 0);
    const BYTE courier = TypewriterStyle(0).font.face, system = BYTE(GETFONTINDEX(sheet, "System"));
    struct Case {
        BYTE face;
        int width, height;
        std::pair<int, int> expected;
    };
    std::vector<Case> cases;
    for (const BYTE face : {courier, system}) {
        const QorTextMetric own = MetricsOf(face, 0);
        const int ownHeight = own.tmHeight - own.tmInternalLeading;
        cases.insert(cases.end(), {
                                      {face, 0, 30, {MetricsOf(face, 30).tmAveCharWidth, 30}},
                                      {face, 7, 30, {7, 30}},
                                      {face, 0, 0, {own.tmAveCharWidth, ownHeight}},
                                      {face, 7, 0, {own.tmAveCharWidth, ownHeight}},
                                  });
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int(test.face) << ": " << test.width << " by " << test.height);
        TextBlockStyle style = TypewriterStyle(10);
        style.font.face = test.face;
        const HGLOBAL block = Make("ab", style);
        style.font.width = std::int16_t(test.width);
        style.font.height = std::int16_t(test.height);
        TXTSETDEFAULTS(block, TXT_FONT_SIZE, 0, &style);
        TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr);
        TXTGETDEFAULTS(block, &style);
        EXPECT_EQ(std::pair(int(style.font.width), int(style.font.height)), test.expected);
    }
}

TEST_F(TextBlocks, ADraftIgnoresIndentsSpacesAndLeadingAndWrapsOnlyAtItsWidth) {
    // In the system font, from 0, lines one font height apart, whatever the paragraphs' own measures.
    const HFONT previous = SELECTFONT(sheet, HFONT(GetStockObject(SYSTEM_FONT)));
    QorTextMetric metrics{};
    GETTEXTMETRICS(sheet, &metrics);
    SELECTFONT(sheet, previous);
    TextBlockStyle style = TypewriterStyle(0);
    style.firstIndent = 20;
    style.leftIndent = 8;
    style.rightEdge = 30;
    style.spaceBefore = 5;
    style.spaceAfter = 7;
    style.leading = 3;
    const HGLOBAL block = TXTFORMATBLOCK(sheet, sheet, Make("ab cd\nef", style), TXT_WINDOW_WIDTH, nullptr);
    EXPECT_EQ(Outline(block), "ab cd\nef");
    EXPECT_THAT(Runs(block), ElementsAre(DrawnRun{{0, 0}, "ab cd"}, DrawnRun{{0, metrics.tmHeight}, "ef"}));
}

TEST_F(TextBlocks, AFrameThatGrowsOrShrinksGivesOrTakesRoomAndLeading) {
    // Four lines of "aa bb cc dd" two letters wide share 10 units more height as 2 each, and 10 less as -2 each
    // (truncated towards 0). Vertical text grows along the line with the frame's height. A right edge stops at the
    // larger of the two indents, here the first line's 30, which leaves the later lines 20 units from 10.
    TextBlockStyle indented = TypewriterStyle(8);
    indented.firstIndent = 30;
    indented.leftIndent = 10;
    struct Case {
        HGLOBAL block;
        unsigned mode;
        QorRect to;
        const char* lines;
        int step;
    };
    const int step = Runs(Make("aa bb cc dd", 2)).at(1).at.y;
    const Case cases[] = {
        {Make("aa bb cc dd", 2), 0, {0, 0, 20, 90}, "aa |bb |cc |dd", step + 2},
        {Make("aa bb cc dd", 2), 0, {0, 0, 20, 70}, "aa |bb |cc |dd", step - 2},
        {Make("aa bb cc dd", 2), 0, {0, 0, 50, 80}, "aa bb |cc dd", 0},
        {Make("aa bb cc dd", 2, 0, TXT_VERTICAL), TXT_VERTICAL, {0, 0, 20, 110}, "aa |bb |cc |dd", 0},
        {Make("aa bb cc", indented), 0, {0, 0, -500, 80}, "a|a |bb |cc", step},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.to.right << " by " << test.to.bottom << ", mode " << test.mode);
        const QorRect from{0, 0, 20, 80};
        const HGLOBAL block = TXTSTRETCHBOUNDS(sheet, sheet, test.block, test.mode, &from, &test.to);
        EXPECT_EQ(Outline(block), test.lines);
        if (test.step != 0) EXPECT_EQ(Runs(block).at(3).at.y, 3 * test.step);
    }
}

TEST_F(TextBlocks, StretchingRewrapsAndSpreadsTheLines) {
    const HGLOBAL block = Make("aa bb cc dd", 2);
    const int step = Runs(block).at(1).at.y;
    const QorRect frame{0, 0, 20, 80}, taller{0, 0, 20, 90}, wider{0, 0, 50, 80}, none{0, 0, -500, 80};
    EXPECT_EQ(Runs(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &taller)).at(3).at.y, 3 * (step + 2));
    EXPECT_EQ(Outline(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &wider)), "aa bb |cc dd");
    EXPECT_EQ(Outline(TXTSTRETCHBOUNDS(sheet, sheet, block, 0, &frame, &none)), "a|a |b|b |c|c |d|d");

    // Running downwards, a frame's height is the lines' room and its width their leading.
    struct Vertical {
        const QorRect* to;
        int rightEdge;
    };
    for (const Vertical& test : {Vertical{&taller, 2 * kLetter + 10}, {&wider, 2 * kLetter}}) {
        SCOPED_TRACE(test.rightEdge);
        TextBlockStyle style{};
        TXTGETDEFAULTS(TXTSTRETCHBOUNDS(sheet, sheet, Make("aa bb cc dd", 2), TXT_VERTICAL, &frame, test.to), &style);
        EXPECT_EQ(style.rightEdge, test.rightEdge);
    }

    // Narrowed past its indents, the right edge stops at the larger of the two, whichever it is.
    for (const auto& [first, left] : {std::pair{7, 13}, {13, 7}}) {
        SCOPED_TRACE(testing::Message() << "first-line indent " << first << ", left indent " << left);
        TextBlockStyle style = TypewriterStyle(2);
        style.firstIndent = std::int16_t(first);
        style.leftIndent = std::int16_t(left);
        const HGLOBAL narrowed = TXTSTRETCHBOUNDS(sheet, sheet, Make("aa", style), 0, &frame, &none);
        TXTGETDEFAULTS(narrowed, &style);
        EXPECT_EQ(style.rightEdge, 13);
    }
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

    // A line takes the height and ascent of its first font, and those of a later one only when it is taller, through
    // the mapping: 10 by 16 becomes 20 by 48, 5 by 8 becomes 10 by 24. Courier New and Arial 7 by 12 become as high,
    // and Arial has the larger ascent.
    const BYTE face = TypewriterStyle(0).font.face, arialFace = BYTE(GETFONTINDEX({}, "Arial"));
    const FontSpec small{face, 0, 5, 8}, tall{face, 0, 10, 16}, courier{face, 0, 7, 12}, arial{arialFace, 0, 7, 12};
    const auto mapped = [&](const FontSpec& font) { return MetricsOf(font.face, 3 * font.height, 2 * font.width); };
    ASSERT_EQ(mapped(courier).tmHeight, mapped(arial).tmHeight);
    ASSERT_LT(mapped(courier).tmAscent, mapped(arial).tmAscent);
    struct Mixed {
        FontSpec first, second, taken;
    };
    for (const Mixed& test : {Mixed{tall, small, tall}, {small, tall, tall}, {courier, arial, courier}}) {
        SCOPED_TRACE(testing::Message() << int(test.first.face) << " " << test.first.height << " then "
                                        << int(test.second.face) << " " << test.second.height);
        TextBlockStyle mixed = TypewriterStyle(10);
        mixed.font = test.first;
        Editing edit = Open(Make("ab", mixed));
        edit.Select({0, 1}, {0, 2});
        edit(TXM_SETFONT, 0, PackPointer(&test.second));
        const HGLOBAL stretched = edit.End();
        const HDC again = CREATETRANSFORMDC(&from, &to);
        ASSERT_TRUE(TXTUNSTRETCHBLOCK(again, sheet, stretched, 0));
        DELETEDC(again);
        const gfx::LineRecord line = gfx::LoadTextBlock(stretched).value().paragraphs.front().firstLine;
        EXPECT_EQ(std::pair(int(line.height), int(line.ascent)),
                  std::pair(int(mapped(test.taken).tmHeight), int(mapped(test.taken).tmAscent)));
        // Laid out again, the line's space above is the external leading of the first font that reaches its height.
        TXTFORMATBLOCK(sheet, sheet, stretched, 0, nullptr);
        const gfx::LineRecord laid = gfx::LoadTextBlock(stretched).value().paragraphs.front().firstLine;
        EXPECT_EQ(laid.spaceAbove, mapped(test.taken).tmExternalLeading);
    }
    ASSERT_NE(mapped(courier).tmExternalLeading, mapped(arial).tmExternalLeading);

    // Without a block, or a device context to map it through, nothing is done.
    const HGLOBAL kept = Make("aa bb", 3);
    const HDC mapping = CREATETRANSFORMDC(&from, &to);
    EXPECT_FALSE(TXTUNSTRETCHBLOCK(mapping, sheet, {}, 0));
    DELETEDC(mapping);
    EXPECT_FALSE(TXTUNSTRETCHBLOCK({}, sheet, kept, 0));
    TXTGETDEFAULTS(kept, &style);
    EXPECT_EQ(style.rightEdge, 30);

    // Shrunk to a tenth, the font of 10 by 16 would be 1 by 2 or less, and takes the smallest, 3 by 5.
    const HGLOBAL shrunk = Make("aa bb", 3);
    const QorRect tenth{0, 0, 10, 10};
    const HDC shrink = CREATETRANSFORMDC(&from, &tenth);
    ASSERT_TRUE(TXTUNSTRETCHBLOCK(shrink, sheet, shrunk, 0));
    DELETEDC(shrink);
    TXTGETDEFAULTS(shrunk, &style);
    EXPECT_THAT((std::array<int, 3>{style.rightEdge, style.font.width, style.font.height}), ElementsAre(3, 3, 5));
}

TEST_F(TextBlocks, UnstretchingTakesEachMeasureOfAParagraphAlongItsOwnAxis) {
    // Twice as wide and three times as high: indents and the right edge are widths, the spaces before and after
    // heights; a paragraph's origin and its bounds are points, and so are the block's bounds made of them.
    TextBlockStyle style = TypewriterStyle(4);
    style.firstIndent = 10;
    style.leftIndent = 5;
    style.spaceBefore = 4;
    style.spaceAfter = 6;
    const HGLOBAL block = Make("ab\ncd", style);
    const gfx::TextBlock before = gfx::LoadTextBlock(block).value();
    QorRect was{};
    ASSERT_TRUE(TXTGETBOUNDS(block, 0, &was));
    const QorRect from{0, 0, 100, 100}, to{0, 0, 200, 300};
    const HDC transform = CREATETRANSFORMDC(&from, &to);
    ASSERT_TRUE(TXTUNSTRETCHBLOCK(transform, sheet, block, 0));
    DELETEDC(transform);
    const gfx::TextBlock after = gfx::LoadTextBlock(block).value();
    ASSERT_EQ(after.paragraphs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const gfx::TextParagraph &old = before.paragraphs[i], &now = after.paragraphs[i];
        EXPECT_EQ(now.format, (gfx::ParagraphFormat{10, 80, 20, 12, 18}));
        EXPECT_EQ(now.origin, (POINT{2 * old.origin.x, 3 * old.origin.y}));
        EXPECT_EQ(now.bounds, (platform::RECT{2 * old.bounds.left, 3 * old.bounds.top, 2 * old.bounds.right,
                                              3 * old.bounds.bottom}));
    }
    ASSERT_GT(before.paragraphs[1].origin.y, 0);
    QorRect now{};
    ASSERT_TRUE(TXTGETBOUNDS(block, 0, &now));
    EXPECT_EQ((std::array<int, 4>{now.left, now.top, now.right, now.bottom}),
              (std::array<int, 4>{2 * was.left, 3 * was.top, 2 * was.right, 3 * was.bottom}));
}

TEST_F(TextBlocks, UnstretchingThroughAContextTurnedAQuarterTakesItsAxesTheOtherWayRound) {
    // Twice as wide and three times as high; turned by a quarter, three times as wide and twice as high. The runs of
    // "aa " from a first-line indent of 10 and "bb" a line lower move with the scales. From 100 by 50 to 200 by 300,
    // twice as wide and six times as high, turned by a quarter six times as wide and twice as high: the window's
    // extents are exchanged as well as the viewport's.
    const int step = TypewriterMetrics().tmHeight;
    struct Case {
        int rotation;
        std::int16_t fromHeight;
        std::array<int, 3> expected;
        POINT first, second;
    };
    for (const Case& test : {Case{0, 100, {60, 20, 48}, {20, 0}, {0, 3 * step}},
                             {900, 100, {90, 30, 32}, {30, 0}, {0, 2 * step}},
                             {1800, 100, {60, 20, 48}, {20, 0}, {0, 3 * step}},
                             {2700, 100, {90, 30, 32}, {30, 0}, {0, 2 * step}},
                             {0, 50, {60, 20, 96}, {20, 0}, {0, 6 * step}},
                             {900, 50, {180, 60, 32}, {60, 0}, {0, 2 * step}}}) {
        SCOPED_TRACE(testing::Message() << test.rotation << " " << test.fromHeight);
        TextBlockStyle indented = TypewriterStyle(3);
        indented.firstIndent = 10;
        const HGLOBAL block = Make("aa bb", indented);
        const QorRect from{0, 0, 100, test.fromHeight}, to{0, 0, 200, 300};
        const HDC transform = CREATETRANSFORMDC(&from, &to);
        SETROTATIONANGLE(transform, test.rotation);
        ASSERT_TRUE(TXTUNSTRETCHBLOCK(transform, sheet, block, 0));
        EXPECT_EQ(GETROTATIONANGLE(transform), test.rotation);
        DELETEDC(transform);
        TextBlockStyle style{};
        TXTGETDEFAULTS(block, &style);
        EXPECT_EQ((std::array<int, 3>{style.rightEdge, style.font.width, style.font.height}), test.expected);
        EXPECT_THAT(Runs(block), ElementsAre(DrawnRun{test.first, "aa "}, DrawnRun{test.second, "bb"}));
    }
}

TEST_F(TextBlocks, UnstretchingCarriesABulletsBoxGapAndSymbolThroughTheMapping) {
    // Twice as wide and three times as high: the gap is a width, the box two corners.
    const HGLOBAL block = BulletedList();
    const auto bulletOf = [](HGLOBAL from) {
        const gfx::TextBlock stored = gfx::LoadTextBlock(from).value();
        for (const gfx::TextRun& run : stored.paragraphs.front().runs)
            if (const auto* bullet = run.As<gfx::EmbeddedSymbol>()) return *bullet;
        return gfx::EmbeddedSymbol{};
    };
    const auto boundsOf = [](SymbolHandle symbol) {
        QorRect bounds{};
        GETSYMBOLBOUNDS(symbol, &bounds);
        return std::array<int, 4>{bounds.left, bounds.top, bounds.right, bounds.bottom};
    };
    const gfx::EmbeddedSymbol before = bulletOf(block);
    const SymbolHandle symbol = gfx::LoadTextBlock(block).value().symbols.at(before.index);
    const std::array<int, 4> was = boundsOf(symbol);
    const QorRect from{0, 0, 100, 100}, to{0, 0, 200, 300};
    const HDC transform = CREATETRANSFORMDC(&from, &to);
    ASSERT_TRUE(TXTUNSTRETCHBLOCK(transform, sheet, block, 0));
    DELETEDC(transform);
    const gfx::EmbeddedSymbol after = bulletOf(block);
    EXPECT_EQ(after.gap, 2 * before.gap);
    EXPECT_EQ(after.box, (RECT{2 * before.box.left, 3 * before.box.top, 2 * before.box.right, 3 * before.box.bottom}));
    EXPECT_EQ(boundsOf(symbol), (std::array<int, 4>{2 * was[0], 3 * was[1], 2 * was[2], 3 * was[3]}));
    TXTFREEBLOCK(block, symbols);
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
    // Without points, or with none of them, there is no path, and the block stays as it was.
    EXPECT_EQ(Runs(TXTBLOCKALONGBEZIER(sheet, sheet, block, 0, nullptr, 4, nullptr)), runs);
    EXPECT_EQ(Runs(TXTBLOCKALONGBEZIER(sheet, sheet, block, 0, kArch, 0, nullptr)), runs);
    EXPECT_EQ(Outline(TXTFORMATBLOCK(sheet, sheet, block, 0, nullptr)), "xxxxx|xxxxx|xxxxx|xxxxx|xxxxx|xxxxx");
}

TEST_F(TextBlocks, TextAlongAStraightPathStandsOnItWhicheverWayItRuns) {
    // The tops of the letters lie the font's ascent away to the left of the way the path runs. Each paragraph starts
    // again at the path's first point, lower by the first line's space above and height, the space after the one
    // before and its own space before.
    // The bounds hold the boxes of both, 50 and 20 units long and h high, turned about their first corner.
    const QorTextMetric metrics = TypewriterMetrics();
    const int a = metrics.tmAscent, h = metrics.tmHeight, below = metrics.tmExternalLeading + h + 7 + 3;
    struct Case {
        QorPoint to;
        int angle;
        POINT first;
        std::array<int, 4> bounds;
    };
    const Case cases[] = {
        {{250, 150}, 0, {50, 150 - a}, {50, 150 - a, 100, 150 - a + below + h}},
        {{50, 20}, 900, {50 - a, 150}, {50 - a, 100, 50 - a + h, 150 + below}},
        {{10, 150}, 1800, {50, 150 + a}, {0, 150 + a - h, 50, 150 + a + below}},
        {{50, 190}, 2700, {50 + a, 150}, {50 + a - h, 150, 50 + a, std::max(200, 150 + below + 20)}},
    };
    // A Bezier whose points lie on one straight line is the same path.
    for (const Case& test : cases)
        for (const bool bezier : {false, true}) {
            SCOPED_TRACE(testing::Message() << test.angle << (bezier ? " by a Bezier" : ""));
            TextBlockStyle style = TypewriterStyle(20);
            style.spaceBefore = 3;
            style.spaceAfter = 7;
            const auto along = [&](int third) {
                return QorPoint{std::int16_t(50 + (test.to.x - 50) * third / 3),
                                std::int16_t(150 + (test.to.y - 150) * third / 3)};
            };
            const QorPoint line[] = {{50, 150}, test.to}, curve[] = {{50, 150}, along(1), along(2), test.to};
            QorRect bounds{};
            const HGLOBAL block = TXTBLOCKALONGBEZIER(sheet, sheet, Make("ab cd\nef", style), 0, bezier ? curve : line,
                                                      bezier ? 4 : 2, &bounds);
            EXPECT_THAT(Runs(block), ElementsAre(DrawnRun{test.first, "ab cd", test.angle},
                                                 DrawnRun{test.first + POINT{0, below}, "ef", test.angle}));
            EXPECT_EQ((std::array<int, 4>{bounds.left, bounds.top, bounds.right, bounds.bottom}), test.bounds);
        }

    // A single point gives no way: the text goes straight on from it at the angle a layout starts with, none.
    TextBlockStyle style = TypewriterStyle(20);
    style.spaceBefore = 3;
    style.spaceAfter = 7;
    const QorPoint point[] = {{50, 150}};
    const HGLOBAL block = TXTBLOCKALONGBEZIER(sheet, sheet, Make("ab cd\nef", style), 0, point, 1, nullptr);
    EXPECT_THAT(Runs(block),
                ElementsAre(DrawnRun{{50, 150 - a}, "ab cd", 0}, DrawnRun{{50, 150 - a + below}, "ef", 0}));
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

TEST_F(TextBlocks, ALayoutThroughAContextThatIsGoneLeavesTheBlockAndTheBoundsAsTheyWere) {
    // "ab cd" wrapped at 3 columns; laid out through a context that is gone, or measured through one, it keeps its
    // lines, and the caller's bounds keep what was in them.
    const HDC gone = CreateCompatibleDC();
    ASSERT_TRUE(DeleteDC(gone));
    const HGLOBAL block = Make("ab cd", 3);
    ASSERT_EQ(Outline(block), "ab |cd");
    const std::vector<DrawnRun> runs = Runs(block);
    for (const auto& [dc, format] : {std::pair<HDC, HDC>{gone, HDC()}, {gone, sheet}, {sheet, gone}}) {
        SCOPED_TRACE(testing::Message() << (dc == gone ? "context gone" : "format gone"));
        QorRect bounds{-7, -7, -7, -7};
        EXPECT_EQ(TXTFORMATBLOCK(dc, format, block, 0, &bounds), block);
        EXPECT_EQ((std::array<int, 4>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
                  (std::array<int, 4>{-7, -7, -7, -7}));
        EXPECT_EQ(Outline(block), "ab |cd");
        EXPECT_EQ(Runs(block), runs);
    }
    TXTFREEBLOCK(block, symbols);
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

    // A group is laid out through its members, and only when one of them is.
    const auto group = [&](std::initializer_list<SymbolHandle> members) {
        SymbolList inner{};
        for (const SymbolHandle member : members) APPENDSYM(&inner, member);
        return CREATECOMPOSITESYM(sheet, symbols, SYM_COMPOSITE, 0, &inner);
    };
    EXPECT_FALSE(FORMATSYM(sheet, group({Square(), Square()}), nullptr, 0));
    const HGLOBAL grouped = Make("cc dd", 10);
    TXTSETDEFAULTS(grouped, TXT_RIGHT_EDGE, 0, &narrow);
    const SymbolHandle text = ALLOCSYM(symbols);
    SymbolSlot& member = *gfx::FindSlot(text);
    member.type = SYM_TEXT_BLOCK;
    member.text.block = grouped.value;
    SETSYMBOLBOUNDS(text, sheet);
    EXPECT_TRUE(FORMATSYM(sheet, group({Square(), text}), nullptr, 0));
    EXPECT_EQ(Outline(grouped), "cc |dd");
}

TEST_F(TextBlocks, AFontWaitingAtTheCaretRaisesTheLineThatHoldsIt) {
    // "aa |bb |cc" with a font twice as high set at the caret and nothing selected: the line of the caret, from its
    // first character to the end of the last line, takes the tall font's height and ascent, and those below move down.
    const BYTE face = TypewriterStyle(0).font.face;
    const FontSpec tall{face, 0, 20, 32};
    const QorTextMetric low = TypewriterMetrics(), high = MetricsOf(face, 32, 20);
    const int h = low.tmHeight, H = high.tmHeight, lift = high.tmAscent - low.tmAscent;
    struct Case {
        int caret;
        std::array<int, 3> tops;
    };
    for (const Case& test : {Case{0, {lift, H, H + h}}, {4, {0, h + lift, h + H}}, {8, {0, h, 2 * h + lift}}}) {
        SCOPED_TRACE(test.caret);
        Editing edit = Open(Make("aa bb cc", 3));
        edit(TXM_SETCARET, 0, test.caret);
        edit(TXM_SETFONT, 0, PackPointer(&tall));
        edit(TXM_APPLYPENDING);
        // Between characters of the old font, the waiting one is the caret's.
        FontSpec atCaret{};
        edit(TXM_GETFONT, 0, PackPointer(&atCaret));
        EXPECT_EQ(atCaret, tall);
        const HGLOBAL block = edit.End();
        EXPECT_EQ(Outline(block), "aa |bb |cc");
        std::array<int, 3> tops{};
        const std::vector<DrawnRun> runs = Runs(block);
        ASSERT_EQ(runs.size(), 3U);
        for (std::size_t line = 0; line < 3; ++line) tops[line] = runs[line].at.y;
        EXPECT_EQ(tops, test.tops);
    }

    // A paragraph that ends in text keeps no font waiting: "aa |bb" with "bb" twice as high leaves the first line at
    // the old font's height, and "bb" at the top of its own line.
    const FontSpec taller{face, 0, kLetter, 32};
    const QorTextMetric highest = MetricsOf(face, 32, kLetter);
    ASSERT_NE(highest.tmHeight, h);
    Editing edit = Open(Make("aa bb", 3));
    edit.Select({0, 3}, {0, 5});
    edit(TXM_SETFONT, 0, PackPointer(&taller));
    const HGLOBAL block = TXTFORMATBLOCK(sheet, sheet, edit.End(), 0, nullptr);
    EXPECT_EQ(Outline(block), "aa |{1}bb");
    EXPECT_THAT(Runs(block), ElementsAre(DrawnRun{{0, 0}, "aa "}, DrawnRun{{0, h}, "bb"}));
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

TEST_F(TextBlocks, ALabelTakesTheFaceThatTheMapGivesAndNoneBeyondIt) {
    // A face that this system has and that the map keeps, or that no map is given for, stays; another takes its
    // entry of the map, or the first face beyond the map's end or without a map.
    const int faces = COUNTHOSTVECTORFONTS();
    ASSERT_GT(faces, 3);
    std::vector<BYTE> beyond(faces + 1, 0);
    beyond[faces] = 2;
    struct Case {
        int face;
        std::vector<BYTE> map;
        bool inverted, formatted;
        int after;
    };
    const Case cases[] = {
        {1, {}, false, false, 1}, {1, {0, 1}, false, false, 1}, {1, {3, 2, 0}, false, true, 2},
        {1, {1}, false, true, 0}, {faces, {}, false, true, 0},  {faces, beyond, false, true, 2},
        {1, {}, true, true, 1},   {1, {0, 1}, true, true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "face " << test.face << ", map of " << test.map.size()
                                        << (test.inverted ? ", inverted" : ""));
        const SymbolHandle label = CREATELABELSYM(sheet, symbols, 10, 10, "Ab", 2, BYTE(test.face), 16, 0, 0, 0);
        SymbolSlot& slot = *gfx::FindSlot(label);
        if (test.inverted) slot.bounds = {40, 40, 10, 10};
        EXPECT_EQ(FORMATSYM(sheet, label, test.map.empty() ? nullptr : test.map.data(), int(test.map.size())) != 0,
                  test.formatted);
        EXPECT_EQ(int(slot.label.font), test.after);
    }
}

TEST_F(TextBlocks, ATextBlockSymbolThatDoesNotWrapIsFittedToItsFrameAndOneThatWrapsIsNot) {
    // Laid out again, a block that wraps takes its own bounds; one aligned about its origin keeps its length and takes
    // its new height, as a label does.
    for (const unsigned flags : {0u, unsigned(TXT_NO_WRAP)}) {
        SCOPED_TRACE(flags);
        const SymbolHandle symbol = ALLOCSYM(symbols);
        SymbolSlot& slot = *gfx::FindSlot(symbol);
        slot.type = SYM_TEXT_BLOCK;
        slot.origin = {60, 60};
        slot.text.block = Make("ab cd", 3, 0, flags).value;
        slot.text.drawFlags = std::uint16_t(flags);
        SETSYMBOLBOUNDS(symbol, sheet);
        ASSERT_TRUE(FORMATSYM(sheet, symbol, nullptr, 0));
        const SlotRect natural = slot.bounds;
        slot.bounds = {natural.left, std::int16_t(natural.top - 20), std::int16_t(natural.right + 40), natural.bottom};
        ASSERT_TRUE(FORMATSYM(sheet, symbol, nullptr, 0));
        const SlotRect expected =
            flags ? SlotRect{natural.left, natural.top, std::int16_t(natural.right + 40), natural.bottom} : natural;
        const SlotRect bounds = slot.bounds; // The slot is packed.
        for (const std::int16_t SlotRect::*edge :
             {&SlotRect::left, &SlotRect::top, &SlotRect::right, &SlotRect::bottom})
            EXPECT_NEAR(bounds.*edge, expected.*edge, 1);
    }
}

TEST_F(TextBlocks, AFormattedLabelKeepsItsLengthAndTakesTheHeightOfItsNewFont) {
    // A label whose face is missing takes face 0, and is then fitted to a frame that keeps the old extent along the
    // text and takes the new one across it: across is down the page for upright text, and along it when turned a
    // quarter. A label turned by any other angle, or any label once text is to match its height, is fitted to its old
    // frame whole, which is unlike its new bounds both across and along.
    const QorRect old{10, 20, 130, 50};
    struct Case {
        int angle;
        bool matchHeight, keepsFrame;
    };
    for (const Case& test : {Case{0, false, false},
                             {900, false, false},
                             {1800, false, false},
                             {2700, false, false},
                             {450, false, true},
                             {1350, false, true},
                             {0, true, true},
                             {900, true, true}}) {
        SCOPED_TRACE(testing::Message() << test.angle << (test.matchHeight ? ", matching height" : ""));
        const ScopedValue match(gfx::gSettings.matchTextHeight, test.matchHeight);
        const auto label = [&](int face) {
            const SymbolHandle symbol = CREATELABELSYM(sheet, symbols, 60, 60, "Ab", 2, BYTE(face), 16, 0, 0, 0);
            gfx::FindSlot(symbol)->angle = std::int16_t(test.angle);
            SETSYMBOLBOUNDS(symbol, sheet);
            return symbol;
        };
        QorRect natural{}, formatted{};
        GETSYMBOLBOUNDS(label(0), &natural);
        const SymbolHandle missing = label(COUNTHOSTVECTORFONTS());
        gfx::FindSlot(missing)->bounds = {old.left, old.top, old.right, old.bottom};
        ASSERT_TRUE(FORMATSYM(sheet, missing, nullptr, 0));
        GETSYMBOLBOUNDS(missing, &formatted);
        // A turned label cannot fill every frame, so one that keeps its frame is held against a label of face 0
        // fitted to it.
        QorRect expected = test.angle % 1800 == 0 ? QorRect{old.left, natural.top, old.right, natural.bottom}
                                                  : QorRect{natural.left, old.top, natural.right, old.bottom};
        if (test.keepsFrame) {
            const SymbolHandle fitted = label(0);
            STRETCHSYMBOLTOFIT(sheet, fitted, &old);
            GETSYMBOLBOUNDS(fitted, &expected);
        }
        // A half turn's stretch may round an edge a unit off.
        for (const std::int16_t QorRect::*edge : {&QorRect::left, &QorRect::top, &QorRect::right, &QorRect::bottom})
            EXPECT_NEAR(formatted.*edge, expected.*edge, 1);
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
