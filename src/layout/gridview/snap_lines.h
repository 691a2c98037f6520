// Guide lines of one window that dragged points and rectangles are pulled onto.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/flags.h"
#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::DWORD, platform::Flags, platform::HDC, platform::HWND, platform::POINT, platform::RECT,
    platform::WORD;

enum class SnapLineKind : BYTE { Horizontal = 1, Vertical = 2, Point = 4 };

struct SnapLine {
    SnapLineKind kind = SnapLineKind::Horizontal;
    POINT at{};
    bool drawn = true;
    DWORD user = 0;
};

struct SnapLineSet {
    HWND owner{};
    WORD reserved = 0;
    int range = 0; ///< in the window's logical units
    bool shown = false;
    std::vector<SnapLine> lines{};
};

/// The parts of a dragged rectangle that snap.
enum class SnapPart : WORD { Centre = 0x01, Left = 0x02, Top = 0x04, Right = 0x08, Bottom = 0x10, Grab = 0x20 };

struct SnappedAxes {
    bool x = false;
    bool y = false;
};

[[nodiscard]] SnapLineSet AllocSnapLineSet(HWND owner, WORD reserved, int range);

/// Every `dc` below carries the owner's logical mapping.
void AddSnapLine(SnapLineSet& set, HDC dc, const SnapLine& line, bool redraw);
void DrawSnapLineSet(const SnapLineSet& set, HDC dc);

/// The point on the nearest lines within range; empty when there is none.
[[nodiscard]] std::optional<POINT> FindNearestSnapLines(const SnapLineSet& set, POINT point);

/// Moves `rect` and `position` to `proposed` and on to the lines. `grab` is relative to the rectangle's corner.
SnappedAxes SnapRectToLines(const SnapLineSet& set, Flags<SnapPart> parts, RECT& rect, POINT grab, POINT& position,
                            POINT proposed);

[[nodiscard]] std::vector<BYTE> SaveSnapLineSet(const SnapLineSet& set);

} // namespace luma
