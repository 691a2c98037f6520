// The zoom field of the main toolbar. What others ask of it is in toolbars.h.
#pragma once

namespace luma {

void CreateZoomField();

} // namespace luma
