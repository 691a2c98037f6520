// Writing and reading tagged records.
#include "files/streams/tagged_record.h"

#include "platform/base/bytes.h"

using namespace platform;

namespace luma {
namespace {

// A short read gives nothing, yet the bytes that did arrive stay consumed.
template <class Integer> std::optional<Integer> ReadInteger(StreamHandle stream) {
    std::array<BYTE, sizeof(Integer)> bytes{};
    if (StreamRead(stream, bytes) != bytes.size()) return std::nullopt;
    return LoadLittleEndian<Integer>(bytes, 0);
}

template <class Length> bool WriteRecord(StreamHandle stream, RecordTag tag, ByteView data) {
    // Checked before anything is written, so data too long for the length field (over 65535 bytes
    // for a WORD) leaves the stream untouched.
    if (data.size() > std::numeric_limits<Length>::max()) return false;
    // The tag takes one byte and the length follows, low byte first: 3 bytes of data under a WORD
    // length make a 6-byte record, under a DWORD length 8.
    std::array<BYTE, 1 + sizeof(Length)> frame{BYTE(tag)};
    StoreLittleEndian(frame, 1, Length(data.size()));
    return StreamWrite(stream, frame) && StreamWrite(stream, data);
}

/// The length of the data that follows the record's tag, when the tag is the one wanted.
template <class Length> std::optional<Length> ReadFrame(StreamHandle stream, RecordTag tag, std::size_t maxLength) {
    if (gRecordYieldProc) gRecordYieldProc();
    // A tag that does not match has still been consumed; a caller unsure of what comes next can
    // use PeekRecordTag first.
    if (ReadInteger<BYTE>(stream) != BYTE(tag)) return std::nullopt;
    const auto length = ReadInteger<Length>(stream);
    // A `maxLength` of 0 sets no limit.
    if (!length || (maxLength != 0 && *length > maxLength)) return std::nullopt;
    return length;
}

template <class Length> std::optional<Bytes> ReadRecord(StreamHandle stream, RecordTag tag, std::size_t maxLength) {
    const auto length = ReadFrame<Length>(stream, tag, maxLength);
    return length ? StreamReadBytes(stream, *length) : std::nullopt;
}

} // namespace

bool WriteTaggedRecord(StreamHandle stream, RecordTag tag, ByteView data) {
    return WriteRecord<WORD>(stream, tag, data);
}

// Nothing in the frame tells the width of its length, so such a record must be read back with
// ReadTaggedRecordLong.
bool WriteTaggedRecordLong(StreamHandle stream, RecordTag tag, ByteView data) {
    return WriteRecord<DWORD>(stream, tag, data);
}

std::optional<Bytes> ReadTaggedRecord(StreamHandle stream, RecordTag tag, std::size_t maxLength) {
    return ReadRecord<WORD>(stream, tag, maxLength);
}

std::optional<Bytes> ReadTaggedRecordLong(StreamHandle stream, RecordTag tag, std::size_t maxLength) {
    return ReadRecord<DWORD>(stream, tag, maxLength);
}

std::optional<std::size_t> ReadTaggedRecordInto(StreamHandle stream, RecordTag tag, std::span<BYTE> buffer) {
    const auto length = ReadFrame<WORD>(stream, tag, buffer.size());
    // An empty buffer passes 0 to ReadFrame, which means no limit there, so the length is compared
    // again before `first` relies on it.
    if (!length || *length > buffer.size() || StreamRead(stream, buffer.first(*length)) != *length) return std::nullopt;
    return *length;
}

std::optional<Bytes> ReadTaggedRecordSkipping(StreamHandle stream, RecordTag tag, std::size_t exactLength) {
    for (;;) {
        const auto found = ReadInteger<BYTE>(stream);
        const auto length = ReadInteger<WORD>(stream);
        if (!found || !length) return std::nullopt;
        const bool wanted = *found == BYTE(tag);
        // The first record with the wanted tag settles the search: a wrong length ends it instead
        // of skipping on.
        if (wanted && exactLength != 0 && *length != exactLength) return std::nullopt;
        // Unwanted data is read and dropped, so a record cut short ends the loop with nothing.
        auto data = StreamReadBytes(stream, *length);
        if (wanted || !data) return data;
    }
}

bool WriteAnnouncedRecord(StreamHandle stream, RecordTag sizeTag, RecordTag tag, ByteView data) {
    Bytes size;
    ByteWriter(size).U16(int(data.size()));
    return WriteTaggedRecord(stream, sizeTag, size) && WriteTaggedRecord(stream, tag, data);
}

std::optional<Bytes> ReadAnnouncedRecord(StreamHandle stream, RecordTag sizeTag, RecordTag tag) {
    std::array<BYTE, sizeof(WORD)> size{};
    const auto sizeLength = ReadTaggedRecordInto(stream, sizeTag, size);
    // After an announced 20, a record of 12 bytes is accepted and one of 21 refused.
    return sizeLength ? ReadTaggedRecord(stream, tag, LoadLittleEndian<WORD>(std::span(size).first(*sizeLength), 0))
                      : std::nullopt;
}

std::optional<RecordTag> PeekRecordTag(StreamHandle stream) {
    const auto tag = ReadInteger<BYTE>(stream);
    // Stepping back one byte leaves the tag for the next read.
    if (!tag || !StreamSeek(stream, -1, SeekOrigin::Current)) return std::nullopt;
    return RecordTag(*tag);
}

} // namespace luma
