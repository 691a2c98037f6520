// Finding the object under a point. All points are in chart units; the point (0, 0) hits nothing.
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

struct ChartObject;

bool HitTestObject(HWND view, ChartObject& object, POINT point);
ChartObject* HitTestFrontmost(HWND view, POINT point);
/// The next object beneath `start`, wrapping round to the front.
ChartObject* HitTestBehind(HWND view, const ChartObject& start, POINT point);
ChartObject* HitTestShapesInOrder(HWND view, POINT point);
/// The object that a click means. With `textMargin`, a near miss of a shape counts when nothing else is hit.
ChartObject* HitTestForClick(HWND view, POINT point, bool textMargin);
/// The shape of the active chart to which a line end at the point would attach; `grow` allows a near miss.
ChartObject* HitTestShapes(POINT point, bool grow);

/// The bounds with a margin, joined with what the object's 3-D effect covers.
RECT GetObjectHitRect(const ChartObject& object, int margin);
/// Where a selected line's handles are.
std::vector<POINT> GetObjectHandlePoints(HWND view, ChartObject& line);

} // namespace luma
