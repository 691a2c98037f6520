// Text blocks as records of a drawing.
#include "gfxlib/textctl/store/block_codec.h"
#include "platform/base/bytes.h"
#include "platform/system/memory.h"

using namespace platform;

using namespace gfx;

namespace {

// Reads and writes a text block as a series of drawing records: the stored part of the outline,
// one record of runs per paragraph, then the extension with the remaining outline fields. If there
// are symbols, a count and the symbols themselves follow. Reading rebuilds the outline as it lies
// in memory and decodes it with the block codec, while writing encodes it and splits it up. The
// records depend on their order, and a run record must have the size that the outline gives for
// it.
BYTE NextRecordType(QorDrawing drawing) {
    return BYTE(GETRECORD(drawing, 0));
}

std::optional<Bytes> ReadBody(QorDrawing drawing) {
    Bytes body(GETRECORDSIZE(drawing));
    // An empty record has nothing to read but must still be passed, or the drawing would stay on
    // it.
    if (body.empty() ? !SKIPRECORD(drawing) : READRECORD(drawing, body.data()) != int(body.size())) return std::nullopt;
    return body;
}

bool WriteBody(QorDrawing drawing, QorRecordType type, ByteView body) {
    return WRITERECORD(drawing, type, body.data(), unsigned(body.size())) == int(body.size());
}

/// The header and the paragraphs as they lie in memory, with extensions of zeros. Empty for a record that is too short.
Bytes Spread(ByteView record) {
    const std::size_t count = ParagraphCountOf(record);
    ByteReader reader(record);
    // The stored entries lie closer together than those in memory: the second paragraph moves from
    // byte 14 + 31 = 45 to 18 + 39 = 57. The gaps keep their zeros.
    Bytes outline(ParagraphOffset(count));
    std::ranges::copy(reader.Take(kStoredHeaderSize), outline.data());
    for (std::size_t i = 0; i < count; ++i)
        std::ranges::copy(reader.Take(kStoredParagraphSize), outline.data() + ParagraphOffset(i));
    return reader.Ok() ? outline : Bytes();
}

/// The record says how long its slices are; they may be longer or shorter than ours.
bool Extend(Bytes& outline, ByteView record) {
    ByteReader reader(record);
    const std::size_t headerSlice = reader.U16(), paragraphSlice = reader.U16();
    // Takes the full slice, so that the reader stands at the next one, but copies no more than
    // there is room for. After a short slice, the remaining bytes of the outline keep their
    // values.
    const auto take = [&](std::size_t slice, std::size_t most, std::size_t offset) {
        const ByteView bytes = reader.Take(slice);
        std::ranges::copy(bytes.first(std::min(most, bytes.size())), outline.data() + offset);
    };
    take(headerSlice, kHeaderExtensionSize, kStoredHeaderSize);
    for (std::size_t i = 0; i < ParagraphCountOf(outline); ++i)
        take(paragraphSlice, kParagraphExtensionSize, ParagraphOffset(i) + kStoredParagraphSize);
    // The slices must use up the record exactly: lengths of 4 and 8 with two paragraphs make 4 + 4
    // + 16 = 24 bytes.
    return reader.Ok() && reader.Remaining() == 0;
}

std::optional<TextBlock> ReadParagraphs(QorDrawing drawing) {
    // A failed read or a short record arrives here as empty bytes, which DecodeOutline turns down.
    auto outline = DecodeOutline(Spread(ReadBody(drawing).value_or(Bytes())));
    if (!outline) return std::nullopt;
    std::vector<Bytes> streams;
    for (const StoredRef stored : outline->streams) {
        auto stream = NextRecordType(drawing) == QOR_RECORD_TEXT_RUNS ? ReadBody(drawing) : std::nullopt;
        if (!stream || stream->size() != stored.size) return std::nullopt;
        streams.push_back(std::move(*stream));
    }

    // The default for drawings without an extension. It has to be set before the extension is
    // applied, which may replace it.
    for (TextParagraph& paragraph : outline->block.paragraphs) paragraph.origin.y = paragraph.bounds.top;
    if (const BYTE type = NextRecordType(drawing);
        type == QOR_RECORD_TEXT_EXTENSION || type == QOR_RECORD_COLOR_TABLE) {
        // The outline goes back to bytes so that the extension can be laid over it at the known
        // offsets, and is then decoded again. Fields that the extension leaves out so keep the
        // values read or set above.
        Bytes bytes = EncodeOutline(outline->block, outline->streams);
        if (!Extend(bytes, ReadBody(drawing).value_or(Bytes()))) return std::nullopt;
        outline = DecodeOutline(bytes);
    }

    TextBlock& block = outline->block;
    // The first paragraph's stream has the table for the whole block. The size is needed before
    // the runs are decoded, because their symbol indexes are checked against it; the handles are
    // zero until the symbols are loaded.
    block.symbols.resize(SymbolTableOf(streams.front()).size);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        auto runs = DecodeRuns(streams[i], block.symbols.size());
        if (!runs) return std::nullopt;
        block.paragraphs[i].runs = std::move(*runs);
    }
    // `block` is a reference into the optional, so without the move the whole block would be
    // copied.
    return std::move(block);
}

// Expects symbol indexes within the table. Runs that name a missing symbol go first, while the
// indexes still fit the old table.
void DropMissingSymbols(TextBlock& block) {
    for (TextParagraph& paragraph : block.paragraphs)
        std::erase_if(paragraph.runs, [&](const TextRun& run) {
            const auto* symbol = run.As<EmbeddedSymbol>();
            return symbol && block.symbols[symbol->index] == 0;
        });
    // An index drops by the number of zeros before it: with handles 5, 0, 7 the index 2 becomes 1.
    // The zeros can be erased only after this count.
    block.ForEachRun([&](TextRun& run) {
        if (auto* symbol = run.As<EmbeddedSymbol>())
            symbol->index -= WORD(std::count(block.symbols.begin(), block.symbols.begin() + symbol->index, 0u));
    });
    std::erase(block.symbols, 0u);
}

bool WriteParagraphs(QorDrawing drawing, const TextBlock& block) {
    std::vector<Bytes> streams;
    std::vector<StoredRef> sizes;
    for (const TextParagraph& paragraph : block.paragraphs) {
        // The symbol count goes into the first stream alone, where reading looks for it. The
        // handle is written as 0, since it means nothing outside this memory.
        streams.push_back(EncodeRuns(paragraph.runs, {0, WORD(streams.empty() ? block.symbols.size() : 0)}));
        sizes.push_back({0, WORD(streams.back().size())});
    }

    // The streams are encoded first because the outline records their sizes, which ReadParagraphs
    // compares with the records it finds.
    const Bytes outline = EncodeOutline(block, sizes);
    ByteReader reader(outline);
    Bytes stored, extension;
    ByteWriter(stored).Append(reader.Take(kStoredHeaderSize));
    // The extension begins with the lengths of its slices, 4 and 8, which Extend uses to step
    // through it.
    ByteWriter(extension)
        .U16(kHeaderExtensionSize)
        .U16(kParagraphExtensionSize)
        .Append(reader.Take(kHeaderExtensionSize));
    while (reader.Remaining() > 0) {
        ByteWriter(stored).Append(reader.Take(kStoredParagraphSize));
        ByteWriter(extension).Append(reader.Take(kParagraphExtensionSize));
    }
    // This is the order in which ReadParagraphs expects the records; the first failure stops the
    // writing.
    return WriteBody(drawing, QOR_RECORD_TEXT_BLOCK, stored) &&
           std::ranges::all_of(streams,
                               [&](const Bytes& stream) { return WriteBody(drawing, QOR_RECORD_TEXT_RUNS, stream); }) &&
           WriteBody(drawing, QOR_RECORD_TEXT_EXTENSION, extension);
}

} // namespace

QorMemory TXTREADBLOCK(QorDrawing drawing, unsigned flags, ListContext context) {
    return Guarded([&] {
        auto block = ReadParagraphs(drawing);
        if (!block) return HGLOBAL();
        // The caller's flags replace those stored in the drawing.
        block->memoryFlags = WORD(flags | GMEM_ZEROINIT);
        if (!block->symbols.empty()) GETRECORD(drawing, QOR_RECORD_SYMBOL);
        // A symbol without a record keeps the handle 0 and its place in the table, so the indexes
        // in the runs stay right. The number of symbols comes from the first stream's table, not
        // from the count record.
        for (SymbolHandle& symbol : block->symbols)
            if (NextRecordType(drawing) == QOR_RECORD_SYMBOL) symbol = LOADSYM(drawing, context);

        const HGLOBAL handle = StoreTextBlock({}, *block);
        // Without a stored block nothing would refer to the loaded symbols any more, so they are
        // freed here.
        if (!handle)
            for (const SymbolHandle symbol : block->symbols) FREESYM(symbol, context);
        return handle;
    });
}

QorBool TXTWRITEBLOCK(QorDrawing drawing, QorMemory handle) {
    return Guarded([&] {
        auto block = LoadTextBlock(handle);
        if (!block) return false;
        // Changes the loaded block, which this function does not store back. It must come before
        // the paragraphs are written, so that the table's count and the indexes agree with the
        // symbols saved below.
        DropMissingSymbols(*block);
        if (!WriteParagraphs(drawing, *block)) return false;
        // A block without symbols has no count record either.
        if (block->symbols.empty()) return true;
        Bytes count;
        ByteWriter(count).U16(int(block->symbols.size()));
        return WriteBody(drawing, QOR_RECORD_EMBEDDED_COUNT, count) &&
               std::ranges::all_of(block->symbols, [&](SymbolHandle symbol) { return SAVESYM(symbol, drawing); });
    });
}
