// Lines that are joined into chains, or into the ring of a divider group.
#pragma once

#include <functional>

namespace luma {

struct ChartObject;

/// Detaches an object that is about to be deleted from the chains it is in, and a line from its labels.
void UnlinkLineChains(ChartObject& object);

/// Visits every line joined to the given line or shape. The visitor returns false to stop, which a divider group
/// ignores; the result tells whether the walk was stopped.
bool ForEachLinePart(ChartObject& line, const std::function<bool(ChartObject&)>& visit);

/// The line that carries the chain's end, or its start; null when there is no single one.
ChartObject* LastLineInChain(ChartObject& line);
ChartObject* FirstLineInChain(ChartObject& line);

} // namespace luma
