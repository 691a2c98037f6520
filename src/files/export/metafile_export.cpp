// Recording a chart, and the placeable header of an exported picture.
#include "files/export/metafile_export.h"

#include "chart/model/chart.h"
#include "chart/view/used_pages.h"
#include "files/commands/file_access.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/metafile.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/metafile_bounds.h"
#include "render/paint/chart_painter.h"
#include "shell/util/draw_utils.h"
#include "shell/util/wait_cursor.h"
#include "strings/files_export.h"
#include "text/model/font_table.h"

using namespace platform;

namespace luma {
namespace {

// Draws a chart into a Windows metafile in memory and stores it behind a placeable header.
// ExportWmf picks the frame, RecordChartMetafile draws into a context from StartMetafile, and the
// header then takes its size from the fitted recording.
Bytes PlaceableHeader(SIZE size) {
    Bytes header;
    ByteWriter writer(header);
    writer.U32(kPlaceableKey).U16(0).Rect(RectAt({}, size)).U16(kUnitsPerInch).U32(0);
    WORD checksum = 0;
    // The checksum is the XOR of all 16-bit words before it, so every other field must be written
    // first.
    for (std::size_t offset = 0; offset < header.size(); offset += 2)
        checksum ^= LoadLittleEndian<WORD>(header, offset);
    writer.U16(checksum);
    return header;
}

} // namespace

HDC StartMetafile(const RECT& frame) {
    const HDC dc = CreateMetaFile();
    // Has to come before the window extent, which GDI ignores in the fixed mapping modes.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, frame.left, frame.top);
    SetWindowExt(dc, frame.Width(), frame.Height());
    SetBkColor(dc, kWhite);
    SetBkMode(dc, OPAQUE);
    SetROP2(dc, R2_COPYPEN);
    SetPolyFillMode(dc, ALTERNATE);
    SetTextColor(dc, kBlack);
    return dc;
}

Bytes RecordChartMetafile(Chart& chart, const RECT& frame, RenderFlags flags) {
    const HDC dc = StartMetafile(frame);
    if (!dc) return {};
    const ScopedActiveChart active(chart);
    const ScopedValue recording(gMetafileDC, dc);
    const ScopedValue plainColors(gPaletteState.usePaletteColors, false);
    DrawChartPage(chart, chart.settings, dc, frame, flags);
    // Done while the context still exists, because closing the metafile ends it.
    ReleaseSelectedFont(dc);
    return CloseMetaFileToBytes(dc);
}

FileResult ExportWmf(Chart& chart, const std::string& path) {
    const WaitCursor wait;
    // The margin is added on each side: objects from 100 to 400 give a frame from 20 to 480.
    const RECT frame = Inflated(GetObjectsBounds(chart, false), kPictureMargin, kPictureMargin);
    Bytes metafile = RecordChartMetafile(chart, frame, kRenderForScreen);
    if (metafile.empty()) return Str::MetafileOutOfMemory;
    // The fit comes before the append, since the header in front needs its size.
    Bytes file = PlaceableHeader(FitMetafileToDrawing(metafile, frame).Size());
    ByteWriter(file).Append(metafile);
    return StoreFile(path, file);
}

} // namespace luma
