// A list box that shows the shapes of a palette window, each with its picture and name.
#pragma once

#include "platform/base/types.h"
#include "platform/windows/window.h"

#include <functional>
#include <optional>

namespace luma {

using platform::DRAWITEMSTRUCT, platform::HWND, platform::LRESULT, platform::MSG, platform::POINT, platform::WNDPROC;

class PaletteList {
public:
    /// Told of a drop: the selected shapes are to go before the one at `target`.
    using DropHandler = std::function<void(int target)>;

    /// A list with a drop handler can be reordered by dragging. It gets one more, blank item to drop on at its end, and
    /// tells its parent of the Delete key by the command `deleteCommand`.
    void Attach(HWND list, DropHandler onDrop = {}, int deleteCommand = 0);
    /// Fills the list afresh and selects those shapes.
    void Show(HWND palette, const std::vector<int>& selection = {});

    /// Ascending.
    std::vector<int> SelectedShapes() const;
    void Draw(const DRAWITEMSTRUCT& item) const;
    /// False when no drag was running.
    bool CancelDrag();

private:
    LRESULT Proc(const MSG& message, const WNDPROC& next);
    bool StartDrag(const MSG& message, const WNDPROC& next);
    void Drag(POINT point);
    void AutoScroll();
    void Drop();
    void SetTarget(std::optional<int> target);
    void SelectOnly(int index) const;
    void Notify(int code) const;
    int ShapeCount() const;

    HWND m_list;
    HWND m_palette;
    DropHandler m_onDrop;
    int m_deleteCommand = 0;

    std::optional<int> m_pressed; ///< The item on which a drag began.
    std::optional<int> m_target;
    bool m_onlyAClick = false; ///< So far, the press was on the selection and has led nowhere else.
    POINT m_pointer;
    bool m_scrolling = false;
};

} // namespace luma
