// How a shape or a line looks: fills, strokes, line ends and effects.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::BYTE, platform::COLORREF, platform::WORD, platform::kBlack;

/// All lengths in a chart are in units of 1/320 inch, and both axes end at kChartExtent.
inline constexpr int kUnitsPerInch = 320;
inline constexpr int kChartExtent = 32000;

/// The values from FirstPattern on are the pattern bitmaps, in order.
enum class FillPattern : BYTE { Solid = 0, Hollow = 1, FirstPattern = 2 };

enum class LineStyle : WORD { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5, Band = 6 };

/// A shape's border, or a line.
struct Stroke {
    COLORREF color = kBlack; ///< Of a band line: its fill.
    LineStyle style = LineStyle::Solid;
    int width = 0; ///< 0 is a hairline.

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

/// Both are indexes of the Line Ends pickers.
struct LineEnd {
    static constexpr BYTE kPlain = 0;
    static constexpr BYTE kArrow = 3;

    BYTE shape = kPlain;
    BYTE size = 0;

    friend bool operator==(const LineEnd&, const LineEnd&) = default;
};

enum class EffectCode : BYTE {
    None = 0,
    ExtrudeLowerRight = 1,
    ExtrudeLowerLeft = 2,
    ExtrudeUpperRight = 3,
    ExtrudeUpperLeft = 4,
    ShadowLowerRight = 5,
    ShadowLowerLeft = 6,
    ShadowUpperRight = 7,
    ShadowUpperLeft = 8,
    Plaque = 9,
};

enum class EffectShade : BYTE { Colored = 0, Grey = 1, Black = 2 };

/// Stored as one byte: the code in the low six bits, the shade in the top two.
struct Effect {
    EffectCode code = EffectCode::None;
    EffectShade shade = EffectShade::Colored;

    static constexpr Effect FromByte(BYTE byte) { return {EffectCode(byte & 0x3F), EffectShade(byte >> 6)}; }
    constexpr BYTE ToByte() const { return BYTE(int(shade) << 6 | int(code)); }

    constexpr bool IsExtrusion() const {
        return code >= EffectCode::ExtrudeLowerRight && code <= EffectCode::ExtrudeUpperLeft;
    }
    constexpr bool IsShadow() const {
        return code >= EffectCode::ShadowLowerRight && code <= EffectCode::ShadowUpperLeft;
    }
    constexpr bool IsPlaque() const { return code == EffectCode::Plaque; }

    friend constexpr bool operator==(Effect, Effect) = default;
};

/// What a shape has of its own, and what a chart and a shape definition hold ready for new shapes.
struct ShapeStyle {
    COLORREF fill1 = kBlack;
    COLORREF fill2 = kBlack;
    FillPattern pattern = FillPattern::Solid;
    Stroke border;
    COLORREF fourthColor = kBlack;
    Effect bEffect;
    int nEffectDepth = 0;

    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

} // namespace luma
