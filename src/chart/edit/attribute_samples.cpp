// The samples shown in the Text and Line Ends dialogs.
#include "chart/edit/attribute_samples.h"

#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/view/mapping.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/dialog.h"
#include "platform/windows/paint.h"
#include "render/paint/drawing_dc.h"
#include "render/paint/line_drawing.h"
#include "shell/util/geometry.h"
#include "shell/util/intl.h"
#include "shell/util/resource_strings.h"
#include "strings/chart_edit.h"
#include "text/format/font_lists.h"
#include "text/format/text_dialog_fields.h"
#include "text/format/text_toolbar.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

// Draws a line of sample text and a sample line with its ends straight into controls of two
// dialogs. Each Refresh function first wipes the control and then calls the matching Draw
// function, unless the dialog's values give nothing to show. Both Draw functions use
// PrepareSampleDC, so that the samples are measured in chart units inside an inset frame. This
// constant and the next are the control ids.
constexpr int kLineEndsSample = 235;
constexpr int kTextSample = 250;
/// Pixels between a sample and its control's frame.
constexpr int kSampleInset = 4;

// The choice 3, the first end alone, has no name here and is covered by the >= test in
// DrawLineEndsSample.
enum SampleEnds : BYTE { kLastEnd = 1, kBothEnds = 2 };

/// "10" or "10.5".
std::string PointSizeText(int hundredths) {
    // Digits beyond the tenths are cut off, not rounded: 1050 and 1055 both give 105 tenths and so
    // "10.5", and 1200 gives "12".
    const int tenths = hundredths / 10;
    const std::string whole = std::to_string(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + gIntl.decimalSeparator + std::to_string(tenths % 10);
}

void Wipe(HWND control) {
    InvalidateRect(control, nullptr, true);
    // Makes the control paint itself at once; a paint that came later would cover the sample drawn
    // after this call.
    UpdateWindow(control);
}

/// Gives the context the chart mapping and returns the room for the sample in it.
RECT PrepareSampleDC(HWND control, HDC dc) {
    RECT area = Inflated(GetClientRect(control), -kSampleInset, -kSampleInset);
    // Clipped while the context still counts in pixels. After SetChartMapping the same numbers
    // would mean chart units, which is why DPtoLP converts the area last.
    IntersectClipRect(dc, area);
    SetChartMapping(dc, kActualSizeExtent, kActualSizeExtent);
    DPtoLP(dc, area);
    return area;
}

} // namespace

void RefreshTextStylePreview(HWND dialog) {
    // With no chart or an invalid size the former sample stays, since this returns before Wipe.
    if (!alpchartActive || !ValidatePointSize(GetDlgItem(dialog, TextControl::SizeEdit))) return;
    TextFormat format = alpchartActive->settings.tfDefault;
    ReadTextDlgFormat(dialog, format);
    const HWND control = GetDlgItem(dialog, kTextSample);
    Wipe(control);
    DrawTextStyleSample(control, format, IsDlgButtonChecked(dialog, TextControl::OpaqueCheck) == BST_CHECKED);
}

void DrawTextStyleSample(HWND control, const TextFormat& format, bool opaque) {
    const ScopedDC dc(control);
    const RECT area = PrepareSampleDC(control, dc);
    const ScopedSelect font(dc, CreateMatchedFont(format, dc));
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    const TEXTMETRIC metrics = GetTextMetrics(dc);
    // Underlined text is measured without its descent, so it stays centred a little longer. With
    // an ascent of 32 and a height of 40 in an area of 36, plain text moves to the bottom and
    // loses its top, while underlined text is centred.
    const int height = format.style.Has(FontStyle::Underline) ? metrics.tmAscent : metrics.tmHeight;
    DrawText(dc, LoadResString(Str::TextSample) + " " + PointSizeText(format.size), area,
             DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | (height < area.Height() ? DT_VCENTER : DT_BOTTOM));
}

void RefreshLineEndsPreview(HWND dialog, BYTE startShape, BYTE endShape, BYTE size, BYTE which) {
    const HWND control = GetDlgItem(dialog, kLineEndsSample);
    Wipe(control);
    // Tested after Wipe, so that a mixed selection leaves an empty control and not the former
    // sample.
    if (endShape == kMixedLineEnds || size == kMixedLineEnds || which == kMixedLineEnds) return;
    DrawLineEndsSample(control, startShape, endShape, size, which);
}

void DrawLineEndsSample(HWND control, BYTE startShape, BYTE endShape, BYTE size, BYTE which) {
    const ScopedDC dc(control);
    const RECT area = PrepareSampleDC(control, dc);
    ChartObject sample;
    sample.bKind = ObjectKind::Line;
    Line& line = sample.line;
    line.stroke.width = 1;
    line.firstEnd = {startShape, size};
    line.lastEnd = {endShape, size};
    line.endsShown.Set(LineEndFlag::AtLastPoint, which == kLastEnd || which == kBothEnds);
    // True for 2 and 3, while the line above is true for 1 and 2.
    line.endsShown.Set(LineEndFlag::AtFirstPoint, which >= kBothEnds);
    line.ptStart = {area.left, RectCenter(area).y};
    line.ptEnd = {area.right, line.ptStart.y};

    PrepareLineDC(dc, sample);
    // Like the chart's own lines, so that the heads look as they will on the page.
    SetSmoothing(dc, true);
    DrawLineWithEnds(dc, line.ptStart, line.ptEnd, sample, SegmentEnds::Both);
    RestoreDrawingDC(dc);
}

} // namespace luma
