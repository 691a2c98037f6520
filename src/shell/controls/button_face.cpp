#include "shell/controls/button_face.h"

#include "platform/graphics/graphics.h"
#include "platform/windows/metrics.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"

namespace luma {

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

} // namespace luma
