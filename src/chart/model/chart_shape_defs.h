// The definitions in a chart's own table. What also involves the palette is in files/palettes/palette_shapes.h.
#pragma once

#include "files/shapes/shape_def.h"

namespace luma {

using platform::ByteView, platform::Bytes, platform::POINT, platform::RECT;

struct Chart;
struct ChartObject;

ShapeDefTable& GetChartShapeDefTable(Chart& chart);
const ShapeDefTable& GetChartShapeDefTable(const Chart& chart);
void ResetChartShapeDefTable(Chart& chart);

/// Null when the chart has no such definition; each reader below then gives nothing, or an empty or default value.
const ShapeDef* FindShapeDef(const Chart& chart, const ShapeKey& key);
/// Null also for lines and pictures.
const ShapeDef* FindShapeDef(const Chart& chart, const ChartObject& object);

ShapeFlags GetObjectShapeFlags(const Chart& chart, const ChartObject& object);
ByteView GetShapeDefMetafile(const Chart& chart, const ShapeKey& key);
/// Whether the two fill colours are swapped.
bool GetShapeDefFillOrder(const Chart& chart, const ShapeKey& key);
ShapeTextAlign GetShapeDefTextAlign(const Chart& chart, const ShapeKey& key);
/// How a layer of a pyramid narrows: to the apex, which lies above it, or below it when the pyramid stands on it.
struct LayerTaper {
    POINT apex;
    bool apexBelow = false;
};

/// The text rectangle of a shape with these bounds, margin taken off. `firstLine` leaves out the height of one line of
/// the chart's default text. A tapered layer keeps its text to the largest rectangle that fits inside it.
std::optional<RECT> GetShapeTextArea(const Chart& chart, const ShapeKey& key, const RECT& bounds,
                                     bool firstLine = false, std::optional<LayerTaper> taper = {});
/// Sets `snap` to the definition's word as the chart's kind allows it. Without a definition only its class remains.
bool GetShapeSnapType(const Chart& chart, const ShapeKey& key, SnapType& snap);

bool ComputeShapeEdgePoints(Chart& chart, const ShapeKey& key);

/// Makes a definition of a pasted picture. Nothing when the table is full.
[[nodiscard]] std::optional<ShapeKey> AddPictureShapeDefToChart(Chart& chart, Bytes metafile);
/// A copy of the chart's table without the definitions that no shape uses.
ShapeDefTable UsedShapeDefs(const Chart& chart);
/// Drops the definitions that no shape uses. Discard the undo snapshot too, which may refer to them.
void PurgeUnusedShapeDefs(Chart& chart);

/// Where a rectangle of shape units lies in a shape with these bounds.
RECT ShapeRectToBounds(const RECT& shapeRect, const RECT& bounds);

} // namespace luma
