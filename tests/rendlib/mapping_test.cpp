// The mappings that a render info carries: each type of each kind of picture, and each change to them. The pictures,
// targets and devices are wider than high by unlike amounts, so that no axis can pass for the other.
#include "rendlib/client.h"
#include "rendlib/mapping.h"

using namespace rend;

using namespace platform;

namespace {

using namespace test;

/// Mode, window origin and extent, viewport origin and extent.
using Mapping = std::array<int, 9>;

Mapping Fields(const QorMapping& mapping) {
    return {mapping.mode,          mapping.windowOrg.x,    mapping.windowOrg.y,
            mapping.windowExt.cx,  mapping.windowExt.cy,   mapping.viewportOrg.x,
            mapping.viewportOrg.y, mapping.viewportExt.cx, mapping.viewportExt.cy};
}

QorMapping FromFields(const Mapping& f) {
    return {std::int16_t(f[0]),
            {std::int16_t(f[1]), std::int16_t(f[2])},
            {std::int16_t(f[3]), std::int16_t(f[4])},
            {std::int16_t(f[5]), std::int16_t(f[6])},
            {std::int16_t(f[7]), std::int16_t(f[8])}};
}

/// What a type that is not listed leaves: nothing that any type would make.
constexpr Mapping kUntouched{3, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kIsotropic = MM_ISOTROPIC;
/// 300 by 100 pixels at (10, 20).
const RECT kDevice{10, 20, 310, 120};

struct RenderMapping : EngineTest {};

TEST_F(RenderMapping, EachTypeOfDrawingFitsItsOwnPartIntoTheTarget) {
    // A drawing 4800 by 2400 units from (-100, 4200), on pages 3000 wide and 4000 high: 8 pages to a column
    // (32767 / 4000), or 4 when the pages reach half as far. The printer has 300 pixels an inch across and 150 down.
    const OwnedDC printer = Printer::Open({{LOGPIXELSX, 300}, {LOGPIXELSY, 150}});
    struct Case {
        unsigned type, p1, p2;
        bool halfArea, metric;
        Mapping expected;
        RECT bounds{-100, 4200, 4700, 6600};
        SIZE page{3000, 4000};
    };
    const Case cases[] = {
        {KVR_MAP_WHOLE, 0, 0, false, false, {kIsotropic, -100, 4200, 4800, 2400, 10, 20, 300, 100}},
        // 100 * 480 * 3 / (300 * 2) across and / (150 * 2) down; by the centimetre 254 * 480 * 3 = 365760, over
        // 600 and 300, truncated.
        {KVR_MAP_ACTUAL_SIZE, 3, 2, false, false, {kIsotropic, 0, 0, 240, 480, 10, 20, 100, 100}},
        {KVR_MAP_ACTUAL_SIZE, 3, 2, false, true, {kIsotropic, 0, 0, 609, 1219, 10, 20, 100, 100}},
        {KVR_MAP_ACTUAL_SIZE, 2, 3, false, false, {kIsotropic, 0, 0, 106, 213, 10, 20, 100, 100}},
        // 32767 less 32767 mod 3000 (2767) and mod 4000 (767); 16383 less 1383 and 383.
        {KVR_MAP_DRAWING_AREA, 0, 0, false, false, {kIsotropic, 0, 0, 30000, 32000, 10, 20, 300, 100}},
        {KVR_MAP_DRAWING_AREA, 0, 0, true, false, {kIsotropic, 0, 0, 15000, 16000, 10, 20, 300, 100}},
        // -100 / 3000 truncates to page 0, not -1; 4200 / 4000 to page 1; (4700 + 2999) / 3000 to 2 pages and
        // (6600 + 3999) / 4000 to 2.
        {KVR_MAP_WHOLE_PAGES, 0, 0, false, false, {kIsotropic, 0, 4000, 6000, 4000, 10, 20, 300, 100}},
        // From 3500 / 3000 = 1 page across and 300 / 4000 = 0 down, to a right edge on a page's and a bottom 500 into
        // the second page down.
        {KVR_MAP_WHOLE_PAGES,
         0,
         0,
         false,
         false,
         {kIsotropic, 3000, 0, 3000, 8000, 10, 20, 300, 100},
         {3500, 300, 6000, 4500}},
        // Each edge by its own side of a page: 3100 / 3000 is a page across and 3500 / 4000 none down, (5900 + 2999) /
        // 3000 two pages across and (4100 + 3999) / 4000 two down.
        {KVR_MAP_WHOLE_PAGES,
         0,
         0,
         false,
         false,
         {kIsotropic, 3000, 0, 3000, 8000, 10, 20, 300, 100},
         {3100, 3500, 5900, 4100}},
        // Page 10 is the second of the second column; with half the reach, the second of the third.
        {KVR_MAP_PAGE, 0, 10, false, false, {kIsotropic, 3000, 4000, 3000, 4000, 10, 20, 300, 100}},
        {KVR_MAP_PAGE, 0, 10, true, false, {kIsotropic, 6000, 4000, 3000, 4000, 10, 20, 300, 100}},
        {KVR_MAP_PAGE, 9, 8, false, false, {kIsotropic, 0, 28000, 3000, 4000, 10, 20, 300, 100}},
        {KVR_MAP_PAGE, 8, 9, false, false, {kIsotropic, 3000, 0, 3000, 4000, 10, 20, 300, 100}},
        {0, 1, 1, false, false, kUntouched},
        {6, 1, 1, false, false, kUntouched},
        // Pages without a width or a height have no area and no grid.
        {KVR_MAP_DRAWING_AREA, 0, 0, false, false, kUntouched, {0, 0, 10, 10}, {3000, 0}},
        {KVR_MAP_WHOLE_PAGES, 0, 0, false, false, kUntouched, {0, 0, 10, 10}, {0, 4000}},
        {KVR_MAP_PAGE, 0, 1, false, false, kUntouched, {0, 0, 10, 10}, {3000, 0}},
        {KVR_MAP_PAGE, 0, 1, false, false, kUntouched, {0, 0, 10, 10}, {0, 4000}},
        // Pages 20000 high stand one to a column, and none when they reach half as far.
        {KVR_MAP_PAGE, 0, 2, false, false, {kIsotropic, 3000, 0, 3000, 20000, 10, 20, 300, 100}, {}, {3000, 20000}},
        {KVR_MAP_PAGE, 0, 2, true, false, kUntouched, {}, {3000, 20000}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "type " << test.type << ", " << test.p1 << " / " << test.p2
                                        << (test.halfArea ? ", half the area" : "") << (test.metric ? ", metric" : ""));
        ArtImage image;
        image.bounds = test.bounds;
        image.page = test.page;
        image.halfArea = test.halfArea;
        image.metric = test.metric;
        QorMapping mapping = FromFields(kUntouched);
        SET_KVR_MAPPING(mapping, image, kDevice, printer, test.type, WORD(test.p1), WORD(test.p2));
        EXPECT_EQ(Fields(mapping), test.expected);
    }
    // A device that gives no resolution one way or the other has no actual size.
    for (const auto& [across, down] : {std::pair{0, 150}, {300, 0}}) {
        const OwnedDC device = Printer::Open({{LOGPIXELSX, across}, {LOGPIXELSY, down}});
        ArtImage image;
        QorMapping mapping = FromFields(kUntouched);
        SET_KVR_MAPPING(mapping, image, kDevice, device, KVR_MAP_ACTUAL_SIZE, 1, 1);
        EXPECT_EQ(Fields(mapping), kUntouched) << across << " by " << down;
    }
}

TEST_F(RenderMapping, EachTypeOfRasterImageFitsItsPhysicalSizeIntoTheTarget) {
    // A screen of 320 mm over 1024 pixels across and 300 mm over 600 down: at actual size and 3 / 2 the window is
    // 300 * 320 * 3 / (1024 * 2) = 140.6 mm across and 100 * 300 * 3 / (600 * 2) = 75 mm down.
    const OwnedDC screen = Printer::Open({{HORZSIZE, 320}, {HORZRES, 1024}, {VERTSIZE, 300}, {VERTRES, 600}});
    struct Case {
        unsigned type, p1, p2;
        Mapping expected;
    };
    const Case cases[] = {
        {KVR_MAP_WHOLE, 0, 0, {kIsotropic, 0, 0, 200, 90, 10, 20, 300, 100}},
        {KVR_MAP_ACTUAL_SIZE, 3, 2, {kIsotropic, 0, 0, 140, 75, 10, 20, 300, 100}},
        {KVR_MAP_ACTUAL_SIZE, 2, 3, {kIsotropic, 0, 0, 62, 33, 10, 20, 300, 100}},
        {KVR_MAP_DRAWING_AREA, 0, 0, {kIsotropic, 0, 0, 200, 90, 10, 20, 300, 100}},
        {KVR_MAP_WHOLE_PAGES, 0, 0, {kIsotropic, 0, 0, 200, 90, 10, 20, 300, 100}},
        {KVR_MAP_PAGE, 0, 2, {kIsotropic, 0, 0, 200, 90, 10, 20, 300, 100}},
        {0, 1, 1, kUntouched},
        {6, 1, 1, kUntouched},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "type " << test.type << ", " << test.p1 << " / " << test.p2);
        RasterImage image;
        image.pixels = {640, 480};
        image.millimetres = {200, 90};
        QorMapping mapping = FromFields(kUntouched);
        SET_VBM_MAPPING(mapping, image, kDevice, screen, test.type, WORD(test.p1), WORD(test.p2));
        EXPECT_EQ(Fields(mapping), test.expected);
    }
    for (const auto& [across, down] : {std::pair{0, 600}, {1024, 0}}) {
        const OwnedDC device = Printer::Open({{HORZSIZE, 320}, {HORZRES, across}, {VERTSIZE, 300}, {VERTRES, down}});
        RasterImage image;
        image.millimetres = {200, 90};
        QorMapping mapping = FromFields(kUntouched);
        SET_VBM_MAPPING(mapping, image, kDevice, device, KVR_MAP_ACTUAL_SIZE, 1, 1);
        EXPECT_EQ(Fields(mapping), kUntouched) << across << " by " << down;
    }
}

TEST_F(RenderMapping, ChangesScrollZoomAndAlignEachAxisByItself) {
    // The window shows 4800 by 2400 units from (-100, 200). Through 300 by 70 pixels the picture keeps its shape in
    // 140 by 70 of them: 4800 / 140 = 2400 / 70 units to the pixel across and down.
    const LibraryDC reference(CREATEIC("Display", nullptr, nullptr, nullptr));
    const Mapping shown{kIsotropic, -100, 200, 4800, 2400, 10, 20, 300, 70};
    const Mapping tall{kIsotropic, -100, 200, 4800, 2400, 10, 20, 70, 300},
        flatX{kIsotropic, -100, 200, 4800, 2400, 10, 20, 0, 70},
        flatY{kIsotropic, -100, 200, 4800, 2400, 10, 20, 300, 0};
    const QorRect dragged{10 + 14, 20 + 7, 10 + 28, 20 + 35};
    struct Case {
        const char* what;
        Mapping from;
        unsigned change;
        std::uintptr_t value;
        Mapping expected;
    };
    const Case cases[] = {
        {"scroll", shown, KVR_SCROLL, MAKELONG(30, -40), {kIsotropic, -130, 240, 4800, 2400, 10, 20, 300, 70}},
        // By the larger of 4800 * 100 / 300 = 1600 and 2400 * 100 / 70 = 3428 hundredths: 3428 * 3 / 100 = 102 and
        // 3428 * -3 / 100 = -102, truncated towards 0.
        {"scroll pixels",
         shown,
         KVR_SCROLL_PIXELS,
         MAKELONG(3, -3),
         {kIsotropic, -202, 302, 4800, 2400, 10, 20, 300, 70}},
        // By 4800 * 100 / 70 = 6857 through 70 by 300 pixels.
        {"scroll pixels across a tall target",
         tall,
         KVR_SCROLL_PIXELS,
         MAKELONG(3, -3),
         {kIsotropic, -305, 405, 4800, 2400, 10, 20, 70, 300}},
        {"scroll pixels without a width", flatX, KVR_SCROLL_PIXELS, MAKELONG(3, -3), flatX},
        {"scroll pixels without a height", flatY, KVR_SCROLL_PIXELS, MAKELONG(3, -3), flatY},
        {"divide", shown, KVR_DIVIDE_WINDOW, 7, {kIsotropic, -100, 200, 685, 342, 10, 20, 300, 70}},
        {"divide below a unit", shown, KVR_DIVIDE_WINDOW, 3000, {kIsotropic, -100, 200, 1, 1, 10, 20, 300, 70}},
        {"multiply", shown, KVR_MULTIPLY_WINDOW, 5, {kIsotropic, -100, 200, 24000, 12000, 10, 20, 300, 70}},
        {"multiply past the most",
         shown,
         KVR_MULTIPLY_WINDOW,
         7,
         {kIsotropic, -100, 200, 32767, 16800, 10, 20, 300, 70}},
        // 14 and 7 pixels in make 480 and 240 units, 28 and 35 make 960 and 1200.
        {"zoom to a rectangle",
         shown,
         KVR_ZOOM_TO_RECT,
         std::uintptr_t(&dragged),
         {kIsotropic, 380, 440, 480, 960, 10, 20, 300, 70}},
        {"no change", shown, 0, 1, shown},
        {"past the last change", shown, 7, 1, shown},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QorMapping mapping = FromFields(test.from);
        MODIFY_KVR_MAPPING(mapping, reference, test.change, test.value);
        EXPECT_EQ(Fields(mapping), test.expected);
    }
}

TEST_F(RenderMapping, AlignmentPlacesTheShrunkenPictureByEachFlag) {
    // A picture twice as wide as high, through 301 by 100 pixels, keeps its shape in 200 by 100: 101 to spare across,
    // halved to 50. Through 100 by 301 it keeps 100 by 50: 251 to spare down, halved to 125. The right and the bottom
    // take twice the half.
    const LibraryDC reference(CREATEIC("Display", nullptr, nullptr, nullptr));
    const Mapping wide{kIsotropic, 0, 0, 4800, 2400, 10, 20, 301, 100},
        tall{kIsotropic, 0, 0, 4800, 2400, 10, 20, 100, 301};
    struct Case {
        unsigned flags;
        POINT wide, tall;
    };
    const Case cases[] = {
        {KVR_LEFT | KVR_TOP, {10, 20}, {10, 20}},
        {KVR_CENTRE | KVR_TOP, {60, 20}, {10, 20}},
        {KVR_RIGHT | KVR_TOP, {110, 20}, {10, 20}},
        {KVR_LEFT | KVR_MIDDLE, {10, 20}, {10, 145}},
        {KVR_LEFT | KVR_BOTTOM, {10, 20}, {10, 270}},
        {KVR_RIGHT | KVR_BOTTOM, {110, 20}, {10, 270}},
        {KVR_CENTRE | KVR_RIGHT | KVR_MIDDLE | KVR_BOTTOM, {60, 20}, {10, 145}},
        {KVR_LEFT, {10, 20}, {10, 20}},
        {KVR_TOP, {10, 20}, {10, 20}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << test.flags);
        for (const auto& [from, expected] : {std::pair{wide, test.wide}, {tall, test.tall}}) {
            QorMapping mapping = FromFields(from);
            MODIFY_KVR_MAPPING(mapping, reference, KVR_ALIGN, test.flags);
            Mapping moved = from;
            moved[5] = expected.x;
            moved[6] = expected.y;
            EXPECT_EQ(Fields(mapping), moved);
        }
    }
}

} // namespace
