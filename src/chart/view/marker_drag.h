// Dragging one marker of a ruler: its limits, its feedback, and what the drop does to the grid.
#pragma once

#include <optional>
#include <set>

#include "chart/view/ruler.h"

namespace luma {

class MarkerDrag {
public:
    MarkerDrag(const Ruler& ruler, int marker);

    [[nodiscard]] int Start() const { return m_start; }
    [[nodiscard]] int Position() const { return m_position; }

    /// Moves the boundary towards `position`, as far as its class allows, and shows where it is.
    void MoveTo(const Ruler& ruler, int position);
    void HideFeedback(const Ruler& ruler);

    /// Changes the boundaries. A dragged boundary gives its new cell size to all the `marked` ones.
    void Apply(const Ruler& ruler, const std::set<int>& marked) const;

private:
    void InvertFeedback(const Ruler& ruler) const;

    int m_marker;
    int m_start;
    int m_position;
    int m_lowest = 0;
    int m_highest = 0;
    bool m_shown = false;
};

} // namespace luma
