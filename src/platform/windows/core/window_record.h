// Inside the layer only: the record behind a window handle, and what the windowing files ask of one another.
#pragma once

#include "platform/windows/window.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <optional>

class QMenuBar;
class QScrollBar;

namespace platform::win {

/// What a window is to the desktop. Only Main and Dialog wear the desktop's frame.
enum class Role { Child, Main, Dialog, Tool, Popup };

/// The extended style of an ordinary dialog, which would otherwise be a tool window.
inline constexpr DWORD kExDesktopFrame = 0x0001;

struct WindowClass : WNDCLASS {
    HDC sharedDC{};
};

struct Window {
    ~Window();

    bool Has(DWORD bits) const { return (style & bits) == bits; }
    void Set(DWORD bits, bool on) { style = on ? style | bits : style & ~bits; }
    Role GetRole() const;
    Window& Top();
    /// The widget that holds the children's widgets.
    QWidget* Body() const { return body ? body : widget.data(); }

    HWND handle;
    std::shared_ptr<WindowClass> windowClass;
    std::shared_ptr<const WNDPROC> proc;
    std::map<std::type_index, std::shared_ptr<void>> states;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::string text;
    HFONT font;
    bool dying = false;

    Window* parent = nullptr;
    HWND owner;
    std::vector<HWND> children; ///< Front to back.

    RECT rect;       ///< In the parent's client area, or on the screen.
    RECT client;     ///< Measured from the window's corner.
    RECT normalRect; ///< Where a minimised or maximised child goes back to.
    bool everShown = false;
    bool everActive = false;
    bool everFlushed = false;
    bool laidOut = false; ///< A dialog's layout decides its place.
    SIZE preferredSize;
    HWND savedFocus;
    bool acceptsFiles = false;

    HMENU menu;
    HMENU systemMenu;

    QPointer<QWidget> widget;
    bool ownsWidget = true;
    QWidget* body = nullptr;   ///< Covers the client area; null in a standard control.
    QWidget* canvas = nullptr; ///< Shows `image`; null while a Qt control paints itself.
    QMenuBar* menuBar = nullptr;
    QScrollBar* scrollBars[2] = {};

    /// What `imageBox` covers of the window, at the display's scale; made only once something draws on it or reads it.
    QImage image;
    QRect imageBox; ///< The part of the window rectangle that shows, measured from its corner.
    /// Where `image` is a view of the pixels that Qt keeps for the top-level widget, which then holds the only copy.
    struct InStore {
        QPointer<QWidget> top;
        const uchar* store;
        QSize storeSize;
        QPoint corner; ///< Of the image in the top-level widget, in logical pixels.
        const uchar* first;
    };
    std::optional<InStore> inStore;
    /// Where `image` is a view of a store: what lies beneath the controls that Qt paints over the window, which the
    /// store does not keep. Each box is measured from the window's corner.
    struct Beneath {
        QRect box;
        QImage pixels;
    };
    std::vector<Beneath> beneath;
    bool everFitted = false;
    /// While it shows no pixels yet, Qt holds back putting its top-level window on the screen, for a few turns at most.
    bool holdsComposing = true;
    QRegion invalid; ///< In client coordinates.
    bool eraseWanted = false;
    bool frameInvalid = false;
    bool redrawOff = false;
    unsigned paintOfferedInRound = 0;
    unsigned paintsBegun = 0;
    HDC ownDC;
};

/// Keeps the record, though not the window, alive across a message that may destroy it.
using WindowRef = std::shared_ptr<Window>;

inline QPoint ToQt(POINT point) {
    return {point.x, point.y};
}
inline QRect ToQt(const RECT& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}
inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline POINT FromQt(QPoint point) {
    return {point.x(), point.y()};
}
inline RECT FromQt(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// ---- window.cpp

WindowRef Find(HWND handle);
/// The window that a widget is, or is a part of. Null for menus and for windows that are Qt's alone.
WindowRef WindowOfWidget(const QWidget* widget);
/// The list that holds the window: its parent's children or the top-level windows.
std::vector<HWND>& Siblings(Window& window);
std::size_t CountWindows();
bool IsWithin(HWND window, HWND ancestor);
/// Whether the window and all its ancestors are enabled.
bool TakesInput(const Window& window);
/// Makes a Qt control the window's widget; for WM_NCCREATE.
void AdoptWidget(Window& window, QWidget* widget);
void SetCanvas(Window& window, QWidget* canvas);
/// Deletes the widgets of destroyed windows, unless code that may still use them is running.
void DeleteRetiredWidgets();
void RetireWidget(QWidget* widget);
/// Calls a procedure and stops any exception there.
LRESULT CallGuarded(const WNDPROC& proc, const MSG& message);
/// Told of each exception stopped, in place of the log.
void SetFaultHandler(std::function<void(std::string_view what)> handler);

// ---- placement.cpp

POINT ScreenOrigin(const Window& window);
RECT ScreenRect();
/// Gives a new window its first place, without telling it.
void PlaceNewWindow(Window& window, RECT rect);
void SendSizeAndMove(Window& window);
/// Takes over a place that the desktop or a layout has already given the widget.
void AdoptPlace(Window& window, const RECT& rect);
void RecalculateFrame(HWND window);
void InvalidateBeneath(Window& window, const RECT& rect);
/// The window at a screen point and its hit code. `top`, when known, is the top-level window there.
std::pair<HWND, int> HitTest(POINT point, HWND top = {});

// ---- activation.cpp

bool CanActivate(const Window& top);
void Activate(HWND top, int how = WA_ACTIVE);
void RestoreFocus(Window& top);
/// Hands on the activation and focus of a window that is being hidden or destroyed.
void GiveUpActivation(Window& window);
/// The desktop has changed its mind about which window is active.
void FollowDesktopActivation();
void SyncWidgetFocus();

// ---- paint.cpp

void InvalidateWhole(Window& window);
void ShowImage(Window& window, const QRect& area);
/// An image whose pixels go back to the system when it is dropped.
QImage NewImage(QSize size);
/// Pixels that the image has only now come to hold must be asked for; `area` is measured from the window's corner.
void AskFor(Window& window, const QRegion& area);
/// A window that waits for WM_PAINT and that `accept` takes, parents first.
HWND NextToPaint(const std::function<bool(Window&)>& accept);
void SendPaint(HWND window);
/// Paints what is invalid in the window and its descendants.
void PaintInvalid(HWND window);
/// Windows have moved, appeared or gone: contexts must look again at what they cover.
void NoteLayoutChange();
/// Whether a window of the tree shows and waits for its first paint, having no pixels yet, and may hold back Qt's
/// putting the tree on the screen until then.
bool AwaitsFirstPaint(const Window& top);
/// Qt has waited long enough: the windows of the tree hold nothing back any longer.
void StopHoldingComposing(Window& top);
/// Calls `draw` with a context on a picture of that size, at the display's scale, and returns the picture.
QImage DrawOffscreen(SIZE size, const std::function<void(HDC)>& draw);

// ---- backing_store.cpp

/// For the paint event: whether the image is, now or from before, a view of what the painter paints into, so that
/// nothing is left to copy.
bool ShowFromStore(Window& window, QPainter& painter);
/// Makes the image of a window that has none a view of its top-level widget's store, if it may lie there now.
bool MakeInStore(Window& window);
/// Whether an image of the window that covers `box`, measured from its corner, could be a view of a store.
bool CouldShare(const Window& window, const QRect& box);
/// Gives the image pixels of its own again, if it is a view of a store; without `keepPixels` it gives it none.
void LeaveStore(Window& window, bool keepPixels = true);
/// Widgets have moved, appeared, gone or changed their order: takes out of the stores what could be overwritten.
void CheckStores();
bool AnyInStore();

// ---- frame.cpp

bool HasOwnCaption(const Window& window);
RECT DefaultClientArea(const Window& window, RECT rect);
void ArrangeFrameWidgets(Window& window);
int HitTestFrame(const Window& window, POINT screenPoint);
/// The sign for a system command, in the painter's pen.
void PaintCaptionGlyph(QPainter& painter, int command, QPoint centre);
void PaintCaptionFrame(Window& window, QPainter& painter);
void PressFrame(Window& window, int hit, POINT screenPoint, bool doubleClick);
/// Lets the user move (HTCAPTION) or size the window until the button is released or Enter is pressed.
void TrackFrame(HWND window, int hit, POINT start);

// ---- Others

void ApplyLook();
QColor SystemColor(int index);
QIcon IconOf(HICON icon);
/// Notes the cursor to show, which ShowPendingCursor does unless SetCursor comes first.
void ProposeCursor(HCURSOR cursor);
void ShowPendingCursor();
void DestroyCaretOf(HWND window);
void SyncScrollBars(Window& window);
void RegisterMdiClientClass();
void JoinSession();
/// Told whenever the user leaves the program or comes back.
void WatchSharedSettings(bool appActive);
bool IsMdiChild(const Window& window);
void ShowMdiChild(Window& child, int command);
void UpdateMdiTitles(Window& child);
/// The frame's own title, with that of a maximised child.
std::string DesktopTitle(Window& top);
void RegisterDialogClass();
/// A control's text or visibility has changed: its dialog may need other room.
void RefitDialog(Window& dialog, bool mayShrink);

} // namespace platform::win
