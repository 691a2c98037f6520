// Bitmaps and pens that the whole program shares. None of them is the caller's to delete.
#include "shell/util/artwork.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/objects.h"
#include "platform/windows/metrics.h"
#include "shell/util/resource_strings.h"

#include <map>
#include <utility>

using namespace platform;

namespace luma {
namespace {

constexpr int kFirstFillPatternBitmap = 3602;

std::map<std::string, HBITMAP> gSharedBitmaps;

} // namespace

HBITMAP SharedBitmap(const ResourceName& name) {
    // The entry is made before the load, so a bitmap that fails to load stays in the map as null
    // and is not tried again.
    const auto [entry, added] = gSharedBitmaps.try_emplace(name.key);
    if (added) entry->second = LoadBitmap(AppModule(), name);
    return entry->second;
}

HBITMAP FillPatternBitmap(int pattern) {
    if (pattern < 1 || pattern > kFillPatternCount) return {};
    // The pictures have consecutive ids: pattern 1 is 3602 and pattern 32 is 3633.
    return SharedBitmap(kFirstFillPatternBitmap + pattern - 1);
}

void UpdateSysColorPens() {
    DeleteObject(std::exchange(gSysColorArtwork.pageBreakPen, {}));
    gSysColorArtwork.windowTextColor = GetSysColor(COLOR_WINDOWTEXT);
    gSysColorArtwork.pageBreakPen = CreatePen(PS_DOT, 0, kBlack);
}

void FreeSharedArtwork() {
    DeleteObject(std::exchange(gSysColorArtwork.pageBreakPen, {}));
    // Emptying the map lets a later SharedBitmap call load afresh, but handles given out earlier
    // are dead from here on.
    for (const auto& entry : std::exchange(gSharedBitmaps, {})) DeleteObject(entry.second);
}

} // namespace luma
