// Text labels that sit on a line and follow it.
#pragma once

namespace luma {

struct Chart;
struct ChartObject;

/// Binds the label to the line near it, or with keepLine to its present line; without one it is unbound. Returns the
/// label's place as a percentage of the line's length.
int AttachTextToLine(const Chart& chart, ChartObject& label, bool keepLine);

void UnbindLabel(ChartObject& label);

/// Moves a bound label to its place: on the same segment, or at the same share of the whole line.
void PlaceTextOnLine(ChartObject& label, bool keepSegment);

} // namespace luma
