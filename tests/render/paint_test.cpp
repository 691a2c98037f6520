// The rules of chart painting that hold without a window: which objects a pass draws, and where pages break.
#include "chart/model/chart_object.h"
#include "chart/model/chart_settings.h"
#include "chart/model/line_route.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "render/paint/chart_painter.h"
#include "render/paint/line_drawing.h"
#include "render/paint/line_ends.h"
#include "render/paint/render_flags.h"
#include "shell/util/draw_utils.h"
#include "support/chart_objects.h"
#include "support/shade_colors.h"

#include "shell/util/artwork.h"
#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

TEST(ChartPainting, APassForTheSelectionOrForMarkedObjectsDrawsOnlyThose) {
    using enum RenderFlag;
    const struct {
        RenderFlags flags;
        const char* drawn; // of: neither, selected, marked, both
    } cases[] = {
        {Ordinary, "nsmb"},
        {{Ordinary, SelectedOnly}, "-s-b"},
        {{Ordinary, MarkedOnly}, "--mb"},
        {{Ordinary, SelectedOnly, MarkedOnly}, "-smb"},
    };
    for (const auto& each : cases) {
        std::string drawn;
        for (const auto& [selected, marked, name] :
             {std::tuple{false, false, 'n'}, {true, false, 's'}, {false, true, 'm'}, {true, true, 'b'}}) {
            ChartObject object;
            object.bSelected.Set(SelectionFlag::Selected, selected);
            object.bMark = marked;
            drawn += ObjectPassesRenderFilter(each.flags, object) ? name : '-';
        }
        EXPECT_EQ(drawn, each.drawn) << each.flags.ToBits();
    }
    ChartObject unknown;
    unknown.bKind = ObjectKind(5);
    EXPECT_FALSE(DrawChartObject({}, unknown, {}, {}, {-1000, -1000, 1000, 1000}, kRenderForScreen));
}

TEST(ChartPainting, PageBreaksMarkEveryPageThatTheChartCanHoldWhereTheyCrossTheArea) {
    // Pages of 30 by 20, three across and two down: lines across at 0, 20 and 40 as far as 90, and down at 0, 30,
    // 60 and 90 as far as 40, each drawn where it lies in the area, from the edge of the pages to the nearer of the
    // area's far side and the pages' end.
    ChartSettings settings;
    settings.nPrintCx = 30;
    settings.nPrintCy = 20;
    settings.nPagesAcross = 3;
    settings.nPagesDown = 2;
    const OwnedPen solid(CreatePen(PS_SOLID, 0, kBlack));
    const ScopedValue pen(gSysColorArtwork.pageBreakPen, solid.Get());
    const struct {
        RECT area;
        std::vector<POINT> black, white;
    } cases[] = {
        {{5, 5, 200, 100},
         {{45, 20}, {89, 40}, {30, 10}, {60, 39}, {90, 30}},
         {{45, 0}, {0, 10}, {95, 20}, {45, 60}, {30, 45}, {120, 10}}},
        {{30, 20, 60, 30}, {{0, 20}, {59, 20}, {30, 0}, {30, 29}, {60, 15}}, {{70, 20}, {45, 40}, {30, 31}, {90, 10}}},
    };
    for (const auto& each : cases) {
        const OwnedBitmap bitmap(CreateBitmap(200, 100, 1, 24));
        const MemoryDC dc(bitmap);
        PatBlt(dc, 0, 0, 200, 100, WHITENESS);
        DrawPageBreakLines(settings, dc, each.area);
        for (const POINT point : each.black)
            EXPECT_EQ(GetPixel(dc, point.x, point.y), kBlack) << each.area.left << ": " << point.x << ", " << point.y;
        for (const POINT point : each.white)
            EXPECT_EQ(GetPixel(dc, point.x, point.y), kWhite) << each.area.left << ": " << point.x << ", " << point.y;
    }
}

/// The figures that drawing records on a metafile context, each as its function and its points, with the colour of
/// the brush it was drawn with.
struct Recorded {
    std::vector<std::pair<WORD, std::vector<POINT>>> figures;
    std::vector<COLORREF> brushes; ///< Of each figure; kUnknownBrush before the drawing selects one.
    std::vector<int> penWidths;    ///< Of each pen made, in order.
    std::vector<COLORREF> penColors;

    static constexpr COLORREF kUnknownBrush = 0xFFFFFFFF;

    /// `asRecording`: the drawing knows that it is recording, as when a chart is exported.
    explicit Recorded(const std::function<void(HDC)>& draw, bool asRecording = true) {
        const HDC dc = CreateMetaFile();
        {
            const ScopedValue recording(gMetafileDC, asRecording ? dc : HDC{});
            const ScopedValue plain(gPaletteState.usePaletteColors, false);
            draw(dc);
        }
        const Bytes bytes = CloseMetaFileToBytes(dc);
        const auto parsed = ParseMetaFile(bytes);
        std::vector<std::optional<COLORREF>> slots; // a brush's colour, or none for another object
        std::vector<bool> taken;
        COLORREF brush = kUnknownBrush;
        for (const METARECORD& record : parsed->records) {
            const WORD function = record.rdFunction;
            if (function == META_CREATEBRUSHINDIRECT || function == META_CREATEPENINDIRECT ||
                function == META_CREATEFONTINDIRECT || function == META_CREATEPALETTE) {
                const auto free = std::ranges::find(taken, false);
                const std::size_t slot = std::size_t(free - taken.begin());
                if (free == taken.end()) {
                    taken.push_back(true);
                    slots.emplace_back();
                } else {
                    *free = true;
                }
                slots[slot] = function == META_CREATEBRUSHINDIRECT ? std::optional(record.Long(1)) : std::nullopt;
                if (function == META_CREATEPENINDIRECT) {
                    penWidths.push_back(record.Signed(1));
                    penColors.push_back(record.Long(3));
                }
                continue;
            }
            if (function == META_SELECTOBJECT && record.Unsigned(0) < slots.size() && slots[record.Unsigned(0)])
                brush = *slots[record.Unsigned(0)];
            if (function == META_DELETEOBJECT && record.Unsigned(0) < taken.size()) taken[record.Unsigned(0)] = false;
            std::vector<POINT> points;
            switch (function) {
            case META_POLYGON:
            case META_POLYLINE:
                for (int i = 0; i < record.Signed(0); ++i)
                    points.push_back({record.Signed(1 + 2 * i), record.Signed(2 + 2 * i)});
                break;
            case META_ELLIPSE:
                points = {{record.Signed(3), record.Signed(2)}, {record.Signed(1), record.Signed(0)}};
                break;
            default: continue;
            }
            figures.emplace_back(function, points);
            brushes.push_back(brush);
        }
    }
};

using Figures = std::vector<std::pair<WORD, std::vector<POINT>>>;

constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(LineEnds, EachShapeIsLaidOutFromItsTipBackAlongTheLine) {
    // Size 2: LES(5) 96, LES(6) 80, LES(7) 69, LES(10) 48, LES(12) 40, LES(20) 24, LES(21) 23, LES(23) 21, LES(25) 19;
    // the line runs right into its tip at (200, 100), so that a point (u, v) lies at (200 + u, 100 + v).
    constexpr WORD kLine = META_POLYLINE, kFill = META_POLYGON, kRound = META_ELLIPSE;
    const struct {
        BYTE code;
        Figures figures;
        int penWidth; ///< The line's own, 7, or a hairline.
    } cases[] = {
        {1, {{kLine, {{152, 119}, {200, 100}, {152, 81}, {200, 100}}}}, 7},
        {2, {{kFill, {{152, 124}, {200, 100}, {152, 76}}}}, 0},
        {3, {{kFill, {{152, 124}, {200, 100}, {152, 76}}}}, 0},
        {4, {{kLine, {{177, 77}, {177, 123}, {177, 77}}}}, 7},
        {5, {{kLine, {{104, 119}, {200, 100}, {104, 81}, {200, 100}}}}, 7},
        {6, {{kFill, {{120, 123}, {200, 100}, {120, 77}}}}, 0},
        {7, {{kFill, {{120, 123}, {200, 100}, {120, 77}}}}, 0},
        {8, {{kLine, {{200, 77}, {160, 100}, {200, 123}, {160, 100}}}}, 7},
        {9, {{kRound, {{154, 77}, {200, 123}}}}, 7},
        // 3 / 4 of 69 is 51.75, rounded to 52.
        {10, {{kFill, {{200, 100}, {131, 119}, {148, 100}, {131, 81}}}}, 0},
        {11, {{kFill, {{200, 100}, {131, 119}, {148, 100}, {131, 81}}}}, 0},
        {12,
         {{kFill, {{200, 100}, {152, 121}, {152, 79}, {200, 100}, {152, 100}, {104, 121}, {104, 79}, {152, 100}}}},
         0},
        {13, {{kLine, {{200, 77}, {160, 100}, {200, 123}, {160, 100}}}, {kRound, {{114, 77}, {160, 123}}}}, 7},
        {14, {{kLine, {{177, 77}, {177, 123}, {177, 77}}}, {kRound, {{114, 77}, {160, 123}}}}, 7},
        {15,
         {{kLine, {{200, 77}, {160, 100}, {200, 123}, {160, 100}}}, {kLine, {{137, 77}, {137, 123}, {137, 77}}}},
         7},
    };
    // Codes 3, 7, 11 and 12 are filled in the line's colour; the other closed ones with the context's brush.
    constexpr COLORREF kOwn = RGB(0, 0, 255);
    const std::set<int> filled{3, 7, 11, 12};
    for (const auto& each : cases) {
        const Recorded recorded([&](HDC dc) {
            const ScopedSelect own(dc, CreateSolidBrush(kOwn));
            DrawLineEnd(dc, {each.code, 2}, {kRed, LineStyle::Solid, 7}, {100, 100}, {200, 100}, false);
        });
        EXPECT_EQ(recorded.figures, each.figures) << int(each.code);
        EXPECT_EQ(recorded.penWidths.front(), each.penWidth) << int(each.code);
        for (std::size_t i = 0; i < recorded.figures.size(); ++i)
            if (recorded.figures[i].first != META_POLYLINE)
                EXPECT_EQ(recorded.brushes[i], filled.contains(each.code) ? kRed : kOwn) << int(each.code);
    }
    // On any other device a circle's box reaches a pixel further to the right and down.
    const Recorded onDevice(
        [&](HDC dc) {
            DrawLineEnd(dc, {9, 2}, {kRed, LineStyle::Solid, 7}, {100, 100}, {200, 100}, false);
        },
        false);
    EXPECT_EQ(onDevice.figures, (Figures{{kRound, {{154, 77}, {201, 124}}}}));
}

TEST(LineEnds, TakeTheLinesColourInTheColourModeAndInBlackAndWhiteAreWhiteWithinABlackOutline) {
    // Grey: (255 x 30) / 100 = 76.
    constexpr COLORREF kGrey = RGB(76, 76, 76);
    const struct {
        ColorMode mode;
        BYTE code;
        COLORREF pen, fill;
    } cases[] = {
        {ColorMode::Color, 3, kRed, kRed},
        {ColorMode::GrayScale, 3, kGrey, kGrey},
        {ColorMode::BlackWhite, 3, kBlack, kWhite},
        {ColorMode::Color, 1, kRed, Recorded::kUnknownBrush},
        {ColorMode::GrayScale, 1, kGrey, Recorded::kUnknownBrush},
        {ColorMode::BlackWhite, 1, kBlack, Recorded::kUnknownBrush},
    };
    for (const auto& each : cases) {
        const ScopedValue mode(gDrawColorMode, each.mode);
        const Recorded recorded([&](HDC dc) {
            DrawLineEnd(dc, {each.code, 2}, {kRed, LineStyle::Solid, 7}, {100, 100}, {200, 100}, false);
        });
        EXPECT_EQ(recorded.penColors.front(), each.pen) << int(each.mode) << " " << int(each.code);
        ASSERT_EQ(recorded.figures.size(), 1U);
        if (each.code == 3) EXPECT_EQ(recorded.brushes.front(), each.fill) << int(each.mode);
    }
}

TEST(LineEnds, TurnWithTheSegmentIntoEitherEnd) {
    // A triangle (-48, +-24) from its tip; into a start the line runs from the segment's end.
    // Diagonally, 3 : 4 over 500: c = 19660 and s = 26213 of 32767; (-48, 24) lies at
    // (400 - 29 - 19, 500 + 14 - 38), and (-48, -24) at (400 - 29 + 19, 500 - 14 - 38).
    const struct {
        POINT from, to;
        bool atStart;
        std::vector<POINT> triangle;
    } cases[] = {
        {{100, 100}, {200, 100}, true, {{148, 76}, {100, 100}, {148, 124}}},
        {{200, 100}, {100, 100}, false, {{148, 76}, {100, 100}, {148, 124}}},
        {{100, 100}, {100, 300}, false, {{76, 252}, {100, 300}, {124, 252}}},
        {{100, 300}, {100, 100}, false, {{124, 148}, {100, 100}, {76, 148}}},
        {{100, 100}, {100, 300}, true, {{124, 148}, {100, 100}, {76, 148}}},
        {{100, 100}, {400, 500}, false, {{352, 476}, {400, 500}, {390, 448}}},
        // A segment of no length runs up into an end and down into a start.
        {{100, 100}, {100, 100}, false, {{124, 148}, {100, 100}, {76, 148}}},
        {{100, 100}, {100, 100}, true, {{76, 52}, {100, 100}, {124, 52}}},
    };
    for (const auto& each : cases) {
        const Recorded recorded([&](HDC dc) {
            DrawLineEnd(dc, {3, 2}, {kRed, LineStyle::Solid, 0}, each.from, each.to, each.atStart);
        });
        EXPECT_EQ(recorded.figures, (Figures{{META_POLYGON, each.triangle}}))
            << each.to.x << ", " << each.to.y << " " << each.atStart;
    }
}

TEST(LineEnds, TheBodyStopsShortOfClosedShapesByWholeHundredthsOfItsLength) {
    const struct {
        const char* line;
        LineEnd first, last;
        POINT from, to;
        std::vector<POINT> body;
    } cases[] = {
        // 100 x 48 / 210 = 22 hundredths of 210 back from the end.
        {"a triangle at the end", {}, {2, 2}, {0, 100}, {210, 100}, {{0, 100}, {164, 100}}},
        // 19 hundredths of (300, 400) from the start; then 9 hundredths of the way back from the end to the moved
        // start, (-243, -324), truncated.
        {"a double triangle at the start", {12, 2}, {3, 2}, {0, 0}, {300, 400}, {{57, 76}, {279, 371}}},
        // A setback beyond the length is held to the length less one: 96 hundredths.
        {"a short segment", {12, 2}, {}, {0, 0}, {30, 0}, {{28, 0}, {30, 0}}},
        {"open ends", {1, 2}, {8, 4}, {0, 0}, {30, 0}, {{0, 0}, {30, 0}}},
    };
    for (const auto& each : cases) {
        ChartObject line;
        line.bKind = ObjectKind::Line;
        line.idStart = line.idEnd = kNoObject;
        line.line.firstEnd = each.first;
        line.line.lastEnd = each.last;
        line.line.endsShown = {LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint};
        const Recorded recorded([&](HDC dc) { DrawLineWithEnds(dc, each.from, each.to, line, SegmentEnds::Both); });
        ASSERT_FALSE(recorded.figures.empty()) << each.line;
        EXPECT_EQ(recorded.figures.front(), (std::pair{META_POLYLINE, each.body})) << each.line;
    }
}

TEST(LineEnds, ALineOfSeveralPointsDropsThoseUnderItsHeadsAndCarriesAHeadOnEachOuterSegment) {
    // A triangle of setback 48 at each end. (10, 0) lies under the start's head and goes; the inner part runs from
    // the second point to the last but one, and each outer segment stops 48 hundredths of its 100 short of its tip.
    ChartObject line;
    line.bKind = ObjectKind::Line;
    line.idStart = line.idEnd = kNoObject;
    line.line.lineKind = line.line.routeKind = Route::FreeCurve;
    line.line.lpPoints = {{0, 0}, {10, 0}, {100, 0}, {100, 100}, {200, 100}};
    line.line.nPoints = 5;
    line.line.ptStart = {0, 0};
    line.line.ptEnd = {200, 100};
    line.line.firstEnd = {3, 2};
    line.line.lastEnd = {2, 2};
    line.line.endsShown = {LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint};
    const Recorded recorded([&](HDC dc) { DrawLineBody(dc, line, RenderFlag::Ordinary); });
    EXPECT_EQ(recorded.figures, (Figures{
                                    {META_POLYLINE, {{100, 0}, {100, 100}}},
                                    {META_POLYLINE, {{48, 0}, {100, 0}}},
                                    {META_POLYGON, {{48, -24}, {0, 0}, {48, 24}}},
                                    {META_POLYLINE, {{100, 100}, {152, 100}}},
                                    {META_POLYGON, {{152, 124}, {200, 100}, {152, 76}}},
                                }));
    line.line.stroke.style = LineStyle::None;
    EXPECT_TRUE(Recorded([&](HDC dc) { DrawLineBody(dc, line, RenderFlag::Ordinary); }).figures.empty());

    // A free line is no elbow curve: its heads keep to its own slanted first and last segments, (60, 80) and
    // (60, -80) long 100. Each body stops 48 hundredths short of its tip, truncated; the wings lie 48 back along the
    // segment and 24 across it, each product rounded: (-48, 24) from the start's tip, which the line leaves towards
    // (0.6, 0.8), lies at (29 + 19, -14 + 38).
    line.line.stroke.style = LineStyle::Solid;
    line.line.lpPoints = {{0, 0}, {60, 80}, {160, 80}, {220, 0}};
    line.line.nPoints = 4;
    line.line.ptEnd = {220, 0};
    EXPECT_EQ(Recorded([&](HDC dc) { DrawLineBody(dc, line, RenderFlag::Ordinary); }).figures,
              (Figures{
                  {META_POLYLINE, {{60, 80}, {160, 80}}},
                  {META_POLYLINE, {{28, 38}, {60, 80}}},
                  {META_POLYGON, {{48, 24}, {0, 0}, {10, 52}}},
                  {META_POLYLINE, {{160, 80}, {192, 38}}},
                  {META_POLYGON, {{210, 52}, {220, 0}, {172, 24}}},
              }));
}

TEST(LineEnds, AnElbowCurvesHeadsSitOnItsEndsAndPointAlongTheAxesThatItLeavesAndArrivesOn) {
    // From (0, 0) to (300, 200), so that neither end lies on the other's axis. A triangle's wings lie across the way
    // it points: rather one above the other for a head along x, side by side for one along y; the curve bends a
    // little within the length of the head, so they are not quite.
    // Open arrowheads take nothing off the curve, so its second and its last but one points carry them, each truncated
    // and put on the axis of its end. Of the 42 steps, with C1 = (212, 0) leaving along x or (0, 141) along y, and
    // C2 = (87, 200) arriving along x or (300, 58) along y, those points lie at (14.58, 0.33) and (285.35, 199.67)
    // along x at both ends, (14.93, 0.10) and (299.85, 189.9996) arriving along y, (0.15, 9.93) and
    // (284.9995, 199.90) leaving along y, and (0.50, 9.70) and (299.50, 190.23) along y at both.
    const struct {
        ConnectorRouteKind route;
        bool startsVertically, endsVertically;
        std::vector<POINT> firstSegment, lastSegment; ///< Under open arrowheads.
    } cases[] = {
        {Route::AutoElbowCurve, false, false, {{0, 0}, {14, 0}}, {{285, 200}, {300, 200}}},
        {Route::AutoElbowCurve | Route::StartsVertically, true, false, {{0, 0}, {0, 9}}, {{284, 200}, {300, 200}}},
        {Route::AutoElbowCurve | Route::EndsVertically, false, true, {{0, 0}, {14, 0}}, {{300, 189}, {300, 200}}},
        {Route::AutoElbowCurve | Route::OrientationBits, true, true, {{0, 0}, {0, 9}}, {{300, 190}, {300, 200}}},
    };
    for (const auto& each : cases) {
        ChartObject line;
        line.bKind = ObjectKind::Line;
        line.idStart = line.idEnd = kNoObject;
        line.line.lineKind = line.line.routeKind = each.route;
        line.line.ptStart = {0, 0};
        line.line.ptEnd = {300, 200};
        line.line.bulge = 181;
        line.line.firstEnd = line.line.lastEnd = {3, 2};
        line.line.endsShown = {LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint};
        const Recorded recorded([&](HDC dc) { DrawLineBody(dc, line, RenderFlag::Ordinary); });
        std::vector<std::vector<POINT>> heads;
        for (const auto& [function, points] : recorded.figures)
            if (function == META_POLYGON) heads.push_back(points);
        ASSERT_EQ(heads.size(), 2U) << int(each.route);
        for (const auto& [head, tip, vertically] : {std::tuple{heads[0], line.line.ptStart, each.startsVertically},
                                                    {heads[1], line.line.ptEnd, each.endsVertically}}) {
            EXPECT_EQ(head[1], tip) << int(each.route);
            const POINT across = head[2] - head[0];
            EXPECT_LT(std::abs(vertically ? across.y : across.x), std::abs(vertically ? across.x : across.y))
                << int(each.route) << " " << tip.x;
        }

        // The inner part, the first segment and its head, the last segment and its head.
        line.line.firstEnd = line.line.lastEnd = {1, 2};
        const Recorded open([&](HDC dc) { DrawLineBody(dc, line, RenderFlag::Ordinary); });
        ASSERT_EQ(open.figures.size(), 5U) << int(each.route);
        EXPECT_EQ(open.figures[1].second, each.firstSegment) << int(each.route);
        EXPECT_EQ(open.figures[3].second, each.lastSegment) << int(each.route);
    }
}

TEST(LineBodies, ABandIsFilledInItsColourAndAsItsOwnShadowInTheShadeOfItsEffect) {
    using test::kOrange;
    const struct {
        EffectShade shade;
        ColorMode mode;
        RenderFlags flags;
        COLORREF fill;
    } cases[] = {
        {EffectShade::Colored, ColorMode::Color, RenderFlag::Ordinary, kOrange},
        {EffectShade::Colored, ColorMode::Color, {RenderFlag::Ordinary, RenderFlag::ShadowPass}, RGB(102, 51, 26)},
        {EffectShade::Grey, ColorMode::Color, {RenderFlag::Ordinary, RenderFlag::ShadowPass}, RGB(128, 128, 128)},
        {EffectShade::Black, ColorMode::Color, {RenderFlag::Ordinary, RenderFlag::ShadowPass}, kBlack},
        {EffectShade::Colored, ColorMode::GrayScale, {RenderFlag::Ordinary, RenderFlag::ShadowPass}, kBlack},
    };
    for (const auto& each : cases) {
        const ScopedValue mode(gDrawColorMode, each.mode);
        ChartObject line;
        line.bKind = ObjectKind::Line;
        line.idStart = line.idEnd = kNoObject;
        line.line.lineKind = line.line.routeKind = Route::Straight;
        line.line.ptStart = {0, 100};
        line.line.ptEnd = {300, 100};
        line.line.stroke = {kOrange, LineStyle::Band, 40};
        line.line.bEffect = {EffectCode::ShadowLowerRight, each.shade};
        const Recorded recorded([&](HDC dc) { DrawLineBody(dc, line, each.flags); });
        std::vector<COLORREF> fills;
        for (std::size_t i = 0; i < recorded.figures.size(); ++i)
            if (recorded.figures[i].first == META_POLYGON) fills.push_back(recorded.brushes[i]);
        EXPECT_EQ(fills, std::vector{each.fill}) << int(each.shade) << " " << each.flags.ToBits();
    }
}

class LinesInAChart : public test::ChartObjects {};

TEST_F(LinesInAChart, AnEndAtAShapeWithoutAHeadStopsAQuarterOfThePenShortOnEachAxisItRunsAlong) {
    // A pen of 9: 9 / 4 = 2 units, towards the other end. Free ends, ends at lines and ends with heads stay.
    const ObjectId shape = Shape({-50, -50, 50, 50}).nId, line = LineThrough({{0, 0}, {9, 9}}).nId;
    const struct {
        ObjectId start, end;
        BYTE startShape;
        POINT from, to;
        std::vector<POINT> body;
    } cases[] = {
        {shape, kNoObject, 0, {0, 0}, {300, 400}, {{2, 2}, {300, 400}}},
        {line, shape, 0, {0, 0}, {300, 400}, {{0, 0}, {298, 398}}},
        {shape, shape, 0, {300, 400}, {0, 400}, {{298, 400}, {2, 400}}},
        {shape, kNoObject, 1, {0, 0}, {300, 400}, {{0, 0}, {300, 400}}},
    };
    ChartObject& drawn = LineThrough({});
    drawn.line.stroke = {kRed, LineStyle::Solid, 9};
    drawn.line.endsShown = {LineEndFlag::AtFirstPoint, LineEndFlag::AtLastPoint};
    for (const auto& each : cases) {
        drawn.idStart = each.start;
        drawn.idEnd = each.end;
        drawn.line.firstEnd = {each.startShape, 2};
        const Recorded recorded([&](HDC dc) { DrawLineWithEnds(dc, each.from, each.to, drawn, SegmentEnds::Both); });
        ASSERT_FALSE(recorded.figures.empty());
        EXPECT_EQ(recorded.figures.front(), (std::pair{META_POLYLINE, each.body})) << each.to.x << " " << each.end;
    }
}

TEST_F(LinesInAChart, ABandThatRunsOnFromAnotherLineLeavesTheSeamWithItUnstroked) {
    // Continuing a plain line that comes from (-300, 0), the band's outline takes it in, half-width 40 about it; the
    // edge back across the far end of the other line, from the last point to the first, is where they meet.
    ChartObject& before = LineThrough({{-300, 0}, {0, 0}});
    before.line.ptStart = {-300, 0};
    ChartObject& band = LineThrough({{0, 0}, {500, 0}});
    band.line.ptEnd = {500, 0};
    band.line.stroke = {RGB(0, 0, 255), LineStyle::Band, 9};
    band.idStart = before.nId;
    const Recorded recorded([&](HDC dc) { DrawLineBody(dc, band, RenderFlag::Ordinary); });
    const POINT corners[] = {{-300, -40}, {500, -40}, {500, 40}, {-300, 40}};
    EXPECT_EQ(recorded.figures, (Figures{
                                    {META_POLYGON, {std::begin(corners), std::end(corners)}},
                                    {META_POLYLINE, {corners[0], corners[1]}},
                                    {META_POLYLINE, {corners[1], corners[2]}},
                                    {META_POLYLINE, {corners[2], corners[3]}},
                                }));
    EXPECT_EQ(recorded.brushes.front(), RGB(0, 0, 255));
}

} // namespace
} // namespace luma
