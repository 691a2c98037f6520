// The table of all commands.
#include "shell/app/dispatcher.h"

#include "chart/dialogs/align_dialog.h"
#include "chart/dialogs/line_ends_dialog.h"
#include "chart/dialogs/shape_numbers.h"
#include "chart/dialogs/template_gallery.h"
#include "chart/dialogs/text_dialog.h"
#include "chart/dialogs/timeline_headings.h"
#include "chart/edit/attributes.h"
#include "chart/edit/delete.h"
#include "chart/edit/format_painter.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/divider_lines.h"
#include "chart/gridedit/grid_edit.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/select_commands.h"
#include "chart/select/snap_commands.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "files/clipboard/edit_commands.h"
#include "files/commands/file_commands.h"
#include "files/commands/workspace.h"
#include "files/links/shape_launches.h"
#include "files/links/shape_links.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_commands.h"
#include "files/palettes/palette_files.h"
#include "files/palettes/palette_windows.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/queue.h"
#include "render/print/page_setup.h"
#include "render/print/print_command.h"
#include "render/show/chart_sorter.h"
#include "shell/app/command_actions.h"
#include "shell/bars/companions.h"
#include "shell/bars/line_tools.h"
#include "shell/bars/pickers.h"
#include "shell/bars/prompt_ids.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/tooltips.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/help/help.h"
#include "shell/menus/menus.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/settings.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"

using namespace platform;

namespace luma {
namespace {

using Call = const Invocation&;

// Carries out a command by finding its id in one table, whose rows say which function runs,
// whether it needs a chart and whether typing may go on. DispatchCommand first translates the
// keypad's ids, looks up the row, ends the typing and discards the undo state where the row calls
// for it, and only then checks for a chart and runs the function. The active chart is a global
// that is read at that last moment. A row that needs a chart is skipped without one, silently for
// Chart and with a beep for ChartOrBeep. The small functions ahead of the table serve rows that
// need a check or a second step.
enum class Needs { Nothing, Chart, ChartOrBeep };
/// What becomes of a text that is being typed when the command arrives.
enum class Typing { Ends, GoesOn };

// One entry of the table, with all the ids that share a function. A function whose row says
// Nothing can be called with a null chart and so must not use `call.chart` unchecked; the other
// two values guarantee one.
struct CommandRow {
    std::vector<Command> ids;
    Needs needs;
    // A plain function pointer, so the lambdas in the table cannot capture anything and have to
    // take what they need from the call. DispatchCommand also relies on it to recognise UndoOrRedo
    // by comparing addresses.
    void (*run)(Call);
    // A row that leaves this out ends the typing, so a command that is to work within a text being
    // edited must say GoesOn.
    Typing typing = Typing::Ends;
};

// Both ends are included: 10 and 13 give four ids. The ids must be consecutive, for every number
// between the two is claimed by the row. The loop counts in int because an enumeration has no
// increment of its own.
std::vector<Command> Range(Command first, Command last) {
    std::vector<Command> ids;
    for (int id = first; id <= last; ++id) ids.push_back(Command(id));
    return ids;
}

void CutOrCopy(Call call) {
    const bool byButton = call.id == Cmd::CutButton || call.id == Cmd::CopyButton;
    // Only the buttons beep over an empty selection; the Cut and Copy commands go on to
    // CutOrCopySelection even then. The chart can be used unchecked because the row asks for
    // ChartOrBeep.
    if (byButton && call.chart->selection.empty()) return MessageBeep();
    CutOrCopySelection(call.id == Cmd::Cut || call.id == Cmd::CutButton);
}

void UndoOrRedo(Call) {
    // The id plays no part: Undo, its button and the Redo button all make the same call.
    // DispatchCommand must leave the undo state alone for this function, or CanUndo would have
    // nothing left to find.
    CanUndo() ? PerformUndo(true) : MessageBeep();
}

void PickUpFormat(Call call) {
    StartFormatPainter(*call.chart);
    // Comes after the painter has started, so that the toolbars are brought up to date with the
    // new state.
    UpdateToolbarStates();
}

void ApplyColor(Call call) {
    // With nothing selected, Ctrl makes the colour the page's or the grid's.
    const bool forPage = call.chart->selection.empty() && IsKeyDown(VK_CONTROL);
    // `forPage` is tested first, so the demand for a selection is not made when the colour is
    // meant for the page or the grid.
    if (forPage || RequireSelectionKind(*call.chart, RequiredKind::Anything)) ApplyColorToSelection(call.view);
}

void ChooseLineEnds(Call call) {
    // The check comes before the dialog, so the user is not asked for line ends that no selected
    // line could take.
    if (RequireSelectionKind(*call.chart, RequiredKind::Line)) RunLineEndsDialog(gFrame.window, call.view);
}

void ChooseDates(Call) {
    // The headings are rebuilt only when the dialog reports success; otherwise the timeline stays
    // as it is.
    if (RunDateDialog(gFrame.window)) ApplyTimelineHeadings();
}

void LockOrUnlock(Call call) {
    if (gAppFlags.Has(AppFlag::Wizard)) SetSelectionLocked(call.view, call.id == Cmd::UnlockSelection);
}

void LeaveQuickTour(Call) {
    SetQuickTourMode(false);
    CloseAllCharts();
}

// clang-format off
std::vector<CommandRow> MakeCommandTable() {
    using namespace Cmd;
    using enum Needs;
    using enum Typing;
    // The using directive makes the names in Cmd visible as if they stood in luma, so a name that
    // both have must be qualified: Cmd::TogglePrinterMetrics is the id and
    // luma::TogglePrinterMetrics the function. An id listed in two rows would reach the first
    // alone. Where a row covers a range, the function works out the position from the id, so the
    // first recent file has index 0. The row of TextStyleSpare and TextColor runs an empty
    // function, yet it matters: its GoesOn keeps the typing alive, which a missing row would not
    // do for an id below SC_SIZE.
    return {
        // Files
        {{New, NewButton, GalleryButton}, Nothing, [](Call) { ShowTemplateGallery(); }},
        {{Open, OpenButton}, Nothing, [](Call) { OpenFileCommand(gFrame.window, OpenMode::Document); }},
        {Range(FirstRecentFile, LastRecentFile), Nothing,
         [](Call c) { OpenRecentFile(gFrame.window, c.id - FirstRecentFile); }},
        {{Close}, Nothing, [](Call) { CloseChart(GetActiveChild(ChildType::Any)); }},
        {{CloseAll}, Nothing, [](Call) { CloseAllCharts(); }},
        {{Save, SaveButton}, ChartOrBeep, [](Call c) { SaveChartCommand(gFrame.window, c.view, false); }},
        {{Cmd::SaveAs}, ChartOrBeep, [](Call c) { SaveChartCommand(gFrame.window, c.view, true); }},
        {{Cmd::SaveWorkspace}, Chart, [](Call) { SaveWorkspaceCommand(gFrame.window); }},
        {{SaveTemplate}, Chart, [](Call) { SaveTemplateCommand(gFrame.window); }},
        {{Cmd::PageSetup}, Chart, [](Call) { RunPageSetup(gFrame.window); }},
        {{PageColor}, Nothing, [](Call) { RunPageColorDialog(gFrame.window); }},
        {{Print, PrintButton}, ChartOrBeep, [](Call c) { PrintCharts(c.id == PrintButton); }},
        {{Exit}, Nothing, [](Call) { PostMessage(gFrame.window, WM_SYSCOMMAND, SC_CLOSE); }},

        // Editing
        {{Undo, UndoButton, RedoButton}, ChartOrBeep, UndoOrRedo, GoesOn},
        {{Cut, CutButton, Copy, CopyButton}, ChartOrBeep, CutOrCopy, GoesOn},
        {{Paste, PasteButton}, ChartOrBeep, [](Call) { PasteFromClipboard(); }, GoesOn},
        {{Clear}, ChartOrBeep, [](Call c) { DeleteSelectedObjects(c.view, UndoAction::Clear); }, GoesOn},
        {{Replace}, Chart, [](Call) { ReplaceSelectedShapes(); }},
        {{SelectAll}, Chart, [](Call c) { SelectByKind(c.view, kSelectEverything); }},
        {{SelectAllShapes}, Chart, [](Call c) { SelectByKind(c.view, kSelectShapes); }},
        {{SelectAllLines}, Chart, [](Call c) { SelectByKind(c.view, kSelectLines); }},
        {{Select}, Chart, [](Call) { RunSelectDialog(gFrame.window); }},
        {{LockSelection, UnlockSelection}, Chart, LockOrUnlock},

        // Tools
        {{SelectTool}, ChartOrBeep, ChoosePointerTool},
        {{TextTool}, ChartOrBeep, ChooseTextTool},
        {{DrawConnectedShapes}, Chart, ChooseConnectedShapesTool},
        {{DrawShapes, DrawShapesAlt}, Chart, SelectPlacementTool},
        {{std::begin(kLineTools), std::end(kLineTools)}, Chart, SelectLineTool},
        {{DrawToolsPicker}, ChartOrBeep, [](Call) { OpenLineToolPicker(); }},
        {{FormatPainter}, ChartOrBeep, PickUpFormat},
        {{ApplyFormat}, Chart, [](Call c) { ApplyFormatToSelection(*c.chart); }},
        {{Spelling, SpellingButton}, ChartOrBeep, CheckSpelling, GoesOn},
        {{Link}, Chart, [](Call c) { ShapeLinkCommand(*c.chart, false); }},
        {{Launch}, Chart, [](Call c) { ShapeLaunchCommand(*c.chart, false); }},
        {{ShapeNumbers}, Chart, [](Call c) { DoShapeNumbersDialog(*c.chart); }},
        {{RunStepwright}, Nothing, [](Call) { LaunchCompanion(kStepwright); }},
        {{RunTabulyst}, Nothing, [](Call) { LaunchCompanion(kTabulyst); }},

        // Text
        {{EditText}, Chart, ToggleTextEdit, GoesOn},
        {{FaceCombo, SizeCombo, Bold, Italic, Underline, Opaque}, ChartOrBeep,
         [](Call c) { ApplyTextToolbarChange(gFrame.window, TextControl(c.id)); }, GoesOn},
        {{BoldKey, ItalicKey, UnderlineKey}, ChartOrBeep, ToggleTextStyle, GoesOn},
        {{AlignBox}, ChartOrBeep, [](Call c) { ApplyTextLayoutCommand(c.view, TextLayoutCommand::Align); }, GoesOn},
        {Range(FirstTextAlignment, LastTextAlignment), ChartOrBeep, ChooseTextAlignment, GoesOn},
        {{Cmd::FitShapeToText, FitTextButton}, Chart, FitShapesToText, GoesOn},
        {{Font, FontButton}, Chart, [](Call) { RunTextDialog(gFrame.window); }, GoesOn},
        {{TextStyleSpare, TextColor}, Nothing, [](Call) {}, GoesOn},

        // The look of shapes and lines
        {{ColorBar}, Chart, ApplyColor, GoesOn},
        {{ShapeBorder, BorderPicker}, ChartOrBeep, [](Call) { OpenBorderPicker(); }},
        {{ShapeFillPattern, FillPicker}, ChartOrBeep, [](Call) { OpenFillPicker(); }},
        {{Cmd::LineStyle, LineStylePicker}, ChartOrBeep, [](Call) { OpenLineStylePicker(); }},
        {{LineEnds, LineEndsButton}, ChartOrBeep, ChooseLineEnds},
        {{Effects, EffectsButton, EffectsButtonAlt}, ChartOrBeep, ChooseEffects},
        {{LightenDarken}, Chart, ToggleVennShade},

        // Arranging
        {{Align}, Chart, [](Call) { DoAlignDialog(gFrame.window); }},
        {{ToFront}, Chart, [](Call c) { BringSelectionToFront(*c.chart); }},
        {{ToBack}, Chart, [](Call c) { SendSelectionToBack(*c.chart); }},
        {{Unsnap, UnsnapButton}, Chart, [](Call c) { UnsnapSelection(c.view, true); }},
        {{Resnap}, Chart, [](Call c) { ResnapSelection(c.view, true, true); }},

        // The grid
        {{Insert, InsertSpace, InsertPlaceholderButton, InsertButtonAlt}, Chart, InsertIntoGrid},
        {{Delete, DeleteSpace, DeletePlaceholderButton, DeleteButtonAlt}, Chart, DeleteFromGrid},
        {{InsertSpaceRight, InsertSpaceDown, DeleteSpaceLeft, DeleteSpaceLeftAlt, DeleteSpaceUp, DeleteSpaceUpAlt},
         Chart, InsertOrDeleteSpace},
        {{GridPlaceholder, GridFine, GridOff}, Chart, ChooseGrid},
        {{PlaceholderGridButton}, Chart, ToggleGrid, GoesOn},
        {{FineGridButton}, Chart, ToggleGrid},
        {{GridSelectionLeft}, Chart, [](Call) { MoveGridSelectionLeft(); }},
        {{GridSelectionRight}, Chart, [](Call) { MoveGridSelectionRight(); }},
        {{GridSelectionUp}, Chart, [](Call) { MoveGridSelectionUp(); }},
        {{GridSelectionDown}, Chart, [](Call) { MoveGridSelectionDown(); }},
        {{DividerPicker}, Chart, [](Call) { OpenDividerPicker(); }},
        {{LineGrid}, Chart, [](Call c) { AddLineGrid(c.view); }},
        {{VerticalDividers}, Chart, [](Call c) { AddVerticalDividers(c.view); }},
        {{HorizontalDividers}, Chart, [](Call c) { AddHorizontalDividers(c.view); }},
        {{FrameDividers}, Chart, [](Call c) { AddLineFrame(c.view); }},
        {{CombDividers}, Chart, [](Call c) { AddLineComb(c.view); }},
        {{Date}, Chart, ChooseDates},
        {{Rotate}, Chart, [](Call c) { RotatePlaceholderRing(*c.chart, !IsKeyDown(VK_SHIFT)); }},
        {{Flip}, Chart, [](Call c) { InvertPyramidGrid(*c.chart); }},

        // Viewing
        {{ViewPage, ViewUsedPages, ViewActualSize, ZoomPage, ZoomUsedPages, ZoomActualSize,
          Zoom200, Zoom100, Zoom75, Zoom50, Zoom25}, Chart, ChooseZoom},
        {{ZoomCombo}, ChartOrBeep, [](Call) { ApplyZoomSelection(gMainToolBar.Control(ZoomCombo)); }, GoesOn},
        {{AreaZoom}, Chart, [](Call c) { SetToolMode(c.view, ToolMode::AreaZoom); }, GoesOn},
        {{Refresh}, Chart, [](Call c) { InvalidateChartRect(c.view); }},
        {{Rulers}, Chart, ToggleRulers},
        {{ViewColors, ViewGrayScale, ViewBlackWhite}, Nothing, ChooseColorMode},
        {{ColorPalette, ColorPaletteButton}, ChartOrBeep, ToggleColorsWindow, GoesOn},
        {{Toolbars}, Nothing, [](Call) { RunToolbarsDialog(gFrame.window); }},
        {{SlideShow, FullScreen}, Chart, RunSlideShow},
        {{ChartSorter}, Chart, [](Call) { RunChartSorterDialog(gFrame.window); }},
        {{Cmd::TogglePrinterMetrics}, Nothing, luma::TogglePrinterMetrics},

        // Shape palettes
        {{ShapePalette, ShapePaletteButton}, ChartOrBeep, ToggleShapePalette, GoesOn},
        {{PaletteOpen}, Chart, OpenShapePalette},
        {{PaletteEdit}, Chart, [](Call) { EditPaletteCommand(); }},
        {{PalettePreferences}, Chart, [](Call c) { PalettePreferencesCommand(GetChartPalette(*c.chart)); }},
        {{PaletteShapeProperties}, Chart, EditPaletteShape},
        {{PaletteSave}, Chart, [](Call c) { SavePaletteIfConfirmed(GetChartPalette(*c.chart)); }},
        {{PaletteReset}, Chart, [](Call) { ResetShapePalette(); }},
        {{PalettePrevious, PaletteNext}, Chart, [](Call c) { CyclePalette(c.id == PalettePrevious); }},
        {{PaletteDefault}, Chart, [](Call) { RestoreChartDefaultPalette(); }},

        // Windows
        {{PreviousChart}, ChartOrBeep, [](Call) { ActivatePrevChartWindow(); }},
        {{NextChart}, ChartOrBeep, [](Call) { ActivateNextChartWindow(); }},
        {{ArrangeAll}, Nothing, [](Call) { ArrangeChildren(Arrangement::Tile); }},
        {{Cascade}, Nothing, [](Call) { ArrangeChildren(Arrangement::Cascade); }},
        {{ArrangeIcons}, Nothing, [](Call) { ArrangeChildren(Arrangement::Icons); }},

        // Help
        {{HelpCurrentTopic, HelpContents, HelpUsing, HelpOnHelp, SpeedKeys, SpeedKeysButton, CueCards, CueCardsButton,
          QuickTour, OtherQuickTours, About}, Nothing, [](Call c) { DoHelpCommand(c.id); }},
        {Range(FirstKindHelp, LastKindHelp), Nothing, [](Call c) { ShowChartKindHelp(c.id); }},
        {{ExitQuickTour}, Nothing, LeaveQuickTour},
    };
}
// clang-format on

const CommandRow* FindCommand(Command id) {
    // Built at the first command and kept until the program ends. As the table does not change
    // afterwards, the pointers returned from it stay valid.
    static const std::vector<CommandRow> table = MakeCommandTable();
    const auto row =
        std::ranges::find_if(table, [id](const CommandRow& r) { return std::ranges::count(r.ids, id) > 0; });
    // Null is an ordinary result, for instance for a window menu command, and callers have to
    // allow for it.
    return row == table.end() ? nullptr : &*row;
}

/// The keypad's plus and minus stand for the toolbar's Insert and Delete, which a Freestyle chart lacks.
Command MapToolbarAlias(Command id) {
    // The null test must come first, since GetTemplateKind is given the chart itself. An id
    // returned unchanged from here as InsertKey or DeleteKey matches no row by that name.
    if (!alpchartActive || GetTemplateKind(*alpchartActive) == TemplateKind::Freestyle) return id;
    if (id != Cmd::InsertKey && id != Cmd::DeleteKey) return id;
    const bool inserts = id == Cmd::InsertKey;
    // What the text toolbar currently offers decides the direction, with right and left tried
    // before down and up. On a bar that has InsertSpaceDown but not InsertSpaceRight, InsertKey
    // becomes InsertSpaceDown and DeleteKey becomes DeleteSpaceUp.
    if (gTextBar.BarCommandToIndex(Cmd::InsertSpaceRight))
        return inserts ? Cmd::InsertSpaceRight : Cmd::DeleteSpaceLeft;
    if (gTextBar.BarCommandToIndex(Cmd::InsertSpaceDown)) return inserts ? Cmd::InsertSpaceDown : Cmd::DeleteSpaceUp;
    // Neither direction is on the bar, so the commands without a direction are used.
    return inserts ? Cmd::InsertSpace : Cmd::DeleteSpace;
}

/// A command without a row ends the typing only when it is not one of the window menu's.
bool EndsTextEditFirst(const CommandRow* row, Command id) {
    // SC_SIZE, 0xF000, is the lowest of the system command ids. SC_CLOSE, 0xF060, therefore leaves
    // the typing alone, while an unlisted 0x1000 ends it.
    return row ? row->typing == Typing::Ends : id < SC_SIZE;
}

} // namespace

void DispatchCommand(Command id) {
    // With F1 held down, choosing a command in an in-place chart asks for help on it. This returns
    // before anything else happens, so the typing and the undo state survive and the command does
    // not run.
    if (IsActiveChartInPlace() && IsKeyDownNow(VK_F1)) {
        // Set before ShowContextHelp is called, which takes no argument and so depends on the
        // context left here.
        SetHelpContext(PromptOfMenuItem(id));
        return ShowContextHelp();
    }
    // Replaces the id itself, because the row's function receives it too and may choose its
    // direction by it.
    id = MapToolbarAlias(id);
    const CommandRow* row = FindCommand(id);
    // Happens before the function runs, so that a command finds the text finished. It also happens
    // when the command then turns out to lack a row or a chart.
    if (EndsTextEditFirst(row, id)) EndActiveTextEdit();
    // Comparing the function covers all three ids of the undo row at once. Other commands, even
    // unlisted ones, drop the old undo state. This precedes the run so that what a command records
    // for itself is kept.
    if (!row || row->run != UndoOrRedo) DiscardUndo();
    HideTooltip();
    if (!row) return;
    // The chart is read here and not earlier, so the function gets the one that is active after
    // the typing has ended. For a row that needs nothing it may be null.
    if (alpchartActive || row->needs == Needs::Nothing) return row->run({id, alpchartActive, ActiveChartView()});
    // Reached only without a chart. A row marked Chart falls through here and does nothing.
    if (row->needs == Needs::ChartOrBeep) MessageBeep();
}

} // namespace luma
