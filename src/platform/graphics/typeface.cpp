// The glyphs and measures of an installed face.
#include "platform/graphics/typeface.h"

#include "platform/graphics/surface.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace platform {
namespace {

// Finds installed faces and gives their glyphs, measures, sized fonts and outlines. Find keeps one
// shared face for a family and style, and the costly parts wait until they are asked for: Designed
// loads an unhinted font at this many pixels to the em, and measures, glyph look-ups and outlines
// are divided by the same number to give ems. Drawing uses AtSize, which hints. The caches are
// filled from const methods without a lock, so calls must not run at the same time.
constexpr int kDesignEm = 2048;

} // namespace

const Typeface::Design& Typeface::Designed() const {
    if (m_design) return *m_design;
    QFont design = m_font;
    design.setPixelSize(kDesignEm);
    design.setHintingPreference(QFont::PreferNoHinting);
    Design& made = m_design.emplace(Design{QRawFont::fromFont(design), {}});
    const QRawFont& raw = made.font;
    Measures& measures = made.measures;

    constexpr std::u32string_view kSample = U"the quick brown fox jumps over the lazy dog";
    const auto advanceOf = [&raw](char32_t character) {
        const auto indexes = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
        // A font that returns no glyph gives an advance of 0. An advance of 1024 pixels is 0.5 em.
        return raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics).value(0).x() / kDesignEm;
    };
    // The spaces of the sample count towards the average like its letters.
    for (const char32_t character : kSample) measures.averageWidth += advanceOf(character) / kSample.size();
    constexpr double kLeast = 0.01; // Keeps a damaged font file from causing a division by zero.
    measures.averageWidth = std::max(measures.averageWidth, kLeast);
    measures.ascent = std::max(raw.ascent() / kDesignEm, kLeast);
    measures.descent = std::max(raw.descent() / kDesignEm, 0.0);
    measures.leading = std::max(raw.leading() / kDesignEm, 0.0);
    measures.maxWidth = std::max({advanceOf(U'W'), advanceOf(U'@'), advanceOf(U'\u2030')});
    measures.underlineOffset = raw.underlinePosition() / kDesignEm;
    measures.lineThickness = raw.lineThickness() / kDesignEm;
    measures.fixedPitch = advanceOf(U'i') == advanceOf(U'W');
    return made;
}

const Typeface& Typeface::Find(const QString& family, bool bold, bool italic) {
    // Never destroyed, so that references held by other static objects stay good at exit. The
    // pointers keep a face's address fixed while the map grows.
    static auto& faces = *new std::map<std::tuple<QString, bool, bool>, std::unique_ptr<Typeface>>;
    auto& face = faces[{family, bold, italic}];
    if (!face) {
        EnsureApplication();
        QFont font(family, -1, bold ? QFont::Bold : QFont::Normal, italic);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        face.reset(new Typeface(font));
    }
    return *face;
}

// The reference stays good as more characters are added, since an unordered_map doesn't move its
// elements.
const Typeface::Glyph& Typeface::GlyphOf(char32_t character) const {
    auto known = m_glyphs.find(character);
    if (known == m_glyphs.end()) known = m_glyphs.emplace(character, LookUp(character)).first;
    return known->second;
}

Typeface::Glyph Typeface::LookUp(char32_t character) const {
    const bool control = character < U' ' || (character >= 0x7F && character < 0xA0);
    // Control characters, such as a tab or 0x85, get the space's glyph but are kept under their
    // own code.
    if (control) character = U' ';
    const QString text = QString::fromUcs4(&character, 1);
    const Typeface* face = this;
    if (!Designed().font.supportsCharacter(character)) {
        // Laying out the text makes Qt choose a substitute font, and the first run names its
        // family. The index belongs to that face, so the two must be used together.
        QTextLayout layout(text, m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        if (const auto runs = layout.glyphRuns(); !runs.empty())
            face = &Find(runs.front().rawFont().familyName(), m_font.bold(), m_font.italic());
    }
    const QRawFont& design = face->Designed().font;
    const auto indexes = design.glyphIndexesForString(text);
    const auto advances = design.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    return {face, indexes.value(0), advances.value(0).x() / kDesignEm};
}

const QRawFont& Typeface::AtSize(double em) const {
    constexpr int kStepsPerPixel = 64;
    constexpr std::size_t kMaxSizes = 64;
    // Sizes are told apart in steps of 1/64 pixel: an em of 12.34 has key 790 and is drawn at
    // 12.34375. The least key is 1, so no size is zero.
    const int key = std::max(int(std::lround(em * kStepsPerPixel)), 1);
    if (const auto known = m_sizes.find(key); known != m_sizes.end()) return known->second;
    // Emptying the cache ends the references given out before, so a caller must not keep one
    // across a call for another size.
    if (m_sizes.size() >= kMaxSizes) m_sizes.clear();

    // Hinting heights alone makes small text sharp, and leaves widths and positions as they were measured.
    QFont font = m_font;
    // QFont takes whole pixels only, here 12 for key 790; the raw font is then set to the exact
    // size.
    font.setPixelSize(std::max(key / kStepsPerPixel, 1));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QRawFont sized = QRawFont::fromFont(font);
    sized.setPixelSize(double(key) / kStepsPerPixel);
    return m_sizes.emplace(key, sized).first->second;
}

QPainterPath Typeface::Outline(quint32 glyph) const {
    return QTransform::fromScale(1.0 / kDesignEm, 1.0 / kDesignEm).map(Designed().font.pathForGlyph(glyph));
}

} // namespace platform
