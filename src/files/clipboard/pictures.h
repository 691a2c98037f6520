// Pictures of copied objects, and new shapes from pasted pictures and text.
#pragma once

#include "platform/graphics/metafile.h"
#include "render/paint/render_flags.h"

namespace luma {

using platform::Bytes, platform::HWND, platform::MetafilePicture, platform::POINT, platform::RECT, platform::SIZE;

struct Chart;

/// For RenderSelectionMetafile: the picture shows exactly the extent given.
inline constexpr RenderFlag kRenderGivenExtent{0x100};

/// A picture of the marked objects. `extent`, when given, is the area to take if nothing is marked or the flags ask for
/// it, and receives the area taken.
std::optional<MetafilePicture> RenderSelectionMetafile(Chart& chart, RECT* extent, RenderFlags flags);

/// A picture of the clipboard, or a bitmap turned into one.
struct PastedPicture {
    Bytes metafile;
    SIZE size; ///< In chart units.
    bool fromBitmap = false;
};

bool ClipboardHasPicture();
std::optional<PastedPicture> GetPastedPicture(HWND chartWindow);
/// Whether the clipboard's image is one that is too large to be drawn, which no picture is made of.
bool ClipboardPictureTooLarge();

/// Makes a text shape of the clipboard's text.
bool PasteTextAsShape(HWND chartWindow);
/// Makes a floating shape of a picture; `size` is in chart units.
void PasteMetafileAsShape(HWND chartWindow, Bytes metafile, SIZE size);
/// Half an inch inside the visible part of the chart.
POINT GetPasteOrigin(HWND chartWindow);

} // namespace luma
