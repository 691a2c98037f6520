// The object records of QOR Stepwright.
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "files/export/qs3_records.h"
#include "files/records/object_io.h"
#include "files/records/object_record.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/lightness.h"
#include "shell/util/geometry.h"
#include "text/model/text_records.h"

using namespace platform;

namespace luma {
namespace {

using Side = ConnectionSide;

// Object records have this size whatever the kind; bytes that no writer sets stay zero.
constexpr std::size_t kObjectSize = 202;
constexpr RecordTag kLabelTag{61};
constexpr RecordTag kEndMarkerTag{67};
constexpr int kTextOnlyKind = 64;
constexpr int kTextOnlyMark = 401;
constexpr int kWidestLine = 18;
/// Stands where the sibling keeps a pointer to a part that follows.
constexpr DWORD kFollows = 1;

// Indexed by the id in WriteQs3FixedObjects, so there must be a place for each of the fixed
// objects.
constexpr std::array<POINT, kQs3FixedObjects> kFixedPlaces{
    {{40, 40}, {0, 0}, {40, 120}, {40, 200}, {40, 280}, {40, 360}, {40, 440}}};

// Only the listed widths pass; another one, such as 4, becomes 0.
int Qs3LineWidth(int width) {
    constexpr std::array kWidths{2, 5, 9, 13, kWidestLine};
    return std::ranges::find(kWidths, width) == kWidths.end() ? 0 : width;
}

bool WriteObject(StreamHandle stream, const Qs3Record& record) {
    return WriteTaggedRecord(stream, RecordTag::Object, record.View());
}

bool WriteQs3EndMarker(StreamHandle stream) {
    return WriteTaggedRecord(stream, kEndMarkerTag, std::array<BYTE, 2>{0xFF, 0xFF});
}

// A missing text goes out as an empty one, since the object's record may already have announced
// that a text follows.
bool WriteText(StreamHandle stream, const RichTextEditor* text) {
    const RichTextEditor noText;
    return WriteRichTextRecords(text ? *text : noText, stream);
}

// The second argument is the object's record in our own format, as EncodeObject gives it. Ranges
// that both formats share are copied across: bytes 30 to 39 go to 27, and 44 to 51 go to 49.
Qs3Record CommonPart(const ChartObject& object, ByteView own) {
    Qs3Record record(kObjectSize);
    record.U8(0, object.IsTextObject() ? kTextOnlyKind : int(object.bKind));
    // The fixed objects hold positions 0 to 6, so the chart's position 0 becomes 7.
    record.U32(18, object.dwOrderPos + kQs3FixedObjects);
    if (object.IsShape()) record.U32(23, kFollows);
    record.Copy(27, own, 30, 10);
    record.Copy(49, own, 44, 8);
    record.U32(58, object.dwSerial);
    return record;
}

// Grey also serves a shape whose definition allows no styling or was not found. The shade computed
// from the fill is used only while the drawing mode is color; otherwise a colored shadow turns
// black.
COLORREF ShadowColor(const ShapeStyle& style, bool allowsStyling) {
    if (!allowsStyling || style.bEffect.shade == EffectShade::Grey) return RGB(128, 128, 128);
    const bool colored = style.bEffect.shade == EffectShade::Colored && gDrawColorMode == ColorMode::Color;
    return colored ? ComputeEffectShades(style.fill1).dark : kBlack;
}

bool WriteShape(StreamHandle stream, const ChartObject& object, const Qs3Shapes& shapes) {
    const Shape& shape = object.shape;
    const ShapeStyle& style = shape.style;
    // The flag goes as the chart has it, so that the sibling shows the note too; one whose text was not stored
    // follows as an empty text.
    const bool secondText = shape.hasSecondText;
    // For a converted shape this is the key of its plain definition, so the flags read from the
    // definition below are the exported ones.
    ShapeKey key = shapes.KeyOf(object);
    const ShapeDef* def = FindShapeDef(shapes.table, key);
    // The object itself keeps its original key, so for a converted shape the encoded record would
    // name the wrong definition. The exported key is therefore encoded apart.
    Bytes storedKey(kShapeKeySize);
    RecordEncoder at(storedKey);
    MapShapeKey(at, 0, key);

    const Bytes own = EncodeObject(object);
    Qs3Record record = CommonPart(object, own);
    record.U32(70, shape.launchCommand ? kFollows : 0);
    record.U16(78, shape.launchAttach.ToBits());
    record.U32(80, secondText ? kFollows : 0);
    record.U16(84, secondText);
    record.U32(86, NearestQs3Color(style.fill1));
    record.U8(90, Qs3FillPattern(style.pattern));
    record.U32(91, NearestQs3Color(style.border.color));
    record.U16(95, int(style.border.style));
    record.U16(97, Qs3LineWidth(style.border.width));
    record.U32(99, NearestQs3Color(ShadowColor(style, def && def->flags.Has(ShapeFlag::AllowStyling))));
    // Shadows are numbered from 1 in the order of EffectCode, starting at ShadowLowerRight; 0
    // means that the effect is no shadow.
    record.U8(103, style.bEffect.IsShadow() ? int(style.bEffect.code) - int(EffectCode::ShadowLowerRight) + 1 : 0);
    record.U16(104, style.nEffectDepth);
    record.Copy(106, own, 97, 19); // The class, the shape's number and whether that shows.
    record.Copy(127, storedKey, 0, kShapeKeySize);
    record.U8(190, style.bEffect.ToByte());

    // The order is part of the format: the first text before the end marker, then the second text
    // and the launch records, each only when its flag in the record is set. The first failed write
    // ends the chain.
    return WriteObject(stream, record) && WriteText(stream, object.lpEditor.get()) && WriteQs3EndMarker(stream) &&
           (!secondText || WriteText(stream, object.lpSecondEditor.get())) &&
           (!shape.launchCommand || WriteLaunchRecords(stream, shape));
}

bool WriteTextObject(StreamHandle stream, const ChartObject& object) {
    const Bytes own = EncodeObject(object);
    Qs3Record record = CommonPart(object, own);
    record.Copy(66, own, 220, 2);
    // The serial of the line that this text labels, or 0 for a text that belongs to no line.
    // WriteLine stores the link in the other direction.
    record.U32(68, object.shape.lpOwnerLine ? object.shape.lpOwnerLine->dwSerial : 0);
    record.U16(72, kTextOnlyMark);
    record.Copy(74, own, 228, 6);

    // The layout is changed on a clone, so the chart's own text keeps its flags. Alignment and
    // Opaque survive, the other bits are cleared, and the two named below are set.
    const auto text = object.lpEditor ? CloneRichTextEditor(*object.lpEditor) : nullptr;
    if (text)
        text->layout = (text->layout & (kTextAlignmentBits | TextLayout::Opaque)) |
                       TextLayoutWord{TextLayout::Scrollable, TextLayout::RewrapOnResize};
    return WriteObject(stream, record) && WriteText(stream, text.get()) && WriteQs3EndMarker(stream);
}

// The difference runs from the point to the centre, so a negative x means that the point lies to
// the right. In bounds from (0, 0) to (100, 50), the point (100, 25) gives (-50, 0) and so Right.
// Equal distances go to Top or Bottom.
Side NearestSide(const RECT& bounds, POINT point) {
    const POINT toCentre = RectCenter(bounds) - point;
    if (std::abs(toCentre.y) < std::abs(toCentre.x)) return toCentre.x <= 0 ? Side::Right : Side::Left;
    return toCentre.y <= 0 ? Side::Bottom : Side::Top;
}

// Relies on the sides being numbered Top, Right, Bottom, Left without a gap. Centre has no point
// in the table and must not be passed.
POINT SideToQs3Point(Side side) {
    constexpr int kMiddle = kShapeUnits / 2;
    constexpr std::array<POINT, 4> kPoints{
        {{kMiddle, 0}, {kShapeUnits, kMiddle}, {kMiddle, kShapeUnits}, {0, kMiddle}}};
    return kPoints[int(side) - int(Side::Top)];
}

// The way the line leaves its end. A difference in x decides before one in y. Centre remains when
// both points coincide, as for an elbow from (0, 0) to (1, 0), whose middle rounds down to (0, 0).
Side LineEndDirection(POINT end, POINT next) {
    if (end.x != next.x) return end.x < next.x ? Side::Right : Side::Left;
    if (end.y != next.y) return end.y < next.y ? Side::Bottom : Side::Top;
    return Side::Centre;
}

/// An end takes twelve bytes from `offset` on. `freeSide` is for one that touches nothing.
void AttachQs3End(Qs3Record& record, std::size_t offset, const ChartObject* touched, POINT end, Side freeSide) {
    const Side side = touched ? NearestSide(touched->rcBounds, end) : freeSide;
    record.U32(offset, touched ? touched->dwSerial : 0);
    // A touched object gets a point in shape units, a free end its position in the chart.
    // SideToQs3Point runs only on a side from NearestSide, so it never meets Centre.
    record.Point(offset + 6, touched ? SideToQs3Point(side) : end);
    record.U16(offset + 10, int(side));
}

void PutLineStyle(Qs3Record& record, const ChartObject& object) {
    const Line& line = object.line;
    // The one stroke color goes to three places: ahead of the line's style and ahead of the data
    // of each end.
    for (const std::size_t offset : {102, 110, 116}) record.U32(offset, NearestQs3Color(line.stroke.color));
    // A band line ignores its stroke's style and width and goes out solid at the widest width.
    record.U16(106, int(object.IsBandLine() ? LineStyle::Solid : line.stroke.style));
    record.U16(108, object.IsBandLine() ? kWidestLine : Qs3LineWidth(line.stroke.width));
    record.U8(114, line.firstEnd.shape);
    record.U8(115, line.firstEnd.size);
    record.U8(120, line.lastEnd.shape);
    record.U8(121, line.lastEnd.size);
}

// The link is stored on the text, so the chart's objects are searched for the first text that
// points to this line.
const ChartObject* FindLineLabel(const Chart& chart, const ChartObject& line) {
    for (const ChartObject* object : ChartObjects(chart))
        if (object->IsTextObject() && object->shape.lpOwnerLine == &line) return object;
    return nullptr;
}

bool WriteLine(StreamHandle stream, const Chart& chart, ChartObject& object) {
    const Qs3Line simple = SimplifyLine(object);
    const std::vector<POINT>& points = simple.points;
    const bool elbow = simple.geometry == Qs3Geometry::Elbow;
    const ChartObject* label = FindLineLabel(chart, object);

    Qs3Record record = CommonPart(object, EncodeObject(object));
    // The start fills bytes 66 to 77 and the end 78 to 89, right up to the point count at 90.
    // Reading the second point and the last but one relies on ElbowPoints giving three or more.
    AttachQs3End(record, 66, FindObjectById(chart, object.idStart), points.front(),
                 elbow ? LineEndDirection(points[0], points[1]) : Side::Centre);
    AttachQs3End(record, 78, FindObjectById(chart, object.idEnd), points.back(),
                 elbow ? LineEndDirection(points.back(), points[points.size() - 2]) : Side::Centre);
    record.U16(90, int(points.size()));
    record.U32(92, kFollows);
    PutLineStyle(record, object);
    record.U16(122, label != nullptr);
    record.U32(124, label ? kFollows : 0);
    record.U8(128, int(simple.geometry));

    // The points come after the end marker, and the label's serial after the points. Only the
    // serial goes here; the label is written as an object in its own right.
    if (!WriteObject(stream, record) || !WriteQs3EndMarker(stream) || !WriteLinePoints(stream, points)) return false;
    if (!label) return true;
    Bytes serial;
    ByteWriter(serial).U32(label->dwSerial);
    return WriteTaggedRecord(stream, kLabelTag, serial);
}

bool WriteQs3Object(StreamHandle stream, const Chart& chart, ChartObject& object, const Qs3Shapes& shapes) {
    if (object.IsDefinedShape()) return WriteShape(stream, object, shapes);
    if (object.IsTextObject()) return WriteTextObject(stream, object);
    if (object.IsLine()) return WriteLine(stream, chart, object);
    return WriteObject(stream, CommonPart(object, EncodeObject(object))) && WriteQs3EndMarker(stream);
}

} // namespace

bool WriteQs3FixedObjects(StreamHandle stream, const RichTextEditor& emptyText) {
    for (int id = 0; id < kQs3FixedObjects; ++id) {
        // Objects 0 to 5 are shapes with an empty text. Object 6 is a picture and has neither the
        // text nor the flag that announces one.
        const bool isText = id != kQs3FixedObjects - 1;
        Qs3Record record(kObjectSize);
        record.U8(0, int(isText ? ObjectKind::Shape : ObjectKind::Picture));
        record.U32(18, DWORD(id));
        record.U32(23, isText ? kFollows : 0);
        record.Point(27, kFixedPlaces[id]);
        record.Point(49, kFixedPlaces[id]);
        record.U16(78, id);
        record.U16(127, 1);
        if (!WriteObject(stream, record) || (isText && !WriteText(stream, &emptyText)) || !WriteQs3EndMarker(stream))
            return false;
    }
    return true;
}

bool ExportQs3Objects(StreamHandle stream, Chart& chart, const Qs3Shapes& shapes) {
    // CommonPart reads dwOrderPos, so the numbers must be up to date before the first record is
    // built. A failed write stops the rest.
    NumberDrawOrder(chart);
    return std::ranges::all_of(ChartObjectsBackwards(chart),
                               [&](ChartObject* object) { return WriteQs3Object(stream, chart, *object, shapes); });
}

} // namespace luma
