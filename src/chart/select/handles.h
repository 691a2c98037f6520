// Selection handles. They are inverted onto the screen; each view remembers which it shows, so none is left behind.
#pragma once

#include "platform/base/types.h"

#include <array>

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT, platform::SIZE;

struct Chart;
struct ChartObject;

/// What lies under the pointer: 0 nothing, a sizing handle, -(i + 1) for a line's handle i, or a line's body.
enum HitKind : int {
    kHitLineBody = -32767,
    kHitLineMiddle = -3,
    kHitLineEnd = -2,
    kHitLineStart = -1,
    kHitNothing = 0,
    kHandleTopLeft,
    kHandleTop,
    kHandleTopRight,
    kHandleLeft,
    kHandleRight,
    kHandleBottomLeft,
    kHandleBottom,
    kHandleBottomRight,
};

/// Where a frame's sizing handles belong, in the order of their numbers.
std::array<POINT, kHandleBottomRight> FrameHandlePoints(const RECT& frame);
/// Which edges a sizing handle moves: -1 the left or top one, 1 the right or bottom one, 0 neither.
POINT HandleDirection(int handle);
bool IsCornerHandle(int handle);

/// Half the size of a handle, in pixels.
SIZE GetHandleSize();

/// Inverts the handles that have come or gone since the last call; unless `anyView`, only for the active chart. With
/// `dc` it puts the shown handles back on a pane that has just been painted.
void ToggleSelectionHandles(bool anyView, HWND view, HDC dc = {});
/// Has that done when the program is next idle. Changing the selection, recording undo and painting all see to it.
void ScheduleHandleUpdate();
/// Removes the active chart's handles until the program is next idle.
void SuspendSelectionHandles();
/// Keeps the handles away for the length of a gesture.
void HideSelectionHandles(bool hide);

enum class ClickSelect { Replace, Toggle, Add };
/// Changes the selection and its handles as a click does. Returns whether the object is selected afterwards.
bool SelectObjectByClick(HWND view, ChartObject& object, ClickSelect how);
/// Empties the selection and removes its handles.
void DeselectAll(HWND view);

struct HandleHit {
    int kind = kHitNothing;
    ChartObject* object = nullptr; ///< null for a handle of the group frame
};
/// Also makes the handle's cursor the current one.
HandleHit HitTestSelectionHandles(Chart& chart, POINT point);

} // namespace luma
