// Bitmaps, device-independent bitmaps (DIBs) and block transfers.
//
// A bitmap is monochrome or true colour. Sizes and coordinates are always logical pixels; on a scaled display, colour
// artwork and bitmaps compatible with a window hold finer pixels inside, which transfers preserve.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/types.h"
#include "platform/system/files.h"
#include "platform/system/resources.h"

namespace platform {

struct BITMAP {
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    int bmPlanes = 1;
    int bmBitsPixel = 1;
};

/// Bits are rows from the top, each padded to 16 bits. At 1 bit the leftmost pixel is the highest bit and 1 is white;
/// at 24 and 32 bits a pixel is blue, green, red (and 0). Other depths are refused. Without bits the bitmap is black.
[[nodiscard]] HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, ByteView bits = {});
[[nodiscard]] HBITMAP CreateBitmapIndirect(const BITMAP& shape, ByteView bits = {});
/// For a memory context, like the bitmap that it holds: monochrome at first.
[[nodiscard]] HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
[[nodiscard]] HBITMAP CopyBitmap(HBITMAP bitmap);
/// A new bitmap in which each colour becomes one of four greys: light grey stays, a colour bright in green, or in red
/// and blue together, becomes white, one with some green or a bright red or blue dark grey, and the rest black.
/// Transparency is kept; a monochrome bitmap is copied as it is.
[[nodiscard]] HBITMAP MakeGrayedBitmap(HBITMAP bitmap);
/// A new bitmap from the module's artwork (null: the program's). PBM files are monochrome; SVG and PNG may have
/// transparent parts, which SRCCOPY and DrawBitmap let the target show through, and which otherwise read light grey.
[[nodiscard]] HBITMAP LoadBitmap(HMODULE module, const ResourceName& name);
/// For the build: draws the module's shipped SVG bitmaps, cursors and icons at the display scales that are common
/// into `share`/drawn, from where LoadBitmap, LoadCursor and LoadIcon take their pixels while the pictures' bytes stay
/// the same. Pictures with text are left out. False when a picture cannot be drawn or written.
[[nodiscard]] bool DrawArtworkAhead(const std::string& share, const std::string& module);

// ---- Pictures that the build draws ahead with the program's own drawing, filed in a book under keys that the drawer
// makes from all that each drawing depends on, so that a picture is taken only for the very drawing it came from.

/// FNV-1a over `bytes`, continued from `digest`.
std::uint64_t DigestBytes(ByteView bytes, std::uint64_t digest = 0xCBF29CE484222325);

struct DrawnPicture {
    std::uint64_t key = 0;
    HBITMAP bitmap; ///< True colour; its pixels are filed as it holds them, at its own scale.
};
/// For the build: files the pictures as the book `name` (a relative path) in `share`/drawn, for the display scale at
/// which the program runs now. False when a bitmap is stale or monochrome, or the book cannot be written.
[[nodiscard]] bool WriteDrawnPictures(const std::string& share, const std::string& name,
                                      std::span<const DrawnPicture> pictures);

/// The book `name` in `share`/drawn for the display's scale, read whole; empty when there is none, when it was drawn at
/// another scale or when it is damaged.
class DrawnPictures {
public:
    explicit DrawnPictures(const std::string& name, const std::string& share = ShippedDataFolder());
    DrawnPictures(const DrawnPictures&) = delete; // The entries point into the bytes.
    DrawnPictures& operator=(const DrawnPictures&) = delete;
    /// A new bitmap of the picture filed under `key`, or null.
    [[nodiscard]] HBITMAP Take(std::uint64_t key) const;

private:
    struct Entry {
        std::uint64_t key;
        int width;
        int height;
        int format;      ///< A QImage::Format.
        ByteView pixels; ///< Packed, in m_bytes.
    };
    Bytes m_bytes;
    std::vector<Entry> m_entries;
};

std::optional<BITMAP> GetObject(HBITMAP bitmap);
/// Zero for a stale handle.
SIZE GetBitmapSize(HBITMAP bitmap);
Bytes GetBitmapBits(HBITMAP bitmap);
/// Returns the number of bytes used.
int SetBitmapBits(HBITMAP bitmap, ByteView bits);
/// A size that is only stored, in tenths of a millimetre.
SIZE SetBitmapDimension(HBITMAP bitmap, int width, int height);
SIZE GetBitmapDimension(HBITMAP bitmap);

// ---- Transfers. Any of the 256 operations works: bits 16 to 23 of the code are its truth table.

inline constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
                       SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
                       MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
                       DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062;
/// Paint the brush where the source is black (white) and leave the rest alone.
inline constexpr DWORD kRopBrushWhereBlack = 0x00B8074A, kRopBrushWhereWhite = 0x00E20746;

bool PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
/// Monochrome to colour: 0 becomes the target's text colour, 1 its background colour. Colour to monochrome: the
/// source's background colour becomes 1, all else 0. `source` may be null when the operation needs none.
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
/// Extents of opposite sign mirror. Source and target may overlap.
bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop);
/// Moves the pixels of `scroll` within `clip` (null: everything) and reports the bounds of what was uncovered.
bool ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, RECT* uncovered = nullptr);

enum class BitmapLook { Normal, Greyed };
/// The plain way to show artwork, with its transparency and with no memory context. Greyed is for disabled controls.
bool DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap, BitmapLook look = BitmapLook::Normal);
/// Draws the part `cell` of the bitmap, stretched to `target`.
bool DrawBitmap(HDC dc, const RECT& target, HBITMAP bitmap, const RECT& cell, BitmapLook look = BitmapLook::Normal);

// ---- DIBs, always packed: header, colour table and bits in one run of bytes. All are checked before use.

struct DibLayout {
    int width = 0;
    int height = 0; ///< Always positive.
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = 0;
    std::size_t colorTableOffset = 0;
    int colorCount = 0;
    int colorEntrySize = 0;
    std::size_t bitsOffset = 0;
    std::size_t rowBytes = 0;
};

/// Nothing when the header is unsound or the bytes are too few for it.
std::optional<DibLayout> ReadDibLayout(ByteView dib);
/// The most pixels that a bitmap read from outside is decoded to, 64 MB as the 32-bit pixels that decoding makes: twice
/// what the largest screens or a page scanned at 300 dpi need. A few bytes of runs can claim eight times as many.
inline constexpr std::int64_t kLargestDecodedPixels = std::int64_t(1) << 24;
/// Whether the DIB is sound and its pixels may be decoded. A larger one is still sound: it may be kept and stored, but
/// it is neither decoded nor drawn.
bool IsDecodableDib(ByteView dib);
bool IsDecodableDib(const DibLayout& layout);
/// The pixels that decoding a sound DIB makes beyond what its own bytes hold: all of them when it is compressed in
/// runs, none when it is stored plain, since a sound plain DIB holds every line of its bits. What a budget of decoding
/// for one input counts, so that the budget bounds what a few bytes may claim and never a bitmap that came whole.
std::int64_t PixelsBeyondItsBytes(const DibLayout& layout);
/// Counts the DIB's pixels beyond what its bytes hold against `pixelsLeft`, a budget of kLargestDecodedPixels that the
/// bitmaps of one input are decoded to together, in their order: a few bytes of runs claim a bitmap at that bound, and
/// one input may hold many. Whether the bitmap may be decoded: not when it claims more than is left. An unsound DIB
/// takes nothing.
bool TakeDibPixels(ByteView dib, std::int64_t& pixelsLeft);
bool TakeDibPixels(const DibLayout& layout, std::int64_t& pixelsLeft);
/// A DIB compressed in runs as one that is not, of the same depth and colours; any other DIB as it is. Empty when it
/// is unsound or may not be decoded.
Bytes ExpandDibRuns(ByteView dib);
/// Monochrome when the DIB has just black and white at 1 bit, else true colour.
[[nodiscard]] HBITMAP CreateDIBitmap(ByteView dib);
/// A DIB with a 40-byte header at 1, 4, 8 or 24 bits; empty on failure. Colours are exact when the table can hold them.
Bytes GetDIBits(HBITMAP bitmap, int bitCount);
/// The source rectangle is measured from the DIB's bottom-left corner.
bool StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                   int sourceHeight, ByteView dib, DWORD rop = SRCCOPY);
/// Pixel for pixel: only the position is mapped.
bool SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, ByteView dib);

} // namespace platform
