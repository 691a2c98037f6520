// Symbols between the five symbol versions.
#pragma once

#include "gfxlib/symbols/store/slot.h"

namespace gfx {

using platform::AnsiString, platform::Bytes, platform::HGLOBAL;

/// Brings a slot, whose members are up to date already, from an older version to the present one.
void UpgradeSymbol(SymbolSlot& slot, int version);

/// A symbol in an older form, apart from any list context.
struct OldSymbol {
    SymbolSlot slot{}; ///< Without handles and links.
    Bytes name;
    Points points;
    AnsiString text;
    HGLOBAL textBlock; ///< Still that of the symbol that this was made from.
    std::vector<OldSymbol> members;
};

using OldSymbols = std::vector<OldSymbol>;

enum class OldForm {
    Copy, ///< A composite loses its bitmaps, and text blocks stay.
    File, ///< A text block becomes any number of labels.
};

/// The symbol in version 1. Nothing when a figure that must become points has none.
std::optional<OldSymbols> ConvertToVersion1(const SymbolSlot& slot, OldForm form);
/// One label for each string that a text block prints, and the symbols embedded in it.
std::optional<OldSymbols> TextBlockAsLabels(const SymbolSlot& slot, int symbolVersion);
/// The points that a figure is drawn through, counted from its reference point.
Points FlattenFigure(const SymbolSlot& slot);

} // namespace gfx
