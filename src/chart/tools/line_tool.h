// The tool that draws connectors, polylines and freehand strokes. The mouse dispatcher decides when it acts.
#pragma once

#include "chart/model/line_route.h"
#include "chart/model/object_ref.h"
#include "layout/connectors/bulge_drag.h"
#include "layout/connectors/connection_points.h"
#include "platform/base/types.h"

#include <optional>
#include <vector>

namespace luma {

using platform::BYTE, platform::HDC, platform::HWND, platform::POINT, platform::WPARAM;

struct ChartObject;
struct MouseGesture;

/// What the tool does in one chart view, whose mouse state holds it.
struct LineToolState {
    /// What the drawing tool would do at the pointer; kept by UpdateLineToolState.
    bool placeShapes = true;
    bool drawConnectors = false;
    bool manualLine = false;
    bool cycleShapes = false;
    bool chainOption = false;     ///< the first chaining option: the next line starts where this one ends
    bool keepStartOption = false; ///< the second

    /// The route or the drawn points so far; a gesture is in progress while there are any.
    std::vector<POINT> points;
    POINT start{};
    POINT startInView{}; ///< differs from start only with heading panes
    POINT end{};
    POINT lastPointer{};
    POINT reference{}; ///< the next choice of orientation is measured from here

    ObjectRef startObject;
    ObjectRef target; ///< a shape under the pointer other than the start object
    ObjectRef hover;
    ObjectRef previousHover;
    ObjectRef markerShape;
    HWND startPane{};
    HWND currentPane{};

    ConnectorRouteKind pickedKind = Route::None; ///< for the next line
    ConnectorRouteKind drawnKind = 0;
    ConnectorRouteKind decidedKind = 0; ///< the drawn kind with the orientation chosen so far
    BYTE bulge = 0;
    ConnectionSide startSide = ConnectionSide::Centre;
    ConnectionSide endSide = ConnectionSide::Centre;
    bool undecided = true;
    bool autoOrientation = true;

    bool continuation = false; ///< set by the dispatcher to drag a connector's end or to chain a connector
    bool pointList = false;
    bool freehand = false;
    bool storedRoute = false;
    bool startOnShape = false;
    bool feedback = false;
    bool headingPanes = false;
    bool running = false;
    bool trackingBegun = false;
    bool bandShown = false;
    bool markersShown = false;
    bool endSnapped = false; ///< `end` was put on the target's outline
    bool undoPending = true;
    bool creating = false;  ///< FinishLineTool is routing its new line
    bool hasTarget = false; ///< a shape that accepts connectors lies under the pointer
    /// In a flowchart: the pointer has not left the start since the line last changed its direction there.
    bool lingeringAtStart = false;
    ObjectRef bulgingConnector; ///< the curved connector whose middle is dragged
    std::optional<BulgeDrag> bulgeDrag;

    HDC dc{};                     ///< the inverting screen context, held from BeginRubberBand to EndLineTracking
    HWND feedbackView{};          ///< the view whose screen dc draws on
    ConnectionPointSet markers{}; ///< as they were drawn, in the view's coordinates
    std::optional<POINT> highlight;

    bool InProgress() const { return !points.empty(); }
};

struct LinePress {
    HWND pane{};
    POINT point{};
    POINT snapped{};
    ChartObject* object = nullptr; ///< pressed on
    bool feedback = true;
    ChartObject* middleOf = nullptr; ///< the curved connector whose middle is dragged, with gKeepStoredEnds set
};

/// Refreshes the tool's mode, its hover target, the cursor and the status prompt.
void UpdateLineToolState(HWND view, WPARAM keys, POINT point);

/// Shows the connection points of a shape on the tool's context, or removes those that are shown.
void ToggleConnectionMarkers(LineToolState& tool, ChartObject* shape);

/// Highlights the marked shape's connection point nearest to the point, and moves the point there. Null removes it.
void HighlightConnectionPoint(LineToolState& tool, POINT* point);

/// Captures the mouse and takes the tool's context, unless that is held already.
HDC AcquireLineToolDC(HWND pane);

/// Show and remove the rubber band. Unless redrawAll is set, only the loose segment of a polyline is drawn.
void BeginRubberBand(HWND pane, bool redrawAll);
void DrawRubberBand(LineToolState& tool, bool redrawAll);

/// Puts the rubber band and the markers back on what has just been painted.
void RepaintLineToolFeedback(HWND view, HDC dc);

bool BeginLineDrag(const LinePress& press);
void TrackLineTool(HWND pane, POINT point);
void SnapLineEnd(LineToolState& tool, POINT& point);
void AddLineToolPoint(LineToolState& tool, POINT point);
void LineToolButtonUp(LineToolState& tool, POINT point);

/// Creates the line. With straighten, a connector between shapes that are nearly in line loses its corner.
bool FinishLineTool(HWND view, ChartObject* endObject, bool straighten);

void EndLineTracking(MouseGesture& mouse);
void CancelLineTool(MouseGesture& mouse);

} // namespace luma
