// The yellow balloon that comes up when the pointer rests on a tool.
#pragma once

#include "platform/base/types.h"

#include <initializer_list>
#include <string>

namespace luma {

using platform::HWND, platform::POINT, platform::RECT;

inline constexpr char kTooltipClass[] = "KVR:PLX:BH";

/// A tool that has a tip.
struct TooltipRegion {
    HWND window{};
    RECT rect{}; ///< In screen coordinates.
    int id = 0;
    std::string text{}; ///< Empty: no tip.
};

bool InitTooltips();
void TermTooltips();
/// The window that owns the balloon and bounds its placement.
void SetTooltipFrame(HWND frame);
/// In quick mode the first tip comes later, and those right after it almost at once.
void SetTooltipQuickMode(bool quick);
void EnableTooltips(bool enable);
void AddTooltipExclusions(std::initializer_list<int> ids);
bool IsTooltipExcluded(int id);

void StartTooltipHover(TooltipRegion tool);
void HideTooltip();
void EndTooltipQuickPeriod();
/// Whether a screen point lies on the tool that is waiting for its tip or showing it.
bool HitTestCurrentTip(POINT point);
/// The text of the balloon on show; empty when there is none.
std::string ShownTooltipText();

} // namespace luma
