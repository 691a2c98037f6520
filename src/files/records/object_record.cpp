// The offset table of a chart object. Shapes, lines and pictures use the middle of the record each in their own way.
#include "files/records/object_record.h"

#include "files/records/field_maps.h"

using namespace platform;

namespace luma {
namespace {

/// Set in a line whose grid positions are where MapLine has them.
constexpr std::size_t kLineLayoutOffset = 119;
// EncodeObject sets this bit in every line it writes. UpgradeOldLine looks for it to decide
// whether the grid positions that MapLine read are valid.
constexpr BYTE kCurrentLineLayout = 0x01;

// Runs for both directions, so the order matters when decoding: a field must be mapped before a
// later line tests it.
template <class Codec> void MapShape(Codec& at, Shape& shape, ObjectParts& parts) {
    at(30, shape.rcText);
    at.U16(38, shape.fTextSized);
    at.U32(67, parts.secondText);
    at.U16(71, shape.hasSecondText);
    at(73, shape.style.fill1);
    at(77, shape.style.pattern);
    at(78, shape.style.fill2);
    MapStroke(at, 82, shape.style.border);
    at(90, shape.style.fourthColor);
    MapEffect(at, 94, shape.style.bEffect);
    at(95, shape.style.nEffectDepth);
    at(97, shape.bShapeClass);
    at.Text(98, Shape::kMaxNumberLength + 1, shape.szShapeNumber);
    at.U8(115, shape.showNumber);
    // Needs the class mapped above. For other classes these two bytes keep their stored values.
    if (shape.bShapeClass == ShapeClass::Block || shape.bShapeClass == ShapeClass::FlatBlock) MapRunTime(at, 116, 2);
    MapShapeKey(at, 118, shape.key);
    at(139, shape.rcCells);
    at(147, shape.finePos);
    at.U8(155, shape.bDepth);
    MapSnapType(at, 156, shape.wSnapType);
    at(158, shape.autoTextColor);
    at.U32(166, parts.link);
    at.U32(170, parts.launch);
    MapRunTime(at, 174, 4);
    at(178, shape.launchAttach);
    at.U8(184, shape.skipFirstLine);
    at(214, shape.linkPrefixLength);
    at(215, shape.linkTailLength);

    DWORD ownerIdPlusOne = parts.ownerLine + 1;
    at(222, ownerIdPlusOne);
    at(226, shape.place.segment);
    at(228, shape.place.alongSegment);
    at(230, shape.place.alongLine);
    // A number above the limit, or a shape whose key has an id, means no owner, whatever the bytes
    // say.
    const bool hasOwner = shape.key.id == 0 && ownerIdPlusOne <= ObjectIdTable::kMaxObjects;
    parts.ownerLine = hasOwner ? ObjectId(ownerIdPlusOne) - 1 : kNoObject;
    // The flag alone is not enough: the reader looks for a second text only if the shape has one
    // as well.
    parts.secondText = parts.secondText && shape.hasSecondText;
}

template <class Codec> void MapLine(Codec& at, Line& line) {
    at(40, line.ptStart);
    // A grid position takes 8 bytes, so the start fills 67 to 74 and the end 75 to 82.
    MapGridPos(at, 67, line.gridStart);
    MapGridPos(at, 75, line.gridEnd);
    MapRunTime(at, 83, 4);
    at(87, line.ptEnd);
    at(91, line.nPoints);
    MapStroke(at, 97, line.stroke);
    MapLineEnd(at, 109, line.firstEnd);
    MapLineEnd(at, 115, line.lastEnd);
    at(125, line.lineKind);
    at(126, line.routeKind);
    at(127, line.bulge);
    at(140, line.startLink);
    at(142, line.endLink);
    at(144, line.createdMark);
    at(146, line.initialEndsShown);
    at(147, line.endsShown);
    at(148, line.rcGroupSpan);
    at(156, line.savedStartLink);
    at(158, line.savedEndLink);
    at(160, line.nEffectDepth);
    MapEffect(at, 162, line.bEffect);
    at(163, line.startSide);
    at(164, line.endSide);
    at(165, line.curveFlags);
    at(166, line.bandOutline);
    at(170, line.bandPattern);
}

template <class Codec> void MapObject(Codec& at, ObjectFields& object, ObjectParts& parts) {
    at(0, object.bKind);
    MapRunTime(at, 1, 18);
    at(19, object.nId);
    at(21, object.dwOrderPos);
    at(25, object.bSelected);
    MapRunTime(at, 26, 4);
    at(44, object.rcBounds);
    at.U8(52, object.bMark);
    at(53, object.bFlags);
    at(54, object.bLock);
    at(55, object.dwSerial);
    at(59, object.nUndoNumber);
    at(61, object.nUndoNumber2);
    at(63, object.idStart);
    at(65, object.idEnd);
    MapRunTime(at, 216, 4);
    at(234, object.savedOrderSelected);
    at(235, object.undoScratch);
    at(236, object.wWalkFlags);
    at(238, object.savedIdStart);
    at(240, object.savedIdEnd);
    at(242, object.savedSelected);
    at(243, object.wDrawOrderKey);
    // The kind, mapped first, picks the table. The tables overlap, so only one may run: offset 67
    // is the second text's flag in a shape, the start column in a line and the picture's flag in a
    // picture.
    if (object.IsShape()) MapShape(at, object.shape, parts);
    if (object.IsLine()) MapLine(at, object.line);
    if (object.IsPicture()) at.U16(67, parts.picture);
}

/// The old format had something else, or nothing, where these fields are now.
void UpgradeOldShape(ObjectFields& object, ObjectParts& parts) {
    Shape& shape = object.shape;
    shape.szShapeNumber.clear();
    // Clearing the two flags in `parts` also keeps the reader from looking for link and launch
    // records.
    shape.showNumber = shape.skipFirstLine = parts.link = parts.launch = false;
    shape.linkPrefixLength = shape.linkTailLength = 0;
    shape.launchAttach = {};
    shape.place = {};
    // Encoding starts from the stored bytes, so old contents are wiped there too; otherwise those
    // that no field covers would be written out again.
    RecordEncoder at(object.stored);
    MapRunTime(at, 180, 4);
    MapRunTime(at, 220, 14);
}

/// Column, row and the high bytes of the two fractions.
GridPos OldGridPos(ByteView record, std::size_t offset) {
    ByteReader reader(record.subspan(offset));
    // A stored byte of 0x80 becomes 0x8000. The braces matter: they guarantee that the reads
    // happen from left to right.
    return {reader.I16(), reader.I16(), reader.U8() << 8, reader.U8() << 8};
}

void UpgradeOldLine(ObjectFields& object) {
    object.line.bandOutline = kBlack;
    object.line.bandPattern = FillPattern::Solid;
    // The band fields above are reset in either case; only the grid positions depend on the
    // layout.
    if (object.stored[kLineLayoutOffset] & kCurrentLineLayout) return;
    // Here a position takes 6 bytes, which is why the end starts at 134.
    object.line.gridStart = OldGridPos(object.stored, 128);
    object.line.gridEnd = OldGridPos(object.stored, 134);
    RecordEncoder at(object.stored);
    MapRunTime(at, kLineLayoutOffset, 4);
}

} // namespace

Bytes EncodeObject(const ChartObject& object) {
    const Shape& shape = object.shape;
    // These flags promise the records that WriteObjectRecord adds. An empty link path still counts
    // as a link, because only its presence is tested.
    ObjectParts parts{
        .secondText = shape.hasSecondText && object.lpSecondEditor,
        .link = shape.linkPath.has_value(),
        .launch = shape.launchCommand.has_value(),
        .picture = !object.picture.dib.empty(),
        .ownerLine = object.IsTextObject() && shape.lpOwnerLine ? shape.lpOwnerLine->nId : kNoObject,
    };
    // The map works on a copy of the fields, so correcting the count leaves the chart's line
    // alone. A line without points keeps the count it had.
    Bytes bytes = EncodeRecord(object.Fields(), [&](auto& at, ObjectFields& fields) {
        // The count tells the reader how many point records follow.
        if (!fields.line.lpPoints.empty()) fields.line.nPoints = int(fields.line.lpPoints.size());
        MapObject(at, fields, parts);
    });
    // Done after the fields are written; the other bits of the byte stay as they are.
    if (object.IsLine()) bytes[kLineLayoutOffset] |= kCurrentLineLayout;
    return bytes;
}

ObjectParts DecodeObject(ByteView record, ObjectFields& object, FormatVersion version) {
    ObjectParts parts;
    object = {};
    DecodeRecord(record, object, [&](auto& at, ObjectFields& fields) { MapObject(at, fields, parts); });
    if (version == FormatVersion::Old) {
        // Has to follow the decoding, which finds the kind and the owner. A shape with an owner
        // line is left alone, since the upgrade would wipe its place on that line.
        if (object.IsShape() && parts.ownerLine == kNoObject) UpgradeOldShape(object, parts);
        if (object.IsLine()) UpgradeOldLine(object);
    }
    return parts;
}

} // namespace luma
