// Scrolling a chart view: by its bars, by keys, and by itself while something is dragged.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

/// Chart units in one step of a scroll bar.
inline constexpr int kScrollStep = 40;
inline constexpr int kMaxScrollPosition = 800;

enum class ScrollDirection { None, RightDown, LeftDown, RightUp, LeftUp, Up, Down, Left, Right };

/// Recomputes the scroll ranges and the panes' origins. With `keepSaved`, origins that the chart holds stay.
void UpdateChartScrollRanges(HWND view, bool keepSaved);
/// Moves the scroll bars and the origins to a position, without repainting.
void SetChartScrollPosition(HWND view, POINT position);
void RepaintViewAndRulers(HWND view);

/// `code` is a scroll-bar code; `position` counts for SB_THUMBPOSITION only.
void ScrollChartHorz(HWND view, int code, int position);
void ScrollChartVert(HWND view, int code, int position);
void ScrollRectIntoView(HWND view, const RECT& rect);
/// Scrolls the view to the origin (VK_HOME) or to the end of its objects (VK_END).
void ScrollToChartEnd(HWND view, int key);

void AutoScrollTick(HWND pane);
void RulerAutoScrollTick(HWND ruler);
void AutoScrollStep(HWND pane, ScrollDirection direction);

} // namespace luma
