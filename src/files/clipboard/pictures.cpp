// Pictures of copied objects, and new shapes from pasted pictures and text.
#include "files/clipboard/pictures.h"

#include "chart/edit/attributes.h"
#include "chart/edit/delete.h"
#include "chart/edit/shape_edits.h"
#include "chart/edit/undo.h"
#include "chart/gridedit/grid_refresh.h"
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/placement/stacking.h"
#include "chart/select/handles.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/export/metafile_export.h"
#include "files/ole/ole_server.h"
#include "layout/template/template.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/printer.h"
#include "platform/windows/clipboard.h"
#include "render/metafile/dib.h"
#include "render/metafile/metafile_bounds.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/picture_extent.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/printer.h"
#include "shell/util/screen_metrics.h"
#include "strings/files_clipboard.h"
#include "strings/files_palettes.h"
#include "text/edit/rich_text.h"
#include "text/model/rich_text_editor.h"
#include "text/shape/text_area.h"
#include "text/shape/text_defaults.h"

using namespace platform;

namespace luma {
namespace {

// Records marked objects as a metafile, and makes new floating shapes of pasted pictures and text.
// GetPastedPicture yields metafile bytes and a size in chart units, the form that
// PasteMetafileAsShape takes; PasteTextAsShape reads the clipboard itself. Both paste functions
// make their checks first, then call StartPastedShape, which records the undo step, fill in the
// object, and hand it to FinishPastedShape, which enters it in the chart.
constexpr int kHimetricPerInch = 2540;
constexpr int kPasteInset = kUnitsPerInch / 2;
constexpr int kPastedTextWidth = 10 * kUnitsPerInch;
/// Some programs give this in place of a picture's real extent.
constexpr int kUnknownExtent = 0x7FFF;

RECT ChoosePictureFrame(const Chart& chart, const RECT* given, RenderFlags flags) {
    static bool firstTimeLinePicture = true;
    const RECT marked = GetMarkedObjectsBounds(GetChartWindow(chart)).value_or(RECT{});
    // The given area wins when nothing is marked or the flags demand it. Otherwise the marked
    // objects' bounds with a margin are used, apart from the one case below.
    if (given && (IsRectEmpty(marked) || flags.Has(kRenderGivenExtent))) return *given;
    // An embedded time line gets the given area once in the life of the process. The exchange
    // stands last in the condition, so the one chance is not used up by charts that fail the other
    // tests.
    if (given && !IsRectEmpty(*given) && chart.header.chartKind == TemplateKind::TimeLine && IsChartEmbedded(chart) &&
        std::exchange(firstTimeLinePicture, false))
        return *given;
    return Inflated(marked, kPictureMargin, kPictureMargin);
}

std::optional<PastedPicture> PictureOfMetafile(HWND view, MetafilePicture picture) {
    if (!ParseMetaFile(picture.bytes)) return std::nullopt;
    // Worked out before the bytes are changed and moved away below.
    const POINT size = MetafilePictExtentToChart(view, picture);
    if (picture.xExt == kUnknownExtent || picture.yExt == kUnknownExtent) FitMetafileToDrawing(picture.bytes);
    // A picture in fixed units has no window of its own to be scaled by.
    if (picture.mm != MM_ISOTROPIC && picture.mm != MM_ANISOTROPIC)
        AddPlaceableHeader(picture.bytes, {picture.xExt, picture.yExt});
    // The signs of the extents are dropped: -300 by 200 gives a shape of 300 by 200.
    return PastedPicture{std::move(picture.bytes), {std::abs(size.x), std::abs(size.y)}};
}

std::optional<PastedPicture> PictureOfDib(ByteView dib) {
    if (!IsDecodableDib(dib)) return std::nullopt;
    constexpr int kOutlinePixels = 2;
    const auto toUnits = [](int pixels, int perInch) {
        // The outline adds two pixels: at 96 pixels per inch, 94 pixels become 96 and so exactly
        // kUnitsPerInch. Very small bitmaps are raised to the smallest shape size.
        return std::max(MulDiv(pixels + kOutlinePixels, kUnitsPerInch, perInch), kMinShapeSize);
    };
    const SIZE perInch = gScreenMetrics.pixelsPerInch;
    Bytes metafile = DibToMetafile(dib);
    if (metafile.empty()) return std::nullopt;
    return PastedPicture{
        std::move(metafile), {toUnits(GetDibWidth(dib), perInch.cx), toUnits(GetDibHeight(dib), perInch.cy)}, true};
}

using CommentWords = std::array<WORD, 2>;
constexpr CommentWords kTextPictureStart{1951, 1288};
constexpr CommentWords kTextPictureEnd{1953, 4631};

void RecordComment(HDC dc, CommentWords words) {
    Bytes comment;
    ByteWriter(comment).U16(words[0]).U16(words[1]);
    // Comment records draw nothing when the metafile is played, so the marks do not alter the
    // picture.
    Escape(dc, MFCOMMENT, comment);
}

/// A picture with text is recorded again at the shape's size, between two comments that mark it as such.
Bytes RecordShapeMetafileMarkers(ByteView metafile, const RECT& bounds) {
    const HDC dc = CreateMetaFile();
    SetMapMode(dc, MM_ANISOTROPIC);
    // The window is set to the shape's bounds, so drawing in chart coordinates fills the recorded
    // picture exactly, and it can later be stretched to another size.
    SetWindowOrg(dc, bounds.left, bounds.top);
    SetWindowExt(dc, bounds.Width(), bounds.Height());
    RecordComment(dc, kTextPictureStart);
    DrawShapeMetafile(dc, metafile, {}, bounds);
    RecordComment(dc, kTextPictureEnd);
    return CloseMetaFileToBytes(dc);
}

/// At the paste origin, and inside the chart's space.
RECT PlaceForPaste(HWND view, SIZE size) {
    const int longer = std::max(size.cx, size.cy);
    // Both sides shrink by the same factor, so the proportions stay: a picture of twice
    // kChartExtent by kChartExtent becomes kChartExtent by half of it.
    if (longer > kChartExtent) size = {MulDiv(size.cx, kChartExtent, longer), MulDiv(size.cy, kChartExtent, longer)};
    const POINT origin = GetPasteOrigin(view);
    // A shape that would pass the right or bottom end of the chart is moved back until it just
    // fits.
    return RectAt({std::min(origin.x, kChartExtent - size.cx), std::min(origin.y, kChartExtent - size.cy)}, size);
}

// Undo is recorded before the old selection is cleared. The object returned is not yet in the
// chart's list; the caller must complete it and pass it to FinishPastedShape. Whatever can still
// refuse the paste belongs before this call.
ChartObject& StartPastedShape(Chart& chart, ShapeClass shapeClass, const RECT& bounds) {
    RecordUndo(UndoAction::Paste);
    SuspendSelectionHandles();
    ClearSelection(chart);
    ChartObject& object = AllocChartObject(chart);
    object.shape.bShapeClass = shapeClass;
    ApplyChartShapeDefaults(chart, object, 0);
    // This replaces the whole set of flags, so it has to follow the defaults. The same holds for
    // the cells and bounds set below.
    object.bFlags = ObjectFlag::Floating;
    object.shape.rcCells = {0, 0, 1, 1};
    object.rcBounds = bounds;
    object.nUndoNumber2 = 1;
    object.idStart = object.idEnd = kNoObject;
    return object;
}

void FinishPastedShape(Chart& chart, ChartObject& object) {
    const HWND view = GetChartWindow(chart);
    AddChartObject(chart, object);
    // An object that is given no place by its layer goes to the end of the drawing order, so that
    // it is in the order in either case.
    if (!AssignDrawingLayer(view, object, false)) AppendToDrawOrder(chart, object);
    UpdateUsedExtent(chart, &object);
    AddToSelection(chart, object, true);
    InvalidateChartRect(view, object.rcBounds);
}

} // namespace

// Nothing is written to the extent when recording fails. Otherwise the frame is trimmed to what
// was really drawn, unless the caller insisted on the exact area, and the result is handed back.
std::optional<MetafilePicture> RenderSelectionMetafile(Chart& chart, RECT* extent, RenderFlags flags) {
    const RECT frame = ChoosePictureFrame(chart, extent, flags);
    Bytes metafile = RecordChartMetafile(chart, frame, flags);
    if (metafile.empty()) return std::nullopt;
    const bool fixed = extent && flags.Has(kRenderGivenExtent);
    const RECT shown = fixed ? frame : FitMetafileToDrawing(metafile, frame);
    if (extent) *extent = shown;
    // Metafile extents are in hundredths of a millimetre: a picture two inches wide, 2 *
    // kUnitsPerInch, gives 5080.
    return MetafilePicture{MM_ANISOTROPIC, MulDiv(shown.Width(), kHimetricPerInch, kUnitsPerInch),
                           MulDiv(shown.Height(), kHimetricPerInch, kUnitsPerInch), std::move(metafile)};
}

bool ClipboardHasPicture() {
    // Only the formats on offer are looked at. The data is not fetched, so GetPastedPicture may
    // still find nothing it can use.
    return std::ranges::any_of(std::array{CF_METAFILEPICT, CF_DIB, CF_BITMAP}, IsClipboardFormatAvailable);
}

std::optional<PastedPicture> GetPastedPicture(HWND chartWindow) {
    // A metafile is preferred, but one that cannot be parsed does not end the search.
    if (auto metafile = GetClipboardPicture())
        if (auto picture = PictureOfMetafile(chartWindow, std::move(*metafile))) return picture;
    for (const UINT format : {CF_DIB, CF_BITMAP})
        if (const auto dib = GetClipboardData(format)) return PictureOfDib(*dib);
    return std::nullopt;
}

bool ClipboardPictureTooLarge() {
    const auto dib = GetClipboardData(CF_DIB);
    // An image that is valid yet cannot be decoded counts as too large; damaged data does not.
    return dib && IsValidDib(*dib) && !IsDecodableDib(*dib);
}

POINT GetPasteOrigin(HWND chartWindow) {
    const POINT pastRulers{gScreenMetrics.vScrollWidth, gScreenMetrics.rulerThickness};
    // The rulers are measured in pixels and go through the mapping, while the inset is added
    // afterwards in chart units. It is therefore the same distance on the chart at each zoom.
    return PaneMapping(chartWindow).ToLogical(pastRulers) + POINT{kPasteInset, kPasteInset};
}

bool PasteTextAsShape(HWND chartWindow) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart || !CanPasteRichText() || !CheckRoomForObjects(*chart)) return false;
    auto text = CreateRichTextEditor(kGrowingText | TextLayout::Left | TextLayout::Top, &gCurrentPrinter.ic,
                                     &chart->lpFontTable, 0, 0, chart->settings.tfDefault);
    // The text goes into an editor of its own first, so one that is too long is turned down before
    // undo, selection or chart are touched.
    if (!PasteRichText(*text, kPastedTextWidth)) {
        ShowMessageById(gFrame.window, Str::PastedTextTooLong);
        return false;
    }
    // One unit beyond the frame each way, as the end of an edit leaves a text that grows with it: the first edit
    // of the pasted text then gives it back the same size.
    const SIZE size{text->frame.Width() + 1, text->frame.Height() + 1};
    const RECT around = BoundsAroundText(RectAt({}, size));
    ChartObject& object = StartPastedShape(*chart, ShapeClass::TextLabel, PlaceForPaste(chartWindow, around.Size()));
    // The bounds around a text at the origin tell how far the frame reaches beyond it. If they
    // start at (-10, -5) and the shape lands at (500, 300), the text starts at (510, 305).
    object.shape.rcText = RectAt(object.rcBounds.TopLeft() - around.TopLeft(), size);
    // Read before the editor is moved into the object, after which the local pointer is empty.
    object.shape.fTextSized = !text->layout.Has(TextLayout::AutoWidth);
    object.lpEditor = std::move(text);
    FinishPastedShape(*chart, object);
    return true;
}

void PasteMetafileAsShape(HWND chartWindow, Bytes metafile, SIZE size) {
    Chart* chart = GetWindowChart(chartWindow);
    if (!chart || metafile.empty() || !CheckRoomForObjects(*chart)) return;
    const RECT bounds = PlaceForPaste(chartWindow, size);
    // The bounds must be settled by now, because a picture with text is recorded at its final
    // size.
    if (MetafileHasText(metafile)) metafile = RecordShapeMetafileMarkers(metafile, bounds);
    const auto key = AddPictureShapeDefToChart(*chart, std::move(metafile));
    // A full definition table ends the paste here, before an undo step is recorded or the
    // selection cleared.
    if (!key) {
        ShowMessageById(gFrame.window, Str::TooManyShapeDefs);
        return;
    }
    ChartObject& object = StartPastedShape(*chart, ShapeClass::Plain, bounds);
    object.shape.key = *key;
    object.shape.fTextSized = true;
    CreateShapeText(*chart, object, GetTextAlignSpec(chart->settings) | kShapeText);
    FinishPastedShape(*chart, object);
}

} // namespace luma
