// TIFF and PCX files that other programs wrote, and the palette that collects their colours.
#include "platform/system/memory.h"
#include "rendlib/client.h"
#include "rendlib/hooks.h"
#include "rendlib/palette.h"
#include "rendlib/raster_image.h"
#include "support/process.h"

using namespace rend;

using namespace platform;

namespace {

using namespace test;

struct Raster : EngineTest {
    /// Runs a command in the scratch folder, where `in.ppm` is a photograph of an odd size.
    static std::string Shell(const std::string& command) {
        return OutputOf("cd " + ScratchPath("") + " && " + command).value();
    }

    Raster() { Shell("convert rose: -resize '37x23!' -depth 8 in.ppm"); }

    static void ExpectAsImageMagickShows(const std::string& name, unsigned type, SIZE size = {37, 23}) {
        ExpectAsShownBy("convert " + name + " -auto-orient -depth 8 rgb:-", name, type, size);
    }

    /// `reference` prints the pixels of `name` as 8-bit red, green and blue.
    static void ExpectAsShownBy(const std::string& reference, const std::string& name, unsigned type,
                                SIZE size = {37, 23}) {
        const std::string rgb = Shell(reference);
        std::vector<COLORREF> expected;
        for (std::size_t at = 0; at < rgb.size(); at += 3) expected.push_back(RGB(rgb[at], rgb[at + 1], rgb[at + 2]));
        const Viewer viewer(ScratchPath(name), type);
        const Canvas canvas(size.cx, size.cy);
        viewer.Render(canvas);
        EXPECT_TRUE(canvas.Pixels() == expected);
    }
};

TEST_F(Raster, TiffFilesMatchTheirWritersPixels) {
    for (const std::string command : {
             "convert in.ppm -monochrome -depth 1 out.tif",
             "convert in.ppm -monochrome -compress group4 out.tif",
             "convert in.ppm -colorspace gray -depth 4 out.tif",
             "convert in.ppm -colors 16 -type palette -depth 4 out.tif",
             "convert in.ppm -colors 200 -depth 8 -type palette -compress lzw out.tif",
             "convert in.ppm -orient bottom-left out.tif",
             "ppm2tiff -c packbits in.ppm out.tif",
             "ppm2tiff in.ppm a.tif && tiffcp -B -c zip -t -w 16 -l 16 a.tif out.tif",
             "ppm2tiff in.ppm a.tif && tiffcp -p separate a.tif out.tif",
         }) {
        SCOPED_TRACE(command);
        Shell(command);
        ExpectAsImageMagickShows("out.tif", KVR_TIFF);
    }
    for (const std::string corner : {"left-top", "right-top", "right-bottom", "left-bottom"}) {
        SCOPED_TRACE(corner);
        Shell("convert in.ppm -orient " + corner + " out.tif");
        ExpectAsImageMagickShows("out.tif", KVR_TIFF, {23, 37});
    }
}

// ImageMagick rounds 16-bit samples and converts CMYK its own way, a level apart from libtiff's own tools.
TEST_F(Raster, DeepAndCmykTiffFilesMatchLibtiffsOwnReading) {
    for (const std::string options :
         {"-colorspace gray -depth 16", "-depth 16 -evaluate multiply 0.7", "-colorspace cmyk"}) {
        SCOPED_TRACE(options);
        Shell("convert in.ppm " + options + " out.tif && tiff2rgba -n out.tif rgba.tif");
        ExpectAsShownBy("convert rgba.tif -alpha off -depth 8 rgb:-", "out.tif", KVR_TIFF);
    }
}

TEST_F(Raster, PcxFilesMatchTheirWritersPixels) {
    for (const std::string options : {"-monochrome", "-colors 200", "", "-compress none", "-colorspace gray"}) {
        SCOPED_TRACE(options);
        Shell("convert in.ppm " + options + " out.pcx");
        ExpectAsImageMagickShows("out.pcx", KVR_PCX);
    }
    // ImageMagick reads 16 colours, in planes or packed, but does not write them.
    for (const auto& [bits, planes, planeBytes] : {std::array{1, 4, 6}, {4, 1, 20}}) {
        SCOPED_TRACE(bits);
        Bytes file{10, 5, 1, BYTE(bits)};
        ByteWriter(file).Rect({0, 0, 36, 22}).U16(96).U16(96);
        for (int i = 0; i < 48; ++i) file.push_back(BYTE(i * 37));
        ByteWriter(file).U8(0).U8(planes).U16(planeBytes).U16(1);
        file.resize(128);
        for (int i = 0; i < 23 * planes * planeBytes; ++i) ByteWriter(file).U8(0xC1).U8(i * i / 7);
        ASSERT_EQ(ReplaceFileContents(ScratchPath("out.pcx"), file), FileError::None);
        ExpectAsImageMagickShows("out.pcx", KVR_PCX);
    }
}

TEST_F(Raster, MappingsPlaceTheImageByItsPhysicalSize) {
    Shell("convert -size 200x100 xc:red -units PixelsPerCentimeter -density 40 out.tif");
    const Viewer viewer(ScratchPath("out.tif"), KVR_TIFF);
    const Canvas canvas(300, 300);
    const RECT target{20, 20, 260, 260};
    const auto shown = [&] {
        canvas.Clear();
        viewer.Render(canvas.dc, target);
        return canvas.Changed();
    };
    EXPECT_EQ(shown(), target);
    viewer.Map(canvas.dc, target, KVR_MAP_WHOLE);
    viewer.Modify(KVR_ALIGN, KVR_BOTTOM);
    EXPECT_TRUE(IsNear(shown(), {20, 140, 260, 260}));
    viewer.Map(canvas.dc, target, KVR_MAP_ACTUAL_SIZE);
    EXPECT_TRUE(IsNear(shown(), {20, 20, 20 + 189, 20 + 94}, 2)); // 50 x 25 mm at 96 dpi
    viewer.Modify(KVR_DIVIDE_WINDOW, 4);
    EXPECT_EQ(shown(), target);
}

TEST_F(Raster, AnImageWithoutAPhysicalSizeTakesThatOfItsPixelsOnTheScreen) {
    const HDC screen = GETDC({});
    const auto millimetres = [screen](int pixels, int size, int resolution) {
        return pixels * GETDEVICECAPS(screen, size) / GETDEVICECAPS(screen, resolution);
    };
    const SIZE onScreen{millimetres(300, HORZSIZE, HORZRES), millimetres(700, VERTSIZE, VERTRES)};
    RELEASEDC({}, screen);
    ASSERT_NE(onScreen.cx, onScreen.cy);
    struct Case {
        std::string command;
        SIZE expected;
    };
    // 40 pixels a centimetre make 4 a millimetre.
    for (const Case& test :
         {Case{"convert -size 300x700 xc:red in.ppm && ppm2tiff in.ppm out.tif", onScreen},
          {"convert -size 200x88 xc:red -units PixelsPerCentimeter -density 40 out.tif", {50, 22}}}) {
        SCOPED_TRACE(test.command);
        Shell(test.command);
        const auto image = LOAD_VBM(ScratchPath("out.tif").c_str(), KVR_TIFF);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->millimetres, test.expected);
    }
}

TEST_F(Raster, MissingAndDamagedFilesDoNoHarm) {
    Shell("convert in.ppm -colors 16 -compress lzw out.tif && convert in.ppm -colors 16 out.pcx");
    for (const auto& [name, type] :
         {std::pair{"none.tif", 16}, {"out.pcx", 16}, {"out.tif", 17}, {"out.tif", 15}, {"", 17}})
        EXPECT_EQ(LOADIMAGE(ScratchPath(name).c_str(), type), 0) << name;
    const int handles = CountGraphicsHandles();
    RenderDamaged(ScratchPath("out.tif"), KVR_TIFF, 5);
    RenderDamaged(ScratchPath("out.pcx"), KVR_PCX, 5);
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST_F(Raster, FormatsAreListedInABlockOfTheClients) {
    HGLOBAL block;
    ASSERT_EQ(LISTFORMATS(&block), 5);
    const auto* formats = static_cast<const FormatEntry*>(GlobalLock(block));
    EXPECT_EQ(formats[1].type, 2);
    EXPECT_STREQ(formats[4].extension, "PCX");
    const std::tuple<int, std::string, std::string> expected[] = {{0, "Corvanta Linework", "DRW"},
                                                                  {2, "Corvanta Formwright", "DRW"},
                                                                  {1, "Corvanta Stagecraft", "GRF"},
                                                                  {16, "Pixelmont Studio", "TIF"},
                                                                  {17, "Paintbrush", "PCX"}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::tuple(int(formats[i].type), std::string(formats[i].name, 40).c_str(),
                             std::string(formats[i].extension, 4).c_str()),
                  expected[i]);
    EXPECT_TRUE(GlobalFree(block));
}

TEST_F(Raster, EachTypeReachesItsOwnKindOfPictureAndNoOther) {
    // Types 0 to 2 are drawings, 16 and 17 raster images; a handle of one kind means nothing to the other.
    Shell("convert -size 20x10 xc:red out.tif && convert -size 20x10 xc:red out.pcx");
    const std::string drawing = ScratchPath("box.drw");
    {
        const LibraryDC dc(CREATEIC("Display", nullptr, nullptr, nullptr));
        const ListContext context = CREATELC(0, 0);
        SymbolList list{};
        const QorRect box{0, 0, 100, 50};
        APPENDSYM(&list, CREATERECTSYM(dc, context, SYM_RECTANGLE, &box, 0));
        const QorDrawing file = OPENDRAWING(drawing.c_str(), QOR_OF_WRITE, 0);
        EXPECT_TRUE(SAVELIST(file, &list));
        CLOSEDRAWING(file);
        FREELIST(context, &list);
        DELETELC(context);
    }
    struct Case {
        std::string file;
        unsigned type;
        bool loads;
    };
    const Case cases[] = {
        {drawing, 0, true},
        {drawing, 1, true},
        {drawing, 2, true},
        {drawing, 3, false},
        {drawing, 16, false},
        {ScratchPath("out.tif"), 16, true},
        {ScratchPath("out.pcx"), 17, true},
        {ScratchPath("out.tif"), 15, false},
        {ScratchPath("out.tif"), 18, false},
        {ScratchPath("out.tif"), 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.file << ", type " << test.type);
        QorImage image = LOADIMAGE(test.file.c_str(), test.type);
        QorRenderInfo info = INITRENDERINFO("Display", "Display", nullptr, false, test.type);
        EXPECT_EQ(image != 0, test.loads);
        EXPECT_EQ(info != 0, test.type <= 2 || test.type == 16 || test.type == 17);
        if (image) {
            const Canvas canvas(40, 40);
            const QorRect target{0, 0, 40, 40};
            const unsigned other = test.type < 16 ? 16 : 0;
            RENDERIMAGE(image, info, 0, canvas.dc, &target, other);
            EXPECT_EQ(canvas.Changed(), RECT()) << "drawn as another kind";
            // Without a target, or on a context that is gone, nothing is drawn and nothing breaks.
            const HDC gone = CreateCompatibleDC(canvas.dc);
            ASSERT_TRUE(DeleteDC(gone));
            RENDERIMAGE(image, info, 0, canvas.dc, nullptr, test.type);
            RENDERIMAGE(image, info, 0, gone, &target, test.type);
            EXPECT_EQ(canvas.Changed(), RECT()) << "drawn without a target or a context";
            RENDERIMAGE(image, info, 0, canvas.dc, &target, test.type);
            EXPECT_NE(canvas.Changed(), RECT());
            FREEIMAGE(&image, other);
            EXPECT_NE(image, 0);
        }
        FREEIMAGE(&image, test.type);
        FREERENDERINFO(&info, test.type);
        EXPECT_EQ(std::pair(image, info), std::pair(QorImage(0), QorRenderInfo(0)));
    }
}

TEST_F(Raster, ARenderInfoIsMadeOnlyOnADeviceThatItsDriverOpens) {
    // The information context is opened by the driver first and the device second: the display's driver opens
    // whatever the device is called, any other driver only a printer there is, such as the one that writes PDF.
    struct Case {
        const char *device, *driver;
        unsigned type;
        bool made;
    };
    for (const auto& [device, driver, type, made] : {
             Case{"Display", "Display", KVR_LINEWORK, true},
             {"Nowhere", "DISPLAY", KVR_FORMWRIGHT, true},
             {"Nowhere", "Display", KVR_TIFF, true},
             {"PDF", "Nowhere", KVR_STAGECRAFT, true},
             {"PDF", "Nowhere", KVR_PCX, true},
             {"Display", "Nowhere", KVR_LINEWORK, false}, // a display is no printer
             {"Display", "Nowhere", KVR_TIFF, false},
             {"Nowhere", "Nowhere", KVR_PCX, false},
             {"Display", nullptr, KVR_LINEWORK, false},
             {nullptr, "Display", KVR_LINEWORK, false},
             {nullptr, "Display", KVR_TIFF, false},
         }) {
        SCOPED_TRACE(testing::Message() << (device ? device : "none") << " on " << (driver ? driver : "none")
                                        << ", type " << type);
        QorRenderInfo info = INITRENDERINFO(device, driver, nullptr, false, type);
        EXPECT_EQ(info != 0, made);
        FREERENDERINFO(&info, type);
        EXPECT_EQ(info, 0);
    }
}

OwnedDC OpenPaletteDevice(int freeEntries) {
    return Printer::Open(
        {{RASTERCAPS, RC_BITBLT | RC_PALETTE}, {BITSPIXEL, 8}, {SIZEPALETTE, 256}, {NUMRESERVED, 256 - freeEntries}});
}

TEST_F(Raster, RendersAddEachColourToThePaletteOnce) {
    EXPECT_EQ(INITPALETTEINFO(Canvas(1, 1).dc, KVR_TIFF), 0);
    const OwnedDC dc = OpenPaletteDevice(236);
    QorPaletteInfo palette = INITPALETTEINFO(dc, KVR_TIFF);
    for (const std::string colors : {"xc:red 'xc:#0a141e'", "'xc:#506070' 'xc:#0a141e'"}) {
        Shell("convert " + colors + " +append -type palette -depth 8 out.tif");
        Viewer(ScratchPath("out.tif"), KVR_TIFF).Render(dc, {0, 0, 10, 10}, palette);
    }
    SELECTPALETTEINFO(palette, dc, true, KVR_TIFF);
    const std::vector<PALETTEENTRY> entries = GetPaletteEntries(GetCurrentPalette(dc));
    ASSERT_EQ(entries.size(), 236U);
    EXPECT_EQ(std::vector(&entries[0], &entries[3]), (std::vector<PALETTEENTRY>{{10, 20, 30}, {80, 96, 112}, {}}));
    FREEPALETTEINFO(&palette, KVR_TIFF);
    EXPECT_EQ(palette, 0);
}

TEST_F(Raster, APaletteIsMadeOnlyForAPaletteDeviceWithEntriesToSpare) {
    struct Case {
        int caps, size, reserved, available;
    };
    for (const Case& test : {Case{RC_BITBLT | RC_PALETTE, 256, 20, 236},
                             {RC_BITBLT, 256, 20, 0},
                             {RC_BITBLT | RC_PALETTE, 20, 20, 0},
                             {RC_BITBLT | RC_PALETTE, 21, 20, 1}}) {
        SCOPED_TRACE(testing::Message() << test.caps << ", " << test.size << " less " << test.reserved);
        const OwnedDC dc = Printer::Open(
            {{RASTERCAPS, test.caps}, {BITSPIXEL, 8}, {SIZEPALETTE, test.size}, {NUMRESERVED, test.reserved}});
        const auto info = INIT_PALETTE(dc);
        EXPECT_EQ(info != nullptr, test.available > 0); // A palette of no entries is no palette.
        EXPECT_EQ(info ? info->available : 0, test.available);
        if (info) EXPECT_EQ(GetPaletteEntries(info->palette).size(), std::size_t(test.available));
    }
}

TEST_F(Raster, OnlyTheEightPureColoursArePrimary) {
    for (const COLORREF color : {kBlack, kWhite, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                 RGB(0, 255, 255), RGB(255, 0, 255)})
        EXPECT_TRUE(IS_PRIMARY_COLOR(color)) << std::hex << color;
    for (const COLORREF color : {RGB(254, 0, 0), RGB(0, 1, 0), RGB(0, 0, 128), RGB(10, 0, 255), RGB(0, 10, 255),
                                 RGB(255, 10, 0), RGB(255, 255, 10), COLORREF(0x02FF0000), COLORREF(0x01000000)})
        EXPECT_FALSE(IS_PRIMARY_COLOR(color)) << std::hex << color;
}

TEST_F(Raster, ThePaletteTakesATableWholeOrNotAtAll) {
    const OwnedDC dc = OpenPaletteDevice(2);
    const auto info = INIT_PALETTE(dc);
    EXPECT_EQ(AdmitColor(*info, dc, RGB(255, 0, 0)), 0x000000FFU);
    EXPECT_EQ(AdmitColor(*info, dc, RGB(10, 20, 30)), 0x021E140AU);
    std::vector<COLORREF> table{0x1E140A, 0x111111, 0x222222};
    AdmitColors(*info, dc, 0, table);
    EXPECT_EQ(table, (std::vector<COLORREF>{0x1E140A, 0x111111, 0x222222}));
    table.back() = kWhite;
    AdmitColors(*info, dc, 0, table);
    EXPECT_EQ(table, (std::vector<COLORREF>{0x021E140A, 0x02111111, kWhite}));
    EXPECT_EQ(AdmitColor(*info, dc, 0x333333), 0x333333U);

    // Drawing, each missing colour counts, repeats too, so one free entry cannot take a colour twice over; reducing,
    // which marks nothing, counts a colour once.
    const OwnedDC narrow = OpenPaletteDevice(1);
    const auto single = INIT_PALETTE(narrow);
    std::vector<COLORREF> twice{0x444444, 0x444444};
    AdmitColors(*single, narrow, 0, twice);
    EXPECT_EQ(twice, (std::vector<COLORREF>{0x444444, 0x444444}));
    EXPECT_EQ(single->used, 0);
    AdmitColors(*single, narrow, 1, twice);
    EXPECT_EQ(twice, (std::vector<COLORREF>{0x444444, 0x444444}));
    EXPECT_EQ(single->used, 1);
}

TEST_F(Raster, TheColourHooksFillOnlyThePaletteOfTheRenderOnTheirContext) {
    // Outside a render, and on a context that no render uses, every hook leaves the colours as they are.
    const OwnedDC dc = OpenPaletteDevice(4);
    const Canvas elsewhere(1, 1);
    const auto info = INIT_PALETTE(dc);
    const std::vector<COLORREF> given{0x1E140A, 0x111111};
    std::vector<COLORREF> table = given;
    const auto unchangedOn = [&](HDC where) {
        EXPECT_EQ(COLOR_HOOK(where, 0x1E140A), 0x1E140AU);
        EXPECT_EQ(VBM_COLOR_HOOK(where, 0x1E140A), 0x1E140AU);
        EXPECT_TRUE(PALETTE_HOOK(where, 0, table.data(), 2));
        EXPECT_TRUE(VBM_PALETTE_HOOK(where, 0, table.data(), 2));
        EXPECT_EQ(table, given);
    };
    unchangedOn(dc);
    {
        const ArtImage image;
        const ScopedHooks hooks(dc, image, info.get());
        unchangedOn(elsewhere.dc);
        // No table is nothing to take; a table of one colour is a table.
        EXPECT_TRUE(PALETTE_HOOK(dc, 0, nullptr, 2));
        EXPECT_TRUE(PALETTE_HOOK(dc, 0, table.data(), 1));
        EXPECT_EQ(table, (std::vector<COLORREF>{0x021E140A, 0x111111}));
        EXPECT_EQ(COLOR_HOOK(dc, 0x111111), 0x02111111U);
        EXPECT_EQ(info->used, 2);
    }
    table = given;
    unchangedOn(dc);
    EXPECT_EQ(info->used, 2);
}

TEST(MedianCut, SplitsTheFullestRegionAtItsMedianAndSparesPrimaries) {
    // 66 greens, given out of order, sorted into one region: halving the fullest region, the first of them when
    // several are as full, makes 64 regions with two pairs left, 31 with 32 and 64 with 65, each of which takes
    // its mean, (31 + 32 + 1) / 2 and (64 + 65 + 1) / 2.
    const auto green = [](int level) { return RGB(5, level, 5); };
    std::vector<COLORREF> table(3, kWhite), expected(3, kWhite);
    for (int i = 0; i < 66; ++i) {
        const int level = i * 7 % 66;
        table.push_back(green(level));
        expected.push_back(green(level == 31 ? 32 : level == 64 ? 65 : level));
    }
    EXPECT_EQ(MUNGE_COLOR_TABLE(table), 3 + 64);
    EXPECT_EQ(table, expected);

    // 62 colours and 8 primaries split until every region has one colour, and each keeps its own.
    std::vector<COLORREF> few, same;
    for (int i = 0; i < 70; ++i) few.push_back(i < 8 ? kBlack : RGB(9, i * 3, 200 - i));
    same = few;
    EXPECT_EQ(MUNGE_COLOR_TABLE(few), 8 + 64);
    EXPECT_EQ(few, same);

    std::vector<COLORREF> primaries(64, kBlack);
    EXPECT_EQ(MUNGE_COLOR_TABLE(primaries), 128);
    EXPECT_EQ(MUNGE_COLOR_TABLE(std::span(table).first(63)), 63);
}

TEST(MedianCut, SortsEachRegionByItsWidestChannelAndTakesTheRoundedMean) {
    // 65 colours along a line make 64 regions; halving the fullest one, the first of them when several are as full,
    // leaves the last two of the sorted order together. A tie between red and another channel sorts by red, one
    // between green and blue by blue: ascending blue is descending green, ascending red descending blue. The pair's
    // mean rounds half up. The widest channel is the one that spreads furthest, not the one of the highest values: a
    // red or a blue rising from 0 to 64 beside a green falling from 232 to 200 sorts by the red or the blue, and its
    // last pair, 63 and 64 beside 201 and 200, merges to 64 and 201.
    struct Case {
        COLORREF (*color)(int);
        COLORREF merged;
    };
    const Case cases[] = {
        {[](int i) { return RGB(i, 64 - i, 5); }, RGB(64, 1, 5)},
        {[](int i) { return RGB(5, i, 64 - i); }, RGB(5, 1, 64)},
        {[](int i) { return RGB(64 - i, 5, i); }, RGB(64, 5, 1)},
        {[](int i) { return RGB(i, 232 - i / 2, 5); }, RGB(64, 201, 5)},
        {[](int i) { return RGB(5, 232 - i / 2, i); }, RGB(5, 201, 64)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.merged);
        std::vector<COLORREF> table, expected;
        for (int k = 0; k < 65; ++k) {
            const int i = k * 7 % 65;
            table.push_back(test.color(i));
            expected.push_back(test.color(i));
        }
        EXPECT_EQ(MUNGE_COLOR_TABLE(table), 64);
        int merged = 0;
        for (std::size_t at = 0; at < table.size(); ++at) merged += table[at] != expected[at];
        EXPECT_EQ(merged, 2);
        EXPECT_EQ(std::ranges::count(table, test.merged), 2);
    }
}

} // namespace
