// Draws one shape: its effect, its body, its text and its label.
#include "chart/edit/attribute_drawing.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/view/pane.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "render/effects/effects.h"
#include "render/paint/chart_painter.h"
#include "render/paint/drawing_dc.h"
#include "shell/util/draw_utils.h"
#include "shell/util/printer.h"
#include "text/format/text_toolbar.h"
#include "text/model/font_table.h"
#include "text/model/rich_text_editor.h"
#include "text/model/text_painter.h"
#include "text/shape/text_edit.h"

#include <numeric>

using namespace platform;

namespace luma {
namespace {

// Paints a shape in layers from back to front: effect, body, text, then number and marks.
// DrawShapeObject is the way in; it first turns away objects that are outside the clip, filtered
// out or hidden. Objects that are not defined shapes get only their text. The body prepares the
// context and restores it before any text is drawn, and the colours depend on the current colour
// mode and on whether the context is the printer or a metafile.
void DrawShapeEffect(const Chart& chart, const ChartSettings& settings, HDC dc, const ChartObject& object) {
    const Shape& shape = object.shape;
    const Effect effect = shape.style.bEffect;
    // A link or a launch command sets aside the shape's own effect: such a shape gets a shadow or
    // nothing, as its indicator settings say. A second text adds a shadow only where there is no
    // effect to draw.
    if (effect.code == EffectCode::None || shape.linkPath || shape.launchCommand) {
        if ((shape.hasSecondText && !settings.noteIndicator.noShadow) ||
            (shape.linkPath && !settings.linkIndicator.noShadow) ||
            (shape.launchCommand && !settings.launchIndicator.noShadow))
            DrawShapeShadow(chart, dc, object);
    } else if (effect.IsPlaque()) {
        DrawPlaqueEffect(chart, dc, object);
    } else if (effect.IsShadow() || (effect.IsExtrusion() && GetObjectShapeFlags(chart, object).Has(ShapeFlag::No3D))) {
        // A hollow body would let the shadow show through. Extruded shapes that cannot be shown in
        // 3D also come here.
        if (shape.style.pattern != FillPattern::Hollow) DrawShapeShadow(chart, dc, object);
    } else {
        Draw3DEffect(chart, dc, object);
    }
}

/// One PostScript driver lets what lies beneath show through patterns, so the shape is first painted white.
void UnderpaintShape(HWND view, HDC dc, const ChartObject& shape) {
    const Stroke& border = shape.shape.style.border;
    // The border's own style and width make the white cover what the real outline will cover.
    // Other styles get width 0, because CreatePen draws dashes only with thin pens.
    const ScopedSelect pen(dc,
                           CreatePen(int(border.style), border.style == LineStyle::Solid ? border.width : 0, kWhite));
    const ScopedUse brush(dc, GetStockObject(WHITE_BRUSH));
    DrawShapeOutline(view, dc, shape);
}

void DrawShapeBody(HWND view, HDC dc, const ChartObject& shape) {
    if (dc == gPrintDC && IsKvrPsPrinter(dc)) UnderpaintShape(view, dc, shape);
    PrepareShapeDC(dc, shape);
    DrawShapeOutline(view, dc, shape);
    RestoreDrawingDC(dc);
    // The text drawn after the body starts from black on white, whatever colours the fill needed.
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
}

/// A label hides the piece of its line that runs under it.
void ClearBehindLineLabel(const Chart& chart, HDC dc, const RECT& area) {
    // Paper and recorded metafiles have white behind the line; a window shows the page colour.
    const bool onPaper = dc == gPrintDC || dc == gMetafileDC;
    const ScopedSelect brush(dc, CreateSolidBrush(onPaper ? kWhite : GetShownPageColor(chart.settings)));
    const ScopedUse noPen(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, area);
}

AnsiString LabelText(const ChartSettings& settings, const Shape& shape) {
    AnsiString text = shape.showNumber ? shape.szShapeNumber : AnsiString();
    if (shape.linkPath) text += settings.linkIndicator.mark;
    if (shape.hasSecondText) text += settings.noteIndicator.mark;
    if (shape.launchCommand) text += settings.launchIndicator.mark;
    // Marks may begin with a space that parts them from the number: "7" and " *" give "7 *", but
    // without a number just "*". Text of nothing but spaces becomes empty, and no label is drawn.
    return text.erase(0, text.find_first_not_of(' '));
}

void WriteLabel(const FontTable& fonts, int font, HDC dc, AnsiView text, RECT area, ShapeTextAlign alignment) {
    std::vector<int> widths;
    // The same widths align the text and space its characters in ExtTextOut, so the two agree. The
    // cast keeps characters above 127 from turning negative where char is signed.
    for (const char character : text) widths.push_back(GetFontCharWidth(fonts, font, BYTE(character)));
    const int width = std::accumulate(widths.begin(), widths.end(), 0);
    // Cuts the clipping area to one line of text. Without metrics the whole area stays.
    if (const auto metrics = GetFontEntryMetrics(fonts, font))
        area.bottom = area.top + metrics->tmHeight + metrics->tmExternalLeading + 1;
    // In an area from 100 to 200, a text 40 wide starts at 100, 160 or 130. A centred text wider
    // than the area is clipped on both sides.
    const int x = alignment == ShapeTextAlign::Left    ? area.left
                  : alignment == ShapeTextAlign::Right ? area.right - width
                                                       : (area.left + area.right - width) / 2;
    ExtTextOut(dc, x, area.top, ETO_CLIPPED, &area, text, widths);
}

/// The shape's number and its indicator marks, on the first line of its text area.
void DrawShapeLabel(const Chart& chart, HDC dc, const ChartObject& shape, RenderFlags flags) {
    const AnsiString text = LabelText(chart.settings, shape.shape);
    if (text.empty() || !chart.lpFontTable) return;
    const auto area = GetShapeTextArea(chart, shape.shape.key, shape.rcBounds);
    if (!area) return;

    const bool opaque = shape.lpEditor && IsTextOpaque(shape.lpEditor->layout);
    const bool deviceText = flags.Has(RenderFlag::DeviceText);
    const ScopedMode mode(dc, SetBkMode, opaque ? OPAQUE : TRANSPARENT);
    const COLORREF ink = deviceText ? PickTextColorForFill(shape) : DeviceColorRef(dc, chart.settings.labelColor);
    const ScopedMode color(dc, SetTextColor, opaque || gDrawColorMode == ColorMode::BlackWhite ? kBlack : ink);

    const FontTable& fonts = *chart.lpFontTable;
    const int font = chart.settings.labelFontIndex;
    // Declared outside the branch so that the font stays selected until the label is written.
    std::optional<ScopedSelect<HFONT>> deviceFont;
    if (deviceText)
        deviceFont.emplace(dc, CreateFontEntryFont(fonts, font));
    else
        SelectFontEntry(fonts, dc, font);
    WriteLabel(fonts, font, dc, text, *area, GetShapeDefTextAlign(chart, shape.shape.key));
}

} // namespace

// Returns true once the shape has been drawn, even if its text was left to the text editor.
bool DrawShapeObject(HWND view, const ChartSettings& settings, HDC dc, ChartObject& shape, const RECT& clip,
                     RenderFlags flags) {
    // One unit of margin lets a shape that only touches the clip area be drawn too.
    if (!shape.IsShape() || !RectsIntersect(Inflated(shape.rcBounds, 1, 1), clip)) return false;
    const Chart* chart = GetWindowChart(view);
    if (!chart || !ObjectPassesRenderFilter(flags, shape) || shape.bLock.Has(LockFlag::Hidden)) return false;

    if (shape.IsDefinedShape()) {
        DrawShapeEffect(*chart, settings, dc, shape);
        DrawShapeBody(view, dc, shape);
    }
    // The text being edited belongs to the editor, so the stored text and the label are both left
    // out.
    if (shape.lpEditor && shape.lpEditor.get() == GetTextEditEditor()) return true;
    if (shape.lpEditor) {
        // Must come before the text, which it would otherwise paint over.
        if (shape.IsTextObject() && shape.shape.lpOwnerLine) ClearBehindLineLabel(*chart, dc, shape.shape.rcText);
        PaintRichText(*shape.lpEditor, dc, shape.shape.rcText, kWhite, flags.Has(RenderFlag::DeviceText));
    }
    if (shape.IsDefinedShape()) DrawShapeLabel(*chart, dc, shape, flags);
    return true;
}

} // namespace luma
