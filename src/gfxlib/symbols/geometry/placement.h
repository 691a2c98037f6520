// Putting a context where a symbol is, or into a plain state to measure on.
#pragma once

#include "gfxlib/kernel/dc/mapping.h"
#include "gfxlib/symbols/store/slot.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/guards.h"

namespace gfx {

using platform::ABSOLUTE, platform::HDC, platform::POINT, platform::RECT, platform::ScopedMode, platform::SetRelAbs;

/// Moves, turns and stretches a context for a scope, so that the symbol's own coordinates draw it in its place.
class ScopedPlacement {
public:
    ScopedPlacement(DCRecord& record, const SymbolSlot& slot);
    ScopedPlacement(const ScopedPlacement&) = delete;
    ScopedPlacement& operator=(const ScopedPlacement&) = delete;
    ~ScopedPlacement();

private:
    DCRecord& m_record;
    bool m_fixesPens;
    QorDrawMappingSave m_save{};
};

/// Makes the coordinates of figures count from a logical point for a scope.
class ScopedOrigin {
public:
    ScopedOrigin(HDC dc, POINT origin);
    ScopedOrigin(const ScopedOrigin&) = delete;
    ScopedOrigin& operator=(const ScopedOrigin&) = delete;
    ~ScopedOrigin();

private:
    HDC m_dc;
    POINT m_position;
    ScopedMode<int> m_mode;
};

/// Makes the coordinates of figures logical ones for a scope.
class ScopedAbsolute : ScopedMode<int> {
public:
    explicit ScopedAbsolute(HDC dc) : ScopedMode(dc, SetRelAbs, ABSOLUTE) {}
};

/// A context of the display that draws nowhere.
class RegisteredDisplay {
public:
    /// Throws when there is none to be had.
    RegisteredDisplay();
    RegisteredDisplay(const RegisteredDisplay&) = delete;
    RegisteredDisplay& operator=(const RegisteredDisplay&) = delete;
    ~RegisteredDisplay() { DELETEDC(m_dc); }

    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
};

/// A context that, for a scope, only measures: in pixels, unturned and outside any path. Whatever is changed in its
/// record is undone. The display stands in for a context that is not registered.
class Workbench {
public:
    explicit Workbench(HDC dc);
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;
    ~Workbench();

    HDC Dc() const { return m_record->dc; }
    DCRecord& Record() const { return *m_record; }

private:
    std::unique_ptr<RegisteredDisplay> m_standIn;
    std::shared_ptr<DCRecord> m_record;
    DCAttributes m_attributes;
    ScopedDeviceMapping m_pixels;
    ScopedOrigin m_origin;
};

/// The bounds of a box's turned corners.
RECT TurnedBounds(const RECT& box, const Rotation& rotation);
/// A logical rectangle in pixels, in order.
RECT PixelsOf(HDC dc, RECT box);

} // namespace gfx
