// Placing a new shape with the mouse: the press shows its outline, a drag moves or sizes it, the release creates it.
#include "chart/tools/place_shape.h"

#include "chart/edit/shape_edits.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/grid_snap.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/internal_palette.h"
#include "chart/placement/resnap.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/move_tool.h"
#include "chart/tools/new_shape.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/input.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

using enum SideMode;

/// The pointer may stray this far from the press before the click becomes a drag.
constexpr int kClickSlack = 26;
// A release counts as a drag only when its outline covers at least this area, so 20 by 20 passes
// while 19 by 20, which makes 380, is still a click.
constexpr int kMinSizedArea = 400;

/// Entries of the internal palette.
enum TextShapeEntry { kCurrentShape = 0, kHeadingText = 4, kFormText = 5, kPyramidText = 6, kLabelText = 7 };

/// The text shape that the text tool puts into a cell, where the template has one.
std::optional<TextShapeEntry> PlaceholderShapeFor(const Chart& chart, const CellHit& hit) {
    // Without a result the text tool falls back to free text at the pointer, which is what happens
    // on a fine grid and over a cell that takes no shapes.
    if (chart.settings.HasFineGrid() || !hit.TakesShapes()) return std::nullopt;
    const TemplateKind kind = chart.descTemplate->bKind;
    const std::optional<ShapeDef> current = CopyTemplateShapeDef(chart);
    // With no current palette shape the flags are empty, so the tests below fall through to the
    // template's own entry.
    const ShapeFlags flags = current ? current->flags : ShapeFlags{};
    const auto unlessCurrent = [&](TextShapeEntry entry) {
        return flags.Has({ShapeFlag::TextShape, ShapeFlag::FormText}) ? kCurrentShape : entry;
    };
    if (kind == TemplateKind::Pyramid) return flags.Has(ShapeFlag::Trapezoid) ? kCurrentShape : kPyramidText;
    if (kind == TemplateKind::DrawForm) return unlessCurrent(kFormText);
    // A Comparison chart offers a placeholder in every cell that takes shapes, the remaining kinds
    // only in a heading cell. A heading of a Bar chart therefore gives kLabelText, and a cell in
    // its body gives nothing.
    if (kind != TemplateKind::Comparison && !hit.status.Has(GridHit::Heading)) return std::nullopt;
    return unlessCurrent(kind == TemplateKind::Bar || kind == TemplateKind::Direction ? kLabelText : kHeadingText);
}

// The bottom side is not examined; a centred top with both horizontal sides at positions is
// enough.
bool IsTimeBar(SnapType snap) {
    return IsCentred(snap.top) && BothSidesAre(snap, Axis::X, Position);
}

/// Where a bar that ends at the model's left edge starts: at the end of the task before it.
int TimeBarStart(const Chart& chart, const ChartObject& model) {
    const Template& tmpl = *chart.descTemplate;
    // Row -1 loses to every bar found, so without an earlier task the new bar starts where the
    // heading columns end.
    std::pair<int, int> latest{-1, tmpl.X(tmpl.nHeadCols)}; // row, end
    for (const ChartObject* bar : ChartObjects(chart))
        if (bar->IsShape() && IsTimeBar(bar->shape.wSnapType) && bar->shape.rcCells.top < model.shape.rcCells.top &&
            bar->rcBounds.right < model.rcBounds.left)
            latest = std::max(latest, {bar->shape.rcCells.top, bar->rcBounds.right});
    // Pairs compare by row first and by end second. With bars ending at 900 in row 2 and at 700 in
    // row 3, a model in row 5 starts at 700, because the nearer row wins over the later end.
    return latest.second;
}

} // namespace

/// One gesture, from the press on. The ghost holds what a release without a drag creates.
class ShapePlacement {
public:
    // The press is copied while the gesture stays a reference, so Move can measure how far the
    // live pointer has strayed from it. The initializers read m_mouse, so it must stay declared
    // before m_press and m_paneToChart.
    ShapePlacement(HWND pane, POINT point)
        : m_pane(pane), m_view(GetPaneView(pane)), m_mouse(GestureOf(pane)), m_press(m_mouse.pointer),
          m_start(ClampPointToPage(point)), m_paneToChart(m_mouse.pointer.chartPoint - m_mouse.pointer.panePoint),
          m_sizing(gToolChoice.IsManualShapeTool()) {}

    /// False when there is nothing to place here.
    bool Press(Chart& chart) {
        SyncPaletteSelection(m_view);
        const CellHit hit = FindCellAtPoint(m_view, m_press.chartPoint);
        // Feedback and mouse state are touched only once the ghost is ready, so a refused press
        // shows no outline.
        if (!(m_textTool ? PrepareText(chart, hit) : PrepareShape(chart, hit))) return false;
        // Release goes back to this snapshot, which drops whatever the drag did to the ghost in
        // between.
        m_clicked = m_ghost.Fields();

        BeginXorFeedback(m_mouse, m_pane);
        m_mouse.state = m_sizing ? MouseState::Sizing : MouseState::Placing;
        // The outline starts empty at the press. If no drag follows while text or a sized shape is
        // placed, its area stays 0 and the release is taken as a click.
        m_mouse.feedback.rect = RectAt(m_start, {});
        if (!m_textTool && !m_sizing) ShowOutline(Moved(m_ghost.rcBounds, -m_paneToChart));
        return true;
    }

    void Move(Chart& chart, WPARAM keys, POINT point) {
        LineToolState& tool = m_mouse.lineTool;
        const POINT strayed = m_mouse.pointer.panePoint - m_press.panePoint;
        const bool withinSlack = std::abs(strayed.x) <= kClickSlack && std::abs(strayed.y) <= kClickSlack;
        // Text never follows the pointer. For shapes, straying by 26 on both axes is still a
        // click, and 27 on either axis starts the drag; from then on, coming back to the press no
        // longer stops it.
        if (m_textTool || (!m_dragged && withinSlack)) return;
        UpdateAutoScroll(m_mouse.feedback, m_pane, point);
        if (!tool.InProgress()) {
            tool.chainOption = tool.keepStartOption = false;
            // Control turns carrying into sizing, except for a trapezoid. Nothing sets m_sizing
            // back, so letting the key go later in the drag keeps the sizing.
            if (keys & MK_CONTROL && !GetObjectShapeFlags(chart, m_ghost).Has(ShapeFlag::Trapezoid)) m_sizing = true;
        }
        if (m_sizing)
            Size(point);
        else
            Carry(chart);
        // Set only after Carry has run, because Carry begins its move on the call that still finds
        // this false.
        m_dragged = true;
        ShowOutline(m_mouse.feedback.rect);
    }

    ChartObject* Release(Chart& chart) {
        // The outline is taken before End closes the feedback. Sizing up or to the left of the
        // press leaves the rectangle inverted, so it is normalized before it is measured.
        const RECT outline = CopyNormalizedRect(m_mouse.feedback.rect);
        End();
        // Carry may have derived a new snap type, which must be read before the next line restores
        // the fields of the press.
        const SnapType draggedSnap = m_ghost.shape.wSnapType;
        m_ghost.Fields() = m_clicked;
        const bool dragged = m_dragged && std::int64_t(outline.Width()) * outline.Height() >= kMinSizedArea;
        // Time bars come first because they also have m_sizing set and need their own treatment
        // for a plain click. A click with any other shape leaves the ghost as the press prepared
        // it.
        if (m_timeBar)
            TakeTimeBar(chart, dragged ? std::optional(Moved(outline, m_paneToChart)) : std::nullopt);
        else if (dragged && m_sizing)
            TakeSizedOutline(chart, Moved(outline, m_paneToChart));
        else if (dragged)
            TakeCarriedOutline(chart, Moved(outline, m_mouse.pointer.chartPoint - m_mouse.pointer.panePoint),
                               draggedSnap);
        // The sized option tells the mode and not whether a drag took place: a click with a manual
        // shape tool passes true as well.
        return CreateShapeFromTemplate(chart, m_ghost, {.sized = m_sizing, .placeholder = m_placeholder});
    }

    void End() {
        EndXorFeedback(m_mouse);
        m_mouse.state = MouseState::Idle;
        // The ghost is the shared prototype, so the gesture must not go on pointing at it as the
        // object hit. An object that something else put there is left alone.
        if (m_mouse.hitObject == &m_ghost) m_mouse.hitObject = nullptr;
    }

private:
    bool PrepareText(Chart& chart, const CellHit& hit) {
        if (const std::optional<TextShapeEntry> entry = PlaceholderShapeFor(chart, hit)) {
            if (!LoadPaletteModel(chart, m_ghost, *entry)) return false;
            m_placeholder = true;
            m_ghost.wDrawOrderKey = kShapeLayer;
            // All four sides are tied to grid lines before snapping, so the text takes the whole
            // cell whatever sides the palette entry had.
            m_ghost.shape.wSnapType.SetAllSides(GridLine);
            SnapModelToGrid(chart, m_ghost, m_press.chartPoint);
            return true;
        }
        // The prototype still holds the fields of its last use, so free text clears them and
        // starts with an empty rectangle at the press.
        m_ghost.Fields() = {};
        m_ghost.bFlags = ObjectFlag::Floating;
        m_ghost.wDrawOrderKey = kTextLayer;
        m_ghost.rcBounds = RectAt(m_start + m_paneToChart, {});
        m_ghost.shape.rcCells = hit.span;
        if (hit.InGrid() && chart.settings.SnapsToGrid()) m_ghost.shape.wSnapType = {Position, Position};
        return true;
    }

    bool PrepareShape(Chart& chart, const CellHit& hit) {
        if (!LoadPaletteModel(chart, m_ghost, m_sizing ? int(gToolChoice.manual) : kCurrentShape)) return false;
        // A trapezoid exists only in a cell that takes shapes; elsewhere the press is refused.
        if (GetObjectShapeFlags(chart, m_ghost).Has(ShapeFlag::Trapezoid) && !hit.TakesShapes()) return false;
        const SnapType snap = m_ghost.shape.wSnapType;
        m_timeBar = chart.descTemplate->bKind == TemplateKind::TimeLine && SnapsToPlaceholders(chart) &&
                    snap.top == CentreOnGrid && IsTimeBar(snap) && hit.TakesShapes();
        // A time bar is drawn out from the press instead of being carried, so it sizes even
        // without a manual tool.
        m_sizing |= m_timeBar;

        // A time bar is centred half its width to the right of the press, which puts its left edge
        // there: pressed at 500 with a width of 200, it is centred on 600 and begins at 500.
        CentreModelOn(m_ghost, m_start + m_paneToChart + POINT{m_timeBar ? m_ghost.rcBounds.Width() / 2 : 0, 0});
        const ObjectFields centred = m_ghost.Fields();
        SnapModelToGrid(chart, m_ghost, m_press.chartPoint);
        if (m_ghost.shape.bDepth >= kMaxStackedShapes) {
            // The cell is full, so the shape goes where the pointer is.
            m_ghost.Fields() = centred;
            // The restored fields no longer hold the result of the first snap, so the sides are
            // derived from the place at the pointer and the shape is snapped a second time.
            DeriveSnapType(chart, m_ghost);
            SnapModelToGrid(chart, m_ghost, m_press.chartPoint);
        }
        return true;
    }

    void Size(POINT point) {
        m_mouse.state = MouseState::Sizing;
        const POINT corner = ClampPointToPage(point);
        m_mouse.feedback.rect = {m_start.x, m_start.y, corner.x, corner.y};
        if (!m_timeBar) return;
        // A time bar keeps the top and bottom it had at the press, and only its ends follow the
        // mouse. The bounds are in chart units, so a top of 300 with an offset of 100 becomes 200
        // in the pane.
        m_mouse.feedback.rect.top = m_clicked.rcBounds.top - m_paneToChart.y;
        m_mouse.feedback.rect.bottom = m_clicked.rcBounds.bottom - m_paneToChart.y;
    }

    void Carry(Chart& chart) {
        if (!m_dragged) {
            // In a chart that is not linear, a shape that fills cells keeps its palette sides; in
            // all other cases they are derived anew.
            if (chart.descTemplate->IsLinear() || !FillsCells(m_ghost.shape.wSnapType)) DeriveSnapType(chart, m_ghost);
            m_mouse.hitObject = &m_ghost;
            // The move begins at the press and not at the present pointer, so the distance covered
            // within the slack is not lost.
            ToolBeginPlacedMove(m_pane, m_press.chartPoint, m_press.panePoint);
        }
        ToolPlacedMove(m_pane, m_mouse.pointer.chartPoint, m_mouse.pointer.panePoint);
    }

    void TakeTimeBar(Chart& chart, std::optional<RECT> outline) {
        RECT& bounds = m_ghost.rcBounds;
        if (outline)
            bounds = *outline;
        else if (const int start = TimeBarStart(chart, m_ghost); bounds.left - start >= kMinShapeSize)
            bounds = {start, bounds.top, bounds.left, bounds.bottom};
        // The bounds have changed since the press was snapped, so the cell span is renewed before
        // the shape is placed by it.
        RespanShape(m_view, m_ghost);
        PlaceShapeInCell(m_view, m_ghost);
    }

    void LeaveCells(const RECT& outline) {
        m_ghost.rcBounds = outline;
        m_ghost.shape.bDepth = 0;
        // The flags are replaced and not added to, so those the ghost had before are gone.
        m_ghost.bFlags = {ObjectFlag::Floating, ObjectFlag::Unsnapped};
        if (m_ghost.wDrawOrderKey != kPanelLayer) m_ghost.wDrawOrderKey = kShapeLayer;
    }

    void TakeSizedOutline(Chart& chart, const RECT& outline) {
        LeaveCells(outline);
        m_ghost.shape.wSnapType.SetAllSides(Floating);
        // The sides float and the outline is kept, yet in a chart that snaps to its grid the shape
        // still records the cells it covers.
        if (chart.settings.SnapsToGrid()) ComputeShapeCellSpan(m_view, m_ghost);
    }

    void TakeCarriedOutline(Chart& chart, const RECT& outline, SnapType snap) {
        // A layer cannot leave the pyramid, so it stays in the band that was pressed.
        const bool layer = GetObjectShapeFlags(chart, m_ghost).Has(ShapeFlag::Trapezoid);
        // Returning before LeaveCells keeps the ghost exactly as it was at the press.
        if (layer && !FindCellAtPoint(m_view, m_mouse.pointer.chartPoint).TakesShapes()) return;
        LeaveCells(outline);
        m_ghost.shape.wSnapType = snap;
        // A shape that fills cells takes its place from the pointer, while the others keep to the
        // outline and derive their cells from it.
        if (FillsCells(snap)) return SnapModelToGrid(chart, m_ghost, m_mouse.pointer.chartPoint);
        RespanShape(m_view, m_ghost);
        PlaceShapeInCell(m_view, m_ghost);
    }

    void ShowOutline(const RECT& rect) const { ShowFeedback(m_mouse.feedback, OutlineFigure(m_pane, rect, m_ghost)); }

    HWND m_pane;
    HWND m_view;
    MouseGesture& m_mouse;
    PointerRecord m_press;
    POINT m_start; ///< The snapped press, in the pane.
    // Added to a pane point, this gives the chart point. It stays as it was at the press, whereas
    // a carried outline uses the offset of the pointer at the release.
    POINT m_paneToChart;
    // There is one prototype for all gestures, so its fields hold only until the next one prepares
    // it.
    ChartObject& m_ghost = PrototypeObject();
    ObjectFields m_clicked;
    bool m_textTool = gToolChoice.mode == ToolMode::Text;
    bool m_sizing;
    bool m_timeBar = false;
    bool m_placeholder = false;
    // Once set it stays set, but Release still treats an outline below kMinSizedArea as a click.
    bool m_dragged = false;
};

// ShapePlacement is defined only in this source file, so holders elsewhere see an incomplete type
// and have to delete it through this operator.
void PlacementDeleter::operator()(ShapePlacement* placement) const {
    delete placement;
}

ChartObject* PlaceShapeTool(HWND pane, UINT message, WPARAM keys, POINT point) {
    Chart* chart = GetTemplatedChart(pane);
    if (!chart) return nullptr;
    auto& placement = GestureOf(pane).placement;
    if (message == WM_LBUTTONDOWN) {
        // A placement left from an earlier press is ended before the new one reads and changes the
        // same mouse state.
        CancelPlaceShape(pane);
        placement.reset(new ShapePlacement(pane, point));
        if (!placement->Press(*chart)) CancelPlaceShape(pane);
    } else if (placement && message == WM_MOUSEMOVE) {
        placement->Move(*chart, keys, point);
    } else if (placement && message == WM_LBUTTONUP) {
        // The slot is emptied before Release runs, so the gesture holds no placement while the
        // shape is created. The object itself lives until the statement ends.
        return std::exchange(placement, nullptr)->Release(*chart);
    }
    return nullptr;
}

void CancelPlaceShape(HWND pane) {
    auto& placement = GestureOf(pane).placement;
    // End needs the placement alive to erase the outline, so it precedes the reset. With no
    // placement, nothing happens.
    if (placement) placement->End();
    placement.reset();
}

void InsertShapeByKeyboard() {
    if (!alpchartActive || alpchartActive->header.locked || gGridSelection.IsEmpty()) return;
    // A manual tool stops the keyboard only outside text mode.
    if (gToolChoice.mode != ToolMode::Text && gToolChoice.manual != ManualTool::None) return;
    const HWND view = GetChartWindow(*alpchartActive);
    const SelectionList& selection = GetViewSelection(*alpchartActive);
    if (selection.size() > 1) return;

    // Only the first cell of the selected area counts: a selection of 3 by 2 cells still places
    // the shape in its top left cell.
    const POINT centre = RectCenter(GetCellSpanBounds(view, RectAt(gGridSelection.area.TopLeft(), {1, 1})));
    // A single selected object takes precedence; without one, the shape snapped at the cell is
    // looked up. Either way nothing new is created.
    if (ChartObject* target = selection.empty() ? FindSnappedShapeAtCell(view, centre) : selection.front()) {
        if (target->IsDefinedShape() && GetIconGridSelCount(GetChartPalette(*alpchartActive)) > 1)
            CycleShape(view, *target);
        else if (!target->IsSelected())
            SelectObjectByClick(view, *target, ClickSelect::Replace);
        return;
    }
    // The placement copies this record at the press, so it must be filled in first. All four
    // points are equal, which makes the offset from pane to chart zero.
    GestureOf(view).pointer = {centre, centre, centre, centre, view};
    // Press and release at one point make a click without a drag. If the press is refused, the
    // release finds no placement and does nothing.
    PlaceShapeTool(view, WM_LBUTTONDOWN, 0, centre);
    PlaceShapeTool(view, WM_LBUTTONUP, 0, centre);
}

} // namespace luma
