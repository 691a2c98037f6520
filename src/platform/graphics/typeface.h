// Inside the layer only: installed faces, and fonts as a context realises them.
#pragma once

#include "platform/graphics/object_data.h"

#include <QFont>
#include <QRawFont>
#include <map>
#include <optional>
#include <unordered_map>

namespace platform {

struct DeviceContext;

/// One style of one family. Its measures are unhinted, in ems. Faces live as long as the process.
class Typeface {
public:
    struct Glyph {
        const Typeface* face = nullptr; ///< Another face, when this one lacks the character.
        quint32 index = 0;
        double advance = 0;
    };

    struct Measures {
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double averageWidth = 0;
        double maxWidth = 0;
        double underlineOffset = 0;
        double lineThickness = 0;
        bool fixedPitch = false;
    };

    static const Typeface& Find(const QString& family, bool bold, bool italic);
    static const Typeface& For(const FontData& font);

    const QFont& Font() const { return m_font; }
    const Measures& Measure() const { return Designed().measures; }
    const Glyph& GlyphOf(char32_t character) const;
    /// For drawing, with an em of so many pixels.
    const QRawFont& AtSize(double em) const;
    /// In ems, y downwards.
    QPainterPath Outline(quint32 glyph) const;

private:
    /// The face at its design size, for measures and outlines.
    struct Design {
        QRawFont font;
        Measures measures;
    };

    explicit Typeface(const QFont& font) : m_font(font) {}
    /// Made when first asked for: a face that only names a font for Qt's controls never loads it.
    const Design& Designed() const;
    Glyph LookUp(char32_t character) const;

    QFont m_font;
    mutable std::optional<Design> m_design;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
    mutable std::map<int, QRawFont> m_sizes;
};

/// The selected font under the context's mapping.
struct RealizedFont {
    explicit RealizedFont(const DeviceContext& dc);

    const LOGFONT& request;
    const Typeface& face;
    double emHeight = 0; ///< Logical units.
    double emWidth = 0;
    int ascent = 0;
    int descent = 0;

    int Width(char32_t character) const;
};

} // namespace platform
