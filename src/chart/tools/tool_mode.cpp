// The tool that the mouse holds, and the cursors that show it.
#include "chart/tools/tool_mode.h"

#include "chart/edit/format_painter.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/tools/connection_markers.h"
#include "chart/tools/mouse_state.h"
#include "chart/tools/palette_drag.h"
#include "chart/view/chart_view.h"
#include "chart/view/tool_choice.h"
#include "platform/windows/input.h"
#include "shell/bars/toolbars.h"
#include "shell/util/resource_strings.h"

using namespace platform;

namespace luma {
// Keeps the current tool and its cursor in gToolChoice and brings the screen into line with them.
// SetToolMode stores the mode first, because UpdateToolCursor reads it back to pick the cursor.
// Drawing has no fixed cursor, so a repeated mouse move lets the pointer's position decide. A
// cursor resource that fails to load is replaced by the system arrow.
HCURSOR GetToolCursor(ToolCursor cursor) {
    const HCURSOR own = cursor == ToolCursor::Arrow ? HCURSOR{} : LoadCursor(AppModule(), int(cursor));
    return own ? own : LoadCursor(IDC_ARROW);
}

void ShowToolCursor(ToolCursor cursor) {
    gToolChoice.cursor = cursor;
    SetCursor(GetToolCursor(cursor));
}

ToolCursor GetHandleCursor(int handle) {
    const POINT direction = HandleDirection(handle);
    if (direction.x == 0) return direction.y == 0 ? ToolCursor::Arrow : ToolCursor::SizeUpDown;
    if (direction.y == 0) return ToolCursor::SizeLeftRight;
    // With y running downwards, equal signs such as (1, 1) or (-1, -1) lie on the diagonal from
    // top left to bottom right.
    return direction.x == direction.y ? ToolCursor::SizeDownDiagonal : ToolCursor::SizeUpDiagonal;
}

ToolCursor CursorOfMode(ToolMode mode) {
    switch (mode) {
    case ToolMode::Text: return ToolCursor::Text;
    case ToolMode::AreaZoom: return ToolCursor::AreaZoom;
    default: return ToolCursor::Arrow;
    }
}

void UpdateToolCursor(HWND view) {
    if (!view) return;
    SetFormatPainterMode(false);
    if (gToolChoice.mode != ToolMode::Draw) {
        ShowToolCursor(CursorOfMode(gToolChoice.mode));
    } else if (!IsPaletteDragRunning()) {
        // Skipped during a palette drag, which is left to run undisturbed.
        RepostMouseMove();
    }
}

void SetToolMode(HWND view, ToolMode mode) {
    gToolChoice.mode = mode;
    if (mode != ToolMode::Draw) ShowConnectionMarkers(ActiveChartView(), nullptr, MarkerMode::Hide);
    SetFormatPainterMode(false);
    UpdateToolbarStates();
    UpdateToolCursor(view);
}

} // namespace luma
