// Shape palettes of QOR Stepwright.
#include "support/sibling_palette.h"

#include "files/shapes/shape_def_record.h"
#include "files/streams/stream.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "render/metafile/shape_metafile.h"

namespace test {

using namespace luma;

Bytes SiblingPaletteFile(AnsiView title, std::span<const ShapeDef> shapes) {
    constexpr int kColumns = 4, kCellSize = 27;
    const int count = int(shapes.size());
    // The sibling's signature, its version 2.3 and the kind of a palette.
    Bytes header{'Z', 'W', 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 4};
    header.resize(24);
    Bytes layout;
    ByteWriter(layout).U16(kCellSize).U16(kCellSize).U16(kColumns).U16((count + kColumns - 1) / kColumns).U16(count);
    layout.resize(42);
    Bytes table;
    ByteWriter(table).U16(count);
    table.resize(15);
    Bytes name(title.begin(), title.end());
    name.push_back(0);

    const ScopedStream stream(StreamOpenMemory());
    bool written = WriteTaggedRecord(stream, RecordTag::FileHeader, header) &&
                   WriteTaggedRecord(stream, RecordTag::PaletteLayout, layout) &&
                   WriteTaggedRecord(stream, RecordTag::PaletteTitle, name) &&
                   WriteTaggedRecord(stream, RecordTag::ShapeDefTable, table);
    for (const ShapeDef& shape : shapes)
        written = written && WriteTaggedRecord(stream, RecordTag::ShapeDef, EncodeSiblingShapeDef(shape)) &&
                  WriteChartMetafile(stream, shape.metafile) && WriteConnectPoints(stream, shape.connectPoints);
    return written ? StreamTakeBytes(stream) : Bytes{};
}

} // namespace test
