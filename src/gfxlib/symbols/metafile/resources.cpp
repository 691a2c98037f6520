// Placeable metafiles among a module's resources.
#include "platform/system/resources.h"
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/symbols/store/constructors.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/system/memory.h"
#include "platform/windows/metrics.h"
#include "qor/qorlib/pictures.h"

#include <cstring>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Loads metafiles from a module's resources, fits them to a rectangle and plays them on a context
// or into a new bitmap. The record that passes between the calls holds the handle and the
// picture's box, and also the module and name, from which a discarded metafile is loaded again.
// The mapping has to be set before playing; MAKEMETAFILEBITMAP does both on a context of its own.
constexpr std::int64_t kLargestBitmapBytes = 0x103FF;
constexpr int kTrueColorBits = 24;
static_assert(offsetof(MetafileResourceRecord, name) == kPlaceableHeaderSize);

// With 20 to spare, the start gives 0, the end 20 and neither 10. The start wins when both are
// set.
int AlignedOffset(int spare, bool atStart, bool atEnd) {
    return atStart ? 0 : spare / 2 * (atEnd ? 2 : 1);
}

} // namespace

QorBool LOADMETAFILERESOURCE(QorModule module, const char* name, MetafileResourceRecord* resource) {
    if (!name || !resource) return false;
    return Guarded([&] {
        // Built apart from the caller's record, because a reload passes that record's own name,
        // which must be copied before it is overwritten.
        MetafileResourceRecord loaded{.module = module.value};
        CopyOut(name, loaded.name, sizeof loaded.name);
        const Bytes bytes = LoadResourceData(module, name).value_or(Bytes());
        const bool placeable =
            bytes.size() >= kPlaceableHeaderSize && LoadLittleEndian<DWORD>(bytes, 0) == kPlaceableKey;
        // Stops just before the name, so the name copied above survives. Without the key the whole
        // resource is the metafile and the box stays zero.
        if (placeable) std::memcpy(&loaded, bytes.data(), kPlaceableHeaderSize);
        loaded.handle = CreateMetaFileFromBytes(ByteView(bytes).subspan(placeable ? kPlaceableHeaderSize : 0)).value;
        *resource = loaded;
        return loaded.handle != 0;
    });
}

QorBool PLAYMETAFILERESOURCE(QorDC dc, MetafileResourceRecord* resource) {
    if (!resource || !resource->handle) return false;
    if (GlobalFlags(HGLOBAL(resource->handle)) & GMEM_DISCARDED) {
        GlobalFree(HGLOBAL(resource->handle));
        LOADMETAFILERESOURCE(HMODULE(resource->module), resource->name, resource);
    }
    return Guarded([&] { return PlayMetaFile(dc, HMETAFILE(resource->handle)); });
}

QorBool DELETEMETAFILERESOURCE(MetafileResourceRecord* resource) {
    if (!resource) return false;
    const HGLOBAL block(resource->handle);
    // With the handle at zero, later calls to play it or make a bitmap return false.
    resource->handle = 0;
    return GlobalFree(block);
}

QorBool SETMETAFILERESOURCEMAPPING(QorDC dc, const MetafileResourceRecord* resource, const QorRect* rect, unsigned fit,
                                   QorMapping* previous) {
    if (!resource || !rect || !IsValidDC(dc)) return false;
    const RECT picture = Widen(resource->box), room = Widen(*rect);
    GETMAPPING(dc, previous);
    SetMapMode(dc, fit & QOR_FIT_STRETCH ? MM_ANISOTROPIC : MM_ISOTROPIC);
    SetWindowExt(dc, picture.Width(), picture.Height());
    // Must follow the window extent: in isotropic mode the platform shrinks the viewport to the
    // window's proportions. On square pixels, a 200 by 100 picture in a 100 by 100 room shows at
    // 100 by 50, and centring puts 25 above it.
    SetViewportExt(dc, room.Width(), room.Height());
    const SIZE shown = GetViewportExt(dc);
    SetViewportOrg(dc, room.left + AlignedOffset(room.Width() - shown.cx, fit & QOR_FIT_LEFT, fit & QOR_FIT_RIGHT),
                   room.top + AlignedOffset(room.Height() - shown.cy, fit & QOR_FIT_TOP, fit & QOR_FIT_BOTTOM));
    return true;
}

QorBitmap MAKEMETAFILEBITMAP(QorDC dc, MetafileResourceRecord* resource, const QorRect* rect, unsigned fit) {
    if (!resource || !resource->handle || !rect || IsRectEmpty(Widen(*rect))) return {};
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    const int bits = std::min(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), kTrueColorBits);
    // At 24 bits, 200 by 100 takes 600 * 100 = 60,000 bytes and fits the bound of 66,559; 200 by
    // 120 takes 72,000 and gives no bitmap.
    if (bits == 0 || std::int64_t(BitmapLineBytes(width, bits)) * height > kLargestBitmapBytes) return {};
    return Guarded([&] {
        MemoryDC picture(dc, width, height);
        const QorRect inside = Narrow(RECT{0, 0, width - 1, height - 1});
        FillSolidRect(picture, {0, 0, width, height}, GetSysColor(COLOR_WINDOW));
        SETMETAFILERESOURCEMAPPING(picture, resource, &inside, fit, nullptr);
        PLAYMETAFILERESOURCE(picture, resource);
        return picture.ReleaseBitmap();
    });
}
