// Draws and measures the drawing in an embedded object's native data, which is read as if it were a file.
#include "platform/base/bytes.h"
#include "platform/system/memory.h"
#include "platform/system/profile.h"
#include "qor/qorlib/files.h"
#include "rendlib/draw_art.h"
#include "rendlib/mapping.h"

using namespace platform;

using namespace qor;

using namespace rend;

namespace {

// Draws or measures a drawing held in a global memory block by handing the drawing loader file
// procedures that read from that block. LoadNative puts the handle in gFile for the length of a
// load, and the loader calls back through kMemoryProcs. Each open, read or seek parses the entry's
// header afresh and works on the one shared position, so two loads cannot interleave. An outside
// caller gets the same procedures from INIT_MEMORY_IO, which has to run before they are used.
constexpr int kHundredthsPerCentimetre = 1000, kHundredthsPerInch = 2540;

struct MemoryFile {
    HGLOBAL native;
    // Counts from the start of the drawing's data, not of the block. Its 64 bits keep the sums in
    // MEM_FILE_SEEK from overflowing.
    std::int64_t position = 0;
};

/// That of the load in progress.
MemoryFile gFile;

/// The data of the first entry. Nothing when that ends the block or runs past it.
std::optional<ByteView> DrawingBytes() {
    // The header takes 1 + 4 + 2 + 2 = 9 bytes, then come both option blocks, then the data. With
    // options of 3 and 5 bytes the data starts at byte 17.
    ByteReader entry(GlobalBytes(gFile.native));
    const BYTE tag = entry.U8();
    const DWORD length = entry.U32();
    const WORD firstOptions = entry.U16(), secondOptions = entry.U16();
    entry.Take(firstOptions + secondOptions);
    const ByteView data = entry.Take(length);
    return tag != 0 && entry.Ok() ? std::optional(data) : std::nullopt;
}

constexpr DrawingIoProcs kMemoryProcs{MEM_FILE_OPEN,  MEM_FILE_CLOSE, MEM_FILE_READ,
                                      MEM_FILE_WRITE, MEM_FILE_SEEK,  MEM_FILE_TELL};

/// A memory file that a caller has set up is left as it was.
std::unique_ptr<ArtImage> LoadNative(HGLOBAL native) {
    const ScopedValue file(gFile, MemoryFile{native});
    return LOAD_KVR_ART_MEMORY(kMemoryProcs);
}

/// The default printer, which the settings name as "device,driver,port"; without one, a context like `dc`.
HDC CreateReferenceDC(HDC dc) {
    const std::string printer = GetProfileString("windows", "device", "");
    // Without any comma `first` is npos, `first + 1` wraps to 0 and the second search fails too,
    // so testing `second` covers both cases.
    const std::size_t first = printer.find(','), second = printer.find(',', first + 1);
    if (second == std::string::npos) return CREATECOMPATIBLEDC(dc);
    // The setting names the device first, but CREATEIC wants the driver first.
    return CREATEIC(printer.substr(first + 1, second - first - 1).c_str(), printer.substr(0, first).c_str(),
                    printer.substr(second + 1).c_str(), nullptr);
}

bool RenderNative(HDC dc, HGLOBAL native, QorRect& rect) {
    DrawInfo info(CreateReferenceDC(dc));
    const auto image = info.referenceDC ? LoadNative(native) : nullptr;
    if (!image) return false;
    RECT target = Widen(rect);
    LPtoDP(dc, target);
    rect = Narrow(target);

    // Symbols and bounds must move by the same amount, since the mapping is worked out from the
    // bounds. Bounds that start at (120, 80) shift by (-120, -80).
    const POINT toOrigin = -image->bounds.TopLeft();
    OFFSETLIST(&image->symbols, toOrigin.x, toOrigin.y);
    image->bounds = Moved(image->bounds, toOrigin);
    SET_KVR_MAPPING(info.mapping, *image, target, dc, KVR_MAP_WHOLE, 0, 0);
    info.options.background = false;
    DRAW_KVR_ART(*image, info, nullptr, dc, target);
    return true;
}

SIZE SizeInHundredths(const ArtImage& image) {
    // For a metric image `unitsPerInch` is used as units per centimetre. At 1440 units per inch, a
    // width of 2880 gives 2880 * 2540 / 1440 = 5080 hundredths of a millimetre.
    const int perUnit = image.metric ? kHundredthsPerCentimetre : kHundredthsPerInch;
    const int width = image.bounds.Width() * perUnit / image.unitsPerInch;
    const int height = image.bounds.Height() * perUnit / image.unitsPerInch;
    const int longer = std::max(width, height);
    if (longer <= INT16_MAX) return {width, height};
    // Both sides shrink by one factor, so the proportions hold: 65536 by 32768 becomes 32767 by
    // 16383. The product needs the 64 bits.
    const auto reduced = [longer](std::int64_t side) { return int(side / 4 * INT16_MAX / (longer / 4)); };
    return {reduced(width), reduced(height)};
}

} // namespace

int KVROLERENDER(QorDC dc, unsigned, QorMemory native, QorRect* rect, unsigned, unsigned) {
    if (!rect) return 0;
    // A context that reports no physical width counts as a success, with nothing drawn and `rect`
    // unchanged.
    if (GETDEVICECAPS(dc, HORZSIZE) <= 0) return 1;
    return Guarded([&] { return RenderNative(dc, native, *rect); }) ? 1 : 0;
}

QorBool KVROLEQUERYBOUNDS(QorMemory native, QorRect* bounds) {
    const auto image = Guarded([&] { return bounds ? LoadNative(native) : nullptr; });
    if (!image) return false;
    // The height goes out negative because y grows upwards in the metric mapping modes.
    const SIZE size = SizeInHundredths(*image);
    *bounds = Narrow(RECT{0, 0, size.cx, -size.cy});
    return true;
}

void INIT_MEMORY_IO(DrawingIoProcs* procs, QorMemory native) {
    gFile = MemoryFile{native};
    if (procs) *procs = kMemoryProcs;
}

int MEM_FILE_OPEN(const char*, QorOpenedFile* opened, unsigned) {
    if (opened) opened->fixedDisk = true;
    gFile.position = 0;
    return DrawingBytes() ? int(gFile.native.value) : QOR_FILE_ERROR;
}

int MEM_FILE_CLOSE(int) {
    return 0;
}

int MEM_FILE_READ(int, void* buffer, unsigned count) {
    const auto data = DrawingBytes();
    if (!data || !buffer) return QOR_FILE_ERROR;
    // The position is capped first, because a subspan that starts beyond the data is undefined.
    // With 10 bytes and the position at 8, a request for 5 returns 2, and the next returns 0.
    const ByteView rest = data->subspan(std::min<std::size_t>(gFile.position, data->size()));
    const ByteView read = rest.first(std::min<std::size_t>(count, rest.size()));
    std::ranges::copy(read, static_cast<BYTE*>(buffer));
    gFile.position += std::ssize(read);
    return int(read.size());
}

int MEM_FILE_WRITE(int, const void*, unsigned) {
    return QOR_FILE_ERROR;
}

int32_t MEM_FILE_SEEK(int, int32_t offset, int origin) {
    const auto data = DrawingBytes();
    if (!data) return QOR_FILE_ERROR;
    const std::int64_t size = std::ssize(*data), byOrigin[] = {offset, gFile.position + offset, size - offset};
    // The cast turns a negative origin into a huge number, so one comparison guards the array
    // index. A position equal to the size is allowed; a refused seek moves nothing.
    if (std::size_t(origin) >= std::size(byOrigin) || byOrigin[origin] < 0 || byOrigin[origin] > size)
        return QOR_FILE_ERROR;
    return int32_t(gFile.position = byOrigin[origin]);
}

int32_t MEM_FILE_TELL(int) {
    return int32_t(gFile.position);
}
