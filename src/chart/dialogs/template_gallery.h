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

/// The gallery's window. While it exists and gGalleryOpen is null the user has chosen: the message loop then
/// destroys it and calls CreateChartFromGallery with gGalleryChoice.
inline HWND gGalleryDlg{};
inline HWND gGalleryOpen{};
inline int gGalleryChoice = kGalleryNoChoice;

void RegisterGalleryButtonClass();

/// Draws the picture of a choice in the middle of `room`.
void DrawGalleryPicture(HDC dc, const RECT& room, int choice);

/// Opens the gallery beside the frame; false when it was being opened already.
bool ShowTemplateGallery();

/// Runs the gallery modally, for a container that wants a new chart, and returns the choice.
[[nodiscard]] int RunTemplateGallery(HWND owner);

/// After kGalleryCustom, gGalleryChoice is kGalleryNoChoice when the user chose no grid.
void CreateChartFromGallery(HWND owner, int choice);

} // namespace luma
