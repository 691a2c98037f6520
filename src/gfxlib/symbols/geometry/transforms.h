// What the transforms of symbols share.
#pragma once

#include "gfxlib/symbols/store/slot.h"

namespace gfx {

using platform::Guarded, platform::HDC;

/// Makes the size that is shown the natural one, for the symbol and all within it. Pictures stay stretched.
void Unstretch(HDC dc, SymbolSlot& slot);

/// The body of an export for a list: `transform` is given each member, whose bounds then go into the rectangles.
template <class Transform>
bool TransformMembers(const SymbolList* list, QorRect* inner, QorRect* outer, Transform transform) {
    return list && Guarded([&] {
               for (const SymbolHandle member : RingOf(list)) {
                   transform(member);
                   UNIONSYM(member, inner, outer);
               }
               return true;
           });
}

} // namespace gfx
