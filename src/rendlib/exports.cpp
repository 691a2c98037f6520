// The engine's handles, and the calls that choose between drawings and raster images by their type.
#include "platform/base/handle_table.h"
#include "platform/system/memory.h"
#include "platform/system/resources.h"
#include "qor/qorlib/library.h"
#include "rendlib/draw_art.h"
#include "rendlib/mapping.h"
#include "strings/rend.h"

#include <variant>

using namespace platform;

using namespace qor;

using namespace rend;

namespace {

// Gives clients numbered handles for images, render infos and palettes, and keeps the records
// behind them in one table. The calls look a handle up with Find, and a handle of the wrong kind
// counts as no record at all. The usual path is to load an image, make a render info, set its
// mapping and pass both to RENDERIMAGE, which picks the way of drawing by type.
constexpr unsigned kMajorVersion = 1, kGraphicsMajor = 4, kGraphicsMinor = 2;

// LISTFORMATS hands the table out as raw bytes, so the size of an entry is part of what clients
// rely on.
static_assert(sizeof(FormatEntry) == 46);
constexpr FormatEntry kFormats[] = {
    {KVR_LINEWORK, "Corvanta Linework", "DRW"},
    {KVR_FORMWRIGHT, "Corvanta Formwright", "DRW"},
    {KVR_STAGECRAFT, "Corvanta Stagecraft", "GRF"},
    {KVR_TIFF, "Pixelmont Studio", "TIF"},
    {KVR_PCX, "Paintbrush", "PCX"},
};

bool IsDrawing(unsigned type) {
    return type <= KVR_FORMWRIGHT;
}

bool IsRaster(unsigned type) {
    return type == KVR_TIFF || type == KVR_PCX;
}

/// Shared, because a client may free a handle while a render yields or a dialog is open.
template <class... Kinds> using SharedOneOf = std::variant<std::shared_ptr<Kinds>...>;
using Record = SharedOneOf<ArtImage, RasterImage, DrawInfo, VbmDrawInfo, PaletteInfo>;
using RecordHandle = Handle<struct RenderRecordTag>;

/// Never destroyed: what a client has not freed must not call the other libraries at exit.
auto& Records() {
    static auto& records = *new HandleTable<RecordHandle, Record>;
    return records;
}

// A null record becomes handle 0, the same answer that LOADIMAGE gives for a type it does not
// know.
template <class Kind> WORD Add(std::unique_ptr<Kind> record) {
    return record ? Records().Add(std::make_unique<Record>(std::shared_ptr(std::move(record)))).value : 0;
}

/// Null for a handle of another kind, and unless `wanted`.
template <class Kind> std::shared_ptr<Kind> Find(WORD handle, bool wanted = true) {
    const auto* record = std::get_if<std::shared_ptr<Kind>>(Records().Find(RecordHandle(handle)));
    // The copied pointer keeps the record alive for the caller, even if the handle is removed
    // meanwhile.
    return record && wanted ? *record : nullptr;
}

// Acts when the handle is of this kind and `wanted` holds. The client's variable is set to 0 on
// the way, and a render that still holds the record keeps it until it ends.
template <class Kind> void Free(WORD* handle, bool wanted = true) {
    if (handle && Find<Kind>(*handle, wanted))
        Guarded([&] { Records().Remove(RecordHandle(std::exchange(*handle, 0))); });
}

// CREATEIC takes the driver first, although the device comes first here. An info that got no
// reference context is dropped, and the handle is 0.
template <class Info> WORD AddInfo(const char* device, const char* driver, const char* output) {
    auto info = std::make_unique<Info>(CREATEIC(driver, device, output, nullptr));
    return info->referenceDC ? Add(std::move(info)) : 0;
}

std::shared_ptr<RenderInfo> FindInfo(WORD handle, unsigned type) {
    if (IsDrawing(type)) return Find<DrawInfo>(handle);
    return Find<VbmDrawInfo>(handle, IsRaster(type));
}

} // namespace

QorBool INITRENDERINGLIB(unsigned major, unsigned reserved) {
    // The graphics library is started only after the version and the reserved argument have been
    // accepted.
    return major == kMajorVersion && reserved == 0 && INITLIBRARY(kGraphicsMajor, kGraphicsMinor);
}

void FREERENDERINGLIB() {
    Guarded([] { EXITLIBRARY(LibraryModule().value, 0); });
}

uint32_t QORREND_GETVERSIONSTRING(char* buffer, int size) {
    Guarded([&] { CopyOut(LoadString(LibraryModule(), Str::Version), buffer, size); });
    // The major version sits in the high word: 1 gives 0x00010000.
    return MAKELONG(0, kMajorVersion);
}
QOR_ALIAS(GETVERSIONSTRING, QORREND_GETVERSIONSTRING);

int QORREND_WEP(int) {
    return 1;
}
QOR_ALIAS(WEP, QORREND_WEP);

// Gives the number of formats, or 0 if there is no memory. The block is the caller's to free, as
// no call here does it.
int LISTFORMATS(QorMemory* formats) {
    if (!formats) return 0;
    *formats = Guarded([] { return GlobalAlloc(ByteView(reinterpret_cast<const BYTE*>(kFormats), sizeof kFormats)); });
    return *formats ? int(std::size(kFormats)) : 0;
}

QorImage LOADIMAGE(const char* path, unsigned type) {
    if (!path) return 0;
    // The return type is spelled out because the two returns would deduce differently: a WORD, and
    // an int from the conditional.
    return Guarded([&]() -> WORD {
        if (IsDrawing(type)) return Add(LOAD_KVR_ART(path));
        return IsRaster(type) ? Add(LOAD_VBM(path, type)) : 0;
    });
}

void FREEIMAGE(QorImage* image, unsigned type) {
    // Both calls are made, but `type` lets no more than one of them act.
    Free<ArtImage>(image, IsDrawing(type));
    Free<RasterImage>(image, IsRaster(type));
}

QorRenderInfo INITRENDERINFO(const char* device, const char* driver, const char* output, QorBool dialog,
                             unsigned type) {
    if (!device) return 0;
    const WORD info = Guarded([&]() -> WORD {
        if (IsDrawing(type)) return AddInfo<DrawInfo>(device, driver, output);
        return IsRaster(type) ? AddInfo<VbmDrawInfo>(device, driver, output) : 0;
    });
    // The answer is ignored: after Cancel the client still gets the info, with the options it
    // started with.
    if (dialog) RENDERINFODIALOG(info, type);
    return info;
}

QorBool RENDERINFODIALOG(QorRenderInfo info, unsigned type) {
    return Guarded([&] {
        // Holding `found` matters here, as the options are written when the dialog closes, and the
        // client may have freed the handle by then.
        if (const auto found = Find<DrawInfo>(info, IsDrawing(type))) return KVR_DRAW_INFO_DLG(found->options);
        const auto found = Find<VbmDrawInfo>(info, IsRaster(type));
        return found && VBM_DRAW_INFO_DLG(found->options);
    });
}

void FREERENDERINFO(QorRenderInfo* info, unsigned type) {
    Free<DrawInfo>(info, IsDrawing(type));
    Free<VbmDrawInfo>(info, IsRaster(type));
}

// Stores the mapping in the info, for later renderings. The image has to be of the kind that
// `type` names, and p1 and p2 keep just their low 16 bits.
void SETRENDERMAPPING(QorRenderInfo info, QorImage image, const QorRect* device, QorDC dc, unsigned mapType,
                      unsigned p1, unsigned p2, unsigned type) {
    const auto found = FindInfo(info, type);
    if (!found || !device) return;
    if (const auto art = Find<ArtImage>(image, IsDrawing(type)))
        SET_KVR_MAPPING(found->mapping, *art, Widen(*device), dc, mapType, WORD(p1), WORD(p2));
    if (const auto raster = Find<RasterImage>(image, IsRaster(type)))
        SET_VBM_MAPPING(found->mapping, *raster, Widen(*device), dc, mapType, WORD(p1), WORD(p2));
}

void MODIFYRENDERMAPPING(QorRenderInfo info, unsigned what, uintptr_t value, unsigned type) {
    if (const auto found = FindInfo(info, type); found && found->HasMapping())
        Guarded([&] { MODIFY_KVR_MAPPING(found->mapping, found->referenceDC, what, value); });
}

QorPaletteInfo INITPALETTEINFO(QorDC dc, unsigned) {
    return Guarded([&] { return Add(INIT_PALETTE(dc)); });
}

// Pixels are kept as colours, not as places in a palette, so there are never any to update.
int SELECTPALETTEINFO(QorPaletteInfo palette, QorDC dc, QorBool, unsigned) {
    const auto found = Find<PaletteInfo>(palette);
    return found ? Guarded([&] { return UsePalette(*found, dc); }) : 0;
}

void FREEPALETTEINFO(QorPaletteInfo* palette, unsigned) {
    Free<PaletteInfo>(palette);
}

void RENDERIMAGE(QorImage image, QorRenderInfo info, QorPaletteInfo palette, QorDC dc, const QorRect* target,
                 unsigned type) {
    if (!target || !IsValidDC(dc)) return;
    Guarded([&] {
        // A handle that is not a palette's gives a null pointer, which means drawing without a
        // palette.
        const auto colors = Find<PaletteInfo>(palette);
        if (IsDrawing(type)) {
            const auto art = Find<ArtImage>(image);
            const auto how = Find<DrawInfo>(info);
            if (art && how) DRAW_KVR_ART(*art, *how, colors.get(), dc, Widen(*target));
        } else if (IsRaster(type)) {
            const auto raster = Find<RasterImage>(image);
            const auto how = Find<VbmDrawInfo>(info);
            if (raster && how) DRAW_VBM(*raster, *how, colors.get(), dc, Widen(*target));
        }
    });
}
