// The Print dialog.
#include "render/print/print_options.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/used_pages.h"
#include "chart/view/window_list.h"
#include "render/print/field_errors.h"
#include "render/print/page_setup.h"
#include "render/print/printer_setup.h"
#include "shell/controls/small_controls.h"
#include "shell/util/dialog_ids.h"
#include "shell/util/numeric_fields.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/render_print.h"

#include <algorithm>

using namespace platform;

namespace luma {
namespace {

// Shows the Print dialog and turns its controls into a PrintJobState. RunPrintDialog lays the
// dialog out for the active chart and passes its messages to InitPrintDialog and OnCommand; on OK,
// ReadPrintOptions checks the fields and hands the scaling to ReadPercent or ReadFitPages. The
// caller's job changes only once all fields have passed, whereas a printer or page chosen through
// the buttons takes effect at once. The radio buttons of a group need consecutive numbers, because
// CheckRadioButton works on a range of them.
enum Control {
    kPrinterLine = 514,
    kCurrentChart,
    kSelectedObjects,
    kAllCharts,
    kToFile = 520,
    kCopiesSpin,
    kCopies,
    kPrinter = 554,
    kPagesWide,
    kPagesTall,
    kPercent,
    kScaleByPercent,
    kFitToPages,
    kPage,
    kColors = 730, // the three colour modes, in order
    kGrayScale,
    kBlackWhite,
};

constexpr int kMostCopies = 99;

// The chart's name goes into the caption when the layout is built. SS_NOPREFIX keeps an ampersand
// in the printer's name from being taken as a shortcut mark.
ui::Dialog PrintLayout(const Chart& chart) {
    using namespace ui;
    const auto number = [](Control id) { return Edit{id}.Width(44); };
    const Group range{"Print Range", Column{Radio{kAllCharts, "&All Charts"}, Radio{kCurrentChart, "Curr&ent Chart"},
                                            Radio{kSelectedObjects, "Selected &Objects"}}};
    const Group colors{"Colors", Column{Radio{kColors, "Print co&lors"}, Radio{kGrayScale, "Print g&ray scale"},
                                        Radio{kBlackWhite, "Print &black and white"}}};
    const Group scaling{
        "Scaling", Column{Row{Radio{kScaleByPercent, "Red&uce/Enlarge to:"}, number(kPercent), Label{"%"}, Space{}},
                          Row{Radio{kFitToPages, "&Fit to"}, number(kPagesWide), Label{"page(s) wide by"},
                              number(kPagesTall), Label{"tall"}, Space{}}}};
    const Row copies{Label{"&Copies:"}, Row{number(kCopies), Custom{kCopiesSpin, kSpinClass}}.Spacing(0), Space{},
                     Check{kToFile, "Print to F&ile"}};
    return {DialogId::Print, LoadResString(Str::PrintCaption) + GetPathTail(chart.szPath),
            Row{Column{Row{Label{"Printer:"}, Label{kPrinterLine, "", SS_NOPREFIX}.Stretch()}, Row{range, colors},
                       scaling, copies},
                ButtonColumn{Ok, Cancel, Button{kPage, "&Page..."}, Button{kPrinter, "Prin&ter..."}, Help}}};
}

// The target depends on the Print to File box, so this must run again whenever the box or the
// printer changes.
void ShowPrintDialogPrinter(HWND dialog) {
    SetDlgItemText(dialog, kPrinterLine, FormatPrinterName(GetPrinterTarget(IsDlgButtonChecked(dialog, kToFile))));
}

void InitPrintDialog(HWND dialog, const Chart& chart, const PrintJobState& job) {
    constexpr int kSpinRepeat = 100;
    ShowPrintDialogPrinter(dialog);
    // Without a selection the choice is disabled, so ReadPrintOptions cannot meet SelectedObjects
    // with nothing selected at the start.
    EnableDlgItem(dialog, kSelectedObjects, !GetViewSelection(chart).empty());
    CheckRadioButton(dialog, kCurrentChart, kAllCharts, kCurrentChart);
    InitSpin(GetDlgItem(dialog, kCopiesSpin), job.copies, 1, kMostCopies, kSpinRepeat);
    for (const auto& [id, value] : {std::pair{kCopies, job.copies},
                                    {kPagesWide, job.fitPages.cx},
                                    {kPagesTall, job.fitPages.cy},
                                    {kPercent, job.percent}}) {
        // Two digits hold the 99 copies allowed; three are needed for a scaling of up to 400
        // percent.
        EditLimitText(GetDlgItem(dialog, id), id == kCopies ? 2 : 3);
        SubclassWindow(GetDlgItem(dialog, id), IntegerFieldProc);
        SetDlgItemInt(dialog, id, value);
    }
    // Must follow the loop: setting a field's text makes it send WM_COMMAND, which OnCommand takes
    // as a choice of that field's kind of scaling.
    CheckRadioButton(dialog, kScaleByPercent, kFitToPages, kScaleByPercent);
    // Relies on ColorMode counting from zero in the order of the three buttons.
    CheckRadioButton(dialog, kColors, kBlackWhite, kColors + int(job.colorMode));
}

/// Whether one sheet would cover more than the whole space of a chart.
bool ScaledPageOverflows(const Chart& chart, int percent) {
    const PageSetup& page = chart.settings.pageSetup;
    // The longer side counts in whole inches, as the division drops the rest. For Letter, 3520
    // units are 11 inches: at 10 percent 3200 * 11 = 35200 exceeds 32767, while at 11 percent 2909
    // * 11 = 31999 still fits. The percentage must not be 0.
    return 100 * kUnitsPerInch / percent * (std::max(page.cx, page.cy) / kUnitsPerInch) > INT16_MAX;
}

// Needs job.range to be set already, since for all charts the percentage has to suit every open
// one.
bool ReadPercent(HWND dialog, Chart& chart, PrintJobState& job) {
    constexpr int kSmallest = 10, kLargest = 400;
    // An empty or unreadable field counts as 0 and is refused below as too small.
    job.percent = GetDlgItemInt(dialog, kPercent).value_or(0);
    if (job.percent > kLargest) return RefuseField(dialog, kPercent, Str::ScalingTooBig);
    const std::vector<Chart*> charts = job.range == PrintRange::AllCharts ? OpenCharts() : std::vector{&chart};
    // This test comes first so that a percentage of 0 never reaches the division in
    // ScaledPageOverflows.
    if (job.percent < kSmallest ||
        std::ranges::any_of(charts, [&](Chart* each) { return ScaledPageOverflows(*each, job.percent); }))
        return RefuseField(dialog, kPercent, Str::ScalingTooSmall);
    // At 100 percent there is nothing to scale, so the job is marked as unscaled.
    job.scaling = job.percent == 100 ? PrintScaling::None : PrintScaling::Percent;
    return true;
}

bool ReadFitPages(HWND dialog, const Chart& chart, PrintJobState& job) {
    constexpr int kMostPages = 14;
    for (const auto& [id, pages] : {std::pair{kPagesWide, &job.fitPages.cx}, {kPagesTall, &job.fitPages.cy}}) {
        *pages = GetDlgItemInt(dialog, id).value_or(0);
        if (*pages < 1 || *pages > kMostPages) return RefuseField(dialog, id, Str::BadPageRange);
    }
    const UsedPages used = GetChartUsedPages(chart);
    // Fitting only ever shrinks. A chart that uses 2 pages across and 1 down stays unscaled when 3
    // by 2 are allowed, but is fitted when 1 by 1 is asked for.
    const bool fits = job.fitPages.cx >= used.across && job.fitPages.cy >= used.down;
    job.scaling = fits ? PrintScaling::None : PrintScaling::FitToPages;
    return true;
}

// Stops at the first field that is refused, by which time the job may be partly changed; callers
// should pass a copy.
bool ReadPrintOptions(HWND dialog, Chart& chart, PrintJobState& job) {
    const auto checked = [&](Control id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    job.copies = GetDlgItemInt(dialog, kCopies).value_or(0);
    if (job.copies < 1 || job.copies > kMostCopies) return RefuseField(dialog, kCopies, Str::BadCopyCount);
    job.range = checked(kAllCharts)         ? PrintRange::AllCharts
                : checked(kSelectedObjects) ? PrintRange::SelectedObjects
                                            : PrintRange::CurrentChart;
    job.colorMode = checked(kGrayScale)    ? ColorMode::GrayScale
                    : checked(kBlackWhite) ? ColorMode::BlackWhite
                                           : ColorMode::Color;
    job.toFile = checked(kToFile);
    // Comes last because ReadPercent uses the range read above. Only the chosen kind of scaling is
    // checked, so a bad number in the other fields does no harm.
    return checked(kFitToPages) ? ReadFitPages(dialog, chart, job) : ReadPercent(dialog, chart, job);
}

void ChoosePrinter(HWND dialog, Chart& chart) {
    if (!PrinterSetupDialog(dialog)) return;
    PageSetup page = chart.settings.pageSetup;
    // Reads the settings of the printer just chosen, so it must follow the setup dialog. What they
    // do not give stays as the chart had it.
    PageSetupFromPrinter(page);
    ApplyPageSetup(chart, page);
    ShowPrintDialogPrinter(dialog);
}

bool OnCommand(HWND dialog, int id, Chart& chart, PrintJobState& job) {
    switch (id) {
    case IDOK:
        // The fields are read into a copy; after a refusal the dialog stays open and the job is as
        // before.
        if (PrintJobState chosen = job; ReadPrintOptions(dialog, chart, chosen)) {
            job = chosen;
            EndDialog(dialog, IDOK);
        }
        return true;
    case kToFile: ShowPrintDialogPrinter(dialog); return true;
    case kPrinter: ChoosePrinter(dialog, chart); return true;
    case kPage: RunPageSetup(dialog); return true;
    case kPercent:
    case kPagesWide:
    case kPagesTall:
        // Clicking into a field or typing in it chooses its kind of scaling.
        CheckRadioButton(dialog, kScaleByPercent, kFitToPages, id == kPercent ? kScaleByPercent : kFitToPages);
        return true;
    // Cancel is among the commands not handled here, so it leaves the job alone.
    default: return false;
    }
}

} // namespace

bool RunPrintDialog(HWND owner, PrintJobState& job) {
    if (!alpchartActive) return false;
    Chart& chart = *alpchartActive;
    const auto proc = [&](const MSG& message) -> LRESULT {
        if (message.message == WM_INITDIALOG) InitPrintDialog(message.hwnd, chart, job);
        // For a dialog's first message, true lets Windows set the initial focus.
        if (message.message != WM_COMMAND) return message.message == WM_INITDIALOG;
        return OnCommand(message.hwnd, CommandIdOf(message), chart, job);
    };
    // The layout and the handler both use the chart that was active on entry, which must stay open
    // while the dialog runs.
    return RunDialog(PrintLayout(chart), owner, proc) == IDOK;
}

} // namespace luma
