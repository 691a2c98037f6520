// Adds and removes divider lines so that each group stays whole.
#include "chart/gridedit/divider_edits.h"

#include <map>

#include "chart/edit/delete.h"
#include "chart/gridedit/bounded_areas.h"
#include "chart/gridedit/divider_lines.h"
#include "chart/model/chart.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "layout/template/axis_access.h"

using namespace platform;

namespace luma {
namespace {

// Keeps linked groups of divider lines complete when columns or rows come or go. DividerGroups
// gathers each ring of lines into a Group, indexed by the boundary on which a line crosses the
// axis. ExtendDividerGroups expects line ends that have already moved and fills the gap with
// copies, whereas CutDividerGroups reads the old positions and so has to run before the move. Both
// pass bounded areas on to another line where one takes over.
struct Group {
    std::vector<ChartObject*> lines;
    std::map<int, ChartObject*> across; ///< The lines that cross the axis, by their boundary.
    int first = INT16_MAX;              ///< The boundaries that the group spans.
    int last = 0;
};

std::vector<Group> DividerGroups(const Chart& chart, Axis axis) {
    std::vector<Group> groups;
    std::unordered_set<const ChartObject*> seen;
    for (ChartObject* object : ChartObjects(chart)) {
        Group group;
        // The set ends the walk round the ring and also keeps the ring's other members from
        // starting a second group.
        for (ChartObject* line = object; line && IsGroupedDivider(*line) && seen.insert(line).second;
             line = ObjectById(*line, line->line.startLink)) {
            // Line ends count from 1 and cell runs from 0, so a line at column 4 has boundary 3.
            const int start = CellIndex(line->line.gridStart, axis) - 1;
            const int end = CellIndex(line->line.gridEnd, axis) - 1;
            group.lines.push_back(line);
            group.first = std::min({group.first, start, end});
            group.last = std::max({group.last, start, end});
            // A line that runs along the axis widens the span but has no single boundary to be
            // filed under.
            if (start == end) group.across[start] = line;
        }
        if (!group.lines.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

bool RulesEveryBoundary(DividerGroup kind, Axis axis) {
    using enum DividerGroup;
    // These are the kinds that the drawing commands rule with Ruling::Every on that axis; a frame
    // has none.
    return kind == LineGrid || (axis == Axis::X ? kind == Vertical || kind == Comb : kind == Horizontal);
}

ChartObject* CopyDividerTo(HWND view, ChartObject& model, Axis axis, int boundary) {
    POINT from{model.line.gridStart.col, model.line.gridStart.row};
    POINT to{model.line.gridEnd.col, model.line.gridEnd.row};
    Coord(from, axis) = Coord(to, axis) = boundary + 1;
    ChartObject* copy = AddDividerLine(view, &model, from, to, model.bFlags.Has(ObjectFlag::Floating),
                                       DividerGroup(model.line.routeKind));
    if (!copy) return nullptr;
    // AddDividerLine gives a new line the chart's default stroke, so the model's look is copied
    // over it.
    copy->line.stroke = model.line.stroke;
    copy->line.bandOutline = model.line.bandOutline;
    copy->line.bandPattern = model.line.bandPattern;
    copy->line.bEffect = model.line.bEffect;
    copy->line.nEffectDepth = model.line.nEffectDepth;
    return copy;
}

AreaSide NearSide(Axis axis) {
    return axis == Axis::X ? AreaSide::Left : AreaSide::Top;
}

AreaSide FarSide(Axis axis) {
    return axis == Axis::X ? AreaSide::Right : AreaSide::Bottom;
}

/// All the lines from the run's first boundary to its last will coincide; the last one serves for them.
void MarkCoincidingLines(const Group& group, Axis axis, CellRun deleted) {
    // With boundaries 2 to 4 closing up, the lines at 2 and 3 are marked and the one at 4 stays.
    // If no line lies in the range, both bounds are equal and the loop never reaches std::prev.
    const auto end = group.across.upper_bound(deleted.End());
    for (auto line = group.across.lower_bound(deleted.start); line != end && std::next(line) != end; ++line) {
        line->second->bMark = true;
        for (const AreaSide side : {NearSide(axis), FarSide(axis)})
            ReplaceBoundingDivider(line->second->nId, std::prev(end)->second->nId, side);
    }
}

} // namespace

void ExtendDividerGroups(Chart& chart, Axis axis, CellRun inserted) {
    const SelectionList selected = GetViewSelection(chart);
    for (const Group& group : DividerGroups(chart, axis)) {
        const auto pushed = group.across.find(inserted.End());
        if (group.first >= inserted.start || pushed == group.across.end()) continue;
        ChartObject& model = *pushed->second;
        if (!RulesEveryBoundary(DividerGroup(model.line.routeKind), axis)) continue;
        // Two cells inserted at 2 have pushed the line from 2 to 4, so copies go to 2 and 3.
        for (int boundary = inserted.start; boundary < inserted.End(); ++boundary) {
            const ChartObject* added = CopyDividerTo(GetChartWindow(chart), model, axis, boundary);
            // Areas that ended at the pushed line now end at the first copy, which stands where
            // that line was; areas that begin at the pushed line keep it.
            if (added && boundary == inserted.start) ReplaceBoundingDivider(model.nId, added->nId, FarSide(axis));
        }
    }
    // New dividers select themselves.
    ClearSelection(chart);
    for (ChartObject* object : selected) AddToSelection(chart, *object, false);
}

void CutDividerGroups(Chart& chart, Axis axis, CellRun deleted) {
    ClearObjectMarks(chart);
    for (const Group& group : DividerGroups(chart, axis)) {
        // With boundaries 2 to 4 closing up, a group spanning 2 to 4 would shrink to nothing, so
        // all its lines go.
        if (group.first >= deleted.start && group.last <= deleted.End())
            for (ChartObject* line : group.lines) line->bMark = true;
        else
            MarkCoincidingLines(group, axis, deleted);
    }
    DeleteMarkedObjects(chart, true);
}

} // namespace luma
