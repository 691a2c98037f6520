// Numbered streams over files, memory, resources and OLE streams. Every format of the program is read through them.
#pragma once

#include "platform/base/types.h"
#include "platform/system/files.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace luma {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::FileAccess, platform::FileShare,
    platform::SeekOrigin;

/// Names an open stream; `{}` names none.
struct StreamHandle {
    int value = -1;

    explicit operator bool() const { return value >= 0; }
    friend bool operator==(StreamHandle, StreamHandle) = default;
};

enum class StreamError {
    None = 0,
    OleReadFailed = 4,
    OleWriteFailed = 5,
    NoFileName = 6,
    BadHandle = 8,
    BadKind = 9,
    NoFreeSlot = 12,
    TableTooLarge = 13,
    CannotOpenFile = 15,
    NoSuchResource = 16,
    WriteToResource = 17,
    SeekFailed = 18,
    SeekOutside = 19,
};

inline constexpr int kMaxStreamSlots = 512;

/// Limits the number of open streams, which is kMaxStreamSlots until then. False when more are asked for.
[[nodiscard]] bool InitStreamTable(int slots);
/// Closes every stream.
void FreeStreamTable();

/// To replace a file, write a memory stream and hand its bytes to ReplaceFileContents.
[[nodiscard]] StreamHandle StreamOpen(const std::string& path, FileAccess access = FileAccess::Read,
                                      FileShare share = FileShare::DenyNone);
/// A stream at the start of `contents`, which grows as it is written.
[[nodiscard]] StreamHandle StreamOpenMemory(Bytes contents = {});
[[nodiscard]] StreamHandle StreamOpenMemory(ByteView contents);
/// A data resource of the program, for reading only.
[[nodiscard]] StreamHandle StreamOpenResource(const std::string& name);
bool StreamClose(StreamHandle stream);
/// For a stream that is kept open but read no further, such as a chart's lock: its read-ahead goes back to the heap.
void StreamForgetReadAhead(StreamHandle stream);

/// All that a memory stream holds; good until it is written or closed.
ByteView StreamBytes(StreamHandle stream);
/// Moves the contents out of a memory stream, leaving it empty.
Bytes StreamTakeBytes(StreamHandle stream);

/// The number of bytes read: fewer than asked for at the end or after a failure.
[[nodiscard]] std::size_t StreamRead(StreamHandle stream, std::span<BYTE> buffer);
/// Exactly `count` bytes or nothing. Safe with a count that a damaged file supplied.
[[nodiscard]] std::optional<Bytes> StreamReadBytes(StreamHandle stream, std::size_t count);
/// Whether all of it was written.
[[nodiscard]] bool StreamWrite(StreamHandle stream, ByteView bytes);
/// The new position. Memory and resource streams cannot seek from the end.
std::optional<std::int64_t> StreamSeek(StreamHandle stream, std::int64_t offset, SeekOrigin origin = SeekOrigin::Start);
StreamError StreamLastError();

/// Owns a stream: `const ScopedStream stream(StreamOpenMemory());`
class ScopedStream {
public:
    ScopedStream() = default;
    explicit ScopedStream(StreamHandle stream) : m_stream(stream) {}
    ScopedStream(ScopedStream&& other) noexcept : m_stream(other.Release()) {}
    ScopedStream& operator=(ScopedStream&& other) noexcept {
        std::swap(m_stream, other.m_stream);
        other.Close();
        return *this;
    }
    ~ScopedStream() { Close(); }

    operator StreamHandle() const { return m_stream; }
    explicit operator bool() const { return bool(m_stream); }
    StreamHandle Release() { return std::exchange(m_stream, {}); }
    void Close() {
        if (m_stream) StreamClose(Release());
    }

private:
    StreamHandle m_stream;
};

} // namespace luma
