// The Page Setup dialog.
#include "render/print/page_setup.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/model/page_metrics.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/scroll.h"
#include "chart/view/window_list.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/paint.h"
#include "render/print/field_errors.h"
#include "render/print/papers.h"
#include "shell/dialogs/shell_dialogs.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/intl.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/run_dialog.h"
#include "strings/render_print.h"

using namespace platform;

namespace luma {
namespace {

// Lets the user edit a copy of the active chart's page setup and applies it when the dialog ends
// with OK. Each change to a field or the paper list goes straight into the copy, even while it is
// unsound; Validate checks the copy before a radio button takes effect or the dialog closes.
// ApplyPageSetup then stores it and refreshes what depends on it. Sizes and margins are held in
// chart units, and inches or centimetres affect only how they are read and shown.
enum Control {
    kPaperList = 309,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kWidth,
    kHeight,
    // These four must stay consecutive and in this order: OnCommand tests them as one range, and
    // CheckRadioButton takes each pair as its first and last button.
    kLandscape,
    kPortrait,
    kInches,
    kCentimeters,
    kPortraitPicture = 549,
    kLandscapePicture,
    kPageColor = 680,
};

// Ties an edit control to the member it edits, so that showing, reading and checking can share one
// table.
struct Field {
    Control id;
    int PageSetup::*value;

    bool IsDimension() const { return id == kWidth || id == kHeight; }
};

/// In the order in which they are checked.
constexpr Field kFields[] = {{kWidth, &PageSetup::cx},    {kHeight, &PageSetup::cy}, {kLeft, &PageSetup::left},
                             {kRight, &PageSetup::right}, {kTop, &PageSetup::top},   {kBottom, &PageSetup::bottom}};

ui::Dialog PageSetupLayout() {
    using namespace ui;
    const auto field = [](Control id) { return Edit{id}.Width(64); };
    const Group paper{
        "Paper &Size",
        Column{Combo{kPaperList}, Grid{4, {Label{"&Width:"}, field(kWidth), Label{"H&eight:"}, field(kHeight)}}}};
    const Group margins{"Margins", Grid{4,
                                        {Label{"&Left:"}, field(kLeft), Label{"&Right:"}, field(kRight), Label{"&Top:"},
                                         field(kTop), Label{"&Bottom"}, field(kBottom)}}};
    // Both pictures share one place, and ShowChoices shows the one that fits.
    const Group orientation{"Orientation",
                            Row{Stack{Label{kPortraitPicture, "~B_PORTRAIT"}, Label{kLandscapePicture, "~B_LANDSCAPE"}},
                                Column{Radio{kPortrait, "&Portrait"}, Radio{kLandscape, "L&andscape"}}}};
    const Group units{"Units", Column{Radio{kInches, "&Inches"}, Radio{kCentimeters, "&Centimeters"}}};
    return {DialogId::PageSetup, "Page Setup",
            Row{Column{paper, margins, Row{orientation, units}},
                ButtonColumn{Ok, Cancel, Button{kPageColor, "Page C&olor"}, Help}}};
}

// Writes into the caller's PageSetup through a reference, even if the user cancels later, so the
// caller must pass a copy. A field that cannot be read is held as -1.
class PageSetupDialog {
public:
    explicit PageSetupDialog(PageSetup& page) : m_page(page) {}

    LRESULT operator()(const MSG& message) {
        m_dialog = message.hwnd;
        if (message.message == WM_INITDIALOG) Init();
        // Returning true for WM_INITDIALOG lets Windows give the first control the focus.
        return message.message == WM_INITDIALOG ||
               (message.message == WM_COMMAND && OnCommand(CommandIdOf(message), CommandCodeOf(message)));
    }

private:
    bool Metric() const { return m_page.units == PageUnits::Centimeters; }
    bool Landscape() const { return m_page.orientation != PageOrientation::Portrait; }
    // Swapping is its own inverse, so this turns a paper's upright size into the page's and back:
    // a landscape page of 11 by 8.5 is looked up as 8.5 by 11.
    SIZE Oriented(SIZE size) const { return Landscape() ? SIZE{size.cy, size.cx} : size; }
    StringId MarginMessage() const { return Metric() ? Str::BadMarginsMetric : Str::BadMarginsInches; }

    void Init() {
        FillPaperList(GetDlgItem(m_dialog, kPaperList));
        for (const Field& field : kFields) SubclassWindow(GetDlgItem(m_dialog, field.id), DecimalFieldProc);
        // Needs the filled list, because it selects an entry in it.
        SelectPaperForSize();
        ShowChoices();
        ShowFields();
    }

    bool OnCommand(int id, int code) {
        if (id == IDOK) {
            Accept();
        } else if (id == kPageColor) {
            RunPageColorDialog(m_dialog);
        } else if (id == kPaperList && code == CBN_SELCHANGE) {
            ChoosePaper();
        } else if (id >= kLandscape && id <= kCentimeters) {
            // A double click on a radio button acts like OK.
            code == BN_DOUBLECLICKED ? Accept() : Choose(Control(id));
        } else if (code == EN_CHANGE && !m_writingFields) {
            for (const Field& field : kFields)
                if (field.id == id) ReadField(field);
        } else {
            return false;
        }
        return true;
    }

    void ShowChoices() const {
        CheckRadioButton(m_dialog, kLandscape, kPortrait, Landscape() ? kLandscape : kPortrait);
        CheckRadioButton(m_dialog, kInches, kCentimeters, Metric() ? kCentimeters : kInches);
        ShowDlgItem(m_dialog, kPortraitPicture, !Landscape());
        ShowDlgItem(m_dialog, kLandscapePicture, Landscape());
    }

    void ShowFields() {
        constexpr int kDecimals = 2;
        // Setting a field's text sends EN_CHANGE. Without the flag, the value rounded to two
        // decimals would be read back over the exact one.
        const ScopedValue writing(m_writingFields, true);
        for (const Field& field : kFields)
            SetDlgItemMeasure(m_dialog, field.id, m_page.*field.value, Metric(), kDecimals);
    }

    std::optional<int> SelectPaperForSize() {
        const auto paper = FindPaperOfSize(Oriented({m_page.cx, m_page.cy}));
        // An index of -1 clears the selection. Selecting from code sends no CBN_SELCHANGE, so
        // ChoosePaper is not set off.
        ComboSetSelection(GetDlgItem(m_dialog, kPaperList), paper.value_or(-1));
        if (!paper) m_page.paperCode = -1;
        return paper;
    }

    void TakeUnitsOf(const Paper& paper) {
        m_page.units = paper.metric ? PageUnits::Centimeters : PageUnits::Inches;
        ShowChoices();
        ShowFields();
    }

    void ChoosePaper() {
        const int index = ComboSelection(GetDlgItem(m_dialog, kPaperList));
        if (index < 0) return;
        // The list index is used directly on kPapers, so both must keep the same order.
        const SIZE size = Oriented(kPapers[index].size);
        m_page.cx = size.cx;
        m_page.cy = size.cy;
        TakeUnitsOf(kPapers[index]);
    }

    void ReadField(const Field& field) {
        // Unreadable text becomes -1, which is below the minimum of each field and so fails in
        // Validate.
        m_page.*field.value = GetDlgItemMeasure(m_dialog, field.id, Metric()).value_or(-1);
        const auto paper = field.IsDimension() ? SelectPaperForSize() : std::nullopt;
        // Typing a size that matches a paper of the other system switches the units and rewrites
        // the fields at once.
        if (paper && kPapers[*paper].metric != Metric()) TakeUnitsOf(kPapers[*paper]);
    }

    /// The orientation and the units change only while every field is sound.
    void Choose(Control button) {
        // The clicked button is already marked by now, so a refusal sets the marks back to the
        // stored choice.
        if (!Validate()) return ShowChoices();
        if (button == kInches || button == kCentimeters) {
            m_page.units = button == kInches ? PageUnits::Inches : PageUnits::Centimeters;
        } else if ((button == kLandscape) != Landscape()) {
            m_page.orientation = button == kLandscape ? PageOrientation::Landscape : PageOrientation::Portrait;
            std::swap(m_page.cx, m_page.cy);
        }
        ShowChoices();
        ShowFields();
    }

    bool Validate() const {
        for (const Field& field : kFields) {
            const int value = m_page.*field.value;
            // Width and height need at least an inch, while margins may be 0. The first field that
            // fails gets the message and the focus.
            if (value >= (field.IsDimension() ? kUnitsPerInch : 0) && value <= kChartExtent) continue;
            const StringId sizeMessage = Metric() ? Str::BadPageSizeMetric : Str::BadPageSizeInches;
            return RefuseField(m_dialog, field.id, field.IsDimension() ? sizeMessage : MarginMessage());
        }
        return true;
    }

    void Accept() const {
        if (!Validate()) return;
        // Margins that are each in range can together leave too little of the page, so the
        // remaining area needs its own check.
        const POINT usable = GetUsableArea(m_page);
        if (usable.x >= kUnitsPerInch && usable.y >= kUnitsPerInch) return EndDialog(m_dialog, IDOK);
        RefuseField(m_dialog, usable.x < kUnitsPerInch ? kLeft : kTop, MarginMessage());
    }

    PageSetup& m_page;
    HWND m_dialog;
    bool m_writingFields = false;
};

} // namespace

void ApplyPageSetup(Chart& chart, const PageSetup& page) {
    // Compared before the assignment, so that accepting unchanged values does not mark the chart
    // as modified.
    if (chart.settings.pageSetup != page) chart.fModified = true;
    chart.settings.pageSetup = page;
    // The metrics follow the new setup first, and the scroll ranges and the redraw come after
    // them.
    UpdatePageMetrics(chart.settings);
    UpdateChartScrollRanges(GetChartWindow(chart), true);
    InvalidateChartRect(GetChartWindow(chart));
}

// False only when there is no active chart; cancelling also returns true.
bool RunPageSetup(HWND owner) {
    if (!alpchartActive) return false;
    PageSetup page = alpchartActive->settings.pageSetup;
    // The dialog opens in the program's current units, whatever the chart has stored.
    page.units = gIntl.metricUnits ? PageUnits::Centimeters : PageUnits::Inches;
    // The active chart is tested again because messages keep running while the dialog is open.
    if (RunDialog(PageSetupLayout(), owner, PageSetupDialog(page)) != IDOK || !alpchartActive) return true;

    ApplyPageSetup(*alpchartActive, page);
    const bool metric = page.units == PageUnits::Centimeters;
    // Stores the new choice and compares the old one. Only a change goes on to repaint the rulers,
    // which it does in all open charts because the setting is shared.
    if (std::exchange(gIntl.metricUnits, metric) == metric) return true;
    for (const Chart* chart : OpenCharts())
        for (const int ruler : {kHorzRuler, kVertRuler})
            InvalidateRect(GetDlgItem(GetChartWindow(*chart), ruler), nullptr, true);
    return true;
}

} // namespace luma
