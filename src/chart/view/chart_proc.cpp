// The window procedures of a chart view and its heading panes.
#include "chart/edit/delete.h"
#include "chart/model/active_chart.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/dispatch.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/place_shape.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/pane.h"
#include "chart/view/scroll.h"
#include "chart/view/view_state.h"
#include "chart/view/window_list.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input.h"
#include "platform/windows/mdi.h"
#include "platform/windows/menu.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/typed_character.h"
#include "render/metafile/color_mode.h"
#include "render/paint/chart_painter.h"
#include "shell/util/commands.h"
#include "shell/util/draw_utils.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/messages.h"
#include "shell/util/settings.h"
#include "strings/chart_view.h"
#include "strings/files_clipboard.h"
#include "text/format/font_lists.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_edit.h"

#include <optional>

using namespace platform;

namespace luma {
namespace {

// Turns the window messages of a chart view and its heading panes into calls on the chart.
// ChartWndProc takes activation, closing and palette messages itself and hands the others to
// HandlePaneMessage, which both procedures share. An empty result from there means that the
// message goes on, in a view to HandleViewMessage and then to the default procedure. Mouse input
// ends in ChartMouseDispatch, and the text editor's notifications come in through the same path.
// Without a chart, a window falls back on default handling.
constexpr UINT kTextToolbarDelay = 150;
/// A click this soon after the window was activated is the one that activated it.
constexpr DWORD kActivatingClickTime = 500;
// The one reason for a refused edit that is explained in a message box; for others there is just a
// beep.
constexpr WPARAM kPasteTooLong = 2;
constexpr int kWheelNotch = 120;

// Set when the view is activated as a child window and used up by the next click in a client area;
// empty in between.
std::optional<DWORD> gActivatedAt;

// ---- Painting

void Paint(HWND pane, Chart& chart) {
    if (gPaletteState.changed) gPaletteState.repaintPending = true;
    ToggleSelectionHandles(true, pane);
    const bool gesture = &chart == alpchartActive && IsGestureRunning();
    // Feedback is taken off before painting and put back afterwards, since painting beneath it
    // would leave the two out of step.
    if (gesture) HideGestureFeedback(GetChartWindow(chart));
    {
        // The inner block restores gPaintingChart and ends the paint before the feedback is drawn
        // again.
        const ScopedValue paintingChart(gPaintingChart, &chart);
        const ScopedPaint paint(pane);
        // The paint is begun and ended even when nothing is drawn. That validates the window,
        // which would otherwise go on receiving WM_PAINT.
        if (!gAppFlags.Has(AppFlag::NoRepaint)) PaintChartView(pane, paint, paint.rcPaint);
    }
    if (gesture) ShowGestureFeedback(GetChartWindow(chart));
}

void EraseBackground(HWND pane, HDC dc, const Chart& chart) {
    // Outside the colour mode the page is white, whatever colour the chart has.
    const COLORREF page = gDisplayColorMode == ColorMode::Color ? chart.settings.crPage : kWhite;
    FillSolidRect(dc, GetClientRect(pane), DeviceColorRef(dc, page));
}

/// A heading pane's black border would not show on a black page.
void PaintHeadingBorder(HWND pane, const Chart& chart) {
    if (chart.settings.crPage != kBlack) return;
    // The border lies outside the client area, so this takes the whole window's DC, whose origin
    // is the window's own corner.
    const ScopedDC dc(pane, GetWindowDC(pane));
    FrameRect(dc, RectAt({}, GetWindowRect(pane).Size()), GetStockObject(WHITE_BRUSH));
}

// ---- Keyboard

bool IsModifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL;
}

// Control turns the page step sideways.
void ScrollByPage(HWND view, int code) {
    EndActiveTextEdit();
    (IsKeyDown(VK_CONTROL) ? ScrollChartHorz : ScrollChartVert)(view, code, 0);
}

void OnKeyDown(HWND view, const MSG& message) {
    // Keys do nothing while the mouse is in the middle of a gesture.
    if (GestureOf(view).state != MouseState::Idle) return;
    // The first press of Shift or Control, not its repeats, sends a mouse move so that whatever
    // depends on the modifier is brought up to date without moving the mouse.
    if (IsModifier(message.wParam) && !(message.lParam & kKeyWasDown)) RepostMouseMove();
    switch (message.wParam) {
    case VK_DELETE:
        // A line can be in progress while the mouse state is Idle. Delete then gives up the line
        // and leaves the selected objects alone.
        return GestureOf(view).lineTool.InProgress() ? CancelMouseOperation()
                                                     : DeleteSelectedObjects(view, UndoAction::Clear);
    case VK_RETURN:
    case VK_INSERT:
        if (!GestureOf(view).lineTool.InProgress()) InsertShapeByKeyboard();
        return;
    case VK_PRIOR: return ScrollByPage(view, SB_PAGEUP);
    case VK_NEXT: return ScrollByPage(view, SB_PAGEDOWN);
    case VK_HOME:
    case VK_END:
        // Without Control these keys do nothing here and go on to default handling.
        if (IsKeyDown(VK_CONTROL)) ScrollToChartEnd(view, int(message.wParam));
        return;
    }
}

void OnChar(HWND view, BYTE character) {
    // Tested before the gesture check, so that Escape can still reach a running gesture.
    if (character == VK_ESCAPE) return EscapeMouseAction(view);
    if (IsGestureRunning()) return;
    if (!IsTextEditActive() && IsTextStartChar(character)) BeginTextEditWithChar(gFrame.window, view, character);
}

// ---- The text editor's notifications

bool IsColumnHeadingSelected(const Chart& chart) {
    if (chart.selection.size() != 1 || !chart.selection.front()->IsShape() || !chart.descTemplate) return false;
    const Shape& shape = chart.selection.front()->shape;
    // A shape whose top floats belongs to no row, so its cell numbers are not consulted.
    return shape.wSnapType.top != SideMode::Floating && shape.rcCells.top < chart.descTemplate->nHeadRows;
}

void OnEditEndKey(Chart& chart, WPARAM key) {
    // Any other key leaves the editor open.
    if (key != VK_RBUTTON && key != VK_RETURN && key != VK_DOWN && key != VK_ESCAPE) return;
    EndActiveTextEdit();
    const HWND view = GetChartWindow(chart);
    if (key == VK_RBUTTON) {
        ChartMouseDispatch(view, WM_RBUTTONDOWN, 0, {});
    } else if (key != VK_ESCAPE) {
        // Reached after Return or Down; Escape merely closes the editor. A column heading is
        // followed by a Right key and anything else by a Down key, posted so that it is handled
        // after this notification returns.
        PostMessage(view, WM_KEYDOWN, IsColumnHeadingSelected(chart) ? VK_RIGHT : VK_DOWN);
    }
}

void OnEditRefused(WPARAM reason) {
    DiscardUndo();
    if (reason == kPasteTooLong) {
        ShowMessageById(gFrame.window, Str::PastedTextTooLong);
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
}

// Moves each side inwards by the gap between the client area and the chart's part of it. With a
// client width of 800 and a chart area from 20 to 780, left grows by 20 and right shrinks by 20.
// The rectangle is changed in place, which is how the sender of RTN_GROWTHLIMIT gets the answer.
void ShrinkToChartArea(HWND view, RECT& rect) {
    const RECT client = GetClientRect(view);
    const RECT area = GetChartClientArea(view);
    rect = {rect.left + area.left, rect.top + area.top, rect.right - (client.right - area.right),
            rect.bottom - (client.bottom - area.bottom)};
}

void OnEditorNotification(Chart& chart, const MSG& message) {
    const HWND view = GetChartWindow(chart);
    switch (message.message) {
    case RTN_SELCHANGED: return RefreshTextToolbar();
    case RTN_CARETMOVED:
        // Setting the same timer again restarts it, so the toolbar is updated once the caret has
        // rested for 150 ms. If no timer is to be had, it is updated at once.
        if (!SetTimer(view, kTextToolbarTimer, kTextToolbarDelay)) UpdateTextToolbarFromCaret();
        return;
    case RTN_EDITING:
        // A nonzero wParam announces an editor, whose pointer is packed in lParam; zero means that
        // there is none any more.
        SetActiveTextEditor(message.wParam ? UnpackPointer<RichTextEditor>(message.lParam) : nullptr);
        ShowConnectionMarkers(view, nullptr, MarkerMode::Hide);
        return ScheduleHandleUpdate();
    case RTN_REFUSED: return OnEditRefused(message.wParam);
    case RTN_ENDKEY: return OnEditEndKey(chart, message.wParam);
    // A nonzero wParam records an undo step for the text, while zero throws the pending one away.
    case RTN_CHANGED: return message.wParam ? void(RecordUndo(UndoAction::TextEdit)) : DiscardUndo();
    case RTN_GROWTHLIMIT: return ShrinkToChartArea(view, *UnpackPointer<RECT>(message.lParam));
    case RTN_OUTGROWN: return TrackTextEditWindow(view);
    }
}

// ---- Mouse, focus and timers

void OnMouse(HWND view, const MSG& message) {
    if (message.message != WM_MOUSEMOVE) {
        // A release does not end text editing, but like a press it commits what was typed in a
        // toolbar box. Plain moves do neither.
        if (message.message != WM_LBUTTONUP) EndActiveTextEdit();
        CommitToolbarComboEdit();
    }
    if (view == ActiveChartView()) {
        // Passes the window that got the message, not the view, because the point is relative to
        // that pane.
        ChartMouseDispatch(message.hwnd, message.message, message.wParam, UnpackPoint(message.lParam));
    } else {
        SetCursor(LoadCursor(IDC_ARROW));
    }
}

void OnWheel(HWND view, WPARAM wheel) {
    // The turn is the signed high word, so 0xFF88 is -120, a notch towards the user.
    const int turn = std::int16_t(HIWORD(wheel));
    const auto scroll = wheel & MK_SHIFT ? ScrollChartHorz : ScrollChartVert;
    // A turn of 240 gives two steps. A turn of 30 would give none, and is raised to one so that
    // fine wheels scroll too.
    for (int notches = std::max(std::abs(turn) / kWheelNotch, 1); notches > 0; --notches) {
        scroll(view, turn > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
}

std::optional<LRESULT> OnMouseActivate(int hitCode) {
    gChartHasFocus = true;
    const bool inPlace = IsActiveChartInPlace();
    if (inPlace && GetActiveWindow()) gFrameDeactivated = false;
    if (hitCode == HTCLIENT) {
        // Taking the time out lets it affect a single click. One that comes 300 ms after the
        // activation is swallowed, so it doesn't also select or draw.
        const auto activatedAt = std::exchange(gActivatedAt, {});
        // The unsigned difference stays right when the tick count wraps round to zero.
        if (activatedAt && GetTickCount() - *activatedAt <= kActivatingClickTime) return MA_ACTIVATEANDEAT;
        // The flag is cleared as it is read, so only the first click in the client area after the
        // frame was deactivated is swallowed.
        if (std::exchange(gFrameDeactivated, false)) return MA_ACTIVATEANDEAT;
    }
    // An empty answer leaves the decision to default handling.
    return inPlace ? std::optional<LRESULT>(MA_ACTIVATE) : std::nullopt;
}

void OnKillFocus(const Chart& chart, HWND gaining) {
    // The null test matters when focus goes to no window at all, which would otherwise match a
    // palette or dialog that doesn't exist.
    const auto within = [gaining](HWND window) { return window && (gaining == window || IsChild(window, gaining)); };
    // Moving to the chart's own view, its palette or the colours window doesn't count as leaving,
    // so a running gesture goes on.
    if (within(GetChartWindow(chart)) || within(GetChartPalette(chart)) || within(gColorsDlg)) return;
    gChartHasFocus = false;
    if (&chart != alpchartActive) return;
    ShowConnectionMarkers(GetChartWindow(chart), nullptr, MarkerMode::Hide);
    CancelMouseOperation();
}

void OnTimer(HWND pane, ViewTimer timer) {
    switch (timer) {
    case kAutoScrollTimer: return AutoScrollTick(pane);
    // A timer message carries no pointer position, so the current one is fetched and converted for
    // this pane.
    case kHoldTimer: return ChartMouseDispatch(pane, WM_TIMER, 0, ScreenToClient(pane, GetCursorPos()));
    case kTextToolbarTimer: KillTimer(pane, timer); return UpdateTextToolbarFromCaret();
    case kToolStateTimer:
        // Windows timers repeat until they are killed, and this one is meant to fire once.
        KillTimer(pane, timer);
        if (const Chart* chart = GetWindowChart(pane)) UpdateToolStates(*chart);
        return;
    }
}

/// What a view and its heading panes do alike. Answers when the message needs no default handling.
std::optional<LRESULT> HandlePaneMessage(Chart& chart, const MSG& message) {
    const HWND view = GetChartWindow(chart);
    const bool active = &chart == alpchartActive;
    switch (message.message) {
    case WM_PAINT: Paint(message.hwnd, chart); return 0;
    // The answer 1 tells Windows that the background is done.
    case WM_ERASEBKGND: EraseBackground(message.hwnd, HDC(WORD(message.wParam)), chart); return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: OnMouse(view, message); return 0;
    case WM_MOUSEWHEEL: OnWheel(view, message.wParam); return 0;
    case WM_MOUSEACTIVATE: return OnMouseActivate(LOWORD(message.lParam));
    case WM_TIMER: OnTimer(message.hwnd, ViewTimer(message.wParam)); return 0;
    case WM_KEYDOWN:
        if (active) OnKeyDown(view, message);
        break;
    case WM_KEYUP:
        if (IsModifier(message.wParam) && GestureOf(view).state == MouseState::Idle) RepostMouseMove();
        break;
    case WM_CHAR:
        // Beeps even in an inactive chart; other characters are dropped there.
        if (IsSubstituteCharacter(message))
            MessageBeep();
        else if (active)
            OnChar(view, BYTE(message.wParam));
        return 0;
    case WM_SETFOCUS:
        gChartHasFocus = true;
        // While text is being edited, the focus is handed on to the editor's window.
        if (active && FocusTextEditWindow()) return 0;
        break;
    case WM_KILLFOCUS: OnKillFocus(chart, HWND(WORD(message.wParam))); break;
    case WM_CANCELMODE:
        if (active && IsGestureRunning()) CancelMouseOperation();
        break;
    default:
        // Relies on the notification codes being contiguous from RTN_SELCHANGED to RTN_OUTGROWN. A
        // code added outside that range would not arrive here.
        if (message.message < RTN_SELCHANGED || message.message > RTN_OUTGROWN) break;
        OnEditorNotification(chart, message);
        return 0;
    }
    return {};
}

// ---- The view alone

void RememberPlace(Chart& chart) {
    const HWND view = GetChartWindow(chart);
    // Minimised and maximised windows are left out, so rcWindow keeps the last normal place, in
    // the MDI client's coordinates.
    if (!IsIconic(view) && !IsZoomed(view)) chart.rcWindow = ScreenToClient(gFrame.mdiClient, GetWindowRect(view));
}

void OnSize(Chart& chart, WPARAM how) {
    const HWND view = GetChartWindow(chart);
    if (how == SIZE_MINIMIZED) {
        // Returns before any layout, so the scroll ranges and children stay as they were until the
        // window is restored.
        chart.bWindowState = ChartWindowState::Minimized;
        return;
    }
    chart.bWindowState = how == SIZE_MAXIMIZED ? ChartWindowState::Maximized : ChartWindowState::Normal;
    RememberPlace(chart);
    // The first WM_SIZE can arrive before the child windows exist, and then there is nothing to
    // lay out.
    if (!GetDlgItem(view, kVertScrollHost)) return;
    // Kept for comparison, since the calls below can shift the origin; if they do, the view and
    // rulers need a full repaint.
    const POINT origin = chart.ptViewOrigin;
    UpdateChartScrollRanges(view, false);
    LayoutChartChildren(view, true);
    if (chart.ptViewOrigin != origin) RepaintViewAndRulers(view);
    if (&chart != alpchartActive) return;
    RepositionTextEditWindow(view);
    if (!gChartWindowCreation.creatingView) PositionPaletteWindow(view);
}

// Closing is posted as a command and not done on the spot. During the quick tour the user is asked
// first, and any answer but Yes leaves everything open.
void RequestClose() {
    if (!gAppFlags.Has(AppFlag::QuickTour)) return PostCommand(Cmd::Close);
    if (AppMessageBox(gFrame.window, Str::ExitQuickTourQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        PostCommand(Cmd::ExitQuickTour);
    }
}

// True means that the command was dealt with and must not reach the default procedure as well.
bool OnSystemCommand(WPARAM command) {
    switch (command) {
    case SC_NEXTWINDOW: SendCommand(Cmd::NextChart); return true;
    case SC_PREVWINDOW: SendCommand(Cmd::PreviousChart); return true;
    case SC_CLOSE: RequestClose(); return true;
    default: return false;
    }
}

void OnDestroy(HWND view) {
    CancelToolStateUpdate(view);
    if (ChartView* state = GetChartView(view); state && state->chart) {
        // The resources are released while the chart still exists, since the reset destroys it.
        ReleaseChartResources(*state->chart);
        state->chart.reset();
    }
    RemoveChartWindow(view);
}

void HandleViewMessage(Chart& chart, const MSG& message) {
    const HWND view = message.hwnd;
    switch (message.message) {
    case WM_HSCROLL: return ScrollChartHorz(view, int(message.wParam), LOWORD(message.lParam));
    case WM_VSCROLL: return ScrollChartVert(view, int(message.wParam), LOWORD(message.lParam));
    case WM_MOVE: return RememberPlace(chart);
    case WM_SIZE: return OnSize(chart, message.wParam);
    case WM_WINDOWPOSCHANGING:
        // Without SWP_NOSIZE the size is about to change, so the text editor's rectangle is saved
        // now; OnSize repositions the editor afterwards.
        if (&chart == alpchartActive && !(UnpackPointer<WINDOWPOS>(message.lParam)->flags & SWP_NOSIZE)) {
            SaveTextEditRect(view);
        }
        return;
    }
}

} // namespace

LRESULT ChartWndProc(const MSG& message) {
    const HWND view = message.hwnd;
    switch (message.message) {
    case WM_MDIACTIVATE: (message.wParam ? ActivateChartView : DeactivateChartView)(view); return 0;
    case WM_CHILDACTIVATE:
        // Not noted while a view is being created, so the first click in a new window isn't
        // swallowed.
        if (!gChartWindowCreation.creatingView) gActivatedAt = GetTickCount();
        break;
    case WM_DESTROY: OnDestroy(view); break;
    case WM_CLOSE: RequestClose(); return 0;
    case WM_SYSCOMMAND:
        if (OnSystemCommand(message.wParam)) return 0;
        break;
    case WM_MENUSELECT: SendMessage(gFrame.window, WM_MENUSELECT, message.wParam, message.lParam & ~MF_SYSMENU); break;
    case WM_PALETTECHANGED:
    // A palette change that this view brought about itself is ignored, because answering it by
    // realising the palette again could go on without end.
    case WM_QUERYNEWPALETTE: return HWND(WORD(message.wParam)) == view ? 0 : RealizeAppPalette();
    default:
        // Messages that arrive before a chart is attached go straight to default handling.
        if (Chart* chart = GetWindowChart(view)) {
            if (const auto result = HandlePaneMessage(*chart, message)) return *result;
            HandleViewMessage(*chart, message);
        }
    }
    return DefMDIChildProc(message);
}

LRESULT HeadingWndProc(const MSG& message) {
    Chart* chart = GetWindowChart(message.hwnd);
    if (!chart) return DefWindowProc(message);
    if (message.message == WM_KEYUP && message.wParam == VK_CONTROL && GestureOf(message.hwnd).lineTool.InProgress())
        CancelMouseOperation();
    if (const auto result = HandlePaneMessage(*chart, message)) return *result;
    const LRESULT result = DefWindowProc(message);
    // Drawn after the default procedure, which paints the ordinary border and would cover this
    // one.
    if (message.message == WM_NCPAINT) PaintHeadingBorder(message.hwnd, *chart);
    return result;
}

} // namespace luma
