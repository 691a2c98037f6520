// Filling and reading the controls of the Text dialog.
#include "text/format/text_dialog_fields.h"

#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "platform/windows/dialog.h"
#include "text/format/font_lists.h"

using namespace platform;

namespace luma {
namespace {

// Moves text formats between the Text dialog and the chart or editor. The fill functions end in
// FillTextDialog, each with a request whose mask says which fields are shared by the text. Reading
// goes the other way: the controls are written into a format and the returned mask names the
// fields that were settled. A size of 0 leaves the format's size alone, and the 4 to 72 range is
// not checked here, as that is the work of ValidatePointSize.
Flags<FormatField> ReadFields(HWND dialog, TextFormat& format, int points) {
    Flags<FormatField> mask;
    const HWND faces = GetDlgItem(dialog, TextControl::Face);
    format.face = ToAnsi(GetFaceListSelection(faces)).substr(0, TextFormat::kMaxFaceLength);
    mask.Set(FormatField::Face, !format.face.empty());
    if (points != 0) format.size = points * kSizeUnitsPerPoint;
    mask.Set(FormatField::Size, points != 0);
    for (const StyleControl& check : kStyleControls) {
        format.style.Set(check.style, IsDlgButtonChecked(dialog, check.control) == BST_CHECKED);
        mask.Set(check.field);
    }
    return mask;
}

} // namespace

void FillTextDialog(HWND dialog, const TextFormatRequest& request, bool opaque) {
    const TextFormat& format = request.format;
    // The face goes first because it refills the size list; an empty name clears the selection
    // when the faces differ.
    SelectFaceInList(request.mask.Has(FormatField::Face) ? ToUtf8(format.face) : std::string(), dialog, true);
    SetPointSizeList(dialog, request.mask.Has(FormatField::Size) ? format.size / kSizeUnitsPerPoint : 0);
    // A style on which the text differs leaves its check box as it was.
    for (const StyleControl& check : kStyleControls)
        if (request.mask.Has(check.field)) CheckDlgButton(dialog, check.control, format.style.Has(check.style));
    CheckDlgButton(dialog, TextControl::OpaqueCheck, opaque);
    // The alignment comes from the chart's settings, as the request carries none.
    if (alpchartActive) SetToolbarAlignment(alpchartActive->settings.bTextLayout);
}

void FillTextDlgFromDefaults(HWND dialog) {
    if (!alpchartActive) return;
    const ChartSettings& settings = alpchartActive->settings;
    FillTextDialog(dialog, {settings.tfDefault, kAllFormatFields}, settings.textOpaque);
}

void FillTextDialogFromEditor(HWND dialog) {
    const RichTextEditor* editor = GetActiveTextEditor();
    // With a bare caret the dialog keeps what it shows.
    if (editor && editor->HasSelection())
        FillTextDialog(dialog, GatherEditorFormat(*editor), IsTextOpaque(editor->layout));
}

bool GatherSelectionTextFormat(const Chart& chart, HWND dialog) {
    const auto common = GatherSelectionFormat(chart);
    if (!common) return false;
    const bool allOpaque = std::ranges::all_of(chart.selection, [](const ChartObject* object) {
        // Shapes without text do not count against opacity; one text that is not opaque among
        // several clears the check box.
        return !object->lpEditor || IsTextOpaque(object->lpEditor->layout);
    });
    FillTextDialog(dialog, *common, allOpaque);
    return true;
}

Flags<FormatField> ReadTextDlgFormat(HWND dialog, TextFormat& format) {
    return ReadFields(dialog, format, GetEditPointSize(GetDlgItem(dialog, TextControl::SizeEdit)));
}

} // namespace luma
