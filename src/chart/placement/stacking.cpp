// Stacking in cells, and the place of a shape in the drawing order.
#include "chart/placement/stacking.h"

#include "chart/edit/recompute.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_classes.h"
#include "chart/model/object_list.h"
#include "chart/placement/cell_placement.h"
#include "chart/view/chart_template.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/windows/metrics.h"

using namespace platform;

namespace luma {
namespace {

// Decides which shapes share a cell and where an object enters the chart's linked drawing order,
// which runs from back to front. An object first gets its layer key, then, if it can share a cell,
// its depth, and only then its place, because the search for that place compares key, depth and
// cell span. Shapes count as sharing a cell when key, snap word and top-left cell agree. An object
// already in the order has to be removed before it is inserted again, as the restacking code does.
constexpr WORD kRoleBits = 0x3FFF;

// Reads the layer key, so a new object needs its key before any stack search; with another key it
// finds no companions and gets depth 0.
bool CanStack(const ChartObject& object) {
    return object.IsShape() && (object.wDrawOrderKey == kLowerShapeLayer || object.wDrawOrderKey == kShapeLayer) &&
           SitsInCell(object.shape.wSnapType);
}

bool IsSameSort(const ChartObject& other, const ChartObject& shape) {
    return other.IsShape() && other.wDrawOrderKey == shape.wDrawOrderKey &&
           other.shape.wSnapType == shape.shape.wSnapType;
}

/// The shapes of the sort of `shape` whose span starts where `span` does.
std::vector<ChartObject*> ShapesInCell(const Chart& chart, const ChartObject& shape, const RECT& span) {
    // The result follows the drawing order, back to front, and includes `shape` itself if it is in
    // the list and still starts at that cell.
    std::vector<ChartObject*> found;
    if (!CanStack(shape)) return found;
    for (ChartObject* other = chart.lpOrderHead; other; other = other->lpOrderNext)
        if (IsSameSort(*other, shape) && other->shape.rcCells.TopLeft() == span.TopLeft()) found.push_back(other);
    return found;
}

/// Whether `other` must be drawn after `own` for effects that fall in this direction.
bool BelongsAfter(const RECT& other, const RECT& own, bool rightward, bool downward) {
    // The shape further along the effect's direction is drawn later. With own columns 2 to 3 and
    // other columns 3 to 4, rightward gives 4 - 3 = 1, so other comes after; leftward gives 2 - 3
    // = -1, so it comes before.
    const int columns = rightward ? other.right - own.right : own.left - other.left;
    if (columns != 0) return columns > 0;
    // Within one column the row decides. On a tie the downward case answers true and the upward
    // case false.
    return downward ? other.bottom >= own.bottom : other.top < own.top;
}

} // namespace

CellStack FindTopStackedShape(HWND view, const ChartObject& shape, const RECT& span, bool skipMoving) {
    CellStack stack;
    const Chart* chart = GetWindowChart(view);
    if (!chart) return stack;
    for (ChartObject* other : ShapesInCell(*chart, shape, span)) {
        // A marked shape that is free is passed over on request, so that shapes moving together do
        // not occupy the cell for each other.
        if (other == &shape || (skipMoving && other->bMark && IsFreeObject(*chart, *other))) continue;
        // The new depth is one above the deepest shape found: an empty cell gives 0, a lone shape
        // of depth 0 gives 1, and a shape of depth 1 gives 2, which IsFull reports as full.
        if (other->shape.bDepth >= stack.depth) stack = {other->shape.bDepth + 1, other};
    }
    return stack;
}

void RestackCellShapes(HWND view, const ChartObject& shape, const RECT& oldSpan, bool followLines) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    ChartObject* upper = nullptr;
    for (ChartObject* other : ShapesInCell(*chart, shape, oldSpan)) {
        // A shape of depth 0 still holds the cell, so nothing has to drop. This includes `shape`
        // itself, whose cells must therefore have changed, or which must have left the list,
        // before the call.
        if (other->shape.bDepth == 0) return;
        upper = other;
    }
    if (!upper) return;

    InvalidateChartRect(view, upper->rcBounds);
    // The exchange hands the old depth to StackShift and leaves 0 behind, so the bounds move back
    // by just the shift that the old depth gave them. The old bounds are invalidated before this
    // and the new ones at the end.
    upper->rcBounds = Moved(upper->rcBounds, -StackShift(std::exchange(upper->shape.bDepth, 0)));
    // Taken out and entered again after the depth is 0, because the insertion sorts by depth.
    RemoveFromDrawOrder(*chart, *upper);
    InsertByEffectOrder(view, *upper);
    RefitShapeText(view, *upper);
    InvalidateChartRect(view, upper->rcBounds);
    if (!followLines) return;
    // Its lines are routed to it again where they are, not carried along with the shapes that the user moves.
    for (ChartObject* line : ChartObjects(*chart))
        if (line->IsLine() && (line->idStart == upper->nId || line->idEnd == upper->nId))
            RecomputeLine(view, *line, false);
}

void RaiseOverStackPartner(Chart& chart, ChartObject& shape, ChartObject& partner) {
    RemoveFromDrawOrder(chart, shape);
    // With false the shape goes behind the partner in the list and so is drawn after it;
    // InsertByEffectDirection passes true to enter before a given object.
    InsertInDrawOrder(chart, shape, &partner, false);
}

bool AssignDrawingLayer(HWND view, ChartObject& object, bool beep) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return false;
    const TemplateKind kind = GetTemplateKind(*chart);
    const SnapType snap = object.shape.wSnapType;
    const auto insertByKey = [&](WORD key) {
        object.wDrawOrderKey = key;
        InsertInDrawOrderByKey(*chart, object);
    };

    // The top two bits are masked off, so 0x4100 and 0x0100 both match here. Such an object keeps
    // the key it has.
    if ((object.wDrawOrderKey & kRoleBits) == (kPanelLayer & kRoleBits)) {
        InsertByEffectOrder(view, object);
    } else if (IsBoundedShape(object)) {
        insertByKey(kBoundedLayer);
    } else if (object.IsTextObject()) {
        insertByKey(kTextLayer);
    } else if (kind == TemplateKind::Target && snap.left == SideMode::GridLine) {
        object.wDrawOrderKey = kLowerShapeLayer;
        InsertByEffectDirection(view, object, false, false);
        object.bFlags.Clear(ObjectFlag::Floating);
    } else if (kind == TemplateKind::Cascade) {
        object.wDrawOrderKey = kShapeLayer;
        InsertByEffectDirection(view, object, true, true);
    } else if (kind == TemplateKind::Venn &&
               (FillsCells(snap) || GetObjectShapeFlags(*chart, object).Has(ShapeFlag::Venn))) {
        insertByKey(kLowerShapeLayer);
    } else {
        object.wDrawOrderKey = kShapeLayer;
        // The key set just above is what lets this search find the shapes in the cell. The object
        // itself is skipped, so it may already lie in the list.
        const CellStack stack = FindTopStackedShape(view, object, object.shape.rcCells, false);
        if (stack.IsFull()) {
            if (beep) MessageBeep();
            // On this path the object already has its new key but keeps its old depth and is not
            // inserted, so the caller must not treat it as placed.
            return false;
        }
        object.shape.bDepth = stack.depth;
        InsertByEffectOrder(view, object);
    }
    return true;
}

void InsertByEffectOrder(HWND view, ChartObject& object) {
    using enum EffectCode;
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const Effect effect = object.IsDefinedShape() ? object.shape.style.bEffect : Effect{};
    if (!effect.IsExtrusion() && !effect.IsShadow()) return InsertInDrawOrderByKey(*chart, object);

    // Subtracting the value of ExtrudeUpperLeft turns a shadow code into the extrusion code for
    // the same corner, so one pair of tests serves both effects.
    const EffectCode side = effect.IsShadow() ? EffectCode(int(effect.code) - int(ExtrudeUpperLeft)) : effect.code;
    const bool rightward = side == ExtrudeLowerRight || side == ExtrudeUpperRight;
    const bool downward = side == ExtrudeLowerRight || side == ExtrudeLowerLeft;
    // On an inverted pyramid the vertical direction is swapped: a downward effect is sorted as
    // upward and the reverse.
    InsertByEffectDirection(view, object, rightward, downward != IsInvertedPyramid(*chart));
}

void InsertByEffectDirection(HWND view, ChartObject& object, bool rightward, bool downward) {
    Chart* chart = GetWindowChart(view);
    if (!chart) return;
    const RECT& span = object.shape.rcCells;
    const auto inLayer = [&](const ChartObject* other) {
        return other && other->wDrawOrderKey == object.wDrawOrderKey;
    };

    // It goes in front of every shape whose cells it shares.
    ChartObject* next = FindDrawOrderPosition(*chart, object.wDrawOrderKey, true);
    // Scans the whole layer, so `next` ends up behind the last unmarked shape that overlaps the
    // span. Marked shapes do not hold the object forward.
    for (ChartObject* other = next; inLayer(other); other = other->lpOrderNext)
        if (other->IsShape() && !other->bMark && RectsIntersect(other->shape.rcCells, span)) next = other->lpOrderNext;

    // Goes on from there and never back, so the overlap rule outranks the effect direction. Shapes
    // of another sort or a lower depth are passed over, and a deeper one ends the search, which
    // keeps lower depths behind higher ones.
    for (ChartObject* other = next; inLayer(other); other = other->lpOrderNext) {
        if (!IsSameSort(*other, object) || other->shape.bDepth < object.shape.bDepth) continue;
        if (other->shape.bDepth > object.shape.bDepth || BelongsAfter(other->shape.rcCells, span, rightward, downward))
            break;
        next = other->lpOrderNext;
    }
    InsertInDrawOrder(*chart, object, next, true);
}

bool OverlapsLaterShape(const ChartObject& shape) {
    // Compares the drawn bounds, not the cells, and looks through all later layers too.
    for (const ChartObject* later = shape.lpOrderNext; later; later = later->lpOrderNext)
        if (later->IsShape() && RectsIntersect(later->rcBounds, shape.rcBounds)) return true;
    return false;
}

} // namespace luma
