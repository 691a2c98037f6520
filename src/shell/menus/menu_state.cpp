// Greys and checks the items of a popup as it opens.
#include "chart/dialogs/align_dialog.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_edit.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/select/snap_commands.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/ruler_window.h"
#include "files/clipboard/edit_commands.h"
#include "files/colors/colors_window.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/clipboard.h"
#include "render/metafile/color_mode.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/small_controls.h"
#include "shell/menus/menus.h"
#include "shell/menus/recent_files.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "strings/shell_app.h"
#include "strings/shell_prompts.h"
#include "text/format/text_toolbar.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// The popup that is opening, and what its items depend on.
struct Popup {
    // The only member the caller sets. The others read the program's state as the Popup is made,
    // so all items of one popup are judged by the same snapshot.
    HMENU menu;
    const Chart* chart = alpchartActive;
    HWND view = ActiveChartView();
    // Depends on chart, which must therefore stay declared above it. True implies that there is a
    // chart, so code that has tested editable may dereference chart.
    bool editable = chart && !chart->header.locked;
    bool typing = IsTextEditActive();
    bool inPlace = IsActiveChartInPlace();

    void Enable(std::initializer_list<Command> items, bool enabled) const {
        for (const Command item : items) EnableMenuItem(menu, item, enabled ? MF_ENABLED : MF_GRAYED);
    }
    void Check(Id item, bool checked) const { CheckMenuItem(menu, item, checked ? MF_CHECKED : MF_UNCHECKED); }
    // The id is passed again so that the new item still answers to it. The replacement does not
    // keep a greyed state, so renaming has to come before Enable.
    void Rename(Command item, std::string text) const { ModifyMenu(menu, item, MF_BYCOMMAND, {std::move(text), item}); }

    int SelectedShapes() const { return chart ? CountSelectionByKind(*chart).shapes : 0; }
    // While text is being edited, the selection inside the editor counts and the selected objects
    // do not.
    bool CanCopy() const { return chart && (typing ? ActiveEditorHasSelection() : !chart->selection.empty()); }
    // False while typing, even if enough shapes are selected.
    bool CanChangeShapes(int atLeast) const { return editable && !typing && SelectedShapes() >= atLeast; }
};

// An object may have no editor, or one without any text; neither counts.
bool HasText(const ChartObject* object) {
    return object->lpEditor && !object->lpEditor->cells.IsEmpty();
}

bool CanPaste(const Popup& popup) {
    const UINT objectFormats[] = {gNativeFormat, CF_BITMAP, CF_METAFILEPICT};
    // Text can be pasted in either state, but pictures and the native format only while no text is
    // being edited.
    return popup.editable && (IsClipboardFormatAvailable(CF_TEXT) ||
                              (!popup.typing && std::ranges::any_of(objectFormats, IsClipboardFormatAvailable)));
}

void UpdateFile(const Popup& popup) {
    // The pointer serves as the condition: any open chart enables these, even a locked one.
    popup.Enable({Cmd::Close, Cmd::CloseAll, Cmd::Save, Cmd::SaveAs, Cmd::SaveWorkspace, Cmd::SaveTemplate},
                 popup.chart);
    popup.Enable({Cmd::PageSetup}, popup.editable);
    popup.Enable({Cmd::Print}, popup.chart && !gCurrentPrinter.name.device.empty());
    // During a quick tour the popup is left without an update of its recent files.
    if (!gAppFlags.Has(AppFlag::QuickTour)) UpdateRecentFileItems(popup.menu);
}

void UpdateEdit(const Popup& popup) {
    const std::string undo = GetUndoLabel();
    // A label with a tab brings its own shortcut. One without gets the usual one, so "Undo" would
    // become "Undo", a tab and "Ctrl+Z".
    popup.Rename(Cmd::Undo, undo.find('\t') == undo.npos ? undo + "\tCtrl+Z" : undo);
    popup.Enable({Cmd::Undo}, popup.chart && CanUndo());
    popup.Enable({Cmd::Copy}, popup.CanCopy());
    // Copying is allowed in a locked chart, but these two would change it.
    popup.Enable({Cmd::Cut, Cmd::Clear}, popup.CanCopy() && popup.editable);
    popup.Enable({Cmd::Paste}, CanPaste(popup));
    popup.Enable({Cmd::Replace}, popup.CanChangeShapes(1));
    popup.Enable({Cmd::SelectAll, Cmd::SelectAllShapes, Cmd::SelectAllLines, Cmd::Select},
                 popup.typing || (popup.chart && popup.chart->nObjects > 0));
}

void UpdateView(const Popup& popup) {
    // Without a chart the mode is Percentage, which matches none of the three items below, so all
    // of them lose their check mark.
    const ZoomMode zoom = popup.chart ? popup.chart->bZoomMode : ZoomMode::Percentage;
    popup.Check(Cmd::ViewPage, zoom == ZoomMode::FitPage);
    popup.Check(Cmd::ViewUsedPages, zoom == ZoomMode::FitUsedPages);
    popup.Check(Cmd::ViewActualSize, zoom == ZoomMode::ActualSize);
    popup.Check(Cmd::Rulers, gRulersShown);
    popup.Check(Cmd::ShapePalette, gShapePaletteShown);
    popup.Check(Cmd::ColorPalette, IsWindowVisible(gColorsDlg));
    // The three commands must follow the order of ColorMode, since each is found by adding the
    // mode to ViewColors.
    for (const ColorMode mode : {ColorMode::Color, ColorMode::GrayScale, ColorMode::BlackWhite})
        popup.Check(Cmd::ViewColors + int(mode), mode == gDisplayColorMode);
    popup.Enable({Cmd::ViewPage, Cmd::ViewUsedPages, Cmd::ViewActualSize, Cmd::Zoom200, Cmd::Zoom100, Cmd::Zoom75,
                  Cmd::Zoom50, Cmd::Zoom25, Cmd::AreaZoom, Cmd::FullScreen},
                 !popup.inPlace);
}

void UpdateZoomFactor(const Popup& popup) {
    // A zoom that is not in the list, or no chart at all, leaves every item unchecked.
    for (const auto& [item, percent] : kZoomFactors)
        popup.Check(item, popup.chart && ZoomPercent(*popup.chart) == percent);
}

void UpdateTextAlignment(const Popup& popup) {
    // The toolbar's box holds the current alignment. Its values must count from 0 in the order of
    // these commands: 2 checks the third item.
    const int chosen = Cmd::FirstTextAlignment + GetAlignBoxValue(gTextBar.Control(Cmd::AlignBox));
    for (int item = Cmd::FirstTextAlignment; item <= Cmd::LastTextAlignment; ++item) popup.Check(item, item == chosen);
}

void UpdateGrid(const Popup& popup) {
    // Exactly one of the three items gets the check mark; with no chart it is GridOff. The tests
    // of shown also keep the lines below from using a null chart.
    const bool shown = popup.chart && popup.chart->settings.SnapsToGrid();
    popup.Check(Cmd::GridPlaceholder, shown && !popup.chart->settings.HasFineGrid());
    popup.Check(Cmd::GridFine, shown && popup.chart->settings.HasFineGrid());
    popup.Check(Cmd::GridOff, !shown);
}

void UpdateTools(const Popup& popup) {
    popup.Enable({Cmd::Link}, popup.SelectedShapes() > 0 && !popup.inPlace);
    popup.Enable({Cmd::Launch}, popup.SelectedShapes() > 0);
    popup.Enable({Cmd::Spelling}, popup.chart && std::ranges::any_of(ChartObjects(*popup.chart), HasText));
}

void UpdateArrange(const Popup& popup) {
    const TemplateKind kind = popup.chart ? GetTemplateKind(*popup.chart) : TemplateKind::None;
    // No chart counts as a fixed grid, which keeps the next line from dereferencing a null pointer
    // and greys Insert and Delete.
    const bool fixedGrid = !popup.chart || kind == TemplateKind::Cascade || kind == TemplateKind::Freestyle;
    // Picks the wording of the two items: the asking form is for charts that offer more than one
    // kind of grid edit.
    const bool asks = !fixedGrid && !HasSingleGridEditKind(*popup.chart);
    popup.Rename(Cmd::Insert, LoadResString(asks ? Str::MenuInsertAsking : Str::MenuInsert));
    popup.Rename(Cmd::Delete, LoadResString(asks ? Str::MenuDeleteAsking : Str::MenuDelete));
    popup.Enable({Cmd::Insert, Cmd::Delete}, !fixedGrid && popup.editable && !gGridSelection.IsEmpty());
    popup.Enable({Cmd::ToFront, Cmd::ToBack}, popup.CanCopy() && popup.editable);
    popup.Enable({Cmd::Replace}, popup.CanChangeShapes(1));
    // The chart is dereferenced only after editable has shown that there is one.
    popup.Enable({Cmd::Align}, popup.editable && !popup.typing && HasMultipleShapesSelected(*popup.chart));
    popup.Enable({Cmd::Unsnap}, popup.chart && IsAnySelectedShapeSnapped(*popup.chart));
    popup.Enable({Cmd::Resnap}, popup.chart && TestSnapSelection(popup.view));
    popup.Enable({Cmd::FitShapeToText}, popup.chart && std::ranges::any_of(popup.chart->selection, HasText));
}

void UpdateWindowMenu(const Popup& popup) {
    popup.Enable({Cmd::ArrangeAll, Cmd::Cascade, Cmd::ArrangeIcons}, popup.chart);
}

void UpdateHelp(const Popup& popup) {
    popup.Enable({Cmd::QuickTour}, !popup.inPlace);
}

/// A popup is known by its first item, wherever a maximised chart or a container has moved it.
const struct PopupKind {
    // The key of the row. Putting another item at the top of a menu means changing it here, or the
    // popup is no longer recognized.
    int firstItem;
    // Null for popups whose items need no update; they still have a prompt.
    void (*update)(const Popup&);
    StringId prompt;
} kPopups[] = {
    {Cmd::New, UpdateFile, Str::PromptFileMenu},
    {Cmd::OtherQuickTours, UpdateFile, Str::PromptFileMenu},
    {Cmd::Undo, UpdateEdit, Str::PromptEditMenu},
    {Cmd::ViewPage, UpdateView, Str::PromptViewMenu},
    {Cmd::Zoom200, UpdateZoomFactor, Str::PromptZoom},
    {Cmd::Font, nullptr, Str::PromptFormatMenu},
    {Cmd::FirstTextAlignment, UpdateTextAlignment, Str::PromptAlignText},
    {Cmd::GridPlaceholder, UpdateGrid, Str::PromptMoreItems},
    {Cmd::Spelling, UpdateTools, Str::PromptToolsMenu},
    {Cmd::Align, UpdateArrange, Str::PromptArrangeMenu},
    {Cmd::ArrangeAll, UpdateWindowMenu, Str::PromptWindowMenu},
    {Cmd::HelpContents, UpdateHelp, Str::PromptHelpMenu},
    {SC_RESTORE, nullptr, Str::PromptMoreItems},
};

} // namespace

StringId UpdateMenuPopup(HMENU popup) {
    // An empty popup, or one that starts with a submenu, has no first id to match and ends up with
    // None.
    const auto kind = std::ranges::find(kPopups, GetMenuItemID(popup, 0), &PopupKind::firstItem);
    if (kind == std::end(kPopups)) return StringId::None;
    // The Popup is made here, so the state is gathered only for popups that have something to
    // update.
    if (kind->update) kind->update({.menu = popup});
    return kind->prompt;
}

} // namespace luma
