// Vector output for printers and PDF.
#include "platform/graphics/page_canvas.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace platform {
namespace {

/// Patterns and dashes are made as large on paper as they are on the screen.
constexpr int kPatternScale = 3;

/// The ink that an operation leaves; 0 where it keeps, or merely inverts, what is there.
QRgb OnPaper(RasterOp op, QRgb pattern, QRgb source) {
    // The operation is tried on white and on black. Exactly opposite results mean that the paper
    // decides every bit, as when XORing red, and nothing is inked. ORing red gives white on white
    // and red on black, so red is printed; ANDing red gives red on white, which is used directly.
    const QRgb onWhite = op(pattern, source, kOpaqueWhite);
    const QRgb onBlack = op(pattern, source, kOpaqueBlack);
    if (onWhite != onBlack && (onWhite ^ onBlack) == (kOpaqueWhite ^ kOpaqueBlack)) return 0;
    return onWhite == kOpaqueWhite ? onBlack : onWhite;
}

QBrush BrushOf(const Paint& paint, RasterOp op) {
    if (paint.IsSolid()) {
        const QRgb color = OnPaper(op, paint.color, 0);
        return color == 0 ? QBrush() : QBrush(QColor(color));
    }
    QImage tile = paint.pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A zero pixel is a transparent gap in the pattern and must stay one; passing it through the
    // operation could ink it.
    ConvertPixels(tile, [op](QRgb pixel) { return pixel == 0 ? 0 : OnPaper(op, pixel, 0); });
    QBrush brush(tile.scaled(tile.size() * kPatternScale));
    // Anchoring the tile at the paint's origin keeps the pattern continuous across blocks that are
    // filled separately.
    brush.setTransform(QTransform::fromTranslate(paint.origin.x, paint.origin.y));
    return brush;
}

} // namespace

void PageCanvas::Add(const RECT& bounds, const Clip& clip, std::function<void(QPainter&)> paint) {
    // Steps that cannot mark the page are dropped, which keeps SheetIsBlank meaningful. No clip
    // means no limit, while an empty clip region drops everything.
    const QRect area = ToQRect(IntersectRect(bounds, RectAt({}, m_page)));
    if (area.isEmpty() || (clip && !clip->intersects(area))) return;
    m_sheet.push_back({clip, std::move(paint)});
}

void PageCanvas::Draw(const Figure& figure, const Ink& ink, const Clip& clip) {
    Ink printed = ink;
    if (printed.stroke) printed.stroke->color = OnPaper(ink.op, ink.stroke->color, 0);
    // A stroke that leaves no ink is removed, because colour 0 is a marker here and not black,
    // which has full alpha.
    if (printed.stroke && printed.stroke->color == 0) printed.stroke.reset();
    const int reach = ink.stroke ? ink.stroke->width : 0;
    // The step runs only when the job is printed, so the lambda holds copies and no references to
    // the caller's arguments.
    Add(Inflated(BoundsOf(figure), reach, reach), clip,
        [figure, printed, brush = ink.fill ? BrushOf(*ink.fill, ink.op) : QBrush()](QPainter& painter) {
            painter.setBrush(brush);
            PaintFigure(painter, figure, printed, kPatternScale);
        });
}

void PageCanvas::Fill(std::span<const RECT> blocks, const Paint& paint, RasterOp op, const Clip& clip) {
    const QBrush brush = BrushOf(paint, op);
    if (brush.style() == Qt::NoBrush) return;
    for (const RECT& block : blocks)
        Add(block, clip, [block, brush](QPainter& painter) { painter.fillRect(ToQRect(block), brush); });
}

void PageCanvas::Transfer(const RECT& target, const Picture& source, const Paint& paint, RasterOp op,
                          const Clip& clip) {
    // The source area may reach beyond the image; only the part that exists is copied, and `area`
    // below shrinks to match.
    const QRect present = source.area & source.image.rect();
    if (present.isEmpty()) return;
    QImage image = source.image.copy(present);
    image.setDevicePixelRatio(1);
    if (!op.CopiesSource()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            const auto row = Row(image, y);
            for (int x = 0; x < image.width(); ++x) row[x] = OnPaper(op, paint.At(x, y), Flattened(row[x]));
        }
    }
    QTransform placement = QTransform::fromTranslate(source.mirrorX ? target.right : target.left,
                                                     source.mirrorY ? target.bottom : target.top);
    // Mirroring starts at the far edge with a negative scale. With a target from 100 to 300 and a
    // source 50 wide, x maps to 300 - 4x, so columns 0 to 10 cover 260 to 300. mapRect returns an
    // upright rectangle, so the image itself is flipped as well.
    placement.scale((source.mirrorX ? -1.0 : 1.0) * target.Width() / source.area.width(),
                    (source.mirrorY ? -1.0 : 1.0) * target.Height() / source.area.height());
    const QRectF area = placement.mapRect(QRectF(present.translated(-source.area.topLeft())));
    Add(target, clip, [area, image = image.mirrored(source.mirrorX, source.mirrorY)](QPainter& painter) {
        painter.drawImage(area, image);
    });
}

void PageCanvas::Write(const GlyphLine& line, const Clip& clip) {
    Add(line.bounds, clip, [line](QPainter& painter) { PaintGlyphs(painter, line, 1); });
}

void PageCanvas::FinishSheet() {
    m_finished.push_back(std::exchange(m_sheet, {}));
}

void PageCanvas::Discard() {
    m_sheet.clear();
    m_finished.clear();
}

bool PageCanvas::Print(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (const auto& sheet : m_finished) {
        // Beginning the painter already opens the first page, so three sheets need two calls.
        if (&sheet != &m_finished.front() && !device.newPage()) return false;
        Clip clip;
        painter.setClipping(false);
        for (const Step& step : sheet) {
            // The clip is set only when it changes, which relies on `clip` matching the painter;
            // both are reset at the start of each sheet.
            if (step.clip != clip) {
                clip = step.clip;
                painter.setClipRegion(clip.value_or(QRegion()) & QRect(0, 0, m_page.cx, m_page.cy),
                                      clip ? Qt::ReplaceClip : Qt::NoClip);
            }
            // Nothing saves or restores the painter around a step, so a step must set what it
            // relies on and leave clip and transform as it found them.
            step.paint(painter);
        }
    }
    return painter.end();
}

} // namespace platform
