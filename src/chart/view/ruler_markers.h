// The markers on a ruler, by which the user marks grid boundaries and drags them.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HDC, platform::HWND, platform::POINT, platform::RECT, platform::WPARAM;

class Ruler;

/// Forgets the marks of both rulers and clears the selected grid area.
void ResetGridTracking(HWND view);

void ClearRulerMarks(Axis axis);

/// Marks the first cell boundary together with all others of its class.
void MarkFirstCellClass(const Ruler& ruler);

void DrawRulerMarkers(const Ruler& ruler, HDC dc, const RECT& paint);

/// The mouse on a ruler, in its pixels. With Ctrl a press toggles one mark, with Shift it marks a range.
void PressRulerMarker(const Ruler& ruler, WPARAM keys, POINT pixel);
void DragRulerMarker(const Ruler& ruler, POINT pixel);
void DropRulerMarker(const Ruler& ruler, POINT pixel);

} // namespace luma
