// Keeps the toolbars, pickers and Colors window showing what the selection has in common.
#include "chart/select/tool_states.h"

#include "chart/edit/attribute_drawing.h"
#include "chart/edit/attribute_samples.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_classes.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "files/colors/colors_window.h"
#include "layout/connectors/line_chains.h"
#include "platform/windows/queue.h"
#include "shell/bars/pickers.h"
#include "text/format/text_toolbar.h"
#include "text/model/rich_text_editor.h"

using namespace platform;

namespace luma {
namespace {

// In milliseconds, as SetTimer takes it.
constexpr UINT kToolStateDelay = 150;
/// For a picker: the selection disagrees.
constexpr int kMixed = -1;

// The view whose timer is running, or null. At most one view waits at a time.
HWND gPendingView;

/// The first value that it is given, and whether all later ones were the same.
struct Consensus {
    std::optional<int> first;
    bool mixed = false;
    bool anyZero = false;

    void Add(int value) {
        if (!first) first = value;
        // The first value is compared with itself, so a single value is never mixed. Adding 2, 2,
        // 0 leaves first at 2 with mixed and anyZero both true.
        mixed |= value != *first;
        anyZero |= value == 0;
    }
    // The fallback stands both for no values and for values that differ.
    int Or(int fallback) const { return first && !mixed ? *first : fallback; }
};

// The first colour fills the entry and stays in it. A later, different one clears `common` for
// good: red, blue, red leaves red with `common` false.
void AddColor(ColorTargetSet::Entry& entry, COLORREF color) {
    if (!entry.applies) entry = {.color = color, .common = true, .applies = true};
    entry.common &= entry.color == color;
}

void AddShapeColors(const Chart& chart, const ChartObject& object, ColorTargetSet& colors) {
    // Marks only that text is present. Its colour is worked out in ShowColors from the format of
    // the whole selection.
    if (object.lpEditor && !object.lpEditor->cells.IsEmpty()) colors[ColorTarget::Text].applies = true;
    if (!object.IsDefinedShape()) return;
    const ShapeStyle& style = object.shape.style;
    // Some shape definitions use the two fills in reverse order, so they are exchanged before they
    // are compared with those of other shapes.
    const bool swapped = GetShapeDefFillOrder(chart, object.shape.key);
    if (style.pattern != FillPattern::Hollow) AddColor(colors[ColorTarget::Fill1], swapped ? style.fill2 : style.fill1);
    AddColor(colors[ColorTarget::Fill2], swapped ? style.fill1 : style.fill2);
    if (style.border.style != LineStyle::None) AddColor(colors[ColorTarget::Line], style.border.color);
}

void ShowColors(const Chart& chart) {
    ColorTargetSet colors;
    for (const ChartObject* object : chart.selection) {
        if (object->IsShape()) AddShapeColors(chart, *object, colors);
        if (object->IsLine()) AddColor(colors[ColorTarget::Line], GetLineDrawColor(*object));
        if (object->IsBandLine()) AddColor(colors[ColorTarget::Fill1], GetLineFillColor(*object));
    }
    if (ColorTargetSet::Entry& text = colors[ColorTarget::Text]; text.applies) {
        const auto format = GatherSelectionFormat(chart);
        // The text colour is common only if the gathered format has its Color field set; otherwise
        // no colour is filled in.
        text.common = format && format->mask.Has(FormatField::Color);
        if (text.common) text.color = format->format.color;
    }
    SetCurrentColorRecord(colors);
}

int AlignmentOf(const ChartObject& object) {
    if (object.IsLine()) return kCenteredAlignment;
    return object.lpEditor ? AlignmentToIndex(object.lpEditor->layout) : kNoAlignment;
}

// The selection must not be empty. The first object counts whatever its kind, later ones only if
// they are shapes: a left-aligned shape followed by a line shows left, while lines alone show
// centered.
void ShowAlignment(const SelectionList& selection) {
    Consensus alignment;
    alignment.Add(AlignmentOf(*selection.front()));
    for (const ChartObject* object : selection) {
        if (object->IsShape()) alignment.Add(AlignmentOf(*object));
    }
    SetToolbarAlignment(alignment.Or(kNoAlignment));
}

void ShowShapeStyles(const SelectionList& shapes) {
    // Without shapes the pickers keep what they show. The check also guarantees that front() and
    // border.first exist below.
    if (shapes.empty()) return;
    Consensus border, pattern;
    for (const ChartObject* object : shapes) {
        border.Add(int(object->shape.style.border.style));
        pattern.Add(int(object->shape.style.pattern));
    }
    // The width comes from the first shape; differing widths do not make the border mixed.
    const int width = shapes.front()->shape.style.border.width;
    SetBorderPickerValue(border.mixed ? kMixed : BorderPickerCode(*border.first, width));
    SetFillPickerValue(pattern.Or(kMixed));
}

// No ends at all show as plain. When ends differ, a zero among them decides: 2 and 0 give
// kMixedLineEnds, 2 and 3 give kMixed.
int EndShapeValue(const Consensus& shapes) {
    if (!shapes.mixed) return shapes.first.value_or(LineEnd::kPlain);
    return shapes.anyZero ? kMixedLineEnds : kMixed;
}

void ShowLineStyles(const SelectionList& lines) {
    if (lines.empty()) return;
    Consensus style, firstShape, lastShape;
    for (ChartObject* object : lines) {
        style.Add(int(object->line.stroke.style));
        // A grouped divider counts for the line style but not for the line ends.
        if (IsGroupedDivider(*object)) continue;
        // The ends are read from the outer lines of the chain, so selecting any line of it shows
        // the ends of the whole chain.
        if (const ChartObject* first = FirstLineInChain(*object)) firstShape.Add(first->line.firstEnd.shape);
        if (const ChartObject* last = LastLineInChain(*object)) lastShape.Add(last->line.lastEnd.shape);
    }
    const Line& reference = lines.front()->line;
    const int last = EndShapeValue(lastShape);
    SetLineStartPickerValue(last, last == kMixedLineEnds ? kMixed : reference.lastEnd.size);
    SetLineEndPickerValue(EndShapeValue(firstShape));
    SetLineStylePickerValue(style.mixed ? kMixed : LineStylePickerCode(*style.first, reference.stroke.width));
}

} // namespace

void ScheduleToolStateUpdate(HWND pane) {
    const HWND view = GetPaneView(pane);
    // A timer already running for this view is not restarted, so the update comes 150 ms after the
    // first change of a burst, not after the last.
    if (!view || gPendingView == view) return;
    CancelToolStateUpdate(gPendingView);
    // If no timer can be had, the update runs at once rather than being lost.
    if (SetTimer(view, kToolStateTimer, kToolStateDelay)) {
        gPendingView = view;
    } else if (const Chart* chart = GetWindowChart(view)) {
        UpdateToolStates(*chart);
    }
}

void CancelToolStateUpdate(HWND view) {
    // The pending view is cleared as its timer is killed. A call for another view, or for null,
    // does nothing.
    if (gPendingView && gPendingView == view) KillTimer(std::exchange(gPendingView, {}), kToolStateTimer);
}

void UpdateToolStates(const Chart& chart) {
    // A window timer repeats until it is killed, so this stops it after its first tick. It also
    // drops a pending update that a direct call makes needless.
    CancelToolStateUpdate(GetChartWindow(chart));
    const SelectionList lines = SelectedOfKind(chart, KindFilter::Line);
    gSelectedBandLines.any = std::ranges::any_of(lines, &ChartObject::IsBandLine);
    // all_of is true for an empty list, so `any` is required too; with no lines selected both
    // flags are false.
    gSelectedBandLines.all = gSelectedBandLines.any && std::ranges::all_of(lines, &ChartObject::IsBandLine);
    // With nothing selected, the toolbar and pickers go back to the defaults and the chart's own
    // settings. The helpers below rely on this return, as ShowAlignment reads the first object.
    if (chart.selection.empty()) {
        LoadTextToolbarFromDefaults();
        SyncLinePickersFromChart();
        SyncFillPickersFromChart();
        return;
    }
    ShowAlignment(chart.selection);
    LoadTextToolbarFromSelection(chart);
    ShowColors(chart);
    ShowShapeStyles(SelectedOfKind(chart, KindFilter::Shape));
    ShowLineStyles(lines);
}

} // namespace luma
