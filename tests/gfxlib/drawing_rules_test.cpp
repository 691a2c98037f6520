// The rules of line ends, wide pens and gradients on inputs that tell each pair apart: start from end, one direction
// from another, width from height, odd from even, and each entry of a table.
#include "gfxlib/kernel/gradient/band_fills.h"
#include "qor/qorlib.h"
#include "support/devices.h"

#include <gtest/gtest.h>

using namespace platform;

using namespace qor;

namespace {

using namespace test;
using qor::Widen;

constexpr int kSize = 200;

QorImageStats Stats(HDC dc) {
    QorImageStats stats{};
    GETIMAGESTATS(dc, &stats);
    return stats;
}

TEST(LineEnds, EachEndPointsItsOwnWay) {
    // A hairline's decorations, 21 long and 11 high, given about their anchor with u along the direction and v
    // across it: arrowheads u -21..0 and v -5..5; a bar u 0 and v -5..5; boxes, triangles and the slash u -10..10
    // and v -5..5. At the start, arrows, bars and boxes point outward (down, for a line that rises), triangles and
    // the slash along the line (up); circles are never turned. An end points along the line: here to the left.
    struct Case {
        int styles;
        bool atStart;
        RECT bounds;
        POINT probe; // A pixel that the decoration covers only when it points as it should.
        bool inked;
    };
    constexpr RECT kDownArrow{95, 79, 105, 100}, kLeftArrow{100, 95, 121, 105}, kUpright{95, 90, 105, 110},
        kLevel{90, 95, 110, 105};
    const Case cases[] = {
        {QOR_END_SWEPT_ARROW << 4, true, kDownArrow, {100, 82}, false}, // The notch lies 10 back from the tip.
        {QOR_END_SOLID_ARROW << 4, true, kDownArrow, {100, 82}, true},
        {QOR_END_OPEN_ARROW_BAR << 4, true, kDownArrow, {96, 100}, true}, // The bar across the tip.
        {QOR_END_BAR << 4, true, {95, 99, 105, 100}, {95, 100}, true},
        {QOR_END_SOLID_SQUARE << 4, true, kUpright, {96, 109}, true},
        {QOR_END_SOLID_CIRCLE << 4, true, kLevel, {91, 100}, true},
        {QOR_END_SOLID_TRIANGLE << 4, true, kUpright, {104, 92}, true}, // Its point to the left, its base at the right.
        {QOR_END_TRIANGLE << 4, true, kUpright, {105, 92}, true},       // Its base at the right, on x = 105.
        {QOR_END_SLASH << 4, true, kUpright, {104, 108}, true},
        {QOR_END_SWEPT_ARROW, false, kLeftArrow, {118, 100}, false},
        {QOR_END_OPEN_ARROW, false, kLeftArrow, {118, 100}, false},
        {QOR_END_SOLID_ARROW_BAR, false, kLeftArrow, {100, 96}, true},
        {QOR_END_BAR, false, {100, 95, 101, 105}, {100, 96}, true},
        {QOR_END_SQUARE, false, kLevel, {95, 100}, false},
        {QOR_END_SOLID_SQUARE, false, kLevel, {91, 96}, true},
        {QOR_END_CIRCLE, false, kLevel, {100, 95}, true},
        {QOR_END_SOLID_TRIANGLE, false, kLevel, {92, 96}, true}, // Its point downward, its base at the top.
        {QOR_END_TRIANGLE, false, kLevel, {100, 96}, false},
        {QOR_END_SLASH, false, kLevel, {108, 96}, true},
        // Types past the slash are none.
        {0xF0, true, {100, 99, 100, 100}, {100, 82}, false},
        {0x0F, false, {100, 100, 101, 100}, {118, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.styles);
        const Sheet dc(kSize, kSize);
        SETENDSTYLES(dc, c.styles, 21, 11);
        if (c.atStart)
            LINE(dc, 100, 100, 100, 99);
        else
            LINE(dc, 101, 100, 100, 100);
        EXPECT_EQ(Widen(Stats(dc).bounds), c.bounds);
        EXPECT_EQ(dc.InkBounds(), c.bounds);
        EXPECT_EQ(dc.At(c.probe.x, c.probe.y) == kBlack, c.inked);
    }

    // A line without a pen has no ends to decorate.
    const Sheet dc(kSize, kSize);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SETENDSTYLES(dc, QOR_END_SOLID_ARROW << 4 | QOR_END_SOLID_SQUARE, 21, 11);
    ASSERT_TRUE(LINE(dc, 101, 100, 100, 100));
    EXPECT_EQ(std::pair(Widen(Stats(dc).bounds), dc.InkBounds()), std::pair(RECT{100, 100, 101, 100}, gfx::kVoidRect));
}

TEST(LineEnds, AreSpacedByTheWidthOfAWidePenAtEitherEnd) {
    // A pen 6 wide: w = 6, and the anchor moves 3 outward from a round-capped end. With an end 15 wide and 9 high
    // ((W - 1) / 2 = 7, (H - 1) / 2 = 4), a bar reaches e = 3 + 4 + 6 = 13 either side and is 6 thick; a box has
    // half sizes 6 + 7 = 13 and 6 + 4 = 10, and its outline 3 more.
    struct Case {
        int styles, cap;
        RECT bounds;
        SIZE end = {15, 9};
    };
    // The line runs down from (100, 40) to (100, 100), 3 either side of its middle and 3 beyond its ends.
    const Case cases[] = {
        {QOR_END_BAR, QOR_CAP_ROUND, {87, 37, 113, 106}},
        {QOR_END_BAR, QOR_CAP_FLAT, {87, 40, 113, 103}},
        {QOR_END_BAR << 4, QOR_CAP_ROUND, {87, 34, 113, 103}},
        {QOR_END_SQUARE, QOR_CAP_ROUND, {87, 37, 113, 119}},      // Turned: 13 along the line, 10 across it.
        {QOR_END_CIRCLE << 4, QOR_CAP_ROUND, {84, 24, 116, 103}}, // Not turned: 13 across, 10 along.
        // An end 1 wide: the head runs from 7 back and 10 across to its tip 6 on, where its mitre reaches 3 / sin 37.6
        // = 4.9 further; its back ends lie 10 + 3 cos 37.6 = 12.4 across. The bar goes through w + w / 2 = 9 on, from
        // 10 + 3 = 13 to one side to 13 to the other, and reaches further both ways: 6 to 12 on, 13 across.
        {QOR_END_OPEN_ARROW_BAR, QOR_CAP_FLAT, {87, 40, 113, 112}, {1, 9}},
        // The slash runs from 6 + 3 + 7 = 16 back and 13 across to 16 on and 13 across the other way; its corners lie
        // 3 from its ends square to it, at 16 + 3 x 26 / 41.2 = 17.9 along the line and 13 + 3 x 32 / 41.2 = 15.3
        // across it.
        {QOR_END_SLASH, QOR_CAP_FLAT, {85, 40, 115, 118}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.styles << " cap " << c.cap);
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 6, kBlack));
        SETWIDELINECAP(dc, c.cap);
        SETENDSTYLES(dc, c.styles, c.end.cx, c.end.cy);
        LINE(dc, 100, 40, 100, 100);
        EXPECT_EQ(Widen(Stats(dc).bounds), c.bounds);
    }
}

TEST(WidePens, TellADeviceTheirCapJoinAndMitreLimit) {
    struct Case {
        int cap, join, limit;
        int deviceCap, deviceJoin, deviceLimit;
    };
    // Round, flat and square caps are 1, 0 and 2 on the device; round, bevel and mitre joins 1, 2 and 0; anything
    // else is round. The mitre limit is 16384000 over the sine of half the limit in 16384ths: 0 stands for 11 degrees.
    const Case cases[] = {
        {QOR_CAP_ROUND, QOR_JOIN_ROUND, 600, 1, 1, 2000},   // sin 30 = 8192
        {QOR_CAP_FLAT, QOR_JOIN_BEVEL, 900, 0, 2, 1414},    // sin 45 = 11585
        {QOR_CAP_SQUARE, QOR_JOIN_MITRE, 1200, 2, 0, 1154}, // sin 60 = 14189
        {3, 5, 0, 1, 1, 10433},
        {QOR_CAP_FLAT, QOR_JOIN_MITRE + 1, -2400, 0, 1, 2000}, // keeps -600 of it: sin -30 = -8192
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cap << ", " << c.join << ", " << c.limit);
        const Sheet dc(kSize, kSize, PathPrinter());
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 6, kBlack));
        SETWIDELINECAP(dc, c.cap);
        SETWIDELINEJOIN(dc, c.join);
        SETWIDEMITRELIMIT(dc, c.limit);
        const QorPoint points[] = {{20, 20}, {120, 40}, {60, 150}};
        ASSERT_TRUE(POLYLINE(dc, points, 3));
        std::map<int, int> sent;
        for (const SentEscape& escape : dc.Sent())
            if (escape.escape == SETLINECAP || escape.escape == SETLINEJOIN || escape.escape == SETMITERLIMIT)
                sent[escape.escape] = escape.Word(0);
        EXPECT_EQ(sent, (std::map<int, int>{
                            {SETLINECAP, c.deviceCap}, {SETLINEJOIN, c.deviceJoin}, {SETMITERLIMIT, c.deviceLimit}}));
    }
}

TEST(WidePens, MitreOnlyTurnsUpToTheLimitWhichLiesBetween10And60Degrees) {
    // A join is mitred when it turns by at least 10 degrees and at most 180 less the limit; a limit of 0 stands for 11
    // degrees, and any other is taken between 10 and 60.
    struct Case {
        QorPoint after; // From `before` to (100, 100), then here.
        int turn;       // In tenths of a degree, as the points give it.
        int limit;
        bool mitred;
        QorPoint before = {20, 100};
        int width = 20;
    };
    const Case cases[] = {
        {{46, 110}, 1695, 0, false},   // 1690 at most
        {{64, 107}, 1690, 0, true},    // back along 7 / 36, 11.004 degrees off
        {{46, 110}, 1695, 110, false}, // 1690
        {{46, 110}, 1695, 106, false}, // 1694
        {{46, 110}, 1695, 104, true},  // 1696
        {{46, 110}, 1695, 50, true},   // taken as 100: 1700
        {{32, 112}, 1700, 50, true},   // back along 3 / 17, 10.008 degrees off: 1699.92 rounds to the limit itself
        {{32, 112}, 1700, 101, false}, // 1699
        {{37, 178}, 1289, 500, true},  // 1300
        {{37, 178}, 1289, 600, false}, // 1200
        {{90, 160}, 995, 900, true},   // taken as 600: 1200
        {{90, 160}, 995, 600, true},
        // Up by 7 in 80 and down again: a turn of 10.001 degrees, whose mitre, 400 wide, reaches 200 / cos 5 = 200.76
        // above the bend where a bevel reaches 200 cos 5 = 199.24. One across further, 9.94 degrees.
        {{180, 107}, 100, 0, true, {20, 107}, 400},
        {{181, 107}, 99, 0, false, {20, 107}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a turn of " << c.turn << " with a limit of " << c.limit);
        const auto bounds = [&](int join) {
            const Sheet dc(kSize, kSize);
            const ScopedSelect pen(dc, CreatePen(PS_SOLID, c.width, kBlack));
            SETIMAGEMODE(dc, QOR_IMAGE_RENDER | QOR_IMAGE_CHECK_DEVICE);
            SETWIDELINEJOIN(dc, join);
            SETWIDEMITRELIMIT(dc, c.limit);
            const QorPoint points[] = {c.before, {100, 100}, c.after};
            POLYLINE(dc, points, 3);
            return Widen(Stats(dc).bounds);
        };
        EXPECT_EQ(bounds(QOR_JOIN_MITRE) != bounds(QOR_JOIN_BEVEL), c.mitred);
    }
}

TEST(Figures, APlotterTakesALongLineInBatchesThatMeet) {
    // To and fro in rows 5 apart, each step 10 across and 1 up or down, so that no two steps cover the same pixels.
    std::vector<QorPoint> points;
    for (int i = 0; i < 600; ++i) {
        const int row = i / 19, step = i % 19;
        points.push_back({int16_t(row % 2 ? 190 - 10 * step : 10 + 10 * step), int16_t(15 + 5 * row + step % 2)});
    }
    const Sheet display(kSize, kSize), plotter(kSize, kSize, Plotter());
    for (const HDC dc : {HDC(display), HDC(plotter)}) ASSERT_TRUE(POLYLINE(dc, points.data(), int(points.size())));
    EXPECT_TRUE(plotter.Pixels() == display.Pixels());
}

TEST(Figures, APathPrinterIsToldTheClipBoxInPixelsAndThenLetGo) {
    const Sheet dc(kSize, kSize, PathPrinter());
    IntersectClipRect(dc, 10, 20, 150, 90);
    const QorPoint points[] = {{0, 0}, {180, 100}};
    ASSERT_TRUE(POLYLINE(dc, points, 2));
    std::vector<std::vector<int>> boxes;
    for (const SentEscape& escape : dc.Sent())
        if (escape.escape == gfx::SET_CLIP_BOX) {
            boxes.emplace_back();
            for (std::size_t word = 0; word < escape.input.size() / 2; ++word)
                boxes.back().push_back(escape.Word(word));
        }
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{10, 20, 150, 90}, {}}));
}

/// A sheet whose every figure is filled with a gradient from (10, 200, 0) to (250, 0, 100), without an outline.
struct GradientSheet : Sheet {
    GradientSheet(WORD kind, int angle, int centreX, int centreY, int step) : Sheet(kSize, kSize) {
        Begin(kind, angle, centreX, centreY, step);
    }
    GradientSheet(WORD kind, int centreX, int centreY, int step, DeviceProfile device)
        : Sheet(kSize, kSize, std::move(device)) {
        Begin(kind, 0, centreX, centreY, step);
    }

    static constexpr COLORREF kStart = RGB(10, 200, 0), kEnd = RGB(250, 0, 100);

private:
    void Begin(WORD kind, int angle, int centreX, int centreY, int step) const {
        const QorGradient gradient{kind, int16_t(angle), BYTE(centreX), BYTE(centreY), kStart, kEnd};
        SETGRADIENTFILL(*this, &gradient, nullptr);
        SETGRADIENTSTEP(*this, step);
        SelectObject(*this, GetStockObject(NULL_PEN));
    }
};

struct Sample {
    POINT at;
    COLORREF color;
};

TEST(Gradients, ALinearOneHasItsBandsAndItsPeakWhereTheCentreSays) {
    // Colours for n steps: entry i = start + (i (end - start) + n / 2) / n in each channel, the division truncating
    // toward zero; entry n is the end. Bands: b = the extent's height + 1 and step s = 10 give n = b / s, one more
    // when s does not divide b, one more again at a centre of 50 when n is even; each band b / n high, the first b % n
    // bands one higher. Peak K = (o n + 50) / 100 - 1 with o the larger of c and 100 - c; bands rise from the start
    // colour to entry K and fall again.
    constexpr COLORREF k4[] = {RGB(10, 200, 0), RGB(90, 134, 33), RGB(170, 67, 67), RGB(250, 0, 100)}; // n = 3
    constexpr COLORREF k5[] = {RGB(10, 200, 0), RGB(70, 151, 25), RGB(130, 101, 50), RGB(190, 51, 75),
                               RGB(250, 0, 100)};                                                        // n = 4
    constexpr COLORREF k3[] = {RGB(10, 200, 0), RGB(130, 101, 50), RGB(250, 0, 100)};                    // n = 2
    constexpr COLORREF k11[] = {RGB(10, 200, 0), RGB(34, 181, 10), RGB(130, 101, 50), RGB(250, 0, 100)}; // 0 1 5 10
    struct Case {
        const char* name;
        int angle, centre;
        RECT box;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        // b = 43: five bands, rows 20-28, 29-37, 38-46, 47-54 and 55-62.
        {"downward, peak at the bottom",
         0,
         100,
         {10, 20, 110, 62},
         {{{50, 20}, k5[0]},
          {{50, 28}, k5[0]},
          {{50, 29}, k5[1]},
          {{80, 37}, k5[1]},
          {{50, 38}, k5[2]},
          {{50, 46}, k5[2]},
          {{50, 47}, k5[3]},
          {{50, 54}, k5[3]},
          {{50, 55}, k5[4]},
          {{20, 62}, k5[4]}}},
        {"peak in the middle",
         0,
         50,
         {10, 20, 110, 62},
         {{{50, 24}, k3[0]}, {{50, 33}, k3[1]}, {{50, 42}, k3[2]}, {{50, 50}, k3[1]}, {{50, 60}, k3[0]}}},
        // o = 80: K = 3, and the peak is the second band, after one band at entry 2.
        {"peak near the top",
         0,
         20,
         {10, 20, 110, 62},
         {{{50, 24}, k4[2]}, {{50, 33}, k4[3]}, {{50, 42}, k4[2]}, {{50, 50}, k4[1]}, {{50, 60}, k4[0]}}},
        // b = 40 makes n = 4, made 5 for a peak in the middle: bands of 8 rows, 20-27 up to 52-59.
        {"an even count in the middle",
         0,
         50,
         {10, 20, 110, 59},
         {{{50, 27}, k3[0]},
          {{50, 28}, k3[1]},
          {{50, 36}, k3[2]},
          {{50, 43}, k3[2]},
          {{50, 44}, k3[1]},
          {{50, 52}, k3[0]}}},
        // Half a turn is the same bands upside down: the first, higher ones at the top again, in reverse colours.
        {"upward",
         1800,
         100,
         {10, 20, 110, 62},
         {{{50, 20}, k5[4]},
          {{50, 28}, k5[4]},
          {{50, 29}, k5[3]},
          {{50, 37}, k5[3]},
          {{50, 46}, k5[2]},
          {{50, 47}, k5[1]},
          {{50, 55}, k5[0]},
          {{50, 62}, k5[0]}}},
        // Turned a quarter, the extent is 100 high: b = 101 gives eleven bands, two of 10 columns and nine of 9, from
        // the left edge.
        {"to the left",
         900,
         100,
         {10, 20, 110, 62},
         {{{12, 41}, k11[0]},
          {{19, 30}, k11[0]},
          {{20, 41}, k11[1]},
          {{29, 60}, k11[1]},
          {{60, 41}, k11[2]},
          {{108, 41}, k11[3]}}},
        {"to the right",
         2700,
         100,
         {10, 20, 110, 62},
         {{{108, 41}, k11[0]}, {{102, 30}, k11[0]}, {{101, 41}, k11[1]}, {{60, 41}, k11[2]}, {{12, 41}, k11[3]}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GradientSheet dc(QOR_GRADIENT_LINEAR, c.angle, 50, c.centre, 10);
        ASSERT_TRUE(RECTANGLE(dc, c.box.left, c.box.top, c.box.right, c.box.bottom));
        for (const Sample& sample : c.samples)
            EXPECT_EQ(dc.At(sample.at.x, sample.at.y), sample.color) << sample.at.x << ", " << sample.at.y;
        EXPECT_EQ(dc.InkBounds(), c.box);
    }
}

TEST(Gradients, RingsAndSquaresCountFromACentreAtItsOwnShareOfWidthAndHeight) {
    // The box 0-80 by 0-40 with its centre at 25 % across and 50 % down: (20, 20). Step s = 10.
    // Radial: R = 63 (to a far corner); N = R / s rounded up = 7 colours (n = 6); a pixel at distance d is in ring
    // (R - d) (2N - 1) / (2R), so rings are 9.7 wide.
    // Square: E = 60 (to the right edge); 65 = E + s / 2 gives N = 7 rings of 10 (n = 7); a pixel is in ring
    // 7 less the larger of |dx| and |dy| in ring widths (the samples lie where it does not matter how that rounds).
    constexpr COLORREF kStart = GradientSheet::kStart, kEnd = GradientSheet::kEnd;
    const std::pair<WORD, std::vector<Sample>> cases[] = {
        {QOR_GRADIENT_RADIAL,
         {{{20, 20}, kEnd},
          {{0, 20}, RGB(170, 68, 67)},   // d = 20: ring 4
          {{20, 0}, RGB(170, 68, 67)},   // d = 20: ring 4
          {{50, 20}, RGB(130, 101, 50)}, // d = 30: ring 3
          {{68, 20}, RGB(50, 168, 17)},  // d = 48: ring 1
          {{79, 20}, kStart}}},          // d = 59: ring 0
        {QOR_GRADIENT_SQUARE,
         {{{20, 20}, kEnd},
          {{24, 20}, kEnd},
          {{33, 20}, RGB(216, 29, 86)},   // ring 6
          {{20, 0}, RGB(181, 58, 71)},    // ring 5
          {{0, 39}, RGB(181, 58, 71)},    // ring 5
          {{50, 20}, RGB(147, 87, 57)},   // ring 4
          {{72, 20}, RGB(79, 144, 29)}}}, // ring 2
    };
    for (const auto& [kind, samples] : cases) {
        SCOPED_TRACE(kind);
        const GradientSheet dc(kind, 0, 25, 50, 10);
        ASSERT_TRUE(RECTANGLE(dc, 0, 0, 80, 40));
        for (const Sample& sample : samples)
            EXPECT_EQ(dc.At(sample.at.x, sample.at.y), sample.color) << sample.at.x << ", " << sample.at.y;
    }
}

TEST(Gradients, RingsAndSquaresMeasureDownInPixelsAsWideAsTheDevicesAspectSays) {
    // The box and the centre above, on a device whose pixels are half as high as they are wide: ASPECTX 200 and
    // ASPECTY 100. Radial: a row counts half a column, so R = 61 (to (80, 0): 60 across, 20 rows = 10 down); N = 7
    // colours (n = 6) and rings 122 / 13 = 9.4 wide. Of the distance 10 to the nearest edge (the top) the innermost
    // ring, of radius 61 - 6 x 9.4 = 4.7, is drawn whole at the end as an ellipse 4 across and 9 down from (20, 20)
    // to (22, 22): from 16 to 26 and from 11 to 31.
    // Square: still 7 rings 10 columns wide, but 10 x 200 / 100 = 20 rows high.
    constexpr COLORREF kEnd = GradientSheet::kEnd, kRing5 = RGB(210, 34, 83);
    const std::pair<WORD, std::vector<Sample>> cases[] = {
        {QOR_GRADIENT_RADIAL,
         {{{0, 20}, RGB(170, 68, 67)},  // d = 20: ring 4
          {{20, 0}, kRing5},            // d = 10: ring 5
          {{68, 20}, RGB(50, 168, 17)}, // d = 48: ring 1
          {{21, 13}, kEnd},             // inside the ellipse, 8 of its 10 above its middle
          {{29, 21}, kRing5}}},         // outside it, 8 to the right of its middle: d = 9, ring 5
        {QOR_GRADIENT_SQUARE,
         {{{20, 0}, RGB(216, 29, 86)},    // 20 rows up: one ring
          {{20, 39}, RGB(216, 29, 86)},   // 19 rows down: one ring
          {{33, 20}, RGB(216, 29, 86)},   // 13 columns across: one ring
          {{0, 20}, RGB(181, 58, 71)},    // 20 columns across: two rings
          {{72, 20}, RGB(79, 144, 29)}}}, // ring 2
    };
    for (const auto& [kind, samples] : cases) {
        SCOPED_TRACE(kind);
        const GradientSheet dc(kind, 25, 50, 10, {{{TECHNOLOGY, DT_RASPRINTER}, {ASPECTX, 200}, {ASPECTY, 100}}});
        ASSERT_TRUE(RECTANGLE(dc, 0, 0, 80, 40));
        for (const Sample& sample : samples)
            EXPECT_EQ(dc.At(sample.at.x, sample.at.y), sample.color) << sample.at.x << ", " << sample.at.y;
    }
}

TEST(Gradients, SquaresReachTheFarthestSideWhicheverItIs) {
    // A centre on one side of a box 80 long and 40 across lies 80 from the far side and 20 from the two beside it:
    // E = 80, 85 = E + s / 2 gives N = 9 rings of 10 (n = 9). Twenty pixels toward the far side lie in ring 7, forty
    // in ring 5: entries 7 and 5 of the colours in 9 steps. Were the far side missed, E would be 20 and N 3.
    constexpr COLORREF kRing7 = RGB(197, 45, 78), kRing5 = RGB(143, 90, 56);
    struct Case {
        const char* far;
        RECT box;
        int centreX, centreY;
        POINT centre, toward; // The centre, and one pixel nearer the far side.
    };
    const Case cases[] = {
        {"left", {0, 0, 80, 40}, 100, 50, {80, 20}, {-1, 0}},
        {"top", {0, 0, 40, 80}, 50, 100, {20, 80}, {0, -1}},
        {"right", {0, 0, 80, 40}, 0, 50, {0, 20}, {1, 0}},
        {"bottom", {0, 0, 40, 80}, 50, 0, {20, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.far);
        const GradientSheet dc(QOR_GRADIENT_SQUARE, 0, c.centreX, c.centreY, 10);
        ASSERT_TRUE(RECTANGLE(dc, c.box.left, c.box.top, c.box.right, c.box.bottom));
        const auto at = [&](int distance) {
            return dc.At(c.centre.x + distance * c.toward.x, c.centre.y + distance * c.toward.y);
        };
        EXPECT_EQ(at(20), kRing7);
        EXPECT_EQ(at(40), kRing5);
    }
}

TEST(Gradients, PrimaryStepsScaleTheShadesBetweenTheColours) {
    // From black to red 200: 200 shades, or primary steps p x 200 / 256 of them; one band a shade at a step of 1.
    for (const auto& [steps, colors] : {std::pair{0, 200}, {128, 101}, {64, 51}}) {
        const Sheet dc(kSize, kSize);
        const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 100, kBlack, RGB(200, 0, 0)};
        SETGRADIENTFILL(dc, &gradient, nullptr);
        SETGRADIENTSTEP(dc, 1);
        SETCOLORPRIMARYSTEPS(dc, steps);
        SelectObject(dc, GetStockObject(NULL_PEN));
        RECTANGLE(dc, 0, 0, 10, 199);
        std::set<COLORREF> shades;
        for (int y = 0; y < kSize; ++y) shades.insert(dc.At(5, y));
        EXPECT_EQ(int(shades.size()), colors) << steps;
    }
    const Sheet dc(kSize, kSize);
    EXPECT_EQ(SETCOLORPRIMARYSTEPS(dc, 1000), 0);
    EXPECT_EQ(GETCOLORPRIMARYSTEPS(dc), 256);
}

TEST(Gradients, AContextKeepsItsStateStepAndPrimaryStepsAndOneNotRegisteredHasNone) {
    const Sheet dc(kSize, kSize);
    const OwnedDC unregistered(CreateCompatibleDC());
    // A step of 0 stands for 8, which is what is reported, given back, and what a context not registered reports.
    EXPECT_EQ(GETGRADIENTSTEP(dc), 8);
    EXPECT_EQ(SETGRADIENTSTEP(dc, 5), 8);
    EXPECT_EQ(GETGRADIENTSTEP(dc), 5);
    EXPECT_EQ(SETGRADIENTSTEP(dc, 0), 5);
    EXPECT_EQ(GETGRADIENTSTEP(dc), 8);
    EXPECT_EQ(SETGRADIENTSTEP(dc, 1), 8);
    EXPECT_EQ(GETGRADIENTSTEP(dc), 1);
    EXPECT_EQ(GETGRADIENTSTEP(unregistered), 8);
    EXPECT_EQ(SETGRADIENTSTEP(unregistered, 5), 8);
    EXPECT_EQ(GETGRADIENTSTEP(unregistered), 8);
    // Primary steps of at most 256; none on a context not registered.
    for (const auto& [steps, kept] : {std::pair{255, 255}, {256, 256}, {257, 256}, {0, 0}}) {
        SETCOLORPRIMARYSTEPS(dc, steps);
        EXPECT_EQ(GETCOLORPRIMARYSTEPS(dc), kept) << steps;
    }
    EXPECT_EQ(SETCOLORPRIMARYSTEPS(unregistered, 100), 0);
    EXPECT_EQ(GETCOLORPRIMARYSTEPS(unregistered), 0);

    // The state: square is the last kind; a kind past it is refused and copies out nothing.
    const QorGradient square{QOR_GRADIENT_SQUARE, -450, 30, 70, RGB(1, 2, 3), RGB(4, 5, 6)};
    const QorGradient beyond{QOR_GRADIENT_SQUARE + 1, 900, 10, 20, RGB(7, 8, 9), RGB(10, 11, 12)};
    QorGradient old{};
    EXPECT_TRUE(SETGRADIENTFILL(dc, &square, &old));
    EXPECT_EQ(old.kind, 0);
    const QorGradient untouched{9, 9, 9, 9, 9, 9};
    old = untouched;
    EXPECT_FALSE(SETGRADIENTFILL(dc, &beyond, &old));
    EXPECT_EQ(std::memcmp(&old, &untouched, sizeof old), 0);
    EXPECT_TRUE(SETGRADIENTFILL(dc, nullptr, &old));
    EXPECT_EQ(std::memcmp(&old, &square, sizeof old), 0);
    EXPECT_FALSE(SETGRADIENTFILL(unregistered, &square, &old));
    EXPECT_FALSE(SETGRADIENTFILL(unregistered, nullptr, nullptr));
}

TEST(Gradients, ARectangleTakesTheKindItsBitsNameAndPutsTheContextsOwnBack) {
    // Red to blue over 0-99 both ways from the middle, at a step of 1. Linear (bits 0): red at the top, blue along the
    // middle row. Radial (1): 49 above the middle is 49 of the 71 to a corner, about a third of the way to blue.
    // Square (2): the middle of a side is in the outermost ring.
    struct Case {
        BYTE bits;
        int nearTopRed, nearLeftRed; // Red of (50, 1) and of (1, 50), within 25.
    };
    for (const auto& [bits, nearTopRed, nearLeftRed] : {Case{0, 250, 0}, {1, 176, 176}, {2, 250, 250}}) {
        SCOPED_TRACE(int(bits));
        const Sheet dc(kSize, kSize);
        SETGRADIENTSTEP(dc, 1);
        const QorGradient own{QOR_GRADIENT_SQUARE, -450, 30, 70, RGB(1, 2, 3), RGB(4, 5, 6)};
        SETGRADIENTFILL(dc, &own, nullptr);
        const GradientParams gradient{bits, 50, 50, 0};
        const QorRect rect{0, 0, 100, 100};
        EXPECT_FALSE(GRADERECT(dc, nullptr, &gradient, RGB(255, 0, 0), RGB(0, 0, 255)));
        EXPECT_FALSE(GRADERECT(dc, &rect, nullptr, RGB(255, 0, 0), RGB(0, 0, 255)));
        ASSERT_TRUE(GRADERECT(dc, &rect, &gradient, RGB(255, 0, 0), RGB(0, 0, 255)));
        EXPECT_NEAR(GetRValue(dc.At(50, 1)), nearTopRed, 25);
        EXPECT_NEAR(GetRValue(dc.At(1, 50)), nearLeftRed, 25);
        QorGradient kept{};
        SETGRADIENTFILL(dc, nullptr, &kept);
        EXPECT_EQ(std::memcmp(&kept, &own, sizeof kept), 0);
    }
}

TEST(Gradients, TheDevicesColourResolutionLimitsTheShades) {
    // 201 shades from black to red 200, shifted right by 8 - bits / 3 on a device of 16 bits or more; 16 on one of 4
    // bits and 256 on any other of fewer than 16. A step of 1 over 200 rows.
    // Bands over a span of 100 take n = min(100, 200) + 1 = 101 shifted by 8 - bits / 3 whatever the bits: 0, 6, 12
    // and 101, then no more than the 100 pixels of the span, and at least 1. With the peak at the end (o = 100,
    // K = n + 1) the n + 1 bands each take their own entry of the table; of 101 bands over 100 rows the last is empty.
    struct Case {
        int bits, colors, bands;
    };
    for (const auto& [bits, colors, bands] : {Case{4, 16, 2}, {12, 200, 7}, {16, 25, 13}, {24, 200, 100}}) {
        const DeviceProfile device{{{TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, bits}, {NUMCOLORS, 40000}}};
        const Sheet dc(kSize, kSize, device);
        const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 100, kBlack, RGB(200, 0, 0)};
        SETGRADIENTFILL(dc, &gradient, nullptr);
        SETGRADIENTSTEP(dc, 1);
        SelectObject(dc, GetStockObject(NULL_PEN));
        RECTANGLE(dc, 0, 0, 10, 199);
        std::set<COLORREF> shades;
        for (int y = 0; y < kSize; ++y) shades.insert(dc.At(5, y));
        EXPECT_EQ(int(shades.size()), colors) << bits << " bits";

        const Sheet banded(kSize, kSize, device);
        SETGRADIENTSTEP(banded, 1);
        const GradientParams linear{0, 50, 100, 0, kBlack, RGB(200, 0, 0)};
        ASSERT_TRUE(gfx::FillRotatedGradient(banded, linear, gfx::Points{{0, 0}, {10, 0}, {10, 100}, {0, 100}}));
        shades.clear();
        for (int y = 0; y < 100; ++y) shades.insert(banded.At(5, y));
        EXPECT_EQ(int(shades.size()), bands) << bits << " bits, in bands";
    }
}

TEST(Gradients, APaletteDeviceLimitsTheShadesByItsColourResolutionAndAnyOtherByItsBitsWhenItCountsMoreThan32766) {
    // The palette hook sees each table. From black to red 200 with the peak at the end, at a step of 1. Filled as a
    // figure of 200 rows: n = min(m, 200) with m = 201 shifted right by 8 - bits / 3 (16 for 4 bits, 256 for other
    // resolutions below 16), and K + 1 = n entries. In bands over 100 units: n = 101 shifted by 8 - bits / 3 whatever
    // the bits, then at most 100, at least 1; K = n + 1, and n + 2 entries. Primary steps p make m = 200 p / 256 and
    // leave the resolution out.
    static std::vector<int> tables;
    struct Case {
        const char* name;
        std::map<int, int> caps;
        int primarySteps, figure, bands;
    };
    const Case cases[] = {
        {"a palette of 18 bits", {{RASTERCAPS, RC_PALETTE}, {COLORRES, 18}, {NUMCOLORS, 20}}, 0, 50, 27},
        {"a palette of 8 bits", {{RASTERCAPS, RC_PALETTE}, {COLORRES, 8}, {NUMCOLORS, 20}}, 0, 200, 3},
        {"a palette of 4 bits", {{RASTERCAPS, RC_PALETTE}, {COLORRES, 4}, {NUMCOLORS, 20}}, 0, 16, 3},
        {"primary steps", {{RASTERCAPS, RC_PALETTE}, {COLORRES, 18}, {NUMCOLORS, 20}}, 128, 101, 102},
        {"32766 colours", {{BITSPIXEL, 16}, {NUMCOLORS, 32766}}, 0, 200, 102},
        {"32767 colours", {{BITSPIXEL, 16}, {NUMCOLORS, 32767}}, 0, 25, 14},
        {"uncounted colours in two planes", {{BITSPIXEL, 8}, {PLANES, 2}, {NUMCOLORS, -1}}, 0, 25, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile device{c.caps};
        device.caps[TECHNOLOGY] = DT_RASPRINTER;
        for (const bool banded : {false, true}) {
            const Sheet dc(kSize, kSize, device);
            SETGRADIENTSTEP(dc, 1);
            SETCOLORPRIMARYSTEPS(dc, c.primarySteps);
            SETPALETTEHOOK(dc, [](QorDC, int, QorColor*, int count) -> QorBool {
                tables.push_back(count);
                return true;
            });
            tables.clear();
            if (banded) {
                const GradientParams linear{0, 50, 100, 0, kBlack, RGB(200, 0, 0)};
                ASSERT_TRUE(gfx::FillRotatedGradient(dc, linear, gfx::Points{{0, 0}, {10, 0}, {10, 100}, {0, 100}}));
            } else {
                const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 100, kBlack, RGB(200, 0, 0)};
                SETGRADIENTFILL(dc, &gradient, nullptr);
                SelectObject(dc, GetStockObject(NULL_PEN));
                ASSERT_TRUE(RECTANGLE(dc, 0, 0, 10, 199));
            }
            EXPECT_EQ(tables, std::vector{banded ? c.bands : c.figure}) << (banded ? "in bands" : "as a figure");
        }
    }
}

TEST(Gradients, APaletteHookSeesTheWholeTableInGreyOnAMonochromeDevice) {
    // The five colours of the bands of a 43-row rectangle at a step of 10: red to blue in 4 steps.
    const std::vector<QorColor> colors{RGB(255, 0, 0), RGB(192, 0, 64), RGB(128, 0, 128), RGB(65, 0, 191),
                                       RGB(0, 0, 255)};
    std::vector<QorColor> greys;
    for (const QorColor color : colors) greys.push_back(RGBTOGRAY(color));
    static std::vector<std::pair<int, std::vector<QorColor>>> seen;
    for (const bool monochrome : {false, true}) {
        const Sheet dc = monochrome ? Sheet(kSize, kSize, MonochromePrinter()) : Sheet(kSize, kSize);
        const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 100, RGB(255, 0, 0), RGB(0, 0, 255)};
        SETGRADIENTFILL(dc, &gradient, nullptr);
        SETGRADIENTSTEP(dc, 10);
        SelectObject(dc, GetStockObject(NULL_PEN));
        SETPALETTEHOOK(dc, [](QorDC, int reserved, QorColor* table, int count) -> QorBool {
            seen.emplace_back(reserved, std::vector<QorColor>(table, table + count));
            return true;
        });
        seen.clear();
        ASSERT_TRUE(RECTANGLE(dc, 10, 20, 110, 62));
        EXPECT_EQ(seen, (std::vector<std::pair<int, std::vector<QorColor>>>{{0, monochrome ? greys : colors}}));
    }
    // Bands drawn by exclusive or leave their colours to the device.
    for (const BYTE xorMethod : {0, 1}) {
        const Sheet dc(kSize, kSize);
        SETPALETTEHOOK(dc, [](QorDC, int reserved, QorColor* table, int count) -> QorBool {
            seen.emplace_back(reserved, std::vector<QorColor>(table, table + count));
            return true;
        });
        seen.clear();
        const GradientParams linear{0, 50, 100, 0, RGB(255, 0, 0), RGB(0, 0, 255), 0, 0, 0, xorMethod};
        ASSERT_TRUE(gfx::FillRotatedGradient(dc, linear, gfx::Points{{0, 0}, {10, 0}, {10, 60}, {0, 60}}));
        EXPECT_EQ(seen.size(), xorMethod ? 0u : 1u);
    }
}

TEST(Gradients, RingFillsStepInwardsByAnEqualShareOfTheSquare) {
    // Red to blue in 3 steps at a step of 14 make four square rings, each side stepping in by side / 7 after each.
    // Filled without a pen, a rectangle leaves out its right and bottom edges.
    struct Case {
        const char* name;
        gfx::Points box;
        BYTE centreX, centreY;
        POINT centre;
        std::vector<int> across, down; // Along the row and the column through the centre.
    };
    const Case cases[] = {
        // The box 100-140 with its centre at 25 % across and 75 % down: (110, 130), 42 from its farthest corner, and
        // 84 / 7 = 12: square rings from 68-152 by 88-172 down to 104-116 by 124-136.
        {"evenly",
         {{100, 100}, {140, 100}, {140, 140}, {100, 140}},
         25,
         75,
         {110, 130},
         {67, 68, 79, 80, 91, 92, 103, 104, 115, 116, 127, 128, 139, 140, 151, 152},
         {87, 88, 99, 100, 111, 112, 123, 124, 135, 136, 147, 148, 159, 160, 171, 172}},
        // A flat box from (100, 90), 44 long: the centre (100, 90) and rings from 56-144 by 46-134. 88 / 7 = 12 with 4
        // over, one more taken from the right and bottom after the first ring, from the left and top after the
        // second, and from the right and bottom after the third: 68-131 by 58-121, 81-119 by 71-109, 93-106 by 83-96.
        {"with some over",
         {{100, 90}, {144, 90}, {144, 90}, {100, 90}},
         0,
         50,
         {100, 90},
         {55, 56, 67, 68, 80, 81, 92, 93, 105, 106, 118, 119, 130, 131, 143, 144},
         {45, 46, 57, 58, 70, 71, 82, 83, 95, 96, 108, 109, 120, 121, 133, 134}},
    };
    constexpr COLORREF kRings[] = {RGB(255, 0, 0), RGB(171, 0, 85), RGB(86, 0, 170), RGB(0, 0, 255)};
    // By the exclusive-or method each ring is first drawn in the colour of the one before, which copying paints over.
    for (const auto& [c, xorMethod] : {std::pair{cases[0], BYTE(0)}, {cases[1], BYTE(0)}, {cases[0], BYTE(1)}}) {
        SCOPED_TRACE(testing::Message() << c.name << (xorMethod ? ", by exclusive or" : ""));
        const Sheet dc(kSize, kSize);
        SETGRADIENTSTEP(dc, 14);
        const GradientParams square{2, c.centreX, c.centreY, 0, RGB(255, 0, 0), RGB(0, 0, 255), 0, 0, 0, xorMethod};
        ASSERT_TRUE(gfx::FillRadialGradient(dc, square, c.box));
        const auto ring = [&](COLORREF color) {
            const auto* found = std::ranges::find(kRings, color);
            return found == std::end(kRings) ? (color == kWhite ? '.' : '?') : char('0' + (found - kRings));
        };
        std::string across, down;
        for (const int x : c.across) across += ring(dc.At(x, c.centre.y));
        for (const int y : c.down) down += ring(dc.At(c.centre.x, y));
        EXPECT_EQ(across, ".00112233221100.");
        EXPECT_EQ(down, ".00112233221100.");
    }
}

TEST(Gradients, BandFillsCountTheirBandsByTheStepOfTheDevice) {
    // Over 60 units the shades give 61 steps and a step of 8 pixels n = 60 / 8 = 7 of them; n + 1 = 8 bands, the
    // first four 8 high and the rest 7. A centre of 30: o = 70, K = ((n + 1) o + 50) / 100 = 6, and the bands start
    // A = n - K = 1 before the peak: entries 5 6 5 4 3 2 1 0 of red to blue in 6 steps.
    const Sheet dc(kSize, kSize);
    const GradientParams linear{0, 50, 30, 0, RGB(255, 0, 0), RGB(0, 0, 255)};
    const gfx::Points box{{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    ASSERT_TRUE(gfx::FillRotatedGradient(dc, linear, box));
    const std::pair<int, COLORREF> rows[] = {{4, RGB(43, 0, 213)},  {12, RGB(0, 0, 255)},   {20, RGB(43, 0, 213)},
                                             {28, RGB(86, 0, 170)}, {35, RGB(128, 0, 128)}, {42, RGB(171, 0, 85)},
                                             {49, RGB(213, 0, 43)}, {56, RGB(255, 0, 0)}};
    for (const auto& [y, color] : rows) EXPECT_EQ(dc.At(50, y), color) << y;
}

TEST(Gradients, BandsOverlapByAUnitOnlyWhenTurnedAndDrawnPlainly) {
    // The box (10, 20) to (110, 80). Unturned, its bands end where it does, and a polygon without a pen leaves out
    // its bottom row: row 79 is the last. On a context turned a quarter about (0, 0) the bands are laid out in the
    // frame turned back, x from -80 to -20 and y from 10 to 110, and each reaches one unit further right and down
    // there: turned onto the context, one row higher, to row 19. Not under the clip-box or the exclusive-or method.
    struct Case {
        const char* name;
        int contextAngle;
        BYTE clipBoxMethod, xorMethod;
        std::vector<std::pair<POINT, bool>> inked;
    };
    const Case cases[] = {
        {"unturned", 0, 0, 0, {{{50, 79}, true}, {{50, 80}, false}, {{50, 19}, false}}},
        {"on a turned context", 900, 0, 0, {{{50, 19}, true}, {{50, 18}, false}, {{110, 50}, true}}},
        {"by the clip box", 900, 1, 0, {{{50, 20}, true}, {{50, 19}, false}}},
        {"by exclusive or", 900, 0, 1, {{{50, 20}, true}, {{50, 19}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sheet dc(kSize, kSize);
        SETROTATIONANGLE(dc, c.contextAngle);
        const GradientParams linear{0, 50, 50, 0, RGB(255, 0, 0), RGB(0, 0, 255), c.clipBoxMethod, 0, 0, c.xorMethod};
        ASSERT_TRUE(gfx::FillRotatedGradient(dc, linear, gfx::Points{{10, 20}, {110, 20}, {110, 80}, {10, 80}}));
        for (const auto& [at, inked] : c.inked) EXPECT_EQ(dc.At(at.x, at.y) != kWhite, inked) << at.x << ", " << at.y;
    }
}

TEST(Gradients, ATurnedBandFillTakesItsAngleAcrossAMappingOfUnequalAxes) {
    // Two units a pixel across and one down, whether from a window of (2, 1) over (1, 1) or (4, 1) over (2, 1): 45
    // degrees maps to the direction (2 cos 45, sin 45), 26.6 degrees, and the bands run from red to blue along
    // dx sin a + dy cos a, from the middle of the box, (150, 75). 100 units to the right lie 44.7 along and 60 down
    // 53.7, where 63.4 degrees would give 89.4 and 26.8; 140 to the right lie 62.6 along and 30 down 26.8, where 7.1
    // degrees would give 17.4 and 29.8.
    struct Case {
        QorMapping mapping;
        POINT bluer, other; // In pixels.
    };
    for (const auto& [mapping, bluer, other] :
         {Case{{MM_ANISOTROPIC, {0, 0}, {2, 1}, {0, 0}, {1, 1}}, {75, 135}, {125, 75}},
          Case{{MM_ANISOTROPIC, {0, 0}, {4, 1}, {0, 0}, {2, 1}}, {145, 75}, {75, 105}}}) {
        SCOPED_TRACE(mapping.windowExt.cx);
        const Sheet dc(kSize, kSize);
        SETMAPPING(dc, &mapping);
        SETGRADIENTSTEP(dc, 1);
        const GradientParams linear{0, 50, 100, 450, RGB(255, 0, 0), RGB(0, 0, 255)};
        ASSERT_TRUE(gfx::FillRotatedGradient(dc, linear, gfx::Points{{0, 0}, {300, 0}, {300, 150}, {0, 150}}));
        EXPECT_GT(GetBValue(dc.At(bluer.x, bluer.y)), GetBValue(dc.At(other.x, other.y)));
    }
}

TEST(Gradients, BandAndRingFillsNeedARegisteredContextAndRingsSomePoints) {
    const Sheet dc(kSize, kSize);
    const OwnedDC unregistered(CreateCompatibleDC());
    const GradientParams linear{0, 50, 50, 0, RGB(255, 0, 0), RGB(0, 0, 255)},
        radial{1, 50, 50, 0, RGB(255, 0, 0), RGB(0, 0, 255)};
    const gfx::Points box{{10, 10}, {50, 10}, {50, 40}, {10, 40}};
    EXPECT_FALSE(gfx::FillRotatedGradient(unregistered, linear, box));
    EXPECT_FALSE(gfx::FillRadialGradient(unregistered, radial, box));
    EXPECT_FALSE(gfx::FillRadialGradient(unregistered, radial, gfx::Points{}));
    EXPECT_TRUE(gfx::FillRadialGradient(dc, radial, gfx::Points{}));
    EXPECT_EQ(dc.InkBounds(), gfx::kVoidRect);
}

TEST(Gradients, BandAndRingFillsStopAtTheStepTheAbortProcedureRefuses) {
    // The abort procedure is asked after every band or ring, and its first FALSE ends the fill with FALSE, what is
    // drawn so far left standing. The bands are those of the 60-unit box above: rows 0-7, 8-15, 16-23, 24-31, then
    // 7 high. The rings are the four square ones of the box 100-140 with its centre at (110, 130): from 68, 80, 92
    // and 104 along its row to the centre, red to blue in 3 steps.
    static int checks, refuseAt;
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kSecondRing = RGB(171, 0, 85);
    struct Case {
        bool rings;
        int refuseAt, checks;
        bool finished;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {false, 0, 8, true, {{{50, 4}, RGB(43, 0, 213)}, {{50, 56}, kRed}}},
        {false, 1, 1, false, {{{50, 4}, RGB(43, 0, 213)}, {{50, 12}, kWhite}}},
        {false, 3, 3, false, {{{50, 20}, RGB(43, 0, 213)}, {{50, 28}, kWhite}}},
        {true, 0, 4, true, {{{68, 130}, kRed}, {{104, 130}, kBlue}}},
        {true, 2, 2, false, {{{68, 130}, kRed}, {{92, 130}, kSecondRing}, {{104, 130}, kSecondRing}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rings ? "rings" : "bands") << ", refused at " << c.refuseAt);
        const Sheet dc(kSize, kSize);
        SETDCABORTPROC(dc, [](QorDC, int) -> QorBool { return ++checks != refuseAt; });
        checks = 0, refuseAt = c.refuseAt;
        bool finished;
        if (c.rings) {
            SETGRADIENTSTEP(dc, 14);
            const GradientParams square{2, 25, 75, 0, kRed, kBlue};
            finished = gfx::FillRadialGradient(dc, square, gfx::Points{{100, 100}, {140, 100}, {140, 140}, {100, 140}});
        } else {
            const GradientParams linear{0, 50, 30, 0, kRed, kBlue};
            finished = gfx::FillRotatedGradient(dc, linear, gfx::Points{{0, 0}, {100, 0}, {100, 60}, {0, 60}});
        }
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(checks, c.checks);
        for (const Sample& sample : c.samples)
            EXPECT_EQ(dc.At(sample.at.x, sample.at.y), sample.color) << sample.at.x << ", " << sample.at.y;
    }
}

} // namespace
