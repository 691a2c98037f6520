// The nine built-in colour palettes.
#include "gfxlib/kernel/base.h"
#include "platform/base/bytes.h"
#include "platform/system/atoms.h"
#include "platform/system/resources.h"
#include "platform/windows/window.h"
#include "qor/qorlib/buffers.h"
#include "qor/qorlib/colors.h"
#include "qor/qorlib/controls.h"
#include "qor/qorvm.h"
#include "strings/util.h"

using namespace platform;

using namespace gfx;

namespace {

constexpr int kLabelOverhead = 5;
constexpr int kGrayStep = 5;

/// `count` colours from a start, in per cent of red, green and blue.
struct Ramp {
    int palette;
    int count;
    std::array<int, 3> start;
    std::array<int, 3> step;
};

constexpr Ramp kRamps[] = {
    {QOR_BLUES, 5, {0, 0, 50}, {0, 0, 10}},
    {QOR_BLUES, 11, {0, 0, 100}, {0, 10, 0}},
    {QOR_BLUES, 5, {10, 100, 100}, {10, 0, 0}},
    {QOR_GRAYS, 21, {100, 100, 100}, {-kGrayStep, -kGrayStep, -kGrayStep}},
    {QOR_GREENS, 4, {0, 25, 0}, {0, 25, 0}},
    {QOR_GREENS, 5, {0, 100, 10}, {0, 0, 10}},
    {QOR_GREENS, 5, {10, 100, 50}, {10, 0, 0}},
    {QOR_GREENS, 5, {50, 100, 40}, {0, 0, -10}},
    {QOR_GREENS, 1, {25, 100, 0}, {}},
    {QOR_PASTELS, 10, {100, 50, 0}, {0, 0, 10}},
    {QOR_PASTELS, 11, {100, 50, 100}, {-10, 0, 0}},
    {QOR_REDS, 5, {50, 0, 100}, {10, 0, 0}},
    {QOR_REDS, 11, {100, 0, 100}, {0, 0, -10}},
    {QOR_REDS, 5, {100, 0, 0}, {-10, 0, 0}},
    {QOR_VIOLETS, 5, {25, 0, 100}, {5, 0, 0}},
    {QOR_VIOLETS, 16, {50, 0, 100}, {0, 0, -5}},
    {QOR_YELLOWS, 9, {100, 100, 90}, {0, 0, -10}},
    {QOR_YELLOWS, 10, {100, 100, 0}, {-10, 0, 0}},
};

std::vector<COLORREF> ColorsOf(int palette) {
    constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
    constexpr COLORREF kCyan = kGreen | kBlue, kMagenta = kRed | kBlue, kYellow = kRed | kGreen,
                       kHalf = RGB(128, 128, 128);
    if (palette == QOR_PRIMARIES) return {kBlack, kBlue, kRed, kMagenta, kGreen, kCyan, kYellow, kWhite};
    if (palette == QOR_PRESENTATION)
        return {kRed,         kBlue,         kCyan,         kGreen,         kYellow,         kMagenta,        kHalf,
                kHalf & kRed, kHalf & kBlue, kHalf & kCyan, kHalf & kGreen, kHalf & kYellow, kHalf & kMagenta};
    std::vector<COLORREF> colors;
    for (const Ramp& ramp : kRamps)
        for (int i = 0; ramp.palette == palette && i < ramp.count; ++i) {
            const auto channel = [&](int c) { return ((ramp.start[c] + i * ramp.step[c]) * 255 + 50) / 100; };
            colors.push_back(RGB(channel(0), channel(1), channel(2)));
        }
    return colors;
}

Bytes LabelsOf(int palette) {
    Bytes labels;
    if (palette != QOR_GRAYS && palette != QOR_PRIMARIES) return labels;
    for (int index = 0, count = int(ColorsOf(palette).size()); index < count; ++index) {
        const std::string name = palette == QOR_GRAYS ? std::to_string(index * kGrayStep) + '%'
                                                      : LoadString(LibraryModule(), Str::FirstPrimaryName + index);
        ByteWriter(labels)
            .U8(PL_LABEL_TEXT)
            .U8(int(name.size()) + kLabelOverhead)
            .U16(index)
            .Append(BytesOf(name))
            .U8(0);
    }
    return labels;
}

std::string TitleOf(int palette) {
    return LoadString(LibraryModule(), Str::FirstPaletteTitle + palette);
}

/// The count of the elements, and a new block that holds them.
template <class T> DWORD HandOut(const std::vector<T>& elements, unsigned flags) {
    const HGLOBAL block = elements.empty() ? HGLOBAL() : VmAlloc(flags, elements.size() * sizeof(T));
    MOVEBYTES(VmLock(block), elements.data(), VmSize(block));
    VmUnlock(block);
    return block ? MAKELONG(int(elements.size()), block.value) : 0;
}

} // namespace

uint32_t GETDEFAULTPALETTE(int palette, int request, unsigned memoryFlags) {
    if (palette < QOR_BLUES || palette > QOR_PRESENTATION) return 0;
    return Guarded([&]() -> DWORD {
        switch (request) {
        case QOR_PALETTE_COLORS: return HandOut(ColorsOf(palette), memoryFlags);
        case QOR_PALETTE_NAMES: return HandOut(LabelsOf(palette), memoryFlags);
        case QOR_PALETTE_TITLE: return MAKELONG(int(TitleOf(palette).size()), GlobalAddAtom(TitleOf(palette)));
        default: return 0;
        }
    });
}

QorBool SETDEFAULTPALETTE(QorWindow control, int palette) {
    if (palette < QOR_BLUES || palette >= QOR_PRESENTATION || !IsWindow(control)) return false;
    return Guarded([&] {
        const std::vector<COLORREF> colors = ColorsOf(palette);
        if (SendMessage(control, PLM_SETCOLORS, WPARAM(colors.size()), PackPointer(colors.data())) != 0) return false;
        if (const Bytes labels = LabelsOf(palette);
            !labels.empty() && SendMessage(control, PLM_SETLABELS, WPARAM(labels.size()), PackPointer(labels.data())))
            return false;
        SetWindowText(control, TitleOf(palette));
        return true;
    });
}
