// The interfaces between an embedded object and its container. What a container need not care about has a default.
#pragma once

#include "platform/ole/data_object.h"

namespace platform {

// ---- The container's side

inline constexpr DWORD OLEGETMONIKER_ONLYIFTHERE = 1, OLEWHICHMK_OBJFULL = 3;

class IOleClientSite : public IUnknown {
public:
    static constexpr IID kId = IID::OleClientSite;

    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetMoniker(DWORD /*assign*/, DWORD /*which*/, ComPtr<IMoniker>&) { return E_NOTIMPL; }
    virtual HRESULT ShowObject() { return S_OK; }
    virtual HRESULT OnShowWindow(bool /*show*/) { return S_OK; }
};

class IOleWindow : public IUnknown {
public:
    static constexpr IID kId = IID::OleWindow;

    virtual HWND GetWindow() = 0;
    virtual HRESULT ContextSensitiveHelp(bool /*enter*/) { return E_NOTIMPL; }
};

class IOleInPlaceActiveObject;

/// How much room an object's tools take on each side of a window.
using BORDERWIDTHS = RECT;

class IOleInPlaceUIWindow : public IOleWindow {
public:
    virtual RECT GetBorder() = 0;
    virtual HRESULT RequestBorderSpace(const BORDERWIDTHS& widths) = 0;
    virtual HRESULT SetBorderSpace(const BORDERWIDTHS& widths) = 0;
    virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, const std::string& name) = 0;
};

/// How many popups of a shared menu bar belong to each group. The container fills the first, third and fifth.
struct OLEMENUGROUPWIDTHS {
    int file = 0;
    int edit = 0;
    int container = 0;
    int object = 0;
    int window = 0;
    int help = 0;
};

class IOleInPlaceFrame : public IOleInPlaceUIWindow {
public:
    virtual HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) = 0;
    /// The commands of the object's groups are for `objectWindow`.
    virtual HRESULT SetMenu(HMENU shared, const OLEMENUGROUPWIDTHS& widths, HWND objectWindow) = 0;
    virtual HRESULT RemoveMenus(HMENU shared) = 0;
    virtual HRESULT SetStatusText(const std::string&) { return S_OK; }
    /// S_OK when the key is one of the container's accelerators.
    virtual HRESULT TranslateAccelerator(const MSG&) { return S_FALSE; }
};

/// Where an object is edited. The rectangles are in the client area of the site's window.
struct InPlaceContext {
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position;
    RECT clip;
};

class IOleInPlaceSite : public IOleWindow {
public:
    static constexpr IID kId = IID::OleInPlaceSite;

    virtual HRESULT CanInPlaceActivate() = 0;
    virtual InPlaceContext GetWindowContext() = 0;
    /// The container answers with IOleInPlaceObject::SetObjectRects.
    virtual HRESULT OnPosRectChange(const RECT& position) = 0;
    virtual HRESULT OnInPlaceActivate() { return S_OK; }
    virtual HRESULT OnUIActivate() { return S_OK; }
    virtual HRESULT OnUIDeactivate(bool /*undoable*/) { return S_OK; }
    virtual HRESULT OnInPlaceDeactivate() { return S_OK; }
    virtual HRESULT DiscardUndoState() { return S_OK; }
    virtual HRESULT DeactivateAndUndo() { return S_OK; }
};

// ---- The object's side

class IClassFactory : public IUnknown {
public:
    static constexpr IID kId = IID::ClassFactory;

    virtual HRESULT CreateInstance(IUnknown* outer, IID id, ComPtr<IUnknown>& object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};

class IPersist : public IUnknown {
public:
    static constexpr IID kId = IID::Persist;

    virtual CLSID GetClassID() = 0;
    /// S_OK when there is something to save.
    virtual HRESULT IsDirty() = 0;
};

class IPersistStorage : public IPersist {
public:
    static constexpr IID kId = IID::PersistStorage;

    virtual HRESULT InitNew(IStorage* storage) = 0;
    virtual HRESULT Load(IStorage* storage) = 0;
    virtual HRESULT Save(IStorage* storage, bool sameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* newStorage) = 0;
    virtual HRESULT HandsOffStorage() = 0;
};

class IPersistFile : public IPersist {
public:
    static constexpr IID kId = IID::PersistFile;

    virtual HRESULT Load(const std::string& path) = 0;
    virtual HRESULT Save(const std::string& path, bool remember) = 0;
    virtual HRESULT SaveCompleted(const std::string& path) = 0;
    virtual HRESULT GetCurFile(std::string& name) = 0;
};

inline constexpr int OLEIVERB_PRIMARY = 0, OLEIVERB_SHOW = -1, OLEIVERB_OPEN = -2, OLEIVERB_HIDE = -3,
                     OLEIVERB_UIACTIVATE = -4, OLEIVERB_INPLACEACTIVATE = -5, OLEIVERB_DISCARDUNDOSTATE = -6;
enum OLECLOSE { OLECLOSE_SAVEIFDIRTY, OLECLOSE_NOSAVE, OLECLOSE_PROMPTSAVE };

/// Extents are in hundredths of a millimetre. OLE_S_USEREG sends the caller to the registration store.
class IOleObject : public IUnknown {
public:
    static constexpr IID kId = IID::OleObject;

    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual ComPtr<IOleClientSite> GetClientSite() = 0;
    virtual HRESULT SetHostNames(const std::string& application, const std::string& object) = 0;
    virtual HRESULT Close(OLECLOSE option) = 0;
    virtual HRESULT SetMoniker(DWORD which, IMoniker* moniker) = 0;
    virtual HRESULT GetMoniker(DWORD assign, DWORD which, ComPtr<IMoniker>& moniker) = 0;
    virtual HRESULT InitFromData(IDataObject& data) = 0;
    virtual HRESULT GetClipboardData(ComPtr<IDataObject>&) { return E_NOTIMPL; }
    virtual HRESULT DoVerb(int verb, IOleClientSite* activeSite) = 0;
    virtual HRESULT EnumVerbs(std::vector<int>&) { return OLE_S_USEREG; }
    virtual HRESULT Update() = 0;
    virtual HRESULT IsUpToDate() { return S_OK; }
    virtual CLSID GetUserClassID() = 0;
    virtual HRESULT GetUserType(std::string&) { return OLE_S_USEREG; }
    virtual HRESULT SetExtent(DWORD aspect, SIZE size) = 0;
    virtual HRESULT GetExtent(DWORD aspect, SIZE& size) = 0;
    virtual HRESULT Advise(IAdviseSink& sink, DWORD& connection) = 0;
    virtual HRESULT Unadvise(DWORD connection) = 0;
    virtual HRESULT EnumAdvise(std::vector<STATDATA>& connections) = 0;
    virtual HRESULT GetMiscStatus(DWORD /*aspect*/, DWORD& /*status*/) { return OLE_S_USEREG; }
    virtual HRESULT SetColorScheme(HPALETTE) { return S_OK; }
};

class IOleInPlaceObject : public IOleWindow {
public:
    static constexpr IID kId = IID::OleInPlaceObject;

    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT UIDeactivate() = 0;
    virtual HRESULT SetObjectRects(const RECT& position, const RECT& clip) = 0;
    virtual HRESULT ReactivateAndUndo() = 0;
};

class IOleInPlaceActiveObject : public IOleWindow {
public:
    static constexpr IID kId = IID::OleInPlaceActiveObject;

    virtual HRESULT TranslateAccelerator(const MSG&) { return S_FALSE; }
    virtual HRESULT OnFrameWindowActivate(bool activate) = 0;
    virtual HRESULT OnDocWindowActivate(bool activate) = 0;
    virtual HRESULT ResizeBorder(const RECT& border, bool isFrame) = 0;
    virtual HRESULT EnableModeless(bool enable) = 0;
};

} // namespace platform
