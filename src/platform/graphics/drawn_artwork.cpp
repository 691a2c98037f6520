// Shipped SVG artwork drawn by the build, so that a start copies the pixels instead of parsing and drawing each
// picture.
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"

#include <QByteArray>

namespace platform {
namespace {

constexpr DWORD kDrawnMark = 0x4E574144; // "DAWN"
constexpr const char* kDrawnFolder = "drawn";

/// The scales at which each folder's pictures are asked for: the display's, and for icons every size a desktop shows.
struct DrawnFolder {
    const char* name;
    std::initializer_list<int> scales;
};
const DrawnFolder kDrawnFolders[] = {{"bitmaps", {1, 2}}, {"cursors", {1, 2}}, {"icons", {1, 2, 4}}};

/// FNV-1a over the drawing's bytes: pixels drawn ahead are taken only for the very drawing they were drawn from.
std::uint64_t Digest(ByteView bytes) {
    std::uint64_t digest = 0xCBF29CE484222325;
    for (const BYTE byte : bytes) digest = (digest ^ byte) * 0x100000001B3;
    return digest;
}

/// Text is drawn as the desktop's font settings say, which the build cannot know, so pictures with text are left out.
bool CanDrawAhead(ByteView drawing) {
    const std::string_view text(reinterpret_cast<const char*>(drawing.data()), drawing.size());
    return text.starts_with("<svg") && text.find("<text") == text.npos;
}

/// `<share>/<drawn>/<module>/<folder>/<name>.<scale>x` for `<share>/<resources or generated>/<module>/<folder>/<name>`.
std::string DrawnPath(const std::string& share, const std::string& artwork, int scale) {
    const std::string head = share + '/';
    if (!artwork.starts_with(head)) return {};
    const std::string_view rest = std::string_view(artwork).substr(head.size());
    const std::size_t root = rest.find('/');
    if (root == rest.npos) return {};
    return JoinPath(JoinPath(share, kDrawnFolder), rest.substr(root + 1)) + '.' + std::to_string(scale) + 'x';
}

Bytes EncodeDrawn(ByteView drawing, const QImage& image, int scale) {
    Bytes bytes;
    const std::uint64_t digest = Digest(drawing);
    ByteWriter(bytes)
        .U32(kDrawnMark)
        .U32(DWORD(digest))
        .U32(DWORD(digest >> 32))
        .I32(image.width())
        .I32(image.height());
    const QByteArray pixels = qCompress(image.constBits(), int(image.sizeInBytes()));
    ByteWriter(bytes).I32(scale).Append({reinterpret_cast<const BYTE*>(pixels.data()), std::size_t(pixels.size())});
    return bytes;
}

QImage DecodeDrawn(ByteView stored, ByteView drawing, int scale) {
    ByteReader reader(stored);
    const std::uint64_t digest = Digest(drawing);
    const bool matches =
        reader.U32() == kDrawnMark && reader.U32() == DWORD(digest) && reader.U32() == DWORD(digest >> 32);
    const int width = reader.I32(), height = reader.I32();
    if (!matches || reader.I32() != scale || !reader.Ok() || width <= 0 || height <= 0 || width > UINT16_MAX ||
        height > UINT16_MAX)
        return {};
    const ByteView compressed = reader.Take(reader.Remaining());
    const QByteArray pixels = qUncompress(compressed.data(), qsizetype(compressed.size()));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || pixels.size() != image.sizeInBytes()) return {};
    std::copy(pixels.begin(), pixels.end(), image.bits());
    image.setDevicePixelRatio(scale);
    return image;
}

bool DrawFolderAhead(const std::string& share, const std::string& folder, std::initializer_list<int> scales) {
    for (const std::string& name : ListFiles(folder)) {
        const std::string path = JoinPath(folder, name);
        const Bytes drawing = ReadFileContents(path).value_or(Bytes{});
        if (!CanDrawAhead(drawing)) continue;
        for (const int scale : scales) {
            const std::string drawn = DrawnPath(share, path, scale);
            const QImage image = DecodeArtwork(drawing, scale);
            if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied) return false;
            if (!MakeFolder(drawn.substr(0, drawn.rfind('/'))) ||
                ReplaceFileContents(drawn, EncodeDrawn(drawing, image, scale)) != FileError::None)
                return false;
        }
    }
    return true;
}

} // namespace

QImage ArtworkDrawnAhead(const std::string& path, ByteView drawing, int scale) {
    const std::string drawn = DrawnPath(ShippedDataFolder(), path, scale);
    if (drawn.empty() || !CanDrawAhead(drawing)) return {};
    const auto stored = ReadFileContents(drawn);
    return stored ? DecodeDrawn(*stored, drawing, scale) : QImage();
}

bool DrawArtworkAhead(const std::string& share, const std::string& module) {
    for (const char* root : {"resources", "generated"}) {
        for (const auto& [kind, scales] : kDrawnFolders) {
            const std::string folder = JoinPath(JoinPath(JoinPath(share, root), module), kind);
            if (!DrawFolderAhead(share, folder, scales)) return false;
        }
    }
    return true;
}

} // namespace platform
