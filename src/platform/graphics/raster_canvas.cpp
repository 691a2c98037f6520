// The canvas of windows and bitmaps.
#include "platform/graphics/raster_canvas.h"

#include "platform/graphics/raster_layer.h"
#include "platform/graphics/scan.h"

#include <deque>

namespace platform {
namespace {

// Draws figures, fills, pictures and text on the images that a Surface offers as parts. A drawing
// call works out its bounds and passes through Change, which visits each part that they meet, lets
// the RasterLayer of the same index follow that part and the context's clip, draws, and tells the
// surface which pixels were touched. The layers are kept between calls, so that their painters can
// be reused. Read and Pixel call BeforeRead first and change nothing. A bitmap takes the same path
// as a surface with a single part.
class BitmapSurface final : public Surface {
public:
    explicit BitmapSurface(std::shared_ptr<BitmapData> bitmap)
        : m_bitmap(std::move(bitmap)), m_part{&m_bitmap->image,
                                              m_bitmap->scale,
                                              {},
                                              ToQRect(RectAt({}, m_bitmap->Size()))} {}

    std::span<const SurfacePart> Parts() override { return {&m_part, 1}; }
    void Touched(std::size_t, const QRect&) override {}

private:
    // This must stay declared before m_part, which is initialised with the address of the image
    // inside the bitmap. Holding the pointer also keeps that image alive.
    std::shared_ptr<BitmapData> m_bitmap;
    SurfacePart m_part;
};

bool WorthSmoothing(const Figure& figure, const Ink& ink) {
    if (!ink.smooth || !ink.stroke || !ink.op.CopiesPattern() || figure.kind == Figure::Kind::Rectangle) return false;
    const RECT bounds = BoundsOf(figure);
    // A figure that covers a single pixel is drawn exactly, since smoothing could only blur it.
    if (bounds.Size() == SIZE{1, 1}) return false;
    // Qt's rasteriser has only 16 bits, and dashes the whole of a line however little of it shows.
    if (std::max(bounds.Width(), bounds.Height()) > INT16_MAX || ink.stroke->width > INT16_MAX) return false;
    // A line of width 1 along horizontal and vertical edges is drawn exactly. At width 2 it is
    // smoothed, whatever its direction.
    return ink.stroke->width > 1 || !IsRectilinear(figure);
}

void DrawExact(RasterLayer& layer, const Figure& figure, const Ink& ink) {
    // The fill goes first, then the gaps of a broken line, then the line itself, so that the
    // outline ends on top.
    const Coverage coverage = ScanFigure(figure, ink, layer.Limit());
    if (ink.fill) layer.Fill(coverage.fill, *ink.fill, ink.op);
    if (!ink.stroke) return;
    if (ink.stroke->gapColor) layer.Fill(coverage.gaps, {*ink.stroke->gapColor}, ink.op);
    layer.Fill(coverage.line, {ink.stroke->color}, ink.op);
}

void DrawSmoothed(RasterLayer& layer, const Figure& figure, const Ink& ink) {
    const bool solid = ink.fill && ink.fill->IsSolid();
    // The painter draws only solid fills. A patterned one is drawn exactly beforehand, with no
    // stroke in the ink, and the painter then gets an empty brush so that it adds just the
    // outline.
    if (ink.fill && !solid) DrawExact(layer, figure, {std::nullopt, ink.fill, ink.op, ink.winding});
    QPainter& painter = layer.Painter();
    painter.setBrush(solid ? QBrush(QColor(ink.fill->color)) : QBrush());
    PaintFigure(painter, figure, ink, 1);
}

class RasterCanvas final : public Canvas {
public:
    RasterCanvas(std::shared_ptr<Surface> surface, bool monochrome)
        : m_surface(std::move(surface)), m_monochrome(monochrome) {}

    QRegion Visible() override {
        QRegion visible;
        // Clips are measured on the surface, and taking the origin away gives the context's device
        // pixels: with origin (100, 50), a clip that starts at (120, 50) is visible from (20, 0).
        for (const SurfacePart& part : m_surface->Parts()) visible += part.clip.translated(-part.origin);
        return visible;
    }

    void Draw(const Figure& figure, const Ink& ink, const Clip& clip) override {
        // Half of the stroke lies outside the figure, and one more pixel allows for rounding and
        // smoothing: width 5 gives 2 + 1 = 3. Bounds that are too small would pass over parts and
        // report too little as touched.
        const int reach = (ink.stroke ? ink.stroke->width / 2 : 0) + 1;
        const bool smooth = !m_monochrome && WorthSmoothing(figure, ink);
        Change(Inflated(BoundsOf(figure), reach, reach), clip,
               [&](RasterLayer& layer) { (smooth ? DrawSmoothed : DrawExact)(layer, figure, ink); });
    }

    void Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op, const Clip& clip) override {
        RECT bounds;
        for (const RECT& block : blocks) bounds = UnionRect(bounds, block);
        Change(bounds, clip, [&](RasterLayer& layer) { layer.Fill(blocks, paint, op); });
    }

    void Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op,
                  const Clip& clip) override {
        Change(target, clip, [&](RasterLayer& layer) { layer.Transfer(target, source, paint, op); });
    }

    void Write(const GlyphLine& line, const Clip& clip) override {
        Change(line.bounds, clip, [&](RasterLayer& layer) {
            PaintGlyphs(layer.Painter(), line, layer.Scale());
            // Smoothed glyph edges leave shades between the two colours. The area is cut to the
            // layer's limit because the loop there does not check it.
            if (m_monochrome) layer.MakeBlackAndWhite(IntersectRect(line.bounds, layer.Limit()));
        });
    }

    std::optional<Picture> Read(const RECT& area) override {
        m_surface->BeforeRead();
        const auto parts = m_surface->Parts();
        for (std::size_t index = 0; index < parts.size(); ++index) {
            const SurfacePart& part = parts[index];
            const QRect wanted = ToQRect(area).translated(part.origin);
            // With several parts, one counts only if its clip meets the area. A single part is
            // read even where its clip hides it.
            if (!part.image || (parts.size() > 1 && !part.clip.intersects(wanted))) continue;
            m_surface->NeedPixels(index);
            const QRect pixels(wanted.topLeft() * part.scale, wanted.size() * part.scale);
            const QRect present = pixels & part.image->rect();
            // The picture's area is told relative to the copied pixels and may reach beyond them.
            // At scale 1, columns -5 to 14 of an image yield a copy that starts at column 0 and an
            // area that starts at -5 with its full width of 20.
            if (!present.isEmpty()) return Picture{part.image->copy(present), pixels.translated(-present.topLeft())};
        }
        return std::nullopt;
    }

    std::optional<QRgb> Pixel(POINT at, const Clip& clip) override {
        m_surface->BeforeRead();
        std::optional<QRgb> pixel;
        ForEachLayer(clip, RectAt(at, {1, 1}), [&](std::size_t, const RasterLayer& layer) {
            // The first part that holds the pixel answers, and later ones leave it alone.
            if (!pixel) pixel = layer.Pixel(at);
        });
        return pixel;
    }

    int Scale() override {
        const auto parts = m_surface->Parts();
        return parts.empty() ? DisplayScale() : parts.front().scale;
    }

private:
    /// Visits the parts that `bounds`, in device pixels, meets.
    template <class Visit> void ForEachLayer(const Clip& clip, const RECT& bounds, Visit visit) {
        const auto parts = m_surface->Parts();
        for (std::size_t index = 0; index < parts.size(); ++index) {
            if (index == m_layers.size()) m_layers.emplace_back();
            const SurfacePart& part = parts[index];
            if (!part.image || !part.clip.intersects(ToQRect(bounds).translated(part.origin))) continue;
            // The pixels are asked for before the image is tested and before Follow, which keeps a
            // raw pointer to them.
            m_surface->NeedPixels(index);
            if (part.image->isNull()) continue;
            m_layers[index].Follow(parts[index], clip);
            visit(index, m_layers[index]);
        }
    }

    template <class Action> void Change(const RECT& bounds, const Clip& clip, Action action) {
        ForEachLayer(clip, bounds, [&](std::size_t index, RasterLayer& layer) {
            const RECT touched = IntersectRect(bounds, layer.Limit());
            // The context's clip may leave nothing of a part that the bounds meet. Then nothing is
            // drawn or reported.
            if (IsRectEmpty(touched)) return;
            action(layer);
            m_surface->Touched(index, layer.OnImage(touched));
        });
    }

    std::shared_ptr<Surface> m_surface;
    bool m_monochrome;
    // A deque grows at its end without moving its elements, which a layer needs because its
    // QPainter can be neither copied nor moved.
    std::deque<RasterLayer> m_layers;
};

} // namespace

std::unique_ptr<Canvas> MakeSurfaceCanvas(std::shared_ptr<Surface> surface) {
    return std::make_unique<RasterCanvas>(std::move(surface), false);
}

std::unique_ptr<Canvas> MakeBitmapCanvas(std::shared_ptr<BitmapData> bitmap) {
    // This is read before the pointer is moved from in the call below.
    const bool monochrome = bitmap->monochrome;
    return std::make_unique<RasterCanvas>(std::make_shared<BitmapSurface>(std::move(bitmap)), monochrome);
}

} // namespace platform
