// Rendering a chart's formats, and the two data objects that offer them.
#include "files/ole/chart_data.h"

#include "chart/model/chart.h"
#include "chart/model/object_list.h"
#include "chart/select/marks.h"
#include "chart/select/selection.h"
#include "chart/view/chart_template.h"
#include "chart/view/chart_view.h"
#include "chart/view/scroll.h"
#include "files/clipboard/object_set.h"
#include "files/clipboard/pictures.h"
#include "files/ole/ole_server.h"
#include "platform/base/rect.h"
#include "platform/ole/ui_support.h"
#include "platform/windows/clipboard.h"
#include "shell/util/mdi_manager.h"
#include "text/edit/rich_text.h"
#include "text/shape/text_edit.h"

#include <map>

using namespace platform;

namespace luma {
namespace {

constexpr int kContentMargin = 80;
/// The descriptor's status: a link cannot be made to a part of the object.
constexpr DWORD kCannotLinkInside = 0x10;

/// In the order in which they are offered; those from LinkSource on need a file.
enum class ChartFormat { Native, EmbedSource, ObjectDescriptor, Picture, LinkSource, LinkSourceDescriptor };
// Equals the position of LinkSource in ChartFormat, so a new format before it has to raise this
// count.
constexpr std::size_t kFormatsWithoutLinks = 4;

// The entries must stand in the order of ChartFormat: IdOf and FindChartFormat turn a position in
// this list into the enum value and back, and ClipboardDataObject stores its media by the same
// number.
std::vector<FORMATETC> ChartFormats() {
    return {{RegisterClipboardFormat("Native"), TYMED_HGLOBAL},
            {RegisterClipboardFormat("Embed Source"), TYMED_ISTORAGE},
            {RegisterClipboardFormat("Object Descriptor"), TYMED_HGLOBAL},
            {CF_METAFILEPICT, TYMED_MFPICT},
            {RegisterClipboardFormat("Link Source"), TYMED_ISTREAM},
            {RegisterClipboardFormat("Link Source Descriptor"), TYMED_HGLOBAL}};
}

UINT IdOf(ChartFormat format) {
    return ChartFormats()[std::size_t(format)].cfFormat;
}

// Compares the format's number alone. The medium and aspect that the caller asks for are ignored
// here, so callers to whom they matter test them separately, as SetData does.
std::optional<ChartFormat> FindChartFormat(const FORMATETC& wanted) {
    const std::vector<FORMATETC> formats = ChartFormats();
    const auto found = std::ranges::find(formats, wanted.cfFormat, &FORMATETC::cfFormat);
    return found != formats.end() ? std::optional(ChartFormat(found - formats.begin())) : std::nullopt;
}

// A caller's own storage can be filled only with Embed Source, the one format here that is
// rendered into a storage.
bool WantsStorageFilled(const FORMATETC& format, const STGMEDIUM& medium) {
    return FindChartFormat(format) == ChartFormat::EmbedSource && (format.tymed & TYMED_ISTORAGE) != 0 &&
           medium.storage;
}

/// Makes a chart the active one with the part to be rendered selected and marked, and puts everything back afterwards.
class TransferSelection {
public:
    TransferSelection(Chart& chart, ChartPart part)
        : m_active(chart), m_chart(chart), m_whole(part == ChartPart::Whole), m_selection(chart.selection) {
        // Saved because the objects' selection may be rebuilt below while a text is being edited;
        // the destructor puts it back.
        if (const RichTextEditor* editor = GetTextEditEditor()) m_textSelection = editor->selection;
        if (m_whole) Select(ChartObjectsBackwards(chart));
        // For ChartPart::Selection the marks are the only change, and the user's selection stays
        // as it is.
        MarkSelectedObjects(m_chart);
    }
    TransferSelection(const TransferSelection&) = delete;
    TransferSelection& operator=(const TransferSelection&) = delete;
    ~TransferSelection() {
        // Undoes the constructor's steps while the chart is still the active one. The text
        // selection comes last, after the objects it may belong to are selected again.
        ClearChartMarks(m_chart);
        if (m_whole) Select(m_selection);
        if (RichTextEditor* editor = GetTextEditEditor())
            SetRichTextSelection(*editor, m_textSelection.start, m_textSelection.end);
    }

private:
    void Select(const SelectionList& objects) const {
        ClearSelection(m_chart);
        for (ChartObject* object : objects) {
            // A locked object refuses to be selected, but must not be left out.
            const Flags<LockFlag> lock = object->bLock;
            // The lock is lifted just for the call and put back from the copy. Hidden objects are
            // left out, even when the whole chart is wanted.
            object->bLock.Clear(LockFlag::Locked);
            if (!object->IsSelected() && !lock.Has(LockFlag::Hidden)) AddToSelection(m_chart, *object, false);
            object->bLock = lock;
        }
    }

    // Must stay the first member: it is set up before the selection is touched and destroyed after
    // the destructor's body has run, so the formerly active chart returns only once everything
    // else is restored.
    ScopedActiveChart m_active;
    Chart& m_chart;
    bool m_whole;
    SelectionList m_selection;
    TextRange m_textSelection;
};

// Besides drawing, this can change the server's extent, which RenderNativeData writes into its
// header. The server must still have its chart.
std::optional<Bytes> RenderPicture(OleServerObject& server, ChartPart part) {
    Chart& chart = *server.GetChart();
    const TransferSelection selection(chart, part);
    // The flag is read and reset only for charts with frozen headings, because && stops before the
    // exchange for others. One rendering uses it up, and the next works with the stored extent
    // again.
    const bool remeasure = HasFrozenHeadings(chart) && std::exchange(gExtentNeedsRecompute, false);
    // An empty area leaves the measuring to RenderSelectionMetafile, which gets it by address;
    // otherwise the server's stored area goes in.
    RECT area = remeasure ? RECT{} : RectAt(server.contentOrigin, server.extent);
    RenderFlags flags{RenderFlag::Ordinary, RenderFlag::MarkedOnly};
    flags.Set(kRenderGivenExtent, part == ChartPart::Whole && server.inPlace && !remeasure);

    const auto picture = RenderSelectionMetafile(chart, &area, flags);
    // The first picture of the whole chart supplies an extent that was still zero. A selection's
    // size must not, since it covers only part of the content.
    if (server.extent == SIZE{} && part == ChartPart::Whole) server.extent = area.Size();
    if (remeasure && !IsRectEmpty(area)) {
        server.extent = area.Size();
        // The newly measured extent goes with a view scrolled back to its origin.
        SetChartScrollPosition(GetChartWindow(chart), {});
    }
    return picture ? std::optional(PackMetafilePicture(*picture)) : std::nullopt;
}

Bytes DescriptorOf(const OleServerObject& server) {
    return EncodeObjectDescriptor({.clsid = GetServerClassId(),
                                   .dwStatus = kCannotLinkInside,
                                   .fullUserTypeName = GetOleUserTypeName(),
                                   .sourceOfCopy = server.renameMoniker ? server.renameMoniker->GetDisplayName() : ""});
}

std::optional<STGMEDIUM> MediumOf(DWORD tymed, std::optional<Bytes> bytes) {
    return bytes ? std::optional(STGMEDIUM{.tymed = tymed, .bytes = std::move(*bytes)}) : std::nullopt;
}

std::optional<STGMEDIUM> RenderOleTransferFormat(OleServerObject& server, ChartFormat format, ChartPart part) {
    // The switch relies on both tests: the renderers use the chart and the link source uses the
    // moniker without looking again.
    if (!server.GetChart() || (format >= ChartFormat::LinkSource && !server.renameMoniker)) return std::nullopt;
    switch (format) {
    case ChartFormat::Native: return MediumOf(TYMED_HGLOBAL, RenderNativeData(server, part));
    case ChartFormat::Picture: return MediumOf(TYMED_MFPICT, RenderPicture(server, part));
    case ChartFormat::LinkSource:
        return STGMEDIUM{.tymed = TYMED_ISTREAM,
                         .stream = CreateLinkSourceStream(*server.renameMoniker, GetServerClassId())};
    case ChartFormat::EmbedSource: {
        const STGMEDIUM medium{.tymed = TYMED_ISTORAGE, .storage = CreateMemoryStorage()};
        // A storage that could not be filled completely is dropped rather than handed out.
        return WriteChartToStorage(server, *medium.storage, part) ? std::optional(medium) : std::nullopt;
    }
    // Both descriptor formats come here and get the same bytes.
    default: return MediumOf(TYMED_HGLOBAL, DescriptorOf(server));
    }
}

/// The whole chart, as it is at each call.
class DataObjectImpl final : public OleInterfaceImpl<IDataObject> {
public:
    using OleInterfaceImpl::OleInterfaceImpl;

    HRESULT QueryGetData(const FORMATETC& format) override { return FindChartFormat(format) ? S_OK : S_FALSE; }

    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
        const auto known = FindChartFormat(format);
        // Nothing is cached, so two calls can return different data if the chart was edited
        // between them.
        auto rendered = known ? RenderOleTransferFormat(m_server, *known, ChartPart::Whole) : std::nullopt;
        if (!rendered) return DV_E_FORMATETC;
        medium = std::move(*rendered);
        return S_OK;
    }

    HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override {
        if (!WantsStorageFilled(format, medium)) return DV_E_FORMATETC;
        medium.tymed = TYMED_ISTORAGE;
        // The storage belongs to the caller and may be partly written when this fails.
        return WriteChartToStorage(m_server, *medium.storage, ChartPart::Whole) ? S_OK : STG_E_WRITEFAULT;
    }

    HRESULT SetData(const FORMATETC& format, const STGMEDIUM& medium) override {
        const bool accepted = FindChartFormat(format) == ChartFormat::Native &&
                              (format.dwAspect & DVASPECT_CONTENT) != 0 && medium.tymed == TYMED_HGLOBAL;
        // Data that can't be read gives the same error as a format that isn't accepted.
        return accepted && PasteNativeData(m_server, medium.bytes) ? S_OK : DV_E_FORMATETC;
    }

    HRESULT EnumFormatEtc(DWORD direction, std::vector<FORMATETC>& formats) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        formats = ChartFormats();
        return S_OK;
    }

    HRESULT DAdvise(const FORMATETC& format, IAdviseSink& sink, DWORD& connection) override {
        connection = m_server.dataAdviseHolder.Advise(sink, format);
        return S_OK;
    }

    HRESULT DUnadvise(DWORD connection) override { return m_server.dataAdviseHolder.Unadvise(connection); }

    HRESULT EnumDAdvise(std::vector<STATDATA>& connections) override {
        connections = m_server.dataAdviseHolder.Connections();
        return S_OK;
    }
};

/// The selection, as it was when it was copied.
class ClipboardDataObject final : public RefCounted<IDataObject> {
public:
    // The number of media so far is also the next format to render, so the list fills in enum
    // order: 0 to 3 without links, 0 to 5 with them. One failure stops it, and
    // CreateClipboardDataObject then discards the object. The server isn't kept, so later edits to
    // the chart don't reach the copy.
    bool RenderClipboardFormats(OleServerObject& server, bool withLinks) {
        const std::size_t count = withLinks ? ChartFormats().size() : kFormatsWithoutLinks;
        while (m_media.size() < count) {
            auto medium = RenderOleTransferFormat(server, ChartFormat(m_media.size()), ChartPart::Selection);
            if (!medium) return false;
            m_media.push_back(std::move(*medium));
        }
        return true;
    }

    HRESULT QueryGetData(const FORMATETC& format) override { return Cached(format) ? S_OK : S_FALSE; }

    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
        const STGMEDIUM* cached = Cached(format);
        if (!cached) return DV_E_FORMATETC;
        medium = {.tymed = cached->tymed, .bytes = cached->bytes};
        // The receiver gets its own stream and storage. Sharing the cached ones would let one
        // receiver's reading position or changes show up in the next paste.
        if (cached->stream) medium.stream = CreateMemoryStream(ReadWholeStream(*cached->stream).value_or(Bytes()));
        if (cached->storage) medium.storage = CreateMemoryStorage();
        return cached->storage ? cached->storage->CopyTo(*medium.storage) : S_OK;
    }

    HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override {
        if (!WantsStorageFilled(format, medium)) return DV_E_FORMATETC;
        medium.tymed = TYMED_ISTORAGE;
        // The cached entry can't be null: WantsStorageFilled lets only Embed Source through, and
        // that is among the four formats that are always rendered before the object is handed out.
        return Cached(format)->storage->CopyTo(*medium.storage);
    }

    HRESULT EnumFormatEtc(DWORD direction, std::vector<FORMATETC>& formats) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        formats = ChartFormats();
        // Media are added from the front, so cutting the list to their number leaves exactly the
        // formats that can be delivered: four of the six without links.
        formats.resize(m_media.size());
        return S_OK;
    }

private:
    const STGMEDIUM* Cached(const FORMATETC& format) const {
        const auto known = FindChartFormat(format);
        return known && std::size_t(*known) < m_media.size() ? &m_media[std::size_t(*known)] : nullptr;
    }

    std::vector<STGMEDIUM> m_media; ///< By ChartFormat.
};

} // namespace

std::optional<Bytes> RenderNativeData(OleServerObject& server, ChartPart part) {
    Chart* chart = server.GetChart();
    if (!chart) return std::nullopt;
    // WriteObjectSet is given no part, so what it should write has to be set up in the chart
    // first. The guard lasts until the function returns and covers the early exits too.
    const TransferSelection selection(*chart, part);
    const ScopedStream stream(StreamOpenMemory());
    if (!WriteObjectSet(stream, *chart)) return std::nullopt;

    Bytes data = StreamTakeBytes(stream);
    auto header = DecodeObjectSetHeader(data);
    if (!header) return std::nullopt;
    // Origin and extent belong to the server, which WriteObjectSet doesn't see. They are filled in
    // afterwards by encoding the header again over the start of the data, so the encoded header
    // must be no longer than the one it replaces.
    header->contentOrigin = server.contentOrigin;
    header->extent = server.extent;
    std::ranges::copy(EncodeObjectSetHeader(*header), data.begin());
    return data;
}

HRESULT WriteChartClass(IStorage& storage) {
    const HRESULT result = storage.SetClass(GetServerClassId());
    return Failed(result) ? result : WriteFmtUserTypeStg(storage, IdOf(ChartFormat::Native), GetOleUserTypeName());
}

// The data is rendered before the storage is touched, so a failed rendering leaves the storage
// unchanged. The contents stream holds the same bytes as the Native format.
bool WriteChartToStorage(OleServerObject& server, IStorage& storage, ChartPart part) {
    const auto data = RenderNativeData(server, part);
    if (!data || Failed(WriteChartClass(storage))) return false;
    const ComPtr<IStream> stream = storage.CreateStream(kContentsStream);
    return stream && Succeeded(stream->Write(*data));
}

bool PasteNativeData(OleServerObject& server, ByteView data) {
    Chart* chart = server.GetChart();
    if (!chart) return false;
    // ReadObjectSet works on the chart's window, and the chart is active just for the length of
    // the call. The grid is taken over only by an embedded chart.
    const ScopedActiveChart active(*chart);
    return ReadObjectSet(ScopedStream(StreamOpenMemory(data)), GetChartWindow(*chart),
                         {.takeGrid = IsChartEmbedded(*chart)});
}

// An empty chart has no bounds to measure, so it gives nothing rather than a size made of margins
// alone.
std::optional<SIZE> MeasureChartContent(const Chart& chart) {
    if (chart.nObjects == 0) return std::nullopt;
    return Inflated(UniteObjectBounds(chart, false), kContentMargin, kContentMargin).Size();
}

// RenderPicture asks this to decide whether a pending recomputation of the extent applies to the
// chart.
bool HasFrozenHeadings(const Chart& chart) {
    const TemplateKind kind = GetTemplateKind(chart);
    return kind == TemplateKind::TimeLine || kind == TemplateKind::Comparison;
}

std::unique_ptr<OleInterface> MakeDataObject(OleServerObject& server) {
    return std::make_unique<DataObjectImpl>(server);
}

ComPtr<IDataObject> CreateClipboardDataObject(Chart& chart, bool isCut) {
    OleServerObject* server = ServerObjectOf(&chart);
    if (!server) return {};
    // Link formats need a source that can be found again: a moniker and a file that exists on
    // disk. A cut offers none, as it takes the objects out of that source.
    const bool withLinks = !isCut && server->renameMoniker && FileExists(chart.szPath);
    const ComPtr data(new ClipboardDataObject);
    // A set with a missing format isn't offered: if one can't be rendered, the caller gets null,
    // the same as for a chart without a server object.
    return data->RenderClipboardFormats(*server, withLinks) ? data : nullptr;
}

bool ClipboardHoldsChart() {
    const auto descriptor = GetClipboardData(IdOf(ChartFormat::ObjectDescriptor));
    return descriptor && GetDescriptorClass(*descriptor) == GetServerClassId();
}

// Replaces the offered object with plain bytes. Embed Source and the link formats are lost in
// this, as only the three formats held as bytes are kept.
void FlushOleClipboard() {
    if (!OwnsClipboard() || !ClipboardHoldsChart()) return;
    std::map<UINT, Bytes> kept;
    // Has to come before EmptyClipboard, which discards the data that is being read here. A format
    // that can't be fetched is left out and the others are still kept.
    for (const ChartFormat format : {ChartFormat::Native, ChartFormat::ObjectDescriptor, ChartFormat::Picture})
        if (auto bytes = GetClipboardData(IdOf(format))) kept[IdOf(format)] = std::move(*bytes);
    const ScopedClipboard clipboard(gFrame.window);
    if (!clipboard || !EmptyClipboard()) return;
    // The map returns the formats by ascending number, not in the order of ChartFormat.
    for (const auto& [format, bytes] : kept) SetClipboardData(format, bytes);
}

} // namespace luma
