// The libraries' readers: drawing files, metafiles made into symbols, packed files, and TIFF and PCX images.
#include "../../examples/symbol_gallery.h"
#include "platform/system/files.h"
#include "platform/windows/clipboard.h"
#include "platform/windows/paint.h"
#include "platform/windows/window.h"
#include "qor/qorlib.h"
#include "qor/qorrend.h"
#include "support/app.h"
#include "support/devices.h"
#include "support/huge_bitmaps.h"
#include "support/process.h"
#include "target.h"

#include <algorithm>
#include <fcntl.h>
#include <utility>

namespace fuzz {
namespace {

using namespace platform;
using namespace std::string_view_literals;

/// Both libraries, signed on once for the whole run, with a sheet to draw on and a context for symbols.
struct Libraries {
    // A failed sign-on aborts the run, since each reader below goes through these libraries.
    Libraries() {
        if (!INITLIBRARY(4, 2) || !INITRENDERINGLIB(1, 0)) std::abort();
        context = CREATELC(VM_MOVEABLE, 0);
    }
    ListContext context;
    test::Sheet sheet{120, 90};
};

// The first call signs on and later calls return the same object. It is left allocated on purpose
// of nothing freeing it, so no destructor runs at exit while the libraries may still be in use.
Libraries& Signed() {
    static Libraries* libraries = new Libraries;
    return *libraries;
}

/// The one file behind kMemoryProcs, so that a drawing is read from and written to memory.
struct MemoryFile {
    Bytes bytes;
    // May lie past the end of bytes, because seeking is not limited by the size; the read and
    // write procs both allow for that.
    std::size_t at = 0;
} gFile;

// The name passed to open is ignored, so "seed", "copy" and "damaged" all mean gFile. Two drawings
// therefore cannot be open side by side: creating one empties the other, and they would share a
// single position.
constexpr DrawingIoProcs kMemoryProcs{[](const char*, QorOpenedFile*, unsigned flags) {
                                          // Opening without the create flag keeps the bytes, which
                                          // is how a drawing just written, or a fuzz input just
                                          // assigned, comes to be read.
                                          if (flags & QOR_OF_CREATE) gFile.bytes.clear();
                                          gFile.at = 0;
                                          return 1;
                                      },
                                      [](int) { return 0; },
                                      [](int, void* buffer, unsigned count) {
                                          // The start is capped at the size because subspan past
                                          // the end is undefined. With 10 bytes, position 8 and a
                                          // request for 4, rest holds 2, so 2 are copied and
                                          // returned and the position becomes 10. From position
                                          // 20, rest is empty and 0 is returned.
                                          const ByteView rest =
                                              ByteView(gFile.bytes).subspan(std::min(gFile.at, gFile.bytes.size()));
                                          count = unsigned(std::min<std::size_t>(count, rest.size()));
                                          std::copy_n(rest.begin(), count, static_cast<BYTE*>(buffer));
                                          gFile.at += count;
                                          return int(count);
                                      },
                                      [](int, const void* buffer, unsigned count) {
                                          // Taking the larger size keeps the tail when a write
                                          // lands inside the file: 4 bytes at 20 leave 100 bytes
                                          // at 100, while 4 bytes at 98 make it 102. After a seek
                                          // past the end, resize fills the gap with zeros.
                                          gFile.bytes.resize(std::max(gFile.bytes.size(), gFile.at + count));
                                          std::copy_n(static_cast<const BYTE*>(buffer), count, &gFile.bytes[gFile.at]);
                                          gFile.at += count;
                                          return int(count);
                                      },
                                      [](int, int32_t offset, int origin) {
                                          // Origin 0 counts from the start, 1 from the current
                                          // position, and other values from the end. The sum is
                                          // made in 64 bits so that a large position plus a large
                                          // offset cannot overflow before it is clamped.
                                          const std::int64_t from = origin == 0   ? 0
                                                                    : origin == 1 ? std::int64_t(gFile.at)
                                                                                  : std::int64_t(gFile.bytes.size());
                                          // A seek to before the start stops at 0 and reports no
                                          // error: from position 2, an offset of -5 gives 0.
                                          gFile.at = std::size_t(std::clamp<std::int64_t>(from + offset, 0, INT32_MAX));
                                          return int32_t(gFile.at);
                                      },
                                      [](int) { return int32_t(gFile.at); }};

/// Draws each symbol, saves the list and loads the copy, then frees both.
void DrawSaveAndFree(SymbolList& list) {
    // Takes over the contents of the list, which are freed on every path that returns, so the
    // caller must not use or free them afterwards.
    Libraries& libraries = Signed();
    libraries.sheet.Clear();
    static_cast<void>(gallery::DrawList(list, libraries.sheet));
    // This empties gFile, so whatever drawing the list was loaded from must be closed by now.
    const QorDrawing copy = OPENDRAWINGINDIRECT("copy", QOR_OF_CREATE, 2, &kMemoryProcs);
    const bool saved = copy && SAVELIST(copy, &list);
    if (copy) CLOSEDRAWING(copy);
    FREELIST(libraries.context, &list);
    // A list that cannot be saved is no failure, since damaged input may have made it. Once a save
    // has succeeded, though, the copy must open, or the run aborts.
    if (!saved) return;
    SymbolList again{};
    const QorDrawing reopened = OPENDRAWINGINDIRECT("copy", QOR_OF_READ, 2, &kMemoryProcs);
    if (!reopened) std::abort();
    LOADLIST(reopened, libraries.context, &again, INT16_MAX);
    CLOSEDRAWING(reopened);
    FREELIST(libraries.context, &again);
}

/// Bitmap symbols of 8 bits with a band of one line, which claim 32767 x 32767 pixels and as many as a drawing holds.
Bytes DrawingWithHugeBitmaps() {
    const QorDrawing drawing = OPENDRAWINGINDIRECT("seed", QOR_OF_CREATE, 2, &kMemoryProcs);
    for (const std::uint16_t side : {32767, 4096}) {
        // The bytes of one row at a single bit per pixel, rounded to 16-bit words: 32767 gives
        // 32782 / 16 = 2048 words, or 4096 bytes, and 4096 gives 512.
        const auto lineBytes = std::uint16_t((side + 15) / 16 * 2);
        const SymbolSlot slot{
            .type = SYM_BITMAP,
            .bounds = {0, 0, 99, 99},
            .bitmap = {.bitsPixel = 8, .lineBytes = lineBytes, .planes = 1, .height = side, .width = side}};
        Bytes band;
        ByteWriter(band).U16(0).U16(0).U16(side).U16(1);
        // Eight bits per pixel take eight such rows for the one line. After the 8 bytes of the
        // header, the bands come to 32776 and 4104 bytes.
        band.resize(band.size() + std::size_t(lineBytes) * 8, 0x5A);
        WRITERECORD(drawing, QOR_RECORD_SYMBOL, &slot, sizeof slot);
        WRITERECORD(drawing, QOR_RECORD_BITMAP_BAND, band.data(), unsigned(band.size()));
    }
    CLOSEDRAWING(drawing);
    return gFile.bytes;
}

std::vector<Bytes> DrawingFileSeeds() {
    Libraries& libraries = Signed();
    SymbolList list = gallery::Maker{libraries.sheet, libraries.context}.Everything();
    std::vector<Bytes> seeds;
    // The same list is saved once in each version. The bytes are copied out each time, because the
    // next create clears gFile.
    for (const int version : {1, 2}) {
        const QorDrawing drawing = OPENDRAWINGINDIRECT("seed", QOR_OF_CREATE, version, &kMemoryProcs);
        if (drawing && SAVELIST(drawing, &list)) seeds.push_back(gFile.bytes);
        if (drawing) CLOSEDRAWING(drawing);
    }
    FREELIST(libraries.context, &list);
    seeds.push_back(DrawingWithHugeBitmaps());
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(drawing_file, DrawingFileSeeds) {
    Libraries& libraries = Signed();
    // The input becomes the contents of gFile, and opening for reading leaves it there.
    gFile.bytes.assign(bytes.begin(), bytes.end());
    const QorDrawing drawing = OPENDRAWINGINDIRECT("damaged", QOR_OF_READ, 2, &kMemoryProcs);
    if (!drawing) return false;
    SymbolList list{};
    LOADLIST(drawing, libraries.context, &list, INT16_MAX);
    // Must come before DrawSaveAndFree, which creates its copy in the same gFile. The result of
    // LOADLIST is not looked at, so whatever was loaded, even nothing, goes on to be drawn and
    // saved.
    CLOSEDRAWING(drawing);
    DrawSaveAndFree(list);
    return true;
}

/// A metafile as the library imports it into symbols.
std::vector<Bytes> MetafileImportSeeds() {
    Libraries& libraries = Signed();
    const HDC recorder = CreateMetaFile();
    Rectangle(recorder, 10, 10, 90, 60);
    Ellipse(recorder, 20, 15, 70, 55);
    MoveTo(recorder, 5, 80);
    LineTo(recorder, 100, 20);
    TextOut(recorder, 12, 62, "Seed"sv);
    static_cast<void>(libraries);
    // One small recording of shapes, lines and text, followed by one metafile for each of the huge
    // DIBs.
    std::vector<Bytes> seeds{CloseMetaFileToBytes(recorder)};
    for (const Bytes& dib : test::HugeDibs()) seeds.push_back(test::MetafileWithDib(dib));
    return seeds;
}

LUMADRAFT_FUZZ_TARGET(metafile_import, MetafileImportSeeds) {
    Libraries& libraries = Signed();
    const HMETAFILE metafile = CreateMetaFileFromBytes(bytes);
    if (!metafile) return false;
    // Starts empty, so that an import that adds nothing still leaves a list that can be passed on.
    SymbolList list{};
    static_cast<void>(
        GETMETAFILECONTENTS(libraries.sheet, metafile, libraries.sheet, libraries.context, &list, nullptr));
    // The metafile goes before the symbols are drawn, so the list has to stand on its own from
    // here.
    DeleteMetaFile(metafile);
    DrawSaveAndFree(list);
    return true;
}

/// The library's run-length packed files.
std::vector<Bytes> PackedFileSeeds() {
    Signed();
    const std::string path = ScratchFile("seed.rl");
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    // Mixes runs and single bytes: three 5s, a 7, an 0xFF and two 9s, then 300 equal bytes, a run
    // too long for its length to fit in one byte. That makes 307 bytes in all.
    Bytes data{5, 5, 5, 7, 0xFF, 9, 9};
    data.insert(data.end(), 300, 1);
    static_cast<void>(WRITECOMPRESSED(file, data.data(), unsigned(data.size())));
    CLOSEFILE(file);
    return std::vector<Bytes>{ReadFileContents(path).value_or(Bytes{})};
}

LUMADRAFT_FUZZ_TARGET(packed_file, PackedFileSeeds) {
    Signed();
    // The library reads from a file descriptor, so the input goes through a real file, which each
    // run overwrites.
    const std::string path = ScratchFile("damaged.rl");
    if (ReplaceFileContents(path, bytes) != FileError::None) return false;
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) return false;
    Bytes unpacked(4096);
    // Unpacks up to 4096 bytes at a time until a call returns zero or less.
    while (READCOMPRESSED(file, unpacked.data(), unsigned(unpacked.size())) > 0) {
    }
    char line[64];
    // Goes on with the same descriptor, with no seek back to the start. A result of 0 continues
    // the loop and a negative one ends it; the size passed is 63, one less than the buffer.
    while (READLINE(file, line, int(sizeof line) - 1) >= 0) {
    }
    CLOSEFILE(file);
    return true;
}

/// Images that other programs wrote, through the engine that loads them.
bool LoadAndRender(ByteView bytes, const char* name, unsigned type) {
    // The type must match the format that the caller expects, as it is passed to every step from
    // loading to freeing. True means that the image loaded; the results of mapping and rendering
    // are not checked.
    Libraries& libraries = Signed();
    const std::string path = ScratchFile(name);
    if (ReplaceFileContents(path, bytes) != FileError::None) return false;
    QorImage image = LOADIMAGE(path.c_str(), type);
    if (!image) return false;
    QorRenderInfo info = INITRENDERINFO("Display", "Display", nullptr, false, type);
    // The same size as the sheet, so the image is rendered across all of it.
    const QorRect target{0, 0, 120, 90};
    SETRENDERMAPPING(info, image, &target, libraries.sheet, KVR_MAP_WHOLE, 1, 1, type);
    RENDERIMAGE(image, info, 0, libraries.sheet, &target, type);
    FREERENDERINFO(&info, type);
    FREEIMAGE(&image, type);
    return true;
}

// Runs ImageMagick on its built-in rose picture, once for each option. The "!" forces exactly 29 x
// 17 whatever the proportions; at one bit per pixel, a row of 29 fills 4 bytes with 3 bits to
// spare.
std::vector<Bytes> Converted(const std::vector<std::string>& options, const std::string& extension) {
    std::vector<Bytes> seeds;
    const std::string folder = ScratchFile("");
    for (const std::string& option : options) {
        const std::string command =
            "cd " + folder + " && convert rose: -resize '29x17!' " + option + " seed." + extension;
        // Every option writes the same file name, so after a failed command the file could still
        // be the previous option's. Skipping also means that a system without the converter simply
        // yields fewer seeds, or none.
        if (!test::OutputOf(command)) continue;
        if (auto bytes = ReadFileContents(folder + "/seed." + extension)) seeds.push_back(std::move(*bytes));
    }
    return seeds;
}

// Varies what a TIFF reader has to branch on: one-bit and four-bit pixels, LZW and deflate
// compression, and an orientation other than top-left.
std::vector<Bytes> TiffImageSeeds() {
    return Converted({"-monochrome -depth 1", "-colors 16 -type palette -depth 4", "-colors 200 -compress lzw",
                      "-compress zip", "-orient bottom-left"},
                     "tif");
}

LUMADRAFT_FUZZ_TARGET(tiff_image, TiffImageSeeds) {
    return LoadAndRender(bytes, "damaged.tif", KVR_TIFF);
}

std::vector<Bytes> PcxImageSeeds() {
    return Converted({"-monochrome", "-colors 200", "", "-compress none"}, "pcx");
}

LUMADRAFT_FUZZ_TARGET(pcx_image, PcxImageSeeds) {
    return LoadAndRender(bytes, "damaged.pcx", KVR_PCX);
}

/// A window of the program's that hands its messages to whichever of the library's editors is open in it.
struct EditorOwner {
    EditorOwner() {
        // The window's procedure keeps this pointer, so the object must stay where it is for as
        // long as the window lives; Owner allocates it once and keeps it. Messages sent during
        // CreateWindow already find both editors at 0 and take the default path.
        RegisterClass({.name = "FuzzEditorOwner",
                       .proc = [this](const MSG& message) { return Handle(message); },
                       .background = GetStockObject(WHITE_BRUSH)});
        window = CreateWindow({"FuzzEditorOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, Program().MainWindow()});
        dc = GETDC(window);
    }

    LRESULT Handle(const MSG& message) const {
        // The editors' notifications need no answer.
        if (message.message == WM_COMMAND) return 0;
        // The text editor is asked first, so a string editor gets messages only while text is 0.
        // Whoever closes an editor must reset its member.
        if (text) return TXTEDITMESSAGE(text, message.message, message.wParam, message.lParam);
        if (string) return TSMESSAGE(string, message.message, message.wParam, message.lParam);
        return DefWindowProc(message);
    }

    /// A text block two paragraphs long, whose lines wrap at 160 units.
    void BeginText(AnsiView contents) {
        // Any earlier text editor must have been ended, as its handle is overwritten here.
        TextBlockStyle style{};
        style.rightEdge = 160;
        style.font = {BYTE(GETFONTINDEX({}, "Liberation Sans")), 0, 0, 14};
        text = TXTBEGINEDIT(window, dc, dc, 10, 10, {}, 0, 0, 1, &style);
        TXTEDITMESSAGE(text, TXM_INSERT, std::ssize(contents), PackPointer(contents.data()));
    }

    HWND window;
    HDC dc;
    TextEditor text = 0;
    QorStringEditor string = 0;
};

// Creating the owner also starts the program on first use, because its window is a child of the
// main window.
EditorOwner& Owner() {
    static EditorOwner* owner = new EditorOwner;
    return *owner;
}

/// What a text block editor copies, all of each text selected: lines that wrap, and paragraphs empty and not.
std::vector<Bytes> TextBlockClipboardSeeds() {
    Signed();
    EditorOwner& owner = Owner();
    std::vector<Bytes> seeds;
    for (const char* contents : {"The first paragraph is long enough to wrap onto lines of its own\nand a second",
                                 "D\xE9p\xF4t\n\n\ttabbed, after an empty one"}) {
        owner.BeginText(contents);
        // Paragraphs are numbered from 0, so two paragraphs give 1. The selection then runs from
        // the very start to the end of that last paragraph.
        const auto last = int(TXTEDITMESSAGE(owner.text, TXM_GETPARAGRAPHCOUNT, 0, 0)) - 1;
        TXTEDITMESSAGE(owner.text, TXM_SETCARET, 0, 0);
        TXTEDITMESSAGE(owner.text, TXM_EXTENDSELECTION, last,
                       TXTEDITMESSAGE(owner.text, TXM_GETPARAGRAPHLENGTH, last, 0));
        TXTEDITMESSAGE(owner.text, WM_COPY, 0, 0);
        if (auto copied = GetClipboardData(CF_TEXT)) seeds.push_back(std::move(*copied));
        // The member is 0 before the editor is ended, so messages sent meanwhile do not reach an
        // editor that is closing.
        static_cast<void>(TXTENDEDIT(std::exchange(owner.text, 0), false));
    }
    return seeds;
}

/// Text that another program copied, pasted over a selection in a text block and into a string. The block is then
/// drawn, saved and read back.
LUMADRAFT_FUZZ_TARGET(text_block_clipboard, TextBlockClipboardSeeds) {
    Libraries& libraries = Signed();
    EditorOwner& owner = Owner();
    // The clipboard is held only for this if statement, and is released before the paste below has
    // to open it.
    if (const ScopedClipboard clipboard(owner.window);
        !clipboard || !EmptyClipboard() || !SetClipboardData(CF_TEXT, bytes))
        return false;

    owner.BeginText("Kept before\nand after");
    // The selection runs from after "Kept " to after "and" in the second paragraph, so the paste
    // replaces a stretch that crosses a paragraph break and has text left on both sides.
    TXTEDITMESSAGE(owner.text, TXM_SETCARET, 0, 5);
    TXTEDITMESSAGE(owner.text, TXM_EXTENDSELECTION, 1, 3);
    TXTEDITMESSAGE(owner.text, WM_PASTE, 0, 0);
    // Forces a repaint while the editor is still open, so that the pasted text is also painted
    // through Handle.
    InvalidateRect(owner.window, nullptr, true);
    Program().Settle();
    // Passing true asks for the edited block, which must be freed here; the seeds pass false and
    // drop the result.
    if (const QorMemory block = TXTENDEDIT(std::exchange(owner.text, 0), true)) {
        libraries.sheet.Clear();
        static_cast<void>(TXTDRAWBLOCK(libraries.sheet, libraries.sheet, 0, 0, block, 0, nullptr));
        const QorDrawing copy = OPENDRAWINGINDIRECT("copy", QOR_OF_CREATE, 2, &kMemoryProcs);
        const bool saved = copy && TXTWRITEBLOCK(copy, block);
        if (copy) CLOSEDRAWING(copy);
        TXTFREEBLOCK(block, libraries.context);
        if (saved) {
            const QorDrawing reopened = OPENDRAWINGINDIRECT("copy", QOR_OF_READ, 2, &kMemoryProcs);
            const QorMemory again = reopened && GETRECORD(reopened, QOR_RECORD_TEXT_BLOCK)
                                        ? TXTREADBLOCK(reopened, 0, libraries.context)
                                        : QorMemory{};
            if (reopened) CLOSEDRAWING(reopened);
            // A block that was written must be found and read back, so a missing drawing, record
            // or block aborts the run.
            if (!again) std::abort();
            TXTFREEBLOCK(again, libraries.context);
        }
    }

    // The text editor is closed by now, as Handle needs. The clipboard still holds the input, so
    // the same bytes are pasted a second time, and this happens even if no block came back above.
    owner.string = CREATETS(owner.window, owner.dc, 2);
    SETTSCONTENTS(owner.string, 20, 40, "Kept", 4);
    TSMESSAGE(owner.string, WM_PASTE, 0, 0);
    InvalidateRect(owner.window, nullptr, true);
    Program().Settle();
    DELETETS(std::exchange(owner.string, 0));
    return true;
}

} // namespace
} // namespace fuzz
