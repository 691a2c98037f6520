// Loading the program's colours.
#include "files/colors/program_palette.h"

#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "platform/system/resources.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "shell/util/draw_utils.h"
#include "shell/util/resource_strings.h"

using namespace platform;

namespace luma {
namespace {

// Takes a colour table from the first source that yields a usable one, the user's folder, then the
// shipped folder, then the program's resource, and turns it into gPalette and a list of colours.
// RealizeAppPalette maps that shared palette for a window and does nothing until a load has
// succeeded. PickContrastingColor is independent of both and compares what the screen can show.
constexpr WORD kPaletteVersion = 0x0300;
constexpr std::size_t kFewestEntries = 138;

/// None when the bytes are no usable palette.
std::vector<PALETTEENTRY> ParsePalette(const std::optional<Bytes>& image) {
    if (!image) return {};
    ByteReader reader(*image);
    const WORD version = reader.U16();
    std::vector<PALETTEENTRY> entries(reader.U16());
    // Braces evaluate from left to right, so the four reads fill red, green, blue and flags in
    // file order.
    for (PALETTEENTRY& entry : entries) entry = {reader.U8(), reader.U8(), reader.U8(), reader.U8()};
    // Checked once after all the reads, which covers data cut short. 138 entries pass, 137 do not.
    if (!reader.Ok() || version != kPaletteVersion || entries.size() < kFewestEntries) return {};
    return entries;
}

std::vector<PALETTEENTRY> ReadPaletteEntries() {
    for (const std::string& folder : {UserDataFolder(), ShippedDataFolder()})
        if (const auto path = FindFileIgnoringCase(folder, "LUMA.PAL"))
            if (auto entries = ParsePalette(ReadFileContents(*path)); !entries.empty()) return entries;
    return ParsePalette(LoadResourceData(AppModule(), "COLORPAL"));
}

} // namespace

std::vector<COLORREF> LoadProgramPalette() {
    const std::vector<PALETTEENTRY> entries = ReadPaletteEntries();
    const HPALETTE palette = entries.empty() ? HPALETTE{} : CreatePalette(entries);
    if (!palette) return {};
    // Reached only with a new palette in hand, so a failed load leaves the old one in place.
    DeleteObject(std::exchange(gPalette, palette));
    std::vector<COLORREF> colors;
    for (const PALETTEENTRY& entry : entries) colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return colors;
}

int RealizeAppPalette(HWND window) {
    if (!gPalette) return 0;
    const ScopedDC dc(window ? window : GetFocus());
    const HPALETTE previous = SelectPalette(dc, gPalette);
    const int mapped = RealizePalette(dc);
    SelectPalette(dc, previous, true);
    return mapped;
}

COLORREF PickContrastingColor(COLORREF background, COLORREF color) {
    // Colours that are equal to begin with are left so; only a difference lost on the screen is
    // mended.
    if (background == color) return color;
    const OwnedDC screen(CreateIC("DISPLAY"));
    if (GetNearestColor(screen, background) != GetNearestColor(screen, color)) return color;
    return IsDarkColor(background) ? kWhite : kBlack;
}

} // namespace luma
