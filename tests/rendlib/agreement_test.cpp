// The engine draws a drawing as the graphics library's own loader and draw procedure do, but for what it changes on
// purpose: pens, line ends and round corners at actual size (border mapping), the drawing's background, and labels as
// boxes when text is not to be shown (not the default, and left out here).
#include "platform/system/memory.h"
#include "rendlib/client.h"

using namespace rend;

using namespace platform;

namespace {

using namespace test;

constexpr COLORREF kPaper = RGB(250, 240, 220), kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 150, 0),
                   kInk = RGB(40, 40, 40);

SymbolSlot& Add(SymbolList& list, SymbolHandle symbol, COLORREF pen) {
    APPENDSYM(&list, symbol);
    auto& slot = reinterpret_cast<SymbolSlot&>(GlobalBytes(HGLOBAL(HIWORD(symbol)))[LOWORD(symbol)]);
    slot.penColor = pen;
    return slot;
}

/// A round box with a pen of 4 units, a line with arrowheads, a star by the alternate rule and a label, 1920 units
/// across: 384 pixels at actual size.
void WriteDrawing(const std::string& path) {
    const LibraryDC dc(CREATEIC("Display", nullptr, nullptr, nullptr));
    const ListContext context = CREATELC(GMEM_MOVEABLE, 0);
    SymbolList list{};
    const QorRect box{0, 0, 800, 500};
    SymbolSlot& round = Add(list, CREATERECTSYM(dc, context, SYM_ROUND_RECT, &box, 300), kBlue);
    SETSYMBOLPEN(dc, &round, 0, 4, 4, 0);
    SETSYMBOLFILL(&round, SYM_FILL_SOLID, kRed);
    SymbolSlot& arrow = Add(list, CREATELINESYM(dc, context, 0, 700, 800, 700), kInk);
    SETSYMBOLPEN(dc, &arrow, 0, 4, 4, 0);
    SETSYMBOLENDSTYLES(dc, &arrow, QOR_END_SOLID_ARROW * 16 + QOR_END_SOLID_ARROW, 60);
    const QorPoint points[] = {{1420, 0}, {1720, 960}, {920, 360}, {1920, 360}, {1120, 960}};
    SymbolSlot& star = Add(list, CREATEPOLYGONSYM(dc, context, SYM_POLYGON, points, 5), kInk);
    SETSYMBOLFILL(&star, SYM_FILL_SOLID, kGreen);
    star.flags &= ~SYM_WINDING;
    Add(list, CREATELABELSYM(dc, context, 0, 820, "Agreed", 6, 0, 120, 0, QOR_BOLD, 0), kInk);

    const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_WRITE, 0);
    WRITERECORD(drawing, KVR_RECORD_BACKGROUND, &kPaper, sizeof kPaper);
    EXPECT_TRUE(SAVELIST(drawing, &list));
    EXPECT_EQ(CLOSEDRAWING(drawing), 1);
    FREELIST(context, &list);
    DELETELC(context);
}

struct Agreement : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        WriteDrawing(path);
    }

    /// What the engine's whole-drawing mapping gives: the bounds of all the symbols onto the canvas.
    static void MapWhole(HDC dc, const SymbolList& list, SIZE size) {
        QorRect all{}, bounds;
        for (SymbolHandle at = list.first; at; at = SUCCSYM(at) == list.first ? 0 : SUCCSYM(at)) {
            GETSYMBOLBOUNDS(at, &bounds);
            if (at == list.first) all = bounds;
            UNIONRECT(&all, &all, &bounds);
        }
        SetMapMode(dc, MM_ISOTROPIC);
        SetWindowOrg(dc, all.left, all.top);
        SetWindowExt(dc, all.right - all.left, all.bottom - all.top);
        SetViewportOrg(dc, 0, 0);
        SetViewportExt(dc, size.cx, size.cy);
    }

    /// At 96 pixels to 480 units: the actual size on the display.
    static void MapActualSize(HDC dc) {
        SetMapMode(dc, MM_ISOTROPIC);
        SetWindowExt(dc, 500, 500);
        SetViewportExt(dc, 100, 100);
    }

    /// The library's own loader and draw procedure, with the engine's deliberate differences when `asTheEngine`.
    void DrawWithTheLibrary(const Canvas& canvas, bool asTheEngine) const {
        const ListContext context = CREATELC(GMEM_MOVEABLE, 0);
        SymbolList list{};
        const QorDrawing drawing = OPENDRAWING(path.c_str(), QOR_OF_READ, 0);
        ASSERT_TRUE(LOADLIST(drawing, context, &list, 4));
        CLOSEDRAWING(drawing);
        FillRect(canvas.dc, canvas.All(), OwnedBrush(CreateSolidBrush(kPaper)));
        REGISTERDC(canvas.dc);
        if (asTheEngine) {
            // Pens, line ends and round corners keep the size that they have on the display at actual size.
            MapActualSize(canvas.dc);
            SETBORDERMAPPING(canvas.dc, true);
        }
        MapWhole(canvas.dc, list, canvas.size);
        EACHINORDER(DRAWSYM, list.first, HDC(canvas.dc).value);
        UNREGISTERDC(canvas.dc);
        FREELIST(context, &list);
        DELETELC(context);
    }

    /// The number of pixels that differ.
    static int Difference(const Canvas& a, const Canvas& b) {
        const auto one = a.Pixels(), other = b.Pixels();
        int differ = 0;
        for (std::size_t at = 0; at < one.size(); ++at) differ += one[at] != other[at];
        return differ;
    }

    const std::string path = ScratchPath("agreement.drw");
};

// Four times the actual size, where pens, ends and corners drawn to scale would be four times as large.
TEST_F(Agreement, WholeDrawingMappingDrawsWhatTheLibraryDrawsButForPensEndsAndCornersAtActualSize) {
    const Canvas engine(1536, 768), library(1536, 768), toScale(1536, 768);
    const Viewer viewer(path, KVR_LINEWORK);
    viewer.Map(engine.dc, engine.All(), KVR_MAP_WHOLE);
    viewer.Render(engine);
    DrawWithTheLibrary(library, true);
    DrawWithTheLibrary(toScale, false);

    EXPECT_EQ(Difference(engine, library), 0);
    EXPECT_GT(engine.Count(kGreen), 100000);
    EXPECT_EQ(GetPixel(engine.dc, 1136, 400), kPaper) << "the middle of the star is filled";
    EXPECT_GT(toScale.Count(kBlue), 2 * engine.Count(kBlue)) << "the pen is not kept at actual size";
    EXPECT_EQ(GetPixel(toScale.dc, 24, 24), kPaper);
    EXPECT_EQ(GetPixel(engine.dc, 24, 24), kRed) << "the corners are not kept at actual size";
}

} // namespace
