// A drawing that lives in one byte vector, through the caller's file procedures, so that a test sees every byte.
#pragma once

#include "qor/qorlib/drawings.h"
#include "support/record_bytes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test {

/// The one file behind kMemoryProcs.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    int failingWrites = 0;
    int shortWrites = 0; /* After the failing ones: these write nothing. */
    int opened = 0;
};
inline MemoryFile gFile;

inline constexpr DrawingIoProcs kMemoryProcs{
    [](const char*, QorOpenedFile*, unsigned flags) {
        if (flags & QOR_OF_CREATE) gFile.bytes.clear();
        gFile.at = 0;
        return ++gFile.opened;
    },
    [](int) { return --gFile.opened; },
    [](int, void* buffer, unsigned count) {
        const std::size_t at = std::min(gFile.at, gFile.bytes.size());
        count = unsigned(std::min<std::size_t>(count, gFile.bytes.size() - at));
        std::copy_n(gFile.bytes.begin() + std::ptrdiff_t(at), count, static_cast<std::uint8_t*>(buffer));
        gFile.at += count;
        return int(count);
    },
    [](int, const void* buffer, unsigned count) {
        if (gFile.failingWrites > 0 && gFile.failingWrites--) return -1;
        if (gFile.shortWrites > 0 && gFile.shortWrites--) return 0;
        gFile.bytes.resize(std::max(gFile.bytes.size(), gFile.at + count));
        std::copy_n(static_cast<const std::uint8_t*>(buffer), count, &gFile.bytes[gFile.at]);
        gFile.at += count;
        return int(count);
    },
    [](int, int32_t offset, int origin) {
        return int32_t(gFile.at = std::size_t(offset + (origin == 0 ? 0 : int32_t(gFile.bytes.size()))));
    },
    [](int) { return int32_t(gFile.at); }};

inline QorDrawing OpenMemoryDrawing(unsigned flags, int fileVersion = 2, int symbolVersion = 0) {
    const QorDrawing drawing = OPENDRAWINGINDIRECT("memory", flags, fileVersion, &kMemoryProcs);
    SETSYMBOLVERSION(drawing, symbolVersion);
    return drawing;
}

/// A body as file version 2 stores it: each run of three or more equal bytes, and each run of 0xFF, as 0xFF, the
/// length (at most 255) and the byte; every other byte as itself.
inline StoredBytes Packed(const StoredBytes& body) {
    StoredBytes packed;
    for (std::size_t at = 0; at < body.size();) {
        std::size_t run = 1;
        while (at + run < body.size() && run < 255 && body[at + run] == body[at]) ++run;
        if (run >= 3 || body[at] == 0xFF) {
            packed.insert(packed.end(), {0xFF, std::uint8_t(run), body[at]});
        } else {
            packed.insert(packed.end(), body.begin() + std::ptrdiff_t(at), body.begin() + std::ptrdiff_t(at + run));
        }
        at += run;
    }
    return packed;
}

/// A record as a drawing of `fileVersion` frames it: the length byte (255 and a longer length for a body of more
/// than 254 bytes), the type, and the body, packed in version 2 unless the type lies in 96 to 160.
inline StoredBytes Framed(std::uint8_t type, const StoredBytes& body, int fileVersion = 2) {
    StoredBytes frame;
    if (body.size() <= 254) {
        frame.push_back(std::uint8_t(body.size()));
    } else {
        frame = Joined({U8(255), U16(body.size())});
        if (fileVersion == 1) frame.insert(frame.end(), {0x88, 0x00});
    }
    frame.push_back(type);
    const bool packs = fileVersion == 2 && (type < 96 || type > 160);
    return Joined({frame, packs ? Packed(body) : body});
}

/// A whole drawing: the header record, the records given, and the end record.
inline StoredBytes DrawingOf(std::initializer_list<StoredBytes> records, int fileVersion = 2) {
    StoredBytes file = Framed(QOR_RECORD_HEADER, U8(fileVersion), fileVersion);
    for (const StoredBytes& record : records) file.insert(file.end(), record.begin(), record.end());
    const StoredBytes end = Framed(QOR_RECORD_END, {}, fileVersion);
    file.insert(file.end(), end.begin(), end.end());
    return file;
}

} // namespace test
