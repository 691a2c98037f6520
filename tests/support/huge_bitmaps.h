// Bitmaps whose headers claim far more pixels than their bytes hold: a few bytes of runs, or a header cut short.
#pragma once

#include "platform/base/bytes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace test {

/// A DIB whose one colour, red, is index 0. `runs` are its bits.
inline platform::Bytes DibOfRuns(int width, int height, int bits, platform::DWORD compression,
                                 const platform::Bytes& runs) {
    platform::Bytes dib;
    platform::ByteWriter(dib).U32(40).I32(width).I32(height).U16(1).U16(bits).U32(compression);
    platform::ByteWriter(dib).U32(platform::DWORD(runs.size())).U32(0).U32(0).U32(bits <= 8 ? 1 : 0).U32(0);
    if (bits <= 8) platform::ByteWriter(dib).U32(0x00FF0000);
    platform::ByteWriter(dib).Append(runs);
    return dib;
}

/// 11585 x 11585 pixels of 8 bits, 512 MB to draw, in runs of six bytes that set two pixels and end the bitmap.
inline platform::Bytes HugeRunLengthDib() {
    return DibOfRuns(11585, 11585, 8, 1, {0, 0, 2, 5, 0, 1});
}

/// 4096 x 4096 pixels of 8 bits in the same runs: as many as a bitmap from outside may have, 16 MB to hold.
inline platform::Bytes RunLengthDibAtTheCap() {
    return DibOfRuns(4096, 4096, 8, 1, {0, 0, 2, 5, 0, 1});
}

/// 4097 x 4097 pixels of 1 bit stored plain, all red: a sound DIB of 2 MB that holds each of its pixels, a line and a
/// column more than a bitmap from outside may have.
inline platform::Bytes StoredDibBeyondTheCap() {
    constexpr int kSide = 4097, kRowBytes = (kSide + 31) / 32 * 4;
    return DibOfRuns(kSide, kSide, 1, 0, platform::Bytes(std::size_t(kRowBytes) * kSide, 0));
}

/// The DIBs in runs above, and ones of 32767 x 32767 pixels at each depth: in runs where a depth has them, and plain
/// with the bits of a line or two.
inline std::vector<platform::Bytes> HugeDibs() {
    constexpr int kSide = 32767;
    std::vector<platform::Bytes> dibs{RunLengthDibAtTheCap(), HugeRunLengthDib(),
                                      DibOfRuns(kSide, kSide, 8, 1, {255, 1, 0, 0, 255, 2, 0, 1}),
                                      DibOfRuns(kSide, kSide, 4, 2, {255, 0x12, 0, 1})};
    for (const int bits : {1, 4, 8, 16, 24, 32})
        dibs.push_back(DibOfRuns(kSide, kSide, bits, bits == 32 ? 3 : 0, platform::Bytes(std::size_t(bits) * 8, 0x5A)));
    return dibs;
}

/// A metafile assembled record by record, as its tables give the records; `Finish` ends it and puts the header first.
class MetafileRecords {
public:
    MetafileRecords& Add(platform::WORD function, std::initializer_list<platform::WORD> parameters,
                         platform::ByteView tail = {}) {
        return Add(function, std::span(parameters.begin(), parameters.size()), tail);
    }
    MetafileRecords& Add(platform::WORD function, std::span<const platform::WORD> parameters,
                         platform::ByteView tail = {}) {
        using platform::ByteWriter, platform::DWORD;
        const DWORD words = DWORD(3 + parameters.size() + (tail.size() + 1) / 2);
        m_largest = std::max(m_largest, words);
        ByteWriter(m_records).U32(words).U16(function);
        for (const platform::WORD parameter : parameters) ByteWriter(m_records).U16(parameter);
        ByteWriter(m_records).Append(tail);
        if (tail.size() % 2) ByteWriter(m_records).U8(0);
        return *this;
    }

    /// How many objects the header says the records make at the most at once; none by default.
    MetafileRecords& Objects(platform::WORD count) {
        m_objects = count;
        return *this;
    }

    platform::Bytes Finish() {
        using platform::DWORD;
        Add(0, {});
        platform::Bytes metafile;
        platform::ByteWriter(metafile)
            .U16(1)
            .U16(9)
            .U16(0x300)
            .U32(DWORD(9 + m_records.size() / 2))
            .U16(m_objects)
            .U32(m_largest)
            .U16(0);
        platform::ByteWriter(metafile).Append(m_records);
        return metafile;
    }

private:
    platform::Bytes m_records;
    platform::DWORD m_largest = 0;
    platform::WORD m_objects = 0;
};

/// A metafile that stretches the DIB onto 100 x 100 units and then draws the rectangle (10, 10, 50, 30).
inline platform::Bytes MetafileWithDib(platform::ByteView dib) {
    using platform::DWORD, platform::WORD;
    constexpr WORD kDibStretchBlt = 0x0B41, kRectangle = 0x041B;
    const WORD height = WORD(platform::LoadLittleEndian<DWORD>(dib, 8)),
               width = WORD(platform::LoadLittleEndian<DWORD>(dib, 4));
    return MetafileRecords()
        .Add(kDibStretchBlt, {0x0020, 0x00CC, height, width, 0, 0, 100, 100, 0, 0}, dib)
        .Add(kRectangle, {30, 50, 10, 10})
        .Finish();
}

} // namespace test
