// Index fonts, outline fonts and the outlines of characters.
#include "gfxlib/kernel/fonts/inventory.h"
#include "gfxlib/kernel/fonts/outline_faces.h"
#include "gfxlib/kernel/fonts/type_manager.h"
#include "gfxlib/kernel/geometry/points.h"
#include "gfxlib/kernel/settings.h"
#include "main/scratch.h"
#include "platform/modules/glyph_contours.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "platform/system/profile.h"
#include "qor/qorlib.h"
#include "support/devices.h"

#include <gtest/gtest.h>

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

/// Lists the raster face "System" among the index fonts, and gives its index on the sheet.
int AddRasterSystemFont(HDC sheet) {
    const QorLogFont raster = ForCaller(LOGFONT{.lfFaceName = "System"});
    GET_FONT(&raster, nullptr, RASTER_FONTTYPE, 0);
    return GETFONTINDEX(sheet, "System");
}

void InstallSampleFont() {
    const std::string folder = ShippedDataFolder() + "/resources/kvrfnt/data";
    WriteProfileString("QOR Fonts 4.0", "Sample", folder + ",kvrfnt,sample.qof,1");
    WriteProfileString("QOR Fonts 4.0", "Missing", folder + ",kvrfnt,missing.qof,1");
    WriteProfileString("QOR Fonts 4.0", "Font Cache", "3");
}

/// A face record of an outline font file, its measures in design units: units to the em, ascent, descent, widest and
/// average width.
Bytes FaceRecord(std::string_view name, std::string_view family, int weight, bool underline, bool italic,
                 std::array<int, 5> units) {
    Bytes record{0x5A, 0, 3}; // 90 bytes of the face record's kind
    ByteWriter writer(record);
    const auto text = [&](std::string_view value, std::size_t size) {
        Bytes field(size);
        std::ranges::copy(value, field.begin());
        writer.Append(field);
    };
    text(name, LF_FACESIZE);
    text(family, 12);
    writer.I16(weight).U8(underline).U8(italic);
    for (const int value : units) writer.I16(value);
    text("Arial", LF_FACESIZE);
    return record;
}

/// Installs a font file of the faces in the scratch folder.
void InstallCraftedFont(const std::vector<Bytes>& faces) {
    Bytes file;
    for (const Bytes& face : faces) file.insert(file.end(), face.begin(), face.end());
    const std::string folder = test::ScratchPath("crafted");
    MakeFolder(folder);
    EXPECT_TRUE(File(folder + "/crafted.qof", FileAccess::Create).Write(file));
    WriteProfileString("QOR Fonts 4.0", "Crafted", folder + ",kvrfnt,crafted.qof,1");
}

/// Its "O" is a square with a square hole.
int OutlineOfO(HDC, BYTE, const AtmMatrix* matrix, decltype(ATMMOVETO)* moveTo, decltype(ATMLINETO)* lineTo,
               decltype(ATMCURVETO)*, decltype(ATMCLOSEPATH)* closePath, void* data) {
    for (const auto& [low, high] : {std::pair{0, 7}, {2, 5}}) {
        const auto at = [&](int x, int y) { return QorFixedPoint{matrix->a / 10 * x, matrix->d / 10 * y}; };
        const QorFixedPoint corners[] = {at(low, low), at(high, low), at(high, high), at(low, high)};
        for (const QorFixedPoint& corner : corners) (&corner == corners ? moveTo : lineTo)(&corner, data);
        closePath(data);
    }
    return 1;
}

void InstallTypeManager(std::string_view lacking = {}) {
    std::vector<ModuleExport> entries;
    for (const std::string name : kAtmEntryNames)
        if (name != lacking)
            entries.push_back({name, 0, name == "ATMGetOutline" ? FARPROC(OutlineOfO) : FARPROC(+[] { return 0; })});
    RegisterModule("ATM", entries);
}

HFONT Font(const char* face, int weight = FW_NORMAL) {
    return CreateFontIndirect({.lfHeight = -100, .lfWeight = weight, .lfFaceName = face});
}

std::string SelectedFace(HDC dc) {
    char face[LF_FACESIZE];
    GETTEXTFACE(dc, sizeof face, face);
    return ToUtf8(face);
}

std::vector<Points> ContoursOfO(HDC dc) {
    std::vector<Points> contours;
    for (bool more = FONTESCAPE(dc, QOR_GLYPH_BEGIN, 'O', 0, 0, nullptr); more;
         more = FONTESCAPE(dc, QOR_GLYPH_NEXT_CONTOUR, 0, 0, 0, nullptr)) {
        contours.emplace_back();
        for (QorPoint point; FONTESCAPE(dc, QOR_GLYPH_NEXT_POINT, 0, 0, 0, &point);)
            contours.back().push_back(Widen(point));
    }
    FONTESCAPE(dc, QOR_GLYPH_END, 0, 0, 0, nullptr);
    return contours;
}

TEST(IndexFonts, CommonFacesComeFirstAndTheInventoryLeavesIndexesForADrawingsFonts) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_EQ(GETFONTINDEX({}, "Arial"), 0);
    EXPECT_EQ(GETFONTINDEX({}, "courier new"), 2);
    EXPECT_EQ(GETFONTINDEX({}, "No Such Face"), -1);
    QorLogFont font{};
    EXPECT_EQ(GETLOGFONT({}, 999, &font), 0);
    EXPECT_STREQ(font.lfFaceName, "Arial");

    const LOGFONT made = *GetObject(CREATEINDEXFONT({}, 1, -40, 0, 0, QOR_BOLD | QOR_UNDERLINE, 900, 0));
    EXPECT_EQ(made.lfFaceName, "Times New Roman");
    EXPECT_TRUE(made.lfWeight == FW_BOLD && made.lfUnderline && !made.lfStrikeOut && made.lfEscapement == 900);
    const LOGFONT slanted = *GetObject(CREATEINDEXFONT({}, 1, -45, 0, 0, QOR_ITALIC | QOR_STRIKE_OUT, 0, 450));
    EXPECT_EQ(std::tuple(slanted.lfWeight, slanted.lfItalic, slanted.lfUnderline, slanted.lfStrikeOut,
                         slanted.lfEscapement, slanted.lfOrientation, slanted.lfWidth),
              std::tuple(FW_NORMAL, 1, 0, 1, 0, 450, 0));
    // A stroke font of no width given is 8 / 14 as wide as high: (45 x 8 + 7) / 14 = 26.
    const LOGFONT stroke = *GetObject(CREATEINDEXFONT({}, GETFONTINDEX({}, "Modern"), -45, 0, 0, 0, 0, 0));
    EXPECT_EQ(std::pair(stroke.lfHeight, stroke.lfWidth), std::pair(-45, 26));

    for (int i = 0; i < 300; ++i) {
        font = ForCaller(LOGFONT{.lfFaceName = "Face " + std::to_string(i)});
        GET_FONT(&font, nullptr, TRUETYPE_FONTTYPE, 1);
    }
    EXPECT_EQ(COUNTHOSTFONTS(), 192);
    const test::Sheet sheet(10, 10);
    SETFONTHOOK(sheet, [](QorDC, unsigned, QorLogFont* own) -> QorBool {
        qor::CopyOut("Own Face", own->lfFaceName, sizeof own->lfFaceName);
        return true;
    });
    EXPECT_EQ(GETLOGFONT(sheet, 255, &font), 255);
    EXPECT_STREQ(font.lfFaceName, "Own Face");
}

TEST(IndexFonts, TheFontHookAnswersForIndexesPastTheHostsAndForAllOfThemWhenTheFontsAreTheClients) {
    // The hook has two fonts of its own, "Own 0" and "Own 1", at the first two indexes past the host's fonts; any
    // index of the host's it answers with "Own Host" when asked.
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const int hosts = COUNTHOSTFONTS();
    ASSERT_GT(hosts, 2);
    static int firstOwn;
    firstOwn = hosts;
    SETFONTHOOK(sheet, [](QorDC, unsigned index, QorLogFont* own) -> QorBool {
        const std::string face = int(index) < firstOwn ? "Own Host" : "Own " + std::to_string(int(index) - firstOwn);
        qor::CopyOut(face, own->lfFaceName, sizeof own->lfFaceName);
        return int(index) < firstOwn + 2;
    });
    const auto listed = [&](unsigned index) {
        QorLogFont font{};
        const int used = GETLOGFONT(sheet, index, &font);
        return std::pair(used, std::string(font.lfFaceName));
    };
    EXPECT_EQ(listed(1), std::pair(1, std::string("Times New Roman")));
    EXPECT_EQ(listed(hosts + 1), std::pair(hosts + 1, std::string("Own 1")));
    EXPECT_EQ(listed(hosts + 2), std::pair(0, std::string("Arial"))) << "the hook knows no such font";
    EXPECT_EQ(GETFONTINDEX(sheet, "own 1"), hosts + 1);
    EXPECT_EQ(GETFONTINDEX(sheet, "Own 2"), -1);
    EXPECT_EQ(GETFONTINDEX(sheet, "Courier New"), 2);
    EXPECT_EQ(GETFONTINDEX(sheet, nullptr), -1);
    // A font of the hook's own is made as it says, not stood in for.
    const OwnedFont own(CREATEINDEXFONT(sheet, hosts + 1, -20, 0, 0, 0, 0, 0));
    EXPECT_EQ(GetObject(own.Get())->lfFaceName, "Own 1");

    EXPECT_EQ(SETFONTHOOK({}, [](QorDC, unsigned, QorLogFont*) -> QorBool { return true; }), nullptr)
        << "no context to keep it";

    SETTEXTDISPLAYMODE(sheet, QOR_TEXT_CLIENT_FONTS);
    EXPECT_EQ(listed(1), std::pair(1, std::string("Own Host")));
    EXPECT_EQ(listed(hosts + 1), std::pair(hosts + 1, std::string("Own 1")));
    SETFONTHOOK(sheet, nullptr);
    EXPECT_EQ(listed(1), std::pair(0, std::string("Arial"))) << "nobody answers";
    EXPECT_EQ(GETLOGFONT(sheet, 1, nullptr), 0);
}

TEST(IndexFonts, TheDefaultIsTheStrokeFontModernWhereverItStandsElseTheFirstRomanOrSwissVectorFont) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    ReleaseFontLists();
    const auto add = [](const char* face, BYTE family, BYTE charSet, int type) {
        const QorLogFont font =
            ForCaller(LOGFONT{.lfCharSet = charSet, .lfPitchAndFamily = family, .lfFaceName = face});
        GET_FONT(&font, nullptr, type, 1);
    };
    // A stroke font by another name, and a TrueType font, before the stroke font "Modern": neither is the default.
    add("Roman", FF_ROMAN, OEM_CHARSET, 0);
    add("Arial", FF_SWISS, ANSI_CHARSET, TRUETYPE_FONTTYPE);
    add("Modern", FF_MODERN, OEM_CHARSET, 0);
    EXPECT_EQ(DefaultFontIndex(), 2);
    // Without it, the first vector font of a Roman or Swiss family (both bits are set for the modern family).
    ReleaseFontLists();
    add("Script", FF_SCRIPT, OEM_CHARSET, 0);
    add("Wingdings", FF_DONTCARE, ANSI_CHARSET, TRUETYPE_FONTTYPE);
    add("Arial", FF_SWISS, ANSI_CHARSET, TRUETYPE_FONTTYPE);
    add("Times New Roman", FF_ROMAN, ANSI_CHARSET, TRUETYPE_FONTTYPE);
    EXPECT_EQ(DefaultFontIndex(), 2);
    // On a Shift-JIS system the first vector font in the Japanese Gothic face, whatever its family, and not Modern.
    ReleaseFontLists();
    gLibrary.shiftJis = true;
    const std::string gothic = ToUtf8(kJapaneseGothic);
    add("Arial", FF_SWISS, ANSI_CHARSET, TRUETYPE_FONTTYPE);
    add(gothic.c_str(), FF_DONTCARE, SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE);
    EXPECT_EQ(DefaultFontIndex(), 1);
    add("Modern", FF_MODERN, OEM_CHARSET, 0);
    EXPECT_EQ(DefaultFontIndex(), 1) << "Modern is no default there";
    gLibrary.shiftJis = false;
    ReleaseFontLists();
}

TEST(IndexFonts, AStrokeFontIsKnownByItsNameInTheStrokeCharacterSetOrPrecision) {
    // A stroke font of no width given is 8 / 14 as wide as high, (45 x 8 + 7) / 14 = 26; any other is as wide as
    // given. Under the porting layer the stroke fonts go by other names.
    ASSERT_TRUE(INITLIBRARY(4, 2));
    struct Case {
        const char* face;
        BYTE charSet, precision;
        int portingLayer, width;
    };
    const Case cases[] = {
        {"Modern", OEM_CHARSET, 0, 0, 26},
        {"Roman", OEM_CHARSET, 0, 0, 26},
        {"Script", OEM_CHARSET, 0, 0, 26},
        {"Modern", ANSI_CHARSET, 1, 0, 26},
        {"Modern", ANSI_CHARSET, 2, 0, 0},
        {"Modern", ANSI_CHARSET, 0, 0, 0},
        {"Arial", OEM_CHARSET, 1, 0, 0},
        {"Courier Outline", OEM_CHARSET, 0, 1, 26},
        {"Helv Outline", ANSI_CHARSET, 1, 1, 26},
        {"Symbol Set Outline", OEM_CHARSET, 0, 1, 26},
        {"Tms Rmn Outline", OEM_CHARSET, 0, 1, 26},
        {"Times New Roman Outline", OEM_CHARSET, 0, 1, 26},
        {"Modern", OEM_CHARSET, 0, 1, 0},
        {"Helv Outline", OEM_CHARSET, 0, 0, 0},
    };
    for (const auto& [face, charSet, precision, portingLayer, width] : cases) {
        SCOPED_TRACE(testing::Message() << face << " " << int(charSet) << " " << int(precision) << " " << portingLayer);
        gLibrary.portingLayerVersion = portingLayer;
        const QorLogFont font =
            ForCaller(LOGFONT{.lfCharSet = charSet, .lfOutPrecision = precision, .lfFaceName = face});
        GET_FONT(&font, nullptr, 0, 1);
        const LOGFONT made = *GetObject(CREATEINDEXFONT({}, GETFONTINDEX({}, face), -45, 0, 0, 0, 0, 0));
        EXPECT_EQ(made.lfWidth, width);
    }
    gLibrary.portingLayerVersion = 0;
}

TEST(IndexFonts, EachPassKeepsItsOwnKindOfFontAndAFullInventoryEndsTheEnumeration) {
    // Vector and TrueType fonts in the first pass; raster and device fonts in the second, in the ANSI or the Shift-JIS
    // character set alone.
    ASSERT_TRUE(INITLIBRARY(4, 2));
    struct Case {
        int type, pass;
        BYTE charSet;
        int added, vector;
    };
    const Case cases[] = {
        {0, 1, OEM_CHARSET, 1, 1},
        {0, 0, ANSI_CHARSET, 0, 0},
        {TRUETYPE_FONTTYPE, 1, ANSI_CHARSET, 1, 1},
        {TRUETYPE_FONTTYPE, 0, ANSI_CHARSET, 0, 0},
        {RASTER_FONTTYPE, 0, ANSI_CHARSET, 1, 0},
        {RASTER_FONTTYPE, 0, SHIFTJIS_CHARSET, 1, 0},
        {RASTER_FONTTYPE, 0, OEM_CHARSET, 0, 0},
        {RASTER_FONTTYPE, 1, ANSI_CHARSET, 0, 0},
        {DEVICE_FONTTYPE, 0, ANSI_CHARSET, 1, 0},
        {DEVICE_FONTTYPE, 0, SYMBOL_CHARSET, 0, 0},
        {DEVICE_FONTTYPE, 1, ANSI_CHARSET, 0, 0},
    };
    int made = 0;
    for (const auto& [type, pass, charSet, added, vector] : cases) {
        SCOPED_TRACE(testing::Message() << type << " in pass " << pass << ", character set " << int(charSet));
        const int fonts = COUNTHOSTFONTS(), vectors = COUNTHOSTVECTORFONTS();
        const QorLogFont font =
            ForCaller(LOGFONT{.lfCharSet = charSet, .lfFaceName = "Made " + std::to_string(made++)});
        EXPECT_EQ(GET_FONT(&font, nullptr, type, pass), 1);
        EXPECT_EQ(COUNTHOSTFONTS() - fonts, added);
        EXPECT_EQ(COUNTHOSTVECTORFONTS() - vectors, vector);
    }
    const int fonts = COUNTHOSTFONTS();
    const QorLogFont ruler = ForCaller(LOGFONT{.lfFaceName = "QORLIB_RULER"});
    EXPECT_EQ(GET_FONT(&ruler, nullptr, 0, 1), 1);
    EXPECT_EQ(GET_FONT(nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(COUNTHOSTFONTS(), fonts);

    for (int tries = 0; COUNTHOSTFONTS() < 192 && tries < 192; ++tries) {
        const QorLogFont font = ForCaller(LOGFONT{.lfFaceName = "Made " + std::to_string(made++)});
        ASSERT_EQ(GET_FONT(&font, nullptr, TRUETYPE_FONTTYPE, 1), 1);
    }
    ASSERT_EQ(COUNTHOSTFONTS(), 192);
    const QorLogFont more = ForCaller(LOGFONT{.lfFaceName = "One Too Many"});
    EXPECT_EQ(GET_FONT(&more, nullptr, TRUETYPE_FONTTYPE, 1), 0);
    EXPECT_EQ(COUNTHOSTFONTS(), 192);
}

TEST(IndexFonts, ARasterFontThatMustTurnIsReplaced) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const int index = AddRasterSystemFont(sheet);
    EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, 0, 0))->lfFaceName, "System");
    EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, 900, 0))->lfFaceName, "Modern");
    EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, 0, 900))->lfFaceName, "Modern") << "turned letters";
    // The em's height, asked for as a negative one, is the cell's less its internal leading.
    EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, -100, 0, 0, 0, 0, 0))->lfFaceName, "System");
    // The stand-in is as high as asked for either way, in the stroke fonts' character set.
    const LOGFONT standIn = *GetObject(CREATEINDEXFONT(sheet, index, -16, 0, 0, 0, 900, 0));
    EXPECT_EQ(std::pair(standIn.lfHeight, standIn.lfCharSet), std::pair(16, BYTE(OEM_CHARSET)));
    SETFONTMAPPING(sheet, QOR_FONT_SCALABLE);
    EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, 0, 0))->lfFaceName, "Modern") << "scalable only";
    // A mapping that takes a raster font of any size keeps one far narrower than expected, but not one that turns.
    constexpr unsigned kAnyRasterSize = 0x02;
    for (const auto& [mapping, escapement, made] :
         {std::tuple{0u, 0, "Modern"}, {kAnyRasterSize, 0, "System"}, {kAnyRasterSize, 900, "Modern"}}) {
        SETFONTMAPPING(sheet, mapping);
        EXPECT_EQ(GetObject(CREATEINDEXFONT(sheet, index, 16, 0, 1000, 0, escapement, 0))->lfFaceName, made)
            << mapping << " " << escapement;
    }
    SETFONTMAPPING(sheet, 0);

    // The font that failed is deleted, unless the fonts are debugged at level 2 or more.
    for (const auto& [level, kept] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}}) {
        gSettings.debugFonts = level;
        const int before = CountGraphicsHandles();
        const OwnedFont substitute(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, 900, 0));
        EXPECT_EQ(CountGraphicsHandles() - before, 1 + kept) << "DebugFonts " << level;
    }
    gSettings.debugFonts = 0;
}

TEST(IndexFonts, ARasterFontIsReplacedWhenItsWidestCharacterIsMoreThanOneOverOrUnderHalfTheExpectedWidth) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const int index = AddRasterSystemFont(sheet);
    const OwnedFont plain(CreateFontIndirect(LOGFONT{.lfHeight = 16, .lfFaceName = "System"}));
    const int widest = [&] {
        const ScopedUse use(sheet, plain.Get());
        return GetTextMetrics(sheet).tmMaxCharWidth;
    }();
    ASSERT_GT(widest, 4);
    const struct {
        int expected;
        const char* made;
    } cases[] = {
        {0, "System"},
        {widest - 1, "System"},
        {widest - 2, "Modern"},
        {2 * widest + 1, "System"},
        {2 * widest + 2, "Modern"},
    };
    for (const auto& [expected, made] : cases) {
        const OwnedFont font(CREATEINDEXFONT(sheet, index, 16, 0, expected, 0, 0, 0));
        EXPECT_EQ(GetObject(font.Get())->lfFaceName, made) << expected << " against " << widest;
    }
}

TEST(IndexFonts, ARasterFontIsReplacedWhenItsHeightIsMoreThanOneOverOrUnderThreeQuartersOfTheHeightAskedFor) {
    // Both heights are compared in pixels. A positive height is the cell's, leading and all, with nothing taken off
    // it: a cell 2 high seen twice as large is the 4 pixels asked for, and one 1 high seen four times as large is 4 of
    // 4, where a unit less would fall below 3 / 4 of them. A height of 0 is not negative either: the cell of the
    // device's default size, 14 with 2 of leading at 10 dots an inch seen at 9 units a pixel, is 2 pixels (14 / 9
    // rounded), one more than 0 + 1, where its em alone would be 1. At 6 dots an inch the cell is 1 pixel, no more
    // than 0 + 1; at 2 it is 0, not below 3 / 4 of 0.
    const struct {
        int dpi, unitsPerPixel, pixelsPerUnit, height;
        int cell, em; // In pixels, for a height that is not positive; an em of -1 is not looked at.
        const char* made;
    } cases[] = {
        {96, 1, 2, 2, 0, 0, "System"}, {96, 1, 4, 1, 0, 0, "System"}, {10, 9, 1, 0, 2, 1, "Modern"},
        {6, 9, 1, 0, 1, -1, "System"}, {2, 9, 1, 0, 0, -1, "System"},
    };
    ASSERT_TRUE(INITLIBRARY(4, 2));
    for (const auto& [dpi, unitsPerPixel, pixelsPerUnit, height, cell, em, made] : cases) {
        SCOPED_TRACE(testing::Message() << height << " at " << pixelsPerUnit << " / " << unitsPerPixel);
        const test::Sheet sheet(10, 10, {{{TECHNOLOGY, DT_RASPRINTER}, {LOGPIXELSX, dpi}, {LOGPIXELSY, dpi}}});
        const int index = AddRasterSystemFont(sheet);
        const QorMapping scaled{MM_ANISOTROPIC,
                                {0, 0},
                                {int16_t(unitsPerPixel), int16_t(unitsPerPixel)},
                                {0, 0},
                                {int16_t(pixelsPerUnit), int16_t(pixelsPerUnit)}};
        SETMAPPING(sheet, &scaled);
        const OwnedFont plain(CreateFontIndirect(LOGFONT{.lfHeight = height, .lfFaceName = "System"}));
        const TEXTMETRIC metrics = [&] {
            const ScopedUse use(sheet, plain.Get());
            return GetTextMetrics(sheet);
        }();
        if (height > 0) {
            ASSERT_EQ(metrics.tmHeight, height);
        } else {
            ASSERT_EQ(MulDiv(metrics.tmHeight, pixelsPerUnit, unitsPerPixel), cell);
            if (em >= 0)
                ASSERT_EQ(MulDiv(metrics.tmHeight - metrics.tmInternalLeading, pixelsPerUnit, unitsPerPixel), em);
        }
        const OwnedFont font(CREATEINDEXFONT(sheet, index, height, 0, 0, 0, 0, 0));
        EXPECT_EQ(GetObject(font.Get())->lfFaceName, made);
    }
}

TEST(IndexFonts, AContextThatAsksForStrokeFontsGetsModernInsteadOfAnyOther) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    // A vector font that is not TrueType is a stroke font only by its name. Vector fonts come before raster ones.
    const QorLogFont vector = ForCaller(LOGFONT{.lfFaceName = "Plotter Sans"});
    GET_FONT(&vector, nullptr, 0, 1);
    const QorLogFont raster = ForCaller(LOGFONT{.lfPitchAndFamily = FF_ROMAN | VARIABLE_PITCH, .lfFaceName = "System"});
    GET_FONT(&raster, nullptr, RASTER_FONTTYPE, 0);
    const auto faceMade = [&](int index, int escapement = 0) {
        const OwnedFont font(CREATEINDEXFONT(sheet, index, 16, 0, 0, 0, escapement, 0));
        return *GetObject(font.Get());
    };

    struct Case {
        unsigned mapping;
        const char* face;
        bool itself;
        const char* made;
    };
    const Case cases[] = {{0, "Arial", true, "Arial"},
                          {0, "System", true, "System"},
                          {QOR_FONT_VECTOR, "Arial", false, "Modern"},
                          {QOR_FONT_VECTOR, "System", false, "Modern"},
                          {QOR_FONT_VECTOR, "Modern", true, "Modern"},
                          {QOR_FONT_VECTOR, "Plotter Sans", false, "Modern"},
                          {QOR_FONT_VECTOR | QOR_FONT_SCALABLE, "Arial", true, "Arial"}};
    for (const auto& [mapping, face, itself, made] : cases) {
        SCOPED_TRACE(testing::Message() << face << " with font mapping " << mapping);
        SETFONTMAPPING(sheet, mapping);
        const int index = GETFONTINDEX(sheet, face);
        EXPECT_EQ(RealisesIndexFont(mapping, index), itself);
        EXPECT_EQ(faceMade(index).lfFaceName, made);
    }
    EXPECT_FALSE(RealisesIndexFont(0, COUNTHOSTFONTS())) << "one past the last";

    // A stand-in for a raster font that must turn is modelled on a stroke font unless any vector font will do.
    SETFONTMAPPING(sheet, 0);
    for (const auto& [strokesOnly, model] : {std::pair{true, "Modern"}, {false, "Times New Roman"}}) {
        gSettings.subGdiVectOnly = strokesOnly;
        QorLogFont listed{};
        GETLOGFONT(sheet, GETFONTINDEX(sheet, model), &listed);
        EXPECT_EQ(faceMade(GETFONTINDEX(sheet, "System"), 900).lfPitchAndFamily, listed.lfPitchAndFamily) << model;
    }
    gSettings.subGdiVectOnly = true;
}

TEST(IndexFonts, AStandInForARasterFontOfAFamilyThatNoVectorFontHasIsModelledOnTheDefaultOutlineFont) {
    // With outline fonts the default font has weight 400 and every other number 0; without a vector font of the
    // requested family, and with any vector font allowed, the stand-in takes its family, precisions and quality.
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const QorLogFont raster =
        ForCaller(LOGFONT{.lfPitchAndFamily = FF_DECORATIVE | VARIABLE_PITCH, .lfFaceName = "System"});
    GET_FONT(&raster, nullptr, RASTER_FONTTYPE, 0);
    gSettings.subGdiVectOnly = false;
    const OwnedFont font(CREATEINDEXFONT(sheet, GETFONTINDEX(sheet, "System"), 16, 0, 0, 0, 900, 0));
    gSettings.subGdiVectOnly = true;
    const LOGFONT made = *GetObject(font.Get());
    EXPECT_EQ(made.lfFaceName, "Modern");
    EXPECT_EQ(std::tuple(made.lfPitchAndFamily, made.lfOutPrecision, made.lfClipPrecision, made.lfQuality),
              std::tuple(0, 0, 0, 0));
}

TEST(OutlineFonts, AnInstalledFaceIsListedSelectedMeasuredAndDrawn) {
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(300, 150);
    std::vector<int> weights;
    const auto collect = [](const QorLogFont* font, const QorTextMetric*, int, intptr_t list) {
        UnpackPointer<std::vector<int>>(list)->push_back(font->lfWeight);
        return 1;
    };
    ENUMFONTS(sheet, "\xB7Swiss", collect, PackPointer(&weights));
    EXPECT_EQ(weights, (std::vector{400, 700}));
    ASSERT_EQ(GETFONTINDEX(sheet, "\xB7Mono"), 2);

    const HFONT mono = CREATEINDEXFONT(sheet, 2, -100, 0, 0, 0, 0, 0), previous = SELECTFONT(sheet, mono);
    EXPECT_EQ(SelectedFace(sheet), "·Mono");
    EXPECT_EQ(CurrentMetrics(sheet).tmPitchAndFamily, 3);
    EXPECT_EQ(LOWORD(GETTEXTEXTENT(sheet, "HiH", 3)), 180); // Each is 600 of 1000 units.
    std::array<int16_t, 3> widths{};
    EXPECT_TRUE(GETCHARWIDTH(sheet, 'A', 'C', widths.data()));
    EXPECT_EQ(widths, (std::array<int16_t, 3>{60, 60, 60}));
    EXPECT_TRUE(GETCHARWIDTH(sheet, 255, 255, widths.data()));
    EXPECT_FALSE(GETCHARWIDTH(sheet, 'C', 'A', widths.data()));
    EXPECT_FALSE(GETCHARWIDTH(sheet, 255, 256, widths.data()));
    ASSERT_TRUE(TEXTOUT(sheet, 0, 0, "HiH", 3));
    EXPECT_NEAR(sheet.InkBounds().right, 175, 6);

    EXPECT_TRUE(DELETEFONT(mono));
    EXPECT_EQ(LOWORD(GETTEXTEXTENT(sheet, "H", 1)), 60) << "a font lives while it is selected";
    EXPECT_EQ(SELECTFONT(sheet, previous), mono);
    EXPECT_FALSE(GetObject(mono));
}

TEST(OutlineFonts, SpacedTextGoesToTheRasteriserOrToTheLayerWithItsAdvancesAndItsBox) {
    // Each character of the sample face is 60 wide at a height of 100. Advances of 150 put the second "H" from 150 on;
    // a box clipped to 40 keeps the first one's left part alone. Without an outline font the twin is the layer's call.
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const HFONT mono = CREATEINDEXFONT(test::Sheet(1, 1), 2, -100, 0, 0, 0, 0, 0);
    const int16_t advances[] = {150, 150};
    const QorRect box{0, 0, 40, 150};
    struct Case {
        const int16_t* advances;
        const QorRect* box;
        unsigned options;
        int leastRight, mostRight;
    };
    for (const auto& [spacing, clip, options, leastRight, mostRight] :
         {Case{nullptr, nullptr, 0, 61, 119}, {advances, nullptr, 0, 151, 209}, {advances, &box, ETO_CLIPPED, 1, 39}}) {
        SCOPED_TRACE(testing::Message() << (spacing != nullptr) << " " << options);
        const test::Sheet outline(300, 150), layer(300, 150), plain(300, 150);
        SELECTFONT(outline, mono);
        ASSERT_TRUE(EXTTEXTOUT(outline, 0, 0, options, clip, "HH", 2, spacing));
        EXPECT_GE(outline.InkBounds().right, leastRight);
        EXPECT_LE(outline.InkBounds().right, mostRight);

        const std::vector<int> steps(spacing, spacing ? spacing + 2 : spacing);
        const RECT wide = clip ? Widen(*clip) : RECT();
        ASSERT_TRUE(EXTTEXTOUT(layer, 0, 0, options, clip, "HH", 2, spacing));
        ASSERT_TRUE(ExtTextOut(plain, 0, 0, options, clip ? &wide : nullptr, AnsiView("HH"), steps));
        EXPECT_FALSE(IsVoid(layer.InkBounds()));
        EXPECT_TRUE(layer.Pixels() == plain.Pixels());
        SELECTFONT(outline, HFONT(GetStockObject(SYSTEM_FONT)));
    }
    DELETEFONT(mono);
}

TEST(OutlineFonts, TheTwinsTakeATextWithoutAPointerOrWithALengthBelowOneAsEmpty) {
    // Through the rasteriser and through the layer alike: nothing is measured across or drawn, and nothing beyond the
    // text is read.
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(300, 150);
    const HFONT mono = CREATEINDEXFONT(sheet, GETFONTINDEX(sheet, "\xB7Mono"), -100, 0, 0, 0, 0, 0);
    for (const bool outline : {true, false}) {
        const HFONT previous = outline ? SELECTFONT(sheet, mono) : HFONT();
        for (const auto& [text, length] : {std::pair<const char*, int>{nullptr, 3}, {"HiH", 0}, {"HiH", -1}}) {
            SCOPED_TRACE(testing::Message() << outline << " " << length);
            EXPECT_EQ(LOWORD(GETTEXTEXTENT(sheet, text, length)), 0);
            EXPECT_TRUE(TEXTOUT(sheet, 0, 0, text, length));
            EXPECT_TRUE(EXTTEXTOUT(sheet, 0, 0, 0, nullptr, text, length, nullptr));
            EXPECT_TRUE(IsVoid(sheet.InkBounds()));
        }
        if (outline) SELECTFONT(sheet, previous);
    }
    // No longer selected anywhere, a font goes at once.
    EXPECT_TRUE(DELETEFONT(mono));
    EXPECT_FALSE(GetObject(mono));
}

TEST(OutlineFonts, TheTwinsRefuseAContextThatIsNoneOrNowhereToPutTheAnswer) {
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(30, 30);
    QorSize size{};
    QorTextMetric metrics{};
    int16_t width = 0;
    EXPECT_TRUE(GETTEXTEXTENTPOINT(sheet, "H", 1, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_FALSE(GETTEXTEXTENTPOINT({}, "H", 1, &size));
    EXPECT_FALSE(GETTEXTEXTENTPOINT(sheet, "H", 1, nullptr));
    EXPECT_TRUE(GETTEXTMETRICS(sheet, &metrics));
    EXPECT_GT(metrics.tmHeight, 0);
    EXPECT_FALSE(GETTEXTMETRICS({}, &metrics));
    EXPECT_FALSE(GETTEXTMETRICS(sheet, nullptr));
    EXPECT_TRUE(GETCHARWIDTH(sheet, 'H', 'H', &width));
    EXPECT_GT(width, 0);
    EXPECT_FALSE(GETCHARWIDTH(sheet, 'H', 'H', nullptr));
}

TEST(OutlineFonts, AnEntryWhoseRasteriserIsNeitherLoadedNorOnDiskIsIgnored) {
    const std::string folder = ShippedDataFolder() + "/resources/kvrfnt/data";
    WriteProfileString("QOR Fonts 4.0", "Lost", folder + ",nowhere,sample.qof,1");
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_TRUE(OutlineFaces().empty());
}

TEST(OutlineFonts, AnInstalledEntryOf26CharactersOrFewerIsIgnored) {
    // Relative to the folder of the sample, whose four faces the entry brings; its number is padded to the length.
    const std::string was = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(ShippedDataFolder() + "/resources/kvrfnt/data"));
    for (const auto& [entry, faces] :
         {std::pair{".,kvrfnt,sample.qof,123456", 0u}, {".,kvrfnt,sample.qof,1234567", 4u}}) {
        ASSERT_EQ(std::string_view(entry).size(), faces ? 27u : 26u);
        WriteProfileString("QOR Fonts 4.0", "Sample", entry);
        ASSERT_TRUE(INITLIBRARY(4, 2));
        EXPECT_EQ(OutlineFaces().size(), faces) << entry;
        EXITLIBRARY({}, 0);
    }
    SetCurrentFolder(was);
}

TEST(OutlineFonts, AreListedTwentyHighWithTheirMeasuresScaledFromTheirDesignUnits) {
    // Each measure m of u units to the em is listed as 20 m / u, a half rounded up; the family comes from its name,
    // with variable pitch in the font and the fixed-pitch bit (which means the opposite) in the metrics.
    InstallCraftedFont({FaceRecord("\xB7Slant", "Script", 600, false, true, {2048, 1900, 500, 2100, 1000}),
                        FaceRecord("\xB7Ornate", "Decorative", 400, true, false, {1000, 800, 200, 500, 325}),
                        FaceRecord("\xB7Gothic", "Blackletter", 900, false, false, {1000, 750, 250, 640, 300}),
                        FaceRecord("\xB7"
                                   "Blank",
                                   "Roman", 700, true, true, {0, 750, 250, 640, 300})});
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);

    using Listed = std::array<int, 13>; // Font: height, width, weight, italic, underline, pitch and family; metrics:
                                        // height, ascent, descent, leading, average and widest, pitch and family.
    std::map<std::string, Listed> listed;
    gSettings.outlineOnly = true;
    ENUMFONTS(
        sheet, nullptr,
        [](const QorLogFont* f, const QorTextMetric* m, int, intptr_t data) {
            (*UnpackPointer<std::map<std::string, Listed>>(
                data))[ToUtf8(f->lfFaceName) + " " + std::to_string(f->lfWeight)] = {
                f->lfHeight,         f->lfWidth,        f->lfWeight,        f->lfItalic,  f->lfUnderline,
                f->lfPitchAndFamily, m->tmHeight,       m->tmAscent,        m->tmDescent, m->tmInternalLeading,
                m->tmAveCharWidth,   m->tmMaxCharWidth, m->tmPitchAndFamily};
            return 1;
        },
        PackPointer(&listed));
    gSettings.outlineOnly = false;
    // The sample's Swiss of 400: 905 up, 212 down, 1015 at most and 441 on average of 1000, to 18, 4, 20 and 9.
    const std::map<std::string, Listed> expected{
        {"·Swiss 400", {20, 9, 400, 0, 0, 0x22, 20, 18, 4, 2, 9, 20, 0x21}},
        {"·Swiss 700", {20, 10, 700, 0, 0, 0x22, 20, 18, 4, 2, 10, 20, 0x21}}, // 479 on average, 1000 at most
        {"·Roman 400", {20, 8, 400, 0, 0, 0x12, 20, 18, 4, 2, 8, 20, 0x11}},   // 891, 216, 1000, 401
        {"·Mono 400", {20, 12, 400, 0, 0, 0x32, 20, 17, 6, 2, 12, 12, 0x31}},  // 833, 300, 600, 600
        {"·Slant 600", {20, 10, 600, 1, 0, 0x42, 20, 19, 5, 2, 10, 21, 0x41}}, // 18.55, 4.88, 20.51, 9.77
        {"·Ornate 400", {20, 7, 400, 0, 1, 0x52, 20, 16, 4, 2, 7, 10, 0x51}},  // 6.5 rounds up
        {"·Gothic 900", {20, 6, 900, 0, 0, 0x02, 20, 15, 5, 2, 6, 13, 0x01}},  // 12.8; no family of that name
        {"·Blank 0", {0, 0, 0, 0, 0, 0x12, 0, 0, 0, 0, 0, 0, 0x11}},           // no units to the em: no measures
    };
    EXPECT_EQ(listed, expected);
}

TEST(OutlineFonts, AllFacesAreTheOutlineFacesAndThenTheHostsUnlessOnlyOutlinesAreWanted) {
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    for (const bool outlinesOnly : {true, false}) {
        gSettings.outlineOnly = outlinesOnly;
        std::vector<std::string> faces;
        const auto collect = [](const QorLogFont* font, const QorTextMetric*, int, intptr_t list) {
            UnpackPointer<std::vector<std::string>>(list)->push_back(font->lfFaceName);
            return 1;
        };
        ENUMFONTS(sheet, nullptr, collect, PackPointer(&faces));
        EXPECT_EQ(std::ranges::count(faces, "\xB7Swiss"), 2) << outlinesOnly;
        EXPECT_EQ(std::ranges::count(faces, "Arial") != 0, !outlinesOnly);
    }
}

TEST(OutlineFonts, AnEnumerationEndsAtTheFirstAnswerOf0AndAFaceNoOutlineHasIsTheHosts) {
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    static std::vector<std::string> faces;
    static int stopAt;
    const auto collect = [](const QorLogFont* font, const QorTextMetric*, int, intptr_t) {
        faces.push_back(font->lfFaceName);
        return int(faces.size()) == stopAt ? 0 : 7;
    };
    // The sample's four faces, its two Swiss ones first; then the host's.
    struct Case {
        const char* face;
        int stopAt, answer, count;
    };
    for (const auto& [face, stop, answer, count] : {Case{"\xB7Swiss", 0, 7, 2},
                                                    {"\xB7Swiss", 1, 0, 1},
                                                    {nullptr, 1, 0, 1},
                                                    {nullptr, 4, 0, 4},
                                                    {nullptr, 5, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << (face ? face : "all") << ", stopping at " << stop);
        faces.clear(), stopAt = stop;
        EXPECT_EQ(ENUMFONTS(sheet, face, collect, 0), answer);
        ASSERT_EQ(int(faces.size()), count);
        EXPECT_EQ(faces.front(), "\xB7Swiss");
        if (count == 5) EXPECT_NE(faces.back().front(), '\xB7');
    }
    faces.clear(), stopAt = 0;
    EXPECT_EQ(ENUMFONTS(sheet, "Arial", collect, 0), 7);
    EXPECT_FALSE(faces.empty());
    EXPECT_EQ(std::ranges::count(faces, "Arial"), int(faces.size()));
    EXPECT_EQ(ENUMFONTS(sheet, nullptr, nullptr, 0), 0);
}

TEST(OutlineFonts, TheScreensCallbackOutsideAnEnumerationSaysStop) {
    const QorLogFont font = ForCaller(LOGFONT{.lfFaceName = "Arial"});
    EXPECT_EQ(ENUM_FONTS_SCREEN(&font, nullptr, TRUETYPE_FONTTYPE, 0), 0);
    EXPECT_EQ(ENUM_FONTS_SCREEN(nullptr, nullptr, TRUETYPE_FONTTYPE, 0), 0);
}

TEST(OutlineFonts, TheDefaultFontIsTheFaceClosestToSwissOf400AndNoneWithoutOutlineFaces) {
    QorLogFont font{};
    font.lfHeight = 12;
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_FALSE(GETDEFAULTFONT(&font));
    EXITLIBRARY({}, 0);
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_FALSE(GETDEFAULTFONT(nullptr));
    ASSERT_TRUE(GETDEFAULTFONT(&font));
    QorLogFont expected{};
    expected.lfWeight = FW_NORMAL;
    qor::CopyOut("\xB7Swiss", expected.lfFaceName, sizeof expected.lfFaceName);
    EXPECT_EQ(std::memcmp(&font, &expected, sizeof font), 0);
    EXITLIBRARY({}, 0);

    // Wherever the Swiss face stands in the list.
    const std::array<int, 5> units{1000, 800, 200, 600, 500};
    WriteProfileString("QOR Fonts 4.0", "Sample", "");
    InstallCraftedFont({FaceRecord("\xB7Roman", "Roman", 400, false, false, units),
                        FaceRecord("\xB7Swiss", "Swiss", 400, false, false, units)});
    ASSERT_TRUE(INITLIBRARY(4, 2));
    ASSERT_EQ(OutlineFaces().size(), 2u);
    ASSERT_TRUE(GETDEFAULTFONT(&font));
    EXPECT_STREQ(font.lfFaceName, "\xB7Swiss");
}

TEST(OutlineFonts, TheClosestFaceDiffersLeastInNameThenInSlantAndWeight) {
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    // The sample has an upright Swiss of 400 and of 700, a Roman and a Mono. A weight of 600 counts as 700 only for a
    // face above 550, so both Swiss faces miss it by one and the first is taken.
    const struct {
        const char* name;
        int weight;
        bool italic;
        const char* face;
        int faceWeight;
    } cases[] = {
        {"\xB7Swiss", 700, false, "·Swiss", 700}, {"\xB7Swiss", 400, false, "·Swiss", 400},
        {"\xB7Swiss", 600, false, "·Swiss", 400}, {"\xB7Swiss", 700, true, "·Swiss", 700},
        {"\xB7Mono", 700, false, "·Mono", 400},   {"No Such Face", 700, false, "·Swiss", 700},
    };
    for (const auto& [name, weight, italic, face, faceWeight] : cases) {
        const OutlineFace& closest = ClosestFace(name, weight, italic);
        EXPECT_EQ(std::pair(ToUtf8(closest.name), closest.weight), std::pair(std::string(face), faceWeight))
            << name << " " << weight << (italic ? " italic" : "");
    }
}

TEST(OutlineFonts, AFaceCountsAsBoldOnlyAbove550) {
    // Of a face of 550 and one of 900, a request for 700 misses the first by its weight and not the second; of one of
    // 551 and one of 900, neither, and the first is taken.
    const std::array<int, 5> units{1000, 800, 200, 600, 500};
    InstallCraftedFont({FaceRecord("\xB7Heavy", "Swiss", 550, false, false, units),
                        FaceRecord("\xB7Heavy", "Swiss", 900, false, false, units),
                        FaceRecord("\xB7Medium", "Swiss", 551, false, false, units),
                        FaceRecord("\xB7Medium", "Swiss", 900, false, false, units)});
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_EQ(ClosestFace("\xB7Heavy", FW_BOLD, false).weight, 900);
    EXPECT_EQ(ClosestFace("\xB7Heavy", FW_NORMAL, false).weight, 550);
    EXPECT_EQ(ClosestFace("\xB7Medium", FW_BOLD, false).weight, 551);
}

TEST(OutlineFonts, UnderScalableMappingAloneAFaceThatIsNeitherOutlineNorTrueTypeTakesTheDefaultOutlineFace) {
    // An outline face is taken by its name under any mapping but the one for stroke fonts. Only under scalable mapping
    // and nothing more does a request that names no outline face, nor a TrueType one, get the face closest to
    // the default, upright Swiss of 400. An empty name names no face at all; Modern is listed, but as a vector face.
    InstallSampleFont();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const struct {
        unsigned mapping;
        const char* face;
        const char* outline; // empty for none
    } cases[] = {
        {0, "·Roman", "·Roman"},
        {QOR_FONT_VECTOR, "·Roman", ""},
        {0, "No Such Face", ""},
        {QOR_FONT_SCALABLE, "No Such Face", "·Swiss"},
        {QOR_FONT_SCALABLE | QOR_FONT_UNFITTED, "No Such Face", ""},
        {QOR_FONT_SCALABLE, "", "·Swiss"},
        {QOR_FONT_SCALABLE, "Modern", "·Swiss"},
        {QOR_FONT_SCALABLE, "Arial", ""},
        {0, "@·Roman", "·Roman"},
        {0, "@No Such Face", ""},
    };
    for (const auto& [mapping, face, outline] : cases) {
        SETFONTMAPPING(sheet, mapping);
        const HFONT font = Font(face), previous = SELECTFONT(sheet, font);
        const RealisedFont* realised = OutlineFontOf(sheet);
        EXPECT_EQ(realised ? ToUtf8(realised->face->name) : "", outline) << "'" << face << "' with mapping " << mapping;
        SELECTFONT(sheet, previous);
        DELETEFONT(font);
    }
    // The stock fonts are the host's under any mapping.
    SETFONTMAPPING(sheet, QOR_FONT_SCALABLE);
    for (const StockFont stock : {SYSTEM_FONT, DEVICE_DEFAULT_FONT}) {
        const HFONT previous = SELECTFONT(sheet, GetStockObject(stock));
        EXPECT_EQ(OutlineFontOf(sheet), nullptr) << stock;
        SELECTFONT(sheet, previous);
    }
    // A context that is not registered takes any font as the host's.
    const OwnedDC plain(CreateCompatibleDC());
    const HFONT swiss = Font("·Swiss");
    EXPECT_EQ(SELECTFONT(plain, swiss), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentFont(plain), swiss);
    EXPECT_EQ(OutlineFontOf(plain), nullptr);
    SELECTFONT(plain, GetStockObject(SYSTEM_FONT));
    DELETEFONT(swiss);
}

TEST(OutlineFonts, APrinterThatTakesFontFilesIsSentOneItCanIdentifyInsteadOfAFontBeingMade) {
    // The file is identified by its first two words when the font is selected: a file that has faces, whose first
    // record is a face, names no format. The printer is sent the vendor's, the format's and the face's names in 32
    // bytes each, the caller's font and the file's first 40 bytes.
    constexpr int kDownloadFont = 4118;
    const std::string folder = test::ScratchPath("download"), file = folder + "/sample.qof";
    ASSERT_TRUE(MakeFolder(folder));
    const Bytes sample = *ReadFileContents(ShippedDataFolder() + "/resources/kvrfnt/data/sample.qof");
    const auto rewrite = [&](int low, int high) {
        Bytes bytes = sample;
        StoreLittleEndian(bytes, 0, WORD(low));
        StoreLittleEndian(bytes, 2, WORD(high));
        EXPECT_TRUE(File(file, FileAccess::Create).Write(bytes));
        return bytes;
    };
    rewrite(LoadLittleEndian<WORD>(sample, 0), LoadLittleEndian<WORD>(sample, 2));
    WriteProfileString("QOR Fonts 4.0", "Sample", folder + ",kvrfnt,sample.qof,1");
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet printer(10, 10, test::DeviceProfile{.escapes = {kDownloadFont}});
    const struct {
        int low, high;
        const char* vendor; ///< Null: not sent, and the font is made.
        const char* format;
    } files[] = {
        {LoadLittleEndian<WORD>(sample, 0), LoadLittleEndian<WORD>(sample, 2), nullptr, nullptr},
        {4080, 0, "Corvanta", "Corvanta"},
        {24, 23386, "Bitstream", "Fontware"},
        {12612, 12334, "Bitstream", "Speedo"},
        {3590, 20, "URW", "NimbusQ"},
        {3590, 21, nullptr, nullptr},
    };
    const auto text = [](ByteView bytes, std::size_t at) {
        const ByteView field = bytes.subspan(at, LF_FACESIZE);
        return std::string(field.begin(), std::ranges::find(field, 0));
    };
    for (const auto& [low, high, vendor, format] : files) {
        SCOPED_TRACE(testing::Message() << low << ", " << high);
        const Bytes header = rewrite(low, high);
        printer.Clear();
        const HFONT font = Font("·Swiss"), previous = SELECTFONT(printer, font);
        EXPECT_EQ(OutlineFontOf(printer) != nullptr, vendor == nullptr);
        std::vector<std::pair<std::string, std::string>> names;
        for (const test::SentEscape& sent : printer.Sent()) {
            ASSERT_EQ(sent.escape, kDownloadFont);
            ASSERT_EQ(sent.input.size(), 3 * LF_FACESIZE + sizeof(QorLogFont) + 40);
            names.emplace_back(text(sent.input, 0), text(sent.input, LF_FACESIZE));
            EXPECT_EQ(text(sent.input, 2 * LF_FACESIZE), "\xB7Swiss");
            EXPECT_EQ(LoadLittleEndian<std::int16_t>(sent.input, 3 * LF_FACESIZE), -100);
            EXPECT_TRUE(std::ranges::equal(ByteView(sent.input).last(40), ByteView(header).first(40)));
        }
        const std::vector<std::pair<std::string, std::string>> sentOnce{{vendor ? vendor : "", format ? format : ""}};
        EXPECT_EQ(names, vendor ? sentOnce : decltype(names){});
        SELECTFONT(printer, previous);
        DELETEFONT(font);
    }
}

TEST(OutlineFonts, TheOldestFaceIsUnloadedAndComesBack) {
    // The sample's cache of 3 faces; one of 2 is taken as 3 too.
    InstallSampleFont();
    for (const char* limit : {"3", "2"}) {
        SCOPED_TRACE(limit);
        WriteProfileString("QOR Fonts 4.0", "Font Cache", limit);
        ASSERT_TRUE(INITLIBRARY(4, 2));
        {
            const test::Sheet sheet(10, 10);
            const HFONT first = Font("·Swiss");
            for (const HFONT font : {first, Font("·Swiss", FW_BOLD), Font("·Roman"), Font("·Mono")})
                SELECTFONT(sheet, font);
            EXPECT_FALSE(IsFaceLoaded(OutlineFaces().front()));
            EXPECT_TRUE(IsFaceLoaded(OutlineFaces()[1]));
            SELECTFONT(sheet, first);
            EXPECT_TRUE(IsFaceLoaded(OutlineFaces().front()));
            EXPECT_EQ(SelectedFace(sheet), "·Swiss");
        }
        EXITLIBRARY({}, 0);
    }
}

TEST(OutlineFonts, TheRasteriserIsReleasedOncePerListedFace) {
    // The built-in rasteriser under another name, whose release counts its calls.
    static int releases = 0;
    const HMODULE builtIn = GetModuleHandle(kBuiltInRasteriser);
    ASSERT_NE(builtIn, HMODULE{});
    std::vector<ModuleExport> entries;
    for (int ordinal = int(RasteriserOrdinal::TextOut); ordinal < int(RasteriserOrdinal::Release); ++ordinal)
        entries.push_back({"", ordinal, GetProcAddress(builtIn, ordinal)});
    entries.push_back({"", int(RasteriserOrdinal::Release), FARPROC(+[](int) { ++releases; })});
    RegisterModule("tally", entries);
    const std::string folder = ShippedDataFolder() + "/resources/kvrfnt/data";
    WriteProfileString("QOR Fonts 4.0", "Tallied", folder + ",tally,sample.qof,1");
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const std::size_t faces = OutlineFaces().size();
    ASSERT_GT(faces, 1u);
    {
        const test::Sheet sheet(10, 10);
        const HFONT font = Font("·Swiss");
        const HFONT previous = SELECTFONT(sheet, font);
        ASSERT_EQ(SelectedFace(sheet), "·Swiss");
        SELECTFONT(sheet, previous);
        DELETEFONT(font);
    }
    ReleaseFontLists();
    EXPECT_EQ(releases, int(faces));
}

TEST(OutlineFonts, ARasteriserIsAskedForNoWidthsPastTheLastCharacterNorBackwards) {
    // The built-in rasteriser under another name, whose widths are 7 for whatever it is asked.
    static int asked = 0;
    const HMODULE builtIn = GetModuleHandle(kBuiltInRasteriser);
    ASSERT_NE(builtIn, HMODULE{});
    std::vector<ModuleExport> entries;
    for (int ordinal = int(RasteriserOrdinal::TextOut); ordinal <= int(RasteriserOrdinal::Release); ++ordinal)
        entries.push_back({"", ordinal, GetProcAddress(builtIn, ordinal)});
    entries[int(RasteriserOrdinal::CharWidths) - 1].address =
        FARPROC(+[](HDC, RasteriserEntries::Font, int first, int last) {
            ++asked;
            return std::vector<int>(std::size_t(std::max(last - first + 1, 0)), 7);
        });
    RegisterModule("sevens", entries);
    const std::string folder = ShippedDataFolder() + "/resources/kvrfnt/data";
    WriteProfileString("QOR Fonts 4.0", "Sevens", folder + ",sevens,sample.qof,1");
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    const HFONT font = Font("·Swiss"), previous = SELECTFONT(sheet, font);
    ASSERT_NE(OutlineFontOf(sheet), nullptr);
    std::array<int16_t, 2> widths{-1, -1};
    EXPECT_TRUE(GETCHARWIDTH(sheet, 254, 255, widths.data()));
    EXPECT_EQ(widths, (std::array<int16_t, 2>{7, 7}));
    widths = {-1, -1};
    EXPECT_FALSE(GETCHARWIDTH(sheet, 255, 256, widths.data()));
    EXPECT_FALSE(GETCHARWIDTH(sheet, 'B', 'A', widths.data()));
    EXPECT_EQ(widths, (std::array<int16_t, 2>{-1, -1}));
    EXPECT_EQ(asked, 1);
    SELECTFONT(sheet, previous);
    DELETEFONT(font);
}

TEST(GlyphOutlines, EachProviderGivesTwoContoursForO) {
    InstallSampleFont();
    InstallTypeManager();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    for (const char* face : {"Arial", "·Roman", "Modern"}) {
        SCOPED_TRACE(face);
        SELECTFONT(sheet, Font(face));
        const std::vector<Points> contours = ContoursOfO(sheet);
        ASSERT_EQ(contours.size(), 2U);
        for (const Points& contour : contours)
            EXPECT_TRUE(contour.size() % 3 == 1 && contour.front() == contour.back());
        const RECT bounds = UnionBounds(BoundsOf(contours[0]), BoundsOf(contours[1]));
        EXPECT_NEAR(bounds.bottom, CurrentMetrics(sheet).tmAscent, 2);
        EXPECT_NEAR(bounds.Height(), 70, 4);
    }
}

TEST(GlyphOutlines, TheTypeManagerScalesANarrowedFontAcrossByItsWidthAgainstTheNaturalOne) {
    // The "O" is 7 tenths of the em each way: across, of the em times the font's average width over that of the same
    // face at width 0. Up from the baseline, the em is the height less the internal leading.
    InstallTypeManager();
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    SELECTFONT(sheet, Font("Modern"));
    const int natural = CurrentMetrics(sheet).tmAveCharWidth;
    LOGFONT narrowed{.lfHeight = -100, .lfWidth = natural / 2, .lfFaceName = "Modern"};
    SELECTFONT(sheet, CreateFontIndirect(narrowed));
    const int width = CurrentMetrics(sheet).tmAveCharWidth;
    ASSERT_LT(width, natural);
    const std::vector<Points> contours = ContoursOfO(sheet);
    ASSERT_EQ(contours.size(), 2U);
    const RECT bounds = BoundsOf(contours[0]);
    EXPECT_NEAR(bounds.Width(), 70.0 * width / natural, 1);
    EXPECT_NEAR(bounds.Height(), 70, 1);
}

TEST(GlyphOutlines, TypeManagerPointsRoundToTheNearestUnitOnBothSidesOfZero) {
    platform::GlyphContours outline;
    const QorFixedPoint start{-0x10000, -0x14000}, end{-0x18000, 0x17FFF};
    ASSERT_TRUE(ATMMOVETO(&start, &outline) && ATMLINETO(&end, &outline) && ATMCLOSEPATH(&outline));
    Points points;
    for (QorPoint point; outline.Escape(QOR_GLYPH_NEXT_POINT, &point);) points.push_back(Widen(point));
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), (POINT{-1, -1}));
    EXPECT_EQ(points.back(), (POINT{-1, -1}));
    EXPECT_NE(std::ranges::find(points, POINT{-2, 1}), points.end());
}

TEST(GlyphOutlines, TypeManagerCallbacksRefuseAMissingPointOrOutline) {
    platform::GlyphContours outline;
    const QorFixedPoint point{0x10000, 0x20000};
    EXPECT_EQ(ATMMOVETO(&point, &outline), 1);
    EXPECT_EQ(ATMLINETO(&point, &outline), 1);
    EXPECT_EQ(ATMCURVETO(&point, &point, &point, &outline), 1);
    EXPECT_EQ(ATMCLOSEPATH(&outline), 1);
    EXPECT_EQ(ATMMOVETO(nullptr, &outline), 0);
    EXPECT_EQ(ATMMOVETO(&point, nullptr), 0);
    EXPECT_EQ(ATMLINETO(nullptr, &outline), 0);
    EXPECT_EQ(ATMLINETO(&point, nullptr), 0);
    EXPECT_EQ(ATMCURVETO(nullptr, &point, &point, &outline), 0);
    EXPECT_EQ(ATMCURVETO(&point, nullptr, &point, &outline), 0);
    EXPECT_EQ(ATMCURVETO(&point, &point, nullptr, &outline), 0);
    EXPECT_EQ(ATMCURVETO(&point, &point, &point, nullptr), 0);
    EXPECT_EQ(ATMCLOSEPATH(nullptr), 0);
}

TEST(GlyphOutlines, AnIncompleteTypeManagerIsAbsent) {
    InstallTypeManager("ATMFillEnd");
    ASSERT_TRUE(INITLIBRARY(4, 2));
    const test::Sheet sheet(10, 10);
    SELECTFONT(sheet, Font("Modern"));
    EXPECT_TRUE(ContoursOfO(sheet).empty());
}

} // namespace
