// Saving and switching a context's mapping, and converting between its units and pixels.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "qor/qorlib/mapping.h"

namespace gfx {

using platform::HDC, qor::Narrow, platform::POINT, platform::RECT, platform::SIZE;

/// QorMapping, without its 16-bit limits.
struct SavedMapping {
    int mode = 0;
    POINT windowOrg;
    SIZE windowExt;
    POINT viewportOrg;
    SIZE viewportExt;
};

SavedMapping GetMapping(HDC dc);
void SetMapping(HDC dc, const SavedMapping& mapping);
SavedMapping FromCaller(const QorMapping& mapping);
QorMapping ForCaller(const SavedMapping& mapping);

constexpr SIZE WidenSize(QorSize size) {
    return {size.cx, size.cy};
}

constexpr QorSize NarrowSize(SIZE size) {
    return {Narrow(size.cx), Narrow(size.cy)};
}

/// Puts a mapping in force for a scope.
class ScopedMapping {
public:
    ScopedMapping(HDC dc, const SavedMapping& mapping) : m_dc(dc), m_previous(GetMapping(dc)) {
        SetMapping(dc, mapping);
    }
    ScopedMapping(const ScopedMapping&) = delete;
    ScopedMapping& operator=(const ScopedMapping&) = delete;
    ~ScopedMapping() { SetMapping(m_dc, m_previous); }

private:
    HDC m_dc;
    SavedMapping m_previous;
};

/// Makes logical units pixels for a scope.
class ScopedDeviceMapping {
public:
    explicit ScopedDeviceMapping(HDC dc);
    /// Leaves the mapping alone when the record says that its coordinates are pixels already.
    explicit ScopedDeviceMapping(const DCRecord& record);

private:
    std::optional<ScopedMapping> m_mapping;
};

/// LPtoDP, unless the record says that its coordinates are pixels already.
void ToDevice(const DCRecord& record, std::span<POINT> points);
[[nodiscard]] POINT ToDevice(const DCRecord& record, POINT point);
/// Both corners; they are not put in order.
[[nodiscard]] RECT ToDevice(const DCRecord& record, const RECT& rect);
/// Distances; they keep their sign.
[[nodiscard]] SIZE LogicalSizeToDevice(HDC dc, SIZE size);
[[nodiscard]] SIZE DeviceSizeToLogical(HDC dc, SIZE size);
/// A distance under the border mapping.
[[nodiscard]] SIZE ScaleToDevice(const DCRecord& record, SIZE size);
/// What the coordinates of figures count from: the current position in RELATIVE mode, else the origin.
POINT RelativeOffset(HDC dc);

} // namespace gfx
