// Small bitmaps, and devices that take lines, for the virtual bitmap library's tests.
#pragma once

#include "platform/base/bytes.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "qor/qorvbm.h"

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace test {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::COLORREF, platform::DeviceDriver, platform::DWORD,
    platform::HDC;

using Row = std::vector<COLORREF>;

inline HVBM Make(int width, int height, int planes, int bits) {
    return VBMCREATE(width, height, planes, bits, 2);
}

inline HVBM MakeRow(const Row& colors, int bits = 24) {
    const HVBM bitmap = Make(int(colors.size()), 1, 1, bits);
    for (int x = 0; x < int(colors.size()); ++x) VBMSETPIXEL(bitmap, x, 0, colors[x]);
    return bitmap;
}

inline Row RowOf(HVBM bitmap, int y = 0) {
    Row row;
    for (int x = 0; x < int(VBMGETBITMAPCAPS(bitmap, VBM_WIDTH)); ++x) row.push_back(VBMGETPIXEL(bitmap, x, y));
    return row;
}

inline bool Stretch(HVBM from, HVBM to, QorRect source, QorRect target, unsigned flags = 0) {
    return VBMSTRETCHBLT(from, to, {}, {}, source, target, platform::SRCCOPY, flags, nullptr, nullptr, nullptr,
                         nullptr);
}

/// A true-colour printer that takes lines by escape and keeps each line sent. `lineCaps` answers the question of
/// the formats that it takes (low word) and scales itself (high word); 0 leaves the question unanswered.
struct LinePrinter : DeviceDriver {
    explicit LinePrinter(DWORD lineCaps = 0, platform::HBITMAP sheet = {}) : caps(lineCaps), target(sheet) {}

    int Capability(int index) const override {
        return index == platform::TECHNOLOGY  ? platform::DT_RASPRINTER
               : index == platform::BITSPIXEL ? bits
               : index == platform::PLANES    ? planes
                                              : DeviceDriver::Capability(index);
    }
    platform::HBITMAP Target() const override { return target; }
    bool Supports(int escape) const override {
        return escape == VBM_ESCAPE_LINE || (caps != 0 && escape == VBM_ESCAPE_CAPABILITIES);
    }
    int Escape(HDC, int escape, ByteView input, std::span<BYTE> output) override {
        if (escape == VBM_ESCAPE_CAPABILITIES) {
            platform::StoreLittleEndian(output, 0, caps);
            return capsAnswered;
        }
        VbmLineRecord record;
        std::memcpy(&record, input.data(), sizeof record);
        sent().emplace_back(record, Bytes(record.bits, record.bits + record.byteCount));
        return lineAnswer;
    }

    static std::vector<std::pair<VbmLineRecord, Bytes>>& sent() {
        static std::vector<std::pair<VbmLineRecord, Bytes>> lines;
        return lines;
    }

    DWORD caps;
    int planes = 1, bits = 24;
    int capsAnswered = 1; ///< What the question of the formats returns, having written its answer all the same.
    int lineAnswer = 1;   ///< What each line sent returns.
    platform::HBITMAP target;
};

/// A device whose capabilities, system palette and colour table are the test's own. Its output goes to `target`.
struct TableDevice : DeviceDriver {
    static constexpr int kGetColorTable = 5;

    int Capability(int index) const override {
        const auto found = caps.find(index);
        return found != caps.end() ? found->second : DeviceDriver::Capability(index);
    }
    bool Supports(int escape) const override { return escape == kGetColorTable && colorTable; }
    int Escape(HDC, int, ByteView input, std::span<BYTE> output) override {
        platform::StoreLittleEndian(output, 0, colorTable(platform::LoadLittleEndian<std::uint16_t>(input, 0)));
        return answered;
    }
    platform::HBITMAP Target() const override { return target; }
    std::vector<platform::PALETTEENTRY> SystemPalette() const override { return palette; }

    std::map<int, int> caps;
    std::vector<platform::PALETTEENTRY> palette;
    std::function<DWORD(int)> colorTable;
    int answered = 1; ///< What the colour table's escape returns, having written its answer all the same.
    platform::HBITMAP target;
};

/// A context on a device made as `device` says.
inline platform::OwnedDC CreateTableDC(const TableDevice& device) {
    platform::RegisterDeviceDriver("table device", [device](auto...) { return std::make_unique<TableDevice>(device); });
    platform::OwnedDC dc(platform::CreateDC("table device"));
    platform::RegisterDeviceDriver("table device", {});
    return dc;
}

} // namespace test
