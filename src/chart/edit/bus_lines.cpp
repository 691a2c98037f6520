// Bus lines: straight lines that stretch over everything that hangs on them.
#include "chart/edit/bus_lines.h"

#include "chart/model/chart.h"
#include "chart/model/grid_snap.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/mouse_state.h"
#include "layout/connectors/line_geometry.h"
#include "shell/util/geometry.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// Fits a bus to whatever hangs on it: its length comes from the centres of the attached shapes and
// the ends of the attached lines, its height or column from a shape or from its grid position.
// LayOutBusLine picks the axes once, as pointers to members of POINT, so that the same steps serve
// both directions. It gathers points through CollectAttachments, which walks each end with
// ObjectsAtEnd, and turns their bounds into the new ends. Collecting can also cut the link to a
// shape that the user drags the bus out of, so it changes more than its list of points.
struct BusAxes {
    int POINT::*along;
    int POINT::*across;
};

/// A selected bus that is dragged out of a shape lets go of it.
bool IsDraggedOff(const MouseGesture* mouse, const ChartObject& bus, const ChartObject& shape, BusAxes axes) {
    if (!mouse || !bus.IsSelected() || mouse->lineTool.hasTarget || !mouse->buttonHeld) return false;
    // Only the position across the bus counts: a horizontal bus on a shape from y 100 to 180 stays
    // attached at 180 and lets go at 181, however far the pointer moves sideways.
    const int pointer = mouse->pointer.chartPoint.*axes.across;
    return pointer < shape.rcBounds.TopLeft().*axes.across || pointer > shape.rcBounds.BottomRight().*axes.across;
}

void CollectAttachments(const Chart& chart, ChartObject& bus, bool atStart, BusAxes axes, std::vector<POINT>& points) {
    const MouseGesture* mouse = FindGesture(chart);
    for (ChartObject* object : ObjectsAtEnd(bus, atStart)) {
        if (object->IsLine()) {
            Line& line = object->line;
            // LayOutBusLine moves the ptEnd of a bus to the edge of what hangs on it, so a
            // crossing bus is measured from its grid position instead.
            if (Route::IsBus(line.lineKind) && line.ptEnd.*axes.across != line.ptStart.*axes.across)
                GridToPoint(chart, line.gridEnd, line.ptEnd);
            points.push_back(line.ptEnd);
        } else if (IsDraggedOff(mouse, bus, *object, axes)) {
            (atStart ? object->idEnd : object->idStart) = kNoObject;
            (atStart ? bus.idStart : bus.idEnd) = kNoObject;
            points.push_back(mouse->pointer.chartPoint);
        } else {
            points.push_back(RectCenter(object->rcBounds));
        }
    }
}

const ChartObject* ShapeById(const ChartObject& sibling, ObjectId id) {
    const ChartObject* object = ObjectById(sibling, id);
    return object && object->IsShape() ? object : nullptr;
}

} // namespace

std::vector<ChartObject*> ObjectsAtEnd(const ChartObject& line, bool atStart) {
    std::vector<ChartObject*> objects;
    ChartObject* object = ObjectById(line, atStart ? line.idStart : line.idEnd);
    // A missing link ends the walk, and so does a loop back to the line or to an object already
    // listed.
    while (object && object != &line && std::ranges::find(objects, object) == objects.end()) {
        objects.push_back(object);
        // An older line is still listed but passes nothing on: for a line with serial 5, a chain
        // of 8, 3, 9 yields 8 and 3.
        if (!object->IsLine() || object->dwSerial <= line.dwSerial) break;
        object = ObjectById(line, atStart ? object->line.endLink : object->line.startLink);
    }
    return objects;
}

void LayOutBusLine(const Chart& chart, ChartObject& bus) {
    Line& line = bus.line;
    const BusAxes axes =
        line.lineKind == Route::HorizontalBus ? BusAxes{&POINT::x, &POINT::y} : BusAxes{&POINT::y, &POINT::x};
    std::vector<POINT> points;
    // A free end counts as a point of its own; an attached end does not, so the bus can shrink
    // again.
    if (!ObjectById(bus, bus.idStart)) points.push_back(line.ptStart);
    if (!ObjectById(bus, bus.idEnd)) points.push_back(line.ptEnd);
    CollectAttachments(chart, bus, true, axes, points);
    CollectAttachments(chart, bus, false, axes, points);
    if (points.empty()) return;

    // Looked up only after collecting, which may just have cleared idStart or idEnd; otherwise the
    // bus would be clipped to a shape it has let go.
    const ChartObject *startShape = ShapeById(bus, bus.idStart), *endShape = ShapeById(bus, bus.idEnd);
    POINT level = line.ptStart;
    // With shapes at both ends, the one at the start sets the level.
    if (startShape || endShape)
        level = RectCenter((startShape ? startShape : endShape)->rcBounds);
    else
        GridToPoint(chart, line.gridStart, level);

    const RECT span = GetPointsBounds(points);
    // The bounds have lost the direction, so it is read before the ends are overwritten: a bus
    // from 300 to 100 over points from 80 to 350 becomes 350 to 80.
    const bool reversed = line.ptStart.*axes.along > line.ptEnd.*axes.along;
    line.ptStart = reversed ? span.BottomRight() : span.TopLeft();
    line.ptEnd = reversed ? span.TopLeft() : span.BottomRight();
    line.ptStart.*axes.across = line.ptEnd.*axes.across = level.*axes.across;
    if (startShape) ClipLineToShapeOutline(*startShape, line.ptEnd, line.ptStart);
    if (endShape) ClipLineToShapeOutline(*endShape, line.ptStart, line.ptEnd);
}

} // namespace luma
