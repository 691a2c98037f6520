// Making, loading and saving a chart for a container: embedded in its storage, or linked as a file.
#include "chart/dialogs/template_gallery.h"
#include "chart/edit/undo.h"
#include "chart/model/chart.h"
#include "chart/select/handles.h"
#include "chart/view/chart_view.h"
#include "chart/view/chart_window.h"
#include "chart/view/mapping.h"
#include "chart/view/new_chart.h"
#include "chart/view/scroll.h"
#include "files/clipboard/object_set.h"
#include "files/commands/chart_file.h"
#include "files/commands/file_commands.h"
#include "files/ole/chart_data.h"
#include "files/ole/ole_server.h"
#include "platform/base/scope_exit.h"
#include "platform/windows/window.h"
#include "shell/bars/toolbars.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/paths.h"
#include "shell/util/run_dialog.h"

using namespace platform;

namespace luma {
namespace {

/// Where an older version kept the chart, after a 32-bit length.
constexpr char kOldStream[] = "\1Ole10Native";

/// The chart that `create` opens, with its palettes hidden and no document; null when it opens none.
Chart* OpenChartForContainer(const std::function<void()>& create) {
    const Chart* before = alpchartActive;
    const ScopedValue hidden(gSavedCmdShow, SW_HIDE);
    // While this is set, AttachOleDocument gives the new window no document, which leaves the
    // chart free for Bind to attach the container's. Both scoped values return to their former
    // state on leaving.
    const ScopedValue creating(gCreatingEmbeddedChart, true);
    LayoutFrameBars(gFrame.window, true);
    create();
    // The active chart must have changed, exist and have no server object. If `create` merely
    // brought forward a chart that was already open, that chart has its own document and is not
    // handed to the container.
    return alpchartActive != before && alpchartActive && !ServerObjectOf(alpchartActive) ? alpchartActive : nullptr;
}

Chart* CreateEmbeddedChart() {
    for (;;) {
        const int choice = RunTemplateGallery(gFrame.window);
        if (choice == kGalleryCancelled || choice == kGalleryNoChoice) return nullptr;
        Chart* chart = OpenChartForContainer([choice] { CreateChartFromGallery(gFrame.window, choice); });
        // A custom choice that opened no chart brings the gallery back; for the other choices a
        // missing chart ends the attempt with null.
        if (chart || choice != kGalleryCustom) return chart;
    }
}

void RestoreView(Chart& chart, OleServerObject& server, const ObjectSetHeader& header) {
    chart.nZoomExtX = chart.nZoomExtY = kActualSizeExtent;
    // Both sides must be positive: a stored 0 by 300 is rejected. The measured content is used
    // instead, and failing that the extent the server already has.
    if (header.extent.cx > 0 && header.extent.cy > 0)
        server.extent = header.extent;
    else
        server.extent = MeasureChartContent(chart).value_or(server.extent);
    // A chart with frozen headings keeps the origin and scroll position it was opened with.
    if (HasFrozenHeadings(chart)) return;
    server.contentOrigin = header.contentOrigin;
    SetChartScrollPosition(GetChartWindow(chart), header.scrollPosition);
}

Chart* LoadEmbeddedChart(IStream& source, bool old, OleServerObject& server) {
    const ScopedStream stream(StreamOpenOle(source));
    // The old stream begins with a 4-byte length, so its chart data starts at offset 4; the
    // present one starts at 0.
    const int start = old ? sizeof(DWORD) : 0;
    StreamSeek(stream, start);
    const auto bytes = StreamReadBytes(stream, old ? ObjectSetHeader::kOldSize : ObjectSetHeader::kSize);
    const auto header = bytes ? DecodeObjectSetHeader(*bytes) : std::nullopt;
    // The header is checked before a window is opened, because its kind decides which window to
    // make. The stream then goes back to the start, since ReadObjectSet reads from there.
    if (!header || int(BaseKind(header->kind)) >= kTemplateKindCount || !StreamSeek(stream, start)) return nullptr;

    const HWND activeBefore = ActiveChartView();
    Chart* chart = OpenChartForContainer([&header] { NewChartWindow(header->kind, {}, {}, false); });
    if (!chart) return nullptr;
    const HWND view = GetChartWindow(*chart);
    // On failure the half-filled window is closed again and the view that was active before is
    // brought back, so a failed load leaves no stray chart.
    if (!ReadObjectSet(stream, view, {.keepPositions = true, .oldFormat = old, .takeGrid = true})) {
        CloseChartWindow(gFrame.window, view, true);
        MdiActivateChild(activeBefore);
        return nullptr;
    }
    DeselectAll(view);
    DiscardUndo(chart);
    RestoreView(*chart, server, *header);
    // Comes last, after the steps that alter the chart. Without it, closing a chart that was just
    // loaded would count as closing a changed one.
    chart->fModified = false;
    return chart;
}

template <class Interface> class PersistImpl : public OleInterfaceImpl<Interface> {
public:
    using OleInterfaceImpl<Interface>::OleInterfaceImpl;

    CLSID GetClassID() override { return GetServerClassId(); }
    // For this call S_OK means changed, so the container is told there is something to save
    // whatever the state of fModified.
    HRESULT IsDirty() override { return S_OK; }

protected:
    /// An object gets its one chart once.
    bool AwaitsChart() const { return this->m_server.Document() && !this->m_server.Document()->chart; }

    void Bind(Chart& chart) {
        this->m_server.Document()->Bind(chart);
        // A server started by a container belongs to it again once a chart is bound, so
        // OleObjectGone may close the program after the last object.
        if (WasStartedForEmbedding()) gModal.userControl = false;
    }
};

class PersistStorageImpl final : public PersistImpl<IPersistStorage> {
public:
    using PersistImpl::PersistImpl;

    HRESULT InitNew(IStorage* storage) override {
        if (!AwaitsChart()) return E_UNEXPECTED;
        if (!storage) return STG_E_INVALIDPOINTER;
        Chart* chart = CreateEmbeddedChart();
        // Checked a second time because the gallery runs a dialog, during which the container may
        // have closed this object. Bind would then have no document to work on.
        if (!chart || !AwaitsChart()) return E_FAIL;
        Bind(*chart);
        const ComPtr<IStream> stream = storage->CreateStream(kContentsStream);
        if (!stream || Failed(WriteChartClass(*storage))) return STG_E_WRITEFAULT;
        Hold(storage, stream);
        return S_OK;
    }

    HRESULT Load(IStorage* storage) override {
        if (!AwaitsChart()) return E_UNEXPECTED;
        if (!storage) return STG_E_INVALIDPOINTER;
        const ComPtr<IStream> contents = storage->OpenStream(kContentsStream);
        const ComPtr<IStream> stream = contents ? contents : storage->OpenStream(kOldStream);
        // Having no current stream is what marks the data as the old form, with its length in
        // front.
        Chart* chart = stream ? LoadEmbeddedChart(*stream, !contents, m_server) : nullptr;
        if (!chart) return STG_E_READFAULT;
        Bind(*chart);
        // A chart loaded from a container's storage counts as embedded even before SetHostNames is
        // called.
        m_server.Document()->hostNamesSet = true;
        // The old stream is not held, so that saving does not put the new form under its name.
        Hold(storage, contents);
        return S_OK;
    }

    HRESULT Save(IStorage* storage, bool sameAsLoad) override {
        if (!storage) return STG_E_INVALIDPOINTER;
        const ComPtr<IStream> held = sameAsLoad ? m_server.contentsStream : nullptr;
        // With no held stream, after loading the old form, after HandsOffStorage or for a
        // different storage, the chart is written into the given storage afresh.
        if (!held) return WriteChartToStorage(m_server, *storage, ChartPart::Whole) ? S_OK : STG_E_WRITEFAULT;
        const auto data = RenderNativeData(m_server, ChartPart::Whole);
        // The stream is overwritten from its start and then cut to length. If 5000 bytes were
        // there and the chart now takes 3000, SetSize removes the 2000 left over at the end.
        const bool written = data && held->Seek(0, SeekOrigin::Start) && Succeeded(held->Write(*data)) &&
                             Succeeded(held->SetSize(data->size()));
        return written ? S_OK : STG_E_WRITEFAULT;
    }

    HRESULT SaveCompleted(IStorage* newStorage) override {
        // A null storage means that the container stays with the one already held.
        if (!newStorage) return S_OK;
        const ComPtr<IStream> stream = newStorage->OpenStream(kContentsStream);
        if (!stream) return STG_E_FILENOTFOUND;
        Hold(newStorage, stream);
        return S_OK;
    }

    HRESULT HandsOffStorage() override {
        // Both references are let go so that the container can replace its storage; SaveCompleted
        // brings the new one.
        Hold(nullptr, nullptr);
        return S_OK;
    }

private:
    void Hold(IStorage* storage, const ComPtr<IStream>& contents) {
        m_server.storage = storage;
        m_server.contentsStream = contents;
    }
};

class PersistFileImpl final : public PersistImpl<IPersistFile> {
public:
    using PersistImpl::PersistImpl;

    HRESULT Load(const std::string& path) override {
        if (!AwaitsChart()) return E_UNEXPECTED;
        // A chart loaded from a file is shown in its own window, so the primary verb goes to Open.
        m_server.inPlaceAllowed = false;
        const ScopedValue noQuestions(gAskWhileLoading, false);
        const ScopedValue noMessages(gSuppressOpenErrors, true);
        Chart* chart =
            OpenChartForContainer([&path] { static_cast<void>(OpenDocumentFile(gFrame.window, path, true)); });
        if (!chart) return STG_E_READFAULT;
        Bind(*chart);
        // Must follow Bind, because the document is found through the chart's view and Bind makes
        // that link.
        SetDocumentFileMoniker(*chart, path);
        m_server.extent = MeasureChartContent(*chart).value_or(m_server.extent);
        return S_OK;
    }

    /// Without a path the chart goes to its own file, or with `remember` to one that the user chooses. A path given
    /// becomes the chart's file with `remember`, and receives a copy without.
    HRESULT Save(const std::string& path, bool remember) override {
        Chart* chart = m_server.GetChart();
        if (!chart) return STG_E_WRITEFAULT;
        const ScopedActiveChart active(*chart);
        if (path.empty())
            return SaveChartCommand(gFrame.window, GetChartWindow(*chart), remember) ? S_OK : STG_E_WRITEFAULT;
        if (!SaveChartToPath(*chart, path, !remember).Ok()) return STG_E_WRITEFAULT;
        // Noted after the copy was written successfully, so SaveCompleted does not accept the name
        // of a failed copy.
        if (!remember) m_copy = path;
        return S_OK;
    }

    /// The container names the file that it had the object saved to: its own, or the copy that it asked for last.
    HRESULT SaveCompleted(const std::string& path) override {
        const Chart* chart = m_server.GetChart();
        if (path.empty() || (chart && IsSameFile(path, chart->szPath))) return S_OK;
        return !m_copy.empty() && IsSameFile(path, m_copy) ? S_OK : E_INVALIDARG;
    }

    HRESULT GetCurFile(std::string& name) override {
        const Chart* chart = m_server.GetChart();
        if (!chart) return E_FAIL;
        name = AppendDefaultExtension(GetPathTail(chart->szPath), FileKind::Chart);
        return S_OK;
    }

private:
    std::string m_copy;
};

} // namespace

std::unique_ptr<OleInterface> MakePersistStorage(OleServerObject& server) {
    return std::make_unique<PersistStorageImpl>(server);
}

std::unique_ptr<OleInterface> MakePersistFile(OleServerObject& server) {
    return std::make_unique<PersistFileImpl>(server);
}

} // namespace luma
