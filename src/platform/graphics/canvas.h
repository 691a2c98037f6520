// Inside the layer only: where a context's output goes once it is in device pixels.
#pragma once

#include "platform/graphics/figure.h"
#include "platform/graphics/object_data.h"

#include <optional>

class QPainter;

namespace platform {

/// The truth table of a raster operation: bit (4 * pattern + 2 * source + target) is the result.
class RasterOp {
public:
    static constexpr RasterOp FromCode(DWORD rop) { return RasterOp(BYTE(rop >> 16)); }
    /// A mix (R2_*) is an operation on pattern and target.
    static constexpr RasterOp FromMix(int mix) {
        const int table = (mix - 1) & 0xF;
        return RasterOp(BYTE((table & 3) * 0x05 | (table >> 2) * 0x50));
    }

    constexpr bool UsesSource() const { return (m_table >> 2 & 0x33) != (m_table & 0x33); }
    constexpr bool UsesPattern() const { return m_table >> 4 != (m_table & 0x0F); }
    constexpr bool UsesTarget() const { return (m_table >> 1 & 0x55) != (m_table & 0x55); }
    constexpr bool CopiesSource() const { return m_table == 0xCC; }
    constexpr bool CopiesPattern() const { return m_table == 0xF0; }

    constexpr QRgb operator()(QRgb pattern, QRgb source, QRgb target) const {
        const auto pick = [](QRgb by, QRgb ones, QRgb zeros) { return (by & ones) | (~by & zeros); };
        const auto pair = [&](int at) {
            return pick(target, 0u - (m_table >> (at + 1) & 1), 0u - (m_table >> at & 1));
        };
        return pick(pattern, pick(source, pair(6), pair(4)), pick(source, pair(2), pair(0))) | kOpaqueBlack;
    }

private:
    constexpr explicit RasterOp(BYTE table) : m_table(table) {}

    BYTE m_table;
};

/// A colour or a tiled pattern. A pattern's pixels of value 0 are left unpainted.
struct Paint {
    QRgb color = kOpaqueBlack;
    QImage pattern{};
    POINT origin{};

    bool IsSolid() const { return pattern.isNull(); }
    QRgb At(int x, int y) const {
        constexpr int kMask = kPatternSize - 1;
        return IsSolid() ? color : Row(pattern, (y - origin.y) & kMask)[(x - origin.x) & kMask];
    }
};

struct Stroke {
    int width = 1;
    QRgb color = kOpaqueBlack;
    std::span<const int> dashes{};  ///< Lengths on and off in turn; none for a solid line.
    std::optional<QRgb> gapColor{}; ///< What shows between dashes.
};

struct Ink {
    std::optional<Stroke> stroke;
    std::optional<Paint> fill;
    RasterOp op = RasterOp::FromMix(1);
    bool winding = false;
    bool smooth = false;
};

/// The source of a transfer. Parts of `area` that lie outside the image leave the target alone.
struct Picture {
    QImage image;
    QRect area;
    bool mirrorX = false;
    bool mirrorY = false;
};

/// Glyphs along a baseline.
struct GlyphLine {
    struct Glyph {
        const Typeface* face;
        quint32 index;
        double offset;
    };
    std::vector<Glyph> glyphs;
    QPointF origin;
    double em = 0;
    double stretch = 1; ///< Of each glyph's width.
    double degrees = 0; ///< Anticlockwise.
    QRgb color = kOpaqueBlack;
    RECT bounds; ///< Holds all of the ink.
};

/// A context's own clipping region, if it has one.
using Clip = std::optional<QRegion>;

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual QRegion Visible() = 0;
    virtual void Draw(const Figure& figure, const Ink& ink, const Clip& clip) = 0;
    virtual void Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op, const Clip& clip) = 0;
    virtual void Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op,
                          const Clip& clip) = 0;
    virtual void Write(const GlyphLine& line, const Clip& clip) = 0;

    /// Paper cannot be read back.
    virtual std::optional<Picture> Read(const RECT&) { return std::nullopt; }
    virtual std::optional<QRgb> Pixel(POINT, const Clip&) { return std::nullopt; }
    virtual int Scale() { return 1; }
};

// What the canvases that paint through Qt share. They draw in the painter's present coordinates.

/// Draws the outline, over the painter's brush. Dashes are `dashScale` times their length.
void PaintFigure(QPainter& painter, const Figure& figure, const Ink& ink, double dashScale);
/// `scale` is the number of the device's pixels to one of the line's.
void PaintGlyphs(QPainter& painter, const GlyphLine& line, int scale);

} // namespace platform
