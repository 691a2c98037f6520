// Turning the records of a metafile into symbols.
#pragma once

#include "gfxlib/symbols/store/slot.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/objects.h"

#include <variant>

namespace gfx {

using platform::BYTE, platform::HDC, platform::LOGFONT, platform::LOGPEN, platform::METARECORD, platform::POINT,
    platform::RECT, platform::RectBetween, platform::UnmadeObject, platform::kWhite;

/// Plays the records of state on a context, and makes a symbol, in that context's pixels, of each one that draws.
class MetafileImporter {
public:
    /// A metafile older than the third version numbers its objects by how many are alive.
    MetafileImporter(HDC dc, HDC fontDC, ListContext context, int objectCount, bool numbersByCount);
    MetafileImporter(const MetafileImporter&) = delete;
    MetafileImporter& operator=(const MetafileImporter&) = delete;
    /// Frees the symbols that have not been taken.
    ~MetafileImporter();

    /// False for a damaged record.
    bool Import(const METARECORD& record);
    /// All that was drawn as one symbol, in a list. Nothing when that cannot be made.
    std::optional<SymbolList> Take();

private:
    struct Brush {
        SymbolFill fill{SYM_FILL_SOLID, kWhite};
    };
    struct Font {
        BYTE index = 0;
        int height = 0;
        int width = 0;
        int escapement = 0;
        BYTE style = 0;
    };
    struct Tools {
        LOGPEN pen;
        Brush brush;
        Font font;
    };
    /// A pattern that the library does not have leaves the brush as it was, like an object that is not imported.
    using Object = std::variant<std::monostate, UnmadeObject, LOGPEN, Brush, Font>;

    bool ImportState(const METARECORD& record);
    bool RestoreState(int level);
    bool AddObject(const Object& object);
    bool UseObject(const METARECORD& record);
    Object PenOf(const METARECORD& record) const;
    Object PatternOf(const METARECORD& record);
    Font FontOf(const LOGFONT& font) const;

    bool ImportFigure(const METARECORD& record);
    bool ImportPolygons(const METARECORD& record);
    bool ImportText(const METARECORD& record);
    bool ImportBitmap(const METARECORD& record);
    void AddBox(BYTE type, RECT box, int corner = 0);
    void AddSolidBox(const RECT& box, SymbolFill fill);
    SymbolHandle MakePolygon(BYTE type, Points points) const;
    void Add(SymbolHandle symbol, SymbolFill fill, const LOGPEN& pen);
    void Add(SymbolHandle symbol) { Add(symbol, m_tools.brush.fill, m_tools.pen); }

    POINT Pixel(POINT point) const;
    /// Parameters come last first, so y stands before x.
    static POINT PointAt(const METARECORD& record, std::size_t index) {
        return {record.Signed(index + 1), record.Signed(index)};
    }
    RECT PixelBoxAt(const METARECORD& record, std::size_t index) const {
        return RectBetween(Pixel(PointAt(record, index + 2)), Pixel(PointAt(record, index)));
    }

    HDC m_dc;
    HDC m_fontDC;
    ListContext m_context;
    int m_savedLevel;
    Tools m_tools;
    std::vector<Tools> m_savedTools;
    std::vector<Object> m_objects;
    bool m_numbersByCount;
    std::size_t m_alive = 0;
    /// What the import may still decode of bitmaps and patterns in runs: a few bytes of runs claim a bitmap at the
    /// bound, and a metafile may hold many of them.
    std::int64_t m_pixelsLeft = platform::kLargestDecodedPixels;
    SymbolList m_symbols{};
};

} // namespace gfx
