// Shape palettes of QOR Stepwright, assembled from the table of their records rather than by the program's writers.
#include "support/sibling_palette.h"

#include "support/record_bytes.h"

using namespace platform;

namespace test {

using namespace luma;

namespace {

// Builds a palette file in memory from shape definitions, as a run of tagged records joined in
// order. The records for the whole file come first, then those of one shape after another: its
// definition, its picture and its connection points. ShapeRecord lays out a definition at fixed
// offsets, ShapeRecords appends what follows it, and SiblingPaletteFile checks the size of a
// picture before either of them runs. The limit here is the largest picture that it accepts, 65535
// bytes.
constexpr std::size_t kMaxRecordLength = 0xFFFF;

// Four words take 8 bytes, which the offsets in ShapeRecord rely on: 77 to 85, 89 to 97 and 97 to
// 105.
StoredBytes Rect(const RECT& rect) {
    return Words(rect.left, rect.top, rect.right, rect.bottom);
}

/// The sibling's definition shares its first 127 bytes with ours and keeps a double word at 135.
StoredBytes ShapeRecord(const ShapeDef& shape) {
    // Cut to 63 characters, so that the longest name still leaves a byte of its 64-byte field; the
    // key's name is cut to 12 of 13 likewise.
    const std::string_view name(shape.name.data(), std::min<std::size_t>(shape.name.size(), 63));
    const std::string_view keyName = std::string_view(shape.key.keyName).substr(0, 12);
    const auto& kept = shape.reserved;
    // Each pair is an offset and the bytes stored there. The fields follow one another without a
    // gap up to 127, nothing is given for 127 to 134, and the four bytes at 135 end the record at
    // 139.
    return RecordBytes(139, {
                                {0, Chars(name, 64)},
                                {64, Chars(keyName, 13)},
                                {77, Rect(shape.textArea)},
                                {85, I16(std::int16_t(shape.textAlign))},
                                {87, I16(shape.textAlignHigh)},
                                {89, Rect(shape.pictureRect)},
                                {97, Rect(shape.reservedRect)},
                                {105, Words(shape.size.cx, shape.size.cy)},
                                {109, Words(shape.editSize.cx, shape.editSize.cy)},
                                {113, U16(shape.flags.ToBits())},
                                {115, U16(shape.key.id)},
                                {117, U16(shape.key.revision)},
                                {119, U16(shape.key.variant)},
                                {121, U16(shape.key.reserved)},
                                {123, Words(shape.defaultSize.cx, shape.defaultSize.cy)},
                                {135, Raw({kept[3], kept[4], kept[5], kept[6]})},
                            });
}

/// The record, the picture's size and bits, and the connection points up to the end mark.
StoredBytes ShapeRecords(const ShapeDef& shape) {
    StoredBytes records = Joined({Tagged(36, ShapeRecord(shape)), Tagged(38, U32(shape.metafile.size())),
                                  Tagged(39, StoredBytes(shape.metafile.begin(), shape.metafile.end()))});
    // Points after the hundredth are dropped.
    const std::size_t count = std::min<std::size_t>(shape.connectPoints.size(), 100);
    for (std::size_t i = 0; i < count; ++i)
        records =
            Joined({records, Tagged(41, Joined({Words(shape.connectPoints[i].x, shape.connectPoints[i].y), U8(0)}))});
    // A full list of 100 has no end mark. A shorter one ends in (-1, -1), so a shape without
    // points still gets one record.
    return count == 100 ? records : Joined({records, Tagged(41, Joined({Words(-1, -1), U8(0)}))});
}

} // namespace

Bytes SiblingPaletteFile(AnsiView title, std::span<const ShapeDef> shapes) {
    constexpr int kColumns = 4, kCellSize = 27;
    const int count = int(shapes.size());
    // The row count is rounded up: 5 shapes in 4 columns give (5 + 3) / 4 = 2 rows, and no shapes
    // give 0.
    StoredBytes file = Joined({
        // The sibling's signature, its version 2.3 and the kind of a palette.
        Tagged(0, RecordBytes(24, {{0, Chars("ZWK")}, {13, U8(2)}, {14, U8(3)}, {16, U8(4)}})),
        Tagged(32,
               RecordBytes(42, {{0, Words(kCellSize, kCellSize, kColumns, (count + kColumns - 1) / kColumns, count)}})),
        Tagged(33, Chars(std::string_view(title.data(), title.size()))),
        Tagged(35, RecordBytes(15, {{0, U16(shapes.size())}})),
    });
    for (const ShapeDef& shape : shapes) {
        // One shape without a picture, or with one of 65536 bytes or more, gives up the whole
        // file; the shapes before it are not returned either.
        if (shape.metafile.empty() || shape.metafile.size() > kMaxRecordLength) return {};
        file = Joined({file, ShapeRecords(shape)});
    }
    return {file.begin(), file.end()};
}

} // namespace test
