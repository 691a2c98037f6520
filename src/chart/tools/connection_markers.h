// Shows the connection points of the shape under the pointer, in every pane of the view.
#pragma once

#include "platform/base/types.h"

#include <optional>

namespace luma {

using platform::HDC, platform::HWND, platform::POINT;

struct ChartObject;

enum class MarkerMode { Hide = 0, Show = 1, Repaint = 2 };

/// The shape whose markers are shown, or null.
ChartObject* GetMarkedConnectionShape();

/// Repaint puts markers and highlight back on the given context after painting. True when something was drawn.
bool ShowConnectionMarkers(HWND view, ChartObject* shape, MarkerMode mode, HDC dc = {});

/// Highlights the marker nearest to the point; without a point, removes the highlight.
void HighlightDropConnectionPoint(HWND view, std::optional<POINT> point, HDC dc = {});

} // namespace luma
