// The 3-D push button that toolbars and picture buttons draw.
#include "shell/controls/button_face.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/metrics.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"

#include <initializer_list>

using namespace platform;

namespace luma {
namespace {

/// Paints the brush where the source is black and leaves the target where it is white.
constexpr DWORD kBrushOnBlack = 0x00B8074A;
/// Paints the brush where the source is white and leaves the target where it is black.
constexpr DWORD kBrushOnWhite = 0x00E20746;

/// White where the picture shows one of the ground colours (or nothing), black where it has ink.
MemoryDC GroundMask(HDC like, HBITMAP picture, SIZE size, std::initializer_list<COLORREF> ground) {
    const MemoryDC colours(like, size.cx, size.cy);
    FillSolidRect(colours, RectAt({}, size), kLightGrey);
    DrawBitmap(colours, 0, 0, picture);
    MemoryDC mask = MemoryDC::Monochrome(size.cx, size.cy);
    for (const COLORREF colour : ground) {
        SetBkColor(colours, colour);
        BitBlt(mask, 0, 0, size.cx, size.cy, colours, 0, 0, SRCPAINT);
    }
    return mask;
}

void PaintThroughMask(HDC dc, POINT at, SIZE size, HDC mask, HBRUSH brush, DWORD rop) {
    const ScopedUse use(dc, brush);
    const ScopedMode ink(dc, SetTextColor, kBlack);
    const ScopedMode paper(dc, SetBkColor, kWhite);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, mask, 0, 0, rop);
}

} // namespace

RECT DrawButtonFace(HDC dc, const RECT& place, ButtonLook look, SIZE image) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT inside = Inflated(place, -1, -1);
    // Two overlapping fills leave the corners of the outline open.
    FillSolidRect(dc, Inflated(place, -1, 0), kBlack);
    FillSolidRect(dc, Inflated(place, 0, -1), kBlack);
    FillSolidRect(dc, inside, face);

    POINT corner = inside.TopLeft() + POINT{(inside.Width() - image.cx - 1) / 2, (inside.Height() - image.cy) / 2};
    if (look == ButtonLook::Raised) {
        DrawBevel(dc, inside, kWhite, kDarkGrey);
        DrawBevel(dc, Inflated(inside, -1, -1), face, kDarkGrey);
        return RectAt(corner, image);
    }
    DrawBevel(dc, inside, kDarkGrey, face);
    if (look == ButtonLook::Checked) {
        const OwnedBrush dither(CreatePatternBrush(SharedBitmap("BtnPressed")));
        FillRect(dc, {inside.left + 1, inside.top + 1, inside.right, inside.bottom}, dither);
    }
    return RectAt(corner + POINT{1, 1}, image);
}

void DrawButtonPicture(HDC dc, POINT at, HBITMAP picture, PictureLook look) {
    const SIZE size = GetBitmapSize(picture);
    if (size == SIZE{}) return;
    if (!look.disabled) DrawBitmap(dc, at.x, at.y, picture);
    if (look.disabled || look.indeterminate) {
        const MemoryDC ink = GroundMask(dc, picture, size, {kLightGrey, kWhite});
        if (look.disabled)
            PaintThroughMask(dc, at + POINT{1, 1}, size, ink, GetStockObject(WHITE_BRUSH), kBrushOnBlack);
        const OwnedBrush grey(CreateSolidBrush(kDarkGrey));
        PaintThroughMask(dc, at, size, ink, grey.Get(), kBrushOnBlack);
    }
    if (look.checked || look.indeterminate) {
        // The dither of the pressed face shows through the picture's own background.
        const MemoryDC mask = look.checked ? GroundMask(dc, picture, size, {kLightGrey, kWhite})
                                           : GroundMask(dc, picture, size, {kLightGrey});
        const OwnedBrush dither(CreatePatternBrush(SharedBitmap("BtnPressed")));
        PaintThroughMask(dc, at, size, mask, dither.Get(), kBrushOnWhite);
    }
}

} // namespace luma
