// A status line: a row of panes with a text each.
#include "shell/controls/pane_bar.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/util/draw_utils.h"
#include "shell/util/resource_strings.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kGap = 2;
constexpr int kTextMargin = 2;

void DrawPaneText(HDC dc, const RECT& rect, const BarPane& pane) {
    const bool raised = pane.style.Has(PaneStyle::Raised);
    if (!pane.style.Has(PaneStyle::NoBorders))
        DrawBevel(dc, rect, raised ? kWhite : kDarkGrey, raised ? kDarkGrey : kWhite);
    if (!pane.style.Has(PaneStyle::HideText))
        DrawText(dc, pane.text, Inflated(rect, -kTextMargin, -1), DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
}

} // namespace

void PaneBar::OnCreate() {
    SetPaneBarFont(BarFont());
}

void PaneBar::SetPaneBarFont(HFONT font) {
    m_font = font;
    const OwnedDC display(CreateIC("DISPLAY"));
    const ScopedUse selected(display.Get(), m_font);
    FitHeightTo(GetTextMetrics(display).tmHeight + 3);
}

void PaneBar::SetPanes(std::vector<BarPane> panes) {
    m_panes = std::move(panes);
    InvalidateRect(Window(), nullptr, true);
}

void PaneBar::SetPaneText(int index, std::string_view text) {
    if (!Window() || index < 0 || index >= int(m_panes.size()) || m_panes[index].text == text) return;
    m_panes[index].text = text;
    InvalidateRect(Window(), GetPaneRect(index), true);
}

std::string PaneBar::GetPaneText(int index) const {
    return index >= 0 && index < int(m_panes.size()) ? m_panes[index].text : "";
}

RECT PaneBar::GetPaneRect(int index) const {
    RECT rect = InsideRect();
    int spare = rect.Width();
    for (const BarPane& pane : m_panes) spare -= pane.textWidth + kGap + 2 * kTextMargin;
    for (const BarPane& pane : m_panes) {
        rect.right = rect.left + pane.textWidth + 2 * kTextMargin;
        if (pane.style.Has(PaneStyle::Stretch) && spare > 0) rect.right += std::exchange(spare, 0);
        if (index-- == 0) return rect;
        rect.left = rect.right + kGap;
    }
    return {};
}

void PaneBar::Paint(HDC dc) {
    ControlBar::Paint(dc);
    FillSolidRect(dc, {0, 1, InsideRect().right, 2}, kWhite);
    const ScopedUse font(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    for (int index = 0; index < int(m_panes.size()); ++index) DrawPaneText(dc, GetPaneRect(index), m_panes[index]);
}

} // namespace luma
