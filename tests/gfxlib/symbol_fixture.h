// A sheet and a list context for the tests of symbols. Each test must leave no memory block or drawing object behind.
#pragma once

#include "../../examples/symbol_gallery.h"
#include "gfxlib/symbols/store/slot.h"
#include "platform/system/memory.h"
#include "support/devices.h"

#include <gtest/gtest.h>

namespace test {

using platform::COLORREF, platform::CountGraphicsHandles, platform::GetBitmapSize, platform::GlobalBlockCount,
    platform::HDC, platform::RECT;

using gallery::kBox;
using gallery::kFill;
using gallery::kInk;
using gfx::FindSlot;
using gfx::Widen;
using Pixels = std::vector<COLORREF>;

// Runs each test between two counts of memory blocks and graphics objects, so that whatever
// outlives the test fails it. SetUp counts before it makes the list context and the first sheet;
// TearDown frees the kept symbols, deletes the context and the sheet, and counts again. In
// between, a test makes symbols through the maker, hands them to Keep, and compares the pixels or
// bounds they leave on the sheet.
class SymbolFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(INITLIBRARY(4, 2));
        m_blocks = GlobalBlockCount();
        m_objects = CountGraphicsHandles();
        context = CREATELC(VM_MOVEABLE, 0);
        UseSheet(200, 200);
    }

    void TearDown() override {
        for (const SymbolHandle symbol : m_kept) FREESYM(symbol, context);
        DELETELC(context);
        // The sheet would otherwise live until the fixture is destroyed, and its drawing objects
        // would be counted below.
        sheet.reset();
        EXPECT_EQ(GlobalBlockCount(), m_blocks);
        EXPECT_EQ(CountGraphicsHandles(), m_objects);
        EXITLIBRARY(0, 0);
    }

    // Replaces the sheet and its device context, so hooks and modes set on the earlier one have to
    // be set again. The list context stays, and with it the symbols already made.
    template <class... Profile> void UseSheet(int width, int height, Profile... profile) {
        sheet.emplace(width, height, profile...);
        make = {dc = *sheet, context};
        SETGRADIENTHOOK(dc, gallery::Gradients);
    }
    void UseGallerySheet() { UseSheet(gallery::kColumns * gallery::kCell, gallery::kRows * gallery::kCell); }

    /// These have the symbols freed after the test.
    SymbolHandle Keep(SymbolHandle symbol) { return m_kept.emplace_back(symbol); }
    std::vector<SymbolHandle> Keep(const std::vector<SymbolHandle>& symbols) {
        m_kept.insert(m_kept.end(), symbols.begin(), symbols.end());
        return symbols;
    }
    SymbolList Keep(const SymbolList& list) {
        // Takes the members linked now; a symbol added to the list later needs its own Keep.
        Keep(gfx::RingOf(&list));
        return list;
    }

    Pixels Drawn(SymbolHandle symbol) {
        sheet->Clear();
        EXPECT_TRUE(DRAWSYM(symbol, dc));
        return sheet->Pixels();
    }
    Pixels Drawn(const SymbolList& list) {
        sheet->Clear();
        EXPECT_TRUE(gallery::DrawList(list, dc));
        return sheet->Pixels();
    }

    // The handle has to name a living symbol, as FindSlot gives null for a freed one.
    static RECT Bounds(SymbolHandle symbol) { return Widen(FindSlot(symbol)->bounds); }

    /// How far apart the most distant pair of edges lies.
    static int Gap(const RECT& a, const RECT& b) {
        // For (10, 20, 40, 50) and (12, 20, 40, 45) the differences are 2, 0, 0 and 5, which gives
        // 5.
        return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                         std::abs(a.bottom - b.bottom)});
    }

    /// The pixels of either picture whose colour the other does not have within `reach`.
    int Strays(const Pixels& a, const Pixels& b, int reach = 1) const {
        const int width = GetBitmapSize(sheet->Bitmap()).cx;
        // A negative index wraps to a huge unsigned value, so one comparison with the size rejects
        // both ends.
        const auto has = [&](const Pixels& picture, int at, COLORREF color) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (const std::size_t near = at + dy * width + dx; near < picture.size() && picture[near] == color)
                        return true;
            return false;
        };
        int strays = 0;
        // A differing pixel counts only if neither picture has the other's colour nearby. With a
        // reach of 1, a 3 x 3 block of ink missing from a white picture counts once, for its
        // centre; its other pixels have white beside them.
        for (int at = 0; at < int(a.size()); ++at)
            strays += a[at] != b[at] && !(has(a, at, b[at]) || has(b, at, a[at]));
        return strays;
    }

    std::optional<Sheet> sheet;
    HDC dc;
    ListContext context = 0;
    gallery::Maker make{};

private:
    std::vector<SymbolHandle> m_kept;
    std::size_t m_blocks = 0;
    int m_objects = 0;
};

} // namespace test
