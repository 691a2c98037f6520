// The defaults that each kind of template gives a chart.
#include "chart/model/template_init.h"

#include "chart/model/chart.h"
#include "chart/model/chart_setup.h"
#include "shell/util/resource_strings.h"
#include "strings/layout_template.h"

using namespace platform;

namespace luma {
namespace {

// Resets a chart to the defaults of one template kind. InitTemplate builds a fresh template, moves
// it into the chart's existing one and resets the general settings. WriteKindSettings then lays
// the kind's grid mode, colours and connector style over them. The connector style comes from the
// table in ConnectorDefaultsOf, of which a custom kind keeps only the stroke and the line end.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kLineEffectDepth = 20;

/// What a kind's connectors look like, and whether one starts where the last ended.
struct ConnectorDefaults {
    Stroke stroke;
    LineEnd lastEnd;
    ConnectorRouteKind route;
    bool chain = false;
    // Set for Cascade alone, together with chain; it becomes chainFromStart.
    bool keepStart = false;
};

ConnectorDefaults ConnectorDefaultsOf(TemplateKind kind) {
    using enum TemplateKind;
    using namespace Route;
    constexpr Stroke kYellowBand{kYellow, LineStyle::Band, 9};
    constexpr Stroke kThickBlue{kBlue, LineStyle::Solid, 9};
    constexpr Stroke kThinBlue{kBlue};
    constexpr LineEnd kNoEnd{};
    constexpr LineEnd kArrow{LineEnd::kArrow};
    constexpr LineEnd kPointer{7, 1};
    // 0x11: without CurveBit the line has corners, and without StoredBit it does not keep its
    // drawn points.
    constexpr ConnectorRouteKind kHoverElbow = HoverBit | EndsVertically;

    switch (BaseKind(kind)) {
    // Rows that leave out the last members get false for chain and keepStart.
    case Block: return {kYellowBand, kArrow, Straight};
    case Freestyle: return {kYellowBand, kArrow, Bow};
    case TimeLine: return {{}, kArrow, kHoverElbow};
    case Org: return {kThickBlue, kNoEnd, OrgVertical, true};
    case Flow: return {kThinBlue, kArrow, AutoStoredRightAngle};
    case Network: return {kThinBlue, kNoEnd, AutoStoredRightAngle};
    case Target: return {{}, {LineEnd::kArrow, 1}, Straight};
    // StoredBit alone has both orientation bits clear, unlike Org's 0x23, where both are set.
    case Tree: return {kThickBlue, kNoEnd, StoredBit, true};
    case Component: return {{}, kArrow, Straight, true};
    // TwoPointBit without the DirectBit that Straight also carries.
    case Connection: return {{kBlue, LineStyle::Solid, 5}, kNoEnd, TwoPointBit};
    case Cascade: return {kThinBlue, kArrow, kHoverElbow, true, true};
    case Pyramid: return {{}, kPointer, TwoPointBit};
    case Netmap:
    case CircleSpoke: return {{kBlack, LineStyle::Solid, 9}, kNoEnd, Straight};
    case Venn: return {{}, kArrow, Straight};
    default: return {kThickBlue, kNoEnd, Straight};
    }
}

void WriteKindSettings(ChartSettings& settings, const Template& tmpl) {
    settings.bGridMode = BaseKind(tmpl.bKind) == TemplateKind::Freestyle ? GridMode::Fine : GridMode::Placeholder;
    settings.shapeDefaults.fill1 = kGreen;
    settings.shapeDefaults.fill2 = kRed;
    settings.shapeDefaults.pattern = FillPattern::Solid;
    settings.shapeDefaults.bEffect = {};
    settings.shapeDefaults.border = {};
    settings.spareColor = kBlue;
    // The tool's copies are set along with the chart's, so both start out equal.
    settings.lineEffect = settings.toolLineEffect = {};
    settings.lineEffectDepth = settings.toolLineEffectDepth = kLineEffectDepth;

    const bool custom = IsCustomKind(tmpl.bKind);
    const ConnectorDefaults connectors = ConnectorDefaultsOf(tmpl.bKind);
    settings.lineStroke = connectors.stroke;
    settings.firstEnd = {};
    settings.lastEnd = connectors.lastEnd;
    settings.connectorKind = custom ? Route::Straight : connectors.route;
    settings.chainConnectors = !custom && connectors.chain;
    settings.chainFromStart = !custom && connectors.keepStart;
    // For a custom kind the template's own mode, which InitTemplate sets to kDrawConnectors, is
    // not consulted.
    settings.placementMode = Flags<Placement>::FromBits(WORD(custom ? kPlaceShapes : tmpl.dwFlags.PlacementMode()));
}

} // namespace

bool InitTemplate(Chart& chart, TemplateKind kind) {
    // Made before anything is changed, so a false return leaves the chart as it was.
    const std::unique_ptr<Template> fresh = AllocTemplate(kind);
    if (!chart.descTemplate || !fresh) return false;

    Template& tmpl = *chart.descTemplate;
    // The header flags are the one part of the old template that survives, so they must be copied
    // before the move overwrites them.
    fresh->abHeaderFlags = tmpl.abHeaderFlags;
    // Assigns into the existing object, so pointers to the chart's template stay valid.
    tmpl = std::move(*fresh);
    // The short names must be consecutive string ids in the order of the base kinds: the kind with
    // value 3 loads the first id plus 3.
    tmpl.szName = LoadResString(Str::FirstKindShortName + int(BaseKind(kind)));
    if (IsCustomKind(kind)) tmpl.dwFlags.SetPlacementMode(kDrawConnectors);

    // General settings first, so that the kind's values win where both write the same field.
    InitChartSettings(chart, chart.settings);
    WriteKindSettings(chart.settings, tmpl);
    return true;
}

} // namespace luma
