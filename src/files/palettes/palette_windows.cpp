// Attaching, sharing, placing and cycling the palette windows of charts.
#include "files/palettes/palette_windows.h"

#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/window_list.h"
#include "files/palettes/palette_commands.h"
#include "platform/windows/input.h"
#include "platform/windows/menu.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/charts/chart_windows.h"
#include "shell/controls/icon_grid.h"
#include "shell/controls/tooltips.h"
#include "shell/util/artwork.h"
#include "shell/util/commands.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/messages.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_palettes.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kScreenMargin = 6;
constexpr int kNextPaletteBitmap = 3587;
constexpr int kPreviousPaletteBitmap = 3588;
constexpr int kDefaultPaletteBitmap = 3589;

bool IsInUse(HWND palette) {
    return std::ranges::any_of(OpenCharts(), [&](const Chart* chart) { return GetChartPalette(*chart) == palette; });
}

/// A chart that joins a shared palette leaves it where it is.
void AdoptPalettePosition(Chart& chart, HWND palette) {
    // A window in the background is not where it will be once it is maximized.
    if (chart.ptPalettePos.x != Chart::kPaletteNotPlaced || &chart != alpchartActive) return;
    RECT place = GetWindowRect(palette);
    ConstrainRectToBounds(GetWindowRect(GetDesktopWindow()), place, kScreenMargin);
    // The place is kept relative to the chart window's corner: a palette at (300, 120) over a
    // chart window at (200, 100) gives (100, 20).
    chart.ptPalettePos = place.TopLeft() - GetWindowRect(GetChartWindow(chart)).TopLeft();
}

HWND FindOrOpenPalette(Chart& chart, const std::string& name, bool noReuse) {
    // An empty name gives null, which sends ShowChartPalette on to the standard palette.
    if (name.empty()) return {};
    // `noReuse` skips the search among open palettes, so the chart gets a window of its own.
    if (const HWND shared = noReuse ? HWND{} : FindPaletteWindowByName(name)) {
        AdoptPalettePosition(chart, shared);
        return shared;
    }
    const HWND opened = OpenPaletteWindow(gFrame.window, MakePalettePath(name), PaletteSource::File);
    // The built-in palette is tried only after the file could not be opened, so a file of the same
    // name takes precedence.
    return opened ? opened : CreatePaletteFromBuiltIn(name);
}

void ShowAtItsPlace(HWND palette) {
    const POINT place = GetDefaultPalettePositions().shapes;
    // Neither this call nor the next activates the palette, so the window the user is working in
    // stays active.
    SetWindowPos(palette, {}, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(palette, SW_SHOWNOACTIVATE);
    // The chart is to remember only a place that the user chose; until then the palette follows the frame's edge.
    for (MSG moved; PeekMessage(moved, gFrame.window, IGN_MOVED, IGN_MOVED, PM_REMOVE);) {
    }
}

/// Palettes are browsed in this order: by title, then by file name.
using BrowseKey = std::pair<std::string, std::string>;

// Both parts are in upper case, so the order ignores ASCII case. The file name decides between
// equal titles, without which one of two such palettes could never be reached. A file whose title
// can't be read has no key and is left out of the cycle.
std::optional<BrowseKey> BrowseKeyOf(const std::string& name) {
    const auto title = ReadPaletteTitle(MakePalettePath(name));
    return title ? std::optional(BrowseKey{AsciiUpper(*title), AsciiUpper(name)}) : std::nullopt;
}

bool SuitsChart(const std::string& name, const Chart& chart) {
    const auto kind = ReadPaletteKind(MakePalettePath(name));
    const TemplateKind chartKind = chart.header.chartKind;
    // A palette of kind None suits every chart. Otherwise the palette's kind is reduced to its
    // base before the comparison, while the chart's own kind is replaced only if it is a custom
    // one.
    return kind && (kind == TemplateKind::None ||
                    BaseKind(*kind) == (IsCustomKind(chartKind) ? TemplateKind::Custom : chartKind));
}

/// The default palette lies outside the order, before the first and after the last.
std::string NeighbourPalette(const Chart& chart, bool towardStart) {
    // Ctrl reverses the setting for this one step: with gCycleSameKind on, holding it admits
    // palettes of other kinds, and with it off, holding it keeps to the chart's kind.
    const bool kindOnly = gCycleSameKind != IsKeyDown(VK_CONTROL);
    const std::string home = GetChartDefaultPaletteName(chart);
    const std::string shown = GetChartPaletteName(chart);
    // `from` is empty when the default palette is shown or the shown one has no key. Every file is
    // then a candidate, and the cycle enters at its near end.
    const auto from = shown == home ? std::nullopt : BrowseKeyOf(shown);
    // The direction lives in this comparison alone, so the search below is the same both ways.
    const auto precedes = [&](const BrowseKey& a, const BrowseKey& b) { return towardStart ? a > b : a < b; };

    // One pass finds the closest key beyond `from`, so the list needs no sorting. With titles A, B
    // and C and A shown, going forward leaves B and C, and B wins as it precedes C. Going back
    // from A leaves none, which gives the default, and going back from the default gives C.
    std::optional<BrowseKey> nearest;
    for (const std::string& name : ListPaletteFiles()) {
        const auto key = BrowseKeyOf(name);
        if (!key || key->second == home || (from && !precedes(*from, *key))) continue;
        if ((!kindOnly || SuitsChart(name, chart)) && (!nearest || precedes(*key, *nearest))) nearest = key;
    }
    return nearest ? nearest->second : home;
}

} // namespace

HWND GetChartPaletteWindow(HWND chartWindow) {
    const ChartView* view = GetChartView(chartWindow);
    return view && view->chart ? view->hwndChartPalette : HWND{};
}

void SetChartPaletteWindow(HWND chartWindow, HWND palette) {
    if (ChartView* view = GetChartView(chartWindow); view && view->chart) view->hwndChartPalette = palette;
}

std::string GetChartPaletteName(const Chart& chart) {
    const ShapeDefTable* table = GetPaletteShapeDefTable(GetChartPalette(chart));
    return table ? table->name : std::string();
}

std::string GetChartDefaultPaletteName(const Chart& chart) {
    // Upper case is also the form of the file names in a BrowseKey, so NeighbourPalette can
    // compare the two directly.
    return AsciiUpper(chart.settings.szPaletteFile);
}

void SetChartDefaultPaletteName(Chart& chart, std::string_view name) {
    chart.settings.szPaletteFile = name;
}

// The search goes through the open charts, so a palette window that is attached to none of them is
// not found.
HWND FindPaletteWindowByName(std::string_view name) {
    for (const Chart* chart : OpenCharts())
        if (const HWND palette = GetChartPalette(*chart);
            palette && EqualsIgnoreCase(GetChartPaletteName(*chart), name))
            return palette;
    return {};
}

HWND ShowChartPalette(HWND chartWindow, std::string_view name, bool noReuse, bool* usedStandard) {
    if (usedStandard) *usedStandard = false;
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart) return {};
    // Only the file name counts, so a folder in `name` is dropped.
    const std::string wanted = GetPathTail(name.empty() ? GetChartDefaultPaletteName(*chart) : std::string(name));
    // With neither a name nor a default, the open command is run first. If it reports failure, the
    // empty name fails below as well and the standard palette is tried.
    if (wanted.empty() && OpenPaletteCommand(chartWindow)) return GetChartPaletteWindow(chartWindow);

    HWND palette = FindOrOpenPalette(*chart, wanted, noReuse);
    if (!palette) {
        // This is set as soon as the wanted palette fails, so it can be true even when the result
        // is null.
        if (usedStandard) *usedStandard = true;
        const std::string standard = MakePaletteFileName(LoadChartKindName(BaseKind(chart->header.chartKind)));
        palette = FindOrOpenPalette(*chart, standard, noReuse);
    }
    if (!palette) return {};
    // If the chart already shows this window there is nothing to swap, and releasing it could
    // destroy the very palette about to be shown.
    if (const HWND shown = GetChartPaletteWindow(chartWindow); shown != palette) {
        // The old palette is hidden first because the release destroys it only if no other chart
        // uses it. A shared one would otherwise stay on the screen.
        ShowWindow(shown, SW_HIDE);
        // The release must come before the new window is attached, since it clears the view's
        // field and lets go of whatever stands there.
        ReleaseChartPaletteWindow(chartWindow);
        SetChartPaletteWindow(chartWindow, palette);
    }
    PositionPaletteWindow(chartWindow);
    return palette;
}

void ReleaseChartPaletteWindow(HWND chartWindow, bool force) {
    ChartView* view = GetChartView(chartWindow);
    // The field is cleared before IsInUse looks through the charts, so that this chart does not
    // itself count as a user.
    const HWND palette = view && view->chart ? std::exchange(view->hwndChartPalette, {}) : HWND{};
    if (!palette || (!force && IsInUse(palette))) return;
    // The chance to save comes before the next line destroys the window.
    if (IsKeyDown(VK_SCROLL)) SavePaletteIfConfirmed(palette);
    // When the release is forced, other charts may still use the window. The null replacement
    // clears their fields too, so that none keeps a dead handle.
    ReplacePaletteWindow(palette, {});
}

void ReplacePaletteWindow(HWND old, HWND replacement) {
    // All views are switched before the window goes, so nothing that runs during its destruction
    // finds the old handle in a view.
    for (const Chart* chart : OpenCharts())
        if (ChartView* view = FindChartView(*chart); view && view->hwndChartPalette == old)
            view->hwndChartPalette = replacement;
    DestroyWindow(old);
}

void PositionPaletteWindow(HWND chartWindow) {
    // Only the active chart places its palette. Calls for other chart windows, or while all are
    // closing, change nothing.
    if (!alpchartActive || chartWindow != ActiveChartView() || gAppFlags.Has(AppFlag::ClosingAll)) return;
    const HWND palette = GetChartPalette(*alpchartActive);
    // Palettes of other charts are hidden even if the active chart has none. The test against
    // `palette` spares a shared window from being hidden and shown again.
    for (const Chart* other : OpenCharts())
        if (const HWND shown = GetChartPalette(*other); shown != palette) ShowWindow(shown, SW_HIDE);
    // While the frame is minimized, the palette is neither placed nor shown.
    if (!palette || IsIconic(gFrame.window)) return;

    gTextBar.CheckBarButton(Cmd::ShapePaletteButton, gShapePaletteShown);
    if (!gShapePaletteShown) {
        ShowWindow(palette, SW_HIDE);
        return;
    }
    ShowAtItsPlace(palette);
    // Among other things, this dims the selection while the tool is not the one that places shapes.
    UpdateToolbarStates(chartWindow);
    // Paints the palette now instead of when the message queue next runs empty.
    UpdateWindow(palette);
}

HMENU MakePaletteMenu(TemplateKind kind) {
    std::vector<MenuItem> items{{"&Open...", Cmd::PaletteOpen},
                                {"&Save", Cmd::PaletteSave},
                                kMenuSeparator,
                                {"&Edit...", Cmd::PaletteEdit},
                                {"&Preferences...", Cmd::PalettePreferences},
                                {"S&hape Properties...", Cmd::PaletteShapeProperties}};
    if (!IsCustomPalette(kind)) items.insert(items.end(), {kMenuSeparator, {"&Reset", Cmd::PaletteReset}});
    return CreateMenu({{"Fi&le", std::move(items)},
                       {SharedBitmap(kPreviousPaletteBitmap), Cmd::PalettePrevious, MF_HELP},
                       {SharedBitmap(kDefaultPaletteBitmap), Cmd::PaletteDefault, MF_HELP},
                       {SharedBitmap(kNextPaletteBitmap), Cmd::PaletteNext, MF_HELP}});
}

void UpdateShapePropertiesMenuItem(HMENU menu) {
    // The command applies to a single shape, so no selection and a multiple selection both gray
    // it.
    const bool oneShape = GetIconGridSelCount(GetChartPaletteWindow(ActiveChartView())) == 1;
    EnableMenuItem(menu, Cmd::PaletteShapeProperties, oneShape ? MF_ENABLED : MF_GRAYED);
}

bool CyclePalette(bool towardStart) {
    if (!alpchartActive) return false;
    // NeighbourPalette reads the title of each palette file, which can take a while.
    const WaitCursor wait;
    const std::string target = NeighbourPalette(*alpchartActive, towardStart);
    // The target is empty when no neighbour is left and the chart has no default. It equals the
    // shown name when the cycle leads back to the same palette. Neither leaves anything to switch
    // to.
    if (target.empty() || target == GetChartPaletteName(*alpchartActive)) {
        MessageBeep();
        return false;
    }
    return bool(ShowChartPalette(ActiveChartView(), target));
}

bool RestoreChartDefaultPalette() {
    if (!alpchartActive) return false;
    const std::string home = GetChartDefaultPaletteName(*alpchartActive);
    if (home.empty()) {
        // The command is only posted and runs later, so the result can't say yet whether a palette
        // will be opened.
        PostCommand(Cmd::PaletteOpen);
        return false;
    }
    // A default palette that is already shown counts as success and is not attached again.
    return home == GetChartPaletteName(*alpchartActive) || ShowChartPalette(ActiveChartView(), home);
}

void ShowPaletteShapeHint(int index, HWND palette) {
    static std::pair<HWND, int> lastCell;
    // The exchange records the new cell and yields the last one, so moves within one cell do not
    // start the hover again. Between cells the prompt is renewed each time. While hints are off,
    // the last cell is not updated.
    if (gAppSettings.hintOff || (std::exchange(lastCell, {palette, index}) == std::pair{palette, index} && index >= 0))
        return;
    ShapeDefTable* table = GetPaletteShapeDefTable(palette);
    const ShapeDef* def = table ? ShapeDefAt(*table, index) : nullptr;
    if (!def) {
        ShowStatusPrompt(Str::PromptSelectShape);
        return;
    }
    const std::string name = ToUtf8(def->name);
    ShowStatusText(FormatResString(Str::PromptPaletteShape, name));
    // The tip of the previous cell goes before the hover for this one starts.
    HideTooltip();
    StartTooltipHover({palette, ClientToScreen(palette, GetIconCellRect(*GetIconGrid(palette), index)), index, name});
}

} // namespace luma
