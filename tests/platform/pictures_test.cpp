// One drawing on the screen, through a metafile and on paper; damaged metafiles; print jobs; plugged-in devices.
#include "main/scratch.h"
#include "platform/base/bytes.h"
#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/printer.h"
#include "platform/graphics/surface.h"
#include "platform/system/files.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "support/driver.h"
#include "support/huge_bitmaps.h"
#include "support/process.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace {
using namespace platform;
using namespace std::string_view_literals;
using testing::HasSubstr;
using Points = std::vector<POINT>;

/// The scene is 4 by 3 inches, in hundredths.
constexpr SIZE kScene{400, 300};

// Draws the part of the scene that has no clipping, pies, chords or open arcs, so that it can also
// be compared with another reader's picture. Coordinates are scene units: the same calls fit a
// bitmap of one pixel per unit, a metafile, and a page mapped by MapScene.
void DrawPlainFigures(HDC dc) {
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 160)));
    const ScopedSelect paper(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, kScene.cx, kScene.cy);
    const ScopedSelect brush(dc, CreateSolidBrush(RGB(255, 200, 0)));
    Rectangle(dc, 10, 10, 90, 70);
    RoundRect(dc, {110, 10, 190, 70}, {40, 20});
    Ellipse(dc, 210, 10, 290, 70);
    // Two triangles of three points each, the second inside the first. Under the default ALTERNATE
    // fill mode the inner one stays a hole, which two separate Polygon calls would not give.
    PolyPolygon(dc, Points{{210, 90}, {290, 100}, {250, 150}, {240, 105}, {260, 105}, {250, 125}}, std::array{3, 3});
    MoveTo(dc, 310, 90);
    LineTo(dc, 390, 150);
}

void DrawPartialEllipses(HDC dc) {
    const ScopedSelect pen(dc, CreatePen(PS_SOLID, 2, kBlack));
    const ScopedSelect brush(dc, CreateSolidBrush(RGB(0, 180, 90)));
    // Arcs run counter-clockwise from the first point to the second, so this pie goes the long way
    // round and leaves its gap on the right.
    Pie(dc, {310, 10, 390, 70}, {390, 20}, {390, 60});
    Chord(dc, {10, 90, 90, 150}, {90, 90}, {10, 150});
    Arc(dc, {110, 90, 190, 150}, {150, 150}, {110, 120});
    // The clip lasts until this leaves scope at the end of the function, so what DrawScene adds
    // afterwards is not cut. Of the ellipse from 10 to 90 only the left half, up to 50, appears.
    const ScopedSaveDC saved(dc);
    IntersectClipRect(dc, 10, 170, 50, 230);
    Ellipse(dc, 10, 170, 90, 230);
}

void DrawScene(HDC dc) {
    DrawPlainFigures(dc);
    DrawPartialEllipses(dc);
    const MemoryDC flag({}, 2, 2);
    FillSolidRect(flag, {0, 0, 2, 1}, RGB(220, 0, 0));
    FillSolidRect(flag, {0, 1, 1, 2}, RGB(0, 160, 255));
    // Each of the four source pixels becomes a block of 40 by 30. The rows differ, so a picture
    // stored bottom-up and played top-down would show.
    StretchDIBits(dc, 110, 170, 80, 60, 0, 0, 2, 2, GetDIBits(flag.Bitmap(), 24));
    const ScopedSelect font(dc, CreateFontIndirect({.lfHeight = -30, .lfWeight = FW_BOLD, .lfFaceName = "Arial"}));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(120, 0, 120));
    // The é lies outside ASCII. The tests for the SVG and the PDF look for this very string, so a
    // change here has to be made there too.
    TextOut(dc, 10, 250, "Café order"sv);
}

// Makes 100 units an inch at the given resolution: at 600 dots per inch, x = 100 lands on dot 600.
// The mapping mode has to come first, because the extents are ignored in the default mode.
void MapScene(HDC dc, int dpi) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 100, 100);
    SetViewportExt(dc, dpi, dpi);
}

// Gives the reference picture the other routes are held against, one pixel to a scene unit.
// Smoothing is switched on before drawing, so a picture compared with it exactly must be drawn
// smoothed as well.
QImage OnScreen(const std::function<void(HDC)>& draw) {
    const MemoryDC dc({}, kScene.cx, kScene.cy);
    PatBlt(dc, 0, 0, kScene.cx, kScene.cy, WHITENESS);
    SetSmoothing(dc, true);
    draw(dc);
    return ToQImage(dc.Bitmap());
}

// Origin and extent are set before the drawing and so are recorded ahead of it. The extent tells a
// reader that scales the picture that it measures 400 by 300 units.
Bytes Record(void (*draw)(HDC)) {
    const HDC dc = CreateMetaFile();
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, kScene.cx, kScene.cy);
    draw(dc);
    return CloseMetaFileToBytes(dc);
}

/// How many squares of 15 pixels clearly differ in their mean colour.
int DifferingSquares(const QImage& a, const QImage& b, const QRect& area = {0, 0, kScene.cx, kScene.cy}) {
    // Shrinking with smoothing averages each square, so edges that are antialiased differently or
    // lie a fraction of a pixel apart hardly count. The whole scene, 400 by 300, becomes 27 by 20
    // squares.
    const auto coarse = [&area](const QImage& image) {
        return image.copy(area).scaled(area.size() / 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage first = coarse(a);
    const QImage second = coarse(b);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            // The worst of the three channels decides, and the comparison adds 1 or 0: a red of
            // 100 against 164 passes, against 165 it counts.
            count += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))}) > 64;
        }
    }
    return count;
}

TEST(Scene, AWindowShowsWhatABitmapHolds) {
    // Set inside the program's own function and read below as soon as the driver is constructed,
    // so the program must have created its window by then.
    HWND window;
    test::Driver app([&window] {
        // The default procedure draws nothing of the scene, so the figures in the capture can only
        // come from the DrawScene call below.
        RegisterClass({.name = "Scene", .proc = DefWindowProc});
        window = CreateWindow(
            {.className = "Scene", .style = WS_POPUP | WS_VISIBLE, .width = kScene.cx, .height = kScene.cy});
        for (MSG message; GetMessage(message);) DispatchMessage(message);
        return 0;
    });
    const HDC dc = GetDC(window);
    SetSmoothing(dc, true);
    DrawScene(dc);
    ReleaseDC(window, dc);

    const test::Picture shown = app.Capture(window);
    const QImage expected = OnScreen(DrawScene);
    // No tolerance is given: smoothing is on for both pictures, so every pixel has to agree.
    int differing = 0;
    for (int y = 0; y < kScene.cy; ++y) {
        for (int x = 0; x < kScene.cx; ++x) {
            const QRgb pixel = expected.pixel(x, y);
            differing += shown.At({x, y}) != RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(Artwork, DrawnAheadHasTheDrawingsOwnPixelsAndServesOnlyItsBytes) {
    int compared = 0;
    for (const std::string root : {"resources/qorluma/", "generated/qorluma/"})
        for (const char* kind : {"bitmaps", "cursors", "icons"}) {
            const std::string folder = JoinPath(ShippedDataFolder(), root + kind);
            for (const std::string& name : ListFiles(folder)) {
                const Bytes drawing = ReadFileContents(JoinPath(folder, name)).value_or(Bytes{});
                if (!name.ends_with(".svg")) continue;
                for (const int scale : {1, 2}) {
                    const QImage drawn = ArtworkDrawnAhead(JoinPath(folder, name), drawing, scale);
                    // A drawing may lack a picture drawn ahead only if it contains text; for
                    // others the check below fails.
                    if (drawn.isNull()) {
                        EXPECT_THAT(TextOf(drawing), HasSubstr("<text")) << name << " was not drawn ahead";
                        continue;
                    }
                    const QImage decoded = DecodeArtwork(drawing, scale);
                    EXPECT_EQ(drawn.devicePixelRatio(), decoded.devicePixelRatio()) << name;
                    EXPECT_TRUE(drawn == decoded) << name << " at scale " << scale;
                    ++compared;
                }
            }
        }
    // Without this, folders that are missing or empty would let the loops pass with nothing
    // compared.
    EXPECT_GT(compared, 300);

    const std::string strip = JoinPath(ShippedDataFolder(), "generated/qorluma/bitmaps/8-main-toolbar.svg");
    Bytes changed = ReadFileContents(strip).value_or(Bytes{});
    // The unchanged drawing must be found first, or the two refusals below would prove nothing.
    ASSERT_FALSE(ArtworkDrawnAhead(strip, changed, 1).isNull());
    EXPECT_TRUE(ArtworkDrawnAhead(strip, changed, 3).isNull()) << "drawn only at scales 1 and 2";
    // One more blank, with the path unchanged: only a look at the bytes themselves can tell this
    // drawing from the one found above.
    changed.insert(changed.end() - 7, ' ');
    EXPECT_TRUE(ArtworkDrawnAhead(strip, changed, 1).isNull()) << "a drawing changed since the build is drawn afresh";
}

TEST(DrawnPictures, GiveTheirPixelsBackOnlyUnderTheirKeysAndNothingFromADamagedBook) {
    const OwnedBitmap picture(CreateBitmap(5, 3, 1, 32));
    {
        const MemoryDC dc(picture.Get());
        // The two pixels lie in different rows and columns, so a copy that is flipped or shifted
        // differs from the original.
        SetPixel(dc, 1, 2, RGB(10, 20, 30));
        SetPixel(dc, 4, 0, kWhite);
    }
    // The book "cells/book" is kept in this file below the share. The damage further down is done
    // to the file directly, so the path must match what WriteDrawnPictures uses.
    const std::string share = test::ScratchPath("share"), path = JoinPath(share, "drawn/cells/book.1x");
    const DrawnPicture filed[] = {{7, picture.Get()}};
    ASSERT_TRUE(WriteDrawnPictures(share, "cells/book", filed));
    // Makes a new DrawnPictures for each key, so that a take after the file was replaced does not
    // depend on a reader opened before.
    const auto taken = [&](std::uint64_t key) { return OwnedBitmap(DrawnPictures("cells/book", share).Take(key)); };
    const OwnedBitmap copy = taken(7);
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetBitmapSize(copy.Get()), (SIZE{5, 3}));
    EXPECT_EQ(GetBitmapBits(copy.Get()), GetBitmapBits(picture.Get()));
    EXPECT_FALSE(taken(8));

    const Bytes whole = ReadFileContents(path).value();
    for (const auto& [damage, what] : std::initializer_list<std::pair<std::function<void(Bytes&)>, const char*>>{
             {[](Bytes& book) { book.pop_back(); }, "cut short"},
             {[](Bytes& book) { book[4] = 2; }, "drawn at another scale"},
             {[](Bytes& book) { book[28] = 9; }, "of an unknown format"},
             {[](Bytes& book) { book[22] = 0xFF; }, "too wide"}}) {
        // Each round starts from the whole book, so the damages do not add up and a refusal is due
        // to one change alone.
        Bytes book = whole;
        damage(book);
        ASSERT_EQ(ReplaceFileContents(path, book), FileError::None);
        EXPECT_FALSE(taken(7)) << what;
    }
    // The key and the share would do; it is the depth of one bit that the writer has to refuse.
    const OwnedBitmap monochrome(CreateBitmap(4, 4, 1, 1));
    const DrawnPicture refused[] = {{1, monochrome.Get()}};
    EXPECT_FALSE(WriteDrawnPictures(share, "cells/other", refused));
}

TEST(Metafile, PlaysBackExactlyWhatWasDrawn) {
    const Bytes recorded = Record(DrawScene);
    // Counted after recording, so the difference at the end comes from the plays and drawings
    // alone. A pen, brush or font that playback made and did not delete would raise it.
    const int handles = CountGraphicsHandles();
    EXPECT_EQ(OnScreen([&](HDC dc) { EXPECT_TRUE(PlayMetaFile(dc, recorded)); }), OnScreen(DrawScene));
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(Metafile, KeepsPatternsTransfersAndComments) {
    const auto draw = [](HDC dc) {
        // Rows of a monochrome bitmap are padded to 16 bits, so the second byte of each pair is
        // filler. F0 is four ones and four zeros, and 0F the reverse.
        const OwnedBitmap bits(CreateBitmap(8, 2, 1, 1, Bytes{0xF0, 0, 0x0F, 0}));
        // Must precede the fill: a monochrome pattern has no colours of its own but takes the text
        // colour for zeros and the background colour for ones.
        SetTextColor(dc, RGB(255, 0, 0));
        FillRect(dc, {0, 0, 50, 50}, OwnedBrush(CreatePatternBrush(bits)));
        FillRect(dc, {50, 0, 99, 50}, OwnedBrush(CreateHatchBrush(HS_CROSS, kBlack)));
        // Overlaps both fills and combines with what they left, so playing the records in another
        // order would change the picture.
        StretchBlt(dc, 40, 40, 80, 20, MemoryDC(bits.Get()), 0, 0, 8, 2, SRCAND);
        const RECT box{0, 100, 60, 110};
        // Three characters are an odd number of bytes. A metafile pads the string to a whole word,
        // and the spacing after it is misread if the pad is not skipped.
        ExtTextOut(dc, 0, 100, ETO_CLIPPED, &box, "odd"sv, std::array{20, 30, 40});
    };
    const HDC recorder = CreateMetaFile();
    EXPECT_EQ(GetDeviceCaps(recorder, TECHNOLOGY), DT_METAFILE);
    Escape(recorder, MFCOMMENT, Bytes{'h', 'i'});
    draw(recorder);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    EXPECT_EQ(OnScreen([&](HDC dc) { PlayMetaFile(dc, metafile); }), OnScreen(draw));
    // The escape was recorded before the drawing, so it is record 0. Its parameters are the
    // function and the byte count 2, each a little-endian word, and then the bytes.
    EXPECT_THAT(ParseMetaFile(MetaFileBytes(metafile))->records[0].rdParm,
                testing::ElementsAre(MFCOMMENT, 0, 2, 0, 'h', 'i'));
    EXPECT_TRUE(DeleteMetaFile(metafile));
    // The first call ended the handle, so the second has to be refused rather than free anything
    // again.
    EXPECT_FALSE(DeleteMetaFile(metafile));
}

/// What libwmf makes of a recording, as SVG.
std::string ReadByLibwmf(void (*draw)(HDC)) {
    Bytes file;
    ByteWriter header(file);
    // With 72 units to the inch the SVG comes out at 400 by 300, the size that the comparison of
    // pictures asserts.
    header.U32(kPlaceableKey).U16(0).Rect({0, 0, kScene.cx, kScene.cy}).U16(72).U32(0);
    WORD checksum = 0;
    // The checksum is the exclusive or of the ten words written so far, so it is worked out before
    // it is appended itself.
    for (std::size_t at = 0; at < file.size(); at += 2) checksum ^= LoadLittleEndian<WORD>(file, at);
    header.U16(checksum).Append(Record(draw));
    const std::string path = test::ScratchPath("scene.wmf");
    EXPECT_EQ(ReplaceFileContents(path, file), FileError::None);
    // If the tool fails, this is empty text, and the searches in it fail in turn.
    const std::string latin1 = test::OutputOf("wmf2svg --inline " + path).value_or("");
    return ToUtf8(TextOf<AnsiString>(BytesOf(latin1)));
}

TEST(Metafile, AnotherReaderSeesTheSamePicture) {
    const std::string scene = ReadByLibwmf(DrawScene);
    EXPECT_THAT(scene, HasSubstr(">Café order<"));
    EXPECT_THAT(scene, HasSubstr("<image"));

    // Its SVG has no clipping and misplaces arcs, so pictures are compared without those.
    const QImage theirs = DecodeArtwork(BytesOf(ReadByLibwmf(DrawPlainFigures)), 1);
    ASSERT_EQ(theirs.size(), QSize(kScene.cx, kScene.cy));
    // Leaves out 5 units on each side, and with them the scene's outer frame, whose pen of 3
    // straddles the edge.
    const QRect inside(5, 5, kScene.cx - 10, kScene.cy - 10);
    EXPECT_EQ(DifferingSquares(theirs, OnScreen(DrawPlainFigures), inside), 0);
}

TEST(Metafile, DamageEndsThePlayAndLeavesTheContextSound) {
    const Bytes good = Record(DrawScene);
    const MemoryDC dc({}, 40, 30);
    const int handles = CountGraphicsHandles();
    // Tries beginnings of the file from empty upwards, 7 bytes apart. The whole length is never
    // reached, so each one lacks something at the end and must be refused.
    for (std::size_t length = 0; length < good.size(); length += 7)
        EXPECT_FALSE(PlayMetaFile(dc, ByteView(good).first(length))) << length;

    // The fixed seed damages the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round) {
        Bytes damaged = good;
        for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = BYTE(random());
        const int level = SaveDC(dc);
        // The result is not checked, since changed bytes may still make a playable file. What
        // counts is the state of the context afterwards.
        PlayMetaFile(dc, damaged);
        // SaveDC returns the new depth. If the play had left a save behind or restored one too
        // many, this would not be level + 1.
        ASSERT_EQ(SaveDC(dc), level + 1);
        ASSERT_EQ(GetCurrentPen(dc), GetStockObject(BLACK_PEN));
        // Drops both saves, so the next round starts at the same depth.
        RestoreDC(dc, level);
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(Metafile, DecodesNoMoreBitmapsAndPatternsInRunsInOnePlayThanOneBitmapMayHave) {
    // A bitmap of 4096 x 4096 pixels in runs, on the left, is as many as one play decodes of bitmaps and patterns in
    // runs. Each kind of record that carries a bitmap in runs then brings a red one of 8 x 8 to the right, around
    // (75, 25): passed over after the large one, which the play then reports, and drawn without it. A red one of
    // 4097 x 4097 pixels stored plain is sound but more than any bitmap may have: passed over in its place, and
    // reported, though the play has decoded nothing before it. Rectangle(0, 50, 100, 60) after them is drawn in every
    // play. A pattern that is not made keeps its slot, so that selecting it leaves the brush that was selected before
    // it, white, and not the red brush that is made after it.
    const Bytes large = test::RunLengthDibAtTheCap();
    const Bytes small = test::DibOfRuns(8, 8, 8, 1, {0, 1});
    const Bytes stored = test::StoredDibBeyondTheCap();
    constexpr COLORREF kRed = RGB(255, 0, 0);
    // Parameters are 16-bit words, so the raster operations are split: SRCCOPY, 0x00CC0020, goes
    // in as 0x0020 and then 0x00CC.
    constexpr WORD kCopy = 0x0020, kCopyHigh = 0x00CC, kPatCopy = 0x0021, kPatCopyHigh = 0x00F0;
    constexpr WORD kPattern = 5, kSelect = 0x012D;
    const struct {
        const char* kind;
        std::function<void(test::MetafileRecords&, const Bytes& dib)> add;
    } cases[] = {
        {"StretchDIBits",
         [&](auto& m, const Bytes& dib) {
             // Parameters stand in the reverse order of the call's arguments: source height,
             // width, y and x, then destination height 50, width 50, y 0 and x 50. The bitmap is
             // stretched over the right half.
             m.Add(META_STRETCHDIB, {kCopy, kCopyHigh, 0, 8, 8, 0, 0, 50, 50, 0, 50}, dib);
         }},
        {"SetDIBitsToDevice",
         [&](auto& m, const Bytes& dib) {
             // Not stretched: 8 by 8 pixels at (71, 21) reach (78, 28) and so cover (75, 25).
             m.Add(META_SETDIBTODEV, {0, 8, 0, 0, 0, 8, 8, 21, 71}, dib);
         }},
        {"DIBStretchBlt",
         [&](auto& m, const Bytes& dib) {
             m.Add(META_DIBSTRETCHBLT, {kCopy, kCopyHigh, 8, 8, 0, 0, 50, 50, 0, 50}, dib);
         }},
        {"DIBBitBlt",
         [&](auto& m, const Bytes& dib) {
             m.Add(META_DIBBITBLT, {kCopy, kCopyHigh, 0, 0, 8, 8, 21, 71}, dib);
         }},
        {"DIBCreatePatternBrush",
         [&](auto& m, const Bytes& dib) {
             // Slots are given out in order of creation, the pattern's being 0 and the solid
             // brush's 1. Without a slot kept for a pattern that was not made, selecting 0 would
             // pick the solid brush.
             m.Add(META_DIBCREATEPATTERNBRUSH, {kPattern, 0}, dib)
                 .Add(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0, 0})
                 .Add(kSelect, {0})
                 .Add(META_PATBLT, {kPatCopy, kPatCopyHigh, 50, 50, 0, 50});
         }},
    };
    enum Play { Alone, AfterTheLarge, StoredInstead };
    const MemoryDC dc({}, 100, 60);
    const int handles = CountGraphicsHandles();
    for (const auto& [kind, add] : cases) {
        for (const Play play : {Alone, AfterTheLarge, StoredInstead}) {
            test::MetafileRecords records;
            if (play == AfterTheLarge)
                records.Add(META_STRETCHDIB, {kCopy, kCopyHigh, 0, 4096, 4096, 0, 0, 50, 50, 0, 0}, large);
            add(records, play == StoredInstead ? stored : small);
            // Bottom, right, top and left, again in reverse.
            records.Add(META_RECTANGLE, {60, 100, 50, 0});
            // One context serves all plays, so the colours of the last one are wiped first.
            PatBlt(dc, 0, 0, 100, 60, WHITENESS);
            EXPECT_EQ(PlayMetaFile(dc, records.Finish()), play == Alone) << kind << play;
            EXPECT_EQ(GetPixel(dc, 25, 25), play == AfterTheLarge ? kRed : kWhite) << kind << play;
            EXPECT_EQ(GetPixel(dc, 75, 25), play == Alone ? kRed : kWhite) << kind << play;
            EXPECT_EQ(GetPixel(dc, 50, 50), kBlack) << kind << play;
        }
    }
    EXPECT_EQ(CountGraphicsHandles(), handles);
}

TEST(Metafile, APictureIsPlayedWithoutABitmapBeyondWhatOnePlayDecodesAndReportsIt) {
    // A bitmap stretched over the whole picture, then Rectangle(10, 10, 50, 30) with the black pen and the white brush,
    // on a picture of 100 x 100 units filling a context of as many pixels. The 11585 x 11585 pixels in runs are more
    // than one play decodes: that bitmap is passed over, and the rectangle is still drawn.
    constexpr COLORREF kRed = RGB(255, 0, 0);
    const MemoryDC dc({}, 100, 100);
    // Each case holds the bitmap, the result expected of the play, and the colour at (70, 70),
    // which lies outside the rectangle and so shows whether the bitmap was drawn.
    for (const auto& [dib, played, beside] :
         {std::tuple{test::DibOfRuns(8, 8, 8, 1, {0, 1}), true, kRed}, {test::HugeRunLengthDib(), false, kWhite}}) {
        PatBlt(dc, 0, 0, 100, 100, WHITENESS);
        const MetafilePicture picture{MM_ANISOTROPIC, 100, 100, test::MetafileWithDib(dib)};
        EXPECT_EQ(PlayMetafilePicture(dc, picture, {0, 0, 100, 100}), played);
        // Right and bottom are exclusive, so the outline of Rectangle(10, 10, 50, 30) runs from
        // (10, 10) to (49, 29).
        EXPECT_EQ(GetPixel(dc, 10, 10), kBlack) << played;
        EXPECT_EQ(GetPixel(dc, 49, 29), kBlack) << played;
        EXPECT_EQ(GetPixel(dc, 30, 20), kWhite) << played;
        EXPECT_EQ(GetPixel(dc, 70, 70), beside) << played;
    }
}

// Holds one print job at a time. Start opens it, each PrintSheet adds a page, and the test itself
// ends the document or drops the context.
class PrintJob : public testing::Test {
protected:
    void Start(int paper, int orientation) {
        // A file left by an earlier job would otherwise pass for the output of this one, or fail
        // the checks that there is none.
        RemoveFile(path);
        DEVMODE mode = GetPrinterDefaults(kPdfPrinterName).value();
        mode.dmPaperSize = paper;
        mode.dmOrientation = orientation;
        dc.Reset(CreateDC("PDF", kPdfPrinterName, path, &mode));
        ASSERT_GT(StartDoc(dc, "Scene"), 0);
    }

    void PrintSheet() {
        // The page comes as a single band, so the scene is drawn once. The next call finds no
        // further band, returns an empty rectangle and ends the page.
        EXPECT_EQ(NextBand(dc), (RECT{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)}));
        MapScene(dc, GetDeviceCaps(dc, LOGPIXELSX));
        DrawScene(dc);
        EXPECT_EQ(NextBand(dc), RECT{});
    }

    const std::string path = test::ScratchPath("job.pdf");
    OwnedDC dc;
};

TEST_F(PrintJob, GivesTheSamePictureWithRealText) {
    Start(DMPAPER_A4, DMORIENT_LANDSCAPE);
    EXPECT_EQ(Escape(dc, GETSETPRINTORIENT), DMORIENT_LANDSCAPE);
    // A4 is 297 mm long, and landscape puts that side across: at 600 dots per inch about 7016
    // dots.
    EXPECT_NEAR(GetPhysicalPageSize(dc).cx, 297 / 25.4 * GetDeviceCaps(dc, LOGPIXELSX), 2);
    PrintSheet();
    PrintSheet();
    ASSERT_TRUE(EndDoc(dc));

    const std::string info = test::OutputOf("pdfinfo " + path).value_or("");
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
    // In points, 297 / 25.4 * 72 = 841.9 and 210 / 25.4 * 72 = 595.3.
    EXPECT_THAT(info, HasSubstr("842 x 595"));
    EXPECT_THAT(test::OutputOf("pdftotext " + path + " -").value_or(""), HasSubstr("Café order"));
    // At 100 dots per inch a scene unit is one pixel, so the page's top left corner can be held
    // against the screen picture. Page 2 is taken, so anything the first sheet left set in the
    // context would show.
    ASSERT_TRUE(test::OutputOf("pdftoppm -r 100 -f 2 -png -singlefile " + path + " " + path));
    EXPECT_EQ(DifferingSquares(QImage(QString::fromStdString(path + ".png")), OnScreen(DrawScene)), 0);
}

TEST_F(PrintJob, LeavesNothingUnlessItIsEnded) {
    Start(DMPAPER_LETTER, DMORIENT_PORTRAIT);
    PrintSheet();
    // Drops the context with the document still open; EndDoc is never called.
    dc.Reset();
    EXPECT_FALSE(FileExists(path));

    Start(DMPAPER_LETTER, DMORIENT_PORTRAIT);
    PrintSheet();
    // The procedure answers false, which asks for the job to be cancelled. NextBand then has no
    // band to give, and EndDoc must report failure rather than finish the file.
    SetAbortProc(dc, [] { return false; });
    EXPECT_FALSE(NextBand(dc));
    EXPECT_FALSE(EndDoc(dc));
    EXPECT_FALSE(FileExists(path));

    // A file that cannot be created is reported by StartDoc, while an unknown printer already
    // yields no context.
    EXPECT_EQ(StartDoc(OwnedDC(CreateDC("PDF", kPdfPrinterName, "/no/such/folder.pdf")), ""), SP_ERROR);
    EXPECT_FALSE(CreateDC("PDF", "No such printer"));
}

TEST(Driver, HasItsOwnCapabilitiesAndClipsToPaths) {
    // Draws on a bitmap of 10 by 10 that it owns, and answers for its technology itself, leaving
    // other capabilities to the base class.
    struct Plotter final : DeviceDriver {
        int Capability(int index) const override {
            return index == TECHNOLOGY ? DT_PLOTTER : DeviceDriver::Capability(index);
        }
        // A range is enough, because the number of CLIP_TO_PATH lies between those of BEGIN_PATH
        // and END_PATH.
        bool Supports(int escape) const override { return escape >= BEGIN_PATH && escape <= END_PATH; }
        HBITMAP Target() const override { return paper; }
        OwnedBitmap paper{CreateBitmap(10, 10, 1, 32)};
    };
    RegisterDeviceDriver("Plot", [](auto, auto, auto) { return std::make_unique<Plotter>(); });
    const OwnedDC dc(CreateDC("PLOT"));
    // An empty factory replaces the one above. The context made before keeps its own driver, as
    // the checks below show.
    RegisterDeviceDriver("Plot", {});
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_PLOTTER);
    EXPECT_FALSE(QueryEscapeSupport(dc, NEXTBAND));

    Escape(dc, BEGIN_PATH);
    // Drawn at once, this would fill (2, 2) with the default white brush.
    Polygon(dc, Points{{0, 0}, {10, 0}, {0, 10}});
    Escape(dc, END_PATH);
    EXPECT_EQ(GetPixel(dc, 2, 2), kBlack) << "a path is collected, not drawn";
    // Saves the clip region before narrowing it, so that CLIP_RESTORE has something to return to.
    Escape(dc, CLIP_TO_PATH, Bytes{CLIP_SAVE, 0});
    Escape(dc, CLIP_TO_PATH, Bytes{CLIP_INCLUSIVE, 0, ALTERNATE, 0});
    // Aimed at the whole bitmap but held to the triangle under x + y = 10: (2, 2) turns white,
    // while (8, 8) stays as it was.
    PatBlt(dc, 0, 0, 10, 10, WHITENESS);
    Escape(dc, CLIP_TO_PATH, Bytes{CLIP_RESTORE, 0});
    EXPECT_EQ(GetPixel(dc, 2, 2), kWhite);
    EXPECT_EQ(GetPixel(dc, 8, 8), kBlack);
}

} // namespace
