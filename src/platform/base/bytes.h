// Little-endian bytes: a codec for fixed records, where one offset table serves reading and writing, and a checked
// reader and a writer for data that comes in sequence.
//
//     template <class Codec> void MapLine(Codec& at, Line& line) {
//         at(40, line.ptStart);          // POINT, SIZE and RECT are signed words
//         at(63, line.idStart);          // int is a signed word, clamped when stored
//         at.U8(163, line.nPoints);      // any other stored width is spelled out
//         at.Text(20, 14, line.szName);
//     }
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace platform {

/// The integer at `offset`; 0 when it does not lie wholly inside `bytes`.
template <class Integer> constexpr Integer LoadLittleEndian(ByteView bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Integer)) return 0;
    // On a little-endian machine the bytes are the integer, which is then one load instead of one for each byte.
    if constexpr (std::endian::native == std::endian::little && std::is_integral_v<Integer> &&
                  !std::is_same_v<Integer, bool>) {
        if (!std::is_constant_evaluated()) {
            Integer value;
            std::memcpy(&value, bytes.data() + offset, sizeof value);
            return value;
        }
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Integer); ++i) value |= std::uint64_t(bytes[offset + i]) << (8 * i);
    return Integer(value);
}

/// Stores nothing when the integer does not fit at `offset`.
template <class Integer> constexpr void StoreLittleEndian(std::span<BYTE> bytes, std::size_t offset, Integer value) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Integer)) return;
    for (std::size_t i = 0; i < sizeof(Integer); ++i) bytes[offset + i] = BYTE(std::uint64_t(value) >> (8 * i));
}

/// The bytes of a string of either encoding, without a terminator.
template <class String> ByteView BytesOf(const String& text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

/// The text before the first zero byte, or all of it.
template <class String = std::string> String TextOf(ByteView bytes) {
    return String(bytes.begin(), std::ranges::find(bytes, BYTE(0)));
}

/// What RecordDecoder and RecordEncoder have in common: how each kind of field is laid out.
template <class Codec> class RecordFields {
public:
    /// BYTE, WORD, DWORD, int8_t, int16_t, enumerations and Flags are stored at their own width.
    template <class T> void operator()(std::size_t offset, T& value) {
        static_assert(!std::is_same_v<T, bool>, "say how wide the flag is: U8 or U16");
        if constexpr (std::is_enum_v<T>)
            Map<std::underlying_type_t<T>>(offset, value);
        else
            Map<T>(offset, value);
    }
    template <class Flag> void operator()(std::size_t offset, Flags<Flag>& flags) {
        auto bits = flags.ToBits();
        (*this)(offset, bits);
        flags = Flags<Flag>::FromBits(bits);
    }
    template <std::size_t N> void operator()(std::size_t offset, std::array<BYTE, N>& bytes) {
        for (BYTE& byte : bytes) (*this)(offset++, byte);
    }
    void operator()(std::size_t offset, int& value) { I16(offset, value); }
    void operator()(std::size_t offset, POINT& point) { Words(offset, point.x, point.y); }
    void operator()(std::size_t offset, SIZE& size) { Words(offset, size.cx, size.cy); }
    void operator()(std::size_t offset, RECT& rect) { Words(offset, rect.left, rect.top, rect.right, rect.bottom); }

    template <class T> void U8(std::size_t offset, T& value) { Map<std::uint8_t>(offset, value); }
    template <class T> void U16(std::size_t offset, T& value) { Map<std::uint16_t>(offset, value); }
    template <class T> void I16(std::size_t offset, T& value) { Map<std::int16_t>(offset, value); }
    template <class T> void U32(std::size_t offset, T& value) { Map<std::uint32_t>(offset, value); }

private:
    template <class Stored, class T> void Map(std::size_t offset, T& value) {
        static_cast<Codec*>(this)->template Integer<Stored>(offset, value);
    }
    template <class... Ints> void Words(std::size_t offset, Ints&... values) {
        ((I16(offset, values), offset += 2), ...);
    }
};

/// Fills fields from a record. What lies beyond its end reads as zero.
class RecordDecoder : public RecordFields<RecordDecoder> {
public:
    static constexpr bool kReading = true;

    explicit RecordDecoder(ByteView record) : m_record(record) {}

    template <class Stored, class T> void Integer(std::size_t offset, T& value) {
        value = static_cast<T>(LoadLittleEndian<Stored>(m_record, offset));
    }
    /// A zero-terminated text in a field of `size` bytes; the last byte always counts as the terminator.
    template <class String> void Text(std::size_t offset, std::size_t size, String& text) {
        const ByteView rest = m_record.subspan(std::min(offset, m_record.size()));
        text = TextOf<String>(rest.first(std::min(size - 1, rest.size())));
    }

private:
    ByteView m_record;
};

/// Writes fields into a record, leaving all other bytes as they are.
class RecordEncoder : public RecordFields<RecordEncoder> {
public:
    static constexpr bool kReading = false;

    explicit RecordEncoder(std::span<BYTE> record) : m_record(record) {}

    /// An int that a signed field cannot hold is clamped.
    template <class Stored, class T> void Integer(std::size_t offset, const T& value) {
        using Limits = std::numeric_limits<Stored>;
        if constexpr (std::is_same_v<T, int> && std::is_signed_v<Stored>)
            StoreLittleEndian(m_record, offset, Stored(std::clamp<int>(value, Limits::min(), Limits::max())));
        else
            StoreLittleEndian(m_record, offset, static_cast<Stored>(value));
    }
    /// Cuts the text to `size` - 1 bytes and fills the field with zeros.
    template <class String> void Text(std::size_t offset, std::size_t size, const String& text) {
        const std::size_t length = std::min(text.size(), size - 1);
        for (std::size_t i = 0; i < size; ++i) StoreLittleEndian(m_record, offset + i, BYTE(i < length ? text[i] : 0));
    }

private:
    std::span<BYTE> m_record;
};

/// Reads values in sequence. Past the end everything reads as zero and Ok() turns false for good.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_rest(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Remaining() const { return m_rest.size(); }

    /// The next `count` bytes; none when there are fewer.
    ByteView Take(std::size_t count) {
        m_ok = m_ok && count <= m_rest.size();
        if (!m_ok) return m_rest = {};
        const ByteView taken = m_rest.first(count);
        m_rest = m_rest.subspan(count);
        return taken;
    }
    BYTE U8() { return Next<BYTE>(); }
    WORD U16() { return Next<WORD>(); }
    int I16() { return Next<std::int16_t>(); }
    DWORD U32() { return Next<DWORD>(); }
    int I32() { return Next<std::int32_t>(); }
    POINT Point() { return {I16(), I16()}; }
    RECT Rect() { return {I16(), I16(), I16(), I16()}; }

private:
    template <class Integer> Integer Next() { return LoadLittleEndian<Integer>(Take(sizeof(Integer)), 0); }

    ByteView m_rest;
    bool m_ok = true;
};

/// Appends values to a block of bytes.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& bytes) : m_bytes(bytes) {}

    ByteWriter& Append(ByteView bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteWriter& U8(int value) { return Put(BYTE(value)); }
    ByteWriter& U16(int value) { return Put(WORD(value)); }
    ByteWriter& I16(int value) { return Put(WORD(Clamp16(value))); }
    ByteWriter& U32(DWORD value) { return Put(value); }
    ByteWriter& I32(int value) { return Put(DWORD(value)); }
    ByteWriter& Point(POINT point) { return I16(point.x).I16(point.y); }
    ByteWriter& Rect(const RECT& rect) { return Point(rect.TopLeft()).Point(rect.BottomRight()); }

private:
    template <class Integer> ByteWriter& Put(Integer value) {
        std::array<BYTE, sizeof(Integer)> bytes{};
        StoreLittleEndian(std::span<BYTE>(bytes), 0, value);
        return Append(bytes);
    }

    Bytes& m_bytes;
};

} // namespace platform
