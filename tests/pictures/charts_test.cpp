// New charts of every kind: the empty grid, and a few shapes with effects and fills on it.
#include "chart/model/chart_setup.h"
#include "chart/select/handles.h"
#include "chart/view/mapping.h"
#include "layout/template/ring_geometry.h"
#include "pictures/reference.h"
#include "platform/windows/dialog.h"
#include "support/app.h"

using namespace platform;

namespace test {
namespace {

using namespace luma;
using enum TemplateKind;
using Kind = std::tuple<TemplateKind, int>;

std::string CaseName(const testing::TestParamInfo<Kind>& info) {
    const TemplateKind kind = std::get<0>(info.param);
    std::string name = IsCustomKind(kind) ? "custom_" : "";
    for (const char c : LoadChartKindName(BaseKind(kind))) name += std::isalnum(c) ? char(std::tolower(c)) : '_';
    return name + "_" + std::to_string(std::get<1>(info.param)) + "x";
}

/// The gallery's kinds, and one custom grid, which draws as the kind that it borrows does.
constexpr TemplateKind kGalleryKinds[] = {
    Block,     Comparison, Checklist, TimeLine,    Org,     Flow,     Target,
    Bar,       Tree,       Component, Connection,  Cascade, Pyramid,  Direction,
    Freestyle, Network,    Netmap,    CircleSpoke, Venn,    DrawForm, CustomKind(Block)};

class GridPicture : public testing::TestWithParam<Kind> {};

TEST_P(GridPicture, Matches) {
    const auto& [kind, scale] = GetParam();
    PinTheEnvironment();
    App app({}, scale);
    app.NewChart(kind);
    // A custom grid offers to open a palette of its own; it keeps the kind's palette.
    if (IsCustomKind(kind)) app.ClickButton(IDCANCEL);
    EXPECT_TRUE(MatchesReference(app.Capture(app.View())));
}

INSTANTIATE_TEST_SUITE_P(Grids, GridPicture, testing::Combine(testing::ValuesIn(kGalleryKinds), testing::Values(1, 2)),
                         CaseName);

/// Three shapes of the kind's palette where its grid takes them, and where the kind's drawing tool draws connectors,
/// one from the first to the second.
struct Scene {
    TemplateKind kind;
    const char* shape;
    Cell cells[3];
    bool connect = false;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << LoadChartKindName(scene.kind);
}

constexpr Scene kScenes[] = {
    {Block, "Cube", {{1, 1}, {3, 1}, {1, 3}}},        {Comparison, "Half", {{3, 4}, {5, 4}, {3, 6}}},
    {Checklist, "Check", {{1, 3}, {1, 7}, {5, 3}}},   {TimeLine, "Milestone", {{4, 4}, {8, 4}, {4, 8}}},
    {Org, "Box", {{3, 1}, {1, 3}, {5, 3}}, true},     {Flow, "Process", {{1, 1}, {1, 3}, {3, 3}}, true},
    {Target, "Red Ring", {{2, 2}, {4, 2}, {6, 2}}},   {Bar, "Red Bar", {{3, 1}, {7, 1}, {3, 3}}},
    {Tree, "Box", {{1, 1}, {3, 3}, {3, 5}}, true},    {Component, "Box", {{1, 1}, {3, 3}, {5, 1}}, true},
    {Connection, "Box", {{1, 1}, {3, 3}, {5, 1}}},    {Cascade, "Box", {{1, 1}, {3, 3}, {5, 5}}, true},
    {Pyramid, "Red Layer", {{1, 3}, {1, 5}, {1, 7}}}, {Direction, "Up", {{1, 1}, {3, 1}, {5, 1}}},
    {Freestyle, "Star", {{1, 1}, {3, 3}, {5, 1}}},    {Network, "Router", {{1, 1}, {3, 3}, {5, 1}}, true},
    {Netmap, "Box", {{1, 2}, {3, 2}, {5, 2}}},        {CircleSpoke, "Box", {{1, 1}, {2, 2}, {4, 2}}},
    {Venn, "Red Set", {{1, 2}, {2, 2}, {3, 2}}},      {DrawForm, "Check", {{1, 1}, {5, 5}, {9, 1}}},
};

/// In every other band of the target from the middle out, right of its centre.
POINT RingPoint(const App& app, int index) {
    const Template& target = *app.Chart().descTemplate;
    const RECT inner = GetRingRect(target, 2 * index + 1), outer = GetRingRect(target, 2 * index + 2);
    return {(inner.right + outer.right) / 2, (inner.top + inner.bottom) / 2};
}

using SceneCase = std::tuple<Scene, int>;

class EffectsPicture : public testing::TestWithParam<SceneCase> {};

TEST_P(EffectsPicture, Matches) {
    const auto& [scene, scale] = GetParam();
    PinTheEnvironment();
    App app({}, scale);
    app.NewChart(scene.kind);
    ObjectId shapes[3];
    for (int i = 0; i < 3; ++i) {
        const POINT at = scene.kind == Target ? RingPoint(app, i) : app.Centre(scene.cells[i]);
        shapes[i] = app.DropShape(scene.shape, at);
        ASSERT_NE(shapes[i], kNoObject) << i;
    }
    const struct {
        Effect effect;
        int depth;
        COLORREF fill;
        FillPattern pattern;
    } looks[] = {
        {{EffectCode::ExtrudeLowerRight}, 40, RGB(200, 100, 50), FillPattern::Solid},
        {{EffectCode::ShadowLowerLeft, EffectShade::Grey},
         30,
         RGB(40, 160, 90),
         FillPattern(int(FillPattern::FirstPattern) + 3)},
        {{EffectCode::Plaque}, 30, RGB(250, 210, 60), FillPattern::Solid},
    };
    for (int i = 0; i < 3; ++i) {
        ShapeStyle& style = app.Object(shapes[i]).shape.style;
        style.bEffect = looks[i].effect;
        style.nEffectDepth = looks[i].depth;
        style.fill1 = looks[i].fill;
        style.pattern = looks[i].pattern;
    }
    if (scene.connect) {
        const ObjectId line = app.Connect(shapes[0], shapes[1]);
        ASSERT_TRUE(line != kNoObject && app.Object(line).IsLine());
        // Some kinds start the next connector at once, and the tool marks where the pointer could connect.
        app.Press("Esc");
        app.Command(Cmd::SelectTool);
        app.Object(line).line.bEffect = {EffectCode::ShadowLowerRight, EffectShade::Black};
        app.Object(line).line.nEffectDepth = 20;
    }
    app.Run([&] {
        DeselectAll(app.View());
        InvalidateChartRect(app.View());
    });
    EXPECT_TRUE(MatchesReference(app.Capture(app.View())));
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectsPicture, testing::Combine(testing::ValuesIn(kScenes), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             return CaseName({{std::get<0>(info.param).kind, std::get<1>(info.param)}, info.index});
                         });

} // namespace
} // namespace test
