// The library's controls, dialogs and string editor, worked with the mouse and the keys.
#include "../../examples/controls_gallery.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/printer.h"
#include "platform/graphics/text.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "support/driver.h"

using namespace platform;

using namespace gallery;
using namespace std::string_view_literals;

namespace {

// Runs the controls inside a live application and checks their results, notifications and pixels.
// The start-up function sets up the library, creates the owner window and pumps messages until
// GetMessage returns false. Gallery opens a dialog over that window and records its WM_COMMAND
// messages; StringEditing puts a string editor into a child window of it. The tests act through
// the shared driver, then compare return values, recorded codes or captures, often against a full
// repaint to catch stale pixels.
class Client : public testing::Test {
protected:
    HWND owner;
    test::Driver app{[this] {
        INITLIBRARY(4, 2);
        owner = CreateOwner();
        for (MSG message; GetMessage(message); DispatchMessage(message)) TranslateMessage(message);
        return 0;
    }};
};

class Gallery : public Client {
protected:
    Gallery() {
        // DialogBox returns only when the dialog ends, so it is handed to the driver and the test
        // body works on the open dialog. The handler fills codes and picked, which are constructed
        // before this body runs.
        app.Run([this] { DialogBox(Layout(), owner, [this](const MSG& message) { return Handle(message); }); });
    }

    LRESULT Handle(const MSG& message) {
        if (message.message == WM_INITDIALOG) Initialise(message.hwnd);
        if (message.message == WM_COMMAND) codes[CommandIdOf(message)].push_back(CommandCodeOf(message));
        // The text must be read during the notification: for a click in "ada" it is "/home/ada/"
        // now, but the whole path again afterwards.
        if (message.message == WM_COMMAND && message.wParam == kPath) picked = GetDlgItemText(message.hwnd, kPath);
        return message.message == WM_INITDIALOG;
    }

    LRESULT Grid(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(app.Control(kSwatches), message, wParam, lParam);
    }

    // The buffer starts zeroed and the control is told of one byte less, 31, so the text stays
    // terminated.
    std::string Label(UINT message = PLM_GETSELTEXT) {
        char text[32] = "";
        Grid(message, sizeof text - 1, PackPointer(text));
        return text;
    }

    std::map<int, std::vector<int>> codes;
    std::string picked;
};

TEST_F(Gallery, EachControlCastsAShadow) {
    const test::Picture picture = app.Capture(app.Dialog());
    for (const int id : {kMetafileButton, kBitmapButton, kSwatches, kRuler, kPath}) {
        // A capture of the dialog is indexed in its client coordinates. The right and bottom edges
        // are exclusive, so the pixels read at them lie just outside the control, where its shadow
        // falls.
        const RECT box = ScreenToClient(app.Dialog(), GetWindowRect(app.Control(id)));
        EXPECT_EQ(picture.At({box.right, box.bottom - 1}), GetSysColor(COLOR_BTNSHADOW)) << id;
        EXPECT_EQ(picture.At({box.right - 1, box.bottom}), GetSysColor(COLOR_BTNSHADOW)) << id;
        EXPECT_EQ(picture.At({box.right, box.top}), GetSysColor(COLOR_BTNFACE)) << id;
    }
}

TEST_F(Gallery, SwatchesAreSelectedByMouseAndKeysAndScroll) {
    const HWND grid = app.Control(kSwatches);
    // With five swatches to a line, the point lies in the second column of the second line: 1 * 5
    // + 1 = 6.
    app.Click(grid, {70, 45});
    EXPECT_EQ(Grid(PLM_GETSEL), 6);
    EXPECT_EQ(Label(), "30%");
    EXPECT_EQ(codes[kSwatches].back(), PLN_CHOSEN);
    // Each key starts from the selection that the one before left: 6 + 5 = 11, the end of that
    // line is 14, then 19. Another Down would reach 24, past the last entry, 20, and leaves
    // nothing selected.
    for (const auto& [key, selection] :
         {std::pair{"Down", 11}, {"End", 14}, {"Down", 19}, {"Down", -1}, {"Ctrl+Home", 0}, {"Ctrl+End", 20}}) {
        app.Press(key);
        EXPECT_EQ(Grid(PLM_GETSEL), selection) << key;
    }
    // Entry 20 stands alone in the fifth line, so its right-hand neighbour must be background.
    EXPECT_EQ(app.Capture(grid).At({20, 80}), kBlack);
    EXPECT_EQ(app.Capture(grid).At({70, 80}), kWhite) << "no swatch stays behind the last";
    const HWND bar = ChildWindows(grid).at(0);
    for (int line = 0; line < 2; ++line) app.Click(bar, {8, 6});
    EXPECT_EQ(app.Capture(grid).At({20, 15}), kWhite);
    EXPECT_TRUE(app.MatchesFullRepaint(grid));
}

TEST_F(Gallery, CtrlEndReachesTheLastEntryWhenTheGridShowsMoreLinesThanAreFilled) {
    // 21 entries in lines of 5 fill 5 lines; the grid shows 8.
    for (const auto& [style, columns, rows] : {std::tuple{0, 5, 8}, {PLS_COLUMNS, 8, 5}}) {
        Grid(PLM_SETSTYLE, 0, style);
        Grid(PLM_SETGRID, 0, MAKELONG(columns, rows));
        // Starting from entry 0 makes sure that Ctrl+End has to move the selection. The grid has
        // 40 cells, but the answer must be the last entry, 20, not the last cell.
        app.Click(app.Control(kSwatches), {5, 5});
        ASSERT_EQ(Grid(PLM_GETSEL), 0) << style;
        app.Press("Ctrl+End");
        EXPECT_EQ(Grid(PLM_GETSEL), 20) << style;
    }
}

TEST_F(Gallery, LabelsFollowTheirEntriesAndAreFound) {
    EXPECT_EQ(Grid(PLM_SETLABELS, 8, PackPointer("\1\0\0\0abc")), PL_ERROR);
    EXPECT_EQ(Grid(PLM_GETLABELCOUNT), 21);
    Grid(PLM_SETLABELS, 8, 0);
    Grid(PLM_SETLABEL, 1, PackPointer("Red"));
    Grid(PLM_SETLABEL, 4, PackPointer("Rose"));
    Grid(PLM_SETLABELTEMPLATED, 5, 12);
    Grid(PLM_SETTEMPLATE, 0, PackPointer("Colour %%"));
    // Inserting in front moves every label up by one: those set at 1, 4 and 5 are found at 2, 5
    // and 6 below.
    Grid(PLM_INSERTCOLOR, 0, kBlack);
    EXPECT_EQ(Grid(PLM_GETSEL), 4);
    EXPECT_EQ(HIWORD(Grid(PLM_GETLABELS)), 8 + 9 + 6);
    // The pattern ignores case, and repeating the search goes on to the next match and wraps: Red,
    // Rose, Red.
    for (const int found : {2, 5, 2}) EXPECT_EQ(Grid(PLM_FINDLABEL, 0, PackPointer("r*")), found);
    EXPECT_EQ(Grid(PLM_FINDLABEL, 0, 12), 6);
    // Finding a label also selects its entry. The template puts the number 12 in place of %%,
    // while the raw text is the number alone.
    EXPECT_EQ(Label(), "Colour 12");
    EXPECT_EQ(Label(PLM_GETSELTEXTRAW), "12");
    Grid(PLM_DELETECOLOR, -1);
    EXPECT_EQ(Grid(PLM_GETLABELCOUNT), 2);
    EXPECT_EQ(Grid(PLM_SETCOLOR, -1, kBlack), PL_ERROR);
}

TEST_F(Gallery, ButtonsShowTheirPicturesAndAReleaseOutsideIsNoClick) {
    const HWND button = app.Control(kBitmapButton);
    EXPECT_EQ(app.Capture(app.Control(kMetafileButton)).At({24, 24}), RGB(0, 0, 255));
    EXPECT_EQ(app.Capture(button).At({24, 24}), RGB(255, 0, 0));
    codes.clear();
    app.MouseDown(button, {24, 24});
    // A pressed button shows its picture inverted: red becomes cyan.
    EXPECT_EQ(app.Capture(button).At({24, 24}), RGB(0, 255, 255));
    app.MouseMove(button, {24, 70});
    app.MouseUp();
    app.Click(button);
    // The first press ends outside the button and gives no PBN_CLICKED; only the complete click
    // after it does.
    EXPECT_EQ(codes[kBitmapButton],
              (std::vector<int>{PBN_PRESSED, PBN_RELEASED, PBN_PRESSED, PBN_RELEASED, PBN_CLICKED}));
    EXPECT_TRUE(app.MatchesFullRepaint(button));
}

TEST_F(Gallery, TheRulerThinsItsTicksAndMarkersLeaveNoTrace) {
    const HWND ruler = app.Control(kRuler);
    // Maps 80 logical units to the given pixels and counts the black pixels in one row across
    // them. Starting at 1 leaves out the tick at zero but takes in the one at the unit's end. Both
    // calls below find a tick every 5 pixels: 40 / 5 = 8 and 20 / 5 = 4.
    const auto ticksInFirstUnit = [&](std::int16_t unitPixels) {
        const QorMapping mapping{MM_ANISOTROPIC, {}, {80, 80}, {}, {unitPixels, unitPixels}};
        SendMessage(ruler, RLM_SETMAPPING, 0, PackPointer(&mapping));
        InvalidateRect(ruler, nullptr, true);
        app.Settle();
        const test::Picture picture = app.Capture(ruler);
        int ticks = 0;
        for (int x = 1; x <= unitPixels; ++x) ticks += picture.At({x, 22}) == kBlack;
        return ticks;
    };
    EXPECT_EQ(ticksInFirstUnit(40), 8);
    EXPECT_EQ(ticksInFirstUnit(20), 4);

    const test::Picture plain = app.Capture(ruler);
    // The marker message carries this context's handle in its low word, so the context has to
    // outlive both sends.
    const OwnedDC view(CreateIC("DISPLAY"));
    SendMessage(ruler, RLM_SHOWMARKERS, true);
    // The markers are set twice, so the second setting has to erase the first; a remnant would
    // make the last capture differ from the plain one.
    for (const int x : {12, 33}) SendMessage(ruler, RLM_SETMARKERS, x, MAKELONG(view.Get().value, x + 20));
    EXPECT_NE(app.Capture(ruler), plain);
    EXPECT_TRUE(app.MatchesFullRepaint(ruler));
    SendMessage(ruler, RLM_SHOWMARKERS, false);
    EXPECT_EQ(app.Capture(ruler), plain);
}

TEST_F(Gallery, AClickOnAFolderHandsTheParentThatPrefix) {
    const HWND path = app.Control(kPath);
    // Measuring the text puts the click inside "ada" without relying on fixed character widths.
    const int inAda = GetTextExtent(OwnedDC(CreateIC("DISPLAY")), "/home/a"sv).cx;
    for (const auto& [x, prefix] : {std::pair{inAda, "/home/ada/"}, {0, "/"}, {390, "/home/ada/Charts/2024/"}}) {
        app.Click(path, {x, 8});
        EXPECT_EQ(picked, prefix);
    }
    app.MouseDown(path, {inAda, 8});
    EXPECT_EQ(app.Capture(path).At({inAda, 0}), kBlack) << "the prefix is inverted while the button is down";
    app.MouseUp();
    codes.clear();
    app.DoubleClick(path, {inAda, 8});
    EXPECT_EQ(codes[kPath], (std::vector<int>{PTN_CLICKED, PTN_DOUBLECLICKED}));
    EXPECT_EQ(GetWindowText(path), "/home/ada/Charts/2024/");
    EXPECT_TRUE(app.MatchesFullRepaint(path));
}

TEST_F(Client, SelectPrinterReturnsTheDeviceStringOrNone) {
    constexpr int kList = 16483;
    const PrinterName pdf = EnumPrinters().back();
    char device[QOR_DEVICE_STRING_SIZE] = "";
    // The call waits for its dialog, so it runs through the driver while the test works the
    // buttons. It writes to device by reference, which therefore stays in scope until the dialog
    // has closed.
    app.Run([&] { EXPECT_TRUE(GETDEVICE(owner, device)); });
    EXPECT_EQ(ListText(app.Control(kList), ListSelection(app.Control(kList))), "None");
    app.Choose(kList, "PDF on " + pdf.port);
    // OK opens the set-up, Cancel returns to the list, the second OK opens the set-up again and
    // the last accepts it.
    for (const int button : {IDOK, IDCANCEL, IDOK, IDOK}) app.ClickButton(button); // The first set-up is cancelled.
    EXPECT_EQ(device, "PDF," + pdf.driver + "," + pdf.port);

    app.Run([&] { EXPECT_TRUE(GETDEVICE(owner, device)); });
    app.Choose(kList, "None");
    app.ClickButton(IDOK);
    EXPECT_STREQ(device, "");
    EXPECT_EQ(SETDEVICE(owner, "PDF,only one comma"), -1);
}

TEST_F(Client, StandardClassesAreDescribedByNameInAnyCase) {
    QorWindowClass described{};
    EXPECT_TRUE(GETSTANDARDCLASS("QorLib_rULER", &described));
    EXPECT_EQ(described.style, CS_GLOBALCLASS | CS_OWNDC);
    EXPECT_EQ(described.proc, RULERWNDPROC);
    EXPECT_TRUE(GETSTANDARDCLASS("qorlib_button", &described));
    EXPECT_EQ(described.style, CS_GLOBALCLASS | CS_CLASSDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    // A failed lookup must leave the caller's structure alone, so the button's description is kept
    // for comparison.
    const QorWindowClass before = described;
    EXPECT_FALSE(GETSTANDARDCLASS("BUTTON", &described));
    EXPECT_EQ(described.proc, before.proc);
    EXPECT_STREQ(described.name, before.name);
}

TEST_F(Client, ADefaultPaletteWhoseNamesAreRefusedIsNotReportedAsSet) {
    RegisterClass({"NoRoomForNames",
                   [](const MSG& it) { return it.message == PLM_SETLABELS ? LRESULT(PL_FULL) : DefWindowProc(it); }});
    const HWND grid = CreateWindow({"NoRoomForNames", "", WS_CHILD, 0, 0, 100, 100, owner});
    EXPECT_FALSE(SETDEFAULTPALETTE(grid, QOR_GRAYS));
    EXPECT_TRUE(SETDEFAULTPALETTE(grid, QOR_BLUES)) << "it has no names to refuse";
    EXPECT_EQ(GetWindowText(grid), "Blues");
    EXPECT_FALSE(SETDEFAULTPALETTE(grid, QOR_PRESENTATION));
}

TEST_F(Client, AWindowIsAlignedWithinOrBesideAnother) {
    const auto popup = [&](int x, int y) { return CreateWindow({"Gallery", "", WS_POPUP, x, y, 200, 100, owner}); };
    const HWND low = popup(500, 900), window = popup(0, 0);
    ALIGNWINDOW(window, QOR_ALIGN_BESIDE, low);
    // The window goes above the other one, left edges level: 900 - 100 = 800.
    EXPECT_EQ(GetWindowRect(window).TopLeft(), (POINT{500, 800}));
    ALIGNWINDOW(window, QOR_ALIGN_RIGHT, {});
    // Without a window to align to, the screen is used: 1080 + 200 gives its width of 1280, and
    // 462 centres a height of 100 in 1024.
    EXPECT_EQ(GetWindowRect(window).TopLeft(), (POINT{1080, 462}));
}

class StringEditing : public Client, public testing::WithParamInterface<UINT> {
protected:
    StringEditing() {
        // Messages that arrive while the window is being created find editor still 0 and take the
        // default handling; later ones go to the editor.
        RegisterClass({"Editor", [this](const MSG& it) {
                           return editor ? TSMESSAGE(editor, it.message, it.wParam, it.lParam) : DefWindowProc(it);
                       }});
        window = CreateWindow({"Editor", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, owner});
        dc = GETDC(window);
        SetTextAlign(dc, GetParam());
        editor = CREATETS(window, dc, 1);
        SETTSCONTENTS(editor, 200, 100, "", 0);
        app.Click(window);
    }

    std::string Text() const {
        char text[64];
        // The returned length sets the string's size, so no terminator is needed.
        return {text, std::size_t(GETTSCONTENTS(editor, text, sizeof text))};
    }

    HWND window;
    HDC dc;
    QorStringEditor editor = 0;
};

TEST_P(StringEditing, TypeSelectCutAndPaste) {
    app.Type("one two");
    app.Press("Enter");
    app.Type("three");
    EXPECT_EQ(Text(), "one two\r\nthree");
    EXPECT_TRUE(app.MatchesFullRepaint(window));
    for (const char* key : {"Up", "End", "Shift+Left", "Shift+Left", "Shift+Left"}) app.Press(key);
    // The low word is the moving end of the selection and the high word its anchor: three steps
    // left from 7 give 4.
    EXPECT_EQ(GETTSPOSITION(editor), MAKELONG(4, 7));
    for (const char* key : {"Shift+Del", "Ctrl+End", "Tab", "Shift+Ins"}) app.Press(key);
    EXPECT_EQ(Text(), "one \r\nthree     two");
    EXPECT_TRUE(app.MatchesFullRepaint(window));
    // Backspace at the start of the line removes the whole "\r\n" and joins the lines; Ins then
    // makes the T replace the t instead of pushing it along.
    for (const char* key : {"Home", "Backspace", "Ins"}) app.Press(key);
    app.Type("T");
    EXPECT_EQ(Text(), "one Three     two");
    app.Drag(window, {5, 100}, {395, 100});
    EXPECT_EQ(GETTSPOSITION(editor), MAKELONG(17, 0));
    EXPECT_TRUE(app.MatchesFullRepaint(window));
    EXPECT_TRUE(DELETETS(editor));
    EXPECT_FALSE(DELETETS(editor));
}

TEST_P(StringEditing, PaintsWhereTheDrawingContextMapsTheText) {
    SetViewportOrg(dc, -120, -60);
    SETTSCONTENTS(editor, 200, 100, "", 0);
    // The text's origin at 200 maps to 200 - 120 = 80 in the window.
    EXPECT_EQ(GetCaretPos().x, 80); // An empty line's caret stands at the origin, however the text is aligned.
    app.Type("mapped");
    app.Press("Enter");
    app.Type("text");
    EXPECT_TRUE(app.MatchesFullRepaint(window));
    QorRect bounds;
    ASSERT_TRUE(GETTSEDITBOUNDS(editor, &bounds));
    // The whole window was repainted, in the context's units.
    EXPECT_EQ(bounds.right, 520);
    EXPECT_EQ(bounds.bottom, 260);
    for (const char* key : {"Home", "Shift+Up"}) app.Press(key);
    EXPECT_TRUE(app.MatchesFullRepaint(window));
    app.Drag(window, {2, 2}, {398, 198});
    // "mapped", the line break and "text" make 6 + 2 + 4 = 12 characters.
    EXPECT_EQ(GETTSPOSITION(editor), MAKELONG(12, 0));
}

// Runs each editing test three times, with a different horizontal and vertical alignment each
// time; the fixture sets it on the context before creating the editor.
INSTANTIATE_TEST_SUITE_P(Alignments, StringEditing,
                         testing::Values(TA_LEFT, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BOTTOM));

} // namespace
