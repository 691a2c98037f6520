// The program's readers: chart files, palettes, clipboard data, shape metafiles, pictures and embedded storage.
#include "chart/edit/undo.h"
#include "chart/model/active_chart.h"
#include "chart/model/chart_shape_defs.h"
#include "chart/model/object_list.h"
#include "chart/select/selection.h"
#include "chart/view/chart_view.h"
#include "files/clipboard/object_set.h"
#include "files/clipboard/pictures.h"
#include "files/colors/program_palette.h"
#include "files/commands/chart_file.h"
#include "files/commands/workspace.h"
#include "files/records/chart_io.h"
#include "files/records/palette_format.h"
#include "files/records/workspace_io.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/ole/storage.h"
#include "platform/system/files.h"
#include "platform/windows/clipboard.h"
#include "render/metafile/dib.h"
#include "render/metafile/shape_metafile.h"
#include "render/paint/chart_painter.h"
#include "shell/util/printer.h"
#include "support/app.h"
#include "support/huge_bitmaps.h"
#include "support/sibling_palette.h"
#include "target.h"
#include "text/edit/rich_text.h"
#include "text/shape/text_edit.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

using namespace platform;

namespace fuzz {

test::App& Program() {
    static test::App* app = [] {
        auto* started = new test::App({"/E"});
        started->NewChart(luma::TemplateKind::Flow);
        return started;
    }();
    return *app;
}

namespace {

using namespace luma;

void DismissDialogs() {
    for (int tries = 0; Program().Dialog() && tries < 20; ++tries) Program().Press("Esc");
}

/// Paints the whole page into a bitmap and writes the chart as a file, which must then read back.
void PaintAndSave(Chart& chart) {
    const ChartSettings& settings = chart.settings;
    const MemoryDC picture(HDC{}, 320, 240);
    static_cast<void>(DrawChartPage(chart, settings, picture, {0, 0, 320, 240}, RenderFlag::Ordinary));
    const auto bytes = EncodeChartFile(chart, FileKind::Chart, ScratchFile("saved.lu"), gCurrentPrinter.name);
    if (!bytes) return;
    const ScopedStream stream(StreamOpenMemory(ByteView(*bytes)));
    if (!ReadChart(stream, FileKind::Chart, gCurrentPrinter.name).chart) std::abort();
}

void CloseAllBut(HWND keep) {
    for (int tries = 0; alpchartActive && GetChartWindow(*alpchartActive) != keep && tries < 40; ++tries) {
        Program().Command(Cmd::Close);
        DismissDialogs();
    }
}

/// Opens the bytes as a file of that kind through the program's own command, as a user would.
bool OpenAsFile(ByteView bytes, const char* name, FileKind kind) {
    test::App& app = Program();
    const HWND pasteTarget = app.View();
    const std::string path = ScratchFile(name);
    if (ReplaceFileContents(path, bytes) != FileError::None) return false;
    app.Run([&] {
        const FileResult ignored = kind == FileKind::Workspace
                                       ? LoadWorkspace(app.MainWindow(), path, false)
                                       : LoadChart(app.MainWindow(), path, {.asTemplate = kind == FileKind::Template});
        static_cast<void>(ignored);
    });
    DismissDialogs();
    const bool opened = alpchartActive && GetChartWindow(*alpchartActive) != pasteTarget;
    if (opened) {
        app.Settle();
        PaintAndSave(*alpchartActive);
    }
    CloseAllBut(pasteTarget);
    return opened;
}

std::vector<Bytes> Samples(std::string_view extension) {
    return FilesIn(ShareFolder() + "/samples", extension);
}

/// A chart of the program's own, beside the first sample, with a picture of each DIB that claims a huge size.
Bytes ChartWithHugePictures() {
    const ScopedStream stream(StreamOpenMemory(ByteView(Samples(".lu").front())));
    StoredChart stored = ReadChart(stream, FileKind::Chart, gCurrentPrinter.name);
    if (!stored.chart) return {};
    for (const Bytes& dib : test::HugeDibs()) {
        if (!IsValidDib(dib)) continue;
        ChartObject& picture = AllocChartObject(*stored.chart);
        picture.bKind = ObjectKind::Picture;
        picture.picture.dib = dib;
        picture.rcBounds = {320, 320, 960, 800};
        AddChartObject(*stored.chart, picture);
    }
    return EncodeChartFile(*stored.chart, FileKind::Chart, ScratchFile("seed.lu"), gCurrentPrinter.name)
        .value_or(Bytes{});
}

std::vector<Bytes> ChartFileSeeds() {
    Program();
    std::vector<Bytes> seeds = Samples(".lu");
    seeds.push_back(ChartWithHugePictures());
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(chart_file, ChartFileSeeds) {
    return OpenAsFile(bytes, "damaged.lu", FileKind::Chart);
}

/// The samples, stored as templates.
std::vector<Bytes> TemplateFileSeeds() {
    Program();
    std::vector<Bytes> seeds;
    for (const Bytes& sample : Samples(".lu")) {
        const ScopedStream stream(StreamOpenMemory(ByteView(sample)));
        if (const StoredChart stored = ReadChart(stream, FileKind::Chart, gCurrentPrinter.name); stored.chart)
            if (auto bytes =
                    EncodeChartFile(*stored.chart, FileKind::Template, ScratchFile("seed.lut"), gCurrentPrinter.name))
                seeds.push_back(std::move(*bytes));
    }
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(template_file, TemplateFileSeeds) {
    return OpenAsFile(bytes, "damaged.lut", FileKind::Template);
}

/// The sample workspaces, beside copies of the charts that they name, and one that names a chart with the huge
/// pictures.
std::vector<Bytes> WorkspaceFileSeeds() {
    Program();
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(ShareFolder() + "/samples", failed))
        if (entry.path().extension() == ".lu")
            std::filesystem::copy_file(entry.path(), ScratchFile(entry.path().filename().string()),
                                       std::filesystem::copy_options::skip_existing, failed);
    std::vector<Bytes> seeds = Samples(".luw");
    // Named as the samples name theirs, by the file's name alone, which is read against the workspace's folder: each
    // fuzzing process has a folder of its own.
    const WorkspaceChart huge{"Huge Pictures.lu"};
    if (ReplaceFileContents(ScratchFile(huge.path), ChartWithHugePictures()) != FileError::None) return seeds;
    if (const ScopedStream stream(StreamOpenMemory());
        WriteWorkspace(stream, {.path = ScratchFile("seed.luw")}, std::span(&huge, 1)))
        seeds.push_back(StreamTakeBytes(stream));
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(workspace_file, WorkspaceFileSeeds) {
    return OpenAsFile(bytes, "damaged.luw", FileKind::Workspace);
}

/// Both the palettes of this program and, made of some of their shapes, those of QOR Stepwright; and in both formats,
/// the first palette with its shapes' pictures each drawing one of the DIBs that claim a huge size.
std::vector<Bytes> ShapePaletteSeeds() {
    constexpr std::size_t kSiblingSeeds = 3, kShapesEach = 6;
    std::vector<Bytes> seeds = FilesIn(ShareFolder() + "/generated", ".lup");
    for (std::size_t own = 0, count = seeds.size(); own < std::min(count, kSiblingSeeds); ++own) {
        const ScopedStream stream(StreamOpenMemory(ByteView(seeds[own])));
        const auto palette = ReadPalette(stream, "Seed");
        if (!palette) continue;
        const std::span shapes(palette->table.entries);
        if (Bytes sibling =
                test::SiblingPaletteFile(palette->title, shapes.first(std::min(shapes.size(), kShapesEach)));
            !sibling.empty())
            seeds.push_back(std::move(sibling));
    }
    if (seeds.empty()) return seeds;
    const ScopedStream first(StreamOpenMemory(ByteView(seeds.front())));
    auto palette = ReadPalette(first, "Seed");
    if (!palette || palette->table.entries.empty()) return seeds;
    const std::vector<Bytes> dibs = test::HugeDibs();
    std::vector<ShapeDef>& shapes = palette->table.entries;
    shapes.resize(std::min(shapes.size(), dibs.size()));
    for (std::size_t shape = 0; shape < shapes.size(); ++shape)
        shapes[shape].metafile = test::MetafileWithDib(dibs[shape]);
    palette->pictures.reset();
    if (const ScopedStream own(StreamOpenMemory()); WritePalette(own, *palette)) seeds.push_back(StreamTakeBytes(own));
    if (Bytes sibling = test::SiblingPaletteFile(palette->title, shapes); !sibling.empty())
        seeds.push_back(std::move(sibling));
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(shape_palette, ShapePaletteSeeds) {
    const ScopedStream stream(StreamOpenMemory(bytes));
    const auto palette = ReadPalette(stream, "Damaged");
    if (!palette) return false;
    const MemoryDC picture(HDC{}, 64, 64);
    for (const ShapeDef& def : palette->table.entries)
        static_cast<void>(DrawShapeMetafile(picture, def.metafile, {}, {2, 2, 62, 62}));
    const ScopedStream copy(StreamOpenMemory());
    if (WritePalette(copy, *palette)) {
        static_cast<void>(StreamSeek(copy, 0));
        if (!ReadPalette(copy, "Copy")) std::abort();
    }
    return true;
}

/// LUMA.PAL beside the program, read as the program reads it at start.
std::vector<Bytes> ColorPaletteSeeds() {
    // A palette image: version, count, then red, green, blue and flags of each entry.
    Bytes palette{0x00, 0x03, 144, 0};
    for (int entry = 0; entry < 144; ++entry)
        palette.insert(palette.end(), {BYTE(entry * 7), BYTE(255 - entry), BYTE(entry * 3), 0});
    return std::vector<Bytes>{palette};
}

LUMADRAFT_FUZZ_TARGET(color_palette, ColorPaletteSeeds) {
    Program();
    const std::string path = UserDataFolder() + "/LUMA.PAL";
    std::filesystem::create_directories(UserDataFolder());
    if (ReplaceFileContents(path, bytes) != FileError::None) return false;
    const bool read = !LoadProgramPalette().empty();
    std::filesystem::remove(path);
    return read;
}

/// Opens a sample chart, which becomes the active one. False when it would not open.
bool OpenSample(const Bytes& sample) {
    test::App& app = Program();
    const HWND pasteTarget = app.View();
    const std::string path = ScratchFile("sample.lu");
    if (ReplaceFileContents(path, sample) != FileError::None) return false;
    app.Run([&] { static_cast<void>(LoadChart(app.MainWindow(), path)); });
    DismissDialogs();
    return alpchartActive && GetChartWindow(*alpchartActive) != pasteTarget;
}

void CloseSample() {
    Program().Command(Cmd::Close);
    DismissDialogs();
}

/// What `take` makes of all of a chart selected, pictures too, for the first `count` charts that give something.
std::vector<Bytes> FromSelectedCharts(const std::vector<Bytes>& charts, std::size_t count,
                                      const std::function<std::optional<Bytes>(Chart& chart)>& take) {
    test::App& app = Program();
    std::vector<Bytes> seeds;
    for (const Bytes& sample : charts) {
        if (!OpenSample(sample)) continue;
        app.Command(Cmd::SelectAll);
        // Which leaves pictures out.
        app.Run([&] {
            for (ChartObject* object : ChartObjects(app.Chart()))
                if (object->IsPicture()) AddToSelection(app.Chart(), *object, false);
        });
        if (auto seed = take(app.Chart())) seeds.push_back(std::move(*seed));
        CloseSample();
        if (seeds.size() == count) break;
    }
    return seeds;
}

/// What Copy puts on the clipboard, pasted into the open chart and taken back: of some samples, and of the huge
/// pictures.
std::vector<Bytes> NativeClipboardSeeds() {
    Program();
    std::vector<Bytes> charts = Samples(".lu");
    charts.insert(charts.begin(), ChartWithHugePictures());
    return FromSelectedCharts(charts, 5, [](Chart& chart) -> std::optional<Bytes> {
        const ScopedStream stream(StreamOpenMemory());
        if (!WriteObjectSet(stream, chart)) return std::nullopt;
        return StreamTakeBytes(stream);
    });
}

LUMADRAFT_FUZZ_TARGET(native_clipboard, NativeClipboardSeeds) {
    test::App& app = Program();
    if (!DecodeObjectSetHeader(bytes)) return false;
    const std::size_t before = app.Chart().objectStore.size();
    app.Run([&] {
        const ScopedStream stream(StreamOpenMemory(bytes));
        static_cast<void>(AddObjectSet(stream, app.View(), {}));
    });
    DismissDialogs();
    app.Settle();
    PaintAndSave(app.Chart());
    if (app.Chart().objectStore.size() != before) app.Command(Cmd::Undo);
    return true;
}

/// A shape's picture as palettes and chart files carry it.
std::vector<Bytes> ShapeMetafileSeeds() {
    std::vector<Bytes> seeds;
    for (const Bytes& file : FilesIn(ShareFolder() + "/generated", ".lup")) {
        const ScopedStream stream(StreamOpenMemory(ByteView(file)));
        if (const auto palette = ReadPalette(stream, "Seed"))
            for (const ShapeDef& def : palette->table.entries)
                if (seeds.size() < 40) seeds.push_back(def.metafile);
    }
    for (const Bytes& dib : test::HugeDibs()) seeds.push_back(test::MetafileWithDib(dib));
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(shape_metafile, ShapeMetafileSeeds) {
    Program();
    const MemoryDC picture(HDC{}, 80, 60);
    static_cast<void>(MetafileHasText(bytes));
    for (const ShapeDrawFlags flags : {ShapeDrawFlags{}, kDrawSilhouette, ShapeDrawFlags{ShapeDrawFlag::Collect}})
        static_cast<void>(DrawShapeMetafile(picture, bytes, flags, {3, 3, 77, 57}));
    return true;
}

/// A picture in a chart or on the clipboard.
std::vector<Bytes> DibSeeds() {
    Program();
    std::vector<Bytes> seeds;
    for (const int bitCount : {8, 24}) {
        const MemoryDC picture(HDC{}, 7, 5);
        FillSolidRect(picture, {1, 1, 5, 4}, RGB(200, 40, 90));
        seeds.push_back(GetDIBits(picture.Bitmap(), bitCount));
    }
    return seeds;
}

/// Also the sound ones that claim a huge size.
std::vector<Bytes> DibTargetSeeds() {
    std::vector<Bytes> seeds = DibSeeds();
    std::ranges::copy_if(test::HugeDibs(), std::back_inserter(seeds), [](const Bytes& dib) { return IsValidDib(dib); });
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(dib, DibTargetSeeds) {
    Program();
    if (!IsValidDib(bytes)) return false;
    const MemoryDC picture(HDC{}, 40, 30);
    static_cast<void>(DrawDib(picture, bytes, {0, 0, 40, 30}));
    const OwnedBitmap bitmap(CreateDIBitmap(bytes));
    static_cast<void>(DibToMetafile(bytes));
    return true;
}

/// An embedded chart as a container stores it: a compound file with the chart in its "CONTENTS" stream.
std::vector<Bytes> OleStorageSeeds() {
    Program();
    std::vector<Bytes> seeds, charts = Samples(".lu");
    charts.insert(charts.begin(), ChartWithHugePictures());
    for (const Bytes& sample : charts) {
        const ComPtr<IStorage> storage = CreateMemoryStorage();
        if (Failed(storage->CreateStream("CONTENTS")->Write(sample))) continue;
        if (auto bytes = StorageToBytes(*storage)) seeds.push_back(std::move(*bytes));
        if (seeds.size() == 3) break;
    }
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(ole_storage, OleStorageSeeds) {
    Program();
    const ComPtr<IStorage> storage = StorageFromBytes(bytes);
    if (!storage) return false;
    const ComPtr<IStream> contents = storage->OpenStream("CONTENTS");
    if (!contents) return false;
    const auto chartBytes = ReadWholeStream(*contents);
    if (!chartBytes) return false;
    const ScopedStream stream(StreamOpenMemory(ByteView(*chartBytes)));
    if (StoredChart stored = ReadChart(stream, FileKind::Chart, gCurrentPrinter.name); stored.chart)
        PaintAndSave(*stored.chart);
    return true;
}

/// Puts the bytes on the clipboard in each of the formats, as another program would.
void PutOnClipboard(ByteView bytes, std::initializer_list<UINT> formats) {
    const ScopedClipboard clipboard(Program().MainWindow());
    if (!clipboard || !EmptyClipboard()) std::abort();
    for (const UINT format : formats) static_cast<void>(SetClipboardData(format, bytes));
}

/// Removes every object and the definitions that only they used, so that each input starts from an empty chart.
void EmptyChart() {
    test::App& app = Program();
    if (app.Chart().nObjects > 0) {
        app.Command(Cmd::SelectAll);
        app.Command(Cmd::Clear);
        DismissDialogs();
    }
    DiscardUndo();
    PurgeUnusedShapeDefs(app.Chart());
}

/// Pastes into the empty chart and, with `intoText`, into the text of what came while it is edited. The chart is then
/// painted, saved and emptied. False when nothing was pasted.
bool PasteIntoChart(bool intoText) {
    test::App& app = Program();
    app.Command(Cmd::Paste);
    DismissDialogs();
    const bool pasted = app.Chart().nObjects > 0;
    if (pasted && intoText) {
        app.Command(Cmd::EditText);
        app.Command(Cmd::Paste);
        DismissDialogs();
        app.Command(Cmd::EditText);
        DismissDialogs();
    }
    app.Settle();
    PaintAndSave(app.Chart());
    EmptyChart();
    return pasted;
}

UINT RichTextFormat() {
    return RegisterClipboardFormat("KVR:PLX:RT");
}

/// What Copy puts on the clipboard from a text that is being edited, in the rich format and as plain text: the first
/// text of each of some samples, whole or all but its first and last characters.
const std::vector<std::pair<Bytes, Bytes>>& CopiedTexts() {
    static const auto copied = [] {
        test::App& app = Program();
        std::vector<std::pair<Bytes, Bytes>> texts;
        for (const Bytes& sample : Samples(".lu")) {
            if (!OpenSample(sample)) continue;
            const auto objects = ChartObjects(app.Chart());
            const auto text = std::ranges::find_if(objects, [](const ChartObject* object) {
                return object->lpEditor && object->lpEditor->cells.Count() > 2;
            });
            if (text != objects.end()) {
                app.Run([&] { AddToSelection(app.Chart(), **text, true); });
                app.Command(Cmd::EditText);
                if (RichTextEditor* editor = GetTextEditEditor()) {
                    const int end = editor->cells.Count();
                    const bool whole = texts.size() % 2 == 0;
                    SetRichTextSelection(*editor, whole ? 0 : 1, whole ? end : end - 1);
                    app.Command(Cmd::Copy);
                    auto rich = GetClipboardData(RichTextFormat());
                    auto plain = GetClipboardData(CF_TEXT);
                    if (rich && plain) texts.emplace_back(std::move(*rich), std::move(*plain));
                }
                app.Command(Cmd::EditText);
            }
            CloseSample();
            if (texts.size() == 4) break;
        }
        return texts;
    }();
    return copied;
}

std::vector<Bytes> RichTextClipboardSeeds() {
    std::vector<Bytes> seeds;
    for (const auto& [rich, plain] : CopiedTexts()) seeds.push_back(rich);
    return seeds;
}

/// Another copy of the program's text, pasted as a text shape and into a text that is being edited.
LUMADRAFT_FUZZ_TARGET(rich_text_clipboard, RichTextClipboardSeeds) {
    PutOnClipboard(bytes, {RichTextFormat()});
    return PasteIntoChart(true);
}

std::vector<Bytes> PlainTextClipboardSeeds() {
    std::vector<Bytes> seeds;
    for (const auto& [rich, plain] : CopiedTexts()) seeds.push_back(plain);
    return seeds;
}

/// Another program's text, pasted in the same two ways.
LUMADRAFT_FUZZ_TARGET(plain_text_clipboard, PlainTextClipboardSeeds) {
    PutOnClipboard(bytes, {CF_TEXT});
    return PasteIntoChart(true);
}

/// The picture that Copy puts on the clipboard for other programs, of everything in some samples, and images; and
/// pictures that draw each DIB that claims a huge size.
std::vector<Bytes> PastedPictureSeeds() {
    std::vector<Bytes> seeds = FromSelectedCharts(Samples(".lu"), 3, [](Chart& chart) -> std::optional<Bytes> {
        const auto picture = RenderSelectionMetafile(chart, nullptr, {});
        if (!picture) return std::nullopt;
        return PackMetafilePicture(*picture);
    });
    std::ranges::move(DibSeeds(), std::back_inserter(seeds));
    for (const Bytes& dib : test::HugeDibs())
        seeds.push_back(PackMetafilePicture({MM_ANISOTROPIC, 100, 100, test::MetafileWithDib(dib)}));
    return seeds;
}

/// Another program's picture, offered both as a metafile and as an image: each reader refuses what the other takes.
LUMADRAFT_FUZZ_TARGET(pasted_picture, PastedPictureSeeds) {
    PutOnClipboard(bytes, {CF_METAFILEPICT, CF_DIB});
    return PasteIntoChart(false);
}

} // namespace
} // namespace fuzz
