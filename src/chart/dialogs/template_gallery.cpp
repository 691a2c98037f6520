// The gallery's dialog and picture buttons, and what becomes of the user's choice.
#include "chart/dialogs/template_gallery.h"

#include <algorithm>

#include "chart/dialogs/timeline_headings.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/new_chart.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/commands/workspace.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/help/help.h"
#include "shell/util/artwork.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"
#include "shell/util/help_context.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"
#include "strings/chart_dialogs.h"
#include "strings/layout_template.h"
#include "strings/shell_prompts.h"

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;

// Shows the grid of chart pictures, either as a modeless window beside the frame or as a modal
// dialog, and turns the result into a new chart. A picture's button id is the currency throughout:
// the dialog tracks the current one, remembers it in the settings on OK and leaves it in
// gGallery.choice. Focus drives selection, so mouse, Tab and arrow keys all end in the same
// WM_COMMAND. CreateChartFromGallery then takes the choice, opens a file, a tour or an empty
// chart, and adjusts the chart that results. RegisterGalleryButtonClass must have run before
// either form of the gallery is created, because the picture buttons use its class.
constexpr char kPictureButtonClass[] = "KVR:PLX:PR";
constexpr std::string_view kLastChoiceKey = "DefaultTemplate";
constexpr int kDescriptionPanel = 301;
constexpr int kFirstDescription = 2943;
// A second choice number for a Block chart. It is no button id, so OpenChoice maps it by hand.
constexpr int kBlockChartAlias = 355;
constexpr auto kGalleryHelp = StringId(1424);

constexpr int kPictures = 2100;
constexpr int kPicturesPerRow = 7;
// Cells are one pixel wider and higher than the pictures in them, so the source position steps by
// the cell while the copied area uses the picture size.
constexpr SIZE kPictureCell{64, 44};
constexpr SIZE kPictureSize{63, 43};

// Up and down are spelled out because the rows hold three or four buttons and do not line up. The
// links need not be mutual: DrawForm goes up to Block, but Block goes down to Connection.
struct PictureButton {
    TemplateKind kind;
    POINT place; ///< In dialog units.
    TemplateKind up;
    TemplateKind down;
};

/// In the order of their pictures, which the left and right arrows follow too.
constexpr PictureButton kButtons[] = {
    {Flow, {24, 6}, Pyramid, Org},
    {Network, {62, 6}, Cascade, Tree},
    {Freestyle, {100, 6}, Checklist, Component},
    {Org, {24, 39}, Flow, TimeLine},
    {Tree, {62, 39}, Network, Comparison},
    {Component, {100, 39}, Freestyle, Block},
    {TimeLine, {24, 70}, Org, CircleSpoke},
    {Comparison, {62, 70}, Tree, Netmap},
    {Block, {100, 70}, Component, Connection},
    {CircleSpoke, {6, 104}, TimeLine, Venn},
    {Netmap, {44, 104}, Comparison, Target},
    {Connection, {82, 104}, Block, Direction},
    {DrawForm, {120, 104}, Block, Bar},
    {Venn, {6, 137}, CircleSpoke, Pyramid},
    {Target, {44, 137}, Netmap, Cascade},
    {Direction, {82, 137}, Connection, Checklist},
    {Bar, {120, 137}, DrawForm, Custom},
    {Pyramid, {6, 170}, Venn, Flow},
    {Cascade, {44, 170}, Target, Network},
    {Checklist, {82, 170}, Direction, Freestyle},
    {Custom, {120, 170}, Bar, Freestyle},
};
constexpr int kButtonCount = std::size(kButtons);
constexpr POINT kButtonSize{38, 32};

constexpr int ButtonId(TemplateKind kind) {
    return kGalleryFirstChart + int(kind);
}

// Position in kButtons, which is also the picture's number in the bitmap. Callers use an empty
// result as the test that an id is not a picture button.
std::optional<int> IndexOfButton(int id) {
    const auto found =
        std::ranges::find(kButtons, id, [](const PictureButton& button) { return ButtonId(button.kind); });
    return found == std::end(kButtons) ? std::nullopt : std::optional(int(found - kButtons));
}

// Uses a fixed scale instead of the dialog font's, and truncates: the button size {38, 32} becomes
// 66 by 52 pixels.
constexpr POINT ToPixels(POINT dialogUnits) {
    return {dialogUnits.x * 7 / 4, dialogUnits.y * 13 / 8};
}

ui::Dialog GalleryLayout() {
    using namespace ui;
    constexpr POINT kMargin{6, 6};
    constexpr POINT kPanelSize = ToPixels({117, 196});
    std::vector<Item> pictures;
    for (const PictureButton& button : kButtons) {
        // The table's places include the dialog margin, which is taken off here: Flow at {24, 6}
        // becomes {18, 0}, then {31, 0} in pixels.
        const POINT place = ToPixels(button.place - kMargin);
        const std::string title = LoadResString(Str::FirstKindTitle + int(button.kind));
        // BS_OWNERDRAW makes each button send WM_DRAWITEM to the dialog, where DrawPictureButton
        // answers it. The title is only window text and is not painted.
        pictures.push_back(ui::Custom{ButtonId(button.kind), kPictureButtonClass, title, BS_OWNERDRAW | WS_TABSTOP}
                               .Size(ToPixels(kButtonSize).x, ToPixels(kButtonSize).y)
                               .At(place.x, place.y));
    }
    return {DialogId::TemplateGallery, "Template Gallery",
            Row{Fixed(std::move(pictures)), Panel{kDescriptionPanel}.Size(kPanelSize.x, kPanelSize.y),
                ButtonColumn{Ok, Cancel, Button{kGalleryQuickTour, "&Quick Tour"}, Button{kGallerySamples, "&Samples"},
                             Button{kGalleryUserTemplates, "&User Templates"}, Help}}};
}

// Answers WM_PAINT for the description panel. The kind is an offset into both the title strings
// and the description texts, so those resources must stay in the order of TemplateKind.
void PaintGalleryDescription(HWND panel, int buttonId) {
    constexpr int kMargin = 8;
    constexpr UINT kFormat = DT_WORDBREAK | DT_NOPREFIX;
    const int kind = buttonId - kGalleryFirstChart;
    const ScopedPaint dc(panel);
    const RECT client = GetClientRect(panel);
    FillSolidRect(dc, client, kWhite);
    FrameRect(dc, client, GetSysColorBrush(COLOR_BTNSHADOW));
    SetBkMode(dc, TRANSPARENT);

    RECT area = Inflated(client, -kMargin, -kMargin);
    const ScopedSelect title(dc, CreateFontIndirect({.lfHeight = -18, .lfWeight = FW_BOLD, .lfFaceName = "Arial"}));
    // DrawText returns the height it used, so a title that wraps to two lines pushes the
    // description down instead of overlapping it.
    area.top += DrawText(dc, LoadResString(Str::FirstKindTitle + kind), area, kFormat) + kMargin;
    const ScopedSelect body(dc, CreateFontIndirect({.lfHeight = -14, .lfFaceName = "Arial"}));
    DrawText(dc, LoadTextData(kFirstDescription + kind), area, kFormat);
}

std::optional<TemplateKind> NeighbourOf(int index, int key) {
    switch (key) {
    // Adding the count first keeps the remainder from going negative: left from 0 gives (0 + 21 -
    // 1) % 21 = 20, the Custom button, and right from 20 wraps to 0.
    case VK_LEFT: return kButtons[(index + kButtonCount - 1) % kButtonCount].kind;
    case VK_RIGHT: return kButtons[(index + 1) % kButtonCount].kind;
    case VK_UP: return kButtons[index].up;
    case VK_DOWN: return kButtons[index].down;
    default: return std::nullopt;
    }
}

// Runs ahead of the standard button procedure for each picture button. Messages that it does not
// finish itself go on to that procedure.
LRESULT GalleryButtonProc(const MSG& message, const WNDPROC& button) {
    const HWND dialog = GetParent(message.hwnd);
    const int id = GetDlgCtrlID(message.hwnd);
    switch (message.message) {
    // Without this the dialog manager would use the arrow keys itself and WM_KEYDOWN would not
    // arrive here for them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Gaining focus counts as a click, so moving with the keyboard selects the picture at once.
    // The message still goes on to the button, which needs it for its own focus state.
    case WM_SETFOCUS: SendMessage(dialog, WM_COMMAND, id, CommandParam(message.hwnd, BN_CLICKED)); break;
    // The first click of the pair has already focused and so selected this picture, which leaves
    // only OK to send.
    case WM_LBUTTONDBLCLK: SendMessage(dialog, WM_COMMAND, IDOK); return 1;
    case WM_KEYDOWN:
        if (const auto neighbour = NeighbourOf(IndexOfButton(id).value_or(0), int(message.wParam))) {
            SetFocus(GetDlgItem(dialog, ButtonId(*neighbour)));
            return 0;
        }
        break;
    }
    return button(message);
}

TaskHandle gDestroyGalleryTask = 0;

// Run from the idle loop so that the window is not destroyed in the middle of its own WM_ACTIVATE.
// The test covers a gallery that has closed in the meantime.
TaskResult DestroyGalleryTask() {
    if (gGallery.dialog) DestroyWindow(gGallery.dialog);
    return TaskResult::Done;
}

/// The dialog procedure, with the state of one showing.
class TemplateGallery {
public:
    // A modal gallery ends itself with EndDialog; a modeless one only records the choice on OK and
    // leaves its window to the message loop.
    explicit TemplateGallery(bool modal) : m_modal(modal) {}

    LRESULT operator()(const MSG& message) {
        switch (message.message) {
        // Zero tells the dialog manager to leave the focus where OnInit put it.
        case WM_INITDIALOG: OnInit(message.hwnd); return 0;
        case WM_COMMAND: OnCommand(CommandIdOf(message)); return 1;
        case WM_DRAWITEM: DrawPictureButton(MessageRecord<DRAWITEMSTRUCT>(message)); return 1;
        case WM_ACTIVATE: OnActivate(LOWORD(message.wParam), WindowParam(message.lParam)); return 0;
        case WM_DESTROY: OnDestroy(); return 0;
        default: return 0;
        }
    }

private:
    void OnInit(HWND dialog) {
        // These must be set before the SetFocus below, which reenters OnCommand through the
        // button's WM_SETFOCUS and uses m_dialog there.
        m_dialog = gGallery.dialog = gGallery.open = dialog;
        ShowStatusPrompt(Str::PromptPressF1);
        EnableStatusPrompts(false);
        PushDialogHelpContext(DialogId::TemplateGallery);
        // A modal run is there to yield a new chart, so samples and the tour are disabled and Help
        // is hidden. User templates stay available.
        EnableDlgItem(dialog, kGallerySamples, !m_modal);
        EnableDlgItem(dialog, kGalleryQuickTour, !m_modal);
        ShowDlgItem(dialog, IDHELP, !m_modal);

        const HWND panel = GetDlgItem(dialog, kDescriptionPanel);
        TakeOverPainting(panel);
        // The panel's procedure holds a pointer to this object, which must therefore outlive the
        // window. It reads m_current at each paint, so invalidating the panel is enough to change
        // the description.
        SubclassWindow(panel, [this](const MSG& message, const WNDPROC& next) -> LRESULT {
            if (message.message != WM_PAINT) return next(message);
            PaintGalleryDescription(message.hwnd, m_current);
            return 0;
        });
        // A stored number that matches no picture button is ignored and Flow stays current.
        if (const int last = ReadIntSetting(kLastChoiceKey, m_current); IndexOfButton(last)) m_current = last;
        SetFocus(GetDlgItem(dialog, m_current));
    }

    void OnCommand(int id) {
        if (IndexOfButton(id)) {
            // The exchange hands back the previous button while storing the new one, so the old
            // picture loses its frame, the new one gains it and the description follows.
            for (const int changed : {std::exchange(m_current, id), id, kDescriptionPanel})
                InvalidateRect(GetDlgItem(m_dialog, changed), nullptr, true);
        } else if (id == IDOK) {
            // Written on OK alone: browsing the pictures, cancelling or choosing samples leaves
            // the remembered picture as it was.
            WriteSetting(kLastChoiceKey, std::to_string(m_current));
            Choose(m_current);
        } else if (id == IDCANCEL) {
            Choose(kGalleryCancelled);
            // The modal window has been ended by Choose. The modeless one is destroyed here, and
            // OnDestroy clears gGallery.dialog, so the message loop finds no finished gallery to
            // act on.
            if (!m_modal) DestroyWindow(m_dialog);
        } else if (id == IDHELP) {
            SetHelpContext(kGalleryHelp);
            ShowContextHelp();
        } else if (id == kGallerySamples || id == kGalleryUserTemplates || id == kGalleryQuickTour) {
            Choose(id);
        }
    }

    void Choose(int choice) {
        gGallery.choice = choice;
        gGallery.open = {};
        if (m_modal) EndDialog(m_dialog, 1);
    }

    /// Going back to the frame dismisses the gallery; reading its help or using another program does not.
    void OnActivate(int state, HWND other) {
        // A null `open` means that a choice has been made; without that test, the frame's
        // activation on closing would overwrite it with kGalleryNoChoice.
        if (state != WA_INACTIVE || !gGallery.open || m_modal || other != gFrame.window) return;
        gGallery.choice = kGalleryNoChoice;
        // `open` stays set until the window goes, so the message loop does not take this dismissal
        // for a choice. The handle test keeps the task from being queued twice.
        if (!gDestroyGalleryTask) AddIdleTask(gDestroyGalleryTask, DestroyGalleryTask, TaskPriority::EveryMessage);
    }

    // Undoes OnInit's changes to the program-wide state. The choice is left alone, because
    // RunTemplateGallery reads it after the window has gone.
    void OnDestroy() {
        gGallery.dialog = gGallery.open = {};
        RemoveIdleTaskChecked(gDestroyGalleryTask);
        PopHelpContext();
        EnableStatusPrompts(true);
        UpdateHoverPrompt();
    }

    void DrawPictureButton(const DRAWITEMSTRUCT& item) const {
        DrawGalleryPicture(item.hDC, item.rcItem, item.CtlID);
        if (item.CtlID != m_current) return;
        // Two one-pixel frames, one inside the other, make a two-pixel border. Both sit two pixels
        // further in at top and bottom than at the sides.
        for (const int gap : {0, 1})
            FrameRect(item.hDC, Inflated(item.rcItem, -gap, -gap - 2), GetSysColorBrush(COLOR_HIGHLIGHT));
    }

    HWND m_dialog;
    bool m_modal;
    // A button id, not a kind. Both places that assign it check IndexOfButton first, so it always
    // names an existing picture.
    int m_current = ButtonId(Flow);
};

// The grid buttons borrow the ids of ordinary kinds, so the id that ends the dialog converts
// straight back: Table returns ButtonId(Comparison), which becomes CustomKind(Comparison). Cancel
// matches no picture button and yields nothing.
std::optional<TemplateKind> RunCustomTemplateDialog(HWND owner) {
    using namespace ui;
    const auto choice = [](TemplateKind grid, const char* bitmap, const char* label) {
        return Column{Button{ButtonId(grid), bitmap}.Centered(), Label{kNoId, label, SS_CENTER}};
    };
    const Dialog dialog{
        DialogId::CreateCustomTemplate, "Create Custom Template",
        Column{Group{"Select grid type:",
                     Grid{3,
                          {choice(DrawForm, "~B_GRIDSM", "Small grid"), choice(Flow, "~B_GRIDLG", "Large grid"),
                           choice(Comparison, "~B_GRIDTB", "Table"), choice(Block, "~B_GRIDBL", "Blocks and\nspaces"),
                           choice(Component, "~B_GRIDPH", "Placeholder\ngrid"),
                           choice(CircleSpoke, "~B_GRIDCI", "Circular")}}},
               Buttons{Cancel}}};
    const int chosen = RunDialog(dialog, owner, [](const MSG& message) -> LRESULT {
        // With the focus on Cancel, pressing Enter straight away creates no chart.
        if (message.message == WM_INITDIALOG) SetFocus(GetDlgItem(message.hwnd, IDCANCEL));
        if (message.message != WM_COMMAND) return 0;
        EndDialog(message.hwnd, CommandIdOf(message));
        return 1;
    });
    gGallery.choice = IndexOfButton(chosen) ? chosen : kGalleryNoChoice;
    return IndexOfButton(chosen) ? std::optional(CustomKind(TemplateKind(chosen - kGalleryFirstChart))) : std::nullopt;
}

void StartQuickTour(HWND owner) {
    const bool touring = gAppFlags.Has(AppFlag::QuickTour);
    // A tour starts only with no charts open. When one is already running, its charts are closed
    // further down instead.
    if (!touring && CountMdiChildren() > 0) {
        ShowMessageById(owner, Str::CloseFilesBeforeTour);
        return;
    }
    const StringId tour = RunQuickTourDialog(owner);
    // Charts are closed only after a tour has been picked, so cancelling the tour dialog keeps
    // them. If closing fails, no tour is opened.
    if (tour != StringId::None && (!touring || CloseAllCharts())) ReportFileResult(owner, OpenQuickTourChart(tour));
}

void OpenChoice(HWND owner, int choice) {
    if (choice == kGallerySamples) return OpenFileCommand(owner, OpenMode::Sample);
    if (choice == kGalleryUserTemplates) return OpenFileCommand(owner, OpenMode::Template);
    std::optional<TemplateKind> kind;
    // Tested before the range below, which starts at 100 and could otherwise take 108 for an
    // ordinary kind, number 8.
    if (choice == kGalleryCustom)
        kind = RunCustomTemplateDialog(owner);
    else if (choice == kBlockChartAlias)
        kind = Block;
    else if (choice >= kGalleryFirstChart && choice < kGalleryFirstChart + kTemplateKindCount)
        kind = TemplateKind(choice - kGalleryFirstChart);
    if (kind) CreateChartOfKind(owner, *kind, true);
}

} // namespace

void DrawGalleryPicture(HDC dc, const RECT& room, int choice) {
    // A choice without a picture of its own is drawn as the first one, Flow.
    const int index = IndexOfButton(choice).value_or(0);
    // Pictures run left to right, seven to a row: index 15, Direction, is column 1 of row 2, at
    // {64, 88}.
    const POINT cell{index % kPicturesPerRow * kPictureCell.cx, index / kPicturesPerRow * kPictureCell.cy};
    RECT picture = RectAt({}, kPictureSize);
    CenterRectOnRect(room, picture);
    // The whole room is filled because a 66 by 52 button is larger than its picture. This also
    // wipes a selection frame drawn earlier.
    FillSolidRect(dc, room, GetSysColor(COLOR_BTNFACE));
    DrawBitmap(dc, picture, SharedBitmap(kPictures), RectAt(cell, kPictureSize));
}

void RegisterGalleryButtonClass() {
    WNDCLASS picture = GetClassInfo("Button").value_or(WNDCLASS{});
    picture.name = kPictureButtonClass;
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style.
    picture.style |= CS_DBLCLKS;
    // The capture copies the standard procedure before the assignment replaces it; reading
    // picture.proc later would make the wrapper call itself.
    picture.proc = [button = picture.proc](const MSG& message) { return GalleryButtonProc(message, button); };
    RegisterAppClass(picture);
}

bool ShowTemplateGallery() {
    if (gGallery.dialog) {
        SetActiveWindow(gGallery.dialog);
        return false;
    }
    // This function returns while the window is still open, so the window's procedure shares
    // ownership of the state.
    const auto gallery = std::make_shared<TemplateGallery>(false);
    return bool(
        CreateDialog(GalleryLayout(), gFrame.window, [gallery](const MSG& message) { return (*gallery)(message); }));
}

int RunTemplateGallery(HWND owner) {
    TemplateGallery gallery(true);
    // Clears the result of an earlier gallery, which would otherwise be returned if this one ended
    // without a choice.
    gGallery.choice = kGalleryNoChoice;
    // Passed by reference so that the object that receives messages is the same one whose address
    // the panel's procedure captured.
    RunDialog(GalleryLayout(), owner, std::ref(gallery));
    return gGallery.choice;
}

void CreateChartFromGallery(HWND owner, int choice) {
    // Read before any dialog opens, since the user may release Ctrl while answering one.
    const bool asCustom = IsKeyDown(VK_CONTROL);
    if (choice == kGalleryCancelled || choice == kGalleryNoChoice) return;
    // Comes before the tour check below, because switching to another tour is allowed during a
    // tour.
    if (choice == kGalleryQuickTour) return StartQuickTour(owner);
    if (gAppFlags.Has(AppFlag::QuickTour)) {
        ShowMessageById(owner, Str::NoFilesInQuickTour);
        return;
    }

    const int chartsBefore = CountMdiChildren();
    OpenChoice(owner, choice);
    // OpenChoice reports no result, so a new chart shows only as a higher window count. After a
    // cancelled file dialog the count is unchanged and nothing more is done.
    if (CountMdiChildren() <= chartsBefore || !alpchartActive || !alpchartActive->descTemplate) return;
    Chart& chart = *alpchartActive;
    if (choice == ButtonId(TimeLine)) ApplyTimelineHeadings();
    if (!asCustom) return;
    // The header and the template each store the kind and must agree. The toolbar depends on the
    // kind too, so it is set afterwards.
    chart.header.chartKind = chart.descTemplate->bKind = CustomKind(chart.descTemplate->bKind);
    SetToolbarForChartKind();
}

} // namespace luma
