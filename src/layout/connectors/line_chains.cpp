// Lines that are joined into chains, or into the ring of a divider group. Links may come from a file, so every walk
// stops at a line that it has seen.
#include "layout/connectors/line_chains.h"

#include "chart/model/chart_object.h"
#include "chart/model/object_classes.h"
#include "layout/connectors/line_labels.h"

#include <set>

namespace luma {
namespace {

ChartObject* LineById(const ChartObject& sibling, ObjectId id) {
    ChartObject* object = ObjectById(sibling, id);
    return object && object->IsLine() ? object : nullptr;
}

/// What takes a deleted line's place in the chain at one of its ends: the line attached there before it. An object
/// that is younger than the line never had such a line.
ObjectId Successor(const ChartObject& deleted, ObjectId attached, ObjectId Line::*link) {
    const ChartObject* holder = ObjectById(deleted, attached);
    return deleted.IsLine() && holder && holder->dwSerial <= deleted.dwSerial ? deleted.line.*link : kNoObject;
}

bool VisitConnected(ChartObject& line, std::set<ChartObject*>& seen, const std::function<bool(ChartObject&)>& visit) {
    seen.insert(&line);
    for (const ObjectId id : {line.idStart, line.idEnd, line.line.startLink, line.line.endLink}) {
        ChartObject* next = LineById(line, id);
        if (next && !seen.contains(next) && !VisitConnected(*next, seen, visit)) return false;
    }
    return visit(line);
}

/// Follows a chain in one direction for as long as it does not branch.
ChartObject* FarthestLine(ChartObject& line, ObjectId ObjectFields::*attached, ObjectId Line::*ownLink,
                          ObjectId Line::*nextLink) {
    if (!line.IsLine()) return nullptr;
    if (IsFreeLine(line)) return &line;
    if (line.IsDivider()) return IsGroupedDivider(line) ? nullptr : &line;

    ChartObject* current = &line;
    std::set<ChartObject*> seen{current};
    while (ChartObject* next = LineById(line, current->*attached)) {
        if (next->line.*nextLink != kNoObject) return current == &line ? nullptr : current;
        if (current->line.*ownLink != kNoObject || !seen.insert(next).second) break;
        current = next;
    }
    return current;
}

} // namespace

// Dragging an end attaches it without entering it in the shape's chain, so all objects are asked, not only the chains.
void UnlinkLineChains(ChartObject& object) {
    if (!object.idTable) return;
    const ObjectId id = object.nId;
    const bool inRing = IsDividerOrFreeLine(object) && object.idStart == kNoObject;
    const ObjectId atStart = inRing ? object.line.startLink : Successor(object, object.idStart, &Line::startLink);
    const ObjectId atEnd = Successor(object, object.idEnd, &Line::endLink);
    for (ChartObject* other : std::span(object.idTable->slots).first(object.idTable->nIdSlots)) {
        if (!other || other == &object) continue;
        if (other->idEnd == id) other->idEnd = other->nId == object.idStart ? atStart : kNoObject;
        if (other->idStart == id) other->idStart = other->nId == object.idEnd ? atEnd : kNoObject;
        if (other->IsLine() && other->line.startLink == id) other->line.startLink = atStart;
        if (other->IsLine() && other->line.endLink == id) other->line.endLink = atEnd;
        if (other->IsShape() && other->shape.lpOwnerLine == &object) UnbindLabel(*other);
    }
}

bool ForEachLinePart(ChartObject& line, const std::function<bool(ChartObject&)>& visit) {
    if (IsDividerOrFreeLine(line)) {
        for (ChartObject* part : DividerRing(line)) visit(*part);
        return false;
    }
    ChartObject* first = line.IsLine() ? &line : LineById(line, line.idStart);
    if (!first) first = LineById(line, line.idEnd);
    std::set<ChartObject*> seen;
    return first && !VisitConnected(*first, seen, visit);
}

ChartObject* LastLineInChain(ChartObject& line) {
    return FarthestLine(line, &ObjectFields::idEnd, &Line::endLink, &Line::startLink);
}

ChartObject* FirstLineInChain(ChartObject& line) {
    return FarthestLine(line, &ObjectFields::idStart, &Line::startLink, &Line::endLink);
}

} // namespace luma
