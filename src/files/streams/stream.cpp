// The stream table, and the streams over files and memory.
#include "files/streams/stream.h"

#include "files/streams/stream_device.h"
#include "platform/system/modules.h"
#include "platform/system/resources.h"

#include <array>
#include <vector>

using namespace platform;

namespace luma {
namespace {

constexpr int kFirstHandle = 200;

struct Slot {
    std::unique_ptr<StreamDevice> device;
};

StreamError gLastError = StreamError::None;

/// Never destroyed, so that a stream owned by another global can still be closed while the program ends.
std::vector<Slot>& Slots() {
    static auto* const slots = new std::vector<Slot>(kMaxStreamSlots);
    return *slots;
}

Slot* FindSlot(StreamHandle stream) {
    std::vector<Slot>& slots = Slots();
    const auto index = std::size_t(stream.value - kFirstHandle);
    if (index < slots.size() && slots[index].device) return &slots[index];
    gLastError = StreamError::BadHandle;
    return nullptr;
}

StreamHandle FailToOpen(StreamError error) {
    gLastError = error;
    return {};
}

/// Reads ahead, since records are read a few bytes at a time, and moves within what it has read without asking the
/// system, since a look at the next record's tag steps back a byte.
class FileDevice : public StreamDevice {
public:
    explicit FileDevice(File file) : m_file(std::move(file)) {}

    std::size_t Read(std::span<BYTE> buffer) override {
        // Most reads are a record's tag or length, which the buffer holds.
        if (buffer.size() > m_filled - m_next) [[unlikely]]
            return ReadThroughBuffer(buffer);
        std::copy_n(m_buffer.begin() + std::ptrdiff_t(m_next), buffer.size(), buffer.begin());
        m_next += buffer.size();
        return buffer.size();
    }
    bool Write(ByteView bytes) override {
        if (m_next < m_filled && !SeekFile(0, SeekOrigin::Current)) return false;
        m_filled = m_next = 0;
        const bool written = m_file.Write(bytes);
        if (written && m_end) *m_end += std::ssize(bytes);
        if (!written) m_end.reset();
        return written;
    }
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        if (m_end && origin != SeekOrigin::End) {
            const std::int64_t start = *m_end - std::int64_t(m_filled);
            const std::int64_t target = offset + (origin == SeekOrigin::Current ? start + std::int64_t(m_next) : 0);
            if (target >= start && target <= *m_end) {
                m_next = std::size_t(target - start);
                return target;
            }
        }
        return SeekFile(offset, origin);
    }
    void ForgetReadAhead() override {
        if (m_next < m_filled && !SeekFile(0, SeekOrigin::Current)) return;
        m_buffer = Bytes();
        m_filled = m_next = 0;
    }

private:
    std::size_t ReadThroughBuffer(std::span<BYTE> buffer) {
        std::size_t done = 0;
        while (done < buffer.size() && (m_next < m_filled || ReadAhead())) {
            const std::size_t count = std::min(buffer.size() - done, m_filled - m_next);
            std::copy_n(m_buffer.begin() + std::ptrdiff_t(m_next), count, buffer.begin() + std::ptrdiff_t(done));
            m_next += count;
            done += count;
        }
        return done;
    }
    bool ReadAhead() {
        // A stream read beyond its first buffer is most likely read through, as a chart is, in fewer steps.
        if (m_buffer.empty()) {
            m_buffer.resize(kReadAhead);
        } else if (m_filled == m_buffer.size() && m_buffer.size() < kLongReadAhead) {
            m_buffer.resize(kLongReadAhead);
        }
        const auto count = m_file.Read(m_buffer);
        if (!count) m_end.reset();
        m_filled = count.value_or(0);
        m_next = 0;
        if (m_end) *m_end += std::int64_t(m_filled);
        return m_filled > 0;
    }
    /// Moves the file itself and forgets what was read ahead; when it cannot, nothing changes.
    std::optional<std::int64_t> SeekFile(std::int64_t offset, SeekOrigin origin) {
        const std::int64_t ahead = std::int64_t(m_filled - m_next);
        const auto position = m_file.Seek(origin == SeekOrigin::Current ? offset - ahead : offset, origin);
        if (!position) {
            gLastError = StreamError::SeekFailed;
            return position;
        }
        m_filled = m_next = 0;
        m_end = position;
        return position;
    }

    static constexpr std::size_t kReadAhead = 4096, kLongReadAhead = 65536;

    File m_file;
    Bytes m_buffer;           ///< Made at the first read: a stream kept only as a lock reads nothing.
    std::size_t m_filled = 0; ///< The bytes of the buffer that came from the file.
    std::size_t m_next = 0;   ///< The first of them that nobody has asked for yet.
    /// Where the file stands, at the end of what was read ahead; unknown until it is first moved.
    std::optional<std::int64_t> m_end;
};

class MemoryDevice : public StreamDevice {
public:
    explicit MemoryDevice(Bytes bytes) : m_bytes(std::move(bytes)) {}

    std::size_t Read(std::span<BYTE> buffer) override {
        const std::size_t count = std::min(buffer.size(), m_bytes.size() - m_position);
        std::copy_n(m_bytes.begin() + std::ptrdiff_t(m_position), count, buffer.begin());
        m_position += count;
        return count;
    }
    bool Write(ByteView bytes) override {
        m_bytes.resize(std::max(m_bytes.size(), m_position + bytes.size()));
        std::ranges::copy(bytes, m_bytes.begin() + std::ptrdiff_t(m_position));
        m_position += bytes.size();
        return true;
    }
    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        const std::int64_t target = offset + (origin == SeekOrigin::Current ? std::int64_t(m_position) : 0);
        if (origin == SeekOrigin::End || target < 0 || target > std::ssize(m_bytes)) {
            gLastError = StreamError::SeekOutside;
            return std::nullopt;
        }
        m_position = std::size_t(target);
        return target;
    }
    Bytes* Contents() override { return &m_bytes; }

private:
    Bytes m_bytes;
    std::size_t m_position = 0;
};

class ResourceDevice : public MemoryDevice {
public:
    using MemoryDevice::MemoryDevice;

    bool Write(ByteView) override {
        gLastError = StreamError::WriteToResource;
        return false;
    }
};

Bytes* FindContents(StreamHandle stream) {
    const Slot* slot = FindSlot(stream);
    if (!slot) return nullptr;
    Bytes* contents = slot->device->Contents();
    gLastError = contents ? StreamError::None : StreamError::BadKind;
    return contents;
}

} // namespace

bool InitStreamTable(int slots) {
    gLastError = slots > kMaxStreamSlots ? StreamError::TableTooLarge : StreamError::None;
    if (gLastError != StreamError::None) return false;
    Slots() = std::vector<Slot>(std::size_t(std::max(slots, 0)));
    return true;
}

void FreeStreamTable() {
    Slots() = std::vector<Slot>(kMaxStreamSlots);
}

StreamHandle StreamOpenDevice(std::unique_ptr<StreamDevice> device) {
    const auto slot = std::ranges::find_if(Slots(), [](const Slot& each) { return !each.device; });
    if (slot == Slots().end()) return FailToOpen(StreamError::NoFreeSlot);
    *slot = {std::move(device)};
    gLastError = StreamError::None;
    return {kFirstHandle + int(slot - Slots().begin())};
}

StreamHandle StreamOpen(const std::string& path, FileAccess access, FileShare share) {
    if (path.empty()) return FailToOpen(StreamError::NoFileName);
    File file(path, access, share);
    if (!file.IsOpen())
        return FailToOpen(file.Error() == FileError::TooManyOpen ? StreamError::NoFreeSlot
                                                                 : StreamError::CannotOpenFile);
    return StreamOpenDevice(std::make_unique<FileDevice>(std::move(file)));
}

StreamHandle StreamOpenMemory(Bytes contents) {
    return StreamOpenDevice(std::make_unique<MemoryDevice>(std::move(contents)));
}

StreamHandle StreamOpenMemory(ByteView contents) {
    return StreamOpenMemory(Bytes(contents.begin(), contents.end()));
}

StreamHandle StreamOpenResource(const std::string& name) {
    auto contents = LoadResourceData(GetModuleHandle("qorluma"), name);
    if (!contents) return FailToOpen(StreamError::NoSuchResource);
    return StreamOpenDevice(std::make_unique<ResourceDevice>(std::move(*contents)));
}

void StreamForgetReadAhead(StreamHandle stream) {
    if (Slot* slot = FindSlot(stream)) slot->device->ForgetReadAhead();
}

bool StreamClose(StreamHandle stream) {
    gLastError = StreamError::None;
    Slot* slot = FindSlot(stream);
    if (slot) *slot = {};
    return slot != nullptr;
}

ByteView StreamBytes(StreamHandle stream) {
    const Bytes* contents = FindContents(stream);
    return contents ? ByteView(*contents) : ByteView();
}

Bytes StreamTakeBytes(StreamHandle stream) {
    Bytes* contents = FindContents(stream);
    if (!contents) return {};
    StreamSeek(stream, 0);
    return std::exchange(*contents, {});
}

std::size_t StreamRead(StreamHandle stream, std::span<BYTE> buffer) {
    Slot* slot = FindSlot(stream);
    if (!slot) return 0;
    return slot->device->Read(buffer);
}

std::optional<Bytes> StreamReadBytes(StreamHandle stream, std::size_t count) {
    // Growing in steps keeps a made-up count from allocating more than the stream really holds.
    constexpr std::size_t kStep = 1 << 20;
    Bytes bytes;
    while (bytes.size() < count) {
        const std::size_t step = std::min(kStep, count - bytes.size());
        bytes.resize(bytes.size() + step);
        if (StreamRead(stream, std::span(bytes).last(step)) != step) return std::nullopt;
    }
    return bytes;
}

bool StreamWrite(StreamHandle stream, ByteView bytes) {
    Slot* slot = FindSlot(stream);
    return slot && slot->device->Write(bytes);
}

std::optional<std::int64_t> StreamSeek(StreamHandle stream, std::int64_t offset, SeekOrigin origin) {
    Slot* slot = FindSlot(stream);
    if (!slot) return std::nullopt;
    return slot->device->Seek(offset, origin);
}

StreamError StreamLastError() {
    return gLastError;
}

void SetStreamError(StreamError error) {
    gLastError = error;
}

} // namespace luma
