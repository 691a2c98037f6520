// Editing a chart inside its container's window.
#pragma once

#include "files/ole/server_object.h"

namespace luma {

using platform::HRESULT, platform::IOleClientSite, platform::SIZE;

HRESULT ActivateInPlace(OleServerObject& server, IOleClientSite* site, bool withUI);
/// Does nothing unless the object is active in place.
void DeactivateInPlace(OleServerObject& server);

/// At the chart's zoom.
SIZE ChartToDeviceSize(const Chart& chart, SIZE size);
SIZE DeviceToChartSize(const Chart& chart, SIZE pixels);
/// 320 is 100 %.
void SetChartZoomExtent(Chart& chart, int extent);

} // namespace luma
