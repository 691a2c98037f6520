// Applying the toolbar's or the chart's text format to the edited text or to the selected shapes.
#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/colors/colors_window.h"
#include "platform/windows/controls.h"
#include "platform/windows/window.h"
#include "shell/util/draw_utils.h"
#include "shell/util/wait_cursor.h"
#include "text/edit/rich_text.h"
#include "text/format/font_lists.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_defaults.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

TextFormatRequest ColorRequest(COLORREF color) {
    TextFormatRequest request;
    request.format.color = color;
    request.mask = FormatField::Color;
    return request;
}

/// Whether Opaque has just been switched on, after which new text is black.
bool TakeOpacitySwitch() {
    // Callers take the switch before they read the default format, because this line may turn its
    // colour black. Taking it also clears it, so a second call returns false until it is set
    // again.
    if (gOpacitySwitchedOn && alpchartActive) alpchartActive->settings.tfDefault.color = kBlack;
    return std::exchange(gOpacitySwitchedOn, false);
}

// An empty range counts as all white, since no cell in it has another colour.
bool IsAllWhite(const RichTextEditor& editor, TextRange range) {
    return std::ranges::all_of(editor.cells.Range(range),
                               [&editor](const TextCell& cell) { return editor.styles[cell.style].color == kWhite; });
}

TextFormatRequest Blackened(TextFormatRequest request) {
    request.format.color = kBlack;
    request.mask.Set(FormatField::Color);
    return request;
}

/// The chart's default format, with the bold state and the size that the toolbar shows.
TextFormatRequest ToolbarFormatFromDefaults() {
    if (!alpchartActive) return {};
    const TextFormatRequest toolbar = ToolbarFormatRequest();
    // Italic, underline and strikeout are applied in any case; bold, size and colour where the
    // toolbar's own mask has them, and the face unless its name is empty.
    TextFormatRequest request{alpchartActive->settings.tfDefault,
                              {FormatField::Italic, FormatField::Underline, FormatField::Strikeout}};
    if (toolbar.format.style.Has(FontStyle::Bold)) request.format.style.Set(FontStyle::Bold);
    request.format.size = toolbar.format.size;
    request.mask.Set(toolbar.mask & Flags{FormatField::Bold, FormatField::Size, FormatField::Color});
    request.mask.Set(FormatField::Face, !request.format.face.empty());
    return request;
}

TextFormatRequest PresetRequest(int preset) {
    // The cast turns a negative preset into a huge number, so -1 fails the range check too. The
    // empty request that results has no field in its mask and so asks for no change.
    if (!alpchartActive || std::size_t(preset) >= alpchartActive->settings.textPresets.size()) return {};
    return {alpchartActive->settings.textPresets[preset], kAllFormatFields};
}

/// The one field that a control of the toolbar stands for, as the chart's default now has it.
TextFormatRequest RequestOfControl(TextControl control) {
    if (!alpchartActive) return {};
    TextFormatRequest request{alpchartActive->settings.tfDefault, {}};
    // A field without a usable value, such as an empty face or a size of 0, stays out of the mask.
    // A colour counts only while the colour target includes text.
    request.mask.Set(FormatField::Face, control == TextControl::Face && !request.format.face.empty());
    request.mask.Set(FormatField::Size, control == TextControl::Size && request.format.size != 0);
    request.mask.Set(FormatField::Color, control == TextControl::Color && gColorTargetKind.Has(ColorKind::Text));
    for (const StyleControl& button : kStyleControls) request.mask.Set(button.field, control == button.control);
    return request;
}

/// To the selected cells, and to what is typed next.
void ApplyToEditor(RichTextEditor& editor, const TextFormatRequest& request) {
    const WaitCursor wait;
    // Without a selection this range is empty, and the format goes into the insertion style alone.
    ApplyRequestToRange(editor, editor.selection, request);
    editor.insertionStyle = ApplyRequestToStyle(editor, editor.insertionStyle, request);
    RelayoutRichText(editor);
}

void ApplyToShape(HWND view, ChartObject& shape, const TextFormatRequest& request) {
    ApplyToEditor(*shape.lpEditor, request);
    // With no cells selected the shape itself stays as it is: no flag, no fitting and no redraw.
    if (!shape.lpEditor->HasSelection()) return;
    // Keeps AutoRecolorShapeText from replacing the chosen colour later.
    if (request.mask.Has(FormatField::Color)) shape.bFlags.Set(ObjectFlag::ManualTextColor);
    if (shape.IsTextObject() && !shape.shape.fTextSized) {
        SuspendSelectionHandles();
        FitShapeToText(view, shape);
    }
    InvalidateChartRect(view, shape.rcBounds);
}

void ApplyToSelection(HWND view, const TextFormatRequest& request) {
    // Recorded once, before the first shape changes, so that the record covers all the shapes of
    // the loop.
    RecordUndo(UndoAction::TextChanges);
    for (ChartObject* shape : SelectedOfKind(*GetWindowChart(view), KindFilter::Shape))
        if (shape->lpEditor) ApplyToShape(view, *shape, request);
}

} // namespace

void ApplyTextToolbarChange(HWND frame, TextControl control) {
    const HWND sizeEdit = ComboEdit(GetTextToolbarControl(TextControl::Size));
    // An empty box stands for sizes that differ, and changes none; refusing it would refuse it again at the release
    // of the click that closes the message.
    if (control == TextControl::Size && !ValidatePointSizeInput(frame, sizeEdit, true)) return;
    if (control != TextControl::Color) {
        if (!FocusTextEditWindow() && alpchartActive) SetFocus(ActiveChartView());
        // The toolbar's state goes into the chart's defaults first, because RequestOfControl reads
        // the new value from there.
        ApplyTextToolbarToDefaults();
        // What was typed is now the value to go back to.
        SetWindowText(sizeEdit, GetWindowText(sizeEdit));
        SetWindowText(ComboEdit(GetTextToolbarControl(TextControl::Face)), GetToolbarFaceName());
    }
    // A running edit takes the change in place of the selected shapes, which are then left alone.
    if (RichTextEditor* editor = GetActiveTextEditor())
        ApplyToolbarChangeToEditor(*editor, control);
    else if (alpchartActive)
        ApplyTextFormatToSelection(ActiveChartView(), control);
}

void ApplyToolbarChangeToEditor(RichTextEditor& editor, TextControl control) {
    const TextFormatRequest request = RequestOfControl(control);
    // Without a chart the list is empty and no flag is set. With one, the flag needs exactly one
    // selected object, and that a shape.
    const SelectionList selection = alpchartActive ? alpchartActive->selection : SelectionList{};
    if (editor.HasSelection() && request.mask.Has(FormatField::Color) && selection.size() == 1 &&
        selection[0]->IsShape())
        selection[0]->bFlags.Set(ObjectFlag::ManualTextColor);
    ApplyToEditor(editor, request);
}

void ApplyTextFormatToEditor(RichTextEditor& editor, std::optional<int> preset) {
    const bool madeOpaque = TakeOpacitySwitch();
    TextFormatRequest request = preset ? PresetRequest(*preset) : ToolbarFormatFromDefaults();
    if (madeOpaque && IsAllWhite(editor, editor.HasSelection() ? editor.selection : editor.cells.All())) {
        request = Blackened(request);
        // ApplyToEditor recolours the selection alone, so without one the existing white text is
        // turned black here; the request then serves what is typed next.
        if (!editor.HasSelection()) ApplyRequestToRange(editor, editor.cells.All(), ColorRequest(kBlack));
    }
    ApplyToEditor(editor, request);
}

void ApplyTextFormatToSelection(HWND view, TextControl control, std::optional<int> preset) {
    // Called for its effects, clearing the switch and blackening the default colour; the result is
    // not needed here.
    TakeOpacitySwitch();
    TextFormatRequest request = preset ? PresetRequest(*preset) : ToolbarFormatRequest();
    // The chart's default colour is that of the text edited last; a style or a size leaves each shape its own.
    if (!preset && control != TextControl::Color) request.mask.Clear(FormatField::Color);
    ApplyToSelection(view, request);
}

void ApplyToolbarFormatToSelection(HWND view) {
    // Taken once before the loop, as the call clears the switch; asking again per shape would give
    // true for the first alone. Whether the text is all white is still judged shape by shape.
    const bool madeOpaque = TakeOpacitySwitch();
    const TextFormatRequest request = ToolbarFormatFromDefaults();
    for (ChartObject* shape : SelectedOfKind(*GetWindowChart(view), KindFilter::Shape)) {
        const RichTextEditor* editor = shape->lpEditor.get();
        if (editor && editor->HasSelection())
            ApplyToShape(view, *shape,
                         madeOpaque && IsAllWhite(*editor, editor->selection) ? Blackened(request) : request);
        InvalidateChartRect(view, shape->rcBounds);
    }
}

void SelectObjectText(ChartObject& object, bool all) {
    if (!object.IsShape() || !object.lpEditor) return;
    if (all)
        SelectAllRichText(*object.lpEditor);
    else
        ClearRichTextSelection(*object.lpEditor);
}

COLORREF PickTextColorForFill(const ChartObject& object) {
    if (!object.IsShape()) return kWhite;
    const ShapeStyle& style = object.shape.style;
    // The fill colour plays no part under a hollow pattern or an opaque text, so this test
    // precedes those that read it.
    if (style.pattern == FillPattern::Hollow || (object.lpEditor && IsTextOpaque(object.lpEditor->layout)))
        return kBlack;
    // The top byte of a COLORREF is zero, and the mask restores that after the inversion: a fill
    // of 0x00102030 becomes 0xFFEFDFCF and then 0x00EFDFCF.
    if (object.shape.autoTextColor == AutoTextColor::Complement) return ~style.fill1 & kWhite;
    return IsDarkColor(style.fill1) ? kWhite : kBlack;
}

void AutoRecolorShapeText(ChartObject& object) {
    RichTextEditor* editor = object.lpEditor.get();
    if (!object.IsShape() || !editor || object.shape.autoTextColor == AutoTextColor::None ||
        IsTextOpaque(editor->layout) || object.bFlags.Has(ObjectFlag::ManualTextColor))
        return;
    // This recolours all the cells, whatever is selected, and needs no relayout, since a colour
    // alters no widths.
    ApplyRequestToRange(*editor, editor->cells.All(), ColorRequest(PickTextColorForFill(object)));
    // The editor keeps its own copy of the background, which an open edit window paints with, so
    // it is given the new one; that also redraws the window.
    if (editor->view) SetRichTextBackground(*editor, GetTextEditBackground(object));
}

} // namespace luma
