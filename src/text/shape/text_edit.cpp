// Typing into an object where it stands.
#include "text/shape/text_edit.h"

#include "chart/edit/delete.h"
#include "chart/edit/recompute.h"
#include "chart/gridedit/grid_selection.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/placement/grid_resize.h"
#include "chart/select/handles.h"
#include "chart/select/selection.h"
#include "chart/select/tool_states.h"
#include "chart/tools/place_shape.h"
#include "chart/tools/tool_mode.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "chart/view/tool_choice.h"
#include "files/colors/colors_window.h"
#include "layout/connectors/line_labels.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/dc.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "render/metafile/color_mode.h"
#include "shell/util/geometry.h"
#include "shell/util/message_box.h"
#include "strings/text_shape.h"
#include "text/edit/rich_text.h"
#include "text/format/text_toolbar.h"
#include "text/shape/text_area.h"

using namespace platform;

namespace luma {
namespace {

// Opens a rich text window over the selected object, or over a text object made for the purpose,
// and carries the result back into the object's rectangles when the edit ends. One edit runs at a
// time: gEdit holds its object and starting geometry, gEditChart its chart window. BeginTextEdit
// ends a running edit, records the chart and goes on through EditObject and OpenTextEditor.
// EndTextEdit closes the window, writes the geometry back, and then settles or deletes the object.
// In between, RepositionTextEditWindow moves the window and renews the starting rectangle that the
// end aligns on.
constexpr int kEditWindowId = 20001;
constexpr int kPaneMargin = 1;
constexpr TextLayoutWord kDottedFrameBits{TextLayout::DottedFrame, TextLayout::Framed};

// EndTextEdit moves this out of gEdit before it closes the window and works on from the copy.
struct TextEditState {
    ObjectRef object;
    RECT startTextRect; ///< Follows each repositioning.
    RECT startBounds;
    // Taken from the layout when the window opens; decides at the end whether the frame is
    // computed from the text or put back.
    bool autoSize = false;
    bool fixedOnEnd = false;
    // Lets SaveTextEditRect act once per edit; EditObject resets it with the rest.
    bool rectSaved = false;
};

TextEditState gEdit;
HWND gEditChart;
/// A typed character, on its way to the text object that is being made for it.
BYTE gPendingCharacter = 0;

int EditingZoomExtent(HWND view) {
    const Chart* chart = GetWindowChart(view);
    // A larger extent shows the chart smaller, so the minimum stops at actual size: a chart at 50
    // % is edited at 100 %, one at 200 % stays at 200 %.
    return chart ? std::min(chart->nZoomExtX, kActualSizeExtent) : kActualSizeExtent;
}

enum class Zoom { OfChart, ForEditing };

/// A chart zoomed out below actual size is edited at actual size, so its edit window is larger than the object.
bool EditsAtAnotherScale(const Chart& chart) {
    return chart.nZoomExtX > kActualSizeExtent;
}

/// The caller releases it with ReleaseDC(view, dc).
HDC GetTextEditDC(HWND view) {
    const Chart* chart = GetWindowChart(view);
    return chart && EditsAtAnotherScale(*chart) ? GetUnzoomedChartDC(view) : GetChartDC(view);
}

RECT ToPixels(HWND view, const ChartObject& object, RECT rect, Zoom zoom) {
    // The pane origin has to be in the DC before LPtoDP, which converts with the mapping that the
    // DC holds at that moment. On a chart at 50 % the rectangle for editing comes out twice as
    // wide and high as the one of the chart.
    const ScopedDC dc(view, zoom == Zoom::ForEditing ? GetTextEditDC(view) : GetChartDC(view));
    SetHeadingPaneOrigin(view, dc, object);
    LPtoDP(dc, rect);
    return rect;
}

bool GrowsWithItsText(const ChartObject& object) {
    // A set fTextSized marks a text object whose frame keeps its size.
    return object.IsTextObject() && !object.shape.fTextSized;
}

/// The frame that the text has now, aligned on the rectangle that it had.
RECT GrownTextRect(const RichTextEditor& editor, const RECT& anchor) {
    // The editor's frame includes the inset, the object's rectangle does not: a frame 105 wide
    // with an inset of 5 gives 100.
    RECT rect = RectAt(anchor.TopLeft(), {editor.frame.Width() - editor.inset, editor.frame.Height()});
    AlignRectToAnchor(editor.layout, anchor, rect);
    return rect;
}

// ---- Starting

void PrepareEditor(Chart& chart, ChartObject& object) {
    RichTextEditor& editor = *object.lpEditor;
    TextFormat& format = chart.settings.tfDefault;
    // The format is a reference into the chart's settings, so the colour picked for this fill is
    // stored there. It has to be set before the insertion style is made from it.
    if (object.shape.autoTextColor != AutoTextColor::None) format.color = PickTextColorForFill(object);
    editor.insertionStyle = AddRichTextStyle(editor, format);

    // Concerns text objects; a defined shape keeps the layout bits that it came with.
    // OpenTextEditor reads the auto-size bits afterwards, so this must run first.
    if (GrowsWithItsText(object)) {
        editor.layout.Set(kTextAutoSizeBits);
        editor.layout.Clear(TextLayout::DottedFrame);
    } else if (object.IsTextObject()) {
        editor.layout.Clear(kTextAutoSizeBits);
        editor.layout.Set(kDottedFrameBits);
    }
}

void OpenTextEditor(HWND view, ChartObject& object, const TextEditStart& start) {
    Chart& chart = *GetWindowChart(view);
    RichTextEditor& editor = *object.lpEditor;
    DiscardUndo();
    SetColorTarget(ColorKind::Text);

    RECT place = ToPixels(view, object, object.shape.rcText, Zoom::ForEditing);
    // Only a window larger than the object is centred on it; at the chart's own scale it lies on the text, and the
    // click that opened it places the caret. Zooming by percentage to 100 % or more is such a scale too.
    const bool centred = chart.bZoomMode != ZoomMode::ActualSize && EditsAtAnotherScale(chart);
    if (centred) CenterRectOnRect(ToPixels(view, object, object.rcBounds, Zoom::OfChart), place);
    // Kept from before the clamping, to show whether the pane's edge has pushed the window away. A
    // moved window gets a frame and its caret at the end, since the opening click no longer lies
    // on the text that it pointed at.
    const RECT wanted = place;
    MoveRectInside(GetPaneVisibleRect(view, false, true), place, kPaneMargin, true);
    const bool moved = centred || place != wanted;

    PrepareEditor(chart, object);
    if (moved) editor.layout.Set(kDottedFrameBits);
    // WriteBack leaves the whole text selected after an edit. That selection is dropped here
    // unless a typed character starts the new edit and the caret is not asked for at the end.
    if (start.atEnd || start.character == 0) ClearRichTextSelection(editor);

    // Set before the window opens, because GetTextEditEditor answers from gEdit as soon as the
    // editor has a view.
    gEdit.object = &object;
    gEdit.startTextRect = object.shape.rcText;
    gEdit.autoSize = editor.layout.Has(kTextAutoSizeBits);
    const HWND window = OpenRichTextWindow(editor, place, GetTextEditBackground(object), view, kEditWindowId);
    if (!window) return;

    if (gEdit.autoSize) InvalidateChartRect(view, gEdit.startBounds);
    // Posted, so the press is handled when messages are next fetched, after the caret and the
    // typed character below have been dealt with.
    if (start.postClick && !moved)
        PostMessage(window, WM_LBUTTONDOWN, 0, PackPoint(ScreenToClient(window, GetCursorPos())));
    if (start.atEnd || moved) MoveRichTextCaret(editor, editor.cells.Count());
    // Sent, so that it comes before the characters that were typed after it and are waiting already.
    if (start.character != 0) SendMessage(window, WM_CHAR, start.character);
}

void EditObject(HWND view, ChartObject& object, const TextEditStart& start) {
    const ShapeFlags flags = GetObjectShapeFlags(*GetWindowChart(view), object);
    if (flags.Has(ShapeFlag::NoText) || !object.IsShape() || !object.lpEditor) return;
    const TextLayoutWord layout = object.lpEditor->layout;
    SetToolbarAlignment(AlignmentToIndex(layout));
    // A complete reset, so that nothing of an earlier edit, such as rectSaved, carries over.
    gEdit = {};
    // Taken before the width of a form may be collapsed below. GrownShapeBounds aligns on these
    // bounds at the end, and EndTextEdit compares with them to see whether lines must follow.
    gEdit.startBounds = object.rcBounds;

    if (start.fromCommand && object.IsTextObject() && !FillsCells(object.shape.wSnapType)) {
        ToggleSelectionHandles(true, view);
    } else if (start.fromCommand && flags.Has(ShapeFlag::FormText) && layout.Has(TextLayout::AutoWidth) &&
               !object.bFlags.Has(ObjectFlag::BoundedByDividers)) {
        ToggleSelectionHandles(true, view);
        object.rcBounds.right = object.rcBounds.left;
    }
    OpenTextEditor(view, object, start);
}

/// Acts as a click of the text tool at the insertion point, which comes back here for the new object.
void CreateTextObject(HWND view, BYTE character) {
    {
        // Both values hold for this block and are put back at its end, so UpdateToolCursor sees
        // the user's own tool again. The nested BeginTextEdit picks up gPendingCharacter when its
        // own start has no character.
        const ScopedValue tool(gToolChoice.mode, ToolMode::Text);
        const ScopedValue pending(gPendingCharacter, character);
        InsertShapeByKeyboard();
    }
    UpdateToolCursor(view);
}

// ---- Ending

/// The bullet that a text object was typed beside.
ChartObject* PartnerOf(const Chart& chart, const ChartObject& object) {
    // The text object names its bullet in idStart. An object of another kind under that id does
    // not count as a partner.
    ChartObject* partner = ObjectById(object, object.idStart);
    return partner && GetObjectShapeFlags(chart, *partner).Has(ShapeFlag::Bullet) ? partner : nullptr;
}

/// For an object that lives by its text: binds a text object to the line under it, or deletes the object when it is
/// empty. A defined shape that sizes itself keeps to its cell and is never a line's label.
void SettleTextObject(HWND view, ChartObject& object) {
    Chart& chart = *GetWindowChart(view);
    ChartObject* partner = PartnerOf(chart, object);
    if (partner) {
        SuspendSelectionHandles();
        AddToSelection(chart, *partner, true);
    }
    if (!object.lpEditor->cells.IsEmpty()) {
        if (object.IsTextObject()) {
            AttachTextToLine(chart, object, false);
            InvalidateChartRect(view, object.rcBounds);
        }
    } else if (partner) {
        // The bullet outlives its empty text, so its ids are reset before the text object they may
        // name is destroyed. Without a bullet the selection is deleted, which relies on the edited
        // object being what is selected.
        partner->idStart = partner->idEnd = kNoObject;
        DestroyChartObject(chart, object);
        InvalidateChartRect(view, partner->rcBounds);
    } else {
        DeleteSelectedObjects(view, UndoAction::None);
        ClearGridSelection(view);
    }
}

/// Along one axis of a defined shape that sizes itself: keeps the aligned edge, and the margin that the text had there.
void KeepAlignedEdge(RECT& bounds, const RECT& start, int RECT::*aligned, int RECT::*opposite) {
    // The opposite edge goes first, as it needs the old aligned edge. With a shape that started at
    // 100 and a text from 110 to 180, right becomes 180 + 10 = 190 and left 100, which leaves a
    // margin of 10 on both sides.
    bounds.*opposite += bounds.*aligned - start.*aligned;
    bounds.*aligned = start.*aligned;
}

RECT GrownShapeBounds(TextLayoutWord layout, RECT bounds, const RECT& start) {
    // The bounds come in as the rectangle of the grown text. An axis that does not size itself
    // takes its starting edges back; one that does, but is aligned to neither edge, keeps the
    // text's own edges.
    if (!layout.Has(TextLayout::AutoWidth))
        bounds = {start.left, bounds.top, start.right, bounds.bottom};
    else if (layout.Has(TextLayout::Left))
        KeepAlignedEdge(bounds, start, &RECT::left, &RECT::right);
    else if (layout.Has(TextLayout::Right))
        KeepAlignedEdge(bounds, start, &RECT::right, &RECT::left);

    if (!layout.Has(TextLayout::AutoHeight))
        bounds = {bounds.left, start.top, bounds.right, start.bottom};
    else if (layout.Has(TextLayout::Top))
        KeepAlignedEdge(bounds, start, &RECT::top, &RECT::bottom);
    else if (layout.Has(TextLayout::Bottom))
        KeepAlignedEdge(bounds, start, &RECT::bottom, &RECT::top);
    return bounds;
}

void ResizeAroundText(HWND view, ChartObject& object, const TextEditState& edit) {
    RECT& text = object.shape.rcText = GrownTextRect(*object.lpEditor, edit.startTextRect);
    ++text.right;
    ++text.bottom;
    // For a text object the bounds follow from the text. For a defined shape they are a request to
    // the grid, and the text rectangle follows from the shape.
    if (object.IsTextObject()) {
        object.shape.fTextSized = edit.fixedOnEnd;
        object.lpEditor->layout.Clear(edit.fixedOnEnd ? kTextAutoSizeBits : TextLayoutWord{});
        object.rcBounds = BoundsAroundText(text);
        return;
    }
    const RECT bounds = object.rcBounds = GrownShapeBounds(object.lpEditor->layout, text, edit.startBounds);
    const Template* grid = GetChartTemplate(*GetWindowChart(view));
    if (grid && grid->IsRadial())
        ResizeShapeSnapPositions(view, object, bounds);
    else
        ResizeShapeToGrid(view, object, bounds);
    // Read again from the resized shape, since the grid may have settled on another size than the
    // text asked for.
    text = GetObjectTextRect(*GetWindowChart(view), object);
}

/// A shape that has sized itself to its text takes the lines that end on it along.
void RecomputeLinesEndingOn(HWND view, const ChartObject& object) {
    // A line names its objects by id, at either end, so the whole chart is searched.
    for (ChartObject* line : ChartObjects(*GetWindowChart(view)))
        if (line->IsLine() && (line->idStart == object.nId || line->idEnd == object.nId))
            RecomputeLineAndSiblings(view, *line);
}

void WriteBack(HWND view, ChartObject& object, const TextEditState& edit) {
    if (edit.autoSize) {
        ResizeAroundText(view, object, edit);
    } else {
        // A frame of fixed size returns to the rectangle from the start or from the last
        // repositioning.
        object.shape.rcText = edit.startTextRect;
        if (object.IsTextObject() && !FillsCells(object.shape.wSnapType))
            object.rcBounds = BoundsAroundText(edit.startTextRect);
    }
    SetObjectTextRect(object, object.shape.rcText);
    InvalidateChartRect(view, object.rcBounds);
    SelectAllRichText(*object.lpEditor);
}

} // namespace

void BeginTextEdit(HWND frame, HWND view, TextEditStart start) {
    if (start.character == 0) start.character = gPendingCharacter;
    // Comes before the selection is looked at, because ending may delete the edited object. It
    // must also precede SetTextEditChart, as EndTextEdit finds the old edit's chart in gEditChart.
    EndActiveTextEdit();
    view = GetPaneView(view);
    const Chart* chart = GetWindowChart(view);
    if (!chart) return;
    SetTextEditChart(view);

    // Creating the object may already start its edit through a nested call, which the check below
    // notices. The selection is a reference and shows the new object.
    if (chart->selection.empty()) CreateTextObject(view, start.character);
    const SelectionList& selection = chart->selection;
    if (IsTextEditActive() || selection.empty()) return;
    if (selection.size() == 1)
        EditObject(view, *selection.front(), start);
    else if (start.showMessage)
        ShowMessageById(frame, Str::CannotEditMultipleTexts);
    else
        MessageBeep();
}

void BeginTextEditWithChar(HWND frame, HWND view, BYTE character) {
    // These keys start no text. Others count as a command, for which EditObject may toggle the
    // handles.
    if (character == VK_TAB || character == VK_RETURN || character == VK_ESCAPE) return;
    BeginTextEdit(frame, view, {.character = character, .fromCommand = true});
}

bool IsTextStartChar(int character) {
    constexpr int kLastShortcut = 4, kFormFeed = 12;
    constexpr int kOthers[] = {VK_BACK, VK_TAB, kFormFeed, VK_SHIFT, VK_CONTROL, VK_MENU, VK_ESCAPE};
    // 'A', 65, passes; 4, form feed and negative numbers do not. Enter passes here, but
    // BeginTextEditWithChar turns it away.
    return character > kLastShortcut && std::ranges::find(kOthers, character) == std::end(kOthers);
}

bool EndTextEdit(HWND view) {
    if (!IsTextEditActive()) return false;
    // Another chart may have become the active one since the edit began.
    const HWND editView = gEditChart;
    const ScopedActiveChart active(*GetWindowChart(editView));
    // Emptied before the window closes, so that a nested call made during the closing finds no
    // active edit and returns at once.
    const TextEditState edit = std::exchange(gEdit, {});
    ChartObject& object = *edit.object;
    // Read before the flag is cleared: a shape that was waiting for its text counts below as
    // living by it.
    const bool awaitedText = object.bLock.Has(LockFlag::AwaitingText);
    object.bLock.Clear(LockFlag::AwaitingText);
    CloseRichTextWindow(*object.lpEditor);
    DiscardUndo();

    InvalidateChartRect(editView, UnionRect(edit.startBounds, object.rcBounds));
    const bool livesByItsText = object.IsTextObject() || awaitedText || edit.autoSize;
    const bool isEmpty = object.lpEditor->cells.IsEmpty();
    // An emptied box of fixed size is written back and stays. A text object left empty is skipped
    // here, because SettleTextObject deletes it.
    if (!livesByItsText || !isEmpty) WriteBack(editView, object, edit);
    if (object.rcBounds != edit.startBounds) RecomputeLinesEndingOn(editView, object);
    // Comes after the lines have been recomputed, as the object may be gone afterwards and must
    // not be touched again.
    if (livesByItsText) SettleTextObject(editView, object);

    ScheduleToolStateUpdate(editView);
    SetFocus(view);
    return true;
}

bool EndActiveTextEdit() {
    // The view passed on merely receives the focus; EndTextEdit takes the edited chart from
    // gEditChart.
    return EndTextEdit(alpchartActive ? ActiveChartView() : gEditChart);
}

bool IsTextEditActive() {
    // The object is recorded before its window opens, so the editor must have a view as well.
    return gEdit.object && gEdit.object->lpEditor && gEdit.object->lpEditor->view;
}

RichTextEditor* GetTextEditEditor() {
    return IsTextEditActive() ? gEdit.object->lpEditor.get() : nullptr;
}

bool IsAutoSizeEditor(const RichTextEditor& editor) {
    return GetTextEditEditor() == &editor && editor.layout.Has(kTextAutoSizeBits);
}

HWND FocusTextEditWindow() {
    return IsTextEditActive() ? SetFocus(GetRichTextWindow(*GetTextEditEditor())) : HWND{};
}

COLORREF GetTextEditBackground(const ChartObject& object) {
    // The object must have an editor. White stands behind hollow shapes and opaque text, and in
    // modes other than colour and grey.
    const ShapeStyle& style = object.shape.style;
    if (style.pattern == FillPattern::Hollow || IsTextOpaque(object.lpEditor->layout)) return kWhite;
    if (gRichTextColorMode == ColorMode::Color) return style.fill1;
    return gRichTextColorMode == ColorMode::GrayScale ? GrayOf(style.fill1) : kWhite;
}

void SaveTextEditRect(HWND view) {
    // The flag is set even if the next check turns the object away, so later calls in this edit
    // return here.
    if (!IsTextEditActive() || std::exchange(gEdit.rectSaved, true)) return;
    ChartObject& object = *gEdit.object;
    if (object.shape.fTextSized || !gEdit.autoSize) return;
    InvalidateChartRect(view, object.rcBounds);
    object.rcBounds = object.shape.rcText = GrownTextRect(*object.lpEditor, object.shape.rcText);
}

void RepositionTextEditWindow(HWND view) {
    // BeginTextEdit stores the pane's view, so the argument is translated before it is compared.
    if (!IsTextEditActive() || GetPaneView(view) != gEditChart) return;
    view = gEditChart;
    const ChartObject& object = *gEdit.object;
    const HWND window = GetRichTextWindow(*object.lpEditor);
    const SIZE oldSize = GetWindowRect(window).Size();

    // A window that sizes itself keeps its size. A fixed one is measured again at the editing
    // scale, as the zoom may have changed. Both are then centred on the text as the chart shows
    // it.
    RECT place = RectAt({}, oldSize);
    if (!gEdit.autoSize) place = GetRichTextWindowRect(ToPixels(view, object, object.shape.rcText, Zoom::ForEditing));
    CenterRectOnRect(GetRichTextWindowRect(ToPixels(view, object, object.shape.rcText, Zoom::OfChart)), place);
    MoveRectInside(GetPaneVisibleRect(view, false, true), place, kPaneMargin, false);
    MoveWindow(window, place.left, place.top, place.Width(), place.Height());
    if (place.Size() != oldSize) RefreshTextEditFrame();

    // From here on, the end of the edit aligns on where the text is now.
    gEdit.startTextRect = object.shape.rcText;
    RelayoutRichText(*object.lpEditor);
    UpdateWindow(window);
}

void TrackTextEditWindow(HWND view) {
    RefreshTextEditFrame();
    // Must precede the repositioning, which places the window by rcText and takes that as the new
    // starting rectangle.
    SaveTextEditRect(view);
    RepositionTextEditWindow(view);
}

void RefreshTextEditFrame() {
    RichTextEditor* editor = GetTextEditEditor();
    if (!editor) return;
    editor->layout.Set(kDottedFrameBits);
    // Windows recomputes a window's frame when told to by SWP_FRAMECHANGED. The other flags keep
    // position, size, order and activation, so the zeros have no effect.
    SetWindowPos(GetRichTextWindow(*editor), {}, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTextEditChart(HWND view) {
    gEditChart = view;
}

HWND GetTextEditChart() {
    return gEditChart;
}

void SetTextEditMapping(HDC dc) {
    // Reads gEditChart, so SetTextEditChart has to come first. One extent for both axes keeps the
    // text undistorted.
    const int extent = EditingZoomExtent(gEditChart);
    SetChartMapping(dc, extent, extent);
}

} // namespace luma
