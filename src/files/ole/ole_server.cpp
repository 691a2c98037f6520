// Starting and ending the embedding server: its class factory, its registration, and when it closes by itself.
#include "files/ole/ole_server.h"

#include "files/ole/chart_data.h"
#include "files/ole/hatch_window.h"
#include "files/ole/server_object.h"
#include "platform/base/ansi.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "shell/util/modal_scope.h"
#include "shell/util/paths.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "strings/files_ole.h"

using namespace platform;

namespace luma {
namespace {

// Decides how long the program runs as an embedding server, by counting live chart objects and
// server locks in gOleApp. InitOleServer reads the command line: a start for embedding registers
// the class factory and stays hidden, while an ordinary start refreshes the registration entries
// in idle steps. A container's request reaches the factory, which makes a document whose server
// object raises the count until it is gone. When nothing is left to serve, WM_CLOSE is posted to
// the frame, which SetOleAppWindow must have named before.
constexpr CLSID kChartClass{0xD0, 0xC4, 0x29, 0x7E, 0x83, 0x5A, 0xCE, 0x11,
                            0x9F, 0x6B, 0x00, 0xAA, 0x0C, 0x61, 0xE5, 0xF7};
// Has to name the same class as kChartClass, so the two change together. The closing backslash
// lets subkey names be appended directly.
constexpr char kChartClassKey[] = "CLSID\\{7E29C4D0-5A83-11CE-9F6B-00AA0C61E5F7}\\";

struct OleAppState {
    bool embedded = false;
    DWORD classRegistration = 0;
    // Null until SetOleAppWindow is called and again once OleObjectGone has posted the close or
    // shutdown has begun. A null window makes HasNothingToServe false.
    HWND closeWindow;
    int liveObjects = 0;
    int serverLocks = 0;
    TaskHandle registrationTask = 0;
};
OleAppState gOleApp;

bool HasNothingToServe() {
    return gOleApp.liveObjects == 0 && gOleApp.serverLocks == 0 && IsWindow(gOleApp.closeWindow);
}

class OleClassFactory final : public RefCounted<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, IID id, ComPtr<IUnknown>& object) override {
        object = {};
        if (outer) return CLASS_E_NOAGGREGATION;
        OleDocument& document = CreateOleDocObject(true);
        // The returned pointer carries the container's reference. When the interface is not
        // supported, the new document is released again, or it would stay in the list with its
        // object counted as live.
        object = document.Server().QueryInterface(id);
        if (object) return S_OK;
        ReleaseOleDocObject(document);
        return E_NOINTERFACE;
    }

    HRESULT LockServer(bool lock) override {
        gOleApp.serverLocks += lock ? 1 : -1;
        if (!lock && HasNothingToServe()) PostMessage(gOleApp.closeWindow, WM_CLOSE);
        return S_OK;
    }
};

bool IsEmbeddingSwitch(std::string_view argument) {
    // One leading sign is dropped, so "-Embedding", "/embedding" and "EMBEDDING" match, but
    // "--embedding" does not.
    if (argument.starts_with('-') || argument.starts_with('/')) argument.remove_prefix(1);
    return EqualsIgnoreCase(argument, "EMBEDDING");
}

/// Writes one entry of the registration store in each step.
TaskStep RegisterServerStepTask() {
    const std::string program = ProgramPath();
    const std::string progId = LoadResString(Str::OleProgId);
    const std::vector<std::pair<std::string, std::string>> entries{
        {progId + "\\shell\\open\\command", program + " %1"},
        {progId + "\\shell\\print\\command", program + " /p %1"},
        {progId + "\\protocol\\StdFileEditing\\server", program},
        {std::string(kChartClassKey) + "LocalServer", program},
        {std::string(kChartClassKey) + "DefaultIcon", program + ",0"}};
    // The lambda owns the entries and its position, so it outlives this function. With five
    // entries, calls one to four return More; the fifth raises next to 5 and returns Done.
    return [entries, next = std::size_t(0)]() mutable {
        RegSetValue(entries[next].first, entries[next].second);
        return ++next < entries.size() ? TaskResult::More : TaskResult::Done;
    };
}

void RegisterOleServer() {
    // The registration file is optional and is merged at once. The entries with the program's
    // actual path are written later by the idle task, so they win where both set a key.
    if (const auto file = FindFileIgnoringCase(ProgramDir(), LoadResString(Str::RegistrationFileName)))
        RegMergeFile(*file);
    AddIdleTask(gOleApp.registrationTask, RegisterServerStepTask(), TaskPriority::EveryMessage);
}

} // namespace

CLSID GetServerClassId() {
    return kChartClass;
}

std::string GetOleUserTypeName() {
    return LoadResString(Str::OleUserTypeName);
}

bool InitOleServer(std::vector<std::string>& arguments, int& showCommand) {
    gOleApp = {};
    gOleApp.embedded = std::ranges::any_of(arguments, IsEmbeddingSwitch);
    gModal.userControl = !gOleApp.embedded;
    if (gOleApp.embedded) {
        // Emptying the list leaves nothing behind that could be taken for a file to open.
        arguments.clear();
        gOleApp.classRegistration = CoRegisterClassObject(kChartClass, *ComPtr(new OleClassFactory));
        showCommand = SW_HIDE;
    } else {
        RegisterOleServer();
    }
    return RegisterHatchWindowClass();
}

void SetOleAppWindow(HWND frame) {
    gOleApp.closeWindow = frame;
}

void TermOleServer() {
    // Cleared first, so that objects released during shutdown do not post another close to the
    // frame.
    gOleApp.closeWindow = {};
    // Flushing the clipboard leaves its data there in a form that remains after the program ends,
    // so it must happen while the charts' data can still be rendered.
    FlushOleClipboard();
    CoRevokeClassObject(std::exchange(gOleApp.classRegistration, 0));
    RemoveIdleTaskChecked(gOleApp.registrationTask);
    ReleaseUnboundOleDocObjects();
}

bool WasStartedForEmbedding() {
    return gOleApp.embedded;
}

int LiveOleObjectCount() {
    return gOleApp.liveObjects;
}

void OleObjectCreated() {
    ++gOleApp.liveObjects;
}

void OleObjectGone() {
    --gOleApp.liveObjects;
    // For example, when the last of two embedded charts goes, the count falls from 1 to 0 and the
    // frame is told to close, unless the user has taken control or a container holds a lock. The
    // exchange lets this post happen once.
    if (HasNothingToServe() && !gModal.userControl) PostMessage(std::exchange(gOleApp.closeWindow, {}), WM_CLOSE);
}

int EndModalCheckPendingClose(int result) {
    gModal.inDialog = false;
    return HonourCloseRequest() ? 0 : result;
}

} // namespace luma
