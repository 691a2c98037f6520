// Shape definitions, which say how a shape looks and behaves, and the tables of them that palettes and charts hold.
#pragma once

#include "files/shapes/attributes.h"
#include "files/shapes/shape_key.h"
#include "layout/template/grid_types.h"
#include "platform/base/ansi.h"
#include "platform/base/flags.h"
#include "platform/base/types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace luma {

using platform::AnsiString, platform::BYTE, platform::Bytes, platform::COLORREF, platform::Flags, platform::POINT,
    platform::RECT, platform::SIZE, platform::WORD;

/// Shape units run from 0 at a shape's left or top edge to this at its right or bottom edge.
inline constexpr int kShapeUnits = 999;
inline constexpr RECT kWholeShape{0, 0, kShapeUnits, kShapeUnits};
/// Edge points lie in a square of this size.
inline constexpr int kEdgePointUnits = 256;

inline constexpr std::size_t kMaxConnectPoints = 100;
inline constexpr std::size_t kMaxShapeDefs = 357;
inline constexpr std::size_t kMaxPaletteShapes = 100;
inline constexpr std::size_t kMaxShapeNameLength = 63;
inline constexpr std::size_t kMaxPaletteNameLength = 12;
/// In paletteSlot: the shape was pasted or converted.
inline constexpr BYTE kNoPaletteSlot = 255;

enum class ShapeFlag : WORD {
    KeepAspect = 0x0001,
    AllowStyling = 0x0002,
    Trapezoid = 0x0004, ///< A layer of a pyramid.
    TextShape = 0x0008,
    Bullet = 0x0010, ///< Gets a text object beside it.
    Sheen = 0x0020,
    Venn = 0x0040,
    NoText = 0x0080,
    No3D = 0x0100,
    ExtrudeBitmap = 0x0200,
    FormText = 0x0400, ///< Fills the area between divider lines.
    BackgroundPanel = 0x0800,
    BackgroundFrame = 0x1000,
    ConnectTo = 0x2000,
    NoLines = 0x4000, ///< Connectors do not attach.
    Picture = 0x8000, ///< Made from a picture pasted into a chart.
};
using ShapeFlags = Flags<ShapeFlag>;

enum class FillOrderFlag : BYTE {
    Swap = 0x01,
    SetByUser = 0x80, ///< Spares the definition the automatic test when it is read.
};

enum class ShapeTextAlign : std::int16_t { Left = -1, Center = -2, Right = -3 };
enum class OutlineKind : BYTE { General = 0, Rectangle = 1, Ellipse = 2 };
/// Indexes ShapeDef::edgePoints.
enum ShapeEdge { kRightEdge, kTopEdge, kLeftEdge, kBottomEdge };

struct ConnectPoint {
    int x = 0;
    int y = 0;
    bool mark = false; ///< Selected in the shape editor.

    friend bool operator==(const ConnectPoint&, const ConnectPoint&) = default;
};

/// Copies are deep. Rectangles and connection points are in shape units, sizes in chart units.
struct ShapeDef {
    AnsiString name;
    ShapeKey key;
    RECT textArea = kWholeShape;
    ShapeTextAlign textAlign = ShapeTextAlign::Center;
    int textAlignHigh = 0;
    RECT pictureRect = kWholeShape;
    RECT reservedRect = kWholeShape;
    SIZE size{320, 320}; ///< As last used.
    SIZE editSize;
    SIZE defaultSize{320, 320};
    ShapeFlags flags{ShapeFlag::KeepAspect, ShapeFlag::AllowStyling, ShapeFlag::No3D};
    Bytes metafile;
    std::vector<ConnectPoint> connectPoints;
    Flags<FillOrderFlag> fillOrder;
    std::array<BYTE, 7> reserved{};
    SnapType snapType;
    ShapeStyle style; ///< What a new shape starts with. The fourth colour is the text's.
    BYTE paletteSlot = 0;
    /// Where the outline is first met on the way from the middle of each edge to the centre.
    std::array<POINT, 4> edgePoints{};
    OutlineKind outlineKind = OutlineKind::Rectangle;

    bool operator==(const ShapeDef&) const = default;
};

/// Whether a user made the palette. One that serves no kind of chart in particular counts as such.
constexpr bool IsCustomPalette(TemplateKind kind) {
    return kind == TemplateKind::None || IsCustomKind(kind);
}

struct ShapeDefTable {
    std::string name;         ///< A palette's file name in upper case; empty for a chart's table.
    TemplateKind chartKind{}; ///< That a palette serves; None for any.
    POINT position;           ///< Of the palette window.
    std::vector<ShapeDef> entries;
};

// Pointers into a table are good until an entry is added or removed.
ShapeDef* FindShapeDef(ShapeDefTable& table, const ShapeKey& key);
const ShapeDef* FindShapeDef(const ShapeDefTable& table, const ShapeKey& key);
ShapeDef* FindShapeDefById(ShapeDefTable& table, int id);
/// Null for an index outside the table.
ShapeDef* ShapeDefAt(ShapeDefTable& table, int index);
/// Adds a copy of `def` at its default size; null when the table is full.
ShapeDef* AppendShapeDef(ShapeDefTable& table, const ShapeDef& def);

/// A new definition with the flags of the setting "ShapeAttributes".
ShapeDef InitShapeDef();
/// Does nothing to a definition that has kMaxConnectPoints.
void AppendConnectPoint(POINT point, ShapeDef& def);
/// The middle of each side.
void AddDefaultConnectPoints(ShapeDef& def);

/// Whether the two are the same shape, whatever their ids, sizes and styles.
bool ShapeDefsEqual(const ShapeDef& a, const ShapeDef& b);
bool ShapeKeyIdAndNameEqual(const ShapeKey& a, const ShapeKey& b);

/// Gives `def` a variant above all that the table holds of it. True when an entry had a part in that.
bool NewShapeDefVariant(const ShapeDefTable& table, ShapeDef& def);
/// The key of the table's copy of `source`, which is added when needed. When the table holds another shape under that
/// key, `source` itself gets a new variant. Nothing when the table is full.
[[nodiscard]] std::optional<ShapeKey> AddShapeDefToTable(ShapeDefTable& table, ShapeDef& source);
/// Gives `def` an id above 1000 and above those of its key name in the table.
void AssignNewShapeDefId(const ShapeDefTable& table, ShapeDef& def);

/// `index` runs from 0 to 31.
int GetDefaultShapeWidth(int index);
int GetDefaultShapeHeight(int index);
SnapType DefaultSnapTypeForChartKind(TemplateKind kind);
ShapeFlags DefaultShapeFlagsForChartKind(TemplateKind kind);

void ComputeShapeDefEdgePoints(ShapeDef& def);

/// How a palette cell or a preview hints at what a shape is for.
enum class ShapePreviewKind { Normal = 0, Text = 1, Bullet = 2, FormText = 3, BackgroundFrame = 4, ConnectTo = 5 };

struct ShapePreviewInfo {
    COLORREF fill1Color = 0;
    COLORREF fill2Color = 0;
    FillPattern fillPattern{};
    COLORREF lineColor = 0;
    LineStyle lineStyle{};
    int lineWidth = 0;
    ShapePreviewKind textKind = ShapePreviewKind::Normal;
    SnapType snapType;
};

ShapePreviewInfo GetShapeDefPreviewInfo(const ShapeDef& def);

} // namespace luma
