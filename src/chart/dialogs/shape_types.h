// The roles that a palette shape can have in each kind of chart.
#pragma once

#include <vector>

#include "files/shapes/shape_def.h"

namespace luma {

/// The values are the ids of the Shape Properties dialog's buttons.
enum class ShapeType {
    None = 0,
    Block = 1727,
    ComparisonSymbol,
    Org,
    Flow,
    LeftFlow,
    Tree,
    Component,
    Connection,
    Cascade,
    Bubble,
    Network,
    Trapezoid,
    Netmap,
    CircleSpoke,
    PyramidRectangle,
    Timeline,
    Milestone,
    Venn,
    CentredMark,
    LeftMark,
    RightMark,
    BackgroundPanel,
    BackgroundFrame,
    ConnectTo,
    Bullet,
    TargetRing,
    Arrow,
    Bar,
    WideArrow,
    TallArrow,
    FillingArrow,
    ListBox,
    Text,
    FreeFloating,
    CustomSnap,
};

/// What choosing a type does to one of the property check boxes.
enum class PropertyRule {
    On,      ///< Checked when the user chooses the type.
    Off,     ///< Cleared when the user chooses the type.
    Cleared, ///< Also when the dialog opens.
    Never,   ///< Cleared and disabled.
    Always,  ///< Checked and disabled.
};

struct ShapeTypeTraits {
    SnapType snap;
    ShapeFlags role;
    PropertyRule text;
    PropertyRule keepAspect;
    PropertyRule lines;
};

inline constexpr ShapeFlags kRoleFlags{
    ShapeFlag::Trapezoid, ShapeFlag::TextShape,       ShapeFlag::Bullet,          ShapeFlag::Venn,
    ShapeFlag::FormText,  ShapeFlag::BackgroundPanel, ShapeFlag::BackgroundFrame, ShapeFlag::ConnectTo};

/// Empty for CustomSnap, which changes nothing.
[[nodiscard]] std::optional<ShapeTypeTraits> TraitsOfShapeType(ShapeType type, TemplateKind kind);

struct ShapeTypeButton {
    ShapeType type;
    const char* label;
};

[[nodiscard]] std::vector<ShapeTypeButton> ShapeTypesOfKind(TemplateKind kind);

} // namespace luma
