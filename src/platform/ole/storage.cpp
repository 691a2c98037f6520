// Structured storage in memory, and its compound-file form through a module of its own.
#include "platform/ole/storage.h"

#include "platform/base/bytes.h"
#include "platform/ole/compound_file.h"
#include "platform/system/modules.h"
#include "platform/windows/clipboard.h"

#include <map>
#include <memory>

namespace platform {
namespace {

// Keeps a storage as a map from names to shared byte buffers, with streams as cursors over them.
// Opening a file parses all of it into such a map through the compound-file module, and changes
// reach the disk only when Commit turns the whole map back into bytes and replaces the file. A
// storage made without a path stays in memory. This limit applies to every resize of a stream, and
// so to writes as well.
constexpr std::size_t kMaxStreamSize = INT32_MAX;

/// All the streams that are open on one name share its contents.
class MemoryStream final : public RefCounted<IStream> {
public:
    explicit MemoryStream(std::shared_ptr<Bytes> contents) : m_contents(std::move(contents)) {}

    std::optional<std::size_t> Read(std::span<BYTE> buffer) override {
        // The position can lie past the end, after a seek or when another stream on the same
        // contents shrank them. Without the min, subspan would start out of range; with it, such a
        // read returns 0 bytes.
        const ByteView rest = ByteView(*m_contents).subspan(std::min(m_position, m_contents->size()));
        const std::size_t count = std::min(buffer.size(), rest.size());
        std::ranges::copy(rest.first(count), buffer.begin());
        m_position += count;
        return count;
    }

    HRESULT Write(ByteView bytes) override {
        // Writing inside the contents keeps their size, and writing past the end extends them.
        // With 10 bytes and the position at 12, writing 3 bytes gives a size of 15, and resize
        // supplies bytes 10 and 11. The copy below takes its iterator afterwards, since a resize
        // may move the buffer.
        if (Failed(SetSize(std::max(m_contents->size(), m_position + bytes.size())))) return STG_E_WRITEFAULT;
        std::ranges::copy(bytes, m_contents->begin() + m_position);
        m_position += bytes.size();
        return S_OK;
    }

    std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) override {
        // With 10 bytes, -4 from the end gives 6. A result below zero is refused and the position
        // stays, while one past the end is accepted.
        if (origin != SeekOrigin::Start) offset += origin == SeekOrigin::Current ? m_position : m_contents->size();
        if (offset < 0) return std::nullopt;
        return m_position = offset;
    }

    HRESULT SetSize(std::size_t size) override {
        if (size > kMaxStreamSize) return STG_E_WRITEFAULT;
        m_contents->resize(size);
        return S_OK;
    }

private:
    std::shared_ptr<Bytes> m_contents;
    std::size_t m_position = 0;
};

class MemoryStorage final : public RefCounted<IStorage> {
public:
    explicit MemoryStorage(std::string path = {}) : m_path(std::move(path)) {}

    ComPtr<IStream> CreateStream(const std::string& name) override {
        // An existing name gets a new, empty buffer. Streams already open on it keep the old one
        // and no longer share with the storage.
        return new MemoryStream(m_streams[name] = std::make_shared<Bytes>());
    }

    ComPtr<IStream> OpenStream(const std::string& name) override {
        const auto found = m_streams.find(name);
        return found != m_streams.end() ? new MemoryStream(found->second) : nullptr;
    }

    std::vector<std::string> StreamNames() override {
        std::vector<std::string> names;
        // The map yields names in sorted order, whatever order the streams were created in.
        for (const auto& [name, contents] : m_streams) names.push_back(name);
        return names;
    }

    CLSID GetClass() override { return m_class; }

    HRESULT SetClass(const CLSID& id) override {
        m_class = id;
        return S_OK;
    }

    HRESULT CopyTo(IStorage& target) override {
        // Copying onto itself would have CreateStream replace each buffer with an empty one before
        // it was copied.
        if (&target == this) return S_OK;
        // Streams of the target under other names stay. A failure leaves those copied so far and
        // the target's class unchanged.
        for (const auto& [name, contents] : m_streams) {
            const ComPtr<IStream> copy = target.CreateStream(name);
            if (!copy || Failed(copy->Write(*contents))) return STG_E_WRITEFAULT;
        }
        return target.SetClass(m_class);
    }

    HRESULT Commit() override {
        if (m_path.empty()) return S_OK;
        // The bytes are complete before the file is touched, so a storage that cannot be converted
        // leaves the file as it was.
        const auto bytes = StorageToBytes(*this);
        return bytes && ReplaceFileContents(m_path, *bytes) == FileError::None ? S_OK : STG_E_WRITEFAULT;
    }

private:
    std::string m_path;
    CLSID m_class{};
    std::map<std::string, std::shared_ptr<Bytes>> m_streams;
};

/// The module that reads and writes compound files, loaded when first needed; null when it cannot be.
const CompoundFileProcs* CompoundFiles() {
    // The load is tried once, and a failure is remembered as well, so later calls get null without
    // another try.
    static const CompoundFileProcs* const procs =
        CallOwnModuleEntry<const CompoundFileProcs*>(kCompoundFileModule, kCompoundFileEntry);
    return procs;
}

// Fills the storage it is given and hands it back, or returns null if the module is absent or the
// bytes are refused. The callers choose whether that storage has a path.
ComPtr<IStorage> ReadCompoundFile(ByteView bytes, ComPtr<IStorage> storage) {
    const CompoundFileProcs* module = CompoundFiles();
    const auto compound = module ? module->read(bytes) : std::nullopt;
    if (!compound) return {};
    storage->SetClass(compound->id);
    for (const auto& [name, contents] : compound->streams)
        if (Failed(storage->CreateStream(name)->Write(contents))) return {};
    return storage;
}

} // namespace

ComPtr<IStream> CreateMemoryStream(Bytes contents) {
    return new MemoryStream(std::make_shared<Bytes>(std::move(contents)));
}

// Moves the stream's own position and leaves it at the end. An empty stream gives empty bytes, not
// a failure.
std::optional<Bytes> ReadWholeStream(IStream& stream) {
    const auto size = stream.Seek(0, SeekOrigin::End);
    if (!size || !stream.Seek(0, SeekOrigin::Start)) return std::nullopt;
    Bytes contents(*size);
    // A failed read is an empty optional, which also compares unequal to the size.
    if (stream.Read(contents) != contents.size()) return std::nullopt;
    return contents;
}

ComPtr<IStorage> CreateMemoryStorage() {
    return new MemoryStorage;
}

ComPtr<IStorage> StgCreateDocfile(const std::string& path) {
    // Nothing is read or written here: the file appears, or is replaced, at the first successful
    // Commit.
    return new MemoryStorage(path);
}

ComPtr<IStorage> StgOpenStorage(const std::string& path) {
    const auto bytes = ReadFileContents(path);
    // The storage carries the path it was read from, so a Commit writes back to the same file.
    return bytes ? ReadCompoundFile(*bytes, StgCreateDocfile(path)) : nullptr;
}

ComPtr<IStorage> StorageFromBytes(ByteView bytes) {
    return ReadCompoundFile(bytes, CreateMemoryStorage());
}

std::optional<Bytes> StorageToBytes(IStorage& storage) {
    CompoundFile compound{storage.GetClass(), {}};
    // Works through the interface alone, so any IStorage will do. One unreadable stream fails the
    // whole conversion.
    for (const std::string& name : storage.StreamNames()) {
        const ComPtr<IStream> stream = storage.OpenStream(name);
        auto contents = stream ? ReadWholeStream(*stream) : std::nullopt;
        if (!contents) return std::nullopt;
        compound.streams.emplace_back(name, std::move(*contents));
    }
    const CompoundFileProcs* module = CompoundFiles();
    return module ? module->write(compound) : std::nullopt;
}

HRESULT WriteFmtUserTypeStg(IStorage& storage, UINT format, const std::string& userType) {
    constexpr DWORD kByteOrder = 0xFFFE0001, kVersion = 0x0A03, kClassFollows = 0xFFFFFFFF;
    Bytes contents;
    ByteWriter out(contents);
    // The class is read at this moment, so SetClass has to come before this call for the stream to
    // record it.
    out.U32(kByteOrder).U32(kVersion).U32(kClassFollows).Append(storage.GetClass());
    for (const std::string& text : {userType, GetClipboardFormatName(format)})
        out.U32(DWORD(text.size() + 1)).Append(BytesOf(text)).U8(0);
    // The octal escape ends at the C, which is no octal digit, so the name is the character 1
    // followed by CompObj.
    const ComPtr<IStream> stream = storage.CreateStream("\1CompObj");
    return stream ? stream->Write(contents) : STG_E_WRITEFAULT;
}

} // namespace platform
