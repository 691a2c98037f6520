// Making a chart record and giving it the values of a new chart.
#include "chart/model/chart_setup.h"

#include "chart/model/chart.h"
#include "chart/model/file_header.h"
#include "chart/model/object_list.h"
#include "chart/model/page_metrics.h"
#include "files/shapes/shape_def.h"
#include "layout/template/template.h"
#include "shell/util/intl.h"
#include "shell/util/printer.h"
#include "shell/util/resource_strings.h"
#include "shell/util/settings.h"
#include "shell/util/text_numbers.h"
#include "strings/chart_model.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

struct Paper {
    SIZE size;
    int margin;
};
// In chart units, 320 to the inch: Letter is 8.5 by 11 inches with margins of 0.75 inch, and A4 is
// 210 by 297 mm with margins of 20 mm, rounded.
constexpr Paper kLetter{{2720, 3520}, 240};
constexpr Paper kA4{{2646, 3742}, 252};

constexpr int kDefaultShapeSize = 30; // entries of the table of default sizes
constexpr int kDefaultLabelSize = 31;
// Row 1, column 1 of the alignments, as row * 3 + column.
constexpr int kCentredText = 4;
constexpr BYTE kSettingsRevision = 57;

constexpr std::size_t kMaxIncrementedLength = 15;
constexpr const char* kDigits = "0123456789";

void InitPage(ChartSettings& settings) {
    const Paper& paper = gIntl.metricUnits ? kA4 : kLetter;
    PageSetup& page = settings.pageSetup;
    page.cx = paper.size.cx;
    page.cy = paper.size.cy;
    page.left = page.top = page.right = page.bottom = paper.margin;
    UpdatePageMetrics(settings);
}

} // namespace

// Leaves the view fields and the settings to InitChartViewFields and InitChartSettings.
// descTemplate stays null for TemplateKind::None, and lpFontTable when no font table is wanted.
std::unique_ptr<Chart> AllocChart(bool wantFontTable, TemplateKind kind) {
    auto chart = std::make_unique<Chart>();
    chart->fTourChart = gOpeningTourChart;
    if (kind != TemplateKind::None) chart->descTemplate = AllocTemplate(kind);
    BuildFileHeader(chart->header, FileKind::Chart, kind);
    if (wantFontTable) chart->lpFontTable = CreateFontTable(gCurrentPrinter.ic);
    return chart;
}

void InitChartViewFields(Chart& chart, bool keepObjects) {
    chart.fModified = false;
    chart.bWindowState = ChartWindowState::Minimized;
    chart.nZoomExtX = chart.nZoomExtY = kUnitsPerInch;
    chart.szNextShapeNumber = ToAnsi(LoadResString(Str::FirstShapeNumber));
    chart.hLockStream = {};
    chart.rcWindow = {};
    // The serial counter must go on while objects are kept: starting again at 1 would give new
    // objects smaller numbers than older ones, though a larger serial means a later object.
    if (keepObjects) return;
    chart.dwNextSerial = 1;
    DestroyObjectList(chart);
}

void InitChartSettings(const Chart& chart, ChartSettings& settings) {
    settings.crPage = gAppSettings.pageColor;
    settings.crGrid = gAppSettings.gridColor;
    settings.crTickMarks = gAppSettings.tickMarkColor;
    InitPage(settings);

    // The chart's font table has to exist by now for new text to take its first font; without the
    // table or that entry, the format falls back to a plain TextFormat. The colour is set
    // afterwards, so it is black in either case.
    if (chart.lpFontTable) settings.tfDefault = GetFontEntryFormat(*chart.lpFontTable, 0).value_or(TextFormat{});
    settings.tfDefault.color = kBlack;
    settings.textOpaque = false;
    settings.bTextLayout = kCentredText;

    settings.shapeDefaults = {.fill1 = kWhite};
    settings.lineStroke = {};
    settings.firstEnd = {};
    // New connectors get an arrow at their last point only.
    settings.lastEnd = {.shape = LineEnd::kArrow};
    settings.fShowShapeNumbers = false;
    settings.labelFontIndex = 0;
    settings.labelColor = kBlack;

    settings.nDefShapeCx = GetDefaultShapeWidth(kDefaultShapeSize);
    settings.nDefShapeCy = GetDefaultShapeHeight(kDefaultShapeSize);
    settings.nDefShape2Cx = GetDefaultShapeWidth(kDefaultLabelSize);
    settings.nDefShape2Cy = GetDefaultShapeHeight(kDefaultLabelSize);
    settings.revisionMark = kSettingsRevision;
}

std::string LoadChartKindName(TemplateKind kind) {
    if (int(kind) < kTemplateKindCount) return LoadResString(Str::FirstKindFileName + int(kind));
    // Any other kind with the custom bit shares the name of TemplateKind::Custom, and one without
    // the bit has an empty name.
    if ((BYTE(kind) & kCustomKindBit) == 0) return {};
    return LoadChartKindName(TemplateKind::Custom);
}

// Raises the last run of digits by one and keeps the text around it. The text stays as it was when
// it has no digit, when the number is already the largest allowed, or when the result would be too
// long.
void IncrementNumberInText(AnsiString& text) {
    const std::size_t last = text.find_last_of(kDigits);
    if (last == AnsiString::npos) return;
    // When nothing but digits comes before `last`, the search gives npos, and adding 1 wraps it to
    // 0, the start of the text.
    std::size_t first = text.find_last_not_of(kDigits, last) + 1;
    while (first < last && text[first] == '0') ++first;
    // Leading zeros stay outside the run and so are kept: "A-09" has the run "9" and becomes
    // "A-010". The last digit is never skipped, so "A-00" has the run "0" and becomes "A-01".
    AnsiView run = AnsiView(text).substr(first);
    const int value = ParseTextNumber(run);
    if (value >= kLargestTextNumber) return;
    const std::size_t length = last + 1 - first;

    // Worked out on a copy, because the length is known only after the replacement: 9 to 10 adds a
    // character, and a text of 15 would then exceed the limit.
    AnsiString raised = text;
    raised.replace(first, length, ToAnsi(std::to_string(value + 1)));
    if (raised.size() <= kMaxIncrementedLength) text = raised;
}

// The snap flag alone is not enough, since it can also be set while the chart uses the fine grid.
bool SnapsToPlaceholders(const Chart& chart) {
    return !chart.settings.HasFineGrid() && chart.settings.SnapsToGrid();
}

} // namespace luma
