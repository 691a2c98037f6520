// What the graphics library and a rasteriser of outline fonts agree on: the font file and the entry points.
//
// A font file is a sequence of records: a 16-bit length, a type byte and that many bytes. It starts with one record of
// type 3 for each face.
#pragma once

#include "platform/graphics/text.h"
#include "qor/types.h"

namespace platform {

inline constexpr char kBuiltInRasteriser[] = "kvrfnt";

struct OutlineFaceRecord {
    AnsiString name;
    std::string family; ///< "Swiss", "Roman", "Modern", "Script" or "Decorative".
    int weight = 0;
    bool underline = false;
    bool italic = false;
    int unitsPerEm = 0; ///< The four measures below are in these units.
    int ascent = 0;
    int descent = 0;
    int maxWidth = 0;
    int averageWidth = 0;
    std::string hostFace; ///< The built-in rasteriser borrows this face's shapes.
};

/// None when the file cannot be read. A record that is cut short ends the list.
std::vector<OutlineFaceRecord> ReadOutlineFaces(const std::string& path);

/// A face at one size. Contexts share it, so its measures are logical units.
struct OutlineFontInstance {
    // The library fills these in...
    int unitsPerEm = 0;
    int faceIndex = 0; ///< In its file.
    int weight = 0;
    LOGFONT request;
    // ...and the rasteriser these.
    TEXTMETRIC metrics;
    LOGFONT shapes;
};

/// The entry points. Their ordinals count from 1 in this order.
struct RasteriserEntries {
    using Font = const OutlineFontInstance&;

    bool (*textOut)(HDC, Font, int x, int y, AnsiView) = nullptr;
    bool (*extTextOut)(HDC, Font, int x, int y, UINT options, const RECT*, AnsiView, std::span<const int>) = nullptr;
    SIZE (*textExtent)(HDC, Font, AnsiView) = nullptr;
    std::vector<int> (*charWidths)(HDC, Font, int first, int last) = nullptr;
    bool (*loadFont)(HDC, const std::string& path, int height, int width, OutlineFontInstance&) = nullptr;
    void (*unloadFile)(const std::string& path) = nullptr;
    int (*query)(int value) = nullptr;
    int (*escape)(HDC, Font, int code, int value, int second, int third, QorPoint*) = nullptr;
    void (*release)(int reserved) = nullptr;
};

enum class RasteriserOrdinal {
    TextOut = 1,
    ExtTextOut,
    TextExtent,
    CharWidths,
    LoadFont,
    UnloadFile,
    Query,
    Escape,
    Release
};

/// `int KVRGetVersion(int wanted)`, which is optional, answers 0 to refuse.
inline constexpr char kRasteriserVersionEntry[] = "KVRGetVersion";
inline constexpr int kRasteriserVersion = 1;

} // namespace platform
