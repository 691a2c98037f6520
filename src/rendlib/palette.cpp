// Filling the render palette, and the median cut that makes a large table fit.
#include "rendlib/palette.h"

#include <array>
#include <set>

using namespace platform;

namespace rend {
namespace {

// Gathers a picture's colours in a logical palette and shrinks long colour tables so that they
// fit. INIT_PALETTE sizes the palette by what the device leaves free, and `used` tells how many
// entries hold a colour so far. AdmitColor adds a single colour, AdmitColors a whole table or
// nothing, after MUNGE_COLOR_TABLE has reduced it in the reducing phase. UsePalette has to select
// the palette into the context first, since RealizePalette acts on the one selected there.
constexpr int kMungeLimit = 64;
constexpr int kReducePhase = 1;
// Just the high byte that makes a COLORREF palette-relative; or-ing it into a colour leaves red,
// green and blue alone.
constexpr COLORREF kPaletteMark = PALETTERGB(0, 0, 0);

// The high byte is dropped, so a marked colour matches the same entry as a plain one.
PALETTEENTRY EntryOf(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

bool IS_PALETTE_COLOR(const PaletteInfo& info, COLORREF color) {
    const std::vector<PALETTEENTRY> entries = GetPaletteEntries(info.palette);
    // Entries from `used` on are still zero and would match black, so a hit counts only below
    // `used`.
    return std::ranges::find(entries, EntryOf(color)) - entries.begin() < std::min<int>(info.used, entries.size());
}

bool IsMissing(const PaletteInfo& info, COLORREF color) {
    return !IS_PRIMARY_COLOR(color) && !IS_PALETTE_COLOR(info, color);
}

void Append(PaletteInfo& info, COLORREF color) {
    // `used` doubles as the index of the next free entry. Callers check for room beforehand.
    SetPaletteEntries(info.palette, info.used++, std::array{EntryOf(color)});
}

// With `distinct` a repeated colour counts once: A, A, B gives 2 instead of 3. Without it the
// result is an upper bound on the entries needed.
int CountMissing(const PaletteInfo& info, std::span<const COLORREF> table, bool distinct) {
    std::set<COLORREF> seen;
    return int(std::ranges::count_if(
        table, [&](COLORREF color) { return IsMissing(info, color) && (!distinct || seen.insert(color).second); }));
}

// ---- Median cut

using Channel = BYTE (*)(COLORREF);
/// Entries of the caller's table.
using ColorRgn = std::span<COLORREF*>;

// The region must not be empty, as minmax has no result for an empty range.
int Range(ColorRgn region, Channel channel) {
    const auto [least, most] = std::ranges::minmax(region, {}, [&](COLORREF* color) { return channel(*color); });
    return channel(*most) - channel(*least);
}

/// A selection sort: which of several equal colours falls on which side of a cut depends on it.
void SortByWidestChannel(ColorRgn region) {
    const int red = Range(region, GetRValue), green = Range(region, GetGValue), blue = Range(region, GetBValue);
    // Red wins a tie, and blue wins one against green: ranges of 10, 40 and 40 sort by blue.
    const Channel channel = red >= std::max(green, blue) ? GetRValue : blue < green ? GetGValue : GetBValue;
    for (auto next = region.begin(); next != region.end(); ++next)
        std::iter_swap(
            next, std::ranges::min_element(next, region.end(), {}, [&](COLORREF* color) { return channel(*color); }));
}

void Average(ColorRgn region) {
    const auto mean = [&](Channel channel) {
        // Starting from half the size rounds to the nearest value: 10 and 11 give (1 + 10 + 11) /
        // 2 = 11.
        std::size_t sum = region.size() / 2;
        for (const COLORREF* color : region) sum += channel(*color);
        return int(sum / region.size());
    };
    const COLORREF average = RGB(mean(GetRValue), mean(GetGValue), mean(GetBValue));
    for (COLORREF* color : region) *color = average;
}

std::vector<ColorRgn> Cut(ColorRgn all) {
    SortByWidestChannel(all);
    std::vector<ColorRgn> regions{all};
    while (regions.size() < kMungeLimit) {
        ColorRgn& largest = *std::ranges::max_element(regions, {}, &ColorRgn::size);
        // The largest region holds a single colour, so no region can be split further.
        if (largest.size() < 2) break;
        // Taken before `largest` shrinks, since both halves come from the same span. An odd colour
        // goes to the second half: 101 splits into 50 and 51.
        const ColorRgn second = largest.subspan(largest.size() / 2);
        largest = largest.first(largest.size() / 2);
        SortByWidestChannel(largest);
        SortByWidestChannel(second);
        // Must come last, because growing the vector can leave the reference `largest` dangling.
        regions.push_back(second);
    }
    return regions;
}

} // namespace

std::unique_ptr<PaletteInfo> INIT_PALETTE(HDC dc) {
    // A device with 256 entries, 20 of them reserved, leaves room for 236.
    const int available = GETDEVICECAPS(dc, SIZEPALETTE) - GETDEVICECAPS(dc, NUMRESERVED);
    if (!(GETDEVICECAPS(dc, RASTERCAPS) & RC_PALETTE) || available <= 0) return nullptr;
    auto info = std::make_unique<PaletteInfo>();
    info->palette.Reset(CreatePalette(std::vector<PALETTEENTRY>(available)));
    info->available = available;
    return info->palette ? std::move(info) : nullptr;
}

int UsePalette(const PaletteInfo& info, HDC dc) {
    SelectPalette(dc, info.palette);
    return RealizePalette(dc);
}

bool IS_PRIMARY_COLOR(COLORREF color) {
    const auto isPure = [](BYTE channel) { return channel == 0 || channel == 255; };
    // The comparison with white rules out a colour whose high byte is set, so a marked black is
    // not a primary.
    return color <= kWhite && isPure(GetRValue(color)) && isPure(GetGValue(color)) && isPure(GetBValue(color));
}

COLORREF AdmitColor(PaletteInfo& info, HDC dc, COLORREF color) {
    if (IS_PRIMARY_COLOR(color)) return color;
    if (!IS_PALETTE_COLOR(info, color)) {
        if (info.used >= info.available) return color;
        Append(info, color);
        RealizePalette(dc);
    }
    return (color & kWhite) | kPaletteMark;
}

void AdmitColors(PaletteInfo& info, HDC dc, int phase, std::span<COLORREF> table) {
    const bool reduces = phase == kReducePhase;
    if (reduces) MUNGE_COLOR_TABLE(table);
    const int missing = CountMissing(info, table, reduces);
    // Tested before anything is appended, which is what makes it all or none. With 230 used of
    // 236, 7 missing colours are refused and the table goes back unmarked.
    if (info.used + missing > info.available) {
        for (COLORREF& color : table) color &= ~kPaletteMark;
        return;
    }
    for (COLORREF& color : table) {
        // Checked again for each colour, because an earlier pass of this loop may have appended
        // the same one.
        if (IsMissing(info, color)) Append(info, color);
        if (!reduces && !IS_PRIMARY_COLOR(color)) color |= kPaletteMark;
    }
    if (missing > 0) RealizePalette(dc);
}

int MUNGE_COLOR_TABLE(std::span<COLORREF> table) {
    if (table.size() < kMungeLimit) return int(table.size());
    std::vector<COLORREF*> work;
    for (COLORREF& color : table)
        if (!IS_PRIMARY_COLOR(color)) work.push_back(&color);
    if (!work.empty()) std::ranges::for_each(Cut(work), Average);
    // A table of 256 with 6 primaries returns 6 + 64 = 70.
    return int(table.size() - work.size()) + kMungeLimit;
}

} // namespace rend
