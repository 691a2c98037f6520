// The program's kind of stream over a container's stream.
#include "files/ole/ole_server.h"
#include "files/streams/stream_device.h"

using namespace platform;

namespace luma {
namespace {

// Lets the program's stream code work on a container's IStream by forwarding reads, writes and
// seeks to it. A failure is recorded as a stream error as well as returned. The device holds a
// reference to the container's stream, and StreamOpenOle hands the device over to the stream it
// opens.
class OleStreamDevice final : public StreamDevice {
public:
    explicit OleStreamDevice(IStream& stream) : m_stream(&stream) {}

    std::size_t Read(std::span<BYTE> buffer) override {
        const auto count = m_stream->Read(buffer);
        if (!count) SetStreamError(StreamError::OleReadFailed);
        // A failed read returns 0, so the recorded error is what marks it as a failure.
        return count.value_or(0);
    }

    bool Write(ByteView bytes) override {
        const bool written = Succeeded(m_stream->Write(bytes));
        if (!written) SetStreamError(StreamError::OleWriteFailed);
        return written;
    }

    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        const auto position = m_stream->Seek(offset, origin);
        if (!position) SetStreamError(StreamError::SeekFailed);
        return position;
    }

private:
    ComPtr<IStream> m_stream;
};

} // namespace

StreamHandle StreamOpenOle(IStream& stream) {
    return StreamOpenDevice(std::make_unique<OleStreamDevice>(stream));
}

} // namespace luma
