// Selection handles. They are inverted onto the screen, so the call that draws them also removes them.
#pragma once

#include "shell/util/base.h"

namespace luma {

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

/// While set, nothing draws or removes handles; the next idle moment clears it and draws them.
inline bool gHandlesSuspended = false;

/// Half the size of a handle, in pixels.
SIZE GetHandleSize();

/// In all panes, or with `dc` only in the given one. Unless `anyView`, only for the active chart.
void ToggleSelectionHandles(bool anyView, HWND view, HDC dc = {});
void ToggleObjectHandles(HWND view, ChartObject& object);
void ToggleOtherSelectionHandles(bool anyView, HWND view, const ChartObject& except);
/// Removes the active chart's handles until the program is next idle. The safe way to bracket any change.
void SuspendSelectionHandles();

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
HandleHit HitTestSelectionHandles(HWND view, POINT point);

} // namespace luma
