// A shape's metafile in a stream: a record with its size, then one with its bytes.
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "render/metafile/metafile_records.h"
#include "render/metafile/shape_metafile.h"

using namespace platform;

namespace luma {
namespace {

// Goes ahead of the data, because the reader must know the length before it asks for the bytes.
bool WriteSizeRecord(StreamHandle stream, ByteView metafile) {
    Bytes size;
    ByteWriter(size).U32(DWORD(metafile.size()));
    return WriteTaggedRecord(stream, RecordTag::MetafileSize, size);
}

} // namespace

bool WriteShapeMetafile(StreamHandle stream, ByteView metafile) {
    if (metafile.empty()) return true;
    return WriteSizeRecord(stream, metafile) && WriteTaggedRecordLong(stream, RecordTag::MetafileLong, metafile);
}

// The length is tested before anything is written, so a block that is too long leaves no lone size
// record in the stream.
bool WriteChartMetafile(StreamHandle stream, ByteView metafile) {
    if (metafile.empty()) return true;
    return metafile.size() <= kMaxRecordLength && WriteSizeRecord(stream, metafile) &&
           WriteTaggedRecord(stream, RecordTag::MetafileShort, metafile);
}

// Accepts what either writer produces, telling them apart by the tag after the size record. A
// missing size record and a size of 0 both give nothing, which matches the writers' silence on an
// empty block.
std::optional<Bytes> ReadShapeMetafile(StreamHandle stream) {
    const auto sizeRecord = ReadTaggedRecord(stream, RecordTag::MetafileSize, sizeof(DWORD));
    const size_t size = sizeRecord ? LoadLittleEndian<DWORD>(*sizeRecord, 0) : 0;
    if (size == 0) return {};
    if (PeekRecordTag(stream) == RecordTag::MetafileShort)
        return ReadTaggedRecord(stream, RecordTag::MetafileShort, size);
    return ReadTaggedRecordLong(stream, RecordTag::MetafileLong, size);
}

} // namespace luma
