// Records assembled by hand from a format's table of fields, so that a reader and a writer are held to the table and
// not only to each other. A fixture reads as the table does:
//
//     const auto line = test::RecordBytes(170, {
//         {40, test::Words(100, 200)},   // start point
//         {44, test::Words(300, 400)},   // end point
//         {63, test::I16(5)},            // id of the object at the start
//         {20, test::Chars("Line", 14)}, // name, zero-filled
//     });
//     EXPECT_TRUE(test::SameBytes(WriteLine(ReadLine(line)), line));
//
// Everything is little-endian. Only the standard library and GoogleTest are used, so every test target can take it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

namespace test {

using StoredBytes = std::vector<std::uint8_t>;

namespace detail {
inline StoredBytes LittleEndian(std::uint64_t value, std::size_t width) {
    StoredBytes bytes(width);
    for (std::size_t i = 0; i < width; ++i) bytes[i] = std::uint8_t(value >> (8 * i));
    return bytes;
}
} // namespace detail

/// Integers at their stored width. A value that the width cannot hold is a mistake in the fixture and fails the test.
inline StoredBytes Unsigned(std::uint64_t value, std::size_t width) {
    EXPECT_TRUE(width >= 8 || value >> (8 * width) == 0) << value << " does not fit in " << width << " bytes";
    return detail::LittleEndian(value, width);
}
inline StoredBytes Signed(std::int64_t value, std::size_t width) {
    const std::int64_t limit = std::int64_t(1) << (8 * width - 1);
    EXPECT_TRUE(width >= 8 || (value >= -limit && value < limit)) << value << " does not fit in " << width << " bytes";
    return detail::LittleEndian(std::uint64_t(value), width);
}
inline StoredBytes U8(std::uint64_t value) {
    return Unsigned(value, 1);
}
inline StoredBytes U16(std::uint64_t value) {
    return Unsigned(value, 2);
}
inline StoredBytes U32(std::uint64_t value) {
    return Unsigned(value, 4);
}
inline StoredBytes I8(std::int64_t value) {
    return Signed(value, 1);
}
inline StoredBytes I16(std::int64_t value) {
    return Signed(value, 2);
}
inline StoredBytes I32(std::int64_t value) {
    return Signed(value, 4);
}

/// Signed words in sequence: a point is Words(x, y), a rectangle Words(left, top, right, bottom).
inline StoredBytes Words(std::initializer_list<std::int64_t> values) {
    StoredBytes bytes;
    for (const std::int64_t value : values) {
        const StoredBytes word = I16(value);
        bytes.insert(bytes.end(), word.begin(), word.end());
    }
    return bytes;
}
template <class... Ints> StoredBytes Words(Ints... values) {
    return Words({std::int64_t(values)...});
}

/// Text in a field of `size` bytes, zero-filled; it must leave room for its terminator. Without a size, the text and
/// one terminating zero.
inline StoredBytes Chars(std::string_view text, std::size_t size = 0) {
    if (size == 0) size = text.size() + 1;
    EXPECT_LT(text.size(), size) << '"' << text << "\" does not fit in a field of " << size << " bytes";
    StoredBytes bytes(size);
    std::copy_n(text.begin(), std::min(text.size(), size), bytes.begin());
    return bytes;
}

/// Bytes as they stand, for tags, signatures and reserved bytes that are not zero.
inline StoredBytes Raw(std::initializer_list<std::uint8_t> bytes) {
    return StoredBytes(bytes);
}

struct Field {
    std::size_t offset;
    StoredBytes bytes;
};

/// A record of `size` zero bytes with each field laid at its offset. A field that runs past the end or overlaps
/// another is a mistake in the fixture and fails the test.
inline StoredBytes RecordBytes(std::size_t size, std::initializer_list<Field> fields) {
    StoredBytes record(size);
    std::vector<bool> taken(size);
    for (const Field& field : fields) {
        if (field.offset > size || size - field.offset < field.bytes.size()) {
            ADD_FAILURE() << "the field at " << field.offset << " runs past the end of a record of " << size;
            continue;
        }
        for (std::size_t i = 0; i < field.bytes.size(); ++i) {
            EXPECT_FALSE(taken[field.offset + i]) << "two fields share byte " << field.offset + i;
            taken[field.offset + i] = true;
            record[field.offset + i] = field.bytes[i];
        }
    }
    return record;
}

/// Pieces in order: a frame and its body, or the records of a file.
inline StoredBytes Joined(std::initializer_list<StoredBytes> pieces) {
    StoredBytes bytes;
    for (const StoredBytes& piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

/// A tagged record as the program's own files frame it: the tag byte, the length of the data as a word, the data.
inline StoredBytes Tagged(std::uint8_t tag, const StoredBytes& data) {
    return Joined({U8(tag), U16(data.size()), data});
}

/// Passes when both hold the same bytes; otherwise names the sizes and the first offset at which they differ.
inline testing::AssertionResult SameBytes(std::span<const std::uint8_t> actual,
                                          std::span<const std::uint8_t> expected) {
    const auto [a, e] = std::ranges::mismatch(actual, expected);
    if (a == actual.end() && e == expected.end()) return testing::AssertionSuccess();
    std::ostringstream out;
    out << actual.size() << " bytes where " << expected.size() << " were expected";
    const std::size_t at = std::size_t(a - actual.begin());
    if (a != actual.end() && e != expected.end())
        out << "; first difference at offset " << at << " (0x" << std::hex << at << "): 0x" << int(*a) << " where 0x"
            << int(*e) << " was expected";
    else
        out << "; equal up to offset " << at;
    return testing::AssertionFailure() << out.str();
}

} // namespace test
