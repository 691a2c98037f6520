// The bytes of a text block, which are the same in memory and in a drawing.
#pragma once

#include "gfxlib/textctl/store/text_block.h"

namespace gfx {

using platform::ByteView, platform::Bytes, platform::WORD;

/// A drawing has the stored part of the header and of each paragraph in one record, and their extensions in another.
inline constexpr std::size_t kStoredHeaderSize = 14, kHeaderExtensionSize = 4;
inline constexpr std::size_t kStoredParagraphSize = 31, kParagraphExtensionSize = 8;
inline constexpr std::size_t kHeaderSize = kStoredHeaderSize + kHeaderExtensionSize;
inline constexpr std::size_t kParagraphSize = kStoredParagraphSize + kParagraphExtensionSize;

constexpr std::size_t ParagraphOffset(std::size_t index) {
    return kHeaderSize + index * kParagraphSize;
}

/// A memory block, and how many bytes or entries it holds.
struct StoredRef {
    WORD handle = 0;
    WORD size = 0;
};

/// The header and the paragraph entries, without runs and symbols.
struct BlockOutline {
    TextBlock block;
    std::vector<StoredRef> streams;
};

std::size_t ParagraphCountOf(ByteView header);
/// Nothing unless the bytes hold as many paragraphs as they claim, and at least one.
std::optional<BlockOutline> DecodeOutline(ByteView bytes);
Bytes EncodeOutline(const TextBlock& block, std::span<const StoredRef> streams);

/// The table that a stream begins with; all zero when there is none.
StoredRef SymbolTableOf(ByteView stream);
/// Without the table's run. Nothing when a run is cut short, or names a symbol beyond `symbolCount`.
std::optional<std::vector<TextRun>> DecodeRuns(ByteView stream, std::size_t symbolCount);
/// The table's run is written when it has entries.
Bytes EncodeRuns(std::span<const TextRun> runs, StoredRef table = {});

} // namespace gfx
