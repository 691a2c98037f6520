// Shapes on their way between a chart and its palette, which remembers how each was last sized and styled.
#pragma once

#include "chart/model/chart_shape_defs.h"

namespace luma {

using platform::COLORREF, platform::SIZE;

/// Copies a shape into the chart's table and gives its key: entry `internalIndex` (from 1) of the internal palette when
/// there is one, else the current shape of the chart's palette, else the plain rectangle. Tells the user when the table
/// is full.
[[nodiscard]] std::optional<ShapeKey> AddCurrentShapeToChart(Chart& chart, int internalIndex = 0);
/// Gives `shape` the key and style of the first palette shape whose flags under `mask` equal `value`; failing that, of
/// what AddCurrentShapeToChart finds.
void FindPaletteShapeByFlags(Chart& chart, ChartObject& shape, ShapeFlags mask, ShapeFlags value, int internalIndex);

/// The palette's entry, else the chart's.
std::optional<SIZE> GetPaletteShapeSize(const Chart& chart, const ShapeKey& key);
/// Sizes over two inches are not remembered.
void StoreShapeDefSize(Chart& chart, const ShapeKey& key, SIZE size);

std::optional<ShapeStyle> GetShapeDefStyle(const Chart& chart, const ShapeKey& key, bool preferPalette);

/// The parts of a style to replace: `{.lineWidth = 3}`.
struct ShapeDefStyleChange {
    std::optional<COLORREF> fill1Color{};
    std::optional<COLORREF> fill2Color{};
    std::optional<FillPattern> fillPattern{};
    std::optional<COLORREF> lineColor{};
    std::optional<LineStyle> lineStyle{};
    std::optional<int> lineWidth{};
    std::optional<COLORREF> fourthColor{};
    std::optional<Effect> effect{};
    std::optional<int> effectDepth{};
};

/// Changes the chart's and the palette's entry and redraws its cell. A chart without a palette stores nothing.
void SetShapeDefStyle(Chart& chart, const ShapeKey& key, const ShapeDefStyleChange& change);
void SetShapeDefStyle(Chart& chart, const ShapeKey& key, const ShapeStyle& style);

/// What editing a chart changes of a palette shape.
struct PaletteShapeState {
    ShapeKey key;
    SIZE size;
    ShapeStyle style;
};

/// For undo. Shapes that the palette has lost since, or that were edited in it, are left alone.
using PaletteSnapshot = std::vector<PaletteShapeState>;
PaletteSnapshot SnapshotPaletteShapeDefs(const Chart& chart);
void RestorePaletteShapeDefs(Chart& chart, const PaletteSnapshot& snapshot);

} // namespace luma
