// What chart painting records in a metafile, to the unit: the faces of effects, shadows, labels and line bodies.
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/view/used_pages.h"
#include "files/export/metafile_export.h"
#include "files/shapes/shape_def.h"
#include "layout/connectors/band_outline.h"
#include "layout/connectors/line_geometry.h"
#include "layout/template/grid_types.h"
#include "layout/template/template.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "render/effects/effect_geometry.h"
#include "render/effects/effects.h"
#include "render/effects/venn.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/lightness.h"
#include "render/paint/chart_painter.h"
#include "render/paint/render_flags.h"
#include "shell/util/draw_utils.h"
#include "shell/util/geometry.h"
#include "shell/util/printer.h"
#include "support/app.h"
#include "text/model/font_table.h"

#include <cmath>
#include <set>

using namespace platform;

namespace test {
namespace {

using namespace luma;

using Points = std::vector<POINT>;

/// Stands for a hollow brush or a null pen.
constexpr COLORREF kNone = 0xFFFFFFFF;

/// A figure as the metafile holds it, with the colours of the brush and the pen that were selected for it.
struct Figure {
    WORD function;
    Points points;
    COLORREF brush;
    COLORREF pen;

    bool operator==(const Figure&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Figure& figure) {
        out << std::hex << figure.function << std::dec << " [";
        for (const POINT point : figure.points) out << " " << point.x << "," << point.y;
        return out << " ] brush " << std::hex << figure.brush << " pen " << figure.pen << std::dec;
    }
};

/// Walks the records as a player would, keeping the objects that each slot holds.
std::vector<Figure> FiguresOf(ByteView metafile) {
    struct Object {
        bool brush = false, pen = false;
        COLORREF color = kNone;
    };
    const auto parsed = ParseMetaFile(metafile);
    EXPECT_TRUE(parsed && !parsed->damaged);
    if (!parsed) return {};
    std::vector<std::optional<Object>> slots(std::max(parsed->objectCount, 1));
    COLORREF brush = kWhite, pen = kBlack;
    std::vector<Figure> figures;
    for (const METARECORD& record : parsed->records) {
        const WORD function = record.rdFunction;
        const auto points = [&](std::size_t from, std::size_t count) {
            Points list;
            for (std::size_t i = 0; i < count; ++i)
                list.push_back({record.Signed(from + 2 * i), record.Signed(from + 2 * i + 1)});
            return list;
        };
        constexpr WORD kCreated[] = {META_CREATEBRUSHINDIRECT,   META_CREATEPENINDIRECT, META_CREATEFONTINDIRECT,
                                     META_CREATEPALETTE,         META_CREATEBRUSH,       META_CREATEPATTERNBRUSH,
                                     META_DIBCREATEPATTERNBRUSH, META_CREATEREGION,      META_CREATEBITMAP,
                                     META_CREATEBITMAPINDIRECT};
        if (std::ranges::find(kCreated, function) != std::end(kCreated)) {
            Object object;
            if (function == META_CREATEBRUSHINDIRECT)
                object = {true, false, record.Unsigned(0) == BS_NULL ? kNone : record.Long(1)};
            if (function == META_CREATEPENINDIRECT)
                object = {false, true, record.Unsigned(0) == PS_NULL ? kNone : record.Long(3)};
            const auto free = std::ranges::find_if(slots, [](const auto& slot) { return !slot; });
            if (free == slots.end())
                slots.push_back(object);
            else
                *free = object;
        } else if (function == META_SELECTOBJECT && record.Unsigned(0) < slots.size() && slots[record.Unsigned(0)]) {
            const Object& object = *slots[record.Unsigned(0)];
            if (object.brush) brush = object.color;
            if (object.pen) pen = object.color;
        } else if (function == META_DELETEOBJECT && record.Unsigned(0) < slots.size()) {
            slots[record.Unsigned(0)].reset();
        } else if (function == META_POLYGON || function == META_POLYLINE) {
            figures.push_back({function, points(1, record.Unsigned(0)), brush, pen});
        } else if (function == META_RECTANGLE || function == META_ELLIPSE) {
            figures.push_back(
                {function, {{record.Signed(3), record.Signed(2)}, {record.Signed(1), record.Signed(0)}}, brush, pen});
        }
    }
    return figures;
}

class PaintingRecords : public testing::Test {
protected:
    PaintingRecords() {
        app.NewChart(TemplateKind::Freestyle);
        app.Command(Cmd::GridOff);
    }

    /// A rectangle wider than it is high, away from the grid.
    ObjectId Box(const RECT& bounds, COLORREF fill) {
        const ObjectId id = app.DropShape("Rectangle", RectCenter(bounds));
        ChartObject& shape = app.Object(id);
        shape.rcBounds = bounds;
        shape.shape.style.fill1 = fill;
        shape.shape.style.border = {kBlack, LineStyle::Solid, 0};
        return id;
    }

    /// An ellipse wider than it is high, away from the grid, with an effect: having no corners, its outline is traced.
    void EffectEllipse(COLORREF fill, EffectCode effect, int depth) {
        ChartObject& shape = app.Object(app.DropShape("Ellipse", POINT{800, 800}));
        shape.rcBounds = {500, 600, 1100, 900};
        shape.shape.style.fill1 = fill;
        shape.shape.style.bEffect = {effect};
        shape.shape.style.nEffectDepth = depth;
    }

    std::vector<Figure> Record() {
        const RECT frame = Inflated(GetObjectsBounds(app.Chart(), false), 200, 200);
        return FiguresOf(RecordChartMetafile(app.Chart(), frame, kRenderForScreen));
    }

    /// The body of a shape: the figure of its own fill.
    static Points BodyOf(const std::vector<Figure>& figures, COLORREF fill) {
        const auto body = std::ranges::find_if(figures, [&](const Figure& figure) {
            return figure.function == META_POLYGON && figure.brush == fill && figure.points.size() == 4;
        });
        return body == figures.end() ? Points{} : body->points;
    }

    App app;
};

constexpr COLORREF kOrange = RGB(200, 100, 50);
constexpr COLORREF kLight = RGB(230, 179, 153), kDark = RGB(102, 51, 26); // of orange, at lightness 48 and 16

TEST_F(PaintingRecords, AnExtrusionDrawsTheFacesThatItsDirectionShowsHindmostFirstAndSteepOnesDark) {
    using enum EffectCode;
    // Corners 0 to 3 clockwise from the top left; edge i runs from corner i to the next.
    const struct {
        EffectCode code;
        POINT offset;
        std::vector<int> edges;
    } cases[] = {
        {ExtrudeLowerRight, {30, 30}, {1, 2}},
        {ExtrudeLowerLeft, {-30, 30}, {2, 3}},
        {ExtrudeUpperRight, {30, -30}, {0, 1}},
        {ExtrudeUpperLeft, {-30, -30}, {0, 3}},
    };
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    for (const auto& each : cases) {
        app.Object(id).shape.style.bEffect = {each.code};
        app.Object(id).shape.style.nEffectDepth = 30;
        const std::vector<Figure> figures = Record();
        const Points corners = BodyOf(figures, kOrange);
        ASSERT_EQ(corners.size(), 4U) << int(each.code);
        std::vector<Figure> faces;
        for (const int edge : each.edges) {
            const POINT from = corners[edge], to = corners[(edge + 1) % 4];
            faces.push_back({META_POLYGON,
                             {from, from + each.offset, to + each.offset, to},
                             from.x == to.x ? kDark : kLight,
                             kBlack});
        }
        const std::vector<Figure> drawn(figures.begin(),
                                        std::ranges::find(figures, Figure{META_POLYGON, corners, kOrange, kBlack}));
        EXPECT_EQ(drawn, faces) << int(each.code);
    }
}

TEST_F(PaintingRecords, AnExtrusionTakesTheStockGreysUnlessItsShadeIsTheFillsInTheColourMode) {
    constexpr COLORREF kLightGrey = RGB(192, 192, 192), kGrey = RGB(128, 128, 128);
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    const struct {
        EffectShade shade;
        Cmd::Id mode;
        COLORREF body, light, dark;
    } cases[] = {
        {EffectShade::Colored, Cmd::ViewColors, kOrange, kLight, kDark},
        {EffectShade::Grey, Cmd::ViewColors, kOrange, kLightGrey, kGrey},
        {EffectShade::Black, Cmd::ViewColors, kOrange, kLightGrey, kGrey},
        {EffectShade::Colored, Cmd::ViewGrayScale, RGB(124, 124, 124), kLightGrey, kGrey},
    };
    for (const auto& each : cases) {
        app.Command(each.mode);
        app.Object(id).shape.style.bEffect = {EffectCode::ExtrudeLowerRight, each.shade};
        app.Object(id).shape.style.nEffectDepth = 30;
        const std::vector<Figure> figures = Record();
        const Points corners = BodyOf(figures, each.body);
        ASSERT_EQ(corners.size(), 4U) << int(each.shade);
        // The right side is steep and dark, the bottom flat and light.
        const std::vector<Figure> faces(figures.begin(), figures.begin() + 2);
        EXPECT_EQ(std::vector({faces[0].brush, faces[1].brush}), std::vector({each.dark, each.light}))
            << int(each.shade);
    }
    app.Command(Cmd::ViewColors);
    // A definition that takes no styling gives white faces.
    FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags.Clear(ShapeFlag::AllowStyling);
    const std::vector<Figure> figures = Record();
    EXPECT_EQ(std::vector({figures[0].brush, figures[1].brush}), std::vector({kWhite, kWhite}));
}

TEST_F(PaintingRecords, AnEdgeAsSteepAsItIsWideIsExtrudedLight) {
    // A diamond in a square: of its edges at 45 degrees, only the lower right one faces an extrusion to the lower
    // right (the two beside it run along it), and it counts as flat.
    ChartObject& diamond = app.Object(app.DropShape("Diamond", POINT{800, 800}));
    diamond.rcBounds = {400, 400, 720, 720};
    diamond.shape.style.fill1 = kOrange;
    diamond.shape.style.bEffect = {EffectCode::ExtrudeLowerRight};
    diamond.shape.style.nEffectDepth = 30;
    const std::vector<Figure> figures = Record();
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures.front(),
              (Figure{META_POLYGON, {{720, 560}, {750, 590}, {590, 750}, {560, 720}}, kLight, kBlack}));
}

TEST_F(PaintingRecords, OnlyTheObjectsThatMeetTheAreaAreDrawn) {
    // A shape's bounds are grown by a unit on each side before they are met with the area, 300 to 800 across and
    // 300 to 700 down: a side that ends on the area's edge is drawn, one a unit short of it is not.
    const struct {
        RECT bounds;
        bool drawn;
    } cases[] = {
        {{400, 400, 700, 560}, true},  {{1400, 400, 1700, 560}, false}, {{200, 400, 300, 560}, true},
        {{200, 400, 299, 560}, false}, {{801, 400, 900, 560}, false},   {{800, 400, 900, 560}, true},
        {{400, 200, 700, 299}, false}, {{400, 200, 700, 300}, true},    {{400, 701, 700, 800}, false},
        {{400, 700, 700, 800}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) Box(cases[i].bounds, RGB(10, 20 + int(i), 90));
    const std::vector<Figure> figures =
        FiguresOf(RecordChartMetafile(app.Chart(), {300, 300, 800, 700}, kRenderForScreen));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(!BodyOf(figures, RGB(10, 20 + int(i), 90)).empty(), cases[i].drawn) << i;
}

TEST_F(PaintingRecords, APlaqueRimsEveryEdgeLightAboveAndLeftAndDarkBelowAndRight) {
    // The rim runs as deep outside each corner as the plaque, a unit for the thinnest; one of no depth or less has
    // none, and the body comes first.
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    app.Object(id).shape.style.bEffect = {EffectCode::Plaque};
    for (const int d : {25, 1, 0, -25}) {
        app.Object(id).shape.style.nEffectDepth = d;
        const std::vector<Figure> figures = Record();
        const Points c = BodyOf(figures, kOrange);
        ASSERT_EQ(c.size(), 4U) << d;
        if (d <= 0) {
            EXPECT_EQ(figures.front().brush, kOrange) << d;
            continue;
        }
        // The face of edge t -> o is (c[t], rim[t], rim[o], c[o]), o from 0.
        const Points rim{c[0] + POINT{-d, -d}, c[1] + POINT{d, -d}, c[2] + POINT{d, d}, c[3] + POINT{-d, d}};
        const std::vector<Figure> faces{
            {META_POLYGON, {c[3], rim[3], rim[0], c[0]}, kLight, kBlack},
            {META_POLYGON, {c[0], rim[0], rim[1], c[1]}, kLight, kBlack},
            {META_POLYGON, {c[1], rim[1], rim[2], c[2]}, kDark, kBlack},
            {META_POLYGON, {c[2], rim[2], rim[3], c[3]}, kDark, kBlack},
        };
        ASSERT_GT(figures.size(), 4U) << d;
        EXPECT_EQ(std::vector(figures.begin(), figures.begin() + 4), faces) << d;
    }
}

TEST_F(PaintingRecords, APlaqueLeavesOutThePointsThatItsOutlineRepeatsAndAnExtrusionTheirEdgesOfNoLength) {
    // A picture of one polygon that gives a corner twice, or its first point twice and again at its end, has the
    // rim and the faces of its four corners, as a rectangle has them: the rim 25 outside each corner. Extruded to the
    // lower right it shows the faces of the right side and the bottom alone, the edges of no length left out
    // although an edge of no length counts as facing every extrusion.
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    ChartObject& shape = app.Object(id);
    shape.shape.style.nEffectDepth = 25;
    ShapeDef& def = *FindShapeDef(*app.Chart().hShapeDefTable, shape.shape.key);
    def.pictureRect = {0, 0, kShapeUnits, kShapeUnits};
    const Points c{{400, 400}, {700, 400}, {700, 560}, {400, 560}};
    const Points rim{{375, 375}, {725, 375}, {725, 585}, {375, 585}};
    constexpr POINT kOffset{25, 25};
    const struct {
        EffectCode code;
        std::vector<Figure> faces;
    } cases[] = {
        {EffectCode::Plaque,
         {
             {META_POLYGON, {c[3], rim[3], rim[0], c[0]}, kLight, kBlack},
             {META_POLYGON, {c[0], rim[0], rim[1], c[1]}, kLight, kBlack},
             {META_POLYGON, {c[1], rim[1], rim[2], c[2]}, kDark, kBlack},
             {META_POLYGON, {c[2], rim[2], rim[3], c[3]}, kDark, kBlack},
         }},
        {EffectCode::ExtrudeLowerRight,
         {
             {META_POLYGON, {c[1], c[1] + kOffset, c[2] + kOffset, c[2]}, kDark, kBlack},
             {META_POLYGON, {c[2], c[2] + kOffset, c[3] + kOffset, c[3]}, kLight, kBlack},
         }},
    };
    for (const auto& each : cases) {
        shape.shape.style.bEffect = {each.code};
        for (const Points& polygon : {Points{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}},
                                      Points{{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}}) {
            const HDC dc = CreateMetaFile();
            SetWindowExt(dc, 100, 100);
            Polygon(dc, polygon);
            def.metafile = CloseMetaFileToBytes(dc);
            const std::vector<Figure> figures = Record();
            const std::size_t count = each.faces.size();
            ASSERT_GT(figures.size(), count) << polygon.size();
            EXPECT_EQ(std::vector(figures.begin(), figures.begin() + count), each.faces)
                << int(each.code) << ", " << polygon.size() << " points";
            EXPECT_EQ(figures[count].brush, kOrange) << int(each.code) << ": the body comes next";
        }
    }
}

TEST_F(PaintingRecords, AShadowIsTheShapesOwnFigureMovedByItsDepthInItsShade) {
    // The fill's dark shade only in the colour mode, black elsewhere; grey for a definition that takes no styling.
    using enum EffectCode;
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    const struct {
        Effect effect;
        POINT offset;
        COLORREF shadow;
        Cmd::Id mode = Cmd::ViewColors;
        COLORREF body = kOrange; ///< kNone for the definition's own colours, the body being drawn last
        bool styled = true;
    } cases[] = {
        {{ShadowLowerRight}, {20, 20}, kDark},
        {{ShadowLowerLeft, EffectShade::Grey}, {-20, 20}, kGrey},
        {{ShadowUpperRight, EffectShade::Black}, {20, -20}, kBlack},
        {{ShadowUpperLeft}, {-20, -20}, kDark},
        {{ShadowLowerRight}, {20, 20}, kBlack, Cmd::ViewGrayScale, RGB(124, 124, 124)},
        {{ShadowLowerRight}, {20, 20}, kGrey, Cmd::ViewColors, kNone, false},
    };
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    ShapeFlags& flags = FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags;
    for (const auto& each : cases) {
        app.Command(each.mode);
        flags.Set(ShapeFlag::AllowStyling, each.styled);
        app.Object(id).shape.style.bEffect = each.effect;
        app.Object(id).shape.style.nEffectDepth = 20;
        const std::vector<Figure> figures = Record();
        ASSERT_FALSE(figures.empty());
        Points corners = each.body == kNone ? figures.back().points : BodyOf(figures, each.body);
        ASSERT_EQ(corners.size(), 4U) << int(each.effect.code) << " " << each.styled;
        for (POINT& corner : corners) corner += each.offset;
        EXPECT_EQ(figures.front(), (Figure{META_POLYGON, corners, each.shadow, kNone}))
            << int(each.effect.code) << " " << each.mode << " " << each.styled;
    }
    app.Command(Cmd::ViewColors);
    flags.Set(ShapeFlag::AllowStyling);
    // A link marks its shape with a black shadow to the lower right, 20 deep, in place of its effect.
    app.Object(id).shape.linkPath = "other.lu";
    Points corners = BodyOf(Record(), kOrange);
    ASSERT_EQ(corners.size(), 4U);
    for (POINT& corner : corners) corner += POINT{20, 20};
    EXPECT_EQ(Record().front(), (Figure{META_POLYGON, corners, kBlack, kNone}));

    // A border of 9 widens the shadow by 9 / 2 = 4 on every side.
    app.Object(id).shape.linkPath = {};
    app.Object(id).shape.style.border.width = 9;
    app.Object(id).shape.style.bEffect = {ShadowUpperLeft};
    const std::vector<Figure> widened = Record();
    const Points c = BodyOf(widened, kOrange);
    ASSERT_EQ(c.size(), 4U);
    const Points grown{c[0] + POINT{-24, -24}, c[1] + POINT{-16, -24}, c[2] + POINT{-16, -16}, c[3] + POINT{-24, -16}};
    EXPECT_EQ(widened.front(), (Figure{META_POLYGON, grown, kDark, kNone}));
}

TEST_F(PaintingRecords, AShadowIsCastUnlessHollowAndMarksANoteALinkOrALaunchUnlessTheChartSaysNot) {
    // A link or a launch marks its shape with a black shadow to the lower right, 20 deep, in place of any effect; a
    // note alone casts the shape's own, which without an effect lies under the body.
    using enum EffectCode;
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    ChartSettings& settings = app.Chart().settings;
    const struct {
        const char* shape;
        Effect effect;
        bool hollow, note, link, launch, marked;
        std::optional<POINT> offset; ///< Of the shadow, if any.
        COLORREF shadow = kBlack;
    } cases[] = {
        {"solid", {ShadowLowerLeft}, false, false, false, false, true, POINT{-20, 20}, kDark},
        {"hollow", {ShadowLowerLeft}, true, false, false, false, true, {}},
        {"with a note", {}, false, true, false, false, true, POINT{}, kDark},
        {"with a note the chart leaves unmarked", {}, false, true, false, false, false, {}},
        {"with a launch", {}, false, false, false, true, true, POINT{20, 20}},
        {"with a launch the chart leaves unmarked", {}, false, false, false, true, false, {}},
        {"with a link the chart leaves unmarked", {}, false, false, true, false, false, {}},
        {"with a link and an extrusion", {ExtrudeUpperLeft}, false, false, true, false, true, POINT{20, 20}},
    };
    for (const auto& each : cases) {
        Shape& shape = app.Object(id).shape;
        shape.style.bEffect = each.effect;
        shape.style.nEffectDepth = 20;
        shape.style.pattern = each.hollow ? FillPattern::Hollow : FillPattern::Solid;
        shape.hasSecondText = each.note;
        shape.linkPath = each.link ? std::optional<std::string>("other.lu") : std::nullopt;
        shape.launchCommand = each.launch ? std::optional<std::string>("run") : std::nullopt;
        for (Indicator* indicator : {&settings.noteIndicator, &settings.linkIndicator, &settings.launchIndicator})
            indicator->noShadow = !each.marked;
        const std::vector<Figure> figures = Record();
        ASSERT_EQ(figures.size(), each.offset ? 2U : 1U) << each.shape;
        const Figure& body = figures.back();
        ASSERT_EQ(std::pair(body.brush, body.points.size()), std::pair(each.hollow ? kNone : kOrange, 4UL))
            << each.shape;
        if (!each.offset) continue;
        Points shadow = body.points;
        for (POINT& corner : shadow) corner += *each.offset;
        EXPECT_EQ(figures.front(), (Figure{META_POLYGON, shadow, each.shadow, kNone})) << each.shape;
    }
    // A definition that takes no extrusion casts it as a shadow in the same direction.
    FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags.Set(ShapeFlag::No3D);
    app.Object(id).shape.style.bEffect = {ExtrudeLowerLeft};
    app.Object(id).shape.style.nEffectDepth = 30;
    app.Object(id).shape.linkPath.reset();
    const std::vector<Figure> figures = Record();
    ASSERT_EQ(figures.size(), 2U);
    Points shadow = figures[1].points;
    for (POINT& corner : shadow) corner += POINT{-30, 30};
    EXPECT_EQ(figures.front(), (Figure{META_POLYGON, shadow, kDark, kNone}));
}

TEST_F(PaintingRecords, APlotterDrawsNoShadow) {
    // Neither a shadow effect nor the mark of a link: the body alone, as on any other device with its shadow first.
    struct Plotter : DeviceDriver {
        int Capability(int index) const override {
            return index == TECHNOLOGY ? DT_PLOTTER : DeviceDriver::Capability(index);
        }
        bool Records() const override { return true; }
    };
    RegisterDeviceDriver("PLOTTER", [](auto...) { return std::make_unique<Plotter>(); });
    const ScopeExit unregister([] { RegisterDeviceDriver("PLOTTER", {}); });
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    Shape& shape = app.Object(id).shape;
    for (const bool link : {false, true}) {
        shape.style.bEffect = {link ? EffectCode::None : EffectCode::ShadowLowerRight};
        shape.style.nEffectDepth = 20;
        shape.linkPath = link ? std::optional<std::string>("other.lu") : std::nullopt;
        ASSERT_EQ(Record().size(), 2U) << link;
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        const OwnedDC dc(CreateDC("PLOTTER"));
        DrawChartPage(app.Chart(), app.Chart().settings, dc, {0, 0, 2000, 2000}, RenderFlag::Ordinary);
        const std::vector<Figure> figures = FiguresOf(RecordedMetaFile(dc));
        ASSERT_EQ(figures.size(), 1U) << link;
        EXPECT_EQ(figures.front().brush, kOrange) << link;
    }
}

TEST_F(PaintingRecords, OnlyOnThePrintersPageOfThePostScriptDriverThatNeedsItIsAShapeFirstPaintedWhite) {
    // That driver lets what lies beneath show through patterns. The white body has the shape's own pen, as wide as
    // the border only when it is solid.
    struct Printer : DeviceDriver {
        int Capability(int index) const override {
            return index == TECHNOLOGY ? DT_RASPRINTER : DeviceDriver::Capability(index);
        }
        bool Records() const override { return true; }
    };
    for (const char* driver : {"KVRPS", "PSCRIPT"})
        RegisterDeviceDriver(driver, [](auto...) { return std::make_unique<Printer>(); });
    const ScopeExit unregister([] {
        for (const char* driver : {"KVRPS", "PSCRIPT"}) RegisterDeviceDriver(driver, {});
    });
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    const ObjectId id = Box({400, 400, 700, 560}, kOrange);
    const struct {
        const char* driver;
        bool printing;
        LineStyle border;
        std::vector<int> whitePens; ///< The widths of the white pens made, in order.
    } cases[] = {
        {"KVRPS", true, LineStyle::Solid, {9}},
        {"kvrps", true, LineStyle::Dash, {0}},
        {"KVRPS", false, LineStyle::Solid, {}}, // not the page being printed
        {"PSCRIPT", true, LineStyle::Solid, {}},
    };
    for (const auto& each : cases) {
        app.Object(id).shape.style.border = {kNavy, each.border, 9};
        const ScopedValue printer(gCurrentPrinter.name.driver, std::string(each.driver));
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        const OwnedDC dc(CreateDC(each.driver));
        {
            const ScopedValue page(gPrintDC, each.printing ? dc.Get() : HDC{});
            DrawChartPage(app.Chart(), app.Chart().settings, dc, {0, 0, 2000, 2000}, RenderFlag::Ordinary);
        }
        const Bytes recorded = RecordedMetaFile(dc);
        const std::vector<Figure> figures = FiguresOf(recorded);
        const Points corners = BodyOf(figures, kOrange);
        ASSERT_EQ(corners.size(), 4U) << each.driver;
        std::vector<Figure> bodies{{META_POLYGON, corners, kOrange, kNavy}};
        if (!each.whitePens.empty()) bodies.insert(bodies.begin(), {META_POLYGON, corners, kWhite, kWhite});
        EXPECT_EQ(figures, bodies) << each.driver << " " << each.printing << " " << int(each.border);
        std::vector<int> whitePens;
        const auto parsed = ParseMetaFile(recorded);
        for (const METARECORD& record : parsed->records)
            if (record.rdFunction == META_CREATEPENINDIRECT && record.Long(3) == kWhite)
                whitePens.push_back(record.Signed(1));
        EXPECT_EQ(whitePens, each.whitePens) << each.driver << " " << each.printing << " " << int(each.border);
    }
}

TEST_F(PaintingRecords, AShapeWithASheenCastsTheShadowOfItsFirstFillAlone) {
    // A cube is three faces, each a fill of its own; the shadow of a shape whose later fills are a sheen over the
    // first is that of the first alone.
    const ObjectId id = app.DropShape("Cube", POINT{800, 800});
    app.Object(id).shape.style.bEffect = {EffectCode::ShadowLowerRight, EffectShade::Black};
    app.Object(id).shape.style.nEffectDepth = 20;
    const auto shadows = [&] {
        const std::vector<Figure> figures = Record();
        return std::ranges::count_if(figures, [](const Figure& figure) { return figure.brush == kBlack; });
    };
    EXPECT_EQ(shadows(), 3);
    FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags.Set(ShapeFlag::Sheen);
    EXPECT_EQ(shadows(), 1);
}

TEST_F(PaintingRecords, ALayersShadowIsItsTaperedFigureMovedWithItsApex) {
    // The taper pulls each point towards the apex by its height below it: moving the figure, its box and the apex
    // alike moves the tapered figure as a whole, so with a pen too thin to widen it the shadow is the body moved.
    app.NewChart(TemplateKind::Pyramid);
    const ObjectId id = app.DropShape("Red Layer", Cell{1, 3});
    ChartObject& layer = app.Object(id);
    layer.shape.style.fill1 = kOrange;
    layer.shape.style.border = {kBlack, LineStyle::Solid, 0};
    layer.shape.style.bEffect = {EffectCode::ShadowLowerLeft};
    layer.shape.style.nEffectDepth = 30;
    const std::vector<Figure> figures = Record();
    Points body = BodyOf(figures, kOrange);
    ASSERT_EQ(body.size(), 4U);
    ASSERT_NE(body[1].x - body[0].x, body[2].x - body[3].x) << "a layer is narrower at its top";
    for (POINT& corner : body) corner += POINT{-30, 30};
    EXPECT_EQ(figures.front(), (Figure{META_POLYGON, body, kDark, kNone}));
}

TEST_F(PaintingRecords, ALayersShadowIsWidenedByHalfItsBorderWithItsApexRaisedAsFarOrLoweredWhenInverted) {
    // A layer that fills its bounds (400, 400) to (800, 600) and has its own apex over its middle, 200 above it or
    // below it. A point at height y keeps 2 x (x - 600) x ((y - ay) x 200 / (edge - ay)) / 400 of its way from the
    // middle: the edge far from the apex keeps its width, the near one half of it. The shadow's box is the bounds
    // grown by 9 / 2 = 4 and moved by (-30, 30), (366, 426) to (774, 634); its apex is moved as far, and 4 further
    // from the layer, so that it too narrows by half: at the top (y - ay) x 204 / (edge - ay) = 200 x 204 / 408.
    app.NewChart(TemplateKind::Pyramid);
    ASSERT_TRUE(app.Chart().descTemplate->IsPyramid());
    ChartObject& layer = app.Object(app.DropShape("Red Layer", Cell{1, 3}));
    layer.rcBounds = {400, 400, 800, 600};
    layer.shape.style.fill1 = kOrange;
    layer.shape.style.border = {kBlack, LineStyle::Solid, 9};
    layer.shape.style.bEffect = {EffectCode::ShadowLowerLeft};
    layer.shape.style.nEffectDepth = 30;
    ShapeDef& def = *FindShapeDef(*app.Chart().hShapeDefTable, layer.shape.key);
    def.pictureRect = {0, 0, kShapeUnits, kShapeUnits};
    const HDC picture = CreateMetaFile();
    SetWindowExt(picture, 100, 100);
    Polygon(picture, Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    def.metafile = CloseMetaFileToBytes(picture);
    const struct {
        bool inverted;
        int apexY;
        Points body, shadow;
    } cases[] = {
        {false,
         200,
         {{500, 400}, {700, 400}, {800, 600}, {400, 600}},
         {{470, 426}, {670, 426}, {774, 634}, {366, 634}}},
        {true, 800, {{400, 400}, {800, 400}, {700, 600}, {500, 600}}, {{366, 426}, {774, 426}, {670, 634}, {470, 634}}},
    };
    for (const auto& each : cases) {
        app.Chart().settings.fPyramidInverted = each.inverted;
        layer.shape.rcCells = {600, each.apexY, 0, Shape::kStoredApexMark};
        const std::vector<Figure> figures = Record();
        ASSERT_EQ(figures.size(), 2U) << each.inverted;
        EXPECT_EQ(figures[0], (Figure{META_POLYGON, each.shadow, kDark, kNone})) << each.inverted;
        EXPECT_EQ(figures[1], (Figure{META_POLYGON, each.body, kOrange, kBlack})) << each.inverted;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

/// The text of each EXTTEXTOUT record, with its position, the sum of its character widths and the rectangle that it
/// is clipped to, if any.
struct Text {
    std::string text;
    POINT at;
    int width;
    RECT clip;
    COLORREF color; ///< The text colour and background mode in effect.
    int backgroundMode;
};

std::vector<Text> TextsOf(ByteView metafile) {
    std::vector<Text> texts;
    const auto parsed = ParseMetaFile(metafile);
    COLORREF color = kBlack;
    int backgroundMode = OPAQUE;
    for (const METARECORD& record : parsed->records) {
        if (record.rdFunction == META_SETTEXTCOLOR) color = record.Long(0);
        if (record.rdFunction == META_SETBKMODE) backgroundMode = record.Signed(0);
        if (record.rdFunction != META_EXTTEXTOUT) continue;
        const std::size_t count = record.Unsigned(2);
        const bool framed = record.Unsigned(3) & (ETO_CLIPPED | ETO_OPAQUE);
        const std::size_t from = framed ? 8 : 4;
        const ByteView bytes = record.BytesFrom(from);
        Text text{std::string(bytes.begin(), bytes.begin() + std::min(count, bytes.size())),
                  {record.Signed(1), record.Signed(0)},
                  0,
                  framed ? RECT{record.Signed(4), record.Signed(5), record.Signed(6), record.Signed(7)} : RECT{},
                  color,
                  backgroundMode};
        for (std::size_t i = 0; i < count; ++i) text.width += record.Signed(from + (count + 1) / 2 + i);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(PaintingRecords, ALabelShowsTheNumberAndTheMarksOfLinkNoteAndLaunchWhereItsShapeAlignsIt) {
    // Its top unlike its left, and so its text area's, so that the label's place cannot take the one for the other.
    const ObjectId id = Box({400, 250, 900, 700}, kWhite);
    ChartObject& shape = app.Object(id);
    shape.shape.szShapeNumber = "  7";
    shape.shape.showNumber = true;
    shape.shape.linkPath = "other.lu";
    shape.shape.hasSecondText = true;
    shape.shape.launchCommand = "run";
    ChartSettings& settings = app.Chart().settings;
    settings.linkIndicator.mark = "L";
    settings.noteIndicator.mark = "N";
    settings.launchIndicator.mark = "X";
    const RECT area = *GetShapeTextArea(app.Chart(), shape.shape.key, shape.rcBounds);
    ASSERT_NE(area.left, area.top);
    // Clipped to one line of the label's font, and a unit more.
    const TEXTMETRIC font = *GetFontEntryMetrics(*app.Chart().lpFontTable, settings.labelFontIndex);
    const RECT line{area.left, area.top, area.right, area.top + font.tmHeight + font.tmExternalLeading + 1};
    ShapeDef& def = *FindShapeDef(*app.Chart().hShapeDefTable, shape.shape.key);
    using enum ShapeTextAlign;
    for (const ShapeTextAlign align : {Left, Center, Right}) {
        def.textAlign = align;
        const RECT frame = Inflated(shape.rcBounds, 200, 200);
        const std::vector<Text> texts = TextsOf(RecordChartMetafile(app.Chart(), frame, kRenderForScreen));
        const auto label = std::ranges::find(texts, std::string("7LNX"), &Text::text);
        ASSERT_NE(label, texts.end()) << int(align);
        const int x = align == Left    ? area.left
                      : align == Right ? area.right - label->width
                                       : (area.left + area.right - label->width) / 2;
        EXPECT_EQ(label->at, (POINT{x, area.top})) << int(align);
        EXPECT_EQ(label->clip, line) << int(align);
        // Over a light fill, in black on what is behind it.
        EXPECT_EQ(std::pair(label->color, label->backgroundMode), std::pair(kBlack, TRANSPARENT));
    }
    // Over a dark fill, in white.
    shape.shape.style.fill1 = RGB(0, 0, 128);
    const std::vector<Text> texts =
        TextsOf(RecordChartMetafile(app.Chart(), Inflated(shape.rcBounds, 200, 200), kRenderForScreen));
    const auto label = std::ranges::find(texts, std::string("7LNX"), &Text::text);
    ASSERT_NE(label, texts.end());
    EXPECT_EQ(std::pair(label->color, label->backgroundMode), std::pair(kWhite, TRANSPARENT));

    // Without device text, as on paper, in the chart's label colour whatever the fill; in black and white, black.
    settings.labelColor = RGB(0, 128, 0);
    const struct {
        RenderFlags flags;
        ColorMode mode;
        COLORREF color;
    } inks[] = {
        {RenderFlag::Ordinary, ColorMode::Color, RGB(0, 128, 0)},
        {RenderFlag::Ordinary, ColorMode::BlackWhite, kBlack},
        {kRenderForScreen, ColorMode::BlackWhite, kBlack},
    };
    for (const auto& each : inks) {
        const ScopedValue shown(gDisplayColorMode, each.mode);
        const ScopedValue drawn(gDrawColorMode, gDrawColorMode);
        const std::vector<Text> inked =
            TextsOf(RecordChartMetafile(app.Chart(), Inflated(shape.rcBounds, 200, 200), each.flags));
        const auto found = std::ranges::find(inked, std::string("7LNX"), &Text::text);
        ASSERT_NE(found, inked.end()) << each.flags.ToBits() << " " << int(each.mode);
        EXPECT_EQ(found->color, each.color) << each.flags.ToBits() << " " << int(each.mode);
    }

    // A label of no text draws nothing, not even an empty text on its line: no number shown and no mark, a number
    // of blanks alone, or a link whose mark is empty.
    const struct {
        const char* name;
        bool showNumber;
        const char* number;
        std::optional<std::string> link;
    } empty[] = {
        {"nothing", false, "7", std::nullopt},
        {"blanks", true, "   ", std::nullopt},
        {"a link without a mark", false, "7", "other.lu"},
    };
    settings.linkIndicator.mark = "";
    shape.shape.hasSecondText = false;
    shape.shape.launchCommand.reset();
    for (const auto& each : empty) {
        shape.shape.showNumber = each.showNumber;
        shape.shape.szShapeNumber = each.number;
        shape.shape.linkPath = each.link;
        const std::vector<Text> drawn =
            TextsOf(RecordChartMetafile(app.Chart(), Inflated(shape.rcBounds, 200, 200), kRenderForScreen));
        EXPECT_EQ(std::ranges::find(drawn, line, &Text::clip), drawn.end()) << each.name;
    }
}

TEST_F(PaintingRecords, VennOverlapsAreFilledAsTracedPolygonsInTheirBlendsAndTheOutlinesDrawnAgain) {
    app.NewChart(TemplateKind::Venn);
    std::vector<COLORREF> fills;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set", "Red Set"}) {
        const ObjectId id = app.DropShape(name, Cell{++i, 2});
        fills.push_back(app.Object(id).shape.style.fill1);
    }
    std::vector<COLORREF> overlaps;
    for (const std::vector<COLORREF>& subset :
         {std::vector{fills[0], fills[1]}, {fills[0], fills[2]}, {fills[1], fills[2]}, fills})
        overlaps.push_back(BlendOverlapColor(subset, false));
    std::vector<COLORREF> traced;
    for (const Figure& figure : Record())
        if (figure.function == META_POLYGON && figure.points.size() == 100 && figure.pen == kNone)
            traced.push_back(figure.brush);
    EXPECT_EQ(traced, overlaps);
}

TEST_F(PaintingRecords, OnThePrintersPageOfADriverThatDrawsPathsVennOverlapsAreTracedPolygons) {
    // A printer that draws paths, by its driver's name or by the escape it has, gets each overlap as a polygon of 100
    // points without a pen, in its blend; any other printer, or the same one when it is not the page being printed,
    // gets it through the mask. A plotter gets polygons on any page.
    struct Printer : DeviceDriver {
        Printer(bool paths, int technology) : paths(paths), technology(technology) {}
        int Capability(int index) const override {
            return index == TECHNOLOGY ? technology : DeviceDriver::Capability(index);
        }
        bool Supports(int escape) const override { return paths && escape == BEGIN_PATH; }
        bool Records() const override { return true; }
        bool paths;
        int technology;
    };
    const struct {
        const char* driver;
        bool paths, printing, traced;
        int technology = DT_RASPRINTER;
    } cases[] = {
        {"PScript", false, true, true},
        {"LASER", true, true, true},
        {"LASER", false, true, false},
        {"PScript", false, false, false},
        {"PLOTTER", false, false, true, DT_PLOTTER},
    };
    app.NewChart(TemplateKind::Venn);
    std::vector<COLORREF> fills;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set"})
        fills.push_back(app.Object(app.DropShape(name, Cell{++i, 2})).shape.style.fill1);
    const COLORREF blend = BlendOverlapColor(fills, false);
    for (const auto& each : cases) {
        RegisterDeviceDriver(each.driver,
                             [&](auto...) { return std::make_unique<Printer>(each.paths, each.technology); });
        const ScopeExit unregister([&] { RegisterDeviceDriver(each.driver, {}); });
        const ScopedValue printer(gCurrentPrinter.name.driver, std::string(each.driver));
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        const OwnedDC dc(CreateDC(each.driver));
        {
            const ScopedValue page(gPrintDC, each.printing ? dc.Get() : HDC{});
            DrawChartPage(app.Chart(), app.Chart().settings, dc, {0, 0, 4000, 4000}, RenderFlag::Ordinary);
        }
        std::vector<COLORREF> traced;
        for (const Figure& figure : FiguresOf(RecordedMetaFile(dc)))
            if (figure.function == META_POLYGON && figure.points.size() == 100 && figure.pen == kNone)
                traced.push_back(figure.brush);
        EXPECT_EQ(traced, each.traced ? std::vector{blend} : std::vector<COLORREF>{})
            << each.driver << " " << each.paths << " " << each.printing;
    }
}

TEST_F(PaintingRecords, AnOverlapIsTracedOnItsOwnPixels) {
    // Two squares made Venn shapes overlap in (300, 200)-(500, 400), a pixel a unit: the fill covers the pixels from
    // 300 to 499 across and from 200 to 399 down, and the rays of the trace stop on the first of them. Two circles
    // side by side overlap in a lens that comes to a point at its top: few rays stop on its highest row.
    const auto traced = [&](const RECT& frame = {}) {
        std::vector<Points> found;
        for (const Figure& figure :
             IsRectEmpty(frame) ? Record() : FiguresOf(RecordChartMetafile(app.Chart(), frame, kRenderForScreen)))
            if (figure.function == META_POLYGON && figure.points.size() == 100 && figure.pen == kNone)
                found.push_back(figure.points);
        return found;
    };
    const auto bounds = [](const Points& points) {
        RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const POINT point : points)
            box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                   std::max(box.bottom, point.y)};
        return box;
    };
    app.NewChart(TemplateKind::Venn);
    const ObjectId first = app.DropShape("Square Bullet", Cell{1, 2});
    const ObjectId second = app.DropShape("Square Bullet", Cell{2, 2});
    FindShapeDef(GetChartShapeDefTable(app.Chart()), app.Object(first).shape.key)->flags.Set(ShapeFlag::Venn);
    app.Object(first).rcBounds = {100, 100, 500, 400};
    app.Object(second).rcBounds = {300, 200, 700, 600};
    const std::vector<Points> squares = traced();
    ASSERT_EQ(squares.size(), 1U);
    EXPECT_EQ(bounds(squares[0]), (RECT{300, 200, 499, 399}));
    // Shapes that span more than 2048 units are traced on 2048 pixels to their longer side, here 4096 units: 2
    // units a pixel on both axes. The overlap (1000, 800)-(3000, 2400) covers the pixels 500 to 1499 across and 400
    // to 1199 down, which come back as 1000 to 2998 and 800 to 2398; turned, the taller side sets the scale. Every
    // point of the trace is a pixel, so lies on a multiple of the units a pixel. Squares whose bounds share a single
    // column or row of pixels overlap in that one alone. A picture whose frame ends at x 400, within the overlap,
    // still has it traced from the whole masks, out to 499.
    struct Span {
        RECT first, second, overlap;
        int unit;     ///< a pixel's side in units
        RECT frame{}; ///< of the picture; empty for one around the shapes
    };
    for (const Span& span :
         {Span{{0, 0, 3000, 2400}, {1000, 800, 4096, 3200}, {1000, 800, 2998, 2398}, 2},
          Span{{0, 0, 2400, 3000}, {800, 1000, 3200, 4096}, {800, 1000, 2398, 2998}, 2},
          Span{{100, 100, 500, 400}, {499, 200, 899, 600}, {499, 200, 499, 399}, 1},
          Span{{100, 100, 500, 400}, {300, 399, 700, 799}, {300, 399, 499, 399}, 1},
          Span{{100, 100, 500, 400}, {300, 200, 700, 600}, {300, 200, 499, 399}, 1, {0, 0, 400, 800}}}) {
        app.Object(first).rcBounds = span.first;
        app.Object(second).rcBounds = span.second;
        const std::vector<Points> large = traced(span.frame);
        ASSERT_EQ(large.size(), 1U) << span.second.left << ", " << span.second.top;
        EXPECT_EQ(bounds(large[0]), span.overlap);
        EXPECT_TRUE(std::ranges::all_of(
            large[0], [&](POINT point) { return point.x % span.unit == 0 && point.y % span.unit == 0; }));
    }

    app.NewChart(TemplateKind::Venn);
    app.Object(app.DropShape("Blue Set", Cell{1, 2})).rcBounds = {100, 100, 500, 500};
    app.Object(app.DropShape("Blue Set", Cell{2, 2})).rcBounds = {300, 100, 700, 500};
    const std::vector<Points> lens = traced();
    ASSERT_EQ(lens.size(), 1U);
    const int top = bounds(lens[0]).top;
    EXPECT_LE(std::ranges::count_if(lens[0], [&](POINT point) { return point.y == top; }), 3);
    // The circles about (300, 300) and (500, 300), of radius 200, meet at x 400, 300 -+ ISqrt(200 x 200 - 100 x
    // 100) = 127 and 473 down; the rays' hits lie a few pixels within, as the lens narrows to its points there. Its
    // ends lie on the circles' sides, at 300 and 499 across.
    const RECT lensBounds = bounds(lens[0]);
    EXPECT_NEAR(lensBounds.top, 127, 6);
    EXPECT_NEAR(lensBounds.bottom, 473, 6);
    EXPECT_NEAR(lensBounds.left, 300, 2);
    EXPECT_NEAR(lensBounds.right, 499, 2);
}

TEST_F(PaintingRecords, AnOverlapThatFillsOnlyPartOfWhereTheBoundsMeetIsTracedFromItsOwnPixels) {
    // Two shapes whose figure is the left half of their bounds, (100, 100)-(500, 400) and (200, 200)-(600, 500), its
    // right side stroked by the mask's pen: they overlap in the pixels 200 to 300 across and 200 to 399 down, within
    // bounds that meet from 200 to 499. Cut to those pixels, 101 across, the trace's 25 rays along the top start at
    // MulDiv(k, 101, 25), all on the figure; a cut any wider, as to a byte's end, would start them elsewhere.
    app.NewChart(TemplateKind::Venn);
    const ObjectId first = app.DropShape("Square Bullet", Cell{1, 2});
    const ObjectId second = app.DropShape("Square Bullet", Cell{2, 2});
    ShapeDef& def = *FindShapeDef(GetChartShapeDefTable(app.Chart()), app.Object(first).shape.key);
    def.flags.Set(ShapeFlag::Venn);
    const HDC picture = CreateMetaFile();
    SetWindowExt(picture, 100, 100);
    Polygon(picture, Points{{0, 0}, {50, 0}, {50, 100}, {0, 100}});
    def.metafile = CloseMetaFileToBytes(picture);
    app.Object(first).rcBounds = {100, 100, 500, 400};
    app.Object(second).rcBounds = {200, 200, 600, 500};
    std::vector<Points> traced;
    for (const Figure& figure : Record())
        if (figure.function == META_POLYGON && figure.points.size() == 100 && figure.pen == kNone)
            traced.push_back(figure.points);
    ASSERT_EQ(traced.size(), 1U);
    Points top;
    for (int k = 0; k < 25; ++k) top.push_back({200 + MulDiv(k, 101, 25), 200});
    EXPECT_EQ(Points(traced[0].begin(), traced[0].begin() + 25), top);
}

TEST_F(PaintingRecords, OnAPrinterThatResolvesLessDownThanAcrossTheOverlapIsPaintedWhereTheShapesOverlap) {
    // 96 pixels an inch across and 48 down, a chart mapping of 320 units an inch with its origins moved: x takes
    // 3 / 10 of a unit, (x - 100) x 192 / 640 + 30, and y 3 / 20, y x 48 / 320 + 15. The circles of (100, 100)-(500,
    // 500) and (300, 100)-(700, 500) become ellipses 120 by 60 pixels about (90, 60) and (150, 60); they overlap from
    // 34 to 86 down at x 120. Through a mask of the wrong scale or origin the lens would lie elsewhere.
    struct Printer : DeviceDriver {
        explicit Printer(HBITMAP paper) : paper(paper) {}
        int Capability(int index) const override {
            switch (index) {
            case TECHNOLOGY: return DT_RASPRINTER;
            case LOGPIXELSX: return 96;
            case LOGPIXELSY: return 48;
            default: return DeviceDriver::Capability(index);
            }
        }
        HBITMAP Target() const override { return paper; }
        HBITMAP paper;
    };
    app.NewChart(TemplateKind::Venn);
    const ObjectId blue = app.DropShape("Blue Set", Cell{1, 2}), red = app.DropShape("Red Set", Cell{2, 2});
    app.Object(blue).rcBounds = {100, 100, 500, 500};
    app.Object(red).rcBounds = {300, 100, 700, 500};
    const COLORREF blueFill = app.Object(blue).shape.style.fill1, redFill = app.Object(red).shape.style.fill1;
    const OwnedBitmap paper(CreateBitmap(240, 135, 1, 24));
    RegisterDeviceDriver("half high", [&](auto...) { return std::make_unique<Printer>(paper.Get()); });
    const ScopeExit unregister([] { RegisterDeviceDriver("half high", {}); });
    {
        const OwnedDC dc(CreateDC("half high"));
        PatBlt(dc, 0, 0, 240, 135, WHITENESS);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrg(dc, 100, 0);
        SetWindowExt(dc, 640, 320);
        SetViewportOrg(dc, 30, 15);
        SetViewportExt(dc, 192, 48);
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        DrawChartPage(app.Chart(), app.Chart().settings, dc, {0, 0, 800, 800}, RenderFlag::Ordinary);
    }
    const MemoryDC sheet(paper);
    const COLORREF blend = BlendOverlapColor(std::array{blueFill, redFill}, app.Chart().fVennShade);
    for (const auto& [at, color] : {std::pair{POINT{120, 40}, blend},
                                    {POINT{120, 60}, blend},
                                    {POINT{120, 80}, blend},
                                    {POINT{145, 60}, blend},
                                    {POINT{60, 60}, blueFill},
                                    {POINT{180, 60}, redFill},
                                    {POINT{120, 115}, kWhite}})
        EXPECT_EQ(GetPixel(sheet, at.x, at.y), color) << at.x << ", " << at.y;
}

TEST_F(PaintingRecords, ThroughItsMaskAnOverlapIsPaintedOnItsOwnPixels) {
    // Two squares, (100, 100)-(300, 250) and (200, 150)-(400, 350), overlap in (200, 150)-(300, 250). Two units a
    // pixel across and one down, the window's origin at (100, 100) and the viewport's at (5, 7): x takes (x - 100) /
    // 2 + 5 and y y - 93, so the overlap covers the pixels 55 to 104 across and 57 to 156 down, and nothing more.
    // Stacked shapes are not outlined again, so only the blend is painted.
    app.NewChart(TemplateKind::Venn);
    std::vector<const ChartObject*> shapes;
    for (const RECT bounds : {RECT{100, 100, 300, 250}, RECT{200, 150, 400, 350}}) {
        ChartObject& square = app.Object(app.DropShape("Square Bullet", Cell{1, 2}));
        FindShapeDef(GetChartShapeDefTable(app.Chart()), square.shape.key)->flags.Set(ShapeFlag::Venn);
        square.rcBounds = bounds;
        square.shape.bDepth = 1;
        shapes.push_back(&square);
    }
    const COLORREF blend = BlendOverlapColor(std::array{shapes[0]->shape.style.fill1, shapes[1]->shape.style.fill1},
                                             app.Chart().fVennShade);
    ASSERT_NE(blend, kWhite);
    const OwnedBitmap paper(CreateBitmap(240, 200, 1, 24));
    {
        const MemoryDC dc(paper);
        PatBlt(dc, 0, 0, 240, 200, WHITENESS);
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrg(dc, 100, 100);
        SetWindowExt(dc, 2, 1);
        SetViewportOrg(dc, 5, 7);
        SetViewportExt(dc, 1, 1);
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        PaintOverlapRegions(app.Chart(), dc, shapes, {0, 0, 1000, 1000});
    }
    const MemoryDC sheet(paper);
    for (const auto& [at, color] : {std::pair{POINT{55, 57}, blend},
                                    {POINT{104, 57}, blend},
                                    {POINT{55, 156}, blend},
                                    {POINT{104, 156}, blend},
                                    {POINT{54, 100}, kWhite},
                                    {POINT{105, 100}, kWhite},
                                    {POINT{80, 56}, kWhite},
                                    {POINT{80, 157}, kWhite}})
        EXPECT_EQ(GetPixel(sheet, at.x, at.y), color) << at.x << ", " << at.y;
}

TEST_F(PaintingRecords, OnlyTheFirstEightVennShapesAreBlended) {
    // Nine sets in a row, apart but for the seventh with the eighth and the eighth with the ninth: of those two
    // overlaps only the first is blended.
    app.NewChart(TemplateKind::Venn);
    for (int i = 0; i < 9; ++i) {
        const ObjectId id = app.DropShape("Blue Set", Cell{1, 2});
        const int left = i < 7 ? 400 * i : 400 * 6 + 200 * (i - 6);
        app.Object(id).rcBounds = {left, 300, left + 300, 600};
    }
    int traced = 0;
    for (const Figure& figure : Record())
        traced += figure.function == META_POLYGON && figure.points.size() == 100 && figure.pen == kNone;
    EXPECT_EQ(traced, 1);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(PaintingRecords, ACurvedBodyIsExtrudedWithoutSeamsAndWithItsTwoSilhouetteLines) {
    // An ellipse has no corners to collect, so its outline is traced. Its faces are filled without a pen and only
    // their far edges drawn; where the outline turns from facing the extrusion to facing away, a line joins a point
    // to its moved copy: on a lower right extrusion at the top right and the bottom left of the ellipse.
    EffectEllipse(kOrange, EffectCode::ExtrudeLowerRight, 40);
    const std::vector<Figure> figures = Record();
    std::vector<Figure> faces, silhouettes;
    for (const Figure& figure : figures) {
        if (figure.function == META_POLYGON && figure.points.size() == 4 && figure.brush != kOrange)
            faces.push_back(figure);
        if (figure.function == META_POLYLINE && figure.points.size() == 2 &&
            figure.points[1] - figure.points[0] == POINT{40, 40})
            silhouettes.push_back(figure);
    }
    ASSERT_FALSE(faces.empty());
    for (const Figure& face : faces) {
        EXPECT_EQ(face.pen, kNone);
        EXPECT_TRUE(face.brush == kLight || face.brush == kDark) << face;
        EXPECT_EQ(face.points[1] - face.points[0], (POINT{40, 40})) << face;
    }
    ASSERT_EQ(silhouettes.size(), 2U);
    const POINT centre{800, 750};
    const auto side = [&](POINT point) { return POINT{point.x > centre.x ? 1 : -1, point.y > centre.y ? 1 : -1}; };
    std::set<std::pair<int, int>> sides;
    for (const Figure& line : silhouettes) sides.insert({side(line.points[0]).x, side(line.points[0]).y});
    EXPECT_EQ(sides, (std::set<std::pair<int, int>>{{1, -1}, {-1, 1}}));
}

TEST_F(PaintingRecords, ATracedBodysPlaqueIsFilledWithoutSeamsAndOnlyItsRimDrawn) {
    // The ellipse's outline is traced, as for its extrusion: each face of its plaque runs between two points on the
    // ellipse, within the few units that the pixels of its mask span, is filled without a pen, light when it
    // looks up and to the left, and has only its edge along the rim drawn, in black.
    EffectEllipse(kOrange, EffectCode::Plaque, 20);
    const std::vector<Figure> figures = Record();
    std::size_t faces = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figure& face = figures[i];
        if (face.function != META_POLYGON || face.brush == kOrange) continue;
        ++faces;
        ASSERT_EQ(face.points.size(), 4U) << face;
        EXPECT_EQ(face.pen, kNone) << face;
        for (const POINT point : {face.points[0], face.points[3]})
            EXPECT_NEAR(std::hypot((point.x - 800) / 300.0, (point.y - 750) / 150.0), 1, 0.02) << face;
        EXPECT_EQ(face.brush,
                  EdgeFacesEffect(EffectCode::ExtrudeUpperLeft, face.points[0], face.points[3]) ? kLight : kDark)
            << face;
        ASSERT_LT(i + 1, figures.size());
        const Figure& rim = figures[i + 1];
        EXPECT_EQ(std::tuple(rim.function, rim.points, rim.pen),
                  std::tuple(WORD(META_POLYLINE), Points{face.points[1], face.points[2]}, kBlack))
            << face;
    }
    EXPECT_GT(faces, 32U);
}

TEST_F(PaintingRecords, ATracedBodyTakesItsOutlineFromRaysCastFromTheEdgesOfItsMaskTowardsTheMiddle) {
    // Extruded from a bitmap: the silhouette is drawn on 512 by 512 pixels, here 2 units across and 1 down each, and
    // 16 rays a side walk from the mask's edges to its middle. Those along the top start on the figure, at every
    // 32nd pixel, and so do those up the left, but for the first, at the bottom corner (0, 512) just outside the
    // mask, which steps in to (1, 511); so does the first down the right, from (512, 0) to (511, 1). An extrusion to
    // the upper left shows the faces between the top's points, light, and between the left's, dark, each filled
    // without a pen and its far edge drawn; the silhouette lines start where the outline turns away from it.
    const ObjectId id = Box({400, 300, 1424, 812}, kOrange);
    FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags.Set(ShapeFlag::ExtrudeBitmap);
    app.Object(id).shape.style.bEffect = {EffectCode::ExtrudeUpperLeft};
    app.Object(id).shape.style.nEffectDepth = 30;
    Points top, left{{402, 811}};
    for (int k = 0; k < 16; ++k) top.push_back({400 + 64 * k, 300});
    top.push_back({1422, 301});
    for (int k = 1; k < 16; ++k) left.push_back({400, 812 - 32 * k});
    left.push_back({400, 300});
    constexpr POINT kOffset{-30, -30};
    std::vector<std::pair<Figure, Points>> faces;
    for (const auto& [run, shade] : {std::pair{top, kLight}, {left, kDark}})
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const Points quad{run[i], run[i] + kOffset, run[i + 1] + kOffset, run[i + 1]};
            faces.push_back({{META_POLYGON, quad, shade, kNone}, {quad[1], quad[2]}});
        }
    const std::vector<Figure> figures = Record();
    std::vector<std::pair<Figure, Points>> drawn;
    std::vector<Points> silhouettes;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].function == META_POLYGON && figures[i].brush != kOrange) {
            ASSERT_LT(i + 1, figures.size());
            drawn.push_back({figures[i], figures[i + 1].points});
            EXPECT_EQ(figures[++i].pen, kBlack);
        } else if (figures[i].function == META_POLYLINE) {
            silhouettes.push_back(figures[i].points);
        }
    }
    const auto byPoints = [](const auto& a, const auto& b) {
        return std::ranges::lexicographical_compare(
            a.first.points, b.first.points, [](POINT p, POINT q) { return std::pair(p.x, p.y) < std::pair(q.x, q.y); });
    };
    std::ranges::sort(faces, byPoints);
    std::ranges::sort(drawn, byPoints);
    EXPECT_EQ(drawn, faces);
    EXPECT_EQ(silhouettes, (std::vector<Points>{{{1422, 301}, {1392, 271}}, {{402, 811}, {372, 781}}}));
}

TEST_F(PaintingRecords, ATracedBodysSilhouetteLinesStartWhereItsOutlineTurnsTowardsOrAwayFromEachDirection) {
    // The box traced as above: point 0 at its top left (400, 300), 16 the first down the right (1422, 301), 32 the
    // first along the bottom, from the corner (512, 512) in to (511, 511), (1422, 811), and 48 the first up the left
    // (402, 811). Each direction shows two sides, and a line starts at the first point of each run of edges that
    // faces otherwise than the edge before it, in the outline's order. Towards the lower left and the upper right
    // the turn lies at point 0, where the first edge is met with the last.
    using enum EffectCode;
    const struct {
        EffectCode code;
        std::vector<Points> silhouettes;
    } cases[] = {
        {ExtrudeLowerRight, {{{1422, 301}, {1452, 331}}, {{402, 811}, {432, 841}}}},
        {ExtrudeLowerLeft, {{{400, 300}, {370, 330}}, {{1422, 811}, {1392, 841}}}},
        {ExtrudeUpperRight, {{{400, 300}, {430, 270}}, {{1422, 811}, {1452, 781}}}},
        {ExtrudeUpperLeft, {{{1422, 301}, {1392, 271}}, {{402, 811}, {372, 781}}}},
    };
    const ObjectId id = Box({400, 300, 1424, 812}, kOrange);
    FindShapeDef(*app.Chart().hShapeDefTable, app.Object(id).shape.key)->flags.Set(ShapeFlag::ExtrudeBitmap);
    app.Object(id).shape.style.nEffectDepth = 30;
    for (const auto& each : cases) {
        app.Object(id).shape.style.bEffect = {each.code};
        const std::vector<Figure> figures = Record();
        std::vector<Points> silhouettes;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            if (figures[i].function == META_POLYGON && figures[i].brush != kOrange)
                ++i; // the face's far edge
            else if (figures[i].function == META_POLYLINE)
                silhouettes.push_back(figures[i].points);
        }
        EXPECT_EQ(silhouettes, each.silhouettes) << int(each.code);
    }
}

TEST_F(PaintingRecords, OnlyABandLineIsExtrudedOrRimmedBeforeItsBody) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId line = app.Connect(app.DropShape("Process", Cell{1, 2}), app.DropShape("Process", Cell{5, 2}));
    ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
    using enum EffectCode;
    const struct {
        LineStyle style;
        Effect effect;
        bool faces;
    } cases[] = {
        {LineStyle::Band, {ExtrudeLowerRight}, true},
        {LineStyle::Band, {Plaque}, true},
        {LineStyle::Solid, {Plaque}, false},
    };
    for (const auto& each : cases) {
        Line& drawn = app.Object(line).line;
        drawn.stroke = {RGB(0, 0, 128), each.style, 9};
        drawn.bEffect = {};
        const std::vector<Figure> plain = Record();
        drawn.bEffect = each.effect;
        drawn.nEffectDepth = 20;
        const std::vector<Figure> figures = Record();
        // The shapes, the faces of the effect, and the line's body last (a plaque draws its band a little shorter).
        ASSERT_GE(figures.size(), plain.size()) << int(each.effect.code);
        EXPECT_EQ(std::vector(figures.begin(), figures.begin() + 2), std::vector(plain.begin(), plain.begin() + 2));
        EXPECT_EQ(figures.back().function, plain.back().function) << int(each.effect.code);
        EXPECT_EQ(figures.back().brush, plain.back().brush) << int(each.effect.code);
        EXPECT_EQ(figures.size() > plain.size(), each.faces) << int(each.effect.code);
    }
}

TEST_F(PaintingRecords, AStraightBandIsExtrudedAsAShapeIsWithItsSteepFacesDark) {
    // Only a curved band takes one shade for all its faces; a straight one chooses by each face's slope. A band 40
    // each side down from (600, 300) to (600, 800) has the outline (640, 300), (640, 800), (560, 800), (560, 300);
    // extruded 20 to the lower right, its right side faces the extrusion and is steep, so dark (0, 0, 64) of (0, 0,
    // 128), and its cap at the bottom is flat, so light (64, 64, 255), though the band's dark colour alone would
    // have lit them both. In the painter's order of the edges the right side comes first.
    ChartObject band;
    band.bKind = ObjectKind::Line;
    band.idStart = band.idEnd = band.line.startLink = band.line.endLink = kNoObject;
    band.line.lineKind = band.line.routeKind = Route::FreeCurve;
    band.line.lpPoints = {{600, 300}, {600, 800}};
    band.line.ptStart = {600, 300};
    band.line.ptEnd = {600, 800};
    band.line.stroke = {RGB(0, 0, 128), LineStyle::Band, 9};
    band.line.bEffect = {EffectCode::ExtrudeLowerRight};
    band.line.nEffectDepth = 20;
    const HDC dc = CreateMetaFile();
    {
        const ScopedValue recording(gMetafileDC, dc);
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        Draw3DEffect(app.Chart(), dc, band);
    }
    EXPECT_EQ(FiguresOf(CloseMetaFileToBytes(dc)),
              (std::vector<Figure>{
                  {META_POLYGON, {{640, 300}, {660, 320}, {660, 820}, {640, 800}}, RGB(0, 0, 64), kBlack},
                  {META_POLYGON, {{640, 800}, {660, 820}, {580, 820}, {560, 800}}, RGB(64, 64, 255), kBlack},
              }));
}

TEST_F(PaintingRecords, TheShadowsOfLinesLieOverTheObjectsStackedUpTo640AndUnderTheOthers) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{1, 2});
    const ObjectId line = app.Connect(from, app.DropShape("Process", Cell{5, 2}));
    ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
    app.Object(line).line.bEffect = {EffectCode::ShadowLowerRight, EffectShade::Black};
    app.Object(line).line.nEffectDepth = 20;
    app.Object(line).line.stroke.color = RGB(0, 0, 128);
    // The first two objects in the drawing order take the keys about the limit, the rest stay above it.
    ChartObject* const first = app.Chart().lpOrderHead;
    ASSERT_TRUE(first && first->lpOrderNext && first->IsShape() && first->lpOrderNext->IsShape());
    for (const auto& [fill, key] : {std::pair{kOrange, DrawOrderKey(640)}, {RGB(10, 200, 90), DrawOrderKey(641)}}) {
        ChartObject& shape = fill == kOrange ? *first : *first->lpOrderNext;
        shape.shape.style.fill1 = fill;
        shape.wDrawOrderKey = key;
    }
    const std::vector<Figure> figures = Record();
    const auto at = [&](auto matches) { return std::ranges::find_if(figures, matches) - figures.begin(); };
    const auto lower = at([](const Figure& figure) { return figure.brush == kOrange; });
    const auto shadow = at([](const Figure& figure) { return figure.function == META_POLYLINE; });
    const auto upper = at([](const Figure& figure) { return figure.brush == RGB(10, 200, 90); });
    ASSERT_LT(upper, std::ssize(figures));
    EXPECT_EQ(figures[shadow].pen, kBlack);
    EXPECT_LT(lower, shadow);
    EXPECT_LT(shadow, upper);
}

TEST_F(PaintingRecords, ALinesLabelClearsThePieceOfLineUnderItOnPaper) {
    app.NewChart(TemplateKind::Flow);
    const ObjectId from = app.DropShape("Process", Cell{1, 2});
    const ObjectId line = app.Connect(from, app.DropShape("Process", Cell{5, 2}));
    ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
    const ObjectId label = app.DropShape("Process", Cell{3, 5});
    ChartObject& text = app.Object(label);
    text.shape.key = {};
    text.shape.lpOwnerLine = &app.Object(line);
    text.shape.rcText = {700, 520, 900, 600};
    const std::vector<Figure> figures = Record();
    EXPECT_EQ(std::ranges::count(figures, Figure{META_RECTANGLE, {{700, 520}, {900, 600}}, kWhite, kNone}), 1);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(PaintingRecords, VennShapesAreOutlinedAgainOverTheBlendsUnlessStackedOrPlacedInPartOfTheGrid) {
    app.NewChart(TemplateKind::Venn);
    std::vector<ObjectId> sets;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set", "Red Set"})
        sets.push_back(app.DropShape(name, Cell{++i, 2}));
    using enum SideMode;
    const struct {
        const char* placing;
        SnapType snap;
        int depth;
        bool outlined;
    } cases[] = {
        {"on grid lines", SnapType::All(GridLine), 0, true},
        {"centred at its left and top", {CentreOnGrid, CentreOnGrid, GridLine, Floating}, 0, true},
        {"floating", SnapType::All(Floating), 0, true},
        {"stacked on another", SnapType::All(Floating), 1, false},
        {"centred across only", {CentreOnGrid, GridLine, CentreOnGrid, GridLine}, 0, false},
        {"centred down only", {GridLine, CentreOnGrid, GridLine, CentreOnGrid}, 0, false},
        {"on grid lines but at its bottom", {GridLine, GridLine, GridLine, Floating}, 0, false},
    };
    // Outlines drawn again are the shapes' figures once more, in their pens with a hollow brush, after the blends.
    const auto outlines = [&] {
        const std::vector<Figure> figures = Record();
        const auto lastBlend = std::ranges::find_if(figures.rbegin(), figures.rend(), [](const Figure& figure) {
            return figure.function == META_POLYGON && figure.points.size() == 100;
        });
        EXPECT_NE(lastBlend, figures.rend());
        return int(
            std::count_if(lastBlend.base(), figures.end(), [](const Figure& figure) { return figure.brush == kNone; }));
    };
    const auto place = [&](SnapType snap, int depth) {
        for (const ObjectId id : sets) {
            app.Object(id).shape.wSnapType = SnapType::All(Floating);
            app.Object(id).shape.bDepth = 0;
        }
        app.Object(sets[1]).shape.wSnapType = snap;
        app.Object(sets[1]).shape.bDepth = depth;
    };
    place(SnapType::All(Floating), 0);
    const int all = outlines();
    ASSERT_GT(all, 0);
    ASSERT_EQ(all % 3, 0);
    for (const auto& each : cases) {
        place(each.snap, each.depth);
        EXPECT_EQ(outlines(), all / 3 * (each.outlined ? 3 : 2)) << each.placing;
    }
}

TEST_F(PaintingRecords, AVennShapeIsOutlinedAgainWithAPenAsWideAsItsBorderOnlyWhenTheBorderIsSolid) {
    // As its body was drawn: a styled pen is a hairline, so that its pattern shows.
    app.NewChart(TemplateKind::Venn);
    std::vector<ObjectId> sets;
    for (int i = 0; const char* name : {"Blue Set", "Yellow Set"}) sets.push_back(app.DropShape(name, Cell{++i, 2}));
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    const struct {
        LineStyle style;
        int width, pen;
    } cases[] = {
        {LineStyle::Solid, 13, 13},
        {LineStyle::Solid, 0, 0},
        {LineStyle::Dash, 13, 0},
        {LineStyle::DashDotDot, 5, 0},
    };
    for (const auto& each : cases) {
        for (const ObjectId id : sets) {
            ChartObject& shape = app.Object(id);
            shape.shape.style.border = {kNavy, each.style, each.width};
            shape.shape.wSnapType = SnapType::All(SideMode::Floating);
            shape.shape.bDepth = 0;
        }
        const RECT frame = Inflated(GetObjectsBounds(app.Chart(), false), 200, 200);
        const Bytes recorded = RecordChartMetafile(app.Chart(), frame, kRenderForScreen);
        const auto parsed = ParseMetaFile(recorded);
        ASSERT_TRUE(parsed);
        const auto& records = parsed->records;
        const auto lastBlend = std::ranges::find_if(records.rbegin(), records.rend(), [](const METARECORD& record) {
            return record.rdFunction == META_POLYGON && record.Unsigned(0) == 100;
        });
        ASSERT_NE(lastBlend, records.rend()) << int(each.style);
        std::vector<std::pair<int, int>> pens; // style and width
        for (auto record = lastBlend.base(); record != records.end(); ++record)
            if (record->rdFunction == META_CREATEPENINDIRECT && (record->Long(3) & 0xFFFFFF) == kNavy)
                pens.emplace_back(record->Unsigned(0), record->Signed(1));
        EXPECT_EQ(pens, (std::vector(2, std::pair(int(each.style), each.pen)))) << int(each.style) << " " << each.width;
    }
}

} // namespace
} // namespace test

namespace test {
namespace {

/// Makes the line a curved band that runs from (0, 0) down to the right to (300, 200), in its colour.
void MakeCurvedBand(ChartObject& line, COLORREF color, Effect effect, int depth) {
    line.bKind = ObjectKind::Line;
    line.idStart = line.idEnd = kNoObject;
    line.line.lineKind = line.line.routeKind = Route::AutoElbowCurve;
    line.line.ptStart = {0, 0};
    line.line.ptEnd = {300, 200};
    line.line.bulge = 181;
    line.line.stroke = {color, LineStyle::Band, 9};
    line.line.bEffect = effect;
    line.line.nEffectDepth = depth;
}

/// Each face of an effect: its quad, with its brush and pen, and the edges drawn after it.
struct Face {
    Figure quad;
    std::vector<Points> edges;
};

std::vector<Face> FacesOf(const std::vector<Figure>& figures) {
    std::vector<Face> faces;
    for (const Figure& figure : figures) {
        if (figure.function == META_POLYGON)
            faces.push_back({figure, {}});
        else if (!faces.empty() && figure.function == META_POLYLINE)
            faces.back().edges.push_back(figure.points);
    }
    return faces;
}

TEST_F(PaintingRecords, ACurvedBandIsExtrudedInOneShadeByItsDarknessWithOutlinesOnlyAtItsEnds) {
    // Its long sides are curves: their faces are filled without a pen and only their far edges drawn, with the
    // sides where they meet the ends; the faces of its two ends are outlined. A dark line takes the light shade for
    // every face and a light one the dark: (0, 0, 128) weighs (128 x 11) / 256 = 5, below 46, and its light shade
    // is at lightness 40; (250, 210, 60) weighs 190, and its dark shade is at 24, with R', G', B' (255, 201, 0) and
    // S 95: a grey part of 5 and (5 + 95 x 191 / 100, 5 + 95 x 151 / 100, 5).
    const struct {
        COLORREF color, shade;
        EffectCode code;
        POINT offset;
    } cases[] = {
        {RGB(0, 0, 128), RGB(64, 64, 255), EffectCode::ExtrudeLowerRight, {30, 30}},
        {RGB(250, 210, 60), RGB(186, 148, 5), EffectCode::ExtrudeUpperLeft, {-30, -30}},
    };
    for (const auto& each : cases) {
        ChartObject line;
        MakeCurvedBand(line, each.color, {each.code}, 30);
        const HDC dc = CreateMetaFile();
        {
            const ScopedValue recording(gMetafileDC, dc);
            const ScopedValue plain(gPaletteState.usePaletteColors, false);
            Draw3DEffect(app.Chart(), dc, line);
        }
        const std::vector<Face> faces = FacesOf(FiguresOf(CloseMetaFileToBytes(dc)));
        const BandOutline outline =
            BuildBandLineOutline(line, GetLinePoints(line, CurveDetail::Fine), {.joinChains = true});
        const std::size_t count = outline.points.size();
        ASSERT_GT(faces.size(), 10U) << each.color;
        int ends = 0;
        for (const Face& face : faces) {
            const Points& q = face.quad.points;
            ASSERT_EQ(q.size(), 4U) << face.quad;
            const auto from = std::ranges::find(outline.points, q[0]);
            ASSERT_NE(from, outline.points.end()) << face.quad;
            const std::size_t edge = std::size_t(from - outline.points.begin());
            EXPECT_EQ(q[3], outline.points[(edge + 1) % count]) << face.quad;
            EXPECT_EQ(std::pair(q[1], q[2]), std::pair(q[0] + each.offset, q[3] + each.offset)) << face.quad;
            EXPECT_EQ(face.quad.brush, each.shade) << face.quad;
            const bool curvedFrom = outline.edges[edge].Has(BandEdge::Inner);
            const bool curvedTo = outline.edges[(edge + 1) % count].Has(BandEdge::Inner);
            if (!curvedFrom && !curvedTo) {
                ++ends;
                EXPECT_EQ(face.quad.pen, kBlack) << face.quad;
                EXPECT_TRUE(face.edges.empty()) << face.quad;
                continue;
            }
            std::vector<Points> edges{{q[1], q[2]}};
            if (!curvedFrom) edges.push_back({q[0], q[1]});
            if (!curvedTo) edges.push_back({q[3], q[2]});
            EXPECT_EQ(face.quad.pen, kNone) << face.quad;
            EXPECT_EQ(face.edges, edges) << face.quad;
        }
        EXPECT_EQ(ends, 1) << each.color << ": the end that the extrusion faces";
    }
}

TEST_F(PaintingRecords, ACurvedBandsPlaqueKeepsItsPointsApartAndRimsItsCurvesWithoutSeams) {
    // Of two points of the outline closer than 40, a curve's own goes, so that the rims of the many short edges do
    // not cross; points where the band ends stay. Each face runs from a kept point to the next, lit when it looks up
    // and to the left; curved faces are filled without a pen, with the rim's edge and the sides at the ends drawn.
    ChartObject line;
    MakeCurvedBand(line, RGB(0, 0, 128), {EffectCode::Plaque}, 20);
    const HDC dc = CreateMetaFile();
    {
        const ScopedValue recording(gMetafileDC, dc);
        const ScopedValue plain(gPaletteState.usePaletteColors, false);
        DrawPlaqueEffect(app.Chart(), dc, line);
    }
    const std::vector<Face> faces = FacesOf(FiguresOf(CloseMetaFileToBytes(dc)));
    const BandOutline outline = BuildBandLineOutline(line, GetLinePoints(line, CurveDetail::Fine), {.plaque = true});
    const std::size_t count = outline.points.size();
    const auto index = [&](POINT point) {
        return std::size_t(std::ranges::find(outline.points, point) - outline.points.begin());
    };
    const auto curved = [&](std::size_t at) { return outline.edges[at % count].Has(BandEdge::Inner); };
    ASSERT_GT(faces.size(), 10U);
    std::size_t kept = 0, dropped = 0;
    for (const Face& face : faces) {
        const Points& q = face.quad.points;
        ASSERT_EQ(q.size(), 4U) << face.quad;
        const std::size_t from = index(q[0]), to = index(q[3]);
        ASSERT_LT(from, count) << face.quad;
        ASSERT_LT(to, count) << face.quad;
        ++kept;
        for (std::size_t skipped = from + 1; skipped % count != to; ++skipped) {
            EXPECT_TRUE(curved(skipped)) << face.quad << ": only a curve's points go";
            ++dropped;
        }
        const POINT way = q[3] - q[0];
        if (way.x * way.x + way.y * way.y < 40 * 40)
            EXPECT_FALSE(curved(from) || curved(to)) << face.quad << ": too close";
        const COLORREF light = RGB(64, 64, 255), dark = RGB(0, 0, 64);
        EXPECT_EQ(face.quad.brush, EdgeFacesEffect(EffectCode::ExtrudeUpperLeft, q[0], q[3]) ? light : dark)
            << face.quad;
        if (!curved(from) && !curved(to)) {
            EXPECT_EQ(face.quad.pen, kBlack) << face.quad;
            EXPECT_TRUE(face.edges.empty()) << face.quad;
            continue;
        }
        std::vector<Points> edges{{q[1], q[2]}};
        if (!curved(from)) edges.push_back({q[0], q[1]});
        if (!curved(to)) edges.push_back({q[3], q[2]});
        EXPECT_EQ(face.quad.pen, kNone) << face.quad;
        EXPECT_EQ(face.edges, edges) << face.quad;
    }
    EXPECT_EQ(kept + dropped, count) << "every edge but for the points dropped has its face";
    EXPECT_GT(dropped, 0U);
}

TEST_F(PaintingRecords, ACurvedBandsPlaqueDropsOnlyThePointsCloserThan40ToTheOneKeptBefore) {
    // A curve stored as straight runs, its band 40 each side. Along x the left edge lies 40 above the points and
    // the right 40 below; along (3, 4) the left normal (4, -3) / 5 makes the edges (32, -24) from the points. A point
    // 40 from the last one kept stays; one 39 away goes, or its curve point before it goes when it ends the band.
    struct Case {
        const char* name;
        Points line;
        Points kept;
    };
    const Case cases[] = {
        {"40 apart across",
         {{0, 0}, {40, 0}, {80, 0}, {200, 0}},
         {{0, -40}, {40, -40}, {80, -40}, {200, -40}, {200, 40}, {80, 40}, {40, 40}, {0, 40}}},
        {"24 and 32 apart",
         {{0, 0}, {24, 32}, {48, 64}, {150, 200}},
         {{32, -24}, {56, 8}, {80, 40}, {182, 176}, {118, 224}, {16, 88}, {-8, 56}, {-32, 24}}},
        {"39 apart", {{0, 0}, {39, 0}, {200, 0}}, {{0, -40}, {200, -40}, {200, 40}, {0, 40}}},
    };
    for (const Case& each : cases) {
        ChartObject line;
        MakeCurvedBand(line, RGB(0, 0, 128), {EffectCode::Plaque}, 20);
        line.line.lpPoints = each.line;
        const HDC dc = CreateMetaFile();
        {
            const ScopedValue recording(gMetafileDC, dc);
            const ScopedValue plain(gPaletteState.usePaletteColors, false);
            DrawPlaqueEffect(app.Chart(), dc, line);
        }
        Points ends;
        for (const Face& face : FacesOf(FiguresOf(CloseMetaFileToBytes(dc)))) ends.push_back(face.quad.points.at(3));
        EXPECT_EQ(ends, each.kept) << each.name;
    }
}

TEST_F(PaintingRecords, ABandShowsNoFaceOnTheCapWhereItRunsOnIntoTheLineThatItIsJoinedTo) {
    // A band 40 each side from (600, 300) to (1100, 300), joined at its start to a plain line from (300, 300), or at
    // its end to one on to (1400, 300): it runs on over that line, and its cap there is neither stroked nor given a
    // face, though the extrusion faces it. A flat face takes the light shade of (0, 0, 128), (64, 64, 255), and a
    // plaque's right side and bottom the dark (0, 0, 64); the plaque's rim lies 20 outside each corner.
    constexpr COLORREF kBandLight = RGB(64, 64, 255), kBandDark = RGB(0, 0, 64);
    const auto addLine = [&](POINT from, POINT to) -> ChartObject& {
        ChartObject& line = AllocChartObject(app.Chart());
        line.bKind = ObjectKind::Line;
        line.idStart = line.idEnd = line.line.startLink = line.line.endLink = kNoObject;
        line.line.lineKind = line.line.routeKind = Route::FreeCurve;
        line.line.lpPoints = {from, to};
        line.line.ptStart = from;
        line.line.ptEnd = to;
        AddChartObject(app.Chart(), line);
        return line;
    };
    const ObjectId before = addLine({300, 300}, {600, 300}).nId, after = addLine({1100, 300}, {1400, 300}).nId;
    ChartObject& band = addLine({600, 300}, {1100, 300});
    band.line.stroke = {RGB(0, 0, 128), LineStyle::Band, 9};
    band.line.nEffectDepth = 20;
    using enum EffectCode;
    const struct {
        const char* name;
        bool atStart;
        EffectCode code;
        std::vector<Figure> faces;
    } cases[] = {
        {"to the upper left, joined at its start",
         true,
         ExtrudeUpperLeft,
         {{META_POLYGON, {{300, 260}, {280, 240}, {1080, 240}, {1100, 260}}, kBandLight, kBlack}}},
        {"to the upper right, joined at its end",
         false,
         ExtrudeUpperRight,
         {{META_POLYGON, {{600, 260}, {620, 240}, {1420, 240}, {1400, 260}}, kBandLight, kBlack}}},
        {"a plaque joined at its start",
         true,
         Plaque,
         {{META_POLYGON, {{300, 260}, {280, 240}, {1120, 240}, {1100, 260}}, kBandLight, kBlack},
          {META_POLYGON, {{1100, 260}, {1120, 240}, {1120, 360}, {1100, 340}}, kBandDark, kBlack},
          {META_POLYGON, {{1100, 340}, {1120, 360}, {280, 360}, {300, 340}}, kBandDark, kBlack}}},
    };
    for (const auto& each : cases) {
        band.idStart = each.atStart ? before : kNoObject;
        band.idEnd = each.atStart ? kNoObject : after;
        band.line.bEffect = {each.code};
        const HDC dc = CreateMetaFile();
        {
            const ScopedValue recording(gMetafileDC, dc);
            const ScopedValue plain(gPaletteState.usePaletteColors, false);
            each.code == Plaque ? DrawPlaqueEffect(app.Chart(), dc, band) : Draw3DEffect(app.Chart(), dc, band);
        }
        EXPECT_EQ(FiguresOf(CloseMetaFileToBytes(dc)), each.faces) << each.name;
    }
}

} // namespace
} // namespace test
