// The frame as its user meets it: starting, menus, toolbars, help and leaving.
#include "chart/dialogs/template_gallery.h"
#include "chart/dialogs/text_dialog.h"
#include "chart/model/active_chart.h"
#include "chart/model/object_list.h"
#include "chart/view/pane.h"
#include "files/commands/chart_file.h"
#include "main/scratch.h"
#include "platform/base/rect.h"
#include "platform/system/files.h"
#include "platform/system/profile.h"
#include "platform/windows/controls.h"
#include "platform/windows/dialog.h"
#include "platform/windows/help.h"
#include "platform/windows/menu.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "platform/windows/session.h"
#include "platform/windows/window.h"
#include "render/print/printer_setup.h"
#include "shell/app/win_main.h"
#include "shell/bars/companions.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/icon_grid.h"
#include "shell/controls/tooltips.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/help/help_topics.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/geometry.h"
#include "shell/util/idle_tasks.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/settings.h"
#include "support/app.h"
#include "text/spell/spelling.h"

#include <filesystem>

using namespace platform;

namespace luma {
namespace {

using test::App;

// A bar has no rectangle for a button that it doesn't show. value() then ends the test here,
// before a click can land on some other place in the bar.
POINT ButtonCenter(const ButtonBar& bar, Command button) {
    return RectCenter(bar.GetButtonRect(button).value());
}

void Press(App& app, const ButtonBar& bar, Command button) {
    app.Click(bar.Window(), ButtonCenter(bar, button));
}

/// The state that an item has once its popup has been opened with these keys.
UINT MenuState(App& app, std::string_view keys, Command item) {
    // The popup is opened before the state is read, so what comes back is the state that the user
    // would see. The item is looked up by command from the menu bar down, whichever popup holds
    // it.
    app.Press(keys);
    const UINT state = GetMenuState(GetMenu(gFrame.window), item).value();
    // The first Esc closes the popup and the second leaves the menu bar. With only one, the next
    // keys of the test would still go to the menu.
    app.Press("Esc");
    app.Press("Esc");
    // Other bits of the state are masked off, so an item that is neither grayed nor checked gives
    // 0, which is MF_ENABLED. Callers can therefore compare with a single flag.
    return state & (MF_GRAYED | MF_CHECKED);
}

// Finds a picker by its traits: a visible window that carries an icon grid with the Popup flag.
// The first match is returned, or a null handle if there is none, which the tests read as "no
// picker is open".
HWND OpenPicker() {
    for (const HWND window : ChildWindows({}))
        if (IsWindowVisible(window) && GetIconGrid(window) && GetIconGrid(window)->flags.Has(IconGridFlag::Popup))
            return window;
    return {};
}

/// Saves a flowchart with one shape, and closes it.
std::string SaveAChart(App& app, std::string_view name) {
    // The chart is saved before it is closed, so the close raises no question about changes that
    // would have to be answered. Callers get the path of an existing file and a frame with no
    // chart of this helper's left in it.
    const std::string path = test::ScratchPath(name);
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    EXPECT_TRUE(SaveChart(app.View(), path).Ok());
    app.Command(Cmd::Close);
    return path;
}

// Starts WinMain through the bare driver with no arguments and no settings written first, which is
// what a new user has.
TEST(Starting, TheFirstTimeShowsTheNoticeAndThenTheGallery) {
    test::Driver app([] { return WinMain({}); });
    ASSERT_EQ(GetDialogId(app.Dialog()), int(DialogId::Notice));
    app.Press("Enter");
    EXPECT_TRUE(IsWindowVisible(gGallery.dialog));
    // The default of 0 is what an absent entry would give, so a 1 here shows that the program
    // itself has recorded the notice as shown. The next test writes the same entry to get past the
    // notice.
    EXPECT_EQ(ReadIntSetting("Warning", 0), 1);
}

// Both settings must be written before the driver starts WinMain, because the start itself is what
// they change. The size of the Save button then shows that the toolbar was laid out under the
// stored options.
TEST(Starting, ALaterTimeWithSlashEShowsNeither) {
    WriteSetting("Warning", "1");
    WriteSetting("ToolbarOptions", "7");
    test::Driver app([] { return WinMain({"/e"}); });
    EXPECT_FALSE(app.Dialog());
    EXPECT_FALSE(gGallery.dialog);
    EXPECT_EQ(gMainToolBar.GetButtonRect(Cmd::SaveButton)->Size(), (SIZE{32, 30}));
}

// The argument holds both "/p" and "/e" inside its folder names. It must be taken whole as a file
// name, so the complaint about the file that can't be opened has to name the full path.
TEST(Starting, APathThatContainsTheSwitchesIsOnlyAFile) {
    test::Driver app([] { return WinMain({"/pat/embedding/No Such Plan.lu"}); });
    EXPECT_NE(app.MessageText().find("/pat/embedding/No Such Plan.lu"), std::string::npos);
    app.Press("Enter");
    // The program goes on after the message, as it would after any failed open; an argument taken
    // for a switch might have ended it or changed how it starts.
    EXPECT_FALSE(app.HasExited());
}

// The name has an ampersand, accented letters and a run of 150 letters, so it tries the escaping
// of menu texts, characters beyond ASCII and long paths at once.
TEST(Frame, ADroppedChartOpensAndHeadsTheFileMenu) {
    App app;
    const std::string path = SaveAChart(app, "R&D " + std::string(150, 'x') + " Été Plan.lu");
    app.DropFiles(gFrame.window, {300, 300}, {path});
    ASSERT_TRUE(alpchartActive);
    EXPECT_EQ(ReadSetting("Recall1"), path);

    app.Command(Cmd::Close);
    // Called only to open and close the File menu, so that the recent files are in it before its
    // items are counted. The state that it returns isn't used.
    MenuState(app, "Alt+F", Cmd::Exit);
    const int items = GetMenuItemCount(GetSubMenu(GetMenu(gFrame.window), 0));
    // In a menu text a single ampersand underlines the next letter, so "R&D" must be doubled to
    // "R&&D" to be shown as it is.
    EXPECT_NE(GetMenuString(GetMenu(gFrame.window), Cmd::FirstRecentFile).find("R&&D"), std::string::npos);
    app.Press("Alt+F");
    // Opening the menu a second time must leave the count as it was. If the recent files were
    // added on each opening without taking the old ones out, the count would grow here.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(gFrame.window), 0)), items);
    // The popup is still open from the lines above, so the digit chooses the first recent file
    // instead of being typed elsewhere.
    app.Press("1");
    ASSERT_TRUE(alpchartActive);
    EXPECT_EQ(alpchartActive->szPath, path);
}

/// Hands the name over as another program does, and answers the token that ends it.
LRESULT HandOver(std::string_view path) {
    // The first message announces the length in bytes and has no token yet; its answer is the
    // token for the next one. Each byte then goes with the latest token. The closing zero is left
    // to the caller, so that a test can first send something else in its place.
    LRESULT token = SendMessage(gFrame.window, FRM_FILENAME, WPARAM(path.size()));
    // The cast to BYTE keeps a character above 127 from being sign-extended into a huge WPARAM
    // where char is signed.
    for (const char byte : path) token = SendMessage(gFrame.window, FRM_FILENAME, BYTE(byte), token);
    return token;
}

TEST(Frame, AFileNameHandedOverByteByByteIsOpenedWithinItsAnnouncedLength) {
    App app;
    const std::string path = SaveAChart(app, "Handed over.lu");
    const LRESULT token = HandOver(path);
    // One byte more than was announced is refused with 0. The refusal must not spoil what has been
    // received, since the same token still ends the name and opens the chart below.
    EXPECT_EQ(SendMessage(gFrame.window, FRM_FILENAME, 'x', token), 0);
    app.Run([token] { SendMessage(gFrame.window, FRM_FILENAME, 0, token); });
    EXPECT_TRUE(alpchartActive);
}

// No closing zero is sent after the name here: FRM_OPENANDPRINT follows the last byte directly.
// The file was never created, so opening it must fail.
TEST(Frame, AFileHandedOverForPrintingThatCannotBeOpenedIsReportedOnce) {
    WriteSetting("Warning", "1");
    App app{{"/e"}};
    static_cast<void>(HandOver(test::ScratchPath("Gone to print.lu")));
    app.Run([] { SendMessage(gFrame.window, FRM_OPENANDPRINT); });
    EXPECT_NE(app.MessageText().find("Gone to print.lu"), std::string::npos);
    app.ClickButton(IDOK);
    // With the first message dismissed, no second one may stand behind it, as there would be if
    // both the opening and the printing reported the same file.
    EXPECT_FALSE(app.Dialog());
    EXPECT_FALSE(alpchartActive);
}

TEST(Frame, TheMenusFollowTheOpenCharts) {
    App app;
    app.NewChart(TemplateKind::Flow);
    ASSERT_TRUE(IsActiveChildMaximized());
    // Nothing is selected in a new chart, so there is nothing to copy. A dropped shape is left
    // selected, which is why Copy is enabled right after the drop below.
    EXPECT_EQ(MenuState(app, "Alt+E", Cmd::Copy), MF_GRAYED);
    app.DropShape("Process", test::Cell{1, 1});
    EXPECT_EQ(MenuState(app, "Alt+E", Cmd::Copy), MF_ENABLED);

    app.NewChart(TemplateKind::Org);
    app.ChooseMenu({"Window", "Arrange All"});
    const std::vector<HWND> views = MdiChildren();
    // The first chart was maximized, so the two views would overlap if Arrange All left them as
    // they were. Tiled windows may touch but must not intersect.
    EXPECT_FALSE(RectsIntersect(GetWindowRect(views[0]), GetWindowRect(views[1])));
    EXPECT_EQ(GetMenuItemCount(GetMenu(gFrame.window)), 8);
    app.ChooseMenu({"View", "Gray Scale"});
    EXPECT_EQ(MenuState(app, "Alt+V", Cmd::ViewGrayScale), MF_CHECKED);

    app.ChooseMenu({"File", "Close All"});
    // A single No is enough to close both charts. The menu bar then shrinks from 8 popups to 2,
    // and the buttons that need a chart leave the toolbar.
    app.ClickButton(IDNO);
    EXPECT_EQ(GetMenuItemCount(GetMenu(gFrame.window)), 2);
    EXPECT_FALSE(gMainToolBar.GetButtonRect(Cmd::InsertSpace));
}

// Cancelling is tried by going on with real work: a drop has to return a new object, and the
// toolbars must still be able to change before a second exit succeeds.
TEST(Frame, CancellingTheExitLeavesEverythingWorking) {
    App app;
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    app.ChooseMenu({"File", "Exit"});
    app.ClickButton(IDCANCEL);
    EXPECT_NE(app.DropShape("Decision", test::Cell{2, 2}), kNoObject);

    app.ChooseMenu({"View", "Toolbars"});
    app.Press("Alt+L");
    app.ClickButton(IDOK);
    // The chart area must begin exactly where the text bar ends, which shows that the frame was
    // laid out again after the change in the dialog.
    EXPECT_EQ(GetWindowRect(gFrame.mdiClient).top, GetWindowRect(gTextBar.Window()).bottom);
    app.ChooseMenu({"File", "Exit"});
    app.ClickButton(IDNO);
    EXPECT_TRUE(app.HasExited());
    // Read only after the program has ended, so it checks what the next start would find.
    EXPECT_EQ(ReadSetting("ToolbarOptions"), "7");
}

TEST(Frame, AFailureBetweenTwoMessagesIsShownAndTheChartStaysOpen) {
    App app;
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[] { throw std::runtime_error("The disk went away."); },
         "The last action could not be finished:\nThe disk went away."},
        {[] { throw std::bad_alloc(); }, "Not enough memory.\nPlease close one or more applications."},
    };
    for (const auto& failure : failures) {
        TaskHandle task = 0;
        // The call comes first in the comma expression and throws, so Done is never returned; it
        // only gives the lambda its result type.
        const TaskStep step = [&failure] { return failure.first(), TaskResult::Done; };
        app.Run([&] {
            EXPECT_TRUE(AddIdleTask(task, step, TaskPriority::IdleOnly));
            PostMessage(gFrame.window, WM_NULL); // The loop runs its tasks once it has a message to fetch.
        });
        EXPECT_EQ(app.MessageText(), failure.second);
        app.ClickButton(IDOK);
        // An empty text after OK shows that the same failure isn't reported over and over while
        // the loop goes on running.
        EXPECT_EQ(app.MessageText(), "");
        // The task is taken out before the next round, because its step refers to variables of
        // this round. Left in the list, it would also throw again on a later idle pass.
        app.Run([&] { static_cast<void>(RemoveIdleTaskChecked(task)); });
    }
    EXPECT_NE(app.DropShape("Decision", test::Cell{2, 2}), kNoObject);
    EXPECT_EQ(ChartObjects(app.Chart()).size(), 2u);
}

TEST(Frame, LoggingOutAsksAboutChangesAndWaitsForADialog) {
    App app;
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    // Starts as true, so the false below must come from the query. The open Page Color dialog
    // makes it refuse outright, without a question to answer.
    bool mayEnd = true;
    app.Command(Cmd::PageColor);
    app.Run([&] { mayEnd = QueryEndSession(); });
    EXPECT_FALSE(mayEnd);
    app.ClickButton(IDCANCEL);

    // The query waits for its message box, so mayEnd gets its value only after the button is
    // clicked. Cancel keeps the session going and No allows it to end.
    for (const int answer : {IDCANCEL, IDNO}) {
        app.Run([&] { mayEnd = QueryEndSession(); });
        app.ClickButton(answer);
        EXPECT_EQ(mayEnd, answer == IDNO);
    }

    // Another program has called the log-out off.
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    app.Press("Ctrl+C");
    app.Press("Ctrl+V");
    // One shape was dropped and one pasted, so editing and the clipboard still work after the
    // program has agreed to end.
    EXPECT_EQ(app.Chart().nObjects, 2);
}

// The setting is written before the start so that the first picture is in inches whatever the
// system had. Changing it alone does nothing to a running program: the ruler is redrawn on
// WM_WININICHANGE.
TEST(Frame, TheRulersFollowAChangeOfTheSharedUnits) {
    WriteProfileString("intl", "iMeasure", "1");
    App app;
    app.NewChart(TemplateKind::Flow);
    const HWND ruler = GetDlgItem(app.View(), kHorzRuler);
    const test::Picture inches = app.Capture(ruler);
    WriteProfileString("intl", "iMeasure", "0");
    app.Run([] { SendMessage(gFrame.window, WM_WININICHANGE); });
    EXPECT_FALSE(app.Capture(ruler) == inches);
}

TEST(Frame, PageColorRecolorsTheChartAndMayBecomeTheDefault) {
    enum { kColorBar = 200, kCyanSwatch = 204, kSetAsDefault = 210 };
    App app;
    app.NewChart(TemplateKind::Flow);
    app.Command(Cmd::PageColor);
    // The point is 10 units in from the left and 10 up from the bottom, measured on the control
    // itself, so it stays inside the bar whatever its height.
    app.Click(app.Control(kColorBar), {10, GetClientRect(app.Control(kColorBar)).bottom - 10});
    app.ClickButton(kCyanSwatch);
    app.ClickButton(kSetAsDefault);
    app.ClickButton(IDOK);
    EXPECT_EQ(app.Chart().settings.crGrid, RGB(0, 255, 255));
    // The cell at 2, 2 is empty, so the pixel at its centre shows the page and not a shape. The
    // default written below must hold this same colour, as three decimal numbers.
    EXPECT_EQ(app.Capture(app.View()).At(app.Pixel(app.Centre(test::Cell{2, 2}))), RGB(255, 255, 127));
    EXPECT_EQ(ReadSetting("PageColor"), "255 255 127");
}

TEST(Frame, SpellingOptionsKeepOnlyADictionaryThatCanBeMade) {
    constexpr int kDictionary = 1822;
    App app;
    app.Run([] { RunSpellOptionsDialog(gFrame.window); });
    app.Fill(kDictionary, test::ScratchPath("no such folder/words"));
    app.ClickButton(IDOK);
    // A path in a folder that doesn't exist is turned down with a message, and the dialog stays
    // open behind it, so the box can be filled in again.
    EXPECT_TRUE(app.MessageText().starts_with("Cannot create user dictionary."));
    app.ClickButton(IDOK);
    app.Fill(kDictionary, test::ScratchPath("My Own Long Words.txt"));
    app.ClickButton(IDOK);
    // The extension typed is replaced by DIC, while the spaces and the length of the name are
    // kept.
    EXPECT_EQ(gAppSettings.spellUserDictionary, test::ScratchPath("My Own Long Words.DIC"));
}

// One harmless program serves both halves: it lies in the chart folder under the default file name
// of one companion, and the Components entry of the other points to it.
TEST(Frame, ACompanionIsFoundByItsEntryButNeverInTheCurrentFolder) {
    const std::string planted = test::ScratchPath(kTabulyst.defaultFile);
    std::filesystem::copy_file("/bin/true", planted);
    WriteSetting("LastChartDir", std::filesystem::path(planted).parent_path().string());
    WritePrivateProfileString("Components", kStepwright.name, planted, kSettingsFile);
    App app;
    app.NewChart(TemplateKind::Flow);
    // Shows that the planted file really is reachable from the current folder. Without this, a
    // companion that isn't found would prove nothing.
    ASSERT_TRUE(FileExists(std::string(kTabulyst.defaultFile)));
    // The button is absent, and the command sent directly still ends in the message below, so
    // neither way falls back on the current folder.
    EXPECT_FALSE(gTextBar.GetButtonRect(Cmd::RunTabulyst));
    Press(app, gTextBar, Cmd::RunStepwright);
    EXPECT_FALSE(app.Dialog());
    app.Command(Cmd::RunTabulyst);
    EXPECT_TRUE(app.MessageText().starts_with("QOR Lumadraft cannot find QOR Tabulyst."));
    app.ClickButton(IDOK);
}

/// The letter that a control's text marks with `&`, if any.
std::optional<char> MnemonicOf(HWND control) {
    std::string text = GetWindowText(control);
    // A doubled ampersand stands for a real one and marks nothing, so the pairs go first. "R&&D
    // &Plan" becomes "RD &Plan", and its letter is p, not d.
    for (std::size_t at; (at = text.find("&&")) != text.npos;) text.erase(at, 2);
    const std::size_t mark = text.find('&');
    if (mark == text.npos || mark + 1 == text.size()) return std::nullopt;
    // The cast matters because tolower is undefined for negative values. Lower case lets two
    // controls marked with P and p count as sharing a letter.
    return char(std::tolower(static_cast<unsigned char>(text[mark + 1])));
}

// Works by exclusion: a button counts unless its type is push button, default push button or group
// box. The type is a number within the masked bits and not a set of flags, so it is compared
// whole.
bool IsCheckOrRadio(HWND control) {
    if (GetClassName(control) != "Button") return false;
    const DWORD type = GetWindowStyle(control) & BS_TYPEMASK;
    return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX;
}

// "Print g&ray scale" among them: its underline stands under the r, beside the descender of the g. A letter that two
// controls share takes the focus to the one after it in turn, so those are left out.
TEST(Dialogs, EveryCheckBoxAndRadioButtonAnswersTheMnemonicItShows) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId shape = app.DropShape("Process", test::Cell{1, 1});
    app.Object(shape).shape.style.bEffect = Effect{EffectCode::ShadowLowerRight, EffectShade::Grey};
    app.Select({shape});
    // Both helpers only build a call to be made later, which gives every opener the same type.
    // Nothing opens until the loop reaches it.
    const auto command = [&](Command id) { return [&app, id] { app.Command(id); }; };
    const auto run = [&](std::function<void()> code) { return [&app, code] { app.Run(code); }; };
    const std::vector<std::function<void()>> openers{
        command(Cmd::Print),
        command(Cmd::PageSetup),
        command(Cmd::Effects),
        command(Cmd::ShapeNumbers),
        command(Cmd::Link),
        command(Cmd::Launch),
        command(Cmd::PageColor),
        command(Cmd::PalettePreferences),
        command(Cmd::PaletteShapeProperties),
        command(Cmd::Select),
        run([] { static_cast<void>(RunTextDialog(gFrame.window)); }),
        run([] { RunToolbarsDialog(gFrame.window); }),
        run([] { static_cast<void>(PrinterSetupDialog(gFrame.window)); }),
        run([] { static_cast<void>(RunSpellOptionsDialog(gFrame.window)); }),
    };
    for (const auto& open : openers) {
        open();
        const HWND dialog = app.Dialog();
        ASSERT_TRUE(dialog);
        std::vector<HWND> controls;
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
            controls.push_back(control);
        for (const HWND control : controls) {
            const auto letter = MnemonicOf(control);
            // Two controls without a letter would compare equal here, but the test for an empty
            // letter below comes first and ends the condition before this is asked.
            const auto shared = [&](HWND other) { return other != control && MnemonicOf(other) == letter; };
            if (!letter || !IsCheckOrRadio(control) || !IsWindowEnabled(control) ||
                std::ranges::any_of(controls, shared))
                continue;
            const std::string name = GetWindowText(dialog) + ": " + GetWindowText(control);
            const DWORD type = GetWindowStyle(control) & BS_TYPEMASK;
            // A radio button must end up checked even if it was before, while a check box must
            // differ from its earlier state. Only the latter needs this value.
            const auto before = IsDlgButtonChecked(dialog, GetDlgCtrlID(control));
            app.Press(std::string("Alt+") + *letter);
            EXPECT_EQ(GetFocus(), control) << name;
            if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                EXPECT_EQ(IsDlgButtonChecked(dialog, GetDlgCtrlID(control)), BST_CHECKED) << name;
            else
                EXPECT_NE(IsDlgButtonChecked(dialog, GetDlgCtrlID(control)), before) << name;
        }
        // Closes the dialog without applying anything, so that the next opener finds the frame
        // free.
        app.Press("Esc");
    }
}

TEST(Toolbars, TheFirstTipWaitsAndTheNextComesAtOnce) {
    App app;
    app.NewChart(TemplateKind::Flow);
    app.MouseMove(gMainToolBar.Window(), ButtonCenter(gMainToolBar, Cmd::SaveButton));
    // The status line explains the button as soon as the pointer is on it, before any time has
    // passed for the tip.
    EXPECT_EQ(gStatusBar.GetPaneText(0), "Click to save the active chart. (Ctrl+S)");
    app.Advance(650);
    EXPECT_EQ(ShownTooltipText(), "");
    // Nothing shows after 650 and the tip is there after 750, so the first wait lies between the
    // two. For the next button 110 is enough.
    app.Advance(100);
    EXPECT_EQ(ShownTooltipText(), "Save");
    app.MouseMove(gMainToolBar.Window(), ButtonCenter(gMainToolBar, Cmd::PrintButton));
    app.Advance(110);
    EXPECT_EQ(ShownTooltipText(), "Print");
}

TEST(Toolbars, AButtonLeftBeforeTheReleaseDoesNothing) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const auto pressed = [] { return gMainToolBar.GetBarButtonState(Cmd::SaveButton).Has(BarState::Pressed); };
    // The pointer leaves for another button and not for an empty place, so the release must start
    // neither the button pressed nor the one under the pointer.
    const POINT away = ButtonCenter(gMainToolBar, Cmd::CueCardsButton);
    app.MouseDown(gMainToolBar.Window(), ButtonCenter(gMainToolBar, Cmd::SaveButton));
    app.MouseMove(gMainToolBar.Window(), away);
    EXPECT_FALSE(pressed());
    app.MouseMove(gMainToolBar.Window(), ButtonCenter(gMainToolBar, Cmd::SaveButton));
    EXPECT_TRUE(pressed());
    app.MouseMove(gMainToolBar.Window(), away);
    app.MouseUp();
    EXPECT_FALSE(pressed());
    EXPECT_FALSE(app.Dialog());
}

TEST(Toolbars, FollowTheKindAndTheZoomOfTheActiveChart) {
    App app;
    app.NewChart(TemplateKind::Org);
    app.NewChart(TemplateKind::Pyramid);
    EXPECT_TRUE(gMainToolBar.GetButtonRect(Cmd::Flip));
    EXPECT_FALSE(gMainToolBar.GetButtonRect(Cmd::OrgLines));
    // Goes back from the pyramid to the org chart, whose line buttons the toolbar then offers
    // again. Checking one of them unchecks the other.
    Press(app, gTextBar, Cmd::PreviousChart);
    Press(app, gMainToolBar, Cmd::ColumnLines);
    EXPECT_TRUE(gMainToolBar.IsBarButtonChecked(Cmd::ColumnLines));
    EXPECT_FALSE(gMainToolBar.IsBarButtonChecked(Cmd::OrgLines));

    const HWND zoom = gMainToolBar.Control(Cmd::ZoomCombo);
    // What isn't a digit is dropped, so "1x50" becomes 150%, and a value that is too large is held
    // at the limit, so "1000" becomes 400%.
    for (const auto& [typed, shown] : {std::pair{"1x50", "150%"}, {"1000", "400%"}}) {
        app.Click(ComboEdit(zoom));
        app.Press("Ctrl+A");
        app.Type(typed);
        app.Press("Enter");
        EXPECT_EQ(GetWindowText(zoom), shown);
    }
    app.Choose(zoom, "50%");
    EXPECT_EQ(ZoomPercent(app.Chart()), 50);
    // Choosing from the list hands the focus back to the chart, so the next keys work on it and
    // not on the box.
    EXPECT_EQ(GetFocus(), app.View());
}

TEST(Toolbars, APickerAppliesAClickAndNothingElse) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const ObjectId shape = app.DropShape("Process", test::Cell{1, 1});
    const auto dismissals = {std::function([&] { app.Press("Esc"); }),
                             std::function([&] { app.Click(gStatusBar.Window()); })};
    // Each way of dismissal must close the picker, release its button and leave the fill as it
    // was.
    for (const auto& dismiss : dismissals) {
        Press(app, gTextBar, Cmd::FillPicker);
        ASSERT_TRUE(OpenPicker());
        dismiss();
        EXPECT_FALSE(OpenPicker());
        EXPECT_FALSE(gTextBar.IsBarButtonChecked(Cmd::FillPicker));
        EXPECT_EQ(app.Object(shape).shape.style.pattern, FillPattern::Solid);
    }

    Press(app, gTextBar, Cmd::FillPicker);
    // The picker is looked up again on each call and must be open, since its grid is dereferenced.
    const auto cell = [](int index) { return RectCenter(GetIconCellRect(*GetIconGrid(OpenPicker()), index)); };
    app.Click(OpenPicker(), cell(2));
    EXPECT_EQ(app.Object(shape).shape.style.pattern, FillPattern(2));
    // The other way to choose: the press opens the picker, the pointer is dragged to a cell with
    // the button held, and the release there applies it.
    app.MouseDown(gTextBar.Window(), ButtonCenter(gTextBar, Cmd::FillPicker));
    app.MouseMove(OpenPicker(), cell(5));
    app.MouseUp();
    EXPECT_EQ(app.Object(shape).shape.style.pattern, FillPattern(5));
    app.Advance(200);
    app.ChooseMenu({"Format", "Shape Fill Pattern"});
    app.Press("Down");
    app.Press("Enter");
    // Down goes from the current cell, 5, to the one below it. The result is 9, so a row holds
    // four cells.
    EXPECT_EQ(app.Object(shape).shape.style.pattern, FillPattern(9));
    EXPECT_TRUE(app.LooksClean());
}

TEST(Toolbars, AQuitThatComesWhileAPickerIsOpenEndsTheProgram) {
    App app;
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", test::Cell{1, 1});
    Press(app, gTextBar, Cmd::FillPicker);
    ASSERT_TRUE(OpenPicker());
    // The picker is still open when the quit is posted, so the quit has to get through to the
    // frame's own loop instead of only closing the picker.
    app.Run([] { PostQuitMessage(0); });
    EXPECT_TRUE(app.HasExited());
}

TEST(StatusLine, ClosingTheLastChartShowsTheProductNameHoweverItIsClosed) {
    App app;
    for (const bool byKey : {true, false}) {
        app.NewChart(TemplateKind::Flow);
        // Puts a hint in the status line first, so that the product name seen after the close must
        // have replaced it.
        app.MouseMove(app.View(), app.Pixel({200, 200}));
        ASSERT_EQ(gStatusBar.GetPaneText(0), "Click to draw a shape.");
        if (byKey)
            app.Press("Ctrl+F4");
        else
            app.ChooseMenu({"File", "Close"});
        ASSERT_FALSE(alpchartActive);
        EXPECT_EQ(gStatusBar.GetPaneText(0), "QOR Lumadraft") << byKey;
    }
}

TEST(Help, F1ExplainsTheMenuItemDialogOrMessageInFront) {
    App app;
    app.NewChart(TemplateKind::Flow);
    const auto topicOfF1 = [&app] {
        app.Press("F1");
        const auto topic = HelpTopic(GetHelpContext(HelpWindow::Main));
        // The window is closed and the queue settled after each reading, so the next F1 can't be
        // answered with the topic of the one before.
        CloseHelpWindow(HelpWindow::Main);
        app.Settle();
        return topic;
    };
    app.Command(Cmd::PageColor);
    EXPECT_EQ(topicOfF1(), HelpTopic::PageColor);
    app.ClickButton(IDCANCEL);

    app.Run([] { SendCommand(Cmd::QuickTour); });
    EXPECT_EQ(topicOfF1(), HelpTopic::QuickTour);
    app.ClickButton(IDOK);

    app.Press("Alt+F");
    // The popup opens with its first item highlighted, so one Down reaches the second, which is
    // Open.
    app.Press("Down");
    EXPECT_EQ(topicOfF1(), HelpTopic::Open);
}

TEST(Help, TheWindowComesWhollyOnTheScreenAtAnyScale) {
    App app({}, 2);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const auto expectOnScreen = [&screen](const char* when) {
        const std::optional<RECT> help = GetHelpWindowRect(HelpWindow::Main);
        ASSERT_TRUE(help) << when;
        // The part of the window that lies on the screen equals the whole window only if nothing
        // sticks out.
        EXPECT_EQ(IntersectRect(*help, screen), *help) << when;
    };
    // Leaves just a strip of 300 by 200 of the frame on the screen, so help placed relative to the
    // frame or its dialog would run off the edge.
    MoveWindow(gFrame.window, screen.right - 300, screen.bottom - 200, 800, 600);
    app.NewChart(TemplateKind::Flow);
    app.Command(Cmd::PageColor);
    app.Press("F1");
    expectOnScreen("first shown over a dialog");

    // Leaves the window mostly outside the screen, reaching 800 past the right edge. Reopening it
    // must bring it back instead of repeating that place.
    ASSERT_TRUE(PlaceHelpWindow(HelpWindow::Main, {screen.right - 200, screen.bottom - 100, screen.right + 800, 2000}));
    CloseHelpWindow(HelpWindow::Main);
    app.Press("F1");
    expectOnScreen("shown again after it was left off the screen");
    CloseHelpWindow(HelpWindow::Main);
    app.ClickButton(IDCANCEL);
}

} // namespace
} // namespace luma
