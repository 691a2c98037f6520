// Saves what an example has drawn.
#pragma once

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/system/files.h"

inline bool SaveAsBmp(platform::HBITMAP bitmap, const char* path) {
    using namespace platform;
    constexpr DWORD kFileHeaderSize = 14, kInfoHeaderSize = 40;
    const Bytes dib = GetDIBits(bitmap, 24);
    Bytes file{'B', 'M'};
    ByteWriter(file).U32(kFileHeaderSize + dib.size()).U32(0).U32(kFileHeaderSize + kInfoHeaderSize).Append(dib);
    return !dib.empty() && ReplaceFileContents(path, file) == FileError::None;
}
