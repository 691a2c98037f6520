// A chart's document, and the object through whose interfaces a container sees it.
#pragma once

#include "platform/base/types.h"
#include "platform/ole/runtime.h"

#include <memory>
#include <optional>

namespace luma {

using platform::AdviseHolder, platform::CLSID, platform::ComPtr, platform::DWORD, platform::HMENU, platform::IID,
    platform::IMoniker, platform::IOleClientSite, platform::IOleInPlaceActiveObject, platform::IOleInPlaceFrame,
    platform::IOleInPlaceSite, platform::IOleInPlaceUIWindow, platform::IStorage, platform::IStream, platform::IUnknown,
    platform::OLEMENUGROUPWIDTHS, platform::POINT, platform::RECT, platform::RunningObject, platform::SIZE;

struct Chart;
class HatchWindow;
class OleDocument;

/// The size of an object that has nothing to measure, in chart units.
inline constexpr SIZE kDefaultObjectExtent{1400, 900};

CLSID GetServerClassId();
std::string GetOleUserTypeName();
/// How many server objects a container or the user still has a use for.
int LiveOleObjectCount();
void OleObjectCreated();
/// Closes a program that was started for an embedding when this was its last object.
void OleObjectGone();

/// What the object holds of its container while it is active in the container's window.
struct InPlaceState {
    ComPtr<IOleInPlaceSite> site;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT savedWindowRect{};
    DWORD normalStyle = 0;
    bool uiActive = false;
    HMENU sharedMenu{};
    OLEMENUGROUPWIDTHS menuGroups{};
    std::vector<HMENU> lentMenus{};
};

/// One of the object's interfaces, which shares the object's references.
class OleInterface {
public:
    virtual ~OleInterface() = default;
    virtual IUnknown& Unknown() = 0;
};

/// The document holds one reference. A container may hold the object longer; every call then finds it without a chart.
class OleServerObject final : public IUnknown {
public:
    OleServerObject(OleDocument& document, bool forContainer);

    ComPtr<IUnknown> QueryInterface(IID id) override;
    DWORD AddRef() override;
    DWORD Release() override;

    /// Null once it is disconnected.
    OleDocument* Document() const { return m_document; }
    /// Null until a chart is made or loaded, and after it is closed.
    Chart* GetChart() const;
    IOleInPlaceActiveObject& ActiveObject();
    /// Takes leave of the container.
    void Disconnect();
    /// Counts the object as gone, however often it is called.
    void CountAsGone();

    void NotifySave();
    void NotifyDataChanged();
    void NotifyRenamed(ComPtr<IMoniker> moniker);
    void NotifyShown(bool shown);

    SIZE extent = kDefaultObjectExtent;
    POINT contentOrigin;
    bool saveOnClose = true;
    bool inPlaceAllowed = true;
    bool inPlaceUndo = false;

    ComPtr<IStorage> storage;
    ComPtr<IStream> contentsStream;
    ComPtr<IOleClientSite> clientSite;
    ComPtr<IMoniker> renameMoniker;
    std::optional<RunningObject> monikerRegistration;
    AdviseHolder oleAdviseHolder;
    AdviseHolder dataAdviseHolder;
    std::optional<InPlaceState> inPlace;
    std::unique_ptr<HatchWindow> hatch;

private:
    ~OleServerObject() override;

    OleDocument* m_document;
    bool m_forContainer;
    bool m_counted = true;
    DWORD m_references = 0;
    std::unique_ptr<OleInterface> m_persistStorage;
    std::unique_ptr<OleInterface> m_persistFile;
    std::unique_ptr<OleInterface> m_dataObject;
    std::unique_ptr<OleInterface> m_oleObject;
    std::unique_ptr<OleInterface> m_inPlaceObject;
    std::unique_ptr<OleInterface> m_activeObject;
};

template <class Interface> class OleInterfaceImpl : public Interface, public OleInterface {
public:
    explicit OleInterfaceImpl(OleServerObject& server) : m_server(server) {}

    IUnknown& Unknown() override { return *this; }
    ComPtr<IUnknown> QueryInterface(IID id) override { return m_server.QueryInterface(id); }
    DWORD AddRef() override { return m_server.AddRef(); }
    DWORD Release() override { return m_server.Release(); }

protected:
    OleServerObject& m_server;
};

std::unique_ptr<OleInterface> MakePersistStorage(OleServerObject& server);
std::unique_ptr<OleInterface> MakePersistFile(OleServerObject& server);
std::unique_ptr<OleInterface> MakeDataObject(OleServerObject& server);
std::unique_ptr<OleInterface> MakeOleObject(OleServerObject& server);
std::unique_ptr<OleInterface> MakeInPlaceObject(OleServerObject& server);
std::unique_ptr<OleInterface> MakeInPlaceActiveObject(OleServerObject& server);

/// Lives from its chart window's creation, or from a container's request, until ReleaseOleDocObject.
class OleDocument {
public:
    explicit OleDocument(bool forContainer);
    OleDocument(const OleDocument&) = delete;
    OleDocument& operator=(const OleDocument&) = delete;

    OleServerObject& Server() const { return *m_server; }
    void Bind(Chart& boundChart);
    void SetFileMoniker(const std::string& path);

    Chart* chart = nullptr;
    bool hostNamesSet = false;
    std::string containerObjectName;

private:
    ComPtr<OleServerObject> m_server;
    std::optional<RunningObject> m_runningRegistration;
};

OleDocument& CreateOleDocObject(bool forContainer);
void ReleaseOleDocObject(OleDocument& document);
/// For the end of the program: those that never got a chart.
void ReleaseUnboundOleDocObjects();

/// Null for no chart, and for a chart without a document.
OleServerObject* ServerObjectOf(const Chart* chart);

} // namespace luma
