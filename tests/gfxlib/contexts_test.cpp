// Signing on, the registry of contexts, their attributes and mappings, and metafile contexts.
#include "gfxlib/kernel/debug_output.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/symbols/store/slot.h"
#include "main/scratch.h"
#include "platform/graphics/metafile.h"
#include "platform/system/files.h"
#include "platform/system/memory.h"
#include "platform/system/profile.h"
#include "platform/windows/paint.h"
#include "platform/windows/queue.h"
#include "platform/windows/window.h"
#include "qor/qorlib.h"
#include "support/devices.h"
#include "support/failing_files.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using namespace test;
using namespace std::string_view_literals;

// Sign-ons are counted. After the first exit the four refused versions add nothing, the two
// accepted ones make two, and so it takes two exits to free the patterns. The test ends signed on
// once more, because the tests after it need the library.
TEST(Library, SignsOnByVersionAndRebuildsWhatTheLastClientFreed) {
    // The profile is written before the library is left, since the settings are read again by the
    // first accepted sign-on after the last client has gone. A key written while a client still
    // held the library would not show here.
    WriteProfileString("Qorlib", "GdiFill", "0");
    EXITLIBRARY(0, 0);
    for (const auto& [major, minor] : {std::pair{4, 3}, {3, 1}, {5, 0}, {4, -1}})
        EXPECT_FALSE(INITLIBRARY(major, minor));
    ASSERT_TRUE(INITLIBRARY(4, 0));
    ASSERT_TRUE(INITLIBRARY(4, 2));
    EXPECT_FALSE(gfx::gSettings.gdiFill);
    // Every other key is absent, and takes its default.
    const gfx::LibrarySettings& read = gfx::gSettings;
    EXPECT_EQ(std::vector<int>({read.allowClipBoxGradients, read.allowXorGradients, read.blackHairlines,
                                read.debugFonts, read.dibsToDisplay, read.dibsToMetafile, read.dibsToPrinter,
                                read.disablePathing, read.matchTextHeight, read.oldEndCaps, read.outlineOnly,
                                read.resetFonts, read.subGdiVectOnly, read.resetFontWidths, gfx::gDebugOutput}),
              std::vector<int>({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0}));
    // A reference to the library's own strip, not a copy, so the same name shows it filled,
    // emptied by the last exit and filled again by the next sign-on. Its 256 bytes are 64 x 32
    // pixels at one bit each.
    const gfx::PatternStrip& patterns = gfx::gLibrary.patterns;
    EXITLIBRARY(0, 0);
    EXPECT_EQ(patterns.size, (SIZE{64, 32}));
    EXITLIBRARY(0, 0);
    EXPECT_TRUE(patterns.bits.empty());
    ASSERT_TRUE(INITLIBRARY(4, 2));
    ASSERT_EQ(patterns.bits.size(), 256u);
    EXPECT_EQ(Bytes(patterns.bits.begin(), patterns.bits.begin() + 3), (Bytes{0xBB, 0xF3, 0xCF}));

    // Seven characters are just enough for the six letters and the terminator. The number returned
    // carries the major version in its high word and the minor in its low word: 4 and 2 give
    // 0x00040002.
    char version[7];
    EXPECT_EQ(QORLIB_GETVERSIONSTRING(version, sizeof version), 0x00040002u);
    EXPECT_STREQ(version, "Qorlib");
}

TEST(Library, TheRulerFontIsTheFirstOfTheSmallestScreenRasterFontsOfHalfToAllOfTheSystemFontsHeight) {
    // With a system font 15 high the heights 7 (15 / 2, halved toward zero) to 15 fit. Each font is told by its
    // place in the enumeration, kept in its width; -1 when none is chosen. A device font is not a screen font.
    constexpr int kRaster = RASTER_FONTTYPE, kDevice = RASTER_FONTTYPE | DEVICE_FONTTYPE;
    struct Font {
        int height, type;
    };
    // The last row shows all the rules at once. The 14 is taken first, the 10 is passed over as a
    // device font, the 11 in place 2 replaces the 14, and the equal 11 in place 4 does not replace
    // it, because only a smaller font does.
    const struct {
        std::vector<Font> fonts;
        int chosen;
    } cases[] = {
        {{{15, kRaster}}, 0},
        {{{16, kRaster}}, -1},
        {{{7, kRaster}}, 0},
        {{{6, kRaster}}, -1},
        {{{9, DEVICE_FONTTYPE}, {9, kDevice}, {9, TRUETYPE_FONTTYPE}}, -1},
        {{{9, TRUETYPE_FONTTYPE}, {9, TRUETYPE_FONTTYPE | kRaster}}, 1}, // Only the raster and device bits count.
        {{{14, kRaster}, {10, kDevice}, {11, kRaster}, {12, kRaster}, {11, kRaster}, {13, kRaster}}, 2},
    };
    // The height is the library's shared state and sets the range of heights that fit, so the old
    // value is kept here and put back on the last line for the tests that follow.
    const int systemHeight = std::exchange(gfx::gLibrary.systemFontHeight, 15);
    for (const auto& [fonts, chosen] : cases) {
        // The choice so far is carried from call to call through this optional, which the callback
        // gets as its caller's data. It starts empty for each row, or a font of the row before
        // would compete with the new ones.
        std::optional<LOGFONT> best;
        for (int i = 0; i < int(fonts.size()); ++i) {
            const LOGFONT font{.lfHeight = fonts[i].height, .lfWidth = i};
            // The answer is 1 for a font that is passed over as well as for one that is taken: an
            // enumeration callback that answers 0 ends the enumeration, and the fonts after it
            // would not be seen.
            EXPECT_EQ(RULER_ENUM_FONTS(&font, nullptr, fonts[i].type, &best), 1);
        }
        EXPECT_EQ(best ? best->lfWidth : -1, chosen) << fonts.size() << " fonts from " << fonts.front().height;
    }
    std::optional<LOGFONT> best;
    const LOGFONT fitting{.lfHeight = 10};
    // A call without a font, or without a place to keep the choice, changes nothing and still lets
    // the enumeration go on.
    EXPECT_EQ(RULER_ENUM_FONTS(nullptr, nullptr, kRaster, &best), 1);
    EXPECT_EQ(RULER_ENUM_FONTS(&fitting, nullptr, kRaster, nullptr), 1);
    EXPECT_FALSE(best);
    gfx::gLibrary.systemFontHeight = systemHeight;
}

// What NoteEvent has heard, in order, as pairs of event and user count. It is shared by the tests
// that set the hook, because a hook is a plain function and cannot carry state of its own.
std::vector<std::pair<int, int>> gEvents;
// The one event that NoteEvent refuses. The tests set it back to 0, which matches none of the
// events they expect, so that later calls on the context are let through.
int gRefusedEvent = 0;

// The event is noted before it is judged, so a refused call appears in gEvents just as a granted
// one does.
QorBool NoteEvent(QorDC, int event, int users) {
    gEvents.emplace_back(event, users);
    return event != gRefusedEvent;
}

// A record is made by the first registration and goes with the last. Two of the three
// registrations here succeed, so two successful unregistrations are needed, and the image mode
// tells when the record has gone: 0x0101 while it is there, 0 afterwards.
TEST(Contexts, AreCountedAndTheirHookMayRefuse) {
    const HDC dc = CreateCompatibleDC();
    // Before registration the library neither draws on the context nor deletes it, and a setter
    // answers with the default, 7 for the arc index, without storing anything.
    EXPECT_FALSE(LINE(dc, 0, 0, 5, 5));
    EXPECT_FALSE(DELETEDC(dc));
    EXPECT_EQ(SETARCINDEX(dc, 1), 7);

    ASSERT_TRUE(REGISTERDC(dc));
    SETDCHOOK(dc, NoteEvent);
    // A refused registration leaves the count at 1. This is why the registration after it is again
    // announced with 2 users, the number there would be if the hook agreed.
    gRefusedEvent = QOR_DC_REGISTER;
    EXPECT_FALSE(REGISTERDC(dc));
    gRefusedEvent = QOR_DC_DELETE;
    EXPECT_TRUE(REGISTERDC(dc));
    EXPECT_FALSE(DELETEDC(dc));
    gRefusedEvent = QOR_DC_UNREGISTER;
    EXPECT_FALSE(UNREGISTERDC(dc));
    gRefusedEvent = 0;
    EXPECT_TRUE(UNREGISTERDC(dc));
    EXPECT_EQ(GETIMAGEMODE(dc), 0x0101u);
    EXPECT_TRUE(UNREGISTERDC(dc));
    EXPECT_EQ(GETIMAGEMODE(dc), 0u);
    // The record has gone and its hook with it, so this call fails without being heard. The three
    // events 13 are the refused unregistration and the two granted ones; like the deletion they
    // are announced with 0 users, however many holds are left.
    EXPECT_FALSE(UNREGISTERDC(dc));
    EXPECT_EQ(gEvents, (decltype(gEvents){{12, 2}, {12, 2}, {5, 0}, {13, 0}, {13, 0}, {13, 0}}));
    EXPECT_TRUE(DeleteDC(dc));
}

// BEGINPAINT and GETDC register the context that they hand out, and ENDPAINT and RELEASEDC take
// that registration away. Ending or releasing a context that the library did not hand out
// therefore fails.
TEST(Contexts, OfWindowsAreRegisteredWhileTheyAreHeld) {
    RegisterClass({"canvas", [](const MSG& message) { return DefWindowProc(message); }});
    const HWND window = CreateWindow({"canvas", "", WS_POPUP | WS_VISIBLE, 30, 40, 100, 100});
    // A new window is wholly in need of painting. Clearing that first leaves the rectangle below
    // as the only invalid part, so the paint area can be compared exactly.
    VALIDATERECT(window, nullptr);
    const QorRect area{10, 10, 20, 20};
    INVALIDATERECT(window, &area, false);
    QorPaint paint;
    const HDC painted = BEGINPAINT(window, &paint);
    // The rectangle given to INVALIDATERECT includes its far edges, while the paint area ends just
    // beyond them, so 20 becomes 21.
    EXPECT_EQ(paint.area, (QorRect{10, 10, 21, 21}));
    // Patterns start at the window's own corner on the screen, so that a fill painted in pieces
    // lines up with itself.
    EXPECT_EQ(GetBrushOrg(painted), ClientToScreen(window, POINT{}));
    EXPECT_TRUE(LINE(painted, 0, 15, 50, 15));
    EXPECT_TRUE(ENDPAINT(window, &paint));
    EXPECT_EQ(GETIMAGEMODE(painted), 0u);

    const HDC fetched = GETDC(window);
    // Column 20 is the last one inside the paint area. It is black only if the far edge was really
    // invalidated, since the line from 0 to 50 was clipped to that area while painting.
    EXPECT_EQ(GetPixel(fetched, 20, 15), kBlack);
    EXPECT_TRUE(RELEASEDC(window, fetched));
    // This context was fetched from the platform and has no record in the library, so the
    // library's release does not succeed.
    EXPECT_FALSE(RELEASEDC(window, ScopedDC(window)));

    // A paint begun past the library ends, but says that it was not registered.
    PAINTSTRUCT plain;
    BeginPaint(window, plain);
    const QorPaint unregistered{plain.hdc, plain.fErase, qor::Narrow(plain.rcPaint)};
    EXPECT_FALSE(ENDPAINT(window, &unregistered));
    EXPECT_FALSE(ENDPAINT(window, nullptr));
    // A release that the platform refuses is no success, though the record goes.
    const HDC gone = CreateCompatibleDC();
    ASSERT_TRUE(REGISTERDC(gone));
    ASSERT_TRUE(DeleteDC(gone));
    EXPECT_FALSE(RELEASEDC(window, gone));
    EXPECT_EQ(GETIMAGEMODE(gone), 0u);
}

TEST(Contexts, OfAPrivateWindowContextTellTheirHookHowManyHoldThem) {
    // A window of its own context hands out one handle, so that a hook set on the first fetch hears of the next.
    RegisterClass({"own canvas", [](const MSG& message) { return DefWindowProc(message); }, CS_OWNDC});
    const HWND window = CreateWindow({"own canvas", "", WS_POPUP | WS_VISIBLE, 30, 40, 60, 50});
    // Takes one hold on the window's context, sets the hook and forgets what was heard, so that
    // the list starts with the next call. Each use has to be matched by one release.
    const auto hooked = [&] {
        const HDC dc = GETDC(window);
        SETDCHOOK(dc, NoteEvent);
        gEvents.clear();
        return dc;
    };
    gRefusedEvent = 0;
    const HDC dc = hooked();
    EXPECT_EQ(GETDC(window), dc);
    QorPaint paint;
    EXPECT_EQ(BEGINPAINT(window, &paint), dc);
    EXPECT_TRUE(ENDPAINT(window, &paint));
    // Patterns are lined up again only when the context or the record has lost the window's place on the screen.
    SetBrushOrg(dc, 0, 0);
    // The paint above and this one each report event 11 twice, as patterns are lined up. The third
    // paint finds them in place and reports only its begin and its end.
    BEGINPAINT(window, &paint);
    ENDPAINT(window, &paint);
    BEGINPAINT(window, &paint);
    ENDPAINT(window, &paint);
    EXPECT_TRUE(RELEASEDC(window, dc));
    EXPECT_TRUE(RELEASEDC(window, dc));
    // The number is the count after the call. The second fetch makes 2, a paint raises it to 3 and
    // its end brings it back to 2, and the two releases leave 1 and then 0. The first fetch is
    // missing because the hook was not yet set.
    EXPECT_EQ(gEvents, (decltype(gEvents){{7, 2},
                                          {1, 3},
                                          {11, 3},
                                          {11, 3},
                                          {6, 2},
                                          {1, 3},
                                          {11, 3},
                                          {11, 3},
                                          {6, 2},
                                          {1, 3},
                                          {6, 2},
                                          {8, 1},
                                          {8, 0}}));
    EXPECT_FALSE(RELEASEDC(window, dc));

    // A refused fetch, paint or release leaves the count as it was: one release takes the record away.
    const std::pair<int, std::function<bool()>> refusals[] = {
        {QOR_DC_GET, [&] { return !GETDC(window); }},
        {QOR_DC_BEGIN_PAINT, [&] { return !BEGINPAINT(window, &paint) && !paint.dc; }},
        {QOR_DC_RELEASE, [&] { return !RELEASEDC(window, dc); }},
    };
    // Every round starts with the single hold taken by hooked. If the refused call had added or
    // dropped one, the release that follows would either leave the record behind or find none. A
    // refused paint must also leave no context in the paint structure.
    for (const auto& [refused, refuses] : refusals) {
        hooked();
        gRefusedEvent = refused;
        EXPECT_TRUE(refuses()) << refused;
        gRefusedEvent = 0;
        EXPECT_TRUE(RELEASEDC(window, dc));
        EXPECT_EQ(GETIMAGEMODE(dc), 0u) << refused;
    }
}

TEST(Contexts, AreProbedForWhatTheDeviceCanDo) {
    // The image mode gathers the answers of the probe as bits. A device with none of the escapes
    // gets 0x0101, the value that the tables below compare with: 0x0200 is added for the three
    // line escapes together and 0x2000 for the scaling factor together with the band information.
    EXPECT_EQ(GETIMAGEMODE(Sheet(8, 8, PathPrinter())), 0x43C9u);
    EXPECT_EQ(GETIMAGEMODE(Sheet(8, 8, Plotter())), 0x0101u);
    // A bit that needs several escapes is set only when the device has every one of them.
    const std::pair<std::set<int>, unsigned> partly[] = {
        {{SETLINECAP}, 0x0101u},
        {{SETLINEJOIN, SETMITERLIMIT}, 0x0101u},
        {{SETLINECAP, SETLINEJOIN, SETMITERLIMIT}, 0x0301u},
        {{GETSCALINGFACTOR}, 0x0101u},
        {{BANDINFO}, 0x0101u},
        {{GETSCALINGFACTOR, BANDINFO}, 0x2101u},
    };
    for (const auto& [escapes, mode] : partly)
        EXPECT_EQ(GETIMAGEMODE(Sheet(8, 8, {.escapes = escapes})), mode) << *escapes.begin();
    // Paths need both the alternate and the inclusive fill; clipping to them needs paths.
    using gfx::PATH_ALTERNATE, gfx::PATH_CAPS, gfx::PATH_INCLUSIVE;
    // Only the fourth row adds the path bit, 0x0080: the device both answers the caps question and
    // names the two fills. The fifth names them too, but does not support the escape through which
    // they are asked for.
    const std::pair<DeviceProfile, unsigned> paths[] = {
        {{.escapes = {EXT_DEVICE_CAPS, CLIP_TO_PATH}}, 0x0101u},
        {{.escapes = {EXT_DEVICE_CAPS, CLIP_TO_PATH}, .extendedCaps = {{PATH_CAPS, PATH_ALTERNATE}}}, 0x0101u},
        {{.escapes = {EXT_DEVICE_CAPS, CLIP_TO_PATH}, .extendedCaps = {{PATH_CAPS, PATH_INCLUSIVE}}}, 0x0101u},
        {{.escapes = {EXT_DEVICE_CAPS}, .extendedCaps = {{PATH_CAPS, PATH_ALTERNATE | PATH_INCLUSIVE}}}, 0x0181u},
        {{.escapes = {CLIP_TO_PATH}, .extendedCaps = {{PATH_CAPS, PATH_ALTERNATE | PATH_INCLUSIVE}}}, 0x0101u},
        // An answer that the device says has failed is not believed.
        {{.escapes = {EXT_DEVICE_CAPS},
          .extendedCaps = {{PATH_CAPS, PATH_ALTERNATE | PATH_INCLUSIVE}},
          .failing = {EXT_DEVICE_CAPS}},
         0x0101u},
    };
    for (const auto& [profile, mode] : paths)
        EXPECT_EQ(GETIMAGEMODE(Sheet(8, 8, profile)), mode)
            << profile.escapes.size() << " " << profile.extendedCaps.size();
    // A display is not probed: it is the screen, whatever it says it can do.
    DeviceProfile display = PathPrinter();
    display.caps[TECHNOLOGY] = DT_RASDISPLAY;
    const Sheet screen(8, 8, display);
    EXPECT_EQ(GETIMAGEMODE(screen), 0x0101u);
    // A display context answers for the real screen, so the width is that of the DISPLAY context
    // and not the 8 pixels of the sheet. A printer of the same size answers with its own 8.
    EXPECT_EQ(GETDEVICECAPS(screen, HORZRES), GetDeviceCaps(OwnedDC(CreateIC("DISPLAY")), HORZRES));
    EXPECT_EQ(GETDEVICECAPS(Sheet(8, 8, PathPrinter()), HORZRES), 8);
    gfx::gSettings.disablePathing = true;
    // With paths turned off the same printer loses 0x4080 of its 0x43C9: the path bit 0x0080 and
    // with it 0x4000. The other bits of the probe stay.
    EXPECT_EQ(GETIMAGEMODE(Sheet(8, 8, PathPrinter())), 0x0349u);
}

// Three saves are made, with line angles of 100, 200 and 200, and the first also holds an open
// path. What is set after them falls into two groups: attributes, which a restore brings back, and
// live state, such as the yield mode, the client block, the software clip and the registration
// count, which it leaves alone.
TEST(Contexts, RestoreTheirAttributesAndPathButNotWhatIsLive) {
    const Sheet dc(8, 8);
    SETWIDELINEANGLE(dc, 3700);
    OPENPATH(dc);
    const int first = SAVEDC(dc);
    // Saving puts the open path aside, so none is open at the new level. The path is open again
    // only when the level that held it is restored.
    EXPECT_EQ(PATHOPEN(dc), 0);
    SETWIDELINEANGLE(dc, 200);
    SAVEDC(dc);
    SAVEDC(dc);
    SETWIDELINEANGLE(dc, 300);
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    const void* extra = SETDCEXTRA(dc, 4);
    ENABLECLIPPING(dc);
    // A second registration, made after the saves. If a restore brought back the old count, the
    // one unregistration below would take the record away and the getters after it would answer
    // with defaults.
    REGISTERDC(dc);

    EXPECT_TRUE(RESTOREDC(dc, -1));
    EXPECT_EQ(GETWIDELINEANGLE(dc), 200);
    // Restoring a named level drops the ones above it as well. Nothing is left saved afterwards,
    // so the next relative restore fails.
    EXPECT_TRUE(RESTOREDC(dc, first));
    EXPECT_FALSE(RESTOREDC(dc, -1));
    EXPECT_TRUE(UNREGISTERDC(dc));
    EXPECT_EQ(GETWIDELINEANGLE(dc), 100);
    EXPECT_EQ(PATHOPEN(dc), 1);
    EXPECT_EQ(GETYIELDMODE(dc), QOR_YIELD_CANCEL);
    EXPECT_EQ(GETDCEXTRA(dc), extra);
    EXPECT_TRUE(GETIMAGEMODE(dc) & QOR_IMAGE_SOFTWARE_CLIP);
}

TEST(Contexts, RestoreOnlyWhatTheLibrarySavedAndItsHookAllows) {
    const HDC unregistered = CreateCompatibleDC();
    EXPECT_EQ(SAVEDC(unregistered), 0);
    // The platform's first level is 1, which shows that the SAVEDC refused above did not save
    // anything there either.
    const int platformLevel = SaveDC(unregistered);
    EXPECT_EQ(platformLevel, 1);
    EXPECT_FALSE(RESTOREDC(unregistered, platformLevel));
    EXPECT_TRUE(RestoreDC(unregistered, platformLevel)) << "the platform was not asked";
    EXPECT_TRUE(DeleteDC(unregistered));

    // Nothing saved through the library: the platform is not asked either.
    const Sheet dc(8, 8);
    // A level is saved by the platform alone, so there is something that a careless restore could
    // bring back. The origin staying at (3, 3) shows that the platform was not called.
    SaveDC(dc);
    SetWindowOrg(dc, 3, 3);
    EXPECT_FALSE(RESTOREDC(dc, -1));
    EXPECT_EQ(GetWindowOrg(dc), (POINT{3, 3}));

    SETWIDELINEANGLE(dc, 100);
    const int level = SAVEDC(dc);
    SetWindowOrg(dc, 5, 5);
    SETWIDELINEANGLE(dc, 200);
    SETDCHOOK(dc, NoteEvent);
    gRefusedEvent = QOR_DC_RESTORE;
    // The hook is asked before anything is changed. After its refusal both halves are as they
    // were, the platform's origin (5, 5) and the library's angle 200, and the level can still be
    // restored later.
    EXPECT_FALSE(RESTOREDC(dc, level));
    EXPECT_EQ(std::pair(GetWindowOrg(dc), GETWIDELINEANGLE(dc)), std::pair(POINT{5, 5}, 200));
    gRefusedEvent = 0;
    // A level that only the platform saved is restored there alone.
    const int platformOnly = SaveDC(dc);
    SetWindowOrg(dc, 7, 7);
    // The platform goes back from (7, 7) to (5, 5), but the library has no record of that level:
    // its angle stays 200 and the answer is false. The saved level below is untouched and brings
    // both halves back.
    EXPECT_FALSE(RESTOREDC(dc, platformOnly));
    EXPECT_EQ(std::pair(GetWindowOrg(dc), GETWIDELINEANGLE(dc)), std::pair(POINT{5, 5}, 200));
    EXPECT_TRUE(RESTOREDC(dc, level));
    EXPECT_EQ(std::pair(GetWindowOrg(dc), GETWIDELINEANGLE(dc)), std::pair(POINT{3, 3}, 100));
}

// The kind of object is found from the handle's value, and the answer is the object of that same
// kind that was selected before. On a fresh context these are the stock black pen, white brush and
// system font.
TEST(Contexts, SelectAnyKindOfObjectByItsValue) {
    const Sheet dc(8, 8);
    const OwnedPen pen(CreatePen(PS_DOT, 0, kBlack));
    const OwnedBrush brush(CreateSolidBrush(kBlack));
    EXPECT_EQ(SELECTOBJECT(dc, pen.Get().value), GetStockObject(BLACK_PEN).value);
    EXPECT_EQ(SELECTOBJECT(dc, brush.Get().value), GetStockObject(WHITE_BRUSH).value);
    EXPECT_EQ(SELECTOBJECT(dc, GetStockObject(DEVICE_DEFAULT_FONT).value), GetStockObject(SYSTEM_FONT).value);
    // A value of 0 names no object. It answers 0 and leaves the selection alone, as the brush on
    // the next line shows.
    EXPECT_EQ(SELECTOBJECT(dc, 0), 0);
    EXPECT_EQ(GetCurrentBrush(dc), brush.Get());
}

TEST(Contexts, YieldWithoutSwallowingTheRequestToQuit) {
    const Sheet dc(8, 8);
    SETYIELDMODE(dc, QOR_YIELD_MESSAGES);
    PostQuitMessage(3);
    // Yielding takes messages from the queue but must leave the quit message for the program's own
    // loop. The peek below still finds it, and also removes it so that it does not reach later
    // tests.
    EXPECT_TRUE(CALLABORTPROC(dc));
    MSG message;
    ASSERT_TRUE(PeekMessage(message, {}, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    SETYIELDMODE(dc, QOR_YIELD_CANCEL);
    EXPECT_FALSE(CALLABORTPROC(dc));

    // The mode is two bits; under a software clip the procedure is not asked at all.
    SETYIELDMODE(dc, QOR_YIELD_CANCEL | 4);
    EXPECT_EQ(GETYIELDMODE(dc), QOR_YIELD_CANCEL);
    // These are static because the procedure is passed as a plain function pointer, and a lambda
    // can become one only when it captures nothing.
    static int asked = 0, code = -1;
    SETDCABORTPROC(dc, [](QorDC, int given) -> QorBool { return code = given, ++asked, false; });
    ENABLECLIPPING(dc);
    EXPECT_TRUE(CALLABORTPROC(dc));
    EXPECT_EQ(asked, 0);
    DISABLECLIPPING(dc);
    EXPECT_FALSE(CALLABORTPROC(dc));
    // The procedure was asked once in all, with a code of 0, and its false became the answer. The
    // call made under the software clip answered true without asking it.
    EXPECT_EQ(std::pair(asked, code), std::pair(1, 0));
    // Without a procedure, or a record, nothing is asked and the drawing goes on.
    SETDCABORTPROC(dc, nullptr);
    EXPECT_TRUE(CALLABORTPROC(dc));
    const HDC unregistered = CreateCompatibleDC();
    EXPECT_TRUE(CALLABORTPROC(unregistered));
    EXPECT_TRUE(DeleteDC(unregistered));
}

TEST(Contexts, PumpMessagesInTheTwoYieldModesOnly) {
    static int heard = 0;
    RegisterClass({"listener", [](const MSG& message) {
                       // Counts the two messages that the test posts and no others. WM_NULL has
                       // the number 0, so it would be missed by a pump that took a zero message
                       // number for an empty queue.
                       heard += message.message == WM_USER || message.message == WM_NULL;
                       return DefWindowProc(message);
                   }});
    const HWND window = CreateWindow({"listener", "", WS_POPUP, 0, 0, 10, 10});
    const Sheet dc(8, 8);
    for (const auto& [mode, pumped] : {std::pair{0, false}, {QOR_YIELD_MESSAGES, true}, {3, true}}) {
        heard = 0;
        SETYIELDMODE(dc, mode);
        ASSERT_TRUE(PostMessage(window, WM_USER));
        ASSERT_TRUE(PostMessage(window, WM_NULL));
        EXPECT_TRUE(CALLABORTPROC(dc)) << mode;
        EXPECT_EQ(heard, pumped ? 2 : 0) << mode;
        MSG left;
        // Removes what the pump left, without dispatching it, so heard does not change. In the
        // mode that does not pump, both messages are still queued here and would otherwise be
        // counted in the next round.
        while (PeekMessage(left, {}, 0, 0, PM_REMOVE)) {
        }
    }
    DestroyWindow(window);
}

TEST(Mappings, RectanglesIncludeTheirFarEdgesAndNeverVanish) {
    const Sheet dc(40, 40);
    // Ten units make one pixel and the origin lies at pixel (5, 5), so 50 falls on 10 and 150 on
    // 20. The fill reaches pixel 20 itself, as InkBounds gives the last inked pixel and not the
    // one after it.
    const QorMapping tenth{MM_ANISOTROPIC, {0, 0}, {10, 10}, {5, 5}, {1, 1}};
    SETMAPPING(dc, &tenth);
    const QorRect rect{50, 50, 150, 150};
    FILLRECT(dc, &rect, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(dc.InkBounds(), (RECT{10, 10, 20, 20}));
    dc.Clear();
    // One unit is a tenth of a pixel wide and is raised to a whole pixel, column 100 / 10 + 5 =
    // 15. The height is 100 / 10 = 10 pixels from row 5, so the last row is 14: unlike FILLRECT,
    // this call takes a size and adds no far edge.
    PATBLT(dc, 100, 0, 1, 100, BLACKNESS);
    EXPECT_EQ(dc.InkBounds(), (RECT{15, 5, 15, 14}));

    // A context that takes device units is given the plain calls, which leave out the far edges and let a tenth of a
    // pixel vanish.
    SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_DEVICE_UNITS);
    dc.Clear();
    FILLRECT(dc, &rect, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(dc.InkBounds(), (RECT{10, 10, 19, 19}));
    dc.Clear();
    PATBLT(dc, 100, 0, 1, 100, BLACKNESS);
    EXPECT_EQ(dc.InkBounds(), gfx::kVoidRect);
    dc.Clear();
    PATBLT(dc, 50, 100, 30, 70, BLACKNESS); // (50, 100) to (80, 170) falls on (10, 15) to (13, 22)
    EXPECT_EQ(dc.InkBounds(), (RECT{10, 15, 12, 21}));

    QorMapping saved;
    // Answers the old mode and stores the old mapping whole. The comparison is made byte by byte,
    // so all fields of the structure count.
    EXPECT_EQ(SETDEVICEMAPPING(dc, &saved), MM_ANISOTROPIC);
    EXPECT_EQ(std::memcmp(&saved, &tenth, sizeof saved), 0);
}

TEST(Mappings, RectanglesTakeEachAxisByItsOwnScaleAndOrigin) {
    // Ten units a pixel across, five down, with the origin at pixel (5, 3): (50, 40) and (150, 100) fall on (10, 11)
    // and (20, 23), and (101, 51) on (15, 13).
    const QorMapping unequal{MM_ANISOTROPIC, {0, 0}, {10, 5}, {5, 3}, {1, 1}};
    const QorRect rect{50, 40, 150, 100}, everything{-50, -15, 350, 185};
    const HBRUSH black = GetStockObject(BLACK_BRUSH);
    const struct {
        const char* name;
        void (*draw)(HDC, const QorRect&, HBRUSH);
        RECT ink;
    } cases[] = {
        {"filled", [](HDC dc, const QorRect& r, HBRUSH b) { FILLRECT(dc, &r, b); }, {10, 11, 20, 23}},
        {"framed", [](HDC dc, const QorRect& r, HBRUSH b) { FRAMERECT(dc, &r, b); }, {10, 11, 20, 23}},
        {"inverted", [](HDC dc, const QorRect& r, HBRUSH) { INVERTRECT(dc, &r); }, {10, 11, 20, 23}},
        {"a thin column",
         [](HDC dc, const QorRect&, HBRUSH) { PATBLT(dc, 100, 0, 1, 100, BLACKNESS); },
         {15, 3, 15, 22}},
        {"a thin row", [](HDC dc, const QorRect&, HBRUSH) { PATBLT(dc, 0, 50, 100, 1, BLACKNESS); }, {5, 13, 14, 13}},
        // Only a side asked for as more than none is made a pixel.
        {"a row of no height", [](HDC dc, const QorRect&, HBRUSH) { PATBLT(dc, 0, 50, 100, 0, BLACKNESS); },
         gfx::kVoidRect},
        {"a column of no width", [](HDC dc, const QorRect&, HBRUSH) { PATBLT(dc, 100, 0, 0, 100, BLACKNESS); },
         gfx::kVoidRect},
        {"clipped to the rectangle",
         [](HDC dc, const QorRect& r, HBRUSH b) {
             // Clipping to a rectangle leaves out its far edges, although filling the same
             // rectangle includes them. The ink therefore ends at (19, 22) and not at (20, 23).
             INTERSECTCLIPRECT(dc, r.left, r.top, r.right, r.bottom);
             const QorRect all{-50, -15, 350, 185};
             FILLRECT(dc, &all, b);
         },
         {10, 11, 19, 22}},
    };
    for (const auto& [name, draw, ink] : cases) {
        const Sheet dc(40, 40);
        SETMAPPING(dc, &unequal);
        draw(dc, rect, black);
        EXPECT_EQ(dc.InkBounds(), ink) << name;
        // The bounds of a frame and of a filled rectangle are the same, so a pixel in the middle
        // has to tell them apart.
        if (std::string_view(name) == "framed") EXPECT_EQ(dc.At(15, 17), kWhite);
    }

    const Sheet dc(40, 40);
    SETMAPPING(dc, &unequal);
    QorRect box;
    EXPECT_EQ(GETCLIPBOX(dc, &box), SIMPLEREGION);
    // The clip box is the whole sheet in units: pixel 0 is (0 - 5) x 10 = -50 across and (0 - 3) x
    // 5 = -15 down, and the edge at 40 is 350 and 185.
    EXPECT_EQ(qor::Widen(box), qor::Widen(everything));
    // Excluding does count the far edges, unlike intersecting. Pixels (10, 11) and (20, 23) stay
    // white, and their neighbours just outside the rectangle are filled.
    EXCLUDECLIPRECT(dc, rect.left, rect.top, rect.right, rect.bottom);
    FILLRECT(dc, &everything, black);
    EXPECT_EQ(std::vector({dc.At(20, 23), dc.At(21, 23), dc.At(20, 24), dc.At(10, 11), dc.At(9, 11), dc.At(10, 10)}),
              std::vector({kWhite, kBlack, kBlack, kWhite, kBlack, kBlack}));
}

// For the second row, 10 - 4 = 6 and 12 + 2 = 14. If the library applied the origin and then left
// the platform to apply it again, the left edge would fall on 2 instead.
TEST(Mappings, RectanglesInPixelsFromAMovedOriginAreMovedOnce) {
    // Plain pixels, but for an origin: (10, 12, 20, 30) less the window's origin and plus the viewport's.
    const struct {
        QorPoint windowOrg, viewportOrg;
        RECT ink;
    } cases[] = {
        {{0, 0}, {0, 0}, {10, 12, 20, 30}},
        {{4, -2}, {0, 0}, {6, 14, 16, 32}},
        {{0, 0}, {-3, 5}, {7, 17, 17, 35}},
    };
    const QorRect rect{10, 12, 20, 30};
    for (const auto& [windowOrg, viewportOrg, ink] : cases) {
        const Sheet dc(40, 40);
        const QorMapping moved{MM_TEXT, windowOrg, {1, 1}, viewportOrg, {1, 1}};
        SETMAPPING(dc, &moved);
        FILLRECT(dc, &rect, GetStockObject(BLACK_BRUSH));
        EXPECT_EQ(dc.InkBounds(), ink) << qor::Widen(windowOrg).x << " " << qor::Widen(viewportOrg).x;
    }
}

TEST(Mappings, APathOnTheDeviceInDeviceUnitsJoinsItsFiguresUnderTheContextsOwnMapping) {
    // In device units the library neither converts the points nor puts the context in pixels, so the edge that joins
    // two lines of a device path is drawn under the same mapping as they are: at half size, (0, 0) to (20, 0), then up
    // to (20, 40), then back to (0, 40), fall within (0, 0) and (10, 20).
    const Sheet dc(40, 40, PathPrinter());
    const QorMapping half{MM_ANISOTROPIC, {0, 0}, {2, 2}, {0, 0}, {1, 1}};
    SETMAPPING(dc, &half);
    SETIMAGEMODE(dc, GETIMAGEMODE(dc) | QOR_IMAGE_DEVICE_UNITS);
    BEGINPATH(dc, 0);
    LINE(dc, 0, 0, 20, 0);
    LINE(dc, 20, 40, 0, 40);
    EXPECT_TRUE(ENDPATH(dc));
    // An edge joined in plain pixels would run from (20, 0) to (20, 40) and push the bounds out to
    // that corner.
    EXPECT_EQ(dc.InkBounds(), (RECT{0, 0, 10, 20}));
}

TEST(Mappings, ComeBackWholeInEveryModeAndOnlyForAContextAndARecord) {
    // The isotropic extents scale both axes by three, 10 to 30 and 20 to 60, so the platform has
    // no reason to adjust them to keep the axes equal. The negative extent in the last row turns
    // its axis round, and the sign has to survive.
    const QorMapping mappings[] = {
        {MM_TEXT, {2, 3}, {1, 1}, {4, 5}, {1, 1}},
        {MM_ISOTROPIC, {2, 3}, {10, 20}, {4, 5}, {30, 60}},
        {MM_ANISOTROPIC, {2, 3}, {10, 20}, {4, 5}, {30, -70}},
    };
    for (const QorMapping& mapping : mappings) {
        const Sheet dc(40, 40);
        EXPECT_TRUE(SETMAPPING(dc, &mapping));
        QorMapping now{};
        EXPECT_TRUE(GETMAPPING(dc, &now));
        EXPECT_EQ(std::memcmp(&now, &mapping, sizeof now), 0) << mapping.mode;
        QorMapping saved{};
        // Leaves the context in pixels and hands out the mapping that was in force. Passing that
        // back to SETMAPPING must restore all of it, which is what library calls that draw in
        // pixels for a while rely on.
        SETDEVICEMAPPING(dc, &saved);
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        SETMAPPING(dc, &saved);
        EXPECT_TRUE(GETMAPPING(dc, &now));
        EXPECT_EQ(std::memcmp(&now, &mapping, sizeof now), 0) << mapping.mode;
        EXPECT_FALSE(GETMAPPING(dc, nullptr));
        EXPECT_FALSE(SETMAPPING(dc, nullptr));
    }
    QorMapping none{};
    EXPECT_FALSE(GETMAPPING({}, &none));
    EXPECT_FALSE(SETMAPPING({}, &mappings[0]));
}

TEST(Mappings, TheExCallsAnswerTheOldValueOfEachAxisThroughTheirPointer) {
    const Sheet dc(40, 40);
    // Eight different numbers, so that an answer taken from the wrong axis, or from the viewport
    // instead of the window, cannot pass. The mode is anisotropic because the platform lets both
    // extents be set freely only there.
    const QorMapping start{MM_ANISOTROPIC, {1, 2}, {30, 40}, {5, 6}, {70, 80}};
    SETMAPPING(dc, &start);
    // Each in turn, from what the one before left.
    const struct {
        QorBool (*change)(QorDC, QorPoint*);
        QorBool (*get)(QorDC, QorPoint*);
        POINT before, after;
    } origins[] = {
        {[](QorDC to, QorPoint* old) { return SETWINDOWORGEX(to, 3, 7, old); }, GETWINDOWORGEX, {1, 2}, {3, 7}},
        {[](QorDC to, QorPoint* old) { return OFFSETWINDOWORGEX(to, 10, -20, old); },
         GETWINDOWORGEX,
         {3, 7},
         {13, -13}},
        {[](QorDC to, QorPoint* old) { return SETVIEWPORTORGEX(to, 9, 4, old); }, GETVIEWPORTORGEX, {5, 6}, {9, 4}},
        {[](QorDC to, QorPoint* old) { return OFFSETVIEWPORTORGEX(to, -2, 5, old); }, GETVIEWPORTORGEX, {9, 4}, {7, 9}},
    };
    // The rows share one context and depend on their order: the offset by (10, -20) starts from
    // the (3, 7) that the row before it set, and gives (13, -13).
    for (const auto& [change, get, before, after] : origins) {
        QorPoint old{}, now{};
        EXPECT_TRUE(change(dc, &old));
        EXPECT_TRUE(get(dc, &now));
        EXPECT_EQ(std::pair(qor::Widen(old), qor::Widen(now)), std::pair(before, after));
    }
    const struct {
        QorBool (*change)(QorDC, QorSize*);
        QorBool (*get)(QorDC, QorSize*);
        SIZE before, after;
    } extents[] = {
        {[](QorDC to, QorSize* old) { return SETWINDOWEXTEX(to, 50, 60, old); }, GETWINDOWEXTEX, {30, 40}, {50, 60}},
        {[](QorDC to, QorSize* old) { return SCALEWINDOWEXTEX(to, 3, 2, 1, 4, old); },
         GETWINDOWEXTEX,
         {50, 60},
         {75, 15}},
        {[](QorDC to, QorSize* old) { return SETVIEWPORTEXTEX(to, 90, 20, old); },
         GETVIEWPORTEXTEX,
         {70, 80},
         {90, 20}},
        {[](QorDC to, QorSize* old) { return SCALEVIEWPORTEXTEX(to, 1, 3, 5, 2, old); },
         GETVIEWPORTEXTEX,
         {90, 20},
         {30, 50}},
    };
    // Scaling takes a multiplier and a divisor for each axis. The window goes from 50 x 3 / 2 to
    // 75 and from 60 x 1 / 4 to 15, the viewport from 90 x 1 / 3 to 30 and from 20 x 5 / 2 to 50.
    for (const auto& [change, get, before, after] : extents) {
        QorSize old{}, now{};
        EXPECT_TRUE(change(dc, &old));
        EXPECT_TRUE(get(dc, &now));
        EXPECT_EQ(std::tuple(old.cx, old.cy, now.cx, now.cy), std::tuple(before.cx, before.cy, after.cx, after.cy));
    }
    // A change may leave out the old value; a question may not.
    EXPECT_TRUE(SETWINDOWORGEX(dc, 0, 0, nullptr));
    EXPECT_FALSE(GETWINDOWORGEX(dc, nullptr));
    const SIZE extent = GetTextExtent(dc, "Wide"sv);
    // The two sides must differ, or the packed answer, with the width in the low word and the
    // height in the high one, would look the same with them swapped.
    ASSERT_NE(extent.cx, extent.cy);
    EXPECT_EQ(GETTEXTEXTENT(dc, "Wide", 4), uint32_t(MAKELONG(extent.cx, extent.cy)));
    const OwnedBitmap bitmap(CreateBitmap(4, 4, 1, 32));
    // Starts at (1, 1) so that the old dimension of a new bitmap, (0, 0), is seen to have been
    // written.
    QorSize dimension{1, 1};
    EXPECT_TRUE(SETBITMAPDIMENSIONEX(bitmap, 30, 45, &dimension));
    EXPECT_EQ(std::pair(int(dimension.cx), int(dimension.cy)), std::pair(0, 0));
    EXPECT_TRUE(GETBITMAPDIMENSIONEX(bitmap, &dimension));
    EXPECT_EQ(std::pair(int(dimension.cx), int(dimension.cy)), std::pair(30, 45));
    EXPECT_FALSE(GETBITMAPDIMENSIONEX(bitmap, nullptr));
    MOVETO(dc, 11, 13);
    QorPoint position{};
    EXPECT_TRUE(GETCURRENTPOSITIONEX(dc, &position));
    EXPECT_EQ(qor::Widen(position), (POINT{11, 13}));
}

TEST(Contexts, KeepTheirRotationPointBorderMappingAndBrushOriginByAxis) {
    const Sheet dc(40, 40);
    QorPoint previous{1, 1};
    // The point comes in two forms. This one hands the old point back through a pointer, and the
    // one with underscores packs it into a number with x in the low word. Both work on the same
    // stored point, so each is checked through the other.
    EXPECT_TRUE(SETROTATIONPOINT(dc, 12, -34, &previous));
    EXPECT_EQ(std::pair(qor::Widen(previous), __GETROTATIONPOINT(dc)),
              std::pair(POINT{0, 0}, uint32_t(MAKELONG(12, -34))));
    // A quarter turn about (12, -34) takes what lies 10 to its right above it, and what lies 10 below it to its right.
    SETROTATIONANGLE(dc, 900);
    QorPoint turned[] = {{22, -34}, {12, -24}};
    EXPECT_TRUE(ROTATEPOINTS(dc, turned, 2));
    EXPECT_EQ(gfx::WidenPoints(turned, 2), (gfx::Points{{12, -44}, {22, -34}}));
    EXPECT_EQ(__SETROTATIONPOINT(dc, 5, 6), uint32_t(MAKELONG(12, -34)));
    EXPECT_EQ(__GETROTATIONPOINT(dc), uint32_t(MAKELONG(5, 6)));

    QorSize window{}, viewport{};
    // There is no border mapping until one is set. The direct form stores the extents that it is
    // given, and the packed form after it takes the viewport's two in one number.
    EXPECT_FALSE(GETBORDERMAPPING(dc, &window, &viewport));
    const QorSize three{3, 4}, five{5, 6};
    EXPECT_TRUE(SETBORDERMAPPINGDIRECT(dc, &three, &five));
    EXPECT_TRUE(GETBORDERMAPPING(dc, &window, &viewport));
    EXPECT_EQ(std::tuple(window.cx, window.cy, viewport.cx, viewport.cy), std::tuple(3, 4, 5, 6));
    EXPECT_TRUE(__SETBORDERMAPPINGDIRECT(dc, 7, 8, MAKELONG(9, 10)));
    EXPECT_TRUE(GETBORDERMAPPING(dc, &window, &viewport));
    EXPECT_EQ(std::tuple(window.cx, window.cy, viewport.cx, viewport.cy), std::tuple(7, 8, 9, 10));
    const QorMapping unequal{MM_ANISOTROPIC, {0, 0}, {30, 40}, {0, 0}, {70, 80}};
    SETMAPPING(dc, &unequal);
    // Turned on by flag, the border mapping is taken from the context's own extents at that
    // moment, 30 by 40 on 70 by 80, and replaces the ones given directly.
    EXPECT_EQ(SETBORDERMAPPING(dc, true), QOR_IMAGE_BORDER_MAPPING) << "the old bit, as the direct form set it";
    EXPECT_TRUE(GETBORDERMAPPING(dc, &window, &viewport));
    EXPECT_EQ(std::tuple(window.cx, window.cy, viewport.cx, viewport.cy), std::tuple(30, 40, 70, 80));
    EXPECT_EQ(SETBORDERMAPPING(dc, false), QOR_IMAGE_BORDER_MAPPING);
    EXPECT_EQ(SETBORDERMAPPING(dc, false), 0);
    EXPECT_FALSE(GETBORDERMAPPING(dc, &window, &viewport));

    SETBRUSHORG(dc, 3, 9);
    EXPECT_EQ(SETBRUSHORG(dc, 0, 0), uint32_t(MAKELONG(3, 9)));
}

TEST(Contexts, KeepEachAttributeWithinItsRangeAndAnswerForAnUnregisteredOneWithTheDefault) {
    // Each setter answers what it replaced: the first call what a new context starts with, the second what the first
    // stored.
    const struct {
        const char* name;
        int (*set)(QorDC, int);
        int given, stored;
        int fresh = 0, unregistered = 0;
    } cases[] = {
        {"arc index", SETARCINDEX, 0, 1, 7, 7},
        {"arc index", SETARCINDEX, 1, 1, 7, 7},
        {"arc index", SETARCINDEX, 10, 10, 7, 7},
        {"arc index", SETARCINDEX, 11, 10, 7, 7},
        {"curve index", SETCURVEINDEX, -3, 1, 5, 5},
        {"curve index", SETCURVEINDEX, 25, 10, 5, 5},
        {"wide line angle", SETWIDELINEANGLE, 3700, 100},
        {"wide line angle", SETWIDELINEANGLE, -1900, -100}, // the remainder keeps the sign
        {"wide line angle", SETWIDELINEANGLE, 1799, 1799},
        {"wide line angle", SETWIDELINEANGLE, 1800, 0},
        {"mitre limit", SETWIDEMITRELIMIT, -3601, -1},
        {"mitre limit", SETWIDEMITRELIMIT, 1801, 1},
        {"wide line cap", SETWIDELINECAP, 0x0F, 7},
        {"wide line cap", SETWIDELINECAP, 8, 0},
        {"wide line join", SETWIDELINEJOIN, 0x0D, 5},
        {"wide line height", SETWIDELINEHEIGHT, -7, -7},
        {"rotation angle", SETROTATIONANGLE, -4500, -4500},
        {"yield mode", SETYIELDMODE, 6, 2},
        {"yield mode", SETYIELDMODE, 7, 3},
        {"fill flags", [](QorDC dc, int flags) { return int(SETFILLFLAGS(dc, flags)); }, 0x1A5, 0xA5},
        {"image mode", [](QorDC dc, int mode) { return int(SETIMAGEMODE(dc, mode)); }, 0x1F0F1, 0xF0F1, 0x0101},
        {"border mapping", SETBORDERMAPPING, 7, QOR_IMAGE_BORDER_MAPPING},
    };
    const HDC unregistered = CreateCompatibleDC();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.given);
        const Sheet dc(8, 8);
        EXPECT_EQ(c.set(dc, c.given), c.fresh);
        EXPECT_EQ(c.set(dc, 1), c.stored);
        // The same call is made twice on the unregistered context. If the first had stored
        // anything, the second would answer with it instead of the default.
        EXPECT_EQ(c.set(unregistered, c.given), c.unregistered);
        EXPECT_EQ(c.set(unregistered, c.given), c.unregistered);
    }
    const Sheet dc(8, 8);
    SETWIDELINEANGLE(dc, 3700);
    SETWIDEMITRELIMIT(dc, 3601);
    SETWIDELINECAP(dc, 0x0A);
    SETWIDELINEJOIN(dc, 0x0B);
    SETWIDELINEHEIGHT(dc, -7);
    SETROTATIONANGLE(dc, -4500);
    EXPECT_EQ(std::vector({GETWIDELINEANGLE(dc), GETWIDEMITRELIMIT(dc), GETWIDELINECAP(dc), GETWIDELINEJOIN(dc),
                           GETWIDELINEHEIGHT(dc), GETROTATIONANGLE(dc)}),
              std::vector({100, 1, 2, 3, -7, -4500}));

    // An unregistered context has none of these: its rotation point is (0, 0), its text colour black, it has no client
    // block, and a brush origin set on it moves only the platform's.
    QorImageStats fresh{{1, 1, 1, 1}, {1, 1}, {1, 1}, 1, 1};
    EXPECT_TRUE(GETIMAGESTATS(dc, &fresh));
    EXPECT_EQ(std::tuple(qor::Widen(fresh.start), qor::Widen(fresh.end), fresh.startAngle, fresh.endAngle),
              std::tuple(POINT{0, 0}, POINT{0, 0}, 0, 0));
    EXPECT_EQ(std::pair(GETTEXTCOLOR(dc), GETFONTMAPPING(dc)), std::pair(QorColor(0), 0u));
    SetTextColor(unregistered, RGB(255, 0, 0));
    EXPECT_EQ(GETTEXTCOLOR(unregistered), 0u);
    // The setter passes the colour on to the platform and answers the platform's old one, red,
    // although the getter above said black: the getter reads the library's record, and this
    // context has none.
    EXPECT_EQ(SETTEXTCOLOR(unregistered, RGB(0, 255, 0)), RGB(255, 0, 0));
    SETTEXTCOLOR(dc, RGB(0, 0, 255));
    EXPECT_EQ(std::pair(SETTEXTCOLOR(dc, RGB(9, 9, 9)), GETTEXTCOLOR(dc)), std::pair(RGB(0, 0, 255), RGB(9, 9, 9)));
    // A failed question does not leave the caller's point as it was but sets it to (0, 0), which
    // is why it starts as something else.
    QorPoint point{4, 4};
    EXPECT_FALSE(GETROTATIONPOINT(unregistered, &point));
    EXPECT_EQ(qor::Widen(point), (POINT{0, 0}));
    EXPECT_FALSE(SETROTATIONPOINT(unregistered, 3, 3, &point));
    SETROTATIONPOINT(dc, 6, -2, nullptr);
    EXPECT_TRUE(GETROTATIONPOINT(dc, &point));
    EXPECT_EQ(qor::Widen(point), (POINT{6, -2}));
    EXPECT_FALSE(GETROTATIONPOINT(dc, nullptr));
    EXPECT_EQ(SETDCEXTRA(unregistered, 4), nullptr);
    EXPECT_EQ(GETDCEXTRA(dc), nullptr);
    void* const extra = SETDCEXTRA(dc, 6);
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(GETDCEXTRA(dc), extra);
    EXPECT_EQ(SETDCEXTRA(dc, 0), nullptr);
    QorImageStats stats{};
    EXPECT_FALSE(GETIMAGESTATS(unregistered, &stats));
    EXPECT_FALSE(SETIMAGESTATS(unregistered, &stats));
    EXPECT_FALSE(GETIMAGESTATS(dc, nullptr));
    EXPECT_FALSE(SETIMAGESTATS(dc, nullptr));
    // The answer is false because there is no record to keep the origin in, yet the platform's
    // origin has moved to (5, 7).
    EXPECT_FALSE(SETBRUSHORGEX(unregistered, 5, 7, &point));
    EXPECT_EQ(GetBrushOrg(unregistered), (POINT{5, 7}));
    EXPECT_TRUE(DeleteDC(unregistered));
}

// SETDRAWMAPPINGDIRECT moves, turns and scales the context so that a symbol can be drawn from (0,
// 0) in its own units, and RESETDRAWMAPPING undoes it from the save. The two are used in pairs,
// with the drawing between them.
TEST(Mappings, PlaceASymbolAndComeBack) {
    const Sheet dc(100, 100);
    SymbolSlot slot{};
    slot.type = SYM_COMPOSITE;
    slot.origin = {20, 30};
    slot.composite.frame = {0, 0, 40, 20};
    slot.stretch = {40, -10}; // 80 by 10, shown as 40 by 20.
    // In relative mode the current position is added to the symbol's origin: (20, 30) and (5, 5)
    // put it at (25, 35).
    MOVETO(dc, 5, 5);
    SETRELABS(dc, RELATIVE);
    constexpr unsigned kFontMapping = 0x89;
    SETFONTMAPPING(dc, kFontMapping);
    QorDrawMappingSave save;
    SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr);
    EXPECT_EQ(GETFONTMAPPING(dc), 0x98u) << "stretched text may take any font that scales, and is not fitted";
    // Drawn 80 by 10 and shown 40 by 20, so it is halved across and doubled down: from (25, 35) to
    // (65, 55).
    RECTANGLE(dc, 0, 0, 80, 10);
    RESETDRAWMAPPING(dc, &save);
    EXPECT_EQ(dc.InkBounds(), (RECT{25, 35, 65, 55}));
    EXPECT_EQ(GETFONTMAPPING(dc), kFontMapping);

    dc.Clear();
    slot.stretch = {};
    slot.angle = 900;
    SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr);
    // Angles are in tenths of a degree and turn the line upwards, so its 20 units run from row 35
    // up to row 15.
    LINE(dc, 0, 0, 20, 0);
    RESETDRAWMAPPING(dc, &save);
    EXPECT_EQ(dc.InkBounds(), (RECT{25, 15, 25, 35}));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GETROTATIONANGLE(dc), 0);
    EXPECT_EQ(GetCurrentPosition(dc), (POINT{5, 5}));

    // On a context turned a quarter about (50, 50) the origin (25, 35) is turned first, to (35, 75), and the symbol
    // is turned half a turn about it: the line runs left from there.
    dc.Clear();
    SETROTATIONPOINT(dc, 50, 50, nullptr);
    SETROTATIONANGLE(dc, 900);
    EXPECT_EQ(SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr), MAKELONG(35, 75));
    LINE(dc, 0, 0, 20, 0);
    RESETDRAWMAPPING(dc, &save);
    EXPECT_EQ(dc.InkBounds(), (RECT{15, 75, 35, 75}));
    EXPECT_EQ(GETROTATIONANGLE(dc), 900);
    EXPECT_EQ(__GETROTATIONPOINT(dc), uint32_t(MAKELONG(50, 50)));

    // The least turn of the context still turns the origin: a tenth of a degree about (0, 0) lifts (1000, 0) by
    // 1000 x sin 0.1, more than a unit and a half.
    SETRELABS(dc, ABSOLUTE);
    SETROTATIONPOINT(dc, 0, 0, nullptr);
    SETROTATIONANGLE(dc, 1);
    slot.origin = {1000, 0};
    // The packed y is negative, so the high word has to be read as signed; taken as unsigned it
    // would be a large positive number.
    EXPECT_LT(int16_t(HIWORD(SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr))), -1);
    RESETDRAWMAPPING(dc, &save);
}

TEST(Mappings, AStretchedPlacementLetsItsTextScaleAndOnlyWhatItChangedIsPutBack) {
    // Stretched, the font mapping gains 0x10 where it has 0x08 and loses 0x01; the save keeps it shifted up by one
    // above the stretch bit, in a byte.
    const struct {
        unsigned before, stretched;
        int stretchByte;
    } mappings[] = {{0x89, 0x98, 0x13}, {0x81, 0x80, 0x03}};
    for (const auto& [before, stretched, stretchByte] : mappings) {
        const Sheet dc(100, 100);
        SymbolSlot slot{};
        slot.type = SYM_COMPOSITE;
        slot.composite.frame = {0, 0, 40, 20};
        // One unit on one axis is enough to count as stretched.
        slot.stretch = {1, 0};
        SETFONTMAPPING(dc, before);
        QorDrawMappingSave save;
        SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr);
        EXPECT_EQ(std::pair(GETFONTMAPPING(dc), int(save.stretch)), std::pair(stretched, stretchByte)) << before;
        EXPECT_EQ(RESETDRAWMAPPING(dc, &save), 0);
        EXPECT_EQ(GETFONTMAPPING(dc), before);
        EXPECT_EQ(RESETDRAWMAPPING(dc, nullptr), 0);
    }
    // A context that is not registered has no font mapping to keep.
    SymbolSlot stretched{};
    stretched.type = SYM_COMPOSITE;
    stretched.composite.frame = {0, 0, 40, 20};
    stretched.stretch = {1, 0};
    const HDC plain = CreateCompatibleDC();
    QorDrawMappingSave save;
    SETDRAWMAPPINGDIRECT(plain, &stretched, &save, nullptr);
    EXPECT_EQ(std::pair(int(save.fontMapping), int(save.stretch)), std::pair(0, 1));
    EXPECT_TRUE(DeleteDC(plain));

    // Unstretched, neither the mapping nor the font mapping is put back, unless the caller asks for the mapping that it
    // saved.
    for (const bool restore : {false, true}) {
        const Sheet dc(100, 100);
        SymbolSlot slot{};
        slot.type = SYM_COMPOSITE;
        slot.origin = {20, 30};
        slot.dataOffset = {3, -4};
        SETFONTMAPPING(dc, 0x89);
        SETROTATIONPOINT(dc, 9, -2, nullptr);
        MOVETO(dc, 5, 6);
        SETRELABS(dc, RELATIVE);
        QorDrawMappingSave save;
        QorPoint origin{1, 1};
        // Without a slot, or without a save to undo it by, nothing is placed: the answer is 0, the
        // origin is set to (0, 0) and the current position does not move.
        EXPECT_EQ(SETDRAWMAPPINGDIRECT(dc, nullptr, &save, &origin), 0u);
        EXPECT_EQ(SETDRAWMAPPINGDIRECT(dc, &slot, nullptr, &origin), 0u);
        EXPECT_EQ(std::pair(qor::Widen(origin), GetCurrentPosition(dc)), std::pair(POINT{0, 0}, POINT{5, 6}));
        // From the position, by the placement offset, to the point.
        EXPECT_EQ(SETDRAWMAPPINGDIRECT(dc, &slot, &save, &origin), MAKELONG(28, 32));
        EXPECT_EQ(qor::Widen(origin), (POINT{28, 32}));
        EXPECT_EQ(std::pair(int(save.flags), int(save.stretch)), std::pair(0, 0));
        // The caller may fill in the mapping itself and raise the flag. Only then does the reset
        // undo the window origin that the drawing moved to (7, 3).
        if (restore) {
            GETMAPPING(dc, &save.mapping);
            save.flags |= QOR_DRAW_RESTORE_MAPPING;
        }
        SETWINDOWORGEX(dc, 7, 3, nullptr);
        SETFONTMAPPING(dc, 0x44);
        RESETDRAWMAPPING(dc, &save);
        EXPECT_EQ(GetWindowOrg(dc), (restore ? POINT{0, 0} : POINT{7, 3}));
        EXPECT_EQ(GETFONTMAPPING(dc), 0x44u);
        // The position, the relative mode and the rotation point come back in both rounds, whether
        // or not the flag was raised.
        EXPECT_EQ(std::pair(GetCurrentPosition(dc), GETRELABS(dc)), std::pair(POINT{5, 6}, int(RELATIVE)));
        EXPECT_EQ(__GETROTATIONPOINT(dc), uint32_t(MAKELONG(9, -2)));
    }
}

TEST(Mappings, AStretchShowsTheSymbolsBoxWhereItWasAndMapsItsPointByEachAxisOwnScale) {
    // The box from (50 - 10, 40 - 6), 40 by 20, stretched to 80 by 10: the point lies 10 in, which becomes 20, and 6
    // down, which becomes 3, so it maps to (60, 37). The window starts at the box moved by the offset (5, 2), and the
    // viewport is that box in pixels, x' = 3 + 2x and y' = 7 + 3y: from (93, 115), 80 by 60.
    const ListContext context = CREATELC(0, 0);
    const SymbolHandle symbol = ALLOCSYM(context);
    // This is the stored symbol itself and not a copy, so the changes made to its frame and
    // stretch below are what the next SETSTRETCHMAPPING finds by handle.
    SymbolSlot& slot = *gfx::FindSlot(symbol);
    slot.type = SYM_COMPOSITE;
    slot.origin = {50, 40};
    slot.composite.frame = {-10, -6, 30, 14};
    slot.stretch = {40, -10};
    const Sheet dc(200, 200);
    const QorMapping before{MM_ANISOTROPIC, {0, 0}, {1, 1}, {3, 7}, {2, 3}};
    SETMAPPING(dc, &before);
    MOVETO(dc, 5, 2);
    SETRELABS(dc, RELATIVE);
    // Reads the mapping as a tuple, which can be compared and printed as a whole.
    const auto mapping = [&] {
        QorMapping now{};
        GETMAPPING(dc, &now);
        return std::tuple(now.mode, qor::Widen(now.windowOrg), now.windowExt.cx, now.windowExt.cy,
                          qor::Widen(now.viewportOrg), now.viewportExt.cx, now.viewportExt.cy);
    };
    const auto unchanged = mapping();

    QorMapping previous{};
    QorPoint reference{1, 1};
    // A missing place for the old mapping, or a handle that names no symbol, is refused before the
    // context is touched. The reference point is still set to (0, 0).
    EXPECT_FALSE(SETSTRETCHMAPPING(dc, symbol, nullptr, &reference));
    EXPECT_FALSE(SETSTRETCHMAPPING(dc, symbol + 1, &previous, &reference));
    EXPECT_EQ(std::pair(qor::Widen(reference), mapping()), std::pair(POINT{0, 0}, unchanged));
    EXPECT_TRUE(SETSTRETCHMAPPING(dc, symbol, &previous, &reference));
    EXPECT_EQ(qor::Widen(reference), (POINT{60, 37}));
    EXPECT_EQ(mapping(), std::tuple(MM_ANISOTROPIC, POINT{45, 36}, 80, 10, POINT{93, 115}, 80, 60));
    EXPECT_EQ(std::memcmp(&previous, &before, sizeof previous), 0);
    // The mapping is put back before the next call, because the new viewport is worked out from
    // the mapping in force and would otherwise be scaled twice.
    SETMAPPING(dc, &before);
    EXPECT_EQ(__SETSTRETCHMAPPING(dc, symbol, &previous), uint32_t(MAKELONG(60, 37)));

    // A stretch that leaves no width or height takes 1 for it: 10 x 1 / 40 and 6 x 1 / 20 are both 0. A frame of no
    // width is divided by 1, and shown a pixel wide: from (48, 34), stretched by 30 across, the point 2 in maps to
    // 2 x 30 / 1 + 48 = 108, and the viewport starts at (3 + 2 x 53, 7 + 3 x 36).
    const struct {
        SlotRect frame;
        SlotPoint stretch;
        POINT reference, windowOrg;
        int windowWidth, windowHeight;
        POINT viewportOrg;
        int viewportWidth, viewportHeight;
    } degenerate[] = {
        {{-10, -6, 30, 14}, {-50, -25}, {40, 34}, {45, 36}, 1, 1, {93, 115}, 80, 60},
        {{-2, -6, -2, 14}, {30, 0}, {108, 40}, {53, 36}, 30, 20, {109, 115}, 1, 60},
    };
    for (const auto& c : degenerate) {
        slot.composite.frame = c.frame;
        slot.stretch = c.stretch;
        // Each row starts from the same mapping for the same reason. In the first row the sides
        // come to 40 - 50 = -10 and 20 - 25 = -5, and both become 1.
        SETMAPPING(dc, &before);
        EXPECT_TRUE(SETSTRETCHMAPPING(dc, symbol, &previous, &reference));
        EXPECT_EQ(qor::Widen(reference), c.reference);
        EXPECT_EQ(mapping(), std::tuple(MM_ANISOTROPIC, c.windowOrg, c.windowWidth, c.windowHeight, c.viewportOrg,
                                        c.viewportWidth, c.viewportHeight));
    }
    FREESYM(symbol, context);
    DELETELC(context);
}

TEST(Mappings, AStretchNearTheEndOfTheCoordinatesMovesItsPointInsteadOfItsWindow) {
    // Seen from 32650 on. The frame from (32600, 30), 40 by 20, is stretched to 80 by 10 at an offset of (100, 5): the
    // window cannot move 100 further without passing 32767 - 80, so its point moves back instead, and the draw origin
    // stays at (32600, 35). The rectangle's corners fall on ((32600 - 32600) x 40 / 80 + 50, (35 - 35) x 20 / 10 + 35)
    // and ((32680 - 32600) x 40 / 80 + 50, (45 - 35) x 20 / 10 + 35).
    // On either side of each bound, 32687 = 32767 - 80: a window that reaches it with the offset takes the offset,
    // and the point keeps it; a point at it stays, and one past it becomes 0 with the window moved back by it. The
    // rectangle lies where the frame is shown, (left + offset - 32650) x 40 / 80 on, wherever the point went.
    struct Case {
        int left, offset;
        int originX;
        RECT ink;
    };
    for (const auto& [left, offset, originX, ink] :
         {Case{32600, 100, 32600, {50, 35, 90, 55}}, Case{32600, 87, 32687, {37, 35, 77, 55}},
          Case{32687, 0, 32687, {37, 35, 77, 55}}, Case{32688, 0, 0, {38, 35, 78, 55}}}) {
        SCOPED_TRACE(testing::Message() << left << " + " << offset);
        const Sheet dc(100, 100);
        const QorMapping shifted{MM_ANISOTROPIC, {32650, 0}, {1, 1}, {0, 0}, {1, 1}};
        SETMAPPING(dc, &shifted);
        SymbolSlot slot{};
        slot.type = SYM_COMPOSITE;
        slot.origin = {int16_t(left), 30};
        slot.composite.frame = {0, 0, 40, 20};
        slot.stretch = {40, -10};
        MOVETO(dc, offset, 5);
        SETRELABS(dc, RELATIVE);
        QorDrawMappingSave save;
        // The answer jumps from 32687 to 0 between the last two rows, while the ink moves by a
        // single pixel, from 37 to 38. Drawing must therefore start from the point handed back and
        // not from the symbol's origin.
        EXPECT_EQ(SETDRAWMAPPINGDIRECT(dc, &slot, &save, nullptr), MAKELONG(originX, 35));
        RECTANGLE(dc, 0, 0, 80, 10);
        RESETDRAWMAPPING(dc, &save);
        EXPECT_EQ(dc.InkBounds(), ink);
    }
}

// Draws the same scene on a live context and on a recorder, with a mapping, a turn of 20 degrees,
// a wide dashed pen and a hatch. The text goes straight to the platform, so the mapping must be
// right there too and not only in the library's record.
void DrawScene(HDC dc) {
    const ScopedSelect pen(dc, CreatePen(PS_DASH, 12, RGB(200, 0, 0)));
    const ScopedSelect brush(dc, CreateHatchBrush(HS_CROSS, RGB(0, 0, 200)));
    const QorMapping half{MM_ANISOTROPIC, {0, 0}, {2, 2}, {0, 0}, {1, 1}};
    SETMAPPING(dc, &half);
    SETROTATIONPOINT(dc, 150, 100, nullptr);
    SETROTATIONANGLE(dc, 200);
    ELLIPSE(dc, 40, 40, 260, 160);
    SETENDSTYLES(dc, 0xB1, 20, 20);
    SETWIDELINECAP(dc, QOR_CAP_FLAT);
    LINE(dc, 60, 200, 240, 220);
    TextOut(dc, 10, 10, "Recorded"sv);
}

TEST(Metafiles, PlayBackToTheSamePicture) {
    const Sheet direct(160, 140), played(160, 140);
    // The metafile contexts that CREATEMETAPICT makes carry this bit. The direct sheet gets it as
    // well, so that the library draws the scene on it under the same mode and not by a route of
    // its own.
    SETIMAGEMODE(direct, GETIMAGEMODE(direct) | QOR_IMAGE_CHECK_DEVICE);
    DrawScene(direct);
    const std::string path = ScratchPath("scene.wmf");
    const HDC recorder = CREATEWINDOWSMETAFILE(nullptr, nullptr, nullptr, path.c_str(), 0, 0);
    ASSERT_TRUE(recorder);
    EXPECT_EQ(GETDEVICECAPS(recorder, LOGPIXELSX), GETDEVICECAPS(direct, LOGPIXELSX));
    DrawScene(recorder);
    const HGLOBAL block = CLOSEMETAFILE(recorder);
    const Bytes file = ReadFileContents(path).value();
    // Closing a metafile that has a path gives both a file and a memory block, with the same
    // bytes. The block belongs to the caller, who deletes it.
    EXPECT_TRUE(std::ranges::equal(GlobalBytes(block), file));
    EXPECT_TRUE(DELETEWINDOWSMETAFILE(block));
    ASSERT_TRUE(PlayMetaFile(played, file));
    // Two empty pictures would also be equal, so the red of the pen must be there in quantity
    // first.
    EXPECT_GT(direct.Count(RGB(200, 0, 0)), 1000);
    EXPECT_TRUE(played.Pixels() == direct.Pixels());
}

TEST(Metafiles, RecordPixelMappingAroundTheStockFontsAlone) {
    // Only the stock system and device fonts are selected in pixels; any other font keeps the mapping it meets.
    const OwnedFont own(CreateFontIndirect({.lfHeight = -20, .lfFaceName = "Arial"}));
    const struct {
        HFONT font;
        bool remapped;
    } fonts[] = {
        {own.Get(), false},
        {HFONT(GetStockObject(SYSTEM_FONT)), true},
        {HFONT(GetStockObject(DEVICE_DEFAULT_FONT)), true},
    };
    constexpr WORD kMappings[] = {META_SETMAPMODE, META_SETWINDOWORG, META_SETWINDOWEXT, META_SETVIEWPORTORG,
                                  META_SETVIEWPORTEXT};
    for (const auto& [font, remapped] : fonts) {
        const HDC recorder = CREATEMETAFILE(nullptr);
        SetMapMode(recorder, MM_ANISOTROPIC);
        SetWindowExt(recorder, 3, 2);
        SetViewportExt(recorder, 1, 1);
        constexpr int kOwnMappings = 3; // the records of the three calls above
        // Pixel mapping for a stock font leaves its own mapping records in the metafile beyond the
        // three made above, and counting them shows whether it happened.
        SELECTOBJECT(recorder, font.value);
        // The recorder must be back in its own mode afterwards, or what is recorded next would be
        // in pixels.
        EXPECT_EQ(GetMapMode(recorder), MM_ANISOTROPIC);
        const HMETAFILE metafile(CLOSEMETAFILE(recorder).value);
        const auto parsed = ParseMetaFile(MetaFileBytes(metafile));
        ASSERT_TRUE(parsed);
        const auto mappings = std::ranges::count_if(parsed->records, [&](const METARECORD& record) {
            return std::ranges::find(kMappings, record.rdFunction) != std::end(kMappings);
        });
        EXPECT_EQ(mappings > kOwnMappings, remapped) << font.value;
        EXPECT_TRUE(DELETEMETAFILE(metafile));
    }
}

TEST(Metafiles, AnswerLikeTheReferenceDeviceNamedOrTheDisplay) {
    // A picture is as large as its reference device's page; a device and port left out are given as empty.
    std::vector<std::pair<std::string, std::string>> opened;
    // The driver draws on a single pixel, while the page size comes from the capabilities alone:
    // the 300 by 200 expected below can only be an answer to those.
    const OwnedBitmap page(CreateBitmap(1, 1, 1, 32));
    RegisterDeviceDriver("reference", [&](std::string_view device, std::string_view port, const DEVMODE*) {
        opened.emplace_back(device, port);
        return std::make_unique<ProfileDriver>(
            DeviceProfile{{{TECHNOLOGY, DT_RASPRINTER}, {HORZRES, 300}, {VERTRES, 200}}}, page.Get());
    });
    const OwnedDC display(CreateIC("DISPLAY"));
    const SIZE screen{GetDeviceCaps(display, HORZRES), GetDeviceCaps(display, VERTRES)};
    const struct {
        const char *driver, *device, *port;
        SIZE size;
        std::vector<std::pair<std::string, std::string>> opened;
    } cases[] = {
        {"reference", "Model", "LPT1:", {300, 200}, {{"Model", "LPT1:"}}},
        {"reference", nullptr, nullptr, {300, 200}, {{"", ""}}},
        {"", "Model", nullptr, screen, {}},
        {nullptr, nullptr, nullptr, screen, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver");
        opened.clear();
        const HDC recorder = CREATEMETAPICT(c.driver, c.device, c.port, 0, 0);
        ASSERT_TRUE(recorder);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ((SIZE{GETDEVICECAPS(recorder, HORZRES), GETDEVICECAPS(recorder, VERTRES)}), c.size);
        EXPECT_TRUE(GETIMAGEMODE(recorder) & QOR_IMAGE_CHECK_DEVICE);
        const HGLOBAL picture = CLOSEMETAFILE(recorder);
        // The block must hold a whole header before one is copied out of it. The copy avoids
        // reading the structure in place from a block of plain bytes.
        ASSERT_GE(GlobalBytes(picture).size(), sizeof(QorMetafilePict));
        QorMetafilePict header;
        std::memcpy(&header, GlobalBytes(picture).data(), sizeof header);
        EXPECT_EQ(std::tuple(header.mode, header.width, header.height), std::tuple(MM_TEXT, c.size.cx, c.size.cy));
        EXPECT_TRUE(DELETEMETAFILEPICT(picture));
    }
    // An empty factory takes the place of the one above, which refers to locals of this test and
    // must not be called once they have gone.
    RegisterDeviceDriver("reference", {});
}

TEST(Metafiles, LeaveNothingBehindAndReportFailure) {
    // The count of memory blocks is taken first and compared at the very end, so a block left
    // behind by a success or by a failure in between shows up.
    const std::size_t blocks = GlobalBlockCount();
    EXPECT_TRUE(DELETEMETAFILE(HMETAFILE(CLOSEMETAFILE(CREATEMETAFILE(nullptr)).value)));
    EXPECT_TRUE(DELETEMETAFILEPICT(CLOSEMETAFILE(CREATEMETAPICT(nullptr, nullptr, nullptr, 0, 0))));
    EXPECT_FALSE(CREATEWINDOWSMETAFILE(nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(CREATEMETAPICT("no driver", "no device", nullptr, 0, 0));
    // One byte less than the header is refused, and the block is not freed by the refusal: it
    // still belongs to the caller, whose own GlobalFree succeeds.
    const HGLOBAL tooShort = GlobalAlloc(Bytes(sizeof(QorMetafilePict) - 1));
    EXPECT_FALSE(DELETEMETAFILEPICT(tooShort));
    EXPECT_TRUE(GlobalFree(tooShort));
    // The folder does not exist, and the failure is reported on closing. The recorder is used up
    // all the same, so there is nothing for the caller to delete.
    const HDC unwritable = CREATEMETAFILE(ScratchPath("no folder/scene.wmf").c_str());
    EXPECT_FALSE(CLOSEMETAFILE(unwritable));
    EXPECT_FALSE(IsValidDC(unwritable));
    EXPECT_EQ(GlobalBlockCount(), blocks);
}

TEST(Metafiles, AFileThatCannotBeWrittenWholeKeepsWhatItHeld) {
    const std::string path = ScratchPath("kept.wmf");
    const Bytes old{1, 2, 3};
    ASSERT_EQ(ReplaceFileContents(path, old), FileError::None);
    // Listed before the first failure, so that a temporary file left beside the old one would be
    // noticed at the end.
    const auto files = ListFiles(ScratchPath(""));
    // A write, a sync, a rename.
    for (int step = 1; step <= 3; ++step) {
        // Makes the file step of that number fail within the scratch folder while this object
        // lives. Whichever step it is, the old bytes must survive, as the new contents take the
        // path only with the final rename.
        const test::FailingFileStep failing(ScratchPath(""), step);
        const HDC recorder = CREATEMETAFILE(path.c_str());
        LINE(recorder, 0, 0, 10, 10);
        EXPECT_FALSE(CLOSEMETAFILE(recorder)) << step;
    }
    EXPECT_EQ(ReadFileContents(path), old);
    EXPECT_EQ(ListFiles(ScratchPath("")), files);
}

} // namespace
