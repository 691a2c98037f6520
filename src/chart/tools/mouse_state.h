// What the mouse is doing. Only one gesture runs at a time in the whole program.
#pragma once

#include <vector>

#include "chart/model/object_ref.h"
#include "chart/tools/feedback.h"
#include "chart/tools/tool_mode.h"
#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::UINT, platform::WPARAM;

enum class MouseState {
    Idle = 0,
    Sizing = 1,   ///< dragging out the size of a new shape
    Moving = 2,   ///< also a line point, and a palette drag over a chart
    Resizing = 3, ///< by a handle
    Placing = 7,  ///< a new shape follows the pointer
    RubberBand = 10,
    PixelHitTest = 11,
};

/// What the mouse does in one chart view and its heading panes, which own one each. Only one gesture runs at a time, in
/// the active chart's view.
struct MouseGesture {
    XorFeedback feedback;
};

/// The gesture of the view that a pane shows, which must be a chart's.
MouseGesture& GestureOf(HWND pane);

/// One mouse message, as the tools see it.
struct ToolEvent {
    MouseGesture& mouse; ///< of `view`
    HWND view{};         ///< the view, also when one of its heading panes received the message
    UINT message = 0;
    WPARAM keys = 0;
    POINT chartPoint{}; ///< the chart point under the pointer, which over a frozen heading is not scrolled
    POINT panePoint{};  ///< in the logical coordinates of `view`, in which feedback is drawn
};

/// The pointer as of the message being handled.
struct PointerRecord {
    POINT panePoint{};
    POINT chartPoint{};
    POINT snappedPanePoint{}; ///< pulled onto a fine grid line that is near
    POINT snappedPoint{};     ///< the same in chart coordinates
    HWND pane{};              ///< the pane in which the point lies
};

inline MouseState gMouseState = MouseState::Idle;
/// The tool mode in force for this message: a handle under the pointer wins over the tool.
inline ToolMode gEffectiveToolMode = ToolMode::Pointer;
inline PointerRecord gPointer;
/// Set while a gesture holds the left button.
inline bool gButtonHeld = false;
/// The object under the pointer, and which of its handles (a HitKind).
inline ObjectRef gHitObject;
inline int gHitKind = 0;
/// While clear, a click on one object of a selection drops the others.
inline bool gKeepSelection = false;
/// The connector whose end or middle is being dragged.
inline ObjectRef gDraggedConnector;

/// The pane whose press-and-hold timer runs: the button is down and nothing has been dragged yet.
inline HWND gHoldTimerWnd{};
/// Beeps and answers false when no timer can be had.
bool StartHoldTimer(HWND pane);
void StopHoldTimer();

/// Lets the cursor and the feedback catch up with a change that no mouse message brought.
void RepostMouseMove();

} // namespace luma
