// Asks a type manager, when one is loaded, which faces it can draw.
#include "text/format/atm.h"

#include "platform/base/types.h"
#include "platform/system/modules.h"

using namespace platform;

namespace luma {
namespace {

using IsUpProc = int (*)();
using FontAvailableProc = int (*)(const char* face, int weight, BYTE italic, BYTE underline, BYTE strikeOut,
                                  int* fromOutline);

// Binds at run time to a type manager that is already loaded: BindAtm refreshes this pointer and
// CallAtmFontAvailable calls through it, so BindAtm has to come first.
FontAvailableProc gFontAvailable = nullptr;

HMODULE FindTypeManager() {
    for (const char* name : {"ATM", "ATM32", "ATM16"})
        if (const HMODULE module = GetModuleHandle(name)) return module;
    return {};
}

} // namespace

bool BindAtm() {
    // Cleared first, so that a failed bind leaves no pointer into a module that may be gone.
    gFontAvailable = nullptr;
    const HMODULE module = FindTypeManager();
    if (!module) return false;
    const auto isUp = reinterpret_cast<IsUpProc>(GetProcAddress(module, "ATMIsUp"));
    // A module without ATMIsUp counts as running.
    if (isUp && !isUp()) return false;
    gFontAvailable = reinterpret_cast<FontAvailableProc>(GetProcAddress(module, "ATMFontAvailable"));
    return true;
}

bool CallAtmFontAvailable(const std::string& face, int weight, bool italic, bool underline, bool strikeOut) {
    int fromOutline = 0;
    // The export may be missing even after BindAtm returned true, hence the null test.
    return gFontAvailable && gFontAvailable(face.c_str(), weight, italic, underline, strikeOut, &fromOutline) != 0;
}

} // namespace luma
