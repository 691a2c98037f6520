// Window classes, the life of a window, its state and its family.
#include "platform/base/ansi.h"
#include "platform/base/handle_table.h"
#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/surface.h"
#include "platform/windows/controls/control.h"
#include "platform/windows/core/events.h"
#include "platform/windows/input.h"
#include "platform/windows/menus/menu_record.h"
#include "platform/windows/queue.h"

#include <QApplication>

#include <cstdio>
#include <unordered_map>

namespace platform {
using namespace win;

namespace {

// Keeps the record behind each window handle and carries windows through creation, reparenting and
// destruction. The registry's table holds the records through shared pointers, so a caller that
// has looked one up with Find keeps it while a message destroys the window. A message sent runs
// the window's procedure through CallGuarded, whose depth count holds back the deletion of retired
// widgets until no procedure is running. CreateWindow links a record into its family before its
// widget is made; DestroyWindow first tells the whole family, then takes it apart from the
// children up.
struct Registry {
    std::map<std::string, std::vector<std::shared_ptr<WindowClass>>> classes; ///< The last of a name shadows the rest.
    HandleTable<HWND, WindowRef> windows;
    std::vector<HWND> topLevel; ///< Most recently shown or activated first.
    std::unordered_map<const QWidget*, HWND> widgets;
    std::vector<QPointer<QWidget>> retired;
    std::function<void(std::string_view)> faultHandler;
    int callDepth = 0;
    bool started = false;
};

// Never destroyed: the program's static objects may still close their windows at exit.
Registry& gRegistry = *new Registry;

std::shared_ptr<WindowClass> FindClass(std::string_view name) {
    InitWindowSystem();
    const auto found = gRegistry.classes.find(AsciiLower(name));
    return found == gRegistry.classes.end() || found->second.empty() ? nullptr : found->second.back();
}

Qt::WindowFlags DesktopFlags(const Window& window) {
    switch (window.GetRole()) {
    case Role::Child: return Qt::Widget;
    case Role::Main: return Qt::Window;
    case Role::Dialog: return Qt::Dialog;
    case Role::Tool: return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    case Role::Popup: break;
    }
    return Qt::Window | Qt::FramelessWindowHint;
}

void AttachWidget(Window& window) {
    const WindowRef owner = Find(window.owner);
    QWidget* holder = window.parent ? window.parent->Body() : owner ? owner->widget.data() : nullptr;
    window.widget->setParent(holder, DesktopFlags(window));
    // Changing the parent has hidden the widget in Qt, so it is shown again if the style says so.
    window.widget->setVisible(window.Has(WS_VISIBLE));
    // Matches Link, which puts a new child at the back of the list.
    if (window.parent) window.widget->lower();
}

void CreatePlainWidget(Window& window) {
    AdoptWidget(window, new QWidget);
    SetCanvas(window, window.widget);
    window.widget->setAttribute(Qt::WA_OpaquePaintEvent);
    window.widget->setAttribute(Qt::WA_InputMethodEnabled);
    window.body = new QWidget(window.widget);
    if (window.windowClass->icon) window.widget->setWindowIcon(IconOf(window.windowClass->icon));
}

// With WS_CHILD the relative becomes the parent, otherwise its top-level window becomes the owner:
// a dialog created over a button belongs to the window around that button. Siblings picks its list
// by the parent, so that must be set before the handle is added.
void Link(Window& window, const WindowRef& relative) {
    const bool child = window.Has(WS_CHILD) && relative;
    window.parent = child ? relative.get() : nullptr;
    window.owner = !child && relative ? relative->Top().handle : HWND{};
    Siblings(window).push_back(window.handle);
}

RECT RequestedRect(const WindowSpec& request) {
    const RECT screen = ScreenRect();
    // A screen of 1920 by 1080 at 0, 0 leaves 1536 by 864 at 192, 108. The default for x also
    // overrides y, and that for width also overrides height.
    const RECT usual = Inflated(screen, -screen.Width() / 10, -screen.Height() / 10);
    return RectAt(request.x == CW_USEDEFAULT ? usual.TopLeft() : POINT{request.x, request.y},
                  request.width == CW_USEDEFAULT ? usual.Size() : SIZE{request.width, request.height});
}

WindowRef NewWindow(const WindowSpec& request) {
    const auto windowClass = FindClass(request.className);
    const WindowRef relative = Find(request.parent);
    // A dying relative is refused because the new record would point to a parent, or name an
    // owner, that is about to go.
    if (!windowClass || (request.style & WS_CHILD && !relative) || (relative && relative->dying)) return nullptr;
    const auto window = std::make_shared<Window>();
    window->handle = gRegistry.windows.Add(std::make_unique<WindowRef>(window));
    if (!window->handle) return nullptr;
    window->windowClass = windowClass;
    window->proc = std::make_shared<WNDPROC>(windowClass->proc);
    // Visibility waits for ShowWindow at the end of CreateWindow, once the window has its place
    // and has handled WM_CREATE.
    window->style = request.style & ~WS_VISIBLE;
    window->exStyle = request.exStyle;
    window->id = request.id;
    window->text = request.title;
    window->menu = request.menu;
    Link(*window, relative);
    CreatePlainWidget(*window);
    return window;
}

// Parents hear WM_DESTROY before their children, while the handles still work. ChildWindows
// returns a copy and each child is looked up again, since a handler may destroy or move windows
// during the walk.
void AnnounceDestruction(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window) return;
    window->dying = true;
    SendMessage(handle, WM_DESTROY);
    for (const HWND child : ChildWindows(handle))
        if (const WindowRef found = Find(child); found && !found->dying) AnnounceDestruction(child);
}

// Works from the children up, so for a parent P with a child C the messages are WM_DESTROY to P
// and C, then WM_NCDESTROY to C and P.
void Release(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window) return;
    for (const HWND child : ChildWindows(handle)) Release(child);
    SendMessage(handle, WM_NCDESTROY);
    if (GetCapture() == handle) ReleaseCapture();
    ForgetTimersOf(handle);
    DestroyCaretOf(handle);
    ReleaseMenus(*window);
    DeleteDC(window->ownDC);
    // Needs the parent to find the list, so it comes before the parent is cleared.
    std::erase(Siblings(*window), handle);
    std::erase_if(gRegistry.widgets, [&](const auto& entry) { return entry.second == handle; });
    // A WindowRef held elsewhere may outlive the parent's record, and this is a plain pointer.
    window->parent = nullptr;
    gRegistry.windows.Remove(handle);
    NoteLayoutChange();
}

} // namespace

Window::~Window() {
    // The record may go while code that uses this very widget is still running, so the widget is
    // only put aside for DeleteRetiredWidgets.
    if (ownsWidget) RetireWidget(widget);
}

// The order of the tests decides: WS_POPUP with WS_CAPTION makes a Tool, but kExDesktopFrame turns
// the same window into a Dialog, and WS_CHILD outweighs both.
Role Window::GetRole() const {
    if (Has(WS_CHILD)) return Role::Child;
    if (exStyle & kExDesktopFrame) return Role::Dialog;
    if (!Has(WS_POPUP)) return Role::Main;
    return Has(WS_CAPTION) ? Role::Tool : Role::Popup;
}

Window& Window::Top() {
    return parent ? parent->Top() : *this;
}

WindowRef win::Find(HWND handle) {
    const WindowRef* window = gRegistry.windows.Find(handle);
    return window ? *window : nullptr;
}

WindowRef win::WindowOfWidget(const QWidget* widget) {
    // Climbs to the nearest registered widget but stops at a top-level one, so that a menu is not
    // taken for the window it hangs from.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (const auto found = gRegistry.widgets.find(widget); found != gRegistry.widgets.end())
            return Find(found->second);
    return nullptr;
}

std::vector<HWND>& win::Siblings(Window& window) {
    return window.parent ? window.parent->children : gRegistry.topLevel;
}

std::size_t win::CountWindows() {
    return gRegistry.windows.Count();
}

bool win::IsWithin(HWND window, HWND ancestor) {
    return window && (window == ancestor || IsChild(ancestor, window));
}

bool win::TakesInput(const Window& window) {
    return !window.Has(WS_DISABLED) && (!window.parent || TakesInput(*window.parent));
}

void win::AdoptWidget(Window& window, QWidget* widget) {
    gRegistry.widgets.erase(window.widget);
    delete window.widget;
    window.widget = widget;
    window.body = window.canvas = nullptr;
    gRegistry.widgets[widget] = window.handle;
    widget->setFocusPolicy(Qt::NoFocus); // The focus is ours to move.
    if (!widget->parentWidget()) AttachWidget(window);
}

void win::SetCanvas(Window& window, QWidget* canvas) {
    window.canvas = canvas;
    InvalidateWhole(window);
}

void win::RetireWidget(QWidget* widget) {
    if (widget) gRegistry.retired.emplace_back(widget);
}

void win::DeleteRetiredWidgets() {
    if (gRegistry.callDepth > 0) return;
    // The list is emptied first, so a widget retired during these deletions waits for the next
    // call instead of changing the list being walked.
    for (const QPointer<QWidget>& widget : std::exchange(gRegistry.retired, {})) delete widget;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LRESULT win::CallGuarded(const WNDPROC& proc, const MSG& message) {
    const ScopedValue depth(gRegistry.callDepth, gRegistry.callDepth + 1);
    try {
        return proc(message);
    } catch (const std::exception& fault) {
        if (gRegistry.faultHandler)
            gRegistry.faultHandler(fault.what());
        else
            std::fprintf(stderr, "message %u failed: %s\n", message.message, fault.what());
        // A WM_CREATE that throws therefore yields 0 rather than -1, and the window stays.
        return 0;
    }
}

void win::SetFaultHandler(std::function<void(std::string_view)> handler) {
    gRegistry.faultHandler = std::move(handler);
}

void InitWindowSystem() {
    // Set before the work begins, so that a step below that registers or looks up a class returns
    // from here at once instead of starting over.
    if (std::exchange(gRegistry.started, true)) return;
    EnsureApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLook();
    InstallEventFilter();
    JoinSession();
    RegisterControlClasses();
    RegisterDialogClass();
    RegisterMdiClientClass();
}

bool RegisterClass(const WNDCLASS& windowClass) {
    InitWindowSystem();
    if (windowClass.name.empty() || !windowClass.proc) return false;
    gRegistry.classes[AsciiLower(windowClass.name)].push_back(std::make_shared<WindowClass>(WindowClass{windowClass}));
    return true;
}

std::optional<WNDCLASS> GetClassInfo(std::string_view name) {
    const auto found = FindClass(name);
    return found ? std::optional<WNDCLASS>(*found) : std::nullopt;
}

std::string GetClassName(HWND handle) {
    const WindowRef window = Find(handle);
    return window ? window->windowClass->name : std::string();
}

HWND CreateWindow(const WindowSpec& request) {
    const WindowRef window = NewWindow(request);
    if (!window) return {};
    const HWND handle = window->handle;
    CREATESTRUCT creation{request.param, request.parent, request.style, request.title};
    SendMessage(handle, WM_NCCREATE, 0, PackPointer(&creation));
    // Comes after WM_NCCREATE, where a Qt control may have replaced the widget.
    if (!window->parent) window->widget->setWindowTitle(ToQt(window->text));
    SyncMenuBar(*window);
    PlaceNewWindow(*window, RequestedRect(request));
    if (SendMessage(handle, WM_CREATE, 0, PackPointer(&creation)) == -1) DestroyWindow(handle);
    if (window->GetRole() != Role::Main) SendSizeAndMove(*window);
    if (request.style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return window->dying ? HWND{} : handle;
}

bool DestroyWindow(HWND handle) {
    const WindowRef window = Find(handle);
    if (!window || window->dying) return false;
    // Set at once, so a handler that calls DestroyWindow again gets false instead of a second
    // teardown.
    window->dying = true;
    // Owned windows are top-level ones, so they are found there and go first, each taking along
    // those it owns.
    for (const HWND other : ChildWindows({}))
        if (GetWindow(other, GW_OWNER) == handle) DestroyWindow(other);
    if (window->Has(WS_VISIBLE)) InvalidateBeneath(*window, window->rect);
    window->Set(WS_VISIBLE, false);
    GiveUpActivation(*window);
    window->widget->hide();
    AnnounceDestruction(handle);
    Release(handle);
    return true;
}

bool IsWindow(HWND window) {
    return gRegistry.windows.Find(window);
}

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRef window = Find(handle);
    if (!window) return 0;
    const auto proc = window->proc; // The call may replace it.
    return CallGuarded(*proc, {handle, message, wParam, lParam, GetMessageTime(), LastPointerPosition()});
}

WNDPROC SetWindowProc(HWND handle, WNDPROC proc) {
    const WindowRef window = Find(handle);
    if (!window || !proc) return {};
    const auto old = std::exchange(window->proc, std::make_shared<WNDPROC>(std::move(proc)));
    return [old](const MSG& message) { return (*old)(message); };
}

bool SubclassWindow(HWND handle, SubclassProc proc) {
    const WindowRef window = Find(handle);
    if (!window) return false;
    // The current procedure is captured before SetWindowProc replaces it; with A and then B
    // installed, a message goes to B, A and the original in turn, as far as each passes it on.
    SetWindowProc(handle,
                  [proc = std::move(proc), next = window->proc](const MSG& message) { return proc(message, *next); });
    return true;
}

void SetWindowStateObject(HWND handle, std::type_index type, std::shared_ptr<void> object) {
    // After the swap the old object dies with the parameter, when its slot already holds the new
    // one.
    if (const WindowRef window = Find(handle)) window->states[type].swap(object);
}

void* GetWindowStateObject(HWND handle, std::type_index type) {
    const WindowRef window = Find(handle);
    if (!window) return nullptr;
    // A window has a few states at most, and telling types apart by identity is quicker than ordering their names.
    for (const auto& [held, object] : window->states)
        if (held == type) return object.get();
    return nullptr;
}

DWORD GetWindowStyle(HWND handle) {
    const WindowRef window = Find(handle);
    return window ? window->style : 0;
}

DWORD SetWindowStyle(HWND handle, DWORD style) {
    const WindowRef window = Find(handle);
    if (!window) return 0;
    NoteLayoutChange();
    // WS_CHILD cannot change here: it must agree with the parent or owner that Link has set.
    return std::exchange(window->style, (style & ~WS_CHILD) | (window->style & WS_CHILD));
}

std::string GetWindowText(HWND window) {
    std::string text;
    SendMessage(window, WM_GETTEXT, 0, PackPointer(&text));
    return text;
}

void SetWindowText(HWND window, std::string_view text) {
    std::string copy(text);
    SendMessage(window, WM_SETTEXT, 0, PackPointer(&copy));
}

int GetDlgCtrlID(HWND handle) {
    const WindowRef window = Find(handle);
    return window ? window->id : 0;
}

HWND SetParent(HWND handle, HWND parent) {
    const WindowRef window = Find(handle);
    const WindowRef relative = Find(parent);
    // A child may not be left without a parent, and a window may not go inside itself or a
    // descendant, where Top would climb in circles.
    if (!window || (window->parent && !relative) || IsWithin(parent, handle)) return {};
    const HWND old = GetParent(handle);
    InvalidateBeneath(*window, window->rect);
    std::erase(Siblings(*window), handle);
    Link(*window, relative);
    AttachWidget(*window);
    window->widget->setGeometry(ToQt(window->rect));
    // Link and AttachWidget have put a child at the back; this brings it to the front.
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateWhole(*window);
    return old;
}

std::vector<HWND> ChildWindows(HWND parent) {
    if (!parent || parent == GetDesktopWindow()) return gRegistry.topLevel;
    const WindowRef window = Find(parent);
    return window ? window->children : std::vector<HWND>();
}

} // namespace platform
