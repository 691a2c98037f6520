// The driver that records a metafile while it answers questions like a reference device.
//
// Open it with CreateDC: the port is the file to write, if any, and dmDriverData holds the setup record.
#pragma once

#include "platform/base/bytes.h"

namespace platform {

inline constexpr char kMetafileDriverName[] = "QORWMF.DRV";
/// The escape that writes the file and gives the 16-bit handle of a new memory block.
inline constexpr int kFinishMetafile = 0x7777;

enum class MetafileKind : BYTE {
    Metafile, ///< The block is a metafile.
    Picture,  ///< The block has four words: mapping mode, width, height and the handle of a metafile.
    File,     ///< The block holds the bytes of the file.
};

struct MetafileDriverSetup {
    static constexpr WORD kSize = 401;

    MetafileKind kind = MetafileKind::Metafile;
    // The reference device.
    std::string driver{};
    std::string device{};
    std::string port{};
    // This driver has no options.
    WORD options1 = 0;
    WORD options2 = 0;
};

template <class Codec> void MapSetup(Codec& at, MetafileDriverSetup& setup) {
    constexpr std::size_t kNameSize = 128;
    WORD size = MetafileDriverSetup::kSize, version = 1;
    at(0, size);
    at(2, version);
    at(4, version);
    at(6, setup.kind);
    at.Text(7, kNameSize, setup.driver);
    at.Text(135, kNameSize, setup.device);
    at.Text(263, kNameSize, setup.port);
    at(395, setup.options1);
    at(397, setup.options2);
}

} // namespace platform
