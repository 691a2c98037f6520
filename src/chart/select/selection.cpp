// The objects selected in a chart view. Every function takes the view or one of its heading panes.
#include "chart/select/selection.h"

#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/handles.h"
#include "chart/select/tool_states.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "platform/windows/input.h"
#include "shell/util/settings.h"
#include "text/format/text_toolbar.h"

using namespace platform;

namespace luma {
namespace {

// KindFilter values 0 to 2 are the stored bKind numbers, so they compare directly: Picture (2)
// matches an object whose bKind is 2. Any (32) and DefinedShape (0x80) are not stored kinds and
// need their own cases.
bool Matches(const ChartObject& object, KindFilter kind) {
    switch (kind) {
    case KindFilter::Any: return true;
    case KindFilter::DefinedShape: return object.IsDefinedShape();
    default: return int(object.bKind) == int(kind);
    }
}

// Holds back locked objects while the Wizard flag is set, unless Ctrl is down. An object that is
// already selected is let through, so it can still be made the exclusive selection.
bool RefusesSelection(const ChartObject& object) {
    return object.bLock.Has(LockFlag::Locked) && !object.IsSelected() && !IsKeyDown(VK_CONTROL) &&
           gAppFlags.Has(AppFlag::Wizard);
}

/// The colour that a user who has just picked this object most likely wants to change.
ColorKinds ObviousColorOf(const ChartObject& object) {
    const ColorKinds outline{ColorKind::Border, ColorKind::Line};
    if (object.IsLine()) return object.IsBandLine() ? ColorKind::Fill1 : outline;
    if (object.IsTextObject()) return ColorKind::Text;
    const ShapeStyle& style = object.shape.style;
    // The order decides: a filled shape gives its fill, a hollow one with a border gives its
    // outline, and a hollow one without a border leaves the text.
    if (style.pattern != FillPattern::Hollow) return ColorKind::Fill1;
    return style.border.style == LineStyle::None ? ColorKind::Text : outline;
}

// Returns a list of its own, with one entry for an ungrouped object, so callers loop the same way
// in both cases.
std::vector<ChartObject*> WithRing(ChartObject& object) {
    return IsGroupedDivider(object) ? DividerRing(object) : std::vector{&object};
}

void NoteSelectionChanged(const Chart& chart) {
    ScheduleHandleUpdate();
    if (gToolChoice.mode != ToolMode::Text) ScheduleToolStateUpdate(GetChartWindow(chart));
}

void ClearColorTarget() {
    if (gColorTargetKind.Any() || gColorTarget != ColorTarget::None) SetColorTarget({});
}

} // namespace

const SelectionList& GetViewSelection(const Chart& chart) {
    return chart.selection;
}

SelectionList SelectedOfKind(const Chart& chart, KindFilter kind) {
    SelectionList objects = chart.selection;
    std::erase_if(objects, [kind](const ChartObject* object) { return !Matches(*object, kind); });
    return objects;
}

ChartObject* FindFirstSelected(const Chart& chart, KindFilter kind) {
    for (ChartObject* object : chart.selection) {
        if (Matches(*object, kind)) return object;
    }
    return nullptr;
}

// Changes the flag but not chart.selection; the caller must keep the two in step.
void SetObjectSelectedFlag(ChartObject& object, bool selected) {
    object.bSelected = selected ? SelectionFlag::Selected : Flags<SelectionFlag>{};
    // The last created object is remembered only if it is the very object being selected.
    // Deselecting any object through here forgets it.
    if (!selected || gLastCreatedObject != &object) gLastCreatedObject = nullptr;
}

bool AddToSelection(Chart& chart, ChartObject& object, bool exclusive) {
    // A refusal comes before any change, so the old selection and the colour target stay as they
    // were.
    if (RefusesSelection(object)) return false;
    if (exclusive) {
        // The list is emptied first and the loop walks the detached one. If the object itself was
        // selected, its flag is cleared here too, so it is added again below.
        for (ChartObject* other : std::exchange(chart.selection, {})) {
            SelectObjectText(*other, false);
            // Cleared directly, because SetObjectSelectedFlag would also forget
            // gLastCreatedObject, which may be the object now being selected.
            other->bSelected = {};
        }
        if (!object.IsPicture()) SetColorTarget(ObviousColorOf(object));
    } else {
        ClearColorTarget();
    }
    for (ChartObject* member : WithRing(object)) {
        // The flag check keeps duplicates out of the list when an object or part of its ring is
        // selected already.
        if (!member->IsSelected()) chart.selection.push_back(member);
        member->bSelected = SelectionFlag::Selected;
    }
    // The loop has set the flag; this call settles gLastCreatedObject for the object that was
    // picked, not for its ring.
    SetObjectSelectedFlag(object, true);
    SelectObjectText(object, true);
    NoteSelectionChanged(chart);
    return true;
}

// Takes out this one object, without its ring. If it is not in the list, its flag and text stay
// untouched, but the colour target is still cleared and the updates are scheduled.
void RemoveFromSelection(Chart& chart, ChartObject& object) {
    ClearColorTarget();
    if (std::erase(chart.selection, &object) > 0) {
        SetObjectSelectedFlag(object, false);
        SelectObjectText(object, false);
    }
    NoteSelectionChanged(chart);
}

void DeselectObjectWithChain(Chart& chart, ChartObject& object) {
    for (ChartObject* member : WithRing(object)) RemoveFromSelection(chart, *member);
}

void ClearSelection(Chart& chart) {
    ClearColorTarget();
    for (ChartObject* object : std::exchange(chart.selection, {})) {
        SelectObjectText(*object, false);
        SetObjectSelectedFlag(*object, false);
    }
    NoteSelectionChanged(chart);
}

void SelectObjectAndLinked(Chart& chart, ChartObject& shape) {
    AddToSelection(chart, shape, false);
    if (!IsBoundedShape(shape)) return;
    // For a bounded shape the four finePos fields hold the ids of its divider lines, not
    // coordinates. Ids that find no object are skipped, and a divider found twice is added once.
    const RECT& ids = shape.shape.finePos;
    for (const int id : {ids.left, ids.top, ids.right, ids.bottom}) {
        if (ChartObject* divider = ObjectById(shape, id)) AddToSelection(chart, *divider, false);
    }
}

// Lines are left out of both counts: two boxes, a text label and a line give shapes 2 and labels
// 1.
SelectionCounts CountSelectionByKind(const Chart& chart) {
    SelectionCounts counts;
    for (const ChartObject* object : chart.selection) {
        if (!object->IsLine())
            ++(object->IsShape() && object->shape.bShapeClass == ShapeClass::TextLabel ? counts.labels : counts.shapes);
    }
    return counts;
}

// One object can set several kinds; a band line sets both Line and BandLine. An empty selection
// gives no flags.
Flags<SelectedKind> GetSelectionKinds(const Chart& chart) {
    Flags<SelectedKind> kinds;
    for (const ChartObject* object : chart.selection) {
        if (object->IsDefinedShape()) kinds.Set(SelectedKind::DefinedShape);
        if (object->IsTextObject()) kinds.Set(SelectedKind::TextObject);
        if (object->IsLine()) kinds.Set(SelectedKind::Line);
        if (object->IsBandLine()) kinds.Set(SelectedKind::BandLine);
        if (object->IsPicture()) kinds.Set(SelectedKind::Picture);
    }
    return kinds;
}

} // namespace luma
