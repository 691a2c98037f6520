// Sizes, data descriptions and the in-place border of an embedding server.
#include "platform/ole/ui_support.h"

#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"

namespace platform {
namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kPixelsPerInch = 96;
// The fixed fields: 4 + 16 + 4 + 8 + 8 + 4 + 4 + 4 bytes. The two texts follow them.
constexpr DWORD kDescriptorHeaderSize = 52;

} // namespace

SIZE PixelsToHimetric(SIZE pixels) {
    return {MulDiv(pixels.cx, kHimetricPerInch, kPixelsPerInch), MulDiv(pixels.cy, kHimetricPerInch, kPixelsPerInch)};
}

SIZE HimetricToPixels(SIZE himetric) {
    return {MulDiv(himetric.cx, kPixelsPerInch, kHimetricPerInch),
            MulDiv(himetric.cy, kPixelsPerInch, kHimetricPerInch)};
}

Bytes EncodeObjectDescriptor(const OBJECTDESCRIPTOR& descriptor) {
    const std::string& source = descriptor.sourceOfCopy;
    // Counted from the start of the descriptor, with 1 for the type name's closing zero: a name of
    // 5 bytes puts the source at 58.
    const DWORD sourceOffset = kDescriptorHeaderSize + DWORD(descriptor.fullUserTypeName.size()) + 1;
    Bytes bytes;
    ByteWriter out(bytes);
    out.U32(sourceOffset + DWORD(source.size()) + 1).Append(descriptor.clsid).U32(descriptor.dwDrawAspect);
    out.I32(descriptor.sizel.cx).I32(descriptor.sizel.cy).I32(descriptor.pointl.x).I32(descriptor.pointl.y);
    // An empty source gets offset 0, but its closing zero is still written and counted in the
    // total size.
    out.U32(descriptor.dwStatus).U32(kDescriptorHeaderSize).U32(source.empty() ? 0 : sourceOffset);
    out.Append(BytesOf(descriptor.fullUserTypeName)).U8(0).Append(BytesOf(source)).U8(0);
    return bytes;
}

std::optional<CLSID> GetDescriptorClass(ByteView descriptor) {
    CLSID id{};
    // Has to precede subspan, which needs bytes 4 to 19, where the class follows the size field.
    if (descriptor.size() < kDescriptorHeaderSize) return std::nullopt;
    std::ranges::copy(descriptor.subspan(sizeof(DWORD), id.size()), id.begin());
    return id;
}

ComPtr<IStream> CreateLinkSourceStream(IMoniker& moniker, const CLSID& id) {
    const std::string name = moniker.GetDisplayName();
    Bytes bytes;
    // The length includes the closing zero: a name of 3 bytes is stored as 4, and the class begins
    // at byte 8.
    ByteWriter(bytes).U32(DWORD(name.size() + 1)).Append(BytesOf(name)).U8(0).Append(id);
    return CreateMemoryStream(std::move(bytes));
}

void DrawHatchBorder(HDC dc, const RECT& rect, int width) {
    const ScopedSaveDC saved(dc);
    // With the shrunken rectangle clipped out, the fill below reaches only a frame as thick as the
    // width.
    ExcludeClipRect(dc, Inflated(rect, -width, -width));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kWhite);
    FillRect(dc, rect, OwnedBrush(CreateHatchBrush(HS_BDIAGONAL, kBlack)));
}

// Fills a 3 by 3 grid of squares except its centre: across 0 to 100 with size 6, they start at 0,
// 47 and 94.
void DrawSizingHandles(HDC dc, const RECT& rect, int size) {
    const POINT middle{rect.left + (rect.Width() - size) / 2, rect.top + (rect.Height() - size) / 2};
    for (const int x : {rect.left, middle.x, rect.right - size})
        for (const int y : {rect.top, middle.y, rect.bottom - size})
            if (POINT{x, y} != middle) FillSolidRect(dc, RectAt({x, y}, {size, size}), kBlack);
}

} // namespace platform
