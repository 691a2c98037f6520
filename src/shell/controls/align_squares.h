// The nine squares of the align box and the alignment each stands for, which text layouts share without the box.
#pragma once

namespace luma {

/// The squares run from 0 at the top left to 8 at the bottom right, three across.
inline constexpr int kSquaresAcross = 3;
inline constexpr int kSquareCount = kSquaresAcross * kSquaresAcross;

/// The alignment bits of a square (1, 2, 4 across; 0x10, 0x20, 0x40 down); 0 for any other number.
constexpr int AlignIndexToCode(int index) {
    constexpr int kLeft = 0x01, kTop = 0x10;
    if (index < 0 || index >= kSquareCount) return 0;
    return kLeft << index % kSquaresAcross | kTop << index / kSquaresAcross;
}

} // namespace luma
