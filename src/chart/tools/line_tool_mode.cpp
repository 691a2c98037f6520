// What the drawing tool would do at the pointer, and the cursor and prompt that say so.
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/placement/grid_hit.h"
#include "chart/select/hit_test.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "platform/windows/input.h"
#include "shell/bars/status_line.h"
#include "shell/controls/icon_grid.h"
#include "strings/layout_connectors.h"

using namespace platform;

namespace luma {
namespace {

// Turns the palette or manual tool choice, the chart's settings, the held keys and the shape under
// the pointer into flags in LineToolState, then derives a cursor and a prompt from them.
// UpdateLineToolState runs the steps in a fixed order, because the later ones read what the
// earlier ones wrote: mode flags, hovered shape, shape to cycle, route kind, chaining, hint.
// Modifier keys that have already changed the mode are withheld from chaining. Outside Draw mode
// the flags are reset and the cursor and prompt stay as they are.
struct Modifiers {
    bool control = false;
    bool shift = false;
};

struct Hint {
    ToolCursor cursor;
    StringId prompt;
};

/// Returns the keys that are left to act on the chaining options.
Modifiers ChooseMode(MouseGesture& mouse, const ChartSettings& settings, WPARAM keys) {
    LineToolState& tool = mouse.lineTool;
    const bool fromPalette = gToolChoice.manual == ManualTool::None;
    const Flags<Placement> mode = settings.placementMode;
    tool.manualLine = gToolChoice.IsManualLineTool() || (fromPalette && mode.Has(Placement::ManualTool));
    tool.placeShapes = fromPalette ? mode.Has(Placement::Shapes) : gToolChoice.IsManualShapeTool();
    // A line in progress keeps connector drawing on, even if the palette's mode has no connectors.
    tool.drawConnectors =
        fromPalette ? mode.Has(Placement::Connectors) || tool.InProgress() : gToolChoice.IsManualLineTool();
    tool.cycleShapes = fromPalette && tool.placeShapes;

    const Modifiers held{(keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0};
    // Both keys together cancel out, and manual line tools have no chaining, so no key is passed
    // on.
    if ((held.control && held.shift) || gToolChoice.IsManualLineTool()) return {};
    // Control lets a palette that places shapes draw connectors as well, provided that a connector
    // kind is set and no gesture runs. The key is used up here; passed on, it would also invert
    // the chaining setting.
    if (held.control && fromPalette && !tool.drawConnectors && settings.connectorKind != Route::None &&
        mouse.state == MouseState::Idle) {
        tool.placeShapes = tool.drawConnectors = true;
        tool.cycleShapes = false;
        return {};
    }
    return held;
}

void FindHoverShape(MouseGesture& mouse, const Chart& chart, POINT point) {
    LineToolState& tool = mouse.lineTool;
    // The object already hit serves only until a line starts; from then on shapes are hit-tested
    // afresh on every update.
    const bool alreadyHit = mouse.hitObject && mouse.hitObject->IsShape() && !tool.InProgress();
    ChartObject* shape = alreadyHit ? mouse.hitObject.get() : HitTestShapes(point, true);
    // A shape flagged NoLines counts as no shape at all, so hover and target both become null.
    tool.hasTarget = shape && !GetObjectShapeFlags(chart, *shape).Has(ShapeFlag::NoLines);
    tool.hover = tool.target = tool.hasTarget ? shape : nullptr;
}

/// With several shapes selected in the palette, a click on one of them in the chart turns it into the next.
ChartObject* FindShapeToCycle(const Chart& chart, HWND view, POINT point) {
    LineToolState& tool = GestureOf(view).lineTool;
    const HWND palette = GetChartPalette(chart);
    // Until here cycleShapes is just a permission from ChooseMode. With a single icon selected
    // there is no next shape to turn into.
    if (!tool.cycleShapes || tool.InProgress() || !palette || GetIconGridSelCount(palette) <= 1) return nullptr;
    ChartObject* shape = FindSnappedShapeAtCell(view, point);
    return shape && GetNextSelectedIconValue(palette, shape->shape.key.id) ? shape : nullptr;
}

ConnectorRouteKind PickRouteKind(LineToolState& tool, const ChartSettings& settings) {
    switch (gToolChoice.manual) {
    case ManualTool::StraightLine: return Route::Straight;
    case ManualTool::Polyline:
    // Both tools share one kind; TakeKind tells them apart later by asking gToolChoice again.
    case ManualTool::Freehand: return Route::FreeCurve;
    case ManualTool::Curve: return Route::AutoElbowCurve;
    default:
        if (!tool.drawConnectors) return Route::None;
        return IsKeyDown(VK_RBUTTON) ? Route::AutoRightButton : settings.connectorKind;
    }
}

void ChooseChaining(LineToolState& tool, const ChartSettings& settings, Modifiers held) {
    // Cycling must get past this test although it draws no connectors, so that both options are
    // cleared below.
    if (!tool.drawConnectors && !tool.cycleShapes) return;
    const bool second = settings.chainFromStart != held.shift;
    // Each key inverts its own setting, but Shift can also bring chaining about alone: with both
    // settings off and Shift held, second is true, and so first is too.
    const bool first = (settings.chainConnectors != held.control) || (held.shift && second);
    // Without a key, the settings take effect once a line is in progress.
    tool.chainOption = first && !tool.cycleShapes && (tool.InProgress() || held.control || held.shift);
    tool.keepStartOption = second && tool.chainOption;
}

Hint PaletteToolHint(MouseGesture& mouse) {
    const LineToolState& tool = mouse.lineTool;
    // Cycling has to be tested first, since its route kind is None and the next test would take it
    // for placing a shape.
    if (tool.cycleShapes) return {ToolCursor::CycleShape, Str::ClickToCycleShapes};
    if (tool.pickedKind == Route::None) return {ToolCursor::PlaceShape, Str::ClickToDrawShape};
    if (!tool.InProgress()) {
        if (tool.hover) return {ToolCursor::StartLineOnShape, Str::ClickToStartLine};
        return tool.placeShapes ? Hint{ToolCursor::PlaceShape, Str::ClickToDrawShape}
                                : Hint{ToolCursor::DrawLine, Str::ClickToStartLine};
    }
    if (!tool.hover) return {ToolCursor::DrawLine, tool.placeShapes ? Str::ClickToDrawShape : Str::ClickToEndLine};
    if (tool.hover != tool.startObject) return {ToolCursor::EndLineOnShape, Str::ClickToEndLine};
    return {ToolCursor::DrawLine, mouse.buttonHeld ? Str::ReleaseForDefaultRoute : Str::ClickToCancelLine};
}

Hint ToolHint(MouseGesture& mouse) {
    LineToolState& tool = mouse.lineTool;
    // Indexed by the distance from ManualTool::Rectangle, so the order must match the enum. None
    // has no entry and is dealt with before the lookup.
    constexpr ToolCursor kManualCursors[] = {ToolCursor::Rectangle, ToolCursor::RoundedRectangle,
                                             ToolCursor::Ellipse,   ToolCursor::StraightLine,
                                             ToolCursor::Polyline,  ToolCursor::Curve,
                                             ToolCursor::Freehand};
    if (gToolChoice.manual == ManualTool::None) return PaletteToolHint(mouse);
    const ToolCursor cursor = kManualCursors[int(gToolChoice.manual) - int(ManualTool::Rectangle)];
    if (gToolChoice.IsManualShapeTool()) return {cursor, Str::ClickToDrawShape};
    return {tool.InProgress() ? ToolCursor::DrawLine : cursor, Str::ClickToDrawManualLine};
}

} // namespace

void UpdateLineToolState(HWND view, WPARAM keys, POINT point) {
    LineToolState& tool = GestureOf(view).lineTool;
    const Chart* chart = GetWindowChart(view);
    if (!chart || gToolChoice.mode != ToolMode::Draw) {
        tool.placeShapes = true;
        tool.drawConnectors = tool.manualLine = tool.cycleShapes = false;
        tool.pickedKind = Route::None;
        return;
    }
    MouseGesture& mouse = GestureOf(view);
    const Modifiers held = ChooseMode(mouse, chart->settings, keys);
    FindHoverShape(mouse, *chart, point);
    ChartObject* toCycle = FindShapeToCycle(*chart, view, point);
    // The permission becomes a fact: from here on the flag means that a click would change this
    // very shape.
    tool.cycleShapes = toCycle != nullptr;
    if (toCycle) {
        tool.hover = toCycle;
        // With connectors off, PickRouteKind answers None, so the click cannot start a line.
        tool.placeShapes = tool.drawConnectors = false;
    }
    tool.pickedKind = PickRouteKind(tool, chart->settings);
    ChooseChaining(tool, chart->settings, held);

    const Hint hint = ToolHint(mouse);
    gToolChoice.cursor = hint.cursor;
    ShowStatusPrompt(hint.prompt);
}

} // namespace luma
