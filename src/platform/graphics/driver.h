// Devices that plug into CreateDC with capabilities and escapes of their own.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/types.h"
#include "platform/graphics/objects.h"

namespace platform {

struct DEVMODE;

/// The device behind one context. The context itself does the mapping, clipping, text metrics and drawing.
class DeviceDriver {
public:
    virtual ~DeviceDriver() = default;

    /// Answers GetDeviceCaps. Resolution and size also govern the metric mapping modes and the clip box.
    virtual int Capability(int index) const;
    /// Answers QUERYESCSUPPORT; only an escape that is supported reaches Escape.
    virtual bool Supports(int escape) const;
    /// May draw on `dc`. The default carries out BEGIN_PATH, END_PATH and CLIP_TO_PATH as printer.h describes them.
    virtual int Escape(HDC dc, int escape, ByteView input, std::span<BYTE> output);
    /// The bitmap that output goes to, if any. Asked once, when the context is made.
    virtual HBITMAP Target() const { return {}; }
    /// Whether output is recorded as a metafile, for RecordedMetaFile. Asked once.
    virtual bool Records() const { return false; }
    /// The colours of a device that has only so many.
    virtual std::vector<PALETTEENTRY> SystemPalette() const { return {}; }

    /// Whether escapes have changed how the device reads figures. Each then passes through Reshape as chains of pixels.
    virtual bool Reshapes() const { return false; }
    virtual bool ArcsRunClockwise() const { return false; }
    /// `asGiven` says that the points are those of a Polyline or Polygon call.
    virtual void Reshape(std::vector<POINT>& /*contour*/, bool /*asGiven*/) {}
};

/// May return null to refuse.
using DriverFactory =
    std::function<std::unique_ptr<DeviceDriver>(std::string_view device, std::string_view port, const DEVMODE* mode)>;

/// Names are compared without regard to case. An empty factory removes the driver; its contexts live on.
void RegisterDeviceDriver(std::string_view name, DriverFactory factory);
/// The driver of a context, or null for a stale handle.
DeviceDriver* GetDeviceDriver(HDC dc);
/// A complete metafile of what a recording context has been given so far.
Bytes RecordedMetaFile(HDC dc);

} // namespace platform
