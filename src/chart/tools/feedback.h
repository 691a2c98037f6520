// What a drag shows: figures inverted onto the screen, and the view scrolling when the pointer leaves it.
#pragma once

#include "platform/base/types.h"

#include <functional>

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT;

struct ChartObject;

/// The ghost: carries the look of the shape being moved or placed, and is the model of a new shape.
ChartObject& PrototypeObject();

/// Where the dragged rectangle is drawn now, in the view's coordinates.
inline RECT gFeedbackRect{};
/// The pane that holds the mouse capture for a gesture.
inline HWND gCaptureWnd{};
/// Held from BeginXorFeedback to EndXorFeedback; whatever is drawn twice in it disappears.
inline HDC gFeedbackDC{};
/// The pane whose auto-scroll timer runs.
inline HWND gAutoScrollWnd{};

/// Captures the mouse (unless a line gesture has), sets gButtonHeld and takes gFeedbackDC. May be repeated.
void BeginXorFeedback(HWND pane);
/// Undoes all of that, erases what is still shown and stops auto-scrolling. Harmless when no feedback runs.
void EndXorFeedback();
/// Selects the thin black pen, no brush and the inverting mix that feedback is drawn with.
void PrepareFeedbackDC(HDC dc);

/// Starts auto-scrolling when the point, in the pane's coordinates, lies outside the view, and stops it inside.
void UpdateAutoScroll(HWND pane, POINT point);
void StopAutoScroll();

/// Draws the same thing each time that it is called.
using FeedbackFigure = std::function<void(HDC)>;
FeedbackFigure FrameFigure(const RECT& rect);
/// A frame for anything but a shape with a definition.
FeedbackFigure OutlineFigure(HWND pane, const RECT& rect, const ChartObject& object);
/// Replaces all that gFeedbackDC shows by this figure.
void ShowFeedback(FeedbackFigure figure);
void EraseFeedback();
/// Inverts what is shown without forgetting it, before and after the pixels beneath change.
void InvertFeedback();

/// Inverts a frame, given a context that PrepareFeedbackDC has set up.
void DrawTrackingRect(HDC dc, const RECT& rect);

enum class PageArea { Inside, Above, AboveRight, Right, BelowRight, Below, BelowLeft, Left, AboveLeft };
/// Where something lies relative to the pages of the active chart.
PageArea ClassifyPageArea(const RECT& rect);
POINT ClampPointToPage(POINT point);

} // namespace luma
