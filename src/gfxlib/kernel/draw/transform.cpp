// A context's rotation and mapping as transforms.
#include "gfxlib/kernel/draw/transform.h"

#include "gfxlib/kernel/dc/mapping.h"

using namespace platform;

namespace gfx {

// Builds the transforms that lead from a context's logical units to pixels, and inverts them. A
// figure is rotated first, in logical units, and mapped afterwards. Where there is nothing to turn
// or to scale, the identity comes back, so callers can apply the result without asking.
int DirectionOf(Vector vector) {
    return vector.Length() > 0 ? Direction((vector.Unit() * kUnit).Rounded()) : 0;
}

Transform Transform::Inverse() const {
    const double factor = 1 / (x.x * y.y - x.y * y.x);
    Transform inverse{Vector(y.y, -x.y) * factor, Vector(-y.x, x.x) * factor};
    inverse.origin = -inverse.Distance(origin);
    return inverse;
}

Transform RotationTransform(int angle, POINT centre) {
    if (angle == 0) return {};
    // Turned goes clockwise where y grows downward; the minus makes positive angles run
    // anticlockwise.
    Transform turn{Vector(1, 0).Turned(-Radians(angle)), Vector(0, 1).Turned(-Radians(angle))};
    // Chosen so that the centre lands on itself.
    turn.origin = Vector(centre) - turn.Distance(centre);
    return turn;
}

Transform MappingTransform(const DCRecord& record) {
    const SavedMapping mapping = GetMapping(record.dc);
    if (record.Has(ImageMode::DeviceUnits) || mapping.mode == 0) return {};
    Transform scale{{double(mapping.viewportExt.cx) / mapping.windowExt.cx, 0},
                    {0, double(mapping.viewportExt.cy) / mapping.windowExt.cy}};
    // Puts the window origin on the viewport origin: at a scale of 0.5, with origins 10 and 20,
    // this is 15, and 10 * 0.5 + 15 = 20.
    scale.origin = Vector(mapping.viewportOrg) - scale.Distance(mapping.windowOrg);
    return scale;
}

Transform FigureTransform(const DCRecord& record) {
    return RotationTransform(record.rotation.angle, record.rotation.centre).Then(MappingTransform(record));
}

Transform AspectTransform(const DCRecord& record) {
    if (record.Has(ImageMode::IgnoreAspect)) return {};
    return {POINT{record.Aspect().cx, 0}, POINT{0, record.Aspect().cy}};
}

} // namespace gfx
