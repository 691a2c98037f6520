// Context help, the Help menu and the cue cards.
#include "shell/help/help.h"

#include "chart/model/active_chart.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "files/commands/workspace.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/base/rect.h"
#include "platform/windows/help.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "shell/bars/prompt_ids.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/tooltips.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/help/help_topics.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/messages.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/chart_dialogs.h"
#include "strings/shell_app.h"
#include "strings/shell_prompts.h"

using namespace platform;

namespace luma {
namespace {

// Answers requests for help from F1, the Help menu and the cue cards. A press of F1 becomes
// FRM_CONTEXTHELP for the frame, either rewritten in TranslateF1Key or sent from the message
// filter hook. ShowContextHelp then works from gHelpState, with the active chart and tool as
// fallbacks, and topics reach WinHelp through ShowTopic. Cue cards take the same path in a window
// of their own, after which cards and palette are kept apart. InstallHelpHook resets gHelpState,
// so it has to run before prompts or subjects are recorded there.
bool IsF1(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == VK_F1;
}

// None and Contents both open the index, without a number; SpeedKeys, for one, goes out as
// HELP_CONTEXT with 70000.
void ShowTopic(HelpTopic topic, HelpWindow window = HelpWindow::Main) {
    const bool contents = topic == HelpTopic::None || topic == HelpTopic::Contents;
    WinHelp(GetModalOwnerWindow(gFrame.window), contents ? HELP_INDEX : HELP_CONTEXT, contents ? 0 : DWORD(topic),
            window);
}

KindTopics TopicsOfActiveChart() {
    return TopicsOfKind(alpchartActive ? GetTemplateKind(*alpchartActive) : TemplateKind::None);
}

/// F1 on an item of the Help menu does what the item does.
std::optional<Command> HelpCommandOfPrompt(StringId prompt) {
    for (const Command command : {Cmd::HelpContents, Cmd::HelpUsing, Cmd::HelpOnHelp, Cmd::About, Cmd::CueCards,
                                  Cmd::SpeedKeys, Cmd::QuickTour})
        if (prompt == PromptOfMenuItem(command)) return command;
    return std::nullopt;
}

// Tries the prompt, then the newest open subject, then the tool, and moves on only while the
// answer is None. The tool counts only with an active chart.
HelpTopic CurrentTopic() {
    HelpTopic topic = PromptHelpContext(gHelpState.prompt);
    // Help on this prompt depends on the kind of the active chart, so it comes from the chart's
    // topics and not from a prompt table.
    if (topic == HelpTopic::None && gHelpState.prompt == Str::PromptDividerLines)
        topic = TopicsOfActiveChart().building;
    if (topic == HelpTopic::None && !gHelpState.subjects.empty())
        topic = SubjectHelpContext(gHelpState.subjects.back());
    return topic == HelpTopic::None && alpchartActive ? ToolModeHelpContext() : topic;
}

/// Beside a palette that stands in their usual place, as long as that leaves them in the right half of the chart.
RECT FreeAreaForCueCards() {
    const RECT usual = GetChartCueRect();
    const HWND palette = GetChartPaletteWindow(ActiveChartView());
    // A palette that has just appeared may not have arrived at its place yet.
    const RECT place = RectAt(GetDefaultPalettePositions().shapes, GetWindowRect(palette).Size());
    if (!IsWindowVisible(palette) || !RectsIntersect(place, usual)) return usual;
    // Slides the cards sideways until their right edge meets the palette's left edge: cards from
    // 500 to 700 and a palette at 600 give a shift of -100.
    const RECT beside = Moved(usual, {place.left - usual.right, 0});
    return RectCenter(beside).x > RectCenter(GetWindowRect(ActiveChartView())).x ? beside : usual;
}

void MovePaletteFromUnderCueCards() {
    constexpr int kClearance = 10;
    const std::optional<RECT> cards = GetHelpWindowRect(HelpWindow::CueCards);
    const HWND palette = GetChartPaletteWindow(ActiveChartView());
    const RECT place = GetWindowRect(palette);
    // The cards' rectangle is shrunk first, so an overlap of a few pixels at the edge does not
    // move the palette.
    if (!cards || !RectsIntersect(place, Inflated(*cards, -kClearance, -kClearance))) return;
    // Goes to the lower left corner: a palette 200 high on a screen 768 high gets its top at 558.
    SetWindowPos(palette, {}, kClearance, GetSystemMetrics(SM_CYSCREEN) - place.Height() - kClearance, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The palette is moved last because the test for overlap reads where the cards really ended up.
void ShowCueCards() {
    CloseHelpWindow(HelpWindow::Main);
    ShowTopic(TopicsOfActiveChart().cueCard, HelpWindow::CueCards);
    if (!PlaceHelpWindow(HelpWindow::CueCards, FreeAreaForCueCards())) MessageBeep();
    MovePaletteFromUnderCueCards();
}

void StartQuickTour() {
    // Open charts block a tour unless a tour is already running; its charts are closed further
    // down.
    if (CountMdiChildren() > 0 && !gAppFlags.Has(AppFlag::QuickTour)) {
        ShowMessageById(gFrame.window, Str::CloseFilesBeforeTour);
        return;
    }
    const StringId tour = RunQuickTourDialog(gFrame.window);
    // Charts are closed only once a tour is chosen, so cancelling the dialog leaves them open, and
    // a false answer from CloseAllCharts stops the tour.
    if (tour != StringId::None && CloseAllCharts()) static_cast<void>(OpenQuickTourChart(tour));
}

/// F1 in a menu or a dialog asks for help on what it shows; the key is eaten.
bool HelpMsgFilterHook(int /*code*/, const MSG& message) {
    // Sent, not posted: a menu that closes meanwhile would take its prompt along.
    if (IsF1(message)) SendMessage(gFrame.window, FRM_CONTEXTHELP);
    return IsF1(message);
}

} // namespace

void InstallHelpHook() {
    gHelpState = {};
    SetHelpWindowTitle(HelpWindow::Main, LoadResString(Str::HelpTitle));
    SetHelpWindowTitle(HelpWindow::CueCards, LoadResString(Str::CueCardsTitle));
    SetMessageFilterHook(HelpMsgFilterHook);
}

void RemoveHelpHook() {
    SetMessageFilterHook({});
    WinHelp(gFrame.window, HELP_QUIT);
}

bool TranslateF1Key(MSG& message) {
    if (!IsF1(message)) return false;
    // Replaces the whole message, so the key's wParam and lParam do not travel along.
    message = {.hwnd = gFrame.window, .message = FRM_CONTEXTHELP};
    return true;
}

void ShowContextHelp() {
    HideTooltip();
    if (const std::optional<Command> command = HelpCommandOfPrompt(gHelpState.prompt)) return PostCommand(*command);
    ShowTopic(CurrentTopic());
}

void DoHelpCommand(Command command) {
    HideTooltip();
    switch (command) {
    case Cmd::HelpCurrentTopic: return ShowTopic(CurrentTopic());
    case Cmd::HelpContents: return ShowTopic(HelpTopic::Contents);
    case Cmd::HelpUsing: return ShowTopic(HelpTopic::UsingTheProgram);
    case Cmd::HelpOnHelp: return ShowTopic(HelpTopic::UsingHelp);
    case Cmd::SpeedKeys:
    case Cmd::SpeedKeysButton: return ShowTopic(HelpTopic::SpeedKeys);
    case Cmd::FullScreen: return ShowTopic(HelpTopic::SlideShow);
    case Cmd::About: return RunAboutDialog(gFrame.window);
    case Cmd::QuickTour:
    case Cmd::OtherQuickTours: return StartQuickTour();
    case Cmd::CueCards:
    case Cmd::CueCardsButton: return ShowCueCards();
    default: return;
    }
}

// The offset from FirstKindHelp is taken as the TemplateKind, so these commands must keep the
// order of that enum.
void ShowChartKindHelp(Command command) {
    ShowTopic(TopicsOfKind(TemplateKind(command - Cmd::FirstKindHelp)).overview);
}

bool AreCueCardsOpen() {
    return IsHelpWindowOpen(HelpWindow::CueCards);
}

void CloseCueCards() {
    if (!AreCueCardsOpen()) return;
    // Closing the cards can move the focus, so it is noted first; it is put back only if that
    // window still exists.
    const HWND focus = GetFocus();
    CloseHelpWindow(HelpWindow::CueCards);
    if (IsWindow(focus)) SetFocus(focus);
}

} // namespace luma
