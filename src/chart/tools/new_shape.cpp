// From a model to a shape of the chart.
#include "chart/tools/new_shape.h"

#include "chart/edit/attributes.h"
#include "chart/edit/delete.h"
#include "chart/edit/shape_edits.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/tool_choice.h"
#include "files/palettes/palette_shapes.h"
#include "layout/connectors/label_snap.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/metrics.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "strings/chart_placement.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_defaults.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

void BindToDividers(HWND view, ChartObject& model) {
    const std::optional<EnclosedArea> area = FindEnclosingDividers(view, model.shape.rcCells);
    if (!area) return;
    model.shape.rcCells = area->cells;
    model.shape.finePos = area->ids;
    model.bFlags.Clear(ObjectFlag::Floating);
    model.bFlags.Set(ObjectFlag::BoundedByDividers);
    model.wDrawOrderKey = kBoundedLayer;
}

/// Only a ring of a target and a layer of a pyramid may reach beyond the page.
void KeepOnPage(const Chart& chart, ChartObject& model) {
    if (FillsCells(model.shape.wSnapType) && !chart.descTemplate->IsLinear()) return;
    OffsetRect(model.rcBounds, std::max(-model.rcBounds.left, 0), std::max(-model.rcBounds.top, 0));
}

bool IsAcceptable(Chart& chart, const ChartObject& model, CreationOptions options) {
    const bool pyramidShape = GetObjectShapeFlags(chart, model).Has(ShapeFlag::Trapezoid);
    if (pyramidShape && !options.dropped && chart.descTemplate->bKind != TemplateKind::Pyramid) {
        ShowMessageById(GetChartWindow(chart), Str::PyramidShapesOnly);
        return false;
    }
    if (model.IsDefinedShape() && !IsRectLargeEnough(model.rcBounds)) return false;
    if (FindTopStackedShape(GetChartWindow(chart), model, model.shape.rcCells, false).IsFull()) {
        MessageBeep();
        return false;
    }
    // A bullet brings its text object along, which needs an id of its own.
    return CheckRoomForObjects(chart, GetObjectShapeFlags(chart, model).Has(ShapeFlag::Bullet) ? 2 : 1);
}

void FinishPaletteShape(Chart& chart, ChartObject& object, CreationOptions options) {
    TextLayoutWord layout = GetTextAlignSpec(chart.settings) | kShapeText;
    if (options.placeholder) layout.Set(TextLayout::EnterEndsEdit);
    if (GetObjectShapeFlags(chart, object).Has(ShapeFlag::FormText) &&
        !object.bFlags.Has(ObjectFlag::BoundedByDividers))
        layout.Set({TextLayout::AutoWidth, TextLayout::EnterEndsEdit});
    CreateShapeText(chart, object, layout);

    const SIZE size = object.rcBounds.Size();
    if (!options.sized && size != GetPaletteShapeSize(chart, object.shape.key))
        StoreShapeDefSize(chart, object.shape.key, size);
}

/// The text's first line is to lie level with the click, or on the connector that was clicked.
void FinishTextBox(Chart& chart, ChartObject& object) {
    const HWND view = GetChartWindow(chart);
    object.shape.bShapeClass = ShapeClass::TextLabel;
    ApplyChartShapeDefaults(chart, object, 0);
    const bool onLine = SnapRectToNearestLine(chart, object, object.rcBounds) != nullptr;
    if (!onLine) OffsetRect(object.rcBounds, 0, -HalfDefaultLineHeight(chart));
    if (onLine || chart.descTemplate->IsPyramid()) object.shape.wSnapType.SetAllSides(SideMode::Floating);
    if (!object.shape.wSnapType.IsFloating()) RespanShape(view, object);
    PlaceShapeInCell(view, object);

    const TextLayoutWord alignment = onLine ? TextLayoutWord{TextLayout::Center, TextLayout::Middle}
                                            : TextLayoutWord{TextLayout::Left, TextLayout::Top};
    CreateShapeText(chart, object, kGrowingText | alignment);
    SetToolbarAlignment(AlignmentToIndex(alignment));
}

ChartObject& AddCopyOfModel(Chart& chart, const ChartObject& model, CreationOptions options) {
    ChartObject& object = AllocChartObject(chart);
    object.Fields() = model.Fields();
    object.idStart = object.idEnd = kNoObject;
    object.shape.showNumber = chart.settings.fShowShapeNumbers;
    object.shape.szShapeNumber = chart.szNextShapeNumber;
    IncrementNumberInText(chart.szNextShapeNumber);
    if (object.IsTextObject())
        FinishTextBox(chart, object);
    else
        FinishPaletteShape(chart, object, options);
    AddChartObject(chart, object);
    return object;
}

} // namespace

bool IsRectLargeEnough(const RECT& rect) {
    return rect.Width() >= kMinShapeSize && rect.Height() >= kMinShapeSize;
}

bool LoadPaletteModel(Chart& chart, ChartObject& model, int internalIndex) {
    const std::optional<ShapeKey> key = AddCurrentShapeToChart(chart, internalIndex);
    if (!key) return false;
    model.Fields() = {};
    model.bFlags = ObjectFlag::Floating;
    model.idStart = model.idEnd = kNoObject;
    model.shape.key = *key;
    model.shape.rcCells = {0, 0, 1, 1};
    model.shape.style = GetShapeDefStyle(chart, *key, true).value_or(chart.settings.shapeDefaults);
    const bool panel = GetObjectShapeFlags(chart, model).Has({ShapeFlag::BackgroundPanel, ShapeFlag::BackgroundFrame});
    model.wDrawOrderKey = panel ? kPanelLayer : kShapeLayer;
    const SIZE defaultSize{chart.settings.nDefShapeCx, chart.settings.nDefShapeCy};
    model.rcBounds = RectAt({}, GetPaletteShapeSize(chart, *key).value_or(defaultSize));

    GetShapeSnapType(chart, *key, model.shape.wSnapType);
    if (!SnapsToPlaceholders(chart)) DeriveSnapType(chart, model);
    return true;
}

void CentreModelOn(ChartObject& model, POINT centre) {
    model.rcBounds = Moved(model.rcBounds, centre - RectCenter(model.rcBounds));
}

void SnapModelToGrid(Chart& chart, ChartObject& model, POINT point) {
    const HWND view = GetChartWindow(chart);
    const SnapType snap = model.shape.wSnapType;
    const ShapeFlags flags = GetObjectShapeFlags(chart, model);
    const bool needsCell = SnapsToPlaceholders(chart) && !flags.Has(ShapeFlag::Bullet);
    if (needsCell && !FindCellAtPoint(view, point).TakesShapes()) model.shape.wSnapType.SetAllSides(SideMode::Floating);

    if (UsesFinePlacement(snap)) {
        POINT anchor = GetSnapAnchorPoint(view, model, snap);
        if (snap.top == SideMode::CentreOnGrid) anchor.y = point.y;
        AssignCellAtPoint(view, anchor, model);
    } else {
        AssignCellAtPoint(view, point, model);
    }
    if (flags.Has(ShapeFlag::FormText) && FillsCells(model.shape.wSnapType)) BindToDividers(view, model);
    model.shape.bDepth = FindTopStackedShape(view, model, model.shape.rcCells, false).depth;
    model.bFlags.Set(ObjectFlag::Unsnapped, model.shape.wSnapType != snap);
    model.rcBounds = Moved(model.rcBounds, StackShift(model.shape.bDepth));
    PlaceShapeInCell(view, model);
    KeepOnPage(chart, model);
}

ChartObject* CreateShapeFromTemplate(Chart& chart, const ChartObject& model, CreationOptions options) {
    const HWND view = GetChartWindow(chart);
    MouseGesture* mouse = FindGesture(chart);
    if (mouse) mouse->lineTool.startObject = nullptr;
    if (!chart.descTemplate || !IsAcceptable(chart, model, options)) return nullptr;

    RecordUndo(UndoAction::ShapeDraw);
    SuspendSelectionHandles();
    ClearGridSelection(view);
    ChartObject& object = AddCopyOfModel(chart, model, options);
    if (!AssignDrawingLayer(view, object, true)) {
        DestroyChartObject(chart, object);
        return nullptr;
    }
    if (mouse) mouse->lineTool.startObject = &object;
    gLastCreatedObject = &object;
    InvalidateChartRect(view, object.rcBounds);
    AddToSelection(chart, object, true);
    ShowShapeCells(view, object);
    UpdateUsedExtent(chart, &object);
    UpdateToolCursor(view);

    if (GetObjectShapeFlags(chart, object).Has(ShapeFlag::Bullet)) {
        AddTextBesideShape(view, object);
    } else if (gToolChoice.mode == ToolMode::Text && !options.dropped) {
        LoadTextToolbarFromDefaults(true);
        object.bLock.Set(LockFlag::AwaitingText);
        BeginTextEdit(gFrame.window, view, {});
    }
    return &object;
}

} // namespace luma
