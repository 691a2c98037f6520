// Importing a metafile: its state and its objects, and the calls that start it.
#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/symbols/draw/attributes.h"
#include "gfxlib/symbols/geometry/bounds.h"
#include "gfxlib/symbols/metafile/importer.h"
#include "platform/base/bytes.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "qor/qorlib/files.h"
#include "qor/qorlib/fonts.h"
#include "qor/qorlib/pictures.h"
#include "qor/qorlib/symbol_drawing.h"

using namespace platform;

namespace gfx {
namespace {

// Reads a metafile from a handle or an open file and turns its records into a list of symbols.
// Both entry points end in ImportAll, which parses the bytes, builds an importer on the target
// context and passes it the records in order through PROCESS_META_REC. The importer plays state
// records on that context; objects wait as plain values in numbered slots, and selecting one
// copies it into the current tools. Take comes last and hands the symbols over, and the destructor
// frees what is left and restores the context.
constexpr std::size_t kRecordHeadWords = 3, kVersionOffset = 4;
/// The header version from which a new object takes the first free slot.
constexpr int kSlotsByFreeSince = 3;

/// The object that a record creates, as the platform reads it.
template <class HandleType> Owned<HandleType> PlayCreation(const METARECORD& record) {
    // The table has a single free slot, so whatever the record creates lands at its front. If that
    // is nothing, or an object of another type, the result is an empty owner; otherwise the caller
    // owns the handle.
    HANDLETABLE table(1);
    PlayMetaFileRecord(OwnedDC(CreateCompatibleDC()), table, record);
    const HandleType* object = std::get_if<HandleType>(&table.front());
    return Owned(object ? *object : HandleType());
}

// Word 0 holds the style, words 1 and 2 the colour and word 3 the hatch number, masked so that it
// cannot spill into the bits that tell the kind of fill. Any other style draws no fill.
SymbolFill FillOf(const METARECORD& brush) {
    const COLORREF color = brush.Long(1);
    switch (brush.Signed(0)) {
    case BS_SOLID: return {SYM_FILL_SOLID, color};
    case BS_HATCHED: return {BYTE(SYM_FILL_HATCH | (brush.Unsigned(3) & SYM_FILL_NUMBER)), color};
    default: return {SYM_FILL_NONE, color};
    }
}

bool ImportAll(HDC dc, ByteView bytes, HDC fontDC, ListContext context, SymbolList& list, QorRect* bounds) {
    const auto metafile = ParseMetaFile(bytes);
    if (!metafile || metafile->damaged || !IsValidDC(dc)) return false;
    // The high byte is the major version: 0x0300 gives 3 and fills free slots, 0x0100 gives 1 and
    // numbers by count.
    const bool numbersByCount = HIBYTE(LoadLittleEndian<WORD>(bytes, kVersionOffset)) < kSlotsByFreeSince;
    MetafileImporter importer(dc, fontDC ? fontDC : dc, context, metafile->objectCount, numbersByCount);
    for (const METARECORD& record : metafile->records)
        if (!PROCESS_META_REC(dc, nullptr, &record, metafile->objectCount, &importer)) return false;
    const auto symbols = importer.Take();
    list = symbols.value_or(SymbolList{});
    UNIONLIST(&list, nullptr, bounds);
    return symbols.has_value();
}

bool ReadMore(int file, Bytes& bytes, std::size_t count) {
    // A piece at a time, so that a false size runs into the end of the file before it takes any memory.
    constexpr std::size_t kPiece = 0x8000;
    // A count of 0x12000 is read as 0x8000, 0x8000 and 0x2000 bytes, and a count of zero succeeds
    // without a read.
    for (std::size_t piece = 0; (piece = std::min(count, kPiece)) != 0; count -= piece) {
        bytes.resize(bytes.size() + piece);
        if (LREAD(file, &bytes[bytes.size() - piece], piece) != int(piece)) return false;
    }
    return true;
}

/// Up to and with the end record. Empty when the file ends before that.
Bytes ReadMetafile(int file) {
    Bytes bytes;
    if (!ReadMore(file, bytes, kMetaHeaderSize)) return {};
    for (std::size_t start = bytes.size(); ReadMore(file, bytes, kRecordHeadWords * sizeof(WORD));
         start = bytes.size()) {
        const std::size_t words = LoadLittleEndian<DWORD>(bytes, start);
        if (LoadLittleEndian<WORD>(bytes, start + sizeof(DWORD)) == META_EOF) return bytes;
        // The size counts words and includes the head: a size of 5 leaves 2 words, or 4 bytes, to
        // read. A size below 3 would make the subtraction wrap round, so it ends the reading.
        if (words < kRecordHeadWords || !ReadMore(file, bytes, (words - kRecordHeadWords) * sizeof(WORD))) break;
    }
    return {};
}

} // namespace

MetafileImporter::MetafileImporter(HDC dc, HDC fontDC, ListContext context, int objectCount, bool numbersByCount)
    : m_dc(dc), m_fontDC(fontDC), m_context(context), m_savedLevel(SaveDC(dc)), m_objects(objectCount),
      m_numbersByCount(numbersByCount) {
    const LOGFONT system = GetObject(GetStockObject(SYSTEM_FONT)).value_or(LOGFONT());
    m_tools.font = {.height = std::abs(system.lfHeight), .style = BYTE(system.lfWeight > FW_NORMAL ? QOR_BOLD : 0)};
}

MetafileImporter::~MetafileImporter() {
    FREELIST(m_context, &m_symbols);
    // The level is the one from before the first record, so saves that the metafile made and never
    // restored are undone too.
    RestoreDC(m_dc, m_savedLevel);
}

std::optional<SymbolList> MetafileImporter::Take() {
    // An empty list or a single symbol needs no composite. The exchange empties the member, so the
    // destructor cannot free what the caller now owns.
    if (m_symbols.count < 2) return std::exchange(m_symbols, {});
    SymbolList one{};
    // On failure m_symbols still holds the symbols, and the destructor frees them.
    if (!APPENDSYM(&one, CREATECOMPOSITESYM(m_dc, m_context, SYM_COMPOSITE, 0, &m_symbols))) return std::nullopt;
    // Cleared without freeing, because the composite holds these symbols now.
    m_symbols = {};
    return one;
}

bool MetafileImporter::Import(const METARECORD& record) {
    switch (record.rdFunction) {
    case META_CREATEPENINDIRECT: return AddObject(PenOf(record));
    case META_CREATEBRUSHINDIRECT: return AddObject(Brush{FillOf(record)});
    case META_CREATEFONTINDIRECT:
        return AddObject(FontOf(GetObject(PlayCreation<HFONT>(record).Get()).value_or(LOGFONT())));
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH: return AddObject(PatternOf(record));
    // These kinds have no place among the tools, yet each must fill a slot, or the objects after
    // it would get the wrong numbers.
    case META_CREATEPALETTE:
    case META_CREATEBRUSH:
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEREGION: return AddObject(UnmadeObject());
    case META_SELECTOBJECT:
    case META_SELECTPALETTE:
    case META_DELETEOBJECT: return UseObject(record);
    case META_SAVEDC: m_savedTools.push_back(m_tools); return SaveDC(m_dc) != 0;
    case META_RESTOREDC: return RestoreState(record.Signed(0));
    default: return ImportState(record) && ImportFigure(record);
    }
}

bool MetafileImporter::ImportState(const METARECORD& record) {
    static constexpr WORD kPlayed[] = {
        META_SETBKMODE,         META_SETMAPMODE,      META_SETROP2,         META_SETRELABS,      META_SETPOLYFILLMODE,
        META_SETTEXTALIGN,      META_SETBKCOLOR,      META_SETTEXTCOLOR,    META_SETWINDOWORG,   META_SETWINDOWEXT,
        META_SETVIEWPORTORG,    META_SETVIEWPORTEXT,  META_OFFSETWINDOWORG, META_SCALEWINDOWEXT, META_MOVETO,
        META_OFFSETVIEWPORTORG, META_SCALEVIEWPORTEXT};
    HANDLETABLE none;
    // A record that is not in the list counts as a success, so that Import goes on to ImportFigure
    // with it.
    return !std::ranges::count(kPlayed, record.rdFunction) || PlayMetaFileRecord(m_dc, none, record);
}

bool MetafileImporter::RestoreState(int level) {
    // The index of the saved tools to go back to. With three saves, level -1 gives 2 and level 1
    // gives 0. Level 0, or one beyond the saves, is ignored without failing the import.
    const int saved = int(m_savedTools.size()), kept = level < 0 ? saved + level : level - 1;
    if (kept < 0 || kept >= saved) return true;
    m_tools = m_savedTools[kept];
    m_savedTools.resize(kept);
    // Relative, because the constructor's own save lies beneath those of the metafile: going back
    // to entry 0 of three passes -3.
    return RestoreDC(m_dc, kept - saved);
}

bool MetafileImporter::AddObject(const Object& object) {
    // With slot 0 of three deleted, two are alive: numbering by count picks slot 2, the search for
    // an empty slot picks 0. A full table gives the end, which fails the record.
    const auto slot = m_numbersByCount ? m_objects.begin() + std::ptrdiff_t(std::min(m_alive, m_objects.size()))
                                       : std::ranges::find(m_objects, 0u, &Object::index);
    if (slot == m_objects.end()) return false;
    *slot = object;
    ++m_alive;
    return true;
}

bool MetafileImporter::UseObject(const METARECORD& record) {
    if (record.WordCount() < 1 || record.Unsigned(0) >= m_objects.size()) return false;
    Object& object = m_objects[record.Unsigned(0)];
    if (record.rdFunction == META_DELETEOBJECT) {
        // The tools hold copies, so deleting a selected object leaves them as they are, and the
        // emptied slot matches none of the tests below.
        object = {};
        m_alive -= m_alive != 0;
    }
    if (const auto* pen = std::get_if<LOGPEN>(&object)) m_tools.pen = *pen;
    if (const auto* brush = std::get_if<Brush>(&object)) m_tools.brush = *brush;
    if (const auto* font = std::get_if<Font>(&object)) m_tools.font = *font;
    return true;
}

MetafileImporter::Object MetafileImporter::PenOf(const METARECORD& record) const {
    // The width becomes pixels under the mapping in force at this record; a later change of
    // mapping does not alter it.
    const int width = std::abs(LogicalSizeToDevice(m_dc, {record.Signed(1), 0}).cx);
    return LOGPEN{record.Signed(0) & SYM_PEN_STYLE, {width, 0}, record.Long(3)};
}

// Looks for the library pattern with the same bits: the brush is painted once, reduced to one bit
// a pixel and compared with each numbered pattern until one matches.
MetafileImporter::Object MetafileImporter::PatternOf(const METARECORD& record) {
    constexpr std::size_t kDibWord = 2;
    const auto dib =
        record.rdFunction == META_DIBCREATEPATTERNBRUSH ? ReadDibLayout(record.BytesFrom(kDibWord)) : std::nullopt;
    if (dib && !TakeDibPixels(*dib, m_pixelsLeft)) return UnmadeObject();
    // One that cannot be made, unsound or too large to decode, draws nothing to match.
    const Owned<HBRUSH> brush = PlayCreation<HBRUSH>(record);
    if (!brush) return UnmadeObject();
    const COLORREF background = GetBkColor(m_dc) & kWhite;
    const OwnedBitmap colors(CreateCompatibleBitmap(OwnedDC(CreateIC("DISPLAY")), kPatternSize, kPatternSize));
    const MemoryDC painted(colors), mask = MemoryDC::Monochrome(kPatternSize, kPatternSize);
    // A monochrome pattern brush takes its two colours from the context it is painted on. The
    // background also decides the mask, where pixels of that colour become 1 and the others 0.
    SetTextColor(painted, GetTextColor(m_dc));
    SetBkColor(painted, background);
    FillRect(painted, {0, 0, kPatternSize, kPatternSize}, brush);
    BitBlt(mask, 0, 0, kPatternSize, kPatternSize, painted, 0, 0, SRCCOPY);

    COLORREF color = background;
    // The first pixel that differs from the background gives the fill its colour. If none does,
    // the background's complement is used below, such as black for white.
    for (int at = 0; at < kPatternSize * kPatternSize && color == background; ++at)
        color = GetPixel(painted, at / kPatternSize, at % kPatternSize);
    const Bytes bits = GetBitmapBits(mask.Bitmap());
    for (unsigned number = 0; number <= SYM_FILL_NUMBER; ++number)
        if (GetBitmapBits(OwnedBitmap(CREATEPATTERNBITMAP(m_dc, number, kPatternSize, kPatternSize))) == bits)
            return Brush{{BYTE(SYM_FILL_PATTERN | number), color == background ? ~background & kWhite : color}};
    return UnmadeObject();
}

MetafileImporter::Font MetafileImporter::FontOf(const LOGFONT& font) const {
    const SIZE size = LogicalSizeToDevice(m_dc, {font.lfWidth, font.lfHeight});
    // A negative index falls back to font 0. A weight of 700 counts as bold, 400 does not.
    Font result{.index = BYTE(std::max(GETFONTINDEX(m_dc, ToAnsi(font.lfFaceName).c_str()), 0)),
                .height = std::abs(size.cy),
                .width = std::abs(size.cx),
                .escapement = font.lfEscapement,
                .style = BYTE((font.lfWeight > FW_NORMAL ? QOR_BOLD : 0) | (font.lfItalic ? QOR_ITALIC : 0) |
                              (font.lfStrikeOut ? QOR_STRIKE_OUT : 0) | (font.lfUnderline ? QOR_UNDERLINE : 0))};
    // A stroke font gets a width of its own when it is realised.
    if (const HFONT realised =
            CREATEINDEXFONT(m_fontDC, result.index, result.height, result.width, 0, result.style, 0, 0)) {
        result.width = GetObject(realised).value_or(LOGFONT{.lfWidth = result.width}).lfWidth;
        DELETEFONT(realised);
    }
    return result;
}

} // namespace gfx

using namespace gfx;

// The importer arrives as the last argument and has its own context and object table, so the other
// arguments are ignored.
QorBool PROCESS_META_REC(QorDC, void*, const void* record, int, void* import) {
    return record && import && Guarded([&] {
               return static_cast<MetafileImporter*>(import)->Import(*static_cast<const METARECORD*>(record));
           });
}

QorBool GETMETAFILECONTENTS(QorDC dc, QorMetafile metafile, QorDC fontDC, ListContext context, SymbolList* list,
                            QorRect* bounds) {
    if (!list) return false;
    *list = {};
    VOIDRECT(bounds);
    return Guarded([&] { return ImportAll(dc, MetaFileBytes(metafile), fontDC, context, *list, bounds); });
}

// Reading starts at the file's current position, which must be the metafile's header. The list is
// emptied first, so it is valid even after a failure.
QorBool GETWINDOWSMETAFILECONTENTS(QorDC dc, int file, QorDC fontDC, ListContext context, SymbolList* list,
                                   QorRect* bounds) {
    if (!list) return false;
    *list = {};
    VOIDRECT(bounds);
    return Guarded([&] { return ImportAll(dc, ReadMetafile(file), fontDC, context, *list, bounds); });
}
