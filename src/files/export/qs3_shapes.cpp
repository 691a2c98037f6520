// Shape definitions for QOR Stepwright: without sheen, and with connection points all round the outline.
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "files/export/metafile_export.h"
#include "files/export/qs3_records.h"
#include "files/records/shape_def_record.h"
#include "files/streams/tagged_record.h"
#include "layout/connectors/line_geometry.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/shape_metafile.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kHalfShape = kShapeUnits / 2;

// Sixteen directions around the centre, 22.5 degrees apart and about 1000 long. Their order is
// also the order of the connection points.
constexpr POINT kDirections[]{{-924, 383},  {-707, 707},  {-383, 924},  {0, 999},    {383, 924},  {707, 707},
                              {924, 383},   {999, 0},     {924, -383},  {707, -707}, {383, -924}, {0, -999},
                              {-383, -924}, {-707, -707}, {-924, -383}, {-999, 0}};

std::vector<ConnectPoint> ComputeQs3ConnectPoints(ChartObject& shape) {
    // With a square of kShapeUnits around the origin as bounds, the points do not depend on the
    // shape's size; adding kHalfShape moves them into the range from 0 to kShapeUnits. The shape's
    // own bounds return when the function ends.
    const ScopedValue centred(shape.rcBounds, RECT{-kHalfShape, -kHalfShape, kHalfShape, kHalfShape});
    std::vector<ConnectPoint> points;
    for (const POINT direction : kDirections) {
        POINT point;
        ClipLineToShapeOutline(shape, direction, point);
        // Left of or above the shape a point would read as the end of the list.
        points.push_back({std::max(point.x + kHalfShape, 0), std::max(point.y + kHalfShape, 0)});
    }
    return points;
}

// Draws the bare outline only. A kind other than Rectangle or Ellipse gives a metafile with no
// figure in it.
Bytes BuildQs3ConvertedMetafile(OutlineKind outline, const RECT& bounds) {
    const HDC dc = StartMetafile(bounds);
    if (outline == OutlineKind::Rectangle) Rectangle(dc, bounds);
    if (outline == OutlineKind::Ellipse) Ellipse(dc, bounds);
    return CloseMetaFileToBytes(dc);
}

/// To the nearest value that is a whole number of chart units.
void FitToSize(int& value, int size) {
    // With a size of 5, half of kShapeUnits is 2.5, which rounds to 3 and comes back as three
    // fifths of kShapeUnits. A size of 0 leaves the value alone, since it cannot be a divisor.
    if (size > 0) value = MulDiv(MulDiv(value, size, kShapeUnits), kShapeUnits, size);
}

// The definition comes in as a copy, so the changes here do not reach the chart's own.
ShapeDef PlainDefinition(ShapeDef def, ChartObject& shape) {
    const SIZE size = shape.rcBounds.Size();
    def.key.keyName.clear();
    // WriteShape reads this flag from the exported definition when it picks the shadow color.
    def.flags.Set(ShapeFlag::AllowStyling, !def.flags.Has(ShapeFlag::Picture));
    def.metafile = BuildQs3ConvertedMetafile(def.outlineKind, shape.rcBounds);
    def.connectPoints = ComputeQs3ConnectPoints(shape);
    // The points were computed on a square, without regard to the shape's real size, so they are
    // fitted to it now, as are the edges of the text area below.
    for (ConnectPoint& point : def.connectPoints) {
        FitToSize(point.x, size.cx);
        FitToSize(point.y, size.cy);
    }
    for (int* edge : {&def.textArea.left, &def.textArea.right}) FitToSize(*edge, size.cx);
    for (int* edge : {&def.textArea.top, &def.textArea.bottom}) FitToSize(*edge, size.cy);
    return def;
}

/// Shapes of one definition and one effect share their plain definition.
std::optional<ShapeKey> ConvertSheenShape(Qs3Shapes& shapes, ChartObject& object, const ShapeDef& def) {
    // The first object of such a group decides the size to which the shared definition is fitted.
    for (const auto& [other, key] : shapes.converted)
        if (other->shape.key == object.shape.key && other->shape.style.bEffect == object.shape.style.bEffect)
            return key;
    ShapeDef plain = PlainDefinition(def, object);
    // Apart from the cleared name, the plain definition still has the key of the one with the
    // sheen, so it must become a variant before it is added.
    NewShapeDefVariant(shapes.table, plain);
    return AddShapeDefToTable(shapes.table, plain);
}

} // namespace

const ShapeKey& Qs3Shapes::KeyOf(const ChartObject& shape) const {
    // Objects are found by address, so they must stay in place from MakeQs3Shapes until the last
    // one is written.
    const auto found = converted.find(&shape);
    return found == converted.end() ? shape.shape.key : found->second;
}

std::optional<Qs3Shapes> MakeQs3Shapes(Chart& chart) {
    Qs3Shapes shapes{UsedShapeDefs(chart), {}};
    std::vector<ShapeKey> outlined;
    for (ChartObject* object : ChartObjects(chart)) {
        // Looked up in the chart's table and not in the copy, because ConvertSheenShape adds to
        // the copy while this pointer is in use.
        const ShapeDef* def = FindShapeDef(chart, *object);
        if (!def) continue;
        if (def->flags.Has(ShapeFlag::Sheen)) {
            const auto key = ConvertSheenShape(shapes, *object, *def);
            if (!key) return std::nullopt;
            shapes.converted[object] = *key;
        } else if (std::ranges::find(outlined, def->key) == outlined.end()) {
            // Relies on UsedShapeDefs having put in each definition that an object uses. The first
            // object of a definition gives its points.
            FindShapeDef(shapes.table, def->key)->connectPoints = ComputeQs3ConnectPoints(*object);
            outlined.push_back(def->key);
        }
    }
    return shapes;
}

bool WriteQs3ShapeDefs(StreamHandle stream, const Qs3Shapes& shapes) {
    Qs3Record header(15);
    // The count must match the definitions that follow, each with its metafile and connection
    // points behind it. The rest of the header stays zero.
    header.U16(0, int(shapes.table.entries.size()));
    return WriteTaggedRecord(stream, RecordTag::ShapeDefTable, header.View()) &&
           std::ranges::all_of(shapes.table.entries, [&](const ShapeDef& def) {
               return WriteTaggedRecord(stream, RecordTag::ShapeDef, EncodeSiblingShapeDef(def)) &&
                      WriteChartMetafile(stream, def.metafile) && WriteConnectPoints(stream, def.connectPoints);
           });
}

} // namespace luma
