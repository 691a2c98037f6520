// The pictures of the built-in shapes leave room for their text.
#include "chart/model/chart.h"
#include "files/shapes/chart_shape_defs.h"
#include "files/shapes/palette_format.h"
#include "platform/base/bytes.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/pyramid_taper.h"
#include "shell/util/geometry.h"
#include "support/app.h"
#include "text/model/font_table.h"

#include <gtest/gtest.h>

#include <map>

namespace test {
namespace {

using namespace luma;

constexpr COLORREF kBody = RGB(255, 0, 0), kAccent = RGB(0, 0, 255), kInk = RGB(0, 0, 0);
constexpr int kBorderWidth = 9; ///< The widest border that a built-in look gives.

/// What lies under a box the size of two full lines of text, across the whole text area and in its middle: the one
/// colour there, or nothing when the box meets an edge, a line or another fill.
struct Drawing {
    MemoryDC dc;
    RECT bounds;

    Drawing(const ShapeDef& def, SIZE size, ShapeDrawFlags taper = {}, std::optional<POINT> apex = {})
        : dc({}, size.cx + 2 * kBorderWidth, size.cy + 2 * kBorderWidth),
          bounds(RectAt({kBorderWidth, kBorderWidth}, size)) {
        PatBlt(dc, 0, 0, size.cx + 2 * kBorderWidth, size.cy + 2 * kBorderWidth, WHITENESS);
        const OwnedBrush body(CreateSolidBrush(kBody)), accent(CreateSolidBrush(kAccent));
        const OwnedPen pen(CreatePen(PS_SOLID, kBorderWidth, kInk));
        const ScopedUse brush(dc, body);
        const ScopedUse ink(dc, pen);
        const ShapeAttributeBlock fills{accent.Get()};
        const ShapeDrawFlags flags = ShapeDrawFlags{ShapeDrawFlag::Substitute, ShapeDrawFlag::NoText} | taper;
        DrawShapeMetafile(dc, def.metafile, flags, ShapeRectToBounds(def.pictureRect, bounds), apex, &fills);
    }

    std::optional<COLORREF> Under(const RECT& box) const {
        const COLORREF first = GetPixel(dc, box.left, box.top);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (GetPixel(dc, x, y) != first) return std::nullopt;
        return first == kBody || first == kAccent ? std::optional(first) : std::nullopt;
    }
};

/// Two lines, or one where the text area holds no more, across the whole area and in its middle.
RECT Label(const RECT& area, int lineHeight) {
    const int lines = area.Height() >= 2 * lineHeight ? 2 : 1;
    const int middle = (area.top + area.bottom) / 2;
    return {area.left, middle - lines * lineHeight / 2, area.right, middle + lines * lineHeight / 2};
}

class ShapeTextAreas : public testing::Test {
protected:
    ShapeTextAreas() { app.NewChart(TemplateKind::Freestyle); }

    /// Of the chart's default text, which a new shape's text takes.
    int LineHeight() const {
        const FontTable& fonts = *app.Chart().lpFontTable;
        const int font = app.Chart().settings.labelFontIndex;
        EXPECT_EQ(GetFontEntryFormat(fonts, font).value().size, 1000);
        const TEXTMETRIC metrics = GetFontEntryMetrics(fonts, font).value();
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    App app;
};

const ShapeDef& BuiltInShape(const std::string& palette, std::string_view name) {
    static std::map<std::string, Palette> palettes;
    if (!palettes.contains(palette)) palettes.emplace(palette, ReadBuiltInPalette(palette).value());
    const auto& entries = palettes.at(palette).table.entries;
    const auto def = std::ranges::find(entries, ToAnsi(name), &ShapeDef::name);
    EXPECT_NE(def, entries.end()) << name;
    return *def;
}

TEST_F(ShapeTextAreas, APrinterHoldsTwoLinesClearOfItsPaper) {
    Chart& chart = app.Chart();
    ShapeDef def = BuiltInShape("NETWORK_STD_PAL", "Printer");
    const ShapeKey key = AddShapeDefToTable(GetChartShapeDefTable(chart), def).value();
    const Drawing drawing(def, def.defaultSize);
    const RECT area = GetShapeTextArea(chart, key, drawing.bounds).value();
    EXPECT_GE(area.Height(), 2 * LineHeight());
    EXPECT_EQ(drawing.Under(Label(area, LineHeight())), kBody);
}

TEST_F(ShapeTextAreas, ALayerOfAPyramidKeepsItsTextInsideItAtTheApexAndBelow) {
    Chart& chart = app.Chart();
    ShapeDef def = BuiltInShape("PYR_STD_PAL", "Blue Layer");
    const ShapeKey key = AddShapeDefToTable(GetChartShapeDefTable(chart), def).value();
    const SIZE size = def.defaultSize;
    struct Case {
        int apexAbove; ///< How far the apex lies beyond the layer's narrow edge, in layers.
        bool apexBelow;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{3, true}}) {
        const RECT bounds = RectAt({kBorderWidth, kBorderWidth}, size);
        const int reach = c.apexAbove * size.cy;
        const POINT apex{RectCenter(bounds).x, c.apexBelow ? bounds.bottom + reach : bounds.top - reach};
        ShapeDrawFlags taper = ShapeDrawFlag::Taper;
        taper.Set(ShapeDrawFlag::ApexBelow, c.apexBelow);
        const Drawing drawing(def, size, taper, apex);
        const RECT area = GetShapeTextArea(chart, key, drawing.bounds, false, LayerTaper{apex, c.apexBelow}).value();
        EXPECT_GE(area.Height(), LineHeight()) << c.apexAbove << c.apexBelow;
        EXPECT_EQ(drawing.Under(Label(area, LineHeight())), kBody) << c.apexAbove << c.apexBelow;
    }
}

} // namespace
} // namespace test
