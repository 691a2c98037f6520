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

void PaneBar::SetBarIndicators(std::span<const StringId> ids) {
    const OwnedDC display(CreateIC("DISPLAY"));
    const ScopedUse font(display.Get(), m_font);
    std::vector<BarPane> panes;
    for (const StringId id : ids) {
        BarPane pane{.textWidth = GetSystemMetrics(SM_CXSCREEN) / 4, .text = LoadResString(id), .id = id};
        if (id != StringId::None) pane.textWidth = GetTextExtent(display, pane.text).cx;
        if (id == StringId::None && panes.empty()) pane.style = {PaneStyle::NoBorders, PaneStyle::Stretch};
        panes.push_back(std::move(pane));
    }
    SetPanes(std::move(panes));
}

std::optional<int> PaneBar::PaneCommandToIndex(StringId id) const {
    const auto pane = std::ranges::find(m_panes, id, &BarPane::id);
    return pane == m_panes.end() ? std::nullopt : std::optional(int(pane - m_panes.begin()));
}

void PaneBar::SetPaneInfo(int index, BarPane pane) {
    m_panes.at(index) = std::move(pane);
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
