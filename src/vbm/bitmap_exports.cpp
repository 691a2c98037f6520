// The exports that make and describe bitmaps and reach their colours, pixels and bytes.
#include "platform/system/modules.h"
#include "platform/system/resources.h"
#include "strings/vbm.h"
#include "vbm/device.h"
#include "vbm/virtual_bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

using namespace platform;

using namespace qor;

using namespace vbm;

namespace {

// Offers bitmaps to callers through flat functions that take a handle. A function that works on an
// existing bitmap looks its handle up on each call, so what lasts between calls is the bitmap
// itself, with its band lock counts, and the count of users. Transfers of bytes share one path:
// LineRange turns lines into an offset and a length, ByteRange cuts these to what the bitmap
// holds, and ReadOut or WriteIn copies and reports the bytes moved. VBMFLIP works in place, either
// mirroring each line plane by plane or exchanging whole lines.
constexpr unsigned kMajorVersion = 3, kMinorVersion = 1;
// Answers VBM_COLORS for a bitmap that has no colour table.
constexpr DWORD kDirectColor = 0xFFFF;

int gUsers = 0;

// Refuses a range that runs past the table instead of shortening it: of 16 colours, first 10 with
// count 6 passes and count 7 fails. Bitmaps without a table fail for any range.
bool HasColors(const VirtualBitmap* bitmap, std::size_t first, std::size_t count, const void* colors) {
    return bitmap && colors && !bitmap->rgbColorTable.empty() && first + count <= bitmap->rgbColorTable.size();
}

/// As much of the range as the bitmap has.
std::span<BYTE> ByteRange(HVBM handle, std::size_t offset, std::size_t count) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    // An offset at or past the end gives an empty range, which also keeps the subtraction below
    // from wrapping. With 100 bytes, offset 90 and count 20 give the last 10.
    if (!bitmap || offset >= bitmap->bytes.size()) return {};
    return std::span(bitmap->bytes).subspan(offset, std::min(count, bitmap->bytes.size() - offset));
}

std::span<BYTE> LineRange(HVBM handle, std::size_t firstLine, std::size_t lines, std::size_t bufferSize) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || firstLine >= std::size_t(bitmap->Height()) || bufferSize < lines * bitmap->LineBytes()) return {};
    lines = std::min(lines, bitmap->Height() - firstLine);
    return ByteRange(handle, firstLine * bitmap->LineBytes(), lines * bitmap->LineBytes());
}

unsigned ReadOut(ByteView range, void* buffer) {
    if (!buffer || range.empty()) return 0;
    // The buffer may overlap the bitmap's own bytes, as a pointer from VBMLOCKSCANLINE can, so the
    // copy has to bear overlap.
    std::memmove(buffer, range.data(), range.size());
    return unsigned(range.size());
}

unsigned WriteIn(std::span<BYTE> range, const void* buffer) {
    // ReadOut with the roles exchanged: the caller's buffer is the source, and it is read only as
    // far as the clamped range is long.
    return buffer ? ReadOut({static_cast<const BYTE*>(buffer), range.size()}, range.data()) : 0;
}

/// Each byte with its pixels of `bits` in the other order: 0x1E of 4-bit pixels becomes 0xE1.
constexpr std::array<BYTE, 256> PixelsReversed(int bits) {
    // The pixel at bit `at` moves to bit 8 - bits - at, while the bits within it keep their order.
    // With pixels of 2 bits, 0x1B holds 0, 1, 2, 3 and becomes 0xE4, which holds 3, 2, 1, 0.
    std::array<BYTE, 256> reversed{};
    for (int value = 0; value < 256; ++value)
        for (int at = 0; at < 8; at += bits)
            reversed[value] |= BYTE((value >> at & ((1 << bits) - 1)) << (8 - bits - at));
    return reversed;
}

/// For pixels of 1, 2 and 4 bits.
constexpr std::array<std::array<BYTE, 256>, 3> kPixelsReversed{PixelsReversed(1), PixelsReversed(2), PixelsReversed(4)};

/// Exchanges pixel j and pixel width - 1 - j of one plane a line at a time rather than a pixel at a time, which would
/// take seconds for a bitmap of millions of pixels. The bits after the last pixel stay.
void MirrorPlane(std::span<BYTE> plane, int width, int bits) {
    if (bits % 8 == 0) {
        // Reversing all the bytes also turns the bytes inside each pixel, so a second pass turns
        // these back: 123 456 becomes 654 321 and then 456 123. Padding behind the last pixel is
        // outside the span and stays.
        const std::size_t size = bits / 8;
        const std::span<BYTE> pixels = plane.first(std::size_t(width) * size);
        std::reverse(pixels.data(), pixels.data() + pixels.size());
        if (size > 1)
            for (auto pixel = pixels.begin(); pixel != pixels.end(); pixel += std::ptrdiff_t(size))
                std::reverse(pixel, pixel + std::ptrdiff_t(size));
        return;
    }
    // Smaller pixels lie first in their byte. Reversed bytes of reversed pixels lead with the bits that followed the
    // last pixel, so the line moves up over them and they are put back.
    const std::span<BYTE> pixels = plane.first((std::size_t(width) * bits + 7) / 8);
    // The unused low bits of the last byte: 10 pixels of 1 bit take 2 bytes and leave 6 spare.
    const int spare = int(pixels.size()) * 8 - width * bits;
    const BYTE after = BYTE(pixels.back() & ((1 << spare) - 1));
    std::reverse(pixels.data(), pixels.data() + pixels.size());
    // The trailing zeros of 1, 2 and 4 are 0, 1 and 2, the places of their tables.
    const std::array<BYTE, 256>& reversed = kPixelsReversed[std::countr_zero(unsigned(bits))];
    for (BYTE& byte : pixels) byte = reversed[byte];
    if (spare == 0) return;
    // Three 4-bit pixels A, B, C and a spare x lie as AB Cx. The reversals above make xC BA, and
    // moving up by 4 bits gives CB Ax. The loop must ascend, since each byte takes its low bits
    // from a following byte that has not moved yet.
    for (std::size_t at = 0; at + 1 < pixels.size(); ++at)
        pixels[at] = BYTE(pixels[at] << spare | pixels[at + 1] >> (8 - spare));
    pixels.back() = BYTE(pixels.back() << spare | after);
}

void MirrorLine(const VirtualBitmap& bitmap, std::span<BYTE> line) {
    // The planes of a line lie one behind the other, each vbmWidthBytes long. Each is mirrored on
    // its own, so that no pixel data crosses into another plane.
    const std::size_t planeBytes = bitmap.def.vbmWidthBytes;
    for (std::size_t plane = 0; plane < bitmap.def.vbmPlanes; ++plane)
        MirrorPlane(line.subspan(plane * planeBytes, planeBytes), bitmap.Width(), bitmap.def.vbmBitsPixel);
}

template <class Function> ModuleExport Export(const char* name, Function* function) {
    // The cast drops the signature, so whoever looks the function up must cast it back to its
    // exact type before calling.
    return {name, 0, reinterpret_cast<FARPROC>(function)};
}

/// Plug-ins that are not linked to the library find what they need to make a bitmap here.
const HMODULE gModule = RegisterModule(
    "qorvbm", {Export("VBMCREATE", VBMCREATE), Export("VBMSETBANDBYTES", VBMSETBANDBYTES),
               Export("VBMSETCOLORTABLE", VBMSETCOLORTABLE), Export("VBMSETDIMENSION", VBMSETDIMENSION)});

} // namespace

QorBool VBMINIT(unsigned major, unsigned minor) {
    // The major version must match and the minor may be older: 3.0 and 3.1 are accepted, 3.2 and
    // 2.1 are not. Only accepted callers are counted.
    const bool accepted = major == kMajorVersion && minor <= kMinorVersion;
    gUsers += accepted;
    return accepted;
}

void VBMEXIT(unsigned, unsigned) {
    // Stops at zero, so a surplus call cannot offset a later VBMINIT.
    gUsers = std::max(gUsers - 1, 0);
}

uint32_t QORVBM_GETVERSIONSTRING(char* buffer, int size) {
    Guarded([&] { CopyOut(LoadString(gModule, Str::Version), buffer, size); });
    // The number is answered whether or not the text could be copied: major in the high word,
    // minor in the low one, here 0x00030001.
    return MAKELONG(kMinorVersion, kMajorVersion);
}
QOR_ALIAS(GETVERSIONSTRING, QORVBM_GETVERSIONSTRING);

int QORVBM_WEP(int) {
    return 1;
}
QOR_ALIAS(WEP, QORVBM_WEP);

HVBM VBMCREATE(int width, int height, uint8_t planes, uint8_t bitsPixel, uint16_t memFlags) {
    return Guarded([&] { return AddBitmap(VirtualBitmap::Create(width, height, planes, bitsPixel, memFlags)); });
}

HVBM VBMCREATEINDIRECT(const VbmDefinition* def) {
    return def ? VBMCREATE(def->vbmWidth, def->vbmHeight, def->vbmPlanes, def->vbmBitsPixel, def->vbmMemFlags) : 0;
}

HVBM VBMCOPY(HVBM source, uint16_t memFlags) {
    const VirtualBitmap* from = FindBitmap(source);
    if (!from) return 0;
    const HVBM copy = VBMCREATE(from->Width(), from->Height(), from->def.vbmPlanes, from->def.vbmBitsPixel, memFlags);
    // Finding the new handle doubles as the test that creation worked. `from` was looked up before
    // the copy was added, so this relies on bitmaps staying where they are when another joins
    // them.
    if (VirtualBitmap* to = FindBitmap(copy)) {
        CopyColorTable(*to, from->rgbColorTable);
        std::ranges::copy(from->bytes, to->bytes.begin());
    }
    return copy;
}

QorBool VBMDELETE(HVBM bitmap) {
    // Must come before the removal, while the handle still names a bitmap.
    VBMENDTRACE(bitmap);
    return RemoveBitmap(bitmap);
}

QorBool VBMGETDEFINITION(HVBM handle, VbmDefinition* definition) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || !definition) return false;
    *definition = bitmap->def;
    return true;
}

uint32_t VBMGETBITMAPCAPS(HVBM handle, unsigned capability) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap) return 0;
    switch (capability) {
    case VBM_MEMFLAGS: return bitmap->def.vbmMemFlags;
    case VBM_WIDTH: return bitmap->Width();
    case VBM_HEIGHT: return bitmap->Height();
    case VBM_PLANES: return bitmap->def.vbmPlanes;
    case VBM_BITSPIXEL: return bitmap->def.vbmBitsPixel;
    case VBM_TOTALBYTES: return bitmap->def.vbmTotalBytes;
    case VBM_FORMATFLAGS: return WORD(bitmap->formatClass);
    case VBM_FORMATKEY: return bitmap->Key();
    case VBM_COLORS: return bitmap->rgbColorTable.empty() ? kDirectColor : bitmap->rgbColorTable.size();
    case VBM_BANDS: return bitmap->bandLocks.size();
    case VBM_BANDBYTES: return bitmap->nLinesPerBand * bitmap->LineBytes();
    case VBM_LINESPERBAND: return bitmap->nLinesPerBand;
    // Bytes of one plane of a line, whereas VBM_LINEBYTES covers all its planes.
    case VBM_WIDTHBYTES: return bitmap->def.vbmWidthBytes;
    case VBM_LINEBYTES: return bitmap->LineBytes();
    default: return 0;
    }
}

uint32_t VBMGETBITMAPATTR(HVBM, unsigned) {
    return 0;
}

uint32_t VBMSETBITMAPATTR(HVBM, unsigned, uint32_t) {
    return 0;
}

uint32_t VBMGETDIMENSION(HVBM handle) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    return bitmap ? bitmap->dwPhysicalSize : 0;
}

uint32_t VBMSETDIMENSION(HVBM handle, uint32_t value) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    // Answers the previous size, so 0 may mean an unknown handle or a size of 0 until now.
    return bitmap ? std::exchange(bitmap->dwPhysicalSize, value) : 0;
}

int VBMGETCOLORTABLE(HVBM handle, unsigned first, unsigned count, QorColor* colors) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    if (!HasColors(bitmap, first, count, colors)) return 0;
    std::copy_n(bitmap->rgbColorTable.begin() + first, count, colors);
    return int(count);
}

int VBMSETCOLORTABLE(HVBM handle, unsigned first, unsigned count, const QorColor* colors) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    if (!HasColors(bitmap, first, count, colors)) return 0;
    bitmap->StoreColors(first, {colors, count});
    return int(count);
}

QorBool VBMDUPCOLORTABLE(HVBM target, HVBM source, QorDC device) {
    VirtualBitmap* to = FindBitmap(target);
    const VirtualBitmap* from = FindBitmap(source);
    // A source of 0 asks for the device's colours; any other source that is not found is a
    // failure.
    if (!to || (source && !from)) return false;
    // The conditional yields a copy of the source's table, because its other branch is a
    // temporary. Target and source may therefore be the same bitmap.
    return Guarded([&] { return CopyColorTable(*to, from ? from->rgbColorTable : DeviceColors(device)); });
}

QorColor VBMGETNEARESTCOLOR(HVBM handle, QorColor color) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    return bitmap ? bitmap->NearestColor(color) : color;
}

QorColor VBMGETPIXEL(HVBM handle, int x, int y) {
    const VirtualBitmap* bitmap = FindBitmap(handle);
    return bitmap && bitmap->IsVbmPointInside(x, y) ? bitmap->RawToColor(bitmap->ReadRaw(bitmap->Line(y), x))
                                                    : VBM_NO_COLOR;
}

QorColor VBMSETPIXEL(HVBM handle, int x, int y, QorColor color) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || !bitmap->IsVbmPointInside(x, y)) return VBM_NO_COLOR;
    // The colour is first brought to one the bitmap can hold; the caller gets that one back, not
    // the one it passed.
    const COLORREF nearest = bitmap->NearestColor(color);
    bitmap->WriteRaw(bitmap->Line(y), x, bitmap->ColorToRaw(nearest));
    return nearest;
}

void* VBMLOCKSCANLINE(HVBM handle, int y) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || !bitmap->IsVbmPointInside(0, y)) return nullptr;
    ++bitmap->bandLocks[y / bitmap->nLinesPerBand];
    return bitmap->Line(y).data();
}

int VBMUNLOCKSCANLINE(HVBM handle, int y) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap || !bitmap->IsVbmPointInside(0, y)) return -1;
    int& locks = bitmap->bandLocks[y / bitmap->nLinesPerBand];
    // Answers 1 while other locks on the band remain and 0 once it is free; a band without locks
    // stays at 0. Unknown handles and lines outside the bitmap have answered -1 above.
    return locks > 0 && --locks > 0;
}

unsigned VBMGETBANDBYTES(HVBM bitmap, unsigned firstLine, unsigned lines, void* buffer, unsigned size) {
    return ReadOut(LineRange(bitmap, firstLine, lines, size), buffer);
}

unsigned VBMSETBANDBYTES(HVBM bitmap, unsigned firstLine, unsigned lines, const void* buffer, unsigned size) {
    return WriteIn(LineRange(bitmap, firstLine, lines, size), buffer);
}

unsigned VBMGETBYTES(HVBM bitmap, uint32_t offset, void* buffer, unsigned count) {
    return ReadOut(ByteRange(bitmap, offset, count), buffer);
}

unsigned VBMSETBYTES(HVBM bitmap, uint32_t offset, const void* buffer, unsigned count) {
    return WriteIn(ByteRange(bitmap, offset, count), buffer);
}

int VBMSTOSBBANDBYTES(HVBM handle, uint8_t value) {
    // Fills every plane and any padding with the same byte; the answer is 0 with or without a
    // bitmap.
    if (VirtualBitmap* bitmap = FindBitmap(handle)) std::ranges::fill(bitmap->bytes, value);
    return 0;
}

QorBool VBMFLIP(HVBM handle, QorBool mirror) {
    VirtualBitmap* bitmap = FindBitmap(handle);
    if (!bitmap) return false;
    const int height = bitmap->Height();
    if (mirror) {
        for (int y = 0; y < height; ++y) MirrorLine(*bitmap, bitmap->Line(y));
        return true;
    }
    // Whole lines are copied through one of their own rather than exchanged byte by byte.
    Bytes kept(bitmap->LineBytes());
    // Half the height, rounded down, leaves a middle line alone: of 5 lines, 0 and 4 change
    // places, then 1 and 3. Going on to the full height would undo the exchange.
    for (int y = 0; y < height / 2; ++y) {
        const std::span<BYTE> top = bitmap->Line(y), bottom = bitmap->Line(height - 1 - y);
        std::ranges::copy(top, kept.begin());
        std::ranges::copy(bottom, top.begin());
        std::ranges::copy(kept, bottom.begin());
    }
    return true;
}
