// A status line: a row of panes with a text each.
#pragma once

#include "shell/controls/control_bar.h"

#include <string>
#include <string_view>
#include <vector>

namespace luma {

enum class PaneStyle : WORD { NoBorders = 0x0100, Raised = 0x0200, HideText = 0x0400, Stretch = 0x0800 };

struct BarPane {
    Flags<PaneStyle> style{};
    int textWidth = 0;
    std::string text{};
};

class PaneBar : public ControlBar {
public:
    void SetPanes(std::vector<BarPane> panes);
    void SetPaneText(int index, std::string_view text);
    std::string GetPaneText(int index) const;
    /// The first pane that may stretch takes the spare room.
    RECT GetPaneRect(int index) const;

private:
    void OnCreate() override;
    void Paint(HDC dc) override;

    std::vector<BarPane> m_panes;
};

} // namespace luma
