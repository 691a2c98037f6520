// The paper sizes that the program knows by name.
#pragma once

#include "platform/base/types.h"

#include <array>
#include <optional>
#include <string>

namespace luma {

using platform::HWND, platform::SIZE;

struct Paper {
    SIZE size; ///< In chart units; all but Ledger stand upright.
    bool metric;
    std::array<int, 3> codes; ///< By which printers name it, the usual one first; 0 for none.
};

inline constexpr std::array<Paper, 20> kPapers{{
    {{2720, 3520}, false, {1, 2, 18}}, // Letter
    {{2720, 4480}, false, {5}},        // Legal
    {{3520, 5440}, false, {3, 17}},    // Tabloid
    {{2320, 3360}, false, {7}},        // Executive
    {{5440, 7040}, false, {24}},       // C
    {{7040, 10880}, false, {25}},      // D
    {{10880, 14080}, false, {26}},     // E
    {{5440, 3520}, false, {4}},        // Ledger
    {{1760, 2720}, false, {6}},        // Statement
    {{2720, 4160}, false, {14}},       // Folio
    {{3200, 4480}, false, {16}},       // 10 x 14
    {{2646, 3742}, true, {9, 10}},     // A4
    {{3742, 5291}, true, {8}},         // A3
    {{5291, 7483}, true, {}},          // A2
    {{7483, 10595}, true, {}},         // A1
    {{10595, 14980}, true, {}},        // A0
    {{2293, 3238}, true, {13}},        // B5
    {{3150, 4460}, true, {12}},        // B4
    {{2709, 3465}, true, {15}},        // Quarto
    {{3150, 4283}, true, {257}},       // Euro Fanfold
}};

inline constexpr int kTenthMillimetresPerInch = 254;

std::optional<int> PaperCodeToIndex(int code);

/// The first paper within a unit of that size.
std::optional<int> FindPaperOfSize(SIZE size);

/// Adds the papers' names in the table's order.
void FillPaperList(HWND combo);

} // namespace luma
