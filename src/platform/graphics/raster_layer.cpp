// Fills and transfers with any raster operation, pixel by pixel.
#include "platform/graphics/raster_layer.h"

#include <cstring>

namespace platform {
namespace {

/// Which source pixel lies under the centre of a target pixel, along one axis.
int SourceIndex(std::int64_t target, std::int64_t targetLength, int sourceStart, int sourceLength, bool mirrored) {
    // With a target length of 4, mirroring turns index 0 into 3.
    if (mirrored) target = targetLength - 1 - target;
    // The centre of pixel t lies at t + 1/2, and doubling both sides keeps the sum in whole
    // numbers. Shrinking 4 pixels to 2 takes source pixels 1 and 3; stretching 2 to 4 takes 0, 0,
    // 1, 1. The 64-bit target keeps the product from overflowing.
    return sourceStart + int((2 * target + 1) * sourceLength / (2 * targetLength));
}

/// Artwork is mostly opaque: its opaque pixels are copied in runs, and only the others are laid over the target's.
void LayRowOver(const QRgb* from, QRgb* to, int width) {
    constexpr QRgb kOpaque = 0xFF000000; // The least pixel whose alpha is whole.
    for (int i = 0; i < width;) {
        // Four pixels combined with AND reach kOpaque only if the alpha of each is whole, so one
        // comparison tests them all. Each round handles an opaque run and then a run of others.
        // One of them may be empty but not both, so the loop moves on.
        int end = i;
        while (end + 4 <= width && (from[end] & from[end + 1] & from[end + 2] & from[end + 3]) >= kOpaque) end += 4;
        while (end < width && from[end] >= kOpaque) ++end;
        std::memcpy(to + i, from + i, (end - i) * sizeof(QRgb));
        for (; end < width && from[end] < kOpaque; ++end) to[end] = Over(from[end], to[end]);
        i = end;
    }
}

} // namespace

void RasterLayer::Follow(const SurfacePart& part, const Clip& clip) {
    // QImage::bits() first detaches an image that shares its pixels, so drawing does not show in
    // copies held elsewhere. The address may change by that, which the comparison below notices.
    uchar* bits = part.image->bits();
    const bool sameImage = bits == m_bits && part.image->size() == m_size;
    if (sameImage && part.scale == m_part.scale && part.origin == m_part.origin && part.clip == m_part.clip &&
        clip == m_contextClip)
        return;
    // The painter works on a view of the old pixels and must go with them. When only the clip,
    // origin or scale changes it survives, and Painter() sets it up again.
    if (!sameImage) m_painter.reset();
    m_painterIsSetUp = false;
    m_part = part;
    m_contextClip = clip;
    m_bits = bits;
    m_size = part.image->size();
    m_stride = part.image->bytesPerLine();

    // The part's clip is cut to the whole device pixels that the image holds, then moved to the
    // context's coordinates. An image 100 pixels wide at scale 2 with origin x 10 allows columns
    // -10 to 39. The pixel loops rely on this, as At() checks nothing.
    m_clip =
        (part.clip & QRect(0, 0, m_size.width() / part.scale, m_size.height() / part.scale)).translated(-part.origin);
    if (clip) m_clip &= *clip;
    m_limit = FromQRect(m_clip.boundingRect());
    m_clipBlocks.clear();
    // QRegion gives its rectangles from top to bottom in bands, the order that the search in Fill
    // needs.
    for (const QRect& block : m_clip) m_clipBlocks.push_back(FromQRect(block));
}

QRgb* RasterLayer::At(int x, int row) const {
    uchar* line = m_bits + (row + m_part.origin.y() * Scale()) * m_stride;
    return reinterpret_cast<QRgb*>(line) + (x + m_part.origin.x()) * Scale();
}

void RasterLayer::Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op) {
    const bool plain = paint.IsSolid() && !op.UsesTarget();
    // This serves only the plain case, where the operation ignores the target and one result holds
    // for every pixel.
    const QRgb color = op(paint.color, 0, 0);
    for (const RECT& whole : blocks) {
        // The search finds the first clip block that ends below the top of `whole`: with bottoms
        // 10, 10, 20 and a top of 10 it starts at the third. The loop stops at the first block
        // that begins at or below the bottom.
        auto clip = std::ranges::upper_bound(m_clipBlocks, whole.top, {}, &RECT::bottom);
        for (; clip != m_clipBlocks.end() && clip->top < whole.bottom; ++clip) {
            const RECT block = IntersectRect(whole, *clip);
            if (IsRectEmpty(block)) continue;
            if (plain)
                FillSolid(block, color);
            else
                FillMixed(block, paint, op);
        }
    }
}

void RasterLayer::FillSolid(const RECT& block, QRgb color) {
    constexpr int kWorthCopying = 16;
    const int width = block.Width() * Scale();
    QRgb* first = At(block.left, block.top * Scale());
    std::fill_n(first, width, color);
    QRgb* row = first;
    for (int rows = block.Height() * Scale() - 1; rows > 0; --rows) {
        // The stride is in bytes, and the pointer steps in pixels.
        row += m_stride / qsizetype(sizeof(QRgb));
        if (width >= kWorthCopying)
            std::memcpy(row, first, width * sizeof(QRgb));
        else
            std::fill_n(row, width, color);
    }
}

void RasterLayer::FillMixed(const RECT& block, const Paint& paint, RasterOp op) {
    const int scale = Scale();
    for (int y = block.top; y < block.bottom; ++y) {
        // With the pattern fixed, each bit of the result is the target's bit or not, flipped or not.
        std::array<QRgb, kPatternSize> keep{};
        std::array<QRgb, kPatternSize> flip{};
        // The pattern repeats along the row, so one period of masks is enough. They are counted
        // from block.left, as x is below.
        for (int i = 0; i < std::min(kPatternSize, block.Width()); ++i) {
            const QRgb pattern = paint.At(block.left + i, y);
            // Applying the operation to a black and a white target shows what it does with each
            // bit. For a plain copy both results are the pattern, so `keep` is 0 and the pixel
            // becomes `flip`. A pattern pixel of 0 leaves the target as it is.
            flip[i] = pattern == 0 ? 0 : op(pattern, 0, kOpaqueBlack);
            keep[i] = pattern == 0 ? kOpaqueWhite : flip[i] ^ op(pattern, 0, kOpaqueWhite);
        }
        for (int row = y * scale; row < (y + 1) * scale; ++row) {
            QRgb* pixel = At(block.left, row);
            for (int x = 0, width = block.Width(); x < width; ++x) {
                const QRgb kept = keep[x % kPatternSize];
                const QRgb flipped = flip[x % kPatternSize];
                for (int i = 0; i < scale; ++i, ++pixel) *pixel = (*pixel & kept) ^ flipped;
            }
        }
    }
}

void RasterLayer::Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op) {
    for (const RECT& clip : m_clipBlocks)
        if (const RECT block = IntersectRect(target, clip); !IsRectEmpty(block))
            TransferBlock(block, target, source, paint, op);
}

void RasterLayer::TransferBlock(const RECT& block, const RECT& target, const Picture& source, const Paint& paint,
                                RasterOp op) {
    const int scale = Scale();
    const int width = block.Width() * scale;
    const int sourceWidth = source.image.width();
    // The source columns are the same for each row and are worked out once. The block must not be
    // empty, since front() and back() are read below; Transfer passes on no empty ones.
    std::vector<int> columns(width);
    for (int i = 0; i < width; ++i)
        columns[i] = SourceIndex((block.left - target.left) * scale + i, target.Width() * scale, source.area.x(),
                                 source.area.width(), source.mirrorX);
    const bool copies = op.CopiesSource();
    // Then each target column takes the source column beside the first one's: a row is copied, or laid over, as it is.
    const bool columnByColumn = copies && !source.mirrorX && source.area.width() == target.Width() * scale &&
                                columns.front() >= 0 && columns.back() < sourceWidth;
    const bool opaque = !source.image.hasAlphaChannel();

    for (int row = 0; row < block.Height() * scale; ++row) {
        const int y = SourceIndex((block.top - target.top) * scale + row, target.Height() * scale, source.area.y(),
                                  source.area.height(), source.mirrorY);
        // The source area may reach beyond its image, as Read can return it. Target pixels without
        // a source pixel stay unchanged, here and in the column test below.
        if (y < 0 || y >= source.image.height()) continue;
        const QRgb* from = Row(source.image, y).data();
        QRgb* to = At(block.left, block.top * scale + row);
        if (columnByColumn && opaque) {
            std::memcpy(to, from + columns.front(), width * sizeof(QRgb));
            continue;
        }
        if (columnByColumn) {
            LayRowOver(from + columns.front(), to, width);
            continue;
        }
        for (int i = 0; i < width; ++i) {
            const int x = columns[i];
            if (x < 0 || x >= sourceWidth) continue;
            // A copy respects the source's alpha, while other operations get a flattened pixel.
            // The pattern is looked up in device pixels: at scale 2, i = 5 is the block's column
            // 2.
            to[i] = copies ? Over(from[x], to[i])
                           : op(paint.At(block.left + i / scale, block.top + row / scale), Flattened(from[x]), to[i]);
        }
    }
}

void RasterLayer::MakeBlackAndWhite(const RECT& area) {
    // The area must lie within Limit(), as nothing is clipped here.
    for (int row = area.top * Scale(); row < area.bottom * Scale(); ++row)
        for (QRgb& pixel : std::span(At(area.left, row), area.Width() * Scale())) pixel = BlackOrWhite(pixel);
}

std::optional<QRgb> RasterLayer::Pixel(POINT at) const {
    if (!m_clip.contains(QPoint(at.x, at.y))) return std::nullopt;
    const int middle = Scale() / 2;
    // Of the square that makes up a device pixel, the one at its middle is read: at scale 3, the
    // second in the second row.
    return Flattened(At(at.x, at.y * Scale() + middle)[middle]);
}

QPainter& RasterLayer::Painter() {
    if (!m_painter) {
        // The view uses the image's memory without copying it, so the painter's work lands
        // directly in the image.
        m_view = QImage(m_bits, m_size.width(), m_size.height(), m_stride, m_part.image->format());
        m_painter.emplace(&m_view);
        m_painter->setRenderHint(QPainter::Antialiasing);
    }
    if (!std::exchange(m_painterIsSetUp, true)) {
        // The origin is added before scaling, as in At(): column 3 with origin 10 at scale 2 lands
        // on 26. The clip region comes after the transform because QPainter reads it in the
        // transformed coordinates.
        m_painter->setTransform(
            QTransform::fromScale(Scale(), Scale()).translate(m_part.origin.x(), m_part.origin.y()));
        m_painter->setClipRegion(m_clip);
    }
    return *m_painter;
}

} // namespace platform
