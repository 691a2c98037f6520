// Painting the cells of an icon grid.
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/controls/icon_grid_internal.h"
#include "shell/util/draw_utils.h"

using namespace platform;

namespace luma {
namespace {

using enum IconGridFlag;

constexpr int kPictureInset = 4;
constexpr int kTrueColorBits = 32;

void DrawCellFrame(HDC dc, const RECT& box, CellState state) {
    const COLORREF face = IconCellFace(state), shadow = GetSysColor(COLOR_BTNSHADOW);
    const RECT inside = Inflated(box, -1, -1);
    FillSolidRect(dc, box, kBlack);
    FillSolidRect(dc, inside, face);
    if (state == CellState::Normal) {
        DrawBevel(dc, inside, kWhite, shadow);
        DrawBevel(dc, Inflated(inside, -1, -1), face, shadow);
    } else {
        const COLORREF edge = state == CellState::Selected ? kBlack : shadow;
        DrawBevel(dc, inside, edge, face);
        DrawBevel(dc, Inflated(inside, -1, -1), edge, face);
    }
}

/// Lays the image over the face as far as the mask lets it. Greys in the mask make smooth edges.
OwnedBitmap Blend(const PackedBitmap& image, const PackedBitmap& mask, COLORREF face) {
    constexpr std::size_t kPixelBytes = 4;
    const std::array<int, kPixelBytes> behind{GetBValue(face), GetGValue(face), GetRValue(face), 0};
    PackedBitmap blended = image;
    BYTE* const out = blended.bits.data();
    const BYTE* const in = image.bits.data();
    const BYTE* const cover = mask.bits.data();
    const auto blend = [&](std::size_t at, int part) {
        out[at] = BYTE(std::min(255, in[at] + behind[part] * cover[at] / 255));
    };
    // Pixel by pixel, so that each byte's share of the face is known without counting.
    const std::size_t whole = blended.bits.size() / kPixelBytes * kPixelBytes;
    for (std::size_t at = 0; at < whole; at += kPixelBytes)
        for (std::size_t part = 0; part < kPixelBytes; ++part) blend(at + part, int(part));
    for (std::size_t at = whole; at < blended.bits.size(); ++at) blend(at, int(at - whole));
    return OwnedBitmap(CreateBitmapFromPacked(blended));
}

void Transfer(HDC dc, POINT corner, const PackedBitmap& picture, DWORD operation) {
    const OwnedBitmap bitmap(CreateBitmapFromPacked(picture));
    BitBlt(dc, corner.x, corner.y, picture.header.bmWidth, picture.header.bmHeight, MemoryDC(bitmap), 0, 0, operation);
}

/// Where a picture of the item's size lies in its cell.
RECT PictureRect(const RECT& box, SIZE size, CellState state) {
    const int shift = state == CellState::Normal ? 0 : 1;
    return RectAt({box.left + (box.Width() - size.cx) / 2 + shift, box.top + (box.Height() - size.cy) / 2 + shift},
                  size);
}

void DrawPictures(HDC dc, const RECT& box, const IconPictures& pictures, CellState state) {
    if (!pictures.image) return;
    const auto& [image, mask] = pictures;
    const POINT corner = PictureRect(box, {image->header.bmWidth, image->header.bmHeight}, state).TopLeft();
    if (mask && image->header.bmBitsPixel == kTrueColorBits && mask->bits.size() == image->bits.size()) {
        DrawBitmap(dc, corner.x, corner.y, Blend(*image, *mask, IconCellFace(state)));
        return;
    }
    Transfer(dc, corner, mask ? *mask : *image, SRCAND);
    if (mask) Transfer(dc, corner, *image, SRCPAINT);
}

/// Paints every other pixel in the colour of the face.
void DrawDisabledOverlay(HDC dc, const RECT& box) {
    const RECT area{box.left + 2, box.top + 2, box.right - 3, box.bottom - 3};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left + (y & 1); x < area.right; x += 2) SetPixel(dc, x, y, IconCellFace(CellState::Normal));
}

void LetOwnerDraw(HDC dc, const IconGrid& grid, int index, RECT box, CellState state) {
    if (grid.flags.Has(OwnerDrawnFramed)) {
        DrawCellFrame(dc, box, state);
        const int shift = state == CellState::Normal ? -1 : 0;
        box = Moved(Inflated(box, -kPictureInset, -kPictureInset), {shift, shift});
    }
    const UINT look =
        (state == CellState::Normal ? 0 : ODS_SELECTED) | (state == CellState::Selected ? ODS_CHECKED : 0);
    DRAWITEMSTRUCT item{.CtlID = grid.id,
                        .itemID = index,
                        .itemAction = ODA_DRAWENTIRE,
                        .itemState = look,
                        .hwndItem = grid.window,
                        .hDC = dc,
                        .rcItem = box,
                        .itemData = index};
    SendMessage(ToolParent(grid.owner), WM_DRAWITEM, index, PackPointer(&item));
}

/// The outer lines of the outer cells fall outside the client area.
RECT DrawnRect(const IconGrid& grid, int index) {
    return Moved(GetIconCellRect(grid, index), {-1, -1});
}

/// The size of the picture that a painter paints, without drawing pictures that are still due.
std::optional<SIZE> PaintedPictureSize(const IconGrid& grid, const IconGridItem& item) {
    if (item.picturesDue) return IconPictureSize(grid);
    if (!item.pictures.image) return std::nullopt;
    return SIZE{item.pictures.image->header.bmWidth, item.pictures.image->header.bmHeight};
}

void PaintIconGridCell(HDC dc, IconGrid& grid, int index, const IconCellPainter& painter) {
    const RECT box = DrawnRect(grid, index);
    const CellState state = StateOfCell(grid, index);
    if (grid.flags.Has({OwnerDrawn, OwnerDrawnFramed})) return LetOwnerDraw(dc, grid, index, box, state);
    DrawCellFrame(dc, box, state);
    const std::optional<RECT> picture = painter ? GetPaintedPictureRect(grid, index, state) : std::nullopt;
    if (picture) {
        const ScopedSaveDC saved(dc);
        IntersectClipRect(dc, *picture);
        painter(index, dc, *picture, IconCellFace(state));
    } else {
        DrawPictures(dc, box, IconItemPictures(grid, index), state);
    }
    if (grid.items[index].disabled) DrawDisabledOverlay(dc, box);
}

} // namespace

CellState StateOfCell(const IconGrid& grid, int index) {
    const IconGridItem& item = grid.items[index];
    if (item.disabled) return CellState::Normal;
    if (index == grid.tracking && grid.overTracked) return CellState::Pressed;
    if (grid.dimmed || grid.flags.Has(Command)) return CellState::Normal;

    // While a press is about to replace the selection, only what will survive it stays down.
    const bool current = index == grid.current;
    const bool survives =
        grid.pressKeys == 0 || (grid.pressKeys & MK_CONTROL) || ((grid.pressKeys & MK_SHIFT) && current);
    const bool selected = current || (grid.flags.Has(MultiSelect) && item.selected);
    return selected && survives ? CellState::Selected : CellState::Normal;
}

void RedrawIconGridCell(const IconGrid& grid, int index) {
    InvalidateRect(grid.window, DrawnRect(grid, index), false);
}

std::optional<RECT> GetPaintedPictureRect(const IconGrid& grid, int index, CellState state) {
    const std::optional<SIZE> size =
        grid.painter && HasItem(grid, index) ? PaintedPictureSize(grid, grid.items[index]) : std::nullopt;
    return size ? std::optional(PictureRect(DrawnRect(grid, index), *size, state)) : std::nullopt;
}

COLORREF IconCellFace(CellState state) {
    return GetSysColor(state == CellState::Selected ? COLOR_BTNSHADOW : COLOR_BTNFACE);
}

void PaintIconGrid(IconGrid& grid) {
    const ScopedPaint paint(grid.window);
    IconCellPainter painter;
    for (int index = 0; index < grid.Count(); ++index) {
        if (!RectsIntersect(DrawnRect(grid, index), paint.rcPaint)) continue;
        if (grid.painter && !painter) painter = grid.painter(grid.window);
        PaintIconGridCell(paint, grid, index, painter);
    }
}

CellRepainter::CellRepainter(const IconGrid& grid) : m_grid(grid) {
    for (int index = 0; index < grid.Count(); ++index) m_before.push_back(StateOfCell(grid, index));
}

CellRepainter::~CellRepainter() {
    for (int index = 0; index < std::min(m_grid.Count(), int(m_before.size())); ++index)
        if (StateOfCell(m_grid, index) != m_before[index]) RedrawIconGridCell(m_grid, index);
}

SIZE IconPictureSize(const IconGrid& grid) {
    constexpr int kLargest = 512; // A damaged palette file may ask for anything.
    return {std::min(grid.cell.cx - 2 * kPictureInset, kLargest), std::min(grid.cell.cy - 2 * kPictureInset, kLargest)};
}

void DrawIconGridCells(HWND grid) {
    if (GetIconGrid(grid)) InvalidateRect(grid, nullptr, true);
}

} // namespace luma
