// What a chart looks like on the screen: order, colour modes, effects and Venn overlaps.
#include "chart/edit/attributes.h"
#include "chart/model/draw_order.h"
#include "chart/model/object_list.h"
#include "chart/view/mapping.h"
#include "chart/view/scroll.h"
#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bar.h"
#include "render/effects/venn.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/dib.h"
#include "render/metafile/lightness.h"
#include "render/paint/picture_extent.h"
#include "shell/util/geometry.h"
#include "support/app.h"

using namespace platform;

namespace test {
namespace {

using namespace luma;

// Plain red and blue are easy to tell apart where shapes overlap, while the orange has three
// unequal channels, so its lighter and darker shades differ in each of them.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kOrange = RGB(200, 100, 50);

class Painting : public testing::Test {
protected:
    // The fill is written straight into the object, so the tests repaint before they look at the
    // screen.
    ObjectId Drop(std::string_view shape, POINT at, COLORREF fill) {
        const ObjectId id = app.DropShape(shape, at);
        app.Object(id).shape.style.fill1 = fill;
        return id;
    }
    // The selection is emptied first so that no selection marks lie over the points the tests
    // sample.
    void Repaint() {
        app.Select({});
        app.Run([&] { InvalidateChartRect(app.View()); });
    }
    // Takes a point in chart units and captures the whole view anew on each call, so it shows the
    // state of the screen at that moment.
    COLORREF ColorAt(POINT point) { return app.Capture(app.View()).At(app.Pixel(point)); }

    App app;
};

TEST_F(Painting, ObjectsShowInTheirOrderInEveryColourModeAndAfterScrollingAndZooming) {
    app.NewChart(TemplateKind::Freestyle);
    const ObjectId back = Drop("Rectangle", {600, 600}, kRed);
    Drop("Rectangle", {800, 700}, kBlue);
    const ObjectId far = Drop("Ellipse", {1600, 1100}, kOrange);
    app.Label(far, "Text");
    app.Connect(back, far);

    // A 24-bit pixel is stored blue, green, red, so these bytes are RGB(30, 200, 10). The fourth
    // byte only pads the row of three to an even length, as CreateBitmap requires.
    const OwnedBitmap pixel(CreateBitmap(1, 1, 1, 24, Bytes{10, 200, 30, 0}));
    // The picture is built by hand: its fields are filled in before it is added, and it needs its
    // own place in the draw order, at the end and so in front of the shapes.
    ChartObject& picture = AllocChartObject(app.Chart());
    picture.bKind = ObjectKind::Picture;
    picture.rcBounds = {400, 480, 520, 560};
    picture.picture.dib = GetDIBits(pixel, 24);
    AddChartObject(app.Chart(), picture);
    AppendToDrawOrder(app.Chart(), picture);
    Repaint();

    // The first point lies in the red rectangle alone, the second where both rectangles lie, so
    // there the one dropped later must win.
    const POINT onlyBack{480, 660}, both{660, 685};
    EXPECT_EQ(ColorAt(onlyBack), kRed);
    EXPECT_EQ(ColorAt(both), kBlue);
    EXPECT_EQ(ColorAt({490, 540}), RGB(30, 200, 10));
    // No repaint is asked for here, so the command has to bring the new mode to the screen itself.
    // Red weighs about 0.30 in a grey, and 0.30 x 255 gives 76.
    app.Command(Cmd::ViewGrayScale);
    EXPECT_EQ(ColorAt(onlyBack), RGB(76, 76, 76));
    app.Command(Cmd::ViewBlackWhite);
    EXPECT_EQ(ColorAt(onlyBack), kWhite);
    app.Command(Cmd::ViewColors);

    // Taken before the zooming and scrolling and compared after it, so a handle left behind by any
    // of the repaints shows up as a difference.
    const HandleCounts handles = app.Handles();
    for (const auto zoom : {Cmd::Zoom75, Cmd::Zoom200, Cmd::Zoom100}) {
        app.Command(zoom);
        for (const int step : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP}) {
            // The vertical codes serve the horizontal bar too, since SB_LINEDOWN equals
            // SB_LINERIGHT, SB_PAGEUP equals SB_PAGELEFT and so on.
            app.Run([&] { ScrollChartVert(app.View(), step, 0), ScrollChartHorz(app.View(), step, 0); });
            EXPECT_TRUE(app.LooksClean()) << zoom << " " << step;
        }
    }
    EXPECT_EQ(app.Handles(), handles);
}

TEST_F(Painting, EffectsShowLightAndDarkFacesOnRectanglesAndEllipses) {
    // Both keep the hue of the orange and change its lightness. The largest and smallest channels
    // of the light shade add up to 383, about three quarters of 510, those of the dark one to 128,
    // about a quarter.
    constexpr COLORREF kLight = RGB(230, 179, 153), kDark = RGB(102, 51, 26);
    using enum EffectCode;
    app.NewChart(TemplateKind::Freestyle);
    const COLORREF page = app.Chart().settings.crPage;
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    // An extrusion shows a light face above or below and a dark one at the side. A shadow is dark
    // on both sides it falls to, and a plaque is light above and left, dark right and below.
    const struct {
        EffectCode code;
        std::array<COLORREF, 4> around; // above, right, below, left
        EffectShade shade = EffectShade::Colored;
    } cases[] = {
        {ExtrudeLowerRight, {page, kDark, kLight, page}},
        {ExtrudeLowerLeft, {page, page, kLight, kDark}},
        {ExtrudeUpperRight, {kLight, kDark, page, page}},
        {ExtrudeUpperLeft, {kLight, page, page, kDark}},
        {ShadowLowerRight, {page, kDark, kDark, page}},
        {Plaque, {kLight, kDark, kDark, kLight}},
        {ShadowLowerLeft, {page, page, kDark, kDark}},
        {ShadowUpperRight, {kDark, kDark, page, page}},
        {ShadowUpperLeft, {kDark, page, page, kDark}},
        // Grey shadows are the stock grey, black ones black, whatever the fill.
        {ShadowUpperRight, {kGrey, kGrey, page, page}, EffectShade::Grey},
        {ShadowLowerLeft, {page, page, kBlack, kBlack}, EffectShade::Black},
    };
    // Many of the sampled points must show the bare page, which a grid mark would spoil.
    app.Command(Cmd::GridOff);
    for (const auto& [name, top] : {std::pair{"Rectangle", 400}, {"Ellipse", 1400}}) {
        for (int i = 0; const auto& each : cases) {
            // Six shapes go in a row, 480 apart, and the next row is 500 lower: case 7 stands at x
            // 960, y 900 for the rectangles. The ellipses start at 1400, below both rows of
            // rectangles.
            const ObjectId id = Drop(name, {480 * (1 + i % 6), top + 500 * (i / 6)}, kOrange);
            ++i;
            app.Object(id).shape.style.bEffect = {each.code, each.shade};
            app.Object(id).shape.style.nEffectDepth = 30;
            Repaint();
            // A point 14 outside the bounds is about halfway into an effect 30 deep, clear of the
            // border and of the far edge.
            const RECT outside = Inflated(app.Bounds(id), 14, 14);
            const POINT centre = app.Centre(id);
            EXPECT_EQ((std::array{ColorAt({centre.x, outside.top}), ColorAt({outside.right, centre.y}),
                                  ColorAt({centre.x, outside.bottom}), ColorAt({outside.left, centre.y})}),
                      each.around)
                << name << " " << int(each.code);
        }
    }
}

TEST_F(Painting, ALineCastsItsShadowOrItsExtrusionAsAShadowTowardsItsDirection) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId left = app.DropShape("Process", Cell{1, 2});
    const ObjectId right = app.DropShape("Process", Cell{5, 2});
    const ObjectId line = app.Connect(left, right);
    // The code below uses the line part of the object, which only a line has.
    ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
    const std::vector<POINT> points = app.Points(line);
    ASSERT_EQ(points.front().y, points.back().y) << "a level line";
    const POINT start = points.front(), middle{(start.x + points.back().x) / 2, start.y};
    const COLORREF page = app.Chart().settings.crPage;
    // At 20 thick the line reaches 10 to each side, and a shadow moved by 30 covers 20 to 40. A
    // sample 30 away therefore hits the middle of the shadow.
    app.Object(line).line.stroke = {kBlue, LineStyle::Solid, 20};
    constexpr COLORREF kNavy = RGB(0, 0, 128), kGrey = RGB(128, 128, 128); // the dark shade of blue: lightness 16
    using enum EffectCode;
    // The way gives the signs of the shift, with y growing downwards. Extrusions stand beside
    // shadows because on a line both must look alike.
    const struct {
        Effect effect;
        POINT way;
        COLORREF shadow;
    } cases[] = {
        {{ExtrudeLowerRight}, {1, 1}, kNavy},
        {{ShadowLowerLeft}, {-1, 1}, kNavy},
        {{ShadowUpperRight, EffectShade::Grey}, {1, -1}, kGrey},
        {{ExtrudeUpperLeft, EffectShade::Black}, {-1, -1}, kBlack},
    };
    for (const auto& each : cases) {
        app.Object(line).line.bEffect = each.effect;
        app.Object(line).line.nEffectDepth = 30;
        Repaint();
        // Along the line, 30 below or above it; and just after its start only when it goes left, as the shadow of
        // its round cap, 10 long, would start 15 after that point.
        EXPECT_EQ(ColorAt(middle + POINT{0, 30 * each.way.y}), each.shadow) << int(each.effect.code);
        // The side the shadow does not fall to must stay bare.
        EXPECT_EQ(ColorAt(middle - POINT{0, 30 * each.way.y}), page) << int(each.effect.code);
        EXPECT_EQ(ColorAt(start + POINT{5, 30 * each.way.y}), each.way.x < 0 ? each.shadow : page)
            << int(each.effect.code);
        // The shadow must not cover the line itself.
        EXPECT_EQ(ColorAt(middle), kBlue);
    }
}

TEST_F(Painting, APictureOfAFixedMappingTakesItsOwnSizeOnTheChart) {
    // Each of these is an inch wide and half an inch high on the screen: 320 by 160 chart units at full size, and half
    // that at twice the size.
    app.NewChart(TemplateKind::Freestyle);
    // The widths are the units in an inch: 2540 hundredths of a millimetre, 254 tenths, 1000 and
    // 100 parts of an inch, 1440 twips and 96 pixels. One height is negative, and the result must
    // be positive all the same.
    const struct {
        int mm, xExt, yExt;
    } cases[] = {
        {MM_HIMETRIC, 2540, 1270}, {MM_LOMETRIC, 254, -127}, {MM_HIENGLISH, 1000, 500},
        {MM_LOENGLISH, 100, 50},   {MM_TWIPS, 1440, 720},    {MM_TEXT, 96, 48},
    };
    for (const auto& [zoom, size] : {std::pair{Cmd::Zoom100, POINT{320, 160}}, {Cmd::Zoom200, POINT{160, 80}}}) {
        app.Command(zoom);
        for (const auto& each : cases)
            EXPECT_EQ(MetafilePictExtentToChart(app.View(), {each.mm, each.xExt, each.yExt}), size)
                << each.mm << " " << zoom;
    }
}

TEST_F(Painting, ThePageTakesItsColourOnlyInTheColourMode) {
    app.NewChart(TemplateKind::Freestyle);
    app.Command(Cmd::GridOff);
    app.Chart().settings.crPage = RGB(255, 240, 200);
    // The page colour stays set in the chart throughout, so only the mode can make the difference
    // on the screen.
    for (const auto& [mode, shown] : {std::pair{Cmd::ViewColors, RGB(255, 240, 200)},
                                      {Cmd::ViewGrayScale, kWhite},
                                      {Cmd::ViewBlackWhite, kWhite}}) {
        app.Command(mode);
        Repaint();
        EXPECT_EQ(ColorAt({1000, 1000}), shown) << mode;
    }
}

TEST_F(Painting, ALinesLabelHidesThePieceOfLineUnderItInThePagesColour) {
    app.NewChart(TemplateKind::Flow);
    app.Chart().settings.crPage = RGB(255, 240, 200);
    const ObjectId line = app.Connect(app.DropShape("Process", Cell{1, 2}), app.DropShape("Process", Cell{5, 2}));
    ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
    const POINT middle{(app.Points(line).front().x + app.Points(line).back().x) / 2, app.Points(line).front().y};
    app.Object(line).line.stroke = {kBlue, LineStyle::Solid, 20};
    Repaint();
    // Without this check the last one could pass merely because no line was drawn there.
    ASSERT_EQ(ColorAt(middle), kBlue);
    // A text object on the line, drawn after it, as the program keeps labels.
    ChartObject& text = app.Object(app.DropShape("Process", Cell{3, 5}));
    // The dropped shape is turned by hand into the text of the line: no shape key, the line as its
    // owner, and a text area of 120 by 80 around the middle of the line.
    text.shape.key = {};
    text.shape.lpOwnerLine = &app.Object(line);
    text.shape.rcText = Inflated(RectAt(middle, {}), 60, 40);
    // Taken out before it is appended, so that it stands in the order once, after the line.
    RemoveFromDrawOrder(app.Chart(), text);
    AppendToDrawOrder(app.Chart(), text);
    Repaint();
    EXPECT_EQ(ColorAt(middle), RGB(255, 240, 200));
}

TEST_F(Painting, ThreeVennShapesShowFourBlends) {
    app.NewChart(TemplateKind::Venn);
    std::vector<COLORREF> fills;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set", "Red Set"}) {
        // The counter goes up before it is used, so the shapes stand in neighbouring cells 1, 2
        // and 3 of one row, near enough to overlap.
        const ObjectId id = app.DropShape(name, Cell{++i, 2});
        fills.push_back(app.Object(id).shape.style.fill1);
    }
    Repaint();
    // Gathers the colours found anywhere in the view, so a test need not know where an overlap
    // lies.
    const auto shown = [&] {
        const Picture picture = app.Capture(app.View());
        return std::set(picture.pixels.begin(), picture.pixels.end());
    };
    // The three pairs and the full set of three make the four blends.
    for (const auto& subset : {std::vector{fills[0], fills[1]}, {fills[0], fills[2]}, {fills[1], fills[2]}, fills})
        EXPECT_TRUE(shown().contains(BlendOverlapColor(subset, false)));

    // With equal fills a plain mix would be invisible, so an overlap must be shaded instead: 255 x
    // 3/4 gives 191. In the lighter mode the other channels go a quarter of the way to white,
    // which gives 64.
    for (ChartObject* shape : ChartObjects(app.Chart())) shape->shape.style.fill1 = kRed;
    Repaint();
    EXPECT_TRUE(shown().contains(RGB(191, 0, 0)));
    app.Command(Cmd::LightenDarken);
    EXPECT_TRUE(shown().contains(RGB(255, 64, 64)));
    EXPECT_FALSE(shown().contains(RGB(191, 0, 0)));
}

} // namespace
} // namespace test
