// The versions of a list context, and holding a symbol while it is being built.
#pragma once

#include "gfxlib/symbols/store/slot.h"

#include <optional>
#include <utility>

namespace gfx {

struct Conversion {
    int source = kSymbolVersion;
    int target = kSymbolVersion;
};

/// Nothing for a handle that names no context.
std::optional<Conversion> ConversionOf(ListContext context);

/// COPYSYM, of a slot that need not be a living one.
SymbolHandle CopySlot(ListContext context, const SymbolSlot& source);

/// A new slot of zeros, which is freed with all that it has come to own unless it is released.
class NewSymbol {
public:
    explicit NewSymbol(ListContext context) : m_context(context), m_symbol(ALLOCSYM(context)) {}
    NewSymbol(const NewSymbol&) = delete;
    NewSymbol& operator=(const NewSymbol&) = delete;
    ~NewSymbol() { FREESYM(m_symbol, m_context); }

    explicit operator bool() const { return m_symbol != 0; }
    SymbolSlot& Slot() const { return *FindSlot(m_symbol); }
    [[nodiscard]] SymbolHandle Release() { return std::exchange(m_symbol, 0); }

private:
    ListContext m_context;
    SymbolHandle m_symbol;
};

} // namespace gfx
