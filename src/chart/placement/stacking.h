// Two shapes may share a cell, one stacked on the other; and where a placed object enters the drawing order.
#pragma once

#include "layout/template/template.h"

namespace luma {

using platform::HWND, platform::RECT, platform::WORD;

struct Chart;
struct ChartObject;

inline constexpr int kMaxStackedShapes = 2;

/// The drawing-order keys of new objects, from the back.
inline constexpr WORD kPanelLayer = 0x4100;
inline constexpr WORD kBoundedLayer = 0x4300;
inline constexpr WORD kLowerShapeLayer = 0x4500;
inline constexpr WORD kShapeLayer = 0x4600;
inline constexpr WORD kTextLayer = 0x4800;

struct CellStack {
    int depth = 0;                  ///< the depth that one more shape would get
    ChartObject* partner = nullptr; ///< the topmost shape there

    [[nodiscard]] bool IsFull() const { return depth >= kMaxStackedShapes; }
};

/// The other shapes like `shape` whose span starts where `span` does.
[[nodiscard]] CellStack FindTopStackedShape(HWND view, const ChartObject& shape, const RECT& span, bool skipMoving);

/// After `shape` left the cell where `oldSpan` starts, lets the shape that was stacked on it drop into its place;
/// with `followLines` the lines attached to that shape follow it at once.
void RestackCellShapes(HWND view, const ChartObject& shape, const RECT& oldSpan, bool followLines);

/// Moves a shape in the drawing order to just in front of the one that it is stacked on.
void RaiseOverStackPartner(Chart& chart, ChartObject& shape, ChartObject& partner);

/// Gives the object its key and enters it in the drawing order. False, and not entered, when its cell is full.
[[nodiscard]] bool AssignDrawingLayer(HWND view, ChartObject& object, bool beep);

/// Enters an object so that the 3-D sides and shadows of neighbours overlap correctly.
void InsertByEffectOrder(HWND view, ChartObject& object);
void InsertByEffectDirection(HWND view, ChartObject& object, bool rightward, bool downward);

[[nodiscard]] bool OverlapsLaterShape(const ChartObject& shape);

} // namespace luma
