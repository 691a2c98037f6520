// The tables of shape types, and finding the type that a definition has.
#include "chart/dialogs/shape_types.h"

#include <algorithm>

#include "chart/dialogs/shape_type_dialog.h"

namespace luma {
namespace {

using enum ShapeType;
using Kind = TemplateKind;

// One octal digit each for the left, top, right and bottom side.
constexpr SnapType kFill = SnapType::FromWord(01111);
// The leading zero makes the literal octal and is not a side: the four digits after it are the
// sides, here 3 for each.
constexpr SnapType kCentred = SnapType::FromWord(03333);
constexpr SnapType kAtLeft = SnapType::FromWord(01303);
// The mirror of kAtLeft: the left and right digits, 1 and 0, are exchanged.
constexpr SnapType kAtRight = SnapType::FromWord(00313);
constexpr SnapType kFillWidth = SnapType::FromWord(01313);
// kFillWidth with the axes exchanged: 3 moves to left and right, 1 to top and bottom.
constexpr SnapType kFillHeight = SnapType::FromWord(03131);
// MatchShapeType tests for this value before it consults the table of snaps, so no row there needs
// it.
constexpr SnapType kAnywhere = SnapType::FromWord(04444);
constexpr SnapType kByCorner = SnapType::FromWord(02200);
constexpr SnapType kAlongRow = SnapType::FromWord(02323);
constexpr SnapType kInRow = SnapType::FromWord(04343);
constexpr SnapType kStanding = SnapType::FromWord(03031);
constexpr SnapType kRising = SnapType::FromWord(03231);
// Differs from kRising in the bottom digit alone, 0 instead of 1, and that is enough to tell a
// list box from a bar.
constexpr SnapType kHanging = SnapType::FromWord(03230);

// The first role found decides. Two roles lead to Text because TextTraits gives form text a role
// of its own.
constexpr std::pair<ShapeFlag, ShapeType> kTypesByRole[] = {
    {ShapeFlag::TextShape, Text},
    {ShapeFlag::FormText, Text},
    {ShapeFlag::Venn, Venn},
    {ShapeFlag::Bullet, Bullet},
    {ShapeFlag::Trapezoid, Trapezoid},
    {ShapeFlag::BackgroundPanel, BackgroundPanel},
    {ShapeFlag::BackgroundFrame, BackgroundFrame},
    {ShapeFlag::ConnectTo, ConnectTo},
};

/// A kind tries its own types first, then those of all the kinds below it.
constexpr std::pair<Kind, ShapeType> kTypesBySnap[] = {
    {Kind::Checklist, CentredMark},
    {Kind::Checklist, RightMark},
    {Kind::DrawForm, CentredMark},
    {Kind::DrawForm, LeftMark},
    {Kind::DrawForm, RightMark},
    {Kind::Target, TargetRing},
    {Kind::Direction, Arrow},
    {Kind::Bar, Bar},
    {Kind::TimeLine, Timeline},
    {Kind::TimeLine, Milestone},
    {Kind::Block, Block},
    {Kind::Comparison, ComparisonSymbol},
    {Kind::Org, Org},
    {Kind::Org, ListBox},
    {Kind::Flow, Flow},
    {Kind::Flow, LeftFlow},
    {Kind::Tree, Tree},
    {Kind::Component, Component},
    {Kind::Connection, Connection},
    {Kind::Cascade, Cascade},
    {Kind::Netmap, Netmap},
    {Kind::CircleSpoke, CircleSpoke},
    {Kind::Custom, Block},
    {Kind::Custom, Org},
};

// Finds the type from what the definition stores, its flags and snap type, since the type itself
// is not stored. Roles come first because snapping cannot tell such types apart: trapezoid, Venn
// and background panel all use kFill.
ShapeType MatchShapeType(const ShapeDef& def, Kind kind) {
    for (const auto& [role, type] : kTypesByRole)
        if (def.flags.Has(role)) return type;
    // Must follow the roles, as bullets and connect-to shapes also snap anywhere.
    if (def.snapType == kAnywhere) return FreeFloating;
    // Pyramids have no rows in the table, so whatever is left counts as the rectangle.
    if (kind == Kind::Pyramid) return PyramidRectangle;

    // These two kinds have no rows of their own and enter the table at those of another kind.
    const Kind entry = kind == Kind::Network ? Kind::Flow : kind == Kind::Freestyle ? Kind::Netmap : kind;
    auto row = std::ranges::find(kTypesBySnap, entry, &std::pair<Kind, ShapeType>::first);
    // A kind without an entry, such as Venn, yields no type when the tests above have found none.
    if (row == std::end(kTypesBySnap)) return None;
    // The walk runs on past the kind's own rows. A Bar definition with kFill passes Bar, Timeline
    // and Milestone and matches Block. Every type in the table must have traits, because the
    // result is used without a test.
    for (; row != std::end(kTypesBySnap); ++row)
        if (TraitsOfShapeType(row->second, kind)->snap == def.snapType) return row->second;
    // Rows exist for the kind, but none has this snapping.
    return CustomSnap;
}

// Text is the one type whose traits depend on the kind. Its role identifies it whichever snap type
// it gets.
ShapeTypeTraits TextTraits(Kind kind) {
    using enum PropertyRule;
    const bool loose = kind == Kind::Pyramid || kind == Kind::Target || kind == Kind::Venn;
    const ShapeFlag role = kind == Kind::DrawForm ? ShapeFlag::FormText : ShapeFlag::TextShape;
    return {loose ? kByCorner : kFill, role, Always, loose ? Off : Never, On};
}

// The types particular to a kind, in the order in which their buttons appear. The same type may
// carry another label elsewhere: Text is a text label on a bar chart and fill text on a form.
std::vector<ShapeTypeButton> OwnTypesOfKind(Kind kind) {
    const ShapeTypeButton text{Text, "Te&xt Shape"};
    const ShapeTypeButton bullet{Bullet, "B&ullet"};
    const ShapeTypeButton frame{BackgroundFrame, "Ba&ckground Panel"};
    const ShapeTypeButton centred{CentredMark, "- &Centered"};
    const ShapeTypeButton right{RightMark, "- &Right-aligned"};
    switch (kind) {
    case Kind::Block: return {{Block, "&Block"}, bullet};
    case Kind::Comparison: return {{ComparisonSymbol, "&Comparison Symbol"}, text, frame};
    case Kind::Checklist: return {centred, right, text};
    case Kind::TimeLine: return {{Timeline, "Tim&eline"}, {Milestone, "&Milestone"}, text, frame};
    case Kind::Org: return {{Org, "&Org Shape"}, {ListBox, "List &Box"}};
    case Kind::Flow:
    case Kind::Network: return {{Flow, "Flo&w Shape"}};
    case Kind::Target: return {bullet, {TargetRing, "Target &Ring"}, text};
    case Kind::Bar: return {{Bar, "&Bar"}, {BackgroundPanel, "Ba&ckground Panel"}, {Text, "Te&xt Label"}};
    // Block and Org serve here for their snapping alone, kFill and kCentred, and are labelled
    // accordingly.
    case Kind::Custom: return {{Block, "&Four-corner Snap"}, {Org, "&Center Snap"}, bullet};
    case Kind::Tree: return {{Tree, "T&ree Shape"}};
    case Kind::Component: return {{Component, "&Component Shape"}};
    case Kind::Connection: return {{Connection, "&Connection Shape"}};
    case Kind::Cascade: return {{Cascade, "&Cascade Shape"}};
    case Kind::Pyramid: return {{Trapezoid, "- Trape&zoid"}, {PyramidRectangle, "- &Rectangle"}, text};
    case Kind::Direction: return {{Arrow, "&Arrow"}, text};
    case Kind::Netmap: return {{Netmap, "&Netmap Shape"}};
    case Kind::CircleSpoke: return {{CircleSpoke, "&Circle/Spoke Shape"}};
    case Kind::Venn: return {{Venn, "&Venn"}, bullet, {ConnectTo, "Co&nnect-to Shape"}, text};
    case Kind::DrawForm:
        return {centred,
                {LeftMark, "- L&eft-aligned"},
                right,
                {BackgroundPanel, "Bac&kground Panel"},
                {Text, "Fill Te&xt"}};
    // Kinds without types of their own get just the free-floating button from ShapeTypesOfKind.
    default: return {};
    }
}

} // namespace

// What choosing a type writes into a definition, and also what MatchShapeType compares against, so
// changing a snap type here changes how existing definitions are recognised. An empty role means
// that the type is recognised by snapping.
std::optional<ShapeTypeTraits> TraitsOfShapeType(ShapeType type, TemplateKind kind) {
    using enum PropertyRule;
    using Traits = ShapeTypeTraits;
    switch (type) {
    case Block:
    case Network:
    case PyramidRectangle: return Traits{kFill, {}, On, Never, On};
    case ComparisonSymbol:
    case CentredMark: return Traits{kCentred, {}, Off, On, On};
    case Org:
    case Flow:
    case Component:
    case Cascade:
    case Netmap:
    case CircleSpoke: return Traits{kCentred, {}, On, Off, On};
    case LeftFlow: return Traits{kAtLeft, {}, On, Off, On};
    case Tree:
    case Connection: return Traits{kFillWidth, {}, On, Never, On};
    case Bubble:
    case FreeFloating: return Traits{kAnywhere, {}, On, Off, On};
    // Has the same snapping as the pyramid's rectangle, so the role is what separates them.
    case Trapezoid: return Traits{kFill, ShapeFlag::Trapezoid, On, Never, On};
    case Timeline: return Traits{kAlongRow, {}, Never, Never, On};
    case Milestone: return Traits{kInRow, {}, Off, On, On};
    case Venn: return Traits{kFill, ShapeFlag::Venn, Off, Never, On};
    case LeftMark: return Traits{kAtLeft, {}, Off, On, On};
    case RightMark: return Traits{kAtRight, {}, Off, On, On};
    case BackgroundPanel: return Traits{kFill, ShapeFlag::BackgroundPanel, Off, Never, Off};
    case BackgroundFrame: return Traits{kFill, ShapeFlag::BackgroundFrame, Off, Never, Off};
    // The one type that uses Cleared: those properties are off whenever the dialog opens, yet the
    // user can turn them on.
    case ConnectTo: return Traits{kAnywhere, ShapeFlag::ConnectTo, Cleared, Cleared, Always};
    case Bullet: return Traits{kAnywhere, ShapeFlag::Bullet, Off, On, On};
    // Shares kFill with Block and has no role, so the row order decides: a Target definition meets
    // the ring's row first.
    case TargetRing: return Traits{kFill, {}, Never, Never, On};
    case Arrow: return Traits{kStanding, {}, Off, Off, On};
    case Bar: return Traits{kRising, {}, Off, Never, On};
    case WideArrow: return Traits{kFillWidth, {}, Off, Never, On};
    case TallArrow: return Traits{kFillHeight, {}, Off, Never, On};
    case FillingArrow: return Traits{kFill, {}, Off, Never, On};
    case ListBox: return Traits{kHanging, {}, On, Never, On};
    case Text: return TextTraits(kind);
    // Custom snap and None come here, having no fixed snapping to apply.
    default: return std::nullopt;
    }
}

// The list is never empty, since free-floating is added for every kind. Custom snap has a button
// in custom palettes only, so in other kinds a definition matched as CustomSnap opens with no type
// button pressed.
std::vector<ShapeTypeButton> ShapeTypesOfKind(TemplateKind kind) {
    std::vector<ShapeTypeButton> buttons = OwnTypesOfKind(kind);
    buttons.push_back({FreeFloating, "&Free-floating"});
    if (kind == Kind::Custom) buttons.push_back({CustomSnap, "&Custom Snap"});
    return buttons;
}

int GetSnapOptionControlId(const ShapeDef& def, TemplateKind kind) {
    // The types' values double as the ids of their buttons, so the cast is the whole conversion.
    return int(MatchShapeType(def, kind));
}

} // namespace luma
