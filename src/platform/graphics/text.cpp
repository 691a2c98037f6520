// Measuring and placing lines of text.
#include "platform/graphics/text.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/typeface.h"

#include <cmath>
#include <numeric>

namespace platform {
namespace {

// The bits of TA_CENTER include that of TA_RIGHT, and those of TA_BASELINE include that of
// TA_BOTTOM, so each serves as the mask for its axis.
constexpr UINT kHorizontalAlignment = TA_CENTER;
constexpr UINT kVerticalAlignment = TA_BASELINE;

// Gives one element for each code point, also beyond 16 bits, so that advances and glyphs can
// share an index. Malformed bytes become replacement characters.
std::u32string Decode(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU32String();
}

std::u32string Decode(AnsiView text) {
    std::u32string characters(text.size(), 0);
    std::ranges::transform(text, characters.begin(), AnsiToUnicode);
    return characters;
}

/// The distance from each character to the next, in whole logical units.
std::vector<int> AdvancesOf(const DcState& state, const RealizedFont& font, std::u32string_view text) {
    std::vector<int> advances;
    advances.reserve(text.size());
    int extraLeft = state.breakExtra;
    int breaksLeft = state.breakCount;
    for (const char32_t character : text) {
        // Dividing what is left by the spaces left uses up the extra exactly: 7 over 3 spaces
        // gives 2, 2 and 3. Later spaces get nothing.
        const int share = character == U' ' && breaksLeft > 0 ? extraLeft / breaksLeft-- : 0;
        extraLeft -= share;
        advances.push_back(font.Width(character) + state.characterExtra + share);
    }
    return advances;
}

// Summed in 64 bits and then clamped, so that a long string cannot overflow.
int Total(std::span<const int> advances) {
    return Clamp32(std::accumulate(advances.begin(), advances.end(), std::int64_t(0)));
}

// The height comes from the font alone, so an empty string still has it. A handle that is not
// found gives a zero size.
SIZE Extent(HDC handle, std::u32string_view text) {
    const DeviceContext* dc = FindDC(handle);
    if (!dc) return {};
    const RealizedFont font(*dc);
    return {Total(AdvancesOf(dc->state, font, text)), font.ascent + font.descent};
}

/// A line of text on the device. Its own coordinates run along the baseline and down from it, in pixels.
class PlacedLine {
public:
    // The descent is the rounded full height less the rounded ascent, so that the band is as high
    // as the rounded line: 10.4 and 3.4 pixels give 10 and 4, not 10 and 3. The line keeps
    // references to `dc` and `font`, which must outlive it.
    PlacedLine(const DeviceContext& dc, const RealizedFont& font, POINT at, int logicalWidth)
        : m_dc(dc), m_font(font), m_scaleX(dc.state.mapping.ScaleX()), m_scaleY(dc.state.mapping.ScaleY()),
          m_width(logicalWidth * m_scaleX), m_ascent(std::round(font.ascent * m_scaleY)),
          m_descent(std::round((font.ascent + font.descent) * m_scaleY) - m_ascent) {
        const UINT across = dc.state.textAlign & kHorizontalAlignment;
        const UINT down = dc.state.textAlign & kVerticalAlignment;
        const POINT anchor = dc.state.mapping.ToDevice(at);
        // The transform added last is applied first: a point is shifted for the alignment, then
        // turned, then moved to the anchor. The minus is there because Qt turns clockwise and an
        // escapement counts the other way.
        m_toDevice.translate(anchor.x, anchor.y).rotate(-Degrees());
        m_toDevice.translate(-std::round(across == TA_CENTER  ? m_width / 2
                                         : across == TA_RIGHT ? m_width
                                                              : 0),
                             down == TA_BASELINE ? 0
                             : down == TA_BOTTOM ? -m_descent
                                                 : m_ascent);
    }

    void Draw(std::u32string_view text, std::span<const int> advances, bool evenOut, const Clip& clip) const {
        const DcState& state = m_dc.state;
        // The band must come first, or it would cover the glyphs.
        if (state.bkMode == OPAQUE) FillBand(-m_ascent, m_ascent + m_descent, state.bkColor, clip);
        WriteGlyphs(text, advances, evenOut, clip);

        constexpr double kStrikeOutHeight = 0.3;
        const Typeface::Measures& measures = m_font.face.Measure();
        const double thickness = std::max(std::round(measures.lineThickness * Em()), 1.0);
        // The underline starts at least a pixel below the baseline but is pulled up to end within
        // the descent: with offset 2, thickness 2 and descent 3 it starts at 1. If the descent is
        // thinner than the line, the maximum below stops it at the baseline.
        const double underline =
            std::min(std::max(std::round(measures.underlineOffset * Em()), 1.0), m_descent - thickness);
        if (m_font.request.lfUnderline) FillBand(std::max(underline, 0.0), thickness, state.textColor, clip);
        if (m_font.request.lfStrikeOut)
            FillBand(-std::round(kStrikeOutHeight * Em()), thickness, state.textColor, clip);
    }

private:
    double Em() const { return m_font.emHeight * m_scaleY; }
    double Degrees() const { return m_font.request.lfEscapement % 3600 / 10.0; }

    POINT OnDevice(double along, double down) const {
        const QPointF at = m_toDevice.map(QPointF(along, down));
        const auto whole = [](double value) {
            // Clamped first, as converting a double that is out of range to int is undefined.
            // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
            return int(std::floor(std::clamp<double>(value, -kDeviceLimit, kDeviceLimit) + 0.5));
        };
        return {whole(at.x()), whole(at.y())};
    }

    // A polygon and not a rectangle, because the line may be turned.
    Figure Band(double left, double top, double right, double bottom) const {
        return {Figure::Kind::Polygon,
                {{OnDevice(left, top), OnDevice(right, top), OnDevice(right, bottom), OnDevice(left, bottom)}}};
    }

    void FillBand(double top, double height, COLORREF color, const Clip& clip) const {
        const Ink ink{std::nullopt, Paint{m_dc.Resolve(color)}, RasterOp::FromMix(R2_COPYPEN)};
        m_dc.canvas->Draw(Band(0, top, m_width, top + height), ink, clip);
    }

    /// With `evenOut` the glyphs keep their true proportions within the line's width, which hides the rounding of each.
    void WriteGlyphs(std::u32string_view text, std::span<const int> advances, bool evenOut, const Clip& clip) const {
        constexpr double kLargestEm = 16000; // The font engine goes no further.
        const double emWidth = m_font.emWidth * m_scaleX;
        // Text too large for the engine loses its glyphs only; `Draw` still paints the band and
        // the underline.
        if (Em() > kLargestEm || emWidth > kLargestEm) return;
        GlyphLine line{{},        m_toDevice.map(QPointF()),          Em(), emWidth / Em(),
                       Degrees(), m_dc.Resolve(m_dc.state.textColor), {}};
        if (std::abs(line.stretch - 1) < 0.001) line.stretch = 1;

        line.glyphs.reserve(text.size());
        double offset = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Typeface::Glyph& glyph = m_font.face.GlyphOf(text[i]);
            line.glyphs.push_back({glyph.face, glyph.index, offset});
            offset += evenOut ? glyph.advance : advances[i] * m_scaleX;
        }
        // `offset` now holds the sum of the natural advances. Advances of 0.5 and 0.25 in a width
        // of 12 are scaled by 16, which puts the second glyph at 8. The test avoids dividing by
        // zero when no glyph has an advance.
        if (evenOut && offset > 0)
            for (GlyphLine::Glyph& glyph : line.glyphs) glyph.offset *= m_width / offset;

        // Needs at least one glyph, which `Write` ensures by returning early on empty text. The
        // first glyph need not be the leftmost, as a caller's advances may be negative.
        const auto [first, last] = std::ranges::minmax(line.glyphs, {}, &GlyphLine::Glyph::offset);
        line.bounds = BoundsOf(Band(first.offset - emWidth - 1, -m_ascent - Em() / 2 - 1, last.offset + 2 * emWidth + 1,
                                    m_descent + Em() / 2 + 1));
        m_dc.canvas->Write(line, clip);
    }

    const DeviceContext& m_dc;
    const RealizedFont& m_font;
    double m_scaleX;
    double m_scaleY;
    double m_width;
    double m_ascent;
    double m_descent;
    QTransform m_toDevice;
};

void AdvancePosition(DcState& state, int width) {
    const UINT across = state.textAlign & kHorizontalAlignment;
    if (across == TA_CENTER) return;
    // On a reversed x axis the text still runs to the right on the device, so the logical position
    // has to move the other way. Centred text leaves it alone.
    const bool mirrored = (state.mapping.windowExt.cx < 0) != (state.mapping.viewportExt.cx < 0);
    state.position.x = Clamp32(state.position.x + std::int64_t(width) * ((across == TA_RIGHT) != mirrored ? -1 : 1));
}

bool Write(DeviceContext& dc, POINT at, UINT options, const RECT* rect, std::u32string_view text,
           std::span<const int> given) {
    Clip clip = dc.state.clip;
    if (rect && dc.canvas) {
        const RECT box = dc.state.mapping.ToDevice(*rect);
        if (options & ETO_OPAQUE)
            dc.canvas->Fill({&box, 1}, {dc.Resolve(dc.state.bkColor)}, RasterOp::FromMix(R2_COPYPEN), clip);
        // Narrows a copy, so the context keeps its own clip. Without a clip the box alone is the
        // limit.
        if (options & ETO_CLIPPED) clip = clip ? *clip & ToQRect(box) : QRegion(ToQRect(box));
    }
    const bool fromPosition = dc.state.textAlign & TA_UPDATECP;
    // This comes after the fill, so that ETO_OPAQUE works for an empty string. Without a canvas
    // the text is still measured if it has to move the position.
    if (text.empty() || (!dc.canvas && !fromPosition)) return true;

    const RealizedFont font(dc);
    std::vector<int> advances = AdvancesOf(dc.state, font, text);
    // Characters beyond the end of `given` keep the font's advances, and surplus entries are
    // ignored.
    std::copy_n(given.begin(), std::min(given.size(), advances.size()), advances.begin());
    // Any spacing that was asked for must be kept exactly, so only plain text is evened out.
    const bool evenOut = given.empty() && dc.state.characterExtra == 0 && dc.state.breakExtra == 0;
    if (dc.canvas)
        PlacedLine(dc, font, fromPosition ? dc.state.position : at, Total(advances))
            .Draw(text, advances, evenOut, clip);
    // Moved only after drawing, which starts from the old position.
    if (fromPosition) AdvancePosition(dc.state, Total(advances));
    return true;
}

} // namespace

SIZE GetTextExtent(HDC dc, std::string_view text) {
    return Extent(dc, Decode(text));
}

SIZE GetTextExtent(HDC dc, AnsiView text) {
    return Extent(dc, Decode(text));
}

bool TextOut(HDC dc, int x, int y, std::string_view text) {
    return ExtTextOut(dc, x, y, 0, nullptr, text);
}

bool TextOut(HDC dc, int x, int y, AnsiView text) {
    return ExtTextOut(dc, x, y, 0, nullptr, text);
}

bool ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, std::string_view text,
                std::span<const int> advances) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    // The recorder gets the text as Windows-1252, while the drawing below uses all of its
    // characters.
    if (dc->recorder) dc->recorder->AddText({x, y}, options, rect, ToAnsi(text), advances);
    return Write(*dc, {x, y}, options, rect, Decode(text), advances);
}

bool ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, AnsiView text,
                std::span<const int> advances) {
    DeviceContext* dc = FindDC(handle);
    if (!dc) return false;
    if (dc->recorder) dc->recorder->AddText({x, y}, options, rect, text, advances);
    return Write(*dc, {x, y}, options, rect, Decode(text), advances);
}

} // namespace platform
