// Inside the layer only: where windows meet graphics. This header shows Qt types.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <memory>
#include <span>
#include <string>

#include "platform/base/types.h"

namespace platform {

/// Creates the QApplication unless there is one: on xcb when an X display is offered, offscreen when there is no
/// display at all. Call it before any other use of Qt's GUI classes.
void EnsureApplication();
/// Image pixels for each logical pixel on this display: a whole number, at least 1.
int DisplayScale();
/// Qt hands the large fills of a paint to the thread of its pool, which it starts at the first such fill and keeps
/// for a while. Call this ahead of the first paint of a widget that Qt fills so, such as a long scroll bar, so that the
/// thread is ready by then rather than started within that paint.
void StartFillThread();

/// A retained image as one context sees it. Everything but the image itself is in logical pixels.
struct SurfacePart {
    QImage* image = nullptr; ///< Format_RGB32 or Format_ARGB32_Premultiplied. Its device pixel ratio is ignored.
    int scale = 1;           ///< Image pixels for each logical pixel.
    QPoint origin;           ///< Where the context's device point (0, 0) lies in the image.
    QRegion clip;            ///< What may be touched, measured from the image's corner.
};

/// What a window context draws on: usually one image; several for a context that draws across windows.
class Surface {
public:
    virtual ~Surface() = default;

    /// Asked at the start of every drawing call, so that a context follows its window: keep it cheap. The result must
    /// hold until the next call. Empty when nothing is visible, or the window is gone.
    virtual std::span<const SurfacePart> Parts() = 0;
    /// Pixels of a part have changed; `area` is measured like its clip. Called for every figure: keep it cheap too.
    virtual void Touched(std::size_t part, const QRect& area) = 0;
    /// Asked before pixels are read, so that the parts show what the screen shows where Qt paints by itself.
    virtual void BeforeRead() {}
    /// Asked before a part's pixels are drawn on or read, as a part's image may be made only then. It stays the image
    /// that `Parts` gave, or stays null if it cannot be made.
    virtual void NeedPixels(std::size_t /*part*/) {}
};

/// A display context on the surface; DeleteDC ends it.
[[nodiscard]] HDC CreateSurfaceDC(std::shared_ptr<Surface> surface);
/// Points a context at another surface (or none), keeping its state: for private and class contexts.
void SetDCSurface(HDC dc, std::shared_ptr<Surface> surface);
/// Takes a region in device pixels out of the context's clipping region; returns the kind of what is left.
int ExcludeClipRegion(HDC dc, const QRegion& region);

/// The bitmap's pixels, with its scale as the device pixel ratio; null for a stale handle.
QImage ToQImage(HBITMAP bitmap);
/// A colour bitmap whose scale is the image's device pixel ratio.
[[nodiscard]] HBITMAP CreateBitmapFromImage(const QImage& image);
/// The font as a widget should have it; the system font for a null or stale handle.
QFont ToQFont(HFONT font);
/// Decodes SVG, PNG or PBM. SVG is rendered at `scale`, which becomes the device pixel ratio. Null when unreadable.
QImage DecodeArtwork(ByteView bytes, int scale);
/// The pixels that the build drew of the shipped SVG picture at `path`, whose bytes are `drawing`, at `scale`; null
/// when it drew none, or drew them from other bytes. Equal to what DecodeArtwork gives.
QImage ArtworkDrawnAhead(const std::string& path, ByteView drawing, int scale);

} // namespace platform
