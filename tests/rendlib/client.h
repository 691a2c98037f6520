// A client of the rendering engine: a sheet to draw on, and an image with its render info.
#pragma once

#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "qor/qorlib.h"
#include "rendlib/base.h"

#include <gtest/gtest.h>

#include <map>

namespace test {

using platform::ByteView, platform::Bytes, platform::COLORREF, platform::CreateBitmap, platform::CreateDC,
    platform::CreateSolidBrush, platform::DT_RASPRINTER, platform::DeviceDriver, platform::File, platform::FileAccess,
    platform::FillRect, platform::GetBitmapBits, platform::HBITMAP, platform::HDC, platform::MemoryDC, qor::Narrow,
    platform::OwnedBitmap, platform::OwnedBrush, platform::OwnedDC, platform::RECT, platform::RGB,
    platform::ReadFileContents, platform::RectAt, platform::RegisterDeviceDriver, platform::SIZE, platform::TECHNOLOGY,
    platform::UnionRect;

// Draws the engine's output into memory and reads it back for tests to measure. A sheet starts out
// filled with this colour, so a pixel of another colour has been drawn on, while a drawing that
// uses this colour goes unnoticed there. An image is loaded, mapped and then rendered, with one
// render info shared by the last two steps. The fixture starts the library before a test's body
// and frees it afterwards, so images have to live within the body.
inline constexpr COLORREF kBlank = RGB(1, 2, 3);

/// Its context is not registered.
struct Canvas {
    Canvas(int width, int height) : size{width, height}, bitmap(CreateBitmap(width, height, 1, 32)) { Clear(); }

    void Clear() const { FillRect(dc, All(), OwnedBrush(CreateSolidBrush(kBlank))); }
    RECT All() const { return RectAt({}, size); }

    std::vector<COLORREF> Pixels() const {
        const Bytes bits = GetBitmapBits(bitmap);
        std::vector<COLORREF> pixels;
        // A pixel takes four bytes, read as blue, green, red and one that is dropped: 3, 2, 1, 0
        // becomes RGB(1, 2, 3).
        for (std::size_t at = 0; at < bits.size(); at += 4) pixels.push_back(RGB(bits[at + 2], bits[at + 1], bits[at]));
        return pixels;
    }
    int Count(COLORREF color) const { return int(std::ranges::count(Pixels(), color)); }

    template <class Matches> RECT BoundsWhere(Matches matches) const {
        const std::vector<COLORREF> pixels = Pixels();
        RECT bounds;
        // Pixels run row by row: on a sheet 40 wide, index 85 is column 5 of row 2 and adds the
        // rectangle 5, 2, 6, 3. Right and bottom thus lie one past the last match.
        for (int at = 0; at < int(pixels.size()); ++at)
            if (matches(pixels[at])) bounds = UnionRect(bounds, RectAt({at % size.cx, at / size.cx}, {1, 1}));
        return bounds;
    }
    RECT BoundsOf(COLORREF wanted) const {
        return BoundsWhere([wanted](COLORREF color) { return color == wanted; });
    }
    RECT Changed() const {
        return BoundsWhere([](COLORREF color) { return color != kBlank; });
    }

    SIZE size;
    // Declared before the context, which is built on its handle, so the bitmap is made first and
    // destroyed last.
    OwnedBitmap bitmap;
    MemoryDC dc{bitmap.Get()};
};

/// Like the display, but for its technology and the capabilities given.
struct Printer : DeviceDriver {
    static OwnedDC Open(std::map<int, int> caps, HBITMAP paper = {}) {
        // A technology that the caller gives wins, since emplace leaves an existing entry alone.
        caps.emplace(TECHNOLOGY, DT_RASPRINTER);
        // The maker keeps copies of the capabilities and of the bare bitmap handle, which the
        // driver does not free.
        RegisterDeviceDriver("printer", [=](auto...) { return std::make_unique<Printer>(caps, paper); });
        return OwnedDC(CreateDC("printer"));
    }
    Printer(std::map<int, int> caps, HBITMAP paper) : caps(std::move(caps)), paper(paper) {}

    int Capability(int index) const override {
        return caps.contains(index) ? caps.at(index) : DeviceDriver::Capability(index);
    }
    HBITMAP Target() const override { return paper; }

    std::map<int, int> caps;
    HBITMAP paper;
};

struct Viewer {
    Viewer(const std::string& path, unsigned type) : type(type), image(LOADIMAGE(path.c_str(), type)) {}
    ~Viewer() {
        FREEIMAGE(&image, type);
        FREERENDERINFO(&info, type);
    }

    void Map(HDC dc, const RECT& device, unsigned mapType, unsigned p1 = 1, unsigned p2 = 1) const {
        const QorRect rect = Narrow(device);
        SETRENDERMAPPING(info, image, &rect, dc, mapType, p1, p2, type);
    }
    void Modify(unsigned what, std::uintptr_t value) const { MODIFYRENDERMAPPING(info, what, value, type); }
    void Render(HDC dc, const RECT& target, QorPaletteInfo palette = 0) const {
        const QorRect rect = Narrow(target);
        RENDERIMAGE(image, info, palette, dc, &rect, type);
    }
    void Render(const Canvas& canvas) const {
        canvas.Clear();
        Render(canvas.dc, canvas.All());
    }

    unsigned type;
    QorImage image;
    QorRenderInfo info = INITRENDERINFO("Display", "Display", nullptr, false, type);
};

struct EngineTest : testing::Test {
    // A failure here skips the test's body, though TearDown still runs. An override has to call
    // this before it uses the library.
    void SetUp() override { ASSERT_TRUE(INITRENDERINGLIB(1, 0)); }
    void TearDown() override { FREERENDERINGLIB(); }
};

/// Every edge to within `slack` pixels.
inline testing::AssertionResult IsNear(const RECT& a, const RECT& b, int slack = 1) {
    for (const int RECT::*edge : {&RECT::left, &RECT::top, &RECT::right, &RECT::bottom})
        if (std::abs(a.*edge - b.*edge) > slack)
            return testing::AssertionFailure() << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom;
    return testing::AssertionSuccess();
}

/// Loads and renders the file cut short, and with single bytes spoilt, all along its length.
inline void RenderDamaged(const std::string& path, unsigned type, std::size_t step) {
    // Read before the loop, as each pass overwrites the file and the last one leaves it cut short.
    const Bytes sound = ReadFileContents(path).value();
    const Canvas canvas(40, 40);
    const auto render = [&](ByteView bytes) {
        ASSERT_TRUE(File(path, FileAccess::Create).Write(bytes));
        const Viewer viewer(path, type);
        viewer.Map(canvas.dc, canvas.All(), KVR_MAP_WHOLE);
        viewer.Render(canvas);
    };
    for (std::size_t at = 0; at < sound.size(); at += step) {
        Bytes spoilt = sound;
        // A mask other than 0 is sure to change the byte. An even step stays on even offsets and
        // so uses only 0x15.
        spoilt[at] ^= at % 2 ? 0xFF : 0x15;
        render(spoilt);
        // At 0 the file is empty. No picture is expected: loading, mapping, rendering and freeing
        // only have to get through.
        render(ByteView(sound).first(at));
    }
}

} // namespace test
