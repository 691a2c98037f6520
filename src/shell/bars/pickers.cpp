// The palettes that drop down from toolbar buttons.
#include "shell/bars/pickers.h"

#include "chart/edit/attributes.h"
#include "chart/gridedit/divider_lines.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart.h"
#include "chart/select/select_commands.h"
#include "chart/select/tool_states.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "shell/bars/toolbars.h"
#include "shell/controls/icon_grid.h"
#include "shell/util/artwork.h"
#include "shell/util/mdi_manager.h"

using namespace platform;

namespace luma {
namespace {

/// A bitmap has a row for each cell, and columns for normal, pressed and current. More cells go on in the
/// bitmaps that follow.
struct Picker {
    ButtonBar& bar;
    Command button;
    // The control id of the popup, by which DrawPickerCell finds the picker again.
    int id;
    SIZE cell;
    int columns;
    int rows;
    int bitmap;
    int cellsPerBitmap;
    // Made when the picker is first opened and kept hidden between uses.
    HWND popup{};
    // The cell marked on opening, counted row by row from 0, or kNoIconItem.
    int current = kNoIconItem;
};

Picker gLineStyles{gTextBar, Cmd::LineStylePicker, 585, {60, 24}, 3, 5, 3438, 15};
Picker gBorders{gTextBar, Cmd::BorderPicker, 586, {48, 29}, 2, 5, 3439, 10};
// Its 32 cells at 12 to a bitmap take three bitmaps, 3441 to 3443.
Picker gFills{gTextBar, Cmd::FillPicker, 588, {48, 29}, 4, 8, 3441, 12};
Picker gDividers{gMainToolBar, Cmd::DividerPicker, 667, {48, 29}, 1, 4, 3506, 4};
Picker gDrawTools{gMainToolBar, Cmd::DrawToolsPicker, 678, {32, 32}, 1, 7, 3451, 7};
Picker* const gPickers[] = {&gLineStyles, &gBorders, &gFills, &gDividers, &gDrawTools};

/// The code that each cell stands for.
constexpr int kLineStyleCodes[] = {0, 5, 6, 50, 1, 11, 90, 2, 15, 130, 3, 19, 180, 4, 24};
// Runs row by row like the cells, with the widths in the first column and the styles in the
// second. The order must match what ApplyBorder makes of a cell.
constexpr int kBorderCodes[] = {0, 5, 50, 1, 90, 2, 130, 3, 180, 4};
// Spreads solid widths out so that they can share one list with the style codes: width 9 becomes
// 90.
constexpr int kCodePerWidthUnit = 10;

// The line end values that the toolbar holds; they have no popup here.
struct {
    int start = 0;
    int end = 0;
    int size = 0;
} gLineEnds;

int CellOfCode(std::span<const int> codes, int code) {
    // A code that no cell stands for marks no cell, as with a line width that the picker does not
    // offer.
    const auto found = std::ranges::find(codes, code);
    return found == codes.end() ? kNoIconItem : int(found - codes.begin());
}

HWND CreatePickerPopup(const Picker& picker) {
    using enum IconGridFlag;
    const int count = picker.columns * picker.rows;
    const HWND popup =
        CreateIconGridControl(gFrame.window, {.cell = picker.cell,
                                              .columns = picker.columns,
                                              .rows = picker.rows,
                                              .count = count,
                                              .style = WS_POPUP | WS_BORDER,
                                              .flags = {Selectable, HideOnClose, Keyboard, Popup, OwnerDrawn},
                                              .id = picker.id});
    // The value of an item is its index, so the value that comes with IGN_CHOOSE is the cell
    // itself.
    for (int index = 0; index < count; ++index) SetIconGridItemValue(popup, index, index);
    SetIconGridOwner(popup, picker.bar.Window());
    return popup;
}

/// The chosen cell, or kNoIconItem.
int RunPickerLoop(HWND popup, HWND bar) {
    MSG message;
    // Also ends when the program is no longer active, so the popup does not stay up over another
    // one.
    while (IsWindowVisible(popup) && GetActiveWindow()) {
        if (!GetMessage(message)) {
            // This loop has swallowed WM_QUIT, so it is posted again for the main loop to end as
            // well.
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (message.message == IGN_CHOOSE) return NotifiedValue(message);
        if (message.message == WM_SYSKEYDOWN) break;
        // The popup is shown without being activated, so keys arrive for another window and are
        // sent on to it.
        if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) message.hwnd = popup;
        // Input for the bar is dropped, or a click on the button would open the picker again from
        // within this loop. The bar may still paint.
        if (message.hwnd != bar || message.message == WM_PAINT) DispatchMessage(message);
    }
    // A click posts its choice and hides the grid in one go.
    return PeekMessage(message, {}, IGN_CHOOSE, IGN_CHOOSE, PM_REMOVE) ? NotifiedValue(message) : kNoIconItem;
}

/// Drops the picker, unless the selection lacks what it needs, and hands a chosen cell to `apply`.
void Open(Picker& picker, std::optional<RequiredKind> needs, void (*apply)(HWND view, int cell)) {
    int cell = kNoIconItem;
    if (alpchartActive && (!needs || RequireSelectionKind(*alpchartActive, *needs))) {
        // Covers both the first use and a popup that has been destroyed since.
        if (!IsWindow(picker.popup)) picker.popup = CreatePickerPopup(picker);
        picker.bar.CheckBarButton(picker.button, true);
        PositionPopupAtButton(picker.popup, picker.bar, picker.button);
        SelectIconGridItem(picker.popup, IconKey::Index(picker.current));
        ShowWindow(picker.popup, SW_SHOWNOACTIVATE);
        cell = RunPickerLoop(picker.popup, picker.bar.Window());
        ShowWindow(picker.popup, SW_HIDE);
    }
    // Done on all paths, also when the selection was refused and no popup appeared.
    picker.bar.CheckBarButton(picker.button, false);
    // The chart is tested again because the loop dispatched messages, and the chart may have been
    // closed meanwhile.
    if (cell == kNoIconItem || !alpchartActive) return;
    picker.current = cell;
    ScheduleToolStateUpdate(ActiveChartView());
    apply(ActiveChartView(), cell);
}

/// The column of styles starts with the invisible one, which is style 0; the dashes count from 2.
int StyleIndexOfRow(int row) {
    return row == 0 ? 0 : row + 1;
}

void ApplyLineStyle(HWND view, int cell) {
    enum { kWidths, kStyles, kBands };
    Chart& chart = *GetWindowChart(view);
    // Cell 7 is row 2, column 1: the third entry in the column of styles, which StyleIndexOfRow
    // turns into 3.
    const int row = cell / gLineStyles.columns, column = cell % gLineStyles.columns;
    // Width indexes count from 1, so rows 0 to 4 give 1 to 5. The band column counts the same way.
    if (column == kWidths) ApplyLineWidthToSelection(chart, true, row + 1);
    if (column == kStyles) ApplyLineStyleToSelection(chart, StyleIndexOfRow(row), 1, true);
    if (column == kBands) ApplyLineStyleToSelection(chart, int(LineStyle::Band), row + 1, true);
    // A band takes its colour from the fill, so the colours window is pointed there instead of at
    // the line.
    SetColorTarget(column == kBands ? ColorKind::Fill1 : ColorKind::Line);
}

void ApplyBorder(HWND view, int cell) {
    Chart& chart = *GetWindowChart(view);
    const int row = cell / gBorders.columns;
    SetColorTarget(ColorKind::Border);
    // The styles leave here; just the width column goes on to change the chart's default border
    // below.
    if (cell % gBorders.columns == 1) return ApplyLineStyleToSelection(chart, StyleIndexOfRow(row), 1, false);
    ApplyLineWidthToSelection(chart, false, row + 1);
    Stroke& border = chart.settings.shapeDefaults.border;
    // Picking a width also makes the default border solid, since the width cells stand for solid
    // lines.
    border.style = LineStyle::Solid;
    border.width = LineWidthFromIndex(row + 1);
}

void ApplyFill(HWND view, int cell) {
    SetColorTarget(ColorKind::Fill1);
    ApplyFillPatternToSelection(view, FillPattern(cell));
}

void ApplyDividers(HWND view, int cell) {
    // One command for each of the four cells, in the order of the picker's bitmap.
    constexpr void (*kCommands[])(HWND) = {AddVerticalDividers, AddHorizontalDividers, AddLineGrid, AddLineFrame};
    kCommands[cell](view);
}

void ApplyDrawTool(HWND view, int cell) {
    // Set first, because the placement below depends on the tool just chosen. Cell 0 is tool 1;
    // OpenLineToolPicker subtracts the 1 again.
    gToolChoice.manual = ManualTool(cell + 1);
    // Open has made sure that there is an active chart before it calls this.
    alpchartActive->settings.placementMode =
        gToolChoice.IsManualShapeTool() ? Placement::Shapes : Flags{Placement::Connectors, Placement::ManualTool};
    SetToolMode(view, ToolMode::Draw);
}

void SetUnlessKept(int& value, int wanted) {
    // kKeepPickerValue lets a caller change one of the line end values and leave another as it
    // was.
    if (wanted != kKeepPickerValue) value = wanted;
}

} // namespace

void OpenLineStylePicker() {
    Open(gLineStyles, RequiredKind::Line, ApplyLineStyle);
}

void OpenBorderPicker() {
    Open(gBorders, RequiredKind::DefinedShape, ApplyBorder);
}

void OpenFillPicker() {
    Open(gFills, RequiredKind::Fillable, ApplyFill);
}

void OpenDividerPicker() {
    // Dividers are actions and not a lasting choice, so no cell is marked from the last time.
    gDividers.current = kNoIconItem;
    Open(gDividers, {}, ApplyDividers);
}

void OpenLineToolPicker() {
    // The tool can change without the picker, as when StartDrawing clears it, so the mark is
    // worked out on each opening.
    gDrawTools.current = int(gToolChoice.manual) - 1;
    Open(gDrawTools, {}, ApplyDrawTool);
}

bool DrawPickerCell(const DRAWITEMSTRUCT& item) {
    const auto found = std::ranges::find(gPickers, item.CtlID, &Picker::id);
    // Leaves other owner-drawn controls to the caller.
    if (found == std::end(gPickers)) return false;
    const Picker& picker = **found;
    // Neither state gives column 0, one of them column 1 and both column 2.
    const int column = (item.itemState & ODS_SELECTED ? 1 : 0) + (item.itemState & ODS_CHECKED ? 1 : 0);
    // Fill cell 20 is row 8 of the second bitmap, because 20 / 12 is 1 with 8 left over.
    const int row = item.itemID % picker.cellsPerBitmap;
    const SIZE size{picker.cell.cx - 1, picker.cell.cy};
    const RECT target = RectAt(item.rcItem.TopLeft(), size);
    FillRect(item.hDC, target, GetSysColorBrush(COLOR_BTNFACE));
    DrawBitmap(item.hDC, target, SharedBitmap(picker.bitmap + item.itemID / picker.cellsPerBitmap),
               RectAt({column * picker.cell.cx, row * picker.cell.cy}, size));
    return true;
}

void InvalidatePickers() {
    for (const Picker* picker : gPickers) DrawIconGridCells(picker->popup);
}

void DestroyPickers() {
    // Emptying the handle makes Open create a new popup if the picker is used again.
    for (Picker* picker : gPickers) DestroyWindow(std::exchange(picker->popup, {}));
}

int LineStylePickerCode(int style, int width) {
    // Bands add the width to the style so that each width has a code of its own; other styles are
    // coded as for borders.
    return style == int(LineStyle::Band) ? style + width : BorderPickerCode(style, width);
}

int BorderPickerCode(int style, int width) {
    // Solid with width 9 gives 90, which is cell 4 of the borders and cell 6 of the line styles.
    // For other styles the width does not count.
    return style == int(LineStyle::Solid) ? width * kCodePerWidthUnit : style;
}

void SetLineStylePickerValue(int code) {
    gLineStyles.current = CellOfCode(kLineStyleCodes, code);
}

void SetBorderPickerValue(int code) {
    constexpr int kOldInvisibleCode = 20;
    // Code 20 is shown as the invisible style, although it has no cell of its own.
    gBorders.current = CellOfCode(kBorderCodes, code == kOldInvisibleCode ? int(LineStyle::None) : code);
}

void SetFillPickerValue(int pattern) {
    // Patterns are cell numbers already; one outside 0 to 31 marks no cell.
    gFills.current = pattern >= 0 && pattern < gFills.columns * gFills.rows ? pattern : kNoIconItem;
}

void SetLineEndPickerValue(int endKind) {
    SetUnlessKept(gLineEnds.end, endKind);
}

void SetLineStartPickerValue(int startKind, int endSize) {
    SetUnlessKept(gLineEnds.start, startKind);
    SetUnlessKept(gLineEnds.size, endSize);
}

int GetLineStartPickerValue() {
    return gLineEnds.start;
}

int GetLineEndPickerValue() {
    return gLineEnds.end;
}

int GetLineEndSizeValue() {
    return gLineEnds.size;
}

void SyncLinePickersFromChart() {
    // Without a chart the pickers keep their last values.
    if (!alpchartActive) return;
    const ChartSettings& settings = alpchartActive->settings;
    SetLineStylePickerValue(LineStylePickerCode(int(settings.lineStroke.style), settings.lineStroke.width));
    SetLineStartPickerValue(settings.lastEnd.shape, settings.lastEnd.size);
    SetLineEndPickerValue(settings.firstEnd.shape);
}

void SyncFillPickersFromChart() {
    if (!alpchartActive) return;
    const ShapeStyle& style = alpchartActive->settings.shapeDefaults;
    // Goes through the same code as the cells, so a default border that matches no cell leaves the
    // picker unmarked.
    SetBorderPickerValue(BorderPickerCode(int(style.border.style), style.border.width));
    SetFillPickerValue(int(style.pattern));
}

} // namespace luma
