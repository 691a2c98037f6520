// Selecting and deleting fonts, and the cache of those that the rasteriser has made.
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "gfxlib/kernel/fonts/type_manager.h"
#include "platform/base/bytes.h"
#include "platform/graphics/printer.h"
#include "platform/system/files.h"
#include "qor/qorlib/placed_text.h"

#include <map>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

/// Its data: the vendor's, the format's and the face's name in 32 bytes each, a QorLogFont, and the file's header.
constexpr int kDownloadFont = 4118;
constexpr std::size_t kFileHeaderSize = 40;

struct FontFormat {
    DWORD signature;
    const char* vendor;
    const char* name;
};

// Matched against the first four bytes of the font file, read as little-endian; MAKELONG takes the
// low word first.
constexpr FontFormat kDownloadFormats[] = {{MAKELONG(4080, 0), "Corvanta", "Corvanta"},
                                           {MAKELONG(24, 23386), "Bitstream", "Fontware"},
                                           {MAKELONG(12612, 12334), "Bitstream", "Speedo"},
                                           {MAKELONG(3590, 20), "URW", "NimbusQ"}};

// Keyed by the client's own handle. An entry outlasts its selection, so selecting the font again
// need not load it again.
std::map<HFONT, RealisedFont> gFontCache;

bool IsHostOutlineFace(HDC dc, const LOGFONT& font) {
    for (const EnumeratedFont& style : EnumFonts(dc, font.lfFaceName))
        if (!font.lfFaceName.empty() && TRUETYPEENUMFONT(nullptr, nullptr, style.type, 0)) return true;
    return IsTypeManagerFont(font);
}

const OutlineFace* ChooseFace(const DCRecord& record, const LOGFONT& font) {
    // Takes only the name of the face found, then picks the member of that family nearest in
    // weight and slant.
    const auto closest = [&](const OutlineFace& named) {
        return &ClosestFace(named.name, font.lfWeight, font.lfItalic);
    };
    const AnsiString name = ToAnsi(font.lfFaceName);
    // The second comparison ignores the first character of the request, so "\xB7Swiss" also finds
    // a face listed as "Swiss".
    for (const OutlineFace& face : OutlineFaces())
        if (IsSameFace(face.name, name) || (!name.empty() && IsSameFace(face.name, AnsiView(name).substr(1))))
            return closest(face);
    // The default face stands in only when the mapping is scalable and nothing else, and the host
    // has no outline font of that name. Null leaves the font to the host.
    if (record.fontMapping != QOR_FONT_SCALABLE || IsHostOutlineFace(record.dc, font)) return nullptr;
    return closest(DefaultFace());
}

bool DownloadToPrinter(HDC dc, const OutlineFace& face, const LOGFONT& font) {
    if (!QueryEscapeSupport(dc, kDownloadFont)) return false;
    Bytes header(kFileHeaderSize);
    if (!File(face.file, FileAccess::Read).Read(header)) return false;
    const auto* format =
        std::ranges::find(kDownloadFormats, LoadLittleEndian<DWORD>(header, 0), &FontFormat::signature);
    // A file of another format can't be described to the printer, so it is left to the rasteriser.
    if (format == std::end(kDownloadFormats)) return false;

    // The names start at 0, 32 and 64, so the appended font record lands at 96, with the file
    // header behind it.
    Bytes data(3 * LF_FACESIZE);
    RecordEncoder names(data);
    names.Text(0, LF_FACESIZE, std::string_view(format->vendor));
    names.Text(LF_FACESIZE, LF_FACESIZE, std::string_view(format->name));
    names.Text(2 * LF_FACESIZE, LF_FACESIZE, face.name);
    // The printer is sent the caller's layout, not the layer's own font with its UTF-8 name.
    const QorLogFont request = ForCaller(font);
    ByteWriter(data).Append({reinterpret_cast<const BYTE*>(&request), sizeof request}).Append(header);
    return Escape(dc, kDownloadFont, data) > 0;
}

/// Counts one more use of the font, when it is one for the rasteriser and that has it or can make it.
bool Realise(const DCRecord& record, HFONT font, const LOGFONT& request) {
    if (record.fontMapping & QOR_FONT_VECTOR) return false;
    if (font == GetStockObject(SYSTEM_FONT) || font == GetStockObject(DEVICE_DEFAULT_FONT)) return false;
    const OutlineFace* face = ChooseFace(record, request);
    // Once the printer has taken the font, the rasteriser is not needed, and false makes
    // SELECTFONT select the handle itself.
    if (!face || DownloadToPrinter(record.dc, *face, request)) return false;

    const auto cached = gFontCache.find(font);
    // A cached font serves only while its face is still loaded and its request is unchanged. The
    // face may have been unloaded to make room, and the system may give an old handle value to a
    // new font.
    if (cached == gFontCache.end() || !IsFaceLoaded(*face) || cached->second.instance.request != request) {
        auto instance = LoadFace(record.dc, *face, request);
        if (!instance) return false;
        // Reached only after loading has succeeded, so a failure leaves the cache as it was.
        // Remaking a font keeps its use count and its deleted mark.
        gFontCache[font].face = face;
        gFontCache[font].instance = std::move(*instance);
    }
    ++gFontCache[font].useCount;
    return true;
}

void EndUse(HFONT font) {
    const auto cached = gFontCache.find(font);
    // The last use finishes a deletion that DELETEFONT put off. An empty handle is not in the
    // cache and passes through harmlessly.
    if (cached != gFontCache.end() && --cached->second.useCount <= 0 && cached->second.deleted) DELETEFONT(font);
}

} // namespace

const RealisedFont* gfx::OutlineFontOf(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    // A context without an outline font holds an empty handle, which finds nothing.
    const auto cached = record ? gFontCache.find(record->outlineFontSelection) : gFontCache.end();
    return cached == gFontCache.end() ? nullptr : &cached->second;
}

void gfx::ClearFontCache() {
    // The cache is emptied first, then the fonts that clients had deleted while in use are deleted
    // for good.
    for (const auto& [font, realised] : std::exchange(gFontCache, {}))
        if (realised.deleted) DeleteObject(font);
}

QorFont SELECTFONT(QorDC dc, QorFont font) {
    return Guarded([&] {
        const auto request = GetObject(font);
        if (!request) return HFONT();
        DCRecord* record = LookupDCRecord(dc);
        // With no outline faces, or a context without a record, there is nothing to realise and
        // the selection is an ordinary one.
        if (!record || OutlineFaces().empty()) return HFONT(SELECTOBJECT(dc, font.value));

        const bool realised = Realise(*record, font, *request);
        // The device's default font fills the context while the rasteriser draws, and the client's
        // handle is kept in the record.
        const HFONT previous = SelectObject(dc, realised ? GetStockObject(DEVICE_DEFAULT_FONT) : font);
        const HFONT previousOutline = std::exchange(record->outlineFontSelection, realised ? font : HFONT());
        // Must follow Realise: selecting the same font again then goes from one use to two and
        // back to one, instead of touching zero and carrying out a pending deletion.
        EndUse(previousOutline);
        return previousOutline ? previousOutline : previous;
    });
}

QorBool DELETEFONT(QorFont font) {
    if (const auto cached = gFontCache.find(font); cached != gFontCache.end()) {
        cached->second.deleted = true;
        // Reports success at once, though the handle lives on until EndUse drops the last use.
        if (cached->second.useCount > 0) return true;
        gFontCache.erase(cached);
    }
    return DeleteObject(font);
}

QorBool GETDEFAULTFONT(QorLogFont* font) {
    // A refusal comes before the record is cleared; SubstituteModel relies on keeping its model
    // then.
    if (!font || OutlineFaces().empty()) return false;
    *font = {};
    font->lfWeight = FW_NORMAL;
    CopyOut(AnsiView(DefaultFace().name), font->lfFaceName, LF_FACESIZE);
    return true;
}

int TRUETYPEENUMFONT(const QorLogFont*, const QorTextMetric*, int type, intptr_t) {
    return type & TRUETYPE_FONTTYPE;
}
