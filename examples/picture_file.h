// Saves what an example has drawn.
#pragma once

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "platform/system/files.h"
#include "qor/qorlib.h"

#include <cstdio>

inline bool SaveAsBmp(platform::HBITMAP bitmap, const char* path) {
    using namespace platform;
    constexpr DWORD kFileHeaderSize = 14, kInfoHeaderSize = 40;
    const Bytes dib = GetDIBits(bitmap, 24);
    Bytes file{'B', 'M'};
    ByteWriter(file).U32(kFileHeaderSize + dib.size()).U32(0).U32(kFileHeaderSize + kInfoHeaderSize).Append(dib);
    return !dib.empty() && ReplaceFileContents(path, file) == FileError::None;
}

/// Draws a sheet of the given size on a bitmap of its own, and saves that.
template <typename Draw> bool DrawOnBitmap(platform::SIZE size, const char* path, Draw draw) {
    using namespace platform;
    const OwnedBitmap bitmap(CreateBitmap(size.cx, size.cy, 1, 32));
    const HDC dc = CREATECOMPATIBLEDC({});
    SelectObject(dc, bitmap);
    const bool drawn = draw(dc);
    return DELETEDC(dc) && drawn && SaveAsBmp(bitmap, path);
}

/// The whole of a sheet's main: signs on to the library, draws the sheet into FILE.bmp and signs off.
template <typename Draw> int DrawSheetMain(int argc, char** argv, Draw draw) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.bmp\n", argv[0]);
        return 2;
    }
    if (!INITLIBRARY(4, 2)) return 1;
    const bool saved = draw(argv[1]);
    EXITLIBRARY(0, 0);
    return saved ? 0 : 1;
}
