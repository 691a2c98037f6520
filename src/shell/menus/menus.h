// The frame's menu bars and accelerators.
#pragma once

#include "platform/windows/menu.h"
#include "shell/util/commands.h"

#include <span>

namespace luma {

using platform::ACCEL, platform::HMENU, platform::StringId;

/// Where the Window popup stands in the chart and tour menus.
inline constexpr int kWindowPopupPosition = 6;

/// The items of the Zoom Factor menu, with their percentages.
inline constexpr std::pair<Command, int> kZoomFactors[] = {
    {Cmd::Zoom200, 200}, {Cmd::Zoom100, 100}, {Cmd::Zoom75, 75}, {Cmd::Zoom50, 50}, {Cmd::Zoom25, 25}};

[[nodiscard]] HMENU CreateFrameMenu(); ///< While no chart is open.
[[nodiscard]] HMENU CreateChartMenu();
[[nodiscard]] HMENU CreateTourMenu();

/// Switches the chart windows to the Quick Tour's menu or back, and sets AppFlag::QuickTour to match.
void SetQuickTourMode(bool on);

std::span<const ACCEL> FrameAccelerators();
/// Without the keys that belong to the container.
std::span<const ACCEL> InPlaceAccelerators();

/// For WM_INITMENUPOPUP: greys and checks the items, and returns the popup's prompt, if it has one.
StringId UpdateMenuPopup(HMENU popup);

} // namespace luma
