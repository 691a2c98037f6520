// Inside the layer only: the pixel loops, on one retained image.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"

#include <QPainter>

namespace platform {

/// One part of a surface, under a context's clipping. Arguments are in the context's device pixels, each of which is a
/// square of the image's pixels.
class RasterLayer {
public:
    /// Must come before each drawing call. Costs little when nothing has changed.
    void Follow(const SurfacePart& part, const Clip& clip);

    /// The bounds of what may be drawn on.
    const RECT& Limit() const { return m_limit; }
    int Scale() const { return m_part.scale; }
    /// Measured as the surface does.
    QRect OnImage(const RECT& area) const { return ToQRect(area).translated(m_part.origin); }

    void Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op);
    void Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op);
    void MakeBlackAndWhite(const RECT& area);
    std::optional<QRgb> Pixel(POINT at) const;
    /// Set up with the clipping and the device's coordinates. It is kept between calls, since starting one is dear.
    QPainter& Painter();

private:
    /// The image's pixel at the top left of device column `x`, on image row `row` counted from device row 0.
    QRgb* At(int x, int row) const;
    void FillSolid(const RECT& block, QRgb color);
    void FillMixed(const RECT& block, const Paint& paint, RasterOp op);
    void TransferBlock(const RECT& block, const RECT& target, const Picture& source, const Paint& paint, RasterOp op);

    SurfacePart m_part;
    Clip m_contextClip;
    uchar* m_bits = nullptr;
    QSize m_size;
    qsizetype m_stride = 0;

    QRegion m_clip;
    std::vector<RECT> m_clipBlocks;
    RECT m_limit;

    QImage m_view; ///< The same pixels, so that the surface's own image is never left with a painter on it.
    std::optional<QPainter> m_painter;
    bool m_painterIsSetUp = false;
};

} // namespace platform
