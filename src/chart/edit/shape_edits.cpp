// Cycling a shape through the palette, and the texts that new shapes get.
#include "chart/edit/shape_edits.h"

#include "chart/edit/attributes.h"
#include "chart/edit/recompute.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/mouse_state.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "files/palettes/palette_shapes.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/printer.h"
#include "text/format/text_toolbar.h"
#include "text/model/font_table.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_area.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

/// Makes the selected palette item after the shape's own the current one, and returns its key in the chart.
std::optional<ShapeKey> TakeNextPaletteShape(Chart& chart, const ShapeKey& key) {
    // Gives nothing when the chart has no palette, when no next item is found, or when the next
    // item is the shape's own. The palette selection then stays where it was.
    const HWND palette = GetChartPalette(chart);
    const std::optional<int> next = palette ? GetNextSelectedIconValue(palette, key.id) : std::nullopt;
    if (!next || *next == key.id) return std::nullopt;
    // The selection has to move first, because the call below takes no key and adds whatever shape
    // is current.
    SetIconGridSelectionIndex(palette, FindIconGridValue(palette, *next));
    return AddCurrentShapeToChart(chart);
}

// Swaps the definition but keeps the shape's centre. The style comes first, so that the text is
// recoloured against the new fill; a key without a style leaves the old one in place.
void TakeDefinition(Chart& chart, ChartObject& object, const ShapeKey& key) {
    Shape& shape = object.shape;
    shape.key = key;
    shape.style = GetShapeDefStyle(chart, key, true).value_or(shape.style);
    AutoRecolorShapeText(object);

    const SnapType oldSnap = shape.wSnapType;
    // A floating shape stays floating whatever the new definition says. Cells are worked out again
    // only if the snapping really changed and has a positioned side.
    if (!oldSnap.IsFloating()) GetShapeSnapType(chart, key, shape.wSnapType);
    if (shape.wSnapType != oldSnap && HasPositionedSide(shape.wSnapType)) RespanShape(GetChartWindow(chart), object);
    const SIZE size = GetPaletteShapeSize(chart, key).value_or(object.rcBounds.Size());
    // With its centre at (500, 400) and a new size of 200 by 100, the shape gets its top left
    // corner at (400, 350). A key without a palette size keeps the present size.
    object.rcBounds = RectAt(RectCenter(object.rcBounds) - POINT{size.cx / 2, size.cy / 2}, size);
    PlaceShapeInCell(GetChartWindow(chart), object);
}

/// An empty text object whose first line will start just right of the shape, level with its middle.
void PlaceTextBeside(Chart& chart, const ChartObject& shape, ChartObject& text) {
    using enum SideMode;
    constexpr int kGap = 32;
    constexpr int kEditBorderPixels = 2;
    const SnapType snap = shape.shape.wSnapType;
    const POINT start{shape.rcBounds.right + kGap, RectCenter(shape.rcBounds).y};
    // Beside a snapped shape the text is held at its left and its vertical centre, while its right
    // side floats so that the width can grow.
    text.shape.wSnapType =
        snap.IsFloating() ? snap : SnapType{Position, CentreAtPosition, Floating, CentreAtPosition, snap.snapClass};
    text.rcBounds = RectAt(start, {});
    // The cell is found from the start point itself, before the box is shifted by the border and
    // half a line.
    AssignCellAtPoint(GetChartWindow(chart), start, text);
    // Turns the two border pixels into chart units: at 1500 units per 100 pixels they make 30. The
    // box starts that much further left, so that the text and not its border begins at the gap.
    const int border = MulDiv(kEditBorderPixels, gUnitsPer100Pixels, 100);
    text.rcBounds = RectAt(start - POINT{border, HalfDefaultLineHeight(chart)}, {});
}

} // namespace

// The fill and bounds of the shape must be set before this call, since the text rectangle and the
// text colour are derived from them.
void CreateShapeText(Chart& chart, ChartObject& shape, TextLayoutWord layout) {
    const RECT rect = shape.shape.rcText = GetObjectTextRect(chart, shape);
    shape.shape.autoTextColor = AutoTextColor::BlackOrWhite;
    shape.lpEditor = CreateRichTextEditor(layout, &gCurrentPrinter.ic, &chart.lpFontTable, rect.Width(), rect.Height(),
                                          chart.settings.tfDefault);
    // A copy of the chart's default format, so the colour picked for this fill reaches only the
    // text typed here.
    TextFormat format = chart.settings.tfDefault;
    format.color = PickTextColorForFill(shape);
    shape.lpEditor->insertionStyle = AddRichTextStyle(*shape.lpEditor, format);
}

// Zero when there is no font table or the font has no metrics; a text placed with it then has its
// top at the given height. A height of 200 with 10 of external leading gives 105.
int HalfDefaultLineHeight(Chart& chart) {
    if (!chart.lpFontTable) return 0;
    const int entry = FindOrAddFontEntry(*chart.lpFontTable, gCurrentPrinter.ic, chart.settings.tfDefault);
    const TEXTMETRIC metrics = GetFontEntryMetrics(*chart.lpFontTable, entry).value_or(TEXTMETRIC{});
    return (metrics.tmHeight + metrics.tmExternalLeading) / 2;
}

void CycleShape(HWND view, ChartObject& shape) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart) return;
    GestureOf(view).hitObject = &shape; // It need not be selected, and this is the shape that undo saves.
    RecordUndo(UndoAction::CycleShape);
    const std::optional<ShapeKey> key = TakeNextPaletteShape(*chart, shape.shape.key);
    if (!key) return;

    SuspendSelectionHandles();
    // Marks the old area for redrawing; the second call does so for the new one, as the size may
    // differ.
    InvalidateChartRect(view, shape.rcBounds);
    TakeDefinition(*chart, shape, *key);
    InvalidateChartRect(view, shape.rcBounds);
    AddToSelection(*chart, shape, true);
    ShowShapeCells(view, shape);
    // Comes last because connectors are routed to the shape's new bounds.
    RecomputeAllLines(view);
}

// False when the chart has no room or the text gets no drawing layer. The shape's links are set
// only after both checks, so a failure leaves it unchanged.
bool AddTextBesideShape(HWND view, ChartObject& shape) {
    Chart* chart = GetTemplatedChart(view);
    if (!chart || !HasRoomForObjects(*chart)) return false;

    ChartObject& text = AllocChartObject(*chart);
    text.bFlags = ObjectFlag::Floating;
    text.bLock = LockFlag::AwaitingText;
    text.shape.bShapeClass = ShapeClass::TextLabel;
    ApplyChartShapeDefaults(*chart, text, 0);
    // Has to precede CreateShapeText, which picks the text colour from the fill.
    text.shape.style.fill1 = gTextObjectFill;
    PlaceTextBeside(*chart, shape, text);
    CreateShapeText(*chart, text, kGrowingText | TextLayout::Left | TextLayout::Top);
    // Replaces the rectangle that CreateShapeText stored: the empty text starts with its text area
    // equal to its bounds.
    text.shape.rcText = text.rcBounds;

    AddChartObject(*chart, text);
    if (!AssignDrawingLayer(view, text, true)) {
        DestroyChartObject(*chart, text);
        return false;
    }
    // Each object names the other at both ends, which ties the text to the shape in both
    // directions.
    shape.idStart = shape.idEnd = text.nId;
    text.idStart = text.idEnd = shape.nId;
    SuspendSelectionHandles();
    AddToSelection(*chart, text, true);
    InvalidateChartRect(view, text.rcBounds);
    UpdateUsedExtent(*chart, &text);
    // Editing starts once the text is in the chart, linked and selected.
    BeginTextEdit(gFrame.window, GetChartWindow(*chart), {});
    return true;
}

} // namespace luma
