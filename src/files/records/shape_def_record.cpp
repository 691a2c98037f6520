// The offset tables of a shape definition.
#include "files/records/shape_def_record.h"

#include "files/records/field_maps.h"
#include "files/streams/tagged_record.h"

using namespace platform;

namespace luma {
namespace {

// Turns a shape definition into a fixed-size record and back, in our form and the sibling
// product's, and stores connection points as a run of small records. Each offset table is a
// template over the codec, so one list of offsets serves both encoding and decoding. The encoders
// pass it a copy, since it takes the definition by non-const reference. The metafile and the
// points travel separately, after the record.
constexpr std::size_t kConnectPointSize = 5;
constexpr int kEndMark = -1;

/// The part that both products have.
template <class Codec> void MapCommonFields(Codec& at, ShapeDef& def) {
    at.Text(0, kMaxShapeNameLength + 1, def.name);
    at.Text(64, kMaxPaletteNameLength + 1, def.key.keyName);
    at(77, def.textArea);
    at(85, def.textAlign);
    at(87, def.textAlignHigh);
    at(89, def.pictureRect);
    at(97, def.reservedRect);
    at(105, def.size);
    at(109, def.editSize);
    at(113, def.flags);
    at(115, def.key.id);
    at(117, def.key.revision);
    at(119, def.key.variant);
    at(121, def.key.reserved);
    at(123, def.defaultSize);
    // On reading, any alignment that isn't negative becomes Center, which includes the zero of a
    // short record. Writing stores the value unchanged.
    if (Codec::kReading && int(def.textAlign) >= 0) def.textAlign = ShapeTextAlign::Center;
}

template <class Codec> void MapShapeDef(Codec& at, ShapeDef& def) {
    MapCommonFields(at, def);
    at(131, def.fillOrder);
    at(132, def.reserved);
    MapSnapType(at, 139, def.snapType);
    at(141, def.style.fill1);
    at(145, def.style.fill2);
    at(149, def.style.pattern);
    MapStroke(at, 150, def.style.border);
    at(158, def.style.fourthColor);
    MapEffect(at, 162, def.style.bEffect);
    at(163, def.paletteSlot);
    for (std::size_t i = 0; i < def.edgePoints.size(); ++i) at(164 + 4 * i, def.edgePoints[i]);
    at(180, def.outlineKind);
    at(181, def.style.nEffectDepth);
}

template <class Codec> void MapSiblingShapeDef(Codec& at, ShapeDef& def) {
    MapCommonFields(at, def);
    // These are the same places as in our own record, where `reserved` starts at 132: element 3 is
    // at 135.
    for (std::size_t i = 0; i < 4; ++i) at(135 + i, def.reserved[3 + i]);
    // Written but not looked at on reading: ReadSiblingShape expects a picture and points in any
    // case.
    if constexpr (!Codec::kReading) {
        bool hasPicture = !def.metafile.empty();
        bool hasPoints = true;
        at.U16(127, hasPicture);
        at.U16(129, hasPoints);
    }
}

bool WriteConnectPoint(StreamHandle stream, int x, int y) {
    Bytes record;
    ByteWriter(record).Point({x, y}).U8(0);
    return WriteTaggedRecord(stream, RecordTag::ConnectPoint, record);
}

} // namespace

Bytes EncodeShapeDef(const ShapeDef& def) {
    Bytes record(kShapeDefSize);
    RecordEncoder at(record);
    ShapeDef copy = def;
    MapShapeDef(at, copy);
    return record;
}

ShapeDef DecodeShapeDef(ByteView record) {
    RecordDecoder at(record);
    ShapeDef def;
    MapShapeDef(at, def);
    return def;
}

Bytes EncodeSiblingShapeDef(const ShapeDef& def) {
    Bytes record(kSiblingShapeDefSize);
    RecordEncoder at(record);
    ShapeDef copy = def;
    MapSiblingShapeDef(at, copy);
    return record;
}

ShapeDef DecodeSiblingShapeDef(ByteView record) {
    RecordDecoder at(record);
    ShapeDef def;
    MapSiblingShapeDef(at, def);
    // The sibling's record ends at byte 139, where ours goes on with the snap type, so these
    // fields are filled in here.
    def.snapType = DefaultSnapTypeForChartKind(TemplateKind::Flow);
    def.style.fill1 = def.style.fill2 = kWhite;
    def.style.border.width = 1;
    def.paletteSlot = kNoPaletteSlot;
    def.outlineKind = OutlineKind::General;
    return def;
}

bool WriteConnectPoints(StreamHandle stream, std::span<const ConnectPoint> points) {
    // Points beyond the limit are dropped without an error.
    points = points.first(std::min(points.size(), kMaxConnectPoints));
    for (const ConnectPoint& point : points)
        if (!WriteConnectPoint(stream, point.x, point.y)) return false;
    // A full list gets no end mark, because ReadConnectPoints stops at the limit without looking
    // for one. A mark there would be taken for the start of whatever follows.
    return points.size() == kMaxConnectPoints || WriteConnectPoint(stream, kEndMark, kEndMark);
}

std::optional<std::vector<ConnectPoint>> ReadConnectPoints(StreamHandle stream) {
    std::vector<ConnectPoint> points;
    while (points.size() < kMaxConnectPoints) {
        const auto record = ReadTaggedRecord(stream, RecordTag::ConnectPoint, kConnectPointSize);
        // Running out of records before the end mark fails the whole list; the points read so far
        // aren't returned.
        if (!record) return std::nullopt;
        const POINT point = ByteReader(*record).Point();
        // Either coordinate at -1 ends the list, so no real point may have one.
        if (point.x == kEndMark || point.y == kEndMark) break;
        points.push_back({point.x, point.y});
    }
    return points;
}

} // namespace luma
