// Answers the graphics library from the drawing that is being rendered on a context.
#include "rendlib/hooks.h"

#include "platform/system/resources.h"
#include "qor/qorlib/format.h"
#include "strings/rend.h"

#include <cmath>
#include <cstring>

using namespace platform;

using namespace qor;

using namespace rend;

namespace {

// Keeps a stack of the contexts being rendered, with the drawing and palette of each, and answers
// the hooks from it. ScopedFontHook pushes and pops the entries, and ScopedHooks sets the other
// hooks on top of that. A hook that finds no entry for its context reports that it has nothing, or
// leaves the colours as they are.
struct HookContext {
    HDC dc;
    const ArtImage* image = nullptr;
    PaletteInfo* palette = nullptr;
};

/// A stack: a render that yields may start another.
std::vector<HookContext> gContexts;

// Looks from the newest entry back, so a nested render on the same context is answered from its
// own drawing. The entry is returned by value, as another render may move the vector's elements.
HookContext FindContext(HDC dc) {
    const auto found = std::ranges::find(gContexts.rbegin(), gContexts.rend(), dc, &HookContext::dc);
    return found == gContexts.rend() ? HookContext{} : *found;
}

constexpr int kUnitCount = 27;

/// How many of its second measure make one of its first, for a unit that has two.
int SubUnitRatio(int unit) {
    enum { kFeetMarks = 2, kFeet = 6, kYards = 13, kHours = 17, kMinutes = 19, kWeeks = 23, kYears = 25 };
    switch (unit) {
    case kFeetMarks:
    case kFeet:
    case kYears: return 12;
    case kYards: return 3;
    case kHours:
    case kMinutes: return 60;
    case kWeeks: return 7;
    default: return 1;
    }
}

void FillIn(char* text, std::int64_t value, int decimals) {
    char number[QOR_DIMENSION_SIZE];
    FIXEDTOSTR(Clamp32(value), number, 0, decimals);
    PARMSTRING(text, text, number, QOR_DIMENSION_SIZE);
}

/// With as many decimals as the drawing's units can tell apart.
int FormatDimension(char* text, double distance, int unitsPerInch, int unit, int scale) {
    const int ratio = SubUnitRatio(unit);
    int decimals = 0;
    std::int64_t power = 1;
    // At 1000 units and a ratio of 1 this gives three decimals. With twelve inches to the foot, 83
    // units are left for an inch, and they give one.
    for (; power * 10 <= unitsPerInch / scale / ratio; power *= 10) ++decimals;

    CopyOut(LoadString(LibraryModule(), Str::FirstDimensionFormat + (unit - 1)), text, QOR_DIMENSION_SIZE);
    std::int64_t value = std::llround(distance * double(power) * scale);
    if (ratio > 1) {
        // Half of the smallest step shown is added first, so that the rest does not round up to a
        // whole measure. At 1000 units, a ratio of 12 and one decimal, a distance of 1997 becomes
        // 2 and 0.0, not 1 and 12.0.
        const std::int64_t whole = (value + unitsPerInch / ratio / 2) / (power * unitsPerInch);
        FillIn(text, whole, 0);
        value = (value - whole * power * unitsPerInch) * ratio;
    }
    FillIn(text, (value + unitsPerInch / 2) / unitsPerInch, decimals);
    return int(std::strlen(text));
}

} // namespace

ScopedFontHook::ScopedFontHook(HDC dc, const ArtImage& image, PaletteInfo* palette) : m_dc(dc) {
    // The entry goes in before the hook and comes out after it, so the hook can find it from the
    // start. The destructor takes the top entry, so guards must end in the reverse order of their
    // making.
    gContexts.push_back({dc, &image, palette});
    m_previous = SETFONTHOOK(dc, FONT_HOOK);
}

ScopedFontHook::~ScopedFontHook() {
    SETFONTHOOK(m_dc, m_previous);
    gContexts.pop_back();
}

// The font guard is the first member, so the context is on the stack before the other hooks are
// set and until they are gone.
ScopedHooks::ScopedHooks(HDC dc, const ArtImage& image, PaletteInfo* palette)
    : m_fonts(dc, image, palette), m_gradients(dc, SETGRADIENTHOOK, GRADIENT_HOOK),
      m_patterns(dc, SETPATTERNHOOK, PATTERN_HOOK), m_dimensions(dc, SETDIMENSIONHOOK, DIMENSION_HOOK) {
    if (!palette) return;
    m_colors.emplace(dc, SETCOLORHOOK, COLOR_HOOK);
    m_colorTables.emplace(dc, SETPALETTEHOOK, PALETTE_HOOK);
}

QorBool FONT_HOOK(QorDC dc, unsigned index, QorLogFont* font) {
    const ArtImage* image = FindContext(dc).image;
    // The drawing's fonts are numbered after the host's. The index of a host font wraps round to a
    // huge number and fails the size test.
    const unsigned position = index - COUNTHOSTFONTS();
    if (!image || !font || position >= image->fontDefinitions.size()) return false;
    *font = image->fontDefinitions[position];
    return true;
}

QorBool GRADIENT_HOOK(QorDC dc, unsigned number, GradientParams* gradient) {
    const ArtImage* image = FindContext(dc).image;
    const BYTE index = LOBYTE(number);
    if (!image || !gradient || index == 0 || index >= ArtImage::kFillCount) return false;
    std::memcpy(gradient, image->gradients[index].data(), sizeof(ArtImage::Gradient));
    return true;
}

QorBitmap PATTERN_HOOK(QorDC dc, unsigned number) {
    const ArtImage* image = FindContext(dc).image;
    return image && number < ArtImage::kFillCount ? image->patterns[number].Get() : HBITMAP();
}

int DIMENSION_HOOK(QorDC dc, int x1, int y1, int x2, int y2, char* buffer, uint8_t unit, int scale) {
    const ArtImage* image = FindContext(dc).image;
    if (!image || !buffer || unit == 0 || unit > kUnitCount) return 0;
    const double distance = std::hypot(double(x2) - x1, double(y2) - y1);
    return Guarded([&] { return FormatDimension(buffer, distance, image->unitsPerInch, unit, std::max(scale, 1)); });
}

QorColor COLOR_HOOK(QorDC dc, QorColor color) {
    // DRAW_KVR_ART also calls this directly for the background, so it has to work without a
    // palette, and then gives the colour back unchanged.
    PaletteInfo* palette = FindContext(dc).palette;
    return Guarded(color, [&] { return palette ? AdmitColor(*palette, dc, color) : color; });
}

QorBool PALETTE_HOOK(QorDC dc, int phase, QorColor* colors, int count) {
    if (PaletteInfo* palette = FindContext(dc).palette; palette && colors && count > 0)
        Guarded([&] { AdmitColors(*palette, dc, phase, {colors, std::size_t(count)}); });
    return true;
}
