// Escapes: handing them to a context's driver, the path escapes, and the typed forms.
#include "platform/base/bytes.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/printer.h"
#include "platform/graphics/scan.h"

namespace platform {
namespace {

// Carries out the path escapes on a context's own state and routes other escapes to its driver or
// its metafile recorder. Paths nest by a depth count: the outermost begin clears the contours, and
// only the matching end draws them. The contours outlast that end, so a later clip escape can
// still use them. The typed forms at the end pack their arguments into bytes, go through Escape
// and decode what it puts out.
int BeginPath(DevicePath& path) {
    if (path.depth == 0) path.contours.clear();
    return ++path.depth;
}

int EndPath(DeviceContext& dc, ByteReader input) {
    if (dc.path.depth == 0) return SP_ERROR;
    // An inner end only lowers the depth. A context without a canvas has nothing to draw on, yet
    // the path ends with success.
    if (--dc.path.depth > 0 || !dc.canvas) return 1;
    // The input is two words in this order: how to render, then the fill mode.
    const int rendering = input.U16();
    Ink ink = dc.CurrentInk();
    ink.winding = input.U16() == WINDING;
    // Filled without a stroke and before it, so that the outline lies on top.
    if ((rendering & kPathFill) && ink.fill)
        dc.canvas->Draw({Figure::Kind::Polygon, dc.path.contours}, {std::nullopt, ink.fill, ink.op, ink.winding},
                        dc.state.clip);
    // The same ink serves the stroke, which must not fill again.
    ink.fill.reset();
    if ((rendering & kPathStroke) && ink.stroke)
        dc.canvas->Draw({Figure::Kind::Polyline, dc.path.contours}, ink, dc.state.clip);
    return 1;
}

// Saved clips form a stack: each restore takes back the latest save, and one without a save gives
// SP_ERROR. The inclusive mode reads a second word, the fill mode.
int ClipToPath(DeviceContext& dc, ByteReader input) {
    Clip& clip = dc.state.clip;
    std::vector<Clip>& saved = dc.path.savedClips;
    const int mode = input.U16();
    if (mode == CLIP_SAVE) {
        saved.push_back(clip);
    } else if (mode == CLIP_RESTORE && !saved.empty()) {
        clip = saved.back();
        saved.pop_back();
    } else if (mode == CLIP_INCLUSIVE) {
        const QRegion inside = RegionOf({Figure::Kind::Polygon, dc.path.contours}, input.U16() == WINDING);
        // No clip means no limit, so the path alone becomes the clip; otherwise only the overlap
        // stays.
        clip = clip ? *clip & inside : inside;
    } else {
        return SP_ERROR;
    }
    return 1;
}

/// Nothing when the escape fails.
template <class Value> std::optional<Value> Ask(HDC dc, int escape, ByteView input = {}) {
    // Cleared first, so a driver that fills only part of it leaves zeros in the rest.
    std::array<BYTE, sizeof(Value)> output{};
    if (Escape(dc, escape, input, output) <= 0) return std::nullopt;
    Value value{};
    RecordDecoder{output}(0, value);
    return value;
}

// Low byte first.
std::array<BYTE, 2> Word(int value) {
    return {LOBYTE(value), HIBYTE(value)};
}

} // namespace

bool DeviceDriver::Supports(int) const {
    return false;
}

// A derived driver that overrides this must pass the path escapes on to here if it wants them
// carried out.
int DeviceDriver::Escape(HDC handle, int escape, ByteView input, std::span<BYTE>) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    switch (escape) {
    case BEGIN_PATH: return BeginPath(dc->path);
    case END_PATH: return EndPath(*dc, ByteReader(input));
    case CLIP_TO_PATH: return ClipToPath(*dc, ByteReader(input));
    default: return 0;
    }
}

int Escape(HDC handle, int escape, ByteView input, std::span<BYTE> output) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return 0;
    // Held, since an abort procedure may delete the context.
    const std::shared_ptr<DeviceDriver> driver = dc->driver;
    if (escape == QUERYESCSUPPORT) {
        const int asked = ByteReader(input).U16();
        // The query supports itself. Comments count as supported while recording, even if the
        // driver does not know them.
        return asked == QUERYESCSUPPORT || driver->Supports(asked) || (asked == MFCOMMENT && dc->recorder);
    }
    if (driver->Supports(escape)) return driver->Escape(handle, escape, input, output);
    // An escape that the driver lacks can still go into the metafile, but not if the caller
    // expects output. Its size must fit the 16 bits that the record gives it.
    if (!dc->recorder || !output.empty() || input.size() > UINT16_MAX) return 0;
    dc->recorder->AddWithLong(META_ESCAPE, MAKELONG(escape, int(input.size())), {}, input);
    return 1;
}

bool QueryEscapeSupport(HDC dc, int escape) {
    return Escape(dc, QUERYESCSUPPORT, Word(escape)) > 0;
}

int StartDoc(HDC dc, std::string_view title, std::string_view document) {
    if (document.empty()) return Escape(dc, STARTDOC, BytesOf(title));
    // The two names travel as one input, parted by a zero byte.
    const std::string both = std::string(title) + '\0' + std::string(document);
    return Escape(dc, STARTDOC, BytesOf(both));
}

std::optional<RECT> NextBand(HDC dc) {
    return Ask<RECT>(dc, NEXTBAND);
}

bool EndDoc(HDC dc) {
    return Escape(dc, ENDDOC) > 0;
}

SIZE GetPhysicalPageSize(HDC dc) {
    return Ask<SIZE>(dc, GETPHYSPAGESIZE).value_or(SIZE{});
}

POINT GetPrintingOffset(HDC dc) {
    return Ask<POINT>(dc, GETPRINTINGOFFSET).value_or(POINT{});
}

// Gives the count that the driver put out, which may differ from the one asked for, or 0 on
// failure.
int SetCopyCount(HDC dc, int copies) {
    return Ask<int>(dc, SETCOPYCOUNT, Word(copies)).value_or(0);
}

} // namespace platform
