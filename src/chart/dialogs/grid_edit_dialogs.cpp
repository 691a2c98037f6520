// The Insert, Delete and Paste Type dialogs, each of which asks for one choice.
#include "chart/edit/grid_paste.h"
#include "chart/gridedit/grid_edit.h"
#include "chart/model/chart.h"
#include "shell/bars/toolbars.h"
#include "shell/util/commands.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

using namespace ui;

// Asks for a single choice and returns it, leaving the edit or paste to the caller. Insert and
// Delete share RunEditDialog and differ only in their EditDialog, whose four radio ids run on from
// firstRadio in the order of GridEdit, so that an id and an edit convert by adding or subtracting
// firstRadio. The chart's template decides which edits are enabled and which is ticked at the
// start. Paste Type needs no template and ends on whichever button is pressed.
struct EditDialog {
    DialogId id;
    const char* title;
    Command toolbarButton;
    int firstRadio; ///< The radio buttons follow in the order of GridEdit.
    std::array<const char*, 4> labels;
};

constexpr EditDialog kInsert{
    DialogId::Insert, "Insert", Cmd::InsertSpace, 200, {"&Column", "&Row", "Space, push righ&t", "Space, push &down"}};
// Starts at 204 because Insert uses 200 to 203; a longer list of labels there would run into these
// ids.
constexpr EditDialog kDelete{
    DialogId::Delete, "Delete", Cmd::DeleteSpace, 204, {"&Column", "&Row", "Space, pull &left", "Space, pull &up"}};

Dialog LayoutOf(const EditDialog& spec, TemplateFlags flags) {
    std::vector<Item> radios;
    for (int i = 0; i < std::ssize(spec.labels); ++i) {
        const Radio radio{spec.firstRadio + i, spec.labels[i]};
        // An edit that the template forbids stays visible but disabled, so the ids and positions
        // of the others don't shift.
        radios.push_back(flags.Allows(GridEdit(i)) ? Item(radio) : radio.Disabled());
    }
    return {spec.id, spec.title, Row{Column(std::move(radios)), Space{12}, ButtonColumn{Ok, Cancel, Help}}};
}

std::optional<GridEdit> RunEditDialog(HWND owner, const Chart& chart, const EditDialog& spec) {
    // Without a template there is nothing to say which edits are allowed, so the dialog is not
    // opened.
    const Template* tmpl = chart.descTemplate.get();
    if (!tmpl) return std::nullopt;
    const int chosen = RunDialog(LayoutOf(spec, tmpl->dwFlags), owner, [&](const MSG& message) -> LRESULT {
        if (message.message == WM_INITDIALOG) {
            const int usual = spec.firstRadio + int(tmpl->dwFlags.DefaultEdit());
            CheckDlgButton(message.hwnd, usual, BST_CHECKED);
            SetFocus(GetDlgItem(message.hwnd, usual));
            PositionPopupAtButton(message.hwnd, gMainToolBar, spec.toolbarButton);
        }
        if (message.message != WM_COMMAND || CommandIdOf(message) != IDOK) return 0;
        // The ticked radio's id becomes the dialog's result. If none is ticked, the dialog stays
        // open.
        for (int id = spec.firstRadio; id < spec.firstRadio + std::ssize(spec.labels); ++id)
            if (IsDlgButtonChecked(message.hwnd, id)) EndDialog(message.hwnd, id);
        return 1;
    });
    // Radio ids start at 200, well above IDCANCEL, so a smaller result means that no edit was
    // chosen. In the Delete dialog 206 gives 206 - 204 = 2, the edit labelled "Space, pull &left".
    return chosen >= spec.firstRadio ? std::optional(GridEdit(chosen - spec.firstRadio)) : std::nullopt;
}

} // namespace

std::optional<GridEdit> RunInsertDialog(HWND owner, const Chart& chart) {
    return RunEditDialog(owner, chart, kInsert);
}

std::optional<GridEdit> RunDeleteDialog(HWND owner, const Chart& chart) {
    return RunEditDialog(owner, chart, kDelete);
}

PasteType RunPasteTypeDialog(HWND owner) {
    constexpr int kAsPicture = 1807;
    constexpr int kConvert = 1808;
    const Dialog dialog{DialogId::PasteType, "Paste Type",
                        Column{Label{"Grid types are incompatible.  Select one of the options."},
                               Buttons{Button{kAsPicture, "Paste as &Picture"}.Default(),
                                       Button{kConvert, "&Convert to Grid"}, Cancel}}};
    const int chosen = RunDialog(dialog, owner, [](const MSG& message) -> LRESULT {
        if (message.message != WM_COMMAND) return 0;
        // Whatever button is pressed, its id is the result; the return below turns any id but the
        // two paste buttons into PasteType::Cancel.
        EndDialog(message.hwnd, CommandIdOf(message));
        return 1;
    });
    return chosen == kAsPicture ? PasteType::Picture
           : chosen == kConvert ? PasteType::ConvertToGrid
                                : PasteType::Cancel;
}

} // namespace luma
