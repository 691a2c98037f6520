// Shape palette files, and the table of definitions that chart files and the clipboard share with them.
#pragma once

#include "files/shapes/shape_def.h"
#include "files/streams/stream.h"
#include "shell/controls/packed_bitmap.h"

namespace luma {

using platform::AnsiString, platform::DWORD, platform::POINT, platform::SIZE, platform::WORD;

inline constexpr std::size_t kMaxPaletteTitleLength = 23;

/// The palette window as it was saved.
struct PaletteLayout {
    SIZE cellSize{27, 27};
    int columns = 0;
    int rows = 6;
    int cellCount = 0;
    int showCommand = 0;
    DWORD windowStyle = 0x80CC0000; ///< A sizable pop-up with a caption and a system menu.
    WORD gridFlags = 0x0005;        ///< Selectable; hides when closed.
    POINT position;
    SIZE clientSize{-1, -1}; ///< Negative: as many cells as columns and rows.
    int currentCell = 0;
    WORD lastItemValue = 20000; ///< The last shape id handed out.
};

/// What cached cell pictures depend on: driver version, width and height in millimetres, bits per pixel and planes.
using DisplayDescription = std::array<int, 5>;

/// Cells as they were drawn, so that a palette opens without drawing them again.
struct CachedCellPictures {
    DisplayDescription display{};
    std::vector<std::array<PackedBitmap, 2>> cells; ///< The image and the mask of each shape.
};

struct Palette {
    PaletteLayout layout;
    AnsiString title;
    ShapeDefTable table;
    std::optional<CachedCellPictures> pictures;
    bool fromSibling = false; ///< Converted from a palette of QOR Stepwright.
    bool damaged = false;     ///< Only the shapes before the damage were read.
};

enum class PaletteFileFormat { None = 0, Own = 1, Sibling = 2 };

/// Reads either format as far as the title; the table only gets its kind.
[[nodiscard]] std::optional<Palette> ReadPaletteHead(StreamHandle stream);
/// Reads either format. `name` becomes the name of the table and of its keys.
[[nodiscard]] std::optional<Palette> ReadPalette(StreamHandle stream, const std::string& name);
/// One of the program's own, such as "FLOW_STD_PAL".
[[nodiscard]] std::optional<Palette> ReadBuiltInPalette(const std::string& resourceName);
/// The key of the plain rectangle that stands in when no palette shape is at hand.
[[nodiscard]] std::optional<ShapeKey> EnsureStdRectDef(ShapeDefTable& table);
/// Names the table and its keys; `name` is cut to kMaxPaletteNameLength and put in upper case.
void RenameShapeDefTable(ShapeDefTable& table, std::string_view name);
/// The layout's cell count and position are taken from the table.
[[nodiscard]] bool WritePalette(StreamHandle stream, const Palette& palette);

/// A table without pictures, as a chart file holds it.
[[nodiscard]] bool WriteShapeDefTable(StreamHandle stream, const ShapeDefTable& table);
[[nodiscard]] std::optional<ShapeDefTable> LoadPaletteShapes(StreamHandle stream);

/// The same for copied objects, whose definitions keep their own key names. LoadPaletteShapes reads them.
[[nodiscard]] bool WriteClipboardShapeDefs(StreamHandle stream, std::span<const ShapeDef> defs);

/// One definition with its picture and connection points.
[[nodiscard]] bool WritePaletteShape(StreamHandle stream, const ShapeDef& def);
[[nodiscard]] std::optional<ShapeDef> ReadPaletteShape(StreamHandle stream);

} // namespace luma
