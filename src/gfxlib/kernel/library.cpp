// Start-up, and clients signing on and off.
#include "qor/qorlib/library.h"
#include "gfxlib/kernel/debug_output.h"
#include "gfxlib/kernel/fonts/inventory.h"
#include "gfxlib/kernel/fonts/type_manager.h"
#include "gfxlib/kernel/settings.h"
#include "gfxlib/textctl/controls/control.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/text.h"
#include "platform/system/modules.h"
#include "platform/system/profile.h"
#include "qor/qorvbm.h"
#include "qor/qorvm.h"
#include "strings/kernel.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Starts the library for its first client and shuts it down after the last, by counting clients.
// INITLIBRARY runs LIBMAIN, which reads the settings once and makes the shared pattern strip,
// ruler font and font lists, and then starts the memory and bitmap libraries. EXITLIBRARY frees
// the shared objects and stops the two libraries in the opposite order. A later client gets the
// shared objects made anew, while the settings stay as first read.
constexpr unsigned kMemoryMajor = 3, kMemoryMinor = 0, kBitmapMajor = 3, kBitmapMinor = 1;
constexpr int kPatternStripId = 1;

int gClientCount = 0;
bool gLoaded = false;

int PortingLayerVersion() {
    // Where the function is not exported, the version counts as 0.
    const FARPROC version = GetProcAddress(GetModuleHandle("KERNEL"), "GetTessaryVersion");
    return version ? reinterpret_cast<int (*)()>(version)() : 0;
}

void ReadSettings() {
    const auto read = [](const char* key, int fallback) { return GetProfileInt("Qorlib", key, fallback); };
    gDebugOutput = read("Debug", 0);
    gSettings.allowClipBoxGradients = read("AllowClipBoxGradients", 0);
    gSettings.allowXorGradients = read("AllowXorGradients", 0);
    gSettings.blackHairlines = read("BlackHairlines", 0);
    gSettings.debugFonts = read("DebugFonts", 0);
    gSettings.dibsToDisplay = read("DibsToDisplay", 0);
    gSettings.dibsToMetafile = read("DibsToMetafile", 1);
    gSettings.dibsToPrinter = read("DibsToPrinter", 1);
    gSettings.disablePathing = read("DisablePathing", 0);
    gSettings.gdiFill = read("GdiFill", 1);
    gSettings.matchTextHeight = read("MatchTextHeight", 0);
    gSettings.oldEndCaps = read("OldEndCaps", 0);
    // This default and the one for SubGDIVectOnly depend on the system's character set, so
    // `shiftJis` must be known before the settings are read.
    gSettings.outlineOnly = read("OutlineOnly", gLibrary.shiftJis);
    gSettings.resetFonts = read("ResetFonts", 1);
    gSettings.subGdiVectOnly = read("SubGDIVectOnly", !gLibrary.shiftJis);
    gSettings.resetFontWidths = read("ResetFontWidths", 1);
}

void ChooseRulerFont() {
    const OwnedDC display(CreateIC("DISPLAY"));
    gLibrary.systemFontHeight = GetTextMetrics(display).tmHeight;
    std::optional<LOGFONT> best;
    for (const EnumeratedFont& face : EnumFonts(display, "Helv"))
        RULER_ENUM_FONTS(&face.font, &face.metrics, face.type, &best);
    // With no fitting raster face, the stock system font serves as the ruler font.
    gLibrary.rulerFont = best ? CreateFontIndirect(*best) : GetStockObject(SYSTEM_FONT);
}

/// Makes whatever ReleaseSharedObjects has freed.
bool MakeSharedObjects() {
    if (gLibrary.patterns.bits.empty()) {
        const OwnedBitmap strip(LoadBitmap(LibraryModule(), kPatternStripId));
        gLibrary.patterns = {GetBitmapSize(strip), GetBitmapBits(strip)};
    }
    if (!gLibrary.rulerFont) ChooseRulerFont();
    BuildFontLists();
    // The patterns decide success: without their bitmap the library does not start.
    return !gLibrary.patterns.bits.empty();
}

void ReleaseSharedObjects() {
    gLibrary.patterns = {};
    // The exchange leaves the handle empty, which tells MakeSharedObjects to choose a font again.
    DeleteObject(std::exchange(gLibrary.rulerFont, {}));
    ReleaseFontLists();
}

bool StartOtherLibraries() {
    if (!VmInit(kMemoryMajor, kMemoryMinor)) return false;
    if (VBMINIT(kBitmapMajor, kBitmapMinor)) return true;
    // The first library is stopped again, so a failure leaves neither running and the start can be
    // repeated.
    VmTerm();
    return false;
}

} // namespace

QorBool LIBMAIN(unsigned, unsigned, unsigned, const char*) {
    return Guarded([] {
        if (!gLoaded) {
            gLibrary.portingLayerVersion = PortingLayerVersion();
            // A failure here leaves `gLoaded` false, and the next call tries everything again.
            if (!RegisterControlClasses()) return false;
            gLibrary.shiftJis = GetObject(GetStockObject(SYSTEM_FONT))->lfCharSet == SHIFTJIS_CHARSET;
            ReadSettings();
            BindTypeManager();
            gLoaded = true;
        }
        return MakeSharedObjects();
    });
}

QorBool INITLIBRARY(unsigned major, unsigned minor) {
    // The major version must match, and a client may ask for an older minor version but not a
    // newer one.
    if (major != kMajorVersion || minor > kMinorVersion) return false;
    // The count rises only after every part has started, so the next client after a failure tries
    // again from the beginning.
    if (gClientCount == 0 && !(LIBMAIN(0, 0, 0, nullptr) && StartOtherLibraries())) return false;
    ++gClientCount;
    return true;
}

void EXITLIBRARY(unsigned client, unsigned flag) {
    // A surplus call is ignored and cannot take the count below 0. With a flag other than 0 the
    // client is still signed off, but nothing is freed.
    if (gClientCount == 0 || --gClientCount > 0 || flag != 0) return;
    Guarded(ReleaseSharedObjects);
    VBMEXIT(client, flag);
    VmTerm();
}

uint32_t QORLIB_GETVERSIONSTRING(char* buffer, int size) {
    Guarded([&] { CopyOut(LoadString(LibraryModule(), Str::Version), buffer, size); });
    // The major version is in the high word and the minor in the low one, whatever became of the
    // text.
    return MAKELONG(kMinorVersion, kMajorVersion);
}
QOR_ALIAS(GETVERSIONSTRING, QORLIB_GETVERSIONSTRING);

int QORLIB_WEP(int) {
    return 1;
}
QOR_ALIAS(WEP, QORLIB_WEP);

int RULER_ENUM_FONTS(const void* font, const void*, int type, void* best) {
    // Passes over fonts that are not raster fonts or that belong to the device. Each path returns
    // 1, which keeps the enumeration going.
    if (!font || !best || (type & (RASTER_FONTTYPE | DEVICE_FONTTYPE)) != RASTER_FONTTYPE) return 1;
    const auto& candidate = *static_cast<const LOGFONT*>(font);
    auto& leader = *static_cast<std::optional<LOGFONT>*>(best);
    const int height = candidate.lfHeight;
    const bool fits = height <= gLibrary.systemFontHeight && height >= gLibrary.systemFontHeight / 2;
    // Keeps the smallest face between half and the whole of the system font's height. For a height
    // of 16 and faces of 13, 10 and 7, it takes 13, then 10, and rejects 7 as below 8.
    if (fits && (!leader || height < leader->lfHeight)) Guarded([&] { leader = candidate; });
    return 1;
}
