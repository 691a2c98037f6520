// Choosing tools, and the text and effect commands that take more than one call.
#include "chart/dialogs/effects_dialog.h"
#include "chart/edit/attributes.h"
#include "chart/model/chart.h"
#include "chart/select/select_commands.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "files/ole/ole_server.h"
#include "files/palettes/palette_windows.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/input.h"
#include "shell/app/command_actions.h"
#include "shell/bars/line_tools.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/small_controls.h"
#include "shell/util/mdi_manager.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_edit.h"
#include "text/shape/text_fit.h"
#include "text/spell/spelling.h"

using namespace platform;

namespace luma {
namespace {

// Turns tool, text and effect commands into chart settings and tool modes. The drawing tools work
// out a placement, and for lines a route, and then pass through StartDrawing, which stores the
// placement and enters draw mode. Placement, route and chaining belong to the chart in the
// Invocation, while gToolChoice and gShapePaletteShown are shared by all charts. kConnectedShapes
// is the placement that draws shapes together with connectors.
constexpr Flags<Placement> kConnectedShapes{Placement::Shapes, Placement::Connectors};

/// Shift or Control on a tool's button adds the tool to the present one.
bool AddsToTool() {
    return IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL);
}

// The settings are in place before the mode changes, and a tool left over from the draw tools
// picker is dropped.
void StartDrawing(const Invocation& call, Flags<Placement> placement) {
    call.chart->settings.placementMode = placement;
    gToolChoice.manual = ManualTool::None;
    SetToolMode(call.view, ToolMode::Draw);
}

ConnectorRouteKind RouteOfTool(const Invocation& call) {
    // FixedRouteOf has no route for this tool or for RightAngleLines, so both are settled here.
    if (call.id == Cmd::CurrentLineTool) return call.chart->settings.connectorKind;
    if (call.id != Cmd::RightAngleLines) return FixedRouteOf(call.id);
    const Template* grid = call.chart->descTemplate.get();
    // A chart without a template counts as a plain grid, as does a linear one without heading
    // panes.
    const bool plainGrid = !grid || (grid->IsLinear() && !grid->Has(TemplateFlag::HeadingPanes));
    return plainGrid ? Route::AutoStoredRightAngle : Route::AutoRightAngle;
}

} // namespace

void ChoosePointerTool(const Invocation& call) {
    SetToolMode(call.view, ToolMode::Pointer);
}

void ChooseTextTool(const Invocation& call) {
    call.chart->settings.placementMode = Flags<Placement>::FromBits(WORD(GetTemplatePlacementMode(*call.chart)));
    gToolChoice.manual = ManualTool::None;
    SetToolMode(call.view, ToolMode::Text);
}

void ChooseConnectedShapesTool(const Invocation& call) {
    if (GetTemplateKind(*call.chart) != TemplateKind::Flow) call.chart->settings.chainConnectors = true;
    StartDrawing(call, kConnectedShapes);
}

void SelectPlacementTool(const Invocation& call) {
    ChartSettings& settings = call.chart->settings;
    // Read before chaining is cleared below. Choosing the tool again while it is active gives
    // shapes alone, even with Shift or Control held.
    const bool chosenAlready = settings.placementMode.Has(Placement::Shapes) && !settings.chainConnectors;
    settings.chainConnectors = false;
    if (!std::exchange(gShapePaletteShown, true)) PositionPaletteWindow(call.view);
    StartDrawing(call, !chosenAlready && AddsToTool() ? kConnectedShapes : Placement::Shapes);
}

void SelectLineTool(const Invocation& call) {
    ChartSettings& settings = call.chart->settings;
    const ConnectorRouteKind route = RouteOfTool(call);
    Flags<Placement> placement = settings.placementMode & kConnectedShapes;
    // Choosing the present route again drops the shapes and keeps connectors alone. A different
    // route, with connectors already on, keeps the placement and the chaining as they are.
    if (route == settings.connectorKind && placement.Has(Placement::Connectors)) {
        placement = Placement::Connectors;
        settings.chainConnectors = false;
    } else if (!placement.Has(Placement::Connectors)) {
        placement = GetChartPalette(*call.chart) && AddsToTool() ? kConnectedShapes : Placement::Connectors;
        settings.chainConnectors = false;
    }
    // Stored after the comparison above, which needs the chart's previous route.
    settings.connectorKind = route;
    StartDrawing(call, placement);
}

void ToggleTextStyle(const Invocation& call) {
    // The key commands must run in the same order as the buttons: BoldKey + 1 stands for Bold + 1.
    const int button = Cmd::Bold + (call.id - Cmd::BoldKey);
    // The key has not touched the button, so it is flipped here before the toolbar change is
    // applied.
    gTextBar.CheckBarButton(button, !gTextBar.IsBarButtonChecked(button));
    ApplyTextToolbarChange(gFrame.window, TextControl(button));
}

void ChooseTextAlignment(const Invocation& call) {
    SetAlignBoxValue(gTextBar.Control(Cmd::AlignBox), call.id - Cmd::FirstTextAlignment);
    ApplyTextLayoutCommand(call.view, TextLayoutCommand::Align);
}

void FitShapesToText(const Invocation& call) {
    // The edit rectangle is saved before fitting can change the shapes, and the edit window is
    // placed anew afterwards.
    SaveTextEditRect(call.view);
    ApplyTextLayoutCommand(call.view, TextLayoutCommand::Fit);
    RepositionTextEditWindow(call.view);
}

void ToggleTextEdit(const Invocation& call) {
    // When an edit was active, ending it is the whole command.
    if (!EndActiveTextEdit())
        BeginTextEdit(gFrame.window, call.view, {.atEnd = true, .showMessage = true, .fromCommand = true});
}

void ChooseEffects(const Invocation& call) {
    if (!RequireSelectionKind(*call.chart, RequiredKind::DefinedShapeOrLine)) return;
    const std::optional<EffectChoice> choice = RunEffectsDialog(gFrame.window);
    if (!choice) return;
    ApplyEffectToSelection(*call.chart, choice->effect, choice->includesLines);
    ApplyEffectDepthToSelection(*call.chart, choice->depth, choice->includesLines);
}

void CheckSpelling(const Invocation& call) {
    // Has to be a named variable, so that the owner stays set until the spelling check returns.
    const ScopedValue owner(gSpellOwner, GetModalOwnerWindow(gFrame.window));
    RunSpellCheck(*call.chart);
}

} // namespace luma
