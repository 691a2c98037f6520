// Owners of contexts and drawing objects, and guards that put a context back as it was.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/graphics/dc.h"
#include "platform/graphics/objects.h"

namespace platform {

/// Owns a context or drawing object and deletes it. Converts to the plain handle.
template <class HandleType> class Owned {
public:
    Owned() = default;
    explicit Owned(HandleType handle) : m_handle(handle) {}
    Owned(Owned&& other) noexcept : m_handle(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Owned() { Reset(); }

    HandleType Get() const { return m_handle; }
    operator HandleType() const { return m_handle; }
    explicit operator bool() const { return m_handle != HandleType{}; }
    [[nodiscard]] HandleType Release() { return std::exchange(m_handle, HandleType{}); }

    void Reset(HandleType handle = {}) {
        const HandleType old = std::exchange(m_handle, handle);
        if (old == HandleType{}) return;
        if constexpr (std::is_same_v<HandleType, HDC>) {
            DeleteDC(old);
        } else {
            DeleteObject(old);
        }
    }

private:
    HandleType m_handle{};
};

using OwnedDC = Owned<HDC>;
using OwnedPen = Owned<HPEN>;
using OwnedBrush = Owned<HBRUSH>;
using OwnedFont = Owned<HFONT>;
using OwnedBitmap = Owned<HBITMAP>;
using OwnedPalette = Owned<HPALETTE>;

/// Selects an object that somebody else owns, and selects the previous one again at the end of the scope.
template <class HandleType> class ScopedUse {
public:
    ScopedUse(HDC dc, HandleType object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ScopedUse(HDC dc, const Owned<HandleType>& object) : ScopedUse(dc, object.Get()) {}
    ScopedUse(const ScopedUse&) = delete;
    ScopedUse& operator=(const ScopedUse&) = delete;
    ~ScopedUse() { SelectObject(m_dc, m_previous); }

    HandleType Previous() const { return m_previous; }

private:
    HDC m_dc;
    HandleType m_previous;
};

/// Selects a new (or stock) object; at the end of the scope selects the previous one again and DELETES the new one.
template <class HandleType> class ScopedSelect {
public:
    ScopedSelect(HDC dc, HandleType object) : m_object(object), m_use(dc, object) {}

    HandleType Previous() const { return m_use.Previous(); }

private:
    Owned<HandleType> m_object;
    ScopedUse<HandleType> m_use;
};

/// Restores all of a context's modes, mapping, clipping and objects at the end of the scope.
class ScopedSaveDC {
public:
    explicit ScopedSaveDC(HDC dc) : m_dc(dc), m_level(SaveDC(dc)) {}
    ScopedSaveDC(const ScopedSaveDC&) = delete;
    ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;
    ~ScopedSaveDC() { RestoreDC(m_dc, m_level); }

private:
    HDC m_dc;
    int m_level;
};

/// Sets one mode for a scope: `const ScopedMode mix(dc, SetROP2, R2_NOT);`
template <class Value> class ScopedMode {
public:
    using Setter = Value (*)(HDC, Value);

    ScopedMode(HDC dc, Setter set, std::type_identity_t<Value> value)
        : m_dc(dc), m_set(set), m_previous(set(dc, value)) {}
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;
    ~ScopedMode() { m_set(m_dc, m_previous); }

private:
    HDC m_dc;
    Setter m_set;
    Value m_previous;
};

/// A memory context with a bitmap selected. Converts to the context's handle.
class MemoryDC {
public:
    /// Draws on a bitmap that somebody else owns.
    explicit MemoryDC(HBITMAP bitmap);
    /// Draws on a new, black bitmap compatible with `like`.
    MemoryDC(HDC like, int width, int height);
    /// Draws on a new, black monochrome bitmap.
    static MemoryDC Monochrome(int width, int height);

    operator HDC() const { return m_dc; }
    HBITMAP Bitmap() const { return GetCurrentBitmap(m_dc); }
    /// Hands a bitmap made here over to the caller.
    [[nodiscard]] HBITMAP ReleaseBitmap() { return m_bitmap.Release(); }

private:
    OwnedBitmap m_bitmap;
    OwnedDC m_dc;
};

} // namespace platform
