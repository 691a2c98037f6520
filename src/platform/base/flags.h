// A set of named bits that keeps its stored value, unnamed bits included.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace platform {

/// `Flags<ViewFlag> flags{ViewFlag::A, ViewFlag::B}`. The enumerators are the bit masks.
template <class Flag> class Flags {
public:
    using Bits = std::underlying_type_t<Flag>;

    constexpr Flags() = default;
    constexpr Flags(Flag flag) : m_bits(Bits(flag)) {}
    constexpr Flags(std::initializer_list<Flag> flags) {
        for (const Flag flag : flags) m_bits |= Bits(flag);
    }
    static constexpr Flags FromBits(Bits bits) { return Flag(bits); }
    constexpr Bits ToBits() const { return m_bits; }

    /// Whether any of `flags` is set.
    constexpr bool Has(Flags flags) const { return (m_bits & flags.m_bits) != 0; }
    constexpr bool HasAll(Flags flags) const { return (m_bits & flags.m_bits) == flags.m_bits; }
    constexpr bool Any() const { return m_bits != 0; }

    constexpr void Set(Flags flags, bool on = true) { m_bits = on ? m_bits | flags.m_bits : m_bits & ~flags.m_bits; }
    constexpr void Clear(Flags flags) { Set(flags, false); }

    friend constexpr Flags operator|(Flags a, Flags b) { return FromBits(a.m_bits | b.m_bits); }
    friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(a.m_bits & b.m_bits); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Bits m_bits = 0;
};

} // namespace platform
