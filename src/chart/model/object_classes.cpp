// The classes of objects that editing treats differently.
#include "chart/model/object_classes.h"

#include "chart/model/chart.h"

namespace luma {

bool IsBoundedShape(const ChartObject& object) {
    return object.IsShape() && object.bFlags.Has(ObjectFlag::BoundedByDividers);
}

bool IsFreeLine(const ChartObject& object) {
    return object.IsLine() && object.bFlags.Has(ObjectFlag::FreeLine);
}

bool IsDividerOrFreeLine(const ChartObject& object) {
    return object.IsDivider() || IsFreeLine(object);
}

bool IsGroupedDivider(const ChartObject& object) {
    return object.IsDivider() && object.line.routeKind != 0 && !IsFreeLine(object);
}

bool IsFreeObject(const Chart& chart, const ChartObject& object) {
    return object.bFlags.Has(ObjectFlag::Floating) || (chart.settings.HasFineGrid() && !IsBoundedShape(object));
}

std::vector<ChartObject*> DividerRing(ChartObject& line) {
    std::vector<ChartObject*> ring{&line};
    // A ring from a damaged file may never come back to its first line.
    for (ChartObject* next = ObjectById(line, line.line.startLink);
         next && next->IsLine() && std::ranges::find(ring, next) == ring.end();
         next = ObjectById(line, next->line.startLink)) {
        ring.push_back(next);
    }
    return ring;
}

} // namespace luma
