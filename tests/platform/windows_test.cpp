// Windows, the queue, MDI and menus, worked as a user would.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/sample_program.h"
#include "platform/system/modules.h"
#include "platform/windows/core/window_record.h"
#include "platform/windows/dialog.h"
#include "platform/windows/mdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"
#include "support/driver.h"

#include <QBackingStore>
#include <gmock/gmock.h>

#include <set>

namespace {

using namespace platform;
using sample::gProgram;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> TakeLog() {
    return std::exchange(gProgram.log, {});
}

struct Windows : testing::Test {
    explicit Windows(int scale = 1) : app(sample::Main, scale) { TakeLog(); }

    test::Driver app;
    const HWND back = gProgram.documents.at(0);
    const HWND front = gProgram.documents.at(1);
};

TEST_F(Windows, ClickingADocumentActivatesItAndKeysFollow) {
    app.Click(back, {-2, 100});
    app.Type("é\n");
    EXPECT_THAT(TakeLog(), ElementsAre("Doc2 deactivated", "Doc1 activated", "Doc1 char 233", "Doc1 char 13"));
    app.Press("Ctrl+F6");
    EXPECT_EQ(GetFocus(), front);
    app.ChooseMenu({"Window", "1 Doc1"});
    EXPECT_EQ(MdiGetActive(gProgram.client), back);
}

TEST_F(Windows, OnlyAClassThatAsksGetsDoubleClicks) {
    app.DoubleClick(front, {300, 50});
    app.DoubleClick(front, {20, 50});
    EXPECT_THAT(TakeLog(), ElementsAre("Doc2 down", "Doc2 up", "Doc2 double", "Doc2 up", "Pane down", "Pane up",
                                       "Pane down", "Pane up"));
}

TEST_F(Windows, ADragFromTheToolWindowGoesToTheWindowUnderThePointerAndTakesNoFocus) {
    app.MouseDown(gProgram.tool, {20, 20});
    app.MouseMove(front, {300, 100});
    app.MouseUp();
    EXPECT_THAT(TakeLog(), ElementsAre("Tool down", "Doc2 drag", "Doc2 up"));
    EXPECT_EQ(GetFocus(), front);
    EXPECT_EQ(GetActiveWindow(), gProgram.frame);

    SetCapture(gProgram.tool);
    app.Click(front, {300, 100});
    EXPECT_THAT(TakeLog(), ElementsAre("Tool down", "Tool up"));
}

TEST_F(Windows, FramesMoveSizeAndClose) {
    const RECT before = GetWindowRect(gProgram.tool);
    app.Drag(gProgram.tool, {40, -10}, {10, 30});
    EXPECT_EQ(GetWindowRect(gProgram.tool), Moved(before, {-30, 40}));

    const RECT document = GetWindowRect(front);
    app.Drag({}, document.BottomRight() - POINT{2, 2}, document.BottomRight() - POINT{102, 52});
    EXPECT_EQ(GetWindowRect(front), (RECT{document.left, document.top, document.right - 100, document.bottom - 50}));
    EXPECT_TRUE(app.MatchesFullRepaint(gProgram.frame));

    app.Click({}, {document.right - 112, document.top + 12});
    EXPECT_FALSE(IsWindow(front));
    EXPECT_EQ(GetFocus(), back);
}

TEST_F(Windows, AMaximisedDocumentLendsItsSystemMenuToTheBarAndHandsOnItsState) {
    const HMENU bar = GetMenu(gProgram.frame);
    const HMENU file = GetSubMenu(bar, 0);
    const RECT before = GetWindowRect(front);
    app.DoubleClick(front, {200, -10});
    EXPECT_EQ(GetWindowRect(front), GetWindowRect(gProgram.client));
    EXPECT_EQ(GetSubMenu(bar, 0), GetSystemMenu(front));
    EXPECT_EQ(GetSubMenu(bar, 1), file);

    app.Press("Ctrl+Tab");
    EXPECT_TRUE(IsZoomed(back));
    EXPECT_EQ(GetWindowRect(front), before);

    const RECT frame = GetWindowRect(gProgram.frame);
    app.Click({}, {frame.right - 28, frame.top + 10});
    EXPECT_FALSE(IsZoomed(back));
    EXPECT_EQ(GetSubMenu(bar, 0), file);
}

TEST_F(Windows, MenusWorkByMouseMnemonicAndAcceleratorButNotWhenGrey) {
    app.ChooseMenu({"Window", "Arrange", "Tile"});
    EXPECT_EQ(GetWindowRect(front).right, GetWindowRect(back).left);
    app.Press("Ctrl+L");
    EXPECT_THAT(TakeLog(), IsEmpty());
    app.Press("Ctrl+N");
    EXPECT_EQ(gProgram.documents.size(), 3u);
    app.Press("Alt+F");
    app.Press("X");
    EXPECT_TRUE(app.HasExited());
    EXPECT_EQ(app.Handles().windows + app.Handles().menus, 0);
}

TEST_F(Windows, ClosingADocumentLeavesNoHandle) {
    const test::HandleCounts before = app.Handles();
    app.Command(sample::kNew);
    app.Press("Ctrl+F4");
    EXPECT_EQ(app.Handles(), before);
}

TEST_F(Windows, PostsKeepTheirOrderAndAKilledTimerNeverTicks) {
    SetTimer(front, 1, 100);
    SetTimer(back, 1, 100);
    PostMessage(front, WM_CHAR, 1);
    PostMessage(back, WM_CHAR, 2);
    app.Advance(99);
    KillTimer(back, 1);
    app.Advance(101);
    EXPECT_THAT(TakeLog(), ElementsAre("Doc2 char 1", "Doc1 char 2", "Doc2 tick", "Doc2 tick"));
}

TEST_F(Windows, ScrollingMovesPixelsAndWhatWasStillInvalid) {
    app.Wheel(front, {300, 100}, -1);
    EXPECT_EQ(GetScrollPos(front, SB_VERT), 3);
    const RECT area = GetClientRect(front);
    app.Click(front, {area.right + 8, area.bottom - 6});
    EXPECT_EQ(GetScrollPos(front, SB_VERT), 4);

    const RECT stain{200, 100, 260, 140};
    FillSolidRect(ScopedDC(front), stain, kBlack);
    InvalidateRect(front, stain, true);
    SendMessage(front, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_TRUE(app.MatchesFullRepaint(front));

    FillSolidRect(ScopedDC(front), stain, kBlack);
    EXPECT_FALSE(app.MatchesFullRepaint(front));
}

// A cursor's artwork names its hot spot, as "X Y".
TEST_F(Windows, ACursorPointsWhereItsArtworkPutsItsHotSpot) {
    const HMODULE program = RegisterModule("qorluma");
    const struct {
        int id, x, y;
    } kCursors[] = {{3112, 8, 8}, {3130, 11, 11}, {3128, 2, 21}, {3101, 15, 16}, {3118, 1, 1}};
    for (const auto& [id, x, y] : kCursors) {
        SetCursor(LoadCursor(program, id));
        EXPECT_EQ(win::Find(gProgram.frame)->widget->cursor().hotSpot(), QPoint(x, y)) << id;
    }
}

TEST_F(Windows, AStaleHandleFailsCleanly) {
    const HDC dc = GetDC(front);
    SetTimer(front, 1, 50);
    PostMessage(front, WM_CHAR, 'x');
    MdiDestroy(gProgram.client, front);
    TakeLog();
    Rectangle(dc, 0, 0, 50, 50);
    EXPECT_TRUE(ReleaseDC(front, dc));
    app.Advance(100);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_FALSE(GetDC(front) || PostMessage(front, WM_CLOSE) || DestroyWindow(front) || MoveWindow(front, 0, 0, 1, 1));
    EXPECT_FALSE(CreateWindow({.className = "Plain", .style = WS_CHILD, .parent = front}));
    EXPECT_EQ(ListAddString(front, "x") + ComboAddString(back, "x"), -2);
    EXPECT_TRUE(MoveWindow(back, 0, 0, 0, -5));
    app.Settle();
    EXPECT_EQ(GetClientRect(back), RECT{});
}

TEST_F(Windows, APopUpTakesOverAPressWithoutActivationAndIsCutToItsShape) {
    const HWND popup = CreateWindow({"Plain", "Popup", WS_POPUP, 300, 300, 100, 100, gProgram.frame});
    const POINT triangle[] = {{0, 0}, {99, 0}, {0, 99}};
    SetWindowShape(popup, triangle);
    app.MouseDown(front, {300, 20});
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    SetCapture(popup);
    app.MouseUp();
    EXPECT_THAT(TakeLog(), ElementsAre("Doc2 down", "Popup up"));
    EXPECT_EQ(GetFocus(), front);
    EXPECT_EQ(WindowFromPoint({310, 310}), popup);
    EXPECT_EQ(WindowFromPoint({390, 390}), front);
}

TEST_F(Windows, ThePixelsUnderAChildAreAskedForAgainWhenItGoes) {
    FillSolidRect(ScopedDC(front), {0, 0, 40, 40}, kBlack);
    DestroyWindow(GetWindow(front, GW_CHILD));
    EXPECT_EQ(app.Capture(front).At({20, 20}), kWhite);
}

// Children along two edges of a window, as rulers lie along a chart, keep its image from starting at its corner; what
// is drawn beside them must still reach the screen whole.
TEST_F(Windows, WhatIsDrawnBesideChildrenAlongTheEdgesReachesTheScreenWhole) {
    const HWND sheet = CreateWindow({"Plain", "Sheet", WS_CHILD | WS_VISIBLE, 100, 50, 400, 300, front});
    CreateWindow({"Plain", "Top", WS_CHILD | WS_VISIBLE, 0, 0, 400, 20, sheet});
    CreateWindow({"Plain", "Left", WS_CHILD | WS_VISIBLE, 0, 0, 20, 300, sheet});
    app.Settle();
    const RECT stain{200, 100, 260, 140};
    FillSolidRect(ScopedDC(sheet), stain, kBlack);
    const test::Picture shown = app.OnScreen(sheet);
    EXPECT_EQ(shown, app.Capture(sheet));
    EXPECT_EQ(shown.At({stain.right - 1, stain.bottom - 1}), kBlack);
}

/// What Qt last put on the screen at a point of the window's client area, without letting the program run first.
COLORREF Composed(HWND handle, POINT point) {
    const win::WindowRef window = win::Find(handle);
    QWidget& top = *window->widget->window();
    const auto& store = *static_cast<const QImage*>(top.backingStore()->paintDevice());
    const QRgb pixel = store.pixel(window->widget->mapTo(&top, win::ToQt(window->client.TopLeft() + point)));
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// While the program is busy, Qt's turns put a frame on the screen only once the windows that have just appeared in it
// have had their first paint, so that the screen never shows the button face where they are about to be painted; one
// that is not painted holds the frame back for a few turns only.
TEST_F(Windows, ANewWindowReachesTheScreenOncePaintedAndHoldsNothingBackForLong) {
    RegisterClass({"White", DefWindowProc, 0, LoadCursor(IDC_ARROW), GetSysColorBrush(COLOR_WINDOW)});
    const RECT place{100, 60, 220, 140};
    FillSolidRect(ScopedDC(front), place, kBlack);
    app.Settle();
    ASSERT_EQ(Composed(front, {150, 100}), kBlack);

    CreateWindow({"White", "New", WS_CHILD | WS_VISIBLE, place.left, place.top, place.Width(), place.Height(), front});
    const auto busyTurns = [](int turns) {
        for (MSG message; turns-- > 0;) EXPECT_FALSE(PeekMessage(message, {}, WM_USER, WM_USER, PM_NOREMOVE));
    };
    busyTurns(2);
    EXPECT_EQ(Composed(front, {150, 100}), kBlack);
    busyTurns(4);
    EXPECT_EQ(Composed(front, {150, 100}), GetSysColor(COLOR_BTNFACE));
    app.Settle();
    EXPECT_EQ(Composed(front, {150, 100}), kWhite);
}

TEST_F(Windows, FilesDroppedOnAChildReachTheFrameThatAcceptsThem) {
    std::vector<std::string> paths;
    DragAcceptFiles(gProgram.frame, true);
    SubclassWindow(gProgram.frame, [&](const MSG& message, const WNDPROC& next) {
        if (message.message == WM_DROPFILES) paths = DragQueryFiles(message);
        return next(message);
    });
    app.DropFiles(front, {200, 50}, {"/charts/a b.lu", "/charts/ü.lu"});
    EXPECT_THAT(paths, ElementsAre("/charts/a b.lu", "/charts/ü.lu"));
}

// Qt paints a standard control and a frame's scroll bar by itself; a copy taken from the window's context has them too.
TEST_F(Windows, AWindowsContextReadsTheControlsAndScrollBarsThatTheScreenShows) {
    const HWND button =
        CreateWindow({"Button", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 300, 40, 90, 30, front});
    const test::Picture shown = app.Capture(button);
    const ScopedDC whole(button, GetWindowDC(button));
    int alike = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x) alike += GetPixel(whole, x, y) == shown.At({x, y});
    EXPECT_EQ(alike, 90 * 30);
    EXPECT_GT(std::set(shown.pixels.begin(), shown.pixels.end()).size(), 2U) << "the button is not drawn";

    // The arrow at the top of the document's vertical scroll bar.
    const RECT client = Moved(GetClientRect(front), ClientToScreen(front, POINT{}) - GetWindowRect(front).TopLeft());
    const ScopedDC frame(front, GetWindowDC(front));
    int darkest = 255;
    for (int y = client.top; y < client.top + GetSystemMetrics(SM_CYVSCROLL); ++y)
        for (int x = client.right; x < client.right + GetSystemMetrics(SM_CXVSCROLL); ++x)
            darkest = std::min(darkest, int(GetRValue(GetPixel(frame, x, y))));
    EXPECT_LT(darkest, 128);
}

struct ScaledWindows : Windows, testing::WithParamInterface<int> {
    ScaledWindows() : Windows(GetParam()) {}
};

TEST_P(ScaledWindows, AFigureInvertedTwiceAcrossAWindowAndItsChildLeavesNoTrace) {
    const auto invert = [](HDC dc, POINT origin) {
        SetROP2(dc, R2_NOT);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, Moved({20, 20, 300, 150}, origin));
        InvertRect(dc, Moved({60, 60, 100, 70}, origin));
    };
    for (int round = 0; round < 2; ++round) {
        const test::Picture before = app.Capture(front);
        invert(ScopedDC(front, GetDCWithChildren(front)), {});
        const test::Picture inverted = app.Capture(front);
        EXPECT_EQ(inverted.scale, GetParam());
        for (const POINT point : {POINT{65, 65}, POINT{85, 65}})
            EXPECT_EQ(inverted.At(point), before.At(point) ^ kWhite);
        invert(ScopedDC({}), ClientToScreen(front, POINT{}));
        EXPECT_EQ(app.Capture(front), before);
        SendMessage(front, WM_VSCROLL, SB_PAGEDOWN);
    }
}

TEST_P(ScaledWindows, WhatAMaximisedDocumentCoveredIsPaintedAgainWhenItIsRestored) {
    app.DoubleClick(front, {200, -10});
    ASSERT_TRUE(IsZoomed(front));
    const RECT frame = GetWindowRect(gProgram.frame);
    app.Click({}, {frame.right - 28, frame.top + 10});
    ASSERT_FALSE(IsZoomed(front));
    EXPECT_TRUE(app.MatchesFullRepaint(gProgram.frame));
    app.Press("Ctrl+Tab");
    EXPECT_TRUE(app.MatchesFullRepaint(gProgram.frame));
}

bool KeepsNoPixelsOfItsOwn(HWND handle) {
    const win::WindowRef window = win::Find(handle);
    // On a scaled display Qt has no picture of its store's pixels until a paint has begun.
    const auto* store = static_cast<const QImage*>(window->widget->window()->backingStore()->paintDevice());
    const uchar* pixels = window->image.constBits();
    return window->inStore && store && pixels >= store->constBits() &&
           pixels < store->constBits() + store->sizeInBytes();
}

// A window that nothing Qt paints lies over keeps its pixels where the screen has them, and takes them along to an
// image of its own whenever something could overwrite them there.
TEST_P(ScaledWindows, AWindowsPixelsAreKeptOnceAndSurviveWhatComesOverItOrMovesIt) {
    const HWND pane = CreateWindow({"Plain", "Shared", WS_CHILD | WS_VISIBLE, 100, 60, 120, 80, front});
    app.Settle();
    FillSolidRect(ScopedDC(pane), {10, 10, 30, 30}, kBlack); // Drawn outside any paint, so never asked for again.
    const test::Picture drawn = app.Capture(pane);
    ASSERT_EQ(drawn.At({20, 20}), kBlack);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(pane));
    EXPECT_EQ(app.OnScreen(pane), drawn);

    const HWND edit = CreateWindow({"Edit", "over", WS_CHILD | WS_VISIBLE | WS_BORDER, 180, 100, 60, 30, front});
    SetWindowPos(edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    app.Settle();
    EXPECT_FALSE(KeepsNoPixelsOfItsOwn(pane));
    EXPECT_NE(app.OnScreen(pane), drawn);
    DestroyWindow(edit);
    EXPECT_EQ(app.Capture(pane), drawn);
    EXPECT_EQ(app.OnScreen(pane), drawn);

    MoveWindow(pane, 180, 90, 120, 80);
    EXPECT_EQ(app.Capture(pane), drawn);
    EXPECT_EQ(app.OnScreen(pane), drawn);

    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(pane));
}

// A control in a window's client area lies over the window's pixels where the screen has them; the window keeps what
// lies beneath the control apart, reads it as drawn and shows it again when the control moves or goes.
TEST_P(ScaledWindows, AWindowKeepsWhatLiesBeneathAControlOverItApartFromTheScreensPixels) {
    const HWND pane = CreateWindow({"Plain", "Host", WS_CHILD | WS_VISIBLE, 100, 60, 160, 100, front});
    const HWND edit = CreateWindow({"Edit", "over", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 30, 60, 30, pane});
    app.Settle();
    FillSolidRect(ScopedDC(pane), {30, 20, 110, 70}, kBlack);
    const test::Picture covered = app.OnScreen(pane);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(pane));
    EXPECT_EQ(covered, app.Capture(pane));
    EXPECT_EQ(covered.At({35, 25}), kBlack);
    EXPECT_NE(covered.At({70, 45}), kBlack) << "the control does not show";
    EXPECT_EQ(GetPixel(ScopedDC(pane), 70, 45), kBlack);

    MoveWindow(edit, 0, 0, 20, 20);
    ValidateRect(pane, nullptr); // What shows now of the pane is what it kept.
    const test::Picture uncovered = app.OnScreen(pane);
    EXPECT_EQ(uncovered.At({70, 45}), kBlack);
    EXPECT_NE(uncovered.At({10, 10}), GetSysColor(COLOR_BTNFACE)) << "the control does not show where it went";
    EXPECT_EQ(uncovered, app.Capture(pane));
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(pane));

    DestroyWindow(edit);
    ValidateRect(pane, nullptr);
    EXPECT_EQ(app.OnScreen(pane).At({10, 10}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(app.OnScreen(pane), app.Capture(pane));
}

// A window gets its pixels when something first draws on it, so one that moves before then never holds any of its own:
// they are made where the screen keeps them, before Qt has shown the window at all.
TEST_P(ScaledWindows, AWindowFirstDrawnOnBeforeQtShowsItHoldsItsPixelsOnlyWhereTheScreenHasThem) {
    const HWND pane = CreateWindow({"Plain", "Fresh", WS_CHILD | WS_VISIBLE, 100, 60, 200, 120, front});
    MoveWindow(pane, 180, 90, 120, 80);
    ValidateRect(pane, nullptr); // What is drawn now is all that it shows.
    FillSolidRect(ScopedDC(pane), {10, 10, 30, 30}, kBlack);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(pane));
    const test::Picture drawn = app.Capture(pane);
    EXPECT_EQ(drawn.At({20, 20}), kBlack);
    EXPECT_EQ(drawn.At({100, 60}), GetSysColor(COLOR_BTNFACE));
}

// A context that only measures, or draws where nothing of the window shows, gives the window no pixels to hold.
TEST_P(ScaledWindows, AWindowGetsPixelsOnlyOnceSomethingIsDrawnWhereItShowsOrReadFromIt) {
    const HWND pane = CreateWindow({"Plain", "Unseen", WS_CHILD | WS_VISIBLE, 100, 60, 120, 80, front});
    ValidateRect(pane, nullptr);
    const auto holdsPixels = [&] { return !win::Find(pane)->image.isNull(); };
    {
        const ScopedDC dc(pane);
        EXPECT_EQ(GetClipBox(dc), (RECT{0, 0, 120, 80}));
        EXPECT_GT(GetTextExtent(dc, std::string_view("Unseen")).cx, 0);
        FillSolidRect(dc, {-40, -40, -10, -10}, kBlack);
        EXPECT_FALSE(holdsPixels());
        EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_BTNFACE));
        EXPECT_TRUE(holdsPixels());
    }
    const HWND other = CreateWindow({"Plain", "Drawn", WS_CHILD | WS_VISIBLE, 230, 60, 60, 40, front});
    ValidateRect(other, nullptr);
    FillSolidRect(ScopedDC(other), {10, 10, 30, 30}, kBlack);
    const test::Picture drawn = app.Capture(other);
    EXPECT_EQ(drawn.At({20, 20}), kBlack);
    EXPECT_EQ(drawn.At({50, 30}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(app.OnScreen(other), drawn);
}

// A tool window's caption is painted over its image, so the image holds only the client area and lies where the screen
// keeps it; a context of the whole window still reads the menu bar that the screen shows.
TEST_P(ScaledWindows, AToolWindowWithACaptionAndAMenuKeepsItsClientPixelsWhereTheScreenHasThem) {
    const HWND tool = CreateWindow({"Plain", "Tool", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 200, 160,
                                    120, gProgram.frame, 0, CreateMenu({{"&View", {{"&Grid", 1}}}})});
    app.Settle();
    FillSolidRect(ScopedDC(tool), {0, 0, 20, 20}, kBlack);
    const test::Picture drawn = app.Capture(tool);
    EXPECT_EQ(drawn.At({5, 5}), kBlack);
    EXPECT_EQ(drawn.At({100, 50}), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(tool));

    // What Qt shows of the window.
    const auto& screen = *static_cast<const QImage*>(win::Find(tool)->widget->backingStore()->paintDevice());
    const auto onScreen = [&](POINT at) {
        const QRgb pixel = screen.pixel(at.x * screen.width() / 160, at.y * screen.height() / 120);
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    EXPECT_EQ(onScreen({80, 4}), GetSysColor(COLOR_ACTIVECAPTION));
    const POINT client = ClientToScreen(tool, POINT{}) - GetWindowRect(tool).TopLeft();
    EXPECT_EQ(onScreen(client + POINT{5, 5}), kBlack);

    const ScopedDC whole(tool, GetWindowDC(tool));
    const POINT menu = client - POINT{0, 10};
    std::set<COLORREF> shades;
    for (int x = menu.x; x < menu.x + 40; ++x) shades.insert(GetPixel(whole, x, menu.y));
    EXPECT_FALSE(shades.contains(CLR_INVALID));
    EXPECT_GT(shades.size(), 1U) << "the menu bar's text is not read";
}

// A window that another owns keeps its pixels where the screen has them, also once Qt keeps new ones at a new size.
TEST_P(ScaledWindows, AnOwnedPopUpKeepsItsPixelsWhereTheScreenHasThemAtEverySize) {
    const HWND popup = CreateWindow({"Plain", "Popup", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, gProgram.frame});
    app.Settle();
    FillSolidRect(ScopedDC(popup), {0, 0, 20, 20}, kBlack);
    const test::Picture drawn = app.Capture(popup);
    EXPECT_EQ(drawn.At({5, 5}), kBlack);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(popup));

    MoveWindow(popup, 300, 300, 160, 130);
    app.Settle();
    FillSolidRect(ScopedDC(popup), {0, 0, 20, 20}, kBlack);
    const test::Picture larger = app.Capture(popup);
    EXPECT_EQ(larger.At({5, 5}), kBlack);
    EXPECT_EQ(larger.At({150, 120}), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(popup));
}

// A window drawn on before Qt first paints the window it lies in is made in the pixels that Qt then shows, at every
// scale, rather than in pixels of its own that Qt's first paint would copy there.
TEST_P(ScaledWindows, AWindowDrawnOnBeforeQtFirstPaintsItsTopLevelWindowIsMadeWhereTheScreenKeepsIt) {
    const HWND popup = CreateWindow({"Plain", "Early", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, gProgram.frame});
    ValidateRect(popup, nullptr); // What is drawn now is all that it shows.
    FillSolidRect(ScopedDC(popup), {0, 0, 20, 20}, kBlack);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(popup));
    app.Settle();
    const auto& screen = *static_cast<const QImage*>(win::Find(popup)->widget->backingStore()->paintDevice());
    const auto onScreen = [&](POINT at) {
        const QRgb pixel = screen.pixel(at.x * GetParam(), at.y * GetParam());
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    EXPECT_EQ(onScreen({5, 5}), kBlack);
    EXPECT_EQ(onScreen({50, 50}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(app.Capture(popup).At({5, 5}), kBlack);
    EXPECT_TRUE(KeepsNoPixelsOfItsOwn(popup));
}

INSTANTIATE_TEST_SUITE_P(AtScale, ScaledWindows, testing::Values(1, 2));

} // namespace
