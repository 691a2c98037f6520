// Books of pictures that the build drew with the program's own drawing, each filed under the key of its drawing.
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"

namespace platform {
namespace {

// Stores finished pictures in one file for each name and display scale, and gives them back by
// key. The writer puts down a mark, the scale and a count, then for each picture its key, size,
// format number and packed pixels. The reader keeps the file's bytes and indexes the entries in
// them; a picture is unpacked only when it is taken. Both sides must agree on the order of the
// fields and on the packing.
constexpr DWORD kBookMark = 0x4B4F4F42; // "BOOK"
// In pixels. A longer stored side ends the reading of a book, so damaged sizes cannot ask for a
// huge image.
constexpr int kLargestSide = 4096;

// Shared by the writer and the reader, so that both find the same file: scale 2 of `m/p` is
// `<share>/drawn/m/p.2x`.
std::string BookPath(const std::string& share, const std::string& name, int scale) {
    return JoinPath(JoinPath(share, "drawn"), name) + '.' + std::to_string(scale) + 'x';
}

/// The formats of true colour bitmaps, by the number that a book gives them.
constexpr QImage::Format kFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};

/// Pictures are mostly runs of one colour, which a word of count and a pixel store; a word with the top bit set
/// counts the pixels that follow it as they are. Runs are cheaper to undo than general compression.
constexpr int kLiteralBit = 0x8000, kLongestRun = 0x7FFF;

// For the pixels A A A B C it writes the word 3 and A, then the word 0x8002 with B and C: 16 bytes
// instead of 20.
void Pack(std::span<const QRgb> pixels, Bytes& book) {
    std::size_t at = 0;
    while (at < pixels.size()) {
        std::size_t same = 1;
        while (at + same < pixels.size() && same < kLongestRun && pixels[at + same] == pixels[at]) ++same;
        if (same > 1) {
            ByteWriter(book).U16(int(same)).U32(pixels[at]);
            at += same;
            continue;
        }
        std::size_t differing = 1;
        // Stops before a pixel that equals its follower, since that pair starts a run of its own.
        // The last pixel has no follower and is taken as it is.
        while (at + differing < pixels.size() && differing < kLongestRun &&
               (at + differing + 1 == pixels.size() || pixels[at + differing] != pixels[at + differing + 1]))
            ++differing;
        ByteWriter writer(book);
        writer.U16(kLiteralBit | int(differing));
        for (std::size_t i = 0; i < differing; ++i) writer.U32(pixels[at + i]);
        at += differing;
    }
}

/// False unless the runs fill the pixels exactly.
bool Unpack(ByteView packed, std::span<QRgb> pixels) {
    ByteReader reader(packed);
    std::size_t at = 0;
    while (reader.Remaining() > 0) {
        const int word = reader.U16();
        const std::size_t count = word & kLongestRun;
        // A count of zero is never written. As `at` never passes the size, the subtraction cannot
        // wrap, and no run can write beyond the pixels.
        if (count == 0 || count > pixels.size() - at) return false;
        if (word & kLiteralBit) {
            for (std::size_t i = 0; i < count; ++i) pixels[at + i] = reader.U32();
        } else {
            std::fill_n(pixels.begin() + std::ptrdiff_t(at), count, QRgb(reader.U32()));
        }
        // Catches a stream that ends in the middle of a run, before its pixels are counted as
        // filled.
        if (!reader.Ok()) return false;
        at += count;
    }
    return at == pixels.size();
}

// Treats the image as one unbroken array, which holds only for 32-bit pixels in rows without
// padding.
std::span<const QRgb> PixelsOf(const QImage& image) {
    return {reinterpret_cast<const QRgb*>(image.constBits()), std::size_t(image.sizeInBytes()) / sizeof(QRgb)};
}

} // namespace

// The digest so far goes in and comes out, so data can be digested in pieces: the result is the
// same as for the pieces joined in that order.
std::uint64_t DigestBytes(ByteView bytes, std::uint64_t digest) {
    for (const BYTE byte : bytes) digest = (digest ^ byte) * 0x100000001B3;
    return digest;
}

bool WriteDrawnPictures(const std::string& share, const std::string& name, std::span<const DrawnPicture> pictures) {
    Bytes book;
    ByteWriter(book).U32(kBookMark).I32(DisplayScale()).I32(int(pictures.size()));
    for (const auto& [key, bitmap] : pictures) {
        const QImage image = ToQImage(bitmap);
        const auto format = std::ranges::find(kFormats, image.format());
        const auto shape = GetObject(bitmap);
        // One picture that cannot be stored refuses the whole book. The scale must match because
        // the header holds it once for all the pictures.
        if (!shape || shape->bmBitsPixel == 1 || format == std::end(kFormats) ||
            image.devicePixelRatio() != DisplayScale())
            return false;
        if (image.bytesPerLine() != image.width() * int(sizeof(QRgb))) return false;
        Bytes packed;
        Pack(PixelsOf(image), packed);
        // The format is stored as its place in kFormats, so reordering that table would change the
        // meaning of books already written.
        ByteWriter(book)
            .U32(DWORD(key))
            .U32(DWORD(key >> 32))
            .I32(image.width())
            .I32(image.height())
            .I32(int(format - std::begin(kFormats)))
            .I32(int(packed.size()))
            .Append(packed);
    }
    const std::string path = BookPath(share, name, DisplayScale());
    // Reached only when every picture has been packed, so a refused picture leaves an earlier book
    // as it was.
    return MakeFolder(path.substr(0, path.rfind('/'))) && ReplaceFileContents(path, book) == FileError::None;
}

DrawnPictures::DrawnPictures(const std::string& name, const std::string& share) {
    // The entries are views into these bytes, which must therefore stay unchanged as long as the
    // entries are used. A file that cannot be read counts as empty.
    m_bytes = ReadFileContents(BookPath(share, name, DisplayScale())).value_or(Bytes{});
    ByteReader reader(m_bytes);
    if (reader.U32() != kBookMark || reader.I32() != DisplayScale()) return;
    const int count = reader.I32();
    for (int index = 0; index < count && reader.Ok(); ++index) {
        // Declarators are initialised from left to right, so the low half is read before the high
        // half, as it was written.
        const std::uint64_t low = reader.U32(), key = low | std::uint64_t(reader.U32()) << 32;
        const int width = reader.I32(), height = reader.I32(), format = reader.I32(), size = reader.I32();
        // A negative size becomes zero here instead of a huge unsigned number.
        const ByteView pixels = reader.Take(std::size_t(std::max(size, 0)));
        if (!reader.Ok() || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || format < 0 ||
            format >= int(std::size(kFormats)))
            break;
        m_entries.push_back({key, width, height, int(kFormats[format]), pixels});
    }
    // All or nothing: a book that breaks off or holds a bad entry yields no pictures.
    if (!reader.Ok() || int(m_entries.size()) != count) m_entries.clear();
}

// Unpacks afresh on each call. An unknown key, or pixels that do not fill the image exactly, gives
// an empty handle.
HBITMAP DrawnPictures::Take(std::uint64_t key) const {
    const auto entry = std::ranges::find(m_entries, key, &Entry::key);
    if (entry == m_entries.end()) return {};
    QImage image(entry->width, entry->height, QImage::Format(entry->format));
    if (image.isNull() || image.bytesPerLine() != entry->width * int(sizeof(QRgb)) ||
        !Unpack(entry->pixels,
                {reinterpret_cast<QRgb*>(image.bits()), std::size_t(image.sizeInBytes()) / sizeof(QRgb)}))
        return {};
    image.setDevicePixelRatio(DisplayScale());
    return CreateBitmapFromImage(image);
}

} // namespace platform
