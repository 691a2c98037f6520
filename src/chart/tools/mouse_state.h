// What the mouse is doing in a chart view.
#pragma once

#include <memory>

#include "chart/model/object_ref.h"
#include "chart/select/handles.h"
#include "chart/tools/feedback.h"
#include "chart/tools/line_tool.h"
#include "chart/tools/operations.h"
#include "chart/tools/tool_mode.h"
#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::UINT, platform::WPARAM;

struct Chart;

enum class MouseState {
    Idle = 0,
    Sizing = 1,   ///< dragging out the size of a new shape
    Moving = 2,   ///< also a line point, and a palette drag over a chart
    Resizing = 3, ///< by a handle
    Placing = 7,  ///< a new shape follows the pointer
    RubberBand = 10,
    PixelHitTest = 11,
};

/// The pointer as of the message being handled.
struct PointerRecord {
    POINT panePoint{};
    POINT chartPoint{};
    POINT snappedPanePoint{}; ///< pulled onto a fine grid line that is near
    POINT snappedPoint{};     ///< the same in chart coordinates
    HWND pane{};              ///< the pane in which the point lies
};

struct ToolEvent;
using ToolHandler = void (*)(const ToolEvent&);
/// The handler for presses, moves, releases and hold-timer ticks on one object, or a handle of a divider line.
void SelectMoveResizeTool(const ToolEvent& event);

class ShapePlacement;
/// Ends the life of a placement, whose type the placement tool keeps to itself.
struct PlacementDeleter {
    void operator()(ShapePlacement* placement) const;
};

/// What the mouse does in one chart view and its heading panes, which own one each. Only one gesture runs at a time, in
/// the active chart's view.
struct MouseGesture {
    MouseState state = MouseState::Idle;
    /// The tool mode in force for this message: a handle under the pointer wins over the tool.
    ToolMode effectiveMode = ToolMode::Pointer;
    PointerRecord pointer;
    /// Set while a gesture holds the left button.
    bool buttonHeld = false;
    /// The object under the pointer, and which of its handles.
    ObjectRef hitObject;
    HitKind hitKind = kHitNothing;
    /// While clear, a click on one object of a selection drops the others.
    bool keepSelection = false;
    /// The connector whose end or middle is being dragged.
    ObjectRef draggedConnector;
    /// Set when a press finished one connector and began the next, whose gesture its release is no part of.
    bool swallowRelease = false;
    /// The pane whose press-and-hold timer runs: the button is down and nothing has been dragged yet.
    HWND holdTimerWnd{};
    /// The tool that has the gesture while the state is Moving or Resizing.
    ToolHandler handler = SelectMoveResizeTool;
    /// The only selected object, pressed again: released in place, the click goes on to the object beneath.
    ObjectRef pendingClick;
    POINT pendingPress{};
    XorFeedback feedback;
    /// The state of each kind of gesture, of which one runs at a time.
    ObjectMove move;
    GroupMove group;
    HandleResize resize;
    BandDrag band;
    ConnectorDrag connectorDrag;
    PointEdit pointEdit;
    DrawToolPress drawPress;
    std::unique_ptr<ShapePlacement, PlacementDeleter> placement;
    /// The drawing of connectors, polylines and freehand strokes.
    LineToolState lineTool;
    /// What HideGestureFeedback took off the screen, and how many times it has been asked to.
    struct Hidden {
        int depth = 0;
        bool band = false;
        ObjectRef markerShape;
    } hidden;
};

/// The gesture of the view that a pane shows, which must be a chart's.
MouseGesture& GestureOf(HWND pane);
/// The same, or null for a window that is no chart's, or a chart that has none.
MouseGesture* FindGesture(HWND pane);
MouseGesture* FindGesture(const Chart& chart);

/// One mouse message, as the tools see it.
struct ToolEvent {
    MouseGesture& mouse; ///< of `view`
    HWND view{};         ///< the view, also when one of its heading panes received the message
    UINT message = 0;
    WPARAM keys = 0;
    POINT chartPoint{}; ///< the chart point under the pointer, which over a frozen heading is not scrolled
    POINT panePoint{};  ///< in the logical coordinates of `view`, in which feedback is drawn
};

/// Starts the press-and-hold timer of the pane's view. Beeps and answers false when no timer can be had.
bool StartHoldTimer(HWND pane);
void StopHoldTimer(MouseGesture& mouse);

/// Lets the cursor and the feedback catch up with a change that no mouse message brought.
void RepostMouseMove();

} // namespace luma
