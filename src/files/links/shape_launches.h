// Programs and documents that a shape starts.
#pragma once

namespace luma {

struct Chart;

/// Edits the launch of the selected shapes, or with `runNow` runs it. False when none of them can have a launch.
bool ShapeLaunchCommand(Chart& chart, bool runNow);

} // namespace luma
