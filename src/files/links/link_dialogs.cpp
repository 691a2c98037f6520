// The Link and Launch dialogs.
#include "files/links/link_dialogs.h"

#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/window_list.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_access.h"
#include "files/commands/file_commands.h"
#include "files/links/launch_line.h"
#include "files/links/link_paths.h"
#include "platform/windows/dialog.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/text_utils.h"
#include "shell/util/window_utils.h"
#include "strings/files_links.h"
#include "strings/shell_util.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kFieldWidth = 320;
// Limits what can be typed into each of the fields; set when the dialog opens.
constexpr int kMaxPathLength = 4095;

/// What the two dialogs share: a field that must not be blank, a Browse button, and the three actions.
class ActionDialog {
public:
    virtual ~ActionDialog() = default;

    // The dialog ends with IDOK only after Accept has returned true. On false the caller must not
    // use the data, since LinkDialog stores the action before it checks the path.
    bool Run(const ui::Dialog& dialog, HWND owner) {
        return RunDialog(dialog, owner, [this](const MSG& message) { return Proc(message); }) == IDOK;
    }

protected:
    /// The first of `fields` is the one that must not be blank.
    ActionDialog(std::vector<int> fields, int browseButton, int firstAction)
        : m_fields(std::move(fields)), m_browseButton(browseButton), m_firstAction(firstAction) {}

    // Called once, from WM_INITDIALOG, before UpdateControls reads the fields for the first time.
    virtual void Fill() = 0;
    // May change the fields freely, as UpdateControls runs right after it.
    virtual void Browse() = 0;
    /// False keeps the dialog open.
    virtual bool Accept(LinkAction action) = 0;

    // Trimmed, so a field that holds nothing but spaces counts as blank.
    std::string Text(int field) const { return std::string(TrimSpaces(GetDlgItemText(m_dialog, field))); }

    // The result is false so that Accept can return it directly: the dialog stays open, with the
    // field selected for typing over.
    bool Refuse(int field) const {
        SetFocus(GetDlgItem(m_dialog, field));
        EditSetSelection(GetDlgItem(m_dialog, field));
        return false;
    }

    std::optional<std::string> BrowseFor(const std::string& path, OPENFILENAME request, DialogId topic) const {
        request.owner = m_dialog;
        // OFN_NOCHANGEDIR keeps the program's current folder as it was, wherever the user browses.
        request.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_SHOWHELP | OFN_PATHMUSTEXIST;
        // A name without a folder starts the search where the last chart was; a path starts it in
        // its own folder.
        request.initialDir = IsBareFileName(path) ? gAppSettings.lastChartDir : GetPathDirectory(path, true);
        request.file = GetPathTail(path);
        return RunOpenDialog(request, topic) ? std::optional(request.file) : std::nullopt;
    }

    HWND m_dialog;

private:
    // The ids of the radio buttons must follow each other in the order of LinkAction, counted from
    // m_firstAction. Now is the answer when neither of the other two is checked.
    LinkAction Action() const {
        for (const LinkAction action : {LinkAction::Set, LinkAction::Clear})
            if (IsDlgButtonChecked(m_dialog, m_firstAction + int(action))) return action;
        return LinkAction::Now;
    }

    // Clearing needs no input, so it disables the fields and Browse but leaves OK enabled. The
    // other actions enable OK only while the first field is not blank.
    void UpdateControls() const {
        const bool clearing = Action() == LinkAction::Clear;
        for (const int field : m_fields) EnableDlgItem(m_dialog, field, !clearing);
        EnableDlgItem(m_dialog, m_browseButton, !clearing);
        EnableDlgItem(m_dialog, IDOK, clearing || !Text(m_fields.front()).empty());
    }

    LRESULT Proc(const MSG& message) {
        if (message.message == WM_INITDIALOG) {
            // Stored before anything else, because the helpers called below work on m_dialog.
            m_dialog = message.hwnd;
            CheckDlgButton(m_dialog, m_firstAction, BST_CHECKED);
            for (const int field : m_fields) EditLimitText(GetDlgItem(m_dialog, field), kMaxPathLength);
            Fill();
            UpdateControls();
            // Refuse has set the focus itself, and its false tells the dialog manager not to move
            // the focus to the default control.
            return Refuse(m_fields.front());
        }
        if (message.message != WM_COMMAND || !m_dialog) return false;
        const int id = CommandIdOf(message);
        if (id == m_browseButton) Browse();
        // EndDialog only marks the dialog for closing, so the call to UpdateControls below still
        // finds the controls.
        if (id == IDOK && Accept(Action())) EndDialog(m_dialog, IDOK);
        // Typing and clicks on the radio buttons arrive as WM_COMMAND too, so this keeps OK and
        // the fields in step with them.
        UpdateControls();
        // Other commands, IDCANCEL among them, are reported as not handled.
        return id == IDOK || id == m_browseButton;
    }

    // Must not be empty, as front() is read when the dialog opens and on each update.
    std::vector<int> m_fields;
    int m_browseButton;
    int m_firstAction;
};

class LinkDialog : public ActionDialog {
public:
    // The first action is also the one checked at the start, so the dialog opens on Link Now.
    LinkDialog(const Chart& chart, LinkDialogData& data)
        : ActionDialog({kPath}, kBrowse, kLinkNow), m_chart(chart), m_data(data) {}

    static ui::Dialog Layout() {
        using namespace ui;
        return {DialogId::Link, "Link",
                Column{Group{"&Link To", Row{Edit{kPath}.Width(kFieldWidth), Button{kBrowse, "&Browse..."}}},
                       Group{"Action", Row{Radio{kLinkNow, "Link &Now"}, Radio{kSetLink, "&Set Link"},
                                           Radio{kClearLink, "&Clear Link"}}},
                       Buttons{Ok, Cancel, Help}}};
    }

private:
    // kSetLink and kClearLink become 205 and 206, right behind kLinkNow, as Action needs them.
    enum { kPath = 202, kLinkNow = 204, kSetLink, kClearLink, kBrowse = 208 };

    void Fill() override { SetDlgItemText(m_dialog, kPath, m_data.path); }

    void Browse() override {
        const OPENFILENAME request{.title = LoadResString(Str::BrowseLinkTitle),
                                   .filters = LoadFilterString(Str::BrowseLinkFilter),
                                   .defaultExtension = "lu"};
        // Cancelling the file dialog leaves the field as it was.
        if (const auto path = BrowseFor(Text(kPath), request, DialogId::BrowseLink))
            SetDlgItemText(m_dialog, kPath, *path);
    }

    // A chart that was never saved has a title in szPath and no real path, so the entry is
    // compared with it as typed, ignoring case.
    static const Chart* FindUntitledChart(const std::string& entered) {
        for (const Chart* chart : OpenCharts())
            if (!chart->header.saved && EqualsIgnoreCase(chart->szPath, entered)) return chart;
        return nullptr;
    }

    // Cancel closes the Link dialog too, with a result other than IDOK. After a successful save,
    // szPath is the path of the new file and replaces the title in the field. Accept refuses in
    // either case, so after saving the user has to press OK again.
    void OfferToSave(const Chart& untitled) {
        const int answer = AppMessageBox(m_dialog, FormatResString(Str::SaveBeforeLinking, untitled.szPath),
                                         MB_YESNOCANCEL | MB_ICONQUESTION, false, Str::SaveBeforeLinking);
        if (answer == IDCANCEL) EndDialog(m_dialog, 0);
        if (answer == IDYES && SaveChartCommand(m_dialog, GetChartWindow(untitled), true, true))
            SetDlgItemText(m_dialog, kPath, untitled.szPath);
    }

    bool Accept(LinkAction action) override {
        m_data.action = action;
        // Clearing reads no field, so the path in the data stays as it was.
        if (action == LinkAction::Clear) return true;
        const std::string entered = Text(kPath);
        // A relative entry is read against the folder of the last chart: with /charts there,
        // plans/a leads to a file in /charts/plans. The chart extension is added when the entry
        // has none.
        const std::string path = AbsolutePath(AppendDefaultExtension(
            IsAbsolutePath(entered) ? entered : JoinPath(gAppSettings.lastChartDir, entered), FileKind::Chart));
        // An unsaved chart has no file to compare. Its title is looked for instead, taken from the
        // end of the path without the extension.
        const bool itself = m_chart.header.saved
                                ? IsSameFile(path, m_chart.szPath)
                                : FindUntitledChart(ChangePathExtension(GetPathTail(path), "")) == &m_chart;
        // Tested before the search for untitled charts, which would find this very chart and offer
        // to save it.
        if (itself) {
            ShowMessageById(m_dialog, Str::CannotLinkToItself);
        } else if (const Chart* untitled = FindUntitledChart(entered)) {
            OfferToSave(*untitled);
        } else if (ValidatePathSyntax(entered) != PathSyntax::File || !ProbeFileCreatable(path)) {
            // The syntax is judged on the entry as typed, while the probe takes the completed
            // path. The message shows what the user typed.
            ReportInvalidFileName(m_dialog, entered);
        } else {
            // The absolute path is stored in place of the entry, so the link does not change its
            // meaning when lastChartDir does.
            m_data.path = path;
            return true;
        }
        // Each branch that did not accept the path ends here, OfferToSave included.
        return Refuse(kPath);
    }

    const Chart& m_chart;
    LinkDialogData& m_data;
};

/// Whether `program` names this program itself, which says so under `message` when that is given.
bool IsOwnProgram(const std::string& program, HWND owner, std::optional<StringId> message) {
    // Only the last part of each path is compared, ignoring case, so a copy of the program in
    // another folder counts as well.
    const std::string own = GetPathTail(ProgramPath());
    if (!EqualsIgnoreCase(GetPathTail(program), own)) return false;
    if (message)
        AppMessageBox(owner, FormatResString(*message, own, GetPathTail(program)), MB_OK | MB_ICONSTOP, true, *message);
    return true;
}

class LaunchDialog : public ActionDialog {
public:
    LaunchDialog(const Chart& chart, LaunchDialogData& data)
        : ActionDialog({kCommand, kDirectory}, kBrowse, kLaunchNow), m_chart(chart), m_data(data) {}

    static ui::Dialog Layout() {
        using namespace ui;
        return {DialogId::Launch, "Launch",
                Column{Grid{3,
                            {Label{"C&ommand Line"}, Edit{kCommand}.Width(kFieldWidth), Button{kBrowse, "&Browse..."},
                             Label{"Starting &Directory"}, Edit{kDirectory}.Width(kFieldWidth), Space{}}},
                       Row{Group{"Action", Column{Radio{kLaunchNow, "&Launch Now"}, Radio{kSetLaunch, "&Set Launch"},
                                                  Radio{kClearLaunch, "&Clear Launch"}}}
                               .Stretch(),
                           Group{"Attach", Column{Check{kChartName, "C&hart Name"}, Check{kShapeText, "Shape &Text"}}}
                               .Stretch()},
                       Buttons{Ok, Cancel, Help}}};
    }

private:
    // The three actions must be consecutive for Action: 224, 225 and 226. kBrowse follows them as
    // 227.
    enum {
        kCommand = 221,
        kDirectory,
        kLaunchNow = 224,
        kSetLaunch,
        kClearLaunch,
        kBrowse,
        kShapeText = 231,
        kChartName = 239,
    };

    void Fill() override {
        SetDlgItemText(m_dialog, kCommand, m_data.command);
        SetDlgItemText(m_dialog, kDirectory, m_data.directory);
        CheckDlgButton(m_dialog, kChartName, m_data.attach.Has(LaunchAttach::ChartName));
        CheckDlgButton(m_dialog, kShapeText, m_data.attach.Has(LaunchAttach::ShapeText));
    }

    void Browse() override {
        const OPENFILENAME request{.title = LoadResString(Str::BrowseLaunchTitle),
                                   .filters = LoadFilterString(Str::BrowseLaunchFilter)};
        // The file dialog gets the program alone, as the arguments are no part of its path.
        const auto path = BrowseFor(ProgramPartOf(Text(kCommand)), request, DialogId::BrowseLaunch);
        if (!path) return;
        // The whole command is replaced, its arguments included. The quotes keep a path with
        // blanks one word for ProgramPartOf when Accept reads the field.
        SetDlgItemText(m_dialog, kCommand, QuoteIfNeeded(*path));
        // A directory that is already entered is kept; only a blank one takes the folder of the
        // chosen program.
        if (Text(kDirectory).empty()) SetDlgItemText(m_dialog, kDirectory, GetPathDirectory(*path, true));
    }

    // The program has to be found only when it starts now. For a launch that is merely set, it is
    // enough that the name is valid and is not this program's own.
    bool CheckProgram(const std::string& program, const std::string& directory, bool mustExist) const {
        if (IsOwnProgram(program, m_dialog, Str::CannotLaunchItself)) return Refuse(kCommand);
        if (ValidatePathSyntax(program) != PathSyntax::File) {
            ReportInvalidFileName(m_dialog, program);
        } else if (mustExist && !FindLaunchProgram(program, directory, m_chart.szPath)) {
            ReportFileNotFound(m_dialog, program);
        } else {
            return true;
        }
        return Refuse(kCommand);
    }

    // A relative directory is read against the folder of the chart. In a chart never saved that
    // gives nothing, so Launch Now refuses it while Set Launch accepts it.
    bool CheckDirectory(const std::string& directory, bool mustExist) const {
        if (directory.empty()) return true;
        const bool valid = ValidatePathSyntax(directory) != PathSyntax::Invalid;
        const auto folder = valid ? LaunchFolder(directory, m_chart.szPath) : std::nullopt;
        if (valid && (!mustExist || (folder && DirectoryExists(*folder)))) return true;
        ReportBadPathName(m_dialog, directory, valid ? Str::PathDoesNotExist : Str::InvalidPathName);
        return Refuse(kDirectory);
    }

    bool Accept(LinkAction action) override {
        const std::string program = ProgramPartOf(Text(kCommand));
        std::string directory = Text(kDirectory);
        // A program with an absolute path starts in its own folder when no directory is entered,
        // so /opt/tool/run starts in /opt/tool. For any other program the directory stays empty.
        if (directory.empty() && IsAbsolutePath(program)) directory = GetPathDirectory(program, true);
        const bool now = action == LinkAction::Now;
        // Clearing skips the checks, since its fields are disabled and may hold anything. The
        // directory is checked only once the program has passed, so the user sees one message at a
        // time.
        if (action != LinkAction::Clear && !(CheckProgram(program, directory, now) && CheckDirectory(directory, now)))
            return false;
        // Nothing is stored until the checks have passed. The empty flags drop the earlier ones
        // before the two boxes are read.
        m_data = {Text(kCommand), directory, {}, action};
        m_data.attach.Set(LaunchAttach::ChartName, IsDlgButtonChecked(m_dialog, kChartName));
        m_data.attach.Set(LaunchAttach::ShapeText, IsDlgButtonChecked(m_dialog, kShapeText));
        return true;
    }

    const Chart& m_chart;
    LaunchDialogData& m_data;
};

} // namespace

// The dialog object keeps references to the chart and the data, which is enough because it lives
// only for the length of this call.
bool RunLinkDialog(HWND owner, const Chart& chart, LinkDialogData& data) {
    return LinkDialog(chart, data).Run(LinkDialog::Layout(), owner);
}

bool RunLaunchDialog(HWND owner, const Chart& chart, LaunchDialogData& data) {
    return LaunchDialog(chart, data).Run(LaunchDialog::Layout(), owner);
}

// Earlier undo steps are dropped, so the user cannot go back past a change of a link or launch.
// The redraw covers only the bounds of the shape.
void NoteLinkOrLaunchChanged(Chart& chart, const ChartObject& shape) {
    DiscardUndo(&chart);
    chart.fModified = true;
    InvalidateChartRect(GetChartWindow(chart), shape.rcBounds);
}

} // namespace luma
