// Linear gradients as turned bands, and radial and square ones as nested rings.
#include "gfxlib/kernel/gradient/band_fills.h"

#include "gfxlib/kernel/clip/clip_instance.h"
#include "gfxlib/kernel/gradient/gradient_colors.h"
#include "platform/base/scope_exit.h"
#include "platform/graphics/graphics.h"
#include "qor/qorlib/primitives.h"

#include <numeric>

using namespace platform;

using namespace qor;

namespace gfx {
namespace {

// Paints a gradient as a series of solid figures, each in one colour, without a pen. A linear
// gradient becomes level bands that the record's rotation turns into place as they are drawn. A
// radial or square one becomes rings drawn from the outermost inwards, each covering the middle of
// the one before. Both fills change the record's rotation for the length of the call, take their
// number of steps from BandSteps and their colours from GradientColors, and ask the abort
// procedure after each figure whether to go on.
constexpr int kKindBits = 3, kRadialKind = 1;

// The factor window over viewport turns device lengths into logical ones on each axis, so an angle
// meant for the device comes out as the logical angle that looks the same there. With a viewport
// twice as wide as the window and equal heights, the cosine is halved and 45 degrees becomes about
// 63.
int MappedAngle(HDC dc, int angle) {
    const SIZE window = GetWindowExt(dc), viewport = GetViewportExt(dc);
    return Direction({MulDiv(COSINE(angle), window.cx, viewport.cx), MulDiv(SINE(angle), window.cy, viewport.cy)});
}

int BandSteps(const DCRecord& record, const GradientParams& gradient, int span) {
    int steps = std::min(span, ShadesBetween(record, gradient.startColor, gradient.endColor)) + 1;
    // Shades that the device would merge are dropped. At 16 bits a channel has 16 / 3 = 5, so 256
    // steps are shifted by 3 and leave 32.
    if (const auto bits = ColorResolution(record)) steps >>= 8 - std::min(*bits / 3, 8);
    // The span is measured on the device along its turned direction, because the two axes may be
    // scaled differently. 200 pixels at a gradient step of 8 allow at most 25 steps. The shift
    // above can leave 0, hence the lower limit of 1.
    const POINT turned = RotatePoint({0, span}, {record.rotation.angle});
    const SIZE pixels = LogicalSizeToDevice(record.dc, {turned.x, turned.y});
    return std::max(
        std::min({steps, kMostGradientSteps, Distance({}, {pixels.cx, pixels.cy}) / GradientStepOf(record)}), 1);
}

// Turns a copy of the points back, about the same origin, and takes their box. A figure with that
// box, drawn under `rotation`, covers all the points.
RECT BoundsUnturned(PointSpan points, Rotation rotation) {
    Points unturned(points.begin(), points.end());
    rotation.angle = -rotation.angle;
    RotatePoints(unturned, rotation);
    return BoundsOf(unturned);
}

/// What keeps turned bands from showing gaps between them.
int BandOverlap(const DCRecord& record, const GradientParams& gradient, int contextAngle) {
    // Level or upright edges meet without an overlap. In an exclusive-or fill an overlap would do
    // harm, since pixels painted twice cancel out.
    if ((gradient.angle % kQuarterTurn == 0 && contextAngle == 0) || gradient.clipBoxMethod || gradient.xorMethod)
        return 0;
    // One of the two lengths may round to 0, depending on which way the mapping scales, so the
    // larger counts. An axis may also run backwards, hence the absolute values.
    return std::max(std::abs(DeviceSizeToLogical(record.dc, {1, 1}).cx),
                    std::abs(LogicalSizeToDevice(record.dc, {1, 1}).cx));
}

/// Draws the rings of one fill. Once one lies wholly inside a software clip, so do the rest, and clipping rests.
class RingPainter {
public:
    RingPainter(DCRecord& record, bool round)
        : m_record(record), m_round(round), m_mode(record.imageMode, record.imageMode) {}

    // Under a software clip the ring is first drawn with the clip engine asked to report whether
    // it was unclipped. If it was, the clip is switched off and the ring is drawn directly, as are
    // the later ones. The engine's flags are put back before either outcome.
    bool Draw(const RECT& ring, COLORREF color) {
        const ScopedSelect brush(m_record.dc, CreateSolidBrush(color));
        if (ClipInstance* clip = m_record.Has(ImageMode::SoftwareClip) ? ClipInstanceOf(m_record) : nullptr) {
            const Flags<ClipFlag> flags = clip->GetClipEngineFlags();
            clip->SetClipEngineFlags(flags | ClipFlag::ReportUnclipped);
            const bool drawn = DrawFigure(ring), unclipped = clip->TakeUnclippedFlag();
            clip->SetClipEngineFlags(flags);
            if (!unclipped) return drawn;
            m_record.imageMode.Clear(ImageMode::SoftwareClip);
        }
        return DrawFigure(ring);
    }

private:
    bool DrawFigure(const RECT& ring) const {
        return (m_round ? ELLIPSE : RECTANGLE)(m_record.dc, ring.left, ring.top, ring.right, ring.bottom);
    }

    DCRecord& m_record;
    bool m_round;
    // Starts with the mode as it is, so that Draw may clear the clip flag and the destructor
    // brings it back.
    ScopedValue<Flags<ImageMode>> m_mode;
};

} // namespace

bool FillRotatedGradient(HDC dc, const GradientParams& gradient, PointSpan points) {
    const auto record = HoldDCRecord(dc);
    if (!record) return false;
    // Must come before the angle is changed below, as it asks whether the context itself is
    // turned.
    const int overlap = BandOverlap(*record, gradient, record->rotation.angle);
    const ScopedValue angle(record->rotation.angle, ADDANGLES(record->rotation.angle, MappedAngle(dc, gradient.angle)));
    const RECT bounds = BoundsUnturned(points, record->rotation);
    if (bounds.Height() <= 0) return true;

    const int centre = std::min<int>(gradient.centreY, kWholeArea);
    int steps = BandSteps(*record, gradient, bounds.Height());
    // An even number of steps gives an odd number of bands, so one band lies exactly in the
    // middle. With 10 steps there are 11 bands and `top` is (11 * 50 + 50) / 100 - 1 = 5: the
    // colours rise from 0 to 5 at band 5 and fall back to 0 at band 10.
    if (centre == kMiddleOfArea) steps += steps % 2;
    const int top =
        ((steps + 1) * std::max(centre, kWholeArea - centre) + kMiddleOfArea) / kWholeArea - (centre == kMiddleOfArea);
    const auto colors = GradientColors(*record, gradient.startColor, gradient.endColor, top, !gradient.xorMethod);

    const ScopedUse pen(dc, GetStockObject(NULL_PEN));
    for (int band = 0, y = bounds.top; band <= steps; ++band) {
        // The remainder goes to the first bands, one unit each. A height of 103 in 10 bands gives
        // three of 11 and seven of 10, so the bands end exactly at the bottom.
        const int height = bounds.Height() / (steps + 1) + (band < bounds.Height() % (steps + 1));
        // `y` advances by the height without the overlap, so the next band paints over the surplus
        // of this one.
        const QorRect box = Narrow(RECT{bounds.left, y, bounds.right + overlap, y + height + overlap});
        const QorPoint corners[] = {
            {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
        const ScopedSelect brush(
            dc, CreateSolidBrush(colors[BandColorIndex(band, centre < kMiddleOfArea ? steps - top : top, top)]));
        if (!POLYGON(dc, corners, 4) || !CALLABORTPROC(dc)) return false;
        y += height;
    }
    return true;
}

bool FillRadialGradient(HDC dc, const GradientParams& gradient, PointSpan points, std::optional<RECT> clipBox) {
    const auto record = HoldDCRecord(dc);
    if (!record || points.empty()) return record != nullptr;
    // The percentages refer to the box before turning, so the centre is found there and then
    // turned to where the points are.
    const POINT centre = RotatePoint(
        PointInBounds(BoundsUnturned(points, record->rotation), gradient.centreX, gradient.centreY), record->rotation);
    // The farthest point sets the size of the first ring. A circle of that radius covers the
    // outline, and so does the square around the circle at any angle.
    int reach = 0;
    for (const POINT point : points) reach = std::max(reach, Distance(centre, point));

    const ScopedSaveDC saved(dc);
    if (clipBox) INTERSECTCLIPRECT(dc, clipBox->left, clipBox->top, clipBox->right, clipBox->bottom);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Turning about the centre itself keeps the rings concentric.
    const ScopedValue rotation(record->rotation,
                               Rotation{ADDANGLES(record->rotation.angle, MappedAngle(dc, gradient.angle)), centre});
    // Each ring is two parts narrower than the last, one on either side, which leaves one part for
    // the innermost. With a reach of 50 and 4 steps there are 9 parts of 11 and a spare unit, and
    // the widths are 100, 77, 55, 33 and 11.
    const int steps = BandSteps(*record, gradient, reach), parts = 2 * steps + 1;
    const auto colors = GradientColors(*record, gradient.startColor, gradient.endColor, steps, !gradient.xorMethod);

    RingPainter painter(*record, (gradient.kindBits & kKindBits) == kRadialKind);
    RECT ring = Inflated(RectAt(centre, {}), reach, reach);
    for (int index = 0, spare = 2 * reach % parts; index <= steps; ++index, --spare) {
        // The ring lies on top of the previous one. Drawing it in that one's colour first cancels
        // what is there, so that its own colour does not mix with it.
        if (gradient.xorMethod && index > 0 && !painter.Draw(ring, colors[index - 1])) return false;
        if (!painter.Draw(ring, colors[index]) || !CALLABORTPROC(dc)) return false;
        // Spare units are used up one per ring, from the right and bottom on even rings and from
        // the left and top on odd ones, so that the rings do not drift to one side.
        const int inset = 2 * reach / parts, near = spare > 0 && index % 2 != 0, far = spare > 0 && index % 2 == 0;
        ring = {ring.left + inset + near, ring.top + inset + near, ring.right - inset - far, ring.bottom - inset - far};
    }
    return true;
}

SavedMapping SetAspectMapping(HDC dc) {
    // A device that reports 0 would otherwise cause a division by zero. For aspects of 36 and 48
    // the window is 3 by 4 and the viewport 4 by 4, which makes a logical unit 48 long both ways.
    const int x = std::max(GetDeviceCaps(dc, ASPECTX), 1), y = std::max(GetDeviceCaps(dc, ASPECTY), 1),
              common = std::gcd(x, y);
    const SavedMapping previous = GetMapping(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, x / common, y / common);
    SetViewportExt(dc, std::max(x, y) / common, std::max(x, y) / common);
    return previous;
}

bool RestoreFillState(HDC dc, const std::function<void()>& maskPass) {
    {
        const ScopedUse pen(dc, GetStockObject(NULL_PEN));
        const ScopedUse brush(dc, GetStockObject(BLACK_BRUSH));
        const ScopedMode mode(dc, SetBkMode, OPAQUE);
        const ScopedMode background(dc, SetBkColor, kWhite);
        maskPass();
    }
    // Asked after the scope has closed, so the abort procedure finds the context with its own pen,
    // brush and background.
    return CALLABORTPROC(dc);
}

} // namespace gfx
