// Choosing a face for a font, and what can be asked about it.
#include "platform/base/std_string.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/surface.h"
#include "platform/graphics/text.h"
#include "platform/graphics/typeface.h"

#include <QFontDatabase>
#include <cmath>
#include <set>

namespace platform {
namespace {

// Maps the font that a program asks for to an installed family, and derives sizes and metrics from
// it. Choose picks the family, Typeface::For caches the face that belongs to it, and RealizedFont
// works out the em, ascent and descent in logical units. The queries build on these steps, so that
// metrics, widths and outlines agree with one another. Enumeration alone avoids opening faces and
// gives typical numbers instead.
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";

/// Faces that documents and programs ask for by name, and what shows them when they are not installed.
struct StandIn {
    // Matched without regard to case, and reported as the name of the chosen face.
    const char* name;
    // The family that really draws the text.
    const char* family;
    BYTE outlineKind; ///< TMPF_* bits.
    // Whether EnumFonts offers it. A name that is not listed is still honoured when a font asks
    // for it.
    bool listed;
};
constexpr BYTE kTrueType = TMPF_VECTOR | TMPF_TRUETYPE;
// Choose falls back on Arial, Times New Roman and Courier New by name, so those rows must stay.
// Modern is the only row with the vector bit alone, which is what gives it the OEM character set.
constexpr StandIn kStandIns[] = {
    {"Arial", kSans, kTrueType, true},
    {"Times New Roman", kSerif, kTrueType, true},
    {"Courier New", kMono, kTrueType, true},
    {"Modern", kSans, TMPF_VECTOR, true},
    {"Helv", kSans, kTrueType, false},
    {"Helvetica", kSans, kTrueType, false},
    {"MS Sans Serif", kSans, kTrueType, false},
    {"Small Fonts", kSans, kTrueType, false},
    {"Tms Rmn", kSerif, kTrueType, false},
    {"Times", kSerif, kTrueType, false},
    {"MS Serif", kSerif, kTrueType, false},
    {"Courier", kMono, kTrueType, false},
    {"System", kSans, 0, false},
};

// Null when the table has no such name.
const StandIn* FindStandIn(std::string_view name) {
    const auto* found =
        std::ranges::find_if(kStandIns, [name](const StandIn& it) { return EqualsIgnoreCase(it.name, name); });
    return found == std::end(kStandIns) ? nullptr : found;
}

/// The scalable families, by their names in lower case.
const std::map<std::string, QString>& InstalledFamilies() {
    // Built once and never destroyed, so references to it stay good even while the program shuts
    // down.
    static const auto& families = *new std::map<std::string, QString>([] {
        // Qt's font database needs an application object, so this comes first.
        EnsureApplication();
        std::map<std::string, QString> found;
        for (const QString& family : QFontDatabase::families()) {
            // Qt adds three generic names of its own, and tells namesakes apart by a foundry in brackets.
            if (family == "Serif" || family == "Sans Serif" || family == "Monospace") continue;
            const QString plain = family.section(" [", 0, 0);
            // Of namesakes from several foundries, emplace keeps the first.
            if (QFontDatabase::isSmoothlyScalable(family)) found.emplace(AsciiLower(StdString(plain)), plain);
        }
        return found;
    }());
    return families;
}

struct Choice {
    std::string name;
    QString family;
    // The default suits installed families, for which Choose gives no kind.
    BYTE outlineKind = kTrueType;
};

Choice Choose(const LOGFONT& font) {
    const auto installed = InstalledFamilies().find(AsciiLower(font.lfFaceName));
    if (installed != InstalledFamilies().end()) return {StdString(installed->second), installed->second};
    const StandIn* standIn = FindStandIn(font.lfFaceName);
    if (!standIn) {
        // The upper four bits hold the family and the lowest two the pitch.
        const int family = font.lfPitchAndFamily & 0xF0;
        const bool fixed = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN;
        standIn = FindStandIn(fixed ? "Courier New" : family == FF_ROMAN ? "Times New Roman" : "Arial");
    }
    return {standIn->name, standIn->family, standIn->outlineKind};
}

// Weights are reduced to two: 600 and above is bold, so 500 is reported and drawn as normal.
bool IsBold(const LOGFONT& font) {
    return font.lfWeight >= FW_SEMIBOLD;
}

// Judges by the name alone: "Liberation Serif" is roman, while "Sans" rules out the "Serif" in a
// name that has both. A serif face whose name says neither "Serif" nor "Roman" counts as swiss.
BYTE FamilyOf(const QString& name, bool fixedPitch) {
    if (fixedPitch) return FF_MODERN;
    const bool serifs = (name.contains("Serif") && !name.contains("Sans")) || name.contains("Roman");
    return serifs ? FF_ROMAN : FF_SWISS;
}

int Whole(double value) {
    // Clamped before rounding, since an extreme size or scale could otherwise exceed what an int
    // holds.
    return int(std::lround(std::clamp<double>(value, -kDeviceLimit, kDeviceLimit)));
}

// The em for a height of 0, in pixels at the resolution kDisplayDpi.
constexpr int kDefaultEm = 13;

/// The em of the context's font in logical units. Only a cell height needs the face's measures.
double EmHeight(const DeviceContext& dc, const Typeface& face) {
    const LOGFONT& request = dc.state.font.data->font;
    const double height = request.lfHeight == 0 ? -kDefaultEm : request.lfHeight;
    // A negative height is the em itself, a positive one the height of the cell. With an ascent of
    // 0.9 and a descent of 0.2 of the em, a cell of 22 gives an em of 20.
    double em = height < 0 ? -height : height / (face.Measure().ascent + face.Measure().descent);
    // Default and stock sizes follow the device instead of the mapping. Dividing by the scale
    // cancels the later multiplication by it, so at three times kDisplayDpi the default em comes
    // to 39 device pixels under any mapping.
    if (request.lfHeight == 0 || dc.state.font.data->stock)
        em *= dc.driver->Capability(LOGPIXELSY) / (kDisplayDpi * dc.state.mapping.ScaleY());
    return em;
}

// The results are in logical units, apart from the aspect fields, which hold the device's
// resolution.
TEXTMETRIC MetricsOf(const DeviceContext& dc) {
    const RealizedFont font(dc);
    const Typeface::Measures& measures = font.face.Measure();
    const Choice choice = Choose(font.request);
    // Stock fonts are reported without the vector and TrueType bits, whatever face draws them.
    const BYTE outlineKind = dc.state.font.data->stock ? 0 : choice.outlineKind;
    // The internal leading is what the cell has beyond the em, and never negative.
    // TMPF_FIXED_PITCH means the opposite of its name: it is set for faces of variable pitch, here
    // and in Describe.
    return {.tmHeight = font.ascent + font.descent,
            .tmAscent = font.ascent,
            .tmDescent = font.descent,
            .tmInternalLeading = std::max(font.ascent + font.descent - Whole(font.emHeight), 0),
            .tmExternalLeading = Whole(measures.leading * font.emHeight),
            .tmAveCharWidth = std::max(Whole(measures.averageWidth * font.emWidth), 1),
            .tmMaxCharWidth = std::max(Whole(measures.maxWidth * font.emWidth), 1),
            .tmWeight = IsBold(font.request) ? FW_BOLD : FW_NORMAL,
            .tmItalic = font.request.lfItalic,
            .tmUnderlined = font.request.lfUnderline,
            .tmStruckOut = font.request.lfStrikeOut,
            .tmFirstChar = ' ',
            .tmLastChar = 0xFF,
            .tmDefaultChar = '?',
            .tmBreakChar = ' ',
            .tmPitchAndFamily = BYTE(FamilyOf(choice.family, measures.fixedPitch) | outlineKind |
                                     (measures.fixedPitch ? 0 : TMPF_FIXED_PITCH)),
            .tmCharSet = outlineKind == TMPF_VECTOR ? OEM_CHARSET : ANSI_CHARSET,
            .tmDigitizedAspectX = dc.driver->Capability(LOGPIXELSX),
            .tmDigitizedAspectY = dc.driver->Capability(LOGPIXELSY)};
}

/// Describes a face without opening its file, which would be slow where hundreds are installed: the metrics are
/// typical.
EnumeratedFont Describe(const std::string& name, bool bold, bool italic) {
    constexpr int kHeight = 36, kAscent = 29, kInternalLeading = 4, kAverageWidth = 14;
    // The names that EnumFonts collects are in lower case; the choice brings back the proper
    // spelling.
    const Choice choice = Choose({.lfFaceName = name});
    const bool fixed = QFontDatabase::isFixedPitch(choice.family);
    const BYTE family = FamilyOf(choice.family, fixed);
    const BYTE charSet = choice.outlineKind == TMPF_VECTOR ? OEM_CHARSET : ANSI_CHARSET;
    const int weight = bold ? FW_BOLD : FW_NORMAL;
    return {{.lfHeight = kHeight,
             .lfWidth = kAverageWidth,
             .lfWeight = weight,
             .lfItalic = italic,
             .lfCharSet = charSet,
             .lfPitchAndFamily = BYTE(family | (fixed ? FIXED_PITCH : VARIABLE_PITCH)),
             .lfFaceName = choice.name},
            {.tmHeight = kHeight,
             .tmAscent = kAscent,
             .tmDescent = kHeight - kAscent,
             .tmInternalLeading = kInternalLeading,
             .tmAveCharWidth = kAverageWidth,
             .tmMaxCharWidth = kHeight,
             .tmWeight = weight,
             .tmItalic = italic,
             .tmPitchAndFamily = BYTE(family | choice.outlineKind | (fixed ? 0 : TMPF_FIXED_PITCH)),
             .tmCharSet = charSet},
            choice.outlineKind == kTrueType ? TRUETYPE_FONTTYPE : 0};
}

/// Qt gives cubics. Those raised from quadratics come back exactly; a true one is halved until the halves are close.
void AppendCurve(GlyphContour& contour, std::array<QPointF, 4> cubic, int halvings = 2) {
    const auto [start, first, second, end] = cubic;
    // A quadratic with control point q gives a cubic the controls (start + 2q) / 3 and (end + 2q)
    // / 3. Solving each for q gives two estimates, which agree for a raised quadratic. From (0,0)
    // to (6,0) with the controls (2,4) and (4,4), both are (3,6).
    const QPointF fromStart = (3 * first - start) / 2;
    const QPointF fromEnd = (3 * second - end) / 2;
    // Close means within a fiftieth of the distance between the ends. Two halvings at most allow
    // four pieces, the last of which are taken even if they are not close.
    if (halvings == 0 || (fromStart - fromEnd).manhattanLength() <= (end - start).manhattanLength() / 50) {
        const QPointF control = (fromStart + fromEnd) / 2;
        contour.segments.push_back({GlyphContour::Point{control.x(), control.y()}, {end.x(), end.y()}});
        return;
    }
    // The point at the middle of the cubic. Both halves use it, so the pieces meet exactly.
    const QPointF middle = (start + 3 * first + 3 * second + end) / 8;
    // The first half must be added first, because a segment holds no start of its own and
    // continues from the end of the one before.
    AppendCurve(contour, {start, (start + first) / 2, (start + 2 * first + second) / 4, middle}, halvings - 1);
    AppendCurve(contour, {middle, (first + 2 * second + end) / 4, (second + end) / 2, end}, halvings - 1);
}

} // namespace

const Typeface& Typeface::For(const FontData& font) {
    // The face is looked up once and kept with the font's data, so whatever Find returns must live
    // as long as that data. Later calls do not look at the request again.
    if (!font.face) font.face = &Find(Choose(font.font).family, IsBold(font.font), font.font.lfItalic);
    return *font.face;
}

// The em depends on the face, and members are initialised in the order of their declaration, so
// `face` must stay declared before `emHeight`.
RealizedFont::RealizedFont(const DeviceContext& dc)
    : request(dc.state.font.data->font), face(Typeface::For(*dc.state.font.data)), emHeight(EmHeight(dc, face)) {
    const Mapping& mapping = dc.state.mapping;
    const Typeface::Measures& measures = face.Measure();
    const double height = request.lfHeight == 0 ? -kDefaultEm : request.lfHeight;
    // A width asks for an average character: 10 with an average of 0.5 em gives an em 20 wide.
    // Without one the em is made as wide as it is high on the device, which takes both scales when
    // they differ.
    emWidth = request.lfWidth != 0 ? std::abs(double(request.lfWidth)) / measures.averageWidth
                                   : emHeight * mapping.ScaleY() / mapping.ScaleX();
    ascent = std::max(Whole(measures.ascent * emHeight), 1);
    // For a cell height the descent is what the ascent leaves of it. Rounded separately, 10.5 and
    // 2.5 of a cell of 13 would give 11 and 3, one too many.
    descent = request.lfHeight > 0 ? std::max(Whole(height) - ascent, 0) : Whole(measures.descent * emHeight);
}

// Rounded to whole logical units for each character.
int RealizedFont::Width(char32_t character) const {
    return Whole(face.GlyphOf(character).advance * emWidth);
}

QFont ToQFont(HFONT handle) {
    auto data = FindObject(handle);
    // A handle that finds no font falls back on the system font.
    if (!data) data = FindObject(GetStockObject(SYSTEM_FONT));
    // EmHeight works on a context, so a temporary one stands for the display. It needs a driver,
    // which is asked for the resolution.
    DeviceContext display;
    display.driver = std::make_shared<DeviceDriver>();
    display.state.font.data = data;
    const Typeface& face = Typeface::For(*data);
    // A copy, so the changes below do not touch the shared face.
    QFont font = face.Font();
    font.setStyleStrategy(QFont::PreferDefault);
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(Whole(EmHeight(display, face)), 1));
    font.setUnderline(data->font.lfUnderline);
    font.setStrikeOut(data->font.lfStrikeOut);
    return font;
}

// A stale handle gives metrics that are all zero.
TEXTMETRIC GetTextMetrics(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? MetricsOf(*dc) : TEXTMETRIC{};
}

// The face that was chosen, not the one asked for: an unknown name can come back as Arial.
std::string GetTextFace(HDC handle) {
    const DeviceContext* dc = FindDC(handle);
    return dc ? Choose(dc->state.font.data->font).name : std::string();
}

std::vector<int> GetCharWidth(HDC handle, int first, int last) {
    const DeviceContext* dc = FindDC(handle);
    // Characters are single bytes, so a range outside 0 to 255 gives nothing at all, as does one
    // whose end lies before its start.
    if (!dc || first < 0 || last > UINT8_MAX) return {};
    const RealizedFont font(*dc);
    std::vector<int> widths;
    for (int character = first; character <= last; ++character)
        widths.push_back(font.Width(AnsiToUnicode(char(character))));
    return widths;
}

std::vector<EnumeratedFont> EnumFonts(HDC dc, std::string_view face) {
    std::vector<EnumeratedFont> fonts;
    if (!IsValidDC(dc)) return fonts;
    std::set<std::string> names;
    // A name must leave room for the closing zero in LF_FACESIZE characters.
    for (const auto& [name, family] : InstalledFamilies())
        if (name.size() < LF_FACESIZE) names.insert(name);
    for (const StandIn& standIn : kStandIns)
        if (standIn.listed) names.insert(AsciiLower(standIn.name));

    if (face.empty()) {
        // Without a name, each face appears once, in its regular style.
        for (const std::string& name : names) fonts.push_back(Describe(name, false, false));
    } else if (names.contains(AsciiLower(face))) {
        // A named face gives four styles in the order regular, bold, italic, bold italic. Names
        // that are not listed, such as Helv, give none unless they are installed.
        for (const bool italic : {false, true})
            for (const bool bold : {false, true}) fonts.push_back(Describe(std::string(face), bold, italic));
    }
    return fonts;
}

std::optional<GlyphOutline> GetGlyphOutline(HDC handle, BYTE character) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return std::nullopt;
    const RealizedFont font(*dc);
    // The glyph brings the face that its index belongs to, and the outline must be taken from that
    // one.
    const Typeface::Glyph& glyph = font.face.GlyphOf(AnsiToUnicode(char(character)));
    // The em in device pixels, so the outline and the advance come out in device units and
    // unrounded.
    const double width = font.emWidth * dc->state.mapping.ScaleX();
    const double height = font.emHeight * dc->state.mapping.ScaleY();
    // The negative height turns the y axis over.
    const QPainterPath path = QTransform::fromScale(width, -height).map(glyph.face->Outline(glyph.index));

    GlyphOutline outline{{}, glyph.advance * width};
    for (int i = 0; i < path.elementCount(); ++i) {
        // Qt stores a curve as three elements, of which only the first answers to isCurveTo; the
        // other two match no branch and are passed over. The curve starts at the element before
        // it, the end of the previous segment.
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo())
            outline.contours.push_back({{element.x, element.y}, {}});
        else if (element.isLineTo())
            outline.contours.back().segments.push_back({std::nullopt, {element.x, element.y}});
        else if (element.isCurveTo())
            AppendCurve(outline.contours.back(),
                        {path.elementAt(i - 1), element, path.elementAt(i + 1), path.elementAt(i + 2)});
    }
    // A move with nothing drawn after it leaves a contour without segments.
    std::erase_if(outline.contours, [](const GlyphContour& contour) { return contour.segments.empty(); });
    return outline;
}

} // namespace platform
