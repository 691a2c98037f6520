// The pictures of the built-in shapes leave room for their text.
#include "chart/model/chart.h"
#include "chart/model/chart_shape_defs.h"
#include "files/records/palette_format.h"
#include "layout/placement/pyramid_taper.h"
#include "platform/base/bytes.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/system/files.h"
#include "render/metafile/shape_metafile.h"
#include "shell/util/geometry.h"
#include "support/app.h"
#include "text/model/font_table.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace platform;

namespace test {
namespace {

using namespace luma;

// Draws built-in shapes into a bitmap with the body fill red, the accent fill blue and the lines
// black, then scans the pixels under a label-sized box in the text area that the chart reports for
// the shape. A box passes when it lies on one single fill, which means that text there crosses no
// edge or line. The drawing's bounds are also what the text area is computed from, so picture and
// area share one set of coordinates. The fixture's chart supplies the table that holds the
// definitions and the font that gives the line height.
constexpr COLORREF kBody = RGB(255, 0, 0), kAccent = RGB(0, 0, 255), kInk = RGB(0, 0, 0);
constexpr int kPadding = 10;

// Lines that do not start with the word "palette" and a name are passed over. A list that cannot
// be read gives no names, which the count at the end of the sweep then catches.
std::vector<std::string> BuiltInPaletteNames() {
    const auto text = ReadFileContents(JoinPath(ShippedDataFolder(), "resources/qorluma/shapes/palettes.txt"));
    std::istringstream lines(TextOf(text.value_or(Bytes{})));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword, name;
        if (words >> keyword >> name && keyword == "palette") names.push_back(name);
    }
    return names;
}

/// A shape drawn in its own border, one unit to the pixel, with its fills told apart; and what lies under a box: the
/// one fill there, or nothing when the box meets an edge, a line or another fill.
struct Drawing {
    MemoryDC dc;
    // Set in from the bitmap's corner, so that a border reaching outside the shape is still drawn.
    // A size of 100 x 60 makes a bitmap of 120 x 80 with bounds from 10,10 to 110,70.
    RECT bounds;

    Drawing(const ShapeDef& def, SIZE size, ShapeDrawFlags taper = {}, std::optional<POINT> apex = {})
        : dc({}, size.cx + 2 * kPadding, size.cy + 2 * kPadding), bounds(RectAt({kPadding, kPadding}, size)) {
        // White is neither of the two fills, so a label that strays outside the shape fails.
        PatBlt(dc, 0, 0, size.cx + 2 * kPadding, size.cy + 2 * kPadding, WHITENESS);
        const OwnedBrush body(CreateSolidBrush(kBody)), accent(CreateSolidBrush(kAccent));
        const OwnedPen pen(CreatePen(PS_SOLID, def.style.border.width, kInk));
        // Declared after the brushes and the pen, so these uses end before the objects are
        // destroyed.
        const ScopedUse brush(dc, body);
        const ScopedUse ink(dc, pen);
        const ShapeAttributeBlock fills{accent.Get()};
        // Text drawn as part of the picture would itself break up the fill, hence NoText.
        const ShapeDrawFlags flags = ShapeDrawFlags{ShapeDrawFlag::Substitute, ShapeDrawFlag::NoText} | taper;
        DrawShapeMetafile(dc, def.metafile, flags, ShapeRectToBounds(def.pictureRect, bounds), apex, &fills);
    }

    std::optional<COLORREF> Under(const RECT& box) const {
        // The top left pixel sets the colour that the rest must match. The right and bottom edges
        // are left out, as is usual for a RECT.
        const COLORREF first = GetPixel(dc, box.left, box.top);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (GetPixel(dc, x, y) != first) return std::nullopt;
        // A box of one colour may still be all background or all line, or lie off the bitmap,
        // where GetPixel gives CLR_INVALID; none of these counts as a fill.
        return first == kBody || first == kAccent ? std::optional(first) : std::nullopt;
    }
};

/// A label of so many lines across the whole area, where the text lays it out: in the area's middle, or from its top
/// down when the area is too short for it.
RECT Label(const RECT& area, int lineHeight, int lines = 2) {
    const int height = lines * lineHeight;
    // With lines of 20, an area from 100 to 160 puts two lines at 110 to 150. An area from 100 to
    // 130 would start them at 95, so they start at 100 and run on to 140, and the picture below
    // the area is examined as well.
    const int top = std::max(area.top, (area.top + area.bottom - height) / 2);
    return {area.left, top, area.right, top + height};
}

/// Shapes that fill a cell of their template's rows, whose height holds one line.
struct OneLineShapes {
    const char* palette;
    std::vector<std::string_view> names;
    const char* reason;
};

// Names count only together with their palette: a "Heading" in a palette not listed here must
// still hold two lines. An entry that matches no shape changes nothing.
const std::vector<OneLineShapes> kOneLineShapes{
    {"TREE_STD_PAL",
     {"Box", "Rounded Box", "Framed Box", "Titled Box", "Tabbed Box", "Capsule", "Hexagon", "Bold Box", "Signpost",
      "Banner"},
     "a tree's boxes fill its columns of 360 and sit in its rows of 80"},
    {"CONN_STD_PAL",
     {"Box", "Rounded Box", "Framed Box", "Titled Box", "Tabbed Box", "Capsule", "Hexagon", "Bold Box", "Signpost",
      "Banner"},
     "a connection chart's boxes fill its columns of 420 and sit in its rows of 80"},
    {"COMP_STD_PAL", {"Heading"}, "fills a heading cell of a comparison chart, whose rows are 80"},
    {"CHKLST_STD_PAL", {"Heading"}, "fills a checklist's heading cell, 480 by 90"},
    {"DRWFRM_STD_PAL", {"Fill Text", "Shaded Fill Text", "Heading Fill Text"}, "fills a form's rows of 80"},
    {"MANUAL_INT_PAL", {"Fill Text"}, "the form's fill text, which fills its rows of 80"},
};

int LinesAtDefaultSize(const std::string& palette, const AnsiString& name) {
    for (const OneLineShapes& shapes : kOneLineShapes)
        if (shapes.palette == palette && std::ranges::find(shapes.names, ToUtf8(name)) != shapes.names.end()) return 1;
    return 2;
}

class ShapeTextAreas : public testing::Test {
protected:
    ShapeTextAreas() { app.NewChart(TemplateKind::Freestyle); }

    /// Of the chart's default text, which a new shape's text takes.
    int LineHeight() const {
        const FontTable& fonts = *app.Chart().lpFontTable;
        const int font = app.Chart().settings.labelFontIndex;
        // The shapes' default sizes are judged against this text size. If the default changed, the
        // line height would shift and the failures below would have another cause than the
        // pictures.
        EXPECT_EQ(GetFontEntryFormat(fonts, font).value().size, 1000);
        const TEXTMETRIC metrics = GetFontEntryMetrics(fonts, font).value();
        // The external leading belongs to the step from one line to the next, so two lines need
        // twice this sum.
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    App app;
};

const ShapeDef& BuiltInShape(const std::string& palette, std::string_view name) {
    // Each palette is read once. The references handed out stay valid, because a std::map does not
    // move its elements when others are added.
    static std::map<std::string, Palette> palettes;
    if (!palettes.contains(palette)) palettes.emplace(palette, ReadBuiltInPalette(palette).value());
    const auto& entries = palettes.at(palette).table.entries;
    const auto def = std::ranges::find(entries, ToAnsi(name), &ShapeDef::name);
    EXPECT_NE(def, entries.end()) << name;
    return *def;
}

TEST_F(ShapeTextAreas, EveryBuiltInShapeHasItsTextOnAClearPartOfItsPicture) {
    Chart& chart = app.Chart();
    const int lineHeight = LineHeight();
    int checked = 0;
    for (const std::string& name : BuiltInPaletteNames()) {
        const std::optional<Palette> palette = ReadBuiltInPalette(name);
        ASSERT_TRUE(palette) << name;
        for (ShapeDef def : palette->table.entries) {
            // A text shape grows with its text.
            if (def.flags.Has({ShapeFlag::NoText, ShapeFlag::Picture, ShapeFlag::TextShape})) continue;
            // The text area is looked up by key, so the definition has to be in the chart's own
            // table first.
            const ShapeKey key = AddShapeDefToTable(GetChartShapeDefTable(chart), def).value();
            const Drawing drawing(def, def.defaultSize);
            const RECT area = GetShapeTextArea(chart, key, drawing.bounds).value();
            const int lines = LinesAtDefaultSize(name, def.name);
            // One-line shapes are excused from this height only; their single line must still lie
            // on a clear part.
            if (lines == 2) EXPECT_GE(area.Height(), 2 * lineHeight) << name << ": " << ToUtf8(def.name);
            EXPECT_TRUE(drawing.Under(Label(area, lineHeight, lines)))
                << name << ": " << ToUtf8(def.name) << " at " << def.defaultSize.cx << " x " << def.defaultSize.cy;
            ++checked;
        }
    }
    // Guards against a sweep that passes because it looked at little or nothing, for instance when
    // the list of palettes is empty.
    EXPECT_GT(checked, 150);
}

TEST_F(ShapeTextAreas, APrinterHoldsTwoLinesClearOfItsPaper) {
    Chart& chart = app.Chart();
    // A copy, so that nothing done with it here can alter the cached definition.
    ShapeDef def = BuiltInShape("NETWORK_STD_PAL", "Printer");
    const ShapeKey key = AddShapeDefToTable(GetChartShapeDefTable(chart), def).value();
    const Drawing drawing(def, def.defaultSize);
    const RECT area = GetShapeTextArea(chart, key, drawing.bounds).value();
    EXPECT_GE(area.Height(), 2 * LineHeight());
    // Stricter than the sweep, which accepts either fill: a label lying wholly on a part in the
    // accent colour fails here.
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
    // Zero puts the apex on the layer's own edge, making it the pyramid's tip; larger numbers give
    // layers further from the tip, with gentler sides.
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{3, true}}) {
        // The same rectangle that Drawing works out for itself, needed earlier because the apex is
        // measured from it.
        const RECT bounds = RectAt({kPadding, kPadding}, size);
        const int reach = c.apexAbove * size.cy;
        // The narrow edge is the bottom one when the apex lies below. For a layer 80 high and 3
        // layers of distance, the apex is 240 under the bottom edge, on the layer's vertical axis.
        const POINT apex{RectCenter(bounds).x, c.apexBelow ? bounds.bottom + reach : bounds.top - reach};
        ShapeDrawFlags taper = ShapeDrawFlag::Taper;
        // Must agree with the LayerTaper passed below, or the picture and its text area would
        // narrow towards opposite ends.
        taper.Set(ShapeDrawFlag::ApexBelow, c.apexBelow);
        const Drawing drawing(def, size, taper, apex);
        const RECT area = GetShapeTextArea(chart, key, drawing.bounds, false, LayerTaper{apex, c.apexBelow}).value();
        EXPECT_GE(area.Height(), LineHeight()) << c.apexAbove << c.apexBelow;
        // Near the tip there may be room for one line only, so two are demanded just where the
        // area is high enough for them.
        const int lines = area.Height() >= 2 * LineHeight() ? 2 : 1;
        EXPECT_EQ(drawing.Under(Label(area, LineHeight(), lines)), kBody) << c.apexAbove << c.apexBelow;
    }
}

} // namespace
} // namespace test
