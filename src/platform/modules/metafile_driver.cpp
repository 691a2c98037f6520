// The metafile driver, which makes itself known as the layer loads.
#include "platform/modules/metafile_driver.h"

#include "platform/graphics/driver.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/printer.h"
#include "platform/system/files.h"
#include "platform/system/memory.h"
#include "platform/system/modules.h"

namespace platform {
namespace {

// Gives a recording context the capabilities of a reference device and, at the finishing escape,
// turns the recording into a metafile in global memory. Open reads the kind and the reference
// device from the driver data, and takes the port as the path of a file, which may be empty.
// Escape then writes the file if there is a path, wraps the block in a picture if the kind asks
// for one, and returns the handle through the output bytes.
class MetafileDriver final : public DeviceDriver {
public:
    MetafileDriver(MetafileKind kind, HDC reference, std::string_view path) : m_kind(kind), m_path(path) {
        // Copied now, because Open closes the reference context when it returns.
        for (int index = 0; index <= COLORRES; ++index) m_caps.push_back(GetDeviceCaps(reference, index));
        // A client takes a display for the one that it knows, and asks it nothing.
        if (m_caps[TECHNOLOGY] == DT_RASDISPLAY) m_caps[TECHNOLOGY] = DT_METAFILE;
    }

    // The cast makes a negative index huge, so it answers 0 like one past the end.
    int Capability(int index) const override { return std::size_t(index) < m_caps.size() ? m_caps[index] : 0; }
    bool Records() const override { return true; }
    bool Supports(int escape) const override { return escape == kFinishMetafile; }

    int Escape(HDC dc, int, ByteView, std::span<BYTE> output) override {
        const Bytes recorded = RecordedMetaFile(dc);
        if (output.size() < sizeof(WORD) || recorded.empty()) return SP_ERROR;
        // The file comes before the allocation, so a failed write leaves no block to free.
        if (!m_path.empty() && ReplaceFileContents(m_path, recorded) != FileError::None) return SP_ERROR;
        HGLOBAL block = GlobalAlloc(recorded);
        if (block && m_kind == MetafileKind::Picture) block = PictureOf(block);
        StoreLittleEndian(output, 0, block.value);
        return block ? 1 : SP_ERROR;
    }

private:
    HGLOBAL PictureOf(HGLOBAL metafile) const {
        Bytes picture;
        // MM_TEXT counts in pixels, and so do the two extents taken from the reference device.
        ByteWriter(picture).I16(MM_TEXT).I16(m_caps[HORZRES]).I16(m_caps[VERTRES]).U16(metafile.value);
        const HGLOBAL block = GlobalAlloc(picture);
        // The picture carries the metafile's handle onwards. If there is no picture, nobody else
        // holds the handle, so it is freed here.
        if (!block) GlobalFree(metafile);
        return block;
    }

    MetafileKind m_kind;
    std::string m_path;
    std::vector<int> m_caps;
};

std::unique_ptr<DeviceDriver> Open(std::string_view, std::string_view port, const DEVMODE* mode) {
    // The size must match exactly before the decoder reads the setup's fields.
    if (!mode || mode->dmDriverData.size() != MetafileDriverSetup::kSize) return nullptr;
    MetafileDriverSetup setup;
    RecordDecoder decoder(mode->dmDriverData);
    MapSetup(decoder, setup);
    const OwnedDC reference(CreateIC(setup.driver, setup.device, setup.port));
    if (!reference || setup.kind > MetafileKind::File) return nullptr;
    return std::make_unique<MetafileDriver>(setup.kind, reference, port);
}

[[maybe_unused]] const HMODULE gModule = [] {
    RegisterDeviceDriver(kMetafileDriverName, Open);
    return RegisterModule(kMetafileDriverName);
}();

} // namespace
} // namespace platform
