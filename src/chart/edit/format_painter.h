// The format painter: picks the look of one object and gives it to others, click by click.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HWND, platform::POINT, platform::UINT;

struct Chart;
struct ChartObject;

/// Picks the look of the one selected object and starts painting; tells the user when there is not exactly one.
void StartFormatPainter(const Chart& chart);
bool IsFormatPainterOn();
void SetFormatPainterMode(bool painting);
/// Switches the painter off and forgets the picked look.
void ResetFormatPainter();
void FormatPainterMouse(HWND view, UINT message, POINT point);

void PickFormat(ChartObject& object);
void SetDefaultsFromPickedFormat(bool freeLine);
void ApplyFormatToObject(Chart& chart, ChartObject& object);
void ApplyFormatToSelection(Chart& chart);

} // namespace luma
