// Scan conversion, clip paths and gradients.
#include "gfxlib/kernel/clip/clip_instance.h"
#include "gfxlib/kernel/clip/clip_path.h"
#include "gfxlib/kernel/gradient/band_fills.h"
#include "gfxlib/kernel/scan/poly_fill.h"
#include "gfxlib/kernel/scan/span_coalescer.h"
#include "gfxlib/kernel/settings.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/windows/dialog_layout.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "qor/qorlib.h"
#include "support/devices.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const Points kStar{{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}};

Points Box(int left, int top, int right, int bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

class Fills : public testing::Test {
protected:
    Fills() {
        INITLIBRARY(4, 2);
        SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        SelectObject(dc, red);
        SelectObject(dc, GetStockObject(NULL_PEN));
        REGISTERDC(dc);
    }
    ~Fills() override {
        UNREGISTERDC(dc);
        EXITLIBRARY({}, 0);
    }

    bool Star() {
        QorPoint points[5];
        NarrowPoints(kStar, points);
        return POLYGON(dc, points, 5);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    OwnedBitmap bitmap{CreateBitmap(200, 200, 1, 32)};
    OwnedBrush red{CreateSolidBrush(kRed)};
    OwnedDC dc{CreateCompatibleDC()};
};

TEST(ScanConversion, FollowsTheEdgeAndFillRules) {
    const auto covered = [](const std::vector<Points>& polygons, EdgeRule rule) {
        RECT bounds = kVoidRect;
        ScanPolygons(polygons, false, rule, [&](Span span, int y) {
            bounds = UnionBounds(bounds, {span.left, y, span.right, y});
            return true;
        });
        return bounds;
    };
    EXPECT_EQ(covered({Box(0, 0, 10, 5)}, EdgeRule::Inclusive), (RECT{0, 0, 10, 5}));
    EXPECT_EQ(covered({Box(0, 0, 10, 5)}, EdgeRule::Gdi), (RECT{0, 0, 9, 4}));
    EXPECT_EQ(covered({Box(2, 3, 9, 3)}, EdgeRule::Inclusive), (RECT{2, 3, 9, 3}));
    EXPECT_EQ(covered({Box(2, 3, 9, 3)}, EdgeRule::Gdi), kVoidRect);

    EXPECT_FALSE(Coverage::OfPolygons({&kStar, 1}, false).Contains({100, 100}));
    EXPECT_TRUE(Coverage::OfPolygons({&kStar, 1}, true).Contains({100, 100}));
    EXPECT_FALSE(Coverage::OfPolygons(std::vector{Box(0, 0, 9, 9), Box(7, 2, 2, 7)}, true).Contains({5, 5}));
}

TEST(ScanConversion, ShareASegmentsPixelsOutFromItsLowerEnd) {
    // Along a shallow edge the dx + 1 columns are shared out among the dy + 1 rows from the lower end: 5 columns over
    // 2 rows give that row 5 x 1 / 2 = 2 of them and the upper row 3. Without sharing, or on a steep edge, a row takes
    // the one pixel (rows up x dx + dy / 2) / dy from the lower end, a half rounding away from it.
    const struct {
        POINT a, b;
        int y;
        EdgeRule rule;
        Span span;
    } cases[] = {
        {{0, 0}, {4, 1}, 1, EdgeRule::Inclusive, {3, 4}},     {{0, 0}, {4, 1}, 0, EdgeRule::Inclusive, {0, 2}},
        {{4, 1}, {0, 0}, 0, EdgeRule::Inclusive, {0, 2}},     {{4, 0}, {0, 1}, 1, EdgeRule::Inclusive, {0, 1}},
        {{4, 0}, {0, 1}, 0, EdgeRule::Inclusive, {2, 4}},     {{0, 0}, {4, 1}, 1, EdgeRule::Gdi, {4, 4}},
        {{0, 0}, {4, 1}, 0, EdgeRule::Gdi, {0, 0}},           {{10, 0}, {11, 2}, 2, EdgeRule::Inclusive, {11, 11}},
        {{10, 0}, {11, 2}, 1, EdgeRule::Inclusive, {10, 10}}, {{11, 0}, {10, 2}, 1, EdgeRule::Inclusive, {11, 11}},
        {{11, 0}, {10, 2}, 0, EdgeRule::Gdi, {11, 11}},       {{0, 0}, {3, 3}, 1, EdgeRule::Inclusive, {1, 1}},
        {{5, 3}, {2, 3}, 3, EdgeRule::Gdi, {2, 5}},
    };
    for (const auto& [a, b, y, rule, span] : cases)
        EXPECT_EQ(RowSpanOfSegment(a, b, y, rule), span)
            << a.x << "," << a.y << " to " << b.x << "," << b.y << " on row " << y
            << (rule == EdgeRule::Gdi ? ", trimmed" : "");
}

TEST(SpanCoalescing, ExtendsOnlyTheSameExtentAndPassesOnWhatTheNextSpanReaches) {
    // Row 1 extends the left piece but not the right one, which is one shorter; row 2's span reaches both.
    const std::vector<std::array<int, 3>> spans{{0, 0, 3}, {0, 6, 9}, {1, 0, 3}, {1, 6, 8}, {2, 5, 9}};
    // Three spans side by side where only two may wait: the last waiting one goes on, or the span itself.
    const std::vector<std::array<int, 3>> crowded{{0, 0, 1}, {0, 3, 4}, {0, 6, 7}};
    const struct {
        const std::vector<std::array<int, 3>>* spans;
        std::size_t most;
        SpanCoalescer::WhenFull whenFull;
        std::vector<RECT> pieces;
    } cases[] = {
        {&spans, 10, SpanCoalescer::WhenFull::PassOnLast, {{6, 0, 9, 0}, {0, 0, 3, 1}, {6, 1, 8, 1}, {5, 2, 9, 2}}},
        {&crowded, 2, SpanCoalescer::WhenFull::PassOnLast, {{3, 0, 4, 0}, {0, 0, 1, 0}, {6, 0, 7, 0}}},
        {&crowded, 2, SpanCoalescer::WhenFull::PassOnSpanBeyondAll, {{6, 0, 7, 0}, {0, 0, 1, 0}, {3, 0, 4, 0}}},
    };
    for (const auto& [given, most, whenFull, pieces] : cases) {
        std::vector<RECT> passed;
        SpanCoalescer coalescer(
            most,
            [&](const RECT& rect) {
                passed.push_back(rect);
                return true;
            },
            whenFull);
        for (const auto& [y, left, right] : *given) ASSERT_TRUE(coalescer.Add({left, right}, y));
        ASSERT_TRUE(coalescer.Flush());
        EXPECT_EQ(passed, pieces) << given->size() << " spans, " << most << " waiting at most";
    }
}

TEST(ScanConversion, CombiningCoveragesTakesEachPixelByItsOperation) {
    // The boxes overlap on rows 1 and 2 in columns 3 to 5; rows 3 and 4 are b's alone.
    const Coverage a = Coverage::OfPolygons(std::vector<Points>{Box(0, 0, 5, 2)}, false);
    const Coverage b = Coverage::OfPolygons(std::vector<Points>{Box(3, 1, 8, 4)}, false);
    const POINT pixels[] = {{1, 0}, {4, 1}, {7, 1}, {7, 3}, {9, 1}, {6, 2}};
    const struct {
        SetOperation operation;
        std::vector<bool> inside;
    } cases[] = {
        {SetOperation::And, {false, true, false, false, false, false}},
        {SetOperation::Or, {true, true, true, true, false, true}},
        {SetOperation::Xor, {true, false, true, true, false, true}},
        {SetOperation::Diff, {true, false, false, false, false, false}},
        {SetOperation::Copy, {true, true, false, false, false, false}},
    };
    for (const auto& [operation, inside] : cases) {
        const Coverage combined = a.Combined(b, operation);
        std::vector<bool> found;
        for (const POINT pixel : pixels) found.push_back(combined.Contains(pixel));
        EXPECT_EQ(found, inside) << int(operation);
    }
}

/// Each row's spans found the plain way: every segment of a chain that meets the row gives its pixels afresh.
std::vector<std::array<int, 3>> RowByRowSpans(const std::vector<Points>& polygons, bool winding, EdgeRule rule) {
    struct Chain {
        Points points; ///< From the top down.
        int direction;
    };
    std::vector<Chain> chains;
    for (const Points& polygon : polygons) {
        const std::size_t count = polygon.size();
        const auto point = [&](std::size_t index) { return polygon[index % count]; };
        const auto direction = [&](std::size_t edge) { return std::clamp(point(edge + 1).y - point(edge).y, -1, 1); };
        std::size_t start = 0;
        while (start < count && direction(start) == 0) ++start;
        if (start == count) {
            const RECT row = BoundsOf(polygon);
            if (rule == EdgeRule::Inclusive) chains.push_back({{row.TopLeft(), row.BottomRight()}, 0});
            continue;
        }
        for (const int first = direction(start); direction(start) != -first;) ++start;
        for (std::size_t edge = start; edge < start + count;) {
            const int heading = direction(edge);
            Chain& chain = chains.emplace_back(Chain{{point(edge)}, heading});
            while (edge < start + count && direction(edge) != -heading) chain.points.push_back(point(++edge));
            if (heading < 0) std::ranges::reverse(chain.points);
        }
    }
    RECT bounds = kVoidRect;
    for (const Chain& chain : chains) bounds = UnionBounds(bounds, BoundsOf(chain.points));
    std::vector<std::array<int, 3>> spans;
    for (int y = bounds.top; y <= bounds.bottom - (rule == EdgeRule::Gdi); ++y) {
        std::vector<std::pair<Span, int>> crossings;
        for (const Chain& chain : chains) {
            std::optional<Span> crossing;
            for (std::size_t i = 0; i + 1 < chain.points.size(); ++i) {
                const POINT a = chain.points[i], b = chain.points[i + 1];
                if (y < a.y || y > b.y) continue;
                const Span more = RowSpanOfSegment(a, b, y, rule);
                crossing =
                    crossing ? Span{std::min(crossing->left, more.left), std::max(crossing->right, more.right)} : more;
            }
            if (crossing) crossings.emplace_back(*crossing, chain.direction);
        }
        std::ranges::stable_sort(crossings, {}, [](const auto& crossing) { return crossing.first.left; });
        for (std::size_t at = 0; at < crossings.size();) {
            Span span = crossings[at].first;
            for (int depth = 0; at < crossings.size() && (depth != 0 || crossings[at].first.left <= span.right); ++at) {
                depth = winding ? depth + crossings[at].second : depth ^ (crossings[at].second != 0);
                span.right = std::max(span.right, crossings[at].first.right);
            }
            if (rule == EdgeRule::Gdi) --span.right;
            if (span.left <= span.right) spans.push_back({y, span.left, span.right});
        }
    }
    return spans;
}

TEST(ScanConversion, GivesTheSameSpansAsFindingEachRowAfresh) {
    std::mt19937 random(3);
    const auto below = [&](int limit) { return int(random() % unsigned(limit)); };
    for (int trial = 0; trial < 500; ++trial) {
        // Small ranges repeat rows and columns, so that level runs and shared vertices come up often.
        const int width = 1 + below(trial % 3 == 0 ? 400 : 40), height = 1 + below(trial % 3 == 1 ? 400 : 40);
        std::vector<Points> polygons(1 + below(3));
        for (Points& polygon : polygons) {
            polygon.resize(1 + below(14));
            for (POINT& point : polygon) point = {below(width) - width / 2, below(height) - height / 2};
        }
        for (const bool winding : {false, true})
            for (const EdgeRule rule : {EdgeRule::Inclusive, EdgeRule::Gdi}) {
                std::vector<std::array<int, 3>> spans;
                ScanPolygons(polygons, winding, rule, [&](Span span, int y) {
                    spans.push_back({y, span.left, span.right});
                    return true;
                });
                ASSERT_EQ(spans, RowByRowSpans(polygons, winding, rule))
                    << "trial " << trial << (winding ? ", winding" : ", alternate")
                    << (rule == EdgeRule::Gdi ? ", trimmed" : ", whole");

                // Asked for some rows only, it gives those rows' spans and no others.
                const RowRange rows{below(height) - height / 2, below(height) - height / 2};
                std::erase_if(spans, [&](const auto& span) { return span[0] < rows.top || span[0] > rows.bottom; });
                std::vector<std::array<int, 3>> some;
                ScanPolygons(
                    polygons, winding, rule,
                    [&](Span span, int y) {
                        some.push_back({y, span.left, span.right});
                        return true;
                    },
                    rows);
                ASSERT_EQ(some, spans) << "trial " << trial << ", rows " << rows.top << " to " << rows.bottom;
            }
    }
}

TEST_F(Fills, AHookedFillHoldsTenPiecesAndPassesOnTheLastWhenAnEleventhComes) {
    // Eleven boxes side by side, one row high under GDI's rule: when the eleventh comes, the tenth goes on, and the
    // rest follow from the left at the end.
    static std::vector<RECT> pieces;
    pieces.clear();
    gSettings.gdiFill = true;
    std::vector<Points> boxes;
    for (int i = 0; i < 11; ++i) boxes.push_back(Box(10 * i, 0, 10 * i + 4, 1));
    SETFILLHOOK(dc, [](intptr_t, int phase, const void* argument) -> intptr_t {
        if (phase == QOR_FILL_PIECE) pieces.push_back(Widen(*static_cast<const QorRect*>(argument)));
        return 1;
    });
    ASSERT_TRUE(PolySet(*HoldDCRecord(dc), boxes));
    SETFILLHOOK(dc, nullptr);
    std::vector<RECT> expected{{90, 0, 93, 0}};
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) expected.push_back({10 * i, 0, 10 * i + 3, 0});
    EXPECT_EQ(pieces, expected);
}

TEST_F(Fills, AFillFarTallerThanTheContextWalksOnlyTheRowsThatItCanShow) {
    static RECT reached;
    reached = kVoidRect;
    const std::vector<Points> tall{Box(50, -60'000'000, 150, 60'000'000)};
    ASSERT_TRUE(PolySet(*HoldDCRecord(dc), tall));
    EXPECT_EQ(At(100, 0), kRed);
    EXPECT_EQ(At(100, 199), kRed);

    SETFILLHOOK(dc, [](intptr_t, int phase, const void* argument) -> intptr_t {
        if (phase == QOR_FILL_PIECE) reached = UnionBounds(reached, Widen(*static_cast<const QorRect*>(argument)));
        return 1;
    });
    ASSERT_TRUE(PolySet(*HoldDCRecord(dc), tall));
    EXPECT_GE(reached.top, -1);
    EXPECT_LE(reached.bottom, 201);
    EXPECT_EQ(reached.left, 50);
}

TEST_F(Fills, ASpanProcedureMayFillAgainAndEachFillKeepsItsOwnSpans) {
    using Spans = std::vector<std::array<int, 3>>;
    static Spans outer, inner;
    static HDC target;
    outer.clear();
    inner.clear();
    target = dc;
    gSettings.gdiFill = true;
    // At its first span the outer fill's procedure fills another box, before the outer fill goes on.
    const QorSpanProc fillsAgain = [](QorScan, int left, int right, int y) -> QorBool {
        if (outer.empty()) {
            const QorPoint box[] = {{10, 10}, {13, 10}, {13, 12}, {10, 12}};
            const QorPolygon polygon{box, 4};
            EXPECT_TRUE(POLYFILL(target, &polygon, 1, false, [](QorScan, int x1, int x2, int row) -> QorBool {
                inner.push_back({row, x1, x2});
                return true;
            }));
        }
        outer.push_back({y, left, right});
        return true;
    };
    const QorPoint box[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const QorPolygon polygon{box, 4};
    ASSERT_TRUE(POLYFILL(dc, &polygon, 1, false, fillsAgain));
    // Each box without its bottom row and its right column, as GDI fills.
    EXPECT_EQ(outer, (Spans{{0, 0, 2}, {1, 0, 2}}));
    EXPECT_EQ(inner, (Spans{{10, 10, 12}, {11, 10, 12}}));
}

TEST_F(Fills, APolygonWithoutPointsOrWithANegativeCountAddsNothingToTheFill) {
    using Spans = std::vector<std::array<int, 3>>;
    static Spans spans;
    spans.clear();
    gSettings.gdiFill = true;
    const QorPoint box[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const QorPolygon set[] = {{nullptr, 4}, {box, 4}, {box, -1}};
    ASSERT_TRUE(POLYFILL(dc, set, 3, false, [](QorScan, int left, int right, int y) -> QorBool {
        spans.push_back({y, left, right});
        return true;
    }));
    EXPECT_EQ(spans, (Spans{{0, 0, 2}, {1, 0, 2}}));
}

TEST_F(Fills, AFillLeavesOutItsRightAndBottomEdgesOnlyUnderTheGdiRuleWhenTheContextDoesNotKeepThem) {
    using Spans = std::vector<std::array<int, 3>>;
    static Spans spans;
    const QorSpanProc record = [](QorScan, int left, int right, int y) -> QorBool {
        spans.push_back({y, left, right});
        return true;
    };
    const QorPoint box[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const QorPolygon polygon{box, 4};
    const Spans trimmed{{0, 0, 2}, {1, 0, 2}}, whole{{0, 0, 3}, {1, 0, 3}, {2, 0, 3}};
    const struct {
        bool gdiFill;
        unsigned fillFlags;
        const Spans& spans;
    } cases[] = {
        {true, 0, trimmed},
        {false, 0, whole},
        {true, QOR_FILL_WHOLE_OUTLINE, whole},
        {false, QOR_FILL_WHOLE_OUTLINE, whole},
    };
    for (const auto& [gdiFill, fillFlags, expected] : cases) {
        gSettings.gdiFill = gdiFill;
        SETFILLFLAGS(dc, fillFlags);
        spans.clear();
        ASSERT_TRUE(POLYFILL(dc, &polygon, 1, false, record));
        EXPECT_EQ(spans, expected) << (gdiFill ? "GDI's rule" : "whole outlines") << ", flags " << fillFlags;
    }
    SETFILLFLAGS(dc, 0);

    // No fill without a registered context, a span procedure or a polygon; nor does one reach the procedure.
    spans.clear();
    const OwnedDC unregistered{CreateCompatibleDC()};
    EXPECT_FALSE(POLYFILL(unregistered, &polygon, 1, false, record));
    EXPECT_FALSE(POLYSET(unregistered, &polygon, 1));
    EXPECT_FALSE(POLYFILL(dc, &polygon, 1, false, nullptr));
    EXPECT_FALSE(POLYFILL(dc, &polygon, 0, false, record));
    EXPECT_EQ(spans, Spans{});
}

TEST_F(Fills, TheAccumulatorDrawsExactlyItsSpansAlsoTransposed) {
    const Coverage star = Coverage::OfPolygons({&kStar, 1}, false), columns = star.Transposed();
    for (const bool transpose : {false, true}) {
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        const QorScan scan = BEGINSCAN(dc, transpose);
        for (const auto& [y, row] : (transpose ? columns : star).Rows())
            for (const Span span : row) SCANLINE(scan, span.left, span.right, y);
        ENDSCAN(scan, true);
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) wrong += (At(x, y) == kRed) != star.Contains({x, y});
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(SCANLINE(scan, 0, 0, 0));
    }
}

/// The points of each Polygon call, or each call of `function`, that a recording sheet was given.
std::vector<Points> RecordedPolygons(const test::Sheet& sheet, WORD function = META_POLYGON) {
    const Bytes recorded = RecordedMetaFile(sheet);
    const auto parsed = ParseMetaFile(recorded);
    std::vector<Points> polygons;
    for (const METARECORD& record : parsed ? parsed->records : std::vector<METARECORD>{})
        if (record.rdFunction == function) {
            Points& points = polygons.emplace_back();
            for (int i = 0; i < record.Signed(0); ++i)
                points.push_back({record.Signed(1 + 2 * i), record.Signed(2 + 2 * i)});
        }
    return polygons;
}

/// A drawing call of the accumulator: a polygon's points, a rectangle's corners as given, or a PatBlt's corner and
/// size.
struct ScanCall {
    int function;
    Points points;

    bool operator==(const ScanCall&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ScanCall& call) {
        out << call.function << ":";
        for (const POINT point : call.points) out << " " << point.x << "," << point.y;
        return out;
    }
};

ScanCall Polygon(Points points) {
    return {META_POLYGON, std::move(points)};
}

/// Spans of rows as a client may give them, each {row, left, right}: side by side ones too.
using RowSpans = std::vector<std::array<int, 3>>;

/// The drawing calls that the scan of the spans makes, as a metafile records them.
std::vector<ScanCall> ScanCalls(const RowSpans& spans, bool transpose = false, int bkMode = OPAQUE) {
    const HDC recorder = CreateMetaFile();
    SetBkMode(recorder, bkMode);
    const QorScan scan = BEGINSCAN(recorder, transpose);
    for (const auto& [y, left, right] : spans) SCANLINE(scan, left, right, y);
    ENDSCAN(scan, true);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    const std::optional<ParsedMetaFile> parsed = ParseMetaFile(MetaFileBytes(metafile));
    std::vector<ScanCall> calls;
    for (const METARECORD& r : parsed->records) {
        const auto at = [&](std::size_t x, std::size_t y) { return POINT{r.Signed(x), r.Signed(y)}; };
        if (r.rdFunction == META_POLYGON) {
            Points& points = calls.emplace_back(ScanCall{META_POLYGON, {}}).points;
            for (int i = 0; i < r.Signed(0); ++i) points.push_back(at(1 + 2 * i, 2 + 2 * i));
        }
        if (r.rdFunction == META_RECTANGLE) calls.push_back({META_RECTANGLE, {at(3, 2), at(1, 0)}});
        if (r.rdFunction == META_PATBLT) calls.push_back({META_PATBLT, {at(5, 4), at(3, 2)}});
    }
    DeleteMetaFile(metafile);
    return calls;
}

/// The same for the shape's rows.
std::vector<ScanCall> ScanCalls(const Coverage& shape, bool transpose = false, int bkMode = OPAQUE) {
    RowSpans spans;
    for (const auto& [y, row] : shape.Rows())
        for (const Span span : row) spans.push_back({y, span.left, span.right});
    return ScanCalls(spans, transpose, bkMode);
}

TEST_F(Fills, TheAccumulatorJoinsRowsThatTouchIntoOnePolygon) {
    // A staircase's outline runs down its left side from the top and back up its right side, between pixels. A
    // staircase that a row's box reaches on its far side is taken in from the end of that side: up its near side and
    // down its far one. Boxes that meet only at a corner join too.
    const struct {
        const char* name;
        std::vector<Points> parts;
        std::vector<ScanCall> calls; ///< None: one polygon, whose points do not matter.
    } shapes[] = {
        {"block", {Box(10, 0, 40, 99)}, {Polygon({{10, 0}, {10, 100}, {41, 100}, {41, 0}})}},
        {"triangle", {{{50, 0}, {0, 50}, {100, 50}}}, {}},
        {"two legs on a bar",
         {Box(10, 0, 19, 9), Box(40, 0, 49, 9), Box(10, 10, 49, 19)},
         {Polygon({{10, 0}, {10, 20}, {50, 20}, {50, 0}, {40, 0}, {40, 10}, {20, 10}, {20, 0}})}},
        {"three legs on a bar",
         {Box(0, 0, 9, 9), Box(20, 0, 29, 9), Box(40, 0, 49, 9), Box(0, 10, 49, 14)},
         {Polygon({{0, 0},
                   {0, 15},
                   {50, 15},
                   {50, 0},
                   {40, 0},
                   {40, 10},
                   {30, 10},
                   {30, 0},
                   {20, 0},
                   {20, 10},
                   {10, 10},
                   {10, 0}})}},
        // The right leg's first box goes out at row 5 and starts the first staircase; the left leg, the second one,
        // is taken in on the left side when the bar reaches both.
        {"legs whose right one goes out first",
         {Box(40, 0, 49, 4), Box(38, 5, 49, 9), Box(10, 0, 19, 9), Box(10, 10, 49, 19)},
         {Polygon({{40, 0}, {40, 5}, {38, 5}, {38, 10}, {20, 10}, {20, 0}, {10, 0}, {10, 20}, {50, 20}, {50, 0}})}},
        {"a box below and to the right of another's corner",
         {Box(0, 0, 9, 0), Box(10, 1, 19, 1)},
         {Polygon({{0, 0}, {0, 1}, {10, 1}, {10, 2}, {20, 2}, {20, 1}, {10, 1}, {10, 0}})}},
        // The upper box goes out when the row's second span comes; the lower left one joins it at the corner.
        {"a box below and to the left of another's corner",
         {Box(10, 0, 19, 0), Box(0, 1, 9, 1), Box(30, 1, 39, 1)},
         {Polygon({{10, 0}, {10, 1}, {0, 1}, {0, 2}, {10, 2}, {10, 1}, {20, 1}, {20, 0}}),
          Polygon({{30, 1}, {30, 2}, {40, 2}, {40, 1}})}},
    };
    for (const auto& [name, parts, expected] : shapes) {
        const Coverage shape = Coverage::OfPolygons(parts, false);
        const auto calls = ScanCalls(shape);
        if (expected.empty()) {
            ASSERT_EQ(calls.size(), 1u) << name;
            EXPECT_EQ(calls[0].function, META_POLYGON) << name;
        } else {
            EXPECT_EQ(calls, expected) << name;
        }

        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        const QorScan scan = BEGINSCAN(dc, false);
        for (const auto& [y, row] : shape.Rows())
            for (const Span span : row) SCANLINE(scan, span.left, span.right, y);
        ENDSCAN(scan, true);
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) wrong += (At(x, y) == kRed) != shape.Contains({x, y});
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST_F(Fills, TheAccumulatorHoldsEightStaircasesOfAtMost1024PointsAtOnce) {
    // Eight boxes on row 0 become eight staircases when row 1 comes; its box touches none of them, and none ended
    // above it, so it is drawn on its own (exclusive, and one more for the null pen) before the eight are.
    std::vector<Points> nine;
    std::vector<ScanCall> eightAndOne{{META_RECTANGLE, {{85, 1}, {91, 3}}}};
    for (int i = 0; i < 8; ++i) {
        nine.push_back(Box(10 * i, 0, 10 * i + 4, 0));
        eightAndOne.push_back(Polygon({{10 * i, 0}, {10 * i, 1}, {10 * i + 5, 1}, {10 * i + 5, 0}}));
    }
    nine.push_back(Box(85, 1, 89, 1));
    EXPECT_EQ(ScanCalls(Coverage::OfPolygons(nine, false)), eightAndOne);

    // Rows 0 to 511 run from 511 - y to 520: each adds two points to the left side, and the right side keeps two. The
    // 1024 points of 511 rows are kept; the 1026 of 512 are drawn at once.
    Points stairs;
    for (int y = 0; y < 512; ++y) stairs.insert(stairs.end(), {{511 - y, y}, {511 - y, y + 1}});
    stairs.insert(stairs.end(), {{521, 512}, {521, 0}});
    const Points wedge{{511, 0}, {0, 511}, {520, 511}, {520, 0}};
    EXPECT_EQ(ScanCalls(Coverage::OfPolygons({&wedge, 1}, false)), std::vector{Polygon(stairs)});

    // Two spans side by side on row 0 make two staircases, which row 1 joins: the second's left side comes back up
    // where the first's right side came down, and the point where they meet is not repeated, so the right side has
    // five points, (10, 0) (10, 1) (10, 0) (1020, 0) (1020, 2), and the left two. Rows 2 on run from y - 1, each adding
    // two points on the left: 7 + 2 x 509 = 1025 points with row 510, which are drawn at once; row 511 starts anew.
    RowSpans spans{{0, 0, 9}, {0, 10, 1019}, {1, 0, 1019}};
    Points odd{{0, 0}, {0, 2}};
    for (int y = 2; y <= 511; ++y) spans.push_back({y, y - 1, 1019});
    for (int y = 2; y <= 510; ++y) odd.insert(odd.end(), {{y - 1, y}, {y - 1, y + 1}});
    odd.insert(odd.end(), {{1020, 511}, {1020, 0}, {10, 0}, {10, 1}, {10, 0}});
    EXPECT_EQ(ScanCalls(spans),
              (std::vector{Polygon(odd), Polygon({{510, 511}, {510, 512}, {1020, 512}, {1020, 511}})}));
}

TEST_F(Fills, UnjoinedTheAccumulatorPaintsOpaqueBoxesAndDrawsTransparentOnesOneUnitLargerAlsoTransposed) {
    gLibrary.portingLayerVersion = 1;
    const Points block = Box(10, 0, 40, 99);
    const Coverage rows = Coverage::OfPolygons({&block, 1}, false), columns = rows.Transposed();
    for (const bool transpose : {false, true}) {
        const Coverage& given = transpose ? columns : rows;
        EXPECT_EQ(ScanCalls(given, transpose), (std::vector<ScanCall>{{META_PATBLT, {{10, 0}, {31, 100}}}}))
            << transpose;
        EXPECT_EQ(ScanCalls(given, transpose, TRANSPARENT),
                  (std::vector<ScanCall>{{META_RECTANGLE, {{10, 0}, {42, 101}}}}))
            << transpose;
    }
    gLibrary.portingLayerVersion = 0;
}

TEST_F(Fills, TheAccumulatorThinsItsPolygonOnlyForPlottersFilmRecordersAndContextsThatCheckTheDevice) {
    // Rows 0 to 2 run from 2, 1 and 0 to 9. Joined, the left side is a staircase:
    // (2, 0) (2, 1) (1, 1) (1, 2) (0, 2) (0, 3), and the right side comes back up from (10, 3) to (10, 0). Thinned
    // within half a unit from (2, 0), the corners (2, 1) and (1, 1) lie within the cone that (1, 2) ends, but (0, 2)
    // lies outside it; from (1, 2) on every point turns.
    const Points staircase{{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 3}, {10, 3}, {10, 0}},
        thinned{{2, 0}, {1, 2}, {0, 2}, {0, 3}, {10, 3}, {10, 0}};
    const struct {
        const char* name;
        test::DeviceProfile profile;
        unsigned imageMode;
        const Points& polygon;
    } devices[] = {
        {"a raster printer", {}, 0, staircase},
        {"a plotter", test::Plotter(), 0, thinned},
        {"a film recorder", test::FilmRecorder(), 0, thinned},
        {"a printer that is checked", {}, QOR_IMAGE_CHECK_DEVICE, thinned},
    };
    for (auto [name, profile, imageMode, polygon] : devices) {
        profile.records = true;
        const test::Sheet sheet(20, 20, profile);
        SETIMAGEMODE(sheet, GETIMAGEMODE(sheet) | imageMode);
        const QorScan scan = BEGINSCAN(sheet, false);
        for (int y = 0; y < 3; ++y) SCANLINE(scan, 2 - y, 9, y);
        ENDSCAN(scan, true);
        EXPECT_EQ(RecordedPolygons(sheet), std::vector<Points>{polygon}) << name;
    }
}

TEST_F(Fills, UnjoinedARowsNinthSpanIsPaintedAtOnceAndEndingWithoutDrawingDropsTheRest) {
    gLibrary.portingLayerVersion = 1;
    const QorScan scan = BEGINSCAN(dc, false);
    for (int i = 0; i < 9; ++i) SCANLINE(scan, 10 * i, 10 * i + 4, 5);
    EXPECT_EQ((std::vector{At(70, 5), At(80, 5), At(84, 5)}), (std::vector{kWhite, kRed, kRed}));
    EXPECT_FALSE(SCANBLT(scan, 0, 20, 5, 0));
    EXPECT_TRUE(ENDSCAN(scan, false));
    gLibrary.portingLayerVersion = 0;
    EXPECT_EQ(At(0, 5), kWhite);
}

TEST_F(Fills, ABlitOfSpansCoversItsWidthOnEachOfItsRowsDownward) {
    // Five across from x = 3 on the three rows from y = 4: the spans 3..7 of rows 4, 5 and 6.
    const QorScan scan = BEGINSCAN(dc, false);
    EXPECT_TRUE(SCANBLT(scan, 3, 4, 5, 3));
    EXPECT_TRUE(ENDSCAN(scan, true));
    const struct {
        int x, y;
        COLORREF color;
    } probes[] = {{3, 4, kRed},   {7, 4, kRed},   {3, 6, kRed},   {7, 6, kRed},   {5, 5, kRed},
                  {2, 5, kWhite}, {8, 5, kWhite}, {5, 3, kWhite}, {5, 7, kWhite}, {7, 2, kWhite}};
    for (const auto& probe : probes) EXPECT_EQ(At(probe.x, probe.y), probe.color) << probe.x << ", " << probe.y;
}

TEST_F(Fills, TheAccumulatorAsksTheAbortProcedureAtEvery257thSpan) {
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    const QorScan scan = BEGINSCAN(dc, false);
    int accepted = 0;
    while (accepted < 300 && SCANLINE(scan, 0, 9, accepted)) ++accepted;
    EXPECT_EQ(accepted, 256);
    EXPECT_TRUE(ENDSCAN(scan, false));
}

TEST_F(Fills, NestedClipPathsConfineFillsLinesAndBlitsAndComeOffAgain) {
    QorClipSave outer, inner;
    BEGINCLIPPATH(dc, &outer);
    RECTANGLE(dc, 20, 20, 120, 120);
    ASSERT_TRUE(ENDCLIPPATH(dc, &outer));
    BEGINCLIPPATH(dc, &inner);
    ELLIPSE(dc, 60, 60, 180, 180);
    ASSERT_TRUE(ENDCLIPPATH(dc, &inner));
    RECTANGLE(dc, 0, 0, 199, 199);
    EXPECT_EQ((std::vector{At(120, 120), At(121, 120), At(65, 65)}), (std::vector{kRed, kWhite, kWhite}));
    {
        const ScopedSelect pen(dc, CreatePen(PS_SOLID, 0, kBlue));
        const QorPoint across[] = {{0, 110}, {199, 110}};
        POLYLINE(dc, across, 2);
        CLIPPED_BITBLT(dc, 0, 70, 199, 10, {}, 0, 0, BLACKNESS);
        // The ellipse meets row 110 near 61 and row 75 near 80.
        EXPECT_EQ((std::vector{At(59, 110), At(63, 110), At(120, 110), At(121, 110)}),
                  (std::vector{kWhite, kBlue, kBlue, kWhite}));
        EXPECT_EQ((std::vector{At(78, 75), At(83, 75), At(120, 75), At(121, 75)}),
                  (std::vector{kWhite, kBlack, kBlack, kWhite}));
        // The blit covers rows 70 to 79 alone; the ellipse is wider than x = 100 to 120 on each of them.
        EXPECT_EQ((std::vector{At(100, 69), At(100, 70), At(100, 79), At(100, 80)}),
                  (std::vector{kRed, kBlack, kBlack, kRed}));
    }

    DELETECLIPPATH(dc, &inner);
    QorRect bounds;
    EXPECT_TRUE(GETCLIPPATHBOUNDS(dc, &bounds));
    EXPECT_EQ(Widen(bounds), (RECT{20, 20, 120, 120}));
    CLIPPED_BITBLT(dc, 0, 0, 40, 40, {}, 0, 0, BLACKNESS);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    const QorPoint line[] = {{0, 50}, {199, 50}};
    POLYLINE(dc, line, 2);
    EXPECT_EQ((std::vector{At(20, 20), At(19, 20), At(120, 50), At(121, 50)}),
              (std::vector{kBlack, kWhite, kBlack, kWhite}));

    DELETECLIPPATH(dc, &outer);
    EXPECT_EQ(GETCLIPINSTANCE(dc), 0u);
    EXPECT_FALSE(GETCLIPPATHBOUNDS(dc, &bounds));
}

TEST_F(Fills, AClipPathKeepsEachSideOfAWideRectangleAndItsBounds) {
    QorRect bounds;
    EXPECT_FALSE(GETCLIPPATHBOUNDS(dc, &bounds));
    EXPECT_EQ(Widen(bounds), (RECT{-32767, -32767, 32767, 32767}));
    QorClipSave save;
    BEGINCLIPPATH(dc, &save);
    RECTANGLE(dc, 30, 50, 160, 90);
    ASSERT_TRUE(ENDCLIPPATH(dc, &save));
    EXPECT_TRUE(GETCLIPPATHBOUNDS(dc, &bounds));
    EXPECT_EQ(Widen(bounds), (RECT{30, 50, 160, 90}));
    RECTANGLE(dc, 0, 0, 199, 199);
    EXPECT_EQ((std::vector{At(30, 50), At(29, 50), At(30, 49), At(160, 90), At(161, 90), At(160, 91)}),
              (std::vector{kRed, kWhite, kWhite, kRed, kWhite, kWhite}));
    EXPECT_FALSE(DELETECLIPPATH(dc, nullptr)) << "a missing save record is refused";
    EXPECT_TRUE(DELETECLIPPATH(dc, &save));
}

TEST_F(Fills, AClippedBlitTakesLogicalUnitsAsAPlainOneDoes) {
    const MemoryDC source(dc, 100, 100);
    SetPixel(source, 30, 30, kBlue);
    // A green square of four pixels further down than across, so that across and down cannot be exchanged unseen.
    for (const POINT pixel : {POINT{35, 45}, {36, 45}, {35, 46}, {36, 46}}) SetPixel(source, pixel.x, pixel.y, kGreen);
    const QorMapping pixels{MM_TEXT, {0, 0}, {1, 1}, {0, 0}, {1, 1}};
    const struct {
        QorMapping mapping;
        QorRect clip;
        POINT blue;  ///< Where the source's one blue pixel lands, in pixels.
        POINT green; ///< A pixel that the green square covers: (15, 25) logical, about (31, 51) when doubled.
        std::vector<POINT> black, white;
    } cases[] = {
        {{MM_TEXT, {0, 0}, {1, 1}, {50, 50}, {1, 1}},
         {0, 0, 50, 50},
         {60, 60},
         {65, 75},
         {{50, 50}, {100, 100}},
         {{49, 60}, {101, 100}}},
        {{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2, 2}},
         {10, 10, 40, 40},
         {21, 21},
         {31, 51},
         {{22, 20}, {80, 80}},
         {{19, 20}, {81, 80}}},
        // A clip wider than high, further in from the left than from the top: (10, 20) to (90, 80) in pixels, from the
        // source's (25, 30) on, 41 of its columns and 31 of its rows.
        {{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2, 2}},
         {5, 10, 45, 40},
         {21, 21},
         {31, 51},
         {{10, 22}, {22, 20}, {90, 80}},
         {{9, 22}, {22, 19}, {91, 80}, {90, 81}}},
    };
    for (const auto& [mapping, box, blue, green, black, white] : cases) {
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        SETMAPPING(dc, &mapping);
        QorClipSave save;
        BEGINCLIPPATH(dc, &save);
        RECTANGLE(dc, box.left, box.top, box.right, box.bottom);
        ENDCLIPPATH(dc, &save);
        EXPECT_TRUE(CLIPPED_BITBLT(dc, -20, -20, 100, 100, source, 0, 0, SRCCOPY));
        DELETECLIPPATH(dc, &save);
        SETMAPPING(dc, &pixels);
        EXPECT_EQ(At(blue.x, blue.y), kBlue) << mapping.mode;
        EXPECT_EQ(At(green.x, green.y), kGreen) << mapping.mode;
        EXPECT_NE(At(green.y, green.x), kGreen) << mapping.mode;
        for (const POINT point : black) EXPECT_EQ(At(point.x, point.y), kBlack) << mapping.mode;
        for (const POINT point : white) EXPECT_EQ(At(point.x, point.y), kWhite) << mapping.mode;
    }
}

TEST_F(Fills, AClippedBlitCopiesEachPieceFromItsOwnPlaceInTheSource) {
    // Each source pixel has its own colour, (x, y, 128). The blits are wider than high and start further down than
    // across, from a source point further down than across too, so that no two of these can be exchanged unseen.
    const MemoryDC source(dc, 100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) SetPixel(source, x, y, RGB(x, y, 128));
    const auto sourceAt = [&](POINT pixel) {
        const COLORREF color = At(pixel.x, pixel.y);
        return POINT{GetRValue(color), GetGValue(color)};
    };
    const QorMapping pixels{MM_TEXT, {0, 0}, {1, 1}, {0, 0}, {1, 1}};

    // Without a clip the blit is a plain one: (5, 15) to (64, 44) from (3, 7) on.
    EXPECT_TRUE(CLIPPED_BITBLT(dc, 5, 15, 60, 30, source, 3, 7, SRCCOPY));
    EXPECT_EQ(sourceAt({5, 15}), (POINT{3, 7}));
    EXPECT_EQ(sourceAt({64, 44}), (POINT{62, 36}));
    EXPECT_EQ((std::vector{At(4, 15), At(5, 14), At(65, 44), At(64, 45)}),
              (std::vector{kWhite, kWhite, kWhite, kWhite}));

    // Through the clip (20, 25) to (50, 35) the piece starts 15 across and 10 down into the blit: at (18, 17) in the
    // source, and it ends at (48, 27).
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    QorClipSave save;
    BEGINCLIPPATH(dc, &save);
    RECTANGLE(dc, 20, 25, 50, 35);
    ASSERT_TRUE(ENDCLIPPATH(dc, &save));
    EXPECT_TRUE(CLIPPED_BITBLT(dc, 5, 15, 60, 30, source, 3, 7, SRCCOPY));
    DELETECLIPPATH(dc, &save);
    EXPECT_EQ(sourceAt({20, 25}), (POINT{18, 17}));
    EXPECT_EQ(sourceAt({50, 35}), (POINT{48, 27}));
    EXPECT_EQ((std::vector{At(19, 25), At(20, 24), At(51, 35), At(50, 36)}),
              (std::vector{kWhite, kWhite, kWhite, kWhite}));

    // Magnified 2 across and 3 down, the blit of 40 by 20 from (0, 0) covers (0, 0) to (79, 59), and the clip (10, 10)
    // to (30, 15) is (20, 30) to (60, 45) in pixels: its piece starts at the source's (20 / 2, 30 / 3) and ends near
    // (60 / 2, 45 / 3), give or take the rounding of the piece's size in the source.
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    const QorMapping magnified{MM_ANISOTROPIC, {0, 0}, {1, 1}, {0, 0}, {2, 3}};
    SETMAPPING(dc, &magnified);
    BEGINCLIPPATH(dc, &save);
    RECTANGLE(dc, 10, 10, 30, 15);
    ASSERT_TRUE(ENDCLIPPATH(dc, &save));
    EXPECT_TRUE(CLIPPED_BITBLT(dc, 0, 0, 40, 20, source, 0, 0, SRCCOPY));
    DELETECLIPPATH(dc, &save);
    SETMAPPING(dc, &pixels);
    EXPECT_EQ(sourceAt({20, 30}), (POINT{10, 10}));
    const POINT end = sourceAt({60, 45});
    EXPECT_LE(std::abs(end.x - 30), 1) << end.x;
    EXPECT_LE(std::abs(end.y - 15), 1) << end.y;
    EXPECT_EQ((std::vector{At(19, 30), At(20, 29), At(61, 45), At(60, 46)}),
              (std::vector{kWhite, kWhite, kWhite, kWhite}));
}

TEST(SoftwareClips, HoldSixteenPiecesOfABlitAndPassOnTheLastWhenASeventeenthComes) {
    // One row through seventeen teeth of a comb: when the seventeenth piece comes, the sixteenth is copied, and the
    // rest follow from the left at the end.
    const test::Sheet printer(200, 20, {.records = true});
    const MemoryDC source(printer, 200, 20);
    ENABLECLIPPING(printer);
    ClipInstance& clip = *ClipInstanceOf(*LookupDCRecord(printer));
    std::vector<Points> teeth;
    for (int i = 0; i < 17; ++i) teeth.push_back(Box(10 * i, 0, 10 * i + 4, 19));
    clip.SelectRegion(clip.AddRegionPolygons(teeth, false));
    ASSERT_TRUE(CLIPPED_BITBLT(printer, 0, 5, 180, 1, source, 0, 0, SRCCOPY));
    std::vector<int> copied;
    const Bytes recorded = RecordedMetaFile(printer);
    const auto parsed = ParseMetaFile(recorded);
    ASSERT_TRUE(parsed);
    for (const METARECORD& record : parsed->records)
        if (record.rdFunction == META_STRETCHDIB) copied.push_back(record.Signed(10));
    std::vector<int> expected{150};
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}) expected.push_back(10 * i);
    EXPECT_EQ(copied, expected);
}

TEST_F(Fills, KeptFiguresHideLaterOnesAndUnclippedOnesAreReported) {
    ENABLECLIPPING(dc);
    DCRecord& record = *LookupDCRecord(dc);
    ClipInstance& clip = *ClipInstanceOf(record);
    clip.SetClipEngineFlags({ClipFlag::Raster, ClipFlag::KeepFilled});
    EXPECT_TRUE(CHECKREVERSECLIPPING(dc));
    RECTANGLE(dc, 10, 10, 50, 50);
    const ScopedSelect blue(dc, CreateSolidBrush(kBlue));
    RECTANGLE(dc, 30, 30, 90, 90);
    EXPECT_EQ((std::vector{At(50, 50), At(51, 50)}), (std::vector{kRed, kBlue}));

    clip.SetClipEngineFlags({ClipFlag::Raster, ClipFlag::ReportUnclipped});
    ClippedRectangle(record, {100, 100, 110, 110});
    EXPECT_TRUE(clip.TakeUnclippedFlag());
    EXPECT_EQ(At(105, 105), kWhite);
    // Asked both to report and to draw, it reports.
    clip.SetClipEngineFlags({ClipFlag::Raster, ClipFlag::ReportUnclipped, ClipFlag::DrawUnclipped});
    ClippedRectangle(record, {100, 100, 110, 110});
    EXPECT_TRUE(clip.TakeUnclippedFlag());
    EXPECT_EQ(At(105, 105), kWhite);

    clip.SetClipEngineFlags({ClipFlag::Raster, ClipFlag::DrawUnclipped});
    ClippedRectangle(record, {100, 100, 110, 110});
    EXPECT_FALSE(clip.TakeUnclippedFlag());
    EXPECT_EQ((std::vector{At(110, 110), At(111, 110)}), (std::vector{kBlue, kWhite}));
    // With a pen, Rectangle draws the far edges itself.
    const ScopedUse black(dc, GetStockObject(BLACK_PEN));
    ClippedRectangle(record, {120, 120, 130, 130});
    EXPECT_EQ((std::vector{At(130, 130), At(131, 130), At(129, 129)}), (std::vector{kBlack, kWhite, kBlue}));
}

TEST_F(Fills, AClippedPolylineOfOnePointOrWithoutAPenNeitherDrawsNorHides) {
    // Kept figures hide what comes after them; a rectangle over the line's middle shows whether it was kept.
    const struct {
        const char* name;
        Points points;
        StockPen pen;
        COLORREF drawn, covered;
    } cases[] = {
        {"a line", {{20, 100}, {180, 100}}, BLACK_PEN, kBlack, kBlack},
        {"one point", {{100, 100}}, BLACK_PEN, kWhite, kRed},
        {"no pen", {{20, 100}, {180, 100}}, NULL_PEN, kWhite, kRed},
    };
    for (const auto& [name, points, pen, drawn, covered] : cases) {
        SCOPED_TRACE(name);
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        ENABLECLIPPING(dc);
        DCRecord& record = *LookupDCRecord(dc);
        ClipInstanceOf(record)->SetClipEngineFlags({ClipFlag::Raster, ClipFlag::KeepNothing, ClipFlag::KeepFilled});
        {
            const ScopedUse selected(dc, GetStockObject(pen));
            EXPECT_TRUE(ClippedPolyline(record, points));
        }
        EXPECT_EQ(At(100, 100), drawn);
        EXPECT_TRUE(ClippedRectangle(record, {90, 90, 110, 110}));
        EXPECT_EQ((std::pair(At(100, 100), At(100, 95))), (std::pair(covered, kRed)));
        DISABLECLIPPING(dc);
    }

    // Nor is one point a figure to report as needing no clip; and a context that only claims a clip draws nothing.
    ENABLECLIPPING(dc);
    DCRecord& record = *LookupDCRecord(dc);
    ClipInstance& clip = *ClipInstanceOf(record);
    clip.SetClipEngineFlags({ClipFlag::Raster, ClipFlag::ReportUnclipped});
    const ScopedUse black(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(ClippedPolyline(record, Points{{100, 100}}));
    EXPECT_FALSE(clip.TakeUnclippedFlag());
    DISABLECLIPPING(dc);
    PatBlt(dc, 0, 0, 200, 200, WHITENESS);
    SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_SOFTWARE_CLIP);
    const QorPoint line[] = {{20, 100}, {180, 100}};
    EXPECT_FALSE(POLYLINE(dc, line, 2));
    EXPECT_EQ(At(100, 100), kWhite);
}

TEST_F(Fills, AClippedPolylineLeavesOutItsLastPixelUnlessItEndsWhereItBegan) {
    // Lines that end off the diagonal, where a pixel's column and row differ. A polygon of two points is drawn as a
    // line; one of more is closed.
    const struct {
        const char* name;
        Points points;
        POINT last, along;
        COLORREF atLast;
        bool polygon = false;
    } cases[] = {
        {"across", {{20, 100}, {150, 100}}, {150, 100}, {149, 100}, kWhite},
        {"down", {{60, 20}, {60, 150}}, {60, 150}, {60, 149}, kWhite},
        {"closed", {{30, 40}, {130, 40}, {130, 90}, {30, 40}}, {30, 40}, {130, 65}, kBlack},
        {"a polygon of two points", {{20, 100}, {150, 100}}, {150, 100}, {149, 100}, kWhite, true},
        {"a triangle", {{30, 40}, {130, 40}, {130, 90}}, {30, 40}, {130, 65}, kBlack, true},
    };
    for (const auto& [name, points, last, along, atLast, polygon] : cases) {
        SCOPED_TRACE(name);
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        ENABLECLIPPING(dc);
        DCRecord& record = *LookupDCRecord(dc);
        ClipInstanceOf(record)->SetClipEngineFlags({ClipFlag::Raster, ClipFlag::KeepNothing});
        {
            const ScopedUse black(dc, GetStockObject(BLACK_PEN));
            EXPECT_TRUE(polygon ? ClippedPolygon(record, points) : ClippedPolyline(record, points));
        }
        EXPECT_EQ(std::pair(At(last.x, last.y), At(along.x, along.y)), std::pair(atLast, kBlack));
        DISABLECLIPPING(dc);
    }
}

TEST(SoftwareClips, StartWithTheFlagsOfTheirDevice) {
    // A display paints over what it drew and keeps nothing (0x01 | 0x02 | 0x10); other raster devices keep what they
    // fill and cut lines as lines (0x01 | 0x20 | 0x40), and so does a plotter, without pixels (0x20 | 0x40). A context
    // that checks its device cuts lines as lines on any device. Only where nothing is painted over do drawn figures
    // hide later ones. A clip path's own clip paints over, in pixels, and keeps how lines are cut.
    const struct {
        const char* name;
        std::optional<test::DeviceProfile> profile;
        unsigned imageMode;
        BYTE flags;
        bool reverse;
    } cases[] = {
        {"a display", std::nullopt, 0, 0x13, false},
        {"a display that is checked", std::nullopt, QOR_IMAGE_CHECK_DEVICE, 0x53, false},
        {"a raster printer", test::DeviceProfile{}, 0, 0x61, true},
        {"a film recorder", test::FilmRecorder(), 0, 0x61, true},
        {"a plotter", test::Plotter(), 0, 0x60, true},
    };
    for (const auto& [name, profile, imageMode, flags, reverse] : cases) {
        SCOPED_TRACE(name);
        const auto sheet =
            profile ? std::make_unique<test::Sheet>(40, 40, *profile) : std::make_unique<test::Sheet>(40, 40);
        SETIMAGEMODE(*sheet, GETIMAGEMODE(*sheet) | imageMode);
        ASSERT_NE(ENABLECLIPPING(*sheet), 0u);
        EXPECT_EQ(ClipInstanceOf(*LookupDCRecord(*sheet))->GetClipEngineFlags().ToBits(), flags);
        EXPECT_EQ(CHECKREVERSECLIPPING(*sheet), reverse);
        DISABLECLIPPING(*sheet);

        QorClipSave save;
        BEGINCLIPPATH(*sheet, &save);
        RECTANGLE(*sheet, 5, 5, 30, 30);
        ASSERT_TRUE(ENDCLIPPATH(*sheet, &save));
        EXPECT_EQ(ClipInstanceOf(*LookupDCRecord(*sheet))->GetClipEngineFlags().ToBits(), 0x03 | (flags & 0x40));
        EXPECT_FALSE(CHECKREVERSECLIPPING(*sheet));
        EXPECT_TRUE(DELETECLIPPATH(*sheet, &save));
    }
}

TEST(SoftwareClips, AreAskedAboutOnlyWhileTheContextBothClaimsAndHasOne) {
    const test::Sheet printer(40, 40, {});
    const unsigned plain = GETIMAGEMODE(printer);
    QorRect bounds;
    ENABLECLIPPING(printer);
    EXPECT_TRUE(CHECKREVERSECLIPPING(printer));
    EXPECT_TRUE(GETCLIPPATHBOUNDS(printer, &bounds));
    SETIMAGEMODE(printer, plain & ~QOR_IMAGE_SOFTWARE_CLIP);
    EXPECT_FALSE(CHECKREVERSECLIPPING(printer)) << "an instance alone";
    EXPECT_FALSE(GETCLIPPATHBOUNDS(printer, &bounds)) << "an instance alone";
    DISABLECLIPPING(printer);
    SETIMAGEMODE(printer, plain | QOR_IMAGE_SOFTWARE_CLIP);
    EXPECT_FALSE(CHECKREVERSECLIPPING(printer)) << "the claim alone";
    EXPECT_FALSE(GETCLIPPATHBOUNDS(printer, &bounds)) << "the claim alone";
    EXPECT_EQ(Widen(bounds), kUnclippedBounds);
}

TEST(SoftwareClips, CombineSelectAndBoundOnlyRegionsOfTheirOwn) {
    const test::Sheet sheet(20, 20);
    ENABLECLIPPING(sheet);
    ClipInstance& clip = *ClipInstanceOf(*LookupDCRecord(sheet));
    const int a = clip.AddRegionPolygons(std::vector<Points>{Box(0, 0, 5, 2)}, false);
    const int b = clip.AddRegionPolygons(std::vector<Points>{Box(3, 1, 8, 4)}, false);
    // A copy is of the first region alone, whatever the second.
    const int copy = clip.CombineRegions(a, ClipInstance::kNoRegion, SetOperation::Copy);
    ASSERT_EQ(copy, 2);
    EXPECT_EQ(clip.SelectRegion(copy), ClipInstance::kNoRegion);
    EXPECT_EQ((std::vector{clip.IsVisible({1, 0}), clip.IsVisible({7, 3})}), (std::vector{true, false}));
    EXPECT_EQ(clip.PathBounds(copy), (RECT{0, 0, 5, 2}));
    EXPECT_EQ(clip.PathBounds(b), (RECT{3, 1, 8, 4}));
    // Three regions are numbered 0 to 2; any other number is none, and selecting it clips by no region.
    for (const int missing : {-1, 3, 99}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(clip.CombineRegions(a, missing, SetOperation::And), ClipInstance::kNoRegion);
        EXPECT_EQ(clip.CombineRegions(missing, a, SetOperation::Or), ClipInstance::kNoRegion);
        EXPECT_EQ(clip.PathBounds(missing), kUnclippedBounds);
        clip.SelectRegion(copy);
        EXPECT_EQ(clip.SelectRegion(missing), copy);
        EXPECT_TRUE(clip.IsVisible({7, 3}));
        EXPECT_EQ(clip.SelectRegion(copy), ClipInstance::kNoRegion);
    }
}

TEST(SoftwareClips, HoldAtMost10900Regions) {
    const test::Sheet sheet(20, 20);
    ENABLECLIPPING(sheet);
    ClipInstance& clip = *ClipInstanceOf(*LookupDCRecord(sheet));
    const std::vector<Points> dot{Box(1, 1, 1, 1)};
    for (int region = 0; region < 10'899; ++region) ASSERT_EQ(clip.AddRegionPolygons(dot, false), region);
    EXPECT_EQ(clip.CombineRegions(0, 1, SetOperation::Or), 10'899);
    EXPECT_EQ(clip.AddRegionPolygons(dot, false), ClipInstance::kNoRegion);
    EXPECT_EQ(clip.CombineRegions(0, 1, SetOperation::Or), ClipInstance::kNoRegion);
}

TEST_F(Fills, AClipPathIsRefusedWithoutItsRecordAndOutlivesItsInstance) {
    const OwnedDC unregistered{CreateCompatibleDC()};
    QorClipSave save{};
    EXPECT_EQ(BEGINCLIPPATH(dc, nullptr), 0);
    EXPECT_EQ(BEGINCLIPPATH(unregistered, &save), 0);
    EXPECT_FALSE(ENDCLIPPATH(unregistered, &save));
    EXPECT_EQ(PATHOPEN(dc), 0);

    BEGINCLIPPATH(dc, &save);
    RECTANGLE(dc, 20, 20, 120, 120);
    EXPECT_FALSE(ENDCLIPPATH(dc, nullptr));
    ASSERT_TRUE(ENDCLIPPATH(dc, &save));
    EXPECT_NE(GETCLIPINSTANCE(dc), 0u);
    // A blit of no width is nothing to copy.
    EXPECT_TRUE(CLIPPED_BITBLT(dc, 50, 50, 0, 10, {}, 0, 0, BLACKNESS));
    EXPECT_EQ(At(50, 55), kWhite);
    EXPECT_EQ(At(49, 55), kWhite);
    // The clip may be switched off before its path is deleted.
    DISABLECLIPPING(dc);
    EXPECT_TRUE(DELETECLIPPATH(dc, &save));
    EXPECT_EQ(GETCLIPINSTANCE(dc), 0u);

    // A clip path whose path was ended already fails, as ending that path again does.
    BEGINCLIPPATH(dc, &save);
    RECTANGLE(dc, 20, 20, 120, 120);
    ENDPATH(dc);
    EXPECT_FALSE(ENDCLIPPATH(dc, &save));
    DELETECLIPPATH(dc, &save);
}

TEST_F(Fills, WhatADrawnFigureLeavesToHideLaterOnesFollowsTheBandMode) {
    // Band mode 16 keeps nothing, and so does 0 where figures may be painted over; 32, and 0 where they may not, keep
    // filled figures and blits; 48 keeps whatever was drawn, an unfilled outline as its lines alone. A blue box drawn
    // over each figure afterwards shows what was kept.
    using enum ClipFlag;
    const Flags<ClipFlag> modes[] = {{Raster, PaintsOver, KeepNothing},
                                     {Raster, PaintsOver},
                                     {Raster},
                                     {Raster, KeepFilled},
                                     {Raster, KeepNothing, KeepFilled}};
    const auto fill = [](HDC dc) { return RECTANGLE(dc, 10, 10, 50, 50); };
    const auto outline = [](HDC dc) {
        const ScopedUse pen(dc, GetStockObject(BLACK_PEN));
        const ScopedUse brush(dc, GetStockObject(NULL_BRUSH));
        return RECTANGLE(dc, 10, 10, 50, 50);
    };
    const auto line = [](HDC dc) {
        const ScopedUse pen(dc, GetStockObject(BLACK_PEN));
        const QorPoint points[] = {{10, 30}, {50, 30}};
        return POLYLINE(dc, points, 2);
    };
    const auto blit = [](HDC dc) { return CLIPPED_BITBLT(dc, 10, 10, 40, 40, {}, 0, 0, BLACKNESS); };
    const struct {
        const char* name;
        std::function<QorBool(HDC)> draw;
        POINT probe;
        COLORREF drawn;
        std::vector<bool> kept; ///< In each mode.
        POINT neverKept;        ///< Beside the figure, or inside an outline.
    } figures[] = {
        {"a filled box", fill, {30, 30}, kRed, {false, false, true, true, true}, {55, 55}},
        {"an outline", outline, {10, 30}, kBlack, {false, false, false, false, true}, {30, 35}},
        {"a line", line, {30, 30}, kBlack, {false, false, false, false, true}, {30, 35}},
        {"a blit", blit, {30, 30}, kBlack, {false, false, true, true, true}, {55, 55}},
    };
    const ScopedSelect blue(dc, CreateSolidBrush(kBlue));
    for (const auto& [name, draw, probe, drawn, kept, neverKept] : figures)
        for (std::size_t mode = 0; mode < std::size(modes); ++mode) {
            SCOPED_TRACE(testing::Message() << name << ", flags " << int(modes[mode].ToBits()));
            PatBlt(dc, 0, 0, 200, 200, WHITENESS);
            ENABLECLIPPING(dc);
            ClipInstanceOf(*LookupDCRecord(dc))->SetClipEngineFlags(modes[mode]);
            {
                const ScopedSelect red(dc, CreateSolidBrush(kRed));
                ASSERT_TRUE(draw(dc));
            }
            ASSERT_EQ(At(probe.x, probe.y), drawn);
            ASSERT_TRUE(RECTANGLE(dc, 0, 0, 60, 60));
            EXPECT_EQ(At(probe.x, probe.y), kept[mode] ? drawn : kBlue);
            EXPECT_EQ(At(neverKept.x, neverKept.y), kBlue);
            DISABLECLIPPING(dc);
        }
}

TEST(SoftwareClips, CutALineAsPixelsOnlyOnARasterDeviceWithASolidPenUnlessLinesAreCutAsLines) {
    // A line 30 across and 10 down: cut as pixels it is drawn as the run of each of its 11 rows, cut as a line in one
    // piece.
    using enum ClipFlag;
    const struct {
        Flags<ClipFlag> flags;
        int style;
        std::size_t pieces;
    } cases[] = {
        {{Raster}, PS_SOLID, 11},
        {{Raster, Vectors}, PS_SOLID, 1},
        {{Raster}, PS_DASH, 1},
        {{}, PS_SOLID, 1},
    };
    for (const auto& [flags, style, pieces] : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(flags.ToBits()) << ", pen style " << style);
        const test::Sheet printer(60, 60, {.records = true});
        ENABLECLIPPING(printer);
        ClipInstanceOf(*LookupDCRecord(printer))->SetClipEngineFlags(flags);
        const ScopedSelect pen(printer, CreatePen(style, 0, kBlack));
        ASSERT_TRUE(ClippedPolyline(*LookupDCRecord(printer), Points{{10, 10}, {40, 20}}));
        EXPECT_EQ(RecordedPolygons(printer, META_POLYLINE).size(), pieces);
    }
}

TEST(SoftwareClips, OnAPlotterAFillRunsBackAndForthThroughEveryPieceOfEachRow) {
    // The clip is two boxes side by side, so that each row of the fill has two pieces: even rows run through them from
    // the left, odd ones from the right.
    test::DeviceProfile profile = test::Plotter();
    profile.records = true;
    const test::Sheet plotter(100, 100, profile);
    ENABLECLIPPING(plotter);
    ClipInstance& clip = *ClipInstanceOf(*LookupDCRecord(plotter));
    clip.SelectRegion(clip.AddRegionPolygons(std::vector<Points>{Box(20, 10, 40, 40), Box(60, 10, 80, 40)}, false));
    const ScopedSelect brush(plotter, CreateSolidBrush(kBlue));
    const ScopedUse pen(plotter, GetStockObject(NULL_PEN));
    ASSERT_TRUE(RECTANGLE(plotter, 10, 22, 90, 25));
    const std::vector<Points> lines = RecordedPolygons(plotter, META_POLYLINE);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 6), (std::vector<Points>{{{20, 22}, {40, 22}},
                                                                                  {{60, 22}, {80, 22}},
                                                                                  {{80, 23}, {60, 23}},
                                                                                  {{40, 23}, {20, 23}},
                                                                                  {{20, 24}, {40, 24}},
                                                                                  {{60, 24}, {80, 24}}}));
}

TEST(SoftwareClips, DrawAHatchAsLinesOnlyOnAPlotterOrOnARasterDeviceThatKeepsEverythingAndShowsThroughIt) {
    // 5 pixels to the millimetre down: drawn as lines, a horizontal hatch runs every 10 rows from the box's top.
    // Otherwise the box is filled with its brush as it is, as it would be without a clip.
    using enum ClipFlag;
    const Flags<ClipFlag> keepsEverything{Raster, KeepNothing, KeepFilled};
    test::DeviceProfile profile;
    profile.caps.insert({VERTSIZE, 40});
    const auto rowsAt50 = [](const test::Sheet& sheet) {
        const std::vector<COLORREF> pixels = sheet.Pixels();
        std::vector<int> rows;
        for (int y = 21; y < 120; ++y)
            if (pixels[200 * y + 50] == kBlue) rows.push_back(y);
        return rows;
    };
    const auto paint = [](const test::Sheet& sheet, bool hatch, int background) {
        const ScopedSelect brush(sheet, hatch ? CreateHatchBrush(HS_HORIZONTAL, kBlue) : CreateSolidBrush(kBlue));
        const ScopedUse pen(sheet, GetStockObject(NULL_PEN));
        SetBkMode(sheet, background);
        return RECTANGLE(sheet, 20, 20, 120, 120);
    };
    std::vector<int> lines;
    for (int y = 30; y < 120; y += 10) lines.push_back(y);
    const struct {
        const char* name;
        bool hatched;
        Flags<ClipFlag> flags;
        int bkMode;
        bool asLines;
    } cases[] = {
        {"a hatch that shows through, keeping everything", true, keepsEverything, TRANSPARENT, true},
        {"an opaque hatch, keeping everything", true, keepsEverything, OPAQUE, false},
        {"a hatch that shows through, keeping fills", true, {Raster, KeepFilled}, TRANSPARENT, false},
        {"an opaque hatch on a plotter", true, {KeepFilled, Vectors}, OPAQUE, true},
        {"a solid fill on a plotter", false, {KeepFilled, Vectors}, OPAQUE, false},
        {"a solid fill that shows through", false, {Raster, KeepFilled}, TRANSPARENT, false},
    };
    for (const auto& [name, hatched, flags, bkMode, asLines] : cases) {
        SCOPED_TRACE(name);
        const test::Sheet plain(200, 200, profile), clipped(200, 200, profile);
        ASSERT_TRUE(paint(plain, hatched, bkMode));
        ENABLECLIPPING(clipped);
        ClipInstanceOf(*LookupDCRecord(clipped))->SetClipEngineFlags(flags);
        ASSERT_TRUE(paint(clipped, hatched, bkMode));
        EXPECT_EQ(rowsAt50(clipped), asLines ? lines : rowsAt50(plain));
        EXPECT_NE(rowsAt50(clipped), std::vector<int>{});
    }
}

TEST_F(Fills, OnAPlotterAHatchIsDrawnAsLinesTwoMillimetresApartAndCutAtTheClip) {
    // 4 pixels to the millimetre: lines 8 apart. What is left over is shared by both sides, the smaller half first:
    // 100 % 8 = 4 gives 2 before the first line, 103 % 8 = 7 gives 3. With half a pixel to the millimetre the lines
    // lie 1 apart, on every row.
    test::DeviceProfile coarse = test::Plotter();
    coarse.caps.insert({VERTSIZE, 400});
    const struct {
        const test::DeviceProfile& profile;
        int bottom, first, step;
    } cases[] = {{test::Plotter(), 120, 22, 8}, {test::Plotter(), 123, 23, 8}, {coarse, 50, 20, 1}};
    for (const auto& [profile, bottom, first, step] : cases) {
        SCOPED_TRACE(testing::Message() << "down to " << bottom << ", " << step << " apart");
        const test::Sheet plotter(200, 200, profile);
        ENABLECLIPPING(plotter);
        ClipInstance& clip = *ClipInstanceOf(*LookupDCRecord(plotter));
        clip.SelectRegion(clip.AddRegionPolygons(std::vector<Points>{Box(40, 0, 199, 199)}, false));
        const ScopedSelect hatch(plotter, CreateHatchBrush(HS_HORIZONTAL, kBlue));
        SetBkMode(plotter, TRANSPARENT);
        ASSERT_TRUE(RECTANGLE(plotter, 20, 20, 120, bottom));
        std::set<int> inked, expected{20, bottom};
        for (int y = first; y < bottom; y += step) expected.insert(y);
        const std::vector<COLORREF> pixels = plotter.Pixels();
        for (int y = 0; y < 200; ++y)
            if (pixels[200 * y + 60] != kWhite) inked.insert(y);
        EXPECT_EQ(inked, expected);
        EXPECT_EQ(plotter.At(60, first + step), kBlue);
        EXPECT_EQ(plotter.InkBounds(), (RECT{40, 20, 120, bottom}));
    }
}

TEST_F(Fills, OnAPlotterEachHatchRunsItsOwnWayAtTwoMillimetresOfItsOwnAxis) {
    // 4 pixels to the millimetre across and 8 down: horizontal lines lie 16 apart, vertical ones 8, and diagonal ones
    // int(4 x 2 x 1.414) = 11 along x. The box spans 100 by 40: what is left over is shared by both sides, so rows
    // lie at 20 + 8 / 2 = 24 and on, columns at 20 + 4 / 2 = 22 and on, and diagonals start from
    // 20 - 40 + 8 / 2 = -16 at the top (backslashes) or at the bottom (slashes).
    test::DeviceProfile profile = test::Plotter();
    profile.caps.insert({{HORZSIZE, 50}, {VERTSIZE, 25}});
    const test::Sheet plotter(200, 200, profile);
    const std::vector<int> outline{20, 120}, columnOutline{20, 60},
        vertical{22, 30, 38, 46, 54, 62, 70, 78, 86, 94, 102, 110, 118};
    const std::vector<int> backslashes{27, 38, 49, 60, 71, 82, 93, 104, 115},
        slashes{25, 36, 47, 58, 69, 80, 91, 102, 113};
    const auto joined = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::ranges::sort(a);
        return a;
    };
    const struct {
        int hatch;
        std::vector<int> acrossRow30, downColumn60;
    } hatches[] = {
        {HS_HORIZONTAL, outline, {20, 24, 40, 56, 60}},
        {HS_VERTICAL, joined(outline, vertical), columnOutline},
        {HS_FDIAGONAL, joined(outline, backslashes), {20, 30, 41, 52, 60}},
        {HS_BDIAGONAL, joined(outline, slashes), {20, 28, 39, 50, 60}},
        {HS_CROSS, joined(outline, vertical), {20, 24, 40, 56, 60}},
        {HS_DIAGCROSS, joined(joined(outline, backslashes), slashes), {20, 28, 30, 39, 41, 50, 52, 60}},
    };
    ENABLECLIPPING(plotter);
    SetBkMode(plotter, TRANSPARENT);
    for (const auto& [hatch, acrossRow30, downColumn60] : hatches) {
        plotter.Clear();
        const ScopedSelect brush(plotter, CreateHatchBrush(hatch, kBlue));
        ASSERT_TRUE(RECTANGLE(plotter, 20, 20, 120, 60));
        std::vector<int> across, down;
        for (int at = 0; at < 200; ++at) {
            if (plotter.At(at, 30) != kWhite) across.push_back(at);
            if (plotter.At(60, at) != kWhite) down.push_back(at);
        }
        EXPECT_EQ(across, acrossRow30) << "hatch " << hatch;
        EXPECT_EQ(down, downColumn60) << "hatch " << hatch;
    }
}

TEST_F(Fills, ADeviceThatScansFillsItselfIsAskedWithEachFillsBoundsAndLetGoAfterIt) {
    // The device answers its scan axis first (1: columns). Its answer holds while the fill's longer side is less than
    // three times its shorter one, or when it runs along the longer side; otherwise the fill is scanned along its
    // longer side, and the device is let go before any of it is drawn; a square is scanned by rows. By rows a box's
    // outline goes down its left side first, by columns along its top; the pixels are the same.
    constexpr int kScanEscape = 4113;
    const auto byRows = [](RECT box) {
        return Points{
            box.TopLeft(), {box.left, box.bottom + 1}, {box.right + 1, box.bottom + 1}, {box.right + 1, box.top}};
    };
    const auto byColumns = [](RECT box) {
        return Points{
            box.TopLeft(), {box.right + 1, box.top}, {box.right + 1, box.bottom + 1}, {box.left, box.bottom + 1}};
    };
    const struct {
        RECT box;
        bool scans;
        int axis;
        bool columns, taken;
    } cases[] = {
        {{20, 30, 90, 60}, true, 1, true, true},    {{20, 30, 90, 60}, true, 0, false, true},
        {{20, 30, 110, 60}, true, 1, false, false}, {{20, 30, 110, 60}, true, 0, false, true},
        {{20, 30, 80, 150}, true, 1, true, true},   {{20, 30, 80, 150}, true, 0, false, true},
        {{20, 30, 50, 120}, true, 0, true, false},  {{20, 30, 90, 60}, false, 1, false, false},
        {{20, 30, 50, 120}, false, 1, true, false}, {{20, 30, 80, 90}, false, 1, false, false},
    };
    for (const auto& [box, scans, axis, columns, taken] : cases) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top << " to " << box.right << "," << box.bottom
                                        << (scans ? ", asked" : "") << ", answer " << axis);
        const test::Sheet* sheet = nullptr;
        std::vector<int> inkWhenHeard;
        test::DeviceProfile profile{
            .answers = {{kScanEscape, {BYTE(axis), 0, 1, 0, 1, 0}}}, .records = true, .heard = [&](int escape) {
                if (escape == kScanEscape) inkWhenHeard.push_back(sheet->Count(kRed));
            }};
        if (scans) profile.escapes = {kScanEscape};
        const test::Sheet printer(200, 200, profile);
        sheet = &printer;
        ENABLECLIPPING(printer);
        const ScopedSelect brush(printer, CreateSolidBrush(kRed));
        const ScopedUse pen(printer, GetStockObject(NULL_PEN));
        ASSERT_TRUE(RECTANGLE(printer, box.left, box.top, box.right, box.bottom));
        std::vector<std::vector<int>> asked;
        for (const test::SentEscape& sent : printer.Sent()) {
            if (sent.escape != kScanEscape) continue;
            std::vector<int>& words = asked.emplace_back();
            for (std::size_t i = 0; i < sent.input.size() / 2; ++i) words.push_back(sent.Word(i));
        }
        const std::vector<std::vector<int>> expected{{box.left, box.top, box.right, box.bottom}, {}};
        EXPECT_EQ(asked, scans ? expected : std::vector<std::vector<int>>{});
        const int area = (box.Width() + 1) * (box.Height() + 1);
        EXPECT_EQ(inkWhenHeard, (scans ? std::vector{0, taken ? area : 0} : std::vector<int>{}));
        EXPECT_EQ(RecordedPolygons(printer), std::vector<Points>{columns ? byColumns(box) : byRows(box)});
        EXPECT_EQ(printer.InkBounds(), box);
        EXPECT_EQ(printer.Count(kRed), (box.Width() + 1) * (box.Height() + 1));
    }
}

TEST(SoftwareClips, OnAPlotterEveryOtherHatchLineRunsBack) {
    // 4 pixels to the millimetre: in a box 40 high the lines lie 8 apart from its top, and the pen goes back and forth.
    test::DeviceProfile profile = test::Plotter();
    profile.records = true;
    const test::Sheet plotter(200, 200, profile);
    ENABLECLIPPING(plotter);
    SetBkMode(plotter, TRANSPARENT);
    const ScopedSelect brush(plotter, CreateHatchBrush(HS_HORIZONTAL, kBlue));
    const ScopedUse pen(plotter, GetStockObject(NULL_PEN));
    ASSERT_TRUE(RECTANGLE(plotter, 20, 20, 120, 60));
    EXPECT_EQ(RecordedPolygons(plotter, META_POLYLINE), (std::vector<Points>{{{20, 20}, {120, 20}},
                                                                             {{120, 28}, {20, 28}},
                                                                             {{20, 36}, {120, 36}},
                                                                             {{120, 44}, {20, 44}},
                                                                             {{20, 52}, {120, 52}},
                                                                             {{120, 60}, {20, 60}}}));
}

TEST(SoftwareClips, OnAPlotterAHatchCoversItsBoxFromEachOfItsOwnSides) {
    // 4 pixels to the millimetre: lines 8 apart, diagonals int(4 x 1.414 x 2) = 11 apart along x, the leftover shared
    // by both sides. One box is wider than high and lies further in from the left than from the top, the other the
    // other way round; each line is looked for near the side where it would start or end short. Across the first,
    // (30, 20) to (130, 60): rows from 20 + 40 % 8 / 2 = 20, columns from 30 + 100 % 8 / 2 = 32, and diagonals from
    // 30 - 40 + 140 % 11 / 2 = -6 on the top for backslashes and on the bottom for slashes, so that on row 30 they are
    // 10 and 30 further on. Down the second, (20, 40) to (100, 150): rows from 40 + 110 % 8 / 2 = 43, columns from
    // 20 + 80 % 8 / 2 = 20, diagonals from 20 - 110 + 190 % 11 / 2 = -89, so that backslashes are 15 further on on row
    // 55 and slashes 100 further on on row 50. Each piece leaves out its last pixel, as Polyline does, so the rows and
    // columns looked along are ones where no piece ends.
    const auto every = [](int from, int to, int step) {
        std::vector<int> at;
        for (int value = from; value <= to; value += step) at.push_back(value);
        return at;
    };
    const RECT wide{30, 20, 130, 60}, tall{20, 40, 100, 150};
    const struct {
        RECT box;
        int hatch;
        bool alongRow;
        int at;
        std::vector<int> inked;
    } cases[] = {
        {wide, HS_HORIZONTAL, false, 125, every(20, 60, 8)}, {wide, HS_VERTICAL, true, 25, every(32, 130, 8)},
        {wide, HS_FDIAGONAL, true, 30, every(37, 130, 11)},  {wide, HS_BDIAGONAL, true, 30, every(35, 130, 11)},
        {tall, HS_HORIZONTAL, false, 25, every(43, 150, 8)}, {tall, HS_VERTICAL, true, 145, every(20, 100, 8)},
        {tall, HS_FDIAGONAL, true, 55, every(25, 100, 11)},  {tall, HS_BDIAGONAL, true, 50, every(22, 100, 11)},
    };
    for (const auto& [box, hatch, alongRow, at, inked] : cases) {
        SCOPED_TRACE(testing::Message() << "hatch " << hatch << " from " << box.left << "," << box.top);
        const test::Sheet plotter(200, 200, test::Plotter());
        ENABLECLIPPING(plotter);
        SetBkMode(plotter, TRANSPARENT);
        const ScopedSelect brush(plotter, CreateHatchBrush(hatch, kBlue));
        const ScopedUse pen(plotter, GetStockObject(NULL_PEN));
        ASSERT_TRUE(RECTANGLE(plotter, box.left, box.top, box.right, box.bottom));
        const std::vector<COLORREF> pixels = plotter.Pixels();
        std::vector<int> found;
        for (int along = 0; along < 200; ++along)
            if (pixels[alongRow ? 200 * at + along : 200 * along + at] != kWhite) found.push_back(along);
        EXPECT_EQ(found, inked);
    }
}

TEST_F(Fills, OnAPlotterTheBackgroundOfAHatchRunsAlongItsLinesWhereTheyAllRunOneWay) {
    // Without a pen the background fills the whole box, back and forth: by rows a wide box's first two lines are its
    // top two rows, by columns its left two columns. A hatch of lines that run one way scans along them; a cross, or
    // no hatch, along the box's longer side.
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    const RECT wide{20, 20, 120, 60}, tall{20, 20, 60, 120};
    const auto byRows = [](RECT box) {
        return std::vector<Points>{{box.TopLeft(), {box.right, box.top}},
                                   {{box.right, box.top + 1}, {box.left, box.top + 1}}};
    };
    const auto byColumns = [](RECT box) {
        return std::vector<Points>{{box.TopLeft(), {box.left, box.bottom}},
                                   {{box.left + 1, box.bottom}, {box.left + 1, box.top}}};
    };
    const struct {
        int hatch;
        RECT box;
        bool columns;
    } cases[] = {
        {HS_VERTICAL, wide, true},    {HS_VERTICAL, tall, true}, {HS_HORIZONTAL, tall, false},
        {HS_HORIZONTAL, wide, false}, {HS_CROSS, wide, false},   {HS_CROSS, tall, true},
        {HS_FDIAGONAL, tall, true},
    };
    test::DeviceProfile profile = test::Plotter();
    profile.records = true;
    for (const auto& [hatch, box, columns] : cases) {
        SCOPED_TRACE(testing::Message() << "hatch " << hatch << ", " << box.Width() << " by " << box.Height());
        const test::Sheet plotter(200, 200, profile);
        ENABLECLIPPING(plotter);
        const ScopedSelect brush(plotter, CreateHatchBrush(hatch, kBlue));
        const ScopedUse pen(plotter, GetStockObject(NULL_PEN));
        SetBkMode(plotter, OPAQUE);
        SetBkColor(plotter, kYellow);
        ASSERT_TRUE(RECTANGLE(plotter, box.left, box.top, box.right, box.bottom));
        const std::vector<Points> lines = RecordedPolygons(plotter, META_POLYLINE);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 2), columns ? byColumns(box) : byRows(box));
        EXPECT_EQ(plotter.InkBounds(), box);
    }
}

TEST_F(Fills, EachKindOfGradientRunsFromTheTipsOfAStarToItsMiddle) {
    SetPolyFillMode(dc, WINDING);
    for (const WORD kind : {QOR_GRADIENT_LINEAR, QOR_GRADIENT_RADIAL, QOR_GRADIENT_SQUARE}) {
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        const QorGradient gradient{kind, 0, 50, 50, kRed, kBlue};
        ASSERT_TRUE(SETGRADIENTFILL(dc, &gradient, nullptr));
        ASSERT_TRUE(Star());
        EXPECT_EQ(At(100, 91), kBlue) << kind;
        EXPECT_GT(GetRValue(At(100, 5)), 190) << kind;
        EXPECT_NEAR(GetRValue(At(100, 45)), 120, 30) << kind;
        EXPECT_EQ(At(30, 30), kWhite) << kind;
    }
    const GradientParams noSuchKind{3};
    const QorRect rect{0, 0, 9, 9};
    EXPECT_FALSE(GRADERECT(dc, &rect, &noSuchKind, kRed, kBlue));
    QorGradient kept{};
    SETGRADIENTFILL(dc, nullptr, &kept);
    EXPECT_EQ(kept.kind, QOR_GRADIENT_SQUARE);
    const QorGradient radial{QOR_GRADIENT_RADIAL, 0, 50, 50, kRed, kBlue};
    const QorPoint point[] = {{60, 60}, {60, 60}, {60, 60}};
    SETGRADIENTFILL(dc, &radial, nullptr);
    EXPECT_TRUE(POLYGON(dc, point, 3)) << "a radial gradient of no radius";
}

TEST_F(Fills, AGradientProcedureBeginsOnlyOnARegisteredContextWithAnArea) {
    const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 50, kRed, kBlue};
    SETGRADIENTFILL(dc, &gradient, nullptr);
    const QorPoint corners[] = {{10, 10}, {50, 10}, {50, 40}};
    const QorPolygon polygon{corners, 3};
    const QorRect bounds{10, 10, 50, 40};
    const QorFillArea area{&bounds, &polygon, 1}, empty{&bounds, &polygon, 0};
    const OwnedDC unregistered(CreateCompatibleDC());
    for (const auto procedure : {LINEAR_GRADIENT, RADIAL_GRADIENT, SQUARE_GRADIENT}) {
        EXPECT_EQ(procedure(HDC(unregistered).value, QOR_FILL_BEGIN, &area), 0);
        EXPECT_EQ(procedure(HDC(dc).value, QOR_FILL_BEGIN, nullptr), 0);
        EXPECT_EQ(procedure(HDC(dc).value, QOR_FILL_BEGIN, &empty), 0);
        const intptr_t state = procedure(HDC(dc).value, QOR_FILL_BEGIN, &area);
        EXPECT_NE(state, 0);
        EXPECT_EQ(procedure(state, QOR_FILL_END, nullptr), 0);
    }
}

TEST_F(Fills, UnderASoftwareClipAGradientIsPaintedAsWithoutOne) {
    for (const int kind : {QOR_GRADIENT_LINEAR, QOR_GRADIENT_SQUARE}) {
        const test::Sheet plain(200, 200), clipped(200, 200);
        ENABLECLIPPING(clipped);
        for (const HDC sheet : {HDC(plain), HDC(clipped)}) {
            const QorGradient gradient{uint16_t(kind), 300, 50, 50, kRed, kBlue};
            SETGRADIENTFILL(sheet, &gradient, nullptr);
            const ScopedSelect pen(sheet, CreatePen(PS_SOLID, 1, kGreen));
            RECTANGLE(sheet, 20, 20, 150, 120);
        }
        EXPECT_EQ(clipped.Count(kGreen), plain.Count(kGreen)) << kind;
        EXPECT_EQ(clipped.InkBounds(), (RECT{20, 20, 150, 120})) << kind;
        EXPECT_TRUE(clipped.Pixels() == plain.Pixels()) << kind;
    }
}

TEST_F(Fills, ALinearGradientTurnedAQuarterMoreMirrorsItsBands) {
    constexpr int kSamples = 29; // About the middle of the rectangle.
    const auto fill = [&](int angle, COLORREF end) {
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        const QorGradient gradient{QOR_GRADIENT_LINEAR, int16_t(angle), 50, 30, kRed, end};
        EXPECT_TRUE(SETGRADIENTFILL(dc, &gradient, nullptr));
        EXPECT_TRUE(RECTANGLE(dc, 20, 20, 181, 181));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSamples; ++y)
            for (int x = 0; x < kSamples; ++x) pixels.push_back(At(30 + 5 * x, 30 + 5 * y));
        return pixels;
    };
    const auto upsideDown = [](const std::vector<COLORREF>& pixels) {
        std::vector<COLORREF> flipped;
        for (auto row = pixels.end(); row != pixels.begin(); row -= kSamples)
            flipped.insert(flipped.end(), row - kSamples, row);
        return flipped;
    };
    // Pixels on a band's edge may round into the band beside it.
    const auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        constexpr int kBandStep = 32;
        return std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<>(), [](COLORREF x, COLORREF y) {
            return std::abs(GetRValue(x) - GetRValue(y)) > kBandStep;
        });
    };
    const auto turned = fill(450, kBlue), further = fill(1350, kBlue);
    EXPECT_GT(differing(turned, further), kSamples * kSamples / 2);
    EXPECT_EQ(differing(upsideDown(turned), further), 0);

    const auto flat = fill(450, kRed);
    EXPECT_EQ(std::count(flat.begin(), flat.end(), kRed), kSamples * kSamples) << "equal colours paint one band";
}

TEST_F(Fills, GradientSpaceMakesLogicalUnitsSquareOnADeviceOfUnequalAspect) {
    // ASPECTX 36 and ASPECTY 24 reduce by their divisor 12 to a window of (3, 2) over a viewport of (3, 3): a logical
    // unit is one pixel across and one and a half down, so (6, 6) falls on (6, 9).
    const test::Sheet sheet(40, 40, {.caps = {{TECHNOLOGY, DT_RASPRINTER}, {ASPECTX, 36}, {ASPECTY, 24}}});
    SetMapMode(sheet, MM_TEXT);
    const SavedMapping previous = SetAspectMapping(sheet);
    EXPECT_EQ(previous.mode, MM_TEXT);
    POINT point{6, 6};
    LPtoDP(sheet, point);
    EXPECT_EQ(point, (POINT{6, 9}));
}

TEST_F(Fills, CancellingStopsALongGradient) {
    const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 100, 100, kRed, kBlue};
    SETGRADIENTFILL(dc, &gradient, nullptr);
    SETGRADIENTSTEP(dc, 1);
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    EXPECT_FALSE(RECTANGLE(dc, 0, 0, 199, 199));
    EXPECT_NE(At(5, 20), kWhite);
    EXPECT_EQ(At(5, 21), kWhite);
}

TEST_F(Fills, EachGradientProcedureAsksToGoOnAfterItsOwnNumberOfPaintedRuns) {
    // A piece of one pixel is one run whatever the gradient. Told to stop at the first asking, a procedure answers null
    // for the piece after which it asks: a linear one every 21 runs, a radial one every 20, a square one every 65.
    const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 50, 50, kRed, kBlue};
    SETGRADIENTFILL(dc, &gradient, nullptr);
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    const QorPoint corners[] = {{0, 0}, {99, 0}, {99, 99}, {0, 99}};
    const QorPolygon polygon{corners, 4};
    const QorRect bounds{0, 0, 99, 99};
    const QorFillArea area{&bounds, &polygon, 1};
    for (const auto& [procedure, asksAfter] :
         {std::pair{&LINEAR_GRADIENT, 21}, {&RADIAL_GRADIENT, 20}, {&SQUARE_GRADIENT, 65}}) {
        SCOPED_TRACE(asksAfter);
        const intptr_t state = procedure(HDC(dc).value, QOR_FILL_BEGIN, &area);
        ASSERT_NE(state, 0);
        int painted = 0;
        for (bool goOn = true; goOn && painted < 99;) {
            const QorRect pixel{int16_t(++painted), 10, int16_t(painted), 10};
            goOn = procedure(state, QOR_FILL_PIECE, &pixel) != 0;
        }
        const QorBool finished = false;
        procedure(state, QOR_FILL_END, &finished);
        EXPECT_EQ(painted, asksAfter);
    }
}

TEST_F(Fills, ARadialProcedureDrawsItsRoundInnerRingsOnlyAtTheEndOfAFillThatWasCompleted) {
    // Red to blue about the middle of the box 0-99 at a step of 8: nine rings, of which those 50 or more inside every
    // side are left to the end and drawn whole, the centre's blue among them. An ending that says the fill was not
    // completed draws none of them, and the middle keeps the colour of the innermost ring painted piece by piece.
    const QorGradient gradient{QOR_GRADIENT_RADIAL, 0, 50, 50, kRed, kBlue};
    SETGRADIENTFILL(dc, &gradient, nullptr);
    const QorPoint corners[] = {{0, 0}, {99, 0}, {99, 99}, {0, 99}};
    const QorPolygon polygon{corners, 4};
    const QorRect bounds{0, 0, 99, 99}, piece{0, 0, 99, 99};
    const QorFillArea area{&bounds, &polygon, 1};
    const QorBool completed = true, stopped = false;
    for (const auto& [ending, blue] :
         {std::pair<const QorBool*, bool>{nullptr, true}, {&completed, true}, {&stopped, false}}) {
        SCOPED_TRACE(ending ? int(*ending) : -1);
        PatBlt(dc, 0, 0, 200, 200, WHITENESS);
        const intptr_t state = RADIAL_GRADIENT(HDC(dc).value, QOR_FILL_BEGIN, &area);
        ASSERT_NE(state, 0);
        ASSERT_EQ(RADIAL_GRADIENT(state, QOR_FILL_PIECE, &piece), state);
        EXPECT_EQ(RADIAL_GRADIENT(state, QOR_FILL_END, ending), 0);
        EXPECT_EQ(At(50, 50) == kBlue, blue);
        EXPECT_NE(At(50, 50), kWhite);
        EXPECT_EQ(At(2, 2), RGB(255, 0, 0));
    }
}

TEST_F(Fills, ACancelButtonHandledWhileAGradientYieldsStopsIt) {
    static HDC filling;
    RegisterClass({"cancel owner", [](const MSG& message) -> LRESULT {
                       if (message.message == WM_COMMAND && message.wParam == IDCANCEL)
                           SETYIELDMODE(filling, QOR_YIELD_CANCEL);
                       return DefWindowProc(message);
                   }});
    const HWND owner = CreateWindow({"cancel owner", "", WS_POPUP, 0, 0, 10, 10});
    filling = dc;
    const QorGradient gradient{QOR_GRADIENT_LINEAR, 0, 100, 100, kRed, kBlue};
    SETGRADIENTFILL(dc, &gradient, nullptr);
    SETGRADIENTSTEP(dc, 1);
    SETYIELDMODE(dc, QOR_YIELD_MESSAGES);
    PostMessage(owner, WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(RECTANGLE(dc, 0, 0, 199, 199));
    EXPECT_EQ(GETYIELDMODE(dc), QOR_YIELD_CANCEL);
    EXPECT_EQ(At(5, 198), kWhite);
    DestroyWindow(owner);
}

TEST_F(Fills, BandsAndRingsCoverTheirOutline) {
    const GradientParams linear{0, 50, 50, 900, kRed, kBlue}, radial{1, 50, 50, 0, kRed, kBlue};
    ASSERT_TRUE(FillRotatedGradient(dc, linear, Box(0, 0, 100, 60)));
    EXPECT_EQ((std::vector{At(2, 30), At(50, 30), At(98, 30)}), (std::vector{kRed, kBlue, kRed}));
    ASSERT_TRUE(FillRadialGradient(dc, radial, Box(100, 100, 180, 180), RECT{100, 100, 180, 180}));
    EXPECT_EQ((std::vector{At(102, 102), At(140, 140), At(95, 140)}), (std::vector{kRed, kBlue, kWhite}));
}

} // namespace
} // namespace gfx
