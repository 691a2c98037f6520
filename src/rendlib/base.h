// What every file of the rendering engine starts from, and its guards.
#pragma once

#include "platform/base/rect.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/guards.h"
#include "qor/qorlib/contexts.h"
#include "qor/qorrend.h"
#include "vbm/boundary.h"

namespace rend {

using platform::HCURSOR, platform::HDC, platform::HMODULE, platform::RECT;

/// The owner of the library's strings.
HMODULE LibraryModule();

/// Owns a context that the graphics library made.
class LibraryDC {
public:
    explicit LibraryDC(HDC dc) : m_dc(dc) {}
    LibraryDC(const LibraryDC&) = delete;
    LibraryDC& operator=(const LibraryDC&) = delete;
    ~LibraryDC() { DELETEDC(m_dc); }

    operator HDC() const { return m_dc; }
    explicit operator bool() const { return bool(m_dc); }

private:
    HDC m_dc;
};

/// Readies a caller's context for drawing: registered, saved, counting in pixels and clipped to `target`. All that is
/// undone at the end of the scope.
class ScopedTarget {
public:
    ScopedTarget(HDC dc, const RECT& target);
    ScopedTarget(const ScopedTarget&) = delete;
    ScopedTarget& operator=(const ScopedTarget&) = delete;
    ~ScopedTarget();

private:
    HDC m_dc;
    bool m_registeredHere;
    int m_level;
};

class WaitCursor {
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();

private:
    HCURSOR m_previous;
};

} // namespace rend
