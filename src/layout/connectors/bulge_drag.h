// Dragging the middle of a curved connector, which changes how far it bulges.
#pragma once

#include "layout/connectors/routing.h"

namespace luma {

using platform::BYTE, platform::POINT;

class BulgeDrag {
public:
    explicit BulgeDrag(const ChartObject& connector);

    /// The route whose middle lies near the point.
    ConnectorRoute Track(POINT point);
    BYTE Bulge() const { return m_bulge; }

private:
    void CalibrateBow(POINT presentMiddle);
    int BowBulgeAt(POINT point) const;

    const ChartObject& m_connector;
    ConnectorRouteKind m_kind;
    BYTE m_bulge;
    POINT m_middle;
    POINT m_chord;
    std::int64_t m_scale = 1; ///< Of the chord's product with the pointer's offset, for one step of the bulge.
};

} // namespace luma
