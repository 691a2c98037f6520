// The Page Color dialog: the colours of the page, its grid and its tick marks.
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/colors/color_bar.h"
#include "files/colors/colors_window.h"
#include "files/colors/program_palette.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/paint.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/util/artwork.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"
#include "shell/util/run_dialog.h"
#include "shell/util/settings.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Lets the user pick a page colour and, from four line colours, one for the grid and one for the
// tick marks. Start loads the present colours into the controls and into two swatch indexes; the
// Grid and Tick Mark buttons decide which index the shared row of swatches shows and changes. A
// choice only redraws the swatches and the sample, and no colour is stored until OK calls Apply.
// The ids from 200 to 207 are tested as a range, so their order counts.
enum { kColorBar = 200, kPreview, kGrid, kTickMarks, kFirstSwatch, kCurrentChart = 208, kAllCharts, kSetAsDefault };

// The four swatches take the ids 204 to 207, right up to kCurrentChart at 208, so a fifth colour
// would need the ids after it moved.
constexpr COLORREF kLineColors[] = {RGB(0, 255, 255), kWhite, kLightGrey, kDarkGrey};
constexpr int kSwatchCount = std::size(kLineColors);
constexpr int kCheckBitmap = 3407;

ui::Dialog PageColorLayout() {
    using namespace ui;
    std::vector<Item> swatches;
    for (int index = 0; index < kSwatchCount; ++index)
        swatches.push_back(Button{kFirstSwatch + index, "", BS_OWNERDRAW}.Size(28, 24));
    const Column choices{
        Group{"Page", Custom{kColorBar, kColorBarClass, "", kColorBarPageColors}.Centered()},
        Group{"Lines", Column{Row{Radio{kGrid, "&Grid"}, Radio{kTickMarks, "&Tick Mark"}}, Row(swatches)}}};
    const Column results{
        Group{"Sample", Panel{kPreview}.Size(120, 96)},
        Group{"Apply To", Column{Radio{kCurrentChart, "&Current Chart"}, Radio{kAllCharts, "&All Charts"}}}};
    return {DialogId::PageColor, "Page Color",
            Column{Row{choices, results}, Check{kSetAsDefault, "Set as &Default"}, Buttons{Ok, Cancel, Help}}};
}

int SwatchOf(COLORREF color) {
    // A colour that is not in the table gives the end position, index 4, and 4 % 4 = 0 turns that
    // into the first swatch.
    return int(std::ranges::find(kLineColors, color) - kLineColors) % kSwatchCount;
}

class PageColorDialog {
public:
    LRESULT operator()(const MSG& message) {
        switch (message.message) {
        case WM_INITDIALOG: Start(message.hwnd); return true;
        case WM_DRAWITEM: DrawSwatch(MessageRecord<DRAWITEMSTRUCT>(message)); return true;
        // Hovering over the colour bar chooses nothing, so its notice is kept from OnCommand,
        // which would redraw the swatches and the sample.
        case WM_COMMAND: return CommandCodeOf(message) != kColorBarHover && OnCommand(CommandIdOf(message));
        default: return false;
        }
    }

private:
    bool ChoosingGrid() const { return IsDlgButtonChecked(m_dialog, kGrid); }
    // This returns a reference so that OnCommand can set whichever index is being edited.
    int& MarkedSwatch() { return ChoosingGrid() ? m_grid : m_tickMarks; }
    COLORREF PageColor() const { return GetColorBarColor(GetDlgItem(m_dialog, kColorBar)); }

    void Start(HWND dialog) {
        m_dialog = dialog;
        // Without an active chart the dialog starts from the colours in gAppSettings.
        const ChartSettings* chart = alpchartActive ? &alpchartActive->settings : nullptr;
        SelectColorBarColor(GetDlgItem(dialog, kColorBar), chart ? chart->crPage : gAppSettings.pageColor);
        m_grid = SwatchOf(chart ? chart->crGrid : gAppSettings.gridColor);
        m_tickMarks = SwatchOf(chart ? chart->crTickMarks : gAppSettings.tickMarkColor);
        CheckRadioButton(dialog, kGrid, kTickMarks, chart && chart->HasFineGrid() ? kTickMarks : kGrid);
        CheckRadioButton(dialog, kCurrentChart, kAllCharts, kCurrentChart);

        PaintControlWith(GetDlgItem(dialog, kPreview), [this](HDC dc, const RECT& area) { DrawPreview(dc, area); });
    }

    bool OnCommand(int id) {
        if (id == IDOK) {
            // Apply still reads the controls, so it must run before the dialog ends.
            Apply();
            EndDialog(m_dialog, IDOK);
            return true;
        }
        if (id < kColorBar || id >= kFirstSwatch + kSwatchCount) return false;
        if (id >= kFirstSwatch) MarkedSwatch() = id - kFirstSwatch;
        // All the swatches are redrawn, because the check mark also moves when the user switches
        // between grid and tick marks.
        for (int index = 0; index < kSwatchCount; ++index)
            InvalidateRect(GetDlgItem(m_dialog, kFirstSwatch + index), nullptr, false);
        InvalidateRect(GetDlgItem(m_dialog, kPreview), nullptr, false);
        return true;
    }

    void DrawSwatch(const DRAWITEMSTRUCT& item) {
        const int index = item.CtlID - kFirstSwatch;
        if (index < 0 || index >= kSwatchCount) return;
        FillSolidRect(item.hDC, item.rcItem, kLineColors[index]);
        DrawBevel(item.hDC, item.rcItem, kBlack, kBlack);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, Inflated(item.rcItem, -2, -2));
        if (index != MarkedSwatch()) return;
        const HBITMAP check = SharedBitmap(kCheckBitmap);
        RECT place = RectAt({}, GetBitmapSize(check));
        CenterRectOnRect(item.rcItem, place);
        // One bitmap serves light and dark swatches. Where it is white, both operations leave the
        // swatch as it is; where it is black, SRCAND gives black and MERGEPAINT gives white, which
        // shows up on a dark colour.
        BitBlt(item.hDC, place.left, place.top, place.Width(), place.Height(), MemoryDC(check), 0, 0,
               IsDarkColor(kLineColors[index]) ? MERGEPAINT : SRCAND);
    }

    void DrawPreview(HDC dc, const RECT& area) {
        constexpr int kParts = 4, kTickReach = 2;
        COLORREF color = kLineColors[MarkedSwatch()];
        // Only the sample uses the replacement; Apply stores the colour of the swatch itself.
        if (gAppSettings.noCyanOnDisplay) color = PickContrastingColor(PageColor(), color);
        FillSolidRect(dc, area, PageColor());
        // With the longer side as reach, the arms of each crossing span the whole sample and join
        // into lines; a reach of 2 leaves small crosses, 2 + 1 + 2 = 5 pixels wide.
        const int reach = ChoosingGrid() ? std::max(area.Width(), area.Height()) : kTickReach;
        for (int row = 1; row < kParts; ++row) {
            for (int column = 1; column < kParts; ++column) {
                const RECT crossing = RectAt({area.Width() * column / kParts, area.Height() * row / kParts}, {1, 1});
                FillSolidRect(dc, Inflated(crossing, reach, 0), color);
                FillSolidRect(dc, Inflated(crossing, 0, reach), color);
            }
        }
        // The border comes last, since grid lines run over the edges.
        DrawBevel(dc, area, kBlack, kBlack);
    }

    void Apply() const {
        const COLORREF page = PageColor(), grid = kLineColors[m_grid], tickMarks = kLineColors[m_tickMarks];
        // The defaults come before the returns below, so they are set even when no chart is open
        // or all charts are chosen.
        if (IsDlgButtonChecked(m_dialog, kSetAsDefault)) {
            std::tie(gAppSettings.pageColor, gAppSettings.gridColor, gAppSettings.tickMarkColor) =
                std::tie(page, grid, tickMarks);
            WritePageColors();
        }
        if (IsDlgButtonChecked(m_dialog, kAllCharts)) return ApplyPageColorsToAllCharts(page, grid, tickMarks);
        if (!alpchartActive) return;
        ChartSettings& settings = alpchartActive->settings;
        std::tie(settings.crPage, settings.crGrid, settings.crTickMarks) = std::tie(page, grid, tickMarks);
        alpchartActive->fModified = true;
        InvalidateChartRect(ActiveChartView());
        for (const HWND pane : GetViewPanes(ActiveChartView())) SendMessage(pane, WM_NCPAINT);
    }

    HWND m_dialog;
    int m_grid = 0;
    int m_tickMarks = 0;
};

} // namespace

bool RunPageColorDialog(HWND owner) {
    PageColorDialog dialog;
    return RunDialog(PageColorLayout(), owner, std::ref(dialog)) == IDOK;
}

} // namespace luma
