// Describes devices and carries lines of pixels to and from them.
#include "vbm/device.h"

#include "platform/base/bytes.h"
#include "platform/graphics/printer.h"
#include "platform/system/profile.h"

using namespace platform;

namespace vbm {
namespace {

// Finds out what a device context can do and moves single lines of pixels to and from it. A
// DeviceDescription is made first; ChooseEscapeRoute may then rewrite its format, so
// CreateWorkLine must follow it to get a line of the format to be sent. LineCarrier reaches the
// device through a memory bitmap one line high, converting through a second line where the formats
// differ. The display's byte order is probed once and shared from then on.
constexpr int kFirstPaletteDriver = 0x300;
constexpr int kGetColorTable = 5;
constexpr int kLargestTable = 256;
constexpr int kDisplayBits = 32;

constexpr std::pair<int, WORD> kLineFormats[] = {
    {FormatKey(1, 1), VBM_LINE_MONO},     {FormatKey(3, 1), VBM_LINE_3_PLANES},
    {FormatKey(1, 16), VBM_LINE_16_BITS}, {FormatKey(3, 8), VBM_LINE_3_BYTE_PLANES},
    {FormatKey(1, 24), VBM_LINE_24_BITS}, {FormatKey(1, 32), VBM_LINE_32_BITS},
    {FormatKey(1, 4), VBM_LINE_4_BITS},   {FormatKey(4, 1), VBM_LINE_4_PLANES},
    {FormatKey(1, 8), VBM_LINE_8_BITS},
};

WORD LineFormatOf(int key) {
    const auto* found = std::ranges::find(kLineFormats, key, &std::pair<int, WORD>::first);
    // The 0 for an unlisted format shares no bit with any mask, so tests against a device's
    // accepted formats fail.
    return found == std::end(kLineFormats) ? 0 : found->second;
}

/// The 32-bit answer of an escape to a 16-bit question; 0 when it fails.
DWORD Ask(HDC dc, int escape, int question) {
    Bytes input, answer(sizeof(DWORD));
    ByteWriter(input).U16(question);
    return Escape(dc, escape, input, answer) > 0 ? LoadLittleEndian<DWORD>(answer, 0) : 0;
}

/// Paints the three primaries off the screen and sees in which byte each turns up.
ColorOrder ProbeDisplayColorOrder() {
    constexpr COLORREF kPrimaries[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    const OwnedBitmap bitmap(CreateBitmap(1, 1, 1, kDisplayBits));
    const OwnedDC dc(CreateCompatibleDC());
    const ScopedUse use(dc, bitmap);
    int code = 0;
    for (int channel = 0; channel < 3; ++channel) {
        SetPixel(dc, 0, 0, kPrimaries[channel]);
        const DWORD pixel = LoadLittleEndian<DWORD>(GetBitmapBits(bitmap), 0);
        // Each byte of the pixel has four bits of the code, the lowest byte the lowest four, and
        // red, green and blue set 1, 2 and 4 there. Blue in the lowest byte, then green, then red
        // gives 0x124.
        code |= (1 << channel) << (GetRValue(pixel) ? 0 : GetGValue(pixel) ? 4 : 8);
    }
    return ColorOrder(code);
}

ColorOrder ProbedColorOrder() {
    // Probed on first use only; later calls reuse the answer.
    static const ColorOrder order = ProbeDisplayColorOrder();
    return order;
}

void CopyLineColors(const VirtualBitmap& from, VirtualBitmap& to) {
    for (int x = 0; x < from.Width(); ++x)
        to.WriteRaw(to.Line(0), x, to.NearestRaw(from.RawToColor(from.ReadRaw(from.Line(0), x))));
}

} // namespace

// Members are initialised in the order of their declaration. hasPalette must stay declared before
// nColors, which depends on it to choose between the palette's size and the number of fixed
// colours.
DeviceDescription::DeviceDescription(HDC dc)
    : hdc(dc), nTechnology(GetDeviceCaps(dc, TECHNOLOGY)),
      hasPalette(GetDeviceCaps(dc, DRIVERVERSION) >= kFirstPaletteDriver &&
                 (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)),
      bPlanes(GetDeviceCaps(dc, PLANES)), bBitsPixel(GetDeviceCaps(dc, BITSPIXEL)),
      nColors(GetDeviceCaps(dc, hasPalette ? SIZEPALETTE : NUMCOLORS)),
      takesLines(QueryEscapeSupport(dc, VBM_ESCAPE_LINE)) {
    if (QueryEscapeSupport(dc, VBM_ESCAPE_CAPABILITIES))
        dwLineCaps = Ask(dc, VBM_ESCAPE_CAPABILITIES, VBM_QUERY_LINE_FORMATS);
}

std::vector<COLORREF> DeviceColors(HDC dc) {
    const DeviceDescription device(dc);
    // Direct colour devices and tables beyond 256 entries count as having no table.
    if (device.nColors <= 0 || device.nColors > kLargestTable) return {};
    std::vector<COLORREF> colors(device.nColors);
    if (!device.hasPalette) {
        // A question that fails leaves its entry black, since Ask then answers 0.
        for (int index = 0; index < device.nColors; ++index) colors[index] = Ask(dc, kGetColorTable, index) & kWhite;
        return colors;
    }
    const std::vector<PALETTEENTRY> entries = GetSystemPaletteEntries(dc);
    // The two counts may differ, so only the shared part is read. Entries with flags set are left
    // black instead of skipped, which keeps the others at their index.
    for (std::size_t index = 0; index < std::min(colors.size(), entries.size()); ++index)
        if (const PALETTEENTRY entry = entries[index]; !entry.peFlags)
            colors[index] = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    return colors;
}

ColorOrder GetDevicePColor(int technology) {
    constexpr ColorOrder kOrders[] = {ColorOrder::Rbg, ColorOrder::Grb, ColorOrder::Gbr, ColorOrder::Brg,
                                      ColorOrder::Bgr};
    const auto order =
        ColorOrder(technology == DT_RASDISPLAY ? GetProfileInt("qorvbm", "DisplayPColor", int(ProbedColorOrder()))
                                               : GetProfileInt("qorvbm", "PrinterPColor", int(ColorOrder::Rgb)));
    // The profile can hold any number, so one that is not a listed order falls back to Rgb.
    return std::ranges::count(kOrders, order) ? order : ColorOrder::Rgb;
}

std::optional<EscapeRoute> ChooseEscapeRoute(DeviceDescription& device, const VirtualBitmap& source, bool colorHook) {
    if (!device.takesLines) return std::nullopt;
    // The low word has the formats the device accepts, the high word those it also scales.
    const WORD accepted = LOWORD(device.dwLineCaps), scaled = HIWORD(device.dwLineCaps);
    const bool colorOnMono = !source.IsMono() && device.Key() == FormatKey(1, 1);
    // Makes the description that of the lines to be sent. The negative nColors keeps
    // CreateWorkLine from fetching the device's colour table for them.
    const auto useFormat = [&](WORD format, int bits) {
        device.bPlanes = 1;
        device.bBitsPixel = bits;
        device.nColors = -1;
        return EscapeRoute{(accepted & format) != 0, (scaled & format) != 0, format};
    };
    // A colour hook settles for grey lines even if the device does not accept them; `possible` is
    // then false and the caller has to check it.
    if (colorHook || (colorOnMono && (accepted & VBM_LINE_GREY))) return useFormat(VBM_LINE_GREY, 8);
    if (source.IsMono() && (accepted & VBM_LINE_MONO)) return useFormat(VBM_LINE_MONO, 1);

    const WORD format = LineFormatOf(device.Key());
    // A device that names no formats is taken to accept its own, and to scale unless colour goes
    // to monochrome.
    if (accepted == 0) return EscapeRoute{true, !colorOnMono, format};
    if (!(accepted & format)) return std::nullopt;
    return EscapeRoute{true, (scaled & format) != 0, format};
}

std::unique_ptr<VirtualBitmap> CreateWorkLine(const DeviceDescription& device, int width) {
    auto line = VirtualBitmap::Create(width, 1, device.bPlanes, device.bBitsPixel);
    if (!line || (device.nColors >= 0 && !CopyColorTable(*line, DeviceColors(device.hdc)))) return nullptr;
    // The byte order matters only where pixels hold colours instead of indexes.
    if (line->rgbColorTable.empty()) line->colorOrder = GetDevicePColor(device.nTechnology);
    return line;
}

LineCarrier::LineCarrier(const DeviceDescription& device, VirtualBitmap& line)
    : m_device(device.hdc), m_line(line), m_bitmap(CreateBitmap(line.Width(), 1, 1, line.IsMono() ? 1 : kDisplayBits)),
      m_dc(CreateCompatibleDC(device.hdc)) {
    // m_bitmap is declared before m_dc and so is destroyed after it, which means the bitmap is no
    // longer selected when it goes.
    SelectObject(m_dc, m_bitmap);
    // These lines already have the memory bitmap's format, so m_displayLine stays null and their
    // bytes pass unconverted.
    if (line.IsMono() || (device.IsDisplay() && line.Key() == FormatKey(1, kDisplayBits))) return;
    m_displayLine = VirtualBitmap::Create(line.Width(), 1, 1, kDisplayBits);
    m_displayLine->colorOrder = ProbedColorOrder();
}

void LineCarrier::Upload() {
    if (m_displayLine) CopyLineColors(m_line, *m_displayLine);
    SetBitmapBits(m_bitmap, (m_displayLine ? *m_displayLine : m_line).Line(0));
}

bool LineCarrier::Fetch(POINT from, DWORD rop) {
    // A failed transfer leaves the work line as it was.
    if (!BitBlt(m_dc, 0, 0, m_line.Width(), 1, m_device, from.x, from.y, rop)) return false;
    const Bytes bits = GetBitmapBits(m_bitmap);
    const std::span<BYTE> line = (m_displayLine ? *m_displayLine : m_line).Line(0);
    // The bitmap's rows may be padded differently from the line, so the shorter length counts.
    std::copy_n(bits.begin(), std::min(bits.size(), line.size()), line.begin());
    if (m_displayLine) CopyLineColors(*m_displayLine, m_line);
    return true;
}

} // namespace vbm
