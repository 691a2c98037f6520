// How containers find objects, all within this process: class factories, running objects and the registration store.
#pragma once

#include "platform/ole/embedding.h"

#include <string_view>

namespace platform {

/// The factory serves one CoGetClassObject. Returns the registration's cookie.
DWORD CoRegisterClassObject(const CLSID& id, IClassFactory& factory);
void CoRevokeClassObject(DWORD cookie);
/// Null when no factory is waiting.
ComPtr<IClassFactory> CoGetClassObject(const CLSID& id);

ComPtr<IMoniker> CreateFileMoniker(const std::string& path);

/// Lists an object as running, without holding it, for as long as this lives.
class RunningObject {
public:
    RunningObject(IUnknown& object, IMoniker& moniker);
    RunningObject(const RunningObject&) = delete;
    RunningObject& operator=(const RunningObject&) = delete;
    ~RunningObject();

    /// Null when nothing runs under that name.
    static ComPtr<IUnknown> Find(IMoniker& moniker);

private:
    IUnknown& m_object;
    std::string m_name;
};

/// The sinks that want to hear from an object. A sink may connect or disconnect while it is being told.
class AdviseHolder {
public:
    DWORD Advise(IAdviseSink& sink, const FORMATETC& format = {});
    HRESULT Unadvise(DWORD connection);
    std::vector<STATDATA> Connections() const { return m_connections; }

    void SendOnSave() const;
    void SendOnClose() const;
    void SendOnRename(IMoniker* moniker) const;
    /// Gives each sink the format that it asked for; one that named none gets no data.
    void SendOnDataChange(IDataObject& data) const;

private:
    std::vector<STATDATA> m_connections;
    DWORD m_lastConnection = 0;
};

// The user's own store of class registrations. Keys are paths with backslashes.
bool RegSetValue(std::string_view key, std::string_view value);
std::string RegQueryValue(std::string_view key);
/// Stores each line "HKEY_CLASSES_ROOT\key = value" of the file, when there is one.
void RegMergeFile(const std::string& path);

} // namespace platform
