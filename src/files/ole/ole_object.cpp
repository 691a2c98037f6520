// The container's control of an embedded chart: its names, size and verbs, and closing it.
#include "chart/model/chart.h"
#include "chart/view/chart_view.h"
#include "files/ole/chart_data.h"
#include "files/ole/in_place.h"
#include "files/ole/ole_server.h"
#include "platform/ole/ui_support.h"
#include "platform/windows/clipboard.h"
#include "render/show/presentation.h"
#include "shell/charts/chart_windows.h"
#include "shell/util/mdi_manager.h"
#include "shell/util/message_box.h"
#include "shell/util/resource_strings.h"
#include "shell/util/run_dialog.h"
#include "shell/util/text_utils.h"
#include "strings/files_ole.h"
#include "text/shape/text_edit.h"

using namespace platform;

namespace luma {
namespace {

// Carries out what the container asks of an embedded chart, working on the OleServerObject that
// the chart's other interface objects share. The site and the host names arrive first and are
// stored, and later calls read them back. DoVerb then picks between activating in place, opening
// the chart's own window and hiding it. Close settles unsaved edits, ends the in-place session,
// has the container save, and closes the chart's window. A request that needs a chart fails or
// does nothing once GetChart gives null.
constexpr int kMaxHostNameLength = 127;
constexpr int kOpenVerb = 1;

// A minimised window still counts as visible to IsWindowVisible, so the iconic state needs a test
// of its own.
bool IsFrameShowing() {
    return IsWindowVisible(gFrame.window) && !IsIconic(gFrame.window);
}

int AskUpdateBeforeClose(const Chart& chart) {
    return AppMessageBox(gFrame.window, FormatResString(Str::UpdateBeforeClose, GetContainerObjectName(chart)),
                         MB_YESNOCANCEL | MB_ICONQUESTION, true, Str::UpdateBeforeClose);
}

// Declares no fields: what it is told goes into m_server, where the persistence and in-place code
// can read it.
class OleObjectImpl final : public OleInterfaceImpl<IOleObject> {
public:
    using OleInterfaceImpl::OleInterfaceImpl;

    HRESULT SetClientSite(IOleClientSite* site) override {
        m_server.clientSite = site;
        return S_OK;
    }

    ComPtr<IOleClientSite> GetClientSite() override { return m_server.clientSite; }
    CLSID GetUserClassID() override { return GetServerClassId(); }

    // The application's name is ignored. Setting hostNamesSet is what makes IsChartEmbedded true,
    // so both fields must be filled in before the menu is updated from them.
    HRESULT SetHostNames(const std::string& /*application*/, const std::string& object) override {
        OleDocument* document = m_server.Document();
        if (!document) return CO_E_OBJNOTCONNECTED;
        document->hostNamesSet = true;
        document->containerObjectName = FirstChars(object, kMaxHostNameLength);
        // The first call is for this chart's window title, but it also writes the File menu, which
        // the frame has just once. The second call sets the menu again for the active chart, which
        // may be a different one.
        if (const Chart* chart = m_server.GetChart()) UpdateFileMenuForEmbedding(chart);
        if (alpchartActive) UpdateFileMenuForEmbedding(alpchartActive);
        return S_OK;
    }

    HRESULT Close(OLECLOSE option) override {
        // The calls below reach the container and close the window, and either can drop the last
        // outside reference. This one keeps the object alive until the method returns.
        const ComPtr keptAlive(&m_server);
        Chart* chart = m_server.GetChart();
        if (!chart) {
            if (m_server.Document()) ReleaseOleDocObject(*m_server.Document());
            return S_OK;
        }
        // What is being typed counts as a change.
        if (GetTextEditChart() == GetChartWindow(*chart) && !gModal.inDialog && !gModal.inMessageBox)
            EndActiveTextEdit();
        // This reads fModified, so it has to come after the text edit has ended.
        const int answer = ShouldSave(*chart, option);
        // Cancel leaves before the in-place session, saveOnClose or the window has been touched,
        // so the container can go on using the object.
        if (answer == IDCANCEL) return OLE_E_PROMPTSAVECANCELLED;
        DeactivateInPlace(m_server);
        m_server.saveOnClose = answer == IDYES;
        // The container usually answers by calling back to have the chart written, so this must
        // happen while the chart still exists.
        if (m_server.saveOnClose) m_server.NotifySave();

        // The active chart cannot be closed underneath a running dialog or message box. The
        // request is noted in gModal for the end of the modal section, and S_OK is returned
        // although the window is still open. Setting userControl also keeps OleObjectGone from
        // closing the program meanwhile.
        if (chart == alpchartActive && (gModal.inDialog || gModal.inMessageBox)) {
            gModal.closeRequested = gModal.userControl = true;
            BringWindowToTop(gFrame.window);
            RemoveIdleTaskChecked(chart->hChartTask);
            return S_OK;
        }
        return CloseChart(GetChartWindow(*chart)) ? S_OK : OLE_E_PROMPTSAVECANCELLED;
    }

    HRESULT SetMoniker(DWORD /*which*/, IMoniker* /*moniker*/) override {
        // The arguments are not used; the full moniker is asked of the site again. The old
        // registration goes first, so if the site has none to give, the object stays unregistered
        // instead of being listed under an outdated name.
        m_server.monikerRegistration.reset();
        ComPtr<IMoniker> full;
        const HRESULT result = AskSiteForMoniker(full);
        if (Succeeded(result) && full) m_server.monikerRegistration.emplace(m_server, *full);
        return result;
    }

    HRESULT GetMoniker(DWORD /*assign*/, DWORD /*which*/, ComPtr<IMoniker>& moniker) override {
        // A moniker from NotifyRenamed, made from the chart's file path, takes precedence over the
        // one the site would give.
        moniker = m_server.renameMoniker;
        return moniker ? S_OK : AskSiteForMoniker(moniker);
    }

    HRESULT InitFromData(IDataObject& data) override {
        STGMEDIUM medium;
        if (Failed(data.GetData({RegisterClipboardFormat("Native")}, medium))) return E_FAIL;
        return PasteNativeData(m_server, medium.bytes) ? S_OK : E_FAIL;
    }

    HRESULT DoVerb(int verb, IOleClientSite* activeSite) override {
        // The OLE verbs run from -6 (discard undo state) to 0 (primary), and kOpenVerb adds 1. So
        // 2 or -7 is refused here, while 1 and -2 (OLEIVERB_OPEN) pass and reach the default case,
        // which opens the window.
        if (verb < OLEIVERB_DISCARDUNDOSTATE || verb > kOpenVerb) return OLEOBJ_S_INVALIDVERB;
        const Chart* chart = m_server.GetChart();
        if (!chart) return CO_E_OBJNOTCONNECTED;
        switch (verb) {
        case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE: return ActivateInPlace(m_server, activeSite, verb == OLEIVERB_UIACTIVATE);
        case OLEIVERB_HIDE: return Hide(*chart);
        case OLEIVERB_SHOW:
        case OLEIVERB_PRIMARY:
            // A chart already in place needs nothing more. Otherwise in-place activation is tried
            // if allowed, and a refusal or failure falls back to the chart's own window.
            if (m_server.inPlace) return S_OK;
            if (m_server.inPlaceAllowed && Succeeded(ActivateInPlace(m_server, activeSite, true))) return S_OK;
            return Open(*chart);
        default: return Open(*chart);
        }
    }

    HRESULT Update() override {
        m_server.NotifyDataChanged();
        return S_OK;
    }

    HRESULT SetExtent(DWORD aspect, SIZE size) override {
        const Chart* chart = m_server.GetChart();
        // The aspect is tested as a bit mask: DVASPECT_ICON is 4, and 4 & 1 is 0, so a request for
        // the icon alone fails.
        if ((aspect & DVASPECT_CONTENT) == 0 || !chart) return E_FAIL;
        // HIMETRIC units are hundredths of a millimetre, so 2540 is one inch, or 96 pixels at 96
        // dpi. The pixels are then turned into the chart's own units, in which extent is kept.
        m_server.extent = DeviceToChartSize(*chart, HimetricToPixels(size));
        return S_OK;
    }

    HRESULT GetExtent(DWORD aspect, SIZE& size) override {
        const Chart* chart = m_server.GetChart();
        if ((aspect & DVASPECT_CONTENT) == 0 || !chart) return E_FAIL;
        // The size is measured from the content at the time of the call, with kDefaultObjectExtent
        // standing in when there is nothing to measure. The conversion runs the opposite way to
        // SetExtent: chart units, pixels, HIMETRIC.
        size = PixelsToHimetric(ChartToDeviceSize(*chart, MeasureChartContent(*chart).value_or(kDefaultObjectExtent)));
        return S_OK;
    }

    HRESULT Advise(IAdviseSink& sink, DWORD& connection) override {
        connection = m_server.oleAdviseHolder.Advise(sink);
        return S_OK;
    }

    HRESULT Unadvise(DWORD connection) override { return m_server.oleAdviseHolder.Unadvise(connection); }

    HRESULT EnumAdvise(std::vector<STATDATA>& connections) override {
        connections = m_server.oleAdviseHolder.Connections();
        return S_OK;
    }

private:
    /// IDYES, IDNO or IDCANCEL.
    int ShouldSave(const Chart& chart, OLECLOSE option) const {
        // An unmodified chart gives IDNO whatever the option, so Close then asks for no save.
        if (!chart.fModified || option == OLECLOSE_NOSAVE) return IDNO;
        // The question is put just when the user can see the frame. With OLECLOSE_PROMPTSAVE on a
        // hidden, minimised or in-place chart the answer is IDYES without asking, as it is for
        // OLECLOSE_SAVEIFDIRTY.
        const bool asks = option == OLECLOSE_PROMPTSAVE && !m_server.inPlace && IsFrameShowing();
        return asks ? AskUpdateBeforeClose(chart) : IDYES;
    }

    HRESULT AskSiteForMoniker(ComPtr<IMoniker>& moniker) const {
        if (!m_server.clientSite) return E_FAIL;
        // ONLYIFTHERE keeps the container from having to create a moniker merely because it was
        // asked for one.
        return m_server.clientSite->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_OBJFULL, moniker);
    }

    HRESULT Hide(const Chart& chart) {
        if (m_server.inPlace) {
            DeactivateInPlace(m_server);
            return S_OK;
        }
        // With a single live object and no user in control, the whole frame can go. With two live
        // objects, or a user at work, hiding the frame would take other charts with it, so just
        // this chart's window is hidden.
        ShowWindow(LiveOleObjectCount() == 1 && !gModal.userControl ? gFrame.window : GetChartWindow(chart), SW_HIDE);
        ShowPaletteWindows(false);
        m_server.NotifyShown(false);
        return S_OK;
    }

    HRESULT Open(const Chart& chart) {
        // Once an in-place chart has been opened in its own window, later show and primary verbs
        // go to that window too.
        if (m_server.inPlace) m_server.inPlaceAllowed = false;
        DeactivateInPlace(m_server);
        if (m_server.clientSite) m_server.clientSite->ShowObject();
        m_server.NotifyShown(true);
        ShowWindow(GetChartWindow(chart), SW_SHOW);
        MdiActivateChild(GetChartWindow(chart));
        // The frame of a server started hidden appears here for the first time. gSavedCmdShow is
        // moved off SW_HIDE as well, so that later windows do not start hidden.
        if (!IsFrameShowing()) {
            EndPresentation();
            gSavedCmdShow = SW_SHOWNORMAL;
            ShowWindow(gFrame.window, SW_SHOWNORMAL);
        }
        ShowPaletteWindows(true);
        SetFocus(gFrame.window);
        return S_OK;
    }
};

} // namespace

std::unique_ptr<OleInterface> MakeOleObject(OleServerObject& server) {
    return std::make_unique<OleObjectImpl>(server);
}

} // namespace luma
