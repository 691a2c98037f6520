// Figures and glyphs through QPainter, for smoothed drawing and for paper.
#include "platform/graphics/canvas.h"

#include "platform/graphics/typeface.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

namespace platform {
namespace {

QPen PenFor(const Figure& figure, const Stroke& stroke, QRgb color) {
    const bool square = stroke.width == 1 || figure.kind == Figure::Kind::Rectangle;
    QPen pen(QColor(color), stroke.width, Qt::SolidLine, square ? Qt::SquareCap : Qt::RoundCap,
             square ? Qt::MiterJoin : Qt::RoundJoin);
    pen.setMiterLimit(1);
    return pen;
}

QPen DashedPen(QPen pen, std::span<const int> dashes, double scale) {
    QList<qreal> lengths;
    for (const int length : dashes) lengths.push_back(length * scale);
    pen.setDashPattern(lengths);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

/// Whether the painter smooths what it draws into an image, where pixels drawn before a scroll must match those drawn
/// after it.
bool PaintsRetainedPixels(const QPainter& painter) {
    return painter.testRenderHint(QPainter::Antialiasing) && painter.device()->devType() == QInternal::Image;
}

QPainterPath Outline(const QPainterPath& path, const QPen& pen) {
    QPainterPathStroker stroker(pen);
    return stroker.createStroke(path);
}

/// Qt draws small glyphs from a cache that FreeType renders into. FreeType runs out of room on a glyph some hundreds of
/// times wider than it is high, and Qt then copies from a buffer that was never filled. Glyphs stretched past this are
/// filled from their outlines instead, as Qt itself draws large ones.
constexpr double kWidestCachedStretch = 16;

void FillGlyphOutlines(QPainter& painter, const GlyphLine& line, int scale) {
    const double em = line.em * scale;
    QPainterPath outlines;
    for (const GlyphLine::Glyph& glyph : line.glyphs) {
        const QTransform placed(em * line.stretch, 0, 0, em, glyph.offset * scale, 0);
        outlines.addPath(placed.map(glyph.face->Outline(glyph.index)));
    }
    const QTransform before = painter.transform();
    const bool smoothed = painter.testRenderHint(QPainter::Antialiasing);
    const QPointF origin = before.map(line.origin);
    QTransform placement = QTransform::fromTranslate(origin.x(), origin.y());
    painter.setTransform(placement.rotate(-line.degrees));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outlines, QColor(line.color));
    painter.setRenderHint(QPainter::Antialiasing, smoothed);
    painter.setTransform(before);
}

} // namespace

void PaintFigure(QPainter& painter, const Figure& figure, const Ink& ink, double dashScale) {
    QPainterPath path = PathOf(figure);
    path.setFillRule(ink.winding ? Qt::WindingFill : Qt::OddEvenFill);
    if (!ink.stroke) return painter.fillPath(path, painter.brush());

    // A line of odd width runs through the middle of its pixels, one of even width between them: both stay sharp.
    const Stroke& stroke = *ink.stroke;
    if (stroke.width % 2 != 0) path.translate(0.5, 0.5);
    const QPen pen = PenFor(figure, stroke, stroke.color);
    if (stroke.dashes.empty())
        painter.setPen(pen);
    else
        painter.setPen(stroke.gapColor ? PenFor(figure, stroke, *stroke.gapColor) : QPen(Qt::NoPen));
    if (!PaintsRetainedPixels(painter)) {
        painter.drawPath(path);
        if (!stroke.dashes.empty()) painter.strokePath(path, DashedPen(pen, stroke.dashes, dashScale));
        return;
    }
    // Qt shades a smoothed line by where it enters the clip or the image, so a line drawn before a scroll would differ
    // from the same line drawn after it. Its outline, filled, is shaded by its geometry alone. Qt also rounds the
    // curves of round ends and joins into segments by where they lie, so the figure is given to it from a corner of its
    // own, a whole number of pixels from the origin.
    const QRectF bounds = path.boundingRect();
    const QPointF corner(std::floor(bounds.left()), std::floor(bounds.top()));
    path.translate(-corner);
    const QTransform before = painter.transform();
    painter.translate(corner);
    const QPen drawn = painter.pen();
    painter.setPen(Qt::NoPen);
    painter.drawPath(path);
    if (drawn.style() != Qt::NoPen) painter.fillPath(Outline(path, drawn), drawn.color());
    if (!stroke.dashes.empty()) painter.fillPath(Outline(path, DashedPen(pen, stroke.dashes, dashScale)), pen.color());
    painter.setPen(drawn);
    painter.setTransform(before);
}

void PaintGlyphs(QPainter& painter, const GlyphLine& line, int scale) {
    if (line.stretch > kWidestCachedStretch) return FillGlyphOutlines(painter, line, scale);
    // Upright glyphs are drawn untransformed at the device's own size, which is what Qt's glyph cache is fastest at.
    const QTransform before = painter.transform();
    const QPointF origin = before.map(line.origin);
    QTransform placement = QTransform::fromTranslate(origin.x(), origin.y());
    painter.setTransform(placement.rotate(-line.degrees).scale(line.stretch, 1));
    painter.setPen(QColor(line.color));

    for (auto glyph = line.glyphs.begin(); glyph != line.glyphs.end();) {
        const Typeface* face = glyph->face;
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(qsizetype(line.glyphs.size()));
        positions.reserve(qsizetype(line.glyphs.size()));
        for (; glyph != line.glyphs.end() && glyph->face == face; ++glyph) {
            indexes.push_back(glyph->index);
            positions.emplace_back(glyph->offset * scale / line.stretch, 0);
        }
        QGlyphRun run;
        run.setRawFont(face->AtSize(line.em * scale));
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun({}, run);
    }
    painter.setTransform(before);
}

} // namespace platform
