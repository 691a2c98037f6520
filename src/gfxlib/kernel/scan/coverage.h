// A set of pixels, kept as spans by row.
#pragma once

#include "gfxlib/kernel/scan/scan_converter.h"

#include <map>

namespace gfx {

using platform::POINT;

enum class SetOperation { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

class Coverage {
public:
    /// With their outlines.
    static Coverage OfPolygons(std::span<const Points> polygons, bool winding);
    /// Each pair of points is a line that includes both.
    static Coverage OfSegments(PointSpan ends);

    bool Empty() const { return m_rows.empty(); }
    bool Contains(POINT pixel) const;
    [[nodiscard]] Coverage Combined(const Coverage& other, SetOperation operation) const;
    [[nodiscard]] Coverage Filtered(const std::function<bool(POINT)>& keep) const;
    void Add(const Coverage& other);
    /// With x and y exchanged.
    [[nodiscard]] Coverage Transposed() const;

    /// From the top; the spans of a row are in order and do not touch.
    const std::map<int, std::vector<Span>>& Rows() const { return m_rows; }

private:
    void Append(Span span, int y);
    std::span<const Span> Row(int y) const;

    std::map<int, std::vector<Span>> m_rows;
};

} // namespace gfx
