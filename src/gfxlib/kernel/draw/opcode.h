// The kinds of figure.
#pragma once

#include "gfxlib/kernel/base.h"

namespace gfx {

using platform::WORD;

// Packs a figure's traits into its code so that masks can read them: bit 15 means closed, bit 14
// means given by points, and bits 8 to 11 hold the FigureClass, so 0xC300 is a closed Poly with
// points.
enum class Opcode : WORD {
    Arc = 0x0100,
    ReverseArc = 0x0101,
    Chord = 0x8100,
    Pie = 0x8102,
    PolyBezier = 0x4200,
    ClosedPolyBezier = 0xC200,
    Polyline = 0x4300,
    Polygon = 0xC300,
    Ellipse = 0x8400,
    Rectangle = 0x8401,
    RoundRect = 0x8402,
    Curve = 0x4500,
    ClosedCurve = 0xC500,
};

enum class FigureClass { Arc = 1, Bezier, Poly, Box, Curve };

constexpr bool IsClosed(Opcode opcode) {
    return WORD(opcode) & 0x8000;
}

constexpr bool TakesPoints(Opcode opcode) {
    return WORD(opcode) & 0x4000;
}

constexpr FigureClass ClassOf(Opcode opcode) {
    return FigureClass(WORD(opcode) >> 8 & 0xF);
}

} // namespace gfx
