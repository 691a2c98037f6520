// Class factories, running objects, advise holders and the registration store.
#include "platform/ole/runtime.h"

#include "platform/base/bytes.h"
#include "platform/base/lines.h"
#include "platform/system/profile.h"

#include <map>

namespace platform {
namespace {

// Keeps the process-wide lists through which containers and objects find each other, and the sinks
// that follow an object. Class factories wait in a map under their cookies until a caller takes
// them, while running objects are listed by address and found by name. Advise holders send each
// notice to a copy of their connections. Registrations are entries of one section in a profile
// file, which a merge fills line by line.
constexpr std::string_view kRegistrationFile = "REG.INI";
constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";

struct ClassRegistration {
    CLSID id;
    ComPtr<IClassFactory> factory;
};

std::map<DWORD, ClassRegistration> gClasses;
// Raised before use, so the first cookie is 1.
DWORD gLastCookie = 0;
std::vector<const RunningObject*> gRunningObjects;

class FileMoniker final : public RefCounted<IMoniker> {
public:
    explicit FileMoniker(std::string path) : m_path(std::move(path)) {}
    std::string GetDisplayName() override { return m_path; }

private:
    std::string m_path;
};

} // namespace

DWORD CoRegisterClassObject(const CLSID& id, IClassFactory& factory) {
    gClasses[++gLastCookie] = {id, &factory};
    return gLastCookie;
}

void CoRevokeClassObject(DWORD cookie) {
    gClasses.erase(cookie);
}

ComPtr<IClassFactory> CoGetClassObject(const CLSID& id) {
    // Taking a factory empties its entry but leaves it under its cookie until it is revoked. The
    // map runs in cookie order: with cookies 1 and 2 on one class, the first call gets the factory
    // of 1, the second that of 2, and the third null.
    for (auto& [cookie, registration] : gClasses)
        if (registration.id == id && registration.factory) return std::exchange(registration.factory, nullptr);
    return {};
}

ComPtr<IMoniker> CreateFileMoniker(const std::string& path) {
    return new FileMoniker(path);
}

// The name is read once, here, so a later change of the moniker does not reach the list. The
// object is held by reference and must outlive this entry.
RunningObject::RunningObject(IUnknown& object, IMoniker& moniker) : m_object(object), m_name(moniker.GetDisplayName()) {
    gRunningObjects.push_back(this);
}

RunningObject::~RunningObject() {
    std::erase(gRunningObjects, this);
}

ComPtr<IUnknown> RunningObject::Find(IMoniker& moniker) {
    // Names must match exactly, so two spellings of one path count as different. Among equal names
    // the earliest entry wins.
    const auto found = std::ranges::find(gRunningObjects, moniker.GetDisplayName(), &RunningObject::m_name);
    return found != gRunningObjects.end() ? &(*found)->m_object : nullptr;
}

DWORD AdviseHolder::Advise(IAdviseSink& sink, const FORMATETC& format) {
    // Numbers are not reused after Unadvise, so an old connection number cannot remove a newer
    // sink.
    m_connections.push_back({++m_lastConnection, &sink, format});
    return m_lastConnection;
}

HRESULT AdviseHolder::Unadvise(DWORD connection) {
    const auto isIt = [connection](const STATDATA& entry) { return entry.connection == connection; };
    return std::erase_if(m_connections, isIt) != 0 ? S_OK : OLE_E_NOCONNECTION;
}

void AdviseHolder::SendOnSave() const {
    // Connections returns a copy, so a sink may call Advise or Unadvise from here without
    // upsetting the loop. A sink removed during the round is still told in it, and one added waits
    // for the next.
    for (const STATDATA& entry : Connections()) entry.sink->OnSave();
}

void AdviseHolder::SendOnClose() const {
    for (const STATDATA& entry : Connections()) entry.sink->OnClose();
}

void AdviseHolder::SendOnRename(IMoniker* moniker) const {
    for (const STATDATA& entry : Connections()) entry.sink->OnRename(moniker);
}

void AdviseHolder::SendOnDataChange(IDataObject& data) const {
    for (const STATDATA& entry : Connections()) {
        STGMEDIUM medium;
        // A failed GetData may have filled part of the medium, so it is reset and the sink gets an
        // empty one.
        if (entry.format.cfFormat != 0 && Failed(data.GetData(entry.format, medium))) medium = {};
        entry.sink->OnDataChange(entry.format, medium);
    }
}

bool RegSetValue(std::string_view key, std::string_view value) {
    // A value that is already stored is not written again. An absent key reads as empty, so
    // storing an empty value there succeeds without a write.
    return RegQueryValue(key) == value || WritePrivateProfileString(kClassesRoot, key, value, kRegistrationFile);
}

std::string RegQueryValue(std::string_view key) {
    return GetPrivateProfileString(kClassesRoot, key, {}, kRegistrationFile);
}

void RegMergeFile(const std::string& path) {
    constexpr std::string_view kSeparator = " = ";
    const std::string prefix = std::string(kClassesRoot) + '\\';
    // The bytes read live until ForEachLine returns, which keeps the views of the lines valid. A
    // missing file counts as an empty one.
    ForEachLine(TextOf(ReadFileContents(path).value_or(Bytes())), [&](std::string_view line) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The first separator ends the key, so a value may contain " = " but a key may not. After
        // the 18 characters of the prefix, "a\b = x = y" has its separator at 21, which gives the
        // key "a\b" and the value "x = y". The prefix has no space, so the separator cannot fall
        // inside it.
        const std::size_t separator = line.find(kSeparator);
        if (!line.starts_with(prefix) || separator == std::string_view::npos) return;
        RegSetValue(line.substr(prefix.size(), separator - prefix.size()), line.substr(separator + kSeparator.size()));
    });
}

} // namespace platform
