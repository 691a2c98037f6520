// Dragging the middle of a curved connector, which changes how far it bulges.
#include "layout/connectors/bulge_drag.h"

#include "chart/model/chart_object.h"
#include "layout/connectors/label_snap.h"
#include "layout/connectors/line_geometry.h"
#include "shell/util/geometry.h"

using namespace platform;

namespace luma {
namespace {

/// The point that the curve aims at, before it is clipped to a shape.
POINT AimOf(const RouteEnd& end) {
    return end.object && end.side == ConnectionSide::Centre ? RectCenter(end.object->rcBounds) : end.point;
}

std::int64_t NotZero(std::int64_t scale) {
    return scale == 0 ? 1 : scale;
}

} // namespace

BulgeDrag::BulgeDrag(const ChartObject& connector)
    : m_connector(connector), m_kind(connector.line.routeKind), m_bulge(connector.line.bulge) {
    const POINT start = AimOf(StartOf(connector)), end = AimOf(EndOf(connector));
    m_middle = {(start.x + end.x) >> 1, (start.y + end.y) >> 1};
    m_chord = end - start;
    if (Route::IsBow(m_kind)) {
        const std::vector<POINT> points = GetLinePoints(connector, CurveDetail::Fine);
        CalibrateBow(points[points.size() / 2]);
        return;
    }
    // The middle of an elbow curve moves along the other diagonal of the box between its ends.
    (m_kind & Route::StartsVertically ? m_chord.x : m_chord.y) *= -1;
    m_middle += {m_chord.x >> 5, m_chord.y >> 5};
    m_chord -= {m_chord.x >> 4, m_chord.y >> 4};
    m_scale = NotZero(3 * DistanceSquared({}, m_chord) / 2048);
}

/// Clipping to the shapes flattens a bow, so the scale is set by where its middle is now.
void BulgeDrag::CalibrateBow(POINT presentMiddle) {
    constexpr BYTE kLeastMeasurable = 3;
    m_scale = NotZero(DistanceSquared({}, m_chord) >> 8);
    if (m_bulge >= kLeastMeasurable) m_scale = NotZero(BowBulgeAt(presentMiddle) * m_scale / std::int8_t(m_bulge));
}

int BulgeDrag::BowBulgeAt(POINT point) const {
    const POINT offset = point - m_middle;
    const int bulge = Clamp16((std::int64_t(offset.x) * m_chord.y - std::int64_t(offset.y) * m_chord.x) / m_scale);
    return m_kind & Route::EndsVertically ? -bulge : bulge;
}

ConnectorRoute BulgeDrag::Track(POINT point) {
    if (Route::IsBow(m_kind)) {
        m_bulge = BYTE(std::clamp<int>(BowBulgeAt(point), -INT8_MAX, INT8_MAX));
    } else {
        const POINT offset = point - m_middle;
        const std::int64_t bulge = (std::int64_t(offset.x) * m_chord.x + std::int64_t(offset.y) * m_chord.y) / m_scale;
        if (bulge < 0) {
            m_kind ^= Route::OrientationBits;
            m_scale = -m_scale;
        }
        m_bulge = BYTE(std::min<std::int64_t>(std::abs(bulge), UINT8_MAX));
    }
    return BuildLinePoints(StartOf(m_connector), EndOf(m_connector), m_kind, m_bulge);
}

} // namespace luma
