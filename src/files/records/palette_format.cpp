// Reading and writing shape palettes and tables of definitions.
#include "files/records/palette_format.h"

#include "files/records/chart_record.h"
#include "files/records/header_io.h"
#include "files/records/shape_def_record.h"
#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "render/metafile/metafile_bounds.h"
#include "render/metafile/shape_metafile.h"

using namespace platform;

namespace luma {
namespace {

// Reads and writes palettes as a stream of tagged records. A palette is a file header, a layout, a
// title and a table section; that section holds a table header, an optional display description,
// then for each shape its record, metafile, connection points and, if cached, an image and a mask.
// ReadPaletteHead stops after the title and ReadPalette goes on from that stream position. Chart
// files and the clipboard use the table section without the head. Palettes of the sibling product
// are read into the same Palette type, but writing uses our own format.
constexpr std::size_t kLayoutSize = 42;
constexpr std::size_t kTitleSize = kMaxPaletteTitleLength + 1;
constexpr std::size_t kTableHeaderSize = 22;
constexpr std::size_t kDisplayDescriptionSize = 40;
// Must not be zero: KindOfHeader takes a Network palette with minor version 0 for a Block palette.
constexpr BYTE kPaletteProductMinor = 1;

// Serves both reading and writing, so a changed offset changes both. Bytes 28 to 31 and those from
// 34 on have no field here.
template <class Codec> void MapLayout(Codec& at, PaletteLayout& layout) {
    at(0, layout.cellSize);
    at(4, layout.columns);
    at(6, layout.rows);
    at(8, layout.cellCount);
    at(10, layout.showCommand);
    at(12, layout.windowStyle);
    at(16, layout.gridFlags);
    at(18, layout.position);
    at(22, layout.clientSize);
    at(26, layout.currentCell);
    at(32, layout.lastItemValue);
}

/// The sibling's header ends after the name.
struct TableHeader {
    WORD count = 0;
    std::string name{};
    TemplateKind chartKind{};
    POINT position{};
    bool iconsFollow = false;
};

template <class Codec> void MapTableHeader(Codec& at, TableHeader& header) {
    at(0, header.count);
    at.Text(2, kMaxPaletteNameLength + 1, header.name);
    at(15, header.chartKind);
    at(16, header.position);
    at.U16(20, header.iconsFollow);
}

// Our own format is tried first. It accepts later major versions too, but the format version must
// match exactly. The sibling's format is told by its signature text and three single bytes after
// it, of which the one at 14 may be 2 or more.
PaletteFileFormat FormatOfHeader(ByteView record) {
    const FileHeader own = DecodeFileHeader(record);
    if (own.signature == FileHeader::kSignature && own.version == FormatVersion::Palette &&
        own.productMajor >= kProductMajor && own.fileKind == FileKind::Palette)
        return PaletteFileFormat::Own;

    const auto byte = [&](std::size_t offset) { return LoadLittleEndian<BYTE>(record, offset); };
    const bool sibling = TextOf(record) == kSiblingSignature && byte(13) == 2 && byte(14) >= 2 && byte(16) == 4;
    return sibling ? PaletteFileFormat::Sibling : PaletteFileFormat::None;
}

/// The earliest palettes gave Block the number that Network has now.
TemplateKind KindOfHeader(const FileHeader& header) {
    const bool renumbered = header.productMinor == 0 && header.chartKind == TemplateKind::Network;
    return renumbered ? TemplateKind::Block : header.chartKind;
}

// Reads the image, then its mask, and adds them as a pair. If either fails nothing is added, so
// `cells` never holds half a pair.
bool ReadCellPictures(StreamHandle stream, CachedCellPictures& pictures) {
    auto image = ReadPackedBitmap(stream);
    auto mask = image ? ReadPackedBitmap(stream) : std::nullopt;
    if (mask) pictures.cells.push_back({std::move(*image), std::move(*mask)});
    return mask.has_value();
}

// The whole 40 bytes are taken from the stream although the five 16-bit values fill just the first
// 10. The next record would otherwise be read from the wrong place.
bool ReadDisplayDescription(StreamHandle stream, DisplayDescription& display) {
    const auto stored = StreamReadBytes(stream, kDisplayDescriptionSize);
    if (!stored) return false;
    ByteReader reader(*stored);
    for (int& value : display) value = reader.I16();
    return true;
}

bool WriteDisplayDescription(StreamHandle stream, const DisplayDescription& display) {
    Bytes stored;
    for (const int value : display) ByteWriter(stored).I16(value);
    // Pads the 10 bytes of values to the fixed size that ReadDisplayDescription expects.
    stored.resize(kDisplayDescriptionSize);
    return StreamWrite(stream, stored);
}

// The connection points are read to move the stream on to the next shape, but they are not kept in
// the definition.
std::optional<ShapeDef> ReadSiblingShape(StreamHandle stream) {
    const auto record = ReadTaggedRecord(stream, RecordTag::ShapeDef, kSiblingShapeDefSize);
    auto metafile = record ? ReadShapeMetafile(stream) : std::nullopt;
    if (!metafile || !ReadConnectPoints(stream)) return std::nullopt;
    ShapeDef def = DecodeSiblingShapeDef(*record);
    def.metafile = std::move(*metafile);
    return def;
}

/// False at the first damage, with what came before it kept.
bool ReadTableSection(StreamHandle stream, Palette& palette) {
    const auto record = ReadTaggedRecord(stream, RecordTag::ShapeDefTable, kTableHeaderSize);
    if (!record) return false;
    TableHeader header;
    RecordDecoder at(*record);
    MapTableHeader(at, header);
    // Set before any shape is read, so that a table damaged further on still has its name, kind
    // and position. This replaces the whole table, including the kind that ReadPaletteHead set.
    palette.table = {header.name, header.chartKind, header.position, {}};
    // A count beyond the limit is treated as damage, and no shape is read.
    if (header.count > kMaxShapeDefs) return false;
    // `pictures` comes into being here even if the description then fails to read. ReadPalette
    // drops it in that case.
    if (header.iconsFollow && !ReadDisplayDescription(stream, palette.pictures.emplace().display)) return false;

    for (int i = 0; i < header.count; ++i) {
        auto def = palette.fromSibling ? ReadSiblingShape(stream) : ReadPaletteShape(stream);
        if (!def) return false;
        // The shape is kept before its pictures are read. If the pictures of the second shape are
        // damaged, the table has two entries but `cells` has one pair, which is why a damaged
        // palette can't keep its pictures.
        palette.table.entries.push_back(std::move(*def));
        if (palette.pictures && !ReadCellPictures(stream, *palette.pictures)) return false;
    }
    return true;
}

// Takes the header by value because MapTableHeader needs fields it could also write to.
bool WriteTableHeader(StreamHandle stream, TableHeader header) {
    Bytes record(kTableHeaderSize);
    RecordEncoder at(record);
    MapTableHeader(at, header);
    return WriteTaggedRecord(stream, RecordTag::ShapeDefTable, record);
}

// With `pictures`, `cells` must have a pair for every entry, as it is indexed by the entry's
// position. WritePalette checks this before passing it.
bool WriteTableSection(StreamHandle stream, const ShapeDefTable& table, const CachedCellPictures* pictures) {
    const auto count = WORD(table.entries.size());
    if (!WriteTableHeader(stream, {count, table.name, table.chartKind, table.position, pictures != nullptr}))
        return false;
    if (pictures && !WriteDisplayDescription(stream, pictures->display)) return false;

    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        ShapeDef def = table.entries[i];
        // In a named table the stored keys all carry the table's name. With an empty name each
        // definition keeps the one it has. The change is made to a copy, so the caller's table
        // stays as it is.
        if (!table.name.empty()) def.key.keyName = table.name;
        if (!WritePaletteShape(stream, def)) return false;
        if (!pictures) continue;
        for (const PackedBitmap& picture : pictures->cells[i])
            if (!WritePackedBitmap(stream, picture)) return false;
    }
    return true;
}

} // namespace

// Leaves the stream at the table section. Each read depends on the one before, so a missing record
// ends the chain and gives nothing.
std::optional<Palette> ReadPaletteHead(StreamHandle stream) {
    const auto header = ReadTaggedRecord(stream, RecordTag::FileHeader, FileHeader::kSize);
    const PaletteFileFormat format = header ? FormatOfHeader(*header) : PaletteFileFormat::None;
    if (format == PaletteFileFormat::None) return std::nullopt;
    const auto layout = ReadTaggedRecord(stream, RecordTag::PaletteLayout, kLayoutSize);
    const auto title = layout ? ReadTaggedRecord(stream, RecordTag::PaletteTitle, kTitleSize) : std::nullopt;
    if (!title) return std::nullopt;

    Palette palette;
    palette.fromSibling = format == PaletteFileFormat::Sibling;
    // A sibling palette is given the kind Flow whatever its header says.
    palette.table.chartKind = palette.fromSibling ? TemplateKind::Flow : KindOfHeader(DecodeFileHeader(*header));
    RecordDecoder at(*layout);
    MapLayout(at, palette.layout);
    RecordDecoder(*title).Text(0, kTitleSize, palette.title);
    return palette;
}

std::optional<Palette> ReadPalette(StreamHandle stream, const std::string& name) {
    auto palette = ReadPaletteHead(stream);
    if (!palette) return std::nullopt;
    // Kept aside because ReadTableSection overwrites it with the kind in the table header; the one
    // from the file header is put back below.
    const TemplateKind kind = palette->table.chartKind;
    palette->damaged = !ReadTableSection(stream, *palette);
    // Damage is tolerated in our own format, where the shapes read so far are returned with
    // `damaged` set. A damaged sibling palette is refused altogether.
    if (palette->damaged && palette->fromSibling) return std::nullopt;
    if (palette->damaged) palette->pictures.reset();
    palette->table.chartKind = kind;
    RenameShapeDefTable(palette->table, name);
    return palette;
}

std::optional<Palette> ReadBuiltInPalette(const std::string& resourceName) {
    const ScopedStream stream(StreamOpenResource(resourceName));
    return ReadPalette(stream, resourceName);
}

// The keys have to change along with the table, since lookups compare the key name as part of
// finding a definition.
void RenameShapeDefTable(ShapeDefTable& table, std::string_view name) {
    table.name = AsciiUpper(name.substr(0, kMaxPaletteNameLength));
    for (ShapeDef& def : table.entries) def.key.keyName = table.name;
}

bool WritePalette(StreamHandle stream, const Palette& palette) {
    const ShapeDefTable& table = palette.table;
    FileHeader header;
    BuildFileHeader(header, FileKind::Palette, table.chartKind);
    // These two must come after BuildFileHeader, which fills in the header. FormatOfHeader refuses
    // a palette with any other format version.
    header.version = FormatVersion::Palette;
    header.productMinor = kPaletteProductMinor;

    PaletteLayout layout = palette.layout;
    layout.cellCount = int(table.entries.size());
    layout.position = table.position;
    Bytes layoutRecord(kLayoutSize);
    RecordEncoder at(layoutRecord);
    MapLayout(at, layout);

    Bytes title(kTitleSize);
    RecordEncoder(title).Text(0, kTitleSize, palette.title);

    // Pictures that don't match the shapes one to one are left out. With three shapes and two
    // pairs, the palette is written without pictures and `iconsFollow` is false.
    const bool withPictures = palette.pictures && palette.pictures->cells.size() == table.entries.size();
    // The order is the one in which ReadPaletteHead and ReadTableSection read. The first failure
    // stops the rest, leaving what was already written in the stream.
    return WriteFileHeader(stream, header) && WriteTaggedRecord(stream, RecordTag::PaletteLayout, layoutRecord) &&
           WriteTaggedRecord(stream, RecordTag::PaletteTitle, title) &&
           WriteTableSection(stream, table, withPictures ? &*palette.pictures : nullptr);
}

bool WriteShapeDefTable(StreamHandle stream, const ShapeDefTable& table) {
    return WriteTableSection(stream, table, nullptr);
}

// The new Palette has `fromSibling` false, so shapes are read in our own form. Unlike ReadPalette,
// this gives nothing if any part is damaged. Cell pictures in the section are read past and
// dropped.
std::optional<ShapeDefTable> LoadPaletteShapes(StreamHandle stream) {
    Palette palette;
    if (!ReadTableSection(stream, palette)) return std::nullopt;
    return std::move(palette.table);
}

// The name stands in the table header alone. WriteTableSection isn't used because it would put
// that name into every key.
bool WriteClipboardShapeDefs(StreamHandle stream, std::span<const ShapeDef> defs) {
    return WriteTableHeader(stream, {.count = WORD(defs.size()), .name = "CLIPBOARD"}) &&
           std::ranges::all_of(defs, [&](const ShapeDef& def) { return WritePaletteShape(stream, def); });
}

// One definition that fails here makes the writing of its whole table fail.
bool WritePaletteShape(StreamHandle stream, const ShapeDef& def) {
    // A definition without a picture could not be read again.
    return !def.metafile.empty() && WriteTaggedRecord(stream, RecordTag::ShapeDef, EncodeShapeDef(def)) &&
           WriteShapeMetafile(stream, def.metafile) && WriteConnectPoints(stream, def.connectPoints);
}

std::optional<ShapeDef> ReadPaletteShape(StreamHandle stream) {
    const auto record = ReadTaggedRecord(stream, RecordTag::ShapeDef, kShapeDefSize);
    auto metafile = record ? ReadShapeMetafile(stream) : std::nullopt;
    // An empty metafile is refused like a missing one, in keeping with WritePaletteShape, which
    // doesn't write such a shape.
    auto points = metafile && !metafile->empty() ? ReadConnectPoints(stream) : std::nullopt;
    if (!points) return std::nullopt;

    ShapeDef def = DecodeShapeDef(*record);
    def.metafile = std::move(*metafile);
    def.connectPoints = std::move(*points);
    // A fill order chosen by the user is left alone. Otherwise the metafile is tested and the Swap
    // flag set or cleared by the result; if the test gives none, the stored flag stays.
    if (!def.fillOrder.Has(FillOrderFlag::SetByUser))
        if (const auto swap = TestFillOrder(def.metafile, FillOrderTest::PaletteFile))
            def.fillOrder.Set(FillOrderFlag::Swap, *swap);
    return def;
}

// Repeated calls add the rectangle once, as the first search finds it the next time. Nothing is
// returned if the built-in palette can't be read, has no shapes, or the table is full.
std::optional<ShapeKey> EnsureStdRectDef(ShapeDefTable& table) {
    const ShapeKey key{.id = 2, .keyName = "|STDRECT"};
    if (FindShapeDef(table, key)) return key;
    const auto palette = ReadBuiltInPalette("QOR_II_STD");
    if (!palette || palette->table.entries.empty()) return std::nullopt;
    ShapeDef* added = AppendShapeDef(table, palette->table.entries.front());
    if (!added) return std::nullopt;
    // Done after appending, because the copied definition still has the key of the built-in
    // palette. Without this the search above would miss it and each call would add another.
    added->key = key;
    return key;
}

} // namespace luma
