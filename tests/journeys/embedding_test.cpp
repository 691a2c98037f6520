// A chart as an object in a container, and as data on the clipboard.
#include "chart/dialogs/template_gallery.h"
#include "chart/view/chart_window.h"
#include "files/clipboard/edit_commands.h"
#include "files/commands/chart_file.h"
#include "files/ole/hatch_window.h"
#include "files/ole/ole_server.h"
#include "files/ole/server_object.h"
#include "files/records/object_set_header.h"
#include "layout/template/template.h"
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menu.h"
#include "shell/bars/toolbars.h"
#include "shell/util/mdi_manager.h"
#include "support/app.h"
#include "support/container.h"
#include "support/process.h"

#include <gmock/gmock.h>

using namespace platform;

namespace luma {
namespace {

using test::Cell;
using test::Container;

/// Reads as the storage that it wraps, but takes no writes.
class WriteProtected final : public RefCounted<IStorage> {
public:
    explicit WriteProtected(ComPtr<IStorage> inner) : m_inner(std::move(inner)) {}

    // Streams are handed out wrapped, whether new or old, so a caller gets its stream and fails
    // only when it writes to it or resizes it.
    ComPtr<IStream> CreateStream(const std::string& name) override { return Wrap(m_inner->CreateStream(name)); }
    ComPtr<IStream> OpenStream(const std::string& name) override { return Wrap(m_inner->OpenStream(name)); }
    std::vector<std::string> StreamNames() override { return m_inner->StreamNames(); }
    CLSID GetClass() override { return m_inner->GetClass(); }
    HRESULT SetClass(const CLSID& id) override { return m_inner->SetClass(id); }
    // Copying reads from this storage and writes to the target, so it goes straight to the inner
    // one.
    HRESULT CopyTo(IStorage& target) override { return m_inner->CopyTo(target); }
    HRESULT Commit() override { return E_FAIL; }

private:
    class Stream final : public RefCounted<IStream> {
    public:
        explicit Stream(ComPtr<IStream> inner) : m_inner(std::move(inner)) {}
        std::optional<std::size_t> Read(std::span<BYTE> buffer) override { return m_inner->Read(buffer); }
        HRESULT Write(ByteView) override { return E_FAIL; }
        std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
            return m_inner->Seek(offset, origin);
        }
        HRESULT SetSize(std::size_t) override { return E_FAIL; }

    private:
        ComPtr<IStream> m_inner;
    };

    // A null stream stays null, so a caller can still see that there is none; a wrapper around
    // null would crash on its first read.
    static ComPtr<IStream> Wrap(const ComPtr<IStream>& stream) {
        return stream ? ComPtr<IStream>(new Stream(stream)) : nullptr;
    }

    ComPtr<IStorage> m_inner;
};

// Runs the program as an object server and plays the container's side. Calls into an object go
// through app.Run, which can return while a dialog still holds the call up. That is why the
// outcome lands in the member `result`: it may be filled in only after a later click.
class Embedding : public testing::Test {
protected:
    void SetUp() override {
        factory = CoGetClassObject(GetServerClassId());
        ASSERT_TRUE(factory);
        ASSERT_FALSE(IsWindowVisible(gFrame.window));
    }
    // A program that is still running must see its objects released from inside app.Run. After it
    // has exited nothing can run there, and the containers go with the fixture, before `factory`
    // and `app`, because members are destroyed in reverse order.
    void TearDown() override {
        if (!app.HasExited()) app.Run([this] { containers.clear(); });
    }

    // The containers are held by pointer, so a reference returned here stays good while the vector
    // grows. It ends when a test erases or clears the vector.
    Container& NewContainer() {
        app.Run([this] { EXPECT_EQ(containers.emplace_back(new Container)->CreateObject(*factory), S_OK); });
        return *containers.back();
    }

    // Makes an embedded flowchart, backed by a docfile and named by its host, but not yet shown.
    // Each call creates its docfile at the same `path`, so the tests that load from `path`
    // afterwards make just one flowchart.
    Container& NewFlowchart() {
        Container& container = NewContainer();
        container.storage = StgCreateDocfile(path);
        // InitNew brings up the template gallery and waits for it, so `result` can be checked only
        // after the two clicks below.
        app.Run([&] { result = container.As<IPersistStorage>()->InitNew(container.storage.Get()); });
        app.ClickButton(kGalleryFirstChart + int(TemplateKind::Flow));
        app.ClickButton(IDOK);
        EXPECT_EQ(result, S_OK);
        // The second name is the one that the program shows for the object, as in "&Update Report"
        // and in the question before closing.
        app.Run([&] { container.object->SetHostNames("Writer", "Report"); });
        return container;
    }

    // Only for calls that finish without an answer from the user. `result` is not reset, so a call
    // held up by a dialog would give back the outcome of the call before it; such calls use
    // app.Run and read `result` after the click.
    HRESULT Call(const std::function<HRESULT()>& call) {
        app.Run([&] { result = call(); });
        return result;
    }
    HRESULT Verb(Container& container, int verb) {
        return Call([&] { return container.object->DoVerb(verb, &container); });
    }
    // Leaves container.storage alone. A test whose object is to be saved back later has to set
    // that member itself.
    HRESULT Load(Container& container, ComPtr<IStorage> storage) {
        return Call([&] { return container.As<IPersistStorage>()->Load(storage.Get()); });
    }

    std::string path = test::ScratchPath("report.doc");
    test::App app{{"-Embedding"}};
    ComPtr<IClassFactory> factory;
    std::vector<std::unique_ptr<Container>> containers;
    // Starts as a failure, so a call that never ran is not taken for a success.
    HRESULT result = E_UNEXPECTED;
};

TEST_F(Embedding, AChartIsSavedAndReloadedWhileAnotherIsActive) {
    Container& first = NewFlowchart();
    ASSERT_EQ(Verb(first, OLEIVERB_OPEN), S_OK);
    const ObjectId start = app.DropShape("Process", Cell{1, 1});
    app.Connect(start, app.DropShape("Decision", Cell{3, 3}));
    app.Label(start, "Été");
    EXPECT_EQ(GetMenuString(GetMenu(gFrame.window), Cmd::Save), "&Update Report");
    EXPECT_THAT(first.events, testing::Contains("changed"));
    const std::string objects = app.Describe();
    // Kept from the running object, to be compared with the picture that the reloaded chart gives.
    const Bytes picture = first.Data(CF_METAFILEPICT);
    ASSERT_FALSE(picture.empty());

    // Makes another chart the active one, so Close has to save the object's own chart and not
    // whichever is in front.
    app.NewChart(TemplateKind::Org);
    EXPECT_EQ(Call([&] { return first.object->Close(OLECLOSE_SAVEIFDIRTY); }), S_OK);
    EXPECT_EQ(first.events.back(), "closed");
    // A closed object has no picture to give any more.
    EXPECT_TRUE(first.Data(CF_METAFILEPICT).empty());
    // An outside tool lists the streams, so the file is not judged by the program's own reader
    // alone. If the tool gives no output, the empty text fails the check.
    EXPECT_THAT(test::OutputOf("gsf list " + path).value_or(""), testing::HasSubstr("CONTENTS"));

    Container& second = NewContainer();
    ASSERT_EQ(Load(second, StgOpenStorage(path)), S_OK);
    EXPECT_EQ(app.Describe(), objects);
    EXPECT_EQ(second.Data(CF_METAFILEPICT), picture);
}

TEST_F(Embedding, AnEmptyChartComesBackAndADamagedOneOpensNothing) {
    Container& first = NewFlowchart();
    ASSERT_EQ(Call([&] { return first.As<IPersistStorage>()->Save(first.storage.Get(), true); }), S_OK);
    const Bytes good = *ReadWholeStream(*first.storage->OpenStream("CONTENTS"));
    const HWND view = app.View();

    Container& second = NewContainer();
    // Three cuts: nothing at all, the first 30 bytes and the first half. The casts give the list a
    // single element type, which a braced list in a range-for needs.
    for (const std::size_t size : {std::size_t(0), std::size_t(30), good.size() / 2}) {
        const ComPtr<IStorage> cut = CreateMemoryStorage();
        cut->CreateStream("CONTENTS")->Write(ByteView(good).first(size));
        EXPECT_EQ(Load(second, cut), STG_E_READFAULT);
        // A failed load must leave no half-made window behind and must not take the activation
        // from the chart that was there.
        EXPECT_EQ(MdiChildren(), std::vector{view});
        EXPECT_EQ(app.View(), view);
    }
    // These are the bytes of one stream and not of a whole compound file, so no storage can be
    // made from them.
    EXPECT_FALSE(StorageFromBytes(good));
    // The same object that refused three damaged storages still takes a good one.
    EXPECT_EQ(Load(second, first.storage), S_OK);
}

TEST_F(Embedding, InPlaceEditingLendsItsToolsAndTakesThemBack) {
    Container& container = NewFlowchart();
    const HWND view = app.View();
    ASSERT_EQ(Verb(container, OLEIVERB_PRIMARY), S_OK);
    // In place, the view sits in the hatch window, which sits in the container's page. The view
    // itself stays the same window throughout, so `view` can be followed through all its parents.
    const HWND hatch = GetParent(view);
    EXPECT_EQ(GetParent(hatch), container.Page());
    EXPECT_EQ(app.Capture(hatch).At({1, 1}), kBlack);
    EXPECT_EQ(GetParent(gTextBar.Window()), container.FrameWindow());
    std::vector<std::string> menus;
    const HMENU bar = GetMenu(container.FrameWindow());
    // Popup menus have no command number, so they are read by position. OLE interleaves the menu
    // groups of the container with those of the object, so the order is checked along with the
    // names.
    for (int at = 0; at < GetMenuItemCount(bar); ++at) menus.push_back(GetMenuString(bar, at, MF_BYPOSITION));
    EXPECT_THAT(menus, testing::ElementsAre("File", "Edit", "View", "Format", "Arrange", "Window", "Help"));

    const ObjectId shape = app.DropShape("Process", Cell{2, 1});
    app.Label(shape, "In place");
    // The same menu path is taken here from the container's frame and at the end from the
    // program's own, which shows that commands find their way in both states.
    app.ChooseMenu({"Format", "Effects"}, container.FrameWindow());
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(app.Text(shape), "In place");

    const RECT before = container.position;
    const SIZE size = GetWindowRect(view).Size();
    // Two pixels inside the lower right corner is still on the hatch border, where a drag resizes
    // the object.
    const POINT corner = GetClientRect(hatch).BottomRight() - POINT{2, 2};
    app.Drag(hatch, corner, corner + POINT{100, 50});
    // Dragging the lower right corner by 100 and 50 moves only the right and bottom edges; left
    // and top stay. The view inside grows by the same amounts.
    EXPECT_EQ(container.position, (RECT{before.left, before.top, before.right + 100, before.bottom + 50}));
    EXPECT_EQ(GetWindowRect(view).Size(), (SIZE{size.cx + 100, size.cy + 50}));
    EXPECT_TRUE(app.MatchesFullRepaint(container.Page()));

    // Undoes each loan checked above: the view returns to the MDI client and is zoomed, the text
    // bar returns to the frame, and the container's frame has no menu.
    Call([&] { return container.As<IOleInPlaceObject>()->InPlaceDeactivate(); });
    EXPECT_EQ(GetParent(view), gFrame.mdiClient);
    EXPECT_TRUE(IsZoomed(view));
    EXPECT_EQ(GetParent(gTextBar.Window()), gFrame.window);
    EXPECT_FALSE(GetMenu(container.FrameWindow()));
    // Nothing of the program is left over the container's window.
    EXPECT_FALSE(IsWindowVisible(app.ViewState().hwndChartPalette));
    Verb(container, OLEIVERB_OPEN);
    app.ChooseMenu({"Format", "Effects"}, gFrame.window);
    app.ClickButton(IDCANCEL);
    EXPECT_TRUE(app.LooksClean());
}

TEST_F(Embedding, NativeDataBringsItsObjectsAndItsGrid) {
    Container& source = NewFlowchart();
    Verb(source, OLEIVERB_OPEN);
    // Shifts one grid line away from the template's own position. Without that, a fresh flowchart
    // could have the same grid anyway, and the comparison at the end would prove nothing.
    app.Chart().descTemplate->lpxBounds[1] += 8;
    const std::vector<int> grid = app.Chart().descTemplate->lpxBounds;
    const ObjectId start = app.DropShape("Process", Cell{2, 1});
    app.Connect(start, app.DropShape("Decision", Cell{2, 3}));
    const STGMEDIUM native{.tymed = TYMED_HGLOBAL, .bytes = source.Data(gNativeFormat)};

    Container& initialised = NewFlowchart();
    // app.Chart() is the active chart, so each reference is taken right after its flowchart is
    // made and before the next one takes over.
    const Chart& first = app.Chart();
    Container& set = NewFlowchart();
    const Chart& second = app.Chart();
    // The same data without its last 300 bytes, which has to be refused as a whole.
    const STGMEDIUM cut{.tymed = TYMED_HGLOBAL, .bytes = {native.bytes.begin(), native.bytes.end() - 300}};
    EXPECT_EQ(Call([&] { return set.As<IDataObject>()->SetData({gNativeFormat}, cut); }), DV_E_FORMATETC);
    EXPECT_EQ(Call([&] { return initialised.object->InitFromData(*source.As<IDataObject>()); }), S_OK);
    // The second chart is the active one while the first takes its data. Zero objects here means
    // that the refused data left nothing behind and that the good data did not land in the active
    // chart by mistake.
    EXPECT_EQ(second.nObjects, 0);
    EXPECT_EQ(Call([&] { return set.As<IDataObject>()->SetData({gNativeFormat}, native); }), S_OK);
    for (const Chart* chart : {&first, &second}) {
        // Two shapes and the line that connects them.
        EXPECT_EQ(chart->nObjects, 3);
        EXPECT_EQ(chart->descTemplate->lpxBounds, grid);
    }
}

TEST_F(Embedding, APasteKeepsTheGridOfTheChartThatTakesIt) {
    Container& source = NewFlowchart();
    Verb(source, OLEIVERB_OPEN);
    const Chart& copied = app.Chart();
    // Makes the two grids differ, so a paste that brought the copied grid along would be noticed.
    app.Chart().descTemplate->lpxBounds[1] += 8;
    app.Select({app.DropShape("Process", Cell{2, 1})});
    app.Command(Cmd::Copy);

    Container& target = NewFlowchart();
    Verb(target, OLEIVERB_OPEN);
    const Chart& chart = app.Chart();
    // Guards against comparing the source chart with itself.
    ASSERT_NE(&chart, &copied);
    const std::vector<int> grid = chart.descTemplate->lpxBounds;
    app.Select({});
    app.Command(Cmd::Paste);
    EXPECT_EQ(chart.nObjects, 1);
    // Unlike SetData and InitFromData, which replace the grid, a paste adds the object and leaves
    // the grid as it was.
    EXPECT_EQ(chart.descTemplate->lpxBounds, grid);
}

TEST_F(Embedding, TheOldStreamLoadsAndIsSavedUnderTheNewName) {
    Container& source = NewFlowchart();
    Verb(source, OLEIVERB_OPEN);
    const ObjectId shape = app.DropShape("Process", Cell{2, 1});
    app.Label(shape, "Old");
    const RECT bounds = app.Bounds(shape);
    Bytes set = source.Data(gNativeFormat);
    // Turns the data into its older form by cutting out what the longer header has beyond the old
    // size; the objects after it move up unchanged.
    set.erase(set.begin() + ObjectSetHeader::kOldSize, set.begin() + ObjectSetHeader::kSize);
    Bytes old;
    // The old stream starts with a four-byte length that does not count itself: 1000 bytes of data
    // make a stream of 1004 bytes that begins with 1000.
    ByteWriter(old).U32(DWORD(set.size())).Append(set);
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    storage->CreateStream("\1Ole10Native")->Write(old);

    Container& loaded = NewContainer();
    ASSERT_EQ(Load(loaded, storage), S_OK);
    // The shape keeps its id through saving and loading, so the id from the source chart finds it
    // in the loaded one.
    EXPECT_EQ(app.Text(shape), "Old");
    EXPECT_EQ(app.Bounds(shape), bounds);
    EXPECT_EQ(Call([&] { return loaded.As<IPersistStorage>()->Save(storage.Get(), true); }), S_OK);
    // Saving to the storage that the chart came from adds the new stream and leaves the old one as
    // it was, byte for byte.
    EXPECT_TRUE(storage->OpenStream("CONTENTS"));
    EXPECT_EQ(ReadWholeStream(*storage->OpenStream("\1Ole10Native")), old);
}

TEST_F(Embedding, HideAndOpenTakeTurnsAndClosingKeepsWhatIsBeingTyped) {
    Container& container = NewFlowchart();
    Verb(container, OLEIVERB_OPEN);
    const ObjectId shape = app.DropShape("Process", Cell{2, 1});
    EXPECT_EQ(Verb(container, OLEIVERB_HIDE), S_OK);
    EXPECT_FALSE(IsWindowVisible(gFrame.window));
    // The palette is a window that has to be hidden and shown along with the frame.
    EXPECT_FALSE(IsWindowVisible(app.ViewState().hwndChartPalette));
    Verb(container, OLEIVERB_OPEN);
    EXPECT_TRUE(IsWindowVisible(app.ViewState().hwndChartPalette));
    // For an embedded chart, saving means updating the container, and this puts the chart into the
    // docfile that is opened next.
    app.Command(Cmd::Save);

    Container& reopened = NewContainer();
    // The container is given the storage as well, because the later Close has to save into it.
    ASSERT_EQ(Load(reopened, reopened.storage = StgOpenStorage(path)), S_OK);
    Verb(reopened, OLEIVERB_OPEN);
    app.Select({shape});
    // The text is still being edited when Close comes, so Close has to take it into the chart
    // before it saves.
    app.Type("Typed");
    EXPECT_EQ(Call([&] { return reopened.object->Close(OLECLOSE_SAVEIFDIRTY); }), S_OK);
    ASSERT_EQ(Load(NewContainer(), StgOpenStorage(path)), S_OK);
    EXPECT_EQ(app.Text(shape), "Typed");
}

TEST_F(Embedding, ALinkedFileOpensInTheProgramsOwnWindow) {
    const std::string file = test::ScratchPath("linked.lu");
    NewFlowchart();
    app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), file, SaveAs::Copy).Ok()); });
    Container& link = NewContainer();
    // A failed load leaves the object usable: the next line loads the real file into it.
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->Load(file + ".missing"); }), STG_E_READFAULT);
    ASSERT_EQ(Call([&] { return link.As<IPersistFile>()->Load(file); }), S_OK);
    // Loading registers the object as running under the file's moniker. COM compares identity by
    // IUnknown, so that is the interface compared.
    EXPECT_EQ(RunningObject::Find(*CreateFileMoniker(file)).Get(), link.As<IUnknown>().Get());

    // With another chart active, the name must come from the object's own chart. It comes back
    // without its folder.
    app.NewChart(TemplateKind::Org);
    std::string name;
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->GetCurFile(name); }), S_OK);
    EXPECT_EQ(name, "linked.lu");
    STGMEDIUM medium;
    // A chart that has a file can be linked to, so it offers this format;
    // AnUnnamedObjectOffersNoLinkAndCutsLongHostNames shows the opposite case.
    const FORMATETC linkDescriptor{RegisterClipboardFormat("Link Source Descriptor")};
    EXPECT_EQ(Call([&] { return link.As<IDataObject>()->GetData(linkDescriptor, medium); }), S_OK);

    Verb(link, OLEIVERB_SHOW);
    EXPECT_TRUE(IsWindowVisible(gFrame.window));
    EXPECT_FALSE(IsActiveChartInPlace());
}

TEST_F(Embedding, ALinkedFileIsSavedWhereTheContainerSays) {
    const std::string file = test::ScratchPath("linked.lu"), copy = test::ScratchPath("copy.lu");
    const std::string moved = test::ScratchPath("moved.lu");
    NewFlowchart();
    app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), file, SaveAs::Copy).Ok()); });
    Container& link = NewContainer();
    ASSERT_EQ(Call([&] { return link.As<IPersistFile>()->Load(file); }), S_OK);
    const Bytes original = ReadFileContents(file).value();
    Verb(link, OLEIVERB_SHOW);
    ASSERT_EQ(app.Chart().szPath, file);
    app.DropShape("Process", Cell{1, 1});

    // `false` asks for a copy only: the file is written, but the chart keeps its path and still
    // counts as modified.
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->Save(copy, false); }), S_OK);
    EXPECT_EQ(ReadFileContents(file), original);
    EXPECT_GT(ReadFileContents(copy).value_or(Bytes()).size(), original.size()) << "the copy holds the new shape";
    EXPECT_EQ(app.Chart().szPath, file);
    EXPECT_TRUE(app.Chart().fModified);
    // SaveCompleted accepts the path that was just written and rejects one to which nothing has
    // been saved yet.
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->SaveCompleted(copy); }), S_OK);
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->SaveCompleted(moved); }), E_INVALIDARG);

    // `true` moves the chart to the new file: its path changes, it no longer counts as modified,
    // and it is found as running under the new moniker.
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->Save(moved, true); }), S_OK);
    EXPECT_EQ(app.Chart().szPath, moved);
    EXPECT_FALSE(app.Chart().fModified);
    EXPECT_EQ(RunningObject::Find(*CreateFileMoniker(moved)).Get(), link.As<IUnknown>().Get());
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->SaveCompleted(moved); }), S_OK);

    const std::string nowhere = test::ScratchPath("no folder/linked.lu");
    // A save that fails must not move the chart, even though it was asked to remember the new
    // path.
    EXPECT_EQ(Call([&] { return link.As<IPersistFile>()->Save(nowhere, true); }), STG_E_WRITEFAULT);
    EXPECT_EQ(app.Chart().szPath, moved);
    EXPECT_FALSE(FileExists(nowhere));
}

TEST_F(Embedding, ACloseWaitsForTheDialogThatIsUp) {
    Container& container = NewFlowchart();
    Verb(container, OLEIVERB_OPEN);
    app.Command(Cmd::Font);
    // Close answers at once, but the chart cannot go while a modal dialog is working on it. The
    // window count stays at 1 until the dialog is dismissed, and then drops to 0.
    EXPECT_EQ(Call([&] { return container.object->Close(OLECLOSE_NOSAVE); }), S_OK);
    EXPECT_EQ(CountMdiChildren(), 1);
    app.ClickButton(IDCANCEL);
    EXPECT_EQ(CountMdiChildren(), 0);
    // The frame was shown by the open verb, so the program outlives its last chart. In
    // TheProgramEndsWithItsLastObject it was never shown, and the program ends.
    EXPECT_FALSE(app.HasExited());
}

TEST_F(Embedding, TheProgramEndsWithItsLastObject) {
    Container& container = NewFlowchart();
    Call([&] { return container.object->Close(OLECLOSE_NOSAVE); });
    EXPECT_TRUE(app.HasExited());
    // Called directly and not through app.Run, since the program has ended. The container still
    // holds its reference and gets a plain error from it.
    EXPECT_EQ(container.object->DoVerb(OLEIVERB_PRIMARY, &container), CO_E_OBJNOTCONNECTED);
}

TEST_F(Embedding, AStorageThatTakesNoWritesIsAWriteFault) {
    Container& source = NewFlowchart();
    Verb(source, OLEIVERB_OPEN);
    app.DropShape("Process", Cell{1, 1});
    const ComPtr<IStorage> saved = CreateMemoryStorage();
    // Written before the storage is wrapped, so there is something to load through the wrapper.
    ASSERT_EQ(Call([&] { return source.As<IPersistStorage>()->Save(saved.Get(), false); }), S_OK);

    Container& loaded = NewContainer();
    const ComPtr<IStorage> locked(new WriteProtected(saved));
    ASSERT_EQ(Load(loaded, locked), S_OK);
    // Saving back to the chart's own storage and saving to a storage as a copy must both report
    // the failure.
    for (const bool sameAsLoad : {true, false})
        EXPECT_EQ(Call([&] { return loaded.As<IPersistStorage>()->Save(locked.Get(), sameAsLoad); }), STG_E_WRITEFAULT);
    // With GetDataHere the caller supplies the storage, so the object has to write into the locked
    // one.
    STGMEDIUM medium{.tymed = TYMED_ISTORAGE, .storage = locked};
    const FORMATETC embedSource{RegisterClipboardFormat("Embed Source"), TYMED_ISTORAGE};
    EXPECT_EQ(Call([&] { return loaded.As<IDataObject>()->GetDataHere(embedSource, medium); }), STG_E_WRITEFAULT);
}

TEST_F(Embedding, EachObjectCountsOnceHoweverOftenItIsClosed) {
    Container& first = NewFlowchart();
    NewFlowchart();
    EXPECT_EQ(LiveOleObjectCount(), 2);
    EXPECT_EQ(Call([&] { return first.object->Close(OLECLOSE_NOSAVE); }), S_OK);
    // The container closes it once more and lets it go.
    app.Run([this] { containers.erase(containers.begin()); });
    // The first object was closed twice, but must be taken off the count once: 2 becomes 1.
    // Counting it twice would give 0 and could end the program under the second object.
    EXPECT_EQ(LiveOleObjectCount(), 1);
    EXPECT_FALSE(app.HasExited());
    EXPECT_EQ(CountMdiChildren(), 1);
}

TEST_F(Embedding, AnUnnamedObjectOffersNoLinkAndCutsLongHostNames) {
    Container& container = NewFlowchart();
    STGMEDIUM medium;
    const FORMATETC linkDescriptor{RegisterClipboardFormat("Link Source Descriptor")};
    EXPECT_EQ(Call([&] { return container.As<IDataObject>()->GetData(linkDescriptor, medium); }), DV_E_FORMATETC);
    app.Run([&] { container.object->SetHostNames("Writer", std::string(200, 'x')); });
    // Of the 200 characters, the first 127 are kept.
    EXPECT_EQ(GetContainerObjectName(app.Chart()), std::string(127, 'x'));
}

TEST_F(Embedding, AChangedChartAsksBeforeClosingOnlyWhileItShows) {
    Container& container = NewFlowchart();
    Verb(container, OLEIVERB_OPEN);
    app.DropShape("Process", Cell{1, 1});
    // The question holds Close up, so this goes through app.Run, and `result` is read only after
    // the click.
    app.Run([&] { result = container.object->Close(OLECLOSE_PROMPTSAVE); });
    EXPECT_EQ(app.MessageText(), "This object has been changed.\nUpdate Report before proceeding?");
    app.ClickButton(IDCANCEL);
    // Cancelling reaches the container as an error of its own; the chart stays open and nothing is
    // saved.
    EXPECT_EQ(result, OLE_E_PROMPTSAVECANCELLED);
    EXPECT_EQ(CountMdiChildren(), 1);
    EXPECT_THAT(container.events, testing::Not(testing::Contains("saved")));

    Verb(container, OLEIVERB_HIDE);
    ASSERT_FALSE(IsWindowVisible(gFrame.window));
    // While the window is hidden there is nobody to ask, so the chart is saved without a question.
    // No dialog holds the call up, and Call can be used.
    EXPECT_EQ(Call([&] { return container.object->Close(OLECLOSE_PROMPTSAVE); }), S_OK);
    EXPECT_THAT(container.events, testing::Contains("saved"));
    EXPECT_TRUE(app.HasExited());
}

TEST_F(Embedding, ALockKeepsTheProgramUntilItIsUndone) {
    ComPtr<IUnknown> object;
    // A non-null outer object asks for aggregation, which is refused before any object is counted.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), IID::Unknown, object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(LiveOleObjectCount(), 0);
    // Locked before the flowchart exists, so closing the last object does not end the program;
    // undoing the lock does.
    app.Run([this] { factory->LockServer(true); });
    Container& container = NewFlowchart();
    Call([&] { return container.object->Close(OLECLOSE_NOSAVE); });
    app.Run([this] { containers.clear(); });
    EXPECT_FALSE(app.HasExited());
    app.Run([this] { factory->LockServer(false); });
    EXPECT_TRUE(app.HasExited());
}

TEST(HatchBorder, PicksAZoomAndTheEdgesToDrag) {
    // 200 by 150 over 100 by 100 is 200 percent across and 150 down, and 200 is taken. With 203
    // across, the 150 from the height is taken instead. 900 percent is held at 400.
    EXPECT_EQ(ZoomFromSize({200, 150}, {100, 100}), 200);
    EXPECT_EQ(ZoomFromSize({203, 150}, {100, 100}), 150);
    EXPECT_EQ(ZoomFromSize({900, 900}, {100, 100}), 400);
    const RECT window{0, 0, 100, 60};
    // With a border of 4, x = 1 is on the left edge and y = 58 on the bottom one of 60, which
    // gives {-1, 1}. The point {98, 10} is on the right border too, but away from the corner and
    // the middle, and gets no handle.
    EXPECT_EQ(HitTestHatch({1, 58}, window, 4), (HatchHandle{-1, 1}));
    EXPECT_EQ(HitTestHatch({50, 1}, window, 4), (HatchHandle{0, -1}));
    EXPECT_EQ(HitTestHatch({98, 10}, window, 4), HatchHandle{});
}

TEST(ChartClipboard, OffersLinksOnlyForACopyFromASavedChartAndOutlivesTheProgram) {
    const UINT link = RegisterClipboardFormat("Link Source"), embed = RegisterClipboardFormat("Embed Source");
    test::App app({"/E"});
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", Cell{1, 1});
    app.Command(Cmd::Copy);
    // The chart has no file yet, so there is nothing that a link could point to.
    EXPECT_FALSE(IsClipboardFormatAvailable(link));
    STGMEDIUM medium;
    ASSERT_EQ(OleGetClipboard()->GetData({embed, TYMED_ISTORAGE}, medium), S_OK);
    EXPECT_EQ(medium.storage->GetClass(), GetServerClassId());
    // The stream of that name belongs in the storage on the clipboard and must not turn up as a
    // file in the current folder.
    EXPECT_FALSE(FileExists("CONTENTS"));
    EXPECT_EQ(RegQueryValue("QORLuma\\shell\\print\\command"), ProgramPath() + " /p %1");

    app.Run([&] { EXPECT_TRUE(SaveChart(app.View(), test::ScratchPath("linked.lu")).Ok()); });
    app.Command(Cmd::Save);
    app.Command(Cmd::Copy);
    EXPECT_TRUE(IsClipboardFormatAvailable(link));
    app.Command(Cmd::Cut);
    // A cut takes the object out of the chart, so no link is offered although the chart has a
    // file.
    EXPECT_FALSE(IsClipboardFormatAvailable(link));
    app.Command(Cmd::Exit);
    // The cut changed the chart, so leaving asks about saving first.
    app.ClickButton(IDNO);
    ASSERT_TRUE(app.HasExited());
    // The chart's data stays on the clipboard after the program ends, while the embedding format
    // goes with it.
    EXPECT_TRUE(ClipboardHoldsChart());
    EXPECT_FALSE(IsClipboardFormatAvailable(embed));
}

TEST(ChartClipboard, AChartThatAnotherProgramTookIsLeftToItAtExit) {
    const UINT embed = RegisterClipboardFormat("Embed Source");
    test::App app;
    app.NewChart(TemplateKind::Flow);
    app.DropShape("Process", Cell{1, 1});
    app.Command(Cmd::Copy);
    app.GiveClipboardAway();
    app.Command(Cmd::Exit);
    app.ClickButton(IDNO);
    ASSERT_TRUE(app.HasExited());
    // At exit the program may only tidy up a clipboard that it still owns. The embedding format,
    // which the test above sees disappear, has to stay here.
    EXPECT_TRUE(IsClipboardFormatAvailable(embed));
}

TEST(EmbeddingSwitch, IsAWholeArgumentAndNotPartOfAFileName) {
    // The file is never created; only its name matters. A search for the switch anywhere in the
    // command line would find it in this name.
    const std::string file = test::ScratchPath("EMBEDDING.lu");
    test::App app({file});
    EXPECT_FALSE(WasStartedForEmbedding());
    EXPECT_TRUE(IsWindowVisible(gFrame.window));
    EXPECT_THAT(app.MessageText(), testing::HasSubstr("EMBEDDING.lu"));
}

} // namespace
} // namespace luma
