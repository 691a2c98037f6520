// Draws a palette shape twice, as a mask and as an image, for the cells of an icon grid; paints it straight onto a
// cell, from the pixels that the build drew ahead for the shipped palettes where it can.
#include "files/palettes/palette_files.h"
#include "files/records/shape_def_record.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/metafile_bounds.h"
#include "render/metafile/shape_metafile.h"
#include "shell/previews/item_preview.h"
#include "shell/util/artwork.h"
#include "shell/util/geometry.h"
#include "shell/util/paths.h"

#include <memory>

using namespace platform;

namespace luma {
namespace {

/// A cell picture is an image over black and a mask; drawn straight onto a cell, the outline that the mask keeps of a
/// shape without a line goes first and the image over it.
enum class Pass { Mask, Image, Outline };

/// Logical units to the inch: fine enough that the shape's own line widths come to nothing.
constexpr int kPreviewUnits = 16000;

HBRUSH CreatePreviewBrush(HDC dc, const ShapePreviewInfo& info, Pass pass) {
    if (info.fillPattern == FillPattern::Hollow || pass == Pass::Outline) return GetStockObject(NULL_BRUSH);
    if (pass == Pass::Mask) return GetStockObject(BLACK_BRUSH);
    if (info.fillPattern == FillPattern::Solid) return CreateSolidBrush(info.fill1Color);
    SetTextColor(dc, info.fill1Color == kWhite ? kBlack : info.fill1Color);
    SetBkColor(dc, kWhite);
    return CreatePatternBrush(FillPatternBitmap(int(info.fillPattern)));
}

HPEN CreatePreviewPen(const ShapePreviewInfo& info, Pass pass) {
    const bool invisible = info.lineStyle == LineStyle::None;
    // The mask keeps the outline of a shape without a line, so that the cell shows where it ends; a grid's lines
    // are enough to show that.
    if (pass != Pass::Image)
        return GetStockObject(invisible && info.textKind == ShapePreviewKind::FormText ? NULL_PEN : BLACK_PEN);
    return invisible ? GetStockObject(NULL_PEN) : CreatePen(int(info.lineStyle), 0, info.lineColor);
}

ShapeDrawFlags DrawFlagsOf(const ShapeDef& def, Pass pass) {
    ShapeDrawFlags flags{ShapeDrawFlag::NoText, ShapeDrawFlag::ScalePens};
    flags.Set(ShapeDrawFlag::Substitute, pass != Pass::Image || def.flags.Has(ShapeFlag::AllowStyling));
    flags.Set(ShapeDrawFlag::Taper, def.flags.Has(ShapeFlag::Trapezoid));
    const bool shines = pass == Pass::Image && def.style.pattern != FillPattern::Hollow;
    if (def.flags.Has(ShapeFlag::Sheen)) flags.Set(shines ? ShapeDrawFlag::Sheen : ShapeDrawFlag::FirstFillOnly);
    return flags;
}

void DrawShape(HDC dc, RECT target, const ShapeDef& def, const ShapePreviewInfo& info, Pass pass) {
    const ScopedSaveDC saved(dc);
    const ScopedSelect brush(dc, CreatePreviewBrush(dc, info, pass));
    const ScopedSelect pen(dc, CreatePreviewPen(info, pass));
    const OwnedBrush secondFill(CreateSolidBrush(info.fill2Color));
    const bool hasSecondFill = pass == Pass::Image && !def.flags.Has(ShapeFlag::Sheen);
    const ShapeAttributeBlock brushes{hasSecondFill ? secondFill.Get() : HBRUSH{}};
    SetSmoothing(dc, true);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, kPreviewUnits, kPreviewUnits);
    SetViewportExt(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
    DPtoLP(dc, target);
    DrawItemPreview(dc, target, info, [&](const RECT& place) {
        const POINT apex{RectCenter(place).x, place.top - place.Height()};
        DrawShapeMetafile(dc, def.metafile, DrawFlagsOf(def, pass), place, apex, &brushes);
    });
}

void DrawFitted(HDC dc, const RECT& area, const ShapeDef& def, Pass pass, bool snapMarks) {
    const ShapePreviewInfo info = GetShapeDefPreviewInfo(def);
    RECT target{area.left, area.top, area.right - 1, area.bottom - 1};
    const POINT box = GetMetafileBoxSize(def.metafile);
    if (info.textKind != ShapePreviewKind::FormText) FitRectToAspect(target, {box.x, box.y});
    DrawShape(dc, target, def, info, pass);
    if (snapMarks && pass != Pass::Outline) DrawItemPreviewOverlay(dc, target, area, info, pass == Pass::Mask);
}

std::optional<PackedBitmap> DrawPass(const IconGrid& grid, const ShapeDef& def, Pass pass) {
    const RECT all = RectAt({}, IconPictureSize(grid));
    const OwnedBitmap bitmap(CreateBitmap(all.right, all.bottom, 1, 32));
    const MemoryDC dc(bitmap);
    FillSolidRect(dc, all, pass == Pass::Mask ? kWhite : kBlack);

    DrawFitted(dc, all, def, pass, grid.flags.Has(IconGridFlag::SnapMarks));
    return MakePackedBitmap(bitmap);
}

/// All that the drawing of a cell depends on but the display's scale, whose book holds it.
std::uint64_t CellKey(const ShapeDef& def, const RECT& picture, COLORREF face, bool snapMarks) {
    ShapeDef drawn = def;
    // The names and the size last used do not show; which file a palette was read from does not matter.
    drawn.name = {};
    drawn.key.keyName = {};
    drawn.size = {};
    Bytes described = EncodeShapeDef(drawn);
    ByteWriter(described)
        .I32(picture.left)
        .I32(picture.top)
        .I32(picture.right)
        .I32(picture.bottom)
        .U32(face)
        .U8(snapMarks);
    return DigestBytes(def.metafile, DigestBytes(described));
}

} // namespace

void DrawShapePreview(HDC dc, const RECT& area, const ShapeDef& def) {
    const ScopedValue fullColor(gDrawColorMode, ColorMode::Color);
    DrawFitted(dc, area, def, Pass::Image, true);
}

void PaintPaletteItem(HWND window, int index, HDC dc, const RECT& picture) {
    const IconGrid* grid = GetIconGrid(window);
    ShapeDefTable* table = GetPaletteShapeDefTable(window);
    const ShapeDef* def = table ? ShapeDefAt(*table, index) : nullptr;
    if (!grid || !def) return;
    const ScopedValue fullColor(gDrawColorMode, ColorMode::Color);
    const bool snapMarks = grid->flags.Has(IconGridFlag::SnapMarks);
    if (GetShapeDefPreviewInfo(*def).lineStyle == LineStyle::None) DrawFitted(dc, picture, *def, Pass::Outline, false);
    DrawFitted(dc, picture, *def, Pass::Image, snapMarks);
}

IconCellPainter PaletteItemPainter(HWND window) {
    // Read for each paint rather than kept, which would cost every palette memory.
    auto book = std::make_shared<const DrawnPictures>(PaletteCellBook(window));
    return [window, book](int index, HDC dc, const RECT& picture, COLORREF face) {
        // The pictures are opaque, so that showing one copies its pixels.
        const OwnedBitmap drawn(book->Take(PaletteCellKey(window, index, picture, face)));
        if (!drawn || !DrawBitmap(dc, picture.left, picture.top, drawn.Get()))
            PaintPaletteItem(window, index, dc, picture);
    };
}

std::uint64_t PaletteCellKey(HWND window, int index, const RECT& picture, COLORREF face) {
    const IconGrid* grid = GetIconGrid(window);
    ShapeDefTable* table = GetPaletteShapeDefTable(window);
    const ShapeDef* def = table ? ShapeDefAt(*table, index) : nullptr;
    return grid && def ? CellKey(*def, picture, face, grid->flags.Has(IconGridFlag::SnapMarks)) : 0;
}

std::vector<DrawnCell> DrawPaletteCells(HWND window) {
    std::vector<DrawnCell> cells;
    const IconGrid* grid = GetIconGrid(window);
    const ShapeDefTable* table = GetPaletteShapeDefTable(window);
    if (!grid || !table) return cells;
    const RECT client = GetClientRect(window);
    const ScopedDC screen(window);
    for (const CellState state : {CellState::Normal, CellState::Selected}) {
        // Each picture is drawn where the cell shows it, since the shapes' points round by where they lie.
        const MemoryDC all(screen, client.right, client.bottom);
        for (int index = 0; index < grid->Count(); ++index) {
            const std::optional<RECT> picture = GetPaintedPictureRect(*grid, index, state);
            if (!picture || IsRectEmpty(*picture)) continue;
            const COLORREF face = IconCellFace(state);
            FillSolidRect(all, *picture, face);
            {
                const ScopedSaveDC saved(all);
                IntersectClipRect(all, *picture);
                PaintPaletteItem(window, index, all, *picture);
            }
            MemoryDC one(screen, picture->Width(), picture->Height());
            BitBlt(one, 0, 0, picture->Width(), picture->Height(), all, picture->left, picture->top, SRCCOPY);
            cells.push_back({PaletteCellKey(window, index, *picture, face), OwnedBitmap(one.ReleaseBitmap())});
        }
    }
    return cells;
}

std::string PaletteCellBook(HWND window) {
    const ShapeDefTable* table = GetPaletteShapeDefTable(window);
    // Named after the built-in palette whose file name the palette has, whatever the user has done to it since.
    return table ? "qorluma/palettes/" + AsciiUpper(ChangePathExtension(table->name, "")) : std::string();
}

IconPictures PaletteItemQuery(HWND window, int index) {
    const IconGrid* grid = GetIconGrid(window);
    ShapeDefTable* table = GetPaletteShapeDefTable(window);
    const ShapeDef* def = table ? ShapeDefAt(*table, index) : nullptr;
    if (!grid || !def) return {};
    const ScopedValue fullColor(gDrawColorMode, ColorMode::Color);
    return {DrawPass(*grid, *def, Pass::Image), DrawPass(*grid, *def, Pass::Mask)};
}

} // namespace luma
