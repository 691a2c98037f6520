// A context's gradient settings, and the colours that follow from them.
#include "gfxlib/kernel/gradient/gradient_colors.h"

#include "platform/graphics/graphics.h"
#include "qor/qorlib/colors.h"
#include "qor/qorlib/fills.h"
#include "qor/qorlib/primitives.h"

using namespace platform;

using namespace qor;

using namespace gfx;

namespace {

// Derives the number of shades and the list of colours for a gradient from a context's record, and
// holds the calls by which clients read and change the settings behind them. The setters hand back
// the earlier value, so a caller can restore it, as GRADERECT does around its rectangle. A context
// without a record makes the gradient calls fail, while the step calls answer with a default.
constexpr int kDefaultGradientStep = 8;
constexpr unsigned kMostCountedColors = 32766;
constexpr int kKindBits = 3;
// Both structures have a fixed size in bytes, and a changed member or packing stops the build
// here.
static_assert(sizeof(QorGradient) == 14 && sizeof(GradientParams) == 17);

} // namespace

namespace gfx {

int GradientStepOf(const DCRecord& record) {
    return record.gradientStep > 0 ? record.gradientStep : kDefaultGradientStep;
}

int ShadesBetween(const DCRecord& record, COLORREF start, COLORREF end) {
    int largest = 0;
    for (const auto channel : {GetRValue, GetGValue, GetBValue})
        largest = std::max(largest, std::abs(channel(start) - channel(end)));
    // With 64 steps per primary and a difference of 255, this gives 64 * 255 / 256, rounded down
    // to 63.
    return record.colorPrimarySteps != 0 ? record.colorPrimarySteps * largest >> 8 : largest;
}

std::optional<int> ColorResolution(const DCRecord& record) {
    // Steps set by the client have already scaled the result of ShadesBetween, so the device's
    // resolution must not reduce it again.
    if (record.colorPrimarySteps != 0) return std::nullopt;
    if (record.caps.rasterCaps & RC_PALETTE) return record.caps.colorRes;
    // Devices with too many colours to count report -1, which as an unsigned number is above the
    // limit.
    if (unsigned(record.caps.numColors) > kMostCountedColors) return record.caps.bitsPixel * record.caps.planes;
    return std::nullopt;
}

std::vector<COLORREF> GradientColors(const DCRecord& record, COLORREF start, COLORREF end, int steps, bool realize) {
    std::vector<COLORREF> colors;
    for (int i = 0; i < steps; ++i) {
        const auto blend = [&](auto channel) {
            // Adding half of `steps` rounds a rising channel to the nearest value. From 0 to 255
            // in 4 steps it gives 0, 64, 128 and 191, and the exact end colour follows after the
            // loop. With `steps` at 0 the loop does not run, so nothing is divided and the end
            // colour stands alone.
            return channel(start) + (i * (channel(end) - channel(start)) + steps / 2) / steps;
        };
        colors.push_back(RGB(blend(GetRValue), blend(GetGValue), blend(GetBValue)));
    }
    colors.push_back(end);
    if (unsigned(record.caps.numColors) <= 2) std::ranges::transform(colors, colors.begin(), RGBTOGRAY);
    // The hook comes last, so it sees the greys of a two-colour device and not the colours they
    // came from.
    if (realize && record.paletteHook) record.paletteHook(record.dc, 0, colors.data(), int(colors.size()));
    return colors;
}

POINT PointInBounds(const RECT& bounds, int percentX, int percentY) {
    return bounds.TopLeft() + POINT{MulDiv(bounds.Width(), std::min(percentX, kWholeArea), kWholeArea),
                                    MulDiv(bounds.Height(), std::min(percentY, kWholeArea), kWholeArea)};
}

} // namespace gfx

QorBool SETGRADIENTFILL(QorDC dc, const QorGradient* gradient, QorGradient* previous) {
    DCRecord* record = LookupDCRecord(dc);
    if (!record || (gradient && gradient->kind > QOR_GRADIENT_SQUARE)) return false;
    // Copied before anything is written, so `gradient` and `previous` may point to the same
    // object. A null `gradient` only queries.
    const GradientState old = record->gradient;
    if (gradient)
        record->gradient = {GradientKind(gradient->kind), gradient->angle,   gradient->centreX, gradient->centreY,
                            gradient->startColor,         gradient->endColor};
    if (previous)
        *previous = {WORD(old.kind),    Narrow(old.angle), BYTE(old.centreX),
                     BYTE(old.centreY), old.startColor,    old.endColor};
    return true;
}

QorBool GRADERECT(QorDC dc, const QorRect* rect, const GradientParams* gradient, QorColor startColor,
                  QorColor endColor) {
    if (!rect || !gradient) return false;
    // `kindBits` counts the kinds from 0, one lower than QorGradient does.
    QorGradient state{WORD((gradient->kindBits & kKindBits) + 1),
                      gradient->angle,
                      gradient->centreX,
                      gradient->centreY,
                      startColor,
                      endColor};
    // This call swaps: afterwards `state` holds the context's earlier gradient, which the second
    // call puts back even if the drawing failed.
    if (!SETGRADIENTFILL(dc, &state, &state)) return false;
    const ScopedUse pen(dc, GetStockObject(NULL_PEN));
    const bool drawn = RECTANGLE(dc, rect->left, rect->top, rect->right, rect->bottom);
    SETGRADIENTFILL(dc, &state, nullptr);
    return drawn;
}

int GETGRADIENTSTEP(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? GradientStepOf(*record) : kDefaultGradientStep;
}

int SETGRADIENTSTEP(QorDC dc, int step) {
    const int previous = GETGRADIENTSTEP(dc);
    // A step of 0 or less is stored as it is and brings back the default of 8 through
    // GradientStepOf.
    if (DCRecord* record = LookupDCRecord(dc)) record->gradientStep = Clamp16(step);
    return previous;
}

int GETCOLORPRIMARYSTEPS(QorDC dc) {
    const DCRecord* record = LookupDCRecord(dc);
    return record ? record->colorPrimarySteps : 0;
}

int SETCOLORPRIMARYSTEPS(QorDC dc, int steps) {
    DCRecord* record = LookupDCRecord(dc);
    // A negative number becomes a huge unsigned one and ends as 256. 0 turns the setting off.
    return record ? std::exchange(record->colorPrimarySteps, int(std::min<unsigned>(steps, kMostGradientSteps))) : 0;
}
