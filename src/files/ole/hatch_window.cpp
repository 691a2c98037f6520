// The border around a chart that is active in a container.
#include "files/ole/hatch_window.h"

#include "chart/model/chart.h"
#include "chart/view/mapping.h"
#include "chart/view/pane.h"
#include "files/colors/program_palette.h"
#include "files/ole/in_place.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/ole/ui_support.h"
#include "platform/system/profile.h"
#include "platform/windows/input.h"
#include "platform/windows/metrics.h"
#include "platform/windows/paint.h"
#include "shell/bars/status_line.h"
#include "shell/bars/toolbars.h"
#include "shell/util/geometry.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/window_utils.h"

using namespace platform;

namespace luma {
namespace {

// Runs the border window that surrounds a chart window while a container shows it for editing.
// Open creates the border inside the site's window, moves the chart window into it and derives the
// zoom from the container's rectangle; SetHatchRects then lays out both windows. Mouse messages
// reach HatchWindowProc, which keeps a drag in m_drag from press to release and shows it as an
// inverted frame. On release the new rectangle goes to the site, and if the container answers with
// SetObjectRects while m_resizing is set, the object takes its size from that rectangle.
constexpr char kHatchClass[] = "KVR:OLE:HW";
constexpr int kHatchId = 2000;
constexpr int kBorderDoubleClicked = 1;
constexpr int kDefaultBorderWidth = 4;
constexpr int kMaxBorderWidth = 64;

// CreateBitmap wants each row padded to 16 bits, so 8 rows of 8 pixels take 16 bytes.
HBRUSH MakeHalftoneBrush() {
    constexpr BYTE kRows[] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    return CreatePatternBrush(OwnedBitmap(CreateBitmap(8, 8, 1, 1, kRows)));
}

// Equal signs mean the top left or bottom right corner, so {1, 1} gets the falling diagonal and
// {1, -1}, the top right, the rising one.
StockCursor HatchSizeCursor(HatchHandle handle) {
    if (handle.x == 0) return handle.y == 0 ? IDC_ARROW : IDC_SIZENS;
    if (handle.y == 0) return IDC_SIZEWE;
    return handle.x == handle.y ? IDC_SIZENWSE : IDC_SIZENESW;
}

// `by` is not a rectangle but four widths, one for each side, as Margins returns them. Shrunk with
// the same widths undoes this, which OnButtonUp relies on to get back from the frame to the
// object.
RECT Grown(const RECT& rect, const RECT& by) {
    return {rect.left - by.left, rect.top - by.top, rect.right + by.right, rect.bottom + by.bottom};
}

RECT Shrunk(const RECT& rect, const RECT& by) {
    return {rect.left + by.left, rect.top + by.top, rect.right - by.right, rect.bottom - by.bottom};
}

void Place(HWND window, const RECT& rect, UINT flags = 0) {
    SetWindowPos(window, {}, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER | flags);
}

} // namespace

bool RegisterHatchWindowClass() {
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive. DefWindowProc serves only until Open
    // installs the object's own procedure.
    return RegisterAppClass({.name = kHatchClass,
                             .proc = DefWindowProc,
                             .style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                             .cursor = LoadCursor(IDC_ARROW),
                             .background = GetSysColorBrush(COLOR_WINDOW)});
}

// The width decides if it gives a multiple of 5, otherwise the height does, whatever it gives. For
// a natural size of 100 x 100, 150 x 90 gives 150, while 133 x 150 gives 133 across and so returns
// 150 from the height. The result stays within 5 to 400, so Open can divide by it.
int ZoomFromSize(SIZE given, SIZE natural) {
    constexpr int kMinZoom = 5, kMaxZoom = 400, kRoundStep = 5;
    const auto percent = [](int length, int naturalLength) {
        // The int() copies are needed: std::clamp takes references, and the lambda does not
        // capture the two constants.
        return std::clamp(naturalLength != 0 ? MulDiv(length, 100, naturalLength) : 100, int(kMinZoom), int(kMaxZoom));
    };
    const int across = percent(given.cx, natural.cx);
    return across % kRoundStep == 0 ? across : percent(given.cy, natural.cy);
}

// Only the corners and a short stretch at the middle of each edge are handles. With a window of
// 100 x 100 and a border of 4, (1, 50) takes the left edge and (1, 2) the top left corner, but (1,
// 70) is 20 from the middle, more than 4 / 2, and so moves the whole object.
HatchHandle HitTestHatch(POINT point, const RECT& window, int borderWidth) {
    const RECT inner = Inflated(window, -borderWidth, -borderWidth);
    if (PtInRect(inner, point)) return {};
    const HatchHandle side{point.x <= inner.left ? -1 : point.x >= inner.right,
                           point.y < inner.top ? -1 : point.y >= inner.bottom};
    const POINT fromCentre = point - RectCenter(window);
    if (side.x == 0 && std::abs(fromCentre.x) > borderWidth / 2) return {};
    if (side.y == 0 && std::abs(fromCentre.y) > borderWidth / 2) return {};
    return side;
}

HatchWindow::HatchWindow(OleServerObject& owner)
    : m_owner(owner), m_borderWidth(std::clamp(GetProfileInt("windows", "OleInPlaceBorderWidth", kDefaultBorderWidth),
                                               0, kMaxBorderWidth)) {}

// The owner must have a chart. The window procedure captures this object, which must therefore
// outlive the window.
void HatchWindow::Open(HWND site, HWND chartWindow, const RECT& position, const RECT& clip) {
    m_window = CreateWindow({.className = kHatchClass,
                             .title = kHatchClass,
                             .style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             .parent = site,
                             .id = kHatchId,
                             .exStyle = WS_EX_NOPARENTNOTIFY});
    SetWindowProc(m_window, [this](const MSG& message) { return HatchWindowProc(message); });
    m_child = chartWindow;
    SetParent(m_child, m_window);

    Chart& chart = *m_owner.GetChart();
    // Actual size comes first, because ChartToDeviceSize measures at the chart's current zoom and
    // the natural size is wanted here.
    chart.nZoomExtX = chart.nZoomExtY = kActualSizeExtent;
    chart.bZoomMode = ZoomMode::Percentage;
    const int percent = ZoomFromSize(position.Size(), ChartToDeviceSize(chart, m_owner.extent));
    // A smaller extent draws larger: 200 per cent turns 320 into 160, 50 per cent into 640.
    SetChartZoomExtent(chart, MulDiv(kActualSizeExtent, 100, percent));
    RefreshZoomField();

    SetHatchRects(position, clip);
    ShowWindow(m_child, SW_SHOWNA);
    ShowWindow(m_window, SW_SHOWNA);
}

void HatchWindow::Close() {
    m_child = {};
    m_drag.reset();
    // DestroyWindow also destroys child windows, hence the need to take the chart window out
    // first. Window() already returns null while the messages of the destruction arrive.
    DestroyWindow(std::exchange(m_window, {}));
}

/// The room around the object for the chart window's rulers and scroll bars.
RECT HatchWindow::Margins() const {
    return {GetClientRect(GetDlgItem(m_child, kVertRuler)).Width(),
            GetClientRect(GetDlgItem(m_child, kHorzRuler)).Height(), GetSystemMetrics(SM_CXVSCROLL),
            GetSystemMetrics(SM_CYHSCROLL)};
}

// `position` is the object alone, in the site's coordinates. The rulers and scroll bars go around
// it, and the border around those.
void HatchWindow::SetHatchRects(RECT position, const RECT& clip) {
    const Chart* chart = m_owner.GetChart();
    if (!chart) return;
    if (m_resizing)
        m_owner.extent = DeviceToChartSize(*chart, position.Size());
    else
        position = RectAt(position.TopLeft(), ChartToDeviceSize(*chart, m_owner.extent));

    const RECT child = Grown(position, Margins());
    // An object at (50, 40) with a left margin of 20 and a border of 4 puts the chart window at x
    // = 30 and the border at 26, unless the clip cuts it off further right.
    const RECT visible = IntersectRect(Inflated(child, m_borderWidth, m_borderWidth), clip);
    Place(m_window, visible);
    // Relative to the visible part, so that a clipped border does not shift the chart: if the clip
    // starts at 40 in that example, the chart window goes to -10. SWP_FRAMECHANGED makes the
    // styles that LendChartWindow removed take effect.
    Place(m_child, Moved(child, -visible.TopLeft()), SWP_FRAMECHANGED);
}

LRESULT HatchWindow::HatchWindowProc(const MSG& message) {
    switch (message.message) {
    // Callers can thus focus the border window and have the keys reach the chart.
    case WM_SETFOCUS: SetFocus(m_child); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_SETCURSOR: return OnSetCursor(WindowParam(message.wParam));
    case WM_MOUSEACTIVATE: return LOWORD(message.lParam) == HTBORDER ? MA_ACTIVATE : 0;
    case WM_LBUTTONDOWN: OnButtonDown(); return 0;
    case WM_MOUSEMOVE: OnMouseMove(); return 0;
    case WM_LBUTTONUP: OnButtonUp(); return 0;
    case WM_LBUTTONDBLCLK:
        return SendMessage(gFrame.window, WM_COMMAND, kHatchId, CommandParam(m_window, kBorderDoubleClicked));
    case WM_QUERYNEWPALETTE: RealizeAppPalette(m_window); return 1;
    }
    return DefWindowProc(message);
}

void HatchWindow::OnPaint() const {
    const ScopedPaint paint(m_window);
    DrawHatchBorder(paint, GetClientRect(m_window), m_borderWidth);
    DrawSizingHandles(paint, GetClientRect(m_window), m_borderWidth);
}

// False for the chart window lets it choose its own cursor.
bool HatchWindow::OnSetCursor(HWND under) const {
    UpdateHoverPrompt();
    if (under != m_window) return false;
    SetCursor(LoadCursor(HatchSizeCursor(HitTestHatch(GetCursorPos(), GetWindowRect(m_window), m_borderWidth))));
    return true;
}

void HatchWindow::OnButtonDown() {
    if (m_drag) return;
    SetCapture(m_window);
    // The frame starts from the chart window and not from the border window, which the clip may
    // have cut short.
    m_drag = Drag{HitTestHatch(GetCursorPos(), GetWindowRect(m_window), m_borderWidth), GetCursorPos(),
                  Inflated(GetWindowRect(m_child), m_borderWidth, m_borderWidth)};
    DrawTrackingFrame();
}

void HatchWindow::OnMouseMove() {
    if (!m_drag) return;
    DrawTrackingFrame();
    // Only the distance since the previous call counts, as the frame already holds the earlier
    // ones.
    const POINT by = GetCursorPos() - std::exchange(m_drag->last, GetCursorPos());
    const HatchHandle handle = m_drag->handle;
    RECT& frame = m_drag->frame;
    if (handle == HatchHandle{}) frame = Moved(frame, by);
    if (handle.x != 0) (handle.x < 0 ? frame.left : frame.right) += by.x;
    if (handle.y != 0) (handle.y < 0 ? frame.top : frame.bottom) += by.y;
    DrawTrackingFrame();
}

void HatchWindow::OnButtonUp() {
    // The second release of a double click comes without a drag.
    if (!m_drag) return;
    // Takes in the last movement and leaves the frame drawn, so the next call erases it.
    OnMouseMove();
    DrawTrackingFrame();
    const RECT frame = ScreenToClient(GetParent(m_window), std::exchange(m_drag, std::nullopt)->frame);
    ReleaseCapture();
    const RECT position = Shrunk(Inflated(frame, -m_borderWidth, -m_borderWidth), Margins());
    // An edge dragged past its opposite gives an empty rectangle, and the object stays as it was.
    if (IsRectEmpty(position) || !m_owner.inPlace) return;

    // The container may deactivate and release the object during the call below. Declared before
    // `resizing`, this reference goes last, after m_resizing has been restored.
    const ComPtr keptAlive(&m_owner);
    const ScopedValue resizing(m_resizing, true);
    ComPtr(m_owner.inPlace->site)->OnPosRectChange(position);
    m_owner.NotifyDataChanged();
}

/// By inversion, over the site and everything in it: a second call removes the frame.
void HatchWindow::DrawTrackingFrame() const {
    const HWND site = GetParent(m_window);
    const RECT frame = ScreenToClient(site, m_drag->frame);
    if (IsRectEmpty(frame)) return;
    const ScopedDC dc(site, GetDCWithChildren(site));
    const ScopedSaveDC saved(dc);
    const ScopedSelect brush(dc, MakeHalftoneBrush());
    const int width = GetSystemMetrics(SM_CXFRAME);
    // Leaves a ring as wide as a window frame for PatBlt to invert.
    ExcludeClipRect(dc, Inflated(frame, -width, -width));
    PatBlt(dc, frame.left, frame.top, frame.Width(), frame.Height(), PATINVERT);
}

} // namespace luma
