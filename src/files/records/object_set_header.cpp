// The offset table of the header of native object data.
#include "files/records/object_set_header.h"

#include "platform/base/bytes.h"

using namespace platform;

namespace luma {
namespace {

using Markers = std::array<WORD, 3>;
// The first two markers are what DecodeObjectSetHeader recognises a header by. The third is
// written but not compared on reading.
constexpr Markers kMarkers{512, 48, 256};

// The codec decides the direction: with a RecordEncoder each call stores the field, with a
// RecordDecoder it loads it. Nothing is mapped to bytes 33 and 34.
template <class Codec> void MapHeader(Codec& at, Markers& markers, ObjectSetHeader& header) {
    for (std::size_t i = 0; i < markers.size(); ++i) at(2 * i, markers[i]);
    at(6, header.bounds);
    at(14, header.objectCount);
    at(16, header.kind);
    at(17, header.nColClasses);
    at(19, header.nRowClasses);
    at(21, header.nHeadColClasses);
    at(23, header.nHeadRowClasses);
    at(25, header.nHeadCols);
    at(27, header.nHeadRows);
    at(29, header.templateFlags);
    at.U16(35, header.hasLines);
    at.U16(37, header.nothingSnaps);
    // Four points of four bytes each fill bytes 39 to 54. The older header ends just before them.
    for (std::size_t i = 0; i < header.paneOrigins.size(); ++i) at(39 + 4 * i, header.paneOrigins[i]);
    at(55, header.scrollPosition);
    at(59, header.contentOrigin);
    at(63, header.extent);
}

} // namespace

Bytes EncodeObjectSetHeader(const ObjectSetHeader& header) {
    Bytes bytes(ObjectSetHeader::kSize);
    RecordEncoder at(bytes);
    Markers markers = kMarkers;
    ObjectSetHeader copy = header;
    MapHeader(at, markers, copy);
    return bytes;
}

std::optional<ObjectSetHeader> DecodeObjectSetHeader(ByteView bytes) {
    RecordDecoder at(bytes);
    Markers markers{};
    ObjectSetHeader header;
    MapHeader(at, markers, header);
    // The size is tested after decoding, which is harmless because missing bytes read as zero. A
    // header of 39 to 66 bytes is accepted.
    if (bytes.size() < ObjectSetHeader::kOldSize || markers[0] != kMarkers[0] || markers[1] != kMarkers[1])
        return std::nullopt;
    return header;
}

} // namespace luma
