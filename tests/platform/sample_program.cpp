// A small program that uses every kind of window, for the windowing tests to work.
#include "platform/sample_program.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/mdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"

namespace sample {
using namespace platform;

namespace {

// Runs a frame with document windows, a tool window, a menu and an options dialog, and notes what
// reaches them as lines of text in a log. Main creates the windows and then pumps messages:
// accelerators see each one first, and the rest are dispatched to the window procedures. Menu
// commands arrive at FrameProc, which opens documents or runs the dialog and logs its result. The
// procedures share gProgram, whose frame and client must be set before the first document is made.
// A log entry is the window's title, a space and the event.
void Log(const MSG& message, const std::string& what) {
    gProgram.log.push_back(GetWindowText(message.hwnd) + " " + what);
}

void LogInput(const MSG& message) {
    if (message.message == WM_LBUTTONDOWN) Log(message, "down");
    if (message.message == WM_LBUTTONDBLCLK) Log(message, "double");
    if (message.message == WM_LBUTTONUP) Log(message, "up");
    // Moves count only with the left button held, so the pointer merely passing over leaves no
    // entries.
    if (message.message == WM_MOUSEMOVE && message.wParam & MK_LBUTTON) Log(message, "drag");
    if (message.message == WM_CHAR) Log(message, "char " + std::to_string(message.wParam));
    if (message.message == WM_TIMER) Log(message, "tick");
}

void PaintDocument(HWND window) {
    const ScopedPaint paint(window);
    SetWindowOrg(paint, 0, gProgram.scrolledLines * kLineHeight);
    for (int line = 0; line < 100; ++line) {
        TextOut(paint, 90, line * kLineHeight, "Line " + std::to_string(line));
        MoveTo(paint, 160, line * kLineHeight);
        // The slanted stroke grows by 3 with each line, so no two rows look alike and a strip
        // scrolled to the wrong place shows.
        LineTo(paint, 200 + 3 * line, line * kLineHeight + 15);
    }
}

void ScrollDocument(const MSG& message) {
    const int old = gProgram.scrolledLines;
    // Indexed by the scroll code, from SB_LINEUP, 0, to SB_THUMBTRACK, 5. The two thumb codes
    // bring a position instead of a step, so the old one is taken off here and added back below.
    const int steps[] = {-1, 1, -5, 5, LOWORD(message.lParam) - old, LOWORD(message.lParam) - old};
    // Later codes, such as SB_ENDSCROLL, would index past the table.
    if (message.wParam <= SB_THUMBTRACK) SetScrollPos(message.hwnd, SB_VERT, old + steps[message.wParam]);
    // Read back rather than computed, since the bar keeps its position within its range. If
    // nothing moved, the distance below is 0.
    gProgram.scrolledLines = GetScrollPos(message.hwnd, SB_VERT);
    const RECT area = GetClientRect(message.hwnd);
    ScrollWindow(message.hwnd, 0, (old - gProgram.scrolledLines) * kLineHeight, &area);
}

LRESULT DocumentProc(const MSG& message) {
    LogInput(message);
    if (message.message == WM_PAINT) return PaintDocument(message.hwnd), 0;
    if (message.message == WM_VSCROLL) ScrollDocument(message);
    if (message.message == WM_MDIACTIVATE) Log(message, message.wParam ? "activated" : "deactivated");
    // Other messages go on even when they were logged or handled above, because an MDI child
    // relies on this procedure for its activation.
    return DefMDIChildProc(message);
}

LRESULT PlainProc(const MSG& message) {
    LogInput(message);
    return DefWindowProc(message);
}

void NewDocument() {
    const HWND document = MdiCreate(gProgram.client, {.className = "Document",
                                                      .title = "Doc" + std::to_string(gProgram.documents.size() + 1),
                                                      .style = WS_VSCROLL | WS_CLIPCHILDREN,
                                                      .x = CW_USEDEFAULT,
                                                      .width = CW_USEDEFAULT});
    // At (-1, -1) the left and top borders fall just outside the document's client area.
    CreateWindow({"Plain", "Pane", WS_CHILD | WS_VISIBLE | WS_BORDER, -1, -1, 80, 200, document});
    gProgram.documents.push_back(document);
}

ui::Dialog OptionsDialog() {
    using namespace ui;
    // The group kExtra starts collapsed until kMore shows it, and kSwatches is owner-drawn;
    // OptionsProc does the work for both.
    return {kOptions, "Options",
            Column{Grid{2, {Label{"&Name:"}, Edit{kName}, Label{"&Count:"}, Row{Edit{kCount}.Width(50), Combo{kUnit}}}},
                   Row{Group{"Style", Column{Check{kBold, "&Bold"}, Radio{kLeft, "&Left"}, Radio{kRight, "&Right"},
                                             Combo{kSize, CBS_DROPDOWN}}},
                       List{kFruit, LBS_SORT}, List{kSwatches, LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL}.Width(80)},
                   ScrollBar{kLevel},
                   Label{"A label with a width wraps its text, however long that is, and is never cut off."}.Width(220),
                   Group{kExtra, "Notes", Edit{kNotes, ES_MULTILINE}.Height(50)}.Collapsed(),
                   Buttons{Button{kMore, "&More"}, Ok, Cancel}}};
}

void FillOptions(HWND dialog) {
    // Added out of order and in mixed case; LBS_SORT ignores case and gives apple, Pear, Quince.
    for (const char* fruit : {"Pear", "apple", "Quince"}) ListAddString(GetDlgItem(dialog, kFruit), fruit);
    for (const char* size : {"8", "10", "12"}) ComboAddString(GetDlgItem(dialog, kSize), size);
    for (const char* unit : {"Inches", "Centimeters"}) ComboAddString(GetDlgItem(dialog, kUnit), unit);
    // The colour travels as the item's data, which WM_DRAWITEM hands back for painting. Shades run
    // from 0 to 220.
    for (int shade = 0; shade < 12; ++shade) ListAddString(GetDlgItem(dialog, kSwatches), {}, RGB(20 * shade, 0, 200));
    CheckDlgButton(dialog, kLeft, BST_CHECKED);
    // The limit holds for typing, not for text set by the program, so "1234" stays whole.
    EditLimitText(GetDlgItem(dialog, kCount), 2);
    SetDlgItemText(dialog, kCount, "1234");
    // Swallows letters before the edit control sees them; digits and Backspace pass through.
    SubclassWindow(GetDlgItem(dialog, kCount), [](const MSG& message, const WNDPROC& next) {
        return message.message == WM_CHAR && std::isalpha(int(message.wParam)) ? 0 : next(message);
    });
}

LRESULT OptionsProc(const MSG& message) {
    const int id = message.message == WM_COMMAND ? CommandIdOf(message) : 0;
    if (message.message == WM_INITDIALOG) return FillOptions(message.hwnd), true;
    if (message.message == WM_DRAWITEM) {
        const auto& item = MessageRecord<DRAWITEMSTRUCT>(message);
        FillSolidRect(item.hDC, Inflated(item.rcItem, -1, -1),
                      item.itemState & ODS_SELECTED ? kBlack : COLORREF(item.itemData));
    }
    if (message.message == WM_HSCROLL && message.wParam == SB_LINEDOWN)
        SetScrollPos(GetDlgItem(message.hwnd, kLevel), SB_CTL,
                     GetScrollPos(GetDlgItem(message.hwnd, kLevel), SB_CTL) + 1);
    // LBN_SELCHANGE has the same value as CBN_SELCHANGE, so one test serves the list and the combo
    // boxes.
    if ((id == kFruit || id == kSize || id == kUnit) && CommandCodeOf(message) == CBN_SELCHANGE)
        Log(message, "chose in " + std::to_string(id));
    if (id == kMore) ShowDlgItem(message.hwnd, kExtra, true);
    // OK closes at once, without the question. Cancel asks first, and on No the dialog stays open.
    if (id == IDOK ||
        (id == IDCANCEL && MessageBox(message.hwnd, "Discard?", "Sample", MB_YESNO | MB_ICONQUESTION) == IDYES))
        EndDialog(message.hwnd, id);
    return 0;
}

LRESULT FrameProc(const MSG& message) {
    const int id = message.message == WM_COMMAND ? CommandIdOf(message) : 0;
    if (id == kNew) NewDocument();
    // DialogBox returns only once the dialog has ended, with the id given to EndDialog: OK is
    // logged as "result 1".
    if (id == kOptions) Log(message, "result " + std::to_string(DialogBox(OptionsDialog(), message.hwnd, OptionsProc)));
    if (id == kLocked) Log(message, "locked");
    if (id == kTile) MdiTile(gProgram.client);
    if (id == kExit) DestroyWindow(message.hwnd);
    // Done as a popup opens, before it is shown. An entry "locked" means that the command was
    // delivered all the same.
    if (message.message == WM_INITMENUPOPUP) EnableMenuItem(HMENU(WORD(message.wParam)), kLocked, MF_GRAYED);
    if (message.message == WM_DESTROY) PostQuitMessage(0);
    // Commands are passed on as well, since this is where choosing a document from the Window menu
    // is handled.
    return DefFrameProc(message, gProgram.client);
}

void CreateWindows() {
    const HCURSOR arrow = LoadCursor(IDC_ARROW);
    RegisterClass({"Frame", FrameProc, 0, arrow});
    // Only this class asks for double clicks; a Plain window gets a second "down" instead.
    RegisterClass({"Document", DocumentProc, CS_DBLCLKS, LoadCursor(IDC_CROSS), GetSysColorBrush(COLOR_WINDOW)});
    RegisterClass({"Plain", PlainProc, 0, arrow, GetSysColorBrush(COLOR_BTNFACE)});
    const HMENU menu = CreateMenu({{"&File",
                                    {{"&New\tCtrl+N", kNew},
                                     {"&Options...", kOptions},
                                     {"&Locked\tCtrl+L", kLocked},
                                     kMenuSeparator,
                                     {"E&xit", kExit}}},
                                   {"&Window", {{"&Arrange", {{"&Tile", kTile}}}}}});
    gProgram.frame = CreateWindow({"Frame", "Sample", WS_OVERLAPPEDWINDOW, 40, 40, 800, 560, {}, 0, menu});
    // Needs the frame as its parent and the second popup, index 1, as the menu that lists the
    // documents.
    gProgram.client = CreateMdiClientWindow(gProgram.frame, {}, GetSubMenu(menu, 1), kFirstChild);
    ShowWindow(gProgram.frame, SW_SHOW);
    NewDocument();
    NewDocument();
    // Owned by the frame, so it stays above it and is destroyed along with it.
    gProgram.tool = CreateWindow({"Plain", "Tool", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, 700,
                                  100, 120, 160, gProgram.frame});
}

} // namespace

int Main() {
    constexpr ACCEL kAccelerators[] = {{FCONTROL, 'N', kNew}, {FCONTROL, 'L', kLocked}};
    CreateWindows();
    // Ends on WM_QUIT, which FrameProc posts when the frame is destroyed.
    for (MSG message; GetMessage(message);) {
        // A message taken as a shortcut is finished; dispatching it too would handle the key
        // twice.
        if (TranslateMDISysAccel(gProgram.client, message) ||
            TranslateAccelerator(gProgram.frame, kAccelerators, message))
            continue;
        // Posts the WM_CHAR that belongs to a key press; without it no "char" entries would
        // appear.
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return 0;
}

} // namespace sample
