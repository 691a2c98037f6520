// The text toolbar: keeping it in step with the text, and applying what is chosen on it.
#pragma once

#include "shell/controls/button_bar.h"
#include "text/format/text_format_request.h"

#include <string>
#include <string_view>

namespace luma {

using platform::COLORREF, platform::HWND;

struct Chart;
struct ChartObject;

/// Made and laid out with the main toolbar, in shell/bars/toolbars.h.
inline ButtonBar gTextBar;

/// The ids that the toolbar and the Text dialog share.
enum class TextControl {
    Face = 252,
    SizeEdit = 253,
    Size = 254,
    Bold = 256,
    Italic = 257,
    Underline = 258,
    OpaqueCheck = 260,
    Color = 261,
    Alignment = 262,
    Opaque = 263,
};

/// A button of the toolbar, or a check box of the dialog.
struct StyleControl {
    TextControl control;
    FormatField field;
    FontStyle style;
};
inline constexpr StyleControl kStyleControls[] = {
    {TextControl::Bold, FormatField::Bold, FontStyle::Bold},
    {TextControl::Italic, FormatField::Italic, FontStyle::Italic},
    {TextControl::Underline, FormatField::Underline, FontStyle::Underline}};

/// Set by the Text dialog when the user turns Opaque on, so that white text does not vanish on its new background.
inline bool gOpacitySwitchedOn = false;

// ---- The editor whose window is open

void SetActiveTextEditor(RichTextEditor* editor);
RichTextEditor* GetActiveTextEditor();
HWND GetActiveTextEditorWindow();
bool ActiveEditorHasSelection();

// ---- The controls

/// Null while there is no toolbar.
HWND GetTextToolbarControl(TextControl control);
std::string GetToolbarFaceName();
/// Selects a face, and reloads the size box. With `add` a face that is not listed is still shown.
void SelectFaceInCombo(std::string_view face, HWND combo, bool add);
/// 0 when there is none.
int GetPointSizeCombo(HWND combo);
void SetPointSizeCombo(int points, HWND combo);
void SetTextColorControl(COLORREF color);
int GetToolbarAlignment();
void SetToolbarAlignment(int index);

// ---- Showing formats

void LoadTextToolbar(const TextFormatRequest& request);
void LoadTextToolbarFromDefaults(bool noAlignment = false);
void LoadTextToolbarFromSelection(const Chart& chart);
/// What the texts of the selected shapes share; nothing when they have no text.
std::optional<TextFormatRequest> GatherSelectionFormat(const Chart& chart);
/// For RTN_SELCHANGED.
void RefreshTextToolbar();
/// Shortly after RTN_CARETMOVED.
void UpdateTextToolbarFromCaret();

// ---- Applying formats. A preset is an index into the chart's text styles; without one the toolbar decides.

/// The fields that the toolbar shows for certain.
TextFormatRequest ToolbarFormatRequest();
void ApplyTextToolbarChange(HWND frame, TextControl control);
void ApplyToolbarChangeToEditor(RichTextEditor& editor, TextControl control);
void ApplyTextFormatToEditor(RichTextEditor& editor, std::optional<int> preset = {});
/// Of the toolbar's controls only the colour gives the texts a colour, that of the chart's default.
void ApplyTextFormatToSelection(HWND view, TextControl control, std::optional<int> preset = {});
/// After the Text dialog: applies the chart's default format, recording no undo step.
void ApplyToolbarFormatToSelection(HWND view);

/// Selects all of a shape's text, or none of it.
void SelectObjectText(ChartObject& object, bool all);

/// A colour that can be read on the object's fill.
COLORREF PickTextColorForFill(const ChartObject& object);
/// After a change of fill: recolours a text whose colour is automatic.
void AutoRecolorShapeText(ChartObject& object);

} // namespace luma
