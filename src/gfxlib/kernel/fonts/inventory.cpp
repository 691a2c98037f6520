// The host's fonts by index, and making a font from an index.
#include "gfxlib/kernel/fonts/inventory.h"

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/draw/draw_context.h"
#include "qor/qorlib/placed_text.h"

using namespace platform;

using namespace gfx;

namespace {

/// A font index is a byte, and those above the host's fonts stand for a drawing's own fonts: the host leaves 64.
constexpr std::size_t kMostFonts = 192;
// Handed through ENUMFONTS to GET_FONT as its last argument, to say which kind of font is being
// collected.
constexpr int kRasterPass = 0, kVectorPass = 1;
constexpr BYTE kStringPrecision = 1;
/// In a font mapping: a raster font of any size will do.
constexpr BYTE kAnyRasterSize = 0x02;

/// A TrueType font is never taken for one of GDI's stroke fonts, whatever its name.
enum class FontKind { Plain, Stroke, Raster };

struct HostFont {
    QorLogFont font;
    FontKind kind;
};

// A font's position is its index. Vector fonts come first and raster fonts after them, so an index
// below COUNTHOSTVECTORFONTS is a vector font.
std::vector<HostFont> gInventory;

bool IsStrokeFont(const QorLogFont& font) {
    static const std::vector<AnsiView> kNames{"Modern", "Roman", "Script"};
    static const std::vector<AnsiView> kPortedNames{"Courier Outline", "Helv Outline", "Symbol Set Outline",
                                                    "Tms Rmn Outline", "Times New Roman Outline"};
    // The name alone is not enough: the character set or the output precision must also mark a
    // stroke font. The porting layer has names of its own for them.
    return (font.lfCharSet == OEM_CHARSET || font.lfOutPrecision == kStringPrecision) &&
           std::ranges::count(gLibrary.portingLayerVersion ? kPortedNames : kNames, FaceOf(font)) != 0;
}

FontKind KindOf(const QorLogFont& font, int type) {
    // Tested before the TrueType bit, so a device font counts as raster whatever else its type
    // says.
    if (type & (RASTER_FONTTYPE | DEVICE_FONTTYPE)) return FontKind::Raster;
    return !(type & TRUETYPE_FONTTYPE) && IsStrokeFont(font) ? FontKind::Stroke : FontKind::Plain;
}

int CountOf(FontKind kind) {
    return int(std::ranges::count(gInventory, kind, &HostFont::kind));
}

std::shared_ptr<SymbolDrawContext> ContextOf(HDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->symbolContext : nullptr;
}

std::optional<QorLogFont> AskHook(HDC dc, unsigned index) {
    // Holding the shared pointer keeps the context alive while the hook runs, even if the hook
    // lets go of it elsewhere.
    const auto context = ContextOf(dc);
    QorLogFont font{};
    return context && context->fontHook && context->fontHook(dc, index, &font) ? std::optional(font) : std::nullopt;
}

/// Whether the font scales, or else is near enough to what was asked for.
bool PassesMatchTest(HDC dc, HFONT font, const LOGFONT& request, int expectedWidth, BYTE mapping) {
    // The metrics describe the font in use, so the candidate must be in the context before they
    // are read.
    const ScopedUse use(dc, font);
    const TEXTMETRIC metrics = GetTextMetrics(dc);
    if (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) return true;
    // From here on the font is a raster one, which can't serve a mapping that asks for scaling or
    // vectors, nor turned text.
    if (mapping & (QOR_FONT_VECTOR | QOR_FONT_SCALABLE) || request.lfEscapement || request.lfOrientation) return false;
    if (mapping & kAnyRasterSize) return true;
    // A negative height asks for the character height without internal leading, so the leading is
    // taken off the font's height before comparing.
    const int leading = request.lfHeight < 0 ? metrics.tmInternalLeading : 0;
    const SIZE got = LogicalSizeToDevice(dc, {metrics.tmMaxCharWidth, metrics.tmHeight - leading});
    const SIZE wanted = LogicalSizeToDevice(dc, {expectedWidth, std::abs(request.lfHeight)});
    // The height may be one unit over or a quarter under: for 16 wanted, 12 to 17 pass.
    if (got.cy > wanted.cy + 1 || got.cy < wanted.cy * 3 / 4) return false;
    // The width is looser, and zero leaves it untested: for 10 wanted, 5 to 11 pass.
    if (expectedWidth != 0 && (got.cx > wanted.cx + 1 || got.cx < wanted.cx / 2)) return false;
    // An italic font that nobody asked for is refused, while a missing slant is let through.
    return request.lfItalic || !metrics.tmItalic;
}

/// Whether the context's text is placed in GDI's stroke fonts, and in no other.
bool WantsStrokeFonts(unsigned mapping) {
    return (mapping & (QOR_FONT_VECTOR | QOR_FONT_SCALABLE)) == QOR_FONT_VECTOR;
}

/// The vector font whose family and pitch stand in for those asked for; only a stroke font where they are wanted.
QorLogFont SubstituteModel(int pitchAndFamily, unsigned mapping) {
    const bool strokesOnly = WantsStrokeFonts(mapping) || gSettings.subGdiVectOnly;
    const int wanted = strokesOnly ? FF_MODERN : pitchAndFamily;
    // Pitch is compared only when it was asked for: 0x22 must match in family and pitch, 0x20 in
    // family alone. FF_MODERN has no pitch bits, so a search for strokes goes by family.
    const int mask = wanted & kPitchMask ? kFamilyMask | kPitchMask : kFamilyMask;
    const HostFont* first = nullptr;
    for (const HostFont& host : gInventory) {
        if (host.kind == FontKind::Raster || (strokesOnly && host.kind != FontKind::Stroke)) continue;
        if ((host.font.lfPitchAndFamily & mask) == wanted) return host.font;
        // Remembers the first font eligible, for when no stroke font has the right family.
        if (!first) first = &host;
    }
    if (strokesOnly && first) return first->font;
    // Needs a listed font, which CREATEINDEXFONT makes sure of. GETDEFAULTFONT leaves the model
    // alone when there are no outline faces, and the first host font then remains the model.
    QorLogFont model = gInventory.front().font;
    GETDEFAULTFONT(&model);
    return model;
}

HFONT CreateSubstitute(LOGFONT font, unsigned mapping) {
    const QorLogFont model = SubstituteModel(font.lfPitchAndFamily, mapping);
    // Drops the sign, so a character height becomes a cell height of the same number.
    font.lfHeight = std::abs(font.lfHeight);
    font.lfOutPrecision = model.lfOutPrecision;
    font.lfClipPrecision = model.lfClipPrecision;
    font.lfQuality = model.lfQuality;
    // The model lends its precision, quality and pitch, but not its name: the face is set to
    // Modern below.
    font.lfPitchAndFamily = model.lfPitchAndFamily;
    font.lfCharSet = OEM_CHARSET;
    font.lfFaceName = "Modern";
    return CreateFontIndirect(font);
}

LOGFONT RequestFor(HDC dc, const IndexFont& wanted) {
    QorLogFont listed{};
    // An index that neither the list nor the hook knows yields font 0, so the request still has a
    // face.
    GETLOGFONT(dc, wanted.index, &listed);
    LOGFONT font = FromCaller(listed);
    font.lfHeight = wanted.height;
    // A stroke font asked for without a width gets 8/14 of its height: a height of 28, or of -28,
    // gives 16.
    font.lfWidth = wanted.width == 0 && IsStrokeFont(listed) ? MulDiv(std::abs(wanted.height), 8, 14) : wanted.width;
    font.lfEscapement = wanted.escapement;
    font.lfOrientation = wanted.orientation;
    // Weight and slant come from the style bits alone and replace those of the listed font.
    font.lfWeight = wanted.style & QOR_BOLD ? FW_BOLD : FW_NORMAL;
    font.lfItalic = wanted.style & QOR_ITALIC;
    font.lfUnderline = wanted.style & QOR_UNDERLINE;
    font.lfStrikeOut = wanted.style & QOR_STRIKE_OUT;
    return font;
}

HFONT CreateIndexFont(HDC dc, const IndexFont& wanted) {
    const LOGFONT request = RequestFor(dc, wanted);
    const DCRecord* record = LookupDCRecord(dc);
    const BYTE mapping = record ? record->fontMapping : 0;
    const unsigned vectorCount = COUNTHOSTVECTORFONTS();
    // Where strokes are wanted, a font that is not one is replaced before it is made, so it needs
    // no match test.
    if (!RealisesIndexFont(mapping, wanted.index) && WantsStrokeFonts(mapping))
        return CreateSubstitute(request, mapping);

    const HFONT font = CreateFontIndirect(request);
    // Vector fonts scale, so only indices after them are tested. With no vector font listed the
    // font is kept however poorly it fits.
    if (wanted.index < vectorCount || vectorCount == 0 ||
        PassesMatchTest(dc, font, request, wanted.expectedWidth, mapping))
        return font;
    constexpr int kKeepFailedFonts = 2;
    // The rejected font belongs to this function and is deleted here, unless the debug setting is
    // 2 or more and keeps it.
    if (gSettings.debugFonts < kKeepFailedFonts) DeleteObject(font);
    return CreateSubstitute(request, mapping);
}

} // namespace

void gfx::BuildFontLists() {
    if (!gInventory.empty()) return;
    BuildOutlineFaces();
    const OwnedDC display(CreateIC("DISPLAY"));
    // The vector pass must run first, since indices, vector counts and the default font's search
    // rely on vector fonts leading the list.
    for (const int pass : {kVectorPass, kRasterPass}) ENUMFONTS(display, nullptr, GET_FONT, pass);
}

void gfx::ReleaseFontLists() {
    gInventory.clear();
    ReleaseOutlineFaces();
}

bool gfx::RealisesIndexFont(unsigned fontMapping, unsigned index) {
    // An index past the list is a hook's font, which is not the host's to make.
    return index < gInventory.size() && (!WantsStrokeFonts(fontMapping) || gInventory[index].kind == FontKind::Stroke);
}

int gfx::DefaultFontIndex() {
    const AnsiView strokeFace = gLibrary.shiftJis ? "TTF ML (Ver. 0.89)" : "Modern";
    std::optional<int> found;
    // Walks the vector fonts alone. The named stroke font wins wherever it stands; failing that,
    // the first suitable font is used, and failing that, index 0.
    for (int index = 0, end = COUNTHOSTVECTORFONTS(); index < end; ++index) {
        const auto& [font, kind] = gInventory[index];
        if (kind == FontKind::Stroke && FaceOf(font) == strokeFace) return index;
        const bool suits =
            gLibrary.shiftJis ? FaceOf(font) == kJapaneseGothic : font.lfPitchAndFamily & (FF_ROMAN | FF_SWISS);
        if (suits && !found) found = index;
    }
    return found.value_or(0);
}

int GET_FONT(const QorLogFont* font, const QorTextMetric*, int type, intptr_t pass) {
    // Zero ends the enumeration. It also stops once the list is full, which keeps host indices
    // below 192.
    if (!font || gInventory.size() >= kMostFonts) return 0;
    return Guarded([&] {
        const FontKind kind = KindOf(*font, type);
        const bool readable = font->lfCharSet == ANSI_CHARSET || font->lfCharSet == SHIFTJIS_CHARSET;
        // Each font is taken in one pass only, and a raster font only if its character set is ANSI
        // or Shift-JIS.
        const bool wanted = kind == FontKind::Raster ? pass == kRasterPass && readable : pass == kVectorPass;
        if (!wanted || FaceOf(*font) == "QORLIB_RULER") return 1;
        // A face is listed once: a later font of the same name takes over, at the end of the list.
        std::erase_if(gInventory, [&](const HostFont& older) { return FaceOf(older.font) == FaceOf(*font); });
        gInventory.push_back({*font, kind});
        return 1;
    });
}

int COUNTHOSTFONTS() {
    return int(gInventory.size());
}

int COUNTHOSTVECTORFONTS() {
    return COUNTHOSTFONTS() - CountOf(FontKind::Raster);
}

QorFontHook SETFONTHOOK(QorDC dc, QorFontHook hook) {
    return Guarded([&] {
        const auto context = GetSymbolDrawContext(dc);
        // The fonts that are kept may be those of the other hook.
        if (context && context->fontHook != hook) context->fonts.Clear();
        // Returns the hook that was set before, so that the caller can put it back.
        return context ? std::exchange(context->fontHook, hook) : nullptr;
    });
}

int GETLOGFONT(QorDC dc, unsigned index, QorLogFont* font) {
    if (!font) return 0;
    const auto context = ContextOf(dc);
    // The hook is asked about indices past the host's fonts, and about all of them when the
    // context prefers the client's fonts.
    if (index >= gInventory.size() || (context && context->textDisplayMode & QOR_TEXT_CLIENT_FONTS)) {
        if (const auto supplied = AskHook(dc, index)) {
            *font = *supplied;
            return int(index);
        }
        // Font 0 stands in when the hook has no answer, and the result says so: with 40 fonts
        // listed, an unanswered 45 returns 0.
        index = 0;
    }
    // With nothing listed, the caller's record stays as it was.
    if (!gInventory.empty()) *font = gInventory[index].font;
    return int(index);
}

int GETFONTINDEX(QorDC dc, const char* face) {
    if (!face) return -1;
    // The hook's fonts follow the host's without a gap, so its first refusal ends the search. The
    // limit stops a hook that accepts every index.
    for (int index = COUNTHOSTFONTS(); index < INT16_MAX; ++index) {
        const auto supplied = AskHook(dc, index);
        if (!supplied) break;
        if (IsSameFace(FaceOf(*supplied), face)) return index;
    }
    // Runs down from the last font and ends at -1 when no name matches.
    int index = COUNTHOSTFONTS() - 1;
    while (index >= 0 && !IsSameFace(FaceOf(gInventory[index].font), face)) --index;
    return index;
}

QorFont CREATEINDEXFONT(QorDC dc, unsigned index, int height, int width, int expectedWidth, unsigned style,
                        int escapement, int orientation) {
    // Choosing a substitute may read the first listed font, so an empty list has to stop here.
    if (gInventory.empty()) return {};
    return Guarded([&] {
        return CreateIndexFont(dc, {index, height, width, expectedWidth, style, escapement, orientation});
    });
}
