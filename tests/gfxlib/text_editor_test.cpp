// Text block editors in two owner windows, worked as a user would.
#include "gfxlib/text_support.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/queue.h"
#include "support/driver.h"

#include <gmock/gmock.h>
#include <random>

using namespace platform;

namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

// Runs a small program with two child windows, each hosting a text editor, and drives it with
// simulated keys, mouse actions and direct editor messages. Main creates the windows and editors
// and stores them in gOwners, which the fixture reaches by reference. An editor reports to its
// window through WM_COMMAND, where Owner::Handle records the code and calls the hook a test may
// have set. Many tests finish by ending the editor and comparing the outline of the block it
// returns; several also compare the window with a full repaint.
constexpr POINT kOrigin{20, 10};

struct Owner {
    HWND window;
    HDC dc;
    Editing edit;
    std::vector<int> notifications;
    std::function<void(int code, int lowWord)> onNotification;

    // The handle is zero until TXTBEGINEDIT has returned, and Editing::End clears it before ending
    // the editor, so in both phases other messages go to DefWindowProc. WM_COMMAND is handled
    // first and needs no handle, so notifications sent while an editor ends are still recorded.
    // Paint notifications reach the hook but not the list, which keeps exact comparisons
    // independent of repaints.
    LRESULT Handle(const MSG& message) {
        if (message.message != WM_COMMAND)
            return edit.handle ? edit(message.message, message.wParam, message.lParam) : DefWindowProc(message);
        if (HIWORD(message.lParam) != TXN_PAINT) notifications.push_back(HIWORD(message.lParam));
        if (onNotification) onNotification(HIWORD(message.lParam), LOWORD(message.lParam));
        return 0;
    }
};

std::array<Owner, 2> gOwners;

int Main() {
    InitWindowSystem();
    INITLIBRARY(4, 2);
    RegisterClass({.name = "frame", .proc = DefWindowProc});
    const HWND frame = CreateWindow({"frame", "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 300});
    // Each window needs a class of its own, because the procedure is bound to one Owner and the
    // styles differ: the first has a private device context through CS_OWNDC, the second does not.
    for (int i = 0; i < 2; ++i) {
        Owner& owner = gOwners[i];
        const std::string name = "owner" + std::to_string(i);
        RegisterClass({.name = name,
                       .proc = [&owner](const MSG& message) { return owner.Handle(message); },
                       .style = i == 0 ? CS_OWNDC : 0,
                       .background = GetStockObject(WHITE_BRUSH)});
        owner.window = CreateWindow({name, "", WS_CHILD | WS_VISIBLE, i * 320, 0, 300, 280, frame});
        owner.dc = GETDC(owner.window);
        // Twelve columns of ten units put the right edge at 120, which decides where the tests
        // expect lines to break.
        const TextBlockStyle style = TypewriterStyle(12);
        owner.edit = {TXTBEGINEDIT(owner.window, owner.dc, owner.dc, kOrigin.x, kOrigin.y, {}, 0, 0, i, &style)};
    }
    for (MSG message; GetMessage(message);) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return 0;
}

struct TextEditors : testing::Test {
    TextEditors() {
        Focus(owner);
        // Drops what the start and the focus change have reported, so a test begins with an empty
        // list.
        owner.notifications.clear();
    }

    void Focus(const Owner& which) {
        app.Run([&] { SetFocus(which.window); });
    }
    void Press(std::string_view key, int times = 1) {
        while (times-- > 0) app.Press(key);
    }
    /// Of the first paragraph, or of any while all before it have one line.
    POINT At(int line, int column) const { return kOrigin + POINT{column * kLetter + 1, line * lineHeight + 5}; }

    // Must stay declared before lineHeight: members are initialized in order of declaration, and
    // the height is asked of an editor that Main has to create first.
    Driver app{Main};
    Owner& owner = gOwners[0];
    Owner& other = gOwners[1];
    Editing& edit = owner.edit;
    // The editor is still empty here, so its height is that of a single line.
    const int lineHeight = int(edit(TXM_GETHEIGHT));
};

TEST_F(TextEditors, TypingWrapsWordsAndMovesLaterParagraphs) {
    app.Type("one two\nthree\tfour\nfive");
    EXPECT_EQ(edit(TXM_GETHEIGHT), 3 * lineHeight);
    Press("Ctrl+Home");
    // The first paragraph becomes "zero and one two", 16 letters against a width of 12, so it
    // takes a second line and pushes the others down.
    app.Type("zero and ");
    EXPECT_EQ(edit(TXM_GETHEIGHT), 4 * lineHeight);
    EXPECT_TRUE(app.MatchesFullRepaint(owner.window));
    Press("Ctrl+End");
    Press("Home");
    // Joins "five" to the paragraph before it. "three fourfive" has 14 letters, so this one wraps
    // now too.
    Press("Backspace");
    Press("Ins");
    // In overwrite mode "-x" replaces "fi", while the line feed neither splits the paragraph nor
    // removes the remaining "ve"; "new" goes into a paragraph after it.
    app.Type("-x\nnew");
    EXPECT_TRUE(app.MatchesFullRepaint(owner.window));
    EXPECT_EQ(Outline(edit.End()), "zero and one |two\nthree |four-xve\nnew");
}

TEST_F(TextEditors, ArrowsStopOnBothSidesOfAWrap) {
    app.Type("aaaa bbbb cccc\nd");
    Press("Ctrl+Home");
    Press("Up");
    // The first line is "aaaa bbbb " with its trailing space, ten letters, so its end lies at 100.
    // The next Right passes no letter and just moves to the start of the second line.
    Press("End");
    EXPECT_EQ(UnpackPoint(edit(TXM_GETCARETPOINT)), (POINT{100, 0}));
    Press("Right");
    EXPECT_EQ(UnpackPoint(edit(TXM_GETCARETPOINT)), (POINT{0, lineHeight}));
    Press("Right", 3);
    // No further word follows in this paragraph, so the caret stays behind the third letter, at
    // 30.
    Press("Ctrl+Right", 2);
    EXPECT_EQ(UnpackPoint(edit(TXM_GETCARETPOINT)).x, 30);
    Press("End");
    EXPECT_EQ(UnpackPoint(edit(TXM_GETCARETPOINT)).x, 42);
    Press("Left");
    Press("Ctrl+Left", 2);
    // The caret starts in the first line at "bbbb", passes the second line and lands behind "d",
    // the end of a shorter line.
    Press("Down", 2);
    EXPECT_EQ(edit.Caret(), (POINT{1, 1}));
    EXPECT_EQ(Outline(edit.End()), "aaaa bbbb |cccc\nd");
}

TEST_F(TextEditors, AFormatChangesOnlyTheSelection) {
    app.Type("first\nsecond\nthird");
    app.Drag(owner.window, At(0, 2), At(1, 5));
    // The drag ends before the last letter of "second". Three steps take in that letter, the
    // paragraph end and the "t", so the selection covers parts of three paragraphs.
    Press("Shift+Right", 3);
    const FontSpec bold{0, QOR_BOLD, 0, 0};
    owner.notifications.clear();
    edit(TXM_SETCOLOR, 0, kRedText);
    edit(TXM_SETFONT, TXT_FONT_STYLE, PackPointer(&bold));
    edit(TXM_SETBACKGROUND, 0, kWhite);
    EXPECT_THAT(owner.notifications, ElementsAre(TXN_COLOR, TXN_FONT));
    // Column 9 lies right of the text in both lines. The selection runs on past the end of
    // "second", so that space is dark, but it stops after the "t" of the third line.
    EXPECT_EQ(app.Capture(owner.window).At(At(1, 9)), kBlack);
    EXPECT_EQ(app.Capture(owner.window).At(At(2, 9)), kWhite);
    EXPECT_TRUE(app.MatchesFullRepaint(owner.window));
    EXPECT_EQ(Outline(edit.End()), "fi{1}{6}rst\nsecond\nt{8}{9}hird");
}

TEST_F(TextEditors, PendingFormatsAndThoseOfDeletedTextGoToWhatIsTypedNext) {
    app.Type("ab");
    Press("Left");
    edit(TXM_SETCOLOR, 0, kRedText);
    app.Type("x");
    // Deleting the red "x" hands its colour on to the "y". The spacing set afterwards is still
    // pending when End moves the caret, so it is dropped and "c" is typed plain.
    Press("Backspace");
    app.Type("y");
    edit(TXM_SETSPACING, 0, 50);
    Press("End");
    app.Type("c");
    EXPECT_EQ(Outline(edit.End()), "a{6}y{9}bc");
}

TEST_F(TextEditors, CopyAndPasteGiveTheSameParagraphs) {
    app.Type("café au lait chaud\nb");
    Press("Ctrl+Shift+Home");
    edit(WM_COPY);
    EXPECT_FALSE(edit(TXM_HASSELECTION));
    // A wrap is written as CR CR LF and a paragraph end as CR LF followed by another CR CR LF.
    // Reading the text back drops the soft breaks and leaves one line feed per paragraph end.
    EXPECT_EQ(ToUtf8(TextOf<AnsiString>(GetClipboardData(CF_TEXT).value())), "café au lait \r\r\nchaud\r\n\r\r\nb");
    const std::string outside = GetClipboardText().value();
    EXPECT_EQ(outside, "café au lait chaud\nb");
    other.edit(WM_PASTE);
    EXPECT_EQ(Outline(other.edit.End()), "café au lait |chaud\nb");

    // Leaves plain text alone on the clipboard, so the second paste cannot use another format of
    // the editor. The clipboard object lives until the end of this statement and so is gone before
    // the paste.
    if (const ScopedClipboard clipboard({}); EmptyClipboard()) SetClipboardText(outside);
    edit.Select({0, 0}, {1, 1});
    edit(WM_PASTE);
    EXPECT_EQ(Outline(edit.End()), "café au lait |chaud\nb");
}

TEST_F(TextEditors, EditorsKeepTheirCaretsWhenOneCallsOrEndsFromANotification) {
    owner.onNotification = [&](int code, int) {
        // Runs while the first editor is still handling a key. The two line feeds typed below each
        // add a line, so the other editor receives "more" twice and its caret ends in paragraph 2.
        if (code == TXN_HEIGHT) other.edit.Insert("more\n");
    };
    app.Type("ab\nc\nde");
    Press("Left");
    EXPECT_EQ(edit.Caret(), (POINT{2, 1}));
    EXPECT_EQ(other.edit.Caret(), (POINT{2, 0}));
    Focus(other);
    app.Type("z");
    EXPECT_TRUE(app.MatchesFullRepaint(other.window));
    EXPECT_EQ(edit.Caret(), (POINT{2, 1}));

    HGLOBAL block;
    other.onNotification = [&](int code, int) {
        // Ends the editor from within its own notification, so its key handling returns to an
        // editor that is already gone.
        if (code == TXN_ESCAPE) block = other.edit.End();
    };
    Press("Esc");
    EXPECT_EQ(Outline(block), "more\nmore\nz");
    EXPECT_EQ(other.notifications.back(), TXN_KILLFOCUS);
    app.DoubleClick(owner.window, At(0, 1));
    EXPECT_THAT(owner.notifications, Contains(TXN_DOUBLECLICK));
    EXPECT_FALSE(edit(TXM_HASSELECTION));
}

TEST_F(TextEditors, MovedAndAppendedParagraphsKeepTheirLookButNotForeignBullets) {
    const QorRect box{0, 0, 6, 6};
    const ListContext symbols = CREATELC(0, 0);
    edit.Insert("a\nb\nc");
    // Covers "b" and "c", so the spacing must follow them when "c" is moved to the front and be
    // absent from "a" between them.
    edit.Select({1, 0}, {2, 1});
    edit(TXM_SETSPACING, 0, 50);
    for (int i = 0; i < 3; ++i) {
        const auto index = WORD(edit(TXM_ADDSYMBOL, 0, CREATERECTSYM(owner.dc, symbols, SYM_ELLIPSE, &box, 0)));
        const TextBullet bullet{index, 0, 0, {}};
        edit(TXM_SETBULLET, i, PackPointer(&bullet));
    }
    edit(TXM_MOVEBEFORE, 0, MAKELONG(2, 2));
    owner.onNotification = [&](int code, int index) {
        if (code == TXN_SYMBOLUNUSED) edit(TXM_REMOVESYMBOL, index);
    };
    edit.Select({1, 0}, {2, 0});
    // Takes the bullets off "a" and "b". Their symbols become unused and the hook removes them, so
    // the symbol of "c" moves from index 2 to index 0 and keeps its one use.
    edit(TXM_SETBULLET, -1);
    EXPECT_EQ(edit(TXM_GETSYMBOLCOUNT), 1);
    EXPECT_EQ(edit(TXM_GETSYMBOLUSES, 0), 1);

    const HGLOBAL block = edit.End();
    EXPECT_EQ(Outline(block), "{12}{16}c\n{17}a\n{16}b");
    // The symbols belong to the first editor, so the appended "c" loses its bullet but keeps its
    // spacing. The leading line feed comes from the empty paragraph already there.
    other.edit(TXM_APPEND, 0, block.value);
    EXPECT_EQ(Outline(other.edit.End()), "\n{16}c\n{17}a\n{16}b");
}

TEST_F(TextEditors, WhatARecordCannotHoldIsRefused) {
    app.Type("kept");
    // The letters come on top of the four in "kept", and that many line feeds would make one
    // paragraph more than allowed. Both inserts must fail whole, with a single notification; one
    // line feed fewer just fits.
    for (const std::string& text : {std::string(0xFFFF, 'x'), std::string(gfx::kMaxParagraphs, '\n')}) {
        owner.notifications.clear();
        edit.Insert(text);
        EXPECT_THAT(owner.notifications, ElementsAre(TXN_NOMEMORY));
    }
    edit.Insert(std::string(gfx::kMaxParagraphs - 1, '\n'));
    EXPECT_THAT(owner.notifications, Contains(TXN_CARETBELOW));
    EXPECT_EQ(Outline(edit.End()), "kept" + std::string(gfx::kMaxParagraphs - 1, '\n'));
}

TEST_F(TextEditors, AnyMixOfChangesLeavesNoDebris) {
    // The fixed seed and the plain remainder give the same sequence of numbers on each run, which
    // a standard distribution would not promise across libraries.
    std::mt19937 random(1);
    const auto pick = [&](int count) { return int(random() % count); };
    const QorRect box{0, 0, 9, 24};
    edit(TXM_ADDSYMBOL, 0, CREATERECTSYM(owner.dc, CREATELC(0, 0), SYM_ELLIPSE, &box, 0));
    // A failure names the index into this list, so inserting an entry renumbers later ones and
    // changes the whole sequence. The key entry reaches End, Home and the four arrows, whose codes
    // are consecutive.
    const std::function<void()> changes[] = {
        [&] { edit.Insert("jumpy fjord \nWf"); },
        [&] { edit(WM_CHAR, "f \r\b\b"[pick(5)]); },
        [&] { edit(WM_KEYDOWN, VK_END + pick(6)); },
        [&] { edit(TXM_EXTENDSELECTION, pick(4), pick(6)); },
        [&] { edit(TXM_SETCARETPOINT, 0, MAKELONG(pick(130), pick(100))); },
        [&] { edit(WM_CLEAR); },
        [&] {
            const FontSpec font{BYTE(GETFONTINDEX({}, "Times New Roman")), BYTE(pick(16)), 0,
                                std::int16_t(10 + pick(20))};
            edit(TXM_SETFONT, 0, PackPointer(&font));
            edit(TXM_APPLYPENDING);
        },
        [&] { edit(TXM_SETBACKGROUND, 0, RGB(255, 255, pick(2) * 255)); },
        [&] { edit(TXM_SETALIGNMENT, pick(3)); },
        [&] { edit(TXM_SETLEADING, pick(12) - 6); },
        [&] { edit(TXM_SETLEFTINDENT, pick(40)); },
        [&] { edit(TXM_SHOWFRAMES, pick(2)); },
        [&] { edit(TXM_SETNOWRAP, pick(4) == 0); },
        [&] { edit(TXM_MOVEAFTER, pick(4), MAKELONG(pick(3), pick(3))); },
        [&] {
            const TextBullet bullet{0, 2, BYTE(pick(16)), {}};
            edit(TXM_SETBULLET, -1, pick(2) ? PackPointer(&bullet) : 0);
        },
    };
    for (int step = 0; step < 300; ++step) {
        const int change = pick(std::size(changes));
        changes[change]();
        // Checked after each step and fatal, so the step reported is the first that left a
        // difference.
        ASSERT_TRUE(app.MatchesFullRepaint(owner.window)) << "step " << step << ", change " << change;
    }
}

TEST_F(TextEditors, DeletingAcrossParagraphsJoinsThemAndKeepsEachSidesLook) {
    edit.Insert("ab\ncd\nef");
    edit.Select({2, 1}, {2, 2});
    edit(TXM_SETCOLOR, 0, kRedText);
    // Removes "b", all of "cd" and "e", leaving "a" and the red "f" in one paragraph. The "x"
    // typed at the joint stays plain and the "f" stays red.
    edit.Select({0, 1}, {2, 1});
    Press("Del");
    EXPECT_TRUE(app.MatchesFullRepaint(owner.window));
    app.Type("x");
    EXPECT_EQ(Outline(edit.End()), "ax{6}f");
}

} // namespace
