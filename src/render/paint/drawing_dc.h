// Gives a device context the pen and brushes of a chart object, in the current colour mode.
#pragma once

#include "render/metafile/shape_metafile.h"
#include "render/paint/render_flags.h"

namespace luma {

using platform::HBRUSH, platform::HDC;

/// The second and later fills of the shape being drawn, for DrawShapeMetafile.
inline ShapeAttributeBlock gSecondaryFillBrushes{};

/// Each is followed by RestoreDrawingDC before the next object is prepared.
void PrepareShapeDC(HDC dc, const ChartObject& shape);
void PrepareLineDC(HDC dc, const ChartObject& line);

/// The fill of a shape or band line. The caller selects it; RestoreDrawingDC deletes it.
HBRUSH MakeObjectFillBrush(HDC dc, const ChartObject& object);

/// Selects the white brush and the black pen, and deletes what the calls above made.
void RestoreDrawingDC(HDC dc);

} // namespace luma
