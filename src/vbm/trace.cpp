// The one open trace: a bitmap that is being read, and the shadow in which its reader leaves marks.
#include "platform/base/rect.h"
#include "vbm/virtual_bitmap.h"

using namespace platform;

using namespace qor;

using namespace vbm;

namespace {

// Ties one bitmap to an optional one-bit shadow of whatever size the caller chose, in a single
// global record. Only one trace can be open, so the pixel calls need no bitmap handle, and the
// next trace can begin only after the current one ends. Shadow calls check the point or clip the
// rectangle first, because the raw pixel access beneath them does no range check.
struct Trace {
    HVBM bitmap = 0;
    std::unique_ptr<VirtualBitmap> shadow;
};

Trace gTrace;

bool ShadowContains(int x, int y) {
    return gTrace.shadow && gTrace.shadow->IsVbmPointInside(x, y);
}

} // namespace

QorBool VBMBEGINTRACE(HVBM bitmap, unsigned shadowWidth, unsigned shadowHeight) {
    if (gTrace.bitmap || !FindBitmap(bitmap)) return false;
    if (shadowWidth != 0 && shadowHeight != 0) {
        gTrace.shadow = Guarded([&] { return VirtualBitmap::Create(int(shadowWidth), int(shadowHeight), 1, 1); });
        if (!gTrace.shadow) return false;
        // Every shadow pixel starts as 1, so a mark shows only when it is written as 0.
        std::ranges::fill(gTrace.shadow->bytes, 0xFF);
    }
    // Set last, so a shadow that cannot be made leaves the trace closed and free to begin again.
    gTrace.bitmap = bitmap;
    return true;
}

void VBMENDTRACE(HVBM bitmap) {
    if (bitmap == gTrace.bitmap) gTrace = {};
}

QorColor VBMGETTRACEPIXEL(int x, int y) {
    return VBMGETPIXEL(gTrace.bitmap, x, y);
}

int VBMGETTRACESHADOWPIXEL(int x, int y) {
    return ShadowContains(x, y) ? int(gTrace.shadow->ReadRaw(gTrace.shadow->Line(y), x)) : VBM_NO_SHADOW;
}

int VBMSETTRACESHADOWPIXEL(int x, int y, unsigned bit) {
    if (!ShadowContains(x, y)) return VBM_NO_SHADOW;
    gTrace.shadow->WriteRaw(gTrace.shadow->Line(y), x, bit);
    return int(bit);
}

int VBMSETTRACESHADOWRECT(const QorRect* rect, unsigned bit) {
    if (!gTrace.shadow || !rect) return -1;
    const RECT inside = IntersectRect(Widen(*rect), {0, 0, gTrace.shadow->Width(), gTrace.shadow->Height()});
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) VBMSETTRACESHADOWPIXEL(x, y, bit);
    return int(bit);
}
