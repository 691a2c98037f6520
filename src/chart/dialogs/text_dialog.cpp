// Runs the Text dialog and applies its format.
#include "chart/dialogs/text_dialog.h"

#include "chart/edit/attribute_samples.h"
#include "chart/edit/undo.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/view/chart_view.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/run_dialog.h"
#include "text/format/font_lists.h"
#include "text/format/text_dialog_fields.h"
#include "text/shape/text_defaults.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

using enum TextControl;

// Lets the user pick a typeface, size and style in a modal dialog, with a sample that follows each
// change. The controls start from the selection or the chart's defaults, then take in the text
// editor's format. OK records one undo step, updates the chart's defaults and passes the format to
// the open text editor or, without one, to the selected objects.
constexpr int kSample = 250;
constexpr int kSizeDigits = 2;

ui::Dialog TextDialogLayout() {
    using namespace ui;
    // An owner-drawn list keeps its items' text only with LBS_HASSTRINGS, and LBS_SORT needs that
    // text to order the faces.
    const Item faces = List{Face, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT}.Size(210, 170);
    const Item sizes = Column{Edit{SizeEdit}.Width(60), List{Size}.Size(60, 140)};
    const Item styles = Column{Check{Bold, "&Bold"}, Check{Italic, "&Italic"}, Check{Underline, "&Underline"},
                               Check{OpaqueCheck, "&Opaque"}};
    return {DialogId::Text, "Text",
            Column{Row{Group{"&Typeface", faces}, Group{"&Size", sizes}, Group{"Style", styles}},
                   Panel{kSample}.Height(70), Buttons{Ok, Cancel, Help}}};
}

class TextDialog {
public:
    explicit TextDialog(Chart& chart) : m_chart(chart), m_view(GetChartWindow(chart)) {}

    LRESULT operator()(const MSG& message) {
        switch (message.message) {
        case WM_INITDIALOG: OnInit(message.hwnd); return 0;
        case WM_PAINT: RefreshTextStylePreview(message.hwnd); return 0;
        case WM_DRAWITEM: DrawFontListItem(MessageRecord<DRAWITEMSTRUCT>(message)); return 1;
        case WM_COMMAND: OnCommand(CommandIdOf(message), CommandCodeOf(message)); return 0;
        default: return 0;
        }
    }

private:
    HWND Item(TextControl control) const { return GetDlgItem(m_dialog, control); }

    // The face list is filled before any format is loaded, so that there are items to select. The
    // chart's defaults serve only when the selection gives no format.
    void OnInit(HWND dialog) {
        m_dialog = dialog;
        FillFaceList(dialog);
        if (!GatherSelectionTextFormat(m_chart, dialog)) FillTextDlgFromDefaults(dialog);
        FillTextDialogFromEditor(dialog);
        // Two digits limit a typed size to 99. The limit applies to typing and does not shorten
        // text that the program has already put there.
        EditLimitText(Item(SizeEdit), kSizeDigits);
        SubclassPointSizeEdit(Item(SizeEdit));
        SetFocus(Item(Face));
        RefreshTextStylePreview(dialog);
    }

    void OnCommand(int id, int code) {
        const auto control = TextControl(id);
        // Notification codes are numbered separately for each class of control, so a double click
        // is recognised only from the two lists.
        const bool fromList = control == Face || control == Size;
        if (id == IDOK || (fromList && code == LBN_DBLCLK)) return OnOk();
        // The sizes offered depend on the face, so the list is loaded again for the new one.
        if (control == Face && code == LBN_SELCHANGE) LoadPointSizeList(m_dialog);
        if (control == Size && code == LBN_SELCHANGE) SetPointSizeList(m_dialog, GetPointSizeList(Item(Size)));
        if (control == SizeEdit && code == EN_CHANGE) FollowTypedSize();
        // The range test relies on the order of TextControl from Face to OpaqueCheck. It comes
        // last so that the sample shows the lists and the edit field after they have been matched
        // up.
        if (control >= Face && control <= OpaqueCheck) RefreshTextStylePreview(m_dialog);
    }

    void FollowTypedSize() const {
        const std::string typed = GetWindowText(Item(SizeEdit));
        const int exact = ListFindExact(Item(Size), typed);
        // Without an exact match the first size that begins with the typed digits is selected, so
        // typing 1 on the way to 12 may highlight 10. Empty text skips the prefix search, which
        // would match any item, and passes on the failed result.
        ListSetSelection(Item(Size), exact >= 0 || typed.empty() ? exact : ListFindPrefix(Item(Size), typed));
    }

    void OnOk() {
        // A size that is refused keeps the dialog open with nothing changed.
        if (!ValidatePointSizeInput(m_dialog, Item(SizeEdit), false)) return;
        // Recorded before the first change, so that undoing brings back the defaults and the texts
        // together.
        RecordUndo(UndoAction::TextChanges);
        // Must be read before the dialog's values overwrite the setting; the flag below is true
        // only for a change from transparent to opaque.
        const bool wasOpaque = m_chart.settings.textOpaque;
        ApplyTextDialogDefaults(m_dialog);
        const bool opaque = m_chart.settings.textOpaque;
        gOpacitySwitchedOn = opaque && !wasOpaque;
        ApplyOpacity(opaque);
        if (RichTextEditor* editor = GetActiveTextEditor())
            ApplyTextFormatToEditor(*editor);
        else
            ApplyToolbarFormatToSelection(m_view);
        LoadPointSizes(GetTextToolbarControl(Size));
        ScheduleToolStateUpdate(m_view);
        if (opaque) m_chart.settings.tfDefault.color = kBlack;
        EndDialog(m_dialog, 1);
    }

    /// Within the dialog's own undo step.
    void ApplyOpacity(bool opaque) const {
        // Text being edited takes the layout through the editor's command; otherwise each selected
        // shape is changed in turn.
        if (IsTextEditActive())
            return ApplyTextLayoutCommand(m_view, opaque ? TextLayoutCommand::Opaque : TextLayoutCommand::Transparent);
        for (ChartObject* shape : SelectedOfKind(m_chart, KindFilter::Shape))
            ApplyTextLayoutToObject(m_view, *shape, {.opaque = opaque});
    }

    Chart& m_chart;
    HWND m_view;
    HWND m_dialog;
};

} // namespace

bool RunTextDialog(HWND owner) {
    // Without an active chart no dialog appears, and the caller gets the same answer as for a
    // cancelled one.
    if (!alpchartActive) return false;
    TextDialog dialog(*alpchartActive);
    const bool applied = RunDialog(TextDialogLayout(), owner, std::ref(dialog)) == 1;
    // Done after OK and Cancel alike, since the dialog took the focus from any text being edited.
    FocusTextEditWindow();
    return applied;
}

} // namespace luma
