// A text's records: for the editor, its styles and its cells, each a size record and an image.
#include "text/model/text_records.h"

#include "files/streams/tagged_record.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "text/model/line_layout.h"

using namespace platform;

namespace luma {
namespace {

constexpr std::size_t kEditorImageSize = 108;
constexpr WORD kStamp[] = {0x9201, 0x0630};
constexpr std::size_t kStoredItemSize = 6;
constexpr std::size_t kStoredUndoSize = 12;

/// The offsets count the two stamp words. What only a running edit needs is stored as zero.
template <class Codec, class Editor> void MapEditor(Codec& at, Editor& editor) {
    at(6, editor.layout);
    at(10, editor.frame);
    at(18, editor.background);
    at.U16(46, editor.insertionStyle);
    at.U16(62, editor.caret.position);
    at.U16(84, editor.inset);
    at.U16(86, editor.selection.start);
    at.U16(88, editor.selection.end);
    bool hasSelection = editor.selection.end > editor.selection.start;
    at.U16(94, hasSelection);
    if (!hasSelection) editor.selection = {};
}

Bytes GetEditorImage(const RichTextEditor& editor) {
    struct {
        TextLayoutWord layout;
        RECT frame;
        COLORREF background;
        int insertionStyle;
        RichTextCaret caret;
        int inset;
        TextRange selection;
    } fields{editor.layout, editor.frame, editor.background, editor.insertionStyle,
             editor.caret,  editor.inset, editor.selection};
    Bytes image;
    ByteWriter(image).U16(kStamp[0]).U16(kStamp[1]);
    image.resize(kEditorImageSize);
    RecordEncoder encoder(image);
    MapEditor(encoder, fields);
    return image;
}

Bytes GetStyleImage(const StyleRunTable& styles) {
    const int count = int(styles.size());
    Bytes image;
    ByteWriter out(image);
    // The count, then the capacity, the count again and the default style.
    out.U16(count).U16(count).U16(count).U16(0).U32(kBlack);
    for (const TextStyle& style : styles) out.U16(style.font).U32(style.color);
    return image;
}

Bytes GetCellImage(const CellBuffer& cells) {
    Bytes image;
    ByteWriter out(image);
    out.U16(cells.Count()).U16(cells.Count()).U16(cells.Count()).Append(Bytes(kStoredUndoSize));
    for (const TextCell& cell : cells.Range(cells.All())) out.U16(cell.code).I16(cell.width).U16(cell.style);
    return image;
}

/// The item count of a table's image, leaving the reader at the first item; nothing when they are not all there.
std::optional<std::size_t> ReadTableHeader(ByteReader& in, std::size_t restOfHeader, std::size_t maxCount) {
    const std::size_t count = in.U16();
    in.Take(2 * sizeof(WORD) + restOfHeader);
    if (!in.Ok() || count > maxCount || in.Remaining() < count * kStoredItemSize) return std::nullopt;
    return count;
}

bool ReadStyles(RichTextEditor& editor, ByteView image) {
    ByteReader in(image);
    const auto count = ReadTableHeader(in, kStoredItemSize, kMaxTextStyles);
    if (!count || *count == 0) return false;
    editor.styles.resize(*count);
    for (TextStyle& style : editor.styles) style = {in.U16(), in.U32()};
    return true;
}

bool ReadCells(RichTextEditor& editor, ByteView image) {
    ByteReader in(image);
    const auto count = ReadTableHeader(in, kStoredUndoSize, kMaxTextCells);
    if (!count) return false;
    std::vector<TextCell> cells(*count);
    for (TextCell& cell : cells) {
        const WORD code = in.U16();
        cell = {code <= 0xFF ? BYTE(code) : BYTE('?'), in.I16(), in.U16()};
        if (cell.style >= std::ssize(editor.styles)) return false;
    }
    editor.cells = CellBuffer(std::move(cells));
    return true;
}

/// A table that no text uses is stored empty, and then every style names entry 0.
bool FontsExist(const RichTextEditor& editor, const FontTable& fonts) {
    return std::ranges::all_of(editor.styles, [&fonts](const TextStyle& style) {
        return style.font == 0 || style.font < std::ssize(fonts.entries);
    });
}

bool IsSound(const RichTextEditor& editor) {
    return editor.insertionStyle < std::ssize(editor.styles) && editor.caret.position <= editor.cells.Count() &&
           editor.selection == editor.cells.Clamped(editor.selection) &&
           (!editor.Fonts() || FontsExist(editor, *editor.Fonts()));
}

bool WriteImage(StreamHandle stream, RecordTag sizeTag, RecordTag tag, const Bytes& image) {
    Bytes size;
    ByteWriter(size).U16(int(image.size()));
    return WriteTaggedRecord(stream, sizeTag, size) && WriteTaggedRecord(stream, tag, image);
}

/// The image that its size record announces, in `buffer`, which the three images of a text share.
std::optional<ByteView> ReadImage(StreamHandle stream, RecordTag sizeTag, RecordTag tag, Bytes& buffer) {
    std::array<BYTE, sizeof(WORD)> size{};
    const auto sizeLength = ReadTaggedRecordInto(stream, sizeTag, size);
    const WORD announced = sizeLength ? LoadLittleEndian<WORD>(std::span(size).first(*sizeLength), 0) : 0;
    if (announced == 0) return std::nullopt;
    buffer.resize(announced);
    const auto length = ReadTaggedRecordInto(stream, tag, buffer);
    return length ? std::optional(ByteView(buffer).first(*length)) : std::nullopt;
}

/// The editor's own fields, with no text yet; null for an image too short.
std::unique_ptr<RichTextEditor> EditorFromImage(ByteView image, const HDC* dcSource, FontTableSource fontSource) {
    if (image.size() < kEditorImageSize) return nullptr;
    auto editor = std::make_unique<RichTextEditor>();
    editor->dcSource = dcSource;
    editor->fontSource = fontSource;
    RecordDecoder decoder(image);
    MapEditor(decoder, *editor);
    return editor;
}

/// A text that sizes itself may have been given its shape's frame, and would move if it were fitted again.
void LayOutInStoredFrame(RichTextEditor& editor) {
    const ScopedValue layout(editor.layout, TextLayoutWord(editor.layout));
    editor.layout.Clear(kTextAutoSizeBits);
    LayoutRichText(editor);
}

} // namespace

bool WriteRichTextRecords(const RichTextEditor& editor, StreamHandle stream) {
    return WriteImage(stream, RecordTag::TextEditorSize, RecordTag::TextEditor, GetEditorImage(editor)) &&
           WriteImage(stream, RecordTag::TextStylesSize, RecordTag::TextStyles, GetStyleImage(editor.styles)) &&
           WriteImage(stream, RecordTag::TextCellsSize, RecordTag::TextCells, GetCellImage(editor.cells));
}

std::unique_ptr<RichTextEditor> ReadRichTextRecords(StreamHandle stream, const HDC* dcSource,
                                                    FontTableSource fontSource) {
    Bytes buffer;
    const auto image = ReadImage(stream, RecordTag::TextEditorSize, RecordTag::TextEditor, buffer);
    auto editor = image ? EditorFromImage(*image, dcSource, fontSource) : nullptr;
    if (!editor) return nullptr;

    const auto styles = ReadImage(stream, RecordTag::TextStylesSize, RecordTag::TextStyles, buffer);
    if (!styles || !ReadStyles(*editor, *styles)) return nullptr;
    const auto cells = ReadImage(stream, RecordTag::TextCellsSize, RecordTag::TextCells, buffer);
    if (!cells || !ReadCells(*editor, *cells) || !IsSound(*editor)) return nullptr;

    if (editor->Fonts()) LayOutInStoredFrame(*editor);
    return editor;
}

} // namespace luma
