// A chart's document and its server object: their lives, and what they tell the container.
#include "files/ole/server_object.h"

#include "chart/model/chart.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/pane.h"
#include "files/ole/hatch_window.h"
#include "files/ole/in_place.h"
#include "files/ole/ole_server.h"
#include "platform/windows/menu.h"
#include "platform/windows/window.h"
#include "shell/util/commands.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/resource_strings.h"
#include "shell/util/text_utils.h"
#include "strings/files_ole.h"
#include "strings/layout_template.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Connects charts with their OLE documents and passes saves, changes, renames and closing on to
// the container. This list owns the documents; a chart's view points back to its own through
// lpOleDocument, which Bind sets and ReleaseOleDocObject clears. A document holds one reference to
// its server object, and a container may hold more, so the server object can outlive the document.
// Disconnect therefore cuts the tie and drops what the object holds of the container.
std::vector<std::unique_ptr<OleDocument>> gDocuments;

/// The document that serves the chart, which only a chart in a window has.
OleDocument* DocumentOf(const Chart& chart) {
    const ChartView* view = FindChartView(chart);
    return view ? view->lpOleDocument : nullptr;
}

void SetEmbeddedWindowTitle(const Chart& chart) {
    // The kind serves as an offset from the first name's string id, so kind 2 loads
    // FirstKindShortName + 2. The names must stay in the order of the kinds.
    const int kind = int(BaseKind(GetTemplateKind(chart)));
    SetWindowText(GetChartWindow(chart),
                  FormatResString(Str::EmbeddedChartTitle, LoadResString(Str::FirstKindShortName + kind),
                                  GetContainerObjectName(chart)));
}

} // namespace

// ---- The server object

OleServerObject::OleServerObject(OleDocument& document, bool forContainer)
    : hatch(std::make_unique<HatchWindow>(*this)), m_document(&document), m_forContainer(forContainer),
      m_persistStorage(MakePersistStorage(*this)), m_persistFile(MakePersistFile(*this)),
      m_dataObject(MakeDataObject(*this)), m_oleObject(MakeOleObject(*this)), m_inPlaceObject(MakeInPlaceObject(*this)),
      m_activeObject(MakeInPlaceActiveObject(*this)) {
    // Raises the live count, which CountAsGone lowers again. Documents of ordinary chart windows
    // are counted too, not just those made for a container.
    OleObjectCreated();
}

OleServerObject::~OleServerObject() = default;

ComPtr<IUnknown> OleServerObject::QueryInterface(IID id) {
    switch (id) {
    // Identity is answered by the object itself, the rest by its part objects. Persist goes to the
    // storage part and OleWindow to the in-place part. An unknown id gives null, which the class
    // factory reports as E_NOINTERFACE.
    case IID::Unknown: return this;
    case IID::Persist:
    case IID::PersistStorage: return &m_persistStorage->Unknown();
    case IID::PersistFile: return &m_persistFile->Unknown();
    case IID::DataObject: return &m_dataObject->Unknown();
    case IID::OleObject: return &m_oleObject->Unknown();
    case IID::OleWindow:
    case IID::OleInPlaceObject: return &m_inPlaceObject->Unknown();
    default: return {};
    }
}

DWORD OleServerObject::AddRef() {
    return ++m_references;
}

DWORD OleServerObject::Release() {
    const DWORD left = --m_references;
    if (left == 0) {
        delete this;
    } else if (left == 1 && m_document && std::exchange(m_forContainer, false)) {
        // Only the document's reference is left.
        CountAsGone();
        // With a chart the document stays until the window is destroyed. Without one it goes now,
        // and dropping its reference runs Release again, which reaches 0 and deletes this object.
        if (!m_document->chart) ReleaseOleDocObject(*m_document);
    }
    // Returned from a local, because the nested call above may already have deleted the object.
    return left;
}

Chart* OleServerObject::GetChart() const {
    Chart* chart = m_document ? m_document->chart : nullptr;
    // A chart whose view can no longer be found counts as gone, so callers do not work on a window
    // being taken down.
    return chart && FindChartView(*chart) ? chart : nullptr;
}

IOleInPlaceActiveObject& OleServerObject::ActiveObject() {
    return static_cast<IOleInPlaceActiveObject&>(m_activeObject->Unknown());
}

void OleServerObject::CountAsGone() {
    // Release and Disconnect both come here; the exchange lets the live count drop once per
    // object.
    if (std::exchange(m_counted, false)) OleObjectGone();
}

void OleServerObject::Disconnect() {
    // Cleared first, so that references dropped during the farewell do not make Release start a
    // second release of the document.
    m_forContainer = false;
    DeactivateInPlace(*this);
    // Saving needs the chart, which is reached through m_document, so it comes before that pointer
    // is cleared. From then on, calls coming back from the container find no chart.
    if (saveOnClose && GetChart()) NotifySave();
    m_document = nullptr;
    NotifyShown(false);
    oleAdviseHolder.SendOnClose();

    // The links go after the farewells, which still need the site and the advise holders.
    monikerRegistration.reset();
    oleAdviseHolder = {};
    dataAdviseHolder = {};
    clientSite = {};
    contentsStream = {};
    storage = {};
    // Last, because it may post the close of the whole program.
    CountAsGone();
}

void OleServerObject::NotifySave() {
    // The local reference keeps the site alive during the call, even if the container sets another
    // site from within it.
    if (const ComPtr site = clientSite) site->SaveObject();
    oleAdviseHolder.SendOnSave();
}

void OleServerObject::NotifyDataChanged() {
    dataAdviseHolder.SendOnDataChange(static_cast<IDataObject&>(m_dataObject->Unknown()));
    // The first change after an activation makes the container's undo of that activation
    // pointless, so it is told once to discard it.
    if (std::exchange(inPlaceUndo, false) && inPlace) inPlace->site->DiscardUndoState();
}

void OleServerObject::NotifyRenamed(ComPtr<IMoniker> moniker) {
    // Null is stored as well, so that GetMoniker turns to the site again. A chart with a file of
    // its own is also barred from in-place activation.
    renameMoniker = moniker;
    if (!moniker) return;
    oleAdviseHolder.SendOnRename(moniker.Get());
    inPlaceAllowed = false;
}

void OleServerObject::NotifyShown(bool shown) {
    if (const ComPtr site = clientSite) site->OnShowWindow(shown);
}

// ---- The document

OleDocument::OleDocument(bool forContainer) : m_server(new OleServerObject(*this, forContainer)) {}

void OleDocument::Bind(Chart& boundChart) {
    chart = &boundChart;
    // Without a view the link back is not made, and lookups by chart will not find this document.
    if (ChartView* view = FindChartView(boundChart)) view->lpOleDocument = this;
}

void OleDocument::SetFileMoniker(const std::string& path) {
    // The old entry is withdrawn before a new one is made, so the document is not listed under two
    // names. An empty path leaves it unlisted and passes on a null moniker.
    m_runningRegistration.reset();
    const ComPtr<IMoniker> moniker = path.empty() ? nullptr : CreateFileMoniker(path);
    if (moniker) m_runningRegistration.emplace(*m_server, *moniker);
    m_server->NotifyRenamed(moniker);
}

OleDocument& CreateOleDocObject(bool forContainer) {
    // The list holds pointers, so the reference stays valid while the list grows, until
    // ReleaseOleDocObject removes the document.
    return *gDocuments.emplace_back(std::make_unique<OleDocument>(forContainer));
}

void ReleaseOleDocObject(OleDocument& document) {
    // Off the list first: the container may answer the farewell by closing the object once more.
    const auto listed = std::ranges::find(gDocuments, &document, &std::unique_ptr<OleDocument>::get);
    if (listed == gDocuments.end()) return;
    // Keeps the document alive through Disconnect although it is off the list; it is destroyed
    // when the function returns.
    const std::unique_ptr<OleDocument> released = std::move(*listed);
    gDocuments.erase(listed);
    document.Server().Disconnect();
    if (ChartView* view = document.chart ? FindChartView(*document.chart) : nullptr) view->lpOleDocument = nullptr;
}

void ReleaseUnboundOleDocObjects() {
    const auto isUnbound = [](const std::unique_ptr<OleDocument>& document) { return !document->chart; };
    // The search starts over after each release, since releasing erases from the list and may lead
    // to further calls that change it, which makes old iterators invalid.
    for (auto found = std::ranges::find_if(gDocuments, isUnbound); found != gDocuments.end();
         found = std::ranges::find_if(gDocuments, isUnbound))
        ReleaseOleDocObject(**found);
}

OleServerObject* ServerObjectOf(const Chart* chart) {
    OleDocument* document = chart ? DocumentOf(*chart) : nullptr;
    return document ? &document->Server() : nullptr;
}

// ---- What the rest of the program asks

bool AttachOleDocument(Chart& chart) {
    if (!gCreatingEmbeddedChart) CreateOleDocObject(false).Bind(chart);
    return true;
}

void ReleaseOleDocument(Chart& chart) {
    if (OleDocument* document = DocumentOf(chart)) ReleaseOleDocObject(*document);
}

void SetDocumentFileMoniker(Chart& chart, const std::string& path) {
    if (OleDocument* document = DocumentOf(chart)) document->SetFileMoniker(path);
}

bool IsChartEmbedded(const Chart& chart) {
    const OleDocument* document = DocumentOf(chart);
    return document && document->hostNamesSet;
}

std::string GetContainerObjectName(const Chart& chart) {
    const OleDocument* document = DocumentOf(chart);
    return document ? document->containerObjectName : std::string();
}

void UpdateFileMenuForEmbedding(const Chart* chart) {
    struct Item {
        Command command;
        StringId normal;
        StringId embedded;
    };
    static constexpr Item kItems[] = {{Cmd::Save, Str::SaveItem, Str::UpdateContainerItem},
                                      {Cmd::SaveAs, Str::SaveAsItem, Str::SaveCopyAsItem},
                                      {Cmd::Exit, Str::ExitItem, Str::ExitToContainerItem}};
    const bool embedded = chart && IsChartEmbedded(*chart);
    // A single ampersand in menu text marks the access key, so a name such as "R&D" becomes "R&&D"
    // to appear as written.
    const std::string host = embedded ? ReplaceAll(GetContainerObjectName(*chart), "&", "&&") : std::string();
    for (const Item& item : kItems)
        ModifyMenu(GetMenu(gFrame.window), item.command, MF_BYCOMMAND,
                   {FormatResString(embedded ? item.embedded : item.normal, host), item.command});
    if (embedded) SetEmbeddedWindowTitle(*chart);
}

void NotifyOleChartSaved(Chart& chart) {
    OleServerObject* server = ServerObjectOf(&chart);
    if (server && server->saveOnClose) server->NotifySave();
}

TaskResult NotifyChartChangedTask(Chart& chart) {
    // Holds the notification back while text is being typed, so the container is not sent a
    // half-finished edit.
    if (IsTextEditActive()) return TaskResult::Waiting;
    if (OleServerObject* server = ServerObjectOf(&chart)) server->NotifyDataChanged();
    return TaskResult::Done;
}

} // namespace luma
