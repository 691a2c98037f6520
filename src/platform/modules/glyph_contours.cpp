// Building a character's contours and stepping through them.
#include "platform/modules/glyph_contours.h"

#include "platform/graphics/dc.h"
#include "platform/graphics/text.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {

using Point = GlyphContour::Point;

/// A control point of the cubic that equals a quadratic.
Point Raised(Point end, Point control) {
    // Each control of the cubic lies two thirds of the way from its end point to the quadratic's
    // control: from 0 towards 30, that is 20.
    return {(end.x + 2 * control.x) / 3, (end.y + 2 * control.y) / 3};
}

} // namespace

bool GlyphContours::Trace(HDC dc, BYTE character) {
    *this = GlyphContours(GetTextMetrics(dc).tmAscent);
    const auto outline = GetGlyphOutline(dc, character);
    if (!outline) return false;
    const SIZE window = GetWindowExt(dc), viewport = GetViewportExt(dc);
    // Brings a point from pixels to logical units. The absolute ratios leave out the mapping's
    // direction, and the minus turns y downwards. With two units to the pixel, y 10 becomes -20,
    // and HandOut adds the ascent to count from the top of the cell.
    const auto logical = [&](Point point) {
        return POINT{Clamp16(std::llround(point.x * std::abs(double(window.cx) / viewport.cx))),
                     Clamp16(std::llround(-point.y * std::abs(double(window.cy) / viewport.cy)))};
    };
    for (const GlyphContour& contour : outline->contours) {
        Point from = contour.start;
        MoveTo(logical(from));
        for (const auto& [control, end] : contour.segments) {
            if (control)
                CurveTo(logical(Raised(from, *control)), logical(Raised(end, *control)), logical(end));
            else
                LineTo(logical(end));
            from = end;
        }
        Close();
    }
    return true;
}

// A straight line is stored as a curve whose controls lie on its ends, so a contour is one start
// point followed by groups of three.
void GlyphContours::LineTo(POINT point) {
    if (!m_open.empty()) CurveTo(m_open.back(), point, point);
}

void GlyphContours::CurveTo(POINT first, POINT second, POINT end) {
    if (!m_open.empty()) m_open.insert(m_open.end(), {first, second, end});
}

void GlyphContours::Close() {
    if (m_open.empty()) return;
    if (m_open.back() != m_open.front()) LineTo(m_open.front());
    // Leaves no open contour, so lines and curves are ignored until the next MoveTo.
    m_contours.push_back(std::exchange(m_open, {}));
}

QorPoint GlyphContours::HandOut(POINT point) const {
    return {std::int16_t(Clamp16(point.x)), std::int16_t(Clamp16(point.y + m_baseline))};
}

int GlyphContours::Escape(int code, QorPoint* points) {
    if (code == QOR_GLYPH_END) {
        *this = GlyphContours();
        return true;
    }
    // Once the last contour is passed, QOR_GLYPH_NEXT_CONTOUR also answers 0 and can't step
    // further.
    if (m_contour >= m_contours.size()) return 0;
    const std::vector<POINT>& contour = m_contours[m_contour];
    switch (code) {
    case QOR_GLYPH_NEXT_CONTOUR: m_point = 0; return ++m_contour < m_contours.size();
    case QOR_GLYPH_NEXT_POINT: {
        if (!points || m_point == contour.size()) return 0;
        const std::size_t index = m_point++;
        *points = HandOut(contour[index]);
        // Follows the groups of three: index 0 moves, 1 and 2 are controls, and 3 ends a curve.
        return index == 0 ? QOR_GLYPH_MOVE : index % 3 == 0 ? QOR_GLYPH_CURVE_END : QOR_GLYPH_CONTROL;
    }
    case QOR_GLYPH_COPY_CONTOUR:
        if (!points) return 0;
        // Writes the whole contour, wherever QOR_GLYPH_NEXT_POINT has got to, so the caller's
        // buffer must have room for all its points.
        for (const POINT point : contour) *points++ = HandOut(point);
        return QOR_GLYPH_BEZIERS;
    default: return 0;
    }
}

} // namespace platform
