// What a drag shows: figures inverted onto the screen, and the view scrolling when the pointer leaves it.
#pragma once

#include "platform/base/types.h"

#include <functional>

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT;

struct ChartObject;
struct MouseGesture;

/// The ghost: carries the look of the shape being moved or placed, and is the model of a new shape.
ChartObject& PrototypeObject();

/// Draws the same thing each time that it is called.
using FeedbackFigure = std::function<void(HDC)>;

/// What a gesture shows on the screen, and how it holds the mouse and the scrolling meanwhile.
struct XorFeedback {
    /// Where the dragged rectangle is drawn now, in the view's coordinates.
    RECT rect{};
    /// The pane that holds the mouse capture for the gesture.
    HWND captureWnd{};
    /// Held from BeginXorFeedback to EndXorFeedback; whatever is drawn twice in it disappears.
    HDC dc{};
    /// The pane whose auto-scroll timer runs.
    HWND autoScrollWnd{};
    /// What is inverted on the screen through dc.
    FeedbackFigure shown;
};

/// Captures the mouse (unless a line gesture has), sets the button-held flag and takes the feedback's context. May be
/// repeated.
void BeginXorFeedback(MouseGesture& mouse, HWND pane);
/// Undoes all of that, erases what is still shown and stops auto-scrolling. Harmless when no feedback runs.
void EndXorFeedback(MouseGesture& mouse);
/// Selects the thin black pen, no brush and the inverting mix that feedback is drawn with.
void PrepareFeedbackDC(HDC dc);

/// Starts auto-scrolling when the point, in the pane's coordinates, lies outside the view, and stops it inside.
void UpdateAutoScroll(XorFeedback& feedback, HWND pane, POINT point);
void StopAutoScroll(XorFeedback& feedback);

FeedbackFigure FrameFigure(const RECT& rect);
/// A frame for anything but a shape with a definition.
FeedbackFigure OutlineFigure(HWND pane, const RECT& rect, const ChartObject& object);
/// Replaces all that the feedback's context shows by this figure.
void ShowFeedback(XorFeedback& feedback, FeedbackFigure figure);
void EraseFeedback(XorFeedback& feedback);
/// Inverts what is shown without forgetting it, before and after the pixels beneath change.
void InvertFeedback(const XorFeedback& feedback);

/// Inverts a frame, given a context that PrepareFeedbackDC has set up.
void DrawTrackingRect(HDC dc, const RECT& rect);

enum class PageArea { Inside, Above, AboveRight, Right, BelowRight, Below, BelowLeft, Left, AboveLeft };
/// Where something lies relative to the pages of the active chart.
PageArea ClassifyPageArea(const RECT& rect);
POINT ClampPointToPage(POINT point);

} // namespace luma
