// Shape definitions and the operations on their tables.
#include "files/shapes/shape_def.h"

#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "render/metafile/color_mode.h"
#include "render/metafile/shape_metafile.h"
#include "shell/util/settings.h"

using namespace platform;

namespace luma {
namespace {

// Keeps tables of shape definitions and derives what a new definition needs. Definitions are found
// by key, and the functions that add them see to it that a full table is left alone and that a
// different shape under a known key gets a new variant. Other functions supply defaults by chart
// kind, default connection points, edge points found by drawing the shape, and the summary for its
// preview.
constexpr WORD kFirstPictureId = 1001;

constexpr std::array<SIZE, 32> kDefaultShapeSizes{{
    {320, 240}, {320, 160}, {320, 240}, {320, 240}, {320, 240}, {320, 240}, {240, 240}, {280, 280},
    {320, 240}, {320, 240}, {320, 240}, {320, 240}, {320, 320}, {320, 240}, {320, 240}, {320, 240},
    {320, 240}, {320, 320}, {320, 320}, {240, 240}, {240, 240}, {320, 280}, {320, 320}, {320, 280},
    {320, 280}, {240, 240}, {240, 240}, {240, 240}, {240, 240}, {240, 240}, {320, 240}, {320, 120},
}};

// Walks from `from` towards `to` and keeps the first black pixel. The walk can't be stopped early,
// so later hits are ignored. If none is black the result is `to`.
POINT FirstBlackPixel(HDC dc, POINT from, POINT to) {
    std::optional<POINT> found;
    LineDDA(from.x, from.y, to.x, to.y, [&](int x, int y) {
        if (!found && GetPixel(dc, x, y) == kBlack) found = POINT{x, y};
    });
    return found.value_or(to);
}

} // namespace

// Gives null when the table is full. The copy starts at its default size, whatever size `def` had.
ShapeDef* AppendShapeDef(ShapeDefTable& table, const ShapeDef& def) {
    if (table.entries.size() >= kMaxShapeDefs) return nullptr;
    ShapeDef& added = table.entries.emplace_back(def);
    added.size = added.defaultSize;
    return &added;
}

// The whole key has to match, variant included. FindShapeDefById compares just the id and takes
// the first hit, whatever its key name.
const ShapeDef* FindShapeDef(const ShapeDefTable& table, const ShapeKey& key) {
    const auto found = std::ranges::find(table.entries, key, &ShapeDef::key);
    return found == table.entries.end() ? nullptr : &*found;
}

ShapeDef* FindShapeDef(ShapeDefTable& table, const ShapeKey& key) {
    // Casting const away is allowed here because the table was passed as non-const.
    return const_cast<ShapeDef*>(FindShapeDef(std::as_const(table), key));
}

ShapeDef* FindShapeDefById(ShapeDefTable& table, int id) {
    const auto found = std::ranges::find_if(table.entries, [id](const ShapeDef& def) { return def.key.id == id; });
    return found == table.entries.end() ? nullptr : &*found;
}

ShapeDef* ShapeDefAt(ShapeDefTable& table, int index) {
    return index >= 0 && index < std::ssize(table.entries) ? &table.entries[index] : nullptr;
}

// The flags come from the setting, with the built-in ones as its default.
ShapeDef InitShapeDef() {
    ShapeDef def;
    def.flags = ShapeFlags::FromBits(WORD(ReadIntSetting("ShapeAttributes", def.flags.ToBits())));
    return def;
}

// Does nothing once the limit is reached.
void AppendConnectPoint(POINT point, ShapeDef& def) {
    if (def.connectPoints.size() < kMaxConnectPoints) def.connectPoints.push_back({point.x, point.y});
}

// Adds the middles of the four sides after any points already there. Near the limit the last of
// them are left out.
void AddDefaultConnectPoints(ShapeDef& def) {
    constexpr int kMiddle = kShapeUnits / 2;
    for (const POINT point : {POINT{kMiddle, 0}, {kMiddle, kShapeUnits}, {0, kMiddle}, {kShapeUnits, kMiddle}})
        AppendConnectPoint(point, def);
}

// Leaves out the id, the variant, the style and the sizes. Two definitions that differ just in
// fill colour are therefore equal, and AddShapeDefToTable keeps the one it has. Connection points
// must agree in order as well as in place.
bool ShapeDefsEqual(const ShapeDef& a, const ShapeDef& b) {
    const auto compared = [](const ShapeDef& def) {
        return std::tie(def.name, def.key.keyName, def.textArea, def.textAlign, def.pictureRect, def.reservedRect,
                        def.flags, def.metafile);
    };
    const auto samePlace = [](ConnectPoint p, ConnectPoint q) { return p.x == q.x && p.y == q.y; };
    return compared(a) == compared(b) && std::ranges::equal(a.connectPoints, b.connectPoints, samePlace);
}

bool ShapeKeyIdAndNameEqual(const ShapeKey& a, const ShapeKey& b) {
    return a.id == b.id && a.keyName == b.keyName;
}

// The new variant is above that of every entry with the same id and name. For variant 0 and a
// table holding 0, `own` and `highest` are 1 and the result is 2, returning false. If the table
// also holds 3, the result is 4 and true is returned, as an entry was above `own`.
bool NewShapeDefVariant(const ShapeDefTable& table, ShapeDef& def) {
    const int own = def.key.variant + 1;
    int highest = own;
    for (const ShapeDef& entry : table.entries)
        if (ShapeKeyIdAndNameEqual(entry.key, def.key)) highest = std::max<int>(highest, entry.key.variant);
    def.key.variant = WORD(highest + 1);
    return highest > own;
}

// Returns the key under which the shape is held, which callers must use from then on. An equal
// shape is reused; a different one under the same key gets a new variant, which also changes
// `source`, even if the table then proves full.
std::optional<ShapeKey> AddShapeDefToTable(ShapeDefTable& table, ShapeDef& source) {
    if (const ShapeDef* held = FindShapeDef(table, source.key)) {
        if (ShapeDefsEqual(*held, source)) return held->key;
        NewShapeDefVariant(table, source);
    }
    const ShapeDef* added = AppendShapeDef(table, source);
    return added ? std::optional(added->key) : std::nullopt;
}

// The key name must be set first, as entries under other names don't count. With ids 1001 and 1004
// under that name the new id is 1005; with none it is 1001.
void AssignNewShapeDefId(const ShapeDefTable& table, ShapeDef& def) {
    def.key.id = kFirstPictureId;
    for (const ShapeDef& entry : table.entries)
        if (entry.key.keyName == def.key.keyName) def.key.id = std::max(def.key.id, WORD(entry.key.id + 1));
}

// An index outside the 32 sizes, negative ones included, throws std::out_of_range.
int GetDefaultShapeWidth(int index) {
    return kDefaultShapeSizes.at(index).cx;
}

int GetDefaultShapeHeight(int index) {
    return kDefaultShapeSizes.at(index).cy;
}

// DecodeSiblingShapeDef also relies on this, with Flow. A kind not listed gets a default SnapType.
SnapType DefaultSnapTypeForChartKind(TemplateKind kind) {
    using enum SideMode;
    switch (kind) {
    case TemplateKind::Block:
    case TemplateKind::Pyramid:
    case TemplateKind::Venn: return SnapType::All(GridLine);
    case TemplateKind::Comparison:
    case TemplateKind::Checklist:
    case TemplateKind::Org:
    case TemplateKind::Flow:
    case TemplateKind::Component:
    case TemplateKind::Cascade:
    case TemplateKind::Network:
    case TemplateKind::Netmap:
    case TemplateKind::CircleSpoke:
    case TemplateKind::DrawForm: return SnapType::All(CentreOnGrid);
    case TemplateKind::Target:
    case TemplateKind::Custom:
    case TemplateKind::Freestyle:
    case TemplateKind::None: return SnapType::All(CentreAtPosition);
    case TemplateKind::TimeLine: return {Position, CentreOnGrid, Position, CentreOnGrid};
    case TemplateKind::Bar: return {CentreOnGrid, Position, CentreOnGrid, GridLine};
    case TemplateKind::Tree:
    case TemplateKind::Connection: return {GridLine, CentreOnGrid, GridLine, CentreOnGrid};
    case TemplateKind::Direction: return {CentreOnGrid, Floating, CentreOnGrid, GridLine};
    default: return {};
    }
}

ShapeFlags DefaultShapeFlagsForChartKind(TemplateKind kind) {
    switch (kind) {
    case TemplateKind::Comparison:
    case TemplateKind::Checklist:
    case TemplateKind::Target:
    case TemplateKind::DrawForm: return {ShapeFlag::KeepAspect, ShapeFlag::NoText};
    case TemplateKind::TimeLine:
    case TemplateKind::Venn: return ShapeFlag::NoText;
    case TemplateKind::Pyramid: return ShapeFlag::Trapezoid;
    default: return {};
    }
}

// Draws the silhouette in black on a white square, then looks from the middle of each side towards
// the centre for the first black pixel. The metafile must be in place before the call.
void ComputeShapeDefEdgePoints(ShapeDef& def) {
    constexpr int kSide = kEdgePointUnits;
    constexpr int kHalf = kSide / 2;
    // In force until the function returns, when the former mode is restored.
    const ScopedValue inColor(gDrawColorMode, ColorMode::Color);
    const MemoryDC dc = MemoryDC::Monochrome(kSide, kSide);
    // The search depends on all pixels outside the shape being white.
    PatBlt(dc, 0, 0, kSide, kSide, WHITENESS);
    const ScopedUse pen(dc, GetStockObject(BLACK_PEN));
    const ScopedUse brush(dc, GetStockObject(BLACK_BRUSH));
    DrawShapeMetafile(dc, def.metafile, kDrawSilhouette, {0, 0, kSide, kSide});

    // The starting points, in the order right, top, left, bottom. Those at kSide lie just outside
    // the bitmap, whose last pixel is kSide - 1; GetPixel doesn't report black there, so the walk
    // goes on inwards. A side where nothing is met gets the centre.
    def.edgePoints = {{{kSide, kHalf}, {kHalf, 0}, {0, kHalf}, {kHalf, kSide}}};
    for (POINT& point : def.edgePoints) point = FirstBlackPixel(dc, point, {kHalf, kHalf});
}

ShapePreviewInfo GetShapeDefPreviewInfo(const ShapeDef& def) {
    constexpr std::pair<ShapeFlag, ShapePreviewKind> kKinds[]{
        {ShapeFlag::TextShape, ShapePreviewKind::Text},
        {ShapeFlag::Bullet, ShapePreviewKind::Bullet},
        {ShapeFlag::FormText, ShapePreviewKind::FormText},
        {ShapeFlag::BackgroundFrame, ShapePreviewKind::BackgroundFrame},
        {ShapeFlag::ConnectTo, ShapePreviewKind::ConnectTo},
    };
    // The order of the table decides when several flags are set: a shape with both TextShape and
    // Bullet is shown as Text. With none of them it is Normal.
    const auto kind = std::ranges::find_if(kKinds, [&](const auto& each) { return def.flags.Has(each.first); });
    return {.fill1Color = def.style.fill1,
            .fill2Color = def.style.fill2,
            .fillPattern = def.style.pattern,
            .lineColor = def.style.border.color,
            .lineStyle = def.style.border.style,
            .lineWidth = def.style.border.width,
            .textKind = kind == std::end(kKinds) ? ShapePreviewKind::Normal : kind->second,
            .snapType = def.snapType};
}

} // namespace luma
