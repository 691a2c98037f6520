// The library's module and its guards.
#include "rendlib/base.h"

#include "platform/system/modules.h"
#include "platform/windows/input.h"
#include "qor/qorlib/mapping.h"

using namespace platform;

namespace rend {
namespace {

bool IsRegistered(HDC dc) {
    QorImageStats unused;
    return GETIMAGESTATS(dc, &unused);
}

} // namespace

HMODULE LibraryModule() {
    static const HMODULE module = RegisterModule("qorrend");
    return module;
}

// Unregistering drops the hooks of all users, so a context that is registered already is left alone.
ScopedTarget::ScopedTarget(HDC dc, const RECT& target)
    : m_dc(dc), m_registeredHere(!IsRegistered(dc) && REGISTERDC(dc)), m_level(SAVEDC(dc)) {
    SETDEVICEMAPPING(dc, nullptr);
    const RECT clip = RectBetween(target.TopLeft(), target.BottomRight());
    INTERSECTCLIPRECT(dc, clip.left, clip.top, clip.right, clip.bottom);
}

ScopedTarget::~ScopedTarget() {
    RESTOREDC(m_dc, m_level);
    if (m_registeredHere) UNREGISTERDC(m_dc);
}

WaitCursor::WaitCursor() : m_previous(SetCursor(LoadCursor(IDC_WAIT))) {}

WaitCursor::~WaitCursor() {
    SetCursor(m_previous);
}

} // namespace rend
