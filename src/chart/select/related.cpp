// Selecting what belongs with an object: its branch of a tree, its band of a table, the text beside it.
#include "chart/select/related.h"

#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/model/rects.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "files/colors/colors_window.h"
#include "layout/template/axis_access.h"
#include "layout/template/snap_sides.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"

#include <unordered_map>
#include <unordered_set>

using namespace platform;

namespace luma {
namespace {

using Objects = std::vector<ChartObject*>;

/// The columns or rows from `first` up to, but not including, `end`.
struct Band {
    // X makes `first` and `end` columns, Y makes them rows.
    Axis axis;
    int first;
    int end;

    // A shape tied to the grid belongs to the band by one cell, not by its whole extent. With
    // columns 2 up to 5 and its left side tied, it belongs to column 2; with the left side
    // floating and the right side tied, to column 4.
    bool Holds(const Template& grid, const ChartObject& object) const {
        if (object.IsShape()) {
            const Shape& shape = object.shape;
            if (LowSide(shape.wSnapType, axis) != SideMode::Floating) return HoldsCell(Low(shape.rcCells, axis));
            if (HighSide(shape.wSnapType, axis) != SideMode::Floating) return HoldsCell(High(shape.rcCells, axis) - 1);
        }
        // Everything else, floating shapes included, must lie wholly between the band's grid
        // lines. Lines are judged by their two end points instead of their bounds.
        const RECT extent = object.IsLine() ? RectBetween(object.line.ptStart, object.line.ptEnd) : object.rcBounds;
        const GridAxis along = grid.Along(axis);
        return Low(extent, axis) >= along.Bound(first) && High(extent, axis) <= along.Bound(end);
    }

    bool HoldsCell(int cell) const { return cell >= first && cell < end; }
};

// One cell wide even for a shape that spans several: the shape's first cell decides.
Band BandOf(const ChartObject& shape, Axis axis) {
    const int cell = Low(shape.shape.rcCells, axis);
    return {axis, cell, cell + 1};
}

// The band has no real end: INT16_MAX stands for everything from the shape's first cell on.
Band BandsFrom(const ChartObject& shape, Axis axis) {
    return {axis, Low(shape.shape.rcCells, axis), INT16_MAX};
}

// The chart must have a template, since Holds measures against its grid.
Objects ObjectsIn(const Chart& chart, Band band) {
    Objects objects = ChartObjectsBackwards(chart);
    std::erase_if(objects, [&](const ChartObject* object) { return !band.Holds(*chart.descTemplate, *object); });
    return objects;
}

bool IsTimelineEntry(const Chart& chart, const ChartObject& object) {
    return object.IsShape() && chart.descTemplate->bKind == TemplateKind::TimeLine &&
           object.shape.wSnapType.top == SideMode::CentreOnGrid && SnapsToPlaceholders(chart);
}

/// What starts with or after the entry, in its row or below.
Objects LaterTimelineEntries(const Chart& chart, const ChartObject& entry) {
    Objects objects = ObjectsIn(chart, BandsFrom(entry, Axis::Y));
    // Strictly less, so the entry itself stays in the list along with whatever starts at the same
    // position.
    std::erase_if(objects, [&](const ChartObject* object) { return object->rcBounds.left < entry.rcBounds.left; });
    return objects;
}

/// The axis along which a shape in a frozen heading leads: rows for a row heading, columns for a column heading.
std::optional<Axis> HeadingAxis(const Chart& chart, const ChartObject& object) {
    const Shape& shape = object.shape;
    if (!object.IsShape() || !HasHeadingPanes(GetChartWindow(chart))) return {};
    // Both the left and the top side must be tied to the grid; otherwise the shape leads nothing.
    if (shape.wSnapType.left == SideMode::Floating || shape.wSnapType.top == SideMode::Floating) return {};
    // Columns are checked first, so a shape in the corner leads its row: with one heading column
    // and one heading row, cell (0, 0) gives Axis::Y.
    if (shape.rcCells.left < chart.descTemplate->nHeadCols) return Axis::Y;
    if (shape.rcCells.top < chart.descTemplate->nHeadRows) return Axis::X;
    return {};
}

bool HasTextBeside(const Chart& chart, const ChartObject& object) {
    return GetObjectShapeFlags(chart, object).Has(ShapeFlag::Bullet);
}

// The first case that fits decides. The result may contain the object itself, so callers have to
// allow for that.
Objects RelatedObjects(const Chart& chart, ChartObject& object) {
    if (!chart.descTemplate) return {};
    if (IsTimelineEntry(chart, object)) return LaterTimelineEntries(chart, object);
    if (const auto axis = HeadingAxis(chart, object)) {
        // Without snapping to placeholders, a heading leads nothing; it does not fall through to
        // its connections.
        return SnapsToPlaceholders(chart) ? ObjectsIn(chart, BandsFrom(object, *axis)) : Objects{};
    }
    return IsDividerOrFreeLine(object) ? DividerRing(object) : Downstream(chart, object);
}

void SelectAll(Chart& chart, const Objects& objects) {
    for (ChartObject* object : objects) {
        // Skipping selected objects keeps them from being added twice.
        if (!object->IsSelected()) AddToSelection(chart, *object, false);
    }
}

/// Rows move only up and down, columns only sideways.
void KeepToAxis(const Objects& objects, Axis axis) {
    for (ChartObject* object : objects) {
        // Objects that are not selected are passed over, so this has to run after SelectAll.
        if (!object->IsSelected() || !object->IsShape() || object->shape.wSnapType.IsFloating()) continue;
        object->bSelected.Set(axis == Axis::Y ? SelectionFlag::KeepsColumn : SelectionFlag::KeepsRow);
    }
}

void SelectBand(Chart& chart, const ChartObject& shape, Axis axis) {
    if (!chart.descTemplate) return;
    const Objects band = ObjectsIn(chart, BandOf(shape, axis));
    SelectAll(chart, band);
    KeepToAxis(band, axis);
}

} // namespace

// Searches breadth first. With A joined to B by one line and B joined back to A by another, it
// returns A, the first line, B and the second line, then stops because A has been seen.
std::vector<ChartObject*> Downstream(const Chart& chart, ChartObject& root) {
    // Lines indexed by the object they start from, so that the chart is gone through once and not
    // again at every step.
    std::unordered_multimap<ObjectId, ChartObject*> leaving;
    for (ChartObject* object : ChartObjects(chart)) {
        if (object->IsLine() && object->idStart != kNoObject) leaving.emplace(object->idStart, object);
    }
    Objects reached{&root};
    std::unordered_set<const ChartObject*> seen{&root};
    const auto reach = [&](ChartObject* object) {
        if (object && seen.insert(object).second) reached.push_back(object);
    };
    // The list grows while it is being walked. An index stays valid when push_back moves the
    // storage; an iterator would not.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const ChartObject& object = *reached[next];
        // For a shape with text beside it, idEnd names that text. For other shapes idEnd is not
        // followed.
        if (object.IsLine() || HasTextBeside(chart, object)) reach(ObjectById(object, object.idEnd));
        const auto [first, last] = leaving.equal_range(object.nId);
        for (auto line = first; line != last; ++line) reach(line->second);
    }
    return reached;
}

bool HasMoveDependents(Chart& chart, ChartObject& shape) {
    if (!shape.IsShape() || IsBoundedShape(shape)) return false;
    // In a chart with heading panes, just timeline entries and headings take others along; plain
    // shapes there do not, even if lines leave them.
    if (HasHeadingPanes(GetChartWindow(chart)) && !IsTimelineEntry(chart, shape) && !HeadingAxis(chart, shape))
        return false;
    // Lines do not count as dependents, nor do shapes that are already selected.
    return std::ranges::any_of(RelatedObjects(chart, shape), [&](const ChartObject* object) {
        return object != &shape && object->IsShape() && !object->IsSelected();
    });
}

void SelectRelatedObjects(Chart& chart, ChartObject& object) {
    // A text object that is already selected keeps the selection as it is.
    if (object.IsTextObject() && object.IsSelected()) return;
    if (IsBoundedShape(object)) return SelectObjectAndLinked(chart, object);
    // Added separately because RelatedObjects may return an empty list.
    AddToSelection(chart, object, false);
    const Objects related = RelatedObjects(chart, object);
    SelectAll(chart, related);
    // Done after SelectAll, because KeepToAxis passes over unselected objects.
    if (const auto axis = HeadingAxis(chart, object)) KeepToAxis(related, *axis);
    if (IsDividerOrFreeLine(object)) SetColorTarget(ColorKind::Line);
}

void SelectRowBand(Chart& chart, const ChartObject& shape) {
    SelectBand(chart, shape, Axis::Y);
}

void SelectColumnBand(Chart& chart, const ChartObject& shape) {
    SelectBand(chart, shape, Axis::X);
}

bool SelectBandOfHeading(Chart& chart, const ChartObject& object) {
    const auto axis = HeadingAxis(chart, object);
    if (axis) (*axis == Axis::Y ? SelectRowBand : SelectColumnBand)(chart, object);
    return axis.has_value();
}

// Changes nothing; both functions below build on it. A shape's partner is found through its idEnd.
std::vector<ChartObject*> CollectLinkedPartners(const Chart& chart) {
    Objects partners;
    for (const ChartObject* shape : SelectedOfKind(chart, KindFilter::DefinedShape)) {
        ChartObject* partner = ObjectById(*shape, shape->idEnd);
        if (partner && partner->IsTextObject() && !partner->IsSelected() && HasTextBeside(chart, *shape)) {
            partners.push_back(partner);
        }
    }
    return partners;
}

// The partners are collected before they are selected. Once selected they no longer qualify, so a
// second call in a row returns 0.
int SelectLinkedPartners(Chart& chart) {
    const Objects partners = CollectLinkedPartners(chart);
    SelectAll(chart, partners);
    return int(partners.size());
}

// Grows the rectangle passed in instead of starting from an empty one, and leaves the selection
// alone.
int UnionLinkedPartners(const Chart& chart, RECT& bounds) {
    const Objects partners = CollectLinkedPartners(chart);
    for (const ChartObject* partner : partners) bounds = UnionRectsSkipEmpty(bounds, partner->rcBounds);
    return int(partners.size());
}

} // namespace luma
