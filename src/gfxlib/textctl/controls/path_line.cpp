// The line that shows a path and lets the user pick one of the folders on it.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/textctl/controls/control.h"
#include "platform/graphics/text.h"

using namespace platform;

using namespace gfx;

namespace {

constexpr COLORREF kPortedBackground = RGB(0xCC, 0xCC, 0xCC);

// Keeps no copy of the path: the text stays with the window and is fetched anew for each use. Only
// the length of the highlighted part is stored, counted in characters from the start.
class PathLine {
public:
    explicit PathLine(HWND window) : m_window(window) {}

    LRESULT Handle(const MSG& message) {
        if (IsMouseMessage(message)) return Track(message), 0;
        switch (message.message) {
        // Invalidating only marks the window, so the later paint finds the text that DefWindowProc
        // stores now.
        case WM_SETTEXT: InvalidateRect(m_window, nullptr, true); return DefWindowProc(message);
        // Gives the whole path, except while Pick is notifying the parent: then m_cutX is set and
        // the parent reads just the part up to the clicked folder.
        case WM_GETTEXT:
            return message.lParam ? LRESULT((MessageRecord<std::string>(message) = PathAt(m_cutX)).size()) : 0;
        case WM_PAINT: Paint(); return 0;
        default: return DefWindowProc(message);
        }
    }

private:
    std::string WholePath() const {
        std::string text;
        // Calls DefWindowProc directly, as a WM_GETTEXT sent to the window would come back through
        // Handle and could be cut.
        DefWindowProc({m_window, WM_GETTEXT, 0, PackPointer(&text), 0, {}});
        return text;
    }

    int TextLeft(HDC dc, std::string_view path) const {
        const int room = GetClientRect(m_window).right, width = GetTextExtent(dc, path).cx;
        const DWORD style = GetWindowStyle(m_window);
        // Centring wins if both styles are set. With 200 of room and a path 80 wide, the left edge
        // is at 60 when centred and at 120 when right-aligned.
        return style & PTS_CENTER ? room / 2 - width / 2 : style & PTS_RIGHT ? room - width : 0;
    }

    /// Up to the first separator at or behind x. An x of 0 means all of it.
    std::string PathAt(int x) const {
        const std::string path = WholePath();
        if (x == 0) return path;
        const ScopedDC dc(m_window);
        const int reach = x - TextLeft(dc, path);
        // For /usr/lib/x, a click on "lib" gives /usr/lib/, separator included. A click behind the
        // last separator finds no match and gives the whole path.
        for (std::size_t end = 1; end < path.size(); ++end)
            if ((path[end - 1] == '/' || path[end - 1] == '\\') && GetTextExtent(dc, path.substr(0, end)).cx >= reach)
                return path.substr(0, end);
        return path;
    }

    void InvertHighlight(HDC dc) const {
        if (m_highlight == 0) return;
        const std::string path = WholePath();
        InvertRect(dc, RectAt({TextLeft(dc, path), 0}, GetTextExtent(dc, path.substr(0, m_highlight))));
    }

    void Highlight(std::size_t length) {
        const ScopedDC dc(m_window);
        // Inverting twice restores the pixels, so the old part is inverted back before the length
        // changes and the new one is inverted after.
        InvertHighlight(dc);
        m_highlight = length;
        InvertHighlight(dc);
    }

    void Paint() const {
        const ScopedPaint paint(m_window);
        const COLORREF background = gLibrary.portingLayerVersion ? kPortedBackground : GetSysColor(COLOR_WINDOW);
        const ScopedMode backColor(paint.hdc, SetBkColor, background);
        const ScopedMode textColor(paint.hdc, SetTextColor, GetSysColor(COLOR_WINDOWTEXT));
        // Asked after the default colours are set, so that colours the parent chooses for the
        // context take effect.
        if (const HBRUSH brush = AskParentForBrush(m_window, paint))
            FillRect(paint, paint.rcPaint, brush);
        else
            FillSolidRect(paint, paint.rcPaint, background);
        const std::string path = WholePath();
        TextOut(paint, TextLeft(paint, path), 0, path);
        InvertHighlight(paint);
    }

    void Pick(int x, bool twice) {
        // Removes the highlight before the parent is told, as the parent may change the text in
        // response.
        Highlight(0);
        m_cutX = x;
        NotifyParent(m_window, twice ? PTN_DOUBLECLICKED : PTN_CLICKED);
        m_cutX = 0;
        // The second click of a double click is still to be released. The capture makes sure that
        // the release arrives here, where Track discards it.
        m_swallowRelease = twice;
        if (twice)
            SetCapture(m_window);
        else
            ReleaseCapture();
    }

    void Track(const MSG& message) {
        const POINT point = MessagePoint(message);
        const RECT client = GetClientRect(m_window);
        // At least 1, because PathAt takes 0 as a request for the whole path.
        const int x = std::max(point.x, 1);
        if (m_swallowRelease) {
            // Everything up to and including the release is ignored.
            m_swallowRelease = message.message != WM_LBUTTONUP;
            if (!m_swallowRelease) ReleaseCapture();
        } else if (!PtInRect({0, 0, client.right + 1, client.bottom + 1}, point)) {
            Highlight(0);
            ReleaseCapture();
        } else if (message.message == WM_LBUTTONUP || message.message == WM_LBUTTONDBLCLK) {
            Pick(x, message.message == WM_LBUTTONDBLCLK);
        } else if (message.wParam & MK_LBUTTON && PathAt(x).size() != m_highlight) {
            // Keeps mouse messages coming when the pointer is dragged outside, which is how the
            // branch above gets to remove the highlight.
            SetCapture(m_window);
            Highlight(PathAt(x).size());
        }
    }

    HWND m_window;
    int m_cutX = 0; ///< Where the click was, while the parent is told of it.
    bool m_swallowRelease = false;
    std::size_t m_highlight = 0;
};

} // namespace

intptr_t PATHWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam) {
    return RouteToControl<PathLine>({window, message, wParam, lParam, 0, {}});
}
