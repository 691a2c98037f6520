// A small container application.
#include "support/container.h"

#include "platform/graphics/objects.h"
#include "platform/windows/menu.h"
#include "platform/windows/window.h"

using namespace platform;

namespace test {
namespace {

// Plays the embedding application's half of an OLE conversation: a frame window that lends its
// menu bar, and a page window inside it where the object sits. CreateObject makes the object,
// hands it this site and opens two advise links; the in-place calls then answer what the object
// asks, and the destructor takes the links down. Both windows share one class, which the frame's
// constructor registers, so the frame has to exist before the page is created.
constexpr char kContainerClass[] = "Container";

class Frame final : public RefCounted<IOleInPlaceFrame> {
public:
    Frame() {
        RegisterClass({.name = kContainerClass, .proc = DefWindowProc, .background = GetStockObject(WHITE_BRUSH)});
        m_window = CreateWindow({.className = kContainerClass,
                                 .title = "Report",
                                 .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 .x = 20,
                                 .y = 40,
                                 .width = 1000,
                                 .height = 800});
    }
    ~Frame() override { DestroyWindow(m_window); }

    HWND GetWindow() override { return m_window; }
    RECT GetBorder() override { return GetClientRect(m_window); }
    HRESULT RequestBorderSpace(const BORDERWIDTHS&) override { return S_OK; }
    HRESULT SetBorderSpace(const BORDERWIDTHS&) override { return S_OK; }
    HRESULT SetActiveObject(IOleInPlaceActiveObject*, const std::string&) override { return S_OK; }

    HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) override {
        AppendMenu(shared, {"File", std::vector<MenuItem>{{"Quit", 1}}});
        AppendMenu(shared, {"Window", std::vector<MenuItem>{{"Tile", 2}}});
        // Each group added above holds one popup; the object needs these counts to place its own
        // groups between them.
        widths.file = widths.window = 1;
        return S_OK;
    }

    // From here on the frame passes menu messages to the object's window and returns its result.
    // The handler outlives this call, so it holds the window handle by value.
    HRESULT SetMenu(HMENU shared, const OLEMENUGROUPWIDTHS&, HWND objectWindow) override {
        // This container has no commands of its own.
        SetWindowProc(m_window, [objectWindow](const MSG& message) {
            const bool isMenus = message.message == WM_COMMAND || message.message == WM_INITMENUPOPUP;
            return isMenus ? SendMessage(objectWindow, message.message, message.wParam, message.lParam)
                           : DefWindowProc(message);
        });
        return platform::SetMenu(m_window, shared) ? S_OK : E_FAIL;
    }

    HRESULT RemoveMenus(HMENU) override { return platform::SetMenu(m_window, {}) ? S_OK : E_FAIL; }

private:
    HWND m_window;
};

} // namespace

Container::Container() : m_frame(new Frame) {
    m_page = CreateWindow({.className = kContainerClass,
                           .style = WS_CHILD | WS_VISIBLE,
                           .y = 80,
                           .width = 1000,
                           .height = 680,
                           .parent = FrameWindow()});
}

Container::~Container() {
    // Null when CreateObject was not called or its factory failed; the lines below would then
    // dereference nothing.
    if (!object) return;
    object->Close(OLECLOSE_NOSAVE);
    // An object that stays open for now must not call back later.
    object->SetClientSite(nullptr);
    object->Unadvise(m_connection);
    As<IDataObject>()->DUnadvise(m_dataConnection);
}

HRESULT Container::CreateObject(IClassFactory& factory) {
    ComPtr<IUnknown> created;
    if (const HRESULT result = factory.CreateInstance(nullptr, IID::Unknown, created); Failed(result)) return result;
    object = Query<IOleObject>(*created);
    object->SetClientSite(this);
    object->Advise(*this, m_connection);
    return As<IDataObject>()->DAdvise({}, *this, m_dataConnection);
}

Bytes Container::Data(UINT format) const {
    STGMEDIUM medium;
    As<IDataObject>()->GetData({format}, medium);
    return medium.bytes;
}

// IUnknown is inherited along several paths, so a cast has to pick one. The plain and client-site
// ids give the same pointer, as COM identity demands.
ComPtr<IUnknown> Container::QueryInterface(IID id) {
    if (id == IID::OleInPlaceSite) return static_cast<IOleInPlaceSite*>(this);
    return id == IID::Unknown || id == IID::OleClientSite ? static_cast<IOleClientSite*>(this) : nullptr;
}

HRESULT Container::SaveObject() {
    if (!storage) return E_FAIL;
    // A failed save returns before Commit, so a half-written object is not committed.
    const HRESULT result = As<IPersistStorage>()->Save(storage.Get(), true);
    return Failed(result) ? result : storage->Commit();
}

InPlaceContext Container::GetWindowContext() {
    return {m_frame, {}, position, GetClientRect(m_page)};
}

HRESULT Container::OnPosRectChange(const RECT& rect) {
    // Stored first, so that a later GetWindowContext reports the rectangle the object was given.
    position = rect;
    return As<IOleInPlaceObject>()->SetObjectRects(position, GetClientRect(m_page));
}

} // namespace test
