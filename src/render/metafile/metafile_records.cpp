// What the shape player and the measuring code both read out of metafile records.
#include "render/metafile/metafile_records.h"

#include "platform/base/bytes.h"
#include "platform/base/rect.h"

#include <utility>

using namespace platform;

namespace luma {
namespace {

/// A rectangle stored as height, width, y, x.
RECT RecordArea(const METARECORD& record, size_t index) {
    const POINT size = RecordPoint(record, index);
    return RectAt(RecordPoint(record, index + 2), {size.x, size.y});
}

} // namespace

// The size is tested before the key is read, so a short or empty block simply has no box. The
// corners come back as stored, unsorted.
std::optional<RECT> GetPlaceableBox(ByteView metafile) {
    if (metafile.size() < kPlaceableHeaderSize || LoadLittleEndian<DWORD>(metafile, 0) != kPlaceableKey) return {};
    return ByteReader(metafile.subspan(kPlaceableBoxOffset)).Rect();
}

// The index counts words: the words 20, 10 at index 0 give x 10 and y 20.
POINT RecordPoint(const METARECORD& record, size_t index) {
    return {record.Signed(index + 1), record.Signed(index)};
}

RECT RecordBox(const METARECORD& record, size_t index) {
    return {record.Signed(index + 3), record.Signed(index + 2), record.Signed(index + 1), record.Signed(index)};
}

// The high byte of a function code is its number of argument words: META_LINETO (0x0213) needs 2,
// META_ARC (0x0817) needs 8. Surplus words do no harm.
bool HasFixedArguments(const METARECORD& record) {
    return record.WordCount() >= HIBYTE(record.rdFunction);
}

std::optional<PolygonRecord> ReadPolygonRecord(const METARECORD& record) {
    constexpr size_t kPointSize = 4;
    ByteReader reader(record.rdParm);
    PolygonRecord polygon;
    size_t count = reader.U16();
    // Here the first word counts polygons and one point count for each follows: 2, 3, 4 means two
    // polygons with 7 points together. The loop also ends when the record runs out.
    if (record.rdFunction == META_POLYPOLYGON) {
        for (size_t polygons = std::exchange(count, 0); polygons > 0 && reader.Ok(); --polygons)
            count += polygon.counts.emplace_back(reader.U16());
    }
    // Compared before the resize, so a false count cannot claim more memory than the record has
    // points for.
    if (!reader.Ok() || reader.Remaining() / kPointSize < count) return {};
    polygon.points.resize(count);
    for (POINT& point : polygon.points) point = reader.Point();
    return polygon;
}

bool IsBlitRecord(const METARECORD& record) {
    const WORD function = record.rdFunction;
    return function == META_PATBLT || function == META_BITBLT || function == META_DIBBITBLT ||
           function == META_STRETCHBLT || function == META_DIBSTRETCHBLT || function == META_STRETCHDIB;
}

// The words run: raster operation, source, target, bitmap. A META_DIBBITBLT (0x0940) without a
// bitmap has exactly 9 words: 2 + 2 + 1 unused + 4.
std::optional<BlitRecord> ReadBlitRecord(const METARECORD& record) {
    constexpr size_t kRopWords = 2, kPointWords = 2, kAreaWords = 4;
    if (!IsBlitRecord(record)) return {};
    const WORD function = record.rdFunction;
    const bool sameSize = function == META_BITBLT || function == META_DIBBITBLT;

    size_t at = kRopWords;
    BlitRecord blit;
    blit.rop = record.Long(0);
    if (function != META_PATBLT) {
        if (function == META_STRETCHDIB) ++at; // how the colour table is meant
        blit.source = sameSize ? RectAt(RecordPoint(record, at), {}) : RecordArea(record, at);
        at += sameSize ? kPointWords : kAreaWords;
        // A transfer without a bitmap has a word in place of its source context.
        if (function != META_STRETCHDIB && record.WordCount() == HIBYTE(function)) ++at;
    }
    if (record.WordCount() < at + kAreaWords) return {};
    blit.target = RecordArea(record, at);
    // These kinds store only a source point, and the size follows once the target is known.
    if (sameSize) blit.source = RectAt(blit.source.TopLeft(), blit.target.Size());
    if (function != META_PATBLT) blit.bitmap = record.BytesFrom(at + kAreaWords);
    return blit;
}

} // namespace luma
