// The text toolbar's controls, and keeping them in step with the text.
#include "text/format/text_toolbar.h"

#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "files/colors/colors_window.h"
#include "platform/windows/controls.h"
#include "shell/controls/small_controls.h"
#include "text/edit/rich_text.h"
#include "text/format/font_lists.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Shows the format of the current text in the toolbar and reads the toolbar back as a request. A
// field that differs within the text is shown blank or indeterminate and is read back unmarked, so
// applying the request leaves it alone. The text comes from the selected objects, else from the
// active editor, else from the chart's defaults. This pointer does not own the editor and may
// outlive it, so it is read through GetActiveTextEditor.
RichTextEditor* gActiveEditor = nullptr;

void ShowTextColor(const TextFormatRequest& request) {
    ColorTargetSet::Entry& text = GetCurrentColorRecord()[ColorTarget::Text];
    // When the colors differ, the entry keeps its last color and is marked as not common.
    text.common = request.mask.Has(FormatField::Color);
    if (text.common) text.color = request.format.color;
    if (gColorTargetKind == ColorKind::Text) ShowTargetColor();
}

} // namespace

void SetActiveTextEditor(RichTextEditor* editor) {
    gActiveEditor = editor;
}

RichTextEditor* GetActiveTextEditor() {
    // A chart that is being destroyed no longer passes on the end of an edit.
    return gActiveEditor == GetTextEditEditor() ? gActiveEditor : nullptr;
}

HWND GetActiveTextEditorWindow() {
    const RichTextEditor* editor = GetActiveTextEditor();
    return editor ? GetRichTextWindow(*editor) : HWND{};
}

bool ActiveEditorHasSelection() {
    const RichTextEditor* editor = GetActiveTextEditor();
    return editor && editor->HasSelection();
}

HWND GetTextToolbarControl(TextControl control) {
    return gTextBar.Control(control);
}

std::string GetToolbarFaceName() {
    const HWND combo = GetTextToolbarControl(TextControl::Face);
    return combo ? GetFaceFromCombo(combo) : std::string();
}

void SelectFaceInCombo(std::string_view face, HWND combo, bool add) {
    const int item = face.empty() ? -1 : ComboFindExact(combo, face);
    // With add, an unlisted face is still written into the edit with nothing selected; without it,
    // the box stays as it was.
    if (item >= 0 || add || face.empty()) {
        ComboSetSelection(combo, item);
        SetWindowText(ComboEdit(combo), item >= 0 ? ComboText(combo, item) : std::string(face));
    }
    // This also resets the size box to the default size, even if the face did not change.
    LoadPointSizes(GetTextToolbarControl(TextControl::Size));
}

int GetPointSizeCombo(HWND combo) {
    return GetEditPointSize(ComboEdit(combo));
}

void SetPointSizeCombo(int points, HWND combo) {
    const std::string text = points != 0 ? std::to_string(points) : std::string();
    ComboSetSelection(combo, points != 0 ? ComboFindExact(combo, text) : -1);
    // Written after the selection, because clearing that empties the edit. A size that is not
    // listed, such as 13, therefore stays visible.
    SetWindowText(ComboEdit(combo), text);
}

void SetTextColorControl(COLORREF color) {
    SendMessage(GetTextToolbarControl(TextControl::Color), CLM_SETCOLOR, 0, color);
}

int GetToolbarAlignment() {
    const HWND box = GetTextToolbarControl(TextControl::Alignment);
    return box ? GetAlignBoxValue(box) : kNoAlignment;
}

void SetToolbarAlignment(int index) {
    // Larger values are capped at kNoAlignment.
    if (const HWND box = GetTextToolbarControl(TextControl::Alignment))
        SetAlignBoxValue(box, std::min(index, kNoAlignment));
}

void LoadTextToolbar(const TextFormatRequest& request) {
    const TextFormat& format = request.format;
    // The face must precede the size, since selecting it puts the default size in the size box.
    SelectFaceInCombo(request.mask.Has(FormatField::Face) ? ToUtf8(format.face) : std::string(),
                      GetTextToolbarControl(TextControl::Face), true);
    // The division drops any fraction of a point; 0 leaves the box empty.
    SetPointSizeCombo(request.mask.Has(FormatField::Size) ? format.size / kSizeUnitsPerPoint : 0,
                      GetTextToolbarControl(TextControl::Size));
    for (const StyleControl& button : kStyleControls) {
        if (request.mask.Has(button.field))
            gTextBar.CheckBarButton(button.control, format.style.Has(button.style));
        else
            gTextBar.SetBarButtonState(button.control, BarState::Indeterminate);
    }
    ShowTextColor(request);
}

void LoadTextToolbarFromDefaults(bool noAlignment) {
    if (!alpchartActive) return;
    LoadTextToolbar({alpchartActive->settings.tfDefault, kAllFormatFields});
    // Done apart from the request, which has no field for alignment.
    if (!noAlignment) SetToolbarAlignment(alpchartActive->settings.bTextLayout);
}

std::optional<TextFormatRequest> GatherSelectionFormat(const Chart& chart) {
    std::optional<TextFormatRequest> common;
    for (const ChartObject* object : chart.selection)
        if (object->lpEditor) GetRangeTextFormat(*object->lpEditor, object->lpEditor->selection, common);
    return common;
}

void LoadTextToolbarFromSelection(const Chart& chart) {
    if (const auto common = GatherSelectionFormat(chart))
        LoadTextToolbar(*common);
    else if (GetActiveTextEditor())
        RefreshTextToolbar();
    else
        LoadTextToolbarFromDefaults(true);
}

void RefreshTextToolbar() {
    if (const RichTextEditor* editor = GetActiveTextEditor()) LoadTextToolbar(GatherEditorFormat(*editor));
}

void UpdateTextToolbarFromCaret() {
    // With a selection, moving the caret does not reload the toolbar.
    if (!ActiveEditorHasSelection()) RefreshTextToolbar();
}

TextFormatRequest ToolbarFormatRequest() {
    TextFormatRequest request;
    request.format.face = ToAnsi(GetToolbarFaceName()).substr(0, TextFormat::kMaxFaceLength);
    // An empty box means mixed faces, so the face is not to be changed.
    request.mask.Set(FormatField::Face, !request.format.face.empty());

    const int points = GetPointSizeCombo(GetTextToolbarControl(TextControl::Size));
    request.format.size = points * kSizeUnitsPerPoint;
    // The size is stored in any case, but 0 or 80 points leaves it unmarked and ApplyRequest
    // passes over it.
    request.mask.Set(FormatField::Size, points >= kMinPointSize && points <= kMaxPointSize);

    for (const StyleControl& button : kStyleControls) {
        const Flags<BarState> state = gTextBar.GetBarButtonState(button.control);
        request.format.style.Set(button.style, state.Has(BarState::Checked));
        // An indeterminate button leaves its style alone, so text that is partly bold stays so.
        request.mask.Set(button.field, !state.Has(BarState::Indeterminate));
    }
    if (alpchartActive && gColorTargetKind.Has(ColorKind::Text)) {
        // The color is the chart's default text color, taken only while text is among the color
        // targets.
        request.format.color = alpchartActive->settings.tfDefault.color;
        request.mask.Set(FormatField::Color);
    }
    return request;
}

} // namespace luma
