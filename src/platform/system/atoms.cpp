// The table of atoms.
#include "platform/system/atoms.h"

namespace platform {
namespace {

constexpr std::size_t kFirstAtom = 0xC000;
std::vector<std::string> gAtoms;

} // namespace

WORD GlobalAddAtom(std::string_view text) {
    const std::size_t index = std::ranges::find(gAtoms, text) - gAtoms.begin();
    // Atoms run from 0xC000 to 0xFFFF; once those 16384 are taken, a new text gets 0.
    if (kFirstAtom + index > UINT16_MAX) return 0;
    if (index == gAtoms.size()) gAtoms.emplace_back(text);
    return WORD(kFirstAtom + index);
}

std::string GlobalGetAtomName(WORD atom) {
    // The subtraction is unsigned, so an atom below 0xC000 wraps to a huge index and gives an
    // empty text.
    return atom - kFirstAtom < gAtoms.size() ? gAtoms[atom - kFirstAtom] : std::string();
}

} // namespace platform
