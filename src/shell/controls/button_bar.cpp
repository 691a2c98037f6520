// A toolbar: buttons drawn from one strip of images, separators and child controls.
#include "shell/controls/button_bar.h"

#include "platform/base/rect.h"
#include "platform/graphics/graphics.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/controls/button_face.h"
#include "shell/util/artwork.h"

using namespace platform;

namespace luma {
namespace {

using Kind = BarButton::Kind;

// Keeps a list of entries and derives from it, on demand, where each one lies, so painting, hit
// testing and the placing of child controls agree. Mouse presses run from OnButtonDown through
// OnMouseMove to OnButtonUp, with m_pressed holding the index of the button that has the mouse,
// and end in a WM_COMMAND sent to the bar's own window. State changes go through ChangeState,
// which repaints just the button concerned. Calls by id first look up the index and do nothing
// when there is none. Whatever replaces the list must drop m_pressed, because it is an index into
// it.
bool IsButton(const BarButton& entry) {
    return entry.kind == Kind::Push || entry.kind == Kind::Check || entry.kind == Kind::DropDown;
}

Flags<BarState> With(Flags<BarState> state, Flags<BarState> bits, bool on) {
    state.Set(bits, on);
    return state;
}

ButtonLook LookOf(Flags<BarState> state) {
    // Tested first, so these two outrank Pressed and Checked and leave the face raised.
    if (state.Has({BarState::Disabled, BarState::Indeterminate})) return ButtonLook::Raised;
    if (state.Has(BarState::Pressed)) return ButtonLook::Pushed;
    return state.Has(BarState::Checked) ? ButtonLook::Checked : ButtonLook::Raised;
}

} // namespace

ButtonBar::ButtonBar() {
    m_insets = {.left = 8, .top = 3, .bottom = 3};
}

void ButtonBar::OnCreate() {
    FitHeightTo(m_sizes.button.cy);
}

void ButtonBar::OnDestroy() {
    m_entries.clear();
    // The strip comes from SharedBitmap, so just the handle is dropped; the grey copy is owned by
    // the bar and is released.
    m_strip = {};
    m_grayed.Reset();
    m_pressed.reset();
}

void ButtonBar::SetBarButtons(std::vector<BarButton> entries) {
    m_entries = std::move(entries);
    m_pressed.reset();
    PlaceControls();
}

void ButtonBar::SetBarButton(int index, const BarButton& entry) {
    // An index out of range is ignored here, whereas CreateBarControl throws through at().
    if (index < 0 || index >= int(m_entries.size())) return;
    m_entries[index] = entry;
    PlaceControls();
}

std::optional<int> ButtonBar::BarCommandToIndex(Id id) const {
    // The first match counts. Entries that were given no id hold 0, so looking up 0 finds the
    // first of those.
    const auto entry = std::ranges::find(m_entries, id.value, &BarButton::id);
    return entry == m_entries.end() ? std::nullopt : std::optional(int(entry - m_entries.begin()));
}

void ButtonBar::SetBarSizes(const BarSizes& sizes) {
    m_sizes = sizes;
    FitHeightTo(sizes.button.cy);
    PlaceControls();
}

bool ButtonBar::LoadBarBitmap(Id bitmap, bool color) {
    m_strip = SharedBitmap(bitmap.value);
    // The grey copy is made from the strip just loaded, so the order matters. A colour bar clears
    // it, which makes DrawBarButton fall back to the strip.
    m_grayed.Reset(color ? HBITMAP{} : MakeGrayedBitmap(m_strip));
    InvalidateRect(Window(), nullptr, true);
    return bool(m_strip);
}

HWND ButtonBar::CreateBarControl(int index, WindowSpec window) {
    BarButton& entry = m_entries.at(index);
    if (entry.kind != Kind::Control) return {};
    // A control made earlier for this entry is replaced, not kept beside the new one.
    DestroyWindow(entry.control);
    window.parent = Window();
    // The child gets the entry's id, which is how Control() finds it again.
    window.id = entry.id;
    window.style |= WS_CHILD | WS_VISIBLE;
    entry.control = CreateWindow(window);
    // The font goes in before the placing, which measures the control's window.
    SendMessage(entry.control, WM_SETFONT, BarFont(true).value);
    PlaceControls();
    return entry.control;
}

void ButtonBar::SetBarButtonKind(Id id, Kind kind) {
    const std::optional<int> index = BarCommandToIndex(id);
    // Turning into a push button clears the state, so a checked toggle does not stay down. Other
    // changes of kind keep it.
    if (index && std::exchange(m_entries[*index].kind, kind) != kind && kind == Kind::Push) ChangeState(*index, {});
}

void ButtonBar::SetBarButtonImage(Id id, int image) {
    const std::optional<int> index = BarCommandToIndex(id);
    if (index && std::exchange(m_entries[*index].image, image) != image)
        InvalidateRect(Window(), EntryRects()[*index], false);
}

Flags<BarState> ButtonBar::GetBarButtonState(Id id) const {
    const std::optional<int> index = BarCommandToIndex(id);
    return index ? m_entries[*index].state : Flags<BarState>{};
}

void ButtonBar::SetBarButtonState(Id id, Flags<BarState> state) {
    if (const std::optional<int> index = BarCommandToIndex(id)) ChangeState(*index, state);
}

void ButtonBar::EnableBarButton(Id id, bool enable) {
    const std::optional<int> index = BarCommandToIndex(id);
    if (!index) return;
    const BarButton& entry = m_entries[*index];
    // Child controls are enabled as windows; their entry's state is not touched.
    if (entry.kind == Kind::Control) {
        EnableWindow(entry.control, enable);
    } else if (!entry.state.Has({BarState::Pressed, BarState::Checked})) {
        ChangeState(*index, With(entry.state, BarState::Disabled, !enable));
    }
}

void ButtonBar::ChangeState(int index, Flags<BarState> state) {
    // An equal state causes no repaint, so callers may set states freely and often.
    if (std::exchange(m_entries[index].state, state) != state) InvalidateRect(Window(), EntryRects()[index], false);
}

int ButtonBar::EntryWidth(const BarButton& entry) const {
    // With the default gap of 6 a separator is 8 wide.
    if (entry.kind == Kind::Separator) return m_sizes.gap + 2;
    // At least 1, so that an entry whose control has no width still gets a rectangle.
    if (entry.kind == Kind::Control) return std::max(1, GetWindowRect(entry.control).Width());
    return IsButton(entry) ? m_sizes.button.cx : 0;
}

// With default sizes and a start at 8, two buttons span 8 to 32 and 31 to 55, and a separator
// after them starts at 54. Entries of zero width get an empty rectangle, so the indices match
// those of m_entries.
std::vector<RECT> ButtonBar::EntryRects() const {
    std::vector<RECT> rects;
    POINT corner = InsideRect().TopLeft();
    for (const BarButton& entry : m_entries) {
        // Controls are as wide as their font needs, so a position is only the least that the next entry moves on.
        if (entry.kind == Kind::Position) corner.x = std::max(corner.x, entry.x);
        const int width = EntryWidth(entry);
        rects.push_back(RectAt(corner, {width, m_sizes.button.cy}));
        // Without the test, an entry of no width would pull the next one back by a pixel.
        if (width > 0) corner.x += width - 1; // Neighbours share their outline.
    }
    return rects;
}

void ButtonBar::PlaceControls() {
    const std::vector<RECT> rects = EntryRects();
    for (std::size_t index = 0; index < rects.size(); ++index) {
        const HWND control = m_entries[index].control;
        if (!control) continue;
        // Centres the control in the row: one 18 high in a row of 22 starts 2 lower.
        const int top = rects[index].top + (rects[index].Height() - GetWindowRect(control).Height()) / 2;
        SetWindowPos(control, {}, rects[index].left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(Window(), nullptr, true);
}

std::optional<RECT> ButtonBar::GetButtonRect(Id id) const {
    const std::optional<int> index = BarCommandToIndex(id);
    if (!index) return std::nullopt;
    const HWND control = m_entries[*index].control;
    // A control may be lower or taller than its row, so its real window rectangle is used.
    return control ? ScreenToClient(Window(), GetWindowRect(control)) : EntryRects()[*index];
}

std::optional<int> ButtonBar::HitTestButton(POINT point) const {
    // Neighbours overlap by one column, and there the earlier entry wins. Empty rectangles contain
    // no point, so blank and position entries are not hit.
    const std::vector<RECT> rects = EntryRects();
    for (std::size_t index = 0; index < rects.size(); ++index)
        if (m_entries[index].kind != Kind::Separator && PtInRect(rects[index], point)) return int(index);
    return std::nullopt;
}

ButtonBar::Hit ButtonBar::GetBarButtonAtPoint(POINT screenPoint) const {
    const std::optional<int> index = HitTestButton(ScreenToClient(Window(), screenPoint));
    return index ? Hit{m_entries[*index].id, ClientToScreen(Window(), EntryRects()[*index])} : Hit{};
}

void ButtonBar::Paint(HDC dc) {
    ControlBar::Paint(dc);
    const std::vector<RECT> rects = EntryRects();
    for (std::size_t index = 0; index < rects.size(); ++index)
        if (IsButton(m_entries[index]) && RectVisible(dc, rects[index]))
            DrawBarButton(dc, rects[index], m_entries[index]);
}

void ButtonBar::DrawBarButton(HDC dc, const RECT& place, const BarButton& button) const {
    const RECT target = DrawButtonFace(dc, place, LookOf(button.state), m_sizes.image);
    // Images lie side by side in the strip: with a width of 16, image 3 starts at 48.
    DrawBitmap(dc, target, m_grayed ? m_grayed.Get() : m_strip,
               RectAt({button.image * m_sizes.image.cx, 0}, m_sizes.image));
}

void ButtonBar::SendButtonCommand(int id) const {
    constexpr int kLikeAnAccelerator = 1;
    // The new look is painted before the command runs, since its handler may take long.
    UpdateWindow(Window());
    SendMessage(Window(), WM_COMMAND, id, MAKELONG(0, kLikeAnAccelerator));
}

void ButtonBar::OnButtonDown(POINT point) {
    const std::optional<int> index = HitTestButton(point);
    if (!index || !IsButton(m_entries[*index])) return;
    const BarButton button = m_entries[*index];
    // A disabled button beeps and never takes the capture.
    if (button.state.Has(BarState::Disabled)) return MessageBeep();
    if (button.kind == Kind::DropDown) { // Its picker takes the mouse from here.
        // Neither m_pressed nor the capture is set, so the release of the mouse does not end the
        // checked look.
        ChangeState(*index, With(button.state, BarState::Checked, true));
        return SendButtonCommand(button.id);
    }
    m_pressed = index;
    SetCapture(Window());
    ChangeState(*index, With(button.state, BarState::Pressed, true));
}

void ButtonBar::OnMouseMove(POINT point) {
    if (!m_pressed) return;
    // The capture went elsewhere during the press, so the press is given up without a command.
    if (GetCapture() != Window()) return OnCancelMode();
    // Sliding off the button raises it and sliding back pushes it down again; m_pressed stays the
    // same throughout.
    ChangeState(*m_pressed, With(m_entries[*m_pressed].state, BarState::Pressed, HitTestButton(point) == m_pressed));
}

void ButtonBar::OnButtonUp(POINT point) {
    const std::optional<int> index = m_pressed;
    // Decided before OnCancelMode, which gives up both the capture and m_pressed.
    const bool clicked = index && GetCapture() == Window() && HitTestButton(point) == index;
    OnCancelMode();
    if (!clicked) return;
    // Read after the cancel, so the copy no longer carries Pressed.
    const BarButton button = m_entries[*index];
    // The button can be disabled between press and release, for instance through
    // SetBarButtonState.
    if (button.state.Has(BarState::Disabled)) return;
    // The toggle starts from an empty state, so an indeterminate button that is not checked
    // becomes plainly checked. It happens before the command, whose handler can then ask for the
    // new state.
    if (button.kind == Kind::Check)
        ChangeState(*index, With({}, BarState::Checked, !button.state.Has(BarState::Checked)));
    SendButtonCommand(button.id);
}

void ButtonBar::OnCancelMode() {
    if (GetCapture() == Window()) ReleaseCapture();
    // m_pressed is emptied before the repaint, and a call with nothing pressed changes no entry.
    if (const std::optional<int> index = std::exchange(m_pressed, std::nullopt))
        ChangeState(*index, With(m_entries[*index].state, BarState::Pressed, false));
}

void PositionPopupAtButton(HWND popup, const ButtonBar& bar, Id id) {
    constexpr int kClearance = 20;
    const std::optional<RECT> place = bar.GetButtonRect(id);
    // An id the bar does not hold leaves the pop-up where it is.
    if (!place) return;
    const RECT button = ClientToScreen(bar.Window(), *place);
    const SIZE size = GetWindowRect(popup).Size();
    // The pop-up overlaps the button's bottom outline by a pixel. On a screen 1024 wide, one 200
    // wide starts at 804 at the furthest. The limits apply to the right and bottom edges.
    SetWindowPos(popup, {}, std::min(button.left, GetSystemMetrics(SM_CXSCREEN) - size.cx - kClearance),
                 std::min(button.bottom - 1, GetSystemMetrics(SM_CYSCREEN) - size.cy - kClearance), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace luma
