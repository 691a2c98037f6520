// Lending the chart window, the menus, the toolbars and the palettes to a container, and taking them back.
#include "files/ole/in_place.h"

#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/scroll.h"
#include "files/colors/colors_window.h"
#include "files/ole/chart_data.h"
#include "files/ole/hatch_window.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/menu.h"
#include "shell/bars/toolbars.h"
#include "shell/help/help.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/settings.h"
#include "strings/files_ole.h"
#include "strings/shell_util.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Moves a chart's window, menus, toolbars and palettes into a container and back. ActivateInPlace
// asks the site, fills server.inPlace and lends the chart window through the hatch window;
// UIActivate then claims toolbar space and merges the menus. DeactivateInPlace takes back the
// tools first, then the window, and tells the site last. A filled server.inPlace means that the
// object is active, and uiActive within it that the tools are lent too. The two interface classes
// lead the container's calls to these same functions, while the queries at the end go by the
// active chart.
constexpr DWORD kFrameStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The pointer leads into the server's optional and dies when DeactivateInPlace empties it, so do
// not keep it across a call that may deactivate the object.
InPlaceState* ActiveInPlaceState() {
    OleServerObject* server = ServerObjectOf(alpchartActive);
    return server && server->inPlace ? &*server->inPlace : nullptr;
}

// ---- Menus

struct LentMenu {
    int afterFile; ///< How far right of the File menu it is in the program's own bar.
    StringId caption;
    // The count in the shared menu that this entry raises, and so the place where it goes.
    int OLEMENUGROUPWIDTHS::*group;
};
constexpr LentMenu kLentMenus[] = {{1, Str::SharedEditMenu, &OLEMENUGROUPWIDTHS::edit},
                                   {2, Str::SharedViewMenu, &OLEMENUGROUPWIDTHS::object},
                                   {3, Str::SharedFormatMenu, &OLEMENUGROUPWIDTHS::object},
                                   {5, Str::SharedArrangeMenu, &OLEMENUGROUPWIDTHS::object},
                                   {7, Str::SharedHelpMenu, &OLEMENUGROUPWIDTHS::help}};

// The position just behind a group, where its next menu goes. The list must follow the order of
// the groups in the shared bar. With file 1, edit 1, container 2 and object 1, the next object
// menu goes to position 5, before the window group.
int EndOfGroup(const OLEMENUGROUPWIDTHS& widths, int OLEMENUGROUPWIDTHS::*group) {
    using Widths = OLEMENUGROUPWIDTHS;
    int end = 0;
    for (const auto member :
         {&Widths::file, &Widths::edit, &Widths::container, &Widths::object, &Widths::window, &Widths::help}) {
        end += widths.*member;
        if (member == group) break;
    }
    return end;
}

void MergeInPlaceMenus(InPlaceState& state) {
    // The system menu of a maximised chart comes before the File menu.
    const HMENU bar = GetMenu(gFrame.window);
    const int file = GetMenuState(GetSubMenu(bar, 0), Cmd::Exit) ? 0 : 1;
    state.sharedMenu = CreateMenu();
    state.menuGroups = {};
    // The container inserts its own menus first and fills in the group counts from which the
    // positions below are worked out.
    state.frame->InsertMenus(state.sharedMenu, state.menuGroups);
    for (const LentMenu& lent : kLentMenus) {
        // The popup stays in the program's own bar as well. lentMenus records it so that
        // RemoveInPlaceMenus can tell it from the container's menus.
        const HMENU popup = state.lentMenus.emplace_back(GetSubMenu(bar, file + lent.afterFile));
        InsertSubMenu(state.sharedMenu, EndOfGroup(state.menuGroups, lent.group), LoadResString(lent.caption), popup);
        // Puts the next entry of the same group behind this one, so the three object menus keep
        // the order of the table.
        ++(state.menuGroups.*lent.group);
    }
    state.frame->SetMenu(state.sharedMenu, state.menuGroups, gFrame.window);
}

void RemoveInPlaceMenus(InPlaceState& state) {
    const HMENU shared = std::exchange(state.sharedMenu, {});
    // Backwards, because removing an item shifts those after it. RemoveMenu only detaches a popup,
    // whereas DestroyMenu below would destroy what is still attached, the program's own menus
    // included.
    for (int position = GetMenuItemCount(shared) - 1; position >= 0; --position)
        if (std::erase(state.lentMenus, GetSubMenu(shared, position)) != 0) RemoveMenu(shared, position, MF_BYPOSITION);
    state.frame->RemoveMenus(shared);
    DestroyMenu(shared);
}

// ---- Toolbars and palettes

std::array<HWND, 2> Toolbars() {
    return {gMainToolBar.Window(), gTextBar.Window()};
}

void ShowToolbars(bool show) {
    for (const HWND bar : Toolbars()) ShowWindow(bar, show ? SW_SHOWNA : SW_HIDE);
}

// Stacks the bars from the top at their own heights: 30 and 26 pixels go to 0 and 30. Together
// they fill the 56 that NegotiateToolbarSpace asks for, so both must go by the same heights.
void PlaceToolbarsInBorder(const RECT& border) {
    int top = border.top;
    for (const HWND bar : Toolbars()) {
        const int height = GetWindowRect(bar).Height();
        SetWindowPos(bar, {}, border.left, top, border.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
        top += height;
    }
}

bool NegotiateToolbarSpace(IOleInPlaceFrame& frame) {
    BORDERWIDTHS widths;
    for (const HWND bar : Toolbars()) widths.top += GetWindowRect(bar).Height();
    // This only asks; the space is taken by SetBorderSpace. After a refusal nothing has been
    // claimed.
    if (frame.RequestBorderSpace(widths) != S_OK) return false;
    frame.SetBorderSpace(widths);
    return true;
}

/// The palettes float over whichever window the chart is edited in.
void MovePalettesTo(HWND owner, bool show) {
    // Comes before SetParent because showing may first create the chart's palette.
    ShowPaletteWindows(show);
    for (const HWND palette : {GetChartPaletteWindow(ActiveChartView()), gColorsDlg}) SetParent(palette, owner);
}

void ClaimToolbarSpace(InPlaceState& state) {
    MovePalettesTo(state.frame->GetWindow(), true);
    // If the container refuses, the toolbars stay in the program's frame, but the palettes have
    // moved already and UIActivate still merges the menus.
    if (!NegotiateToolbarSpace(*state.frame)) {
        state.frame->SetBorderSpace({});
        return;
    }
    EnableDocumentButtons(false);
    for (const HWND bar : Toolbars()) SetParent(bar, state.frame->GetWindow());
    PlaceToolbarsInBorder(state.frame->GetBorder());
    ShowToolbars(true);
}

// Does the same whether or not the container had granted space. The bars must be back in the frame
// before LayoutFrameBars arranges them there.
void ReleaseToolbarSpace() {
    MovePalettesTo(gFrame.window, IsWindowVisible(gFrame.window));
    EnableDocumentButtons(true);
    for (const HWND bar : Toolbars()) SetParent(bar, gFrame.window);
    ShowToolbars(true);
    LayoutFrameBars(gFrame.window, true);
    CloseCueCards();
}

// ---- Activation

void UIActivate(InPlaceState& state) {
    // The flag is set before the container is called, so a nested call returns here and nothing is
    // lent twice.
    if (std::exchange(state.uiActive, true)) return;
    if (state.document) state.document->SetBorderSpace({});
    if (state.frame) {
        ClaimToolbarSpace(state);
        MergeInPlaceMenus(state);
    }
    state.site->OnUIActivate();
}

void UIDeactivate(InPlaceState& state) {
    if (!std::exchange(state.uiActive, false)) return;
    state.site->OnUIDeactivate(false);
    // Without a frame UIActivate lent neither tools nor menus.
    if (!state.frame) return;
    ReleaseToolbarSpace();
    RemoveInPlaceMenus(state);
}

void SetActiveObject(const InPlaceState& state, IOleInPlaceActiveObject* object) {
    const std::string name = object ? LoadResString(Str::ProgramTitle) : "";
    if (state.frame) state.frame->SetActiveObject(object, name);
    if (state.document) state.document->SetActiveObject(object, name);
}

// server.inPlace must be filled already, as the saved place and styles go into it.
void LendChartWindow(OleServerObject& server, HWND view, const InPlaceContext& context) {
    InPlaceState& state = *server.inPlace;
    MdiActivateChild(view);
    // In coordinates of the MDI client, which TakeChartWindowBack needs once the window is a child
    // of it again.
    state.savedWindowRect = ScreenToClient(gFrame.mdiClient, GetWindowRect(view));
    state.normalStyle = GetWindowStyle(view);
    ShowWindow(view, SW_HIDE);
    // Inside the border the chart window has no caption or frame of its own. The window is hidden
    // meanwhile, and Open shows it.
    SetWindowStyle(view, GetWindowStyle(view) & ~kFrameStyles);
    server.hatch->Open(state.site->GetWindow(), view, context.position, context.clip);
}

// Must run before the hatch window closes, or the chart window would be destroyed with it.
void TakeChartWindowBack(OleServerObject& server, HWND view) {
    const InPlaceState& state = *server.inPlace;
    const RECT& place = state.savedWindowRect;
    SetParent(view, gFrame.mdiClient);
    // Restores only the frame bits; other styles keep the state they have now.
    SetWindowStyle(view, GetWindowStyle(view) | (state.normalStyle & kFrameStyles));
    SetWindowPos(view, {}, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
    // The rectangle set above is where the window goes when the user restores it from maximised.
    ShowWindow(view, SW_SHOWMAXIMIZED);
    LayoutChartChildren(view, true);
}

// The container's handle on the object's windows. Calls may come when the object is not active,
// and then deactivation and new rectangles do nothing.
class InPlaceObjectImpl final : public OleInterfaceImpl<IOleInPlaceObject> {
public:
    using OleInterfaceImpl::OleInterfaceImpl;

    HWND GetWindow() override { return m_server.hatch->Window(); }
    HRESULT ReactivateAndUndo() override { return ActivateInPlace(m_server, m_server.clientSite.Get(), true); }

    HRESULT InPlaceDeactivate() override {
        DeactivateInPlace(m_server);
        return S_OK;
    }

    HRESULT UIDeactivate() override {
        // The qualifier is needed, since the method of the same name hides the free function.
        if (m_server.inPlace) luma::UIDeactivate(*m_server.inPlace);
        return S_OK;
    }

    HRESULT SetObjectRects(const RECT& position, const RECT& clip) override {
        if (m_server.inPlace) m_server.hatch->SetHatchRects(position, clip);
        return S_OK;
    }
};

// What the container's frame and document windows talk to while the object is active. Frame() is
// null without lent tools, and the methods that deal with toolbar space then report success and do
// nothing.
class InPlaceActiveObjectImpl final : public OleInterfaceImpl<IOleInPlaceActiveObject> {
public:
    using OleInterfaceImpl::OleInterfaceImpl;

    ComPtr<IUnknown> QueryInterface(IID id) override {
        // Other interfaces are not passed on to the server object, so the container cannot reach
        // them from here.
        return id == IID::Unknown || id == IID::OleWindow || id == kId ? this : nullptr;
    }

    HWND GetWindow() override { return m_server.hatch->Window(); }

    HRESULT OnFrameWindowActivate(bool activate) override {
        if (activate) SetFocus(GetWindow());
        gFrameDeactivated = !activate;
        return S_OK;
    }

    HRESULT OnDocWindowActivate(bool activate) override {
        if (!Frame()) return S_OK;
        Frame()->SetActiveObject(activate ? this : nullptr, activate ? LoadResString(Str::ProgramTitle) : "");
        if (activate) Frame()->SetMenu(m_server.inPlace->sharedMenu, m_server.inPlace->menuGroups, gFrame.window);
        // When the document is deactivated, the && skips the negotiation and the bars are hidden.
        // A refusal of space hides them too.
        ShowToolbars(activate && ResizeBorder(Frame()->GetBorder(), true) == S_OK);
        ShowPaletteWindows(activate);
        return S_OK;
    }

    HRESULT ResizeBorder(const RECT& border, bool isFrame) override {
        // Only the frame's border holds toolbars; UIActivate claims none in the document window.
        if (!isFrame || !Frame()) return S_OK;
        if (!NegotiateToolbarSpace(*Frame())) return INPLACE_E_NOTOOLSPACE;
        PlaceToolbarsInBorder(border);
        return S_OK;
    }

    HRESULT EnableModeless(bool enable) override {
        // Keeps the palettes out of the way while the container shows a modal dialog.
        ShowPaletteWindows(enable);
        return S_OK;
    }

private:
    /// Null unless the tools are on it.
    IOleInPlaceFrame* Frame() const {
        return m_server.inPlace && m_server.inPlace->uiActive ? m_server.inPlace->frame.Get() : nullptr;
    }
};

} // namespace

// For an object that is active already, this only adds the tools if `withUI` asks for them. The
// checks for the chart and the site come before the first notification, so a failure leaves
// everything unchanged.
HRESULT ActivateInPlace(OleServerObject& server, IOleClientSite* site, bool withUI) {
    const Chart* chart = server.GetChart();
    if (!site) return E_INVALIDARG;
    if (!chart) return CO_E_OBJNOTCONNECTED;
    if (!server.inPlace) {
        const ComPtr<IOleInPlaceSite> inPlaceSite = Query<IOleInPlaceSite>(*site);
        if (!inPlaceSite) return E_NOINTERFACE;
        // S_FALSE is a refusal as well, hence the comparison with S_OK.
        if (inPlaceSite->CanInPlaceActivate() != S_OK) return E_FAIL;
        inPlaceSite->OnInPlaceActivate();
        const InPlaceContext context = inPlaceSite->GetWindowContext();
        // Must be filled before LendChartWindow, which reads the site from it and saves the
        // window's place in it.
        server.inPlace = InPlaceState{.site = inPlaceSite, .frame = context.frame, .document = context.document};
        server.inPlaceUndo = true;
        LendChartWindow(server, GetChartWindow(*chart), context);
        site->ShowObject();
        // The border window passes the focus on to the chart window.
        SetFocus(server.hatch->Window());
        SetActiveObject(*server.inPlace, &server.ActiveObject());
    }
    if (withUI) UIActivate(*server.inPlace);
    return S_OK;
}

void DeactivateInPlace(OleServerObject& server) {
    if (!server.inPlace) return;
    Chart* chart = server.GetChart();
    if (chart) {
        // Ends the edit while the chart is still in place, before the container hears of the
        // change below.
        if (GetTextEditChart() == GetChartWindow(*chart)) EndActiveTextEdit();
        gExtentNeedsRecompute = true;
        // The zoom was fitted to the container's rectangle and means nothing in the program's own
        // window.
        chart->bZoomMode = ZoomMode::ActualSize;
        SetChartZoomExtent(*chart, kActualSizeExtent);
        server.NotifyDataChanged();
    }
    // The container may have deactivated the object while it was being told.
    if (!server.inPlace) return;
    UIDeactivate(*server.inPlace);
    if (chart) TakeChartWindowBack(server, GetChartWindow(*chart));
    server.hatch->Close();
    // The chart's activation in the hidden frame brings its palette back, which would then float over the container.
    if (!IsWindowVisible(gFrame.window)) ShowPaletteWindows(false);

    // Emptied before the last calls to the container: a nested DeactivateInPlace returns at once,
    // and the queries below no longer find the object active. The local copy keeps the site and
    // frame alive for those calls.
    const InPlaceState state = *std::exchange(server.inPlace, std::nullopt);
    RefreshZoomField();
    SetActiveObject(state, nullptr);
    state.site->OnInPlaceDeactivate();
}

// The extent is the number of chart units to an inch. At 96 pixels per inch, 320 units give 96
// pixels at extent 320 and 192 at extent 160. It must not be zero.
SIZE ChartToDeviceSize(const Chart& chart, SIZE size) {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    return {MulDiv(size.cx, inch.cx, chart.nZoomExtX), MulDiv(size.cy, inch.cy, chart.nZoomExtY)};
}

SIZE DeviceToChartSize(const Chart& chart, SIZE pixels) {
    const SIZE inch = gScreenMetrics.pixelsPerInch;
    // Limited to 16 bits, so a very large rectangle from a container gives the largest size and
    // does not wrap round. Both directions round, so a size may not survive the way there and back
    // exactly.
    return {Clamp16(MulDiv(pixels.cx, chart.nZoomExtX, inch.cx)), Clamp16(MulDiv(pixels.cy, chart.nZoomExtY, inch.cy))};
}

// Leaves bZoomMode to the caller. The scroll ranges and the picture depend on the new extent, so
// they are brought up to date after it.
void SetChartZoomExtent(Chart& chart, int extent) {
    chart.nZoomExtX = chart.nZoomExtY = extent;
    UpdateUnitsPer100Pixels(GetChartWindow(chart));
    UpdateChartScrollRanges(GetChartWindow(chart), false);
    InvalidateChartRect(GetChartWindow(chart));
}

std::unique_ptr<OleInterface> MakeInPlaceObject(OleServerObject& server) {
    return std::make_unique<InPlaceObjectImpl>(server);
}

std::unique_ptr<OleInterface> MakeInPlaceActiveObject(OleServerObject& server) {
    return std::make_unique<InPlaceActiveObjectImpl>(server);
}

// ---- What the rest of the program asks

bool IsActiveChartInPlace() {
    return ActiveInPlaceState() != nullptr;
}

// Dialogs belong to the container's window while the chart is edited there, as the program's own
// frame may be hidden.
HWND GetModalOwnerWindow(HWND window) {
    const InPlaceState* state = ActiveInPlaceState();
    return state ? state->site->GetWindow() : window;
}

HWND GetToolParentWindow(HWND window) {
    // The parent of a lent chart window is the border window, so the program's frame is given in
    // its place.
    return IsActiveChartInPlace() ? gFrame.window : GetParent(window);
}

HWND GetInPlaceFrameWindow() {
    const InPlaceState* state = ActiveInPlaceState();
    return state && state->frame ? state->frame->GetWindow() : HWND{};
}

// Also false when the active chart is not in place. It claims the space but does not place the
// bars.
bool NegotiateToolbarSpace() {
    const InPlaceState* state = ActiveInPlaceState();
    return state && state->frame && NegotiateToolbarSpace(*state->frame);
}

void SetInPlaceStatusText(const std::string& text) {
    const InPlaceState* state = ActiveInPlaceState();
    if (state && state->frame) state->frame->SetStatusText(text);
}

bool OleTranslateAccelerator(const MSG& message) {
    const InPlaceState* state = ActiveInPlaceState();
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    // Only key messages are offered to the container, and true means that it has used the key.
    return isKey && state && state->frame && state->frame->TranslateAccelerator(message) == S_OK;
}

void ScrollInPlaceContent(Chart& chart, POINT distance) {
    // Adds up how far the content has been scrolled during in-place editing; other charts are left
    // alone.
    if (OleServerObject* server = ServerObjectOf(&chart); server && server->inPlace) server->contentOrigin += distance;
}

bool InPlaceDeactivateAndUndo(Chart& chart) {
    OleServerObject* server = ServerObjectOf(&chart);
    // Works once for each activation, as ActivateInPlace sets the flag and this clears it. The
    // flag is tested last, so a chart that is not in place keeps it.
    if (!server || !server->inPlace || !std::exchange(server->inPlaceUndo, false)) return false;
    // The container may answer by deactivating the object, which empties server->inPlace during
    // the call; the extra reference keeps the site alive until it returns.
    ComPtr(server->inPlace->site)->DeactivateAndUndo();
    return true;
}

// `show` permits rather than forces: a palette appears only if its own setting is on. Hiding
// leaves the settings alone, so a later call with true brings back what was shown.
void ShowPaletteWindows(bool show) {
    const HWND view = ActiveChartView();
    if (show && view && !GetChartPaletteWindow(view)) ShowChartPalette(view);
    ShowWindow(GetChartPaletteWindow(view), show && gShapePaletteShown ? SW_SHOWNA : SW_HIDE);
    ShowWindow(gColorsDlg, show && gAppSettings.colorPalFlags.Has(ColorPalFlag::Shown) ? SW_SHOWNA : SW_HIDE);
}

} // namespace luma
