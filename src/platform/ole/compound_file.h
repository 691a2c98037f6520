// The compound-file form of a storage. A module of its own reads and writes it, loaded when a storage first needs one,
// so that a program that never meets a compound file loads none of the libraries that handle them.
#pragma once

#include "platform/base/types.h"
#include "platform/ole/unknown.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct CompoundFile {
    CLSID id{};
    std::vector<std::pair<std::string, Bytes>> streams; ///< In the file's order. Storages within it are passed over.
};

/// The module's entry, which the module exports under `kCompoundFileEntry`.
struct CompoundFileProcs {
    /// Nothing when the bytes are not a sound compound file.
    std::optional<CompoundFile> (*read)(ByteView bytes);
    std::optional<Bytes> (*write)(const CompoundFile& file);
};

/// The module lies in the same folder as this library.
inline constexpr char kCompoundFileModule[] = "libqorcompound.so";
inline constexpr char kCompoundFileEntry[] = "QorCompoundFileProcs";

} // namespace platform
