// The tool that the mouse holds, and the cursors that show it.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::HCURSOR, platform::HWND;

enum class ToolMode : BYTE { Pointer, Text, Draw, AreaZoom };

/// The tool chosen in the Draw Tools picker, which overrides the palette's shape.
enum class ManualTool { None, Rectangle, RoundedRectangle, Ellipse, StraightLine, Polyline, Curve, Freehand };

/// Cursor resources.
enum class ToolCursor {
    Arrow = 0, ///< the system's
    Text = 3101,
    Move = 3103,
    LineHandle = 3104,
    SizeLeftRight = 3105,
    SizeUpDown = 3106,
    SizeDownDiagonal = 3107,
    SizeUpDiagonal = 3108,
    SnapIndicator = 3109,
    PlaceShape = 3111,
    DrawLine = 3112,
    StartLineOnShape = 3113,
    EndLineOnShape = 3114,
    CycleShape = 3115,
    PainterIdle = 3118,
    PainterOverObject = 3119,
    Rectangle = 3120,
    Ellipse = 3121,
    RoundedRectangle = 3122,
    StraightLine = 3123,
    Curve = 3124,
    Polyline = 3127,
    Freehand = 3128,
    DragLinePoint = 3129,
    AreaZoom = 3130,
};

HCURSOR GetToolCursor(ToolCursor cursor);
/// Makes the cursor the current one and shows it at once.
void ShowToolCursor(ToolCursor cursor);
/// The sizing cursor of handle 1 to 8; the arrow for any other value.
ToolCursor GetHandleCursor(int handle);

/// The arrow for the drawing tool, whose cursor depends on what it points at.
ToolCursor CursorOfMode(ToolMode mode);

/// Ends format painting and shows the tool's cursor. Nothing happens without a view.
void UpdateToolCursor(HWND view);
/// Also brings the toolbars and, given a view, the cursor up to date.
void SetToolMode(HWND view, ToolMode mode);

} // namespace luma
