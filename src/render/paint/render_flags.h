// The options and the special device contexts that all chart drawing shares.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/types.h"
#include "render/metafile/color_mode.h"

namespace luma {

using platform::Flags, platform::HDC, platform::WORD;

struct ChartObject;

enum class RenderFlag : WORD {
    Ordinary = 0x01,
    SelectedOnly = 0x02,
    DeviceText = 0x04, ///< fonts are made for this device, and text takes a colour that shows against its fill
    MarkedOnly = 0x08,
    ShadowPass = 0x10, ///< a line is being drawn as its own shadow
};
using RenderFlags = Flags<RenderFlag>;

/// For windows and metafiles.
inline constexpr RenderFlags kRenderForScreen = RenderFlags{RenderFlag::Ordinary} | RenderFlag::DeviceText;

inline HDC gPrintDC{};    ///< the printer while a page is drawn
inline HDC gMetafileDC{}; ///< the metafile while a chart is recorded

bool ObjectPassesRenderFilter(RenderFlags flags, const ChartObject& object);

} // namespace luma
