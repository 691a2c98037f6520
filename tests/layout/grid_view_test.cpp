// The template grid as it is drawn, under a mapping whose two axes differ, and the guide lines of a window.
#include "chart/model/chart.h"
#include "layout/gridview/grid_drawing.h"
#include "layout/gridview/snap_lines.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/guards.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "render/metafile/color_mode.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

namespace luma {
namespace {

using enum TemplateKind;

// Ten chart units to a pixel across and five down.
constexpr SIZE kWindowExt{10, 10};
constexpr SIZE kViewportExt{1, 2};
constexpr int kWidth = 600, kHeight = 420;
constexpr COLORREF kGridRed = RGB(255, 0, 0), kTicksBlue = RGB(0, 0, 255);

/// A bitmap that shows the part of the chart whose pixels start at `origin`.
struct Canvas {
    SIZE size;
    OwnedBitmap bitmap{CreateBitmap(size.cx, size.cy, 1, 32)};
    OwnedDC dc{CreateCompatibleDC()};

    explicit Canvas(SIZE size = {kWidth, kHeight}, POINT origin = {}) : size(size) {
        SelectObject(dc, bitmap);
        Clear();
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, kWindowExt.cx, kWindowExt.cy);
        SetViewportExt(dc, kViewportExt.cx, kViewportExt.cy);
        SetViewportOrg(dc, -origin.x, -origin.y);
    }
    void Clear() {
        const ScopedSaveDC saved(dc);
        SetMapMode(dc, MM_TEXT);
        SetViewportOrg(dc, 0, 0);
        PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    }
    /// The pixel at a chart point.
    COLORREF At(POINT point) const { return GetPixel(dc, point.x, point.y); }
    COLORREF Pixel(int x, int y) const {
        const ScopedSaveDC saved(dc);
        SetMapMode(dc, MM_TEXT);
        SetViewportOrg(dc, 0, 0);
        return GetPixel(dc, x, y);
    }
    /// Four bytes a pixel, row by row.
    Bytes Bits() const { return GetBitmapBits(bitmap); }
    /// The pixels that are not white.
    int Inked() const {
        const Bytes bits = Bits();
        int count = 0;
        for (std::size_t i = 0; i + 3 < bits.size(); i += 4)
            count += bits[i] != 0xFF || bits[i + 1] != 0xFF || bits[i + 2] != 0xFF;
        return count;
    }
    RECT Logical(RECT device) const {
        DPtoLP(dc, device);
        return device;
    }
};

struct GridChart : Chart {
    explicit GridChart(TemplateKind kind) {
        descTemplate = AllocTemplate(kind);
        settings.wViewFlags = ViewFlag::SnapToGrid;
        settings.crGrid = kGridRed;
        settings.crTickMarks = kTicksBlue;
    }
};

POINT Device(POINT chart) {
    return {chart.x * kViewportExt.cx / kWindowExt.cx, chart.y * kViewportExt.cy / kWindowExt.cy};
}

TEST(GridDrawing, TickMarksStandAtEachCrossingFivePixelsAcrossAndDown) {
    // Strokes from x - 2 to x + 3 and from y - 2 to y + 3 in pixels, the last pixel left out, whatever the mapping.
    GridChart chart(Block);
    chart.settings.bGridMode = GridMode::Fine;
    Canvas canvas;
    DrawTemplateGrid(chart, canvas.dc, canvas.Logical({0, 0, kWidth, kHeight}));
    const Template& tmpl = *chart.descTemplate;
    for (const auto& [column, row] : {std::pair{1, 1}, {2, 1}, {1, 2}, {3, 3}}) {
        const POINT at = Device({tmpl.X(column), tmpl.Y(row)});
        SCOPED_TRACE(testing::Message() << "crossing " << column << ", " << row);
        for (const int d : {-2, -1, 0, 1, 2}) {
            EXPECT_EQ(canvas.Pixel(at.x + d, at.y), kTicksBlue) << d;
            EXPECT_EQ(canvas.Pixel(at.x, at.y + d), kTicksBlue) << d;
        }
        for (const POINT clear : {POINT{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {1, 1}, {-1, -1}})
            EXPECT_EQ(canvas.Pixel(at.x + clear.x, at.y + clear.y), kWhite) << clear.x << ", " << clear.y;
    }
    // A grid that ends inside the painted area has ticks on its last column and row too.
    GridChart small(Block);
    small.settings.bGridMode = GridMode::Fine;
    small.descTemplate->lpxBounds.resize(4);
    small.descTemplate->lpyBounds.resize(4);
    canvas.Clear();
    DrawTemplateGrid(small, canvas.dc, canvas.Logical({0, 0, kWidth, kHeight}));
    for (const POINT last : {POINT{800, 400}, {400, 800}, {800, 800}})
        EXPECT_EQ(canvas.At(last), kTicksBlue) << last.x << ", " << last.y;
    // Ticks belong to free-positioning grids only.
    GridChart rings(Target);
    rings.settings.bGridMode = GridMode::Fine;
    canvas.Clear();
    DrawTemplateGrid(rings, canvas.dc, canvas.Logical({0, 0, kWidth, kHeight}));
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST(GridDrawing, TheColourIsTheGridsOrTheTicksOrLightGreyOutsideColourMode) {
    Canvas canvas;
    const RECT all = canvas.Logical({0, 0, kWidth, kHeight});
    for (const auto& [mode, fine, color] : {std::tuple{ColorMode::Color, false, kGridRed},
                                            {ColorMode::Color, true, kTicksBlue},
                                            {ColorMode::GrayScale, false, RGB(192, 192, 192)},
                                            {ColorMode::BlackWhite, true, RGB(192, 192, 192)}}) {
        const ScopedValue display(gDisplayColorMode, mode);
        GridChart chart(Block);
        chart.settings.bGridMode = fine ? GridMode::Fine : GridMode::Placeholder;
        canvas.Clear();
        DrawTemplateGrid(chart, canvas.dc, all);
        // The right side of the first cell, half way down it; a tick at its bottom right corner.
        const Template& tmpl = *chart.descTemplate;
        const POINT probe = fine ? POINT{tmpl.X(1), tmpl.Y(1)} : POINT{tmpl.X(1), (tmpl.Y(0) + tmpl.Y(1)) / 2};
        EXPECT_EQ(canvas.At(probe), color) << int(mode) << " " << fine;
    }
    // Hidden, nothing is drawn, ticks or not.
    GridChart hidden(Block);
    hidden.settings.wViewFlags = {};
    hidden.settings.bGridMode = GridMode::Fine;
    canvas.Clear();
    DrawTemplateGrid(hidden, canvas.dc, all);
    EXPECT_EQ(canvas.At({hidden.descTemplate->X(1), hidden.descTemplate->Y(1)}), kWhite);
}

/// Each tile of the canvas drawn on its own shows what the whole drawing shows there.
void ExpectTilesMatchTheWhole(const Chart& chart) {
    constexpr int kTileWidth = kWidth / 4, kTileHeight = kHeight / 4, kPixelBytes = 4;
    Canvas whole;
    DrawTemplateGrid(chart, whole.dc, whole.Logical({0, 0, kWidth, kHeight}));
    EXPECT_GT(whole.Inked(), 0) << int(chart.descTemplate->bKind);
    const Bytes all = whole.Bits();
    for (int top = 0; top < kHeight; top += kTileHeight)
        for (int left = 0; left < kWidth; left += kTileWidth) {
            Canvas part({kTileWidth, kTileHeight}, {left, top});
            DrawTemplateGrid(chart, part.dc, part.Logical({0, 0, kTileWidth, kTileHeight}));
            const Bytes tile = part.Bits();
            for (int y = 0; y < kTileHeight; ++y) {
                const auto row = (std::size_t(y + top) * kWidth + left) * kPixelBytes;
                const auto tileRow = std::size_t(y) * kTileWidth * kPixelBytes;
                if (!std::equal(all.begin() + row, all.begin() + row + kTileWidth * kPixelBytes,
                                tile.begin() + tileRow)) {
                    ADD_FAILURE() << "kind " << int(chart.descTemplate->bKind) << " in the row " << y << " from "
                                  << left;
                    return;
                }
            }
        }
}

TEST(GridDrawing, APartOfTheGridIsDrawnAsTheWholeGridShowsIt) {
    for (const TemplateKind kind :
         {Block, Comparison, Checklist, TimeLine, Org, Flow, Target, Cascade, Pyramid, Netmap, CircleSpoke, Venn})
        ExpectTilesMatchTheWhole(GridChart(kind));
    GridChart inverted(Pyramid);
    inverted.settings.fPyramidInverted = true;
    ExpectTilesMatchTheWhole(inverted);
    GridChart ticks(Block);
    ticks.settings.bGridMode = GridMode::Fine;
    ExpectTilesMatchTheWhole(ticks);
}

TEST(GridDrawing, ACascadeOutlinesItsDiagonalAndACustomOneEveryCell) {
    Canvas canvas;
    const RECT all = canvas.Logical({0, 0, kWidth, kHeight});
    for (const auto& [kind, offDiagonal] : {std::pair{Cascade, kWhite}, {CustomKind(Cascade), kGridRed}}) {
        GridChart chart(Cascade);
        chart.descTemplate->bKind = kind;
        canvas.Clear();
        DrawTemplateGrid(chart, canvas.dc, all);
        const Template& tmpl = *chart.descTemplate;
        // The left side of cell (1, 1), and the boundary between cells (2, 1) and (3, 1), off the diagonal.
        EXPECT_EQ(canvas.At({tmpl.X(0), (tmpl.Y(0) + tmpl.Y(1)) / 2}), kGridRed) << int(kind);
        EXPECT_EQ(canvas.At({tmpl.X(2), (tmpl.Y(0) + tmpl.Y(1)) / 2}), offDiagonal) << int(kind);
    }
}

/// Whether a pixel of the grid lies within a pixel of the chart point.
bool InkedNear(const Canvas& canvas, POINT chart) {
    const POINT at = Device(chart);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (canvas.Pixel(at.x + dx, at.y + dy) != kWhite) return true;
    return false;
}

TEST(GridDrawing, RingsBandsPlaceholdersAndHeadingsLieOnTheirOwnGeometry) {
    // Target: ring i is the ellipse around (960, 640) through X[i] and Y[i], here rows of 100 against columns of 160;
    // (1160, 640) and (960, 800) are where rings with their axes exchanged would pass.
    GridChart target(Target);
    for (int i = 0; i < target.descTemplate->nRowBounds(); ++i) target.descTemplate->lpyBounds[i] = 640 + 100 * i;
    // Pyramid: apex (960, 80), half-angle 30 degrees, bands of 160 between gaps of 20 that take no shapes. With sin
    // and cos 5000 and 8660, the third band's sides run from 960 -+ 180 x 5000 / 8660 = 103 at y 260 to 960 -+ 196
    // at y 420: at y 300 its left side lies at 960 - 103 - 93 x 40 / 160 = 834, and with its two widths exchanged at
    // 787. The first band runs from the apex to 960 -+ 92 at y 240; the gap below it has no sides.
    GridChart pyramid(Pyramid);
    // Netmap and Circle/Spoke: the placeholder ellipse of 426 around (960, 640), through (960, 1066) where no
    // placeholder lies, and spokes to the six placeholders, the second on the right at (1386, 640). Circle/Spoke adds a
    // circle of 160 around the centre. Venn draws no spokes: its centre lies inside its three circles, on none.
    GridChart netmap(Netmap), circleSpoke(CircleSpoke), venn(Venn);
    // Comparison: a heading column from 80 to 560 and two heading rows from 80 to 240, whose corner takes no shapes:
    // the lines of the heading column start below the heading rows and those of the heading rows right of the
    // heading column, while the body's lines cross the headings.
    GridChart comparison(Comparison);
    // Org: columns of 200 from 80 and rows of 160 from 80, of which only every other column and row takes shapes: the
    // cell from (480, 400) to (680, 560) is outlined on its own, and nothing lies between it and its neighbours.
    GridChart org(Org);
    const struct {
        const Chart& chart;
        POINT at;
        bool inked;
    } cases[] = {
        {target, {1280, 640}, true},     {target, {960, 840}, true},       {target, {1160, 640}, false},
        {target, {960, 960}, false},     {target, {960, 640}, false},      {pyramid, {960, 240}, true},
        {pyramid, {1006, 160}, true},    {pyramid, {868, 240}, true},      {pyramid, {960, 250}, false},
        {pyramid, {863, 250}, false},    {pyramid, {834, 300}, true},      {pyramid, {787, 300}, false},
        {pyramid, {1086, 300}, true},    {pyramid, {960, 420}, true},      {netmap, {960, 640}, true},
        {netmap, {1173, 640}, true},     {netmap, {960, 1066}, true},      {netmap, {960, 480}, false},
        {circleSpoke, {960, 640}, true}, {circleSpoke, {1173, 640}, true}, {circleSpoke, {960, 1066}, true},
        {circleSpoke, {960, 480}, true}, {comparison, {80, 120}, false},   {comparison, {80, 300}, true},
        {comparison, {560, 120}, true},  {comparison, {300, 80}, false},   {comparison, {300, 160}, false},
        {comparison, {700, 80}, true},   {comparison, {300, 240}, true},   {org, {480, 480}, true},
        {org, {680, 480}, true},         {org, {580, 400}, true},          {org, {580, 560}, true},
        {org, {380, 480}, false},        {org, {440, 480}, false},         {org, {620, 480}, false},
        {org, {580, 320}, false},        {venn, {960, 640}, false},        {venn, {1173, 640}, false},
        {venn, {960, 1066}, false},
    };
    Canvas canvas;
    const RECT all = canvas.Logical({0, 0, kWidth, kHeight});
    for (const auto& c : cases) {
        canvas.Clear();
        DrawTemplateGrid(c.chart, canvas.dc, all);
        EXPECT_EQ(InkedNear(canvas, c.at), c.inked)
            << "kind " << int(c.chart.descTemplate->bKind) << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST(SnapLines, ALineSnapsOnlyItsOwnAxisAndAPointBoth) {
    // Range 11: a horizontal line at y 50 holds y only, a vertical one at x 97 x only; a point 11 away on both axes
    // holds both, 12 away on either neither.
    SnapLineSet set = AllocSnapLineSet({}, 0, 11);
    AddSnapLine(set, {}, {SnapLineKind::Horizontal, {500, 50}}, false);
    EXPECT_EQ(FindNearestSnapLines(set, {100, 61}), (POINT{100, 50}));
    EXPECT_EQ(FindNearestSnapLines(set, {61, 100}), std::nullopt);
    AddSnapLine(set, {}, {SnapLineKind::Vertical, {97, 500}}, false);
    EXPECT_EQ(FindNearestSnapLines(set, {86, 300}), (POINT{97, 300}));
    EXPECT_EQ(FindNearestSnapLines(set, {300, 86}), std::nullopt);

    SnapLineSet points = AllocSnapLineSet({}, 0, 11);
    AddSnapLine(points, {}, {SnapLineKind::Point, {200, 300}}, false);
    EXPECT_EQ(FindNearestSnapLines(points, {211, 289}), (POINT{200, 300}));
    EXPECT_EQ(FindNearestSnapLines(points, {212, 300}), std::nullopt);
    EXPECT_EQ(FindNearestSnapLines(points, {200, 312}), std::nullopt);
}

TEST(SnapLines, EachSideOfADraggedRectangleSnapsByItsOwnCorner) {
    // A rectangle 40 wide and 20 high moved to (55, 185), so that it covers x 55 to 95 and y 185 to 205; a vertical
    // line at x 100 and a horizontal one at y 180.
    SnapLineSet set = AllocSnapLineSet({}, 0, 11);
    AddSnapLine(set, {}, {SnapLineKind::Vertical, {100, 0}}, false);
    AddSnapLine(set, {}, {SnapLineKind::Horizontal, {0, 180}}, false);
    const struct {
        Flags<SnapPart> parts;
        RECT moved;
        bool x, y;
    } cases[] = {
        {SnapPart::Right, {60, 185, 100, 205}, true, false},
        {SnapPart::Top, {55, 180, 95, 200}, false, true},
        {SnapPart::Bottom, {55, 185, 95, 205}, false, false}, // 25 away
        {SnapPart::Left, {55, 185, 95, 205}, false, false},   // 45 away
        {{SnapPart::Right, SnapPart::Top}, {60, 180, 100, 200}, true, true},
        // The right bottom corner snaps with the bottom side, and so does the left top corner with the left side.
        {{SnapPart::Left, SnapPart::Bottom}, {60, 180, 100, 200}, true, true},
    };
    for (const auto& c : cases) {
        RECT rect{0, 0, 40, 20};
        POINT position{0, 0};
        const SnappedAxes snapped = SnapRectToLines(set, c.parts, rect, {}, position, {55, 185});
        EXPECT_EQ(rect, c.moved) << c.parts.ToBits();
        EXPECT_EQ(std::pair(snapped.x, snapped.y), std::pair(c.x, c.y)) << c.parts.ToBits();
        EXPECT_EQ(position, (POINT{55, 185} + POINT{c.moved.left - 55, c.moved.top - 185})) << c.parts.ToBits();
    }
}

/// A window of 300 x 200 pixels whose context maps two units to a pixel across and one down.
struct GuideWindow {
    HWND window;
    HDC dc;

    GuideWindow() {
        RegisterClass({"guides", [](const MSG& message) { return DefWindowProc(message); }});
        window = CreateWindow({"guides", "", WS_POPUP | WS_VISIBLE, 30, 40, 300, 200});
        ValidateRect(window, nullptr);
        dc = GetDC(window);
        PatBlt(dc, 0, 0, 300, 200, WHITENESS);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, 2, 1);
        SetViewportExt(dc, 1, 1);
    }
    ~GuideWindow() {
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
    COLORREF Pixel(int x, int y) const {
        const ScopedSaveDC saved(dc);
        SetMapMode(dc, MM_TEXT);
        return GetPixel(dc, x, y);
    }
};

TEST(SnapLines, LinesAreDrawnInCyanAcrossTheWindowAndPointsAsCrossesOfFortyUnits) {
    // In pixels: the horizontal line at y 50, the vertical one at x 240 / 2 = 120, the point at (200, 150) with arms
    // of 20 units, 10 pixels across and 20 down; the line at y 100 is not drawn.
    constexpr COLORREF kCyan = RGB(0, 255, 255);
    GuideWindow guides;
    SnapLineSet set = AllocSnapLineSet(guides.window, 0, 11);
    AddSnapLine(set, guides.dc, {SnapLineKind::Horizontal, {0, 50}}, false);
    AddSnapLine(set, guides.dc, {SnapLineKind::Vertical, {240, 0}}, false);
    AddSnapLine(set, guides.dc, {SnapLineKind::Point, {400, 150}}, false);
    AddSnapLine(set, guides.dc, {SnapLineKind::Horizontal, {0, 100}, false}, false);
    DrawSnapLineSet(set, guides.dc);
    EXPECT_EQ(guides.Pixel(150, 20), kWhite) << "hidden";
    set.shown = true;
    DrawSnapLineSet(set, guides.dc);
    for (const POINT cyan :
         {POINT{0, 50}, {298, 50}, {120, 0}, {120, 198}, {190, 150}, {209, 150}, {200, 130}, {200, 169}})
        EXPECT_EQ(guides.Pixel(cyan.x, cyan.y), kCyan) << cyan.x << ", " << cyan.y;
    for (const POINT white : {POINT{30, 100}, {188, 150}, {212, 150}, {200, 128}, {200, 172}, {150, 20}})
        EXPECT_EQ(guides.Pixel(white.x, white.y), kWhite) << white.x << ", " << white.y;
}

TEST(SnapLines, AnAddedLineInvalidatesItsStripOrItsSquareAndAPixelAround) {
    // Two units wide around the line, in pixels, grown by one: a vertical line at x 241 covers x 119 to 121; a point's
    // square of 20 units each way covers x 190 to 210 and y 130 to 170.
    GuideWindow guides;
    SnapLineSet set = AllocSnapLineSet(guides.window, 0, 11);
    for (const auto& [line, strip] : {std::pair{SnapLine{SnapLineKind::Horizontal, {0, 50}}, RECT{0, 48, 300, 52}},
                                      {SnapLine{SnapLineKind::Vertical, {241, 0}}, RECT{119, 0, 122, 200}},
                                      {SnapLine{SnapLineKind::Point, {400, 150}}, RECT{189, 129, 211, 171}}}) {
        ValidateRect(guides.window, nullptr);
        AddSnapLine(set, guides.dc, line, true);
        EXPECT_EQ(GetUpdateRect(guides.window), strip) << int(line.kind);
    }
    ValidateRect(guides.window, nullptr);
    AddSnapLine(set, guides.dc, {SnapLineKind::Point, {100, 100}}, false);
    EXPECT_EQ(GetUpdateRect(guides.window), std::nullopt);
}

TEST(SnapLines, TheSavedSetHoldsItsCountHeaderAndEntries) {
    // A count word, the 26-byte header (capacity, count, owner, shown, reserved, range, drag state, limit, rule),
    // then x, y, the kind with 0x08 for a drawn line and 0x10 for a used slot, a spare byte and the user value.
    SnapLineSet set = AllocSnapLineSet({}, 0x1234, 11);
    AddSnapLine(set, {}, {SnapLineKind::Vertical, {0x0102, 0x0304}, true, 0x0A0B0C0D}, false);
    AddSnapLine(set, {}, {SnapLineKind::Point, {-2, 7}, false, 5}, false);
    const std::vector<BYTE> expected{
        2,    0,    2,    0,    2,    0,    0,    0,    0,    0,    0x34, 0x12, 11, 0,
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,  0, //
        0x02, 0x01, 0x04, 0x03, 0x1A, 0x00, 0x0D, 0x0C, 0x0B, 0x0A,                    //
        0xFE, 0xFF, 0x07, 0x00, 0x14, 0x00, 0x05, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(SaveSnapLineSet(set), expected);
}

} // namespace
} // namespace luma
