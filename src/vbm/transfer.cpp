// Stretching transfers, a line at a time: between bitmaps, from a device and to a device.
#include "platform/base/flags.h"
#include "platform/base/rect.h"
#include "platform/graphics/printer.h"
#include "vbm/device.h"
#include "vbm/line_converter.h"

using namespace platform;

using namespace qor;

namespace vbm {
namespace {

// Carries a rectangle from source to target by first working out which columns and lines survive
// clipping, then converting one line at a time. Two bitmaps are converted straight into each
// other. A device is reached through a work line in its own format, which is fetched before
// conversion or sent after it, either as an escape record or as a blit one line high. Source,
// target, flags and callbacks travel together in one request. The exported calls at the end check
// rectangles and handles, then choose the route by which side is a bitmap.
constexpr int kSpanLimit = 0x3FFF;
constexpr int kLinesBetweenAborts = 32;
constexpr int kPaletteHookRealize = 1;
// Stands for an operand without edges of its own, so that only the request's rectangle limits the
// steps.
constexpr RECT kEverywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
static_assert(sizeof(VbmDefinition) == 14 && sizeof(VbmLineRecord) == 64);

struct Request {
    RECT source;
    RECT target;
    DWORD rop = SRCCOPY;
    unsigned flags = 0;
    VbmColorHook colorHook = nullptr;
    VbmBltProc bltProc = nullptr;
    VbmPaletteHook paletteHook = nullptr;
    VbmAbortProc abortProc = nullptr;

    bool Has(VbmTransferFlag flag) const { return (flags & flag) != 0; }
};

RECT BoundsOf(const VirtualBitmap& bitmap) {
    return {0, 0, bitmap.Width(), bitmap.Height()};
}

/// The columns and lines of a request that lie inside both operands.
struct Steps {
    Steps(const Request& request, const RECT& sourceBounds, const RECT& targetBounds)
        : columns(Axis(request, sourceBounds, targetBounds, &RECT::left, &RECT::right)),
          lines(Axis(request, sourceBounds, targetBounds, &RECT::top, &RECT::bottom)) {}

    bool Empty() const { return columns.empty() || lines.empty(); }

    std::vector<Step> columns;
    std::vector<Step> lines;

private:
    // Serves both directions: the member pointers select left and right for columns, or top and
    // bottom for lines. Steps are made for the unclipped rectangles and thrown out afterwards, so
    // clipping never changes the scale or shifts which source position lands on which target
    // position.
    static std::vector<Step> Axis(const Request& request, const RECT& sourceBounds, const RECT& targetBounds,
                                  int RECT::*low, int RECT::*high) {
        const RECT &source = request.source, &target = request.target;
        std::vector<Step> steps = MakeSteps(source.*low, source.*high - source.*low, target.*high - target.*low);
        std::erase_if(steps, [&](Step step) {
            const int position = target.*low + step.offset;
            return step.source < std::max(source.*low, sourceBounds.*low) ||
                   step.source >= std::min(source.*high, sourceBounds.*high) || position < targetBounds.*low ||
                   position >= std::min(target.*high, targetBounds.*high);
        });
        return steps;
    }
};

/// Calls `transfer` for each line that shows, until it fails or the caller's abort procedure has had enough.
template <class TransferLine>
bool ForEachLine(std::span<const Step> lines, HDC dc, VbmAbortProc abortProc, TransferLine transfer) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // When shrinking, several source lines fall on one target line and only the last is
        // carried. With offsets 0, 0, 1, 1 the entries 1 and 3 are transferred. This relies on
        // equal offsets being neighbours.
        if (i + 1 < lines.size() && lines[i + 1].offset == lines[i].offset) continue;
        // The abort procedure is asked at offsets 0, 32, 64 and so on, where those lines show. Its
        // refusal ends the loop but still counts as success, unlike a line that fails.
        if (abortProc && dc && lines[i].offset % kLinesBetweenAborts == 0 && !abortProc(dc)) break;
        if (!transfer(lines[i])) return false;
    }
    return true;
}

// Index matching needs a colour table in the target. Two indexed bitmaps with tables of one size
// go through dwTranslate; other pairs search the target's table for each colour. Monochrome and
// three-plane bitmaps have tables but do not count as indexed, so they take the search.
Method ChooseMethod(const Request& request, VirtualBitmap& source, const VirtualBitmap& target) {
    if (!request.Has(VBM_MATCH_INDEX) || target.rgbColorTable.empty()) return MethodFor(source, target);
    if (!source.IsIndexed() || !target.IsIndexed() || source.rgbColorTable.size() != target.rgbColorTable.size())
        return Method::NearestIndex;
    // Without this flag the translation left in the source by an earlier transfer is used again.
    // With it, the source bitmap is changed, so later transfers see the new translation.
    if (request.Has(VBM_REBUILD_INDEX))
        std::ranges::transform(source.rgbColorTable, source.dwTranslate.begin(),
                               [&](COLORREF color) { return NearestIndex(target.rgbColorTable, color); });
    return Method::Translate;
}

// In a transparent transfer into a bitmap the skipped value is always raw 0, whatever colour that
// stands for.
Conversion ConversionIntoBitmap(const Request& request, VirtualBitmap& source, const VirtualBitmap& target) {
    return {ChooseMethod(request, source, target),
            request.Has(VBM_TRANSPARENT) ? std::optional<DWORD>(0) : std::nullopt};
}

bool BitmapToBitmap(const Request& request, VirtualBitmap& source, VirtualBitmap& target) {
    const Steps steps(request, BoundsOf(source), BoundsOf(target));
    if (steps.Empty()) return true;
    LineConverter converter(source, target, ConversionIntoBitmap(request, source, target), steps.columns,
                            request.target.left);
    // No source line is negative after clipping, so -1 makes the first line convert.
    int previousSource = -1;
    return ForEachLine(steps.lines, {}, nullptr, [&](Step line) {
        const int y = request.target.top + line.offset;
        const std::span<BYTE> copied = converter.CopiedBytes(target.Line(y));
        if (std::exchange(previousSource, line.source) == line.source && !copied.empty())
            std::ranges::copy(converter.CopiedBytes(target.Line(y - 1)), copied.begin());
        else
            converter.Convert(source.Line(line.source), target.Line(y), y);
        return true;
    });
}

/// Makes a context's coordinates its pixels until the end of the scope.
class ScopedPixelMapping {
public:
    // The save happens in the member initialiser, before the mapping is touched, so what comes
    // back at the end is the caller's own mapping.
    explicit ScopedPixelMapping(HDC dc) : m_saved(dc) {
        SetMapMode(dc, MM_TEXT);
        SetWindowOrg(dc, 0, 0);
        SetViewportOrg(dc, 0, 0);
    }

private:
    ScopedSaveDC m_saved;
};

bool DeviceToBitmap(Request request, HDC dc, VirtualBitmap& target) {
    const int left = request.source.left;
    // The work line starts at column 0, so the source rectangle is moved there and the true left
    // edge is kept for fetching. A source from 50 to 80 becomes 0 to 30, and the work line is 30
    // pixels wide.
    OffsetRect(request.source, -left, 0);
    const Steps steps(request, kEverywhere, BoundsOf(target));
    if (steps.Empty()) return true;
    const DeviceDescription device(dc);
    const auto work = CreateWorkLine(device, request.source.Width());
    if (!work) return false;
    LineCarrier carrier(device, *work);
    LineConverter converter(*work, target, ConversionIntoBitmap(request, *work, target), steps.columns,
                            request.target.left);
    const ScopedPixelMapping mapping(dc);
    // Each line must be fetched before it is converted, because the converter reads the same work
    // line that the carrier fills.
    return carrier && ForEachLine(steps.lines, dc, request.abortProc, [&](Step line) {
               if (!carrier.Fetch({left, line.source}, request.rop)) return false;
               converter.Convert(work->Line(0), target.Line(request.target.top + line.offset), line.offset);
               return true;
           });
}

/// Lets the caller realise the source's colours on a palette device, and translates each to its place there.
bool TranslateToSystemPalette(const Request& request, const DeviceDescription& device, VirtualBitmap& source) {
    // The translation has one slot for each of 256 indexes, so a device with more colours is
    // turned down. On every false return dwTranslate is still untouched, and the caller goes on to
    // choose another method.
    if (!request.paletteHook || !device.hasPalette || device.nColors > int(source.dwTranslate.size()) ||
        !source.IsIndexed() || source.formatClass == FormatClass::Own4)
        return false;
    // The hook gets a copy, so whatever it does to the colours leaves the bitmap's table alone,
    // while the translation below follows the copy.
    std::vector<COLORREF> colors = source.rgbColorTable, system;
    if (!request.paletteHook(device.hdc, kPaletteHookRealize, colors.data(), int(colors.size()))) return false;
    for (const PALETTEENTRY entry : GetSystemPaletteEntries(device.hdc))
        system.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    if (int(system.size()) < device.nColors) return false;
    std::ranges::transform(colors, source.dwTranslate.begin(),
                           [&](COLORREF color) { return NearestIndex(system, color); });
    return true;
}

// The order decides: index matching comes before the palette hook, and the hook before the general
// choice. Only a monochrome source going to a colour work line gets past all three.
Method ChooseDeviceMethod(const Request& request, const DeviceDescription& device, VirtualBitmap& source,
                          const VirtualBitmap& work) {
    if (request.Has(VBM_MATCH_INDEX) && !work.rgbColorTable.empty()) return ChooseMethod(request, source, work);
    if (TranslateToSystemPalette(request, device, source)) return Method::Translate;
    if (!source.IsMono() || work.IsMono()) return MethodFor(source, work);
    // Monochrome pixels take the device's colours, 0 the text colour and 1 the background colour,
    // as GDI does. The mask drops the top byte, which is no part of the colour and would spoil
    // exact comparisons.
    source.dwTranslate[0] = work.NearestRaw(GetTextColor(device.hdc) & kWhite);
    source.dwTranslate[1] = work.NearestRaw(GetBkColor(device.hdc) & kWhite);
    return Method::Translate;
}

/// `sent` is what the lines are made of: the whole bitmap when the device scales them to the caller's target.
VbmLineRecord MakeLineRecord(const Request& request, const Request& sent, HDC dc, const VirtualBitmap& work,
                             const EscapeRoute& route) {
    // If the device does not scale, the lines are already stretched, so the record describes a
    // source of the target's size starting at the origin.
    const RECT source = route.deviceScales ? sent.source : RectAt({}, request.target.Size());
    return {
        .size = sizeof(VbmLineRecord),
        .sourceX = Narrow(source.left),
        .sourceY = Narrow(source.top),
        .sourceWidth = Narrow(source.Width()),
        .sourceHeight = Narrow(source.Height()),
        .targetX = Narrow(request.target.left),
        .targetY = Narrow(request.target.top),
        .targetWidth = Narrow(request.target.Width()),
        .targetHeight = Narrow(request.target.Height()),
        .stretchMode = Narrow(GetStretchBltMode(dc)),
        .backgroundMode = Narrow(GetBkMode(dc)),
        .textColor = GetTextColor(dc),
        .backgroundColor = GetBkColor(dc),
        .rop = request.rop,
        .lineCount = Narrow(sent.target.Height()),
        .width = work.def.vbmWidth,
        .height = 1,
        .widthBytes = work.def.vbmWidthBytes,
        .planes = work.def.vbmPlanes,
        .bitsPixel = work.def.vbmBitsPixel,
        .bits = work.Line(0).data(),
        .byteCount = DWORD(work.LineBytes()),
        .format = route.format,
    };
}

bool BitmapToEscapes(const Request& request, VirtualBitmap& source, const DeviceDescription& device,
                     const EscapeRoute& route) {
    Request sent = request;
    // The device does the scaling, so the bitmap is converted one to one and in full. The caller's
    // rectangle still reaches the device through the record's target fields.
    if (route.deviceScales) sent.source = sent.target = BoundsOf(source);
    const Steps steps(sent, BoundsOf(source), kEverywhere);
    if (steps.Empty()) return true;
    const auto work = CreateWorkLine(device, sent.target.Width());
    if (!work) return false;
    Conversion conversion{ChooseDeviceMethod(request, device, source, *work)};
    // With a colour hook the usual choice is made only to learn whether grey indexes are wanted.
    // Any other method gives way to Raw, and the hook receives the device context.
    if (request.Has(VBM_HOOK_COLORS) && request.colorHook)
        conversion = {conversion.method == Method::GreyIndex ? Method::GreyIndex : Method::Raw,
                      {},
                      request.colorHook,
                      device.hdc};
    LineConverter converter(source, *work, conversion, steps.columns, 0);
    // Filled once for all lines: its bits pointer leads to the work line, whose contents change
    // with each conversion. Only the line numbers need updating, so the work line must stay in
    // place until the loop ends.
    VbmLineRecord record = MakeLineRecord(request, sent, device.hdc, *work, route);
    return ForEachLine(steps.lines, device.hdc, request.abortProc, [&](Step line) {
        converter.Convert(source.Line(line.source), work->Line(0), line.offset);
        record.firstLine = record.lastLine = Narrow(line.offset);
        return Escape(device.hdc, VBM_ESCAPE_LINE, {reinterpret_cast<const BYTE*>(&record), sizeof record}) >= 0;
    });
}

bool BitmapToBlits(Request request, VirtualBitmap& source, DeviceDescription device) {
    const HDC dc = device.hdc;
    RECT clip;
    // The clip box comes in logical coordinates, which match the pixel rectangle only because the
    // caller has already set the pixel mapping. If it cannot be had, the whole target counts as
    // visible.
    const Steps steps(request, BoundsOf(source), GetClipBox(dc, clip) == RGN_ERROR ? request.target : clip);
    if (steps.Empty()) return true;
    // A monochrome line takes the device's text and background colours when it is copied.
    if (source.IsMono() && !request.Has(VBM_TRANSPARENT)) device.bPlanes = device.bBitsPixel = 1;
    const auto work = CreateWorkLine(device, request.target.Width());
    if (!work) return false;

    Conversion conversion{ChooseDeviceMethod(request, device, source, *work)};
    // On a display, source pixels nearest the background colour are skipped and what lies beneath
    // them is kept. On other devices with a monochrome work line, a plain copy becomes SRCAND, so
    // that white pixels leave the target as it is.
    if (request.Has(VBM_TRANSPARENT) && device.IsDisplay())
        conversion.transparent = source.NearestRaw(GetBkColor(dc) & kWhite);
    else if (request.Has(VBM_TRANSPARENT) && work->IsMono() && request.rop == SRCCOPY)
        request.rop = SRCAND;

    LineCarrier carrier(device, *work);
    LineConverter converter(source, *work, conversion, steps.columns, 0);
    // The blit covers just the visible columns, which lie in ascending order. For a target at 100
    // clipped to 110 through 119, the offsets run from 10 to 19, so first is 10 and width is 10.
    const int first = steps.columns.front().offset, width = steps.columns.back().offset + 1 - first;
    int previousSource = -1;
    return carrier && ForEachLine(steps.lines, dc, request.abortProc, [&](Step line) {
               const POINT at = request.target.TopLeft() + POINT{0, line.offset};
               // A repeated source line that converts the same everywhere is still in the carrier,
               // so only the blit is done again.
               if (std::exchange(previousSource, line.source) != line.source || !converter.IsRepeatable()) {
                   // The device's own pixels must be in the work line before conversion, since the
                   // skipped ones are sent back with the rest.
                   if (conversion.transparent && !carrier.Fetch(at, SRCCOPY)) return false;
                   converter.Convert(source.Line(line.source), work->Line(0), line.offset);
                   carrier.Upload();
               }
               if (request.Has(VBM_BLT_PROC) && request.bltProc)
                   return request.bltProc(dc, at.x + first, at.y, width, 1, carrier.DC(), first, 0, request.rop) >= 0;
               return BitBlt(dc, at.x + first, at.y, width, 1, carrier.DC(), first, 0, request.rop);
           });
}

bool BitmapToDevice(const Request& request, VirtualBitmap& source, HDC dc) {
    DeviceDescription device(dc);
    const ScopedPixelMapping mapping(dc);
    // There are three outcomes: no route means blits, a possible route means escapes, and a route
    // that is not possible fails the transfer. A request for the caller's blit procedure never
    // looks for a route.
    const auto route =
        request.Has(VBM_BLT_PROC) ? std::nullopt : ChooseEscapeRoute(device, source, request.Has(VBM_HOOK_COLORS));
    if (!route) return BitmapToBlits(request, source, device);
    return route->possible && BitmapToEscapes(request, source, device, *route);
}

// Spans from 0 to 16382 pass. Negative ones are refused, so a transfer cannot mirror. An empty
// rectangle passes, leaves no steps and so succeeds without drawing.
bool IsTransferable(const RECT& rect) {
    return std::min(rect.Width(), rect.Height()) >= 0 && std::max(rect.Width(), rect.Height()) < kSpanLimit;
}

} // namespace
} // namespace vbm

using namespace vbm;

QorBool VBMSTRETCHBLT(HVBM hSrcVbm, HVBM hDstVbm, QorDC hSrcDC, QorDC hDstDC, QorRect rcSrc, QorRect rcDst,
                      uint32_t rop, unsigned flags, VbmColorHook colorHook, VbmBltProc bltProc,
                      VbmPaletteHook paletteHook, VbmAbortProc abortProc) {
    const Request request{Widen(rcSrc), Widen(rcDst), rop, flags, colorHook, bltProc, paletteHook, abortProc};
    // Each side may name a bitmap or a device, not both.
    if ((hSrcVbm && hSrcDC) || (hDstVbm && hDstDC) || !IsTransferable(request.source) ||
        !IsTransferable(request.target))
        return false;
    VirtualBitmap *source = FindBitmap(hSrcVbm), *target = FindBitmap(hDstVbm);
    return Guarded([&] {
        if (source && target) return BitmapToBitmap(request, *source, *target);
        if (source && IsValidDC(hDstDC)) return BitmapToDevice(request, *source, hDstDC);
        // A stale handle and a transfer from device to device both end here without a target, and
        // return false.
        return target && IsValidDC(hSrcDC) && DeviceToBitmap(request, hSrcDC, *target);
    });
}

QorBool VBMBLT(HVBM bitmap, QorDC hDstDC, int x, int y, int cx, int cy, QorDC hSrcDC, int xs, int ys, int cxs, int cys,
               uint32_t rop, VbmAbortProc abortProc) {
    // The sums are made in 64 bits, so an edge near the end of the int range cannot overflow
    // before it is narrowed.
    const auto rect = [](std::int64_t left, std::int64_t top, int width, int height) {
        return QorRect{Narrow(left), Narrow(top), Narrow(left + width), Narrow(top + height)};
    };
    // A source context makes the bitmap the target, and hDstDC is then dropped, since passing it
    // on would name two targets and be refused.
    return VBMSTRETCHBLT(hSrcDC ? 0 : bitmap, hSrcDC ? bitmap : 0, hSrcDC, hSrcDC ? HDC() : hDstDC,
                         rect(xs, ys, cxs, cys), rect(x, y, cx, cy), rop, 0, nullptr, nullptr, nullptr, abortProc);
}

HVBM VBMGDITOVBM(QorBitmap bitmap, uint16_t memFlags, VbmDefinition* definition) {
    return Guarded([&]() -> HVBM {
        const auto shape = GetObject(bitmap);
        if (!shape) return 0;
        auto copy =
            VirtualBitmap::Create(shape->bmWidth, shape->bmHeight, shape->bmPlanes, shape->bmBitsPixel, memFlags);
        const OwnedDC dc(CreateCompatibleDC());
        // Declared after the context, so the bitmap is deselected before the context is deleted.
        const ScopedUse use(dc, bitmap);
        if (!copy || !use.Previous()) return 0;
        // The colours must be in place before the transfer, because the conversion into an indexed
        // bitmap depends on its table.
        CopyColorTable(*copy, DeviceColors(dc));
        if (!DeviceToBitmap({BoundsOf(*copy), BoundsOf(*copy)}, dc, *copy)) return 0;
        if (definition) *definition = copy->def;
        return AddBitmap(std::move(copy));
    });
}

QorBitmap VBMVBMTOGDI(HVBM handle) {
    VirtualBitmap* source = FindBitmap(handle);
    if (!source) return {};
    return Guarded([&] {
        const OwnedDC screen(CreateIC("DISPLAY")), dc(CreateCompatibleDC());
        // Made to suit the screen, because a new memory context holds a monochrome bitmap and
        // would yield another one.
        OwnedBitmap bitmap(CreateCompatibleBitmap(screen, source->Width(), source->Height()));
        const ScopedUse use(dc, bitmap);
        return bitmap && BitmapToDevice({BoundsOf(*source), BoundsOf(*source)}, *source, dc) ? bitmap.Release()
                                                                                             : HBITMAP();
    });
}
