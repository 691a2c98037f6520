// The offsets of a text block's header, paragraphs and runs.
#include "gfxlib/textctl/store/block_codec.h"

#include "platform/base/bytes.h"

using namespace platform;

using namespace qor;

// Turns a text block's outline and its runs into bytes and back. The Map functions pair each field
// with its offset and work for a decoder as well as an encoder, so both directions share one
// layout. The outline has a header and fixed-size paragraph entries, which give the handle and
// size of their run streams; a stream is a chain of runs, each with a code, a 16-bit size and a
// payload. The first run may instead be a symbol table, which is read and written apart from the
// others. Decoding gives nothing when sizes or symbol indexes don't fit.
static_assert(sizeof(FontSpec) == 6 && sizeof(TextBlockStyle) == 25 && sizeof(TextBullet) == 13);

namespace gfx {
namespace {

// Written to the first byte of the outline; DecodeOutline does not look at it.
constexpr BYTE kFormatVersion = 1;
// The first offset is that of the paragraph count in the header, the second that of the character
// count in a text run. The characters follow right after the 14-byte head.
constexpr std::size_t kCountOffset = 12, kTextCountOffset = 12, kTextHeadSize = 14, kTableRunSize = 4;

template <class Codec> void Map(Codec& at, FontSpec& font, std::size_t base = 0) {
    // The codec works on int variables here, and the results are narrowed back into the font. When
    // encoding, this writes the same values back.
    int width = font.width, height = font.height;
    at(base, font.face);
    at(base + 1, font.style);
    at(base + 2, width);
    at(base + 4, height);
    font.width = Narrow(width);
    font.height = Narrow(height);
}

template <class Codec> void Map(Codec& at, LineRecord& line, std::size_t base = 0) {
    at(base, line.alignment);
    at(base + 1, line.leading);
    at(base + 3, line.spaceAbove);
    at(base + 5, line.ascent);
    at(base + 7, line.height);
}

template <class Codec> void Map(Codec& at, TextRunData& run) {
    at(0, run.at);
    at(4, run.width);
    at(6, run.height);
    at(8, run.visibleWidth);
    at(10, run.overhang);
}

template <class Codec> void Map(Codec& at, EmbeddedSymbol& symbol) {
    at(0, symbol.index);
    at(2, symbol.gap);
    at(4, symbol.placement);
    at(5, symbol.box);
}

// Takes the payloads that are a single value, such as colors and points; the overloads above are
// more specialized and win for their own types.
template <class Codec, class Value> void Map(Codec& at, Value& value) {
    at(0, value);
}

// Byte 0 and the paragraph count at 12 are handled by the callers. The spacing at 14 is the first
// field past the stored part, so in a drawing it goes into the extension record.
template <class Codec> void MapHeader(Codec& at, TextBlockHeader& header) {
    at(1, header.anchor);
    at(2, header.memoryFlags);
    at(4, header.angle);
    Map(at, header.font, 6);
    at(14, header.spacing);
}

template <class Codec>
void MapParagraph(Codec& at, std::size_t base, ParagraphFrame& frame, LineRecord& firstLine, StoredRef& stream) {
    // The stored part of an entry ends after 31 bytes. The space after the paragraph and the
    // origin lie beyond that, so a drawing keeps them in the extension record. Moving a field
    // across this border changes both records.
    at(base, frame.format.leftIndent);
    at(base + 2, frame.format.rightEdge);
    at(base + 4, frame.format.firstIndent);
    Map(at, firstLine, base + 6);
    at(base + 15, frame.bounds);
    at(base + 23, stream.handle);
    at(base + 25, stream.size);
    at(base + 27, frame.format.spaceBefore);
    at(base + 29, frame.tag);
    at(base + 33, frame.format.spaceAfter);
    at(base + 35, frame.origin);
}

// The least a payload must hold, 4 bytes unless a type says otherwise. Encode also uses it as the
// size of the fixed part, so it has to cover the offsets in the matching Map.
template <class T> constexpr std::size_t kPayloadSize = sizeof(DWORD);
template <> constexpr std::size_t kPayloadSize<FontSpec> = 6;
template <> constexpr std::size_t kPayloadSize<LineRecord> = 9;
template <> constexpr std::size_t kPayloadSize<TextRunData> = kTextHeadSize;
template <> constexpr std::size_t kPayloadSize<EmbeddedSymbol> = 13;
template <> constexpr std::size_t kPayloadSize<int> = 2;

template <class T> std::optional<TextRun> Decode(RunCode code, ByteView payload) {
    // Longer payloads are accepted and their surplus is ignored.
    if (payload.size() < kPayloadSize<T>) return std::nullopt;
    T value{};
    RecordDecoder decoder(payload);
    Map(decoder, value);
    if constexpr (std::is_same_v<T, TextRunData>) {
        const std::size_t count = LoadLittleEndian<WORD>(payload, kTextCountOffset);
        // The subtraction can't wrap, since the size was checked against the same head above. A
        // payload of 20 bytes has room for 6 characters.
        if (count > payload.size() - kTextHeadSize) return std::nullopt;
        value.text.assign(payload.begin() + kTextHeadSize, payload.begin() + kTextHeadSize + count);
    }
    return TextRun{code, std::move(value)};
}

std::optional<TextRun> DecodeRun(RunCode code, ByteView payload) {
    switch (code) {
    case RunCode::Font: return Decode<FontSpec>(code, payload);
    case RunCode::LineBreak: return Decode<LineRecord>(code, payload);
    case RunCode::Text: return Decode<TextRunData>(code, payload);
    case RunCode::Color:
    case RunCode::Background:
    case RunCode::Spacing: return Decode<DWORD>(code, payload);
    case RunCode::Symbol: return Decode<EmbeddedSymbol>(code, payload);
    case RunCode::Rotation: return Decode<int>(code, payload);
    case RunCode::PenOffset: return Decode<POINT>(code, payload);
    // Runs of other kinds keep their bytes as they are, so EncodeRuns writes them back unchanged.
    default: return TextRun{code, Bytes(payload.begin(), payload.end())};
    }
}

Bytes Encode(const Bytes& payload) {
    return payload;
}

// Takes a copy because Map needs fields it can write to, even when encoding.
template <class T> Bytes Encode(T value) {
    Bytes payload(kPayloadSize<T>);
    RecordEncoder encoder(payload);
    Map(encoder, value);
    if constexpr (std::is_same_v<T, TextRunData>) {
        StoreLittleEndian(std::span(payload), kTextCountOffset, WORD(value.text.size()));
        // The fixed head is filled in first, as appending can move the vector's bytes.
        ByteWriter(payload).Append(BytesOf(value.text));
    }
    return payload;
}

} // namespace

std::size_t ParagraphCountOf(ByteView header) {
    return LoadLittleEndian<WORD>(header, kCountOffset);
}

std::optional<BlockOutline> DecodeOutline(ByteView bytes) {
    const std::size_t count = ParagraphCountOf(bytes);
    // Two paragraphs need 18 + 2 * 39 = 96 bytes. The size is checked before any entry is decoded.
    if (count == 0 || bytes.size() < ParagraphOffset(count)) return std::nullopt;
    BlockOutline outline;
    RecordDecoder decoder(bytes);
    MapHeader(decoder, outline.block);
    for (std::size_t i = 0; i < count; ++i) {
        TextParagraph& paragraph = outline.block.paragraphs.emplace_back();
        // `streams` grows along with the paragraphs, so both have the same indexes.
        MapParagraph(decoder, ParagraphOffset(i), paragraph, paragraph.firstLine, outline.streams.emplace_back());
    }
    return outline;
}

// `streams` must have an entry for each paragraph. Bytes that no field covers stay zero.
Bytes EncodeOutline(const TextBlock& block, std::span<const StoredRef> streams) {
    Bytes bytes(ParagraphOffset(block.paragraphs.size()));
    RecordEncoder encoder(bytes);
    bytes[0] = kFormatVersion;
    StoreLittleEndian(std::span(bytes), kCountOffset, WORD(block.paragraphs.size()));
    TextBlockHeader header = block;
    MapHeader(encoder, header);
    for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
        ParagraphFrame frame = block.paragraphs[i];
        LineRecord firstLine = block.paragraphs[i].firstLine;
        StoredRef stream = streams[i];
        MapParagraph(encoder, ParagraphOffset(i), frame, firstLine, stream);
    }
    return bytes;
}

StoredRef SymbolTableOf(ByteView stream) {
    ByteReader reader(stream);
    if (RunCode(reader.U8()) != RunCode::SymbolTable || reader.U16() < kTableRunSize) return {};
    const WORD count = reader.U16();
    // In the stream the count comes before the handle, the reverse of their order in StoredRef.
    return {reader.U16(), count};
}

std::optional<std::vector<TextRun>> DecodeRuns(ByteView stream, std::size_t symbolCount) {
    std::vector<TextRun> runs;
    for (ByteReader reader(stream); reader.Remaining() > 0;) {
        // The code is read in a statement of its own, because the order in which a call's
        // arguments are evaluated is not fixed.
        const auto code = RunCode(reader.U8());
        std::optional<TextRun> run = DecodeRun(code, reader.Take(reader.U16()));
        if (!run || !reader.Ok()) return std::nullopt;
        // Later code indexes the block's symbols with this value without checking it again.
        if (const auto* symbol = run->As<EmbeddedSymbol>(); symbol && symbol->index >= symbolCount) return std::nullopt;
        if (code != RunCode::SymbolTable) runs.push_back(std::move(*run));
    }
    return runs;
}

Bytes EncodeRuns(std::span<const TextRun> runs, StoredRef table) {
    Bytes stream;
    ByteWriter writer(stream);
    // With 3 symbols the table run takes 7 bytes: the code, the size 4, the count 3 and the
    // handle. It must come first, as SymbolTableOf looks nowhere else.
    if (table.size > 0) writer.U8(BYTE(RunCode::SymbolTable)).U16(kTableRunSize).U16(table.size).U16(table.handle);
    for (const TextRun& run : runs) {
        const Bytes payload = std::visit([](const auto& value) { return Encode(value); }, run.payload);
        writer.U8(BYTE(run.code)).U16(int(payload.size())).Append(payload);
    }
    return stream;
}

} // namespace gfx
