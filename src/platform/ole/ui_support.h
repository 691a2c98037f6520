// What an embedding server needs besides the interfaces: sizes, descriptions of its data, and its in-place border.
#pragma once

#include "platform/ole/data_object.h"

namespace platform {

/// Between the screen's pixels and hundredths of a millimetre.
SIZE PixelsToHimetric(SIZE pixels);
SIZE HimetricToPixels(SIZE himetric);

struct OBJECTDESCRIPTOR {
    CLSID clsid{};
    DWORD dwDrawAspect = DVASPECT_CONTENT;
    SIZE sizel{};
    POINT pointl{};
    DWORD dwStatus = 0;
    std::string fullUserTypeName{};
    std::string sourceOfCopy{};
};

Bytes EncodeObjectDescriptor(const OBJECTDESCRIPTOR& descriptor);
/// Nothing when the bytes are too few to be a descriptor.
std::optional<CLSID> GetDescriptorClass(ByteView descriptor);
/// The moniker's name, then the class.
ComPtr<IStream> CreateLinkSourceStream(IMoniker& moniker, const CLSID& id);

/// Both draw just inside `rect`.
void DrawHatchBorder(HDC dc, const RECT& rect, int width);
void DrawSizingHandles(HDC dc, const RECT& rect, int size);

} // namespace platform
