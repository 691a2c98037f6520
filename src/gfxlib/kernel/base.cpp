// The library's module.
#include "gfxlib/kernel/base.h"

#include "platform/system/modules.h"

using namespace platform;

namespace gfx {

HMODULE LibraryModule() {
    static const HMODULE module = RegisterModule("qorlib");
    return module;
}

} // namespace gfx
