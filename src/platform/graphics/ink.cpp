// From a context's pen, brush and colours to what a canvas paints with.
#include "platform/graphics/device_context.h"

namespace platform {
namespace {

constexpr BYTE kPaletteIndexMark = 1;

// Static storage keeps the arrays alive after the return, since callers only get a span onto them.
// Styles without an entry, such as PS_SOLID and PS_INSIDEFRAME, give an empty span, which
// CurrentInk takes to mean a solid line.
std::span<const int> DashesOf(int style) {
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
    }
}

// The diagonals run from corner to corner, so they join up when the tile is repeated. Both
// diagonals together are the default, so HS_DIAGCROSS and unknown values share it.
bool OnHatch(int hatch, int x, int y) {
    constexpr int kMiddle = kPatternSize / 2;
    switch (hatch) {
    case HS_HORIZONTAL: return y == kMiddle;
    case HS_VERTICAL: return x == kMiddle;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == kPatternSize - 1;
    case HS_CROSS: return x == kMiddle || y == kMiddle;
    default: return x == y || x + y == kPatternSize - 1;
    }
}

QImage HatchPattern(int hatch, QRgb lines, QRgb between) {
    QImage pattern(kPatternSize, kPatternSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) Row(pattern, y)[x] = OnHatch(hatch, x, y) ? lines : between;
    return pattern;
}

QRgb EntryColor(const PALETTEENTRY& entry) {
    return qRgb(entry.peRed, entry.peGreen, entry.peBlue);
}

/// Moves the outline of a box inwards until all of the pen lies inside.
RECT InsideFrame(const RECT& box, int width) {
    // An even width puts its odd pixel on the left and top: width 4 turns 0..10 into 2..9, width 5
    // into 2..8. A box too small for its pen is kept as it is, not turned inside out.
    const RECT inner{box.left + width / 2, box.top + width / 2, box.right - (width - 1) / 2,
                     box.bottom - (width - 1) / 2};
    return IsRectEmpty(inner) ? box : inner;
}

/// An arc's ends are rounded, and may miss the next line by a pixel.
bool Touch(POINT a, POINT b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

// On a driver whose arcs run clockwise, the ends are swapped so that the right part of the ellipse
// is traced, and the points are then reversed so that they still run from the caller's start to
// its end.
Figure Reshaped(Figure figure, DeviceDriver& driver) {
    const bool backwards = figure.HasBox() && driver.ArcsRunClockwise();
    if (backwards) std::swap(figure.start, figure.end);
    Figure reshaped{figure.IsClosed() ? Figure::Kind::Polygon : Figure::Kind::Polyline, ContoursOf(figure)};
    for (auto& contour : reshaped.contours) {
        if (backwards) std::ranges::reverse(contour);
        driver.Reshape(contour, !figure.HasBox());
    }
    return reshaped;
}

} // namespace

// An index beyond the palette gives black. The monochrome reduction comes before the system
// palette, so a monochrome context never looks for a nearest entry.
QRgb DeviceContext::Resolve(COLORREF color) const {
    QRgb pixel = ToQRgb(color);
    if (color >> 24 == kPaletteIndexMark) {
        const auto& entries = state.palette.data->entries;
        pixel = LOWORD(color) < entries.size() ? EntryColor(entries[LOWORD(color)]) : kOpaqueBlack;
    }
    if (monochrome) return BlackOrWhite(pixel);
    return systemPalette.empty() ? pixel : EntryColor(systemPalette[NearestEntry(systemPalette, FromQRgb(pixel))]);
}

std::optional<Paint> DeviceContext::PaintOf(const BrushData& data, bool opaque) const {
    const LOGBRUSH& brush = data.brush;
    if (brush.lbStyle == BS_NULL) return std::nullopt;
    Paint paint{Resolve(brush.lbColor), data.pattern, state.brushOrg};
    if (brush.lbStyle == BS_HATCHED) {
        // A pixel of 0 has no alpha, so whatever lies beneath shows between the lines unless the
        // caller or the background mode asks for opaque.
        paint.pattern =
            HatchPattern(brush.lbHatch, paint.color, opaque || state.bkMode == OPAQUE ? Resolve(state.bkColor) : 0);
    } else if (data.monochrome) {
        // A monochrome pattern has no colours of its own: white pixels take the background colour,
        // the others the text colour, both as they are at the time of painting.
        const QRgb zeros = Resolve(state.textColor);
        const QRgb ones = Resolve(state.bkColor);
        ConvertPixels(paint.pattern, [=](QRgb pixel) { return pixel == kOpaqueWhite ? ones : zeros; });
    } else if (monochrome) {
        ConvertPixels(paint.pattern, BlackOrWhite);
    }
    return paint;
}

Ink DeviceContext::CurrentInk() const {
    Ink ink{std::nullopt, PaintOf(*state.brush.data), RasterOp::FromMix(state.mix), state.fillMode == WINDING,
            state.smooth};
    const LOGPEN& pen = state.pen.data->pen;
    if (pen.lopnStyle == PS_NULL) return ink;
    // The mapping may mirror x, which makes the scaled width negative.
    const int width = std::abs(state.mapping.ToDevice(SIZE{pen.lopnWidth.x, 0}).cx);
    Stroke& stroke = ink.stroke.emplace(Stroke{std::clamp<int>(width, 1, INT16_MAX), Resolve(pen.lopnColor)});
    // The device width decides, not the logical one: a dashed pen of width 1 turns solid when
    // scaled to 3 pixels, and one of width 3 is dashed when scaled to 1.
    if (stroke.width == 1) stroke.dashes = DashesOf(pen.lopnStyle);
    if (!stroke.dashes.empty() && state.bkMode == OPAQUE) stroke.gapColor = Resolve(state.bkColor);
    return ink;
}

void DeviceContext::Draw(Figure figure) {
    if (driver->Reshapes()) figure = Reshaped(std::move(figure), *driver);
    if (path.depth > 0) {
        for (auto& contour : ContoursOf(figure)) {
            if (contour.empty()) continue;
            if (figure.IsClosed()) contour.push_back(contour.front());
            // An open contour that starts where the last one ended extends it without its first
            // point: after an end at (10,10), a start at (11,10) is dropped and the rest appended.
            const bool continues =
                !figure.IsClosed() && !path.contours.empty() && Touch(path.contours.back().back(), contour.front());
            if (continues)
                path.contours.back().insert(path.contours.back().end(), contour.begin() + 1, contour.end());
            else
                path.contours.push_back(std::move(contour));
        }
        return;
    }
    if (!canvas) return;
    Ink ink = CurrentInk();
    if (!figure.IsClosed()) ink.fill.reset();
    // This style is not PS_NULL, so CurrentInk has set a stroke and reading its width is valid.
    if (figure.HasBox() && state.pen.data->pen.lopnStyle == PS_INSIDEFRAME)
        figure.box = InsideFrame(figure.box, ink.stroke->width);
    if (ink.stroke || ink.fill) canvas->Draw(figure, ink, state.clip);
}

} // namespace platform
