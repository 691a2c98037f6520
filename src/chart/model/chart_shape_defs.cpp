// The definitions in a chart's own table.
#include "chart/model/chart_shape_defs.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

// Answers what a chart's shapes look up in their definitions, and turns a definition's rectangles
// from shape units into chart coordinates. The readers reach a definition through FindShapeDef and
// the const table getter, which serves an empty table when the chart has none, so reading never
// creates one. The functions that change definitions use the other getter, which creates the table
// on demand. GetShapeTextArea combines most of the geometry: it scales, takes the margin off, then
// narrows for a tapered layer and leaves room for a first line.
constexpr int kTextMargin = 11;

/// A Target chart has no cells to centre a shape in.
bool SuitsTargetChart(SnapType snap) {
    return snap.AllSidesAre(SideMode::GridLine) || snap.AnySideIs(SideMode::Position) ||
           snap.AnySideIs(SideMode::CentreAtPosition);
}

// Zero without a font table or an entry for the label font, so that `firstLine` then takes nothing
// off.
int LabelLineHeight(const Chart& chart) {
    if (!chart.lpFontTable) return 0;
    const auto metrics = GetFontEntryMetrics(*chart.lpFontTable, chart.settings.labelFontIndex);
    return metrics ? metrics->tmHeight + metrics->tmExternalLeading : 0;
}

/// The layer narrows in proportion towards the apex's height, about its own centre, as it is drawn. Of the rectangles
/// inside it that reach its wide edge, the largest is cut where the layer is half as wide as there.
RECT TaperTextArea(RECT area, const RECT& layer, const LayerTaper& taper) {
    const int base = taper.apexBelow ? layer.top : layer.bottom;
    // Both the layer's width and its distance from the apex are divisors below.
    if (layer.Width() <= 0 || base == taper.apex.y) return area;
    const auto halfWidth = [&](int y) {
        // Half the layer's width at height y, and zero past the apex. With the apex at 0, the base
        // at 100 and a width of 200, y = 50 gives 50.
        return std::max<std::int64_t>(0, std::int64_t(y - taper.apex.y) * layer.Width() / 2 / (base - taper.apex.y));
    };
    int& nearEdge = taper.apexBelow ? area.bottom : area.top;
    const int farEdge = taper.apexBelow ? area.top : area.bottom;
    const std::int64_t wide = halfWidth(farEdge);
    // In that layer an area from 11 to 89 has half widths of 11 and 89. As 22 is less than 89, the
    // near edge moves to 0 + 89 * 100 / 200 = 44, where the half width is 44.
    if (2 * halfWidth(nearEdge) < wide) nearEdge = int(taper.apex.y + wide * (base - taper.apex.y) / layer.Width());
    const int centre = (layer.left + layer.right) / 2;
    // The margin taken off earlier was measured from the upright bounds, so the slanting sides
    // need their own.
    const int half = int(halfWidth(nearEdge)) - kTextMargin;
    area.left = std::max(area.left, centre - half);
    // A layer too narrow for its margins gives an area of zero width, not one with its sides
    // crossed.
    area.right = std::max(area.left, std::min(area.right, centre + half));
    return area;
}

} // namespace

ShapeDefTable& GetChartShapeDefTable(Chart& chart) {
    if (!chart.hShapeDefTable) ResetChartShapeDefTable(chart);
    return *chart.hShapeDefTable;
}

const ShapeDefTable& GetChartShapeDefTable(const Chart& chart) {
    // Shared by all charts without a table, hence const.
    static const ShapeDefTable empty;
    return chart.hShapeDefTable ? *chart.hShapeDefTable : empty;
}

void ResetChartShapeDefTable(Chart& chart) {
    chart.hShapeDefTable = std::make_unique<ShapeDefTable>();
}

const ShapeDef* FindShapeDef(const Chart& chart, const ShapeKey& key) {
    return FindShapeDef(GetChartShapeDefTable(chart), key);
}

const ShapeDef* FindShapeDef(const Chart& chart, const ChartObject& object) {
    return object.IsDefinedShape() ? FindShapeDef(chart, object.shape.key) : nullptr;
}

ShapeFlags GetObjectShapeFlags(const Chart& chart, const ChartObject& object) {
    const ShapeDef* def = FindShapeDef(chart, object);
    return def ? def->flags : ShapeFlags();
}

ByteView GetShapeDefMetafile(const Chart& chart, const ShapeKey& key) {
    const ShapeDef* def = FindShapeDef(chart, key);
    return def ? ByteView(def->metafile) : ByteView();
}

bool GetShapeDefFillOrder(const Chart& chart, const ShapeKey& key) {
    const ShapeDef* def = FindShapeDef(chart, key);
    return def && def->fillOrder.Has(FillOrderFlag::Swap);
}

ShapeTextAlign GetShapeDefTextAlign(const Chart& chart, const ShapeKey& key) {
    const ShapeDef* def = FindShapeDef(chart, key);
    return def ? def->textAlign : ShapeTextAlign::Center;
}

std::optional<RECT> GetShapeTextArea(const Chart& chart, const ShapeKey& key, const RECT& bounds, bool firstLine,
                                     std::optional<LayerTaper> taper) {
    const ShapeDef* def = FindShapeDef(chart, key);
    if (!def) return std::nullopt;
    RECT area = Inflated(ShapeRectToBounds(def->textArea, bounds), -kTextMargin, -kTextMargin);
    // Must come before the first line is taken off: the cut sets the near edge outright and would
    // overwrite a top that had already been lowered.
    if (taper) area = TaperTextArea(area, ShapeRectToBounds(def->pictureRect, bounds), *taper);
    if (firstLine) area.top += LabelLineHeight(chart);
    return area;
}

bool GetShapeSnapType(const Chart& chart, const ShapeKey& key, SnapType& snap) {
    const ShapeDef* def = FindShapeDef(chart, key);
    if (def) snap = def->snapType;
    const bool inTargetChart = chart.descTemplate && chart.descTemplate->bKind == TemplateKind::Target;
    // Only the side modes are replaced. A definition that does not suit a Target chart still
    // counts as found, so the result stays true while the shape floats.
    if (!def || (inTargetChart && !SuitsTargetChart(snap))) snap.SetAllSides(SideMode::Floating);
    return def != nullptr;
}

bool ComputeShapeEdgePoints(Chart& chart, const ShapeKey& key) {
    ShapeDef* def = FindShapeDef(GetChartShapeDefTable(chart), key);
    if (def) ComputeShapeDefEdgePoints(*def);
    return def != nullptr;
}

std::optional<ShapeKey> AddPictureShapeDefToChart(Chart& chart, Bytes metafile) {
    ShapeDefTable& table = GetChartShapeDefTable(chart);
    ShapeDef def;
    def.name = "Metafile";
    def.flags = ShapeFlag::Picture;
    def.metafile = std::move(metafile);
    AddDefaultConnectPoints(def);
    // The id is chosen against the table as it stands, so this comes before the definition is
    // added.
    AssignNewShapeDefId(table, def);
    return AddShapeDefToTable(table, def);
}

ShapeDefTable UsedShapeDefs(const Chart& chart) {
    const std::vector<ChartObject*> objects = ChartObjects(chart);
    // Copies the whole table first, so that whatever it holds besides its entries is kept and the
    // chart itself is not touched.
    ShapeDefTable used = GetChartShapeDefTable(chart);
    std::erase_if(used.entries, [&](const ShapeDef& def) {
        return std::ranges::none_of(objects, [&](const ChartObject* object) {
            return object->IsDefinedShape() && object->shape.key == def.key;
        });
    });
    return used;
}

void PurgeUnusedShapeDefs(Chart& chart) {
    // Assigns into the existing table. ShapeDef pointers obtained before this call must be looked
    // up again.
    GetChartShapeDefTable(chart) = UsedShapeDefs(chart);
}

RECT ShapeRectToBounds(const RECT& shapeRect, const RECT& bounds) {
    // Each edge is scaled from the corner of the bounds by itself. With left = 100 and a width of
    // 50, a value of half kShapeUnits gives 125.
    const auto x = [&](int value) { return bounds.left + MulDiv(bounds.Width(), value, kShapeUnits); };
    const auto y = [&](int value) { return bounds.top + MulDiv(bounds.Height(), value, kShapeUnits); };
    return {x(shapeRect.left), y(shapeRect.top), x(shapeRect.right), y(shapeRect.bottom)};
}

} // namespace luma
