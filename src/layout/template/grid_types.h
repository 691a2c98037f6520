// The kinds of template, and how a point or a shape is tied to a template's grid.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::WORD;

/// A custom template is the kind whose grid it uses with kCustomKindBit set.
enum class TemplateKind : BYTE {
    Block = 0,
    Comparison = 1,
    Checklist = 2,
    TimeLine = 3,
    Org = 4,
    Flow = 5,
    Target = 6,
    Bar = 7,
    Custom = 8,
    Tree = 9,
    Component = 10,
    Connection = 11,
    Cascade = 12,
    Pyramid = 13,
    Direction = 14,
    Freestyle = 15,
    HorizontalBar = 16,
    Network = 17,
    Netmap = 18,
    CircleSpoke = 19,
    Venn = 20,
    DrawForm = 21,
    None = 0xFF,
};

inline constexpr int kTemplateKindCount = 22;
inline constexpr BYTE kCustomKindBit = 0x80;

constexpr bool IsCustomKind(TemplateKind kind) {
    return kind != TemplateKind::None && (BYTE(kind) & kCustomKindBit) != 0;
}
constexpr TemplateKind BaseKind(TemplateKind kind) {
    return kind == TemplateKind::None ? kind : TemplateKind(BYTE(kind) & ~kCustomKindBit);
}
constexpr TemplateKind CustomKind(TemplateKind grid) {
    return TemplateKind(BYTE(grid) | kCustomKindBit);
}

/// Fractions of a cell are in 32768ths.
inline constexpr int kCellWhole = 0x8000;
inline constexpr int kCellCentre = 0x4000;

struct GridPos {
    int col = 0; ///< From 1; 0 is off the grid.
    int row = 0;
    int fx = 0; ///< The fraction of the cell's width, from its left boundary.
    int fy = 0;

    friend constexpr bool operator==(const GridPos&, const GridPos&) = default;
};

/// How one side of a shape is tied to the grid.
enum class SideMode : BYTE { Floating = 0, GridLine = 1, Position = 2, CentreOnGrid = 3, CentreAtPosition = 4 };

/// The snap word of a shape or a shape definition, taken apart.
struct SnapType {
    SideMode left = SideMode::Floating;
    SideMode top = SideMode::Floating;
    SideMode right = SideMode::Floating;
    SideMode bottom = SideMode::Floating;
    BYTE snapClass = 0; ///< Four bits, which snapping leaves alone.

    static constexpr BYTE kColumnHeadingClass = 0x4;

    static constexpr SnapType All(SideMode mode) { return {mode, mode, mode, mode}; }
    static constexpr SnapType FromWord(WORD word) {
        return {SideMode(word >> 9 & 7), SideMode(word >> 6 & 7), SideMode(word >> 3 & 7), SideMode(word & 7),
                BYTE(word >> 12)};
    }
    constexpr WORD ToWord() const {
        return WORD(snapClass << 12 | int(left) << 9 | int(top) << 6 | int(right) << 3 | int(bottom));
    }

    constexpr void SetAllSides(SideMode mode) { left = top = right = bottom = mode; }
    constexpr bool AllSidesAre(SideMode mode) const {
        return left == mode && top == mode && right == mode && bottom == mode;
    }
    constexpr bool AnySideIs(SideMode mode) const {
        return left == mode || top == mode || right == mode || bottom == mode;
    }
    constexpr bool IsFloating() const { return AllSidesAre(SideMode::Floating); }

    friend constexpr bool operator==(const SnapType&, const SnapType&) = default;
};

} // namespace luma
