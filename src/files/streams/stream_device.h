// What lies behind a stream handle. Only the kinds of stream themselves need this.
#pragma once

#include "files/streams/stream.h"

namespace luma {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::SeekOrigin;

class StreamDevice {
public:
    virtual ~StreamDevice() = default;

    virtual std::size_t Read(std::span<BYTE> buffer) = 0;
    virtual bool Write(ByteView bytes) = 0;
    virtual std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) = 0;
    /// Gives back what was read ahead of the stream's position, which stays where it is.
    virtual void ForgetReadAhead() {}
    /// The contents, when they are held in memory.
    virtual Bytes* Contents() { return nullptr; }
};

/// Gives the device the first free slot.
[[nodiscard]] StreamHandle StreamOpenDevice(std::unique_ptr<StreamDevice> device);
void SetStreamError(StreamError error);

} // namespace luma
