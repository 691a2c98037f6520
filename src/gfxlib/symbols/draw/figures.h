// Drawing one symbol of each kind, on a context that has been placed at it. False means that drawing is to stop.
#pragma once

#include "gfxlib/kernel/dc/dc_record.h"
#include "gfxlib/symbols/store/slot.h"
#include "qor/qorlib/text_blocks.h"

namespace gfx {

using platform::HDC, platform::RECT;

enum class DrawOrder { Forward, Reverse };

bool DrawSymbol(SymbolHandle symbol, HDC dc, DrawOrder order);

/// With the context's own pen and brush.
bool DrawGeometry(DCRecord& record, const SymbolSlot& slot);
/// The pixels that the geometry runs through, all its figures one after another.
Points TraceGeometry(DCRecord& record, const SymbolSlot& slot);
/// Only with the symbol's pen, and only with its brush.
bool StrokeSymbol(DCRecord& record, const SymbolSlot& slot);
bool FillSymbol(DCRecord& record, const SymbolSlot& slot);

/// The box of a label's text, from its reference point.
RECT LabelBox(HDC measuring, const SymbolSlot& slot);
void DrawLabel(DCRecord& record, const SymbolSlot& slot);
bool DrawTextBlock(HDC dc, const SymbolSlot& slot, unsigned mode, TextOutputProc output = nullptr);
/// False, with nothing drawn, when the line is to be a plain one.
bool DrawDimensionLine(DCRecord& record, const SymbolSlot& slot);

void DrawBitmapSymbol(DCRecord& record, const SymbolSlot& slot);
void DrawMetafileSymbol(DCRecord& record, const SymbolSlot& slot);

/// Nothing when the symbol has no gradient, which leaves it to its brush.
std::optional<bool> DrawWithGradient(DCRecord& record, const SymbolSlot& slot);
bool DrawClippedGroup(DCRecord& record, const SymbolSlot& slot, DrawOrder order);

} // namespace gfx
