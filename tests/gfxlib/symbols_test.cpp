// Symbols: their store, their bounds and transforms, and how they are drawn.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/geometry/placement.h"
#include "support/record_bytes.h"
#include "symbol_fixture.h"

#include <numeric>
#include <vector>

using namespace platform;

using namespace qor;

namespace {

using namespace test;

class Symbols : public SymbolFixture {
protected:
    void ExpectWithinBounds(SymbolHandle symbol, int tolerance, int slack) {
        Drawn(symbol);
        const RECT ink = sheet->InkBounds(), room = Inflated(Bounds(symbol), tolerance, tolerance);
        EXPECT_EQ(gfx::UnionBounds(ink, room), room) << "type " << GETSYMBOLTYPE(symbol);
        EXPECT_LE(Gap(ink, Bounds(symbol)), slack) << "type " << GETSYMBOLTYPE(symbol);
    }

    struct Pixel {
        int x, y;
        COLORREF color;
    };

    /// Each pixel of the sheet at its place has its colour.
    void ExpectPixels(const std::vector<Pixel>& pixels) {
        for (const auto& [x, y, color] : pixels) EXPECT_EQ(sheet->At(x, y), color) << x << ", " << y;
    }
    void ExpectPixels(std::initializer_list<Pixel> pixels) { ExpectPixels(std::vector<Pixel>(pixels)); }

    /// What a drawing leaves on the sheet: the bounds of its ink, and pixels within them with their colours.
    struct Shown {
        RECT ink;
        std::vector<Pixel> pixels;
    };
    void ExpectShown(const Shown& shown) {
        EXPECT_EQ(sheet->InkBounds(), shown.ink);
        ExpectPixels(shown.pixels);
    }

    void Rotate(SymbolHandle symbol, int angle) {
        SETROTATIONPOINT(dc, 50, 50, nullptr);
        SETROTATIONANGLE(dc, angle);
        ROTATESYM(symbol, dc);
        SETROTATIONANGLE(dc, 0);
    }
};

TEST_F(Symbols, BlocksHoldAsManySlotsAsExpectedAndAFreedSlotIsReused) {
    // ceil(count / (count / 48 + 1)) slots for a positive count, 24 for any other.
    for (const auto& [expected, slots] :
         {std::pair{-1, 24}, {0, 24}, {1, 1}, {47, 47}, {48, 24}, {49, 25}, {96, 32}, {97, 33}, {1000, 48}}) {
        const ListContext own = CREATELC(0, expected);
        const SymbolHandle symbol = ALLOCSYM(own);
        EXPECT_EQ(VmSize(HGLOBAL(HIWORD(symbol))), 8u + 83 * slots);
        SETLCGLOBALFLAGS(own, VM_SHARE);
        EXPECT_TRUE(FREESYM(symbol, own));
        EXPECT_FALSE(FREESYM(symbol, own));
        DELETELC(own);
    }
    Keep(make.Box(SYM_ELLIPSE));
    const SymbolHandle freed = make.Through(SYM_POLYGON, gallery::kZigzag);
    Keep(make.Box(SYM_ELLIPSE));
    FREESYM(freed, context);
    EXPECT_EQ(Keep(ALLOCSYM(context)), freed);
    EXPECT_EQ(FindSlot(freed)->poly.count, 0);
    EXPECT_EQ(FindSlot(freed + 1), nullptr);
    EXPECT_EQ(make.Box(SYM_POLYGON), 0u);
}

TEST_F(Symbols, OnlyAContextThatConvertsToTheFirstVersionKeepsItsFreedSlotsAndBlocksUntilItIsDeleted) {
    // Blocks of two slots: the first block is full when its first slot is freed. A context of target version 2 or more
    // hands that slot out again, and frees the block once both its slots are free; one of version 1 takes a slot of a
    // new block instead, and frees both blocks only with the context.
    for (const int target : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(target);
        const std::size_t before = GlobalBlockCount();
        const ListContext own = CREATELC(0, 2);
        ASSERT_TRUE(SETCONVERSION(own, 5, target));
        const SymbolHandle first = ALLOCSYM(own), second = ALLOCSYM(own);
        ASSERT_TRUE(FREESYM(first, own));
        const SymbolHandle third = ALLOCSYM(own);
        EXPECT_EQ(third == first, target >= 2);
        EXPECT_EQ(HIWORD(third) == HIWORD(second), target >= 2);
        EXPECT_TRUE(FREESYM(second, own));
        EXPECT_TRUE(FREESYM(third, own));
        EXPECT_EQ(GlobalBlockCount(), before + (target == 1 ? 2 : 0));
        DELETELC(own);
        EXPECT_EQ(GlobalBlockCount(), before);
    }
}

TEST_F(Symbols, ListsKeepTheirOrder) {
    const SymbolHandle a = Keep(ALLOCSYM(context)), b = Keep(ALLOCSYM(context)), c = Keep(ALLOCSYM(context));
    SymbolList list{}, other{};
    APPENDSYM(&list, c);
    APPENDSYM(&other, b);
    INSERTSYM(&other, a);
    INSERTLIST(&list, &other);
    EXPECT_EQ(gfx::RingOf(&list), (std::vector{a, b, c}));
    EXPECT_EQ(other.first + other.count, 0u);
    REMOVE(b, &list);
    EXPECT_EQ(gfx::RingOf(&list), (std::vector{a, c}));
    EXPECT_TRUE(REINSERT(b));
    EXPECT_TRUE(REVERSELIST(&list));
    EXPECT_EQ(gfx::RingOf(&list), (std::vector{c, b, a}));
    EXPECT_EQ(EACHINREVERSE([](SymbolHandle, intptr_t) { return 0; }, list.first, 0), a);

    // A handle that names no living symbol has no neighbours.
    const SymbolHandle freed = ALLOCSYM(context);
    FREESYM(freed, context);
    for (const SymbolHandle none : {SymbolHandle(0), freed}) {
        EXPECT_EQ(SUCCSYM(none), 0u) << none;
        EXPECT_EQ(PREDSYM(none), 0u) << none;
        EXPECT_EQ(GETSYMBOLTYPE(none), 0) << none;
    }
}

TEST_F(Symbols, ListsCountTheirMembersAndARemovedFirstHandsOnToItsNext) {
    const SymbolHandle a = Keep(ALLOCSYM(context)), b = Keep(ALLOCSYM(context)), c = Keep(ALLOCSYM(context)),
                       d = Keep(ALLOCSYM(context));
    SymbolList list{}, more{};
    APPENDSYM(&list, a);
    APPENDSYM(&list, b);
    APPENDSYM(&more, c);
    APPENDLIST(&list, &more);
    EXPECT_EQ(std::tuple(list.first, +list.count, more.first, +more.count), std::tuple(a, 3, 0u, 0));
    EXPECT_EQ(std::pair(PREDSYM(a), SUCCSYM(c)), std::pair(c, a));

    // The removed first keeps its own links, by which it goes back between them; the count is the caller's.
    EXPECT_EQ(REMOVE(a, &list), a);
    EXPECT_EQ(std::pair(list.first, +list.count), std::pair(b, 2));
    EXPECT_EQ(gfx::RingOf(&list), (std::vector{b, c}));
    EXPECT_EQ(std::pair(SUCCSYM(a), PREDSYM(a)), std::pair(b, c));
    EXPECT_TRUE(REINSERT(a));
    EXPECT_EQ(gfx::RingOf(&list), (std::vector{b, c, a}));
    EXPECT_EQ(+list.count, 2);

    // Nothing changes for a null list or symbol; the only member leaves an empty list.
    EXPECT_EQ(APPENDSYM(nullptr, d), d);
    EXPECT_EQ(APPENDSYM(&list, 0), 0u);
    EXPECT_EQ(INSERTSYM(&list, 0), 0u);
    EXPECT_EQ(std::pair(list.first, +list.count), std::pair(b, 2));
    SymbolList single{};
    INSERTSYM(&single, d);
    EXPECT_EQ(std::pair(single.first, +single.count), std::pair(d, 1));
    EXPECT_EQ(REMOVE(d, &single), d);
    EXPECT_EQ(std::pair(single.first, +single.count), std::pair(0u, 0));
}

TEST_F(Symbols, BoundsFollowTheGeometryAndThePen) {
    const SymbolHandle line = Keep(CREATELINESYM(dc, context, 0, 0, -10, 5));
    EXPECT_EQ(Bounds(line), (RECT{-10, 0, 0, 5}));
    EXPECT_EQ(Widen(FindSlot(line)->dataOffset), (POINT{10, 0}));
    EXPECT_FALSE(SETSYMBOLFILL(FindSlot(line), SYM_FILL_SOLID, kFill));
    EXPECT_EQ(Bounds(Keep(make.Styled(make.Box(SYM_RECTANGLE), 10))), Inflated(Widen(kBox), 6, 6));
    SetMapping(dc, gfx::SavedMapping{MM_ANISOTROPIC, {}, {2, 2}, {}, {1, 1}});
    EXPECT_EQ(Bounds(Keep(make.Bitmap(true))).Size(), (SIZE{94, 78}));
}

TEST_F(Symbols, EveryKindFillsItsBounds) {
    for (const auto& kind : {make.Figures(), make.Pictures()})
        for (const SymbolHandle symbol : Keep(kind)) ExpectWithinBounds(symbol, 1, 3);
}

TEST_F(Symbols, APolybezierOfTooFewPointsForACubicIsStillDrawnWithinItsBounds) {
    // Three points are drawn as one piece, the middle point pulling it; its bounds hold what is drawn, though they may
    // reach well past the peak, which lies half way to the middle point.
    constexpr QorPoint kBent[] = {{18, 70}, {50, 10}, {82, 60}};
    for (const uint8_t type : {SYM_POLYBEZIER, SYM_CLOSED_POLYBEZIER}) {
        SCOPED_TRACE(int(type));
        const SymbolHandle symbol = Keep(make.Styled(make.Through(type, kBent)));
        ASSERT_FALSE(gfx::IsVoid(Bounds(symbol)));
        ExpectWithinBounds(symbol, 1, 30);
    }
}

TEST_F(Symbols, ATurnedGroupIsBoundedByItsMembersPensAsWellAsTheirGeometry) {
    // A box with a pen of 10 reaches 6 past its geometry; turned with its group, the group's bounds still hold its
    // outline, whichever way the group's kind measures its members.
    for (const uint8_t type : {SYM_COMPOSITE, SYM_CLOSED_GROUP, SYM_OPEN_GROUP}) {
        SCOPED_TRACE(int(type));
        const SymbolHandle group = Keep(make.Group(type, {make.Styled(make.Box(SYM_RECTANGLE, {30, 40, 70, 60}), 10),
                                                          make.Box(SYM_ELLIPSE, {80, 30, 90, 70})}));
        Rotate(group, 300);
        ExpectWithinBounds(group, 1, 12);
    }
}

TEST_F(Symbols, TransformsMovePictureAndBoundsTogether) {
    const QorRect target{30, 20, 180, 120};
    const std::function<void(SymbolHandle)> steps[] = {
        [&](SymbolHandle symbol) { STRETCHSYMBOLTOFIT(dc, symbol, &target); },
        [&](SymbolHandle symbol) { FLIPSYM(symbol, 0, 200, true); },
        [&](SymbolHandle symbol) { SCALESYM(dc, symbol, 2, 1); },
        [&](SymbolHandle symbol) { Rotate(symbol, 300); },
        [&](SymbolHandle symbol) { FLIPSYM(symbol, 0, 130, false); },
        [&](SymbolHandle symbol) { SCALESYM(dc, symbol, 2, 3); }};
    for (const auto& kind : {make.Figures(), make.Pictures()}) {
        for (const SymbolHandle symbol : Keep(kind)) {
            for (const auto& step : steps) {
                SCOPED_TRACE(&step - steps);
                step(symbol);
                ExpectWithinBounds(symbol, 3, 12);
            }
        }
    }
}

TEST_F(Symbols, StretchingFitsTheTargetAndUnstretchingKeepsThePlace) {
    const QorRect target{30, 20, 180, 120};
    for (const SymbolHandle symbol : Keep(make.Figures())) {
        SCOPED_TRACE(GETSYMBOLTYPE(symbol));
        STRETCHSYMBOLTOFIT(dc, symbol, &target);
        EXPECT_EQ(Bounds(symbol), Widen(target));
        Drawn(symbol);
        const RECT ink = sheet->InkBounds();
        UNSTRETCHSYM(symbol, dc);
        Drawn(symbol);
        EXPECT_FALSE(gfx::IsStretched(*FindSlot(symbol)));
        EXPECT_LE(Gap(sheet->InkBounds(), ink), 2);
    }
}

TEST_F(Symbols, MappingBakesTheContextsMappingIntoTheGeometry) {
    const QorMapping mapping{MM_ANISOTROPIC, {10, 20}, {4, 2}, {5, 0}, {6, 3}};
    for (const auto& kind : {make.Figures(), make.Pictures()}) {
        for (const SymbolHandle symbol : Keep(kind)) {
            SCOPED_TRACE(GETSYMBOLTYPE(symbol));
            SETMAPPING(dc, &mapping);
            SETBORDERMAPPING(dc, true);
            const Pixels mapped = Drawn(symbol);
            const RECT ink = sheet->InkBounds();
            SymbolList one{};
            APPENDSYM(&one, symbol);
            QorRect inner, outer;
            VOIDRECT(&inner);
            VOIDRECT(&outer);
            EXPECT_TRUE(TRANSFORMLIST(dc, &one, &inner, &outer));
            EXPECT_EQ(Widen(outer), Bounds(symbol));
            SETDEVICEMAPPING(dc, nullptr);
            SETBORDERMAPPING(dc, false);
            EXPECT_LE(Strays(Drawn(symbol), mapped, 2), 40);
            EXPECT_LE(Gap(sheet->InkBounds(), ink), 4); // Line ends keep their size.
            ExpectWithinBounds(symbol, 3, 12);
        }
    }
}

TEST_F(Symbols, MappingALabelScalesItsHeightDownAndItsWidthAcrossButNotBelowTheLeastThatCanBeRead) {
    // A label of height 22, whose width is its font's average character width w, mapped from (0, 0, 10, 10) onto
    // (0, 0, a, b): its height becomes 22 * b / 10, 5 at least, and its width w * a / 10, 4 at least.
    struct Case {
        int across, down, height;
    };
    for (const auto& [across, down, height] : {Case{30, 5, 11}, Case{1, 30, 66}, Case{1, 1, 5}, Case{30, 2, 5}}) {
        SCOPED_TRACE(testing::Message() << across << " x " << down);
        const SymbolHandle label = Keep(make.Label("Label", 22));
        const int width = FindSlot(label)->label.width;
        ASSERT_GT(width, 4);
        const QorRect from{0, 0, 10, 10}, to{0, 0, int16_t(across), int16_t(down)};
        SETTRANSFORMDC(dc, &from, &to);
        EXPECT_TRUE(TRANSFORMSYM(label, dc));
        SETTRANSFORMDC(dc, nullptr, nullptr);
        EXPECT_EQ(int(FindSlot(label)->label.height), height);
        EXPECT_NEAR(FindSlot(label)->label.width, std::max(width * across / 10, 4), 1);
    }
}

TEST_F(Symbols, MappingARoundedRectangleScalesItsCornerByTheLesserOfTheTwoScales) {
    // The gallery's corner is 24; mapped from (0, 0, 10, 10) onto (0, 0, a, b) it becomes 24 * min(a, b) / 10.
    struct Case {
        int across, down, corner;
    };
    for (const auto& [across, down, corner] : {Case{30, 5, 12}, Case{5, 30, 12}, Case{20, 15, 36}}) {
        SCOPED_TRACE(testing::Message() << across << " x " << down);
        const SymbolHandle box = Keep(make.Box(SYM_ROUND_RECT));
        ASSERT_EQ(int(FindSlot(box)->shape.corner), 24);
        const QorRect from{0, 0, 10, 10}, to{0, 0, int16_t(across), int16_t(down)};
        SETTRANSFORMDC(dc, &from, &to);
        EXPECT_TRUE(TRANSFORMSYM(box, dc));
        SETTRANSFORMDC(dc, nullptr, nullptr);
        EXPECT_EQ(int(FindSlot(box)->shape.corner), corner);
    }
}

TEST_F(Symbols, MappingUnderATurnTurnsTheAxesOfTheScaleAndKeepsTheSymbolsAngle) {
    // Each point p of a line is turned by the angle a about the context's rotation point c, taken through the mapping,
    // and turned back by a about the mapped c: with S the mapping's scale, c' + T(-a) S T(a) (p - c). A turn by a is
    // (x, y) -> (x cos a + y sin a, -x sin a + y cos a), anticlockwise on a device whose y grows downward. Where the
    // axes scale alike, or there is no turn, this is the mapping as it stands; otherwise T(-a) S T(a) has
    // (sx cos^2 + sy sin^2, (sx - sy) sin cos; (sx - sy) sin cos, sx sin^2 + sy cos^2).
    struct Case {
        int angle;
        POINT about;
        QorMapping mapping;
        POINT start, end, mappedStart, mappedEnd;
    };
    for (const auto& [angle, about, mapping, start, end, mappedStart, mappedEnd] : {
             // No turn: (0, 0) and (8000, 1000) as the mapping gives them.
             Case{0, {0, 0}, {MM_ANISOTROPIC, {}, {1, 1}, {}, {8, 1}}, {0, 0}, {1000, 1000}, {0, 0}, {8000, 1000}},
             // A quarter turn exchanges the scales: 1 across and 3 down.
             {900, {0, 0}, {MM_ANISOTROPIC, {}, {1, 1}, {}, {3, 1}}, {0, 0}, {100, 50}, {0, 0}, {100, 150}},
             // A tenth of a degree: sin 0.001745, cos 0.9999985; 7 sin cos = 0.01222 takes 12 of each 1000 units of
             // the other axis, (7999.98 + 12.22, 12.22 + 1000.02).
             {1, {0, 0}, {MM_ANISOTROPIC, {}, {1, 1}, {}, {8, 1}}, {0, 0}, {1000, 1000}, {0, 0}, {8012, 1012}},
             // 30 degrees about (40, 10), which maps to c' = (95, -13); for (30, 20), p - c = (-10, 10) turns to
             // (-3.660, 13.660), scales to (-10.981, 27.321) and turns back to (-23.170, 18.170): (71.83, 5.17). For
             // (80, 70), (40, 60) goes to (135.981, 152.321).
             {300,
              {40, 10},
              {MM_ANISOTROPIC, {10, 20}, {1, 1}, {5, 7}, {3, 2}},
              {30, 20},
              {80, 70},
              {72, 5},
              {231, 139}},
         }) {
        SCOPED_TRACE(angle);
        const SymbolHandle line = Keep(CREATELINESYM(dc, context, start.x, start.y, end.x, end.y));
        SETMAPPING(dc, &mapping);
        SETROTATIONPOINT(dc, about.x, about.y, nullptr);
        SETROTATIONANGLE(dc, angle);
        EXPECT_TRUE(TRANSFORMSYM(line, dc));
        SETROTATIONANGLE(dc, 0);
        SETDEVICEMAPPING(dc, nullptr);
        const SymbolSlot& slot = *FindSlot(line);
        const POINT reference = Widen(slot.origin) + Widen(slot.dataOffset);
        EXPECT_EQ(int(slot.angle), 0);
        EXPECT_EQ(std::pair(reference + Widen(slot.line.start), reference + Widen(slot.line.end)),
                  std::pair(mappedStart, mappedEnd));
        EXPECT_EQ(Bounds(line), RectBetween(mappedStart, mappedEnd));
    }
}

TEST_F(Symbols, FlipsKeepLineEndsAtTheirEndsAndReversingMovesThemWithThePoints) {
    const SymbolHandle line = Keep(make.Arrow(CREATELINESYM(dc, context, 0, 0, 10, 0)));
    const uint8_t ends = FindSlot(line)->endStyles;
    const auto points = [&] {
        const SymbolSlot& slot = *FindSlot(line);
        const POINT reference = Widen(slot.origin) + Widen(slot.dataOffset);
        return std::tuple(reference + Widen(slot.line.start), reference + Widen(slot.line.end), int(slot.endStyles));
    };
    EXPECT_TRUE(FLIPSYM(line, 0, 20, true));
    EXPECT_EQ(points(), std::tuple(POINT{20, 0}, POINT{10, 0}, int(ends)));
    EXPECT_TRUE(REVERSESYM(line, 0));
    EXPECT_EQ(points(), std::tuple(POINT{10, 0}, POINT{20, 0}, int(std::rotl(ends, 4))));

    const SymbolHandle bitmap = Keep(make.Bitmap(false));
    const RECT before = Bounds(bitmap);
    const POINT origin = Widen(FindSlot(bitmap)->origin);
    Rotate(bitmap, 900);
    EXPECT_EQ(int(FindSlot(bitmap)->angle), 0);
    EXPECT_EQ(Bounds(bitmap), Moved(before, gfx::RotatePoint(origin, {900, {50, 50}}) - origin));

    SymbolList empty{};
    EXPECT_FALSE(FLIPLIST(&empty, 0, 20, true));
    EXPECT_FALSE(OFFSETLIST(nullptr, 1, 1));
    EXPECT_TRUE(OFFSETLIST(&empty, 1, 1));
    EXPECT_FALSE(ROTATELIST(QorDC(), &empty, nullptr, nullptr));
}

TEST_F(Symbols, TurningWhatHoldsPixelsOnlyMovesItsOriginRoundTheTurn) {
    // A quarter turn about (50, 50) takes an origin (x, y) to (50 + (y - 50), 50 - (x - 50)); the bounds move with it
    // and the angle stays 0.
    struct Case {
        const char* name;
        std::function<SymbolHandle()> make;
    };
    const Case cases[] = {
        {"bitmap", [&] { return make.Bitmap(false); }},
        {"virtual bitmap", [&] { return make.Bitmap(true); }},
        {"metafile", [&] { return make.Metafile(); }},
        {"composite holding a bitmap",
         [&] {
             return make.Group(SYM_COMPOSITE, {make.Bitmap(false), make.Box(SYM_RECTANGLE, {60, 70, 90, 80})});
         }},
    };
    for (const auto& [name, made] : cases) {
        SCOPED_TRACE(name);
        const SymbolHandle symbol = Keep(made());
        const RECT before = Bounds(symbol);
        const POINT origin = Widen(FindSlot(symbol)->origin);
        Rotate(symbol, 900);
        const POINT turned{50 + (origin.y - 50), 50 - (origin.x - 50)};
        EXPECT_EQ(int(FindSlot(symbol)->angle), 0);
        EXPECT_EQ(Widen(FindSlot(symbol)->origin), turned);
        EXPECT_EQ(Bounds(symbol), Moved(before, turned - origin));
    }
}

TEST_F(Symbols, ReversingRunsAnOpenFigureTheOtherWayAndLeavesAClosedOneButForItsEnds) {
    // Every kind exchanges its start and finishing styles, 0x21 becoming 0x12. Open figures take their points in the
    // other order; an arc, whose points are its box's two corners, its start and its end, exchanges the last two and
    // becomes an arc of the other direction.
    struct Case {
        const char* name;
        std::function<SymbolHandle()> make;
        uint8_t type; // after
        bool reversed;
    };
    const Case cases[] = {
        {"polyline", [&] { return make.Through(SYM_POLYLINE, gallery::kZigzag); }, SYM_POLYLINE, true},
        {"curve", [&] { return make.Through(SYM_CURVE, gallery::kZigzag); }, SYM_CURVE, true},
        {"polybezier", [&] { return make.Through(SYM_POLYBEZIER, gallery::kLoop); }, SYM_POLYBEZIER, true},
        {"parabola", [&] { return make.Parabola(SYM_PARABOLA); }, SYM_PARABOLA, true},
        {"line", [&] { return CREATELINESYM(dc, context, 20, 30, 60, 50); }, SYM_LINE, true},
        {"arc", [&] { return make.Arc(SYM_ARC); }, SYM_REVERSE_ARC, true},
        {"reversed arc", [&] { return make.Arc(SYM_REVERSE_ARC); }, SYM_ARC, true},
        {"polygon", [&] { return make.Through(SYM_POLYGON, gallery::kZigzag); }, SYM_POLYGON, false},
        {"closed curve", [&] { return make.Through(SYM_CLOSED_CURVE, gallery::kRing); }, SYM_CLOSED_CURVE, false},
        {"closed parabola", [&] { return make.Parabola(SYM_CLOSED_PARABOLA); }, SYM_CLOSED_PARABOLA, false},
        {"closed polybezier", [&] { return make.Through(SYM_CLOSED_POLYBEZIER, gallery::kLoop); },
         SYM_CLOSED_POLYBEZIER, false},
        {"pie", [&] { return make.Arc(SYM_PIE); }, SYM_PIE, false},
        {"chord", [&] { return make.Arc(SYM_CHORD); }, SYM_CHORD, false},
    };
    for (const auto& [name, made, type, reversed] : cases) {
        SCOPED_TRACE(name);
        const SymbolHandle symbol = Keep(made());
        gallery::Slot(symbol)->endStyles = 0x21;
        std::vector<POINT> expected = gfx::CoordinatesOf(*FindSlot(symbol));
        const bool isArc = gfx::DataOf(*FindSlot(symbol)) == gfx::SlotData::Arc;
        if (reversed && isArc) std::swap(expected[2], expected[3]);
        if (reversed && !isArc) std::ranges::reverse(expected);
        EXPECT_TRUE(REVERSESYM(symbol, 0));
        const SymbolSlot& slot = *FindSlot(symbol);
        EXPECT_EQ(int(slot.type), int(type));
        EXPECT_EQ(int(slot.endStyles), 0x12);
        EXPECT_EQ(gfx::CoordinatesOf(slot), expected);
    }
    // A composite and an open group take their members the other way round, each reversed; a closed group keeps them.
    for (const uint8_t groupType : {SYM_COMPOSITE, SYM_OPEN_GROUP, SYM_CLOSED_GROUP}) {
        SCOPED_TRACE(int(groupType));
        const SymbolHandle first = CREATELINESYM(dc, context, 20, 30, 60, 50), second = make.Arc(SYM_ARC);
        const SymbolHandle group = Keep(make.Group(groupType, {first, second}));
        EXPECT_TRUE(REVERSESYM(group, 0));
        const bool keeps = groupType == SYM_CLOSED_GROUP;
        const std::vector<SymbolHandle> order = keeps ? std::vector{first, second} : std::vector{second, first};
        EXPECT_EQ(gfx::MembersOf(*FindSlot(group)), order);
        EXPECT_EQ(int(FindSlot(second)->type), keeps ? SYM_ARC : SYM_REVERSE_ARC);
    }
}

TEST_F(Symbols, FittingKeepsTheShapeOfWhatOnlyStretchesEvenly) {
    const SymbolHandle ellipse = Keep(make.Box(SYM_ELLIPSE, {0, 0, 100, 50}));
    Rotate(ellipse, 300);
    ASSERT_TRUE(FindSlot(ellipse)->flags & SYM_KEEP_SHAPE);
    const SIZE turned = Bounds(ellipse).Size();
    const QorRect target{0, 0, 200, 200};
    EXPECT_TRUE(STRETCHSYMBOLTOFIT(dc, ellipse, &target));
    // Baking the stretch of a turned ellipse measures it again, to within a pixel.
    EXPECT_NEAR(Bounds(ellipse).Width(), 200, 1);
    const int height = 200 * turned.cy / turned.cx;
    EXPECT_NEAR(Bounds(ellipse).Height(), height, 1);

    const QorRect nothing{5, 5, 5, 0}, to{0, 0, 50, 50};
    QorMapping mapping{};
    EXPECT_EQ(SETTRANSFORMDC(dc, &nothing, &to), dc);
    GETMAPPING(dc, &mapping);
    EXPECT_EQ(std::tuple(mapping.mode, mapping.windowExt.cx, mapping.windowExt.cy), std::tuple(MM_ANISOTROPIC, 1, 1));
    EXPECT_EQ(SETTRANSFORMDC(QorDC(), &nothing, &to), QorDC());
    SETTRANSFORMDC(dc, nullptr, &to);
    GETMAPPING(dc, &mapping);
    EXPECT_EQ(mapping.mode, MM_TEXT);
}

TEST_F(Symbols, FlippingMirrorsThePictureAndReversingLeavesIt) {
    for (const auto& kind : {make.Figures(), std::vector{make.Bitmap(false), make.Bitmap(true)}}) {
        for (const SymbolHandle symbol : Keep(kind)) {
            SCOPED_TRACE(GETSYMBOLTYPE(symbol));
            SETSYMBOLFILL(FindSlot(symbol), SYM_FILL_SOLID, kFill);
            Rotate(symbol, 200);
            Pixels before = Drawn(symbol);
            REVERSESYM(symbol, 0);
            EXPECT_LE(Strays(Drawn(symbol), before), 2);
            for (auto row = before.begin(); row != before.end(); row += 200) std::reverse(row, row + 200);
            FLIPSYM(symbol, 0, 199, true);
            EXPECT_LE(Strays(Drawn(symbol), before, 2), 2);
        }
    }
}

TEST_F(Symbols, ScalingTakesPensAlongScalesACompositeOnceAndTellsOfLabels) {
    const SymbolHandle pair = Keep(make.Group(
        SYM_COMPOSITE, {make.Box(SYM_RECTANGLE, {10, 10, 20, 20}), make.Box(SYM_ELLIPSE, {30, 20, 50, 40})}));
    SCALESYM(dc, pair, 1, 3);
    Drawn(pair);
    EXPECT_EQ(sheet->InkBounds(), (RECT{30, 30, 150, 120}));
    EXPECT_EQ(COUNTSYMBOLCOMPONENTS(pair), 3);

    const SymbolHandle line = Keep(make.Arrow(CREATELINESYM(dc, context, 10, 10, 30, 10))),
                       label = Keep(make.Label("Label", 20));
    const SIZE text = gfx::GeometryBox(*FindSlot(label)).Size();
    SymbolList both{};
    APPENDSYM(&both, line);
    EXPECT_FALSE(SCALELIST(dc, &both, 1, 2, nullptr, nullptr));
    EXPECT_EQ(std::tuple(int(FindSlot(line)->penWidth), int(FindSlot(line)->endSize)), std::tuple(4, 8));
    EXPECT_EQ(gfx::GeometryBox(*FindSlot(line)), (RECT{20, 20, 60, 20}));
    APPENDSYM(&both, label);
    EXPECT_TRUE(SCALELIST(dc, &both, 2, 1, nullptr, nullptr));
    const int halfWidth = text.cx / 2;
    EXPECT_NEAR(gfx::GeometryBox(*FindSlot(label)).Width(), halfWidth, 1);

    std::array<int16_t, 4> values{10, -10, 30000, -30000};
    SCALEVALUES(0, 2, values.data(), 4);
    SCALEVALUES(3, 2, values.data(), 2);
    SCALEVALUES(1, 2, &values[2], 2);
    EXPECT_EQ(values, (std::array<int16_t, 4>{7, -6, 32767, -32768}));
}

TEST_F(Symbols, ScalingTakesEachOfAPensWidthHeightAndEndSizeByItsOwnRoundingAndTheEndSizeStopsAtAByte) {
    // A line with a pen 3 wide and 7 high and ends of size 200; each becomes (v * n + d / 2) / d, the end size at most
    // 255.
    struct Case {
        int d, n, width, height, endSize;
    };
    for (const auto& [d, n, width, height, endSize] : {Case{2, 3, 5, 11, 255}, Case{3, 2, 2, 5, 133}}) {
        SCOPED_TRACE(testing::Message() << n << " / " << d);
        const SymbolHandle line = Keep(make.Styled(CREATELINESYM(dc, context, 20, 30, 60, 50)));
        SETSYMBOLPEN(dc, gallery::Slot(line), PS_SOLID, 3, 7, 0);
        SETSYMBOLENDSTYLES(dc, gallery::Slot(line), QOR_END_SOLID_ARROW, 200);
        SCALESYM(dc, line, d, n);
        const SymbolSlot& slot = *FindSlot(line);
        EXPECT_EQ(std::tuple(int(slot.penWidth), int(slot.penHeight), int(slot.endSize)),
                  std::tuple(width, height, endSize));
    }
}

TEST_F(Symbols, FillsAndContentStayInsideTheirShapeOnEveryDevice) {
    DeviceProfile mixing{.escapes = {EXT_DEVICE_CAPS}, .extendedCaps = {{1, 0x80}}};
    const ScopedValue xorGradients(gfx::gSettings.allowXorGradients, true);
    for (const DeviceProfile& device : {DeviceProfile{{}}, DeviceProfile(), PathPrinter(), mixing}) {
        UseSheet(200, 200, device);
        const Pixels shape = Drawn(Keep(make.Styled(make.Box(SYM_ELLIPSE))));
        for (const SymbolHandle symbol :
             Keep({make.Styled(make.Box(SYM_ELLIPSE), 0, SYM_FILL_PATTERN + 20),
                   make.Styled(make.Box(SYM_ELLIPSE), 0, SYM_FILL_SOLID + 1),
                   make.Styled(make.Box(SYM_ELLIPSE), 0, SYM_FILL_SOLID + 2),
                   make.Clipped(SYM_CLIPPED_GROUP, make.Bitmap(false, -4, -4)),
                   make.Clipped(SYM_CLIPPED_GROUP, make.Bitmap(true, -4, -4)),
                   make.Clipped(SYM_TILED_GROUP, make.Styled(make.Box(SYM_RECTANGLE, {3, 3, 13, 13})))})) {
            Pixels covered = Drawn(symbol);
            EXPECT_GT(std::ranges::count_if(covered, [](COLORREF c) { return c != kWhite && c != kInk; }), 900);
            for (std::size_t at = 0; at < covered.size(); ++at)
                if (shape[at] != kWhite || covered[at] != kWhite) covered[at] = shape[at] != kWhite ? shape[at] : kInk;
            EXPECT_EQ(Strays(covered, shape), 0) << "type " << GETSYMBOLTYPE(symbol);
        }
    }
}

TEST_F(Symbols, PatternsAndTilesLieWhereTheyShould) {
    Drawn(Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_PATTERN + 10)));
    EXPECT_EQ(sheet->At(41, 50), kFill);
    EXPECT_EQ(sheet->At(42, 50), kWhite);
    Drawn(Keep(make.Clipped(SYM_TILED_GROUP, make.Styled(make.Box(SYM_RECTANGLE, {3, 3, 13, 13})))));
    EXPECT_EQ(sheet->At(kBox.left + 23, 54), kInk);
    EXPECT_EQ(sheet->At(kBox.left + 1, 52), kFill);
}

int gFillColorsAsked = 0;

TEST_F(Symbols, AGradientFilledOverItsClipBoxStaysInsideItsRectangle) {
    // Gradient 1 is linear at 30 degrees, which no box holds, 2 radial and 3 linear at 90 degrees: the last two fill
    // the rectangle's box, rings and bands that reach beyond it cut off at it; the first is filled another way.
    const ScopedValue clipBoxGradients(gfx::gSettings.allowClipBoxGradients, true);
    for (const DeviceProfile& device : {DeviceProfile{{}}, DeviceProfile()}) {
        UseSheet(200, 200, device);
        SETGRADIENTHOOK(dc, [](QorDC dc, unsigned number, GradientParams* gradient) {
            if (number != 3) return gallery::Gradients(dc, number, gradient);
            *gradient = GradientParams{0, 100, 100, 900};
            return QorBool(true);
        });
        const Pixels shape = Drawn(Keep(make.Styled(make.Box(SYM_RECTANGLE))));
        for (const int gradient : {1, 2, 3}) {
            SCOPED_TRACE(gradient);
            Pixels covered = Drawn(Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_SOLID + gradient)));
            EXPECT_GT(std::ranges::count_if(covered, [](COLORREF c) { return c != kWhite && c != kInk; }), 900);
            for (std::size_t at = 0; at < covered.size(); ++at)
                if (shape[at] != kWhite || covered[at] != kWhite) covered[at] = shape[at] != kWhite ? shape[at] : kInk;
            EXPECT_EQ(Strays(covered, shape), 0);
        }
    }
}

TEST_F(Symbols, AClippedGroupWithAGradientIsNotFilledAsAWholeFirst) {
    // The colour hook is asked for the fill colour once: for the whole fill before the runs without a gradient, for the
    // gradient's end colour with one, which fills inside each run instead.
    __SETCOLORHOOK(dc, [](QorColor color) {
        gFillColorsAsked += color == kFill;
        return color;
    });
    for (const uint8_t fill : {uint8_t(SYM_FILL_SOLID), uint8_t(SYM_FILL_SOLID + 5)}) {
        const SymbolHandle group = Keep(make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE, {40, 40, 60, 60})));
        SETSYMBOLFILL(gallery::Slot(group), fill, kFill);
        gFillColorsAsked = 0;
        Drawn(group);
        EXPECT_EQ(gFillColorsAsked, 1) << int(fill);
    }
    __SETCOLORHOOK(dc, nullptr);
}

TEST_F(Symbols, TheColourHookInEffectIsTheLastSetOfEitherKindAndGivesBackWhatItReplaced) {
    // A hook of one colour argument is handed back as a two-argument one, which sets it again.
    const QorColorHook full = [](QorDC, QorColor color) { return color; };
    const QorPlainColorHook plain = [](QorColor color) { return color ^ 0xFFFFFF; };
    const auto same = [](QorColorHook hook, auto expected) {
        return reinterpret_cast<void (*)()>(hook) == reinterpret_cast<void (*)()>(expected);
    };
    EXPECT_EQ(GETCOLORHOOK(dc), nullptr);
    EXPECT_EQ(SETCOLORHOOK(dc, full), nullptr);
    EXPECT_TRUE(same(GETCOLORHOOK(dc), full));
    EXPECT_TRUE(same(__SETCOLORHOOK(dc, plain), full));
    const QorColorHook handedBack = GETCOLORHOOK(dc);
    EXPECT_TRUE(same(handedBack, plain));
    EXPECT_TRUE(same(SETCOLORHOOK(dc, full), plain));
    EXPECT_TRUE(same(SETCOLORHOOK(dc, handedBack), full));
    EXPECT_TRUE(same(GETCOLORHOOK(dc), plain));
    __SETCOLORHOOK(dc, nullptr);
    EXPECT_EQ(GETCOLORHOOK(dc), nullptr);
}

TEST_F(Symbols, HooksAndModesHaveTheirSay) {
    const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 20));
    __SETCOLORHOOK(dc, [](QorColor color) { return color == kFill ? kBlack : color; });
    Drawn(box);
    EXPECT_EQ(sheet->At(50, 50), kBlack);
    EXPECT_EQ(sheet->At(kBox.left + 5, 50), kInk);
    DRAWREVERSE(box, dc);
    EXPECT_EQ(sheet->At(kBox.left + 5, 50), kBlack);
    // A hairline is drawn with its fill at once either way, so that every side of its outline shows.
    const SymbolHandle hairline = Keep(make.Styled(make.Box(SYM_RECTANGLE)));
    using Draw = QorBool (*)(SymbolHandle, QorDC);
    for (const Draw draw : {Draw(DRAWSYM), Draw(DRAWREVERSE)}) {
        sheet->Clear();
        draw(hairline, dc);
        for (const auto& [x, y] : {std::pair{kBox.left, 50}, {50, kBox.top}, {kBox.right, 50}, {50, kBox.bottom}})
            EXPECT_EQ(sheet->At(x, y), kInk) << x << ", " << y;
    }

    const QorRect elsewhere{150, 150, 199, 199};
    SETDRAWAREA(dc, &elsewhere);
    Drawn(box);
    EXPECT_TRUE(gfx::IsVoid(sheet->InkBounds()));
    SETDRAWHOOK(dc, nullptr);
    OUTLINESYM(box, dc);
    EXPECT_EQ(sheet->InkBounds(), Widen(kBox));
    SETDCABORTPROC(dc, [](QorDC, int) { return 0; });
    SymbolList list{};
    EXPECT_EQ(EACHINORDER(DRAWSYM, APPENDSYM(&list, box), dc.value), box);
}

TEST_F(Symbols, ASymbolIsOutsideTheDrawAreaOnlyWhenAUnitOrMoreLiesBetweenThemOnSomeSide) {
    const QorRect given{40, 50, 80, 70};
    const SymbolHandle box = Keep(CREATERECTSYM(dc, context, SYM_RECTANGLE, &given, 0));
    ASSERT_EQ(Bounds(box), (RECT{40, 50, 80, 70}));
    EXPECT_FALSE(OUTSIDEDRAWAREA(box, dc));
    struct Case {
        QorRect area;
        bool outside;
        std::optional<POINT> position = std::nullopt; // in relative mode
        int angle = 0;                                // about (60, 60)
    };
    // In relative mode at (50, 0) the box lies from 90 to 130 across. Turned a quarter about its centre (60, 60), it
    // lies from (50, 40) to (70, 80).
    const Case cases[] = {
        {{80, 0, 199, 199}, false},
        {{81, 0, 199, 199}, true},
        {{0, 0, 40, 199}, false},
        {{0, 0, 39, 199}, true},
        {{0, 70, 199, 199}, false},
        {{0, 71, 199, 199}, true},
        {{0, 0, 199, 50}, false},
        {{0, 0, 199, 49}, true},
        {{50, 55, 60, 60}, false},
        {{81, 0, 199, 199}, false, POINT{50, 0}},
        {{131, 0, 199, 199}, true, POINT{50, 0}},
        {{0, 0, 89, 199}, true, POINT{50, 0}},
        {{71, 0, 199, 199}, false},
        {{71, 0, 199, 199}, true, std::nullopt, 900},
        {{0, 0, 199, 45}, true},
        {{0, 0, 199, 45}, false, std::nullopt, 900},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.area.left << ", " << test.area.top << ", " << test.area.right << ", "
                                        << test.area.bottom << (test.position ? " relative" : "") << " " << test.angle);
        EXPECT_TRUE(SETDRAWAREA(dc, &test.area));
        if (test.position) {
            SetRelAbs(dc, RELATIVE);
            MoveTo(dc, *test.position);
        }
        SETROTATIONPOINT(dc, 60, 60, nullptr);
        SETROTATIONANGLE(dc, test.angle);
        EXPECT_EQ(OUTSIDEDRAWAREA(box, dc) != 0, test.outside);
        SETROTATIONANGLE(dc, 0);
        SetRelAbs(dc, ABSOLUTE);
        MoveTo(dc, {0, 0});
    }
    EXPECT_TRUE(SETDRAWAREA(dc, nullptr));
    EXPECT_FALSE(OUTSIDEDRAWAREA(box, dc));
}

TEST_F(Symbols, TheTextDisplayModeKeepsItsThreeBitsAndTheFormatContextFallsBackOnItsOwn) {
    EXPECT_EQ(GETTEXTDISPLAYMODE(dc), unsigned(QOR_TEXT_SHOWN));
    EXPECT_EQ(SETTEXTDISPLAYMODE(dc, QOR_TEXT_AS_BOXES), unsigned(QOR_TEXT_SHOWN));
    EXPECT_EQ(SETTEXTDISPLAYMODE(dc, 0xFF), unsigned(QOR_TEXT_AS_BOXES));
    EXPECT_EQ(GETTEXTDISPLAYMODE(dc), 0x0Eu);
    EXPECT_EQ(SETTEXTDISPLAYMODE(dc, QOR_TEXT_CLIENT_FONTS | 1), 0x0Eu);
    EXPECT_EQ(GETTEXTDISPLAYMODE(dc), unsigned(QOR_TEXT_CLIENT_FONTS));
    EXPECT_EQ(GETTEXTDISPLAYMODE(HDC()), 0u);

    const HDC other = CREATEIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GETFORMATDC(dc), dc);
    EXPECT_EQ(SETFORMATDC(dc, other), dc);
    EXPECT_EQ(GETFORMATDC(dc), other);
    EXPECT_EQ(SETFORMATDC(dc, HDC()), other);
    EXPECT_EQ(GETFORMATDC(dc), dc);
    EXPECT_EQ(GETFORMATDC(HDC()), HDC());
    DELETEDC(other);
}

TEST_F(Symbols, ComponentsCountEveryMemberDownTheTreeButNotAClippedGroupsContent) {
    const auto line = [&](int y) { return CREATELINESYM(dc, context, 0, y, 40, y); };
    const SymbolHandle nested =
        Keep(make.Group(SYM_COMPOSITE, {make.Group(SYM_COMPOSITE, {line(0), line(5)}), line(9)}));
    EXPECT_EQ(COUNTSYMBOLCOMPONENTS(nested), 5);
    EXPECT_EQ(COUNTSYMBOLCOMPONENTS(Keep(make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE)))), 2);
    SymbolList list{};
    APPENDSYM(&list, Keep(line(20)));
    EXPECT_EQ(COUNTLISTCOMPONENTS(&list), 1);
    EXPECT_EQ(COUNTLISTCOMPONENTS(nullptr), 0);
}

TEST_F(Symbols, TextLiesWithinItsBoundsAndIsABoxWhenTiny) {
    const QorRect target{30, 60, 180, 150};
    for (const SymbolHandle symbol : Keep(make.Texts())) {
        ExpectWithinBounds(symbol, 1, 12);
        STRETCHSYMBOLTOFIT(dc, symbol, &target);
        if (Bounds(symbol).bottom < 200) ExpectWithinBounds(symbol, 4, 50);
    }
    const COLORREF grey = GetObject(GetStockObject(GRAY_BRUSH))->lbColor;
    Drawn(Keep(make.Label("Tiny text", 3)));
    EXPECT_EQ(sheet->Count(grey) + sheet->Count(kWhite), 200 * 200);
    EXPECT_GT(sheet->Count(grey), 10);
}

TEST_F(Symbols, ALabelIsAGreyBoxWhenItsHeightIsNoMoreThanAThirtySecondOfAnInchDown) {
    // At 96 pixels an inch the limit is 3 pixels. A mapping of (0, 0, 100, 100) onto (0, 0, 100, 25) keeps widths and
    // makes heights a quarter: 8 units down are 2 pixels, 16 are 4.
    const COLORREF grey = GetObject(GetStockObject(GRAY_BRUSH))->lbColor;
    struct Case {
        int height;
        bool squeezed, greyed;
    };
    for (const auto& [height, squeezed, greyed] :
         {Case{3, false, true}, Case{4, false, false}, Case{8, true, true}, Case{16, true, false}}) {
        SCOPED_TRACE(testing::Message() << height << (squeezed ? " squeezed" : ""));
        const QorRect from{0, 0, 100, 100}, to{0, 0, 100, 25};
        const SymbolHandle label = Keep(CREATELABELSYM(dc, context, 20, 40, "Label", 5, 0, height, 0, 0, 0));
        make.Styled(label);
        squeezed ? SETTRANSFORMDC(dc, &from, &to) : SETTRANSFORMDC(dc, nullptr, nullptr);
        Drawn(label);
        EXPECT_EQ(sheet->Count(grey) > 0, greyed);
        EXPECT_EQ(sheet->Count(kWhite) + (greyed ? sheet->Count(grey) : 0) == 200 * 200, greyed);
    }
    SETTRANSFORMDC(dc, nullptr, nullptr);
}

TEST_F(Symbols, FontUsageMarksEachFontOnceAndLooksIntoComposites) {
    const auto label = [&](int font) { return CREATELABELSYM(dc, context, 0, 0, "Ab", 2, font, 20, 0, 0, 0); };
    SymbolList list{};
    APPENDSYM(&list, Keep(label(3)));
    APPENDSYM(&list, Keep(make.Group(SYM_COMPOSITE, {label(7), label(3), make.Box(SYM_ELLIPSE)})));
    std::array<uint8_t, 256> used{};
    EXPECT_EQ(GETFONTUSAGE(&list, used.data()), 2);
    EXPECT_EQ(std::tuple(used[3], used[7], std::accumulate(used.begin(), used.end(), 0)), std::tuple(1, 1, 2));
    EXPECT_EQ(GETFONTUSAGE(&list, used.data()), 0);
    EXPECT_EQ(GETFONTUSAGE(nullptr, used.data()), 0);
    EXPECT_EQ(GETFONTUSAGE(&list, nullptr), 0);
}

TEST_F(Symbols, ALabelIsDrawnAgainstItsPositionByEachOfItsAlignments) {
    // "Label" at (100, 100): its ink begins there, is centred on it or ends there across; down, it hangs from it, is
    // placed half its box (some 22 units) higher, which puts the letters across it, or ends above it by no more than
    // the descent, since the letters have no descenders.
    struct Case {
        BYTE alignment;
        bool (*across)(const RECT& ink);
        bool (*down)(const RECT& ink);
    };
    const auto left = [](const RECT& ink) { return ink.left >= 100 && ink.left <= 104; };
    const auto centre = [](const RECT& ink) { return std::abs(ink.left + ink.right - 200) <= 3; };
    const auto right = [](const RECT& ink) { return ink.right <= 100 && ink.right >= 96; };
    const auto top = [](const RECT& ink) { return ink.top >= 100 && ink.top <= 108; };
    const auto middle = [](const RECT& ink) {
        return ink.top >= 89 && ink.top < 100 && ink.bottom > 100 && ink.bottom <= 111;
    };
    const auto bottom = [](const RECT& ink) { return ink.bottom <= 97 && ink.bottom >= 90; };
    const Case cases[] = {
        {0, left, top},
        {SYM_ALIGN_CENTRE, centre, top},
        {SYM_ALIGN_RIGHT, right, top},
        {SYM_ALIGN_MIDDLE, left, middle},
        {SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE, centre, middle},
        {SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM, right, bottom},
        {SYM_ALIGN_BOTTOM, left, bottom},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(int(test.alignment));
        Drawn(Keep(make.Styled(CREATELABELSYM(dc, context, 100, 100, "Label", 5, 0, 22, 0, 0, test.alignment))));
        const RECT ink = sheet->InkBounds();
        EXPECT_TRUE(test.across(ink)) << ink.left << " to " << ink.right;
        EXPECT_TRUE(test.down(ink)) << ink.top << " to " << ink.bottom;
    }
}

TEST_F(Symbols, ALabelIsDrawnAtItsTextPositionOnATurnedContextAsOnAnUprightOne) {
    // A label made at (20, 30) counts its text position from there; one read from a drawing may hold any. Moved by
    // (dx, dy), its ink moves as much; on a context turned by a tenth of a degree about (0, 0), which places text by
    // another route, the ink lies within a pixel or two of where it lies upright.
    const SymbolHandle label = Keep(make.Styled(CREATELABELSYM(dc, context, 20, 30, "Label", 5, 0, 22, 0, 0, 0)));
    Drawn(label);
    const RECT atOrigin = sheet->InkBounds();
    for (const POINT by : {POINT{0, 60}, POINT{70, 0}, POINT{50, 90}}) {
        SCOPED_TRACE(testing::Message() << by.x << ", " << by.y);
        gallery::Slot(label)->label.position = {int16_t(by.x), int16_t(by.y)};
        for (const int angle : {0, 1}) {
            SETROTATIONPOINT(dc, 0, 0, nullptr);
            SETROTATIONANGLE(dc, angle);
            Drawn(label);
            SETROTATIONANGLE(dc, 0);
            EXPECT_LE(Gap(sheet->InkBounds(), Moved(atOrigin, by)), 2) << angle;
        }
    }
}

TEST_F(Symbols, ANewAlignmentKeepsALabelsCornerAndItsInkWhereTheyWere) {
    const SymbolHandle label = Keep(make.Styled(CREATELABELSYM(dc, context, 100, 100, "Label", 5, 0, 22, 0, 0, 0)));
    const RECT before = Bounds(label);
    const Pixels drawn = Drawn(label);
    for (const BYTE alignment : {BYTE(SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM), BYTE(SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE)}) {
        SCOPED_TRACE(int(alignment));
        EXPECT_TRUE(SETSYMBOLALIGNMENT(dc, label, alignment));
        EXPECT_EQ(FindSlot(label)->label.alignment, alignment);
        EXPECT_EQ(Bounds(label), before);
        EXPECT_LE(Strays(Drawn(label), drawn), 2);
        EXPECT_FALSE(SETSYMBOLALIGNMENT(dc, label, alignment));
        EXPECT_EQ(Bounds(label), before);
    }
    EXPECT_FALSE(SETSYMBOLALIGNMENT(dc, Keep(make.Box(SYM_RECTANGLE)), SYM_ALIGN_RIGHT));
}

TEST_F(Symbols, APenTakesItsStyleFromTheLowBitsAndItsCapAndJoinFromTheHighByte) {
    const SymbolHandle box = Keep(make.Box(SYM_RECTANGLE));
    EXPECT_TRUE(SETSYMBOLPEN(dc, FindSlot(box), 0x2100 | PS_DOT, 5, 7, 450));
    const SymbolSlot& slot = *FindSlot(box);
    EXPECT_EQ(std::tuple(slot.flags & SYM_PEN_STYLE, +slot.capAndJoin), std::tuple(PS_DOT, 0x21));
    EXPECT_EQ(std::tuple(+slot.penWidth, +slot.penHeight, +slot.penAngle), std::tuple(5, 7, 450));
    const SymbolHandle label = Keep(make.Label("Label", 22));
    const BYTE style = FindSlot(label)->flags;
    EXPECT_FALSE(SETSYMBOLPEN(dc, FindSlot(label), PS_DOT, 5, 7, 450));
    EXPECT_EQ(FindSlot(label)->flags, style);
}

TEST_F(Symbols, FillAndBackgroundKeepTheirColoursRedGreenAndBlueOnly) {
    const SymbolHandle box = Keep(make.Box(SYM_RECTANGLE));
    SymbolSlot& slot = *FindSlot(box);
    EXPECT_TRUE(SETSYMBOLFILL(&slot, SYM_FILL_PATTERN + 3, 0x02123456));
    EXPECT_EQ(std::pair(+slot.fill.index, COLORREF(slot.fill.color)), std::pair(SYM_FILL_PATTERN + 3, 0x00123456u));
    EXPECT_TRUE(SETSYMBOLBACKGROUND(&slot, true, 0x01654321));
    EXPECT_EQ(std::pair(slot.flags & SYM_OPAQUE, COLORREF(slot.backColor)), std::pair(+SYM_OPAQUE, 0x00654321u));
    EXPECT_TRUE(SETSYMBOLBACKGROUND(&slot, false, kWhite));
    EXPECT_EQ(std::pair(slot.flags & SYM_OPAQUE, COLORREF(slot.backColor)), std::pair(0, kWhite));
    const SymbolHandle composite = Keep(make.Group(SYM_COMPOSITE, {make.Box(SYM_ELLIPSE)}));
    const SymbolSlot before = *FindSlot(composite);
    EXPECT_FALSE(SETSYMBOLBACKGROUND(FindSlot(composite), true, kFill));
    EXPECT_EQ(std::pair(+FindSlot(composite)->flags, COLORREF(FindSlot(composite)->backColor)),
              std::pair(+before.flags, COLORREF(before.backColor)));
}

TEST_F(Symbols, AnEmptyOrInvertedSideOfABoxIsOneUnitLongAndTheOtherSideKeepsItsLength) {
    // The box starts at the rectangle's left and top whichever way round it is given.
    struct Case {
        QorRect given;
        RECT bounds;
    };
    const Case cases[] = {
        {{10, 20, 40, 50}, {10, 20, 40, 50}},
        {{10, 20, 5, 50}, {10, 20, 11, 50}},
        {{10, 20, 40, 10}, {10, 20, 40, 21}},
        {{10, 20, 10, 20}, {10, 20, 11, 21}},
    };
    for (const Case& test : cases)
        for (const BYTE type : {BYTE(SYM_ELLIPSE), BYTE(SYM_RECTANGLE), BYTE(SYM_ROUND_RECT)}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << int(type) << ", " << test.given.right << " by " << test.given.bottom);
            const SymbolHandle box = Keep(CREATERECTSYM(dc, context, type, &test.given, 4));
            EXPECT_EQ(Bounds(box), test.bounds);
            EXPECT_EQ(gfx::GeometryBox(*FindSlot(box)), test.bounds);
        }
}

TEST_F(Symbols, EachConstructorMakesNothingOfANullArgumentOrContextOrOfTooFewPoints) {
    // Each is 0, and takes no slot or block: the fixture counts what is left.
    const QorPoint two[] = {{10, 20}, {30, 40}};
    SymbolList none{};
    const std::pair<const char*, std::function<SymbolHandle()>> cases[] = {
        {"line, no context", [&] { return CREATELINESYM(dc, 0, 10, 20, 30, 40); }},
        {"box, no rectangle", [&] { return CREATERECTSYM(dc, context, SYM_RECTANGLE, nullptr, 4); }},
        {"box, no context", [&] { return CREATERECTSYM(dc, 0, SYM_RECTANGLE, &kBox, 4); }},
        {"arc, no box", [&] { return CREATEARCSYM(dc, context, SYM_ARC, nullptr, 90, 50, 40, 90); }},
        {"arc, no context", [&] { return CREATEARCSYM(dc, 0, SYM_ARC, &kBox, 90, 50, 40, 90); }},
        {"parabola, no context", [&] { return CREATEPARABOLASYM(dc, 0, SYM_PARABOLA, 18, 72, 44, 24, 82, 66); }},
        {"polygon, no points", [&] { return CREATEPOLYGONSYM(dc, context, SYM_POLYGON, nullptr, 3); }},
        {"polygon, one point", [&] { return CREATEPOLYGONSYM(dc, context, SYM_POLYGON, two, 1); }},
        {"polygon, no context", [&] { return CREATEPOLYGONSYM(dc, 0, SYM_POLYGON, gallery::kZigzag, 4); }},
        {"two points, no context", [&] { return CREATEPOLYGONSYM(dc, 0, SYM_POLYGON, two, 2); }},
        {"label, no text", [&] { return CREATELABELSYM(dc, context, 50, 38, nullptr, 4, 0, 20, 0, 0, 0); }},
        {"label, no context", [&] { return CREATELABELSYM(dc, 0, 50, 38, "Hill", 4, 0, 20, 0, 0, 0); }},
        {"composite, no members", [&] { return CREATECOMPOSITESYM(dc, context, SYM_COMPOSITE, 0, nullptr); }},
        {"composite, no context", [&] { return CREATECOMPOSITESYM(dc, 0, SYM_COMPOSITE, 0, &none); }},
        {"bitmap, none", [&] { return CREATEBITMAPSYM(dc, context, 10, 20, QorBitmap(), true, false); }},
        {"virtual bitmap, none", [&] { return CREATEVBMSYMFROMVBM(dc, context, 10, 20, 0); }},
        {"bitmap made virtual, none", [&] { return CREATEVBMSYM(dc, context, 10, 20, QorBitmap(), 0); }},
        {"metafile, no rectangle", [&] { return CREATEMETAFILESYM(dc, context, nullptr, QorMetafile()); }},
        {"metafile, none", [&] { return CREATEMETAFILESYM(dc, context, &kBox, QorMetafile()); }},
        {"text", [] { return CREATETEXTSYM(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12); }}};
    for (const auto& [name, create] : cases) EXPECT_EQ(create(), 0u) << name;
}

TEST_F(Symbols, ALabelMeasuresItsCharactersInTheUnitsOfItsContext) {
    const QorMapping twiceAsWide{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2, 1}};
    SETMAPPING(dc, &twiceAsWide);
    const SymbolHandle label = Keep(CREATELABELSYM(dc, context, 10, 10, "Wide", 4, 0, 40, 0, 0, 0));
    const HFONT font = CREATEINDEXFONT(dc, 0, -40, 0, 0, 0, 0, 0), previous = SELECTFONT(dc, font);
    QorTextMetric metrics{};
    GETTEXTMETRICS(dc, &metrics);
    DELETEFONT(SELECTFONT(dc, previous));
    const int width = FindSlot(label)->label.width;
    EXPECT_EQ(width, metrics.tmAveCharWidth);
}

TEST_F(Symbols, ADimensionLineShowsUprightTextBetweenItsHalves) {
    const Pixels rightward = Drawn(Keep(make.Dimension(20, 50, 131, 50)));
    EXPECT_EQ(sheet->At(50, 50), kInk);
    EXPECT_EQ(sheet->At(100, 50), kInk);
    EXPECT_EQ(Strays(Drawn(Keep(make.Dimension(131, 50, 20, 50))), rightward), 0);
    // Text along a line upward, at 900, reads upward; along one downward, at 2700, it is turned to read upward too.
    const Pixels upward = Drawn(Keep(make.Dimension(50, 131, 50, 20)));
    EXPECT_EQ(Strays(Drawn(Keep(make.Dimension(50, 20, 50, 131))), upward), 0);
    EXPECT_GT(Strays(upward, rightward), 10);
    SETDIMENSIONHOOK(dc,
                     [](QorDC, int, int, int, int, char* text, uint8_t, int) { return qor::CopyOut("   ", text, 4); });
    const Pixels blank = Drawn(Keep(make.Dimension(20, 50, 131, 50)));
    EXPECT_EQ(sheet->At(75, 50), kWhite);
    EXPECT_GT(Strays(blank, rightward), 10);
    Drawn(Keep(make.Dimension(70, 50, 74, 50)));
    EXPECT_EQ(sheet->At(72, 50), kInk);
}

TEST_F(Symbols, ADimensionLineThatIsOnlyMeasuredCoversItsTextsBoxAcrossTheLine) {
    // Its text is 7 * 2 + 0 = 14 high, centred on the line: half of it, 7, on each side. Only measured, the text is its
    // box, and the box alone reaches off the line: across it, from 7 before the line to 7 after it, both corners in.
    struct Case {
        POINT start, end;
        int near, far; // across the line
        bool level;
    };
    for (const auto& [start, end, near, far, level] :
         {Case{{20, 50}, {131, 50}, 43, 57, true}, Case{{70, 140}, {70, 20}, 63, 77, false}}) {
        SCOPED_TRACE(level);
        const SymbolHandle line = Keep(make.Dimension(start.x, start.y, end.x, end.y));
        const unsigned mode = GETIMAGEMODE(dc);
        SETIMAGEMODE(dc, mode & ~QOR_IMAGE_RENDER);
        Drawn(line);
        SETIMAGEMODE(dc, mode);
        QorImageStats stats{};
        GETIMAGESTATS(dc, &stats);
        const RECT bounds = Widen(stats.bounds);
        EXPECT_EQ(level ? std::pair(bounds.top, bounds.bottom) : std::pair(bounds.left, bounds.right),
                  std::pair(near, far));
    }
}

TEST_F(Symbols, ADimensionLineHasItsStartStyleAtItsStartAndItsFinishingStyleAtItsEndAlone) {
    // From (20, 50) to (131, 50) with end size 7 and a hairline: a solid arrow of 7 * 3 / 2 = 10 is the triangle from
    // its tip at the line's end to a base 10 back and (10 - 1) / 2 = 4 to each side: at the start (20, 50), (30, 46)
    // and (30, 54), which take in (28, 47) and (28, 53); at the end (131, 50), (121, 46) and (121, 54), which take in
    // (122, 47) and (122, 53). The text is blank, so that between the two arrows nothing but the halves themselves is
    // drawn: where the halves meet the text they have no ends.
    SETDIMENSIONHOOK(dc,
                     [](QorDC, int, int, int, int, char* text, uint8_t, int) { return qor::CopyOut("   ", text, 4); });
    struct Case {
        int ends;
        bool atStart, atEnd;
    };
    for (const auto& [ends, atStart, atEnd] :
         {Case{QOR_END_SOLID_ARROW * 16, true, false}, Case{QOR_END_SOLID_ARROW, false, true},
          Case{QOR_END_SOLID_ARROW * 17, true, true}}) {
        SCOPED_TRACE(ends);
        const SymbolHandle line = Keep(make.Dimension(20, 50, 131, 50));
        SETSYMBOLENDSTYLES(dc, gallery::Slot(line), ends, 7);
        Drawn(line);
        ExpectPixels({{28, 47, atStart ? kInk : kWhite},
                      {28, 53, atStart ? kInk : kWhite},
                      {122, 47, atEnd ? kInk : kWhite},
                      {122, 53, atEnd ? kInk : kWhite}});
        int between = 0;
        for (int y = 44; y <= 56; ++y)
            for (int x = 32; x <= 119; ++x) between += y != 50 && sheet->At(x, y) != kWhite;
        EXPECT_EQ(between, 0);
    }
    SETDIMENSIONHOOK(dc, nullptr);
}

TEST_F(Symbols, ACopyOutlivesWhatItWasMadeFrom) {
    UseGallerySheet();
    SymbolList list = make.Everything(), copies{};
    const Pixels picture = Drawn(list);
    ASSERT_TRUE(COPYLIST(context, &copies, &list));
    EXPECT_TRUE(FREELIST(context, &list));
    EXPECT_EQ(Drawn(Keep(copies)), picture);
}

TEST_F(Symbols, Version1CopiesAreReversedAndCodeTheirPenWidth) {
    // The label, first in the composite, comes last in the copy, and brings its text along.
    const SymbolHandle three =
        Keep(make.Group(SYM_COMPOSITE, {make.Label("Label", 22), make.Styled(make.Box(SYM_RECTANGLE), 40),
                                        make.Bitmap(true), make.Box(SYM_ROUND_RECT)}));
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    const SymbolHandle copy = COPYSYM(old, three);
    const auto members = gfx::MembersOf(*FindSlot(copy));
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(+FindSlot(copy)->composite.members.count, 3);
    EXPECT_EQ(GETSYMBOLTYPE(members[0]), SYM_POLYGON);
    EXPECT_EQ(FindSlot(members[1])->flags, 7 << 3);
    EXPECT_EQ(GETSYMBOLTYPE(members[2]), SYM_LABEL);
    EXPECT_EQ(gfx::LabelText(*FindSlot(members[2])), AnsiView("Label"));

    // Between two contexts of the first version the pen width stays coded in the flags.
    SETCONVERSION(old, 1, 1);
    const SymbolHandle same = COPYSYM(old, members[1]);
    EXPECT_EQ(FindSlot(same)->flags, 7 << 3);
    FREESYM(same, old);

    SETCONVERSION(context, 1, 5);
    const SymbolSlot upgraded = *FindSlot(Keep(COPYSYM(context, members[1])));
    EXPECT_EQ(upgraded.penWidth, 38);
    EXPECT_EQ(Widen(upgraded.border), (RECT{19, 19, 19, 19}));
    EXPECT_EQ(upgraded.flags, SYM_OPAQUE);
    FREESYM(copy, old);
    DELETELC(old);
}

TEST_F(Symbols, AFirstVersionSymbolIsGivenABlackBackgroundOnlyWhenItsReferenceColourIsWhite) {
    // The reference colour is the fill colour of a fillable type whose fill index is not 0, and the pen colour of
    // everything else; a line's end lies where a fill would, and is no fill.
    constexpr COLORREF kRed = RGB(200, 0, 0);
    struct Case {
        BYTE type;
        BYTE fillIndex;
        COLORREF fill, pen, back;
    };
    const ListContext upgrading = CREATELC(0, 0);
    SETCONVERSION(upgrading, 1, 5);
    for (const auto& [type, fillIndex, fill, pen, back] :
         {Case{SYM_RECTANGLE, 1, kWhite, kBlack, kBlack}, Case{SYM_RECTANGLE, 1, kRed, kWhite, kWhite},
          Case{SYM_RECTANGLE, 0, kWhite, kRed, kWhite}, Case{SYM_RECTANGLE, 0, kRed, kWhite, kBlack},
          Case{SYM_ELLIPSE, 7, kWhite, kRed, kBlack}, Case{SYM_LINE, 0, 0, kWhite, kBlack},
          Case{SYM_LINE, 0, 0, kRed, kWhite}}) {
        SCOPED_TRACE(testing::Message() << int(type) << " " << int(fillIndex) << " " << fill << " " << pen);
        const SymbolHandle old = Keep(type == SYM_LINE ? CREATELINESYM(dc, context, 10, 20, 265, 70) : make.Box(type));
        SymbolSlot& slot = *FindSlot(old);
        slot.penColor = pen;
        if (FILLABLETYPE(type)) slot.fill = {fillIndex, fill};
        slot.backColor = RGB(1, 2, 3);
        const SymbolHandle copy = COPYSYM(upgrading, old);
        EXPECT_EQ(COLORREF(FindSlot(copy)->backColor), back);
        FREESYM(copy, upgrading);
    }
    DELETELC(upgrading);
}

TEST_F(Symbols, AFirstVersionLabelIsMovedAgainstItsAlignmentByTheSizeOfItsBounds) {
    // Bounds 41 by 21 from (59, 79), the reference point (100, 100): a centred label moves by -(41 / 2) = -20, a
    // right-aligned one by -41; a label in the middle by -(21 / 2) = -10, one at the bottom by -21. The first version
    // has no alignment, so it becomes 0; a label turned by its own angle keeps both its place and its alignment.
    struct Case {
        BYTE alignment;
        int angle;
        POINT origin;
        BYTE kept;
    };
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    for (const auto& [alignment, angle, origin, kept] :
         {Case{0, 0, {100, 100}, 0}, Case{SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE, 0, {80, 90}, 0},
          Case{SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM, 0, {59, 79}, 0}, Case{SYM_ALIGN_RIGHT, 0, {59, 100}, 0},
          Case{SYM_ALIGN_MIDDLE, 0, {100, 90}, 0}, Case{SYM_ALIGN_CENTRE | SYM_ALIGN_BOTTOM, 0, {80, 79}, 0},
          Case{SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM, 450, {100, 100}, SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM}}) {
        SCOPED_TRACE(testing::Message() << int(alignment) << " at " << angle);
        const SymbolHandle label = Keep(CREATELABELSYM(dc, context, 0, 0, "Label", 5, 0, 22, 0, 0, 0));
        SymbolSlot& slot = *FindSlot(label);
        slot.origin = {100, 100};
        slot.dataOffset = {};
        slot.bounds = {59, 79, 100, 100};
        slot.angle = int16_t(angle);
        slot.label.alignment = alignment;
        const SymbolHandle copy = COPYSYM(old, label);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Widen(FindSlot(copy)->origin), origin);
        EXPECT_EQ(FindSlot(copy)->label.alignment, kept);
        FREESYM(copy, old);
    }
    // A font index that is not below the number of indexed fonts makes it a label of the first version's own.
    const int fonts = COUNTHOSTFONTS();
    ASSERT_TRUE(fonts > 1 && fonts < 255) << fonts;
    for (const auto& [font, type] :
         {std::pair{fonts - 1, +SYM_LABEL}, {fonts, +SYM_OLD_LABEL}, {255, +SYM_OLD_LABEL}, {0, +SYM_LABEL}}) {
        const SymbolHandle label = Keep(CREATELABELSYM(dc, context, 0, 0, "Label", 5, 0, 22, 0, 0, 0));
        FindSlot(label)->label.font = BYTE(font);
        const SymbolHandle copy = COPYSYM(old, label);
        EXPECT_EQ(GETSYMBOLTYPE(copy), type) << font;
        FREESYM(copy, old);
    }
    // Either kind keeps its four style bits where a figure codes its pen.
    for (const BYTE type : {BYTE(SYM_LABEL), BYTE(SYM_OLD_LABEL)}) {
        const SymbolHandle label = Keep(CREATELABELSYM(dc, context, 0, 0, "Label", 5, 0, 22, 0, 0x0F, 0));
        FindSlot(label)->type = type;
        const SymbolHandle copy = COPYSYM(old, label);
        EXPECT_EQ(+FindSlot(copy)->flags, 0x0F) << int(type);
        FREESYM(copy, old);
    }
    DELETELC(old);
}

TEST_F(Symbols, EachFigureBecomesPointsInTheFirstVersionAlwaysOrOnlyWhenTurnedAsItsTypeSays) {
    // Points make a polygon of a fillable type and a polyline of any other; what keeps its own form keeps its type,
    // but for a reversed arc, which becomes an arc.
    struct Case {
        SymbolHandle symbol;
        bool always;
        int kept;
    };
    const auto group = [&](BYTE type) { return make.Group(type, {make.Box(SYM_ELLIPSE), make.Box(SYM_RECTANGLE)}); };
    const Case cases[] = {{make.Box(SYM_ROUND_RECT), true, 0},
                          {make.Arc(SYM_CHORD), true, 0},
                          {make.Parabola(SYM_CLOSED_PARABOLA), true, 0},
                          {make.Parabola(SYM_PARABOLA), true, 0},
                          {make.Through(SYM_CLOSED_CURVE, gallery::kZigzag), true, 0},
                          {make.Through(SYM_CURVE, gallery::kZigzag), true, 0},
                          {make.Through(SYM_POLYBEZIER, gallery::kZigzag), true, 0},
                          {make.Through(SYM_CLOSED_POLYBEZIER, gallery::kZigzag), true, 0},
                          {group(SYM_CLOSED_GROUP), true, 0},
                          {group(SYM_OPEN_GROUP), true, 0},
                          {make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE)), true, 0},
                          {make.Clipped(SYM_TILED_GROUP, make.Box(SYM_RECTANGLE)), true, 0},
                          {make.Arc(SYM_ARC), false, SYM_ARC},
                          {make.Arc(SYM_REVERSE_ARC), false, SYM_ARC},
                          {make.Arc(SYM_PIE), false, SYM_PIE},
                          {make.Box(SYM_ELLIPSE), false, SYM_ELLIPSE},
                          {make.Box(SYM_RECTANGLE), false, SYM_RECTANGLE}};
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    for (const auto& [symbol, always, kept] : cases) {
        const int type = GETSYMBOLTYPE(Keep(symbol));
        SCOPED_TRACE(type);
        const int points = FILLABLETYPE(type) ? SYM_POLYGON : SYM_POLYLINE;
        for (const int angle : {0, 300}) {
            FindSlot(symbol)->angle = int16_t(angle);
            const SymbolHandle copy = COPYSYM(old, symbol);
            ASSERT_TRUE(copy) << angle;
            EXPECT_EQ(GETSYMBOLTYPE(copy), always || angle != 0 ? points : kept) << angle;
            FREESYM(copy, old);
        }
    }
    DELETELC(old);
}

TEST_F(Symbols, AFigureThatMustBecomePointsAndTracesNoneCannotBeCopiedIntoTheFirstVersion) {
    // Types 4, 7 and 21 are never drawn, so they trace no points. Each is turned into points only when turned, and a
    // copy of it then fails; unturned, each is copied as it is.
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    for (const auto& [type, angle, copied] :
         {std::tuple{4, 0, true}, {4, 300, false}, {7, 0, true}, {7, 900, false}, {21, 0, true}, {21, 1800, false}}) {
        SCOPED_TRACE(testing::Message() << type << " at " << angle);
        const SymbolHandle figure = Keep(ALLOCSYM(context));
        SymbolSlot& slot = *FindSlot(figure);
        slot.type = BYTE(type);
        slot.origin = {20, 30};
        slot.bounds = {20, 30, 60, 70};
        slot.angle = int16_t(angle);
        const SymbolHandle copy = COPYSYM(old, figure);
        EXPECT_EQ(copy != 0, copied);
        if (copy) EXPECT_EQ(GETSYMBOLTYPE(copy), type);
        if (copy) FREESYM(copy, old);
    }
    DELETELC(old);
}

TEST_F(Symbols, AFirstVersionRoundedRectangleGetsTheCornerOf120AndALineStartsAtItsReferencePoint) {
    // Both are made with what the first version does not keep: a corner of 24, and here a start of (5, 7). A plain
    // rectangle keeps the word where a rounded one has its corner.
    const ListContext upgrading = CREATELC(0, 0);
    SETCONVERSION(upgrading, 1, 5);
    const auto upgraded = [&](SymbolHandle old) {
        const SymbolHandle copy = COPYSYM(upgrading, Keep(old));
        const SymbolSlot slot = *FindSlot(copy);
        FREESYM(copy, upgrading);
        return slot;
    };
    EXPECT_EQ(+upgraded(make.Box(SYM_ROUND_RECT)).shape.corner, 120);
    EXPECT_EQ(+upgraded(make.Box(SYM_RECTANGLE)).shape.corner, 24);
    const SymbolHandle line = CREATELINESYM(dc, context, 10, 20, 70, 60);
    FindSlot(line)->line.start = {5, 7};
    const SymbolSlot upgradedLine = upgraded(line);
    EXPECT_EQ(std::pair(Widen(upgradedLine.line.start), Widen(upgradedLine.line.end)),
              std::pair(POINT{0, 0}, POINT{60, 40}));
    DELETELC(upgrading);
}

TEST_F(Symbols, AFirstVersionCompositeIsBoundedByItsMembersBoundsAndFramedByTheirGeometry) {
    // The member, at (0, 0, 64, 48) from the composite's origin (18, 26), is stored as the first version stores it: its
    // pen of class 7, 38 wide, in the flags and its bounds grown by 19 on every side. Brought up, its border is 19, so
    // its geometry is the box again; the composite is framed by that and bounded by the member's bounds, whatever
    // bounds it was stored with.
    const SymbolHandle box = make.Box(SYM_RECTANGLE);
    const SymbolHandle old = Keep(make.Group(SYM_COMPOSITE, {box}));
    FindSlot(box)->flags = 7 << 3;
    FindSlot(box)->bounds = {-19, -19, 83, 67};
    FindSlot(old)->bounds = {0, 0, 1, 1};
    const ListContext upgrading = CREATELC(0, 0);
    SETCONVERSION(upgrading, 1, 5);
    const SymbolHandle copy = COPYSYM(upgrading, old);
    ASSERT_TRUE(copy);
    const SymbolSlot& slot = *FindSlot(copy);
    EXPECT_EQ(Widen(slot.origin), (POINT{18, 26}));
    EXPECT_EQ(Widen(slot.composite.frame), (RECT{0, 0, 64, 48}));
    EXPECT_EQ(Widen(slot.bounds), (RECT{-1, 7, 101, 93}));
    const SymbolSlot& member = *FindSlot(gfx::MembersOf(slot).at(0));
    EXPECT_EQ(std::pair(Widen(member.bounds), Widen(member.border)),
              std::pair(RECT{-19, -19, 83, 67}, RECT{19, 19, 19, 19}));
    FREESYM(copy, upgrading);
    DELETELC(upgrading);
}

TEST_F(Symbols, AStretchedCompositeFoldsIntoTheFirstVersionAtTheSizeOfItsFrameNotOfItsPens) {
    // A rectangle of (0, 0, 64, 48) from the composite's origin with a pen 9 wide, whose border of 6 lies outside the
    // frame, is fitted with its pens into 32 by 36: its frame is shown 20 by 24, a stretch of (44, 24). In the first
    // version the pen is of class 0, so the member keeps its box as its bounds, and the composite's frame is that box
    // at the size shown, 64 x 20 / 64 by 48 x 24 / 48; the stretch stays what the frame lacks of the members.
    const SymbolHandle composite = Keep(make.Group(SYM_COMPOSITE, {make.Styled(make.Box(SYM_RECTANGLE), 9)}));
    const QorRect target{18, 26, 50, 62};
    ASSERT_TRUE(STRETCHSYMBOLTOFIT(dc, composite, &target));
    ASSERT_EQ(Widen(FindSlot(composite)->stretch), (POINT{44, 24}));
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    const SymbolHandle copy = COPYSYM(old, composite);
    ASSERT_TRUE(copy);
    const SymbolSlot& slot = *FindSlot(copy);
    EXPECT_EQ(Widen(slot.composite.frame), (RECT{0, 0, 20, 24}));
    EXPECT_EQ(Widen(slot.stretch), (POINT{44, 24}));
    EXPECT_EQ(Widen(slot.bounds), Moved(RECT{0, 0, 20, 24}, Widen(slot.origin)));
    EXPECT_EQ(Widen(FindSlot(gfx::MembersOf(slot).at(0))->bounds), (RECT{0, 0, 64, 48}));
    FREESYM(copy, old);
    DELETELC(old);
}

TEST_F(Symbols, AFirstVersionSymbolWithoutAPenIsBroughtUpOpaqueAndAPictureAsRaster) {
    // The first version keeps a pen's width class in flag bits 3 to 7, so a bitmap's or metafile's raster bit cannot
    // come from there: it comes from the type, and a composite's from its members. A composite has no background.
    const ListContext upgrading = CREATELC(0, 0);
    SETCONVERSION(upgrading, 1, 5);
    for (const auto& [symbol, flags] :
         {std::pair{make.Bitmap(false), SYM_OPAQUE | SYM_RASTER},
          {make.Bitmap(true), SYM_OPAQUE | SYM_RASTER},
          {make.Metafile(), SYM_OPAQUE | SYM_RASTER},
          {make.Text(SYM_TEXT_BLOCK, "Uphill"), +SYM_OPAQUE},
          {make.Group(SYM_COMPOSITE, {make.Box(SYM_RECTANGLE), make.Bitmap(false)}), +SYM_RASTER},
          {make.Group(SYM_COMPOSITE, {make.Box(SYM_RECTANGLE)}), 0}}) {
        SCOPED_TRACE(GETSYMBOLTYPE(symbol));
        FindSlot(Keep(symbol))->flags = 0x3A;
        const SymbolHandle copy = COPYSYM(upgrading, symbol);
        ASSERT_TRUE(copy);
        EXPECT_EQ(+FindSlot(copy)->flags, flags);
        FREESYM(copy, upgrading);
    }
    DELETELC(upgrading);
}

TEST_F(Symbols, CopiesOfAListRunBackwardsWhenEitherVersionIsTheFirst) {
    // A version outside 1 to 5 is taken as 5.
    SymbolList list{};
    for (const SymbolHandle symbol :
         {make.Box(SYM_RECTANGLE), make.Box(SYM_ELLIPSE), CREATELINESYM(dc, context, 10, 20, 90, 70)})
        APPENDSYM(&list, symbol);
    Keep(list);
    for (const auto& [source, target, backwards] : {std::tuple{5, 5, false},
                                                    {5, 1, true},
                                                    {1, 5, true},
                                                    {1, 1, true},
                                                    {2, 4, false},
                                                    {5, 0, false},
                                                    {6, 5, false},
                                                    {0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << source << " to " << target);
        const ListContext copying = CREATELC(0, 0);
        ASSERT_TRUE(SETCONVERSION(copying, source, target));
        SymbolList copies{};
        ASSERT_TRUE(COPYLIST(copying, &copies, &list));
        std::vector<int> types;
        for (const SymbolHandle copy : gfx::RingOf(&copies)) types.push_back(GETSYMBOLTYPE(copy));
        EXPECT_EQ(types, backwards ? (std::vector<int>{SYM_LINE, SYM_ELLIPSE, SYM_RECTANGLE})
                                   : (std::vector<int>{SYM_RECTANGLE, SYM_ELLIPSE, SYM_LINE}));
        FREELIST(copying, &copies);
        DELETELC(copying);
    }

    // Only a copy into the first version leaves out bitmaps and virtual bitmaps.
    SymbolList pictures{};
    for (const SymbolHandle symbol : {make.Box(SYM_RECTANGLE), make.Bitmap(false), make.Bitmap(true)})
        APPENDSYM(&pictures, symbol);
    Keep(pictures);
    for (const auto& [source, target, types] :
         {std::tuple{5, 1, std::vector<int>{SYM_RECTANGLE}},
          {1, 5, std::vector<int>{SYM_VIRTUAL_BITMAP, SYM_BITMAP, SYM_RECTANGLE}},
          {5, 5, std::vector<int>{SYM_RECTANGLE, SYM_BITMAP, SYM_VIRTUAL_BITMAP}}}) {
        SCOPED_TRACE(testing::Message() << source << " to " << target);
        const ListContext copying = CREATELC(0, 0);
        SETCONVERSION(copying, source, target);
        SymbolList copies{};
        ASSERT_TRUE(COPYLIST(copying, &copies, &pictures));
        std::vector<int> copied;
        for (const SymbolHandle copy : gfx::RingOf(&copies)) copied.push_back(GETSYMBOLTYPE(copy));
        EXPECT_EQ(copied, types);
        FREELIST(copying, &copies);
        DELETELC(copying);
    }
}

TEST_F(Symbols, ANameMarkedSharedIsSharedByCopiesFromTheSecondVersionOnAndFreedOnlyByTheFirst) {
    // A copy from version 2 or more shares the name (version 0 is taken as 5); one from version 1 has a name of its
    // own, and one to version 1 drops it. Freeing a symbol leaves a shared name to its other holders unless the context
    // converts to version 1.
    const HGLOBAL name = VmAlloc(0, 5);
    const SymbolHandle named = make.Box(SYM_RECTANGLE);
    FindSlot(named)->name = name.value;
    FindSlot(named)->flags |= SYM_SHARED_NAME;
    enum Name { Shared, Own, None };
    for (const auto& [source, target, kept] : {std::tuple{5, 5, Shared},
                                               {2, 3, Shared},
                                               {0, 5, Shared},
                                               {1, 5, Own},
                                               {1, 2, Own},
                                               {5, 1, None},
                                               {2, 1, None}}) {
        SCOPED_TRACE(testing::Message() << source << " to " << target);
        const ListContext copying = CREATELC(0, 0);
        SETCONVERSION(copying, source, target);
        const SymbolHandle copy = COPYSYM(copying, named);
        const WORD copied = FindSlot(copy)->name;
        EXPECT_EQ(copied == name.value, kept == Shared);
        EXPECT_EQ(copied != 0, kept != None);
        EXPECT_TRUE(FREESYM(copy, copying));
        EXPECT_EQ(VmSize(name), 5u);
        DELETELC(copying);
    }
    for (const int target : {2, 1}) {
        const ListContext freeing = CREATELC(0, 0);
        SETCONVERSION(freeing, 5, target);
        const SymbolHandle holder = ALLOCSYM(freeing);
        FindSlot(holder)->name = name.value;
        FindSlot(holder)->flags = SYM_SHARED_NAME;
        FREESYM(holder, freeing);
        EXPECT_EQ(VmSize(name), target == 1 ? 0u : 5u) << target;
        DELETELC(freeing);
    }
    FindSlot(named)->name = 0;
    FREESYM(named, context);

    // A name of its own goes along into the first version, as a copy.
    const SymbolHandle owner = Keep(make.Box(SYM_RECTANGLE));
    FindSlot(owner)->name = gfx::NewBlock(platform::BytesOf(AnsiView("Door", 5)), 0);
    const ListContext old = CREATELC(0, 0);
    SETCONVERSION(old, 5, 1);
    const SymbolHandle copy = COPYSYM(old, owner);
    const WORD copied = FindSlot(copy)->name;
    EXPECT_NE(copied, FindSlot(owner)->name);
    const ByteView copiedName = gfx::NameOf(*FindSlot(copy));
    EXPECT_EQ(std::string(copiedName.begin(), copiedName.end()), "Door");
    FREESYM(copy, old);
    DELETELC(old);
}

TEST_F(Symbols, AStretchThatLeavesNoNaturalSizeFoldsIntoTheFirstVersionAsIfItLeftOneUnit) {
    // The box (18, 26, 82, 74) is shown 64 by 48 units; a stretch, as a drawing may hold it, of minus that or more
    // leaves a natural size of 0 or less, which the fold takes as 1. The reference point is the corner, so the origin
    // stays where it is.
    for (const auto& [sx, sy] : {std::pair{-64, -48}, {-100, -60}, {-64, 0}}) {
        SCOPED_TRACE(testing::Message() << sx << ", " << sy);
        const SymbolHandle box = Keep(make.Box(SYM_RECTANGLE));
        FindSlot(box)->stretch = {int16_t(sx), int16_t(sy)};
        const ListContext old = CREATELC(0, 0);
        SETCONVERSION(old, 5, 1);
        const SymbolHandle copy = COPYSYM(old, box);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Widen(FindSlot(copy)->origin), (POINT{18, 26}));
        FREESYM(copy, old);
        DELETELC(old);
    }
}

TEST_F(Symbols, ASideOfNoLengthFoldsIntoTheFirstVersionAsIfItWereOneUnitLong) {
    // A hairline polyline straight down is 0 wide, one straight across 0 high; a drawing may hold a data offset and a
    // stretch across that side. The fold takes the side as 1: down, the offset 6 moves the origin by 6 x 1 / 1, or
    // 6 x 1 / (1 + 2) = 2 beside a stretch of 2, and along its 80 units by 4 x 80 / 80 = 4, or 4 x 80 / 100 = 3.
    // Across, 4 x 80 / 80 = 4, and 6 x 1 / (1 + 3) = 1.
    constexpr QorPoint kDown[] = {{50, 10}, {50, 90}, {50, 40}}, kAcross[] = {{10, 50}, {90, 50}, {40, 50}};
    struct Case {
        std::span<const QorPoint> points;
        SlotPoint offset, stretch;
        POINT origin;
    };
    for (const auto& [points, offset, stretch, origin] :
         {Case{kDown, {6, 4}, {0, 0}, {56, 14}}, Case{kDown, {6, 4}, {2, 0}, {52, 14}},
          Case{kDown, {6, 4}, {2, 20}, {52, 13}}, Case{kAcross, {4, 6}, {0, 0}, {14, 56}},
          Case{kAcross, {4, 6}, {0, 3}, {14, 51}}}) {
        SCOPED_TRACE(testing::Message() << points[0].x << ": " << stretch.x << ", " << stretch.y);
        const SymbolHandle line = Keep(make.Through(SYM_POLYLINE, points));
        SymbolSlot& slot = *FindSlot(line);
        ASSERT_EQ(Widen(slot.origin), (POINT{points[0].x, points[0].y}));
        ASSERT_EQ(gfx::GeometryBox(slot).Size(), points[0].x == 50 ? (SIZE{0, 80}) : (SIZE{80, 0}));
        slot.dataOffset = offset;
        slot.stretch = stretch;
        const ListContext old = CREATELC(0, 0);
        SETCONVERSION(old, 5, 1);
        const SymbolHandle copy = COPYSYM(old, line);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Widen(FindSlot(copy)->origin), origin);
        FREESYM(copy, old);
        DELETELC(old);
    }
}

TEST_F(Symbols, Version1PenWidthsGoThroughEachEntryOfTheWidthTable) {
    // A first-version pen width is the table entry that flag bits 3 to 7 name, half of it rounded up on each side;
    // a width is written as the last entry from the top of the table that is no wider, which only the entries of
    // classes 0, 1 and 6 to 10 can be.
    constexpr int kWidths[] = {0, 15, 30, 48, 60, 120, 19, 38, 57, 76, 94};
    const ListContext older = CREATELC(0, 0), newer = CREATELC(0, 0);
    SETCONVERSION(older, 5, 1);
    SETCONVERSION(newer, 1, 5);
    for (int widthClass = 0; widthClass < std::ssize(kWidths); ++widthClass) {
        SCOPED_TRACE(widthClass);
        const SymbolHandle old = Keep(make.Box(SYM_RECTANGLE));
        FindSlot(old)->flags = BYTE(widthClass << 3 | PS_DASH);
        const SymbolHandle copy = COPYSYM(newer, old);
        const SymbolSlot upgraded = *FindSlot(copy);
        FREESYM(copy, newer);
        const int width = kWidths[widthClass], side = (width + 1) / 2;
        EXPECT_EQ(std::pair(+upgraded.penWidth, +upgraded.flags), std::pair(width, SYM_OPAQUE | PS_DASH));
        EXPECT_EQ(Widen(upgraded.border), (RECT{side, side, side, side}));
    }
    for (const auto& [width, widthClass] : {std::pair{14, 0},
                                            {15, 1},
                                            {18, 1},
                                            {19, 6},
                                            {30, 6},
                                            {37, 6},
                                            {38, 7},
                                            {56, 7},
                                            {57, 8},
                                            {75, 8},
                                            {76, 9},
                                            {93, 9},
                                            {94, 10},
                                            {120, 10}}) {
        SCOPED_TRACE(width);
        const SymbolHandle copy = COPYSYM(older, Keep(make.Styled(make.Box(SYM_RECTANGLE), width)));
        EXPECT_EQ(FindSlot(copy)->flags, widthClass << 3 | PS_SOLID);
        FREESYM(copy, older);
    }
    DELETELC(older);
    DELETELC(newer);
}

/// What the pattern hook hands out for every number.
HBITMAP gPattern;

/// An entry of a resource block: a word of its whole size, a byte of its kind, and its data.
StoredBytes Entry(QorResourceKind kind, const StoredBytes& data) {
    return Joined({U16(3 + data.size()), U8(kind), data});
}

TEST_F(Symbols, TheResourceBlockListsEachFontGradientAndPatternOnceAndLooksIntoContent) {
    const auto filled = [&](BYTE fill) { return make.Styled(make.Box(SYM_ELLIPSE), 0, fill); };
    // Rows of alternate bits, each with a spare byte of 0.
    const OwnedBitmap striped(
        CreateBitmap(8, 8, 1, 1, Bytes{0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0}));
    gPattern = striped.Get();
    SETPATTERNHOOK(dc, [](QorDC, unsigned) { return QorBitmap(gPattern); });
    // The first font of the client's own, after those of the host.
    SETFONTHOOK(dc, [](QorDC, unsigned index, QorLogFont* font) {
        *font = {.lfHeight = -20, .lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH, .lfFaceName = "Nobody's Face"};
        return QorBool(index == unsigned(COUNTHOSTFONTS()));
    });
    const auto label = [&](int font) { return CREATELABELSYM(dc, context, 0, 0, "Ab", 2, font, 20, 0, 0, 0); };
    // Patterns from 32 are the client's, below that built in; a hatch of the same number is no pattern.
    SymbolList list{};
    APPENDSYM(&list, Keep(make.Group(SYM_COMPOSITE, {filled(SYM_FILL_SOLID + 3), filled(SYM_FILL_PATTERN + 40),
                                                     label(COUNTHOSTFONTS()), filled(SYM_FILL_SOLID + 3),
                                                     filled(SYM_FILL_PATTERN + 31), label(0),
                                                     make.Clipped(SYM_TILED_GROUP, filled(SYM_FILL_SOLID + 1)),
                                                     filled(SYM_FILL_PATTERN + 32), filled(SYM_FILL_HATCH + 33)})));
    // The gallery's hook gives gradient 1 as kind 0, centre (100, 100), angle 300, and every other as kind 1,
    // centre (40, 40), angle 0.
    const StoredBytes rows = Raw({0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0});
    const StoredBytes expected = Joined({
        Entry(QOR_RESOURCE_LIST, Joined({U32(list.first), U16(1)})),
        Entry(QOR_RESOURCE_EXTRA1, U16(7)),
        Entry(QOR_RESOURCE_EXTRA2, U16(8)),
        Entry(QOR_RESOURCE_GRADIENT, Joined({U8(3), Raw({1, 40, 40}), I16(0)})),
        Entry(QOR_RESOURCE_PATTERN, Joined({U8(40), rows})),
        Entry(QOR_RESOURCE_FONT,
              Joined({U8(COUNTHOSTFONTS()), U8(FF_SWISS | VARIABLE_PITCH), Chars("Nobody's Face", 32)})),
        Entry(QOR_RESOURCE_GRADIENT, Joined({U8(1), Raw({0, 100, 100}), I16(300)})),
        Entry(QOR_RESOURCE_PATTERN, Joined({U8(32), rows})),
        Entry(QOR_RESOURCE_END, {}),
    });
    const HGLOBAL block = GETDFBLOCK(dc, &list, 7, 8);
    EXPECT_TRUE(SameBytes(GlobalBytes(block), expected));
    VmFree(block);

    SymbolList plain{};
    APPENDSYM(&plain, Keep(filled(SYM_FILL_SOLID)));
    const HGLOBAL small = GETDFBLOCK(dc, &plain, 0, 0);
    EXPECT_EQ(GlobalBytes(small).size(), 9u + 5 + 5 + 3);
    VmFree(small);
    SETFONTHOOK(dc, nullptr);
}

TEST_F(Symbols, ADimensionWithoutAHookIsTheDistanceInDigits) {
    char text[QOR_DIMENSION_SIZE] = {};
    EXPECT_EQ(GETDIMENSION(dc, 0, 0, 30, 40, text, 1, 1), 2);
    EXPECT_STREQ(text, "50");
}

} // namespace

namespace {

int gAbortChecks = 0, gAbortAt = 0;

QorBool CountingAbort(QorDC, int) {
    return ++gAbortChecks != gAbortAt;
}

TEST_F(Symbols, StretchingABitmapGoesInBandsThatMeetAndCanBeCancelled) {
    UseSheet(2000, 4);
    const MemoryDC source(dc, 100, 4);
    const QorRect left{0, 0, 49, 3}, right{50, 0, 99, 3}, from{0, 0, 99, 3};
    FILLRECT(source, &left, OwnedBrush(CreateSolidBrush(kFill)));
    FILLRECT(source, &right, OwnedBrush(CreateSolidBrush(kInk)));
    SETDCABORTPROC(dc, CountingAbort);

    struct Case {
        int width, bits, abortAt, checks;
        bool finished;
    };
    // 512 / 8 bits gives bands of 64 columns: for 2000, 31 whole ones and one of 16; 1984 is 31 bands exactly. No bits
    // count as one, bands of 512 columns: three and one of 464; more than 512 bits make bands of one column.
    for (const auto& [width, bits, abortAt, checks, finished] :
         {Case{1984, 8, 0, 31, true}, Case{2000, 0, 0, 4, true}, Case{60, 1024, 0, 60, true},
          Case{2000, 8, 3, 3, false}, Case{2000, 8, 0, 32, true}}) {
        SCOPED_TRACE(testing::Message() << width << " " << bits << " " << abortAt);
        sheet->Clear();
        gAbortChecks = 0, gAbortAt = abortAt;
        const QorRect to{0, 0, int16_t(width - 1), 3};
        EXPECT_EQ(STRETCHBITMAP(dc, &to, source, &from, bits, SRCCOPY) != 0, finished);
        EXPECT_EQ(gAbortChecks, checks);
        EXPECT_EQ(sheet->Count(kFill) + sheet->Count(kInk), finished ? width * 4 : 2 * 64 * 4);
    }
    // Each band rounds its own share of the source, so the halves meet within a pixel of the source, in the last case.
    EXPECT_NEAR(sheet->Count(kFill), 1000 * 4, 20 * 4);
}

TEST_F(Symbols, AClippedGroupAsksToGoOnAfterEachMemberOfItsOutlineAndStopsThere) {
    // Two boxes apart, (10, 10, 40, 40) and (60, 50, 90, 80), are one run on a device that does not clip by itself,
    // and the content a small box. The content is drawn inside a clip path of the library's own, where nothing is
    // asked; the outline, one path of both members, asks after each; the group once more at its end: three in all.
    // When the first asking says stop, the outline has had its first member alone, and the drawing stops.
    SymbolList list{};
    APPENDSYM(&list, make.Box(SYM_RECTANGLE, {10, 10, 40, 40}));
    APPENDSYM(&list, make.Box(SYM_RECTANGLE, {60, 50, 90, 80}));
    const SymbolHandle group =
        Keep(make.Styled(CREATECOMPOSITESYM(dc, context, SYM_CLIPPED_GROUP, 0, &list), 0, SYM_FILL_NONE));
    FindSlot(group)->group.content = make.Styled(make.Box(SYM_RECTANGLE, {2, 2, 6, 6}));
    SETDCABORTPROC(dc, CountingAbort);
    struct Case {
        int abortAt, checks;
        bool finished;
    };
    for (const auto& [abortAt, checks, finished] : {Case{0, 3, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(abortAt);
        gAbortChecks = 0, gAbortAt = abortAt;
        sheet->Clear();
        EXPECT_EQ(DRAWSYM(group, dc) != 0, finished);
        EXPECT_EQ(gAbortChecks, checks);
        const COLORREF second = finished ? kInk : kWhite;
        ExpectPixels({{25, 10, kInk}, {10, 25, kInk}, {75, 50, second}, {75, 80, second}, {90, 65, second}});
    }
    SETDCABORTPROC(dc, nullptr);
}

int gPatternsAsked = 0;
HBITMAP gHookPattern;

QorBitmap CountingPatterns(QorDC, unsigned) {
    ++gPatternsAsked;
    return gHookPattern;
}

TEST_F(Symbols, FillIndexesGiveTheirBrushesAndOnlyTheHooksPatternsAreAskedForAgain) {
    const QorRect area{0, 0, 15, 15};
    struct Case {
        uint8_t index;
        COLORREF color, back, column0, column1; // what the first two pixels of a row become
    };
    // A fill in the background's own colour is solid whatever its kind.
    for (const auto& [index, color, back, column0, column1] :
         {Case{0x3F, kInk, kWhite, kWhite, kWhite}, Case{0x55, kInk, kWhite, kInk, kInk},
          Case{SYM_FILL_PATTERN + 10, kInk, kWhite, kWhite, kInk}, Case{SYM_FILL_PATTERN + 10, kInk, kInk, kInk, kInk},
          Case{SYM_FILL_HATCH + 10, kInk, kInk, kInk, kInk}}) {
        sheet->Clear();
        SetBkColor(dc, back);
        const HBRUSH brush = CREATEINDEXBRUSH(dc, index, color);
        FILLRECT(dc, &area, brush);
        EXPECT_EQ(brush == GetStockObject(NULL_BRUSH), index < SYM_FILL_SOLID) << int(index);
        if (brush != GetStockObject(NULL_BRUSH)) DeleteObject(brush);
        EXPECT_EQ(sheet->At(0, 4), column0) << int(index);
        EXPECT_EQ(sheet->At(1, 4), column1) << int(index);
    }
    SetBkColor(dc, kWhite);

    const MemoryDC hookPattern = MemoryDC::Monochrome(8, 8);
    gHookPattern = hookPattern.Bitmap();
    SETPATTERNHOOK(dc, CountingPatterns);
    // A line has no fill: the first byte of its end point (160, 40), where a fill would be, reads as pattern 32.
    const SymbolHandle line = Keep(CREATELINESYM(dc, context, 10, 20, 170, 60));
    for (const auto& [name, symbol, asked] :
         {std::tuple{"pattern 8", Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_PATTERN + 8)), 0},
          {"pattern 32", Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_PATTERN + 32)), 2},
          {"line", line, 0}}) {
        gPatternsAsked = 0;
        Drawn(symbol);
        Drawn(symbol);
        EXPECT_EQ(gPatternsAsked, asked) << name;
    }
    SETPATTERNHOOK(dc, nullptr);
}

TEST_F(Symbols, OnADeviceOfTwoColoursAPatternTakesItsFillColourFromTheTextColour) {
    // A device of two colours makes the pattern's cell in its own two colours, which take the text and background
    // colours where they are drawn; elsewhere the cell is already coloured. Pattern 10 has its 0 bits, the fill, in
    // the odd columns: in white over a black background, inside the box from (18, 26) to (82, 74).
    for (const bool twoColors : {true, false}) {
        SCOPED_TRACE(twoColors);
        twoColors ? UseSheet(100, 100, MonochromePrinter()) : UseSheet(100, 100);
        const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_PATTERN + 10));
        SETSYMBOLFILL(gallery::Slot(box), SYM_FILL_PATTERN + 10, kWhite);
        SETSYMBOLBACKGROUND(gallery::Slot(box), true, kBlack);
        Drawn(box);
        ExpectPixels({{40, 50, kBlack}, {41, 50, kWhite}, {42, 40, kBlack}, {43, 40, kWhite}});
    }
}

COLORREF gBackgroundSeen = 0;

TEST_F(Symbols, ABrushsBackgroundIsTheDevicesNearestColourUnlessTheColourHookMakesItPaletteRelative) {
    // The printer of a six-level cube has (204, 102, 51) nearest to (200, 100, 50); a true-colour sheet has the colour
    // itself. A colour that is not plain red, green and blue is left for the device to resolve.
    constexpr COLORREF kBack = RGB(200, 100, 50);
    const struct {
        bool cube, relative;
        COLORREF seen;
    } cases[] = {
        {false, false, kBack},
        {true, false, RGB(204, 102, 51)},
        {true, true, PALETTERGB(200, 100, 50)},
    };
    const MemoryDC hookPattern = MemoryDC::Monochrome(8, 8);
    gHookPattern = hookPattern.Bitmap();
    for (const auto& [cube, relative, seen] : cases) {
        cube ? UseSheet(200, 200, PalettePrinter()) : UseSheet(200, 200);
        SETPATTERNHOOK(dc, [](QorDC dc, unsigned) -> QorBitmap {
            gBackgroundSeen = GetBkColor(dc);
            return gHookPattern;
        });
        if (relative)
            __SETCOLORHOOK(dc, [](QorColor color) { return color == kBack ? PALETTERGB(200, 100, 50) : color; });
        const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_PATTERN + 32));
        SETSYMBOLBACKGROUND(gallery::Slot(box), true, kBack);
        gBackgroundSeen = 0;
        Drawn(box);
        EXPECT_EQ(gBackgroundSeen, seen) << (cube ? "on the cube" : "true colour") << (relative ? ", relative" : "");
        SETPATTERNHOOK(dc, nullptr);
        __SETCOLORHOOK(dc, nullptr);
    }
}

std::array<int, 4> gWideLineAtFill{};

TEST_F(Symbols, AWidePenGivesTheContextItsHeightAngleCapAndJoinWhileTheSymbolIsDrawnAndAHairlineNone) {
    // The colour hook is asked for the fill after the pen is set up. The cap is the low nibble of the pen's cap and
    // join byte, 0x21, and the join the high one; a hairline leaves the context as it was, and so does every symbol
    // once it is drawn.
    SETWIDELINEHEIGHT(dc, 3);
    SETWIDELINEANGLE(dc, 100);
    SETCOLORHOOK(dc, [](QorDC dc, QorColor color) {
        if (color == kFill)
            gWideLineAtFill = {GETWIDELINEHEIGHT(dc), GETWIDELINEANGLE(dc), GETWIDELINECAP(dc), GETWIDELINEJOIN(dc)};
        return color;
    });
    struct Case {
        int width;
        std::array<int, 4> seen;
    };
    for (const auto& [width, seen] : {Case{5, {7, 450, 1, 2}}, Case{0, {3, 100, 0, 0}}}) {
        SCOPED_TRACE(width);
        const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_SOLID));
        SETSYMBOLPEN(dc, gallery::Slot(box), 0x2100 | PS_SOLID, width, 7, 450);
        gWideLineAtFill = {};
        Drawn(box);
        EXPECT_EQ(gWideLineAtFill, seen);
        EXPECT_EQ((std::array{GETWIDELINEHEIGHT(dc), GETWIDELINEANGLE(dc), GETWIDELINECAP(dc), GETWIDELINEJOIN(dc)}),
                  (std::array{3, 100, 0, 0}));
    }
    SETCOLORHOOK(dc, nullptr);
}

std::vector<COLORREF> gColorsAsked;

TEST_F(Symbols, AHairlineIsBlackOnADeviceOfTwoPaletteColoursWhenItsColourIsNotNearestToWhite) {
    // The pen's colour is asked of the colour hook as the rule leaves it.
    constexpr COLORREF kPale = RGB(250, 250, 250);
    const auto device = [](int colors, int bits, int rasterCaps) {
        return DeviceProfile{
            {{TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, bits}, {NUMCOLORS, colors}, {RASTERCAPS, rasterCaps}}};
    };
    struct Case {
        const char* name;
        DeviceProfile device;
        bool setting;
        int width;
        COLORREF color, asked;
    };
    const Case cases[] = {
        {"hairline", device(2, 1, RC_BITBLT | RC_PALETTE), true, 0, kInk, kBlack},
        {"a pen of one unit", device(2, 1, RC_BITBLT | RC_PALETTE), true, 1, kInk, kInk},
        {"nearest to white", device(2, 1, RC_BITBLT | RC_PALETTE), true, 0, kPale, kPale},
        {"the setting off", device(2, 1, RC_BITBLT | RC_PALETTE), false, 0, kInk, kInk},
        {"no palette", device(2, 1, RC_BITBLT), true, 0, kInk, kInk},
        {"sixteen colours", device(16, 4, RC_BITBLT | RC_PALETTE), true, 0, kInk, kInk},
    };
    for (const auto& [name, profile, setting, width, color, asked] : cases) {
        SCOPED_TRACE(name);
        const ScopedValue blackHairlines(gfx::gSettings.blackHairlines, setting);
        UseSheet(100, 100, profile);
        SETCOLORHOOK(dc, [](QorDC, QorColor color) {
            gColorsAsked.push_back(color);
            return color;
        });
        const SymbolHandle line = Keep(make.Styled(CREATELINESYM(dc, context, 20, 30, 80, 50), width));
        gallery::Slot(line)->penColor = color;
        gColorsAsked.clear();
        Drawn(line);
        EXPECT_GT(std::ranges::count(gColorsAsked, asked), 0);
        EXPECT_EQ(std::ranges::count(gColorsAsked, asked == kBlack ? color : kBlack), 0);
    }
}

COLORREF gBackgroundAtInk = 0;

TEST_F(Symbols, ATransparentTextHasThePensComplementBehindItAndEveryOtherSymbolWithoutABrushItsOwnBackground) {
    // The colour hook sees the background that is in effect whenever the pen's colour is asked for: for the pen
    // itself, or for the text or a bitmap's foreground, each after the background is set. The pen (30, 70, 140) has
    // the complement (225, 185, 115).
    constexpr COLORREF kBack = RGB(200, 100, 50), kComplement = RGB(225, 185, 115);
    SETCOLORHOOK(dc, [](QorDC dc, QorColor color) {
        if (color == kInk) gBackgroundAtInk = GetBkColor(dc);
        return color;
    });
    struct Case {
        const char* name;
        std::function<SymbolHandle()> make;
        bool opaque;
        COLORREF background;
    };
    const Case cases[] = {
        {"label", [&] { return make.Label("Label", 22); }, false, kComplement},
        {"opaque label", [&] { return make.Label("Label", 22); }, true, kBack},
        {"text block", [&] { return make.Text(SYM_TEXT_BLOCK, "Text"); }, false, kComplement},
        {"line", [&] { return make.Styled(CREATELINESYM(dc, context, 20, 30, 80, 50)); }, false, kBack},
        {"bitmap", [&] { return make.Bitmap(false); }, false, kBack},
    };
    for (const auto& [name, made, opaque, background] : cases) {
        SCOPED_TRACE(name);
        const SymbolHandle symbol = Keep(made());
        SETSYMBOLBACKGROUND(gallery::Slot(symbol), opaque, kBack);
        gBackgroundAtInk = 0;
        Drawn(symbol);
        EXPECT_EQ(gBackgroundAtInk, background);
    }
    SETCOLORHOOK(dc, nullptr);
}

BYTE gGradientCentre = 0;

QorBool CentredGradient(QorDC, unsigned, GradientParams* gradient) {
    *gradient = GradientParams{1, gGradientCentre, gGradientCentre, 0};
    return true;
}

TEST_F(Symbols, AGradientNeedsAHookAndTwoColoursAndKeepsItsCentreInside) {
    const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, SYM_FILL_SOLID + 5));
    const auto colours = [&] {
        Pixels drawn = Drawn(box);
        std::ranges::sort(drawn);
        return std::unique(drawn.begin(), drawn.end()) - drawn.begin();
    };
    SETGRADIENTHOOK(dc, CentredGradient);
    gGradientCentre = 100;
    const Pixels atEdge = Drawn(box);
    EXPECT_GT(colours(), 10);
    gGradientCentre = 150;
    EXPECT_EQ(Drawn(box), atEdge);

    // Otherwise the box is filled solid: only the sheet, its outline and the fill colour show.
    const auto solid = [&] {
        const Pixels drawn = Drawn(box);
        return std::ranges::all_of(drawn, [](COLORREF c) { return c == kWhite || c == kInk || c == kFill; }) &&
               sheet->Count(kFill) > 0;
    };
    SETSYMBOLBACKGROUND(gallery::Slot(box), false, kFill);
    EXPECT_TRUE(solid());
    SETSYMBOLBACKGROUND(gallery::Slot(box), false, kWhite);
    SETGRADIENTHOOK(dc, nullptr);
    EXPECT_TRUE(solid());
}

int gGradientsAsked = 0;

TEST_F(Symbols, TheGradientHookIsAskedOnlyForANumberedFillOfTwoColoursOffAPlotter) {
    // Fill 0x45 asks for gradient 5; the plain solid fill 0x40, a background of the fill colour and a plotter ask for
    // none.
    struct Case {
        const char* name;
        DeviceProfile device;
        uint8_t fill;
        COLORREF background;
        bool asked;
    };
    for (const auto& [name, device, fill, background, asked] :
         {Case{"gradient 5", {}, SYM_FILL_SOLID + 5, kWhite, true},
          {"solid", {}, SYM_FILL_SOLID, kWhite, false},
          {"one colour", {}, SYM_FILL_SOLID + 5, kFill, false},
          {"plotter", Plotter(), SYM_FILL_SOLID + 5, kWhite, false}}) {
        SCOPED_TRACE(name);
        UseSheet(200, 200, device);
        SETGRADIENTHOOK(dc, [](QorDC dc, unsigned number, GradientParams* gradient) {
            ++gGradientsAsked;
            return gallery::Gradients(dc, number, gradient);
        });
        const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE), 0, fill));
        SETSYMBOLBACKGROUND(gallery::Slot(box), false, background);
        gGradientsAsked = 0;
        Drawn(box);
        EXPECT_EQ(gGradientsAsked > 0, asked);
    }
}

int gRealised = 0;

TEST_F(Symbols, OnlyAPrinterThatMixesByExclusiveOrFillsAGradientSoAndLeavesItsColoursToItself) {
    // A device other than a display is of the raster class when it answers EXT_DEVICE_CAPS for its mixes (index 1)
    // with bit 7 set, and only such a device takes the exclusive-or method. The band fillers hand their colours to
    // the palette hook unless they fill by exclusive-or. A display is of the raster class but never mixes so.
    const ScopedValue xorGradients(gfx::gSettings.allowXorGradients, true);
    const auto answering = [](DWORD mixes, bool asked = true) {
        DeviceProfile device{.extendedCaps = {{1, mixes}}};
        if (asked) device.escapes.insert(EXT_DEVICE_CAPS);
        return device;
    };
    struct Case {
        const char* name;
        DeviceProfile device;
        bool realised;
    };
    for (const auto& [name, device, realised] : {Case{"bit 7", answering(0x80), false},
                                                 {"bits 7 and 0", answering(0x81), false},
                                                 {"bit 0", answering(0x01), true},
                                                 {"bit 6", answering(0x40), true},
                                                 {"no bit", answering(0), true},
                                                 {"bit 7 unasked", answering(0x80, false), true},
                                                 {"display", DeviceProfile{{}}, true}}) {
        SCOPED_TRACE(name);
        UseSheet(200, 200, device);
        SETPALETTEHOOK(dc, [](QorDC, int, QorColor*, int) -> QorBool {
            ++gRealised;
            return true;
        });
        for (const int gradient : {1, 2}) {
            gRealised = 0;
            Pixels drawn = Drawn(Keep(make.Styled(make.Box(SYM_ELLIPSE), 0, SYM_FILL_SOLID + gradient)));
            std::ranges::sort(drawn);
            // More than the sheet, the outline and a solid fill: a gradient was drawn, whichever way.
            EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 3) << "gradient " << gradient;
            EXPECT_EQ(gRealised > 0, realised) << "gradient " << gradient;
        }
    }
}

// Each table below is made of inputs where the pairs that a rule treats differently give different answers: a box
// wider than it is high and off the origin, x-scales unlike y-scales, pens of odd and even width, values on both
// sides of each rounding.
constexpr QorRect kTall{10, 20, 50, 80};

TEST_F(Symbols, APlainPenGrowsEverySideByHalfItsWidthRoundedUpAndOne) {
    // (width + 1) / 2 + 1 for a pen of one width and height, no end styles and no cap or join; 0 for a hairline.
    for (const auto& [width, border] : {std::pair{0, 0}, {1, 2}, {2, 2}, {3, 3}, {4, 3}, {10, 6}, {11, 7}}) {
        SCOPED_TRACE(width);
        const SymbolHandle box = Keep(make.Styled(make.Box(SYM_RECTANGLE, kTall), width));
        EXPECT_EQ(Widen(CALCULATEBORDER(dc, FindSlot(box))), (RECT{border, border, border, border}));
        EXPECT_EQ(Bounds(box), Inflated(Widen(kTall), border, border));
        QorRect inner, outer;
        VOIDRECT(&inner);
        VOIDRECT(&outer);
        UNIONSYM(box, &inner, &outer);
        EXPECT_EQ(std::pair(Widen(inner), Widen(outer)), std::pair(Widen(kTall), Bounds(box)));
        CONTRACTBORDER(FindSlot(box));
        EXPECT_EQ(Bounds(box), Widen(kTall));
        EXPECT_EQ(Widen(CALCULATEBORDER(dc, FindSlot(box))), (RECT{border, border, border, border}));
        EXPECT_EQ(Bounds(box), Widen(kTall));
        EXPANDBORDER(FindSlot(box));
        EXPECT_EQ(Bounds(box), Inflated(Widen(kTall), border, border));
    }
}

TEST_F(Symbols, ABitmapMeasuresItsPixelsInTheLogicalUnitsOfEachAxis) {
    // The gallery's bitmap is 48 x 40 pixels: its source rectangle spans 47 x 39 of them, each so many units wide.
    for (const auto& [perX, perY, size] : {std::tuple{1, 1, SIZE{47, 39}}, {2, 3, SIZE{94, 117}}, {3, 2, {141, 78}}}) {
        SCOPED_TRACE(perX * 10 + perY);
        SetMapping(dc, gfx::SavedMapping{MM_ANISOTROPIC, {}, {perX, perY}, {}, {1, 1}});
        for (const bool isVirtual : {false, true}) EXPECT_EQ(Bounds(Keep(make.Bitmap(isVirtual))).Size(), size);
    }
}

TEST_F(Symbols, ScaledValuesRoundHalfUpThenTruncateAndStopAtTheLargest) {
    // (v * n + d / 2) / d in 32 bits, truncating toward zero.
    struct Case {
        int d, n;
        int16_t value, scaled;
    };
    for (const auto& [d, n, value, scaled] : {
             Case{4, 1, 5, 1},     // 7 / 4
             {4, 1, 6, 2},         // 8 / 4
             {4, 1, -6, -1},       // -4 / 4
             {4, 1, -7, -1},       // -5 / 4
             {4, 1, -10, -2},      // -8 / 4
             {3, 1, 1, 0},         // 2 / 3: d / 2 is 1 for an odd d
             {3, 1, 2, 1},         // 3 / 3
             {2, 3, 1, 2},         // 4 / 2
             {3, 2, 30000, 20000}, // 60001 / 3
             {2, 3, 30000, 32767}, // 90001 / 2 is past the largest
             {1, 2, 16383, 32766}, // just below it
             {1, 2, 16384, 32767}, // just above it
         }) {
        int16_t values[] = {value};
        SCALEVALUES(d, n, values, 1);
        EXPECT_EQ(values[0], scaled) << d << ' ' << n << ' ' << value;
    }
}

TEST_F(Symbols, ATransformContextMapsEachAxisOfOneRectangleOntoTheOther) {
    struct Case {
        QorRect from, to;
        QorMapping mapping;
    };
    for (const auto& [from, to, expected] : {
             Case{kTall, {5, 7, 105, 57}, {MM_ANISOTROPIC, {10, 20}, {40, 60}, {5, 7}, {100, 50}}},
             {{10, 20, 10, 80}, {5, 7, 105, 57}, {MM_ANISOTROPIC, {10, 20}, {1, 60}, {5, 7}, {100, 50}}},
             {{10, 20, 50, 15}, {5, 7, 105, 57}, {MM_ANISOTROPIC, {10, 20}, {40, 1}, {5, 7}, {100, 50}}},
             {kTall, {5, 7, 0, 57}, {MM_ANISOTROPIC, {10, 20}, {40, 60}, {5, 7}, {1, 50}}},
             {kTall, {5, 7, 105, 7}, {MM_ANISOTROPIC, {10, 20}, {40, 60}, {5, 7}, {100, 1}}},
         }) {
        const auto flat = [](const QorMapping& m) {
            return std::array<int, 9>{m.mode,          m.windowOrg.x,    m.windowOrg.y,
                                      m.windowExt.cx,  m.windowExt.cy,   m.viewportOrg.x,
                                      m.viewportOrg.y, m.viewportExt.cx, m.viewportExt.cy};
        };
        QorMapping mapping{};
        SETTRANSFORMDC(dc, &from, &to);
        GETMAPPING(dc, &mapping);
        EXPECT_EQ(flat(mapping), flat(expected)) << Widen(from).left << ' ' << Widen(to).right;
    }
}

TEST_F(Symbols, FlippingReflectsALineInItsOwnAxisOnly) {
    struct Case {
        bool horizontal;
        int a, b;
        POINT start, end;
        RECT bounds;
    };
    // A line from (2, 3) to (12, 7) taken to a + b - v in x or in y.
    for (const auto& [horizontal, a, b, start, end, bounds] : {
             Case{true, 0, 20, {18, 3}, {8, 7}, {8, 3, 18, 7}},
             {true, 5, 1, {4, 3}, {-6, 7}, {-6, 3, 4, 7}},
             {false, 0, 30, {2, 27}, {12, 23}, {2, 23, 12, 27}},
             {false, 5, 1, {2, 3}, {12, -1}, {2, -1, 12, 3}},
         }) {
        SCOPED_TRACE(a * 100 + b * 10 + horizontal);
        const SymbolHandle line = Keep(CREATELINESYM(dc, context, 2, 3, 12, 7));
        EXPECT_TRUE(FLIPSYM(line, a, b, horizontal));
        const SymbolSlot& slot = *FindSlot(line);
        const POINT reference = Widen(slot.origin) + Widen(slot.dataOffset);
        EXPECT_EQ(std::pair(reference + Widen(slot.line.start), reference + Widen(slot.line.end)),
                  std::pair(start, end));
        EXPECT_EQ(Bounds(line), bounds);
    }
    // A line with a bar at its start and an arrow at its end, more to the right than down, has a border of its own on
    // each side; a flip takes the two borders of its axis to each other's side and leaves the other two.
    for (const bool horizontal : {true, false}) {
        const SymbolHandle arrow = Keep(make.Arrow(CREATELINESYM(dc, context, 20, 30, 80, 50)));
        const RECT border = Widen(FindSlot(arrow)->border), bounds = Bounds(arrow);
        ASSERT_NE(border.left, border.right);
        ASSERT_NE(border.top, border.bottom);
        ASSERT_NE(border.left, border.top);
        ASSERT_NE(border.right, border.bottom);
        FLIPSYM(arrow, 0, 100, horizontal);
        const RECT flippedBorder = horizontal ? RECT{border.right, border.top, border.left, border.bottom}
                                              : RECT{border.left, border.bottom, border.right, border.top};
        const RECT flippedBounds = horizontal ? RECT{100 - bounds.right, bounds.top, 100 - bounds.left, bounds.bottom}
                                              : RECT{bounds.left, 100 - bounds.bottom, bounds.right, 100 - bounds.top};
        EXPECT_EQ(Widen(FindSlot(arrow)->border), flippedBorder);
        EXPECT_EQ(Bounds(arrow), flippedBounds);
    }
}

TEST_F(Symbols, FlippingAGroupReflectsEachMemberInPlaceWhateverBorderLiesAroundThem) {
    // A box from (20, 30) to (40, 50) with a pen of 2, so a border of 2, and a bare box from (50, 34) to (60, 40). The
    // group's origin is their geometry's corner (20, 30), while the frame of a group other than a composite is its
    // bounds, which begin 2 before it on each axis: the members are reflected about that frame seen from the origin.
    // Taken to 100 - v, the boxes are (60, 80) and (40, 50) across, or (50, 70) and (60, 66) down.
    struct Case {
        uint8_t type;
        bool horizontal;
        RECT first, second, bounds;
    };
    for (const auto& [type, horizontal, first, second, bounds] : {
             Case{SYM_CLOSED_GROUP, true, {60, 30, 80, 50}, {40, 34, 50, 40}, {40, 28, 82, 52}},
             {SYM_CLOSED_GROUP, false, {20, 50, 40, 70}, {50, 60, 60, 66}, {18, 48, 60, 72}},
             {SYM_OPEN_GROUP, true, {60, 30, 80, 50}, {40, 34, 50, 40}, {40, 28, 82, 52}},
             {SYM_OPEN_GROUP, false, {20, 50, 40, 70}, {50, 60, 60, 66}, {18, 48, 60, 72}},
             {SYM_COMPOSITE, true, {60, 30, 80, 50}, {40, 34, 50, 40}, {40, 28, 82, 52}},
             {SYM_COMPOSITE, false, {20, 50, 40, 70}, {50, 60, 60, 66}, {18, 48, 60, 72}},
         }) {
        SCOPED_TRACE(testing::Message() << int(type) << " " << horizontal);
        const SymbolHandle group = Keep(make.Group(type, {make.Styled(make.Box(SYM_RECTANGLE, {20, 30, 40, 50}), 2),
                                                          make.Box(SYM_RECTANGLE, {50, 34, 60, 40})}));
        ASSERT_EQ(Bounds(group), (RECT{18, 28, 60, 52}));
        EXPECT_TRUE(FLIPSYM(group, 0, 100, horizontal));
        const SymbolSlot& slot = *FindSlot(group);
        const POINT reference = Widen(slot.origin) + Widen(slot.dataOffset);
        const std::vector<SymbolHandle> members = gfx::MembersOf(slot);
        ASSERT_EQ(members.size(), 2u);
        EXPECT_EQ(Moved(gfx::GeometryBox(*FindSlot(members[0])), reference), first);
        EXPECT_EQ(Moved(gfx::GeometryBox(*FindSlot(members[1])), reference), second);
        EXPECT_EQ(Bounds(group), bounds);
    }
}

TEST_F(Symbols, AnArcIsBoundedByTheWayItRunsAndAReversedArcTheOtherWay) {
    // The box's centre is (50, 30); from its east point (100, 30) to its north point (50, 0) an arc runs
    // anticlockwise through the north-east quarter, and the reversed arc runs the other three quarters. The ellipse
    // counts its box inclusively, 101 x 61 about that centre, so a side that the arc reaches is at 0, 0, 101 or 61.
    const QorRect box{0, 0, 100, 60};
    for (const auto& [type, bounds] :
         {std::pair{uint8_t(SYM_ARC), RECT{50, 0, 101, 30}}, {uint8_t(SYM_REVERSE_ARC), RECT{0, 0, 101, 61}}}) {
        SCOPED_TRACE(int(type));
        EXPECT_EQ(Bounds(Keep(CREATEARCSYM(dc, context, type, &box, 100, 30, 50, 0))), bounds);
    }
}

TEST_F(Symbols, OffsettingAListMovesEachMemberAlongEachAxisByItsOwnAmount) {
    SymbolList list{};
    const SymbolHandle box = Keep(make.Box(SYM_RECTANGLE, kTall)), line = Keep(CREATELINESYM(dc, context, 2, 3, 12, 7));
    APPENDSYM(&list, box);
    APPENDSYM(&list, line);
    EXPECT_TRUE(OFFSETLIST(&list, 3, -5));
    EXPECT_EQ(std::pair(Bounds(box), Bounds(line)), std::pair(RECT{13, 15, 53, 75}, RECT{5, -2, 15, 2}));
    EXPECT_EQ(Widen(FindSlot(line)->origin), (POINT{5, -2}));
    REMOVE(box, &list);
    REMOVE(line, &list);
}

TEST_F(Symbols, EachBuiltInPatternIsItsOwnCellOfTheStripAndTilesItsBitmap) {
    // Rows top first; bit 7 is the leftmost pixel, a 0 is the black foreground and a 1 the white background, so
    // that the monochrome bitmap's bits are these bytes again.
    constexpr uint8_t kCells[32][8] = {
        {0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD}, {0xF3, 0xE7, 0xCF, 0x9F, 0x3F, 0x7E, 0xFC, 0xF9},
        {0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF, 0xCF}, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},
        {0x9F, 0x9F, 0x9F, 0x9F, 0x9F, 0x00, 0x9F, 0x9F}, {0x00, 0xBB, 0xBB, 0xBB, 0x00, 0xBB, 0xBB, 0xBB},
        {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00}, {0x01, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF},
        {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11}, {0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22},
        {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, {0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF},
        {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE}, {0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF},
        {0xBF, 0xFF, 0xFB, 0xFF, 0xBF, 0xFF, 0xFB, 0xFF}, {0x7F, 0xFB, 0xDF, 0xFD, 0xBF, 0xF7, 0xFE, 0xEF},
        {0x9F, 0x9F, 0xF9, 0x39, 0x27, 0xE7, 0x7E, 0x72}, {0x9F, 0xFF, 0xFF, 0xFF, 0x9F, 0xFF, 0xFF, 0xFF},
        {0x33, 0xFF, 0x3F, 0xFF, 0x33, 0xFF, 0x3F, 0xFF}, {0xFC, 0xF9, 0xF3, 0xFF, 0x9F, 0xCF, 0xE7, 0xFF},
        {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, {0x80, 0x9F, 0x9F, 0x9F, 0x00, 0xF9, 0xF9, 0xF9},
        {0x9F, 0x3F, 0x7E, 0xFC, 0xF9, 0xF0, 0x66, 0x0F}, {0xF9, 0xFE, 0x7F, 0x7F, 0x7E, 0xBD, 0xDB, 0xE7},
        {0xF1, 0xF1, 0xE4, 0x0E, 0x1F, 0x1F, 0x4E, 0xE0}, {0x1E, 0x3E, 0x7E, 0x3E, 0x1E, 0xCC, 0xE0, 0xCC},
        {0xC9, 0xE3, 0xF7, 0xFF, 0x00, 0xFF, 0x3E, 0x9C}, {0xFF, 0x7E, 0x3C, 0x99, 0xE7, 0xC3, 0x99, 0xFF},
        {0x55, 0xEA, 0xF5, 0xFA, 0xFD, 0xFF, 0xFD, 0xFA}, {0x38, 0x74, 0xEE, 0x47, 0x87, 0xC5, 0xCE, 0x5C},
        {0x88, 0x76, 0x70, 0x70, 0x88, 0x67, 0x0F, 0x0F}, {0x00, 0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xD5, 0xAA},
    };
    for (unsigned number = 0; number < 32; ++number) {
        // Sixteen pixels square: two bytes a row, each the cell's row, and the cell's rows twice over.
        Bytes expected;
        for (int row = 0; row < 16; ++row) expected.insert(expected.end(), 2, kCells[number][row % 8]);
        const OwnedBitmap bitmap(CREATEPATTERNBITMAP(dc, number, 16, 16));
        EXPECT_EQ(GetBitmapBits(bitmap), expected) << number;
    }
    // Wider than high and higher than wide, the pattern runs to the far column and the last row.
    for (const SIZE size : {SIZE{24, 16}, SIZE{16, 24}}) {
        for (unsigned number = 0; number < 32; ++number) {
            const OwnedBitmap bitmap(CREATEPATTERNBITMAP(dc, number, size.cx, size.cy));
            const MemoryDC drawn(bitmap);
            for (const POINT at : {POINT{size.cx - 1, size.cy - 1}, POINT{size.cx - 3, size.cy - 6}}) {
                const bool background = kCells[number][at.y % 8] >> (7 - at.x % 8) & 1;
                EXPECT_EQ(GetPixel(drawn, at.x, at.y), background ? kWhite : kBlack)
                    << number << " at " << at.x << ", " << at.y << " of " << size.cx << " x " << size.cy;
            }
        }
    }
}

TEST_F(Symbols, APlotterDrawsEachPatternAsTheHatchMostLikeIt) {
    UseSheet(40, 40, Plotter());
    constexpr int kSolid = -1, B = HS_BDIAGONAL, V = HS_VERTICAL, X = HS_CROSS, H = HS_HORIZONTAL, D = HS_DIAGCROSS;
    constexpr int kHatches[34] = {B,      B, kSolid, V,      X,      X,      kSolid, H,      kSolid,
                                  B,      V, kSolid, kSolid, kSolid, kSolid, kSolid, kSolid, kSolid,
                                  kSolid, B, X,      X,      D,      D,      D,      D,      D,
                                  D,      D, D,      kSolid, kSolid, kSolid, kSolid}; // the last two are the hook's 32
                                                                                      // and 33
    for (unsigned number = 0; number < 34; ++number) {
        const HBRUSH brush = CREATEINDEXBRUSH(dc, uint8_t(SYM_FILL_PATTERN + number), kInk);
        const LOGBRUSH made = GetObject(brush).value();
        DeleteObject(brush);
        EXPECT_EQ(made.lbColor, kInk);
        EXPECT_EQ(made.lbStyle == BS_HATCHED ? made.lbHatch : kSolid, kHatches[number]) << number;
        EXPECT_EQ(made.lbStyle, kHatches[number] == kSolid ? BS_SOLID : BS_HATCHED) << number;
    }
}

TEST_F(Symbols, TurningAddsTheAnglesWithinATurnAndOnlyOddAnglesKeepTheShape) {
    const SymbolHandle box = Keep(make.Box(SYM_RECTANGLE, kTall)), line = Keep(CREATELINESYM(dc, context, 2, 3, 12, 7));
    // Each step turns both further; a line is never kept to its shape.
    for (const auto& [by, angle] : {std::pair{450, 450}, {450, 900}, {2700, 0}, {3300, 3300}, {1200, 900}}) {
        SCOPED_TRACE(by);
        Rotate(box, by);
        Rotate(line, by);
        EXPECT_EQ(int(FindSlot(box)->angle), angle);
        EXPECT_EQ(int(FindSlot(line)->angle), angle);
        EXPECT_EQ(bool(FindSlot(box)->flags & SYM_KEEP_SHAPE), angle % 900 != 0);
        EXPECT_FALSE(FindSlot(line)->flags & SYM_KEEP_SHAPE);
    }
    // Either flip turns an angle the other way.
    for (const auto& [turned, flipped] : {std::pair{0, 0}, {300, 3300}, {3300, 300}}) {
        for (const bool horizontal : {true, false}) {
            const SymbolHandle other = Keep(make.Box(SYM_RECTANGLE, kTall));
            Rotate(other, turned);
            FLIPSYM(other, 0, 100, horizontal);
            EXPECT_EQ(int(FindSlot(other)->angle), flipped) << turned << ' ' << horizontal;
        }
    }
}

TEST_F(Symbols, AFlippedArcRunsTheOtherWayAndAPieOrChordExchangesItsEnds) {
    // The gallery's arcs run from (90, 50) to (40, 90) in (18, 26, 82, 74); x goes to 120 - x, y to 110 - y.
    struct Case {
        uint8_t type, flippedType;
        bool horizontal;
        POINT start, end;
        RECT box;
    };
    for (const auto& [type, flippedType, horizontal, start, end, box] : {
             Case{SYM_ARC, SYM_REVERSE_ARC, true, {30, 50}, {80, 90}, {38, 26, 102, 74}},
             {SYM_REVERSE_ARC, SYM_ARC, true, {30, 50}, {80, 90}, {38, 26, 102, 74}},
             {SYM_PIE, SYM_PIE, true, {80, 90}, {30, 50}, {38, 26, 102, 74}},
             {SYM_CHORD, SYM_CHORD, true, {80, 90}, {30, 50}, {38, 26, 102, 74}},
             {SYM_ARC, SYM_REVERSE_ARC, false, {90, 60}, {40, 20}, {18, 36, 82, 84}},
             {SYM_PIE, SYM_PIE, false, {40, 20}, {90, 60}, {18, 36, 82, 84}},
         }) {
        SCOPED_TRACE(int(type) * 10 + horizontal);
        const SymbolHandle arc = Keep(make.Arc(type));
        FLIPSYM(arc, horizontal ? 0 : 50, horizontal ? 120 : 60, horizontal);
        const SymbolSlot& slot = *FindSlot(arc);
        const POINT at = Widen(slot.origin) + Widen(slot.dataOffset);
        EXPECT_EQ(int(slot.type), int(flippedType));
        EXPECT_EQ(std::pair(at + Widen(slot.arc.start), at + Widen(slot.arc.end)), std::pair(start, end));
        EXPECT_EQ(Moved(Widen(slot.arc.box), at), box);
    }
}

TEST_F(Symbols, TilesStartWholeTilesBeforeTheClipAndStepByTheirOwnWidthAndHeight) {
    constexpr COLORREF kDot = RGB(200, 40, 40);
    const MemoryDC dot(dc, 1, 1);
    FillSolidRect(dot, {0, 0, 1, 1}, kDot);
    struct Case {
        const char* name;
        std::function<SymbolHandle()> content;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        // A 10 x 6 tile at (3, 5) from the group's origin (18, 26) is at (21, 31); the clip's ellipse starts at
        // (18, 26), so the first tile is one width left and one height up, at (11, 25). A box's outline takes in its
        // right and bottom edges, which the next tile's outline covers: outlines in columns 11 + 10k and rows 25 + 6k,
        // between them the fill.
        {"box",
         [&] {
             return make.Styled(make.Box(SYM_RECTANGLE, {3, 5, 13, 11}));
         },
         {{41, 45, kInk},
          {51, 45, kInk},
          {45, 43, kInk},
          {45, 49, kInk},
          {45, 37, kInk},
          {50, 45, kFill},
          {45, 48, kFill},
          {45, 42, kFill},
          {46, 52, kFill},
          {42, 47, kFill}}},
        // A bitmap of one pixel is a tile of 1 x 1: it steps by one column and one row, so that every pixel of the
        // ellipse, those of each parity next to each other among them, takes its colour.
        {"one pixel",
         [&] { return CREATEBITMAPSYM(dc, context, 0, 0, dot.Bitmap(), true, true); },
         {{50, 50, kDot}, {51, 50, kDot}, {50, 51, kDot}, {51, 51, kDot}, {30, 40, kDot}, {31, 41, kDot}}},
    };
    for (const auto& [name, content, pixels] : cases) {
        SCOPED_TRACE(name);
        Drawn(Keep(make.Clipped(SYM_TILED_GROUP, content())));
        ExpectPixels(pixels);
    }
}

TEST_F(Symbols, TilingAContentThatIsNoSymbolOrHasVoidBoundsSucceedsAndDrawsNoTile) {
    // The group's ellipse is still outlined in its pen; inside it nothing is drawn. Measured again, the box with void
    // bounds would be a tile of 10 x 10.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        const SymbolHandle content = named ? make.Styled(make.Box(SYM_RECTANGLE, {3, 3, 13, 13})) : 0;
        if (named) gallery::Slot(content)->bounds = {13, 13, 3, 3};
        const Pixels drawn = Drawn(Keep(make.Clipped(SYM_TILED_GROUP, content)));
        EXPECT_EQ(std::ranges::count(drawn, kFill), 0);
        EXPECT_EQ(sheet->At(kBox.left, 50), kInk);
        const auto row = std::span(drawn).subspan(50 * 200 + kBox.left + 2, kBox.right - kBox.left - 4);
        EXPECT_EQ(std::ranges::count(row, kWhite), std::ssize(row));
    }
}

TEST_F(Symbols, ASymbolInATextBlockIsOutlinedOnlyWhileTheTextBlockIsOutlined) {
    // A filled box at the head of the paragraph, its right edge 3 units before the indent of 20: drawn, it is filled
    // with its own brush, 11 x 11 inside an outline that takes in its right and bottom edges; outlined, only its
    // geometry is drawn, in the context's pen and brush, and none of its fill is left.
    const SymbolHandle text =
        Keep(make.Text(SYM_TEXT_BLOCK, "Bullet", make.Styled(make.Box(SYM_RECTANGLE, {0, 0, 12, 12}))));
    const auto bulletPixels = [&](COLORREF color) {
        const Pixels pixels = sheet->Pixels();
        int count = 0;
        for (int y = kBox.top; y < kBox.top + 20; ++y)
            for (int x = kBox.left; x < kBox.left + 17; ++x) count += pixels[y * 200 + x] == color;
        return count;
    };
    Drawn(text);
    EXPECT_EQ(bulletPixels(kFill), 11 * 11);
    sheet->Clear();
    EXPECT_TRUE(OUTLINESYM(text, dc));
    EXPECT_EQ(bulletPixels(kFill), 0);
    EXPECT_LT(bulletPixels(kWhite), 17 * 20);
}

TEST_F(Symbols, FittingWhatKeepsItsShapeTakesItsLongerSideToTheTargetsLongerSide) {
    // A clipped group keeps its shape. Its ellipse is 64 x 48 at (18, 26), so L = 64. The target's longer side M
    // gives the size: (M * 64 + 32) / 64 by (M * 48 + 32) / 64, from the target's top-left.
    struct Case {
        QorRect target;
        RECT bounds;
    };
    for (const auto& [target, bounds] : {
             Case{{5, 7, 106, 77}, {5, 7, 106, 83}}, // M = 101: 4880 / 64 is 76, where 4848 / 64 would be 75
             {{9, 4, 60, 105}, {9, 4, 110, 80}},     // M is the target's height, 101 again
             {{5, 7, 69, 55}, {5, 7, 69, 55}},       // a target of the same shape: 64 x 48
         }) {
        const SymbolHandle group = Keep(make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE, {3, 5, 13, 11})));
        SETSYMBOLBOUNDS(group, dc);
        ASSERT_TRUE(FindSlot(group)->flags & SYM_KEEP_SHAPE);
        EXPECT_TRUE(STRETCHSYMBOLTOFIT(dc, group, &target));
        EXPECT_EQ(Bounds(group), bounds) << Widen(target).right;
    }
}

TEST_F(Symbols, AStretchIsBakedAtOnceOnlyForDimensionLinesClippedGroupsAndTurnedCurvesAndTexts) {
    // Stretched to twice the width and three times the height; turned ones by 30 degrees first. What cannot be drawn
    // stretched has its stretch baked into its geometry at once: dimension lines, clipped groups, and turned arcs,
    // ellipses, labels, pies, rounded rectangles, chords, reversed arcs, parabolas and curves.
    struct Case {
        const char* name;
        std::function<SymbolHandle()> make;
        bool turned, baked;
    };
    const Case cases[] = {
        {"line", [&] { return CREATELINESYM(dc, context, 20, 30, 60, 50); }, false, false},
        {"turned line", [&] { return CREATELINESYM(dc, context, 20, 30, 60, 50); }, true, false},
        {"dimension line", [&] { return make.Dimension(20, 30, 60, 50); }, false, true},
        {"clipped group",
         [&] {
             return make.Clipped(SYM_CLIPPED_GROUP, make.Box(SYM_RECTANGLE, {3, 5, 13, 11}));
         },
         false, true},
        {"ellipse", [&] { return make.Box(SYM_ELLIPSE); }, false, false},
        {"turned ellipse", [&] { return make.Box(SYM_ELLIPSE); }, true, true},
        {"turned rectangle", [&] { return make.Box(SYM_RECTANGLE); }, true, false},
        {"turned rounded rectangle", [&] { return make.Box(SYM_ROUND_RECT); }, true, true},
        {"turned arc", [&] { return make.Arc(SYM_ARC); }, true, true},
        {"turned chord", [&] { return make.Arc(SYM_CHORD); }, true, true},
        {"turned polygon", [&] { return make.Through(SYM_POLYGON, gallery::kZigzag); }, true, false},
        {"turned polyline", [&] { return make.Through(SYM_POLYLINE, gallery::kZigzag); }, true, false},
        {"turned curve", [&] { return make.Through(SYM_CURVE, gallery::kZigzag); }, true, true},
        {"turned closed parabola", [&] { return make.Parabola(SYM_CLOSED_PARABOLA); }, true, true},
        {"turned polybezier", [&] { return make.Through(SYM_POLYBEZIER, gallery::kLoop); }, true, false},
        {"label", [&] { return make.Label("Label", 22); }, false, false},
        {"turned label", [&] { return make.Label("Label", 22); }, true, true},
    };
    const QorRect unit{0, 0, 1, 1}, scaled{0, 0, 2, 3};
    for (const auto& [name, made, turned, baked] : cases) {
        SCOPED_TRACE(name);
        const SymbolHandle symbol = Keep(made());
        if (turned) Rotate(symbol, 300);
        SETTRANSFORMDC(dc, &unit, &scaled);
        EXPECT_TRUE(STRETCHSYM(symbol, dc));
        SETTRANSFORMDC(dc, nullptr, nullptr);
        EXPECT_EQ(gfx::IsStretched(*FindSlot(symbol)), !baked);
    }
}

TEST_F(Symbols, FlippingAPictureReflectsThePartOfItThatItShowsWithinItsPixels) {
    // The gallery's bitmap is 48 x 40 pixels; shown from (4, 6) to (19, 29), all four edges in, its part is taken to
    // 47 - x across, (28, 6) to (43, 29), or to 39 - y down, (4, 10) to (19, 33).
    struct Case {
        bool isVirtual, horizontal;
        RECT source;
    };
    for (const auto& [isVirtual, horizontal, source] : {
             Case{false, true, {28, 6, 43, 29}},
             {false, false, {4, 10, 19, 33}},
             {true, true, {28, 6, 43, 29}},
             {true, false, {4, 10, 19, 33}},
         }) {
        SCOPED_TRACE(testing::Message() << isVirtual << " " << horizontal);
        const SymbolHandle bitmap = Keep(make.Bitmap(isVirtual));
        gallery::Slot(bitmap)->bitmap.source = {4, 6, 19, 29};
        SETSYMBOLBOUNDS(bitmap, dc);
        EXPECT_TRUE(FLIPSYM(bitmap, 0, 100, horizontal));
        EXPECT_EQ(Widen(FindSlot(bitmap)->bitmap.source), source);
    }
}

TEST_F(Symbols, NewBoundsOfAStretchedSymbolKeepItsReferencePointWhereItIsShown) {
    // A line from (x1, y1) to (x2, y2) is stretched to twice its width and three times its height about (0, 0), and
    // its bounds are then set anew: the stretch is dropped and the natural line drawn from where its start was shown.
    // In each axis l = (origin - x0) * W / w + offset and the new reference x0 + w * l / W, with w the shown span and
    // W the natural one; a span of 0 stays 0 (an upright line is not widened) and counts as 1.
    struct Case {
        int x1, y1, x2, y2;
        POINT start, end;
    };
    for (const auto& [x1, y1, x2, y2, start, end] : {
             Case{50, 80, 10, 20, {100, 240}, {60, 180}}, // shown 80 x 180 from (20, 60), natural 40 x 60
             {50, 80, 49, 20, {100, 240}, {99, 180}},     // natural width 1: l = 1, shown 2 wide from 98
             {30, 50, 30, 10, {60, 150}, {60, 110}},      // upright: natural width 0
             {50, 80, 10, 79, {100, 240}, {60, 239}},     // natural height 1: l = 1, shown 3 high from 237
             {50, 30, 10, 30, {100, 90}, {60, 90}},       // level: natural height 0
             {10, 20, 50, 30, {20, 60}, {60, 70}},        // the reference point at the top-left corner
         }) {
        SCOPED_TRACE(x2);
        const SymbolHandle line = Keep(CREATELINESYM(dc, context, x1, y1, x2, y2));
        const QorRect unit{0, 0, 1, 1}, scaled{0, 0, 2, 3};
        SETTRANSFORMDC(dc, &unit, &scaled);
        STRETCHSYM(line, dc);
        SETTRANSFORMDC(dc, nullptr, nullptr);
        ASSERT_TRUE(gfx::IsStretched(*FindSlot(line)));
        SETSYMBOLBOUNDS(line, dc);
        const SymbolSlot& slot = *FindSlot(line);
        const POINT reference = Widen(slot.origin) + Widen(slot.dataOffset);
        EXPECT_FALSE(gfx::IsStretched(slot));
        EXPECT_EQ(std::pair(reference + Widen(slot.line.start), reference + Widen(slot.line.end)),
                  std::pair(start, end));
        EXPECT_EQ(Bounds(line), RectBetween(start, end));
    }
}

TEST_F(Symbols, APictureThatCannotBeShownIsItsBoxWithBothDiagonals) {
    // The gallery's bitmap is 48 x 40 pixels at (26, 30): its box runs to (73, 69). A placeholder's diagonals cross
    // row 35 near 32 and 67, between its sides at 26 and 73, and leave the rest of the row white.
    const auto placeholder = [&] {
        const std::vector<int> ink{26, 32, 67, 73};
        for (int x = 20; x < 80; ++x) {
            const bool near = std::ranges::any_of(ink, [x](int at) { return std::abs(x - at) <= 1; });
            if (!near && sheet->At(x, 35) != kWhite) return false;
        }
        return std::ranges::all_of(ink, [&](int at) {
            return sheet->At(at - 1, 35) == kInk || sheet->At(at, 35) == kInk || sheet->At(at + 1, 35) == kInk;
        });
    };
    for (const bool isVirtual : {false, true}) {
        SCOPED_TRACE(isVirtual);
        const SymbolHandle bitmap = Keep(make.Bitmap(isVirtual));
        Drawn(bitmap);
        EXPECT_FALSE(placeholder()) << "shown";
        // Without a bitmap.
        const uint16_t handle = FindSlot(bitmap)->bitmap.handle;
        FindSlot(bitmap)->bitmap.handle = 0;
        Drawn(bitmap);
        EXPECT_TRUE(placeholder()) << "no bitmap";
        FindSlot(bitmap)->bitmap.handle = handle;
        // Only measured: a placeholder leaves the sheet as it was and its diagonals measure the box.
        const unsigned mode = GETIMAGEMODE(dc);
        SETIMAGEMODE(dc, mode & ~QOR_IMAGE_RENDER);
        Drawn(bitmap);
        QorImageStats stats{};
        GETIMAGESTATS(dc, &stats);
        EXPECT_EQ(sheet->Count(kWhite), 200 * 200) << "measured";
        EXPECT_EQ(Widen(stats.bounds), (RECT{26, 30, 73, 69}));
        SETIMAGEMODE(dc, mode);
    }
    // A device that takes no pixels.
    UseSheet(200, 200, Plotter());
    for (const bool isVirtual : {false, true}) {
        Drawn(Keep(make.Bitmap(isVirtual)));
        EXPECT_TRUE(placeholder()) << "plotter " << isVirtual;
    }
    // Inside a path, as a closed group's member, a picture gives its box alone, which the group's brush fills.
    UseSheet(200, 200);
    for (const bool isVirtual : {false, true}) {
        Drawn(Keep(make.Styled(make.Group(SYM_CLOSED_GROUP, {make.Bitmap(isVirtual)}))));
        for (const auto& [x, y] : {std::pair{40, 35}, {60, 35}, {30, 60}, {49, 50}})
            EXPECT_EQ(sheet->At(x, y), kFill) << isVirtual << ' ' << x << ", " << y;
    }
}

TEST_F(Symbols, AVirtualBitmapShowsTheSamePixelsThroughEachRouteToADevice) {
    // The gallery's bitmap, 48 x 40 pixels of light blue with red from (4, 4) to (27, 17), shown at (26, 30) on an
    // opaque background, whole, by a part of it, and stretched past the sheet's edges: as one stretched DIB, as DIBs of
    // four lines at most, or through the library's own transfer; and in a metafile, which takes it as a DIB or else as
    // its placeholder.
    const COLORREF blue = RGB(120, 190, 230), red = RGB(220, 60, 40);
    const auto opaque = [&] {
        const SymbolHandle bitmap = Keep(make.Bitmap(true));
        SETSYMBOLBACKGROUND(gallery::Slot(bitmap), true, kWhite);
        return bitmap;
    };
    const Shown whole{{26, 30, 73, 69},
                      {{26, 30, blue},
                       {73, 30, blue},
                       {26, 69, blue},
                       {73, 69, blue},
                       {29, 33, blue},
                       {30, 34, red},
                       {53, 34, red},
                       {30, 47, red},
                       {53, 47, red},
                       {54, 47, blue},
                       {53, 48, blue},
                       {40, 60, blue}}};
    // Its part from (8, 4) to (47, 39), 40 x 36 pixels, holds the red from (0, 0) to (19, 13).
    const Shown partOfIt{{26, 30, 65, 65},
                         {{26, 30, red},
                          {45, 30, red},
                          {26, 43, red},
                          {45, 43, red},
                          {46, 43, blue},
                          {45, 44, blue},
                          {65, 30, blue},
                          {26, 65, blue},
                          {65, 65, blue}}};
    // Stretched three times across and twice down, its 47 x 39 units cover device pixels from (78, 60) to (219, 138),
    // and the sheet's edges cut them at column 199 and row 135. The visible part takes in the column and the row
    // beyond the clip box, which the sheet leaves out: its 123 x 77 pixels need the source's 42 x 39 (123 x 48 / 142
    // and 77 x 40 / 79, rounded), so each column of the source covers 123 / 42 or 142 / 48 pixels, near 2.94, and
    // each row 77 / 39 or 79 / 40, near 1.97: the red runs from about 89.8 to 160 across and from 67.9 to 95.5 down.
    const Shown stretchedPastTheSheet{{78, 60, 199, 135},
                                      {{78, 60, blue},
                                       {199, 60, blue},
                                       {78, 135, blue},
                                       {199, 135, blue},
                                       {87, 70, blue},
                                       {92, 66, blue},
                                       {92, 70, red},
                                       {158, 70, red},
                                       {92, 93, red},
                                       {158, 93, red},
                                       {163, 70, blue},
                                       {92, 97, blue},
                                       {150, 120, blue}}};
    constexpr gfx::SavedMapping kThreeByTwo{MM_ANISOTROPIC, {}, {1, 1}, {}, {3, 2}};
    struct Case {
        int rasterCaps;
        bool dibs;
    };
    for (const auto& [rasterCaps, dibs] : {Case{RC_BITBLT | RC_STRETCHDIB, true},
                                           {RC_BITBLT | RC_DIBTODEV, true},
                                           {RC_BITBLT | RC_STRETCHDIB | RC_DIBTODEV, false}}) {
        SCOPED_TRACE(rasterCaps * 2 + dibs);
        const ScopedValue route(gfx::gSettings.dibsToPrinter, dibs);
        UseSheet(200, 136, DeviceProfile{{{TECHNOLOGY, DT_RASPRINTER}, {RASTERCAPS, rasterCaps}}});
        const SymbolHandle bitmap = opaque(), part = opaque();
        Drawn(bitmap);
        ExpectShown(whole);
        FindSlot(part)->bitmap.source = gfx::ForSlot(RECT{8, 4, 47, 39});
        SETSYMBOLBOUNDS(part, dc);
        Drawn(part);
        ExpectShown(partOfIt);
        SetMapping(dc, kThreeByTwo);
        Drawn(bitmap);
        ExpectShown(stretchedPastTheSheet);
    }
    // The line form asks the abort procedure before each band, the bottom band first: told to stop at its third
    // question, it has sent the two bottom bands of four lines, rows 62 to 69. Stretched as above, its 77 lines, the
    // last of them under the sheet's edge, make 19 bands of four and a last one of the top line alone: stopped at the
    // 20th question it leaves that line out. After the symbol the drawing asks once more whether to go on.
    struct Stop {
        bool stretched;
        int abortAt, checks;
        RECT ink;
    };
    for (const auto& [stretched, abortAt, checks, ink] : {Stop{false, 3, 4, {26, 62, 73, 69}},
                                                          {true, 3, 4, {78, 129, 199, 135}},
                                                          {true, 20, 21, {78, 61, 199, 135}},
                                                          {true, 0, 21, {78, 60, 199, 135}}}) {
        SCOPED_TRACE(testing::Message() << stretched << ", " << abortAt);
        const ScopedValue route(gfx::gSettings.dibsToPrinter, true);
        UseSheet(200, 136, DeviceProfile{{{TECHNOLOGY, DT_RASPRINTER}, {RASTERCAPS, RC_BITBLT | RC_DIBTODEV}}});
        const SymbolHandle bitmap = opaque();
        if (stretched) SetMapping(dc, kThreeByTwo);
        SETDCABORTPROC(dc, CountingAbort);
        gAbortChecks = 0, gAbortAt = abortAt;
        Drawn(bitmap);
        EXPECT_EQ(sheet->InkBounds(), ink);
        EXPECT_EQ(gAbortChecks, checks);
    }
    UseSheet(200, 200);
    const HDC recorder = CREATEMETAFILE(nullptr);
    EXPECT_TRUE(DRAWSYM(opaque(), recorder));
    const HMETAFILE metafile(CLOSEMETAFILE(recorder).value);
    sheet->Clear();
    PlayMetaFile(dc, metafile);
    DELETEMETAFILE(metafile);
    ExpectShown(whole);
}

TEST_F(Symbols, AVirtualBitmapInAMetafileIsADibOfTheDepthItsFormatCallsForWithItsColoursHooked) {
    // A 6 x 3 bitmap of each format, in a metafile whose colour hook gives each colour its complement: one
    // StretchDIBits of the whole bitmap, 1 bit deep for one plane of 1 bit, 4 for 16 or 8 colours, 8 for 256, else
    // 24; with 2, 16 or 256 colours, none for 24 bits. An indexed bitmap's second colour, RGB(200, 100, 50), is
    // stored hooked, RGB(55, 155, 205), blue first.
    struct Case {
        uint8_t planes, bits;
        int depth, colors;
    };
    for (const auto& [planes, bits, depth, colors] : {Case{1, 1, 1, 2},
                                                      {1, 2, 24, 0},
                                                      {2, 1, 24, 0},
                                                      {1, 4, 4, 16},
                                                      {4, 1, 4, 16},
                                                      {3, 1, 4, 16},
                                                      {1, 8, 8, 256},
                                                      {8, 1, 8, 256},
                                                      {1, 16, 24, 0},
                                                      {1, 24, 24, 0},
                                                      {1, 32, 24, 0},
                                                      {3, 8, 24, 0}}) {
        SCOPED_TRACE(testing::Message() << int(planes) << " x " << int(bits));
        const HVBM pixels = VBMCREATE(6, 3, planes, bits, VM_MOVEABLE);
        ASSERT_TRUE(pixels);
        const bool ownTable = colors > 0 && planes * bits != 3;
        const QorColor table[] = {RGB(10, 20, 30), RGB(200, 100, 50)};
        if (ownTable) VBMSETCOLORTABLE(pixels, 0, 2, table);
        const SymbolHandle bitmap = Keep(make.Styled(CREATEVBMSYMFROMVBM(dc, context, 5, 7, pixels)));
        SETSYMBOLBACKGROUND(gallery::Slot(bitmap), true, kWhite);
        const HDC recorder = CREATEMETAFILE(nullptr);
        __SETCOLORHOOK(recorder, [](QorColor color) { return color ^ 0xFFFFFF; });
        EXPECT_TRUE(DRAWSYM(bitmap, recorder));
        const HMETAFILE metafile(CLOSEMETAFILE(recorder).value);
        const auto parsed = ParseMetaFile(MetaFileBytes(metafile));
        ASSERT_TRUE(parsed);
        const auto dibs = std::ranges::count(parsed->records, WORD(META_STRETCHDIB), &METARECORD::rdFunction);
        const auto dib = std::ranges::find(parsed->records, WORD(META_STRETCHDIB), &METARECORD::rdFunction);
        ASSERT_EQ(dibs, 1);
        // After the rop, the usage, the source's and the destination's place and size comes the header.
        constexpr std::size_t kHeader = 11;
        EXPECT_EQ(std::tuple(dib->Long(kHeader + 2), dib->Long(kHeader + 4), dib->Unsigned(kHeader + 6),
                             dib->Unsigned(kHeader + 7), dib->Long(kHeader + 8)),
                  std::tuple(6U, 3U, 1U, depth, 0U));
        const std::size_t line = (depth * 6 + 31) / 32 * 4;
        EXPECT_EQ(dib->rdParm.size(), 2 * kHeader + 40 + 4 * colors + 3 * line);
        if (ownTable) {
            const ByteView second = dib->BytesFrom(kHeader + 20 + 2).first(4);
            EXPECT_EQ(Bytes(second.begin(), second.end()), (Bytes{205, 155, 55, 0}));
        }
        DELETEMETAFILE(metafile);
    }
}

TEST_F(Symbols, ADeviceThatClipsByItselfIsGivenMembersThatLieApartOneByOne) {
    // A clipped group of two rectangles, the first at (10, 40, 30, 70): a second that meets it on any side, edges
    // touching, joins its clip path; one a unit off on any side makes a path of its own. Each path takes as many
    // clipping escapes as that of a group of one member. The members count from the top-left of both, so the first
    // is 20 x 30 from there: its left and top, right and bottom stay apart.
    UseSheet(200, 200, PathPrinter());
    SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_DEVICE_PATHS);
    const auto clips = [&](std::initializer_list<QorRect> members) {
        SymbolList list{};
        for (const QorRect& member : members) APPENDSYM(&list, make.Box(SYM_RECTANGLE, member));
        const SymbolHandle group =
            Keep(make.Styled(CREATECOMPOSITESYM(dc, context, SYM_CLIPPED_GROUP, 0, &list), 0, SYM_FILL_NONE));
        FindSlot(group)->group.content = make.Styled(make.Box(SYM_ELLIPSE, {0, 0, 10, 10}));
        Drawn(group);
        return std::ranges::count(sheet->Sent(), CLIP_TO_PATH, &SentEscape::escape);
    };
    constexpr QorRect kFirst{10, 40, 30, 70};
    const auto once = clips({kFirst});
    ASSERT_GT(once, 0);
    struct Case {
        QorRect second;
        int paths;
    };
    for (const auto& [second, paths] : {
             Case{{30, 40, 50, 70}, 1}, // touching on the right
             {{-10, 40, 10, 70}, 1},    // on the left
             {{10, 70, 30, 90}, 1},     // below
             {{10, 20, 30, 40}, 1},     // above
             {{0, 50, 20, 80}, 1},      // overlapping
             {{31, 40, 50, 70}, 2},     // apart on the right
             {{-10, 40, 9, 70}, 2},     // on the left
             {{10, 71, 30, 90}, 2},     // below
             {{10, 20, 45, 39}, 2},     // above, reaching further right than the first
             {{40, 80, 60, 90}, 2},     // apart both ways
         }) {
        EXPECT_EQ(clips({kFirst, second}), paths * once) << Widen(second).left << ", " << Widen(second).top;
    }
}

TEST_F(Symbols, ADeviceThatClipsByItselfHasTheBoundsOfEachRunFilledWithTheGroupsBrush) {
    // Two boxes apart are two runs: one from (10, 40) to (30, 70), higher than wide, and one from (40, 10) to
    // (70, 30), wider than high, so that neither starts at the group's origin (10, 10) on both axes. The bounds of
    // each are filled inside the path that the device clips to; the sheet does not clip for the device, so the fill
    // shows each box whole, and nothing between or beyond them.
    UseSheet(100, 100, PathPrinter());
    SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_DEVICE_PATHS);
    SymbolList list{};
    APPENDSYM(&list, make.Box(SYM_RECTANGLE, {10, 40, 30, 70}));
    APPENDSYM(&list, make.Box(SYM_RECTANGLE, {40, 10, 70, 30}));
    const SymbolHandle group =
        Keep(make.Styled(CREATECOMPOSITESYM(dc, context, SYM_CLIPPED_GROUP, 0, &list), 0, SYM_FILL_SOLID));
    FindSlot(group)->group.content = make.Styled(make.Box(SYM_ELLIPSE, {0, 0, 6, 6}));
    Drawn(group);
    ExpectPixels({{20, 55, kFill},
                  {13, 67, kFill},
                  {27, 43, kFill},
                  {55, 20, kFill},
                  {67, 13, kFill},
                  {43, 27, kFill},
                  {50, 55, kWhite},
                  {25, 20, kWhite},
                  {35, 35, kWhite},
                  {20, 75, kWhite},
                  {75, 20, kWhite}});
}

} // namespace

TEST_F(Symbols, ALabelsTextBoxMovesByHalfOrAllOfItsOwnWidthAcrossAndHeightDown) {
    // Text 10 wide and 4 high: half and whole are -5 and -10 across, -2 and -4 down.
    const SIZE text{10, 4};
    for (const auto& [alignment, shift] : {std::pair{BYTE(0), POINT{0, 0}},
                                           {BYTE(SYM_ALIGN_CENTRE | SYM_ALIGN_MIDDLE), POINT{-5, -2}},
                                           {BYTE(SYM_ALIGN_RIGHT | SYM_ALIGN_BOTTOM), POINT{-10, -4}},
                                           {BYTE(SYM_ALIGN_MIDDLE), POINT{0, -2}},
                                           {BYTE(SYM_ALIGN_BOTTOM), POINT{0, -4}}})
        EXPECT_EQ(gfx::AlignmentShift(alignment, text), shift) << int(alignment);
}

TEST_F(Symbols, ABitmapWiderOrTallerThanTheLargestCoordinateMakesNoSymbol) {
    for (const auto& [width, height, made] :
         {std::tuple{32768, 1, false}, {1, 32768, false}, {32767, 1, true}, {1, 32767, true}}) {
        const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, {});
        ASSERT_TRUE(bitmap);
        const SymbolHandle symbol = CREATEBITMAPSYM(dc, context, 0, 0, QorBitmap(bitmap), false, false);
        EXPECT_EQ(symbol != 0, made) << width << "x" << height;
        if (symbol)
            Keep(symbol);
        else
            DeleteObject(bitmap);
    }
}

TEST_F(Symbols, ABitmapsLinesAreWholeWordsOfItsPixels) {
    // 1 or 16 pixels of 1 bit fill one word, 17 two; 17 of 32 bits are 544 bits, 34 words. A copy without its colours
    // is monochrome, and a symbol keeps the bytes of a monochrome line.
    struct Case {
        int width, bits;
        bool keepColors;
        int copyBytes, symbolBytes;
    };
    for (const Case& test : {Case{1, 1, false, 2, 2},
                             {16, 1, false, 2, 2},
                             {17, 1, false, 4, 4},
                             {17, 32, false, 4, 4},
                             {17, 32, true, 68, 4}}) {
        SCOPED_TRACE(testing::Message() << test.width << " " << test.bits << " " << test.keepColors);
        const HBITMAP bitmap = CreateBitmap(test.width, 2, 1, test.bits, {});
        ASSERT_TRUE(bitmap);
        QorBitmapInfo description{};
        const QorBitmap copy = COPYBITMAP(QorBitmap(bitmap), &description, test.keepColors);
        DeleteObject(bitmap);
        ASSERT_TRUE(copy);
        EXPECT_EQ(+description.bmWidthBytes, test.copyBytes);
        EXPECT_EQ(+description.bmBitsPixel, test.keepColors ? test.bits : 1);
        const SymbolHandle symbol = Keep(CREATEBITMAPSYM(dc, context, 0, 0, copy, false, false));
        EXPECT_EQ(+FindSlot(symbol)->bitmap.lineBytes, test.symbolBytes);
    }
}

TEST(SymbolTypes, EachCodeIsFillableAndBorderedAsTheTypeTableSays) {
    // Only the low byte of the argument counts; codes above 30 are not used.
    constexpr unsigned fillable[] = {1, 3, 9, 10, 11, 13, 15, 16, 17, 24, 27, 28},
                       unbordered[] = {2, 5, 22, 25, 26, 29, 30};
    for (unsigned type = 0; type <= 30; ++type) {
        SCOPED_TRACE(type);
        const bool isFillable = std::ranges::count(fillable, type) != 0,
                   isBordered = !std::ranges::count(unbordered, type);
        for (const unsigned asked : {type, type | 0x300}) {
            EXPECT_EQ(FILLABLETYPE(asked) != 0, isFillable);
            EXPECT_EQ(BORDEREDTYPE(asked) != 0, isBordered);
        }
    }
}

TEST_F(Symbols, ALinesEndsAreHalfAgainAsLargeAsItsStoredEndSize) {
    // A hairline from (0, 0) to (40, 0) with a bar at one end: the bar runs (H - 1) / 2 above and below the line,
    // where H = end size * 3 / 2 (truncated), so end sizes 3, 4, 5 and 6 give H 4, 6, 7 and 9 and borders 1, 2, 3, 4.
    for (const auto& [size, border] : {std::pair{3, 1}, {4, 2}, {5, 3}, {6, 4}})
        for (const BYTE ends : {BYTE(QOR_END_BAR), BYTE(QOR_END_BAR * 16)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", ends " << int(ends));
            const SymbolHandle line = Keep(CREATELINESYM(dc, context, 0, 0, 40, 0));
            SETSYMBOLENDSTYLES(dc, FindSlot(line), ends, BYTE(size));
            const RECT drawn = Widen(FindSlot(line)->border);
            EXPECT_EQ(std::pair(drawn.top, drawn.bottom), std::pair(border, border));
        }
}
