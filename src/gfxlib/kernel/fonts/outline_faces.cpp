// Reading the list of outline fonts, binding their rasteriser, and limiting how many faces it holds.
#include "gfxlib/kernel/fonts/outline_faces.h"

#include "gfxlib/kernel/settings.h"
#include "platform/system/files.h"
#include "platform/system/modules.h"
#include "platform/system/profile.h"
#include "platform/windows/window.h"
#include "qor/qorlib/files.h"

#include <deque>
#include <sstream>

using namespace platform;

namespace gfx {
namespace {

// Keeps the outline fonts named in the profile, together with the rasteriser that makes them, in
// the one list gList. BuildOutlineFaces fills the faces, and the rasteriser is bound later, when
// LoadFace is first called. LoadFace then admits the face to a queue of limited length, unloading
// the oldest if it is full, before the rasteriser makes the font. Faces are known by their address
// in the list, so the list must not grow or move while a face is loaded or a cached font refers to
// it. ReleaseOutlineFaces puts everything back to the initial state.
constexpr char kSection[] = "QOR Fonts 4.0";
constexpr std::size_t kShortestEntry = 27;
constexpr int kDefaultCacheLimit = 25, kLeastCacheLimit = 3, kMostCacheLimit = 30;
constexpr int kHeaviestNormalWeight = 550, kWrongNameScore = 10;

struct OutlineList {
    std::vector<OutlineFace> faces;
    std::size_t cacheLimit = kDefaultCacheLimit;
    std::deque<const OutlineFace*> loaded; ///< The oldest first.
    // Set before the first attempt, so a failed binding is not repeated until the list is
    // released.
    bool bindingTried = false;
    RasteriserEntries rasteriser;
};

OutlineList gList;

void AddInstalledFont(const std::string& entry) {
    std::istringstream fields(entry);
    std::string folder, module, file;
    // An entry is folder, module and file, parted by commas, with spaces before a field skipped.
    for (std::string* field : {&folder, &module, &file}) std::getline(fields >> std::ws, *field, ',');
    // A module that is already present keeps its bare name. Otherwise folder "/fonts" and module
    // "abc" give "/fonts/abc.so", and the whole entry is dropped unless that path is absolute and
    // exists.
    if (!GetModuleHandle(module)) {
        module = JoinPath(folder, module + ".so");
        if (!module.starts_with('/') || !FileExists(module)) return;
    }
    file = JoinPath(folder, file);
    int index = 0;
    // Faces are numbered in their order within the file, and LoadFace passes that number on to the
    // rasteriser.
    for (const OutlineFaceRecord& face : ReadOutlineFaces(file)) gList.faces.push_back({face, file, index++, module});
}

int MatchScore(const OutlineFace& face, AnsiView name, int weight, bool italic) {
    const int nominalWeight = face.weight > kHeaviestNormalWeight ? FW_BOLD : FW_NORMAL;
    // A wrong name costs 10, while slant and weight cost at most 1 each, so any face of the right
    // name beats the others. A weight fits exactly or by its nominal value: a face of 600 counts
    // as bold and also suits a request for 700.
    return (IsSameFace(face.name, name) ? 0 : kWrongNameScore) + (face.italic != italic) +
           (face.weight != weight && nominalWeight != weight);
}

void BindRasteriser(const std::string& name) {
    const HMODULE module = LOADUTILITY(LibraryModule(), name.c_str(), nullptr, "QOR LIBRARIES", SW_HIDE, true);
    const auto version = reinterpret_cast<int (*)(int)>(GetProcAddress(module, kRasteriserVersionEntry));
    // A module without the version entry is accepted; one that has it and answers 0 is refused.
    if (version && version(kRasteriserVersion) == 0) return;
    const auto bind = [module]<class Entry>(Entry& entry, RasteriserOrdinal ordinal) {
        entry = reinterpret_cast<Entry>(GetProcAddress(module, int(ordinal)));
        return entry != nullptr;
    };
    using enum RasteriserOrdinal;
    // Filled apart from the list and copied only when complete, so one entry that is set, such as
    // loadFont, means that all are.
    RasteriserEntries found;
    if (bind(found.textOut, TextOut) && bind(found.extTextOut, ExtTextOut) && bind(found.charWidths, CharWidths) &&
        bind(found.unloadFile, UnloadFile) && bind(found.textExtent, TextExtent) && bind(found.escape, Escape) &&
        bind(found.query, Query) && bind(found.release, Release) && bind(found.loadFont, LoadFont))
        gList.rasteriser = found;
}

void AdmitFace(const OutlineFace& face) {
    // A face used again keeps its place, so the queue follows the order of loading and not of use.
    if (IsFaceLoaded(face)) return;
    if (gList.loaded.size() >= gList.cacheLimit) {
        // Fonts made from this face stay in the font cache, but Realise makes them anew once
        // IsFaceLoaded denies the face.
        gList.rasteriser.unloadFile(gList.loaded.front()->file);
        gList.loaded.pop_front();
    }
    gList.loaded.push_back(&face);
}

} // namespace

void BuildOutlineFaces() {
    if (!gList.faces.empty()) return;
    for (const std::string& key : GetProfileKeys(kSection))
        if (const std::string entry = GetProfileString(kSection, key, ""); entry.size() >= kShortestEntry)
            AddInstalledFont(entry);
    // A setting outside 3 to 30 is brought to the nearer end: 50 becomes 30.
    gList.cacheLimit =
        std::clamp(GetProfileInt(kSection, "Font Cache", kDefaultCacheLimit), kLeastCacheLimit, kMostCacheLimit);
}

void ReleaseOutlineFaces() {
    for (std::size_t i = 0; gList.rasteriser.release && i < gList.faces.size(); ++i) gList.rasteriser.release(0);
    // Cached fonts point to the faces, so they must go before the list does.
    ClearFontCache();
    gList = {};
}

const std::vector<OutlineFace>& OutlineFaces() {
    return gList.faces;
}

const OutlineFace& ClosestFace(AnsiView name, int weight, bool italic) {
    // Of equal scores the first listed wins.
    return *std::ranges::min_element(gList.faces, {},
                                     [&](const OutlineFace& face) { return MatchScore(face, name, weight, italic); });
}

const OutlineFace& DefaultFace() {
    return ClosestFace(gLibrary.shiftJis ? kJapaneseGothic : AnsiView("\xB7Swiss"), FW_NORMAL, false);
}

const RasteriserEntries& Rasteriser() {
    return gList.rasteriser;
}

bool IsFaceLoaded(const OutlineFace& face) {
    return std::ranges::count(gList.loaded, &face) != 0;
}

std::optional<OutlineFontInstance> LoadFace(HDC dc, const OutlineFace& face, const LOGFONT& request) {
    // The module of the first face loaded supplies the rasteriser for all the faces after it.
    if (!std::exchange(gList.bindingTried, true)) BindRasteriser(face.module);
    if (!gList.rasteriser.loadFont) return std::nullopt;
    AdmitFace(face);
    OutlineFontInstance instance{face.unitsPerEm, face.indexInFile, face.weight, request, {}, {}};
    if (!gList.rasteriser.loadFont(dc, face.file, request.lfHeight, request.lfWidth, instance)) return std::nullopt;
    return instance;
}

} // namespace gfx
