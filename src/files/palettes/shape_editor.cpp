// The shape editor's window: its painting, and the mouse and keys on their way to the model.
#include "files/palettes/shape_editor.h"

#include "chart/model/chart.h"
#include "chart/tools/tool_mode.h"
#include "files/palettes/shape_editor_model.h"
#include "files/palettes/shape_preview.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/shape_metafile.h"
#include "shell/bars/status_line.h"
#include "shell/util/artwork.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/screen_metrics.h"
#include "shell/util/window_utils.h"
#include "strings/files_palettes.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

constexpr int kHoldTimer = 5;
constexpr UINT kHoldMilliseconds = 250;
constexpr int kLabelHeight = 14;
constexpr int kSelectionHalo = 3;
constexpr COLORREF kTextAreaColor = RGB(255, 0, 0);
constexpr std::string_view kSample = "#";

// Shared by all shape editors: RegisterShapeEditorClass creates it and DeleteShapeDefFont destroys
// it.
HFONT gLabelFont;

HFONT CreateLabelFont() {
    return CreateFontIndirect({.lfHeight = kLabelHeight, .lfFaceName = LoadResString(Str::DialogFace)});
}

/// The active chart's default text at its true size, in pixels.
HFONT PrepareEditorTextFont() {
    if (!alpchartActive) return CreateLabelFont();
    // This font is made in the chart's units and serves only to read its description. It is freed
    // on return, while the font that is returned belongs to the caller.
    const OwnedFont inChartUnits(
        CreateFontEntryFont(*alpchartActive->lpFontTable, alpchartActive->settings.labelFontIndex));
    auto font = GetObject(inChartUnits.Get());
    if (!font) return CreateLabelFont();
    // A height of a sixth of an inch, or 12 points, becomes 16 pixels at 96 pixels per inch.
    font->lfHeight = MulDiv(font->lfHeight, gScreenMetrics.pixelsPerInch.cy, kUnitsPerInch);
    // The old width is in chart units. Zero lets Windows choose the width that goes with the new
    // height.
    font->lfWidth = 0;
    return CreateFontIndirect(*font);
}

SIZE MeasureSample(HWND window, HFONT font) {
    const ScopedDC dc(window);
    const ScopedUse use(dc, font);
    return GetTextExtent(dc, kSample);
}

/// Includes the right and bottom edges, as the grid's lines do.
void DrawOutline(HDC dc, const RECT& rect) {
    // Rectangle leaves out the right and bottom edges it is given, hence the added pixel: a right
    // edge of 20 is drawn at 20, not 19.
    Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

class ShapeEditor {
public:
    ShapeEditor(HWND window, ShapeDef& def)
        : m_window(window), m_def(def), m_sampleFont(PrepareEditorTextFont()),
          m_model(window, GetClientRect(window), def, MeasureSample(window, m_sampleFont)) {}

    void Store() const { m_model.StoreInto(m_def); }

    LRESULT Proc(const MSG& message) {
        // Messages that break out of the switch may have changed something and redraw the whole
        // window. Those that return directly do not.
        switch (message.message) {
        case WM_PAINT: Paint(); return 0;
        // Without this the dialog would use the arrow keys to move the focus, and OnKeyDown would
        // never see them.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_SETCURSOR:
            ShowStatusPrompt(Str::PromptShapeEditor);
            ShowCursor();
            // True ends the handling here, so the default procedure does not put the class cursor
            // back.
            return true;
        case WM_LBUTTONDOWN: OnButtonDown(MessagePoint(message)); break;
        case WM_MOUSEMOVE:
            // Moves without a pressed button would otherwise redraw the window each time.
            if (m_mode == Mode::Idle) return 0;
            OnMouseMove(MessagePoint(message), message.wParam & MK_CONTROL);
            break;
        case WM_LBUTTONUP: OnButtonUp(MessagePoint(message), message.wParam & MK_SHIFT); break;
        // The button was held long enough without a move. Handle 0 drags the selection itself and
        // not one of its handles.
        case WM_TIMER: StartDrag(0); break;
        case WM_KEYDOWN: OnKeyDown(int(message.wParam)); break;
        case WM_KEYUP:
            // The tests run in this order, so points are deleted only on the Delete key and
            // outside a mouse action. The message follows when the model refuses.
            if (message.wParam == VK_DELETE && m_mode == Mode::Idle && !m_model.DeleteSelectedPoints())
                ShowMessageById(GetParent(m_window), Str::CannotDeleteAllPoints);
            break;
        default: return DefWindowProc(message);
        }
        InvalidateRect(m_window, nullptr, true);
        return 0;
    }

private:
    /// Holding is a press on the selection that a move, or some time, turns into a drag.
    enum class Mode { Idle, Clicking, Holding, Dragging, Aligning };

    void OnButtonDown(POINT point) {
        SetFocus(m_window);
        // With the capture, moves and the release still arrive after the pointer has left the
        // window.
        SetCapture(m_window);
        m_pressedAt = point;
        m_mode = Mode::Clicking;
        // The tests go by precedence: the text sample unless a point lies over it, then a handle,
        // then the selection. A press anywhere else stays a click, which selects on release.
        if (PtInRect(m_model.PlaceTextSample(), point) && !m_model.IsOnPoint(point)) {
            m_mode = Mode::Aligning;
        } else if (const int handle = m_model.HandleAt(point)) {
            StartDrag(handle);
        } else if (m_model.IsOnSelection(point)) {
            m_mode = Mode::Holding;
            SetTimer(m_window, kHoldTimer, kHoldMilliseconds);
        }
    }

    void StartDrag(int handle) {
        // A drag can start from the timer or from a move. The timer would go on firing and restart
        // the drag, so it is stopped either way.
        KillTimer(m_window, kHoldTimer);
        m_mode = Mode::Dragging;
        // The drag starts from where the button went down, so the distance moved up to now is not
        // lost.
        m_model.StartDrag(m_pressedAt, handle);
        ShowCursor();
    }

    void OnMouseMove(POINT point, bool symmetric) {
        // This comes before the next test so that the move which ends the holding is already
        // applied as a drag.
        if (m_mode == Mode::Holding && point != m_pressedAt) StartDrag(0);
        if (m_mode == Mode::Dragging) m_model.Drag(point, symmetric);
        if (m_mode == Mode::Aligning) m_model.Align(point.x);
    }

    void OnButtonUp(POINT point, bool extend) {
        // The mode is reset first, so whatever releasing the capture sets off finds the editor
        // idle. A release without a press in this window is ignored.
        const Mode mode = std::exchange(m_mode, Mode::Idle);
        if (mode == Mode::Idle) return;
        KillTimer(m_window, kHoldTimer);
        ReleaseCapture();
        if (mode == Mode::Dragging) m_model.EndDrag(point);
        // A hold that ended before its timer and without a move counts as a plain click. Aligning
        // needs nothing here, since each move has already been applied.
        if (mode == Mode::Clicking || mode == Mode::Holding) m_model.ClickSelect(point, extend);
        ShowCursor();
    }

    void OnKeyDown(int key) {
        constexpr std::array<POINT, 4> kArrows{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        // The codes for left, up, right and down follow one another, and the table has the same
        // order: VK_UP is one past VK_LEFT and gives {0, -1}. During a mouse action the keys do
        // nothing.
        if (m_mode == Mode::Idle && key >= VK_LEFT && key <= VK_DOWN) m_model.NudgeSelection(kArrows[key - VK_LEFT]);
    }

    void ShowCursor() const {
        const ToolCursor dragging = m_model.dragHandle != 0 ? GetHandleCursor(m_model.dragHandle) : ToolCursor::Move;
        SetCursor(GetToolCursor(m_mode == Mode::Dragging ? dragging : ToolCursor::Arrow));
    }

    void Paint() const {
        const ScopedPaint dc(m_window);
        // Declared after `dc`, so the original pen and brush are back before painting ends.
        const ScopedSaveDC saved(dc);
        FrameRect(dc, GetClientRect(m_window), GetSysColorBrush(COLOR_BTNSHADOW));
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        // Later parts cover earlier ones. The selection inverts what is already drawn, so it must
        // come last.
        PaintGrid(dc);
        PaintPicture(dc);
        PaintTextArea(dc);
        PaintPoints(dc);
        PaintSelection(dc);
    }

    void PaintGrid(HDC dc) const {
        const ScopedSaveDC saved(dc);
        const RECT& grid = m_model.gridArea;
        // A clip rectangle leaves out its right and bottom edges, so without the added pixel the
        // last grid lines would be cut off.
        IntersectClipRect(dc, grid.left, grid.top, grid.right + 1, grid.bottom + 1);
        DrawSnapLineSet(m_model.snapLines, dc);
    }

    void PaintPicture(HDC dc) const {
        // The drawing mode is a global, so it is switched to color for this picture only and put
        // back afterwards.
        const ScopedValue inColor(gDrawColorMode, ColorMode::Color);
        const ScopedSaveDC saved(dc);
        SetSmoothing(dc, true);
        ShapeDrawFlags flags = ShapeDrawFlag::NoText;
        // Read from the definition at each paint, so the dialog's Allow Styling box shows its
        // effect as soon as the editor is redrawn.
        flags.Set(ShapeDrawFlag::Substitute, m_def.flags.Has(ShapeFlag::AllowStyling));
        DrawShapeMetafile(dc, m_def.metafile, flags, m_model.pictureRect);
    }

    void PaintTextArea(HDC dc) const {
        const RECT& area = m_model.textArea;
        const RECT sample = m_model.PlaceTextSample();
        const ScopedSelect pen(dc, CreatePen(PS_DOT, 0, kTextAreaColor));
        DrawOutline(dc, area);
        // The line at the sample's bottom divides the area: the sample stands above it and the
        // label is centered in what remains below.
        Polyline(dc, std::array{POINT{area.left, sample.bottom}, POINT{area.right, sample.bottom}});

        const ScopedUse sampleFont(dc, m_sampleFont);
        SetTextColor(dc, alpchartActive ? alpchartActive->settings.labelColor : kBlack);
        TextOut(dc, sample.left, sample.top, kSample);

        const ScopedUse labelFont(dc, gLabelFont);
        SetTextColor(dc, kTextAreaColor);
        DrawText(dc, LoadResString(Str::TextAreaLabel),
                 Inflated({area.left, sample.bottom, area.right, area.bottom}, -1, -1),
                 DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // Comes after the texts so that they are inverted along with the area.
        if (m_model.selected == ShapeEditorModel::Part::TextArea) InvertRect(dc, area);
    }

    void PaintPoints(HDC dc) const {
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 2, kBlack));
        for (const ShapeEditorModel::Point& point : m_model.points) {
            const RECT marker = point.Marker();
            DrawBitmap(dc, marker.left, marker.top, SharedBitmap("CPOINT"));
            // The empty brush chosen in Paint is still selected, so this draws only a frame around
            // the marker and leaves the marker visible.
            if (point.selected) Rectangle(dc, Inflated(marker, kSelectionHalo, kSelectionHalo));
        }
    }

    void PaintSelection(HDC dc) const {
        // Handles count from 1 because 0 stands for no handle. Without a selected rectangle the
        // loop ends at once.
        for (int handle = 1; m_model.SelectedRect() && handle <= ShapeEditorModel::kHandleCount; ++handle)
            InvertRect(dc, ShapeEditorModel::HandleRect(*m_model.SelectedRect(), handle));
        if (!m_model.feedback) return;
        const ScopedSelect pen(dc, CreatePen(PS_DOT, 0, kBlack));
        // Inverting keeps the dotted frame visible on any color beneath it.
        SetROP2(dc, R2_NOT);
        DrawOutline(dc, *m_model.feedback);
    }

    HWND m_window;
    // The caller's definition, which must outlive the window's use of it. Painting reads its flags
    // and metafile directly, while the edits stay in the model until Store.
    ShapeDef& m_def;
    // Must stand before m_model, since members are initialized in this order and the model's
    // constructor arguments measure the sample with this font.
    OwnedFont m_sampleFont;
    ShapeEditorModel m_model;
    Mode m_mode = Mode::Idle;
    POINT m_pressedAt;
};

LRESULT ShapeEditorWndProc(const MSG& message) {
    ShapeEditor* editor = WindowState<ShapeEditor>(message.hwnd);
    // Until StartShapeEditor has attached an editor, the window has only default behavior.
    return editor ? editor->Proc(message) : DefWindowProc(message);
}

} // namespace

void DeleteShapeDefFont() {
    // The handle is cleared as the font is deleted, so a second call does not delete it twice.
    DeleteObject(std::exchange(gLabelFont, {}));
}

bool RegisterShapeEditorClass() {
    // The font has to exist before an editor paints, so it is created together with the class.
    gLabelFont = CreateLabelFont();
    return RegisterAppClass({.name = kShapeEditorClass,
                             .proc = ShapeEditorWndProc,
                             .style = CS_HREDRAW | CS_VREDRAW,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_WINDOW)});
}

void StartShapeEditor(HWND editor, ShapeDef& def) {
    // The state keeps a reference to `def`, not a copy, so the definition has to stay in place
    // while the editor is open.
    MakeWindowState<ShapeEditor>(editor, editor, def);
    InvalidateRect(editor, nullptr, true);
}

void StoreShapeEditor(HWND editor) {
    // An editor that was never started has no state, and the definition is then left as it is.
    if (const ShapeEditor* state = WindowState<ShapeEditor>(editor)) state->Store();
}

} // namespace luma
