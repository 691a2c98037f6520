// Lines the selected shapes and pictures up, and spaces them.
#pragma once

#include <optional>

#include "layout/template/template.h"

namespace luma {

struct Chart;

enum class AlignMode { Left = 1, Centre = 2, Right = 4, Top = 8, Middle = 16, Bottom = 32 };

/// The axis along which an alignment moves the objects.
constexpr Axis AxisOf(AlignMode mode) {
    return mode <= AlignMode::Right ? Axis::X : Axis::Y;
}

struct SpaceAlignSettings {
    bool fHorizontal = false;
    bool fVertical = false;
    int nHorizontalSpace = 0;
    int nVerticalSpace = 0;
    bool fSpaceOnly = false;
    AlignMode wAlignMode = AlignMode::Centre;
};

/// Unsnaps the selection and arranges it, as one undo step. When an object would leave the pages, nothing changes and
/// the result is the axis along which it left.
[[nodiscard]] std::optional<Axis> ApplySpaceAlign(Chart& chart, const SpaceAlignSettings& settings);

} // namespace luma
