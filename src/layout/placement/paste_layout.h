// Carries the cell spans of pasted shapes from one grid's pattern of classes into another's.
#pragma once

#include <span>

#include "layout/template/template.h"

namespace luma {

using platform::RECT;

struct Chart;
struct ChartObject;

/// How one axis of a template cycles through its classes.
struct ClassLayout {
    int classes = 1;
    int headClasses = 0;
    int headCells = 0;
};

/// Logical columns and rows count whole cycles of a grid's classes: a cell and its gap are one.
struct GridPattern {
    ClassLayout x;
    ClassLayout y;

    static GridPattern Of(const Template& tmpl);

    /// False for counts that no template can have.
    [[nodiscard]] bool IsSound() const;
    [[nodiscard]] RECT ToLogical(const RECT& span) const;
    [[nodiscard]] RECT ToPhysical(const RECT& span) const;
};

/// Numbers the shapes along a ring in reading order. False, with no change, when there are too many.
bool LayOutPastedInList(std::span<ChartObject* const> shapes);

/// Turns a single row of logical spans into a column when the area is one, and the other way round.
void TransposePastedBlock(const Template& tmpl, const RECT& area, std::span<ChartObject* const> shapes);

/// The first of `count` free placeholders in a row from `area` on; failing that the first free one, or `area`.
[[nodiscard]] RECT FindFreePlaceholderRun(const Chart& chart, const RECT& area, int count);

} // namespace luma
