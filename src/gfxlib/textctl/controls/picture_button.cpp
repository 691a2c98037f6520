// The button that shows a metafile or a bitmap.
#include "gfxlib/kernel/settings.h"
#include "gfxlib/textctl/controls/control.h"
#include "platform/graphics/bitmap.h"
#include "qor/qorlib/pictures.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Runs a button window that shows a metafile or bitmap named by the window's text and reports to
// its parent by notification. Handle sends mouse input to Track, keys to OnKey and painting to
// Paint. A metafile is loaded anew when the text, size or system colours change, a bitmap at the
// first paint that needs it. Both kinds share m_bitmap, which FreePicture empties. The pressed and
// selected states are set through Change, which tells the parent when a value really changes.
constexpr int kMargin = 2;
constexpr int kRightClickKeys[] = {0x32, 0x40};

// Starts at the parent, so the window's own class is not asked. The nearest ancestor whose class
// has a module wins, and null comes back when the chain ends without one.
HMODULE ModuleAbove(HWND window) {
    while ((window = GetParent(window)))
        if (const auto windowClass = GetClassInfo(GetClassName(window)); windowClass && windowClass->module)
            return windowClass->module;
    return {};
}

std::optional<int> ClickNotification(UINT message) {
    switch (message) {
    case WM_LBUTTONUP: return PBN_CLICKED;
    case WM_LBUTTONDBLCLK: return PBN_DOUBLECLICKED;
    case WM_RBUTTONUP: return PBN_RIGHTCLICKED;
    case WM_RBUTTONDBLCLK: return PBN_RIGHTDOUBLECLICKED;
    default: return std::nullopt;
    }
}

class PictureButton {
public:
    explicit PictureButton(HWND window) : m_window(window), m_module(ModuleAbove(window)) {}

    LRESULT Handle(const MSG& message) {
        if (IsMouseMessage(message)) return Track(message), 0;
        switch (message.message) {
        case WM_CREATE: TakeModule(UnpackPointer<CREATESTRUCT>(message.lParam)); return 0;
        case WM_DESTROY: FreePicture(); return 0;
        case WM_SIZE:
        case WM_SYSCOLORCHANGE: LoadMetafile(GetWindowText(m_window)); return 0;
        case WM_SETTEXT: LoadMetafile(message.lParam ? MessageRecord<std::string>(message) : ""); return 0;
        case WM_PAINT: Paint(); return 0;
        case WM_KEYDOWN: return OnKey(message);
        case WM_SETFOCUS: ShowFocus(); return 0;
        case WM_KILLFOCUS: DestroyCaret(); return 0;
        case WM_ENABLE: InvalidateRect(m_window, nullptr, true); return 0;
        case PBM_GETSELECTED: return m_selected;
        case PBM_SETSELECTED: Change(m_selected, LOWORD(message.wParam), PBN_SELECTED, PBN_UNSELECTED); return 0;
        case PBM_GETPRESSED: return m_pressed;
        case PBM_SETPRESSED: Change(m_pressed, LOWORD(message.wParam), PBN_PRESSED, PBN_RELEASED); return 0;
        // Unknown messages from WM_USER up answer 0, since default processing is only meant for
        // the lower ones.
        default: return message.message >= WM_USER ? 0 : DefWindowProc(message);
        }
    }

private:
    bool Has(DWORD style) const { return GetWindowStyle(m_window) & style; }
    RECT Inner() const { return Inflated(GetClientRect(m_window), -kMargin, -kMargin); }

    void TakeModule(const CREATESTRUCT* creation) {
        // The creation parameter points to a module handle; without one, the module found among
        // the ancestors stays.
        if (creation && creation->lpCreateParams) m_module = *static_cast<const HMODULE*>(creation->lpCreateParams);
    }

    bool Change(int& state, int value, int onCode, int offCode) {
        // The value is stored before the comparison, so a repeated value is silent. Raw values are
        // compared, not truth: going from 1 to 2 sends onCode again.
        if (std::exchange(state, value) == value) return false;
        NotifyParent(m_window, value ? onCode : offCode);
        return true;
    }

    void FreePicture() {
        if (m_metafile.handle) DELETEMETAFILERESOURCE(&m_metafile);
        m_metafile = {};
        m_bitmap.Reset();
    }

    void LoadMetafile(const std::string& name) {
        // A bitmap button leaves before FreePicture, so its loaded bitmap survives a change of
        // size.
        if (!Has(PBS_METAFILE)) return;
        FreePicture();
        InvalidateRect(m_window, nullptr, true);
        // The bitmap is rendered for the present inner rectangle, which is why WM_SIZE has to come
        // through here again. Without PBS_CACHEBITMAP each paint plays the metafile instead.
        if (!LOADMETAFILERESOURCE(m_module, name.c_str(), &m_metafile) || !Has(PBS_CACHEBITMAP)) return;
        const QorRect inner = Narrow(Inner());
        m_bitmap.Reset(MAKEMETAFILEBITMAP(ControlDC(m_window), &m_metafile, &inner, 0));
    }

    void PaintMetafile(HDC dc) {
        Rectangle(dc, Inner());
        if (m_bitmap) {
            DrawBitmap(dc, kMargin, kMargin, m_bitmap);
            return;
        }
        const ScopedSaveDC saved(dc); // All buttons share the context.
        const QorRect inner = Narrow(Inner());
        if (SETMETAFILERESOURCEMAPPING(dc, &m_metafile, &inner, 0, nullptr)) PLAYMETAFILERESOURCE(dc, &m_metafile);
    }

    void PaintBitmap(HDC dc) {
        Rectangle(dc, Inner());
        // A bitmap that fails to load is tried again at the next paint.
        if (!m_bitmap) m_bitmap.Reset(LoadBitmap(m_module, GetWindowText(m_window)));
        // The whole bitmap is fitted inside the border: a 40 by 30 client has an inner rectangle
        // from 2,2 to 38,28, and the picture gets 3,3 to 37,27.
        if (m_bitmap) DrawBitmap(dc, Inflated(Inner(), -1, -1), m_bitmap, RectAt({}, GetBitmapSize(m_bitmap)));
    }

    void Paint() {
        {
            // The inner block ends the painting before the parent is notified below.
            const ControlPaint paint(m_window);
            const HBRUSH background =
                gLibrary.portingLayerVersion ? GetStockObject(LTGRAY_BRUSH) : GetSysColorBrush(COLOR_WINDOW);
            FillRect(paint, paint.Area(), background);
            const ScopedUse brush(HDC(paint), background);
            if (m_metafile.handle)
                PaintMetafile(paint);
            else if (Has(PBS_BITMAP) && !Has(PBS_METAFILE))
                PaintBitmap(paint);
            // The picture has just been drawn upright, so the pressed look must be applied again.
            if (m_inverted) InvertRect(paint, Inner());
        }
        NotifyParent(m_window, IsWindowEnabled(m_window) ? PBN_ENABLED : PBN_DISABLED);
        if (m_selected) NotifyParent(m_window, PBN_SELECTED);
    }

    void ShowFocus() const {
        const RECT client = GetClientRect(m_window);
        // The caret serves as the focus mark: in a 40 by 30 client it is 20 wide and starts at
        // 10,28.
        CreateCaret(m_window, client.right / 2, 0);
        SetCaretPos(client.right / 4, client.bottom - kMargin);
        ShowCaret(m_window);
    }

    LRESULT OnKey(const MSG& message) const {
        if (message.wParam != VK_SPACE && !std::ranges::count(kRightClickKeys, message.wParam))
            return DefWindowProc(message);
        NotifyParent(m_window, message.wParam == VK_SPACE ? PBN_CLICKED : PBN_RIGHTCLICKED);
        return 0;
    }

    void Track(const MSG& message) {
        const auto click = ClickNotification(message.message);
        const bool inside = PtInRect(GetClientRect(m_window), MessagePoint(message));
        // A drag out with the button held has neither a click nor a point inside, so it counts as
        // a release and gives up the capture.
        const bool pressed = (message.wParam & (MK_LBUTTON | MK_RBUTTON)) && (click || inside);
        if (Change(m_pressed, pressed, PBN_PRESSED, PBN_RELEASED)) {
            // Inverting twice restores the picture, so it may happen only once for each change.
            // The style is tested first, which leaves m_inverted alone on buttons without it.
            if (Has(PBS_INVERTPRESSED) && std::exchange(m_inverted, pressed) != pressed)
                InvertRect(ControlDC(m_window), Inner());
            if (pressed)
                SetCapture(m_window);
            else
                ReleaseCapture();
        }
        // The release has been reported by now, so the parent hears PBN_RELEASED before the click.
        // Letting go outside gives no click.
        if (!click || !inside) return;
        if (!Has(PBS_NOFOCUS)) SetFocus(m_window);
        NotifyParent(m_window, *click);
    }

    HWND m_window;
    HMODULE m_module;
    int m_selected = 0;
    int m_pressed = 0;
    // Kept apart from m_pressed, because PBM_SETPRESSED changes that one without inverting
    // anything.
    bool m_inverted = false;
    MetafileResourceRecord m_metafile{};
    OwnedBitmap m_bitmap;
};

} // namespace

intptr_t BUTTONWNDPROC(QorWindow window, unsigned message, intptr_t wParam, intptr_t lParam) {
    return RouteToControl<PictureButton>({window, message, wParam, lParam, 0, {}});
}
