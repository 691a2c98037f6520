// What the parts of the export to QOR Stepwright share. The format is described in docs/file-formats.md.
#pragma once

#include "chart/model/chart.h"
#include "files/shapes/shape_def.h"
#include "files/streams/file_result.h"
#include "text/model/rich_text_editor.h"

#include <map>

namespace luma {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::COLORREF, platform::DWORD, platform::POINT,
    platform::RGB;

/// The objects that every such file starts with.
inline constexpr int kQs3FixedObjects = 7;

inline constexpr std::array kQs3Colors{
    RGB(255, 255, 255), RGB(255, 0, 0),     RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 0, 255),   RGB(0, 255, 255),
    RGB(255, 0, 255),   RGB(192, 192, 192), RGB(0, 0, 0),     RGB(191, 0, 0),     RGB(191, 191, 0), RGB(0, 191, 0),
    RGB(0, 0, 191),     RGB(0, 191, 191),   RGB(191, 0, 191), RGB(128, 128, 128),
};

COLORREF NearestQs3Color(COLORREF color);
/// The sibling has the numbers of solid and hollow the other way round.
BYTE Qs3FillPattern(FillPattern pattern);

/// One record being built. Much of it is copied from the record that stores the same thing in our own files.
class Qs3Record {
public:
    explicit Qs3Record(std::size_t size) : m_bytes(size) {}

    void U8(std::size_t offset, int value);
    void U16(std::size_t offset, int value);
    void U32(std::size_t offset, DWORD value);
    void Point(std::size_t offset, POINT point);
    void Copy(std::size_t offset, ByteView source, std::size_t from, std::size_t width);
    ByteView View() const { return m_bytes; }

private:
    Bytes m_bytes;
};

/// The definitions as they are exported. The chart's own stay as they are.
struct Qs3Shapes {
    ShapeDefTable table;
    /// The shapes with a sheen, which the sibling cannot draw, and the plain definitions that stand in for theirs.
    std::map<const ChartObject*, ShapeKey> converted;

    const ShapeKey& KeyOf(const ChartObject& shape) const;
};

/// Nothing when the table has no room for the plain definitions.
std::optional<Qs3Shapes> MakeQs3Shapes(Chart& chart);
[[nodiscard]] bool WriteQs3ShapeDefs(StreamHandle stream, const Qs3Shapes& shapes);

enum class Qs3Geometry : BYTE { PointList = 0, Elbow = 1, Curve = 4 };

struct Qs3Line {
    Qs3Geometry geometry;
    std::vector<POINT> points; ///< At least one.
};

/// The line as one of the three that the sibling draws.
Qs3Line SimplifyLine(ChartObject& line);

[[nodiscard]] bool WriteQs3FixedObjects(StreamHandle stream, const RichTextEditor& emptyText);
[[nodiscard]] bool ExportQs3Objects(StreamHandle stream, Chart& chart, const Qs3Shapes& shapes);

} // namespace luma
