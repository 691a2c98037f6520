// Devices for the graphics libraries' tests: their capabilities and escapes can be switched, and they really draw.
#pragma once

#include "gfxlib/kernel/draw/escapes.h"
#include "gfxlib/kernel/draw/transform.h"
#include "platform/base/bytes.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/printer.h"

#include <functional>
#include <map>
#include <set>

namespace test {

using platform::BEGIN_PATH, platform::BITSPIXEL, platform::BYTE, platform::ByteReader, platform::ByteView,
    platform::Bytes, platform::CLIP_TO_PATH, platform::COLORREF, platform::COLORRES, platform::CURVECAPS,
    platform::CreateBitmap, platform::DT_PLOTTER, platform::DT_RASCAMERA, platform::DT_RASPRINTER, platform::DWORD,
    platform::DeviceDriver, platform::END_PATH, platform::EXT_DEVICE_CAPS, platform::Escape, platform::GetBitmapBits,
    platform::GetBitmapSize, platform::GetDeviceDriver, platform::HBITMAP, platform::HDC, platform::HORZRES,
    platform::HORZSIZE, platform::LC_POLYLINE, platform::LINECAPS, platform::LoadLittleEndian, platform::NUMCOLORS,
    platform::OwnedBitmap, platform::PALETTEENTRY, platform::PC_INTERIORS, platform::PC_POLYGON, platform::PC_RECTANGLE,
    platform::POINT, platform::POLYGONALCAPS, platform::RASTERCAPS, platform::RC_BITBLT, platform::RC_PALETTE,
    platform::RC_STRETCHBLT, platform::RECT, platform::RGB, platform::RegisterDeviceDriver, platform::SETLINECAP,
    platform::SETLINEJOIN, platform::SETMITERLIMIT, platform::SIZEPALETTE, platform::SelectObject,
    platform::SetBitmapBits, platform::StoreLittleEndian, platform::TECHNOLOGY, platform::VERTRES, platform::VERTSIZE,
    platform::kWhite;

// Describes a pretend output device as data and turns it into a context that draws on a bitmap. A
// DeviceProfile lists the capabilities, escapes and answers; Sheet adds the paper's size to it and
// hands a copy to a ProfileDriver, which logs each escape, keeps the path, arc and matrix state
// that escapes set, and bends contours accordingly. Tests then read the pixels back from the Sheet
// or the log through Sent. Sent needs a Sheet made with a profile, since the display-like one has
// no such driver.
struct DeviceProfile {
    /// What differs from a true-colour display.
    std::map<int, int> caps{{TECHNOLOGY, DT_RASPRINTER}};
    std::set<int> escapes{};
    /// What the escapes that are only listened to write to their output.
    std::map<int, Bytes> answers{};
    /// EXT_DEVICE_CAPS, by index.
    std::map<int, DWORD> extendedCaps{};
    std::vector<PALETTEENTRY> palette{};
    /// Whether the context also records what it is given, for RecordedMetaFile.
    bool records = false;
    /// Told of each escape as it arrives, before it is answered.
    std::function<void(int escape)> heard{};
    /// Escapes that write their answer and then report failure.
    std::set<int> failing{};
};

/// Draws paths, clips, rotations, Beziers and clockwise arcs. It takes caps and joins but draws them round.
inline DeviceProfile PathPrinter() {
    using namespace gfx;
    return {.escapes = {EXT_DEVICE_CAPS, BEGIN_PATH, END_PATH, CLIP_TO_PATH, SAVE_CTM, RESTORE_CTM, TRANSFORM_CTM,
                        SET_ARC_DIRECTION, SET_POLY_MODE, SET_CLIP_BOX, SETLINECAP, SETLINEJOIN, SETMITERLIMIT},
            .extendedCaps = {{PATH_CAPS, PATH_ALTERNATE | PATH_INCLUSIVE}}};
}

inline DeviceProfile Plotter() {
    // Giving caps replaces its whole default map, so the technology has to be named again here.
    return {{{TECHNOLOGY, DT_PLOTTER}, {RASTERCAPS, 0}, {CURVECAPS, 0}, {LINECAPS, LC_POLYLINE}, {POLYGONALCAPS, 0}}};
}

/// Has no winding fill.
inline DeviceProfile FilmRecorder() {
    return {{{TECHNOLOGY, DT_RASCAMERA}, {POLYGONALCAPS, PC_POLYGON | PC_RECTANGLE | PC_INTERIORS}}};
}

inline DeviceProfile MonochromePrinter() {
    return {{{TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, 1}, {NUMCOLORS, 2}}};
}

/// Has the 216 colours of a six-level cube.
inline DeviceProfile PalettePrinter() {
    DeviceProfile profile{{{TECHNOLOGY, DT_RASPRINTER},
                           {BITSPIXEL, 8},
                           {NUMCOLORS, 20},
                           {SIZEPALETTE, 256},
                           {COLORRES, 18},
                           {RASTERCAPS, RC_BITBLT | RC_STRETCHBLT | RC_PALETTE}}};
    // The index is read as three base-6 digits, red first, each times 51 to span 0 to 255. Entry
    // 100 has the digits 2, 4, 4 and becomes (102, 204, 204).
    for (int i = 0; i < 216; ++i)
        profile.palette.push_back({BYTE(i / 36 * 51), BYTE(i / 6 % 6 * 51), BYTE(i % 6 * 51)});
    return profile;
}

struct SentEscape {
    int escape = 0;
    Bytes input;

    // Counts in signed 16-bit words, not bytes: Word(1) reads bytes 2 and 3.
    int Word(std::size_t index) const { return LoadLittleEndian<std::int16_t>(input, 2 * index); }
};

class ProfileDriver final : public DeviceDriver {
public:
    ProfileDriver(DeviceProfile profile, HBITMAP sheet) : m_profile(std::move(profile)), m_sheet(sheet) {}

    int Capability(int index) const override {
        // A capability that the profile leaves out falls through to the base driver's value.
        const auto found = m_profile.caps.find(index);
        return found != m_profile.caps.end() ? found->second : DeviceDriver::Capability(index);
    }
    HBITMAP Target() const override { return m_sheet; }
    std::vector<PALETTEENTRY> SystemPalette() const override { return m_profile.palette; }
    // Answers from the list alone; Escape still logs and handles an escape that is not on it.
    bool Supports(int escape) const override { return m_profile.escapes.contains(escape); }
    bool Records() const override { return m_profile.records; }

    int Escape(HDC dc, int escape, ByteView input, std::span<BYTE> output) override {
        // The log entry is made before anything else, so an escape that fails is in it too. The
        // word is copied out at once, which lets the heard callback change the log.
        const int word = sent.emplace_back(SentEscape{escape, {input.begin(), input.end()}}).Word(0);
        if (m_profile.heard) m_profile.heard(escape);
        switch (escape) {
        // Paths are left to the base driver and its result is returned directly, so listing one of
        // these three in failing has no effect.
        case BEGIN_PATH:
        case END_PATH:
        case CLIP_TO_PATH: return DeviceDriver::Escape(dc, escape, input, output);
        // Both mode escapes return the previous mode instead of success or failure, and so also
        // bypass failing.
        case gfx::SET_ARC_DIRECTION: return std::exchange(m_clockwise, word);
        case gfx::SET_POLY_MODE: return std::exchange(m_polyMode, word);
        case gfx::SAVE_CTM: m_matrices.push_back(m_matrices.back()); break;
        // The last matrix is never dropped: from three the stack goes to two, but from one it
        // stays at one, so back() remains valid after a surplus restore.
        case gfx::RESTORE_CTM: m_matrices.resize(std::max<std::size_t>(m_matrices.size() - 1, 1)); break;
        // Only the top of the stack changes, so the restore that matches an earlier SAVE_CTM drops
        // this matrix again.
        case gfx::TRANSFORM_CTM: m_matrices.back() = ReadMatrix(input).Then(m_matrices.back()); break;
        // The first input word is the index. An index the profile does not list is added by
        // operator[] with the value 0, which is then the answer.
        case EXT_DEVICE_CAPS: StoreLittleEndian(output, 0, m_profile.extendedCaps[word]); break;
        // An escape without a listed answer writes nothing. A longer answer is cut to the output:
        // 4 bytes into a 2-byte buffer copy 2.
        default:
            const Bytes& answer = m_profile.answers[escape];
            std::copy_n(answer.begin(), std::min(answer.size(), output.size()), output.begin());
        }
        // Comes after the switch, so a failing escape has already written its answer or changed
        // the matrices.
        return m_profile.failing.contains(escape) ? 0 : 1;
    }

    // Matrices count as soon as SAVE_CTM has pushed a second one, whatever its values.
    bool Reshapes() const override { return m_clockwise || m_polyMode == gfx::PM_BEZIER || m_matrices.size() > 1; }
    bool ArcsRunClockwise() const override { return m_clockwise; }

    void Reshape(std::vector<POINT>& contour, bool asGiven) override {
        constexpr int kCurveIndex = 6;
        // The points are transformed first and flattened afterwards, so the curve is computed from
        // control points already rounded to device units.
        for (POINT& point : contour) point = m_matrices.back()(point).Rounded();
        // The exchange moves the control points out and leaves the contour empty to receive the
        // flattened curve.
        if (asGiven && m_polyMode == gfx::PM_BEZIER)
            gfx::FlattenPolyBezier(contour, std::exchange(contour, {}), kCurveIndex);
    }

    std::vector<SentEscape> sent;

private:
    static gfx::Transform ReadMatrix(ByteView input) {
        ByteReader reader(input);
        // The numbers are 16.16 fixed point: 0x18000 reads as 1.5. Braces evaluate from left to
        // right, which keeps the six reads in stream order here and in the return below.
        const auto pair = [&] { return gfx::Vector(POINT{reader.I32(), reader.I32()}) * (1.0 / 0x10000); };
        return {pair(), pair(), pair()};
    }

    DeviceProfile m_profile;
    HBITMAP m_sheet;
    int m_clockwise = 0;
    int m_polyMode = 1;
    std::vector<gfx::Transform> m_matrices{{}};
};

/// A white sheet and a registered context on it, for a client of the library. Converts to the context's handle.
class Sheet {
public:
    /// Like the display.
    Sheet(int width, int height) : m_bitmap(CreateBitmap(width, height, 1, 32)), m_dc(CREATECOMPATIBLEDC({})) {
        SelectObject(m_dc, m_bitmap);
        Clear();
    }

    Sheet(int width, int height, DeviceProfile profile) : m_bitmap(CreateBitmap(width, height, 1, 32)) {
        constexpr int kPixelsPerMillimetre = 4;
        // insert leaves existing keys alone, so a profile that names its own resolution or size
        // keeps it. Otherwise a sheet 400 pixels wide reports 100 millimetres.
        profile.caps.insert({{HORZRES, width},
                             {VERTRES, height},
                             {HORZSIZE, width / kPixelsPerMillimetre},
                             {VERTSIZE, height / kPixelsPerMillimetre}});
        // The lambda refers to this constructor's parameter, so it must not stay registered after
        // the constructor ends; the line after CREATEDC replaces it with an empty one.
        RegisterDeviceDriver("sheet", [&](auto...) { return std::make_unique<ProfileDriver>(profile, m_bitmap); });
        m_dc = CREATEDC("sheet", nullptr, nullptr, nullptr);
        RegisterDeviceDriver("sheet", {});
        Clear();
    }

    // The context goes first; the bitmap it draws on is a member and is freed after this body.
    ~Sheet() { DELETEDC(m_dc); }

    operator HDC() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }

    /// The escapes since the last Clear. Only for a sheet with a profile.
    std::vector<SentEscape>& Sent() const { return static_cast<ProfileDriver*>(GetDeviceDriver(m_dc))->sent; }

    void Clear() const {
        SetBitmapBits(m_bitmap, Bytes(GetBitmapBits(m_bitmap).size(), 0xFF));
        // The cast tells the two kinds of sheet apart; without it Sent would treat the display's
        // driver as a ProfileDriver.
        if (dynamic_cast<ProfileDriver*>(GetDeviceDriver(m_dc))) Sent().clear();
    }

    /// Row by row, whatever the context's mapping and clipping.
    std::vector<COLORREF> Pixels() const {
        const Bytes bits = GetBitmapBits(m_bitmap);
        std::vector<COLORREF> pixels;
        // Each pixel is four bytes in the order blue, green, red and one unused.
        for (std::size_t at = 0; at < bits.size(); at += 4) pixels.push_back(RGB(bits[at + 2], bits[at + 1], bits[at]));
        return pixels;
    }

    // Copies the whole sheet for one pixel, so a loop over many points does better to call Pixels
    // once.
    COLORREF At(int x, int y) const { return Pixels()[y * GetBitmapSize(m_bitmap).cx + x]; }
    int Count(COLORREF color) const { return int(std::ranges::count(Pixels(), color)); }

    /// Of all that is not white, with the far edges included; kVoidRect for a blank sheet.
    RECT InkBounds() const {
        const std::vector<COLORREF> pixels = Pixels();
        const int width = GetBitmapSize(m_bitmap).cx;
        RECT bounds = gfx::kVoidRect;
        for (int at = 0; at < int(pixels.size()); ++at)
            if (pixels[at] != kWhite) bounds = gfx::ExtendBounds(bounds, {at % width, at / width});
        return bounds;
    }

private:
    OwnedBitmap m_bitmap;
    HDC m_dc;
};

} // namespace test
