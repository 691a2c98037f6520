// The tool that the toolbar has chosen, and the cursor that the pointer shows.
#pragma once

#include "chart/tools/tool_mode.h"

namespace luma {

struct ToolChoice {
    ToolMode mode = ToolMode::Draw;
    /// The mode to which Escape or a right click returns from the pointer.
    ToolMode remembered = ToolMode::Draw;
    /// The tool chosen in the Draw Tools picker, which overrides the palette's shape.
    ManualTool manual = ManualTool::None;
    /// What the pointer shows over a chart; the mouse dispatcher applies it with every message.
    ToolCursor cursor = ToolCursor::Arrow;

    bool IsManualShapeTool() const { return manual >= ManualTool::Rectangle && manual <= ManualTool::Ellipse; }
    bool IsManualLineTool() const { return manual >= ManualTool::StraightLine; }
};

/// Program-wide, because one toolbar chooses the tool for every chart, a chart that becomes active takes the tool as
/// it stands, and the one pointer shows one cursor.
inline ToolChoice gToolChoice;

} // namespace luma
