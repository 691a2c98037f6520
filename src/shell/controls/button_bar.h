// A toolbar: buttons drawn from one strip of images, separators and child controls.
#pragma once

#include "platform/base/flags.h"
#include "platform/graphics/guards.h"
#include "shell/controls/control_bar.h"

#include <optional>
#include <vector>

namespace luma {

using platform::BYTE, platform::Flags, platform::GetDlgItem, platform::HBITMAP, platform::HDC, platform::HWND,
    platform::Id, platform::OwnedBitmap, platform::POINT, platform::RECT, platform::SIZE, platform::WindowSpec;

enum class BarState : BYTE { Up = 0, Checked = 1, Indeterminate = 2, Disabled = 4, Pressed = 8 };

struct BarButton {
    enum class Kind {
        Blank, ///< Takes no room.
        Push,
        Check,    ///< A click toggles it.
        DropDown, ///< Sends its command on the press, and stays checked until somebody releases it.
        Separator,
        Position, ///< The next entry starts at `x`.
        Control,
    };

    Kind kind = Kind::Blank;
    int id = 0;
    int image = 0;
    int x = 0;
    HWND control{};
    Flags<BarState> state{};
};

struct BarSizes {
    SIZE button{24, 22};
    SIZE image{16, 15};
    int gap = 6;
};

/// Operations on an id that the bar does not hold do nothing.
class ButtonBar : public ControlBar {
public:
    struct Hit {
        int id = 0;
        RECT screenRect{};
    };

    ButtonBar();

    void SetBarButtons(std::vector<BarButton> entries);
    void SetBarButton(int index, const BarButton& entry);
    std::optional<int> BarCommandToIndex(Id id) const;
    void SetBarSizes(const BarSizes& sizes);
    bool LoadBarBitmap(Id bitmap, bool color);
    /// Makes a child control in the entry `index`; its parent and position are filled in.
    HWND CreateBarControl(int index, WindowSpec spec);
    /// The window of a child control.
    HWND Control(Id id) const { return GetDlgItem(Window(), id); }

    void SetBarButtonKind(Id id, BarButton::Kind kind);
    void SetBarButtonImage(Id id, int image);
    Flags<BarState> GetBarButtonState(Id id) const;
    void SetBarButtonState(Id id, Flags<BarState> state);
    bool IsBarButtonChecked(Id id) const { return GetBarButtonState(id).Has(BarState::Checked); }
    void CheckBarButton(Id id, bool checked) { SetBarButtonState(id, checked ? BarState::Checked : BarState::Up); }
    /// Leaves a pressed or checked button alone.
    void EnableBarButton(Id id, bool enable);

    /// In the bar's client coordinates.
    std::optional<RECT> GetButtonRect(Id id) const;
    /// The entry's index.
    std::optional<int> HitTestButton(POINT point) const;
    Hit GetBarButtonAtPoint(POINT screenPoint) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Paint(HDC dc) override;
    void OnButtonDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnButtonUp(POINT point) override;
    void OnCancelMode() override;

    int EntryWidth(const BarButton& entry) const;
    std::vector<RECT> EntryRects() const;
    void PlaceControls();
    void ChangeState(int index, Flags<BarState> state);
    void DrawBarButton(HDC dc, const RECT& place, const BarButton& button) const;
    void SendButtonCommand(int id) const;

    std::vector<BarButton> m_entries;
    BarSizes m_sizes;
    HBITMAP m_strip;
    OwnedBitmap m_grayed; ///< The strip's grey look, when the bar shows no colour.
    std::optional<int> m_pressed;
};

/// Moves a pop-up below a button, keeping it clear of the screen's edges.
void PositionPopupAtButton(HWND popup, const ButtonBar& bar, Id id);

} // namespace luma
