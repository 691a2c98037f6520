// Lists of symbols, which are doubly linked rings.
#include "gfxlib/symbols/store/slot.h"

using namespace platform;

namespace gfx {
namespace {

/// Ends the walk of a ring whose links have been spoilt so that it never comes back to its start.
constexpr std::size_t kLongestRing = 1 << 22;

// Both ends are checked before either is written, so a dead handle never leaves half a link. Given
// the same symbol twice, it makes a ring of one.
bool Link(SymbolHandle before, SymbolHandle after) {
    SymbolSlot *first = FindSlot(before), *second = FindSlot(after);
    if (!first || !second) return false;
    first->next = after;
    second->previous = before;
    return true;
}

/// The next one is fetched first, since the visitor may free or unlink the symbol that it is given.
SymbolHandle Walk(SymbolVisitor visit, SymbolHandle start, SymbolHandle (*step)(SymbolHandle), intptr_t argument) {
    if (!visit || !FindSlot(start)) return 0;
    std::size_t visited = 0;
    for (SymbolHandle symbol = start, next = 0; symbol && visited++ < kLongestRing; symbol = next) {
        next = step(symbol);
        // The symbol at which the visitor says stop is the result, so 0 means that nobody stopped
        // the walk.
        if (!visit(symbol, argument)) return symbol;
        if (next == start) break;
    }
    return 0;
}

} // namespace

// Ends at the start, at a link to a symbol that no longer exists, or at the length limit. A first
// symbol of 0 gives an empty ring.
std::vector<SymbolHandle> RingFrom(SymbolHandle first) {
    std::vector<SymbolHandle> ring;
    for (SymbolHandle symbol = first; const SymbolSlot* slot = FindSlot(symbol); symbol = slot->next) {
        ring.push_back(symbol);
        if (slot->next == first || ring.size() == kLongestRing) break;
    }
    return ring;
}

} // namespace gfx

using namespace gfx;

SymbolHandle APPENDSYM(SymbolList* list, SymbolHandle symbol) {
    SymbolList single{symbol, 1};
    // The symbol becomes a ring of one, which overwrites its former links, so it must have been
    // removed from any other ring. A dead symbol leaves the list unchanged and its handle is
    // returned all the same; 0 comes back as 0.
    if (list && Link(symbol, symbol)) APPENDLIST(list, &single);
    return symbol;
}

SymbolHandle INSERTSYM(SymbolList* list, SymbolHandle symbol) {
    SymbolList single{symbol, 1};
    if (list && Link(symbol, symbol)) INSERTLIST(list, &single);
    return symbol;
}

SymbolList* APPENDLIST(SymbolList* target, SymbolList* source) {
    // Joining a list to itself would empty it below, hence the last test.
    if (!target || !source || target == source) return target;
    const SymbolList added = *source;
    *source = {};
    if (!target->first) {
        *target = added;
        return target;
    }
    // The last symbol is the one before the first, so no walk is needed.
    const SymbolHandle last = PREDSYM(target->first), lastAdded = PREDSYM(added.first);
    // For a, b and c, d this links b to c and d to a. Both ends are looked up before anything is
    // linked, and the count grows only if the join succeeded.
    if (FindSlot(last) && FindSlot(lastAdded) && Link(last, added.first) && Link(lastAdded, target->first))
        target->count += added.count;
    return target;
}

SymbolList* INSERTLIST(SymbolList* target, SymbolList* source) {
    // Read now because APPENDLIST empties the source.
    const SymbolHandle first = source ? source->first : 0;
    // In a ring, putting in front is appending and then moving the start: a, b joined by c, d and
    // begun at c reads c, d, a, b.
    if (APPENDLIST(target, source) && FindSlot(first)) target->first = first;
    return target;
}

// The list must be the one that holds the symbol, which is not checked. Unless it was alone, the
// symbol keeps its own links, and REINSERT uses them to put it back.
SymbolHandle REMOVE(SymbolHandle symbol, SymbolList* list) {
    const SymbolSlot* slot = FindSlot(symbol);
    if (!list || !slot || !Link(slot->previous, slot->next)) return 0;
    if (list->first == symbol) list->first = slot->next == symbol ? 0 : slot->next;
    --list->count;
    return symbol;
}

// The old neighbours must still be next to each other. No list is passed, so its first symbol and
// count stay as they are.
QorBool REINSERT(SymbolHandle symbol) {
    const SymbolSlot* slot = FindSlot(symbol);
    return slot && FindSlot(slot->next) && Link(slot->previous, symbol) && Link(symbol, slot->next);
}

SymbolHandle SUCCSYM(SymbolHandle symbol) {
    const SymbolSlot* slot = FindSlot(symbol);
    return slot ? slot->next : 0;
}

SymbolHandle PREDSYM(SymbolHandle symbol) {
    const SymbolSlot* slot = FindSlot(symbol);
    return slot ? slot->previous : 0;
}

SymbolHandle EACHINORDER(SymbolVisitor visit, SymbolHandle first, intptr_t argument) {
    return Guarded(first, [&] { return Walk(visit, first, SUCCSYM, argument); });
}

SymbolHandle EACHINREVERSE(SymbolVisitor visit, SymbolHandle first, intptr_t argument) {
    // Starts at the last symbol and ends with `first`.
    return Guarded(first, [&] { return Walk(visit, PREDSYM(first), PREDSYM, argument); });
}
