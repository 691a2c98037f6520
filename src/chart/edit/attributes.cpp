// The commands that change the colours, borders, fills, line ends and effects of the selection and the defaults.
#include "chart/edit/attributes.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/placement/stacking.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "files/palettes/palette_shapes.h"
#include "layout/connectors/line_chains.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "shell/util/mdi_manager.h"
#include "text/format/text_toolbar.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_edit.h"

#include <functional>

using namespace platform;

namespace luma {
namespace {

/// By the pickers' index, which starts at 1 for a hairline.
constexpr std::array kLineWidths{0, 0, 5, 9, 13, 18};
// The distance between two runs of effect codes. Adding it turns an extrusion into the shadow of
// the same direction, which needs both runs to list the directions in the same order.
constexpr int kExtrusionToShadow = int(EffectCode::ShadowLowerRight) - int(EffectCode::ExtrudeLowerRight);

/// Which of a chart's two sets of line defaults a command writes: those of the kinds of line that it met.
struct LineDefaults {
    // Stands for lineStroke, lineEffect and the other plain line fields of ChartSettings.
    bool connectors = false;
    // Stands for the fields of ChartSettings whose names begin with toolLine.
    bool toolLines = false;

    // Free lines and dividers count as tool lines, but a grouped divider counts as a connector.
    // Over several calls both flags can become true, and then both sets are written.
    void Count(const ChartObject& line) {
        (IsDividerOrFreeLine(line) && !IsGroupedDivider(line) ? toolLines : connectors) = true;
    }
    /// With no line met, the set of the tool in hand.
    LineDefaults OrCurrentTool() const {
        if (connectors || toolLines) return *this;
        // Exactly one flag is set here, so a command with no line selected changes the defaults of
        // one set.
        return {gToolChoice.manual == ManualTool::None, gToolChoice.manual != ManualTool::None};
    }
};

/// Changes every line that is joined to a selected one.
LineDefaults ChangeSelectedChains(const Chart& chart, const std::function<void(ChartObject&)>& change) {
    const HWND view = GetChartWindow(chart);
    LineDefaults met;
    for (ChartObject* line : SelectedOfKind(chart, KindFilter::Line)) {
        // Only the selected line is counted, not the parts joined to it, which can be of the other
        // kind.
        met.Count(*line);
        // Two selected lines of one chain lead here to the same parts twice, so a change must set
        // values and not add to them.
        ForEachLinePart(*line, [&](ChartObject& part) {
            // The bounds are invalidated before and after the change, because a new width or line
            // end can move them and the old picture has to go as well.
            InvalidateChartRect(view, part.rcBounds);
            change(part);
            UpdateLineBounds(part);
            InvalidateChartRect(view, part.rcBounds);
            return true;
        });
    }
    return met;
}

// Applies the change to each selected object of the kind and repaints it. It records no undo step,
// which is left to the callers.
void ChangeSelectedShapes(const Chart& chart, KindFilter kind, const std::function<void(ChartObject&)>& change) {
    const HWND view = GetChartWindow(chart);
    for (ChartObject* shape : SelectedOfKind(chart, kind)) {
        const int oldDepth = shape->shape.style.nEffectDepth;
        change(*shape);
        // The larger depth is used so that a shrinking effect is erased too: going from 20 to 5
        // repaints 20 units around the shape.
        const int depth = std::max(oldDepth, shape->shape.style.nEffectDepth);
        InvalidateChartRect(view, Inflated(shape->rcBounds, depth, depth));
    }
}

/// What has no body to extrude gets the matching shadow instead, and no plaque.
Effect Flattened(Effect effect) {
    if (effect.IsExtrusion()) effect.code = EffectCode(int(effect.code) + kExtrusionToShadow);
    if (effect.IsPlaque()) effect.code = EffectCode::None;
    return effect;
}

// ---- Colours

ColorKinds TargetForSelection(const Chart& chart) {
    // Each test is for equality, so a target is chosen only when the selection is of that one
    // kind. A mix of shapes and text gives no target.
    const Flags<SelectedKind> kinds = GetSelectionKinds(chart);
    if (kinds == SelectedKind::DefinedShape) return ColorKind::Fill1;
    if (kinds == SelectedKind::TextObject) return ColorKind::Text;
    return kinds == SelectedKind::Line ? ColorKinds{ColorKind::Border, ColorKind::Line} : ColorKinds{};
}

void SetFirstFill(Chart& chart, ChartObject& object, COLORREF color) {
    ShapeStyle& style = object.shape.style;
    style.fill1 = chart.settings.shapeDefaults.fill1 = color;
    const bool hasText = object.lpEditor && !object.lpEditor->cells.IsEmpty();
    // A hollow shape would not show its new fill, so it becomes solid, unless it holds text, in
    // which case it stays hollow.
    if (style.pattern == FillPattern::Hollow && !hasText) style.pattern = FillPattern::Solid;
    // Runs once both the colour and the pattern are final, since the text is recoloured to go with
    // them.
    AutoRecolorShapeText(object);
    SetShapeDefStyle(chart, object.shape.key, {.fill1Color = color, .fillPattern = style.pattern});
}

void ColorShape(Chart& chart, ChartObject& object, ColorKinds target, COLORREF color) {
    Shape& shape = object.shape;
    if (object.IsTextObject()) gTextObjectFill = color;
    // For a definition with swapped fills the two targets trade places: Fill1 then writes fill2,
    // and Fill2 goes through SetFirstFill with its handling of hollow shapes and text.
    const bool swapped = GetShapeDefFillOrder(chart, shape.key);
    if (target.Has(swapped ? ColorKind::Fill2 : ColorKind::Fill1)) SetFirstFill(chart, object, color);
    if (target.Has(swapped ? ColorKind::Fill1 : ColorKind::Fill2)) {
        shape.style.fill2 = chart.settings.shapeDefaults.fill2 = color;
        SetShapeDefStyle(chart, shape.key, {.fill2Color = color});
    }
    if (target.Has(ColorKind::Border)) {
        shape.style.border.color = chart.settings.shapeDefaults.border.color = color;
        SetShapeDefStyle(chart, shape.key, {.lineColor = color});
    }
    if (target.Has(ColorKind::Fourth)) {
        shape.style.fourthColor = chart.settings.shapeDefaults.fourthColor = color;
        SetShapeDefStyle(chart, shape.key, ShapeDefStyleChange{.fourthColor = color});
    }
}

// Colours band fills and line pens in separate passes, because stroke.color is the fill of a band
// line but the pen of any other line.
void ColorLines(Chart& chart, ColorKinds target, COLORREF color) {
    const bool bands = GetSelectionKinds(chart).Has(SelectedKind::BandLine);
    if (target.Has(ColorKind::Fill1) && bands) {
        ChangeSelectedChains(chart, [color](ChartObject& line) {
            // A chain can also hold parts that are no bands; their stroke colour is their pen and
            // stays as it is.
            if (line.IsBandLine()) line.line.stroke.color = color;
        });
        chart.settings.lineStroke.color = color;
    }
    if (!target.Has(ColorKind::Line)) return;
    ChangeSelectedChains(chart, [color](ChartObject& line) { SetLineDrawColor(line, color); });
    // The default colour of a band line is its fill, which its outline must not replace.
    LineDefaults met;
    for (const ChartObject* line : SelectedOfKind(chart, KindFilter::Line)) {
        if (!line->IsBandLine()) met.Count(*line);
    }
    // With band lines selected there is no falling back on the current tool. If they are the only
    // lines, the pass leaves both defaults alone.
    if (!bands) met = met.OrCurrentTool();
    if (met.connectors) chart.settings.lineStroke.color = color;
    if (met.toolLines) chart.settings.toolLineStroke.color = color;
}

// ---- Strokes

void SetStroke(Stroke& stroke, LineStyle style, int width) {
    stroke.style = style;
    stroke.width = width;
}

void StrokeShapes(Chart& chart, LineStyle style, int width) {
    // Recorded before the first change, so that undo brings back the old borders.
    RecordUndo(UndoAction::ShapeChanges);
    ChangeSelectedShapes(chart, KindFilter::Shape, [&](ChartObject& object) {
        SetStroke(object.shape.style.border, style, width);
        SetShapeDefStyle(chart, object.shape.key, {.lineStyle = style, .lineWidth = width});
    });
    SetStroke(chart.settings.shapeDefaults.border, style, width);
    // Without a border there is nothing left for a Border target to colour, so the target is
    // cleared and ApplyColorToSelection chooses anew next time.
    if (style == LineStyle::None && gColorTargetKind.Has(ColorKind::Border)) SetColorTarget({});
}

// Changes the lines but not the chart's defaults. It returns the kinds of line it met, and the
// callers decide which defaults follow.
LineDefaults StrokeLines(const Chart& chart, LineStyle style, int width) {
    RecordUndo(UndoAction::LineChanges);
    return ChangeSelectedChains(chart, [&](ChartObject& object) {
        Line& line = object.line;
        // A free curve cannot be drawn as a band and becomes solid, with the width that was asked
        // for.
        const bool cannotBeBand = style == LineStyle::Band && line.lineKind == Route::FreeCurve;
        SetStroke(line.stroke, cannotBeBand ? LineStyle::Solid : style, width);
        // Tested after SetStroke, so that a line which has just stopped being a band loses its
        // extrusion or plaque.
        if (!object.IsBandLine()) line.bEffect = Flattened(line.bEffect);
    });
}

// kKeepLineEnd in either argument leaves that field alone, so shape and size can be changed
// separately.
void SetLineEnd(BYTE& shapeField, BYTE& sizeField, BYTE shape, BYTE size) {
    if (shape != kKeepLineEnd) shapeField = shape;
    if (size != kKeepLineEnd) sizeField = size;
}

// ---- Effects

/// Where effects fall in one direction, neighbours must be painted in the order that lets them overlap.
void RestackForEffect(Chart& chart, ChartObject& shape) {
    // In these three kinds of chart the drawing order is left as it is.
    const TemplateKind kind = GetTemplateKind(chart);
    if (kind == TemplateKind::Target || kind == TemplateKind::Cascade || kind == TemplateKind::Venn) return;
    // A shape that overlaps a later one keeps its place in the order, unless it lies in the panel
    // layer.
    if (shape.wDrawOrderKey != kPanelLayer && OverlapsLaterShape(shape)) return;
    // Taken out first, so that the shape is not in the order twice when it is inserted again.
    RemoveFromDrawOrder(chart, shape);
    InsertByEffectOrder(GetChartWindow(chart), shape);
}

} // namespace

int LineWidthFromIndex(int index) {
    // Index 3 gives 9; an index outside the table, such as -1 or 6, gives the 0 of a hairline.
    return index >= 0 && index < int(kLineWidths.size()) ? kLineWidths[index] : 0;
}

LineStyle BorderStyleFromIndex(int index) {
    using enum LineStyle;
    constexpr std::array kStyles{None, Solid, Dash, Dot, DashDot, DashDotDot, Band};
    // Index 0 is no border and 6 a band, while anything outside the list falls back to a solid
    // line.
    return index >= 0 && index < int(kStyles.size()) ? kStyles[index] : Solid;
}

void ApplyColorToSelection(HWND view, std::optional<COLORREF> chosen) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // With nothing selected, Ctrl sends the colour to the selected grid cells, or to the page if
    // there are none.
    if (chart->selection.empty() && IsKeyDown(VK_CONTROL)) {
        return gGridSelection.IsEmpty() ? SetPageColorFromColorBar() : SetGridColorFromColorBar();
    }
    const COLORREF color = chosen ? *chosen : GetCurrentBarColor();
    // A target that is already set is kept, even if the selection is of another kind. The copy
    // below is taken after this call so that it sees the new target.
    if (!gColorTargetKind.Any()) SetColorTarget(TargetForSelection(*chart));
    const ColorKinds target = gColorTargetKind;

    // While text is being edited, a colour for the text belongs to that edit, so no step is
    // recorded here and no tool update is scheduled.
    const bool typing = target.Has(ColorKind::Text) && IsTextEditActive();
    if (!chart->selection.empty() && !typing) {
        RecordUndo(target.Has(ColorKind::Line) ? UndoAction::LineChanges : UndoAction::ShapeChanges);
    }
    ChangeSelectedShapes(*chart, KindFilter::Shape,
                         [&](ChartObject& shape) { ColorShape(*chart, shape, target, color); });
    ColorLines(*chart, target, color);
    if (target.Has(ColorKind::Text)) {
        chart->settings.tfDefault.color = color;
        // The control gets the colour first, because the call below names only the control that
        // changed and not the colour.
        SetTextColorControl(color);
        ApplyTextToolbarChange(gFrame.window, TextControl::Color);
    }
    if (!typing) ScheduleToolStateUpdate(view);
}

void ApplyLineWidthToSelection(Chart& chart, bool forLines, int widthIndex) {
    const int width = LineWidthFromIndex(widthIndex);
    if (!forLines) return StrokeShapes(chart, LineStyle::Solid, width);
    // With no line selected, the defaults of the tool in hand take the width. StrokeShapes writes
    // the shape defaults itself.
    const LineDefaults defaults = StrokeLines(chart, LineStyle::Solid, width).OrCurrentTool();
    if (defaults.connectors) SetStroke(chart.settings.lineStroke, LineStyle::Solid, width);
    if (defaults.toolLines) SetStroke(chart.settings.toolLineStroke, LineStyle::Solid, width);
}

void ApplyLineStyleToSelection(Chart& chart, int styleIndex, int widthIndex, bool forLines) {
    const LineStyle style = BorderStyleFromIndex(styleIndex);
    const int width = LineWidthFromIndex(widthIndex);
    if (!forLines) return StrokeShapes(chart, style, width);
    const LineDefaults met = StrokeLines(chart, style, width);
    if (met.OrCurrentTool().connectors) SetStroke(chart.settings.lineStroke, style, width);
    if (met.toolLines) SetStroke(chart.settings.toolLineStroke, style, width);
}

// Patterns below FirstPattern suit every defined shape. From there on, shapes with a sheen refuse
// them. Text objects and lines that are not defined shapes accept none.
bool AcceptsFillPattern(const Chart& chart, const ChartObject& shape, FillPattern pattern) {
    return shape.IsDefinedShape() &&
           (pattern < FillPattern::FirstPattern || !GetObjectShapeFlags(chart, shape).Has(ShapeFlag::Sheen));
}

void ApplyFillPatternToSelection(HWND view, FillPattern pattern) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    RecordUndo(UndoAction::ShapeChanges);
    for (ChartObject* object : chart->selection) {
        if (object->IsBandLine()) {
            object->line.bandPattern = pattern;
        } else if (AcceptsFillPattern(*chart, *object, pattern)) {
            object->shape.style.pattern = pattern;
            AutoRecolorShapeText(*object);
            SetShapeDefStyle(*chart, object->shape.key, {.fillPattern = pattern});
            // A hollow shape shows no first fill, so a target that includes it is cleared.
            if (pattern == FillPattern::Hollow && gColorTargetKind.Has(ColorKind::Fill1)) SetColorTarget({});
        } else {
            // Skips the lines below, so the default pattern changes only if at least one selected
            // object took the pattern.
            continue;
        }
        chart->settings.shapeDefaults.pattern = pattern;
        InvalidateChartRect(view, object->rcBounds);
    }
}

void ApplyLineEndsToSelection(HWND view, BYTE shape, BYTE size, bool atLastPoint) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    // Only the call for the first end records a step. A call for the last end adds to the step
    // before it, so a change of both ends has to begin with the first.
    if (!atLastPoint) RecordUndo(UndoAction::LineChanges);
    LineDefaults met;
    for (ChartObject* selected : SelectedOfKind(*chart, KindFilter::Line)) {
        met.Count(*selected);
        // In a chain of lines the end is carried by its outermost line. If that line is missing or
        // not selected, the selected line takes the end itself.
        ChartObject* carrier = (atLastPoint ? LastLineInChain : FirstLineInChain)(*selected);
        ChartObject& object = carrier && carrier->IsSelected() ? *carrier : *selected;
        LineEnd& end = atLastPoint ? object.line.lastEnd : object.line.firstEnd;
        InvalidateChartRect(view, object.rcBounds);
        // Turns the end on as well, so that a shape chosen for a hidden end becomes visible.
        object.line.endsShown.Set(atLastPoint ? LineEndFlag::AtLastPoint : LineEndFlag::AtFirstPoint);
        SetLineEnd(end.shape, end.size, shape, size);
        UpdateLineBounds(object);
        InvalidateChartRect(view, object.rcBounds);
    }
    ChartSettings& settings = chart->settings;
    LineEnd& end = atLastPoint ? settings.lastEnd : settings.firstEnd;
    BYTE& toolShape = atLastPoint ? settings.toolLineLastShape : settings.toolLineFirstShape;
    if (met.OrCurrentTool().connectors) SetLineEnd(end.shape, end.size, shape, size);
    // Tool lines have a single size for both ends, so setting the size of one end changes the
    // default of the other too.
    if (met.OrCurrentTool().toolLines) SetLineEnd(toolShape, settings.toolLineEndSize, shape, size);
}

void ApplyEffectToSelection(Chart& chart, Effect effect, bool includeLines) {
    RecordUndo(UndoAction::ShapeChanges);
    // Without includeLines the selected lines are still changed: they lose their effect and keep
    // only its shade.
    const Effect lineEffect = includeLines ? effect : Effect{EffectCode::None, effect.shade};
    const LineDefaults met = ChangeSelectedChains(
        chart, [&](ChartObject& line) { line.line.bEffect = line.IsBandLine() ? lineEffect : Flattened(lineEffect); });
    // There is no falling back on the current tool here, so with no line selected the line
    // defaults stay as they are.
    if (met.connectors) chart.settings.lineEffect = lineEffect;
    if (met.toolLines) chart.settings.toolLineEffect = lineEffect;

    ChangeSelectedShapes(chart, KindFilter::DefinedShape, [&](ChartObject& object) {
        const Effect own = GetObjectShapeFlags(chart, object).Has(ShapeFlag::No3D) ? Flattened(effect) : effect;
        // The default follows each shape in turn and ends with the effect of the last one,
        // flattened if that shape allows no 3D.
        object.shape.style.bEffect = chart.settings.shapeDefaults.bEffect = own;
        SetShapeDefStyle(chart, object.shape.key, {.effect = own});
        // Comes after the new effect is stored, as the place in the drawing order depends on it.
        RestackForEffect(chart, object);
    });
}

void ApplyEffectDepthToSelection(Chart& chart, int depth, bool includeLines) {
    ChangeSelectedShapes(chart, KindFilter::Shape, [&](ChartObject& object) {
        object.shape.style.nEffectDepth = chart.settings.shapeDefaults.nEffectDepth = depth;
        SetShapeDefStyle(chart, object.shape.key, {.effectDepth = depth});
    });
    // Unlike ApplyEffectToSelection, this leaves lines entirely alone when they are not included.
    if (!includeLines) return;
    const LineDefaults met =
        ChangeSelectedChains(chart, [depth](ChartObject& line) { line.line.nEffectDepth = depth; });
    if (met.connectors) chart.settings.lineEffectDepth = depth;
    if (met.toolLines) chart.settings.toolLineEffectDepth = depth;
}

void ApplyChartShapeDefaults(const Chart& chart, ChartObject& object, int styleIndex) {
    ShapeStyle& style = object.shape.style;
    // A text label ignores styleIndex and gets neither a fill nor a border.
    if (object.shape.bShapeClass == ShapeClass::TextLabel) {
        style.pattern = FillPattern::Hollow;
        style.fill1 = kBlack;
        style.border = {kWhite, LineStyle::None, 0};
    } else if (std::size_t(styleIndex) < ChartSettings::kDefaultStyleCount) {
        // The default style replaces everything but the second fill, which is saved here and put
        // back. A negative index becomes a huge unsigned number in the test above, so it changes
        // nothing, like an index past the end.
        const COLORREF fill2 = style.fill2;
        style = chart.settings.defaultStyles[styleIndex];
        style.fill2 = fill2;
    }
}

} // namespace luma
