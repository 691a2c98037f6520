// An object's record and the records of its parts.
#include "files/records/object_io.h"

#include "chart/model/chart.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "files/records/object_record.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "render/metafile/dib.h"
#include "shell/util/printer.h"
#include "strings/files_records.h"
#include "text/model/text_records.h"

using namespace platform;

namespace luma {
namespace {

// Writes a chart object as one fixed record followed by the records of its parts, and reads it
// back. The fixed record says which parts follow, so the conditions for writing a part must agree
// with the flags that EncodeObject stores. ReadObjectInto does the reading for both a free
// StoredObject and an object already allocated in a chart. For a whole chart, the drawing order is
// numbered before writing; after reading, labels are joined to their lines and the drawing order
// is rebuilt once all objects are in.
constexpr BYTE kPictureMark = '*';
// The mark takes one byte and the length four.
constexpr std::size_t kPictureFrameSize = 5;
constexpr std::size_t kLinePointSize = 4;

/// The file or chart that a shape links to.
bool WriteLinkRecord(StreamHandle stream, const Shape& shape) {
    return WriteTaggedRecord(stream, RecordTag::Link, BytesOf(shape.linkPath.value_or("")));
}

// ReadShapeParts expects this order: text, second text, link, launch.
bool WriteShapeParts(StreamHandle stream, const ChartObject& object) {
    const Shape& shape = object.shape;
    const RichTextEditor noText;
    // A shape without an editor still writes an empty text, because the reader treats a missing
    // first text as damage.
    if (!WriteRichTextRecords(object.lpEditor ? *object.lpEditor : noText, stream)) return false;
    if (shape.hasSecondText && object.lpSecondEditor && !WriteRichTextRecords(*object.lpSecondEditor, stream))
        return false;
    if (shape.linkPath && !WriteLinkRecord(stream, shape)) return false;
    return !shape.launchCommand || WriteLaunchRecords(stream, shape);
}

bool WritePicture(StreamHandle stream, const Picture& picture) {
    // Nothing is written for an empty picture, and EncodeObject leaves its flag clear so that the
    // reader does not look for a frame.
    if (picture.dib.empty()) return true;
    Bytes frame;
    // The length includes a bitmap file header on top of the picture's own data.
    ByteWriter(frame).U8(kPictureMark).U32(DWORD(picture.dib.size() + kBitmapFileHeaderSize));
    return StreamWrite(stream, frame) && WriteDibToStream(stream, picture.dib);
}

std::optional<std::string> ReadTextRecord(StreamHandle stream, RecordTag tag) {
    const auto record = ReadTaggedRecord(stream, tag);
    return record ? std::optional(TextOf(*record)) : std::nullopt;
}

bool ReadLinkRecord(StreamHandle stream, Shape& shape) {
    shape.linkPath = ReadTextRecord(stream, RecordTag::Link);
    return shape.linkPath.has_value();
}

bool ReadLaunchRecords(StreamHandle stream, Shape& shape) {
    shape.launchCommand = ReadTextRecord(stream, RecordTag::LaunchCommand);
    if (!shape.launchCommand) return false;
    // The directory record may be absent: the launch is then complete and `launchDir` stays as it
    // was. One that is present but cannot be read is a failure.
    if (PeekRecordTag(stream) != RecordTag::LaunchDirectory) return true;
    const auto directory = ReadTextRecord(stream, RecordTag::LaunchDirectory);
    shape.launchDir = directory.value_or("");
    return directory.has_value();
}

int DefaultEffectDepth(Effect effect) {
    constexpr int kExtrusion = 40, kShadow = 20, kPlaque = 17, kOther = 10;
    return effect.IsExtrusion() ? kExtrusion : effect.IsShadow() ? kShadow : effect.IsPlaque() ? kPlaque : kOther;
}

/// Where a read puts an object: the parts of a StoredObject, or an object of a chart itself.
struct ObjectDestination {
    // These are references only, so what they refer to must outlive the read.
    ObjectFields& fields;
    std::unique_ptr<RichTextEditor>& text;
    std::unique_ptr<RichTextEditor>& secondText;
    ObjectId& ownerLine;
};

bool ReadShapeParts(StreamHandle stream, const ObjectDestination& object, const ObjectParts& parts,
                    FontTableSource fonts) {
    Shape& shape = object.fields.shape;
    // Zero stands for a depth that was not stored: a shadow then gets 20, while a stored depth of
    // 5 stays 5.
    if (shape.style.nEffectDepth == 0) shape.style.nEffectDepth = DefaultEffectDepth(shape.style.bEffect);
    // A pyramid's shape may keep its apex where the cells are.
    if (IsRectEmpty(shape.rcCells) && shape.rcCells.bottom != Shape::kStoredApexMark) shape.rcCells = {0, 0, 1, 1};

    // This text is required. The second one is read only if the object record announced it, and is
    // then required too.
    object.text = ReadRichTextRecords(stream, &gCurrentPrinter.ic, fonts);
    if (!object.text) return false;
    if (parts.secondText) object.secondText = ReadRichTextRecords(stream, &gCurrentPrinter.ic, fonts);
    if (parts.secondText && !object.secondText) return false;
    if (parts.link && !ReadLinkRecord(stream, shape)) return false;
    return !parts.launch || ReadLaunchRecords(stream, shape);
}

/// A line may count points and store fewer: it then keeps its count but none of them, and the next record is read.
bool ReadLinePoints(StreamHandle stream, Line& line) {
    if (line.nPoints < 0) return false;
    for (int i = 0; i < line.nPoints; ++i) {
        if (PeekRecordTag(stream) != RecordTag::LinePoint) {
            // With a count of 5 and only 3 point records, the three are read and dropped here,
            // `nPoints` stays 5 and `ptEnd` stays as the object record had it.
            line.lpPoints.clear();
            return true;
        }
        std::array<BYTE, kLinePointSize> record{};
        const auto length = ReadTaggedRecordInto(stream, RecordTag::LinePoint, record);
        if (!length) return false;
        line.lpPoints.push_back(ByteReader(std::span(record).first(*length)).Point());
    }
    // The last point overrides the end that came with the object record.
    if (!line.lpPoints.empty()) line.ptEnd = line.lpPoints.back();
    return true;
}

bool ReadPicture(StreamHandle stream, Picture& picture) {
    const auto frame = StreamReadBytes(stream, kPictureFrameSize);
    if (!frame || frame->front() != kPictureMark) return false;
    // The length follows the mark, so it starts at byte 1.
    picture.dib = ReadDibFromStream(stream, LoadLittleEndian<DWORD>(*frame, 1));
    return !picture.dib.empty();
}

/// False for a damaged record. An object is read where it is to stay, since it is too large to be moved for nothing.
bool ReadObjectInto(StreamHandle stream, const ObjectDestination& object, FontTableSource fonts,
                    FormatVersion version) {
    // Not cleared beforehand, so only the first `length` bytes may be decoded.
    std::array<BYTE, ObjectFields::kStoredSize> record;
    const auto length = ReadTaggedRecordInto(stream, RecordTag::Object, record);
    if (!length) return false;
    ObjectFields& fields = object.fields;
    const ObjectParts parts = DecodeObject(std::span(record).first(*length), fields, version);
    // Marks and selection belong to a session, so stored ones are dropped.
    fields.bMark = false;
    fields.bSelected = {};
    object.ownerLine = parts.ownerLine;

    // Stays false for a kind that is no shape, line or picture, which refuses the record.
    bool sound = false;
    if (fields.IsShape()) sound = ReadShapeParts(stream, object, parts, fonts);
    if (fields.IsLine()) sound = ReadLinePoints(stream, fields.line);
    if (fields.IsPicture()) sound = !parts.picture || ReadPicture(stream, fields.picture);
    // The id is checked last, so the parts have been taken from the stream by then.
    return sound && fields.nId >= 0 && fields.nId < ObjectIdTable::kMaxObjects;
}

/// Objects that are missing from the drawing order go in front, so that no two share a position.
void NumberAllObjects(Chart& chart, std::span<ChartObject* const> objects) {
    constexpr DWORD kUnnumbered = UINT32_MAX;
    // The marker shows afterwards which objects NumberDrawOrder did not reach.
    for (ChartObject* object : objects) object->dwOrderPos = kUnnumbered;
    NumberDrawOrder(chart);
    // If 3 of 5 objects were numbered, the other two get 3 and 4. All positions then stay below
    // the count, as ReadChartObjects demands.
    auto next = DWORD(std::ranges::count_if(objects, [](auto* object) { return object->dwOrderPos != kUnnumbered; }));
    for (ChartObject* object : objects)
        if (object->dwOrderPos == kUnnumbered) object->dwOrderPos = next++;
}

} // namespace

bool WriteLinePoints(StreamHandle stream, std::span<const POINT> points) {
    return std::ranges::all_of(points, [&](POINT point) {
        Bytes record;
        ByteWriter(record).Point(point);
        return WriteTaggedRecord(stream, RecordTag::LinePoint, record);
    });
}

bool WriteLaunchRecords(StreamHandle stream, const Shape& shape) {
    // The directory is written even when it is empty.
    return WriteTaggedRecord(stream, RecordTag::LaunchCommand, BytesOf(shape.launchCommand.value_or(""))) &&
           WriteTaggedRecord(stream, RecordTag::LaunchDirectory, BytesOf(shape.launchDir));
}

bool WriteObjectRecord(StreamHandle stream, const ChartObject& object) {
    if (!WriteTaggedRecord(stream, RecordTag::Object, EncodeObject(object))) return false;
    if (object.IsShape()) return WriteShapeParts(stream, object);
    // Whatever is neither shape nor line is written as a picture.
    return object.IsLine() ? WriteLinePoints(stream, object.line.lpPoints) : WritePicture(stream, object.picture);
}

bool WriteChartObjects(StreamHandle stream, Chart& chart) {
    // ReadChartObjects puts each object it reads at the head of the list, so writing backwards
    // restores the list's order.
    const std::vector<ChartObject*> objects = ChartObjectsBackwards(chart);
    // Must come before the writing, because the position is part of the object record.
    NumberAllObjects(chart, objects);
    return std::ranges::all_of(objects, [&](const ChartObject* object) { return WriteObjectRecord(stream, *object); });
}

std::optional<StoredObject> ReadStoredObject(StreamHandle stream, FontTableSource fonts, FormatVersion version) {
    // Every path returns this one, which is made in the caller's place.
    std::optional<StoredObject> stored;
    StoredObject& object = stored.emplace();
    if (!ReadObjectInto(stream, {object.fields, object.text, object.secondText, object.ownerLine}, fonts, version))
        stored.reset();
    return stored;
}

void StoredObject::MoveInto(ChartObject& object) {
    // Everything is moved out, so a StoredObject can fill only one object.
    object.Fields() = std::move(fields);
    object.lpEditor = std::move(text);
    object.lpSecondEditor = std::move(secondText);
}

void SetOwnerLine(ChartObject& label, ChartObject* line) {
    // A null `line`, as when an id is not found, or an object of another kind clears the link.
    label.shape.lpOwnerLine = line && line->IsLine() ? line : nullptr;
}

FileResult ReadChartObjects(StreamHandle stream, Chart& chart, int count, FormatVersion version) {
    if (count < 0 || count > ObjectIdTable::kMaxObjects) return Str::DamagedFile;
    // Held back until all objects are read: a label in the first record may name a line that only
    // comes in the third.
    std::vector<std::pair<ChartObject*, ObjectId>> labels;
    chart.nObjects = 0;
    while (chart.nObjects < count) {
        // An object that is not read whole stays out of the chart's lists, and goes with the chart.
        ChartObject& object = AllocChartObject(chart);
        ObjectId ownerLine = kNoObject;
        const ObjectDestination into{object, object.lpEditor, object.lpSecondEditor, ownerLine};
        // With 3 objects the valid positions are 0 to 2.
        if (!ReadObjectInto(stream, into, &chart.lpFontTable, version) || object.dwOrderPos >= DWORD(count))
            return Str::DamagedFile;
        // Registered before it is linked, so an object whose id is refused does not enter the list
        // or the count.
        if (!RegisterObjectAtId(chart, object)) return Str::DamagedFile;
        LinkChartObject(chart.lpObjects, object);
        chart.lpObjects = &object;
        ++chart.nObjects;
        if (ownerLine != kNoObject) labels.emplace_back(&object, ownerLine);
    }
    for (const auto& [label, line] : labels) SetOwnerLine(*label, FindObjectById(chart, line));
    RebuildDrawOrder(chart);
    return {};
}

} // namespace luma
