// Reads a drawing's symbols and settings, record by record.
#include "rendlib/art_image.h"

#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/metrics.h"
#include "qor/qorlib.h"
#include "qor/qorvm.h"
#include "rendlib/hooks.h"

#include <cstring>

using namespace platform;

using namespace qor;

namespace rend {
namespace {

// Builds an ArtImage from a drawing on disk or in memory. READDRAWING calls LOAD_RECORDS for the
// records, and that finds the Loader through gLoader, as the callback is given only the drawing
// and a header. The Loader appends symbols to the image, stores settings in it, and gathers the
// drawing's font numbers in a map of its own. The texts are formatted after the reading, when that
// map is complete.
constexpr int kPatternSide = 8;
constexpr std::size_t kPatternBytes = 16;
// DefineFont copies a record's bytes straight into this struct, so its layout must not grow or
// shrink.
static_assert(sizeof(QorLogFont) == 50);

// The handle's high word is the memory block and its low word the offset within it: 0x00120340 is
// offset 0x0340 in block 0x0012. The slot is copied, so nothing points into the block after it is
// unlocked.
SymbolSlot ReadSlot(SymbolHandle symbol) {
    const HGLOBAL block(HIWORD(symbol));
    SymbolSlot slot;
    std::memcpy(&slot, static_cast<const BYTE*>(VmLockRead(block)) + LOWORD(symbol), sizeof slot);
    VmUnlock(block);
    return slot;
}

class Loader {
public:
    Loader(ArtImage& image, QorDrawing drawing) : m_image(image), m_drawing(drawing) {}

    /// False when the record is still to be skipped.
    bool Load(BYTE type);
    /// Turns the drawing's font numbers into the library's indexes.
    void FormatTexts();

private:
    bool LoadSymbol();
    void SetBackground(ByteView body) { m_image.background = LoadLittleEndian<COLORREF>(body, 0); }
    void SetPageLayout(ByteView body) { m_image.halfArea = LoadLittleEndian<BYTE>(body, 3) == 1; }
    void SetMetric(ByteView body) {
        m_image.metric = LoadLittleEndian<BYTE>(body, 0) || LoadLittleEndian<BYTE>(body, 1);
    }
    void SetPageSize(ByteView body) { RecordDecoder{body}(0, m_image.page); }
    void SetUnits(ByteView body);
    void SetPageSetup(ByteView body);
    void AddFace(ByteView body);
    void DefineFont(ByteView body);
    void DefinePattern(ByteView body);
    void DefineGradient(ByteView body);
    void SkipSymbols(ByteView body) { SKIPSYMBOLS(m_drawing, LoadLittleEndian<WORD>(body, 0)); }

    ArtImage& m_image;
    QorDrawing m_drawing;
    LibraryDC m_dc{CREATEDC("Display", nullptr, nullptr, nullptr)};
    // Indexed by the drawing's font number. A number that no record defines stays 0, the library's
    // first font.
    std::array<BYTE, ArtImage::kFontCount> m_fontMap{};
    // The faces carry no number of their own; they take the next one in the order of their
    // records.
    std::size_t m_faceCount = 0;
};

Loader* gLoader = nullptr;

bool Loader::Load(BYTE type) {
    using Reader = std::pair<int, void (Loader::*)(ByteView)>;
    static constexpr Reader kReaders[] = {
        {KVR_RECORD_BACKGROUND, &Loader::SetBackground},
        {KVR_RECORD_FACE, &Loader::AddFace},
        {KVR_RECORD_PAGE_LAYOUT, &Loader::SetPageLayout},
        {KVR_RECORD_PAGE_SETUP, &Loader::SetPageSetup},
        {KVR_RECORD_FONT, &Loader::DefineFont},
        {KVR_RECORD_UNITS, &Loader::SetUnits},
        {KVR_RECORD_METRIC, &Loader::SetMetric},
        {KVR_RECORD_PAGE_SIZE, &Loader::SetPageSize},
        {KVR_RECORD_PATTERN, &Loader::DefinePattern},
        {KVR_RECORD_GRADIENT, &Loader::DefineGradient},
        {QOR_RECORD_EMBEDDED_COUNT, &Loader::SkipSymbols},
    };
    // LOADSYM reads the record from the drawing itself, so it must not have been read into a body
    // before.
    if (type == QOR_RECORD_SYMBOL) return LoadSymbol();
    const Reader* reader = std::ranges::find(kReaders, type, &Reader::first);
    if (reader == std::end(kReaders)) return false;
    Bytes body(GETRECORDSIZE(m_drawing));
    // An empty record is refused here, which lets the readers use body[0] and body.size() - 1
    // without a test.
    if (body.empty() || READRECORD(m_drawing, body.data()) < 0) return false;
    (this->*reader->second)(body);
    return true;
}

bool Loader::LoadSymbol() {
    const std::int32_t before = TELLRECORD(m_drawing);
    const SymbolHandle symbol = LOADSYM(m_drawing, m_image.context);
    // With no symbol, the position tells whether the record was used up. If it has not moved, the
    // record is still to be skipped.
    if (!symbol) return TELLRECORD(m_drawing) != before;

    const SymbolSlot slot = ReadSlot(symbol);
    const RECT bounds{slot.bounds.left, slot.bounds.top, slot.bounds.right, slot.bounds.bottom};
    if ((slot.type == SYM_LABEL && (!slot.label.text || slot.label.length <= 0)) || bounds.Width() < 0 ||
        bounds.Height() < 0) {
        // A label without text or a symbol with reversed bounds is dropped. Its record has been
        // read, so the answer is still true.
        FREESYM(symbol, m_image.context);
        return true;
    }
    // From here on the symbol belongs to the image's list, which the destructor frees.
    APPENDSYM(&m_image.symbols, symbol);
    QorRect all = Narrow(m_image.bounds), added = Narrow(bounds);
    // As long as the image's bounds have no size, the symbol's own are taken as they are.
    if (m_image.bounds.Size() != SIZE{}) UNIONRECT(&added, &all, &added);
    m_image.bounds = Widen(added);
    return true;
}

void Loader::SetUnits(ByteView body) {
    const int units = LoadLittleEndian<std::int16_t>(body, 0);
    m_image.unitsPerInch = units > 0 ? units : ArtImage::kDefaultUnitsPerInch;
}

// Sets in one record what the metric, units and page size records set singly, so the later of them
// wins. The height does not follow the width but comes after the units.
void Loader::SetPageSetup(ByteView body) {
    RecordDecoder at(body);
    at.U8(2, m_image.metric);
    at(8, m_image.page.cx);
    at(14, m_image.unitsPerInch);
    at(18, m_image.page.cy);
    if (m_image.unitsPerInch <= 0) m_image.unitsPerInch = ArtImage::kDefaultUnitsPerInch;
}

/// A face that the host lacks gets the last index, which the library replaces by its first.
void Loader::AddFace(ByteView body) {
    std::string face;
    RecordDecoder(body).Text(0, LF_FACESIZE, face);
    // Faces beyond the map's 256 places are ignored.
    if (m_faceCount < m_fontMap.size()) m_fontMap[m_faceCount++] = BYTE(GETFONTINDEX(m_dc, face.c_str()));
}

// Byte 0 is the font's number in the drawing, and the QorLogFont follows from byte 1. A short
// record leaves the rest of the struct zero.
void Loader::DefineFont(ByteView body) {
    QorLogFont font{};
    // Without the last byte, the name always has its terminator.
    std::memcpy(&font, body.data() + 1, std::min(body.size() - 1, sizeof font - 1));
    int index = GETFONTINDEX(m_dc, font.lfFaceName);
    if (index < 0) {
        // Fonts that the host lacks are numbered after its own: with 40 host fonts and 2
        // definitions so far, this one gets 42. It is computed before the font is added.
        index = COUNTHOSTFONTS() + int(m_image.fontDefinitions.size());
        if (index < int(ArtImage::kFontCount))
            m_image.fontDefinitions.push_back(font);
        else
            index = 0;
    }
    m_fontMap[body[0]] = BYTE(index);
}

void Loader::DefinePattern(ByteView body) {
    if (body[0] >= ArtImage::kFillCount) return;
    Bytes rows(body.begin() + 1, body.end());
    // Eight rows of 2 bytes, since CreateBitmap takes rows in whole words even for 8 pixels.
    // Missing bytes become zero and surplus ones are cut off.
    rows.resize(kPatternBytes);
    m_image.patterns[body[0]].Reset(CreateBitmap(kPatternSide, kPatternSide, 1, 1, rows));
}

void Loader::DefineGradient(ByteView body) {
    // Numbers 1 to 3 replace the gradients that the image starts with.
    if (body[0] > 0 && body[0] < ArtImage::kFillCount) RecordDecoder{body}(1, m_image.gradients[body[0]]);
}

void Loader::FormatTexts() {
    SETFONTMAPPING(m_dc, QOR_FONT_UNFITTED);
    // In place only while the list is formatted. It is given the image, which holds the
    // definitions behind the indexes past the host's fonts.
    const ScopedFontHook fonts(m_dc, m_image);
    FORMATLIST(m_dc, &m_image.symbols, m_fontMap.data(), int(m_fontMap.size()), nullptr, nullptr);
}

/// Reads and closes a drawing that has just been opened, or could not be.
std::unique_ptr<ArtImage> LOAD_KVR_ART_TYPE(QorDrawing drawing) {
    if (!drawing) {
        MessageBeep();
        return nullptr;
    }
    // Closes the drawing on each way out from here, also when the result is null.
    const ScopeExit close([drawing] { CLOSEDRAWING(drawing); });
    const WaitCursor wait;
    auto image = std::make_unique<ArtImage>();
    Loader loader(*image, drawing);
    // LOAD_RECORDS can use the loader only until this function returns.
    const ScopedValue current(gLoader, &loader);
    READDRAWING(drawing, LOAD_RECORDS);
    if (!image->symbols.first) return nullptr;
    loader.FormatTexts();
    return image;
}

} // namespace

ArtImage::ArtImage() : context(CREATELC(VM_MOVEABLE | VM_ZEROINIT, 0)) {}

ArtImage::~ArtImage() {
    // The symbols are freed with the context they were loaded into, so the context must go last.
    FREELIST(context, &symbols);
    DELETELC(context);
}

std::unique_ptr<ArtImage> LOAD_KVR_ART(const char* path) {
    // A path that does not exist becomes a null drawing, which ends in a beep and a null result.
    return LOAD_KVR_ART_TYPE(EXISTS(path) == 1 ? OPENDRAWING(path, QOR_OF_READ, 0) : 0);
}

std::unique_ptr<ArtImage> LOAD_KVR_ART_MEMORY(const DrawingIoProcs& procs) {
    return LOAD_KVR_ART_TYPE(OPENDRAWINGINDIRECT("", QOR_OF_READ, 0, &procs));
}

} // namespace rend

int LOAD_RECORDS(QorDrawing, unsigned header) {
    using namespace rend;
    constexpr int kStop = -1;
    // The low byte of the header is the record's type. The library gets 1 for a record that has
    // been read and 0 for one still to be skipped.
    return Guarded(kStop, [&] { return int(gLoader && gLoader->Load(LOBYTE(header))); });
}
