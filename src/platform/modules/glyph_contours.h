// The outline of one character as closed lists of Beziers, and the escape codes that hand it out.
#pragma once

#include "platform/base/types.h"
#include "qor/qorlib/fonts.h"

namespace platform {

class GlyphContours {
public:
    /// Starts an empty outline; `baseline` is added to every y that is handed out.
    explicit GlyphContours(int baseline = 0) : m_baseline(baseline) {}
    /// Takes a character of the context's font, in logical units from the top of its cell. False for a bad context.
    bool Trace(HDC dc, BYTE character);

    void MoveTo(POINT point) { m_open = {point}; }
    void LineTo(POINT point);
    void CurveTo(POINT first, POINT second, POINT end);
    void Close();

    /// Answers every QorFontEscape but QOR_GLYPH_BEGIN.
    int Escape(int code, QorPoint* points);

private:
    QorPoint HandOut(POINT point) const;

    int m_baseline;
    std::vector<POINT> m_open;
    std::vector<std::vector<POINT>> m_contours;
    std::size_t m_contour = 0;
    std::size_t m_point = 0;
};

} // namespace platform
