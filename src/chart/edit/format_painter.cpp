// The format painter: picks the look of one object and gives it to others, click by click.
#include "chart/edit/format_painter.h"

#include "chart/edit/attributes.h"
#include "chart/edit/undo.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/select/hit_test.h"
#include "chart/select/selection.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "files/palettes/palette_shapes.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/rect.h"
#include "platform/windows/dialog.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/window_utils.h"
#include "strings/chart_edit.h"
#include "text/format/text_toolbar.h"

using namespace platform;

namespace luma {
namespace {

// Keeps a copy of one object's look in gPicked and writes it to other objects. StartFormatPainter
// picks from the single selected object, makes that look the active chart's default and switches
// painting on; FormatPainterMouse then paints one object per click until a right click, or a click
// on anything of another kind, ends the run. Shape and line looks are stored side by side but
// share one effect, that of the latest pick. The looks outlive the run, and ApplyFormatToSelection
// works from them without the painting mode, until ResetFormatPainter clears them.
struct LineLook {
    Stroke stroke;
    LineEnd firstEnd;
    LineEnd lastEnd;
    COLORREF bandOutline;
    FillPattern bandPattern;
};

/// A pick replaces the look of its own kind and the effect, which both kinds share.
struct PickedFormat {
    ObjectKind kind = ObjectKind::Shape;
    ObjectRef object;
    std::optional<ShapeStyle> shape;
    std::optional<LineLook> line;
    Effect effect;
    int effectDepth = 0;
};

// The object in here only steers the cursor; painting reads the copied looks, so later changes to
// the source do not reach them.
PickedFormat gPicked;
bool gPainting = false;
/// Whether this run of painting has its undo step yet.
bool gPaintingRecorded = false;
// Valid while painting is on: the cursor to return to when it ends.
ToolCursor gCursorBeforePainting = ToolCursor::Arrow;

// Needs a picked shape look, which the callers check. The effect comes from the latest pick: after
// a shape with depth 4 and then a line with depth 8, shapes are painted with depth 8.
ShapeStyle PickedShapeStyle() {
    ShapeStyle style = *gPicked.shape;
    style.bEffect = gPicked.effect;
    style.nEffectDepth = gPicked.effectDepth;
    return style;
}

void PaintShape(Chart& chart, ChartObject& object) {
    // A copy, not a reference, because the next statement overwrites the style from which refused
    // parts are put back.
    const ShapeStyle old = object.shape.style;
    ShapeStyle& style = object.shape.style = PickedShapeStyle();
    if (!AcceptsFillPattern(chart, object, style.pattern)) style.pattern = old.pattern;
    // Such a shape takes a shadow but no other effect. It then keeps its own effect, together with
    // the depth and the fourth colour.
    if (GetObjectShapeFlags(chart, object).Has(ShapeFlag::No3D) && !style.bEffect.IsShadow()) {
        style.bEffect = old.bEffect;
        style.nEffectDepth = old.nEffectDepth;
        style.fourthColor = old.fourthColor;
    }
    AutoRecolorShapeText(object);
    // Passed on after the corrections above, so the definition gets the style the shape really
    // ended up with.
    if (gLastCreatedObject == &object) SetShapeDefStyle(chart, object.shape.key, style);
}

void PaintLine(ChartObject& object) {
    Line& line = object.line;
    const LineLook& look = *gPicked.line;
    line.stroke = look.stroke;
    line.firstEnd = look.firstEnd;
    line.lastEnd = look.lastEnd;
    line.bEffect = gPicked.effect;
    line.nEffectDepth = gPicked.effectDepth;
    if (object.IsBandLine()) {
        line.bandOutline = look.bandOutline;
        line.bandPattern = look.bandPattern;
    }
    // Worked out after the new stroke, ends and effect are in place; ApplyFormatToObject repaints
    // by these bounds next.
    UpdateLineBounds(object);
}

void SetToolLineDefaults(ChartSettings& settings, const LineLook& look) {
    settings.toolLineStroke = look.stroke;
    settings.toolLineFirstShape = look.firstEnd.shape;
    settings.toolLineLastShape = look.lastEnd.shape;
    // There is one size for both ends, and the last end supplies it: with sizes 1 and 3, new lines
    // get 3.
    settings.toolLineEndSize = look.lastEnd.size;
    settings.toolLineEffect = gPicked.effect;
    settings.toolLineEffectDepth = gPicked.effectDepth;
}

void SetConnectorDefaults(ChartSettings& settings, const LineLook& look) {
    settings.lineStroke = look.stroke;
    settings.firstEnd = look.firstEnd;
    settings.lastEnd = look.lastEnd;
    // Connectors have no default effect of their own here, so picking one also changes the default
    // effect of shapes.
    settings.shapeDefaults.bEffect = gPicked.effect;
    settings.shapeDefaults.nEffectDepth = gPicked.effectDepth;
}

void ShowPaintingInColorsWindow() {
    constexpr struct {
        int control;
        int mode;
    } kModes[] = {{200, 1}, {202, 1}, {205, 2}};
    for (const auto [control, mode] : kModes) SetColorBarMode(GetDlgItem(gColorsDlg, control), mode);
}

} // namespace

void StartFormatPainter(const Chart& chart) {
    const SelectionList& selection = chart.selection;
    if (selection.size() != 1) {
        // Painting has not begun, so the button has to be released here.
        gMainToolBar.CheckBarButton(Cmd::FormatPainter, false);
        AppMessageBox(gFrame.window, Str::PainterNeedsOneObject, MB_ICONINFORMATION);
        return;
    }
    // Must come first, since the defaults are taken from gPicked and not from the object.
    PickFormat(*selection.front());
    SetDefaultsFromPickedFormat(IsFreeLine(*selection.front()));
    SetFormatPainterMode(true);
}

bool IsFormatPainterOn() {
    return gPainting;
}

void SetFormatPainterMode(bool painting) {
    // Cleared even when the mode stays the same, so that starting again during a run opens a new
    // undo step.
    gPaintingRecorded = false;
    // Without this return, a second start would save the painter's own cursor as the one to go
    // back to.
    if (std::exchange(gPainting, painting) == painting) return;
    if (painting) {
        gCursorBeforePainting = gToolChoice.cursor;
        ShowPaintingInColorsWindow();
    }
    ShowToolCursor(painting ? ToolCursor::PainterIdle : gCursorBeforePainting);
    UpdateToolbarStates();
}

void ResetFormatPainter() {
    SetFormatPainterMode(false);
    // The kind and the effect stay, but without a look nothing is painted from them.
    gPicked.shape.reset();
    gPicked.line.reset();
}

void FormatPainterMouse(HWND view, UINT message, POINT point) {
    if (message == WM_RBUTTONDOWN) return SetFormatPainterMode(false);
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) return;
    ChartObject* object = HitTestFrontmost(view, point);
    // Stricter than ApplyFormatToObject: after a line is picked, a click on a shape ends the run
    // even if an older shape look is still held.
    const bool usable = object && object->bKind == gPicked.kind;
    if (message == WM_LBUTTONDOWN) {
        if (!usable) return SetFormatPainterMode(false);
        // Recorded at the first object painted: the whole run is one undo step, and a run that
        // paints nothing leaves none.
        if (!std::exchange(gPaintingRecorded, true)) RecordUndo(UndoAction::FormatPainting);
        ApplyFormatToObject(*GetWindowChart(view), *object);
    } else if (!usable || object != gPicked.object) {
        // Over the picked object itself the cursor stays as it was, since painting it with its own
        // look would be pointless to offer.
        ShowToolCursor(usable ? ToolCursor::PainterOverObject : ToolCursor::PainterIdle);
    }
    ShowStatusPrompt(gToolChoice.cursor == ToolCursor::PainterOverObject ? Str::PainterApplyPrompt
                                                                         : Str::PainterCancelPrompt);
}

void PickFormat(ChartObject& object) {
    gPicked.kind = object.bKind;
    gPicked.object = &object;
    if (object.IsShape()) {
        gPicked.shape = object.shape.style;
        gPicked.effect = object.shape.style.bEffect;
        gPicked.effectDepth = object.shape.style.nEffectDepth;
    } else if (object.IsLine()) {
        const Line& line = object.line;
        // The values follow the order of the fields in LineLook.
        gPicked.line = {line.stroke, line.firstEnd, line.lastEnd, line.bandOutline, line.bandPattern};
        gPicked.effect = line.bEffect;
        gPicked.effectDepth = line.nEffectDepth;
    }
}

void SetDefaultsFromPickedFormat(bool freeLine) {
    if (!alpchartActive) return;
    ChartSettings& settings = alpchartActive->settings;
    if (gPicked.kind == ObjectKind::Shape && gPicked.shape) {
        settings.shapeDefaults = PickedShapeStyle();
    } else if (gPicked.line) {
        (gPicked.kind == ObjectKind::Line && !freeLine ? SetConnectorDefaults : SetToolLineDefaults)(settings,
                                                                                                     *gPicked.line);
    }
}

void ApplyFormatToObject(Chart& chart, ChartObject& object) {
    // Painting any other object ends the special role of the last created one, so that PaintShape
    // updates a shape definition only while that object is the one being painted.
    if (gLastCreatedObject != &object) gLastCreatedObject = nullptr;
    const auto invalidate = [&] {
        // Read anew at each call. The first call covers the old bounds and depth, the second the
        // new ones; with depth 8, bounds from 100 to 200 are repainted from 92 to 208.
        const int depth = object.IsLine() ? object.line.nEffectDepth : object.shape.style.nEffectDepth;
        InvalidateChartRect(GetChartWindow(chart), Inflated(object.rcBounds, depth, depth));
    };
    invalidate();
    // Goes by the looks held, not by the kind picked last: after a shape and then a line, a mixed
    // selection is painted with both.
    if (object.IsShape() && gPicked.shape) PaintShape(chart, object);
    if (object.IsLine() && gPicked.line) PaintLine(object);
    invalidate();
    chart.fModified = true;
}

void ApplyFormatToSelection(Chart& chart) {
    // No undo step is recorded here, unlike in FormatPainterMouse.
    for (ChartObject* object : chart.selection) ApplyFormatToObject(chart, *object);
    UpdateChartPanes(GetChartWindow(chart));
}

} // namespace luma
