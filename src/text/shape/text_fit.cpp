// Alignment, opacity and Fit Shape to Text.
#include "text/shape/text_fit.h"

#include "chart/model/chart.h"
#include "chart/placement/cell_placement.h"
#include "chart/placement/resnap.h"
#include "chart/select/area_select.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "layout/template/snap_sides.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/input.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/util/geometry.h"
#include "text/edit/rich_text.h"
#include "text/format/text_toolbar.h"
#include "text/model/line_layout.h"
#include "text/shape/text_area.h"
#include "text/shape/text_defaults.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Changes the alignment and opacity of text in shapes and fits shapes to their text.
// ApplyTextLayoutCommand turns a toolbar command into a TextLayoutChange for the selection;
// ApplyTextLayoutToObject applies such a change to one object, layout bits first, then the fit,
// then the move back onto the page. BoundsFitter searches the size of defined shapes and of text
// objects with a fixed frame, while other text objects are measured unwrapped. The fitter works on
// copies of the rectangles but rewraps the object's real editor, so each trial changes the layout
// that it measures.
constexpr int kMaxFitPasses = 13;

/// Looks for the size, in the object's proportions, at which its text fits with less than a line to spare.
class BoundsFitter {
public:
    // The object must have an editor and belong to the view's chart. Its rectangles are not
    // changed here; the caller applies Bounds or TextRect.
    BoundsFitter(HWND view, ChartObject& object)
        : m_view(view), m_chart(*GetWindowChart(view)), m_object(object), m_editor(*object.lpEditor),
          m_start(object.rcBounds.Size()), m_bounds(object.rcBounds), m_text(object.shape.rcText) {}

    void FitBoundsToText() {
        Rewrap();
        // Sizes and text area serve as divisors below, so none of them may be zero.
        if (m_start.cx <= 0 || m_start.cy <= 0 || IsRectEmpty(m_text)) return;
        const int word = GetWidestWord(m_editor);
        if (GetMaxLineWidth(m_editor) < word) {
            // A line narrower than the widest word means that the word is broken. A shape 200 by
            // 100 with a text area 160 wide and a word of 240 becomes 200 * 240 / 160 = 300 wide
            // and 150 high.
            const int width = MulDiv(m_start.cx, word, m_text.Width());
            Resize({width, MulDiv(width, m_start.cy, m_start.cx)});
        }
        // The limit ends a search that swings about the goal or is stuck at the largest size.
        for (int pass = 0; pass < kMaxFitPasses && !IsRectEmpty(m_text) && !Fits(); ++pass) HalveError(word);
    }

    RECT Bounds() const { return m_bounds; }
    RECT TextRect() const { return m_text; }

private:
    // Negative when the text is taller than its area. With a text 100 high and lines of 20, areas
    // from 100 to 120 fit.
    int Slack() const { return m_text.Height() - GetTextHeight(m_editor); }
    bool Fits() const { return Slack() >= 0 && Slack() <= GetMaxLineHeight(m_editor); }

    void HalveError(int widestWord) {
        // A last unit of error must not vanish in the halving.
        const int halfSlack = std::abs(Slack()) == 1 ? Slack() : Slack() / 2;
        // The area height at which the proportional width still holds the widest word; it keeps a
        // shrinking shape from breaking that word.
        const int heightForWord = MulDiv(widestWord, m_text.Height(), m_text.Width());
        const int target = std::max(GetTextHeight(m_editor) + halfSlack, heightForWord);
        // A text of 80 in an area of 160 has a slack of 80, so the target is 80 + 40 = 120, and
        // bounds 200 high become 150.
        int height = MulDiv(m_bounds.Height(), target, m_text.Height());
        // Halved to whole units on each side, a step of one unit or none would leave a text that is too tall as it is.
        if (Slack() < 0) height = std::max(height, m_bounds.Height() + 2);
        Resize({MulDiv(height, m_start.cx, m_start.cy), height});
    }

    void Resize(SIZE size) {
        // Grows about the centre by whole units on each side: from 100 to a wanted 103, each side
        // gets 1 and the result is 102.
        InflateRect(m_bounds, (std::min(size.cx, kChartExtent) - m_bounds.Width()) / 2,
                    (std::min(size.cy, kChartExtent) - m_bounds.Height()) / 2);
        Rewrap();
        // With Shift and Ctrl both held, the shape's area is repainted after each trial.
        if (!IsKeyDown(VK_SHIFT) || !IsKeyDown(VK_CONTROL)) return;
        InvalidateChartRect(m_view, m_object.rcBounds);
        UpdateWindow(m_view);
    }

    void Rewrap() {
        // Has to follow each change of m_bounds, because the text height is comparable with m_text
        // only when wrapped to its width.
        m_text = GetObjectTextRect(m_chart, m_object, m_bounds);
        SetRichTextLayout(m_editor, m_editor.layout, m_text.Width(), m_text.Height());
    }

    HWND m_view;
    const Chart& m_chart;
    ChartObject& m_object;
    RichTextEditor& m_editor;
    SIZE m_start;
    RECT m_bounds;
    RECT m_text;
};

void FitDefinedShape(HWND view, ChartObject& object, FittedShapes* fitted) {
    BoundsFitter fitter(view, object);
    fitter.FitBoundsToText();
    const SIZE size = fitter.Bounds().Size();
    ResizeSnappedShape(view, object, size);
    SetObjectTextRect(object, GetObjectTextRect(*GetWindowChart(view), object));
    if (!fitted) return;
    // The first shape sets the maximum, whatever was there before. Sizes of 120 by 40 and 80 by 60
    // give 120 by 60.
    const SIZE largest = fitted->count++ == 0 ? size : fitted->largest;
    fitted->largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    object.bMark = true;
}

SIZE UnwrappedTextSize(RichTextEditor& editor) {
    // The auto-size bits hold for the measuring and are put back on return.
    const ScopedValue growing(editor.layout, editor.layout | kTextAutoSizeBits);
    RelayoutRichText(editor);
    // The extra unit makes up for the one lost in halving: a text 104 wide asks for 105, and an
    // old width of 100 grows by 2 on each side to 104.
    return {GetMaxLineWidth(editor) + 1, GetTextHeight(editor) + 1};
}

void FitTextObject(HWND view, ChartObject& object) {
    RECT text;
    if (object.shape.fTextSized) {
        BoundsFitter fitter(view, object);
        fitter.FitBoundsToText();
        text = fitter.TextRect();
    } else {
        // Each edge moves by half the difference: an odd one leaves a unit less than asked, which still holds the text.
        const RECT& old = object.shape.rcText;
        const SIZE needed = UnwrappedTextSize(*object.lpEditor);
        text = Inflated(old, (needed.cx - old.Width()) / 2, (needed.cy - old.Height()) / 2);
    }
    // The new rectangle grew about the centre; this aligns it on the old one, which must therefore
    // still be in the object.
    AlignRectToAnchor(object.lpEditor->layout, object.shape.rcText, text);
    object.rcBounds = BoundsAroundText(text);
    SetObjectTextRect(object, text);
}

/// Keeps the frame as it is, even when the text is one that sizes it.
void ChangeLayout(RichTextEditor& editor, TextLayoutWord layout) {
    // Without the growth bits the call lays the text out in the frame's present size. They are put
    // back afterwards without another layout.
    const TextLayoutWord growth = editor.layout & kTextAutoSizeBits;
    editor.layout.Clear(growth);
    layout.Clear(growth);
    SetRichTextLayout(editor, layout, editor.frame.right - editor.inset, editor.frame.bottom);
    editor.layout.Set(growth);
}

TextLayoutChange ChangeOf(TextLayoutCommand command) {
    switch (command) {
    case TextLayoutCommand::Align: return {.alignment = GetToolbarAlignment()};
    case TextLayoutCommand::Fit: return {.fit = true};
    // Opaque and Transparent share this case and give true and false. Members left unset mean no
    // change.
    default: return {.opaque = command == TextLayoutCommand::Opaque};
    }
}

} // namespace

void ApplyTextLayoutCommand(HWND view, TextLayoutCommand command) {
    Chart* found = GetWindowChart(view);
    if (!found) return;
    Chart& chart = *found;
    if (!chart.selection.empty()) {
        SuspendSelectionHandles();
        // Cleared beforehand because a fit marks the shapes it has handled, and again at the end
        // so that no marks stay behind.
        ClearChartMarks(chart);
        ApplyTextFitToSelection(view, ChangeOf(command));
        if (const auto bounds = GetSelectionBounds(chart)) InvalidateChartRect(view, *bounds);
        UpdateWindow(view);
        ClearChartMarks(chart);
    }
    StoreToolbarTextAlignment();
}

void ApplyTextLayoutToObject(HWND view, ChartObject& object, const TextLayoutChange& change, FittedShapes* fitted) {
    if (!object.lpEditor) return;
    RichTextEditor& editor = *object.lpEditor;
    TextLayoutWord layout = editor.layout;
    if (change.opaque) layout.Set(TextLayout::Opaque, *change.opaque);
    if (change.alignment) {
        layout.Clear(kTextAlignmentBits);
        layout.Set(AlignmentFromIndex(*change.alignment));
    }
    if (change.opaque || change.alignment) ChangeLayout(editor, layout);
    // Comes after ChangeLayout, since the background depends on the new opacity bit.
    if (change.opaque && editor.view) SetRichTextBackground(editor, GetTextEditBackground(object));
    if (!change.fit) return;
    FitShapeToText(view, object, fitted);
    KeepFittedShapeOnPage(view, object);
}

void FitShapeToText(HWND view, ChartObject& object, FittedShapes* fitted) {
    const RichTextEditor* editor = object.lpEditor.get();
    // An editor that sizes itself in the running edit is left alone.
    if (!view || !object.IsShape() || !editor || editor->cells.IsEmpty() || IsAutoSizeEditor(*editor)) return;

    const HWND editWindow = GetRichTextWindow(*editor);
    // Keeps the trial layouts out of an open edit window. Turning redraw on again paints nothing
    // by itself, hence the InvalidateRect at the end.
    SendMessage(editWindow, WM_SETREDRAW, false);
    InvalidateChartRect(view, object.rcBounds);
    if (object.IsDefinedShape())
        FitDefinedShape(view, object, fitted);
    else
        FitTextObject(view, object);
    InvalidateChartRect(view, object.rcBounds);
    SendMessage(editWindow, WM_SETREDRAW, true);
    if (editWindow) InvalidateRect(editWindow, nullptr, true);
}

void KeepFittedShapeOnPage(HWND view, ChartObject& shape) {
    const Chart* chart = GetWindowChart(view);
    if (!chart || !shape.IsShape()) return;
    // A shape grows about its centre, and near an edge of the pages that may carry part of it where no scrolling
    // reaches and nothing prints.
    RECT bounds = shape.rcBounds;
    MoveRectInside(chart->settings.PageArea(), bounds, 0, false);
    // Bounds and text move by the same shift, so the text keeps its place in the shape.
    const POINT shift = bounds.TopLeft() - shape.rcBounds.TopLeft();
    if (shift == POINT{}) return;
    InvalidateChartRect(view, shape.rcBounds);
    shape.rcBounds = bounds;
    SetObjectTextRect(shape, Moved(shape.shape.rcText, shift));
    if (HasPositionedSide(shape.shape.wSnapType)) RespanShape(view, shape);
    InvalidateChartRect(view, shape.rcBounds);
}

} // namespace luma
