// Figures on their three routes, wide pens, line ends, paths and measuring.
#include "gfxlib/kernel/settings.h"
#include "platform/graphics/metafile.h"
#include "qor/qorlib.h"
#include "support/devices.h"

#include <gtest/gtest.h>
#include <random>

using namespace platform;

using namespace qor;

namespace {

using namespace test;
using gfx::Vector;
using qor::Widen;

constexpr int kSize = 200;
constexpr COLORREF kFill = RGB(255, 200, 0);
constexpr QorPoint kZigzag[] = {{50, 140}, {80, 60}, {115, 135}, {150, 70}};
constexpr QorPoint kLoop[] = {{50, 120}, {70, 0}, {200, 150}, {110, 140}};
/// Its first control point is its start, its second is not its end: a curve all the same.
constexpr QorPoint kHook[] = {{50, 150}, {50, 150}, {150, 40}, {150, 150}};

constexpr std::pair<const char*, QorBool (*)(HDC)> kFigures[] = {
    {"arc", [](HDC dc) { return ARC(dc, 50, 60, 150, 140, 150, 100, 100, 140); }},
    {"reverse arc", [](HDC dc) { return REVERSEARC(dc, 50, 60, 150, 140, 150, 100, 100, 140); }},
    {"chord", [](HDC dc) { return CHORDARC(dc, 50, 60, 150, 140, 150, 100, 100, 140); }},
    {"pie", [](HDC dc) { return PIE(dc, 50, 60, 150, 140, 150, 100, 100, 140); }},
    {"ellipse", [](HDC dc) { return ELLIPSE(dc, 50, 60, 151, 141); }},
    {"rectangle", [](HDC dc) { return RECTANGLE(dc, 50, 60, 150, 140); }},
    {"round rectangle", [](HDC dc) { return ROUNDRECT(dc, 50, 60, 150, 140, 40, 30); }},
    {"polyline", [](HDC dc) { return POLYLINE(dc, kZigzag, 4); }},
    {"star", [](HDC dc) { return STAR(dc, 100, 100, 100, 40, 5, 30); }},
    {"Bezier", [](HDC dc) { return POLYBEZIER(dc, kLoop, 4); }},
    {"closed Bezier", [](HDC dc) { return CLOSEDPOLYBEZIER(dc, kLoop, 4); }},
    {"curve", [](HDC dc) { return CURVE(dc, kZigzag, 4); }},
    {"Bezier leaving its start along the way to its far control point",
     [](HDC dc) { return POLYBEZIER(dc, kHook, 4); }},
};

void Rotate(HDC dc, int angle) {
    SETROTATIONPOINT(dc, kSize / 2, kSize / 2, nullptr);
    SETROTATIONANGLE(dc, angle);
}

/// Leaves nothing to the platform.
void UseSoftware(HDC dc) {
    SETIMAGEMODE(dc, QOR_IMAGE_RENDER | QOR_IMAGE_CHECK_DEVICE);
}

void PutYUpward(HDC dc) {
    const QorMapping mirrored{MM_ANISOTROPIC, {0, kSize}, {1, -1}, {0, 0}, {1, 1}};
    SETMAPPING(dc, &mirrored);
}

QorImageStats Stats(HDC dc) {
    QorImageStats stats{};
    GETIMAGESTATS(dc, &stats);
    return stats;
}

int Disagreement(const RECT& a, const RECT& b) {
    return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                     std::abs(a.bottom - b.bottom)});
}

/// How many pixels of either sheet have none of their colour within two pixels on the other.
int Strays(const Sheet& a, const Sheet& b) {
    const std::vector<COLORREF> first = a.Pixels(), second = b.Pixels();
    const auto isNear = [](const std::vector<COLORREF>& pixels, int at, COLORREF color) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (const std::size_t other = at + dy * kSize + dx; other < pixels.size() && pixels[other] == color)
                    return true;
        return false;
    };
    int strays = 0;
    for (int at = 0; at < kSize * kSize; ++at)
        strays += first[at] != second[at] && !(isNear(second, at, first[at]) && isNear(first, at, second[at]));
    return strays;
}

TEST(Figures, LookAlikeOnEveryRouteAndMapping) {
    const OwnedBrush brush(CreateSolidBrush(kFill));
    for (const auto& [name, draw] : kFigures)
        for (int variant = 0; variant < 8; ++variant) {
            const OwnedPen pen(CreatePen(PS_SOLID, variant & 1 ? 8 : 0, kBlack));
            const Sheet software(kSize, kSize), display(kSize, kSize), printer(kSize, kSize, PathPrinter()),
                film(kSize, kSize, FilmRecorder());
            UseSoftware(software);
            for (const HDC dc : std::initializer_list<HDC>{software, display, printer, film}) {
                SelectObject(dc, pen);
                SelectObject(dc, brush);
                SetPolyFillMode(dc, WINDING);
                Rotate(dc, variant & 2 ? 300 : 0);
                if (variant & 4) PutYUpward(dc);
                ASSERT_TRUE(draw(dc));
            }
            SCOPED_TRACE(name + (" " + std::to_string(variant)));
            EXPECT_GT(software.Count(kBlack), 50);
            EXPECT_EQ(Strays(software, display), 0);
            EXPECT_EQ(Strays(software, printer), 0);
            EXPECT_EQ(Strays(software, film), 0);
        }
}

TEST(Figures, ArcsLookAlikeOnEveryRouteWithXRunningLeftward) {
    // The arcs' start and end angles turn about the vertical once the mapping mirrors x; with only y mirrored, as in
    // the table above, a fault that looked at the wrong axis would go unseen.
    const QorMapping leftward{MM_ANISOTROPIC, {kSize, 0}, {-1, 1}, {0, 0}, {1, 1}};
    for (const auto& [name, draw] : std::span(kFigures).first(4)) {
        const Sheet software(kSize, kSize), display(kSize, kSize);
        UseSoftware(software);
        for (const HDC dc : {HDC(software), HDC(display)}) {
            SETMAPPING(dc, &leftward);
            ASSERT_TRUE(draw(dc));
        }
        SCOPED_TRACE(name);
        EXPECT_GT(software.Count(kBlack), 50);
        EXPECT_EQ(Strays(software, display), 0);
    }
}

TEST(Figures, IncludeTheirFarEdgesAndLastPoint) {
    for (const bool software : {false, true}) {
        const Sheet dc(kSize, kSize);
        if (software) UseSoftware(dc);
        for (const auto box : {RECTANGLE, ELLIPSE}) {
            dc.Clear();
            box(dc, 61, 50, 10, 20);
            EXPECT_EQ(dc.InkBounds(), (RECT{10, 20, 61, 50}));
        }
        dc.Clear();
        MOVETO(dc, 10, 10);
        SETRELABS(dc, RELATIVE);
        LINETO(dc, 5, 0);
        EXPECT_EQ(dc.InkBounds(), (RECT{10, 10, 15, 10}));
        EXPECT_EQ(GetCurrentPosition(dc), (POINT{15, 10}));
        SETRELABS(dc, ABSOLUTE);
        // A line of several legs reaches its last point too, and so does one drawn while a gradient is set, which
        // fills only closed figures: the last pixel is the pen's.
        dc.Clear();
        const QorPoint bend[] = {{10, 30}, {20, 30}, {20, 40}};
        POLYLINE(dc, bend, 3);
        EXPECT_EQ(dc.InkBounds(), (RECT{10, 30, 20, 40}));
        dc.Clear();
        const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 50, kFill, kFill};
        SETGRADIENTFILL(dc, &gradient, nullptr);
        LINE(dc, 10, 50, 20, 50);
        EXPECT_EQ(std::pair(dc.InkBounds(), dc.At(20, 50)), std::pair(RECT{10, 50, 20, 50}, kBlack));
        EXPECT_FALSE(NPOLYGON(dc, 0, 0, 9, 9, 361));
        EXPECT_FALSE(POLYGON(dc, nullptr, 3));
    }
}

TEST(Figures, AnArcOnABoxOfNoHeightOrWidthRunsOnADisplayBetweenItsRaysPointsHeldToTheBox) {
    // Each ray's point is held within the box on each axis, and the line between them keeps its last pixel; a chord,
    // there and back, the same.
    const struct {
        RECT box;
        POINT start, end;
        RECT ink;
    } cases[] = {
        {{50, 100, 150, 100}, {70, 0}, {300, 180}, {70, 100, 150, 100}},
        {{100, 50, 100, 150}, {0, 70}, {180, 300}, {100, 70, 100, 150}},
    };
    for (const auto& [box, start, end, ink] : cases) {
        for (const auto arc : {ARC, CHORDARC}) {
            SCOPED_TRACE(testing::Message() << (arc == ARC ? "arc " : "chord ") << box.left << ", " << box.top << " to "
                                            << box.right << ", " << box.bottom);
            const Sheet dc(kSize, kSize);
            ASSERT_TRUE(arc(dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y));
            EXPECT_EQ(dc.InkBounds(), ink);
            EXPECT_EQ(dc.Count(kBlack), ink.right - ink.left + ink.bottom - ink.top + 1);
        }
    }
}

TEST(Figures, WithinAClipPathACircleAndATurnedSquareKeepTheirShape) {
    // A circle of radius 40 about (100, 100), and a square of side 80 about it turned by 45 degrees, whose corners lie
    // 56.6 from it along the axes: (65, 65) lies outside both, within their bounds.
    const struct {
        const char* what;
        int angle;
        std::function<QorBool(HDC)> draw;
        POINT inside;
    } cases[] = {
        {"a circle", 0, [](HDC dc) { return ELLIPSE(dc, 60, 60, 141, 141); }, {100, 64}},
        {"a turned square", 450, [](HDC dc) { return RECTANGLE(dc, 60, 60, 140, 140); }, {100, 50}},
    };
    for (const auto& [what, angle, draw, inside] : cases) {
        SCOPED_TRACE(what);
        const Sheet dc(kSize, kSize);
        const ScopedSelect brush(dc, CreateSolidBrush(kFill));
        QorClipSave clip;
        BEGINCLIPPATH(dc, &clip);
        RECTANGLE(dc, 0, 0, 199, 199);
        ASSERT_TRUE(ENDCLIPPATH(dc, &clip));
        Rotate(dc, angle);
        ASSERT_TRUE(draw(dc));
        EXPECT_EQ(dc.At(inside.x, inside.y), kFill);
        EXPECT_EQ(dc.At(65, 65), kWhite);
    }
}

TEST(Figures, OnlyAFilmRecorderThatCannotWindFillsAWindingPolygonItself) {
    // A polygon from (10, 10) to (30, 20) without a pen, where a fill of its own keeps the right and bottom edges:
    // filled by the device it covers 20 by 10 pixels, filled by the library 21 by 11.
    constexpr int kFilm = DT_RASCAMERA, kPrinter = DT_RASPRINTER, kSimple = PC_POLYGON | PC_RECTANGLE | PC_INTERIORS;
    const struct {
        int technology, polygonalCaps, mode;
        RECT ink;
    } cases[] = {
        {kFilm, kSimple, WINDING, {10, 10, 30, 20}},
        {kFilm, kSimple, ALTERNATE, {10, 10, 29, 19}},
        {kFilm, kSimple | PC_WINDPOLYGON, WINDING, {10, 10, 29, 19}},
        {kPrinter, kSimple, WINDING, {10, 10, 29, 19}},
    };
    constexpr QorPoint kBox[] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    const OwnedBrush brush(CreateSolidBrush(kFill));
    for (const auto& [technology, polygonalCaps, mode, ink] : cases) {
        SCOPED_TRACE(testing::Message() << technology << ", " << polygonalCaps << ", " << mode);
        const Sheet dc(kSize, kSize, DeviceProfile{{{TECHNOLOGY, technology}, {POLYGONALCAPS, polygonalCaps}}});
        SETFILLFLAGS(dc, QOR_FILL_WHOLE_OUTLINE);
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, brush);
        SetPolyFillMode(dc, mode);
        ASSERT_TRUE(POLYGON(dc, kBox, 4));
        EXPECT_EQ(dc.InkBounds(), ink);
        EXPECT_EQ(dc.Count(kFill), (ink.right - ink.left + 1) * (ink.bottom - ink.top + 1));
    }
}

TEST(Figures, ReachAPathPrinterAsEscapes) {
    const Sheet dc(kSize, kSize, PathPrinter());
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 6, kBlack));
    SETWIDELINECAP(dc, QOR_CAP_FLAT);
    Rotate(dc, 900);
    POLYBEZIER(dc, kLoop, 4);
    std::vector<std::pair<int, int>> sent;
    for (const SentEscape& escape : dc.Sent()) sent.emplace_back(escape.escape, escape.Word(0));
    const decltype(sent) expected{{4108, 0},   {4101, 0}, {4107, 0}, {21, 0},   {22, 1},
                                  {23, 10433}, {4104, 2}, {4104, 1}, {4100, 0}, {4108, 0}};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(dc.At(120, 150), kBlack); // Where the first point is turned to.

    // A figure is left to the printer only where the library would draw it no differently: not while a gradient fills
    // figures, nor with a tip that is not as high as it is wide. The printer is told the clip box (4108) before each
    // figure of its own, and the direction of arcs (4102) only for arcs.
    const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 50, kFill, kBlack};
    for (const auto& [what, filled, tipHeight, byPrinter] : {std::tuple{"plain", false, 0, true},
                                                             {"under a gradient", true, 0, false},
                                                             {"with a tip 8 high", false, 8, false}}) {
        const Sheet printer(kSize, kSize, PathPrinter());
        const ScopedSelect wide(printer, CreatePen(PS_SOLID, 20, kBlack));
        if (filled) SETGRADIENTFILL(printer, &gradient, nullptr);
        SETWIDELINEHEIGHT(printer, tipHeight);
        ASSERT_TRUE(RECTANGLE(printer, 50, 50, 150, 150)) << what;
        EXPECT_EQ(std::ranges::count(printer.Sent(), 4108, &SentEscape::escape) != 0, byPrinter) << what;
        EXPECT_EQ(std::ranges::count(printer.Sent(), 4102, &SentEscape::escape), 0) << what;
    }
}

TEST(Figures, ATurnedFigureGoesToAPathPrinterOnlyWhenItTurnsThem) {
    // A square of side 80 about (100, 100) turned by 45 degrees, filled: (65, 65) lies within its bounds, outside it.
    // A printer that cannot turn what it is given leaves the turn to the library; upright, the square is its own.
    DeviceProfile unturned = PathPrinter();
    unturned.escapes.erase(gfx::TRANSFORM_CTM);
    for (const int angle : {450, 0}) {
        SCOPED_TRACE(angle);
        const Sheet dc(kSize, kSize, unturned);
        const ScopedSelect brush(dc, CreateSolidBrush(kFill));
        Rotate(dc, angle);
        ASSERT_TRUE(RECTANGLE(dc, 60, 60, 140, 140));
        EXPECT_EQ(dc.At(100, 50), angle ? kFill : kWhite);
        EXPECT_EQ(dc.At(65, 65), angle ? kWhite : kFill);
        const bool toDevice = std::ranges::count(dc.Sent(), gfx::SET_CLIP_BOX, &SentEscape::escape) != 0;
        EXPECT_EQ(toDevice, angle == 0);
    }
}

TEST(Figures, AreOnlyMeasuredWithoutTheRenderBit) {
    const OwnedPen pen(CreatePen(PS_SOLID, 6, kBlack));
    for (const auto& [name, draw] : kFigures)
        for (const int angle : {0, 300}) {
            const Sheet measured(kSize, kSize), drawn(kSize, kSize);
            SETIMAGEMODE(measured, GETIMAGEMODE(measured) & ~QOR_IMAGE_RENDER);
            for (const HDC dc : std::initializer_list<HDC>{measured, drawn}) {
                SelectObject(dc, pen);
                Rotate(dc, angle);
                SETENDSTYLES(dc, 0x4B, 14, 14);
                ASSERT_TRUE(draw(dc));
            }
            EXPECT_EQ(measured.Count(kWhite), kSize * kSize) << name;
            EXPECT_LE(Disagreement(Widen(Stats(measured).bounds), drawn.InkBounds()), 2) << name << ' ' << angle;
        }
}

TEST(Figures, ReportTheirEndsInLogicalUnitsAndWithoutTheRotation) {
    const Sheet dc(kSize, kSize);
    const QorMapping doubled{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2, 2}};
    SETMAPPING(dc, &doubled);
    Rotate(dc, 900);
    ARC(dc, 80, 80, 120, 120, 120, 100, 100, 80);
    const QorImageStats arc = Stats(dc);
    EXPECT_EQ(Widen(arc.bounds), (RECT{80, 80, 100, 100}));
    EXPECT_EQ(Widen(arc.start), (POINT{100, 80}));
    EXPECT_EQ(Widen(arc.end), (POINT{80, 100}));
    EXPECT_EQ(std::pair(int(arc.startAngle), int(arc.endAngle)), std::pair(900, 1800));
    ELLIPSE(dc, 0, 0, 9, 9);
    EXPECT_EQ(Stats(dc).endAngle, QOR_NO_ANGLE);
}

TEST(Figures, ReportTheAnglesOfTheirEndsAsTheDevicesAspectWeighsThem) {
    // A printer whose pixels are twice as wide as high, ASPECTX 200 and ASPECTY 100: a step of (dx, dy) pixels points
    // along (200 dx, 100 dy), unless the image mode takes pixels for square. Angles run anticlockwise from 0 across.
    // The arcs run about the box (50, 50) to (150, 100), 100 by 50, from the ray through (150, 50), 45 degrees round
    // it as its width and height measure, to the ray straight down through (100, 100). There an arc sets off along
    // (100 cos 135, 50 sin 135) = (-70.7, -35.4) pixels, or (-14142, -3536) weighed: 165.96 degrees, or 153.43
    // unweighed; a reverse arc sets off the opposite way. At the bottom an arc runs to the right and a reverse one
    // to the left.
    const struct {
        const char* what;
        bool ignoreAspect;
        std::function<QorBool(HDC)> draw;
        int startAngle, endAngle;
    } cases[] = {
        // (100, 100) weighs as (2, 1): 26.57 degrees below the right.
        {"a slant down to the right", false, [](HDC dc) { return LINE(dc, 50, 50, 150, 150); }, 3334, 3334},
        {"a slant, unweighed", true, [](HDC dc) { return LINE(dc, 50, 50, 150, 150); }, 3150, 3150},
        // Repeats at either end are passed over: it sets out across and ends going down.
        {"a bend with repeated ends", false,
         [](HDC dc) {
             const QorPoint points[] = {{50, 50}, {50, 50}, {150, 50}, {150, 150}, {150, 150}};
             return POLYLINE(dc, points, 5);
         },
         0, 2700},
        {"an arc", false, [](HDC dc) { return ARC(dc, 50, 50, 150, 100, 150, 50, 100, 100); }, 1660, 0},
        {"an arc, unweighed", true, [](HDC dc) { return ARC(dc, 50, 50, 150, 100, 150, 50, 100, 100); }, 1534, 0},
        {"a reverse arc", false, [](HDC dc) { return REVERSEARC(dc, 50, 50, 150, 100, 150, 50, 100, 100); }, 3460,
         1800},
        // On a box of no height an arc runs from its start's ray to its end's: here back along the box.
        {"an arc on a box of no height", false, [](HDC dc) { return ARC(dc, 50, 100, 150, 100, 130, 100, 70, 100); },
         1800, 1800},
    };
    for (const auto& [what, ignoreAspect, draw, startAngle, endAngle] : cases) {
        SCOPED_TRACE(what);
        const Sheet dc(kSize, kSize, {.caps = {{TECHNOLOGY, DT_RASPRINTER}, {ASPECTX, 200}, {ASPECTY, 100}}});
        if (ignoreAspect) SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_IGNORE_ASPECT);
        ASSERT_TRUE(draw(dc));
        const QorImageStats stats = Stats(dc);
        EXPECT_EQ(std::pair(int(stats.startAngle), int(stats.endAngle)), std::pair(startAngle, endAngle));
    }
}

TEST(Figures, KeepStatisticsSetInLogicalUnitsAsPixels) {
    // x' = 10 + 2x and y' = 20 + 3y: the bounds 5, 6, 15, 20 become 20, 38, 40, 80, the start (7, 8) becomes (24, 44)
    // and the end (30, -4) becomes (70, 8). An empty bounds stays empty; the angles are kept as they are.
    const Sheet dc(kSize, kSize);
    const QorMapping mapping{MM_ANISOTROPIC, {0, 0}, {1, 1}, {10, 20}, {2, 3}};
    SETMAPPING(dc, &mapping);
    const unsigned logical = GETIMAGEMODE(dc), pixels = logical | QOR_IMAGE_DEVICE_UNITS;
    const auto kept = [](const QorImageStats& stats) {
        return std::tuple(Widen(stats.bounds), Widen(stats.start), Widen(stats.end), int(stats.startAngle),
                          int(stats.endAngle));
    };
    const QorImageStats given{{5, 6, 15, 20}, {7, 8}, {30, -4}, 450, 1350};
    ASSERT_TRUE(SETIMAGESTATS(dc, &given));
    EXPECT_EQ(kept(Stats(dc)), kept(given));
    SETIMAGEMODE(dc, pixels);
    EXPECT_EQ(kept(Stats(dc)), std::tuple(RECT{20, 38, 40, 80}, POINT{24, 44}, POINT{70, 8}, 450, 1350));

    const QorImageStats empty{{32767, 32767, -32767, -32767}, {-10, 5}, {12, -7}, 0, QOR_NO_ANGLE};
    ASSERT_TRUE(SETIMAGESTATS(dc, &empty)); // In pixels as they are: x = (x' - 10) / 2 and y = (y' - 20) / 3.
    EXPECT_EQ(kept(Stats(dc)), kept(empty));
    SETIMAGEMODE(dc, logical);
    EXPECT_EQ(kept(Stats(dc)), std::tuple(Widen(empty.bounds), POINT{-10, -5}, POINT{1, -9}, 0, int(QOR_NO_ANGLE)));
}

TEST(Figures, SurviveDegenerateAndExtremeArguments) {
    std::mt19937 random(1);
    const auto pick = [&](std::initializer_list<int> values) { return values.begin()[random() % values.size()]; };
    const auto at = [&] { return qor::Narrow(pick({0, 0, 1, 2, 7, 7, 30, -5, pick({3, 3, 3, 32767, -32768})})); };
    const Sheet display(32, 32), printer(32, 32, PathPrinter());
    const int handles = CountGraphicsHandles();
    for (int round = 0; round < 1500; ++round) {
        const HDC dc = round % 2 ? display : printer;
        const QorPoint p[] = {{at(), at()}, {at(), at()}, {at(), at()}, {at(), at()}, {at(), at()}};
        const RECT span = gfx::BoundsOf(gfx::WidenPoints(p, 5));
        const bool small = std::max(span.Width(), span.Height()) < 100;
        const ScopedSelect pen(
            dc, CreatePen(small ? pick({PS_SOLID, PS_DOT, PS_NULL}) : PS_SOLID, pick({0, 2, 9}), kBlack));
        SETIMAGEMODE(dc, (GETIMAGEMODE(dc) & ~QOR_IMAGE_RENDER) | (small ? QOR_IMAGE_RENDER : 0));
        SETROTATIONANGLE(dc, pick({0, 0, 900, -1234}));
        SETWIDELINECAP(dc, pick({0, 1, 2}));
        SETWIDELINEJOIN(dc, pick({0, 1, 2}));
        SETENDSTYLES(dc, random(), 5, 5);
        if (round % 5 == 0) BEGINPATH(dc, pick({0, 1}));
        for (const auto arc : {ARC, REVERSEARC, CHORDARC, PIE})
            EXPECT_TRUE(arc(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y)) << round;
        for (const auto list : {POLYLINE, POLYGON, POLYBEZIER, CLOSEDPOLYBEZIER, CURVE, CLOSEDCURVE})
            EXPECT_TRUE(list(dc, p, pick({1, 2, 3, 4, 5}))) << round;
        EXPECT_TRUE(ELLIPSE(dc, p[0].x, p[0].y, p[1].x, p[1].y)) << round;
        EXPECT_TRUE(ROUNDRECT(dc, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y)) << round;
        EXPECT_EQ(ENDPATH(dc), round % 5 == 0) << round;
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

/// From the middle of each pixel, up to `most`.
std::vector<double> DistancesTo(gfx::PointSpan line, int most) {
    std::vector<double> distances(kSize * kSize, most);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const RECT near = IntersectRect(Inflated(RectBetween(line[i - 1], line[i]), most, most), {0, 0, kSize, kSize});
        const Vector along = line[i] - line[i - 1];
        for (int y = near.top; y < near.bottom; ++y)
            for (int x = near.left; x < near.right; ++x) {
                const Vector point = Vector(x + 0.5, y + 0.5) - line[i - 1];
                const double share = std::clamp(Dot(point, along) / std::max(Dot(along, along), 1.0), 0.0, 1.0);
                distances[y * kSize + x] = std::min(distances[y * kSize + x], (along * share - point).Length());
            }
    }
    return distances;
}

TEST(WidePens, CoverWhatTheTipSweepsWithoutSeams) {
    std::vector<QorPoint> spiral, scribble;
    for (int i = 0; i < 600; ++i)
        spiral.push_back(qor::Narrow((Vector(100, 100) + Vector(i * 0.14, 0).Turned(i * 0.03)).Rounded()));
    for (int i = 0; i < 40; ++i) scribble.push_back(qor::Narrow(POINT{30 + i * 3 + i * i % 11, 90 + i * i * i % 17}));
    for (const auto& points : {spiral, scribble, {kZigzag, kZigzag + 4}, {{99, 99}, {99, 99}}})
        for (const bool closed : {false, true}) {
            constexpr int kHalf = 9;
            const Sheet dc(kSize, kSize);
            const ScopedSelect pen(dc, CreatePen(PS_SOLID, 2 * kHalf, kBlack));
            UseSoftware(dc);
            ASSERT_TRUE((closed ? POLYGON : POLYLINE)(dc, points.data(), int(points.size())));
            gfx::Points line = gfx::WidenPoints(points.data(), int(points.size()));
            if (closed) line.push_back(line.front());
            const std::vector<COLORREF> pixels = dc.Pixels();
            const std::vector<double> distances = DistancesTo(line, 2 * kHalf);
            for (int at = 0; at < kSize * kSize; ++at)
                EXPECT_TRUE(pixels[at] == kBlack ? distances[at] < kHalf + 2 : distances[at] > kHalf - 2)
                    << at % kSize << ", " << at / kSize << " lies " << distances[at] << " from a line of "
                    << line.size();
        }
}

TEST(WidePens, HaveTheirCapsJoinsAndTips) {
    // A right angle that points upward, drawn 20 wide: the offsets are 10, 10 / sqrt 2 and 10 x sqrt 2.
    static constexpr QorPoint kCorner[] = {{50, 150}, {100, 100}, {150, 150}};
    // A leg of 1 across, then one of 20 across and 40 down, drawn 4 wide: the join turns by atan 2, 63.4 degrees, and
    // the first leg is too short for the inner edges to meet in a corner (tan 31.7 = 0.62 is more than half of 1 / 2,
    // and more than the least wedge of 0.75 / 2), so the inner side pivots on the vertex: it reaches 2 across the
    // second leg, to (101 - 1.79, 100 + 0.89), further left than the flat cap at 100 does.
    static constexpr QorPoint kShortLeg[] = {{100, 100}, {101, 100}, {121, 140}};
    struct Case {
        int cap, join, mitreLimit, tipHeight;
        RECT bounds;
        int width = 20;
        std::span<const QorPoint> line = kCorner;
    };
    for (const Case& test : {Case{QOR_CAP_ROUND, QOR_JOIN_ROUND, 0, 0, {40, 90, 160, 160}},
                             {QOR_CAP_FLAT, QOR_JOIN_BEVEL, 0, 0, {43, 93, 157, 157}},
                             {QOR_CAP_SQUARE, QOR_JOIN_MITRE, 0, 0, {36, 86, 164, 164}},
                             {7, QOR_JOIN_MITRE, 900, 0, {40, 86, 160, 160}},
                             {QOR_CAP_ROUND, QOR_JOIN_ROUND, 0, 4, {40, 98, 160, 152}},
                             {QOR_CAP_ROUND, QOR_JOIN_ROUND, 0, 5, {40, 97, 160, 153}}, // (5 + 1) / 2 high
                             // A hairline stays one whatever the height of the tip: only its points count.
                             {QOR_CAP_ROUND, QOR_JOIN_ROUND, 0, 8, {50, 100, 150, 150}, 0},
                             {QOR_CAP_FLAT, QOR_JOIN_BEVEL, 0, 0, {99, 98, 123, 141}, 4, kShortLeg}}) {
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, test.width, kBlack));
        UseSoftware(dc);
        SETWIDELINECAP(dc, test.cap);
        SETWIDELINEJOIN(dc, test.join);
        SETWIDEMITRELIMIT(dc, test.mitreLimit);
        SETWIDELINEHEIGHT(dc, test.tipHeight);
        POLYLINE(dc, test.line.data(), int(test.line.size()));
        EXPECT_EQ(Widen(Stats(dc).bounds), test.bounds);
        EXPECT_LE(Disagreement(dc.InkBounds(), test.bounds), 2);
    }
}

TEST(WidePens, OutlineARoundedRectangleWithoutWidthOrHeightToItsCornersAsARectangle) {
    // Mitred, the corners of a rectangle drawn 20 wide are square: its outline reaches (40, 50), 10 beyond the corner
    // on each axis, where a rounded corner, of any size, would not.
    for (const SIZE corner : {SIZE{0, 12}, SIZE{12, 0}}) {
        SCOPED_TRACE(testing::Message() << corner.cx << " by " << corner.cy);
        const Sheet rounded(kSize, kSize), square(kSize, kSize);
        for (const HDC dc : {HDC(rounded), HDC(square)}) {
            SelectObject(dc, GetStockObject(NULL_BRUSH));
            UseSoftware(dc);
            SETWIDELINEJOIN(dc, QOR_JOIN_MITRE);
        }
        const ScopedSelect pen(rounded, CreatePen(PS_SOLID, 20, kBlack)),
            samePen(square, CreatePen(PS_SOLID, 20, kBlack));
        ASSERT_TRUE(ROUNDRECT(rounded, 50, 60, 150, 140, corner.cx, corner.cy));
        ASSERT_TRUE(RECTANGLE(square, 50, 60, 150, 140));
        EXPECT_EQ(rounded.At(41, 51), kBlack);
        EXPECT_TRUE(rounded.Pixels() == square.Pixels());
    }
}

TEST(WidePens, DrawADotAsTheirCapAndTipGiveIt) {
    // A tip 20 wide unless a case says otherwise, and 8 high, at (100, 100), upright or turned a quarter. A dot sets
    // out along x whichever way the tip is turned, and a flat cap at its end is moved one pixel along x; a square cap
    // reaches half the tip beyond each end, and a round one goes round it.
    struct Case {
        int cap, angle;
        RECT bounds;
        bool cornerInked; // (91, 97), within the square but not the ellipse of a tip 20 wide.
        int width = 20;
        int rotation = 0; // The context's, about the dot.
    };
    for (const Case& test : {Case{QOR_CAP_FLAT, 0, {100, 96, 101, 104}, false},
                             {QOR_CAP_SQUARE, 0, {90, 96, 110, 104}, true},
                             {QOR_CAP_ROUND, 0, {90, 96, 110, 104}, false},
                             {QOR_CAP_FLAT, 900, {100, 90, 101, 110}, false},
                             {QOR_CAP_ROUND, 900, {96, 90, 104, 110}, false},
                             // The context's rotation turns the tip further: a quarter in all, as above.
                             {QOR_CAP_ROUND, 450, {96, 90, 104, 110}, false, 20, 450},
                             // Half a turn is 12 steps of 15 degrees, the sixth of which reaches the tip's full 70
                             // along x; 13 would reach only 70 cos(90 / 13) = 69.49 of it.
                             {QOR_CAP_ROUND, 0, {30, 96, 170, 104}, true, 140}}) {
        SCOPED_TRACE(testing::Message() << "cap " << test.cap << " at " << test.angle << ", " << test.width << " wide");
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, test.width, kBlack));
        UseSoftware(dc);
        SETWIDELINECAP(dc, test.cap);
        SETWIDELINEHEIGHT(dc, 8);
        SETWIDELINEANGLE(dc, test.angle);
        Rotate(dc, test.rotation);
        ASSERT_TRUE(LINE(dc, 100, 100, 100, 100));
        EXPECT_EQ(Widen(Stats(dc).bounds), test.bounds);
        EXPECT_EQ(dc.At(91, 97) == kBlack, test.cornerInked);
    }
}

TEST(WidePens, OutlineFiguresThatLieFarAlongARelativeOffset) {
    const Sheet display(kSize, kSize), printer(kSize, kSize, PathPrinter());
    for (const HDC dc : {HDC(display), HDC(printer)})
        for (const bool software : {false, true})
            for (const int angle : {0, 450}) {
                const ScopedSelect pen(dc, CreatePen(PS_SOLID, 9, kBlack));
                if (software) UseSoftware(dc);
                Rotate(dc, angle);
                SetRelAbs(dc, RELATIVE);
                for (const auto& [name, draw] : kFigures)
                    for (const POINT offset : {POINT{-538998064, 538998064}, POINT{538998064, -538998064}}) {
                        MoveTo(dc, offset.x, offset.y);
                        EXPECT_TRUE(draw(dc)) << name << ' ' << offset.x;
                    }
            }
}

TEST(WidePens, AreDashedByTheirWidthAndCanBeCancelled) {
    const auto row = [](int style, int cap, int end = 62, int tipHeight = 0) {
        const Sheet dc(kSize, 20);
        const ScopedSelect pen(dc, CreatePen(style, 4, kBlack));
        SetBkColor(dc, kFill);
        SETWIDELINECAP(dc, cap);
        SETWIDELINEHEIGHT(dc, tipHeight);
        LINE(dc, 4, 10, end, 10);
        std::string marks;
        for (int x = 0; x < 66; x += 2) marks += dc.At(x, 10) == kBlack ? '#' : dc.At(x, 10) == kFill ? '-' : ' ';
        return marks;
    };
    EXPECT_EQ(row(PS_DASH, QOR_CAP_FLAT), "  ########--########--########-  ");
    EXPECT_EQ(row(PS_DASHDOTDOT, QOR_CAP_FLAT), "  ########--##--##--########--#  ");
    EXPECT_EQ(row(PS_DOT, QOR_CAP_SQUARE), " #####--####--####--####--####-# ");
    EXPECT_EQ(row(PS_DASHDOT, QOR_CAP_ROUND), " #####--##--#####--##--#####---- "); // It ends as a dot is due.
    EXPECT_EQ(row(PS_DASH, QOR_CAP_ROUND), " #####--#####--#####--#####--### ");
    EXPECT_EQ(row(PS_DOT, QOR_CAP_FLAT), "  ##--##--##--##--##--##--##--#  ");
    EXPECT_EQ(row(PS_DASHDOT, QOR_CAP_SQUARE), " ###########--####--##########-# ");
    EXPECT_EQ(row(PS_DASHDOTDOT, QOR_CAP_ROUND), " #####--##--##--#####--##--##--- ");
    // Ending as a dot does, its last dot takes the square cap.
    EXPECT_EQ(row(PS_DOT, QOR_CAP_SQUARE, 60), " #####--####--####--####--#####  ");
    // A tip half as high as it is wide is dashed by the larger of its two half sizes.
    EXPECT_EQ(row(PS_DASH, QOR_CAP_FLAT, 62, 2), "  ########--########--########-  ");

    // A closed figure has no ends: where its pattern starts and ends, at the first corner of a rectangle, which it
    // leaves downward, both dashes are cut flat as a square pen's dashes are cut anywhere, and nothing reaches round
    // the outside of that corner. Its sides, 400 in all, take periods of 24, dashes of 20 and gaps of 4, so that its
    // last dash runs 16 along the top up to the corner.
    const Sheet box(kSize, kSize);
    const ScopedSelect square(box, CreatePen(PS_DASH, 4, kBlack));
    UseSoftware(box);
    SetBkMode(box, TRANSPARENT);
    SETWIDELINECAP(box, QOR_CAP_SQUARE);
    ASSERT_TRUE(RECTANGLE(box, 50, 50, 150, 150));
    EXPECT_EQ((std::vector{box.At(48, 48), box.At(49, 49), box.At(48, 52), box.At(52, 48)}),
              (std::vector{kWhite, kWhite, kBlack, kBlack}));

    const Sheet dc(kSize, kSize);
    const ScopedSelect pen(dc, CreatePen(PS_DASH, 4, kBlack));
    SetBkMode(dc, TRANSPARENT);
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    EXPECT_FALSE(LINE(dc, 10, 10, 190, 10));
    EXPECT_LT(dc.InkBounds().right, 30);

    // The periods left out of a long line are only those that lie beyond what is seen by the whole reach of its pen:
    // a line of 2 along the very top row is seen. From x = -2000 its dashes of 8 and gaps of 2 start again at 0.
    const Sheet edge(kSize, 20);
    const ScopedSelect thin(edge, CreatePen(PS_DASH, 2, kBlack));
    SetBkMode(edge, TRANSPARENT);
    SETWIDELINECAP(edge, QOR_CAP_FLAT);
    ASSERT_TRUE(LINE(edge, -2000, 0, 2000, 0));
    EXPECT_EQ((std::vector{edge.At(0, 0), edge.At(7, 0), edge.At(9, 0), edge.At(10, 0)}),
              (std::vector{kBlack, kBlack, kWhite, kBlack}));
}

TEST(WidePens, AreDashedHereOnADisplayThatDrawsWidePensOnlySolid) {
    // The display draws wide pens, but not dashed ones, so a dashed pen 4 wide is left to the library even where its
    // caps and joins are those the display draws: round for a line or an ellipse, mitred for a rectangle. Its gaps, 8
    // long between dashes of 6 whose round caps reach 2 into them, show in the background colour.
    const struct {
        const char* what;
        int join;
        QorBool (*draw)(HDC dc);
    } cases[] = {
        {"line", QOR_JOIN_ROUND, [](HDC dc) { return LINE(dc, 20, 100, 180, 100); }},
        {"ellipse", QOR_JOIN_ROUND, [](HDC dc) { return ELLIPSE(dc, 50, 50, 150, 150); }},
        {"rectangle", QOR_JOIN_MITRE, [](HDC dc) { return RECTANGLE(dc, 50, 50, 150, 150); }},
        {"filled polygon", QOR_JOIN_ROUND, [](HDC dc) { return STAR(dc, 100, 100, 100, 40, 5, 30); }},
    };
    for (const auto& [what, join, draw] : cases) {
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_DASH, 4, kBlack));
        SetBkColor(dc, kFill);
        SETWIDELINEJOIN(dc, join);
        ASSERT_TRUE(draw(dc)) << what;
        EXPECT_GT(dc.Count(kFill), 0) << what;
    }
}

TEST(WidePens, AreLeftToTheDisplayOnlyWithTheCapsAndJoinsItDraws) {
    // Told of no caps and joins, the display draws a wide rectangle mitred and other wide figures round, so it is
    // left a rectangle with mitres and any figure, a rectangle's outline among them, with round caps and joins; the
    // library draws the rest. A pen 9 wide: the display's figure is bounded half of 9 beyond its
    // outline, 4, the library's by the tip's half of (9 + 1) / 2 = 5. The rectangle runs from (50, 50) to (150, 150):
    // a mitre covers (46, 46), which the display's round corner of 4.5 leaves clear, 5.7 from the corner, and the
    // library's of 5, whose middle point is (46.5, 46.5), leaves (45, 45) clear. The arc runs a quarter round from
    // (150, 100) up to (100, 50), where a round cap covers (150, 104) and a flat one leaves it clear.
    QorBool (*const box)(HDC) = [](HDC dc) { return RECTANGLE(dc, 50, 50, 150, 150); };
    QorBool (*const arc)(HDC) = [](HDC dc) { return ARC(dc, 50, 50, 150, 150, 150, 100, 100, 50); };
    const struct {
        const char* what;
        int cap, join;
        QorBool (*draw)(HDC dc);
        RECT bounds;
        POINT probe;
        bool inked;
    } cases[] = {
        {"rectangle, flat caps, round joins", QOR_CAP_FLAT, QOR_JOIN_ROUND, box, {45, 45, 155, 155}, {45, 45}, false},
        {"rectangle, round caps and joins", QOR_CAP_ROUND, QOR_JOIN_ROUND, box, {46, 46, 154, 154}, {46, 46}, false},
        {"rectangle, mitres", QOR_CAP_ROUND, QOR_JOIN_MITRE, box, {46, 46, 154, 154}, {46, 46}, true},
        {"arc, flat caps", QOR_CAP_FLAT, QOR_JOIN_ROUND, arc, {100, 45, 155, 100}, {150, 104}, false},
        {"arc, round caps", QOR_CAP_ROUND, QOR_JOIN_ROUND, arc, {96, 46, 154, 104}, {150, 104}, true},
    };
    for (const auto& [what, cap, join, draw, bounds, probe, inked] : cases) {
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 9, kBlack));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SETIMAGEMODE(dc, GETIMAGEMODE(dc) & ~QOR_IMAGE_LINE_CAPS);
        SETWIDELINECAP(dc, cap);
        SETWIDELINEJOIN(dc, join);
        ASSERT_TRUE(draw(dc)) << what;
        EXPECT_EQ(Widen(Stats(dc).bounds), bounds) << what;
        EXPECT_EQ(dc.At(probe.x, probe.y) == kBlack, inked) << what;
    }
}

TEST(WidePens, AreLeftToADeviceOtherThanADisplayOnlyForTheFiguresItSaysItDraws) {
    // A pen 9 wide tells the routes apart: the device's figure is bounded half of 9 beyond its outline, 4, the
    // library's by the tip's half of (9 + 1) / 2 = 5. These printers draw no wide lines or polygons, so that a figure
    // left to the library is outlined by it too. The ellipse's outline runs from (50, 50) to (150, 150), the pie's from
    // its centre (100, 100) to (150, 100) and round to (100, 50).
    QorBool (*const ellipse)(HDC) = [](HDC dc) { return ELLIPSE(dc, 50, 50, 150, 150); };
    QorBool (*const pie)(HDC) = [](HDC dc) { return PIE(dc, 50, 50, 150, 150, 150, 100, 100, 50); };
    const auto printer = [](int curveCaps) {
        return DeviceProfile{{{TECHNOLOGY, DT_RASPRINTER},
                              {CURVECAPS, curveCaps},
                              {POLYGONALCAPS, PC_POLYGON | PC_RECTANGLE | PC_INTERIORS},
                              {LINECAPS, LC_POLYLINE | LC_INTERIORS}}};
    };
    constexpr int kCurves = CC_ELLIPSES | CC_PIE | CC_CHORD | CC_WIDE | CC_INTERIORS;
    const struct {
        const char* what;
        DeviceProfile device;
        QorBool (*draw)(HDC dc);
        RECT bounds;
    } cases[] = {
        {"ellipse", printer(kCurves), ellipse, {46, 46, 154, 154}},
        {"pie", printer(kCurves), pie, {96, 46, 154, 104}},
        {"ellipse, on a printer that draws none", printer(kCurves & ~CC_ELLIPSES), ellipse, {45, 45, 155, 155}},
    };
    for (const auto& [what, profile, draw, bounds] : cases) {
        const Sheet dc(kSize, kSize, profile);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 9, kBlack));
        ASSERT_TRUE(draw(dc)) << what;
        EXPECT_EQ(Widen(Stats(dc).bounds), bounds) << what;
    }
}

/// Counts the pieces that an outline is filled in, and cancels one that has far more than a sheet can show.
int gPieces = 0;
QorBool CountPieces(QorDC, int) {
    return ++gPieces < 1000;
}

/// Draws with a flat-capped dashed pen 4 wide, whose dashes are 16 long and gaps 4.
struct DashedSheet : Sheet {
    explicit DashedSheet(int height = 20) : Sheet(kSize, height), pen(*this, CreatePen(PS_DASH, 4, kBlack)) {
        SetBkColor(*this, kFill);
        SETWIDELINECAP(*this, QOR_CAP_FLAT);
    }

    ScopedSelect<HPEN> pen;
};

TEST(WidePens, AreDashedAsFarAsTheyReachButCostOnlyWhatCanBeSeen) {
    // Both lines start a dash at every x that is a multiple of 20; the far one is 128 million pixels long, of which the
    // sheet shows 200.
    const DashedSheet near, far;
    EXPECT_TRUE(LINE(near, -100, 10, 300, 10));
    SETBORDERMAPPING(far, true);
    const QorMapping stretched{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2000, 1}};
    SETMAPPING(far, &stretched);
    gPieces = 0;
    SETDCABORTPROC(far, CountPieces);
    EXPECT_TRUE(LINE(far, -32000, 10, 32000, 10));
    EXPECT_LT(gPieces, 100);
    EXPECT_EQ(far.Pixels(), near.Pixels());

    // Drawn or measured, the bounds are those of every dash, whether or not it can be seen, and every dash that reaches
    // into the sheet is drawn. Each line's dashes begin at its start and at every 20 along it; the marks are those of
    // row 10 from x = 0, '#' for a dash. Measured, nothing is drawn.
    const struct {
        const char* what;
        bool measuring;
        std::vector<QorPoint> line;
        RECT bounds;
        std::string marks;
    } cases[] = {
        // It ends 10 into its last dash.
        {"far on both sides", false, {{-20000, 10}, {19990, 10}}, {-20000, 8, 19990, 12}, "################"},
        {"far on both sides, measured", true, {{-20000, 10}, {19990, 10}}, {-20000, 8, 19990, 12}, ""},
        // The last period before it comes within reach of the sheet holds the dash from -15 to 1, which reaches a
        // pixel into it; the next begins at 5. It ends 15 into a dash.
        {"coming into sight a pixel before a gap", false, {{-95, 10}, {300, 10}}, {-95, 8, 300, 12}, "#    #####"},
        // The second leg, of 100 down to the left by 3 across and 4 down, starts 19 into the second period, so its
        // first dash runs from 1 to 17 along it: its outer corner there, 2 across the leg from (38.4, 10.8), lies at
        // (40, 12), further right than the bend and than the first leg's dashes, which end at 36. Its last dash ends at
        // 97, at (-20.8, 86.4) and (-17.6, 88.8); the line's own points count too.
        {"a bend that the pattern runs past, measured", true, {{0, 10}, {39, 10}, {-21, 90}}, {-21, 8, 40, 90}, ""},
    };
    for (const auto& [what, measuring, line, bounds, marks] : cases) {
        const DashedSheet dc;
        SetBkMode(dc, TRANSPARENT);
        if (measuring) SETIMAGEMODE(dc, GETIMAGEMODE(dc) & ~QOR_IMAGE_RENDER);
        const QorPoint &start = line.front(), &end = line.back();
        EXPECT_TRUE(line.size() == 2 ? LINE(dc, start.x, start.y, end.x, end.y)
                                     : POLYLINE(dc, line.data(), int(line.size())))
            << what;
        EXPECT_EQ(Widen(Stats(dc).bounds), bounds) << what;
        std::string drawn;
        for (int x = 0; x < int(marks.size()); ++x) drawn += dc.At(x, 10) == kBlack ? '#' : ' ';
        EXPECT_EQ(drawn, marks) << what;
        if (measuring) EXPECT_EQ(dc.InkBounds(), gfx::kVoidRect) << what;
    }

    // Only the periods further than the pen's reach of 8 from the clip box are left out, on each side of it and along
    // each axis, and never the period before them nor the one after; each dash drawn is a piece. Each line is 10100
    // long, with its dashes at 0, 20, 40 and on along it, and its last at 10080.
    // The bounds hold every dash and the line's own ends, which lie beyond the last dash, from 10080 to 10096 along
    // it, and the pen reaches 2 to either side.
    const struct {
        const char* what;
        RECT clip;
        QorPoint from, to;
        int pieces;
        RECT bounds;
        bool hooked = false;
    } boxes[] = {
        // Seen from 92 to 148 along it: the periods from 20 to 80 are left out, the dashes from 80 (the period before)
        // to 140 are drawn, then none from 160 but the last.
        {"left, its top beyond its right", {0, 150, 40, 160}, {-100, 155}, {10000, 155}, 6, {-100, 153, 10000, 157}},
        // Seen from 242 to 298: the dash at 0, those from 240 to 280, and the last.
        {"right, its left beyond its bottom", {150, 0, 190, 20}, {-100, 10}, {10000, 10}, 5, {-100, 8, 10000, 12}},
        {"down, its left beyond its bottom", {150, 0, 160, 40}, {155, -100}, {155, 10000}, 6, {153, -100, 157, 10000}},
        // Seen from 9952 to 10008: the dash at 0, those from 9940 to 10000, and the last.
        {"leftward", {0, 150, 40, 160}, {10000, 155}, {-100, 155}, 6, {-100, 153, 10000, 157}},
        // Seen from 40 to 100, where periods end and begin: the period from 20 to 40 is left out, the dashes from 40 to
        // 80 are drawn, then none from 100 but the last.
        {"within reach from a period's end to another's start",
         {0, 150, 44, 160},
         {-48, 155},
         {10052, 155},
         5,
         {-48, 153, 10052, 157}},
        // A line 8 above the top or below the bottom is still within reach; one further is not, and only its first
        // and last dashes are drawn.
        {"within reach above", {0, 150, 40, 160}, {-100, 142}, {10000, 142}, 6, {-100, 140, 10000, 144}},
        {"out of reach above", {0, 150, 40, 160}, {-100, 141}, {10000, 141}, 2, {-100, 139, 10000, 143}},
        {"within reach below", {0, 150, 40, 160}, {-100, 168}, {10000, 168}, 6, {-100, 166, 10000, 170}},
        {"out of reach below", {0, 150, 40, 160}, {-100, 169}, {10000, 169}, 2, {-100, 167, 10000, 171}},
        // A fill hook is shown every dash, wherever it lies: the 505 from 0 to 10080.
        {"left, with a fill hook", {0, 150, 40, 160}, {-100, 155}, {10000, 155}, 505, {-100, 153, 10000, 157}, true},
    };
    for (const auto& [what, clip, from, to, pieces, bounds, hooked] : boxes) {
        const DashedSheet dc(kSize);
        SetBkMode(dc, TRANSPARENT);
        IntersectClipRect(dc, clip);
        if (hooked) SETFILLHOOK(dc, [](intptr_t, int, const void*) -> intptr_t { return 1; });
        gPieces = 0;
        SETDCABORTPROC(dc, CountPieces);
        EXPECT_TRUE(LINE(dc, from.x, from.y, to.x, to.y)) << what;
        EXPECT_EQ(gPieces, pieces) << what;
        EXPECT_EQ(Widen(Stats(dc).bounds), bounds) << what;
    }
}

TEST(WidePens, AreFilledInPiecesThatEndOnceTheirTwoSidesHold510Points) {
    // A staircase of right angles, each of whose mitred corners puts one point on either side; the corners fit, as
    // each step is longer than the tip. A flat cap puts two points on the left side, a round one 13, half a turn in
    // steps of 15 degrees. A piece is filled once a join leaves it 510 points or more, and the next begins with 4
    // (three across the cut on the left and one on the right); the last takes the end cap.
    struct Case {
        int cap, width, step, corners, pieces;
    };
    const Case cases[] = {
        {QOR_CAP_FLAT, 4, 40, 253, 1},    // 2 + 2 x 253 = 508
        {QOR_CAP_FLAT, 4, 40, 254, 2},    // 510 at the last corner
        {QOR_CAP_FLAT, 4, 40, 507, 3},    // and 4 + 2 x 253 = 510 at the last corner again
        {QOR_CAP_ROUND, 40, 100, 248, 1}, // 13 + 2 x 248 = 509
        {QOR_CAP_ROUND, 40, 100, 249, 2}, // 511
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corners << " corners with cap " << c.cap);
        std::vector<QorPoint> points{{0, 0}};
        for (int i = 1; i < c.corners + 2; ++i)
            points.push_back({int16_t(c.step * ((i + 1) / 2)), int16_t(c.step * (i / 2))});
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, c.width, kBlack));
        UseSoftware(dc);
        SETWIDELINECAP(dc, c.cap);
        SETWIDELINEJOIN(dc, QOR_JOIN_MITRE);
        gPieces = 0;
        SETDCABORTPROC(dc, CountPieces);
        ASSERT_TRUE(POLYLINE(dc, points.data(), int(points.size())));
        EXPECT_EQ(gPieces, c.pieces);
    }
}

TEST(WidePens, AreCutIntoPiecesAfterRoundJoinsTooAndOverlapOnlyWithinThePenWhereTwoMeet) {
    // A zigzag 20 wide whose legs run 26 across and 7 up or down, from y = 90 to 97, and whose last join lies at
    // x = 100. Each join turns by twice atan(7 / 26), 30.1 degrees: its inner side takes one corner point, as the legs
    // are long; a mitre adds one point on the outer side, a round join the four of an arc in three steps of 10 degrees,
    // at most 15 apart. A flat cap puts two points at the start. A piece is filled once a join brings its two sides to
    // 510 points together, each piece being one call of the abort procedure. The pieces are counted where none of their
    // rows is seen, so that no span is filled; where they are seen, the new piece reaches back over the cut but not
    // beyond the pen, whose points reach from 90 - 10 to 97 + 10.
    struct Case {
        const char* what;
        int cap, join, joins, pieces;
    };
    const Case cases[] = {
        {"mitres up to 510 points at the last join", QOR_CAP_FLAT, QOR_JOIN_MITRE, 254, 2}, // 2 + 2 x 254
        {"round joins past 510 at the last", QOR_CAP_FLAT, QOR_JOIN_ROUND, 102, 2},         // 2 + 5 x 102 = 512
        {"round joins short of 510", QOR_CAP_FLAT, QOR_JOIN_ROUND, 101, 1},                 // 2 + 5 x 101 = 507
    };
    for (const auto& [what, cap, join, joins, pieces] : cases) {
        std::vector<QorPoint> zigzag;
        for (int i = 0; i <= joins + 1; ++i)
            zigzag.push_back(qor::Narrow(POINT{100 + 26 * (i - joins), 90 + i % 2 * 7}));
        const Sheet counted(kSize, kSize), seen(kSize, kSize);
        IntersectClipRect(counted, {0, 0, kSize, 50});
        for (const HDC dc : {HDC(counted), HDC(seen)}) {
            const ScopedSelect pen(dc, CreatePen(PS_SOLID, 20, kBlack));
            SETWIDELINECAP(dc, cap);
            SETWIDELINEJOIN(dc, join);
            gPieces = 0;
            SETDCABORTPROC(dc, CountPieces);
            ASSERT_TRUE(POLYLINE(dc, zigzag.data(), int(zigzag.size()))) << what;
            const RECT bounds = Widen(Stats(dc).bounds);
            EXPECT_EQ(std::pair(bounds.top, bounds.bottom), std::pair(80, 107)) << what;
            if (dc == counted) EXPECT_EQ(gPieces, pieces) << what;
        }
        const RECT ink = seen.InkBounds();
        EXPECT_LE(std::max(std::abs(ink.top - 80), std::abs(ink.bottom - 107)), 1) << what;
    }
}

TEST(WidePens, KeepTheirSizeUnderBorderMappingAndStayInsideAClipPath) {
    const Sheet dc(kSize, kSize);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 4, kBlack));
    SETBORDERMAPPING(dc, true);
    const QorMapping magnified{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {10, 5}};
    SETMAPPING(dc, &magnified);
    SETWIDELINECAP(dc, QOR_CAP_FLAT);
    SETENDSTYLES(dc, QOR_END_BAR, 1, 9);
    LINE(dc, 2, 20, 18, 20);
    EXPECT_EQ(dc.InkBounds(), (RECT{20, 90, 181, 109}));

    dc.Clear();
    QorClipSave clip;
    BEGINCLIPPATH(dc, &clip);
    RECTANGLE(dc, 5, 0, 10, 40);
    ENDCLIPPATH(dc, &clip);
    LINE(dc, 2, 20, 18, 20);
    EXPECT_LE(Disagreement(dc.InkBounds(), {50, 98, 100, 101}), 1);
}

TEST(WidePens, KeepTheirWidthUnderABorderMappingWithAWindowOfNoExtentOnEitherAxis) {
    // A border window of no extent on one axis scales nothing, on either axis: the pen is drawn 4 pixels wide, as
    // under a border mapping taken from pixels, and not 10 or 5 times as wide across or down.
    const auto drawn = [](QorSize window) {
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 4, kBlack));
        SETWIDELINECAP(dc, QOR_CAP_FLAT);
        const QorSize viewport{10, 5};
        if (window.cx == 1 && window.cy == 1)
            SETBORDERMAPPING(dc, true);
        else
            SETBORDERMAPPINGDIRECT(dc, &window, &viewport);
        const QorMapping magnified{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {10, 5}};
        SETMAPPING(dc, &magnified);
        LINE(dc, 2, 20, 18, 20);
        return std::pair(dc.Pixels(), dc.InkBounds());
    };
    const auto pixels = drawn({1, 1});
    EXPECT_LE(Disagreement(pixels.second, {20, 98, 180, 101}), 1);
    for (const QorSize window : {QorSize{0, 1}, QorSize{1, 0}, QorSize{0, 3}, QorSize{3, 0}})
        EXPECT_EQ(drawn(window), pixels) << window.cx << " by " << window.cy;
}

TEST(WidePens, AreWideOnlyWithAWidthOfTwoPixelsOrMore) {
    // A level line from (50, 100) to (150, 100), flat-capped: a wide pen reaches (width + 1) / 2 either side of it in
    // pixels, and a hairline covers the line alone. A pen of no width is a hairline whatever the wide-line height;
    // one under a mapping that quarters it is as wide as its pixels. The bounds are given in pixels, and the
    // statistics give them in logical units.
    const struct {
        int width, tipHeight;
        bool quartered;
        RECT bounds;
    } cases[] = {
        {0, 8, false, {50, 100, 150, 100}}, {1, 0, false, {50, 100, 150, 100}}, {2, 0, false, {50, 99, 150, 101}},
        {3, 0, true, {50, 100, 150, 100}},  {8, 0, true, {50, 99, 150, 101}},
    };
    for (const auto& [width, tipHeight, quartered, bounds] : cases) {
        SCOPED_TRACE(testing::Message() << width << " wide" << (quartered ? ", quartered" : ""));
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, width, kBlack));
        SETWIDELINECAP(dc, QOR_CAP_FLAT);
        SETWIDELINEHEIGHT(dc, tipHeight);
        const int scale = quartered ? 4 : 1;
        const QorMapping quarter{MM_ANISOTROPIC, {0, 0}, {4, 4}, {0, 0}, {1, 1}};
        if (quartered) SETMAPPING(dc, &quarter);
        ASSERT_TRUE(LINE(dc, 50 * scale, 100 * scale, 150 * scale, 100 * scale));
        EXPECT_EQ(Widen(Stats(dc).bounds),
                  (RECT{bounds.left * scale, bounds.top * scale, bounds.right * scale, bounds.bottom * scale}));
        if (bounds.top == bounds.bottom)
            EXPECT_EQ(dc.InkBounds(), bounds);
        else
            EXPECT_LE(Disagreement(dc.InkBounds(), bounds), 1);
    }
}

TEST(LineEnds, HaveTheirShapes) {
    // At the right end of a level hairline, 21 long and 11 high.
    constexpr RECT kHead{79, 95, 100, 105}, kBox{90, 95, 110, 105};
    constexpr RECT kBounds[] = {kHead, kHead, kHead, kHead, kHead, kHead, {99, 95, 100, 105},
                                kBox,  kBox,  kBox,  kBox,  kBox,  kBox,  kBox};
    std::set<std::vector<COLORREF>> pictures;
    for (int type = QOR_END_SWEPT_ARROW; type <= QOR_END_SLASH; ++type) {
        const Sheet dc(kSize, kSize);
        SETENDSTYLES(dc, type, 21, 11);
        LINE(dc, 99, 100, 100, 100);
        EXPECT_EQ(Widen(Stats(dc).bounds), kBounds[type - 1]) << type;
        EXPECT_EQ(dc.InkBounds(), kBounds[type - 1]) << type;
        pictures.insert(dc.Pixels());
    }
    EXPECT_EQ(pictures.size(), std::size(kBounds));
}

TEST(LineEnds, DecorateAListOfTwoPointsAsALineWhateverItsKind) {
    // Bars 11 high at either end of a level hairline from (50, 100) to (150, 100): 5 above and below it.
    constexpr QorPoint kEnds[] = {{50, 100}, {150, 100}};
    using List = QorBool (*)(HDC, const QorPoint*, int);
    for (const auto& [name, list] : {std::pair<const char*, List>{"polygon", POLYGON},
                                     {"closed Bezier", CLOSEDPOLYBEZIER},
                                     {"closed curve", CLOSEDCURVE},
                                     {"Bezier", POLYBEZIER}}) {
        SCOPED_TRACE(name);
        const Sheet dc(kSize, kSize);
        SETENDSTYLES(dc, QOR_END_BAR << 4 | QOR_END_BAR, 21, 11);
        ASSERT_TRUE(list(dc, kEnds, 2));
        EXPECT_EQ(dc.InkBounds(), (RECT{50, 95, 150, 105}));
        EXPECT_EQ(dc.At(50, 96), kBlack);
    }
}

TEST(LineEnds, FillAHairlinesHeadsWithTheNearestColourOfTheDevice) {
    // On a printer of the six-level colour cube, (200, 30, 100) is nearest to (204, 51, 102). A head 21 square at the
    // end of a level hairline to (100, 100). The printer would paint the pen's own colour as its nearest too, so the
    // brush that the head is filled with is read from what the printer was given.
    DeviceProfile profile = PalettePrinter();
    profile.records = true;
    const Sheet dc(kSize, kSize, profile);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, RGB(200, 30, 100)));
    SETENDSTYLES(dc, QOR_END_SOLID_SQUARE, 21, 21);
    ASSERT_TRUE(LINE(dc, 50, 100, 100, 100));
    EXPECT_EQ(dc.At(100, 105), RGB(204, 51, 102));
    const Bytes recorded = RecordedMetaFile(dc);
    const auto parsed = ParseMetaFile(recorded);
    ASSERT_TRUE(parsed);
    std::vector<COLORREF> brushes;
    for (const METARECORD& record : parsed->records)
        if (record.rdFunction == META_CREATEBRUSHINDIRECT) brushes.push_back(record.Long(1));
    EXPECT_EQ(std::ranges::count(brushes, RGB(204, 51, 102)), 1);
    EXPECT_EQ(std::ranges::count(brushes, RGB(200, 30, 100)), 0);
}

TEST(LineEnds, StandClearOfAWidePenUnlessTheyAreTheOlderKind) {
    const Sheet dc(kSize, kSize);
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 8, kBlack));
    SETENDSTYLES(dc, QOR_END_SOLID_SQUARE, 21, 21);
    LINE(dc, 50, 100, 100, 100);
    EXPECT_EQ(Widen(Stats(dc).bounds), (RECT{46, 78, 126, 122})); // 4 further on, 8 + 10 each way, and half the pen.
    gfx::gSettings.oldEndCaps = true;
    LINE(dc, 50, 100, 100, 100);
    EXPECT_EQ(Widen(Stats(dc).bounds), (RECT{46, 86, 114, 114}));
}

TEST(LineEnds, PointOutwardUnderRotationAndMirroring) {
    // Solid arrowheads 20 long and 21 high at both ends, their tips on the line's ends. A level line turned a quarter
    // runs upright; an upright one, whose ends' angles are not those of the rotation's own axis, runs level.
    const struct {
        QorPoint from, to;
        RECT ink;
        POINT inked[2]; // Within each head, 3 short of its back.
    } cases[] = {
        {{50, 100}, {150, 100}, {90, 50, 110, 150}, {{95, 67}, {95, 133}}},
        {{100, 50}, {100, 150}, {50, 90, 150, 110}, {{67, 95}, {133, 95}}},
    };
    for (const auto& [from, to, ink, inked] : cases)
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.y << (mirrored ? ", mirrored" : ""));
            const Sheet dc(kSize, kSize);
            if (mirrored) PutYUpward(dc);
            Rotate(dc, 900);
            SETENDSTYLES(dc, 0x22, 20, 21);
            LINE(dc, from.x, from.y, to.x, to.y);
            EXPECT_EQ(dc.InkBounds(), ink);
            for (const POINT probe : inked) EXPECT_EQ(dc.At(probe.x, probe.y), kBlack) << probe.x << ", " << probe.y;
            EXPECT_EQ(GETROTATIONANGLE(dc), 900);
        }
}

TEST(LineEnds, TakeTheirSizeOnlyWherePositiveAndTheirStylesAsAByte) {
    // Each call starts from styles 0x12 and an end 15 wide and 9 high.
    const struct {
        unsigned styles;
        int width, height;
        unsigned stored;
        QorSize size;
    } cases[] = {
        {0x21, 21, 11, 0x21, {21, 11}}, {0x21, 0, 0, 0x21, {15, 9}},        {0x1B4, -4, 7, 0xB4, {15, 7}},
        {0x07, 6, -1, 0x07, {6, 9}},    {0x70, 40000, 3, 0x70, {32767, 3}},
    };
    for (const auto& [styles, width, height, stored, size] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << styles << std::dec << " with " << width << " by " << height);
        const Sheet dc(kSize, kSize);
        ASSERT_TRUE(SETENDSTYLES(dc, 0x12, 15, 9));
        EXPECT_TRUE(SETENDSTYLES(dc, styles, width, height));
        QorSize got{};
        EXPECT_EQ(GETENDSTYLES(dc, &got), stored);
        EXPECT_EQ(std::pair(got.cx, got.cy), std::pair(size.cx, size.cy));
        EXPECT_EQ(GETENDSTYLES(dc, nullptr), stored);
    }
    EXPECT_FALSE(SETENDSTYLES(HDC(), 0x21, 5, 5));
    EXPECT_EQ(GETENDSTYLES(HDC(), nullptr), 0u);
}

TEST(Paths, CollectLevelsIntoFigures) {
    const Sheet dc(kSize, kSize);
    EXPECT_FALSE(ENDPATH(dc));
    OPENPATH(dc);
    LINE(dc, 0, 0, 10, 0);
    EXPECT_EQ(BEGINPATH(dc, 0), 2);
    LINE(dc, 10, 0, 10, 10);
    EXPECT_TRUE(ENDPATH(dc)); // Ending an inner level draws nothing yet and succeeds.
    OPENPATH(dc);
    LINE(dc, 50, 50, 60, 50);
    LINE(dc, 60, 50, 60, 60);
    EXPECT_TRUE(ENDPATH(dc));
    OPENPATH(dc);
    LINE(dc, 10, 10, 0, 10);
    CLOSEPATH(dc, false);
    EXPECT_EQ(PATHOPEN(dc), 1);
    std::vector<QorPoint> points(COUNTPATHPOINTS(dc));
    GETPATHPOINTS(dc, points.data());
    EXPECT_EQ(points, (decltype(points){{0, 0}, {10, 0}, {10, 10}, {0, 10}, {50, 50}, {60, 50}, {60, 60}, {50, 50}}));
    EXPECT_EQ(dc.Count(kWhite), kSize * kSize);
    EXPECT_TRUE(ENDPATH(dc));
    EXPECT_EQ(Widen(Stats(dc).bounds), (RECT{0, 0, 60, 60}));
}

/// The outline that a figure records into a path, in pixels.
std::vector<QorPoint> Outline(HDC dc, const std::function<void()>& draw) {
    OPENPATH(dc);
    BEGINPATH(dc, 0);
    draw();
    ENDPATH(dc);
    std::vector<QorPoint> points(COUNTPATHPOINTS(dc));
    GETPATHPOINTS(dc, points.data());
    ENDPATH(dc);
    return points;
}

TEST(Outlines, AreThinnedAndTurnedAndKnowWhenTheyAreClosed) {
    const Sheet dc(kSize, kSize);
    const QorPoint line[] = {{0, 0}, {5, 0}, {10, 0}, {10, 5}};
    EXPECT_EQ(Outline(dc, [&] { POLYLINE(dc, line, 4); }), (std::vector<QorPoint>{{0, 0}, {10, 0}, {10, 5}}));

    // Corners as large as the box leave no straight side; each is cut to the box on its own axis. A corner of no width
    // or no height is none.
    EXPECT_EQ(Outline(dc, [&] { ROUNDRECT(dc, 10, 20, 60, 50, 500, 500); }),
              Outline(dc, [&] { ELLIPSE(dc, 10, 20, 60, 50); }));
    EXPECT_EQ(Outline(dc, [&] { ROUNDRECT(dc, 10, 20, 60, 50, 500, 12); }),
              Outline(dc, [&] { ROUNDRECT(dc, 10, 20, 60, 50, 50, 12); }));
    for (const SIZE corner : {SIZE{0, 12}, SIZE{12, 0}})
        EXPECT_EQ(Outline(dc, [&] { ROUNDRECT(dc, 10, 20, 60, 50, corner.cx, corner.cy); }),
                  Outline(dc, [&] { RECTANGLE(dc, 10, 20, 60, 50); }))
            << corner.cx << " by " << corner.cy;

    Rotate(dc, 900);
    std::vector<QorPoint> turned = Outline(dc, [&] { RECTANGLE(dc, 80, 80, 120, 120); });
    ASSERT_EQ(turned.size(), 5u);
    turned.pop_back();
    std::ranges::sort(turned, {}, [](QorPoint p) { return std::pair(p.x, p.y); });
    EXPECT_EQ(turned, (std::vector<QorPoint>{{80, 80}, {80, 120}, {120, 80}, {120, 120}}));
    Rotate(dc, 0);

    const QorPoint nearlyClosed[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {1, 1}},
                   closed[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
    const QorMapping quarter{MM_ANISOTROPIC, {0, 0}, {4, 4}, {0, 0}, {1, 1}};
    SETMAPPING(dc, &quarter);
    EXPECT_EQ(Outline(dc, [&] { CLOSEDCURVE(dc, nearlyClosed, 5); }), Outline(dc, [&] { CLOSEDCURVE(dc, closed, 5); }));
}

TEST(Outlines, ARoundedRectangleSpansItsBoxAndItsSidesReachWhereTheCornersEnd) {
    const Sheet dc(kSize, kSize);
    const std::vector<QorPoint> path = Outline(dc, [&] { ROUNDRECT(dc, 10, 20, 60, 50, 10, 8); });
    const gfx::Points outline = gfx::WidenPoints(path.data(), int(path.size()));
    EXPECT_EQ(gfx::BoundsOf(outline), (RECT{10, 20, 60, 50}));
    const auto onOutline = [&](POINT p) {
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            const POINT a = outline[i], b = outline[i + 1];
            if ((b.x - a.x) * (p.y - a.y) == (b.y - a.y) * (p.x - a.x) && std::min(a.x, b.x) <= p.x &&
                p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y))
                return true;
        }
        return false;
    };
    // The corners are quarters of an ellipse of 10 by 8, centred 5 and 4 in from each corner of the box; the other
    // three are the first reflected about the box's centre lines.
    for (const POINT end : {POINT{15, 20}, {10, 24}, {10, 46}, {15, 50}, {55, 50}, {60, 46}, {60, 24}, {55, 20}})
        EXPECT_TRUE(onOutline(end)) << end.x << ", " << end.y;
    for (const POINT point : outline) EXPECT_TRUE(onOutline(POINT{70, 70} - point)) << point.x << ", " << point.y;
}

TEST(Outlines, AQuadraticPieceIsRaisedToACubicAThirdOfTheWayToItsMiddlePoint) {
    // Control points p1 + (p0 - p1) / 3 and p1 + (p2 - p1) / 3, each division truncating toward zero:
    // (60, 11) + (-50 / 3, 89 / 3) = (44, 40) and (60, 11) + (71 / 3, 139 / 3) = (83, 57).
    const Sheet dc(kSize, kSize);
    const QorPoint quadratic[] = {{10, 100}, {60, 11}, {131, 150}},
                   cubic[] = {{10, 100}, {44, 40}, {83, 57}, {131, 150}};
    EXPECT_EQ(Outline(dc, [&] { POLYBEZIER(dc, quadratic, 3); }), Outline(dc, [&] { POLYBEZIER(dc, cubic, 4); }));
    // After a whole cubic, two points are a straight line.
    const QorPoint tail[] = {{10, 100}, {44, 40}, {83, 57}, {131, 150}, {170, 20}};
    std::vector<QorPoint> withTail = Outline(dc, [&] { POLYBEZIER(dc, tail, 5); });
    ASSERT_GT(withTail.size(), 2u);
    EXPECT_EQ(withTail.back(), (QorPoint{170, 20}));
    withTail.pop_back();
    EXPECT_EQ(withTail, Outline(dc, [&] { POLYBEZIER(dc, cubic, 4); }));
}

TEST(Figures, InRelativeModeCountEveryPointFromTheCurrentPosition) {
    const Sheet dc(kSize, kSize);
    MOVETO(dc, 43, 23);
    SETRELABS(dc, RELATIVE);
    const QorPoint line[] = {{0, 0}, {20, 9}};
    struct Case {
        const char* name;
        std::function<QorBool()> draw;
        RECT ink;
    };
    const Case cases[] = {
        {"rectangle", [&] { return RECTANGLE(dc, 0, 0, 10, 5); }, {43, 23, 53, 28}},
        {"ellipse", [&] { return ELLIPSE(dc, 0, 0, 11, 7); }, {43, 23, 54, 30}},
        {"polyline", [&] { return POLYLINE(dc, line, 2); }, {43, 23, 63, 32}},
        {"line", [&] { return LINE(dc, 1, 2, 5, 9); }, {44, 25, 48, 32}},
        {"rounded rectangle", [&] { return ROUNDRECT(dc, 0, 0, 30, 20, 6, 4); }, {43, 23, 73, 43}},
    };
    for (const Case& c : cases) {
        dc.Clear();
        ASSERT_TRUE(c.draw()) << c.name;
        EXPECT_EQ(dc.InkBounds(), c.ink) << c.name;
        EXPECT_EQ(GetCurrentPosition(dc), (POINT{43, 23})) << c.name;
    }
    // A quarter of an ellipse from its right to its top, its rays counted from the current position too.
    ARC(dc, 0, 0, 20, 10, 20, 5, 10, 0);
    EXPECT_EQ(std::pair(Widen(Stats(dc).start), Widen(Stats(dc).end)), std::pair(POINT{63, 28}, POINT{53, 23}));

    // The figures that go on from the current position move it, by their last point.
    const QorPoint onward[] = {{5, 0}, {10, 5}, {30, 7}};
    ASSERT_TRUE(BEZIERTO(dc, onward[0].x, onward[0].y, onward[1].x, onward[1].y, onward[2].x, onward[2].y));
    EXPECT_EQ(std::pair(Widen(Stats(dc).start), Widen(Stats(dc).end)), std::pair(POINT{43, 23}, POINT{73, 30}));
    EXPECT_EQ(GetCurrentPosition(dc), (POINT{73, 30}));
    QorPoint previous{};
    EXPECT_TRUE(MOVETOEX(dc, 3, -4, &previous));
    EXPECT_EQ(previous, (QorPoint{73, 30}));
    EXPECT_EQ(GetCurrentPosition(dc), (POINT{76, 26}));
}

TEST(Outlines, PutTheEndsOfAnArcOnItsEllipse) {
    const Sheet dc(kSize, kSize);
    const QorRect box{0, 0, 100, 100};
    QorPoint start{200, 50}, middle{}, end{50, -100};
    EXPECT_FALSE(GETARCPOINTS(QorDC(), &box, &start, &middle, &end));
    EXPECT_EQ(start, (QorPoint{200, 50}));
    // Both ends are moved, so neither may be missing.
    EXPECT_FALSE(GETARCPOINTS(dc, &box, &start, &middle, nullptr));
    EXPECT_FALSE(GETARCPOINTS(dc, &box, nullptr, &middle, &end));
    EXPECT_EQ(std::pair(start, end), std::pair(QorPoint{200, 50}, QorPoint{50, -100}));
    ASSERT_TRUE(GETARCPOINTS(dc, &box, &start, &middle, &end));
    EXPECT_EQ(std::vector({start, middle, end}), (std::vector<QorPoint>{{100, 50}, {86, 15}, {50, 0}}));
    // A box 201 by 101 about (110, 70). The middle of a quarter from the right to the top lies at 450 on it,
    // (110 + (142 + 1) / 2, 70 + (-71 + 1) / 2); an end that comes before its start puts the middle half a turn on.
    const QorRect wide{10, 20, 211, 121};
    const struct {
        QorPoint from, to;
        std::vector<QorPoint> placed;
    } arcs[] = {
        {{300, 70}, {110, -100}, {{211, 70}, {181, 35}, {110, 20}}},
        {{110, 300}, {110, -100}, {{110, 121}, {211, 70}, {110, 20}}},
        // Off the axes the angle is the box's own: (200, -100) from the centre lies at 449 on an ellipse 201 across
        // and 101 down, not at the 266 of its direction nor at the 141 of an ellipse turned the other way.
        {{310, -30}, {-90, -30}, {{181, 35}, {110, 20}, {39, 35}}},
        // An end on the centre has no angle of its own and takes the other's: the top, at 900.
        {{110, 70}, {110, -100}, {{110, 20}, {110, 20}, {110, 20}}},
        {{110, -100}, {110, 70}, {{110, 20}, {110, 20}, {110, 20}}},
    };
    for (auto [from, to, placed] : arcs) {
        ASSERT_TRUE(GETARCPOINTS(dc, &wide, &from, &middle, &to));
        EXPECT_EQ(std::vector({from, middle, to}), placed);
    }
    SETARCINDEX(dc, 3);
    EXPECT_EQ(GETARCINDEX(dc), 3);
}

TEST(Outlines, ReachADeviceWithoutPolygonsInPolylinesOfAtMost256Points) {
    // A zigzag of 300 points, none in line with its neighbours, and the point one unit on that the platform's Polyline
    // needs to reach the last one: 301 points. Each batch starts at the last point of the one before: points 0 to
    // 255, then 255 to 300. A zigzag of 255 points makes one batch of 256.
    // A printer: a display's context is given the display's own capabilities whatever its driver says.
    struct Recorder final : DeviceDriver {
        explicit Recorder(int caps) : polygonalCaps(caps) {}
        int Capability(int index) const override {
            if (index == TECHNOLOGY) return DT_RASPRINTER;
            return index == POLYGONALCAPS ? polygonalCaps : DeviceDriver::Capability(index);
        }
        bool Records() const override { return true; }
        int polygonalCaps;
    };
    const struct {
        int caps, count;
        std::vector<std::pair<int, int>> batches; ///< Their points and the first one's x.
    } devices[] = {
        {PC_POLYGON | PC_RECTANGLE, 300, {{301, 0}}},
        {PC_RECTANGLE, 300, {{256, 0}, {46, 255}}},
        {PC_RECTANGLE, 255, {{256, 0}}},
    };
    for (const auto& [caps, count, batches] : devices) {
        std::vector<QorPoint> zigzag;
        for (int x = 0; x < count; ++x) zigzag.push_back(Narrow(POINT{x, 10 + x % 2 * 3}));
        RegisterDeviceDriver("recorder", [caps = caps](auto...) { return std::make_unique<Recorder>(caps); });
        const HDC dc = CREATEDC("recorder", nullptr, nullptr, nullptr);
        RegisterDeviceDriver("recorder", {});
        // The caller's own pen draws the line as it is: the only pen that the recording makes is the caller's.
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, RGB(200, 0, 0)));
        ASSERT_TRUE(POLYLINE(dc, zigzag.data(), int(zigzag.size())));
        std::vector<std::pair<int, int>> drawn;
        const Bytes recorded = RecordedMetaFile(dc);
        const auto parsed = ParseMetaFile(recorded);
        ASSERT_TRUE(parsed);
        int pens = 0;
        for (const METARECORD& record : parsed->records) {
            if (record.rdFunction == META_POLYLINE) drawn.emplace_back(record.Signed(0), record.Signed(1));
            pens += record.rdFunction == META_CREATEPENINDIRECT;
        }
        EXPECT_EQ(drawn, batches) << caps << ", " << count;
        EXPECT_EQ(pens, 1) << caps << ", " << count;
        EXPECT_TRUE(DELETEDC(dc));
    }
}

TEST(Paths, CloseOnlyFiguresThatAreOpenAndLongEnough) {
    const Sheet dc(kSize, kSize);
    const QorPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}}, dot[] = {{50, 50}};
    OPENPATH(dc);
    for (const auto& [points, count] : {std::pair{std::span<const QorPoint>(square), 5}, {square, 4}, {dot, 1}}) {
        OPENPATH(dc);
        POLYLINE(dc, points.data(), int(points.size()));
        ENDPATH(dc);
    }
    OPENPATH(dc);
    LINE(dc, 60, 60, 70, 70);
    ENDPATH(dc);
    std::vector<QorPoint> points(COUNTPATHPOINTS(dc));
    ASSERT_EQ(points.size(), 5u + 5 + 2 + 2);
    EXPECT_TRUE(GETPATHPOINTS(dc, points.data()));
    EXPECT_EQ(points[9], square[0]);
    EXPECT_EQ(std::vector(points.begin() + 10, points.end()),
              (std::vector<QorPoint>{{50, 50}, {50, 50}, {60, 60}, {70, 70}}));
    EXPECT_TRUE(ENDPATH(dc));
    EXPECT_FALSE(PATHOPEN(dc));
    EXPECT_EQ(dc.At(65, 65), kBlack); // A figure of two points is stroked too.

    QorPoint out;
    EXPECT_EQ(std::tuple(BEGINPATH(QorDC(), 1), ENDPATH(QorDC()), CLOSEPATH(QorDC(), 1), PATHOPEN(QorDC()),
                         COUNTPATHPOINTS(QorDC()), GETPATHPOINTS(QorDC(), &out)),
              std::tuple(0, 0, 0, 0, 0, 0));
}

TEST(Paths, AreFilledAroundTheirHolesWithTheFirstBrushOnEveryDevice) {
    const OwnedBrush brush(CreateSolidBrush(kFill));
    const Sheet display(kSize, kSize), printer(kSize, kSize, PathPrinter()), plain(kSize, kSize, DeviceProfile());
    for (const HDC dc : std::initializer_list<HDC>{display, printer, plain}) {
        // The display's first brush is deleted while its path is open: one made again to its look fills the path.
        const HBRUSH first = dc == display ? CreateSolidBrush(kFill) : HBRUSH(brush);
        SelectObject(dc, first);
        OPENPATH(dc);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        if (dc == display) DeleteObject(first);
        LINE(dc, 20, 100, 20, 180);
        LINE(dc, 180, 180, 180, 100);
        ARC(dc, 20, 20, 180, 180, 180, 100, 100, 20);
        OPENPATH(dc);
        ELLIPSE(dc, 80, 100, 120, 140);
        ENDPATH(dc);
        EXPECT_TRUE(ENDPATH(dc));
    }
    EXPECT_EQ(display.At(100, 120), kWhite);
    EXPECT_EQ(display.At(100, 60), kFill);
    EXPECT_EQ(display.At(60, 60), kBlack);
    EXPECT_EQ(Strays(display, printer), 0);
    EXPECT_EQ(Strays(display, plain), 0);
    EXPECT_EQ(std::ranges::count(printer.Sent(), BEGIN_PATH, &SentEscape::escape), 2);
}

TEST(Paths, AreFilledOnADisplayAsOnePolygonOnlyBelow16384Points) {
    // A figure whose right side runs from (150, 100) up to (150, 12), and whose top zigzags to and fro in steps of 2
    // across and 1 up or down, so that no point is merged into a run. The platform's polygon leaves out the right
    // edge; the library's own fill, for 16384 points or more, keeps it when told to fill the whole outline.
    for (const auto& [count, rightEdge] : {std::pair{0x3FFF, kWhite}, {0x4000, kFill}}) {
        SCOPED_TRACE(count);
        std::vector<QorPoint> points{{10, 100}, {150, 100}, {150, 12}};
        for (int k = 0; k < count - 4; ++k) {
            const int along = k % 138 < 69 ? k % 138 : 138 - k % 138;
            points.push_back(Narrow(POINT{148 - 2 * along, 11 - k % 2}));
        }
        const Sheet dc(kSize, kSize);
        const ScopedSelect brush(dc, CreateSolidBrush(kFill));
        SelectObject(dc, GetStockObject(NULL_PEN));
        SETFILLFLAGS(dc, QOR_FILL_WHOLE_OUTLINE);
        OPENPATH(dc);
        ASSERT_TRUE(POLYGON(dc, points.data(), int(points.size())));
        ASSERT_EQ(COUNTPATHPOINTS(dc), count); // With the point that closes it.
        ASSERT_TRUE(ENDPATH(dc));
        EXPECT_EQ(dc.At(149, 50), kFill);
        EXPECT_EQ(dc.At(150, 50), rightEdge);
    }
}

TEST(Figures, UnderAClipThatKeepsWhatIsFilledTakeTheirOutlineFirstAndStillFillTheRest) {
    // On a printer, clipping without a path keeps each filled figure, which hides what follows it, so an outline is
    // drawn before the interior or the gaps behind it, and keeps its inner half; those come after all the same. A
    // rectangle from (40, 40) to (160, 160), its outline 9 wide, or a dashed line 4 wide along y = 100, whose first
    // gap lies from 16 to 20.
    constexpr COLORREF kGap = RGB(200, 0, 0);
    const OwnedBrush brush(CreateSolidBrush(kFill));
    const struct {
        const char* what;
        int style, width;
        void (*draw)(HDC dc);
        std::vector<std::pair<POINT, COLORREF>> probes;
    } cases[] = {
        {"a path",
         PS_SOLID,
         9,
         [](HDC dc) {
             OPENPATH(dc);
             RECTANGLE(dc, 40, 40, 160, 160);
             ENDPATH(dc);
         },
         {{{42, 100}, kBlack}, {{100, 100}, kFill}}},
        {"a wide outline",
         PS_SOLID,
         9,
         [](HDC dc) { RECTANGLE(dc, 40, 40, 160, 160); },
         {{{42, 100}, kBlack}, {{100, 100}, kFill}}},
        {"a dashed line",
         PS_DASH,
         4,
         [](HDC dc) { LINE(dc, 0, 100, 200, 100); },
         {{{8, 100}, kBlack}, {{18, 100}, kGap}}},
    };
    for (const auto& [what, style, width, draw, probes] : cases) {
        const Sheet dc(kSize, kSize, DeviceProfile());
        const ScopedSelect pen(dc, CreatePen(style, width, kBlack));
        SelectObject(dc, brush);
        SetBkColor(dc, kGap);
        SETWIDELINECAP(dc, QOR_CAP_FLAT);
        ENABLECLIPPING(dc);
        ASSERT_TRUE(CHECKREVERSECLIPPING(dc)) << what;
        draw(dc);
        for (const auto& [at, color] : probes) EXPECT_EQ(dc.At(at.x, at.y), color) << what << " at " << at.x;
        DISABLECLIPPING(dc);
    }

    // A display's clip keeps nothing, so there the interior comes first and the whole outline over it.
    for (const auto& [what, style, width, draw, probes] : std::span(cases).first(2)) {
        const Sheet dc(kSize, kSize);
        const ScopedSelect pen(dc, CreatePen(style, width, kBlack));
        SelectObject(dc, brush);
        ENABLECLIPPING(dc);
        ASSERT_FALSE(CHECKREVERSECLIPPING(dc)) << what;
        draw(dc);
        EXPECT_EQ(std::pair(dc.At(42, 100), dc.At(100, 100)), std::pair(kBlack, kFill)) << what;
        DISABLECLIPPING(dc);
    }
}

TEST(Paths, OnAPathPrinterEndAsTheDeviceEndsThem) {
    // A printer that takes paths but lacks the escape that ends one answers it with 0: each level of the path then
    // ends in failure, the inner one and the outermost alike.
    DeviceProfile unending = PathPrinter();
    unending.escapes.erase(END_PATH);
    for (const auto& [profile, ends] : {std::pair{PathPrinter(), true}, {unending, false}}) {
        SCOPED_TRACE(ends);
        const Sheet dc(kSize, kSize, profile);
        ASSERT_EQ(OPENPATH(dc), 1);
        ASSERT_EQ(OPENPATH(dc), 2);
        ASSERT_TRUE(RECTANGLE(dc, 50, 50, 150, 150));
        EXPECT_EQ(bool(ENDPATH(dc)), ends);
        EXPECT_EQ(bool(ENDPATH(dc)), ends);
        EXPECT_FALSE(PATHOPEN(dc));
    }
}

TEST(Paths, OnAPathPrinterTakeAClosedFigureOfTwoPointsAsAPolygon) {
    // A chord on a box of no height, from the ray to the right to the ray to the left: it runs from (150, 100) to
    // (50, 100) and back, so both its ends are drawn.
    const Sheet dc(kSize, kSize, PathPrinter());
    OPENPATH(dc);
    ASSERT_TRUE(CHORDARC(dc, 50, 100, 150, 100, 150, 100, 50, 100));
    std::vector<QorPoint> points(COUNTPATHPOINTS(dc));
    GETPATHPOINTS(dc, points.data());
    EXPECT_EQ(points, (std::vector<QorPoint>{{150, 100}, {50, 100}}));
    ASSERT_TRUE(ENDPATH(dc));
    EXPECT_EQ(dc.InkBounds(), (RECT{50, 100, 150, 100}));
}

TEST(WidePens, UnderAClipThatKeepsWhatIsFilledKeepDashesBeyondTheClipBoxToo) {
    // Clipped to x < 40, a dashed line 4 wide from x = 0 to 10000 along y = 100 has dashes from 0 to 16, 20 to 36 and
    // on every 20. The printer's clip keeps them all, seen or not, so once the clip box is wide again a rectangle drawn
    // over the line is hidden where a dash lies, at x = 108, and shows in a gap, at x = 118.
    const Sheet dc(kSize, kSize, DeviceProfile());
    ENABLECLIPPING(dc);
    ASSERT_TRUE(CHECKREVERSECLIPPING(dc));
    {
        const ScopedSelect pen(dc, CreatePen(PS_DASH, 4, kBlack));
        SETWIDELINECAP(dc, QOR_CAP_FLAT);
        SetBkMode(dc, TRANSPARENT);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, 0, 0, 40, kSize);
        ASSERT_TRUE(LINE(dc, 0, 100, 10000, 100));
        RestoreDC(dc, saved);
    }
    const OwnedBrush brush(CreateSolidBrush(kFill));
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    ASSERT_TRUE(RECTANGLE(dc, 100, 90, 200, 110));
    EXPECT_EQ(std::pair(dc.At(108, 100), dc.At(118, 100)), std::pair(kWhite, kFill));
    DISABLECLIPPING(dc);
}

TEST(Paths, GetLineEndsOnlyAsAWhole) {
    const Sheet dc(kSize, kSize);
    SETENDSTYLES(dc, 0x77, 11, 11);
    BEGINPATH(dc, 0);
    LINE(dc, 20, 50, 100, 50);
    LINE(dc, 100, 50, 100, 150);
    ENDPATH(dc);
    EXPECT_EQ(dc.InkBounds(), (RECT{20, 45, 105, 150}));
    EXPECT_EQ(dc.At(100, 47), kWhite);

    // A path of closed figures alone has no tangent at either end, so it gets no line ends at all.
    dc.Clear();
    BEGINPATH(dc, 0);
    RECTANGLE(dc, 40, 60, 120, 100);
    ENDPATH(dc);
    EXPECT_EQ(dc.InkBounds(), (RECT{40, 60, 120, 100}));
}

} // namespace
