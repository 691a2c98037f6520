// Metafile contexts, which the metafile driver records for.
#include "qor/qorlib/metafiles.h"
#include "gfxlib/kernel/draw/escapes.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/printer.h"
#include "platform/modules/metafile_driver.h"
#include "platform/system/memory.h"
#include "qor/qorlib/contexts.h"
#include "qor/qorlib/files.h"

using namespace platform;

using namespace gfx;

namespace {

// Creates contexts on the metafile driver and closes them again into memory handles. The creating
// calls meet in CreateRecorder, which loads the driver, packs the kind, the target device and the
// options into the private bytes of a DEVMODE, and opens the context with it. Closing asks the
// driver for the finished handle through an escape while the context still exists, then deletes
// the context. The deleting calls at the end work on such handles alone and need no context.
constexpr WORD kOptionAlwaysOn = 0x0800, kOptionAlwaysOff = 0x0010;

HDC CreateRecorder(MetafileKind kind, const char* driver, const char* device, const char* port, const char* fileName,
                   unsigned options2, unsigned options1) {
    if (!LOADUTILITY(LibraryModule(), kMetafileDriverName, nullptr, "QOR LIBRARIES", 0, true)) return {};
    return Guarded([&] {
        // A null or empty driver name becomes "display", while device and port are replaced only
        // when null. In options1 one bit is forced on and another off, so 0x0011 is passed on as
        // 0x0801.
        MetafileDriverSetup setup{kind,
                                  driver && *driver ? driver : "display",
                                  device ? device : "",
                                  port ? port : "",
                                  WORD((options1 | kOptionAlwaysOn) & ~kOptionAlwaysOff),
                                  WORD(options2)};
        DEVMODE mode{.dmDriverData = Bytes(MetafileDriverSetup::kSize)};
        // The encoder works on the DEVMODE's private bytes, so they need their full size before it
        // and their contents before CREATEDC.
        RecordEncoder encoder(mode.dmDriverData);
        MapSetup(encoder, setup);
        const HDC dc = CREATEDC(kMetafileDriverName, kMetafileDriverName, fileName, &mode);
        SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_CHECK_DEVICE);
        return dc;
    });
}

} // namespace

QorDC CREATEMETAFILE(const char* fileName) {
    return CREATECOMPATIBLEMETAFILE(nullptr, nullptr, nullptr, fileName, 0, 0);
}
QOR_ALIAS(CREATEMETAFILE_, CREATEMETAFILE);

QorDC CREATECOMPATIBLEMETAFILE(const char* driver, const char* device, const char* port, const char* fileName,
                               unsigned options2, unsigned options1) {
    return CreateRecorder(MetafileKind::Metafile, driver, device, port, fileName, options2, options1);
}

QorDC CREATEMETAPICT(const char* driver, const char* device, const char* port, unsigned options2, unsigned options1) {
    return CreateRecorder(MetafileKind::Picture, driver, device, port, nullptr, options2, options1);
}

QorDC CREATEWINDOWSMETAFILE(const char* driver, const char* device, const char* port, const char* fileName,
                            unsigned options2, unsigned options1) {
    // Without a file name the result is a null context, and the driver is not even loaded.
    return fileName ? CreateRecorder(MetafileKind::File, driver, device, port, fileName, options2, options1) : HDC();
}

QorMemory CLOSEMETAFILE(QorDC dc) {
    return Guarded([&] {
        std::array<BYTE, sizeof(WORD)> handle{};
        // Must precede DELETEDC, as the escape needs the live context. The driver answers with a
        // 16-bit handle; if the escape gives 0 or less, the context is deleted all the same and
        // the caller gets a null handle.
        const bool finished = SendEscape(dc, kFinishMetafile, {}, handle) > 0;
        DELETEDC(dc);
        return finished ? HGLOBAL(ByteReader(handle).U16()) : HGLOBAL();
    });
}
QOR_ALIAS(CLOSEMETAFILE_, CLOSEMETAFILE);

QorBool DELETEMETAFILE(QorMetafile metafile) {
    return DeleteMetaFile(metafile);
}
QOR_ALIAS(DELETEMETAFILE_, DELETEMETAFILE);

QorBool DELETEMETAFILEPICT(QorMemory picture) {
    const ByteView bytes = GlobalBytes(picture);
    if (bytes.size() < sizeof(QorMetafilePict)) return false;
    // The metafile's handle lies inside the block, so it is read and deleted before the block is
    // freed. The result tells only of the block.
    DeleteMetaFile(HMETAFILE(LoadLittleEndian<WORD>(bytes, offsetof(QorMetafilePict, metafile))));
    return GlobalFree(picture);
}

QorBool DELETEWINDOWSMETAFILE(QorMemory block) {
    return GlobalFree(block);
}
