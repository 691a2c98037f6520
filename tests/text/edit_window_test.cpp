// The edit window on its own, under a real keyboard and mouse.
#include "platform/base/rect.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/util/messages.h"
#include "support/driver.h"
#include "support/record_bytes.h"
#include "text/edit/rich_text.h"
#include "text/format/text_format_request.h"
#include "text_fixture.h"

using namespace platform;

namespace luma {
namespace {

// Drives one edit window inside a parent window with keys, mouse and time from the driver, then
// checks text, caret, selection and pixels. Run is the program under the driver: it sets up the
// window system, creates the parent and pumps messages. A test calls Open to lay out a text and
// open the window on it, acts through app, and reads the editor in text, what the parent recorded
// in refusals and endKeys, or a comparison with a full repaint. Open has to come before keys and
// clicks, as it sets both text and window.
constexpr TextLayoutWord kScrolling{TextLayout::Left, TextLayout::Top, TextLayout::Scrollable};

class EditWindowTest : public testing::Test {
protected:
    // The size is given in pixels at 96 to the inch, while the layout works at 320: the default
    // 150 by 90 becomes 500 by 300 units. The editor is made first because the window is opened on
    // it.
    void Open(std::string_view initial, SIZE pixels = {150, 90}, TextLayoutWord layout = kScrolling) {
        text = host.Text(initial, MulDiv(pixels.cx, 320, 96), MulDiv(pixels.cy, 320, 96), layout);
        app.Run([&] { window = OpenRichTextWindow(*text, RectAt({200, 100}, pixels), RGB(255, 240, 200), parent, 1); });
    }

    /// In the window's pixels: the middle of a line, at the left edge of a cell.
    POINT At(int position) const {
        const RichTextLine& line = text->lines[LineOfPosition(*text, position)];
        const int x = XOfColumn(*text, LineOfPosition(*text, position), position - line.first);
        return {MulDiv(x, 96, 320), MulDiv(line.top + line.height / 2, 96, 320)};
    }

    // Paragraph ends do not show in the result: a selection of "two", a paragraph end and "th"
    // reads "twoth".
    std::string Selected() const { return ToUtf8(GetRichTextChars(text->cells.Range(text->selection))); }

    void Press(std::initializer_list<const char*> keys) {
        for (const char* key : keys) app.Press(key);
    }

    // The engine and the window class are set up before the parent exists, so that Open can create
    // its window as soon as there is a parent for it.
    int Run() {
        InitWindowSystem();
        InitRichTextEngine(MapToChartUnits);
        RegisterRichTextClass();
        RegisterClass({.name = "Parent",
                       .proc =
                           [this](const MSG& message) {
                               // Adds 1 for a refusal and 0 for other messages; both notifications
                               // still go on to DefWindowProc.
                               refusals += message.message == RTN_REFUSED;
                               if (message.message == RTN_ENDKEY) endKeys.push_back(int(message.wParam));
                               return DefWindowProc(message);
                           },
                       .background = GetStockObject(WHITE_BRUSH)});
        parent = CreateWindow(
            {.className = "Parent", .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, .width = 600, .height = 400});
        // GetMessage returns false on WM_QUIT, which ends the program. TranslateMessage makes
        // characters out of key presses; without it typing would insert nothing.
        for (MSG message; GetMessage(message);) {
            TranslateMessage(message);
            DispatchMessage(message);
        }
        return 0;
    }

    HWND parent, window;
    int refusals = 0;
    std::vector<int> endKeys;
    // Declared after the fields that the parent's window procedure writes, so they outlive the
    // driver. The text comes last and is destroyed first, before the host whose device context and
    // fonts it uses.
    test::Driver app{[this] { return Run(); }};
    TextHost host;
    std::unique_ptr<RichTextEditor> text;
};

// In a centred text an edit also shifts lines and cells that it did not change, so pixels left
// behind would show in the comparison after each key.
TEST_F(EditWindowTest, TypingAndDeletingRepaintJustWhatAFullRepaintShows) {
    Open("", {150, 90}, AlignmentFromIndex(4) | TextLayout::Scrollable);
    app.Type("The quick brown fox jumps over the lazy dog, é");
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
    Press({"Ctrl+Home", "Ctrl+Right"});
    // The caret stands before "quick". Six Dels remove it with its space, Enter and Backspace
    // split and rejoin the line, and the last two keys delete the rest.
    for (const char* key : {"Del", "Del", "Del", "Del", "Del", "Del", "Enter", "Backspace", "Ctrl+Shift+End", "Del"}) {
        app.Press(key);
        EXPECT_TRUE(app.MatchesFullRepaint(parent)) << key;
    }
    EXPECT_EQ(TextIn(*text), "The ");
}

TEST_F(EditWindowTest, KeysMoveAndSelect) {
    Open("one  two\rthree");
    // Ctrl+Right passes both blanks and stops at the "t" of "two", position 5.
    Press({"Right", "Ctrl+Right"});
    EXPECT_EQ(text->caret.position, 5);
    Press({"Shift+End"});
    EXPECT_EQ(Selected(), "two");
    // The first Down reaches the last line and the second the end of the text, 14. Three steps
    // back and one forward leave 12 to 14 selected.
    Press({"Down", "Down", "Shift+Left", "Shift+Left", "Shift+Left", "Shift+Right"});
    EXPECT_EQ(Selected(), "ee");
    app.Type("wπ"); // The second has no place in a chart.
    // Ctrl+Left returns to the start of "thrw", so Up reaches the first line, where End stops
    // before the paragraph end.
    Press({"Ctrl+Left", "Up", "End"});
    app.Type("!");
    EXPECT_EQ(TextIn(*text), "one  two!\rthrw");
}

TEST_F(EditWindowTest, TheMouseSelectsAndTheCaretBlinksWithoutMarks) {
    Open("one two\rthree");
    app.Click(window, {140, At(0).y});
    EXPECT_EQ(text->caret.position, 7); // before the paragraph end
    const test::Picture shown = app.Capture(window);
    // One blink time hides the caret and a second brings it back. The last picture must equal the
    // first, so drawing and erasing leave the pixels as they were.
    app.Advance(GetCaretBlinkTime());
    EXPECT_NE(app.Capture(window), shown);
    app.Advance(GetCaretBlinkTime());
    EXPECT_EQ(app.Capture(window), shown);

    app.Drag(window, At(10), At(4));
    EXPECT_EQ(Selected(), "twoth");
    // With Shift, a click moves the end of the selection on its own side: 4 to 10 becomes 1 to 10,
    // then 1 to 12. Turning about the start of the drag at 10 would select only "re" in the last
    // step.
    app.Hold("Shift");
    app.Click(window, At(1));
    EXPECT_EQ(Selected(), "ne twoth");
    app.Click(window, At(12)); // beyond the end, which moves
    EXPECT_EQ(Selected(), "ne twothre");
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
}

TEST_F(EditWindowTest, TheCaretKeepsToTheEndOfAWrappedLineAndTheNearestCellAbove) {
    // 29 pixels are 97 units, too few for "ab cdd" (a 24, b 24, space 12, c 22, d 24): "ab |cdd".
    Open("ab cdd", {29, 60});
    ASSERT_EQ(LinesOf(*text), "ab |cdd");
    const struct {
        const char* key;
        int position, line, x;
    } steps[] = {
        {"End", 3, 0, 60},   // the next line's first cell, shown at the end of this one
        {"Home", 0, 0, 0},   // the start of the caret's line
        {"Right", 1, 0, 24}, // after a
        {"Down", 4, 1, 22},  // 24 lies left of the middle of d (22 to 46)
        {"Up", 1, 0, 24},    // 22 lies right of the middle of a (0 to 24)
        {"Down", 4, 1, 22},  // back between c and d
        {"Down", 6, 1, 70},  // from the last line to the end of the text
        {"Up", 2, 0, 48},    // 70 lies beyond the line, but the caret stays before the space it was wrapped after
    };
    // Every step starts where the one before left the caret, so the order of the table matters.
    for (const auto& [key, position, line, x] : steps) {
        app.Press(key);
        EXPECT_EQ(text->caret.position, position) << key;
        EXPECT_EQ(text->caret.line, line) << key;
        EXPECT_EQ(text->caret.x, x) << key;
    }
    // A click takes the nearer edge of a cell: 7 and 17 units about the middle of a at 12, 33 and 40 about b's at 36.
    const struct { int pixel, position; } clicks[] = {{2, 0}, {5, 1}, {10, 1}, {12, 2}};
    for (const auto& [pixel, position] : clicks) {
        app.Click(window, {pixel, At(0).y});
        EXPECT_EQ(text->caret.position, position) << pixel;
    }
    // End leaves the caret at position 3 on the first line, and the letter goes in between the
    // space and "c".
    Press({"Ctrl+Home", "End"});
    app.Type("X");
    EXPECT_EQ(TextIn(*text), "ab Xcdd");
}

TEST_F(EditWindowTest, PagesScrollByTheLinesThatShowWholeAndTheCaretFollows) {
    // 40 pixels are 133 units: lines of 58 at 0, 58 and 116 start in the frame, and the third does not end in it.
    Open("1\r2\r3\r4\r5\r6\r7\r8\r9", {100, 40});
    const std::pair<const char*, int> steps[] = {{"PgDown", 2}, {"PgDown", 4},    {"Ctrl+PgDown", 6},
                                                 {"PgUp", 2},   {"Ctrl+PgUp", 2}, {"Ctrl+End", 17}};
    for (const auto& [key, position] : steps) {
        app.Press(key);
        EXPECT_EQ(text->caret.position, position) << key;
    }
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
}

TEST_F(EditWindowTest, UndoTakesBackTheLastEditUnlessTheCaretMovedSince) {
    Open("old");
    Press({"Shift+End"});
    app.Type("n");
    // Holding Ctrl alone, as for a shortcut, does not count as moving the caret.
    app.Hold("Ctrl");
    EXPECT_TRUE(UndoRichTextChange(*text));
    EXPECT_EQ(TextIn(*text), "old");
    // A second undo redoes the edit, so the typed letter returns.
    EXPECT_TRUE(UndoRichTextChange(*text));
    EXPECT_EQ(TextIn(*text), "n");
    app.Hold("");
    Press({"Left"});
    EXPECT_FALSE(UndoRichTextChange(*text));
}

TEST_F(EditWindowTest, ANewLayoutWhileEditingIsUndoneAloneAndTheSameOneKeepsTheEdit) {
    Open("old");
    Press({"Shift+End"});
    app.Type("n");
    // SetRichTextLayout adds the border to the width it is given, so the border is taken off here.
    // With frame.right itself the frame would widen, and the layout would not be the same one.
    const int width = text->frame.right - text->inset, height = text->frame.bottom;
    // The same layout again: undo still takes back the typing.
    app.Run([&] { SetRichTextLayout(*text, kScrolling, width, height); });
    EXPECT_TRUE(UndoRichTextChange(*text));
    EXPECT_EQ(TextIn(*text), "old");
    // Another layout: undo takes back the layout and leaves the text as it is.
    constexpr TextLayoutWord centred{TextLayout::Center, TextLayout::Top, TextLayout::Scrollable};
    app.Run([&] { SetRichTextLayout(*text, centred, width, height); });
    EXPECT_TRUE(UndoRichTextChange(*text));
    // Had this undo also reached the text, it would have redone the typing and shown "n".
    EXPECT_EQ(TextIn(*text), "old");
    EXPECT_EQ(text->layout, kScrolling);
}

TEST_F(EditWindowTest, AFixedFrameRefusesWhatDoesNotFit) {
    // 20 pixels are 67 units: one line of 58 fits, but the second one that Enter asks for would
    // need 116.
    Open("", {60, 20}, AlignmentFromIndex(0));
    app.Type("word word");
    Press({"Enter"});
    EXPECT_EQ(text->lines.size(), 1u);
    EXPECT_GT(refusals, 0);
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
}

TEST_F(EditWindowTest, HoldingTheButtonBelowTheTextScrollsOn) {
    Open("1\r2\r3\r4\r5\r6\r7\r8\r9", {100, 40});
    app.MouseDown(window, At(0));
    // The pointer stops at 50, below a window 40 high, and does not move again, so time alone must
    // carry the selection down to the last line.
    app.MouseMove(window, {50, 50});
    app.Advance(1000);
    app.MouseUp();
    EXPECT_EQ(Selected(), "123456789");
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
}

TEST_F(EditWindowTest, AGrowingTextKeepsItsCentreAndEnterMayEndTheEdit) {
    Open("", {20, 20}, AlignmentFromIndex(4) | kTextAutoSizeBits | TextLayout::EnterEndsEdit);
    const RECT before = GetWindowRect(window);
    app.Type("a rather long line");
    // Ctrl+Enter breaks the line in spite of EnterEndsEdit. Plain Enter and Esc leave the text
    // alone and reach the parent as end keys.
    Press({"Ctrl+Enter", "Enter", "Esc"});
    const RECT after = GetWindowRect(window);
    EXPECT_GT(after.Width(), before.Width() + 80);
    // The sum of the edges is twice the centre, so a difference of 2 allows the centre one pixel.
    EXPECT_NEAR(after.left + after.right, before.left + before.right, 2);
    EXPECT_EQ(LinesOf(*text), "a rather long line|");
    EXPECT_EQ(endKeys, (std::vector{VK_RETURN, VK_ESCAPE}));
    EXPECT_TRUE(app.MatchesFullRepaint(parent));
}

TEST_F(EditWindowTest, AKeystrokeInAFullTextPaintsOnlyNearTheCaret) {
    // Rows of 10 cells fill the text up to 10 short of its limit, which comes out exactly only
    // while the limit is a multiple of 10. Ten of the eleven letters typed below then fit, and the
    // last is refused.
    std::string words;
    while (words.size() < kMaxTextCells - 10) words += "word word\r";
    Open(words, {300, 250});
    constexpr POINT kFarBelow{280, 200};
    constexpr COLORREF kMark = RGB(1, 2, 3);
    // Drawn straight onto the window, outside the text's own painting: the mark survives only if
    // typing does not repaint that place.
    SetPixel(ScopedDC(window), kFarBelow.x, kFarBelow.y, kMark);
    app.Type(std::string(11, 'i'));
    EXPECT_EQ(app.Capture(window).At(kFarBelow), kMark);
    EXPECT_EQ(text->cells.Count(), kMaxTextCells);
    EXPECT_EQ(refusals, 1);
}

TEST_F(EditWindowTest, CopiedTextKeepsItsLookInAnotherChart) {
    const TextFormat look{"Courier New", 1400, FontStyle::Italic, RGB(200, 0, 0)};
    Open("é one\rtwo");
    ApplyRequestToRange(*text, {2, 5}, {look, kAllFormatFields});
    RelayoutRichText(*text);
    SelectAllRichText(*text);
    ASSERT_TRUE(CopyRichTextSelection(*text));
    EXPECT_EQ(GetClipboardText(), "é one\ntwo");

    // The old editor goes before the font table that it refers to is replaced. The new table has
    // not seen the copied font, so the paste has to bring it along.
    text.reset();
    host.fonts = CreateFontTable(host.dc);
    Open("replaced");
    SelectAllRichText(*text);
    ASSERT_TRUE(PasteRichText(*text));
    EXPECT_EQ(TextIn(*text), "é one\rtwo");
    EXPECT_EQ(GetRichTextStyleFormat(*text, text->cells[2].style), look);
    UndoRichTextChange(*text);
    EXPECT_EQ(TextIn(*text), "replaced");
}

/// A clip as its table lays it out: counted cells (code, width, style), then the copying text's styles (font,
/// colour), then the formats of its fonts.
test::StoredBytes Clip(std::initializer_list<test::StoredBytes> cells, std::initializer_list<test::StoredBytes> styles,
                       std::initializer_list<test::StoredBytes> formats) {
    return test::Joined({test::U16(cells.size()), test::Joined(cells), test::U16(styles.size()), test::Joined(styles),
                         test::U16(formats.size()), test::Joined(formats)});
}
// Six bytes a cell. The cast to BYTE keeps a code above 127 from being sign-extended where char is
// signed.
test::StoredBytes Cell(char code, int width, int style) {
    return test::Joined({test::U16(BYTE(code)), test::I16(width), test::U16(style)});
}
test::StoredBytes Style(int font, COLORREF color) {
    return test::Joined({test::U16(font), test::U32(color)});
}
// Of the 39 bytes, the face takes 32, the size two and the style one; the last four are given no
// value.
test::StoredBytes Format(std::string_view face, int size, int style) {
    return test::RecordBytes(39, {{0, test::Chars(face, 32)}, {32, test::U16(size)}, {34, test::U8(style)}});
}

TEST_F(EditWindowTest, ACopiedSelectionIsItsCellsAndTheStylesAndFontsOfItsText) {
    host.fonts = CreateFontTable(host.dc);
    Open("Hi");
    ApplyRequestToRange(*text, {1, 2}, {{"Courier New", 1400, FontStyle::Italic, RGB(200, 0, 0)}, kAllFormatFields});
    RelayoutRichText(*text);
    SelectAllRichText(*text);
    ASSERT_TRUE(CopyRichTextSelection(*text));
    // If the format is absent, the empty bytes fail the comparison below instead of stopping the
    // test with an exception.
    const auto copied = GetClipboardData(RegisterClipboardFormat("KVR:PLX:RT")).value_or(Bytes());
    EXPECT_TRUE(test::SameBytes(copied, Clip({Cell('H', text->cells[0].width, 0), Cell('i', text->cells[1].width, 1)},
                                             {Style(0, kBlack), Style(1, RGB(200, 0, 0))},
                                             {Format("Arial", 1000, 0), Format("Courier New", 1400, 0x02)})));
}

TEST_F(EditWindowTest, PastedCellsTakeTheStylesAndFontsThatTheirClipNames) {
    Open("kept");
    {
        // The inner block ends the clipboard guard's life before PasteRichText runs.
        const ScopedClipboard clipboard(parent);
        EmptyClipboard();
        // The cells name their styles in reverse, "H" the second and "i" the first, so a reader
        // that took styles in cell order would swap the looks. 0xC8 is a red of 200, as red is the
        // lowest byte of a colour.
        const test::StoredBytes clip = Clip({Cell('H', 0, 1), Cell('i', 0, 0)}, {Style(0, kBlack), Style(1, 0xC8)},
                                            {Format("Arial", 1000, 0), Format("Courier New", 1400, 0x02)});
        SetClipboardData(RegisterClipboardFormat("KVR:PLX:RT"), Bytes(clip.begin(), clip.end()));
    }
    SelectAllRichText(*text);
    ASSERT_TRUE(PasteRichText(*text));
    EXPECT_EQ(TextIn(*text), "Hi");
    EXPECT_EQ(GetRichTextStyleFormat(*text, text->cells[0].style),
              (TextFormat{"Courier New", 1400, FontStyle::Italic, RGB(200, 0, 0)}));
    EXPECT_EQ(GetRichTextStyleFormat(*text, text->cells[1].style), (TextFormat{"Arial", 1000, {}, kBlack}));
}

TEST_F(EditWindowTest, OutsideTextIsCleanedAndABadPasteChangesNothing) {
    Open("kept");
    const auto put = [this](const std::function<void()>& set) {
        const ScopedClipboard clipboard(parent);
        // Emptied on each call, so that a paste does not find a format left over from the call
        // before.
        EmptyClipboard();
        set();
    };
    SelectAllRichText(*text);
    // One cell over the limit, even though the paste would replace the whole text.
    put([] { SetClipboardText(std::string(kMaxTextCells + 1, 'x')); });
    EXPECT_FALSE(PasteRichText(*text));
    // One cell "a" of width 0 that names style 7, followed by counts of zero styles and zero
    // formats, so its style does not exist.
    put([] { SetClipboardData(RegisterClipboardFormat("KVR:PLX:RT"), Bytes{1, 0, 'a', 0, 0, 0, 7, 0, 0, 0, 0, 0}); });
    EXPECT_FALSE(PasteRichText(*text));
    EXPECT_EQ(Selected(), "kept");

    // The tab becomes a blank, "\r\n" and "\n" each become one paragraph end, and a character with
    // no place in a chart becomes "?", whereas typing drops it.
    put([] { SetClipboardText("a\tb\r\nç\nπ"); });
    EXPECT_TRUE(PasteRichText(*text));
    EXPECT_EQ(TextIn(*text), "a b\rç\r?");
}

} // namespace
} // namespace luma
