// Listing the fonts, gradients and patterns that symbols take from their document.
#include "gfxlib/kernel/gradient/gradient_colors.h"
#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "qor/qorlib/text_blocks.h"
#include "qor/qorvm.h"

#include <set>

using namespace platform;

namespace gfx {
namespace {

// Builds one memory block of sized entries naming the fonts, gradients and patterns that a symbol
// list draws with. GETDFBLOCK writes the list's head and two caller words, walks the ring through
// AddUsedBy, which goes down into members and content, then closes with an end entry. The set of
// kinds and numbers already listed is shared by the whole walk, so a resource used by many symbols
// gets one entry, at its first use.
constexpr std::size_t kEntryHeadSize = 3, kPatternBytes = 16, kFontIndexes = 256;

class ResourceList {
public:
    ResourceList(HDC dc, const SymbolDrawContext& context) : m_dc(dc), m_context(context) {}

    ByteView Entries() const { return m_entries; }

    // The size word counts the head too: a pattern has 1 + 16 bytes of data and states 20. The
    // caller must append exactly `dataSize` bytes, or the stated sizes no longer lead from entry
    // to entry.
    ByteWriter Begin(QorResourceKind kind, std::size_t dataSize) {
        return ByteWriter(m_entries).U16(int(kEntryHeadSize + dataSize)).U8(kind);
    }

    void AddUsedBy(SymbolHandle symbol) {
        if (!FindSlot(symbol)) return;
        // A copy, so the hooks and the recursion below do not depend on the address that FindSlot
        // gave.
        const SymbolSlot slot = *FindSlot(symbol);
        if (FILLABLETYPE(slot.type)) AddFill(slot.fill.index & SYM_FILL_KIND, slot.fill.index & SYM_FILL_NUMBER);
        if (slot.type == SYM_LABEL) AddFont(slot.label.font);
        if (DataOf(slot) == SlotData::Text) AddFontsOf(HGLOBAL(slot.text.block));
        if (HasContent(slot)) AddUsedBy(slot.group.content);
        if (slot.type == SYM_COMPOSITE)
            for (const SymbolHandle member : MembersOf(slot)) AddUsedBy(member);
    }

private:
    // Asking also marks the resource as listed, so callers test this last, after the conditions
    // that may rule the resource out.
    bool IsNew(QorResourceKind kind, int index) { return m_listed.emplace(kind, index).second; }

    void AddFill(int kind, int number) {
        if (kind == SYM_FILL_SOLID && number != 0 && IsNew(QOR_RESOURCE_GRADIENT, number)) AddGradient(number);
        if (kind == SYM_FILL_PATTERN && number >= int(kBuiltInPatterns) && IsNew(QOR_RESOURCE_PATTERN, number))
            AddPattern(number);
    }

    void AddGradient(int number) {
        GradientParams gradient{};
        if (!m_context.gradientHook || !m_context.gradientHook(m_dc, number, &gradient))
            gradient = {.centreX = kWholeArea, .centreY = kWholeArea};
        // Only the fields in front of `startColor` are written; the colours stay out of the entry.
        const ByteView definition(reinterpret_cast<const BYTE*>(&gradient), offsetof(GradientParams, startColor));
        Begin(QOR_RESOURCE_GRADIENT, 1 + definition.size()).U8(number).Append(definition);
    }

    void AddPattern(int number) {
        Bytes bits = m_context.patternHook ? GetBitmapBits(m_context.patternHook(m_dc, number)) : Bytes();
        // Cuts or zero-fills to the fixed length, so without a hook the entry holds sixteen zero
        // bytes.
        bits.resize(kPatternBytes);
        Begin(QOR_RESOURCE_PATTERN, 1 + bits.size()).U8(number).Append(bits);
    }

    void AddFont(int index) {
        // Host fonts take the lowest indexes and are not listed.
        if (index < COUNTHOSTFONTS() || !IsNew(QOR_RESOURCE_FONT, index)) return;
        QorLogFont font{};
        GETLOGFONT(m_dc, index, &font);
        const ByteView face(reinterpret_cast<const BYTE*>(font.lfFaceName), sizeof font.lfFaceName);
        Begin(QOR_RESOURCE_FONT, 2 + face.size()).U8(index).U8(font.lfPitchAndFamily).Append(face);
    }

    void AddFontsOf(HGLOBAL block) {
        std::array<BYTE, kFontIndexes> used{};
        TXTGETFONTUSAGE(block, used.data());
        for (std::size_t index = 0; index < used.size(); ++index)
            if (used[index]) AddFont(int(index));
    }

    HDC m_dc;
    const SymbolDrawContext& m_context;
    Bytes m_entries;
    std::set<std::pair<QorResourceKind, int>> m_listed;
};

} // namespace
} // namespace gfx

using namespace gfx;

QorMemory GETDFBLOCK(QorDC dc, const SymbolList* list, unsigned extra1, unsigned extra2) {
    const auto context = GetSymbolDrawContext(dc);
    if (!context || !list) return {};
    return Guarded([&] {
        ResourceList resources(dc, *context);
        // The six bytes written here must agree with `sizeof *list`, which is the size that the
        // entry states.
        resources.Begin(QOR_RESOURCE_LIST, sizeof *list).U32(list->first).U16(list->count);
        resources.Begin(QOR_RESOURCE_EXTRA1, sizeof(WORD)).U16(int(extra1));
        resources.Begin(QOR_RESOURCE_EXTRA2, sizeof(WORD)).U16(int(extra2));
        for (const SymbolHandle symbol : RingOf(list)) resources.AddUsedBy(symbol);
        resources.Begin(QOR_RESOURCE_END, 0);
        return HGLOBAL(NewBlock(resources.Entries(), VM_MOVEABLE | VM_SHARE));
    });
}
