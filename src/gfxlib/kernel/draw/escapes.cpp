// Sending escapes.
#include "gfxlib/kernel/draw/escapes.h"

#include "platform/graphics/printer.h"

using namespace platform;

namespace gfx {

// Packs the low 16 bits of each word, low byte first, and returns the result of Escape; no words
// mean empty input.
int SendEscape(HDC dc, int escape, std::initializer_list<int> words, std::span<BYTE> output) {
    Bytes input;
    for (const int word : words) input.insert(input.end(), {LOBYTE(word), HIBYTE(word)});
    return Escape(dc, escape, input, output);
}

} // namespace gfx
