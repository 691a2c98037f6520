// Putting a context where a symbol is, or into a plain state to measure on.
#include "gfxlib/symbols/geometry/placement.h"

#include "platform/graphics/drawing.h"

#include <stdexcept>

using namespace platform;

namespace gfx {

// Scope objects that change a device context when they are made and put it back when they go, plus
// two helpers that map boxes. The order in each pair mirrors itself: the pens are set up before
// the draw mapping and restored after it. Workbench copies the record's attributes before it sets
// its mapping, origin and plain state, and its destructor moves that copy back into the record.
ScopedPlacement::ScopedPlacement(DCRecord& record, const SymbolSlot& slot)
    : m_record(record), m_fixesPens(IsStretched(slot) && !record.Has(ImageMode::BorderMapping)) {
    // A stretch leaves the border as it is, so it must not reach the pens.
    if (m_fixesPens) SETBORDERMAPPING(record.dc, true);
    SETDRAWMAPPINGDIRECT(record.dc, &slot, &m_save, nullptr);
}

ScopedPlacement::~ScopedPlacement() {
    RESETDRAWMAPPING(m_record.dc, &m_save);
    if (m_fixesPens) SETBORDERMAPPING(m_record.dc, false);
}

ScopedOrigin::ScopedOrigin(HDC dc, POINT origin)
    : m_dc(dc), m_position(MoveTo(dc, origin)), m_mode(dc, SetRelAbs, RELATIVE) {}

ScopedOrigin::~ScopedOrigin() {
    MoveTo(m_dc, m_position);
}

RegisteredDisplay::RegisteredDisplay() : m_dc(CREATEDC("DISPLAY", nullptr, nullptr, nullptr)) {
    if (!m_dc) throw std::runtime_error("no display context");
}

Workbench::Workbench(HDC dc)
    : m_standIn(LookupDCRecord(dc) ? nullptr : std::make_unique<RegisteredDisplay>()),
      m_record(HoldDCRecord(m_standIn ? *m_standIn : dc)), m_attributes(*m_record), m_pixels(Dc()), m_origin(Dc(), {}) {
    m_record->rotation = {};
    m_record->path = nullptr;
    m_record->gradient = {};
    m_record->endStyles = 0;
    m_record->abortProc = nullptr;
    m_record->imageMode = {};
    SETBORDERMAPPING(Dc(), true);
}

Workbench::~Workbench() {
    static_cast<DCAttributes&>(*m_record) = std::move(m_attributes);
}

RECT TurnedBounds(const RECT& box, const Rotation& rotation) {
    if (rotation.angle == 0 || IsVoid(box)) return box;
    // Two opposite corners are not enough: those of a square turned by 45 degrees can fall on one
    // vertical line and give no width.
    std::array corners{box.TopLeft(), POINT{box.right, box.top}, box.BottomRight(), POINT{box.left, box.bottom}};
    RotatePoints(corners, rotation);
    return BoundsOf(corners);
}

RECT PixelsOf(HDC dc, RECT box) {
    LPtoDP(dc, box);
    // A mapping with a negative extent exchanges the sides, so they are sorted again.
    return RectBetween(box.TopLeft(), box.BottomRight());
}

} // namespace gfx
