// Drawings assembled by hand from the record tables, and the slots and blocks that a caller reaches.
#pragma once

#include "memory_drawing.h"
#include "qor/qorvm.h"
#include "symbol_fixture.h"

#include <cstring>

namespace test {

using platform::TextOf;

/// A slot as a caller reaches it: the block in the handle's high word, the offset in its low word.
inline SymbolSlot SlotOf(SymbolHandle symbol) {
    SymbolSlot slot{};
    const QorMemory block{uint16_t(symbol >> 16)};
    if (const auto* bytes = static_cast<const std::uint8_t*>(VmLockRead(block))) {
        std::memcpy(&slot, bytes + (symbol & 0xFFFF), sizeof slot);
        VmUnlock(block);
    }
    return slot;
}

template <class T = std::uint8_t> std::vector<T> BlockOf(uint16_t handle, std::size_t count) {
    const QorMemory block{handle};
    const auto* bytes = static_cast<const T*>(VmLockRead(block));
    if (!bytes) return {};
    std::vector<T> values(bytes, bytes + count);
    VmUnlock(block);
    return values;
}

inline std::string TextOf(uint16_t handle, std::size_t length) {
    const auto bytes = BlockOf(handle, length);
    return {bytes.begin(), bytes.end()};
}

/// Characters without a terminator.
inline StoredBytes Letters(std::string_view text) {
    return {text.begin(), text.end()};
}

/// The 83 bytes of a slot: the type at 0 and the given fields; 55 bytes for symbol version 1.
inline StoredBytes Slot(std::uint8_t type, std::initializer_list<Field> fields, std::size_t size = 83) {
    StoredBytes slot = RecordBytes(size, fields);
    slot[0] = type;
    return slot;
}

/// Each test reads a drawing of bytes laid out by hand.
class DrawingRecords : public SymbolFixture {
protected:
    /// Reads the first symbol of `file`, then saves it alone into a drawing of the same versions, which must give
    /// `file` again.
    SymbolHandle LoadedAndSavedAlike(const StoredBytes& file, int fileVersion = 2, int symbolVersion = 0) {
        gFile.bytes = file;
        QorDrawing drawing = OpenMemoryDrawing(QOR_OF_READ, fileVersion, symbolVersion);
        const SymbolHandle symbol = Keep(LOADSYM(drawing, context));
        EXPECT_NE(symbol, 0u);
        EXPECT_EQ(GETRECORD(drawing, 0), unsigned(QOR_RECORD_END)) << "a record was left unread";
        CLOSEDRAWING(drawing);
        if (!symbol) return 0;
        drawing = OpenMemoryDrawing(QOR_OF_CREATE, fileVersion, symbolVersion);
        EXPECT_TRUE(SAVESYM(symbol, drawing));
        EXPECT_EQ(CLOSEDRAWING(drawing), 1);
        EXPECT_TRUE(SameBytes(gFile.bytes, file));
        return symbol;
    }
};

} // namespace test
