// Listing outline faces beside the host's.
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "gfxlib/kernel/settings.h"

using namespace platform;

using namespace gfx;

namespace {

/// These keep the same indexes on every host, and their place in an inventory that is full.
constexpr std::string_view kCommonFaces[] = {"Arial", "Times New Roman", "Courier New", "Modern"};
constexpr std::pair<std::string_view, BYTE> kFamilies[] = {{"Swiss", FF_SWISS},
                                                           {"Roman", FF_ROMAN},
                                                           {"Modern", FF_MODERN},
                                                           {"Script", FF_SCRIPT},
                                                           {"Decorative", FF_DECORATIVE}};
constexpr int kListedHeight = 20, kListedLeading = 2;

// What ENUM_FONTS_SCREEN needs to reach the caller's procedure; it travels as the packed `data` of
// Report.
struct Enumeration {
    QorFontEnumProc proc;
    intptr_t data;
};

BYTE FamilyOf(const OutlineFace& face) {
    for (const auto& [name, family] : kFamilies)
        if (EqualsIgnoreCase(name, face.family)) return family;
    return FF_DONTCARE;
}

EnumeratedFont Describe(const OutlineFace& face) {
    EnumeratedFont described;
    auto& [font, metrics, type] = described;
    font.lfFaceName = ToUtf8(face.name);
    font.lfPitchAndFamily = FamilyOf(face) | VARIABLE_PITCH;
    // Despite its name, this bit set in tmPitchAndFamily means a variable pitch, so it agrees with
    // VARIABLE_PITCH above.
    metrics.tmPitchAndFamily = FamilyOf(face) | TMPF_FIXED_PITCH;
    // Without an em there is nothing to divide by, so such a face is listed with its names and
    // family only.
    if (face.unitsPerEm == 0) return described;
    // From font units to a height of 20: with 1000 units to the em, an ascent of 800 becomes 16.
    const auto scaled = [&](int measure) { return MulDiv(kListedHeight, measure, face.unitsPerEm); };
    font.lfHeight = metrics.tmHeight = kListedHeight;
    font.lfWidth = metrics.tmAveCharWidth = scaled(face.averageWidth);
    font.lfWeight = metrics.tmWeight = face.weight;
    font.lfItalic = metrics.tmItalic = face.italic;
    font.lfUnderline = metrics.tmUnderlined = face.underline;
    metrics.tmAscent = scaled(face.ascent);
    metrics.tmDescent = scaled(face.descent);
    metrics.tmInternalLeading = kListedLeading;
    metrics.tmMaxCharWidth = scaled(face.maxWidth);
    return described;
}

/// Those that a caller can name, the common ones first.
std::vector<EnumeratedFont> HostFonts(HDC dc, AnsiView face) {
    std::vector<EnumeratedFont> fonts = EnumFonts(dc, ToUtf8(face));
    // Drops a name that does not survive the way to the caller's character set and back, since the
    // caller could not ask for it again.
    std::erase_if(fonts,
                  [](const EnumeratedFont& it) { return ToUtf8(ToAnsi(it.font.lfFaceName)) != it.font.lfFaceName; });
    // Sorts by the place in kCommonFaces. A name that is not there yields the end of the table, so
    // it comes after the common ones, and the stable sort keeps the host's order among those.
    std::ranges::stable_sort(
        fonts, {}, [](const EnumeratedFont& it) { return std::ranges::find(kCommonFaces, it.font.lfFaceName); });
    return fonts;
}

// Stops at the first 0 from the procedure. `answer` is the result so far: if it is 0 already
// nothing is reported, and an empty list hands it back unchanged.
int Report(const std::vector<EnumeratedFont>& fonts, QorFontEnumProc proc, intptr_t data, int answer) {
    for (std::size_t i = 0; i < fonts.size() && answer != 0; ++i) {
        const QorLogFont font = ForCaller(fonts[i].font);
        const QorTextMetric metrics = ForCaller(fonts[i].metrics);
        answer = proc(&font, &metrics, fonts[i].type, data);
    }
    return answer;
}

} // namespace

int ENUMFONTS(QorDC dc, const char* face, QorFontEnumProc proc, intptr_t data) {
    if (!proc) return 0;
    return Guarded([&] {
        // A null face counts as an empty name, which lists every face.
        const AnsiView name = face ? face : "";
        std::vector<EnumeratedFont> outlines;
        for (const OutlineFace& outline : OutlineFaces())
            if (name.empty() || IsSameFace(outline.name, name)) outlines.push_back(Describe(outline));
        const int answer = Report(outlines, proc, data, 1);
        // The host's fonts are left out when the named face is an outline face, or when only
        // outlines are wanted and there are some. With no outline to show, the host is asked in
        // either case.
        if (!outlines.empty() && (!name.empty() || gSettings.outlineOnly)) return answer;
        // Lives on this stack frame, so the packed pointer is good only until Report returns.
        Enumeration client{proc, data};
        return Report(HostFonts(dc, name), ENUM_FONTS_SCREEN, PackPointer(&client), answer);
    });
}

int ENUM_FONTS_SCREEN(const QorLogFont* font, const QorTextMetric* metrics, int type, intptr_t enumeration) {
    const auto* client = UnpackPointer<Enumeration>(enumeration);
    if (!font || !client) return 0;
    const bool sideways = font->lfFaceName[0] == '@';
    // Names with a leading @ are the host's faces for vertical text. They are passed over with 1,
    // which lets the listing go on; 0 would end it.
    return sideways ? 1 : client->proc(font, metrics, type, client->data);
}
