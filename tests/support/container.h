// A small container application that embeds one chart, in the process of the program that serves it.
#pragma once

#include "platform/ole/runtime.h"
#include "platform/windows/window.h"

#include <string>
#include <vector>

namespace test {

using platform::Bytes, platform::ComPtr, platform::DWORD, platform::FORMATETC, platform::GetWindow, platform::HRESULT,
    platform::HWND, platform::IAdviseSink, platform::IClassFactory, platform::IID, platform::IMoniker,
    platform::IOleClientSite, platform::IOleInPlaceFrame, platform::IOleInPlaceSite, platform::IOleObject,
    platform::IStorage, platform::IUnknown, platform::InPlaceContext, platform::Query, platform::RECT,
    platform::STGMEDIUM, platform::S_OK, platform::UINT;

/// A frame with a File and a Window menu, and a page window in it on which the object is edited.
/// Its calls into the program may open dialogs, so make them through Driver::Run.
class Container final : public IOleClientSite, public IOleInPlaceSite, public IAdviseSink {
public:
    Container();
    ~Container() override;

    /// A new object without a chart, connected to this container.
    HRESULT CreateObject(IClassFactory& factory);
    template <class Interface> ComPtr<Interface> As() const { return Query<Interface>(*object); }
    /// The object's data in a format that travels as bytes; empty on failure.
    Bytes Data(UINT format) const;

    HWND FrameWindow() const { return m_frame->GetWindow(); }
    HWND Page() const { return m_page; }

    ComPtr<IUnknown> QueryInterface(IID id) override;
    DWORD AddRef() override { return 2; }
    DWORD Release() override { return 1; }

    ComPtr<IOleObject> object;
    ComPtr<IStorage> storage; ///< Where SaveObject puts the object.
    RECT position{60, 140, 480, 410};
    std::vector<std::string> events;

private:
    HRESULT SaveObject() override;

    HWND GetWindow() override { return m_page; }
    HRESULT CanInPlaceActivate() override { return S_OK; }
    InPlaceContext GetWindowContext() override;
    HRESULT OnPosRectChange(const RECT& rect) override;

    void OnDataChange(const FORMATETC&, const STGMEDIUM&) override { events.push_back("changed"); }
    void OnRename(IMoniker*) override { events.push_back("renamed"); }
    void OnSave() override { events.push_back("saved"); }
    void OnClose() override { events.push_back("closed"); }

    ComPtr<IOleInPlaceFrame> m_frame;
    HWND m_page;
    DWORD m_connection = 0;
    DWORD m_dataConnection = 0;
};

} // namespace test
