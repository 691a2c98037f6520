// The built-in rasteriser, whose font files wrap faces of the host. It makes itself known as the layer loads.
#include "platform/modules/rasteriser.h"

#include "platform/base/bytes.h"
#include "platform/graphics/guards.h"
#include "platform/modules/glyph_contours.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"

#include <map>

namespace platform {
namespace {

using Font = RasteriserEntries::Font;

constexpr BYTE kFaceRecord = 3;
constexpr std::size_t kFamilySize = 12;

// The faces of each font file by path. Load fills it, Unload drops one path and ReleaseAll drops
// them all. An empty list does not count as read, so Load tries such a file again.
std::map<std::string, std::vector<OutlineFaceRecord>> gLoadedFiles;
// The glyph being outlined, kept between calls of Outline. There is one for all contexts and
// fonts.
GlyphContours gContours;

OutlineFaceRecord ReadFace(ByteReader& record) {
    // The initialisers in braces run from left to right, so their order is the order of the fields
    // in the record. The caller checks afterwards whether the record was long enough.
    return {.name = TextOf<AnsiString>(record.Take(LF_FACESIZE)),
            .family = TextOf(record.Take(kFamilySize)),
            .weight = record.I16(),
            .underline = record.U8() != 0,
            .italic = record.U8() != 0,
            .unitsPerEm = record.I16(),
            .ascent = record.I16(),
            .descent = record.I16(),
            .maxWidth = record.I16(),
            .averageWidth = record.I16(),
            .hostFace = TextOf(record.Take(LF_FACESIZE))};
}

// The selection lasts as long as the returned object. Callers must keep it in a named variable
// until they have drawn or measured, even though they never mention it again.
ScopedSelect<HFONT> Use(HDC dc, Font font) {
    return {dc, CreateFontIndirect(font.shapes)};
}

bool DrawSpaced(HDC dc, Font font, int x, int y, UINT options, const RECT* rect, AnsiView text,
                std::span<const int> advances) {
    const auto shapes = Use(dc, font);
    return ExtTextOut(dc, x, y, options, rect, text, advances);
}

bool Draw(HDC dc, Font font, int x, int y, AnsiView text) {
    return DrawSpaced(dc, font, x, y, 0, nullptr, text, {});
}

SIZE Extent(HDC dc, Font font, AnsiView text) {
    const auto shapes = Use(dc, font);
    return GetTextExtent(dc, text);
}

std::vector<int> Widths(HDC dc, Font font, int first, int last) {
    const auto shapes = Use(dc, font);
    return GetCharWidth(dc, first, last);
}

bool Load(HDC dc, const std::string& path, int height, int width, OutlineFontInstance& font) {
    std::vector<OutlineFaceRecord>& faces = gLoadedFiles[path];
    if (faces.empty()) faces = ReadOutlineFaces(path);
    // The cast turns a negative index into a huge one, so this one test refuses both ends.
    if (std::size_t(font.faceIndex) >= faces.size()) return false;
    const OutlineFaceRecord& face = faces[font.faceIndex];
    font.shapes = font.request;
    font.shapes.lfHeight = height;
    font.shapes.lfWidth = width;
    // The heavier weight wins: a face of 400 with a request for 700 gives 700. In the same way
    // italic and underline are only ever added to the request, not taken away.
    font.shapes.lfWeight = std::max(font.weight, font.request.lfWeight);
    font.shapes.lfItalic |= face.italic;
    font.shapes.lfUnderline |= face.underline;
    font.shapes.lfFaceName = face.hostFace;
    // Use reads font.shapes, so the shapes must be complete before this. The metrics are then
    // those of the host's face at this size.
    const auto shapes = Use(dc, font);
    font.metrics = GetTextMetrics(dc);
    return true;
}

void Unload(const std::string& path) {
    // Fonts that are already loaded go on working, since each has its own copy of the shapes and
    // nothing in it points into the map.
    gLoadedFiles.erase(path);
}

int CountLoadedFiles(int) {
    return int(gLoadedFiles.size());
}

int Outline(HDC dc, Font font, int code, int character, int, int, QorPoint* points) {
    // QOR_GLYPH_BEGIN traces a glyph, and the other codes work on the glyph traced last without
    // looking at `dc` or `font`. A caller must finish one glyph before it begins another.
    if (code != QOR_GLYPH_BEGIN) return gContours.Escape(code, points);
    const auto shapes = Use(dc, font);
    return gContours.Trace(dc, BYTE(character));
}

void ReleaseAll(int) {
    gLoadedFiles.clear();
    gContours = GlyphContours();
}

int Version(int wanted) {
    // With version 1 here, a caller that wants 1 or less gets 1, and one that wants 2 gets 0.
    return wanted <= kRasteriserVersion ? kRasteriserVersion : 0;
}

template <class Function> ModuleExport Entry(RasteriserOrdinal ordinal, Function* function) {
    // The cast loses the signature, so whoever fetches the entry must cast it back to the matching
    // type in RasteriserEntries.
    return {"", int(ordinal), reinterpret_cast<FARPROC>(function)};
}

[[maybe_unused]] const HMODULE gModule = [] {
    using enum RasteriserOrdinal;
    // Going through RasteriserEntries makes the compiler check each signature before Entry casts
    // it away. The functions must stand in the order of the members.
    constexpr RasteriserEntries kOwn{Draw,   DrawSpaced,       Extent,  Widths,    Load,
                                     Unload, CountLoadedFiles, Outline, ReleaseAll};
    return RegisterModule(kBuiltInRasteriser, {Entry(TextOut, kOwn.textOut),
                                               Entry(ExtTextOut, kOwn.extTextOut),
                                               Entry(TextExtent, kOwn.textExtent),
                                               Entry(CharWidths, kOwn.charWidths),
                                               Entry(LoadFont, kOwn.loadFont),
                                               Entry(UnloadFile, kOwn.unloadFile),
                                               Entry(Query, kOwn.query),
                                               Entry(Escape, kOwn.escape),
                                               Entry(Release, kOwn.release),
                                               {kRasteriserVersionEntry, 0, reinterpret_cast<FARPROC>(Version)}});
}();

} // namespace

std::vector<OutlineFaceRecord> ReadOutlineFaces(const std::string& path) {
    const Bytes file = ReadFileContents(path).value_or(Bytes());
    std::vector<OutlineFaceRecord> faces;
    // The loop ends at the first record of another type or the first face that is cut short. An
    // unreadable file counts as an empty one.
    for (ByteReader records(file);;) {
        const WORD length = records.U16();
        if (records.U8() != kFaceRecord) return faces;
        // A reader of its own keeps ReadFace within the record. Bytes that follow the known fields
        // are skipped, because `records` has already moved past the whole length.
        ByteReader record(records.Take(length));
        OutlineFaceRecord face = ReadFace(record);
        if (!record.Ok()) return faces;
        faces.push_back(std::move(face));
    }
}

} // namespace platform
