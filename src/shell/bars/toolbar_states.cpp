// Keeping the toolbars in step with the active chart and its tool.
#include "chart/edit/format_painter.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "files/palettes/palette_windows.h"
#include "layout/template/template.h"
#include "shell/bars/line_tools.h"
#include "shell/bars/toolbar_contents.h"
#include "shell/bars/toolbars.h"
#include "shell/util/messages.h"
#include "shell/util/printer.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;

/// A custom chart borrows the buttons that suit its grid.
TemplateKind ToolbarKindOf(const Chart& chart) {
    const Template* grid = chart.descTemplate.get();
    // Without a template there is no kind, and UpdateToolbarStates then leaves the tool buttons
    // alone.
    if (!grid) return None;
    if (!IsCustomKind(grid->bKind)) return grid->bKind;
    // Both axes must be placeholder rings to get the HorizontalBar set, with its placeholder and
    // rotate buttons. A ring on one axis alone still gives the Custom set.
    const bool ring = grid->dwFlags.ColumnStyle() == AxisStyle::PlaceholderRing &&
                      grid->dwFlags.RowStyle() == AxisStyle::PlaceholderRing;
    return ring ? HorizontalBar : Custom;
}

// Writes all nine places from kFirstKindEntry on, blanks included, so nothing of the former kind
// remains. It doesn't press any button, which is why SetToolbarForChartKind goes on to
// UpdateToolbarStates.
void ShowKindButtons(TemplateKind kind) {
    int index = kFirstKindEntry;
    for (const BarButton& entry : ChartKindEntries(kind)) gMainToolBar.SetBarButton(index++, entry);
}

// The bars have two conditions: with a chart the pickers are drop-downs and the switches are check
// buttons, without one all of them are plain push buttons.
void SetButtonKinds(BarButton::Kind pickers, BarButton::Kind switches) {
    gMainToolBar.SetBarButtonKind(Cmd::DrawToolsPicker, pickers);
    for (const Command id : {Cmd::BorderPicker, Cmd::FillPicker, Cmd::LineStylePicker})
        gTextBar.SetBarButtonKind(id, pickers);
    for (const Command id : {Cmd::Bold, Cmd::Italic, Cmd::Underline, Cmd::ShapePaletteButton, Cmd::ColorPaletteButton})
        gTextBar.SetBarButtonKind(id, switches);
}

/// What a click in the chart would do now.
Flags<Placement> EffectivePlacement(const ChartSettings& settings) {
    // The chart keeps its placement mode while another tool is in use, so the mode alone does not
    // tell what a click does. The empty flags returned outside drawing release the shape and line
    // buttons and dim the palette's selection.
    const bool draws = gToolChoice.mode == ToolMode::Draw && !IsFormatPainterOn() &&
                       gToolChoice.manual == ManualTool::None && !settings.placementMode.Has(Placement::ManualTool);
    return draws ? settings.placementMode : Flags<Placement>{};
}

bool IsLineToolChosen(Command tool, TemplateKind kind, const ChartSettings& settings) {
    const ConnectorRouteKind route = settings.connectorKind;
    switch (tool) {
    case Cmd::CurrentLineTool:
        // Asked only while lines are being placed. In a Tree or Component chart the button is
        // nevertheless released when shapes are placed along with them.
        return (kind != Tree && kind != Component) || !settings.placementMode.Has(Placement::Shapes);
    // The two cascade buttons test bits of the route and not the whole value, unlike the default
    // case, which needs an exact match.
    case Cmd::CascadeOutDownLines: return route & Route::EndsVertically;
    case Cmd::CascadeDownInLines: return route & Route::StartsVertically;
    case Cmd::RightAngleLines:
        // Custom and HorizontalBar count any route without DirectBit as right-angled. Other kinds
        // accept just the one stored route.
        return kind == Custom || kind == HorizontalBar ? !(route & Route::DirectBit)
                                                       : route == Route::AutoStoredRightAngle;
    default: return route == FixedRouteOf(tool);
    }
}

void UpdateKindButtons(const Chart& chart) {
    const TemplateKind kind = ToolbarKindOf(chart);
    const Flags<Placement> placement = EffectivePlacement(chart.settings);
    const bool shapes = placement.Has(Placement::Shapes), lines = placement.Has(Placement::Connectors);
    // A kind without a button for connected shapes, such as Target, is never connected, so placing
    // shapes presses DrawShapes there. Flow and Network go by whether connectors are placed too,
    // the others by the chart's chainConnectors.
    const bool connected = gMainToolBar.BarCommandToIndex(Cmd::DrawConnectedShapes) &&
                           (kind == Flow || kind == Network ? lines : chart.settings.chainConnectors);
    gMainToolBar.CheckBarButton(Cmd::DrawConnectedShapes, shapes && connected);
    gMainToolBar.CheckBarButton(Cmd::DrawShapes, shapes && !connected);
    for (const Command tool : kLineTools)
        gMainToolBar.CheckBarButton(tool, lines && IsLineToolChosen(tool, kind, chart.settings));
    gMainToolBar.SetBarButtonImage(Cmd::LightenDarken, chart.fVennShade ? kDarkenImage : kLightenImage);
}

} // namespace

void SetToolbarForChartKind() {
    if (!alpchartActive) return;
    // Comes first, because the states set below are looked up by command and need the new buttons
    // in place. Under NoRepaint the buttons are still exchanged, but their kinds and states are
    // not brought up to date.
    ShowKindButtons(ToolbarKindOf(*alpchartActive));
    if (gAppFlags.Has(AppFlag::NoRepaint)) return;
    SetChartToolbarStyles();
    UpdateToolbarStates();
}

void UpdateToolbarStates(HWND chartView) {
    if (gAppFlags.Has(AppFlag::NoRepaint)) return;
    RefreshZoomField();
    const Chart* chart = chartView ? GetWindowChart(chartView) : alpchartActive;
    if (!chart) return;
    gMainToolBar.EnableBarButton(Cmd::PrintButton, !gCurrentPrinter.name.device.empty());
    // Goes to the palette of the given chart, so it is done even where the return below leaves the
    // shared tool buttons untouched.
    SendMessage(GetChartPalette(*chart), IGM_DIMSELECTION, !EffectivePlacement(chart->settings).Has(Placement::Shapes));
    if (!alpchartActive || ToolbarKindOf(*chart) == None) return;

    const bool painting = IsFormatPainterOn();
    // The format painter does not change the tool mode, so the mode's own button has to be
    // released while painting. Otherwise two buttons would look pressed at once.
    gMainToolBar.CheckBarButton(Cmd::SelectTool, gToolChoice.mode == ToolMode::Pointer && !painting);
    gMainToolBar.CheckBarButton(Cmd::TextTool, gToolChoice.mode == ToolMode::Text && !painting);
    gMainToolBar.CheckBarButton(Cmd::FormatPainter, painting);
    gTextBar.CheckBarButton(Cmd::ShapePaletteButton, gShapePaletteShown);
    gTextBar.CheckBarButton(Cmd::ColorPaletteButton, IsWindowVisible(gColorsDlg));
    // Also records in the settings whether the colors window is visible.
    gAppSettings.colorPalFlags.Set(ColorPalFlag::Shown, IsWindowVisible(gColorsDlg));
    UpdateKindButtons(*chart);
}

void SetChartToolbarStyles() {
    SetButtonKinds(BarButton::Kind::DropDown, BarButton::Kind::Check);
    if (!alpchartActive) return;
    // The color target stays as it is only when a tool other than the pointer is chosen and the
    // shape palette is shown.
    if (gToolChoice.mode == ToolMode::Pointer || !gShapePaletteShown) SetColorTarget(ColorKind::Fill1);
}

void ResetChartToolbar() {
    SetButtonKinds(BarButton::Kind::Push, BarButton::Kind::Push);
    // UpdateToolbarStates returns early when there is no chart, so these buttons would stay
    // pressed if they were not released here.
    for (const Command id : {Cmd::SelectTool, Cmd::TextTool, Cmd::FormatPainter})
        gMainToolBar.CheckBarButton(id, false);
    ShowKindButtons(None);
    // With no active chart this empties the field.
    RefreshZoomField();
    ShowWindow(gColorsDlg, SW_HIDE);
}

} // namespace luma
