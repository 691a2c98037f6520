// Text blocks in memory: one block for the paragraphs, one for each run stream, and one for the table of symbols.
#include "gfxlib/textctl/store/text_block.h"

#include "gfxlib/textctl/store/block_codec.h"
#include "platform/base/bytes.h"
#include "platform/base/scope_exit.h"
#include "platform/system/memory.h"

using namespace platform;

namespace gfx {
namespace {

// Four bytes for the symbol's handle and two for its number of uses, as EncodeSymbolTable writes
// them.
constexpr std::size_t kTableEntrySize = 6;

// A memory block may be larger than was asked for, so the recorded size sets the end. If the block
// is smaller, the view comes out short, which LoadTextBlock detects by comparing sizes.
ByteView StreamBytes(StoredRef stream) {
    const ByteView bytes = GlobalBytes(HGLOBAL(stream.handle));
    return bytes.first(std::min<std::size_t>(stream.size, bytes.size()));
}

/// The memory blocks that a text block owns.
std::vector<HGLOBAL> PartsOf(HGLOBAL handle) {
    const auto outline = DecodeOutline(GlobalBytes(handle));
    if (!outline) return {};
    // The reference to the symbol table is kept in the first paragraph's stream, not in the
    // outline, so that stream has to be readable to find it. The outline's own handle is not among
    // the parts.
    std::vector parts{HGLOBAL(SymbolTableOf(StreamBytes(outline->streams.front())).handle)};
    for (const StoredRef stream : outline->streams) parts.emplace_back(stream.handle);
    return parts;
}

Bytes EncodeSymbolTable(const TextBlock& block) {
    std::vector<int> uses(block.symbols.size());
    // The counts are made afresh from the runs at each store. A symbol without uses keeps its
    // entry with a count of 0, because runs refer to symbols by position. An index outside the
    // table makes at() throw.
    for (const TextParagraph& paragraph : block.paragraphs)
        for (const TextRun& run : paragraph.runs)
            if (const auto* symbol = run.As<EmbeddedSymbol>()) ++uses.at(symbol->index);
    Bytes table;
    for (std::size_t i = 0; i < uses.size(); ++i) ByteWriter(table).U32(block.symbols[i]).U16(uses[i]);
    return table;
}

} // namespace

ParagraphFormat ParagraphFormat::With(unsigned fields, const ParagraphFormat& other) const {
    // Picks the source for each field separately. The values below must stay in the order in which
    // ParagraphFormat declares them.
    const auto from = [&](unsigned field) -> const ParagraphFormat& { return fields & field ? other : *this; };
    return {from(TXT_LEFT_INDENT).leftIndent, from(TXT_RIGHT_EDGE).rightEdge, from(TXT_FIRST_INDENT).firstIndent,
            from(TXT_SPACE_BEFORE).spaceBefore, from(TXT_SPACE_AFTER).spaceAfter};
}

FontSpec FontWith(FontSpec font, unsigned fields, const FontSpec& other) {
    if (fields & TXT_RESET_FONT_WIDTHS) font.width = 0;
    if (fields & TXT_FONT_FACE) font.face = other.face;
    if (fields & TXT_FONT_STYLE) font.style = other.style;
    // Runs last and rebuilds the record, so it keeps the face and style set above and overrides a
    // width reset: with both fields given, the width is other.width and not 0.
    if (fields & TXT_FONT_SIZE) font = {font.face, font.style, other.width, other.height};
    return font;
}

ParagraphFormat FormatOf(const TextBlockStyle& style) {
    return {style.leftIndent, style.rightEdge, style.firstIndent, style.spaceBefore, style.spaceAfter};
}

std::optional<TextBlock> LoadTextBlock(HGLOBAL handle) {
    auto outline = DecodeOutline(GlobalBytes(handle));
    if (!outline) return std::nullopt;
    TextBlock& block = outline->block;
    const StoredRef table = SymbolTableOf(StreamBytes(outline->streams.front()));
    // Reads just the handle of each entry, so entry 2 is read at byte 12. The use counts are
    // skipped, since storing works them out again.
    for (std::size_t i = 0; i < table.size; ++i)
        block.symbols.push_back(LoadLittleEndian<DWORD>(GlobalBytes(HGLOBAL(table.handle)), i * kTableEntrySize));
    for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
        const ByteView stream = StreamBytes(outline->streams[i]);
        auto runs = DecodeRuns(stream, table.size);
        // One stream that is cut short or does not decode rejects the whole block.
        if (!runs || stream.size() != outline->streams[i].size) return std::nullopt;
        block.paragraphs[i].runs = std::move(*runs);
    }
    // `block` refers into the outline, so without the move the paragraphs and symbols would be
    // copied.
    return std::move(block);
}

HGLOBAL StoreTextBlock(HGLOBAL handle, const TextBlock& block) {
    if (block.paragraphs.size() > kMaxParagraphs) return {};
    std::vector<HGLOBAL> unwanted; // The new parts, until they have taken the place of the old.
    // Runs at each way out. Before the swap near the end it frees the new parts, and after it the
    // old ones.
    const ScopeExit cleanUp([&] { std::ranges::for_each(unwanted, GlobalFree); });
    bool ok = true;
    const auto newPart = [&](const Bytes& bytes) {
        unwanted.emplace_back(NewBlock(bytes, block.memoryFlags));
        // A null handle is a failure only if there were bytes to hold. Failures are gathered here
        // and tested once, after the last stream.
        ok = ok && (unwanted.back() || bytes.empty());
        return unwanted.back().value;
    };

    StoredRef table;
    if (!block.symbols.empty()) table = {newPart(EncodeSymbolTable(block)), WORD(block.symbols.size())};
    std::vector<StoredRef> streams;
    for (const TextParagraph& paragraph : block.paragraphs) {
        // The exchange gives the table's reference to the first stream and an empty one to the
        // rest, which is where loading and PartsOf look for it. The table must therefore be
        // allocated before the first stream is encoded.
        const Bytes stream = EncodeRuns(paragraph.runs, std::exchange(table, {}));
        if (stream.size() > kMaxRunBytes) return {};
        streams.push_back({newPart(stream), WORD(stream.size())});
    }
    if (!ok) return {};

    const Bytes outline = EncodeOutline(block, streams);
    // The old handles must be collected now, as the outline that names them is about to be
    // overwritten.
    std::vector<HGLOBAL> oldParts = PartsOf(handle);
    handle = handle ? GlobalReAlloc(handle, outline.size(), GHND) : GlobalAlloc(block.memoryFlags, outline.size());
    // A failed GlobalReAlloc leaves the old memory as it was, so the block still stands with its
    // old parts and only the new ones are freed.
    if (!handle) return {};
    std::ranges::copy(outline, GlobalBytes(handle).begin());
    // From here the outline names the new parts, so the old ones become what the clean-up frees.
    unwanted = std::move(oldParts);
    return handle;
}

bool FreeTextBlockMemory(HGLOBAL handle) {
    // The parts go first, because their handles can be read only while the outline exists.
    std::ranges::for_each(PartsOf(handle), GlobalFree);
    return GlobalFree(handle);
}

} // namespace gfx

using namespace gfx;

QorMemory TXTCOPYBLOCK(QorMemory block, unsigned flags, ListContext context) {
    return Guarded([&] {
        auto copy = LoadTextBlock(block);
        if (!copy) return HGLOBAL();
        copy->memoryFlags = WORD(flags | GMEM_ZEROINIT);
        bool copied = true;
        for (SymbolHandle& symbol : copy->symbols) {
            if (symbol == 0) continue;
            // After a failed copy the remaining entries are set to 0, so that no handle of the
            // original is left in the list that is freed below. If the second of three fails, the
            // list is {copy, 0, 0}.
            symbol = copied ? COPYSYM(context, symbol) : 0;
            copied = symbol != 0;
        }
        const HGLOBAL handle = copied ? StoreTextBlock({}, *copy) : HGLOBAL();
        if (!handle)
            for (const SymbolHandle symbol : copy->symbols) FREESYM(symbol, context);
        return handle;
    });
}

QorBool TXTFREEBLOCK(QorMemory block, ListContext context) {
    return Guarded([&] {
        const auto contents = LoadTextBlock(block);
        // Memory that does not decode as a text block is still freed, as plain memory.
        if (!contents) return GlobalFree(block);
        // FreeTextBlockMemory leaves the symbols alone, so they are released here from the decoded
        // list.
        for (const SymbolHandle symbol : contents->symbols) FREESYM(symbol, context);
        return FreeTextBlockMemory(block);
    });
}
