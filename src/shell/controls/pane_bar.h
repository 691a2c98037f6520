// A status line: a row of panes with a text each.
#pragma once

#include "platform/base/flags.h"
#include "platform/system/resources.h"
#include "shell/controls/control_bar.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace luma {

using platform::Flags, platform::HDC, platform::HFONT, platform::RECT, platform::StringId, platform::WORD;

enum class PaneStyle : WORD { NoBorders = 0x0100, Raised = 0x0200, HideText = 0x0400, Stretch = 0x0800 };

struct BarPane {
    Flags<PaneStyle> style{};
    int textWidth = 0;
    std::string text{};
    StringId id = StringId::None;
};

class PaneBar : public ControlBar {
public:
    void SetPanes(std::vector<BarPane> panes);
    /// Also gives the bar the height for it. The font stays the caller's.
    void SetPaneBarFont(HFONT font);

    void SetPaneText(int index, std::string_view text);
    std::string GetPaneText(int index) const;
    /// The first pane that may stretch takes the spare room.
    RECT GetPaneRect(int index) const;

private:
    void OnCreate() override;
    void Paint(HDC dc) override;

    std::vector<BarPane> m_panes;
    HFONT m_font;
};

} // namespace luma
