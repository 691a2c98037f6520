// What inserting and deleting columns or rows does to groups of divider lines.
#pragma once

#include "chart/gridedit/grid_shift.h"

namespace luma {

/// After the lines were moved on by the inserted run: a group that has a line at every boundary gets the missing ones.
void ExtendDividerGroups(Chart& chart, Axis axis, CellRun inserted);

/// Before the lines are moved back over the run: deletes those that would then have no length or lie on another.
void CutDividerGroups(Chart& chart, Axis axis, CellRun deleted);

} // namespace luma
