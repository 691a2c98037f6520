// The Shape Numbers dialog, and renumbering in a reading order.
#include "chart/dialogs/shape_numbers.h"

#include <algorithm>
#include <set>

#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/object_list.h"
#include "chart/placement/grid_hit.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "layout/template/axis_access.h"
#include "platform/base/rect.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/geometry.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

using enum ShapeNumbersControl;

/// The renumbering check box and the order buttons after it, as command ids.
constexpr int kRenumber = int(Renumber), kFirstOrder = int(TopToBottom), kLastOrder = int(RightToLeft);

// Decides whether the renumbering controls are enabled.
bool IsNumberedShapeSelected(const Chart& chart) {
    return FindFirstSelected(chart, KindFilter::DefinedShape) != nullptr;
}

// The top left corner of this union picks the grid cell that sets the band size.
RECT GetNumberedSelectionBounds(const SelectionList& shapes) {
    RECT bounds;
    for (const ChartObject* shape : shapes) bounds = UnionRect(bounds, shape->rcBounds);
    return bounds;
}

/// The rows or columns in which a selection is read, as wide as the grid cell at its top left corner; without one,
/// a single band.
struct Bands {
    RECT cell;
    // The axis along which bands are counted: X makes them columns, Y makes them rows.
    Axis across;

    // Counts whole cell sizes from the cell's near edge to the shape's centre. With a cell from
    // 100 to 150, a centre at 230 gives 130 / 50, which is band 2. A cell of no size puts every
    // shape in band 0, and the test also prevents a division by zero.
    int Of(const ChartObject& shape) const {
        const int size = Length(cell, across);
        const POINT centre = GetRectCenter(shape.rcBounds);
        return size > 0 ? (Coord(centre, across) - Low(cell, across)) / size : 0;
    }
};

/// Appends, in selection order, the shapes whose centre lies in the band.
void CollectNumberedShapesInBand(SelectionList& out, const SelectionList& shapes, const Bands& bands, int band) {
    for (ChartObject* shape : shapes)
        if (bands.Of(*shape) == band) out.push_back(shape);
}

// Compares centres, as Bands does, so shapes of different heights are ordered by their middles and
// not by their upper edges.
bool CompareTopToBottom(const ChartObject* a, const ChartObject* b) {
    return GetRectCenter(a->rcBounds).y < GetRectCenter(b->rcBounds).y;
}

bool CompareLeftToRight(const ChartObject* a, const ChartObject* b) {
    return GetRectCenter(a->rcBounds).x < GetRectCenter(b->rcBounds).x;
}

// The mirror of CompareLeftToRight: the greater x comes first.
bool CompareRightToLeft(const ChartObject* a, const ChartObject* b) {
    return GetRectCenter(a->rcBounds).x > GetRectCenter(b->rcBounds).x;
}

// Orders the shapes in two levels, first by band and then by position within the band. Top to
// bottom reads down each column, columns going from left to right; the other two orders read along
// each row, rows going from top to bottom. The order comes from the chart's settings, so OnOk must
// store it before calling this.
void RenumberSelectedShapes(Chart& chart) {
    const HWND view = GetChartWindow(chart);
    const SelectionList shapes = SelectedOfKind(chart, KindFilter::DefinedShape);
    const NumberOrder order = chart.settings.numberOrder;
    const Bands bands{FindCellAtPoint(view, GetNumberedSelectionBounds(shapes).TopLeft()).rect,
                      order == NumberOrder::TopToBottom ? Axis::X : Axis::Y};
    const auto compare = order == NumberOrder::TopToBottom   ? CompareTopToBottom
                         : order == NumberOrder::RightToLeft ? CompareRightToLeft
                                                             : CompareLeftToRight;
    // The set drops duplicates and sorts: shapes in bands 2, 0 and 2 give 0 and 2. Bands without
    // shapes are never visited.
    std::set<int> occupied;
    for (const ChartObject* shape : shapes) occupied.insert(bands.Of(*shape));
    SelectionList ordered;
    for (const int band : occupied) {
        // An index and not an iterator, because appending to the list may move its elements.
        const std::ptrdiff_t first = std::ssize(ordered);
        CollectNumberedShapesInBand(ordered, shapes, bands, band);
        // Sorts just the part added for this band, leaving earlier bands alone. Being stable, it
        // keeps shapes with equal centres in selection order.
        std::stable_sort(ordered.begin() + first, ordered.end(), compare);
    }
    for (ChartObject* shape : ordered) {
        // The number is assigned before it is advanced, so the first shape gets the number typed
        // in the dialog, and the chart is left with the one after the last used.
        shape->shape.szShapeNumber = chart.szNextShapeNumber;
        IncrementNumberInText(chart.szNextShapeNumber);
        InvalidateChartRect(view, shape->rcBounds);
    }
}

ui::Dialog ShapeNumbersLayout() {
    using namespace ui;
    return {DialogId::ShapeNumbers, "Shape Numbers",
            Column{Group{243, "&Next Shape Number",
                         Row{Edit{NextNumber, ES_AUTOHSCROLL}.Width(130), Check{ShowNumbers, "&Show Shape Numbers"}}},
                   Group{246, "Renumber Options",
                         Column{Check{Renumber, "Renumber Selected Shapes"},
                                Radio{TopToBottom, "From Top to Bottom - Left To Right"},
                                Radio{LeftToRight, "From Left to Right - Top to Bottom"},
                                Radio{RightToLeft, "From Right to Left - Top to Bottom"}}},
                   Buttons{Ok, Cancel, Help}}};
}

class ShapeNumbersDialog {
public:
    // The order is a working copy, so leaving without OK does not change the chart's setting.
    explicit ShapeNumbersDialog(Chart& chart) : m_chart(chart), m_order(chart.settings.numberOrder) {}

    LRESULT ShapeNumbersDlgProc(const MSG& message) {
        if (message.message == WM_INITDIALOG) OnInit(message.hwnd);
        if (message.message == WM_COMMAND) OnCommand(CommandIdOf(message));
        return message.message == WM_INITDIALOG;
    }

private:
    void OnInit(HWND dialog) {
        m_dialog = dialog;
        // Limits typing; OnOk cuts the text again after converting it.
        EditLimitText(GetDlgItem(dialog, NextNumber), Shape::kMaxNumberLength);
        SetDlgItemText(dialog, NextNumber, ToUtf8(m_chart.szNextShapeNumber));
        CheckDlgButton(dialog, ShowNumbers, m_chart.settings.fShowShapeNumbers);
        EnableRenumberControls(IsNumberedShapeSelected(m_chart));
    }

    // The check box and the three order buttons have consecutive ids, 247 to 250, so one loop
    // covers them.
    void EnableRenumberControls(bool enable) const {
        for (int id = kRenumber; id <= kLastOrder; ++id) EnableDlgItem(m_dialog, id, enable);
    }

    // Keeps the check boxes and order buttons consistent. Ids outside the renumbering range, such
    // as the name box's or Cancel's, need no action here.
    void OnCommand(int id) {
        if (id == IDOK) return OnOk();
        if (id < kRenumber || id > kLastOrder) return;
        // The buttons follow the enum's values: id 249 less 248 gives NumberOrder 1.
        if (id != kRenumber) m_order = NumberOrder(id - kFirstOrder);
        // Choosing an order implies renumbering, so the check box's own state matters only when it
        // was the control clicked.
        const bool renumber = id != kRenumber || IsDlgButtonChecked(m_dialog, kRenumber);
        CheckDlgButton(m_dialog, kRenumber, renumber);
        // Turning renumbering off clears all three buttons but keeps m_order, so turning it on
        // again presses the earlier choice.
        for (int radio = kFirstOrder; radio <= kLastOrder; ++radio)
            CheckDlgButton(m_dialog, radio, renumber && radio == kFirstOrder + int(m_order));
        // Renumbering also ticks the box that shows the numbers. Clearing the renumber box later
        // does not untick it.
        if (renumber) CheckDlgButton(m_dialog, ShowNumbers, true);
    }

    void OnOk() {
        ChartSettings& settings = m_chart.settings;
        const AnsiString next = ToAnsi(GetDlgItemText(m_dialog, NextNumber)).substr(0, Shape::kMaxNumberLength);
        // The exchange stores the new value and yields the old one, so the chart is marked
        // modified only on a real difference, and a mark already set is kept.
        m_chart.fModified |= std::exchange(settings.numberOrder, m_order) != m_order;
        m_chart.fModified |= std::exchange(m_chart.szNextShapeNumber, next) != next;

        const bool show = IsDlgButtonChecked(m_dialog, ShowNumbers);
        const bool renumber = IsDlgButtonChecked(m_dialog, kRenumber);
        const bool toggled = show != settings.fShowShapeNumbers;
        // Recorded before the shapes change, so that undo has their earlier state. Renumbering and
        // toggling together make one step, named after the renumbering.
        if (renumber || toggled)
            RecordUndo(renumber ? UndoAction::ShapeRenumber : show ? UndoAction::ShowNumber : UndoAction::HideNumber);
        if (toggled) {
            settings.fShowShapeNumbers = show;
            SetShapeNumbersShown(m_chart, show);
            InvalidateChartRect(GetChartWindow(m_chart));
        }
        // Comes last because it reads the order and next number stored above.
        if (renumber) RenumberSelectedShapes(m_chart);
        EndDialog(m_dialog, 1);
    }

    Chart& m_chart;
    // Set by OnInit, so the other methods may use it only after WM_INITDIALOG.
    HWND m_dialog;
    NumberOrder m_order;
};

} // namespace

// The result 1 matches the value that OnOk passes to EndDialog. The handler refers to a local
// object, which outlives it because the dialog is finished when RunDialog returns.
bool DoShapeNumbersDialog(Chart& chart) {
    ShapeNumbersDialog dialog(chart);
    return RunDialog(ShapeNumbersLayout(), GetChartWindow(chart),
                     [&dialog](const MSG& message) { return dialog.ShapeNumbersDlgProc(message); }) == 1;
}

// Changes just the shapes' own flags. The caller stores the chart's setting, records the undo step
// and repaints, as OnOk does.
void SetShapeNumbersShown(Chart& chart, bool shown) {
    for (ChartObject* object : ChartObjects(chart))
        if (object->IsDefinedShape()) object->shape.showNumber = shown;
}

} // namespace luma
