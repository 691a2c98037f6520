// The 3-D push button that toolbars and picture buttons draw.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::HBITMAP, platform::HDC, platform::POINT, platform::RECT, platform::SIZE;

enum class ButtonLook { Raised, Pushed, Checked };

/// Draws the empty button and returns where an image of this size belongs.
RECT DrawButtonFace(HDC dc, const RECT& place, ButtonLook look, SIZE image);

/// How a picture button's state shows on its picture.
struct PictureLook {
    bool disabled = false;      ///< embossed in white and grey
    bool indeterminate = false; ///< embossed in grey, over the dither
    bool checked = false;       ///< over the dither
};

/// Draws the picture at `at`, in a face that DrawButtonFace drew with the look of the same state.
void DrawButtonPicture(HDC dc, POINT at, HBITMAP picture, PictureLook look);

} // namespace luma
