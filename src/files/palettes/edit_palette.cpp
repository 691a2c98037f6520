// The Edit Palette dialog. It works on a copy of the palette window, which OK puts in the palette's place.
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/window_list.h"
#include "files/clipboard/pictures.h"
#include "files/commands/file_access.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_editing.h"
#include "files/palettes/palette_list.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/dialog.h"
#include "platform/windows/metrics.h"
#include "shell/bars/status_line.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/files_palettes.h"
#include "strings/shell_prompts.h"

#include <numeric>

using namespace platform;

namespace luma {
namespace {

// Lets the user reorder, duplicate, delete, paste and merge shapes in a palette window that the
// caller supplies, and answers whether OK closed the dialog. Edits go straight into that window's
// shape table, so Cancel undoes them only because the caller hands in a clone and then destroys
// it. Start attaches the two lists; after that, Proc and OnCommand pass each event to a method
// that changes the table and ends in Show, which sets the selection and brings the buttons in
// line. EditPaletteCommand puts an accepted clone in the old palette's place.
class EditPaletteDialog {
public:
    explicit EditPaletteDialog(HWND palette) : m_palette(palette) {}
    EditPaletteDialog(const EditPaletteDialog&) = delete;
    EditPaletteDialog& operator=(const EditPaletteDialog&) = delete;
    ~EditPaletteDialog() { DestroyWindow(m_source); }

    bool Run(HWND owner) {
        using namespace ui;
        constexpr DWORD kListStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL;
        constexpr SIZE kList{220, 330};
        // Add and the source group start out collapsed, and OpenMergePalette shows them once there
        // is a palette to add from.
        const Dialog dialog{
            DialogId::EditPalette, "Edit Palette",
            Row{Group{kShapesGroup, "Current Palette", List{kShapes, kListStyle}.Size(kList.cx, kList.cy)},
                ButtonColumn{Ok, Cancel, Help, Space{12}, Button{kAdd, "<<&Add"}.Collapsed(),
                             Button{kDelete, "&Delete"}, Button{kProperties, "P&roperties..."},
                             Button{kDuplicate, "D&uplicate"}, Button{kPaste, "&Paste..."},
                             Button{kMerge, "&Merge..."}},
                Group{kSourceGroup, "Add from:", List{kSource, kListStyle}.Size(kList.cx, kList.cy)}.Collapsed()}};
        return RunDialog(dialog, owner, [this](const MSG& message) { return Proc(message); }) == IDOK;
    }

private:
    // Ids without a number follow on from the one before: kAdd is 322, kSource 326 and kDuplicate
    // 401. A name put in the middle shifts those after it.
    enum {
        kShapes = 321,
        kAdd,
        kMerge,
        kDelete,
        kProperties,
        kSource,
        kSourceGroup,
        kPaste = 400,
        kDuplicate,
        kShapesGroup = 561,
    };

    LRESULT Proc(const MSG& message) {
        switch (message.message) {
        case WM_INITDIALOG: Start(message.hwnd); return true;
        case WM_COMMAND: return OnCommand(CommandIdOf(message), CommandCodeOf(message));
        case WM_DRAWITEM: {
            const auto& item = MessageRecord<DRAWITEMSTRUCT>(message);
            (item.CtlID == kShapes ? m_shapes : m_sourceShapes).Draw(item);
            return true;
        }
        // The clipboard may have changed while another window was in front, so Paste is brought up
        // to date at each activation.
        case WM_ACTIVATE: EnableDlgItem(message.hwnd, kPaste, ClipboardHasPicture()); return false;
        case WM_MOUSEMOVE: ShowStatusPrompt(Str::PromptPressF1); return false;
        default: return false;
        }
    }

    bool OnCommand(int id, int code) {
        switch (id) {
        case kShapes:
        case kSource: OnListEvent(id, code); return true;
        case kAdd: AddMergedShapes(); return true;
        case kMerge: OpenMergePalette(); return true;
        case kDelete: DeleteSelectedShapes(); return true;
        case kProperties: EditProperties(); return true;
        case kPaste: PasteShapeIntoPalette(); return true;
        case kDuplicate: DuplicateSelectedShapes(); return true;
        case IDOK: Accept(); return true;
        // When the shape list answers that it cancelled a drag, the command counts as handled and
        // the dialog is not ended here. Otherwise Cancel is left to RunDialog.
        case IDCANCEL: return m_shapes.CancelDrag();
        default: return false;
        }
    }

    std::vector<ShapeDef>& Shapes() const { return GetPaletteShapeDefTable(m_palette)->entries; }
    int ShapeCount() const { return int(Shapes().size()); }

    void Start(HWND dialog) {
        m_dialog = dialog;
        SetDlgItemText(dialog, kShapesGroup, GetPaletteShapeDefTable(m_palette)->name);
        m_shapes.Attach(
            GetDlgItem(dialog, kShapes), [this](int target) { MoveSelectedShapes(target); }, kDelete);
        m_sourceShapes.Attach(GetDlgItem(dialog, kSource));
        EnableDlgItem(dialog, kPaste, ClipboardHasPicture());
        // A palette without a selection starts at its first shape. In an empty palette ShowRun
        // cuts the run down to nothing.
        ShowRun(std::max(GetIconGridSelection(m_palette), 0), 1);
        EnableStatusPrompts(true);
    }

    void Show(const std::vector<int>& selection) {
        m_shapes.Show(m_palette, selection);
        // The button that was just pressed may be about to be disabled.
        SetFocus(GetDlgItem(m_dialog, kShapes));
        // A list box sends no LBN_SELCHANGE when a program sets its selection, so the buttons are
        // updated by a direct call.
        OnListEvent(kShapes, LBN_SELCHANGE);
    }

    // Selects `count` shapes from `first` on, cut off at the end of the palette: with 10 shapes,
    // first 8 and count 5 select 8 and 9. A `first` at or past the end selects nothing. The count
    // must not be negative, or the clamp's bounds would be reversed.
    void ShowRun(int first, int count) {
        std::vector<int> selection(std::size_t(std::clamp(ShapeCount() - first, 0, count)));
        std::iota(selection.begin(), selection.end(), first);
        Show(selection);
    }

    void OnListEvent(int list, int code) {
        if (code == LBN_DBLCLK && list == kShapes) EditProperties();
        if (code != LBN_SELCHANGE) return;
        // Index -1 clears the whole other list, so only one list has a selection at a time and Add
        // is not enabled together with Delete. It must come before the selections are read below.
        ListSelectItem(GetDlgItem(m_dialog, list == kShapes ? kSource : kShapes), -1, false);
        const std::size_t selected = m_shapes.SelectedShapes().size();
        EnableDlgItem(m_dialog, kDelete, selected > 0);
        EnableDlgItem(m_dialog, kDuplicate, selected > 0);
        EnableDlgItem(m_dialog, kProperties, selected == 1);
        EnableDlgItem(m_dialog, kAdd, !m_sourceShapes.SelectedShapes().empty());
    }

    // Also tells the user about a full palette, so duplicating and merging call it just for the
    // message when not everything fitted.
    bool CheckRoom() const {
        if (!IsPaletteFull(m_palette)) return true;
        AppMessageBox(m_dialog, FormatResString(Str::PaletteIsFull, kMaxPaletteShapes), MB_OK | MB_ICONEXCLAMATION,
                      true, Str::PaletteIsFull);
        return false;
    }

    void MoveSelectedShapes(int target) {
        const std::vector<int> selected = m_shapes.SelectedShapes();
        // The moved shapes end up side by side, and the answer is taken as the index of the first,
        // so one run selects them all again.
        ShowRun(MovePaletteShapes(m_palette, selected, target), int(selected.size()));
    }

    void DeleteSelectedShapes() {
        const std::vector<int> selected = m_shapes.SelectedShapes();
        if (selected.empty()) return;
        // Goes from the last index to the first, because each removal moves the later shapes down.
        // Removing 2 before 4 would make 4 stand for the wrong shape.
        for (auto index = selected.rbegin(); index != selected.rend(); ++index) RemovePaletteShape(m_palette, *index);
        // After 2, 3 and 4 are deleted, 4 - 2 + 1 equals the three selected, and the shape that
        // moved up to 2 is selected. For 2 and 4 the span is 3 against two shapes, so nothing is
        // selected.
        const bool unbroken = selected.back() - selected.front() + 1 == std::ssize(selected);
        ShowRun(selected.front(), unbroken ? 1 : 0);
    }

    void DuplicateSelectedShapes() {
        std::vector<int> copies;
        bool allFit = true;
        for (const int selected : m_shapes.SelectedShapes()) {
            allFit = !IsPaletteFull(m_palette);
            if (!allFit) break;
            // Each copy made so far has pushed the later originals one place on. With 1 and 3
            // selected, the copy of 1 goes to 2, the original 3 is then at 4, and its copy goes to
            // 5.
            const int index = selected + int(copies.size());
            InsertPaletteShape(m_palette, index + 1, Shapes()[index]);
            copies.push_back(index + 1);
        }
        if (!copies.empty()) Show(copies);
        // The copies that did fit stay and are shown before the message.
        if (!allFit) CheckRoom();
    }

    void EditProperties() {
        const std::vector<int> selected = m_shapes.SelectedShapes();
        if (selected.size() != 1) return;
        // The properties command works on the palette window's own current shape, so that has to
        // follow the list first. It is told not to save, since the clone is written only after OK.
        SetIconGridSelectionIndex(m_palette, selected.front());
        EditPaletteShapeProperties(m_palette, false);
        Show(selected);
    }

    void PasteShapeIntoPalette() {
        auto picture = GetPastedPicture(ActiveChartView());
        if (!picture) MessageBeep();
        if (!picture || !CheckRoom()) return;
        InsertPaletteShape(m_palette, ShapeCount(), MakePastedShape(m_palette, std::move(*picture)));
        // EditProperties does nothing unless exactly one shape is selected, so the pasted shape
        // has to be selected first.
        ShowRun(ShapeCount() - 1, 1);
        EditProperties();
    }

    void OpenMergePalette() {
        OPENFILENAME request{.owner = m_dialog,
                             .title = LoadResString(Str::OpenPaletteTitle),
                             .filters = LoadFilterString(Str::OpenPaletteFilter),
                             .initialDir = GetPaletteDir(),
                             .defaultExtension = "lup",
                             .flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                                      OFN_SHOWHELP};
        if (!RunOpenDialog(request, DialogId::Open)) return;
        m_source = OpenPaletteWindow(gFrame.window, request.file, PaletteSource::File);
        // After a failed open the dialog keeps its buttons, and Merge can be tried again.
        if (!m_source) return;
        m_sourceShapes.Show(m_source);
        SetDlgItemText(m_dialog, kSourceGroup, "Add from: " + GetPathTail(request.file));
        for (const int shown : {kAdd, kSourceGroup}) ShowDlgItem(m_dialog, shown, true);
        // The focus moves before the buttons are hidden, since the Merge button just pressed would
        // otherwise keep it while out of sight.
        SetFocus(GetDlgItem(m_dialog, kSource));
        for (const int hidden : {kDuplicate, kPaste, kMerge}) ShowDlgItem(m_dialog, hidden, false);
    }

    void AddMergedShapes() {
        // Shapes are appended, so the old count is where the added run starts. With five selected
        // and room for three, the count grows by 3, those three are selected, and the shortfall
        // brings up the message.
        const int first = ShapeCount();
        const std::vector<int> selected = m_sourceShapes.SelectedShapes();
        for (const int index : selected)
            if (!IsPaletteFull(m_palette))
                InsertPaletteShape(m_palette, ShapeCount(), GetPaletteShapeDefTable(m_source)->entries[index]);
        ShowRun(first, ShapeCount() - first);
        if (ShapeCount() - first < std::ssize(selected)) CheckRoom();
    }

    void Accept() const {
        const std::vector<int> selected = m_shapes.SelectedShapes();
        // The first selected shape becomes the palette's current one; with nothing selected it is
        // the first shape, and in an empty palette no item.
        const int current = selected.empty() ? 0 : selected.front();
        SelectIconGridItem(m_palette, IconKey::Index(Shapes().empty() ? kNoIconItem : current));
        EndDialog(m_dialog, IDOK);
    }

    HWND m_palette;
    HWND m_source; ///< The palette that shapes are merged from.
    HWND m_dialog;
    PaletteList m_shapes;
    PaletteList m_sourceShapes;
};

} // namespace

void EditPaletteCommand() {
    const HWND view = ActiveChartView();
    const HWND palette = GetChartPaletteWindow(view);
    const HWND copy = ClonePaletteWindow(palette);
    if (!copy) return;
    if (!EditPaletteDialog(copy).Run(gFrame.window)) {
        // The chart's own palette has not been touched up to here, so dropping the clone undoes
        // everything.
        DestroyWindow(copy);
        return;
    }
    ReplacePaletteWindow(palette, copy);
    // Must follow the replacement: only then do the charts that used the old palette answer with
    // the clone. Each of them gets its palette's name as its default.
    for (Chart* chart : OpenCharts())
        if (GetChartPalette(*chart) == copy) SetChartDefaultPaletteName(*chart, GetChartPaletteName(*chart));
    RebuildIconGridBitmaps(copy);
    PositionPaletteWindow(view);
    UpdateToolCursor(view);
    SavePaletteIfConfirmed(copy);
}

} // namespace luma
