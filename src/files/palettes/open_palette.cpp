// The Open Palette dialog, and the New Palette dialog behind it.
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/view/pane.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_windows.h"
#include "files/records/palette_format.h"
#include "platform/windows/dialog.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/text_utils.h"
#include "shell/util/window_utils.h"
#include "strings/files_palettes.h"
#include "strings/shell_util.h"

#include <set>

using namespace platform;

namespace luma {
namespace {

// Lets the user choose a chart's palette by title, and make or delete palette files along the way.
// OpenPaletteCommand runs OpenPaletteDialog, which fills its list from ListPalettes and leaves the
// choice in public members for the command to apply after OK. Its New button runs this class,
// which stores an empty palette and hands back the file name, so that the refilled list can select
// it. Files are created and deleted at once, so cancelling the outer dialog does not take that
// back.
class NewPaletteDialog {
public:
    explicit NewPaletteDialog(TemplateKind chartKind) : m_chartKind(chartKind) {}

    /// The file name of the palette that was made.
    std::optional<std::string> Run(HWND owner) {
        using namespace ui;
        const Dialog dialog{
            DialogId::NewPalette, "New Palette",
            Column{
                Grid{2, {Label{"&File Name:"}, Edit{kFileName}.Width(110), Label{"&Title:"}, Edit{kTitle}.Width(200)}},
                Group{"Type", Column{Radio{kSameKind, "&Same as Current Chart"}, Radio{kGeneric, "&Generic"},
                                     Radio{kCustom, "&Custom"}}},
                Buttons{Ok, Cancel, Help}}};
        // The answer is not needed: m_made is set only after the file has been stored, so after
        // Cancel it is still empty.
        RunDialog(dialog, owner, [this](const MSG& message) { return Proc(message); });
        return m_made;
    }

private:
    enum { kTitle = 328, kFileName = 566, kSameKind = 1781, kGeneric, kCustom };
    // Limits what can be typed, before Create drops any extension and adds the palette's own.
    static constexpr int kMaxStemLength = 8;

    LRESULT Proc(const MSG& message) {
        const HWND dialog = message.hwnd;
        if (message.message == WM_INITDIALOG) {
            EditLimitText(GetDlgItem(dialog, kFileName), kMaxStemLength);
            EditLimitText(GetDlgItem(dialog, kTitle), kMaxPaletteTitleLength);
            // Same is disabled for a chart of a custom kind, so Custom has to be preselected
            // there; the mark would otherwise sit on a disabled button.
            CheckRadioButton(dialog, kSameKind, kCustom, IsCustomKind(m_chartKind) ? kCustom : kSameKind);
            EnableDlgItem(dialog, kSameKind, !IsCustomKind(m_chartKind));
            // The name is still empty. From here on, edits to the file name field decide whether
            // OK is enabled.
            EnableDlgItem(dialog, IDOK, false);
            return true;
        }
        if (message.message != WM_COMMAND) return false;
        if (CommandIdOf(message) == kFileName) EnableOkOnText(dialog, CommandCodeOf(message), kFileName);
        if (CommandIdOf(message) != IDOK) return false;
        // A refused name or a failed write leaves the dialog open, with the focus back on the file
        // name.
        if (Create(dialog))
            EndDialog(dialog, IDOK);
        else
            SetFocus(GetDlgItem(dialog, kFileName));
        return true;
    }

    TemplateKind ChosenKind(HWND dialog) const {
        // Generic is ruled out first, so the line below only has to tell Custom from Same, which
        // takes the chart's own kind.
        if (IsDlgButtonChecked(dialog, kGeneric)) return TemplateKind::None;
        return CustomKind(IsDlgButtonChecked(dialog, kCustom) ? TemplateKind::Custom : m_chartKind);
    }

    bool Create(HWND dialog) {
        const std::string typed = GetDlgItemText(dialog, kFileName);
        // Spaces, folder and extension are dropped, so typing my.txt gives the stem my and the
        // file name MY with the palette extension.
        const std::string stem = ChangePathExtension(GetPathTail(TrimSpaces(typed)), "");
        const std::string name = AsciiUpper(stem + kPaletteExtension);
        std::string path = MakePalettePath(name);
        // Checked on the reduced name, so input of nothing but spaces is refused too. The message
        // gets the text as it was typed.
        if (stem.empty() || name.size() > kMaxPaletteNameLength) {
            ReportInvalidFileName(dialog, typed);
            return false;
        }
        // A built-in palette counts too, although its file may not have been written yet.
        if (FileExists(path) || ReadPaletteTitle(path)) {
            ShowMessageById(dialog, Str::PaletteFileExists);
            return false;
        }
        Palette palette;
        const std::string title = GetDlgItemText(dialog, kTitle);
        // A blank title falls back on the stem, which keeps the letter case that was typed while
        // the file name is in upper case.
        palette.title = ToAnsi(TrimSpaces(title).empty() ? stem : title);
        palette.table = {name, ChosenKind(dialog), {}, {}};
        // Both steps must succeed before m_made is set, since the caller takes a name there as
        // proof of a stored file.
        if (!CheckTargetWritable(dialog, path) || !StorePalette(palette, path, dialog)) return false;
        m_made = name;
        return true;
    }

    TemplateKind m_chartKind;
    std::optional<std::string> m_made;
};

// Shown by title but identified by file name, as two palettes may have the same title. The order
// ignores the title's letter case, and the name settles ties, so equal titles keep a fixed order.
struct ListedPalette {
    std::string title;
    std::string name;

    /// The sibling product's palettes come last.
    auto Order() const { return std::tuple(PathHasExtension(name, kSiblingPaletteExtension), AsciiUpper(title), name); }
};

std::vector<ListedPalette> ListPalettes() {
    // Gathers the palettes that belong to the chart kinds and those found on disk. As a set, it
    // lists a name that turns up more than once only once.
    std::set<std::string> names;
    for (int kind = 0; kind < kTemplateKindCount; ++kind)
        names.insert(MakePaletteFileName(LoadChartKindName(TemplateKind(kind))));
    for (const std::string& name : ListPaletteFiles())
        if (PathHasExtension(name, kPaletteExtension) || PathHasExtension(name, kSiblingPaletteExtension))
            names.insert(AsciiUpper(name));
    names.erase("");

    std::vector<ListedPalette> palettes;
    // A palette whose title cannot be read is left out of the list.
    for (const std::string& name : names)
        if (const auto title = ReadPaletteTitle(MakePalettePath(name))) palettes.push_back({*title, name});
    std::ranges::sort(palettes, {}, &ListedPalette::Order);
    return palettes;
}

// Leaves the chart as it is: chosenName and makeDefault mean something only after Run has answered
// true, and the command then acts on them.
class OpenPaletteDialog {
public:
    explicit OpenPaletteDialog(const Chart& chart) : m_chart(chart) {}

    bool Run(HWND owner) {
        using namespace ui;
        const Dialog dialog{
            DialogId::OpenPalette, "Open Palette",
            Row{Column{List{kList}.Size(240, 260), Check{kMakeDefault, "Make &default for current chart"}},
                ButtonColumn{Ok, Cancel, Button{kNew, "&New..."}, Button{kRemove, "&Remove"}, Help}}};
        return RunDialog(dialog, owner, [this](const MSG& message) { return Proc(message); }) == IDOK;
    }

    std::string chosenName;
    bool makeDefault = false;

private:
    enum { kList = 563, kNew, kRemove = 567, kMakeDefault = 1804 };

    LRESULT Proc(const MSG& message) {
        if (message.message == WM_INITDIALOG) {
            m_dialog = message.hwnd;
            // The box starts out checked when the chart has no default palette yet.
            CheckDlgButton(m_dialog, kMakeDefault, GetChartDefaultPaletteName(m_chart).empty());
            FillList(GetChartPaletteName(m_chart));
            return true;
        }
        if (message.message != WM_COMMAND) return false;
        switch (CommandIdOf(message)) {
        case IDOK: Accept(); return true;
        case kRemove: RemovePaletteFile(); return true;
        case kNew: NewPaletteFromDialog(); return true;
        case kList:
            if (CommandCodeOf(message) == LBN_SELCHANGE) UpdateButtons();
            if (CommandCodeOf(message) == LBN_DBLCLK) Accept();
            return true;
        default: return false;
        }
    }

    // Null when nothing is selected. The pointer leads into m_palettes, so it must not be kept
    // across FillList, which replaces that vector.
    const ListedPalette* Selected() const {
        const int index = ListSelection(GetDlgItem(m_dialog, kList));
        return index >= 0 && index < std::ssize(m_palettes) ? &m_palettes[index] : nullptr;
    }

    void FillList(const std::string& nameToSelect) {
        const HWND list = GetDlgItem(m_dialog, kList);
        ListReset(list);
        m_palettes = ListPalettes();
        for (const ListedPalette& palette : m_palettes) {
            // Selected uses the list's index for m_palettes as well, so the strings go in by the
            // vector's order and the list box must not sort them itself.
            const int index = ListAddString(list, palette.title);
            if (palette.name == nameToSelect) ListSetSelection(list, index);
        }
        // Selecting by program sends no LBN_SELCHANGE, and a name that is not listed leaves
        // nothing selected, so the buttons are set here in either case.
        UpdateButtons();
    }

    void UpdateButtons() const {
        EnableDlgItem(m_dialog, IDOK, Selected() != nullptr);
        UpdateRemoveButton();
    }

    /// Only the palettes that the user made can be removed.
    void UpdateRemoveButton() const {
        const ListedPalette* palette = Selected();
        EnableDlgItem(m_dialog, kRemove,
                      palette && IsCustomPalette(GetPaletteFileKind(MakePalettePath(palette->name))));
    }

    void NewPaletteFromDialog() {
        // The new palette comes up selected, ready for OK. A cancelled dialog leaves the list and
        // its selection alone.
        if (const auto made = NewPaletteDialog(m_chart.header.chartKind).Run(m_dialog)) FillList(*made);
    }

    void RemovePaletteFile() {
        if (!Selected()) return;
        // At least one palette has to stay in the list.
        if (m_palettes.size() == 1) {
            ShowMessageById(m_dialog, Str::CannotRemoveLastPalette);
            return;
        }
        const std::string name = Selected()->name;
        if (AppMessageBox(m_dialog, FormatResString(Str::RemovePaletteWarning, name), MB_OKCANCEL | MB_ICONEXCLAMATION,
                          true, Str::RemovePaletteWarning) != IDOK)
            return;
        DeleteFileIfExists(MakePalettePath(name));
        // The refill selects nothing and so disables Remove, which was just pressed; the focus
        // must leave it first.
        SetFocus(GetDlgItem(m_dialog, kList));
        FillList("");
    }

    void Accept() {
        // A double-click also leads here, without passing through the OK button, so the selection
        // is checked again.
        if (!Selected()) return;
        chosenName = Selected()->name;
        makeDefault = IsDlgButtonChecked(m_dialog, kMakeDefault);
        EndDialog(m_dialog, IDOK);
    }

    const Chart& m_chart;
    HWND m_dialog;
    std::vector<ListedPalette> m_palettes;
};

} // namespace

bool OpenPaletteCommand(HWND chartWindow) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart) return false;
    OpenPaletteDialog dialog(*chart);
    if (!dialog.Run(gFrame.window)) return false;
    bool usedStandard = false;
    ShowChartPalette(chartWindow, dialog.chosenName, false, &usedStandard);
    // The standard palette was shown in place of the chosen one. The name goes into gMessagePath
    // before the message is shown, so that the message can use it.
    if (usedStandard) {
        gMessagePath = dialog.chosenName;
        ShowMessageById(gFrame.window, Str::CannotLocatePalette);
    }
    if (dialog.makeDefault) SetChartDefaultPaletteName(*chart, dialog.chosenName);
    return true;
}

} // namespace luma
