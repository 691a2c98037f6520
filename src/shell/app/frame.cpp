// The program's main window.
#include "shell/app/frame.h"

#include "chart/model/active_chart.h"
#include "chart/placement/internal_palette.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/ruler_window.h"
#include "files/colors/colors_window.h"
#include "files/commands/file_commands.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/controls.h"
#include "platform/windows/input.h"
#include "platform/windows/mdi.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/app/dispatcher.h"
#include "shell/app/open_and_print.h"
#include "shell/app/palette_messages.h"
#include "shell/app/palette_refresh.h"
#include "shell/app/startup.h"
#include "shell/bars/pickers.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/tooltips.h"
#include "shell/help/help.h"
#include "shell/menus/menus.h"
#include "shell/util/artwork.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/messages.h"
#include "shell/util/resource_strings.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "shell/util/window_utils.h"
#include "strings/shell_util.h"
#include "text/edit/rich_text.h"
#include "text/format/font_lists.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Runs the main window: registers its class, creates it and handles its messages. FrameWndProc
// answers a few messages outright and hands the others to Observe, which reacts and lets them go
// on to the default procedure. File names from outside gather byte by byte in gInbox, until a
// closing message takes them out to open or print. The class has to be registered before
// CreateMainWindow is called, and OnCreate fills gFrame.window before the bars are made.
FileNameInbox gInbox;
bool gInMenuLoop = false;
HMENU gFrameMenu; ///< The bar shown while no chart is open.

// The first bar that fails ends the chain, and the false result becomes -1 for WM_CREATE, which
// makes the creation of the window fail.
bool OnCreate(HWND frame) {
    gFrame.window = frame;
    return CreateAppToolbars(frame) && CreateStatusLine(frame);
}

/// False when the user keeps a chart open.
bool PrepareToClose() {
    EndActiveTextEdit();
    // With Shift and Control both held, CloseChartWindow runs for each chart window first.
    // CloseAllCharts then handles what is left, and its answer alone decides.
    if (IsKeyDown(VK_SHIFT) && IsKeyDown(VK_CONTROL))
        for (const HWND view : MdiChildren()) CloseChartWindow(gFrame.window, view, true);
    return CloseAllCharts();
}

void OnDestroy(HWND frame) {
    // A program started hidden keeps the stored value, as its window state was not the user's
    // choice. This has to come before WriteSettings, which would otherwise save the old state.
    if (gSavedCmdShow != SW_HIDE) gAppSettings.appMaximized = IsZoomed(frame);
    WriteSettings();
    ClearRichTextClipboard(frame);
    DestroyPickers();
    DestroyMdiManager();
    DragAcceptFiles(frame, false);
    // Cleared so that later tests of these handles find null and not a destroyed window.
    gFrame.window = gColorsDlg = {};
    PostQuitMessage(0);
}

void OnSystemColorsChanged() {
    UpdateSysColorPens();
    InvalidateAllChartViews();
}

void OnSharedSettingsChanged() {
    ReadSharedSettings();
    if (alpchartActive) ShowRulersInAllCharts();
    UpdateToolbarStates();
}

void OnFontsChanged() {
    // Serves a changed printer mode as well as changed fonts. The printer's information context is
    // replaced first, so that the steps after it don't meet the deleted one.
    const WaitCursor wait;
    RenewPrinterIC();
    LoadFaceNames(gTextBar.Control(Cmd::FaceCombo), false);
    LoadPointSizes(gTextBar.Control(Cmd::SizeCombo));
    RefreshChartsForDeviceChange();
}

void OnActivateApp(bool active) {
    if (!active) HideTooltip();
}

void OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (!DrawPickerCell(item) && item.CtlID == Cmd::FaceCombo) DrawFontListItem(item);
}

void OnMeasureItem(MEASUREITEMSTRUCT& item) {
    // Leaves one border line above and one below the text: a text height of 16 with a border of 1
    // gives 18.
    item.itemHeight = gScreenMetrics.textHeight + 2 * GetSystemMetrics(SM_CYBORDER);
}

void EndToolbarComboEdit() {
    const HWND focus = GetFocus();
    // A combo box with an edit field has the focus in its Edit child, so the parent is taken; one
    // without a field has the focus itself. An Edit in another kind of window fails the next test
    // and is left alone.
    const HWND combo = IsWindowOfClass(focus, "Edit") ? GetParent(focus) : focus;
    if (IsWindowOfClass(combo, "ComboBox")) SendMessage(combo, CBM_ENDEDIT);
}

void OnMenuLoop(bool entered) {
    gInMenuLoop = entered;
    if (entered) EndToolbarComboEdit();
}

/// An accelerator has its popup updated too, but unseen.
void OnInitMenuPopup(HMENU popup) {
    const StringId prompt = UpdateMenuPopup(popup);
    if (gInMenuLoop && prompt != StringId::None) ShowStatusPrompt(prompt);
}

void OnCommand(const MSG& message) {
    const auto command = Command(CommandIdOf(message));
    const int code = CommandCodeOf(message);
    // Tested before the notification code, so this command is never dispatched, whatever code
    // comes with it.
    if (command == Cmd::ChartKindChanged) {
        SetToolbarForChartKind();
    } else if (code == BN_CLICKED || code == CBN_SELCHANGE) { // Menus and accelerators have the same two codes.
        DispatchCommand(command);
    } else if (code == CBN_CLOSEUP) {
        // CBN_CLOSEUP comes even when the list is closed without a new choice, so the text gets
        // the focus back then too.
        FocusTextEditWindow();
    }
}

void ComeForward(HWND frame) {
    if (IsIconic(frame) || !IsWindowVisible(frame)) ShowWindow(frame, SW_RESTORE);
    BringWindowToTop(frame);
}

void OnDropFiles(const MSG& message) {
    ComeForward(message.hwnd);
    for (const std::string& path : DragQueryFiles(message))
        static_cast<void>(OpenDocumentFile(message.hwnd, path, true));
}

LRESULT OnFileNameByte(const MSG& message) {
    // A zero byte with a nonzero lParam ends the name. For "AB" the messages are (2, 0), answered
    // 1; ('A', 1), answered 2; ('B', 2), answered 3; and (0, 3), which opens the file. A zero
    // length with lParam 0 still goes to Receive, which refuses it.
    if (message.wParam != 0 || message.lParam == 0) return gInbox.Receive(message.wParam, message.lParam);
    ComeForward(message.hwnd);
    OpenNamedFile(gInbox.Take());
    return 0;
}

/// The messages that go on to the default procedure afterwards.
void Observe(const MSG& message) {
    switch (message.message) {
    case WM_SYSCOLORCHANGE: return OnSystemColorsChanged();
    case WM_WININICHANGE: return OnSharedSettingsChanged();
    case WM_DEVMODECHANGE:
    case WM_FONTCHANGE: return OnFontsChanged();
    case WM_ACTIVATEAPP: return OnActivateApp(message.wParam != 0);
    case WM_SETCURSOR: return UpdateHoverPrompt();
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN: return EndToolbarComboEdit();
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP: return OnMenuLoop(message.message == WM_ENTERMENULOOP);
    case WM_COMMAND: return OnCommand(message);
    case WM_INITMENUPOPUP: return OnInitMenuPopup(HMENU(LOWORD(message.wParam)));
    case WM_MENUSELECT: return ShowMenuPrompt(message);
    case WM_ENTERIDLE: return RunIdleOnEnterIdle();
    case WM_DROPFILES: return OnDropFiles(message);
    case WM_PALETTECHANGED: return NotePaletteChange(HWND(LOWORD(message.wParam)));
    case FRM_CONTEXTHELP: return ShowContextHelp();
    // The name must have been sent without its closing zero byte, since that byte would already
    // have emptied the inbox and opened the file without printing.
    case FRM_OPENANDPRINT: return void(OpenAndPrint(gInbox.Take()));
    default: return HandlePaletteMessage(message);
    }
}

LRESULT FrameWndProc(const MSG& message) {
    switch (message.message) {
    case WM_CREATE: return OnCreate(message.hwnd) ? 0 : -1;
    case WM_DESTROY: OnDestroy(message.hwnd); return 0;
    case WM_SIZE:
        // A minimised frame has no client area to lay the bars out in.
        if (message.wParam != SIZE_MINIMIZED) LayoutBarsWhereTheyAre();
        return 0;
    case WM_QUERYENDSESSION: return PrepareToClose(); // Another program may yet refuse, so this one goes on working.
    case WM_CLOSE:
        // A refusal returns 0 and so keeps the window. After consent the message goes on to the
        // default procedure, which destroys the window and so leads to OnDestroy.
        if (!PrepareToClose()) return 0;
        CloseInternalPalette();
        TermOleServer();
        break;
    case WM_DRAWITEM: OnDrawItem(MessageRecord<DRAWITEMSTRUCT>(message)); return true;
    case WM_MEASUREITEM: OnMeasureItem(MessageRecord<MEASUREITEMSTRUCT>(message)); return 0;
    case FRM_FILENAME: return OnFileNameByte(message);
    default: Observe(message);
    }
    // The frame gets messages while it is being created, before there is an MDI client, and
    // DefFrameProc needs one.
    return gFrame.mdiClient ? DefFrameProc(message, gFrame.mdiClient) : DefWindowProc(message);
}

} // namespace

bool RegisterFrameClass() {
    return RegisterAppClass({.name = kFrameClass,
                             .proc = FrameWndProc,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_BTNFACE),
                             .icon = LoadIcon(AppModule(), kProgramIcon)});
}

HWND CreateMainWindow() {
    gFrameMenu = CreateFrameMenu();
    // WM_CREATE arrives inside this call, so OnCreate has already stored the handle. The
    // assignment matters when creation fails, as it then puts null in its place.
    gFrame.window = CreateWindow({.className = kFrameClass,
                                  .title = LoadResString(Str::ProgramTitle),
                                  .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  .x = CW_USEDEFAULT,
                                  .y = CW_USEDEFAULT,
                                  .width = CW_USEDEFAULT,
                                  .height = CW_USEDEFAULT,
                                  .menu = gFrameMenu});
    return gFrame.window;
}

} // namespace luma
