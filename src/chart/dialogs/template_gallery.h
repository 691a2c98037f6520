// The Template Gallery, where every new chart starts.
#pragma once

#include "layout/template/grid_types.h"
#include "platform/base/types.h"

namespace luma {

using platform::HDC, platform::HWND, platform::RECT;

/// Besides these, a choice is the id of a chart button: kGalleryFirstChart plus the kind.
inline constexpr int kGalleryCancelled = 0;
inline constexpr int kGalleryNoChoice = 2;
inline constexpr int kGalleryFirstChart = 100;
inline constexpr int kGalleryCustom = 108;
inline constexpr int kGallerySamples = 151;
inline constexpr int kGalleryUserTemplates = 152;
inline constexpr int kGalleryQuickTour = 4073;

/// The modeless gallery, as the message loop sees it.
struct GalleryState {
    /// The gallery's window. While it exists and `open` is null the user has chosen: the message loop then destroys
    /// it and calls CreateChartFromGallery with `choice`.
    HWND dialog{};
    HWND open{};
    int choice = kGalleryNoChoice;
};
/// Program-wide, because the gallery is modeless: the message loop hands it its messages, and creates the chosen
/// chart once it has closed.
inline GalleryState gGallery;

void RegisterGalleryButtonClass();

/// Draws the picture of a choice in the middle of `room`.
void DrawGalleryPicture(HDC dc, const RECT& room, int choice);

/// Opens the gallery beside the frame; false when it was being opened already.
bool ShowTemplateGallery();

/// Runs the gallery modally, for a container that wants a new chart, and returns the choice.
[[nodiscard]] int RunTemplateGallery(HWND owner);

/// After kGalleryCustom, gGallery.choice is kGalleryNoChoice when the user chose no grid.
void CreateChartFromGallery(HWND owner, int choice);

} // namespace luma
