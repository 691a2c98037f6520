// Drawings: loading, rendering, mappings, native data, the dialogs and cancelling.
#include "platform/system/memory.h"
#include "platform/system/profile.h"
#include "platform/windows/dialog.h"
#include "platform/windows/queue.h"
#include "platform/windows/scroll_bar.h"
#include "rendlib/client.h"
#include "rendlib/draw_art.h"
#include "rendlib/hooks.h"
#include "rendlib/mapping.h"
#include "support/driver.h"
#include "support/process.h"

#include <cstring>

using namespace rend;

using namespace platform;

using namespace qor;

namespace {

using namespace test;

// kPaper holds the same three bytes that Author::Paper records as background. Each shape gets a
// colour of its own, so that BoundsOf and Count can find it on the canvas by colour alone.
constexpr COLORREF kPaper = RGB(250, 240, 220), kRed = RGB(200, 0, 0), kGreen = RGB(0, 150, 0), kBlue = RGB(0, 0, 200),
                   kBrown = RGB(120, 70, 0);

// Builds a drawing file call by call. Records go to the file at once, while symbols gather in
// m_list and are saved by the destructor, so records come before the symbols whatever the order of
// calls. The file is complete only when the Author is gone; the tests use it as a temporary, which
// ends with its statement, before they load the path.
class Author {
public:
    explicit Author(std::string path) : m_drawing(OPENDRAWING(path.c_str(), QOR_OF_WRITE, 0)) {}
    ~Author() {
        // The list must be saved while the drawing is still open, and freed before the context
        // that its symbols were made in.
        EXPECT_TRUE(SAVELIST(m_drawing, &m_list));
        CLOSEDRAWING(m_drawing);
        FREELIST(m_context, &m_list);
        DELETELC(m_context);
    }

    Author& Record(BYTE type, const Bytes& body) {
        WRITERECORD(m_drawing, type, body.data(), body.size());
        return *this;
    }
    Author& Paper() { return Record(KVR_RECORD_BACKGROUND, {250, 240, 220, 0}); }

    // Pen and fill share one colour, so the bounds found for that colour take in the outline as
    // well as the inside.
    Author& Box(const QorRect& rect, COLORREF color, BYTE fill = SYM_FILL_SOLID) {
        SymbolSlot* slot = Add(CREATERECTSYM(m_dc, m_context, SYM_RECTANGLE, &rect, 0), color);
        SETSYMBOLFILL(slot, fill, color);
        SETSYMBOLBACKGROUND(slot, true, kWhite);
        return *this;
    }
    Author& Label(POINT at, const std::string& text, BYTE font, COLORREF color) {
        Add(CREATELABELSYM(m_dc, m_context, at.x, at.y, text.c_str(), text.size(), font, 200, 0, QOR_BOLD, 0), color);
        return *this;
    }
    // Unit 7 at scale 1 is the pair that the dimension hook writes as inches. At 480 units to the
    // inch, a line of 960 units measures two.
    Author& Dimension(POINT from, POINT to, COLORREF color) {
        constexpr BYTE kInches = 7;
        SymbolSlot* slot = Add(CREATELINESYM(m_dc, m_context, from.x, from.y, to.x, to.y), color);
        SETSYMBOLENDSTYLES(m_dc, slot, 0, 60);
        SETSYMBOLDIMENSIONS(m_dc, slot, kInches, 1);
        return *this;
    }
    // Text blocks have no CREATE call here: the text runs through an editor without a window, and
    // the block that ending the edit yields is hung on a bare symbol by hand.
    Author& Paragraph(SlotPoint at, const std::string& text, COLORREF color) {
        const TextBlockStyle style{.rightEdge = 500, .font = {.style = QOR_BOLD, .height = 100}};
        const TextEditor editor = TXTBEGINEDIT({}, m_dc, m_dc, 0, 0, {}, 0, 0, 0, &style);
        TXTEDITMESSAGE(editor, TXM_APPEND, std::ssize(text), PackPointer(text.c_str()));
        const SymbolHandle symbol = ALLOCSYM(m_context);
        SymbolSlot* slot = Add(symbol, color);
        slot->type = SYM_TEXT_BLOCK;
        slot->origin = at;
        slot->text.block = TXTENDEDIT(editor, true).value;
        // Bounds come last, once the type, origin and text that they depend on are in the slot.
        SETSYMBOLBOUNDS(symbol, m_dc);
        return *this;
    }

private:
    // Appends the symbol first and then hands out its slot for further settings. A symbol handle
    // packs the global block in its high word and the offset within that block in its low word.
    // The pointer leads straight into the block, and callers use it within their own call without
    // keeping it.
    SymbolSlot* Add(SymbolHandle symbol, COLORREF pen) {
        APPENDSYM(&m_list, symbol);
        auto* slot = reinterpret_cast<SymbolSlot*>(&GlobalBytes(HGLOBAL(HIWORD(symbol)))[LOWORD(symbol)]);
        slot->penColor = pen;
        return slot;
    }

    QorDrawing m_drawing;
    LibraryDC m_dc{CREATEIC("Display", nullptr, nullptr, nullptr)};
    ListContext m_context = CREATELC(0, 0);
    SymbolList m_list{};
};

// Every test writes its drawing to the one path, and a later Author on the same path replaces what
// was there. At five units to a pixel the canvas shows 1200 units each way.
struct Drawing : EngineTest {
    /// Five of its units make a pixel at actual size.
    void WriteSampler() const {
        // The face name starts at byte 19, after one leading byte and the 18 bytes of font fields
        // before it. Growing to 51 leaves it 32 bytes, padded with zeros.
        Bytes font(19);
        ByteWriter(font).Append(BytesOf(std::string("Nobody's Face")));
        font.resize(51);
        // Two of the records have numbers out of range, pattern 64 and gradient 200, the latter
        // with a body of 300 bytes. They stand among good ones to show that loading goes on past
        // them. Box fills name their pattern or gradient by number: 40 and 9 are the ones recorded
        // here.
        Author(path)
            .Paper()
            .Record(KVR_RECORD_PATTERN, {40, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0})
            .Record(KVR_RECORD_PATTERN, {64, 1})
            .Record(KVR_RECORD_GRADIENT, {9, 1, 50, 50, 0, 0})
            .Record(KVR_RECORD_GRADIENT, Bytes(300, 200))
            .Record(KVR_RECORD_FONT, font)
            .Box({0, 0, 400, 400}, kRed, SYM_FILL_PATTERN | 40)
            .Box({500, 0, 1000, 400}, kBlack, SYM_FILL_SOLID | 9)
            .Label({0, 450}, "Sampler", 0, kBlue)
            .Dimension({0, 850}, {960, 850}, kGreen)
            .Paragraph({0, 940}, "Wraps here", kBrown);
    }

    /// As the only entry of native data.
    HGLOBAL Native(int excess = 0, BYTE tag = 1) const {
        // The size field declares the file's length plus the excess. Nine bytes follow the file,
        // so an excess of 10 is the smallest that declares more than the entry holds. A tag other
        // than 1 makes an entry that the readers refuse.
        const Bytes file = ReadFileContents(path).value();
        Bytes entry;
        ByteWriter(entry)
            .U8(tag)
            .U32(file.size() + excess)
            .U16(2)
            .U16(3)
            .Append(Bytes(5))
            .Append(file)
            .Append(Bytes(9));
        return GlobalAlloc(entry);
    }

    // The file name alone is 154 characters, so each load here also has to cope with a long path.
    const std::string path = ScratchPath(std::string(150, 'n') + ".drw");
    const Canvas canvas{240, 240};
};

TEST_F(Drawing, BringsItsOwnPatternGradientFontAndUnits) {
    WriteSampler();
    Viewer(path, KVR_LINEWORK).Render(canvas);
    EXPECT_EQ(GetPixel(canvas.dc, 239, 239), kPaper);
    int stripes = 0;
    // The patterned box covers 80 pixels each way, 400 / 5. Of the 64 rows sampled inside it a
    // quarter must be red; a solid fill would count all 64.
    for (int y = 8; y < 72; ++y) stripes += GetPixel(canvas.dc, 40, y) == kRed;
    EXPECT_EQ(stripes, 16);
    // The gradient box spans pixels 100 to 200 across and 0 to 80 down, so (150, 40) is its centre
    // and (104, 4) is near a corner.
    EXPECT_GT(std::abs(GreyLevel(GetPixel(canvas.dc, 150, 40)) - GreyLevel(GetPixel(canvas.dc, 104, 4))), 150);
    // Both points are on the same row, so a gradient that changes only from top to bottom would
    // fail here.
    EXPECT_NE(GetPixel(canvas.dc, 110, 40), GetPixel(canvas.dc, 150, 40));
    EXPECT_TRUE(IsNear(canvas.BoundsOf(kBlue), {0, 100, 160, 135}, 25));
    EXPECT_GT(canvas.BoundsOf(kGreen).Height(), 3) << "the dimension line has no text";
    // The paragraph starts at 940 / 5 = 188 and a line is 100 / 5 = 20 pixels high, so bounds
    // reaching 230 mean that the text broke into two lines at its right edge of 500 units.
    EXPECT_TRUE(IsNear(canvas.BoundsOf(kBrown), {0, 192, 60, 230}, 8));
}

TEST_F(Drawing, HooksAnswerFromTheDrawingAndNoFurther) {
    WriteSampler();
    const auto image = LOAD_KVR_ART(path.c_str());
    const LibraryDC dc(CREATECOMPATIBLEDC({}));
    // The hooks answer for this context while the object lives. The context named other, further
    // down, never gets any and serves as the counterpart.
    const ScopedHooks hooks(dc, *image, nullptr);
    QorLogFont font{};
    // Fonts of the drawing are numbered on from the host's, so the first one has the host count as
    // its index. The hook refuses the host's own index 0 as well as those past the drawing's
    // single font.
    EXPECT_TRUE(FONT_HOOK(dc, COUNTHOSTFONTS(), &font));
    EXPECT_STREQ(font.lfFaceName, "Nobody's Face");
    for (const int index : {0, COUNTHOSTFONTS() + 1, 255}) EXPECT_FALSE(FONT_HOOK(dc, index, &font));

    // 1560 units are three and a quarter. A unit takes a decimal for each power of ten up to the units per inch
    // over the scale: 480 / 48 is exactly 10, one decimal; 480 / 5 is 96, one, rounded half up from 16.25. Units past
    // the last, and none, write nothing.
    for (const auto& [unit, scale, expected] : {std::tuple{7, 1, "3.25 in"},
                                                {7, 10, "32.5 in"},
                                                {7, 48, "156.0 in"},
                                                {7, 5, "16.3 in"},
                                                {6, 1, "3 ft 3.0 in"},
                                                {17, 1, "3 hr 15 min"},
                                                {28, 1, ""},
                                                {0, 1, ""}}) {
        SCOPED_TRACE(unit);
        char text[QOR_DIMENSION_SIZE] = "kept";
        // 936 and 1248 are 3 and 4 times 312, so the distance is 5 * 312 = 1560 units, and 1560 /
        // 480 = 3.25. At scale 1 both 10 and 100 fit within 480, hence two decimals; at scale 10
        // only 10 fits within 48, hence "32.5 in". The return value is the text's length without
        // its terminator.
        EXPECT_EQ(DIMENSION_HOOK(dc, 0, 0, 936, 1248, text, unit, scale), int(std::strlen(expected)));
        EXPECT_STREQ(text, *expected ? expected : "kept");
        char turned[QOR_DIMENSION_SIZE] = "kept";
        // The same distance measured towards the lower left, 1300 - 364 = 936 across, must give
        // the same text: the sign of a difference does not count.
        EXPECT_EQ(DIMENSION_HOOK(dc, 1300, 200, 364, 1448, turned, unit, scale), int(std::strlen(expected)));
        EXPECT_STREQ(turned, text);
    }
    char text[QOR_DIMENSION_SIZE] = "kept";
    const LibraryDC other(CREATECOMPATIBLEDC({}));
    // The hook finds the drawing through the context, so one without hooks gets length 0 and its
    // buffer stays as it was.
    EXPECT_EQ(DIMENSION_HOOK(other, 0, 0, 936, 1248, text, 7, 1), 0);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(DIMENSION_HOOK(dc, 0, 0, 936, 1248, nullptr, 7, 1), 0);

    // Gradients from 1 to 63 by the low byte, patterns from 0 to 63; the sampler brings gradient 9 and pattern 40,
    // and the first three gradients are there from the start.
    for (const auto& [number, found, centre] : {std::tuple{9u, true, 50},
                                                {0x0109u, true, 50},
                                                {2u, true, 100},
                                                {63u, true, 0},
                                                {0u, false, 0},
                                                {64u, false, 0},
                                                {0x0100u, false, 0}}) {
        SCOPED_TRACE(number);
        // The 7 marks the structure as untouched: a refused number must leave it so. 0x0109 is
        // found because its low byte is 9, while 0x0100 has a low byte of 0 and is refused.
        GradientParams gradient{.centreX = 7};
        EXPECT_EQ(GRADIENT_HOOK(dc, number, &gradient), found);
        EXPECT_EQ(gradient.centreX, found ? centre : 7);
        EXPECT_FALSE(GRADIENT_HOOK(other, number, &gradient));
    }
    // Number 63 is within range but was not brought, whereas 64 was written to the file and is out
    // of range. Both yield no bitmap.
    for (const auto& [number, found] : {std::pair{40u, true}, {0u, false}, {63u, false}, {64u, false}}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(PATTERN_HOOK(dc, number) != HBITMAP(), found);
        EXPECT_EQ(PATTERN_HOOK(other, number), HBITMAP());
    }
}

// Two drawings define the same face name with different families. If the font of one render stayed
// behind on the context, the next drawing would be shown with it.
TEST_F(Drawing, DoesNotInheritTheFontsOfTheOneBefore) {
    const auto pictureIn = [&](BYTE pitchAndFamily) {
        const QorLogFont font{.lfPitchAndFamily = pitchAndFamily, .lfFaceName = "Nobody's Face"};
        // A font record is one leading byte followed by the font structure as it lies in memory.
        Bytes record{0};
        ByteWriter(record).Append({reinterpret_cast<const BYTE*>(&font), sizeof font});
        Author(path).Record(KVR_RECORD_FONT, record).Paragraph({0, 0}, "Mill", kBlue);
        Viewer(path, KVR_LINEWORK).Render(canvas);
        return canvas.Pixels();
    };
    const auto alone = pictureIn(FF_MODERN | FIXED_PITCH);
    REGISTERDC(canvas.dc);
    // This inequality shows that the family makes a visible difference; without it the equality
    // that follows would prove nothing.
    EXPECT_FALSE(pictureIn(FF_ROMAN) == alone);
    EXPECT_TRUE(pictureIn(FF_MODERN | FIXED_PITCH) == alone);
    UNREGISTERDC(canvas.dc);
}

TEST_F(Drawing, MappingsPlaceItAndNothingOutsideTheTargetChanges) {
    // Square pages of 4000; the box lies on the second page of the second column, which is page 10.
    Author(path).Paper().Record(KVR_RECORD_PAGE_SIZE, {0xA0, 0x0F, 0xA0, 0x0F}).Box({4400, 4400, 6400, 5400}, kRed);
    const Viewer viewer(path, KVR_STAGECRAFT);
    const RECT target{20, 20, 220, 220};
    // Passed by address inside an integer value, so it has to outlive the call to Modify.
    const QorRect quarter{20, 20, 120, 120};
    // The type, p1 and p2 go to Map, the change and its value to Modify, where a change of 0
    // stands for none. An empty expected rectangle means that no red may show.
    struct Case {
        unsigned type, p1, p2, change;
        std::uintptr_t value;
        RECT expected;
    };
    // The box is 2000 by 1000 units. Fitted whole into 200 pixels, a pixel is 10 units, giving 200
    // by 100. Page 10 fits 4000 units, 20 to a pixel: the box starts 400 / 20 = 20 pixels in, at
    // 40. Scrolling by (400, -200) units moves it by (20, -10) to (60, 30). Dividing the window by
    // 2, or zooming to a quarter of the target, doubles it to begin at 60 and run on to the cut at
    // 220.
    for (const Case& test : std::vector<Case>{
             {KVR_MAP_WHOLE, 0, 0, 0, 0, {20, 20, 220, 120}},
             {KVR_MAP_WHOLE, 0, 0, KVR_ALIGN, KVR_CENTRE | KVR_MIDDLE, {20, 70, 220, 170}},
             {KVR_MAP_WHOLE, 0, 0, KVR_ALIGN, KVR_BOTTOM, {20, 120, 220, 220}},
             {KVR_MAP_WHOLE, 0, 0, KVR_MULTIPLY_WINDOW, 2, {20, 20, 120, 70}},
             {KVR_MAP_WHOLE, 0, 0, KVR_DIVIDE_WINDOW, 0, {20, 20, 220, 120}},
             {KVR_MAP_ACTUAL_SIZE, 10, 1, 0, 0, {108, 108, 148, 128}},
             {KVR_MAP_ACTUAL_SIZE, 1, 0, 0, 0, {108, 108, 148, 128}}, // Keeps the one before.
             {KVR_MAP_DRAWING_AREA, 0, 0, 0, 0, {47, 47, 60, 54}},
             {KVR_MAP_WHOLE_PAGES, 0, 0, 0, 0, {40, 40, 140, 90}},
             {KVR_MAP_PAGE, 0, 2, 0, 0, {}},
             {KVR_MAP_PAGE, 0, 10, KVR_SCROLL, MAKELONG(400, -200), {60, 30, 160, 80}},
             {KVR_MAP_PAGE, 0, 10, KVR_SCROLL_PIXELS, MAKELONG(-30, 50), {20, 90, 110, 140}},
             {KVR_MAP_PAGE, 0, 10, KVR_DIVIDE_WINDOW, 2, {60, 60, 220, 160}},
             {KVR_MAP_PAGE, 0, 10, KVR_ZOOM_TO_RECT, std::uintptr_t(&quarter), {60, 60, 220, 160}},
         }) {
        SCOPED_TRACE(testing::Message() << "type " << test.type << ", change " << test.change);
        // One viewer serves all cases and its mapping carries over from each to the next, which
        // the second actual-size case needs: its p2 of 0 keeps the ratio set just before, so the
        // order of the cases matters.
        viewer.Map(canvas.dc, target, test.type, test.p1, test.p2);
        viewer.Modify(test.change, test.value);
        canvas.Clear();
        viewer.Render(canvas.dc, target);
        EXPECT_TRUE(IsNear(canvas.BoundsOf(kRed), test.expected));
        // Equality works both ways: the paper has to fill the whole target, and no pixel outside
        // it may change.
        EXPECT_EQ(canvas.Changed(), target);
    }
}

TEST_F(Drawing, ARenderInfosAlignmentPlacesEachRenderAndKeepsItsMapping) {
    // Into 300 by 200 pixels from (20, 20), a drawing four times as wide as high keeps 300 by 75, with 125 to spare
    // down, halved to 62; one half as wide as high keeps 100 by 200, with 200 to spare across. Without a background
    // the target keeps its own pixels around the box.
    const Canvas sheet(340, 240);
    const RECT target{20, 20, 320, 220};
    struct Case {
        QorRect box;
        unsigned alignment;
        bool background;
        RECT expected;
        // Handed to KVR_DIVIDE_WINDOW: 1 leaves the fitted size, while 2 halves the units shown
        // and so doubles the picture.
        int divided = 1;
    };
    const Case cases[] = {
        {{0, 0, 4800, 1200}, KVR_LEFT | KVR_TOP, true, {20, 20, 320, 95}},
        {{0, 0, 4800, 1200}, KVR_CENTRE | KVR_MIDDLE, true, {20, 82, 320, 157}},
        {{0, 0, 4800, 1200}, KVR_RIGHT | KVR_BOTTOM, false, {20, 144, 320, 219}},
        {{0, 0, 1200, 2400}, KVR_CENTRE | KVR_MIDDLE, false, {120, 20, 220, 220}},
        {{0, 0, 1200, 2400}, KVR_RIGHT | KVR_BOTTOM, true, {220, 20, 320, 220}},
        {{0, 0, 1200, 2400}, 0, true, {20, 20, 120, 220}},
        // Shown twice as large, 600 by 150 pixels and 200 by 400, cut at the target's right and bottom.
        {{0, 0, 4800, 1200}, KVR_LEFT | KVR_TOP, false, {20, 20, 320, 170}, 2},
        {{0, 0, 1200, 2400}, KVR_LEFT | KVR_TOP, false, {20, 20, 220, 220}, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.box.right << " by " << test.box.bottom << ", aligned " << std::hex
                                        << test.alignment);
        Author(path).Paper().Box(test.box, kRed);
        const auto image = LOAD_KVR_ART(path.c_str());
        DrawInfo info(CREATECOMPATIBLEDC({}));
        SET_KVR_MAPPING(info.mapping, *image, target, sheet.dc, KVR_MAP_WHOLE, 0, 0);
        MODIFY_KVR_MAPPING(info.mapping, info.referenceDC, KVR_DIVIDE_WINDOW, test.divided);
        // Copied after the last change to the mapping and before the drawing, so the byte
        // comparison at the end shows whether rendering wrote its alignment back.
        const QorMapping stored = info.mapping;
        info.alignment = test.alignment;
        info.options.background = test.background;
        sheet.Clear();
        DRAW_KVR_ART(*image, info, nullptr, sheet.dc, target);
        EXPECT_TRUE(IsNear(sheet.BoundsOf(kRed), test.expected));
        // With a background the whole target changes; without one only the box does, cut to the
        // target.
        EXPECT_TRUE(IsNear(sheet.Changed(), test.background ? target : test.expected));
        EXPECT_EQ(std::memcmp(&info.mapping, &stored, sizeof stored), 0);
    }
}

TEST_F(Drawing, WithoutPagesOrUnitsItStillShowsAtActualSizeOnBlack) {
    Author(path).Record(KVR_RECORD_UNITS, {0, 0}).Box({0, 0, 480, 240}, kRed);
    const Viewer viewer(path, KVR_LINEWORK);
    // These types run with no page size recorded and units per inch of zero. Whatever they make of
    // that, the render after them has to come out at actual size, 480 / 5 = 96 by 240 / 5 = 48
    // pixels.
    for (const unsigned type : {3, 4, 5, 6}) viewer.Map(canvas.dc, canvas.All(), type);
    viewer.Render(canvas);
    EXPECT_TRUE(IsNear(canvas.BoundsOf(kRed), {0, 0, 96, 48}));
    // No background is recorded either, and the area around the box then comes out black up to the
    // canvas's edges.
    EXPECT_EQ(canvas.BoundsOf(kBlack), canvas.All());
}

TEST_F(Drawing, OnAPrinterTheFrontSymbolHidesTheBackInReverseOrderToo) {
    // The printer draws into the canvas's own bitmap, so its output can be read back from
    // canvas.dc.
    const OwnedDC printer = Printer::Open({}, canvas.bitmap);
    // The later box is in front. The two share the square from 250 to 500 units, where (75, 75)
    // falls, while (25, 25) is in the red one alone.
    Author(path).Box({0, 0, 500, 500}, kRed).Box({250, 250, 750, 750}, kBlue);
    DrawInfo info(CREATECOMPATIBLEDC({}));
    info.reverseOrder = true;
    DRAW_KVR_ART(*LOAD_KVR_ART(path.c_str()), info, nullptr, printer, canvas.All());
    EXPECT_EQ(GetPixel(canvas.dc, 25, 25), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 75, 75), kBlue);
}

TEST_F(Drawing, NativeDataRendersAlike) {
    WriteSampler();
    const Viewer viewer(path, KVR_LINEWORK);
    viewer.Map(canvas.dc, {20, 20, 220, 220}, KVR_MAP_WHOLE);
    viewer.Render(canvas);

    const Canvas embedded(240, 240);
    // Filled with paper beforehand so that the area around the shapes can be compared with the
    // viewer's canvas by counting.
    FillRect(embedded.dc, embedded.All(), OwnedBrush(CreateSolidBrush(kPaper)));
    // The shifted origin makes the rectangle from 0 to 200 cover the same pixels, 20 to 220, that
    // the viewer was mapped to.
    SetViewportOrg(embedded.dc, 20, 20);
    QorRect rect{0, 0, 200, 200};
    EXPECT_EQ(KVROLERENDER(embedded.dc, 0, Native(), &rect, 0, 0), 1);
    // A successful render rewrites the caller's rectangle in device pixels: 0 and 200 become 20
    // and 220. A refused one, as in the loop below, leaves it alone.
    EXPECT_EQ(Widen(rect), (RECT{20, 20, 220, 220}));
    for (const COLORREF color : {kRed, kGreen, kBlue, kBrown})
        EXPECT_TRUE(IsNear(embedded.BoundsOf(color), canvas.BoundsOf(color)));
    // The tolerance is about one percent of the canvas's 57600 pixels.
    EXPECT_NEAR(embedded.Count(kPaper), canvas.Count(kPaper), 600);

    // In turn: a declared size one byte past the end of the entry, a wrong tag, and no block at
    // all.
    for (const HGLOBAL bad : {Native(10), Native(0, 0), HGLOBAL()}) {
        QorRect untouched{0, 0, 200, 200};
        EXPECT_EQ(KVROLERENDER(embedded.dc, 0, bad, &untouched, 0, 0), 0);
        EXPECT_EQ(Widen(untouched), (RECT{0, 0, 200, 200}));
    }
    EXPECT_EQ(KVROLERENDER(embedded.dc, 0, Native(), nullptr, 0, 0), 0);
}

TEST_F(Drawing, NativeDataIsDrawnFromTheCornerOfItsBounds) {
    // A box 960 by 480 units from (480, 240) fills the top of a square 200 pixels wide.
    Author(path).Box({480, 240, 1440, 720}, kRed);
    QorRect rect{10, 20, 210, 220};
    EXPECT_EQ(KVROLERENDER(canvas.dc, 0, Native(), &rect, 0, 0), 1);
    // 960 units over 200 pixels are 4.8 to a pixel, so 480 units give a height of 100. If the
    // box's own origin were kept, it would start 480 / 4.8 = 100 pixels further right.
    EXPECT_TRUE(IsNear(canvas.BoundsOf(kRed), {10, 20, 210, 120}));
}

TEST_F(Drawing, NativeDataIsFormattedForTheDefaultPrinterOrNotDrawnWithoutIt) {
    // The setting names the device, the driver and the port.
    Author(path).Box({0, 0, 960, 480}, kRed);
    const OwnedDC printer = Printer::Open({});
    // Runs at scope exit, so the setting is removed even when the ASSERT below leaves the test
    // early and no later test finds it.
    const ScopeExit forget([] { WriteProfileString("windows", "device", std::nullopt); });
    for (const auto& [device, drawn] : {std::pair{"Paper,printer,LPT1:", true}, {"Paper,nothing,LPT1:", false}}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(WriteProfileString("windows", "device", device));
        // Needed on the second pass, where red left over from the first would look like a drawing
        // made without its driver.
        canvas.Clear();
        QorRect rect{0, 0, 200, 200};
        EXPECT_EQ(KVROLERENDER(canvas.dc, 0, Native(), &rect, 0, 0), drawn ? 1 : 0);
        EXPECT_EQ(canvas.Count(kRed) > 0, drawn);
    }
}

TEST_F(Drawing, NativeDataReportsItsSize) {
    QorRect size{};
    Author(path).Box({100, 100, 4900, 2500}, kRed);
    EXPECT_TRUE(KVROLEQUERYBOUNDS(Native(), &size));
    // 4800 units at 480 to the inch are 10 inches, or 25400 hundredths of a millimetre. The height
    // is negative because y points up in these units. The box's offset of 100 is not reported.
    EXPECT_EQ(Widen(size), (RECT{0, 0, 25400, -12700}));
    Author(path).Box({0, 0, 19200, 9600}, kRed);
    KVROLEQUERYBOUNDS(Native(), &size);
    // 40 inches would be 101600, so the width is cut to 32767, and the height, half of it, becomes
    // 16383.
    EXPECT_EQ(Widen(size), (RECT{0, 0, 32767, -16383}));
    // 6200 units are 32808 hundredths and 300 are 1587: the longer side is cut to 32767 and the other keeps its share
    // by quarters, 1587 / 4 * 32767 / (32808 / 4) = 1582, whichever side is the longer.
    Author(path).Box({0, 0, 6200, 300}, kRed);
    KVROLEQUERYBOUNDS(Native(), &size);
    EXPECT_EQ(Widen(size), (RECT{0, 0, 32767, -1582}));
    Author(path).Box({0, 0, 300, 6200}, kRed);
    KVROLEQUERYBOUNDS(Native(), &size);
    EXPECT_EQ(Widen(size), (RECT{0, 0, 1582, -32767}));
    // At 2540 (0x09EC) units per inch a unit is a hundredth: a side of exactly 32767 is within the limit and nothing is
    // cut, so the other side keeps 1587 (cut by quarters it would come to 1587 / 4 * 32767 / (32767 / 4) = 1584).
    Author(path).Record(KVR_RECORD_UNITS, {0xEC, 0x09}).Box({0, 0, 32767, 1587}, kRed);
    KVROLEQUERYBOUNDS(Native(), &size);
    EXPECT_EQ(Widen(size), (RECT{0, 0, 32767, -1587}));
    // With the metric record the units count per centimetre: 1200 / 120 = 10 centimetres, or 10000
    // hundredths of a millimetre. The result is checked after the refused calls below, which shows
    // at the same time that they leave the size alone.
    Author(path).Record(KVR_RECORD_METRIC, {1, 0}).Record(KVR_RECORD_UNITS, {120, 0}).Box({0, 0, 1200, 120}, kRed);
    KVROLEQUERYBOUNDS(Native(), &size);

    for (const HGLOBAL bad : {Native(10), Native(0, 0), HGLOBAL()}) EXPECT_FALSE(KVROLEQUERYBOUNDS(bad, &size));
    EXPECT_EQ(Widen(size), (RECT{0, 0, 10000, -1000}));
}

TEST_F(Drawing, ACallerReadsTheDrawingOfNativeDataAsAFile) {
    WriteSampler();
    const Bytes file = ReadFileContents(path).value();
    const auto size = std::int32_t(file.size());
    // The seeks below go to positions 30 and 50 and to 100 bytes before the end, so the file has
    // to be longer than that.
    ASSERT_GT(size, 100);
    DrawingIoProcs procs{};
    INIT_MEMORY_IO(&procs, Native());
    const int handle = procs.open("", nullptr, 0);
    ASSERT_NE(handle, QOR_FILE_ERROR);

    // Ten bytes more than the file, so the read is asked to run on into the nine that follow it in
    // the entry; it must stop at the file's end.
    Bytes read(file.size() + 10);
    EXPECT_EQ(procs.read(handle, read.data(), unsigned(read.size())), size);
    EXPECT_EQ(Bytes(read.begin(), read.begin() + size), file);
    // Origin 2 counts backwards: an offset of 0 is the end and 100 is 100 bytes before it, so a
    // positive offset here moves towards the start. A refused seek leaves the position where it
    // was.
    EXPECT_EQ(procs.seek(handle, 0, 2), size);
    EXPECT_EQ(procs.seek(handle, size + 1, 2), QOR_FILE_ERROR);
    EXPECT_EQ(procs.tell(handle), size);
    // From the start, from where it is and back from the end; never before the start or past the end, nor from
    // anywhere else.
    EXPECT_EQ(procs.seek(handle, 30, 0), 30);
    EXPECT_EQ(procs.seek(handle, 20, 1), 50);
    EXPECT_EQ(procs.seek(handle, -60, 1), QOR_FILE_ERROR);
    EXPECT_EQ(procs.seek(handle, size + 1, 0), QOR_FILE_ERROR);
    // From 50 this would land on size + 1, one past the end. The accepted seek further down, by
    // size - 50, lands exactly on the end.
    EXPECT_EQ(procs.seek(handle, size - 49, 1), QOR_FILE_ERROR);
    for (const int origin : {3, -1}) EXPECT_EQ(procs.seek(handle, 0, origin), QOR_FILE_ERROR);
    EXPECT_EQ(procs.tell(handle), 50);
    EXPECT_EQ(procs.seek(handle, size - 50, 1), size);
    EXPECT_EQ(procs.seek(handle, 100, 2), size - 100);
    EXPECT_EQ(procs.read(handle, read.data(), 1024), 100);
    EXPECT_EQ(procs.read(handle, read.data(), 1024), 0);
    EXPECT_EQ(procs.write(handle, read.data(), 1), QOR_FILE_ERROR);
    EXPECT_EQ(procs.close(handle), 0);

    // The library itself can open the drawing through the same procedures, with no file name to go
    // by.
    const QorDrawing drawing = OPENDRAWINGINDIRECT("", QOR_OF_READ, 0, &procs);
    ASSERT_NE(drawing, 0);
    EXPECT_EQ(CLOSEDRAWING(drawing), 1);

    // Setting up the procedures reports nothing; a bad entry shows when it is opened.
    INIT_MEMORY_IO(&procs, Native(0, 0));
    EXPECT_EQ(procs.open("", nullptr, 0), QOR_FILE_ERROR);
}

// Gives the context settings of its own, runs both ways of rendering over it and compares
// everything afterwards, hooks included.
TEST_F(Drawing, TheContextIsLeftAsItWas) {
    WriteSampler();
    const Viewer viewer(path, KVR_LINEWORK);
    const HDC dc = canvas.dc;
    REGISTERDC(dc);
    const QorPatternHook ownHook = [](QorDC, unsigned) { return HBITMAP(); };
    const QorRect ownArea{1, 2, 3, 4};
    SETPATTERNHOOK(dc, ownHook);
    SETDRAWAREA(dc, &ownArea);
    SETTEXTDISPLAYMODE(dc, QOR_TEXT_AS_BOXES);
    SETYIELDMODE(dc, QOR_YIELD_MESSAGES);
    SetMapMode(dc, MM_LOMETRIC);
    const auto state = [dc] {
        QorRect area{};
        GETDRAWAREA(dc, &area);
        return std::tuple(Widen(area), GETTEXTDISPLAYMODE(dc), GETYIELDMODE(dc), GETFORMATDC(dc), GetMapMode(dc),
                          GetClipBox(dc), GetBkColor(dc), GetCurrentBrush(dc), GetCurrentFont(dc), GETIMAGEMODE(dc));
    };
    const auto before = state();
    viewer.Render(dc, {0, 0, 200, 200});
    // In MM_LOMETRIC y grows upwards, so a rectangle below the origin has a negative bottom.
    QorRect rect{0, 0, 300, -300};
    KVROLERENDER(dc, 0, Native(), &rect, 0, 0);
    EXPECT_EQ(state(), before);
    // Setting a hook returns the previous one, which is how the test reads back what rendering
    // left in place. No font hook was ever set, so none may remain.
    EXPECT_EQ(SETPATTERNHOOK(dc, nullptr), ownHook);
    EXPECT_EQ(SETFONTHOOK(dc, nullptr), nullptr);
    UNREGISTERDC(dc);
}

TEST_F(Drawing, MissingEmptyAndDamagedFilesDoNoHarm) {
    EXPECT_EQ(LOADIMAGE(path.c_str(), KVR_LINEWORK), 0);
    Author(path).Paper().Record(QOR_RECORD_SYMBOL, Bytes(400, 7));
    EXPECT_EQ(LOADIMAGE(path.c_str(), KVR_LINEWORK), 0);

    WriteSampler();
    // One good render comes before the counting, so that anything set up once and kept is already
    // included and does not look like a leak.
    Viewer(path, KVR_LINEWORK).Render(canvas);
    const auto handles = std::pair(CountGraphicsHandles(), GlobalBlockCount());
    RenderDamaged(path, KVR_LINEWORK, 1);
    EXPECT_EQ(std::pair(CountGraphicsHandles(), GlobalBlockCount()), handles);
}

struct RenderOptions : Drawing {
    enum {
        kOutlines = 10,
        kRasterYield = 11,
        kYield = 13,
        kFontMapping = 15,
        kArcs = 16,
        kCurves = 17,
        kGradients = 18,
        kDefault = 19
    };

    // The loop that the driver runs as the application. It ends when GetMessage returns false, on
    // the quit message.
    static int Main() {
        for (MSG message; GetMessage(message);) DispatchMessage(message);
        return 0;
    }

    // Run must return while the dialog is still open, since the clicks come after it. The list
    // therefore has to end with a button that closes the dialog, and confirmed holds its result
    // only after that click.
    void Choose(const Viewer& viewer, std::initializer_list<int> buttons) {
        app.Run([&] { confirmed = RENDERINFODIALOG(viewer.info, viewer.type); });
        for (const int button : buttons) app.ClickButton(button);
    }

    Driver app{Main};
    bool confirmed = false;
};

TEST_F(RenderOptions, OutlinesOnlyTakesEffectWithOkAndNotWithCancel) {
    Author(path).Paper().Box({100, 100, 600, 600}, kRed);
    const Viewer viewer(path, KVR_LINEWORK);
    // The box covers pixels 20 to 120, so (70, 70) is its middle: red when filled, and not red
    // when only outlines are drawn.
    const auto middle = [&] {
        viewer.Render(canvas);
        return GetPixel(canvas.dc, 70, 70);
    };
    Choose(viewer, {kOutlines, IDCANCEL});
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(middle(), kRed);
    Choose(viewer, {kOutlines, IDOK});
    EXPECT_TRUE(confirmed);
    EXPECT_NE(middle(), kRed);
    EXPECT_TRUE(IsNear(canvas.BoundsOf(kBlack), {20, 20, 120, 120}));
    Choose(viewer, {kDefault, IDOK});
    EXPECT_EQ(middle(), kRed);
}

TEST_F(RenderOptions, TheControlsReachTheOptionsAndOnlyOneDialogOpens) {
    DrawOptions options;
    app.Run([&] { KVR_DRAW_INFO_DLG(options); });
    // Called while the first dialog is still open, so it must be turned away at once with false.
    EXPECT_FALSE(KVR_DRAW_INFO_DLG(options));
    app.ClickButton(kDefault);
    EXPECT_EQ(ComboCount(app.Control(kFontMapping)), 9);
    app.Choose(kFontMapping, "Vector Only");
    const HWND bar = app.Control(kGradients);
    // Six pixels in from the lower right corner is the bar's right arrow. One click moves the
    // position from 21 to 22, and the step becomes 25 - 22 = 3.
    app.Click(bar, GetClientRect(bar).BottomRight() - POINT{6, 6});
    // A picture is saved only when the environment names a directory for it.
    if (const char* shots = std::getenv("LUMADRAFT_TEST_SHOTS")) app.Screenshot(JoinPath(shots, "render-info.png"));
    app.ClickButton(IDOK);
    EXPECT_EQ(options.fontMapping, 0x40U);
    EXPECT_EQ(options.gradientStep, 3);
}

TEST_F(RenderOptions, EachFontMappingIsShownAndChosenByItsOwnName) {
    const std::pair<const char*, unsigned> mappings[] = {
        {"Normal", 0},         {"No Format", 0x01},   {"No Vector subst.", 0x02},
        {"Border Only", 0x04}, {"No Outlines", 0x08}, {"Outlines Only", 0x10},
        {"Styled Fill", 0x20}, {"Vector Only", 0x40}, {"Vector Stretch", 0x80},
    };
    for (const auto& [name, value] : mappings) {
        SCOPED_TRACE(name);
        DrawOptions options;
        app.Run([&] { KVR_DRAW_INFO_DLG(options); });
        app.Choose(kFontMapping, name);
        app.ClickButton(IDOK);
        EXPECT_EQ(options.fontMapping, value);
        // Shown as it is, it stays.
        app.Run([&] { KVR_DRAW_INFO_DLG(options); });
        app.ClickButton(IDOK);
        EXPECT_EQ(options.fontMapping, value);
    }
    // A value that no entry has shows the first.
    DrawOptions options;
    options.fontMapping = 3;
    app.Run([&] { KVR_DRAW_INFO_DLG(options); });
    app.ClickButton(IDOK);
    EXPECT_EQ(options.fontMapping, 0U);
}

TEST_F(RenderOptions, EachScrollOfAQualityBarStepsWithinItsRange) {
    // Arcs and curves go from 1 to 10 by pages of 2, gradients from 1 to 24 by pages of 4, their position 25 less
    // the step; new options show 8, 6 and 25 - 4.
    DrawOptions options;
    app.Run([&] { KVR_DRAW_INFO_DLG(options); });
    const auto position = [&](int bar) { return GetScrollPos(app.Control(bar), SB_CTL); };
    EXPECT_EQ((std::array{position(kArcs), position(kCurves), position(kGradients)}), (std::array{8, 6, 21}));
    struct Case {
        // The thumb counts only for the two thumb codes: SB_ENDSCROLL carries a 7 and the bar
        // still stays at 5.
        int bar, from, code, thumb, to;
    };
    const Case cases[] = {
        {kArcs, 5, SB_LINEUP, 0, 4},          {kArcs, 1, SB_LINEUP, 0, 1},
        {kArcs, 5, SB_LINEDOWN, 0, 6},        {kArcs, 10, SB_LINEDOWN, 0, 10},
        {kArcs, 5, SB_PAGEUP, 0, 3},          {kArcs, 2, SB_PAGEUP, 0, 1},
        {kArcs, 5, SB_PAGEDOWN, 0, 7},        {kArcs, 9, SB_PAGEDOWN, 0, 10},
        {kCurves, 5, SB_THUMBPOSITION, 9, 9}, {kCurves, 5, SB_THUMBTRACK, 2, 2},
        {kCurves, 5, SB_TOP, 0, 1},           {kCurves, 5, SB_BOTTOM, 0, 10},
        {kCurves, 5, SB_ENDSCROLL, 7, 5},     {kGradients, 10, SB_PAGEUP, 0, 6},
        {kGradients, 3, SB_PAGEUP, 0, 1},     {kGradients, 10, SB_PAGEDOWN, 0, 14},
        {kGradients, 23, SB_LINEDOWN, 0, 24}, {kGradients, 22, SB_PAGEDOWN, 0, 24},
        {kGradients, 3, SB_BOTTOM, 0, 24},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "bar " << test.bar << " from " << test.from << ", code " << test.code);
        const HWND bar = app.Control(test.bar);
        SetScrollPos(bar, SB_CTL, test.from);
        // The message goes straight to the dialog procedure, with the scroll code in the first
        // parameter and, in the second, the thumb position in the low word and the bar's handle in
        // the high word.
        EXPECT_TRUE(KVR_DI_DLG_PROC(GetParent(bar), WM_HSCROLL, test.code, MAKELONG(test.thumb, bar.value)));
        EXPECT_EQ(position(test.bar), test.to);
    }
    app.ClickButton(IDOK);
    // The options take what the last case of each bar left: arcs 10, curves 5, and gradients 24,
    // which is a step of 25 - 24 = 1. Reordering the cases changes these values.
    EXPECT_EQ((std::array{options.arcIndex, options.curveIndex, options.gradientStep}), (std::array{10, 5, 1}));
}

TEST_F(RenderOptions, AMessageCancelsAYieldingRender) {
    // Pixel (200, 200) is 1000 units in, inside the second box, so it stays unpainted if the
    // render stops on its way there.
    Author(path).Box({0, 0, 500, 500}, kRed).Box({500, 500, 1100, 1100}, kRed);
    // The colour given to convert is kRed in hexadecimal, so one check serves both the drawing and
    // the raster.
    ASSERT_TRUE(OutputOf("convert -size 9x9 'xc:#c80000' -depth 8 " + ScratchPath("red.pcx")));
    const Viewer drawing(path, KVR_LINEWORK), raster(ScratchPath("red.pcx"), KVR_PCX);
    Choose(drawing, {kYield, IDOK});
    Choose(raster, {kRasterYield, IDOK});
    const HWND window = CreateDialog({1, "Busy", ui::Cancel}, {}, [&](const MSG& message) {
        // The window's procedure runs when the yielding render lets messages through, and asks it
        // to stop by changing the yield mode of the context being drawn on.
        if (message.message == WM_COMMAND) SETYIELDMODE(canvas.dc, QOR_YIELD_CANCEL);
        return 0;
    });
    REGISTERDC(canvas.dc);
    for (const Viewer* viewer : {&drawing, &raster}) {
        app.Run([&] {
            // Posted before the render starts, so it is already waiting in the queue when the
            // render first yields.
            PostMessage(window, WM_COMMAND, IDCANCEL, 0);
            viewer->Render(canvas);
        });
        EXPECT_NE(GetPixel(canvas.dc, 200, 200), kRed);
        // The cancel request must not outlast its render: the mode is back at never, and the same
        // viewer then draws to the end.
        EXPECT_EQ(GETYIELDMODE(canvas.dc), QOR_YIELD_NEVER);
        app.Run([&] { viewer->Render(canvas); });
        EXPECT_EQ(GetPixel(canvas.dc, 200, 200), kRed);
    }
    UNREGISTERDC(canvas.dc);
}

} // namespace

TEST_F(Drawing, WholePagesEndAtThePageThatHoldsTheRightEdge) {
    // Square pages of 4000 units onto a square of 200 pixels. A box that ends on a page's edge takes two pages across;
    // one unit further takes a third, and the picture shrinks to fit 8000 units across.
    struct Case {
        int16_t right;
        RECT expected;
    };
    // Only the pages from the one holding the box's left edge are shown, so the picture starts at
    // 4000 units. Ending at 8000, one page fits at 20 units to a pixel: the box starts at 20 + 400
    // / 20 = 40 and is 3600 / 20 = 180 wide. Ending at 8001, a pixel is 40 units: it starts at 20
    // + 400 / 40 = 30 and is about 90 wide.
    for (const Case& test : {Case{8000, {40, 40, 220, 91}}, Case{8001, {30, 30, 121, 56}}}) {
        SCOPED_TRACE(test.right);
        Author(path)
            .Paper()
            .Record(KVR_RECORD_PAGE_SIZE, {0xA0, 0x0F, 0xA0, 0x0F})
            .Box({4400, 4400, test.right, 5400}, kRed);
        const Viewer viewer(path, KVR_STAGECRAFT);
        const RECT target{20, 20, 220, 220};
        viewer.Map(canvas.dc, target, KVR_MAP_WHOLE_PAGES, 0, 0);
        canvas.Clear();
        viewer.Render(canvas.dc, target);
        EXPECT_TRUE(IsNear(canvas.BoundsOf(kRed), test.expected));
    }
}
