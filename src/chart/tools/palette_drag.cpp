// Carries a palette shape over a chart, tells the move tool where it may snap, and creates it at the drop.
#include "chart/tools/palette_drag.h"

#include <algorithm>

#include "chart/gridedit/grid_selection.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/placement/cell_placement.h"
#include "chart/tools/feedback.h"
#include "chart/tools/grid_move.h"
#include "chart/tools/mouse_op.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/move_rules.h"
#include "chart/tools/move_tool.h"
#include "chart/tools/new_shape.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/palettes/palette_files.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/input.h"
#include "platform/windows/window.h"
#include "shell/util/geometry.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

using enum SideMode;

/// The room that a shape dragged outside every cell of a Target chart, or a bar outside its column, is given.
constexpr RECT kFreeRect{0, 0, 320, 320};

/// How much of a cell's width or height lies outside its drop zone.
int DropZonePercent(int size) {
    static constexpr std::pair<int, int> kPercentFromSize[] = {{480, 80}, {320, 70}, {260, 60}, {200, 50}, {140, 40}};
    for (const auto& [least, percent] : kPercentFromSize)
        if (size >= least) return percent;
    return 20;
}

/// The middle of a cell, which the pointer must reach before the shape starts to snap.
RECT GetDropZoneRect(RECT cell, SnapType snap) {
    constexpr int kNarrowBorder = 90;
    for (const Axis axis : kBothAxes) {
        const int size = std::abs(Length(cell, axis));
        int border = MulDiv(size, DropZonePercent(size), 100);
        if (IsOnGrid(LowSide(snap, axis)) && IsOnGrid(HighSide(snap, axis)) && border <= kNarrowBorder) border /= 2;
        Low(cell, axis) += border / 2;
        High(cell, axis) -= border / 2;
    }
    return cell;
}

/// How many of the rectangle's corners and its centre can be seen in the view.
int CountPointsOverView(HWND view, const RECT& rect) {
    const RECT shown = ClientToScreen(view, PaneMapping(view).ToDevice(rect));
    const POINT points[] = {
        shown.TopLeft(), {shown.left, shown.bottom}, {shown.right, shown.top}, shown.BottomRight(), RectCenter(shown)};
    return int(std::ranges::count(points, view, WindowFromPoint));
}

/// The view or heading pane under the pointer; null elsewhere.
HWND FindDropPane(HWND view) {
    const HWND window = WindowFromPoint(GetCursorPos());
    return GetPaneView(window) == view ? window : HWND{};
}

class DragDropShape final : public MouseOp {
public:
    explicit DragDropShape(Chart& chart) : MouseOp(chart), m_view(GetChartWindow(chart)) {
        m_valid = chart.descTemplate && LoadPaletteModel(chart, m_shape);
        if (!m_valid) return;
        gToolChoice.manual = ManualTool::None;
        m_shape.bLock = LockFlag::Hidden;
        m_fresh = m_shape.Fields();
        PrototypeObject().Fields() = m_fresh;
        m_snap = m_shape.shape.wSnapType;
        m_modes = GetDragSnapMode(m_shape, {}, DragSubject::ReferenceAlone);
    }

    ~DragDropShape() override { ObjectRef::Forget(m_shape); }

    bool IsValid() const override { return m_valid; }

    bool TrackMouseOp(HWND pane, POINT chartPoint, POINT panePoint) override {
        return TrackPaletteDrag(pane, chartPoint, panePoint);
    }

    bool Drop(HWND, POINT chartPoint, POINT panePoint) override { return DropPaletteShape(chartPoint, panePoint); }

    /// Ends the drag and, with `restoreTool`, gives back the tools it changed. The shape goes with the operation.
    void DestroyDragDropShape(bool restoreTool) {
        EndDragInMove();
        MouseGesture& mouse = GestureOf(m_view);
        StopAutoScroll(mouse.feedback);
        StopHoldTimer(mouse);
        if (!restoreTool) return;
        gToolChoice.manual = m_savedManualTool;
        m_chart.settings.placementMode = m_savedPlacement;
        SetToolMode(m_view, m_savedToolMode);
    }

private:
    /// True while the pointer is over the view or one of its heading panes.
    bool TrackPaletteDrag(HWND pane, POINT chartPoint, POINT panePoint) {
        const bool overChart = bool(FindDropPane(m_view));
        if (overChart && !m_moving)
            Enter(pane, chartPoint, panePoint);
        else if (overChart)
            MoveOverChart(pane, chartPoint, panePoint);
        else if (m_moving)
            ToolDragInMove(pane, chartPoint, panePoint);
        return overChart;
    }

    /// Creates the shape where it was let go. True when the release was over the view or one of its heading panes.
    bool DropPaletteShape(POINT chartPoint, POINT panePoint) {
        const HWND pane = FindDropPane(m_view);
        const XorFeedback& feedback = GestureOf(m_view).feedback;
        const bool scrolling = bool(feedback.autoScrollWnd);
        const RECT outline = Moved(feedback.rect, chartPoint - panePoint);
        EndPaletteDrag(true);
        if ((pane || scrolling) && PlaceDropShape(pane, chartPoint, outline))
            CreateShapeFromTemplate(m_chart, m_shape, {.dropped = true});
        return bool(pane);
    }

    TemplateKind Kind() const { return m_chart.descTemplate->bKind; }
    bool Is(ShapeFlag flag) const { return GetObjectShapeFlags(m_chart, m_shape).Has(flag); }

    bool TakesSizeOfCell() const {
        if (Kind() == TemplateKind::Pyramid) return Is(ShapeFlag::Trapezoid) || FillsCells(m_snap);
        return BothSidesAre(m_snap, Axis::X, GridLine) || (m_snap.top == GridLine && m_snap.bottom != Floating);
    }

    void EndDragInMove() {
        if (std::exchange(m_moving, false)) ToolEndDragIn(m_view);
    }

    void Enter(HWND pane, POINT chartPoint, POINT panePoint) {
        CenterDragShape(chartPoint);
        m_moving = true;
        m_engaged = m_snap.IsFloating();
        MouseGesture& mouse = GestureOf(m_view);
        mouse.state = MouseState::Moving;
        mouse.hitObject = &m_shape;
        ClearGridSelection(m_view);
        ToolBeginDragIn(pane, chartPoint, panePoint);
        ToolClearDragSnap(m_view);
    }

    /// Brings the shape, still at the origin, to the pointer. In a Target chart a shape tied to whole rings takes the
    /// ring under the pointer, and every other shape but a bullet takes the size of the room outside the rings.
    void CenterDragShape(POINT point) {
        const POINT centre = RectCenter(m_shape.rcBounds);
        RECT cell;
        const CellHit hit = FindDropCell(point, cell);
        if (Kind() == TemplateKind::Target) {
            if (!m_snap.IsFloating() && !HasPositionedSide(m_snap) && hit.TakesShapes()) {
                PlaceShapeInCell(m_view, m_shape);
                return;
            }
            const RECT& bounds = m_shape.rcBounds;
            if (!Is(ShapeFlag::Bullet))
                m_shape.rcBounds = Inflated(bounds, (kFreeRect.Width() - bounds.Width()) / 2,
                                            (kFreeRect.Height() - bounds.Height()) / 2);
        }
        m_shape.rcBounds = Moved(m_shape.rcBounds, point - centre);
    }

    void MoveOverChart(HWND pane, POINT chartPoint, POINT panePoint) {
        RECT cell;
        const CellHit hit = FindDropCell(chartPoint, cell);
        Confine(hit, cell, chartPoint);
        if (!m_engaged && hit.TakesShapes() && Engages(cell, chartPoint)) {
            if (m_chart.descTemplate->IsLinear()) ToolSetDragCell(m_view, GetDropCellGridPos(cell));
            m_engaged = ToolSetDragSnap(m_view, m_modes.xMode, m_modes.yMode);
        }
        ToolDragInMove(pane, chartPoint, panePoint);
    }

    /// The cell under the point for the shape as it came from the palette; the shape takes the cells found.
    CellHit FindDropCell(POINT point, RECT& cell) {
        const CellHit hit = FindCellAtPoint(m_view, point, &m_fresh.rcBounds, m_snap);
        cell = GetCellSpanBounds(m_view, hit.span);
        if (hit.evaluated) m_shape.shape.rcCells = hit.span;
        return hit;
    }

    bool Engages(const RECT& cell, POINT point) {
        constexpr int kPointsInView = 4;
        if (!m_chart.descTemplate->IsLinear() && Kind() != TemplateKind::Netmap) return true;
        if (!PtInRect(GetDropZoneRect(cell, m_snap), point) || CountPointsOverView(m_view, cell) < kPointsInView)
            return false;
        if (Kind() != TemplateKind::Checklist) return true;
        // Texts snap to the third column of an item, marks to the first.
        const int step = std::max(m_chart.descTemplate->nColSnapStep, 1);
        const int column = GetDropCellGridPos(cell).col;
        return FillsCells(m_snap) ? column >= 3 && (column + 1) % step == 0 : column >= 1 && (column + 1) % step == 2;
    }

    void Confine(const CellHit& hit, const RECT& cell, POINT point) const {
        const bool target = Kind() == TemplateKind::Target;
        const int width = m_fresh.rcBounds.Width();
        if (TakesSizeOfCell()) {
            if (hit.TakesShapes())
                ToolSetDragBounds(m_view, cell, target ? DragFixed::Horizontally : DragFixed::No);
            else if (target)
                ToolSetDragBounds(m_view, kFreeRect, DragFixed::No);
        } else if (IsBarWord(m_snap) && hit.TakesShapes()) {
            ToolSetDragBounds(m_view, BarInCell(cell, width, point.y), DragFixed::Vertically);
        } else if (IsBarWord(m_snap)) {
            ToolSetDragBounds(m_view, {0, 0, width, kFreeRect.bottom}, DragFixed::No);
        }
    }

    /// The position that a small shape in the middle of the cell would be dragged from.
    GridPos GetDropCellGridPos(const RECT& cell) {
        constexpr int kHalfProbe = 5;
        const ScopedValue probe(m_shape.rcBounds, Inflated(RectAt(RectCenter(cell), {}), kHalfProbe, kHalfProbe));
        GridPos pos = GetDragSnapMode(m_shape, {}, DragSubject::ReferenceAlone).pos;
        if (FillsCells(m_snap) && IsLowerChecklistRow(m_chart, pos)) --pos.row;
        return pos;
    }

    /// Puts the shape where it was let go, given the outline last shown in chart units. False when the chart has no
    /// place for it there.
    bool PlaceDropShape(HWND pane, POINT point, const RECT& outline) {
        m_shape.Fields() = m_fresh;
        m_shape.bLock = {};
        if (Kind() == TemplateKind::Target && SnapsToPlaceholders(m_chart)) {
            TakeTargetOutline(point, outline);
            SnapModelToGrid(m_chart, m_shape, point);
            return true;
        }
        CentreModelOn(m_shape, point);
        // Between cells, it goes into the one in which its outline is shown.
        const bool snapsToCells = !m_snap.IsFloating() && !UsesFinePlacement(m_snap);
        if (snapsToCells && m_engaged && m_chart.descTemplate->IsLinear() && FindCellAtPoint(m_view, point).InGrid() &&
            !FindCellAtPoint(m_view, point).TakesShapes())
            point = RectCenter(outline);

        const bool table = Kind() == TemplateKind::Comparison || Kind() == TemplateKind::TimeLine;
        const bool needsCell = table || (Kind() == TemplateKind::Pyramid && Is(ShapeFlag::Trapezoid));
        if (table && GetDlgCtrlID(pane) == kCornerPane)
            m_shape.shape.wSnapType.SetAllSides(Floating);
        else if (needsCell && !FindCellAtPoint(m_view, point).TakesShapes())
            return false;
        SnapModelToGrid(m_chart, m_shape, point);
        return true;
    }

    /// A Target chart makes the shape from its outline. Over a ring, a shape that fills rings starts from a small
    /// square about the pointer instead, by which its cell finds the ring; a shape at a position on a ring keeps the
    /// outline, as the square would leave it no bigger than the square.
    void TakeTargetOutline(POINT point, const RECT& outline) {
        constexpr int kHalfDropSquare = 11;
        const bool overRing = FindCellAtPoint(m_view, RectCenter(outline)).TakesShapes();
        const bool fillsRing = !m_snap.IsFloating() && !HasPositionedSide(m_snap) && !Is(ShapeFlag::Bullet);
        m_shape.rcBounds =
            overRing && fillsRing ? Inflated(RectAt(point, {}), kHalfDropSquare, kHalfDropSquare) : outline;
    }

    HWND m_view;
    ManualTool m_savedManualTool = gToolChoice.manual;
    Flags<Placement> m_savedPlacement = m_chart.settings.placementMode;
    ToolMode m_savedToolMode = gToolChoice.mode;

    ChartObject m_shape;  ///< What the move tool moves. It is in no list of the chart, so nothing else meets it.
    ObjectFields m_fresh; ///< As it came from the palette.
    SnapType m_snap;
    DragSnap m_modes;
    bool m_valid = false;
    bool m_moving = false;
    bool m_engaged = false;
};

/// Keeps the operation alive while it runs, since it may end itself.
std::shared_ptr<MouseOp> ActiveMouseOp() {
    const ChartView* view = alpchartActive ? FindChartView(*alpchartActive) : nullptr;
    return view ? view->lpMouseOp : nullptr;
}

} // namespace

bool IsPaletteDragRunning() {
    return bool(ActiveMouseOp());
}

bool StartPaletteDrag(Chart& chart, HWND palette, int itemValue) {
    EndPaletteDrag(true);
    ShapeDefTable* table = GetPaletteShapeDefTable(palette);
    ChartView* view = FindChartView(chart);
    if (!table || !FindShapeDefById(*table, itemValue) || !view) return false;
    EndActiveTextEdit();
    const auto drag = std::make_shared<DragDropShape>(chart);
    view->lpMouseOp = drag->IsValid() ? drag : nullptr;
    return drag->IsValid();
}

void EndPaletteDrag(bool restoreTool) {
    const auto drag = std::dynamic_pointer_cast<DragDropShape>(ActiveMouseOp());
    if (!drag) return;
    FindChartView(*alpchartActive)->lpMouseOp.reset();
    drag->DestroyDragDropShape(restoreTool);
}

bool ForwardDragMove(HWND view, POINT chartPoint, POINT panePoint) {
    const std::shared_ptr<MouseOp> op = ActiveMouseOp();
    if (op && IsKeyDown(VK_LBUTTON)) return op->TrackMouseOp(view, chartPoint, panePoint);
    EndPaletteDrag(true);
    return false;
}

bool ForwardDragDrop(HWND view, POINT chartPoint, POINT panePoint) {
    const std::shared_ptr<MouseOp> op = ActiveMouseOp();
    const bool consumed = op && op->Drop(view, chartPoint, panePoint);
    EndPaletteDrag(true);
    return consumed;
}

} // namespace luma
